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
    // The window keeps an index of its controls by name, made on the first lookup and made
    // again only after a widget was added to or removed from the window, so that a lookup,
    // also of a name the window does not have, never walks every control.
    QWidget* control(const QString& name) const;
    template <class T> T* control(const QString& name) const { return qobject_cast<T*>(control(name)); }
    QList<QWidget*> controls(const QString& arrayName) const { return controlArray(this, arrayName); }

    // Sets every text of the window from its design texts; the translation service runs
    // afterwards and on a language switch.
    virtual void retranslateUi() { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void indexControls() const;

    Session& m_session;
    Dialogs& m_dialogs;
    mutable QHash<QString, QPointer<QWidget>> m_controls; // by lower-case name; the first of a name
    mutable bool m_indexStale = true;
};

} // namespace tarvik::ui
