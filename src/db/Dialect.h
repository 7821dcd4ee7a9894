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
    // Applies the schema placeholders (BLOB, @AUTOID@) to a schema file's text.
    QString schemaText(const QString& portableSql) const;

private:
    Engine m_engine;
};

} // namespace tarvik::db
