#include "shell/lookups.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "services/lookup/LookupKeyBuilder.h"
#include "services/lookup/LookupProcedures.h"

namespace tarvik::shell {

namespace {

// The lookup keys of the menu procedures: how the combos filled from them show their rows.
void registerLookupKeys(db::ProcedureRegistry& registry)
{
    using namespace services::lookup::build;
    QList<LookupKey> k;
    {
        LookupKey groups = key(S, QStringLiteral("cmbMenueHauptgruppen"), procs({ "zrp_HauptmenueAnzeigen" }),
            "cmbMenueHauptgruppen", { C(id, 0), C(QStringLiteral("Sprache"), 0), C(QStringLiteral("Menügruppe"), 1900) }, 1, 2,
            { P("keyID"), { CellKind::LanguageColumn, {}, {} }, { CellKind::PersonLanguageColumn, {}, {} } });
        groups.personLanguage = { QStringLiteral("cmbPersonalMenue"), QStringLiteral("SprachKuerzel") };
        k << groups;
    }
    services::lookup::registerKeys(registry, k);
}

} // namespace

void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    registerLookupKeys(registry);
    // The main menu groups with their captions in every language (one column per language
    // code): the group list of the menu-rights window. The menu is the same for every client
    // company and cannot be locked, so @Mandant and @bolSperreJN change nothing.
    registry.add(QStringLiteral("shell"), QStringLiteral("zrp_HauptmenueAnzeigen"), services::lookup::lookupParams(),
        [](db::Database& db, const db::Params&) {
            return db.query(QStringLiteral("SELECT * FROM MenueStruktur ORDER BY Reihenfolge, keyID"));
        });
}

} // namespace tarvik::shell
