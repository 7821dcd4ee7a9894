#include "shell/tools/modDatensicherung.h"

#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <stdexcept>

namespace tarvik::shell::modDatensicherung {

namespace {

[[noreturn]] void fehler(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// A schema name as a pg_dump pattern that matches that one schema.
QString schemaMuster(const QString& schema)
{
    QString inner = schema;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

void sqliteSichern(const db::ConnectionInfo& info, const QString& datei)
{
    // A connection of its own, without a statement time-out.
    const std::shared_ptr<db::Database> db = db::Database::open(info, nullptr, 0);
    db->run(QStringLiteral("VACUUM INTO ?"), { QDir::toNativeSeparators(datei) });
}

void postgresSichern(const db::ConnectionInfo& info, const QString& datei)
{
    QProcess p;
    p.setProcessEnvironment(PgDumpUmgebung(info));
    p.setProgram(QStringLiteral("pg_dump"));
    p.setArguments(PgDumpArgumente(info, datei));
    p.start();
    if (!p.waitForStarted(-1))
        fehler(QStringLiteral("pg_dump kann nicht gestartet werden: ") + p.errorString());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString text = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (text.isEmpty())
            text = p.errorString();
        fehler(text);
    }
}

} // namespace

QString Datenbankname(const db::ConnectionInfo& info)
{
    if (info.engine == db::Engine::SQLite)
        return QFileInfo(info.dataSource).completeBaseName();
    return info.database;
}

QString Dateiname(const QString& ordner, const QString& datenbank, const QDateTime& zeit)
{
    // The name goes into the folder as a plain file name.
    QString name = datenbank;
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32)
            c = u'_';
    return QDir(ordner).filePath(name + u'_' + zeit.toString(QStringLiteral("yyyy-MM-dd HHmmss")) + QStringLiteral(".BAK"));
}

QStringList PgDumpArgumente(const db::ConnectionInfo& info, const QString& datei)
{
    QStringList args { QStringLiteral("-Fc"), QStringLiteral("--no-password"), QStringLiteral("--file"), datei };
    if (!info.schema.isEmpty())
        args << QStringLiteral("--schema") << schemaMuster(info.schema);
    return args;
}

QProcessEnvironment PgDumpUmgebung(const db::ConnectionInfo& info)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
        if (!leer.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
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
        QFile::remove(datei);
        throw;
    }
    if (!QFileInfo(datei).isFile())
        fehler(QStringLiteral("Die Datei %1 wurde nicht geschrieben.").arg(QDir::toNativeSeparators(datei)));
    return datei;
}

} // namespace tarvik::shell::modDatensicherung
