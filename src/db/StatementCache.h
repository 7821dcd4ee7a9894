#pragma once

#include "db/Database.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <list>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace tarvik::db {

// A connection's prepared statements and what it read from the catalogue (Database.cpp,
// DatabaseCatalogue.cpp).

struct Database::CachedStatement {
    CachedStatement(const QString& text, bool writes)
        : sql(text)
        , changesRows(writes)
    {
    }
    ~CachedStatement()
    {
        if (native)
            sqlite3_finalize(native);
    }
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    QString sql;
    QSqlQuery query; // PostgreSQL
    sqlite3_stmt* native = nullptr; // SQLite
    QStringList columns; // result columns, known after the first run
    RowSet::ColumnScales scales; // how each column's values are read, with the columns
    std::shared_ptr<const ColumnIndex> index; // the columns by name, shared by the statement's row sets
    bool columnsKnown = false;
    bool changesRows = false;
    // The statement's values: the scale of the NUMERIC column each goes into or is compared
    // with (-1: none), read when it is first run; empty: none has one.
    std::vector<int> valueScales;
    bool valueScalesKnown = false;
};

struct Database::Cache {
    // Prepared statements by SQL text, most recently used first.
    using Statement = CachedStatement;
    std::list<Statement> statements;
    QHash<QString, std::list<Statement>::iterator> index;
    QStringList tables;
    // A name as callers write it → the catalogue's spelling, so that a statement built for every
    // line of a document does not search the catalogue's list each time.
    QHash<QString, QString> tableNames;
    QHash<QString, QStringList> columns;
    QHash<QString, std::shared_ptr<const ColumnIndex>> columnIndexes;
    QHash<QString, QString> selectLists;
    QHash<QString, QStringList> keys;
    QHash<QString, int> lengths; // "table.column" in lower case
    QHash<QString, int> qualifiedLengths; // "Table.Column" as a caller wrote it
    QHash<QString, QHash<QString, int>> scales; // table → column in lower case → its NUMERIC scale
    // Statements that failed inside a PostgreSQL transaction: the server frees a prepared
    // statement only once the failed transaction has ended (until then it refuses every
    // command, and the driver would warn on the terminal that it could not free it).
    std::vector<QSqlQuery> spent;
    static constexpr int Limit = 256;

    // The prepared statements let go of: prepared again when next run.
    void dropStatements()
    {
        index.clear();
        statements.clear();
    }
    // The session the statements were prepared on ended: nothing of it is used again.
    void dropSession()
    {
        dropStatements();
        spent.clear();
    }
};

} // namespace tarvik::db
