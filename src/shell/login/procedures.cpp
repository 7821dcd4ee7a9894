#include "shell/login/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/Sessions.h"
#include "db/UnitOfWork.h"

namespace tarvik::shell {

void registerLoginProcedures(db::ProcedureRegistry& registry)
{
    // One log-in (AnmeldungJN true) or log-out record (false) of a log-in number. Datum is the
    // day, Uhrzeit the moment; either left out means now. Written in a unit of work of its own,
    // or as part of the caller's when one is open (the log-in draws its number in the same one).
    registry.add(QStringLiteral("shell"), QStringLiteral("zrp_PersonalAnmeldung"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@LoginID"), QMetaType::Int },
            { QStringLiteral("@PersonalID"), QMetaType::Int },
            { QStringLiteral("@Computer"), QMetaType::QString, {}, QStringLiteral("PersonalAnmeldung.Computer") },
            { QStringLiteral("@Datum"), QMetaType::QDateTime }, { QStringLiteral("@Uhrzeit"), QMetaType::QDateTime },
            { QStringLiteral("@AnmeldungJN"), QMetaType::Bool } },
        [](db::Database& db, const db::Params& p) {
            const QDateTime now = QDateTime::currentDateTime();
            QDateTime uhrzeit = p.date(QStringLiteral("Uhrzeit"));
            if (!uhrzeit.isValid())
                uhrzeit = now;
            QDateTime datum = p.date(QStringLiteral("Datum"));
            if (!datum.isValid())
                datum = QDateTime(uhrzeit.date(), QTime(0, 0));
            db::UnitOfWork unit(db);
            unit.exec(QStringLiteral("INSERT INTO PersonalAnmeldung (Mandant, LoginID, AnmeldungJN, PersonalID, "
                                     "Computer, Datum, Uhrzeit) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                { p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("LoginID")),
                    p.boolean(QStringLiteral("AnmeldungJN")) ? 1 : 0, p.int32(QStringLiteral("PersonalID")),
                    p.value(QStringLiteral("Computer")), datum, uhrzeit });
            unit.commit();
            return db::RowSet();
        });

    // Whether a session (a log-in number of a client company) has ended (Beendet 1): its
    // log-out record is written, or no connection holds it any more (db::sessionHeld: a
    // program that was killed or lost its power writes no log-out, but its connection goes).
    // Whatever the computer: two people on one computer (a terminal server, two program
    // instances) are two sessions. @LoginID 0 names no session: never ended.
    registry.add(QStringLiteral("shell"), QStringLiteral("zrp_SitzungBeendet"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@LoginID"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            const qint32 mandant = p.int32(QStringLiteral("Mandant"));
            const qint32 login = p.int32(QStringLiteral("LoginID"));
            const bool beendet = login != 0
                && (!db::values::isNull(db.scalar(QStringLiteral("SELECT 1 FROM PersonalAnmeldung WHERE Mandant = ? AND "
                                                                 "LoginID = ? AND AnmeldungJN = 0"),
                        { mandant, login }))
                    || !db::sessionHeld(db, mandant, login));
            db::RowSet rs(QStringList { QStringLiteral("Beendet") });
            rs.appendRow({ beendet ? 1 : 0 });
            return rs;
        });
}

} // namespace tarvik::shell
