#pragma once

#include <functional>

class QObject;
class QWidget;

namespace tarvik::ui {

class TextBase;

// What a person types counts.
//
// Boxes that take what is typed into them only when the person confirms it with Enter (a
// quantity editor laid over a cell of a list) are declared with their window: `take` takes the
// box's text as Enter does and returns false when it refuses it, its message shown and the box
// left open with the entry. Before anything of the window acts on what it shows — a click of any
// of its command buttons (mouse, Space, Enter on the button, its access key) and every run of its
// function box — `takeTypedEntries` takes what is typed into each such box that is shown, so that
// a value typed without Enter counts; an entry refused stops the action.
void addConfirmedEntry(QWidget* window, QWidget* box, std::function<bool()> take);
// Takes the entries of the window that holds `widget` (the nearest one with declared boxes, up to
// the border of a window of its own); true when nothing was refused (or nothing open).
bool takeTypedEntries(QWidget* widget);

// A key that the format of `box` refused as the person typed it (a letter in an amount box; not
// a key beyond the box's length, nor a text the program puts in) calls `tell`, once the key's own
// handling has ended and once for the keys refused until then: one message per refused entry,
// not one per key typed on while the message was coming up. `context` ends the connection.
void onKeyRefused(TextBase* box, QObject* context, std::function<void()> tell);

} // namespace tarvik::ui
