/*
 * Supplies the exception for a reversed quantity range and converts numbers between typed text,
 * Decimal and bound values.
 */
#include "articles/modPartnerartikel.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "services/modTextkonvertierung.h"

#include <QDateTime>

namespace tarvik::articles {

BereichUmgekehrt::BereichUmgekehrt()
    : std::runtime_error("The quantity range begins above its end.")
{
}

QVariant zahlWert(const Decimal& value)
{
    return value.toVariant();
}

// Blanks around the number are ignored, so " 12 " reads as "12".
std::optional<Decimal> zahlAusText(const QString& text)
{
    return Decimal::parse(QStringView(text).trimmed());
}

} // namespace tarvik::articles
