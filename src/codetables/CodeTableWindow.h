#pragma once

#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

#include <QList>
#include <QString>

namespace tarvik::codetables {

// One field of a code-table window: the control it is shown in, its label, how it is stored and
// what an empty control stores. Made with the builders of codetables/Fields.h and adjusted with
// the chained setters below.
struct CodeField {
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
    services::frame::Storage storage = services::frame::Storage::Text;
    services::frame::Empty empty = services::frame::Empty::Null;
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
    CodeField required(bool on = true) const
    {
        CodeField f = *this;
        f.mandatory = on;
        return f;
    }
    CodeField storedAs(services::frame::Storage s) const
    {
        CodeField f = *this;
        f.storage = s;
        return f;
    }
    // Written as typed, without the conversion for the database.
    CodeField plain() const { return storedAs(services::frame::Storage::PlainText); }
    CodeField emptyAs(services::frame::Empty e) const
    {
        CodeField f = *this;
        f.empty = e;
        return f;
    }
    CodeField numberChecked(bool on = true) const
    {
        CodeField f = *this;
        f.numberCheck = on;
        return f;
    }
    CodeField atMost(int characters) const
    {
        CodeField f = *this;
        f.maxLength = characters;
        return f;
    }
    CodeField labelled(int lblIndex) const
    {
        CodeField f = *this;
        f.labelIndex = lblIndex;
        return f;
    }
    CodeField fixedInEdit() const
    {
        CodeField f = *this;
        f.lockedInEdit = true;
        return f;
    }
    CodeField readOnly() const
    {
        CodeField f = *this;
        f.locked = true;
        return f;
    }
    CodeField notFilledOnOpen() const
    {
        CodeField f = *this;
        f.filledOnOpen = false;
        return f;
    }
};

// The declaration of a code-table window: the common template (key box, lock with date, the
// status boxes, the function box and the navigation) plus the table's own fields.
struct CodeTableDeclaration {
    QString windowName; // "frmAnreden"
    QString caption; // German window caption ("Anreden")
    QString keyLabel; // caption of the key box ("Anrede-ID:")
    services::frame::WindowSettings settings; // table, key, edit kind, search key, log entry
    QList<CodeField> fields;
    bool hasLock = true; // chkSperreJN and the lock date box
    int lockDateIndex = 3; // txtDaten(n) of the lock date
    int lockDateLabelIndex = 4; // its label lblDaten(n)
    QList<std::pair<QString, QString>> toolTips; // control, tool tip
};

// A code-table window built from its declaration. Windows with rules of their own derive from
// it and use the frame's hooks.
class CodeTableWindow : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    CodeTableWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context);

    const CodeTableDeclaration& declaration() const { return m_declaration; }
    void retranslateUi() override;

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;

private:
    CodeTableDeclaration m_declaration;
};

} // namespace tarvik::codetables
