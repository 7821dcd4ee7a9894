/*
 * Catches exceptions that leave an event handler and hands them to one process-wide failure
 * handling, or to the log when none is set. notify() catches, failed() reports, and
 * setFailureHandling replaces the function that failed() looks up each time. workingWindowOf
 * climbs the parents from an object to its window.
 */
#include "ui/Application.h"

#include "ui/WorkingWindow.h"

#include <QLoggingCategory>
#include <utility>

namespace tarvik::ui {

namespace {

Q_LOGGING_CATEGORY(lcEvents, "tarvik.events")

Application::FailureHandling& handling()
{
    // Created on first use and shared by the whole process, so the static setter works even before
    // an application object exists. It starts empty, and an empty function tests as false in
    // failed().
    static Application::FailureHandling h;
    return h;
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

Application::~Application() = default;

void Application::setFailureHandling(FailureHandling h)
{
    handling() = std::move(h);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        // The pointer is valid only until this catch block ends; the handling must not keep it.
        failed(receiver, &e);
    } catch (...) {
        failed(receiver, nullptr);
    }
    // The event counts as handled: no other object is offered what failed.
    return true;
}

void Application::failed(QObject* receiver, const std::exception* error) noexcept
{
    // A failure of the failure handling itself ends here too: the program goes on.
    try {
        if (const FailureHandling& h = handling()) {
            h(receiver, error);
            return;
        }
    } catch (const std::exception& e) {
        qCCritical(lcEvents) << "the failure handling failed:" << e.what();
        return;
    } catch (...) {
        qCCritical(lcEvents) << "the failure handling failed";
        return;
    }
    qCCritical(lcEvents) << "an event handler failed:" << (error ? error->what() : "unknown error")
                         << (receiver ? receiver->objectName() : QString());
}

WorkingWindow* workingWindowOf(QObject* object)
{
    for (QObject* o = object; o; o = o->parent())
        if (auto* w = qobject_cast<WorkingWindow*>(o))
            return w;
    return nullptr;
}

} // namespace tarvik::ui
