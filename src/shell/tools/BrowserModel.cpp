/*
 * Holds one result in memory and serves it to a Qt view. loadTable, loadQuery and showRows each
 * build a Page and pass it to takePage, which resets the model; afterwards they set the table
 * fields that decide whether cells can be edited. fetchMore runs the stored statement again with
 * the number of rows held as the offset. setData finds the row by its key values in memory, writes
 * one cell, reads the row back and replaces the copy. Typed text that is no number goes to
 * m_refused, which data consults before the stored rows.
 */
#include "shell/tools/BrowserModel.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "shell/tools/modDatenbankBrowser.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace tarvik::shell {

namespace browser = modDatenbankBrowser;

BrowserModel::BrowserModel(db::Database& db, QObject* parent)
    : QAbstractTableModel(parent)
    , m_db(db)
{
}

BrowserModel::Page BrowserModel::readPage(const QString& sql, const QVariantList& params, qsizetype offset) const
{
    QVariantList values = params;
    // The order matters: the statements end in LIMIT ? OFFSET ?, so the page size is bound first
    // and the offset last, after the statement's own values.
    values << kPageSize << qint64(offset);
    const db::RowSet rs = m_db.query(sql, values);
    Page page;
    page.columns = rs.columns();
    page.rows.reserve(rs.size());
    const int n = rs.columnCount();
    for (qsizetype r = 0; r < rs.size(); ++r) {
        QVariantList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row.append(rs.at(r, c));
        page.rows.append(std::move(row));
    }
    return page;
}

void BrowserModel::takePage(Page page, const QString& sql, const QVariantList& params, bool atEnd)
{
    beginResetModel();
    m_sql = sql;
    m_params = params;
    m_columns = std::move(page.columns);
    m_rows = std::move(page.rows);
    m_atEnd = atEnd;
    // Refused texts are keyed by row and column position, so keeping them across a reset would
    // mark unrelated cells of the new result.
    m_refused.clear();
    endResetModel();
}

// The page, the catalogue columns and the number kinds are read before takePage, so a throw from
// one of them leaves the rows on show as they were.
void BrowserModel::loadTable(const QString& table)
{
    const QString name = m_db.tableName(table);
    const QStringList key = m_db.primaryKey(name);
    QString sql = QStringLiteral("SELECT * FROM ") + browser::Bezeichner(name);
    // Each page is a separate statement, so the key order keeps rows from being repeated or
    // skipped between two offsets.
    if (!key.isEmpty()) {
        QStringList order;
        for (const QString& k : key)
            order.append(browser::Bezeichner(k));
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    Page page = readPage(sql, {}, 0);
    // A cell is written back under its column's name as the catalogue spells it: a result may name
    // its columns as the schema declares them, which a quoted name on PostgreSQL does not match.
    const QStringList katalog = m_db.columns(name);
    for (QString& spalte : page.columns)
        for (const QString& k : katalog)
            if (k.compare(spalte, Qt::CaseInsensitive) == 0) {
                spalte = k;
                break;
            }
    // A short page means the end. With 600 rows the pages hold 256, 256 and 88; with exactly 256
    // rows the end shows only when the next read returns nothing.
    const bool atEnd = page.rows.size() < kPageSize;
    QList<int> positions;
    for (const QString& k : key) {
        // A key column that the result lacks stays at -1, which turns editing off below because
        // the row could not be addressed.
        int found = -1;
        for (int j = 0; j < page.columns.size() && found < 0; ++j)
            if (page.columns.at(j).compare(k, Qt::CaseInsensitive) == 0)
                found = j;
        positions.append(found);
    }
    QList<browser::Zahl> numberKinds = browser::Zahlspalten(m_db, name, page.columns);
    takePage(std::move(page), sql, {}, atEnd);
    m_table = name;
    m_keyColumns = positions;
    m_numberKinds = std::move(numberKinds);
    // Views have no primary key, so only tables become editable.
    m_editable = !key.isEmpty() && !positions.contains(-1) && !browser::NurLesen(name);
}

// The typed statement becomes a derived table, so paging works around a LIMIT of its own; the name
// q is there because some databases demand one for a derived table.
void BrowserModel::loadQuery(const QString& sql)
{
    const QString pageSql
        = QStringLiteral("SELECT * FROM (") + browser::OhneAbschluss(sql) + QStringLiteral(") q LIMIT ? OFFSET ?");
    Page page = readPage(pageSql, {}, 0);
    const bool atEnd = page.rows.size() < kPageSize;
    takePage(std::move(page), pageSql, {}, atEnd);
    m_table.clear();
    m_keyColumns.clear();
    m_numberKinds.clear();
    m_editable = false;
}

void BrowserModel::showRows(const db::RowSet& rs)
{
    Page page;
    page.columns = rs.columns();
    for (qsizetype r = 0; r < rs.size(); ++r) {
        QVariantList row;
        for (int c = 0; c < rs.columnCount(); ++c)
            row.append(rs.at(r, c));
        page.rows.append(std::move(row));
    }
    // With m_atEnd true, canFetchMore answers false and fetchMore returns early, so the empty
    // statement stored here is not run.
    takePage(std::move(page), QString(), {}, true);
    m_table.clear();
    m_keyColumns.clear();
    m_numberKinds.clear();
    m_editable = false;
}

QVariant BrowserModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(row).value(column);
}

int BrowserModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: Qt asks with a valid parent for the children of a cell, and there are
    // none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BrowserModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant BrowserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // This comes before the stored value, so display and editor both get the typed text back,
    // while m_rows still holds the old value.
    if (const auto a = m_refused.constFind({ index.row(), index.column() }); a != m_refused.constEnd()) {
        // refused text: kept as typed, in red, until it is corrected
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return a.value();
        if (role == Qt::ForegroundRole)
            return QBrush(QColor(255, 0, 0));
        return {};
    }
    const QVariant v = value(index.row(), index.column());
    const bool isNull = db::values::isNull(v);
    switch (role) {
    case Qt::DisplayRole:
        if (isNull)
            return QStringLiteral("NULL");
        if (v.typeId() == QMetaType::QByteArray)
            return QStringLiteral("<%1 Bytes>").arg(v.toByteArray().size());
        return v.toString();
    case Qt::EditRole:
        // Null opens as an empty editor and setData turns empty text into Null, so confirming an
        // untouched Null cell keeps it Null.
        return isNull ? QString() : v.toString();
    case Qt::ForegroundRole:
        return isNull ? QVariant(QBrush(QColor(150, 150, 150))) : QVariant();
    case Qt::FontRole:
        if (isNull) {
            QFont f;
            f.setItalic(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant BrowserModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns.at(section)) : QVariant();
    return section + 1;
}

Qt::ItemFlags BrowserModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Binary cells are shown only as a size such as <12 Bytes>, so they are kept out of the text
    // editor.
    if (m_editable && index.isValid() && value(index.row(), index.column()).typeId() != QMetaType::QByteArray)
        f |= Qt::ItemIsEditable;
    return f;
}

// Returns true only after the write is committed and the row in memory replaced; a refused text or
// a database error returns false and leaves m_rows as it was.
bool BrowserModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_editable)
        return false;
    const QString text = value.toString();
    const QPair<int, int> cell { index.row(), index.column() };
    // An emptied cell is Null; a number column takes only a number.
    QVariant newValue;
    if (!text.isEmpty()) {
        const std::optional<QVariant> number
            = browser::ZahlLesen(m_numberKinds.value(index.column(), browser::Zahl::Keine), text);
        if (!number) {
            m_refused.insert(cell, text);
            Q_EMIT dataChanged(index, index);
            Q_EMIT notANumber(m_columns.at(index.column()), text);
            return false;
        }
        newValue = *number;
    }
    const QVariantList& row = m_rows.at(index.row());
    QString sql = QStringLiteral("UPDATE ") + browser::Bezeichner(m_table) + QStringLiteral(" SET ")
        + browser::Bezeichner(m_columns.at(index.column())) + QStringLiteral(" = ? WHERE ");
    // The new value fills the ? of SET and the key values follow in the order of the conditions.
    // For key columns a and b this gives SET c = ? WHERE a = ? AND b = ? with the values new, a,
    // b.
    QVariantList values { newValue };
    QStringList conditions;
    for (const int k : std::as_const(m_keyColumns)) {
        conditions.append(browser::Bezeichner(m_columns.at(k)) + QStringLiteral(" = ?"));
        values.append(row.at(k));
    }
    sql += conditions.join(QStringLiteral(" AND "));
    try {
        db::UnitOfWork unit(m_db);
        // Any count other than 1 throws before the commit, and the catch below reports it through
        // failed.
        if (unit.exec(sql, values) != 1)
            throw db::DbError(
                db::ErrorCategory::Conflict, QStringLiteral("Die Zeile gibt es nicht mehr; bitte die Tabelle neu öffnen."));
        // The row as the database keeps it now (types and defaults applied).
        QString readPage = QStringLiteral("SELECT * FROM ") + browser::Bezeichner(m_table) + QStringLiteral(" WHERE ")
            + conditions.join(QStringLiteral(" AND "));
        // When a key column itself was edited, the row now has the new key: changing 5 to 7
        // updates WHERE key = 5 but reads back WHERE key = 7.
        QVariantList key;
        for (const int k : std::as_const(m_keyColumns))
            key.append(k == index.column() ? newValue : row.at(k));
        const db::RowSet rs = unit.query(readPage, key);
        unit.commit();
        QVariantList reread;
        if (!rs.isEmpty())
            for (int c = 0; c < rs.columnCount(); ++c)
                reread.append(rs.at(0, c));
        // If the row was not found again or has a different number of columns, the old row is kept
        // and just the edited cell is changed.
        m_rows[index.row()] = reread.size() == m_columns.size() ? reread : row;
        if (reread.size() != m_columns.size())
            m_rows[index.row()][index.column()] = newValue;
    } catch (const std::exception& e) {
        Q_EMIT failed(QString::fromUtf8(e.what()));
        return false;
    }
    m_refused.remove(cell);
    // The whole row is announced, since reading it back may have changed other columns too.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

bool BrowserModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void BrowserModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    Page page;
    try {
        page = readPage(m_sql, m_params, m_rows.size());
    } catch (const std::exception& e) {
        // Ends the paging after an error; otherwise the view would keep asking for the same page
        // and raise the message again and again.
        m_atEnd = true;
        Q_EMIT failed(QString::fromUtf8(e.what()));
        return;
    }
    m_atEnd = page.rows.size() < kPageSize;
    if (page.rows.isEmpty())
        return;
    // Qt wants the first and last new row, both inclusive: 256 rows held and 88 read give 256 to
    // 343. An empty page has returned already, as it has no such range.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.rows.size() - 1));
    m_rows += page.rows;
    endInsertRows();
}

} // namespace tarvik::shell
