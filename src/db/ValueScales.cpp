#include "db/ValueScales.h"

#include "db/Amounts.h"
#include "db/BoundColumns.h"
#include "db/ConnectionSetup.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Refusal.h"

#include <QSqlQuery>
#include <optional>
#include <sqlite3.h>

namespace tarvik::db {

QVariant inScale(const QVariant& v, int scale)
{
    if (scale < 0 || values::isNull(v))
        return v;
    // Rounded first, then checked: the number the column would keep is the one that must fit.
    const auto kept = [scale](const Decimal& d) {
        const auto refuse = [&d] {
            return Refusal(kMessageTooLarge,
                QStringLiteral("The number %1 is too large for its column (at most %2).")
                    .arg(d.toString(), largestAmount().toString()));
        };
        Decimal r = d;
        if (scale < Decimal::kScale) {
            try {
                r = d.rounded(scale, kBindRounding);
            } catch (const DecimalError&) {
                throw refuse(); // rounded past the program's numbers
            }
        }
        if (!amountKept(r))
            throw refuse();
        return r;
    };
    if (v.typeId() == QMetaType::QString) {
        if (const std::optional<Decimal> d = Decimal::parseC(*static_cast<const QString*>(v.constData())))
            return QVariant::fromValue(kept(*d));
        return v;
    }
    if (Decimal::isDecimal(v)) {
        const Decimal d = kept(v.value<Decimal>());
        return scale < Decimal::kScale ? QVariant::fromValue(d) : v;
    }
    return v;
}

namespace {
// The NUMERIC columns of a table with their scales (lower-case names), read once per table and
// connection into `known`; none when the catalogue could not be read (asked again next time).
std::optional<QHash<QString, int>> tableScales(Database& db, sqlite3* sqlite, const QSqlDatabase& connection,
    QHash<QString, QHash<QString, int>>& known, const QString& table)
{
    if (const auto it = known.constFind(table); it != known.constEnd())
        return it.value();
    QHash<QString, int> scales;
    if (sqlite) {
        const QByteArray t = table.toUtf8();
        for (const QString& column : db.columns(table)) {
            const char* type = nullptr;
            if (sqlite3_table_column_metadata(
                    sqlite, nullptr, t.constData(), column.toUtf8().constData(), &type, nullptr, nullptr, nullptr, nullptr)
                    == SQLITE_OK
                && type) {
                if (const int scale = declaredScale(QString::fromUtf8(type)); scale >= 0)
                    scales.insert(column.toLower(), scale);
            }
        }
    } else {
        // Straight from the catalogue, not through the statement cache and its observer: the
        // NUMERIC columns with a declared scale (typmod: precision << 16 | scale, plus 4).
        QSqlQuery q(connection);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT attname, atttypmod FROM pg_attribute WHERE attrelid = to_regclass(?) "
                                      "AND atttypid = 1700 AND atttypmod >= 4 AND attnum > 0 AND NOT attisdropped")))
            return std::nullopt;
        q.addBindValue(quotedIdentifier(table));
        if (!q.exec())
            return std::nullopt; // a transaction that failed already
        while (q.next())
            scales.insert(q.value(0).toString().toLower(), (q.value(1).toInt() - 4) & 0xffff);
    }
    known.insert(table, scales);
    return scales;
}
} // namespace

std::vector<int> writtenScales(Database& db, sqlite3* sqlite, const QSqlDatabase& connection,
    QHash<QString, QHash<QString, int>>& known, const QString& sql, bool& complete, QString* prepared)
{
    complete = true;
    const BoundColumns target = boundColumns(sql);
    if (target.table.isEmpty())
        return {};
    QString table;
    QStringList byPosition;
    try {
        table = db.tableName(target.table);
        if (target.byPosition)
            byPosition = db.columns(table);
    } catch (const DbError&) {
        return {}; // a table the catalogue does not know: the engine will say so
    }
    const std::optional<QHash<QString, int>> ofTable = tableScales(db, sqlite, connection, known, table);
    if (!ofTable) {
        complete = false;
        return {};
    }
    std::vector<int> scales(size_t(target.columns.size()), -1);
    bool any = false;
    for (qsizetype i = 0; i < target.columns.size(); ++i) {
        QString column = target.columns.at(i);
        if (target.byPosition && !column.isEmpty()) {
            const qsizetype n = column.mid(1).toLongLong();
            column = n < byPosition.size() ? byPosition.at(n) : QString();
        }
        if (column.isEmpty())
            continue;
        scales[size_t(i)] = ofTable->value(column.toLower(), -1);
        any = any || scales[size_t(i)] >= 0;
    }
    if (prepared) {
        // from the last to the first, so that the earlier positions stay as they are
        QString text = sql;
        for (auto sum = target.sums.rbegin(); sum != target.sums.rend(); ++sum) {
            const QString was = text.mid(sum->from, sum->to - sum->from);
            const QString now = db.dialect().sumInScale(was, ofTable->value(sum->column.toLower(), -1));
            if (now != was)
                text.replace(sum->from, sum->to - sum->from, now);
        }
        if (text != sql)
            *prepared = text;
    }
    if (!any)
        scales.clear();
    return scales;
}

} // namespace tarvik::db
