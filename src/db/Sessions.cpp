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

// What one connection holds: its sessions and, on SQLite, the open lock file; on PostgreSQL the
// installation (the connection's schema) that its sessions' locks name, read once.
struct Held {
    int file = -1;
    QList<QPair<qint32, qint32>> sessions;
    std::optional<QString> schema;
};

QMutex g_mutex;
QHash<const Database*, Held>& held()
{
    static QHash<const Database*, Held> all;
    return all;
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

// The database file by its canonical path: a link to it, or another spelling of its path, names
// the same file and so the same lock file.
QString databaseFile(const Database& db)
{
    const QFileInfo info(db.info().dataSource);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The connection's open lock file (opened once), -1 when it cannot be opened (errno says why).
// It is opened for reading only: a session is held with a read lock, which every other open file
// sees, so whoever may read the lock file may hold and ask sessions, whoever made it. The file
// takes the database file's own mode (made by root: its owner too), as SQLite gives its journal,
// so that every user who opens the database can open it, whatever the umask of the one who made
// it.
int lockFile(const Database& db, Held& h, bool create)
{
    if (h.file >= 0)
        return h.file;
    const QString file = databaseFile(db);
    struct stat datenbank { };
    const bool bekannt = ::stat(QFile::encodeName(file).constData(), &datenbank) == 0;
    const mode_t mode = bekannt ? (datenbank.st_mode & 0777) : 0644;
    h.file = ::open(
        QFile::encodeName(file + QStringLiteral("-sitzungen")).constData(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), mode);
    if (h.file < 0 || !bekannt)
        return h.file;
    // A lock file is never written, so it is always empty: its mode where the umask (of this
    // program or of one before) took bits from it, its owner where root made it, as far as this
    // user may set them.
    struct stat datei { };
    if (::fstat(h.file, &datei) == 0 && datei.st_size == 0) {
        if ((datei.st_mode & 0777) != mode)
            (void)::fchmod(h.file, mode);
        if (::geteuid() == 0 && (datei.st_uid != datenbank.st_uid || datei.st_gid != datenbank.st_gid))
            (void)::fchown(h.file, datenbank.st_uid, datenbank.st_gid);
    }
    return h.file;
}

// The byte of a session in the lock file.
off_t sessionByte(qint32 mandant, qint32 loginId)
{
    return off_t((quint64(quint32(mandant) & 0x7fffffffu) << 32) | quint32(loginId));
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
    const int fd = lockFile(db, h, true);
    const auto fehler = [&](const QString& grund) {
        return DbError(ErrorCategory::Other,
            QStringLiteral("The session %1/%2 cannot be marked in %3-sitzungen: %4")
                .arg(mandant)
                .arg(loginId)
                .arg(databaseFile(db), grund));
    };
    if (fd < 0)
        throw fehler(QString::fromLocal8Bit(std::strerror(errno)));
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
    Held& h = held()[&db];
    const int fd = lockFile(db, h, false);
    if (fd < 0)
        return errno != ENOENT; // no file: no session was ever held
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
    if (it->file >= 0)
        ::close(it->file);
    held().erase(it);
}

} // namespace tarvik::db
