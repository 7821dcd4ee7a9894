#pragma once

#include "core/Decimal.h"

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

// What the windows of partner articles and price lists share: the quantity range check and the
// numbers as typed and bound.
namespace tarvik::articles {

// A quantity range whose "ab" lies above its "bis" (600 – 550) matches no quantity: a scale row
// or price-list position with one is refused with message 1801, nothing written.
class BereichUmgekehrt : public std::runtime_error {
public:
    BereichUmgekehrt();
    static constexpr qint32 Meldung = 1801;
};

// A Decimal as the value bound for a NUMERIC column.
QVariant zahlWert(const Decimal& value);
// A number the person typed ("1.234,5", "12"): nothing when the text is not a number.
std::optional<Decimal> zahlAusText(const QString& text);

} // namespace tarvik::articles
