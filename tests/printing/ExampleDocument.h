#pragma once

#include "db/RowSet.h"
#include "printing/engine/DisplayList.h"
#include "printing/engine/ReportDesign.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tarvik::printing::test {

// The example design beside this file: a small business document with report header, page
// header, detail, page footer (page sum, "%p" / "%P") and report footer (sums and a count).
QString exampleDesignPath();
engine::ReportDesign exampleDesign();

// One position of the example document, money in cents so that the expected sums are exact.
struct Position {
    int number;
    QString artikelNr;
    QString bezeichnung;
    qint64 mengeHundredths; // quantity in hundredths
    qint64 preisCents;
    qint64 nettoCents;
    qint64 skontoCents;
};

std::vector<Position> positions(int count);
db::RowSet positionRows(const std::vector<Position>& positions);

// Cents as the German format "#.##0,00" prints them, worked out on whole numbers.
QString euro(qint64 cents);

// Runs a command-line tool; the exit code goes to `exitCode`, the standard output is returned.
QString runTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr);

// The text items of one control on a page (letter case ignored).
QStringList textsOf(const engine::Page& page, const QString& control);

} // namespace tarvik::printing::test
