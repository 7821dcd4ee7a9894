/*
 * Reads the start-up text files into lines and takes their values by line position. The lines from
 * readLines go to requireSetupLines and parseSetup for the settings, or to connectionLine for the
 * connection string; a file that is too short or holds an unusable value ends in a StartupError.
 * defaultSetup builds lines in the same order that parseSetup expects.
 */
#include "core/StartupFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace tarvik::StartupFiles {

QString lineValue(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.mid(eq + 1);
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StartupError(StartupError::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    const QByteArray bytes = file.readAll();

    QString text;
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        text = decoder(bytes);
    } else {
        // The decoder works only when its result is assigned to the string, so hasError is asked
        // afterwards. One invalid byte, such as a lone 0xE4, makes the whole file be read again as
        // Latin-1.
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8(bytes);
        if (utf8.hasError())
            text = QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty text, and leaves "a" and "b". An empty
    // file yields no lines at all, which the line-count checks then refuse.
    QStringList lines = text.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // A final line end does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void requireSetupLines(const QStringList& lines)
{
    if (lines.size() < SetupLineCount)
        throw StartupError(StartupError::InputPastEndOfFile, QStringLiteral("Input past end of file"));
}

SetupValues parseSetup(const QStringList& lines)
{
    // Takes the line number counted from 1. The lines are checked as they are asked for, so a file
    // of five lines with an unusable cache value reports the type mismatch, not the missing lines.
    auto line = [&](int number) -> QString {
        if (lines.size() < number)
            throw StartupError(StartupError::InputPastEndOfFile, QStringLiteral("Input past end of file"));
        return lineValue(lines.at(number - 1));
    };

    SetupValues v;
    v.timeOut = line(2);
    const QString cache = line(3).trimmed();
    bool ok = false;
    const qlonglong asInt = cache.toLongLong(&ok);
    if (ok && asInt >= INT32_MIN && asInt <= INT32_MAX) {
        v.cache = static_cast<qint32>(asInt);
    } else {
        // A number toLongLong does not accept is tried as a double and rounded: "1e2" gives 100
        // and "2.5" gives 3. The range is checked before rounding, so that the cast to 32 bits
        // fits.
        const double asDouble = cache.toDouble(&ok);
        if (!ok || asDouble < INT32_MIN || asDouble > INT32_MAX)
            throw StartupError(StartupError::TypeMismatch, QStringLiteral("Type mismatch"));
        v.cache = static_cast<qint32>(qRound64(asDouble));
    }
    v.language = line(4);
    v.font = line(5);
    v.fontSize = line(6);
    v.charset = line(7);
    v.country = line(8);
    v.documentation = line(11);
    v.purchase = line(12);
    v.sales = line(13);
    v.warehouse = line(14);
    return v;
}

QString connectionLine(const QStringList& udlLines)
{
    if (udlLines.size() < 3)
        throw StartupError(StartupError::InputPastEndOfFile, QStringLiteral("Input past end of file"));
    return udlLines.at(2);
}

QString findNoCase(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(fileName);
    if (QFileInfo::exists(exact))
        return exact;
    // Reached only when the exact spelling is absent; of several names that differ only in case,
    // the first in the directory listing wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return exact;
}

QStringList defaultSetup(const QString& language, const QString& documentation, const QString& purchase, const QString& sales,
    const QString& warehouse)
{
    auto header = [](const QString& words, QChar fill) -> QString {
        // 82 characters: "[", a run of fill, the words, a run of fill, "]".
        const int inner = 80 - int(words.size());
        // "Ende" leaves 76 fill characters, 38 on each side; with an odd rest the right side gets
        // one more.
        const int left = inner / 2;
        return QStringLiteral("[") + QString(left, fill) + words + QString(inner - left, fill) + QStringLiteral("]");
    };
    return {
        header(QStringLiteral("Access / Begin"), u'-'),
        QStringLiteral("TimeOut=10"),
        QStringLiteral("Cache=100"),
        QStringLiteral("Language=") + language,
        QStringLiteral("Font=DejaVu Sans"),
        QStringLiteral("Size=9"),
        QStringLiteral("Charset=0"),
        QStringLiteral("Country=0"),
        header(QStringLiteral("Ende / Begin"), u'-'),
        QStringLiteral("[Export-Folder]"),
        QStringLiteral("Documentation=") + documentation,
        QStringLiteral("Purchase=") + purchase,
        QStringLiteral("Sales=") + sales,
        QStringLiteral("Warehouse=") + warehouse,
        header(QStringLiteral("Ende"), u'-'),
        QString(),
        header(QStringLiteral("Do not changes in line orientation"), u'*'),
        QStringLiteral("Info"),
        QStringLiteral("[1031 = Germany / charset 0] / [1026 = Russland / charset 204] / [3073 = Arabisch / charset 173]"),
    };
}

} // namespace tarvik::StartupFiles
