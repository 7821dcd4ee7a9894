#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}

namespace tarvik::shell {

// The log-in rules without widgets: the password check against the stored hash, the log-in
// number with its log-in record, and the log-in and log-out records.
namespace modLogin {

// A log-in's password checked: the person's LoginName and the stored hash it matched.
struct Anmeldedaten {
    QString loginName;
    QString kennwortHash;
};

// Checks a password against the Argon2id hash in LoginKennwort of the person, read from the
// database at the moment of the check. Returns the person's LoginName and that hash when the
// password matches; nullopt for a wrong password, an unknown or locked person, or a person
// without a stored hash. Database errors reach the caller.
std::optional<Anmeldedaten> KennwortGeprueft(db::Database& db, qint32 mandant, qint32 personalId, const QString& kennwort);
// The same, returning the LoginName alone.
std::optional<QString> KennwortPruefen(db::Database& db, qint32 mandant, qint32 personalId, const QString& kennwort);

// Takes the next log-in number of the client's range "Log" and writes the log-in record
// (zrp_PersonalAnmeldung, AnmeldungJN true) in one unit of work: two workstations logging in
// at the same moment get different numbers, and a record that cannot be written gives its
// number back. Then `db` holds the session (db::holdSession) until it closes, so that
// every other program sees it alive. Returns the number. Database errors reach the caller.
qint32 Anmelden(db::Database& db, qint32 mandant, qint32 personalId, const QString& computer,
    const QDateTime& zeitpunkt = QDateTime::currentDateTime());

// A log-in frees what sessions that have ended left open for editing (a program that crashed
// or lost its power wrote no log-out; its connection is gone): the edit marks they left on
// orders, offers and purchase orders are cleared and their statuses put back, in a unit of work
// of its own, whatever computer they were made at. Sessions still running, also another
// person's at the same computer, keep theirs, and so does the session of `loginId`. Returns how
// many documents were put back. Database errors reach the caller.
qint64 BearbeitungenFreigeben(db::Database& db, qint32 mandant, qint32 loginId);

// The log-in or log-out record of the session's log-in (lngLoginNr, lngPersonalID, lngMandant),
// with the computer's own name and the current day and time. Database errors reach the caller.
void PersonalAnmeldung(
    const Session& session, db::Database& db, bool anmeldungJN, const QDateTime& zeitpunkt = QDateTime::currentDateTime());

// The key of the log-in number range.
inline const QString kNummernkreis = QStringLiteral("Log");

} // namespace modLogin
} // namespace tarvik::shell
