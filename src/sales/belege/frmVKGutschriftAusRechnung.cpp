/*
 * Builds a credit note from an existing invoice through three lists that feed each other: a click
 * on an invoice fills the position list, the positions selected there are copied to the credit
 * list, and the ticked credit rows are what is summed and written. Loading one level empties the
 * levels below it. Both lower lists use the position number as row key, and m_positionen holds the
 * stored values under the same key, so that amounts are worked out from those and not from the
 * rounded cells. A typed quantity reaches its row only through MengeUebernehmen, and the sum and
 * the credit note then read it back from the cell.
 */
#include "sales/belege/frmVKGutschriftAusRechnung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/document/Zahlungsziel.h"
#include "services/frame/StandardControls.h"
#include "services/modTextfeldFormatierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Eingaben.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;
namespace V = modVerkauf;

namespace {

constexpr int kArt = 25;
constexpr qint32 kErstellt = 1466; // the credit note written, followed by its number
constexpr qint32 kNichtErstellt = 1732; // the credit note could not be written
// The key codes the text box reports (Windows virtual keys).
constexpr int kTasteEnter = 13;
constexpr int kTasteEscape = 27;

// RechnungenAnzeigen passes its cells in this order, so the two change together. The first two
// columns carry a name of their own because the invoice is identified later by reading the cells
// RechnungsNr and RechnungsJahr of its row.
const QList<printing::Listenfenster::Spalte> kRechnungen
    = { { "Rechnungs-Nr", 1300, "RechnungsNr" }, { "Rechnungs-Jahr", 1300, "RechnungsJahr" }, { "Kunden-Nr", 1100, "" },
          { "Adresse", 3600, "" }, { "Datum-Anlage", 1300, "" }, { "Fälligkeit", 1300, "" }, { "Anwender", 1200, "" },
          { "Auftrags-Nr", 1200, "" }, { "Auftrags-Jahr", 1200, "" }, { "Packschein-Nr", 1300, "" },
          { "Packschein-Jahr", 1300, "" }, { "Lieferschein-Nr", 1400, "" }, { "Lieferschein-Jahr", 1400, "" } };

// Shared by the position list and the credit list, since rows are copied from one to the other as
// whole lists of texts. MengeUebernehmen writes the cells 3, 5, 6 and 7 (Menge, Brutto, Netto,
// MwSt) by number, so a column inserted or moved here must be followed there.
const QList<printing::Listenfenster::Spalte> kPositionen = { { "Pos", 600, "" }, { "Artikel-Nr", 1300, "" },
    { "Bezeichnung", 2400, "" }, { "Menge", 1000, "" }, { "Preis", 1000, "" }, { "Brutto", 1100, "" }, { "Netto", 1100, "" },
    { "MwSt", 1000, "" }, { "Ust", 700, "" }, { "Rabatt", 800, "" }, { "PE", 700, "" }, { "Währung", 1000, "" } };

} // namespace

frmVKGutschriftAusRechnung::frmVKGutschriftAusRechnung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Verkaufslistenfenster(
        QStringLiteral("frmVKGutschriftAusRechnung"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    Listenauswahl auswahl;
    auswahl.kombos = { QStringLiteral("cmbMandanten"), QStringLiteral("cmbStandorte") };
    auswahl.tageZurueck = 2;
    auswahl.tageVor = 30;
    // a typed date shows its week; the invoices are loaded when a site is chosen
    auswahl.datumLaedt = false;
    // the credit list holds the person's ticks and quantities: loaded only when asked for
    setProperty("ListeAuffrischen", false);
    // The callback looks up the two lower lists and the sum box by name, and these are created
    // further down: it must not run before the constructor has got past them.
    layout->addWidget(AuswahlErstellen(auswahl, [this] { RechnungenAnzeigen(); }));
    auto* rechnungen = ListeAnlegen(QStringLiteral("lvRechnungen"), kRechnungen, 160);
    layout->addWidget(rechnungen, 2);
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), 7));
    auto* positionen = ListeAnlegen(QStringLiteral("lvPositionen"), kPositionen, 120);
    // With several rows selectable, each click copies the whole selection as it then stands, which
    // is why the click handler below ignores the row it is given.
    positionen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(positionen, 2);
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), 8));
    auto* gutschrift = ListeAnlegen(QStringLiteral("lvGutschriftspositionen"), kPositionen, 120);
    gutschrift->setCheckBoxes(true);
    layout->addWidget(gutschrift, 2);
    // The 6 is the label lblDaten(6) and the 2 the box txtDaten(2), which SummeZeigen fills.
    layout->addLayout(SummeAnlegen(6, 2));
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    // Its parent is the list's viewport and not the window, so its position is counted in the same
    // coordinates as the cells it covers.
    auto* editor = ui::makeControl<ui::TextBox>(gutschrift->viewport(), QStringLiteral("txtDaten"), 3);
    m_editor = editor;
    retranslateUi();

    connect(rechnungen, &ui::ListView::rowClicked, this, [this](int row) { PositionenAnzeigen(row); });
    connect(positionen, &ui::ListView::rowClicked, this, [this](int) { GutschriftspositionenUebernehmen(); });
    connect(gutschrift, &ui::ListView::rowDoubleClicked, this, [this](int row) { MengeBearbeiten(row); });
    connect(gutschrift, &ui::ListView::rowChecked, this, [this](int, bool) { SummeZeigen(); });
    // Enter calls MengeUebernehmen without leerAblehnen, so an empty editor just stays open;
    // Escape closes it and leaves the row as it was. m_mengen is set only after this connect,
    // which works because the lambda reads the member when a key arrives and not when it is
    // connected.
    connect(editor, &ui::TextBase::keyDown, this, [this](int key, int) {
        if (key == kTasteEnter)
            MengeUebernehmen();
        else if (key == kTasteEscape)
            m_mengen->close();
    });
    // a quantity typed counts whatever takes the editor away (a click in the list or on its
    // header, a button, the window closing): it is the one credited, or refused with its message
    m_mengen = std::make_unique<ui::ListEditor>(this, gutschrift, editor, [this] { return MengeUebernehmen(true); });

    WindowSettings w = Listeneinstellungen(kArt);
    w.functions = { Eintrag(
                        kArt, "1", Action::Custom, [this] { GutschriftAusRechnung(); }, "lvRechnungen"),
        Eintrag(kArt, "2", Action::Documentation), Eintrag(kArt, "3", Action::CaptureCaptions) };
    w.listsStoredOnClose
        = { QStringLiteral("lvRechnungen"), QStringLiteral("lvPositionen"), QStringLiteral("lvGutschriftspositionen") };
    setSettings(w);
}

void frmVKGutschriftAusRechnung::retranslateUi()
{
    setWindowTitle(QStringLiteral("Gutschrift aus Rechnung"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Rechnungs-Datum von:" },
        { "lblDaten(3)", "KW:" }, { "lblDaten(4)", "Rechnungs-Datum bis:" }, { "lblDaten(5)", "KW:" },
        { "lblDaten(6)", "Summe Bruttobetrag:" }, { "lblDaten(7)", "Positionen (Umschalt: Mehrfachselektion)" },
        { "lblDaten(8)", "Gutschriftspositionen (angehakte werden gutgeschrieben, Doppelklick: Menge)" },
        { "frmAuswahl", "Auswahl" } });
}

void frmVKGutschriftAusRechnung::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
}

// Empties all three lists and the sum before it looks at the selection, so a missing period or
// site shows nothing instead of the rows of an earlier choice. m_positionen keeps the former
// invoice's values until the next click on an invoice; with the credit list empty, no row key
// leads to them.
void frmVKGutschriftAusRechnung::RechnungenAnzeigen()
{
    auto* rechnungen = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    rechnungen->clearItems();
    control<ui::ListView>(QStringLiteral("lvPositionen"))->clearItems();
    control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"))->clearItems();
    SummeZeigen();
    const auto zeitraum = Zeitraum();
    const QString standort = wert(QStringLiteral("cmbStandorte"));
    if (zeitraum && !standort.isEmpty()) {
        Versuchen(QStringLiteral("RechnungenAnzeigen"), [&] {
            const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_RechnungsUebersicht"),
                { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                    { QStringLiteral("@StandortID"), standort.toInt() },
                    { QStringLiteral("@RechnungsdatumVon"), QDateTime(zeitraum->first, QTime(0, 0)) },
                    { QStringLiteral("@RechnungsdatumBis"), QDateTime(zeitraum->second, QTime(0, 0)) },
                    { QStringLiteral("@GutschriftJN"), false }, { QStringLiteral("@VAVon"), V::Status::Berechnet },
                    { QStringLiteral("@VABis"), V::Status::RechnungGedruckt } });
            for (const db::Row r : rs) {
                const QDateTime angelegt = r.date(QStringLiteral("DatumAnlage"));
                // The due date is worked out here from the creation date and the day counts of the
                // payment terms. Without a valid creation date the result means nothing, so the
                // cell below is then left empty.
                const QDate faellig = services::document::Faelligkeit(
                    angelegt.date(), r.value(QStringLiteral("Nettotage")), r.value(QStringLiteral("Skontotage")));
                const int i = rechnungen->addItem({ Text(r.value(QStringLiteral("RechnungsNr"))),
                    Text(r.value(QStringLiteral("RechnungsJahr"))), Text(r.value(QStringLiteral("KundenID"))),
                    Text(r.value(QStringLiteral("Name1"))) + u' ' + Text(r.value(QStringLiteral("Strasse")))
                        + QStringLiteral(" (") + Text(r.value(QStringLiteral("PLZ"))) + u' '
                        + Text(r.value(QStringLiteral("ORT"))) + u')',
                    Datum(r.value(QStringLiteral("DatumAnlage"))), angelegt.isValid() ? DatumText(faellig) : QString(),
                    Text(r.value(QStringLiteral("Anwender"))), Text(r.value(QStringLiteral("AuftragsNr"))),
                    Text(r.value(QStringLiteral("AuftragsJahr"))), Text(r.value(QStringLiteral("PackscheinNr"))),
                    Text(r.value(QStringLiteral("PackscheinJahr"))), Text(r.value(QStringLiteral("LieferscheinNr"))),
                    Text(r.value(QStringLiteral("LieferscheinJahr"))) });
                // The icon in the first column tells a printed invoice from one that is calculated
                // but not yet printed.
                rechnungen->topLevelItem(i)->setIcon(0,
                    style()->standardIcon(r.integer(QStringLiteral("Verarbeitungsstatus")) == V::Status::RechnungGedruckt
                            ? QStyle::SP_FileDialogDetailedView
                            : QStyle::SP_FileIcon));
            }
        });
    }
    // The button follows the invoice list and not the ticks: it can be pressed with no credit row
    // ticked, and GutschriftAusRechnung then passes on an empty list of rows.
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(rechnungen->rowCount() > 0);
}

// The map is cleared together with both lower lists because position numbers are unique only
// within one invoice: a position 1 left from the former invoice would otherwise be found by a row
// that belongs to the new one. A row outside the list ends here with everything empty.
void frmVKGutschriftAusRechnung::PositionenAnzeigen(int row)
{
    auto* rechnungen = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    auto* positionen = control<ui::ListView>(QStringLiteral("lvPositionen"));
    positionen->clearItems();
    control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"))->clearItems();
    m_positionen.clear();
    SummeZeigen();
    if (row < 0 || row >= rechnungen->rowCount())
        return;
    // Declared outside the lambda so that a read that fails leaves it empty and the loop below
    // adds nothing.
    V::Rechnungspositionen rp;
    Versuchen(QStringLiteral("PositionenAnzeigen"), [&] {
        rp = V::RechnungspositionenLesen(db(), wert(QStringLiteral("cmbMandanten")).toInt(),
            rechnungen->text(row, u"RechnungsNr").toLongLong(), rechnungen->text(row, u"RechnungsJahr").toInt());
    });
    // The rows show the amounts to the cent; the stored values stay with them, by position.
    for (const V::Rechnungsposition& p : std::as_const(rp.positionen)) {
        // One key for the row, its later copy in the credit list and the stored values.
        // GutschriftAusRechnung turns it back into the number, so it must stay the plain position
        // number.
        const QString schluessel = QString::number(p.position);
        // The tax rate is stored as a fraction and shown as a percentage: 0.19 becomes 19. The
        // discount is shown as stored.
        positionen->addItem(
            { schluessel, Text(p.artikelNr), Text(p.bezeichnung), Zahlzelle(p.werte.menge), Betragszelle(p.werte.preis),
                Betragszelle(p.brutto), Betragszelle(p.netto), Betragszelle(p.mwst), Zahlzelle(p.werte.ust * 100),
                Zahlzelle(p.werte.rabatt), Zahlzelle(p.werte.preisProEinheit), Text(p.waehrung) },
            schluessel);
        m_positionen.insert(schluessel, p);
    }
    SummeZeigen();
}

void frmVKGutschriftAusRechnung::SummeZeigen()
{
    // What the credit note would come to: the gross amounts of the ticked rows at their
    // quantities, as each row shows it (a natural-rebate row is credited without price).
    auto* gutschrift = control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
    // Starts at zero, so a list without ticks shows a zero amount and not an empty box.
    Decimal summe;
    for (int r = 0; r < gutschrift->rowCount(); ++r) {
        if (!gutschrift->isChecked(r))
            continue;
        // The gross is recalculated from the stored position and the quantity in the cell, with
        // the same function MengeUebernehmen uses. A row whose key is not in the map, or whose
        // quantity does not read as a number, adds nothing.
        const auto it = m_positionen.constFind(gutschrift->key(r));
        const std::optional<Decimal> menge = ui::TextBox::parseDecimal(gutschrift->text(r, u"Menge"));
        if (it != m_positionen.constEnd() && menge)
            summe += V::GutschriftsbetragBerechnen(*it, *menge).brutto;
    }
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(Betragszelle(summe));
}

// Rebuilds the credit list from scratch on each click, so ticks and changed quantities of an
// earlier selection are lost and each row starts again with the full quantity of the invoice.
void frmVKGutschriftAusRechnung::GutschriftspositionenUebernehmen()
{
    auto* positionen = control<ui::ListView>(QStringLiteral("lvPositionen"));
    auto* gutschrift = control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
    gutschrift->clearItems();
    // Rows are copied in list order with their key and start unticked, so nothing is credited
    // until it is chosen. With keys 1, 2 and 3 in the position list and the first and third
    // selected, the credit list gets rows 0 and 1 with keys 1 and 3: from here on the key, not the
    // row index, leads to the stored position.
    for (int r = 0; r < positionen->rowCount(); ++r)
        if (positionen->topLevelItem(r)->isSelected())
            gutschrift->setChecked(gutschrift->addItem(positionen->rowTexts(r), positionen->key(r)), false);
    SummeZeigen();
}

// A double click on a row without a tick does nothing: the quantity can be changed only once the
// row is meant to be credited.
void frmVKGutschriftAusRechnung::MengeBearbeiten(int row)
{
    auto* gutschrift = control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
    if (row < 0 || row >= gutschrift->rowCount() || !gutschrift->isChecked(row))
        return;
    // an entry in the editor open on another row is taken (or refused) first
    if (!m_mengen->take())
        return;
    const int spalte = gutschrift->columnNamed(u"Menge");
    // Opens with the quantity the row has now, which may already be a changed one.
    m_mengen->open(row, spalte, gutschrift->text(row, spalte));
}

// True means the editor is done with and closed, false that it stays open and whoever wanted to
// move on has to stop, as MengeBearbeiten does. Enter calls it with false for leerAblehnen; the
// list editor calls it with true when it has to take the entry itself.
bool frmVKGutschriftAusRechnung::MengeUebernehmen(bool leerAblehnen)
{
    auto* gutschrift = control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
    auto* editor = m_editor;
    // Letters or a negative quantity are named by the number check; the editor stays open with
    // the entry selected.
    if (editor->text().trimmed().isEmpty()) {
        if (!leerAblehnen)
            return false;
        services::modTextfeldFormatierung::EingabeFehlerMelden(session(), db(), dialogs(), *editor, 15);
        return false;
    }
    if (!services::modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *editor))
        return false;
    const std::optional<Decimal> menge = editor->decimal();
    // The row the editor was opened on, which need not be the selected one. It is checked against
    // the list before its key is read, because the list may have been emptied or rebuilt
    // meanwhile; constEnd then stands for a row that is gone as well as for a key without stored
    // values.
    const int row = m_mengen->row();
    const auto it
        = row >= 0 && row < gutschrift->rowCount() ? m_positionen.constFind(gutschrift->key(row)) : m_positionen.constEnd();
    if (!menge || it == m_positionen.constEnd()) {
        m_mengen->close(); // its row is gone: nothing to take
        return true;
    }
    // From the invoice position's stored values, not from the rounded cells.
    const V::Gutschriftsbetrag g = V::GutschriftsbetragBerechnen(*it, *menge);
    // Only the quantity and the three amounts that depend on it change; price, tax rate and
    // discount keep their cells. The quantity must stay readable for parseDecimal, since the sum
    // and the credit note take it from this cell.
    gutschrift->setText(row, 3, Zahlzelle(*menge));
    gutschrift->setText(row, 5, Betragszelle(g.brutto));
    gutschrift->setText(row, 6, Betragszelle(g.netto));
    gutschrift->setText(row, 7, Betragszelle(g.mwst));
    m_mengen->close();
    // Comes after the cells are written, because the sum reads the quantity from the row; changing
    // a text is no tick, so nothing else here would renew it.
    SummeZeigen();
    return true;
}

// Collects the ticked rows, hands them over with the number and year of the selected invoice, and
// reports the outcome. It returns true only when the credit note was written.
bool frmVKGutschriftAusRechnung::GutschriftAusRechnung()
{
    auto* rechnungen = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    auto* gutschrift = control<ui::ListView>(QStringLiteral("lvGutschriftspositionen"));
    const int row = Zeile(QStringLiteral("lvRechnungen"));
    QList<V::Gutschriftszeile> zeilen;
    // Each entry holds the row's place in the credit list counted from 1, the invoice position and
    // the quantity. With keys 2, 5 and 7 and the first and third ticked, the entries begin with 1,
    // 2 and 3, 7: the places keep the gap. A quantity that cannot be read goes over as zero.
    for (int r = 0; r < gutschrift->rowCount(); ++r)
        if (gutschrift->isChecked(r))
            zeilen.append({ r + 1, gutschrift->key(r).toInt(),
                ui::TextBox::parseDecimal(gutschrift->text(r, u"Menge")).value_or(Decimal()) });
    V::Ergebnis e;
    // Set beforehand so that a missing invoice selection, which skips the call, ends in the same
    // message as a refusal.
    e.ausgang = V::Ausgang::Abgelehnt;
    if (row >= 0) {
        V::Kontext ctx = Kontext();
        e = V::GutschriftAusRechnung(ctx, wert(QStringLiteral("cmbMandanten")).toInt(),
            rechnungen->text(row, u"RechnungsNr").toLongLong(), rechnungen->text(row, u"RechnungsJahr").toInt(), zeilen);
    }
    if (e.erledigt()) {
        // What was credited leaves the credit list: a second click writes no second credit
        // note of the same rows; a further one is chosen again from the invoice's positions.
        gutschrift->clearItems();
        SummeZeigen();
        Bestaetigen(kErstellt, e.jahr, e.nummer);
        return true;
    }
    // A failure is told by its log-book row and box, then that no credit note was made; message
    // 77, which asks whether positions are ticked, only for a refusal.
    if (e.ausgang == V::Ausgang::Fehlgeschlagen)
        Melden(e, {}, kNichtErstellt);
    else
        Fehlermeldung(V::Meldung::GutschriftNicht);
    // The lists are left as they are, so ticks and quantities can be corrected and the function
    // started again.
    return false;
}

} // namespace tarvik::sales
