/*
 * Works out an invoice's due date and discount deadline by adding days to its date.
 */
#include "services/document/Zahlungsziel.h"

namespace tarvik::services::document {

namespace {

qint64 tage(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

} // namespace

QDate Faelligkeit(const QDate& rechnungsdatum, const QVariant& nettotage, const QVariant& skontotage)
{
    if (!rechnungsdatum.isValid())
        return {};
    // Blank text counts as no net days, but 0 is a value: net 0 is due on the invoice date, net
    // Null with discount 14 after 14 days.
    const bool netto = nettotage.isValid() && !nettotage.isNull() && !nettotage.toString().trimmed().isEmpty();
    return rechnungsdatum.addDays(netto ? tage(nettotage) : tage(skontotage));
}

QDate Skontofrist(const QDate& rechnungsdatum, const QVariant& skontotage)
{
    return rechnungsdatum.isValid() ? rechnungsdatum.addDays(tage(skontotage)) : QDate();
}

} // namespace tarvik::services::document
