/*
 * Builds the data of a small example document and gives helpers to check what is printed from it.
 * Positions are computed from their number alone in whole cents, then turned into database-like
 * rows with decimal amounts, so expected sums can be taken from the same positions the rows came
 * from. The other functions load the design, format cents, run a tool and read texts off a
 * laid-out page.
 */
#include "ExampleDocument.h"

#include "printing/engine/DesignFile.h"
#include "support/SourceTree.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>

namespace tarvik::printing::test {

QString exampleDesignPath()
{
    return tarvik::test::sourceTree(QStringLiteral("tests/printing/rptTestbeleg.json"));
}

engine::ReportDesign exampleDesign()
{
    return engine::loadDesignFile(exampleDesignPath());
}

std::vector<Position> positions(int count)
{
    std::vector<Position> out;
    // Position 1 has quantity 250 (2,50) and price 524; (250 * 524 + 50) / 100 gives 1310 cents
    // net, and 2 % of that gives 26 cents discount.
    for (int i = 1; i <= count; ++i) {
        Position p;
        p.number = i;
        p.artikelNr = QStringLiteral("ART-%1").arg(1000 + i);
        p.bezeichnung = QStringLiteral("Artikel Nummer %1").arg(i);
        p.mengeHundredths = (i % 7 + 1) * 100 + (i % 2) * 50; // 1,50 .. 7,50
        p.preisCents = 399 + i * 125;
        // Net price rounded half up to whole cents.
        p.nettoCents = (p.mengeHundredths * p.preisCents + 50) / 100;
        p.skontoCents = (p.nettoCents * 2 + 50) / 100;
        out.push_back(p);
    }
    return out;
}

db::RowSet positionRows(const std::vector<Position>& positions)
{
    db::RowSet rows(QStringList { QStringLiteral("BelegNr"), QStringLiteral("Kunde"), QStringLiteral("Position"),
        QStringLiteral("ArtikelNr"), QStringLiteral("Bezeichnung"), QStringLiteral("Menge"), QStringLiteral("Preis"),
        QStringLiteral("NettoPreis"), QStringLiteral("SkontoBetrag"), QStringLiteral("Liefertermin") });
    // The document number and customer repeat in each row. The day stays within 1 to 28: position
    // 1 gets 2 March, position 28 gets 1 March.
    for (const Position& p : positions)
        rows.appendRow({ QStringLiteral("2025-4711"), QStringLiteral("Muster GmbH"), p.number, p.artikelNr, p.bezeichnung,
            double(p.mengeHundredths) / 100.0, double(p.preisCents) / 100.0, double(p.nettoCents) / 100.0,
            double(p.skontoCents) / 100.0,
            QStringLiteral("2025-03-%1 00:00:00.000").arg(p.number % 28 + 1, 2, 10, QLatin1Char('0')) });
    return rows;
}

QString euro(qint64 cents)
{
    const bool negative = cents < 0;
    const qint64 abs = std::llabs(cents);
    QString whole = QString::number(abs / 100);
    // Dots go in from the right, so earlier inserts don't shift later ones: 1234567 becomes
    // 1234.567, then 1.234.567.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char('.'));
    const QString result = whole + QLatin1Char(',') + QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
    return negative ? QString(QLatin1Char('-') + result) : result;
}

QString runTool(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    // A crash or a failed start is reported as -1.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::FailedToStart
            ? process.exitCode()
            : -1;
    // Error output follows the standard output.
    return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
}

QStringList textsOf(const engine::Page& page, const QString& control)
{
    QStringList out;
    for (const engine::Item* item : page.itemsOf(control))
        out << item->text;
    return out;
}

} // namespace tarvik::printing::test
