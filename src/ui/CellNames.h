#pragma once

#include <QAnyStringView>
#include <QLoggingCategory>
#include <QStringList>

class QWidget;

namespace tarvik::ui {

// Lists and lookup combos name their cells by the data they hold, and windows read the cells by
// these names, never by a counted position. A name a list lacks is the reading code's fault:
// it goes to this category as a critical message (the test programs fail on it) and reads as
// empty.
Q_DECLARE_LOGGING_CATEGORY(cellNames)

// The index (from 0) of `name` in `names`, compared without regard to case; -1 when absent.
int indexOfName(const QStringList& names, QAnyStringView name);

// Reports a read of the cell `name` that `owner` does not have.
void reportUnknownCell(const QWidget* owner, QAnyStringView name);

} // namespace tarvik::ui
