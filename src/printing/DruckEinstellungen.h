#pragma once

#include "printing/engine/ReportDesign.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class Row;
class RowSet;
} // namespace tarvik::db

namespace tarvik::printing {

// A print job that cannot be done as asked: a value the report needs is missing, a PDF has no
// folder. The print routines log it and show message 1002.
class DruckFehler : public std::runtime_error {
public:
    explicit DruckFehler(const QString& beschreibung)
        : std::runtime_error(beschreibung.toStdString())
        , m_beschreibung(beschreibung)
    {
    }
    const QString& beschreibung() const { return m_beschreibung; }

private:
    QString m_beschreibung;
};

// The print and PDF settings of one print job, filled from the report's row of
// ReportEinstellungen (and the first row of the report's data) by DruckerEinstellungenLaden.
// Every job gets a record of its own, so nothing of an earlier print (a password, a file name,
// the filing switch) carries over to the next one.
//
// The settings name a printer, or leave it empty (or "Standard" / "Default"): then the job
// prints on the printer the person chose for the session. A row that names a printer and the
// class of a PDF driver's settings object (PrinterObject, any text) is a PDF row: its job writes
// the PDF file `Output` with the passwords and document information below in place of a paper
// print, and files it in the document store when ImportDatabaseJN says so. The system's default
// printer is never changed.
struct DruckEinstellungen {
    bool ShowDialog = false; // the print dialog before a paper print
    QString Title; // report title (window caption, PDF title)
    QString Printer; // the settings' printer, or the placeholder
    QString PrinterObject; // class of the PDF driver's settings object, or the placeholder
    bool ShowPDF = false; // open the PDF after it was written
    QString OwnerPassword; // unscrambled; also the password of the filed document
    QString UserPassword; // unscrambled; the customer's document password when the data has one
    QString Author; // "ZRP Tarvik .QEL-" and the version
    QString Creator; // the person who prints
    bool ConfirmOverwrite = false; // ask before an existing PDF file is replaced
    bool OpenFolder = false; // open the PDF's folder after it was written
    int ImageCompressionQuality = 80;
    bool ImportDatabase = false; // file the PDF in the document store
    QString Output; // the PDF file, a plain name inside the settings' folder
    int FileType = 0; // document type code under which the PDF is filed

    // The settings' own parts of this program.
    bool pdf = false; // a PDF row (above)
    QString ordner; // the PDF folder (FileNames::pdfFolder of FilePath)
    QString drucker; // the printer of a paper print; empty for the system's default
    std::optional<int> kopien = 1; // copies of a print, from the report's copies column; nothing when it has no value
    // Page layout of the row; what is Null keeps the design's.
    std::optional<int> obererRand, linkerRand, rechterRand, untererRand, berichtsbreite; // twips
    std::optional<engine::Orientation> ausrichtung;

    // Margins, width and orientation of the row on a report design.
    void seiteAnwenden(engine::ReportDesign& design) const;
};

// The printer placeholder of the session's language: "Standard" for German ("DE", "1031",
// "D"), "Default" otherwise.
QString Druckerplatzhalter(const Session& session);
// Whether a printer text names no printer: empty, "Standard" or "Default" (either language).
bool istDruckerplatzhalter(const QString& printer);

// The PDF file name of a settings row at a moment: the fixed part, the moment in the row's date
// pattern ("ddmmyyyy_hhmmss": day, month, year, hours, minutes, seconds) and "." with the
// extension; reduced to a plain name.
QString PdfDateiname(const QString& filename, const QString& fileFormat, const QString& fileExt, const QDateTime& moment);

// Fills the settings of one print job of a report: its row of ReportEinstellungen (a report
// without a row prints on the session's printer with the design's page, without dialog and
// without PDF), the copies from the report's copies column of the first data row, and the
// document password of the data (PWDDokumente, scrambled) in place of the row's user password.
// Throws DbError when the settings cannot be read, DruckFehler for a length that is no number.
DruckEinstellungen DruckerEinstellungenLaden(const Session& session, db::Database& db, const QString& reportName,
    const db::RowSet& daten, const QDateTime& jetzt = QDateTime::currentDateTime());

} // namespace tarvik::printing
