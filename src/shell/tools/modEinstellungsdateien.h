#pragma once

#include <QByteArray>
#include <QString>

namespace tarvik {
class Session;
}

namespace tarvik::shell {

// The three text files of the folder Initialisierung that the settings-file editor shows:
// reading them as text, writing them back, and the built-in defaults.
namespace modEinstellungsdateien {

enum class Datei { Setup, ConnectUdl, Connect };

// The file's path: the folder Initialisierung of the program folder and the file name
// ("Setup.ini", "connect.udl", "Connect.ini"), both found without regard to letter case.
QString Pfad(const Session& s, Datei datei);

// A file as it was read. The text has LF line breaks; the bytes, the line break the file uses
// and its encoding are kept, so that the file is written back the way it came.
struct Inhalt {
    bool vorhanden = false;
    QString text;
    QByteArray bytes;
    QByteArray zeilenende = "\r\n"; // the file's first line break; CR LF for a file without one
    bool utf8 = true; // else Windows-1252 / Latin-1
    bool bom = false;
};

// Reads a file; a missing file gives vorhanden false and an empty text. Throws
// std::runtime_error when an existing file cannot be read.
Inhalt Laden(const QString& pfad);

// The bytes a text is written as: the file's own bytes when the text is unchanged, otherwise
// the text with the file's line break, encoding and byte-order mark. Nothing is added at its
// end.
QByteArray Bytes(const Inhalt& geladen, const QString& text);

// Overwrites an existing file with the text (see Bytes), all or nothing (QSaveFile). Never
// creates a file: a missing file throws std::runtime_error and nothing is written, as does a
// file that cannot be written. connect.udl, and any file whose text carries a password, is
// written readable and writable for its owner only (0600).
void Speichern(const QString& pfad, const Inhalt& geladen, const QString& text);

// The default Setup.ini (19 lines, LF) from the session's language, font, size, character set
// and country and the program folder, with this platform's path separator.
QString StandardSetup(const Session& s);
// The default of the two connection files: the data-link header and an SQLite connection to
// the file tarvik.db in the program folder.
QString StandardVerbindung(const Session& s);

} // namespace modEinstellungsdateien
} // namespace tarvik::shell
