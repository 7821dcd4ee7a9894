#pragma once

#include "ui/Controls.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QStringView>
#include <QWidget>
#include <initializer_list>
#include <utility>
#include <vector>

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
    // again only after a widget was added to, removed from or renamed in the window, so that a
    // lookup, also of a name the window does not have, never walks every control; a lookup
    // hashes the name folding its case character by character and allocates nothing.
    QWidget* control(const QString& name) const;
    template <class T> T* control(const QString& name) const { return qobject_cast<T*>(control(name)); }
    QList<QWidget*> controls(const QString& arrayName) const { return controlArray(this, arrayName); }
    // Every named control of the window as allControls lists them, kept with the index, and
    // their names in the same order.
    QList<QWidget*> indexedControls() const;
    QStringList indexedNames() const;
    // Sets the captions of controls by name (Latin-1 names, UTF-8 texts), as a window's
    // retranslateUi lists them; a name the window lacks is passed over.
    void setCaptions(std::initializer_list<std::pair<const char*, const char*>> captions) const;
    // Counts the makings of the index: what a caller found through it (the control of each
    // field, the kind of each control) holds while the count stays the same.
    quint64 indexVersion() const
    {
        if (m_indexStale)
            indexControls();
        return m_indexVersion;
    }

    // Sets every text of the window from its design texts; the translation service runs
    // afterwards and on a language switch.
    virtual void retranslateUi() { }

    // Closes the window as the X of its title bar does: in the main window's area its frame
    // closes with it (asking the window first), so no empty frame is left behind; a window
    // shown on its own closes itself. True when it closed.
    bool FensterSchliessen();

    // The window that opened this one (a list's dialog, a document's satellite), and the widget
    // that had the focus in it then. When this window closes while it is the one in front, the
    // opener comes to the front again with the focus back on that widget (or the one it last
    // had): what is typed next lands in the window the person was working in, not in whichever
    // window the work area would bring forward. The frame sets it for every window opened
    // through the window directory.
    // `focus` is the widget to give the focus back to, as focusIn(opener) read it when the
    // opener set about opening this window.
    void setOpener(QWidget* opener, QWidget* focus);
    QWidget* opener() const { return m_opener; }
    // The widget of `window` that has the focus, or that had it last.
    static QWidget* focusIn(QWidget* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window filters the events of every widget in it (up to another window's border). A
    // window that filters events itself sees all of them, also those sent while a widget is
    // being destroyed: it compares `watched` with the widgets it keeps and calls the base.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void indexControls() const;
    // Watches the widgets below `parent` for children added, removed or renamed, up to the
    // border of another window.
    void watch(QWidget* parent);
    void controlRenamed() { m_indexStale = true; }
    // The name's hash and its comparison with a name kept folded, both folding case per
    // character (names are ASCII; others fold as QChar::toCaseFolded).
    static size_t hashOf(QStringView name);
    static bool sameName(QStringView folded, QStringView name);

    // Whether this window is the one in front: its frame the work area's active one, or (shown
    // on its own) the active window or the one holding the focus.
    bool inFront() const;

    Session& m_session;
    Dialogs& m_dialogs;
    QPointer<QWidget> m_opener;
    QPointer<QWidget> m_openerFocus;
    // The controls by name: open addressing over a power of two of slots, each holding the
    // position in m_controls of the first control of a name, or -1.
    struct Entry {
        QString folded; // the name with its case folded
        QPointer<QWidget> widget;
    };
    mutable std::vector<Entry> m_controls;
    mutable QList<QWidget*> m_list; // allControls order
    mutable QStringList m_names; // their names
    mutable std::vector<int> m_slots;
    mutable size_t m_mask = 0;
    mutable bool m_indexStale = true;
    mutable quint64 m_indexVersion = 0;
};

} // namespace tarvik::ui
