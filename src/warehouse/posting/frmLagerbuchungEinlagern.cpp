/*
 * Assigns storage bins to the scratch rows waiting to be put away, posts those rows, and empties
 * the form afterwards. StellplaetzeLaden fills the bin list, StellplatzZiehen packs one bin as
 * drag data, and StellplatzAblegen checks it and writes it to the row it is dropped on. Verbuchen
 * hands the scratch rows to the engine; NachBuchungZuruecksetzen then clears the form, as it does
 * for Abbrechen once the scratch rows are deleted. The lists on screen and m_zeilen,
 * m_stellplaetze and m_einheiten must be emptied together, because index() leads from a list row
 * to an element of the matching vector.
 */
#include "core/Session.h"
#include "db/DbError.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/engine/Lagerfehlermeldung.h"
#include "warehouse/posting/Listenzeilen.h"
#include "warehouse/posting/frmLagerbuchung.h"

#include <QApplication>
#include <QMimeData>

namespace tarvik::warehouse {

using services::modPflichtfelder::FelderSperren;
namespace be = modBuchungserfassung;
namespace lb = modLagerbuchung;
using listenzeilen::index;
using listenzeilen::schluessel;

// --- placing and posting (tab 2) -------------------------------------------------------------

void frmLagerbuchung::StellplaetzeLaden(bool teilbelegt)
{
    // The list and its vector are emptied before the read, so a read that fails leaves both empty
    // and no bin of an earlier zone can be dragged. The rows are then built in the order of
    // m_stellplaetze.
    m_teilbelegt = teilbelegt;
    auto* lv = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    lv->clearItems();
    m_stellplaetze.clear();
    try {
        m_stellplaetze = be::StellplaetzeLesen(
            session(), db(), ziel(), teilbelegt, control<ui::CheckBox>(QStringLiteral("chkMischstellplatzJN"))->isChecked());
    } catch (const std::exception& e) {
        Melden(QStringLiteral("StellplaetzeLaden"), e);
    }
    QList<QStringList> zeilen;
    for (const be::Stellplatz& p : m_stellplaetze)
        zeilen.append({ p.name, listenzeilen::zahl2(p.frei), listenzeilen::zahl2(p.belegt), listenzeilen::zahl2(p.max) });
    lv->addItems(zeilen, schluessel(zeilen.size()));
}

// Returns null when the row has no bin behind it. Otherwise the object is created without a
// parent, so whoever receives it owns it.
QMimeData* frmLagerbuchung::StellplatzZiehen(int row) const
{
    row = index(control<ui::ListView>(QStringLiteral("lvStellplaetze")), row, m_stellplaetze.size());
    if (row < 0)
        return nullptr;
    const lb::Lagerort z = ziel();
    // Five fields joined by tabs: client, warehouse, area, zone, bin name. Client 1, warehouse 12,
    // area 4, zone 7 and bin A-01 travel as "1", "12", "4", "7", "A-01". StellplatzAblegen relies
    // on this order and on the count of five.
    auto* daten = new QMimeData;
    const QStringList teile { QString::number(session().lngMandant), QString::number(z.lagerID),
        QString::number(z.lagerbereichID), QString::number(z.lagerzoneID), m_stellplaetze[row].name };
    daten->setData(QString::fromLatin1(kStellplatzTyp), teile.join(QLatin1Char('\t')).toUtf8());
    return daten;
}

// True means the bin was written and the list read again. Every refusal returns false and leaves
// the scratch row unwritten, some silently (foreign data, another zone), others with a message.
bool frmLagerbuchung::StellplatzAblegen(int row, const QMimeData& daten)
{
    const QString typ = QString::fromLatin1(kStellplatzTyp);
    auto* einlagern = control<ui::ListView>(QStringLiteral("lvEinlagern"));
    // Two positions are in play: row addresses the list on screen, i the element of m_zeilen. They
    // must not be exchanged.
    const int i = index(einlagern, row, m_zeilen.size());
    if (!daten.hasFormat(typ) || i < 0)
        return false;
    const QStringList teile = QString::fromUtf8(daten.data(typ)).split(QLatin1Char('\t'));
    // A bin name that itself held a tab would give more than five parts and be refused here.
    if (teile.size() != 5)
        return false;
    lb::Lagerort platz = ziel();
    // the bin must be one of the list shown, in the zone chosen, of this client
    if (teile[0].toInt() != session().lngMandant || teile[1].toInt() != platz.lagerID || teile[2].toInt() != platz.lagerbereichID
        || teile[3].toInt() != platz.lagerzoneID)
        return false;
    platz.stellplatz = teile[4];
    const auto bin = std::find_if(
        m_stellplaetze.cbegin(), m_stellplaetze.cend(), [&](const be::Stellplatz& p) { return p.name == platz.stellplatz; });
    if (bin == m_stellplaetze.cend())
        return false;
    // Selected before the remaining checks, so the message of a refusal stands beside the row it
    // is about.
    einlagern->setSelectedRow(row);
    const be::Zeile& z = m_zeilen[i];
    // an outgoing row keeps the bin of the unit it is taken from
    if (z.menge <= Decimal()) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), Lagerfehler::AbgangBleibt, ui::Icon::Information);
        return false;
    }
    // A bin name counts only together with its warehouse, area and zone: A-01 in zone 4 is a
    // different place from A-01 in zone 5.
    const bool gleicheZone = z.ort.lagerID == platz.lagerID && z.ort.lagerbereichID == platz.lagerbereichID
        && z.ort.lagerzoneID == platz.lagerzoneID;
    const bool aufDiesem = gleicheZone && z.ort.stellplatz == platz.stellplatz;
    // A row without a bin gives false for both flags. A row on A-01 dropped on A-01 sets
    // aufDiesem, and dropped on A-02 it sets aufAnderem. StellplatzPasst gets both beside the free
    // capacity and the weight of the row.
    const bool aufAnderem = !z.ort.stellplatz.isEmpty() && !aufDiesem;
    try {
        if (!be::StellplatzPasst(session(), db(), platz, bin->frei, z.gewicht, aufDiesem, aufAnderem)) {
            services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 40, ui::Icon::Information);
            return false;
        }
        // The scratch row is changed in the database and the list is then read back, instead of
        // changing m_zeilen here. The reference z must not be used after the reload.
        be::StellplatzSetzen(session(), db(), z.tmpBuchungsID, platz);
    } catch (const std::exception& e) {
        Melden(QStringLiteral("StellplatzSetzen"), e);
        return false;
    }
    EinlagerungslisteLaden();
    return true;
}

// The question comes before the look at the selection. With no row selected nothing is deleted,
// but the list is still read again, as it is after a deletion that failed.
void frmLagerbuchung::ZeileLoeschen()
{
    // the question read on a connection that failed is the deletion's failure: nothing deleted
    try {
        const QString frage = services::modLogbuch::Meldung(session(), db(), 39);
        if (!dialogs().question(frage, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), true))
            return;
    } catch (const std::exception& e) {
        Melden(QStringLiteral("cmdLoeschen_Click"), e);
        return;
    }
    auto* einlagern = control<ui::ListView>(QStringLiteral("lvEinlagern"));
    const int r = index(einlagern, einlagern->selectedRow(), m_zeilen.size());
    if (r >= 0) {
        try {
            be::ZeileLoeschen(session(), db(), m_zeilen[r].tmpBuchungsID);
        } catch (const std::exception& e) {
            Melden(QStringLiteral("TmpLagerbuchungEinheitLoeschen"), e);
        }
    }
    EinlagerungslisteLaden();
}

// Returns true as soon as the posting is done, whatever the user answers to the last question.
// False means that nothing was posted: a mandatory field is empty, the user declined, or the
// engine threw.
bool frmLagerbuchung::Verbuchen()
{
    // Area and zone are mandatory only when their combo offers rows. A warehouse without areas
    // could otherwise not be posted to, since there would be nothing to choose.
    QList<QWidget*> pflicht = cs({ "cmbStandorte", "cmbLager" });
    if (kombo(QStringLiteral("cmbLagerbereiche"))->rowCount() > 0)
        pflicht += cs({ "cmbLagerbereiche" });
    if (kombo(QStringLiteral("cmbLagerzonen"))->rowCount() > 0)
        pflicht += cs({ "cmbLagerzonen" });
    // the mandatory check's message or the question read on a connection that failed is the
    // posting's failure before anything is posted: the scratch rows stay for another attempt
    try {
        // The check returns true when it found something missing, so true ends the posting here.
        if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), pflicht))
            return false;
        const QString frage = services::modLogbuch::Meldung(session(), db(), 35);
        if (!dialogs().question(frage, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), true))
            return false;
    } catch (const std::exception& e) {
        Melden(QStringLiteral("cmdVerbuchen_Click"), e);
        return false;
    }
    const lb::Art art
        = control<ui::CheckBox>(QStringLiteral("chkWareneingangssperreJN"))->isChecked() ? lb::Art::Sperrbestand : lb::Art::Frei;
    lb::Buchungsergebnis ergebnis;
    {
        // Override cursors are stacked by Qt, so each path needs exactly one restore. The catch
        // block restores before its messages, so no dialog opens under the wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            // only the batch numbers of receipt rows still in the list raise their counters
            QList<lb::Chargennummer> chargen;
            // With numbers kept for batches A and B and the row of B since deleted, only A is
            // passed on. A row with zero or negative quantity does not count as a receipt of its
            // batch.
            for (const lb::Chargennummer& n : m_chargennummern)
                if (std::any_of(m_zeilen.cbegin(), m_zeilen.cend(),
                        [&](const be::Zeile& z) { return z.charge == n.charge && z.menge > Decimal(); }))
                    chargen.append(n);
            ergebnis = be::Verbuchen(session(), db(), art, m_flags.protokollierung, m_flags.transportBest, chargen);
        } catch (const std::exception& e) {
            QApplication::restoreOverrideCursor();
            // The commit's refusal or failure with its log-book row (the commit's, or the
            // journal's or transport log's that ended it), then message 37, which says the
            // posting was not carried out: for a refusal of the commit itself with the engine's
            // reason. A lost connection is told as such.
            const auto* l = dynamic_cast<const Lagerfehler*>(&e);
            if (l && l->meldung() == Lagerfehler::BuchungNichtMoeglich) {
                LagerfehlerProtokollieren(
                    session(), db(), dialogs(), *l, QStringLiteral("Buchungseinheiten aus: ") + systemName());
                dialogs().message(Lagermeldungstext(session(), db(), *l), ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"));
            } else {
                Melden(QStringLiteral("Buchungseinheiten"), e);
                // Message 37 is fetched through the same database, so it is left out when the
                // connection has failed. An error that is no DbError leaves d null and does get
                // the message.
                const auto* d = dynamic_cast<const db::DbError*>(&e);
                if (!d || d->category() != db::ErrorCategory::ConnectionFailed)
                    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 37, ui::Icon::Question);
            }
            return false;
        }
        QApplication::restoreOverrideCursor();
    }
    // The posted rows leave the form before the messages open. The argument false keeps the
    // posting type, article and date fields until the user has said whether to go on.
    NachBuchungZuruecksetzen(false);
    // a purchase-order position not updated: the row is posted all the same
    for (qint32 w : ergebnis.warnungen)
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), w, ui::Icon::Critical);
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 36, ui::Icon::Information);
    const QString weiter = services::modLogbuch::Meldung(session(), db(), 43);
    if (dialogs().question(weiter, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), true))
        NachBuchungZuruecksetzen(true);
    else
        FensterSchliessen();
    return true;
}

// Without alles, the rows, lists, batch numbers, order data and target place are dropped and the
// three buttons locked. With alles, the form also goes back to its starting state on the receipt
// tab.
void frmLagerbuchung::NachBuchungZuruecksetzen(bool alles)
{
    // While this flag is set BuchungsmengeGeaendert returns at once, so emptying the boxes does
    // not judge half-cleared values.
    m_beschaeftigt = true;
    m_chargennummern.clear();
    m_bestelljahr = 0;
    m_bestellartikel.clear();
    m_bestelllieferant.clear();
    control<ui::ListView>(QStringLiteral("lvEinlagern"))->clearItems();
    control<ui::ListView>(QStringLiteral("lvMengen"))->clearItems();
    control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
    m_zeilen.clear();
    m_einheiten.clear();
    m_stellplaetze.clear();
    kombo(QStringLiteral("cmbCharge"))->clear();
    services::modPflichtfelder::FelderLeeren(cs({ "cmbLagerzonen", "cmbLagerbereiche", "cmbLager", "cmbStandorte" }));
    FelderSperren(true, cs({ "cmdVerbuchen", "cmdAbbruch", "cmdLoeschen" }));
    if (alles) {
        // Posting type and posting date are the two fields opened again; the fields locked below
        // stay so until other code opens them.
        FelderSperren(false, cs({ "cmbBuchungsarten", "txtDatum(0)" }));
        FelderSperren(true,
            cs({ "cmbLagerArtikelstamm", "cmbLieferanten", "txtDaten(5-9)", "txtDaten(12)", "txtDaten(7)", "txtDaten(16)",
                "txtDaten(20)", "txtDaten(22-23)", "txtDatum(1-2)", "cmbMengeneinheit", "cmbPreiseinheit", "cmbWahrung",
                "cmbPackmittelID", "cmbVerpackungsartID", "cmdChargennummer", "cmdSuchen(0-1)", "cmbLagerArtikelstamm1",
                "cmbCharge", "cmdUebernehmen(0-1)", "chkEinheitZusammen", "cmbStandorte", "cmbLager", "cmbLagerbereiche",
                "cmbLagerzonen", "optStellplatz(0-1)", "chkMischstellplatzJN" }));
        services::modPflichtfelder::FelderLeeren(cs({ "txtDaten(1-25)", "cmbLieferanten", "cmbMengeneinheit", "cmbPreiseinheit",
            "cmbWahrung", "cmbPackmittelID", "cmbVerpackungsartID", "txtPackmittel(0-1)", "txtVerpackung(0-1)",
            "chkWareneingangssperreJN", "cmbLagerArtikelstamm1", "cmbLagerArtikelstamm", "txtDatum(1-2)" }));
        ui::setCaption(c(QStringLiteral("lblArtikelUberschrift(0)")), QString());
        kombo(QStringLiteral("cmbBuchungsarten"))->setListIndex(-1);
        ReiterZeigen(be::Reiter::Zugang);
        control<ui::TabControl>(QStringLiteral("SSTab"))->setTabEnabled(int(be::Reiter::Zugang), true);
    }
    m_beschaeftigt = false;
}

void frmLagerbuchung::Abbrechen()
{
    // With no scratch rows in the list there is nothing to lose, so the user is not asked and only
    // the unit list is emptied. The other input stays.
    if (m_zeilen.isEmpty()) {
        FelderSperren(false, cs({ "cmbBuchungsarten", "txtDatum(0)" }));
        ReiterZeigen(be::Reiter::Zugang);
        control<ui::ListView>(QStringLiteral("lvMengen"))->clearItems();
        m_einheiten.clear();
        return;
    }
    try {
        // the question read on a connection that failed is the cancelling's failure: the
        // scratch rows stay
        const QString frage = services::modLogbuch::Meldung(session(), db(), 38);
        if (!dialogs().question(frage, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), false))
            return;
    } catch (const std::exception& e) {
        Melden(QStringLiteral("cmdAbbruch_Click"), e);
        return;
    }
    // The form is reset only after the scratch rows are gone from the database. If the deletion
    // fails, the list stays as it was and still matches them.
    try {
        be::ZeilenLoeschen(session(), db());
    } catch (const std::exception& e) {
        Melden(QStringLiteral("TmpLagerbuchungLoeschen"), e);
        return;
    }
    NachBuchungZuruecksetzen(true);
}

} // namespace tarvik::warehouse
