#pragma once

#include "db/ConnectionInfo.h"

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tarvik::shell {

// The database backup: a full, consistent copy of the connected database into a file of a
// folder of this computer, while others go on working.
//
// SQLite: "VACUUM INTO" the file on a connection of its own: a compact copy (free pages left
// out), read in one read transaction, so it is consistent and the live database is neither
// locked for writers nor changed.
// PostgreSQL: pg_dump in its custom format (-Fc, read back with pg_restore), started with an
// argument list; host, port, user, database and password go to it through its environment, so
// neither the password nor any name appears on its command line.
//
// No time limit applies: a large database takes as long as it takes. A backup never touches
// another backup file (each gets its own name), which is what a copy-only backup means.
namespace modDatensicherung {

// The name of the database: the file's base name for SQLite ("tarvik" for tarvik.db), the
// database name for PostgreSQL.
QString Datenbankname(const db::ConnectionInfo& info);

// "<folder>/<database>_YYYY-MM-DD HHMMSS.BAK".
QString Dateiname(const QString& ordner, const QString& datenbank, const QDateTime& zeit);

// pg_dump's arguments and environment for a dump into `datei`.
QStringList PgDumpArgumente(const db::ConnectionInfo& info, const QString& datei);
QProcessEnvironment PgDumpUmgebung(const db::ConnectionInfo& info);

// Writes the backup and returns the file's path. The file is readable and writable for its
// owner only (0600), as the key file. Throws std::runtime_error with the reason (a folder that
// does not exist, a file of the name that exists, the engine's or pg_dump's error text); a
// partial file is removed.
// Runs in the calling thread; the connection it opens belongs to that thread.
QString Sichern(const db::ConnectionInfo& info, const QString& ordner, const QDateTime& zeit);

// SQLite: puts the backup `sicherung` in the place of the database file of `info`. Refused
// while a program works in the database. The backup is copied beside the database file and
// checked first (a database of this program, intact); the database as it was then goes aside
// together with the files SQLite keeps beside it (-wal, -shm, -journal: they belong to it, and
// after a crash the -wal holds committed work the file alone lacks, which a restored file would
// take for its own) under "<name>_vorher_YYYY-MM-DD HHMMSS.<suffix>", and the copy takes its
// name. Returns the name the former database was put under (empty when there was none).
// Throws std::runtime_error with the reason; nothing is changed then.
QString Wiederherstellen(const db::ConnectionInfo& info, const QString& sicherung, const QDateTime& zeit);

} // namespace modDatensicherung
} // namespace tarvik::shell
