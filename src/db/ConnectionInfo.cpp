#include "db/ConnectionInfo.h"

#include "core/StartupFiles.h"
#include "db/DbError.h"

#include <QFileInfo>

namespace tarvik::db {

namespace {

// Splits "a=b;c=d" into pairs; a value may be quoted in double quotes to hold ";".
QList<std::pair<QString, QString>> splitPairs(const QString& text)
{
    QList<std::pair<QString, QString>> pairs;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        QString value;
        while (j < text.size() && text.at(j).isSpace())
            ++j;
        if (j < text.size() && text.at(j) == u'"') {
            const qsizetype close = text.indexOf(u'"', j + 1);
            value = text.mid(j + 1, (close < 0 ? text.size() : close) - j - 1);
            j = close < 0 ? text.size() : close + 1;
            const qsizetype semi = text.indexOf(u';', j);
            j = semi < 0 ? text.size() : semi + 1;
        } else {
            const qsizetype semi = text.indexOf(u';', j);
            value = text.mid(j, (semi < 0 ? text.size() : semi) - j).trimmed();
            j = semi < 0 ? text.size() : semi + 1;
        }
        if (!key.isEmpty())
            pairs.append({key.toLower(), value});
        i = j;
    }
    return pairs;
}

QString quoted(const QString& v)
{
    return v.contains(u';') ? QStringLiteral("\"") + v + QStringLiteral("\"") : v;
}

} // namespace

ConnectionInfo ConnectionInfo::parse(const QString& text)
{
    ConnectionInfo info;
    QString provider;
    const auto pairs = splitPairs(text);
    for (const auto& [key, value] : pairs) {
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
    if (provider == QLatin1String("sqlite")) {
        info.engine = Engine::SQLite;
        if (info.dataSource.isEmpty())
            throw DbError(ErrorCategory::ConnectionFailed, QStringLiteral("The connection text names no SQLite file (Data Source)."));
    } else if (provider == QLatin1String("postgresql") || provider == QLatin1String("postgres")) {
        info.engine = Engine::PostgreSQL;
        if (info.port <= 0)
            info.port = 5432;
    } else if (provider.isEmpty()) {
        throw DbError(ErrorCategory::ConnectionFailed, QStringLiteral("The connection text names no provider."));
    } else {
        throw DbError(ErrorCategory::ConnectionFailed,
                      QStringLiteral("Unknown provider \"%1\": use SQLite or PostgreSQL.").arg(provider));
    }
    return info;
}

QString ConnectionInfo::toText() const
{
    if (engine == Engine::SQLite)
        return QStringLiteral("Provider=SQLite;Data Source=") + quoted(dataSource);
    QString text = QStringLiteral("Provider=PostgreSQL;Host=%1;Port=%2;Database=%3;User ID=%4;Password=%5")
                       .arg(quoted(host)).arg(port).arg(quoted(database), quoted(user), quoted(password));
    if (!schema.isEmpty())
        text += QStringLiteral(";Schema=") + schema;
    return text;
}

ConnectionInfo resolveConnection(const QString& connectionText)
{
    const QString trimmed = connectionText.trimmed();
    if (trimmed.startsWith(QLatin1String("FILE NAME="), Qt::CaseInsensitive)) {
        QString path = trimmed.mid(10);
        if (path.endsWith(u';'))
            path.chop(1);
        const QFileInfo fi(path);
        const QString existing = StartupFiles::findNoCase(fi.absolutePath(), fi.fileName());
        try {
            return ConnectionInfo::parse(StartupFiles::connectionLine(StartupFiles::readLines(existing)));
        } catch (const StartupError& e) {
            throw DbError(ErrorCategory::ConnectionFailed,
                          QStringLiteral("The data-link file %1 cannot be used: %2").arg(existing, e.description()));
        }
    }
    return ConnectionInfo::parse(trimmed);
}

} // namespace tarvik::db
