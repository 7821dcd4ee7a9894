#include "services/lookup/lookups.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "services/lookup/LookupKeyBuilder.h"
#include "services/lookup/LookupProcedures.h"

namespace tarvik::services {

namespace {

// The lookup keys of the status names: how the combos filled from them show their rows.
void registerLookupKeys(db::ProcedureRegistry& registry)
{
    using namespace lookup::build;
    QList<LookupKey> k;
    {
        FilterInput modul = plain("@Modul", "", QMetaType::QString);
        modul.source = Source::ModuleArgument;
        FilterInput sprache = plain("@Sprache", "", QMetaType::QString);
        sprache.source = Source::LanguageArgument;
        k << key(S, QStringLiteral("zrp_VerarbeitungsstatusAnzeigen"), procs({ "zrp_VerarbeitungsstatusAnzeigen" }), "cmbVA",
            { C(id, 0), C(QStringLiteral("VA"), 0), C(QStringLiteral("Status"), 3000) }, 1, 3,
            { P("VAVon"), P("VABis"), T("Sprache") }, { modul, sprache });
    }
    lookup::registerKeys(registry, k);
}

} // namespace

void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    registerLookupKeys(registry);
    // The processing-state ranges of a module with their names in one language: VAVon and
    // VABis and the name as "Sprache". The language names a text column of the table; a code
    // the table has no column for, or an empty name, gives the English ("GB") text.
    registry.add(QStringLiteral("services"), QStringLiteral("zrp_VerarbeitungsstatusAnzeigen"),
        lookup::lookupParams(
            { { QStringLiteral("@Modul"), QMetaType::QString, {}, QStringLiteral("VerarbeitungsstatusTexte.Modul") },
                { QStringLiteral("@Sprache"), QMetaType::QString, {} } }),
        [](db::Database& db, const db::Params& p) {
            const QString table = QStringLiteral("VerarbeitungsstatusTexte");
            const QString wanted = p.text(QStringLiteral("Sprache")).trimmed();
            QString language = QStringLiteral("GB");
            for (const QString& column : db.columns(table)) {
                if (column.compare(wanted, Qt::CaseInsensitive) == 0
                    && column.compare(QLatin1String("Modul"), Qt::CaseInsensitive) != 0
                    && column.compare(QLatin1String("VAVon"), Qt::CaseInsensitive) != 0
                    && column.compare(QLatin1String("VABis"), Qt::CaseInsensitive) != 0)
                    language = column;
            }
            lookup::LookupQuery q(p,
                QStringLiteral("VAVon, VABis, COALESCE(NULLIF(") + language + QStringLiteral(", ''), GB) AS Sprache, Modul"),
                table);
            q.filterText(QStringLiteral("Modul"), QStringLiteral("Modul = ?"));
            q.orderBy(QStringLiteral("VAVon, VABis"));
            return q.run(db);
        });
}

} // namespace tarvik::services
