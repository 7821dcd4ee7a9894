/*
 * Releases a document's edit mark after asking the user, in two separate units of work. The first
 * reads the mark to be named in the question; the second reads it again after the answer and
 * releases it only if it is still the same one. Each refusal shows its message and returns false,
 * while a No to the question returns false silently.
 */
#include "services/document/Bearbeitungsfreigabe.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "services/modLogbuch.h"
#include "services/modMenue.h"
#include "ui/Dialogs.h"

namespace tarvik::services::document {

bool BearbeitungFreigebenFragen(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, const Belegart& art, const frame::DocumentKey& key)
{
    if (!modMenue::Administrator(db, session.lngMandant, session.lngPersonalID)) {
        modLogbuch::MeldungAnzeigen(session, db, dialogs, kMeldungFreigebenRecht, ui::Icon::Information);
        return false;
    }
    std::optional<Marke> marke;
    {
        // Committed before the question appears, so that this unit is not held open while the
        // dialog waits for an answer.
        db::UnitOfWork unit(db);
        marke = Bearbeitungsmarke(unit, art, key);
        unit.commit();
    }
    if (!marke) {
        modLogbuch::MeldungAnzeigen(session, db, dialogs, kMeldungNichtGeoeffnet, ui::Icon::Information);
        return false;
    }
    QString frage = modLogbuch::Meldung(session, db, kMeldungFreigebenFrage);
    if (const QString halter = marke->text(); !halter.isEmpty())
        frage = modLogbuch::Meldung(session, db, kMeldungBearbeiter) + u' ' + halter + QStringLiteral("\n\n") + frage;
    if (!dialogs.question(frage, ui::Icon::Question, ui::kTitle, false))
        return false;
    // The body may run more than once, so it reads the mark afresh on each attempt.
    const std::optional<qint32> status = db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) -> std::optional<qint32> {
        // only the mark the question named: one taken over or closed since is left alone
        const std::optional<Marke> jetzt = Bearbeitungsmarke(unit, art, key);
        if (!jetzt || jetzt->kennung != marke->kennung)
            return std::nullopt;
        return BearbeitungFreigeben(unit, art, key);
    });
    if (!status) {
        modLogbuch::MeldungAnzeigen(session, db, dialogs, kMeldungNichtGeoeffnet, ui::Icon::Information);
        return false;
    }
    return true;
}

} // namespace tarvik::services::document
