#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <limits>
#include <vector>

namespace tarvik::db {

class Database;
class ProcedureRegistry;
class Refusal;
class UnitOfWork;

// Number ranges: a counter per key text and client company (table Nummernkreise), and the
// batch numbers composed from the counters of the batch keys. Keys are compared without regard
// to case ("Log" and "log" are one range).
//
// Every save draws its number with drawNext() inside its own unit of work: the counter is
// raised and read in one statement, so two workstations never get the same number, and a
// save that fails rolls the counter back with everything else.
//
// The batch keys belong to the subsystem that keeps them; it registers their procedures
// (zrp_ZeigeNaechsteNummerCharge: the key's row; zrp_ZieheNaechsteNummerCharge: the row with its
// counter raised, in the caller's unit of work; zrp_SchreibeNaechsteNummerCharge), each row
// with the columns JahrJN, MonatJN, Trennzeichen and WertVon; showing an unknown key gives no
// row, drawing from or writing one is refused (1484).
namespace NumberRanges {

// The last number used, 0 when the range has no row yet.
qint64 show(Database& db, qint32 mandant, const QString& key);
// The largest number a range gives: the largest 64-bit number for the ranges of documents,
// contracts and the stock engine (their numbers go into BIGINT columns), the largest 32-bit
// number for every other range (master data, code tables, stocktakings, posting types and
// log-ins number INTEGER keys).
qint64 largestNumber(const QString& key);
// Whether the program keeps a range of this key (compared without regard to case).
bool isKeyInUse(const QString& key);
// Stores a number as the last one used. The counter never goes backwards: a value below the
// stored one leaves it as it is, so numbers already handed out are not offered again. A value at
// or beyond the range's end (largestNumber), after which no number could be drawn, is refused
// (Refusal, message 1410; checkWritable) and nothing is written.
void write(UnitOfWork& unit, qint32 mandant, const QString& key, qint64 value);
// The message of a counter value that may not be stored (a range or batch key at its end would
// give no further number): Refusal 1410 naming `what`.
void checkWritable(qint64 value, const QString& what, qint64 largest = std::numeric_limits<qint64>::max());
inline constexpr qint32 kMessageAtEnd = 1410;
// zrp_SchreibeNaechsteNummer refuses a client company that does not exist, a key the program
// keeps no range of (empty, made up, Null) and a value below the range's current one.
inline constexpr qint32 kMessageNoClient = 1482;
inline constexpr qint32 kMessageBelowCurrent = 1483;
inline constexpr qint32 kMessageUnknownKey = 1490;
// Client company 0 is the installation: the ranges of the tables every client company shares
// (countries "Laen", bank codes "Banke", tours "TourS") and of the organisation (client companies
// "Manda", delivery addresses "Liefa", staff "Perso") are kept under it, and it has no others.
inline constexpr qint32 kInstallation = 0;
// The installation's ranges are drawn and written under client company 0 only: under any other a
// range row would be made that no part of the program reads (1492, checkClientCompany).
inline constexpr qint32 kMessageInstallationKey = 1492;
// Every draw (drawNext, drawBlock, drawInto: the windows', the module routines' and the
// procedures') refuses, as the setter does, to make a range's row for a client company that does
// not exist (1482, checkClientCompany); the batch-key draw refuses such a client company too.
// zrp_ZieheNaechsteNummer, whose caller names the key, refuses a key the program keeps no range of
// as the setter does (1490); the program's own draws name its own keys. A range at its end (its counter at largestNumber) answers
// every draw with message 1495, followed by the range's key and client company; a batch key at
// its end with 1496, followed by its id and client company. Nothing is drawn either way.
inline constexpr qint32 kMessageRangeAtEnd = 1495;
inline constexpr qint32 kMessageBatchAtEnd = 1496;
// The refusal of a draw from a range whose counter stands at its end.
Refusal rangeAtEnd(qint32 mandant, const QString& key);
// The refusal of a draw from a batch key whose counter stands at the largest 64-bit number.
Refusal batchAtEnd(qint32 mandant, qint32 chargeId);
// Whether a client company exists, as the subsystem that keeps them registers it with the
// procedure registry (registry.part<ClientCompanies>()); zrp_SchreibeNaechsteNummer and every draw
// make a range's row only for one that does.
struct ClientCompanies {
    std::function<bool(Database& db, qint32 mandant)> exists;
};
// The rule the setter and every draw share: a client company that does not exist is refused
// (Refusal 1482, its text beginning with `what`); the installation (0) passes for its own ranges
// (`key` one of Laen, Banke, TourS, Manda, Liefa, Perso) and for no other key, and those ranges
// pass for no other client company (Refusal 1492). An empty `key`
// names a counter kept per client company only (the batch keys).
void checkClientCompany(Database& db, qint32 mandant, const QString& key, const QString& what);
// Raises the counter by one and returns the new number (1 for a range without a row). A counter at
// the range's largest number is refused (Refusal 1495), and nothing is drawn; so is the first draw
// of a range (its row made) for a client company that does not exist (1482).
qint64 drawNext(UnitOfWork& unit, qint32 mandant, const QString& key);
// Raises the counter by `count` (at least 1) at once and returns the first of the `count`
// consecutive numbers so taken: a step that needs several numbers holds the range's row from
// one statement on, at its end, rather than from its first row on.
qint64 drawBlock(UnitOfWork& unit, qint32 mandant, const QString& key, qint64 count);

// Rows of one table that carry numbers drawn with them (drawInto).
struct NumberedRows {
    QString insertInto; // "INSERT INTO Table (Column, ...)"
    int numberColumn = 0; // the column that takes the number (its value in `rows` is replaced)
    bool consecutive = false; // row i takes the first number + i; else every row takes the first
    std::vector<QVariantList> rows; // every column's value, in the order of the columns
};
// Draws `count` numbers (at least 1) and writes the rows that carry them, in the caller's unit of
// work; returns the first number. On PostgreSQL the raise (or the range's first row) and the rows
// (up to 50 a table; any more follow, with the number known) are one statement, so the range's
// row, which every workstation locks, is held from that statement (and the read of its number just
// before it, which tells a range that another workstation has just brought to its end: 1495) to
// the commit only; on SQLite,
// which has one writer at a time anyway, the raise and an INSERT per table. A row that cannot be
// written fails it whole (DbError), and a counter that would pass the largest number too: nothing
// is drawn or written.
qint64 drawInto(UnitOfWork& unit, qint32 mandant, const QString& key, qint64 count, const std::vector<NumberedRows>& tables);

// The batch number that the next receipt with this batch key would get, without taking it;
// empty when the key has no row or a flag is Null.
QString showNextBatch(Database& db, qint32 mandant, qint32 chargeId, const QDate& today);
// Stores the batch key's counter (never backwards).
void writeBatch(UnitOfWork& unit, qint32 mandant, qint32 chargeId, qint64 value);
// Takes the next batch number: raises the key's counter and composes the number from it.
// Empty (and nothing taken) when a flag is Null; Refusal 1496 (and nothing taken) when the
// counter stands at the largest 64-bit number, 1482 for a client company that does not exist, 1484
// for a key the client company does not have.
QString drawNextBatch(UnitOfWork& unit, qint32 mandant, qint32 chargeId, const QDate& today);

// Year (four digits), separator, month (two digits), separator, counter; the year or month
// part is left out with its separator when its flag is off.
QString composeBatchNumber(bool year, bool month, const QString& separator, qint64 counter, const QDate& today);

// zrp_ZeigeNaechsteNummer, zrp_SchreibeNaechsteNummer and zrp_ZieheNaechsteNummer.
void registerProcedures(ProcedureRegistry& registry);

} // namespace NumberRanges
} // namespace tarvik::db
