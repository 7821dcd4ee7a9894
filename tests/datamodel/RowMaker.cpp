/*
 * Writes test rows by completing the given values from the catalogue and building the INSERT from
 * the result. Inserting a row first looks at its foreign keys and inserts missing parents through
 * the same path, so the recursion climbs until the parents exist. Row maps use lower-case column
 * names between the steps. Table descriptions are kept for the life of the maker, so a schema
 * change after a table's first use goes unnoticed.
 */
#include "datamodel/RowMaker.h"

#include "db/RowSet.h"

#include <QDateTime>

namespace tarvik::test {

namespace {

// The text "1" fits a VARCHAR of any length. Types not named here get the number 1. A column whose
// check constraint refuses its filler needs a value from the caller.
QVariant filler(const CatalogueColumn& c)
{
    if (c.type.startsWith(QLatin1String("VARCHAR")) || c.type == QLatin1String("TEXT"))
        return QStringLiteral("1");
    if (c.type == QLatin1String("TIMESTAMP"))
        return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
    if (c.type == QLatin1String("BLOB"))
        return QByteArray("1");
    return 1;
}

// Map keys are case-sensitive, so "Mandant" and "mandant" would otherwise become two columns of
// one INSERT. If both are given, the lower-case one wins, as it sorts later.
QVariantMap lowerKeys(const QVariantMap& values)
{
    QVariantMap out;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        out.insert(it.key().toLower(), it.value());
    return out;
}

} // namespace

RowMaker::TableInfo RowMaker::info(const QString& table)
{
    const QString lower = table.toLower();
    auto it = m_info.find(lower);
    if (it == m_info.end()) {
        TableInfo t;
        t.name = m_db.tableName(table);
        t.columns = m_catalogue.columns(t.name);
        t.foreignKeys = m_catalogue.foreignKeys(t.name);
        for (const QString& k : m_db.primaryKey(t.name))
            t.key.append(k.toLower());
        it = m_info.insert(lower, t);
    }
    return it.value();
}

// Nullable columns are left out, so their foreign keys ask for no parent. A null the caller passes
// explicitly is kept, because only the presence of the name is tested.
QVariantMap RowMaker::complete(const TableInfo& t, const QVariantMap& values)
{
    QVariantMap row = lowerKeys(values);
    for (const CatalogueColumn& c : t.columns) {
        const QString name = c.name.toLower();
        if (!row.contains(name) && c.notNull && c.defaultText.isEmpty() && !c.generated)
            row.insert(name, filler(c));
    }
    return row;
}

// The column list must not be empty, or the condition would be incomplete. A null value finds no
// row, since comparing with NULL is never true.
bool RowMaker::exists(const TableInfo& t, const QStringList& columns, const QVariantMap& row)
{
    QString where;
    QVariantList params;
    for (const QString& c : columns) {
        where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + c + QStringLiteral(" = ?");
        params.append(row.value(c.toLower()));
    }
    return !db::values::isNull(
        m_db.scalar(QStringLiteral("SELECT 1 FROM ") + t.name + QStringLiteral(" WHERE ") + where, params));
}

void RowMaker::ensureParents(db::UnitOfWork& unit, const TableInfo& t, const QVariantMap& row)
{
    for (const CatalogueForeignKey& fk : t.foreignKeys) {
        QVariantMap parent;
        bool complete = true;
        for (int i = 0; i < fk.columns.size(); ++i) {
            const QVariant v = row.value(fk.columns.at(i).toLower());
            if (db::values::isNull(v)) {
                complete = false;
                break;
            }
            parent.insert(fk.parentColumns.at(i).toLower(), v);
        }
        // a key with an empty column is not checked, and a row naming itself needs nothing
        if (!complete || (fk.parent.compare(t.name, Qt::CaseInsensitive) == 0))
            continue;
        const TableInfo p = info(fk.parent);
        const QVariantMap full = this->complete(p, parent);
        // Only the referenced columns decide whether the parent exists; its other values may
        // differ from the fillers.
        if (!exists(p, fk.parentColumns, full))
            insert(unit, p.name, full);
    }
}

QVariantMap RowMaker::insert(db::UnitOfWork& unit, const QString& table, const QVariantMap& values, Parents parents)
{
    const TableInfo t = info(table);
    const QVariantMap row = complete(t, values);
    if (parents == Parents::Create)
        ensureParents(unit, t, row);
    QString columns;
    QString marks;
    QVariantList params;
    // Names, marks and parameters grow in the same pass and so stay in step: mandant 1 and
    // versandartid 5 give "mandant, versandartid", "?, ?" and the values 1, 5.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        columns += (columns.isEmpty() ? QString() : QStringLiteral(", ")) + it.key();
        marks += (marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?"));
        params.append(it.value());
    }
    unit.exec(QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + columns + QStringLiteral(") VALUES (") + marks
            + QStringLiteral(")"),
        params);
    // Numbers and defaults that the database supplies itself are not in the returned map.
    return row;
}

QVariantMap RowMaker::ensure(db::UnitOfWork& unit, const QString& table, const QVariantMap& values)
{
    const TableInfo t = info(table);
    const QVariantMap row = complete(t, values);
    // A key column missing from the completed row is one the database fills, so there is nothing
    // to look up and the row is inserted.
    bool keyKnown = !t.key.isEmpty();
    for (const QString& k : t.key)
        keyKnown = keyKnown && row.contains(k);
    // The existing row is left unchanged, and the map returned holds the requested values, not the
    // stored ones.
    if (keyKnown && exists(t, t.key, row))
        return row;
    return insert(unit, table, row);
}

} // namespace tarvik::test
