/*
 * Finds cell names in a list and logs those that a widget lacks.
 */
#include "ui/CellNames.h"

#include <QWidget>

namespace tarvik::ui {

Q_LOGGING_CATEGORY(cellNames, "tarvik.cells")

int indexOfName(const QStringList& names, QAnyStringView name)
{
    // The first match wins, so of two names that differ only in case the later one is never
    // returned.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (QAnyStringView::compare(names.at(i), name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void reportUnknownCell(const QWidget* owner, QAnyStringView name)
{
    qCCritical(cellNames).noquote()
        << QStringLiteral("%1 has no cell named \"%2\"").arg(owner ? owner->objectName() : QString(), name.toString());
}

} // namespace tarvik::ui
