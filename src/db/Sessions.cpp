#include "db/Sessions.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::db {

namespace {

// What one connection holds: its sessions and, on SQLite, its own open description of the
// database file (and the file's identity); on PostgreSQL the installation (the connection's
// schema) that its sessions' locks name, read once.
struct Held {
    int file = -1;
    QPair<quint64, quint64> inode { 0, 0 };
    QList<QPair<qint32, qint32>> sessions;
    std::optional<QString> schema;
};

// SQLite: the descriptions of one database file this process opened for sessions. A description
// of the file is closed only when no connection of the process has the file open any more:
// closing any descriptor of a file lets go of every POSIX lock the process holds on it, SQLite's
// own among them (its read lock on the file, which tells other programs that the write-ahead log
// is in use). Until then the description of a connection that closed waits here, its locks
// released.
struct OpenFile {
    int connections = 0;
    QList<int> parked;
};

QMutex g_mutex;
QHash<const Database*, Held>& held()
{
    static QHash<const Database*, Held> all;
    return all;
}
QHash<QPair<quint64, quint64>, OpenFile>& openFiles()
{
    static QHash<QPair<quint64, quint64>, OpenFile> all;
    return all;
}

// Lets go of a connection's description of the database file (g_mutex held): its locks at once,
// the descriptor when the process has no other connection to the file.
void detachFile(Held& h)
{
    if (h.file < 0)
        return;
    struct flock all { };
    all.l_type = F_UNLCK;
    all.l_whence = SEEK_SET;
    (void)::fcntl(h.file, F_OFD_SETLK, &all);
    OpenFile& f = openFiles()[h.inode];
    f.parked.append(h.file);
    h.file = -1;
    if (--f.connections > 0)
        return;
    for (const int fd : std::as_const(f.parked))
        ::close(fd);
    openFiles().remove(h.inode);
}

// --- PostgreSQL ----------------------------------------------------------------------------------

// The installation of the connection: the schema its tables are found in (current_schema(), the
// one of ";Schema=" or else public). Read once per connection, outside the mutex.
QString installation(Database& db)
{
    {
        QMutexLocker lock(&g_mutex);
        if (const auto it = held().constFind(&db); it != held().cend() && it->schema)
            return *it->schema;
    }
    const QString schema = values::text(db.scalar(QStringLiteral("SELECT current_schema()")));
    QMutexLocker lock(&g_mutex);
    held()[&db].schema = schema;
    return schema;
}

// The two keys of a session's advisory lock: the first 64 bits of a SHA-256 over installation,
// client company and log-in number. The lock space is the whole database, shared by every schema
// in it; the digest keeps the installations apart (two sessions share a key only by a chance of
// one in 2^64, and the one would then merely wait for the other).
QPair<qint32, qint32> lockKeysOf(const QString& installation, qint32 mandant, qint32 loginId)
{
    const QByteArray text = QStringLiteral("Sitzung\n%1\n%2\n%3").arg(installation).arg(mandant).arg(loginId).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    const auto word = [&digest](int at) {
        quint32 w = 0;
        for (int i = 0; i < 4; ++i)
            w = (w << 8) | quint8(digest.at(at + i));
        return w;
    };
    return { qint32(word(0)), qint32(word(4)) };
}

QPair<qint32, qint32> lockKeys(Database& db, qint32 mandant, qint32 loginId)
{
    return lockKeysOf(installation(db), mandant, loginId);
}

// --- SQLite --------------------------------------------------------------------------------------

// The database file by its canonical path (a symbolic link resolved), as messages name it.
QString databaseFile(const Database& db)
{
    const QFileInfo info(db.info().dataSource);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The byte of a session in the database file: far beyond SQLite's own lock bytes (from 1 GiB on,
// 512 of them) and beyond any size the file reaches, so its locks never meet SQLite's: the
// client company in bits 32 to 61 (two companies 2^30 apart share a byte, and a session of one
// then merely counts as held while the other's is), the log-in number in the lower 32 bits.
off_t sessionByte(qint32 mandant, qint32 loginId)
{
    constexpr quint64 kSessionBytes = quint64(1) << 62;
    return off_t(kSessionBytes | (quint64(quint32(mandant) & 0x3fffffffu) << 32) | quint32(loginId));
}

struct flock sessionLock(qint32 mandant, qint32 loginId, short type)
{
    struct flock lock { };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = sessionByte(mandant, loginId);
    lock.l_len = 1;
    return lock;
}

// Whether another open file locks the session's byte (asked as for a write lock, which every
// lock of it stands in the way of: also the write locks of programs before read locks).
// Unanswerable counts as held.
bool lockedElsewhere(int fd, qint32 mandant, qint32 loginId)
{
    struct flock lock = sessionLock(mandant, loginId, F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return true;
    return lock.l_type != F_UNLCK;
}

} // namespace

void holdSession(Database& db, qint32 mandant, qint32 loginId)
{
    {
        QMutexLocker lock(&g_mutex);
        if (held().value(&db).sessions.contains({ mandant, loginId }))
            return;
    }
    if (db.engine() == Engine::PostgreSQL) {
        const QPair<qint32, qint32> keys = lockKeys(db, mandant, loginId);
        if (!values::boolean(db.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"), { keys.first, keys.second }), false))
            throw DbError(ErrorCategory::Other,
                QStringLiteral("The session %1/%2 is held by another connection.").arg(mandant).arg(loginId));
        QMutexLocker lock(&g_mutex);
        held()[&db].sessions.append({ mandant, loginId });
        return;
    }
    QMutexLocker guard(&g_mutex);
    Held& h = held()[&db];
    const int fd = h.file;
    const auto fehler = [&](const QString& grund) {
        return DbError(ErrorCategory::Other,
            QStringLiteral("The session %1/%2 cannot be marked in %3: %4")
                .arg(mandant)
                .arg(loginId)
                .arg(databaseFile(db), grund));
    };
    if (fd < 0)
        throw fehler(QStringLiteral("the connection has not opened the file for its sessions"));
    // Read locks do not keep each other out: a session another program holds is refused here.
    if (lockedElsewhere(fd, mandant, loginId))
        throw fehler(QStringLiteral("another program holds it"));
    struct flock lock = sessionLock(mandant, loginId, F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0)
        throw fehler(QString::fromLocal8Bit(std::strerror(errno)));
    h.sessions.append({ mandant, loginId });
}

void sessionsReopened(const Database& db, const std::function<bool(qint32, qint32)>& takeLock)
{
    QMutexLocker lock(&g_mutex);
    const auto it = held().find(&db);
    if (it == held().end() || !it->schema)
        return;
    // A session whose lock another program took meanwhile is no longer this connection's.
    it->sessions.removeIf([&](const QPair<qint32, qint32>& s) {
        const QPair<qint32, qint32> keys = lockKeysOf(*it->schema, s.first, s.second);
        return !takeLock(keys.first, keys.second);
    });
}

bool sessionHeld(Database& db, qint32 mandant, qint32 loginId)
{
    {
        // The own locks of an open file do not show to it.
        QMutexLocker lock(&g_mutex);
        if (held().value(&db).sessions.contains({ mandant, loginId }))
            return true;
    }
    if (db.engine() == Engine::PostgreSQL) {
        const QPair<qint32, qint32> keys = lockKeys(db, mandant, loginId);
        return !values::isNull(db.scalar(QStringLiteral("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND granted "
                                                        "AND database = (SELECT oid FROM pg_database WHERE datname = "
                                                        "current_database()) AND classid::bigint = ? AND objid::bigint = ? "
                                                        "AND objsubid = 2"),
            { qint64(quint32(keys.first)), qint64(quint32(keys.second)) }));
    }
    QMutexLocker guard(&g_mutex);
    const int fd = held().value(&db).file;
    if (fd < 0)
        return true; // unanswerable: held
    return lockedElsewhere(fd, mandant, loginId);
}

bool sessionHeldHere(const Database& db, qint32 mandant, qint32 loginId)
{
    QMutexLocker lock(&g_mutex);
    return held().value(&db).sessions.contains({ mandant, loginId });
}

void releaseSession(Database& db, qint32 mandant, qint32 loginId)
{
    {
        QMutexLocker lock(&g_mutex);
        if (!held().value(&db).sessions.contains({ mandant, loginId }))
            return;
    }
    if (db.engine() == Engine::PostgreSQL) {
        const QPair<qint32, qint32> keys = lockKeys(db, mandant, loginId);
        db.scalar(QStringLiteral("SELECT pg_advisory_unlock(?, ?)"), { keys.first, keys.second });
    } else {
        QMutexLocker guard(&g_mutex);
        Held& h = held()[&db];
        struct flock lock = sessionLock(mandant, loginId, F_UNLCK);
        if (h.file >= 0)
            ::fcntl(h.file, F_OFD_SETLK, &lock);
    }
    QMutexLocker lock(&g_mutex);
    held()[&db].sessions.removeAll({ mandant, loginId });
}

void releaseSessions(const Database& db)
{
    QMutexLocker lock(&g_mutex);
    const auto it = held().find(&db);
    if (it == held().end())
        return;
    detachFile(*it);
    held().erase(it);
}

void attachDatabaseFile(Database& db)
{
    if (db.engine() != Engine::SQLite)
        return;
    const QString path = db.info().dataSource;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return; // opening the connection says that the file is not there
        throw DbError(ErrorCategory::ConnectionFailed,
            QStringLiteral("The database file %1 cannot be opened: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        // Left open: which file it is cannot be told, so closing it might take the locks of
        // another connection to the same file.
        const int error = errno;
        throw DbError(ErrorCategory::ConnectionFailed,
            QStringLiteral("The database file %1 cannot be opened: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    {
        QMutexLocker lock(&g_mutex);
        Held& h = held()[&db];
        detachFile(h);
        h.file = fd;
        h.inode = { quint64(st.st_dev), quint64(st.st_ino) };
        ++openFiles()[h.inode].connections;
    }
    // SQLite keeps the lock and the write-ahead log of a database beside the name it was opened
    // by: a file with two names would have two of each, and programs working through the two
    // names would take each other's sessions and locks for free and overwrite each other's
    // commits. Refused, naming the file; releaseSessions lets go of the description.
    if (S_ISREG(st.st_mode) && st.st_nlink > 1)
        throw DbError(ErrorCategory::ConnectionFailed,
            QStringLiteral("The database file %1 has %2 names in the file system (hard links). SQLite would keep a "
                           "lock and a journal for each name, and programs working through different names would "
                           "overwrite each other's work. The database is opened only through a file with one name: "
                           "remove the other names, or copy the file when a second one is wanted.")
                .arg(databaseFile(db))
                .arg(qulonglong(st.st_nlink)));
}

} // namespace tarvik::db
