// The container window: empty values, number checks, foreign names per client, the deletion
// rules; and the numbers of heads and containers drawn by several workstations at once.
#include "PartnerFixture.h"
#include "articles/frmGebinde.h"
#include "articles/frmPreislisten.h"
#include "core/Session.h"
#include "db/TableCursor.h"
#include "services/frame/RecordRows.h"
#include "support/OwnConnections.h"

#include <QSet>
#include <mutex>

using namespace tarvik;
using articles::frmGebinde;

namespace {

class Gebinde : public test::PartnerTest {
protected:
    // Builds a new window on each call, so entries from an earlier one do not carry over. The
    // argument chooses between create mode and showing stored rows.
    frmGebinde& open(bool anlegen)
    {
        auto& w = take(new frmGebinde(context()));
        w.Aufruf(anlegen);
        return w;
    }
    void container(int mandant, int id, const char* name)
    {
        exec(QStringLiteral("INSERT INTO Gebinde (Mandant, GebindeID, Gebinde, Beschreibung) VALUES (?, ?, ?, '')"),
            { mandant, id, QString::fromLatin1(name) });
    }
    // MIN gives Null when the client has no language at all, which the foreign-name test uses to
    // decide whether to insert one.
    QVariant sprache(int mandant)
    {
        return db().scalar(QStringLiteral("SELECT MIN(SpracheID) FROM Sprachen WHERE Mandant = ?"), { mandant });
    }
};

} // namespace

// Empty volume, weight and price are stored as 0, empty gross and net quantity as Null; letters
// or a negative number in a number box refuse the save (15, 22) and write nothing.
TEST_F(Gebinde, EmptyValuesAndNumberChecks)
{
    struct Case {
        const char* box;
        const char* entry;
        int message;
    };
    // Text that is no number gives 15, a number below zero gives 22; -0,01 shows that even a small
    // negative amount is refused.
    const Case refused[] = { { "txtDaten(6)", "groß", 15 }, { "txtDaten(6)", "-1", 22 }, { "txtDaten(4)", "x", 15 },
        { "txtDaten(7)", "-0,01", 22 }, { "txtDaten(8)", "teuer", 15 } };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.box) + " " + c.entry);
        open(true);
        type(QStringLiteral("txtDaten(1)"), QStringLiteral("Fass"));
        type(QStringLiteral("txtDaten(2)"), QStringLiteral("Stahlfass"));
        type(QString::fromLatin1(c.box), QString::fromUtf8(c.entry));
        run("1");
        // messages() yields only what was shown since the previous call: the repeated save further
        // down expects a single 15, not two.
        EXPECT_EQ(messages(), QList<int> { c.message });
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Gebinde")), 0);
    }
    // The window of the last case is still open with "teuer" in the price box. Name and
    // description are filled too, so clearing the number boxes is enough to make the save succeed.
    run("1");
    EXPECT_EQ(messages(), QList<int> { 15 }) << "the entry stays and is refused again";
    for (const char* b : { "txtDaten(4)", "txtDaten(6)", "txtDaten(7)", "txtDaten(8)" })
        type(QString::fromLatin1(b), QString());
    run("1");
    EXPECT_EQ(messages(), QList<int> { 0 });
    const db::RowSet rows = db().query(QStringLiteral("SELECT * FROM Gebinde WHERE Mandant = 1"));
    const db::Row r = rows.first();
    EXPECT_EQ(r.integer(QStringLiteral("GebindeID")), 1);
    EXPECT_TRUE(r.decimal(QStringLiteral("Volumen")).isZero());
    EXPECT_TRUE(r.decimal(QStringLiteral("GebindeLeerGewicht")).isZero());
    EXPECT_TRUE(r.decimal(QStringLiteral("Preis")).isZero());
    EXPECT_TRUE(db::values::isNull(r.value(QStringLiteral("GebindeMengeBrutto"))));
    EXPECT_TRUE(db::values::isNull(r.value(QStringLiteral("GebindeMengeNetto"))));
    // After the save the box shows the stored 0 and no longer the empty entry.
    EXPECT_EQ(text(QStringLiteral("txtDaten(6)")), QStringLiteral("0"));
}

// Client 1's and client 2's container 1 each have their own foreign names; deleting a container
// deletes its names; a container a supplier article still names is refused (28).
TEST_F(Gebinde, ForeignNamesStayWithTheirClientsContainer)
{
    // Both clients use container number 1, so only the client tells their foreign names apart.
    container(1, 1, "Fass");
    container(2, 1, "Kiste");
    // Inserted only when client 2 has no language yet; the foreign name below needs one to refer
    // to.
    if (db::values::isNull(sprache(2)))
        exec(QStringLiteral("INSERT INTO Sprachen (Mandant, SpracheID, SprachKuerzel, Sprache) VALUES (2, 1, 'GB', 'Englisch')"));
    exec(QStringLiteral("INSERT INTO GebindeFremdsprache (Mandant, GebindeID, SpracheID, BezeichnungFremd) VALUES (2, 1, ?, "
                        "'box')"),
        { sprache(2) });
    auto& w = open(false);
    tab(QStringLiteral("tabGebinde"), 1);
    // Client 2's "box" already exists for container 1 and must not turn up in client 1's list.
    EXPECT_EQ(list(QStringLiteral("lvView"))->rowCount(), 0);
    choose(QStringLiteral("cmbSprache"), sprache(1));
    type(QStringLiteral("txtGebindeSprache(0)"), QStringLiteral("barrel"));
    run("1");
    // Saving a foreign name is silent, unlike saving a container, which confirms with message 0.
    EXPECT_EQ(messages(), QList<int> {});
    ASSERT_EQ(list(QStringLiteral("lvView"))->rowCount(), 1);
    EXPECT_EQ(list(QStringLiteral("lvView"))->text(0, 1), QStringLiteral("barrel"));
    // The same language again is refused by the database: the detailed box, then message 4 in
    // edit mode.
    run("1");
    EXPECT_EQ(messages(), (QList<int> { -1, 4 }));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GebindeFremdsprache WHERE Mandant = 2")), 1);

    exec(QStringLiteral("INSERT INTO ArtikelstammLieferant (Mandant, LieferantID, ArtikelNr, ArtikelNrLieferant, GebindeID) "
                        "VALUES (1, 'L1', 'A1', 'x', 1)"));
    // The buttons act on the tab that is shown: on tab 1 the save stored a foreign name, so the
    // deletion of the container has to start from tab 0.
    tab(QStringLiteral("tabGebinde"), 0);
    // The answer must be in place before the run, because the question comes up while the run is
    // under way. The second deletion sets it again.
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(messages(), QList<int> { 28 });
    // The refused deletion must leave the container's names in place too, not remove them before
    // the supplier article stops it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GebindeFremdsprache WHERE Mandant = 1")), 1);

    exec(QStringLiteral("DELETE FROM ArtikelstammLieferant"));
    w.Aufruf(false);
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(messages(), QList<int> { 2 });
    // The one name left is client 2's; client 1's "barrel" went with its container.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GebindeFremdsprache")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Gebinde WHERE Mandant = 2")), 1);
}

// A foreign-name list that cannot be read shows message 13 and nothing of the database's own
// text: that goes to the log book. The container stays shown.
TEST_F(Gebinde, UnreadableForeignNamesAreLoggedNotShown)
{
    container(1, 1, "Fass");
    auto& w = open(false);
    EXPECT_EQ(messages(), QList<int> {});
    // Renaming the table makes just the reading of the names fail, while the container itself can
    // still be loaded. The checks up to the renaming back are EXPECT and not ASSERT, since an
    // early return would leave the table under the wrong name.
    db().execDirect(QStringLiteral("ALTER TABLE GebindeFremdsprache RENAME TO GebindeFremdspracheWeg"));
    const qint64 before = logRows();
    w.Aufruf(false);
    // The full texts are fetched before messages() takes the numbers.
    const QStringList shown = dialogs.messages();
    EXPECT_EQ(messages(), QList<int> { 13 });
    for (const QString& t : shown)
        EXPECT_FALSE(t.contains(QStringLiteral("gebindefremdsprache"), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_EQ(logRows(), before + 1);
    // Case is ignored because a database may report the table name folded to lower case.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT MAX(ErrDescription) FROM Logbuch"))
                    .toString()
                    .contains(QStringLiteral("gebindefremdsprache"), Qt::CaseInsensitive));
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Fass"));
    db().execDirect(QStringLiteral("ALTER TABLE GebindeFremdspracheWeg RENAME TO GebindeFremdsprache"));
}

// Four workstations each save 250 price-list heads and 250 containers at the same time: every
// number is drawn once.
TEST_F(Gebinde, ConcurrentSavesDrawDistinctNumbers)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 250;
    const services::frame::WindowSettings heads = articles::frmPreislisten::Einstellungen();
    const services::frame::WindowSettings containers = articles::frmGebinde::Einstellungen();
    // Guards only the two key lists. The saves run outside the lock; holding it around them would
    // line the threads up and leave nothing concurrent to test.
    std::mutex mutex;
    QList<qint64> headKeys, containerKeys;
    const QList<QString> errors = test::runOnOwnConnections(
        database.connectionText(), &database.procedures(), kThreads, [&](db::Database& connection, int thread) {
            // Every thread has its own session and connection but the same client 1, so all of
            // them draw from the same numbers.
            Session s;
            s.lngMandant = 1;
            s.strAnwender = QStringLiteral("platz%1").arg(thread);
            services::frame::RecordRows headRows(s, connection, heads, true);
            services::frame::RecordRows containerRows(s, connection, containers, true);
            for (int i = 0; i < kEach; ++i) {
                services::frame::SaveRequest head;
                head.neu = true;
                // Thread and counter make each name unique, from L0-0 to L3-249, so that no save
                // can fail over a repeated name.
                head.values = { { QStringLiteral("Preisliste"), QStringLiteral("L%1-%2").arg(thread).arg(i) } };
                const services::frame::SaveOutcome h = headRows.save(head);
                services::frame::SaveRequest box;
                box.neu = true;
                box.values = { { QStringLiteral("Gebinde"), QStringLiteral("G%1-%2").arg(thread).arg(i) },
                    { QStringLiteral("Beschreibung"), QStringLiteral("") } };
                const services::frame::SaveOutcome c = containerRows.save(box);
                // A failed save ends this thread's loop with the description as the exception's
                // text; the checks after the run expect every thread's error to be empty.
                if (!h.saved() || !c.saved())
                    throw std::runtime_error(QString(h.description + c.description).toStdString());
                const std::lock_guard lock(mutex);
                headKeys.append(h.key.at(1).toLongLong());
                containerKeys.append(c.key.at(1).toLongLong());
            }
        });
    for (const QString& e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    // 4 x 250 = 1000 keys, all distinct, with 1000 as the highest: for numbers counted from 1 this
    // also rules out gaps, since one skipped number would push the highest to 1001.
    for (const QList<qint64>* keys : { &headKeys, &containerKeys }) {
        const QSet<qint64> distinct(keys->begin(), keys->end());
        EXPECT_EQ(keys->size(), kThreads * kEach);
        EXPECT_EQ(distinct.size(), kThreads * kEach);
        EXPECT_EQ(*std::max_element(keys->begin(), keys->end()), kThreads * kEach);
    }
}
