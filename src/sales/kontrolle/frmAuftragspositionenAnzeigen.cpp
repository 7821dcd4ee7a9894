/*
 * Shows the positions of one order with their amounts and, for the position clicked, its
 * reservations. Both ways in, Aufruf with a ready header and AufrufBeleg with just the key, end in
 * Aufruf, which stores the order in m_beleg and then loads the positions. m_beleg is what the two
 * queries are built from, so it has to be set before either list is filled. A click on a position
 * row leads to ReservierungenAnzeigen, which reads the position number back from the list.
 */
#include "sales/kontrolle/frmAuftragspositionenAnzeigen.h"

#include "core/Session.h"
#include "db/Database.h"
#include "sales/kontrolle/modAuftragskontrolle.h"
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
#include <QStyle>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;
using L = printing::Listenfenster;

namespace {

constexpr int kArt = 17;

// Twenty columns in the order in which PositionenAnzeigen adds its cells. The first one alone
// carries a lookup name, because ReservierungenAnzeigen needs the position number from it.
const QList<L::Spalte> kPositionen = { { "Pos", 700, "Auftragsposition" }, { "Artikel-Nr", 1300, "" },
    { "Bezeichnung", 2400, "" }, { "Auftragsmenge", 1300, "" }, { "Liefermenge", 1200, "" }, { "Rechnungsmenge", 1400, "" },
    { "Preis", 1100, "" }, { "PE", 700, "" }, { "Gesamt", 1200, "" }, { "Ust", 700, "" }, { "Rabatt", 800, "" },
    { "Zolltarif-Nr", 1300, "" }, { "Versandlager", 1400, "" }, { "ME", 700, "" }, { "VA", 1800, "" },
    { "Datum Anlage", 1300, "" }, { "Anwender", 1100, "" }, { "Datum Änderung", 1400, "" }, { "Änderungsanwender", 1600, "" },
    { "Bemerkung", 2400, "" } };

// The order has to match the cells added in ReservierungenAnzeigen; no cell of this list is read
// back, so the lookup names stay empty.
const QList<L::Spalte> kReservierungen = { { "Pos:", 700, "" }, { "Artikel-Nr:", 1300, "" }, { "Bezeichnung", 2400, "" },
    { "EinheitenNr:", 1200, "" }, { "Charge", 1300, "" }, { "Menge", 1100, "" }, { "NR", 500, "" }, { "Datum Anlage", 1300, "" },
    { "Anwender", 1100, "" }, { "Reservierart", 1300, "" } };

QString text(const QVariant& v)
{
    return L::Zelle(v, L::Form::Text);
}

QString datum(const QVariant& v)
{
    return L::Zelle(v, L::Form::Datum);
}

using services::frame::field::amountText;

} // namespace

frmAuftragspositionenAnzeigen::frmAuftragspositionenAnzeigen(Session& session, ui::Dialogs& dialogs,
    services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmAuftragspositionenAnzeigen"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(KopfAnlegen(4));
    auto* lv = ui::makeControl<ui::ListView>(this, QStringLiteral("lvPositionen"));
    lv->setMinimumSize(900, 240);
    lv->setPlainBackground(Qt::white);
    SpaltenSetzen(*lv, kPositionen);
    // Stretch 2 here against 1 for the reservations: of the spare height the positions get about
    // two thirds.
    layout->addWidget(lv, 2);
    layout->addLayout(SummeAnlegen(4, 4));
    auto* lvR = ui::makeControl<ui::ListView>(this, QStringLiteral("lvReservierPositionen"));
    lvR->setMinimumSize(900, 120);
    lvR->setPlainBackground(Qt::white);
    SpaltenSetzen(*lvR, kReservierungen);
    layout->addWidget(lvR, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();
    // Reservations are loaded on a click, not with the positions, which saves a query for each
    // position of the order.
    connect(lv, &ui::ListView::rowClicked, this, [this](int row) { ReservierungenAnzeigen(row); });

    WindowSettings w = Listeneinstellungen(kArt);
    w.functions = { Eintrag(kArt, "1", Action::Documentation), Eintrag(kArt, "2", Action::Custom, [] {}) };
    w.listsStoredOnClose = { QStringLiteral("lvPositionen"), QStringLiteral("lvReservierPositionen") };
    setSettings(w);
}

void frmAuftragspositionenAnzeigen::retranslateUi()
{
    setWindowTitle(QStringLiteral("Auftragspositionen"));
    setCaptions({ { "lblDaten(0)", "Auftrags-Nr:" }, { "lblDaten(1)", "Auftragsl-Jahr:" }, { "lblDaten(2)", "Datum Auftrag:" },
        { "lblDaten(3)", "Kunde:" }, { "lblDaten(4)", "Summe Auftragswert:" } });
}

// Gross value of a single position. Price unit and discount go into the net amount through
// Nettobetrag; the VAT is then worked out on that net amount and added to it.
Decimal frmAuftragspositionenAnzeigen::Bruttowert(
    const Decimal& menge, const Decimal& preis, const Decimal& preisProEinheit, const Decimal& rabatt, const Decimal& ust)
{
    services::document::Position p;
    p.menge = menge;
    p.preis = preis;
    p.preisProEinheit = preisProEinheit;
    p.rabatt = rabatt;
    p.ust = ust;
    const Decimal netto = services::document::Nettobetrag(p);
    return netto + services::document::Mehrwertsteuer(netto, ust);
}

void frmAuftragspositionenAnzeigen::Aufruf(qint32 mandant, qint32 standort, qint32 kunde, qint64 auftragsNr, qint32 auftragsJahr,
    const QString& datumAuftrag, const QString& name)
{
    // Set before anything is loaded, since PositionenAnzeigen and later clicks on a row take the
    // order from here.
    m_beleg = { mandant, standort, auftragsNr, auftragsJahr, kunde };
    MaintenanceWindow::Aufruf(false);
    control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->setText(QString::number(auftragsNr));
    control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->setText(QString::number(auftragsJahr));
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(datumAuftrag);
    control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->setText(name);
    // Reservations left from an order shown before would belong to a position that is no longer
    // listed.
    control<ui::ListView>(QStringLiteral("lvReservierPositionen"))->clearItems();
    PositionenAnzeigen();
}

// Way in for callers that hold just the document key. Date and customer name are read from the
// order's header first, then the call goes on as usual.
void frmAuftragspositionenAnzeigen::AufrufBeleg(bool, const services::frame::DocumentKey& beleg, const QVariant&)
{
    QString datumAuftrag;
    QString name;
    Versuchen(QStringLiteral("Aufruf"), [&] {
        // If no header is found or reading it fails, both texts stay empty and the window still
        // opens with the order's number and year.
        if (const auto kopf = modAuftragskontrolle::KopfAnzeigen(db(), beleg)) {
            datumAuftrag = datum(kopf->datumAnlage);
            name = kopf->kunde;
        }
    });
    Aufruf(beleg.mandant, beleg.standort, beleg.partner.toInt(), beleg.nummer, beleg.jahr, datumAuftrag, name);
}

void frmAuftragspositionenAnzeigen::PositionenAnzeigen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvPositionen"));
    lv->clearItems();
    // Declared outside the lambda because the total is worked out after it. The total comes from
    // these positions through Belegsummen and not from adding up the Gesamt cells; without rows it
    // is the total of an empty list.
    QList<services::document::Position> positionen;
    Versuchen(QStringLiteral("PositionenAnzeigen"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_AuftragsPositionenAnzeigen"),
            { { QStringLiteral("@Mandant"), m_beleg.mandant }, { QStringLiteral("@KundenID"), m_beleg.partner.toInt() },
                { QStringLiteral("@StandortID"), m_beleg.standort }, { QStringLiteral("@AuftragsNr"), m_beleg.nummer },
                { QStringLiteral("@Auftragsjahr"), m_beleg.jahr } });
        for (const db::Row r : rs) {
            // Quantity, price, discount and VAT are taken from the row once, so the cells and the
            // order's total rest on the same values.
            const services::document::Position p = services::document::PositionAusZeile(r);
            positionen.append(p);
            const int i = lv->addItem({ text(r.value(QStringLiteral("Auftragsposition"))),
                text(r.value(QStringLiteral("ArtikelNr"))), text(r.value(QStringLiteral("ArtikelbezKurz"))), amountText(p.menge),
                amountText(r.decimal(QStringLiteral("Liefermenge"))), amountText(r.decimal(QStringLiteral("RechnungsMenge"))),
                amountText(p.preis), L::Zelle(r.value(QStringLiteral("PreisProeinheit")), L::Form::Wie),
                amountText(Bruttowert(p.menge, p.preis, p.preisProEinheit, p.rabatt, p.ust)),
                services::frame::field::percentText(r.value(QStringLiteral("ust"))), amountText(p.rabatt),
                text(r.value(QStringLiteral("ZolltarifNr"))), text(r.value(QStringLiteral("Lager"))),
                text(r.value(QStringLiteral("Mengeneinheit"))),
                services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                    session(), db(), QStringLiteral("Verkauf"), qint32(r.integer(QStringLiteral("Verarbeitungsstatus")))),
                datum(r.value(QStringLiteral("DatumAnlage"))), text(r.value(QStringLiteral("Anwender"))),
                datum(r.value(QStringLiteral("DatumAenderung"))), text(r.value(QStringLiteral("AenderungsAnwender"))),
                text(r.value(QStringLiteral("Bemerkung"))) });
            // The icon in the first column tells whether the position is reserved: a check mark if
            // ReserviertJN is set, a plain file otherwise.
            lv->topLevelItem(i)->setIcon(0,
                style()->standardIcon(
                    r.boolean(QStringLiteral("ReserviertJN")) ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
        }
    });
    // the order's total by the one amount rule (VAT per rate)
    control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->setText(amountText(services::document::Belegsummen(positionen).brutto));
}

// Fills the lower list for one position row. The list is emptied first, so a row outside the list
// leaves it blank instead of showing another position's reservations.
void frmAuftragspositionenAnzeigen::ReservierungenAnzeigen(int row)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvPositionen"));
    auto* lvR = control<ui::ListView>(QStringLiteral("lvReservierPositionen"));
    lvR->clearItems();
    if (row < 0 || row >= lv->rowCount())
        return;
    Versuchen(QStringLiteral("ReservierungenAnzeigen"), [&] {
        // The position number is read from the cell of the clicked row, not derived from the row
        // index: the third row may well hold position 30.
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_ReservierungAnzeigen"),
            { { QStringLiteral("@Mandant"), m_beleg.mandant }, { QStringLiteral("@AuftragsNr"), m_beleg.nummer },
                { QStringLiteral("@Auftragsjahr"), m_beleg.jahr },
                { QStringLiteral("@AuftragsPosition"), lv->text(row, u"Auftragsposition").toInt() } });
        for (const db::Row r : rs) {
            const int i = lvR->addItem({ text(r.value(QStringLiteral("Reservierposition"))),
                text(r.value(QStringLiteral("ArtikelNr"))), text(r.value(QStringLiteral("ArtikelBez"))),
                text(r.value(QStringLiteral("BuchungsID"))), text(r.value(QStringLiteral("Charge"))),
                L::Zelle(r.value(QStringLiteral("Menge")), L::Form::Wie),
                L::Zelle(r.value(QStringLiteral("NRArtikelJN")), L::Form::Marke), datum(r.value(QStringLiteral("DatumAnlage"))),
                text(r.value(QStringLiteral("Anwender"))), text(r.value(QStringLiteral("ReservierArt"))) });
            // Reservations flagged with LoeschenJN stay in the list and are marked with a trash
            // icon.
            if (r.boolean(QStringLiteral("LoeschenJN")))
                lvR->topLevelItem(i)->setIcon(0, style()->standardIcon(QStyle::SP_TrashIcon));
        }
    });
}

} // namespace tarvik::sales
