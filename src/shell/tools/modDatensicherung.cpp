/*
 * Writes a backup of the connected database into a file and puts an SQLite backup back in the
 * place of the live file. Sichern builds the name, creates that file empty for its owner, then
 * lets SQLite or pg_dump fill it and removes it when that fails. Wiederherstellen first makes a
 * checked copy beside the target, then renames the old files aside and the copy into place,
 * undoing the renames when a step fails. No state is kept between calls; what a cleanup needs
 * lives in local variables.
 */
#include "shell/tools/modDatensicherung.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/Sessions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <stdexcept>
#include <unistd.h>

namespace tarvik::shell::modDatensicherung {

namespace {

// toStdString yields UTF-8, so whoever shows what() has to read it as UTF-8 for the umlauts to
// come out right.
[[noreturn]] void fehler(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// A schema name as a pg_dump pattern that matches that one schema.
QString schemaMuster(const QString& schema)
{
    QString inner = schema;
    // pg_dump reads --schema as a pattern: outside quotes, letters are folded to lower case and *
    // or ? match other names. Inside double quotes they stand for themselves, and a quote in the
    // name is doubled, so a"b becomes "a""b".
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

void sqliteSichern(const db::ConnectionInfo& info, const QString& datei)
{
    // A connection of its own, without a statement time-out.
    const std::shared_ptr<db::Database> db = db::Database::open(info, nullptr, 0);
    // The path is a bound parameter, so an apostrophe in a folder name needs no escaping. VACUUM
    // INTO refuses a target that has content; the file Sichern has just made is empty and is
    // accepted.
    db->run(QStringLiteral("VACUUM INTO ?"), { QDir::toNativeSeparators(datei) });
}

void postgresSichern(const db::ConnectionInfo& info, const QString& datei)
{
    QProcess p;
    p.setProcessEnvironment(PgDumpUmgebung(info));
    p.setProgram(QStringLiteral("pg_dump"));
    p.setArguments(PgDumpArgumente(info, datei));
    p.start();
    // -1 waits without limit, here and in waitForFinished; with Qt's default of 30 seconds a long
    // dump would be judged while it is still running.
    if (!p.waitForStarted(-1))
        fehler(QStringLiteral("pg_dump kann nicht gestartet werden: ") + p.errorString());
    // pg_dump sees the end of its input at once and cannot sit waiting for an answer.
    p.closeWriteChannel();
    p.waitForFinished(-1);
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString text = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        // A process that was killed may leave nothing on its error output; Qt's description of the
        // failure then takes its place.
        if (text.isEmpty())
            text = p.errorString();
        fehler(text);
    }
}

} // namespace

QString Datenbankname(const db::ConnectionInfo& info)
{
    // completeBaseName cuts at the last dot, so "tarvik.alt.db" gives "tarvik.alt".
    if (info.engine == db::Engine::SQLite)
        return QFileInfo(info.dataSource).completeBaseName();
    return info.database;
}

QString Dateiname(const QString& ordner, const QString& datenbank, const QDateTime& zeit)
{
    // The name goes into the folder as a plain file name.
    QString name = datenbank;
    // A database name may hold characters that mean something in a path: "a/b:c" becomes "a_b_c",
    // where the slash would otherwise point into a subfolder.
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32)
            c = u'_';
    // The time goes down to the second, without colons. Two backups of one database within the
    // same second get the same name, and Sichern then refuses the second one.
    return QDir(ordner).filePath(name + u'_' + zeit.toString(QStringLiteral("yyyy-MM-dd HHmmss")) + QStringLiteral(".BAK"));
}

QStringList PgDumpArgumente(const db::ConnectionInfo& info, const QString& datei)
{
    QStringList args { QStringLiteral("-Fc"), QStringLiteral("--no-password"), QStringLiteral("--file"), datei };
    // Without a schema the option is left out and pg_dump takes the whole database.
    if (!info.schema.isEmpty())
        args << QStringLiteral("--schema") << schemaMuster(info.schema);
    return args;
}

QProcessEnvironment PgDumpUmgebung(const db::ConnectionInfo& info)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Settings inherited from the user's environment go first, or they could lead the dump
    // elsewhere: PGHOSTADDR decides the address whatever PGHOST says, and a service brings its own
    // host or database. A field left empty in info then falls back to libpq's default and not to
    // an inherited value.
    for (const char* name : { "PGHOST", "PGHOSTADDR", "PGPORT", "PGUSER", "PGDATABASE", "PGPASSWORD", "PGSERVICE", "PGOPTIONS" })
        env.remove(QString::fromLatin1(name));
    if (!info.host.isEmpty())
        env.insert(QStringLiteral("PGHOST"), info.host);
    env.insert(QStringLiteral("PGPORT"), QString::number(info.port));
    if (!info.user.isEmpty())
        env.insert(QStringLiteral("PGUSER"), info.user);
    env.insert(QStringLiteral("PGDATABASE"), info.database);
    if (!info.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), info.password);
    return env;
}

QString Sichern(const db::ConnectionInfo& info, const QString& ordner, const QDateTime& zeit)
{
    if (ordner.trimmed().isEmpty() || !QFileInfo(ordner).isDir())
        fehler(QStringLiteral("Den Ordner %1 gibt es nicht.").arg(QDir::toNativeSeparators(ordner)));
    const QString datei = Dateiname(ordner, Datenbankname(info), zeit);
    // The copy holds the whole database: it is made empty for its owner only (0600), never
    // over an existing file, before anything goes into it (VACUUM INTO and pg_dump write into
    // the empty file and keep its permissions).
    {
        QFile leer(datei);
        // NewOnly tests for the file and creates it in one step, so two calls cannot both take the
        // name. The block closes the handle before the engine opens the file by its name.
        if (!leer.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // Asked after the failure, just to choose the wording of the message.
            if (QFileInfo::exists(datei))
                fehler(QStringLiteral("Die Datei %1 gibt es schon.").arg(QDir::toNativeSeparators(datei)));
            fehler(QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2")
                       .arg(QDir::toNativeSeparators(datei), leer.errorString()));
        }
    }
    try {
        if (info.engine == db::Engine::SQLite)
            sqliteSichern(info, datei);
        else
            postgresSichern(info, datei);
    } catch (...) {
        // The file was created by this call, so removing it cannot hit an earlier backup; a name
        // already taken has thrown before this block.
        QFile::remove(datei);
        throw;
    }
    if (!QFileInfo(datei).isFile())
        fehler(QStringLiteral("Die Datei %1 wurde nicht geschrieben.").arg(QDir::toNativeSeparators(datei)));
    return datei;
}

namespace {

// The empty ending stands for the database file itself.
const char* const kBeiDatei[] = { "-wal", "-shm", "-journal", "" };

// The files of a database and those beside it, moved back where they came from.
void zurueck(const QList<QPair<QString, QString>>& verschoben)
{
    // A pair holds the original path first and the path aside second; the last rename is undone
    // first.
    for (auto it = verschoben.crbegin(); it != verschoben.crend(); ++it)
        QFile::rename(it->second, it->first);
}

// Copies the backup beside the database file and checks the copy: an intact database of this
// program. Returns the copy's path.
QString kopieBereitstellen(const QString& sicherung, const QFileInfo& ziel)
{
    QFile quelle(sicherung);
    if (!quelle.open(QIODevice::ReadOnly))
        fehler(QStringLiteral("Die Sicherung %1 kann nicht gelesen werden: %2")
                   .arg(QDir::toNativeSeparators(sicherung), quelle.errorString()));
    QTemporaryFile kopie(ziel.absoluteDir().filePath(u'.' + ziel.fileName() + QStringLiteral(".wiederherstellen-XXXXXX")));
    // The copy has to outlive this object, because the caller renames it into place. From here on
    // the failure paths must therefore call entfernen themselves.
    kopie.setAutoRemove(false);
    if (!kopie.open())
        fehler(QStringLiteral("Neben %1 kann keine Datei angelegt werden: %2")
                   .arg(QDir::toNativeSeparators(ziel.absoluteFilePath()), kopie.errorString()));
    const QString pfad = kopie.fileName();
    // The check below opens the copy with SQLite, which may put files of its own beside it; they
    // go too.
    const auto entfernen = [&pfad] {
        for (const char* endung : kBeiDatei)
            QFile::remove(pfad + QLatin1String(endung));
    };
    while (!quelle.atEnd()) {
        const QByteArray block = quelle.read(1 << 20);
        // Before the end of the file an empty block means a read error; a short write means, for
        // example, a full disk.
        if (block.isEmpty() || kopie.write(block) != block.size()) {
            const QString grund = quelle.error() != QFileDevice::NoError ? quelle.errorString() : kopie.errorString();
            entfernen();
            fehler(QStringLiteral("Die Sicherung kann nicht neben %1 kopiert werden: %2")
                       .arg(QDir::toNativeSeparators(ziel.absoluteFilePath()), grund));
        }
    }
    // flush hands Qt's buffer to the system and fsync brings it to the disk. This comes before the
    // rename, so that after a power cut the database's name does not stand for content that was
    // never written.
    const bool geschrieben = kopie.flush() && ::fsync(kopie.handle()) == 0;
    kopie.close();
    if (!geschrieben) {
        entfernen();
        fehler(QStringLiteral("Die Sicherung kann nicht neben %1 kopiert werden.")
                   .arg(QDir::toNativeSeparators(ziel.absoluteFilePath())));
    }
    try {
        db::ConnectionInfo info;
        info.engine = db::Engine::SQLite;
        info.dataSource = pfad;
        const std::shared_ptr<db::Database> db = db::Database::open(info, nullptr, 0);
        // quick_check answers "ok" or describes what it found. A file of zero bytes counts as an
        // intact, empty database in SQLite, so the table looked up next is what turns it away.
        const QString pruefung = db::values::text(db->scalar(QStringLiteral("PRAGMA quick_check")));
        if (pruefung != QLatin1String("ok"))
            fehler(QStringLiteral("Die Sicherung %1 ist beschädigt: %2").arg(QDir::toNativeSeparators(sicherung), pruefung));
        if (db::values::isNull(
                db->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'SchemaVersion'"))))
            fehler(QStringLiteral("Die Datei %1 ist keine Sicherung einer Datenbank dieses Programms.")
                       .arg(QDir::toNativeSeparators(sicherung)));
    } catch (const db::DbError& e) {
        entfernen();
        fehler(QStringLiteral("Die Datei %1 ist keine lesbare Sicherung: %2")
                   .arg(QDir::toNativeSeparators(sicherung), e.description()));
    } catch (...) {
        entfernen();
        throw;
    }
    // The connection was local to the block above and is gone by now. A -wal still there could
    // hold pages the copy lacks, and the caller renames the copy alone.
    if (QFileInfo::exists(pfad + QStringLiteral("-wal"))) {
        entfernen();
        fehler(QStringLiteral("Die Kopie der Sicherung neben %1 wurde nicht vollständig geschlossen.")
                   .arg(QDir::toNativeSeparators(ziel.absoluteFilePath())));
    }
    return pfad;
}

} // namespace

QString Wiederherstellen(const db::ConnectionInfo& info, const QString& sicherung, const QDateTime& zeit)
{
    if (info.engine != db::Engine::SQLite)
        fehler(QStringLiteral("Eine Sicherung von PostgreSQL wird mit pg_restore in eine leere Datenbank eingespielt."));
    if (!QFileInfo(sicherung).isFile())
        fehler(QStringLiteral("Die Sicherung %1 gibt es nicht.").arg(QDir::toNativeSeparators(sicherung)));
    // Symbolic links are resolved, so that the renames act on the real file and not on a link to
    // it. canonicalFilePath is empty for a file that does not exist; the absolute path serves
    // then.
    const QFileInfo ziel(QFileInfo(info.dataSource).canonicalFilePath().isEmpty()
            ? QFileInfo(info.dataSource).absoluteFilePath()
            : QFileInfo(info.dataSource).canonicalFilePath());
    if (!ziel.absoluteDir().exists())
        fehler(QStringLiteral("Den Ordner %1 der Datenbank gibt es nicht.").arg(QDir::toNativeSeparators(ziel.absolutePath())));
    if (ziel.exists() && !ziel.isFile())
        fehler(QStringLiteral("%1 ist keine Datei.").arg(QDir::toNativeSeparators(ziel.absoluteFilePath())));
    const QString inGebrauch
        = QStringLiteral("Die Datenbank %1 ist in Gebrauch. Beenden Sie das Programm an allen Arbeitsplätzen "
                         "und stellen Sie sie dann wieder her.")
              .arg(QDir::toNativeSeparators(ziel.absoluteFilePath()));
    if (db::databaseFileInUse(ziel.absoluteFilePath()))
        fehler(inGebrauch);

    const QString kopie = kopieBereitstellen(sicherung, ziel);
    // The database as it was and the files beside it go aside together, under names that
    // belong together (SQLite finds "<name>-wal" beside "<name>"): its journal first, so that
    // the file never stands at its name without the journal that belongs to it.
    const QString beiseite = ziel.absoluteDir().filePath(ziel.completeBaseName() + QStringLiteral("_vorher_")
        + zeit.toString(QStringLiteral("yyyy-MM-dd HHmmss")) + (ziel.suffix().isEmpty() ? QString() : u'.' + ziel.suffix()));
    // Takes in renames that succeeded and no others, so a failure at the second file moves back
    // just the first.
    QList<QPair<QString, QString>> verschoben;
    bool etwas = false;
    try {
        // Asked a second time, since copying and checking a large backup takes a while and
        // somebody may have opened the database meanwhile.
        if (db::databaseFileInUse(ziel.absoluteFilePath()))
            fehler(inGebrauch);
        for (const char* endung : kBeiDatei) {
            const QString von = ziel.absoluteFilePath() + QLatin1String(endung);
            if (!QFileInfo::exists(von))
                continue;
            QFile datei(von);
            const QString nach = beiseite + QLatin1String(endung);
            // "tarvik.db-wal" goes to "tarvik_vorher_<time>.db-wal". QFile::rename does not
            // overwrite, so a former database already put under that name stays.
            if (!datei.rename(nach))
                fehler(QStringLiteral("%1 kann nicht in %2 umbenannt werden: %3")
                           .arg(QDir::toNativeSeparators(von), QDir::toNativeSeparators(nach), datei.errorString()));
            verschoben.append({ von, nach });
            etwas = true;
        }
        // By now the old file has left its name, which the rename needs, as it would fail on an
        // existing target.
        QFile neu(kopie);
        if (!neu.rename(ziel.absoluteFilePath()))
            fehler(QStringLiteral("Die Sicherung kann nicht an die Stelle von %1 gelegt werden: %2")
                       .arg(QDir::toNativeSeparators(ziel.absoluteFilePath()), neu.errorString()));
    } catch (...) {
        zurueck(verschoben);
        QFile::remove(kopie);
        throw;
    }
    return etwas ? beiseite : QString();
}

} // namespace tarvik::shell::modDatensicherung
