#pragma once

#include <QList>
#include <QString>

namespace tarvik::services::frame {

// How a control's value is stored in its column.
enum class Storage {
    Text,      // a text box's text, converted with TextZuDatenbank; shown through FeldText
    PlainText, // a text box's text as it stands; shown as stored
    Number,    // a decimal number ("1.234,5" or "1234.5"); shown with the box's format
    Integer,   // a whole number
    Date,      // a date box ("dd.MM.yyyy"); a date and time box takes "dd.MM.yyyy HH:mm[:ss]"
    DateTime,  // a date and time
    Flag,      // a check box: ticked is True, else False
    Lookup,    // the bound value of a lookup combo (its id); no chosen row is "empty"
    Option,    // the index of the chosen option button of an option array ("optArt")
};

// What an empty control writes.
enum class Empty {
    Null,      // Null
    EmptyText, // the empty text ""
    Zero,      // 0
};

// One field of a maintenance window: which control shows which column, how the value is stored,
// and the field's rules.
struct FieldBinding {
    QString control; // the control's system name, "txtDaten(1)", "cmbLaender", "chkAktivJN", "optArt"
    QString column;  // the table's column, "Anrede"
    Storage storage = Storage::Text;
    Empty empty = Empty::Null;
    bool mandatory = false;   // checked and marked by the function box entries
    bool lockedInEdit = false; // locked while the window is in edit mode (keys, fields that must not change)
    bool numberCheck = false; // the number check runs when the box is left
    bool showOnly = false;    // shown from the row, never written (a value another routine keeps)
};

// The key of the window's table.
struct KeyBinding {
    enum class Mode {
        NumberRange,      // a new row takes the next number of `numberRange`
        Typed,            // the person types the key into `control`
        TypedOrNumberRange, // typed, or drawn from the range while `control` is locked; a typed
                            // number moves the range up to it
    };
    QString column;      // "AnredeID"
    QString control;     // the box that shows the key, "txtDaten(0)"; empty: not shown
    QString numberRange; // the range's key text, "anred"
    Mode mode = Mode::NumberRange;
};

} // namespace tarvik::services::frame
