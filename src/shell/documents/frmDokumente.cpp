/*
 * Builds and runs the window in which stored documents are listed, imported, extracted and
 * deleted; the database work is left to modDokumentenManagement. The constructor only creates and
 * connects the controls, and Aufruf fills them and shows the window. Filter turns the filter
 * controls into a query, ListeFuellen keeps its result in m_dokumente and rebuilds the list, and
 * each row carries its document's id as key. Extraction and deletion take their ids from the
 * checked rows, and the list is read again once data may have changed. Exceptions from these
 * actions end in Fehler, which writes them to the log.
 */
#include "shell/documents/frmDokumente.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modFensterdarstellung.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modUebersetzung.h"
#include "shell/documents/frmPasswort.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvik::shell {

namespace dms = modDokumentenManagement;

namespace {

// The id of the filter combo's entry of all kinds.
const QString kAlleTypen = QStringLiteral("%");

// The list's columns: header and width in twips.
struct Spalte {
    // Read with QString::fromUtf8, as "Größe (KB)" is not plain ASCII.
    const char* titel;
    int breite;
};
// The order must match the values that ListeFuellen passes to addItem; a column added or moved
// here has to be added or moved there too.
constexpr Spalte kSpalten[] = {
    { "ID", 700 },
    { "Typ", 1800 },
    { "Bemerkung", 2000 },
    { "Match", 2600 },
    { "Pfad", 2600 },
    { "Dateiname", 2200 },
    { "Endung", 800 },
    { "Größe (KB)", 1200 },
    { "Kennwort", 1000 },
};
// Zero-based position of "Größe (KB)" in kSpalten, used to align the sizes to the right. It has to
// follow when a column is inserted before it.
constexpr int kSpalteGroesse = 7;

// Labels of one group share a name and differ by index, such as lblFilter 0 to 3. The caller
// places the label in a layout.
QLabel* beschriftung(QWidget* parent, const QString& name, int index, const QString& text)
{
    auto* label = ui::makeControl<QLabel>(parent, name, index);
    label->setText(text);
    return label;
}

} // namespace

// setupUi has to come first, since verbinden connects the controls it creates. No data is read
// yet; that waits for Aufruf.
frmDokumente::frmDokumente(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
    : ui::WorkingWindow(QStringLiteral("frmDokumente"), session, dialogs, parent)
    , m_db(db)
{
    setupUi();
    verbinden();
}

frmDokumente::~frmDokumente() = default;

// Chooses between the two wordings of the messages that this window words itself, those about a
// missing folder.
bool frmDokumente::deutsch() const
{
    return services::modSprache::DeutscheTexte(session().strSprache);
}

void frmDokumente::setupUi()
{
    setWindowTitle(QStringLiteral("Dokumentenablage"));

    // Filter: client company, year, kind, match code.
    auto* filter = new QGridLayout;
    m_cmbMandanten = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMandanten"));
    m_cmdImportJahr = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmdImportJahr"));
    // Two combos share the name cmdDateiTypen: index 0 filters the list, index 1 in the panel
    // below sets the kind given to imported documents.
    m_cmdDateiTypen[0] = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmdDateiTypen"), 0);
    m_txtMatch = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtMatch"));
    m_txtMatch->setActionButton(true, QStringLiteral("Suchen"));
    filter->addWidget(beschriftung(this, QStringLiteral("lblFilter"), 0, QStringLiteral("Mandant:")), 0, 0);
    filter->addWidget(m_cmbMandanten, 0, 1);
    filter->addWidget(beschriftung(this, QStringLiteral("lblFilter"), 1, QStringLiteral("Jahr:")), 0, 2);
    filter->addWidget(m_cmdImportJahr, 0, 3);
    filter->addWidget(beschriftung(this, QStringLiteral("lblFilter"), 2, QStringLiteral("Dateityp:")), 1, 0);
    filter->addWidget(m_cmdDateiTypen[0], 1, 1);
    filter->addWidget(beschriftung(this, QStringLiteral("lblFilter"), 3, QStringLiteral("Match:")), 1, 2);
    filter->addWidget(m_txtMatch, 1, 3);
    filter->setColumnStretch(1, 2);
    filter->setColumnStretch(3, 2);

    m_lvDokumente = ui::makeControl<ui::ListView>(this, QStringLiteral("lvDokumente"));
    // Columns are added in table order, so a column's position in the list equals its index in
    // kSpalten.
    for (const Spalte& spalte : kSpalten)
        m_lvDokumente->addColumn(QString::fromUtf8(spalte.titel), spalte.breite);
    m_lvDokumente->setMinimumHeight(200);

    // Import and export.
    m_frmImExport = ui::makeControl<ui::Frame>(this, QStringLiteral("frmImExport"));
    m_frmImExport->setCaption(QStringLiteral("Import und Export"));
    auto* panel = new QGridLayout(m_frmImExport);
    m_optAuswahl[0] = ui::makeControl<ui::OptionButton>(m_frmImExport, QStringLiteral("optAuswahl"), 0);
    m_optAuswahl[0]->setText(QStringLiteral("Einzelne Datei"));
    m_optAuswahl[1] = ui::makeControl<ui::OptionButton>(m_frmImExport, QStringLiteral("optAuswahl"), 1);
    m_optAuswahl[1]->setText(QStringLiteral("Ganzer Ordner"));
    m_txtDaten = ui::makeControl<ui::TextBox>(m_frmImExport, QStringLiteral("txtDaten"));
    m_txtDaten->setDialogs(&dialogs());
    m_txtBemerkungen = ui::makeControl<ui::TextBox>(m_frmImExport, QStringLiteral("txtBemerkungen"));
    m_txtBemerkungen->setMaxLength(255);
    m_cmdDateiTypen[1] = ui::makeControl<ui::LookupCombo>(m_frmImExport, QStringLiteral("cmdDateiTypen"), 1);
    for (int i = 0; i < 2; ++i) {
        m_txtPWD[i] = ui::makeControl<ui::TextBox>(m_frmImExport, QStringLiteral("txtPWD"), i);
        m_txtPWD[i]->lineEdit()->setEchoMode(QLineEdit::Password);
    }
    m_cmdImport = ui::makeControl<ui::CommandButton>(m_frmImExport, QStringLiteral("cmdImport"));
    m_cmdImport->setText(QStringLiteral("Importieren"));
    m_cmdExtrahieren = ui::makeControl<ui::CommandButton>(m_frmImExport, QStringLiteral("cmdExtrahieren"));
    m_cmdExtrahieren->setText(QStringLiteral("Extrahieren"));
    m_cmdLoeschen = ui::makeControl<ui::CommandButton>(m_frmImExport, QStringLiteral("cmdLoeschen"));
    m_cmdLoeschen->setText(QStringLiteral("Löschen"));
    m_chkAlle = ui::makeControl<ui::CheckBox>(m_frmImExport, QStringLiteral("chkAlle"));
    m_chkAlle->setText(QStringLiteral("Alle auswählen"));

    auto* optionen = new QHBoxLayout;
    optionen->addWidget(m_optAuswahl[0]);
    optionen->addWidget(m_optAuswahl[1]);
    optionen->addStretch(1);
    panel->addLayout(optionen, 0, 0, 1, 4);
    panel->addWidget(beschriftung(m_frmImExport, QStringLiteral("lblImExport"), 0, QStringLiteral("Pfad:")), 1, 0);
    panel->addWidget(m_txtDaten, 1, 1, 1, 3);
    panel->addWidget(beschriftung(m_frmImExport, QStringLiteral("lblImExport"), 1, QStringLiteral("Bemerkung:")), 2, 0);
    panel->addWidget(m_txtBemerkungen, 2, 1);
    panel->addWidget(beschriftung(m_frmImExport, QStringLiteral("lblImExport"), 2, QStringLiteral("Dateityp:")), 2, 2);
    panel->addWidget(m_cmdDateiTypen[1], 2, 3);
    panel->addWidget(beschriftung(m_frmImExport, QStringLiteral("lblImExport"), 3, QStringLiteral("Kennwort:")), 3, 0);
    panel->addWidget(m_txtPWD[0], 3, 1);
    panel->addWidget(
        beschriftung(m_frmImExport, QStringLiteral("lblImExport"), 4, QStringLiteral("Kennwort wiederholen:")), 3, 2);
    panel->addWidget(m_txtPWD[1], 3, 3);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_chkAlle);
    knoepfe->addStretch(1);
    knoepfe->addWidget(m_cmdImport);
    knoepfe->addWidget(m_cmdExtrahieren);
    knoepfe->addWidget(m_cmdLoeschen);
    panel->addLayout(knoepfe, 4, 0, 1, 4);
    panel->setColumnStretch(1, 1);
    panel->setColumnStretch(3, 1);

    ui::Frame* funktionen = services::frame::FunktionsboxErstellen(this);
    // The function box creates this combo itself, so it can be found by name only after the call
    // above. verbinden and Aufruf use the pointer without a check.
    m_cmbFunktion = ui::findControl<ui::LookupCombo>(this, QStringLiteral("cmbFunktion"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_lvDokumente, 1);
    layout->addWidget(m_frmImExport);
    layout->addWidget(funktionen);

    // The signals are not connected yet, so checking the option does not reach AuswahlGeklickt;
    // the direct call brings the path field in line with it.
    m_optAuswahl[0]->setChecked(true);
    AuswahlGeklickt(0);
}

// Called once, from the constructor; a second call would connect everything twice and run each
// action twice. The window is the context of every connection, so none of them outlives it.
void frmDokumente::verbinden()
{
    connect(m_cmdImportJahr, &ui::LookupCombo::clicked, this, [this] { ListeFuellen(); });
    for (ui::LookupCombo* combo : m_cmdDateiTypen)
        connect(combo, &ui::LookupCombo::clicked, this, [this] { ListeFuellen(); });
    connect(m_txtMatch, &ui::TextBox::buttonClicked, this, [this] { ListeFuellen(); });
    connect(m_cmbFunktion, &ui::LookupCombo::listIndexChanged, this, [this](int index) { FunktionGewaehlt(index); });
    for (ui::OptionButton* option : m_optAuswahl)
        connect(option, &ui::OptionButton::clickedIndex, this, [this](int index) { AuswahlGeklickt(index); });
    // The index is captured by value, so each box reports its own number and KennwortVerlassen
    // knows where to send the focus back.
    for (int i = 0; i < 2; ++i)
        connect(m_txtPWD[i], &ui::TextBase::focusOut, this, [this, i] { KennwortVerlassen(i); });
    connect(m_cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    connect(m_cmdExtrahieren, &QPushButton::clicked, this, [this] { cmdExtrahieren_Click(); });
    connect(m_cmdLoeschen, &QPushButton::clicked, this, [this] { cmdLoeschen_Click(); });
    connect(m_chkAlle, &QCheckBox::clicked, this, [this] { chkAlle_Click(); });
    // cmdAusfuehren has nothing to do here: choosing an entry acts at once.
}

// Writes a caught exception to the log with its number and description, naming the place as in
// "ListeFuellen aus: frmDokumente". It does not rethrow, so the calling action goes on after its
// catch block.
void frmDokumente::Fehler(const QString& funktion, const QString& eintrag, const std::exception& e)
{
    const auto fehler = services::modLogbuch::Fehler::aus(e);
    Session& s = session();
    services::modLogbuch::LogbuchSchreiben(s, m_db, dialogs(), s.strComputer, QDateTime::currentDateTime(),
        funktion + QStringLiteral(" aus: frmDokumente"), eintrag, fehler.nummer, fehler.beschreibung, s.strAnwender, true, 0);
}

// Runs at each call from the menu, also for a window already open, and so fills the combos anew
// and puts year and kind back to their first entries. The match code is left as typed. The window
// is hidden during the work and shown as the last step, so that no half-filled state is seen.
void frmDokumente::Aufruf()
{
    try {
        hide();
        Session& s = session();
        setWindowTitle(services::modSprache::FormularTitel(s, m_db, systemName()));
        services::modFensterdarstellung::FensterZentrieren(s, *this, true);
        services::modSprache::FormularUebersetzen(s, m_db, *this, s.strSprache);

        m_cmbMandanten->clear();
        services::modComboboxen::ComboboxFuellen(s, m_db, dialogs(), *this, QStringLiteral("Mandanten"),
            QStringLiteral("zrp_Mandanten"), QString::number(s.lngMandant), false);
        // The session's company is selected and the combo then locked below: it tells whose
        // documents are shown and offers no choice.
        m_cmbMandanten->setValue(s.lngMandant);
        JahreFuellen(std::nullopt);
        TypenFuellen();

        services::modFunktionAllgemein::FunktionsboxFuellen(s, m_db, *this, intFunktionsbox);
        services::modPflichtfelder::FelderSperren(true, { m_cmbMandanten });
        // Brings the panel and the check boxes in line with the entry now selected, whether or not
        // filling the box has raised a change signal.
        FunktionGewaehlt(m_cmbFunktion->listIndex());

        // FunktionGewaehlt reads the list only for an index above 0; this call covers the first
        // entry and a box without entries.
        ListeFuellen();
        show();
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("Aufruf"), QStringLiteral("Fehler beim Öffnen der Dokumentenablage"), e);
    }
}

// Reads the years anew and selects the one in behalten if it is still offered, otherwise the first
// row. Aufruf passes nullopt and so starts at the first row; after an import the year chosen
// before is passed, so that the view does not jump.
void frmDokumente::JahreFuellen(std::optional<qint32> behalten)
{
    m_cmdImportJahr->clear();
    m_cmdImportJahr->addColumn(QStringLiteral("Jahr"), 1000);
    m_cmdImportJahr->setBoundColumn(1);
    m_cmdImportJahr->setDisplayColumn(1);
    for (const qint32 jahr : dms::Jahre(session(), m_db))
        m_cmdImportJahr->addRow({ QString::number(jahr) });
    if (behalten)
        m_cmdImportJahr->setValue(*behalten);
    // Reached without a value when no year was passed or the year passed is not in the list.
    if (!m_cmdImportJahr->hasValue())
        m_cmdImportJahr->setListIndex(0);
}

// Fills both kind combos from one read. Columns count from 1 here: column 1, the id, has no width
// and is the value, and column 2 is the text shown. An entry without an id stands for all kinds;
// it gets "%" as its value in the filter and is left out of the import combo.
void frmDokumente::TypenFuellen()
{
    const QList<dms::Dokumenttyp> typen = dms::Dokumenttypen(session(), m_db, true);
    for (int i = 0; i < 2; ++i) {
        ui::LookupCombo* combo = m_cmdDateiTypen[i];
        combo->clear();
        combo->addColumn(QStringLiteral("id"), 0);
        combo->addColumn(QStringLiteral("Text"), 3000);
        combo->setBoundColumn(1);
        combo->setDisplayColumn(2);
        combo->setAutoComplete(true);
        for (const dms::Dokumenttyp& typ : typen) {
            // The import combo has no entry of all kinds.
            if (i == 1 && !typ.id)
                continue;
            combo->addRow({ typ.id ? QString::number(*typ.id) : kAlleTypen, typ.text });
        }
    }
    // The filter starts at its first entry. The import combo starts without a choice, so that a
    // kind has to be picked on purpose before the required-field check lets an import through.
    m_cmdDateiTypen[0]->setListIndex(0);
    m_cmdDateiTypen[1]->setListIndex(-1);
}

// Reads the controls at the moment of the call, so each refill uses what is on the screen. Without
// a chosen year the current one applies. The kind stays unset for "%" or no choice; any other
// value is an id as text, so "3" becomes 3.
dms::Filter frmDokumente::Filter() const
{
    dms::Filter filter;
    filter.jahr = m_cmdImportJahr->hasValue() ? m_cmdImportJahr->value().toInt() : QDate::currentDate().year();
    if (m_cmdDateiTypen[0]->hasValue() && m_cmdDateiTypen[0]->value() != kAlleTypen)
        filter.dateityp = m_cmdDateiTypen[0]->value().toInt();
    filter.match = m_txtMatch->text();
    return filter;
}

// Reads first and rebuilds the list afterwards. If reading fails, m_dokumente is emptied, so the
// list goes blank and the buttons are disabled instead of old rows staying open to extraction or
// deletion. Every call discards the check marks.
void frmDokumente::ListeFuellen()
{
    try {
        // Lives only inside the try block, so the busy cursor has ended before Fehler runs.
        ui::BusyCursor busy;
        m_dokumente = dms::Dokumente(session(), m_db, Filter());
    } catch (const std::exception& e) {
        m_dokumente.clear();
        Fehler(QStringLiteral("ListeFuellen"), QStringLiteral("Fehler beim Lesen der Dokumente"), e);
    }
    m_lvDokumente->clearItems();
    for (const dms::Dokument& d : std::as_const(m_dokumente)) {
        const QString id = QString::number(d.id);
        // The id is passed twice, as the first column's text and as the row's key, which
        // markierteDokumente reads back. The three stars are a fixed text and tell nothing of a
        // password's length.
        const int row
            = m_lvDokumente->addItem({ id, d.typ, d.dokumentenCode, d.match, d.filePath, d.filename, d.fileExt,
                                         dms::Groesse(session(), d.fileSize), d.passwort ? QStringLiteral("***") : QString() },
                id);
        if (QTreeWidgetItem* item = m_lvDokumente->topLevelItem(row))
            item->setTextAlignment(kSpalteGroesse, Qt::AlignRight | Qt::AlignVCenter);
    }
    const bool leer = m_dokumente.isEmpty();
    // With no rows there is nothing to extract, delete or check. Import stays enabled, as it does
    // not depend on the list.
    m_cmdExtrahieren->setEnabled(!leer);
    m_cmdLoeschen->setEnabled(!leer);
    m_chkAlle->setEnabled(!leer);
    // The rows have been replaced, so a check mark left from the old ones would claim a selection
    // that no longer exists.
    m_chkAlle->setValue(0);
}

// Goes by the check boxes, not by the highlighted rows. The keys were written with
// QString::number, so toLongLong gives back the same ids.
QList<qint64> frmDokumente::markierteDokumente() const
{
    QList<qint64> ids;
    for (int row = 0; row < m_lvDokumente->rowCount(); ++row)
        if (m_lvDokumente->isChecked(row))
            ids.append(m_lvDokumente->key(row).toLongLong());
    return ids;
}

// Index 0 hides the panel and the check boxes, -1 shows them without reading, and an index above 0
// shows them and reads the list again. Runs when an entry is chosen and once from Aufruf.
void frmDokumente::FunktionGewaehlt(int index)
{
    // Without entries (index -1) the panel stays, or the window could do nothing.
    const bool zeigen = index != 0;
    m_frmImExport->setVisible(zeigen);
    m_lvDokumente->setCheckBoxes(zeigen);
    if (zeigen && index > 0)
        ListeFuellen();
}

// Sets what the path field asks for; 1 means a folder, any other index a file. Extraction uses the
// same field as its target and needs a folder there, whichever option is checked.
void frmDokumente::AuswahlGeklickt(int index)
{
    m_txtDaten->setFormat(index == 1 ? ui::TextFormat::Folder : ui::TextFormat::File);
    m_txtDaten->setChooserCaption(index == 1 ? QStringLiteral("Ordner auswählen") : QStringLiteral("Datei auswählen"));
}

// Compares the two password boxes when either loses the focus. Once both are filled and differ, it
// shows message 104 and sends the focus back to the box just left. With "abc" and "abd", leaving
// the second box returns to the second; leaving the first also empties the second, which then has
// to be typed again.
void frmDokumente::KennwortVerlassen(int index)
{
    // Leaving towards a message box or another program is no leaving of the box.
    if (m_kennwortZurueck || !isActiveWindow())
        return;
    const QString erstes = m_txtPWD[0]->text();
    const QString zweites = m_txtPWD[1]->text();
    // As long as one box is empty the entry counts as unfinished; cmdImport_Click catches a
    // repetition that was never typed.
    if (erstes.isEmpty() || zweites.isEmpty() || erstes == zweites)
        return;
    // Set before the message, which itself moves the focus and could otherwise start this check
    // again. It also keeps a click on the import button from going ahead while the passwords
    // differ.
    m_kennwortZurueck = true;
    try {
        services::modLogbuch::MeldungAnzeigen(session(), m_db, dialogs(), 104, ui::Icon::Warning);
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("txtPWD_LostFocus"), QStringLiteral("Fehler bei der Kennwortprüfung"), e);
    }
    if (index == 0)
        m_txtPWD[1]->setText(QString());
    // The timer runs once the current focus change is finished; setting the focus at once could be
    // undone by it. The QPointer covers a box deleted in the meantime, and the flag falls only
    // after the focus is back.
    QPointer<ui::TextBox> box = m_txtPWD[index];
    QTimer::singleShot(0, this, [this, box] {
        if (box)
            box->setFocus(Qt::OtherFocusReason);
        m_kennwortZurueck = false;
    });
}

// Checks the input, imports a file or a folder, then refreshes the years and the list. The early
// returns leave the list and its check marks as they are.
void frmDokumente::cmdImport_Click()
{
    // The person has just been told that the passwords differ.
    if (m_kennwortZurueck)
        return;
    Session& s = session();
    try {
        // A typed kind that is no entry of the list counts as none.
        if (!m_cmdDateiTypen[1]->hasValue())
            m_cmdDateiTypen[1]->clearValue();
        // A true result ends the import: a required field is not filled in properly.
        if (services::modPflichtfelder::PflichtfelderPruefen(
                s, m_db, dialogs(), { m_txtDaten, m_txtBemerkungen, m_cmdDateiTypen[1] }))
            return;
        const QString passwort = m_txtPWD[0]->text();
        // Stricter than KennwortVerlassen: "abc" with an empty second box is refused too. An empty
        // first box means an import without a password.
        if (!passwort.isEmpty() && m_txtPWD[1]->text() != passwort) {
            services::modLogbuch::MeldungAnzeigen(s, m_db, dialogs(), 104, ui::Icon::Warning);
            m_txtPWD[1]->setFocus();
            return;
        }
        const dms::Import import { m_txtBemerkungen->text(), m_cmdDateiTypen[1]->value().toInt(), passwort };
        const QString pfad = m_txtDaten->text().trimmed();
        int importiert = 0;
        {
            ui::BusyCursor busy;
            if (m_optAuswahl[1]->isChecked()) {
                if (!QFileInfo(pfad).isDir()) {
                    dialogs().message(
                        (deutsch() ? QStringLiteral("Den Ordner %1 gibt es nicht.") : QStringLiteral("There is no folder %1."))
                            .arg(QDir::toNativeSeparators(pfad)),
                        ui::Icon::Warning, ui::kTitle);
                    return;
                }
                importiert = int(dms::AddAllFiles(s, m_db, dialogs(), pfad, import).size());
            } else if (dms::DateiImportieren(s, m_db, dialogs(), pfad, import)) {
                importiert = 1;
            }
        }
        // If nothing was imported, the passwords stay in the boxes for another try.
        if (importiert > 0) {
            // The password has done its work; it is not kept in the window.
            m_txtPWD[0]->setText(QString());
            m_txtPWD[1]->setText(QString());
        }
        // Read before JahreFuellen clears the combo. The years are filled again because the import
        // may have brought in a document of a year not listed before.
        const std::optional<qint32> jahr
            = m_cmdImportJahr->hasValue() ? std::optional<qint32>(m_cmdImportJahr->value().toInt()) : std::nullopt;
        JahreFuellen(jahr);
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("cmdImport_Click"), QStringLiteral("Fehler beim Importieren"), e);
    }
    // Also reached after a logged error, so the list shows what is stored by then, even if the
    // import broke off partway.
    ListeFuellen();
}

// Extracts the checked documents into the folder named in the path field. An empty field ends the
// call without a message, while a path that is not an existing folder, such as that of a file just
// imported, brings one up.
void frmDokumente::cmdExtrahieren_Click()
{
    const QString ordner = m_txtDaten->text().trimmed();
    if (ordner.isEmpty())
        return;
    Session& s = session();
    if (!QFileInfo(ordner).isDir()) {
        dialogs().message((deutsch() ? QStringLiteral("Den Ordner %1 gibt es nicht. Bitte wählen Sie einen Zielordner.")
                                     : QStringLiteral("There is no folder %1. Please choose a target folder."))
                              .arg(QDir::toNativeSeparators(ordner)),
            ui::Icon::Warning, ui::kTitle);
        return;
    }
    try {
        // A query set through setPasswortAbfrage takes precedence; otherwise the password window
        // asks, with this window as its parent.
        const dms::PasswortAbfrage abfrage = m_abfrage ? m_abfrage : frmPasswort::Abfrage(s, m_db, dialogs(), this);
        const dms::Extraktion ergebnis = dms::ExtrahierenMitAbfrage(s, m_db, dialogs(), ordner, markierteDokumente(), abfrage);
        // Extraction can delete documents too. If it deleted none, the list is still right, and
        // leaving it alone keeps the check marks; a refill would drop them.
        if (ergebnis.geloescht.isEmpty())
            return;
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("cmdExtrahieren_Click"), QStringLiteral("Fehler beim Extrahieren"), e);
    }
    ListeFuellen();
}

void frmDokumente::cmdLoeschen_Click()
{
    try {
        // Zero means that nothing was deleted, so the list and its check marks stay. After an
        // error the list is read again, since some documents may already be gone.
        if (dms::LoeschenMitFrage(session(), m_db, dialogs(), markierteDokumente()) == 0)
            return;
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("cmdLoeschen_Click"), QStringLiteral("Fehler beim Löschen"), e);
    }
    ListeFuellen();
}

// Gives every row the state of the box, so unchecking it clears rows that were checked one by one
// as well. The highlight follows only for the eye; extraction and deletion go by the check marks.
void frmDokumente::chkAlle_Click()
{
    const bool alle = m_chkAlle->value() != 0;
    for (int row = 0; row < m_lvDokumente->rowCount(); ++row) {
        m_lvDokumente->setChecked(row, alle);
        if (QTreeWidgetItem* item = m_lvDokumente->topLevelItem(row))
            item->setSelected(alle);
    }
}

// The column widths are handled before the base class gets the event, and the event is passed on
// in every case, as the base class decides on the closing.
void frmDokumente::closeEvent(QCloseEvent* event)
{
    // The widths are a convenience; closing does not fail over them.
    services::modSprache::ListViewSpaltenBeimSchliessen(session(), m_db, dialogs(), *this, systemName(), *m_lvDokumente);
    ui::WorkingWindow::closeEvent(event);
}

} // namespace tarvik::shell
