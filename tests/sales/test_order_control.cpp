// The order control's status steps and cancellation, the manual reservation and its stock tree,
// without windows. Both engines.
#include "ControlFixture.h"
#include "sales/kontrolle/frmAuftragspositionenAnzeigen.h"
#include "sales/kontrolle/modAuftragskontrolle.h"
#include "sales/modVerkauf.h"
#include "support/OwnConnections.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace K = sales::modAuftragskontrolle;
namespace R = sales::modReservierung;
using A = sales::modAuftrag::Auftrag;
using Ausgang = K::Ergebnis::Ausgang;

// Fixture for tests that call the sales modules directly, without a window. Tests create units and
// orders through the base class, run a step or a reservation, then read statuses and quantities
// back from the database. Those that touch reservations mostly end with reservierungenStimmen.
class OrderControl : public ControlFixture {
protected:
    services::frame::DocumentKey key(const A& a) { return { 1, 1, a.nummer, a.jahr, 100 }; }
    // Runs one step in a unit of work of its own and commits whatever the outcome, so a refused
    // step that had written something would show in the statuses read afterwards. If StatusAendern
    // throws, the commit is not reached and the unit ends without it;
    // AFailedCancellationChangesNothing depends on that.
    K::Ergebnis schritt(const A& a, K::Schritt s)
    {
        db::UnitOfWork unit(db());
        const K::Ergebnis r = K::StatusAendern(session, unit, key(a), s);
        unit.commit();
        return r;
    }
    // Every unit's reserved quantity is the sum of its reservation rows.
    void reservierungenStimmen()
    {
        // The loop starts from the units, not from the reservation rows, so a unit that has lost
        // all its rows is compared too and a reserved quantity left behind on it is found.
        for (const db::Row r : db().query(QStringLiteral("SELECT BuchungsID FROM Buchungseinheiten WHERE Mandant = 1"))) {
            const qint64 e = r.integer(QStringLiteral("BuchungsID"));
            EXPECT_EQ(reserviert(e), zeilen(e)) << "unit " << e;
        }
        orakel();
    }
    // Counts rows, not quantities, so a row with a negligible quantity still counts as one. The
    // year is not part of the condition.
    qint64 anzahl(const A& a)
    {
        return zahlI(
            QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer });
    }
};

TEST_F(OrderControl, StatusStepsMoveHeadAndPositionsFromTheStatusTheGateAllows)
{
    // One step from one starting status. nachher is expected of the head and of the positions
    // alike, and a meldung of 0 means that the step reports no message number.
    struct Fall {
        K::Schritt schritt;
        qint32 vorher;
        Ausgang ausgang;
        qint32 nachher;
        qint32 meldung;
    };
    // Releasing also leads back down, from 20 or 30 to 15, but is refused at 35. Printing lifts 19
    // to 20 and leaves a status already at 20 or beyond alone, so a reprint at 80 does not throw
    // the order back. Cancelling passes at 19 and is refused at 20.
    const Fall faelle[] = {
        { K::Schritt::Freigeben, 10, Ausgang::Geaendert, 15, 0 },
        { K::Schritt::Freigeben, 20, Ausgang::Geaendert, 15, 0 },
        { K::Schritt::Freigeben, 30, Ausgang::Geaendert, 15, 0 },
        { K::Schritt::Freigeben, 35, Ausgang::Gesperrt, 35, 57 },
        { K::Schritt::Freigeben, 40, Ausgang::Gesperrt, 40, 57 },
        { K::Schritt::Drucken, 19, Ausgang::Geaendert, 20, 0 },
        { K::Schritt::Drucken, 20, Ausgang::Unveraendert, 20, 0 },
        { K::Schritt::Drucken, 80, Ausgang::Unveraendert, 80, 0 },
        { K::Schritt::Stornieren, 10, Ausgang::Geaendert, 200, 0 },
        { K::Schritt::Stornieren, 19, Ausgang::Geaendert, 200, 0 },
        { K::Schritt::Stornieren, 20, Ausgang::Gesperrt, 20, 53 },
        { K::Schritt::Stornieren, 35, Ausgang::Gesperrt, 35, 53 },
    };
    const int art = auftragsart({});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.schritt) << " from " << f.vorher);
        // A new order for each case keeps the status left by one case out of the next. It has two
        // positions, so the step has more than the head to move.
        const A a = auftrag(art, { "2", "3" });
        setzeStatus(a, f.vorher);
        const K::Ergebnis r = schritt(a, f.schritt);
        EXPECT_EQ(r.ausgang, f.ausgang);
        EXPECT_EQ(r.meldung, f.meldung);
        EXPECT_EQ(status(a), f.nachher);
        EXPECT_EQ(status(a, true), f.nachher);
    }
    // an order of another client company with the same number is not touched
    const A a = auftrag(art, { "1" });
    // The key asks for a number 1000 above that of the order just created. Where no head is found
    // the answer is Fehlt, which differs from Gesperrt for an order that exists but may not take
    // the step.
    EXPECT_EQ(schritt({ 1, a.nummer + 1000, a.jahr }, K::Schritt::Freigeben).ausgang, Ausgang::Fehlt);
}

TEST_F(OrderControl, EditGateByTheListedStatus)
{
    // Runs through the values between the listed statuses as well, because below 40 the gate goes
    // by single values and not by ranges: 35 asks, while 34 and 36 do nothing.
    for (int s = 0; s <= 45; ++s) {
        const K::Bearbeitung erwartet = s >= 40 ? K::Bearbeitung::Gesperrt
            : (s == 10 || s == 20)              ? K::Bearbeitung::Oeffnen
            : (s == 15 || s == 30 || s == 35)   ? K::Bearbeitung::Fragen
                                                : K::Bearbeitung::Nichts;
        EXPECT_EQ(K::BearbeitenPruefen(s), erwartet) << s;
    }
    // 200 is the status a cancellation sets. It falls under the same block as 40 and above, so a
    // cancelled order cannot be opened for editing.
    EXPECT_EQ(K::BearbeitenPruefen(200), K::Bearbeitung::Gesperrt);
}

TEST_F(OrderControl, CancellationGivesBackEveryReservationAndDeletesTheRows)
{
    // The order's 8 is more than the 6 on u1, so a reservation that begins there has to go on to
    // u2 for the remaining 2. The cancellation then has more than one unit of the same article to
    // give back.
    const qint64 u1 = einheit(QStringLiteral("A"), "6");
    const qint64 u2 = einheit(QStringLiteral("A"), "10");
    const qint64 nr = einheit(QStringLiteral("NR"), "5");
    const A a = auftrag(auftragsart({}), { "8" });
    // system rows over both units, then a manual one on the rebate article
    {
        db::UnitOfWork unit(db());
        qint32 laufend = 1;
        // The return value is the quantity actually reserved. Comparing it with the 8 asked for
        // stops a shortfall from passing unnoticed into the cancellation below.
        EXPECT_EQ(sales::modVerkauf::ReservierungErstellen(
                      session, unit, 1, 1, a.nummer, a.jahr, 1, 1, false, QStringLiteral("A"), dez("8"), laufend),
            dez("8"));
        unit.commit();
    }
    // Names 'NR' as the position's rebate article before the nr unit is reserved. A unit whose
    // article does not belong to the position is answered with KeineMenge, as
    // ManualReservationTable shows.
    exec(QStringLiteral("UPDATE Auftragsposition SET NaturalArtikelNr = 'NR', Naturalmenge = 2 WHERE Mandant = 1 AND "
                        "AuftragsNr = ?"),
        { a.nummer });
    ASSERT_TRUE(reservieren(position(a, "8", 1, "2"), nr, "2", true).reserviert());
    reservierungenStimmen();
    // a row too small to count, on a unit
    exec(QStringLiteral(
             "INSERT INTO AuftragsReservierungen (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition, "
             "Reservierposition, ArtikelNr, Menge, BuchungsID, ReservierArt) VALUES (1, ?, ?, 1, 50, 'A', 0.0000009, ?, "
             "'Manuell')"),
        { a.nummer, a.jahr, u2 });
    // Two system rows for the 8, one manual row for the rebate quantity and the tiny row make 4.
    // The tiny row was inserted directly, without adding to the reserved quantity of u2, which is
    // why the sums are compared before the insert and not after it.
    ASSERT_EQ(anzahl(a), 4);

    EXPECT_EQ(schritt(a, K::Schritt::Stornieren).ausgang, Ausgang::Geaendert);
    EXPECT_EQ(anzahl(a), 0);
    // u2 must end at exactly zero although the tiny row never raised its reserved quantity.
    // Subtracting that row unrounded would leave -0.0000009.
    for (const qint64 u : { u1, u2, nr })
        EXPECT_EQ(reserviert(u), Decimal()) << u;
    EXPECT_EQ(status(a), 200);
    EXPECT_EQ(status(a, true), 200);
    reservierungenStimmen();
}

TEST_F(OrderControl, CancellationWithoutReservationsSetsTheStatusOnly)
{
    // With no reservation rows there is nothing to give back, and that must not keep the step from
    // answering Geaendert and moving head and positions to 200.
    const A a = auftrag(auftragsart({}), { "3" });
    EXPECT_EQ(schritt(a, K::Schritt::Stornieren).ausgang, Ausgang::Geaendert);
    EXPECT_EQ(status(a), 200);
    EXPECT_EQ(status(a, true), 200);
}

TEST_F(OrderControl, AFailedCancellationChangesNothing)
{
    // The order's 6 is split into 4 and 2 over two equal units, so the two quantities expected
    // after the failure differ and a mix-up between the units would show.
    const qint64 u1 = einheit(QStringLiteral("A"), "4");
    const qint64 u2 = einheit(QStringLiteral("A"), "4");
    const A a = auftrag(auftragsart({}), { "6" });
    const R::Position p = position(a, "6");
    ASSERT_TRUE(reservieren(p, u1, "4").reserviert());
    ASSERT_TRUE(reservieren(p, u2, "2").reserviert());
    // the positions refuse their new status: the units are given back before that
    const QString name = QStringLiteral("stoerung_storno");
    // PostgreSQL needs a separate function for the trigger to call, while the other engine takes
    // the RAISE inside the trigger body.
    if (TestDatabase::postgres()) {
        db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                       "'Stoerung'; END $$ LANGUAGE plpgsql"));
        db().execDirect(QStringLiteral("CREATE TRIGGER ") + name
            + QStringLiteral(" BEFORE UPDATE ON Auftragsposition FOR EACH ROW EXECUTE FUNCTION stoerung()"));
    } else {
        // RAISE(ABORT) takes back the failing statement but leaves the transaction open. The
        // quantities already given back to the units therefore return only when the whole unit of
        // work is dropped.
        db().execDirect(QStringLiteral("CREATE TRIGGER ") + name
            + QStringLiteral(" BEFORE UPDATE ON Auftragsposition BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
    }
    // The exception has to leave schritt, since that is what skips its commit. The checks below
    // then read what the database kept: both reservations, both rows and the status 15 the order
    // started with.
    EXPECT_THROW(schritt(a, K::Schritt::Stornieren), std::exception);
    EXPECT_EQ(reserviert(u1), dez("4"));
    EXPECT_EQ(reserviert(u2), dez("2"));
    EXPECT_EQ(anzahl(a), 2);
    EXPECT_EQ(status(a), 15);
    EXPECT_EQ(status(a, true), 15);
    reservierungenStimmen();
}

TEST_F(OrderControl, ManualReservationTable)
{
    // The two units hold 15.5 together against an order of 15, so both limits can be reached in
    // turn: what a unit has free and what the position still has open.
    const qint64 u = einheit(QStringLiteral("A"), "12.5");
    const qint64 klein = einheit(QStringLiteral("A"), "3");
    const A a = auftrag(auftragsart({}), { "15" });
    const R::Position p = position(a, "15");

    // more than the unit holds free: 59, nothing written
    EXPECT_EQ(reservieren(p, klein, "3.5").meldung, R::Meldung::EinheitZuKlein);
    // 12.3 of 12.5 free
    const R::Ergebnis r = reservieren(p, u, "12.3");
    ASSERT_TRUE(r.reserviert());
    // The refused attempt before this one used up no row number, so the first row written gets 1.
    EXPECT_EQ(r.reservierposition, 1);
    EXPECT_EQ(reserviert(u), dez("12.3"));
    // only 0.2 left on it
    EXPECT_EQ(reservieren(p, u, "0.3").meldung, R::Meldung::EinheitZuKlein);
    // more than still open (2.7): 54 with the open quantity
    const R::Ergebnis zuviel = reservieren(p, klein, "2.8");
    EXPECT_EQ(zuviel.meldung, R::Meldung::UeberOffen);
    EXPECT_EQ(zuviel.offen, dez("2.7"));
    // a unit of another article is none to reserve on
    EXPECT_EQ(reservieren(p, einheit(QStringLiteral("NR"), "5"), "1").meldung, R::Meldung::KeineMenge);
    // the last 2.7: fully reserved
    ASSERT_TRUE(reservieren(p, klein, "2.7").reserviert());
    const R::Stand s = R::ReservierungenLesen(db(), 1, a.nummer, a.jahr, 1);
    EXPECT_EQ(s.reserviert, dez("15"));
    ASSERT_EQ(s.zeilen.size(), 2);
    EXPECT_EQ(s.zeilen[0].art, QStringLiteral("Manuell"));
    EXPECT_EQ(s.naechste, 3);
    // A row written with a StandortID of 0 would pull the minimum below 1.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT MIN(StandortID) FROM AuftragsReservierungen WHERE Mandant = 1")), 1);
    // The unit still has 0.2 free and could give 0.1, but nothing is open on the position any
    // more.
    EXPECT_EQ(reservieren(p, u, "0.1").meldung, R::Meldung::UeberOffen);
    reservierungenStimmen();
}

TEST_F(OrderControl, DeletingGivesBackAndNumbersTheRestInTheirOrder)
{
    QList<qint64> units;
    // Unit i holds i + 1 and is reserved in full below, 1 + 2 + 3 + 4 = 10 for the whole order.
    // Row i + 1 therefore sits on units[i], and the unit number tells the rows apart after
    // renumbering.
    for (const char* m : { "1", "2", "3", "4" })
        units.append(einheit(QStringLiteral("A"), m));
    const A a = auftrag(auftragsart({}), { "10" });
    const R::Position p = position(a, "10");
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(reservieren(p, units[i], QByteArray::number(i + 1).constData()).reserviert());

    QList<qint32> fehlten;
    {
        db::UnitOfWork unit(db());
        // Row 9 does not exist. It comes back in the result and does not stop rows 2 and 3 from
        // being deleted in the same call.
        fehlten = R::Loeschen(session, unit, 1, a.nummer, a.jahr, 1, { 2, 3, 9 });
        unit.commit();
    }
    EXPECT_EQ(fehlten, QList<qint32>({ 9 }));
    const R::Stand s = R::ReservierungenLesen(db(), 1, a.nummer, a.jahr, 1);
    ASSERT_EQ(s.zeilen.size(), 2);
    EXPECT_EQ(s.zeilen[0].reservierposition, 1);
    EXPECT_EQ(s.zeilen[0].buchungsID, units[0]);
    // The former row 4 moves up to number 2 and keeps its unit, units[3]. Only the number changes.
    EXPECT_EQ(s.zeilen[1].reservierposition, 2);
    EXPECT_EQ(s.zeilen[1].buchungsID, units[3]);
    EXPECT_EQ(s.naechste, 3);
    EXPECT_EQ(reserviert(units[1]), Decimal());
    EXPECT_EQ(reserviert(units[2]), Decimal());
    // Reserves again on a unit just given back. The row gets 3, the number after the two that
    // remain, and not 5 as it would if counting went on from the old numbers.
    const R::Ergebnis r = reservieren(p, units[2], "1");
    ASSERT_TRUE(r.reserviert());
    EXPECT_EQ(r.reservierposition, 3);
    reservierungenStimmen();
}

TEST_F(OrderControl, TwoWorkstationsReservingTheLastFreeQuantityOneSucceeds)
{
    const qint64 u = einheit(QStringLiteral("A"), "5");
    // Two positions of 5, one for each thread, so neither is refused for its open quantity. Only
    // the unit's 5, enough for one of them, can decide.
    const A a = auftrag(auftragsart({}), { "5", "5" });
    // Sized before the threads start, so each writes to its own element and the vector never grows
    // under them.
    std::vector<R::Ergebnis> out(2);
    const QList<QString> fehler
        = runOnOwnConnections(database.connectionText(), &database.procedures(), 2, [&](db::Database& c, int thread) {
              Session s;
              s.lngMandant = 1;
              s.strAnwender = QStringLiteral("platz%1").arg(thread);
              R::Position p = position(a, "5");
              p.position = thread + 1;
              db::UnitOfWork unit(c);
              out[size_t(thread)] = R::Reservieren(s, unit, p, false, u, dez("5"));
              // The refused thread leaves its unit of work uncommitted, so nothing of its attempt
              // may remain in the database.
              if (out[size_t(thread)].reserviert())
                  unit.commit();
          });
    // Losing must arrive as a refusal in the result. A lock or database error raised on either
    // connection would count as a failure here.
    for (const QString& f : fehler)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    // Which thread wins is open; the sum allows exactly one. Two successes would put 10 on a unit
    // that holds 5.
    EXPECT_EQ(int(out[0].reserviert()) + int(out[1].reserviert()), 1);
    EXPECT_EQ(reserviert(u), dez("5"));
    reservierungenStimmen();
}

// The tree as text: each node indented by its depth, "*" on nodes that choose a unit.
QStringList zeilenDesBaums(const QList<R::Knoten>& knoten, int tiefe = 0)
{
    QStringList out;
    // A node is followed by its children before its next sibling, so comparing the flat list also
    // checks the order and nesting of the nodes.
    for (const R::Knoten& k : knoten) {
        out.append(QString(tiefe * 2, u' ') + (k.einheit ? QStringLiteral("*") : QString()) + k.text);
        out += zeilenDesBaums(k.kinder, tiefe + 1);
    }
    return out;
}

TEST_F(OrderControl, StockTreeShapes)
{
    const R::Bezeichnung bez = [this](int id) { return R::BestandsUebersetzungAbfragen(session, db(), id); };
    // bez hands over the session only when the tree asks for a text, so a language set after the
    // lambda was written still applies.
    session.strSprache = QStringLiteral("DE");
    // The numbers after the quantity place the unit in warehouse, area and zone, with 0 for none;
    // bin and batch follow. This unit lies directly in warehouse 1 under batch CH1, the others in
    // warehouse 2.
    const qint64 halle = einheitAn(QStringLiteral("A"), "7", 1, 0, 0, {}, QStringLiteral("CH1"));
    const qint64 gangB = einheitAn(QStringLiteral("A"), "4", 2, 2);
    const qint64 bin1 = einheitAn(QStringLiteral("A"), "2", 2, 1, 1, QStringLiteral("01-01"));
    einheitAn(QStringLiteral("A"), "3", 2, 1, 1, QStringLiteral("01-02"));
    const qint64 zone = einheitAn(QStringLiteral("A"), "5", 2, 1, 1);

    // a warehouse without areas: its units right under it, the batch node chooses nothing
    R::Bestandssummen s;
    const QList<R::Knoten> w = R::Bestandsbaum(db(), 1, 1, 1, QStringLiteral("A"), bez, s);
    EXPECT_EQ(zeilenDesBaums(w),
        QStringList({ QStringLiteral("Halle ( A )"), QStringLiteral("  *CH1 ( 7,00 St )"),
            QStringLiteral("    *Einheit: ") + QString::number(halle), QStringLiteral("    *Bestand: 7,00"),
            QStringLiteral("    *Sperrmenge: 0,00"), QStringLiteral("    *Quarantäne: 0,00"),
            QStringLiteral("    *Vormerkungen: 0,00"), QStringLiteral("    *Reserviert: 0,00"),
            QStringLiteral("    Charge: CH1") }));
    EXPECT_EQ(s.menge, dez("7"));
    // Nothing is blocked, in quarantine or reserved on the unit, so all 7 are available.
    EXPECT_EQ(s.verfuegbar, dez("7"));

    // the rack: area A with its zone once per bin and once for the units without bin, area B
    // without zones with its unit under the area
    R::Bestandssummen r;
    const QList<R::Knoten> regal = R::Bestandsbaum(db(), 1, 1, 2, QStringLiteral("A"), bez, r);
    QStringList knoten;
    // Dropping the lines with a colon removes the detail lines under each unit. It also removes
    // the unit without bin, whose text starts with "Charge:", so the first "Zone 1" below appears
    // with nothing under it; that unit is checked by itself further down.
    for (const QString& z : zeilenDesBaums(regal))
        if (!z.contains(u':'))
            knoten.append(z);
    EXPECT_EQ(knoten,
        QStringList({ QStringLiteral("Regal ( A )"), QStringLiteral("  Gang A"), QStringLiteral("    Zone 1"),
            QStringLiteral("    Zone 1"), QStringLiteral("      *01-01 ( 2,00 St )"), QStringLiteral("    Zone 1"),
            QStringLiteral("      *01-02 ( 3,00 St )"), QStringLiteral("  Gang B"),
            QStringLiteral("    *No Charge ( 4,00 St )") }))
        << zeilenDesBaums(regal).join(u'\n').toStdString();
    // 4 + 2 + 3 + 5 from the four units in warehouse 2; the 7 in warehouse 1 are not part of it.
    EXPECT_EQ(r.menge, dez("14"));
    // the zone node chooses nothing; the unit without bin is listed with its batch label
    EXPECT_FALSE(regal[0].kinder[0].kinder[0].einheit);
    // value(0) gives a default node when the list is empty, so a missing child fails the
    // comparison instead of ending the test run.
    EXPECT_EQ(regal[0].kinder[0].kinder[0].kinder.value(0).buchungsID, zone);
    EXPECT_EQ(regal[0].kinder[0].kinder[0].kinder.value(0).text, QStringLiteral("Charge: No Charge ( 5,00 St )"));
    EXPECT_EQ(regal[0].kinder[0].kinder[1].kinder.value(0).buchungsID, bin1);
    EXPECT_EQ(regal[0].kinder[1].kinder.value(0).buchungsID, gangB);

    // a reservation lowers what the unit shows free
    const A a = auftrag(auftragsart({}), { "3" });
    ASSERT_TRUE(reservieren(position(a, "3", 2), bin1, "1.5").reserviert());
    const QList<R::Knoten> danach = R::Bestandsbaum(db(), 1, 1, 2, QStringLiteral("A"), bez, r);
    // The unit held 2 and 1.5 are now reserved, which leaves 0.5.
    EXPECT_EQ(danach[0].kinder[0].kinder[1].kinder.value(0).frei, dez("0.5"));

    // no stock at the site: "Nichts gefunden ..." alone
    R::Bestandssummen n;
    const QList<R::Knoten> nichts = R::Bestandsbaum(db(), 1, 1, 1, QStringLiteral("NR"), bez, n);
    EXPECT_EQ(zeilenDesBaums(nichts), QStringList({ QStringLiteral("Nichts gefunden ...") }));
}

TEST_F(OrderControl, GrossValueOfAPosition)
{
    using W = sales::frmAuftragspositionenAnzeigen;
    // 2 x 50 / 1 = 100, less 10 percent is 90, and with 19 percent tax 107.10.
    EXPECT_EQ(W::Bruttowert(dez("2"), dez("50"), dez("1"), dez("10"), dez("0.19")), dez("107.10"));
    // A discount this small must not show: the 100 stay whole and give 119 with tax.
    EXPECT_EQ(W::Bruttowert(dez("2"), dez("50"), dez("1"), dez("0.00005"), dez("0.19")), dez("119"));
    // The price of 12 applies to 10 pieces: 4 x 12 / 10 = 4.80, with tax 5.712, rounded to 5.71.
    EXPECT_EQ(W::Bruttowert(dez("4"), dez("12"), dez("10"), dez("0"), dez("0.19")), dez("5.71"));
}

} // namespace
} // namespace tarvik::test
