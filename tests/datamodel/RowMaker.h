#pragma once

#include "datamodel/Catalogue.h"
#include "db/UnitOfWork.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace tarvik::test {

// Writes small fixtures into any table of the schema: the values a test names, a filler for
// every other column that must not be empty (1, "1", a fixed date), and first the parent rows
// that the row's foreign keys name (when they are missing), built the same way. The same
// filler everywhere makes the parents of one fixture meet: an order's article "1" of client 1
// is the article row "1" of client 1 that the order position also names.
class RowMaker {
public:
    explicit RowMaker(db::Database& db)
        : m_db(db)
        , m_catalogue(db)
    {
    }

    enum class Parents { Create, Leave };

    // Inserts the row; returns the values written (column names in lower case).
    QVariantMap insert(db::UnitOfWork& unit, const QString& table, const QVariantMap& values, Parents parents = Parents::Create);
    // Inserts the row unless a row with the same primary key exists (tables whose key the
    // database numbers are always inserted).
    QVariantMap ensure(db::UnitOfWork& unit, const QString& table, const QVariantMap& values);

    Catalogue& catalogue() { return m_catalogue; }

private:
    struct TableInfo {
        QString name;
        QList<CatalogueColumn> columns;
        QList<CatalogueForeignKey> foreignKeys;
        QStringList key; // lower case
    };
    // A copy (the members share their data): a reference into m_info would dangle as soon as a
    // parent table's entry is added, since the hash moves its entries when it grows.
    TableInfo info(const QString& table);
    QVariantMap complete(const TableInfo& t, const QVariantMap& values);
    void ensureParents(db::UnitOfWork& unit, const TableInfo& t, const QVariantMap& row);
    bool exists(const TableInfo& t, const QStringList& columns, const QVariantMap& row);

    db::Database& m_db;
    Catalogue m_catalogue;
    QHash<QString, TableInfo> m_info;
};

} // namespace tarvik::test
