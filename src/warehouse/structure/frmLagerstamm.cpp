#include "warehouse/structure/frmLagerstamm.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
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
using services::frame::Empty;
using services::frame::FieldBinding;
using services::frame::FunctionEntry;
using services::frame::KeyBinding;
using services::frame::Storage;
using services::frame::WindowSettings;

namespace {

const char* const kFlags[][2] = { { "chkFlaechenlagerJN", "FlaechenlagerJN" }, { "chkSperrlagerJN", "SperrlagerJN" },
    { "chkProduktionslagerJN", "ProduktionslagerJN" }, { "chkMischlagerJN", "MischlagerJN" },
    { "chkRegallagerJN", "RegallagerJN" }, { "chkQuarantaenelagerJN", "QuarantaenelagerJN" },
    { "chkVerkaufslagerJN", "VerkaufslagerJN" }, { "chkMieteJN", "MieteJN" } };

// One row of a list view, read by column.
struct Zeile {
    ui::ListView* liste;
    int row;
    QString text(int column) const { return liste->text(row, column); }
    Qt::CheckState checkState(int) const { return liste->isChecked(row) ? Qt::Checked : Qt::Unchecked; }
};

QString ja(const db::Row& r, const char* column)
{
    return r.boolean(QString::fromLatin1(column)) ? QStringLiteral("X") : QString();
}

QString datum(const db::Row& r, const char* column)
{
    return services::frame::MaintenanceWindow::datumText(r.date(QString::fromLatin1(column)));
}

QString zahl(const QVariant& v)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->toGerman() : QString();
}

} // namespace

WindowSettings frmLagerstamm::Einstellungen(frmLagerstamm* window)
{
    WindowSettings w;
    w.table = QStringLiteral("Lager");
    w.key = { QStringLiteral("LagerID"), QStringLiteral("txtDaten(0)"), QStringLiteral("Lage"), KeyBinding::Mode::NumberRange };
    w.editKind = 36;
    FieldBinding standort { QStringLiteral("cmbStandorte"), QStringLiteral("StandortID"), Storage::Lookup };
    standort.mandatory = true;
    FieldBinding name { QStringLiteral("txtDaten(1)"), QStringLiteral("Lager") };
    name.mandatory = true;
    w.fields
        = { standort, name, { QStringLiteral("txtDaten(2)"), QStringLiteral("Beschreibung"), Storage::Text, Empty::EmptyText } };
    // The lock is kept by the window, not the frame: checking the box asks first (message 18), and
    // No must leave the date as it stood, which the frame's lock box would empty.
    w.lockBox.clear();
    w.lockDate.clear();
    w.fields.append({ QStringLiteral("chkSperreJN"), QStringLiteral("SperreJN"), Storage::Flag });
    w.fields.append({ QStringLiteral("txtDaten(3)"), QStringLiteral("DatumSperre"), Storage::DateTime, Empty::Null });
    for (const auto& flag : kFlags)
        w.fields.append({ QString::fromLatin1(flag[0]), QString::fromLatin1(flag[1]), Storage::Flag });
    for (const auto& [control, column] : { std::pair { "txtDaten(4)", "Groesse" }, std::pair { "txtDaten(5)", "MietkostenMonat" },
             std::pair { "txtDaten(6)", "NebenkostenMonat" } }) {
        FieldBinding f { QString::fromLatin1(control), QString::fromLatin1(column), Storage::Number, Empty::Zero };
        f.numberCheck = true;
        w.fields.append(f);
    }
    w.logEntry = QStringLiteral("Fehler beim Speichern des Lagers");
    w.logDetails = true;
    w.tabControl = QStringLiteral("SSTab");
    w.listsStoredOnClose = { QStringLiteral("lvLagerbereich"), QStringLiteral("lvLagerzonen"), QStringLiteral("lvStellplaetze") };
    w.functions = services::frame::standardFunctions(w.editKind);
    for (int tab = ReiterBereiche; tab <= ReiterStellplaetze; ++tab) {
        for (int kind : { 1, 36 }) {
            FunctionEntry save;
            save.kind = kind;
            save.id = QStringLiteral("1");
            save.action = Action::Custom;
            save.tab = tab;
            save.custom = [window, tab] { window->TabSpeichern(tab); };
            w.functions.append(save);
        }
        FunctionEntry remove;
        remove.kind = 36;
        remove.id = QStringLiteral("2");
        remove.action = Action::Custom;
        remove.tab = tab;
        remove.custom = [window, tab] { window->TabLoeschen(tab); };
        w.functions.append(remove);
    }
    // "Markieren" marks the fields of the tab in front (create "2", edit "3")
    for (int tab = ReiterLager; tab <= ReiterStellplaetze; ++tab) {
        for (const auto& [kind, id] : { std::pair { 1, "2" }, std::pair { 36, "3" } }) {
            FunctionEntry mark;
            mark.kind = kind;
            mark.id = QString::fromLatin1(id);
            mark.action = Action::Custom;
            mark.tab = tab;
            mark.custom = [window, tab] { window->Markieren(tab); };
            w.functions.append(mark);
        }
    }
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

qint32 frmLagerstamm::feldZahl(int index) const
{
    return text(index).toInt();
}

void frmLagerstamm::SperreFragen(const char* box, const char* datumFeld, qint32 meldung)
{
    auto* b = control<ui::CheckBox>(QString::fromLatin1(box));
    connect(b, &QCheckBox::clicked, this, [this, b, datumFeld, meldung](bool an) {
        if (an && meldung > 0
            && !dialogs().question(
                services::modLogbuch::Meldung(session(), db(), meldung), ui::Icon::Information, ui::kTitle, false)) {
            b->setChecked(false);
            return;
        }
        control<ui::TextBox>(QString::fromLatin1(datumFeld))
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

    connect(control<ui::ListView>(QStringLiteral("lvLagerbereich")), &ui::ListView::rowClicked, this,
        &frmLagerstamm::BereichGewaehlt);
    connect(control<ui::ListView>(QStringLiteral("lvLagerzonen")), &ui::ListView::rowClicked, this, &frmLagerstamm::ZoneGewaehlt);
    // A click below the rows lets go of the chosen area or zone: its fields are emptied, and
    // the next save adds a new one.
    for (const char* name : { "lvLagerbereich", "lvLagerzonen" })
        control<ui::ListView>(QString::fromLatin1(name))->viewport()->installEventFilter(this);
    auto* plaetze = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    connect(plaetze, &ui::ListView::rowClicked, this, &frmLagerstamm::StellplatzGewaehlt);
    connect(plaetze, &ui::ListView::rowChecked, this, [this, plaetze](int row, bool an) {
        if (!an)
            return;
        // a bin under stocktaking cannot be taken into editing
        if (!plaetze->text(row, 13).isEmpty()) {
            plaetze->setChecked(row, false);
            services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), Lagerfehler::Inventur, ui::Icon::Information);
            return;
        }
        for (int other = 0; other < plaetze->rowCount(); ++other)
            if (other != row)
                plaetze->setChecked(other, false);
    });
    for (int i : { 13, 14, 15, 19, 20, 21, 22, 23, 24, 27 }) {
        auto* box = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i));
        connect(box, &ui::TextBase::focusOut, this, [this, box, i] {
            services::modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *box);
            if (i >= 19 && i <= 21)
                StellplatzNameBilden();
        });
    }
}

bool frmLagerstamm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const char* name : { "lvLagerbereich", "lvLagerzonen" }) {
            auto* liste = control<ui::ListView>(QString::fromLatin1(name));
            if (watched != liste->viewport() || liste->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != nullptr)
                continue;
            liste->clearSelection();
            liste->setCurrentItem(nullptr);
            if (liste->objectName() == QLatin1String("lvLagerbereich"))
                BereichGewaehlt(-1);
            else {
                ZoneGewaehlt(-1);
                control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
            }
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
    control<ui::TabControl>(QStringLiteral("SSTab"))
        ->setTabEnabled(ReiterStellplaetze, control<ui::CheckBox>(QStringLiteral("chkRegallagerJN"))->isChecked());
    control(QStringLiteral("txtDaten(5)"))->setEnabled(control<ui::CheckBox>(QStringLiteral("chkMieteJN"))->isChecked());
    LagerbereicheAnzeigen();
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
            list.append(control(QString::fromLatin1(n)));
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
    const auto felder = [this](std::initializer_list<const char*> names) {
        QList<QWidget*> list { control(QStringLiteral("cmbStandorte")) };
        for (const char* n : names)
            list.append(control(QString::fromLatin1(n)));
        return list;
    };
    switch (tab) {
    case ReiterBereiche:
        return felder({ "txtDaten(0)", "txtDaten(8)" });
    case ReiterZonen:
        return felder({ "txtDaten(0)", "txtDaten(7)", "txtDaten(12)", "txtDaten(13)", "txtDaten(14)", "txtDaten(15)" });
    case ReiterStellplaetze:
        return felder({ "txtDaten(0)", "txtDaten(7)", "txtDaten(10)", "txtDaten(16)", "txtDaten(22)", "txtDaten(23)",
            "txtDaten(24)", "cmbPackmittelID", "cmbMengeneinheit" });
    default:
        break;
    }
    QList<QWidget*> list = MaintenanceWindow::PflichtfelderTab(tab);
    if (control<ui::CheckBox>(QStringLiteral("chkMieteJN"))->isChecked())
        list.append(control(QStringLiteral("txtDaten(5)")));
    return list;
}

void frmLagerstamm::LagerbereicheAnzeigen()
{
    for (const char* name : { "lvLagerbereich", "lvLagerzonen", "lvStellplaetze" })
        control<ui::ListView>(QString::fromLatin1(name))->clearItems();
    auto* liste = control<ui::ListView>(QStringLiteral("lvLagerbereich"));
    if (!zeigtDatensatz() || text(0).isEmpty())
        return;
    const db::RowSet rs = modLagerstruktur::Bereiche(db(), session().lngMandant, feldZahl(0));
    for (const db::Row r : rs)
        liste->addItem({ r.text(QStringLiteral("LagerbereichID")), r.text(QStringLiteral("Lagerbereich")), ja(r, "SperreJN"),
                           datum(r, "DatumSperre"), ja(r, "InventurJN"), datum(r, "DatumInventur") },
            r.text(QStringLiteral("LagerbereichID")));
    if (rs.isEmpty()) {
        setText(7, {});
        setText(8, {});
    }
}

void frmLagerstamm::BereichGewaehlt(int row)
{
    control<ui::ListView>(QStringLiteral("lvLagerzonen"))->clearItems();
    control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
    auto* liste = control<ui::ListView>(QStringLiteral("lvLagerbereich"));
    auto* sperre = control<ui::CheckBox>(QStringLiteral("chkSperreLagerbereichJN"));
    if (row < 0 || row >= liste->rowCount()) {
        for (int i : { 7, 8, 9 })
            setText(i, {});
        sperre->setChecked(false);
        return;
    }
    const Zeile zeile { liste, row };
    const Zeile* item = &zeile;
    setText(7, item->text(0));
    setText(8, item->text(1));
    sperre->setChecked(item->text(2) == QLatin1String("X"));
    setText(9, item->text(3));
    for (int i = 10; i <= 15; ++i)
        setText(i, {});
    LagerzonenAnzeigen();
}

void frmLagerstamm::LagerzonenAnzeigen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvLagerzonen"));
    liste->clearItems();
    const db::RowSet rs = modLagerstruktur::Zonen(db(), session().lngMandant, feldZahl(0), feldZahl(7));
    for (const db::Row r : rs)
        liste->addItem(
            { r.text(QStringLiteral("LagerzoneID")), r.text(QStringLiteral("Lagerzone")), r.text(QStringLiteral("AnzahlGaenge")),
                r.text(QStringLiteral("AnzahlKanaele")), r.text(QStringLiteral("AnzahlSeiten")), ja(r, "SperreJN"),
                datum(r, "DatumSperre"), ja(r, "InventurJN"), datum(r, "DatumInventur") },
            r.text(QStringLiteral("LagerzoneID")));
    if (rs.isEmpty()) {
        for (int i = 10; i <= 15; ++i)
            setText(i, {});
        control<ui::CheckBox>(QStringLiteral("chkSperreLagerzoneJN"))->setChecked(false);
    }
}

void frmLagerstamm::ZoneGewaehlt(int row)
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvLagerzonen"));
    auto* sperre = control<ui::CheckBox>(QStringLiteral("chkSperreLagerzoneJN"));
    if (row < 0 || row >= liste->rowCount()) {
        for (int i = 10; i <= 15; ++i)
            setText(i, {});
        sperre->setChecked(false);
        return;
    }
    const Zeile zeile { liste, row };
    const Zeile* item = &zeile;
    setText(10, item->text(0));
    sperre->setChecked(item->text(5) == QLatin1String("X"));
    setText(11, item->text(6));
    setText(12, item->text(1));
    setText(13, item->text(2));
    setText(14, item->text(3));
    setText(15, item->text(4));
    StellplaetzeAnzeigen();
    QList<QWidget*> position;
    for (int i : { 19, 20, 21 })
        position.append(control(ui::controlName(QStringLiteral("txtDaten"), i)));
    services::modPflichtfelder::FelderSperren(false, position);
    setText(16, {});
    setText(17, {});
}

void frmLagerstamm::StellplaetzeAnzeigen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    liste->clearItems();
    const db::RowSet rs = db().call(QStringLiteral("zrp_Stellplaetze"),
        { { QStringLiteral("@LagerID"), feldZahl(0) }, { QStringLiteral("@Mandant"), session().lngMandant },
            { QStringLiteral("@StandortID"), control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->value().toInt() },
            { QStringLiteral("@LagerbereichID"), feldZahl(7) }, { QStringLiteral("@LagerzoneID"), feldZahl(10) } });
    for (const db::Row r : rs)
        liste->addItem({ r.text(QStringLiteral("Stellplatz")), r.text(QStringLiteral("Gang")), r.text(QStringLiteral("Fach")),
                           r.text(QStringLiteral("Ebene")), zahl(r.value(QStringLiteral("Laenge"))),
                           zahl(r.value(QStringLiteral("Hoehe"))), zahl(r.value(QStringLiteral("Breite"))),
                           r.text(QStringLiteral("PackmittelID")), r.text(QStringLiteral("Packmittel")),
                           r.text(QStringLiteral("MengeneinheitID")), r.text(QStringLiteral("Mengeneinheit")), ja(r, "SperreJN"),
                           datum(r, "DatumSperre"), ja(r, "InventurJN"), datum(r, "DatumInventur"),
                           zahl(r.value(QStringLiteral("GewichtFrei"))), zahl(r.value(QStringLiteral("GewichtBelegt"))),
                           zahl(r.value(QStringLiteral("GewichtMax"))), ja(r, "MischstellplatzJN") },
            r.text(QStringLiteral("Stellplatz")));
    if (rs.isEmpty()) {
        // the first bin of an empty zone
        for (int i : { 19, 20, 21 })
            setText(i, QStringLiteral("1"));
        for (int i : { 22, 23, 24 })
            setText(i, QStringLiteral("0"));
        setText(16, QStringLiteral("01-01-01"));
        setText(25, QStringLiteral("1000"));
        setText(26, QStringLiteral("0"));
        setText(27, QStringLiteral("1000"));
        control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->setListIndex(-1);
        control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->setListIndex(-1);
    }
}

void frmLagerstamm::StellplatzGewaehlt(int row)
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    if (row < 0 || row >= liste->rowCount())
        return;
    const Zeile zeile { liste, row };
    const Zeile* item = &zeile;
    setText(16, item->text(0));
    control<ui::CheckBox>(QStringLiteral("chkSperreStellplatzJN"))->setChecked(item->text(11) == QLatin1String("X"));
    setText(17, item->text(12));
    for (int i = 0; i < 6; ++i)
        setText(19 + i, item->text(1 + i));
    setText(25, item->text(15));
    setText(26, item->text(16));
    setText(27, item->text(17));
    control<ui::CheckBox>(QStringLiteral("chkMischstellplatzJN"))->setChecked(item->text(18) == QLatin1String("X"));
    control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->setValue(item->text(7));
    control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->setValue(item->text(9));
    QList<QWidget*> position;
    for (int i : { 19, 20, 21 })
        position.append(control(ui::controlName(QStringLiteral("txtDaten"), i)));
    services::modPflichtfelder::FelderSperren(item->checkState(0) == Qt::Checked, position);
}

void frmLagerstamm::StellplatzLeeren()
{
    for (int i : { 16, 17 })
        setText(i, {});
    for (int i = 19; i <= 27; ++i)
        setText(i, {});
    control<ui::CheckBox>(QStringLiteral("chkSperreStellplatzJN"))->setChecked(false);
    control<ui::CheckBox>(QStringLiteral("chkMischstellplatzJN"))->setChecked(false);
    control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->setListIndex(-1);
    control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->setListIndex(-1);
    QList<QWidget*> position;
    for (int i : { 19, 20, 21 })
        position.append(control(ui::controlName(QStringLiteral("txtDaten"), i)));
    services::modPflichtfelder::FelderSperren(false, position);
}

bool frmLagerstamm::Fehlschlag(const std::exception& e, bool neu, const QString& funktion, const QString& eintrag)
{
    Session& s = session();
    if (const auto* lf = dynamic_cast<const Lagerfehler*>(&e)) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), lf->meldung(), ui::Icon::Information);
        return false;
    }
    if (const auto* de = dynamic_cast<const db::DbError*>(&e); de && de->category() == db::ErrorCategory::Integrity) {
        services::modLogbuch::MeldungAnzeigen(
            s, db(), dialogs(), funktion.startsWith(QLatin1String("Loeschen")) ? 28 : 21, ui::Icon::Critical);
        return false;
    }
    const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
    const bool geschrieben
        = services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            funktion + QStringLiteral(" aus: ") + systemName(), eintrag, f.nummer, f.beschreibung, s.strAnwender, true, 0);
    services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), geschrieben ? (neu ? 3 : 4) : (neu ? 0 : 1), ui::Icon::Critical);
    return false;
}

void frmLagerstamm::StellplatzNameBilden()
{
    qint32 teile[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        teile[i] = text(19 + i).toInt(&ok);
        if (!ok || teile[i] < 0)
            return;
    }
    setText(16, modStellplatzanlage::Stellplatzname(teile[0], teile[1], teile[2]));
}

bool frmLagerstamm::TabSpeichern(int tab)
{
    Session& s = session();
    if (tab == ReiterStellplaetze) {
        // A new bin is named from its position also when the focus never left the position
        // boxes (a position taken as proposed, or the function box run from the keyboard): the
        // name box is locked and cannot be corrected by hand.
        auto* liste = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
        const int auswahl = liste->selectedRow();
        if (auswahl < 0 || !liste->isChecked(auswahl))
            StellplatzNameBilden();
    }
    if (services::modPflichtfelder::PflichtfelderPruefen(s, db(), dialogs(), PflichtfelderTab(tab)))
        return false;
    const qint32 standort = control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->value().toInt();
    const auto sperrdatum = [this](int i) { return MaintenanceWindow::datumAusText(text(i), nullptr); };
    bool neu = true;
    const auto grund = [&](bool aendern) -> qint32 {
        if (!aendern || !bolAenderungsgrundAngeben)
            return 0;
        return search().Aenderungsgrund();
    };
    try {
        modLagerstruktur::Ergebnis e;
        if (tab == ReiterBereiche) {
            neu = text(7).isEmpty();
            const qint32 g = grund(!neu);
            if (g == -1) {
                services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 12, ui::Icon::Critical);
                return false;
            }
            e = modLagerstruktur::BereichSpeichern(s, db(),
                { standort, feldZahl(0), feldZahl(7), text(8),
                    control<ui::CheckBox>(QStringLiteral("chkSperreLagerbereichJN"))->isChecked(), sperrdatum(9) },
                g);
        } else if (tab == ReiterZonen) {
            neu = text(10).isEmpty();
            const qint32 g = grund(!neu);
            if (g == -1) {
                services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 12, ui::Icon::Critical);
                return false;
            }
            e = modLagerstruktur::ZoneSpeichern(s, db(),
                { standort, feldZahl(0), feldZahl(7), feldZahl(10), text(12), feldZahl(13), feldZahl(14), feldZahl(15),
                    control<ui::CheckBox>(QStringLiteral("chkSperreLagerzoneJN"))->isChecked(), sperrdatum(11) },
                g);
        } else {
            auto* liste = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
            const int auswahl = liste->selectedRow();
            const Zeile zeile { liste, auswahl };
            const Zeile* gewaehlt = auswahl >= 0 ? &zeile : nullptr;
            modLagerstruktur::Stellplatz p;
            p.aendern = gewaehlt && gewaehlt->checkState(0) == Qt::Checked;
            neu = !p.aendern;
            const qint32 g = grund(p.aendern);
            if (g == -1) {
                services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 12, ui::Icon::Critical);
                return false;
            }
            p.standortID = standort;
            p.lagerID = feldZahl(0);
            p.lagerbereichID = feldZahl(7);
            p.lagerzoneID = feldZahl(10);
            p.name = p.aendern ? gewaehlt->text(0) : text(16);
            p.gang = text(19).isEmpty() ? 1 : feldZahl(19);
            p.fach = text(20).isEmpty() ? 1 : feldZahl(20);
            p.ebene = text(21).isEmpty() ? 1 : feldZahl(21);
            const auto dez = [this](int i, int leer) { return Decimal::parse(text(i)).value_or(Decimal(leer)); };
            p.laenge = dez(22, 0);
            p.hoehe = dez(23, 0);
            p.breite = dez(24, 0);
            p.gewichtMax = dez(27, 1);
            p.packmittelID = control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->value().toInt();
            p.mengeneinheitID = control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->value().toInt();
            p.mischstellplatz = control<ui::CheckBox>(QStringLiteral("chkMischstellplatzJN"))->isChecked();
            p.sperre = control<ui::CheckBox>(QStringLiteral("chkSperreStellplatzJN"))->isChecked();
            p.datumSperre = sperrdatum(17);
            e = modLagerstruktur::StellplatzSpeichern(s, db(), p, g);
        }
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), e.neu || e.alsNeu ? 0 : 1, ui::Icon::Information);
        if (e.alsNeu)
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 1, ui::Icon::Information);
        if (tab == ReiterBereiche)
            LagerbereicheAnzeigen();
        else if (tab == ReiterZonen)
            LagerzonenAnzeigen();
        else
            StellplaetzeAnzeigen();
        return true;
    } catch (const std::exception& e) {
        static const char* texte[][2] = { { "DatenAnlegenBearbeitenLagerbereich", "Fehler beim Speichern der Lagerbereiche" },
            { "DatenAnlegenBearbeitenLagerzone", "Fehler beim Speichern der Lagerzonen" },
            { "DatenAnlegenBearbeitenStellplatz", "Fehler beim Speichern der Stellplätze" } };
        return Fehlschlag(
            e, neu, QString::fromLatin1(texte[tab - ReiterBereiche][0]), QString::fromUtf8(texte[tab - ReiterBereiche][1]));
    }
}

bool frmLagerstamm::TabLoeschen(int tab)
{
    Session& s = session();
    const char* listen[] = { "", "lvLagerbereich", "lvLagerzonen", "lvStellplaetze" };
    auto* liste = control<ui::ListView>(QString::fromLatin1(listen[tab]));
    const int auswahl = liste->selectedRow();
    if (auswahl < 0)
        return false;
    const Zeile zeile { liste, auswahl };
    const Zeile* gewaehlt = &zeile;
    if (!dialogs().question(services::modLogbuch::Meldung(s, db(), 17), ui::Icon::Question, ui::kTitle, false))
        return false;
    try {
        bool geloescht = false;
        if (tab == ReiterBereiche)
            geloescht = modLagerstruktur::BereichLoeschen(s, db(), feldZahl(0), gewaehlt->text(0).toInt());
        else if (tab == ReiterZonen)
            geloescht = modLagerstruktur::ZoneLoeschen(s, db(), feldZahl(0), feldZahl(7), gewaehlt->text(0).toInt());
        else
            geloescht = modLagerstruktur::StellplatzLoeschen(s, db(), feldZahl(0), feldZahl(7), feldZahl(10), gewaehlt->text(0));
        if (geloescht)
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 2, ui::Icon::Information);
        // The boxes no longer show the deleted row, so that a following save does not bring it
        // back or change a row that is gone.
        if (tab == ReiterBereiche) {
            LagerbereicheAnzeigen();
            if (geloescht)
                BereichGewaehlt(-1);
        } else if (tab == ReiterZonen) {
            LagerzonenAnzeigen();
            if (geloescht) {
                ZoneGewaehlt(-1);
                control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
            }
        } else {
            if (geloescht)
                StellplatzLeeren();
            StellplaetzeAnzeigen();
        }
        return geloescht;
    } catch (const std::exception& e) {
        return Fehlschlag(e, false, QStringLiteral("LoeschenTab"), QStringLiteral("Fehler beim Löschen"));
    }
}

} // namespace tarvik::warehouse
