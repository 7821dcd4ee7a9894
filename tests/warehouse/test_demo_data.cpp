// The demo client company a new user tries the program on: made through the program's own saves
// and the stock engine, on SQLite and PostgreSQL alike, with stock that satisfies the stock
// invariants and rows in every table a day's work starts from.
#include "StockFixture.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "shell/DemoData.h"
#include "support/TestDatabase.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

qint64 anzahl(db::Database& db, const QString& sql)
{
    return db.scalar(sql).toLongLong();
}

} // namespace

TEST(DemoData, EveryKindOfArticleWithStockThatHoldsTheInvariants)
{
    TestDatabase database;
    db::Database& db = database.db();
    const shell::DemoData::Result r = shell::DemoData::create(db, QStringLiteral("Demo-Kennwort-1"));
    ASSERT_TRUE(r.created);

    // Rows to work on in every window of the article, partner and warehouse menus, and the code
    // tables an order, its posting and its invoice need.
    static const char* const kTabellen[] = { "Artikelgruppen", "Chargenschluessel", "GGVS", "GGVSVerpackungen",
        "Gefahrgutkennzeichen", "Arbeitsplaene", "Stuecklistenarten", "Gebinde", "Artikelstamm", "ArtikelstammFremdSprache",
        "ArtikelstammEinkauf", "ArtikelstammVerkauf", "ArtikelstammLager", "ArtikelstammSicherheit", "ArtikelstammLieferant",
        "ArtikelstammLieferantStaffel", "ArtikelstammKunde", "Preislistenkopf", "Preislistenposition", "KundenPreislisten",
        "Stuecklistenkopf", "StuecklistenPosition", "StuecklistenArbeitsplan", "Buchungseinheiten", "Lagerbewegungen",
        "Chargenkonto", "Kunden", "AnsprechpartnerKunde", "KundenLieferadressen", "Bankenstamm", "Interessenten", "Aussendienst",
        "Aussendienststaffel", "Lieferanten", "AnsprechpartnerLieferant", "Auftragsarten", "Zahlungsbedingungen", "Zahlungsarten",
        "Lieferbedingungen", "UST", "Erloeskonten", "Buchungsarten", "Stellplaetze", "Lieferadressen", "ArtikelstammPackmittel",
        "Dispositionsschluessel" };
    for (const char* tabelle : kTabellen)
        EXPECT_GT(anzahl(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant = 1").arg(QLatin1String(tabelle))), 0)
            << tabelle;

    // Every kind of article: stocked without batches, batch-kept, dangerous goods, raw
    // materials and a finished good whose bill of materials names raw materials that exist.
    const auto artikel = [&](const char* bedingung) {
        return anzahl(db,
            QStringLiteral("SELECT COUNT(*) FROM Artikelstamm a JOIN ArtikelstammLager l ON l.Mandant = a.Mandant "
                           "AND l.ArtikelNr = a.ArtikelNr WHERE a.Mandant = 1 AND l.Lagerbestand > 0 AND ")
                + QLatin1String(bedingung));
    };
    EXPECT_GT(artikel("l.ChargeJN = 0 AND a.RohstoffJN = 0"), 0) << "stocked";
    EXPECT_GT(artikel("l.ChargeJN = 1 AND l.ChargenschluesselID IS NOT NULL"), 0) << "batch-kept";
    EXPECT_GT(
        artikel("a.GefahrgutJN = 1 AND EXISTS (SELECT 1 FROM ArtikelstammSicherheit s WHERE s.Mandant = a.Mandant AND "
                "s.ArtikelNr = a.ArtikelNr AND s.GGVSID IS NOT NULL AND s.GefahrzettelID IS NOT NULL AND s.Satzbau LIKE 'UN %')"),
        0)
        << "dangerous goods";
    EXPECT_GT(artikel("a.RohstoffJN = 1"), 1) << "raw materials";
    EXPECT_GT(artikel("a.StuecklisteJN = 1 AND EXISTS (SELECT 1 FROM Stuecklistenkopf k WHERE k.Mandant = a.Mandant AND "
                      "k.StuecklistenNr = a.ArtikelNr)"),
        0)
        << "finished good";
    EXPECT_EQ(
        anzahl(db,
            QStringLiteral("SELECT COUNT(*) FROM StuecklistenPosition p LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant "
                           "AND a.ArtikelNr = p.RohstoffNr WHERE p.Mandant = 1 AND (a.ArtikelNr IS NULL OR a.RohstoffJN = 0)")),
        0)
        << "the bill's positions are raw materials";
    // The cash desk's customer, under its own number, without moving the customers' range.
    EXPECT_EQ(anzahl(db, QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Mandant = 1 AND KundenID = 999999999")), 1);
    EXPECT_EQ(
        anzahl(db, QStringLiteral("SELECT COUNT(*) FROM Nummernkreise WHERE Mandant = 1 AND lower(Schluessel) = 'kund'")), 1);
    EXPECT_LT(
        anzahl(db, QStringLiteral("SELECT MAX(WertVon) FROM Nummernkreise WHERE Mandant = 1 AND lower(Schluessel) = 'kund'")),
        1000);
    // Units beside the base units, with their factor to kilograms.
    EXPECT_GT(
        anzahl(db, QStringLiteral("SELECT COUNT(*) FROM Mengeneinheiten WHERE Mandant = 1 AND UmrechnungsfaktorKG > 1")), 1);
    // A batch of the stock is one its key handed out: the key's counter stands past it.
    EXPECT_EQ(anzahl(db,
                  QStringLiteral("SELECT COUNT(*) FROM Chargenkonto c JOIN ArtikelstammLager l ON l.Mandant = c.Mandant AND "
                                 "l.ArtikelNr = c.ArtikelNr WHERE c.Mandant = 1")),
        anzahl(db,
            QStringLiteral("SELECT WertVon FROM Chargenschluessel WHERE Mandant = 1 AND ChargeID = (SELECT MIN("
                           "ChargenschluesselID) FROM ArtikelstammLager WHERE Mandant = 1)")));
    // The scales of a supplier article do not overlap and rise.
    EXPECT_EQ(
        anzahl(db,
            QStringLiteral("SELECT COUNT(*) FROM ArtikelstammLieferantStaffel a JOIN ArtikelstammLieferantStaffel b ON "
                           "b.Mandant = a.Mandant AND b.LieferantID = a.LieferantID AND b.ArtikelNr = a.ArtikelNr AND "
                           "b.AbMenge > a.AbMenge WHERE a.Mandant = 1 AND (b.AbMenge <= a.BisMenge OR a.AbMenge > a.BisMenge)")),
        0);
    // The windows' number ranges stand past the demo's rows: the next article group, price list
    // or container a person saves gets a free number.
    for (const auto& [range, tabelle, spalte] :
        { std::tuple { "artGr", "Artikelgruppen", "ArtikelgruppeID" }, std::tuple { "PrLis", "Preislistenkopf", "PreislisteID" },
            std::tuple { "Gebin", "Gebinde", "GebindeID" }, std::tuple { "BuEin", "Buchungseinheiten", "BuchungsID" } })
        EXPECT_GE(db::NumberRanges::show(db, 1, QString::fromLatin1(range)),
            anzahl(db,
                QStringLiteral("SELECT MAX(%1) FROM %2 WHERE Mandant = 1").arg(QLatin1String(spalte), QLatin1String(tabelle))))
            << range;

    StockFixture(db, false).orakel();
    // No scratch rows are left behind by the receipts.
    EXPECT_EQ(anzahl(db, QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);

    EXPECT_FALSE(shell::DemoData::create(db, QStringLiteral("Demo-Kennwort-1")).created) << "made once";
}

// A full pallet of every article the demo stores on pallets fits any of its bins, with the pallet
// itself: goods weigh the article's weight per its own unit, as every posting weighs them.
TEST(DemoData, AFullPalletOfEveryStockArticleFitsAnyBin)
{
    TestDatabase database;
    db::Database& db = database.db();
    ASSERT_TRUE(shell::DemoData::create(db, QStringLiteral("Demo-Kennwort-1")).created);
    const Decimal tragkraft
        = *Decimal::fromVariant(db.scalar(QStringLiteral("SELECT MIN(GewichtMax) FROM Stellplaetze WHERE Mandant = 1")));
    const db::RowSet paletten = db.query(
        QStringLiteral("SELECT p.ArtikelNr, p.MengeProPackmittel, p.AnzahlLagen, p.MengeProLage, p.GesamtgewichtPackmittel, "
                       "a.Gewicht FROM ArtikelstammPackmittel p JOIN Artikelstamm a ON a.Mandant = p.Mandant AND "
                       "a.ArtikelNr = p.ArtikelNr WHERE p.Mandant = 1 ORDER BY p.ArtikelNr"));
    ASSERT_FALSE(paletten.isEmpty());
    for (const db::Row p : paletten) {
        SCOPED_TRACE(p.text(QStringLiteral("ArtikelNr")).toStdString());
        const Decimal menge = p.decimal(QStringLiteral("MengeProPackmittel"));
        EXPECT_GT(menge, Decimal());
        EXPECT_EQ(menge, p.decimal(QStringLiteral("AnzahlLagen")) * p.decimal(QStringLiteral("MengeProLage")));
        const Decimal ware = menge * p.decimal(QStringLiteral("Gewicht"));
        const Decimal brutto = p.decimal(QStringLiteral("GesamtgewichtPackmittel"));
        EXPECT_GT(brutto, ware) << "the pallet weighs something";
        EXPECT_LE(brutto, tragkraft);
    }
    // the heaviest: 40 Sack of citric acid, 1,000 kg of goods
    EXPECT_EQ(
        anzahl(db,
            QStringLiteral("SELECT MengeProPackmittel FROM ArtikelstammPackmittel WHERE Mandant = 1 AND ArtikelNr = '10020'")),
        40);
    // and a purchase order has the site's own delivery address to name
    EXPECT_EQ(anzahl(db, QStringLiteral("SELECT COUNT(*) FROM Lieferadressen WHERE Mandant = 1 AND StandortID = 1")), 1);
}
