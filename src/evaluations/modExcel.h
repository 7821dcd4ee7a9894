#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace tarvik::evaluations::modExcel {

// A workbook that cannot be read or written (not a package, no first sheet, the file locked).
class ExcelFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One cell of the first sheet, row and column counted from 1. A QString is written as text
// (line breaks kept), a number (Decimal, integer, double) as a number; an empty text or Null
// leaves the cell without a value (its formatting stays).
struct Zelle {
    int zeile;
    int spalte;
    QVariant wert;
};

// "A1" for row 1, column 1.
QString Bezug(int zeile, int spalte);

// Writes the cells into the first sheet of the Office Open XML workbook at `pfad` and asks the
// spreadsheet to recalculate every formula when the file is opened. Every other part of the
// package — other sheets, formulas, styles, shared texts — stays as it is, byte for byte; a
// cell keeps its style. The file is replaced only when the whole package was written. Throws
// ExcelFehler.
void ZellenSetzen(const QString& pfad, const QList<Zelle>& zellen);

// The value of a cell of the first sheet: a number as double, a text (inline or shared) as
// QString, Null when the cell has no value. Throws ExcelFehler.
QVariant ZelleLesen(const QString& pfad, int zeile, int spalte);

// The raw bytes of a part of the package ("xl/styles.xml"); empty when it has none.
QByteArray Teil(const QString& pfad, const QString& name);

// The turnover templates below the program folder, as the windows find them: tab 0 to 3 of the
// customer window (`einkauf` false) or of the supplier window.
QString Vorlage(bool einkauf, int tab);
// The file an export of that tab fills in the window's export folder: the template's place below
// Statistiken/Excel as one name ("Verkauf_Umsatz_Artikel.xlsx", "Umsatz_Artikel.xlsx" of the
// supplier window), so the eight exports are eight files, as the eight templates are, even when
// the purchase and sales export folders are one folder, and Excel can open them side by side.
QString Exportname(bool einkauf, int tab);

// Writes the eight turnover templates below `programmordner` (Statistiken/Excel/...): the
// first sheet "Umsatz" with the captions, the month rows formatted as amounts and the sums as
// formulas in row 24, and a second sheet "Hinweise". Existing files are replaced.
void VorlagenErstellen(const QString& programmordner);

} // namespace tarvik::evaluations::modExcel
