#include "warehouse/structure/frmLagerstamm.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/TableRow.h"
#include "db/UnitOfWork.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/structure/modLagerstruktur.h"
#include "warehouse/structure/modStellplatzanlage.h"
#include "warehouse/structure/tabLager.h"
#include "warehouse/structure/tabLagerbereiche.h"
#include "warehouse/structure/tabLagerzonen.h"
#include "warehouse/structure/tabStellplaetze.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tarvik::warehouse {

using services::frame::Action;
using services::frame::ChildList;
using services::frame::Empty;
using services::frame::FieldBinding;
using services::frame::KeyBinding;
using services::frame::LineTable;
using services::frame::Storage;
using services::frame::WindowSettings;
namespace field = services::frame::field;

namespace {

const char* const kFlags[][2] = { { "chkFlaechenlagerJN", "FlaechenlagerJN" }, { "chkSperrlagerJN", "SperrlagerJN" },
    { "chkProduktionslagerJN", "ProduktionslagerJN" }, { "chkMischlagerJN", "MischlagerJN" },
    { "chkRegallagerJN", "RegallagerJN" }, { "chkQuarantaenelagerJN", "QuarantaenelagerJN" },
    { "chkVerkaufslagerJN", "VerkaufslagerJN" }, { "chkMieteJN", "MieteJN" } };

const char* const kListen[] = { "lvLagerbereich", "lvLagerzonen", "lvStellplaetze" };
const char* const kNeu[] = { "cmdNeuBereich", "cmdNeuZone", "cmdNeuStellplatz" };

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

// A list column that shows a result column as the frame shows it.
ChildList::Column spalte(const char* header, int twips, const char* column)
{
    return { QString::fromUtf8(header), twips, latin(column) };
}

// "X" for a set flag, else empty.
ChildList::Column ja(const char* header, int twips, const char* column)
{
    const QString c = latin(column);
    return { QString::fromUtf8(header), twips, c,
        [c](const db::Row& r) { return r.boolean(c) ? QStringLiteral("X") : QString(); } };
}

ChildList::Column datum(const char* header, int twips, const char* column)
{
    const QString c = latin(column);
    return { QString::fromUtf8(header), twips, c,
        [c](const db::Row& r) { return services::frame::MaintenanceWindow::datumText(r.date(c)); } };
}

// The lock of an area, zone or bin: its box and the date beside it.
QList<FieldBinding> sperre(const char* box, const char* datumFeld)
{
    return { field::binding(latin(box), QStringLiteral("SperreJN"), Storage::Flag),
        field::binding(latin(datumFeld), QStringLiteral("DatumSperre"), Storage::DateTime, Empty::Null) };
}

// The key columns of the structure from the top; a level's line takes from its head the columns
// down to the head's own key (an area the warehouse's, a zone also the area's, a bin also the
// zone's).
const char* const kSchluessel[] = { "Mandant", "LagerID", "LagerbereichID", "LagerzoneID" };

// What the three levels share: the line table under its head (the shown warehouse, the chosen
// area, the chosen zone), its list and tab, the confirmations and the log-book row of a failed
// save (as the warehouse's: no detailed box, then message 3 or 4, a refusal by the database's
// rules among the failures), and a failed deletion told as the deletion service tells one
// (message 28 for a refusal by the database's rules, else its log-book row, the detailed box and
// message 5). Each level adds its key, fields and list columns.
LineTable ebene(frmLagerstamm::Zeilen zeilen, const char* table, const char* logFunction, const char* logEntry)
{
    LineTable t;
    t.table = latin(table);
    t.headTable = zeilen - 1; // the areas' head is the shown warehouse (-1)
    for (int i = 0; i < zeilen + 2; ++i)
        t.keyFromHead.append({ latin(kSchluessel[i]), latin(kSchluessel[i]) });
    t.listView = latin(kListen[zeilen]);
    t.newButton = latin(kNeu[zeilen]);
    t.tab = int(zeilen) + frmLagerstamm::ReiterBereiche;
    t.confirmSave = true;
    t.confirmDelete = true;
    t.changeReasons = true;
    t.speichern = { .funktion = latin(logFunction),
        .eintrag = QString::fromUtf8(logEntry),
        .integritaet = services::frame::Integritaet::AlsFehler };
    t.loeschen = services::frame::Loeschdienstprofil();
    return t;
}

// A level keyed by a number of the client's range, shown in its locked id box.
void nummeriert(LineTable& t, const char* idBox, const char* numberColumn, const char* numberRange)
{
    t.numberColumn = latin(numberColumn);
    t.key = LineTable::Key::NumberRange;
    t.numberRange = latin(numberRange);
    // A new area or zone is not taken into editing by its save: saving again adds a further one
    // with the next number, and one is changed once it is chosen in its list.
    t.addsAgain = true;
    // An area or zone deleted at another workstation while it stood chosen here is saved as a new
    // one with the next number: what was typed for it is not lost.
    t.addsWhenGone = true;
    t.fields.append(field::binding(latin(idBox), t.numberColumn, Storage::Integer).shownOnly());
}

// The last columns of every level's list: its lock and its stocktaking mark.
QList<ChildList::Column> kennzeichen(int datumBreite, const char* inventurDatum)
{
    return { ja("Gesperrt", 900, "SperreJN"), datum("Datum Sperre", datumBreite, "DatumSperre"),
        ja("Inventur", 900, "InventurJN"), datum(inventurDatum, datumBreite, "DatumInventur") };
}

LineTable bereiche()
{
    LineTable t = ebene(frmLagerstamm::ZeilenBereiche, "Lagerbereiche", "DatenAnlegenBearbeitenLagerbereich",
        "Fehler beim Speichern der Lagerbereiche");
    nummeriert(t, "txtDaten(7)", "LagerbereichID", "LGBer");
    t.fields.append(field::binding(QStringLiteral("txtDaten(8)"), QStringLiteral("Lagerbereich")).required());
    t.fields += sperre("chkSperreLagerbereichJN", "txtDaten(9)");
    t.columns = { spalte("ID", 700, "LagerbereichID"), spalte("Bereich", 2500, "Lagerbereich") };
    t.columns += kennzeichen(1800, "Datum Inventur");
    return t;
}

LineTable zonen()
{
    LineTable t = ebene(
        frmLagerstamm::ZeilenZonen, "Lagerzonen", "DatenAnlegenBearbeitenLagerzone", "Fehler beim Speichern der Lagerzonen");
    nummeriert(t, "txtDaten(10)", "LagerzoneID", "LGZon");
    t.fields.append(field::binding(QStringLiteral("txtDaten(12)"), QStringLiteral("Lagerzone")).required());
    for (const auto& [box, column] : { std::pair { "txtDaten(13)", "AnzahlGaenge" },
             std::pair { "txtDaten(14)", "AnzahlKanaele" }, std::pair { "txtDaten(15)", "AnzahlSeiten" } })
        t.fields.append(field::binding(latin(box), latin(column), Storage::Integer, Empty::Zero).required().numberChecked());
    t.fields += sperre("chkSperreLagerzoneJN", "txtDaten(11)");
    t.columns = { spalte("ID", 700, "LagerzoneID"), spalte("Beschreibung", 2200, "Lagerzone"),
        spalte("A.G.", 600, "AnzahlGaenge"), spalte("A.K.", 600, "AnzahlKanaele"), spalte("A.S.", 600, "AnzahlSeiten") };
    t.columns += kennzeichen(1800, "Datum In.");
    return t;
}

LineTable stellplaetze()
{
    LineTable t = ebene(frmLagerstamm::ZeilenStellplaetze, "Stellplaetze", "DatenAnlegenBearbeitenStellplatz",
        "Fehler beim Speichern der Stellplätze");
    // a new bin whose name the zone holds already: message 21, no log-book row
    t.speichern->integritaet = services::frame::Integritaet::Meldung;
    t.view = QStringLiteral("vw_Stellplaetze");
    // A bin is named by its position; the name box is locked and filled by the window.
    t.key = LineTable::Key::Typed;
    t.typedKey = { QStringLiteral("Stellplatz") };
    // A bin deleted at another workstation while it stood chosen here is saved again under its
    // name and position with what was typed, as a new bin: starting empty, in its site.
    t.addsWhenGone = true;
    // (not checked as mandatory: a new bin's name is made at the save, checkLine)
    t.fields = { field::binding(QStringLiteral("txtDaten(16)"), QStringLiteral("Stellplatz"), Storage::PlainText) };
    t.fields += sperre("chkSperreStellplatzJN", "txtDaten(17)");
    for (const auto& [box, column] :
        { std::pair { "txtDaten(19)", "Gang" }, std::pair { "txtDaten(20)", "Fach" }, std::pair { "txtDaten(21)", "Ebene" } })
        t.fields.append(
            field::binding(latin(box), latin(column), Storage::Integer, Empty::Zero).numberChecked().writtenOnInsert());
    for (const auto& [box, column] :
        { std::pair { "txtDaten(22)", "Laenge" }, std::pair { "txtDaten(23)", "Hoehe" }, std::pair { "txtDaten(24)", "Breite" } })
        t.fields.append(field::binding(latin(box), latin(column), Storage::Number, Empty::Zero).required().numberChecked());
    t.fields.append(
        field::binding(QStringLiteral("cmbPackmittelID"), QStringLiteral("PackmittelID"), Storage::Lookup).required());
    t.fields.append(
        field::binding(QStringLiteral("cmbMengeneinheit"), QStringLiteral("MengeneinheitID"), Storage::Lookup).required());
    // The load and the capacity left are the postings': shown, and set by the save from the
    // capacity (beforeLineWritten).
    t.fields.append(field::binding(QStringLiteral("txtDaten(25)"), QStringLiteral("GewichtFrei"), Storage::Number).shownOnly());
    t.fields.append(field::binding(QStringLiteral("txtDaten(26)"), QStringLiteral("GewichtBelegt"), Storage::Number).shownOnly());
    t.fields.append(
        field::binding(QStringLiteral("txtDaten(27)"), QStringLiteral("GewichtMax"), Storage::Number).numberChecked());
    t.fields.append(field::binding(QStringLiteral("chkMischstellplatzJN"), QStringLiteral("MischstellplatzJN"), Storage::Flag));
    t.columns = { spalte("Platz", 1500, "Stellplatz"), spalte("G.", 450, "Gang"), spalte("F.", 450, "Fach"),
        spalte("E.", 450, "Ebene"), spalte("L.", 600, "Laenge"), spalte("H.", 600, "Hoehe"), spalte("B.", 600, "Breite"),
        spalte("Pack.", 1200, "Packmittel"), spalte("ME.", 900, "Mengeneinheit"), spalte("Max.", 900, "GewichtMax"),
        spalte("Belegt", 900, "GewichtBelegt"), ja("Misch", 600, "MischstellplatzJN") };
    t.columns += kennzeichen(1600, "Datum In.");
    return t;
}

// The list column of a line table that shows `column`.
int listenspalte(const LineTable& t, const char* column)
{
    for (int i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].column == latin(column))
            return i;
    return -1;
}

// The value a save writes into `column`, or an invalid value when it writes none.
QVariant geschrieben(const db::ColumnValues& values, const QString& column)
{
    for (auto it = values.crbegin(); it != values.crend(); ++it)
        if (it->first.compare(column, Qt::CaseInsensitive) == 0)
            return it->second;
    return {};
}

void setzen(db::ColumnValues& values, const QString& column, const QVariant& value)
{
    for (auto& [c, v] : values)
        if (c.compare(column, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    values.append({ column, value });
}

} // namespace

WindowSettings frmLagerstamm::Einstellungen(frmLagerstamm* window)
{
    WindowSettings w;
    w.table = QStringLiteral("Lager");
    w.key = { QStringLiteral("LagerID"), QStringLiteral("txtDaten(0)"), QStringLiteral("Lage"), KeyBinding::Mode::NumberRange };
    w.editKind = 36;
    w.fields = { field::binding(QStringLiteral("cmbStandorte"), QStringLiteral("StandortID"), Storage::Lookup).required(),
        field::binding(QStringLiteral("txtDaten(1)"), QStringLiteral("Lager")).required(),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("Beschreibung"), Storage::Text, Empty::EmptyText) };
    // The lock is kept by the window, not the frame: checking the box asks first (message 18), and
    // No must leave the date as it stood, which the frame's lock box would empty.
    w.lockBox.clear();
    w.lockDate.clear();
    w.fields += sperre("chkSperreJN", "txtDaten(3)");
    for (const auto& flag : kFlags)
        w.fields.append(field::binding(latin(flag[0]), latin(flag[1]), Storage::Flag));
    for (const auto& [control, column] : { std::pair { "txtDaten(4)", "Groesse" }, std::pair { "txtDaten(5)", "MietkostenMonat" },
             std::pair { "txtDaten(6)", "NebenkostenMonat" } })
        w.fields.append(field::binding(latin(control), latin(column), Storage::Number, Empty::Zero).numberChecked());
    // A failed save: the log-book row without the detailed box, then message 3 or 4; an insert the
    // database refuses by its rules among the failures.
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des Lagers");
    w.speichern.integritaet = services::frame::Integritaet::AlsFehler;
    w.tabControl = QStringLiteral("SSTab");
    w.listsStoredOnClose = { latin(kListen[0]), latin(kListen[1]), latin(kListen[2]) };
    w.lineTables = { bereiche(), zonen(), stellplaetze() };
    w.functions = services::frame::standardFunctions(w.editKind);
    using services::frame::entry;
    for (int tab = ReiterBereiche; tab <= ReiterStellplaetze; ++tab) {
        w.functions.append(entry(1, QStringLiteral("1"), Action::SaveLine, tab));
        w.functions.append(entry(36, QStringLiteral("1"), Action::SaveLine, tab));
        w.functions.append(entry(36, QStringLiteral("2"), Action::DeleteLine, tab));
    }
    // "Markieren" marks the fields of the tab in front (create "2", edit "3")
    for (int tab = ReiterLager; tab <= ReiterStellplaetze; ++tab)
        for (const auto& [kind, id] : { std::pair { 1, "2" }, std::pair { 36, "3" } })
            w.functions.append(entry(kind, latin(id), Action::Custom, tab, [window, tab] { window->Markieren(tab); }));
    return w;
}

frmLagerstamm::frmLagerstamm(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(QStringLiteral("frmLagerstamm"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    kopf->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblMandant")), 0, 0);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMandanten")), 0, 1);
    kopf->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblStandort")), 0, 2);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbStandorte")), 0, 3);
    layout->addLayout(kopf);
    layout->addWidget(ui::makeControl<ui::TabControl>(this, QStringLiteral("SSTab")), 3);
    setSettings(Einstellungen(this));
    // The tabs' fields are made before the boxes below them, so that Tab leads from the site
    // through the shown tab's fields to the function box.
    addTabPage(new tabLager);
    addTabPage(new tabLagerbereiche);
    addTabPage(new tabLagerzonen);
    addTabPage(new tabStellplaetze);
    layout->addWidget(services::frame::FusszeileErstellen(this, { .stacked = true }));
    retranslateUi();
    Abhaengigkeiten();
}

void frmLagerstamm::retranslateUi()
{
    setWindowTitle(QStringLiteral("Lagerstamm"));
    ui::setCaption(control(QStringLiteral("lblMandant")), QStringLiteral("Mandant:"));
    ui::setCaption(control(QStringLiteral("lblStandort")), QStringLiteral("Standort:"));
    for (services::frame::TabPage* page : tabPages())
        page->retranslateUi();
}

QString frmLagerstamm::text(int index) const
{
    auto* box = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), index));
    return box ? box->text().trimmed() : QString();
}

void frmLagerstamm::setText(int index, const QString& t)
{
    if (auto* box = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), index)))
        box->setText(t);
}

void frmLagerstamm::SperreFragen(const char* box, const char* datumFeld, qint32 meldung)
{
    auto* b = control<ui::CheckBox>(latin(box));
    connect(b, &QCheckBox::clicked, this, [this, b, datumFeld, meldung](bool an) {
        if (an && meldung > 0
            && !dialogs().question(
                services::modLogbuch::Meldung(session(), db(), meldung), ui::Icon::Information, ui::kTitle, false)) {
            b->setChecked(false);
            return;
        }
        control<ui::TextBox>(latin(datumFeld))
            ->setText(an ? MaintenanceWindow::datumText(QDateTime::currentDateTime()) : QString());
    });
}

void frmLagerstamm::Abhaengigkeiten()
{
    SperreFragen("chkSperreJN", "txtDaten(3)", 18);
    SperreFragen("chkSperreLagerbereichJN", "txtDaten(9)", 19);
    SperreFragen("chkSperreLagerzoneJN", "txtDaten(11)", 20);
    SperreFragen("chkSperreStellplatzJN", "txtDaten(17)", 0);
    auto* regal = control<ui::CheckBox>(QStringLiteral("chkRegallagerJN"));
    connect(regal, &QCheckBox::toggled, this,
        [this](bool an) { control<ui::TabControl>(QStringLiteral("SSTab"))->setTabEnabled(ReiterStellplaetze, an); });
    auto* miete = control<ui::CheckBox>(QStringLiteral("chkMieteJN"));
    connect(miete, &QCheckBox::toggled, this, [this](bool an) { control(QStringLiteral("txtDaten(5)"))->setEnabled(an); });
    connect(miete, &QCheckBox::clicked, this, [this](bool an) { setText(5, an ? QStringLiteral("0") : QString()); });
    control<ui::TabControl>(QStringLiteral("SSTab"))->setTabEnabled(ReiterStellplaetze, false);
    control(QStringLiteral("txtDaten(5)"))->setEnabled(false);

    // A click below the rows lets go of the chosen area, zone or bin: its boxes are emptied, and
    // the next save adds a new one.
    for (int table = ZeilenBereiche; table <= ZeilenStellplaetze; ++table) {
        m_listen[size_t(table)] = control<ui::ListView>(latin(kListen[table]));
        m_listen[size_t(table)]->viewport()->installEventFilter(this);
    }
    for (int i : { 4, 5, 6 }) {
        auto* box = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i));
        connect(box, &ui::TextBase::focusOut, this,
            [this, box] { services::modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *box); });
    }
    // The name of a new bin follows its position.
    for (int i : { 19, 20, 21 })
        connect(control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i)), &ui::TextBase::focusOut, this,
            [this] { StellplatzNameBilden(); });
}

bool frmLagerstamm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int table = ZeilenBereiche; table <= ZeilenStellplaetze; ++table) {
            ui::ListView* liste = m_listen[size_t(table)];
            if (!liste || watched != liste->viewport()
                || liste->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != nullptr)
                continue;
            liste->clearSelection();
            liste->setCurrentItem(nullptr);
            chooseLine(table, {});
        }
    }
    return MaintenanceWindow::eventFilter(watched, event);
}

void frmLagerstamm::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Standorte"), QStringLiteral("zrp_Standorte"), mandant, false);
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Packmittel"), QStringLiteral("zrp_Packmittel"), mandant, false);
    ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mengeneinheit"), QStringLiteral("zrp_Mengeneinheit"), mandant, false);
    auto* mandanten = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    mandanten->setValue(mandant);
    services::modPflichtfelder::FelderSperren(true, { mandanten });
    control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->setValue(QString::number(s.lngStandort));
}

void frmLagerstamm::NachAnzeigen()
{
    KopfZeigen();
    control<ui::TabControl>(QStringLiteral("SSTab"))
        ->setTabEnabled(ReiterStellplaetze, control<ui::CheckBox>(QStringLiteral("chkRegallagerJN"))->isChecked());
    control(QStringLiteral("txtDaten(5)"))->setEnabled(control<ui::CheckBox>(QStringLiteral("chkMieteJN"))->isChecked());
}

void frmLagerstamm::NachOeffnen(bool)
{
    // The client box is locked and comes first: the typing starts in the warehouse's name.
    control(QStringLiteral("txtDaten(1)"))->setFocus(Qt::OtherFocusReason);
}

QString frmLagerstamm::DokumentationsText() const
{
    const int tab = aktuellerTab();
    return tab == ReiterLager ? QString() : control<ui::TabControl>(QStringLiteral("SSTab"))->tabText(tab);
}

QList<QWidget*> frmLagerstamm::Pflichtfelder() const
{
    return PflichtfelderTab(ReiterLager);
}

void frmLagerstamm::Markieren(int tab)
{
    const auto felder = [this](std::initializer_list<const char*> names) {
        QList<QWidget*> list;
        for (const char* n : names)
            list.append(control(latin(n)));
        return list;
    };
    QList<QWidget*> list;
    switch (tab) {
    case ReiterLager:
        list = felder({ "cmbMandanten", "cmbStandorte", "txtDaten(1)" });
        if (bolAnlegen() && control<ui::CheckBox>(QStringLiteral("chkMieteJN"))->isChecked())
            list.append(control(QStringLiteral("txtDaten(5)")));
        break;
    case ReiterBereiche:
        list = bolAnlegen() ? felder({ "txtDaten(8)", "txtDaten(9)" }) : felder({ "txtDaten(8)" });
        break;
    case ReiterZonen:
        list = felder({ "txtDaten(12)", "txtDaten(13)", "txtDaten(14)", "txtDaten(15)" });
        break;
    default:
        list = felder({ "cmbMandanten", "cmbStandorte", "txtDaten(16)", "txtDaten(22)", "txtDaten(23)", "txtDaten(24)",
            "cmbPackmittelID", "cmbMengeneinheit" });
        break;
    }
    list.removeAll(nullptr);
    services::modPflichtfelder::PflichtfelderMarkieren(true, list);
}

QList<QWidget*> frmLagerstamm::PflichtfelderTab(int tab) const
{
    QList<QWidget*> list = MaintenanceWindow::PflichtfelderTab(tab);
    if (tab == ReiterLager && control<ui::CheckBox>(QStringLiteral("chkMieteJN"))->isChecked())
        list.append(control(QStringLiteral("txtDaten(5)")));
    return list;
}

void frmLagerstamm::StellplatzNameBilden()
{
    // A bin in editing keeps its name.
    if (!chosenLine(ZeilenStellplaetze).isEmpty())
        return;
    qint32 teile[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        teile[i] = text(19 + i).toInt(&ok);
        if (!ok || teile[i] < 0)
            return;
    }
    setText(16, modStellplatzanlage::Stellplatzname(teile[0], teile[1], teile[2]));
}

void frmLagerstamm::KopfZeigen()
{
    const auto gewaehlt = [this](int table) {
        const QVariantList key = chosenLine(table);
        if (key.isEmpty())
            return QString();
        // each level's number and name, as its list shows them
        const std::pair<const char16_t*, const char16_t*> zellen[]
            = { { u"LagerbereichID", u"Lagerbereich" }, { u"LagerzoneID", u"Lagerzone" }, { u"Stellplatz", u"Gang" } };
        auto* liste = control<ui::ListView>(latin(kListen[table]));
        const int row = liste->findKey(lineKeyText(key));
        const auto& [nummer, name] = zellen[table];
        return row < 0 ? lineKeyText(key) : liste->text(row, nummer) + QStringLiteral(" – ") + liste->text(row, name);
    };
    const QString bereich = gewaehlt(ZeilenBereiche);
    ui::setCaption(control(QStringLiteral("lblBereich")),
        bereich.isEmpty() ? QString::fromUtf8("Kein Lagerbereich gewählt: bitte auf der Registerkarte „Lagerbereiche“ einen "
                                              "Bereich anklicken.")
                          : QStringLiteral("Lagerbereich: ") + bereich);
    const QString zone = gewaehlt(ZeilenZonen);
    ui::setCaption(control(QStringLiteral("lblZone")),
        zone.isEmpty()
            ? QString::fromUtf8("Keine Lagerzone gewählt: bitte auf der Registerkarte „Lagerzonen“ eine Zone anklicken.")
            : QStringLiteral("Lagerzone: ") + zone);
}

void frmLagerstamm::lineChosen(int table)
{
    if (table != ZeilenStellplaetze)
        KopfZeigen();
    if (table != ZeilenStellplaetze)
        return;
    auto* liste = control<ui::ListView>(latin(kListen[table]));
    const int inventur = listenspalte(settings().lineTables.at(table), "InventurJN");
    if (!chosenLine(table).isEmpty() && !liste->text(liste->selectedRow(), inventur).isEmpty()) {
        // a bin under stocktaking is not taken into editing
        liste->clearSelection();
        chooseLine(table, {});
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), Lagerfehler::Inventur, ui::Icon::Information);
        return;
    }
    const bool gewaehlt = !chosenLine(table).isEmpty();
    QList<QWidget*> position;
    for (int i : { 19, 20, 21 })
        position.append(control(ui::controlName(QStringLiteral("txtDaten"), i)));
    // A bin in editing keeps its name and position.
    services::modPflichtfelder::FelderSperren(gewaehlt, position);
    if (gewaehlt || chosenLine(ZeilenZonen).isEmpty())
        return;
    // A new bin is proposed a capacity of 1000 kg (an empty box would store 1 kg, on which no
    // posting fits), and the first bin of an empty zone its position and sizes.
    setText(27, QStringLiteral("1000"));
    if (liste->rowCount() == 0) {
        for (int i : { 19, 20, 21 })
            setText(i, QStringLiteral("1"));
        for (int i : { 22, 23, 24 })
            setText(i, QStringLiteral("0"));
        StellplatzNameBilden();
    }
    // a proposal is not an entry of the person's
    StandMerken(tabPages().value(ReiterStellplaetze));
}

bool frmLagerstamm::checkLine(int table)
{
    Session& s = session();
    // An area is saved under the warehouse shown, a zone under the area chosen: their boxes are
    // mandatory as the site is.
    QList<QWidget*> pflicht { control(QStringLiteral("cmbStandorte")) };
    if (table == ZeilenBereiche || table == ZeilenZonen)
        pflicht.append(control(QStringLiteral("txtDaten(0)")));
    if (table == ZeilenZonen)
        pflicht.append(control(QStringLiteral("txtDaten(8)")));
    if (services::modPflichtfelder::PflichtfelderPruefen(s, db(), dialogs(), pflicht))
        return false;
    const bool neu = chosenLine(table).isEmpty();
    if (table == ZeilenStellplaetze) {
        if (neu) {
            // A new bin is named from its position also when the focus never left the position
            // boxes (a position taken as proposed, or the function box run from the keyboard).
            for (int i : { 19, 20, 21 })
                if (text(i).isEmpty())
                    setText(i, QStringLiteral("1"));
            setText(16, QString());
            StellplatzNameBilden();
            if (text(16).isEmpty()) {
                services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 15, ui::Icon::Critical);
                return false;
            }
        }
    }
    return true;
}

void frmLagerstamm::beforeLineWritten(
    db::UnitOfWork& unit, int table, const QVariantList& head, services::frame::LineRequest& line)
{
    const bool neu = line.asRead.isEmpty(); // no line chosen, or the chosen one gone meanwhile
    db::ColumnValues& werte = line.values;
    if (neu)
        setzen(werte, QStringLiteral("StandortID"), control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->value().toInt());
    if (table != ZeilenStellplaetze)
        return;
    const QString name = geschrieben(werte, QStringLiteral("Stellplatz")).toString();
    // an empty capacity is 1 kg
    const Decimal max = Decimal::fromVariant(geschrieben(werte, QStringLiteral("GewichtMax"))).value_or(Decimal(1));
    setzen(werte, QStringLiteral("GewichtMax"), modLagerstruktur::gewicht(max));
    if (neu) {
        // A new bin starts empty; a name the zone has already is refused, not changed.
        if (modLagerstruktur::StellplatzVorhanden(unit, head, name))
            throw db::DbError(db::ErrorCategory::Integrity,
                QString::fromUtf8("Den Stellplatz %1 gibt es in der Zone schon.").arg(db::quotedValue(name)));
        setzen(werte, QStringLiteral("GewichtBelegt"), modLagerstruktur::gewicht(Decimal()));
        setzen(werte, QStringLiteral("GewichtFrei"), modLagerstruktur::gewicht(max));
        return;
    }
    // A change keeps the load and sets the capacity left anew; a bin that went under stocktaking
    // meanwhile is refused (the row as read differs then, so the change is refused as a conflict).
    const Decimal belegt = Decimal::fromVariant(line.asRead.value(QStringLiteral("GewichtBelegt"))).value_or(Decimal());
    setzen(werte, QStringLiteral("GewichtFrei"), modLagerstruktur::gewicht(modLagerstruktur::frei(max, belegt)));
}

void frmLagerstamm::beforeLineDeleted(db::UnitOfWork& unit, int table, const QVariantList& head, const QVariantList& key)
{
    if (table == ZeilenStellplaetze)
        modLagerstruktur::StellplatzLeer(unit, head, key.value(0).toString());
}

} // namespace tarvik::warehouse
