#include "printing/modDrucken.h"

#include "core/LanguageCodes.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/RowSet.h"
#include "printing/Berichtsbindungen.h"
#include "printing/DruckEinstellungen.h"
#include "printing/FileNames.h"
#include "printing/Reports.h"
#include "printing/commands/Common.h"
#include "printing/engine/EngineError.h"
#include "printing/engine/PdfOutput.h"
#include "printing/engine/Report.h"
#include "printing/layout/ReportLayout.h"
#include "services/modFensterdarstellung.h"
#include "services/modLogbuch.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>
#include <memory>

namespace tarvik::printing {

namespace {

const QString kProdukt = QStringLiteral("ZRP Tarvik .QEL");

QString ohneDruckerAlsPdf(const Session& session, db::Database& db, ui::Dialogs& dialogs, const engine::Document& document,
    DruckEinstellungen e, const QString& reportName, const db::RowSet& daten, const QDateTime& jetzt);

bool deutsch(const Session& session)
{
    return services::modSprache::DeutscheTexte(session.strSprache);
}

// The window caption: "ZRP Tarvik .QEL [title]", or "ZRP Tarvik .QEL [-Report]" without one.
QString fenstertitel(const QString& titel)
{
    if (titel.isEmpty())
        return kProdukt + QStringLiteral(" [-Report]");
    return kProdukt + QStringLiteral(" [") + titel + u']';
}

// The language of a document: the partner's (SprachKuerzel of its rows) when it has one that the
// captions are kept in, else the session's.
QString dokumentsprache(const Session& session, const db::Row& row)
{
    if (row.has(QStringLiteral("SprachKuerzel"))) {
        const QString code = languages::column(row.text(QStringLiteral("SprachKuerzel")));
        if (!code.isEmpty())
            return code;
    }
    return session.strSprache;
}

// The client company's logo into Symbol1 of the report header, when the company has one and the
// file exists; otherwise the design's picture stays. A file that is not a picture is an error.
void logoLaden(PrintContext& ctx, engine::Report& report)
{
    const QVariant logo = commands::clientValue(ctx.db, ctx.session.lngMandant, QStringLiteral("Logo"));
    const QString pfad = FileNames::localPath(db::values::text(logo), ctx.session.strProgrammPfad);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return;
    report.section(QStringLiteral("BKopf")).control(QStringLiteral("Symbol1")).setPictureFromFile(pfad);
}

// The failure path of both print routines: a log-book row without the detailed box, then
// message 1002, followed by the reason when the failure names one a person can act on (which
// value is missing, which PDF file could not be written).
void fehlerMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& funktion,
    const QString& reportName, const std::exception& e)
{
    const auto fehler = services::modLogbuch::Fehler::aus(e);
    const auto* druckfehler = dynamic_cast<const DruckFehler*>(&e);
    const qint32 grund = druckfehler ? druckfehler->meldung() : 0;
    const bool geschrieben = services::modLogbuch::LogbuchSchreiben(session, db, dialogs, session.strComputer,
        QDateTime::currentDateTime(), funktion, QStringLiteral("Fehler beim Drucken des Berichts=") + reportName, fehler.nummer,
        fehler.beschreibung, session.strAnwender, false, grund ? 0 : 1002);
    if (!grund)
        return;
    Q_UNUSED(geschrieben);
    try {
        dialogs.message(services::modLogbuch::Meldung(session, db, 1002) + u'\n'
                + services::modLogbuch::Meldung(session, db, grund) + u' ' + druckfehler->detail(),
            ui::Icon::Critical);
    } catch (const std::exception&) {
        services::modLogbuch::MeldungAnzeigen(session, db, dialogs, 1002);
    }
}
void fehlerMelden(PrintContext& ctx, const QString& funktion, const QString& reportName, const std::exception& e)
{
    fehlerMelden(ctx.session, ctx.db, ctx.dialogs, funktion, reportName, e);
}

// Places a preview window again whenever it becomes active; `aktiv` keeps the placement from
// starting itself again while it activates the window.
void anordnenBeiAktivierung(engine::ReportPreview* vorschau, QMdiSubWindow* sub)
{
    auto aktiv = std::make_shared<bool>(false);
    const auto anordnen = [vorschau, aktiv] {
        if (*aktiv)
            return;
        *aktiv = true;
        services::modFensterdarstellung::BerichtFensterAnordnen(*vorschau);
        *aktiv = false;
    };
    if (sub) {
        QObject::connect(
            sub, &QMdiSubWindow::windowStateChanged, vorschau, [anordnen](Qt::WindowStates alt, Qt::WindowStates neu) {
                if (!(alt & Qt::WindowActive) && (neu & Qt::WindowActive))
                    anordnen();
            });
    } else {
        QObject::connect(vorschau, &engine::ReportPreview::activated, vorschau, anordnen);
    }
}

// The sub-window of the work area that holds `fenster` (the window that prints); none when it is
// not in that area.
QMdiSubWindow* unterfensterVon(QWidget* fenster, QMdiArea* area)
{
    for (QWidget* w = fenster; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->mdiArea() == area)
            return sub;
    return nullptr;
}

// Closing a preview that is in front brings the window that printed it to the front again (the
// work area would activate the next window of its own order, one the person was not using).
class ZurueckZumDrucker : public QObject {
public:
    ZurueckZumDrucker(QMdiSubWindow* vorschau, QMdiSubWindow* drucker)
        : QObject(vorschau)
        , m_vorschau(vorschau)
        , m_drucker(drucker)
    {
        vorschau->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || watched != m_vorschau)
            return false;
        QMdiArea* area = m_vorschau->mdiArea();
        if (!area || area->activeSubWindow() != m_vorschau || !m_drucker)
            return false;
        // After the close has run its course (and the work area has chosen its next window);
        // a close that was refused leaves the preview where it is.
        QMetaObject::invokeMethod(
            area,
            [area, vorschau = m_vorschau, drucker = m_drucker] {
                if (drucker && drucker->isVisible() && (!vorschau || !vorschau->isVisible()))
                    area->setActiveSubWindow(drucker);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QMdiSubWindow> m_vorschau;
    QPointer<QMdiSubWindow> m_drucker;
};

// Shows a laid-out report in a preview window that does not block. Its print button prints on
// the report's printer with the print dialog; a failure there is reported as the report error
// of a print job.
engine::ReportPreview* vorschauZeigen(PrintContext& ctx, const engine::Report& report, const DruckEinstellungen& einstellungen)
{
    auto* vorschau = new engine::ReportPreview(report.layout());
    vorschau->setObjectName(report.name());
    vorschau->setCaption(report.caption());

    Session* session = &ctx.session;
    db::Database* database = &ctx.db;
    ui::Dialogs* dialogs = &ctx.dialogs;
    const Drucker drucken = ctx.drucken;
    const auto jetzt = ctx.jetzt;
    const QString reportName = report.name();
    const db::RowSet daten = report.data();
    vorschau->setPrintHandler([drucken, einstellungen, vorschau, session, database, dialogs, jetzt, reportName, daten](
                                  const engine::Document& document) {
        engine::PrintOptions options;
        options.printerName = einstellungen.drucker;
        options.showDialog = true;
        options.dialogParent = vorschau;
        if (drucken(document, options) != engine::PrintOutcome::NoPrinter)
            return;
        // No printer: the document the preview shows becomes a PDF file.
        try {
            ohneDruckerAlsPdf(*session, *database, *dialogs, document, einstellungen, reportName, daten, jetzt());
        } catch (const std::exception& e) {
            fehlerMelden(*session, *database, *dialogs, QStringLiteral("Drucken aus Modul modDrucken"), reportName, e);
        }
    });
    // The report engine's error event of a print job (code 1).
    QObject::connect(vorschau, &engine::ReportPreview::printFailed, vorschau, [session, database, dialogs](const QString&) {
        services::modLogbuch::BerichtFehlerMelden(*session, *database, *dialogs, 1);
    });

    if (ctx.mdiArea) {
        QMdiSubWindow* drucker = unterfensterVon(ctx.parent, ctx.mdiArea);
        if (!drucker)
            drucker = ctx.mdiArea->activeSubWindow();
        QMdiSubWindow* sub = ctx.mdiArea->addSubWindow(vorschau);
        if (drucker && drucker != sub)
            new ZurueckZumDrucker(sub, drucker);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(report.caption());
        anordnenBeiAktivierung(vorschau, sub);
        sub->show();
        services::modFensterdarstellung::BerichtFensterAnordnen(*vorschau);
    } else {
        vorschau->setParent(ctx.parent, Qt::Window);
        vorschau->setAttribute(Qt::WA_DeleteOnClose);
        anordnenBeiAktivierung(vorschau, nullptr);
        vorschau->show();
        services::modFensterdarstellung::BerichtFensterAnordnen(*vorschau);
    }
    return vorschau;
}

// The copies of a print; a copies column without a value is an error.
int kopien(const Session& session, const DruckEinstellungen& e, const QString& reportName)
{
    if (!e.kopien) {
        const ReportInfo* bericht = reportByName(reportName);
        const QString spalte = bericht && bericht->kopien ? QString::fromUtf16(bericht->kopien) : QString();
        throw PflichtwertFehlt(session, spalte, QStringLiteral("Die Anzahl der Exemplare (%1) fehlt.").arg(spalte));
    }
    return *e.kopien;
}

// A paper print: each copy a print job of its own, with the print dialog for each when the
// settings ask for it (a copy the person cancels there is not printed; the next one asks
// again). On a computer without a printer the document becomes one PDF file instead.
void papierDrucken(PrintContext& ctx, const engine::Document& document, const DruckEinstellungen& e, int anzahl,
    const QString& reportName, const db::RowSet& daten, DruckErgebnis& ergebnis)
{
    engine::PrintOptions options;
    options.printerName = e.drucker;
    options.copies = 1;
    options.showDialog = e.ShowDialog;
    options.dialogParent = ctx.parent;
    for (int exemplar = 0; exemplar < anzahl; ++exemplar) {
        switch (ctx.drucken(document, options)) {
        case engine::PrintOutcome::Printed:
            ++ergebnis.exemplare;
            break;
        case engine::PrintOutcome::Cancelled:
            break;
        case engine::PrintOutcome::NoPrinter:
            ergebnis.pdf = ohneDruckerAlsPdf(ctx.session, ctx.db, ctx.dialogs, document, e, reportName, daten, ctx.jetzt());
            return;
        }
    }
}

// Writes the PDF of a PDF row; false when the person chose not to replace an existing file.
bool pdfSchreiben(const Session& session, ui::Dialogs& dialogs, const engine::Document& document, const DruckEinstellungen& e)
{
    if (e.Output.isEmpty())
        throw DruckFehler(QStringLiteral("Für die PDF-Datei des Berichts %1 ist kein Dateiname eingestellt.").arg(document.name),
            druckmeldung::kPdfNichtGeschrieben, QDir::toNativeSeparators(e.ordner));
    // The "PDF" folder in the person's documents (no folder or a Windows one set) is made when it
    // is missing; a folder the settings name must be there.
    if (e.ordner == FileNames::pdfFolder(QString()) && !QDir().mkpath(e.ordner))
        throw DruckFehler(
            QStringLiteral("Der Ordner %1 für die PDF-Datei kann nicht angelegt werden.").arg(QDir::toNativeSeparators(e.ordner)),
            druckmeldung::kPdfNichtGeschrieben, QDir::toNativeSeparators(e.Output));
    if (e.ConfirmOverwrite && QFileInfo::exists(e.Output)) {
        const QString frage = deutsch(session)
            ? QStringLiteral("Die Datei %1 gibt es schon. Möchten Sie sie ersetzen?").arg(QDir::toNativeSeparators(e.Output))
            : QStringLiteral("The file %1 exists already. Do you want to replace it?").arg(QDir::toNativeSeparators(e.Output));
        if (!dialogs.question(frage, ui::Icon::Question, ui::kTitle, false))
            return false;
    }
    engine::PdfOptions options;
    options.title = e.Title.isEmpty() ? document.title : e.Title;
    options.author = e.Author;
    options.creator = e.Creator;
    options.ownerPassword = e.OwnerPassword;
    options.userPassword = e.UserPassword;
    try {
        engine::writePdf(document, e.Output, options);
    } catch (const engine::EngineError& fehler) {
        throw DruckFehler(fehler.description(), druckmeldung::kPdfNichtGeschrieben, QDir::toNativeSeparators(e.Output));
    }
    return true;
}

// A message of the message table followed by a line of its own (a file, a value's name).
void meldungMit(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, qint32 nummer, const QString& zusatz, ui::Icon icon)
{
    const QString text = services::modLogbuch::Meldung(session, db, nummer);
    dialogs.message(zusatz.isEmpty() ? text : text + u'\n' + zusatz, icon);
}

// A document that was to go to paper, written as a PDF file because the computer has no printer
// (PdfOhneDrucker); the message names the file. Its path.
QString ohneDruckerAlsPdf(const Session& session, db::Database& db, ui::Dialogs& dialogs, const engine::Document& document,
    DruckEinstellungen e, const QString& reportName, const db::RowSet& daten, const QDateTime& jetzt)
{
    PdfOhneDrucker(session, db, reportName, document.title, daten, e, jetzt);
    pdfSchreiben(session, dialogs, document, e);
    meldungMit(session, db, dialogs, druckmeldung::kOhneDruckerAlsPdf, QDir::toNativeSeparators(e.Output), ui::Icon::Information);
    return e.Output;
}

struct Ablageschluessel {
    qint64 nummer = 0;
    qint32 jahr = 0;
    qint32 code = 0;
    QString dokumentenCode = QStringLiteral("System");
};

qint64 pflichtzahl(const Session& session, const db::Row& row, const QString& spalte)
{
    const QVariant v = row.value(spalte);
    if (db::values::isNull(v))
        throw PflichtwertFehlt(session, spalte, QStringLiteral("Die Spalte %1 hat keinen Wert.").arg(spalte));
    bool ok = false;
    const qint64 zahl = db::values::isNull(v) ? 0 : v.toLongLong(&ok);
    if (!ok)
        throw DruckFehler(QStringLiteral("Die Spalte %1 hat keine Zahl: %2").arg(spalte, db::values::text(v)));
    return zahl;
}

Ablageschluessel ablageschluessel(const Session& session, const ReportInfo& bericht, const db::Row& row, const QDate& heute)
{
    Ablageschluessel key;
    key.jahr = heute.year();
    if (!bericht.nummer)
        return key;
    key.nummer = pflichtzahl(session, row, QString::fromUtf16(bericht.nummer));
    const qint64 jahr = pflichtzahl(session, row, QString::fromUtf16(bericht.jahr));
    if (jahr < 1 || jahr > 9999)
        throw DruckFehler(QStringLiteral("Das Jahr %1 des Dokuments ist kein Jahr.").arg(jahr));
    key.jahr = qint32(jahr);
    if (row.has(QStringLiteral("intCode")) && !row.isNull(QStringLiteral("intCode")))
        key.code = qint32(pflichtzahl(session, row, QStringLiteral("intCode")));
    key.dokumentenCode = row.has(QStringLiteral("DokumentenCode"))
        ? services::modSprache::FeldText(session, row.value(QStringLiteral("DokumentenCode")))
        : QString();
    return key;
}

// The report a document prints with: a credit note is printed as a credit note (its heading,
// the invoice it credits, no cash discount), also where a window asks for the invoice report
// (the reprint list prints invoices and credit notes from the one invoice command).
QString berichtDerDaten(const QString& reportName, const db::RowSet& daten)
{
    if (reportName == u"rptVKRechnung" && !daten.isEmpty() && daten.first().has(QStringLiteral("GutschriftJN"))
        && daten.first().boolean(QStringLiteral("GutschriftJN")))
        return QStringLiteral("rptVKGutschrift");
    return reportName;
}

} // namespace

namespace modDrucken {

DruckErgebnis Drucken(PrintContext& ctx, const QString& verlangt, const db::RowSet& gelesen, bool /*nichtGelesen*/, bool vorschau)
{
    DruckErgebnis ergebnis;
    const QString reportName = berichtDerDaten(verlangt, gelesen);
    const ReportInfo* bericht = reportByName(reportName);
    if (!bericht || bericht->nebenpfad || gelesen.isEmpty())
        return ergebnis;
    try {
        // A credit note prints its amounts as they are stored, positive, under its own heading.
        const db::RowSet& daten = gelesen;
        const QDateTime jetzt = ctx.jetzt();
        const db::Row row = daten.first();
        engine::Report report(ctx.entwurf(reportName), daten);
        layout::BerichtLayoutLaden(ctx.session, ctx.db, report, reportName, dokumentsprache(ctx.session, row));
        const Ablageschluessel key = ablageschluessel(ctx.session, *bericht, row, jetzt.date());
        logoLaden(ctx, report);
        BeschriftungenBinden(ctx.session, report, row, jetzt.date());

        DruckEinstellungen e = DruckerEinstellungenLaden(ctx.session, ctx.db, reportName, daten, jetzt);
        e.seiteAnwenden(report.design());
        const QString titel = row.has(QStringLiteral("Title"))
            ? services::modSprache::FeldText(ctx.session, row.value(QStringLiteral("Title")))
            : e.Title;
        report.setCaption(fenstertitel(titel));
        report.design().title = titel.isEmpty() ? report.design().title : titel;

        if (vorschau) {
            ergebnis.vorschau = vorschauZeigen(ctx, report, e);
            return ergebnis;
        }

        const int anzahl = kopien(ctx.session, e, reportName);
        const engine::Document document = report.layout();
        e.FileType = bericht->dokumenttyp;
        if (!e.pdf) {
            papierDrucken(ctx, document, e, anzahl, reportName, daten, ergebnis);
            return ergebnis;
        }
        // One PDF for the document. A copies column that asks for no copy makes none to read,
        // but the document store still gets its file when the settings file it.
        const bool exemplar = anzahl > 0;
        if ((!exemplar && !e.ImportDatabase) || !pdfSchreiben(ctx.session, ctx.dialogs, document, e))
            return ergebnis;
        ergebnis.pdf = e.Output;
        // Where the file went, when the settings neither open nor file it.
        if (!e.ShowPDF && !e.OpenFolder && !e.ImportDatabase)
            meldungMit(ctx.session, ctx.db, ctx.dialogs, druckmeldung::kAlsPdfGespeichert, QDir::toNativeSeparators(e.Output),
                ui::Icon::Information);
        if (exemplar && e.ShowPDF)
            services::modAPI::DateiOeffnen(ctx.dialogs, e.Output, ctx.oeffner);
        if (exemplar && e.OpenFolder)
            ctx.oeffner(QUrl::fromLocalFile(e.ordner));
        if (e.ImportDatabase) {
            // The file is shown and filed as well: the person is told that it is being filed.
            if (e.ShowPDF)
                services::modLogbuch::MeldungAnzeigen(ctx.session, ctx.db, ctx.dialogs, 109, ui::Icon::Warning);
            Ablage ablage;
            ablage.pfad = e.Output;
            ablage.dokumenttyp = e.FileType;
            ablage.nummer = key.nummer;
            ablage.jahr = key.jahr;
            ablage.code = key.code;
            ablage.dokumentenCode = key.dokumentenCode;
            ablage.passwort = e.OwnerPassword;
            if (ctx.ablegen)
                ergebnis.dokument = ctx.ablegen(ablage);
            services::modLogbuch::MeldungAnzeigen(
                ctx.session, ctx.db, ctx.dialogs, ergebnis.dokument ? 105 : 106, ui::Icon::Information);
        }
    } catch (const std::exception& e) {
        ergebnis.fehlerfrei = false;
        fehlerMelden(ctx, QStringLiteral("Drucken aus Modul modDrucken"), reportName, e);
    }
    return ergebnis;
}

} // namespace modDrucken

namespace modDrucken2 {

DruckErgebnis Drucken(PrintContext& ctx, const QString& reportName, const db::RowSet& daten, bool /*nichtGelesen*/, bool vorschau)
{
    DruckErgebnis ergebnis;
    const ReportInfo* bericht = reportByName(reportName);
    if (!bericht || !bericht->nebenpfad)
        return ergebnis;
    const bool etikett = reportName == u"rptArtikelEtikett";
    if (!etikett && daten.isEmpty())
        return ergebnis;
    try {
        engine::Report report(ctx.entwurf(reportName), daten);
        DruckEinstellungen e = DruckerEinstellungenLaden(ctx.session, ctx.db, reportName, daten, ctx.jetzt());
        if (!etikett) {
            // The purchase disposition list is an internal list in the person's language; the
            // others follow the language of their rows.
            const QString sprache
                = reportName == u"rptLGDispolisteEK" ? ctx.session.strSprache : dokumentsprache(ctx.session, daten.first());
            layout::BerichtLayoutLaden(ctx.session, ctx.db, report, reportName, sprache);
            logoLaden(ctx, report);
            BeschriftungenBindenNebenpfad(ctx.session, report, ctx.jetzt().date());
            report.setCaption(fenstertitel(e.Title));
        }
        e.seiteAnwenden(report.design());
        if (vorschau) {
            ergebnis.vorschau = vorschauZeigen(ctx, report, e);
            return ergebnis;
        }
        // A paper print on the report's printer (the session's for a PDF row: this path writes no
        // PDF).
        if (e.pdf)
            e.drucker = ctx.session.strDrucker;
        papierDrucken(ctx, report.layout(), e, 1, reportName, daten, ergebnis);
    } catch (const std::exception& e) {
        ergebnis.fehlerfrei = false;
        fehlerMelden(ctx, QStringLiteral("Drucken aus Modul modDrucken2"), reportName, e);
    }
    return ergebnis;
}

} // namespace modDrucken2

} // namespace tarvik::printing
