/*
 * Drives an order through the chain as far as a test needs and keeps the document numbers met on
 * the way. rechnung() builds on lieferschein(), which builds on packschein(); each step fills its
 * own numbers into one Belegkette and passes it on. The status readers use those numbers, so they
 * need a chain taken at least as far as the document asked for. A failed step is recorded without
 * stopping, so it can bring later failures with it.
 */
#include "DocumentFixture.h"

#include "db/RowSet.h"

#include <gtest/gtest.h>

namespace tarvik::test {

namespace V = sales::modVerkauf;

V::Belegkette DocumentFixture::packschein(const char* menge, bool mitVertreter)
{
    // Received once per fixture and shared by later calls: five orders of 10 use up its 50, and a
    // test that needs more has to add stock.
    if (einheitA == 0)
        einheitA = einheit(QStringLiteral("A"), "50");
    // Each call registers a new order type with the Flags members all false.
    const auto a = auftrag(auftragsart({}), { menge }, mitVertreter);
    EXPECT_EQ(verarbeiten(a).ausgang, V::Ausgang::Erledigt);
    V::Belegkette k;
    k.mandant = 1;
    k.standortID = 1;
    k.auftragsNr = a.nummer;
    k.auftragsJahr = a.jahr;
    const db::RowSet ps = db().query(
        QStringLiteral("SELECT PackscheinNr, PackscheinJahr FROM Packscheinkopf WHERE Mandant = 1 AND AuftragsNr = ? AND "
                       "AuftragsJahr = ?"),
        { a.nummer, a.jahr });
    // Non-fatal, because a fatal gtest assertion needs a void function. The test below therefore
    // keeps first() off an empty result; the slip numbers then stay as they were initialised.
    EXPECT_EQ(ps.size(), 1);
    if (!ps.isEmpty()) {
        k.packscheinNr = ps.first().value(0).toLongLong();
        k.packscheinJahr = qint32(ps.first().value(1).toLongLong());
    }
    return k;
}

V::Belegkette DocumentFixture::lieferschein(const char* menge, bool mitVertreter, bool buchen)
{
    V::Belegkette k = packschein(menge, mitVertreter);
    auto ctx = kontext();
    // Number and year come from the result, not from a query as for the packing slip, and are
    // copied even when the outcome check fails.
    const V::Ergebnis ls
        = V::LieferscheinErstellen(ctx, 1, 1, k.packscheinNr, k.packscheinJahr, k.auftragsNr, k.auftragsJahr, 60, false, false);
    EXPECT_EQ(ls.ausgang, V::Ausgang::Erledigt);
    k.lieferscheinNr = ls.nummer;
    k.lieferscheinJahr = ls.jahr;
    // Posting is a step of its own that takes the note from 60 to 80. With buchen false a test
    // gets the note just before it.
    if (buchen) {
        EXPECT_EQ(
            V::LieferscheinPositionenVerarbeiten(ctx, 1, 1, k.lieferscheinNr, k.lieferscheinJahr).ausgang, V::Ausgang::Erledigt);
    }
    return k;
}

V::Belegkette DocumentFixture::rechnung(const char* menge, bool mitVertreter)
{
    // buchen keeps its default of true, so the invoice is made from a posted note.
    V::Belegkette k = lieferschein(menge, mitVertreter);
    auto ctx = kontext();
    const V::Ergebnis rg = V::VKRechungErstellen(
        ctx, 1, 1, k.lieferscheinNr, k.lieferscheinJahr, k.auftragsNr, k.auftragsJahr, false, false, 0, 0);
    EXPECT_EQ(rg.ausgang, V::Ausgang::Erledigt);
    k.rechnungsNr = rg.nummer;
    k.rechnungsJahr = rg.jahr;
    return k;
}

qint64 DocumentFixture::status(const QString& tabelle, const QString& nummer, const QString& jahr, qint64 nr, qint32 j)
{
    // SQL can't bind table and column names, so they are put into the text and must come from the
    // code; number and year are bound as values.
    return zahlI(
        QStringLiteral("SELECT Verarbeitungsstatus FROM %1 WHERE Mandant = 1 AND %2 = ? AND %3 = ?").arg(tabelle, nummer, jahr),
        { nr, j });
}

qint64 DocumentFixture::rechnungsstatus(const V::Belegkette& k)
{
    return status(QStringLiteral("VKRechnungskopf"), QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"),
        k.rechnungsNr, k.rechnungsJahr);
}

qint64 DocumentFixture::auftragsstatus(const V::Belegkette& k)
{
    // Reads the head alone; alleStatus() covers the positions too.
    return status(QStringLiteral("Auftragskopf"), QStringLiteral("AuftragsNr"), QStringLiteral("AuftragsJahr"), k.auftragsNr,
        k.auftragsJahr);
}

qint64 DocumentFixture::packscheinstatus(const V::Belegkette& k)
{
    return status(QStringLiteral("Packscheinkopf"), QStringLiteral("PackscheinNr"), QStringLiteral("PackscheinJahr"),
        k.packscheinNr, k.packscheinJahr);
}

qint64 DocumentFixture::lieferscheinstatus(const V::Belegkette& k)
{
    return status(QStringLiteral("Lieferscheinkopf"), QStringLiteral("LieferscheinNr"), QStringLiteral("LieferscheinJahr"),
        k.lieferscheinNr, k.lieferscheinJahr);
}

void DocumentFixture::alleStatus(const V::Belegkette& k, qint64 erwartet)
{
    // Pairs each table with its key columns and the values to look up. The invoice is among them,
    // so the chain has to come from rechnung().
    const struct {
        const char* tabelle;
        const char* nummer;
        const char* jahr;
        qint64 nr;
        qint32 j;
    } tabellen[] = {
        { "VKRechnungskopf", "RechnungsNr", "RechnungsJahr", k.rechnungsNr, k.rechnungsJahr },
        { "VKRechnungsposition", "RechnungsNr", "RechnungsJahr", k.rechnungsNr, k.rechnungsJahr },
        { "Lieferscheinkopf", "LieferscheinNr", "LieferscheinJahr", k.lieferscheinNr, k.lieferscheinJahr },
        { "Lieferscheinposition", "LieferscheinNr", "LieferscheinJahr", k.lieferscheinNr, k.lieferscheinJahr },
        { "Packscheinkopf", "PackscheinNr", "PackscheinJahr", k.packscheinNr, k.packscheinJahr },
        { "Packscheinposition", "PackscheinNr", "PackscheinJahr", k.packscheinNr, k.packscheinJahr },
        { "Auftragskopf", "AuftragsNr", "AuftragsJahr", k.auftragsNr, k.auftragsJahr },
        { "Auftragsposition", "AuftragsNr", "AuftragsJahr", k.auftragsNr, k.auftragsJahr },
    };
    for (const auto& t : tabellen) {
        const db::RowSet rs
            = db().query(QStringLiteral("SELECT DISTINCT Verarbeitungsstatus FROM %1 WHERE Mandant = 1 AND %2 = ? "
                                        "AND %3 = ?")
                             .arg(QString::fromLatin1(t.tabelle), QString::fromLatin1(t.nummer), QString::fromLatin1(t.jahr)),
                { t.nr, t.j });
        // DISTINCT folds equal statuses, so a single row means the document's rows agree.
        // Positions at 80 and 90 give two rows, and a document without positions gives none; both
        // fail. The assertion then leaves this method, so the tables after it go unchecked, while
        // the calling test runs on.
        ASSERT_EQ(rs.size(), 1) << t.tabelle;
        EXPECT_EQ(rs.first().value(0).toLongLong(), erwartet) << t.tabelle;
    }
}

void DocumentFixture::reservierungenStimmen()
{
    // A unit with reservation rows of 10 and 5 must hold 15, and one without rows must hold 0. The
    // second column has no name of its own, so the values are read by index.
    for (const db::Row e : db().query(QStringLiteral("SELECT BuchungsID, COALESCE(Reserviermenge, 0) FROM Buchungseinheiten "
                                                     "WHERE Mandant = 1"))) {
        EXPECT_EQ(Decimal::fromVariant(e.value(1)).value_or(Decimal()),
            zahlD(QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM AuftragsReservierungen WHERE Mandant = 1 AND BuchungsID "
                                 "= ?"),
                { e.value(0).toLongLong() }))
            << "unit " << e.value(0).toLongLong();
    }
    // Units now agree with their rows; this compares article and charge totals with the units,
    // which closes the path from a single reservation to the totals.
    orakel();
}

} // namespace tarvik::test
