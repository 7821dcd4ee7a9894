/*
 * Lists the stocktakings of one client and site with their processing status, and lets the user
 * print their lists, continue one in the wizard or close it. The client choice refills the sites,
 * the site choice loads the list, and each row is keyed by its stocktaking number. A function box
 * entry arrives in EigeneFunktion, which requires a selected row and hands over to printing,
 * continuing or closing; these read the number back from the row's key. The status column serves
 * as data too: continuing and closing decide by its text, so both depend on what the last reload
 * showed.
 */
#include "warehouse/stocktaking/frmInventurKontrolle.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "warehouse/stocktaking/frmInventur.h"
#include "warehouse/stocktaking/modInventur.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHash>
#include <QVBoxLayout>

namespace tarvik::warehouse {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

// Entries "3" to "14": report, command, print (not preview) and the status the print moves on.
struct Liste {
    int id;
    const char* bericht;
    const char* befehl;
    bool drucken;
    // Status the stocktaking must have for a print to advance it; 0 in the preview entries, where
    // it is never used.
    qint32 von;
};
// Each report appears twice, first as a preview and then as a print. Printing the count lists (5,
// 6) belongs to status 10, the correction lists (9, 10) to 20 and the valuation lists (13, 14) to
// 30; Drucken adds 10 to get the next status.
const Liste kListen[] = {
    { 3, "rptLGInventurZaehlliste", "dbo_zrp_rpt_LG_Inventur", false, 0 },
    { 4, "rptLGInventurZaehllisteDetail", "dbo_zrp_rpt_LG_InventurDetail", false, 0 },
    { 5, "rptLGInventurZaehlliste", "dbo_zrp_rpt_LG_Inventur", true, 10 },
    { 6, "rptLGInventurZaehllisteDetail", "dbo_zrp_rpt_LG_InventurDetail", true, 10 },
    { 7, "rptLGInventurKorrektur", "dbo_zrp_rpt_LG_InventurKorrektur", false, 0 },
    { 8, "rptLGInventurKorrekturDetail", "dbo_zrp_rpt_LG_InventurKorrekturDetail", false, 0 },
    { 9, "rptLGInventurKorrektur", "dbo_zrp_rpt_LG_InventurKorrektur", true, 20 },
    { 10, "rptLGInventurKorrekturDetail", "dbo_zrp_rpt_LG_InventurKorrekturDetail", true, 20 },
    { 11, "rptLGInventurBewertung", "dbo_zrp_rpt_LG_InventurBewertung", false, 0 },
    { 12, "rptLGInventurBewertungDetail", "dbo_zrp_rpt_LG_InventurBewertungDetail", false, 0 },
    { 13, "rptLGInventurBewertung", "dbo_zrp_rpt_LG_InventurBewertung", true, 30 },
    { 14, "rptLGInventurBewertungDetail", "dbo_zrp_rpt_LG_InventurBewertungDetail", true, 30 },
};

} // namespace

// The order matters: the controls are created first, because retranslateUi and the signal
// connections look them up by name.
frmInventurKontrolle::frmInventurKontrolle(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : printing::Listenfenster(QStringLiteral("frmInventurKontrolle"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* auswahl = ui::makeControl<ui::Frame>(this, QStringLiteral("frmStellplatz"));
    auto* grid = new QGridLayout(auswahl);
    KomboAnlegen(auswahl, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(auswahl, grid, 0, 2, QStringLiteral("cmbStandorte"), 1);
    grid->setColumnStretch(4, 1);
    layout->addWidget(auswahl);
    auto* uebersicht = ui::makeControl<ui::Frame>(this, QStringLiteral("frmUbersicht"));
    auto* u = new QVBoxLayout(uebersicht);
    auto* lv = ui::makeControl<ui::ListView>(uebersicht, QStringLiteral("lvUebersicht"));
    lv->setMinimumSize(760, 260);
    lv->setPlainBackground(Qt::white);
    // The order here must match the cells that InventurenAnzeigen puts into a row. The heading
    // "VA-Nr" is also the name by which Fortsetzen and Schliessen read the status, so changing it
    // means changing them as well.
    const std::pair<const char*, int> spalten[] = { { "Inventur-Nr", 1300 }, { "Bemerkung", 3600 }, { "VA-Nr", 600 },
        { "VA", 2800 }, { "Datum", 1300 }, { "Anwender", 1500 } };
    for (const auto& [kopf, breite] : spalten)
        lv->addColumn(QString::fromUtf8(kopf), breite);
    u->addWidget(lv);
    layout->addWidget(uebersicht, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    WindowSettings w = Listeneinstellungen(27);
    // Only entries 1 and 2 are mapped to standard actions; the numbers 3 to 16 are dealt with in
    // EigeneFunktion.
    w.functions = { Eintrag(27, "1", Action::Documentation), Eintrag(27, "2", Action::CaptureCaptions) };
    // a mark the closing cannot clear is told as the wizard tells it
    w.schritte = frmInventur::Schrittprofile();
    w.listsStoredOnClose = { QStringLiteral("lvUebersicht") };
    setSettings(w);

    auto* mandanten = kombo(QStringLiteral("cmbMandanten"));
    connect(mandanten, &ui::LookupCombo::listIndexChanged, this, [this, mandanten](int index) {
        if (index < 0 || !mandanten->hasValue())
            return;
        // The rows shown belong to the site chosen before, so they go before the sites are
        // refilled.
        control<ui::ListView>(QStringLiteral("lvUebersicht"))->clearItems();
        services::modComboboxen::ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this, QStringLiteral("Standorte"),
            QStringLiteral("zrp_Standorte"), mandanten->value(), false);
        // Selects the session's site once the refilled combo can contain it; the index change this
        // causes is what loads the list.
        kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(this->session().lngStandort));
    });
    auto* standorte = kombo(QStringLiteral("cmbStandorte"));
    connect(standorte, &ui::LookupCombo::listIndexChanged, this, [this, standorte](int index) {
        if (index >= 0 && standorte->hasValue())
            InventurenAnzeigen();
    });
}

void frmInventurKontrolle::retranslateUi()
{
    setWindowTitle(QStringLiteral("Inventurkontrolle"));
    const std::pair<const char*, const char*> texte[] = { { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" },
        { "frmStellplatz", "Auswahl" }, { "frmUbersicht", "Übersicht" } };
    for (const auto& [name, text] : texte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(text));
}

// The client is taken from the session, not chosen freely. Setting it after the fill starts the
// chain from client to sites to list that the constructor connected.
void frmInventurKontrolle::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    services::modComboboxen::ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbMandanten")) });
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
    // opened again: the list as it is now
    if (!wert(QStringLiteral("cmbStandorte")).isEmpty())
        InventurenAnzeigen();
}

// Reloads the list from the database and keeps the selection by key rather than by row number,
// since rows may have been added or moved in between.
void frmInventurKontrolle::InventurenAnzeigen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvUebersicht"));
    const QString gewaehlt = lv->selectedRow() >= 0 ? lv->key(lv->selectedRow()) : QString();
    // Cleared before the query, so a failed read leaves an empty list instead of outdated statuses
    // that closing or continuing would act on.
    lv->clearItems();
    Versuchen(QStringLiteral("InventurenAnzeigen"), [&] {
        // The client passed is the session's, while the site comes from the combo; an empty site
        // is passed as 0.
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_LG_InventurKontrolle"),
            { { QStringLiteral("@Mandant"), session().lngMandant },
                { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")).toInt() } });
        // Remembers the text of each status, so that it is queried once per distinct status and
        // not once per row: ten stocktakings at 10 and 20 need two lookups.
        QHash<qint32, QString> texte;
        QList<QStringList> zeilen;
        QStringList schluessel;
        for (const db::Row r : rs) {
            const qint32 status = qint32(r.integer(QStringLiteral("Verarbeitungsstatus")));
            if (!texte.contains(status))
                texte.insert(status,
                    services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                        session(), db(), QStringLiteral("Inventur"), status));
            const QString id = QString::number(r.integer(QStringLiteral("InventurID")));
            // The status goes in as a bare number because it is converted back with toInt later;
            // formatting it would break those comparisons.
            zeilen.append({ id, Zelle(r.value(QStringLiteral("Bemerkung")), Form::Text), QString::number(status),
                texte.value(status), Zelle(r.value(QStringLiteral("DatumAnlage")), Form::Datum),
                Zelle(r.value(QStringLiteral("Anwender")), Form::Text) });
            // Keys and rows are matched by position, so exactly one key is appended for each row.
            schluessel.append(id);
        }
        lv->addItems(zeilen, schluessel);
    });
    if (!gewaehlt.isEmpty())
        lv->setSelectedRow(lv->findKey(gewaehlt));
}

// The result tells whether the entry belongs to this window: "abc" or "2" gives false, while 3 to
// 16 give true even if nothing was done.
bool frmInventurKontrolle::EigeneFunktion(const QString& id)
{
    bool ok = false;
    const int n = id.toInt(&ok);
    if (!ok || n < 3 || n > 16)
        return false;
    // This check covers Drucken, Fortsetzen and Schliessen, which use the selected row without
    // testing it themselves.
    if (control<ui::ListView>(QStringLiteral("lvUebersicht"))->selectedRow() < 0)
        return true; // nothing chosen: nothing to do
    if (n == 15)
        Schliessen();
    else if (n == 16)
        Fortsetzen();
    else
        Drucken(n);
    return true;
}

// Finds the entry in kListen, runs its report for the selected stocktaking and stops at the first
// match. Preview and print share this path and differ in the last argument of BerichtDrucken and
// in the status change.
void frmInventurKontrolle::Drucken(int id)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvUebersicht"));
    const qint64 inventur = lv->key(lv->selectedRow()).toLongLong();
    for (const Liste& l : kListen) {
        if (l.id != id)
            continue;
        const std::optional<printing::DruckErgebnis> e = BerichtDrucken(
            QString::fromLatin1(l.befehl), { session().lngMandant, inventur }, QString::fromLatin1(l.bericht), !l.drucken);
        // Only a print that went through moves the status, and only from the stored status.
        const bool gedruckt = e && e->fehlerfrei && (e->exemplare > 0 || !e->pdf.isEmpty());
        // The conditions are evaluated from left to right, so StatusWeiter is not called for a
        // preview or a failed print. Entry 9, for example, asks for the step from 20 to 30. The
        // list is reloaded only if the status was moved.
        if (l.drucken && gedruckt && modInventur::StatusWeiter(session(), db(), inventur, l.von, l.von + 10))
            InventurenAnzeigen();
        return;
    }
}

void frmInventurKontrolle::Fortsetzen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvUebersicht"));
    // The number must be read before the reload, which empties the list and may put the
    // stocktaking in another row.
    const qint64 inventur = lv->key(lv->selectedRow()).toLongLong();
    // the status as stored now (the wizard may have closed it since the list was read); a
    // closed stocktaking is not counted on: say so rather than open an empty wizard
    InventurenAnzeigen();
    // Looked up again by key; if the stocktaking is no longer listed, or the reload failed and
    // left the list empty, nothing is opened.
    const int row = lv->findKey(QString::number(inventur));
    if (row < 0)
        return;
    if (lv->text(row, u"VA-Nr").toInt() >= modInventur::Status::Abgeschlossen) {
        services::modLogbuch::MeldungAnzeigen(
            session(), db(), dialogs(), modInventur::kMeldungAbgeschlossen, ui::Icon::Information);
        return;
    }
    // The wizard comes in front of this list with the focus, as every window opened from another one.
    FensterOeffnen(QStringLiteral("frmInventur"), [inventur](services::frame::MaintenanceWindow& w) {
        // Calls the wizard's own entry point with the number, so that it opens on this stocktaking
        // instead of starting a new selection.
        if (auto* wizard = dynamic_cast<frmInventur*>(&w))
            wizard->AufrufFortsetzen(inventur);
    });
}

// Closes the selected stocktaking after a confirmation. Unlike Fortsetzen it does not reload first
// but judges by the status shown; a closing made elsewhere in the meantime is noticed through the
// result of modInventur::Abschliessen.
void frmInventurKontrolle::Schliessen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvUebersicht"));
    const int row = lv->selectedRow();
    const qint64 inventur = lv->key(row).toLongLong();
    // A status beyond the valuation list ends the call without a message and before the question
    // is asked.
    if (lv->text(row, u"VA-Nr").toInt() > modInventur::Status::Bewertungsliste)
        return;
    const QString text = services::modLogbuch::Meldung(session(), db(), 203);
    if (!dialogs().question(text, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), false))
        return;
    // Starts as true so that a closing that throws is reported as a failure only, and not also as
    // already closed.
    bool geschlossen = true;
    // a mark that cannot be cleared is told by its routine, then message 202, as the wizard tells
    // it; another failure (the status, which has no handler of its own) is logged as the
    // closing's, then message 13
    LesenVersuchen(QStringLiteral("InventurAbschliessen"), QStringLiteral("Fehler beim Abschließen der Inventur"), [&] {
        try {
            geschlossen = modInventur::Abschliessen(session(), db(), inventur);
        } catch (const modInventur::Schrittfehler& e) {
            // A lost connection is passed on to the handling of LesenVersuchen; reporting it here
            // would need the database for the message texts.
            if (e.category() == db::ErrorCategory::ConnectionFailed)
                throw;
            const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
            SchrittFehlerMelden(e.schritt(), f.nummer, f.beschreibung, e.zeile());
            services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 202, ui::Icon::Critical);
        }
    });
    // another workstation closed it since the list was read: say so, and show it as it is
    if (!geschlossen)
        services::modLogbuch::MeldungAnzeigen(
            session(), db(), dialogs(), modInventur::kMeldungAbgeschlossen, ui::Icon::Information);
    // Runs after success, failure and a closing made elsewhere alike, so the list shows the stored
    // status in each case.
    InventurenAnzeigen();
}

} // namespace tarvik::warehouse
