#include "Tabrix.h"
#include "core/Allocator.h"
#include "core/ConnectionText.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Messages of Qt and its database drivers are warnings beside tabrix's own output; they never
// pass for one of its "Error:" lines.
void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    for (const QString& line : tarvik::withoutPassword(message).split(u'\n', Qt::SkipEmptyParts))
        std::fprintf(stderr, "warning: %s\n", line.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    tarvik::tuneAllocator();
    qInstallMessageHandler(qtMessage);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return tarvik::tabrix::run(QCoreApplication::arguments().mid(1), out, err);
}
