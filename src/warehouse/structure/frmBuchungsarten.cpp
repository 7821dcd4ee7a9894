/*
 * Maintains the posting types in a window: the constructor lays out the controls, the settings
 * bind them to columns of Buchungsarten, and signal rules keep the boxes consistent with one
 * another. Loading, saving and deleting belong to the base class MaintenanceWindow, which this
 * class steers through its settings and the hooks towards the end. The state is held by the
 * controls themselves. The system box decides whether lock, journalling and deletion are open to
 * the user, and the box for the goods receipt lock decides whether a reason can be chosen.
 */
#include "warehouse/structure/frmBuchungsarten.h"

#include "core/Session.h"
#include "db/TableCursor.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/structure/modLagerstruktur.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::warehouse {

using services::frame::Empty;
using services::frame::FieldBinding;
using services::frame::KeyBinding;
using services::frame::Storage;
using services::frame::WindowSettings;

namespace {

// Pairs of control name and column name, used twice: to bind the boxes and to clear them for a new
// type. The two names can differ, as with chkEinkaufJN and EKPreisJN, so neither can be derived
// from the other. chkSystemJN is absent because it is bound separately as show only.
const char* const kFlags[][2] = {
    { "chkZugangJN", "ZugangJN" },
    { "chkAbgangJN", "AbgangJN" },
    { "chkUmbuchungJN", "UmbuchungJN" },
    { "chkAnzeigenJN", "AnzeigenJN" },
    { "chkWareneingangssperreJN", "WareneingangssperreJN" },
    { "chkProtokollierungJN", "ProtokollierungJN" },
    { "chkTransportbestätigungJN", "TransportBestJN" },
    { "chkEinkaufJN", "EKPreisJN" },
    { "chkVerkaufJN", "VKPreisJN" },
    { "chkDruchschnittJN", "DSPreisJN" },
};

} // namespace

// Controls are named here as text, so renaming one means changing it here as well as in the
// constructor, in retranslateUi and in the rules.
WindowSettings frmBuchungsarten::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Buchungsarten");
    // The key comes from the number range "Buch" and is not typed, which is why the constructor
    // locks txtDaten(0).
    w.key = { QStringLiteral("BuchungsartID"), QStringLiteral("txtDaten(0)"), QStringLiteral("Buch"),
        KeyBinding::Mode::NumberRange };
    w.editKind = 2;
    w.searchKey = QStringLiteral("dbo.Buchungsarten");
    FieldBinding name { QStringLiteral("txtDaten(1)"), QStringLiteral("Buchungsart") };
    name.mandatory = true;
    w.fields = { name, { QStringLiteral("txtDaten(2)"), QStringLiteral("Beschreibung"), Storage::Text, Empty::EmptyText } };
    // The control name is read as UTF-8 because chkTransportbestätigungJN contains an umlaut; the
    // column names are plain ASCII.
    for (const auto& flag : kFlags)
        w.fields.append({ QString::fromUtf8(flag[0]), QString::fromLatin1(flag[1]), Storage::Flag });
    w.fields.append({ QStringLiteral("cmbSperrgrund"), QStringLiteral("SperrgrundID"), Storage::Lookup });
    FieldBinding system { QStringLiteral("chkSystemJN"), QStringLiteral("SystemJN"), Storage::Flag };
    system.showOnly = true; // system rows come from the set-up, never from this window
    w.fields.append(system);
    // The lock box and its date are handed over as a pair of their own and are not among the bound
    // fields.
    w.lockBox = QStringLiteral("chkSperreJN");
    w.lockDate = QStringLiteral("txtDaten(3)");
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern der Buchungsarten");
    // a failed save is logged without the detailed box; its message follows, also for a refusal
    // by the database's rules (the save tests for none)
    w.speichern.details = false;
    w.speichern.integritaet = services::frame::Integritaet::AlsFehler;
    // a type that units or journal rows were posted with stays
    w.beforeDelete = modLagerstruktur::BuchungsartUnbenutzt;
    return w;
}

// Builds the controls first; captions and rules fetch them by name, so retranslateUi and Regeln
// have to run after the last one is created.
frmBuchungsarten::frmBuchungsarten(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(QStringLiteral("frmBuchungsarten"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* daten = ui::makeControl<ui::Frame>(this, QStringLiteral("frmDaten"));
    auto* grid = new QGridLayout(daten);
    // Adds one labelled text box per call. Label index, box index and grid row are separate
    // because the lock box takes row 3, which puts label 3 and box 3 in row 4.
    const auto zeile = [&](int label, int index, int row) {
        grid->addWidget(ui::makeControl<QLabel>(daten, QStringLiteral("lblDaten"), label), row, 0);
        auto* box = ui::makeControl<ui::TextBox>(daten, QStringLiteral("txtDaten"), index);
        grid->addWidget(box, row, 1, 1, 2);
        return box;
    };
    zeile(0, 0, 0)->setLocked(true);
    zeile(1, 1, 1)->setMaxLength(100);
    auto* beschreibung = zeile(2, 2, 2);
    beschreibung->setMaxLength(255);
    grid->addWidget(ui::makeControl<ui::CheckBox>(daten, QStringLiteral("chkSperreJN")), 3, 1);
    zeile(3, 3, 4)->setEnabled(false);
    layout->addWidget(daten);

    auto* kennzeichen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmKennzeichen"));
    auto* k = new QGridLayout(kennzeichen);
    const char* links[] = { "chkZugangJN", "chkAbgangJN", "chkUmbuchungJN", "chkAnzeigenJN", "chkSystemJN" };
    const char* rechts[] = { "chkWareneingangssperreJN", "chkProtokollierungJN", "chkTransportbestätigungJN" };
    // The bound repeats the length of `links`, as the next loop's does for `rechts`; a box added
    // to either array needs its bound raised too.
    for (int i = 0; i < 5; ++i)
        k->addWidget(ui::makeControl<ui::CheckBox>(kennzeichen, QString::fromUtf8(links[i])), i, 0);
    for (int i = 0; i < 3; ++i)
        k->addWidget(ui::makeControl<ui::CheckBox>(kennzeichen, QString::fromUtf8(rechts[i])), i, 1);
    auto* grund = new QHBoxLayout;
    grund->addWidget(ui::makeControl<QLabel>(kennzeichen, QStringLiteral("lblDaten"), 4));
    grund->addWidget(ui::makeControl<ui::LookupCombo>(kennzeichen, QStringLiteral("cmbSperrgrund")), 1);
    k->addLayout(grund, 3, 1);
    auto* preise = ui::makeControl<ui::Frame>(kennzeichen, QStringLiteral("frmPreise"));
    auto* p = new QVBoxLayout(preise);
    for (const char* name : { "chkEinkaufJN", "chkVerkaufJN", "chkDruchschnittJN" })
        p->addWidget(ui::makeControl<ui::CheckBox>(preise, QString::fromLatin1(name)));
    k->addWidget(preise, 0, 2, 5, 1);
    control(QStringLiteral("chkSystemJN"))->setEnabled(false);
    layout->addWidget(kennzeichen);

    layout->addWidget(services::frame::FusszeileErstellen(this, { .stacked = true }));
    layout->addStretch(1);
    retranslateUi();
    setSettings(Einstellungen());
    Regeln();
}

void frmBuchungsarten::retranslateUi()
{
    setWindowTitle(QStringLiteral("Buchungsarten"));
    // An index belongs to the name a control is found by: label 0 of lblDaten is "lblDaten(0)".
    const std::pair<const char*, const char*> texte[] = {
        { "frmDaten", "Daten" },
        { "lblDaten(0)", "Buchungsart-ID:" },
        { "lblDaten(1)", "Buchungsart:" },
        { "lblDaten(2)", "Beschreibung:" },
        { "lblDaten(3)", "Datum Sperre:" },
        { "lblDaten(4)", "Grund:" },
        { "chkSperreJN", "Sperre" },
        { "frmKennzeichen", "Kennzeichen" },
        { "frmPreise", "Preise" },
        { "chkZugangJN", "Zugang" },
        { "chkAbgangJN", "Abgang" },
        { "chkUmbuchungJN", "Umbuchung" },
        { "chkAnzeigenJN", "Im Dialog anzeigen" },
        { "chkSystemJN", "System" },
        { "chkWareneingangssperreJN", "Wareneingangssperre" },
        { "chkProtokollierungJN", "Lagerbewegungen" },
        { "chkTransportbestätigungJN", "Transportbestätigung" },
        { "chkEinkaufJN", "Einkauf" },
        { "chkVerkaufJN", "Verkauf" },
        { "chkDruchschnittJN", "Durchschnitt" },
    };
    for (const auto& [name, text] : texte)
        ui::setCaption(control(QString::fromUtf8(name)), QString::fromUtf8(text));
}

// The boxes' rules. Each runs when its box changes; a box another rule changes runs its own rule.
void frmBuchungsarten::Regeln()
{
    const auto box = [this](const char* name) { return control<ui::CheckBox>(QString::fromUtf8(name)); };
    ui::CheckBox* zugang = box("chkZugangJN");
    ui::CheckBox* abgang = box("chkAbgangJN");
    ui::CheckBox* umbuchung = box("chkUmbuchungJN");
    ui::CheckBox* protokoll = box("chkProtokollierungJN");
    // Runs a rule only when the box goes on, so switching it off leaves the boxes it had set as
    // they are. The signal also comes when code changes the box, not just on a click.
    const auto wennAn = [](ui::CheckBox* b, const std::function<void()>& rule) {
        QObject::connect(b, &QCheckBox::toggled, b, [rule](bool on) {
            if (on)
                rule();
        });
    };
    wennAn(box("chkSystemJN"), [protokoll] { protokoll->setChecked(true); });
    wennAn(box("chkTransportbestätigungJN"), [protokoll] { protokoll->setChecked(true); });
    // With all three boxes off, ticking this one sets abgang first, whose own rule takes umbuchung
    // off again because zugang is still off. Setting zugang then finds both on and ticks umbuchung
    // once more, so all three end up on.
    wennAn(umbuchung, [abgang, zugang] {
        abgang->setChecked(true);
        zugang->setChecked(true);
    });
    // Taking abgang off also takes umbuchung off; putting it on while zugang is on ticks
    // umbuchung.
    connect(abgang, &QCheckBox::toggled, this, [=] { umbuchung->setChecked(abgang->isChecked() && zugang->isChecked()); });
    connect(zugang, &QCheckBox::toggled, this, [=] {
        const bool vorher = umbuchung->isChecked();
        umbuchung->setChecked(abgang->isChecked() && zugang->isChecked() && !vorher);
    });
    const char* preise[] = { "chkEinkaufJN", "chkVerkaufJN", "chkDruchschnittJN" };
    for (const char* name : preise) {
        // At most one price box stays on, and none is allowed too. Clearing the others raises
        // their signals with false, which wennAn ignores, so the rules don't call each other in a
        // circle. The array is captured by value because the rule outlives this method.
        wennAn(box(name), [this, name, preise] {
            for (const char* other : preise)
                if (qstrcmp(other, name) != 0)
                    control<ui::CheckBox>(QString::fromLatin1(other))->setChecked(false);
        });
    }
    connect(box("chkWareneingangssperreJN"), &QCheckBox::toggled, this, [this] { SperrgrundFreigeben(); });
}

// Switching the goods receipt lock off drops the chosen reason, and switching it on again starts
// without one. The hooks call this directly as well, because a box set to the value it already has
// sends no signal and the combo would keep its earlier state.
void frmBuchungsarten::SperrgrundFreigeben()
{
    auto* grund = control<ui::LookupCombo>(QStringLiteral("cmbSperrgrund"));
    const bool sperre = control<ui::CheckBox>(QStringLiteral("chkWareneingangssperreJN"))->isChecked();
    if (!sperre)
        grund->setListIndex(-1);
    services::modPflichtfelder::FelderSperren(!sperre, { grund });
}

// cmbSperrgrund is the one combo to fill; the procedure gets the client's number as text, so the
// reasons offered are those for the session's client.
void frmBuchungsarten::KomboboxenFuellen(bool)
{
    Session& s = session();
    services::modComboboxen::ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Sperrgruende"),
        QStringLiteral("zrp_Sperrgruende"), QString::number(s.lngMandant), false);
}

void frmBuchungsarten::NachTabelleOeffnen(bool bolAnlegen)
{
    // A new type is never a system type: the box only shows the column of the rows there are.
    control(QStringLiteral("chkSystemJN"))->setEnabled(false);
    // The flags may still show the type displayed before. Clearing them one by one leaves all ten
    // off, since no rule ticks a box when another goes off. A system type shown earlier had
    // disabled the lock and journal boxes in NachAnzeigen, so they are enabled again.
    if (bolAnlegen) {
        for (const auto& flag : kFlags)
            control<ui::CheckBox>(QString::fromUtf8(flag[0]))->setChecked(false);
        control(QStringLiteral("chkSperreJN"))->setEnabled(true);
        control(QStringLiteral("chkProtokollierungJN"))->setEnabled(true);
    }
    SperrgrundFreigeben();
}

void frmBuchungsarten::NachOeffnen(bool)
{
    // The number is the program's: the typing starts in the posting type's name.
    control(QStringLiteral("txtDaten(1)"))->setFocus(Qt::OtherFocusReason);
}

void frmBuchungsarten::NachAnzeigen()
{
    const bool system = control<ui::CheckBox>(QStringLiteral("chkSystemJN"))->isChecked();
    auto* sperre = control<ui::CheckBox>(QStringLiteral("chkSperreJN"));
    auto* protokoll = control<ui::CheckBox>(QStringLiteral("chkProtokollierungJN"));
    if (system) {
        // a system type is never locked and always journalled; saving it writes so
        sperre->setChecked(false);
        control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->setText(QString());
        protokoll->setChecked(true);
    }
    // Set in both directions, so going from a system type to an ordinary one opens the two boxes
    // again.
    sperre->setEnabled(!system);
    protokoll->setEnabled(!system);
    SperrgrundFreigeben();
}

// True means the function has been dealt with here, so the deletion does not go on; false leaves
// it to the frame, where beforeDelete still checks that the type is unused. While a new type is
// being entered, nothing is held back here.
bool frmBuchungsarten::EigeneFunktion(const QString& id)
{
    // Delete in edit mode: a system type stays.
    if (!bolAnlegen() && id == QLatin1String("2") && control<ui::CheckBox>(QStringLiteral("chkSystemJN"))->isChecked()) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 34, ui::Icon::Critical);
        return true;
    }
    return false;
}

} // namespace tarvik::warehouse
