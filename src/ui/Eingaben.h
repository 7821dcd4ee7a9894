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
// `open` tells whether the box holds an entry to take (a box laid over a list on a tab page behind
// another is open while it is hidden); without it, a box shown is open. `drop` lets the entry go
// (without it, the box is hidden).
void addConfirmedEntry(
    QWidget* window, QWidget* box, std::function<bool()> take, std::function<bool()> open = {}, std::function<void()> drop = {});
// Lets go of the entries of the window's boxes without taking them (a window closed with an entry
// refused, as the person chose).
void dropTypedEntries(QWidget* window);
// Takes the entries of the window that holds `widget` (the nearest one with declared boxes, up to
// the border of a window of its own); true when nothing was refused (or nothing open).
bool takeTypedEntries(QWidget* widget);

// Lets `box` take only what a number is written with (digits, "," and ".", a leading "-"), as an
// amount box does, without the amount box's tidying on leaving: a letter is refused as it is
// typed (and told through onKeyRefused), and what is typed keeps its places.
void acceptNumberKeysOnly(TextBase* box);

// A key that the format of `box` refused as the person typed it (a letter in an amount box; not
// a key beyond the box's length, nor a text the program puts in) calls `tell`, once the key's own
// handling has ended and once for the keys refused until then: one message per refused entry,
// not one per key typed on while the message was coming up. `context` ends the connection.
void onKeyRefused(TextBase* box, QObject* context, std::function<void()> tell);

} // namespace tarvik::ui
