#pragma once

#include "printing/PrintContext.h"
#include "printing/engine/ReportPreview.h"

#include <QPointer>
#include <QString>
#include <optional>

namespace tarvik::db {
class RowSet;
}

namespace tarvik::printing {

// What a print job did, for the caller that wants to know (the print routines report their own
// failures; the callers need not look).
struct DruckErgebnis {
    bool fehlerfrei = true; // false when the job ended through its failure path
    QPointer<engine::ReportPreview> vorschau; // the preview window of a preview job
    int exemplare = 0; // copies sent to the printer
    QString pdf; // the PDF file the job wrote
    std::optional<qint64> dokument; // id of the PDF in the document store
};

// The main print path: the business documents and the stocktaking and transport lists.
namespace modDrucken {

// Prints or previews one report of the main path (rptAngebot, rptAuftrag, rptProforma,
// rptPackschein, rptLieferschein, rptVKRechnung, rptVKGutschrift, rptVKMahnung,
// rptVKProvision, rptBestellung, rptEKRechnung, rptEKGutschrift, the six stocktaking lists and
// rptLGTransportprotokoll; the name as it stands, letter case included) from the rows of its
// report command. Every call builds its own report and its own print settings, so nothing of an
// earlier print carries over.
//
//  1. No rows, or a name the main path does not print: nothing happens. Rows of a credit note
//     (GutschriftJN) asked for as rptVKRechnung print as rptVKGutschrift.
//  2. The report is laid out in the document's language (SprachKuerzel of the rows, the
//     session's language when the rows name none) and gets the client company's logo, the
//     bindings of its labels and the caption "ZRP Tarvik .QEL [title]" ("[-Report]" without a
//     title). Numbered documents take their filing key (number, year, intCode, DokumentenCode)
//     from the first row; the lists are filed under number 0, the current year, code 0 and
//     "System".
//  3. Preview (`vorschau` true): the report is shown in a preview window inside the MDI area of
//     the context (or as a window of its own) and the call returns at once. The window is placed
//     again whenever it becomes active.
//  4. Print: with the report's print settings (DruckerEinstellungenLaden). A paper print goes to
//     the settings' printer (the session's printer for the placeholder) with the copies of the
//     report's copies column, each copy a job of its own that shows the print dialog again when
//     the settings ask for it. A PDF row writes its PDF file instead (completely, with passwords
//     and document information), opens it or its folder when the settings say so, and files it
//     in the document store when ImportDatabaseJN says so: message 109 (warning) first when the
//     file is opened as well, then 105 when it was filed, 106 when not. A copies column of 0
//     makes no copy: nothing is opened, but a PDF row that files still writes and files its
//     file. Closing a preview that is in front brings the window that printed it to the front.
//
// Any failure (a missing value, a label that the design lacks, a PDF that cannot be written)
// ends the job: a log-book row "Fehler beim Drucken des Berichts=" and the report's name, and
// message 1002. The third argument is not read (the callers' old flag).
DruckErgebnis Drucken(PrintContext& ctx, const QString& reportName, const db::RowSet& daten, bool nichtGelesen, bool vorschau);

} // namespace modDrucken

// The secondary print path: the bill of materials, the three disposition lists and the article
// label. It prints with the report's own title, dialog switch, printer and page from its settings
// row, but never writes a PDF and files nothing.
namespace modDrucken2 {

// rptLGDispolisteEK (laid out in the session's language), rptLGDispolisteVK,
// rptLGDispolisteGesamt, rptStueckliste (in the rows' language) and rptArtikelEtikett (shown or
// printed without any preparation, also without rows). Other names print nothing; a list without
// rows shows nothing. Failures as in modDrucken ("Drucken aus Modul modDrucken2").
DruckErgebnis Drucken(PrintContext& ctx, const QString& reportName, const db::RowSet& daten, bool nichtGelesen, bool vorschau);

} // namespace modDrucken2

} // namespace tarvik::printing
