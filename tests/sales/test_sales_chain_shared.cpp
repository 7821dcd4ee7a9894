// Workstations that sell the same articles from the same stock units at the same time, as the
// staff of a trading company do: the chain's steps take their locks on units, article totals,
// batch accounts, bins and number ranges in one order, so they wait for each other instead of
// ending in a deadlock, and the stock keeps its invariants. Built on the demo client company
// (what `tabrix demo` makes) and the program's own order writer, price finding and stock engine.
#include "StockFixture.h"
#include "db/RowSet.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/auftrag/modPreisfindung.h"
#include "sales/kette/Verkaufskette.h"
#include "services/document/Amounts.h"
#include "shell/DemoData.h"
#include "support/OwnConnections.h"

#include <QDate>
#include <QThread>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;
namespace A = sales::modAuftrag;
namespace lb = warehouse::modLagerbuchung;

// The demo's sales and stock articles: three kept in batches, one without.
const QStringList kArtikel
    = { QStringLiteral("10010"), QStringLiteral("10020"), QStringLiteral("20010"), QStringLiteral("10030") };
// The order type of the base rows that runs the whole chain at once: packing slip, delivery
// note, posting and invoice ("Barverkauf").
constexpr int kAlles = 4;
// The order type of the base rows that stops at the packing slip ("Standardauftrag").
constexpr int kPackschein = 1;

Session arbeitsplatz(int nr)
{
    Session s = StockFixture::sitzung(QStringLiteral("platz%1").arg(nr));
    s.lngPersonalID = 1;
    return s;
}

class SharedStock : public DbTest {
protected:
    SharedStock()
        : session(arbeitsplatz(0))
    {
        EXPECT_TRUE(shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1")).created);
        m_lager = qint32(wert(QStringLiteral("SELECT MIN(LagerID) FROM Buchungseinheiten WHERE Mandant = 1")).toLongLong());
        m_kunde = qint32(
            wert(QStringLiteral("SELECT MIN(KundenID) FROM Kunden WHERE Mandant = 1 AND KundenID <> 999999999")).toLongLong());
    }

    QVariant wert(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    qint64 zahl(const QString& sql, const QVariantList& p = {}) { return wert(sql, p).toLongLong(); }
    Decimal menge(const QString& sql, const QVariantList& p = {})
    {
        return Decimal::fromVariant(wert(sql, p)).value_or(Decimal());
    }

    // A receipt of one unit of `anzahl` of an article onto a free bin of the demo warehouse, with
    // a batch of its own that expires in `tage` days; returns the new unit.
    qint64 zugang(const QString& artikel, const char* anzahl, int tage)
    {
        const db::RowSet frei = db().query(
            QStringLiteral("SELECT Stellplatz, LagerbereichID, LagerzoneID FROM Stellplaetze WHERE Mandant = 1 AND LagerID = ? "
                           "AND GewichtBelegt = 0 ORDER BY Stellplatz"),
            { m_lager });
        EXPECT_FALSE(frei.isEmpty());
        lb::Zugang z;
        z.buchungsartID = 4;
        z.artikelNr = artikel;
        z.ort = { 1, m_lager, qint32(frei.first().integer(QStringLiteral("LagerbereichID"))),
            qint32(frei.first().integer(QStringLiteral("LagerzoneID"))), frei.first().text(QStringLiteral("Stellplatz")) };
        z.charge = QStringLiteral("T-%1-%2").arg(artikel).arg(tage);
        z.verfalldatum = QDate::currentDate().addDays(tage);
        z.datumBewegung = QDate::currentDate();
        z.mengeneinheitID = qint32(
            zahl(QStringLiteral("SELECT MengeneinheitID FROM Artikelstamm WHERE Mandant = 1 AND ArtikelNr = ?"), { artikel }));
        z.mengeProPack = dez(anzahl);
        z.menge = dez(anzahl);
        z.einzelgewicht = Decimal(1);
        z.gesamtgewicht = dez(anzahl);
        QList<qint64> zeilen;
        {
            db::UnitOfWork unit(db());
            zeilen = lb::tmpLagerbuchung(session, unit, z, 1, 0);
            unit.commit();
        }
        return lb::Buchungseinheiten(session, db(), { zeilen, lb::Art::Frei, true, true }).buchungsIDs.value(0);
    }

    // A released order of the demo's first customer with one position per article and
    // quantity, priced by the program's price finding, VAT from the article's rate.
    A::Auftrag auftrag(int art, const QList<std::pair<QString, const char*>>& positionen)
    {
        QList<A::Position> zeilen;
        for (const auto& [artikel, anzahl] : positionen) {
            const db::RowSet a = db().query(
                QStringLiteral("SELECT a.MengeneinheitID, a.PreiseinheitID, u.ust FROM Artikelstamm a LEFT JOIN UST u ON "
                               "u.Mandant = a.Mandant AND u.USTID = a.USTID WHERE a.Mandant = 1 AND a.ArtikelNr = ?"),
                { artikel });
            const auto preise = sales::modPreisfindung::ArtikelPreisfinden(db(), 1, m_kunde, artikel, dez(anzahl), false);
            EXPECT_TRUE(preise.has_value()) << artikel.toStdString();
            A::Position p;
            p.artikelNr = artikel;
            p.menge = dez(anzahl);
            // the price found, or the one a person types where the article has none (a raw material)
            p.preis = preise && preise->preis > Decimal() ? preise->preis : dez("1.20");
            p.preisProEinheitID = a.first().value(QStringLiteral("PreiseinheitID"));
            p.mengeneinheitID = a.first().value(QStringLiteral("MengeneinheitID"));
            p.versandLagerID = m_lager;
            p.ust = services::document::UstAnteil(a.first().decimal(QStringLiteral("ust")));
            p.liefertermin = QDate::currentDate();
            zeilen.append(p);
        }
        A::Kopf k;
        k.mandant = 1;
        k.standortID = 1;
        k.kundenID = m_kunde;
        k.auftragsartID = art;
        k.bestelldatum = QDate::currentDate();
        k.liefertermin = QDate::currentDate();
        db::UnitOfWork unit(db());
        const A::Auftrag a = A::KopfAnlegen(session, unit, k);
        const qint32 status = A::Anlagestatus(unit, k);
        qint32 nr = 0;
        for (const A::Position& p : std::as_const(zeilen))
            A::PositionSpeichern(session, unit, a, 1, ++nr, p, status);
        unit.commit();
        return a;
    }

    // The unit of an order's reservation row for an article.
    qint64 reserviertAuf(const A::Auftrag& a, const QString& artikel)
    {
        return zahl(QStringLiteral("SELECT MIN(BuchungsID) FROM AuftragsReservierungen WHERE Mandant = 1 AND AuftragsNr = ? AND "
                                   "AuftragsJahr = ? AND ArtikelNr = ?"),
            { a.nummer, a.jahr, artikel });
    }

    Session session;
    qint32 m_lager = 0;
    qint32 m_kunde = 0;
};

// --- eight workstations ------------------------------------------------------------------------

// Eight workstations each run five orders of three positions over the same four articles from
// order to invoice: the earliest-expiring units, which every reservation takes first, are the
// last received (the highest numbers), so the order of use and the order of the keys cross, and
// they run short during the run.
TEST_F(SharedStock, EightWorkstationsSellFromTheSameUnitsWithoutDeadlock)
{
    for (const QString& artikel : { kArtikel.at(0), kArtikel.at(1), kArtikel.at(2) })
        zugang(artikel, "5", 200);
    constexpr int kPlaetze = 8;
    constexpr int kJePlatz = 5;
    // the demo's own invoiced order, invoiced before the day
    const qint64 rechnungenVorher = zahl(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE Mandant = 1"));
    const qint64 berechnetVorher
        = zahl(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf WHERE Mandant = 1 AND Verarbeitungsstatus = 90"));
    std::vector<QList<A::Auftrag>> auftraege(kPlaetze);
    std::map<QString, Decimal> bestellt;
    for (int p = 0; p < kPlaetze; ++p)
        for (int i = 0; i < kJePlatz; ++i) {
            QList<std::pair<QString, const char*>> positionen;
            for (int k = 0; k < 4; ++k)
                if (k != (p + i) % 4) {
                    positionen.append({ kArtikel.at(k), "1" });
                    bestellt[kArtikel.at(k)] += Decimal(1);
                }
            auftraege[size_t(p)].append(auftrag(kAlles, positionen));
        }
    std::map<QString, Decimal> vorher;
    for (const QString& artikel : kArtikel)
        vorher[artikel] = menge(
            QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = ?"), { artikel });

    std::vector<QList<V::Ergebnis>> ergebnisse(kPlaetze);
    const QList<QString> fehler
        = runOnOwnConnections(database.connectionText(), &database.procedures(), kPlaetze, [&](db::Database& verbindung, int p) {
              const Session s = arbeitsplatz(p + 1);
              V::Kontext ctx { s, verbindung, {} };
              for (const A::Auftrag& a : auftraege[size_t(p)])
                  ergebnisse[size_t(p)].append(V::PackscheinErstellen(ctx, 1, m_kunde, 1, a.nummer, a.jahr));
          });
    for (const QString& f : fehler)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    int wiederholt = 0;
    for (const QList<V::Ergebnis>& platz : ergebnisse)
        for (const V::Ergebnis& r : platz) {
            EXPECT_EQ(r.ausgang, V::Ausgang::Erledigt) << r.fehler.toStdString();
            EXPECT_TRUE(r.meldungen.isEmpty()) << r.meldungen.value(0);
            wiederholt += r.wiederholungen;
        }
    // The locks are taken in one order: no step was ended as a deadlock victim and run again.
    EXPECT_EQ(wiederholt, 0);

    // Every order invoiced once, every number once, nothing left reserved, and each article's
    // stock lower by exactly what was ordered.
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE Mandant = 1")), rechnungenVorher + kPlaetze * kJePlatz);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf WHERE Mandant = 1 AND Verarbeitungsstatus = 90")),
        berechnetVorher + kPlaetze * kJePlatz);
    for (const char* sql : { "SELECT COUNT(*) - COUNT(DISTINCT PackscheinNr) FROM Packscheinkopf",
             "SELECT COUNT(*) - COUNT(DISTINCT LieferscheinNr) FROM Lieferscheinkopf",
             "SELECT COUNT(*) - COUNT(DISTINCT RechnungsNr) FROM VKRechnungskopf",
             "SELECT COUNT(*) - COUNT(DISTINCT BewegungsID) FROM Lagerbewegungen",
             "SELECT COUNT(*) - COUNT(DISTINCT TransportID) FROM Transportprotokoll" })
        EXPECT_EQ(zahl(QString::fromLatin1(sql)), 0) << sql;
    for (const QString& artikel : kArtikel) {
        SCOPED_TRACE(artikel.toStdString());
        EXPECT_EQ(
            menge(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = ?"), { artikel }),
            vorher[artikel] - bestellt[artikel]);
        EXPECT_EQ(menge(QStringLiteral("SELECT Reserviermenge FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = ?"),
                      { artikel }),
            Decimal());
    }
    // the units that expire first were used up first
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten WHERE Mandant = 1 AND Charge LIKE 'T-%' AND Menge > 0")), 0);
    StockFixture(db(), false).orakel();
}

// --- two workstations in a set order ------------------------------------------------------------

// A step of the chain on a connection and thread of its own, as a second workstation runs it.
class Platz {
public:
    Platz(TestDatabase& database, int nr, std::function<V::Ergebnis(V::Kontext&)> schritt)
    {
        m_thread.reset(QThread::create([this, &database, nr, schritt = std::move(schritt)] {
            try {
                auto verbindung = db::Database::open(database.connectionText(), &database.procedures(), 60);
                const Session s = arbeitsplatz(nr);
                V::Kontext ctx { s, *verbindung, {} };
                m_ergebnis = schritt(ctx);
            } catch (const std::exception& e) {
                m_fehler = QString::fromUtf8(e.what());
            }
        }));
        m_thread->start();
    }
    V::Ergebnis ende()
    {
        m_thread->wait();
        EXPECT_TRUE(m_fehler.isEmpty()) << m_fehler.toStdString();
        return m_ergebnis;
    }

private:
    std::unique_ptr<QThread> m_thread;
    V::Ergebnis m_ergebnis;
    QString m_fehler;
};

// Waits until `anzahl` connections of this test's database wait for a lock (a guard of a
// minute keeps a broken run from hanging; nothing is measured).
void wartenAufSperren(db::Database& db, int anzahl)
{
    for (int i = 0; i < 6000; ++i) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                     "wait_event_type = 'Lock'"))
                .toLongLong()
            >= anzahl)
            return;
        QThread::msleep(10);
    }
    FAIL() << anzahl << " connections never waited for a lock";
}

// A posting holds one unit and needs a second, while a reservation on another workstation needs
// the same two units, the second before the first in the order of use. The order of events is
// set by a third connection that holds the unit both need last by number: the reservation waits
// for it first, then the posting queues behind. Both go through, and neither is run again as a
// deadlock victim.
TEST_F(SharedStock, ReservationAndPostingOnTheSameUnitsInterleavedBothGoThrough)
{
    if (!TestDatabase::postgres())
        GTEST_SKIP() << "SQLite lets one writer in at a time: there is no row lock to interleave";
    const QString erst = kArtikel.at(0);
    const QString dann = kArtikel.at(1);
    // A batch of the second article that expires before every other unit and has the highest
    // number: the reservation uses it first, the posting locks it last.
    const qint64 frueh = zugang(dann, "10", 100);
    // The posting: an order reserved on the first article's first unit and the early unit, with
    // its delivery note made (status 60) and not posted.
    const A::Auftrag geliefert = auftrag(kPackschein, { { erst, "1" }, { dann, "1" } });
    V::Kontext ctx { session, db(), {} };
    ASSERT_EQ(V::PackscheinErstellen(ctx, 1, m_kunde, 1, geliefert.nummer, geliefert.jahr).ausgang, V::Ausgang::Erledigt);
    const qint64 spaet = reserviertAuf(geliefert, erst);
    ASSERT_EQ(reserviertAuf(geliefert, dann), frueh);
    ASSERT_LT(spaet, frueh);
    const db::RowSet ps = db().query(
        QStringLiteral("SELECT PackscheinNr, PackscheinJahr FROM Packscheinkopf WHERE Mandant = 1 AND AuftragsNr = ?"),
        { geliefert.nummer });
    const V::Ergebnis ls = V::LieferscheinErstellen(ctx, 1, 1, ps.first().integer(QStringLiteral("PackscheinNr")),
        qint32(ps.first().integer(QStringLiteral("PackscheinJahr"))), geliefert.nummer, geliefert.jahr, 60, false, false);
    ASSERT_EQ(ls.ausgang, V::Ausgang::Erledigt);
    // The reservation: the same two articles, taken from the same two units.
    const A::Auftrag neu = auftrag(kAlles, { { erst, "2" }, { dann, "2" } });

    std::shared_ptr<db::Database> dritter = database.openSecond();
    auto halten = std::make_unique<db::UnitOfWork>(*dritter);
    halten->exec(QStringLiteral("UPDATE Buchungseinheiten SET Vormerkungen = Vormerkungen WHERE Mandant = 1 AND BuchungsID = ?"),
        { frueh });
    Platz reservierung(
        database, 1, [&](V::Kontext& c) { return V::PackscheinErstellen(c, 1, m_kunde, 1, neu.nummer, neu.jahr); });
    wartenAufSperren(db(), 1);
    Platz buchung(database, 2, [&](V::Kontext& c) { return V::LieferscheinPositionenVerarbeiten(c, 1, 1, ls.nummer, ls.jahr); });
    wartenAufSperren(db(), 2);
    halten->commit();

    const V::Ergebnis r = reservierung.ende();
    const V::Ergebnis b = buchung.ende();
    EXPECT_EQ(r.ausgang, V::Ausgang::Erledigt) << r.fehler.toStdString();
    EXPECT_EQ(b.ausgang, V::Ausgang::Erledigt) << b.fehler.toStdString();
    EXPECT_EQ(r.wiederholungen, 0);
    EXPECT_EQ(b.wiederholungen, 0);
    EXPECT_EQ(reserviertAuf(neu, dann), frueh);
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { neu.nummer }),
        90);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Verarbeitungsstatus FROM Lieferscheinkopf WHERE Mandant = 1 AND LieferscheinNr = ?"),
                  { ls.nummer }),
        80);
    StockFixture(db(), false).orakel();
}

// The unit a reservation chose from its unlocked read is blocked whole by another workstation
// while the reservation waits for it: the reservation finds it short once it holds the lock,
// lets go and chooses again, and takes the next unit in the order of use.
TEST_F(SharedStock, ReservationChoosesAgainWhenItsUnitRanShortWhileItWaited)
{
    if (!TestDatabase::postgres())
        GTEST_SKIP() << "SQLite lets one writer in at a time: nothing changes between choosing and locking";
    const QString artikel = kArtikel.at(1);
    const qint64 frueh = zugang(artikel, "10", 100);
    const A::Auftrag a = auftrag(kPackschein, { { artikel, "3" } });

    std::shared_ptr<db::Database> dritter = database.openSecond();
    auto sperre = std::make_unique<db::UnitOfWork>(*dritter);
    EXPECT_EQ(lb::BuchungseinheitSperren(session, *sperre, frueh, dez("10"), lb::Art::Sperre), dez("10"));
    Platz reservierung(database, 1, [&](V::Kontext& c) { return V::PackscheinErstellen(c, 1, m_kunde, 1, a.nummer, a.jahr); });
    wartenAufSperren(db(), 1);
    sperre->commit();

    const V::Ergebnis r = reservierung.ende();
    EXPECT_EQ(r.ausgang, V::Ausgang::Erledigt) << r.fehler.toStdString();
    EXPECT_TRUE(r.meldungen.isEmpty());
    EXPECT_EQ(r.wiederholungen, 0);
    const qint64 genommen = reserviertAuf(a, artikel);
    EXPECT_NE(genommen, frueh);
    EXPECT_EQ(
        menge(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { genommen }),
        dez("3"));
    EXPECT_EQ(menge(QStringLiteral("SELECT COALESCE(Reserviermenge, 0) FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = "
                                   "?"),
                  { frueh }),
        Decimal());
    StockFixture(db(), false).orakel();
}

} // namespace
} // namespace tarvik::test
