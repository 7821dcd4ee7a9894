#include "Arbeitsplatz.h"

#include "shell/documents/DocumentWindows.h"
#include "shell/mainwindow/MaintenanceWindows.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/tools/ToolWindows.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>

namespace tarvik::test {

namespace {

QString ohneKuerzel(QString text)
{
    // "&Aufträge" reads "Aufträge"; "&&" is an ampersand.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text.trimmed();
}

QAction* eintrag(const QList<QAction*>& eintraege, const QString& text)
{
    for (QAction* a : eintraege)
        if (ohneKuerzel(a->text()) == text)
            return a;
    return nullptr;
}

} // namespace

Arbeitsplatz::Arbeitsplatz()
{
    // The person's home: the default PDF folder lies below it, and their settings.
    m_alterHeim = qgetenv("HOME");
    qputenv("HOME", m_heim.path().toUtf8());
    session.strFont = QStringLiteral("DejaVu Sans");
    session.strFontSize = QStringLiteral("9");
    session.strProgrammPfad = m_heim.path();
    const QString einstellungen = QDir(m_heim.path()).filePath(QStringLiteral("user.ini"));
    {
        // A screen of 1366 × 768, the main window filling it.
        QFile f(einstellungen);
        f.open(QIODevice::WriteOnly);
        f.write("[Settings]\nMainLeft=0\nMainTop=0\nMainWidth=20490\nMainHeight=11520\nNavi=False\n");
    }
    shell::MainWindowOptions options;
    options.settingsFile = einstellungen;
    options.printerNames = [] { return QStringList(); }; // no printer installed
    options.defaultPrinter = [] { return QString(); };
    options.openUrl = [](const QUrl&) { return true; };
    m_haupt = std::make_unique<shell::frmMDI>(session, dialogs, options);
    shell::registerMaintenanceWindows(*m_haupt, shell::allMaintenanceWindows());
    shell::registerDocumentWindows(*m_haupt);
    shell::registerToolWindows(*m_haupt);
    m_haupt->Laden();
    m_haupt->resize(1366, 768);
    m_haupt->show();
    ruhen();
    bild(QStringLiteral("hauptfenster"));
}

Arbeitsplatz::~Arbeitsplatz()
{
    if (m_haupt) {
        m_haupt->mdiArea()->closeAllSubWindows();
        ruhen();
        m_haupt.reset();
    }
    ruhen();
    qputenv("HOME", m_alterHeim);
}

void Arbeitsplatz::ruhen()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QWidget* Arbeitsplatz::menue(const QStringList& pfad)
{
    const QString weg = pfad.join(QStringLiteral(" ▸ "));
    if (pfad.isEmpty() || !m_haupt->menuBar()) {
        ADD_FAILURE() << "no menu " << weg.toStdString();
        return nullptr;
    }
    QList<QAction*> eintraege = m_haupt->menuBar()->actions();
    QAction* a = nullptr;
    for (const QString& caption : pfad) {
        a = eintrag(eintraege, caption);
        if (!a || !a->isVisible() || !a->isEnabled()) {
            QStringList da;
            for (QAction* e : eintraege)
                da << ohneKuerzel(e->text());
            ADD_FAILURE() << "no menu item \"" << caption.toStdString() << "\" on the way " << weg.toStdString()
                          << "; there are: " << da.join(QStringLiteral(", ")).toStdString();
            return nullptr;
        }
        eintraege = a->menu() ? a->menu()->actions() : QList<QAction*>();
    }
    if (a->menu()) {
        ADD_FAILURE() << weg.toStdString() << " is a menu, not an item";
        return nullptr;
    }
    const QList<QWidget*> vorher = fenster();
    a->trigger();
    ruhen();
    QMdiSubWindow* aktiv = m_haupt->mdiArea()->activeSubWindow();
    QWidget* w = aktiv ? aktiv->widget() : nullptr;
    if (!w) {
        ADD_FAILURE() << weg.toStdString() << " opened no window; last message: " << dialogs.lastText().toStdString();
        return nullptr;
    }
    QString name = pfad.last().toLower();
    name.replace(u' ', u'-');
    bild(name);
    return w;
}

QList<QWidget*> Arbeitsplatz::fenster() const
{
    QList<QWidget*> alle;
    for (QMdiSubWindow* sub : m_haupt->mdiArea()->subWindowList())
        if (sub->widget())
            alle << sub->widget();
    return alle;
}

void Arbeitsplatz::schliessen(QWidget* w)
{
    if (!w)
        return;
    for (QMdiSubWindow* sub : m_haupt->mdiArea()->subWindowList())
        if (sub->widget() == w) {
            sub->close();
            ruhen();
            return;
        }
    w->close();
    ruhen();
}

void Arbeitsplatz::bild(const QString& schritt)
{
    const QByteArray ordner = qgetenv("TARVIK_BILDER");
    if (ordner.isEmpty() || !m_haupt)
        return;
    ruhen();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString suite = test ? QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name())
                               : QStringLiteral("tag");
    const QDir d(QDir(QString::fromLocal8Bit(ordner)).filePath(suite));
    QDir().mkpath(d.absolutePath());
    QString name = schritt;
    name.replace(QRegularExpression(QStringLiteral("[^\\w-]+"), QRegularExpression::UseUnicodePropertiesOption), QStringLiteral("_"));
    const QString datei = d.filePath(QStringLiteral("%1_%2.png").arg(++m_bild, 2, 10, QLatin1Char('0')).arg(name));
    EXPECT_TRUE(m_haupt->grab().save(datei)) << datei.toStdString();
}

QString Arbeitsplatz::gedruckt()
{
    // Message 1010 names the file on its last line.
    const QList<ScriptedDialogs::Shown>& gezeigt = dialogs.shown();
    QString datei;
    for (; m_gelesen < gezeigt.size(); ++m_gelesen) {
        const QString text = gezeigt.at(m_gelesen).text;
        const int zeile = text.lastIndexOf(u'\n');
        const QString letzte = zeile < 0 ? QString() : text.mid(zeile + 1).trimmed();
        if (letzte.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            datei = letzte;
    }
    if (datei.isEmpty() || !QFile::exists(datei)) {
        ADD_FAILURE() << "no PDF was printed; last message: " << dialogs.lastText().toStdString();
        return {};
    }
    m_pdfs << datei;
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), datei, QStringLiteral("-") });
    if (!pdftotext.waitForFinished(60000)) {
        ADD_FAILURE() << "pdftotext did not finish on " << datei.toStdString();
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace tarvik::test
