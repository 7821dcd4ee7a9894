/*
 * Adds and removes the foreign names of containers in GebindeFremdsprache. Adding commits its own
 * unit of work, while removing runs in the unit of the caller, who deletes the container
 * afterwards and commits both together.
 */
#include "articles/modGebinde.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/TableRow.h"
#include "db/UnitOfWork.h"
#include "services/modTextkonvertierung.h"

#include <QDateTime>
#include <QVariant>

namespace tarvik::articles {

namespace {

// The user name passes through the same text conversion as the names stored beside it.
QString benutzer(const Session& session)
{
    return services::modSprache::TextZuDatenbank(session, session.strAnwender);
}

} // namespace

namespace modGebinde {

void FremdspracheAnlegen(Session& session, db::Database& db, qint32 mandant, qint64 gebindeID, qint64 spracheID,
    const QString& bezeichnungFremd, const QString& bezeichnung)
{
    db::UnitOfWork unit(db);
    // An empty Bezeichnung is stored as Null; an empty foreign name is converted and bound like
    // any other.
    unit.exec(QStringLiteral("INSERT INTO GebindeFremdsprache (Mandant, GebindeID, SpracheID, BezeichnungFremd, "
                             "Bezeichnung, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { mandant, gebindeID, spracheID, services::modSprache::TextZuDatenbank(session, bezeichnungFremd),
            bezeichnung.isEmpty() ? QVariant() : QVariant(services::modSprache::TextZuDatenbank(session, bezeichnung)),
            QDateTime::currentDateTime(), benutzer(session) });
    unit.commit();
}

// Does not commit, so the names go only if the caller's unit does.
void GebindeFreigeben(db::UnitOfWork& unit, const db::TableRow& gebinde)
{
    unit.exec(QStringLiteral("DELETE FROM GebindeFremdsprache WHERE Mandant = ? AND GebindeID = ?"),
        { gebinde.value(QStringLiteral("Mandant")), gebinde.value(QStringLiteral("GebindeID")) });
}

} // namespace modGebinde

} // namespace tarvik::articles
