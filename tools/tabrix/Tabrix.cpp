#include "Tabrix.h"

#include "core/ConnectionText.h"
#include "core/Session.h"
#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"
#include "services/modVerschluesseln.h"
#include "shell/AllProcedures.h"
#include "shell/DemoData.h"
#include "shell/tools/modDatensicherung.h"
#include "shell/tools/modEmail.h"
#include "warehouse/engine/Lagerfehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryFile>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::tabrix {

QString usage()
{
    return QStringLiteral(
        "tabrix - database setup of ZRP Tarvik .QEL\n"
        "\n"
        "usage: tabrix COMMAND [--udl FILE | --connection TEXT] [--timeout SECONDS] [arguments]\n"
        "\n"
        "  create                 build the whole schema and base data in a new, empty database\n"
        "                         (SQLite: a new file, built beside it and put in place when complete)\n"
        "  upgrade                apply schema files not yet applied, add missing base rows\n"
        "  demo                   add a demo client company, site and administrator; the password is\n"
        "                         taken from TARVIK_DEMO_PASSWORD or generated and printed once\n"
        "  procedures             list every procedure with its parameters and their kinds\n"
        "                         (integer, decimal, text, date, flag)\n"
        "  tables                 list every table with its columns\n"
        "  call NAME @p=value ... run one procedure and print its rows, tab-separated (NULL for Null)\n"
        "  restore FILE           SQLite: put the backup FILE in the place of the database file, with every\n"
        "                         program closed; the database as it was goes aside with its -wal and -shm\n"
        "                         (PostgreSQL's backup is read by pg_restore)\n"
        "  mail-password --program FOLDER\n"
        "                         store the mail account's password (from TARVIK_MAIL_PASSWORD, or the\n"
        "                         first line of the standard input) encrypted in FOLDER/Initialisierung/Mail.ini\n"
        "                         with the key FOLDER/Initialisierung/Tarvik.key (made when missing)\n"
        "\n"
        "  --udl FILE             a connect.udl file (its third line is the connection text)\n"
        "  --connection TEXT      Provider=SQLite;Data Source=FILE or\n"
        "                         Provider=PostgreSQL;Host=...;Port=...;Database=...;User ID=...;Password=...\n"
        "  TARVIK_CONNECTION      the connection text when neither option is given; a password kept\n"
        "                         there does not stand on the command line, where others can read it\n"
        "  --timeout SECONDS      limit of one statement (PostgreSQL) or of a wait for a lock (SQLite);\n"
        "                         default 60\n"
        "\n"
        "Exit codes: 0 done, 1 the database or the target failed, 2 wrong use.\n");
}

namespace {

constexpr int kDefaultTimeoutSeconds = 60;
const QString kConnectionVariable = QStringLiteral("TARVIK_CONNECTION");

// A failure of the database or the target: exit code 1.
struct Failure {
    QString message;
};
// Wrong use of the command: exit code 2, with the usage text.
struct UsageError {
    QString message;
    bool showUsage = true;
};

struct Args {
    QString command;
    QString target; // connection text
    bool targetFromArgs = false;
    int timeout = kDefaultTimeoutSeconds;
    QStringList rest;
    QString udl; // the connect.udl given with --udl
};

Args parse(const QStringList& arguments)
{
    Args a;
    bool udlGiven = false, connectionGiven = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& s = arguments.at(i);
        if (s == QLatin1String("--udl") || s == QLatin1String("--connection") || s == QLatin1String("--timeout")) {
            if (i + 1 >= arguments.size())
                throw UsageError { s + QStringLiteral(" needs a value.") };
            const QString v = arguments.at(++i);
            if (s == QLatin1String("--timeout")) {
                bool ok = false;
                a.timeout = v.toInt(&ok);
                if (!ok || a.timeout <= 0)
                    throw UsageError { QStringLiteral("--timeout needs a number of seconds above 0.") };
                continue;
            }
            if (udlGiven || connectionGiven)
                throw UsageError { QStringLiteral("Give one target only: --udl FILE or --connection TEXT.") };
            (s == QLatin1String("--udl") ? udlGiven : connectionGiven) = true;
            if (s == QLatin1String("--udl")) {
                if (!QFileInfo(v).isFile())
                    throw Failure { QStringLiteral("The file %1 does not exist.").arg(v) };
                a.target = QStringLiteral("FILE NAME=") + QFileInfo(v).absoluteFilePath() + u';';
                a.udl = QFileInfo(v).absoluteFilePath();
            } else {
                a.target = v;
            }
            a.targetFromArgs = true;
        } else if (s.startsWith(QLatin1String("--")) && a.command != QLatin1String("call")) {
            throw UsageError { QStringLiteral("Unknown option %1.").arg(db::quotedValue(s)) };
        } else if (a.command.isEmpty()) {
            a.command = s;
        } else {
            a.rest.append(s);
        }
    }
    if (a.command.isEmpty())
        throw UsageError { QStringLiteral("No command given.") };
    if (a.target.isEmpty())
        a.target = QProcessEnvironment::systemEnvironment().value(kConnectionVariable).trimmed();
    if (a.target.isEmpty() && a.command != QLatin1String("procedures"))
        throw UsageError {
            QStringLiteral("No target: give --udl FILE or --connection TEXT, or set %1.").arg(kConnectionVariable)
        };
    return a;
}

QString cell(const QVariant& v)
{
    if (db::values::isNull(v))
        return QStringLiteral("NULL");
    QString s = db::values::text(v);
    s.replace(u'\\', QLatin1String("\\\\")).replace(u'\t', QLatin1String("\\t")).replace(u'\n', QLatin1String("\\n"));
    return s;
}

// --------------------------------------------------------------------------------- create

// Fills an empty database with the whole schema and the base rows in one transaction: either
// all of it is there afterwards, or nothing. A second run on the same database waits for the
// first (SQLite: the write lock; PostgreSQL: an advisory lock) and then finds it not empty.
QString buildSchema(db::Database& database)
{
    db::UnitOfWork unit(database);
    if (database.engine() == db::Engine::PostgreSQL)
        unit.query(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), { qint64(0x7461627269780001) }); // "tabrix" 1
    database.forgetSchema();
    db::Migrations migrations;
    if (!migrations.isEmpty(database) || !database.tables().isEmpty())
        throw Failure { QStringLiteral("The database exists already and is not empty; use upgrade.") };
    const auto applied = migrations.apply(database);
    const auto base = db::BaseData().load(database);
    const qsizetype tables = database.tables().size();
    database.analyze();
    unit.commit();
    return QStringLiteral("Created the schema (%1 files, %2 tables and views) and %3 base rows.\n")
        .arg(applied.size())
        .arg(tables)
        .arg(base.inserted);
}

// The files SQLite keeps beside a database.
void removeDatabaseFiles(const QString& path)
{
    for (const char* suffix : { "", "-wal", "-shm", "-journal" })
        QFile::remove(path + QLatin1String(suffix));
}

// Each run claims its temporary name with a lock file beside the target, created before the
// temporary database and held with flock() for as long as the run lives (the kernel drops it
// when the process dies, however it dies). A lock file nobody holds, and a temporary file
// without its lock file, are leftovers of a run that was killed.
class TemporaryClaim {
public:
    TemporaryClaim() = default;
    TemporaryClaim(const TemporaryClaim&) = delete;
    TemporaryClaim& operator=(const TemporaryClaim&) = delete;
    ~TemporaryClaim()
    {
        if (m_fd < 0)
            return;
        QFile::remove(m_lockPath);
        ::close(m_fd);
    }

    // Creates and locks a new lock file; false when that is not possible.
    bool claim(const QString& pattern)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            QTemporaryFile file(pattern + QStringLiteral(".lock"));
            file.setAutoRemove(false);
            if (!file.open())
                return false;
            const QString path = file.fileName();
            const int fd = ::dup(file.handle());
            file.close();
            if (fd < 0)
                return false;
            // A cleaner may have taken the fresh, still unlocked file for a leftover and removed
            // it; then the path no longer names this file, and the run claims another name.
            struct stat own {
            }, named {};
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &own) == 0
                && ::stat(QFile::encodeName(path).constData(), &named) == 0 && own.st_ino == named.st_ino
                && own.st_dev == named.st_dev) {
                m_fd = fd;
                m_lockPath = path;
                return true;
            }
            ::close(fd);
        }
        return false;
    }

    // The temporary database's name that belongs to the lock.
    QString temporaryPath() const { return m_lockPath.chopped(5); }

private:
    int m_fd = -1;
    QString m_lockPath;
};

void removeLeftovers(const QFileInfo& target)
{
    const QDir dir = target.absoluteDir();
    const QString pattern = u'.' + target.fileName() + QStringLiteral(".tabrix-*");
    const QStringList locks = dir.entryList({ pattern + QStringLiteral(".lock") }, QDir::Files | QDir::Hidden);
    for (const QString& lockName : locks) {
        const QString lockPath = dir.filePath(lockName);
        const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) { // nobody holds it: its run is gone
            removeDatabaseFiles(lockPath.chopped(5));
            QFile::remove(lockPath);
        }
        ::close(fd);
    }
    // A run creates its lock file before its temporary database and removes the database
    // first, so a temporary file without a lock file belongs to no living run.
    const QStringList files = dir.entryList({ pattern }, QDir::Files | QDir::Hidden);
    for (const QString& name : files) {
        if (name.endsWith(QLatin1String(".lock")))
            continue;
        QString base = name;
        for (const char* suffix : { "-wal", "-shm", "-journal" }) {
            if (base.endsWith(QLatin1String(suffix)))
                base.chop(int(qstrlen(suffix)));
        }
        if (!QFileInfo::exists(dir.filePath(base + QStringLiteral(".lock"))))
            QFile::remove(dir.filePath(name));
    }
}

// A new SQLite file: built under a temporary name beside the target, converted out of WAL mode
// (no -wal/-shm left), closed, and moved to the target's name only when complete. The move
// never replaces a file: when another run put its database there first, this run's is removed.
QString createSqliteFile(const QString& path, const db::ProcedureRegistry& registry, int timeout)
{
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        throw Failure { QStringLiteral("The folder of the database file %1 does not exist.").arg(path) };
    // The journal of a database that was at this name (a -wal after a crash holds its committed
    // work): SQLite would take it for the new file's own and apply it.
    if (!target.exists()) {
        for (const char* suffix : { "-wal", "-shm", "-journal" }) {
            if (QFileInfo::exists(path + QLatin1String(suffix)))
                throw Failure { QStringLiteral("The file %1%2 lies beside %1: it belongs to a database that was there. "
                                               "Move it away together with that database, then create the new one.")
                                    .arg(path, QLatin1String(suffix)) };
        }
    }
    removeLeftovers(target);

    TemporaryClaim claim;
    if (!claim.claim(target.absoluteDir().filePath(u'.' + target.fileName() + QStringLiteral(".tabrix-XXXXXX"))))
        throw Failure { QStringLiteral("No temporary file can be created beside %1.").arg(path) };
    const QString temp = claim.temporaryPath();
    removeDatabaseFiles(temp); // the name is this run's now
    {
        QFile empty(temp);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw Failure { QStringLiteral("No temporary file can be created beside %1: %2").arg(path, empty.errorString()) };
    }

    QString report;
    try {
        db::ConnectionInfo info;
        info.engine = db::Engine::SQLite;
        info.dataSource = temp;
        {
            auto database = db::Database::open(info, &registry, timeout);
            db::setProcedureTimeout(*database, timeout); // a procedure's statements too
            report = buildSchema(*database);
            database->forgetSchema();
            database->execDirect(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        if (QFileInfo::exists(temp + QStringLiteral("-wal")))
            throw Failure { QStringLiteral("The database %1 could not be closed completely.").arg(temp) };
        if (QFileInfo::exists(path))
            throw Failure { QStringLiteral("The database file %1 exists already; nothing was changed.").arg(path) };
        // QFile::rename never replaces an existing file (renameat2 RENAME_NOREPLACE or link).
        QFile moved(temp);
        if (!moved.rename(path))
            throw Failure { QFileInfo::exists(path)
                    ? QStringLiteral("The database file %1 was created by another run meanwhile; nothing was changed.").arg(path)
                    : QStringLiteral("The database cannot be moved to %1: %2").arg(path, moved.errorString()) };
    } catch (...) {
        removeDatabaseFiles(temp);
        throw;
    }
    return report;
}

// The key of the stored passwords, made beside a connect.udl that lies in the start-up folder
// "Initialisierung" of a program folder, where every workstation finds it.
void passwordKey(const Args& a, QTextStream& out)
{
    if (a.udl.isEmpty())
        return;
    QDir folder = QFileInfo(a.udl).absoluteDir();
    if (folder.dirName().compare(QLatin1String("Initialisierung"), Qt::CaseInsensitive) != 0 || !folder.cdUp())
        return;
    QString fehler;
    if (!services::modVerschluesseln::SchluesselAnlegen(folder.absolutePath(), &fehler))
        throw Failure { fehler };
    out << "The key of stored passwords is " << services::modVerschluesseln::SchluesselDatei(folder.absolutePath()) << ".\n";
}

int create(const Args& a, const db::ProcedureRegistry& registry, QTextStream& out)
{
    const db::ConnectionInfo info = db::resolveConnection(a.target);
    if (info.engine == db::Engine::SQLite) {
        const QFileInfo existing(info.dataSource);
        // An existing file (an empty database someone prepared) is filled in place, in one
        // transaction; a new one is built beside it and moved into place.
        if (!existing.exists()) {
            out << createSqliteFile(info.dataSource, registry, a.timeout);
            passwordKey(a, out);
            return 0;
        }
        if (!existing.isFile())
            throw Failure { QStringLiteral("%1 is not a file.").arg(info.dataSource) };
    }
    auto database = db::Database::open(info, &registry, a.timeout);
    db::setProcedureTimeout(*database, a.timeout); // a procedure's statements too
    out << buildSchema(*database);
    passwordKey(a, out);
    return 0;
}

// --------------------------------------------------------------------------------- others

int upgrade(const Args& a, const db::ProcedureRegistry& registry, QTextStream& out, QTextStream& err)
{
    auto database = db::Database::open(a.target, &registry, a.timeout);
    db::setProcedureTimeout(*database, a.timeout); // a procedure's statements too
    db::Migrations migrations;
    if (migrations.isEmpty(*database))
        throw Failure { QStringLiteral("The database has no schema of this program; use create.") };
    const QStringList changed = migrations.changedSinceApplied(*database);
    for (const QString& f : changed)
        err << "warning: " << f << " changed after it was applied; the change is not applied again.\n";
    const auto applied = migrations.apply(*database);
    const auto base = db::BaseData().load(*database);
    database->analyze();
    if (applied.isEmpty() && base.inserted == 0) {
        out << "The database is up to date.\n";
    } else {
        for (const auto& f : applied)
            out << "applied " << f.folder << '/' << f.name << '\n';
        out << base.inserted << " base rows added.\n";
    }
    return 0;
}

int listProcedures(const db::ProcedureRegistry& registry, QTextStream& out)
{
    const auto all = registry.list();
    for (const db::ProcedureInfo* p : all) {
        QStringList params;
        for (const db::ParamDecl& s : p->params)
            params.append(s.name + u' ' + db::kindName(s.kind()));
        out << p->name << '\t' << params.join(QStringLiteral(", ")) << '\n';
    }
    return 0;
}

int listTables(const Args& a, QTextStream& out)
{
    auto database = db::Database::open(a.target, nullptr, a.timeout);
    QStringList tables = database->tables();
    tables.sort(Qt::CaseInsensitive);
    for (const QString& t : std::as_const(tables))
        out << t << '\t' << database->columns(t).join(QStringLiteral(", ")) << '\n';
    return 0;
}

// Writes a failure of a called procedure into the log book; returns the sentence that says
// where its details are, or, when the log book could not keep them, the database's report itself
// (and the log book's own, when it differs), with what to do about a database file opened for
// reading only.
QString logbook(db::Database& database, const QString& procedure, const QString& entry, qint32 number, const QString& details)
{
    try {
        database.call(QStringLiteral("zrp_Logbuch"),
            { { QStringLiteral("@Computer"), QSysInfo::machineHostName() },
                { QStringLiteral("@Funktion"), QString(QStringLiteral("tabrix call ") + procedure) },
                { QStringLiteral("@Eintrag"), entry }, { QStringLiteral("@ErrNummer"), number },
                { QStringLiteral("@ErrDescription"), details }, { QStringLiteral("@Anwender"), QStringLiteral("tabrix") } });
        return QStringLiteral(" The database's report is in the log book.");
    } catch (const std::exception& e) {
        QStringList reasons;
        for (const QString& reason : { details.trimmed(), QString::fromStdString(e.what()).trimmed() })
            if (!reason.isEmpty() && !reasons.contains(reason))
                reasons.append(reason);
        QString text = QStringLiteral(" The database's report could not be written into the log book; the database reports:");
        for (const QString& reason : std::as_const(reasons))
            text += QStringLiteral("\n") + reason;
        const auto* error = dynamic_cast<const db::DbError*>(&e);
        bool numeric = false;
        const int code = error ? error->nativeCode().toInt(&numeric) : 0;
        if (database.engine() == db::Engine::SQLite && numeric && (code & 0xff) == 8) // SQLITE_READONLY
            text += QStringLiteral("\nThe database file %1 is open for reading only: have the write permissions of the file, "
                                   "its folder and the files ending in \"-wal\" and \"-shm\" beside it corrected, end every "
                                   "program working with it and delete the file ending in \"-shm\" (never the one ending in "
                                   "\"-wal\"); until then it stays write-protected.")
                        .arg(QDir::toNativeSeparators(QFileInfo(database.info().dataSource).absoluteFilePath()));
        return text;
    }
}

// The system's message of a refusal, as the message table has it in English (German where the
// English text is empty), followed by what it names (`zusatz`), with its number.
QString meldung(db::Database& database, qint32 nummer, const QString& zusatz)
{
    QString text;
    try {
        const db::RowSet rs = database.call(QStringLiteral("zrp_Meldung"), { { QStringLiteral("@Nummer"), nummer } });
        if (!rs.isEmpty()) {
            text = rs.first().text(QStringLiteral("GB")).trimmed();
            if (text.isEmpty())
                text = rs.first().text(QStringLiteral("DE")).trimmed();
        }
    } catch (const std::exception&) {
        text.clear();
    }
    if (text.isEmpty())
        text = QStringLiteral("The procedure refused the call.");
    if (!zusatz.isEmpty())
        text += u' ' + zusatz;
    return text + QStringLiteral(" (message %1)").arg(nummer);
}

int call(const Args& a, const db::ProcedureRegistry& registry, QTextStream& out)
{
    if (a.rest.isEmpty())
        throw UsageError { QStringLiteral("call needs a procedure name.") };
    const QString name = a.rest.first();
    db::Params params;
    for (const QString& p : a.rest.mid(1)) {
        const qsizetype eq = p.indexOf(u'=');
        if (eq <= 0)
            throw UsageError { QStringLiteral("Parameter %1 is not of the form @name=value.").arg(db::quotedValue(p)) };
        const QString value = p.mid(eq + 1);
        params.add(p.left(eq), value.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? QVariant() : QVariant(value));
    }
    if (!registry.contains(name))
        throw UsageError { QStringLiteral("Unknown procedure %1.").arg(db::quotedValue(name)), false };
    auto database = db::Database::open(a.target, &registry, a.timeout);
    db::setProcedureTimeout(*database, a.timeout); // a procedure's statements too
    db::Params prepared;
    try {
        prepared = registry.prepare(*database, name, params);
    } catch (const db::Refusal& e) {
        // a value the program refuses by its rule (an amount beyond the columns): its message
        throw Failure { meldung(*database, e.meldung(), e.zusatz()) + QStringLiteral("\n") + e.description() };
    } catch (const db::ParameterError& e) {
        throw UsageError { e.description(), false };
    }
    db::RowSet rs;
    try {
        rs = database->call(name, prepared);
    } catch (const db::Refusal& e) {
        throw Failure { meldung(*database, e.meldung(), e.zusatz()) + QStringLiteral("\n") + e.description() };
    } catch (const db::ParameterError& e) {
        throw UsageError { e.description(), false };
    } catch (const db::DbError& e) {
        // The program's message here, the database's own text (constraint names, key values)
        // in the log book only.
        const QString text = e.category() == db::ErrorCategory::Integrity
            ? QStringLiteral("The procedure %1 refused the change: the record exists already or breaks a rule of the "
                             "database.")
                  .arg(name)
            : QStringLiteral("The procedure %1 could not be carried out.").arg(name);
        throw Failure { text + logbook(*database, name, text, e.oldNumber(), e.description()) };
    } catch (const warehouse::Lagerfehler& e) {
        const QString text = e.text() + QStringLiteral(" (message %1)").arg(e.meldung());
        throw Failure { e.datenbanktext().isEmpty() ? text
                                                    : text
                    + logbook(*database, name, e.text(), e.fehlernummer() != 0 ? e.fehlernummer() : db::DbError::OtherNumber,
                        e.datenbanktext()) };
    }
    out << rs.columns().join(u'\t') << '\n';
    for (qsizetype r = 0; r < rs.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells.append(cell(rs.at(r, c)));
        out << cells.join(u'\t') << '\n';
    }
    return 0;
}

int demo(const Args& a, const db::ProcedureRegistry& registry, QTextStream& out)
{
    auto database = db::Database::open(a.target, &registry, a.timeout);
    db::setProcedureTimeout(*database, a.timeout); // a procedure's statements too
    if (db::Migrations().isEmpty(*database))
        throw Failure { QStringLiteral("The database has no schema of this program; use create first.") };
    QString password = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TARVIK_DEMO_PASSWORD"));
    const bool generated = password.isEmpty();
    if (generated)
        password = shell::DemoData::generatePassword();
    shell::DemoData::Result r;
    try {
        r = shell::DemoData::create(*database, password);
    } catch (const db::Refusal& e) {
        // a rule of a routine that writes the demo (a number range at its end): its message, as
        // call prints it
        throw Failure { meldung(*database, e.meldung(), e.zusatz()) + QStringLiteral("\n") + e.description() };
    }
    if (!r.created) {
        out << "The demo client company exists already; nothing was changed.\n";
        return 0;
    }
    database->analyze(true);
    out << "Demo client company " << r.mandant << ", site " << r.standort << ", administrator \"" << r.loginName << "\".\n";
    if (generated)
        out << "Password of " << r.loginName << " (shown only now): " << password << '\n';
    return 0;
}

// A backup of the database file put in its place (SQLite); the database as it was, with the
// journal files beside it, is kept under another name.
int restore(const Args& a, QTextStream& out)
{
    if (a.rest.size() != 1)
        throw UsageError { QStringLiteral("restore needs the backup file.") };
    const db::ConnectionInfo info = db::resolveConnection(a.target);
    if (info.engine != db::Engine::SQLite)
        throw Failure { QStringLiteral("A PostgreSQL backup is restored with pg_restore into an empty database.") };
    const QString vorher = shell::modDatensicherung::Wiederherstellen(info, a.rest.first(), QDateTime::currentDateTime());
    out << "The database " << info.dataSource << " was restored from " << a.rest.first() << ".\n";
    if (!vorher.isEmpty())
        out << "The database as it was, with its journal files, is kept as " << vorher << ".\n";
    return 0;
}

// Every line of an error message begins "Error:"; passwords of connection texts never show.
void printError(QTextStream& err, const QString& message)
{
    for (const QString& line : withoutPassword(message).split(u'\n', Qt::SkipEmptyParts))
        err << "Error: " << line << '\n';
}

int dispatch(const Args& a, QTextStream& out, QTextStream& err)
{
    db::ProcedureRegistry registry;
    shell::registerAllProcedures(registry);
    if (a.command == QLatin1String("procedures"))
        return listProcedures(registry, out);
    if (a.targetFromArgs && db::resolveConnection(a.target).engine == db::Engine::PostgreSQL
        && !db::resolveConnection(a.target).password.isEmpty())
        err << "warning: the password stands on the command line, where other users can read it; set " << kConnectionVariable
            << " instead.\n";
    if (a.command == QLatin1String("create"))
        return create(a, registry, out);
    if (a.command == QLatin1String("upgrade"))
        return upgrade(a, registry, out, err);
    if (a.command == QLatin1String("demo"))
        return demo(a, registry, out);
    if (a.command == QLatin1String("tables"))
        return listTables(a, out);
    if (a.command == QLatin1String("call"))
        return call(a, registry, out);
    if (a.command == QLatin1String("restore"))
        return restore(a, out);
    throw UsageError { QStringLiteral("Unknown command %1.").arg(db::quotedValue(a.command)) };
}

// The contact mail's account password, encrypted with the installation's key, into Mail.ini.
int mailPassword(const QStringList& rest, QTextStream& out, QTextStream& err)
{
    if (rest.size() != 2 || rest.at(0) != QLatin1String("--program")) {
        err << "mail-password needs --program FOLDER.\n";
        return 2;
    }
    QString password = qEnvironmentVariable("TARVIK_MAIL_PASSWORD");
    if (password.isEmpty()) {
        QTextStream in(stdin);
        password = in.readLine();
    }
    if (password.isEmpty()) {
        err << "No password given.\n";
        return 2;
    }
    Session session;
    session.strProgrammPfad = QFileInfo(rest.at(1)).absoluteFilePath();
    try {
        QString fehler;
        if (!services::modVerschluesseln::SchluesselAnlegen(session.strProgrammPfad, &fehler)) {
            err << "Error: " << fehler << '\n';
            return 1;
        }
        shell::modEmail::KennwortSpeichern(session, password);
    } catch (const std::exception& e) {
        err << "Error: " << e.what() << '\n';
        return 1;
    }
    out << "The password is stored in " << shell::modEmail::EinstellungsDatei(session) << ".\n";
    return 0;
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty()) {
        printError(err, QStringLiteral("No command given."));
        err << '\n' << usage();
        return 2;
    }
    if (arguments.contains(QStringLiteral("--help")) || arguments.first() == QLatin1String("help")) {
        out << usage();
        return 0;
    }
    // Needs no database: the password goes into the mail settings of a program folder.
    if (arguments.first() == QLatin1String("mail-password"))
        return mailPassword(arguments.mid(1), out, err);
    try {
        return dispatch(parse(arguments), out, err);
    } catch (const UsageError& e) {
        printError(err, e.message);
        if (e.showUsage)
            err << '\n' << usage();
        return 2;
    } catch (const Failure& e) {
        printError(err, e.message);
        return 1;
    } catch (const db::DbError& e) {
        printError(err, e.description());
        return 1;
    } catch (const std::exception& e) {
        printError(err, QString::fromLocal8Bit(e.what()));
        return 1;
    }
}

} // namespace tarvik::tabrix
