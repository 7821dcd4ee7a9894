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
// folder. The print routines log it and show message 1002, followed by the reason in words a
// clerk acts on when the failure carries one: the message `meldung` of the message table and
// its `detail` (which value is missing, which file could not be written).
class DruckFehler : public std::runtime_error {
public:
    explicit DruckFehler(const QString& beschreibung, qint32 meldung = 0, const QString& detail = {})
        : std::runtime_error(beschreibung.toStdString())
        , m_beschreibung(beschreibung)
        , m_meldung(meldung)
        , m_detail(detail)
    {
    }
    const QString& beschreibung() const { return m_beschreibung; }
    qint32 meldung() const { return m_meldung; }
    const QString& detail() const { return m_detail; }

private:
    QString m_beschreibung;
    qint32 m_meldung = 0;
    QString m_detail;
};

// The messages of the print routines (message table).
namespace druckmeldung {
// "Es ist kein Drucker eingerichtet. Das Dokument wurde als PDF-Datei gespeichert:" and the file.
constexpr qint32 kOhneDruckerAlsPdf = 1010;
// "Es fehlt ein Pflichtwert:" and the value's name.
constexpr qint32 kPflichtwertFehlt = 1011;
// "Die PDF-Datei konnte nicht geschrieben werden:" and the file.
constexpr qint32 kPdfNichtGeschrieben = 1012;
// "Das Dokument wurde als PDF-Datei gespeichert:" and the file.
constexpr qint32 kAlsPdfGespeichert = 1013;
} // namespace druckmeldung

// A missing value a report needs, named for a person: the words of a known column ("die
// Auftragsnummer (AuftragsNr)") in German, the column alone in another language.
DruckFehler PflichtwertFehlt(const Session& session, const QString& spalte, const QString& beschreibung);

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

// Turns the settings of a print into those of a PDF file, for a computer without any printer:
// the folder and file name of the report's settings row (FilePath, Filename, FileFormat,
// FileExt) where it has them, else the folder "PDF" in the person's documents, the report's
// title (`titel`, else its name) followed by "_", the moment as "ddmmyyyy_hhmmss" and ".pdf".
// An existing file is never replaced: the name then gets " (2)", " (3)", .... The row's PDF
// passwords and the data's document password apply; the file is neither opened nor filed.
void PdfOhneDrucker(const Session& session, db::Database& db, const QString& reportName, const QString& titel,
    const db::RowSet& daten, DruckEinstellungen& e, const QDateTime& jetzt = QDateTime::currentDateTime());

} // namespace tarvik::printing
