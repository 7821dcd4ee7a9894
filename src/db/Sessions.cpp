#include "db/Sessions.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tarvik::db {

namespace {

// What one connection holds: its sessions and, on SQLite, the open lock file.
struct Held {
    int file = -1;
    QList<QPair<qint32, qint32>> sessions;
};

QMutex g_mutex;
QHash<const Database*, Held>& held()
{
    static QHash<const Database*, Held> all;
    return all;
}

// The byte of a session in the lock file.
off_t sessionByte(qint32 mandant, qint32 loginId)
{
    return off_t((quint64(quint32(mandant) & 0x7fffffffu) << 32) | quint32(loginId));
}

// The connection's open lock file (opened once), -1 when it cannot be opened (errno says why).
int lockFile(const Database& db, Held& h, bool create)
{
    if (h.file >= 0)
        return h.file;
    const QByteArray path = QFile::encodeName(db.info().dataSource + QStringLiteral("-sitzungen"));
    // Everyone who opens the database must be able to lock it: as widely as the umask allows.
    h.file = ::open(path.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    return h.file;
}

struct flock sessionLock(qint32 mandant, qint32 loginId)
{
    struct flock lock { };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = sessionByte(mandant, loginId);
    lock.l_len = 1;
    return lock;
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
        if (!values::boolean(db.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"), { mandant, loginId }), false))
            throw DbError(ErrorCategory::Other,
                QStringLiteral("The session %1/%2 is held by another connection.").arg(mandant).arg(loginId));
        QMutexLocker lock(&g_mutex);
        held()[&db].sessions.append({ mandant, loginId });
        return;
    }
    QMutexLocker guard(&g_mutex);
    Held& h = held()[&db];
    const int fd = lockFile(db, h, true);
    struct flock lock = sessionLock(mandant, loginId);
    if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0)
        throw DbError(ErrorCategory::Other,
            QStringLiteral("The session %1/%2 cannot be marked in %3-sitzungen: %4")
                .arg(mandant)
                .arg(loginId)
                .arg(db.info().dataSource, QString::fromLocal8Bit(std::strerror(errno))));
    h.sessions.append({ mandant, loginId });
}

bool sessionHeld(Database& db, qint32 mandant, qint32 loginId)
{
    {
        // The own locks of an open file do not show to it.
        QMutexLocker lock(&g_mutex);
        if (held().value(&db).sessions.contains({ mandant, loginId }))
            return true;
    }
    if (db.engine() == Engine::PostgreSQL)
        return !values::isNull(db.scalar(QStringLiteral("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND granted "
                                                        "AND database = (SELECT oid FROM pg_database WHERE datname = "
                                                        "current_database()) AND classid::bigint = ? AND objid::bigint = ? "
                                                        "AND objsubid = 2"),
            { qint64(quint32(mandant)), qint64(quint32(loginId)) }));
    QMutexLocker guard(&g_mutex);
    Held& h = held()[&db];
    const int fd = lockFile(db, h, false);
    if (fd < 0)
        return errno != ENOENT; // no file: no session was ever held
    struct flock lock = sessionLock(mandant, loginId);
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return true;
    return lock.l_type != F_UNLCK;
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
        db.scalar(QStringLiteral("SELECT pg_advisory_unlock(?, ?)"), { mandant, loginId });
    } else {
        QMutexLocker guard(&g_mutex);
        Held& h = held()[&db];
        struct flock lock = sessionLock(mandant, loginId);
        lock.l_type = F_UNLCK;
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
