/*
 * Lists the orders of a site within a delivery period, shows the positions of the one clicked and
 * runs the packing slip step on the one selected. The filter controls feed AuftraegeLaden, which
 * fills the order list; PositionenLaden and Verarbeiten then read the order's keys back out of the
 * cells of that list, so the list itself is the state they share. Verarbeiten reports the result,
 * starts a commission run where the row asks for one, and ends by loading the list again.
 */
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"

#include "core/Session.h"
#include "db/Database.h"
#include "sales/verarbeitung/Kettenmeldung.h"
#include "services/document/Amounts.h"
#include "services/document/Positionszeile.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

// Passed to Listeneinstellungen and to each Eintrag, so the window's settings and its function
// entries use the same number.
constexpr int kArt = 18;

// Order list: number, then sub-items 1 to 14.
const QList<printing::Listenfenster::Spalte> kAuftraege = { { "Auftrags-Nr", 1200, "AuftragsNr" },
    { "Kunden-Nr", 1100, "KundenID" }, { "Kunde", 3200, "" }, { "Bestelldatum", 1300, "" }, { "KW", 600, "" },
    { "Auftragsart", 1500, "" }, { "Versandart", 1500, "" }, { "Status", 800, "Verarbeitungsstatus" },
    { "Status-Text", 2000, "" }, { "Bestell-Nr Kunde", 1600, "" }, { "Anwender", 1200, "" }, { "Datum-Anlage", 1300, "" },
    { "Jahr", 700, "AuftragsJahr" }, { "Außendienst", 1100, "AussendienstID" }, { "Provisionslauf", 1300, "Provisionslauf" } };

// No column has a key because no code here reads these cells back. The order must match the values
// PositionenLaden passes to addItem, 20 in both places.
const QList<printing::Listenfenster::Spalte> kPositionen
    = { { "Pos", 600, "" }, { "Artikel-Nr", 1300, "" }, { "Bezeichnung", 2400, "" }, { "Menge", 1100, "" },
          { "Liefermenge", 1200, "" }, { "Rechnungsmenge", 1700, "" }, { "Preis", 1100, "" }, { "Preiseinheit", 1100, "" },
          { "Betrag", 1200, "" }, { "USt", 700, "" }, { "Rabatt", 800, "" }, { "Zolltarif-Nr", 1300, "" }, { "Lager", 1200, "" },
          { "Mengeneinheit", 1300, "" }, { "Status", 1800, "" }, { "Datum-Anlage", 1300, "" }, { "Anwender", 1100, "" },
          { "Datum-Änderung", 1400, "" }, { "Änderung-Anwender", 1600, "" }, { "Bemerkung", 2400, "" } };

using services::frame::field::amountText;

// The order's number, customer and year pass through here into cells that are later parsed with
// toInt and toLongLong, so this form has to keep them readable as plain numbers.
QString text(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Text);
}

QString datum(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Datum);
}

} // namespace

// Builds the controls first, then captions, connections and settings, since the later steps refer
// to the lists by name or pointer. The order list gets stretch 3 and the position list 2, so spare
// height is shared three to two.
frmAuftragsVerarbeiten::frmAuftragsVerarbeiten(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmAuftragsVerarbeiten"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    Listenauswahl auswahl;
    auswahl.kombos = { QStringLiteral("cmbMandanten"), QStringLiteral("cmbStandorte") };
    auswahl.optionen = true;
    // The callback is handed to the selection box, which makes AuftraegeLaden the one way the
    // order list is filled, from there and after a run.
    layout->addWidget(AuswahlErstellen(auswahl, [this] { AuftraegeLaden(); }));

    auto* lvA = ListeAnlegen(QStringLiteral("lvAuftraege"), kAuftraege, 220);
    layout->addWidget(lvA, 3);
    layout->addWidget(ListeAnlegen(QStringLiteral("lvPositionen"), kPositionen, 150), 2);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();
    // Positions follow a click on a row, while Verarbeiten goes by the selected row and does not
    // need the positions to be loaded.
    connect(lvA, &ui::ListView::rowClicked, this, [this](int row) { PositionenLaden(row); });

    WindowSettings w = Listeneinstellungen(kArt);
    // Function "1" is the one that changes data: it runs Verarbeiten and is tied to the order
    // list.
    w.functions = { Eintrag(
                        kArt, "1", Action::Custom, [this] { Verarbeiten(); }, "lvAuftraege"),
        Eintrag(kArt, "2", Action::Documentation), Eintrag(kArt, "3", Action::CaptureCaptions) };
    w.listsStoredOnClose = { QStringLiteral("lvAuftraege"), QStringLiteral("lvPositionen") };
    setSettings(w);
}

void frmAuftragsVerarbeiten::retranslateUi()
{
    // Captions are matched to controls by name, so a renamed control needs its entry here changed
    // too.
    setWindowTitle(QStringLiteral("Auftrag Verarbeiten"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Lieferdatum von:" },
        { "lblDaten(3)", "KW:" }, { "lblDaten(4)", "Lieferdatum bis:" }, { "lblDaten(5)", "KW:" },
        { "optStatus(0)", "Nach Status" }, { "optStatus(1)", "Alles Anzeigen" }, { "frmAuswahl", "Auswahl" } });
}

void frmAuftragsVerarbeiten::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
}

void frmAuftragsVerarbeiten::NachOeffnen(bool)
{
    control(QStringLiteral("txtDatum(0)"))->setFocus(Qt::OtherFocusReason);
}

// Fills the order list from the current selection. Both lists are emptied before anything is
// checked, so positions of an order that is no longer listed do not stay behind; without a valid
// period or a site they remain empty.
void frmAuftragsVerarbeiten::AuftraegeLaden()
{
    auto* lvA = control<ui::ListView>(QStringLiteral("lvAuftraege"));
    auto* lvP = control<ui::ListView>(QStringLiteral("lvPositionen"));
    lvA->clearItems();
    lvP->clearItems();
    const auto zeitraum = Zeitraum();
    const QString standort = wert(QStringLiteral("cmbStandorte"));
    if (!zeitraum || standort.isEmpty())
        return;
    const auto [von, bis] = *zeitraum;
    const bool nachStatus = control<ui::OptionButton>(QStringLiteral("optStatus(0)"))->value();
    Versuchen(QStringLiteral("AuftraegeLaden"), [&] {
        // The status range starts at 15 either way. "Nach Status" ends it at 20, "Alles Anzeigen"
        // at 500, so the second option adds orders with a higher status and none below 15.
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_Auftragskontrolle"),
            { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                { QStringLiteral("@StandortID"), standort.toInt() },
                { QStringLiteral("@LieferdatumVon"), QDateTime(von, QTime(0, 0)) },
                { QStringLiteral("@LieferdatumBis"), QDateTime(bis, QTime(0, 0)) }, { QStringLiteral("@VAVon"), 15 },
                { QStringLiteral("@VABis"), nachStatus ? 20 : 500 } });
        // Rows are collected first and added in one call after the loop, so an exception while
        // reading leaves the list empty rather than half filled.
        QList<QStringList> zeilen;
        for (const db::Row r : rs) {
            const QDateTime bestellt = r.date(QStringLiteral("Bestelldatum"));
            const qint64 status = r.integer(QStringLiteral("Verarbeitungsstatus"));
            // The values follow the order of kAuftraege. Inserting one without its column would
            // shift the cells that are later read by key, such as AuftragsJahr or Provisionslauf.
            zeilen.append({ text(r.value(QStringLiteral("AuftragsNr"))), text(r.value(QStringLiteral("KundenID"))),
                text(r.value(QStringLiteral("Name1"))) + u' ' + text(r.value(QStringLiteral("Strasse"))),
                datum(r.value(QStringLiteral("Bestelldatum"))),
                bestellt.isValid() ? QString::number(bestellt.date().weekNumber()) : QString(),
                text(r.value(QStringLiteral("Auftragsart"))), text(r.value(QStringLiteral("Versandart"))),
                QString::number(status),
                services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                    session(), db(), QStringLiteral("Verkauf"), qint32(status)),
                text(r.value(QStringLiteral("BestellNrKunde"))), text(r.value(QStringLiteral("Anwender"))),
                datum(r.value(QStringLiteral("DatumAnlage"))), text(r.value(QStringLiteral("AuftragsJahr"))),
                text(r.value(QStringLiteral("AussendienstID"))), text(r.value(QStringLiteral("Provisionslauf"))) });
        }
        lvA->addItems(zeilen);
    });
    // Goes by the rows actually listed, so an empty result leaves nothing to execute.
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(lvA->rowCount() > 0);
}

// Loads the positions of the order in `row`. The order's keys come from the row, but Mandant and
// site from the combos, so these must still be the ones the list was loaded with.
void frmAuftragsVerarbeiten::PositionenLaden(int row)
{
    auto* lvA = control<ui::ListView>(QStringLiteral("lvAuftraege"));
    auto* lvP = control<ui::ListView>(QStringLiteral("lvPositionen"));
    lvP->clearItems();
    // The old positions are gone by now, so a row outside the list leaves the lower list empty.
    if (row < 0 || row >= lvA->rowCount())
        return;
    Versuchen(QStringLiteral("PositionenLaden"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_AuftragsPositionenAnzeigen"),
            { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                { QStringLiteral("@KundenID"), lvA->text(row, u"KundenID").toInt() },
                { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")).toInt() },
                { QStringLiteral("@AuftragsNr"), lvA->text(row, u"AuftragsNr").toLongLong() },
                { QStringLiteral("@Auftragsjahr"), lvA->text(row, u"AuftragsJahr").toInt() } });
        for (const db::Row r : rs) {
            // The row is also read into a document position, so that the net amount comes from the
            // shared document calculation and not from a formula of this window.
            const services::document::Position p = services::document::PositionAusZeile(r);
            const Decimal netto = services::document::Nettobetrag(p);
            const int i
                = lvP->addItem({ text(r.value(QStringLiteral("Auftragsposition"))), text(r.value(QStringLiteral("ArtikelNr"))),
                    text(r.value(QStringLiteral("ArtikelbezKurz"))), amountText(r.value(QStringLiteral("Menge"))),
                    amountText(r.value(QStringLiteral("Liefermenge"))), amountText(r.value(QStringLiteral("RechnungsMenge"))),
                    amountText(r.value(QStringLiteral("Preis"))), amountText(r.value(QStringLiteral("PreisProeinheit"))),
                    amountText(netto + services::document::Mehrwertsteuer(netto, p.ust)),
                    services::frame::field::percentText(r.value(QStringLiteral("ust"))),
                    amountText(r.value(QStringLiteral("Rabatt"))), text(r.value(QStringLiteral("ZolltarifNr"))),
                    text(r.value(QStringLiteral("Lager"))), text(r.value(QStringLiteral("Mengeneinheit"))),
                    services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                        session(), db(), QStringLiteral("Verkauf"), qint32(r.integer(QStringLiteral("Verarbeitungsstatus")))),
                    datum(r.value(QStringLiteral("DatumAnlage"))), text(r.value(QStringLiteral("Anwender"))),
                    datum(r.value(QStringLiteral("DatumAenderung"))), text(r.value(QStringLiteral("AenderungsAnwender"))),
                    text(r.value(QStringLiteral("Bemerkung"))) });
            // addItem returns the new row's index, which is why the icon is set afterwards: a tick
            // for a reserved position, a plain file for the others.
            lvP->topLevelItem(i)->setIcon(0,
                style()->standardIcon(
                    r.boolean(QStringLiteral("ReserviertJN")) ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
        }
    });
}

// Used for the packing slip result and for the commission run, so both are reported in the same
// way.
void frmAuftragsVerarbeiten::Melden(const modVerkauf::Ergebnis& r)
{
    KettenergebnisMelden(session(), db(), dialogs(), r);
}

// Runs the chain for the selected order. The row's cells are read until the commission run has
// started, so the list must not be reloaded before the end.
void frmAuftragsVerarbeiten::Verarbeiten()
{
    auto* lvA = control<ui::ListView>(QStringLiteral("lvAuftraege"));
    const int row = lvA->selectedRow();
    if (row < 0)
        return;
    // Compares the status as it was when the list was loaded, not a fresh one from the database.
    // An order at or past PackscheinErstellt gets the message and nothing is started.
    if (lvA->text(row, u"Verarbeitungsstatus").toInt() >= modVerkauf::Status::PackscheinErstellt) {
        services::modLogbuch::MeldungAnzeigen(
            session(), db(), dialogs(), modVerkauf::Meldung::SchonVerarbeitet, ui::Icon::Information);
        return;
    }
    const qint32 mandant = wert(QStringLiteral("cmbMandanten")).toInt();
    const qint32 kunde = lvA->text(row, u"KundenID").toInt();
    const qint64 nummer = lvA->text(row, u"AuftragsNr").toLongLong();
    const qint32 jahr = lvA->text(row, u"AuftragsJahr").toInt();
    // One context serves both chain calls. Printing goes back through this window: the chain hands
    // over a Druck and BerichtDrucken carries it out.
    modVerkauf::Kontext ctx { session(), db(),
        [this](const modVerkauf::Druck& d) { BerichtDrucken(d.befehl, d.werte, d.bericht, d.vorschau); } };
    const modVerkauf::Ergebnis ps
        = modVerkauf::PackscheinErstellen(ctx, mandant, kunde, wert(QStringLiteral("cmbStandorte")).toInt(), nummer, jahr);
    // Failures and messages come first, the confirmation of what was written after them.
    Melden(ps);
    // What was written, by number, and what the packing slip left and why: also after a later
    // step failed, the documents written before it stand.
    const QString bestaetigung = Kettenbestaetigung(session(), db(), ps);
    if (!bestaetigung.isEmpty())
        dialogs().message(bestaetigung, ui::Icon::Information);
    // A commission row the chain wrote already is not written again.
    if (lvA->text(row, u"Provisionslauf").trimmed() == QStringLiteral("1")
        && !lvA->text(row, u"AussendienstID").trimmed().isEmpty()) {
        // the run's failure is its own: its log-book row and box, no message
        const modVerkauf::Ergebnis p = modVerkauf::ProvisonslaufStarten(
            ctx, session().lngMandant, kunde, nummer, jahr, lvA->text(row, u"AussendienstID").toInt());
        // A fresh result whose `funktion` is not set, so the failure branch of
        // KettenergebnisMelden is not taken. The run's failure is appended as a log line instead
        // and gets its row and box there, without the fallback message or the one for a lost
        // connection.
        modVerkauf::Ergebnis gemeldet;
        gemeldet.meldungen = p.meldungen;
        gemeldet.protokoll = p.protokoll;
        // The values follow the field order of Protokollzeile, text before number. The condition
        // is the one KettenergebnisMelden uses for a failed step.
        if (p.ausgang == modVerkauf::Ausgang::Fehlgeschlagen && !p.funktion.isEmpty())
            gemeldet.protokoll.append({ p.funktion, p.eintrag, p.fehler, p.fehlernummer });
        Melden(gemeldet);
    }
    // Reloads after success and failure alike, so the status shown, which the check above relies
    // on, is current for the next run. It also clears the positions.
    AuftraegeLaden();
}

} // namespace tarvik::sales
