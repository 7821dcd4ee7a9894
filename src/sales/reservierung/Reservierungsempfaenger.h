#pragma once

#include <QDateTime>
#include <QString>

namespace tarvik::sales {

// The window a manual reservation reports to (the order window): whether the position's
// article and natural-rebate quantities are fully reserved, and whether the position holds
// reservations at all, which keeps its warehouse, article, quantity and delivery date fixed.
class Reservierungsempfaenger {
public:
    virtual ~Reservierungsempfaenger() = default;
    virtual void ReservierungGemeldet(bool bolReservierung, bool bolNRReservierung, bool reserviert) = 0;
    // The delivery date new reservation rows carry (the position's).
    virtual QDateTime ReservierungLiefertermin() const = 0;
    // The token of the mark the window holds the order under (empty: it holds none); the
    // reservations made from it are written only while the order's head still carries it.
    virtual QString ReservierungKennung() const = 0;
};

} // namespace tarvik::sales
