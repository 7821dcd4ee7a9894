// The one status change every step uses, on the tables the subsystems register: on a purchase
// order of the demo company it reaches exactly the rows its key names (site, supplier,
// positions), changes a document only from the status a step read (a second workstation that
// moved it on meanwhile makes the step refuse), and names no table nobody registered. Both
// engines.
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "purchasing/Einkaufsstatus.h"
#include "services/modVerarbeitungsstatus.h"
#include "support/DemoFixture.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace vs = services::modVerarbeitungsstatus;
using purchasing::Bestellstatus;
using services::frame::DocumentKey;

// The stored value of a purchase order status (the fixture's own wert() reads the database).
constexpr qint32 va(Bestellstatus status)
{
    return services::document::wert(status);
}

class StatusChange : public DemoTest {
protected:
    StatusChange()
        : key(bestellung({ { "10", "1.80", "0" }, { "5", "2.00", "0" }, { "3", "1.00", "0" } }))
    {
    }

    // Head and positions, each in its own unit of work as the steps run them.
    qint64 setzen(const vs::Belegzeilen& zeilen, Bestellstatus status, const vs::Vorher& vorher = {})
    {
        db::UnitOfWork unit(db());
        const qint64 n = vs::StatusSetzen(unit, zeilen, va(status), vorher);
        unit.commit();
        return n;
    }
    bool wechseln(const vs::Belegzeilen& zeilen, Bestellstatus erwartet, Bestellstatus status)
    {
        db::UnitOfWork unit(db());
        const bool geaendert = vs::StatusWechseln(unit, zeilen, { va(erwartet) }, va(status));
        unit.commit();
        return geaendert;
    }
    qint64 kopf()
    {
        return wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = ? AND BestellNr = ? AND "
                                   "Bestelljahr = ?"),
            { key.mandant, key.nummer, key.jahr })
            .toLongLong();
    }
    QList<qint64> positionen()
    {
        QList<qint64> l;
        const db::RowSet rs = db().query(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellposition WHERE Mandant = ? AND "
                                                        "BestellNr = ? AND Bestelljahr = ? ORDER BY Bestellposition"),
            { key.mandant, key.nummer, key.jahr });
        for (const db::Row r : rs)
            l.append(r.integer(QStringLiteral("Verarbeitungsstatus")));
        return l;
    }
    vs::Belegzeilen zeilen(const char* tabelle, const DocumentKey& k) { return vs::Belegzeilen::aus(QLatin1String(tabelle), k); }

    const DocumentKey key;
};

TEST_F(StatusChange, TheHeadChangesOnlyUnderItsOwnKeyAndOnlyFromTheStatusRead)
{
    ASSERT_TRUE(key.isValid());
    ASSERT_EQ(kopf(), va(Bestellstatus::Erfasst));

    // Another site or another supplier names no row: refused, nothing changed.
    DocumentKey andererStandort = key;
    andererStandort.standort = key.standort + 1;
    DocumentKey andererLieferant = key;
    andererLieferant.partner = QStringLiteral("70001");
    for (const DocumentKey& k : { andererStandort, andererLieferant }) {
        EXPECT_FALSE(wechseln(zeilen("Bestellkopf", k), Bestellstatus::Erfasst, Bestellstatus::Gedruckt));
        EXPECT_EQ(kopf(), va(Bestellstatus::Erfasst));
    }

    // The step that read "entered" prints it; a second workstation that still shows "entered"
    // is refused and leaves the printed order as it is.
    EXPECT_TRUE(wechseln(zeilen("Bestellkopf", key), Bestellstatus::Erfasst, Bestellstatus::Gedruckt));
    EXPECT_EQ(kopf(), va(Bestellstatus::Gedruckt));
    EXPECT_FALSE(wechseln(zeilen("Bestellkopf", key), Bestellstatus::Erfasst, Bestellstatus::Freigegeben));
    EXPECT_EQ(kopf(), va(Bestellstatus::Gedruckt));
    EXPECT_EQ(positionen(), (QList<qint64> { 10, 10, 10 })) << "the head's change leaves its positions alone";

    // A table no subsystem registered is refused before any statement runs.
    db::UnitOfWork unit(db());
    EXPECT_THROW(vs::StatusSetzen(unit, zeilen("Kunden", key), va(Bestellstatus::Gedruckt)), db::DbError);
}

TEST_F(StatusChange, PositionsByNumberAndByTheStatusTheyRead)
{
    vs::Belegzeilen alle = zeilen("Bestellposition", key);
    vs::Belegzeilen zweite = alle;
    zweite.positionen = QList<qint32> { 2 };
    vs::Belegzeilen keine = alle;
    keine.positionen = QList<qint32> {};

    struct Schritt {
        const char* was;
        const vs::Belegzeilen& zeilen;
        Bestellstatus status;
        vs::Vorher vorher;
        qint64 geaendert;
        QList<qint64> danach;
    };
    const Schritt schritte[] = {
        { "one position by its number", zweite, Bestellstatus::Geliefert, {}, 1, { 10, 60, 10 } },
        { "an empty list of positions reaches none", keine, Bestellstatus::Storniert, {}, 0, { 10, 60, 10 } },
        { "only those below the status", alle, Bestellstatus::Teilgeliefert, vs::Vorher::unter(va(Bestellstatus::Teilgeliefert)),
            2, { 50, 60, 50 } },
        { "only those reading one of the statuses", alle, Bestellstatus::Berechnet,
            vs::Vorher::einer({ va(Bestellstatus::Erfasst), va(Bestellstatus::Geliefert) }), 1, { 50, 90, 50 } },
        { "only those within the range", alle, Bestellstatus::Abgeschlossen,
            vs::Vorher::zwischen(va(Bestellstatus::Teilgeliefert), va(Bestellstatus::Geliefert)), 2, { 110, 90, 110 } },
        { "every position of the order", alle, Bestellstatus::Bezahlt, {}, 3, { 150, 150, 150 } },
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        EXPECT_EQ(setzen(s.zeilen, s.status, s.vorher), s.geaendert);
        EXPECT_EQ(positionen(), s.danach);
    }
    EXPECT_EQ(kopf(), va(Bestellstatus::Erfasst)) << "the positions' changes leave their head alone";
}

} // namespace
} // namespace tarvik::test
