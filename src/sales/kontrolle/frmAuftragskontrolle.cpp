/*
 * Shows the orders matching the filter boxes and runs the function picked in the function box on
 * the selected one. AuftraegeAnzeigen fills the list, Auswahl turns the selected row into a
 * document key, and Ausfuehren passes the function id on to editing, printing, a status step or
 * the export. The list and the filter boxes are the shared state: the methods read them afresh
 * instead of keeping a copy. A reload clears the rows and with them the selection, so whatever is
 * needed after a status step has to be read before it.
 */
#include "sales/kontrolle/frmAuftragskontrolle.h"

#include "core/Session.h"
#include "db/Database.h"
#include "sales/Verkaufsstatus.h"
#include "sales/kontrolle/frmAuftragspositionenAnzeigen.h"
#include "sales/modVerkauf.h"
#include "services/document/Bearbeitungsfreigabe.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace tarvik::sales {

using services::frame::DocumentKey;
using services::frame::WindowSettings;
using L = printing::Listenfenster;
namespace K = modAuftragskontrolle;

namespace {

constexpr int kArt = 16;
constexpr qint32 kFreigegeben = 1463; // the order released, followed by its number

// The third entry is the name by which the window looks a cell up; it has to agree with the
// constants below. The columns' order is also the order in which AuftraegeAnzeigen builds its
// rows, so a column inserted here needs its cell at the same place there.
const QList<L::Spalte> kAuftraege = { { "Auftrags-Nr", 1100, "AuftragsNr" }, { "Kunden-Nr", 1100, "KundenID" },
    { "Name", 3600, "" }, { "Liefertermin", 1300, "" }, { "KW", 600, "" }, { "Auftragsart", 1500, "" },
    { "Versandart", 1500, "" }, { "VA-Nr", 800, "Verarbeitungsstatus" }, { "VA", 2000, "" }, { "Bestell-Nr (Kunde)", 1700, "" },
    { "Anwender", 1100, "" }, { "Datum Anlage", 1300, "DatumAnlage" }, { "Auftragsjahr", 1200, "AuftragsJahr" },
    { "Proforma", 900, "ProformarechnungJN" } };

// the cells the window reads, by their columns' names
const char16_t* const Nr = u"AuftragsNr";
const char16_t* const Kunde = u"KundenID";
const char16_t* const Name = u"Name";
const char16_t* const Status = u"Verarbeitungsstatus";
const char16_t* const Anlage = u"DatumAnlage";
const char16_t* const Jahr = u"AuftragsJahr";
const char16_t* const Proforma = u"ProformarechnungJN";

QString text(const QVariant& v)
{
    return L::Zelle(v, L::Form::Text);
}

QString datum(const QVariant& v)
{
    return L::Zelle(v, L::Form::Datum);
}

} // namespace

frmAuftragskontrolle::frmAuftragskontrolle(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmAuftragskontrolle"), session, dialogs, search, std::move(dokumentation), parent)
{
    // statuses 0 to 0 until a status range is chosen
    Kontrolle k { QStringLiteral("Verkauf"), 0, 0, QStringLiteral("lvAuftraege"), kAuftraege, kArt,
        { "1", "2", "3", "4", "5", "7", "9", "10" }, "6", "8", { "9" } };
    // The first callback refills the list, the second receives the id of the chosen function as
    // text, which Ausfuehren compares with its own cases.
    setSettings(KontrolleAnlegen(
        k, [this] { AuftraegeAnzeigen(); }, [this](const QString& eintrag) { Ausfuehren(eintrag); }));
}

void frmAuftragskontrolle::retranslateUi()
{
    setWindowTitle(QStringLiteral("Auftragskontrolle"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Verarbeitungsstatus:" },
        { "lblDaten(3)", "Lieferdatum von:" }, { "lblDaten(4)", "KW:" }, { "lblDaten(5)", "Lieferdatum bis:" },
        { "lblDaten(6)", "KW:" }, { "lblDaten(7)", "Summe Aufträge:" }, { "frmAuswahl", "Auswahl" } });
}

void frmAuftragskontrolle::AuftraegeAnzeigen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvAuftraege"));
    // Cleared before anything is checked, so rows of an earlier filter never stand under a new
    // one.
    lv->clearItems();
    const QString vonText = control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text().trimmed();
    const QString bisText = control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->text().trimmed();
    // an empty date box empties the list and asks nothing
    if (vonText.isEmpty() || bisText.isEmpty())
        return;
    const QDate von = ui::TextBox::parseDate(vonText);
    const QDate bis = ui::TextBox::parseDate(bisText);
    const QString standort = wert(QStringLiteral("cmbStandorte"));
    // A date that cannot be parsed or a missing site skips the query but not the lines after it:
    // the list stays empty, the execute button is disabled and the count shows 0.
    if (von.isValid() && bis.isValid() && !standort.isEmpty()) {
        Versuchen(QStringLiteral("AuftraegeAnzeigen"), [&] {
            const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_Auftragskontrolle"),
                { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                    { QStringLiteral("@StandortID"), standort.toInt() },
                    { QStringLiteral("@LieferdatumVon"), QDateTime(von, QTime(0, 0)) },
                    { QStringLiteral("@LieferdatumBis"), QDateTime(bis, QTime(0, 0)) }, { QStringLiteral("@VAVon"), vaVon() },
                    { QStringLiteral("@VABis"), vaBis() } });
            // The rows are gathered first and added in one go after the loop. If reading one of
            // them throws, the list stays empty instead of half filled.
            QList<QStringList> zeilen;
            for (const db::Row r : rs) {
                const qint32 status = qint32(r.integer(QStringLiteral("Verarbeitungsstatus")));
                // Kept as a date for the calendar week, which stays blank without a valid delivery
                // date. weekNumber counts ISO weeks, so 1 January 2021 shows 53, the last week of
                // the year before.
                const QDateTime termin = r.date(QStringLiteral("Liefertermin"));
                zeilen.append({ text(r.value(QStringLiteral("AuftragsNr"))), text(r.value(QStringLiteral("KundenID"))),
                    text(r.value(QStringLiteral("Name1"))) + u' ' + text(r.value(QStringLiteral("Namenszusatz"))) + u' '
                        + text(r.value(QStringLiteral("Strasse"))),
                    datum(r.value(QStringLiteral("Liefertermin"))),
                    termin.isValid() ? QString::number(termin.date().weekNumber()) : QString(),
                    text(r.value(QStringLiteral("Auftragsart"))), text(r.value(QStringLiteral("Versandart"))),
                    QString::number(status),
                    services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                        session(), db(), QStringLiteral("Verkauf"), status),
                    text(r.value(QStringLiteral("BestellNrKunde"))), text(r.value(QStringLiteral("Anwender"))),
                    datum(r.value(QStringLiteral("DatumAnlage"))), text(r.value(QStringLiteral("AuftragsJahr"))),
                    L::Zelle(r.value(QStringLiteral("ProformarechnungJN")), L::Form::Marke) });
            }
            lv->addItems(zeilen);
        });
    }
    // Without rows there is nothing to run a function on, so the button follows the row count.
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(lv->rowCount() > 0);
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(QString::number(lv->rowCount()));
}

// Number, year and customer come from the row, client and site from the combo boxes, because the
// list has no columns for those two. Without a selected row the key is a default one, which
// callers test with isValid.
DocumentKey frmAuftragskontrolle::Auswahl() const
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvAuftraege"));
    const int row = lv->selectedRow();
    if (row < 0)
        return {};
    return DocumentKey { wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbStandorte")).toInt(),
        lv->text(row, Nr).toLongLong(), lv->text(row, Jahr).toInt(), lv->text(row, Kunde).toInt() };
}

void frmAuftragskontrolle::Ausfuehren(const QString& id)
{
    // The export works on the whole list, so it is handled before a selected row is demanded.
    if (id == QStringLiteral("9")) {
        Exportieren();
        return;
    }
    auto* lv = control<ui::ListView>(QStringLiteral("lvAuftraege"));
    const int row = lv->selectedRow();
    // Read before any step runs: StatusSchritt reloads the list, and the message after a release
    // still needs the order's year and number.
    const DocumentKey key = Auswahl();
    if (row < 0 || !key.isValid())
        return;
    Session& s = session();
    // The status as it was when the list was loaded. It serves for the checks made before asking;
    // the status step can still refuse the order afterwards.
    const qint32 status = lv->text(row, Status).toInt();
    const auto frage = [&](qint32 nummer) {
        return dialogs().question(services::modLogbuch::Meldung(s, db(), nummer), ui::Icon::Question, ui::kTitle, false);
    };
    // Shows the message that blocks the step at this status and returns true, or returns false
    // without a message. The conditions below call it first, so nobody is asked to confirm a step
    // that is already refused, and the step runs last, after a yes.
    const auto gesperrt = [&](K::Schritt schritt) {
        if (const std::optional<qint32> m = K::Sperrmeldung(schritt, status)) {
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), *m, ui::Icon::Information);
            return true;
        }
        return false;
    };
    if (id == QStringLiteral("1")) {
        Bearbeiten(status);
    } else if (id == QStringLiteral("2")) {
        // The callback receives the window as its base type. The cast is needed to reach the
        // Aufruf that takes the order together with its date and customer name for the header.
        FensterOeffnen(QStringLiteral("frmAuftragspositionenAnzeigen"), [&](services::frame::MaintenanceWindow& w) {
            if (auto* anzeige = dynamic_cast<frmAuftragspositionenAnzeigen*>(&w))
                anzeige->Aufruf(key.mandant, key.standort, key.partner.toInt(), key.nummer, key.jahr, lv->text(row, Anlage),
                    lv->text(row, Name));
        });
    } else if (id == QStringLiteral("3")) {
        // a release that went through names the order released
        if (!gesperrt(K::Schritt::Freigeben) && frage(K::Meldung::FreigabeFrage) && StatusSchritt(K::Schritt::Freigeben))
            dialogs().message(services::modLogbuch::Meldung(s, db(), kFreigegeben) + u' ' + QString::number(key.jahr) + u'-'
                    + QString::number(key.nummer),
                ui::Icon::Information);
    } else if (id == QStringLiteral("4")) {
        // A preview leaves the status alone, so its result is not looked at.
        AuftragDrucken(true);
    } else if (id == QStringLiteral("5")) {
        // the status follows a print that went through; at 20 or above it stays as it is
        const bool vorher = status < services::document::wert(sales::Verkaufsstatus::AuftragsbestaetigungGedruckt);
        // AuftragDrucken has to stay on the left of the condition: the print is wanted at any
        // status, the status step only below the printed one. At status 30 the order is printed
        // again and keeps its 30.
        if (AuftragDrucken(false) && vorher)
            StatusSchritt(K::Schritt::Drucken);
    } else if (id == QStringLiteral("7")) {
        if (!gesperrt(K::Schritt::Stornieren) && frage(K::Meldung::StornoFrage))
            StatusSchritt(K::Schritt::Stornieren);
    } else if (id == QStringLiteral("10")) {
        // "Bearbeitung freigeben": the mark of a window that never closed
        bool freigegeben = false;
        // The flag stays false if the call throws or the release is declined, and then the list is
        // not reloaded.
        Versuchen(QStringLiteral("BearbeitungFreigeben"), [&] {
            freigegeben = services::document::BearbeitungFreigebenFragen(s, db(), dialogs(), sales::Auftragsbeleg(), key);
        });
        if (freigegeben)
            AuftraegeAnzeigen();
    }
}

// Decides by the status shown in the row. Nichts ends silently, Gesperrt ends with a message,
// Fragen goes on only after a yes, and Oeffnen goes straight to the order window.
void frmAuftragskontrolle::Bearbeiten(qint32 status)
{
    Session& s = session();
    switch (K::BearbeitenPruefen(status)) {
    case K::Bearbeitung::Nichts:
        return;
    case K::Bearbeitung::Gesperrt:
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), K::Meldung::Gesperrt, ui::Icon::Information);
        return;
    case K::Bearbeitung::Fragen:
        if (!dialogs().question(
                services::modLogbuch::Meldung(s, db(), K::Meldung::BearbeitenFrage), ui::Icon::Question, ui::kTitle, false))
            return;
        break;
    case K::Bearbeitung::Oeffnen:
        break;
    }
    const DocumentKey key = Auswahl();
    FensterOeffnen(QStringLiteral("frmAuftrag"), [&key](services::frame::MaintenanceWindow& w) { w.Aufruf(false, key); });
}

// Runs the step and reports true only if it changed the order. An exception, a refusal and an
// invalid key all give false, so a caller can hang its success message on the result.
bool frmAuftragskontrolle::StatusSchritt(K::Schritt schritt, bool neuLaden)
{
    const DocumentKey key = Auswahl();
    if (!key.isValid())
        return false;
    Session& s = session();
    K::Ergebnis r;
    // r says something only once the step has run to its end. That is why each look at its outcome
    // below is tied to this flag.
    bool gelaufen = false;
    if (schritt == K::Schritt::Stornieren) {
        // A cancellation that fails is the failed routine's: the cancellation's, or the deletion
        // of its reservation rows; its log-book row with the detailed box, and no message after
        // it. The cancellation goes back whole.
        modVerkauf::Stornoroutine routine = modVerkauf::Stornoroutine::AuftragStorno;
        try {
            // The routine is handed over by pointer so that the callee can record which part was
            // running. It starts as AuftragStorno, so an exception thrown before any change to it
            // is logged under the cancellation.
            r = K::StatusAendern(s, db(), key, schritt, &routine);
            gelaufen = true;
        } catch (const std::exception& e) {
            const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
            const bool loeschen = routine == modVerkauf::Stornoroutine::AuftragReservierungLoeschen;
            services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
                loeschen ? QStringLiteral("AuftragReservierungLoeschen aus Modul modVerkauf")
                         : QStringLiteral("AuftragStorno aus Modul modVerkauf"),
                (loeschen ? QStringLiteral("Fehler beim löschen der Auftragsreservierungen aus AuftragsNr: %1AuftragsJahr = %2")
                          : QStringLiteral("Fehler beim stornieren der Auftrages aus AuftragsNr: %1AuftragsJahr = %2"))
                    .arg(key.nummer)
                    .arg(key.jahr),
                f.nummer, f.beschreibung, s.strAnwender, true, 0);
        }
    } else {
        // The other steps leave error handling to Versuchen, whose result tells whether the step
        // ran through.
        gelaufen = Versuchen(QStringLiteral("VerarbeitungsstatusSetzen"), [&] { r = K::StatusAendern(s, db(), key, schritt); });
    }
    if (gelaufen && r.ausgang == K::Ergebnis::Ausgang::Gesperrt)
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), r.meldung, ui::Icon::Information);
    // With neuLaden false a successful step leaves the list as it is. After a failure or a refusal
    // it is reloaded regardless, since the row shown may no longer match the order's status.
    if (neuLaden || !gelaufen || r.ausgang != K::Ergebnis::Ausgang::Geaendert)
        AuftraegeAnzeigen();
    return gelaufen && r.ausgang == K::Ergebnis::Ausgang::Geaendert;
}

// Prints or previews the order confirmation and, for a marked row, the proforma invoice as well.
// The result depends on the confirmation alone; the proforma's outcome does not change it.
bool frmAuftragskontrolle::AuftragDrucken(bool vorschau)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvAuftraege"));
    const int row = lv->selectedRow();
    const DocumentKey key = Auswahl();
    if (row < 0 || !key.isValid())
        return false;
    // The values go to both reports by position: client, customer, site, number, year. The
    // customer comes second here but last in the DocumentKey, so the key's order cannot be taken
    // over.
    const QVariantList werte { key.mandant, key.partner.toInt(), key.standort, key.nummer, key.jahr };
    const std::optional<printing::DruckErgebnis> bestaetigung
        = BerichtDrucken(QStringLiteral("dbo_zrp_rpt_VK_Auftrag"), werte, QStringLiteral("rptAuftrag"), vorschau);
    // The list holds the proforma flag as a mark, so the cell's text is compared instead of a
    // boolean.
    if (lv->text(row, Proforma) == QStringLiteral("X"))
        BerichtDrucken(QStringLiteral("dbo_zrp_rpt_VK_Proforma"), werte, QStringLiteral("rptProforma"), vorschau);
    // An empty result counts as not printed, which keeps the status step from following.
    return bestaetigung && bestaetigung->fehlerfrei;
}

QString frmAuftragskontrolle::Exportname() const
{
    const QDate von = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text().trimmed());
    const QDate bis = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->text().trimmed());
    // Without both dates there is no name, and Exportieren takes the empty name as the sign to
    // stop.
    if (!von.isValid() || !bis.isValid())
        return {};
    QString name;
    // Gives title-site-status range[from-to].csv. The pieces, separators included, pass through
    // Namensteil one by one before they are joined.
    for (const QString& teil : { windowTitle(), QStringLiteral("-"), anzeige(QStringLiteral("cmbStandorte")), QStringLiteral("-"),
             anzeige(QStringLiteral("cmbVA")), QStringLiteral("["), DatumText(von), QStringLiteral("-"), DatumText(bis),
             QStringLiteral("].csv") })
        name += Namensteil(teil);
    return name;
}

void frmAuftragskontrolle::Exportieren()
{
    const QString name = Exportname();
    if (name.isEmpty())
        return;
    // The class name is needed in front: this class's own Exportieren without parameters hides the
    // one inherited from Listenfenster.
    Listenfenster::Exportieren(
        *control<ui::ListView>(QStringLiteral("lvAuftraege")), printing::modExport::Bereich::Verkauf, { name });
}

void frmAuftragskontrolle::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
}

void frmAuftragskontrolle::NachOeffnen(bool)
{
    // the status ranges are offered first
    control(QStringLiteral("cmbVA"))->setFocus(Qt::OtherFocusReason);
}

} // namespace tarvik::sales
