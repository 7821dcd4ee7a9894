/*
 * Shows the offers of one site and delivery period in a list and carries out the chosen step on
 * the selected offer. The constructor hands the base window two callbacks, one that refills the
 * list and one that runs a step. The list is the state the methods share: the selected row yields
 * both the offer's key and the status last read, and that status decides whether a step may go on.
 * A status change passes the status read along with the new one, so an offer changed elsewhere is
 * noticed. Steps that change an offer read the list again afterwards, because the rows are never
 * updated in place.
 */
#include "sales/angebot/frmAngebotskontrolle.h"

#include "core/Session.h"
#include "db/Database.h"
#include "sales/Verkaufsstatus.h"
#include "services/document/Bearbeitungsfreigabe.h"
#include "services/frame/StandardControls.h"
#include "services/modLogbuch.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

namespace tarvik::sales {

using services::frame::DocumentKey;
using services::frame::WindowSettings;
namespace A = modAngebot;

namespace {

constexpr int kArt = 39;

// Offer list: number, then sub-items 1 to 9.
const QList<printing::Listenfenster::Spalte> kAngebote
    = { { "Angebots-Nr", 1100, "AngebotsNr" }, { "Angebots-Jahr", 1100, "AngebotsJahr" },
          { "Interessenten-Nr", 1300, "InteressentenID" }, { "Name", 3600, "" }, { "Lieferdatum", 1200, "" }, { "KW", 600, "" },
          { "VA-Nr", 700, "Verarbeitungsstatus" }, { "VA", 1800, "" }, { "Anwender", 1100, "" }, { "Datum Anlage", 1300, "" } };

// the cells the window reads, by their columns' names
const char16_t* const Nr = u"AngebotsNr";
const char16_t* const Jahr = u"AngebotsJahr";
const char16_t* const Interessent = u"InteressentenID";
// Has to match the third entry of a column in kAngebote. That column holds the bare status number,
// which the steps turn back into an integer; the readable status text stands in the column after
// it.
const char16_t* const Status = u"Verarbeitungsstatus";

QString text(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Text);
}

QString datum(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Datum);
}

} // namespace

frmAngebotskontrolle::frmAngebotskontrolle(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmAngebotskontrolle"), session, dialogs, search, std::move(dokumentation), parent)
{
    // a date box holding no date (one being typed) leaves the offers listed as they are
    const Kontrolle k { QStringLiteral("VerkaufAngebot"), 0, 0, QStringLiteral("lvAngebote"), kAngebote, kArt,
        { "1", "2", "3", "4", "7", "8" }, "5", "6", { "7" }, false };
    // Both callbacks work on this window's controls: the first reads the whole list again, the
    // second receives the id of the function to run.
    WindowSettings w = KontrolleAnlegen(
        k, [this] { AngeboteAnzeigen(); }, [this](const QString& eintrag) { Ausfuehren(eintrag); });
    w.createKind = kArt;
    setSettings(w);
}

void frmAngebotskontrolle::retranslateUi()
{
    setWindowTitle(QStringLiteral("Angebotskontrolle"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Verarbeitungsstatus:" },
        { "lblDaten(3)", "Lieferdatum von:" }, { "lblDaten(4)", "KW:" }, { "lblDaten(5)", "Lieferdatum bis:" },
        { "lblDaten(6)", "KW:" }, { "lblDaten(7)", "Anzahl Angebote:" }, { "frmAuswahl", "Auswahl" } });
}

void frmAngebotskontrolle::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
}

void frmAngebotskontrolle::NachOeffnen(bool)
{
    control(QStringLiteral("cmbVA"))->setFocus(Qt::OtherFocusReason);
}

// Empties the list first, so without a period, without a site or after a failed query it stays
// empty, and the button and the count below follow from that.
void frmAngebotskontrolle::AngeboteAnzeigen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvAngebote"));
    lv->clearItems();
    const auto zeitraum = Zeitraum();
    const QString standort = wert(QStringLiteral("cmbStandorte"));
    if (zeitraum && !standort.isEmpty()) {
        const auto [von, bis] = *zeitraum;
        Versuchen(QStringLiteral("AngeboteAnzeigen"), [&] {
            const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_Angebotskontrolle"),
                { { QStringLiteral("@Mandant"), session().lngMandant }, { QStringLiteral("@StandortID"), standort.toInt() },
                    { QStringLiteral("@LieferdatumVon"), QDateTime(von, QTime(0, 0)) },
                    { QStringLiteral("@LieferdatumBis"), QDateTime(bis, QTime(0, 0)) }, { QStringLiteral("@VAVon"), vaVon() },
                    { QStringLiteral("@VABis"), vaBis() } });
            // The rows are gathered here and added in one go after the loop. A failure while
            // reading therefore leaves no half-filled list.
            QList<QStringList> zeilen;
            for (const db::Row r : rs) {
                const qint32 status = qint32(r.integer(QStringLiteral("Verarbeitungsstatus")));
                const QDateTime liefertermin = r.date(QStringLiteral("Liefertermin"));
                // The ten cells must keep the column order of kAngebote, as they are placed by
                // position but read back by column name. simplified() closes the gap an empty part
                // leaves: "Muster", "" and "Weg 3" become "Muster Weg 3". The week is the ISO week
                // without its year, so 1 January 2027 shows 53; a missing delivery date leaves the
                // cell empty.
                zeilen.append({ text(r.value(QStringLiteral("AngebotsNr"))), text(r.value(QStringLiteral("AngebotsJahr"))),
                    text(r.value(QStringLiteral("InteressentenID"))),
                    QStringList { text(r.value(QStringLiteral("Name1"))), text(r.value(QStringLiteral("Namenszusatz"))),
                        text(r.value(QStringLiteral("Strasse"))) }
                        .join(u' ')
                        .simplified(),
                    datum(r.value(QStringLiteral("Liefertermin"))),
                    liefertermin.isValid() ? QString::number(liefertermin.date().weekNumber()) : QString(),
                    QString::number(status),
                    services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                        session(), db(), QStringLiteral("VerkaufAngebot"), status),
                    text(r.value(QStringLiteral("Anwender"))), datum(r.value(QStringLiteral("DatumAnlage"))) });
            }
            lv->addItems(zeilen);
        });
    }
    // Gives Auswahl a row to work on as soon as the list holds an offer; an existing selection is
    // kept.
    if (lv->rowCount() > 0 && lv->selectedRow() < 0)
        lv->setSelectedRow(0);
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(lv->rowCount() > 0);
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(QString::number(lv->rowCount()));
}

// Builds the key from the selected row, except for the client company, which comes from the
// session, and the site, which comes from its box because the list was queried for that site. With
// no row selected the key is empty, so callers test isValid() before using it.
DocumentKey frmAngebotskontrolle::Auswahl() const
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvAngebote"));
    const int row = lv->selectedRow();
    if (row < 0)
        return {};
    return DocumentKey { session().lngMandant, wert(QStringLiteral("cmbStandorte")).toInt(), lv->text(row, Nr).toLongLong(),
        lv->text(row, Jahr).toInt(), lv->text(row, Interessent).toInt() };
}

void frmAngebotskontrolle::Ausfuehren(const QString& id)
{
    // The export takes the whole list and needs no selected offer, so it is handled before the
    // selection is tested.
    if (id == QStringLiteral("7")) {
        Exportieren();
        return;
    }
    auto* lv = control<ui::ListView>(QStringLiteral("lvAngebote"));
    const int row = lv->selectedRow();
    const DocumentKey key = Auswahl();
    if (row < 0 || !key.isValid())
        return;
    const qint32 status = lv->text(row, Status).toInt();
    // The gate of a step: a message that stops it, or a question it goes on after.
    const auto durch = [&](const A::Gate& g, bool jaVorbelegt) {
        switch (g.art) {
        case A::Gate::Art::Weiter:
            return true;
        case A::Gate::Art::Fragen:
            return dialogs().question(
                services::modLogbuch::Meldung(session(), db(), g.meldung), ui::Icon::Question, ui::kTitle, jaVorbelegt);
        case A::Gate::Art::Melden:
            services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), g.meldung, ui::Icon::Information);
            return false;
        case A::Gate::Art::Stop:
            return false;
        }
        // Reached only by a value outside the listed kinds; the step is then refused.
        return false;
    };
    if (id == QStringLiteral("1")) {
        if (!durch(A::Pruefen(A::Schritt::Bearbeiten, status), true))
            return;
        // The callback holds key by reference and so has to run before this method returns.
        FensterOeffnen(QStringLiteral("frmAngebot"), [&key](services::frame::MaintenanceWindow& w) { w.Aufruf(false, key); });
    } else if (id == QStringLiteral("2")) {
        // The preview leaves the status alone.
        AngebotDrucken(true);
    } else if (id == QStringLiteral("3")) {
        const A::Gate g = A::Pruefen(A::Schritt::Drucken, status);
        // a printed offer prints again and stays as it is; one below 39 is marked printed first
        if (g.ziel && !StatusSetzen(*g.ziel))
            return;
        // Printing comes before the list is read again, since AngebotDrucken takes its key from
        // the selected row. StatusSetzen leaves the list untouched when it succeeds, so the row is
        // still the offer just marked.
        AngebotDrucken(false);
        AngeboteAnzeigen();
    } else if (id == QStringLiteral("4")) {
        // Here the question is asked with yes not preselected, unlike for editing. Without a
        // target status nothing is changed.
        const A::Gate g = A::Pruefen(A::Schritt::Stornieren, status);
        if (!durch(g, false) || !g.ziel)
            return;
        // The result needs no test, as the list is read again either way.
        StatusSetzen(*g.ziel);
        AngeboteAnzeigen();
    } else if (id == QStringLiteral("8")) {
        // "Bearbeitung freigeben": the mark of a window that never closed
        bool freigegeben = false;
        // The flag stays false if the call fails, so the list is read again only after an actual
        // release.
        Versuchen(QStringLiteral("BearbeitungFreigeben"), [&] {
            freigegeben = services::document::BearbeitungFreigebenFragen(session(), db(), dialogs(), sales::Angebotsbeleg(), key);
        });
        if (freigegeben)
            AngeboteAnzeigen();
    }
}

// Returns true only when the new status was stored. In the two failure cases after the key test it
// has already refilled the list, so the selection may have changed and the caller must not go on
// with the offer.
bool frmAngebotskontrolle::StatusSetzen(qint32 ziel)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvAngebote"));
    const int row = lv->selectedRow();
    const DocumentKey key = Auswahl();
    if (row < 0 || !key.isValid())
        return false;
    const qint32 gelesen = lv->text(row, Status).toInt();
    // Starts as outdated, so that only a result actually returned by StatusAendern can count as
    // success.
    A::Ergebnis ergebnis = A::Ergebnis::Veraltet;
    if (!Versuchen(QStringLiteral("VerarbeitungsstatusSetzen"), [&] { ergebnis = A::StatusAendern(db(), key, gelesen, ziel); })) {
        // the failure has said so with its log-book row and message: the list shows the offer as it is
        AngeboteAnzeigen();
        return false;
    }
    if (ergebnis == A::Ergebnis::Veraltet) {
        // another workstation moved the offer on since the list was read: show it as it is now
        AngeboteAnzeigen();
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 4, ui::Icon::Information);
        return false;
    }
    return true;
}

void frmAngebotskontrolle::AngebotDrucken(bool vorschau)
{
    const DocumentKey key = Auswahl();
    if (!key.isValid())
        return;
    // The report's values are passed by position, with the partner ahead of the site, which
    // differs from the order in DocumentKey.
    BerichtDrucken(QStringLiteral("dbo_zrp_rpt_VK_Angebot"),
        { key.mandant, key.partner.toInt(), key.standort, key.nummer, key.jahr }, QStringLiteral("rptAngebot"), vorschau);
}

void frmAngebotskontrolle::Exportieren()
{
    const auto zeitraum = Zeitraum();
    if (!zeitraum)
        return;
    const auto [von, bis] = *zeitraum;
    // The base class's function needs its qualifier because this class's method of the same name
    // hides it. The list shown is exported, while the file name is put together from the boxes as
    // they stand now: title, site, status choice and the period in brackets.
    Listenfenster::Exportieren(*control<ui::ListView>(QStringLiteral("lvAngebote")), printing::modExport::Bereich::Verkauf,
        { windowTitle(), QStringLiteral("-"), anzeige(QStringLiteral("cmbStandorte")), QStringLiteral("-"),
            anzeige(QStringLiteral("cmbVA")), QStringLiteral("["), DatumText(von), QStringLiteral("-"), DatumText(bis),
            QStringLiteral("].csv") });
}

} // namespace tarvik::sales
