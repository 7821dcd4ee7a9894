/*
 * Turns connection text into a ConnectionInfo and back. resolveConnection is the entry for text
 * that may point to a data-link file: it fetches the connection line from that file, or takes the
 * text itself, and hands it to parse. parse collects the key/value pairs first and checks them
 * against the provider afterwards; toText writes the same grammar again. Unusable input surfaces
 * as DbError(ConnectionFailed).
 */
#include "db/ConnectionInfo.h"

#include "core/ConnectionText.h"
#include "core/StartupFiles.h"
#include "db/DbError.h"

#include <QFileInfo>

namespace tarvik::db {

ConnectionInfo ConnectionInfo::parse(const QString& text)
{
    ConnectionInfo info;
    QString provider;
    const auto pairs = splitConnectionText(text);
    // Keys may come in any order and unknown ones are skipped. Synonyms share a field, so with
    // "Host=a;Server=b" the later pair wins and host is "b".
    for (const ConnectionPair& pair : pairs) {
        const QString key = pair.key.toLower();
        const QString& value = pair.value;
        if (key == QLatin1String("provider"))
            provider = value.toLower();
        else if (key == QLatin1String("data source"))
            info.dataSource = value;
        else if (key == QLatin1String("host") || key == QLatin1String("server"))
            info.host = value;
        else if (key == QLatin1String("port"))
            info.port = value.toInt();
        else if (key == QLatin1String("database") || key == QLatin1String("initial catalog"))
            info.database = value;
        else if (key == QLatin1String("user id") || key == QLatin1String("uid") || key == QLatin1String("user"))
            info.user = value;
        else if (key == QLatin1String("password") || key == QLatin1String("pwd"))
            info.password = value;
        else if (key == QLatin1String("schema"))
            info.schema = value;
    }
    // Judged only after the loop, since Provider need not be the first pair.
    if (provider == QLatin1String("sqlite")) {
        info.engine = Engine::SQLite;
        if (info.dataSource.isEmpty())
            throw DbError(
                ErrorCategory::ConnectionFailed, QStringLiteral("The connection text names no SQLite file (Data Source)."));
    } else if (provider == QLatin1String("postgresql") || provider == QLatin1String("postgres")) {
        info.engine = Engine::PostgreSQL;
        // toInt gives 0 for text that is not a number, so "Port=abc" ends up as 5432, just like
        // "Port=0".
        if (info.port <= 0)
            info.port = 5432;
    } else if (provider.isEmpty()) {
        throw DbError(ErrorCategory::ConnectionFailed, QStringLiteral("The connection text names no provider."));
    } else {
        throw DbError(
            ErrorCategory::ConnectionFailed, QStringLiteral("Unknown provider \"%1\": use SQLite or PostgreSQL.").arg(provider));
    }
    return info;
}

QString ConnectionInfo::toText() const
{
    // Only the file is written for SQLite; host, user and the other server fields are dropped.
    if (engine == Engine::SQLite)
        return QStringLiteral("Provider=SQLite;Data Source=") + quotedConnectionValue(dataSource);
    QString text = QStringLiteral("Provider=PostgreSQL;Host=%1;Port=%2;Database=%3;User ID=%4;Password=%5")
                       .arg(quotedConnectionValue(host))
                       .arg(port)
                       .arg(quotedConnectionValue(database), quotedConnectionValue(user), quotedConnectionValue(password));
    if (!schema.isEmpty())
        text += QStringLiteral(";Schema=") + quotedConnectionValue(schema);
    return text;
}

ConnectionInfo resolveConnection(const QString& connectionText)
{
    const QString trimmed = connectionText.trimmed();
    if (trimmed.startsWith(QLatin1String("FILE NAME="), Qt::CaseInsensitive)) {
        // 10 is the length of "FILE NAME=".
        QString path = trimmed.mid(10);
        if (path.endsWith(u';'))
            path.chop(1);
        // A relative path is resolved against the process's working directory.
        const QFileInfo fi(path);
        const QString existing = StartupFiles::findNoCase(fi.absolutePath(), fi.fileName());
        try {
            // The line goes to parse, not back to resolveConnection, so a data-link file cannot
            // refer to another one.
            return ConnectionInfo::parse(StartupFiles::connectionLine(StartupFiles::readLines(existing)));
        } catch (const StartupError& e) {
            throw DbError(ErrorCategory::ConnectionFailed,
                QStringLiteral("The data-link file %1 cannot be used: %2").arg(existing, e.description()));
        }
    }
    return ConnectionInfo::parse(trimmed);
}

} // namespace tarvik::db
