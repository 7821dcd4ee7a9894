/*
 * Lists purchase orders for a site, a delivery period and a status range, and runs the function
 * picked for the selected one. The constructor hands the base class two callbacks:
 * BestellungenAnzeigen refills the list, and Ausfuehren receives the id of the chosen function.
 * Each list row carries the order's number, year, supplier and status, and the later steps read
 * them back from there, not from the database. That status can be out of date, so StatusSchritt
 * passes it on with the change, refills the list and reports when the order had moved on
 * meanwhile.
 */
#include "purchasing/kontrolle/frmBestellkontrolle.h"

#include "core/Session.h"
#include "db/Database.h"
#include "purchasing/Einkaufsstatus.h"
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

#include <QGridLayout>
#include <QLabel>

namespace tarvik::purchasing {

using services::frame::DocumentKey;
using services::frame::WindowSettings;
namespace B = modBestellung;

namespace {

constexpr int kArt = 5;

// Order list: number, then sub-items 1 to 12 (12: the order year the order is kept under).
const QList<printing::Listenfenster::Spalte> kBestellungen
    = { { "Bestell-Nr", 1100, "BestellNr" }, { "Lieferant-Nr", 1100, "LieferantID" }, { "Lieferant", 3200, "" },
          { "Lieferdatum", 1200, "" }, { "KW", 600, "" }, { "Bestellart", 1500, "" }, { "Versandart", 1500, "" },
          { "Status", 800, "Verarbeitungsstatus" }, { "Status-Text", 2000, "" }, { "Bemerkung", 2400, "" },
          { "Anwender", 1100, "" }, { "Datum Bestellung", 1400, "DatumBestellung" }, { "Bestell-Jahr", 1000, "Bestelljahr" } };

// the cells the window reads, by their columns' names
const char16_t* const Nr = u"BestellNr";
// These names repeat the third entries of kBestellungen and must stay equal to them, since cells
// are read back by name.
const char16_t* const Lieferant = u"LieferantID";
const char16_t* const Status = u"Verarbeitungsstatus";
const char16_t* const Jahr = u"Bestelljahr";

// Short form for the shared cell formatting; the Form argument decides whether a value is shown as
// text or as a date.
QString text(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Text);
}

QString datum(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Datum);
}

} // namespace

frmBestellkontrolle::frmBestellkontrolle(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmBestellkontrolle"), session, dialogs, search, std::move(dokumentation), parent)
{
    // Every id in the list of ten has its branch in Ausfuehren, so a new function needs both an
    // entry here and a branch there. "11" and "10" are passed separately and have no branch.
    const Kontrolle k { QStringLiteral("Einkauf"), 10, 10, QStringLiteral("lvBestellungen"), kBestellungen, kArt,
        { "1", "2", "3", "5", "6", "7", "8", "9", "12", "13" }, "11", "10", { "12" } };
    setSettings(KontrolleAnlegen(
        k, [this] { BestellungenAnzeigen(); }, [this](const QString& eintrag) { Ausfuehren(eintrag); }));
}

void frmBestellkontrolle::retranslateUi()
{
    setWindowTitle(QStringLiteral("Bestellkontrolle"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Verarbeitungsstatus:" },
        { "lblDaten(3)", "Lieferdatum von:" }, { "lblDaten(4)", "KW:" }, { "lblDaten(5)", "Lieferdatum bis:" },
        { "lblDaten(6)", "KW:" }, { "lblDaten(7)", "Summe Bestellungen:" }, { "frmAuswahl", "Auswahl" } });
}

// The boxes are filled first, because a status range can only be chosen once the status box has
// its rows.
void frmBestellkontrolle::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
    // the status box names the range the list opens with (entered)
    StatusbereichWaehlen(vaVon());
}

void frmBestellkontrolle::NachOeffnen(bool)
{
    control(QStringLiteral("cmbVA"))->setFocus(Qt::OtherFocusReason);
}

// The list is emptied before the inputs are checked, so a missing period or site leaves it empty
// instead of showing the rows of an earlier choice.
void frmBestellkontrolle::BestellungenAnzeigen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvBestellungen"));
    lv->clearItems();
    const auto zeitraum = Zeitraum();
    const QString standort = wert(QStringLiteral("cmbStandorte"));
    if (zeitraum && !standort.isEmpty()) {
        const auto [von, bis] = *zeitraum;
        Versuchen(QStringLiteral("BestellungenAnzeigen"), [&] {
            // The procedure does the filtering by client, site, period and status range; each row
            // it returns becomes one list row. Both ends of the period are sent with the time
            // 00:00.
            const db::RowSet rs = db().call(QStringLiteral("zrp_mod_EK_Bestellkontrolle"),
                { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                    { QStringLiteral("@StandortID"), standort.toInt() },
                    { QStringLiteral("@LieferterminVon"), QDateTime(von, QTime(0, 0)) },
                    { QStringLiteral("@LieferterminBis"), QDateTime(bis, QTime(0, 0)) }, { QStringLiteral("@VAVon"), vaVon() },
                    { QStringLiteral("@VABis"), vaBis() } });
            // Rows are collected here and added in one call after the loop, so a read that breaks
            // off halfway adds none of them.
            QList<QStringList> zeilen;
            for (const db::Row r : rs) {
                // Shown twice, as the bare number and as its text. The number is the cell that
                // Ausfuehren and StatusSchritt read back.
                const qint32 status = qint32(r.integer(QStringLiteral("Verarbeitungsstatus")));
                // Name and street share one cell. "Nord" with the street "Hafenweg 3" becomes
                // "Nord Hafenweg 3"; without a street it stays "Nord", with no trailing blank.
                QString name = text(r.value(QStringLiteral("Name1")));
                const QString strasse = text(r.value(QStringLiteral("Strasse")));
                if (!strasse.isEmpty())
                    name += u' ' + strasse;
                // The thirteen cells follow the order of kBestellungen. Moving or adding a column
                // there means doing the same here.
                zeilen.append({ text(r.value(QStringLiteral("BestellNr"))), text(r.value(QStringLiteral("LieferantID"))), name,
                    datum(r.value(QStringLiteral("Lieferdatum"))), text(r.value(QStringLiteral("LieferKW"))),
                    text(r.value(QStringLiteral("Bestellart"))), text(r.value(QStringLiteral("Versandart"))),
                    QString::number(status),
                    services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                        session(), db(), QStringLiteral("Einkauf"), status),
                    text(r.value(QStringLiteral("Bemerkung"))), text(r.value(QStringLiteral("Anwender"))),
                    datum(r.value(QStringLiteral("DatumBestellung"))), text(r.value(QStringLiteral("Bestelljahr"))) });
            }
            lv->addItems(zeilen);
        });
    }
    // Stands outside the condition so that an empty list is handled too: the button is then
    // disabled and the count shows 0.
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(lv->rowCount() > 0);
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(QString::number(lv->rowCount()));
}

// Number, year and supplier come from the selected row, client and site from the selection boxes.
// The key is therefore right only while the list was filled for what those boxes show. Without a
// selection the key is a default one, which the callers turn away with isValid().
DocumentKey frmBestellkontrolle::Auswahl() const
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvBestellungen"));
    const int row = lv->selectedRow();
    if (row < 0)
        return {};
    return DocumentKey { wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbStandorte")).toInt(),
        lv->text(row, Nr).toLongLong(), lv->text(row, Jahr).toInt(), lv->text(row, Lieferant) };
}

// Export is handled first because it takes the list as a whole and needs no selected row. The
// other ids go no further without a selected row and a valid key, and an id with no branch does
// nothing.
void frmBestellkontrolle::Ausfuehren(const QString& id)
{
    if (id == QStringLiteral("12")) {
        Exportieren();
        return;
    }
    auto* lv = control<ui::ListView>(QStringLiteral("lvBestellungen"));
    const int row = lv->selectedRow();
    const DocumentKey key = Auswahl();
    if (row < 0 || !key.isValid())
        return;
    const qint32 status = lv->text(row, Status).toInt();
    // Tells whether the order's status forbids a step and, if so, shows the message that says why.
    // It judges by the status in the list, so passing it does not yet mean that StatusAendern will
    // carry the step out.
    const auto gesperrt = [&](B::Schritt schritt) {
        if (const auto m = B::Sperrmeldung(schritt, status)) {
            services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), *m, ui::Icon::Information);
            return true;
        }
        return false;
    };
    if (id == QStringLiteral("1")) {
        if (gesperrt(B::Schritt::Bearbeiten))
            return;
        // The callback holds key by reference, as do the ones below, so it has to run before
        // Ausfuehren returns.
        FensterOeffnen(QStringLiteral("frmBestellung"), [&key](services::frame::MaintenanceWindow& w) { w.Aufruf(false, key); });
    } else if (id == QStringLiteral("2")) {
        if (!gesperrt(B::Schritt::Freigeben))
            StatusSchritt(B::Schritt::Freigeben, B::Meldung::FrageFreigeben);
    } else if (id == QStringLiteral("3")) {
        if (!gesperrt(B::Schritt::Stornieren))
            StatusSchritt(B::Schritt::Stornieren, B::Meldung::FrageStornieren);
    } else if (id == QStringLiteral("5")) {
        // Looking at the positions is open at every status, so no gate is asked. The window takes
        // its order through the Belegfenster interface, which the cast looks for; a window without
        // it gets no order.
        FensterOeffnen(QStringLiteral("frmBestellpositionenAnzeigen"), [&key](services::frame::MaintenanceWindow& w) {
            if (auto* beleg = dynamic_cast<services::frame::Belegfenster*>(&w))
                beleg->AufrufBeleg(false, key, {});
        });
    } else if (id == QStringLiteral("6")) {
        if (!gesperrt(B::Schritt::Schliessen))
            StatusSchritt(B::Schritt::Schliessen, B::Meldung::FrageSchliessen);
    } else if (id == QStringLiteral("7")) {
        // A preview leaves the status alone, so its result is not looked at.
        BestellungDrucken(true);
    } else if (id == QStringLiteral("8")) {
        // marked printed only once it is: a print that failed has said so and changes nothing
        if (BestellungDrucken(false))
            StatusSchritt(B::Schritt::Drucken, 0, true);
    } else if (id == QStringLiteral("9")) {
        if (gesperrt(B::Schritt::Rechnung))
            return;
        // the supplier invoice opens new, on the order's client, site and supplier
        FensterOeffnen(QStringLiteral("frmEKRechnung"), [&key](services::frame::MaintenanceWindow& w) {
            // Number and year go over as 0 and the first argument as true, so the invoice does not
            // take on the order's own number.
            if (auto* beleg = dynamic_cast<services::frame::Belegfenster*>(&w))
                beleg->AufrufBeleg(true, DocumentKey { key.mandant, key.standort, 0, 0, key.partner }, {});
        });
    } else if (id == QStringLiteral("13")) {
        // "Bearbeitung freigeben": the mark of a window that never closed
        bool freigegeben = false;
        // The flag is set only by the answer from inside. A call that fails leaves it false, and
        // the list is then not read again.
        Versuchen(QStringLiteral("BearbeitungFreigeben"), [&] {
            freigegeben
                = services::document::BearbeitungFreigebenFragen(session(), db(), dialogs(), purchasing::Bestellbeleg(), key);
        });
        if (freigegeben)
            BestellungenAnzeigen();
    }
}

// Works in a fixed order: ask, change, refill, select again, report. Key and status are read at
// the start because the refill empties the list they come from. The messages come last, so the
// list behind them already shows the new state.
void frmBestellkontrolle::StatusSchritt(B::Schritt schritt, qint32 frage, bool folgen)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvBestellungen"));
    const int row = lv->selectedRow();
    const DocumentKey key = Auswahl();
    if (row < 0 || !key.isValid())
        return;
    // Declining leaves both the order and the list untouched. With 0, as printing passes, the test
    // stops before a message is looked up or a dialog shown.
    if (frage != 0
        && !dialogs().question(services::modLogbuch::Meldung(session(), db(), frage), ui::Icon::Question, ui::kTitle, false))
        return;
    const qint32 gelesen = lv->text(row, Status).toInt();
    B::Ausgang ausgang;
    const bool gelaufen = Versuchen(
        QStringLiteral("VerarbeitungsstatusSetzen"), [&] { ausgang = B::StatusAendern(db(), key, schritt, gelesen); });
    // The status the order is now taken to have: the step's target if the change went through,
    // otherwise the one read from the list. It only steers the refill below. For example, with a
    // range of 2 to 4 and a new status of 5, StatusbereichWaehlen is asked for a row holding 5; if
    // it finds none, the list is refilled directly for the old range.
    const qint32 jetzt = ausgang.ergebnis == B::Ergebnis::Geaendert ? B::Zielstatus(schritt, gelesen).value_or(gelesen) : gelesen;
    // Followed, the order keeps its row: a status the range leaves out chooses the status box's
    // row that holds it, and that choice refills the list.
    if (!folgen || (jetzt >= vaVon() && jetzt <= vaBis()) || !StatusbereichWaehlen(jetzt))
        BestellungenAnzeigen();
    // The order may sit in another row after the refill, so it is looked up again by number and
    // year together. If the new list no longer holds it, nothing is selected here.
    if (folgen)
        for (int r = 0; r < lv->rowCount(); ++r)
            if (lv->text(r, Nr).toLongLong() == key.nummer && lv->text(r, Jahr).toInt() == key.jahr)
                lv->setSelectedRow(r);
    // Another workstation moved the order on since the list was read: the step says why it
    // changed nothing, by the gate where the order stands now or with message 4.
    if (!gelaufen)
        return;
    // A blocked step brings its own message number with it. Message 4 appears only if the step had
    // a target from the status read; without one there was nothing to change, and the step ends
    // without a message.
    if (ausgang.ergebnis == B::Ergebnis::Gesperrt)
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), ausgang.meldung, ui::Icon::Information);
    else if (ausgang.ergebnis == B::Ergebnis::Veraltet && B::Zielstatus(schritt, gelesen))
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 4, ui::Icon::Information);
}

// Having no result and having a result with errors both count as not printed, so Ausfuehren then
// leaves the status as it is.
bool frmBestellkontrolle::BestellungDrucken(bool vorschau)
{
    const DocumentKey key = Auswahl();
    if (!key.isValid())
        return false;
    // The values go over without names, so their order matters: client, supplier, site, number,
    // year. DocumentKey has the supplier last.
    const std::optional<printing::DruckErgebnis> e = BerichtDrucken(QStringLiteral("dbo_zrp_rpt_Bestellung"),
        { key.mandant, key.partner.toString(), key.standort, key.nummer, key.jahr }, QStringLiteral("rptBestellung"), vorschau);
    return e && e->fehlerfrei;
}

// Without a valid period nothing is exported, because both dates are part of the file name. For
// site 3 and an upper status of 50 the parts read "Bestellkontrolle-3-50[", the two dates with a
// hyphen between them, and "].csv". The lower status bound does not appear.
void frmBestellkontrolle::Exportieren()
{
    const auto zeitraum = Zeitraum();
    if (!zeitraum)
        return;
    const auto [von, bis] = *zeitraum;
    Listenfenster::Exportieren(*control<ui::ListView>(QStringLiteral("lvBestellungen")), printing::modExport::Bereich::Einkauf,
        { windowTitle(), QStringLiteral("-"), wert(QStringLiteral("cmbStandorte")), QStringLiteral("-"), QString::number(vaBis()),
            QStringLiteral("["), DatumText(von), QStringLiteral("-"), DatumText(bis), QStringLiteral("].csv") });
}

} // namespace tarvik::purchasing
