/*
 * Runs a stocktaking as a window of four tabs: choose units, start, count and correct, print. Five
 * combo boxes narrow the place and fill the list of units; the checked rows are copied to the
 * second tab and from there, with position numbers, into the correction list. The flags
 * m_gestartet and m_abgeschlossen and the number m_inventurID decide which step is open, while
 * locked buttons and tabs keep the steps in order: start, correct, close. The writes themselves
 * are made by modInventur on a second connection, and each count is stored as soon as it is
 * entered. An open stocktaking can be loaded again and continued at the counts.
 */
#include "warehouse/stocktaking/frmInventur.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Eingaben.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/engine/Lagerfehlermeldung.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tarvik::warehouse {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

// The place of a name gives its number 20 + i and its grid cell. cmbLager (i = 2) gets 22, the
// number under which retranslateUi sets the caption "Lager:", so a new box goes at the end or the
// captions move with it.
const char* const kKombos[] = { "cmbMandanten", "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" };
// Heads and widths of the eleven cells that all three lists share. BestandAnzeigen and Fortsetzen
// build their rows in exactly this order, so a column added here needs a cell there too. The heads
// with width 0 carry ids: Markieren reads BereichID and ZoneID by name to tell bins apart.
const std::pair<const char*, int> kSpalten[] = { { "Stellplatz", 1500 }, { "Bereich", 1300 }, { "BereichID", 0 },
    { "Zone", 1200 }, { "ZoneID", 0 }, { "Artikel-Nr", 1300 }, { "Bezeichnung", 2400 }, { "Menge", 1100 }, { "ME", 700 },
    { "MEID", 0 }, { "BuchungsID", 1200 } };
// In the correction list this cell holds the count and is overwritten by ZaehlungUebernehmen; the
// quantity before counting stays in "Ursprungsmenge".
const char16_t* const kMenge = u"Menge"; // the quantity's column in the selection and correction lists

// The reports of the print tab: per button pair the two options with report and command.
struct Bericht {
    // Object name of the option button. ListeDrucken asks for the second entry's button and takes
    // the first entry when that one is not checked.
    const char* option;
    // Report name, handed to BerichtDrucken together with the command.
    const char* bericht;
    // Command that delivers the rows; it gets the client and the stocktaking number as arguments,
    // in that order.
    const char* befehl;
};
// The first index is the one of the buttons cmdVorschau(i) and cmdDrucken(i): 0 counting list, 1
// correction list, 2 valuation. The second index is the option within the pair, so the order here
// has to follow the order of the buttons on the print tab.
const Bericht kBerichte[3][2] = {
    { { "optZaehlliste(0)", "rptLGInventurZaehlliste", "dbo_zrp_rpt_LG_Inventur" },
        { "optZaehlliste(1)", "rptLGInventurZaehllisteDetail", "dbo_zrp_rpt_LG_InventurDetail" } },
    { { "optAbschluss(0)", "rptLGInventurKorrektur", "dbo_zrp_rpt_LG_InventurKorrektur" },
        { "optAbschluss(1)", "rptLGInventurKorrekturDetail", "dbo_zrp_rpt_LG_InventurKorrekturDetail" } },
    { { "optBewertung(0)", "rptLGInventurBewertung", "dbo_zrp_rpt_LG_InventurBewertung" },
        { "optBewertung(1)", "rptLGInventurBewertungDetail", "dbo_zrp_rpt_LG_InventurBewertungDetail" } },
};

// Adds an empty page without a caption. The order of the calls fixes the tab's index, on which
// both the captions in retranslateUi and the conversion of Reiter to int in TabsSetzen depend.
QWidget* seite(ui::TabControl* tabs)
{
    auto* w = new QWidget(tabs);
    tabs->addTab(w, QString());
    return w;
}

} // namespace

// Builds all controls first, then the columns, the captions, the window settings and last the
// signals. The order matters because the later parts look the controls up by their object names.
// No data is read here; KomboboxenFuellen does that when the window opens.
frmInventur::frmInventur(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : printing::Listenfenster(QStringLiteral("frmInventur"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* auswahlRahmen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmStellplatz"));
    auto* grid = new QGridLayout(auswahlRahmen);
    // Three rows, then the next pair of grid columns: i = 2 lands in row 2, column 0, and i = 4 in
    // row 1, column 2. The factor 2 leaves room for a caption beside each box.
    for (int i = 0; i < 5; ++i)
        KomboAnlegen(auswahlRahmen, grid, i % 3, (i / 3) * 2, QString::fromLatin1(kKombos[i]), 20 + i);
    oben->addWidget(auswahlRahmen, 1);
    layout->addLayout(oben);

    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("SSTab"));
    // tab 0: the units of the selection
    {
        auto* s = seite(tabs);
        auto* v = new QVBoxLayout(s);
        auto* lv = ui::makeControl<ui::ListView>(s, QStringLiteral("lvStellplaetze"));
        lv->setCheckBoxes(true);
        v->addWidget(lv, 1);
        auto* h = new QHBoxLayout;
        h->addWidget(ui::makeControl<ui::CheckBox>(s, QStringLiteral("chkAlle")));
        h->addStretch(1);
        h->addWidget(ui::makeControl<ui::CommandButton>(s, QStringLiteral("cmdUebernehmen")));
        v->addLayout(h);
    }
    // tab 1: the chosen units and the head
    {
        auto* s = seite(tabs);
        auto* v = new QVBoxLayout(s);
        v->addWidget(ui::makeControl<ui::ListView>(s, QStringLiteral("lvAuswahl")), 1);
        auto* g = new QGridLayout;
        for (int i = 0; i < 4; ++i)
            g->addWidget(ui::makeControl<QLabel>(s, QStringLiteral("lblInventur"), i), i, 0);
        // The four boxes are told apart by index: 0 number, 1 remark, 2 date of creation, 3 user.
        // AuswahlUebernehmen and Fortsetzen fill them by these indexes.
        auto* id = ui::makeControl<ui::TextBox>(s, QStringLiteral("txtInventur"), 0);
        auto* bemerkung = ui::makeControl<ui::TextBox>(s, QStringLiteral("txtInventur"), 1);
        bemerkung->setMaxLength(255);
        auto* datum = ui::makeControl<ui::TextBox>(s, QStringLiteral("txtInventur"), 2);
        auto* anwender = ui::makeControl<ui::TextBox>(s, QStringLiteral("txtInventur"), 3);
        // Just the remark is typed by the user, and it is the one box whose text InventurStarten
        // passes on. The others are display: the number is replaced by the one
        // modInventur::Starten returns.
        for (ui::TextBox* b : { id, datum, anwender }) {
            b->setLocked(true);
            b->setMaximumWidth(200);
        }
        g->addWidget(id, 0, 1);
        g->addWidget(bemerkung, 1, 1);
        g->addWidget(datum, 2, 1);
        g->addWidget(anwender, 3, 1);
        g->setColumnStretch(1, 1);
        v->addLayout(g);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(ui::makeControl<ui::CommandButton>(s, QStringLiteral("cmdStarten")));
        h->addWidget(ui::makeControl<ui::CommandButton>(s, QStringLiteral("cmdAbbrechen")));
        v->addLayout(h);
    }
    // tab 2: counts, correction, closing
    {
        auto* s = seite(tabs);
        auto* v = new QVBoxLayout(s);
        auto* lv = ui::makeControl<ui::ListView>(s, QStringLiteral("lvBestandKorrektur"));
        v->addWidget(lv, 1);
        // the count editor floats over the list's "Menge" cell
        auto* editor = ui::makeControl<ui::TextBox>(s, QStringLiteral("txtDaten"), 0);
        // Hidden until ZaehlungBearbeiten opens it on a row through m_zaehlungen.
        editor->setVisible(false);
        connect(editor, &ui::TextBase::keyPress, this, [this](int taste) {
            if (taste == 13) // Enter: take the count
                ZaehlungUebernehmen();
            else if (taste == 27) // Escape: leave it
                m_zaehlungen->close();
        });
        // a count typed counts whatever takes the editor away (a click in the list or on its
        // header, another tab, a button, the window closing): stored, or refused with its message
        m_zaehlungen = std::make_unique<ui::ListEditor>(this, lv, editor, [this] { return ZaehlungUebernehmen(true); });
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(ui::makeControl<ui::CommandButton>(s, QStringLiteral("cmdDurchfuehren")));
        h->addWidget(ui::makeControl<ui::CommandButton>(s, QStringLiteral("cmdAbschliessen")));
        v->addLayout(h);
    }
    // tab 3: printing
    {
        auto* s = seite(tabs);
        auto* h = new QHBoxLayout(s);
        // One preview and one print button with the same index i. The index reaches ListeDrucken
        // unchanged and selects the row of kBerichte, so 0, 1 and 2 here must match that table.
        const auto paar = [&](QVBoxLayout* v, int i) {
            auto* b = new QHBoxLayout;
            b->addWidget(ui::makeControl<ui::CommandButton>(s, QStringLiteral("cmdVorschau"), i));
            b->addWidget(ui::makeControl<ui::CommandButton>(s, QStringLiteral("cmdDrucken"), i));
            b->addStretch(1);
            v->addLayout(b);
        };
        auto* liste = ui::makeControl<ui::Frame>(s, QStringLiteral("frmInventur"));
        auto* lv = new QVBoxLayout(liste);
        lv->addWidget(ui::makeControl<ui::OptionButton>(liste, QStringLiteral("optZaehlliste"), 0));
        lv->addWidget(ui::makeControl<ui::OptionButton>(liste, QStringLiteral("optZaehlliste"), 1));
        paar(lv, 0);
        lv->addWidget(ui::makeControl<ui::OptionButton>(liste, QStringLiteral("optAbschluss"), 0));
        lv->addWidget(ui::makeControl<ui::OptionButton>(liste, QStringLiteral("optAbschluss"), 1));
        paar(lv, 1);
        h->addWidget(liste);
        auto* bewertung = ui::makeControl<ui::Frame>(s, QStringLiteral("frmBewertung"));
        auto* bv = new QVBoxLayout(bewertung);
        bv->addWidget(ui::makeControl<ui::OptionButton>(bewertung, QStringLiteral("optBewertung"), 0));
        bv->addWidget(ui::makeControl<ui::OptionButton>(bewertung, QStringLiteral("optBewertung"), 1));
        paar(bv, 2);
        bv->addStretch(1);
        h->addWidget(bewertung);
        h->addStretch(1);
        // each pair of options is a group of its own
        for (const char* g : { "optZaehlliste", "optAbschluss", "optBewertung" }) {
            // The counting and correction options sit in the same frame. A button group is
            // exclusive in itself, so checking an option clears its partner and leaves the choice
            // of the other pair as it was.
            auto* gruppe = new QButtonGroup(s);
            for (int i = 0; i < 2; ++i)
                gruppe->addButton(control<ui::OptionButton>(ui::controlName(QString::fromLatin1(g), i)));
            // Starts with the plain list, which is also what ListeDrucken falls back to when the
            // second option is not checked.
            control<ui::OptionButton>(ui::controlName(QString::fromLatin1(g), 0))->setChecked(true);
        }
    }
    layout->addWidget(tabs, 1);

    auto* funktionen = services::frame::FunktionsboxErstellen(this);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("PBar"));
    // Shown by BestandAnzeigen while it marks more than one row, and hidden again afterwards.
    bar->setVisible(false);
    layout->addWidget(bar);
    layout->addWidget(funktionen);

    // Both lists get the same columns in the same order, which lets AuswahlUebernehmen copy whole
    // rows with rowTexts instead of mapping cell by cell.
    for (const char* name : { "lvStellplaetze", "lvAuswahl" }) {
        auto* lv = control<ui::ListView>(QString::fromLatin1(name));
        for (const auto& [kopf, breite] : kSpalten)
            lv->addColumn(QString::fromUtf8(kopf), breite);
        lv->setPlainBackground(Qt::white);
        lv->setMinimumSize(900, 220);
    }
    auto* korrektur = control<ui::ListView>(QStringLiteral("lvBestandKorrektur"));
    // The correction list is wider by two: the position in front and the original quantity at the
    // end, 13 cells a row. The leading column shifts the others by one, which is why the code asks
    // for "Menge" by name and not by a fixed index.
    korrektur->addColumn(QStringLiteral("Position"), 900);
    for (const auto& [kopf, breite] : kSpalten)
        korrektur->addColumn(QString::fromUtf8(kopf), breite);
    korrektur->addColumn(QStringLiteral("Ursprungsmenge"), 1800);
    korrektur->setPlainBackground(Qt::white);
    korrektur->setMinimumSize(900, 220);
    // Has to follow the building of all tabs and controls, as it finds each of them by name or
    // index.
    retranslateUi();

    WindowSettings w = Listeneinstellungen(26);
    w.functions = { Eintrag(26, "1", Action::Documentation), Eintrag(26, "2", Action::CaptureCaptions) };
    w.listsStoredOnClose
        = { QStringLiteral("lvAuswahl"), QStringLiteral("lvStellplaetze"), QStringLiteral("lvBestandKorrektur") };
    w.schritte = Schrittprofile();
    setSettings(w);

    const auto klick = [this](const char* name, std::function<void()> f) {
        connect(control<ui::CommandButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, std::move(f));
    };
    klick("cmdUebernehmen", [this] { AuswahlUebernehmen(); });
    klick("cmdAbbrechen", [this] { Abbrechen(); });
    klick("cmdStarten", [this] { InventurStarten(); });
    klick("cmdDurchfuehren", [this] { Durchfuehren(); });
    klick("cmdAbschliessen", [this] { Abschliessen(); });
    // The lambdas capture i by value, since they run long after the loop has ended. The text
    // behind qPrintable lives until the end of the statement, which is enough because klick turns
    // it into a QString at once.
    for (int i = 0; i < 3; ++i) {
        klick(qPrintable(ui::controlName(QStringLiteral("cmdVorschau"), i)), [this, i] { ListeDrucken(i, true); });
        klick(qPrintable(ui::controlName(QStringLiteral("cmdDrucken"), i)), [this, i] { ListeDrucken(i, false); });
    }
    auto* stellplaetze = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    // A click on one row arrives with m_markiert false, so Markieren extends it to the other units
    // on the same bin.
    connect(stellplaetze, &ui::ListView::rowChecked, this, [this](int row, bool an) { Markieren(row, an); });
    // Listens to clicked and not to toggled: Qt does not emit clicked for setChecked, so the reset
    // of the box in KomboboxenFuellen does not run through the list.
    connect(control<ui::CheckBox>(QStringLiteral("chkAlle")), &QCheckBox::clicked, this, [this](bool an) {
        auto* lv = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
        // While the flag is set, Markieren changes just the row it is given. Without it each of n
        // rows would search all n rows for its bin, 10,000 comparisons for 100 units, and check
        // the button each time. The button is then settled once, after the loop.
        m_markiert = true;
        for (int r = 0; r < lv->rowCount(); ++r)
            Markieren(r, an);
        m_markiert = false;
        UebernehmenFreigeben();
    });
    connect(korrektur, &ui::ListView::rowDoubleClicked, this, [this](int row) { ZaehlungBearbeiten(row); });
    Kaskade();
}

// The writes of the start and of the closing, each told with the log writer's detailed box: the
// head and a position (named by its number) followed by message 3, a mark by no message once its
// row is written (the box says enough; when it cannot be written, the log writer's own box).
QList<services::frame::Aktionsprofil> frmInventur::Schrittprofile()
{
    using services::frame::Fehlerprofil;
    // The three marking steps differ in name and log text alone; the name serves both as the
    // step's key and as the function told in the log book.
    const auto sperre = [](const char* schritt, const char* eintrag) {
        return services::frame::Aktionsprofil { QString::fromLatin1(schritt),
            { .funktion = QString::fromLatin1(schritt),
                .eintrag = QString::fromLatin1(eintrag),
                .details = true,
                .meldungMitLog = Fehlerprofil::kKeine,
                .meldungOhneLog = Fehlerprofil::kKeine } };
    };
    return {
        { QStringLiteral("InventurKopf"),
            { .funktion = QStringLiteral("InventurKopf"),
                .eintrag = QStringLiteral("Fehler beim Speichern des Inventurkopfes"),
                .details = true,
                .meldungMitLog = 3,
                .meldungOhneLog = 3 } },
        { QStringLiteral("Inventurpositionen"),
            { .funktion = QStringLiteral("Inventurpositionen"),
                .eintrag = QStringLiteral("Fehler beim Speichern des Inventurposition: "),
                .details = true,
                .meldungMitLog = 3,
                .meldungOhneLog = 3 } },
        sperre("BuchungsEinheitInventur", "Fehler beim setzten der Inventursperre: "),
        sperre("StellplatzInventur", "Fehler beim setzten der Inventursperre: "),
        sperre("InventurSperreKennzeichnen", "Fehler beim setzten der Inventursperre"),
    };
}

// Defined here because destroying the list editor behind m_zaehlungen needs its complete type,
// which this file includes.
frmInventur::~frmInventur() = default;

// Sets the captions by object name, with the index in brackets for controls that share a name. A
// control renamed in the constructor has to be renamed here as well. The ampersand in a button's
// text makes the next letter its keyboard shortcut.
void frmInventur::retranslateUi()
{
    setWindowTitle(QStringLiteral("Inventur"));
    const std::pair<const char*, const char*> texte[]
        = { { "frmStellplatz", "Auswahl" }, { "lblDaten(20)", "Mandant:" }, { "lblDaten(21)", "Standort:" },
              { "lblDaten(22)", "Lager:" }, { "lblDaten(23)", "Lagerbereich:" }, { "lblDaten(24)", "Lagerzone:" },
              { "chkAlle", "Alle Auswählen" }, { "cmdUebernehmen", "Übernehmen" }, { "lblInventur(0)", "Inventur-ID:" },
              { "lblInventur(1)", "Bemerkungen:" }, { "lblInventur(2)", "Datum Anlage:" }, { "lblInventur(3)", "Anwender:" },
              { "cmdStarten", "Starten" }, { "cmdAbbrechen", "Abbrechen" }, { "cmdDurchfuehren", "D&urchführen" },
              { "cmdAbschliessen", "&Abschließen" }, { "frmInventur", "Inventurliste" }, { "optZaehlliste(0)", "Zählliste" },
              { "optZaehlliste(1)", "Zählliste (Detail)" }, { "optAbschluss(0)", "Korrekturliste" },
              { "optAbschluss(1)", "Korrekturliste (Detail)" }, { "frmBewertung", "Inventur-Bewertung" },
              { "optBewertung(0)", "Bewertungsliste" }, { "optBewertung(1)", "Bewertungsliste (Detail)" } };
    for (const auto& [name, text] : texte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(text));
    for (int i = 0; i < 3; ++i) {
        ui::setCaption(control(ui::controlName(QStringLiteral("cmdVorschau"), i)), QStringLiteral("Vorschau"));
        ui::setCaption(control(ui::controlName(QStringLiteral("cmdDrucken"), i)), QStringLiteral("Drucken"));
    }
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    // In the order in which the constructor calls seite: the list index is the tab index.
    const char* reiter[] = { "Übersicht", " Inventur starten", "Bestandkorrektur durchführen / Abschliessen", "Drucken" };
    for (int i = 0; i < 4; ++i)
        tabs->setTabCaption(i, QString::fromUtf8(reiter[i]));
}

// The window's own second connection, opened at first use and kept from then on. The writes and
// checks of modInventur run on it, while lists, messages and log-book rows go through db(), so a
// log row is not part of a transaction on this connection. Opening may throw; the callers
// therefore call it inside their try blocks, and m_eigene stays unset for the next attempt.
db::Database& frmInventur::arbeit()
{
    if (!m_eigene)
        m_eigene = db().openSecond();
    return *m_eigene;
}

// Built in the order site, warehouse, area, zone. All four are plain integers, so a swapped pair
// would compile without complaint. toInt turns an empty value into 0, which stands for a level
// that is not chosen.
modInventur::Auswahl frmInventur::auswahl() const
{
    return { wert(QStringLiteral("cmbStandorte")).toInt(), wert(QStringLiteral("cmbLager")).toInt(),
        wert(QStringLiteral("cmbLagerbereiche")).toInt(), wert(QStringLiteral("cmbLagerzonen")).toInt() };
}

// Enables exactly the tabs in the list and disables the rest, so a step that is over cannot be
// reached by a click. With Korrektur and Drucken in the list, the selection and the start are
// closed. vorne should be one of the enabled tabs; it is set last because disabling the current
// tab can move the selection.
void frmInventur::TabsSetzen(QList<Reiter> an, Reiter vorne)
{
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    for (const Reiter r : { Reiter::Uebersicht, Reiter::Starten, Reiter::Korrektur, Reiter::Drucken })
        tabs->setTabEnabled(int(r), an.contains(r));
    tabs->setCurrentIndex(int(vorne));
}

// Brings the wizard back to its first step: empty lists and head, flags and number reset,
// everything locked that a later step releases. The client is chosen at the very end, because that
// choice sets off the chain in Kaskade, which fills the site and the warehouses.
void frmInventur::KomboboxenFuellen(bool)
{
    // Opened again from the menu while a started stocktaking is not closed: it stays as it is.
    if (m_gestartet && !m_abgeschlossen)
        return;
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    // a new stocktaking starts from an empty wizard
    for (const char* name : { "lvStellplaetze", "lvAuswahl", "lvBestandKorrektur" })
        control<ui::ListView>(QString::fromLatin1(name))->clearItems();
    for (int i = 0; i < 4; ++i)
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtInventur"), i))->setText(QString());
    control<ui::CheckBox>(QStringLiteral("chkAlle"))->setChecked(false);
    // FelderSperren locks with true and unlocks with false. cmdDurchfuehren is released here
    // because the previous stocktaking left it locked after its correction, and ZaehlungBearbeiten
    // takes its state as the sign that counts are still open.
    services::modPflichtfelder::FelderSperren(false,
        { kombo(QStringLiteral("cmbStandorte")), kombo(QStringLiteral("cmbLager")), control(QStringLiteral("cmdDurchfuehren")) });
    // Taken back to no entry first, so that choosing the client below is a change of index even
    // when the same client was shown before.
    kombo(QStringLiteral("cmbMandanten"))->setListIndex(-1);
    services::modComboboxen::ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    TabsSetzen({ Reiter::Uebersicht }, Reiter::Uebersicht);
    m_gestartet = false;
    m_abgeschlossen = false;
    // 0 means no stocktaking; ListeDrucken does nothing as long as it stands.
    m_inventurID = 0;
    // What stays locked until its step is reached: area and zone until Kaskade finds entries for
    // them, cmdUebernehmen until a row is checked, the closing until the correction is done, and
    // the print buttons until there is something to print.
    QList<QWidget*> gesperrt { kombo(QStringLiteral("cmbMandanten")), kombo(QStringLiteral("cmbLagerbereiche")),
        kombo(QStringLiteral("cmbLagerzonen")), control(QStringLiteral("cmdAbschliessen")),
        control(QStringLiteral("cmdUebernehmen")) };
    for (const char* o : { "optZaehlliste", "optAbschluss", "optBewertung" })
        gesperrt << controls(QString::fromLatin1(o));
    gesperrt << controls(QStringLiteral("cmdVorschau")) << controls(QStringLiteral("cmdDrucken"));
    services::modPflichtfelder::FelderSperren(true, gesperrt);
    // Sets off the chain: the client fills the sites, the session's site is chosen, and that fills
    // the warehouses.
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
}

// A running stocktaking comes back at its counts, matching the early return in KomboboxenFuellen
// that left its lists untouched. Otherwise the user starts at the warehouse, since client and site
// are chosen already.
void frmInventur::NachOeffnen(bool)
{
    if (m_gestartet && !m_abgeschlossen) {
        TabsSetzen({ Reiter::Korrektur, Reiter::Drucken }, Reiter::Korrektur); // back at the counts of the running stocktaking
        return;
    }
    control(QStringLiteral("cmbLager"))->setFocus(Qt::OtherFocusReason);
    // a stocktaking left open is continued rather than forgotten
    m_fortsetzenGefragt = false;
    // AufrufFortsetzen has a number set while it opens the window and loads that stocktaking
    // itself, so the question about an open one would be out of place.
    if (m_fortsetzen == 0)
        OffeneAnbieten();
}

// Opens the window for one given stocktaking. Aufruf comes first so that the combo boxes are
// filled before Fortsetzen sets site and warehouse in them.
void frmInventur::AufrufFortsetzen(qint64 inventurID)
{
    m_fortsetzen = inventurID;
    Aufruf();
    // Reset at once, so that the next ordinary opening offers an open stocktaking again.
    m_fortsetzen = 0;
    Fortsetzen(inventurID);
}

// Connects the five boxes so that each choice refills the next level and empties what was listed
// for the old one. The stock is shown at the lowest level that exists: a warehouse without areas
// lists its units at once, one with areas waits for the area, and an area with zones waits for the
// zone.
void frmInventur::Kaskade()
{
    using services::modComboboxen::ComboboxNeuFuellen;
    using services::modPflichtfelder::FelderSperren;
    const auto bei = [this](const char* name, std::function<void()> handler) {
        auto* box = kombo(QString::fromLatin1(name));
        // An index of -1, as when a box is emptied or refilled, runs no handler; otherwise the
        // levels below would be filled for a choice that does not exist. The lambda copies box and
        // handler, because it outlives this function.
        connect(box, &ui::LookupCombo::listIndexChanged, this, [box, handler](int index) {
            if (index >= 0 && box->hasValue())
                handler();
        });
    };
    // Rows shown so far belong to the old choice and must not be taken over with the new one. With
    // the list empty, UebernehmenFreigeben locks the button. The handlers hold their own copy of
    // this lambda.
    const auto leeren = [this] {
        control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
        control<ui::ListView>(QStringLiteral("lvAuswahl"))->clearItems();
        UebernehmenFreigeben();
    };
    bei("cmbMandanten", [this, leeren] {
        leeren();
        ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this, QStringLiteral("Standorte"),
            QStringLiteral("zrp_Standorte"), wert(QStringLiteral("cmbMandanten")), false);
        // Choosing the site here runs the next handler within this one, so the warehouses are
        // filled before the call returns.
        kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(this->session().lngStandort));
    });
    bei("cmbStandorte", [this, leeren] {
        leeren();
        ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this, QStringLiteral("Lager"),
            QStringLiteral("zrp_LagerArtikelstamm"), wert(QStringLiteral("cmbMandanten")), false);
        // With a new site, area and zone stay locked until a warehouse has been chosen and is
        // known to have areas.
        FelderSperren(false, { kombo(QStringLiteral("cmbLager")) });
        FelderSperren(true, { kombo(QStringLiteral("cmbLagerbereiche")), kombo(QStringLiteral("cmbLagerzonen")) });
    });
    bei("cmbLager", [this, leeren] {
        leeren();
        auto* lager = kombo(QStringLiteral("cmbLager"));
        // Read before anything else is filled, as BestandAnzeigen may run at the end of this
        // handler and needs it to decide which units start checked. The cell holds the flag as the
        // text "Wahr".
        m_regallager = lager->currentCell(u"RegallagerJN") == QLatin1String("Wahr");
        ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this, QStringLiteral("Lagerbereiche"),
            QStringLiteral("zrp_Lagerbereiche"), wert(QStringLiteral("cmbMandanten")), false);
        auto* bereiche = kombo(QStringLiteral("cmbLagerbereiche"));
        // No areas: the box is locked, as there is nothing to choose, and the stock of the whole
        // warehouse is listed right away.
        FelderSperren(bereiche->rowCount() == 0, { bereiche });
        FelderSperren(true, { kombo(QStringLiteral("cmbLagerzonen")) });
        if (bereiche->rowCount() == 0)
            BestandAnzeigen();
    });
    bei("cmbLagerbereiche", [this, leeren] {
        leeren();
        ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this, QStringLiteral("Lagerzonen"),
            QStringLiteral("zrp_Lagerzonen"), wert(QStringLiteral("cmbMandanten")), false);
        auto* zonen = kombo(QStringLiteral("cmbLagerzonen"));
        // The same rule one level down: an area without zones is itself the lowest level and lists
        // its units.
        FelderSperren(zonen->rowCount() == 0, { zonen });
        if (zonen->rowCount() == 0)
            BestandAnzeigen();
    });
    // The last level has no box to refill, and BestandAnzeigen empties both lists itself.
    bei("cmbLagerzonen", [this] { BestandAnzeigen(); });
}

// Reads the units of the current choice and lists them, each row under its unit's BuchungsID. That
// key is what the later steps work with: AuswahlUebernehmen copies it and InventurStarten turns it
// back into a number. When the reading fails, the lists stay empty.
void frmInventur::BestandAnzeigen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    lv->clearItems();
    control<ui::ListView>(QStringLiteral("lvAuswahl"))->clearItems();
    QList<modInventur::Einheit> einheiten;
    if (!Versuchen(
            QStringLiteral("BestandAnzeigen"), [&] { einheiten = modInventur::BestandErfassen(session(), db(), auswahl()); }))
        return;
    auto* bar = qobject_cast<QProgressBar*>(control(QStringLiteral("PBar")));
    // The upper end is at least 1, because Qt shows a bar with the range 0 to 0 as a busy
    // indicator. With no units the range is 0 to 1 and the bar stays hidden.
    bar->setRange(0, std::max<int>(1, int(einheiten.size())));
    bar->setValue(0);
    bar->setVisible(einheiten.size() > 1);
    QList<QStringList> zeilen;
    QStringList schluessel;
    for (const modInventur::Einheit& e : einheiten) {
        // Eleven cells in the order of kSpalten. An id of 0 becomes an empty cell, so a unit
        // without area or zone shows nothing there rather than a zero.
        zeilen.append({ e.stellplatz, e.lagerbereich, e.lagerbereichID ? QString::number(e.lagerbereichID) : QString(),
            e.lagerzone, e.lagerzoneID ? QString::number(e.lagerzoneID) : QString(), e.artikelNr, e.artikelbez,
            e.menge.toGerman(), e.mengeneinheit, e.mengeneinheitID ? QString::number(e.mengeneinheitID) : QString(),
            QString::number(e.buchungsID) });
        schluessel.append(QString::number(e.buchungsID));
    }
    lv->addItems(zeilen, schluessel);
    // Each row is decided on its own below, and units on the same bin get the same answer, so the
    // search in Markieren for the rest of the bin is not needed. The button is settled once after
    // the loop.
    m_markiert = true;
    for (int r = 0; r < lv->rowCount(); ++r) {
        // In a rack warehouse the units on bins are chosen by hand; the others start chosen.
        Markieren(r, !(m_regallager && !lv->text(r, u"Stellplatz").isEmpty()));
        bar->setValue(r + 1);
    }
    m_markiert = false;
    bar->setVisible(false);
    UebernehmenFreigeben();
}

// Checks or unchecks a row and shows it bold and blue or plain and black. For a single click it
// then carries the same state to the other units on that bin; when m_markiert is set, it stops
// after the one row.
void frmInventur::Markieren(int row, bool an)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    const auto zeigen = [lv](int r, bool ja) {
        // Without the blocker, setChecked would emit rowChecked and call this method again for the
        // same row.
        QSignalBlocker sperre(lv);
        lv->setChecked(r, ja);
        QTreeWidgetItem* item = lv->topLevelItem(r);
        for (int c = 0; c < lv->columnCount(); ++c) {
            QFont f = item->font(c);
            f.setBold(ja);
            item->setFont(c, f);
            item->setForeground(c, ja ? QColor(0, 15, 255) : QColor(Qt::black));
        }
    };
    zeigen(row, an);
    if (m_markiert)
        return;
    // All units on one bin go together (the bin is named within its zone).
    const QString platz = lv->text(row, u"Stellplatz");
    // Units without a bin have nothing in common and are chosen one by one.
    if (!platz.isEmpty()) {
        // The bin's name alone is not enough: two rows with bin "A1" in zones 1 and 2 are
        // different places, so area and zone are compared too.
        const auto gleich = [lv, row](int r, QAnyStringView name) { return lv->text(r, name) == lv->text(row, name); };
        for (int r = 0; r < lv->rowCount(); ++r)
            if (r != row && lv->text(r, u"Stellplatz") == platz && gleich(r, u"Bereich") && gleich(r, u"BereichID")
                && gleich(r, u"ZoneID"))
                zeigen(r, an);
    }
    UebernehmenFreigeben();
}

// Releases the button as soon as one row is checked and stops looking there. An empty list leaves
// it locked.
void frmInventur::UebernehmenFreigeben()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    bool eine = false;
    for (int r = 0; r < lv->rowCount() && !eine; ++r)
        eine = lv->isChecked(r);
    services::modPflichtfelder::FelderSperren(!eine, { control(QStringLiteral("cmdUebernehmen")) });
}

// Copies the checked rows with their keys to the second tab and closes the first one. From here
// the selection can be changed again just by way of Abbrechen, so the list to be started stays
// what the user saw.
void frmInventur::AuswahlUebernehmen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    auto* auswahlListe = control<ui::ListView>(QStringLiteral("lvAuswahl"));
    // Emptied first, so that going back with Abbrechen and taking over again does not list units
    // twice.
    auswahlListe->clearItems();
    QList<QStringList> zeilen;
    QStringList schluessel;
    for (int r = 0; r < lv->rowCount(); ++r)
        if (lv->isChecked(r)) {
            zeilen.append(lv->rowTexts(r));
            schluessel.append(lv->key(r));
        }
    if (zeilen.isEmpty())
        return;
    auswahlListe->addItems(zeilen, schluessel);
    TabsSetzen({ Reiter::Starten }, Reiter::Starten);
    // A proposal for display. The valid number is the one modInventur::Starten returns, and
    // InventurStarten writes it over this one.
    control<ui::TextBox>(QStringLiteral("txtInventur(0)"))
        ->setText(QString::number(modInventur::NummerVorschlag(session(), db())));
    control<ui::TextBox>(QStringLiteral("txtInventur(2)"))->setDate(QDate::currentDate());
    control<ui::TextBox>(QStringLiteral("txtInventur(3)"))->setText(session().strAnwender);
    QList<QWidget*> kombos;
    for (const char* k : kKombos)
        kombos << kombo(QString::fromLatin1(k));
    // A change in one of these boxes would run Kaskade and empty the list just taken over, so they
    // stay locked until Abbrechen.
    services::modPflichtfelder::FelderSperren(true, kombos);
    control(QStringLiteral("txtInventur(1)"))->setFocus(Qt::OtherFocusReason);
}

// Goes back to the selection with its check marks kept, as lvStellplaetze is not touched. Once
// started there is no way back: the stocktaking then exists in the database and has to be
// corrected and closed.
void frmInventur::Abbrechen()
{
    if (m_gestartet)
        return;
    TabsSetzen({ Reiter::Uebersicht }, Reiter::Uebersicht);
    using services::modPflichtfelder::FelderSperren;
    FelderSperren(false, { kombo(QStringLiteral("cmbStandorte")), kombo(QStringLiteral("cmbLager")) });
    // Area and zone are released just when they have entries, as in Kaskade. The client stays
    // locked, as it is from the opening on.
    FelderSperren(kombo(QStringLiteral("cmbLagerbereiche"))->rowCount() == 0, { kombo(QStringLiteral("cmbLagerbereiche")) });
    FelderSperren(kombo(QStringLiteral("cmbLagerzonen"))->rowCount() == 0, { kombo(QStringLiteral("cmbLagerzonen")) });
}

// Logs a failure and shows one fitting message, going from the most specific case to the most
// general. A Lagerfehler that names its function has its own way of logging; one without is a
// refusal with its own message number; anything else is logged as a general failure of the
// stocktaking with message 13.
void frmInventur::Fehler(const QString& funktion, const std::exception& e)
{
    Session& s = session();
    if (const auto* l = dynamic_cast<const Lagerfehler*>(&e); l && !l->funktion().isEmpty()) {
        // a failure of a stock routine (the article's totals, the batch account): its own
        // log-book row with the detailed box, then its message
        LagerfehlerProtokollieren(s, db(), dialogs(), *l, {});
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), l->meldung(), ui::Icon::Critical);
        return;
    }
    if (const auto* l = dynamic_cast<const Lagerfehler*>(&e)) {
        // a refusal that names what is in the way shows it after its message
        const bool zusatz = !l->zusatz().isEmpty();
        // The last argument is the message the log writer shows. With an extra text it is 0,
        // because the message follows below together with that text and would otherwise appear
        // twice.
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            funktion + QStringLiteral(" aus: ") + systemName(), l->text(), l->meldung(), l->protokoll(), s.strAnwender, false,
            zusatz ? 0 : l->meldung());
        if (zusatz)
            dialogs().message(services::modLogbuch::Meldung(s, db(), l->meldung()) + u'\n' + l->zusatz(), ui::Icon::Critical);
        return;
    }
    const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
    services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
        funktion + QStringLiteral(" aus: ") + systemName(), QStringLiteral("Fehler bei der Inventur"), f.nummer, f.beschreibung,
        s.strAnwender, false, 13);
}

// Creates the stocktaking from the list on the second tab and moves on to the counts. Returns true
// just when it was written. On a failure m_gestartet stays false and the tab stays as it is, so
// the user can try again or cancel.
bool frmInventur::InventurStarten()
{
    if (m_gestartet)
        return false;
    auto* auswahlListe = control<ui::ListView>(QStringLiteral("lvAuswahl"));
    QList<qint64> ids;
    for (int r = 0; r < auswahlListe->rowCount(); ++r)
        ids.append(auswahlListe->key(r).toLongLong());
    try {
        m_inventurID = modInventur::Starten(
            session(), arbeit(), auswahl(), control<ui::TextBox>(QStringLiteral("txtInventur(1)"))->text().trimmed(), ids);
    } catch (const modInventur::Schrittfehler& e) {
        // The exception names the step and the row that failed, and these are told in place of the
        // general message of Fehler. That is why this handler stands before the one for
        // std::exception.
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        SchrittFehlerMelden(e.schritt(), f.nummer, f.beschreibung, e.zeile());
        return false;
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("InventurStarten"), e);
        return false;
    }
    // Set after the writing has succeeded. From now on Abbrechen refuses, closing the window asks
    // first, and opening it again leaves the lists alone.
    m_gestartet = true;
    control<ui::TextBox>(QStringLiteral("txtInventur(0)"))->setText(QString::number(m_inventurID));
    QList<QStringList> zeilen;
    for (int r = 0; r < auswahlListe->rowCount(); ++r) {
        // The row gets its position in front, counted from 1, and its quantity once more at the
        // end. A unit with 12 shows 12 twice; after a count of 10 the cell "Menge" says 10 and
        // "Ursprungsmenge" still 12. The position goes back to modInventur as the row's key, so
        // this numbering must agree with the one Starten gives to the ids in the same order.
        QStringList z { QString::number(r + 1) };
        z << auswahlListe->rowTexts(r);
        z << auswahlListe->text(r, kMenge);
        zeilen.append(z);
    }
    KorrekturlisteFuellen(zeilen);
    AlsGestartetZeigen();
    return true;
}

// Fills the list for a new and a continued stocktaking alike. The first cell becomes the key,
// which ties a row to its position however the list is sorted: counts are stored by it and
// corrected rows are found by it.
void frmInventur::KorrekturlisteFuellen(const QList<QStringList>& zeilen)
{
    auto* korrektur = control<ui::ListView>(QStringLiteral("lvBestandKorrektur"));
    korrektur->clearItems();
    QStringList schluessel;
    for (const QStringList& z : zeilen)
        schluessel.append(z.value(0)); // the position number
    korrektur->addItems(zeilen, schluessel);
}

// The state right after a start or a reload: counting and the counting lists are open, closing is
// not. Since Durchfuehren is what releases cmdAbschliessen, a continued stocktaking has to pass
// through the correction before it can be closed here.
void frmInventur::AlsGestartetZeigen()
{
    using services::modPflichtfelder::FelderSperren;
    FelderSperren(false,
        controls(QStringLiteral("optZaehlliste"))
            + QList<QWidget*> { control(QStringLiteral("cmdVorschau(0)")), control(QStringLiteral("cmdDrucken(0)")),
                control(QStringLiteral("cmdDurchfuehren")) });
    FelderSperren(true, { control(QStringLiteral("cmdAbschliessen")) });
    TabsSetzen({ Reiter::Korrektur, Reiter::Drucken }, Reiter::Korrektur);
}

// Loads a stored stocktaking into the window and returns true when its counts are shown. On false
// the lists still show what they did before, since loading and storing a typed count come before
// the first change to them.
bool frmInventur::Fortsetzen(qint64 inventurID)
{
    // Already shown: a switch of tab is enough, and an editor that is open keeps its text.
    if (m_gestartet && !m_abgeschlossen && m_inventurID == inventurID) {
        TabsSetzen({ Reiter::Korrektur, Reiter::Drucken }, Reiter::Korrektur);
        return true;
    }
    modInventur::Inventur inv;
    try {
        // Loaded into a local first, so a failure here leaves window, flags and number untouched.
        inv = modInventur::Laden(session(), arbeit(), inventurID);
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("InventurFortsetzen"), e);
        return false;
    }
    // a count typed into the list shown so far is stored (or refused) before it is filled afresh
    if (!m_zaehlungen->take())
        return false;
    // the selection shows where the stocktaking counts, locked: it is not chosen again (the
    // site fills the warehouses; the warehouse is only shown, its stock is not listed)
    kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(inv.auswahl.standortID));
    {
        auto* lager = kombo(QStringLiteral("cmbLager"));
        const QSignalBlocker still(lager);
        lager->setValue(QString::number(inv.auswahl.lagerID));
    }
    QList<QWidget*> kombos;
    for (const char* k : kKombos)
        kombos << kombo(QString::fromLatin1(k));
    services::modPflichtfelder::FelderSperren(true, kombos);
    // Units listed or chosen for a new stocktaking are dropped, as they do not belong to the one
    // being continued.
    control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
    control<ui::ListView>(QStringLiteral("lvAuswahl"))->clearItems();
    control<ui::TextBox>(QStringLiteral("txtInventur(0)"))->setText(QString::number(inv.kopf.inventurID));
    control<ui::TextBox>(QStringLiteral("txtInventur(1)"))->setText(inv.kopf.bemerkung);
    control<ui::TextBox>(QStringLiteral("txtInventur(2)"))->setDate(inv.kopf.datumAnlage);
    control<ui::TextBox>(QStringLiteral("txtInventur(3)"))->setText(inv.kopf.anwender);
    QList<QStringList> zeilen;
    for (const modInventur::Position& p : std::as_const(inv.positionen)) {
        const modInventur::Einheit& e = p.einheit;
        // The same 13 cells as in InventurStarten: the position, the eleven of kSpalten, and the
        // original quantity. Here the last one comes from lagerMenge, separate from the quantity
        // in the cell that can be edited.
        zeilen.append({ QString::number(p.position), e.stellplatz, e.lagerbereich,
            e.lagerbereichID ? QString::number(e.lagerbereichID) : QString(), e.lagerzone,
            e.lagerzoneID ? QString::number(e.lagerzoneID) : QString(), e.artikelNr, e.artikelbez, e.menge.toGerman(),
            e.mengeneinheit, e.mengeneinheitID ? QString::number(e.mengeneinheitID) : QString(), QString::number(e.buchungsID),
            p.lagerMenge.toGerman() });
    }
    KorrekturlisteFuellen(zeilen);
    // Changed just now, because the count taken from the editor further up was still to be stored
    // under the previous number.
    m_inventurID = inv.kopf.inventurID;
    m_gestartet = true;
    m_abgeschlossen = false;
    AlsGestartetZeigen();
    return true;
}

// Asks whether an open stocktaking of the site should be continued. m_fortsetzenGefragt keeps the
// question to once per opening; NachOeffnen resets it. With a no, the wizard stays at the
// selection for a new one.
void frmInventur::OffeneAnbieten()
{
    if (m_gestartet || m_fortsetzenGefragt)
        return;
    m_fortsetzenGefragt = true;
    // 0 means that no site is chosen in the box; the query then uses the site of the session.
    const qint32 standort = wert(QStringLiteral("cmbStandorte")).toInt();
    QList<modInventur::Offen> offen;
    QString text; // the question, read with the list
    // List and message text are read in one attempt, so a failure of either is told once and ends
    // the offer before any question is shown.
    if (!Versuchen(QStringLiteral("OffeneInventuren"),
            [&] {
                offen = modInventur::OffeneInventuren(session(), db(), standort ? standort : session().lngStandort);
                if (!offen.isEmpty())
                    text = services::modLogbuch::Meldung(session(), db(), 1430);
            })
        || offen.isEmpty())
        return;
    // Just the first of the list is offered, even when more are open.
    const modInventur::Offen& o = offen.first();
    text += QStringLiteral("\nInventur %1 vom %2").arg(QString::number(o.inventurID), o.datumAnlage.toString(u"dd.MM.yyyy"));
    if (!o.bemerkung.isEmpty())
        text += QStringLiteral(" (%1)").arg(o.bemerkung);
    if (dialogs().question(text, ui::Icon::Question, ui::kTitle, true))
        Fortsetzen(o.inventurID);
}

// Opens the count editor on a row. The lock on cmdDurchfuehren stands for "already corrected":
// from then on a double click does nothing, since a changed count would no longer reach the stock.
void frmInventur::ZaehlungBearbeiten(int row)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvBestandKorrektur"));
    if (row < 0 || row >= lv->rowCount() || !control(QStringLiteral("cmdDurchfuehren"))->isEnabled())
        return;
    // a count typed into another row is stored (or refused) first
    if (!m_zaehlungen->take())
        return;
    const int spalte = lv->columnNamed(kMenge);
    m_zaehlungen->open(row, spalte, lv->text(row, spalte));
}

// Takes the text of the editor as the count of its row and returns true when the editor may go.
// Text that is empty or no number is refused either way; leerAblehnen decides whether a message
// says so. The callback of m_zaehlungen passes true, as there the user is already leaving the
// editor.
bool frmInventur::ZaehlungUebernehmen(bool leerAblehnen)
{
    auto* editor = control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
    auto* lv = control<ui::ListView>(QStringLiteral("lvBestandKorrektur"));
    const QString text = editor->text().trimmed();
    const std::optional<Decimal> menge = Decimal::parse(text);
    if (text.isEmpty() || !menge) {
        if (leerAblehnen)
            services::modTextfeldFormatierung::EingabeFehlerMelden(session(), db(), dialogs(), *editor, 15);
        return false; // the editor stays open
    }
    // Zero is a valid count, for a unit that was not found; a quantity below it is not.
    if (menge->isNegative()) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 22, ui::Icon::Critical);
        editor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // the count goes to the row the editor was opened on (wherever sorting moved it) and is
    // stored at once, so it is kept when the window closes before the correction
    const int row = m_zaehlungen->row();
    // Without a row there is nothing to store, and the editor is simply closed.
    if (row >= 0) {
        try {
            // Sent under the row's key, the position number: 12 typed on the row with key 3 goes
            // out as position 3, quantity 12.
            modInventur::ZaehlungenSpeichern(session(), arbeit(), m_inventurID, { { lv->key(row).toLongLong(), *menge } });
        } catch (const std::exception& e) {
            Fehler(QStringLiteral("ZaehlungSpeichern"), e);
            editor->setFocus(Qt::OtherFocusReason);
            return false; // the editor stays open with what was typed
        }
        // The cell changes after the write has succeeded, so the list does not show a count that
        // was refused.
        lv->setText(row, lv->columnNamed(kMenge), menge->toGerman());
    }
    m_zaehlungen->close();
    return true;
}

// Corrects the stock to the counts of all rows, not just the changed ones. The steps depend on
// their order: take an open editor, read every count, settle conflicts with reservations, then
// correct. Each return of false before the correction leaves the counts open, and the button can
// be pressed again.
bool frmInventur::Durchfuehren()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvBestandKorrektur"));
    // The button's lock is checked here too, so a second correction is ruled out when the method
    // is called by another way than the click.
    if (!m_gestartet || lv->rowCount() == 0 || !control(QStringLiteral("cmdDurchfuehren"))->isEnabled())
        return false;
    // a count typed without Enter is corrected with the others (its button took it already)
    if (!ui::takeTypedEntries(this))
        return false;
    QList<modInventur::Zaehlung> zaehlungen;
    // Filled by Korrigieren with the positions it changed; the confirmation is built from it.
    QList<modInventur::Korrigiert> korrigiert;
    for (int r = 0; r < lv->rowCount(); ++r) {
        const std::optional<Decimal> menge = Decimal::parse(lv->text(r, kMenge));
        // One unreadable quantity stops the whole run, before anything has been sent.
        if (!menge) {
            services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 15, ui::Icon::Critical);
            return false;
        }
        // The key gives the position number, so the pairs are right in whatever order the list is
        // sorted.
        zaehlungen.append({ lv->key(r).toLongLong(), *menge });
    }
    try {
        // A count below what orders have reserved on the unit: the reservations follow the count
        // only when the person agrees; otherwise nothing is corrected and the counts stay open.
        const QList<modInventur::Reservierungskonflikt> konflikte
            = modInventur::ReservierungenUnterZaehlung(session(), arbeit(), m_inventurID, zaehlungen);
        if (!konflikte.isEmpty()) {
            // A count below what packing slips and delivery notes hold is refused before the
            // question, naming them.
            modInventur::KorrekturPruefen(session(), arbeit(), m_inventurID, zaehlungen);
            // One line per conflict with position, article, count and reserved quantity. A count
            // of 5 on position 2 against 8 reserved ends in "5 / 8".
            QString frage = services::modLogbuch::Meldung(session(), db(), modInventur::kMeldungReservierungKuerzen);
            for (const modInventur::Reservierungskonflikt& k : konflikte)
                frage += QStringLiteral("\n%1: %2  %3 / %4")
                             .arg(QString::number(k.position), k.artikelNr, services::modSprache::ZahlText(k.menge.toVariant()),
                                 services::modSprache::ZahlText(k.reserviert.toVariant()));
            if (!dialogs().question(frage, ui::Icon::Question, ui::kTitle, false))
                return false;
        }
        // The flag is true just when there were conflicts and the user agreed, as a no has already
        // returned above. Without conflicts it is false, so no consent is passed on that was not
        // given.
        modInventur::Korrigieren(session(), arbeit(), m_inventurID, zaehlungen, !konflikte.isEmpty(), &korrigiert);
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("Bestandskorrektur"), e);
        return false;
    }
    // what was corrected, one position a line
    QString bestaetigung = services::modLogbuch::Meldung(session(), db(), korrigiert.isEmpty() ? 1432 : 1431);
    // With nothing corrected the loop adds no line and message 1432 stands alone.
    for (const modInventur::Korrigiert& k : std::as_const(korrigiert)) {
        // Looked up by position, as the row number changes with sorting. When the row is not
        // found, designation and unit are left empty and the line still names position and
        // article.
        const int row = lv->findKey(QString::number(k.position));
        // trimmed before the line break is put in front, which trimming would take away again
        bestaetigung += u'\n'
            + QStringLiteral("Position %1: %2 %3, %4 -> %5 %6")
                  .arg(QString::number(k.position), k.artikelNr, row >= 0 ? lv->text(row, u"Bezeichnung") : QString(),
                      k.vorher.toGerman(), k.nachher.toGerman(), row >= 0 ? lv->text(row, u"ME") : QString())
                  .trimmed();
    }
    dialogs().message(bestaetigung, ui::Icon::Information);
    m_zaehlungen->close();
    using services::modPflichtfelder::FelderSperren;
    // Ends the counting: the locked button also stops ZaehlungBearbeiten and a second run.
    FelderSperren(true, { control(QStringLiteral("cmdDurchfuehren")) });
    // The correction lists and the closing become available now that there is a correction to
    // print and to close.
    FelderSperren(false,
        controls(QStringLiteral("optAbschluss"))
            + QList<QWidget*> { control(QStringLiteral("cmdAbschliessen")), control(QStringLiteral("cmdVorschau(1)")),
                control(QStringLiteral("cmdDrucken(1)")) });
    return true;
}

// Closes the stocktaking and opens the remaining lists. Returns true just when this window did the
// closing; after a failure cmdAbschliessen stays released, so it can be tried again.
bool frmInventur::Abschliessen()
{
    if (!m_gestartet || m_abgeschlossen)
        return false;
    try {
        if (!modInventur::Abschliessen(session(), arbeit(), m_inventurID)) {
            // another workstation closed it meanwhile
            services::modLogbuch::MeldungAnzeigen(
                session(), db(), dialogs(), modInventur::kMeldungAbgeschlossen, ui::Icon::Information);
            return false;
        }
    } catch (const modInventur::Schrittfehler& e) {
        // the mark that could not be cleared, then: closing failed
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        // The failed step is told first with its details, then message 202 says that the closing
        // as a whole did not succeed.
        SchrittFehlerMelden(e.schritt(), f.nummer, f.beschreibung, e.zeile());
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 202, ui::Icon::Critical);
        return false;
    } catch (const std::exception& e) {
        Session& s = session();
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        // Any other failure has no step to name, so a single log-book row carries message 202
        // itself.
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("InventurSperren aus: ") + systemName(), QStringLiteral("Fehler beim Aufheben der Inventursperre"),
            f.nummer, f.beschreibung, s.strAnwender, false, 202);
        return false;
    }
    // From here closing the window asks no question, and the next opening starts an empty wizard.
    m_abgeschlossen = true;
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 201, ui::Icon::Information);
    using services::modPflichtfelder::FelderSperren;
    FelderSperren(true, { control(QStringLiteral("cmdAbschliessen")), control(QStringLiteral("cmdDurchfuehren")) });
    // Adds the valuation to the lists that could be printed before; the print tab comes to the
    // front because nothing else is left to do.
    QList<QWidget*> frei = controls(QStringLiteral("optAbschluss")) + controls(QStringLiteral("optBewertung"))
        + controls(QStringLiteral("cmdVorschau")) + controls(QStringLiteral("cmdDrucken"));
    FelderSperren(false, frei);
    TabsSetzen({ Reiter::Korrektur, Reiter::Drucken }, Reiter::Drucken);
    return true;
}

// Prints or previews the list of one button pair. Index 1 with the second option checked gives
// kBerichte[1][1], the detailed correction list. A number of 0 means that no stocktaking exists
// yet to print.
void frmInventur::ListeDrucken(int index, bool vorschau)
{
    if (index < 0 || index > 2 || m_inventurID == 0)
        return;
    // Both branches are entries of the static table, so the reference stays valid after the
    // statement.
    const Bericht& b = control<ui::OptionButton>(QString::fromLatin1(kBerichte[index][1].option))->isChecked()
        ? kBerichte[index][1]
        : kBerichte[index][0];
    // Printing from the wizard leaves the stocktaking's status alone.
    BerichtDrucken(
        QString::fromLatin1(b.befehl), { session().lngMandant, m_inventurID }, QString::fromLatin1(b.bericht), vorschau);
}

// Lets the window close in three steps, each of which can keep it open: the typed count, the
// question about an unfinished stocktaking, and the base class. A stocktaking that was not started
// or is already closed skips the question.
void frmInventur::closeEvent(QCloseEvent* event)
{
    // a count typed into the editor is stored (or refused) before the question says the counts
    // are stored
    if (!SchliessenErlaubt()) {
        event->ignore();
        return;
    }
    if (m_gestartet && !m_abgeschlossen) {
        // the counts are stored as they are entered: the stocktaking can be continued later
        // (a question that cannot be read on a connection that failed keeps the window open)
        try {
            const QString text = services::modLogbuch::Meldung(session(), db(), 1433);
            // Without a yes the event is ignored and the window stays with its counts.
            if (!dialogs().question(text, ui::Icon::Information, QStringLiteral("ZRP Tarvik .QEL"), false)) {
                event->ignore();
                return;
            }
        } catch (const std::exception& e) {
            // Ignored before the failure is told, so the window stays open whatever happens while
            // logging on the same connection.
            event->ignore();
            Fehler(QStringLiteral("Form_QueryUnload"), e);
            return;
        }
    }
    // Reached just when nothing objected.
    printing::Listenfenster::closeEvent(event);
}

} // namespace tarvik::warehouse
