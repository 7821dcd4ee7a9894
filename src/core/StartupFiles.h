#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace tarvik {

// A start-up file that exists but cannot be used. `number` keeps the number the start-up
// failure box shows ("Error number: ").
class StartupError : public std::runtime_error {
public:
    StartupError(int number, const QString& description)
        : std::runtime_error(description.toStdString())
        , m_number(number)
        , m_description(description)
    {
    }
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

    static constexpr int InputPastEndOfFile = 62;
    static constexpr int TypeMismatch = 13;
    static constexpr int FileNotFound = 53;

private:
    int m_number;
    QString m_description;
};

// The values of Setup.ini. The file is read by line position, not by key: lines 1, 9 and 10
// are headers, lines 15 and later are never read.
struct SetupValues {
    QString timeOut; // line 2, read and not evaluated
    qint32 cache = 0; // line 3
    QString language; // line 4
    QString font; // line 5
    QString fontSize; // line 6
    QString charset; // line 7
    QString country; // line 8
    QString documentation; // line 11
    QString purchase; // line 12
    QString sales; // line 13
    QString warehouse; // line 14
};

namespace StartupFiles {

inline constexpr int SetupLineCount = 14;

// The value of one Setup.ini line: everything after the first "=", verbatim; a line without
// "=" yields the whole line.
QString lineValue(const QString& line);

// Reads the text of a start-up file: UTF-8, UTF-16 with byte-order mark, or Windows-1252/
// Latin-1 when the bytes are not valid UTF-8. Line ends CR LF or LF.
QStringList readLines(const QString& path);

// Checks that Setup.ini has its 14 lines (start-up reads them before connect.udl). Throws
// StartupError(62) when it has fewer.
void requireSetupLines(const QStringList& lines);

// Parses the first 14 lines. Throws StartupError for too few lines (62) or a "Cache" value
// that is not a whole number (13).
SetupValues parseSetup(const QStringList& lines);

// Line 3 of connect.udl, the connection string. Throws StartupError(62) when the file has
// fewer than three lines.
QString connectionLine(const QStringList& udlLines);

// Finds a file in a folder without regard to letter case (the system's file names are
// compared that way). Returns the existing path, or the path as asked when none exists.
QString findNoCase(const QString& folder, const QString& fileName);

// The default Setup.ini of the settings editor, with the given language and folders.
QStringList defaultSetup(const QString& language, const QString& documentation, const QString& purchase, const QString& sales,
    const QString& warehouse);

} // namespace StartupFiles
} // namespace tarvik
