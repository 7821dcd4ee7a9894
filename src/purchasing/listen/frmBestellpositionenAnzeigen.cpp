/*
 * Shows the positions of a single purchase order together with their total value. The constructor
 * only builds the controls; AufrufBeleg is the way in, because it stores the order's key in
 * m_beleg before anything is read. It then opens the window, fills the head boxes and calls
 * PositionenAnzeigen, which reads the positions for the stored key and adds up their values.
 */
#include "purchasing/listen/frmBestellpositionenAnzeigen.h"

#include "core/Session.h"
#include "db/Database.h"
#include "purchasing/bestellung/modBestellung.h"
#include "services/document/Amounts.h"
#include "services/document/Positionszeile.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarvik::purchasing {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

constexpr int kArt = 6;

// Twenty columns, matched purely by position with the cells put together in PositionenAnzeigen.
// The third entries are empty because this window never reads a cell back by name.
const QList<printing::Listenfenster::Spalte> kPositionen = { { "Pos", 600, "" }, { "Artikel-Nr", 1300, "" },
    { "Bezeichnung", 2400, "" }, { "Menge", 1100, "" }, { "Liefermenge", 1200, "" }, { "Rechnungsmenge", 1400, "" },
    { "Preis", 1100, "" }, { "PE", 700, "" }, { "Wert", 1200, "" }, { "Rabatt", 800, "" }, { "Datum-Anlage", 1300, "" },
    { "Anwender", 1100, "" }, { "Status", 1800, "" }, { "Datum-Änderung", 1400, "" }, { "Änderung-Anwender", 1600, "" },
    { "Bemerkung", 2400, "" }, { "Änderungsgrund", 1300, "" }, { "Charge (eigene)", 1400, "" },
    { "Charge (Lieferant)", 1500, "" }, { "Zolltarif-Nr", 1300, "" } };

// Empty or missing values are left to Zelle as well, so this list and the order list show them
// alike.
QString text(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Text);
}

QString datum(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Datum);
}

using services::frame::field::amountText;

} // namespace

frmBestellpositionenAnzeigen::frmBestellpositionenAnzeigen(Session& session, ui::Dialogs& dialogs,
    services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmBestellpositionenAnzeigen"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    // The head has four fields, numbered 0 to 3, so the total below takes number 4. retranslateUi
    // and the two fill methods address them by these numbers.
    layout->addLayout(KopfAnlegen(4));
    auto* lv = ui::makeControl<ui::ListView>(this, QStringLiteral("lvPositionen"));
    lv->setMinimumSize(900, 260);
    lv->setPlainBackground(Qt::white);
    // A click on a column header does not reorder the list, so the positions stay in the order in
    // which the procedure returned them.
    lv->setSortOnHeaderClick(false);
    SpaltenSetzen(*lv, kPositionen);
    layout->addWidget(lv, 1);
    layout->addLayout(SummeAnlegen(4, 4));
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    // Must come after the controls are built, since the captions are set on controls found by
    // name. Called from the constructor, it runs this class's own version even if a derived class
    // overrides it.
    retranslateUi();

    WindowSettings w = Listeneinstellungen(kArt);
    w.functions = { Eintrag(kArt, "1", Action::Documentation) };
    w.listsStoredOnClose = { QStringLiteral("lvPositionen") };
    setSettings(w);
}

void frmBestellpositionenAnzeigen::retranslateUi()
{
    setWindowTitle(QStringLiteral("Bestellpositionen"));
    setCaptions({ { "lblDaten(0)", "Bestellung-Nr:" }, { "lblDaten(1)", "Bestell-Jahr:" }, { "lblDaten(2)", "Datum Bestellung:" },
        { "lblDaten(3)", "Lieferant:" }, { "lblDaten(4)", "Summe Bestellwert:" } });
}

// The first and last arguments are ignored: the window is opened with false whatever the caller
// passes.
void frmBestellpositionenAnzeigen::AufrufBeleg(bool, const services::frame::DocumentKey& beleg, const QVariant&)
{
    // Kept as a member so that PositionenAnzeigen can read the positions without being given the
    // key again.
    m_beleg = beleg;
    MaintenanceWindow::Aufruf(false);
    // Number and year come from the key itself, so they are shown even if the order's head cannot
    // be found.
    control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->setText(QString::number(beleg.nummer));
    control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->setText(QString::number(beleg.jahr));
    Versuchen(QStringLiteral("Aufruf"), [&] {
        // If no head is found, the date and supplier boxes are not written, and the positions are
        // still read afterwards.
        if (const auto kopf = modBestellung::KopfAnzeigen(db(), beleg)) {
            control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(datum(kopf->datumBestellung));
            control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->setText(kopf->lieferant);
        }
    });
    PositionenAnzeigen();
}

// Relies on m_beleg, so AufrufBeleg has to have run. The old rows are removed first, so a repeated
// call replaces the list and does not add to it.
void frmBestellpositionenAnzeigen::PositionenAnzeigen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvPositionen"));
    lv->clearItems();
    // Declared outside the callback because the total is written to its box after the callback has
    // ended.
    Decimal summe;
    Versuchen(QStringLiteral("PositionenAnzeigen"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_EK_BestellungAnzeigen"),
            { { QStringLiteral("@Mandant"), m_beleg.mandant }, { QStringLiteral("@LieferantID"), m_beleg.partner.toString() },
                { QStringLiteral("@StandortID"), m_beleg.standort }, { QStringLiteral("@BestellNr"), m_beleg.nummer },
                { QStringLiteral("@Bestelljahr"), m_beleg.jahr } });
        QList<QStringList> zeilen;
        for (const db::Row r : rs) {
            const services::document::Position p = services::document::PositionAusZeile(r, { .ust = {}, .gewicht = {} });
            // The same figure goes into the row's cell and into the total, so the two cannot
            // differ in how a position is valued. Two rows worth 120 and 30 give a total of 150.
            const Decimal wert = services::document::Nettobetrag(p);
            summe += wert;
            // Ordered quantity, price and discount come from the position p, the delivered and
            // invoiced quantities straight from the database row. The cells must keep the order of
            // kPositionen.
            zeilen.append({ text(r.value(QStringLiteral("Bestellposition"))), text(r.value(QStringLiteral("ArtikelNr"))),
                text(r.value(QStringLiteral("ArtikelbezKurz"))), amountText(p.menge),
                amountText(r.decimal(QStringLiteral("Liefermenge"))), amountText(r.decimal(QStringLiteral("RechnungsMenge"))),
                amountText(p.preis), text(r.value(QStringLiteral("PreisProeinheit"))), amountText(wert), amountText(p.rabatt),
                datum(r.value(QStringLiteral("DatumAnlage"))), text(r.value(QStringLiteral("Anwender"))),
                services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                    session(), db(), QStringLiteral("Einkauf"), qint32(r.integer(QStringLiteral("Verarbeitungsstatus")))),
                datum(r.value(QStringLiteral("DatumAenderung"))), text(r.value(QStringLiteral("AenderungsAnwender"))),
                text(r.value(QStringLiteral("Bemerkungen"))), text(r.value(QStringLiteral("AenderungsgrundID"))),
                text(r.value(QStringLiteral("ChargeEigene"))), text(r.value(QStringLiteral("ChargeLieferant"))),
                text(r.value(QStringLiteral("ZolltarifNr"))) });
        }
        lv->addItems(zeilen);
    });
    control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->setText(amountText(summe));
}

} // namespace tarvik::purchasing
