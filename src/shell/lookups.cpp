#include "shell/lookups.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "services/lookup/LookupProcedures.h"

namespace tarvik::shell {

void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    // The main menu groups with their captions in every language (one column per language
    // code): the group list of the menu-rights window. The menu is the same for every client
    // company and cannot be locked, so @Mandant and @bolSperreJN change nothing.
    registry.add(QStringLiteral("shell"), QStringLiteral("zrp_HauptmenueAnzeigen"), services::lookup::lookupParams(),
        [](db::Database& db, const db::Params&) {
            return db.query(QStringLiteral("SELECT * FROM MenueStruktur ORDER BY Reihenfolge, keyID"));
        });
}

} // namespace tarvik::shell
