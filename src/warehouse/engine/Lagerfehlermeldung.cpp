/*
 * Turns an exception of the stock engine into what the person and the log book get. A window
 * passes the exception to the first function, which looks for a lost connection and answers false
 * for everything else. A Lagerfehler then goes through the other two, one writing its row and one
 * building its message. Those two share one test: an error number or a database text marks a
 * database failure, and neither marks a refusal.
 */
#include "warehouse/engine/Lagerfehlermeldung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/modLogbuch.h"

#include <QDateTime>

namespace tarvik::warehouse {

bool VerbindungVerlorenMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, const std::exception& e,
    const QString& funktion, const QString& eintrag)
{
    // The cast yields null for an exception of another type, a Lagerfehler included, so such an
    // exception writes no row here.
    const auto* fehler = dynamic_cast<const db::DbError*>(&e);
    if (!fehler || fehler->category() != db::ErrorCategory::ConnectionFailed)
        return false;
    services::modLogbuch::LogbuchSchreiben(session, db, dialogs, session.strComputer, QDateTime::currentDateTime(), funktion,
        eintrag, fehler->oldNumber(), fehler->description(), session.strAnwender, false,
        services::modLogbuch::kMeldungVerbindungVerloren);
    return true;
}

void LagerfehlerProtokollieren(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, const Lagerfehler& fehler, const QString& funktion)
{
    const bool datenbank = fehler.fehlernummer() != 0 || !fehler.datenbanktext().isEmpty();
    if (!datenbank && fehler.funktion().isEmpty())
        return;
    const QString name = fehler.funktion().isEmpty() ? funktion : fehler.funktion();
    if (datenbank) {
        // 0 is the mark of a refusal, so a failure that has only a text is logged under
        // OtherNumber.
        const qint32 nummer = fehler.fehlernummer() != 0 ? fehler.fehlernummer() : db::DbError::OtherNumber;
        services::modLogbuch::LogbuchSchreiben(session, db, dialogs, session.strComputer, QDateTime::currentDateTime(), name,
            fehler.text(), nummer, fehler.datenbanktext(), session.strAnwender, fehler.details(), 0);
    } else {
        services::modLogbuch::LogbuchSchreiben(session, db, dialogs, session.strComputer, QDateTime::currentDateTime(), name,
            fehler.text(), fehler.meldung(), fehler.text(), session.strAnwender, false, 0);
    }
}

QString Lagermeldungstext(const Session& session, db::Database& db, const Lagerfehler& fehler)
{
    QString text = services::modLogbuch::Meldung(session, db, fehler.meldung());
    if (fehler.fehlernummer() == 0 && fehler.datenbanktext().isEmpty() && !fehler.text().isEmpty())
        text += u'\n' + fehler.text();
    if (!fehler.zusatz().isEmpty())
        text += u'\n' + fehler.zusatz();
    return text;
}

} // namespace tarvik::warehouse
