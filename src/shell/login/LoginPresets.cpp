/*
 * Turns two texts into presets for the log-in: the lines of Login.ini and the program's argument
 * string. Both parsers go by position, but they treat bad content differently: the file's values
 * silently fall back to 0 or false, while the command line leaves the value unset and keeps an
 * error number. Writing takes the reverse path through lines(), whose order must match the indexes
 * used in LoginIni::parse.
 */
#include "shell/login/LoginPresets.h"

#include "core/StartupFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cmath>

namespace tarvik::shell::login {

namespace {

// An index past the end gives an empty text, which longValue turns into 0 and readBoolean into
// nullopt, so parse needs no length check for a short file.
QString valueOf(const QStringList& lines, int index)
{
    return index < lines.size() ? StartupFiles::lineValue(lines.at(index)) : QString();
}

qint32 longValue(const QString& text)
{
    bool ok = false;
    const qint32 v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

std::optional<bool> readBoolean(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Reached only by texts that are neither word: "-1" gives true, "0" gives false, and an empty
    // text fails the conversion and ends as nullopt.
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (ok)
        return n != 0.0;
    return std::nullopt;
}

LoginIni LoginIni::parse(const QStringList& lines)
{
    LoginIni ini;
    ini.mandant = longValue(valueOf(lines, 0));
    ini.standort = longValue(valueOf(lines, 1));
    ini.personalId = longValue(valueOf(lines, 2));
    ini.spracheId = longValue(valueOf(lines, 3));
    // Line 5 (a password in files of older versions) is skipped on purpose.
    ini.save = readBoolean(valueOf(lines, 5)).value_or(false);
    return ini;
}

std::optional<LoginIni> LoginIni::read(const QString& path)
{
    try {
        return parse(StartupFiles::readLines(path));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QStringList LoginIni::lines() const
{
    return {
        QStringLiteral("ClientID=") + QString::number(mandant),
        QStringLiteral("LocationID=") + QString::number(standort),
        QStringLiteral("PersonalID=") + QString::number(personalId),
        QStringLiteral("LanguageID=") + QString::number(spracheId),
        QStringLiteral("Password ="),
        QStringLiteral("Save=") + (save ? QStringLiteral("True") : QStringLiteral("False")),
    };
}

bool LoginIni::write(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString& line : lines())
        text += line + u'\n';
    file.write(text.toUtf8());
    // commit puts the new file in place and also returns false when the write before it failed,
    // which is why the result of write is not looked at.
    return file.commit();
}

QString loginIniPath(const QString& programFolder)
{
    const QString folder = StartupFiles::findNoCase(programFolder, QStringLiteral("Initialisierung"));
    return StartupFiles::findNoCase(folder, QStringLiteral("Login.ini"));
}

CommandLine CommandLine::parse(const QString& text)
{
    CommandLine c;
    if (text.trimmed().isEmpty())
        return c;
    c.given = true;
    // Empty parts are kept, so "1;;3" has three fields; the empty second one then fails in id as a
    // type mismatch, not as a missing field.
    const QStringList fields = text.split(u';');

    // The first failure wins. For "1;2;x;anna" the third field sets 13, anwender still becomes
    // "anna", and the missing fields after it leave the 13 in place.
    const auto fail = [&c](int number, const QString& description) {
        if (c.failureNumber == 0) {
            c.failureNumber = number;
            c.failureDescription = description;
        }
    };
    const auto field = [&](int n) -> std::optional<QString> {
        if (n > fields.size()) {
            fail(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
            return std::nullopt;
        }
        return fields.at(n - 1);
    };
    const auto id = [&](int n) -> std::optional<qint32> {
        const std::optional<QString> f = field(n);
        if (!f)
            return std::nullopt;
        bool isNumber = false;
        const double value = f->trimmed().toDouble(&isNumber);
        if (!isNumber) {
            fail(TypeMismatch, QStringLiteral("Type mismatch"));
            return std::nullopt;
        }
        // Whole numbers only, rounded as the old program's conversion did; 16-bit range.
        const double rounded = std::nearbyint(value);
        // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and
        // overflows.
        if (rounded < -32768.0 || rounded > 32767.0) {
            fail(Overflow, QStringLiteral("Overflow"));
            return std::nullopt;
        }
        return qint32(rounded);
    };

    c.mandant = id(1);
    c.standort = id(2);
    c.personalId = id(3);
    c.anwender = field(4);
    field(5); // must be there so that the later fields keep their places; its text is not used
    c.spracheId = id(6);
    c.sprache = field(7);
    c.computer = field(8);
    return c;
}

} // namespace tarvik::shell::login
