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
// no number is refused (keineZahl) and stays in the cell as typed, marked, until it is
// corrected or the table is read again.
class DatenbankModell : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kSeite = 256;

    explicit DatenbankModell(db::Database& db, QObject* parent = nullptr);

    // A table or view by its catalogue name; reads the first page. Throws DbError; the model
    // is unchanged then.
    void tabelleLaden(const QString& tabelle);
    // A typed SELECT / WITH / VALUES; reads the first page. Throws DbError; the model is
    // unchanged then.
    void abfrageLaden(const QString& sql);
    // Rows already read (a procedure's result, PRAGMA, ...).
    void zeilenZeigen(const db::RowSet& rows);

    bool istBearbeitbar() const { return m_bearbeitbar; }
    const QString& tabelle() const { return m_tabelle; }
    const QStringList& spalten() const { return m_spalten; }
    QVariant wert(int row, int column) const;
    // The statement that reads the next page, with the offset as its last value.
    const QString& seitenAbfrage() const { return m_sql; }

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
    void fehler(const QString& text);
    // A number column's cell was given text that is no number; nothing was written.
    void keineZahl(const QString& spalte, const QString& text);

private:
    struct Seite {
        QStringList spalten;
        QVector<QVariantList> zeilen;
    };
    Seite lesen(const QString& sql, const QVariantList& params, qsizetype offset) const;
    void uebernehmen(Seite seite, const QString& sql, const QVariantList& params, bool ende);

    db::Database& m_db;
    QString m_sql; // pages: m_sql with LIMIT and OFFSET bound after m_params
    QVariantList m_params;
    bool m_ende = true; // every row is read
    QString m_tabelle; // the table shown (editable when m_bearbeitbar)
    bool m_bearbeitbar = false;
    QStringList m_spalten;
    QList<int> m_schluessel; // positions of the primary-key columns
    QList<modDatenbankBrowser::Zahl> m_zahlen; // the number kind of each column of the table
    QHash<QPair<int, int>, QString> m_abgelehnt; // (row, column): typed text refused, shown as typed
    QVector<QVariantList> m_zeilen;
};

} // namespace tarvik::shell
