#pragma once

#include "ui/ListView.h"
#include "ui/TextBase.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <functional>

namespace tarvik::ui {

// A box laid over a cell of a list to change the cell's value (a quantity, a count). What is
// typed into it counts whatever takes it away: before anything hides the box or moves its row
// from under it, `takeEntry` is called (as Enter calls it), and it either takes the text into the row
// or refuses it with its message, the box left open with the text:
// - a click anywhere in the list (a row, a tick, below the rows), on a column header (sorting),
//   on a scroll bar, or the mouse wheel over the list: a refused entry stops the click;
// - a click on a tab of a tab control around the list: a refused entry keeps the tab in front;
//   a tab changed otherwise (keys, the window's own steps) takes it once the change is done,
//   and a refused entry brings the list's tab back to the front with its message;
// - the list sorted, scrolled, filled afresh or its row removed: taken before (a refill or a
//   removal that goes on after a refusal takes the box away with its row);
// - the focus leaving the window (another window, another program);
// - a command button of the window and every run of its function box (takeTypedEntries), and
//   the window closing (the frame's closing takes the entries first).
// Only an entry the person changed is taken: a box opened and left as it was closes quietly.
// Escape (the window's own key handling) calls `close`, which hides the box without taking.
//
// Kept by the window as a member, so that nothing reaches `take` once the window is being
// destroyed.
class ListEditor : public QObject {
    Q_OBJECT

public:
    // `window` is the working window that holds the list; `editor` the box, a hidden child of the
    // window (of the list's viewport, or of the page that holds the list).
    ListEditor(QWidget* window, ListView* list, TextBase* editor, std::function<bool()> takeEntry);
    ~ListEditor() override;

    // Lays the box over the cell (row, column) with `text`, shows it, gives it the focus, its
    // text selected.
    void open(int row, int column, const QString& text);
    bool isOpen() const { return m_open; }
    // The row the box is open on, wherever sorting moved it; -1 when closed or the row is gone.
    int row() const;
    // Hides the box without taking what it holds (Escape; the window after taking it).
    void close();
    // Takes what the box holds when it is open and was changed; true when nothing was refused.
    bool take();

    TextBase* editor() const { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void focusChanged(QWidget* old, QWidget* now);
    // Takes the entry after the event now running has ended (a tab changed by keys or by the
    // window's steps): a refusal's message may not interrupt the change half way.
    void takeLater();
    // Takes the entry for a change that cannot be stopped (a sort, a scroll, the rows going, the
    // focus leaving): a refused entry is told once, not again by the next such change.
    bool takeOnce();

    QPointer<QWidget> m_window;
    QPointer<ListView> m_list;
    QPointer<TextBase> m_editor;
    std::function<bool()> m_take;
    QPersistentModelIndex m_cell;
    QString m_opened; // the text the box was opened with
    QString m_refusedOnce; // the entry refused by a change that goes on without the person (told once)
    bool m_open = false;
    bool m_taking = false;
    QList<QPointer<QObject>> m_watched;
};

} // namespace tarvik::ui
