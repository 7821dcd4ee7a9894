/*
 * Declares nine windows for payment terms, dunning levels, payment methods, currencies, VAT,
 * accounts and costs. The declarations carry tables, fields and starting texts; most of them go
 * through zahlungstabelle. TradeCodeTableWindow adds number ranges and preset texts as constructor
 * data, and the four classes derived from it here only supply that data. Pruefen holds the entries
 * against the ranges, while NachTabelleOeffnen and NachAnzeigen write the presets into the boxes.
 * Presets and starting texts for the same window are kept in two places and have to be changed
 * together.
 */
#include "codetables/Fields.h"
#include "codetables/trade/TradeWindows.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "ui/Colors.h"
#include "ui/Dialogs.h"
#include "ui/TextBox.h"

namespace tarvik::codetables {

using field::Empty;
using field::Storage;

// --- windows with number rules and presets -------------------------------------------------------

TradeCodeTableWindow::TradeCodeTableWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context,
    QList<Zahlbereich> bereiche, QList<std::pair<QString, QString>> vorgaben, bool vorgabenBeimAnlegen, bool vorgabenBeimAnzeigen)
    : CodeTableWindow(std::move(declaration), context)
    , m_bereiche(std::move(bereiche))
    , m_vorgaben(std::move(vorgaben))
    , m_vorgabenBeimAnlegen(vorgabenBeimAnlegen)
    , m_vorgabenBeimAnzeigen(vorgabenBeimAnzeigen)
{
}

// Goes through the ranges in their given order and stops at the first bad box, so the user gets
// one message at a time. Boxes the window does not have are skipped.
bool TradeCodeTableWindow::Pruefen(bool /*neu*/)
{
    for (const Zahlbereich& b : std::as_const(m_bereiche)) {
        auto* box = control<ui::TextBase>(b.control);
        if (!box)
            continue;
        const QString text = box->text().trimmed();
        // An empty box passes: whether a value has to be there is settled by the field's
        // required(), not by its range.
        if (text.isEmpty())
            continue;
        const std::optional<Decimal> zahl = ui::TextBox::parseDecimal(text);
        // Text that is not a number fails at once. The lower bound counts as valid only with
        // minimumAllowed, the upper bound never does, and a maximum of zero means no upper limit.
        // With 0, true and 100, the entries 0 and 99,99 pass, while -1 and 100 are refused.
        const bool gut
            = zahl && (b.minimumAllowed ? *zahl >= b.minimum : *zahl > b.minimum) && (b.maximum.isZero() || *zahl < b.maximum);
        if (gut)
            continue;
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), b.meldung, ui::Icon::Critical);
        // Marks the box like a missing mandatory field and selects its whole text, so that the
        // next typing replaces the refused number.
        box->setBackColor(ui::mandatoryYellow());
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    return true;
}

void TradeCodeTableWindow::NachTabelleOeffnen(bool bolAnlegen)
{
    // Acts only when the table is opened to create a row and the window asked for it; an existing
    // row never gets its values replaced here.
    if (!bolAnlegen || !m_vorgabenBeimAnlegen)
        return;
    // Unlike NachAnzeigen, this overwrites whatever the boxes hold.
    for (const auto& [name, text] : std::as_const(m_vorgaben)) {
        if (auto* box = control<ui::TextBase>(name))
            box->setText(text);
    }
}

// Gives empty boxes of a shown row their preset, so a null column appears as "0", for example.
// Boxes with a value are left alone. Only the text on screen changes here; the row itself is not
// written.
void TradeCodeTableWindow::NachAnzeigen()
{
    if (!m_vorgabenBeimAnzeigen)
        return;
    for (const auto& [name, text] : std::as_const(m_vorgaben)) {
        if (auto* box = control<ui::TextBase>(name); box && box->text().isEmpty())
            box->setText(text);
    }
}

// --- the nine windows --------------------------------------------------------------------------

namespace {

// Puts fields and lock-date label on top of declare(). The default label index 4 suits windows
// without a field of that index; those that use 4 for a field must pass another, as 3 or 1 below.
CodeTableDeclaration zahlungstabelle(const QString& window, const QString& caption, const QString& keyLabel, const QString& table,
    const QString& keyColumn, const QString& range, int editKind, const QString& logEntry, bool logDetails,
    QList<services::frame::Field> fields, int lockDateLabelIndex = 4)
{
    CodeTableDeclaration d = declare(window, caption, keyLabel, table, keyColumn, range, editKind, logEntry, logDetails);
    d.fields = std::move(fields);
    d.lockDateLabelIndex = lockDateLabelIndex;
    return d;
}

// The boxes txtDaten(von) to txtDaten(bis) with `text` as the window is made.
QList<std::pair<QString, QString>> anfangstexte(int von, int bis, const QString& text)
{
    // Both ends are included: 4 to 6 gives txtDaten(4), txtDaten(5) and txtDaten(6). If von is
    // greater than bis, the list is empty.
    QList<std::pair<QString, QString>> texte;
    for (int i = von; i <= bis; ++i)
        texte.append({ QStringLiteral("txtDaten(%1)").arg(i), text });
    return texte;
}

// Purchase and revenue accounts: the same window but for their names. The account numbers are
// checked as numbers but kept as converted texts; the foreign one may stay empty and then
// stores the empty text.
CodeTableDeclaration konto(const QString& window, const QString& caption, const QString& table, const QString& keyColumn,
    const QString& nameColumn, const QString& nameLabel, const QString& range, const QString& logWord)
{
    QList<services::frame::Field> fields { field::name(1, nameLabel, nameColumn), field::description() };
    const std::pair<const char*, const char*> konten[] = {
        { "KontoInland", "Konto (Inland):" },
        { "KontoEG", "Konto (EU):" },
        { "KontoAusland", "Konto (Ausland):" },
    };
    // The boxes are numbered 4, 5 and 6 in the order of the array. required(index < 6) therefore
    // makes the domestic and EU accounts mandatory and leaves the foreign one optional, so
    // reordering the array would change which account may be empty.
    int index = 4;
    for (const auto& [column, label] : konten) {
        // fromUtf8 is needed because the names come from variables, and QStringLiteral takes
        // literals only. It also keeps umlauts intact should a label get one.
        fields.append(field::number(index, QString::fromUtf8(label), QString::fromUtf8(column), Empty::EmptyText, Storage::Text)
                          .numberChecked()
                          .required(index < 6)
                          .atMost(10));
        ++index;
    }
    // The name's label serves as the key's label too, so both boxes carry the same caption.
    CodeTableDeclaration d = zahlungstabelle(window, caption, nameLabel, table, keyColumn, range, 2,
        QStringLiteral("Fehler beim Speichern der ") + logWord, true, fields, 3);
    // Covers the three account boxes numbered in the loop; another account needs a wider range
    // here.
    d.initialTexts = anfangstexte(4, 6, QStringLiteral("0"));
    return d;
}

} // namespace

// The two day counts are stored as whole numbers and the three discounts with the default storage
// of a number field. An emptied box becomes null.
CodeTableDeclaration ZahlungsbedingungenDeklaration()
{
    CodeTableDeclaration d = zahlungstabelle(QStringLiteral("frmZahlungsbedingungen"), QStringLiteral("Zahlungsbedingungen"),
        QStringLiteral("Zahlungsbedingung-ID:"), QStringLiteral("Zahlungsbedingungen"), QStringLiteral("ZahlungsbedingungID"),
        QStringLiteral("Zahlb"), 36, QStringLiteral("Fehler beim Speichern der Zahlungsbedingungen"), false,
        {
            field::name(1, QStringLiteral("Zahlungsbedingung:"), QStringLiteral("Zahlungsbedingung")),
            field::description(),
            field::number(4, QStringLiteral("Skonto-Tage:"), QStringLiteral("Skontotage"), Empty::Null, Storage::Integer)
                .numberChecked(),
            field::number(5, QStringLiteral("Skonto 1:"), QStringLiteral("Skonto1"), Empty::Null).numberChecked(),
            field::number(6, QStringLiteral("Skonto 2:"), QStringLiteral("Skonto2"), Empty::Null).numberChecked(),
            field::number(7, QStringLiteral("Skonto 3:"), QStringLiteral("Skonto3"), Empty::Null).numberChecked(),
            field::number(8, QStringLiteral("Netto-Tage:"), QStringLiteral("Nettotage"), Empty::Null, Storage::Integer)
                .numberChecked(),
        },
        3);
    // Boxes 4 to 8 are the five number fields above, which the constructor below lists again as
    // presets.
    d.initialTexts = anfangstexte(4, 8, QStringLiteral("0"));
    return d;
}

// There are no ranges, hence the empty list. The flags false and true mean that opening for a new
// row sets nothing, since the starting texts cover that, while a shown row gets "0" in each of
// these boxes that is empty.
frmZahlungsbedingungen::frmZahlungsbedingungen(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : TradeCodeTableWindow(std::move(declaration), context, {},
        { { QStringLiteral("txtDaten(4)"), QStringLiteral("0") }, { QStringLiteral("txtDaten(5)"), QStringLiteral("0") },
            { QStringLiteral("txtDaten(6)"), QStringLiteral("0") }, { QStringLiteral("txtDaten(7)"), QStringLiteral("0") },
            { QStringLiteral("txtDaten(8)"), QStringLiteral("0") } },
        false, true)
{
}

CodeTableDeclaration MahnstufenDeklaration()
{
    // Keeps the two day fields alike: whole numbers of at most three characters, null when empty.
    const auto tage = [](int index, const QString& label, const QString& column) {
        return field::wholeNumber(index, label, column, Empty::Null, 365).numberChecked().atMost(3);
    };
    CodeTableDeclaration d = zahlungstabelle(QStringLiteral("frmMahnstufen"), QStringLiteral("Mahnstufen"),
        QStringLiteral("Mahnstufe-ID:"), QStringLiteral("Mahnstufen"), QStringLiteral("MahnstufeID"), QStringLiteral("Mahn"), 36,
        QStringLiteral("Fehler beim Speichern der Mahnstufen"), true,
        {
            field::name(1, QStringLiteral("Mahnstufe:"), QStringLiteral("Mahnstufe")),
            field::description(2, QStringLiteral("Text für Bericht:")).required().atMost(500),
            tage(4, QStringLiteral("Mahntage:"), QStringLiteral("Mahntage")),
            tage(5, QStringLiteral("Nachfrist:"), QStringLiteral("Nachfrist")),
            field::currency(6, QStringLiteral("Mahngebühren:"), QStringLiteral("Mahngebuehr"), Empty::Null)
                .numberChecked()
                .required()
                .atMost(15),
        },
        3);
    // Two lists are joined because the fee starts as an amount, "0,00" with a decimal comma, and
    // the day counts as a plain "0".
    d.initialTexts = anfangstexte(4, 5, QStringLiteral("0")) + anfangstexte(6, 6, QStringLiteral("0,00"));
    return d;
}

// Both flags are set: the presets are written when the table is opened for a new row, and they
// also fill empty boxes of a row on display.
frmMahnstufen::frmMahnstufen(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : TradeCodeTableWindow(std::move(declaration), context, {},
        { { QStringLiteral("txtDaten(4)"), QStringLiteral("0") }, { QStringLiteral("txtDaten(5)"), QStringLiteral("0") },
            { QStringLiteral("txtDaten(6)"), QStringLiteral("0,00") } },
        true, true)
{
}

// Name and description only, so there is no number to check or preset, and the default lock-date
// label index applies.
CodeTableDeclaration ZahlungsartenDeklaration()
{
    return zahlungstabelle(QStringLiteral("frmZahlungsarten"), QStringLiteral("Zahlungsarten"), QStringLiteral("Zahlungsart-ID:"),
        QStringLiteral("Zahlungsarten"), QStringLiteral("ZahlungsartID"), QStringLiteral("Zahlu"), 36,
        QStringLiteral("Fehler beim Speichern der Zahlungsart"), false,
        { field::name(1, QStringLiteral("Zahlungsart:"), QStringLiteral("Zahlungsart")), field::description() });
}

// The fields start at index 2 and the description moves to 5, because box 1 is taken by the lock
// date.
CodeTableDeclaration WaehrungenDeklaration()
{
    CodeTableDeclaration d = zahlungstabelle(QStringLiteral("frmWaehrungen"), QStringLiteral("Währungen"),
        QStringLiteral("Währungs-ID:"), QStringLiteral("Waehrungen"), QStringLiteral("WaehrungsID"), QStringLiteral("Waehr"), 36,
        QStringLiteral("Fehler beim Speichern der Waehrungen"), false,
        {
            field::name(2, QStringLiteral("Währung:"), QStringLiteral("Waehrung")),
            field::number(3, QStringLiteral("Standardumrechnung:"), QStringLiteral("StandardWaehrung"), Empty::Null)
                .numberChecked()
                .required(),
            field::number(4, QStringLiteral("Umrechnungskurs:"), QStringLiteral("Umrechnungskurs"), Empty::Null)
                .numberChecked()
                .required(),
            field::description(5),
        },
        1);
    // The lock date sits in txtDaten(1) in this window.
    d.lockDateIndex = 1;
    // Both rates start at 1, which the ranges of frmWaehrungen accept; a start of 0 would be
    // refused when the untouched boxes are checked.
    d.initialTexts = anfangstexte(3, 4, QStringLiteral("1"));
    return d;
}

// Both rates must be greater than zero and have no upper limit: 0 is refused, 0,01 passes. A
// failed check shows message 120.
frmWaehrungen::frmWaehrungen(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : TradeCodeTableWindow(std::move(declaration), context,
        { { QStringLiteral("txtDaten(3)"), 0, false, 0, 120 }, { QStringLiteral("txtDaten(4)"), 0, false, 0, 120 } })
{
}

// The rate takes the place of the name in box 1. It is entered in a text field but stored as a
// number, which is why storage and number check are set explicitly.
CodeTableDeclaration USTDeklaration()
{
    services::frame::Field ust = field::text(1, QStringLiteral("UST:"), QStringLiteral("ust"), Empty::Null)
                                     .storedAs(Storage::Number)
                                     .numberChecked()
                                     .required();
    return zahlungstabelle(QStringLiteral("frmUST"), QStringLiteral("Umsatzsteuer"), QStringLiteral("UST-ID:"),
        QStringLiteral("UST"), QStringLiteral("USTID"), QStringLiteral("UST"), 36,
        QStringLiteral("Fehler beim Speichern der Umsatzsteuer"), false, { ust, field::description() });
}

// Zero is allowed here, for a tax-free rate, and 100 is already too much; a failed check shows
// message 121.
frmUST::frmUST(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : TradeCodeTableWindow(std::move(declaration), context, { { QStringLiteral("txtDaten(1)"), 0, true, 100, 121 } })
{
}

// This table's name is singular, while the revenue accounts use the plural "Erloeskonten". The
// table name is therefore passed in and cannot be derived from the key column.
CodeTableDeclaration EinkaufskontoDeklaration()
{
    return konto(QStringLiteral("frmEinkaufskonto"), QStringLiteral("Einkaufskonten"), QStringLiteral("Einkaufskonto"),
        QStringLiteral("EinkaufskontoID"), QStringLiteral("Einkaufskonto"), QStringLiteral("Einkaufskonto:"),
        QStringLiteral("Einka"), QStringLiteral("Einkaufskonto"));
}

CodeTableDeclaration ErloeskontoDeklaration()
{
    return konto(QStringLiteral("frmErloeskonto"), QStringLiteral("Erlöskonten"), QStringLiteral("Erloeskonten"),
        QStringLiteral("ErloeskontoID"), QStringLiteral("Erloeskonto"), QStringLiteral("Erlöskonto:"), QStringLiteral("Erloe"),
        QStringLiteral("Erloeskonto"));
}

// The account number is checked as a number but stored as plain text, and an empty box means null.
// The accounts in konto() differ on both points: they use Storage::Text and the empty text.
CodeTableDeclaration KostenartenDeklaration()
{
    return zahlungstabelle(QStringLiteral("frmKostenarten"), QStringLiteral("Kostenarten"), QStringLiteral("Kostenart-ID:"),
        QStringLiteral("Kostenarten"), QStringLiteral("KostenartID"), QStringLiteral("koArt"), 36,
        QStringLiteral("Fehler beim Speichern der Kostenarten"), true,
        {
            field::name(1, QStringLiteral("Kostenart:"), QStringLiteral("Kostenart")),
            field::description(),
            field::number(
                4, QStringLiteral("Konto-Nr. Einkauf:"), QStringLiteral("KontoNrEinkauf"), Empty::Null, Storage::PlainText)
                .numberChecked()
                .required(),
        },
        3);
}

// Key and name share the label "Kostenstelle:", although the key column holds the id and the name
// column the text.
CodeTableDeclaration KostenstellenDeklaration()
{
    return zahlungstabelle(QStringLiteral("frmKostenstellen"), QStringLiteral("Kostenstellen"), QStringLiteral("Kostenstelle:"),
        QStringLiteral("Kostenstellen"), QStringLiteral("KostenstelleID"), QStringLiteral("koSte"), 36,
        QStringLiteral("Fehler beim Speichern der Kostenstellen"), true,
        { field::name(1, QStringLiteral("Kostenstelle:"), QStringLiteral("Kostenstelle")), field::description() });
}

} // namespace tarvik::codetables
