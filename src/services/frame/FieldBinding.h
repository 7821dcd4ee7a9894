#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace tarvik::db {
class Row;
}

namespace tarvik::services::frame {

// How a control's value is stored in its column.
enum class Storage {
    Text, // a text box's text, converted with TextZuDatenbank; shown through FeldText
    PlainText, // a text box's text as it stands; shown as stored
    Number, // a decimal number ("1.234,5" or "1234.5"); shown with the box's format
    // A document's VAT rate: typed and shown as a percentage ("19"), stored as the fraction the
    // document rows keep (0.19), through services/document/Amounts (UstAnteil, UstProzent).
    Percent,
    Integer, // a whole number
    Date, // a date box ("dd.MM.yyyy"); a date and time box takes "dd.MM.yyyy HH:mm[:ss]"
    DateTime, // a date and time
    Flag, // a check box: ticked is True, else False
    Lookup, // the bound value of a lookup combo (its id); no chosen row is "empty"
    Option, // the index of the chosen option button of an option array ("optArt")
};

// What an empty control writes.
enum class Empty {
    Null, // Null
    EmptyText, // the empty text ""
    Zero, // 0
    One, // 1 (a packing unit nobody filled in holds one piece)
};

// One field of a maintenance window: which control shows which column, how the value is stored,
// and the field's rules.
struct FieldBinding {
    QString control; // the control's system name, "txtDaten(1)", "cmbLaender", "chkAktivJN", "optArt"
    QString column; // the table's column, "Anrede"
    Storage storage = Storage::Text;
    Empty empty = Empty::Null;
    bool mandatory = false; // checked and marked by the function box entries
    bool lockedInEdit = false; // locked while the window is in edit mode (keys, fields that must not change)
    bool numberCheck = false; // the number check runs when the box is left
    bool showOnly = false; // shown from the row, never written (a value another routine keeps)
    bool insertOnly = false; // written when the row is added, never by a change (a live counter)
    // Stored as soon as its box is left (a document text), into the shown row found by its full
    // key, in a unit of work of its own; a row not yet saved takes it with its first save.
    bool saveOnLeave = false;
    // Lookup: the bound value is kept as text, and a typed text that matches no row of the list
    // is stored as typed (a postcode the country's list does not have) instead of nothing.
    bool typedText = false;
    // A number shown as an amount: thousands grouped, exactly two places ("1.234,50").
    bool amount = false;

    // Chained setters: field::binding(...).required().numberChecked()
    FieldBinding required(bool on = true) const
    {
        FieldBinding f = *this;
        f.mandatory = on;
        return f;
    }
    FieldBinding numberChecked(bool on = true) const
    {
        FieldBinding f = *this;
        f.numberCheck = on;
        return f;
    }
    FieldBinding fixedInEdit() const
    {
        FieldBinding f = *this;
        f.lockedInEdit = true;
        return f;
    }
    FieldBinding shownOnly() const
    {
        FieldBinding f = *this;
        f.showOnly = true;
        return f;
    }
    FieldBinding writtenOnInsert() const
    {
        FieldBinding f = *this;
        f.insertOnly = true;
        return f;
    }
    FieldBinding storedOnLeave() const
    {
        FieldBinding f = *this;
        f.saveOnLeave = true;
        return f;
    }
    FieldBinding keepsTypedText() const
    {
        FieldBinding f = *this;
        f.typedText = true;
        return f;
    }
    FieldBinding shownAsAmount() const
    {
        FieldBinding f = *this;
        f.amount = true;
        return f;
    }
};

// The key of the window's table.
struct KeyBinding {
    enum class Mode {
        NumberRange, // a new row takes the next number of `numberRange`
        Typed, // the person types the key into `control`
        TypedOrNumberRange, // typed, or drawn from the range while `control` is locked; a typed
                            // number moves the range up to it
        Fields, // the key columns are among the field bindings (and the window's
                // own columns): nothing is typed into a key box or drawn
    };
    QString column; // "AnredeID"
    QString control; // the box that shows the key, "txtDaten(0)"; empty: not shown
    QString numberRange; // the range's key text, "anred"
    Mode mode = Mode::NumberRange;
    // The client company whose counter a new key is drawn from; none: the client company of the
    // rows (WindowSettings::mandant, else the session's). A table all client companies share, and
    // keys that name a row across client companies, draw from one counter of their own.
    std::optional<qint32> numberRangeClient = std::nullopt;
    // The key column holds text ("L100", "70001", "01067"): a typed or searched key is bound as
    // the text it is, never as a number, whatever its digits.
    bool text = false;
};

// A document's key beside the client company and the number (KeyBinding::column): the year
// column (a new row takes the current year), and the columns that narrow a DocumentKey further
// (site, partner). The cursor moves and searches over every column of the table's primary key.
struct DocumentColumns {
    QString year; // "AuftragsJahr"
    QString site; // "StandortID"
    QString partner; // "KundenID"
};

// A 1:1 satellite table of a window's main table: at most one row per main row, found by the
// key columns it takes from the main row ("Mandant", "ArtikelNr"). It is read when the main row
// is shown, cleared before another row is shown, written in the save's unit of work with its own
// optimistic check, and deleted with the main row when `deleteWithMain` says so.
struct SatelliteTable {
    // What a save does when the shown main row has no row in this table.
    enum class Missing {
        Insert, // the save inserts it
        Hook, // the window's own rule (MaintenanceWindow::SatellitFehlt / SaveHooks::missingSatellite)
    };
    // What a change writes into AenderungsgrundID.
    enum class Reason {
        None, // the table has no such column
        AsMain, // the reason of the main row's change (Null without one)
        Zero, // 0
        Untouched, // left as it is
    };

    QString table; // "ArtikelstammEinkauf"
    QList<std::pair<QString, QString>> keyFromMain; // (satellite column, main column), "Mandant" first
    QList<FieldBinding> fields;
    Missing missing = Missing::Insert;
    bool deleteWithMain = true;
    bool auditColumns = true; // DatumAnlage/Anwender on insert, DatumAenderung/AenderungsAnwender on change
    Reason reason = Reason::AsMain;
    int tab = -1; // the tab page that holds its fields (-1: none of its own)
    // Written by the main row's save (true), or only by the save of its own tab
    // (Action::SaveTab): saving the main row then leaves the tab's row and its fields alone.
    bool savedWithMain = true;
    // The main row's flag column that the tab's own save sets to True, in its unit of work and
    // under the main row's optimistic check, when it inserts the missing row of a main row that
    // is stored already ("EinkaufJN": the article has purchase data now); empty: none.
    QString flagOnInsert;
    // A change whose row another workstation deleted since it was read adds the row anew, as a
    // missing row is added (its key from the main row, the creation columns, `flagOnInsert`), in
    // the same unit of work; without it the save is refused as a conflict (message 4). A row
    // changed meanwhile is refused either way.
    bool addsWhenGone = false;
    // A row that a change in edit mode adds (missing, or deleted meanwhile with addsWhenGone) is
    // confirmed with message 0, then message 1; false: message 0 alone.
    bool goneConfirmedAsChange = false;
    // Columns other routines keep (the stock totals): never written here and left out of the
    // row's optimistic check, so that their moving on is no conflict.
    QStringList keptElsewhere;
    // Deleting the row is refused (message 28) while one of these columns, read inside the
    // deletion's unit of work, holds anything but 0 or Null (the stock the row still carries).
    QStringList deletedOnlyAtZero;
};

// A list of the rows of a child table under the shown key (contacts of a customer, positions of
// an order, scales of a supplier article): the list view it fills, where the rows come from and
// its columns. It is filled when a row is shown and after each save of the owner or of a line.
struct ChildList {
    struct Column {
        QString header; // the design caption; translation rows may replace it
        int widthTwips = 1440;
        QString column; // the result column shown in it
        // The cell made from the whole result row instead (an amount with its currency).
        std::function<QString(const db::Row&)> text {};
        // A key column shown as the window's lookup combo of this name shows it: the display
        // text of the combo's row whose bound value is the key (the warehouse's name for its
        // ID); the key itself where the combo has no such row.
        QString combo {};
        // A status column shown by its text in this module's statuses ("Einkauf",
        // modVerarbeitungsstatus::VerarbeitungsstatusAbfragen).
        QString statusModule {};
        // The cell made from the column's value alone (a number with its places): the frame's
        // long lists make each distinct number's text once per fill.
        std::function<QString(const QVariant&)> valueText {};
    };

    QString listView; // "lvAnsprechpartner"
    // Either a registered procedure called with named parameters ...
    QString procedure; // "zrp_AnsprechpartnerKundeAnzeigen"
    // ... or a SELECT with "?" placeholders, its values bound in the order of `parameters`.
    QString query;
    // (parameter name or placeholder number, main-row column) — the client company always
    // among them, so that two client companies' lines with the same owner key stay apart.
    QList<std::pair<QString, QString>> parameters;
    // Further named parameters of the procedure with fixed values (the owner kind of a bank
    // account: "K" for a customer's).
    QList<std::pair<QString, QVariant>> fixedParameters;
    QList<Column> columns;
    QString keyColumn; // the result column that keys each list row (its ListView key)
};

// What a function-box entry does.
enum class Action {
    Save, // check the mandatory fields, then save (new or change)
    SaveTab, // check, then save only the table of the tab in front
    MarkMandatory, // mark the mandatory fields
    Documentation, // the window's documentation
    CaptureCaptions, // record the window's captions for translation
    Delete, // delete the shown row (the row of the tab in front)
    Search, // the search dialog
    Custom, // the entry's own routine
    SaveLine, // check the line's mandatory fields, then save the line (a document's first line saves its head too)
    DeleteLine, // delete the chosen line
};

// One entry of a window's function table: in the function-box kind `kind` the entry `id` does
// `action` (on tab `tab` only, or on every tab when it is -1). An entry that works on the marked
// row of a list names it in `rowOf`: while that list has no marked row, "Ausführen" tells the
// person to mark one (message 1382) and runs nothing.
struct FunctionEntry {
    int kind = 1;
    QString id;
    Action action = Action::Save;
    int tab = -1;
    std::function<void()> custom; // Action::Custom
    QString rowOf;
};

} // namespace tarvik::services::frame
