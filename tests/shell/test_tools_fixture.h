#pragma once

#include "shell/mainwindow/frmMDI.h"
#include "shell/tools/ToolWindows.h"
#include "test_login_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace tarvik::test {

// The demo administrator logged in to client 1 (see ShellDbTest), with a program folder, and
// the main window with the shell's tools registered when a test asks for it.
class ToolsTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        logInAdmin();
        session.strFont = QStringLiteral("DejaVu Sans");
        session.strFontSize = QStringLiteral("9");
        session.strCharset = QStringLiteral("0");
        session.strCountry = QStringLiteral("0");
        session.strVersion = QStringLiteral("1.5.12");
    }

    std::unique_ptr<shell::frmMDI> mainWindow()
    {
        shell::MainWindowOptions o;
        o.settingsFile = QDir(folder.path()).filePath(QStringLiteral("user.ini"));
        o.printerNames = [] { return QStringList { QStringLiteral("Laser") }; };
        o.defaultPrinter = [] { return QStringLiteral("Laser"); };
        auto m = std::make_unique<shell::frmMDI>(session, dialogs, o);
        shell::registerToolWindows(*m);
        m->Laden();
        m->show();
        return m;
    }

public:
    // The working window of a type in the main window's window area, nullptr when none is open.
    template <class W> static W* openWindow(const shell::frmMDI& m)
    {
        for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
            if (auto* w = qobject_cast<W*>(sub->widget()))
                return w;
        return nullptr;
    }

protected:
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace tarvik::test
