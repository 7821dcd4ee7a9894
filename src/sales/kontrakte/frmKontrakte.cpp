/*
 * Shows, creates and saves contracts that are either a sale or a purchase, with one tab per kind
 * and a list of the partner's contracts. Both kinds run through the same methods: seite() maps the
 * kind to the controls of its tab, so nearly every step starts by asking for that side. Choosing a
 * kind opens its partner field, choosing a partner fills and opens the article field, and choosing
 * an article shows its name. Showing a stored contract goes through the same steps in NachAnzeigen
 * and then locks what must not change. Saving reads back only the side of the checked kind in
 * VorSpeichern, after Pruefen has passed the figures.
 */
#include "sales/kontrakte/frmKontrakte.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/TableCursor.h"
#include "partners/common/Anschrift.h"
#include "partners/common/Aufbau.h"
#include "sales/kontrakte/KontraktTabs.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::sales {

using namespace services::frame;

namespace {

// The two values are also the indices of the option buttons and must stay 0 and 1, because
// KontraktArtWaehlen reaches the other kind with 1 - art.
constexpr int kVerkauf = 0; // optKontraktArt(0)
constexpr int kEinkauf = 1; // optKontraktArt(1)
// Tabs of the window.
enum Tab { EinkaufTab = 0, VerkaufTab = 1, Uebersicht = 2 };

// The tab of a kind.
int tabDerArt(int art)
{
    // Kind and tab numbers run opposite ways: kind 0 (sale) is tab 1 and kind 1 (purchase) is tab
    // 0, so a kind must not be used as a tab index.
    return art == kVerkauf ? VerkaufTab : EinkaufTab;
}

// Gives an empty text for a null, so that a missing figure can be told from a zero. Otherwise it
// rounds to two places, halves away from zero: 2.345 becomes 2,35 and -2.345 becomes -2,35.
QString zahlText(const QVariant& v)
{
    return db::values::isNull(v) ? QString()
                                 : db::values::decimal(v).toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

} // namespace

// Any value but kVerkauf yields the purchase side, including the negative one kontraktArt() gives
// while no kind is checked. Callers that need a real kind have to test for that themselves.
const frmKontrakte::Seite& frmKontrakte::seite(int art)
{
    // The numbers are control indices, reached through daten() as txtDaten(n) or as cmdSuchen(n),
    // and must follow the member order of Seite. The tables are static so that the returned
    // reference stays valid after the call.
    static const Seite verkauf { "cmbKunden", "cmbKundenArtikel", 9, 14, 12, 13, 11, 10, "cmbMengeneinheitB", "cmbPreiseinheitA",
        1 };
    static const Seite einkauf { "cmbLieferanten", "cmbLieferantenArtikel", 3, 5, 6, 7, 8, 4, "cmbMengeneinheit",
        "cmbPreiseinheit", 0 };
    return art == kVerkauf ? verkauf : einkauf;
}

// Describes the table, its key and the fields bound directly to a column. Partner, article,
// quantity, price, units and remark are not bound here, since their controls depend on the kind;
// NachAnzeigen and VorSpeichern carry them by hand.
WindowSettings frmKontrakte::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Kontrakte");
    w.key
        = { QStringLiteral("KontraktID"), QStringLiteral("txtDaten(0)"), QStringLiteral("Kont"), KeyBinding::Mode::NumberRange };
    w.editKind = 36;
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern der Kontrakte");
    // An insert the database refuses, a drawn key another contract holds among them, is a failed
    // save as any other: its log-book row, then message 3.
    w.speichern.integritaet = services::frame::Integritaet::AlsFehler;
    w.tabControl = QStringLiteral("SSTab");
    w.listsStoredOnClose = { QStringLiteral("lvUebersicht") };
    // A documentation that failed warns in edit mode; in create mode it is an error.
    w.documentationFailureWarning = true;
    w.documentationFailureWarningInCreate = false;
    FieldBinding name { QStringLiteral("txtDaten(2)"), QStringLiteral("Kontrakt"), Storage::Text };
    name.mandatory = true; // locked once a stored contract is shown (NachAnzeigen), open while none is
    w.fields = { name, { QStringLiteral("txtDatum(0)"), QStringLiteral("DatumVon"), Storage::Date },
        { QStringLiteral("txtDatum(1)"), QStringLiteral("DatumBis"), Storage::Date } };
    return w;
}

frmKontrakte::frmKontrakte(const WindowContext& context)
    : MaintenanceWindow(
        QStringLiteral("frmKontrakte"), context.session, context.dialogs, context.search, context.dokumentation, context.parent)
    , m_context(context)
{
    // The controls are built first, then the settings that refer to them by name, then the tab
    // pages, and last the signals.
    auto* layout = new QVBoxLayout(this);
    auto* kopf = ui::makeControl<ui::Frame>(this, QStringLiteral("frmKontrakt"));
    partners::Raster k(kopf, 2);
    k.text(0, QStringLiteral("Kontrakt-Nr:"))->setLocked(true);
    k.combo(QStringLiteral("cmbMandanten"), QStringLiteral("Mandant:"), 1);
    k.text(2, QStringLiteral("Bezeichnung:"), 100);
    k.textNamed(QStringLiteral("txtDatum"), 0, QStringLiteral("Gültig von:"), 0, 1)->setFormat(ui::TextFormat::Date);
    auto* arten = new QWidget(kopf);
    auto* artenZeile = new QHBoxLayout(arten);
    artenZeile->setContentsMargins(0, 0, 0, 0);
    auto* artLabel = ui::makeControl<QLabel>(arten, QStringLiteral("lblKontraktArt"));
    ui::setCaption(artLabel, QStringLiteral("Kontraktart:"));
    artenZeile->addWidget(artLabel);
    const char* const artText[] = { "Verkauf", "Einkauf" };
    for (int i = 0; i < 2; ++i) {
        auto* o = ui::makeControl<ui::OptionButton>(arten, QStringLiteral("optKontraktArt"), i);
        ui::setCaption(o, QString::fromLatin1(artText[i]));
        artenZeile->addWidget(o);
        // Connected to clicked, which Qt does not emit for setChecked(), so the setChecked() in
        // KontraktArtWaehlen does not call that method again.
        connect(o, &QRadioButton::clicked, this, [this, i] { KontraktArtWaehlen(i); });
    }
    artenZeile->addStretch(1);
    k.breit(arten);
    k.textNamed(QStringLiteral("txtDatum"), 1, QStringLiteral("Gültig bis:"), 0, 1)->setFormat(ui::TextFormat::Date);
    k.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"));
    k.text(1, QStringLiteral("Datum Sperre:"), 0, 1)->setLocked(true);
    layout->addWidget(kopf);

    layout->addWidget(ui::makeControl<ui::TabControl>(this, QStringLiteral("SSTab")), 1);
    layout->addWidget(FusszeileErstellen(this));

    setSettings(Einstellungen());
    // The order of these three calls sets the tab indices and has to match the Tab enum: purchase
    // 0, sale 1, list 2.
    addTabPage(new kontrakte::tabSeite(QStringLiteral("tabEinkauf"), QStringLiteral("Einkauf"), false));
    addTabPage(new kontrakte::tabSeite(QStringLiteral("tabVerkauf"), QStringLiteral("Verkauf"), true));
    addTabPage(new kontrakte::tabUebersicht);

    // Follows addTabPage because the combos and search buttons are looked up by name on the tabs.
    // The kind is captured by value, so each slot keeps its own side after the loop has ended.
    for (int art : { kVerkauf, kEinkauf }) {
        connect(combo(seite(art).partner), &ui::LookupCombo::listIndexChanged, this, [this, art] { PartnerGewaehlt(art); });
        connect(combo(seite(art).artikel), &ui::LookupCombo::listIndexChanged, this, [this, art] { ArtikelGewaehlt(art); });
        connect(control<ui::CommandButton>(ui::controlName(QStringLiteral("cmdSuchen"), seite(art).suchen)),
            &QPushButton::clicked, this, [this, art] { ArtikelSuchen(art); });
    }
}

ui::TextBox* frmKontrakte::daten(int index) const
{
    return control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), index));
}

ui::LookupCombo* frmKontrakte::combo(const char* name) const
{
    return control<ui::LookupCombo>(QString::fromLatin1(name));
}

// The index of the checked option button, equal to kVerkauf or kEinkauf; callers treat a negative
// result as no kind chosen.
int frmKontrakte::kontraktArt() const
{
    return ui::checkedOption(this, QStringLiteral("optKontraktArt"));
}

// --- opening ---------------------------------------------------------------------------------------

void frmKontrakte::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    const QString m = QString::number(s.lngMandant);
    // Each list is loaded for the client company of the session. The article lists are missing
    // here because PartnerGewaehlt loads them.
    const auto fuellen = [&](const char* key, const char* procedure, bool sperre) {
        services::modComboboxen::ComboboxNeuFuellen(
            s, db(), dialogs(), *this, QString::fromLatin1(key), QString::fromLatin1(procedure), m, sperre);
    };
    // The client is preset from the session and locked, so a contract cannot be moved to another
    // client in this window.
    fuellen("Mandanten", "zrp_Mandanten", false);
    combo("cmbMandanten")->setValue(s.lngMandant);
    services::modPflichtfelder::FelderSperren(true, { combo("cmbMandanten") });
    fuellen("zrp_mod_VK_AuftragKunden", "zrp_mod_VK_AuftragKunden", false);
    fuellen("mod_EK_BestellungLieferanten", "zrp_mod_EK_BestellungLieferanten", false);
    // Each unit procedure is used twice, as the two sides have their own combos; the ones ending
    // in B and A belong to the sales side.
    fuellen("Mengeneinheit", "zrp_Mengeneinheit", bolAnlegen);
    fuellen("MengeneinheitB", "zrp_Mengeneinheit", bolAnlegen);
    fuellen("Preiseinheit", "zrp_Preiseinheit", bolAnlegen);
    fuellen("PreiseinheitA", "zrp_Preiseinheit", bolAnlegen);
}

void frmKontrakte::NachTabelleOeffnen(bool bolAnlegen)
{
    // For a stored contract the tabs and locks are set later by NachAnzeigen, once its kind is
    // known.
    if (!bolAnlegen)
        return;
    // A new contract shows no tab until its kind is chosen.
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    for (int t : { EinkaufTab, VerkaufTab, Uebersicht })
        tabs->setTabShown(t, false);
    // Both sides start locked; KontraktArtWaehlen then opens the partner of the chosen one.
    for (int art : { kVerkauf, kEinkauf })
        SeiteSperren(art, true);
}

// Reached from a click and from NachAnzeigen. It leaves just the tab of the kind and the contract
// list visible and brings the former to the front.
void frmKontrakte::KontraktArtWaehlen(int art)
{
    // Needed when a stored contract is shown, where no click has checked the button; pressing the
    // button has already done it.
    control<ui::OptionButton>(ui::controlName(QStringLiteral("optKontraktArt"), art))->setChecked(true);
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    tabs->setTabShown(EinkaufTab, art == kEinkauf);
    tabs->setTabShown(VerkaufTab, art == kVerkauf);
    tabs->setTabShown(Uebersicht, true);
    tabs->setCurrentIndex(tabDerArt(art));
    if (bolAnlegen()) {
        // Only the partner opens here; article and search wait for PartnerGewaehlt. The other side
        // is locked again in case the user changes the kind, for example 1 - 0 = 1 locks the
        // purchase side after choosing a sale.
        services::modPflichtfelder::FelderSperren(false, { combo(seite(art).partner) });
        SeiteSperren(1 - art, true);
    }
}

// Covers partner, article and article search only; quantity, price, units and remark of the side
// keep their state.
void frmKontrakte::SeiteSperren(int art, bool sperren)
{
    const Seite& s = seite(art);
    services::modPflichtfelder::FelderSperren(sperren,
        { combo(s.partner), combo(s.artikel), control<QWidget>(ui::controlName(QStringLiteral("cmdSuchen"), s.suchen)) });
}

// --- partner and article ---------------------------------------------------------------------------

void frmKontrakte::PartnerGewaehlt(int art)
{
    // Keeps the address in step with the partner, and reloads the article list of the same side
    // whenever a partner is selected.
    const Seite& s = seite(art);
    ui::LookupCombo* p = combo(s.partner);
    if (!p->hasValue()) {
        daten(s.adresse)->setText(QString());
        return;
    }
    daten(s.adresse)->setText(partners::Anschrift(*p));
    const QString m = QString::number(session().lngMandant);
    if (art == kVerkauf)
        services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, QStringLiteral("zrp_mod_VK_KundenArtikel"),
            QStringLiteral("zrp_mod_VK_KundenArtikel"), m, false);
    else
        services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this,
            QStringLiteral("mod_EK_LieferantenArtikel"), QStringLiteral("zrp_mod_EK_LieferantenArtikel"), m, false);
    // In create mode the article becomes available only now, after a partner is set. A stored
    // contract is left out, so its article stays locked.
    if (bolAnlegen())
        services::modPflichtfelder::FelderSperren(
            false, { combo(s.artikel), control<QWidget>(ui::controlName(QStringLiteral("cmdSuchen"), s.suchen)) });
}

void frmKontrakte::ArtikelGewaehlt(int art)
{
    const Seite& s = seite(art);
    ui::LookupCombo* a = combo(s.artikel);
    // The name comes from the selected row of the combo, without another database call, and is
    // emptied when no article is selected.
    daten(s.bezeichnung)->setText(a->hasValue() ? a->currentCell(u"ArtikelbezKurz") : QString());
}

void frmKontrakte::ArtikelSuchen(int art)
{
    const Seite& s = seite(art);
    ui::LookupCombo* p = combo(s.partner);
    if (!p->hasValue())
        return; // the search lists a partner's articles
    const std::optional<QString> gefunden = search().Suchen(
        art == kVerkauf ? QStringLiteral("ArtikelstammKunde") : QStringLiteral("ArtikelstammLieferant"), p->value());
    // A cancelled or empty search leaves the present article untouched. A hit is set on the combo,
    // whose signal leads to ArtikelGewaehlt for the name.
    if (gefunden && !gefunden->isEmpty())
        combo(s.artikel)->setValue(*gefunden);
}

// --- showing ----------------------------------------------------------------------------------------

void frmKontrakte::NachAnzeigen()
{
    if (!zeigtDatensatz() || !cursor() || !cursor()->hasCurrent())
        return;
    const db::TableCursor& row = *cursor();
    // EinkaufJN alone decides the kind on reading, although VorSpeichern writes both flags; the
    // two must therefore stay opposite.
    const int art = db::values::boolean(row.value(QStringLiteral("EinkaufJN"))) ? kEinkauf : kVerkauf;
    KontraktArtWaehlen(art);
    const Seite& s = seite(art);
    // A null column has to clear the combo, otherwise the value of the contract shown before would
    // remain.
    const auto setze = [this](const char* c, const QVariant& v) {
        if (db::values::isNull(v))
            combo(c)->clearValue();
        else
            combo(c)->setValue(v);
    };
    // The partner goes before the article, because PartnerGewaehlt refills the article combo and
    // would replace the list under an article already set.
    setze(s.partner, row.value(art == kVerkauf ? QStringLiteral("KundenID") : QStringLiteral("LieferantID")));
    setze(s.artikel, row.value(QStringLiteral("ArtikelNr")));
    // Removes the name left from the previous contract when this one ends up without an article,
    // without relying on a signal from the combo.
    if (!combo(s.artikel)->hasValue())
        daten(s.bezeichnung)->setText(QString());
    daten(s.bemerkung)->setText(db::values::text(row.value(QStringLiteral("Bemerkung"))));
    // Display only: VorSpeichern does not write the called-off quantity back.
    daten(s.abgerufen)->setText(zahlText(row.value(QStringLiteral("AbgerufeneMenge"))));
    daten(s.menge)->setText(zahlText(row.value(QStringLiteral("KontraktMenge"))));
    daten(s.preis)->setText(zahlText(row.value(QStringLiteral("Preis"))));
    setze(s.preiseinheit, row.value(QStringLiteral("PreisProEinheitID")));
    setze(s.mengeneinheit, row.value(QStringLiteral("MengeneinheitID")));
    if (!bolAnlegen()) {
        // a stored contract keeps its name, its kind and its partner and article
        services::modPflichtfelder::FelderSperren(true,
            { daten(2), control<QWidget>(QStringLiteral("optKontraktArt(0)")),
                control<QWidget>(QStringLiteral("optKontraktArt(1)")) });
        SeiteSperren(art, true);
    }
    // Reads the kind and the partner from the controls, so it can run only after both are set.
    // StandMerken comes last, when the controls hold the values of the row.
    UebersichtFuellen();
    StandMerken();
}

void frmKontrakte::UebersichtFuellen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvUebersicht"));
    liste->clearItems();
    const int art = kontraktArt();
    const Seite& s = seite(art);
    ui::LookupCombo* p = combo(s.partner);
    // Without a kind or partner the list stays empty, having been cleared above.
    if (art < 0 || !p->hasValue())
        return;
    try {
        // The procedure counts the kinds differently from this window: a sale is 2 and a purchase
        // 1, against 0 and 1 here, so art cannot be passed on directly.
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_Kontrakte"),
            { { QStringLiteral("@Art"), art == kVerkauf ? 2 : 1 }, { QStringLiteral("@ID"), p->value() },
                { QStringLiteral("@Mandant"), session().lngMandant } });
        // Rows are collected first and added in one go, so an error halfway leaves an empty list
        // and not a partial one. The order of the cells is the order of the list's columns.
        QList<QStringList> zeilen;
        for (const db::Row r : rs)
            zeilen.append({ db::values::text(r.value(QStringLiteral("KontraktID"))),
                db::values::text(r.value(QStringLiteral("ArtikelNr"))), zahlText(r.value(QStringLiteral("KontraktMenge"))),
                zahlText(r.value(QStringLiteral("AbgerufeneMenge"))), zahlText(r.value(QStringLiteral("Differenz"))),
                datumText(db::values::date(r.value(QStringLiteral("DatumAnlage")))),
                db::values::text(r.value(QStringLiteral("Anwender"))) });
        liste->addItems(zeilen);
    } catch (const std::exception& e) {
        // A failed read is written to the log book and goes no further, so the contract itself is
        // still shown.
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(session(), db(), dialogs(), session().strComputer, QDateTime::currentDateTime(),
            QStringLiteral("UebersichtFuellen aus: frmKontrakte"), QStringLiteral("Fehler beim Lesen der Kontrakte"), f.nummer,
            f.beschreibung, session().strAnwender, false, 0);
    }
}

// --- saving ------------------------------------------------------------------------------------

QList<QWidget*> frmKontrakte::Pflichtfelder() const
{
    // The required fields follow the kind, so the hidden side is never demanded. With no kind
    // checked the purchase side is named, and Pruefen then refuses the save.
    const Seite& s = seite(kontraktArt() == kVerkauf ? kVerkauf : kEinkauf);
    return { daten(2), combo(s.partner), combo(s.artikel), daten(s.menge), daten(s.preis), combo(s.mengeneinheit),
        combo(s.preiseinheit) };
}

bool frmKontrakte::Pruefen(bool /*neu*/)
{
    // Tested before seite(), which would otherwise answer with the purchase side.
    if (kontraktArt() < 0)
        return false;
    const Seite& s = seite(kontraktArt());
    // Empty boxes are passed over here because Pflichtfelder already lists both; only entered text
    // is checked as a number, and the first failure ends the check.
    for (int i : { s.menge, s.preis })
        if (!daten(i)->text().trimmed().isEmpty()
            && !services::modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *daten(i)))
            return false;
    return true;
}

void frmKontrakte::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool /*neu*/)
{
    // Pruefen has ruled out a missing kind, so exactly one of the two flags below becomes true.
    const int art = kontraktArt();
    const Seite& s = seite(art);
    row.setValue(QStringLiteral("VerkaufJN"), art == kVerkauf);
    row.setValue(QStringLiteral("EinkaufJN"), art == kEinkauf);
    // An empty combo is stored as null, which NachAnzeigen turns back into a cleared combo.
    const auto wert = [this](const char* c) { return combo(c)->hasValue() ? QVariant(combo(c)->value()) : QVariant(); };
    // Text that does not parse is stored as null and not as zero.
    const auto zahl = [this](int i) {
        const std::optional<Decimal> d = Decimal::parse(daten(i)->text().trimmed());
        return d ? QVariant::fromValue(*d) : QVariant();
    };
    // Only the partner column of the chosen kind is written, the same one NachAnzeigen reads; the
    // other column is not touched.
    if (art == kVerkauf)
        row.setValue(QStringLiteral("KundenID"), wert(s.partner));
    else
        row.setValue(QStringLiteral("LieferantID"), wert(s.partner));
    row.setValue(QStringLiteral("ArtikelNr"), combo(s.artikel)->hasValue() ? QVariant(combo(s.artikel)->value()) : QVariant());
    row.setValue(QStringLiteral("KontraktMenge"), zahl(s.menge));
    row.setValue(QStringLiteral("Preis"), zahl(s.preis));
    row.setValue(QStringLiteral("Bemerkung"), daten(s.bemerkung)->text());
    row.setValue(QStringLiteral("PreisProEinheitID"), wert(s.preiseinheit));
    // Stores the figure behind the price unit next to its ID, taken from the selected combo row: a
    // row whose Preiseinheit cell reads 100 stores 100. A cell that is not a number gives null.
    const std::optional<Decimal> einheit = Decimal::parse(combo(s.preiseinheit)->currentCell(u"Preiseinheit").trimmed());
    row.setValue(QStringLiteral("PreisProeinheit"), einheit ? QVariant::fromValue(*einheit) : QVariant());
    row.setValue(QStringLiteral("MengeneinheitID"), wert(s.mengeneinheit));
}

QString frmKontrakte::DokumentationsText() const
{
    const int tab = aktuellerTab();
    // The text is empty in create mode and on the first tab; on the others it is the tab's
    // caption.
    if (bolAnlegen() || tab == EinkaufTab)
        return {};
    return control<ui::TabControl>(QStringLiteral("SSTab"))->tabCaption(tab);
}

} // namespace tarvik::sales
