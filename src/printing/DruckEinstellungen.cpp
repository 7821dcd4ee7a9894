/*
 * Builds the settings of one print job from the report's settings row, the first row of its data
 * and the session. DruckerEinstellungenLaden starts with defaults for a paper print and overwrites
 * them in stages; it returns early when there is no row or the row names no printer, so the PDF
 * fields are filled just for a named printer. PdfOhneDrucker takes such a record, reads the row
 * again and turns the job into a PDF file. Both use pdfDatei for folder and file name and
 * passwoerter for the passwords. Layout values stay empty optionals until seiteAnwenden copies
 * those present onto the design.
 */
#include "printing/DruckEinstellungen.h"

#include "core/Session.h"
#include "db/Database.h"
#include "printing/FileNames.h"
#include "printing/Reports.h"
#include "printing/engine/Formats.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/modVerschluesseln.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <limits>

namespace tarvik::printing {

namespace {

bool deutsch(const Session& session)
{
    return services::modSprache::DeutscheTexte(session.strSprache);
}

// A column that is absent and a Null both give an empty optional, which seiteAnwenden later skips.
// Fractions are rounded half away from zero: 566.5 becomes 567 and -566.5 becomes -567.
std::optional<int> twips(const db::Row& row, const QString& column)
{
    if (!row.has(column) || row.isNull(column))
        return std::nullopt;
    const auto keineLaenge = [&] {
        return DruckFehler(
            QStringLiteral("Der Wert %1 der Druckeinstellungen ist keine Länge: %2").arg(column, row.text(column)));
    };
    qint64 value = 0;
    try {
        value = row.decimal(column).toInteger(Rounding::HalfAwayFromZero);
    } catch (const DecimalError&) {
        // Text that is no number ends in the same error as a number that is too large, with column
        // and value named in it.
        throw keineLaenge();
    }
    // Has to stand before the cast, which would silently change a larger value: 2147483647 passes,
    // 2147483648 is refused.
    if (std::abs(value) > std::numeric_limits<int>::max())
        throw keineLaenge();
    return int(value);
}

// The old report engine's orientation codes: 1 portrait, 2 landscape (0 and Null: the design's).
std::optional<engine::Orientation> orientation(const db::Row& row)
{
    if (!row.has(QStringLiteral("Orientation")) || row.isNull(QStringLiteral("Orientation")))
        return std::nullopt;
    // A code other than 1 and 2, such as 3, is no error; the design's orientation then stays in
    // force.
    switch (row.integer(QStringLiteral("Orientation"))) {
    case 1:
        return engine::Orientation::Portrait;
    case 2:
        return engine::Orientation::Landscape;
    default:
        return std::nullopt;
    }
}

// Folder and file of a PDF from the row's FilePath, FileFormat and FileExt with the file name
// part `dateiname`.
void pdfDatei(const Session& session, const db::Row& row, const QString& dateiname, DruckEinstellungen& e, const QDateTime& jetzt,
    const QString& formatErsatz = {}, const QString& endungErsatz = {})
{
    using services::modSprache::FeldText;
    // A text of blanks alone counts as empty; a text with content comes back untrimmed. With the
    // default arguments the replacement is empty as well, so the name gets neither stamp nor
    // extension.
    const auto oder = [](const QString& wert, const QString& ersatz) { return wert.trimmed().isEmpty() ? ersatz : wert; };
    // The folder has to be set first, because the next statement builds Output inside it. Output
    // is empty when no usable name or folder results.
    e.ordner = FileNames::pdfFolder(FeldText(session, row.value(QStringLiteral("FilePath"))), session.strProgrammPfad);
    e.Output = FileNames::inFolder(e.ordner,
        PdfDateiname(dateiname, oder(FeldText(session, row.value(QStringLiteral("FileFormat"))), formatErsatz),
            oder(FeldText(session, row.value(QStringLiteral("FileExt"))), endungErsatz), jetzt));
}

// The row's PDF passwords, the data's document password (PWDDokumente) in place of the user
// password.
// A password the key cannot read stops the print (SchluesselFehler): never a PDF without it.
void passwoerter(const Session& session, const db::Row& row, const db::RowSet& daten, DruckEinstellungen& e)
{
    using services::modVerschluesseln::Entschluesseln;
    e.OwnerPassword = Entschluesseln(session, row.value(QStringLiteral("OwnerPassword")));
    // Just the first data row is asked, and the column may be absent. An absent or empty document
    // password falls back to the row's user password; the owner password comes from the row in
    // either case.
    const QString dokumentPasswort = (!daten.isEmpty() && daten.first().has(QStringLiteral("PWDDokumente")))
        ? daten.first().text(QStringLiteral("PWDDokumente"))
        : QString();
    e.UserPassword = dokumentPasswort.isEmpty() ? Entschluesseln(session, row.value(QStringLiteral("UserPassword")))
                                                : Entschluesseln(session, dokumentPasswort);
}

// The words a person knows for the values the reports cannot print without.
QString pflichtwortDeutsch(const QString& spalte)
{
    // The keys must be in lower case because the lookup lowers the column name: "AuftragsNr" finds
    // "auftragsnr". An unknown column gives an empty string, which PflichtwertFehlt replaces with
    // the bare column name.
    static const QHash<QString, QString> woerter {
        { QStringLiteral("auftragsnr"), QStringLiteral("die Auftragsnummer") },
        { QStringLiteral("auftragsjahr"), QStringLiteral("das Auftragsjahr") },
        { QStringLiteral("rechnungsnr"), QStringLiteral("die Rechnungsnummer") },
        { QStringLiteral("rechnungsjahr"), QStringLiteral("das Rechnungsjahr") },
        { QStringLiteral("bestellnr"), QStringLiteral("die Bestellnummer") },
        { QStringLiteral("bestelljahr"), QStringLiteral("das Bestelljahr") },
        { QStringLiteral("angebotsnr"), QStringLiteral("die Angebotsnummer") },
        { QStringLiteral("angebotsjahr"), QStringLiteral("das Angebotsjahr") },
        { QStringLiteral("anzahlrechnung"), QStringLiteral("die Anzahl der Rechnungen beim Kunden") },
        { QStringLiteral("anzahllieferschein"), QStringLiteral("die Anzahl der Lieferscheine beim Kunden") },
        { QStringLiteral("anzahlpackschein"), QStringLiteral("die Anzahl der Packscheine beim Kunden") },
        { QStringLiteral("anzahlauftragsbestaetigung"), QStringLiteral("die Anzahl der Auftragsbestätigungen beim Kunden") },
        { QStringLiteral("lieferbedingung"), QStringLiteral("die Lieferbedingung") },
        { QStringLiteral("mahnstufe"), QStringLiteral("die Mahnstufe") },
        { QStringLiteral("datumanlage"), QStringLiteral("das Anlagedatum") },
        { QStringLiteral("anwender"), QStringLiteral("der Anwender") },
        { QStringLiteral("intcode"), QStringLiteral("die Nummer des Kunden bzw. Lieferanten") },
        { QStringLiteral("dokumentencode"), QStringLiteral("der Dokumentencode des Kunden bzw. Lieferanten") },
    };
    return woerter.value(spalte.toLower());
}

} // namespace

// Returns the error for the caller to throw. An empty word covers two cases, a session in another
// language and a column without an entry; both leave the column name alone as detail.
DruckFehler PflichtwertFehlt(const Session& session, const QString& spalte, const QString& beschreibung)
{
    const QString wort = deutsch(session) ? pflichtwortDeutsch(spalte) : QString();
    return DruckFehler(
        beschreibung, druckmeldung::kPflichtwertFehlt, wort.isEmpty() ? spalte : wort + QStringLiteral(" (") + spalte + u')');
}

// Tests whether a value is present, not whether it differs from zero: a stored margin of 0
// replaces the design's margin, a Null does not.
void DruckEinstellungen::seiteAnwenden(engine::ReportDesign& design) const
{
    if (obererRand)
        design.marginTop = *obererRand;
    if (linkerRand)
        design.marginLeft = *linkerRand;
    if (rechterRand)
        design.marginRight = *rechterRand;
    if (untererRand)
        design.marginBottom = *untererRand;
    if (berichtsbreite)
        design.reportWidth = *berichtsbreite;
    if (ausrichtung)
        design.orientation = *ausrichtung;
}

QString Druckerplatzhalter(const Session& session)
{
    return deutsch(session) ? QStringLiteral("Standard") : QStringLiteral("Default");
}

// Apart from outer blanks the comparison is exact, so "standard" in lower case counts as a
// printer's name. Both words count in every session language, so a row holding "Default" also
// works in a German session.
bool istDruckerplatzhalter(const QString& printer)
{
    const QString p = printer.trimmed();
    return p.isEmpty() || p == u"Standard" || p == u"Default";
}

QString PdfDateiname(const QString& filename, const QString& fileFormat, const QString& fileExt, const QDateTime& moment)
{
    const QString stamp = fileFormat.isEmpty() ? QString() : engine::formatValue(moment, fileFormat);
    // The point is appended even without an extension; plainName then drops it from the end, so
    // "Liste" without pattern and extension stays "Liste".
    return FileNames::plainName(filename + stamp + u'.' + fileExt);
}

DruckEinstellungen DruckerEinstellungenLaden(
    const Session& session, db::Database& db, const QString& reportName, const db::RowSet& daten, const QDateTime& jetzt)
{
    using services::modSprache::FeldText;
    DruckEinstellungen e;
    // From here the record describes a paper print on the session's printer, which is what the
    // return for a report without a settings row hands back.
    const QString platzhalter = Druckerplatzhalter(session);
    e.Printer = platzhalter;
    e.PrinterObject = platzhalter;
    e.drucker = session.strDrucker;
    e.Author = QStringLiteral("ZRP Tarvik .QEL-") + session.strVersion;
    e.Creator = session.strAnwender;

    // Copies of the documents that have a copies column; the other reports print once.
    if (const ReportInfo* bericht = reportByName(reportName); bericht && bericht->kopien && !daten.isEmpty()) {
        const QString spalte = QString::fromUtf16(bericht->kopien);
        const db::Row first = daten.first();
        // Null is passed on as no value and stays distinct from 0. Other numbers are limited
        // before the cast to int: -3 becomes 0, 5000 becomes 999.
        e.kopien
            = first.isNull(spalte) ? std::nullopt : std::optional<int>(int(std::clamp<qint64>(first.integer(spalte), 0, 999)));
    }

    const db::RowSet rs = db.query(QStringLiteral("SELECT * FROM ReportEinstellungen WHERE ReportName = ?"), { reportName });
    if (rs.isEmpty())
        return e;
    const db::Row row = rs.first();

    e.ShowDialog = row.boolean(QStringLiteral("ShowDialog"));
    e.Title = FeldText(session, row.value(QStringLiteral("Title")));
    const QString printer = FeldText(session, row.value(QStringLiteral("Printer"))).trimmed();
    const QString printerObject = FeldText(session, row.value(QStringLiteral("PrinterObject"))).trimmed();
    // An empty text leaves the placeholder from above in place, so e.Printer always holds either a
    // name or a placeholder when it is tested below.
    if (!printer.isEmpty())
        e.Printer = printer;
    if (!printerObject.isEmpty())
        e.PrinterObject = printerObject;
    e.obererRand = twips(row, QStringLiteral("TopMargin"));
    e.linkerRand = twips(row, QStringLiteral("LeftMargin"));
    e.rechterRand = twips(row, QStringLiteral("RightMargin"));
    e.untererRand = twips(row, QStringLiteral("BottomMargin"));
    e.berichtsbreite = twips(row, QStringLiteral("ReportWidth"));
    e.ausrichtung = orientation(row);

    // A named printer: the paper print goes there, and the PDF options of the row apply.
    if (istDruckerplatzhalter(e.Printer))
        return e;
    e.drucker = e.Printer;
    // Tests the row's own text, where empty counts as a placeholder. A printer without a settings
    // object therefore stays a paper print, although the PDF fields below are filled for it too.
    e.pdf = !istDruckerplatzhalter(printerObject) && !printerObject.isEmpty();

    pdfDatei(session, row, FeldText(session, row.value(QStringLiteral("Filename"))), e, jetzt);
    // Runs for every named printer, so a password that cannot be read also stops a job that would
    // print on paper.
    passwoerter(session, row, daten, e);
    e.ShowPDF = row.boolean(QStringLiteral("ShowAfterCreate"));
    e.ConfirmOverwrite = row.boolean(QStringLiteral("OverwriteJN"));
    e.OpenFolder = row.boolean(QStringLiteral("ShowFolder"));
    e.ImportDatabase = row.boolean(QStringLiteral("ImportDatabaseJN"));
    return e;
}

void PdfOhneDrucker(const Session& session, db::Database& db, const QString& reportName, const QString& titel,
    const db::RowSet& daten, DruckEinstellungen& e, const QDateTime& jetzt)
{
    using services::modSprache::FeldText;
    const db::RowSet rs = db.query(QStringLiteral("SELECT * FROM ReportEinstellungen WHERE ReportName = ?"), { reportName });
    // A report without a settings row: no folder, name, pattern or extension of its own.
    db::RowSet leer(QStringList { QStringLiteral("ReportName"), QStringLiteral("FilePath"), QStringLiteral("Filename"),
        QStringLiteral("FileFormat"), QStringLiteral("FileExt") });
    // The columns are those that this function and pdfDatei read; a further column read there has
    // to be added here as well.
    leer.appendRow({ reportName, QVariant(), QVariant(), QVariant(), QVariant() });
    const db::Row row = rs.isEmpty() ? leer.first() : rs.first();
    QString name = FeldText(session, row.value(QStringLiteral("Filename"))).trimmed();
    // The test is made on the cleaned name, so a Filename of "..." counts as missing too. The
    // title comes next, then the report name without its prefix: "rptRechnung" gives "Rechnung_".
    if (FileNames::plainName(name).isEmpty()) {
        name = FileNames::plainName(titel);
        if (name.isEmpty())
            name = reportName.startsWith(QStringLiteral("rpt")) ? reportName.mid(3) : reportName;
        name += u'_';
    }
    pdfDatei(session, row, name, e, jetzt, QStringLiteral("ddmmyyyy_hhmmss"), QStringLiteral("pdf"));
    // The row made up above has no password columns, so passwoerter cannot work on it. The data's
    // document password still applies, and an owner password from the earlier loading is emptied.
    if (rs.isEmpty()) {
        e.OwnerPassword.clear();
        e.UserPassword = (!daten.isEmpty() && daten.first().has(QStringLiteral("PWDDokumente")))
            ? services::modVerschluesseln::Entschluesseln(session, daten.first().text(QStringLiteral("PWDDokumente")))
            : QString();
    } else {
        passwoerter(session, row, daten, e);
    }
    // Never over an existing file: "Rechnung_03032025_140509 (2).pdf".
    const QFileInfo datei(e.Output);
    // Folder and base name come from the first Output, taken before the loop, so the numbers do
    // not pile up: after " (2)" follows " (3)", not " (2) (3)".
    for (int n = 2; !e.Output.isEmpty() && QFileInfo::exists(e.Output); ++n)
        e.Output
            = QDir(datei.path()).filePath(QStringLiteral("%1 (%2).%3").arg(datei.completeBaseName()).arg(n).arg(datei.suffix()));
    // Replaces what the row asked for. Printer, layout and copies in the record stay as they were
    // loaded.
    e.pdf = true;
    e.ConfirmOverwrite = false;
    e.ShowPDF = false;
    e.OpenFolder = false;
    e.ImportDatabase = false;
}

} // namespace tarvik::printing
