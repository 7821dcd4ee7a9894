// Reserved stock belongs to the sales order that reserved it: an issue, a transfer or a block
// takes only what is free and not reserved, the delivery takes the reservation with it. After
// every posting, accepted or refused, the stock invariants hold.
#include "StockFixture.h"
#include "db/RowSet.h"
#include "support/TestDatabase.h"

#include <functional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A posting on the unit; returns the quantity it moved or throws the engine's refusal.
using Buchen = std::function<Decimal(StockFixture&, qint64 einheit)>;

struct Fall {
    const char* name;
    const char* reserviert; // reserved on the unit of 10 before the posting
    Buchen buchen;
    const char* angenommen; // the quantity accepted; "" means refused with 48
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

Buchen entnahme(const char* menge)
{
    return [=](StockFixture& f, qint64 einheit) {
        f.entnehmen(einheit, QString::fromLatin1(menge), QString::fromLatin1(menge));
        return dez(menge);
    };
}

Buchen umbuchung(const char* menge)
{
    return [=](StockFixture& f, qint64 einheit) {
        f.umbuchen(
            einheit, QString::fromLatin1(menge), QString::fromLatin1(menge), StockFixture::platz(QStringLiteral("01-01-02")));
        return dez(menge);
    };
}

Buchen sperre(const char* menge)
{
    return [=](StockFixture& f, qint64 einheit) {
        db::UnitOfWork unit(f.db);
        const Decimal m = lb::BuchungseinheitSperren(f.session, unit, einheit, dez(menge), lb::Art::Sperre);
        unit.commit();
        return m;
    };
}

// The delivery of the position that reserved the quantity.
Buchen lieferung(const char* menge)
{
    return [=](StockFixture& f, qint64 einheit) {
        const Decimal vorher = f.zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheit });
        f.liefern(einheit, QString::fromLatin1(menge));
        return vorher - f.zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheit });
    };
}

const Fall kFaelle[] = {
    { "EntnahmeOhneReservierung", "0", entnahme("10"), "10" },
    { "EntnahmeAllesBeiVierReserviert", "4", entnahme("10"), "" },
    { "EntnahmeDesUnreserviertenBeiVierReserviert", "4", entnahme("6"), "6" },
    { "EntnahmeBeiAllemReserviert", "10", entnahme("10"), "" },
    { "EntnahmeVonEinemBeiAllemReserviert", "10", entnahme("1"), "" },
    { "UmbuchungOhneReservierung", "0", umbuchung("10"), "10" },
    { "UmbuchungAllesBeiVierReserviert", "4", umbuchung("10"), "" },
    { "UmbuchungDesUnreserviertenBeiVierReserviert", "4", umbuchung("6"), "6" },
    { "UmbuchungBeiAllemReserviert", "10", umbuchung("10"), "" },
    { "SperreOhneReservierung", "0", sperre("10"), "10" },
    { "SperreNimmtNurUnreserviertesBeiVierReserviert", "4", sperre("10"), "6" },
    { "SperreBeiAllemReserviert", "10", sperre("10"), "" },
    { "LieferungOhneReservierung", "0", lieferung("10"), "10" },
    { "LieferungDerReservierungVonVier", "4", lieferung("4"), "4" },
    { "LieferungDerReservierungUndDesFreien", "4", lieferung("10"), "10" },
    { "LieferungDerReservierungVonZehn", "10", lieferung("10"), "10" },
};

class ReservedStock : public DbTest, public ::testing::WithParamInterface<Fall> { };

TEST_P(ReservedStock, OnlyTheDeliveryTakesReservedStock)
{
    const Fall& fall = GetParam();
    StockFixture f(db());
    const qint64 einheit = f.zugang(QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("10"),
                                StockFixture::platz(QStringLiteral("01-01-01")), lb::Art::Frei, QStringLiteral("CH1"))
                               .first();
    const Decimal reserviert = dez(fall.reserviert);
    if (!reserviert.isZero()) {
        db::UnitOfWork unit(db());
        ASSERT_EQ(StockFixture::reservieren(f.session, unit, einheit, QStringLiteral("B"), reserviert), reserviert);
        unit.commit();
    }
    f.orakel();
    const auto einheitSpalte = [&](const char* spalte) {
        return f.zahl(
            QStringLiteral("SELECT COALESCE(%1, 0) FROM Buchungseinheiten WHERE BuchungsID = ?").arg(QString::fromLatin1(spalte)),
            { einheit });
    };

    if (*fall.angenommen) {
        EXPECT_EQ(fall.buchen(f, einheit), dez(fall.angenommen));
    } else {
        try {
            fall.buchen(f, einheit);
            ADD_FAILURE() << "accepted";
        } catch (const warehouse::Lagerfehler& e) {
            EXPECT_EQ(e.meldung(), warehouse::Lagerfehler::KeineFreieMenge) << e.text().toStdString();
        }
        // a refusal leaves the unit as it was
        EXPECT_EQ(einheitSpalte("Menge"), dez("10"));
        EXPECT_EQ(einheitSpalte("Sperrmenge"), Decimal());
    }
    f.orakel();
    // whatever is left reserved is still there to deliver
    EXPECT_TRUE(einheitSpalte("Reserviermenge") <= einheitSpalte("Menge") - einheitSpalte("Sperrmenge"));
}

INSTANTIATE_TEST_SUITE_P(Faelle, ReservedStock, ::testing::ValuesIn(kFaelle),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// A posting that carries no document date is journalled with today's.
class StockJournal : public DbTest { };

TEST_F(StockJournal, JournalTakesTodayForAnEmptyDocumentDate)
{
    StockFixture f(db());
    const qint64 einheit = f.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("5"), StockFixture::lager()).first();
    f.entnehmen(einheit, QStringLiteral("2"), QStringLiteral("2"));
    const db::RowSet rs
        = db().query(QStringLiteral("SELECT Belegdatum FROM Lagerbewegungen WHERE Mandant = 1 ORDER BY BewegungsID"));
    ASSERT_EQ(rs.size(), 2);
    for (const db::Row r : rs)
        EXPECT_EQ(r.date(QStringLiteral("Belegdatum")).date(), QDate::currentDate());
}

} // namespace
