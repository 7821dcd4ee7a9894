// The amount rule of document positions and the totals of a document.

#include "services/document/Amounts.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services::document;

namespace {

Decimal d(const char* text)
{
    return *Decimal::parseC(QString::fromLatin1(text));
}

Position pos(const char* menge, const char* preis, const char* pe, const char* rabatt, const char* ust, const char* gewicht = "0")
{
    return { d(menge), d(preis), d(pe), d(rabatt), d(ust), d(gewicht) };
}

TEST(DocumentAmounts, OnePositionNetVatAndGross)
{
    struct Case {
        const char* name;
        Position p;
        const char *net, *vat, *gross;
    } cases[] = {
        { "12.00 per 10, 25 pieces, 19 %", pos("25", "12.00", "10", "0", "0.19"), "30.00", "5.70", "35.70" },
        { "with 10 % discount", pos("25", "12.00", "10", "10", "0.19"), "27.00", "5.13", "32.13" },
        { "a discount of 0.00005 % is none", pos("25", "12.00", "10", "0.00005", "0.19"), "30.00", "5.70", "35.70" },
        { "a discount of 0.0001 % is taken", pos("1000000", "1", "1", "0.0001", "0"), "999999.00", "0", "999999.00" },
        { "half a cent rounds up", pos("1", "0.125", "1", "0", "0"), "0.13", "0", "0.13" },
        { "credit: half a cent away from zero", pos("-1", "0.125", "1", "0", "0.19"), "-0.13", "-0.02", "-0.15" },
        { "price unit 0 counts as 1", pos("2", "1.10", "0", "0", "0.07"), "2.20", "0.15", "2.35" },
        { "the net amount is rounded once, after the price unit", pos("3", "0.333", "2", "0", "0"), "0.50", "0", "0.50" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Nettobetrag(c.p), d(c.net));
        const Summen s = Belegsummen({ c.p });
        EXPECT_EQ(s.netto, d(c.net));
        EXPECT_EQ(s.mwst, d(c.vat));
        EXPECT_EQ(s.brutto, d(c.gross));
        EXPECT_EQ(MwstAnteile({ c.p }), QList<Decimal> { d(c.vat) });
    }
    // The unrounded position value keeps what the cent rounding drops.
    EXPECT_EQ(Positionswert(pos("3", "0.333", "2", "0", "0")), d("0.4995"));
}

TEST(DocumentAmounts, VatIsRoundedOncePerRateAndTheSharesAddUpToIt)
{
    // Three positions of 0.03 at 19 %: 0.0057 each would round to 0.01 three times (0.03); once on
    // 0.09 it is 0.0171 → 0.02. Two of 0.10 at 7 %: 0.007 each → 0.01 twice, once 0.014 → 0.01.
    const QList<Position> ps { pos("1", "0.03", "1", "0", "0.19", "1.5"), pos("1", "0.10", "1", "0", "0.07", "2"),
        pos("1", "0.03", "1", "0", "0.19", "0.25"), pos("1", "0.10", "1", "0", "0.07"), pos("1", "0.03", "1", "0", "0.19") };
    const Summen s = Belegsummen(ps);
    EXPECT_EQ(s.netto, d("0.29"));
    ASSERT_EQ(s.jeSatz.size(), 2);
    EXPECT_EQ(s.jeSatz[0], (Steuersatzsumme { d("0.07"), d("0.20"), d("0.01") }));
    EXPECT_EQ(s.jeSatz[1], (Steuersatzsumme { d("0.19"), d("0.09"), d("0.02") }));
    EXPECT_EQ(s.mwst, d("0.03"));
    EXPECT_EQ(s.brutto, d("0.32"));
    EXPECT_EQ(s.gewicht, d("3.75"));

    // Each share is the position's own VAT or a cent off it, and the shares of a rate add up to
    // the rate's VAT.
    const QList<Decimal> shares = MwstAnteile(ps);
    ASSERT_EQ(shares.size(), ps.size());
    Decimal at7, at19;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        EXPECT_LE((shares[i] - Mehrwertsteuer(Nettobetrag(ps[i]), ps[i].ust)).abs(), d("0.01"));
        (ps[i].ust == d("0.07") ? at7 : at19) += shares[i];
    }
    EXPECT_EQ(at7, d("0.01"));
    EXPECT_EQ(at19, d("0.02"));
    // Credit notes: the same with every sign turned.
    QList<Position> credit = ps;
    for (Position& p : credit)
        p.menge = -p.menge;
    EXPECT_EQ(Belegsummen(credit).mwst, d("-0.03"));
    Decimal sum;
    for (const Decimal& share : MwstAnteile(credit))
        sum += share;
    EXPECT_EQ(sum, d("-0.03"));
}

TEST(DocumentAmounts, AnEmptyDocumentIsZero)
{
    const Summen s = Belegsummen({});
    EXPECT_TRUE(s.brutto.isZero());
    EXPECT_TRUE(s.jeSatz.isEmpty());
    EXPECT_TRUE(MwstAnteile({}).isEmpty());
}

} // namespace
