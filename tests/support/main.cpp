// GoogleTest main for every test program: an offscreen QApplication, so that windows can be
// created and driven with Qt Test's event simulation.
#include "core/PasswordHash.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZRP Tarvik .QEL tests"));
    // Hashes made by the tests use the lowest limits; the hash test checks the program's own.
    tarvik::PasswordHash::setCost(tarvik::PasswordHash::Cost::Lowest);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
