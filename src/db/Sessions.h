#pragma once

#include <QtGlobal>
#include <functional>

namespace tarvik::db {

class Database;

// Sessions of the program (a log-in: client company and log-in number) that every other
// connection can see alive, whatever computer it runs on.
//
// A connection holds a session from holdSession until it closes: PostgreSQL a session-level
// advisory lock (two-key form) whose keys are a digest of the installation (the connection's
// schema: several installations may share one database), client company and log-in number, seen
// by every connection in pg_locks; SQLite a read lock on one byte of the database file itself,
// far beyond the bytes SQLite locks and the file's contents (the client company in the upper half
// of the offset, the log-in number in the lower), a lock of the connection's own open description
// of the file, so that two connections of one process are two holders. The lock belongs to the
// file, not to a name: whatever path or symbolic link reaches it, and however its neighbours are
// renamed or deleted, every program working in the file sees it. A program that is killed holds
// nothing any more: its process's locks go with it (PostgreSQL: as soon as the server sees the
// connection gone; a computer that lost its power, once TCP keep-alive notices).

// SQLite: opens the connection's own description of the database file before the engine opens
// it (Database::open), and refuses, with DbError(ConnectionFailed) naming the file, a file with
// more than one name in the file system (hard links): SQLite keeps a lock and a write-ahead log
// per name, so programs working through two names would not see each other. Nothing on
// PostgreSQL. releaseSessions lets go of it.
// It also marks in the file the name (canonical path) the connection works under, and refuses,
// naming both, a file another program works in under another name (renamed while it ran,
// reached through a bind mount): SQLite would keep a second journal beside the second name;
// and a file whose journal beside the name is used by programs working in another file (the
// file was replaced while they ran).
void attachDatabaseFile(Database& db);

// SQLite: whether some program works in the database file at `path` now: SQLite's locks of the
// file or of the shared memory beside the name (`path`-shm), a session or a name marked in it.
// False when there is no file; a lock that cannot be asked counts as in use.
bool databaseFileInUse(const QString& path);

// SQLite, before a unit of work: refuses, with DbError(ConnectionFailed) naming the file, when
// the connection's path no longer names the file it opened (renamed, moved or replaced while
// the program ran): its commits would go into a journal beside a name that no longer reaches
// its file. Nothing on PostgreSQL.
void checkDatabaseFile(const Database& db);
// Whether the connection's path no longer names the file it opened (false on PostgreSQL).
bool databaseFileMoved(const Database& db);

// Holds the session on `db` until `db` closes. Throws DbError when it cannot be held.
void holdSession(Database& db, qint32 mandant, qint32 loginId);

// Whether some connection holds the session now. A lock that cannot be asked counts as held, so
// that a session is never taken for ended on a guess.
bool sessionHeld(Database& db, qint32 mandant, qint32 loginId);

// Whether `db` itself holds the session: the program of this connection logged in under it.
bool sessionHeldHere(const Database& db, qint32 mandant, qint32 loginId);

// Lets go of a session `db` holds (a log-in whose record could not be written); nothing when it
// holds none. Called outside a transaction (PostgreSQL refuses every statement in one that
// failed).
void releaseSession(Database& db, qint32 mandant, qint32 loginId);

// The connection closes: what it held goes (Database's destructor).
void releaseSessions(const Database& db);

// PostgreSQL: the connection was opened again after the server had ended its session, and with it
// the session locks: each session it held is locked again through `takeLock` (the advisory lock's
// two keys; true when granted), so that no other program takes it for ended. A session another
// program locked meanwhile is no longer held here.
void sessionsReopened(const Database& db, const std::function<bool(qint32, qint32)>& takeLock);

} // namespace tarvik::db
