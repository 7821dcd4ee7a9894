// Price finding, natural rebate and the value of a position, through the procedures the order
// window calls and the order writer.
#include "OrderFixture.h"
#include "db/DbError.h"
#include "sales/auftrag/modAuftrag.h"

namespace tarvik::test {
namespace {

namespace A = sales::modAuftrag;

// Fixes client 1 and article A for every call, so a case varies only in customer, quantity and
// @bytArt. The table-driven cases and the plain tests below both build on it.
class OrderPrices : public OrderFixture {
protected:
    // The result set goes back through rs, so it lives in the caller's scope beside the row taken
    // from it. The first row is taken without a look at the size, so this suits only calls that
    // are expected to find a price; the test for unknown articles calls the procedure itself.
    db::Row preisfinden(int kunde, const char* menge, int art, db::RowSet& rs)
    {
        rs = db().call(QStringLiteral("zrp_mod_VK_ArtikelPreisfinden"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@KundenID"), kunde }, { QStringLiteral("@ArtikelNr"), "A" },
                { QStringLiteral("@Menge"), QString::fromLatin1(menge) }, { QStringLiteral("@bytArt"), art } });
        return rs.first();
    }
};

// One row of the price table: what to set up, what to ask for and what must come back. Numbers
// stay text until dez or the procedure reads them, so a boundary such as 9.9999 is never blurred
// by a double.
struct Preisfall {
    const char* name;
    // May be null, and the case then runs on the fixture's own data. The fixture comes in as an
    // argument because the lambdas stand outside any class, so they reach only its public helpers.
    std::function<void(OrderFixture&)> listen; // the price lists of customer 100
    int kunde;
    const char* menge;
    const char* preis;
    const char* rabatt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Preisfall. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Preisfall& f, std::ostream* os)
{
    *os << f.name;
}

class PriceFinding : public OrderPrices, public ::testing::WithParamInterface<Preisfall> { };

TEST_P(PriceFinding, TakesPriceAndDiscountByTheRules)
{
    const Preisfall& f = GetParam();
    // Calling an empty std::function throws, and the cases that do without a list pass nullptr.
    if (f.listen)
        f.listen(*this);
    db::RowSet rs;
    // With 2 as @bytArt the customer's price lists take part; WithoutThePriceListBasisNoListIsRead
    // shows the same call with 1.
    const db::Row r = preisfinden(f.kunde, f.menge, 2, rs);
    EXPECT_EQ(r.decimal(QStringLiteral("Preis")), dez(f.preis)) << f.name;
    EXPECT_EQ(r.decimal(QStringLiteral("Rabatt")), dez(f.rabatt)) << f.name;
    // the unit weight and every level come with every answer
    EXPECT_EQ(r.decimal(QStringLiteral("Gewicht")), dez("2.5"));
    // No case touches VKPreis2, so 14 holds for every row, whichever price was found, even where
    // VKPreis3 is set to 0.
    EXPECT_EQ(r.decimal(QStringLiteral("VKPreis2")), dez("14"));
}

// Customer 100 has no price basis, customer 200 the basis 5 (VKPreis3 = 15).
INSTANTIATE_TEST_SUITE_P(OrderPrices, PriceFinding,
    ::testing::Values(Preisfall { "first list by priority",
                          [](OrderFixture& f) {
                              // The list with the 2s is entered first and still loses to the one
                              // with the 1s, so the order of insertion cannot be what decides.
                              f.preisliste(2, 100, 2, "1", "0", "7", "0");
                              f.preisliste(1, 100, 1, "1", "0", "8", "3");
                          },
                          100, "5", "8", "3" },
        Preisfall { "a locked list is passed over",
            [](OrderFixture& f) {
                // The lock is the only thing against this list: unlocked, it would win with 8 and
                // 3 as in the case above.
                f.preisliste(1, 100, 1, "1", "0", "8", "3", true);
                f.preisliste(2, 100, 2, "1", "0", "7", "0");
            },
            100, "5", "7", "0" },
        Preisfall { "an expired list is passed over",
            [](OrderFixture& f) {
                // The last two arguments are days counted from today, so this list ended
                // yesterday. An end of 0, in the case "valid up to today", still counts.
                f.preisliste(1, 100, 1, "1", "0", "8", "3", false, -30, -1);
                f.preisliste(2, 100, 2, "1", "0", "7", "0");
            },
            100, "5", "7", "0" },
        Preisfall { "a list valid from tomorrow is passed over",
            [](OrderFixture& f) {
                f.preisliste(1, 100, 1, "1", "0", "8", "3", false, 1);
                f.preisliste(2, 100, 2, "1", "0", "7", "0");
            },
            100, "5", "7", "0" },
        Preisfall { "a list valid up to today counts",
            [](OrderFixture& f) { f.preisliste(1, 100, 1, "1", "0", "8", "3", false, -10, 0); }, 100, "5", "8", "3" },
        Preisfall { "a quantity on the boundary of two ranges takes the higher",
            [](OrderFixture& f) {
                // Quantity 10 lies in both ranges, 1 to 10 and 10 upwards. The range that begins
                // there wins, so the answer is 7.5 with discount 1 and not 8 with 0. An upper
                // limit of 0 means no limit.
                f.preisliste(1, 100, 1, "1", "10", "8", "0");
                f.preisliste(1, 100, 1, "10", "0", "7.5", "1");
            },
            100, "10", "7.5", "1" },
        Preisfall { "a quantity on the upper boundary of a closed range",
            [](OrderFixture& f) { f.preisliste(1, 100, 1, "1", "10", "8", "2"); }, 100, "10", "8", "2" },
        Preisfall { "above an open range",
            [](OrderFixture& f) {
                // This range stops just short of the next one, so the two do not overlap and
                // 100000 can only fall into the range from 10 without an end.
                f.preisliste(1, 100, 1, "1", "9.9999", "8", "0");
                f.preisliste(1, 100, 1, "10", "0", "7.5", "1");
            },
            100, "100000", "7.5", "1" },
        Preisfall { "above every closed range: the basis", [](OrderFixture& f) { f.preisliste(1, 200, 1, "1", "10", "8", "2"); },
            200, "11", "15", "0" },
        Preisfall { "a natural-rebate list gives no price",
            [](OrderFixture& f) { f.preisliste(1, 100, 1, "1", "0", "8", "3", false, 99999, 99999, true); }, 100, "5", "9", "0" },
        Preisfall { "another customer's list does not count",
            [](OrderFixture& f) { f.preisliste(1, 200, 1, "1", "0", "8", "3"); }, 100, "5", "9", "0" },
        Preisfall { "no list: the customer's basis", nullptr, 200, "5", "15", "0" },
        Preisfall { "no list and no basis: the standard price", nullptr, 100, "5", "9", "0" },
        Preisfall { "no list and basis 0: the standard price",
            [](OrderFixture& f) { f.exec(QStringLiteral("UPDATE Kunden SET VKPreis = 0 WHERE KundenID = 100")); }, 100, "5", "9",
            "0" },
        Preisfall { "a basis without a price: the standard price",
            [](OrderFixture& f) { f.exec(QStringLiteral("UPDATE ArtikelstammVerkauf SET VKPreis3 = 0 WHERE ArtikelNr = 'A'")); },
            200, "5", "9", "0" }),
    [](const ::testing::TestParamInfo<Preisfall>& fall) { return "case" + std::to_string(fall.index); });

// The list entered here would give 8 and 3 with @bytArt 2. With 1 it is ignored: the price is the
// 15 of the customer's basis and the discount is zero.
TEST_F(OrderPrices, WithoutThePriceListBasisNoListIsRead)
{
    preisliste(1, 200, 1, "1", "0", "8", "3");
    db::RowSet rs;
    const db::Row r = preisfinden(200, "5", 1, rs);
    EXPECT_EQ(r.decimal(QStringLiteral("Preis")), dez("15"));
    EXPECT_EQ(r.decimal(QStringLiteral("Rabatt")), Decimal());
    // the levels the window's option buttons read
    EXPECT_EQ(r.decimal(QStringLiteral("VKPreisAbWerk")), dez("11"));
    EXPECT_EQ(r.decimal(QStringLiteral("VKPreis1")), dez("13"));
    EXPECT_EQ(r.decimal(QStringLiteral("VKPreis4")), dez("16"));
}

TEST_F(OrderPrices, AnUnknownArticleOrAnotherClientsArticleGivesNoRow)
{
    // NUR2 exists, but only for client 2, while FEHLT exists for nobody. Asked for by client 1,
    // both must look the same: an empty result and no error.
    exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (2, 'NUR2', 'x')"));
    for (const char* artikel : { "NUR2", "FEHLT" }) {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_ArtikelPreisfinden"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@KundenID"), 100 }, { QStringLiteral("@ArtikelNr"), artikel },
                { QStringLiteral("@Menge"), 1 }, { QStringLiteral("@bytArt"), 2 } });
        EXPECT_TRUE(rs.isEmpty()) << artikel;
    }
}

// The expected figures follow 2 free units for every full 10: 25 holds two full tens and gives 4,
// and the remaining 5 add nothing. Below the first 10 there is no row at all, rather than a row
// with zero.
TEST_F(OrderPrices, NaturalRebateForEveryFullThreshold)
{
    struct Fall {
        const char* menge;
        const char* naturalmenge; // nullptr: no row
    };
    for (const Fall& f : { Fall { "25", "4" }, Fall { "10", "2" }, Fall { "9.9999", nullptr }, Fall { "0", nullptr } }) {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_NRArtikel"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@ArtikelNr"), "A" }, { QStringLiteral("@NRArtikelNr"), "NR" },
                { QStringLiteral("@Menge"), QString::fromLatin1(f.menge) } });
        if (!f.naturalmenge) {
            EXPECT_TRUE(rs.isEmpty()) << f.menge;
            continue;
        }
        // An ASSERT, since the checks after it read the first row.
        ASSERT_EQ(rs.size(), 1) << f.menge;
        EXPECT_EQ(rs.first().decimal(QStringLiteral("Naturalmenge")), dez(f.naturalmenge)) << f.menge;
        EXPECT_EQ(rs.first().decimal(QStringLiteral("NaturalPreis")), dez("0.5"));
        EXPECT_EQ(rs.first().text(QStringLiteral("NaturalArtikelNr")), QStringLiteral("NR"));
    }
    // an article without a threshold gives none
    const db::RowSet ohne = db().call(QStringLiteral("zrp_mod_VK_NRArtikel"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@ArtikelNr"), "NR" }, { QStringLiteral("@NRArtikelNr"), "NR" },
            { QStringLiteral("@Menge"), 100 } });
    // A quantity of 100 would hold ten full thresholds of article A, so the empty result is due to
    // the article and not to the quantity.
    EXPECT_TRUE(ohne.isEmpty());
}

// The value is quantity times price, divided by the units the price covers, less the discount: 8 x
// 12.50 less 10 % is 90. A discount of 0.00005 leaves no trace in the 100, and 3 x 0.333 stays
// 0.999, so the value is not rounded to two places.
TEST_F(OrderPrices, PositionValueByTheAmountRule)
{
    struct Fall {
        const char* preis;
        const char* menge;
        int preiseinheit;
        const char* einheiten;
        const char* rabatt;
        const char* wert;
    };
    // The head, the positions and the query all go through this one unit, so the query sees the
    // rows saved just before it.
    db::UnitOfWork unit(db());
    A::Kopf kopf;
    kopf.mandant = 1;
    kopf.standortID = 1;
    kopf.kundenID = 100;
    kopf.auftragsartID = 11;
    // The head has to come first, because its number and year are the key under which the
    // positions are saved and read back.
    const A::Auftrag auftrag = A::KopfAnlegen(session, unit, kopf);
    for (const Fall& f : { Fall { "12.50", "8", 1, "1", "10", "90" }, Fall { "12.50", "8", 1, "1", "0.00005", "100" },
             Fall { "12.50", "8", 1, "1", "0", "100" }, Fall { "250", "40", 7, "100", "0", "100" },
             Fall { "0.333", "3", 1, "1", "0", "0.999" } }) {
        A::Position p;
        p.artikelNr = QStringLiteral("A");
        p.preis = dez(f.preis);
        p.menge = dez(f.menge);
        p.preisProEinheitID = f.preiseinheit;
        // Easily confused with the field above. This is the number of units the price covers and
        // so the divisor: 40 x 250 / 100 gives 100. The ID, 7 in that case, does not enter the
        // value.
        p.preisProeinheit = dez(f.einheiten);
        p.rabatt = dez(f.rabatt);
        // The result carries the position number, and the query below uses it, so each pass reads
        // back the row it has just saved. Returned and stored value are both compared, as either
        // could be wrong alone.
        const A::Positionsergebnis e = A::PositionSpeichern(session, unit, auftrag, 1, 0, p, 10);
        EXPECT_EQ(e.positionswert, dez(f.wert)) << f.preis << " " << f.rabatt;
        EXPECT_EQ(unit.query(QStringLiteral("SELECT Positionswert FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ? "
                                            "AND AuftragsJahr = ? AND Auftragsposition = ?"),
                          { auftrag.nummer, auftrag.jahr, e.position })
                      .first()
                      .decimal(QStringLiteral("Positionswert")),
            dez(f.wert));
    }
}

} // namespace
} // namespace tarvik::test
