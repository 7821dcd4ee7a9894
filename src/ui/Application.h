#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace tarvik::ui {

class WorkingWindow;

// The application of the program and of its test programs. Every event passes its notify(),
// which lets no exception through: a failure that a handler did not end in its own failure path
// (a button, a function-box entry, a list click, a combo choice, a tab change, closing, a timer)
// is handed to the failure handling set with setFailureHandling, and the event loop goes on, so
// the other windows keep what was typed. The windows' own failure paths stay where they are;
// this is the last net, also for a handler added later.
class Application : public QApplication {
    Q_OBJECT

public:
    // The receiver of the event and the error (null for one that is no std::exception).
    using FailureHandling = std::function<void(QObject* receiver, const std::exception* error)>;

    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Replaces the failure handling; without one a failure is written to the logging category
    // "tarvik.events" as a critical message.
    static void setFailureHandling(FailureHandling handling);

private:
    void failed(QObject* receiver, const std::exception* error) noexcept;
};

// The working window `object` belongs to: itself, or the first working window among its
// parents; null when there is none.
WorkingWindow* workingWindowOf(QObject* object);

} // namespace tarvik::ui
