#include "datamodel/Catalogue.h"

#include <QRegularExpression>

namespace tarvik::test {

namespace {

// SQLite keeps the declared type; it is written in the schema files' portable form already.
QString sqliteType(const QString& declared, int* length)
{
    // Upper case and trimming come first because the pattern below is case-sensitive and anchored:
    // "varchar (20)" becomes VARCHAR(20) with length 20.
    const QString t = declared.trimmed().toUpper();
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\s*\\((\\d+)\\)$"));
    const auto m = varchar.match(t);
    // The length is written only on a match, so other types keep the -1 that the column starts
    // with.
    if (m.hasMatch()) {
        *length = m.captured(1).toInt();
        return QStringLiteral("VARCHAR(%1)").arg(*length);
    }
    // Removing blanks turns "numeric(18, 4)" into NUMERIC(18,4), the way PostgreSQL prints it.
    QString compact = t;
    compact.remove(QLatin1Char(' '));
    return compact;
}

// PostgreSQL's format_type: "character varying(20)", "numeric(18,4)", "timestamp without time zone", ...
QString postgresType(const QString& formatted, int* length)
{
    // The length is required: a plain "character varying" falls through and comes back merely in
    // upper case, with the length untouched.
    static const QRegularExpression varchar(QStringLiteral("^character varying\\((\\d+)\\)$"));
    const auto m = varchar.match(formatted);
    if (m.hasMatch()) {
        *length = m.captured(1).toInt();
        return QStringLiteral("VARCHAR(%1)").arg(*length);
    }
    // The whole text must match, so a timestamp with a time zone or an explicit precision keeps
    // its longer name and stays distinguishable.
    if (formatted == QLatin1String("timestamp without time zone"))
        return QStringLiteral("TIMESTAMP");
    if (formatted == QLatin1String("bytea"))
        return QStringLiteral("BLOB");
    // The remaining names differ from the portable form only in letter case, such as integer and
    // numeric(18,4).
    return formatted.toUpper();
}

} // namespace

// On SQLite the name filter drops internal tables such as sqlite_sequence, which exists once a
// table uses AUTOINCREMENT.
QStringList Catalogue::baseTables()
{
    // Both queries call their column "name", so one loop reads either result.
    const db::RowSet rs = postgres()
        ? m_db.query(QStringLiteral("SELECT table_name AS name FROM information_schema.tables "
                                    "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name"))
        : m_db.query(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    QStringList out;
    for (const db::Row r : rs)
        out.append(r.text(QStringLiteral("name")));
    return out;
}

QStringList Catalogue::views()
{
    const db::RowSet rs = postgres()
        ? m_db.query(QStringLiteral(
            "SELECT table_name AS name FROM information_schema.views WHERE table_schema = current_schema() ORDER BY table_name"))
        : m_db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"));
    QStringList out;
    for (const db::Row r : rs)
        out.append(r.text(QStringLiteral("name")));
    return out;
}

// Columns come in table order. The table name goes through the database object first because the
// PostgreSQL query compares relname with exact letter case.
QList<CatalogueColumn> Catalogue::columns(const QString& table)
{
    const QString name = m_db.tableName(table);
    QList<CatalogueColumn> out;
    if (postgres()) {
        // Positive attnum values leave out system columns, and attisdropped leaves out columns
        // that PostgreSQL still lists after a drop. The left join keeps columns without a default.
        // Only identity columns count as generated; a serial column shows its nextval default
        // instead.
        const db::RowSet rs = m_db.query(
            QStringLiteral(
                "SELECT a.attname AS column_name, format_type(a.atttypid, a.atttypmod) AS formatted, "
                "a.attnotnull AS notnull, pg_get_expr(d.adbin, d.adrelid) AS column_default, (a.attidentity <> '') AS identity "
                "FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
                "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                "WHERE n.nspname = current_schema() AND t.relname = ? AND a.attnum > 0 AND NOT a.attisdropped "
                "ORDER BY a.attnum"),
            { name });
        for (const db::Row r : rs) {
            CatalogueColumn c;
            c.name = r.text(QStringLiteral("column_name"));
            c.type = postgresType(r.text(QStringLiteral("formatted")), &c.length);
            c.notNull = r.boolean(QStringLiteral("notnull"));
            c.defaultText = r.text(QStringLiteral("column_default"));
            c.generated = r.boolean(QStringLiteral("identity"));
            out.append(c);
        }
    } else {
        // The pk value is the column's position in the primary key, counted from 1, and 0 outside
        // it. It is therefore 1 for the first column of a composite key as well, and the NOT NULL
        // test below is what tells the two apart. The name notnull is quoted because it is an
        // SQLite keyword.
        const db::RowSet rs = m_db.query(
            QStringLiteral("SELECT name, type, \"notnull\" AS nn, dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"),
            { name });
        for (const db::Row r : rs) {
            CatalogueColumn c;
            c.name = r.text(QStringLiteral("name"));
            c.type = sqliteType(r.text(QStringLiteral("type")), &c.length);
            c.notNull = r.integer(QStringLiteral("nn")) != 0;
            c.defaultText = r.text(QStringLiteral("dflt_value"));
            // the schema files declare every key column NOT NULL except the keys the database
            // numbers itself (INTEGER PRIMARY KEY AUTOINCREMENT)
            c.generated = c.type == QLatin1String("INTEGER") && r.integer(QStringLiteral("pk")) == 1 && !c.notNull;
            out.append(c);
        }
    }
    return out;
}

// Each entry describes one constraint. Its two column lists run in parallel: the column at an
// index refers to the parent column at the same index.
QList<CatalogueForeignKey> Catalogue::foreignKeys(const QString& table)
{
    const QString name = m_db.tableName(table);
    QList<CatalogueForeignKey> out;
    QString current;
    // A new entry starts whenever the id changes, so the rows must arrive sorted by id and then by
    // position. Two rows with id 0 and one with id 1 give two entries, the first with two column
    // pairs. The empty test covers the first row whatever its id.
    auto add = [&](const QString& id, const QString& column, const QString& parent, const QString& parentColumn) {
        if (out.isEmpty() || id != current) {
            out.append(CatalogueForeignKey { {}, parent, {} });
            current = id;
        }
        out.last().columns.append(column);
        out.last().parentColumns.append(parentColumn);
    };
    if (postgres()) {
        // Unnesting both key arrays together pairs their elements, and the ordinality keeps the
        // order in which the constraint lists them.
        const db::RowSet rs = m_db.query(
            QStringLiteral(
                "SELECT c.conname AS id, a.attname AS col, p.relname AS parent, pa.attname AS pcol "
                "FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
                "JOIN pg_class p ON p.oid = c.confrelid "
                "CROSS JOIN LATERAL unnest(c.conkey, c.confkey) WITH ORDINALITY AS k(attnum, pattnum, ord) "
                "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.attnum "
                "JOIN pg_attribute pa ON pa.attrelid = c.confrelid AND pa.attnum = k.pattnum "
                "WHERE c.contype = 'f' AND n.nspname = current_schema() AND t.relname = ? ORDER BY c.conname, k.ord"),
            { name });
        for (const db::Row r : rs)
            add(r.text(QStringLiteral("id")), r.text(QStringLiteral("col")), r.text(QStringLiteral("parent")),
                r.text(QStringLiteral("pcol")));
    } else {
        // Here id numbers the constraints of the table and seq the columns within one. The quoted
        // names are SQL keywords.
        const db::RowSet rs = m_db.query(QStringLiteral("SELECT id, \"from\" AS col, \"table\" AS parent, \"to\" AS pcol FROM "
                                                        "pragma_foreign_key_list(?) ORDER BY id, seq"),
            { name });
        for (const db::Row r : rs)
            add(r.text(QStringLiteral("id")), r.text(QStringLiteral("col")), r.text(QStringLiteral("parent")),
                r.text(QStringLiteral("pcol")));
    }
    return out;
}

// Letter case is ignored because PostgreSQL folds unquoted names to lower case: "Mandant" also
// finds "mandant".
bool Catalogue::hasColumn(const QString& table, const QString& column)
{
    const QStringList cols = m_db.columns(table);
    return cols.contains(column, Qt::CaseInsensitive);
}

} // namespace tarvik::test
