/*
 * Makes writes to chosen tables fail by means of triggers in the test database, and condenses what
 * the program then showed and logged into short strings a test can compare. The triggers stay
 * until entfernen or the destructor drops them.
 */
#include "support/Stoerungen.h"

#include "core/Session.h"
#include "db/RowSet.h"
#include "services/modLogbuch.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace tarvik::test {

Stoerungen::~Stoerungen()
{
    // An exception leaving a destructor would end the whole test program.
    try {
        entfernen();
    } catch (const std::exception&) {
        // the database went with the test
    }
}

void Stoerungen::verweigern(const QString& table, const QString& event, bool integritaet)
{
    // Numbered by the triggers in place: stoerung_1, then stoerung_2; after entfernen the count
    // starts at 1 again.
    const QString name = QStringLiteral("stoerung_%1").arg(m_trigger.size() + 1);
    if (TestDatabase::postgres()) {
        m_db.execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung_fehler() RETURNS trigger AS $$ BEGIN RAISE "
                                       "EXCEPTION 'Stoerung'; END $$ LANGUAGE plpgsql"));
        // The error code makes this look like a real foreign key violation, while the function
        // above raises a general error.
        m_db.execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung_verweis() RETURNS trigger AS $$ BEGIN RAISE "
                                       "EXCEPTION 'Verweis' USING ERRCODE = 'foreign_key_violation'; END $$ LANGUAGE plpgsql"));
        // The trigger fires per row, so a statement that touches no row still succeeds.
        m_db.execDirect(
            QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %4()")
                .arg(name, event, table, integritaet ? QStringLiteral("stoerung_verweis") : QStringLiteral("stoerung_fehler")));
    } else {
        // RAISE is a constraint error in SQLite; an integer overflow is an error of another kind
        m_db.execDirect(
            QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT %4; END")
                .arg(name, event, table,
                    integritaet ? QStringLiteral("RAISE(ABORT, 'Verweis')") : QStringLiteral("abs(-9223372036854775807 - 1)")));
    }
    // Noted only after the trigger was created, so entfernen never tries to drop one whose
    // creation failed.
    m_trigger.append({ name, table });
}

void Stoerungen::entfernen()
{
    while (!m_trigger.isEmpty()) {
        const auto [name, table] = m_trigger.takeLast();
        // PostgreSQL trigger names belong to a table, so the table must be named there; SQLite
        // drops by name alone.
        m_db.execDirect(TestDatabase::postgres() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)
                                                 : QStringLiteral("DROP TRIGGER %1").arg(name));
    }
}

QStringList Boxen(
    const ScriptedDialogs& dialogs, qsizetype& seen, const Session& session, db::Database& db, const QList<qint32>& nummern)
{
    QStringList out;
    const QString box = services::modLogbuch::Meldung(session, db, 13);
    const QString logbuch = services::modLogbuch::Meldung(session, db, 14);
    const QList<ScriptedDialogs::Shown>& all = dialogs.shown();
    // Starts where the last call ended: with `seen` 3 and five dialogs shown, entries 3 and 4 are
    // looked at and `seen` becomes 5.
    for (qsizetype i = seen; i < all.size(); ++i) {
        const ScriptedDialogs::Shown& s = all.at(i);
        if (s.kind != ScriptedDialogs::Shown::Message)
            continue;
        // A text that matches none of the cases below is returned in full, so an unexpected
        // message shows up in the comparison.
        QString text = s.text;
        // message 14 goes on with what the database said (the reason the row could not be written)
        if (s.text.startsWith(logbuch))
            text = QStringLiteral("14");
        else if (s.text.startsWith(box) && s.text != box)
            text = QStringLiteral("box");
        else
            for (qint32 n : nummern)
                if (s.text == services::modLogbuch::Meldung(session, db, n))
                    text = QString::number(n);
        out.append(text);
    }
    seen = all.size();
    return out;
}

QStringList Logbuchzeilen(db::Database& db)
{
    QStringList out;
    // Ordered by id, so that the lines can be compared with a fixed list.
    for (const db::Row r : db.query(QStringLiteral("SELECT Funktion, Eintrag, ErrDescription FROM Logbuch ORDER BY LogbuchID"))) {
        out.append(r.text(QStringLiteral("Funktion")) + u'|' + r.text(QStringLiteral("Eintrag")));
        EXPECT_FALSE(r.text(QStringLiteral("ErrDescription")).isEmpty()) << "the database's text is kept";
    }
    return out;
}

} // namespace tarvik::test
