#include "codetables/Fields.h"

namespace tarvik::codetables::field {

namespace {
CodeField box(int index, const QString& label, const QString& column, CodeField::Kind kind, Storage storage, Empty empty)
{
    CodeField f;
    f.index = index;
    f.label = label;
    f.column = column;
    f.kind = kind;
    f.storage = storage;
    f.empty = empty;
    return f;
}
} // namespace

CodeField name(int index, const QString& label, const QString& column)
{
    return text(index, label, column, Empty::Null).required();
}

CodeField text(int index, const QString& label, const QString& column, Empty empty)
{
    return box(index, label, column, CodeField::Kind::Text, Storage::Text, empty);
}

CodeField multiLine(int index, const QString& label, const QString& column, Empty empty)
{
    return box(index, label, column, CodeField::Kind::MultiLine, Storage::Text, empty).atMost(0);
}

CodeField description(int index, const QString& label)
{
    return multiLine(index, label, QStringLiteral("Beschreibung"));
}

CodeField number(int index, const QString& label, const QString& column, Empty empty, Storage storage)
{
    return box(index, label, column, CodeField::Kind::Number, storage, empty);
}

CodeField currency(int index, const QString& label, const QString& column, Empty empty)
{
    return box(index, label, column, CodeField::Kind::Currency, Storage::Number, empty);
}

CodeField wholeNumber(int index, const QString& label, const QString& column, Empty empty, int maximum)
{
    CodeField f = box(index, label, column, CodeField::Kind::WholeNumber, Storage::Integer, empty);
    f.maximum = maximum;
    return f;
}

CodeField date(const QString& control, int labelIndex, const QString& label, const QString& column, Empty empty)
{
    CodeField f = box(labelIndex, label, column, CodeField::Kind::Date, Storage::Date, empty).labelled(labelIndex).atMost(10);
    f.control = control;
    return f;
}

CodeField lookup(const QString& control, int labelIndex, const QString& label, const QString& column, const QString& key,
    const QString& procedure, Empty empty)
{
    CodeField f = box(labelIndex, label, column, CodeField::Kind::Lookup, Storage::Lookup, empty).labelled(labelIndex);
    f.control = control;
    f.lookupKey = key;
    f.lookupProcedure = procedure;
    return f;
}

CodeField check(const QString& control, const QString& label, const QString& column)
{
    CodeField f = box(0, label, column, CodeField::Kind::Check, Storage::Flag, Empty::Null);
    f.control = control;
    return f;
}

} // namespace tarvik::codetables::field

namespace tarvik::codetables {

CodeTableDeclaration declare(const QString& window, const QString& caption, const QString& keyLabel, const QString& table,
    const QString& keyColumn, const QString& numberRange, int editKind, const QString& logEntry, bool logDetails)
{
    CodeTableDeclaration d;
    d.windowName = window;
    d.caption = caption;
    d.keyLabel = keyLabel;
    services::frame::WindowSettings& w = d.settings;
    w.table = table;
    w.key = { keyColumn, QStringLiteral("txtDaten(0)"), numberRange, services::frame::KeyBinding::Mode::NumberRange };
    w.editKind = editKind;
    if (editKind == 2)
        w.searchKey = QStringLiteral("dbo.") + table;
    w.logEntry = logEntry;
    w.logDetails = logDetails;
    return d;
}

} // namespace tarvik::codetables
