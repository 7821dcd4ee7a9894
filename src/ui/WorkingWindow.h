#pragma once

#include "ui/Controls.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace tarvik {
class Session;
}

namespace tarvik::ui {

class Dialogs;

// Base of the working windows: a widget ready to live in the main window's MDI area, named as
// the system names the window ("frmKundenstamm"), with the session and the dialogs service it
// works with and the lookup of its controls by their system names.
class WorkingWindow : public QWidget {
    Q_OBJECT

public:
    WorkingWindow(const QString& systemName, Session& session, Dialogs& dialogs, QWidget* parent = nullptr);

    QString systemName() const { return objectName(); }
    Session& session() const { return m_session; }
    Dialogs& dialogs() const { return m_dialogs; }

    // A control by its name without regard to case ("txtDaten(2)"); null when there is none.
    // A control once found is remembered, as long as it lives in the window under that name.
    QWidget* control(const QString& name) const;
    template <class T> T* control(const QString& name) const { return qobject_cast<T*>(control(name)); }
    QList<QWidget*> controls(const QString& arrayName) const { return controlArray(this, arrayName); }

    // Sets every text of the window from its design texts; the translation service runs
    // afterwards and on a language switch.
    virtual void retranslateUi() { }

private:
    Session& m_session;
    Dialogs& m_dialogs;
    mutable QHash<QString, QPointer<QWidget>> m_controls; // by lower-case name
};

} // namespace tarvik::ui
