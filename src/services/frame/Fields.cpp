/*
 * Builds the plain values that describe a window's fields, column bindings and function-box
 * entries, and makes the text of amount and VAT cells. The field builders go through one helper
 * that sets the common properties, then add what their kind needs. Results are returned by value
 * and the chained setters return changed copies, so no state is shared and a setter's result must
 * be used.
 */
#include "services/frame/Fields.h"

#include "db/RowSet.h"
#include "services/document/Amounts.h"
#include "ui/Controls.h"

namespace tarvik::services::frame {

QString Field::controlName() const
{
    // An explicit name wins, because date, lookup and check fields hold a label number or 0 in
    // `index`, which is no box number for them.
    if (!control.isEmpty())
        return control;
    return ui::controlName(QStringLiteral("txtDaten"), index);
}

} // namespace tarvik::services::frame

namespace tarvik::services::frame::field {

namespace {
// What is not set here keeps Field's defaults, such as 50 characters, not mandatory and no control
// name.
Field box(int index, const QString& label, const QString& column, Field::Kind kind, Storage storage, Empty empty)
{
    Field f;
    f.index = index;
    f.label = label;
    f.column = column;
    f.kind = kind;
    f.storage = storage;
    f.empty = empty;
    return f;
}
} // namespace

Field name(int index, const QString& label, const QString& column)
{
    return text(index, label, column, Empty::Null).required();
}

Field text(int index, const QString& label, const QString& column, Empty empty)
{
    return box(index, label, column, Field::Kind::Text, Storage::Text, empty);
}

Field multiLine(int index, const QString& label, const QString& column, Empty empty)
{
    // 0 lifts the default limit of 50 characters.
    return box(index, label, column, Field::Kind::MultiLine, Storage::Text, empty).atMost(0);
}

Field description(int index, const QString& label)
{
    return multiLine(index, label, QStringLiteral("Beschreibung"));
}

Field number(int index, const QString& label, const QString& column, Empty empty, Storage storage)
{
    return box(index, label, column, Field::Kind::Number, storage, empty);
}

Field currency(int index, const QString& label, const QString& column, Empty empty)
{
    return box(index, label, column, Field::Kind::Currency, Storage::Number, empty);
}

Field wholeNumber(int index, const QString& label, const QString& column, Empty empty, int maximum)
{
    Field f = box(index, label, column, Field::Kind::WholeNumber, Storage::Integer, empty);
    f.maximum = maximum;
    return f;
}

Field date(const QString& control, int labelIndex, const QString& label, const QString& column, Empty empty)
{
    // Ten characters hold exactly "dd.MM.yyyy"; a time would not fit.
    Field f = box(labelIndex, label, column, Field::Kind::Date, Storage::Date, empty).labelled(labelIndex).atMost(10);
    f.control = control;
    return f;
}

Field lookup(const QString& control, int labelIndex, const QString& label, const QString& column, const QString& key,
    const QString& procedure, Empty empty)
{
    Field f = box(labelIndex, label, column, Field::Kind::Lookup, Storage::Lookup, empty).labelled(labelIndex);
    f.control = control;
    f.lookupKey = key;
    f.lookupProcedure = procedure;
    return f;
}

Field check(const QString& control, const QString& label, const QString& column)
{
    Field f = box(0, label, column, Field::Kind::Check, Storage::Flag, Empty::Null);
    f.control = control;
    return f;
}

FieldBinding binding(const QString& control, const QString& column, Storage storage, Empty empty)
{
    FieldBinding f;
    f.control = control;
    f.column = column;
    f.storage = storage;
    f.empty = empty;
    return f;
}

QString amountText(const Decimal& amount)
{
    // Halves round away from zero: 2.345 gives "2,35" and -2.345 gives "-2,35".
    return amount.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

QString amountText(const QVariant& amount)
{
    // A value without a decimal reading falls back to zero, so the cell is not left blank.
    return amountText(Decimal::fromVariant(amount).value_or(Decimal()));
}

QString percentText(const QVariant& fraction)
{
    // Tested before the conversion so that a missing rate stays blank, unlike an amount.
    if (db::values::isNull(fraction))
        return {};
    return document::UstProzent(db::values::decimal(fraction)).toGerman();
}

std::function<QString(const db::Row&)> percentCell(const QString& column)
{
    // The column name is captured by copy, since the cell function can outlive the caller's
    // string.
    return [column](const db::Row& r) { return percentText(r.value(column)); };
}

} // namespace tarvik::services::frame::field

namespace tarvik::services::frame {

FunctionEntry entry(int kind, const QString& id, Action action, int tab, std::function<void()> custom)
{
    // `rowOf` stays empty; an entry that needs a marked row has it set afterwards.
    FunctionEntry e;
    e.kind = kind;
    e.id = id;
    e.action = action;
    e.tab = tab;
    e.custom = std::move(custom);
    return e;
}

} // namespace tarvik::services::frame
