// Warehouse procedures on the demo database, both engines: the batch rows of a warehouse with
// their unit of quantity and narrowed to one batch, and the open and due orders of the
// disposition lists, with the ends of their delivery-date range.
#include "StockFixture.h"
#include "db/RowSet.h"
#include "support/DemoFixture.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

class DemoStock : public DemoTest { };

TEST_F(DemoStock, TheBatchRowsOfAWarehouseNameTheirUnitAndNarrowToOneBatch)
{
    const QString artikel = QStringLiteral("10010"); // batch-kept, received with one batch
    const QString erste = wert(QStringLiteral("SELECT MIN(Charge) FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ? "
                                              "AND Menge > 0"),
        { artikel })
                              .toString();
    ASSERT_FALSE(erste.isEmpty());
    // a second batch on a free bin of the same zone
    StockFixture stock(db(), false);
    const QString frei = wert(QStringLiteral("SELECT MIN(Stellplatz) FROM Stellplaetze WHERE Mandant = 1 AND LagerID = 1 AND "
                                             "GewichtBelegt = 0"))
                             .toString();
    stock.zugang(
        artikel, QStringLiteral("5"), QStringLiteral("42.5"), { 1, 1, 1, 1, frei }, lb::Art::Frei, QStringLiteral("ZWEITE"));

    const auto abfragen = [&](const QVariant& charge) {
        db::Params p { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@ArtikelNr"), artikel },
            { QStringLiteral("@StandortID"), 1 }, { QStringLiteral("@LagerID"), 1 } };
        if (charge.isValid())
            p.set(QStringLiteral("@Charge"), charge);
        return db().call(QStringLiteral("zrp_mod_LG_BestandChargenLager"), p);
    };
    const auto einheit = [&](const QString& charge) {
        return wert(QStringLiteral("SELECT m.Mengeneinheit FROM Buchungseinheiten u JOIN Mengeneinheiten m ON m.Mandant = "
                                   "u.Mandant AND m.MengeneinheitID = u.MengeneinheitID WHERE u.Mandant = 1 AND u.ArtikelNr = ? "
                                   "AND u.Charge = ? AND u.Menge > 0"),
            { artikel, charge })
            .toString();
    };
    const db::RowSet alle = abfragen({});
    ASSERT_EQ(alle.size(), 2);
    for (const db::Row r : alle) {
        SCOPED_TRACE(r.text(QStringLiteral("Charge")).toStdString());
        EXPECT_FALSE(r.text(QStringLiteral("Mengeneinheit")).isEmpty());
        EXPECT_EQ(r.text(QStringLiteral("Mengeneinheit")), einheit(r.text(QStringLiteral("Charge"))));
    }
    const db::RowSet eine = abfragen(erste);
    ASSERT_EQ(eine.size(), 1);
    EXPECT_EQ(eine.first().text(QStringLiteral("Charge")), erste);
    EXPECT_EQ(eine.first().decimal(QStringLiteral("Menge")), Decimal(40));
    EXPECT_EQ(abfragen(QStringLiteral("ZWEITE")).first().decimal(QStringLiteral("Menge")), Decimal(5));
    EXPECT_TRUE(abfragen(QStringLiteral("KEINE")).isEmpty());
}

// Which order positions the disposition lists count: those not delivered in full, of orders
// neither cancelled nor closed, whose delivery date (the position's own, else the head's) lies
// within the range, both ends included.
TEST_F(DemoStock, TheDispositionListsCountOpenPositionsDueWithinTheRange)
{
    // keys of their own beside the demo's "Lagerware", which holds every stock article
    exec(QStringLiteral("INSERT INTO Dispositionsschluessel (Mandant, DispositionsschluesselID, Dispositionsschluessel) VALUES "
                        "(1, 11, 'Reiniger'), (1, 12, 'Sonstiges')"));
    exec(QStringLiteral("UPDATE ArtikelstammLager SET DispositionsschluesselID = 11 WHERE Mandant = 1 AND ArtikelNr = ?"),
        { kArtikel });
    exec(QStringLiteral("UPDATE ArtikelstammLager SET DispositionsschluesselID = 12 WHERE Mandant = 1 AND ArtikelNr = '10010'"));
    const QDate heute = QDate::currentDate();
    const auto tag = [&](int d) { return QDateTime(heute.addDays(d), QTime(0, 0)); };

    // sales: one order, a position per case, each with its own date (or the head's)
    const sales::modAuftrag::Auftrag a = auftrag(1, { "10", "10", "10", "10", "10", "10", "10" });
    const auto vk = [&](int pos, const QVariant& termin, const char* geliefert) {
        exec(QStringLiteral("UPDATE Auftragsposition SET Liefertermin = ?, Liefermenge = ? WHERE Mandant = 1 AND AuftragsNr = ? "
                            "AND Auftragsposition = ?"),
            { termin, Decimal::parseC(QString::fromLatin1(geliefert))->toVariant(), a.nummer, pos });
    };
    vk(1, tag(0), "0"); // at the first day: due
    vk(2, tag(7), "4"); // at the last day, part delivered: due
    vk(3, tag(8), "0"); // the day after the range
    vk(4, tag(-1), "0"); // the day before
    vk(5, tag(3), "10"); // delivered in full
    vk(6, QVariant(), "0"); // no date of its own: the head's (in two days)
    vk(7, tag(3), "0");
    exec(QStringLiteral("UPDATE Auftragsposition SET Verarbeitungsstatus = 200 WHERE Mandant = 1 AND AuftragsNr = ? AND "
                        "Auftragsposition = 7"),
        { a.nummer }); // a cancelled position
    const sales::modAuftrag::Auftrag storniert = auftrag(1, { "10" });
    exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = 200 WHERE Mandant = 1 AND AuftragsNr = ?"),
        { storniert.nummer });

    // purchasing: the same cases on the positions of one order, and closed and cancelled orders
    const services::frame::DocumentKey b
        = bestellung({ { "10", "1", "0" }, { "10", "1", "0" }, { "10", "1", "0" }, { "10", "1", "0" }, { "10", "1", "0" } });
    const auto ek = [&](int pos, const QDateTime& termin, const char* geliefert) {
        exec(QStringLiteral("UPDATE Bestellposition SET Lieferdatum = ?, Liefermenge = ? WHERE Mandant = 1 AND BestellNr = ? AND "
                            "Bestellposition = ?"),
            { termin, Decimal::parseC(QString::fromLatin1(geliefert))->toVariant(), b.nummer, pos });
    };
    ek(1, tag(0), "0");
    ek(2, tag(7), "4");
    ek(3, tag(8), "0");
    ek(4, tag(-1), "0");
    ek(5, tag(3), "10");
    QList<qint64> geschlossen;
    for (const int status : { 110, 200, 300 }) {
        const services::frame::DocumentKey g = bestellung({ { "10", "1", "0" } });
        exec(QStringLiteral("UPDATE Bestellkopf SET Verarbeitungsstatus = ? WHERE Mandant = 1 AND BestellNr = ?"),
            { status, g.nummer });
        geschlossen.append(g.nummer);
    }

    const auto liste = [&](const char* prozedur, const QString& artikel, int schluessel) {
        QStringList out;
        const db::RowSet rs = db().call(QString::fromLatin1(prozedur),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@LieferterminVon"), tag(0) },
                { QStringLiteral("@LieferterminBis"), tag(7) }, { QStringLiteral("@DispositionsschluesselID"), schluessel },
                { QStringLiteral("@StandortID"), 1 }, { QStringLiteral("@ArtikelNr"), artikel } });
        for (const db::Row r : rs)
            out.append(r.text(QStringLiteral("ArtikelNr")) + u'/' + r.decimal(QStringLiteral("Menge")).toString() + u'/'
                + r.decimal(QStringLiteral("Liefermenge")).toString());
        return std::pair { rs, out };
    };
    // sales: positions 1, 2 and 6, in the order of their dates
    {
        const auto [rs, zeilen] = liste("zrp_mod_LG_DispolisteVK", kArtikel, 11);
        ASSERT_EQ(rs.size(), 3) << zeilen.join(u' ').toStdString();
        EXPECT_EQ(rs.row(0).date(QStringLiteral("Liefertermin")), tag(0));
        EXPECT_EQ(rs.row(1).date(QStringLiteral("Liefertermin")), tag(2)) << "the head's date";
        EXPECT_EQ(rs.row(2).date(QStringLiteral("Liefertermin")), tag(7));
        EXPECT_EQ(rs.row(2).decimal(QStringLiteral("Liefermenge")), Decimal(4));
        for (const db::Row r : rs)
            EXPECT_EQ(r.integer(QStringLiteral("AuftragsNr")), a.nummer);
    }
    // purchasing: positions 1 and 2 of the open order; none of the closed or cancelled ones
    {
        const auto [rs, zeilen] = liste("zrp_mod_LG_DispolisteEK", kArtikel, 11);
        ASSERT_EQ(rs.size(), 2) << zeilen.join(u' ').toStdString();
        EXPECT_EQ(rs.row(0).date(QStringLiteral("Lieferdatum")), tag(0));
        EXPECT_EQ(rs.row(1).date(QStringLiteral("Lieferdatum")), tag(7));
        for (const db::Row r : rs)
            EXPECT_EQ(r.integer(QStringLiteral("BestellNr")), b.nummer);
    }
    // "0" is every article of the key; another key's article is not among them
    EXPECT_EQ(liste("zrp_mod_LG_DispolisteVK", QStringLiteral("0"), 11).first.size(), 3);
    EXPECT_TRUE(liste("zrp_mod_LG_DispolisteVK", QStringLiteral("0"), 12).first.isEmpty());
    EXPECT_TRUE(liste("zrp_mod_LG_DispolisteEK", QStringLiteral("0"), 12).first.isEmpty());
}

} // namespace
} // namespace tarvik::test
