#pragma once

#include <QStringList>
#include <QTextStream>

namespace tarvik::tabrix {

// The database setup program, as a function so that tests can run it in-process.
// Returns the exit code: 0 success, 1 failure of the database or the target, 2 bad use.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

QString usage();

} // namespace tarvik::tabrix
