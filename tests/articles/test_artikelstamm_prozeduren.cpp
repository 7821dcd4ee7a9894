// The article master's procedures that other subsystems call, on both engines: the last purchase
// order stored into an article's purchase data, and the articles a supplier delivers; each
// parameter refused when its value does not fit its column.
#include "db/Procedures.h"
#include "services/ServiceTest.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::ServiceTest;

namespace {

QString t(const char* s)
{
    return QString::fromUtf8(s);
}

class ArtikelProzeduren : public ServiceTest {
protected:
    // Both clients get an article with the same number A-1, so a procedure that left the client
    // out of its condition would touch or return the other client's row too. The purchase row
    // starts with order number 5, the value the tests look for where nothing may have been
    // written.
    ArtikelProzeduren()
    {
        for (int mandant : { 1, 2 }) {
            exec(t("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (?, 'Firma')"), { mandant });
            exec(t("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (?, 'A-1', 'Artikel')"), { mandant });
            exec(t("INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr, LetzteBestellNr) VALUES (?, 'A-1', 5)"), { mandant });
        }
    }

    // Calls the procedure for client 1 only. Invoice value 0 and weight 12.5 stay fixed, so a test
    // varies just the article number, order number and order value; as QVariants these can also
    // carry text that does not fit.
    db::RowSet letzteBestellung(const QVariant& nr, const QVariant& bestellNr, const QVariant& wert)
    {
        return db().call(t("zrp_ArtikelstammEinkaufLetzteBestellung"),
            { { t("@Mandant"), 1 }, { t("@ArtikelNr"), nr }, { t("@BestellNr"), bestellNr }, { t("@Bestellwert"), wert },
                { t("@Rechnungswert"), 0 }, { t("@Gewicht"), t("12.5") } });
    }
    // The column name is put into the SQL text because a placeholder can stand only for a value,
    // so pass nothing but literals here. The client is bound.
    QVariant spalte(int mandant, const char* column)
    {
        return db().scalar(
            t("SELECT %1 FROM ArtikelstammEinkauf WHERE Mandant = ? AND ArtikelNr = 'A-1'").arg(t(column)), { mandant });
    }
};

TEST_F(ArtikelProzeduren, TheLastPurchaseOrderIsStoredForTheClientsArticleOnly)
{
    letzteBestellung(t("A-1"), 4711, t("1234.56"));
    EXPECT_EQ(spalte(1, "LetzteBestellNr").toLongLong(), 4711);
    EXPECT_EQ(db::values::decimal(spalte(1, "LetzterBestellwert")), Decimal::parseC(t("1234.56")).value());
    EXPECT_EQ(db::values::decimal(spalte(1, "LetzterRechnungswert")), Decimal());
    EXPECT_EQ(db::values::decimal(spalte(1, "Gewicht")), Decimal::parseC(t("12.5")).value());
    // Client 2's purchase row was seeded with order number 5 and no order value, so 5 and Null
    // together show that it was left alone.
    EXPECT_EQ(spalte(2, "LetzteBestellNr").toLongLong(), 5) << "another client company's article stays";
    EXPECT_TRUE(db::values::isNull(spalte(2, "LetzterBestellwert")));
}

TEST_F(ArtikelProzeduren, ValuesThatDoNotFitTheirColumnsAreRefusedNamingTheParameter)
{
    struct Fall {
        const char* name;
        QVariant nr;
        QVariant bestellNr;
        QVariant wert;
        const char* parameter;
    };
    // Each case spoils one value and keeps the others fitting, so that the error can be pinned to
    // a single parameter.
    const Fall faelle[] = {
        { "article number longer than its column", QString(51, u'A'), 1, 1, "@ArtikelNr" },
        { "order number not whole", t("A-1"), t("12,5"), 1, "@BestellNr" },
        { "order value no number", t("A-1"), 1, t("viel"), "@Bestellwert" },
    };
    for (const Fall& f : faelle) {
        try {
            letzteBestellung(f.nr, f.bestellNr, f.wert);
            ADD_FAILURE() << f.name << ": not refused";
        } catch (const db::ParameterError& e) {
            EXPECT_TRUE(e.description().contains(t(f.parameter))) << f.name << ": " << e.description().toStdString();
        }
    }
    // The case with the unreadable order value carries the valid order number 1; writing before
    // all parameters are checked would leave 1 here instead of 5.
    EXPECT_EQ(spalte(1, "LetzteBestellNr").toLongLong(), 5) << "nothing written";

    const db::ProcedureInfo& info = db().procedures()->info(t("zrp_ArtikelstammLieferant"));
    ASSERT_EQ(info.params.size(), 2);
    EXPECT_EQ(info.params.at(1).column, t("ArtikelstammLieferant.LieferantID"));
    EXPECT_THROW(db().call(t("zrp_ArtikelstammLieferant"), { { t("@Mandant"), 1 }, { t("@LieferantID"), QString(21, u'L') } }),
        db::ParameterError);
}

TEST_F(ArtikelProzeduren, ASuppliersArticlesWithTheirCurrencyAndLock)
{
    exec(t("INSERT INTO Lieferanten (Mandant, LieferantID, Name1) VALUES (1, 'L1', 'Meier'), (2, 'L1', 'Fremd')"));
    exec(t("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (1, 'B-2', 'Zwei')"));
    // B-2 is inserted before A-1, yet A-1 is expected first, so the result must be sorted and not
    // follow insertion. Client 2's supplier is also called L1; its row would raise the size to 3.
    exec(t("INSERT INTO ArtikelstammLieferant (Mandant, LieferantID, ArtikelNr, ArtikelNrLieferant, Preis, WaehrungsID, "
           "SperreJN) VALUES (1, 'L1', 'B-2', 'LB', 2.5, 1, 1), (1, 'L1', 'A-1', 'LA', 1, 1, 0), (2, 'L1', 'A-1', 'X', 1, NULL, "
           "0)"));
    const db::RowSet rs = db().call(t("zrp_ArtikelstammLieferant"), { { t("@Mandant"), 1 }, { t("@LieferantID"), t("L1") } });
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.first().text(t("ArtikelNr")), t("A-1"));
    EXPECT_EQ(rs.first().text(t("ArtikelNrLieferant")), t("LA"));
    EXPECT_FALSE(rs.first().text(t("Waehrung")).isEmpty());
    int gesperrt = 0;
    for (const db::Row r : rs)
        gesperrt += r.boolean(t("SperreJN")) ? 1 : 0;
    EXPECT_EQ(gesperrt, 1) << "a blocked supplier article is listed too";
}

} // namespace
