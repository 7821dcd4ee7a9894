#pragma once

#include "core/Decimal.h"

#include <QString>
#include <QStringList>

namespace tarvik::ui {
class ListView;
} // namespace tarvik::ui

// What the lists of the posting windows have in common: their cells, and their rows keyed by the
// index of the value each shows, so that a list sorted by a column still finds the value of a
// row.
namespace tarvik::warehouse::listenzeilen {

// A quantity, weight or amount with two decimals in the German notation ("1.234,50").
QString zahl2(const Decimal& d);
// A weight in kilograms in the German notation: two decimals, more only where the value has them
// ("1.000,00", "0,125"), so that a box read back gives the weight it was given.
QString gewicht(const Decimal& d);
// A stock quantity in a list column: two decimals, more only where the value has them
// ("103,00", "0,1250"), the same form in every row.
QString menge(const Decimal& d);
// What a posting wrote, as its confirmation names it after the message: quantity and unit,
// article, batch ("-" for none) and stock unit ("5,00 Kanister, 10010, 2026-12-0001, 17").
QString gebucht(const Decimal& menge, const QString& einheit, const QString& artikel, const QString& charge, qint64 buchungsID);
// An id, empty for none (0).
QString id(qint64 v);
// A flag cell of a lookup row ("Wahr", "True", "1", "-1").
bool wahr(const QString& text);
// The keys of `anzahl` rows: the index of each row's value.
QStringList schluessel(qsizetype anzahl);
// The index of the value that row `row` of `lv` shows, -1 for none (or one out of `anzahl`).
int index(const ui::ListView* lv, int row, qsizetype anzahl);

} // namespace tarvik::warehouse::listenzeilen
