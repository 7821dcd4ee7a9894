#include "db/ConnectionState.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/StatementCache.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>

// A connection's schema as the engine has it: tables, columns, keys and declared lengths, each
// read once per connection and kept until forgetSchema.

namespace tarvik::db {

namespace {
// The field names of what the driver reads from the catalogue (`read`: a QSqlRecord or QSqlIndex).
// The driver reads nothing, without an error, from a connection the server ended: an empty answer
// is checked first (emptyFromCatalogue) and read again, so that no empty list is kept.
template <class Read> QStringList catalogueNames(ConnectionState& limits, const QSqlDatabase& db, Engine engine, Read read)
{
    auto fields = read();
    if (fields.isEmpty()) {
        emptyFromCatalogue(limits, db, engine);
        fields = read();
    }
    QStringList names;
    for (int i = 0; i < fields.count(); ++i)
        names.append(fields.fieldName(i));
    return names;
}

// What the connection keeps of a table (`kept`, by the catalogue's name), made the first time it
// is asked for.
template <class Value, class Make> Value keptOrMade(QHash<QString, Value>& kept, const QString& table, Make make)
{
    auto it = kept.find(table);
    if (it == kept.end())
        it = kept.insert(table, make());
    return it.value();
}
} // namespace

QStringList Database::tables()
{
    if (m_cache->tables.isEmpty()) {
        reopenIfLost();
        if (engine() == Engine::PostgreSQL && !m_info.schema.isEmpty()) {
            // The tables and views of the connection's schema, by their own names: those of
            // public or another schema are not this database's, though the driver lists them.
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.prepare(QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                          "WHERE c.relkind IN ('r', 'v') AND n.nspname = ?")))
                throw DbError::fromSql(q.lastError(), QStringLiteral("Reading the tables"), true);
            q.addBindValue(m_info.schema);
            if (!q.exec())
                throw DbError::fromSql(q.lastError(), QStringLiteral("Reading the tables"), true);
            while (q.next())
                m_cache->tables.append(q.value(0).toString());
        } else {
            m_cache->tables = m_db.tables(QSql::Tables) + m_db.tables(QSql::Views);
        }
    }
    return m_cache->tables;
}

bool Database::hasTable(const QString& name)
{
    const QStringList all = tables();
    for (const QString& t : all)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Database::tableName(const QString& name)
{
    if (const auto known = m_cache->tableNames.constFind(name); known != m_cache->tableNames.cend())
        return known.value();
    const QStringList all = tables();
    for (const QString& t : all)
        if (t.compare(name, Qt::CaseInsensitive) == 0) {
            m_cache->tableNames.insert(name, t);
            return t;
        }
    throw DbError(ErrorCategory::Other, QStringLiteral("The database has no table %1.").arg(name));
}

QStringList Database::columns(const QString& table)
{
    const QString t = tableName(table);
    return keptOrMade(m_cache->columns, t, [this, &t] {
        reopenIfLost();
        return catalogueNames(*m_limits, m_db, engine(), [this, &t] { return m_db.record(t); });
    });
}

std::shared_ptr<const ColumnIndex> Database::columnIndex(const QString& table)
{
    const QString t = tableName(table);
    return keptOrMade(m_cache->columnIndexes, t, [this, &t] { return std::make_shared<const ColumnIndex>(columns(t)); });
}

QString Database::selectList(const QString& table)
{
    const QString t = tableName(table);
    return keptOrMade(m_cache->selectLists, t, [this, &t] { return columns(t).join(QStringLiteral(", ")); });
}

QStringList Database::primaryKey(const QString& table)
{
    const QString t = tableName(table);
    return keptOrMade(m_cache->keys, t, [this, &t] {
        reopenIfLost();
        return catalogueNames(*m_limits, m_db, engine(), [this, &t] { return m_db.primaryIndex(t); });
    });
}

int Database::columnLength(const QString& table, const QString& column)
{
    const QString key = (table + u'.' + column).toLower();
    if (const auto it = m_cache->lengths.constFind(key); it != m_cache->lengths.constEnd())
        return it.value();
    const QString t = tableName(table);
    QString name;
    for (const QString& c : columns(t))
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            name = c;
    if (name.isEmpty())
        throw DbError(ErrorCategory::Other, QStringLiteral("The table %1 has no column %2.").arg(t, column));
    int length = 0;
    if (engine() == Engine::PostgreSQL) {
        length = int(values::integer(scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                                           "WHERE table_schema = ANY (current_schemas(false)) "
                                                           "AND table_name = ? AND column_name = ? LIMIT 1"),
                                         { t, name }),
            0));
    } else {
        // SQLite keeps the declared type as written: "VARCHAR(100)".
        for (const Row r : query(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"), { t, name })) {
            static const QRegularExpression declared(
                QStringLiteral("CHAR\\s*\\(\\s*([0-9]+)\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = declared.match(r.text(QStringLiteral("type")));
            if (m.hasMatch())
                length = m.captured(1).toInt();
        }
    }
    m_cache->lengths.insert(key, length);
    return length;
}

int Database::columnLength(const QString& qualifiedColumn)
{
    // Looked up as given, so that a procedure's parameters are checked without building a key.
    if (const auto it = m_cache->qualifiedLengths.constFind(qualifiedColumn); it != m_cache->qualifiedLengths.constEnd())
        return it.value();
    const qsizetype dot = qualifiedColumn.indexOf(u'.');
    const int length = dot <= 0 ? 0 : columnLength(qualifiedColumn.left(dot), qualifiedColumn.mid(dot + 1));
    m_cache->qualifiedLengths.insert(qualifiedColumn, length);
    return length;
}

void Database::forgetSchema()
{
    m_cache->qualifiedLengths.clear();
    m_cache->lengths.clear();
    m_cache->scales.clear();
    m_cache->tables.clear();
    m_cache->tableNames.clear();
    m_cache->columns.clear();
    m_cache->columnIndexes.clear();
    m_cache->selectLists.clear();
    m_cache->keys.clear();
    m_cache->dropStatements();
}

} // namespace tarvik::db
