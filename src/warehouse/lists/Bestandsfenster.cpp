/*
 * Shows the stock of one warehouse in a list, with a single class serving both overviews. The two
 * constructors at the end differ only in the system name, list name, procedure and column table
 * they pass in. Control then runs through the combos: the client unlocks and presets the site, the
 * site unlocks the warehouse, and picking a warehouse or an article calls ListeAnzeigen. That
 * method reads site, warehouse and article from the combos on each call, so the class keeps no
 * copy of the selection. The controls are found by name, so they must exist before captions are
 * set or handlers connected.
 */
#include "warehouse/lists/Bestandsfenster.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarvik::warehouse {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

const QList<printing::Listenfenster::Spalte>& lagerSpalten()
{
    using F = printing::Listenfenster::Form;
    // The order here is the order on screen. An entry without a fourth value takes the default
    // form of Spalte. The list is built on the first call and then reused; the window keeps its
    // own m_spalten.
    static const QList<printing::Listenfenster::Spalte> s = { { "Bereich", 1500, "Lagerbereich", F::Wie },
        { "Zone", 1300, "Lagerzone" }, { "Artikel-Nr", 1300, "ArtikelNr" }, { "Bezeichnung", 2400, "ArtikelbezKurz", F::Wie },
        { "Charge", 1200, "Charge" }, { "Menge", 1100, "Menge", F::Zahl }, { "ME", 700, "Mengeneinheit" },
        { "Gewicht", 1100, "Gewicht", F::Zahl }, { "Verfalldatum", 1300, "Verfalldatum", F::Datum },
        { "Reserviermengen", 1800, "Reserviermenge", F::Zahl }, { "Sperrmengen", 1300, "Sperrmenge", F::Zahl },
        { "Quarantäne", 1200, "Quarantaenemenge", F::Zahl }, { "Vormerkungen", 1400, "Vormerkungen", F::Zahl },
        { "Aktuell Inventur", 1500, "InventurJN", F::Marke }, { "Datum Inventur", 1400, "DatumInventur", F::Datum } };
    return s;
}

const QList<printing::Listenfenster::Spalte>& stellplatzSpalten()
{
    using F = printing::Listenfenster::Form;
    // Independent of the table above, even where columns share a name. The three weight columns
    // use the form Wie here, while "Gewicht" in the warehouse table uses Zahl.
    static const QList<printing::Listenfenster::Spalte> s = { { "Stellplatz", 1200, "Stellplatz", F::Wie },
        { "Bereich", 1400, "Lagerbereich" }, { "Zone", 1200, "Lagerzone" }, { "Artikel-Nr", 1300, "ArtikelNr" },
        { "Bezeichnung", 2400, "ArtikelbezKurz" }, { "Charge", 1200, "Charge" }, { "Menge", 1100, "Menge", F::Zahl },
        { "ME", 700, "Mengeneinheit" }, { "Verfalldatum", 1300, "Verfalldatum", F::Datum },
        { "Gewicht-Belegt", 1500, "GewichtBelegt", F::Wie }, { "Gewicht-Frei", 1300, "GewichtFrei", F::Wie },
        { "Gesamtgewicht", 1400, "GewichtMax", F::Wie }, { "Reserviert", 1100, "Reserviermenge", F::Zahl },
        { "Sperrmengen", 1300, "Sperrmenge", F::Zahl }, { "Quarantäne", 1200, "Quarantaenemenge", F::Zahl },
        { "Vormerkungen", 1400, "Vormerkungen", F::Zahl }, { "Stellplatz Gesperrt", 1800, "SperreJN", F::Marke },
        { "Aktuell Inventur", 1500, "InventurJN", F::Marke }, { "Datum Inventur", 1400, "DatumInventur", F::Datum } };
    return s;
}

} // namespace

// The list control is created under the name in `liste`, and every later access looks it up
// through m_liste. The system name also decides the captions in retranslateUi.
Bestandsfenster::Bestandsfenster(const QString& systemName, const QString& liste, const QString& prozedur, QList<Spalte> spalten,
    Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search, services::frame::Dokumentation dokumentation,
    QWidget* parent)
    : printing::Listenfenster(systemName, session, dialogs, search, std::move(dokumentation), parent)
    , m_liste(liste)
    , m_prozedur(prozedur)
    , m_spalten(std::move(spalten))
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* auswahl = ui::makeControl<ui::Frame>(this, QStringLiteral("frmStellplatz"));
    auto* grid = new QGridLayout(auswahl);
    // The last argument is the label number that retranslateUi captions: 0 client, 1 site, 2
    // warehouse, 3 article. Reordering the combos means changing both places.
    KomboAnlegen(auswahl, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(auswahl, grid, 1, 0, QStringLiteral("cmbStandorte"), 1);
    KomboAnlegen(auswahl, grid, 0, 2, QStringLiteral("cmbLager"), 2);
    KomboAnlegen(auswahl, grid, 1, 2, QStringLiteral("cmbLagerArtikelstamm"), 3);
    oben->addWidget(auswahl, 1);
    auto* option = ui::makeControl<ui::Frame>(this, QStringLiteral("frmOption"));
    auto* o = new QVBoxLayout(option);
    o->addWidget(ui::makeControl<ui::CheckBox>(option, QStringLiteral("chkArtikelVerwenden")));
    oben->addWidget(option);
    layout->addLayout(oben);
    auto* uebersicht = ui::makeControl<ui::Frame>(this, QStringLiteral("frmUebersicht"));
    auto* u = new QVBoxLayout(uebersicht);
    auto* lv = ui::makeControl<ui::ListView>(uebersicht, m_liste);
    lv->setMinimumSize(900, 300);
    u->addWidget(lv);
    layout->addWidget(uebersicht, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    // The headings are set before any data is read, so the list shows its columns while no
    // warehouse is chosen.
    SpaltenSetzen(*lv, m_spalten);
    lv->setPlainBackground(Qt::white);
    retranslateUi();

    WindowSettings w = Listeneinstellungen(23);
    w.functions = { Eintrag(23, "1", Action::Documentation), Eintrag(23, "2", Action::CaptureCaptions),
        Eintrag(23, "3", Action::Custom, [this] { Exportieren(); }) };
    w.listsStoredOnClose = { m_liste };
    setSettings(w);
    // Connected only now, because Kaskade looks up the combos by name; it must still happen before
    // KomboboxenFuellen presets the client, or the site would not follow.
    Kaskade();

    auto* artikel = control<ui::CheckBox>(QStringLiteral("chkArtikelVerwenden"));
    // Switching the option on only unlocks the article combo; the list changes once an article is
    // picked. Switching it off drops the article and reloads here, because the combo's own handler
    // ignores index -1.
    connect(artikel, &QCheckBox::toggled, this, [this](bool an) {
        auto* box = kombo(QStringLiteral("cmbLagerArtikelstamm"));
        if (!an) {
            box->setListIndex(-1);
            box->setText(QString());
        }
        services::modPflichtfelder::FelderSperren(!an, { box });
        if (!an)
            ListeAnzeigen();
    });
}

void Bestandsfenster::retranslateUi()
{
    // Any system name other than this one gets the bin captions.
    const bool lager = systemName() == QLatin1String("frmLageruebersicht");
    setWindowTitle(lager ? QStringLiteral("Lager-Übersicht") : QStringLiteral("Stellplatz-Übersicht"));
    const std::pair<const char*, const char*> texte[] = { { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" },
        { "lblDaten(2)", "Lager:" }, { "lblDaten(3)", "Artikel:" }, { "frmStellplatz", "Auswahl" }, { "frmOption", "Option" },
        { "chkArtikelVerwenden", "Artikel verwenden" }, { "frmUebersicht", lager ? "Lagerübersicht" : "Stellplatz-Übersicht" } };
    // The captions contain umlauts and are read as UTF-8; the control names are plain ASCII.
    for (const auto& [name, text] : texte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(text));
}

// Runs the two fills for the session's client, resets the article option and presets the client
// last. The site is not set here: it follows from the client's handler in Kaskade.
void Bestandsfenster::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("zrp_mod_LG_ArtikelLagerung"),
        QStringLiteral("zrp_mod_LG_ArtikelLagerung"), mandant, false);
    auto* artikel = kombo(QStringLiteral("cmbLagerArtikelstamm"));
    control<ui::CheckBox>(QStringLiteral("chkArtikelVerwenden"))->setChecked(false);
    // The article is locked explicitly because unchecking a box that is already unchecked emits no
    // toggled signal. The client is locked as well, so it stays at the session's client.
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbMandanten")), artikel });
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
}

void Bestandsfenster::NachOeffnen(bool)
{
    // opened again: the list as it is now
    ListeAnzeigen();
    // client and site are preset: the choice starts with the warehouse
    kombo(QStringLiteral("cmbLager"))->setFocus(Qt::OtherFocusReason);
}

void Bestandsfenster::Kaskade()
{
    // The handler receives true only for a real choice: index 0 with a value gives true, index -1
    // or a row without a value gives false.
    const auto bei = [this](const char* name, std::function<void(bool)> handler) {
        auto* box = kombo(QString::fromLatin1(name));
        connect(
            box, &ui::LookupCombo::listIndexChanged, this, [box, handler](int index) { handler(index >= 0 && box->hasValue()); });
    };
    // Without a client the site is locked and the list is left alone. With one, the old client's
    // rows go first, then the sites are read for the new client.
    bei("cmbMandanten", [this](bool gewaehlt) {
        auto* standorte = kombo(QStringLiteral("cmbStandorte"));
        services::modPflichtfelder::FelderSperren(!gewaehlt, { standorte });
        if (!gewaehlt)
            return;
        control<ui::ListView>(m_liste)->clearItems();
        services::modComboboxen::ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this, QStringLiteral("Standorte"),
            QStringLiteral("zrp_Standorte"), wert(QStringLiteral("cmbMandanten")), false);
        // Must follow the refill, since the session's site can only be selected once its row is
        // there. The change of index then runs the site's handler below.
        standorte->setValue(QString::number(this->session().lngStandort));
    });
    // The same pattern one level down: the list is emptied and stays empty until a warehouse is
    // picked.
    bei("cmbStandorte", [this](bool gewaehlt) {
        auto* lager = kombo(QStringLiteral("cmbLager"));
        services::modPflichtfelder::FelderSperren(!gewaehlt, { lager });
        if (!gewaehlt)
            return;
        control<ui::ListView>(m_liste)->clearItems();
        services::modComboboxen::ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this,
            QStringLiteral("LagerArtikelstamm"), QStringLiteral("zrp_LagerArtikelstamm"), wert(QStringLiteral("cmbMandanten")),
            false);
    });
    bei("cmbLager", [this](bool gewaehlt) {
        if (gewaehlt)
            ListeAnzeigen();
    });
    // An article picked before a warehouse does no harm to the order: ListeAnzeigen then just
    // leaves the list empty.
    bei("cmbLagerArtikelstamm", [this](bool gewaehlt) {
        if (gewaehlt)
            ListeAnzeigen();
    });
}

void Bestandsfenster::ListeAnzeigen()
{
    auto* lv = control<ui::ListView>(m_liste);
    // Emptied before the checks and the call, so a missing choice or a failed call never leaves
    // rows of an earlier selection on screen.
    lv->clearItems();
    // Also keeps toInt() below from turning an empty choice into ID 0.
    if (wert(QStringLiteral("cmbLager")).isEmpty() || wert(QStringLiteral("cmbStandorte")).isEmpty())
        return;
    Versuchen(QStringLiteral("ListeAnzeigen"), [&] {
        // The client comes from the session, matching the locked combo. The article number is
        // passed as text, and is empty when no article is chosen.
        const db::RowSet rs = db().call(m_prozedur,
            { { QStringLiteral("@Mandant"), session().lngMandant },
                { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")).toInt() },
                { QStringLiteral("@LagerID"), wert(QStringLiteral("cmbLager")).toInt() },
                { QStringLiteral("@ArtikelNr"), wert(QStringLiteral("cmbLagerArtikelstamm")) } });
        ListeFuellen(*lv, m_spalten, rs);
    });
}

void Bestandsfenster::Exportieren()
{
    // The base class must be named, because this class's Exportieren() hides the overload with
    // arguments. The window title is part of the file name, so changing the caption also changes
    // the name of the export.
    printing::Listenfenster::Exportieren(*control<ui::ListView>(m_liste), printing::modExport::Bereich::Lager,
        { windowTitle(), QStringLiteral("-"), anzeige(QStringLiteral("cmbStandorte")), QStringLiteral(".csv") });
}

// The system name must stay equal to the one compared in retranslateUi, or this window would get
// the bin captions.
frmLageruebersicht::frmLageruebersicht(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Bestandsfenster(QStringLiteral("frmLageruebersicht"), QStringLiteral("lvLager"), QStringLiteral("zrp_LagerUebersicht"),
        lagerSpalten(), session, dialogs, search, std::move(dokumentation), parent)
{
}

// Gets its captions by not matching the name tested in retranslateUi.
frmStellplatzUebersicht::frmStellplatzUebersicht(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Bestandsfenster(QStringLiteral("frmStellplatzUebersicht"), QStringLiteral("lvStellplaetze"),
        QStringLiteral("zrp_StellplatzUebersicht"), stellplatzSpalten(), session, dialogs, search, std::move(dokumentation),
        parent)
{
}

} // namespace tarvik::warehouse
