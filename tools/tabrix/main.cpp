#include "core/Allocator.h"
#include "Tabrix.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    tarvik::tuneAllocator();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return tarvik::tabrix::run(QCoreApplication::arguments().mid(1), out, err);
}
