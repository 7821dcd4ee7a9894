#include "sales/auftrag/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/auftrag/modPreisfindung.h"
#include "sales/modVerkauf.h"

namespace tarvik::sales {

namespace {

const QString kOwner = QStringLiteral("sales");
// Reservation rows are cut only with the correction that gives the unit its reservation back.
constexpr qint32 kNurMitKorrektur = 1419;

db::ParamDecl ganz(const char* name, QMetaType::Type type = QMetaType::Int)
{
    return { QString::fromLatin1(name), type };
}
db::ParamDecl zahl(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::Double };
}
db::ParamDecl artikel(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") };
}

qint32 i32(const db::Params& p, const char* name)
{
    return qint32(p.integer(QString::fromLatin1(name)));
}

} // namespace

void registerAuftragProcedures(db::ProcedureRegistry& registry)
{
    // The positions of an order, as the order window lists them: the position's own values, the
    // article's short name and the weight of one unit (Gewicht); the order is named by client,
    // customer, site, number and year.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_AuftragAnzeigen"),
        { ganz("@Mandant"), ganz("@KundenID"), ganz("@StandortID"), ganz("@AuftragsNr", QMetaType::LongLong),
            ganz("@Auftragsjahr") },
        [](db::Database& db, const db::Params& p) {
            return db.query(
                QStringLiteral("SELECT p.Auftragsposition, p.ArtikelNr, a.ArtikelbezKurz, p.Menge, p.Preis, p.PreisProeinheit, "
                               "p.PreisProEinheitID, p.Rabatt, p.Positionswert, p.KontraktID, p.VersandLagerID, p.GebindeID, "
                               "p.NaturalArtikelNr, p.ZolltarifNr, p.MengeneinheitID, p.Naturalmenge, p.NaturalPreis, p.ust, "
                               "p.Bemerkung, p.ReserviertJN, p.NRReserviertJN, a.Gewicht, p.Liefertermin AS LieferTerminPos, "
                               "p.Verarbeitungsstatus FROM Auftragsposition p JOIN Auftragskopf k ON k.Mandant = p.Mandant "
                               "AND k.AuftragsNr = p.AuftragsNr AND k.AuftragsJahr = p.AuftragsJahr LEFT JOIN Artikelstamm a ON "
                               "a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr WHERE p.Mandant = ? AND k.KundenID = ? AND "
                               "k.StandortID = ? AND p.AuftragsNr = ? AND p.AuftragsJahr = ? ORDER BY p.Auftragsposition"),
                { i32(p, "Mandant"), i32(p, "KundenID"), i32(p, "StandortID"), p.integer(QStringLiteral("AuftragsNr")),
                    i32(p, "Auftragsjahr") });
        });

    // What an order takes from the customer's master data besides the lookup's defaults: the
    // price basis (VKPreis), the representative, the delivery-date text and the info text.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_KundenStammdaten"), { ganz("@Mandant"), ganz("@KundenID") },
        [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT KundenID, Name1, VKPreis, AussendienstID, LiefertermintextID, Kundeninfo, "
                                           "AuftragsartID, VersandartID, TourSpeditionID, LieferbedingungID, ZahlungsartID, "
                                           "ZahlungsbedingungID FROM Kunden WHERE Mandant = ? AND KundenID = ?"),
                { i32(p, "Mandant"), i32(p, "KundenID") });
        });

    // The prices of an article for a customer and a quantity: @bytArt 2 takes price and
    // discount from the customer's price lists (modPreisfindung), 1 the price of the customer's
    // basis. Always the unit weight and every price level. No row for an unknown article.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ArtikelPreisfinden"),
        { ganz("@Mandant"), ganz("@KundenID"), artikel("@ArtikelNr"), zahl("@Menge"), ganz("@bytArt", QMetaType::UChar) },
        [](db::Database& db, const db::Params& p) {
            db::RowSet rs({ QStringLiteral("Gewicht"), QStringLiteral("Preis"), QStringLiteral("Rabatt"),
                QStringLiteral("PreislisteID"), QStringLiteral("Standardpreis"), QStringLiteral("VKPreisAbWerk"),
                QStringLiteral("VKPreisFreiHaus"), QStringLiteral("VKPreis1"), QStringLiteral("VKPreis2"),
                QStringLiteral("VKPreis3"), QStringLiteral("VKPreis4") });
            const auto preise = modPreisfindung::ArtikelPreisfinden(db, i32(p, "Mandant"), i32(p, "KundenID"),
                p.text(QStringLiteral("ArtikelNr")), p.decimal(QStringLiteral("Menge")),
                p.integer(QStringLiteral("bytArt")) == 2);
            if (preise) {
                QVariantList row { preise->gewicht, preise->preis, preise->rabatt,
                    preise->preislisteID ? QVariant(preise->preislisteID) : QVariant(), preise->standardpreis };
                for (int i = 1; i < modPreisfindung::kAnzahlBasen; ++i)
                    row.append(preise->preisDerBasis[i]);
                rs.appendRow(row);
            }
            return rs;
        });

    // The natural rebate that a quantity of an article earns: Naturalmenge and NaturalPreis of
    // the rebate article; no row below one full threshold. The rebate is the article's; the
    // rebate article the window shows (@NRArtikelNr) may be another one chosen by hand, and
    // gets the same quantity.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_NRArtikel"),
        { ganz("@Mandant"), artikel("@ArtikelNr"), artikel("@NRArtikelNr"), zahl("@Menge") },
        [](db::Database& db, const db::Params& p) {
            db::RowSet rs({ QStringLiteral("NaturalArtikelNr"), QStringLiteral("Naturalmenge"), QStringLiteral("NaturalPreis") });
            if (const auto nr = modPreisfindung::NRArtikel(
                    db, i32(p, "Mandant"), p.text(QStringLiteral("ArtikelNr")), p.decimal(QStringLiteral("Menge"))))
                rs.appendRow({ nr->naturalArtikelNr, nr->naturalmenge, nr->naturalPreis });
            return rs;
        });

    // The last sale of an article, kept on its sales data.
    registry.add(kOwner, QStringLiteral("zrp_ArtikelstammVerkaufLetzterAuftrag"),
        { ganz("@Mandant"), artikel("@ArtikelNr"), ganz("@AuftragsNr", QMetaType::LongLong), zahl("@Auftragswert"),
            { QStringLiteral("@Rechnungswert"), QMetaType::Short, 0 }, zahl("@Gewicht") },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            modVerkauf::ArtikelLetzterAuftrag(unit, i32(p, "Mandant"), p.integer(QStringLiteral("AuftragsNr")),
                p.text(QStringLiteral("ArtikelNr")), p.decimal(QStringLiteral("Auftragswert")),
                p.decimal(QStringLiteral("Gewicht")), i32(p, "Rechnungswert"));
            unit.commit();
            return db::RowSet();
        });

    // A stock unit that holds less than the orders reserved on it (a stocktaking count below the
    // reservation): @Menge comes off its reservation rows, the latest due first, inside the
    // caller's unit of work (modAuftrag::ReservierungenKuerzen). One row per cut: the order
    // position, its article and the quantity taken off. The unit's reserved quantity is the
    // caller's to give back, so a call without the caller's unit of work is refused (1419).
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ReservierungKuerzen"),
        { ganz("@Mandant"), ganz("@BuchungsID", QMetaType::LongLong), zahl("@Menge") },
        [](db::Database& db, const db::Params& p) {
            // Only as part of the caller's correction: a cut on its own would leave the unit holding a
            // reservation that no row stands for.
            if (!db.activeUnit())
                throw db::Refusal(kNurMitKorrektur,
                    QStringLiteral("zrp_mod_VK_ReservierungKuerzen: unit %1 keeps its reservation; its rows are cut only "
                                   "inside the correction that gives it back.")
                        .arg(p.integer(QStringLiteral("BuchungsID"))));
            db::RowSet rs({ QStringLiteral("AuftragsNr"), QStringLiteral("AuftragsJahr"), QStringLiteral("Auftragsposition"),
                QStringLiteral("ArtikelNr"), QStringLiteral("Menge") });
            db::UnitOfWork unit(db);
            for (const modAuftrag::Reservierungskuerzung& k : modAuftrag::ReservierungenKuerzen(
                     unit, i32(p, "Mandant"), p.integer(QStringLiteral("BuchungsID")), p.decimal(QStringLiteral("Menge"))))
                rs.appendRow({ k.auftragsNr, k.auftragsJahr, k.auftragsposition, k.artikelNr, k.menge.toVariant() });
            unit.commit();
            return rs;
        });
}

} // namespace tarvik::sales
