// The amounts an invoice books: orders of the demo company run through the sales chain, and the
// invoice's stored rows add up to the totals it prints (net per position, VAT rounded once per
// rate), which the turnover, the invoice overview and the commission's base read alike. The
// upgrade of invoices whose VAT was computed with the rate as a percentage. Both engines.
#include "core/Session.h"
#include "db/Dialect.h"
#include "db/Migrations.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "partners/modAussendienst.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/kette/Verkaufskette.h"
#include "services/document/Amounts.h"
#include "shell/DemoData.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;
namespace A = sales::modAuftrag;
namespace betrag = services::document;

Decimal z(const char* text)
{
    return *Decimal::parseC(QString::fromLatin1(text));
}

// A position as the order window would write it: article, quantity, price per price unit,
// discount (percent) and the VAT rate as the document holds it (a fraction).
struct Zeile {
    const char* artikel;
    const char* menge;
    const char* preis;
    int preiseinheit; // 1, 10 or 100 (the base price units)
    const char* rabatt;
    const char* ust;
};

// The demo company (tabrix demo) with a gross commission scale of its representative for the
// second customer in place of the demo's net one; orders of that customer, of the base order type "Barverkauf" (packing slip,
// delivery note, posting and invoice in one run), from the demo warehouse's stock.
class DemoRechnungen : public DbTest {
protected:
    DemoRechnungen()
    {
        EXPECT_TRUE(shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1")).created);
        session.lngMandant = 1;
        session.lngStandort = 1;
        session.strAnwender = QStringLiteral("admin");
        session.strSprache = QStringLiteral("DE");
        session.objConnection = database.shared();
        lager = qint32(wert("SELECT MIN(LagerID) FROM Lager WHERE Mandant = 1").toLongLong());
        kunde = qint32(wert("SELECT MIN(KundenID) FROM Kunden WHERE Mandant = 1 AND KundenID > (SELECT MIN(KundenID) FROM "
                            "Kunden WHERE Mandant = 1)")
                           .toLongLong());
        vertreter = qint32(wert("SELECT MIN(AussendienstID) FROM Aussendienst WHERE Mandant = 1").toLongLong());
        db::UnitOfWork unit(db());
        // the demo's own net scale for the customer gives way to the gross one
        unit.exec(QStringLiteral("DELETE FROM Aussendienststaffel WHERE Mandant = 1 AND AussendienstID = ? AND KundenID = ?"),
            { vertreter, kunde });
        EXPECT_TRUE(partners::modAussendienst::Hinzufuegen(
            unit, 1, vertreter, { kunde, Decimal(), Decimal(5), true }, QStringLiteral("admin")));
        unit.commit();
    }

    QVariant wert(const char* sql, const QVariantList& p = {}) { return db().scalar(QString::fromLatin1(sql), p); }

    A::Auftrag auftrag(const QList<Zeile>& zeilen)
    {
        A::Kopf k;
        k.mandant = 1;
        k.standortID = 1;
        k.kundenID = kunde;
        k.auftragsartID = 4;
        k.bestelldatum = QDate::currentDate();
        k.liefertermin = QDate::currentDate();
        db::UnitOfWork unit(db());
        const A::Auftrag a = A::KopfAnlegen(session, unit, k);
        const qint32 status = A::Anlagestatus(unit, k);
        int nr = 0;
        for (const Zeile& zeile : zeilen) {
            A::Position p;
            p.artikelNr = QString::fromLatin1(zeile.artikel);
            p.menge = z(zeile.menge);
            p.preis = z(zeile.preis);
            p.preisProeinheit = Decimal(zeile.preiseinheit);
            p.preisProEinheitID = unit.scalar(QStringLiteral("SELECT MIN(PreiseinheitID) FROM Preiseinheiten WHERE Mandant = 1 "
                                                             "AND Preiseinheit = ?"),
                { QString::number(zeile.preiseinheit) });
            p.mengeneinheitID = unit.scalar(
                QStringLiteral("SELECT MengeneinheitID FROM Artikelstamm WHERE Mandant = 1 AND ArtikelNr = ?"), { p.artikelNr });
            p.rabatt = z(zeile.rabatt);
            p.ust = z(zeile.ust);
            p.versandLagerID = lager;
            p.liefertermin = k.liefertermin;
            A::PositionSpeichern(session, unit, a, 1, ++nr, p, status);
        }
        unit.commit();
        return a;
    }

    // The order through the chain to its invoice; the invoice's number.
    qint64 berechnen(const A::Auftrag& a)
    {
        V::Kontext ctx { session, db(), {} };
        const V::Ergebnis r = V::PackscheinErstellen(ctx, 1, kunde, 1, a.nummer, a.jahr);
        EXPECT_EQ(r.ausgang, V::Ausgang::Erledigt) << r.fehler.toStdString();
        return wert("SELECT MAX(RechnungsNr) FROM VKRechnungskopf WHERE Mandant = 1 AND AuftragsNr = ? AND AuftragsJahr = ?",
            { a.nummer, a.jahr })
            .toLongLong();
    }

    // The customer's turnover of this month, gross or net.
    Decimal umsatz(bool brutto)
    {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_ST_KundenUmsatzJahr"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 },
                { QStringLiteral("@RechnungsJahr"), QDate::currentDate().year() }, { QStringLiteral("@Brutto"), brutto ? 1 : 0 },
                { QStringLiteral("@KundenID"), kunde } });
        for (const db::Row r : rs)
            if (r.integer(QStringLiteral("Monat")) == QDate::currentDate().month())
                return r.decimal(QStringLiteral("Umsatz"));
        return Decimal();
    }

    // The invoice overview of today: the rows of the customer.
    db::RowSet uebersicht()
    {
        return db().call(QStringLiteral("zrp_mod_VK_RechnungsUebersicht"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 },
                { QStringLiteral("@RechnungsdatumVon"), QDateTime(QDate::currentDate(), QTime(0, 0)) },
                { QStringLiteral("@RechnungsdatumBis"), QDateTime(QDate::currentDate(), QTime(0, 0)) },
                { QStringLiteral("@GutschriftJN"), false }, { QStringLiteral("@VAVon"), 90 },
                { QStringLiteral("@VABis"), 150 } });
    }

    Session session;
    qint32 lager = 0;
    qint32 kunde = 0;
    qint32 vertreter = 0;
};

// --- one invoice: rows = printed totals = turnover = overview = commission base ----------------

struct Fall {
    const char* name;
    QList<Zeile> zeilen;
    const char* netto; // the invoice's totals as printed
    const char* mwst;
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

const QList<Fall> kFaelle = {
    // per position 0.74 + 0.74; on the rate's 21.00 once: 1.47
    { "SiebenProzent", { { "10030", "10", "1.05", 1, "0", "0.07" }, { "10030", "10", "1.05", 1, "0", "0.07" } }, "21.00",
        "1.47" },
    // per position 0.01 + 0 + 0 + 0; on the rate's 0.12 once: 0.02
    { "Centbetraege",
        { { "10030", "3", "0.02", 1, "0", "0.19" }, { "10030", "1", "0.02", 1, "0", "0.19" },
            { "10030", "1", "0.02", 1, "0", "0.19" }, { "10030", "1", "0.02", 1, "0", "0.19" } },
        "0.12", "0.02" },
    { "NeunundneunzigNeunundneunzig",
        { { "10030", "1", "99.99", 1, "0", "0.19" }, { "10030", "1", "99.99", 1, "0", "0.19" },
            { "10030", "1", "0.01", 1, "0", "0.19" } },
        "199.99", "38.00" },
    // 7 %: 0.74; 19 % on 100.05: 19.01 (per position 19.00); 0 %: nothing
    { "GemischteSaetze",
        { { "10030", "10", "1.05", 1, "0", "0.07" }, { "20030", "1", "99.99", 1, "0", "0.19" },
            { "20030", "1", "0.02", 1, "0", "0.19" }, { "10030", "1", "0.02", 1, "0", "0.19" },
            { "20030", "1", "0.02", 1, "0", "0.19" }, { "20030", "4", "0.01", 1, "0", "0" } },
        "110.59", "19.75" },
    // nets after discount 19.81, 6.72 and 1.48; the VAT on them, not on the nets before discount
    { "Rabatt",
        { { "10030", "7", "3.33", 1, "15", "0.19" }, { "20030", "3", "2.49", 1, "10", "0.19" },
            { "10030", "2", "1.11", 1, "33.33", "0.07" } },
        "28.01", "5.14" },
    // 25 at 12.00 per 10, 3 at 0.99 per 100, 7 at 1.15 per 10
    { "Preiseinheit",
        { { "10030", "25", "12", 10, "0", "0.07" }, { "20030", "3", "0.99", 100, "0", "0.19" },
            { "10030", "7", "1.15", 10, "0", "0.19" } },
        "30.84", "2.26" },
};

class InvoiceAmounts : public DemoRechnungen, public ::testing::WithParamInterface<Fall> { };

TEST_P(InvoiceAmounts, RowsAddUpToThePrintedTotalsThatTurnoverOverviewAndCommissionRead)
{
    const Fall& f = GetParam();
    const A::Auftrag a = auftrag(f.zeilen);
    const qint64 rechnung = berechnen(a);
    ASSERT_GT(rechnung, 0);

    const db::RowSet rows = db().query(QStringLiteral("SELECT Menge, Preis, PreisProeinheit, ust, UstBetrag, PosBetrag FROM "
                                                      "VKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = ? AND "
                                                      "RechnungsJahr = ? ORDER BY Rechnungsposition"),
        { rechnung, QDate::currentDate().year() });
    ASSERT_EQ(rows.size(), f.zeilen.size());
    QList<betrag::Position> positionen;
    for (const Zeile& zeile : f.zeilen) {
        betrag::Position p;
        p.menge = z(zeile.menge);
        p.preis = z(zeile.preis);
        p.preisProEinheit = Decimal(zeile.preiseinheit);
        p.rabatt = z(zeile.rabatt);
        p.ust = z(zeile.ust);
        positionen.append(p);
    }
    const betrag::Summen summen = betrag::Belegsummen(positionen);
    ASSERT_EQ(summen.netto, z(f.netto));
    ASSERT_EQ(summen.mwst, z(f.mwst));

    // each row: the net after discount plus its share of the rate's VAT, within a cent of its own
    Decimal mwst, brutto;
    QMap<Decimal, Decimal> mwstJeSatz;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i + 1));
        const db::Row r = rows.row(i);
        const Decimal netto = betrag::Nettobetrag(positionen[i]);
        const Decimal ust = r.decimal(QStringLiteral("UstBetrag"));
        EXPECT_EQ(r.decimal(QStringLiteral("PosBetrag")) - ust, netto);
        EXPECT_LE((ust - betrag::Mehrwertsteuer(netto, positionen[i].ust)).abs(), z("0.01"));
        mwst += ust;
        brutto += r.decimal(QStringLiteral("PosBetrag"));
        mwstJeSatz[r.decimal(QStringLiteral("ust"))] += ust;
    }
    EXPECT_EQ(mwst, summen.mwst);
    EXPECT_EQ(brutto, summen.brutto);
    for (const betrag::Steuersatzsumme& s : summen.jeSatz)
        EXPECT_EQ(mwstJeSatz.value(s.ust), s.mwst) << s.ust.toString(Notation::C, 2, Rounding::HalfAwayFromZero).toStdString();

    // the turnover of the month and the invoice overview show the invoice's figures
    EXPECT_EQ(umsatz(true), summen.brutto);
    EXPECT_EQ(umsatz(false), summen.netto);
    const db::RowSet liste = uebersicht();
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste.first().decimal(QStringLiteral("Bruttopreis")), summen.brutto);
    EXPECT_EQ(liste.first().decimal(QStringLiteral("Nettopreis")), summen.netto);
    EXPECT_EQ(liste.first().decimal(QStringLiteral("Mehrwersteuer")), summen.mwst);

    // the commission on the gross amount: the order's gross by the same rule
    V::Kontext ctx { session, db(), {} };
    ASSERT_EQ(V::ProvisonslaufStarten(ctx, 1, kunde, a.nummer, a.jahr, vertreter).ausgang, V::Ausgang::Erledigt);
    const db::RowSet provision = db().query(QStringLiteral("SELECT Auftragsbetrag, Provisionsbetrag, BruttoJN FROM "
                                                           "AussendienstProvisionen WHERE Mandant = 1 AND AuftragsNr = ? AND "
                                                           "AuftragsJahr = ?"),
        { a.nummer, a.jahr });
    ASSERT_EQ(provision.size(), 1);
    EXPECT_TRUE(provision.first().boolean(QStringLiteral("BruttoJN")));
    EXPECT_EQ(provision.first().decimal(QStringLiteral("Auftragsbetrag")), summen.brutto);
    EXPECT_EQ(provision.first().decimal(QStringLiteral("Provisionsbetrag")),
        (summen.brutto * Decimal(5)).divided(Decimal(100), 2, Rounding::HalfAwayFromZero));
    const db::RowSet staffel = db().call(QStringLiteral("zrp_mod_VK_ProvisionslaufSchreiben"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@KundenID"), kunde }, { QStringLiteral("@AuftragsNr"), a.nummer },
            { QStringLiteral("@AuftragsJahr"), a.jahr }, { QStringLiteral("@AussendienstID"), vertreter } });
    ASSERT_FALSE(staffel.isEmpty());
    EXPECT_EQ(staffel.first().decimal(QStringLiteral("Bruttopreis")), summen.brutto);
    EXPECT_EQ(staffel.first().decimal(QStringLiteral("Nettopreis")), summen.netto);
}

INSTANTIATE_TEST_SUITE_P(Rundung, InvoiceAmounts, ::testing::ValuesIn(kFaelle),
    [](const ::testing::TestParamInfo<Fall>& p) { return std::string(p.param.name); });

// Thirty invoices of one customer, each a cent apart when rounded per position: the month's
// turnover is the sum of the overview's invoices to the cent.
TEST_F(DemoRechnungen, TurnoverOfManyInvoicesIsTheSumOfTheOverview)
{
    for (int i = 0; i < 30; ++i)
        ASSERT_GT(berechnen(auftrag({ { "10030", "5", "2.10", 1, "0", "0.07" }, { "20030", "5", "2.10", 1, "0", "0.07" },
                      { "20030", "1", "99.99", 1, "0", "0.19" } })),
            0);
    const db::RowSet liste = uebersicht();
    ASSERT_EQ(liste.size(), 30);
    Decimal brutto, netto;
    for (const db::Row r : liste) {
        brutto += r.decimal(QStringLiteral("Bruttopreis"));
        netto += r.decimal(QStringLiteral("Nettopreis"));
    }
    EXPECT_EQ(brutto, z("30") * z("141.46")); // 120.99 net, 1.47 + 19.00 VAT (per position 1.48 + 19.00)
    EXPECT_EQ(umsatz(true), brutto);
    EXPECT_EQ(umsatz(false), netto);
}

// A natural-rebate row is priced at its rebate price with the position's discount, as every row:
// 10 at 2.00 less 10 % (18.00) and the rebate of 2 at 1.50 less 10 % (2.70); the rows, the
// overview and the turnover read 20.70 net.
TEST_F(DemoRechnungen, TheDiscountAppliesToTheNaturalRebateRow)
{
    A::Kopf k;
    k.mandant = 1;
    k.standortID = 1;
    k.kundenID = kunde;
    k.auftragsartID = 4;
    k.bestelldatum = QDate::currentDate();
    k.liefertermin = QDate::currentDate();
    db::UnitOfWork unit(db());
    const A::Auftrag a = A::KopfAnlegen(session, unit, k);
    A::Position p;
    p.artikelNr = QStringLiteral("10030");
    p.menge = z("10");
    p.preis = z("2");
    p.preisProEinheitID = unit.scalar(QStringLiteral("SELECT MIN(PreiseinheitID) FROM Preiseinheiten WHERE Mandant = 1 AND "
                                                     "Preiseinheit = '1'"));
    p.mengeneinheitID
        = unit.scalar(QStringLiteral("SELECT MengeneinheitID FROM Artikelstamm WHERE Mandant = 1 AND ArtikelNr = '10030'"));
    p.rabatt = z("10");
    p.ust = z("0.19");
    p.versandLagerID = lager;
    p.liefertermin = k.liefertermin;
    p.naturalArtikelNr = QStringLiteral("20030");
    p.naturalmenge = z("2");
    p.naturalPreis = z("1.5");
    A::PositionSpeichern(session, unit, a, 1, 1, p, A::Anlagestatus(unit, k));
    unit.commit();
    const qint64 rechnung = berechnen(a);
    ASSERT_GT(rechnung, 0);

    const db::RowSet rows = db().query(QStringLiteral("SELECT NRArtikelJN, UstBetrag, PosBetrag FROM VKRechnungsposition WHERE "
                                                      "Mandant = 1 AND RechnungsNr = ? AND RechnungsJahr = ? ORDER BY "
                                                      "Rechnungsposition"),
        { rechnung, QDate::currentDate().year() });
    ASSERT_EQ(rows.size(), 2);
    QMap<bool, Decimal> netto;
    for (const db::Row r : rows)
        netto[r.boolean(QStringLiteral("NRArtikelJN"))]
            = r.decimal(QStringLiteral("PosBetrag")) - r.decimal(QStringLiteral("UstBetrag"));
    EXPECT_EQ(netto.value(false), z("18"));
    EXPECT_EQ(netto.value(true), z("2.7"));
    const db::RowSet liste = uebersicht();
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste.first().decimal(QStringLiteral("Nettopreis")), z("20.7"));
    EXPECT_EQ(liste.first().decimal(QStringLiteral("Mehrwersteuer")), z("3.93"));
    EXPECT_EQ(umsatz(false), z("20.7"));
}

// --- the upgrade of invoices computed with the rate as a percentage ------------------------------

// Invoice rows of the demo company's first customer and article "10030" written as the invoice
// run of an earlier version wrote them.
class VatUpgrade : public DbTest {
protected:
    VatUpgrade() { EXPECT_TRUE(shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1")).created); }

    void exec(const QString& sql, const QVariantList& p = {})
    {
        db::UnitOfWork unit(db());
        unit.exec(sql, p);
        unit.commit();
    }

    // An invoice (or credit note) head with its order.
    void kopf(qint64 nr, bool gutschrift = false)
    {
        exec(QStringLiteral("INSERT INTO Auftragskopf (Mandant, AuftragsNr, AuftragsJahr, StandortID, KundenID) SELECT 1, ?, "
                            "2024, 1, MIN(KundenID) FROM Kunden WHERE Mandant = 1"),
            { nr });
        exec(QStringLiteral("INSERT INTO VKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr, Standort, AuftragsNr, "
                            "AuftragsJahr, GutschriftJN) VALUES (1, ?, 2024, 1, ?, 2024, ?)"),
            { nr, nr, gutschrift ? 1 : 0 });
    }

    // A position as the invoice run wrote it: UstBetrag its net times `rechenSatz` (19 where the
    // rate was a percentage) rounded to the cent, PosBetrag the net plus that; `ust` as stored.
    void position(qint64 nr, int pos, const betrag::Position& p, const Decimal& rechenSatz)
    {
        exec(QStringLiteral("INSERT INTO Auftragsposition (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition, StandortID, "
                            "ArtikelNr) SELECT 1, ?, 2024, ?, 1, '10030' WHERE NOT EXISTS (SELECT 1 FROM Auftragsposition WHERE "
                            "Mandant = 1 AND AuftragsNr = ? AND AuftragsJahr = 2024 AND Auftragsposition = ?)"),
            { nr, pos, nr, pos });
        const Decimal netto = betrag::Nettobetrag(p);
        const Decimal ust = betrag::Mehrwertsteuer(netto, rechenSatz);
        exec(
            QStringLiteral("INSERT INTO VKRechnungsposition (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition, AuftragsNr, "
                           "AuftragsJahr, Auftragsposition, ArtikelNr, Menge, Preis, PreisProeinheit, ust, UstBetrag, "
                           "PosBetrag) VALUES (1, ?, 2024, ?, ?, 2024, ?, '10030', ?, ?, ?, ?, ?, ?)"),
            { nr, pos, nr, pos, p.menge, p.preis, p.preisProEinheit, p.ust, ust, netto + ust });
    }

    QList<std::pair<Decimal, Decimal>> betraege(qint64 nr)
    {
        QList<std::pair<Decimal, Decimal>> out;
        for (const db::Row r : db().query(QStringLiteral("SELECT UstBetrag, PosBetrag FROM VKRechnungsposition WHERE Mandant = "
                                                         "1 AND RechnungsNr = ? ORDER BY Rechnungsposition"),
                 { nr }))
            out.append({ r.decimal(QStringLiteral("UstBetrag")), r.decimal(QStringLiteral("PosBetrag")) });
        return out;
    }

    // The statements of the upgrade file, run again on the database as it stands, as the
    // migration runner runs them.
    void upgrade()
    {
        QFile f(QStringLiteral(":/tarvik/sales/schema/2074_vkrechnungsposition_ustbetrag.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        db::UnitOfWork unit(db());
        for (const QString& s : db::Migrations::statements(db().dialect().schemaText(QString::fromUtf8(f.readAll()))))
            db().execDirect(s);
        unit.commit();
    }
};

betrag::Position pos(const char* menge, const char* preis, const char* ust, const char* rabatt = "0", int einheit = 1)
{
    betrag::Position p;
    p.menge = z(menge);
    p.preis = z(preis);
    p.ust = z(ust);
    p.rabatt = z(rabatt);
    p.preisProEinheit = Decimal(einheit);
    return p;
}

TEST_F(VatUpgrade, RecomputesOnlyPercentageInvoicesByTheInvoiceRule)
{
    // computed with 19 and 7 (rates divided since): mixed rates, a discount (kept as the stored
    // net after discount), cents to share out, a credit note, one rate still a percentage
    const QList<QList<betrag::Position>> falsch {
        { pos("10", "1.05", "0.07"), pos("10", "1.05", "0.07"), pos("1", "99.99", "0.19"), pos("1", "0.02", "0.19"),
            pos("1", "0.02", "0.19"), pos("1", "0.02", "0.19"), pos("4", "0.01", "0") },
        { pos("7", "3.33", "0.19", "15"), pos("25", "12", "0.07", "0", 10) },
        { pos("2", "5.55", "0.19") },
    };
    for (qsizetype i = 0; i < falsch.size(); ++i) {
        kopf(101 + i, i == 2);
        for (qsizetype k = 0; k < falsch[i].size(); ++k)
            position(101 + i, int(k + 1), falsch[i][k], falsch[i][k].ust * Decimal(100));
    }
    kopf(104);
    position(104, 1, pos("1", "99.99", "19"), Decimal(19));
    position(104, 2, pos("3", "0.02", "19"), Decimal(19));
    // rows right already, VAT rounded per position (1.48 instead of 1.47): not touched
    kopf(201);
    const QList<betrag::Position> richtig { pos("10", "1.05", "0.07"), pos("10", "1.05", "0.07") };
    position(201, 1, richtig[0], richtig[0].ust);
    position(201, 2, richtig[1], richtig[1].ust);
    const auto vorher = betraege(201);

    upgrade();

    for (qsizetype i = 0; i < falsch.size(); ++i) {
        SCOPED_TRACE("invoice " + std::to_string(101 + i));
        const QList<Decimal> anteile = betrag::MwstAnteile(falsch[i]);
        const auto nachher = betraege(101 + i);
        ASSERT_EQ(nachher.size(), falsch[i].size());
        Decimal brutto;
        for (qsizetype k = 0; k < nachher.size(); ++k) {
            EXPECT_EQ(nachher[k].first, anteile[k]) << k;
            EXPECT_EQ(nachher[k].second, betrag::Nettobetrag(falsch[i][k]) + anteile[k]) << k;
            brutto += nachher[k].second;
        }
        EXPECT_EQ(brutto, betrag::Belegsummen(falsch[i]).brutto);
    }
    // the rate as a percentage still: 99.99 + 0.06 at 19 %, 19.01 shared as 19.00 and 0.01
    EXPECT_EQ(betraege(104), (QList<std::pair<Decimal, Decimal>> { { z("19"), z("118.99") }, { z("0.01"), z("0.07") } }));
    EXPECT_EQ(betraege(201), vorher);
    // the cents of the first invoice: 7 % 1.47 (0.73 + 0.74), 19 % 19.01 (19.00 + 0.01 + 0 + 0)
    EXPECT_EQ(betraege(101).value(0).first, z("0.73"));
    EXPECT_EQ(betraege(101).value(3).first, z("0.01"));

    // a second run changes nothing
    const auto einmal = betraege(101);
    upgrade();
    EXPECT_EQ(betraege(101), einmal);
}

} // namespace
} // namespace tarvik::test
