#pragma once

#include "db/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace tarvik::db {
class Database;
struct ProcedureInfo;
} // namespace tarvik::db

namespace tarvik::shell {

// What the database browser knows about the connected database, per engine, and how it runs
// what the administrator types. Names that go into SQL come from the catalogue and are quoted.
namespace modDatenbankBrowser {

// The schema's tables, without the engine's own catalogue tables and without tables whose
// names begin with "zC" (any case), sorted by name.
QStringList Tabellen(db::Database& db);
// The schema's views, sorted by name.
QStringList Sichten(db::Database& db);
// The registered procedures (without names beginning with "sp_" or "dt_"), sorted by name.
QList<const db::ProcedureInfo*> Prozeduren(const db::Database& db);
// The parameter names of a procedure in their order, as declared ("@Mandant").
QStringList Parameter(const db::ProcedureInfo& procedure);

// The statement a procedure node puts into the statement box: "execute " and the name, then a
// " ?" per parameter joined by "," and a blank ("execute zrp_X ?, ? "); without parameters
// "execute zrp_X".
QString Platzhalter(const db::ProcedureInfo& procedure);

// A table or column name quoted for SQL (double quotes, inner quotes doubled).
QString Bezeichner(const QString& name);

// Tables whose names begin with "SYS" in any case are shown read-only.
bool NurLesen(const QString& tabelle);

// The kind of number a column holds, by its declared type (INTEGER, BIGINT, SMALLINT: whole
// numbers; NUMERIC, DECIMAL, REAL, DOUBLE, FLOAT: decimals); Keine for every other column.
enum class Zahl { Keine, Ganz, Dezimal };
// The kinds of the named columns of a table, in their order (columns not found: Keine).
QList<Zahl> Zahlspalten(db::Database& db, const QString& tabelle, const QStringList& spalten);
// A typed cell of a number column as the value it is written as: the number in German ("1,5",
// "1.234,5") or C ("1.5") spelling, a whole number for a whole-number column. Nothing when the
// text is no such number (SQLite would keep it as text and compare and sum it as one).
std::optional<QVariant> ZahlLesen(Zahl art, const QString& text);

// "execute NAME v1, v2" (or "exec"): the procedure and its values in parameter order. Values
// are separated by commas; 'text in single quotes' keeps commas and blanks ('' is a quote),
// NULL is Null, anything else is taken as typed without the blanks around it. nullopt when the
// text is not such a call.
struct Aufruf {
    QString prozedur;
    QList<std::optional<QString>> werte; // nullopt: NULL
};
std::optional<Aufruf> AufrufLesen(const QString& text);

// Calls a procedure through the registry: each value converted to the declared type of its
// parameter (numbers with "." or ",", Booleans as 1/0, true/false, ja/nein, dates as
// yyyy-MM-dd or dd.MM.yyyy) and bound by name in parameter order. Throws DbError for an unknown
// procedure, too many values, a placeholder "?" left in, or a value of the wrong kind.
db::RowSet AufrufAusfuehren(db::Database& db, const Aufruf& aufruf);

// How a typed statement is run.
enum class Art {
    Abfrage, // SELECT / WITH / VALUES: rows, read page by page
    Liste, // PRAGMA / EXPLAIN / SHOW: rows, read at once
    Anweisung, // INSERT / UPDATE / DELETE: run in a unit of work, rows counted
    Schema, // anything else (CREATE, ALTER, DROP, ...): run in a unit of work
};
Art ArtVon(const QString& sql);

// A statement without its trailing semicolons and blanks.
QString OhneAbschluss(const QString& sql);

// Runs a statement of kind Anweisung or Schema in a unit of work on the connection; returns the
// number of rows changed (0 for schema statements). The connection's schema cache is dropped
// after a schema statement.
qint64 AnweisungAusfuehren(db::Database& db, const QString& sql);

} // namespace modDatenbankBrowser
} // namespace tarvik::shell
