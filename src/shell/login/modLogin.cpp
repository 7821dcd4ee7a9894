#include "shell/login/modLogin.h"

#include "core/PasswordHash.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/NumberRanges.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/Sessions.h"
#include "db/UnitOfWork.h"
#include "services/document/Bearbeitungsende.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/modAPI.h"

namespace tarvik::shell::modLogin {

namespace {

void writeRecord(db::Database& db, qint32 mandant, qint32 loginId, qint32 personalId, const QString& computer, bool anmeldungJN,
    const QDateTime& zeitpunkt)
{
    db.call(QStringLiteral("zrp_PersonalAnmeldung"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@LoginID"), loginId },
            { QStringLiteral("@PersonalID"), personalId }, { QStringLiteral("@Computer"), computer },
            { QStringLiteral("@Datum"), QDateTime(zeitpunkt.date(), QTime(0, 0)) }, { QStringLiteral("@Uhrzeit"), zeitpunkt },
            { QStringLiteral("@AnmeldungJN"), anmeldungJN } });
}

// A log-in number when the range "Log" has given its last one (set there by its procedure, or by
// hand): the lowest number that no log-in has been recorded under. Records are never deleted
// and a log-in writes its record in the unit of work that takes its number, so such a number
// has never named a session (no document carries a mark of it). The range's row, locked first,
// keeps two log-ins at the same moment apart.
qint64 freieNummer(db::UnitOfWork& unit, qint32 mandant)
{
    unit.scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = ? AND Schluessel = ?")
            + unit.db().dialect().forUpdate(),
        { mandant, kNummernkreis.toLower() });
    const QVariant frei = unit.scalar(
        QStringLiteral("SELECT MIN(n) FROM (SELECT 1 AS n WHERE NOT EXISTS (SELECT 1 FROM PersonalAnmeldung WHERE Mandant = ? "
                       "AND LoginID = 1) UNION ALL SELECT CAST(a.LoginID AS BIGINT) + 1 AS n FROM PersonalAnmeldung a "
                       "WHERE a.Mandant = ? AND a.LoginID >= 1 AND a.LoginID < ? AND NOT EXISTS (SELECT 1 FROM "
                       "PersonalAnmeldung b WHERE b.Mandant = a.Mandant AND b.LoginID = CAST(a.LoginID AS BIGINT) + 1)) f"),
        { mandant, mandant, db::NumberRanges::largestNumber(kNummernkreis) });
    if (db::values::isNull(frei))
        throw db::NumberRanges::rangeAtEnd(mandant, kNummernkreis);
    return db::values::integer(frei);
}

// The log-in's number: the next of the client's range "Log", or, once the range has given its last
// number (whatever it was set to), the lowest number no log-in has been recorded under, so that a
// range pushed to its end locks nobody out. A range set below 0 by hand would give no log-in
// number (they start at 1): it is taken as one at its end, and left as it stands.
qint64 Anmeldenummer(db::UnitOfWork& unit, qint32 mandant)
{
    const QVariant stand = unit.scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = ? AND Schluessel = ?")
            + unit.db().dialect().forUpdate(),
        { mandant, kNummernkreis.toLower() });
    if (!db::values::isNull(stand) && db::values::integer(stand) < 0)
        return freieNummer(unit, mandant);
    try {
        return db::NumberRanges::drawNext(unit, mandant, kNummernkreis);
    } catch (const db::Refusal& e) {
        if (e.meldung() != db::NumberRanges::kMessageRangeAtEnd)
            throw;
    }
    return freieNummer(unit, mandant);
}

} // namespace

std::optional<QString> KennwortPruefen(db::Database& db, qint32 mandant, qint32 personalId, const QString& kennwort)
{
    const std::optional<Anmeldedaten> daten = KennwortGeprueft(db, mandant, personalId, kennwort);
    if (!daten)
        return std::nullopt;
    return daten->loginName;
}

std::optional<Anmeldedaten> KennwortGeprueft(db::Database& db, qint32 mandant, qint32 personalId, const QString& kennwort)
{
    const db::RowSet rows = db.query(QStringLiteral("SELECT LoginName, LoginKennwort, SperreJN FROM Personalstamm "
                                                    "WHERE Mandant = ? AND PersonalID = ?"),
        { mandant, personalId });
    if (rows.isEmpty())
        return std::nullopt;
    const db::Row row = rows.first();
    // A locked person may not log in, whatever the password.
    if (!row.isNull(QStringLiteral("SperreJN")) && row.boolean(QStringLiteral("SperreJN")))
        return std::nullopt;
    if (row.isNull(QStringLiteral("LoginKennwort")) || kennwort.isEmpty())
        return std::nullopt;
    const QString hash = row.text(QStringLiteral("LoginKennwort"));
    if (!PasswordHash::verify(hash, kennwort))
        return std::nullopt;
    return Anmeldedaten { row.text(QStringLiteral("LoginName")), hash };
}

qint32 Anmelden(db::Database& db, qint32 mandant, qint32 personalId, const QString& computer, const QDateTime& zeitpunkt)
{
    // The record makes the session this connection's own (zrp_PersonalAnmeldung holds it): it
    // shows itself alive to every other program for as long as this connection is open, so that
    // no log-in elsewhere frees what it has open for editing. A record that is not written lets
    // it go again, once the unit of work has ended.
    qint64 nummer = 0;
    try {
        db::UnitOfWork unit(db);
        nummer = Anmeldenummer(unit, mandant);
        writeRecord(db, mandant, qint32(nummer), personalId, computer, true, zeitpunkt);
        unit.commit();
    } catch (...) {
        if (nummer != 0)
            db::releaseSession(db, mandant, qint32(nummer));
        throw;
    }
    return qint32(nummer);
}

qint64 BearbeitungenFreigeben(db::Database& db, qint32 mandant, qint32 loginId)
{
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return services::document::BeendeteBearbeitungenFreigeben(unit, mandant, loginId); });
}

void PersonalAnmeldung(const Session& session, db::Database& db, bool anmeldungJN, const QDateTime& zeitpunkt)
{
    writeRecord(db, session.lngMandant, session.lngLoginNr, session.lngPersonalID,
        services::modUserComputerErmitteln::ComputerErmitteln(), anmeldungJN, zeitpunkt);
}

} // namespace tarvik::shell::modLogin
