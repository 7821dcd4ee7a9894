#include "shell/login/modLogin.h"

#include "core/PasswordHash.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/Sessions.h"
#include "db/UnitOfWork.h"
#include "services/document/Bearbeitungsende.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/modAPI.h"

#include <QHash>
#include <QMutex>

namespace tarvik::shell::modLogin {

namespace {

// What a session's log-in was verified with (SitzungsAnmeldungMerken): the session's keys as they
// were then, and the hash.
struct Anmeldung {
    qint32 mandant = 0;
    qint32 personalId = 0;
    qint32 loginNr = 0;
    QString anwender;
    QString kennwortHash;
};
QMutex g_anmeldungenMutex;
QHash<const Session*, Anmeldung>& anmeldungen()
{
    static QHash<const Session*, Anmeldung> all;
    return all;
}

void writeRecord(db::Database& db, qint32 mandant, qint32 loginId, qint32 personalId, const QString& computer, bool anmeldungJN,
    const QDateTime& zeitpunkt)
{
    db.call(QStringLiteral("zrp_PersonalAnmeldung"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@LoginID"), loginId },
            { QStringLiteral("@PersonalID"), personalId }, { QStringLiteral("@Computer"), computer },
            { QStringLiteral("@Datum"), QDateTime(zeitpunkt.date(), QTime(0, 0)) }, { QStringLiteral("@Uhrzeit"), zeitpunkt },
            { QStringLiteral("@AnmeldungJN"), anmeldungJN } });
}

} // namespace

std::optional<QString> KennwortPruefen(db::Database& db, qint32 mandant, qint32 personalId, const QString& kennwort)
{
    const std::optional<Anmeldedaten> daten = KennwortGeprueft(db, mandant, personalId, kennwort);
    if (!daten)
        return std::nullopt;
    return daten->loginName;
}

void SitzungsAnmeldungMerken(const Session& session, const QString& kennwortHash)
{
    QMutexLocker lock(&g_anmeldungenMutex);
    anmeldungen().insert(
        &session, { session.lngMandant, session.lngPersonalID, session.lngLoginNr, session.strAnwender, kennwortHash });
}

bool SitzungsAnmeldungPruefen(const Session& session, const QString& name, const QString& kennwort)
{
    if (session.strAnwender.isEmpty() || name != session.strAnwender || kennwort.isEmpty())
        return false;
    Anmeldung gemerkt;
    {
        QMutexLocker lock(&g_anmeldungenMutex);
        const auto it = anmeldungen().constFind(&session);
        if (it == anmeldungen().cend())
            return false;
        gemerkt = *it;
    }
    // Kept for this session's log-in, not for another one that had its place before.
    if (gemerkt.mandant != session.lngMandant || gemerkt.personalId != session.lngPersonalID
        || gemerkt.loginNr != session.lngLoginNr || gemerkt.anwender != session.strAnwender)
        return false;
    return PasswordHash::verify(gemerkt.kennwortHash, kennwort);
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
        nummer = db::NumberRanges::drawNext(unit, mandant, kNummernkreis);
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
