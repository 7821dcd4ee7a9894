#include "partners/organisation/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "partners/organisation/modOrganisation.h"

namespace tarvik::partners::organisation {

namespace {

const QString kOwner = QStringLiteral("partners");

qint32 i32(const db::Params& p, const char* name)
{
    return qint32(p.integer(QString::fromLatin1(name)));
}

} // namespace

void registerProcedures(db::ProcedureRegistry& registry)
{
    // The set-up of a new client company: its base rows, number ranges and the rows the
    // subsystems add (modOrganisation::MandantEinrichten); inside the caller's unit of work.
    registry.add(kOwner, QStringLiteral("zrp_MandantAnlegen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@Anwender"), QMetaType::QString, {}, QStringLiteral("Mandantenstamm.Anwender") } },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            modOrganisation::MandantEinrichten(unit, i32(p, "Mandant"), p.text(QStringLiteral("Anwender")));
            unit.commit();
            return db::RowSet();
        });

    // The sites of a client company, for the client-company window.
    registry.add(kOwner, QStringLiteral("zrp_StandorteAnzeigen"), { { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT StandortID, Name1, Strasse, PLZ, ORT FROM Standorte WHERE Mandant = ? "
                                           "ORDER BY StandortID"),
                { i32(p, "Mandant") });
        });

    // The own delivery addresses of a site.
    registry.add(kOwner, QStringLiteral("zrp_LieferadressenAnzeigen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@StandortID"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT LieferadressID, Name1, Strasse, PLZ, ORT FROM Lieferadressen "
                                           "WHERE Mandant = ? AND StandortID = ? ORDER BY LieferadressID"),
                { i32(p, "Mandant"), i32(p, "StandortID") });
        });
}

} // namespace tarvik::partners::organisation
