#pragma once

#include "printing/PrintContext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class ProcedureRegistry;
} // namespace tarvik::db
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::shell {

// The document store (modDokumentenManagement): files kept as binary rows of the table
// Dokumente for the session's client company: the PDF files of printed business documents and
// any files or folders that people import. Documents are listed by year, kind and match code,
// extracted back into a folder and deleted.
//
// A document may carry a password: the store keeps only its Argon2id hash, so the password
// cannot be read back from the database, and extraction asks for it (three tries). File names
// that come from the database are reduced to a plain name inside the folder they are written to.
namespace modDokumentenManagement {

// Stores one file as a document of the session's client company: its name, folder and
// extension, the filing key (number, year, code), the remark (DocumentenCode), the kind
// (a key of Dokumente_Typen), the hash of the password (none for an empty one), the time, the
// person, the size and the bytes. The id of the new row; nothing when the file could not be read
// or stored: then a log-book row ("FileInDatabase aus: modDokumentenManagement") with the
// detailed error box.
std::optional<qint64> FileInDatabase(Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& pfad, int dateityp,
    qint64 nummer, qint32 jahr, qint32 code, const QString& bemerkung, const QString& passwort);

// The document store as the print paths use it.
printing::Ablegen Ablage(Session& session, db::Database& db, ui::Dialogs& dialogs);

// What an import stores with each file.
struct Import {
    QString bemerkung;
    int dateityp = 0;
    QString passwort; // plain text, empty for none
};

// Imports one file (number 0, the current year, code -1); its id, or nothing (reported).
std::optional<qint64> DateiImportieren(
    Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& pfad, const Import& import);
// Imports every file directly in a folder (not its sub-folders), in name order, each as
// DateiImportieren does; the ids of the stored files.
QList<qint64> AddAllFiles(Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& ordner, const Import& import);

// One entry of the document list.
struct Dokument {
    qint64 id = 0;
    int dateityp = 0;
    QString typ; // the kind's text in the session's language
    QString dokumentenCode;
    QString match; // the document code followed by the file name
    QString filePath;
    QString filename;
    QString fileExt;
    qint64 fileSize = 0; // bytes
    bool passwort = false; // the document has a password (the password itself is never listed)
    qint64 nummer = 0;
    qint32 jahr = 0;
    qint32 code = 0;
};

// The list's filter: the year, the kind (none: all kinds) and a text that the document code or
// the file name contains (letter case ignored; empty: all).
struct Filter {
    qint32 jahr = 0;
    std::optional<int> dateityp;
    QString match;
};

// Registers zrp_Dokumente (@Mandant, @intYear, @intFileType, @Match): the document list.
void registerProcedures(db::ProcedureRegistry& registry);

// The documents of the session's client company that pass the filter, in the order they were
// stored (through zrp_Dokumente).
QList<Dokument> Dokumente(const Session& session, db::Database& db, const Filter& filter);
// The years of the client company's documents, newest first; the current year when there are none.
QList<qint32> Jahre(const Session& session, db::Database& db);

// The kinds of documents with their text in the session's language (English for a language
// without a column); `alle` puts the entry of all kinds ("Alle Typen" / "All Types", id
// nothing) first.
struct Dokumenttyp {
    std::optional<int> id;
    QString text;
};
QList<Dokumenttyp> Dokumenttypen(const Session& session, db::Database& db, bool alle);

// The size as the list shows it: kilobytes with two decimals ("#,##0.00").
QString Groesse(const Session& session, qint64 bytes);

// Asks for a typed password; nothing when the person closed the password window.
using PasswortEingabe = std::function<std::optional<QString>()>;

// The tries of one password check: up to three; a wrong one shows message 111, the third wrong
// one message 110 instead, and after that no try can succeed any more. The password window
// keeps one of these while it is open.
class Passwortversuche {
public:
    enum class Ergebnis { Richtig, Falsch, ZuOft };
    static constexpr int kVersuche = 3;

    Passwortversuche(const Session& session, db::Database& db, ui::Dialogs& dialogs, QString hash);

    // Checks one typed password against the stored hash and shows the message that goes with a
    // wrong one.
    Ergebnis pruefen(const QString& getippt);
    int versuche() const { return m_versuche; }
    bool erschoepft() const { return m_versuche >= kVersuche; }

private:
    const Session& m_session;
    db::Database& m_db;
    ui::Dialogs& m_dialogs;
    QString m_hash;
    int m_versuche = 0;
};

// Checks a document's password: up to three tries (Passwortversuche). True when a typed
// password matches.
bool PasswortPruefen(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& hash, const PasswortEingabe& eingabe);

// Asks the person for the password of a document and checks it against the stored hash (the
// password window does both); true when the person proved it.
using PasswortAbfrage = std::function<bool(const QString& hash)>;

// Writes the document with that id (of the session's client company) into a new file: under
// the given name, or, when a file of that name is there, under the first free one of
// "Name (2).ext", "Name (3).ext", ...; an existing file is never replaced. The file is written
// completely or not at all and counts as written only when it reads back the same. False, after a
// box with the reason, when there is no such document or the file cannot be written;
// `geschrieben` receives the path of the written file.
bool RestoreBinFile(const Session& session, db::Database& db, ui::Dialogs& dialogs, qint64 id, const QString& datei,
    QString* geschrieben = nullptr);

// Extracts documents into a folder, each under its stored name reduced to a plain name inside
// that folder (RestoreBinFile: never over an existing file). A document with a password is
// extracted only after PasswortPruefen; a failed check stops the extraction. When documents were
// written, message 107 asks whether to delete them from the store; Yes deletes exactly those
// whose files were written and read back. The ids of the written documents and their files.
struct Extraktion {
    QList<qint64> geschrieben;
    QStringList dateien; // the files written, in the order of `geschrieben`
    QList<qint64> geloescht;
    bool abgebrochen = false; // a password check failed
};
Extraktion Extrahieren(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& ordner,
    const QList<qint64>& ids, const PasswortEingabe& eingabe);
// The same with a check that asks and verifies by itself.
Extraktion ExtrahierenMitAbfrage(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& ordner,
    const QList<qint64>& ids, const PasswortAbfrage& abfrage);

// Deletes documents of the session's client company in one step; the number deleted.
int Loeschen(const Session& session, db::Database& db, const QList<qint64>& ids);
// Asks with message 108 and deletes on Yes; the number deleted.
int LoeschenMitFrage(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QList<qint64>& ids);

} // namespace modDokumentenManagement
} // namespace tarvik::shell
