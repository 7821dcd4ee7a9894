#pragma once

#include "services/frame/Fields.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

#include <QList>
#include <QString>

namespace tarvik::codetables {

// The declaration of a code-table window: the common template (key box, lock with date, the
// status boxes, the function box and the navigation) plus the table's own fields.
struct CodeTableDeclaration {
    QString windowName; // "frmAnreden"
    QString caption; // German window caption ("Anreden")
    QString keyLabel; // caption of the key box ("Anrede-ID:")
    services::frame::WindowSettings settings; // table, key, edit kind, search key, log entry
    QList<services::frame::Field> fields;
    bool hasLock = true; // chkSperreJN and the lock date box
    int lockDateIndex = 3; // txtDaten(n) of the lock date
    int lockDateLabelIndex = 4; // its label lblDaten(n)
    QList<std::pair<QString, QString>> toolTips; // control, tool tip
    // The texts boxes hold when the window is made (control, text): create mode empties them,
    // while edit mode on a table without a row of the client shows them.
    QList<std::pair<QString, QString>> initialTexts;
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
    // A new row whose drawn key another row holds already is a failed save of the table like any
    // other: its log-book row (with the box the table's declaration shows), then message 21.

private:
    void AnfangstexteSetzen();

    CodeTableDeclaration m_declaration;
};

} // namespace tarvik::codetables
