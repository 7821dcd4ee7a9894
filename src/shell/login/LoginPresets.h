#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tarvik::shell::login {

// The remembered log-in, Initialisierung/Login.ini: six lines read by position, each value
// being the text after the first "=" of its line (the keys are not checked).
//
//   ClientID=<client id>
//   LocationID=<site id>
//   PersonalID=<person id>
//   LanguageID=<language id>
//   Password =
//   Save=<True|False>
//
// The password line is kept so that the file keeps its six lines, but it is always written
// empty and never read: a password is never stored in the file. "Save" is the state of the
// log-in window's check box.
struct LoginIni {
    qint32 mandant = 0;
    qint32 standort = 0;
    qint32 personalId = 0;
    qint32 spracheId = 0;
    bool save = false;

    // Reads the file; a missing line or a value that is not a whole number reads as 0 (false
    // for "Save"). nullopt when the file cannot be opened.
    static std::optional<LoginIni> read(const QString& path);
    static LoginIni parse(const QStringList& lines);
    QStringList lines() const;
    // Writes the file in one step (a half-written file never replaces the old one); false when
    // it could not be written.
    bool write(const QString& path) const;
};

// The log-in path beside the executable: Login.ini in the folder Initialisierung, found without
// regard to letter case ("Login.ini" when there is none yet).
QString loginIniPath(const QString& programFolder);

// A "True"/"False" text as the old program read it: "true"/"false" in any letter case, or a
// number (anything but 0 is true). nullopt for anything else.
std::optional<bool> readBoolean(const QString& text);

// The command line of a start from a remote desktop session: the whole program argument split
// at ";", the first eight fields used, further fields ignored.
//
//   1 client id, 2 site id, 3 person id, 4 user name, 5 (password: not taken), 6 language id,
//   7 language code, 8 computer name
//
// The ids are read as 16-bit signed whole numbers. A field that is missing or cannot be read
// leaves its value unset and the reading goes on with the next field; the first such failure is
// kept for the box the log-in shows. Field 5 is never used: a password on a command line would
// be visible to every user of the machine, so the log-in takes it from the environment
// (TARVIK_PASSWORD) or has it typed.
struct CommandLine {
    bool given = false; // a command line was given at all
    std::optional<qint32> mandant;
    std::optional<qint32> standort;
    std::optional<qint32> personalId;
    std::optional<QString> anwender;
    std::optional<qint32> spracheId;
    std::optional<QString> sprache;
    std::optional<QString> computer;

    // The first field that could not be read: the error number and description the log-in's
    // failure box shows (9 a missing field, 13 a field that is not a number, 6 a number beyond
    // the 16-bit range). Number 0 when every field was read.
    int failureNumber = 0;
    QString failureDescription;
    bool complete() const { return failureNumber == 0; }

    static CommandLine parse(const QString& text);

    static constexpr int SubscriptOutOfRange = 9;
    static constexpr int Overflow = 6;
    static constexpr int TypeMismatch = 13;
};

} // namespace tarvik::shell::login
