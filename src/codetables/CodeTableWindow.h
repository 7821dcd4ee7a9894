#pragma once

#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

#include <QList>
#include <QString>

namespace tarvik::codetables {

// One field of a code-table window: the control it is shown in, its label and how it is stored.
struct CodeField {
    enum class Kind {
        Text,        // one-line text box txtDaten(index)
        MultiLine,   // multi-line text box with a vertical scroll bar
        Number,      // decimal number (German comma), right-aligned
        Currency,    // amount with two decimals
        WholeNumber, // whole number with spin buttons
        Date,        // date box with calendar
        Lookup,      // lookup combo `control`, filled by `lookupKey` / `lookupProcedure`
        Check,       // check box `control`, caption `label`
    };

    int index = 1;              // txtDaten(index) for the text kinds
    QString label;              // German caption ("Anrede:"); the check box's caption
    QString column;             // the table's column
    Kind kind = Kind::Text;
    services::frame::Storage storage = services::frame::Storage::Text;
    services::frame::Empty empty = services::frame::Empty::Null;
    bool mandatory = false;
    bool lockedInEdit = false;
    bool numberCheck = false;   // the number check (letters, negatives) runs when the box is left
    int maxLength = 50;
    int labelIndex = -1;        // lblDaten(labelIndex); -1: the same as `index`
    QString control;            // explicit control name (lookups, check boxes); empty: txtDaten(index)
    QString lookupKey;          // for Kind::Lookup: the filler's key and procedure
    QString lookupProcedure;
    double maximum = 0;         // WholeNumber: the spin box's maximum (0: none)

    QString controlName() const;
};

// The declaration of a code-table window: the common template (key box, lock with date, the
// status boxes, the function box and the navigation) plus the table's own fields.
struct CodeTableDeclaration {
    QString windowName;             // "frmAnreden"
    QString caption;                // German window caption ("Anreden")
    QString keyLabel;               // caption of the key box ("Anrede-ID:")
    services::frame::WindowSettings settings; // table, key, edit kind, search key, log entry
    QList<CodeField> fields;
    bool hasLock = true;            // chkSperreJN and the lock date box
    int lockDateIndex = 3;          // txtDaten(n) of the lock date
    int lockDateLabelIndex = 4;     // its label lblDaten(n)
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

private:
    CodeTableDeclaration m_declaration;
};

} // namespace tarvik::codetables
