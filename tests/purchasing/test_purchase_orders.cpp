// Price finding, the order control's gates and status steps, the order list and the open/close
// protocol of a purchase order, through the procedures and module routines the windows call.
#include "PurchaseFixture.h"
#include "purchasing/Einkaufsstatus.h"
#include "purchasing/bestellung/modBestellung.h"
#include "services/document/Verarbeitungsstatus.h"

#include <QDate>

namespace tarvik::test {
namespace {

namespace B = purchasing::modBestellung;
namespace D = services::document;
using services::frame::DocumentKey;

// Runs the purchase order procedures and module routines against the fixture's database. A test
// seeds orders with bestellung(), acts through the small helpers here, and reads the stored status
// back with kopfstatus() and positionsstatus(), so the checks rest on what was written and not
// only on return values. Many cases seed client 2 as well, to show that a call for client 1 stays
// within its own rows.
class PurchaseOrders : public PurchaseFixture {
protected:
    // The quantity travels as text, so a value such as "0.5" reaches the procedure without passing
    // through a double here.
    db::RowSet preisfinden(int mandant, const char* lieferant, const QString& artikel, const char* menge)
    {
        return db().call(QStringLiteral("zrp_mod_EK_ArtikelPreisfinden"),
            { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@LieferantID"), QString::fromLatin1(lieferant) },
                { QStringLiteral("@ArtikelNr"), artikel }, { QStringLiteral("@Menge"), QString::fromLatin1(menge) } });
    }
    // The site is fixed at 1. The supplier is part of the key, so a test passes "L2" to build a
    // key that matches no order seeded for L1.
    DocumentKey key(int mandant, qint64 nr, int jahr, const char* lieferant = "L1")
    {
        return DocumentKey { mandant, 1, nr, jahr, QString::fromLatin1(lieferant) };
    }
    // Runs one step in its own unit of work and commits even when the step was refused, so that a
    // status written by mistake would stay and be seen by the checks that follow. `gelesen` is the
    // status the caller claims to have read. The message of a refusal is dropped; a test that
    // needs it calls StatusAendern itself.
    B::Ergebnis schritt(const DocumentKey& k, B::Schritt s, int gelesen)
    {
        db::UnitOfWork unit(db());
        const B::Ergebnis e = B::StatusAendern(unit, k, s, gelesen).ergebnis;
        unit.commit();
        return e;
    }
    // Both dates are sent as midnight, yet the last day is meant to count in full: an order due at
    // 15:30 on `bis` is expected in the list. The status range includes both its ends.
    db::RowSet kontrolle(int mandant, const QDate& von, const QDate& bis, int vaVon, int vaBis)
    {
        return db().call(QStringLiteral("zrp_mod_EK_Bestellkontrolle"),
            { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@StandortID"), 1 },
                { QStringLiteral("@LieferterminVon"), QDateTime(von, QTime(0, 0)) },
                { QStringLiteral("@LieferterminBis"), QDateTime(bis, QTime(0, 0)) }, { QStringLiteral("@VAVon"), vaVon },
                { QStringLiteral("@VABis"), vaBis } });
    }
};

TEST_F(PurchaseOrders, PriceFindingTakesTheScaleThatHoldsTheQuantity)
{
    struct Fall {
        const char* lieferant;
        const char* artikel;
        const char* menge;
        const char* preis; // nullptr: no row
    };
    const Fall faelle[] = {
        { "L1", "A", "5", "10" }, // scale 1–9
        { "L1", "A", "9", "10" }, { "L1", "A", "10", "9" }, // from 10, open upwards
        { "L1", "A", "5000", "9" }, { "L1", "A", "0.5", "11" }, // below every scale: the supplier article's price
        { "L1", "B", "7", "4" }, // no scales
        { "L2", "A", "10", "12" }, // another supplier's scales do not apply
        { "L1", "Q'1", "1", nullptr }, // blocked supplier article
        { "L1", "X", "1", nullptr }, // unknown
    };
    for (const Fall& f : faelle) {
        const db::RowSet rs = preisfinden(1, f.lieferant, QString::fromUtf8(f.artikel), f.menge);
        if (!f.preis) {
            EXPECT_TRUE(rs.isEmpty()) << f.lieferant << ' ' << f.artikel;
            // A case without a price ends here, because there is no first row to read.
            continue;
        }
        ASSERT_EQ(rs.size(), 1) << f.lieferant << ' ' << f.artikel << ' ' << f.menge;
        EXPECT_EQ(rs.first().decimal(QStringLiteral("Preis")), dez(f.preis)) << f.artikel << ' ' << f.menge;
        EXPECT_EQ(rs.first().decimal(QStringLiteral("Rabatt")), Decimal());
    }
}

TEST_F(PurchaseOrders, PriceFindingIgnoresABlockedSupplierAndAnotherClientsScales)
{
    // Only client 2's scales become 1. A lookup that left the client out of its scale condition
    // could return 1 here instead of 10.
    exec(QStringLiteral("UPDATE ArtikelstammLieferantStaffel SET Preis = 1 WHERE Mandant = 2"));
    EXPECT_EQ(preisfinden(1, "L1", QStringLiteral("A"), "5").first().decimal(QStringLiteral("Preis")), dez("10"));
    // This blocks the supplier itself, not one of its articles: the same call that just gave 10
    // must now give no row.
    exec(QStringLiteral("UPDATE Lieferanten SET SperreJN = 1 WHERE Mandant = 1 AND LieferantID = 'L1'"));
    EXPECT_TRUE(preisfinden(1, "L1", QStringLiteral("A"), "5").isEmpty());
}

TEST_F(PurchaseOrders, GatesOfTheOrderControl)
{
    using S = B::Schritt;
    struct Fall {
        S schritt;
        int status;
        // Empty means that the step is allowed at this status; otherwise it is the number of the
        // message that refuses it.
        std::optional<qint32> meldung;
    };
    // The cases sit on both sides of each limit. An invoice, for example, is refused with 74 at 30
    // and at 90, but passes at 40 and at 80.
    const Fall faelle[] = {
        { S::Bearbeiten, 30, std::nullopt },
        { S::Bearbeiten, 40, 30 },
        { S::Freigeben, 20, std::nullopt },
        { S::Freigeben, 40, 31 },
        { S::Stornieren, 40, std::nullopt },
        { S::Stornieren, 50, 32 },
        { S::Schliessen, 40, std::nullopt },
        { S::Schliessen, 50, 33 },
        { S::Rechnung, 30, 74 },
        { S::Rechnung, 40, std::nullopt },
        { S::Rechnung, 80, std::nullopt },
        { S::Rechnung, 90, 74 },
        { S::Drucken, 300, std::nullopt },
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(B::Sperrmeldung(f.schritt, f.status), f.meldung) << int(f.schritt) << " at " << f.status;
}

TEST_F(PurchaseOrders, StatusStepsChangeHeadAndPositionsInTheDatabase)
{
    using S = B::Schritt;
    struct Fall {
        S schritt;
        int vorher;
        B::Ergebnis ergebnis;
        int kopf;
        int positionen;
    };
    const QDateTime tag(QDate(2026, 5, 4), QTime(0, 0));
    // Positions are seeded at 10 whatever the head's status, so a 10 in the last column means they
    // were not touched. Printing at 10 or 20 lifts head and positions to 30; at 30 or 40 it
    // reports Unveraendert and leaves the positions at 10.
    const Fall faelle[] = {
        { S::Freigeben, 20, B::Ergebnis::Geaendert, 40, 10 }, // the positions stay for the goods receipt
        { S::Freigeben, 40, B::Ergebnis::Gesperrt, 40, 10 },
        { S::Stornieren, 40, B::Ergebnis::Geaendert, 200, 200 },
        { S::Stornieren, 50, B::Ergebnis::Gesperrt, 50, 10 },
        { S::Schliessen, 30, B::Ergebnis::Geaendert, 300, 300 },
        { S::Schliessen, 60, B::Ergebnis::Gesperrt, 60, 10 },
        { S::Drucken, 10, B::Ergebnis::Geaendert, 30, 30 },
        { S::Drucken, 20, B::Ergebnis::Geaendert, 30, 30 },
        { S::Drucken, 30, B::Ergebnis::Unveraendert, 30, 10 },
        { S::Drucken, 40, B::Ergebnis::Unveraendert, 40, 10 },
    };
    qint64 nr = 0;
    for (const Fall& f : faelle) {
        // Each case gets its own order number, so no case meets rows that an earlier one changed.
        ++nr;
        bestellung(1, nr, 2026, "L1", f.vorher, tag, tag);
        bestellung(2, nr, 2026, "L1", f.vorher, tag, tag);
        // The seeded status is passed as the one read, so nothing is stale here and a refusal can
        // only come from the step's gate.
        EXPECT_EQ(schritt(key(1, nr, 2026), f.schritt, f.vorher), f.ergebnis) << nr;
        EXPECT_EQ(kopfstatus(1, nr, 2026), f.kopf) << nr;
        EXPECT_EQ(positionsstatus(1, nr, 2026), f.positionen) << nr;
        // the other client's order of the same number is left alone
        EXPECT_EQ(kopfstatus(2, nr, 2026), f.vorher) << nr;
        EXPECT_EQ(positionsstatus(2, nr, 2026), 10) << nr;
    }
}

TEST_F(PurchaseOrders, AStaleListRowChangesNothing)
{
    const QDateTime tag(QDate(2026, 5, 4), QTime(0, 0));
    // At 40 cancelling would be allowed and printing would report Unveraendert, as the status step
    // cases show. Veraltet below therefore comes from the outdated 20 alone.
    bestellung(1, 1, 2026, "L1", 40, tag, tag);
    // the list showed 20; the order was released meanwhile
    EXPECT_EQ(schritt(key(1, 1, 2026), B::Schritt::Stornieren, 20), B::Ergebnis::Veraltet);
    EXPECT_EQ(schritt(key(1, 1, 2026), B::Schritt::Drucken, 20), B::Ergebnis::Veraltet);
    EXPECT_EQ(kopfstatus(1, 1, 2026), 40);
    EXPECT_EQ(positionsstatus(1, 1, 2026), 10);
    // another supplier or site in the key finds no order
    EXPECT_EQ(schritt(key(1, 1, 2026, "L2"), B::Schritt::Schliessen, 40), B::Ergebnis::Veraltet);
    EXPECT_EQ(kopfstatus(1, 1, 2026), 40);
    // received in part meanwhile: where the order stands now, cancelling is refused, with its message
    bestellung(1, 2, 2026, "L1", 50, tag, tag);
    db::UnitOfWork unit(db());
    // The status read (20) is outdated here too, but the order stands at 50, where cancelling is
    // barred. Gesperrt takes precedence over Veraltet, so the caller gets the reason that applies
    // now.
    const B::Ausgang a = B::StatusAendern(unit, key(1, 2, 2026), B::Schritt::Stornieren, 20);
    unit.commit();
    EXPECT_EQ(a.ergebnis, B::Ergebnis::Gesperrt);
    EXPECT_EQ(a.meldung, B::Meldung::StornierenGesperrt);
    EXPECT_EQ(kopfstatus(1, 2, 2026), 50);
    EXPECT_EQ(positionsstatus(1, 2, 2026), 10);
}

TEST_F(PurchaseOrders, ControlListsTheSitesOrdersByDeliveryDateStatusAndClient)
{
    // ordered in December 2025, delivered in January, changed (order date reset) in January
    bestellung(1, 7, 2025, "L1", 10, QDateTime(QDate(2026, 1, 12), QTime(0, 0)), QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
    // Due in the afternoon of the window's last day, and from another supplier: the list is
    // limited by neither the time of day nor the supplier.
    bestellung(1, 8, 2026, "L2", 40, QDateTime(QDate(2026, 1, 13), QTime(15, 30)), QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
    // Matches order 7 in delivery date, status and supplier, so only the client can keep it out of
    // client 1's list.
    bestellung(2, 9, 2026, "L1", 10, QDateTime(QDate(2026, 1, 12), QTime(0, 0)), QDateTime(QDate(2026, 1, 5), QTime(0, 0)));

    const db::RowSet alle = kontrolle(1, QDate(2026, 1, 12), QDate(2026, 1, 13), 10, 40);
    ASSERT_EQ(alle.size(), 2);
    EXPECT_EQ(alle.first().integer(QStringLiteral("BestellNr")), 7);
    // The year belongs to the order's key and stays 2025, although both of its dates lie in 2026.
    EXPECT_EQ(alle.first().integer(QStringLiteral("Bestelljahr")), 2025);
    EXPECT_EQ(alle.first().text(QStringLiteral("Name1")), QStringLiteral("Lieferant Eins"));
    // With the status range narrowed to 10–10, order 7 remains and order 8, at 40, drops out.
    EXPECT_EQ(kontrolle(1, QDate(2026, 1, 12), QDate(2026, 1, 13), 10, 10).size(), 1);
    EXPECT_EQ(kontrolle(1, QDate(2026, 1, 14), QDate(2026, 1, 20), 10, 40).size(), 0);
    // client 2 sees only its own order
    const db::RowSet zwei = kontrolle(2, QDate(2026, 1, 1), QDate(2026, 1, 31), 0, 999);
    ASSERT_EQ(zwei.size(), 1);
    EXPECT_EQ(zwei.first().integer(QStringLiteral("BestellNr")), 9);
}

TEST_F(PurchaseOrders, OpeningAndClosingAnOrderForEditing)
{
    const QDateTime tag(QDate(2026, 5, 4), QTime(0, 0));
    struct Fall {
        int vorher;
        bool freigabeDazwischen;
        int nachher;
    };
    // Opening sets the head to 20 in each case. Closing then takes it to 10, also for an order
    // that stood at 30 before. If the order was released in between, closing finds 40 and must
    // leave it.
    const Fall faelle[] = { { 10, false, 10 }, { 30, false, 10 }, { 10, true, 40 } };
    qint64 nr = 0;
    for (const Fall& f : faelle) {
        ++nr;
        bestellung(1, nr, 2026, "L1", f.vorher, tag, tag);
        const DocumentKey k = key(1, nr, 2026);
        // Declared outside the block because closing needs the result of opening, while the unit
        // of work has to end before the second connection writes to the same order.
        D::Oeffnung o;
        {
            db::UnitOfWork unit(db());
            o = D::BelegOeffnen(unit, purchasing::Bestellbeleg(), k, D::Bearbeiter::aus(session));
            unit.commit();
        }
        ASSERT_TRUE(o.geoeffnet()) << nr;
        EXPECT_EQ(kopfstatus(1, nr, 2026), 20);
        if (f.freigabeDazwischen) {
            // the control window of a second workstation releases it meanwhile
            auto zweite = database.openSecond();
            db::UnitOfWork unit(*zweite);
            // Opening left the order at 20, so 20 is the current status for the second workstation
            // and the release goes through.
            EXPECT_EQ(B::StatusAendern(unit, k, B::Schritt::Freigeben, 20).ergebnis, B::Ergebnis::Geaendert);
            unit.commit();
        }
        {
            db::UnitOfWork unit(db());
            D::BelegSchliessen(unit, purchasing::Bestellbeleg(), k, o);
            unit.commit();
        }
        EXPECT_EQ(kopfstatus(1, nr, 2026), f.nachher) << nr;
    }
}

TEST_F(PurchaseOrders, SupplierListsOfAnArticleAndOfASupplier)
{
    const db::RowSet wer = db().call(QStringLiteral("zrp_WasLiefertWer"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@ArtikelNr"), QStringLiteral("A") } });
    ASSERT_EQ(wer.size(), 2);
    EXPECT_EQ(wer.first().text(QStringLiteral("LieferantID")), QStringLiteral("L1"));
    EXPECT_EQ(wer.first().text(QStringLiteral("ArtikelNrLieferant")), QStringLiteral("LA-1"));
    const db::RowSet was = db().call(QStringLiteral("zrp_ArtikelstammLieferant"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@LieferantID"), QStringLiteral("L1") } });
    // Unlike the price finding, which returns no row for a blocked supplier article, this list
    // keeps it, so a caller cannot take a listed article as one that has a price.
    ASSERT_EQ(was.size(), 3); // the blocked one is listed too
    EXPECT_EQ(was.first().text(QStringLiteral("ArtikelNr")), QStringLiteral("A"));
}

} // namespace
} // namespace tarvik::test
