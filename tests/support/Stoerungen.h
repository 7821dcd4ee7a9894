#pragma once

#include "db/Database.h"
#include "support/ScriptedDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace tarvik {
class Session;
}

namespace tarvik::test {

// Triggers that make the database refuse the rows of a table, on both engines: for the tests that
// drive a window's writing actions into failure. The triggers still in place go with the object.
class Stoerungen {
public:
    explicit Stoerungen(db::Database& db)
        : m_db(db)
    {
    }
    ~Stoerungen();
    Stoerungen(const Stoerungen&) = delete;
    Stoerungen& operator=(const Stoerungen&) = delete;

    // `table` refuses `event` ("INSERT", "UPDATE", "DELETE"): as an error of the database, or
    // with `integritaet` as a refusal by its rules (a row other rows refer to).
    void verweigern(const QString& table, const QString& event, bool integritaet = false);
    // The log book refuses its rows too.
    void logbuchVerweigern() { verweigern(QStringLiteral("Logbuch"), QStringLiteral("INSERT")); }
    // Drops every trigger made here.
    void entfernen();

private:
    db::Database& m_db;
    QList<std::pair<QString, QString>> m_trigger; // name, table
};

// The message boxes shown since `seen` (moved on): "box" for the log writer's detailed box, "14"
// for its own failure box, the number of a message among `nummern`, else the text.
QStringList Boxen(const ScriptedDialogs& dialogs, qsizetype& seen, const Session& session, db::Database& db,
    const QList<qint32>& nummern = { 0, 1, 2, 3, 4, 5, 11, 12, 13, 21, 28 });
// The log book's rows as "function|entry"; each must carry the database's text (ErrDescription).
QStringList Logbuchzeilen(db::Database& db);

} // namespace tarvik::test
