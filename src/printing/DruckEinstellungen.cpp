#include "printing/DruckEinstellungen.h"

#include "core/Session.h"
#include "db/Database.h"
#include "printing/FileNames.h"
#include "printing/Reports.h"
#include "printing/engine/Formats.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/modVerschluesseln.h"

#include <cmath>
#include <limits>

namespace tarvik::printing {

namespace {

bool deutsch(const Session& session)
{
    return services::modSprache::DeutscheTexte(session.strSprache);
}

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
        throw keineLaenge();
    }
    if (std::abs(value) > std::numeric_limits<int>::max())
        throw keineLaenge();
    return int(value);
}

// The old report engine's orientation codes: 1 portrait, 2 landscape (0 and Null: the design's).
std::optional<engine::Orientation> orientation(const db::Row& row)
{
    if (!row.has(QStringLiteral("Orientation")) || row.isNull(QStringLiteral("Orientation")))
        return std::nullopt;
    switch (row.integer(QStringLiteral("Orientation"))) {
    case 1:
        return engine::Orientation::Portrait;
    case 2:
        return engine::Orientation::Landscape;
    default:
        return std::nullopt;
    }
}

} // namespace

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

bool istDruckerplatzhalter(const QString& printer)
{
    const QString p = printer.trimmed();
    return p.isEmpty() || p == u"Standard" || p == u"Default";
}

QString PdfDateiname(const QString& filename, const QString& fileFormat, const QString& fileExt, const QDateTime& moment)
{
    const QString stamp = fileFormat.isEmpty() ? QString() : engine::formatValue(moment, fileFormat);
    return FileNames::plainName(filename + stamp + u'.' + fileExt);
}

DruckEinstellungen DruckerEinstellungenLaden(
    const Session& session, db::Database& db, const QString& reportName, const db::RowSet& daten, const QDateTime& jetzt)
{
    using services::modSprache::FeldText;
    DruckEinstellungen e;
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
    e.pdf = !istDruckerplatzhalter(printerObject) && !printerObject.isEmpty();

    e.ordner = FileNames::pdfFolder(FeldText(session, row.value(QStringLiteral("FilePath"))), session.strProgrammPfad);
    e.Output = FileNames::inFolder(e.ordner,
        PdfDateiname(FeldText(session, row.value(QStringLiteral("Filename"))),
            FeldText(session, row.value(QStringLiteral("FileFormat"))), FeldText(session, row.value(QStringLiteral("FileExt"))),
            jetzt));

    // A password the key cannot read stops the print (SchluesselFehler): never a PDF without it.
    using services::modVerschluesseln::Entschluesseln;
    e.OwnerPassword = Entschluesseln(session, row.value(QStringLiteral("OwnerPassword")));
    const QString dokumentPasswort = (!daten.isEmpty() && daten.first().has(QStringLiteral("PWDDokumente")))
        ? daten.first().text(QStringLiteral("PWDDokumente"))
        : QString();
    e.UserPassword = dokumentPasswort.isEmpty() ? Entschluesseln(session, row.value(QStringLiteral("UserPassword")))
                                                : Entschluesseln(session, dokumentPasswort);
    e.ShowPDF = row.boolean(QStringLiteral("ShowAfterCreate"));
    e.ConfirmOverwrite = row.boolean(QStringLiteral("OverwriteJN"));
    e.OpenFolder = row.boolean(QStringLiteral("ShowFolder"));
    e.ImportDatabase = row.boolean(QStringLiteral("ImportDatabaseJN"));
    return e;
}

} // namespace tarvik::printing
