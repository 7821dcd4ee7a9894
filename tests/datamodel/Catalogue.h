#pragma once

#include "db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvik::test {

// The schema as the engine's own catalogue describes it, in one form for SQLite and
// PostgreSQL, so that the data-model tests state their rules once for both engines.
struct CatalogueColumn {
    QString name; // as the catalogue spells it
    QString type; // INTEGER, BIGINT, SMALLINT, NUMERIC(p,s), VARCHAR(n), TEXT, TIMESTAMP, BLOB
    bool notNull = false;
    QString defaultText; // the column default as the catalogue prints it, empty when none
    int length = -1; // VARCHAR length, -1 for other types
    bool generated = false; // numbered by the database itself
};

struct CatalogueForeignKey {
    QStringList columns;
    QString parent;
    QStringList parentColumns;
};

class Catalogue {
public:
    explicit Catalogue(db::Database& db)
        : m_db(db)
    {
    }

    QStringList baseTables(); // tables without the views and the engine's own tables
    QStringList views();
    QList<CatalogueColumn> columns(const QString& table);
    QList<CatalogueForeignKey> foreignKeys(const QString& table);
    bool hasColumn(const QString& table, const QString& column);

private:
    bool postgres() const { return m_db.engine() == db::Engine::PostgreSQL; }
    db::Database& m_db;
};

} // namespace tarvik::test
