// The stock engine told as stories: starting stock, a posting, the units it leaves. After every
// step the stock invariants must hold (StockFixture::orakel), on SQLite and PostgreSQL alike.
#include "StockFixture.h"
#include "db/RowSet.h"
#include "support/TestDatabase.h"

#include <functional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

using Schritt = std::function<void(StockFixture&, QList<qint64>&)>;

// One story: its steps run in order against a single fixture and hand the numbers of received
// units to each other through a shared list. Blocked, quarantined and reserved amounts don't show
// in the expected text, so a story about them relies on the values its steps check and on the
// invariants.
struct Geschichte {
    const char* name;
    QList<Schritt> schritte;
    // Menge of every unit after the last step, in the order of their numbers; with the bin of
    // each unit where it matters ("10@01-01-02").
    QStringList einheiten;
};

// Every unit as "Menge" or "Menge@Stellplatz".
QStringList einheiten(StockFixture& f)
{
    QStringList list;
    // The comparison is by position, so the rows need a fixed order; units a posting adds later
    // are expected after the receipts.
    for (const db::Row r :
        f.db.query(QStringLiteral("SELECT Menge, Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 ORDER BY BuchungsID"))) {
        // The rounding has to keep four decimals, as one story expects a unit of 0.0001.
        QString t = lb::gerundet(*Decimal::fromVariant(r.value(0))).toString();
        if (!r.text(QStringLiteral("Stellplatz")).isEmpty())
            t += QLatin1Char('@') + r.text(QStringLiteral("Stellplatz"));
        list.append(t);
    }
    return list;
}

// Posts nothing itself: it returns a step that does so when the story runs. An empty place means
// the warehouse without a bin.
Schritt zugang(const char* artikel, const char* menge, const char* gewicht, const char* platz, lb::Art art = lb::Art::Frei,
    const char* charge = "", int anzahl = 1)
{
    // The capture copies the pointers, not the characters, and the step runs long after this call
    // has returned. Pass string literals or other text that lives as long as the table.
    return [=](StockFixture& f, QList<qint64>& ids) {
        const lb::Lagerort ort = *platz ? StockFixture::platz(QString::fromLatin1(platz)) : StockFixture::lager();
        // Appends one number per unit, so a receipt with a count of 2 takes two places in the list
        // and shifts the index of later receipts.
        ids += f.zugang(QString::fromLatin1(artikel), QString::fromLatin1(menge), QString::fromLatin1(gewicht), ort, art,
            QString::fromLatin1(charge), anzahl);
    };
}

// Names also become test names, so they must be unique and made of letters, digits or underscores.
const QList<Geschichte> kGeschichten = {
    { "ZugangFreiOhneChargeOhnePlatz", { zugang("A", "4", "2", "", lb::Art::Frei, "", 3) }, { "4", "4", "4" } },
    { "ZugangGesperrtMitChargeAufPlatz", { zugang("B", "10", "12.5", "01-01-01", lb::Art::Sperrbestand, "CH1", 2) },
        { "10@01-01-01", "10@01-01-01" } },
    { "ZugangQuarantaeneMitCharge", { zugang("B", "7.25", "7.25", "", lb::Art::Quarantaene, "CH2") }, { "7.25" } },
    { "ZugangQuarantaeneAufPlatzOhneCharge", { zugang("A", "3", "30", "01-01-02", lb::Art::Quarantaene) }, { "3@01-01-02" } },
    { "ZugangFreiMitChargeAufPlatz",
        { zugang("B", "5", "50", "01-01-01", lb::Art::Frei, "CH1"),
            zugang("B", "0.0001", "0.0001", "01-01-01", lb::Art::Frei, "CH1") },
        { "5@01-01-01", "0.0001@01-01-01" } },
    { "UmbuchungGanz",
        { zugang("A", "10", "20", "01-01-01"),
            [](StockFixture& f, QList<qint64>& ids) {
                // A transfer leaves three units: the source at 10 - 10 = 0, a movement unit of -10
                // at the old bin and a new unit of 10 at the target.
                f.umbuchen(
                    ids.at(0), QStringLiteral("10"), QStringLiteral("20"), StockFixture::platz(QStringLiteral("01-01-02")));
            } },
        { "0@01-01-01", "-10@01-01-01", "10@01-01-02" } },
    { "UmbuchungTeilweiseMitCharge",
        { zugang("B", "10", "20", "01-01-01", lb::Art::Frei, "CH1"),
            [](StockFixture& f, QList<qint64>& ids) {
                // The source keeps 10 - 4 = 6. The -4 only records the movement and is no second
                // deduction: the stock is 6 + 4 = 10.
                f.umbuchen(ids.at(0), QStringLiteral("4"), QStringLiteral("8"), StockFixture::platz(QStringLiteral("01-01-02")));
            } },
        { "6@01-01-01", "-4@01-01-01", "4@01-01-02" } },
    { "Zusammenfuehren",
        { zugang("A", "3", "6", "01-01-01"), zugang("A", "5", "10", "01-01-01"),
            [](StockFixture& f, QList<qint64>& ids) {
                // Both sources drop to 0 and get a movement unit each, while the target gets one
                // unit of 3 + 5 = 8.
                f.zusammenfuehren({ ids.at(0), ids.at(1) }, StockFixture::platz(QStringLiteral("01-01-02")));
            } },
        { "0@01-01-01", "0@01-01-01", "-3@01-01-01", "-5@01-01-01", "8@01-01-02" } },
    { "EntnahmeGanz",
        { zugang("A", "12", "24", "01-01-01"),
            [](StockFixture& f, QList<qint64>& ids) { f.entnehmen(ids.at(0), QStringLiteral("12"), QStringLiteral("24")); } },
        { "0@01-01-01", "-12@01-01-01" } },
    { "EntnahmeTeilweiseMitCharge",
        { zugang("B", "12", "24", "01-01-01", lb::Art::Frei, "CH1"),
            [](StockFixture& f, QList<qint64>& ids) { f.entnehmen(ids.at(0), QStringLiteral("5"), QStringLiteral("10")); } },
        { "7@01-01-01", "-5@01-01-01" } },
    { "SperrenUndFreigeben",
        { zugang("B", "10", "10", "01-01-01", lb::Art::Frei, "CH1"),
            [](StockFixture& f, QList<qint64>& ids) {
                db::UnitOfWork unit(f.db);
                // The result is the quantity actually blocked. Blocking leaves the unit's own
                // quantity at 10.
                EXPECT_EQ(lb::BuchungseinheitSperren(f.session, unit, ids.at(0), dez("4"), lb::Art::Sperre), dez("4"));
                unit.commit();
            },
            [](StockFixture& f, QList<qint64>& ids) {
                db::UnitOfWork unit(f.db);
                // a release of more than is blocked gives back what is blocked
                EXPECT_EQ(lb::BuchungseinheitSperren(f.session, unit, ids.at(0), dez("-6"), lb::Art::Sperre), dez("-4"));
                // Runs in the same unit of work as the release, when 4 - 4 = 0 is left blocked.
                EXPECT_EQ(
                    lb::BuchungseinheitSperren(f.session, unit, ids.at(0), dez("2.5"), lb::Art::QuarantaeneSperre), dez("2.5"));
                unit.commit();
            } },
        { "10@01-01-01" } },
    { "ReservierenUndLiefern",
        { zugang("B", "10", "40", "01-01-01", lb::Art::Frei, "CH1"),
            [](StockFixture& f, QList<qint64>& ids) {
                db::UnitOfWork unit(f.db);
                EXPECT_EQ(StockFixture::reservieren(f.session, unit, ids.at(0), QStringLiteral("B"), dez("6")), dez("6"));
                unit.commit();
            },
            [](StockFixture& f, QList<qint64>& ids) { f.liefern(ids.at(0), QStringLiteral("2.5")); },
            [](StockFixture& f, QList<qint64>& ids) {
                db::UnitOfWork unit(f.db);
                // the release gives back what is still reserved, no more
                EXPECT_EQ(StockFixture::reservieren(f.session, unit, ids.at(0), QStringLiteral("B"), dez("-9")), dez("-3.5"));
                unit.commit();
            } },
        { "7.5@01-01-01" } },
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type.
void PrintTo(const Geschichte& g, std::ostream* os)
{
    *os << g.name;
}

class StockStory : public DbTest, public ::testing::WithParamInterface<Geschichte> { };

TEST_P(StockStory, UnitsAndInvariantsAfterEveryStep)
{
    StockFixture f(db());
    QList<qint64> ids;
    const Geschichte& g = GetParam();
    for (int i = 0; i < g.schritte.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // A step that throws ends the story, since later steps index into the numbers earlier ones
        // appended. A failed EXPECT inside a step lets it go on.
        ASSERT_NO_THROW(g.schritte.at(i)(f, ids));
        f.orakel();
    }
    EXPECT_EQ(einheiten(f), g.einheiten);
    // the scratch list is empty after every commit
    EXPECT_EQ(f.anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung")), 0);
}

// The generator turns the story's name into the last part of the test name, as in
// Lager/StockStory.UnitsAndInvariantsAfterEveryStep/UmbuchungGanz, so a single story can be
// filtered.
INSTANTIATE_TEST_SUITE_P(Lager, StockStory, ::testing::ValuesIn(kGeschichten),
    [](const ::testing::TestParamInfo<Geschichte>& p) { return std::string(p.param.name); });

} // namespace
