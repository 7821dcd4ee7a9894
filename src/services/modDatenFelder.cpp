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

namespace {

// A deletion that failed: 28 for a row other rows still refer to, else the log-book row with
// the detailed box and message 5.
void LoeschfehlerMelden(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, bool integrity, const modLogbuch::Fehler& fehler)
{
    if (integrity) {
        modLogbuch::MeldungAnzeigen(session, db, dialogs, 28, ui::Icon::Critical);
        return;
    }
    modLogbuch::LogbuchSchreiben(session, db, dialogs, session.strComputer, QDateTime::currentDateTime(),
        QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder"), QStringLiteral("Fehler beim Löschen des Datensatzes"),
        fehler.nummer, fehler.beschreibung, session.strAnwender, true, 0);
    modLogbuch::MeldungAnzeigen(session, db, dialogs, 5, ui::Icon::Critical);
}

} // namespace

bool DatensatzLoeschen(const Session& session, db::Database& db, ui::Dialogs& dialogs,
    const std::function<void(db::UnitOfWork&)>& loeschen, bool* gefragt)
{
    const bool ja = dialogs.question(modLogbuch::Meldung(session, db, 17), ui::Icon::Question, ui::kTitle, false);
    if (gefragt)
        *gefragt = ja;
    if (!ja)
        return false;
    try {
        db::UnitOfWork unit(db);
        loeschen(unit);
        unit.commit();
    } catch (const db::DbError& e) {
        LoeschfehlerMelden(session, db, dialogs, e.category() == db::ErrorCategory::Integrity, modLogbuch::Fehler::aus(e));
        return false;
    } catch (const std::exception& e) {
        LoeschfehlerMelden(session, db, dialogs, false, modLogbuch::Fehler::aus(e));
        return false;
    }
    modLogbuch::MeldungAnzeigen(session, db, dialogs, 2, ui::Icon::Information);
    return true;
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

    // The unit was rolled back: back on the row that was not deleted, read again.
    try {
        cursor.setBookmark(vorher);
        cursor.requery();
    } catch (const std::exception&) {
        // the failure itself is reported below
    }

    LoeschfehlerMelden(session, db, dialogs, integrity, fehler);
    return false;
}

} // namespace tarvik::services::modDatenFelder
