#pragma once

#include "ui/LookupRows.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace tarvik::ui {

// One column of a lookup combo: its caption in the drop-down and its width in twips
// (0: the column carries data for the window's code and takes no room in the list).
struct LookupColumn {
    QString caption;
    int widthTwips = 0;
    // The cells are numbers in the C spelling the windows read ("12.5"); the drop-down shows
    // them in German form ("12,5").
    bool number = false;
};

// What a provider hands a lookup combo for one key: the columns, which column is the bound
// value and which one is shown (both counted from 1), and the rows, cell n going to column n.
// A row may hold more or fewer cells than there are columns. `names` names the cells by where
// they come from (the result column, "PLZOrt" for the town), cell n by names[n - 1]; windows
// read a chosen row's cells by these names. Without names the columns' captions name them.
struct LookupList {
    QList<LookupColumn> columns;
    QStringList names;
    int boundColumn = 1;
    int displayColumn = 2;
    bool autoComplete = true;
    LookupRows rows;
};

// Source of lookup rows by key. The combo knows no SQL: the services' filler implements this
// over the stored procedures (the filters being the values it read from the window's other
// controls), tests implement it with fixed rows.
class LookupProvider {
public:
    virtual ~LookupProvider() = default;
    virtual LookupList lookup(const QString& key, const QVariantMap& filters) = 0;
};

} // namespace tarvik::ui
