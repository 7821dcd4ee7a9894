#pragma once

#include "Tabrix.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tarvik::test {

// What one run of tabrix in this process answered: its exit code and both outputs.
struct Output {
    int code;
    QString out;
    QString err;
};

inline Output runTabrix(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = tarvik::tabrix::run(args, o, e);
    o.flush();
    e.flush();
    return { code, out, err };
}

} // namespace tarvik::test
