#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace tarvik::db {

class Database;

struct SchemaFile {
    int number = 0;
    QString name; // file name, e.g. "0301_mandanten.sql"
    QString folder; // subsystem folder, e.g. "partners"
    QString path; // where it is read from
};

// The schema as a chain of numbered SQL files (see docs/DATA-MODEL.md), applied in the order of
// their number and recorded in SchemaVersion. The chain is append-only: an applied file is
// never applied again, and a file whose text changed after it was applied is reported.
class Migrations {
public:
    // `root` holds <folder>/schema/NNNN_name.sql; the default is the compiled-in resources.
    explicit Migrations(QString root = QStringLiteral(":/tarvik"));

    QList<SchemaFile> files() const; // all, sorted by number; throws for duplicate numbers
    QList<SchemaFile> pending(Database& db) const; // not yet applied
    QStringList changedSinceApplied(Database& db) const; // applied files whose text differs now
    bool isEmpty(Database& db) const; // no SchemaVersion table yet
    // Applies every pending file, each in one transaction. Returns the files applied. On SQLite
    // the text lengths are then guarded (textLengthGuards) whenever a file was applied or the
    // guards are missing.
    QList<SchemaFile> apply(Database& db) const;

    // SQLite keeps any text in a VARCHAR(n) column; PostgreSQL refuses a longer one. So that both
    // engines refuse it, every table with such columns gets a trigger before INSERT and one
    // before UPDATE that aborts with "value too long for column <table>.<column> (<n>)". Made
    // afresh in one transaction (the schema may have changed); nothing on PostgreSQL.
    static void textLengthGuards(Database& db);

    // Splits a schema file into statements (";" at the end of a statement, outside quotes and
    // comments).
    static QStringList statements(const QString& sql);

private:
    void ensureVersionTable(Database& db) const;
    QString m_root;
};

// Base rows: <folder>/data/[NN_]<Table>.tsv files (see docs/DATA-MODEL.md). Every base row the
// database has been given is remembered by table and key in Basiszeilen, so a load adds only
// the base rows new since the last one: a base row the user changed stays changed, and one the
// user deleted stays deleted. A row whose key exists already (a row of the user's own) is kept
// as it is. Existing number ranges (Nummernkreise) are raised to a base row's value, never
// lowered, so keys drawn later do not collide with base rows added by an upgrade.
class BaseData {
public:
    explicit BaseData(QString root = QStringLiteral(":/tarvik"));
    struct Result {
        int files = 0;
        int inserted = 0;
        int kept = 0;
    };
    Result load(Database& db) const;

    // The base-row files in the order they are loaded, the table a file fills and its text.
    QList<QFileInfo> files() const;
    static QString tableOf(const QFileInfo& file);
    static QString read(const QString& path);

    // One .tsv file parsed: header and rows ("\N" is Null).
    struct Table {
        QStringList columns;
        QList<QVariantList> rows;
    };
    static Table parse(const QString& text);

private:
    static void ensureLoadedTable(Database& db);
    QString m_root;
};

} // namespace tarvik::db
