// GoogleTest main for every test program: an offscreen QApplication, so that windows can be
// created and driven with Qt Test's event simulation.
#include "core/PasswordHash.h"
#include "services/modEreignisfehler.h"
#include "support/EventFailures.h"
#include "ui/Application.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

QtMessageHandler g_next = nullptr;

// A window that reads a list's or a lookup combo's cell by a name the list lacks has a fault:
// the test that drove it fails, naming the cell. So does a failure of an event handler outside
// every working window, which has no window to report it in.
void failOnUnknownCell(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg && context.category
        && (std::strcmp(context.category, "tarvik.cells") == 0 || std::strcmp(context.category, "tarvik.events") == 0))
        ADD_FAILURE() << message.toStdString();
    if (g_next)
        g_next(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The program's application: a failure in an event handler is reported with the session and
    // the dialogs of the window it happened in, and fails the test unless the test allows it
    // (EreignisfehlerErlaubt); one outside every window fails the test.
    tarvik::ui::Application app(argc, argv);
    tarvik::ui::Application::setFailureHandling([](QObject* receiver, const std::exception* error) {
        tarvik::services::modEreignisfehler::Melden(nullptr, nullptr, receiver, error);
        if (auto* erlaubt = tarvik::test::EreignisfehlerErlaubt::aktiv())
            erlaubt->notieren(tarvik::services::modEreignisfehler::Funktion(receiver));
        else
            ADD_FAILURE() << "an event handler failed: " << tarvik::services::modEreignisfehler::Funktion(receiver).toStdString()
                          << ": " << (error ? error->what() : "unknown error");
    });
    QApplication::setApplicationName(QStringLiteral("ZRP Tarvik .QEL tests"));
    // Hashes made by the tests use the lowest limits; the hash test checks the program's own.
    tarvik::PasswordHash::setCost(tarvik::PasswordHash::Cost::Lowest);
    g_next = qInstallMessageHandler(failOnUnknownCell);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
