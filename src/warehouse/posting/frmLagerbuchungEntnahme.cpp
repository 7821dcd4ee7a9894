/*
 * Takes stock out of chosen units, either as a transfer or as an issue. Choosing an article loads
 * its batches and units; choosing a batch loads the units again. Each change of selection runs
 * SummenZeigen, which totals the chosen units and calls BuchungsmengeGeaendert to judge the
 * quantity and to lock or open the button. EntnahmeUebernehmen then either writes scratch rows
 * that are put away on the next tab, or posts an issue straight to stock. m_einheiten holds the
 * units behind the list, and m_mengeAuswahl the free quantity of the chosen ones.
 */
#include "core/Session.h"
#include "services/modKnopfSperre.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "ui/Abwahl.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/posting/Chargenkombo.h"
#include "warehouse/posting/Listenzeilen.h"
#include "warehouse/posting/frmLagerbuchung.h"

namespace tarvik::warehouse {

using services::modPflichtfelder::FelderSperren;
namespace be = modBuchungserfassung;
namespace lb = modLagerbuchung;
using listenzeilen::id;
using listenzeilen::index;
using listenzeilen::schluessel;
using listenzeilen::wahr;
using listenzeilen::zahl2;

// --- transfer and issue (tab 1) --------------------------------------------------------------

namespace {
// What the chosen units hold that is not free to take, named beside their free quantity.
constexpr int kReserviert = 1450;
// Covers blocked and quarantined stock in one figure, because SummenZeigen adds the two together.
constexpr int kGesperrt = 1451;
// An issue posted: what was written.
constexpr int kEntnahmeGebucht = 1452;
} // namespace

// Without an article the batch combo is locked and everything that depended on the old article is
// emptied, ending with SummenZeigen so that totals and button follow. With one, the batches must
// be loaded before the units, because EinheitenLaden reads the batch combo and the expiry date
// box.
void frmLagerbuchung::Artikel1Gewaehlt()
{
    auto* artikel = kombo(QStringLiteral("cmbLagerArtikelstamm1"));
    m_anzahlMarkiert = 0;
    m_mengeAuswahl = Decimal();
    if (!artikel->hasValue()) {
        FelderSperren(true, cs({ "cmbCharge" }));
        services::modPflichtfelder::FelderLeeren(cs({ "cmbCharge", "txtDaten(17-19)" }));
        control<ui::ListView>(QStringLiteral("lvMengen"))->clearItems();
        m_einheiten.clear();
        SummenZeigen();
        return;
    }
    setText("txtDaten(17)", artikel->value());
    m_chargeJN = wahr(artikel->currentCell(u"ChargeJN"));
    control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen"))->setChecked(false);
    // The batch combo opens only for articles managed by batch, as the ChargeJN cell of the
    // article row says.
    FelderSperren(!m_chargeJN, cs({ "cmbCharge" }));
    ChargenLaden();
    EinheitenLaden();
}

void frmLagerbuchung::ChargenLaden()
{
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    // Clearing and filling the combo must not count as the user choosing a batch: ChargeGewaehlt
    // would load the units in between, and Artikel1Gewaehlt loads them itself right afterwards.
    const QSignalBlocker sperre(charge);
    charge->clear();
    setText("txtDaten(18)", QString());
    setText("txtDaten(19)", QString());
    try {
        ChargenFuellen(*charge, be::ChargenLesen(db(), session().lngMandant, wert(QStringLiteral("cmbLagerArtikelstamm1"))));
    } catch (const std::exception& e) {
        Melden(QStringLiteral("ChargenLaden"), e);
    }
}

// The expiry date has to be in txtDaten(18) before EinheitenLaden runs, since that box is passed
// on as part of the filter. Without a batch both boxes are emptied, so no date of an earlier batch
// narrows the list.
void frmLagerbuchung::ChargeGewaehlt()
{
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    if (!charge->hasValue()) {
        setText("txtDaten(18)", QString());
        setText("txtDaten(19)", QString());
    } else {
        setText("txtDaten(18)", charge->currentCell(u"Verfalldatum"));
        setText("txtDaten(19)", charge->currentCell(u"ChargeLieferant"));
    }
    EinheitenLaden();
}

// Count and total are set to zero along with the list, because the new rows start with nothing
// chosen. A failed read is reported and goes on with an empty list, which locks the quantity box
// below.
void frmLagerbuchung::EinheitenLaden()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    lv->clearItems();
    m_einheiten.clear();
    m_anzahlMarkiert = 0;
    m_mengeAuswahl = Decimal();
    try {
        m_einheiten = be::EinheitenLesen(db(), session().lngMandant, wert(QStringLiteral("cmbLagerArtikelstamm1")), m_chargeJN,
            wert(QStringLiteral("cmbCharge")), ui::TextBox::parseDate(text("txtDaten(18)")));
    } catch (const std::exception& e) {
        Melden(QStringLiteral("EinheitenLaden"), e);
    }
    QList<QStringList> zeilen;
    for (const be::Einheit& e : m_einheiten)
        zeilen.append({ zahl2(e.frei), e.charge, printing::Listenfenster::DatumText(e.verfalldatum), zahl2(e.gewicht),
            id(e.mengeneinheitID), e.mengeneinheit, e.faktorKG.toGerman(), e.anbruch ? QStringLiteral("X") : QString(),
            id(e.ort.standortID), e.standort, id(e.ort.lagerID), e.lager, id(e.ort.lagerbereichID), e.lagerbereich,
            id(e.ort.lagerzoneID), e.lagerzone, e.ort.stellplatz, e.chargeLieferant, QString::number(e.buchungsID),
            zahl2(e.preis), zahl2(e.frei * e.preis) });
    lv->addItems(zeilen, schluessel(zeilen.size()));
    FelderSperren(m_einheiten.isEmpty(), cs({ "txtDaten(22)" }));
    control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen"))->setChecked(false);
    // Merging units and taking over both depend on a selection, which a fresh list does not have
    // yet. SummenZeigen then judges the button anew.
    FelderSperren(true, cs({ "chkEinheitZusammen", "cmdUebernehmen(1)" }));
    SummenZeigen();
}

// Works in two modes: with check boxes it adds up the checked rows, without them it takes the one
// selected row. Checked units with 10 and 5 free give 15 in m_mengeAuswahl, and the quantity box
// is preset with 15. With nothing chosen all sums are zero.
void frmLagerbuchung::SummenZeigen()
{
    Decimal menge;
    Decimal gewicht;
    Decimal reserviert;
    Decimal gesperrt;
    const auto nehmen = [&](const be::Einheit& e) {
        menge += e.frei;
        // The weight is that of the free part, worked out from the whole quantity and weight of
        // the unit, not the weight of the whole unit.
        gewicht += lb::Entnahmegewicht(e.menge, e.gewicht, e.frei);
        reserviert += e.reserviert;
        gesperrt += e.gesperrt + e.quarantaene;
    };
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    if (lv->checkBoxes()) {
        for (int r = 0; r < lv->rowCount(); ++r)
            if (const int i = index(lv, r, m_einheiten.size()); i >= 0 && lv->isChecked(r))
                nehmen(m_einheiten[i]);
    } else if (const int i = index(lv, lv->selectedRow(), m_einheiten.size()); i >= 0) {
        nehmen(m_einheiten[i]);
    }
    m_mengeAuswahl = menge;
    m_reserviertAuswahl = reserviert;
    m_gesperrtAuswahl = gesperrt;
    // Setting the boxes would otherwise judge the quantity before all of them are filled. The flag
    // holds that back, and one call at the end does it with the finished values.
    m_beschaeftigt = true;
    setText("txtDaten(21)", zahl2(menge));
    setText("txtDaten(24)", zahl2(gewicht));
    // The preset quantity keeps its own decimals through toGerman, while the two totals go through
    // zahl2. It is the value read back for the posting.
    setText("txtDaten(22)", menge.toGerman());
    m_beschaeftigt = false;
    BuchungsmengeGeaendert();
}

// With check boxes on, a click on a row chooses nothing; there EinheitMarkiert does the work.
void frmLagerbuchung::EinheitGeklickt(int row)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    if (lv->checkBoxes() || index(lv, row, m_einheiten.size()) < 0)
        return;
    lv->setSelectedRow(row);
    SummenZeigen();
}

void frmLagerbuchung::EinheitMarkiert(int row, bool an)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    if (!lv->checkBoxes() || index(lv, row, m_einheiten.size()) < 0)
        return;
    // The signal is blocked while the box is set, so that this method is not entered again by its
    // own change.
    if (lv->isChecked(row) != an) {
        const QSignalBlocker sperre(lv);
        lv->setChecked(row, an);
    }
    // Counted afresh from the list instead of up or down by one, so a repeated signal for the same
    // row cannot shift the count.
    m_anzahlMarkiert = 0;
    for (int r = 0; r < lv->rowCount(); ++r)
        m_anzahlMarkiert += lv->isChecked(r) ? 1 : 0;
    const bool zusammen
        = lb::ZusammenfassenMoeglich(m_anzahlMarkiert, m_chargeJN, kombo(QStringLiteral("cmbCharge"))->hasValue());
    // When merging is no longer possible the check mark goes too; a locked but checked box would
    // still be read as a wish to merge.
    if (!zusammen)
        control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen"))->setChecked(false);
    FelderSperren(!zusammen, cs({ "chkEinheitZusammen" }));
    SummenZeigen();
}

void frmLagerbuchung::BuchungsmengeGeaendert()
{
    if (m_beschaeftigt)
        return;
    using services::modTextfeldFormatierung::ZahlPruefenText;
    using services::modTextfeldFormatierung::Zahlpruefung;
    // a negative quantity is named as such (22), an empty box is named not at all
    const Zahlpruefung pruefung = ZahlPruefenText(text("txtDaten(22)"));
    // Other input leaves menge empty, and UebernahmeHindernis has to answer that with a number
    // other than 0, since the weight below dereferences menge without a check.
    const std::optional<Decimal> menge
        = pruefung == Zahlpruefung::Zahl || pruefung == Zahlpruefung::Negativ ? zahl("txtDaten(22)") : std::nullopt;
    const bool zusammen = control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen"))->isChecked();
    // The button is grey only with a word why (above the button): with more than the units hold
    // free, how much is free and what the rest of them is held for.
    const int hindernis = lb::UebernahmeHindernis(m_mengeAuswahl, menge, zusammen);
    QString grund;
    if (hindernis != 0) {
        grund = services::modLogbuch::Meldung(session(), db(), hindernis);
        if (hindernis == 215 || hindernis == 216)
            grund += u' ' + zahl2(m_mengeAuswahl);
        // With 10 free, 3 reserved and nothing blocked, the text is message 215 with 10, then
        // message 1450 with 3. A part that is zero is not mentioned.
        if (hindernis == 215) {
            for (const auto& [nummer, nichtFrei] :
                { std::pair { kReserviert, m_reserviertAuswahl }, std::pair { kGesperrt, m_gesperrtAuswahl } })
                if (nichtFrei > Decimal())
                    grund += QStringLiteral(". ") + services::modLogbuch::Meldung(session(), db(), nummer) + u' '
                        + zahl2(nichtFrei);
        }
    }
    // An empty reason is also what a valid quantity passes on, so the button has to be locked by a
    // call of its own, after UebernahmeSperren.
    if (pruefung == Zahlpruefung::Leer && hindernis == 15) {
        UebernahmeSperren(int(be::Reiter::Umbuchung), QString());
        FelderSperren(true, cs({ "cmdUebernehmen(1)" }));
    } else {
        UebernahmeSperren(int(be::Reiter::Umbuchung), grund);
    }
    if (hindernis == 0) {
        // The weight of the chosen units is read back from its box. If it cannot be parsed, zero
        // is used.
        const std::optional<Decimal> gewicht = Decimal::parse(text("txtDaten(24)"));
        setText("txtDaten(25)", zahl2(lb::Entnahmegewicht(m_mengeAuswahl, gewicht.value_or(Decimal()), *menge)));
    } else {
        setText("txtDaten(25)", QStringLiteral("0,00"));
    }
}

// Returns true when something was written: scratch rows for a transfer, or a finished issue. The
// state of the button is the result of the last check in BuchungsmengeGeaendert, so a locked
// button ends the call here as well.
bool frmLagerbuchung::EntnahmeUebernehmen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    const std::optional<Decimal> menge = zahl("txtDaten(22)");
    if (!c(QStringLiteral("cmdUebernehmen(1)"))->isEnabled() || !menge || m_einheiten.isEmpty())
        return false;
    const QString buchungstext = text("txtDaten(20)");
    if (m_flags.umbuchung) {
        // All units of the list are handed over, each with its check mark, and UmbuchungPlanen
        // decides what is taken from which. An empty plan ends without a message.
        QList<lb::Bestandseinheit> einheiten;
        // in the order the list shows them
        for (int r = 0; r < lv->rowCount(); ++r) {
            const int i = index(lv, r, m_einheiten.size());
            if (i < 0)
                continue;
            const be::Einheit& e = m_einheiten[i];
            einheiten.append(
                { e.buchungsID, e.frei, lb::Entnahmegewicht(e.menge, e.gewicht, e.frei), e.preis, lv->isChecked(r) });
        }
        const bool zusammen = control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen"))->isChecked();
        const QList<lb::Entnahme> plan = lb::UmbuchungPlanen(einheiten, *menge, zusammen, m_buchungsartID, buchungstext);
        if (plan.isEmpty())
            return false;
        try {
            be::UmbuchungUebernehmen(session(), db(), plan);
        } catch (const std::exception& e) {
            Melden(QStringLiteral("tmpLagerumbuchung"), e);
            return false;
        }
        // The bins listed belong to an earlier target place, so list, vector and the choice
        // between the two bin views are dropped together before a new place is chosen.
        control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
        m_stellplaetze.clear();
        for (QWidget* o : controls(QStringLiteral("optStellplatz")))
            ui::abwaehlen(*qobject_cast<QAbstractButton*>(o));
        services::modPflichtfelder::FelderLeeren(cs({ "txtDaten(17-20)" }));
        FelderSperren(false, cs({ "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" }));
        EinheitenLaden();
        EinlagerungslisteLaden();
        EinlagernZeigen();
        return true;
    }
    // an issue is committed at once
    const int r = index(lv, lv->selectedRow(), m_einheiten.size());
    if (r < 0)
        return false;
    // the question read on a connection that failed is the failure: nothing posted
    try {
        const QString frage = services::modLogbuch::Meldung(session(), db(), 44);
        if (!dialogs().question(frage, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), true))
            return false;
    } catch (const std::exception& ex) {
        Melden(QStringLiteral("cmdUebernehmen_Click"), ex);
        return false;
    }
    const be::Einheit& e = m_einheiten[r];
    // An issue takes from the one selected row, so its unit is passed as chosen whatever its check
    // box says.
    const lb::Entnahme ab
        = lb::AbgangPlanen({ e.buchungsID, e.frei, lb::Entnahmegewicht(e.menge, e.gewicht, e.frei), e.preis, true }, *menge,
            m_buchungsartID, buchungstext);
    try {
        be::AbgangBuchen(session(), db(), ab, m_flags.protokollierung, m_flags.transportBest);
    } catch (const std::exception& ex) {
        Melden(QStringLiteral("Buchungseinheiten"), ex);
        // The units are read again after a failure too, so that the list shows the stock as the
        // database has it. In the success path this must wait until the message is built, because
        // e refers into m_einheiten and the reload empties it.
        EinheitenLaden();
        return false;
    }
    // the issue is written: say what left the stock
    dialogs().message(services::modLogbuch::Meldung(session(), db(), kEntnahmeGebucht) + u' '
            + listenzeilen::gebucht(
                ab.menge, e.mengeneinheit, wert(QStringLiteral("cmbLagerArtikelstamm1")), e.charge, e.buchungsID),
        ui::Icon::Information);
    EinheitenLaden();
    return true;
}

} // namespace tarvik::warehouse
