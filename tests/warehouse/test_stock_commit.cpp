// The commit as one unit of work: a row that is refused leaves nothing behind and keeps the
// scratch rows; two workstations never take more than a unit holds; numbers stay distinct.
#include "StockFixture.h"
#include "db/RowSet.h"
#include "support/OwnConnections.h"
#include "support/TestDatabase.h"

#include <QAtomicInt>
#include <functional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Everything a commit can touch, as text: if it is the same before and after, nothing changed.
QStringList stand(db::Database& db)
{
    static const char* abfragen[] = {
        "SELECT * FROM Buchungseinheiten ORDER BY Mandant, BuchungsID",
        "SELECT Mandant, ArtikelNr, Lagerbestand, Reserviermenge, Sperrmenge, Quarantaenemenge FROM ArtikelstammLager ORDER BY "
        "1, 2",
        "SELECT * FROM Chargenkonto ORDER BY 1, 2, 3",
        "SELECT Stellplatz, GewichtBelegt, GewichtFrei FROM Stellplaetze ORDER BY Mandant, Stellplatz",
        "SELECT * FROM Lagerbewegungen ORDER BY Mandant, BewegungsID",
        "SELECT * FROM Transportprotokoll ORDER BY 1, 2, 3",
        "SELECT tmpBuchungsID, Menge FROM tmpLagerbuchung ORDER BY 1",
        "SELECT Schluessel, WertVon FROM Nummernkreise WHERE Mandant = 1 ORDER BY 1",
    };
    QStringList out;
    for (const char* sql : abfragen) {
        const QString abfrage = QString::fromLatin1(sql);
        for (const QString& zeile : rowsAsText(db, abfrage))
            out.append(abfrage.left(30) + zeile);
    }
    return out;
}

struct Fehlerfall {
    const char* name;
    qint32 meldung;
    // Prepares the three rows (the second one fails) and returns them.
    std::function<QList<qint64>(StockFixture&)> vorbereiten;
    // What makes the second row good.
    std::function<void(StockFixture&)> beheben;
};

void PrintTo(const Fehlerfall& f, std::ostream* os)
{
    *os << f.name;
}

QList<qint64> dreiZeilen(StockFixture& f, const QString& zweiterArtikel, const lb::Lagerort& zweiterOrt, const QString& gewicht)
{
    QList<qint64> rows = f.zugangVorbereiten(
        QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("40"), StockFixture::platz(QStringLiteral("01-01-02")));
    rows += f.zugangVorbereiten(zweiterArtikel, QStringLiteral("5"), gewicht, zweiterOrt);
    rows += f.zugangVorbereiten(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("2"),
        StockFixture::platz(QStringLiteral("01-01-01")), QStringLiteral("CH9"));
    return rows;
}

// A row that takes from the unit `quelle`, between two receipts.
QList<qint64> entnahmeDazwischen(StockFixture& f, qint64 quelle, const char* menge)
{
    QList<qint64> rows
        = f.zugangVorbereiten(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("5"), StockFixture::lager());
    db::UnitOfWork unit(f.db);
    lb::Entnahme e;
    e.buchungsID = quelle;
    e.buchungsartID = 7;
    e.menge = dez(menge);
    e.gewicht = dez(menge);
    e.abgang = true;
    rows.append(lb::tmpLagerumbuchung(f.session, unit, e));
    unit.commit();
    rows += f.zugangVorbereiten(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), StockFixture::lager());
    return rows;
}

const QList<Fehlerfall> kFehlerfaelle = {
    { "ArtikelOhneLagerdaten", warehouse::Lagerfehler::BuchungNichtMoeglich,
        [](StockFixture& f) { return dreiZeilen(f, QStringLiteral("C"), StockFixture::lager(), QStringLiteral("5")); },
        [](StockFixture& f) { f.exec(QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr) VALUES (1, 'C')")); } },
    { "StellplatzUeberladen", warehouse::Lagerfehler::StellplatzZuSchwer,
        [](StockFixture& f) {
            return dreiZeilen(f, QStringLiteral("A"), StockFixture::platz(QStringLiteral("01-01-02")), QStringLiteral("70"));
        },
        [](StockFixture& f) {
            f.exec(QStringLiteral("UPDATE Stellplaetze SET GewichtMax = 200, GewichtFrei = 200 WHERE Stellplatz = '01-01-02'"));
        } },
    { "EinheitInInventur", warehouse::Lagerfehler::Inventur,
        [](StockFixture& f) {
            const qint64 einheit
                = f.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("10"), StockFixture::lager()).first();
            f.exec(QStringLiteral("UPDATE Buchungseinheiten SET InventurJN = 1 WHERE BuchungsID = ?"), { einheit });
            return entnahmeDazwischen(f, einheit, "3");
        },
        [](StockFixture& f) { f.exec(QStringLiteral("UPDATE Buchungseinheiten SET InventurJN = 0")); } },
    { "StellplatzInInventur", warehouse::Lagerfehler::Inventur,
        [](StockFixture& f) {
            f.stellplatz(QStringLiteral("02-01-01"), 1000, true);
            return dreiZeilen(f, QStringLiteral("A"), StockFixture::platz(QStringLiteral("02-01-01")), QStringLiteral("5"));
        },
        [](StockFixture& f) { f.exec(QStringLiteral("UPDATE Stellplaetze SET InventurJN = 0")); } },
    { "QuelleVonAndererStationGeaendert", warehouse::Lagerfehler::KeineFreieMenge,
        [](StockFixture& f) {
            const qint64 einheit
                = f.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("10"), StockFixture::lager()).first();
            const QList<qint64> rows = entnahmeDazwischen(f, einheit, "8");
            // a second workstation issues 5 of the 10 meanwhile
            auto zweite = f.db.openSecond();
            StockFixture andere(*zweite, false);
            andere.session.strAnwender = QStringLiteral("schmidt");
            andere.entnehmen(einheit, QStringLiteral("5"), QStringLiteral("5"));
            return rows;
        },
        [](StockFixture& f) { f.exec(QStringLiteral("UPDATE tmpLagerbuchung SET Menge = -5, Gewicht = -5 WHERE Menge < 0")); } },
};

class CommitRefused : public DbTest, public ::testing::WithParamInterface<Fehlerfall> { };

TEST_P(CommitRefused, ChangesNothingAndPostsEachRowOnceAfterTheFix)
{
    StockFixture f(db());
    const Fehlerfall& fall = GetParam();
    const QList<qint64> rows = fall.vorbereiten(f);
    ASSERT_EQ(rows.size(), 3);
    const QStringList vorher = stand(db());
    try {
        lb::Buchungseinheiten(f.session, db(), { rows, lb::Art::Frei, true, true });
        FAIL() << "the commit went through";
    } catch (const warehouse::Lagerfehler& e) {
        EXPECT_EQ(e.meldung(), fall.meldung) << e.text().toStdString();
    }
    EXPECT_EQ(stand(db()), vorher);
    f.orakel();

    fall.beheben(f);
    const qint64 einheitenVorher = f.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten"));
    const lb::Buchungsergebnis ergebnis = lb::Buchungseinheiten(f.session, db(), { rows, lb::Art::Frei, true, true });
    EXPECT_EQ(ergebnis.buchungsIDs.size(), 3);
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten")), einheitenVorher + 3);
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
    EXPECT_EQ(
        f.anzahl(QStringLiteral("SELECT COUNT(*) FROM Transportprotokoll WHERE TransportID = ?"), { ergebnis.transportID }), 3);
    f.orakel();
    // the same rows a second time: they are gone, nothing is posted twice
    EXPECT_THROW(lb::Buchungseinheiten(f.session, db(), { rows, lb::Art::Frei, true, true }), warehouse::Lagerfehler);
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten")), einheitenVorher + 3);
}

INSTANTIATE_TEST_SUITE_P(Lager, CommitRefused, ::testing::ValuesIn(kFehlerfaelle),
    [](const ::testing::TestParamInfo<Fehlerfall>& p) { return std::string(p.param.name); });

class StockCommit : public DbTest { };

TEST_F(StockCommit, IssueCommitsOnlyItsOwnRowsAndJournalKeepsDecimals)
{
    StockFixture f(db());
    const qint64 einheit
        = f.zugang(QStringLiteral("A"), QStringLiteral("0.4"), QStringLiteral("0.4"), StockFixture::lager()).first();
    // a transfer prepared and left pending
    const QList<qint64> offen
        = f.zugangVorbereiten(QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("3"), StockFixture::lager());
    f.entnehmen(einheit, QStringLiteral("0.4"), QStringLiteral("0.4"));
    EXPECT_EQ(lb::TmpZeilen(f.session, db()), offen);
    EXPECT_EQ(f.zahl(QStringLiteral("SELECT Menge FROM Lagerbewegungen WHERE BuchungsID = ?"), { einheit }), dez("0.4"));
    EXPECT_TRUE(db::values::isNull(
        db().scalar(QStringLiteral("SELECT Verfalldatum FROM Lagerbewegungen WHERE BuchungsID = ?"), { einheit })));
    EXPECT_EQ(
        f.zahl(QStringLiteral("SELECT Ursprungsmenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheit }), dez("0.4"));
    f.orakel();
}

TEST_F(StockCommit, ReceiptSplitsIntoFullAndPartialUnitsAndPlansBinWeightPerZone)
{
    StockFixture f(db());
    lb::Zugang z;
    z.buchungsartID = 4;
    z.artikelNr = QStringLiteral("A");
    z.ort = StockFixture::platz(QStringLiteral("01-01-01"));
    z.mengeProPack = 4;
    z.menge = 10;
    z.gesamtgewicht = 11;
    db::UnitOfWork unit(db());
    const QList<qint64> ids = lb::tmpLagerbuchung(f.session, unit, z, 2, 1);
    unit.commit();
    ASSERT_EQ(ids.size(), 3);
    const db::RowSet rs = db().query(
        QStringLiteral("SELECT Menge, Gewicht, AnzahlEinheiten, AnbruchJN FROM tmpLagerbuchung ORDER BY tmpBuchungsID"));
    const QStringList erwartet { "4|4|1|0", "4|4|1|0", "2|3|0.5|1" };
    for (int i = 0; i < 3; ++i) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells.append(lb::gerundet(*Decimal::fromVariant(rs.row(i).value(c))).toString());
        EXPECT_EQ(cells.join(u'|'), erwartet.at(i));
    }
    // another client's rows and another zone's bin of the same name plan nothing here
    f.exec(
        QStringLiteral("INSERT INTO tmpLagerbuchung (Mandant, tmpBuchungsID, Anwender, ArtikelNr, LagerID, LagerbereichID, "
                       "LagerzoneID, Stellplatz, Menge, Gewicht) VALUES (2, 900, 'mueller', 'A', 1, 1, 1, '01-01-01', 1, 500), "
                       "(1, 901, 'schmidt', 'A', 1, 1, 2, '01-01-01', 1, 500)"));
    EXPECT_EQ(lb::StellplatzGewichtGeplant(f.session, db(), StockFixture::platz(QStringLiteral("01-01-01")), 1), dez("12"));
    EXPECT_TRUE(lb::LagerzoneHatStellplaetze(db(), 1, StockFixture::platz({})));
    EXPECT_FALSE(lb::LagerzoneHatStellplaetze(db(), 2, StockFixture::platz({})));
}

TEST_F(StockCommit, AvailableStockCountsBatchesOfTheWarehouseOnly)
{
    StockFixture f(db());
    EXPECT_EQ(lb::BestandVerfuegbar(db(), 1, QStringLiteral("B"), 1, 1), Decimal());
    const qint64 eins = f.zugang(QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("10"), StockFixture::lager(),
                             lb::Art::Frei, QStringLiteral("CH1"))
                            .first();
    f.zugang(QStringLiteral("B"), QStringLiteral("0.1"), QStringLiteral("0.1"), StockFixture::lager(), lb::Art::Frei,
        QStringLiteral("CH2"));
    f.zugang(QStringLiteral("B"), QStringLiteral("0.2"), QStringLiteral("0.2"), StockFixture::lager(), lb::Art::Sperrbestand,
        QStringLiteral("CH2"));
    f.entnehmen(eins, QStringLiteral("3"), QStringLiteral("3"));
    {
        db::UnitOfWork unit(db());
        StockFixture::reservieren(f.session, unit, eins, QStringLiteral("B"), 2);
        unit.commit();
    }
    EXPECT_EQ(db().call(QStringLiteral("zrp_mod_LG_BestandChargenLager"),
                      { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@ArtikelNr"), QStringLiteral("B") },
                          { QStringLiteral("@StandortID"), 1 }, { QStringLiteral("@LagerID"), 1 } })
                  .size(),
        2);
    EXPECT_EQ(lb::BestandVerfuegbar(db(), 1, QStringLiteral("B"), 1, 1), dez("5.1"));
    f.orakel();
}

// The journal of a commit is made from what the journal procedure returns for the new units: a
// blocked receipt journals its quantity in Sperrmenge with the unit's batch, bin and document;
// the procedure gives a user's units only, one unit or a run of them in the order of their numbers.
TEST_F(StockCommit, JournalRowsComeFromTheJournalProcedure)
{
    StockFixture f(db());
    const QList<qint64> einheiten = f.zugang(QStringLiteral("B"), QStringLiteral("2.5"), QStringLiteral("5"),
        StockFixture::platz(QStringLiteral("01-01-01")), lb::Art::Sperrbestand, QStringLiteral("CH9"), 2);
    ASSERT_EQ(einheiten.size(), 2);
    const auto journal = [&](const QString& anwender, qint64 von, std::optional<qint64> bis) {
        db::Params p { { QStringLiteral("@Anwender"), anwender }, { QStringLiteral("@BuchungsID"), von },
            { QStringLiteral("@Mandant"), 1 } };
        if (bis)
            p.set(QStringLiteral("@BuchungsIDBis"), *bis);
        return db().call(QStringLiteral("zrp_mod_LG_LagerbewegungTmpLagerbuchung"), p);
    };
    const db::RowSet eine = journal(QStringLiteral("mueller"), einheiten[1], std::nullopt);
    ASSERT_EQ(eine.size(), 1);
    const db::Row r = eine.first();
    EXPECT_EQ(r.integer(QStringLiteral("BuchungsID")), einheiten[1]);
    EXPECT_EQ(r.text(QStringLiteral("ArtikelNr")), QStringLiteral("B"));
    EXPECT_EQ(r.decimal(QStringLiteral("Menge")), dez("2.5"));
    EXPECT_EQ(r.text(QStringLiteral("Charge")), QStringLiteral("CH9"));
    EXPECT_EQ(r.text(QStringLiteral("Stellplatz")), QStringLiteral("01-01-01"));
    for (const char* spalte : { "Mandant", "BuchungsartID", "StandortID", "MengeneinheitID", "LagerID", "LagerbereichID",
             "LagerzoneID", "Verfalldatum", "Buchungstext", "AnzahlAnbruch", "BelegNr", "BelegPosition", "Belegdatum" })
        EXPECT_GE(eine.columnIndex(QString::fromLatin1(spalte)), 0) << spalte;

    const db::RowSet beide = journal(QStringLiteral("mueller"), einheiten[0], einheiten[1]);
    ASSERT_EQ(beide.size(), 2);
    EXPECT_EQ(beide.first().integer(QStringLiteral("BuchungsID")), einheiten[0]);
    EXPECT_TRUE(journal(QStringLiteral("meier"), einheiten[0], einheiten[1]).isEmpty()) << "another user's units";

    // what the commit journalled: the units' quantities as blocked stock, numbered in their order
    const db::RowSet j
        = db().query(QStringLiteral("SELECT BuchungsID, Menge, Sperrmenge, Charge, Stellplatz FROM Lagerbewegungen "
                                    "WHERE Mandant = 1 ORDER BY BewegungsID"));
    ASSERT_EQ(j.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        const db::Row z = j.row(i);
        EXPECT_EQ(z.integer(QStringLiteral("BuchungsID")), einheiten[i]);
        EXPECT_EQ(z.decimal(QStringLiteral("Sperrmenge")), dez("2.5"));
        EXPECT_EQ(z.decimal(QStringLiteral("Menge")), Decimal());
        EXPECT_EQ(z.text(QStringLiteral("Charge")), QStringLiteral("CH9"));
        EXPECT_EQ(z.text(QStringLiteral("Stellplatz")), QStringLiteral("01-01-01"));
    }

    EXPECT_THROW(db().call(QStringLiteral("zrp_mod_LG_LagerbewegungTmpLagerbuchung"),
                     { { QStringLiteral("@Anwender"), QStringLiteral("mueller") }, { QStringLiteral("@Mandant"), 1 } }),
        db::ParameterError);
    f.orakel();
}

// Placing the whole list moves only this log-in's rows with a quantity (a transfer's outgoing row
// keeps its source place); deleting the list deletes only this log-in's rows of its client.
TEST_F(StockCommit, ScratchListPlacedAndDeletedPerLogIn)
{
    StockFixture f(db());
    const qint64 einheit = f.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("10"),
                                StockFixture::platz(QStringLiteral("01-01-01")))
                               .first();
    f.session.lngLoginNr = 7;
    QList<qint64> zeilen;
    {
        db::UnitOfWork unit(db());
        lb::Entnahme e;
        e.buchungsID = einheit;
        e.buchungsartID = lb::Buchungsart::UmbuchungAbgang;
        e.menge = dez("3");
        e.gewicht = dez("3");
        e.abgang = true;
        zeilen.append(lb::tmpLagerumbuchung(f.session, unit, e));
        e.buchungsartID = lb::Buchungsart::UmbuchungZugang;
        e.abgang = false;
        zeilen.append(lb::tmpLagerumbuchung(f.session, unit, e));
        unit.commit();
    }
    // the same user's rows of another log-in
    Session andere = f.session;
    andere.lngLoginNr = 8;
    std::swap(f.session, andere);
    const QList<qint64> fremd = f.zugangVorbereiten(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), {});
    std::swap(f.session, andere);

    db::UnitOfWork::retrying(db(),
        [&](db::UnitOfWork& unit) { lb::TmpLagerortSetzen(f.session, unit, StockFixture::platz(QStringLiteral("01-01-02"))); });
    const auto platz = [&](qint64 id) {
        return db().scalar(QStringLiteral("SELECT Stellplatz FROM tmpLagerbuchung WHERE tmpBuchungsID = ?"), { id }).toString();
    };
    EXPECT_EQ(platz(zeilen[0]), QStringLiteral("01-01-01")) << "the outgoing row keeps its source bin";
    EXPECT_EQ(platz(zeilen[1]), QStringLiteral("01-01-02"));
    EXPECT_EQ(platz(fremd.first()), QString()) << "another log-in's row";

    db::UnitOfWork::retrying(db(), [&](db::UnitOfWork& unit) { lb::TmpLagerbuchungLoeschen(f.session, unit); });
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 1);
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT tmpBuchungsID FROM tmpLagerbuchung")), fremd.first());
}

// --- two workstations -----------------------------------------------------------------------

class StockConcurrency : public DbTest { };

TEST_F(StockConcurrency, TwoIssuesOrReservationsNeverTakeMoreThanTheUnitHolds)
{
    StockFixture f(db());
    const qint64 einheit = f.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"),
                                StockFixture::platz(QStringLiteral("01-01-01")))
                               .first();
    const qint64 zweite = f.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"),
                               StockFixture::platz(QStringLiteral("01-01-01")))
                              .first();
    for (bool reservieren : { false, true }) {
        QAtomicInt gelungen = 0;
        QAtomicInt abgelehnt = 0;
        const QList<QString> fehler = runOnOwnConnections(
            database.connectionText(), &database.procedures(), 2, [&](db::Database& conn, int t) {
                StockFixture station(conn, false);
                station.session.strAnwender = QStringLiteral("station%1").arg(t);
                try {
                    if (reservieren) {
                        db::UnitOfWork unit(conn);
                        StockFixture::reservieren(station.session, unit, zweite, QStringLiteral("A"), 6);
                        unit.commit();
                    } else {
                        station.entnehmen(einheit, QStringLiteral("6"), QStringLiteral("12"));
                    }
                    gelungen.fetchAndAddOrdered(1);
                } catch (const warehouse::Lagerfehler& e) {
                    if (e.meldung()
                        == (reservieren ? warehouse::Lagerfehler::ReservierungZuGross : warehouse::Lagerfehler::KeineFreieMenge))
                        abgelehnt.fetchAndAddOrdered(1);
                    else
                        throw;
                }
            });
        EXPECT_EQ(fehler, QList<QString>(2)) << (reservieren ? "reservation" : "issue");
        EXPECT_EQ(gelungen.loadRelaxed(), 1);
        EXPECT_EQ(abgelehnt.loadRelaxed(), 1);
    }
    EXPECT_EQ(f.zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheit }), dez("4"));
    EXPECT_EQ(f.zahl(QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { zweite }), dez("6"));
    f.orakel();
}

TEST_F(StockConcurrency, ParallelPostingsGetDistinctNumbers)
{
    StockFixture f(db());
    constexpr int kJe = 1000;
    const QList<QString> fehler
        = runOnOwnConnections(database.connectionText(), &database.procedures(), 2, [&](db::Database& conn, int t) {
              StockFixture station(conn, false);
              station.session.strAnwender = QStringLiteral("station%1").arg(t);
              for (int i = 0; i < kJe; ++i)
                  station.zugang(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), StockFixture::lager());
          });
    EXPECT_EQ(fehler, QList<QString>(2));
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT COUNT(DISTINCT BuchungsID) FROM Buchungseinheiten")), 2 * kJe);
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT COUNT(DISTINCT BewegungsID) FROM Lagerbewegungen")), 2 * kJe);
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT COUNT(DISTINCT TransportID) FROM Transportprotokoll")), 2 * kJe);
    EXPECT_EQ(f.zahl(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'")),
        Decimal(2 * kJe));
    f.orakel();
}

} // namespace
