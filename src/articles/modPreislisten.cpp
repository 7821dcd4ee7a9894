#include "articles/modPreislisten.h"

#include "db/DbError.h"
#include "db/TableRow.h"
#include "db/UnitOfWork.h"

namespace tarvik::articles::modPreislisten {

void PreislisteFreigeben(db::UnitOfWork& unit, const db::TableRow& kopf)
{
    const QVariant mandant = kopf.value(QStringLiteral("Mandant"));
    const QVariant preislisteID = kopf.value(QStringLiteral("PreislisteID"));
    // The customers' assignments name the list without a reference the database keeps; a list
    // still assigned is refused as the server refuses any row that others refer to.
    const qint64 zugeordnet = unit.scalar(QStringLiteral("SELECT COUNT(*) FROM KundenPreislisten WHERE Mandant = ? AND "
                                                         "PreislisteID = ?"),
                                      { mandant, preislisteID })
                                  .toLongLong();
    if (zugeordnet > 0)
        throw db::DbError(
            db::ErrorCategory::Integrity, QStringLiteral("The price list is still assigned to %1 customer(s).").arg(zugeordnet));
    unit.exec(
        QStringLiteral("DELETE FROM Preislistenposition WHERE Mandant = ? AND PreislisteID = ?"), { mandant, preislisteID });
}

} // namespace tarvik::articles::modPreislisten
