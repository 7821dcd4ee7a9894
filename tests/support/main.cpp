// GoogleTest main for every test program: an offscreen QApplication, so that windows can be
// created and driven with Qt Test's event simulation.
#include "core/PasswordHash.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QtMessageHandler g_next = nullptr;

// A window that reads a list's or a lookup combo's cell by a name the list lacks has a fault:
// the test that drove it fails, naming the cell.
void failOnUnknownCell(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg && context.category && std::strcmp(context.category, "tarvik.cells") == 0)
        ADD_FAILURE() << message.toStdString();
    if (g_next)
        g_next(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZRP Tarvik .QEL tests"));
    // Hashes made by the tests use the lowest limits; the hash test checks the program's own.
    tarvik::PasswordHash::setCost(tarvik::PasswordHash::Cost::Lowest);
    g_next = qInstallMessageHandler(failOnUnknownCell);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
