#include "db/Sessions.h"

#include "db/ConnectionSetup.h"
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
#include <limits>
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

// --- the names the file is worked in under ---

// SQLite keeps a database's journal and write-ahead log beside the name it opened the file by,
// so programs working in one file under two names (a renamed file, a bind mount of the file)
// would each keep their own and overwrite each other's work. Every connection therefore marks
// in the file itself the name it works under: a read lock of the name's byte in the name range
// (a 36-bit digest of what decides where the journal lies: the folder, by device and inode, and
// the file's name in it, so that one folder reached through two mounts is one name), and in the
// name's own area a byte per byte of its canonical path (UTF-8: byte c at position i is area +
// i * 256 + c, a zero after the last), so that a program finding another name marked can read
// the path back for its message. The name range lies at 2^61, the areas from 2^61 + 2^60 up to
// the sessions' bytes at 2^62: beyond SQLite's own lock bytes and any size the file reaches.
// Two names share a byte only by a chance of one in 2^36.
constexpr quint64 kNameBytes = quint64(1) << 61;
constexpr quint64 kNameCount = quint64(1) << 36;
constexpr quint64 kNameAreas = kNameBytes + (quint64(1) << 60);
constexpr quint64 kNameAreaSize = quint64(1) << 24;
constexpr int kLongestName = 4095; // bytes of a path marked; a longer one is marked cut

quint64 nameNumber(const QByteArray& name)
{
    const QByteArray digest = QCryptographicHash::hash(name, QCryptographicHash::Sha256);
    quint64 n = 0;
    for (int i = 0; i < 8; ++i)
        n = (n << 8) | quint8(digest.at(i));
    return n & (kNameCount - 1);
}

bool readLock(int fd, quint64 start)
{
    struct flock lock { };
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(start);
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The first byte of [start, start + length) that another open file locks; -1 when none does,
// -2 when it cannot be asked.
qint64 lockedByOther(int fd, quint64 start, quint64 length)
{
    if (length == 0)
        return -1;
    struct flock lock { };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(start);
    lock.l_len = off_t(length);
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return -2;
    if (lock.l_type == F_UNLCK)
        return -1;
    return qMax(qint64(lock.l_start), qint64(start));
}

// The number of the name a file is worked in under at `path` (canonical): its folder's device
// and inode and the file's name in it.
quint64 nameOf(const QString& path)
{
    const QFileInfo info(path);
    struct stat folder { };
    if (::stat(QFile::encodeName(info.absolutePath()).constData(), &folder) != 0)
        return nameNumber(path.toUtf8());
    return nameNumber(QByteArray::number(quint64(folder.st_dev)) + ':' + QByteArray::number(quint64(folder.st_ino)) + '/'
        + QFile::encodeName(info.fileName()));
}

// Marks the name `number` with the path: the path's bytes first, the name's byte last, so that
// whoever sees the name's byte finds the whole path.
bool markName(int fd, quint64 number, const QByteArray& path)
{
    const quint64 area = kNameAreas + number * kNameAreaSize;
    const QByteArray bytes = path.left(kLongestName);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (!readLock(fd, area + quint64(i) * 256 + quint8(bytes.at(i))))
            return false;
    return readLock(fd, area + quint64(bytes.size()) * 256) && readLock(fd, kNameBytes + number);
}

// The path of a name another program works in the file under, other than `ownNumber`; nothing
// when none does. A path that cannot be read back (its program ended meanwhile, the locks
// cannot be asked) reads as "?".
std::optional<QString> otherName(int fd, quint64 ownNumber)
{
    qint64 found = lockedByOther(fd, kNameBytes, ownNumber);
    if (found == -1)
        found = lockedByOther(fd, kNameBytes + ownNumber + 1, kNameCount - ownNumber - 1);
    if (found == -1)
        return std::nullopt;
    if (found < 0)
        return QStringLiteral("?");
    const quint64 area = kNameAreas + (quint64(found) - kNameBytes) * kNameAreaSize;
    QByteArray name;
    for (int i = 0; i <= kLongestName; ++i) {
        const qint64 at = lockedByOther(fd, area + quint64(i) * 256, 256);
        if (at < 0)
            return QStringLiteral("?");
        const int c = int(quint64(at) - area - quint64(i) * 256);
        if (c == 0)
            break;
        name.append(char(c));
    }
    return QString::fromUtf8(name);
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
        const int error = errno;
        if (error == ENOENT)
            return; // opening the connection says that the file is not there
        throw databaseFileFailure(path, 0, error, QString::fromLocal8Bit(std::strerror(error)));
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        // Left open: which file it is cannot be told, so closing it might take the locks of
        // another connection to the same file.
        const int error = errno;
        throw databaseFileFailure(path, 0, error, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (!S_ISREG(st.st_mode)) {
        // A folder or a device: nothing of SQLite's is in it, and no lock was taken.
        ::close(fd);
        const int error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        throw databaseFileFailure(path, 0, error, QString::fromLocal8Bit(std::strerror(error)));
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
    // The name this program works in the file under, marked before the others' are looked for:
    // of two programs opening the file under two names at once, at least one sees the other.
    const QString name = databaseFile(db);
    const quint64 number = nameOf(name);
    if (!markName(fd, number, name.toUtf8()))
        throw DbError(ErrorCategory::ConnectionFailed,
            QStringLiteral("The database file %1 cannot be marked as in use: %2")
                .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
    if (const std::optional<QString> other = otherName(fd, number))
        throw DbError(ErrorCategory::ConnectionFailed,
            QStringLiteral("The database file %1 is open in another program under the name %2 (the file was renamed, "
                           "or it is reached through a bind mount of the file). SQLite keeps the "
                           "journal of a database beside the name it is opened by, and programs working under two "
                           "names would overwrite each other's work. Open the database under the name %2, or close "
                           "the programs working under it first.")
                .arg(name, *other));
    // The journal beside the name used by programs that work in another file: the database file
    // was replaced (a backup copied in, another file moved to its name) while they ran. Their
    // connections hold SQLite's read lock of the shared memory beside the name, and every one of
    // them a lock of its own database file too, which then is not this one: SQLite would read
    // their log as this file's. Asked only by the process's first connection to the file: with
    // one open before, the process holds SQLite's locks of the file itself, and its shared
    // memory must not be opened and closed here (closing would let go of SQLite's own locks).
    // The mutex is held until the descriptor is closed: no other connection of the process
    // comes to the file meanwhile.
    bool journalUsed = false;
    {
        QMutexLocker lock(&g_mutex);
        if (openFiles().value(held().value(&db).inode).connections > 1)
            return;
        const int journal = ::open(QFile::encodeName(name + QStringLiteral("-shm")).constData(), O_RDONLY | O_CLOEXEC);
        if (journal < 0)
            return;
        journalUsed = lockedByOther(journal, 120, 16) >= 0;
        // A journal in use stays open: one user may be this very process (a connection to the
        // file that was replaced), whose locks closing would let go of.
        if (!journalUsed)
            ::close(journal);
    }
    const bool fileUsed = lockedByOther(fd, quint64(1) << 30, 512) != -1;
    if (journalUsed && !fileUsed)
        throw DbError(ErrorCategory::ConnectionFailed,
            QStringLiteral("The journal files %1-wal and %1-shm beside the database file %1 are in use by a program "
                           "that works in another file: the database file was replaced or moved while programs worked "
                           "in it. Close every program working in the database, then open it again.")
                .arg(name));
}

bool databaseFileInUse(const QString& path)
{
    // SQLite's lock bytes (from 1 GiB on, 512 of them), then everything from the names on:
    // names and sessions. In the shared memory beside the name, SQLite's lock bytes 120 to 135,
    // among them the read lock every connection using that journal holds.
    constexpr quint64 kSqliteLocks = quint64(1) << 30;
    const auto held = [](const QString& file, std::initializer_list<QPair<quint64, quint64>> ranges) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno != ENOENT;
        // A file this process works in is in use; the descriptor waits with the others, since
        // closing it would let go of the process's locks on the file.
        struct stat st { };
        if (::fstat(fd, &st) != 0)
            return true;
        {
            QMutexLocker lock(&g_mutex);
            const auto it = openFiles().find({ quint64(st.st_dev), quint64(st.st_ino) });
            if (it != openFiles().end()) {
                it->parked.append(fd);
                return true;
            }
        }
        bool inUse = false;
        for (const auto& [start, length] : ranges)
            inUse = inUse || lockedByOther(fd, start, length) != -1;
        ::close(fd);
        return inUse;
    };
    return held(path, { { kSqliteLocks, 512 }, { kNameBytes, quint64(std::numeric_limits<off_t>::max()) - kNameBytes } })
        || held(path + QStringLiteral("-shm"), { { 120, 16 } });
}

bool databaseFileMoved(const Database& db)
{
    if (db.engine() != Engine::SQLite)
        return false;
    QPair<quint64, quint64> inode;
    {
        QMutexLocker lock(&g_mutex);
        const auto it = held().constFind(&db);
        if (it == held().cend() || it->file < 0)
            return false;
        inode = it->inode;
    }
    struct stat st { };
    return ::stat(QFile::encodeName(db.info().dataSource).constData(), &st) != 0 || quint64(st.st_dev) != inode.first
        || quint64(st.st_ino) != inode.second;
}

void checkDatabaseFile(const Database& db)
{
    const QString path = db.info().dataSource;
    if (databaseFileMoved(db))
        throw DbError(ErrorCategory::ConnectionFailed,
            QStringLiteral("The database file %1 was renamed, moved or replaced while the program worked in it. "
                           "Nothing more is written: a program opening %1 now would work in another file or with "
                           "another journal. Close the program and start it again on the database's name.")
                .arg(QFileInfo(path).absoluteFilePath()));
}

} // namespace tarvik::db
