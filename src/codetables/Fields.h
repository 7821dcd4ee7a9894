#pragma once

#include "codetables/CodeTableWindow.h"

// The builders every code-table declaration is made of. Each field says how it is stored and
// what an empty control stores (Null, "" or 0); where a builder has a default, it is the one the
// code tables agree on. Further properties are set with CodeField's chained setters:
//
//     field::text(4, QStringLiteral("PAN:"), QStringLiteral("PAN"), Empty::Null).atMost(50)
//
namespace tarvik::codetables::field {

using services::frame::Empty;
using services::frame::Storage;

// The row's name in txtDaten(index): one line of at most 50 characters, converted for the
// database, mandatory (so an empty box is never stored).
CodeField name(int index, const QString& label, const QString& column);

// A one-line text box txtDaten(index) of at most 50 characters, converted for the database
// (plain(): written as typed).
CodeField text(int index, const QString& label, const QString& column, Empty empty);

// A multi-line text box with a vertical scroll bar and no length limit, converted for the
// database; an empty box stores the empty text.
CodeField multiLine(int index, const QString& label, const QString& column, Empty empty = Empty::EmptyText);

// The description "Beschreibung" in txtDaten(index): multi-line, "" when empty.
CodeField description(int index = 2, const QString& label = QStringLiteral("Beschreibung:"));

// A decimal number box, right-aligned (numberChecked(): the number check when it is left).
CodeField number(int index, const QString& label, const QString& column, Empty empty, Storage storage = Storage::Number);

// An amount with two decimals.
CodeField currency(int index, const QString& label, const QString& column, Empty empty);

// A whole number with spin buttons up to `maximum` (0: none).
CodeField wholeNumber(int index, const QString& label, const QString& column, Empty empty, int maximum = 0);

// A date box `control` ("txtDatum(0)") with its label lblDaten(labelIndex).
CodeField date(const QString& control, int labelIndex, const QString& label, const QString& column, Empty empty = Empty::Null);

// A lookup combo `control` with its label lblDaten(labelIndex), filled by `key` / `procedure`
// while the window opens; it stores its bound value, Null while no row is chosen.
CodeField lookup(const QString& control, int labelIndex, const QString& label, const QString& column, const QString& key,
    const QString& procedure, Empty empty = Empty::Null);

// A check box `control` with its caption: ticked stores True, else False.
CodeField check(const QString& control, const QString& label, const QString& column);

} // namespace tarvik::codetables::field

namespace tarvik::codetables {

// The frame of a declaration: window, caption, key label, table, key column drawn from
// `numberRange` into txtDaten(0), edit kind (2: with search, its key "dbo." and the table) and
// the save's log-book entry with or without the log writer's detailed box. The fields and the
// window's deviations are added by the caller.
CodeTableDeclaration declare(const QString& window, const QString& caption, const QString& keyLabel, const QString& table,
    const QString& keyColumn, const QString& numberRange, int editKind, const QString& logEntry, bool logDetails);

} // namespace tarvik::codetables
