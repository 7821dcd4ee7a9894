#include "warehouse/posting/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "warehouse/posting/modBuchungserfassung.h"

namespace tarvik::warehouse::posting {

namespace {

const QString kOwner = QStringLiteral("warehouse");

db::ParamDecl ganz(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::Int };
}

db::ParamDecl text(const char* name, const char* column)
{
    return { QString::fromLatin1(name), QMetaType::QString, {}, QString::fromLatin1(column) };
}

// A stock unit with its place, unit of quantity and the names the lists show.
const QString kEinheitSpalten = QStringLiteral(
    "b.BuchungsID, b.ArtikelNr, b.Menge, COALESCE(b.Sperrmenge, 0) AS SMenge, COALESCE(b.Quarantaenemenge, 0) AS QMenge, "
    "COALESCE(b.Reserviermenge, 0) AS Reserviermenge, b.Charge, b.Verfalldatum, b.Gewicht, b.MengeneinheitID, "
    "me.Mengeneinheit, COALESCE(me.UmrechnungsfaktorKG, 1) AS UmrechnungsfaktorKG, b.AnbruchJN, b.StandortID, s.Name1, "
    "b.LagerID, l.Lager, b.LagerbereichID, lb.Lagerbereich, b.LagerzoneID, lz.Lagerzone, b.Stellplatz, b.ChargeLieferant, "
    "b.Preis, b.DatumBewegung ");

const QString kEinheitJoins
    = QStringLiteral("FROM Buchungseinheiten b "
                     "LEFT JOIN Mengeneinheiten me ON me.Mandant = b.Mandant AND me.MengeneinheitID = b.MengeneinheitID "
                     "LEFT JOIN Standorte s ON s.Mandant = b.Mandant AND s.StandortID = b.StandortID "
                     "LEFT JOIN Lager l ON l.Mandant = b.Mandant AND l.LagerID = b.LagerID "
                     "LEFT JOIN Lagerbereiche lb ON lb.Mandant = b.Mandant AND lb.LagerID = b.LagerID "
                     "AND lb.LagerbereichID = b.LagerbereichID "
                     "LEFT JOIN Lagerzonen lz ON lz.Mandant = b.Mandant AND lz.LagerID = b.LagerID "
                     "AND lz.LagerbereichID = b.LagerbereichID AND lz.LagerzoneID = b.LagerzoneID ");

// What can be taken from a unit: its quantity less blocked, quarantined and reserved stock.
const QString kFrei
    = QStringLiteral("(b.Menge - COALESCE(b.Sperrmenge, 0) - COALESCE(b.Quarantaenemenge, 0) - COALESCE(b.Reserviermenge, 0))");

// Units without an expiry date come last on both engines.
const QString kReihenfolge = QStringLiteral(
    " ORDER BY CASE WHEN b.Verfalldatum IS NULL THEN 1 ELSE 0 END, b.Verfalldatum, b.DatumBewegung, b.BuchungsID");

} // namespace

void registerProcedures(db::ProcedureRegistry& registry)
{
    // The bins a posting can place units on: empty ones (@bolFrei 0) or partly loaded ones with
    // capacity left (1), mixed bins (@bolMischstellplatzJN 1) or the others (0); never locked
    // bins or bins under stocktaking.
    registry.add(kOwner, QStringLiteral("zrp_StellplaetzeLagerbuchung"),
        { ganz("@LagerID"), ganz("@StandortID"), ganz("@LagerbereichID"), ganz("@LagerzoneID"), ganz("@Mandant"),
            { QStringLiteral("@bolFrei"), QMetaType::Bool }, { QStringLiteral("@bolSperreJN"), QMetaType::Bool, false },
            { QStringLiteral("@bolInventurJN"), QMetaType::Bool, false },
            { QStringLiteral("@bolMischstellplatzJN"), QMetaType::Bool } },
        [](db::Database& db, const db::Params& p) {
            const bool teilbelegt = p.boolean(QStringLiteral("bolFrei"));
            return db.query(
                QStringLiteral("SELECT s.Stellplatz, s.Gang, s.Fach, s.Ebene, s.GewichtMax, s.GewichtBelegt, s.GewichtFrei, "
                               "s.MischstellplatzJN, s.StandortID, s.LagerID, s.LagerbereichID, s.LagerzoneID "
                               "FROM Stellplaetze s WHERE s.Mandant = ? AND s.StandortID = ? AND s.LagerID = ? "
                               "AND s.LagerbereichID = ? AND s.LagerzoneID = ? AND s.SperreJN = 0 AND s.InventurJN = 0 "
                               "AND s.MischstellplatzJN = ? AND ")
                    + (teilbelegt ? QStringLiteral("s.GewichtBelegt > 0 AND s.GewichtFrei > 0")
                                  : QStringLiteral("s.GewichtBelegt = 0"))
                    + QStringLiteral(" ORDER BY s.Gang, s.Fach, s.Ebene, s.Stellplatz"),
                { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("StandortID")),
                    p.integer(QStringLiteral("LagerID")), p.integer(QStringLiteral("LagerbereichID")),
                    p.integer(QStringLiteral("LagerzoneID")), p.boolean(QStringLiteral("bolMischstellplatzJN")) ? 1 : 0 });
        });

    // The units of an article a transfer or an issue can take from: free quantity above 0, not
    // under stocktaking; oldest expiry, then oldest receipt first.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_ArtikelUmbuchen"),
        { ganz("@Mandant"), text("@ArtikelNr", "Buchungseinheiten.ArtikelNr") }, [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT ") + kEinheitSpalten + QStringLiteral(", ") + kFrei
                    + QStringLiteral(" AS FreieMenge ") + kEinheitJoins
                    + QStringLiteral("WHERE b.Mandant = ? AND b.ArtikelNr = ? AND b.InventurJN = 0 AND ") + kFrei
                    + QStringLiteral(" > 0") + kReihenfolge,
                { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")) });
        });

    // The same for one batch (and its expiry date when one is given).
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_ArtikelUmbuchenCharge"),
        { ganz("@Mandant"), text("@ArtikelNr", "Buchungseinheiten.ArtikelNr"), text("@Charge", "Buchungseinheiten.Charge"),
            { QStringLiteral("@Verfalldatum"), QMetaType::QDate, db::kNullDefault } },
        [](db::Database& db, const db::Params& p) {
            QString sql = QStringLiteral("SELECT ") + kEinheitSpalten + QStringLiteral(", ") + kFrei
                + QStringLiteral(" AS FreieMenge ") + kEinheitJoins
                + QStringLiteral("WHERE b.Mandant = ? AND b.ArtikelNr = ? AND b.InventurJN = 0 AND ") + kFrei
                + QStringLiteral(" > 0");
            QVariantList werte { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")) };
            if (!p.text(QStringLiteral("Charge")).isEmpty()) {
                sql += QStringLiteral(" AND b.Charge = ?");
                werte << p.text(QStringLiteral("Charge"));
            }
            const QVariant verfall = p.value(QStringLiteral("Verfalldatum"));
            if (verfall.isValid() && !verfall.isNull() && verfall.toDate().isValid()) {
                sql += QStringLiteral(" AND b.Verfalldatum >= ? AND b.Verfalldatum < ?");
                werte << QDateTime(verfall.toDate(), QTime(0, 0)) << QDateTime(verfall.toDate().addDays(1), QTime(0, 0));
            }
            return db.query(sql + kReihenfolge, werte);
        });

    // The units of an article in a warehouse for blocking and release: @bytArt 2 the units with
    // stock that a block can take (neither blocked, quarantined nor reserved), 0 the units with
    // blocked stock, 1 those with quarantined stock.
    registry.add(kOwner, QStringLiteral("zrp_mod_LG_ArtikelFreigabe"),
        { ganz("@Mandant"), text("@ArtikelNr", "Buchungseinheiten.ArtikelNr"), ganz("@StandortID"), ganz("@LagerID"),
            { QStringLiteral("@bytArt"), QMetaType::UChar } },
        [](db::Database& db, const db::Params& p) {
            QString bedingung;
            switch (static_cast<modBuchungserfassung::Freigabeliste>(p.byte(QStringLiteral("bytArt")))) {
            case modBuchungserfassung::Freigabeliste::Gesperrt:
                bedingung = QStringLiteral("COALESCE(b.Sperrmenge, 0) > 0");
                break;
            case modBuchungserfassung::Freigabeliste::Quarantaene:
                bedingung = QStringLiteral("COALESCE(b.Quarantaenemenge, 0) > 0");
                break;
            default:
                bedingung = kFrei + QStringLiteral(" > 0");
                break;
            }
            return db.query(QStringLiteral("SELECT ") + kEinheitSpalten + kEinheitJoins
                    + QStringLiteral("WHERE b.Mandant = ? AND b.ArtikelNr = ? AND b.StandortID = ? AND b.LagerID = ? "
                                     "AND b.InventurJN = 0 AND ")
                    + bedingung + kReihenfolge,
                { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")),
                    p.integer(QStringLiteral("StandortID")), p.integer(QStringLiteral("LagerID")) });
        });
    // The weight data of an article: density flag, density, single weight (kilograms per unit
    // of its quantity unit), that unit and its kg factor (empty for a unit without one).
    registry.add(kOwner, QStringLiteral("zrp_Artikelgewicht"), { ganz("@Mandant"), text("@ArtikelNr", "Artikelstamm.ArtikelNr") },
        [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT a.DichteJN, a.Dichte, a.Gewicht, a.MengeneinheitID, me.UmrechnungsfaktorKG "
                                           "FROM Artikelstamm a LEFT JOIN Mengeneinheiten me ON "
                                           "me.Mandant = a.Mandant AND me.MengeneinheitID = a.MengeneinheitID "
                                           "WHERE a.Mandant = ? AND a.ArtikelNr = ?"),
                { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")) });
        });

    // The scratch rows of a user (of one log-in when @LoginNr is given), with the names of their
    // places and quantity unit.
    registry.add(kOwner, QStringLiteral("zrp_tmpLagerbuchung"),
        { text("@Anwender", "tmpLagerbuchung.Anwender"), ganz("@Mandant"),
            { QStringLiteral("@LoginNr"), QMetaType::Int, db::kNullDefault } },
        [](db::Database& db, const db::Params& p) {
            QString sql = QStringLiteral(
                "SELECT t.tmpBuchungsID, t.ArtikelNr, t.StandortID, s.Name1, t.LagerID, l.Lager, t.LagerbereichID, "
                "lb.Lagerbereich, t.LagerzoneID, lz.Lagerzone, t.Stellplatz, t.Charge, t.Verfalldatum, t.Gewicht, t.Menge, "
                "t.MengeneinheitID, me.Mengeneinheit FROM tmpLagerbuchung t "
                "LEFT JOIN Standorte s ON s.Mandant = t.Mandant AND s.StandortID = t.StandortID "
                "LEFT JOIN Lager l ON l.Mandant = t.Mandant AND l.LagerID = t.LagerID "
                "LEFT JOIN Lagerbereiche lb ON lb.Mandant = t.Mandant AND lb.LagerID = t.LagerID "
                "AND lb.LagerbereichID = t.LagerbereichID "
                "LEFT JOIN Lagerzonen lz ON lz.Mandant = t.Mandant AND lz.LagerID = t.LagerID "
                "AND lz.LagerbereichID = t.LagerbereichID AND lz.LagerzoneID = t.LagerzoneID "
                "LEFT JOIN Mengeneinheiten me ON me.Mandant = t.Mandant AND me.MengeneinheitID = t.MengeneinheitID "
                "WHERE t.Mandant = ? AND t.Anwender = ?");
            QVariantList werte { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("Anwender")) };
            const QVariant login = p.value(QStringLiteral("LoginNr"));
            if (login.isValid() && !login.isNull()) {
                sql += QStringLiteral(" AND t.LoginNr = ?");
                werte << p.integer(QStringLiteral("LoginNr"));
            }
            return db.query(sql + QStringLiteral(" ORDER BY t.tmpBuchungsID"), werte);
        });
}

} // namespace tarvik::warehouse::posting
