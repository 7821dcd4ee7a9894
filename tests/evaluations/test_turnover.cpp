// The monthly turnover with customers and suppliers: the turnover rule of both procedures
// (month of the invoice date, credit notes negative, net after discount or gross, partner and
// article filters, site, year and client apart) and the month table a tab shows (rounded
// figures, their sums, the marked months). Both engines.
#include "UmsatzFixture.h"
#include "core/Decimal.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "evaluations/modUmsatz.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;
namespace mu = evaluations::modUmsatz;

namespace {

Decimal d(const char* text)
{
    return *Decimal::parseC(QString::fromLatin1(text));
}

struct Monat {
    int monat;
    const char* wert;
    const char* menge;
};

struct Fall {
    const char* name;
    bool einkauf;
    bool brutto;
    const char* partner; // "" none
    const char* artikel; // "" none
    QList<Monat> monate; // the months with figures; every other month 0
    const char* summeWert;
    const char* summeMenge;
    int marke; // the month of the largest value (quantities: markeMenge)
    int markeMenge;
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

const QList<Fall> kFaelle = {
    { "KundenGesamtBrutto", false, true, "", "", { { 1, "172.50", "15" }, { 3, "35.70", "2" }, { 7, "10.70", "1" } }, "218.90",
        "18", 1, 1 },
    { "KundenGesamtNetto", false, false, "", "", { { 1, "150", "15" }, { 3, "30", "2" }, { 7, "10", "1" } }, "190", "18", 1, 1 },
    // the credit note of customer 100 in March counts negative in value and quantity
    { "KundeBrutto", false, true, "100", "", { { 1, "172.50", "15" }, { 3, "-23.80", "-2" }, { 7, "10.70", "1" } }, "159.40",
        "14", 1, 1 },
    { "ArtikelBrutto", false, true, "", "A", { { 1, "119", "10" }, { 3, "35.70", "2" } }, "154.70", "12", 1, 1 },
    { "KundeArtikelNetto", false, false, "100", "B", { { 1, "50", "5" }, { 7, "10", "1" } }, "60", "6", 1, 1 },
    // nothing of customer 200 in B: every month 0, January marked
    { "KundeOhneUmsatz", false, true, "200", "B", {}, "0", "0", 1, 1 },
    // a partner or article typed without choosing a row passes 0: nothing
    { "KundeNull", false, true, "0", "", {}, "0", "0", 1, 1 },
    // purchases: the booked quantity at the booked price per price unit, after the discount
    { "LieferantenGesamtNetto", true, false, "", "", { { 2, "71.60", "30" }, { 4, "-6", "-3" } }, "65.60", "27", 2, 2 },
    { "LieferantenGesamtBrutto", true, true, "", "", { { 2, "85.20", "30" }, { 4, "-6.42", "-3" } }, "78.78", "27", 2, 2 },
    { "LieferantNetto", true, false, "L1", "", { { 2, "50", "10" }, { 4, "-6", "-3" } }, "44", "7", 2, 2 },
    { "LieferantArtikelBrutto", true, true, "L2", "A", { { 2, "25.70", "20" } }, "25.70", "20", 2, 2 },
};

class Turnover : public UmsatzFixture, public ::testing::WithParamInterface<Fall> { };

TEST_P(Turnover, MonthsSumsAndMarks)
{
    const Fall& f = GetParam();
    db::Params p { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 },
        { QStringLiteral("@RechnungsJahr"), 2026 }, { QStringLiteral("@Brutto"), f.brutto ? 1 : 0 } };
    if (*f.partner)
        p.add(f.einkauf ? QStringLiteral("@LieferantID") : QStringLiteral("@KundenID"), QString::fromLatin1(f.partner));
    if (*f.artikel)
        p.add(QStringLiteral("@ArtikelNr"), QString::fromLatin1(f.artikel));
    const db::RowSet rs = db().call(
        f.einkauf ? QStringLiteral("zrp_mod_ST_LieferantenUmsatzJahr") : QStringLiteral("zrp_mod_ST_KundenUmsatzJahr"), p);
    const mu::Monate m = mu::Auswerten(rs);
    for (int monat = 1; monat <= 12; ++monat) {
        SCOPED_TRACE("month " + std::to_string(monat));
        Decimal wert, menge;
        for (const Monat& e : f.monate)
            if (e.monat == monat) {
                wert = d(e.wert);
                menge = d(e.menge);
            }
        EXPECT_EQ(m.umsatz[std::size_t(monat - 1)], wert);
        EXPECT_EQ(m.menge[std::size_t(monat - 1)], menge);
    }
    EXPECT_EQ(m.summeUmsatz, d(f.summeWert));
    EXPECT_EQ(m.summeMenge, d(f.summeMenge));
    EXPECT_EQ(m.monatUmsatz, f.marke);
    EXPECT_EQ(m.monatMenge, f.markeMenge);
}

INSTANTIATE_TEST_SUITE_P(Auswertungen, Turnover, ::testing::ValuesIn(kFaelle),
    [](const ::testing::TestParamInfo<Fall>& p) { return std::string(p.param.name); });

// Supplier invoices whose nets fall between cents: a month is the sum of its invoices as their
// overview shows them (VAT per invoice and rate on the nets rounded to the cent), an article its
// positions' part of them.
class SupplierInvoices : public UmsatzFixture { };

TEST_F(SupplierInvoices, MonthIsTheSumOfTheOverviewsInvoices)
{
    // nets 19.81 and 6.72, VAT 5.04 (on the sum), gross 31.57; then 19.81 + 3.76 = 23.57
    einkauf(1, 1, "L2", 2026, QDate(2026, 9, 5), false,
        { { "A", "7", "0.19", "0", "3.33", "1", "15" }, { "B", "3", "0.19", "0", "2.49", "1", "10" } });
    einkauf(1, 1, "L1", 2026, QDate(2026, 9, 20), false, { { "A", "7", "0.19", "0", "3.33", "1", "15" } });
    const auto september = [this](bool brutto, const char* artikel) {
        db::Params p { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 },
            { QStringLiteral("@RechnungsJahr"), 2026 }, { QStringLiteral("@Brutto"), brutto ? 1 : 0 } };
        if (*artikel)
            p.add(QStringLiteral("@ArtikelNr"), QString::fromLatin1(artikel));
        return mu::Auswerten(db().call(QStringLiteral("zrp_mod_ST_LieferantenUmsatzJahr"), p)).umsatzRoh[8];
    };
    const db::RowSet liste = db().call(QStringLiteral("zrp_mod_EK_RechnungsUebersicht"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 },
            { QStringLiteral("@RechnungsdatumVon"), QDateTime(QDate(2026, 9, 1), QTime(0, 0)) },
            { QStringLiteral("@RechnungsdatumBis"), QDateTime(QDate(2026, 9, 30), QTime(0, 0)) },
            { QStringLiteral("@GutschriftJN"), false } });
    ASSERT_EQ(liste.size(), 2);
    Decimal brutto, netto;
    for (const db::Row r : liste) {
        brutto += r.decimal(QStringLiteral("Bruttopreis"));
        netto += r.decimal(QStringLiteral("Nettopreis"));
    }
    EXPECT_EQ(brutto, d("55.14"));
    EXPECT_EQ(netto, d("46.34"));
    EXPECT_EQ(september(true, ""), brutto);
    EXPECT_EQ(september(false, ""), netto);
    EXPECT_EQ(september(true, "A"), d("47.14"));
    EXPECT_EQ(september(false, "B"), d("6.72"));
}

db::RowSet zeilen(const QList<Monat>& monate)
{
    db::RowSet rs(QStringList { QStringLiteral("Monat"), QStringLiteral("Umsatz"), QStringLiteral("Menge") });
    for (const Monat& m : monate)
        rs.appendRow({ m.monat, d(m.wert).toVariant(), d(m.menge).toVariant() });
    return rs;
}

TEST(MonthTable, TiesNegativesAndRoundedSums)
{
    // two months with the same largest figure: the first in the result is marked
    mu::Monate m = mu::Auswerten(zeilen({ { 2, "5", "1" }, { 5, "9", "3" }, { 8, "9", "3" } }));
    EXPECT_EQ(m.monatUmsatz, 5);
    EXPECT_EQ(m.monatMenge, 5);
    EXPECT_EQ(m.achsenMaximum, d("9"));
    // nothing above zero: January, axis maximum 0
    m = mu::Auswerten(zeilen({ { 3, "-4", "-1" }, { 4, "0", "0" } }));
    EXPECT_EQ(m.monatUmsatz, 1);
    EXPECT_EQ(m.monatMenge, 1);
    EXPECT_EQ(m.achsenMaximum, Decimal());
    // the sums add the figures as the boxes show them: three months of 0.004 are 0.00, not 0.01
    m = mu::Auswerten(zeilen({ { 1, "0.004", "0.004" }, { 2, "0.004", "0.004" }, { 3, "0.004", "0.004" } }));
    EXPECT_EQ(m.summeUmsatz, Decimal());
    EXPECT_EQ(mu::Text(m.summeUmsatz), QStringLiteral("0,00"));
    EXPECT_EQ(m.umsatzRoh[0], d("0.004")); // the chart draws the unrounded figure
    EXPECT_EQ(mu::Text(d("1234.5")), QStringLiteral("1.234,50"));
}

} // namespace
