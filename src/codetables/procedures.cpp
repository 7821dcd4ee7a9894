/*
 * Registers one named query under the owner "codetables"; its lambda gets the database and the
 * parameters when it is called.
 */
#include "codetables/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"

namespace tarvik::codetables {

void registerProcedures(db::ProcedureRegistry& registry)
{
    const QString owner = QStringLiteral("codetables");

    // A change reason of a client company, by its id.
    registry.add(owner, QStringLiteral("zrp_AenderungsgrundAnzeigen"),
        { { QStringLiteral("@AenderungsgrundID"), QMetaType::Int }, { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            // The values follow the order of the question marks, client first, which is the
            // reverse of the parameter list above.
            return db.query(QStringLiteral("SELECT * FROM Aenderungsgruende WHERE Mandant = ? AND AenderungsgrundID = ?"),
                { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("AenderungsgrundID")) });
        });
}

} // namespace tarvik::codetables
