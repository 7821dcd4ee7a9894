/*
 * Tests whether a supplier number is taken by counting rows under either spelling, both bound as
 * text and the typed one without its outer blanks.
 */
#include "partners/modLieferanten.h"

#include "db/Database.h"

namespace tarvik::partners::modLieferanten {

bool NummerVergeben(db::Database& db, qint32 mandant, qint32 nummer, const QString& getippt)
{
    return db.scalar(
                 QStringLiteral("SELECT COUNT(*) FROM Lieferanten WHERE Mandant = ? AND (LieferantID = ? OR LieferantID = ?)"),
                 { mandant, QString::number(nummer), getippt.trimmed() })
               .toLongLong()
        > 0;
}

} // namespace tarvik::partners::modLieferanten
