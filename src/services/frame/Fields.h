#pragma once

#include "core/Decimal.h"
#include "services/frame/FieldBinding.h"

#include <QString>

namespace tarvik::services::frame {

// One field of a window: the control it is shown in, its label, how it is stored and what an
// empty control stores. Made with the builders below and adjusted with the chained setters.
struct Field {
    enum class Kind {
        Text, // one-line text box txtDaten(index)
        MultiLine, // multi-line text box with a vertical scroll bar
        Number, // decimal number (German comma), right-aligned
        Currency, // amount with two decimals
        WholeNumber, // whole number with spin buttons
        Date, // date box with calendar
        Lookup, // lookup combo `control`, filled by `lookupKey` / `lookupProcedure`
        Check, // check box `control`, caption `label`
    };

    int index = 1; // txtDaten(index) for the text kinds
    QString label; // German caption ("Anrede:"); the check box's caption
    QString column; // the table's column
    Kind kind = Kind::Text;
    Storage storage = Storage::Text;
    Empty empty = Empty::Null;
    bool mandatory = false;
    bool lockedInEdit = false;
    bool numberCheck = false; // the number check (letters, negatives) runs when the box is left
    int maxLength = 50;
    int labelIndex = -1; // lblDaten(labelIndex); -1: the same as `index`
    QString control; // explicit control name (lookups, check boxes); empty: txtDaten(index)
    QString lookupKey; // for Kind::Lookup: the filler's key and procedure
    QString lookupProcedure;
    double maximum = 0; // WholeNumber: the spin box's maximum (0: none)
    bool locked = false; // a text box that cannot be typed into (the window fills it)
    bool filledOnOpen = true; // Lookup: filled while the window opens; false: by the window's own rule

    QString controlName() const;

    // Chained setters: field::text(...).required().plain()
    Field required(bool on = true) const
    {
        Field f = *this;
        f.mandatory = on;
        return f;
    }
    Field storedAs(Storage s) const
    {
        Field f = *this;
        f.storage = s;
        return f;
    }
    // Written as typed, without the conversion for the database.
    Field plain() const { return storedAs(Storage::PlainText); }
    Field emptyAs(Empty e) const
    {
        Field f = *this;
        f.empty = e;
        return f;
    }
    Field numberChecked(bool on = true) const
    {
        Field f = *this;
        f.numberCheck = on;
        return f;
    }
    Field atMost(int characters) const
    {
        Field f = *this;
        f.maxLength = characters;
        return f;
    }
    Field labelled(int lblIndex) const
    {
        Field f = *this;
        f.labelIndex = lblIndex;
        return f;
    }
    Field fixedInEdit() const
    {
        Field f = *this;
        f.lockedInEdit = true;
        return f;
    }
    Field readOnly() const
    {
        Field f = *this;
        f.locked = true;
        return f;
    }
    Field notFilledOnOpen() const
    {
        Field f = *this;
        f.filledOnOpen = false;
        return f;
    }
};

} // namespace tarvik::services::frame

// The builders a window's fields are made of. Each field says how it is stored and
// what an empty control stores (Null, "" or 0); where a builder has a default, it is the one the
// windows agree on. Further properties are set with Field's chained setters:
//
//     field::text(4, QStringLiteral("PAN:"), QStringLiteral("PAN"), Empty::Null).atMost(50)
//
namespace tarvik::services::frame::field {

// The builders' own words for how a field is stored and what an empty box stores.
using frame::Empty;
using frame::Storage;

// The row's name in txtDaten(index): one line of at most 50 characters, converted for the
// database, mandatory (so an empty box is never stored).
Field name(int index, const QString& label, const QString& column);

// A one-line text box txtDaten(index) of at most 50 characters, converted for the database
// (plain(): written as typed).
Field text(int index, const QString& label, const QString& column, Empty empty);

// A multi-line text box with a vertical scroll bar and no length limit, converted for the
// database; an empty box stores the empty text.
Field multiLine(int index, const QString& label, const QString& column, Empty empty = Empty::EmptyText);

// The description "Beschreibung" in txtDaten(index): multi-line, "" when empty.
Field description(int index = 2, const QString& label = QStringLiteral("Beschreibung:"));

// A decimal number box, right-aligned (numberChecked(): the number check when it is left).
Field number(int index, const QString& label, const QString& column, Empty empty, Storage storage = Storage::Number);

// An amount with two decimals.
Field currency(int index, const QString& label, const QString& column, Empty empty);

// A whole number with spin buttons up to `maximum` (0: none).
Field wholeNumber(int index, const QString& label, const QString& column, Empty empty, int maximum = 0);

// A date box `control` ("txtDatum(0)") with its label lblDaten(labelIndex).
Field date(const QString& control, int labelIndex, const QString& label, const QString& column, Empty empty = Empty::Null);

// A lookup combo `control` with its label lblDaten(labelIndex), filled by `key` / `procedure`
// while the window opens; it stores its bound value, Null while no row is chosen.
Field lookup(const QString& control, int labelIndex, const QString& label, const QString& column, const QString& key,
    const QString& procedure, Empty empty = Empty::Null);

// A check box `control` with its caption: ticked stores True, else False.
Field check(const QString& control, const QString& label, const QString& column);

// The binding of a control the window made itself ("txtDaten(3)", "cmbLaender", "optArt") to
// `column`: how its value is stored and what an empty control stores. Further rules with
// FieldBinding's chained setters: field::binding("txtDaten(3)", "Menge", Storage::Number).required()
FieldBinding binding(const QString& control, const QString& column, Storage storage = Storage::Text, Empty empty = Empty::Null);

// An amount as boxes and lists show it: German, two places, thousands grouped ("1.786,00");
// a value that is Null or no number shows as "0,00".
QString amountText(const Decimal& amount);
QString amountText(const QVariant& amount);

// A document's VAT rate as a list shows it to a person: the fraction a row keeps (0.19) as the
// percentage a box of Storage::Percent shows ("19", "16,5"); Null gives "".
QString percentText(const QVariant& fraction);
// The cell of a list column (ChildList::Column::text) that shows the rate of `column` so.
std::function<QString(const db::Row&)> percentCell(const QString& column);

} // namespace tarvik::services::frame::field

namespace tarvik::services::frame {

// A function-box entry: in the function-box kind `kind` the entry `id` does `action` (on tab
// `tab` only, or on every tab when it is -1; Action::Custom runs `custom`).
FunctionEntry entry(int kind, const QString& id, Action action, int tab = -1, std::function<void()> custom = {});

} // namespace tarvik::services::frame
