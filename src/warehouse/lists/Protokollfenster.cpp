/*
 * Builds one list window that works in two modes, chosen by a flag at construction: a movement
 * journal with many filters, and a transport log filtered by article. The constructor creates the
 * controls, the function box entries and the signal handlers. KomboboxenFuellen then sets the
 * client, whose handler loads the sites and selects the session's site. Anzeigen checks the site
 * and the dates, gathers the values through Parameter, calls the stored procedure of the mode and
 * fills the list. Printing and export start from that list. The mode flag and the list's name are
 * shared by nearly every step.
 */
#include "warehouse/lists/Protokollfenster.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::warehouse {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

// Gives title, width, field name and form of each list column. The constructor sets the columns
// from this table and Anzeigen fills the rows from it, so both must ask for the same mode.
// TransportbelegWerte looks up key, area and zone by these field names; renaming one here means
// changing it there too.
QList<printing::Listenfenster::Spalte> spalten(bool journal)
{
    using F = printing::Listenfenster::Form;
    // Only the key column at the front and the posting time at the end depend on the mode, because
    // the two procedures name these fields differently.
    return { { journal ? "Bewegungs-Nr" : "TransportID", 1300, journal ? "BewegungsID" : "TransportID", F::Wie },
        { "Buchungsart", 1800, "Buchungsart" }, { "Lager", 1400, "Lager" }, { "Lagerbereich", 1400, "Lagerbereich" },
        { "Lagerzone", 1300, "Lagerzone" }, { "Artikel-Nr", 1300, "ArtikelNr" }, { "Bezeichnung", 2200, "ArtikelbezKurz" },
        { "Stellplatz", 1100, "Stellplatz" }, { "Charge", 1100, "Charge" }, { "Verfalldatum", 1300, "Verfalldatum", F::Datum },
        { "Anbruch", 900, "AnbruchJN", F::Marke }, { "Menge", 1100, "Menge", F::Zahl },
        { "Mengeneinheit", 1400, "Mengeneinheit" }, { "Buchungstext", 2400, "Buchungstext" }, { "Anwender", 1200, "Anwender" },
        { "Datum-Buchung", 1900, journal ? "DatumBuchung" : "DatumBewegung", F::Zeitpunkt } };
}

// The filter pairs of the journal: combo and the name of its pair.
const std::pair<const char*, const char*> kFilter[]
    = { { "cmbLager", "@LagerID" }, { "cmbLagerbereiche", "@LagerbereichID" }, { "cmbLagerzonen", "@LagerzoneID" },
          { "cmbBuchungsarten", "@BuchungsID" }, { "cmbLagerArtikelstamm", "@ArtikelNr" }, { "cmbAnwender", "@Anwender" } };

} // namespace

// The controls are created first, then captioned, then wired up, because captions and handlers
// find them by name. m_liste is set in the initializer list since it names the list view that is
// created in the body.
Protokollfenster::Protokollfenster(bool journal, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : printing::Listenfenster(journal ? QStringLiteral("frmLagerbewegung") : QStringLiteral("frmTransportprotokoll"), session,
        dialogs, search, std::move(dokumentation), parent)
    , m_journal(journal)
    , m_liste(journal ? QStringLiteral("lvLagerbewegung") : QStringLiteral("lvTransportprotokoll"))
{
    auto* layout = new QVBoxLayout(this);
    auto* auswahl = ui::makeControl<ui::Frame>(this, QStringLiteral("frmStellplatz"));
    auto* grid = new QGridLayout(auswahl);
    // The last argument is the number of the combo's label, which gets its caption from
    // retranslateUi: 0 is "Mandant:", 1 is "Standort:".
    KomboAnlegen(auswahl, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(auswahl, grid, 1, 0, QStringLiteral("cmbStandorte"), 1);
    // Grid row for the date boxes and the button. The journal fills rows 0 to 2 with combos, so
    // its dates move to row 3; the log uses only rows 0 and 1 and keeps row 2.
    int zeile = 2;
    if (journal) {
        KomboAnlegen(auswahl, grid, 0, 2, QStringLiteral("cmbLager"), 2);
        KomboAnlegen(auswahl, grid, 1, 2, QStringLiteral("cmbLagerbereiche"), 3);
        KomboAnlegen(auswahl, grid, 2, 2, QStringLiteral("cmbLagerzonen"), 4);
        KomboAnlegen(auswahl, grid, 0, 4, QStringLiteral("cmbBuchungsarten"), 5);
        KomboAnlegen(auswahl, grid, 1, 4, QStringLiteral("cmbLagerArtikelstamm"), 6);
        KomboAnlegen(auswahl, grid, 2, 4, QStringLiteral("cmbAnwender"), 7);
        zeile = 3;
    } else {
        // The label number stays 6 as in the journal, although the combo sits elsewhere in the
        // grid, so one caption table serves both modes.
        KomboAnlegen(auswahl, grid, 0, 2, QStringLiteral("cmbLagerArtikelstamm"), 6);
    }
    auto* daten = new QHBoxLayout;
    // Pass 0 makes lblDaten(8) with txtDatum(0) for the start, pass 1 makes lblDaten(9) with
    // txtDatum(1) for the end of the period.
    for (int i = 0; i < 2; ++i) {
        daten->addWidget(ui::makeControl<QLabel>(auswahl, QStringLiteral("lblDaten"), 8 + i));
        auto* box = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDatum"), i);
        box->setFormat(ui::TextFormat::Date);
        box->setMaximumWidth(140);
        daten->addWidget(box);
    }
    auto* anzeigen = ui::makeControl<ui::CommandButton>(auswahl, QStringLiteral("cmdAnzeigen"));
    daten->addWidget(anzeigen);
    daten->addStretch(1);
    grid->addLayout(daten, zeile, 0, 1, 6);
    layout->addWidget(auswahl);
    auto* uebersicht = ui::makeControl<ui::Frame>(this, QStringLiteral("frmUebersicht"));
    auto* u = new QVBoxLayout(uebersicht);
    auto* lv = ui::makeControl<ui::ListView>(uebersicht, m_liste);
    lv->setMinimumSize(900, 300);
    lv->setPlainBackground(Qt::white);
    SpaltenSetzen(*lv, spalten(journal));
    u->addWidget(lv);
    layout->addWidget(uebersicht, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    // The number goes into the window settings and into every function box entry. An entry is
    // known by this number together with its own, so "3" exports in the journal but previews the
    // transport document in the log.
    const int art = journal ? 24 : 33;
    WindowSettings w = Listeneinstellungen(art);
    w.functions = { Eintrag(art, "1", Action::Documentation), Eintrag(art, "2", Action::CaptureCaptions) };
    if (journal) {
        w.functions.append(Eintrag(art, "3", Action::Custom, [this] { Exportieren(); }));
    } else {
        // Entries 3 and 4 call the same method and differ only in the flag: true asks for the
        // preview, false does not.
        w.functions.append(Eintrag(art, "3", Action::Custom, [this] { Transportbeleg(true); }));
        w.functions.append(Eintrag(art, "4", Action::Custom, [this] { Transportbeleg(false); }));
        w.functions.append(Eintrag(art, "5", Action::Custom, [this] { Exportieren(); }));
    }
    w.listsStoredOnClose = { m_liste };
    setSettings(w);
    connect(anzeigen, &QPushButton::clicked, this, [this] { Anzeigen(); });

    using services::modComboboxen::ComboboxNeuFuellen;
    using services::modPflichtfelder::FelderSperren;
    // Connects a handler to a combo found by name, if there is one. The handler receives true only
    // when a row is selected and it carries a value; index -1, for example, arrives as false. The
    // box and the handler are captured by copy because the connection outlives the constructor.
    const auto bei = [this](const char* name, std::function<void(bool)> handler) {
        if (auto* box = kombo(QString::fromLatin1(name)))
            connect(box, &ui::LookupCombo::listIndexChanged, this,
                [box, handler](int index) { handler(index >= 0 && box->hasValue()); });
    };
    // Without a client the site combo is only locked. With one, the rows of the former client are
    // dropped and the sites are loaded again.
    bei("cmbMandanten", [this](bool gewaehlt) {
        FelderSperren(!gewaehlt, { kombo(QStringLiteral("cmbStandorte")) });
        if (!gewaehlt)
            return;
        control<ui::ListView>(m_liste)->clearItems();
        ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this, QStringLiteral("Standorte"),
            QStringLiteral("zrp_Standorte"), wert(QStringLiteral("cmbMandanten")), false);
        // Has to follow the refill, which renews the rows to choose from. The change of site then
        // runs the site handlers connected further down.
        kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(this->session().lngStandort));
    });
    if (journal) {
        // The location cascade: a choice empties and locks the combos below it and fills the next
        // one (the warehouses by the site's key, "LagerArtikelstamm").
        struct Stufe {
            const char* combo;
            const char* key;
            const char* procedure;
        };
        // Both tables are static because the handlers use them long after the constructor has
        // returned. Entry i of the first names the combo that is watched, entry i of the second
        // the combo it fills.
        static const Stufe stufen[] = { { "cmbStandorte", "LagerArtikelstamm", "zrp_LagerArtikelstamm" },
            { "cmbLager", "Lagerbereiche", "zrp_Lagerbereiche" }, { "cmbLagerbereiche", "Lagerzonen", "zrp_Lagerzonen" } };
        static const char* const darunter[] = { "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" };
        for (int i = 0; i < 3; ++i)
            bei(stufen[i].combo, [this, i](bool gewaehlt) {
                // Starts at j = i, so the watched combo itself is never touched. A new warehouse
                // (i = 1) clears and locks area and zone (j = 1 and 2). This also happens on a
                // valid choice, since the lower values belonged to the former parent.
                for (int j = i; j < 3; ++j) {
                    auto* box = kombo(QString::fromLatin1(darunter[j]));
                    box->clear();
                    FelderSperren(true, { box });
                }
                if (!gewaehlt)
                    return;
                // Only the next level opens. The levels below it stay locked until their own
                // parent is chosen.
                FelderSperren(false, { kombo(QString::fromLatin1(darunter[i])) });
                ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this, QString::fromLatin1(stufen[i].key),
                    QString::fromLatin1(stufen[i].procedure), wert(QStringLiteral("cmbMandanten")), false);
            });
    } else {
        // The log has no cascade: the site merely unlocks or locks the article combo.
        bei("cmbStandorte",
            [this](bool gewaehlt) { FelderSperren(!gewaehlt, { kombo(QStringLiteral("cmbLagerArtikelstamm")) }); });
        // Choosing an article lists the transports at once, without the button. The journal has no
        // such shortcut for its filters.
        bei("cmbLagerArtikelstamm", [this](bool gewaehlt) {
            if (gewaehlt)
                Anzeigen();
        });
    }
}

// The caption table covers both modes. Labels 2 to 5 and 7 belong to combos that only the journal
// creates.
void Protokollfenster::retranslateUi()
{
    setWindowTitle(m_journal ? QStringLiteral("Lagerbewegungen") : QStringLiteral("Transportprotokoll"));
    const std::pair<const char*, const char*> texte[] = { { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" },
        { "lblDaten(2)", "Lager:" }, { "lblDaten(3)", "Lagerbereich:" }, { "lblDaten(4)", "Lagerzone:" },
        { "lblDaten(5)", "Buchungsart:" }, { "lblDaten(6)", "Artikel:" }, { "lblDaten(7)", "Anwender:" },
        { "lblDaten(8)", "Von Datum:" }, { "lblDaten(9)", "Bis Datum:" }, { "cmdAnzeigen", "Anzeigen" },
        { "frmStellplatz", "Auswahl" }, { "frmUebersicht", m_journal ? "Lagerbewegungen" : "Transportprotokoll" } };
    for (const auto& [name, text] : texte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(text));
}

// Fills the combos that do not depend on another choice and sets the starting values. Setting the
// client comes after filling and locking, as it sets off the handlers from the constructor.
void Protokollfenster::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("zrp_mod_LG_ArtikelLagerung"),
        QStringLiteral("zrp_mod_LG_ArtikelLagerung"), mandant, false);
    // The client combo is locked in both modes, which keeps the window on the session's client.
    QList<QWidget*> gesperrt { kombo(QStringLiteral("cmbMandanten")) };
    if (m_journal) {
        ComboboxFuellen(
            s, db(), dialogs(), *this, QStringLiteral("Buchungsarten"), QStringLiteral("zrp_Buchungsarten"), mandant, true);
        services::modComboFoxen2::ComboboxFuellen(s, db(), *this, QStringLiteral("zrpAnwender"), QStringLiteral("zrp_Anwender"),
            mandant, false, QStringLiteral("Verkauf"), s.strSprache);
        gesperrt << kombo(QStringLiteral("cmbLagerbereiche")) << kombo(QStringLiteral("cmbLagerzonen"));
    } else {
        gesperrt << kombo(QStringLiteral("cmbLagerArtikelstamm"));
    }
    // Must run before the client is set. That choice selects the site, whose handler unlocks the
    // article combo of the log; locking afterwards would shut it again.
    services::modPflichtfelder::FelderSperren(true, gesperrt);
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
    // Opened on the 20th of a month, the period runs from the 6th to the 20th.
    control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate().addDays(-14));
    control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(QDate::currentDate());
}

void Protokollfenster::NachOeffnen(bool)
{
    control(QStringLiteral("txtDatum(0)"))->setFocus(Qt::OtherFocusReason);
}

// Reads the combos at the moment of the call, so the result reflects what is chosen now and not
// what the list shows. Both dates are sent with the time 00:00.
db::Params Protokollfenster::Parameter(const QDate& von, const QDate& bis) const
{
    db::Params p { { QStringLiteral("@Mandant"), session().lngMandant },
        { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")).toInt() },
        { QStringLiteral("@DatumBuchungVon"), QDateTime(von, QTime(0, 0)) },
        { QStringLiteral("@DatumBuchungBis"), QDateTime(bis, QTime(0, 0)) } };
    // The log passes its article number even when it is empty, and none of the journal's range
    // filters.
    if (!m_journal) {
        p.set(QStringLiteral("@ArtikelNr"), wert(QStringLiteral("cmbLagerArtikelstamm")));
        return p;
    }
    for (const auto& [combo, name] : kFilter) {
        const QString v = wert(QString::fromLatin1(combo));
        if (v.isEmpty())
            continue;
        // The journal's procedure takes ranges, so one chosen value is sent as both ends.
        // Warehouse 3 becomes @LagerIDVon = 3 and @LagerIDBis = 3.
        const QString n = QString::fromLatin1(name);
        p.set(n + QStringLiteral("Von"), v);
        p.set(n + QStringLiteral("Bis"), v);
    }
    return p;
}

// Runs from the button and, in the log, from the article combo. A missing site stops it before the
// list is touched, so the rows shown so far remain.
void Protokollfenster::Anzeigen()
{
    auto* lv = control<ui::ListView>(m_liste);
    if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), { kombo(QStringLiteral("cmbStandorte")) }))
        return;
    // Cleared before the dates are read: if one of them cannot be used, the list stays empty
    // instead of showing rows of an earlier period.
    lv->clearItems();
    // The transport log lists nothing while a date is empty.
    if (!m_journal
        && (control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text().trimmed().isEmpty()
            || control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->text().trimmed().isEmpty()))
        return;
    const std::optional<QDate> von = DatumLesen(QStringLiteral("txtDatum(0)"));
    if (!von)
        return;
    const std::optional<QDate> bis = DatumLesen(QStringLiteral("txtDatum(1)"));
    if (!bis)
        return;
    // The closure captures the local variables by reference, so it has to finish before this
    // method returns.
    Versuchen(QStringLiteral("cmdAnzeigen_Click"), [&] {
        const db::RowSet rs
            = db().call(m_journal ? QStringLiteral("zrp_Lagerbewegungen") : QStringLiteral("zrp_LagerTransportprotokoll"),
                Parameter(*von, *bis));
        ListeFuellen(*lv, spalten(m_journal), rs);
    });
}

// The values are positional: client, key, area flag, zone flag. A row with key 4711, an area and a
// blank zone gives client, 4711, 1, 0. The row must exist; Transportbeleg checks that before it
// calls.
QVariantList Protokollfenster::TransportbelegWerte(int row) const
{
    const auto* lv = control<ui::ListView>(m_liste);
    // Area and zone are printed when the row has them (1), left out when it has not (0).
    return { session().lngMandant, lv->text(row, m_journal ? u"BewegungsID" : u"TransportID").toLongLong(),
        lv->text(row, u"Lagerbereich").trimmed().isEmpty() ? 0 : 1, lv->text(row, u"Lagerzone").trimmed().isEmpty() ? 0 : 1 };
}

void Protokollfenster::Transportbeleg(bool vorschau)
{
    auto* lv = control<ui::ListView>(m_liste);
    // Without a selected row there is no transport to print, and the call ends silently.
    if (lv->rowCount() == 0 || lv->selectedRow() < 0)
        return;
    BerichtDrucken(QStringLiteral("dbo_zrp_rpt_LG_LagerTransportprotokoll"), TransportbelegWerte(lv->selectedRow()),
        QStringLiteral("rptLGTransportprotokoll"), vorschau);
}

// Reads the dates only to build the file name; no query runs and the rows come from the list as it
// stands. The name parts are window title, site and the period in brackets, so a journal file
// starts with "Lagerbewegungen-" and the site.
void Protokollfenster::Exportieren()
{
    const std::optional<QDate> von = DatumLesen(QStringLiteral("txtDatum(0)"));
    if (!von)
        return;
    const std::optional<QDate> bis = DatumLesen(QStringLiteral("txtDatum(1)"));
    if (!bis)
        return;
    // The qualified name is needed because this class's own Exportieren() hides the one of the
    // base class.
    printing::Listenfenster::Exportieren(*control<ui::ListView>(m_liste), printing::modExport::Bereich::Lager,
        { windowTitle(), QStringLiteral("-"), anzeige(QStringLiteral("cmbStandorte")), QStringLiteral("-["), DatumText(*von),
            QStringLiteral("-"), DatumText(*bis), QStringLiteral("].csv") });
}

// The base constructor is protected, so the mode is picked by a derived class: true here gives the
// journal, false below gives the transport log.
frmLagerbewegung::frmLagerbewegung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Protokollfenster(true, session, dialogs, search, std::move(dokumentation), parent)
{
}

frmTransportprotokoll::frmTransportprotokoll(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Protokollfenster(false, session, dialogs, search, std::move(dokumentation), parent)
{
}

} // namespace tarvik::warehouse
