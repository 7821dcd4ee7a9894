// The stock engine against hostile calls and against many workstations at once: the unit
// procedure that changed stock with no document is not there to call, whatever kinds and
// quantities are passed, while the engine's routine still refuses what a unit does not hold;
// refusals show
// the engine's text with values quoted, never the database's; and postings on the same
// articles and bins from eight connections wait for each other without a deadlock reaching
// anyone, the stock invariants holding afterwards.
#include "StockFixture.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/TableRow.h"
#include "support/OwnConnections.h"
#include "support/TestDatabase.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/structure/modLagerstruktur.h"

#include <QAtomicInt>
#include <QRandomGenerator>
#include <QThread>

using namespace tarvik;
using namespace tarvik::test;

namespace {

const QString kProzedur = QString::fromUtf8("zrp_mod_LG_EínheitenAktualisieren");

// Everything a stock procedure can change, as text.
QStringList stand(db::Database& db)
{
    return rowsAsText(db,
        { "SELECT BuchungsID, Menge, Reserviermenge, Gewicht FROM Buchungseinheiten ORDER BY BuchungsID",
            "SELECT ArtikelNr, Lagerbestand, Reserviermenge FROM ArtikelstammLager ORDER BY ArtikelNr",
            "SELECT ArtikelNr, Charge, Lagerbestand, Reserviermenge FROM Chargenkonto ORDER BY 1, 2",
            "SELECT Stellplatz, GewichtBelegt FROM Stellplaetze ORDER BY Stellplatz", "SELECT COUNT(*) FROM Lagerbewegungen" });
}

class StockHostile : public DbTest { };

// The posting-types window's deletion of type 4 ("Wareneingang"), as the frame runs it: the row
// read locked, the check for rows that name it, the row deleted.
void typVierLoeschen(db::UnitOfWork& unit)
{
    const std::optional<db::TableRow> row = db::TableRow::read(unit, QStringLiteral("Buchungsarten"), { 1, 4 }, true);
    if (!row)
        throw std::runtime_error("type 4 is gone");
    warehouse::modLagerstruktur::BuchungsartUnbenutzt(unit, *row);
    unit.exec(QStringLiteral("DELETE FROM Buchungsarten WHERE Mandant = 1 AND BuchungsartID = 4"));
}

// Rows of any kind that name type 4, and whether type 4 is there.
QStringList typVier(StockFixture& f)
{
    QStringList stand;
    for (const char* tabelle : { "Buchungsarten", "tmpLagerbuchung", "Buchungseinheiten", "Lagerbewegungen" })
        stand.append(QStringLiteral("%1 %2")
                         .arg(QString::fromLatin1(tabelle))
                         .arg(f.anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant = 1 AND BuchungsartID = 4")
                                           .arg(QString::fromLatin1(tabelle)))));
    return stand;
}

} // namespace

TEST_F(StockHostile, KindsAndQuantitiesThatAreNotWhatTheyClaimAreRefused)
{
    StockFixture f(db());
    const qint64 einheit = f.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"),
                                StockFixture::platz(QStringLiteral("01-01-01")))
                               .first();
    struct Fall {
        const char* was;
        QVariant art;
        QVariant menge;
        QVariant buchungsID;
        QVariant artikelNr;
        const char* parameter;
    };
    const QVariant id = einheit;
    const QVariant a = QStringLiteral("A");
    const QList<Fall> faelle = {
        // kinds beyond 8 bits were cut to 0 (reserve) or 5 (deliver)
        { "256 would reserve", 256, 1, id, a, "@Art" },
        { "261 would deliver", 261, 1, id, a, "@Art" },
        { "-251 would deliver", -251, 1, id, a, "@Art" },
        { "255 did nothing and succeeded", 255, 1, id, a, "@Art" },
        { "kinds the procedure does not serve", 4, 1, id, a, "@Art" },
        { "blocking is not this procedure's", 7, 1, id, a, "@Art" },
        { "no kind", QVariant(), 1, id, a, "@Art" },
        // quantities that were read as 0
        { "letters", 0, QStringLiteral("abc"), id, a, "@Menge" },
        { "empty", 0, QStringLiteral(""), id, a, "@Menge" },
        { "ten thousand letters", 5, QString(10000, u'x'), id, a, "@Menge" },
        { "German thousands", 0, QStringLiteral("1,5,3"), id, a, "@Menge" },
        { "not a finite number", 5, QStringLiteral("nan"), id, a, "@Menge" },
        { "no quantity", 5, QVariant(), id, a, "@Menge" },
        // keys and texts beyond their columns
        { "unit beyond 64 bits", 0, 1, QStringLiteral("9223372036854775808"), a, "@BuchungsID" },
        { "article longer than its column", 0, 1, id, QString(10000, u'A'), "@ArtikelNr" },
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        SCOPED_TRACE(fall.parameter);
        const QStringList vorher = stand(db());
        try {
            db().call(kProzedur,
                { { QStringLiteral("@BuchungsID"), fall.buchungsID }, { QStringLiteral("@ArtikelNr"), fall.artikelNr },
                    { QStringLiteral("@Menge"), fall.menge }, { QStringLiteral("@Art"), fall.art },
                    { QStringLiteral("@Mandant"), 1 } });
            ADD_FAILURE() << "accepted";
        } catch (const db::ParameterError& e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Unknown procedure"))) << e.description().toStdString();
            EXPECT_LE(e.description().size(), 400);
        }
        EXPECT_EQ(stand(db()), vorher);
    }
    // Not even a call that would fit a unit reaches it: a release or an issue by procedure would
    // change stock without the reservation rows or journal row that belong to it.
    for (const QVariant& art : { QVariant(0), QVariant(5) }) {
        const QStringList vorher = stand(db());
        EXPECT_THROW(db().call(kProzedur,
                         { { QStringLiteral("@BuchungsID"), id }, { QStringLiteral("@ArtikelNr"), a },
                             { QStringLiteral("@Menge"), QStringLiteral("2.5") }, { QStringLiteral("@Art"), art },
                             { QStringLiteral("@Mandant"), 1 } }),
            db::ParameterError);
        EXPECT_EQ(stand(db()), vorher);
    }
    // The engine's routine, which the steps that write the rows call, refuses what the unit does
    // not hold free and reserves what it holds.
    {
        db::UnitOfWork unit(db());
        EXPECT_THROW(
            lb::EinheitenAktualisieren(f.session, unit, einheit, QStringLiteral("A"), dez("1000"), lb::Art::Reservierung),
            warehouse::Lagerfehler);
    }
    {
        db::UnitOfWork unit(db());
        EXPECT_EQ(lb::EinheitenAktualisieren(f.session, unit, einheit, QStringLiteral("A"), dez("2.5"), lb::Art::Reservierung),
            dez("2.5"));
        // the order reservation row sales writes with it
        unit.exec(QStringLiteral("INSERT INTO AuftragsReservierungen (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition, "
                                 "Reservierposition, ArtikelNr, Menge, BuchungsID, ReservierArt) VALUES (1, 4711, 2000, 1, 1, "
                                 "?, 2.5, ?, 'Manuell')"),
            { a, id });
        unit.commit();
    }
    f.orakel();
}

TEST_F(StockHostile, RefusalsShowTheEnginesTextWithValuesQuotedAndKeepTheDatabasesTextForTheLogBook)
{
    StockFixture f(db());
    const qint64 einheit = f.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"),
                                StockFixture::platz(QStringLiteral("01-01-01")))
                               .first();
    // A value with a line break and ten thousand characters stays one short line.
    const QString boese = QStringLiteral("A\nError: forged line") + QString(10000, u'x');
    try {
        db::UnitOfWork unit(db());
        lb::EinheitenAktualisieren(f.session, unit, einheit, boese, 1, lb::Art::Reservierung);
        ADD_FAILURE() << "accepted";
    } catch (const warehouse::Lagerfehler& e) {
        EXPECT_EQ(e.meldung(), warehouse::Lagerfehler::KeineFreieMenge);
        EXPECT_FALSE(e.text().contains(u'\n'));
        EXPECT_LT(e.text().size(), 400);
        EXPECT_TRUE(e.text().contains(QStringLiteral("\\x0a"))) << e.text().toStdString();
    }
    // A commit the database refuses (a warehouse that does not exist): message 37 with the
    // engine's text; the constraint's own words only in the text for the log book.
    const QList<qint64> tmp
        = f.zugangVorbereiten(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), lb::Lagerort { 1, 99, 0, 0, {} });
    try {
        lb::Buchungseinheiten(f.session, db(), { tmp, lb::Art::Frei, true, false });
        ADD_FAILURE() << "accepted";
    } catch (const warehouse::Lagerfehler& e) {
        EXPECT_EQ(e.meldung(), warehouse::Lagerfehler::BuchungNichtMoeglich);
        EXPECT_FALSE(e.text().contains(QStringLiteral("foreign"), Qt::CaseInsensitive)) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(QStringLiteral("constraint"), Qt::CaseInsensitive)) << e.text().toStdString();
        EXPECT_FALSE(e.datenbanktext().isEmpty());
        EXPECT_TRUE(e.protokoll().contains(e.datenbanktext()));
    }
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 1) << "the scratch row is kept";
    f.orakel();
}

// A delivery holds its unit, article, batch and bin and then draws its journal number; a commit
// of a receipt of the same article, started meanwhile on another connection, waits for the
// article and draws its numbers after it. The commit runs inside an outer unit here, so that it
// is not run again: a deadlock would reach it.
TEST_F(StockHostile, AReceiptCommitAndADeliveryOfOneArticleInterleavedBothSucceed)
{
    StockFixture f(db());
    const qint64 einheit = f.zugang(QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("20"),
                                StockFixture::platz(QStringLiteral("01-01-01")), lb::Art::Frei, QStringLiteral("CH1"))
                               .first();
    const QList<qint64> tmp = f.zugangVorbereiten(QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("10"),
        StockFixture::platz(QStringLiteral("01-01-01")), QStringLiteral("CH1"));

    QString fehler;
    QAtomicInt begonnen = 0;
    {
        db::UnitOfWork lieferung(db());
        const Decimal geliefert
            = lb::EinheitenAktualisieren(f.session, lieferung, einheit, QStringLiteral("B"), 3, lb::Art::Lieferung);
        QThread* buchung = QThread::create([&] {
            try {
                begonnen.storeRelease(1);
                auto conn = db::Database::open(database.connectionText(), &database.procedures(), 60);
                db::UnitOfWork aussen(*conn);
                lb::Buchungseinheiten(f.session, *conn, { tmp, lb::Art::Frei, true, true });
                aussen.commit();
            } catch (const std::exception& e) {
                fehler = QString::fromUtf8(e.what());
            }
        });
        buchung->start();
        while (begonnen.loadAcquire() == 0)
            QThread::msleep(5);
        QThread::msleep(400); // the commit is now waiting for the article (or, on SQLite, the file)
        lb::Bewegung b;
        b.mandant = 1;
        b.buchungsartID = lb::Buchungsart::Lieferung;
        b.buchungsID = einheit;
        b.artikelNr = QStringLiteral("B");
        b.menge = -geliefert;
        b.charge = QStringLiteral("CH1");
        b.ort = StockFixture::platz(QStringLiteral("01-01-01"));
        b.belegdatum = QDate::currentDate();
        lb::Lagerbewegung(f.session, lieferung, b);
        lb::Transportprotokoll(lieferung, 1, einheit, db::NumberRanges::drawNext(lieferung, 1, QStringLiteral("Trans")));
        lieferung.commit();
        buchung->wait();
        delete buchung;
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    EXPECT_EQ(
        f.zahl(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'B'")), dez("12"));
    f.orakel();
}

// A receipt posted on one workstation while another deletes its posting type: the deletion holds
// the type row and has found nothing naming it; the receipt waits for it and then finds the type
// gone (37), writing nothing. Before, it wrote scratch rows, units and journal rows of a type
// that no longer exists.
TEST_F(StockHostile, AReceiptWhileItsPostingTypeIsDeletedFindsTheTypeGoneAndWritesNothing)
{
    StockFixture f(db());
    QString fehler;
    bool gebucht = false;
    QAtomicInt begonnen = 0;
    {
        db::UnitOfWork loeschung(db());
        typVierLoeschen(loeschung);
        QThread* buchung = QThread::create([&] {
            try {
                begonnen.storeRelease(1);
                auto conn = db::Database::open(database.connectionText(), &database.procedures(), 60);
                StockFixture station(*conn, false);
                station.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("5"),
                    StockFixture::platz(QStringLiteral("01-01-01")));
                gebucht = true;
            } catch (const warehouse::Lagerfehler& e) {
                fehler = QString::number(e.meldung());
            } catch (const std::exception& e) {
                fehler = QString::fromUtf8(e.what());
            }
        });
        buchung->start();
        while (begonnen.loadAcquire() == 0)
            QThread::msleep(5);
        QThread::msleep(400); // the receipt is now waiting for the type row (or, on SQLite, the file)
        loeschung.commit();
        buchung->wait();
        delete buchung;
    }
    EXPECT_FALSE(gebucht);
    EXPECT_EQ(fehler, QStringLiteral("37"));
    EXPECT_EQ(typVier(f),
        QStringList({ QStringLiteral("Buchungsarten 0"), QStringLiteral("tmpLagerbuchung 0"),
            QStringLiteral("Buchungseinheiten 0"), QStringLiteral("Lagerbewegungen 0") }));
}

// The other way round: a receipt holds its unit of work (scratch rows, units and journal rows of
// type 4 written, not yet committed) while another workstation deletes type 4. The deletion waits
// for the receipt, then finds its rows and is refused; the type stays.
TEST_F(StockHostile, ADeletionOfAPostingTypeWhileAReceiptOfItIsOpenWaitsAndIsRefused)
{
    StockFixture f(db());
    QString fehler;
    bool geloescht = false;
    QAtomicInt begonnen = 0;
    {
        db::UnitOfWork buchung(db());
        f.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("5"), StockFixture::platz(QStringLiteral("01-01-01")));
        QThread* loeschen = QThread::create([&] {
            try {
                begonnen.storeRelease(1);
                auto conn = db::Database::open(database.connectionText(), &database.procedures(), 60);
                db::UnitOfWork loeschung(*conn);
                typVierLoeschen(loeschung);
                loeschung.commit();
                geloescht = true;
            } catch (const db::DbError& e) {
                fehler = e.category() == db::ErrorCategory::Integrity ? QStringLiteral("integrity") : e.description();
            } catch (const std::exception& e) {
                fehler = QString::fromUtf8(e.what());
            }
        });
        loeschen->start();
        while (begonnen.loadAcquire() == 0)
            QThread::msleep(5);
        QThread::msleep(400); // the deletion is now waiting for the type row (or, on SQLite, the file)
        buchung.commit();
        loeschen->wait();
        delete loeschen;
    }
    EXPECT_FALSE(geloescht);
    EXPECT_EQ(fehler, QStringLiteral("integrity"));
    EXPECT_EQ(typVier(f),
        QStringList({ QStringLiteral("Buchungsarten 1"), QStringLiteral("tmpLagerbuchung 0"),
            QStringLiteral("Buchungseinheiten 1"), QStringLiteral("Lagerbewegungen 1") }));
}

// Eight workstations post receipts, transfers, issues, reservations and deliveries on the same
// two articles and two bins. Refusals of the stock rules (not free, reservation too large, bin
// overloaded) are answers; a deadlock or any other failure reaching a workstation is not.
TEST_F(StockHostile, EightWorkstationsOnSharedArticlesAndBinsNeverShowADeadlock)
{
    StockFixture f(db());
    for (int i = 0; i < 4; ++i) {
        f.zugang(
            QStringLiteral("A"), QStringLiteral("20"), QStringLiteral("20"), StockFixture::platz(QStringLiteral("01-01-01")));
        f.zugang(QStringLiteral("B"), QStringLiteral("20"), QStringLiteral("20"), StockFixture::platz(QStringLiteral("01-01-01")),
            lb::Art::Frei, QStringLiteral("CH1"));
    }
    constexpr int kStationen = 8;
    const int schritte = TestDatabase::postgres() ? 30 : 12;
    QAtomicInt gebucht = 0;
    QAtomicInt abgelehnt = 0;
    const QList<QString> fehler = runOnOwnConnections(
        database.connectionText(), &database.procedures(), kStationen, [&](db::Database& conn, int t) {
            StockFixture station(conn, false);
            station.session.strAnwender = QStringLiteral("station%1").arg(t);
            station.session.lngLoginNr = t + 1;
            QRandomGenerator zufall(quint32(4711 + t));
            const QStringList plaetze { QStringLiteral("01-01-01"), QStringLiteral("01-01-02") };
            for (int i = 0; i < schritte; ++i) {
                const QString artikel = zufall.bounded(2) == 0 ? QStringLiteral("A") : QStringLiteral("B");
                const QString charge
                    = artikel == QLatin1String("B") ? QStringLiteral("CH%1").arg(1 + zufall.bounded(2)) : QString();
                const QString platz = plaetze.at(int(zufall.bounded(2)));
                // a unit of the article that holds stock, chosen at random
                const db::RowSet einheiten
                    = conn.query(QStringLiteral("SELECT BuchungsID FROM Buchungseinheiten WHERE Mandant = 1 "
                                                "AND ArtikelNr = ? AND Menge >= 2 ORDER BY BuchungsID"),
                        { artikel });
                const qint64 einheit
                    = einheiten.isEmpty() ? 0 : einheiten.at(qsizetype(zufall.bounded(int(einheiten.size()))), 0).toLongLong();
                try {
                    switch (einheit == 0 ? 0 : zufall.bounded(5)) {
                    case 0:
                        station.zugang(
                            artikel, QStringLiteral("3"), QStringLiteral("3"), StockFixture::platz(platz), lb::Art::Frei, charge);
                        break;
                    case 1:
                        station.umbuchen(einheit, QStringLiteral("1"), QStringLiteral("1"), StockFixture::platz(platz));
                        break;
                    case 2:
                        station.entnehmen(einheit, QStringLiteral("1"), QStringLiteral("1"));
                        break;
                    case 3:
                        db::UnitOfWork::retrying(conn,
                            [&](db::UnitOfWork& unit) { StockFixture::reservieren(station.session, unit, einheit, artikel, 1); });
                        break;
                    default:
                        station.liefern(einheit, QStringLiteral("1"));
                        break;
                    }
                    gebucht.fetchAndAddOrdered(1);
                } catch (const warehouse::Lagerfehler& e) {
                    // the stock rules' own answers; 37 would be a failed posting
                    if (e.meldung() != warehouse::Lagerfehler::KeineFreieMenge
                        && e.meldung() != warehouse::Lagerfehler::ReservierungZuGross
                        && e.meldung() != warehouse::Lagerfehler::StellplatzZuSchwer)
                        throw std::runtime_error(
                            QStringLiteral("message %1: %2").arg(e.meldung()).arg(e.protokoll()).toStdString());
                    abgelehnt.fetchAndAddOrdered(1);
                }
            }
        });
    EXPECT_EQ(fehler, QList<QString>(kStationen));
    EXPECT_GT(gebucht.loadRelaxed(), kStationen * schritte / 2);
    EXPECT_EQ(gebucht.loadRelaxed() + abgelehnt.loadRelaxed(), kStationen * schritte);
    f.orakel();
}
