/*
 * Wraps Qt and POSIX calls for files, waiting, printers and the names of user and machine. The
 * only state carried from call to call is the session's strDrucker: Druckerliste corrects it
 * against the given names before it marks an entry, and DruckerWaehlen replaces it once the new
 * name is found in the list.
 */
#include "services/modAPI.h"

#include "core/Session.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <QtPrintSupport/QPrinterInfo>
#include <pwd.h>
#include <unistd.h>

namespace tarvik::services {

namespace modAPI {

Oeffner desktopOeffner()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool DateiOeffnen(ui::Dialogs& dialogs, const QString& pfad, const Oeffner& oeffner)
{
    const QFileInfo info(pfad);
    if (info.isFile() && oeffner(QUrl::fromLocalFile(info.absoluteFilePath())))
        return true;
    dialogs.message(QStringLiteral("Die Datei konnte nicht geöffnet werden: ") + QDir::toNativeSeparators(pfad),
        ui::Icon::Critical, ui::kTitle);
    return false;
}

void Warten(int sekunden)
{
    QElapsedTimer timer;
    timer.start();
    // Widened before multiplying, so a large count cannot overflow int. Zero or a negative count
    // returns at once, without running events.
    const qint64 until = qint64(sekunden) * 1000;
    while (timer.elapsed() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Keeps the loop from using a full processor core while no events are pending.
        QThread::msleep(10);
    }
}

QStringList Druckernamen()
{
    return QPrinterInfo::availablePrinterNames();
}

QString Standarddrucker()
{
    return QPrinterInfo::defaultPrinterName();
}

QList<DruckerEintrag> Druckerliste(Session& session, const QStringList& drucker, const QString& standard)
{
    // A stored printer missing from the list counts as none. With names A and B, stored C and
    // default B, B is stored and marked; with default D, the stored name becomes empty and no
    // entry is marked.
    if (session.strDrucker.isEmpty() || !drucker.contains(session.strDrucker))
        session.strDrucker = drucker.contains(standard) ? standard : QString();
    QList<DruckerEintrag> list;
    list.reserve(drucker.size());
    for (const QString& name : drucker)
        list.append({ name, name == session.strDrucker });
    return list;
}

bool DruckerWaehlen(Session& session, const QString& name, const QStringList& drucker)
{
    if (!drucker.contains(name))
        return false;
    session.strDrucker = name;
    return true;
}

} // namespace modAPI

namespace modUserComputerErmitteln {

QString UserErmitteln()
{
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

QString ComputerErmitteln()
{
    return QSysInfo::machineHostName();
}

} // namespace modUserComputerErmitteln
} // namespace tarvik::services
