// Writes the Excel templates of the turnover windows below the folder given (the program's).
#include "evaluations/modExcel.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Error: usage: excelvorlagen <program folder>\n");
        return 2;
    }
    try {
        tarvik::evaluations::modExcel::VorlagenErstellen(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 1;
    }
    return 0;
}
