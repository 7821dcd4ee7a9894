#pragma once

#include <QString>

namespace tarvik {

// Removes every password from a connection text before it is shown to a person or written to
// a log: the values of "Password", "Pwd" and "PASSWORD" keys become "***". The rest of the
// text stays as it was, so a person can still see which server and database were meant.
QString withoutPassword(const QString& connectionText);

} // namespace tarvik
