#include "warehouse/procedures.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"
#include "partners/organisation/modOrganisation.h"
#include "warehouse/engine/modLagerbuchung.h"
#include "warehouse/lists/procedures.h"
#include "warehouse/posting/procedures.h"
#include "warehouse/stocktaking/procedures.h"

#include <algorithm>

namespace tarvik::warehouse {

namespace {

const QString kOwner = QStringLiteral("warehouse");
// A deletion that finds nothing to delete.
constexpr qint32 kMeldungNichtsZuLoeschen = 1498;

} // namespace

void registerProcedures(db::ProcedureRegistry& registry)
{
    lists::registerProcedures(registry);
    stocktaking::registerProcedures(registry);
    posting::registerProcedures(registry);

    // The unit procedure of sales (reserve, release, deliver) is not registered: it would change
    // stock with no document (a release of what the orders' reservation rows still hold, an issue
    // without a journal row). Sales and stocktaking reserve and deliver through
    // modLagerbuchung::EinheitenAktualisieren inside the unit of work that writes their rows.

    // What the movement journal takes from committed units of a user and client: the unit
    // @BuchungsID, or the units @BuchungsID to @BuchungsIDBis (a commit's units have consecutive
    // numbers), in the order of their numbers.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_LagerbewegungTmpLagerbuchung"),
        { { QStringLiteral("@Anwender"), QMetaType::QString, {}, QStringLiteral("Buchungseinheiten.Anwender") },
            { QStringLiteral("@BuchungsID"), QMetaType::LongLong }, { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@BuchungsIDBis"), QMetaType::LongLong, qint64(0),
                QStringLiteral("Buchungseinheiten.BuchungsID") } },
        [](db::Database& db, const db::Params& p) {
            const QString name = QStringLiteral("zrp_mod_LG_LagerbewegungTmpLagerbuchung");
            for (const char* pflicht : { "Anwender", "BuchungsID", "Mandant" })
                if (db::values::isNull(p.value(QString::fromLatin1(pflicht))))
                    throw db::ParameterError(
                        QStringLiteral("Procedure %1: parameter @%2 is missing.").arg(name, QString::fromLatin1(pflicht)));
            const qint64 von = p.integer(QStringLiteral("BuchungsID"));
            const qint64 bis = std::max(von, p.integer(QStringLiteral("BuchungsIDBis")));
            return db.query(QStringLiteral("SELECT Mandant, BuchungsartID, BuchungsID, ArtikelNr, Menge, StandortID, "
                                           "MengeneinheitID, LagerID, LagerbereichID, LagerzoneID, Stellplatz, Charge, "
                                           "Verfalldatum, Buchungstext, AnzahlAnbruch, BelegNr, BelegPosition, Belegdatum "
                                           "FROM Buchungseinheiten WHERE Mandant = ? AND Anwender = ? "
                                           "AND BuchungsID BETWEEN ? AND ? ORDER BY BuchungsID"),
                { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("Anwender")), von, bis });
        });

    // The stock of an article in a warehouse, one row per batch (no batch: one row), over the
    // units that hold stock, with the unit of quantity of the batch's units; @Charge (optional)
    // narrows it to one batch. The stock overview's batch rows of a warehouse and the available
    // stock of the order window read it.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_BestandChargenLager"),
        { { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@ArtikelNr"), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") },
            { QStringLiteral("@StandortID"), QMetaType::Int }, { QStringLiteral("@LagerID"), QMetaType::Int },
            { QStringLiteral("@Charge"), QMetaType::QString, db::kNullDefault, QStringLiteral("Buchungseinheiten.Charge") } },
        [](db::Database& db, const db::Params& p) {
            QVariantList werte { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")),
                p.integer(QStringLiteral("StandortID")), p.integer(QStringLiteral("LagerID")) };
            QString charge;
            if (!db::values::isNull(p.value(QStringLiteral("Charge")))) {
                charge = QStringLiteral(" AND Charge = ?");
                werte.append(p.text(QStringLiteral("Charge")));
            }
            return db.query(
                QStringLiteral("SELECT g.Charge, me.Mengeneinheit, g.Menge, g.Sperrmenge, g.Vormerkungen, g.Quarantaenemenge, "
                               "g.Reserviermenge FROM (SELECT Mandant, COALESCE(Charge, '') AS Charge, MAX(MengeneinheitID) "
                               "AS MengeneinheitID, SUM(Menge) AS Menge, SUM(COALESCE(Sperrmenge, 0)) AS Sperrmenge, "
                               "SUM(COALESCE(Vormerkungen, 0)) AS Vormerkungen, SUM(COALESCE(Quarantaenemenge, 0)) AS "
                               "Quarantaenemenge, SUM(COALESCE(Reserviermenge, 0)) AS Reserviermenge FROM Buchungseinheiten "
                               "WHERE Mandant = ? AND ArtikelNr = ? AND StandortID = ? AND LagerID = ? AND Menge > 0")
                    + charge
                    + QStringLiteral(" GROUP BY Mandant, COALESCE(Charge, '')) g LEFT JOIN Mengeneinheiten me ON me.Mandant = "
                                     "g.Mandant AND me.MengeneinheitID = g.MengeneinheitID ORDER BY g.Charge"),
                werte);
        });

    // The purchase-order positions of a supplier that can still be received, with the order
    // year of each position: positions not yet received in full and still open, also when part
    // of them is invoiced or paid already, of orders still open (below 110, as the disposition
    // lists count them).
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_BuchungAusBestellung"),
        { { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@LieferantID"), QMetaType::QString, {}, QStringLiteral("Lieferanten.LieferantID") } },
        [](db::Database& db, const db::Params& p) {
            return db.query(
                QStringLiteral(
                    "SELECT p.BestellNr, p.Bestelljahr, p.Bestellposition, p.ArtikelNr, a.ArtikelbezKurz, p.Menge, "
                    "p.Liefermenge, p.Preis, p.PreisProeinheit, p.Rabatt, p.ChargeEigene, p.ChargeLieferant, p.LagerID, "
                    "l.Lager, p.StandortID, s.Name1, p.Lieferdatum, p.MengeneinheitID, a.WaehrungsID, p.PreiseinheitID, "
                    "a.Verfallzeit FROM Bestellposition p "
                    "JOIN Bestellkopf k ON k.Mandant = p.Mandant AND k.BestellNr = p.BestellNr AND k.Bestelljahr = p.Bestelljahr "
                    "LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr "
                    "LEFT JOIN Lager l ON l.Mandant = p.Mandant AND l.LagerID = p.LagerID "
                    "LEFT JOIN Standorte s ON s.Mandant = p.Mandant AND s.StandortID = p.StandortID "
                    "WHERE p.Mandant = ? AND p.LieferantID = ? AND p.Menge > p.Liefermenge AND p.Verarbeitungsstatus < 110 "
                    "AND k.Verarbeitungsstatus < 110 "
                    "ORDER BY p.Bestelljahr, p.BestellNr, p.Bestellposition"),
                { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("LieferantID")) });
        });

    // The bins of a zone with their packing means and unit.
    registry.add(kOwner, QStringLiteral("zrp_Stellplaetze"),
        { { QStringLiteral("@LagerID"), QMetaType::Int }, { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@StandortID"), QMetaType::Int }, { QStringLiteral("@LagerbereichID"), QMetaType::Int },
            { QStringLiteral("@LagerzoneID"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return db.query(
                QStringLiteral("SELECT s.Stellplatz, s.Gang, s.Fach, s.Ebene, s.Laenge, s.Hoehe, s.Breite, s.PackmittelID, "
                               "p.Packmittel, s.MengeneinheitID, m.Mengeneinheit, s.SperreJN, s.DatumSperre, s.InventurJN, "
                               "s.DatumInventur, s.GewichtMax, s.GewichtBelegt, s.GewichtFrei, s.MischstellplatzJN "
                               "FROM Stellplaetze s "
                               "LEFT JOIN Packmittel p ON p.Mandant = s.Mandant AND p.PackmittelID = s.PackmittelID "
                               "LEFT JOIN Mengeneinheiten m ON m.Mandant = s.Mandant AND m.MengeneinheitID = s.MengeneinheitID "
                               "WHERE s.Mandant = ? AND s.LagerID = ? AND s.LagerbereichID = ? AND s.LagerzoneID = ? "
                               "ORDER BY s.Gang, s.Fach, s.Ebene, s.Stellplatz"),
                { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("LagerID")),
                    p.integer(QStringLiteral("LagerbereichID")), p.integer(QStringLiteral("LagerzoneID")) });
        });

    // The flags of one posting type, as the posting window reads them.
    registry.add(kOwner, QStringLiteral("zrp_BuchungsartenAuswerten"),
        { { QStringLiteral("@BuchungsartID"), QMetaType::Int }, { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return db.query(
                QStringLiteral("SELECT WareneingangssperreJN, UmbuchungJN, AbgangJN, ZugangJN, TransportBestJN, DSPreisJN, "
                               "EKPreisJN, VKPreisJN, ProtokollierungJN, SperrgrundID FROM Buchungsarten "
                               "WHERE Mandant = ? AND BuchungsartID = ?"),
                { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("BuchungsartID")) });
        });

    registry.add(kOwner, QStringLiteral("zrp_mod_LG_tmpLagerbuchungDELETE"),
        { { QStringLiteral("@Anwender"), QMetaType::QString, {}, QStringLiteral("tmpLagerbuchung.Anwender") },
            { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            if (unit.exec(QStringLiteral("DELETE FROM tmpLagerbuchung WHERE Mandant = ? AND Anwender = ?"),
                    { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("Anwender")) })
                == 0)
                throw db::Refusal(kMeldungNichtsZuLoeschen,
                    QStringLiteral("zrp_mod_LG_tmpLagerbuchungDELETE: user %1 has no scratch rows in client company %2.")
                        .arg(p.text(QStringLiteral("Anwender")))
                        .arg(p.integer(QStringLiteral("Mandant"))));
            unit.commit();
            return db::RowSet();
        });

    registry.add(kOwner, QStringLiteral("zrp_mod_LG_tmpLagerbuchungEinheitDELETE"),
        { { QStringLiteral("@tmpBuchungsID"), QMetaType::LongLong }, { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            if (unit.exec(QStringLiteral("DELETE FROM tmpLagerbuchung WHERE Mandant = ? AND tmpBuchungsID = ?"),
                    { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("tmpBuchungsID")) })
                == 0)
                throw db::Refusal(kMeldungNichtsZuLoeschen,
                    QStringLiteral("zrp_mod_LG_tmpLagerbuchungEinheitDELETE: client company %1 has no scratch row %2.")
                        .arg(p.integer(QStringLiteral("Mandant")))
                        .arg(p.integer(QStringLiteral("tmpBuchungsID"))));
            unit.commit();
            return db::RowSet();
        });
}

void registerSetupSteps()
{
    partners::modOrganisation::EinrichtungsschrittHinzufuegen(
        kOwner, [](db::UnitOfWork& unit, qint32 mandant, const QString& anwender) {
            modLagerbuchung::BasisdatenAnlegen(unit, mandant, anwender);
        });
}

} // namespace tarvik::warehouse
