#pragma once

#include "shell/tools/modDatenbankBrowser.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace tarvik::db {
class Database;
class RowSet;
} // namespace tarvik::db

namespace tarvik::shell {

// The rows the database browser shows, read page by page as the grid scrolls (canFetchMore /
// fetchMore): a table or view, a typed query, or the rows a procedure returned. A table with a
// primary key whose name does not begin with "SYS" is editable: a changed cell is written at
// once (UPDATE of that one column, the row found by its key, in a unit of work). A cell of a
// number column takes a number in German or C spelling and stores it as a number; text that is
// no number is refused (notANumber) and stays in the cell as typed, marked, until it is
// corrected or the table is read again.
class BrowserModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kPageSize = 256;

    explicit BrowserModel(db::Database& db, QObject* parent = nullptr);

    // A table or view by its catalogue name; reads the first page. Throws DbError; the model
    // is unchanged then.
    void loadTable(const QString& table);
    // A typed SELECT / WITH / VALUES; reads the first page. Throws DbError; the model is
    // unchanged then.
    void loadQuery(const QString& sql);
    // Rows already read (a procedure's result, PRAGMA, ...).
    void showRows(const db::RowSet& rows);

    bool isEditable() const { return m_editable; }
    const QString& table() const { return m_table; }
    const QStringList& columns() const { return m_columns; }
    QVariant value(int row, int column) const;
    // The statement that reads the next page, with the offset as its last value.
    const QString& pageQuery() const { return m_sql; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

Q_SIGNALS:
    // A cell could not be written or a page not read: the database's message.
    void failed(const QString& text);
    // A number column's cell was given text that is no number; nothing was written.
    void notANumber(const QString& column, const QString& text);

private:
    struct Page {
        QStringList columns;
        QVector<QVariantList> rows;
    };
    Page readPage(const QString& sql, const QVariantList& params, qsizetype offset) const;
    void takePage(Page page, const QString& sql, const QVariantList& params, bool atEnd);

    db::Database& m_db;
    QString m_sql; // pages: m_sql with LIMIT and OFFSET bound after m_params
    QVariantList m_params;
    bool m_atEnd = true; // every row is read
    QString m_table; // the table shown (editable when m_bearbeitbar)
    bool m_editable = false;
    QStringList m_columns;
    QList<int> m_keyColumns; // positions of the primary-key columns
    QList<modDatenbankBrowser::Zahl> m_numberKinds; // the number kind of each column of the table
    QHash<QPair<int, int>, QString> m_refused; // (row, column): typed text refused, shown as typed
    QVector<QVariantList> m_rows;
};

} // namespace tarvik::shell
