#pragma once

#include "db/Procedures.h"
#include "db/RowSet.h"
#include "ui/LookupProvider.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

namespace tarvik {
class Session;
}

namespace tarvik::db {
class Database;
}

namespace tarvik::services::lookup {

// The vocabulary of the lookup combos. A window fills a multi-column combo by a key: the filler
// runs the key's procedure once with @Mandant, @bolSperreJN and the key's filters (read from
// other controls of the same window), sets up the key's columns and adds one row per result
// row. Windows read the cells of the chosen row by their names (`cellNames`), so the cells of
// every key are a contract with the windows. Each subsystem registers the keys of its procedures
// beside them (registerKeys, with the blocks of LookupKeyBuilder.h); the fillers find them through
// the procedures of the connection.
//
// This file holds the data only: the widget-side filler reads the controls, passes their
// values to params() and puts what cells() gives into its combo.

// The two fillers: the main one (modComboboxen) and the second one (modComboFoxen2). They
// differ in how they read filters and in the lock flag (the second always passes False).
enum class Filler { Main, Second };

// Where a filter value comes from on the calling window.
enum class Source {
    // The bound value of a parent combo. Main filler: the fallback when the combo has no chosen
    // row (its list index is -1). Second filler: the value as it stands, no fallback; an empty
    // value leaves the parameter unset.
    ComboValue,
    // The bound value of a parent combo; the fallback when that value is the empty text, even
    // when a row is highlighted (the customer combo of two order keys).
    ComboValueUnlessEmpty,
    // The text of one cell (named `cell`) of the parent combo's current row; the
    // fallback when the cell is empty or no row is chosen (the town of the postcode combo).
    ComboCell,
    // The text of a text box as typed (a date box).
    BoxText,
    // The index of the first option button of the control array `control`(0) ...
    // `control`(optionCount - 1) that is set; the parameter is left unset when none is.
    OptionIndex,
    // A fixed value (`fallback`).
    Fixed,
    // The second filler's module argument ("Verkauf", "Einkauf", ...).
    ModuleArgument,
    // The second filler's language argument (strSprache).
    LanguageArgument,
};

struct FilterInput {
    QString parameter; // with "@", e.g. "@LagerklasseID"
    QString control; // the control on the calling window (matched without regard to case)
    Source source = Source::ComboValue;
    QVariant fallback; // passed when the control gives nothing; invalid: the parameter is left unset
    QMetaType::Type type = QMetaType::Int; // the type the procedure takes
    QString cell; // Source::ComboCell: the name of the cell read
    int optionCount = 0; // Source::OptionIndex: number of option buttons in the array
};

struct Column {
    QString caption;
    int width = 0; // twips; 0: a column that carries data for the window and takes no room
};

// How one cell of a row is made from the result row.
enum class CellKind {
    Plain, // the value as text; Null gives ""
    Text, // a text through FeldText: Null or "" gives ""
    Number, // a number as plain text with "." as decimal point and no trailing zeros
    NumberOrZero, // like Number, "0" when Null or empty (an article's VAT rate: the code table's percentage)
    Flag, // a yes/no column: "Wahr" or "Falsch"; Null gives ""
    NameCell, // T(Name1), then one blank and T(second) when that is neither Null nor empty
    FirstNameCell, // T(Vorname), one blank, T(Name1) (the person list of log-in and menu rights)
    TownCell, // T(PLZ), one blank, T(ORT)
    IdWithInfo, // Plain(column), directly followed by "info:" and T(second) when that is not empty
    LanguageColumn, // T(the result column named by the current language), every "&" removed
    PersonLanguageColumn, // T(the column named by the chosen person's language), "&" removed, or "Kein Eintrag" ("No Entry"
                          // outside a German session)
    Blank, // always empty: a cell kept only so that the following cells keep their numbers
};

struct Cell {
    CellKind kind = CellKind::Plain;
    QString column; // the result column read (NameCell: none, Name1 is implied)
    QString second; // NameCell: the suffix column; IdWithInfo: the info column
};

// A value that the filler reads on the window for the row layout, not for the procedure: the
// chosen person's language code for the menu-group key.
struct LayoutInput {
    QString control; // empty: none
    QString cell; // the name of the cell of the control's current row read
};

struct LookupKey {
    QString key; // exactly as windows pass it; compared with case
    Filler filler = Filler::Main;
    QStringList procedures; // the procedure names windows pass with the key (the first is the usual one)
    QString target; // the control that receives columns and rows
    QList<FilterInput> filters; // in the order the filler sets them
    QList<Column> columns;
    int boundColumn = 1; // counted from 1
    int displayColumn = 2; // counted from 1
    QList<Cell> cells; // one entry per field of a row, in column order
    bool clearFirst = false; // the filler clears the target (after the empty-result test)
    LayoutInput personLanguage;

    // The result columns the row layout reads (for the procedure's contract).
    QStringList resultColumns(const QString& sprache = QStringLiteral("DE")) const;
};

// Everything the cells of a row depend on besides the row itself.
struct CellContext {
    QString sprache; // the current language (strSprache)
    QString personSprache; // the chosen person's language (menu-group key)
    const Session* session = nullptr; // for the display-text conversion; null: texts as stored
};

// Adds a subsystem's keys to those of `registry`.
void registerKeys(db::ProcedureRegistry& registry, const QList<LookupKey>& keys);
// The key of that exact text (case matters) among those registered with the procedures of
// `db`, null when neither filler knows it.
const LookupKey* find(const db::Database& db, QStringView key);
// The key of a filler; a key text may exist for one filler only.
const LookupKey* find(const db::Database& db, Filler filler, QStringView key);
// Every key of both fillers, the main filler's first.
const QList<LookupKey>& allKeys(const db::Database& db);
const QList<LookupKey>& allKeys(const db::ProcedureRegistry& registry);
// The first key of `filler` that fills the control `target`, null when none does.
const LookupKey* forTarget(const db::Database& db, Filler filler, QStringView target);
// The same among the keys registered in `registry`.
const LookupKey* find(const db::ProcedureRegistry& registry, QStringView key);
const LookupKey* find(const db::ProcedureRegistry& registry, Filler filler, QStringView key);
// The names of a key's cells, the names windows read them by: the result column a cell shows
// ("Name1" for a name with its suffix), the column's caption for the cells made of several
// result columns or of a language's column ("PLZOrt"), none for a blank cell.
QStringList cellNames(const LookupKey& key);

// The cell texts of one result row, one per entry of key.cells. Missing result columns raise
// db::DbError, as the procedure's contract is broken then.
QStringList cells(const LookupKey& key, const db::Row& row, const QString& sprache);
QStringList cells(const LookupKey& key, const db::Row& row, const CellContext& context);
// The row text the bought combo took: the cells joined by TAB.
QString rowText(const QStringList& cells);

// What the filler read on the window for one filter, by the filter's control name (or its
// parameter name for the module and language arguments). An absent entry, an invalid value and
// (for the main filler's parent combos) an unchosen row all count as "nothing chosen".
struct ControlReading {
    QVariant value; // bound value, box text, cell text or option index
    bool chosen = true; // main filler: false when the parent combo has no chosen row
};
using ControlReadings = QHash<QString, ControlReading>; // keys compared without regard to case by params()

// The procedure's parameters: @Mandant from the client text (1 when empty; a text that is not
// a number raises std::invalid_argument), @bolSperreJN (the second filler always passes False)
// and each filter from `readings` with the key's fallback rules.
db::Params params(const LookupKey& key, const QString& mandantText, bool bolSperreJN, const ControlReadings& readings,
    const QString& modul = {}, const QString& sprache = {});
// The client number as the fillers take it: the text as a number, 1 when empty; throws
// std::invalid_argument for a text that is not a number.
qint32 clientNumber(const QString& mandantText);

// Runs `procedure` (one of key.procedures, or the name a window passes) on `db` with `params`
// and turns the result into the combo's list: the key's columns, bound and display column and
// one row of cells per result row, in the procedure's order. An empty result gives a list
// without columns and rows: the filler then leaves its combo as it was.
ui::LookupList fill(
    db::Database& db, const LookupKey& key, const QString& procedure, const db::Params& params, const CellContext& context);

// The text of a flag cell as a yes/no value ("Wahr", "True", "1", "-1" are yes).
bool flagCell(QStringView text);

} // namespace tarvik::services::lookup
