#pragma once

#include "db/Database.h"
#include "db/Procedures.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tarvik::test {

// A fresh database for one test: SQLite by default (a copy of a database built once with the
// schema and base rows), PostgreSQL when the test command provides a cluster
// (TARVIK_TEST_PG, TARVIK_TEST_PG_TEMPLATE). Removed again when the test ends.
class TestDatabase {
public:
    enum class Content { Full, Empty };
    explicit TestDatabase(Content content = Content::Full);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    static bool postgres();
    db::Engine engine() const { return postgres() ? db::Engine::PostgreSQL : db::Engine::SQLite; }

    const QString& connectionText() const { return m_connectionText; }
    const db::ProcedureRegistry& procedures() const { return *m_procedures; }
    db::ProcedureRegistry& procedures() { return *m_procedures; }
    db::Database& db() { return *m_db; }
    std::shared_ptr<db::Database> shared() { return m_db; }
    // Another connection to the same database, as a second workstation would open it.
    std::shared_ptr<db::Database> openSecond() const;

private:
    QTemporaryDir m_dir;
    QString m_connectionText;
    QString m_pgName;
    std::unique_ptr<db::ProcedureRegistry> m_procedures;
    std::shared_ptr<db::Database> m_db;
};

// The rows a query returns, a line each, their cells as text joined by the separator: what a test
// compares before and after a call that must change nothing.
QStringList rowsAsText(db::Database& db, const QString& sql, QChar separator = u'|');
// The rows of several queries, one after the other.
QStringList rowsAsText(db::Database& db, std::initializer_list<const char*> queries);

// Fixture: every test gets its own full database.
class DbTest : public ::testing::Test {
protected:
    TestDatabase database;
    db::Database& db() { return database.db(); }
};

} // namespace tarvik::test
