/*
 * Turns an exception that escaped an event handler into a report, through the best channel at
 * hand. Einrichten installs a callback that captures the two pointers as they are, so the objects
 * behind them must live as long as the callback can run. Melden prefers the session and dialogs of
 * the receiver's working window and falls back from the log book to a plain box, then to the
 * logging category.
 */
#include "services/modEreignisfehler.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/modLogbuch.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/WorkingWindow.h"

#include <QDateTime>
#include <QLoggingCategory>

namespace tarvik::services::modEreignisfehler {

namespace {

Q_LOGGING_CATEGORY(lcEvents, "tarvik.events")

const QString kEintrag = QStringLiteral("Fehler beim Ausführen der Aktion");

} // namespace

QString Funktion(QObject* receiver)
{
    ui::WorkingWindow* window = ui::workingWindowOf(receiver);
    QString name;
    for (QObject* o = receiver; o; o = o->parent()) {
        // Qt gives names beginning with "qt_" to inner widgets such as a scroll area's viewport.
        // They say nothing about the control, so the search climbs on to its parent.
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"))) {
            name = o->objectName();
            break;
        }
        if (o == window)
            break;
    }
    if (!window)
        return name.isEmpty() ? QStringLiteral("Ereignis") : name;
    // When nothing below the window has a name, the window itself is meant: the result is then
    // "Form aus: frmAuftrag".
    if (name.isEmpty() || name == window->systemName())
        name = QStringLiteral("Form");
    return name + QStringLiteral(" aus: ") + window->systemName();
}

void Melden(Session* session, ui::Dialogs* dialogs, QObject* receiver, const std::exception* error)
{
    if (ui::WorkingWindow* window = ui::workingWindowOf(receiver)) {
        session = &window->session();
        dialogs = &window->dialogs();
    }
    const modLogbuch::Fehler fehler = error
        ? modLogbuch::Fehler::aus(*error)
        : modLogbuch::Fehler { db::DbError::OtherNumber, QStringLiteral("Unbekannter Fehler") };
    if (!session || !dialogs) {
        qCCritical(lcEvents) << "an event handler failed:" << Funktion(receiver) << fehler.nummer << fehler.beschreibung;
        return;
    }
    // The cast of a null error gives null, so an unknown failure is never taken for a lost
    // connection.
    const auto* dbError = dynamic_cast<const db::DbError*>(error);
    const bool verbindung = dbError && dbError->category() == db::ErrorCategory::ConnectionFailed;
    if (!session->objConnection) {
        // No database to report to (before the log-in): the failure in the system's box.
        dialogs->message(kEintrag + QStringLiteral("\n") + fehler.beschreibung, ui::Icon::Critical, ui::kTitle);
        return;
    }
    modLogbuch::LogbuchSchreiben(*session, *session->objConnection, *dialogs, session->strComputer, QDateTime::currentDateTime(),
        Funktion(receiver), kEintrag, fehler.nummer, fehler.beschreibung, session->strAnwender, !verbindung,
        verbindung ? modLogbuch::kMeldungVerbindungVerloren : 0);
}

void Einrichten(Session* session, ui::Dialogs* dialogs)
{
    ui::Application::setFailureHandling(
        [session, dialogs](QObject* receiver, const std::exception* error) { Melden(session, dialogs, receiver, error); });
}

} // namespace tarvik::services::modEreignisfehler
