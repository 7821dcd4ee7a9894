#pragma once

#include "core/Decimal.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace tarvik::printing {

// One entry of the window's printer list: the printer's name and its port.
struct Druckeranschluss {
    QString name;
    QString port;
};

// The settings of the reports (table ReportEinstellungen, one row per report): page width and
// margins, printer and print dialog, and the PDF options that the print path reads (folder, file
// name, time pattern, extension, passwords, switches). The window only changes the rows there
// are: a report's row comes with the report, so opening the window "to create" opens it to edit
// as well, and there is no way to add a row.
//
// Margins and width are typed in millimetres and stored in twips (1440 per inch). The PDF
// passwords are stored scrambled with the installation's key, and shown unscrambled only in
// the two password boxes. The first entry of the printer list is the placeholder for the
// printer of the session ("Standard", or "Default" in other languages); choosing it empties and
// locks the PDF fields, since the print path uses them only for a named printer.
class frmReportEinstellungen : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    // The installed printers; the window asks for them whenever it opens.
    using Druckerquelle = std::function<QList<Druckeranschluss>()>;

    frmReportEinstellungen(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    // The window's declaration (table, key, fields, the points where it differs).
    static services::frame::WindowSettings Einstellungen();

    // The printers of this computer, with the place the printing system reports for each as
    // its port (empty when it reports none).
    static QList<Druckeranschluss> InstallierteDrucker();
    void setDruckerquelle(Druckerquelle quelle) { m_druckerquelle = std::move(quelle); }

    // Fills the printer list: the placeholder first, then each printer with its port.
    void Printer();

    // The output file shown as preview: the file name, the moment in the time pattern, "." and
    // the extension, in the folder the print path writes to (FileNames::pdfFolder: a folder that
    // is empty or written for Windows, such as "C:\Temp", gives "PDF" in the user's documents;
    // a relative one is taken from `basis`). Empty unless name and pattern are given.
    static QString Ausgabedatei(const QString& pfad, const QString& name, const QString& format, const QString& ext,
        const QDateTime& moment, const QString& basis = {});
    // Millimetres as shown ("25,4", at most two decimals) from stored twips, and back to twips
    // at the four places the table keeps (throws DecimalError beyond the range of Decimal).
    static QString Millimeter(const Decimal& twips);
    static Decimal Twips(const Decimal& millimeter);

    void retranslateUi() override;

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    bool Pruefen(bool neu) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    bool EigeneFunktion(const QString& id) override;

private:
    void DruckerGewaehlt();
    void PdfFelderSperren(bool sperren);
    void PdfFelderLeeren();
    void AusgabedateiAnzeigen();
    void KennwortVerlassen(int index);
    QString Platzhalter() const;
    void Autor();

    Druckerquelle m_druckerquelle;
    bool m_kennwortPruefung = false;
};

// The report settings window for the menu's window registry.
QList<services::frame::WindowEntry> windows();

} // namespace tarvik::printing
