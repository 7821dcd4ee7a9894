// An order position and its reservations at routine level, both engines: a reservation takes the
// stored position's quantity, whatever it is handed; reservations are made and deleted by hand
// only until the order has a packing slip; a position with reservations keeps its article,
// quantity and warehouse, whoever saves it; and posting never delivers more than is open.
#include "ControlFixture.h"
#include "db/RowSet.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/modVerkauf.h"
#include "warehouse/engine/Lagerfehler.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace A = sales::modAuftrag;
namespace R = sales::modReservierung;
namespace V = sales::modVerkauf;

class ReservedPositions : public ControlFixture {
protected:
    // The stored position 1 of `a` as the order routines save it, with another quantity,
    // warehouse, article or price.
    A::Position gespeichert(const char* menge, qint32 lager = 1, const char* preis = "12")
    {
        A::Position p;
        p.artikelNr = QStringLiteral("A");
        p.menge = dez(menge);
        p.preis = dez(preis);
        p.preisProEinheitID = 1;
        p.preisProeinheit = Decimal(10);
        p.mengeneinheitID = 1;
        p.versandLagerID = lager;
        p.ust = dez("0.19");
        p.liefertermin = QDate::currentDate().addDays(2);
        return p;
    }
    // Saves position 1 of `a` in a unit of work of its own: 0 when saved, else the message.
    qint32 speichern(const A::Auftrag& a, const A::Position& p)
    {
        try {
            db::UnitOfWork unit(db());
            A::PositionSpeichern(session, unit, a, 1, 1, p, 15);
            unit.commit();
            return 0;
        } catch (const A::Auftragsfehler& e) {
            return e.meldung();
        }
    }
    Decimal spalte(const A::Auftrag& a, const char* name)
    {
        return zahlD(
            QStringLiteral("SELECT %1 FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ? AND Auftragsposition = 1")
                .arg(QString::fromLatin1(name)),
            { a.nummer });
    }
    // Every row of the tables a posting writes, as text: equal before and after means nothing
    // was written.
    QString abbild()
    {
        QStringList out;
        for (const char* t : { "Auftragskopf", "Auftragsposition", "Packscheinkopf", "Packscheinposition", "Lieferscheinkopf",
                 "Lieferscheinposition", "Buchungseinheiten", "ArtikelstammLager", "Lagerbewegungen", "Transportprotokoll",
                 "AuftragsReservierungen", "Nummernkreise" }) {
            const db::RowSet rs = db().query(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t));
            QStringList zeilen;
            for (const db::Row r : rs) {
                QStringList werte;
                for (int c = 0; c < rs.columnCount(); ++c)
                    werte.append(r.text(rs.columns().at(c)));
                zeilen.append(werte.join(u'|'));
            }
            zeilen.sort();
            out.append(QString::fromLatin1(t) + u':' + zeilen.join(u'\n'));
        }
        return out.join(QStringLiteral("\n\n"));
    }
};

// Handed 10 for a position stored with 3, a reservation takes at most 3.
TEST_F(ReservedPositions, AReservationTakesTheStoredQuantityNotTheOneHandedIn)
{
    const qint64 u = einheit(QStringLiteral("A"), "20");
    const A::Auftrag a = auftrag(auftragsart({}), { "3" });
    const R::Position wieGezeigt = position(a, "10");

    const R::Ergebnis zuviel = reservieren(wieGezeigt, u, "10");
    EXPECT_EQ(zuviel.meldung, R::Meldung::UeberOffen);
    EXPECT_EQ(zuviel.offen, dez("3"));
    EXPECT_EQ(reserviert(u), Decimal());

    ASSERT_TRUE(reservieren(wieGezeigt, u, "3").reserviert());
    const R::Ergebnis nochmal = reservieren(wieGezeigt, u, "1");
    EXPECT_EQ(nochmal.meldung, R::Meldung::UeberOffen);
    EXPECT_EQ(nochmal.offen, Decimal());
    EXPECT_EQ(reserviert(u), dez("3"));
    EXPECT_EQ(zeilen(u), dez("3"));

    // a natural rebate the stored position does not have is none to reserve for
    EXPECT_EQ(
        reservieren(position(a, "3", 1, "2"), einheit(QStringLiteral("NR"), "5"), "1", true).meldung, R::Meldung::KeineMenge);
}

// By hand, reservations are made and deleted only until the order has a packing slip; an order
// open in an order window counts with the status it had before.
TEST_F(ReservedPositions, ReservingAndDeletingByHandEndWithThePackingSlip)
{
    struct Fall {
        qint32 status;
        std::optional<qint32> vorher; // BearbeitungVorher of an order open in a window
        bool erlaubt;
    };
    const Fall faelle[] = { { 10, {}, true }, { 15, {}, true }, { 30, {}, true }, { 35, 15, true }, { 40, {}, false },
        { 50, {}, false }, { 55, {}, false }, { 35, 55, false }, { 90, {}, false }, { 200, {}, false } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.status << " before opening " << f.vorher.value_or(0));
        const qint64 u = einheit(QStringLiteral("A"), "10");
        const A::Auftrag a = auftrag(auftragsart({}), { "6" });
        const R::Position p = position(a, "6");
        ASSERT_TRUE(reservieren(p, u, "2").reserviert());
        setzeStatus(a, f.status);
        exec(QStringLiteral("UPDATE Auftragskopf SET BearbeitungVorher = ? WHERE Mandant = 1 AND AuftragsNr = ?"),
            { f.vorher ? QVariant(*f.vorher) : QVariant(), a.nummer });

        const R::Ergebnis r = reservieren(p, u, "2");
        EXPECT_EQ(r.meldung, f.erlaubt ? 0 : R::Meldung::NichtMehr);
        EXPECT_EQ(reserviert(u), f.erlaubt ? dez("4") : dez("2"));

        qint32 meldung = 0;
        try {
            db::UnitOfWork unit(db());
            R::Loeschen(session, unit, 1, a.nummer, a.jahr, 1, { 1 });
            unit.commit();
        } catch (const warehouse::Lagerfehler& e) {
            meldung = e.meldung();
        }
        EXPECT_EQ(meldung, f.erlaubt ? 0 : R::Meldung::NichtMehr);
        EXPECT_EQ(reserviert(u), dez("2"));
        EXPECT_EQ(zeilen(u), reserviert(u));
        // the order's reservation release keeps the same rule
        db::UnitOfWork unit(db());
        EXPECT_EQ(V::AuftragReservierungLoeschen(session, unit, 1, a.nummer, a.jahr), f.erlaubt ? 0 : 57);
    }
}

// A position with reservations keeps its quantity and warehouse (its article: another article
// is another position) whoever saves it, and is not deleted; once its reservations are deleted
// it may change again.
TEST_F(ReservedPositions, APositionWithReservationsKeepsQuantityAndWarehouse)
{
    const qint64 u = einheit(QStringLiteral("A"), "20");
    const A::Auftrag a = auftrag(auftragsart({}), { "10" });
    ASSERT_TRUE(reservieren(position(a, "10"), u, "4").reserviert());

    EXPECT_EQ(speichern(a, gespeichert("2")), A::Auftragsfehler::ReservierungBindet);
    EXPECT_EQ(speichern(a, gespeichert("12")), A::Auftragsfehler::ReservierungBindet);
    EXPECT_EQ(speichern(a, gespeichert("10", 2)), A::Auftragsfehler::ReservierungBindet);
    EXPECT_EQ(spalte(a, "Menge"), dez("10"));
    EXPECT_EQ(spalte(a, "VersandLagerID"), Decimal(1));
    // what the reservation does not bind may change
    EXPECT_EQ(speichern(a, gespeichert("10", 1, "13")), 0);
    EXPECT_EQ(spalte(a, "Preis"), dez("13"));
    // a part reserved is reserved: the position stays
    EXPECT_THROW(A::PositionLoeschen(db(), a, 1, QStringLiteral("A")), A::Auftragsfehler);
    EXPECT_EQ(
        zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer }), 1);

    {
        db::UnitOfWork unit(db());
        R::Loeschen(session, unit, 1, a.nummer, a.jahr, 1, { 1 });
        unit.commit();
    }
    EXPECT_EQ(speichern(a, gespeichert("2")), 0);
    EXPECT_EQ(spalte(a, "Menge"), dez("2"));
}

// A delivery note that delivers more of a position than it has open (its quantity lowered below
// what was packed for it) is not posted: message 54, and not a row changes.
TEST_F(ReservedPositions, PostingBeyondTheOpenQuantityIsRefusedAndChangesNothing)
{
    const qint64 u = einheit(QStringLiteral("A"), "20");
    // the chain stops at the packing slip
    const A::Auftrag a = auftrag(auftragsart({}), { "10" });
    ASSERT_TRUE(reservieren(position(a, "10"), u, "4").reserviert());
    ASSERT_EQ(verarbeiten(a).ausgang, V::Ausgang::Erledigt);
    // the position as a writer that knows nothing of the packing slip leaves it
    exec(QStringLiteral("UPDATE Auftragsposition SET Menge = 3 WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer });
    const db::RowSet ps = db().query(
        QStringLiteral("SELECT PackscheinNr, PackscheinJahr FROM Packscheinkopf WHERE Mandant = 1 AND AuftragsNr = ?"),
        { a.nummer });
    ASSERT_EQ(ps.size(), 1);
    auto ctx = kontext();
    const V::Ergebnis ls = V::LieferscheinErstellen(ctx, 1, 1, ps.first().integer(QStringLiteral("PackscheinNr")),
        qint32(ps.first().integer(QStringLiteral("PackscheinJahr"))), a.nummer, a.jahr, 60, false, false);
    ASSERT_EQ(ls.ausgang, V::Ausgang::Erledigt);

    const QString vorher = abbild();
    const V::Ergebnis b = V::LieferscheinPositionenVerarbeiten(ctx, 1, 1, ls.nummer, ls.jahr);
    EXPECT_EQ(b.ausgang, V::Ausgang::Fehlgeschlagen);
    EXPECT_EQ(b.meldungen, QList<qint32>({ V::Meldung::UeberOffen }));
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(spalte(a, "Liefermenge"), Decimal());
    EXPECT_EQ(reserviert(u), dez("4"));

    // with the quantity ordered again, the same delivery note is posted and invoiced
    exec(QStringLiteral("UPDATE Auftragsposition SET Menge = 10 WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer });
    ASSERT_EQ(V::LieferscheinPositionenVerarbeiten(ctx, 1, 1, ls.nummer, ls.jahr).ausgang, V::Ausgang::Erledigt);
    ASSERT_EQ(
        V::VKRechungErstellen(ctx, 1, 1, ls.nummer, ls.jahr, a.nummer, a.jahr, false, false, 0, 0).ausgang, V::Ausgang::Erledigt);
    EXPECT_EQ(spalte(a, "Liefermenge"), dez("4"));
    EXPECT_EQ(spalte(a, "RechnungsMenge"), dez("4"));
    EXPECT_EQ(reserviert(u), Decimal());
    orakel();
}

} // namespace
} // namespace tarvik::test
