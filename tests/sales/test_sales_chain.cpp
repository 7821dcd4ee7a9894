// The sales chain: reservation, packing slip, delivery note, posting, invoice and commission,
// each step one unit of work that starts only from the status it expects.
#include "ChainFixture.h"
#include "db/NumberRanges.h"
#include "support/OwnConnections.h"

#include <QDate>
#include <algorithm>
#include <vector>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;
using A = sales::modAuftrag::Auftrag;

// Appended straight after a table name, and the two placeholders bind the order's number first and
// its year second. Callers may add more conditions or an ORDER BY behind it, with further values
// following those two. The column names carry no alias, so a join in which two tables have a
// Mandant column cannot use it; lieferscheinStatus spells its condition out for that reason.
const QString kAuftrag = QStringLiteral(" WHERE Mandant = 1 AND AuftragsNr = ? AND AuftragsJahr = ?");

// Reads the state of one order back from the tables, so that the tests compare what was really
// written and not just what the chain reported in its result.
class Chain : public ChainFixture {
protected:
    // The table name is concatenated into the statement, so it has to be a literal of the test.
    // The table needs the order's number and year as columns beside its status.
    qint64 status(const QString& tabelle, const A& a)
    {
        return zahlI(QStringLiteral("SELECT Verarbeitungsstatus FROM ") + tabelle + kAuftrag, { a.nummer, a.jahr });
    }
    // MAX gives one row even when the order has no packing slip; that case has to come out as 0,
    // because the tables of expected statuses write 0 for a missing document. With several slips
    // the highest status counts.
    qint64 packscheinStatus(const A& a)
    {
        return zahlI(QStringLiteral("SELECT MAX(Verarbeitungsstatus) FROM Packscheinkopf") + kAuftrag, { a.nummer, a.jahr });
    }
    // The delivery note and invoice of an order (0 when there is none).
    qint64 lieferscheinStatus(const A& a)
    {
        // The delivery note is found through the packing slip it was made from. Slip numbers are
        // matched together with their year, since number and year form the reference between the
        // two heads.
        return zahlI(QStringLiteral("SELECT MAX(l.Verarbeitungsstatus) FROM Lieferscheinkopf l JOIN Packscheinkopf p ON "
                                    "p.Mandant = l.Mandant AND p.PackscheinNr = l.PackscheinNr AND p.PackscheinJahr = "
                                    "l.PackscheinJahr WHERE p.Mandant = 1 AND p.AuftragsNr = ? AND p.AuftragsJahr = ?"),
            { a.nummer, a.jahr });
    }
    qint64 rechnungStatus(const A& a)
    {
        return zahlI(QStringLiteral("SELECT MAX(Verarbeitungsstatus) FROM VKRechnungskopf") + kAuftrag, { a.nummer, a.jahr });
    }
    // Counts the rows an order has in a table. Used both for documents that must exist and, with
    // an expected 0, for steps that must have left nothing behind.
    qint64 anzahl(const QString& tabelle, const A& a)
    {
        return zahlI(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle + kAuftrag, { a.nummer, a.jahr });
    }
    // Reads where a number range stands. The tests take the value before and after a step; equal
    // values show that the step used up no number, even when it was refused or rolled back.
    qint64 bereich(const char* key) { return db::NumberRanges::show(db(), 1, QString::fromLatin1(key)); }
};

// --- the story: order to invoice, by order-type flags ------------------------------------------

struct Story {
    // Becomes part of the test's name, so it has to be unique within the suite and made of letters
    // and digits without spaces.
    const char* name;
    // Filled by position in the stories: order print, packing slip print, packing slip release,
    // delivery note release, delivery note print, invoice print. Flags left out at the end are
    // false.
    ChainFixture::Flags flags;
    qint64 auftrag, packschein, lieferschein, rechnung; // final statuses (0: no document)
    // Report names in the order they are printed. The comparison is of whole lists, so a print
    // that is missing, extra or out of turn fails the story.
    QStringList drucke;
    // Whether the 15 pieces ordered end up issued from stock, and whether they end up on an
    // invoice. The two are separate because a delivery note can be posted without an invoice
    // following it, as in LsPrint.
    bool geliefert, berechnet;
};

// GoogleTest finds this overload through the argument's type and uses it in failure messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const Story& s, std::ostream* os)
{
    *os << s.name;
}

// The fixture already is a GoogleTest test class, so just the parameter interface is added here;
// deriving from TestWithParam would bring in the test base class a second time.
class OrderToInvoice : public Chain, public ::testing::WithParamInterface<Story> { };

TEST_P(OrderToInvoice, DocumentsPrintsStatusesAndStock)
{
    const Story& s = GetParam();
    // position 1 (10) comes from two units, position 2 (5) from the second
    einheit(QStringLiteral("A"), "8", QDate::currentDate().addDays(30));
    // The unit of 8 expires first and runs out inside position 1, which takes 8 + 2; position 2
    // takes 5 from this second unit. That gives the three rows counted below, and a starting stock
    // of 8 + 20 = 28.
    einheit(QStringLiteral("A"), "20", QDate::currentDate().addDays(60));
    const A a = auftrag(auftragsart(s.flags), { "10", "5" });

    const V::Ergebnis r = verarbeiten(a);
    EXPECT_EQ(r.ausgang, V::Ausgang::Erledigt) << r.fehler.toStdString();
    EXPECT_TRUE(r.meldungen.isEmpty());
    EXPECT_EQ(status(QStringLiteral("Auftragskopf"), a), s.auftrag);
    // The status must have reached both positions as well as the head, hence the count of 2.
    EXPECT_EQ(
        zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition") + kAuftrag + QStringLiteral(" AND Verarbeitungsstatus = ?"),
            { a.nummer, a.jahr, s.auftrag }),
        2);
    EXPECT_EQ(packscheinStatus(a), s.packschein);
    EXPECT_EQ(lieferscheinStatus(a), s.lieferschein);
    EXPECT_EQ(rechnungStatus(a), s.rechnung);
    EXPECT_EQ(drucke, s.drucke);

    // three reservation rows, three packing-slip positions in listing order
    EXPECT_EQ(anzahl(QStringLiteral("AuftragsReservierungen"), a), 3);
    EXPECT_EQ(anzahl(QStringLiteral("Packscheinposition"), a), 3);
    // Counts the whole table without naming the order, which works because this test creates a
    // single order. Each of the three packing slip rows is carried on to one row of the delivery
    // note and one of the invoice.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Lieferscheinposition")), s.lieferschein ? 3 : 0);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungsposition")), s.rechnung ? 3 : 0);

    // delivered and invoiced once
    const Decimal geliefert
        = zahlD(QStringLiteral("SELECT SUM(Liefermenge) FROM Auftragsposition") + kAuftrag, { a.nummer, a.jahr });
    // Summed over both positions, 10 + 5. A quantity booked twice would show here as more than 15.
    const Decimal berechnet
        = zahlD(QStringLiteral("SELECT SUM(RechnungsMenge) FROM Auftragsposition") + kAuftrag, { a.nummer, a.jahr });
    EXPECT_EQ(geliefert, s.geliefert ? Decimal(15) : Decimal());
    EXPECT_EQ(berechnet, s.berechnet ? Decimal(15) : Decimal());
    // Issuing takes the 15 pieces off the stock, 28 - 15 = 13. Until the delivery note is posted
    // the stock stays at 28.
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'")),
        s.geliefert ? Decimal(13) : Decimal(28));
    // Posting also clears the reservation. Without it the 15 pieces stay in stock but remain
    // reserved, so stock and reservation have to change together.
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Reserviermenge FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'")),
        s.geliefert ? Decimal() : Decimal(15));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Transportprotokoll WHERE Mandant = 1")), s.geliefert ? 3 : 0);
    orakel();
}

// Stands for a story in which nothing may be printed. It is compared like the other lists, so an
// unexpected print fails the test.
const QStringList kKeine;
// The order's status and those of its documents move separately. In PsLsReleaseInvoice the order
// stays at 60 although packing slip, delivery note and invoice all reach 100, while in All it ends
// at 90. The function at the end turns the story's name into the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Flags, OrderToInvoice,
    ::testing::Values(Story { "none", {}, 40, 40, 0, 0, kKeine, false, false },
        Story { "PsPrint", { false, true }, 50, 50, 0, 0, { QStringLiteral("rptPackschein") }, false, false },
        Story { "PsRelease", { false, false, true }, 55, 55, 0, 0, kKeine, false, false },
        Story { "PsLsRelease", { false, false, true, true }, 60, 60, 60, 0, kKeine, false, false },
        Story { "PsLsReleaseInvoice", { false, false, true, true, false, true }, 60, 100, 100, 100,
            { QStringLiteral("rptVKRechnung") }, true, true },
        Story {
            "LsPrint", { false, false, false, false, true }, 80, 80, 80, 0, { QStringLiteral("rptLieferschein") }, true, false },
        Story { "All", { true, true, true, true, true, true }, 90, 100, 100, 100,
            { QStringLiteral("rptAuftrag"), QStringLiteral("rptPackschein"), QStringLiteral("rptLieferschein"),
                QStringLiteral("rptVKRechnung") },
            true, true }),
    [](const auto& param) { return std::string(param.param.name); });

// Checks the rule that turns the flags of an order type into a status on its own, without stock,
// order or documents, so a failure here points to the rule and not to a step of the chain.
TEST_F(Chain, StatusRule)
{
    struct Fall {
        ChainFixture::Flags f;
        qint32 status;
    };
    // Cases that are easy to get wrong: releasing the delivery note without releasing the packing
    // slip stays at 40, but with both released it is 60. Slip print and slip release together give
    // 55, the same as the release alone. Printing the order confirmation by itself changes nothing
    // and gives 40.
    for (const Fall& c : { Fall { {}, 40 }, Fall { { false, true }, 50 }, Fall { { false, false, true }, 55 },
             Fall { { false, true, true }, 55 }, Fall { { false, false, true, true }, 60 },
             Fall { { false, false, false, true }, 40 }, Fall { { false, false, false, false, true }, 80 },
             Fall { { true, false, false, false, true, true }, 90 }, Fall { { true }, 40 } }) {
        // The fixture's flags and the chain's order type are separate structs, so the values are
        // copied field by field. A flag added to one has to be added here too, or the rule would
        // be tested with its default.
        V::Auftragsart a;
        a.abDrucken = c.f.ab;
        a.psDrucken = c.f.psDrucken;
        a.psFreigabe = c.f.psFreigabe;
        a.lsFreigabe = c.f.lsFreigabe;
        a.lsDrucken = c.f.lsDrucken;
        a.rgDrucken = c.f.rgDrucken;
        EXPECT_EQ(V::Statusregel(a), c.status);
    }
}

// --- reservation --------------------------------------------------------------------------------

TEST_F(Chain, ReservationTakesUnitsInOrderAndNumbersAcrossPositions)
{
    // Taken once, so that the expiry dates keep their distance from each other even if the test
    // runs across midnight.
    const QDate heute = QDate::currentDate();
    // The units are created out of their order of use on purpose: the late one comes before the
    // early one, and the one without an expiry date before the one expiring tomorrow. Taking them
    // in order of creation would give a different result.
    const qint64 spaet = einheit(QStringLiteral("A"), "5", heute.addDays(90));
    const qint64 frueh = einheit(QStringLiteral("A"), "3", heute.addDays(10));
    const qint64 ohne = einheit(QStringLiteral("A"), "50");
    const qint64 inventur = einheit(QStringLiteral("A"), "50", heute.addDays(1));
    // This unit has the earliest expiry date and plenty of stock, so it would be used first if
    // stocktaking did not exclude it.
    exec(QStringLiteral("UPDATE Buchungseinheiten SET InventurJN = 1 WHERE Mandant = 1 AND BuchungsID = ?"), { inventur });
    // position 1: ordered 10, delivered 4; position 2: 4 more
    const A a = auftrag(auftragsart({}), { "10", "4" });
    // Leaves 10 - 4 = 6 pieces of position 1 open, which is what the reservation has to cover.
    exec(QStringLiteral(
             "UPDATE Auftragsposition SET Liefermenge = 4 WHERE Mandant = 1 AND AuftragsNr = ? AND Auftragsposition = 1"),
        { a.nummer });

    const V::Ergebnis r = verarbeiten(a);
    ASSERT_EQ(r.ausgang, V::Ausgang::Erledigt);
    EXPECT_TRUE(r.meldungen.isEmpty());
    const db::RowSet rows
        = db().query(QStringLiteral("SELECT Auftragsposition, Reservierposition, BuchungsID, Menge, ReservierArt "
                                    "FROM AuftragsReservierungen")
                + kAuftrag + QStringLiteral(" ORDER BY Reservierposition"),
            { a.nummer, a.jahr });
    QStringList got;
    // Builds one line per reservation: order position, running number, unit, quantity and kind.
    // The generated unit ids are replaced by names to make the expected list readable; an id that
    // matches none of the first three is shown as inventur, which is not expected and would fail.
    for (const db::Row z : rows)
        got << QStringLiteral("%1/%2 %3 %4 %5")
                   .arg(z.integer(QStringLiteral("Auftragsposition")))
                   .arg(z.integer(QStringLiteral("Reservierposition")))
                   .arg(z.integer(QStringLiteral("BuchungsID")) == frueh      ? QStringLiteral("frueh")
                           : z.integer(QStringLiteral("BuchungsID")) == spaet ? QStringLiteral("spaet")
                           : z.integer(QStringLiteral("BuchungsID")) == ohne  ? QStringLiteral("ohne")
                                                                              : QStringLiteral("inventur"))
                   .arg(z.decimal(QStringLiteral("Menge")).toString(), z.text(QStringLiteral("ReservierArt")));
    // Position 1 needs 6: 3 from the early unit, using it up, then 3 of the late unit's 5.
    // Position 2 needs 4: the late unit's last 2, then 2 from the unit without a date, which comes
    // last. The running number goes on from 2 to 3 at the new position instead of starting again.
    EXPECT_EQ(got,
        QStringList({ QStringLiteral("1/1 frueh 3 System"), QStringLiteral("1/2 spaet 3 System"),
            QStringLiteral("2/3 spaet 2 System"), QStringLiteral("2/4 ohne 2 System") }));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition") + kAuftrag + QStringLiteral(" AND ReserviertJN = 1"),
                  { a.nummer, a.jahr }),
        2);
    // packing-slip quantities are the reserved ones, not lowered by what was delivered
    EXPECT_EQ(
        zahlD(QStringLiteral("SELECT SUM(Packmenge) FROM Packscheinposition") + kAuftrag, { a.nummer, a.jahr }), Decimal(10));
    orakel();
}

// Positions of one article from two warehouses: each takes the units of its own warehouse, even
// where the other warehouse's unit comes first by expiry.
TEST_F(Chain, ReservationKeepsEachPositionToItsWarehouse)
{
    // Inserted only if the second warehouse is missing, so the test works whether or not the
    // fixture's data already has one.
    exec(QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager) SELECT 1, 2, 1, 'Regal' WHERE NOT EXISTS "
                        "(SELECT 1 FROM Lager WHERE Mandant = 1 AND LagerID = 2)"));
    const qint64 halle = einheit(QStringLiteral("A"), "5", QDate::currentDate().addDays(60));
    const qint64 regal = einheit(QStringLiteral("A"), "5", QDate::currentDate().addDays(5));
    exec(QStringLiteral("UPDATE Buchungseinheiten SET LagerID = 2 WHERE Mandant = 1 AND BuchungsID = ?"), { regal });
    // Both positions start on the same warehouse; the update that follows moves position 2 to
    // warehouse 2, where the unit expiring sooner now lies.
    const A a = auftrag(auftragsart({}), { "4", "3" });
    exec(QStringLiteral(
             "UPDATE Auftragsposition SET VersandLagerID = 2 WHERE Mandant = 1 AND AuftragsNr = ? AND Auftragsposition = 2"),
        { a.nummer });

    ASSERT_EQ(verarbeiten(a).ausgang, V::Ausgang::Erledigt);
    const db::RowSet rows = db().query(QStringLiteral("SELECT Auftragsposition, BuchungsID, Menge FROM AuftragsReservierungen")
            + kAuftrag + QStringLiteral(" ORDER BY Reservierposition"),
        { a.nummer, a.jahr });
    // If the warehouse were ignored, position 1 would take its 4 pieces from the shelf unit, which
    // expires in 5 days against 60. Position 2 would then find just 1 piece there and need a third
    // row.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.row(0).integer(QStringLiteral("BuchungsID")), halle);
    EXPECT_EQ(rows.row(0).decimal(QStringLiteral("Menge")), Decimal(4));
    EXPECT_EQ(rows.row(1).integer(QStringLiteral("BuchungsID")), regal);
    EXPECT_EQ(rows.row(1).decimal(QStringLiteral("Menge")), Decimal(3));
}

// The units a position can be reserved on, as the reservation window lists them: in the order
// of use with what each holds free, none under stocktaking or with nothing free.
TEST_F(Chain, ReservableUnitsAreListedInTheOrderOfUse)
{
    const QDate heute = QDate::currentDate();
    const qint64 spaet = einheit(QStringLiteral("A"), "5", heute.addDays(90));
    const qint64 frueh = einheit(QStringLiteral("A"), "3", heute.addDays(10));
    const qint64 inventur = einheit(QStringLiteral("A"), "50", heute.addDays(1));
    const qint64 voll = einheit(QStringLiteral("A"), "2", heute.addDays(2));
    exec(QStringLiteral("UPDATE Buchungseinheiten SET InventurJN = 1 WHERE Mandant = 1 AND BuchungsID = ?"), { inventur });
    // Blocks the unit's whole quantity of 2, so nothing of it is free and it must be missing from
    // the list although it expires before both units that are expected.
    exec(QStringLiteral("UPDATE Buchungseinheiten SET Sperrmenge = 2 WHERE Mandant = 1 AND BuchungsID = ?"), { voll });
    // One of the 5 pieces is already reserved, which leaves the 4 that the list has to show as
    // possible.
    exec(QStringLiteral("UPDATE Buchungseinheiten SET Reserviermenge = 1 WHERE Mandant = 1 AND BuchungsID = ?"), { spaet });
    const A a = auftrag(auftragsart({}), { "4" });

    // Called directly as the stored procedure, with named parameters, since this list is tested
    // apart from the chain's own reservation. No reservation is made here; the order just supplies
    // the position to list units for.
    const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_LGBuchungseinheitenReservieren"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@KundenID"), 100 }, { QStringLiteral("@StandortID"), 1 },
            { QStringLiteral("@AuftragsNr"), a.nummer }, { QStringLiteral("@Auftragsjahr"), a.jahr },
            { QStringLiteral("@ArtikelNr"), QStringLiteral("A") }, { QStringLiteral("@bolNR"), false } });
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.row(0).integer(QStringLiteral("BuchungsID")), frueh);
    EXPECT_EQ(rs.row(0).decimal(QStringLiteral("MoeglicheMenge")), Decimal(3));
    EXPECT_EQ(rs.row(1).integer(QStringLiteral("BuchungsID")), spaet);
    EXPECT_EQ(rs.row(1).decimal(QStringLiteral("MoeglicheMenge")), Decimal(4));
    // The row names the order position it was listed for, not just the unit.
    EXPECT_EQ(rs.row(1).integer(QStringLiteral("Auftragsposition")), 1);
}

// The cases build on one another and have to stay in this order: the first order uses up the unit
// of 3, the later unit of 20 supplies the rest, and the last case runs the first order again.
TEST_F(Chain, ReservationShortOrNothingOrManual)
{
    const int art = auftragsart({});
    // too little stock: what there is, message 63, the packing slip follows
    einheit(QStringLiteral("A"), "3");
    // Of the 6 ordered just 3 are in stock. The run still counts as done; the shortage is reported
    // by the message and does not stop the packing slip.
    const A kurz = auftrag(art, { "6" });
    V::Ergebnis r = verarbeiten(kurz);
    EXPECT_EQ(r.ausgang, V::Ausgang::Erledigt);
    EXPECT_EQ(r.meldungen, QList<qint32>({ V::Meldung::TeilweiseReserviert }));
    EXPECT_EQ(anzahl(QStringLiteral("Packscheinkopf"), kurz), 1);

    // everything delivered: message 64, nothing written, no number used
    einheit(QStringLiteral("A"), "20");
    const A geliefert = auftrag(art, { "5" });
    // Marks the full quantity as delivered, so there is nothing left to reserve although 20 pieces
    // are free. That separates this case from the one of too little stock.
    exec(
        QStringLiteral("UPDATE Auftragsposition SET Liefermenge = 5 WHERE Mandant = 1 AND AuftragsNr = ?"), { geliefert.nummer });
    // Read after the first order has drawn its packing slip number, so that the comparison covers
    // this order's run alone.
    const qint64 ps = bereich("PS");
    r = verarbeiten(geliefert);
    EXPECT_EQ(r.ausgang, V::Ausgang::NichtsZuTun);
    EXPECT_EQ(r.meldungen, QList<qint32>({ V::Meldung::NichtsReserviert }));
    EXPECT_EQ(anzahl(QStringLiteral("Packscheinkopf"), geliefert), 0);
    // Still the status the order was entered with, so it can be processed later. Having nothing to
    // do is an outcome of its own here, neither a refusal nor a failure.
    EXPECT_EQ(status(QStringLiteral("Auftragskopf"), geliefert), 15);
    EXPECT_EQ(bereich("PS"), ps);

    // rows of the manual window: no new reservation, the packing slip is built from them
    const A manuell = auftrag(art, { "9" });
    const qint64 unitId = zahlI(QStringLiteral("SELECT MAX(BuchungsID) FROM Buchungseinheiten WHERE Mandant = 1"));
    // Reserves 2 of the 9 ordered by hand. If the run reserved again it would add rows or raise
    // the packed quantity; one row and a packed quantity of 2 show that it left the manual choice
    // alone.
    exec(QStringLiteral("INSERT INTO AuftragsReservierungen (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition, "
                        "Reservierposition, ArtikelNr, Menge, BuchungsID, ReservierArt) VALUES (1, ?, ?, 1, 1, 'A', 2, ?, "
                        "'Manuell')"),
        { manuell.nummer, manuell.jahr, unitId });
    r = verarbeiten(manuell);
    EXPECT_EQ(r.ausgang, V::Ausgang::Erledigt);
    EXPECT_EQ(anzahl(QStringLiteral("AuftragsReservierungen"), manuell), 1);
    EXPECT_EQ(zahlD(QStringLiteral("SELECT SUM(Packmenge) FROM Packscheinposition") + kAuftrag, { manuell.nummer, manuell.jahr }),
        Decimal(2));

    // an order already processed is refused (message 51) and blocks no stock
    const Decimal reserviert
        = zahlD(QStringLiteral("SELECT Reserviermenge FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'"));
    // The first order already has its packing slip, and 3 of its 6 pieces are still missing while
    // stock is now there. A run that reserved before checking the status would take more stock,
    // which the unchanged reserved quantity rules out.
    r = verarbeiten(kurz);
    EXPECT_EQ(r.ausgang, V::Ausgang::Abgelehnt);
    EXPECT_EQ(r.meldungen, QList<qint32>({ V::Meldung::SchonVerarbeitet }));
    EXPECT_EQ(
        zahlD(QStringLiteral("SELECT Reserviermenge FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'")), reserviert);
    EXPECT_EQ(anzahl(QStringLiteral("Packscheinkopf"), kurz), 1);
}

// An order the packing slip cannot start from is refused with its own reason, and nothing is
// reserved, written or numbered: one entered but not released, one without positions, one
// processed already.
TEST_F(Chain, ARefusedOrderNamesItsReason)
{
    const int art = auftragsart({});
    einheit(QStringLiteral("A"), "20");
    struct Fall {
        const char* name;
        // An empty list creates an order head without positions.
        QList<const char*> mengen;
        qint32 status; // set on head and positions before processing; 0: as entered (15)
        qint32 meldung;
    };
    const Fall faelle[] = {
        { "entered, not released", { "5" }, 10, V::Meldung::NichtFreigegeben },
        { "without positions", {}, 0, V::Meldung::KeinePositionen },
        { "packing slip made", { "5" }, 40, V::Meldung::SchonVerarbeitet },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const A a = auftrag(art, f.mengen);
        // Head and positions are set to the same status, so the refusal is tested on an order that
        // agrees with itself and not on a mixed one.
        if (f.status != 0)
            for (const char* tabelle : { "Auftragskopf", "Auftragsposition" })
                exec(QStringLiteral("UPDATE ") + QString::fromLatin1(tabelle) + QStringLiteral(" SET Verarbeitungsstatus = ?")
                        + kAuftrag,
                    { f.status, a.nummer, a.jahr });
        // Read after the update above, so the comparison is with the status the case has set, for
        // instance 10 or 40, and not with the one the order was entered with.
        const qint64 vorher = status(QStringLiteral("Auftragskopf"), a);
        const qint64 ps = bereich("PS");
        const V::Ergebnis r = verarbeiten(a);
        EXPECT_EQ(r.ausgang, V::Ausgang::Abgelehnt);
        // Exactly one message is expected, so an order refused for one reason must not report a
        // second one as well.
        EXPECT_EQ(r.meldungen, QList<qint32>({ f.meldung }));
        EXPECT_EQ(status(QStringLiteral("Auftragskopf"), a), vorher);
        EXPECT_EQ(anzahl(QStringLiteral("Packscheinkopf"), a), 0);
        EXPECT_EQ(anzahl(QStringLiteral("AuftragsReservierungen"), a), 0);
        EXPECT_EQ(bereich("PS"), ps);
    }
    // Checked once after the three cases: 20 pieces were free throughout, so a reservation made
    // before a refusal would have left a quantity here.
    EXPECT_EQ(
        zahlD(QStringLiteral("SELECT Reserviermenge FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'")), Decimal());
    orakel();
}

// --- a failing step ---------------------------------------------------------------------------

struct Stoerung {
    const char* name;
    const char* tabelle;
    // INSERT or UPDATE. It is put into the trigger's definition as it stands and, in lower case,
    // into the trigger's name.
    const char* ereignis;
    qint64 auftrag; // the order's status afterwards
    // How many packing slips, delivery notes and invoices remain after the failure. Documents of
    // the steps before the failing one stay, because each step is committed by itself.
    qint64 packscheine, lieferscheine, rechnungen;
    // Set for the two cases that fail while the delivery note is being posted. Besides the
    // expected message it switches on the checks that the posting was undone completely.
    qint32 meldung; // 0: none
    const char* unverbraucht; // the number range the failing step must not have used
    // The log-book row of the failure: the routine's function, and its entry, followed by the
    // number of the order, packing slip or delivery note it names.
    const char* funktion;
    // The fixed part of the text only; the document's number is not known until the run and is
    // appended in the test.
    const char* eintrag;
    // Tells the test which document's number to look up for the end of the entry.
    const char* beleg; // "Auftragskopf", "Packscheinkopf", "Lieferscheinkopf"
};

void PrintTo(const Stoerung& s, std::ostream* os)
{
    *os << s.name;
}

// Makes a chosen step fail through a trigger that raises an error when the given table is written.
// The chain then meets a real database error in the middle of its work, without any switch for
// testing in its own code.
class FailingStep : public Chain, public ::testing::WithParamInterface<Stoerung> {
protected:
    void stoerung(const QString& tabelle, const QString& e)
    {
        // For example stoerung_lagerbewegungen_insert. Name and table are kept because entfernen
        // needs both to drop the trigger again, so stoerung has to be called first.
        m_name = QStringLiteral("stoerung_") + tabelle.toLower() + u'_' + e.toLower();
        m_tabelle = tabelle;
        if (TestDatabase::postgres()) {
            // PostgreSQL needs a function for the trigger to call, while SQLite takes the
            // statements in the trigger itself. The function is not dropped afterwards; OR REPLACE
            // lets a later call define it again.
            db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                           "'Stoerung'; END $$ LANGUAGE plpgsql"));
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + m_name + QStringLiteral(" BEFORE ") + e + QStringLiteral(" ON ")
                + tabelle + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION stoerung()"));
        } else {
            // ABORT takes back just the failing statement and leaves SQLite's transaction open.
            // Whatever the step wrote before it disappears only if the chain rolls its unit of
            // work back, which is what the test wants to see.
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + m_name + QStringLiteral(" BEFORE ") + e + QStringLiteral(" ON ")
                + tabelle + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
        }
    }
    void entfernen()
    {
        // PostgreSQL's trigger names belong to a table, so the statement has to name it; SQLite
        // does not accept that addition.
        db().execDirect(QStringLiteral("DROP TRIGGER ") + m_name
            + (TestDatabase::postgres() ? QStringLiteral(" ON ") + m_tabelle : QString()));
    }
    QString m_name, m_tabelle;
};

TEST_P(FailingStep, EarlierStepsStayTheFailingOneLeavesNothing)
{
    const Stoerung& s = GetParam();
    einheit(QStringLiteral("A"), "20");
    // These flags lead through the whole chain: packing slip, delivery note, posting and invoice.
    // Any of the steps can therefore be the one that fails, depending on the trigger.
    const A a = auftrag(auftragsart({ false, false, true, true, true, true }), { "4", "3" });
    const qint64 vorher = bereich(s.unverbraucht);
    const Decimal bestand
        = zahlD(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'"));
    stoerung(QString::fromLatin1(s.tabelle), QString::fromLatin1(s.ereignis));
    const V::Ergebnis r = verarbeiten(a);
    // Removed directly after the run, so that no statement made by the checks below can set it
    // off.
    entfernen();

    EXPECT_EQ(r.ausgang, V::Ausgang::Fehlgeschlagen);
    EXPECT_FALSE(r.fehler.isEmpty());
    const QString beleg = QString::fromLatin1(s.beleg);
    // The entry names the document the failing step started from. Just one order is processed in
    // this test, so the highest packing slip or delivery note number is the one that belongs to
    // it.
    const QString nummer = beleg == u"Auftragskopf" ? QString::number(a.nummer)
        : beleg == u"Packscheinkopf" ? QString::number(zahlI(QStringLiteral("SELECT MAX(PackscheinNr) FROM Packscheinkopf")))
                                     : QString::number(zahlI(QStringLiteral("SELECT MAX(LieferscheinNr) FROM Lieferscheinkopf")));
    EXPECT_EQ(r.funktion, QString::fromUtf8(s.funktion));
    EXPECT_EQ(r.eintrag, QString::fromUtf8(s.eintrag) + nummer);
    if (s.meldung) {
        EXPECT_EQ(r.meldungen, QList<qint32>({ s.meldung }));
    }
    // Shows how far the order got: 15 if already the reservation failed, 60 if the delivery note
    // exists but was not posted, 80 if the posting went through and the invoice failed.
    EXPECT_EQ(status(QStringLiteral("Auftragskopf"), a), s.auftrag);
    EXPECT_EQ(anzahl(QStringLiteral("Packscheinkopf"), a), s.packscheine);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Lieferscheinkopf")), s.lieferscheine);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf")), s.rechnungen);
    EXPECT_EQ(bereich(s.unverbraucht), vorher);
    if (s.meldung) {
        // the posting was rolled back whole: nothing issued, nothing delivered, no log rows
        EXPECT_EQ(
            zahlD(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'")), bestand);
        EXPECT_EQ(
            zahlD(QStringLiteral("SELECT SUM(Liefermenge) FROM Auftragsposition") + kAuftrag, { a.nummer, a.jahr }), Decimal());
        EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Transportprotokoll")), 0);
        // The delivery note itself stays, since it was created in an earlier unit of work, and it
        // is still at the status it had before the posting.
        EXPECT_EQ(lieferscheinStatus(a), 60);
    }
    // With no packing slip made, the failure was in the reservation, and its rows must have gone
    // with it.
    if (!s.packscheine) {
        EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen")), 0);
    }
    orakel();
}

// Journal and TransportLog both break the posting, at different tables, and differ in their
// message, 41 against 78. Their log entry names LieferscheinErstellen and the packing slip, the
// step the posting was run from. InvoicePosition fails after the posting is committed, so the
// delivery stands and just the invoice and its number are missing.
INSTANTIATE_TEST_SUITE_P(Steps, FailingStep,
    ::testing::Values(Stoerung { "UnitUpdate", "Buchungseinheiten", "UPDATE", 15, 0, 0, 0, 0, "PS",
                          "ReservierungErstellen aus Modul modVerkauf",
                          "Fehler beim Anlegen der Reservierungspositionen aus Auftrag: ", "Auftragskopf" },
        Stoerung { "Journal", "Lagerbewegungen", "INSERT", 60, 1, 1, 0, 41, "Trans", "LieferscheinErstellen aus Modul modVerkauf",
            "Fehler beim Anlegen des Lieferscheinkopfes aus PackscheinNr: ", "Packscheinkopf" },
        Stoerung { "TransportLog", "Transportprotokoll", "INSERT", 60, 1, 1, 0, 78, "Trans",
            "LieferscheinErstellen aus Modul modVerkauf",
            "Fehler beim Anlegen des Lieferscheinkopfes aus PackscheinNr: ", "Packscheinkopf" },
        Stoerung { "InvoicePosition", "VKRechnungsposition", "INSERT", 80, 1, 1, 0, 0, "VKRG",
            "VKRechungErstellen aus Modul modVerkauf",
            "Fehler beim Anlegen der VKRechnung aus LieferscheinNr: ", "Lieferscheinkopf" }),
    [](const auto& param) { return std::string(param.param.name); });

// The posting ended by the server as a deadlock victim: run again, it goes through with its
// attempts counted and nothing of the ended ones kept; ended so every time, the run fails only
// when the attempts are spent, and the posting left nothing. The deadlock's code comes from a
// PostgreSQL trigger that counts its calls in a sequence (outside the rolled-back attempts).
TEST_F(Chain, ADeadlockVictimStepRunsAgainAndFailsOnlyWhenItsAttemptsAreSpent)
{
    // The other engine has no way to raise this error code from a trigger, so the test is skipped
    // there instead of passing without having checked anything.
    if (!TestDatabase::postgres())
        GTEST_SKIP() << "the deadlock's code is raised by a PostgreSQL trigger";
    struct Fall {
        const char* funktion; // the trigger's function: deadlocks for the first calls
        V::Ausgang ausgang;
        // Counts the repetitions, not the attempts: a step that succeeds on its third attempt has
        // 2.
        qint32 wiederholungen;
        qint64 auftrag; // the statuses of order and delivery note afterwards
        qint64 lieferschein;
        qint64 buchungen; // journal rows written
    };
    einheit(QStringLiteral("A"), "20");
    const int art = auftragsart({ false, false, true, true, true, true });
    db().execDirect(QStringLiteral("CREATE SEQUENCE stoerung_zaehler"));
    // In the first case calls 1 and 2 raise the deadlock and the third attempt passes, giving 2
    // repetitions and one journal row for each of the two positions. In the second case no attempt
    // passes, so the repetitions are the permitted attempts less the first one, and order and
    // delivery note stay at 60.
    for (const Fall& f : { Fall { "IF nextval('stoerung_zaehler') <= 2 THEN RAISE EXCEPTION 'deadlock detected' USING "
                                  "ERRCODE = '40P01'; END IF; RETURN NULL;",
                               V::Ausgang::Erledigt, 2, 90, 100, 2 },
             Fall { "RAISE EXCEPTION 'deadlock detected' USING ERRCODE = '40P01';", V::Ausgang::Fehlgeschlagen,
                 db::UnitOfWork::kAttempts - 1, 60, 60, 0 } }) {
        SCOPED_TRACE(f.funktion);
        db().execDirect(QStringLiteral("ALTER SEQUENCE stoerung_zaehler RESTART"));
        db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN ")
            + QString::fromLatin1(f.funktion) + QStringLiteral(" END $$ LANGUAGE plpgsql"));
        // Fires once for a statement, so an attempt ends at its first journal insert and the
        // counter moves by one for each failed attempt. It also makes RETURN NULL harmless: a
        // statement trigger's return value is ignored, whereas a BEFORE trigger for each row would
        // skip the row.
        db().execDirect(QStringLiteral("CREATE TRIGGER stoerung_buchung BEFORE INSERT ON Lagerbewegungen FOR EACH STATEMENT "
                                       "EXECUTE FUNCTION stoerung()"));
        // The first case leaves its journal rows behind, so the rows of a case are counted as a
        // difference from here.
        const qint64 journal = zahlI(QStringLiteral("SELECT COUNT(*) FROM Lagerbewegungen"));
        // A new order for each case, because a processed one would be refused. The unit of 20
        // covers both, 7 pieces each.
        const A a = auftrag(art, { "4", "3" });
        const V::Ergebnis r = verarbeiten(a);
        db().execDirect(QStringLiteral("DROP TRIGGER stoerung_buchung ON Lagerbewegungen"));

        EXPECT_EQ(r.ausgang, f.ausgang) << r.fehler.toStdString();
        EXPECT_EQ(r.wiederholungen, f.wiederholungen);
        // An error text has to be there exactly when the run failed. The deadlocks that were
        // overcome must not leave one in a successful result.
        EXPECT_EQ(r.fehler.isEmpty(), f.ausgang == V::Ausgang::Erledigt);
        EXPECT_EQ(status(QStringLiteral("Auftragskopf"), a), f.auftrag);
        EXPECT_EQ(lieferscheinStatus(a), f.lieferschein);
        EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Lagerbewegungen")) - journal, f.buchungen);
        orakel();
    }
}

// --- amounts ------------------------------------------------------------------------------------

TEST_F(Chain, InvoiceAmountsAndExactJournalQuantity)
{
    struct Fall {
        const char* menge;
        const char* rabatt;
        const char* netto;
        const char* ust;
        const char* pos;
    };
    // Enough for the four cases together, 3 × 25 + 2.5 = 77.5, so none of them is cut short by
    // missing stock.
    einheit(QStringLiteral("A"), "100");
    const int art = auftragsart({ false, false, false, false, true, true });
    // The price is 1.20 a piece. 25 pieces give 30.00 net, 19 % VAT 5.70 and 35.70 gross; a
    // discount of 10 % gives 27.00, 5.13 and 32.13. The discount of 0.00005 % is too small to move
    // an amount by a cent, and 2.5 pieces check a quantity that is not whole.
    for (const Fall& f : { Fall { "25", "0", "30", "5.7", "35.7" }, Fall { "25", "10", "27", "5.13", "32.13" },
             Fall { "25", "0.00005", "30", "5.7", "35.7" }, Fall { "2.5", "0", "3", "0.57", "3.57" } }) {
        SCOPED_TRACE(std::string(f.menge) + " " + f.rabatt);
        drucke.clear();
        const A a = auftrag(art, { f.menge }, false, QStringLiteral("A"), f.rabatt);
        ASSERT_EQ(verarbeiten(a).ausgang, V::Ausgang::Erledigt);
        const db::RowSet p
            = db().query(QStringLiteral("SELECT Menge, Preis, UstBetrag, PosBetrag FROM VKRechnungsposition") + kAuftrag,
                { a.nummer, a.jahr });
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p.first().decimal(QStringLiteral("UstBetrag")), dez(f.ust));
        EXPECT_EQ(p.first().decimal(QStringLiteral("PosBetrag")), dez(f.pos));
        // The net amount is not read from the row but worked out as gross less VAT, which also
        // checks that the two stored amounts fit together.
        EXPECT_EQ(p.first().decimal(QStringLiteral("PosBetrag")) - p.first().decimal(QStringLiteral("UstBetrag")), dez(f.netto));
        // Issues are written to the journal as negative quantities. The value has to be exact,
        // -2.5 for 2.5 pieces, and not rounded to whole ones.
        EXPECT_EQ(
            zahlD(QStringLiteral("SELECT Menge FROM Lagerbewegungen WHERE Mandant = 1 AND BuchungsartID = 3 AND BelegNr = ?"),
                { a.nummer }),
            -dez(f.menge));
        // The text names order and position, and the count of 1 makes sure the issue was entered a
        // single time.
        EXPECT_EQ(
            zahlI(QStringLiteral("SELECT COUNT(*) FROM Lagerbewegungen WHERE Mandant = 1 AND BuchungsartID = 3 AND BelegNr = ? "
                                 "AND Buchungstext = ?"),
                { a.nummer, QStringLiteral("Protocol, order/position %1/1").arg(a.nummer) }),
            1);
    }
    orakel();
}

// The natural rebate of a position is reserved, delivered and invoiced as a row of its own: its
// article and quantity, priced at the rebate price, delivered into NRLiefermenge.
TEST_F(Chain, NaturalRebateTravelsAsARowOfItsOwn)
{
    einheit(QStringLiteral("A"), "50");
    einheit(QStringLiteral("NR"), "10");
    const int art = auftragsart({ false, false, false, false, true, true });
    sales::modAuftrag::Kopf k;
    k.mandant = 1;
    k.standortID = 1;
    k.kundenID = 100;
    k.auftragsartID = art;
    k.bestelldatum = QDate::currentDate();
    k.liefertermin = QDate::currentDate();
    // The order is put together by hand because it needs the rebate fields: 10 pieces of A at 12,
    // and with them 2 pieces of NR at 0.50, all within one order position.
    sales::modAuftrag::Position p;
    p.artikelNr = QStringLiteral("A");
    p.menge = dez("10");
    p.preis = dez("12");
    p.preisProEinheitID = 1;
    p.mengeneinheitID = 1;
    p.versandLagerID = 1;
    p.ust = dez("0.19");
    p.naturalArtikelNr = QStringLiteral("NR");
    p.naturalmenge = dez("2");
    p.naturalPreis = dez("0.5");
    db::UnitOfWork unit(db());
    const A a = sales::modAuftrag::KopfAnlegen(session, unit, k);
    sales::modAuftrag::PositionSpeichern(session, unit, a, 1, 1, p, sales::modAuftrag::Anlagestatus(unit, k));
    // Head and position are saved in one unit of work. It has to be committed before the chain
    // runs, which works in units of its own.
    unit.commit();

    ASSERT_EQ(verarbeiten(a).ausgang, V::Ausgang::Erledigt);
    const db::RowSet r
        = db().query(QStringLiteral("SELECT ArtikelNr, NRArtikelJN, Menge, Preis, PosBetrag FROM VKRechnungsposition") + kAuftrag
                + QStringLiteral(" ORDER BY Rechnungsposition"),
            { a.nummer, a.jahr });
    // One order position becomes two invoice rows, the ordered article first and its rebate
    // second.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.row(1).text(QStringLiteral("ArtikelNr")), QStringLiteral("NR"));
    EXPECT_TRUE(r.row(1).boolean(QStringLiteral("NRArtikelJN")));
    EXPECT_EQ(r.row(1).decimal(QStringLiteral("Menge")), Decimal(2));
    EXPECT_EQ(r.row(1).decimal(QStringLiteral("Preis")), dez("0.5"));
    // 2 × 0.50 = 1.00 net and 0.19 VAT. The ordered article has 10 × 12 = 120.00 net and 22.80
    // VAT, together 142.80, so the rebate is not mixed into its amount.
    EXPECT_EQ(r.row(1).decimal(QStringLiteral("PosBetrag")), dez("1.19"));
    EXPECT_EQ(r.row(0).decimal(QStringLiteral("PosBetrag")), dez("142.8"));
    const db::RowSet pos = db().query(QStringLiteral("SELECT Liefermenge, NRLiefermenge, RechnungsMenge, NRReserviertJN FROM "
                                                     "Auftragsposition")
            + kAuftrag,
        { a.nummer, a.jahr });
    // The 2 rebate pieces must not raise the delivered or invoiced quantity of the ordered
    // article; both stay at 10.
    EXPECT_EQ(pos.first().decimal(QStringLiteral("Liefermenge")), Decimal(10));
    EXPECT_EQ(pos.first().decimal(QStringLiteral("NRLiefermenge")), Decimal(2));
    EXPECT_EQ(pos.first().decimal(QStringLiteral("RechnungsMenge")), Decimal(10));
    EXPECT_TRUE(pos.first().boolean(QStringLiteral("NRReserviertJN")));
    orakel();
}

// Calls the steps one by one on a delivery note that exists but is not posted yet. The calls
// depend on their order: the invoice is refused first, and becomes possible once the posting has
// gone through.
TEST_F(Chain, RefusedStepsWriteNothing)
{
    einheit(QStringLiteral("A"), "30");
    const A a = auftrag(auftragsart({ false, false, true, true }), { "5" });
    ASSERT_EQ(verarbeiten(a).ausgang, V::Ausgang::Erledigt);
    const qint64 ps = zahlI(QStringLiteral("SELECT PackscheinNr FROM Packscheinkopf") + kAuftrag, { a.nummer, a.jahr });
    const db::RowSet lsRows = db().query(QStringLiteral("SELECT LieferscheinNr, LieferscheinJahr FROM Lieferscheinkopf"));
    ASSERT_EQ(lsRows.size(), 1);
    const db::Row ls = lsRows.first();
    const qint64 lsNr = ls.integer(QStringLiteral("LieferscheinNr"));
    const qint32 lsJahr = qint32(ls.integer(QStringLiteral("LieferscheinJahr")));
    auto ctx = kontext();
    // a second delivery note for the packing slip, an invoice before posting
    EXPECT_EQ(V::LieferscheinErstellen(ctx, 1, 1, ps, a.jahr, a.nummer, a.jahr, 60, false, false).ausgang, V::Ausgang::Abgelehnt);
    EXPECT_EQ(
        V::VKRechungErstellen(ctx, 1, 1, lsNr, lsJahr, a.nummer, a.jahr, false, false, 0, 0).ausgang, V::Ausgang::Abgelehnt);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Lieferscheinkopf")), 1);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf")), 0);
    // posting twice: the second is refused
    EXPECT_EQ(V::LieferscheinPositionenVerarbeiten(ctx, 1, 1, lsNr, lsJahr).ausgang, V::Ausgang::Erledigt);
    EXPECT_EQ(V::LieferscheinPositionenVerarbeiten(ctx, 1, 1, lsNr, lsJahr).ausgang, V::Ausgang::Abgelehnt);
    // 30 - 5 = 25, issued once. A second issue would have brought the stock down to 20.
    EXPECT_EQ(
        zahlD(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'")), Decimal(25));
    // invoicing, then again: nothing left to invoice, no head, no number
    EXPECT_EQ(V::VKRechungErstellen(ctx, 1, 1, lsNr, lsJahr, a.nummer, a.jahr, false, false, 0, 0).ausgang, V::Ausgang::Erledigt);
    // Read after the first invoice has drawn its number, so that a number used by the repeated
    // call would show.
    const qint64 vkrg = bereich("VKRG");
    // Unlike the second posting, which is refused, a second invoice is accepted as a call but
    // finds no quantity left to invoice. Callers have to tell the two outcomes apart.
    EXPECT_EQ(
        V::VKRechungErstellen(ctx, 1, 1, lsNr, lsJahr, a.nummer, a.jahr, false, false, 0, 0).ausgang, V::Ausgang::NichtsZuTun);
    EXPECT_EQ(bereich("VKRG"), vkrg);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf")), 1);
    EXPECT_EQ(zahlD(QStringLiteral("SELECT RechnungsMenge FROM Auftragsposition") + kAuftrag, { a.nummer, a.jahr }), Decimal(5));
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Liefermenge FROM Auftragsposition") + kAuftrag, { a.nummer, a.jahr }), Decimal(5));
    orakel();
}

// --- commission ---------------------------------------------------------------------------------

TEST_F(Chain, CommissionByScale)
{
    struct Fall {
        // The turnover from which each step of the scale applies, in ascending order. Each is
        // paired by its place in the list with a rate of 2, 3 or 4 %, so a case can have three at
        // most.
        QList<const char*> schwellen;
        const char* menge; // net = menge x 1.20
        const char* basis;
        const char* satz;
        const char* provision;
    };
    einheit(QStringLiteral("A"), "10000");
    const int art = auftragsart({});
    auto ctx = kontext();
    // 2500 × 1.20 = 3000 net lies between 1000 and 5000, so the second rate applies: 3 % of 3000
    // is 90. In the other case 500 × 1.20 = 600 does not reach the lowest step of 1000; a row is
    // still written, with amount, rate and commission all 0.
    for (const Fall& f :
        { Fall { { "0", "1000", "5000" }, "2500", "3000", "3", "90" }, Fall { { "1000", "5000" }, "500", "0", "0", "0" } }) {
        exec(QStringLiteral("DELETE FROM Aussendienststaffel"));
        const char* saetze[] = { "2", "3", "4" };
        int i = 0;
        for (const char* s : f.schwellen)
            exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, ProvisionsSatz, "
                                "BruttoJN, NettoJN) VALUES (1, 7, 100, ?, ?, 0, 1)"),
                { dez(s), dez(saetze[i++]) });
        const A a = auftrag(art, { f.menge }, true);
        // Run twice for the same order on purpose: one row must be there afterwards, so a repeated
        // run does not pay the commission a second time.
        for (int lauf = 0; lauf < 2; ++lauf)
            V::ProvisonslaufStarten(ctx, 1, 100, a.nummer, a.jahr, 7);
        const db::RowSet r = db().query(QStringLiteral("SELECT Auftragsbetrag, ProvisionsSatz, Provisionsbetrag, NettoJN, "
                                                       "Verarbeitungsstatus FROM AussendienstProvisionen")
                + kAuftrag,
            { a.nummer, a.jahr });
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r.first().decimal(QStringLiteral("Auftragsbetrag")), dez(f.basis));
        EXPECT_EQ(r.first().decimal(QStringLiteral("ProvisionsSatz")), dez(f.satz));
        EXPECT_EQ(r.first().decimal(QStringLiteral("Provisionsbetrag")), dez(f.provision));
        EXPECT_TRUE(r.first().boolean(QStringLiteral("NettoJN")));
        EXPECT_EQ(r.first().integer(QStringLiteral("Verarbeitungsstatus")), 10);
    }
    // no scale row: nothing written, and the packing slip the run follows is still the chain's outcome
    exec(QStringLiteral("DELETE FROM Aussendienststaffel"));
    const A ohne = auftrag(art, { "10" }, true);
    const V::Ergebnis kette = verarbeiten(ohne);
    EXPECT_EQ(kette.ausgang, V::Ausgang::Erledigt);
    // The result still carries a document number, so the commission run, which found nothing to
    // do, has not replaced the packing slip's result with its own.
    EXPECT_NE(kette.nummer, 0);
    EXPECT_EQ(V::ProvisonslaufStarten(ctx, 1, 100, ohne.nummer, ohne.jahr, 7).ausgang, V::Ausgang::NichtsZuTun);
    EXPECT_EQ(anzahl(QStringLiteral("AussendienstProvisionen"), ohne), 0);
}

TEST_F(Chain, CommissionRunsOnlyAtItsStage)
{
    einheit(QStringLiteral("A"), "100");
    // A single step from 0 at 5 %, reckoned on the gross amount, so that a commission is due for
    // any order and just the stage decides whether it is written.
    exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, ProvisionsSatz, BruttoJN, "
                        "NettoJN) VALUES (1, 7, 100, 0, 5, 1, 0)"));
    const int art = auftragsart({});
    // The order type has no flags, so the chain ends with the packing slip. Of the three stages
    // just stage 1 is reached there, and the other two must leave no commission row.
    for (int lauf : { 1, 2, 3 }) {
        exec(QStringLiteral("UPDATE Aussendienst SET Provisionslauf = ? WHERE Mandant = 1 AND AussendienstID = 7"), { lauf });
        const A a = auftrag(art, { "10" }, true);
        ASSERT_EQ(verarbeiten(a).ausgang, V::Ausgang::Erledigt);
        EXPECT_EQ(anzahl(QStringLiteral("AussendienstProvisionen"), a), lauf == 1 ? 1 : 0) << lauf;
        if (lauf == 1) { // gross: 12.00 + 19 %
            // 10 × 1.20 = 12.00 net and 2.28 VAT make 14.28; 5 % of that is 0.714, rounded to
            // 0.71.
            EXPECT_EQ(
                zahlD(QStringLiteral("SELECT Provisionsbetrag FROM AussendienstProvisionen") + kAuftrag, { a.nummer, a.jahr }),
                dez("0.71"));
        }
    }
}

// --- two workstations -----------------------------------------------------------------------------

// Runs `work` on `threads` connections at once, each a workstation of its own.
std::vector<V::Ergebnis> gleichzeitig(
    TestDatabase& database, int threads, const std::function<V::Ergebnis(V::Kontext&, int)>& work)
{
    // Sized before the threads start, so that each one writes to its own element and no lock is
    // needed. A thread that ends with an error leaves the default result in its place.
    std::vector<V::Ergebnis> out(size_t(threads), V::Ergebnis {});
    const QList<QString> fehler
        = runOnOwnConnections(database.connectionText(), &database.procedures(), threads, [&](db::Database& db, int thread) {
              // Each thread gets its own session, connection and context, as separate workstations
              // would have. What `work` captures is shared by the threads and should just be read.
              Session s;
              s.lngMandant = 1;
              s.lngStandort = 1;
              s.strAnwender = QStringLiteral("platz%1").arg(thread);
              V::Kontext ctx { s, db, {} };
              out[size_t(thread)] = work(ctx, thread);
          });
    // Errors are reported from the calling thread after the runs have ended. EXPECT is used
    // because GoogleTest's ASSERT macros cannot stand in a function that returns a value.
    for (const QString& f : fehler)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    return out;
}

int zaehle(const std::vector<V::Ergebnis>& rs, V::Ausgang a)
{
    return int(std::count_if(rs.begin(), rs.end(), [a](const V::Ergebnis& r) { return r.ausgang == a; }));
}

TEST_F(Chain, TwoWorkstationsOnOneOrderMakeOnePackingSlip)
{
    einheit(QStringLiteral("A"), "50");
    const A a = auftrag(auftragsart({}), { "10" });
    // Both threads are given the same order. Whichever comes second has to see the status the
    // first one has set, and not the one both might have read at the start.
    const auto rs = gleichzeitig(
        database, 2, [&](V::Kontext& ctx, int) { return V::PackscheinErstellen(ctx, 1, 100, 1, a.nummer, a.jahr); });
    EXPECT_EQ(zaehle(rs, V::Ausgang::Erledigt), 1);
    // The loser is refused in the regular way; a failed run, for instance through a database
    // error, would not be accepted here.
    EXPECT_EQ(zaehle(rs, V::Ausgang::Abgelehnt), 1);
    EXPECT_EQ(anzahl(QStringLiteral("Packscheinkopf"), a), 1);
    // 10 and not 20: the refused run has kept no reservation of its own.
    EXPECT_EQ(
        zahlD(QStringLiteral("SELECT Reserviermenge FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'")), Decimal(10));
    orakel();
}

TEST_F(Chain, PostingOneDeliveryNoteTwiceIssuesOnce)
{
    einheit(QStringLiteral("A"), "50");
    const A a = auftrag(auftragsart({ false, false, true, true }), { "10" });
    ASSERT_EQ(verarbeiten(a).ausgang, V::Ausgang::Erledigt);
    const db::RowSet lsRows = db().query(QStringLiteral("SELECT LieferscheinNr, LieferscheinJahr FROM Lieferscheinkopf"));
    ASSERT_EQ(lsRows.size(), 1);
    const db::Row ls = lsRows.first();
    // The delivery note was created beforehand and not posted, so both threads try the same
    // posting at once. The row read before the start is shared by them and not changed.
    const auto rs = gleichzeitig(database, 2, [&](V::Kontext& ctx, int) {
        return V::LieferscheinPositionenVerarbeiten(
            ctx, 1, 1, ls.integer(QStringLiteral("LieferscheinNr")), qint32(ls.integer(QStringLiteral("LieferscheinJahr"))));
    });
    EXPECT_EQ(zaehle(rs, V::Ausgang::Erledigt), 1);
    EXPECT_EQ(
        zahlD(QStringLiteral("SELECT Lagerbestand FROM ArtikelstammLager WHERE Mandant = 1 AND ArtikelNr = 'A'")), Decimal(40));
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Liefermenge FROM Auftragsposition") + kAuftrag, { a.nummer, a.jahr }), Decimal(10));
    orakel();
}

TEST_F(Chain, ParallelRunsNeverReserveMoreThanFreeAndDrawDistinctNumbers)
{
    // Two orders of 10 compete for 15 pieces, so they cannot both be filled.
    einheit(QStringLiteral("A"), "15");
    const int art = auftragsart({});
    QList<A> auftraege;
    for (int i = 0; i < 2; ++i)
        auftraege.append(auftrag(art, { "10" }));
    gleichzeitig(database, 2,
        [&](V::Kontext& ctx, int t) { return V::PackscheinErstellen(ctx, 1, 100, 1, auftraege[t].nummer, auftraege[t].jahr); });
    // Exactly 15: more would mean that both runs had counted the same free pieces, less that
    // pieces were left although an order still needed them. Which order gets the 10 and which the
    // 5 is left open.
    EXPECT_EQ(zahlD(QStringLiteral("SELECT SUM(Menge) FROM AuftragsReservierungen")), Decimal(15));
    orakel();

    // four workstations, each running its own orders through to the invoice
    einheit(QStringLiteral("A"), "1000");
    const int alles = auftragsart({ false, false, true, true, true, true });
    QList<A> eigene;
    for (int i = 0; i < 8; ++i)
        eigene.append(auftrag(alles, { "3", "2" }));
    const auto rs = gleichzeitig(database, 4, [&](V::Kontext& ctx, int t) {
        V::Ergebnis r;
        // Thread t takes the orders t and t + 4, for example 1 and 5, so the eight orders are
        // divided without overlap. The threads then compete for stock and numbers and not for the
        // same order.
        for (int i = t; i < eigene.size(); i += 4) {
            // The first run that does not succeed ends the thread and is its result, so the count
            // of four below stands for eight orders carried through.
            r = V::PackscheinErstellen(ctx, 1, 100, 1, eigene[i].nummer, eigene[i].jahr);
            if (!r.erledigt())
                return r;
        }
        return r;
    });
    EXPECT_EQ(zaehle(rs, V::Ausgang::Erledigt), 4);
    // Gives 0 when the numbers are all different and a negative value when one is used twice. The
    // year is left out of the comparison, as these documents are created in one run.
    for (const char* sql : { "SELECT COUNT(DISTINCT PackscheinNr) - COUNT(*) FROM Packscheinkopf",
             "SELECT COUNT(DISTINCT LieferscheinNr) - COUNT(*) FROM Lieferscheinkopf",
             "SELECT COUNT(DISTINCT RechnungsNr) - COUNT(*) FROM VKRechnungskopf",
             "SELECT COUNT(DISTINCT TransportID) - COUNT(*) FROM Transportprotokoll" })
        EXPECT_EQ(zahlI(QString::fromLatin1(sql)), 0) << sql;
    // One for each of the eight orders. The two from the first part have an order type that stops
    // at the packing slip and add none.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf")), 8);
    // Eight orders with two positions each. The unit of 15 is fully reserved by then, so each
    // position is served from the unit of 1000 alone and makes one log row.
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Transportprotokoll")), 16);
    orakel();
}

} // namespace
} // namespace tarvik::test
