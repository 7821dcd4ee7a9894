#pragma once

#include "core/Decimal.h"

#include <QString>

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
class TextBase;
} // namespace tarvik::ui

namespace tarvik::services {

// The number check of numeric text boxes (modTextfeldFormatierung).
namespace modTextfeldFormatierung {

enum class Zahlpruefung {
    Leer, // nothing entered
    KeineZahl, // not a number: message 15
    Negativ, // -0.00001 or less: message 22
    Zahl, // a number above -0.00001
};

// Checks a text as the save reads it (ui::TextBox::parseDecimal): numbers in German form
// ("1.234,5", "-0,000001") and with a decimal point ("1234.5") count, blanks around the number
// are allowed; exponents ("1e3"), mixed spellings ("1,234.56"), "1,2,3" and letters do not. The
// sign is judged on the value as stored, to six places.
// A box of a whole-number column (`ganzzahl`) takes only whole numbers ("1,5" is no number there).
Zahlpruefung ZahlPruefenText(const QString& text, bool ganzzahl = false);

// The check that numeric boxes run when they lose the focus: true when the box holds a number
// above -0.00001. An empty box gives false without a message. Text that is no number shows
// message 15, a number of -0.00001 or less message 22, a number too large for its column
// message 130 (critical box); then the box takes the
// focus with its text kept and selected, and the result is false. The box is any control with a
// "text" property.
bool ZahlPruefen(const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& box, bool ganzzahl = false);

// The largest amount or quantity a number column of the schema (NUMERIC(18,4)) keeps exactly on
// both engines: SQLite stores NUMERIC as a double, whose 15 significant digits hold eleven
// places before the point beside the column's four after it, 99.999.999.999,9999. A typed number
// beyond it is too large for its column (message 130): it would be stored other than typed, and
// sums and products of it would leave the range of the program's numbers.
inline constexpr qint32 kMeldungZuGross = 130;
const Decimal& GroessterBetrag();
// True when a typed text is written as a number but has more places before the point than
// GroessterBetrag() ("9.223.372.036.854,775807"): too large, not mistyped (message 130, not 15).
bool ZahlZuGross(const QString& text);
// True when `wert` (and `bisher` + `dazu`) lies within ±GroessterBetrag().
bool BetragHaltbar(const Decimal& wert);
bool BetragHaltbar(const Decimal& bisher, const Decimal& dazu);

// Reports an entry a box cannot take (message 15, 22, 114, …) so that the person finds it: the
// message begins with the caption beside the box ("Preis: Bitte geben Sie eine gültige Zahl
// ein."), the tab that holds the box comes to the front, and the box takes the focus with its
// text kept and selected.
void EingabeFehlerMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& box, qint32 nummer);

// Reports a key that a number box refused as it was typed (ui::onKeyRefused: a letter in
// an amount box) with message 15, begun with the box's caption as above, once per refused
// entry. The box keeps what was typed before the key, with the cursor where it stood, so that
// what the person types next goes on from there (nothing typed is selected to be typed over).
void TasteAbgelehntMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, ui::TextBase& box);

// True for a box whose keys the number check refuses as they are typed: an amount or a whole
// number (ui::TextFormat::Currency, ui::TextFormat::WholeNumber).
bool IstZahlenfeld(const QWidget& box);

} // namespace modTextfeldFormatierung
} // namespace tarvik::services
