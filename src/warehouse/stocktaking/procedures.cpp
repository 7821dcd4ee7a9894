#include "warehouse/stocktaking/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "services/modVerarbeitungsstatus.h"
#include "warehouse/stocktaking/modInventur.h"

namespace tarvik::warehouse::stocktaking {

namespace {
const QString kOwner = QStringLiteral("warehouse");

db::ParamDecl ganz(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::Int };
}
} // namespace

void registerProcedures(db::ProcedureRegistry& registry)
{
    // A stocktaking's status is kept on its head, which has no year.
    services::modVerarbeitungsstatus::registerStatusTables(
        registry, { { QStringLiteral("InventurKopf"), QStringLiteral("InventurID"), {}, {}, {}, {} } });
    // Its steps through the status procedure: the control's printed lists, each from the status
    // of the list before to the next (modInventur::StatusWeiter). Closing clears the units'
    // marks and is the control's own step.
    services::modVerarbeitungsstatus::registerStatusSteps(registry, QStringLiteral("InventurKopf"), [](qint32 von, qint32 nach) {
        namespace S = modInventur::Status;
        return (von == S::Begonnen && nach == S::Zaehlliste) || (von == S::Zaehlliste && nach == S::Korrekturliste)
            || (von == S::Korrekturliste && nach == S::Bewertungsliste);
    });
    // The units of a warehouse (an area, a zone: 0 for none) that can be counted: those holding
    // stock (an emptied unit and the negative unit of an issue or transfer are not stock) and not
    // under stocktaking already.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_InventurBestandErfassen"),
        { ganz("@LagerID"), ganz("@Mandant"), ganz("@StandortID"), ganz("@LagerbereichID"), ganz("@LagerzoneID") },
        [](db::Database& db, const db::Params& p) {
            QString sql = QStringLiteral(
                "SELECT COALESCE(b.Stellplatz, '') AS Stellplatz, lb.Lagerbereich, b.LagerbereichID, lz.Lagerzone, "
                "b.LagerzoneID, b.ArtikelNr, a.ArtikelbezKurz, b.Menge, me.Mengeneinheit, b.MengeneinheitID, b.BuchungsID "
                "FROM Buchungseinheiten b "
                "LEFT JOIN Lagerbereiche lb ON lb.Mandant = b.Mandant AND lb.LagerID = b.LagerID "
                "AND lb.LagerbereichID = b.LagerbereichID "
                "LEFT JOIN Lagerzonen lz ON lz.Mandant = b.Mandant AND lz.LagerID = b.LagerID "
                "AND lz.LagerbereichID = b.LagerbereichID AND lz.LagerzoneID = b.LagerzoneID "
                "LEFT JOIN Artikelstamm a ON a.Mandant = b.Mandant AND a.ArtikelNr = b.ArtikelNr "
                "LEFT JOIN Mengeneinheiten me ON me.Mandant = b.Mandant AND me.MengeneinheitID = b.MengeneinheitID "
                "WHERE b.Mandant = ? AND b.StandortID = ? AND b.LagerID = ? AND b.Menge > 0 AND b.InventurJN = 0");
            QVariantList werte { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("StandortID")),
                p.integer(QStringLiteral("LagerID")) };
            if (p.integer(QStringLiteral("LagerbereichID")) != 0) {
                sql += QStringLiteral(" AND b.LagerbereichID = ?");
                werte << p.integer(QStringLiteral("LagerbereichID"));
            }
            if (p.integer(QStringLiteral("LagerzoneID")) != 0) {
                sql += QStringLiteral(" AND b.LagerzoneID = ?");
                werte << p.integer(QStringLiteral("LagerzoneID"));
            }
            sql += QStringLiteral(
                " ORDER BY lb.Lagerbereich, lz.Lagerzone, COALESCE(b.Stellplatz, ''), b.ArtikelNr, b.BuchungsID");
            return db.query(sql, werte);
        });

    // The stocktakings of a site, newest first.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_InventurKontrolle"), { ganz("@Mandant"), ganz("@StandortID") },
        [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT InventurID, Bemerkung, Verarbeitungsstatus, DatumAnlage, Anwender "
                                           "FROM InventurKopf WHERE Mandant = ? AND StandortID = ? ORDER BY InventurID DESC"),
                { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("StandortID")) });
        });
}

} // namespace tarvik::warehouse::stocktaking
