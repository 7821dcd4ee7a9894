/*
 * Drives the window for warehouse postings, from the posting type through the entry of positions
 * to their place in the warehouse. The posting type is read into m_flags and decides which tab is
 * shown and which fields are open. Positions wait as scratch rows in the database; m_zeilen
 * mirrors them, unlocks the posting buttons and decides whether closing asks first. The location
 * combos form a cascade of site, warehouse, area and zone, in which a choice empties the levels
 * below and, from the warehouse down, is written to the scratch rows. Verbinden ties the controls
 * to these steps, and m_beschaeftigt holds back many of the handlers while code fills fields. Bins
 * reach the scratch rows by drag and drop through eventFilter.
 */
#include "warehouse/posting/frmLagerbuchung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/document/Amounts.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modKnopfSperre.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Abwahl.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/engine/Lagerfehlermeldung.h"
#include "warehouse/posting/Listenzeilen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvik::warehouse {

using services::frame::Action;
using services::frame::WindowSettings;
using services::modPflichtfelder::FelderSperren;
namespace be = modBuchungserfassung;
namespace lb = modLagerbuchung;
using listenzeilen::id;
using listenzeilen::schluessel;
using listenzeilen::zahl2;

// MIME type that marks a dragged bin. The list of scratch rows refuses a drag that does not carry
// it.
const char* const frmLagerbuchung::kStellplatzTyp = "application/x-tarvik-stellplatz";
frmLagerbuchung::frmLagerbuchung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : printing::Listenfenster(QStringLiteral("frmLagerbuchung"), session, dialogs, search, dokumentation, parent)
{
    // The picker runs long after the constructor has returned, so dokumentation is captured as a
    // copy; for the same reason it is not moved into the base class above. An empty result means
    // that no position was taken.
    m_bestellauswahl = [this, dokumentation](const QString& lieferant) {
        return frmBestellpositionenLager::Auswaehlen(
            this->session(), this->dialogs(), this->search(), dokumentation, this, lieferant);
    };
    // The controls have to exist before captions are set and signals connected, since both find
    // them by name.
    Aufbauen();
    retranslateUi();

    WindowSettings w = Listeneinstellungen(11);
    w.askOnClose = false;
    w.tabControl = QStringLiteral("SSTab");
    w.functions = { Eintrag(11, "1", Action::CaptureCaptions), Eintrag(11, "2", Action::Documentation) };
    w.listsStoredOnClose = { QStringLiteral("lvEinlagern"), QStringLiteral("lvMengen"), QStringLiteral("lvStellplaetze") };
    setSettings(w);
    Verbinden();
}

frmLagerbuchung::~frmLagerbuchung() = default;
QWidget* frmLagerbuchung::c(const QString& name) const
{
    return control(name);
}

// Turns names into controls, in the order given. A name without a control is skipped without a
// message, so a misspelt one shows only as a field that is never locked, unlocked or emptied.
QList<QWidget*> frmLagerbuchung::cs(std::initializer_list<const char*> names) const
{
    QList<QWidget*> out;
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        // "txtDaten(8-11)": a range of an array
        const int bis = name.indexOf(QLatin1Char('-'));
        // For "txtDaten(8-11)" the bracket is at 8 and the dash at 10: the base is "txtDaten", the
        // first number "8", and the last one, without the closing bracket, "11". Both ends belong
        // to the range, which gives the four controls 8, 9, 10 and 11.
        if (bis > 0) {
            const int auf = name.indexOf(QLatin1Char('('));
            const QString basis = name.left(auf);
            const int von = name.mid(auf + 1, bis - auf - 1).toInt();
            const int ende = name.mid(bis + 1, name.size() - bis - 2).toInt();
            for (int i = von; i <= ende; ++i)
                if (QWidget* w = control(ui::controlName(basis, i)))
                    out.append(w);
            continue;
        }
        if (QWidget* w = control(name))
            out.append(w);
    }
    return out;
}

// A missing control and one that is not a text box both give an empty string, just like an empty
// box, so a caller cannot tell these cases apart.
QString frmLagerbuchung::text(const char* box) const
{
    auto* t = qobject_cast<ui::TextBase*>(control(QString::fromLatin1(box)));
    return t ? t->text().trimmed() : QString();
}

void frmLagerbuchung::setText(const char* box, const QString& text)
{
    if (auto* t = qobject_cast<ui::TextBase*>(control(QString::fromLatin1(box))))
        t->setText(text);
}

// The value is optional, so callers have to check it before they calculate; a box being typed in
// may hold no number at all.
std::optional<Decimal> frmLagerbuchung::zahl(const char* box) const
{
    return ui::TextBox::parseDecimal(text(box));
}

// The place as far as the combos state it. Text that is no number becomes 0 through toInt, which
// stands for a level not chosen, and the bin is left empty because it is not picked through a
// combo.
lb::Lagerort frmLagerbuchung::ziel() const
{
    return { wert(QStringLiteral("cmbStandorte")).toInt(), wert(QStringLiteral("cmbLager")).toInt(),
        wert(QStringLiteral("cmbLagerbereiche")).toInt(), wert(QStringLiteral("cmbLagerzonen")).toInt(), {} };
}

// Reports an exception by its kind and returns true only for a Lagerfehler. A lost connection is
// tried first, because the later branches use the database for the log book or the message text;
// it gives false, as does any other exception, which is written to the log book.
bool frmLagerbuchung::Melden(const QString& funktion, const std::exception& e)
{
    Session& s = session();
    const QString name = funktion + QStringLiteral(" aus: ") + systemName();
    if (VerbindungVerlorenMelden(s, db(), dialogs(), e, name, QStringLiteral("Fehler bei der Lagerbuchung")))
        return false;
    if (const auto* l = dynamic_cast<const Lagerfehler*>(&e)) {
        LagerfehlerProtokollieren(s, db(), dialogs(), *l, name);
        if (l->meldung() == Lagerfehler::KeineMeldung)
            return true; // told by its log-book row and box alone (the scratch list's writers)
        // a failure (the journal's, the transport log's) is an error; a refusal says why
        const bool fehler = l->fehlernummer() != 0 || !l->datenbanktext().isEmpty();
        dialogs().message(Lagermeldungstext(s, db(), *l), fehler ? ui::Icon::Critical : ui::Icon::Information,
            QStringLiteral("ZRP Tarvik .QEL"));
        return true;
    }
    const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
    services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(), name,
        QStringLiteral("Fehler bei der Lagerbuchung"), f.nummer, f.beschreibung, s.strAnwender, false, 13);
    return false;
}

// --- opening, client and posting type ---------------------------------------------------------

void frmLagerbuchung::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    // Holds back the handlers that test this flag while the combos are filled. The location
    // handlers do not test it and still run when their combos change.
    m_beschaeftigt = true;
    auto* mandanten = kombo(QStringLiteral("cmbMandanten"));
    mandanten->clear();
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    mandanten->setValue(mandant);
    FelderSperren(true, { mandanten });
    const std::pair<const char*, const char*> kombos[] = { { "Buchungsarten", "zrp_Buchungsarten" },
        { "Sperrgruende", "zrp_Sperrgruende" }, { "Packmittel", "zrp_Packmittel" }, { "Verpackungsart", "zrp_Verpackungsart" },
        { "Mengeneinheit", "zrp_Mengeneinheit" }, { "Preiseinheit", "zrp_Preiseinheit" }, { "Währung", "zrp_Waehrung" },
        { "mod_EK_BestellungLieferanten", "zrp_mod_EK_BestellungLieferanten" },
        { "zrp_mod_LG_ArtikelLagerung1", "zrp_mod_LG_ArtikelLagerung" } };
    // The keys are read as UTF-8 because "Währung" is not plain ASCII; the procedure names are.
    for (const auto& [key, proc] : kombos)
        services::modComboboxen::ComboboxNeuFuellen(
            s, db(), dialogs(), *this, QString::fromUtf8(key), QString::fromLatin1(proc), mandant, false);
    // At the start just the posting type and the date are open. BuchungsartGewaehlt unlocks
    // further fields according to the type, so a new input field belongs in this list and in the
    // one there.
    FelderSperren(true,
        cs({ "cmbLagerArtikelstamm", "cmbLieferanten", "txtDaten(3)", "txtDaten(4)", "txtDatum(1)", "txtDaten(5)", "txtDaten(6)",
            "cmdChargennummer", "txtDatum(2)", "cmbMengeneinheit", "txtDaten(8-12)", "txtDaten(7)", "txtDaten(16)",
            "cmbPreiseinheit", "cmbWahrung", "cmbPackmittelID", "cmbVerpackungsartID", "chkWareneingangssperreJN", "cmdSuchen(0)",
            "cmbLagerArtikelstamm1", "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen", "cmbCharge", "cmdSuchen(1)",
            "cmdUebernehmen(0)", "cmdUebernehmen(1)", "chkEinheitZusammen", "optStellplatz(0)", "optStellplatz(1)",
            "cmbSperrgrund", "chkMischstellplatzJN", "txtDaten(22)", "cmdVerbuchen", "cmdAbbruch", "cmdLoeschen", "txtDaten(20)",
            "txtDaten(23)" }));
    FelderSperren(false, cs({ "cmbBuchungsarten", "txtDatum(0)" }));
    // No posting type is preset, so the person has to choose one, and that choice is what opens
    // the fields.
    kombo(QStringLiteral("cmbBuchungsarten"))->setListIndex(-1);
    for (const char* lv : { "lvEinlagern", "lvMengen", "lvStellplaetze" })
        control<ui::ListView>(QString::fromLatin1(lv))->clearItems();
    m_einheiten.clear();
    m_zeilen.clear();
    m_stellplaetze.clear();
    ReiterZeigen(be::Reiter::Zugang);
    control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate());
    // The handler of the date box sets the week too. Writing it here makes it right even when the
    // box already showed today and reports no change.
    setText("txtDaten(0)", QString::number(lb::Kalenderwoche(QDate::currentDate())));
    m_beschaeftigt = false;
    // The client's own signal was held back above, so its step is run by hand once the flag is
    // off. The list is loaded last because it unlocks the posting buttons, locked further up, when
    // there are scratch rows.
    MandantGewaehlt();
    EinlagerungslisteLaden();
}

void frmLagerbuchung::MandantGewaehlt()
{
    if (!kombo(QStringLiteral("cmbMandanten"))->hasValue())
        return;
    // the sites; the warehouses follow only when a site is chosen or an article presets one
    const QSignalBlocker sperre(kombo(QStringLiteral("cmbStandorte")));
    for (const char* k : { "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" })
        kombo(QString::fromLatin1(k))->clear();
    services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this, QStringLiteral("Standorte"),
        QStringLiteral("zrp_Standorte"), wert(QStringLiteral("cmbMandanten")), false);
    // With the site combo's signals blocked, presetting the session's site does not run
    // StandortGewaehlt, and the warehouse combo stays empty.
    kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(session().lngStandort));
}

// Leaves one of the three tabs visible and brings it to the front. The values of the enumeration
// double as tab positions, so neither may be reordered alone. EinlagernZeigen later adds the
// storing tab without hiding the one in use.
void frmLagerbuchung::ReiterZeigen(be::Reiter reiter)
{
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    for (const be::Reiter r : { be::Reiter::Zugang, be::Reiter::Umbuchung, be::Reiter::Einlagern })
        tabs->setTabShown(int(r), r == reiter);
    tabs->setCurrentIndex(int(reiter));
}

// Rebuilds the entry fields for the chosen posting type in a fixed order: lock everything, empty
// it, read the flags, then open what the type allows. Because locking comes first, a field that no
// later step names stays closed.
void frmLagerbuchung::BuchungsartGewaehlt()
{
    auto* arten = kombo(QStringLiteral("cmbBuchungsarten"));
    if (!arten->hasValue())
        return;
    // Emptying the fields below would otherwise start the price, weight and article handlers on
    // half-cleared input.
    m_beschaeftigt = true;
    FelderSperren(true,
        cs({ "cmbLagerArtikelstamm", "cmbLieferanten", "txtDaten(3)", "txtDaten(4)", "txtDatum(1)", "txtDaten(5)", "txtDaten(6)",
            "cmdChargennummer", "txtDatum(2)", "cmbMengeneinheit", "txtDaten(8-12)", "txtDaten(7)", "cmbPreiseinheit",
            "cmbWahrung", "txtDaten(23)", "cmbPackmittelID", "cmbVerpackungsartID", "chkWareneingangssperreJN", "cmdSuchen(0)",
            "cmbLagerArtikelstamm1", "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen", "cmbCharge", "cmdSuchen(1)",
            "chkMischstellplatzJN", "chkEinheitZusammen", "txtDaten(16)", "txtDaten(20)", "cmdUebernehmen(0)",
            "cmdUebernehmen(1)", "txtDaten(22)" }));
    // a new posting type starts without the reasons of the last one
    for (const be::Reiter reiter : { be::Reiter::Zugang, be::Reiter::Umbuchung })
        if (auto* zeile = control<QLabel>(ui::controlName(QStringLiteral("lblHinweis"), int(reiter))))
            zeile->setVisible(false);
    services::modPflichtfelder::FelderLeeren(cs({ "txtDaten(5)", "txtDaten(6)", "cmbMengeneinheit", "txtDaten(8-15)",
        "txtDaten(7)", "txtDaten(23)", "cmbPreiseinheit", "cmbWahrung", "cmbPackmittelID", "cmbVerpackungsartID",
        "txtPackmittel(0-1)", "txtVerpackung(0-1)", "chkWareneingangssperreJN", "cmbLagerArtikelstamm1", "cmbLagerArtikelstamm",
        "txtDaten(1-4)", "txtDatum(1)", "txtDatum(2)", "cmbLieferanten", "cmbLagerzonen", "cmbLagerbereiche", "cmbLager",
        "cmbStandorte", "cmbCharge", "txtDaten(16-22)", "txtDaten(24-25)" }));
    control<ui::ListView>(QStringLiteral("lvMengen"))->clearItems();
    m_einheiten.clear();
    // Year, article and supplier taken from an order belong to the previous entry; left in place
    // they would be carried into one of another posting type.
    m_bestelljahr = 0;
    m_bestellartikel.clear();
    m_bestelllieferant.clear();
    m_buchungsartID = arten->value().toInt();
    try {
        if (const auto f = be::BuchungsartAuswerten(db(), session().lngMandant, m_buchungsartID))
            m_flags = *f;
    } catch (const std::exception& e) {
        Melden(QStringLiteral("BuchungsartAuswerten"), e);
    }
    // the fields of the posting type
    control<ui::CheckBox>(QStringLiteral("chkWareneingangssperreJN"))->setChecked(m_flags.wareneingangssperre);
    auto* grund = kombo(QStringLiteral("cmbSperrgrund"));
    // A negative ID means that the type sets no reason; the empty QVariant then leaves the combo
    // without a choice.
    grund->setValue(m_flags.sperrgrundID >= 0 ? QVariant(m_flags.sperrgrundID) : QVariant());
    FelderSperren(!m_flags.wareneingangssperre, { grund });
    const be::Reiterwahl wahl = be::ReiterWaehlen(m_buchungsartID, m_flags);
    control(QStringLiteral("chkEinheitZusammen"))->setVisible(wahl.umbuchung);
    // Check boxes for marking units, and the option to post them together, exist on the transfer
    // path alone.
    control<ui::ListView>(QStringLiteral("lvMengen"))->setCheckBoxes(wahl.umbuchung);
    // A block that the posting type prescribes cannot be taken off by hand. If the type does not
    // prescribe one, the box is open, and ticking it unlocks the reason through the handler in
    // Verbinden.
    FelderSperren(m_flags.wareneingangssperre, { c(QStringLiteral("chkWareneingangssperreJN")) });
    FelderSperren(!wahl.preiseFrei, cs({ "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung", "txtDaten(23)" }));
    // A type without a tab of its own still shows the receipt tab, but neither branch below
    // applies to it, so the article and search fields stay locked.
    ReiterZeigen(wahl.reiter == be::Reiter::Keiner ? be::Reiter::Zugang : wahl.reiter);
    const QString mandant = wert(QStringLiteral("cmbMandanten"));
    if (wahl.reiter == be::Reiter::Zugang) {
        FelderSperren(false, cs({ "cmbLagerArtikelstamm", "cmdSuchen(0)" }));
        FelderSperren(!wahl.ausBestellung, { kombo(QStringLiteral("cmbLieferanten")) });
        // The article list depends on the type: articles from purchase orders with the supplier
        // combo open, or the general storage list with it locked. The flag is still set, so
        // refilling does not count as choosing an article.
        kombo(QStringLiteral("cmbLagerArtikelstamm"))->clear();
        services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this,
            wahl.ausBestellung ? QStringLiteral("zrp_mod_LG_ArtikelLagerungAusBestellung")
                               : QStringLiteral("zrp_mod_LG_ArtikelLagerung"),
            wahl.ausBestellung ? QStringLiteral("zrp_mod_LG_ArtikelLagerungAusBestellung")
                               : QStringLiteral("zrp_mod_LG_ArtikelLagerung"),
            mandant, false);
    } else if (wahl.reiter == be::Reiter::Umbuchung) {
        FelderSperren(false, cs({ "cmbLagerArtikelstamm1", "cmdSuchen(1)", "txtDaten(20)" }));
    }
    m_beschaeftigt = false;
}

// --- location cascade ------------------------------------------------------------------------

void frmLagerbuchung::StandortGewaehlt()
{
    for (const char* k : { "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" })
        kombo(QString::fromLatin1(k))->clear();
    for (QWidget* o : controls(QStringLiteral("optStellplatz")))
        ui::abwaehlen(*qobject_cast<QAbstractButton*>(o));
    control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
    m_stellplaetze.clear();
    if (!kombo(QStringLiteral("cmbStandorte"))->hasValue())
        return;
    services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this, QStringLiteral("LagerArtikelstamm"),
        QStringLiteral("zrp_LagerArtikelstamm"), wert(QStringLiteral("cmbMandanten")), false);
}

void frmLagerbuchung::LagerGewaehlt()
{
    OrtGewaehlt("cmbLager", { "cmbLagerbereiche", "cmbLagerzonen" }, "Lagerbereiche", "zrp_Lagerbereiche");
}

void frmLagerbuchung::BereichGewaehlt()
{
    OrtGewaehlt("cmbLagerbereiche", { "cmbLagerzonen" }, "Lagerzonen", "zrp_Lagerzonen");
}

// Shared step for warehouse and area: empty the levels below, store the place, reload the scratch
// rows, then fill the next level. Nothing happens without a value, which also covers the change
// reported when the combo is merely cleared.
void frmLagerbuchung::OrtGewaehlt(
    const char* combo, std::initializer_list<const char*> darunter, const char* key, const char* procedure)
{
    if (!kombo(QString::fromLatin1(combo))->hasValue())
        return;
    // Has to come before ziel() is read. When warehouse 3 with area 7 at site 1 is changed to
    // warehouse 4, the place becomes site 1, warehouse 4, area 0 and zone 0; otherwise area 7
    // would be stored under the wrong warehouse.
    for (const char* k : darunter)
        kombo(QString::fromLatin1(k))->clear();
    // the scratch rows take the place chosen
    try {
        be::LagerortSetzen(session(), db(), ziel());
    } catch (const std::exception& e) {
        Melden(QStringLiteral("LagerortSetzen"), e);
    }
    // Read back even after a failed write, so that the list shows what the database holds and not
    // what was intended.
    EinlagerungslisteLaden();
    services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this, QString::fromLatin1(key),
        QString::fromLatin1(procedure), wert(QStringLiteral("cmbMandanten")), false);
}

// Last level of the cascade. Bins and bin options are dropped first, as they belong to the old
// zone, and this also happens when the zone is emptied.
void frmLagerbuchung::ZoneGewaehlt()
{
    for (QWidget* o : controls(QStringLiteral("optStellplatz")))
        ui::abwaehlen(*qobject_cast<QAbstractButton*>(o));
    control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
    m_stellplaetze.clear();
    // Stays false without a zone and when one of the calls fails, so the bin options are unlocked
    // only after the database has confirmed bins for this place.
    bool mitPlaetzen = false;
    if (kombo(QStringLiteral("cmbLagerzonen"))->hasValue()) {
        try {
            // the rows take the zone shown; rows dragged onto a bin keep it
            be::LagerortSetzen(session(), db(), ziel(), true);
            EinlagerungslisteLaden();
            mitPlaetzen = lb::LagerzoneHatStellplaetze(db(), session().lngMandant, ziel());
        } catch (const std::exception& e) {
            Melden(QStringLiteral("ZoneGewaehlt"), e);
        }
    }
    FelderSperren(!mitPlaetzen, cs({ "chkMischstellplatzJN", "optStellplatz(0)", "optStellplatz(1)" }));
    if (mitPlaetzen && !m_zeilen.isEmpty())
        FelderSperren(false, cs({ "cmdVerbuchen", "cmdAbbruch" }));
}

// Brings m_zeilen, the visible list and the buttons in line with the scratch rows in the database.
// Methods that change those rows call it afterwards instead of patching the list.
void frmLagerbuchung::EinlagerungslisteLaden()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvEinlagern"));
    // List and records are emptied before the read, so a failed one ends with an empty list and
    // locked buttons, not with outdated rows.
    lv->clearItems();
    m_zeilen.clear();
    try {
        m_zeilen = be::ZeilenLesen(session(), db());
    } catch (const std::exception& e) {
        Melden(QStringLiteral("EinlagerungslisteLaden"), e);
    }
    QList<QStringList> zeilen;
    for (const be::Zeile& z : m_zeilen)
        zeilen.append({ QString::number(z.tmpBuchungsID), z.artikelNr, id(z.ort.standortID), z.standort, id(z.ort.lagerID),
            z.lager, id(z.ort.lagerbereichID), z.lagerbereich, id(z.ort.lagerzoneID), z.lagerzone, z.ort.stellplatz, z.charge,
            printing::Listenfenster::DatumText(z.verfalldatum), zahl2(z.gewicht), listenzeilen::menge(z.menge),
            id(z.mengeneinheitID), z.mengeneinheit });
    // The keys are made from the number of rows alone; the ID of a scratch row stands in its first
    // cell.
    lv->addItems(zeilen, schluessel(zeilen.size()));
    FelderSperren(m_zeilen.isEmpty(), cs({ "cmdVerbuchen", "cmdAbbruch", "cmdLoeschen" }));
}
// --- the rest ------------------------------------------------------------------------------

void frmLagerbuchung::UebernahmeSperren(int reiter, const QString& grund)
{
    services::modPflichtfelder::KnopfSperren(c(ui::controlName(QStringLiteral("cmdUebernehmen"), reiter)), grund);
    if (auto* zeile = control<QLabel>(ui::controlName(QStringLiteral("lblHinweis"), reiter))) {
        zeile->setText(grund);
        zeile->setVisible(!grund.isEmpty());
    }
}

// Opens the storing tab and puts the focus where the next entry is due. The tab is switched first,
// since a control on a hidden page cannot take the focus.
void frmLagerbuchung::EinlagernZeigen()
{
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    tabs->setTabShown(int(be::Reiter::Einlagern), true);
    tabs->setCurrentIndex(int(be::Reiter::Einlagern));
    QWidget* ziel = nullptr;
    for (const char* name : { "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" }) {
        auto* box = kombo(QString::fromLatin1(name));
        // The first level that is open, has entries and lacks a choice wins. With site and
        // warehouse chosen and areas loaded, that is the area combo; a level without entries is
        // passed over, as there is nothing to choose in it.
        if (box->isEnabled() && box->rowCount() > 0 && !box->hasValue()) {
            ziel = box;
            break;
        }
    }
    // Reached without a target when no combo needs an entry: the bin option comes first if it is
    // open, then the list.
    for (const char* name : { "optStellplatz(0)", "lvEinlagern" })
        if (!ziel && c(QString::fromLatin1(name))->isEnabled())
            ziel = c(QString::fromLatin1(name));
    if (ziel)
        ziel->setFocus(Qt::OtherFocusReason);
}

// Empty on the receipt tab; on the other tabs the caption tells which one is meant.
QString frmLagerbuchung::DokumentationsText() const
{
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    return tabs->currentIndex() == int(be::Reiter::Zugang) ? QString() : tabs->tabCaption(tabs->currentIndex());
}

// Works in three steps: ask about unposted positions, let the base class decide, then delete the
// scratch rows. An empty list closes without a question.
void frmLagerbuchung::closeEvent(QCloseEvent* event)
{
    // positions not posted are given up only when the person says so, as with "Abbruch"
    // (a question that cannot be read on a connection that failed keeps the window open with
    // its positions: they are not given up unasked)
    if (!m_zeilen.isEmpty()) {
        try {
            const QString frage = services::modLogbuch::Meldung(session(), db(), 38);
            if (!dialogs().question(frage, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), false)) {
                event->ignore();
                return;
            }
        } catch (const std::exception& e) {
            event->ignore();
            Melden(QStringLiteral("Form_QueryUnload"), e);
            return;
        }
    }
    printing::Listenfenster::closeEvent(event);
    // Deleting must wait for this check: if the base class refuses the close, the window stays
    // open and still needs its scratch rows. A failed delete is reported but no longer stops the
    // close.
    if (!event->isAccepted())
        return;
    // scratch rows not posted are discarded (those of this log-in only)
    try {
        be::ZeilenLoeschen(session(), db());
    } catch (const std::exception& e) {
        Melden(QStringLiteral("TmpLagerbuchungLoeschen"), e);
    }
}

// Handles dragging a bin from one list onto a row of the other. It watches the viewports, because
// Qt delivers mouse and drop events of an item view there and not to the view itself. While a list
// pointer is null, its branch is skipped.
bool frmLagerbuchung::eventFilter(QObject* watched, QEvent* event)
{
    ui::ListView* plaetze = m_plaetze;
    ui::ListView* einlagern = m_einlagern;
    if (plaetze && watched == plaetze->viewport()) {
        // The press is only noted and still goes on to the base class, so that ordinary selecting
        // by click keeps working.
        if (event->type() == QEvent::MouseButtonPress)
            m_ziehStart = static_cast<QMouseEvent*>(event)->position().toPoint();
        else if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            // A drag starts after the platform's minimum distance, so a slightly shaky click is
            // not taken for one. At a distance of 10, a move of 6 across and 5 down counts as 11
            // and starts it.
            if ((p - m_ziehStart).manhattanLength() >= QApplication::startDragDistance()) {
                // The row comes from the point of the press, not from the current one: the pointer
                // may have reached the neighbouring row by now, yet the bin that was grabbed is
                // meant. A null result means no drag, and the move is handled as usual.
                const int row = plaetze->indexOfTopLevelItem(plaetze->itemAt(m_ziehStart));
                if (QMimeData* daten = StellplatzZiehen(row)) {
                    plaetze->setSelectedRow(row);
                    auto* drag = new QDrag(plaetze);
                    // The drag takes ownership of the data. exec returns only when the drag has
                    // ended, so a drop on the other list is handled by this same filter while the
                    // call is still running.
                    drag->setMimeData(daten);
                    drag->exec(Qt::CopyAction);
                    return true;
                }
            }
        }
    } else if (einlagern && watched == einlagern->viewport()) {
        const QString typ = QString::fromLatin1(kStellplatzTyp);
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(event);
            // Foreign data is refused, and returning true keeps the list's own drag handling from
            // deciding otherwise.
            if (!d->mimeData()->hasFormat(typ)) {
                d->ignore();
                return true;
            }
            const int row = einlagern->indexOfTopLevelItem(einlagern->itemAt(d->position().toPoint()));
            // The row under the pointer is selected as the drag passes. This shows the target and
            // also leaves a row for the drop to fall back on.
            if (row >= 0)
                einlagern->setSelectedRow(row);
            d->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(event);
            int row = einlagern->indexOfTopLevelItem(einlagern->itemAt(d->position().toPoint()));
            // Released in the blank space under the rows, the bin goes to the row selected last:
            // after crossing row 2 it lands on row 2. With nothing selected the row stays negative
            // and is passed on as such.
            if (row < 0)
                row = einlagern->selectedRow();
            if (d->mimeData()->hasFormat(typ)) {
                d->acceptProposedAction();
                StellplatzAblegen(row, *d->mimeData());
            } else {
                d->ignore();
            }
            return true;
        }
    }
    return printing::Listenfenster::eventFilter(watched, event);
}

// Connects the controls to their steps. Combo and text signals also fire when code changes a
// value, which is why many handlers test m_beschaeftigt first; the connections to clicked react to
// the person alone.
void frmLagerbuchung::Verbinden()
{
    const auto gewaehlt = [this](const char* name, std::function<void()> f) {
        connect(kombo(QString::fromLatin1(name)), &ui::LookupCombo::listIndexChanged, this, [f = std::move(f)](int) { f(); });
    };
    gewaehlt("cmbMandanten", [this] {
        if (!m_beschaeftigt)
            MandantGewaehlt();
    });
    gewaehlt("cmbBuchungsarten", [this] {
        if (!m_beschaeftigt)
            BuchungsartGewaehlt();
    });
    // The four location handlers run without testing m_beschaeftigt, so a place set by code loads
    // the level below just as a choice by hand does.
    gewaehlt("cmbStandorte", [this] { StandortGewaehlt(); });
    gewaehlt("cmbLager", [this] { LagerGewaehlt(); });
    gewaehlt("cmbLagerbereiche", [this] { BereichGewaehlt(); });
    gewaehlt("cmbLagerzonen", [this] { ZoneGewaehlt(); });
    gewaehlt("cmbLagerArtikelstamm", [this] {
        if (!m_beschaeftigt)
            ArtikelGewaehlt();
    });
    gewaehlt("cmbLieferanten", [this] { LieferantGewaehlt(); });
    gewaehlt("cmbPackmittelID", [this] { PackGewaehlt(QStringLiteral("cmbPackmittelID"), QStringLiteral("txtPackmittel")); });
    gewaehlt(
        "cmbVerpackungsartID", [this] { PackGewaehlt(QStringLiteral("cmbVerpackungsartID"), QStringLiteral("txtVerpackung")); });
    gewaehlt("cmbMengeneinheit", [this] {
        if (!m_beschaeftigt) {
            EinzelgewichtZeigen();
            GewichtBerechnen();
        }
    });
    gewaehlt("cmbPreiseinheit", [this] {
        if (!m_beschaeftigt)
            PreisBerechnen();
    });
    gewaehlt("cmbWahrung", [this] {
        if (!m_beschaeftigt)
            PreisBerechnen();
    });
    gewaehlt("cmbLagerArtikelstamm1", [this] {
        if (!m_beschaeftigt)
            Artikel1Gewaehlt();
    });
    gewaehlt("cmbCharge", [this] {
        if (!m_beschaeftigt)
            ChargeGewaehlt();
    });
    const auto geaendert = [this](const char* name, std::function<void()> f) {
        connect(control<ui::TextBox>(QString::fromLatin1(name)), &ui::TextBase::textChanged, this, [f = std::move(f)] { f(); });
    };
    // The number tells MengeGeaendert which of the two boxes was changed. The flag is not tested
    // at this point.
    geaendert("txtDaten(8)", [this] { MengeGeaendert(8); });
    geaendert("txtDaten(9)", [this] { MengeGeaendert(9); });
    geaendert("txtDaten(7)", [this] {
        if (!m_beschaeftigt)
            PreisBerechnen();
    });
    geaendert("txtDaten(23)", [this] {
        if (!m_beschaeftigt)
            PreisBerechnen();
    });
    // Every change in box 5 overwrites box 6, including anything typed there. A different value in
    // box 6 lasts only if it is entered after box 5 is finished.
    geaendert("txtDaten(5)", [this] {
        if (!m_beschaeftigt)
            setText("txtDaten(6)", text("txtDaten(5)"));
    });
    geaendert("txtDaten(22)", [this] { BuchungsmengeGeaendert(); });
    geaendert("txtDaten(12)", [this] {
        if (!m_beschaeftigt)
            GewichtBerechnen();
    });
    geaendert("txtDatum(0)", [this] {
        const QDate d = control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->date();
        // A date still being typed is not valid yet and leaves the last week standing.
        if (d.isValid())
            setText("txtDaten(0)", QString::number(lb::Kalenderwoche(d)));
    });
    // number boxes say what is wrong when they are left
    for (const char* box : { "txtDaten(7)", "txtDaten(8)", "txtDaten(9)", "txtDaten(10)", "txtDaten(11)", "txtDaten(12)",
             "txtDaten(22)", "txtDaten(23)" }) {
        auto* t = control<ui::TextBox>(QString::fromLatin1(box));
        connect(t, &ui::TextBase::focusOut, this, [this, t] {
            // An empty box is not a wrong number and is left without a message.
            if (!t->text().trimmed().isEmpty())
                services::modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *t);
        });
    }
    // the price is shown with two decimals once it is left ("1.234,50")
    auto* preis = control<ui::TextBox>(QStringLiteral("txtDaten(7)"));
    // Box 7 is also in the loop above, and Qt calls slots in the order they were connected, so the
    // number check runs before this. Negative prices and text that is no number stay as typed.
    // Comparing first avoids a needless setText, which would calculate the price again.
    connect(preis, &ui::TextBase::focusOut, this, [this, preis] {
        const std::optional<Decimal> p = zahl("txtDaten(7)");
        if (p && !p->isNegative() && preis->text() != listenzeilen::zahl2(*p))
            preis->setText(listenzeilen::zahl2(*p));
    });
    // clicked is not emitted by setChecked, so BuchungsartGewaehlt can set box and reason itself
    // without this handler clearing the reason. Unticking by hand drops the reason and locks it,
    // as it has no meaning without a block.
    connect(control<ui::CheckBox>(QStringLiteral("chkWareneingangssperreJN")), &QCheckBox::clicked, this, [this](bool an) {
        if (!an)
            kombo(QStringLiteral("cmbSperrgrund"))->setListIndex(-1);
        FelderSperren(!an, { kombo(QStringLiteral("cmbSperrgrund")) });
    });
    // While the units are posted together, the quantity is m_mengeAuswahl and cannot be overtyped;
    // unticking keeps the number but opens the box. BuchungsmengeGeaendert is called directly
    // because unticking changes no text and would otherwise go unnoticed.
    connect(control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen")), &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            setText("txtDaten(22)", m_mengeAuswahl.toGerman());
        FelderSperren(an, cs({ "txtDaten(22)" }));
        BuchungsmengeGeaendert();
    });
    // The bins listed were loaded for the old setting, so both options and the list are reset, and
    // an option has to be clicked again to load bins.
    connect(control<ui::CheckBox>(QStringLiteral("chkMischstellplatzJN")), &QCheckBox::clicked, this, [this] {
        for (QWidget* o : controls(QStringLiteral("optStellplatz"))) {
            auto* b = qobject_cast<QAbstractButton*>(o);
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusivity is lifted for the moment and then restored.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
        m_stellplaetze.clear();
    });
    // Option 1 passes true and option 0 false. The index is captured by value, as the loop
    // variable is gone when the click comes.
    for (int i = 0; i < 2; ++i)
        connect(control<ui::OptionButton>(ui::controlName(QStringLiteral("optStellplatz"), i)), &QAbstractButton::clicked, this,
            [this, i] { StellplaetzeLaden(i == 1); });
    const auto klick = [this](const QString& name, std::function<void()> f) {
        connect(control<ui::CommandButton>(name), &QPushButton::clicked, this, [f = std::move(f)] { f(); });
    };
    klick(QStringLiteral("cmdSuchen(0)"), [this] { Suchen(0); });
    klick(QStringLiteral("cmdSuchen(1)"), [this] { Suchen(1); });
    klick(QStringLiteral("cmdChargennummer"), [this] { Chargennummer(); });
    klick(QStringLiteral("cmdUebernehmen(0)"), [this] { ZugangUebernehmen(); });
    klick(QStringLiteral("cmdUebernehmen(1)"), [this] { EntnahmeUebernehmen(); });
    klick(QStringLiteral("cmdVerbuchen"), [this] { Verbuchen(); });
    klick(QStringLiteral("cmdAbbruch"), [this] { Abbrechen(); });
    klick(QStringLiteral("cmdLoeschen"), [this] { ZeileLoeschen(); });
    auto* mengen = control<ui::ListView>(QStringLiteral("lvMengen"));
    connect(mengen, &ui::ListView::rowClicked, this, [this](int r) { EinheitGeklickt(r); });
    // Marking a unit is kept apart from clicking its row; check boxes are there only after
    // BuchungsartGewaehlt has switched them on for a transfer.
    connect(mengen, &ui::ListView::rowChecked, this, [this](int r, bool an) { EinheitMarkiert(r, an); });
    connect(control<ui::ListView>(QStringLiteral("lvEinlagern")), &ui::ListView::rowClicked, this, [this](int) {
        if (!m_zeilen.isEmpty())
            FelderSperren(false, cs({ "cmdVerbuchen", "cmdAbbruch", "cmdLoeschen" }));
    });
}

} // namespace tarvik::warehouse
