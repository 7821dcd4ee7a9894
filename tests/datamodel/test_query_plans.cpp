// The query plans of every registered procedure over a database of realistic size: the demo
// client company, then 10,000 rows more in every table, with the planner's statistics gathered.
// Each procedure is called with values taken from the demo data; every statement it runs is
// explained (SQLite: EXPLAIN QUERY PLAN, PostgreSQL: EXPLAIN), and a table read in full — or,
// on SQLite, searched by the client column alone — although the statement compares a column
// that leads an index of the table with a value fails the test, unless the scan is listed below
// with its reason. A full scan where an index would
// serve makes a call grow with the table: what was quick on the demo data is slow a year later.
#include "datamodel/Catalogue.h"
#include "db/DbError.h"
#include "db/UnitOfWork.h"
#include "shell/DemoData.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace tarvik;
using tarvik::test::Catalogue;
using tarvik::test::CatalogueColumn;
using tarvik::test::DbTest;

namespace {

constexpr int kRows = 10000;

// Full scans that are right, by procedure and table (lower case), with the reason.
struct AcceptedScan {
    const char* procedure;
    const char* table;
    const char* reason;
};
const AcceptedScan kAccepted[] = {
    { "zrp_MenuePersonalAnzeigen", "menue", "every menu item is listed with the person's rights beside it" },
    { "zrp_PersonalMenueAnlegen", "menue", "every menu item is read to give a new person a row for each" },
    { "zrp_Lagerhauptgruppen", "lagerhauptgruppen",
        "the class filter is optional (? = 0 OR LagerklasseID = ?): the client's groups are listed, a short list" },
    { "zrp_Warenhauptgruppen", "warenhauptgruppen",
        "the class filter is optional (? = 0 OR WarenklasseID = ?): the client's groups are listed, a short list" },
    { "zrp_AllePreislistenAnzeigen", "preislistenkopf",
        "the client's price lists of one kind are listed for the customer window: a short list the flag narrows little" },
};

bool accepted(const QString& procedure, const QString& table)
{
    for (const AcceptedScan& a : kAccepted) {
        if ((qstrcmp(a.procedure, "*") == 0 || procedure.compare(QLatin1String(a.procedure), Qt::CaseInsensitive) == 0)
            && table.compare(QLatin1String(a.table), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Values the columns' checks allow, by column or by table and column.
QString checkedValue(const QString& table, const QString& column)
{
    static const std::map<QString, QString> values {
        { QStringLiteral("provisionslauf"), QStringLiteral("i % 4") },
        { QStringLiteral("provisionssatz"), QStringLiteral("i % 100") },
        { QStringLiteral("bankenstamm.art"), QStringLiteral("'K'") },
        { QStringLiteral("keylength"), QStringLiteral("128") },
        { QStringLiteral("verarbeitungsstatus"), QStringLiteral("10") },
        { QStringLiteral("keyparent"), QStringLiteral("NULL") },
    };
    auto it = values.find((table + u'.' + column).toLower());
    if (it == values.end())
        it = values.find(column.toLower());
    return it == values.end() ? QString() : it->second;
}

class QueryPlans : public DbTest {
protected:
    bool postgres() const { return database.engine() == db::Engine::PostgreSQL; }

    // The value of one column for row i of the bulk rows: distinct per row where the column is
    // part of a key, the demo client company in the client column.
    QString valueOf(const QString& table, const CatalogueColumn& c, bool key, bool wholeKey)
    {
        const QString name = c.name.toLower();
        if (name == QLatin1String("mandant") && !wholeKey)
            return QString::number(shell::DemoData::kMandant);
        if (const QString checked = checkedValue(table, name); !checked.isEmpty())
            return checked;
        const QString type = c.type.toUpper();
        if (type == QLatin1String("SMALLINT"))
            return key ? QStringLiteral("(10000 + i)") : QStringLiteral("0");
        if (type == QLatin1String("INTEGER") || type == QLatin1String("BIGINT") || wholeKey)
            return QStringLiteral("(1000000 + i)");
        if (type.startsWith(QLatin1String("NUMERIC")))
            return key ? QStringLiteral("i") : QStringLiteral("(i % 100)");
        if (type == QLatin1String("TIMESTAMP") || type == QLatin1String("DATE"))
            return postgres() ? QStringLiteral("(TIMESTAMP '2026-01-01 00:00:00' + i * INTERVAL '1 minute')")
                              : QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', '2026-01-01', '+' || i || ' minutes')");
        if (type == QLatin1String("BLOB"))
            return c.notNull ? (postgres() ? QStringLiteral("''::bytea") : QStringLiteral("X''")) : QStringLiteral("NULL");
        // text: the row number, short enough for the column
        const QString text = QStringLiteral("CAST(i AS TEXT)");
        if (c.length > 0 && c.length < 6)
            return QStringLiteral("substr(%1, 1, %2)").arg(text).arg(c.length);
        return QStringLiteral("('Z' || %1)").arg(text);
    }

    // 10,000 rows more in one table, all of the demo client company.
    void fill(const QString& table, Catalogue& catalogue)
    {
        const QSet<QString> key = [&] {
            QSet<QString> k;
            for (const QString& c : db().primaryKey(table))
                k.insert(c.toLower());
            return k;
        }();
        QStringList names, values;
        for (const CatalogueColumn& c : catalogue.columns(table)) {
            if (c.generated)
                continue;
            names.append(c.name);
            values.append(valueOf(table, c, key.contains(c.name.toLower()), key.size() == 1 && key.contains(c.name.toLower())));
        }
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO %1 (%2) SELECT %3 FROM n")
                      .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
            { kRows });
        unit.commit();
    }

    // A value of the demo data for a parameter of that name: the first of a column so named.
    QVariant demoValue(const QString& parameter, const db::ParamDecl& decl, Catalogue& catalogue,
        const std::map<QString, QString>& tableOfColumn)
    {
        const QString name = db::Params::normalise(parameter).toString();
        if (name.compare(QLatin1String("Mandant"), Qt::CaseInsensitive) == 0)
            return shell::DemoData::kMandant;
        if (const auto it = tableOfColumn.find(name.toLower()); it != tableOfColumn.end()) {
            const QString client = catalogue.hasColumn(it->second, QStringLiteral("Mandant"))
                ? QStringLiteral(" AND Mandant = %1").arg(shell::DemoData::kMandant)
                : QString();
            const QVariant v = db().scalar(
                QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL%3 ORDER BY 1 LIMIT 1").arg(name, it->second, client));
            if (!db::values::isNull(v))
                return v;
        }
        switch (decl.kind()) {
        case db::ParamKind::Integer:
        case db::ParamKind::Decimal:
            return 1;
        case db::ParamKind::Date:
            return QDateTime(QDate(2026, 5, 4), QTime(0, 0));
        case db::ParamKind::Flag:
            return false;
        case db::ParamKind::Binary:
            return QByteArray();
        case db::ParamKind::Text:
            break;
        }
        return QStringLiteral("1");
    }

    // A value as SQL text, for PostgreSQL's EXPLAIN of a statement (EXPLAIN is not prepared).
    static QString literal(const QVariant& v)
    {
        if (db::values::isNull(v))
            return QStringLiteral("NULL");
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return v.toString();
        case QMetaType::QByteArray:
            return QStringLiteral("'\\x%1'::bytea").arg(QString::fromLatin1(v.toByteArray().toHex()));
        default: {
            QString text = db::values::text(v);
            text.replace(u'\'', QLatin1String("''"));
            return u'\'' + text + u'\'';
        }
        }
    }

    // The columns of each index of a table, in index order (lower case).
    QList<QStringList> indexes(const QString& table)
    {
        const db::RowSet rs = postgres()
            ? db().query(QStringLiteral("SELECT i.relname AS ix, a.attname AS col FROM pg_index x "
                                        "JOIN pg_class t ON t.oid = x.indrelid JOIN pg_class i ON i.oid = x.indexrelid "
                                        "JOIN LATERAL unnest(x.indkey) WITH ORDINALITY k(attnum, n) ON true "
                                        "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
                                        "WHERE t.relname = lower(?) AND t.relnamespace = to_regnamespace(current_schema())::oid "
                                        "ORDER BY i.relname, k.n"),
                { table })
            : db().query(QStringLiteral("SELECT il.name AS ix, ii.name AS col FROM pragma_index_list(?) il "
                                        "JOIN pragma_index_info(il.name) ii ORDER BY il.name, ii.seqno"),
                { table });
        QList<QStringList> out;
        QString current;
        for (const db::Row r : rs) {
            if (out.isEmpty() || r.text(QStringLiteral("ix")) != current) {
                current = r.text(QStringLiteral("ix"));
                out.append(QStringList());
            }
            out.last().append(r.text(QStringLiteral("col")).toLower());
        }
        return out;
    }

    // Whether the statement compares a column of the table with a value (col = ?, col IN (?))
    // that leads an index of it, after the client column: then reading the table in full, or
    // every row of the client, is what the index should have spared.
    bool indexServes(const QString& sql, const QString& table, Catalogue& catalogue)
    {
        static const QRegularExpression compared(
            QStringLiteral("(\\w+)\\s*(?:=\\s*\\?|IN\\s*\\(\\s*\\?)"), QRegularExpression::CaseInsensitiveOption);
        QSet<QString> filters;
        for (QRegularExpressionMatchIterator it = compared.globalMatch(sql); it.hasNext();) {
            const QString column = it.next().captured(1).toLower();
            if (catalogue.hasColumn(table, column))
                filters.insert(column);
        }
        for (const QStringList& index : indexes(table)) {
            for (const QString& column : index) {
                if (column == QLatin1String("mandant"))
                    continue;
                if (!filters.contains(column))
                    break;
                return true;
            }
        }
        return false;
    }

    // The tables an explained statement reads in full (lower case).
    QStringList fullScans(const QString& sql, const QVariantList& values, const QSet<QString>& tables)
    {
        QStringList scanned;
        if (postgres()) {
            QString text;
            qsizetype v = 0;
            QChar quote;
            for (const QChar c : sql) {
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                    text += c;
                } else if (c == u'\'' || c == u'"') {
                    quote = c;
                    text += c;
                } else if (c == u'?' && v < values.size()) {
                    text += literal(values.at(v++));
                } else {
                    text += c;
                }
            }
            // EXPLAIN cannot be prepared: a function of the session runs it on the text.
            db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.plan(statement text) RETURNS SETOF text "
                                           "LANGUAGE plpgsql AS $$ BEGIN RETURN QUERY EXECUTE 'EXPLAIN ' || statement; END $$"));
            static const QRegularExpression seq(QStringLiteral("Seq Scan on (\\w+)"));
            for (const db::Row r : db().query(QStringLiteral("SELECT * FROM pg_temp.plan(?)"), { text })) {
                const QRegularExpressionMatch m = seq.match(db::values::text(r.value(0)));
                if (m.hasMatch() && tables.contains(m.captured(1).toLower()))
                    scanned.append(m.captured(1).toLower());
            }
            return scanned;
        }
        // SQLite names a table by its alias where the statement gives one. A search by the client
        // column alone reads every row of the client: a full scan as well.
        static const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)"));
        static const QRegularExpression clientOnly(
            QStringLiteral("^SEARCH (\\w+) USING (?:COVERING )?INDEX \\S+ \\(Mandant=\\?\\)$"),
            QRegularExpression::CaseInsensitiveOption);
        for (const db::Row r : db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values)) {
            const QString detail = db::values::text(r.value(3));
            QRegularExpressionMatch m = scan.match(detail);
            if (!m.hasMatch())
                m = clientOnly.match(detail);
            if (!m.hasMatch())
                continue;
            QString name = m.captured(1).toLower();
            if (!tables.contains(name)) {
                const QRegularExpression aliased(
                    QStringLiteral("(\\w+)\\s+(?:AS\\s+)?%1\\b").arg(QRegularExpression::escape(m.captured(1))),
                    QRegularExpression::CaseInsensitiveOption);
                QRegularExpressionMatchIterator it = aliased.globalMatch(sql);
                name.clear();
                while (it.hasNext() && name.isEmpty()) {
                    const QString candidate = it.next().captured(1).toLower();
                    if (tables.contains(candidate))
                        name = candidate;
                }
            }
            if (!name.isEmpty())
                scanned.append(name);
        }
        return scanned;
    }
};

} // namespace

TEST_F(QueryPlans, NoProcedureReadsATableInFullWhereAnIndexServes)
{
    ASSERT_TRUE(shell::DemoData::create(db(), QStringLiteral("Plan-Kennwort-1")).created);
    Catalogue catalogue(db());
    QSet<QString> tables;
    std::map<QString, QString> tableOfColumn; // the first table with a column of that name
    for (const QString& t : catalogue.baseTables()) {
        tables.insert(t.toLower());
        for (const CatalogueColumn& c : catalogue.columns(t))
            tableOfColumn.emplace(c.name.toLower(), t);
    }

    // The parameters first, from the demo data as a person would meet it.
    const db::ProcedureRegistry& registry = database.procedures();
    std::map<QString, db::Params> calls;
    for (const db::ProcedureInfo* p : registry.list()) {
        db::Params params;
        for (const db::ParamDecl& decl : p->params)
            params.add(decl.name, demoValue(decl.name, decl, catalogue, tableOfColumn));
        calls.emplace(p->name, params);
    }

    // Then every table grows by 10,000 rows, checked by nothing but the engine's keys.
    db().execDirect(
        postgres() ? QStringLiteral("SET session_replication_role = replica") : QStringLiteral("PRAGMA foreign_keys = OFF"));
    QStringList notFilled;
    for (const QString& t : catalogue.baseTables()) {
        try {
            fill(t, catalogue);
        } catch (const db::DbError& e) {
            notFilled.append(t + QStringLiteral(": ") + e.description());
        }
    }
    db().execDirect(
        postgres() ? QStringLiteral("SET session_replication_role = origin") : QStringLiteral("PRAGMA foreign_keys = ON"));
    EXPECT_TRUE(notFilled.isEmpty()) << notFilled.join(u'\n').toStdString();
    db().analyze(true);

    // Every call's statements, in a unit of work that is rolled back.
    struct Statement {
        QString procedure;
        QString sql;
        QVariantList values;
    };
    std::vector<Statement> statements;
    QSet<QString> seen;
    for (const auto& [name, params] : calls) {
        QString current = name;
        db().setStatementObserver([&](const QString& sql, const QVariantList& values) {
            if (!seen.contains(sql)) {
                seen.insert(sql);
                statements.push_back({ current, sql, values });
            }
        });
        try {
            db::UnitOfWork unit(db());
            db().call(name, params);
        } catch (const std::exception&) {
            // A refusal of the demo values still ran the statements before it.
        }
        db().setStatementObserver({});
    }
    ASSERT_GT(statements.size(), registry.list().size()) << "the calls ran their statements";

    QStringList unexplained;
    for (const Statement& st : statements) {
        QStringList scans;
        try {
            db::UnitOfWork unit(db());
            scans = fullScans(st.sql, st.values, tables);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << st.procedure.toStdString()
                          << ": the statement cannot be explained: " << e.description().toStdString() << "\n"
                          << st.sql.toStdString();
            continue;
        }
        for (const QString& table : scans) {
            if (indexServes(st.sql, table, catalogue) && !accepted(st.procedure, table))
                unexplained.append(QStringLiteral("%1 reads %2 in full: %3").arg(st.procedure, table, st.sql.simplified()));
        }
    }
    EXPECT_TRUE(unexplained.isEmpty()) << unexplained.size() << " full scans:\n" << unexplained.join(u'\n').toStdString();
}
