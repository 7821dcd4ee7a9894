#pragma once

#include <QDate>
#include <QString>

namespace tarvik::articles::modChargenschluessel {

// The example a batch key gives while it is edited: the year (four digits) and the month
// (without a leading zero) in front of the start value, each followed by the separator, as the
// flags ask. The numbers the batch-number service composes from the stored key carry the
// two-digit month and the stored value plus 1.
QString Beispiel(bool jahr, bool monat, const QString& trennzeichen, const QString& wertVon, const QDate& heute);

} // namespace tarvik::articles::modChargenschluessel
