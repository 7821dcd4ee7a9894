#include "services/modTextfeldFormatierung.h"

#include "db/Amounts.h"
#include "services/modLogbuch.h"
#include "ui/FieldFocus.h"
#include "ui/TextBase.h"
#include "ui/TextBox.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

namespace tarvik::services::modTextfeldFormatierung {

namespace {
// Numbers at or below this value count as negative; smaller amounts are rounding dust.
constexpr Decimal kNegativeLimit = Decimal::fromUnits(-10); // -0.00001

// While a refused entry's box takes the focus back, the box the focus leaves for it is not
// checked: two boxes both holding a refused entry would hand the focus to each other without end,
// each leaving telling of the other. The person is told of the first; the other is checked when
// it is left again.
int g_zurueckZumFeld = 0;

void zurueckZumFeld(QWidget& box)
{
    ++g_zurueckZumFeld;
    ui::showField(&box);
    --g_zurueckZumFeld;
}
} // namespace

Zahlpruefung ZahlPruefenText(const QString& text, bool ganzzahl)
{
    if (text.isEmpty())
        return Zahlpruefung::Leer;
    // The reading the save uses, so that what passes here is what gets stored.
    const std::optional<Decimal> value = ui::TextBox::parseDecimal(text);
    if (!value || (ganzzahl && !value->isWhole()))
        return Zahlpruefung::KeineZahl;
    return *value <= kNegativeLimit ? Zahlpruefung::Negativ : Zahlpruefung::Zahl;
}

const Decimal& GroessterBetrag()
{
    return db::largestAmount();
}

bool ZahlZuGross(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*[-+]?[0-9.,]*[0-9][0-9.,]*\\s*$"));
    static const QRegularExpression tausender(QStringLiteral("^\\s*[-+]?[0-9]{1,3}(\\.[0-9]{3})+\\s*$"));
    if (!zahl.match(text).hasMatch())
        return false;
    // German first: "," is the decimal comma; without one, "." groups thousands when every group
    // has three digits, and is the decimal point otherwise.
    QString ganz = text;
    if (text.contains(u','))
        ganz = text.section(u',', 0, 0);
    else if (!tausender.match(text).hasMatch())
        ganz = text.section(u'.', 0, 0);
    qsizetype stellen = 0;
    bool fuehrend = true;
    for (const QChar c : ganz) {
        if (!c.isDigit())
            continue;
        if (fuehrend && c == u'0')
            continue;
        fuehrend = false;
        ++stellen;
    }
    return stellen > 11;
}

bool BetragHaltbar(const Decimal& wert)
{
    return wert <= GroessterBetrag() && wert >= -GroessterBetrag();
}

bool BetragHaltbar(const Decimal& bisher, const Decimal& dazu)
{
    // Both within the bound, so that their sum stays within the program's numbers.
    return BetragHaltbar(bisher) && BetragHaltbar(dazu) && BetragHaltbar(bisher + dazu);
}

bool ZahlPruefen(const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& box, bool ganzzahl)
{
    const QString text = box.property("text").toString();
    const Zahlpruefung result = ZahlPruefenText(text, ganzzahl);
    switch (result) {
    case Zahlpruefung::Zahl:
        if (const std::optional<Decimal> wert = ui::TextBox::parseDecimal(text); wert && !BetragHaltbar(*wert)) {
            if (g_zurueckZumFeld > 0)
                return false;
            EingabeFehlerMelden(session, db, dialogs, box, kMeldungZuGross);
            return false;
        }
        return true;
    case Zahlpruefung::Leer:
        return false;
    case Zahlpruefung::KeineZahl:
    case Zahlpruefung::Negativ:
        break;
    }
    if (g_zurueckZumFeld > 0)
        return false; // left for a refused box that takes the focus back: told when left again
    const bool zuGross = result == Zahlpruefung::KeineZahl && ZahlZuGross(text);
    EingabeFehlerMelden(session, db, dialogs, box, zuGross ? kMeldungZuGross : result == Zahlpruefung::KeineZahl ? 15 : 22);
    return false;
}

void EingabeFehlerMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& box, qint32 nummer)
{
    const QString beschriftung = ui::fieldCaption(&box);
    const QString meldung = modLogbuch::Meldung(session, db, nummer);
    dialogs.message(beschriftung.isEmpty() ? meldung : beschriftung + QStringLiteral(": ") + meldung, ui::Icon::Critical);
    // The entry stays, selected, so that the person corrects it rather than types it again.
    zurueckZumFeld(box);
    if (auto* text = qobject_cast<ui::TextBase*>(&box))
        text->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(&box))
        line->selectAll();
}

void TasteAbgelehntMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, ui::TextBase& box)
{
    const QString beschriftung = ui::fieldCaption(&box);
    const QString meldung = modLogbuch::Meldung(session, db, 15);
    // Back in the box as it was, nothing selected that the next key would type over (the box is
    // not left for the message box, ui::TextBase).
    QLineEdit* zeile = box.lineEdit();
    const int cursor = zeile->cursorPosition();
    const int start = zeile->hasSelectedText() ? zeile->selectionStart() : -1;
    const int laenge = zeile->hasSelectedText() ? int(zeile->selectedText().size()) : 0;
    dialogs.message(beschriftung.isEmpty() ? meldung : beschriftung + QStringLiteral(": ") + meldung, ui::Icon::Critical);
    zurueckZumFeld(box);
    if (start >= 0) {
        zeile->setSelection(start, laenge);
    } else {
        zeile->deselect();
        zeile->setCursorPosition(cursor);
    }
}

bool IstZahlenfeld(const QWidget& box)
{
    const auto* text = qobject_cast<const ui::TextBox*>(&box);
    return text && (text->format() == ui::TextFormat::Currency || text->format() == ui::TextFormat::WholeNumber);
}

} // namespace tarvik::services::modTextfeldFormatierung
