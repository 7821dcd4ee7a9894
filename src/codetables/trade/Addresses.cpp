/*
 * Declares the windows for countries, postcodes and bank codes, and gives the last two the
 * behaviour a declaration cannot express. The declarations are plain data: table, key, fields and
 * settings, handed to the window's constructor. NachAnzeigen picks up values of the row just
 * shown, and VorSpeichern puts the key or postcode into the row before it is written.
 * EigeneFunktion runs the search and moves the cursor to the row found. In the bank window a
 * choice of country refills the postcode combo, and a chosen postcode fills in the town.
 */
#include "codetables/Fields.h"
#include "codetables/trade/TradeWindows.h"
#include "core/Session.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "services/modComboboxen.h"
#include "services/modDatensatzNavigation.h"
#include "services/search/SearchDialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

namespace tarvik::codetables {

using field::Empty;

namespace {

const QString kLaender = QStringLiteral("Laender");
const QString kZrpLaender = QStringLiteral("zrp_Laender");

// Shared by the postcode and bank windows, so both offer the same mandatory country list. Only the
// label index differs, 7 in one and 9 in the other.
services::frame::Field landAuswahl(int labelIndex)
{
    return field::lookup(
        QStringLiteral("cmbLaender"), labelIndex, QStringLiteral("Land:"), QStringLiteral("LandID"), kLaender, kZrpLaender)
        .required();
}

// Finds, from the first row on, the next row whose column holds `text`; false (and the cursor
// after the last row) when there is none.
bool findeText(db::TableCursor& rows, const QString& column, const QString& text, bool fromCurrent)
{
    return rows.find(column, QVariant(text), fromCurrent);
}

} // namespace

CodeTableDeclaration LaenderDeklaration()
{
    CodeTableDeclaration d
        = declare(QStringLiteral("frmLaender"), QStringLiteral("Länder"), QStringLiteral("Länder-ID:"), QStringLiteral("Laender"),
            QStringLiteral("LandID"), QStringLiteral("Laen"), 36, QStringLiteral("Fehler beim Speichern der Länder"), true);
    d.settings.perClient = false;
    // The rows belong to no single client, so new ids are drawn from the number range of one
    // common client. Drawing from each client's own range could give two countries the same
    // LandID.
    d.settings.key.numberRangeClient = kGemeinsamerMandant;
    d.fields = { field::name(1, QStringLiteral("Land:"), QStringLiteral("Land")), field::description() };
    return d;
}

// --- postcodes --------------------------------------------------------------------------------

CodeTableDeclaration PostleitzahlenDeklaration()
{
    // Built by hand rather than with declare(), because the key is a typed text and has no number
    // range.
    CodeTableDeclaration d;
    d.windowName = QStringLiteral("frmPostleitzahlen");
    d.caption = QStringLiteral("Postleitzahlen");
    d.keyLabel = QStringLiteral("Postleitzahl:");
    services::frame::WindowSettings& w = d.settings;
    w.table = QStringLiteral("Postleitzahlen");
    // The postcode is typed (at most 50 characters, as its column) and written as typed.
    w.key = { QStringLiteral("PLZ"), QStringLiteral("txtDaten(0)"), QString(), services::frame::KeyBinding::Mode::Typed };
    w.key.text = true;
    w.perClient = false;
    w.editKind = 2;
    // EigeneFunktion passes this key to the search, which must return a postcode, since the result
    // is looked up in the PLZ column.
    w.searchKey = QStringLiteral("dbo.Postleitzahlen");
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern der Postleitzahl");
    w.speichern.details = true;
    // A saved postcode is shown again at once, without a message.
    w.confirmSave = false;
    // A text field's index is also the number of its box: index 2, the town, is txtDaten(2) in
    // Pflichtfelder. Index 3 is left out here.
    d.fields = {
        // Country and postcode are the row's key: set when the row is created, fixed afterwards.
        landAuswahl(7).fixedInEdit(),
        field::text(1, QStringLiteral("Vorwahl:"), QStringLiteral("Vorwahl"), Empty::EmptyText).plain(),
        field::text(2, QStringLiteral("Ort:"), QStringLiteral("ORT"), Empty::EmptyText).required(),
        field::text(4, QStringLiteral("Länge:"), QStringLiteral("Laenge"), Empty::EmptyText),
        field::text(5, QStringLiteral("Breite:"), QStringLiteral("Breite"), Empty::EmptyText),
        field::text(6, QStringLiteral("KFZ:"), QStringLiteral("KFZ"), Empty::EmptyText),
    };
    d.lockDateLabelIndex = 3;
    return d;
}

PostleitzahlenWindow::PostleitzahlenWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : CodeTableWindow(std::move(declaration), context)
{
}

// The postcode box txtDaten(0) belongs to the key and is not among the declared fields, so no
// required() covers it; it has to be named here.
QList<QWidget*> PostleitzahlenWindow::Pflichtfelder() const
{
    return { control(QStringLiteral("cmbLaender")), control(QStringLiteral("txtDaten(0)")),
        control(QStringLiteral("txtDaten(2)")) };
}

void PostleitzahlenWindow::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool neu)
{
    // A new row takes its postcode from the key box, without surrounding blanks. The country needs
    // no correction then, because there is no earlier key to keep.
    if (neu) {
        // The postcode is a text: "01067" keeps its leading zero.
        if (auto* box = control<ui::TextBase>(QStringLiteral("txtDaten(0)")))
            row.setValue(QStringLiteral("PLZ"), box->text().trimmed());
        return;
    }
    // A change never moves the row to another country: the key stays as it was read.
    if (m_gelesenesLand.isValid())
        row.setValue(QStringLiteral("LandID"), m_gelesenesLand);
}

void PostleitzahlenWindow::NachAnzeigen()
{
    // Remembers the country as stored, for VorSpeichern to write back when a row is changed.
    // Without a current row the value is invalid, and VorSpeichern then leaves LandID alone, so a
    // country from an earlier row cannot slip in.
    m_gelesenesLand = cursor() && cursor()->hasCurrent() ? cursor()->value(QStringLiteral("LandID")) : QVariant();
}

// Returns false when the function is not the search handled here, for instance while a row is
// being created. A cancelled or fruitless search still returns true, because the function has been
// dealt with.
bool PostleitzahlenWindow::EigeneFunktion(const QString& id)
{
    if (bolAnlegen() || intFunktionsbox != 2 || id != QLatin1String("5") || !cursor())
        return false;
    db::TableCursor& rows = *cursor();
    const std::optional<QString> ergebnis = search().Suchen(settings().searchKey, 0);
    // Set on every search, to an empty list when nothing came back, so the session does not keep
    // the result of an earlier one.
    session().varSuchergebnis = ergebnis ? QVariantList { *ergebnis } : QVariantList {};
    if (!ergebnis || ergebnis->isEmpty())
        return true;
    // The same postcode exists in several countries: the one of the country shown is meant;
    // without it, the first row with that postcode.
    QVariant land;
    if (auto* combo = control<ui::LookupCombo>(QStringLiteral("cmbLaender")); combo && combo->hasValue())
        land = combo->value();
    // A failed search leaves the cursor after the last row, so the old position is needed to get
    // back to the row on display.
    const db::TableCursor::Bookmark vorher = rows.bookmark();
    std::optional<db::TableCursor::Bookmark> erste;
    std::optional<db::TableCursor::Bookmark> treffer;
    bool gefunden = findeText(rows, QStringLiteral("PLZ"), *ergebnis, false);
    // Say two rows have the postcode "1010", first for country 1, then for country 2. With country
    // 2 in the combo, the first row becomes erste, the second treffer, and the loop ends. With
    // country 3 neither matches, treffer stays empty and erste is used below.
    while (gefunden) {
        if (!erste)
            erste = rows.bookmark();
        if (land.isValid() && db::values::same(rows.value(QStringLiteral("LandID")), land)) {
            treffer = rows.bookmark();
            break;
        }
        // Steps off the match before searching on from the current row; otherwise the same row
        // could be found again without end. If there is no further row, the search is over.
        if (!rows.moveNext())
            break;
        gefunden = findeText(rows, QStringLiteral("PLZ"), *ergebnis, true);
    }
    if (!treffer)
        treffer = erste;
    if (!treffer) {
        rows.setBookmark(vorher);
        return true;
    }
    // The loop may have run past the chosen row, so the cursor is set back to it before the fields
    // and the navigation buttons are brought in line with it.
    rows.setBookmark(*treffer);
    DatensatzAnzeigen();
    services::modDatensatzNavigation::KnoepfeNachPosition(*this, rows);
    return true;
}

// --- bank codes ---------------------------------------------------------------------------------

CodeTableDeclaration BankenDeklaration()
{
    CodeTableDeclaration d = declare(QStringLiteral("frmBanken"), QStringLiteral("Bankleitzahlen"),
        QStringLiteral("Bankleitzahl-ID:"), QStringLiteral("Bankleitzahlen"), QStringLiteral("BLZID"), QStringLiteral("Banke"), 2,
        QStringLiteral("Fehler beim Speichern der Bankleitzahlen"), true);
    // As in the postcode window, this is the key EigeneFunktion searches with; here the result is
    // looked up in the BLZ column.
    d.settings.searchKey = QStringLiteral("Banken");
    d.settings.perClient = false;
    d.settings.key.numberRangeClient = kGemeinsamerMandant;
    d.fields = {
        field::name(1, QStringLiteral("Bankleitzahl:"), QStringLiteral("BLZ")).plain().atMost(30),
        field::multiLine(2, QStringLiteral("Beschreibung:"), QStringLiteral("BezeichnungLang")).required(),
        field::text(4, QStringLiteral("Beschreibung (kurz):"), QStringLiteral("BezeichnungKurz"), Empty::Null).atMost(255),
        field::text(5, QStringLiteral("Beschreibung (BTX):"), QStringLiteral("BezeichnungKurzBTX"), Empty::Null).atMost(255),
        landAuswahl(9),
        // filled by the cascade only, never while the window opens
        field::lookup(QStringLiteral("cmbPLZ"), 10, QStringLiteral("PLZ:"), QStringLiteral("PLZ"), QStringLiteral("PLZ"),
            QStringLiteral("zrp_PLZ"))
            .required()
            .notFilledOnOpen(),
        field::text(6, QStringLiteral("Ort:"), QStringLiteral("ORT"), Empty::Null).required().atMost(255),
        field::text(7, QStringLiteral("PAN:"), QStringLiteral("PAN"), Empty::Null),
        field::text(8, QStringLiteral("BIC:"), QStringLiteral("BIC"), Empty::Null),
    };
    d.lockDateLabelIndex = 3;
    return d;
}

BankenWindow::BankenWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : CodeTableWindow(std::move(declaration), context)
{
    // The combos are looked up by name, so the base constructor must already have made them when
    // these connections are set up.
    connect(land(), &ui::LookupCombo::clicked, this, [this] { LandGewaehlt(); });
    connect(plz(), &ui::LookupCombo::textChanged, this, [this](const QString& text) { PlzGetippt(text); });
    connect(plz(), &ui::LookupCombo::clicked, this, [this] { PlzGewaehlt(); });
}

ui::LookupCombo* BankenWindow::land() const
{
    return control<ui::LookupCombo>(QStringLiteral("cmbLaender"));
}
ui::LookupCombo* BankenWindow::plz() const
{
    return control<ui::LookupCombo>(QStringLiteral("cmbPLZ"));
}

// Refills the postcode combo after a change of country, after the first typed digits and whenever
// a row is shown. m_fuellt is held throughout, so a text change caused by the refill itself does
// not start another one.
void BankenWindow::PostleitzahlenFuellen()
{
    if (m_fuellt)
        return;
    m_fuellt = true;
    // The refill empties the combo; what was typed or chosen stays in its text.
    const QString text = plz()->text();
    services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, QStringLiteral("PLZ"),
        QStringLiteral("zrp_PLZ"), QString::number(session().lngMandant), bolAnlegen());
    // Still under m_fuellt, so putting the text back is not taken for typing by PlzGetippt.
    if (!text.isEmpty() && plz()->text() != text)
        plz()->setText(text);
    m_fuellt = false;
}

void BankenWindow::LandGewaehlt()
{
    PostleitzahlenFuellen();
}

// Refills only while one or two digits are in the box. Typing "80331" refills at "8" and at "80";
// from "803" on the text is too long and the list stays as it is. A text such as "D8" is passed
// over because of its letter.
void BankenWindow::PlzGetippt(const QString& text)
{
    if (m_fuellt || text.isEmpty() || text.size() > 2)
        return;
    for (const QChar c : text) {
        if (!c.isDigit())
            return;
    }
    PostleitzahlenFuellen();
}

void BankenWindow::PlzGewaehlt()
{
    // Without a chosen list row there is no town to copy, and the town already entered stays.
    if (!plz()->hasValue())
        return;
    if (auto* ort = control<ui::TextBase>(QStringLiteral("txtDaten(6)")))
        ort->setText(plz()->currentCell(u"ORT"));
}

void BankenWindow::NachAnzeigen()
{
    if (!cursor() || !cursor()->hasCurrent())
        return;
    // The row's postcode is shown and given back unchanged on saving, also when the postcode
    // list (filled for the row's country) does not offer it.
    const QString gespeichert = db::values::text(cursor()->value(QStringLiteral("PLZ")));
    PostleitzahlenFuellen();
    // PostleitzahlenFuellen has cleared the flag on its way out. It is raised again so that
    // setting the stored postcode does not count as typing.
    m_fuellt = true;
    plz()->setValue(gespeichert);
    if (!plz()->hasValue())
        plz()->setText(gespeichert);
    m_fuellt = false;
}

void BankenWindow::VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu)
{
    // The base class goes first, so the postcode set below is the value that stays in the row. One
    // that is not in the list is taken from the combo's text.
    CodeTableWindow::VorSpeichern(unit, row, neu);
    // The postcode is a text (bound and shown column are the same).
    const QString text = plz()->hasValue() ? plz()->value() : plz()->text().trimmed();
    row.setValue(QStringLiteral("PLZ"), text);
}

bool BankenWindow::EigeneFunktion(const QString& id)
{
    if (bolAnlegen() || intFunktionsbox != 2 || id != QLatin1String("5") || !cursor())
        return false;
    // The search list gives the bank code, not the row's key.
    db::TableCursor& rows = *cursor();
    const std::optional<QString> ergebnis = search().Suchen(settings().searchKey, 0);
    session().varSuchergebnis = ergebnis ? QVariantList { *ergebnis } : QVariantList {};
    if (!ergebnis || ergebnis->isEmpty())
        return true;
    const db::TableCursor::Bookmark vorher = rows.bookmark();
    // The first row with the bank code is taken, with no regard to the country. On a hit the
    // cursor already stands on that row, so only a miss needs the bookmark.
    if (!findeText(rows, QStringLiteral("BLZ"), *ergebnis, false)) {
        rows.setBookmark(vorher);
        return true;
    }
    DatensatzAnzeigen();
    services::modDatensatzNavigation::KnoepfeNachPosition(*this, rows);
    return true;
}

} // namespace tarvik::codetables
