#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace tarvik::ui {
class ListView;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::test {

// The events that take an editor laid over a list away, as a person causes them (through the
// event delivery, not by calling the window), for the tables of the windows that have such an
// editor: each window's table runs every event on a value typed into its editor and checks that
// the value was taken, or refused with the number check's message, never replaced.
enum class EditorEreignis {
    Kopfklick, // a click on a column header (sorts the list)
    Zeilenklick, // a click on another row
    KlickUnterDenZeilen, // a click on the list below its rows
    Sortiert, // the list sorted by the window
    Mausrad, // the mouse wheel over the list
    Reiterklick, // a click on another tab of the tab control around the list
    Neufuellen, // the list filled afresh by the window's own step
    FokusVerloren, // another window takes the focus
    Schliessen, // the window closed
};

QString name(EditorEreignis e);

// A window with its editor open and a value typed into it.
struct OffenerEditor {
    QWidget* window = nullptr;
    ui::ListView* list = nullptr;
    ui::TextBox* editor = nullptr;
    int row = 0; // the row the editor is open on
    int andererReiter = -1; // a tab of the tab control around the list other than the list's
    std::function<void()> neuFuellen; // the window's step that fills the list afresh
};

// Every event, and those a window has (a tab control only where there is one).
QList<EditorEreignis> editorEreignisse(const OffenerEditor& offen);

// Types `text` over what the editor shows (replacing it, as a person who selected it all does).
void editorTippen(ui::TextBox* editor, const QString& text);

// Causes the event. Closing returns what QWidget::close returned; the others true.
bool editorEreignis(EditorEreignis e, const OffenerEditor& offen);

} // namespace tarvik::test
