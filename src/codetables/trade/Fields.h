#pragma once

#include "codetables/CodeTableWindow.h"

// Small builders for the declarations of the trade code tables.
namespace tarvik::codetables::trade {

using services::frame::Empty;
using services::frame::KeyBinding;
using services::frame::Storage;

// The name of the row: one line, converted for the database.
inline CodeField name(int index, const QString& label, const QString& column, bool mandatory = true, int maxLength = 50)
{
    CodeField f;
    f.index = index;
    f.label = label;
    f.column = column;
    f.storage = Storage::Text;
    f.empty = Empty::Null;
    f.mandatory = mandatory;
    f.maxLength = maxLength;
    return f;
}

// A multi-line description; an empty box stores the empty text.
inline CodeField beschreibung(int index, const QString& label = QStringLiteral("Beschreibung:"), bool mandatory = false,
    int maxLength = 32767)
{
    CodeField f = name(index, label, QStringLiteral("Beschreibung"), mandatory, maxLength);
    f.kind = CodeField::Kind::MultiLine;
    f.empty = Empty::EmptyText;
    return f;
}

// A number box with the number check when it is left.
inline CodeField zahl(int index, const QString& label, const QString& column, Storage storage, bool mandatory)
{
    CodeField f;
    f.index = index;
    f.label = label;
    f.column = column;
    f.kind = CodeField::Kind::Number;
    f.storage = storage;
    f.empty = Empty::Null;
    f.mandatory = mandatory;
    f.numberCheck = true;
    return f;
}

// A per-client table keyed from its number range.
inline services::frame::WindowSettings einstellungen(const QString& table, const QString& keyColumn,
    const QString& numberRange, int editKind, const QString& searchKey, const QString& logEntry, bool logDetails)
{
    services::frame::WindowSettings w;
    w.table = table;
    w.key = { keyColumn, QStringLiteral("txtDaten(0)"), numberRange, KeyBinding::Mode::NumberRange };
    w.editKind = editKind;
    w.searchKey = searchKey;
    w.logEntry = logEntry;
    w.logDetails = logDetails;
    return w;
}

} // namespace tarvik::codetables::trade
