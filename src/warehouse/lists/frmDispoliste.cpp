/*
 * Shows stock planning for one site and one planning key: an article list on top and, below it,
 * the purchases and sales of the selected article, or one combined list for all articles. A change
 * of site, key or date leads to ListenAktualisieren, which reloads the articles and, where it
 * applies, goes on to AuftraegeAnzeigen for the lower lists. A row click goes to AuftraegeAnzeigen
 * directly, the check box by way of AlleArtikel, which first swaps the views. Exportieren and
 * ListeDrucken take a list number: 1 purchases, 2 sales, 3 combined. Zeitraum guards all of these
 * loads, exports and printouts, so nothing runs with an unreadable date.
 */
#include "warehouse/lists/frmDispoliste.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::warehouse {

using services::frame::Action;
using services::frame::WindowSettings;
using F = printing::Listenfenster::Form;

namespace {

// The article number must stay the first column, because artikel() and ListeDrucken read it by
// position 0. Like the other tables here, this one serves twice, for setting up the columns and
// for filling the rows, which keeps the two in step.
const QList<printing::Listenfenster::Spalte> kDispo = { { "Artikel-Nr", 1300, "ArtikelNr" },
    { "Bezeichnung", 2400, "ArtikelbezKurz" }, { "Bestand", 1100, "Lagerbestand", F::Zahl },
    { "Sperrmenge", 1300, "Sperrmenge", F::Zahl }, { "Vormerkungen", 1500, "Vormerkungen", F::Zahl },
    { "Reserviert", 1300, "Reserviermenge", F::Zahl }, { "Quarantäne", 1300, "Quarantaenemenge", F::Zahl },
    { "Einheit", 800, "Mengeneinheit" }, { "Mindestbestand", 1700, "Mindestbestand", F::Zahl },
    { "Maximalbestand", 1700, "Maximalbestand", F::Zahl }, { "Meldebestand", 1600, "Meldebestand", F::Zahl } };
// The ordered quantity comes from the field "Menge" here and in the sales table; only the titles
// differ. The delivery date, however, is called "Lieferdatum" here and "Liefertermin" there.
const QList<printing::Listenfenster::Spalte> kEinkauf = { { "Bestell-Nr", 1100, "BestellNr", F::Wie },
    { "Artikel-Nr", 1200, "ArtikelNr" }, { "Bezeichnung", 1800, "ArtikelbezKurz" }, { "Bestellmenge", 1500, "Menge", F::Zahl },
    { "Liefermenge", 1400, "Liefermenge", F::Zahl }, { "Einheit", 800, "Mengeneinheit" },
    { "Liefertermin", 1300, "Lieferdatum", F::Datum } };
const QList<printing::Listenfenster::Spalte> kVerkauf = { { "Auftrags-Nr", 1100, "AuftragsNr", F::Wie },
    { "Artikel-Nr", 1200, "ArtikelNr" }, { "Bezeichnung", 1800, "ArtikelbezKurz" }, { "Auftragsmenge", 1600, "Menge", F::Zahl },
    { "Liefermenge", 1200, "Liefermenge", F::Zahl }, { "Einheit", 800, "Mengeneinheit" },
    { "Liefertermin", 1200, "Liefertermin", F::Datum } };
// One row holds purchase and sales figures together, so the delivered quantities need two fields:
// "Liefermenge" for purchases and "ALiefermenge" for sales.
const QList<printing::Listenfenster::Spalte> kGesamt
    = { { "Artikel-Nr", 1200, "ArtikelNr" }, { "Bezeichnung", 2000, "ArtikelBezKurz" }, { "Verpackung", 1200, "Verpackung" },
          { "Pack-Brutto", 1100, "GewichtProPaletteBrutto", F::Zahl }, { "Pack-Netto", 1100, "GewichtProPaletteNetto", F::Zahl },
          { "Lagerbestand", 1200, "Lagerbestand", F::Zahl }, { "EG-Netto", 1100, "NettoEinzelGewicht", F::Zahl },
          { "Anzahl Pack", 1100, "AnzahlPaletten", F::Zahl }, { "Gewicht-Netto (Anbruch)", 2000, "NettoGewichtAnbruch", F::Zahl },
          { "Bestellmenge", 1200, "Bestellmenge", F::Zahl }, { "Liefermenge (EK)", 1500, "Liefermenge", F::Zahl },
          { "Auftragsmenge", 1300, "Auftragsmenge", F::Zahl }, { "Liefermenge (VK)", 1500, "ALiefermenge", F::Zahl } };

// Has to be a single word. AlleArtikel restores this title by cutting it at the first space, so
// anything after a space would be lost once the check box is cleared.
const char* const kEinkaufText = "Einkaufsaktivitäten";
const char* const kVerkaufText = "Verkaufsaktivitäten";

} // namespace

// All controls are created before captions, settings and handlers, which look them up by name. The
// handlers are connected last, so nothing is loaded while the window is being built.
frmDispoliste::frmDispoliste(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : printing::Listenfenster(QStringLiteral("frmDispoliste"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* auswahl = ui::makeControl<ui::Frame>(this, QStringLiteral("frmAuswahl"));
    auto* grid = new QGridLayout(auswahl);
    KomboAnlegen(auswahl, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(auswahl, grid, 1, 0, QStringLiteral("cmbStandorte"), 1);
    KomboAnlegen(auswahl, grid, 2, 0, QStringLiteral("cmbDisposchluessel"), 2);
    // Each pass builds one line of the period. For i = 1 that is label 4, txtDatum(1), label 6 and
    // the week box txtDaten(1).
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(ui::makeControl<QLabel>(auswahl, QStringLiteral("lblDaten"), 3 + i), i, 2);
        auto* datum = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDatum"), i);
        datum->setFormat(ui::TextFormat::Date);
        datum->setMaximumWidth(140);
        grid->addWidget(datum, i, 3);
        grid->addWidget(ui::makeControl<QLabel>(auswahl, QStringLiteral("lblDaten"), 5 + i), i, 4);
        auto* woche = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDaten"), i);
        // The week is derived from the date beside it by WochenSetzen, so it cannot be typed in.
        woche->setLocked(true);
        woche->setMaximumWidth(50);
        grid->addWidget(woche, i, 5);
        // Leaving a date box updates the weeks and reloads the lists. The handler does not compare
        // with the former date, so leaving an unchanged box reloads too.
        connect(datum, &ui::TextBase::focusOut, this, [this] {
            WochenSetzen();
            ListenAktualisieren();
        });
    }
    grid->addWidget(ui::makeControl<ui::CheckBox>(auswahl, QStringLiteral("chkAlleArtikel")), 2, 2, 1, 3);
    grid->setColumnStretch(6, 1);
    layout->addWidget(auswahl);

    auto* dispo = ui::makeControl<ui::ListView>(this, QStringLiteral("lvDispo"));
    dispo->setMinimumSize(900, 180);
    layout->addWidget(dispo, 1);
    auto* unten = new QHBoxLayout;
    auto* einkauf = ui::makeControl<ui::Frame>(this, QStringLiteral("frmEinkauf"));
    auto* e = new QVBoxLayout(einkauf);
    e->addWidget(ui::makeControl<ui::ListView>(einkauf, QStringLiteral("lvEinkauf")));
    // The combined list shares the purchase frame with lvEinkauf and starts hidden. AlleArtikel
    // shows one or the other, which is why that frame stays visible in both views.
    auto* gesamt = ui::makeControl<ui::ListView>(einkauf, QStringLiteral("lvGesamt"));
    gesamt->setVisible(false);
    e->addWidget(gesamt);
    unten->addWidget(einkauf, 1);
    auto* verkauf = ui::makeControl<ui::Frame>(this, QStringLiteral("frmVerkauf"));
    auto* v = new QVBoxLayout(verkauf);
    v->addWidget(ui::makeControl<ui::ListView>(verkauf, QStringLiteral("lvVerkauf")));
    unten->addWidget(verkauf, 1);
    layout->addLayout(unten, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    const std::pair<const char*, const QList<Spalte>*> listen[]
        = { { "lvDispo", &kDispo }, { "lvEinkauf", &kEinkauf }, { "lvVerkauf", &kVerkauf }, { "lvGesamt", &kGesamt } };
    // Runs after all four lists exist, since it fetches them by name.
    for (const auto& [name, spalten] : listen) {
        auto* lv = control<ui::ListView>(QString::fromLatin1(name));
        SpaltenSetzen(*lv, *spalten);
        lv->setPlainBackground(Qt::white);
        lv->setMinimumHeight(150);
    }
    retranslateUi();

    WindowSettings w = Listeneinstellungen(40);
    // The number passed on is the list, not the entry: entries 3 and 4 both print list 1, with and
    // without preview, 5 and 6 list 2, 8 and 9 list 3.
    w.functions = { Eintrag(40, "1", Action::Custom, [this] { Exportieren(1); }),
        Eintrag(40, "2", Action::Custom, [this] { Exportieren(2); }),
        Eintrag(40, "3", Action::Custom, [this] { ListeDrucken(1, true); }),
        Eintrag(40, "4", Action::Custom, [this] { ListeDrucken(1, false); }),
        Eintrag(40, "5", Action::Custom, [this] { ListeDrucken(2, true); }),
        Eintrag(40, "6", Action::Custom, [this] { ListeDrucken(2, false); }),
        Eintrag(40, "7", Action::Custom, [this] { Exportieren(3); }),
        Eintrag(40, "8", Action::Custom, [this] { ListeDrucken(3, true); }),
        Eintrag(40, "9", Action::Custom, [this] { ListeDrucken(3, false); }), Eintrag(40, "10", Action::Documentation),
        Eintrag(40, "11", Action::CaptureCaptions) };
    w.listsStoredOnClose
        = { QStringLiteral("lvDispo"), QStringLiteral("lvEinkauf"), QStringLiteral("lvVerkauf"), QStringLiteral("lvGesamt") };
    setSettings(w);

    auto* mandanten = kombo(QStringLiteral("cmbMandanten"));
    // Sites and planning keys both depend on the client, so they are loaded together. Losing the
    // choice leaves the two combos as they are.
    connect(mandanten, &ui::LookupCombo::listIndexChanged, this, [this, mandanten](int index) {
        if (index < 0 || !mandanten->hasValue())
            return;
        using services::modComboboxen::ComboboxFuellen;
        ComboboxFuellen(this->session(), db(), this->dialogs(), *this, QStringLiteral("Standorte"),
            QStringLiteral("zrp_Standorte"), mandanten->value(), false);
        ComboboxFuellen(this->session(), db(), this->dialogs(), *this, QStringLiteral("Disposchluessel"),
            QStringLiteral("zrp_Disposchluessel"), mandanten->value(), true);
    });
    auto* standorte = kombo(QStringLiteral("cmbStandorte"));
    connect(standorte, &ui::LookupCombo::listIndexChanged, this, [this, standorte](int index) {
        const bool gewaehlt = index >= 0 && standorte->hasValue();
        // The planning key opens only once a site is chosen. The refresh that follows does nothing
        // as long as no key is selected.
        services::modPflichtfelder::FelderSperren(!gewaehlt, { kombo(QStringLiteral("cmbDisposchluessel")) });
        if (gewaehlt)
            ListenAktualisieren();
    });
    auto* schluessel = kombo(QStringLiteral("cmbDisposchluessel"));
    connect(schluessel, &ui::LookupCombo::listIndexChanged, this, [this, schluessel](int index) {
        if (index >= 0 && schluessel->hasValue())
            ListenAktualisieren();
    });
    // The row number of the signal is not needed, because artikel() reads the selection itself.
    connect(dispo, &ui::ListView::rowClicked, this, [this](int) { AuftraegeAnzeigen(); });
    connect(
        control<ui::CheckBox>(QStringLiteral("chkAlleArtikel")), &QCheckBox::toggled, this, [this](bool an) { AlleArtikel(an); });
}

// The two frame titles set here are more than decoration: AlleArtikel joins and cuts them, and
// Exportieren puts them into the file name. The texts are read as UTF-8 because several contain
// umlauts.
void frmDispoliste::retranslateUi()
{
    setWindowTitle(QStringLiteral("Dispositionslisten"));
    const std::pair<const char*, const char*> texte[] = { { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" },
        { "lblDaten(2)", "Dispositionsschlüssel:" }, { "lblDaten(3)", "Lieferdatum von:" }, { "lblDaten(4)", "Lieferdatum bis:" },
        { "lblDaten(5)", "KW:" }, { "lblDaten(6)", "KW:" }, { "chkAlleArtikel", "Alle Artikel verwenden" },
        { "frmAuswahl", "Auswahl" }, { "frmEinkauf", kEinkaufText }, { "frmVerkauf", kVerkaufText } };
    for (const auto& [name, text] : texte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(text));
}

// Sets the starting values in an order that matters: the dates first, then the client, then the
// site. Each choice runs its handler, which relies on what was set before.
void frmDispoliste::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    services::modComboboxen::ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbMandanten")) });
    control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate(2007, 1, 1));
    control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(QDate::currentDate().addDays(7));
    // Called by hand, because otherwise the weeks are only updated when the user leaves a date
    // box.
    WochenSetzen();
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
    // The site can only be picked after the client, whose handler loads the list of sites.
    kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(s.lngStandort));
}

void frmDispoliste::NachOeffnen(bool)
{
    // Client and site are already set, so the planning key is the one choice still missing before
    // anything can be listed.
    kombo(QStringLiteral("cmbDisposchluessel"))->setFocus(Qt::OtherFocusReason);
}

// Pairs each date with the week box of the same index. An invalid or empty date blanks its week,
// so no old number is left standing beside it.
void frmDispoliste::WochenSetzen()
{
    for (int i = 0; i < 2; ++i) {
        const QDate d = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDatum"), i))->date();
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i))
            ->setText(d.isValid() ? QString::number(Kalenderwoche(d)) : QString());
    }
}

// Returns true only when both dates could be read. It stops at the first one that fails, and the
// two outputs are written together at the end, so they keep their former values on failure.
bool frmDispoliste::Zeitraum(QDate& von, QDate& bis)
{
    const std::optional<QDate> a = DatumLesen(QStringLiteral("txtDatum(0)"));
    if (!a)
        return false;
    const std::optional<QDate> b = DatumLesen(QStringLiteral("txtDatum(1)"));
    if (!b)
        return false;
    von = *a;
    bis = *b;
    return true;
}

// Article number for the detail queries. "0" stands for no particular article: the list is empty,
// all articles are ticked or no row is selected.
QString frmDispoliste::artikel() const
{
    const auto* dispo = control<ui::ListView>(QStringLiteral("lvDispo"));
    if (dispo->rowCount() == 0 || control<ui::CheckBox>(QStringLiteral("chkAlleArtikel"))->isChecked()
        || dispo->selectedRow() < 0)
        return QStringLiteral("0");
    return dispo->text(dispo->selectedRow(), 0);
}

// Reloads everything from the article list down. Without a key or a site it returns before
// clearing, so the lists keep their content.
void frmDispoliste::ListenAktualisieren()
{
    const QString schluessel = wert(QStringLiteral("cmbDisposchluessel"));
    if (schluessel.isEmpty() || wert(QStringLiteral("cmbStandorte")).isEmpty())
        return;
    // All four lists are emptied before the dates are checked, so a failed check does not leave
    // rows of the former choice on screen.
    for (const char* name : { "lvDispo", "lvEinkauf", "lvVerkauf", "lvGesamt" })
        control<ui::ListView>(QString::fromLatin1(name))->clearItems();
    QDate von;
    QDate bis;
    // The article query takes no dates. They are checked here so that articles never appear
    // without a valid period for the lists below; AuftraegeAnzeigen reads them again for its own
    // query.
    if (!Zeitraum(von, bis))
        return;
    Versuchen(QStringLiteral("DispoArtikelAnzeigen"), [&] {
        ListeFuellen(*control<ui::ListView>(QStringLiteral("lvDispo")), kDispo,
            db().call(QStringLiteral("zrp_mod_LG_Dispoliste"),
                { { QStringLiteral("@Mandant"), session().lngMandant },
                    { QStringLiteral("@DispositionsschluesselID"), schluessel.toInt() },
                    { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")).toInt() } }));
    });
    auto* dispo = control<ui::ListView>(QStringLiteral("lvDispo"));
    // No articles means no orders to look up. The list was cleared above, so it is also empty when
    // the query brought nothing.
    if (dispo->rowCount() == 0)
        return;
    // The lower lists follow only when it is clear whom they are for: all articles, or the one
    // selected.
    if (control<ui::CheckBox>(QStringLiteral("chkAlleArtikel"))->isChecked() || dispo->selectedRow() >= 0)
        AuftraegeAnzeigen();
}

// Fills the lower part of the window. It checks key and dates itself, because a row click or the
// check box leads here without passing through ListenAktualisieren.
void frmDispoliste::AuftraegeAnzeigen()
{
    const QString schluessel = wert(QStringLiteral("cmbDisposchluessel"));
    if (schluessel.isEmpty())
        return;
    QDate von;
    QDate bis;
    if (!Zeitraum(von, bis))
        return;
    const bool alle = control<ui::CheckBox>(QStringLiteral("chkAlleArtikel"))->isChecked();
    // These five values go to all three procedures; the article number is added further down for
    // the two that need it.
    db::Params p { { QStringLiteral("@Mandant"), session().lngMandant },
        { QStringLiteral("@LieferterminVon"), QDateTime(von, QTime(0, 0)) },
        { QStringLiteral("@LieferterminBis"), QDateTime(bis, QTime(0, 0)) },
        { QStringLiteral("@DispositionsschluesselID"), schluessel.toInt() },
        { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")).toInt() } };
    Versuchen(QStringLiteral("ListenAktualisieren"), [&] {
        if (alle) {
            ListeFuellen(*control<ui::ListView>(QStringLiteral("lvGesamt")), kGesamt,
                db().call(QStringLiteral("zrp_mod_LG_DispolisteGesamt"), p));
            control<ui::ListView>(QStringLiteral("lvVerkauf"))->clearItems();
            // Leaves only the closure, which skips the two single-article queries.
            return;
        }
        // Set on the shared parameters once, so the purchase and the sales query ask for the same
        // article.
        p.set(QStringLiteral("@ArtikelNr"), artikel());
        ListeFuellen(*control<ui::ListView>(QStringLiteral("lvEinkauf")), kEinkauf,
            db().call(QStringLiteral("zrp_mod_LG_DispolisteEK"), p));
        ListeFuellen(*control<ui::ListView>(QStringLiteral("lvVerkauf")), kVerkauf,
            db().call(QStringLiteral("zrp_mod_LG_DispolisteVK"), p));
    });
}

// Switches between the two single lists and the combined one. The article list is disabled while
// all articles are used, since its selection has no effect then.
void frmDispoliste::AlleArtikel(bool an)
{
    control(QStringLiteral("lvDispo"))->setEnabled(!an);
    control(QStringLiteral("frmVerkauf"))->setVisible(!an);
    control(QStringLiteral("lvEinkauf"))->setVisible(!an);
    control(QStringLiteral("lvGesamt"))->setVisible(an);
    auto* rahmen = control<ui::Frame>(QStringLiteral("frmEinkauf"));
    // Ticking the box turns "Einkaufsaktivitäten" into a title with " - Verkaufsaktivitäten"
    // behind it, as the combined list covers both. Clearing it keeps the part before the first
    // space and adds one space, which Exportieren trims off again.
    if (an)
        rahmen->setTitle(rahmen->title() + QStringLiteral(" - ") + control<ui::Frame>(QStringLiteral("frmVerkauf"))->title());
    else
        rahmen->setTitle(rahmen->title().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' '));
    // The rows belong to the view being left, so they go before the new view is loaded.
    for (const char* name : { "lvEinkauf", "lvVerkauf", "lvGesamt" })
        control<ui::ListView>(QString::fromLatin1(name))->clearItems();
    // With no articles listed there is nothing to load, and the emptied lists stay empty.
    if (control<ui::ListView>(QStringLiteral("lvDispo"))->rowCount() > 0)
        AuftraegeAnzeigen();
}

// Writes list 1, 2 or 3 as it stands to a CSV file; no query runs, and the dates are read for the
// file name only.
void frmDispoliste::Exportieren(int liste)
{
    using printing::modExport::Bereich;
    // The combined list is filled only while the box is ticked. Otherwise the user gets message 97
    // and no file.
    if (liste == 3 && !control<ui::CheckBox>(QStringLiteral("chkAlleArtikel"))->isChecked()) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 97, ui::Icon::Information);
        return;
    }
    QDate von;
    QDate bis;
    if (!Zeitraum(von, bis))
        return;
    const char* name = liste == 1 ? "lvEinkauf" : liste == 2 ? "lvVerkauf" : "lvGesamt";
    // The combined list sits in the purchase frame, so number 3 takes that frame's title, which
    // names both activities while the box is ticked.
    const QString rahmen
        = control<ui::Frame>(liste == 2 ? QStringLiteral("frmVerkauf") : QStringLiteral("frmEinkauf"))->title().trimmed();
    // List 1 goes to the purchase area, 2 and 3 to the sales area. The name is built from planning
    // key, frame title and period, for example the key, "-Einkaufsaktivitäten_", the two dates
    // with "-" between them and ".csv".
    printing::Listenfenster::Exportieren(*control<ui::ListView>(QString::fromLatin1(name)),
        liste == 1 ? Bereich::Einkauf : Bereich::Verkauf,
        { anzeige(QStringLiteral("cmbDisposchluessel")), QStringLiteral("-"), rahmen, QStringLiteral("_"), DatumText(von),
            QStringLiteral("-"), DatumText(bis), QStringLiteral(".csv") });
}

// Prints from the current choices and not from the rows on screen: the report command gets client,
// site, key and period and fetches its own data.
void frmDispoliste::ListeDrucken(int liste, bool vorschau)
{
    const QString schluessel = wert(QStringLiteral("cmbDisposchluessel"));
    auto* dispo = control<ui::ListView>(QStringLiteral("lvDispo"));
    if (schluessel.isEmpty())
        return;
    QDate von;
    QDate bis;
    if (!Zeitraum(von, bis))
        return;
    const QDateTime a(von, QTime(0, 0));
    const QDateTime b(bis, QTime(0, 0));
    const qint32 standort = wert(QStringLiteral("cmbStandorte")).toInt();
    // The combined report needs no article, so it leaves before the check for a selected row. Its
    // values are positional and ordered differently from those of the other two reports: site and
    // key come before the dates here, after them there.
    if (liste == 3) {
        BerichtDrucken(QStringLiteral("dbo_zrp_rpt_LG_DispolisteGesamt"),
            { session().lngMandant, standort, schluessel.toInt(), a, b }, QStringLiteral("rptLGDispolisteGesamt"), vorschau,
            true);
        return;
    }
    // The purchase and sales lists print the article chosen in the article list.
    if (dispo->rowCount() == 0 || dispo->selectedRow() < 0)
        return;
    // Column 0 is the article number, as laid down in kDispo. It is read directly and not through
    // artikel(), which would give "0" while the check box is ticked.
    const QString nr = dispo->text(dispo->selectedRow(), 0);
    BerichtDrucken(liste == 1 ? QStringLiteral("dbo_zrp_rpt_LG_DispolisteEK") : QStringLiteral("dbo_zrp_rpt_LG_DispolisteVK"),
        { session().lngMandant, a, b, schluessel.toInt(), standort, nr },
        liste == 1 ? QStringLiteral("rptLGDispolisteEK") : QStringLiteral("rptLGDispolisteVK"), vorschau, true);
}

} // namespace tarvik::warehouse
