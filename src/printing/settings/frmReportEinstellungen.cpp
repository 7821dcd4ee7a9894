#include "printing/settings/frmReportEinstellungen.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "db/TableRow.h"
#include "db/UnitOfWork.h"
#include "printing/DruckEinstellungen.h"
#include "printing/FileNames.h"
#include "printing/engine/Formats.h"
#include "printing/settings/modReportEinstellungen.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "services/modVerschluesseln.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtPrintSupport/QPrinterInfo>

namespace tarvik::printing {

namespace field = services::frame::field;
using services::frame::Empty;
using services::frame::FieldBinding;
using services::frame::KeyBinding;
using services::frame::Storage;
using services::frame::WindowSettings;

namespace {

const QString kTxt = QStringLiteral("txtDaten");
const QString kOptionen = QStringLiteral("optKeylength");
const QString kAutor = QStringLiteral("ZRP Tarvik .QEL");
// The entry of the printer list that writes a PDF file instead of printing (on every computer,
// also one without a printer), with the object name it proposes.
const QString kPdfDatei = QStringLiteral("PDF-Datei");
const QString kPdfObjekt = QStringLiteral("PDF");

// The margin and width boxes and their columns.
struct Laenge {
    int index;
    const char16_t* column;
};
constexpr Laenge kLaengen[] = {
    { 7, u"TopMargin" },
    { 8, u"LeftMargin" },
    { 9, u"RightMargin" },
    { 10, u"BottomMargin" },
    { 13, u"ReportWidth" },
};

// The key lengths of the options optKeylength(0) to (2).
constexpr int kSchluessellaengen[] = { 40, 128, 256 };

// The text boxes of the PDF options (object name, port, folder, passwords, file name,
// extension, time pattern) and their check boxes.
constexpr int kPdfTexte[] = { 5, 6, 11, 15, 16, 12, 17, 18 };
const QString kPdfSchalter[]
    = { QStringLiteral("chkOeffnenJN"), QStringLiteral("chkImportJN"), QStringLiteral("chkShowAfterJN") };

QString txt(int index)
{
    return ui::controlName(kTxt, index);
}

} // namespace

WindowSettings frmReportEinstellungen::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("ReportEinstellungen");
    w.key = { QStringLiteral("ReportName"), txt(0), QString(), KeyBinding::Mode::Typed };
    w.key.text = true;
    w.createMode = false;
    w.perClient = false; // one row per report for all client companies
    w.editKind = 2;
    w.searchKey = QStringLiteral("dbo.ReportEinstellungen");
    w.lockBox.clear();
    w.lockDate.clear();

    w.fields = {
        field::binding(txt(1), QStringLiteral("DataMember"), Storage::Text, Empty::EmptyText).required(),
        field::binding(txt(2), QStringLiteral("Title"), Storage::Text, Empty::EmptyText),
        field::binding(txt(3), QStringLiteral("ReportDescription"), Storage::Text, Empty::EmptyText),
        field::binding(txt(5), QStringLiteral("PrinterObject"), Storage::Text, Empty::EmptyText),
        field::binding(txt(6), QStringLiteral("Port"), Storage::Text, Empty::EmptyText),
        field::binding(txt(11), QStringLiteral("FilePath"), Storage::Text, Empty::EmptyText),
        field::binding(txt(12), QStringLiteral("Filename"), Storage::Text, Empty::EmptyText),
        field::binding(txt(17), QStringLiteral("FileExt"), Storage::Text, Empty::EmptyText),
        field::binding(txt(18), QStringLiteral("FileFormat"), Storage::Text, Empty::EmptyText),
        field::binding(QStringLiteral("chkShowDialog"), QStringLiteral("ShowDialog"), Storage::Flag),
        field::binding(QStringLiteral("chkShowAfterJN"), QStringLiteral("ShowAfterCreate"), Storage::Flag),
        field::binding(QStringLiteral("chkOeffnenJN"), QStringLiteral("ShowFolder"), Storage::Flag),
        field::binding(QStringLiteral("chkImportJN"), QStringLiteral("ImportDatabaseJN"), Storage::Flag),
    };
    // Printer, margins and width, passwords and key length are written by the window itself
    // (VorSpeichern): they are not stored as they are shown.
    // The settings row of a report that still prints is kept: deleting it would take the
    // report's stored sections and controls with it (message 28 after the question).
    w.beforeDelete = [](db::UnitOfWork& unit, const db::TableRow& row) {
        const QString report = db::values::text(row.value(QStringLiteral("ReportName")));
        if (modReportEinstellungen::HatLayout(unit.db(), report))
            throw db::DbError(db::ErrorCategory::Integrity,
                QStringLiteral("The report %1 keeps its stored layout; its settings row stays.").arg(report));
    };
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern der ReportEinstellungen");
    w.speichern.funktion = QStringLiteral("DatenBearbeiten");
    w.speichern.details = true;
    return w;
}

frmReportEinstellungen::frmReportEinstellungen(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(QStringLiteral("frmReportEinstellungen"), session, dialogs, search, std::move(dokumentation), parent)
    , m_druckerquelle(&frmReportEinstellungen::InstallierteDrucker)
{
    auto* layout = new QVBoxLayout(this);

    const auto zeile = [](QWidget* rahmen, QGridLayout* grid, int index, int zeileNr) {
        auto* label = ui::makeControl<QLabel>(rahmen, QStringLiteral("lblDaten"), index);
        grid->addWidget(label, zeileNr, 0);
        auto* box = ui::makeControl<ui::TextBox>(rahmen, kTxt, index);
        grid->addWidget(box, zeileNr, 1);
        return box;
    };

    // The report: name, command, title, description, page, printer.
    auto* bericht = ui::makeControl<ui::Frame>(this, QStringLiteral("frmBericht"));
    auto* b = new QGridLayout(bericht);
    auto* name = zeile(bericht, b, 0, 0);
    name->setLocked(true);
    zeile(bericht, b, 1, 1)->setMaxLength(100);
    zeile(bericht, b, 2, 2)->setMaxLength(255);
    zeile(bericht, b, 3, 3)->setMaxLength(1000);
    int row = 4;
    for (const Laenge& l : kLaengen) {
        auto* box = zeile(bericht, b, l.index, row);
        box->setAlignment(Qt::AlignRight);
        box->setMaxLength(12);
        b->addWidget(ui::makeControl<QLabel>(bericht, QStringLiteral("lblMillimeter"), l.index), row, 2);
        ++row;
    }
    b->addWidget(ui::makeControl<QLabel>(bericht, QStringLiteral("lblDaten"), 4), row, 0);
    auto* druckerZeile = new QHBoxLayout;
    auto* drucker = ui::makeControl<ui::LookupCombo>(bericht, kTxt, 4);
    auto* port = ui::makeControl<ui::TextBox>(bericht, kTxt, 6);
    port->setLocked(true); // filled from the chosen printer
    druckerZeile->addWidget(drucker, 3);
    druckerZeile->addWidget(port, 1);
    b->addLayout(druckerZeile, row, 1, 1, 2);
    ++row;
    zeile(bericht, b, 5, row++)->setMaxLength(255);
    b->addWidget(ui::makeControl<ui::CheckBox>(bericht, QStringLiteral("chkShowDialog")), row, 1);
    auto* rahmen = new QHBoxLayout;
    rahmen->addWidget(bericht, 1);
    layout->addLayout(rahmen);

    // The PDF file: folder, name, pattern, extension, preview, author, passwords, switches.
    auto* pdf = ui::makeControl<ui::Frame>(this, QStringLiteral("frmPDF"));
    auto* p = new QGridLayout(pdf);
    auto* pfad = zeile(pdf, p, 11, 0);
    pfad->setFormat(ui::TextFormat::Folder);
    pfad->setDialogs(&this->dialogs());
    pfad->setMaxLength(1000);
    pfad->lineEdit()->setReadOnly(true); // chosen with the button, not typed
    zeile(pdf, p, 12, 1)->setMaxLength(255);
    zeile(pdf, p, 17, 2)->setMaxLength(3);
    zeile(pdf, p, 18, 3)->setMaxLength(50);
    zeile(pdf, p, 19, 4)->setEnabled(false);
    zeile(pdf, p, 14, 5)->setEnabled(false);
    for (int index : { 15, 16 }) {
        auto* kennwort = zeile(pdf, p, index, index == 15 ? 6 : 7);
        kennwort->setMaxLength(255);
        kennwort->lineEdit()->setEchoMode(QLineEdit::Password);
        connect(kennwort, &ui::TextBase::focusOut, this, [this, index] { KennwortVerlassen(index); });
    }
    auto* optionen = new QWidget(pdf);
    auto* o = new QHBoxLayout(optionen);
    o->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        o->addWidget(ui::makeControl<ui::OptionButton>(optionen, kOptionen, i));
    o->addStretch(1);
    p->addWidget(optionen, 8, 1);
    int schalterZeile = 9;
    for (const QString& s : kPdfSchalter)
        p->addWidget(ui::makeControl<ui::CheckBox>(pdf, s), schalterZeile++, 1);
    p->setRowStretch(schalterZeile, 1);
    b->setRowStretch(row + 1, 1);
    rahmen->addWidget(pdf, 1);

    layout->addWidget(services::frame::FusszeileErstellen(this, { .stacked = true }));
    layout->addStretch(1);

    connect(drucker, &ui::TextBase::clicked, this, [this] { DruckerGewaehlt(); });
    for (int index : { 11, 12, 18 })
        connect(control<ui::TextBox>(txt(index)), &ui::TextBase::textChanged, this, [this] { AusgabedateiAnzeigen(); });

    retranslateUi();
    Autor();
    setSettings(Einstellungen());
}

void frmReportEinstellungen::retranslateUi()
{
    setWindowTitle(QStringLiteral("Reporteinstellungen"));
    const auto setze = [this](const QString& name, const QString& text) { ui::setCaption(control(name), text); };
    setze(QStringLiteral("frmBericht"), QStringLiteral("Bericht"));
    setze(QStringLiteral("frmPDF"), QStringLiteral("PDF"));
    const std::pair<int, const char16_t*> labels[] = {
        { 0, u"Berichtsname" },
        { 1, u"Data-Source" },
        { 2, u"Titel" },
        { 3, u"Beschreibung" },
        { 7, u"Oberer Rand" },
        { 8, u"Linker Rand" },
        { 9, u"Rechter Rand" },
        { 10, u"Unterer Rand" },
        { 13, u"Berichtsbreite" },
        { 4, u"Drucker | Port" },
        { 5, u"Objektname" },
        { 11, u"Dateipfad" },
        { 12, u"Dateiname" },
        { 17, u"Erweiterung" },
        { 18, u"Zeit-Format" },
        { 19, u"Ausgabedatei" },
        { 14, u"Autor" },
        { 15, u"Passwort" },
        { 16, u"Passwort bestätigen" },
    };
    for (const auto& [index, text] : labels)
        setze(ui::controlName(QStringLiteral("lblDaten"), index), QString::fromUtf16(text));
    for (const Laenge& l : kLaengen)
        setze(ui::controlName(QStringLiteral("lblMillimeter"), l.index), QStringLiteral("Millimeter"));
    setze(QStringLiteral("chkShowDialog"), QStringLiteral("Dialog anzeigen"));
    setze(QStringLiteral("chkOeffnenJN"), QStringLiteral("Ordner öffnen"));
    setze(QStringLiteral("chkImportJN"), QStringLiteral("Importieren in DB"));
    setze(QStringLiteral("chkShowAfterJN"), QStringLiteral("Datei öffnen"));
    for (int i = 0; i < 3; ++i)
        setze(ui::controlName(kOptionen, i), QStringLiteral("AES ") + QString::number(kSchluessellaengen[i]));
}

// --- printers ------------------------------------------------------------------------------------

QList<Druckeranschluss> frmReportEinstellungen::InstallierteDrucker()
{
    QList<Druckeranschluss> list;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    list.reserve(printers.size());
    for (const QPrinterInfo& info : printers)
        list.append({ info.printerName(), info.location() });
    return list;
}

QString frmReportEinstellungen::Platzhalter() const
{
    return Druckerplatzhalter(session());
}

void frmReportEinstellungen::Printer()
{
    auto* combo = control<ui::LookupCombo>(txt(4));
    combo->clear();
    combo->addColumn(QStringLiteral("printer"), 2000);
    combo->addColumn(QStringLiteral("Port"), 200);
    combo->setBoundColumn(1);
    combo->setDisplayColumn(1);
    combo->addRow({ Platzhalter(), QString() });
    if (m_druckerquelle) {
        for (const Druckeranschluss& d : m_druckerquelle()) {
            if (!d.name.isEmpty() && d.name != kPdfDatei)
                combo->addRow({ d.name, d.port });
        }
    }
    combo->addRow({ kPdfDatei, QString() });
}

void frmReportEinstellungen::KomboboxenFuellen(bool /*bolAnlegen*/)
{
    Autor();
    Printer();
}

void frmReportEinstellungen::Autor()
{
    if (auto* autor = control<ui::TextBox>(txt(14))) {
        autor->setText(kAutor);
        autor->setEnabled(false);
    }
}

void frmReportEinstellungen::DruckerGewaehlt()
{
    auto* combo = control<ui::LookupCombo>(txt(4));
    const int index = combo->listIndex();
    if (index < 0)
        return;
    if (index == 0) {
        PdfFelderLeeren();
        PdfFelderSperren(true);
        return;
    }
    PdfFelderSperren(false);
    control<ui::TextBox>(txt(6))->setText(combo->cell(index, 2));
    if (combo->cell(index, 1) != kPdfDatei)
        return;
    // A PDF file: what it needs to be written, where the row has nothing yet (the file name from
    // the title).
    const auto vorschlagen = [this](int feld, const QString& wert) {
        if (control<ui::TextBox>(txt(feld))->text().trimmed().isEmpty())
            control<ui::TextBox>(txt(feld))->setText(wert);
    };
    vorschlagen(5, kPdfObjekt);
    const QString titel = FileNames::plainName(control<ui::TextBox>(txt(2))->text().trimmed());
    vorschlagen(12, titel.isEmpty() ? QString() : titel + u'_');
    vorschlagen(17, QStringLiteral("pdf"));
    vorschlagen(18, QStringLiteral("ddmmyyyy_hhmmss"));
    AusgabedateiAnzeigen();
}

void frmReportEinstellungen::PdfFelderSperren(bool sperren)
{
    QList<QWidget*> list;
    for (int index : kPdfTexte)
        list.append(control(txt(index)));
    for (const QString& s : kPdfSchalter)
        list.append(control(s));
    list.append(ui::controlArray(this, kOptionen));
    services::modPflichtfelder::FelderSperren(sperren, list);
}

void frmReportEinstellungen::PdfFelderLeeren()
{
    for (int index : kPdfTexte)
        control<ui::TextBox>(txt(index))->setText(QString());
    for (const QString& s : kPdfSchalter)
        control<ui::CheckBox>(s)->setValue(0);
    // Option buttons of one group cannot all be cleared while they exclude each other.
    for (auto* option : ui::controlArray<ui::OptionButton>(this, kOptionen)) {
        option->setAutoExclusive(false);
        option->setValue(false);
        option->setAutoExclusive(true);
    }
}

// --- output file, lengths ------------------------------------------------------------------------

QString frmReportEinstellungen::Ausgabedatei(const QString& pfad, const QString& name, const QString& format, const QString& ext,
    const QDateTime& moment, const QString& basis)
{
    if (name.isEmpty() || format.isEmpty())
        return {};
    return QDir(FileNames::pdfFolder(pfad, basis)).filePath(name + engine::formatValue(moment, format) + u'.' + ext);
}

void frmReportEinstellungen::AusgabedateiAnzeigen()
{
    const auto text = [this](int index) -> QString { return control<ui::TextBox>(txt(index))->text(); };
    control<ui::TextBox>(txt(19))->setText(
        Ausgabedatei(text(11), text(12), text(18), text(17), QDateTime::currentDateTime(), session().strProgrammPfad));
}

QString frmReportEinstellungen::Millimeter(const Decimal& twips)
{
    // 1440 twips are 25.4 mm: mm = twips × 127 / 7200
    try {
        return (twips * 127).divided(7200, 2, Rounding::HalfAwayFromZero).toGerman();
    } catch (const DecimalError&) {
        // a length too long for the exact product
        return (twips.divided(7200, Rounding::HalfEven) * 127).rounded(2, Rounding::HalfAwayFromZero).toGerman();
    }
}

Decimal frmReportEinstellungen::Twips(const Decimal& millimeter)
{
    // to the four decimals the table keeps, so that both database engines hold the same value
    return (millimeter * 7200).divided(127, 4, Rounding::HalfAwayFromZero);
}

// --- showing ---------------------------------------------------------------------------------------

void frmReportEinstellungen::NachAnzeigen()
{
    const Session& s = session();
    db::TableCursor& row = *cursor();
    using services::modSprache::FeldText;

    for (const Laenge& l : kLaengen) {
        const QVariant value = row.value(QString::fromUtf16(l.column));
        control<ui::TextBox>(txt(l.index))
            ->setText(db::values::isNull(value) ? QString() : Millimeter(db::values::decimal(value)));
    }

    // A row without a folder, or with a folder of Windows, prints into the "PDF" folder of the
    // person's documents: that is the folder shown.
    auto* pfad = control<ui::TextBox>(txt(11));
    if (pfad->text().isEmpty() || FileNames::isWindowsFolder(pfad->text()))
        pfad->setText(FileNames::pdfFolder(QString()));

    using services::modVerschluesseln::Entschluesseln;
    control<ui::TextBox>(txt(15))->setText(Entschluesseln(s, row.value(QStringLiteral("OwnerPassword"))));
    control<ui::TextBox>(txt(16))->setText(Entschluesseln(s, row.value(QStringLiteral("UserPassword"))));

    const qint64 laenge = db::values::integer(row.value(QStringLiteral("KeyLength")), 0);
    ui::setCheckedOption(this, kOptionen, laenge == 40 ? 0 : laenge == 128 ? 1 : 2);

    // The row's printer; one this computer does not have is added to the list, so that the row
    // keeps it when it is saved here.
    auto* combo = control<ui::LookupCombo>(txt(4));
    const QString drucker = FeldText(s, row.value(QStringLiteral("Printer"))).trimmed();
    const bool platzhalter = istDruckerplatzhalter(drucker);
    if (platzhalter) {
        combo->setListIndex(0);
    } else {
        combo->setValue(drucker);
        if (!combo->hasValue()) {
            combo->addRow({ drucker, FeldText(s, row.value(QStringLiteral("Port"))) });
            combo->setListIndex(combo->rowCount() - 1);
        }
    }
    // The PDF options count only for a named printer: with the placeholder they stay locked
    // until a printer is chosen.
    PdfFelderSperren(platzhalter);

    Autor();
    AusgabedateiAnzeigen();
}

// --- saving ----------------------------------------------------------------------------------------

bool frmReportEinstellungen::Pruefen(bool /*neu*/)
{
    for (const Laenge& l : kLaengen) {
        auto* box = control<ui::TextBox>(txt(l.index));
        const QString t = box->text().trimmed();
        if (t.isEmpty())
            continue;
        const std::optional<Decimal> mm = ui::TextBox::parseDecimal(t);
        bool passt = mm && !mm->isNegative();
        try {
            passt = passt && Twips(*mm) <= Decimal::fromInteger(1'000'000'000'000);
        } catch (const DecimalError&) {
            passt = false;
        }
        if (!passt) {
            box->setBackColor(ui::mandatoryYellow());
            box->setFocus(Qt::OtherFocusReason);
            services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 15, ui::Icon::Critical);
            return false;
        }
    }
    // Margins and width must fit the paper (A4, turned for a landscape report): the left and
    // right margins and the report's width side by side, the top and bottom margins one above
    // the other with room left between them.
    const auto millimeter = [this](int index) {
        return ui::TextBox::parseDecimal(control<ui::TextBox>(txt(index))->text().trimmed()).value_or(Decimal());
    };
    const bool quer
        = cursor() && cursor()->hasCurrent() && db::values::integer(cursor()->value(QStringLiteral("Orientation"))) == 2;
    const Decimal breite = quer ? 297 : 210;
    const Decimal hoehe = quer ? 210 : 297;
    const Decimal spiel = Decimal::fromUnits(50'000); // 0.05 mm: rounding of the stored twips
    // each length was checked above, so the sums stay within the range of Decimal
    const Decimal belegteBreite = millimeter(8) + millimeter(9) + millimeter(13);
    const Decimal belegteHoehe = millimeter(7) + millimeter(10);
    if (belegteBreite > breite + spiel || belegteHoehe >= hoehe) {
        auto* box = control<ui::TextBox>(txt(belegteBreite > breite + spiel ? 13 : 10));
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 115, ui::Icon::Critical);
        box->setBackColor(ui::mandatoryYellow());
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    // Passwords that differ are never stored: the second one is the confirmation of the first.
    auto* erstes = control<ui::TextBox>(txt(15));
    auto* zweites = control<ui::TextBox>(txt(16));
    if (!erstes->text().isEmpty() && !zweites->text().isEmpty() && erstes->text() != zweites->text()) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 104, ui::Icon::Warning);
        zweites->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmReportEinstellungen::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool /*neu*/)
{
    const Session& s = session();
    for (const Laenge& l : kLaengen) {
        const QString t = control<ui::TextBox>(txt(l.index))->text().trimmed();
        const std::optional<Decimal> mm = t.isEmpty() ? std::nullopt : ui::TextBox::parseDecimal(t);
        row.setValue(QString::fromUtf16(l.column), mm ? Twips(*mm).toVariant() : QVariant());
    }

    // The documents' PDF folder is each person's own: the row keeps "no folder" for it.
    if (QDir::cleanPath(control<ui::TextBox>(txt(11))->text().trimmed()) == FileNames::pdfFolder(QString()))
        row.setValue(QStringLiteral("FilePath"), QVariant());

    auto* combo = control<ui::LookupCombo>(txt(4));
    const QString drucker = combo->listIndex() > 0 ? combo->value() : Platzhalter();
    row.setValue(QStringLiteral("Printer"), services::modSprache::TextZuDatenbank(s, drucker));

    using services::modVerschluesseln::Verschluesseln;
    row.setValue(QStringLiteral("OwnerPassword"), Verschluesseln(s, control<ui::TextBox>(txt(15))->text()));
    row.setValue(QStringLiteral("UserPassword"), Verschluesseln(s, control<ui::TextBox>(txt(16))->text()));

    // No option chosen (the PDF fields were emptied): the row keeps its key length.
    const int option = ui::checkedOption(this, kOptionen);
    if (option >= 0 && option < 3)
        row.setValue(QStringLiteral("KeyLength"), kSchluessellaengen[option]);
}

// --- passwords -------------------------------------------------------------------------------------

void frmReportEinstellungen::KennwortVerlassen(int index)
{
    // The box shown below takes the focus itself; that must not start a second check.
    if (m_kennwortPruefung)
        return;
    auto* erstes = control<ui::TextBox>(txt(15));
    auto* zweites = control<ui::TextBox>(txt(16));
    if (erstes->text().isEmpty() || zweites->text().isEmpty() || erstes->text() == zweites->text())
        return;
    m_kennwortPruefung = true;
    try {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 104, ui::Icon::Warning);
    } catch (const std::exception&) {
        // Without the message text the box cannot be shown; the save checks the pair again.
    }
    if (index == 15)
        zweites->setText(QString());
    control<ui::TextBox>(txt(index))->setFocus(Qt::OtherFocusReason);
    m_kennwortPruefung = false;
}

// --- function box --------------------------------------------------------------------------------

bool frmReportEinstellungen::EigeneFunktion(const QString& id)
{
    if (id != QLatin1String("2"))
        return false;
    if (Loeschen()) {
        // The frame empties the text boxes; the author and the lists are the window's own.
        Autor();
        control<ui::TextBox>(txt(19))->setEnabled(false);
        control<ui::TextBox>(txt(0))->setEnabled(false);
        control<ui::LookupCombo>(txt(4))->setListIndex(-1);
        PdfFelderLeeren();
    }
    return true;
}

QList<services::frame::WindowEntry> windows()
{
    return {
        { QStringLiteral("frmReportEinstellungen"),
            [](const services::frame::WindowContext& c) -> services::frame::MaintenanceWindow* {
                return new frmReportEinstellungen(c.session, c.dialogs, c.search, c.dokumentation, c.parent);
            } },
    };
}

} // namespace tarvik::printing
