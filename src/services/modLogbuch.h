#pragma once

#include "ui/Dialogs.h"

#include <QDateTime>
#include <QString>
#include <exception>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}

namespace tarvik::services {

// Messages by number and the log book (modLogbuch).
namespace modLogbuch {

// The text of a message in the session's language (strSprache names the column), taken from
// the "GB" column when the language's column is empty; for a number without a row "No Data
// information for this Number: ", the number, a line break and "Please contact the
// administrator.". Database errors reach the caller (also a language without a column).
QString Meldung(const Session& session, db::Database& db, qint32 nummer);

// The message a lost connection to the database shows (after its log-book row).
inline constexpr qint32 kMeldungVerbindungVerloren = 55;

// Shows a message by number in a box titled "ZRP Tarvik .QEL" with the given icon.
void MeldungAnzeigen(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, qint32 nummer, ui::Icon icon = ui::Icon::Critical);

// Number and description of a caught error as the log book records them: a database error
// gives its old number (0x80004005 for a lost connection, 0x80040E2F for an integrity refusal,
// ...), anything else the number of a general failure.
struct Fehler {
    qint32 nummer = 0;
    QString beschreibung;
    static Fehler aus(const std::exception& e);
};

// Writes one log-book row (zrp_Logbuch) and returns true when it was written. The row's Datum
// is the moment of writing; `datum` is what the detailed box shows. With `zeigeDetails` the
// detailed error box follows (eight lines: message 13, "Costumer: ", "Computer: ", "Date: ",
// "Function: ", "Error Number: ", "Error Description: " and the closing line); with a
// `meldungNr` other than 0 that message follows, both with the critical icon.
//
// When the row cannot be written the box says "SQL-SERVER not found or Connection failed!"
// with "Connection-String: " and the session's connection text without its password (the
// server is unreachable) or shows message 14 (any other failure), and the result is false.
// Never throws.
//
// Call it after the failed unit of work has ended (from the catch outside the unit's scope):
// a row written while that unit is still open would be rolled back with it.
bool LogbuchSchreiben(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& computer,
    const QDateTime& datum, const QString& funktion, const QString& eintrag, qint32 errNummer, const QString& errDescription,
    const QString& anwender, bool zeigeDetails, qint32 meldungNr);

// The text of the detailed error box.
QString Fehlermeldungstext(const QString& meldung13, const QString& anwender, const QString& computer, const QDateTime& datum,
    const QString& funktion, qint32 errNummer, const QString& errDescription);

// Shows the report message that belongs to an error code of the report engine (critical box);
// codes without a message show nothing.
void BerichtFehlerMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, qint32 fehlercode);
// The message number of a report error code, 0 for a code without one.
qint32 BerichtMeldungsnummer(qint32 fehlercode);

} // namespace modLogbuch
} // namespace tarvik::services
