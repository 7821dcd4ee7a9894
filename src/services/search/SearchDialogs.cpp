/*
 * Runs each search dialog as a local object for one modal call and turns an exception from it into
 * the answer for no choice. Both methods reset their result field in the session before the dialog
 * exists and report a failure through the one shared helper. The session's connection is
 * dereferenced on both paths, so it must be set beforehand.
 */
#include "services/search/SearchDialogs.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/modLogbuch.h"
#include "services/search/frmAenderungsgruendeAuswahl.h"
#include "services/search/frmSuchen.h"

#include <QDateTime>

namespace tarvik::services {

namespace {

void melden(Session& session, ui::Dialogs& dialogs, const QString& funktion, const QString& eintrag, const std::exception& e)
{
    const modLogbuch::Fehler fehler = modLogbuch::Fehler::aus(e);
    modLogbuch::LogbuchSchreiben(session, *session.objConnection, dialogs, session.strComputer, QDateTime::currentDateTime(),
        funktion, eintrag, fehler.nummer, fehler.beschreibung, session.strAnwender, true, 0);
}

} // namespace

std::optional<QString> QtSearchDialogs::Suchen(const QString& strTabelle, const QVariant& partner)
{
    // frmSuchen clears this list only after its query has returned; without this line a failing
    // query would leave the previous search's choice in the session.
    m_session.varSuchergebnis.clear();
    try {
        frmSuchen dialog(m_session, *m_session.objConnection, m_parent);
        return dialog.Aufruf(strTabelle, partner);
    } catch (const std::exception& e) {
        melden(m_session, m_dialogs, QStringLiteral("Aufruf aus: frmSuchen"),
            QStringLiteral("Fehler beim Laden der Suchliste ") + strTabelle, e);
        return std::nullopt;
    }
}

qint32 QtSearchDialogs::Aenderungsgrund()
{
    // The dialog writes this field only when it closes, which a failed load never reaches.
    m_session.lngAenderungsgrundID = -1;
    try {
        frmAenderungsgruendeAuswahl dialog(m_session, *m_session.objConnection, m_dialogs, m_parent);
        return dialog.Aufruf();
    } catch (const std::exception& e) {
        melden(m_session, m_dialogs, QStringLiteral("Aufruf aus: frmAenderungsgruendeAuswahl"),
            QStringLiteral("Fehler beim Laden der Änderungsgründe"), e);
        return -1;
    }
}

} // namespace tarvik::services
