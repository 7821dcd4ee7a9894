// The sales chain on the demo database, both engines: the contract call-off when a delivery
// note is posted, and a packing slip of December whose delivery note is made in January.
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/kontrakte/frmKontrakte.h"
#include "services/frame/RecordRows.h"
#include "services/modTextfeldFormatierung.h"
#include "support/DemoFixture.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;

class DemoChain : public DemoTest {
protected:
    V::Kontext kontext()
    {
        return { session, db(), [](const V::Druck&) {} };
    }
    // A sales contract of the first customer over `menge` of the demo article, saved as the
    // contract window saves it.
    qint64 kontrakt(const char* menge)
    {
        // the rows keep the settings they are given: they live as long as the rows
        const services::frame::WindowSettings einstellungen = sales::frmKontrakte::Einstellungen();
        services::frame::RecordRows rows(session, db(), einstellungen, true);
        services::frame::SaveRequest request;
        request.neu = true;
        request.values = { { QStringLiteral("Kontrakt"), QStringLiteral("Jahresmenge") }, { QStringLiteral("VerkaufJN"), 1 },
            { QStringLiteral("KundenID"), kunde }, { QStringLiteral("ArtikelNr"), kArtikel },
            { QStringLiteral("DatumVon"), QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)) },
            { QStringLiteral("DatumBis"), QDateTime(QDate::currentDate().addDays(30), QTime(0, 0)) },
            { QStringLiteral("KontraktMenge"), Decimal::parseC(QString::fromLatin1(menge))->toVariant() },
            { QStringLiteral("Preis"), Decimal::parseC(QStringLiteral("3.50"))->toVariant() },
            { QStringLiteral("PreisProEinheitID"), 1 }, { QStringLiteral("PreisProeinheit"), 1 } };
        const services::frame::SaveOutcome o = rows.save(request);
        EXPECT_TRUE(o.saved()) << o.description.toStdString();
        return rows.main().value(QStringLiteral("KontraktID")).toLongLong();
    }
    Decimal abgerufen(qint64 k)
    {
        return zahl(QStringLiteral("SELECT AbgerufeneMenge FROM Kontrakte WHERE Mandant = 1 AND KontraktID = ?"), { k });
    }
};

// Posting a delivery note books each delivered quantity of a position called off from a contract
// against that contract, exactly; a position without a contract books nothing.
TEST_F(DemoChain, PostingBooksTheDeliveredQuantityAgainstThePositionsContract)
{
    const qint64 k = kontrakt("500");
    const qint64 anderer = kontrakt("100");
    // order type 3 runs to the posted delivery note at once
    const sales::modAuftrag::Auftrag a = auftrag(3, { "2.5", "3.5", "4" });
    exec(QStringLiteral("UPDATE Auftragsposition SET KontraktID = ? WHERE Mandant = 1 AND AuftragsNr = ? AND Auftragsposition IN "
                        "(1, 2)"),
        { k, a.nummer });
    auto ctx = kontext();
    const V::Ergebnis r = V::PackscheinErstellen(ctx, 1, kunde, 1, a.nummer, a.jahr);
    ASSERT_EQ(r.ausgang, V::Ausgang::Erledigt) << r.fehler.toStdString();
    ASSERT_EQ(
        wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer })
            .toInt(),
        80);
    EXPECT_EQ(abgerufen(k), *Decimal::parseC(QStringLiteral("6")));
    EXPECT_EQ(abgerufen(anderer), Decimal());

    // a second order of the same contract adds to what was called off
    const sales::modAuftrag::Auftrag b = auftrag(3, { "10" });
    exec(QStringLiteral("UPDATE Auftragsposition SET KontraktID = ? WHERE Mandant = 1 AND AuftragsNr = ?"), { k, b.nummer });
    ASSERT_EQ(V::PackscheinErstellen(ctx, 1, kunde, 1, b.nummer, b.jahr).ausgang, V::Ausgang::Erledigt);
    EXPECT_EQ(abgerufen(k), Decimal(16));
}

// A contract of 0,8 called off by two postings of 0,7 and 0,1 is used up on both engines: what
// was called off equals the contract's quantity in SQL too, the order window's contract list no
// longer offers it, and the order positions hold what was delivered. SQLite had added 0.7 and
// 0.1 as doubles and kept 0.7999999999999999, which still offered the contract.
TEST_F(DemoChain, AContractUsedUpByItsCallOffsIsNoLongerOffered)
{
    const qint64 k = kontrakt("0.8");
    const auto angeboten = [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_KontraktArtikel"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@KundenID"), kunde },
                { QStringLiteral("@ArtikelNr"), kArtikel },
                { QStringLiteral("@Datum"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) } });
        QList<qint64> ids;
        for (const db::Row r : rs)
            ids.append(r.integer(QStringLiteral("KontraktID")));
        return ids;
    };
    ASSERT_EQ(angeboten(), QList<qint64> { k });
    auto ctx = kontext();
    QList<sales::modAuftrag::Auftrag> auftraege;
    for (const char* menge : { "0.7", "0.1" }) {
        SCOPED_TRACE(menge);
        const sales::modAuftrag::Auftrag a = auftrag(3, { menge });
        exec(QStringLiteral("UPDATE Auftragsposition SET KontraktID = ? WHERE Mandant = 1 AND AuftragsNr = ?"), { k, a.nummer });
        const V::Ergebnis r = V::PackscheinErstellen(ctx, 1, kunde, 1, a.nummer, a.jahr);
        ASSERT_EQ(r.ausgang, V::Ausgang::Erledigt) << r.fehler.toStdString();
        auftraege.append(a);
    }
    EXPECT_EQ(abgerufen(k), *Decimal::parseC(QStringLiteral("0.8")));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Kontrakte WHERE Mandant = 1 AND KontraktID = ? AND AbgerufeneMenge = "
                                  "KontraktMenge"),
                  { k })
                  .toInt(),
        1);
    EXPECT_EQ(angeboten(), QList<qint64> {}) << "used up";
    // each order position delivered in full, in SQL as well
    for (const sales::modAuftrag::Auftrag& a : auftraege)
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ? AND "
                                      "Liefermenge = Menge"),
                      { a.nummer })
                      .toInt(),
            1);
}

// A call-off the contract refuses (here: beyond the largest amount the program keeps) refuses the posting of
// the delivery note whole, with the contract's message: nothing is issued, the delivery note
// and order stay unposted, the contract as it was. It had been skipped without a word while the
// goods were posted out.
TEST_F(DemoChain, ACallOffTheContractRefusesRefusesThePosting)
{
    const qint64 k = kontrakt("500");
    // the contract's call-offs stand at nearly the largest amount the program keeps (no call-off
    // routine takes more than the contract holds, so the row is written as it stands)
    const Decimal fast = *Decimal::parseC(QStringLiteral("99999999999.9"));
    exec(
        QStringLiteral("UPDATE Kontrakte SET AbgerufeneMenge = ? WHERE Mandant = 1 AND KontraktID = ?"), { fast.toVariant(), k });
    ASSERT_EQ(abgerufen(k), fast);
    const auto bewegungen
        = [&] { return wert(QStringLiteral("SELECT COUNT(*) FROM Lagerbewegungen WHERE Mandant = 1")).toLongLong(); };
    const qint64 vorher = bewegungen();
    const sales::modAuftrag::Auftrag a = auftrag(3, { "2.5" });
    exec(QStringLiteral("UPDATE Auftragsposition SET KontraktID = ? WHERE Mandant = 1 AND AuftragsNr = ?"), { k, a.nummer });
    auto ctx = kontext();
    const V::Ergebnis r = V::PackscheinErstellen(ctx, 1, kunde, 1, a.nummer, a.jahr);
    EXPECT_EQ(r.ausgang, V::Ausgang::Fehlgeschlagen);
    EXPECT_TRUE(r.meldungen.contains(services::modTextfeldFormatierung::kMeldungZuGross)) << r.meldungen.size();
    EXPECT_EQ(abgerufen(k), fast);
    EXPECT_EQ(bewegungen(), vorher) << "nothing issued";
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Lieferscheinkopf l JOIN Packscheinkopf p ON p.Mandant = l.Mandant AND "
                                  "p.PackscheinNr = l.PackscheinNr AND p.PackscheinJahr = l.PackscheinJahr WHERE l.Mandant = 1 "
                                  "AND p.AuftragsNr = ? AND l.Verarbeitungsstatus >= 80"),
                  { a.nummer })
                  .toInt(),
        0);
    EXPECT_LT(
        wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer })
            .toInt(),
        80);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Liefermenge FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer }),
        Decimal());
}

// A packing slip made in December keeps its year; the delivery note made of it in January takes
// the year it is made in, and the chain goes on under each document's own year.
TEST_F(DemoChain, APackingSlipOfDecemberDeliveredInJanuary)
{
    // order type 5 stops at the released packing slip
    const sales::modAuftrag::Auftrag a = auftrag(5, { "6" });
    auto ctx = kontext();
    const V::Ergebnis ps = V::PackscheinErstellen(ctx, 1, kunde, 1, a.nummer, a.jahr);
    ASSERT_EQ(ps.ausgang, V::Ausgang::Erledigt);
    const qint32 jahr = QDate::currentDate().year();
    ASSERT_EQ(ps.jahr, jahr);
    ASSERT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Lieferscheinkopf WHERE Mandant = 1 AND PackscheinNr = ? AND "
                                  "PackscheinJahr = ?"),
                  { ps.nummer, ps.jahr })
                  .toInt(),
        0);

    // the packing slip as it was made on 15 December of last year
    const qint32 dezember = jahr - 1;
    {
        const db::RowSet kopf = db().query(
            QStringLiteral("SELECT * FROM Packscheinkopf WHERE Mandant = 1 AND PackscheinNr = ? AND PackscheinJahr = ?"),
            { ps.nummer, jahr });
        ASSERT_EQ(kopf.size(), 1);
        QStringList spalten, marken;
        QVariantList werte;
        for (int c = 0; c < kopf.columnCount(); ++c) {
            const QString spalte = kopf.columns().at(c);
            spalten.append(spalte);
            marken.append(QStringLiteral("?"));
            if (spalte.compare(QStringLiteral("PackscheinJahr"), Qt::CaseInsensitive) == 0)
                werte.append(dezember);
            else if (spalte.compare(QStringLiteral("DatumAnlage"), Qt::CaseInsensitive) == 0)
                werte.append(QDateTime(QDate(dezember, 12, 15), QTime(10, 0)));
            else
                werte.append(kopf.at(0, c));
        }
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Packscheinkopf (") + spalten.join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (") + marken.join(QStringLiteral(", ")) + u')',
            werte);
        unit.exec(QStringLiteral("UPDATE Packscheinposition SET PackscheinJahr = ? WHERE Mandant = 1 AND PackscheinNr = ? AND "
                                 "PackscheinJahr = ?"),
            { dezember, ps.nummer, jahr });
        unit.exec(QStringLiteral("DELETE FROM Packscheinkopf WHERE Mandant = 1 AND PackscheinNr = ? AND PackscheinJahr = ?"),
            { ps.nummer, jahr });
        unit.commit();
    }

    const V::Ergebnis ls = V::LieferscheinErstellen(ctx, 1, 1, ps.nummer, dezember, a.nummer, a.jahr, 60, false, false);
    ASSERT_EQ(ls.ausgang, V::Ausgang::Erledigt) << ls.fehler.toStdString();
    EXPECT_EQ(ls.jahr, jahr) << "the year it is made";
    const db::RowSet kopf = db().query(QStringLiteral("SELECT LieferscheinJahr, PackscheinNr, PackscheinJahr FROM "
                                                      "Lieferscheinkopf WHERE Mandant = 1 AND LieferscheinNr = ?"),
        { ls.nummer });
    ASSERT_EQ(kopf.size(), 1);
    EXPECT_EQ(kopf.first().integer(QStringLiteral("LieferscheinJahr")), jahr);
    EXPECT_EQ(kopf.first().integer(QStringLiteral("PackscheinNr")), ps.nummer);
    EXPECT_EQ(kopf.first().integer(QStringLiteral("PackscheinJahr")), dezember);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Lieferscheinposition WHERE Mandant = 1 AND LieferscheinNr = ? AND "
                                  "LieferscheinJahr = ? AND PackscheinJahr = ?"),
                  { ls.nummer, jahr, dezember })
                  .toInt(),
        1);
    EXPECT_EQ(wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Packscheinkopf WHERE Mandant = 1 AND PackscheinNr = ? AND "
                                  "PackscheinJahr = ?"),
                  { ps.nummer, dezember })
                  .toInt(),
        60);

    // posted and invoiced under the delivery note's year
    ASSERT_EQ(V::LieferscheinPositionenVerarbeiten(ctx, 1, 1, ls.nummer, ls.jahr).ausgang, V::Ausgang::Erledigt);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Liefermenge FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer }),
        Decimal(6));
    EXPECT_EQ(wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Packscheinposition WHERE Mandant = 1 AND PackscheinNr = ? "
                                  "AND PackscheinJahr = ?"),
                  { ps.nummer, dezember })
                  .toInt(),
        80);
    const V::Ergebnis rg = V::VKRechungErstellen(ctx, 1, 1, ls.nummer, ls.jahr, a.nummer, a.jahr, false, false, 0, 0);
    ASSERT_EQ(rg.ausgang, V::Ausgang::Erledigt) << rg.fehler.toStdString();
    EXPECT_EQ(rg.jahr, jahr);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer })
            .toInt(),
        90);
}

} // namespace
} // namespace tarvik::test
