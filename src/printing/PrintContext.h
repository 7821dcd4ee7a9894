#pragma once

#include "printing/engine/DesignFile.h"
#include "printing/engine/DisplayList.h"
#include "printing/engine/PrinterOutput.h"
#include "printing/engine/ReportDesign.h"
#include "services/modAPI.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QMdiArea;
class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::printing {

// A written PDF file to be kept in the document store, with its filing key.
struct Ablage {
    QString pfad; // the complete file
    int dokumenttyp = 0; // key of Dokumente_Typen (70 invoice, ...)
    qint64 nummer = 0; // document number, 0 for lists
    qint32 jahr = 0; // document year
    qint32 code = 0; // code of the document (intCode)
    QString dokumentenCode; // remark or match code, "System" for lists
    QString passwort; // the document's password in plain text, empty for none
};

// Files a document; the id of the stored row, or nothing when it could not be stored (the
// filer has reported why).
using Ablegen = std::function<std::optional<qint64>(const Ablage&)>;

// Sends a laid-out document to a printer.
using Drucker = std::function<engine::PrintOutcome(const engine::Document&, const engine::PrintOptions&)>;

// What a print job works with: the session, the database and the dialogs of the program, where
// previews are shown, and the services the job hands its results to. Print routines take it by
// reference and keep nothing of it beyond the call except the session, database and dialogs
// (which outlive every window) and copies of the services, for the open preview windows.
struct PrintContext {
    PrintContext(Session& s, db::Database& database, ui::Dialogs& d)
        : session(s)
        , db(database)
        , dialogs(d)
    {
    }

    Session& session;
    db::Database& db;
    ui::Dialogs& dialogs;

    // Previews become sub-windows of this area; without one they are windows of their own over
    // `parent`. `parent` also carries the print dialog.
    QMdiArea* mdiArea = nullptr;
    QWidget* parent = nullptr;

    // The printer output (the engine's by default).
    Drucker drucken = [](const engine::Document& document, const engine::PrintOptions& options) {
        return engine::printDocument(document, options);
    };
    // The document store; without one a PDF that the settings want filed is reported as not
    // filed (message 106).
    Ablegen ablegen;
    // Opens a written PDF file or its folder.
    services::modAPI::Oeffner oeffner = services::modAPI::desktopOeffner();
    // The clock of the PDF file names.
    std::function<QDateTime()> jetzt = [] { return QDateTime::currentDateTime(); };
    // The design of a report by name (the compiled-in designs by default).
    std::function<engine::ReportDesign(const QString&)> entwurf = [](const QString& name) { return engine::loadDesign(name); };
};

} // namespace tarvik::printing
