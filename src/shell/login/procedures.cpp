#include "shell/login/procedures.h"

#include "db/Database.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/Sessions.h"
#include "db/UnitOfWork.h"
#include "shell/login/modLogin.h"

namespace tarvik::shell {

namespace {
// The refusals of the log-in records.
constexpr qint32 kMeldungFremdeSitzung = 1480;
constexpr qint32 kMeldungPersonFehlt = 1481;
constexpr qint32 kMeldungMandantFehlt = 1482;
constexpr qint32 kMeldungAbgemeldet = 1479;
} // namespace

void registerLoginProcedures(db::ProcedureRegistry& registry)
{
    // One log-in (AnmeldungJN true) or log-out record (false) of a log-in number, only of the
    // calling connection's own session and of a person and client company that exist: a log-in
    // under a number the client's range "Log" has given (any from 1 once the range was set below 0
    // by hand) and that has no record yet, which the
    // connection then holds (db::holdSession); a log-out of a session the connection holds,
    // by the person who logged in under it, once (a session logged out already is refused as
    // such, whoever asks). Datum is the day, Uhrzeit the moment; either left
    // out means now. Written in a unit of work of its own, or as part of the caller's when one
    // is open (the log-in draws its number in the same one).
    registry.add(QStringLiteral("shell"), QStringLiteral("zrp_PersonalAnmeldung"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@LoginID"), QMetaType::Int },
            { QStringLiteral("@PersonalID"), QMetaType::Int },
            { QStringLiteral("@Computer"), QMetaType::QString, {}, QStringLiteral("PersonalAnmeldung.Computer") },
            { QStringLiteral("@Datum"), QMetaType::QDateTime }, { QStringLiteral("@Uhrzeit"), QMetaType::QDateTime },
            { QStringLiteral("@AnmeldungJN"), QMetaType::Bool } },
        [](db::Database& db, const db::Params& p) {
            const qint32 mandant = p.int32(QStringLiteral("Mandant"));
            const qint32 login = p.int32(QStringLiteral("LoginID"));
            const qint32 person = p.int32(QStringLiteral("PersonalID"));
            const bool anmeldung = p.boolean(QStringLiteral("AnmeldungJN"));
            const QString was = QStringLiteral("zrp_PersonalAnmeldung: %1 of session %2/%3 for person %4")
                                    .arg(anmeldung ? QStringLiteral("log-in") : QStringLiteral("log-out"))
                                    .arg(mandant)
                                    .arg(login)
                                    .arg(person);
            if (db::values::isNull(db.scalar(QStringLiteral("SELECT 1 FROM Mandantenstamm WHERE Mandant = ?"), { mandant })))
                throw db::Refusal(kMeldungMandantFehlt, was + QStringLiteral(": no such client company."));
            if (db::values::isNull(db.scalar(
                    QStringLiteral("SELECT 1 FROM Personalstamm WHERE Mandant = ? AND PersonalID = ?"), { mandant, person })))
                throw db::Refusal(kMeldungPersonFehlt, was + QStringLiteral(": no such person."));
            const bool eigene = db::sessionHeldHere(db, mandant, login);
            if (anmeldung) {
                // A range set below 0 by hand gives its log-ins as one at its end: any number from 1.
                const qint64 stand = db::NumberRanges::show(db, mandant, modLogin::kNummernkreis);
                const bool vergeben = login >= 1 && (stand < 0 || login <= stand);
                if (!vergeben
                    || !db::values::isNull(db.scalar(
                        QStringLiteral("SELECT 1 FROM PersonalAnmeldung WHERE Mandant = ? AND LoginID = ?"), { mandant, login })))
                    throw db::Refusal(kMeldungFremdeSitzung,
                        was + QStringLiteral(": the number is not one the range gave for a log-in still to be recorded."));
                if (!eigene && db::sessionHeld(db, mandant, login))
                    throw db::Refusal(kMeldungFremdeSitzung, was + QStringLiteral(": another program holds the session."));
            } else {
                if (!db::values::isNull(db.scalar(
                        QStringLiteral("SELECT 1 FROM PersonalAnmeldung WHERE Mandant = ? AND LoginID = ? AND AnmeldungJN = 0"),
                        { mandant, login })))
                    throw db::Refusal(kMeldungAbgemeldet, was + QStringLiteral(": the session is logged out already."));
                const QVariant wer = db.scalar(
                    QStringLiteral(
                        "SELECT PersonalID FROM PersonalAnmeldung WHERE Mandant = ? AND LoginID = ? AND AnmeldungJN = 1"),
                    { mandant, login });
                if (!eigene || db::values::isNull(wer) || db::values::integer(wer) != person)
                    throw db::Refusal(kMeldungFremdeSitzung,
                        was + QStringLiteral(": the calling program does not hold the session of that person."));
            }
            const QDateTime now = QDateTime::currentDateTime();
            QDateTime uhrzeit = p.date(QStringLiteral("Uhrzeit"));
            if (!uhrzeit.isValid())
                uhrzeit = now;
            QDateTime datum = p.date(QStringLiteral("Datum"));
            if (!datum.isValid())
                datum = QDateTime(uhrzeit.date(), QTime(0, 0));
            // A log-in's session is held from its record on; a record that is not written lets
            // it go again (by the caller whose unit of work it joined, once that has ended).
            const bool joins = db.activeUnit() != nullptr;
            if (anmeldung && !eigene)
                db::holdSession(db, mandant, login);
            try {
                db::UnitOfWork unit(db);
                unit.exec(QStringLiteral("INSERT INTO PersonalAnmeldung (Mandant, LoginID, AnmeldungJN, PersonalID, "
                                         "Computer, Datum, Uhrzeit) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    { mandant, login, anmeldung ? 1 : 0, person, p.value(QStringLiteral("Computer")), datum, uhrzeit });
                unit.commit();
            } catch (...) {
                if (anmeldung && !eigene && !joins)
                    db::releaseSession(db, mandant, login);
                throw;
            }
            return db::RowSet();
        });

    // Whether a session (a log-in number of a client company) has ended (Beendet 1): no
    // connection holds it any more (db::sessionHeld: a program that was killed or lost its power
    // writes no log-out, but its connection goes). A log-out record alone ends nothing: the
    // program that wrote it may still be working in its documents.
    // Whatever the computer: two people on one computer (a terminal server, two program
    // instances) are two sessions. @LoginID 0 names no session: never ended.
    registry.add(QStringLiteral("shell"), QStringLiteral("zrp_SitzungBeendet"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@LoginID"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            const qint32 mandant = p.int32(QStringLiteral("Mandant"));
            const qint32 login = p.int32(QStringLiteral("LoginID"));
            const bool beendet = login != 0 && !db::sessionHeld(db, mandant, login);
            db::RowSet rs(QStringList { QStringLiteral("Beendet") });
            rs.appendRow({ beendet ? 1 : 0 });
            return rs;
        });
}

} // namespace tarvik::shell
