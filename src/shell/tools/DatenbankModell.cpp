/*
 * Gives a Qt view the rows of a table, a query or a finished result, following the same steps as
 * BrowserModel except that column names stay as the result spells them. The three loading methods
 * fill a Seite, let uebernehmen swap it in under a model reset, and then set the table name, key
 * positions, number kinds and edit flag. Scrolling leads through canFetchMore to fetchMore, which
 * appends the next page. An edit goes through setData, which either notes the text in m_abgelehnt
 * or updates the database and then the row in memory.
 */
#include "shell/tools/DatenbankModell.h"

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

DatenbankModell::DatenbankModell(db::Database& db, QObject* parent)
    : QAbstractTableModel(parent)
    , m_db(db)
{
}

// Runs one page of a statement that must end in LIMIT ? OFFSET ?, and copies the result into plain
// lists. It changes no member, so a throw leaves the model as it is.
DatenbankModell::Seite DatenbankModell::lesen(const QString& sql, const QVariantList& params, qsizetype offset) const
{
    QVariantList werte = params;
    werte << kSeite << qint64(offset);
    const db::RowSet rs = m_db.query(sql, werte);
    Seite seite;
    seite.spalten = rs.columns();
    seite.zeilen.reserve(rs.size());
    const int n = rs.columnCount();
    for (qsizetype r = 0; r < rs.size(); ++r) {
        QVariantList zeile;
        zeile.reserve(n);
        for (int c = 0; c < n; ++c)
            zeile.append(rs.at(r, c));
        seite.zeilen.append(std::move(zeile));
    }
    return seite;
}

// Replaces the rows together with the statement that continues them, so fetchMore cannot append
// pages of an earlier result. The table fields are not touched here; each caller sets them
// afterwards.
void DatenbankModell::uebernehmen(Seite seite, const QString& sql, const QVariantList& params, bool ende)
{
    beginResetModel();
    m_sql = sql;
    m_params = params;
    m_spalten = std::move(seite.spalten);
    m_zeilen = std::move(seite.zeilen);
    m_ende = ende;
    m_abgelehnt.clear();
    endResetModel();
}

void DatenbankModell::tabelleLaden(const QString& tabelle)
{
    const QString name = m_db.tableName(tabelle);
    const QStringList schluessel = m_db.primaryKey(name);
    QString sql = QStringLiteral("SELECT * FROM ") + browser::Bezeichner(name);
    // Without a fixed order the database may return rows differently for each page, and OFFSET
    // would then repeat some and miss others. A view or a table without a key is read unsorted.
    if (!schluessel.isEmpty()) {
        QStringList order;
        for (const QString& k : schluessel)
            order.append(browser::Bezeichner(k));
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    Seite seite = lesen(sql, {}, 0);
    // Fewer rows than asked for means nothing follows. A page that is exactly full leaves the
    // question open, and fetchMore then settles it with one more read, possibly an empty one.
    const bool ende = seite.zeilen.size() < kSeite;
    QList<int> positionen;
    for (const QString& k : schluessel) {
        int gefunden = -1;
        // The search stops at the first match and ignores case, so a key ID finds a result column
        // id. Without a match, -1 is stored and the table stays read-only.
        for (int j = 0; j < seite.spalten.size() && gefunden < 0; ++j)
            if (seite.spalten.at(j).compare(k, Qt::CaseInsensitive) == 0)
                gefunden = j;
        positionen.append(gefunden);
    }
    // Has to run before the next line, which moves the column names out of seite.
    QList<browser::Zahl> zahlen = browser::Zahlspalten(m_db, name, seite.spalten);
    uebernehmen(std::move(seite), sql, {}, ende);
    m_tabelle = name;
    m_schluessel = positionen;
    m_zahlen = std::move(zahlen);
    // Views have no primary key, so only tables become editable.
    m_bearbeitbar = !schluessel.isEmpty() && !positionen.contains(-1) && !browser::NurLesen(name);
}

void DatenbankModell::abfrageLaden(const QString& sql)
{
    const QString seitenSql
        = QStringLiteral("SELECT * FROM (") + browser::OhneAbschluss(sql) + QStringLiteral(") q LIMIT ? OFFSET ?");
    Seite seite = lesen(seitenSql, {}, 0);
    const bool ende = seite.zeilen.size() < kSeite;
    uebernehmen(std::move(seite), seitenSql, {}, ende);
    // Clears what an earlier table left behind; with the old name and keys still set and editing
    // on, setData would address that table with rows of this query.
    m_tabelle.clear();
    m_schluessel.clear();
    m_zahlen.clear();
    m_bearbeitbar = false;
}

void DatenbankModell::zeilenZeigen(const db::RowSet& rs)
{
    Seite seite;
    seite.spalten = rs.columns();
    for (qsizetype r = 0; r < rs.size(); ++r) {
        QVariantList zeile;
        for (int c = 0; c < rs.columnCount(); ++c)
            zeile.append(rs.at(r, c));
        seite.zeilen.append(std::move(zeile));
    }
    // The result is already complete, so it is marked as ended and no statement is kept for
    // further pages.
    uebernehmen(std::move(seite), QString(), {}, true);
    m_tabelle.clear();
    m_schluessel.clear();
    m_zahlen.clear();
    m_bearbeitbar = false;
}

// A position outside the result gives an invalid QVariant instead of an assertion, and so does a
// row that is shorter than the column list.
QVariant DatenbankModell::wert(int row, int column) const
{
    if (row < 0 || row >= m_zeilen.size() || column < 0 || column >= m_spalten.size())
        return {};
    return m_zeilen.at(row).value(column);
}

int DatenbankModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int DatenbankModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_spalten.size());
}

QVariant DatenbankModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (const auto a = m_abgelehnt.constFind({ index.row(), index.column() }); a != m_abgelehnt.constEnd()) {
        // refused text: kept as typed, in red, until it is corrected
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return a.value();
        if (role == Qt::ForegroundRole)
            return QBrush(QColor(255, 0, 0));
        // Other roles get nothing, so a refused cell over a stored Null shows the typed text
        // without the italic font of Null.
        return {};
    }
    const QVariant v = wert(index.row(), index.column());
    const bool leer = db::values::isNull(v);
    switch (role) {
    case Qt::DisplayRole:
        if (leer)
            return QStringLiteral("NULL");
        // Binary content is shown by its length alone, for example <2048 Bytes>; flags keeps such
        // a cell from being edited.
        if (v.typeId() == QMetaType::QByteArray)
            return QStringLiteral("<%1 Bytes>").arg(v.toByteArray().size());
        return v.toString();
    case Qt::EditRole:
        return leer ? QString() : v.toString();
    case Qt::ForegroundRole:
        return leer ? QVariant(QBrush(QColor(150, 150, 150))) : QVariant();
    case Qt::FontRole:
        if (leer) {
            QFont f;
            f.setItalic(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant DatenbankModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_spalten.size() ? QVariant(m_spalten.at(section)) : QVariant();
    // Sections count from 0 while the row labels count from 1.
    return section + 1;
}

Qt::ItemFlags DatenbankModell::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_bearbeitbar && index.isValid() && wert(index.row(), index.column()).typeId() != QMetaType::QByteArray)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatenbankModell::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_bearbeitbar)
        return false;
    const QString text = value.toString();
    const QPair<int, int> zelle { index.row(), index.column() };
    // An emptied cell is Null; a number column takes only a number.
    QVariant neu;
    if (!text.isEmpty()) {
        // An empty optional means that the text does not fit the column's number kind. A column
        // with no entry in m_zahlen is treated as Keine.
        const std::optional<QVariant> zahl = browser::ZahlLesen(m_zahlen.value(index.column(), browser::Zahl::Keine), text);
        if (!zahl) {
            // Nothing has been sent to the database yet. The text is stored before dataChanged, so
            // the repaint already finds it in data.
            m_abgelehnt.insert(zelle, text);
            Q_EMIT dataChanged(index, index);
            Q_EMIT keineZahl(m_spalten.at(index.column()), text);
            return false;
        }
        neu = *zahl;
    }
    const QVariantList& zeile = m_zeilen.at(index.row());
    QString sql = QStringLiteral("UPDATE ") + browser::Bezeichner(m_tabelle) + QStringLiteral(" SET ")
        + browser::Bezeichner(m_spalten.at(index.column())) + QStringLiteral(" = ? WHERE ");
    QVariantList werte { neu };
    QStringList bedingungen;
    // The key values come from the row in memory, not from the new input, so an edited key column
    // is still found under its old value. A composite key adds one condition per column.
    for (const int k : std::as_const(m_schluessel)) {
        bedingungen.append(browser::Bezeichner(m_spalten.at(k)) + QStringLiteral(" = ?"));
        werte.append(zeile.at(k));
    }
    sql += bedingungen.join(QStringLiteral(" AND "));
    try {
        db::UnitOfWork unit(m_db);
        if (unit.exec(sql, werte) != 1)
            throw db::DbError(
                db::ErrorCategory::Conflict, QStringLiteral("Die Zeile gibt es nicht mehr; bitte die Tabelle neu öffnen."));
        // The row as the database keeps it now (types and defaults applied).
        QString lesen = QStringLiteral("SELECT * FROM ") + browser::Bezeichner(m_tabelle) + QStringLiteral(" WHERE ")
            + bedingungen.join(QStringLiteral(" AND "));
        // Reads with the key as it is after the update: if the key column went from 12 to 15, this
        // asks for 15, because 12 no longer finds the row.
        QVariantList schluessel;
        for (const int k : std::as_const(m_schluessel))
            schluessel.append(k == index.column() ? neu : zeile.at(k));
        const db::RowSet rs = unit.query(lesen, schluessel);
        // The row is read back before the commit, and m_zeilen changes only after it, so a failed
        // commit leaves the old row on show.
        unit.commit();
        QVariantList wieder;
        if (!rs.isEmpty())
            for (int c = 0; c < rs.columnCount(); ++c)
                wieder.append(rs.at(0, c));
        m_zeilen[index.row()] = wieder.size() == m_spalten.size() ? wieder : zeile;
        // Without a matching row from the database, the typed value goes into the old row so that
        // the grid still shows what was written.
        if (wieder.size() != m_spalten.size())
            m_zeilen[index.row()][index.column()] = neu;
    } catch (const std::exception& e) {
        Q_EMIT fehler(QString::fromUtf8(e.what()));
        return false;
    }
    // A valid value has replaced an earlier refused one; if the mark stayed, data would go on
    // showing the old text in red.
    m_abgelehnt.remove(zelle);
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

bool DatenbankModell::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_ende;
}

void DatenbankModell::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_ende)
        return;
    Seite seite;
    try {
        // The number of rows held is the next offset. New rows are only appended, so the positions
        // stored in m_abgelehnt stay valid.
        seite = lesen(m_sql, m_params, m_zeilen.size());
    } catch (const std::exception& e) {
        // After a failed read the rows so far remain, and paging stops until something is loaded
        // again.
        m_ende = true;
        Q_EMIT fehler(QString::fromUtf8(e.what()));
        return;
    }
    m_ende = seite.zeilen.size() < kSeite;
    if (seite.zeilen.isEmpty())
        return;
    // The rows must be added between begin and end, and the range must match the number appended,
    // or attached views lose track of the model.
    beginInsertRows({}, int(m_zeilen.size()), int(m_zeilen.size() + seite.zeilen.size() - 1));
    m_zeilen += seite.zeilen;
    endInsertRows();
}

} // namespace tarvik::shell
