// Goods received against purchase-order positions through the commit: the position's received
// quantity and status, and the order head's status.
#include "StockFixture.h"
#include "db/RowSet.h"
#include "support/TestDatabase.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Table-driven receipts are posted against purchase order 500 of 2026, and the order is read back
// after each one. A case lists the ordered quantities and a sequence of receipts, each with the
// state expected after it, so the quantities add up from one receipt to the next. Every receipt
// goes first into a scratch row and then through the commit that creates the stock unit. A
// separate test leaves out the posting and checks which head statuses still let a part-received
// position be offered.
struct Lieferung {
    int position;
    // Kept as text and parsed to Decimal, so that 0.1 and 0.2 add up to exactly 0.3 and the
    // position counts as complete; binary floating point would miss that sum.
    const char* menge;
    QDate belegdatum;
    int bestelljahr; // carried by the scratch row (0: none)
    // the positions afterwards ("Liefermenge/Status" each) and the head's status
    QStringList positionen;
    int kopf;
    bool warnung = false; // 42: the position was not found
};

struct Bestellfall {
    const char* name;
    // The entry at index i becomes position i + 1, the number that Lieferung::position refers to.
    QList<const char*> mengen; // the ordered quantity of each position
    int kopfVorher;
    QList<Lieferung> lieferungen;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failure
// messages instead of the raw bytes.
void PrintTo(const Bestellfall& f, std::ostream* os)
{
    *os << f.name;
}

// A fixed day in the order's year keeps the cases independent of the clock. It has to stand above
// kFaelle, which copies it during static initialisation.
const QDate kHeute(2026, 5, 4);

// A position below its ordered quantity goes to 50, and at or above it to 60. The head reaches 60
// once all positions have: with 10 and 20 ordered, receiving 10 on the first gives 60 and head 50,
// then 5 on the second gives 50, and 15 more makes 20, so both position and head are 60. A head
// already further on, such as 80, stays there.
const QList<Bestellfall> kFaelle = {
    { "Erst40Dann60", { "100" }, 40,
        { { 1, "40", kHeute, 2026, { "40/50" }, 50 }, { 1, "60", kHeute, 2026, { "100/60" }, 60 } } },
    { "120AufEinmal", { "100" }, 40, { { 1, "120", kHeute, 2026, { "120/60" }, 60 } } },
    { "DezimalGenau", { "0.3" }, 40,
        { { 1, "0.1", kHeute, 2026, { "0.1/50" }, 50 }, { 1, "0.2", kHeute, 2026, { "0.3/60" }, 60 } } },
    // more than ordered stays received: invoiced (90) only by the supplier invoice
    { "NachVollstaendigWeiterGeliefert", { "100" }, 40,
        { { 1, "100", kHeute, 2026, { "100/60" }, 60 }, { 1, "10", kHeute, 2026, { "110/60" }, 60 } } },
    { "UeberlieferungInDreiEinheiten", { "120" }, 40,
        { { 1, "60", kHeute, 2026, { "60/50" }, 50 }, { 1, "60", kHeute, 2026, { "120/60" }, 60 },
            { 1, "30", kHeute, 2026, { "150/60" }, 60 } } },
    { "LieferungImFolgejahr", { "100" }, 40, { { 1, "30", QDate(2027, 1, 5), 2026, { "30/50" }, 50 } } },
    { "OhneBestelljahrVerfehltDiePosition", { "100" }, 40, { { 1, "30", QDate(2027, 1, 5), 0, { "0/10" }, 40, true } } },
    { "KopfUeberGemischtePositionen", { "10", "20" }, 40,
        { { 1, "10", kHeute, 2026, { "10/60", "0/10" }, 50 }, { 2, "5", kHeute, 2026, { "10/60", "5/50" }, 50 },
            { 2, "15", kHeute, 2026, { "10/60", "20/60" }, 60 } } },
    { "KopfWirdNieZurueckgesetzt", { "10" }, 80, { { 1, "4", kHeute, 2026, { "4/50" }, 80 } } },
};

class OrderReceipt : public DbTest, public ::testing::WithParamInterface<Bestellfall> { };

TEST_P(OrderReceipt, PositionAndHeadFollowTheReceipts)
{
    StockFixture f(db());
    const Bestellfall& fall = GetParam();
    f.exec(
        QStringLiteral("INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, Verarbeitungsstatus) "
                       "VALUES (1, 500, 2026, 1, 'L100', ?)"),
        { fall.kopfVorher });
    // Positions start at status 10 and name no Liefermenge, yet one that was not hit must later
    // read "0/10".
    for (int i = 0; i < fall.mengen.size(); ++i)
        f.exec(QStringLiteral(
                   "INSERT INTO Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, LieferantID, "
                   "Verarbeitungsstatus, ArtikelNr, Menge) VALUES (1, 500, 2026, ?, 1, 'L100', 10, 'A', ?)"),
            { i + 1, QString::fromLatin1(fall.mengen.at(i)) });

    // the receivable positions list their order year
    const db::RowSet offen = db().call(QStringLiteral("zrp_mod_LG_BuchungAusBestellung"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@LieferantID"), QStringLiteral("L100") } });
    // Checked before any receipt is posted, and fatal because first() below needs a row. The case
    // whose head starts at 80 must be offered its position too.
    ASSERT_EQ(offen.size(), fall.mengen.size());
    EXPECT_EQ(offen.first().integer(QStringLiteral("Bestelljahr")), 2026);

    int schritt = 0;
    for (const Lieferung& l : fall.lieferungen) {
        SCOPED_TRACE("receipt " + std::to_string(++schritt));
        lb::Zugang z;
        z.buchungsartID = lb::Buchungsart::Bestellung;
        z.artikelNr = QStringLiteral("A");
        z.ort = StockFixture::platz(QStringLiteral("01-01-01"));
        z.mengeProPack = *Decimal::parseC(QString::fromLatin1(l.menge));
        // Quantity per pack equals the total quantity, so each receipt is a single pack and must
        // yield exactly one unit.
        z.menge = z.mengeProPack;
        z.lieferantID = QStringLiteral("L100");
        z.belegNr = 500;
        z.belegPosition = l.position;
        // The order year is passed separately from the document date: a receipt dated January 2027
        // finds the 2026 order when this is 2026, and misses it when this is 0.
        z.bestelljahr = l.bestelljahr;
        z.belegdatum = l.belegdatum;
        z.preis = 2;
        z.mitPreiseinheit = true;
        z.preiseinheit = 1;
        db::UnitOfWork unit(db());
        const QList<qint64> rows = lb::tmpLagerbuchung(f.session, unit, z, 1, 0);
        // The scratch row is committed first, because the posting below is given the database and
        // the row ids, not this unit of work.
        unit.commit();
        const lb::Buchungsergebnis e = lb::Buchungseinheiten(f.session, db(), { rows, lb::Art::Frei, true, false });
        EXPECT_EQ(e.buchungsIDs.size(), 1); // the unit is committed in every case
        // The whole list is compared, so an unexpected warning fails the case just as a missing
        // one does.
        EXPECT_EQ(e.warnungen, l.warnung ? QList<qint32> { warehouse::Lagerfehler::BestellpositionFehlt } : QList<qint32> {});

        QStringList positionen;
        // The ORDER BY matters, since the texts are compared by index with the expected list; 40
        // received at status 50 becomes "40/50".
        for (const db::Row r : db().query(QStringLiteral("SELECT Liefermenge, Verarbeitungsstatus FROM Bestellposition "
                                                         "WHERE Mandant = 1 AND BestellNr = 500 ORDER BY Bestellposition")))
            positionen.append(lb::gerundet(*Decimal::fromVariant(r.value(0))).toString() + QLatin1Char('/')
                + r.text(QStringLiteral("Verarbeitungsstatus")));
        EXPECT_EQ(positionen, l.positionen);
        EXPECT_EQ(f.anzahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = 1 AND BestellNr = 500")),
            l.kopf);
        // the article's last purchase is stored whether or not the position was found
        EXPECT_EQ(
            f.anzahl(QStringLiteral("SELECT LetzteBestellNr FROM ArtikelstammEinkauf WHERE Mandant = 1 AND ArtikelNr = 'A'")),
            500);
    }
    f.orakel();
}

// The case name becomes part of the test name, so names in the table must be unique and contain no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Lager, OrderReceipt, ::testing::ValuesIn(kFaelle),
    [](const ::testing::TestParamInfo<Bestellfall>& p) { return std::string(p.param.name); });

} // namespace

// The positions offered for a receipt are those of orders still expecting goods: a purchase order
// completed with its invoice (110), part-paid (125), paid (150), cancelled (200) or closed (300)
// offers none, even where a position stayed part-received.
class OrderReceiptOffer : public DbTest { };

TEST_F(OrderReceiptOffer, OrdersPastTheirInvoiceOfferNothingToReceive)
{
    StockFixture f(db());
    // Status 90 is still offered while 110 is not, so the limit lies between these two.
    const QList<std::pair<int, bool>> kopfAngeboten = { { 10, true }, { 40, true }, { 50, true }, { 90, true }, { 110, false },
        { 125, false }, { 150, false }, { 200, false }, { 300, false } };
    for (const auto& [kopf, angeboten] : kopfAngeboten) {
        SCOPED_TRACE(kopf);
        // Every round inserts order 500 again, so the previous round's rows have to go first; a
        // leftover position would also distort the count below.
        f.exec(QStringLiteral("DELETE FROM Bestellposition"));
        f.exec(QStringLiteral("DELETE FROM Bestellkopf"));
        f.exec(QStringLiteral("INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, "
                              "Verarbeitungsstatus) VALUES (1, 500, 2026, 1, 'L100', ?)"),
            { kopf });
        // The position is the same in each round, 40 of 80 received at status 50, so only the
        // head's status can change the result.
        f.exec(QStringLiteral("INSERT INTO Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, "
                              "LieferantID, Verarbeitungsstatus, ArtikelNr, Menge, Liefermenge) "
                              "VALUES (1, 500, 2026, 1, 1, 'L100', 50, 'A', 80, 40)"));
        const db::RowSet offen = db().call(QStringLiteral("zrp_mod_LG_BuchungAusBestellung"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@LieferantID"), QStringLiteral("L100") } });
        EXPECT_EQ(offen.size(), angeboten ? 1 : 0);
    }
}
