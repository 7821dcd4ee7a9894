/*
 * Registers the stored procedures of this area: one that sets up a client company and two that
 * list rows for display. The set-up checks its number and then passes control to modOrganisation
 * inside a unit of work, while the lists are plain queries. Parameters are declared with a leading
 * @ and read without it.
 */
#include "partners/organisation/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "partners/organisation/modOrganisation.h"

namespace tarvik::partners::organisation {

namespace {

const QString kOwner = QStringLiteral("partners");

} // namespace

void registerProcedures(db::ProcedureRegistry& registry)
{
    // The set-up of a new client company: its base rows, number ranges and the rows the
    // subsystems add (modOrganisation::MandantEinrichten); inside the caller's unit of work.
    registry.add(kOwner, QStringLiteral("zrp_MandantAnlegen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@Anwender"), QMetaType::QString, {}, QStringLiteral("Mandantenstamm.Anwender") } },
        [](db::Database& db, const db::Params& p) {
            // The null test comes first, so int32 is read only from a parameter that has a value.
            // A null or unknown number is reported as a parameter error before any row is copied.
            const QVariant mandant = p.value(QStringLiteral("Mandant"));
            if (db::values::isNull(mandant)
                || db::values::isNull(db.scalar(QStringLiteral("SELECT Mandant FROM Mandantenstamm WHERE Mandant = ?"),
                    { p.int32(QStringLiteral("Mandant")) })))
                throw db::ParameterError(
                    QStringLiteral("Procedure zrp_MandantAnlegen: parameter @Mandant names no client company "
                                   "(Mandantenstamm): %1.")
                        .arg(db::quotedValue(mandant)));
            // The body must be fit to run more than once. MandantEinrichten allows for that by
            // leaving rows alone whose key is already there.
            db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
                modOrganisation::MandantEinrichten(unit, p.int32(QStringLiteral("Mandant")), p.text(QStringLiteral("Anwender")));
            });
            // The set-up has no rows to show, so the result is an empty set.
            return db::RowSet();
        });

    // The sites of a client company, for the client-company window.
    registry.add(kOwner, QStringLiteral("zrp_StandorteAnzeigen"), { { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            // Sorted by StandortID so that the list keeps the same order each time it is loaded.
            return db.query(QStringLiteral("SELECT StandortID, Name1, Strasse, PLZ, ORT FROM Standorte WHERE Mandant = ? "
                                           "ORDER BY StandortID"),
                { p.int32(QStringLiteral("Mandant")) });
        });

    // The own delivery addresses of a site.
    registry.add(kOwner, QStringLiteral("zrp_LieferadressenAnzeigen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@StandortID"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            // Both conditions are needed: site numbers are drawn per client company, so StandortID
            // 3 may exist in several of them, and without Mandant their addresses would be mixed.
            return db.query(QStringLiteral("SELECT LieferadressID, Name1, Strasse, PLZ, ORT FROM Lieferadressen "
                                           "WHERE Mandant = ? AND StandortID = ? ORDER BY LieferadressID"),
                { p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("StandortID")) });
        });
}

} // namespace tarvik::partners::organisation
