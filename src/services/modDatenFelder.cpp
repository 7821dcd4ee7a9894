#include "services/modDatenFelder.h"

#include "core/Session.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/modLogbuch.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/TextBox.h"

#include <QDateTime>

namespace tarvik::services::modDatenFelder {

void DatenfelderLeeren(QWidget& window)
{
    for (QWidget* control : ui::controlsOfKind(&window, ui::ControlKind::TextBox)) {
        auto* box = qobject_cast<ui::TextBox*>(control);
        if (!box)
            continue;
        box->setEnabled(true);
        box->setBackColor(box->isLocked() ? ui::menuBackground() : ui::windowBackground());
        box->clearValue();
    }
}

bool DatensatzLoeschen(const Session& session, db::Database& db, ui::Dialogs& dialogs, db::TableCursor& cursor,
    const std::function<void(db::UnitOfWork&)>& loeschen)
{
    if (!dialogs.question(modLogbuch::Meldung(session, db, 17), ui::Icon::Question, ui::kTitle, false))
        return false;

    const db::TableCursor::Bookmark vorher = cursor.bookmark();
    modLogbuch::Fehler fehler;
    bool integrity = false;
    try {
        {
            db::UnitOfWork unit(db);
            if (loeschen)
                loeschen(unit);
            else
                cursor.remove(unit);
            unit.commit();
        }
        cursor.requery();
        modLogbuch::MeldungAnzeigen(session, db, dialogs, 2, ui::Icon::Information);
        return true;
    } catch (const db::DbError& e) {
        integrity = e.category() == db::ErrorCategory::Integrity;
        fehler = modLogbuch::Fehler::aus(e);
    } catch (const std::exception& e) {
        fehler = modLogbuch::Fehler::aus(e);
    }

    // The unit was rolled back: back on the row that was not deleted, as it was read (the window
    // still shows it; read again, a change another workstation made meanwhile would pass the
    // check of the window's next save and be overwritten by what the window shows).
    try {
        cursor.setBookmark(vorher);
    } catch (const std::exception&) {
        // the failure itself is reported below
    }

    if (integrity) {
        modLogbuch::MeldungAnzeigen(session, db, dialogs, 28, ui::Icon::Critical);
        return false;
    }
    LoeschfehlerMelden(session, db, dialogs, fehler.nummer, fehler.beschreibung);
    return false;
}

QString LoeschfehlerFunktion()
{
    return QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder");
}

QString LoeschfehlerEintrag()
{
    return QStringLiteral("Fehler beim Löschen des Datensatzes");
}

void LoeschfehlerMelden(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, qint32 fehlernummer, const QString& beschreibung)
{
    modLogbuch::LogbuchSchreiben(session, db, dialogs, session.strComputer, QDateTime::currentDateTime(), LoeschfehlerFunktion(),
        LoeschfehlerEintrag(), fehlernummer, beschreibung, session.strAnwender, true, 0);
    modLogbuch::MeldungAnzeigen(session, db, dialogs, 5, ui::Icon::Critical);
}

} // namespace tarvik::services::modDatenFelder
