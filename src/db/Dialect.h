#pragma once

#include "db/ConnectionInfo.h"

#include <QString>

namespace tarvik::db {

// Every difference between SQLite and PostgreSQL that the program's SQL has to know about.
class Dialect {
public:
    explicit Dialect(Engine engine)
        : m_engine(engine)
    {
    }
    Engine engine() const { return m_engine; }

    // Statement that starts a write transaction. SQLite takes the write lock at once, so a
    // read-then-write inside the transaction cannot be overtaken by another connection.
    QString beginTransaction() const;
    // Appended to a SELECT that reads rows which the transaction will change.
    QString forUpdate() const;
    // The same for rows whose key the transaction does not change (PostgreSQL: FOR NO KEY
    // UPDATE). The engine checks a foreign key by a key-share lock on the row it names, which
    // FOR UPDATE held by another transaction blocks and FOR NO KEY UPDATE does not: a stock unit
    // locked this way can still be named by a new packing-slip or delivery-note position.
    QString forNoKeyUpdate() const;
    // Appended to a SELECT that reads rows which the transaction only names (PostgreSQL: FOR KEY
    // SHARE, the lock a foreign key's check takes): the rows cannot be deleted, nor their keys
    // changed, nor locked FOR UPDATE until it ends; FOR NO KEY UPDATE and other key shares are
    // not blocked. SQLite's write lock serialises the units of work anyway.
    QString forKeyShare() const;
    // Appended to a text column in an ORDER BY that decides the order rows are locked in: orders
    // by the characters' codes, as the program's own sorting of texts does, whatever collation
    // the database was made with (SQLite compares bytes anyway).
    QString codeOrder() const;
    // The sum that becomes the new value of a NUMERIC column of `scale` places (c = c + ?), as
    // the column keeps it: PostgreSQL adds exactly; SQLite adds binary doubles (0.8 - 0.7 - 0.1
    // is 5.6e-17), so the sum is rounded to the column's places there.
    QString sumInScale(const QString& sum, int scale) const;
    // Applies the schema placeholders (BLOB, @AUTOID@) to a schema file's text.
    QString schemaText(const QString& portableSql) const;

    // How folded() lowers letters on PostgreSQL: under the ICU root collation ("und-x-icu"), or
    // by a fixed table of letters where the server has no ICU root collation for the database's
    // encoding. Database::open asks the server once for each connection (SQLite folds by its
    // connection's own function, whatever this says).
    enum class Folding { Icu, Table };
    Folding folding() const { return m_folding; }
    void setFolding(Folding folding) { m_folding = folding; }

private:
    Engine m_engine;
    Folding m_folding = Folding::Icu;
};

} // namespace tarvik::db
