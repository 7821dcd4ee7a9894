#pragma once

#include <QPixmap>

namespace tarvik::shell::Pictures {

// The pictures of the shell's windows, drawn in code so that they scale with the size asked for
// and need no image files: the product logo, the tool bar's edit, create and printer pictures,
// and the pictures of the navigation trees.

QPixmap logo(int size);
QPixmap edit(int size = 24); // create/edit button in edit mode
QPixmap create(int size = 24); // create/edit button in create mode
QPixmap printer(int size = 24); // the printer drop-down
// A menu group of the navigation: a coloured folder, the colour following the group's number.
QPixmap group(int number, int size = 16);
QPixmap entry(int size = 16); // an entry of a group
QPixmap subEntry(int size = 16); // an entry below an entry

} // namespace tarvik::shell::Pictures
