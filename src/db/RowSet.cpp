#include "db/RowSet.h"

#include "db/DbError.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace tarvik::db {

namespace values {

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString text(const QVariant& v, const QString& ifNull)
{
    if (isNull(v))
        return ifNull;
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs);
    return v.toString();
}

qint64 integer(const QVariant& v, qint64 ifNull)
{
    if (isNull(v))
        return ifNull;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    const double d = v.toDouble(&ok);
    return ok ? qint64(std::llround(d)) : ifNull;
}

double decimal(const QVariant& v, double ifNull)
{
    if (isNull(v))
        return ifNull;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : ifNull;
}

bool boolean(const QVariant& v, bool ifNull)
{
    if (isNull(v))
        return ifNull;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("wahr"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("f") || s == QLatin1String("falsch") || s.isEmpty())
            return false;
    }
    return integer(v, 0) != 0;
}

QDateTime date(const QVariant& v)
{
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s, Qt::ISODate).startOfDay();
    return dt;
}

bool same(const QVariant& a, const QVariant& b)
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb)
        return na && nb;
    const auto numeric = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
        case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
            return true;
        default:
            return false;
        }
    };
    const auto dateLike = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
    };
    if (dateLike(a) || dateLike(b)) {
        const QDateTime da = date(a), db = date(b);
        return da.isValid() && db.isValid() && std::llabs(da.toMSecsSinceEpoch() - db.toMSecsSinceEpoch()) < 1;
    }
    if (numeric(a) || numeric(b)) {
        bool oka = false, okb = false;
        const double x = a.toDouble(&oka), y = b.toDouble(&okb);
        if (oka && okb)
            return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
    }
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

} // namespace values

RowSet::RowSet(QStringList columns) : m_columns(std::move(columns)) {}

RowSet RowSet::fromQuery(QSqlQuery& query, const QStringList* knownColumns)
{
    QStringList columns;
    if (knownColumns) {
        columns = *knownColumns;
    } else {
        const QSqlRecord rec = query.record();
        columns.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            columns.append(rec.fieldName(i));
    }
    RowSet set(columns);
    const int n = int(columns.size());
    if (n == 0)
        return set;
    if (query.isSelect()) {
        while (query.next()) {
            std::vector<QVariant>& chunk = set.chunkForNewRow();
            for (int i = 0; i < n; ++i)
                chunk.push_back(query.value(i));
            ++set.m_rows;
        }
    }
    return set;
}

int RowSet::columnIndex(const QString& name) const
{
    // Narrow results (nearly all) are searched directly; wide ones get an index once.
    constexpr int kLinearLimit = 24;
    if (m_columns.size() <= kLinearLimit) {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    if (m_index.isEmpty()) {
        m_index.reserve(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i) {
            const QString key = m_columns.at(i).toLower();
            if (!m_index.contains(key)) // the first of two equal names wins
                m_index.insert(key, i);
        }
    }
    const auto it = m_index.constFind(name.toLower());
    return it == m_index.constEnd() ? -1 : it.value();
}

int RowSet::requireColumn(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(ErrorCategory::Other, QStringLiteral("The result has no column \"%1\".").arg(name));
    return i;
}

Row RowSet::first() const
{
    if (isEmpty())
        throw DbError(ErrorCategory::NoCurrentRecord, QStringLiteral("The result has no row."));
    return Row(this, 0);
}

std::vector<QVariant>& RowSet::chunkForNewRow()
{
    if ((m_rows & (kChunkRows - 1)) == 0) {
        m_chunks.emplace_back();
        m_chunks.back().reserve(size_t(kChunkRows) * size_t(m_columns.size()));
    }
    return m_chunks.back();
}

void RowSet::appendRow(const QVariantList& values)
{
    if (m_columns.isEmpty())
        return;
    std::vector<QVariant>& chunk = chunkForNewRow();
    for (int i = 0; i < m_columns.size(); ++i)
        chunk.push_back(i < values.size() ? values.at(i) : QVariant());
    ++m_rows;
}

QVariant Row::value(const QString& column) const
{
    return m_set->at(m_index, m_set->requireColumn(column));
}

QVariant Row::value(int column) const
{
    if (column < 0 || column >= m_set->columnCount())
        throw DbError(ErrorCategory::Other, QStringLiteral("The result has no column %1.").arg(column));
    return m_set->at(m_index, column);
}

bool Row::has(const QString& column) const { return m_set->columnIndex(column) >= 0; }
bool Row::isNull(const QString& column) const { return values::isNull(value(column)); }
QString Row::text(const QString& column, const QString& ifNull) const { return values::text(value(column), ifNull); }
qint64 Row::integer(const QString& column, qint64 ifNull) const { return values::integer(value(column), ifNull); }
double Row::decimal(const QString& column, double ifNull) const { return values::decimal(value(column), ifNull); }
bool Row::boolean(const QString& column, bool ifNull) const { return values::boolean(value(column), ifNull); }
QDateTime Row::date(const QString& column) const { return values::date(value(column)); }
QByteArray Row::bytes(const QString& column) const
{
    const QVariant v = value(column);
    return values::isNull(v) ? QByteArray() : v.toByteArray();
}

} // namespace tarvik::db
