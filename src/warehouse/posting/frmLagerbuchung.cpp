#include "warehouse/posting/frmLagerbuchung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/document/Amounts.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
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

const char* const frmLagerbuchung::kStellplatzTyp = "application/x-tarvik-stellplatz";

namespace {

// The captions of the labels and frames, by control name.
const std::pair<const char*, const char*> kTexte[] = { { "frmMandant", "" }, { "lblKopf(0)", "Mandant:" },
    { "lblKopf(1)", "Buchungsart:" }, { "lblKopf(2)", "Buchungsdatum:" }, { "lblKopf(3)", "KW:" },
    { "chkWareneingangssperreJN", "Wareneingangssperre" }, { "lblKopf(4)", "Grund:" }, { "frmArtikel", "Artikel" },
    { "cmdSuchen(0)", "Suchen" }, { "frmLieferant", "Lieferant" }, { "frmBelegdaten", "Belegdaten" },
    { "lblBeleg(0)", "Beleg-Nr:" }, { "lblBeleg(1)", "Beleg-Position:" }, { "lblBeleg(2)", "Belegdatum:" },
    { "lblBeleg(3)", "Charge Lieferant:" }, { "frmPackmittel", "Packdaten (Gewicht in Brutto)" }, { "lblPack(0)", "Packart:" },
    { "lblPack(1)", "Leergewicht:" }, { "lblPack(2)", "max. Stgw:" }, { "frmKarton", "Verpackungsdaten (Gewicht in Brutto)" },
    { "lblPack(3)", "Verpackungsart:" }, { "lblPack(4)", "Leergewicht:" }, { "lblPack(5)", "max. Stgw:" },
    { "frmEinheiten", "Mengen / Gewicht" }, { "lblMenge(0)", "Mengeneinheit:" }, { "lblMenge(1)", "WE-Menge / Einheiten:" },
    { "lblMenge(2)", "Anzahl Packart / Anbruch:" }, { "lblMenge(3)", "Einzelgewicht / Dichte:" },
    { "lblMenge(4)", "Gesamtgewicht in Kg:" }, { "frmPreis", "Preis" }, { "lblPreis(0)", "Preis:" },
    { "lblPreis(1)", "Preiseinheit:" }, { "lblPreis(2)", "Währung:" }, { "lblPreis(3)", "Rabatt:" },
    { "lblPreis(4)", "Gesamtpreis:" }, { "frmChargeEL", "Charge" }, { "cmdChargennummer", "Neue Charge" },
    { "lblCharge(0)", "Verfalldatum:" }, { "frmBuchungstext", "Buchungstext" }, { "cmdUebernehmen(0)", "Übernehmen" },
    { "frmArtikel1", "Artikel" }, { "cmdSuchen(1)", "Suchen" }, { "frmChargeAL", "Charge" }, { "lblCharge(1)", "Chargen-Nr.:" },
    { "lblCharge(2)", "Verfalldatum:" }, { "lblCharge(3)", "Charge Lieferant:" }, { "frmMengen", "Mengen" },
    { "lblMengen(0)", "Gesamtmenge:" }, { "lblMengen(1)", "Buchungsmenge:" }, { "lblMengen(2)", "Gesamtgewicht:" },
    { "lblMengen(3)", "Buchungsgewicht:" }, { "chkEinheitZusammen", "Einheiten zusammenführen" },
    { "frmBuchungstext1", "Buchungstext" }, { "cmdUebernehmen(1)", "Übernehmen" }, { "frmEinlagern", "Ziel auswählen" },
    { "lblZiel(0)", "Standort:" }, { "lblZiel(1)", "Lager:" }, { "lblZiel(2)", "Lagerbereich:" }, { "lblZiel(3)", "Lagerzone:" },
    { "frmStellplatz", "Stellplatzsuche" }, { "optStellplatz(0)", "freier Stellplatz" },
    { "optStellplatz(1)", "teilbelegter Stellplatz" }, { "chkMischstellplatzJN", "Mischstellplatz" },
    { "frmPositionenUebersicht", "Positionen" }, { "cmdVerbuchen", "Verbuchen" }, { "cmdAbbruch", "Abbruch" },
    { "cmdLoeschen", "Löschen" } };

// The list columns with their widths in twips (0: kept for the program, not shown).
const std::pair<const char*, int> kEinlagernSpalten[] = { { "EinheitenNr", 1100 }, { "Artikel-Nr", 1400 }, { "StandortID", 0 },
    { "Standort", 1500 }, { "LagerID", 0 }, { "Lager", 1400 }, { "LagerbereichID", 0 }, { "Lagerbereich", 1400 },
    { "LagerzoneID", 0 }, { "Lagerzone", 1200 }, { "Stellplatz", 1200 }, { "Charge", 1600 }, { "Verfalldatum", 1200 },
    { "Gesamtgewicht in Kg", 1800 }, { "Menge", 1100 }, { "MengeneinheitID", 0 }, { "Mengeneinheit", 1300 } };
const std::pair<const char*, int> kMengenSpalten[] = { { "Menge", 1100 }, { "Charge", 1600 }, { "Verfalldatum", 1200 },
    { "Gewicht", 1100 }, { "MengeneinheitID", 0 }, { "Mengeneinheit", 1300 }, { "UmrechnungsfaktorKG", 0 }, { "Anbruch", 800 },
    { "StandortID", 0 }, { "Standort", 1500 }, { "LagerID", 0 }, { "Lager", 1400 }, { "LagerbereichID", 0 },
    { "Lagerbereich", 1400 }, { "LagerzoneID", 0 }, { "Lagerzone", 1200 }, { "Stellplatz", 1200 }, { "Charge Lieferant", 1600 },
    { "BuchungsID", 1100 }, { "Preis", 1100 }, { "Gesamtpreis", 1300 } };
const std::pair<const char*, int> kStellplatzSpalten[]
    = { { "Stellplatz", 1400 }, { "Gewicht Frei", 1400 }, { "Gewicht Belegt", 1500 }, { "Gewicht (Gesamt)", 1700 } };

QString zahl2(const Decimal& d)
{
    return d.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

QString id(qint64 v)
{
    return v ? QString::number(v) : QString();
}

bool wahr(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("wahr") || t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1");
}

// The rows of the lists carry the index of their value as their key, so that a list sorted by a
// column still finds the value of a row.
QStringList schluessel(qsizetype anzahl)
{
    QStringList k;
    for (qsizetype i = 0; i < anzahl; ++i)
        k.append(QString::number(i));
    return k;
}

int index(const ui::ListView* lv, int row, qsizetype anzahl)
{
    if (row < 0 || row >= lv->rowCount())
        return -1;
    bool ok = false;
    const int i = lv->key(row).toInt(&ok);
    return ok && i >= 0 && i < anzahl ? i : -1;
}

QWidget* seite(ui::TabControl* tabs)
{
    auto* w = new QWidget(tabs);
    tabs->addTab(w, QString());
    return w;
}

// A label and a control in a row of a grid.
template <class T>
T* feld(QWidget* owner, QGridLayout* g, int row, int col, const char* label, int labelIndex, const char* name, int index = -1)
{
    g->addWidget(ui::makeControl<QLabel>(owner, QString::fromLatin1(label), labelIndex), row, col);
    auto* w = ui::makeControl<T>(owner, QString::fromLatin1(name), index);
    g->addWidget(w, row, col + 1);
    return w;
}

} // namespace

frmLagerbuchung::frmLagerbuchung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : printing::Listenfenster(QStringLiteral("frmLagerbuchung"), session, dialogs, search, dokumentation, parent)
{
    m_bestellauswahl = [this, dokumentation](const QString& lieferant) {
        return frmBestellpositionenLager::Auswaehlen(
            this->session(), this->dialogs(), this->search(), dokumentation, this, lieferant);
    };
    Aufbauen();
    retranslateUi();

    WindowSettings w;
    w.lockBox.clear();
    w.lockDate.clear();
    w.auditColumns = false;
    w.changeReasons = false;
    w.askOnClose = false;
    w.editKind = 11;
    w.tabControl = QStringLiteral("SSTab");
    w.functions = { Eintrag(11, "1", Action::CaptureCaptions), Eintrag(11, "2", Action::Documentation) };
    w.listsStoredOnClose = { QStringLiteral("lvEinlagern"), QStringLiteral("lvMengen"), QStringLiteral("lvStellplaetze") };
    setSettings(w);
    Verbinden();
}

frmLagerbuchung::~frmLagerbuchung() = default;

void frmLagerbuchung::Aufbauen()
{
    auto* layout = new QVBoxLayout(this);
    // the head: client, posting type, date, receipt block
    auto* kopf = ui::makeControl<ui::Frame>(this, QStringLiteral("frmMandant"));
    auto* kg = new QGridLayout(kopf);
    feld<ui::LookupCombo>(kopf, kg, 0, 0, "lblKopf", 0, "cmbMandanten")->setMinimumWidth(200);
    feld<ui::LookupCombo>(kopf, kg, 1, 0, "lblKopf", 1, "cmbBuchungsarten")->setMinimumWidth(200);
    auto* datum = feld<ui::TextBox>(kopf, kg, 0, 2, "lblKopf", 2, "txtDatum", 0);
    datum->setFormat(ui::TextFormat::Date);
    feld<ui::TextBox>(kopf, kg, 1, 2, "lblKopf", 3, "txtDaten", 0)->setLocked(true);
    kg->addWidget(ui::makeControl<ui::CheckBox>(kopf, QStringLiteral("chkWareneingangssperreJN")), 0, 4, 1, 2);
    feld<ui::LookupCombo>(kopf, kg, 1, 4, "lblKopf", 4, "cmbSperrgrund")->setMinimumWidth(160);
    kg->setColumnStretch(6, 1);
    layout->addWidget(kopf);

    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("SSTab"));
    // tab 0: receipt
    {
        auto* s = seite(tabs);
        auto* g = new QGridLayout(s);
        auto* artikel = ui::makeControl<ui::Frame>(s, QStringLiteral("frmArtikel"));
        auto* ag = new QGridLayout(artikel);
        ag->addWidget(ui::makeControl<ui::LookupCombo>(artikel, QStringLiteral("cmbLagerArtikelstamm")), 0, 0);
        ag->addWidget(ui::makeControl<ui::CommandButton>(artikel, QStringLiteral("cmdSuchen"), 0), 0, 1);
        auto* bez = ui::makeControl<ui::TextBox>(artikel, QStringLiteral("txtDaten"), 1);
        bez->setLocked(true);
        ag->addWidget(bez, 1, 0, 1, 2);
        g->addWidget(artikel, 0, 0);
        auto* lieferant = ui::makeControl<ui::Frame>(s, QStringLiteral("frmLieferant"));
        auto* lg = new QVBoxLayout(lieferant);
        lg->addWidget(ui::makeControl<ui::LookupCombo>(lieferant, QStringLiteral("cmbLieferanten")));
        auto* adresse = ui::makeControl<ui::TextBox>(lieferant, QStringLiteral("txtDaten"), 2);
        adresse->setMultiLine(true);
        adresse->setLocked(true);
        adresse->setMinimumHeight(50);
        lg->addWidget(adresse);
        g->addWidget(lieferant, 0, 1);
        auto* beleg = ui::makeControl<ui::Frame>(s, QStringLiteral("frmBelegdaten"));
        auto* bg = new QGridLayout(beleg);
        feld<ui::TextBox>(beleg, bg, 0, 0, "lblBeleg", 0, "txtDaten", 3);
        feld<ui::TextBox>(beleg, bg, 1, 0, "lblBeleg", 1, "txtDaten", 4);
        feld<ui::TextBox>(beleg, bg, 2, 0, "lblBeleg", 2, "txtDatum", 1)->setFormat(ui::TextFormat::Date);
        feld<ui::TextBox>(beleg, bg, 3, 0, "lblBeleg", 3, "txtDaten", 5)->setMaxLength(50);
        g->addWidget(beleg, 0, 2);

        auto* pack = ui::makeControl<ui::Frame>(s, QStringLiteral("frmPackmittel"));
        auto* pg = new QGridLayout(pack);
        feld<ui::LookupCombo>(pack, pg, 0, 0, "lblPack", 0, "cmbPackmittelID");
        feld<ui::TextBox>(pack, pg, 1, 0, "lblPack", 1, "txtPackmittel", 0)->setLocked(true);
        feld<ui::TextBox>(pack, pg, 2, 0, "lblPack", 2, "txtPackmittel", 1)->setLocked(true);
        g->addWidget(pack, 1, 0);
        auto* karton = ui::makeControl<ui::Frame>(s, QStringLiteral("frmKarton"));
        auto* kg2 = new QGridLayout(karton);
        feld<ui::LookupCombo>(karton, kg2, 0, 0, "lblPack", 3, "cmbVerpackungsartID");
        feld<ui::TextBox>(karton, kg2, 1, 0, "lblPack", 4, "txtVerpackung", 0)->setLocked(true);
        feld<ui::TextBox>(karton, kg2, 2, 0, "lblPack", 5, "txtVerpackung", 1)->setLocked(true);
        g->addWidget(karton, 1, 1);
        auto* charge = ui::makeControl<ui::Frame>(s, QStringLiteral("frmChargeEL"));
        auto* cg = new QGridLayout(charge);
        auto* chargeBox = ui::makeControl<ui::TextBox>(charge, QStringLiteral("txtDaten"), 6);
        chargeBox->setMaxLength(50);
        cg->addWidget(chargeBox, 0, 0);
        cg->addWidget(ui::makeControl<ui::CommandButton>(charge, QStringLiteral("cmdChargennummer")), 0, 1);
        feld<ui::TextBox>(charge, cg, 1, 0, "lblCharge", 0, "txtDatum", 2)->setFormat(ui::TextFormat::Date);
        g->addWidget(charge, 1, 2);

        auto* einheiten = ui::makeControl<ui::Frame>(s, QStringLiteral("frmEinheiten"));
        auto* eg = new QGridLayout(einheiten);
        eg->addWidget(ui::makeControl<QLabel>(einheiten, QStringLiteral("lblMenge"), 0), 0, 0);
        eg->addWidget(ui::makeControl<ui::LookupCombo>(einheiten, QStringLiteral("cmbMengeneinheit")), 0, 1, 1, 2);
        for (int r = 1; r <= 3; ++r) {
            eg->addWidget(ui::makeControl<QLabel>(einheiten, QStringLiteral("lblMenge"), r), r, 0);
            eg->addWidget(ui::makeControl<ui::TextBox>(einheiten, QStringLiteral("txtDaten"), 6 + 2 * r), r, 1);
            eg->addWidget(ui::makeControl<ui::TextBox>(einheiten, QStringLiteral("txtDaten"), 7 + 2 * r), r, 2);
        }
        feld<ui::TextBox>(einheiten, eg, 4, 0, "lblMenge", 4, "txtDaten", 14)->setLocked(true);
        for (int i : { 10, 11, 12, 13 }) // computed from the quantity and the article
            control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i))->setLocked(true);
        g->addWidget(einheiten, 2, 0);
        auto* preis = ui::makeControl<ui::Frame>(s, QStringLiteral("frmPreis"));
        auto* prg = new QGridLayout(preis);
        feld<ui::TextBox>(preis, prg, 0, 0, "lblPreis", 0, "txtDaten", 7);
        feld<ui::LookupCombo>(preis, prg, 1, 0, "lblPreis", 1, "cmbPreiseinheit");
        feld<ui::LookupCombo>(preis, prg, 2, 0, "lblPreis", 2, "cmbWahrung");
        feld<ui::TextBox>(preis, prg, 3, 0, "lblPreis", 3, "txtDaten", 23);
        feld<ui::TextBox>(preis, prg, 4, 0, "lblPreis", 4, "txtDaten", 15)->setLocked(true);
        g->addWidget(preis, 2, 1);
        auto* text = ui::makeControl<ui::Frame>(s, QStringLiteral("frmBuchungstext"));
        auto* tg = new QVBoxLayout(text);
        auto* textBox = ui::makeControl<ui::TextBox>(text, QStringLiteral("txtDaten"), 16);
        textBox->setMaxLength(255);
        tg->addWidget(textBox);
        tg->addStretch(1);
        tg->addWidget(ui::makeControl<ui::CommandButton>(text, QStringLiteral("cmdUebernehmen"), 0));
        g->addWidget(text, 2, 2);
    }
    // tab 1: transfer and issue
    {
        auto* s = seite(tabs);
        auto* v = new QVBoxLayout(s);
        auto* oben = new QHBoxLayout;
        auto* artikel = ui::makeControl<ui::Frame>(s, QStringLiteral("frmArtikel1"));
        auto* ag = new QGridLayout(artikel);
        ag->addWidget(ui::makeControl<ui::LookupCombo>(artikel, QStringLiteral("cmbLagerArtikelstamm1")), 0, 0);
        ag->addWidget(ui::makeControl<ui::CommandButton>(artikel, QStringLiteral("cmdSuchen"), 1), 0, 1);
        auto* nr = ui::makeControl<ui::TextBox>(artikel, QStringLiteral("txtDaten"), 17);
        nr->setLocked(true);
        ag->addWidget(nr, 1, 0, 1, 2);
        oben->addWidget(artikel);
        auto* charge = ui::makeControl<ui::Frame>(s, QStringLiteral("frmChargeAL"));
        auto* cg = new QGridLayout(charge);
        feld<ui::LookupCombo>(charge, cg, 0, 0, "lblCharge", 1, "cmbCharge");
        feld<ui::TextBox>(charge, cg, 1, 0, "lblCharge", 2, "txtDaten", 18)->setLocked(true);
        feld<ui::TextBox>(charge, cg, 2, 0, "lblCharge", 3, "txtDaten", 19)->setLocked(true);
        oben->addWidget(charge);
        auto* text = ui::makeControl<ui::Frame>(s, QStringLiteral("frmBuchungstext1"));
        auto* tg = new QVBoxLayout(text);
        auto* textBox = ui::makeControl<ui::TextBox>(text, QStringLiteral("txtDaten"), 20);
        textBox->setMaxLength(255);
        tg->addWidget(textBox);
        tg->addWidget(ui::makeControl<ui::CommandButton>(text, QStringLiteral("cmdUebernehmen"), 1));
        oben->addWidget(text, 1);
        v->addLayout(oben);
        auto* mengen = ui::makeControl<ui::Frame>(s, QStringLiteral("frmMengen"));
        auto* mg = new QGridLayout(mengen);
        auto* lv = ui::makeControl<ui::ListView>(mengen, QStringLiteral("lvMengen"));
        lv->setMinimumSize(800, 180);
        mg->addWidget(lv, 0, 0, 1, 8);
        feld<ui::TextBox>(mengen, mg, 1, 0, "lblMengen", 0, "txtDaten", 21)->setLocked(true);
        feld<ui::TextBox>(mengen, mg, 1, 2, "lblMengen", 1, "txtDaten", 22);
        feld<ui::TextBox>(mengen, mg, 1, 4, "lblMengen", 2, "txtDaten", 24)->setLocked(true);
        feld<ui::TextBox>(mengen, mg, 1, 6, "lblMengen", 3, "txtDaten", 25)->setLocked(true);
        mg->addWidget(ui::makeControl<ui::CheckBox>(mengen, QStringLiteral("chkEinheitZusammen")), 2, 0, 1, 4);
        v->addWidget(mengen, 1);
    }
    // tab 2: placing and posting
    {
        auto* s = seite(tabs);
        auto* v = new QVBoxLayout(s);
        v->addWidget(ui::makeControl<QLabel>(s, QStringLiteral("lblArtikelUberschrift"), 0));
        auto* oben = new QHBoxLayout;
        auto* ziel = ui::makeControl<ui::Frame>(s, QStringLiteral("frmEinlagern"));
        auto* zg = new QGridLayout(ziel);
        feld<ui::LookupCombo>(ziel, zg, 0, 0, "lblZiel", 0, "cmbStandorte")->setMinimumWidth(180);
        feld<ui::LookupCombo>(ziel, zg, 1, 0, "lblZiel", 1, "cmbLager");
        feld<ui::LookupCombo>(ziel, zg, 2, 0, "lblZiel", 2, "cmbLagerbereiche");
        feld<ui::LookupCombo>(ziel, zg, 3, 0, "lblZiel", 3, "cmbLagerzonen");
        oben->addWidget(ziel);
        auto* platz = ui::makeControl<ui::Frame>(s, QStringLiteral("frmStellplatz"));
        auto* pg = new QGridLayout(platz);
        pg->addWidget(ui::makeControl<ui::OptionButton>(platz, QStringLiteral("optStellplatz"), 0), 0, 0);
        pg->addWidget(ui::makeControl<ui::OptionButton>(platz, QStringLiteral("optStellplatz"), 1), 0, 1);
        pg->addWidget(ui::makeControl<ui::CheckBox>(platz, QStringLiteral("chkMischstellplatzJN")), 0, 2);
        auto* plaetze = ui::makeControl<ui::ListView>(platz, QStringLiteral("lvStellplaetze"));
        plaetze->setMinimumHeight(120);
        pg->addWidget(plaetze, 1, 0, 1, 3);
        oben->addWidget(platz, 1);
        v->addLayout(oben);
        auto* uebersicht = ui::makeControl<ui::Frame>(s, QStringLiteral("frmPositionenUebersicht"));
        auto* ug = new QVBoxLayout(uebersicht);
        auto* einlagern = ui::makeControl<ui::ListView>(uebersicht, QStringLiteral("lvEinlagern"));
        einlagern->setMinimumSize(800, 160);
        ug->addWidget(einlagern);
        v->addWidget(uebersicht, 1);
        auto* knoepfe = new QHBoxLayout;
        knoepfe->addStretch(1);
        for (const char* k : { "cmdVerbuchen", "cmdAbbruch", "cmdLoeschen" })
            knoepfe->addWidget(ui::makeControl<ui::CommandButton>(s, QString::fromLatin1(k)));
        v->addLayout(knoepfe);
    }
    layout->addWidget(tabs, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));

    const auto spalten = [this](const char* listenname, const auto& spaltenliste) {
        auto* lv = control<ui::ListView>(QString::fromLatin1(listenname));
        for (const auto& [name, breite] : spaltenliste)
            lv->addColumn(QString::fromUtf8(name), breite);
        lv->setPlainBackground(Qt::white);
    };
    spalten("lvEinlagern", kEinlagernSpalten);
    spalten("lvMengen", kMengenSpalten);
    spalten("lvStellplaetze", kStellplatzSpalten);

    // bins are dragged from their list onto a scratch row
    auto* plaetze = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    plaetze->viewport()->installEventFilter(this);
    auto* einlagern = control<ui::ListView>(QStringLiteral("lvEinlagern"));
    einlagern->setAcceptDrops(true);
    einlagern->viewport()->setAcceptDrops(true);
    einlagern->viewport()->installEventFilter(this);
}

void frmLagerbuchung::retranslateUi()
{
    setWindowTitle(QStringLiteral("Lagerbuchung"));
    for (const auto& [name, text] : kTexte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(text));
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    tabs->setTabCaption(int(be::Reiter::Zugang), QStringLiteral("Buchungsdaten"));
    tabs->setTabCaption(int(be::Reiter::Umbuchung), QStringLiteral("Buchungsdaten"));
    tabs->setTabCaption(int(be::Reiter::Einlagern), QStringLiteral("Einlagern"));
}

QWidget* frmLagerbuchung::c(const QString& name) const
{
    return control(name);
}

QList<QWidget*> frmLagerbuchung::cs(std::initializer_list<const char*> names) const
{
    QList<QWidget*> out;
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        // "txtDaten(8-11)": a range of an array
        const int bis = name.indexOf(QLatin1Char('-'));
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

std::optional<Decimal> frmLagerbuchung::zahl(const char* box) const
{
    return ui::TextBox::parseDecimal(text(box));
}

lb::Lagerort frmLagerbuchung::ziel() const
{
    return { wert(QStringLiteral("cmbStandorte")).toInt(), wert(QStringLiteral("cmbLager")).toInt(),
        wert(QStringLiteral("cmbLagerbereiche")).toInt(), wert(QStringLiteral("cmbLagerzonen")).toInt(), {} };
}

bool frmLagerbuchung::Melden(const QString& funktion, const std::exception& e)
{
    Session& s = session();
    if (const auto* l = dynamic_cast<const Lagerfehler*>(&e)) {
        if (!l->datenbanktext().isEmpty())
            services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
                funktion + QStringLiteral(" aus: ") + systemName(), l->text(), l->meldung(), l->protokoll(), s.strAnwender, false,
                0);
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), l->meldung(), ui::Icon::Information);
        return true;
    }
    const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
    services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
        funktion + QStringLiteral(" aus: ") + systemName(), QStringLiteral("Fehler bei der Lagerbuchung"), f.nummer,
        f.beschreibung, s.strAnwender, false, 13);
    return false;
}

// --- opening, client and posting type ---------------------------------------------------------

void frmLagerbuchung::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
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
    for (const auto& [key, proc] : kombos)
        services::modComboboxen::ComboboxNeuFuellen(
            s, db(), dialogs(), *this, QString::fromUtf8(key), QString::fromLatin1(proc), mandant, false);
    FelderSperren(true,
        cs({ "cmbLagerArtikelstamm", "cmbLieferanten", "txtDaten(3)", "txtDaten(4)", "txtDatum(1)", "txtDaten(5)", "txtDaten(6)",
            "cmdChargennummer", "txtDatum(2)", "cmbMengeneinheit", "txtDaten(8-9)", "txtDaten(7)", "txtDaten(16)",
            "cmbPreiseinheit", "cmbWahrung", "cmbPackmittelID", "cmbVerpackungsartID", "chkWareneingangssperreJN", "cmdSuchen(0)",
            "cmbLagerArtikelstamm1", "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen", "cmbCharge", "cmdSuchen(1)",
            "cmdUebernehmen(0)", "cmdUebernehmen(1)", "chkEinheitZusammen", "optStellplatz(0)", "optStellplatz(1)",
            "cmbSperrgrund", "chkMischstellplatzJN", "txtDaten(22)", "cmdVerbuchen", "cmdAbbruch", "cmdLoeschen", "txtDaten(20)",
            "txtDaten(23)" }));
    FelderSperren(false, cs({ "cmbBuchungsarten", "txtDatum(0)" }));
    kombo(QStringLiteral("cmbBuchungsarten"))->setListIndex(-1);
    for (const char* lv : { "lvEinlagern", "lvMengen", "lvStellplaetze" })
        control<ui::ListView>(QString::fromLatin1(lv))->clearItems();
    m_einheiten.clear();
    m_zeilen.clear();
    m_stellplaetze.clear();
    m_stellplatzGesetzt = false;
    ReiterZeigen(be::Reiter::Zugang);
    control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate());
    setText("txtDaten(0)", QString::number(lb::Kalenderwoche(QDate::currentDate())));
    m_beschaeftigt = false;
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
    kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(session().lngStandort));
}

void frmLagerbuchung::ReiterZeigen(be::Reiter reiter)
{
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    for (const be::Reiter r : { be::Reiter::Zugang, be::Reiter::Umbuchung, be::Reiter::Einlagern })
        tabs->setTabShown(int(r), r == reiter);
    tabs->setCurrentIndex(int(reiter));
}

void frmLagerbuchung::BuchungsartGewaehlt()
{
    auto* arten = kombo(QStringLiteral("cmbBuchungsarten"));
    if (!arten->hasValue())
        return;
    m_beschaeftigt = true;
    FelderSperren(true,
        cs({ "cmbLagerArtikelstamm", "cmbLieferanten", "txtDaten(3)", "txtDaten(4)", "txtDatum(1)", "txtDaten(5)", "txtDaten(6)",
            "cmdChargennummer", "txtDatum(2)", "cmbMengeneinheit", "txtDaten(8-9)", "txtDaten(7)", "cmbPreiseinheit",
            "cmbWahrung", "txtDaten(23)", "cmbPackmittelID", "cmbVerpackungsartID", "chkWareneingangssperreJN", "cmdSuchen(0)",
            "cmbLagerArtikelstamm1", "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen", "cmbCharge", "cmdSuchen(1)",
            "chkMischstellplatzJN", "chkEinheitZusammen", "txtDaten(16)", "txtDaten(20)", "cmdUebernehmen(0)",
            "cmdUebernehmen(1)", "txtDaten(22)" }));
    services::modPflichtfelder::FelderLeeren(cs({ "txtDaten(5)", "txtDaten(6)", "cmbMengeneinheit", "txtDaten(8-15)",
        "txtDaten(7)", "txtDaten(23)", "cmbPreiseinheit", "cmbWahrung", "cmbPackmittelID", "cmbVerpackungsartID",
        "txtPackmittel(0-1)", "txtVerpackung(0-1)", "chkWareneingangssperreJN", "cmbLagerArtikelstamm1", "cmbLagerArtikelstamm",
        "txtDaten(1-4)", "txtDatum(1)", "txtDatum(2)", "cmbLieferanten", "cmbLagerzonen", "cmbLagerbereiche", "cmbLager",
        "cmbStandorte", "cmbCharge", "txtDaten(16-22)", "txtDaten(24-25)" }));
    control<ui::ListView>(QStringLiteral("lvMengen"))->clearItems();
    m_einheiten.clear();
    m_bestelljahr = 0;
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
    grund->setValue(m_flags.sperrgrundID >= 0 ? QVariant(m_flags.sperrgrundID) : QVariant());
    FelderSperren(!m_flags.wareneingangssperre, { grund });
    const be::Reiterwahl wahl = be::ReiterWaehlen(m_buchungsartID, m_flags);
    control(QStringLiteral("chkEinheitZusammen"))->setVisible(wahl.umbuchung);
    control<ui::ListView>(QStringLiteral("lvMengen"))->setCheckBoxes(wahl.umbuchung);
    FelderSperren(m_flags.wareneingangssperre, { c(QStringLiteral("chkWareneingangssperreJN")) });
    FelderSperren(!wahl.preiseFrei, cs({ "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung", "txtDaten(23)" }));
    ReiterZeigen(wahl.reiter == be::Reiter::Keiner ? be::Reiter::Zugang : wahl.reiter);
    const QString mandant = wert(QStringLiteral("cmbMandanten"));
    if (wahl.reiter == be::Reiter::Zugang) {
        FelderSperren(false, cs({ "cmbLagerArtikelstamm", "cmdSuchen(0)" }));
        FelderSperren(!wahl.ausBestellung, { kombo(QStringLiteral("cmbLieferanten")) });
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
        qobject_cast<QAbstractButton*>(o)->setChecked(false);
    control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
    m_stellplaetze.clear();
    if (!kombo(QStringLiteral("cmbStandorte"))->hasValue())
        return;
    services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this, QStringLiteral("LagerArtikelstamm"),
        QStringLiteral("zrp_LagerArtikelstamm"), wert(QStringLiteral("cmbMandanten")), false);
}

void frmLagerbuchung::LagerGewaehlt()
{
    if (!kombo(QStringLiteral("cmbLager"))->hasValue())
        return;
    for (const char* k : { "cmbLagerbereiche", "cmbLagerzonen" })
        kombo(QString::fromLatin1(k))->clear();
    try {
        be::LagerortSetzen(session(), db(), ziel());
    } catch (const std::exception& e) {
        Melden(QStringLiteral("LagerortSetzen"), e);
    }
    EinlagerungslisteLaden();
    services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this, QStringLiteral("Lagerbereiche"),
        QStringLiteral("zrp_Lagerbereiche"), wert(QStringLiteral("cmbMandanten")), false);
}

void frmLagerbuchung::BereichGewaehlt()
{
    if (!kombo(QStringLiteral("cmbLagerbereiche"))->hasValue())
        return;
    kombo(QStringLiteral("cmbLagerzonen"))->clear();
    try {
        be::LagerortSetzen(session(), db(), ziel());
    } catch (const std::exception& e) {
        Melden(QStringLiteral("LagerortSetzen"), e);
    }
    EinlagerungslisteLaden();
    services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this, QStringLiteral("Lagerzonen"),
        QStringLiteral("zrp_Lagerzonen"), wert(QStringLiteral("cmbMandanten")), false);
}

void frmLagerbuchung::ZoneGewaehlt()
{
    for (QWidget* o : controls(QStringLiteral("optStellplatz")))
        qobject_cast<QAbstractButton*>(o)->setChecked(false);
    control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
    m_stellplaetze.clear();
    bool mitPlaetzen = false;
    if (kombo(QStringLiteral("cmbLagerzonen"))->hasValue()) {
        try {
            // rows dragged onto bins keep them when only the zone changes
            if (!m_stellplatzGesetzt) {
                be::LagerortSetzen(session(), db(), ziel());
                EinlagerungslisteLaden();
            }
            mitPlaetzen = lb::LagerzoneHatStellplaetze(db(), session().lngMandant, ziel());
        } catch (const std::exception& e) {
            Melden(QStringLiteral("ZoneGewaehlt"), e);
        }
    }
    FelderSperren(!mitPlaetzen, cs({ "chkMischstellplatzJN", "optStellplatz(0)", "optStellplatz(1)" }));
    if (mitPlaetzen && !m_zeilen.isEmpty())
        FelderSperren(false, cs({ "cmdVerbuchen", "cmdAbbruch" }));
}

void frmLagerbuchung::EinlagerungslisteLaden()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvEinlagern"));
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
            printing::Listenfenster::DatumText(z.verfalldatum), zahl2(z.gewicht), z.menge.toGerman(), id(z.mengeneinheitID),
            z.mengeneinheit });
    lv->addItems(zeilen, schluessel(zeilen.size()));
    FelderSperren(m_zeilen.isEmpty(), cs({ "cmdVerbuchen", "cmdAbbruch", "cmdLoeschen" }));
}

// --- receipt (tab 0) -------------------------------------------------------------------------

void frmLagerbuchung::ArtikelGewaehlt()
{
    auto* artikel = kombo(QStringLiteral("cmbLagerArtikelstamm"));
    if (!artikel->hasValue()) {
        FelderSperren(true,
            cs({ "txtDatum(2)", "txtDaten(8-9)", "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung", "cmbPackmittelID",
                "cmbVerpackungsartID", "txtDaten(16)", "cmdUebernehmen(0)", "cmbStandorte", "cmbLager", "cmbLagerbereiche",
                "cmbLagerzonen" }));
        services::modPflichtfelder::FelderLeeren(cs({ "cmbMengeneinheit", "txtDaten(8-15)", "txtDaten(7)", "cmbPreiseinheit",
            "cmbWahrung", "cmbPackmittelID", "cmbVerpackungsartID", "txtDaten(16)" }));
        return;
    }
    m_beschaeftigt = true;
    setText("txtDaten(1)", artikel->currentCell(2));
    ui::setCaption(
        c(QStringLiteral("lblArtikelUberschrift(0)")), artikel->text() + QStringLiteral("; ") + artikel->currentCell(2));
    kombo(QStringLiteral("cmbMengeneinheit"))->setValue(artikel->currentCell(3));
    if (c(QStringLiteral("cmbPreiseinheit"))->isEnabled())
        kombo(QStringLiteral("cmbPreiseinheit"))->setValue(artikel->currentCell(4));
    m_chargeJN = wahr(artikel->currentCell(5));
    m_chargenschluesselID = artikel->currentCell(6).toInt();
    // the article's default storage place
    {
        const QSignalBlocker s1(kombo(QStringLiteral("cmbStandorte")));
        kombo(QStringLiteral("cmbStandorte"))->setValue(artikel->currentCell(7));
    }
    StandortGewaehlt();
    {
        const QSignalBlocker s2(kombo(QStringLiteral("cmbLager")));
        kombo(QStringLiteral("cmbLager"))->setValue(artikel->currentCell(8));
    }
    LagerGewaehlt();
    {
        const QSignalBlocker s3(kombo(QStringLiteral("cmbLagerbereiche")));
        kombo(QStringLiteral("cmbLagerbereiche"))->setValue(artikel->currentCell(9));
    }
    BereichGewaehlt();
    m_verfallzeit = artikel->currentCell(10).toInt();
    FelderSperren(!m_chargeJN, cs({ "txtDaten(6)", "cmdChargennummer" }));
    QList<QWidget*> frei = cs({ "txtDatum(2)", "txtDaten(8-9)", "cmbPackmittelID", "cmbVerpackungsartID", "txtDaten(16)",
        "cmdSuchen(0)", "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" });
    if (m_buchungsartID == lb::Buchungsart::Bestellung)
        frei += cs(
            { "cmbLieferanten", "txtDaten(5)", "txtDatum(1)", "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung", "txtDaten(23)" });
    else if (m_flags.vkPreis)
        frei += cs({ "cmbMengeneinheit", "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung", "txtDaten(23)" });
    else
        frei += cs({ "cmbMengeneinheit" });
    FelderSperren(false, frei);
    m_beschaeftigt = false;
    ArtikelPackmittelLaden();
    ArtikelGewicht();
    MengeGeaendert(-1);
}

void frmLagerbuchung::ArtikelPackmittelLaden()
{
    std::pair<qint32, qint32> pack { 0, 0 };
    try {
        pack = be::ArtikelpackmittelLesen(db(), session().lngMandant, wert(QStringLiteral("cmbLagerArtikelstamm")));
    } catch (const std::exception& e) {
        Melden(QStringLiteral("ArtikelPackmittelLaden"), e);
    }
    kombo(QStringLiteral("cmbPackmittelID"))->setValue(pack.first ? QVariant(pack.first) : QVariant());
    kombo(QStringLiteral("cmbVerpackungsartID"))->setValue(pack.second ? QVariant(pack.second) : QVariant());
    PackGewaehlt(QStringLiteral("cmbPackmittelID"), QStringLiteral("txtPackmittel"));
    PackGewaehlt(QStringLiteral("cmbVerpackungsartID"), QStringLiteral("txtVerpackung"));
}

void frmLagerbuchung::ArtikelGewicht()
{
    try {
        if (const auto g = be::ArtikelgewichtLesen(db(), session().lngMandant, wert(QStringLiteral("cmbLagerArtikelstamm"))))
            m_gewicht = g;
    } catch (const std::exception& e) {
        Melden(QStringLiteral("ArtikelGewicht"), e);
    }
    if (m_gewicht) {
        setText("txtDaten(12)", m_gewicht->gewicht.toGerman());
        setText("txtDaten(13)", m_gewicht->dichte.toGerman());
    }
}

lb::Gewichtsangaben frmLagerbuchung::gewichtsangaben() const
{
    lb::Gewichtsangaben g;
    if (m_gewicht) {
        g.einzelgewicht = m_gewicht->gewicht;
        g.dichte = m_gewicht->dichte;
        g.dichteJN = m_gewicht->dichteJN;
    }
    auto* einheit = kombo(QStringLiteral("cmbMengeneinheit"));
    const std::optional<Decimal> f = einheit->hasValue() ? Decimal::parseC(einheit->currentCell(3)) : std::nullopt;
    g.faktorKG = f && !f->isZero() ? *f : Decimal(1);
    return g;
}

std::optional<lb::Aufteilung> frmLagerbuchung::aufteilung() const
{
    const std::optional<Decimal> menge = zahl("txtDaten(8)");
    const std::optional<Decimal> einheiten = zahl("txtDaten(9)");
    if (!menge || !einheiten || einheiten->isNegative() || einheiten->units() % Decimal::kOne != 0
        || *einheiten > Decimal(1000000))
        return std::nullopt;
    return lb::ZugangAufteilen(*menge, int(einheiten->toInteger(Rounding::HalfEven)));
}

void frmLagerbuchung::MengeGeaendert(int box)
{
    if (m_beschaeftigt)
        return;
    using services::modTextfeldFormatierung::ZahlPruefenText;
    using services::modTextfeldFormatierung::Zahlpruefung;
    auto* knopf = c(QStringLiteral("cmdUebernehmen(0)"));
    const bool geprueft = box < 0 || ZahlPruefenText(text(box == 8 ? "txtDaten(8)" : "txtDaten(9)")) == Zahlpruefung::Zahl;
    if (!geprueft)
        FelderSperren(true, { knopf });
    else if (const auto a = aufteilung()) {
        m_beschaeftigt = true;
        if (zahl("txtDaten(9)") && *zahl("txtDaten(9)") != Decimal::fromInteger(a->anzahlVoll + a->anzahlAnbruch)
            && *zahl("txtDaten(9)") >= *zahl("txtDaten(8)"))
            setText("txtDaten(9)", QString::number(a->anzahlVoll)); // as many units as the quantity: units of 1
        setText("txtDaten(10)", a->mengeProPack.toGerman());
        setText("txtDaten(11)", QString::number(a->anzahlAnbruch));
        m_beschaeftigt = false;
        // a locked entry (after a take-over) stays locked until another article is chosen
        FelderSperren(!c(QStringLiteral("txtDaten(8)"))->isEnabled(), { knopf });
    } else if (text("txtDaten(9)") != QLatin1String("0")) {
        FelderSperren(true, { knopf });
    }
    PreisBerechnen();
    GewichtBerechnen();
}

void frmLagerbuchung::PreisBerechnen()
{
    const std::optional<Decimal> menge = zahl("txtDaten(8)");
    const std::optional<Decimal> preis = zahl("txtDaten(7)");
    auto* pe = kombo(QStringLiteral("cmbPreiseinheit"));
    if (!menge || !preis || !pe->hasValue() || !kombo(QStringLiteral("cmbWahrung"))->hasValue())
        return;
    const std::optional<Decimal> einheit = Decimal::parseC(pe->currentCell(2));
    const Decimal rabatt = zahl("txtDaten(23)").value_or(Decimal());
    setText(
        "txtDaten(15)", zahl2(services::document::Nettobetrag({ *menge, *preis, einheit.value_or(Decimal(1)), rabatt, {}, {} })));
}

void frmLagerbuchung::GewichtBerechnen()
{
    const std::optional<lb::Aufteilung> a = aufteilung();
    if (!a) {
        setText("txtDaten(14)", QString());
        return;
    }
    setText("txtDaten(14)", lb::Gesamtgewicht(gewichtsangaben(), *a).toGerman());
}

void frmLagerbuchung::LieferantGewaehlt()
{
    auto* l = kombo(QStringLiteral("cmbLieferanten"));
    if (!l->hasValue())
        return;
    QString adresse = l->currentCell(2) + QStringLiteral("\r\n");
    if (!l->currentCell(3).isEmpty())
        adresse += l->currentCell(3) + QStringLiteral("\r\n");
    adresse += l->currentCell(4);
    setText("txtDaten(2)", adresse);
}

void frmLagerbuchung::PackGewaehlt(const QString& combo, const QString& boxen)
{
    auto* k = kombo(combo);
    auto* leer = control<ui::TextBox>(ui::controlName(boxen, 0));
    auto* max = control<ui::TextBox>(ui::controlName(boxen, 1));
    if (!k->hasValue()) {
        leer->setText(QString());
        max->setText(QString());
        return;
    }
    const auto zelle = [](const QString& t) {
        const std::optional<Decimal> d = Decimal::parseC(t);
        return d ? d->toGerman() : QString();
    };
    leer->setText(zelle(k->currentCell(8)));
    max->setText(zelle(k->currentCell(9)));
}

void frmLagerbuchung::Chargennummer()
{
    if (!m_chargeJN)
        return;
    try {
        setText("txtDaten(6)", services::modNummerkreise::ZeigeNaechsteNummerCharge(session(), db(), m_chargenschluesselID));
    } catch (const std::exception& e) {
        Melden(QStringLiteral("Chargennummer"), e);
        return;
    }
    control<ui::TextBox>(QStringLiteral("txtDatum(2)"))->setDate(QDate::currentDate().addDays(m_verfallzeit));
}

void frmLagerbuchung::Suchen(int index)
{
    if (index == 0 && m_buchungsartID == lb::Buchungsart::Bestellung) {
        const std::optional<Bestellposition> p = m_bestellauswahl(wert(QStringLiteral("cmbLieferanten")));
        if (p)
            Bestellung(*p);
        // the article's defaults (unit, price unit, place) follow as on every article choice
        ArtikelGewaehlt();
        if (p) {
            // the open quantity in one unit, as the position proposes it
            m_beschaeftigt = true;
            setText("txtDaten(8)", p->menge.toGerman());
            setText("txtDaten(9)", QStringLiteral("1"));
            m_beschaeftigt = false;
            MengeGeaendert(-1);
        }
        return;
    }
    const std::optional<QString> gefunden = search().Suchen(QStringLiteral("ArtikelstammLager"), 0);
    if (!gefunden || gefunden->isEmpty())
        return;
    kombo(index == 0 ? QStringLiteral("cmbLagerArtikelstamm") : QStringLiteral("cmbLagerArtikelstamm1"))->setValue(*gefunden);
}

void frmLagerbuchung::Bestellung(const Bestellposition& p)
{
    m_beschaeftigt = true;
    kombo(QStringLiteral("cmbLieferanten"))->setValue(p.lieferantID);
    LieferantGewaehlt();
    setText("txtDaten(3)", QString::number(p.bestellNr));
    setText("txtDaten(4)", QString::number(p.position));
    m_bestelljahr = p.bestelljahr;
    {
        const QSignalBlocker sperre(kombo(QStringLiteral("cmbLagerArtikelstamm")));
        kombo(QStringLiteral("cmbLagerArtikelstamm"))->setValue(p.artikelNr);
    }
    setText("txtDaten(5)", p.chargeLieferant);
    setText("txtDaten(6)", p.chargeEigene.isEmpty() ? p.chargeLieferant : p.chargeEigene);
    setText("txtDaten(15)", zahl2(p.positionswert));
    setText("txtDaten(23)", p.rabatt.toGerman());
    control<ui::TextBox>(QStringLiteral("txtDatum(2)"))->setDate(QDate::currentDate().addDays(p.verfallzeit));
    setText("txtDaten(7)", zahl2(p.preis));
    kombo(QStringLiteral("cmbPreiseinheit"))->setValue(p.preiseinheitID);
    control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(p.lieferdatum);
    kombo(QStringLiteral("cmbMengeneinheit"))->setValue(p.mengeneinheitID);
    kombo(QStringLiteral("cmbWahrung"))->setValue(p.waehrungsID);
    m_beschaeftigt = false;
}

bool frmLagerbuchung::ZugangUebernehmen()
{
    if (!c(QStringLiteral("cmdUebernehmen(0)"))->isEnabled() || !kombo(QStringLiteral("cmbLagerArtikelstamm"))->hasValue())
        return false;
    if (m_chargeJN) {
        const QList<QWidget*> pflicht
            = m_flags.vkPreis ? cs({ "txtDaten(6)", "txtDaten(7)", "cmbPreiseinheit", "cmbWahrung" }) : cs({ "txtDaten(6)" });
        if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), pflicht))
            return false;
    }
    const std::optional<lb::Aufteilung> a = aufteilung();
    if (!a)
        return false;
    // what is typed must be read as typed: a price or a date that cannot be read is named, not
    // posted as nothing
    for (const char* box : { "txtDaten(7)", "txtDaten(23)" }) {
        using services::modTextfeldFormatierung::Zahlpruefung;
        const Zahlpruefung p = services::modTextfeldFormatierung::ZahlPruefenText(text(box));
        if (p == Zahlpruefung::KeineZahl || p == Zahlpruefung::Negativ) {
            services::modTextfeldFormatierung::EingabeFehlerMelden(
                session(), db(), dialogs(), *c(QString::fromLatin1(box)), p == Zahlpruefung::KeineZahl ? 15 : 22);
            return false;
        }
    }
    if (!DatumLesen(QStringLiteral("txtDatum(0)")))
        return false;
    for (const char* box : { "txtDatum(1)", "txtDatum(2)" })
        if (!text(box).isEmpty() && !DatumLesen(QString::fromLatin1(box)))
            return false;
    lb::Zugang z;
    z.buchungsartID = m_buchungsartID;
    z.artikelNr = wert(QStringLiteral("cmbLagerArtikelstamm"));
    z.ort = ziel();
    if (m_chargeJN) {
        z.charge = text("txtDaten(6)");
        z.verfalldatum = control<ui::TextBox>(QStringLiteral("txtDatum(2)"))->date();
    }
    z.datumBewegung = control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->date();
    z.packartID = wert(QStringLiteral("cmbPackmittelID")).toInt();
    z.verpackungsID = wert(QStringLiteral("cmbVerpackungsartID")).toInt();
    z.mengeneinheitID = wert(QStringLiteral("cmbMengeneinheit")).toInt();
    lb::ZugangBefuellen(z, gewichtsangaben(), *a);
    z.packartgewicht = zahl("txtPackmittel(0)").value_or(Decimal());
    z.verpackungsgewicht = zahl("txtVerpackung(0)").value_or(Decimal());
    z.lieferantID = wert(QStringLiteral("cmbLieferanten"));
    z.belegNr = text("txtDaten(3)").toLongLong();
    z.belegPosition = text("txtDaten(4)").toLongLong();
    z.bestelljahr = m_bestelljahr;
    z.belegdatum = control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->date();
    z.preis = zahl("txtDaten(7)").value_or(Decimal());
    auto* pe = kombo(QStringLiteral("cmbPreiseinheit"));
    z.mitPreiseinheit = pe->hasValue();
    z.preiseinheit = pe->hasValue() ? Decimal::parseC(pe->currentCell(2)).value_or(Decimal(1)) : Decimal();
    z.waehrungsID = wert(QStringLiteral("cmbWahrung")).toInt();
    z.chargeLieferant = text("txtDaten(5)");
    z.buchungstext = text("txtDaten(16)");
    try {
        be::ZugangUebernehmen(session(), db(), z, *a);
    } catch (const std::exception& e) {
        Melden(QStringLiteral("tmpLagerbuchung"), e);
        return false;
    }
    if (m_chargeJN && m_chargenschluesselID != 0 && !z.charge.isEmpty())
        m_chargennummern.append({ m_chargenschluesselID, z.charge });
    EinlagerungslisteLaden();
    FelderSperren(true, cs({ "cmbBuchungsarten", "txtDatum(0)", "txtDaten(8-9)", "cmdUebernehmen(0)" }));
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    tabs->setTabShown(int(be::Reiter::Einlagern), true);
    tabs->setCurrentIndex(int(be::Reiter::Einlagern));
    return true;
}

// --- transfer and issue (tab 1) --------------------------------------------------------------

void frmLagerbuchung::Artikel1Gewaehlt()
{
    auto* artikel = kombo(QStringLiteral("cmbLagerArtikelstamm1"));
    m_anzahlMarkiert = 0;
    m_mengeAuswahl = Decimal();
    if (!artikel->hasValue()) {
        FelderSperren(true, cs({ "cmbCharge" }));
        services::modPflichtfelder::FelderLeeren(cs({ "cmbCharge", "txtDaten(17-19)" }));
        control<ui::ListView>(QStringLiteral("lvMengen"))->clearItems();
        m_einheiten.clear();
        SummenZeigen();
        return;
    }
    setText("txtDaten(17)", artikel->value());
    m_chargeJN = wahr(artikel->currentCell(5));
    control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen"))->setChecked(false);
    FelderSperren(!m_chargeJN, cs({ "cmbCharge" }));
    ChargenLaden();
    EinheitenLaden();
}

void frmLagerbuchung::ChargenLaden()
{
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    const QSignalBlocker sperre(charge);
    charge->clear();
    charge->addColumn(QStringLiteral("Charge"), 1500);
    charge->addColumn(QStringLiteral("Verfalldatum"), 1500);
    charge->addColumn(QStringLiteral("ChargeLieferant"), 0);
    charge->setBoundColumn(1);
    charge->setDisplayColumn(1);
    charge->setAutoComplete(true);
    setText("txtDaten(18)", QString());
    setText("txtDaten(19)", QString());
    try {
        for (const be::Charge& ch : be::ChargenLesen(db(), session().lngMandant, wert(QStringLiteral("cmbLagerArtikelstamm1"))))
            charge->addRow({ ch.charge, printing::Listenfenster::DatumText(ch.verfalldatum), ch.chargeLieferant });
    } catch (const std::exception& e) {
        Melden(QStringLiteral("ChargenLaden"), e);
    }
}

void frmLagerbuchung::ChargeGewaehlt()
{
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    if (!charge->hasValue()) {
        setText("txtDaten(18)", QString());
        setText("txtDaten(19)", QString());
    } else {
        setText("txtDaten(18)", charge->currentCell(2));
        setText("txtDaten(19)", charge->currentCell(3));
    }
    EinheitenLaden();
}

void frmLagerbuchung::EinheitenLaden()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    lv->clearItems();
    m_einheiten.clear();
    m_anzahlMarkiert = 0;
    m_mengeAuswahl = Decimal();
    try {
        m_einheiten = be::EinheitenLesen(db(), session().lngMandant, wert(QStringLiteral("cmbLagerArtikelstamm1")), m_chargeJN,
            wert(QStringLiteral("cmbCharge")), ui::TextBox::parseDate(text("txtDaten(18)")));
    } catch (const std::exception& e) {
        Melden(QStringLiteral("EinheitenLaden"), e);
    }
    QList<QStringList> zeilen;
    for (const be::Einheit& e : m_einheiten)
        zeilen.append({ zahl2(e.frei), e.charge, printing::Listenfenster::DatumText(e.verfalldatum), zahl2(e.gewicht),
            id(e.mengeneinheitID), e.mengeneinheit, e.faktorKG.toGerman(), e.anbruch ? QStringLiteral("X") : QString(),
            id(e.ort.standortID), e.standort, id(e.ort.lagerID), e.lager, id(e.ort.lagerbereichID), e.lagerbereich,
            id(e.ort.lagerzoneID), e.lagerzone, e.ort.stellplatz, e.chargeLieferant, QString::number(e.buchungsID),
            zahl2(e.preis), zahl2(e.frei * e.preis) });
    lv->addItems(zeilen, schluessel(zeilen.size()));
    FelderSperren(m_einheiten.isEmpty(), cs({ "txtDaten(22)" }));
    control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen"))->setChecked(false);
    FelderSperren(true, cs({ "chkEinheitZusammen", "cmdUebernehmen(1)" }));
    SummenZeigen();
}

void frmLagerbuchung::SummenZeigen()
{
    Decimal menge;
    Decimal gewicht;
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    if (lv->checkBoxes()) {
        for (int r = 0; r < lv->rowCount(); ++r)
            if (const int i = index(lv, r, m_einheiten.size()); i >= 0 && lv->isChecked(r)) {
                menge += m_einheiten[i].frei;
                gewicht += lb::Entnahmegewicht(m_einheiten[i].menge, m_einheiten[i].gewicht, m_einheiten[i].frei);
            }
    } else if (const int i = index(lv, lv->selectedRow(), m_einheiten.size()); i >= 0) {
        menge = m_einheiten[i].frei;
        gewicht = lb::Entnahmegewicht(m_einheiten[i].menge, m_einheiten[i].gewicht, m_einheiten[i].frei);
    }
    m_mengeAuswahl = menge;
    m_beschaeftigt = true;
    setText("txtDaten(21)", zahl2(menge));
    setText("txtDaten(24)", zahl2(gewicht));
    setText("txtDaten(22)", menge.toGerman());
    m_beschaeftigt = false;
    BuchungsmengeGeaendert();
}

void frmLagerbuchung::EinheitGeklickt(int row)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    if (lv->checkBoxes() || index(lv, row, m_einheiten.size()) < 0)
        return;
    lv->setSelectedRow(row);
    SummenZeigen();
}

void frmLagerbuchung::EinheitMarkiert(int row, bool an)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    if (!lv->checkBoxes() || index(lv, row, m_einheiten.size()) < 0)
        return;
    if (lv->isChecked(row) != an) {
        const QSignalBlocker sperre(lv);
        lv->setChecked(row, an);
    }
    m_anzahlMarkiert = 0;
    for (int r = 0; r < lv->rowCount(); ++r)
        m_anzahlMarkiert += lv->isChecked(r) ? 1 : 0;
    const bool zusammen
        = lb::ZusammenfassenMoeglich(m_anzahlMarkiert, m_chargeJN, kombo(QStringLiteral("cmbCharge"))->hasValue());
    if (!zusammen)
        control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen"))->setChecked(false);
    FelderSperren(!zusammen, cs({ "chkEinheitZusammen" }));
    SummenZeigen();
}

void frmLagerbuchung::BuchungsmengeGeaendert()
{
    if (m_beschaeftigt)
        return;
    using services::modTextfeldFormatierung::ZahlPruefenText;
    using services::modTextfeldFormatierung::Zahlpruefung;
    const std::optional<Decimal> menge = zahl("txtDaten(22)");
    const bool zusammen = control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen"))->isChecked();
    if (ZahlPruefenText(text("txtDaten(22)")) == Zahlpruefung::Zahl && menge && lb::UebernahmeMoeglich(m_mengeAuswahl, *menge)
        && (!zusammen || *menge == m_mengeAuswahl)) {
        FelderSperren(false, cs({ "cmdUebernehmen(1)" }));
        const std::optional<Decimal> gewicht = Decimal::parse(text("txtDaten(24)"));
        setText("txtDaten(25)", zahl2(lb::Entnahmegewicht(m_mengeAuswahl, gewicht.value_or(Decimal()), *menge)));
    } else {
        FelderSperren(true, cs({ "cmdUebernehmen(1)" }));
        setText("txtDaten(25)", QStringLiteral("0,00"));
    }
}

bool frmLagerbuchung::EntnahmeUebernehmen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    const std::optional<Decimal> menge = zahl("txtDaten(22)");
    if (!c(QStringLiteral("cmdUebernehmen(1)"))->isEnabled() || !menge || m_einheiten.isEmpty())
        return false;
    const QString buchungstext = text("txtDaten(20)");
    if (m_flags.umbuchung) {
        QList<lb::Bestandseinheit> einheiten;
        // in the order the list shows them
        for (int r = 0; r < lv->rowCount(); ++r) {
            const int i = index(lv, r, m_einheiten.size());
            if (i < 0)
                continue;
            const be::Einheit& e = m_einheiten[i];
            einheiten.append(
                { e.buchungsID, e.frei, lb::Entnahmegewicht(e.menge, e.gewicht, e.frei), e.preis, lv->isChecked(r) });
        }
        const bool zusammen = control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen"))->isChecked();
        const QList<lb::Entnahme> plan = lb::UmbuchungPlanen(einheiten, *menge, zusammen, m_buchungsartID, buchungstext);
        if (plan.isEmpty())
            return false;
        try {
            be::UmbuchungUebernehmen(session(), db(), plan);
        } catch (const std::exception& e) {
            Melden(QStringLiteral("tmpLagerumbuchung"), e);
            return false;
        }
        control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
        m_stellplaetze.clear();
        for (QWidget* o : controls(QStringLiteral("optStellplatz")))
            qobject_cast<QAbstractButton*>(o)->setChecked(false);
        services::modPflichtfelder::FelderLeeren(cs({ "txtDaten(17-20)" }));
        FelderSperren(false, cs({ "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" }));
        EinheitenLaden();
        EinlagerungslisteLaden();
        auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
        tabs->setTabShown(int(be::Reiter::Einlagern), true);
        tabs->setCurrentIndex(int(be::Reiter::Einlagern));
        return true;
    }
    // an issue is committed at once
    const int r = index(lv, lv->selectedRow(), m_einheiten.size());
    if (r < 0)
        return false;
    const QString frage = services::modLogbuch::Meldung(session(), db(), 44);
    if (!dialogs().question(frage, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), true))
        return false;
    const be::Einheit& e = m_einheiten[r];
    const lb::Entnahme ab
        = lb::AbgangPlanen({ e.buchungsID, e.frei, lb::Entnahmegewicht(e.menge, e.gewicht, e.frei), e.preis, true }, *menge,
            m_buchungsartID, buchungstext);
    try {
        be::AbgangBuchen(session(), db(), ab, m_flags.protokollierung, m_flags.transportBest);
    } catch (const std::exception& ex) {
        Melden(QStringLiteral("Buchungseinheiten"), ex);
        EinheitenLaden();
        return false;
    }
    EinheitenLaden();
    return true;
}

// --- placing and posting (tab 2) -------------------------------------------------------------

void frmLagerbuchung::StellplaetzeLaden(bool teilbelegt)
{
    m_teilbelegt = teilbelegt;
    auto* lv = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    lv->clearItems();
    m_stellplaetze.clear();
    try {
        m_stellplaetze = be::StellplaetzeLesen(
            session(), db(), ziel(), teilbelegt, control<ui::CheckBox>(QStringLiteral("chkMischstellplatzJN"))->isChecked());
    } catch (const std::exception& e) {
        Melden(QStringLiteral("StellplaetzeLaden"), e);
    }
    QList<QStringList> zeilen;
    for (const be::Stellplatz& p : m_stellplaetze)
        zeilen.append({ p.name, p.frei.toGerman(), p.belegt.toGerman(), p.max.toGerman() });
    lv->addItems(zeilen, schluessel(zeilen.size()));
}

QMimeData* frmLagerbuchung::StellplatzZiehen(int row) const
{
    row = index(control<ui::ListView>(QStringLiteral("lvStellplaetze")), row, m_stellplaetze.size());
    if (row < 0)
        return nullptr;
    const lb::Lagerort z = ziel();
    auto* daten = new QMimeData;
    const QStringList teile { QString::number(session().lngMandant), QString::number(z.lagerID),
        QString::number(z.lagerbereichID), QString::number(z.lagerzoneID), m_stellplaetze[row].name };
    daten->setData(QString::fromLatin1(kStellplatzTyp), teile.join(QLatin1Char('\t')).toUtf8());
    return daten;
}

bool frmLagerbuchung::StellplatzAblegen(int row, const QMimeData& daten)
{
    const QString typ = QString::fromLatin1(kStellplatzTyp);
    auto* einlagern = control<ui::ListView>(QStringLiteral("lvEinlagern"));
    const int i = index(einlagern, row, m_zeilen.size());
    if (!daten.hasFormat(typ) || i < 0)
        return false;
    const QStringList teile = QString::fromUtf8(daten.data(typ)).split(QLatin1Char('\t'));
    if (teile.size() != 5)
        return false;
    lb::Lagerort platz = ziel();
    // the bin must be one of the list shown, in the zone chosen, of this client
    if (teile[0].toInt() != session().lngMandant || teile[1].toInt() != platz.lagerID || teile[2].toInt() != platz.lagerbereichID
        || teile[3].toInt() != platz.lagerzoneID)
        return false;
    platz.stellplatz = teile[4];
    const auto bin = std::find_if(
        m_stellplaetze.cbegin(), m_stellplaetze.cend(), [&](const be::Stellplatz& p) { return p.name == platz.stellplatz; });
    if (bin == m_stellplaetze.cend())
        return false;
    einlagern->setSelectedRow(row);
    const be::Zeile& z = m_zeilen[i];
    const bool gleicheZone = z.ort.lagerID == platz.lagerID && z.ort.lagerbereichID == platz.lagerbereichID
        && z.ort.lagerzoneID == platz.lagerzoneID;
    const bool aufDiesem = gleicheZone && z.ort.stellplatz == platz.stellplatz;
    const bool aufAnderem = !z.ort.stellplatz.isEmpty() && !aufDiesem;
    try {
        if (!be::StellplatzPasst(session(), db(), platz, bin->frei, z.gewicht, aufDiesem, aufAnderem)) {
            services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 40, ui::Icon::Information);
            return false;
        }
        be::StellplatzSetzen(session(), db(), z.tmpBuchungsID, platz);
    } catch (const std::exception& e) {
        Melden(QStringLiteral("StellplatzSetzen"), e);
        return false;
    }
    m_stellplatzGesetzt = true;
    EinlagerungslisteLaden();
    return true;
}

void frmLagerbuchung::ZeileLoeschen()
{
    const QString frage = services::modLogbuch::Meldung(session(), db(), 39);
    if (!dialogs().question(frage, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), true))
        return;
    auto* einlagern = control<ui::ListView>(QStringLiteral("lvEinlagern"));
    const int r = index(einlagern, einlagern->selectedRow(), m_zeilen.size());
    if (r >= 0) {
        try {
            be::ZeileLoeschen(session(), db(), m_zeilen[r].tmpBuchungsID);
        } catch (const std::exception& e) {
            Melden(QStringLiteral("TmpLagerbuchungEinheitLoeschen"), e);
        }
    }
    EinlagerungslisteLaden();
}

bool frmLagerbuchung::Verbuchen()
{
    QList<QWidget*> pflicht = cs({ "cmbStandorte", "cmbLager" });
    if (kombo(QStringLiteral("cmbLagerbereiche"))->rowCount() > 0)
        pflicht += cs({ "cmbLagerbereiche" });
    if (kombo(QStringLiteral("cmbLagerzonen"))->rowCount() > 0)
        pflicht += cs({ "cmbLagerzonen" });
    if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), pflicht))
        return false;
    const QString frage = services::modLogbuch::Meldung(session(), db(), 35);
    if (!dialogs().question(frage, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), true))
        return false;
    const lb::Art art
        = control<ui::CheckBox>(QStringLiteral("chkWareneingangssperreJN"))->isChecked() ? lb::Art::Sperrbestand : lb::Art::Frei;
    lb::Buchungsergebnis ergebnis;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            // only the batch numbers of receipt rows still in the list raise their counters
            QList<lb::Chargennummer> chargen;
            for (const lb::Chargennummer& n : m_chargennummern)
                if (std::any_of(m_zeilen.cbegin(), m_zeilen.cend(),
                        [&](const be::Zeile& z) { return z.charge == n.charge && z.menge > Decimal(); }))
                    chargen.append(n);
            ergebnis = be::Verbuchen(session(), db(), art, m_flags.protokollierung, m_flags.transportBest, chargen);
        } catch (const std::exception& e) {
            QApplication::restoreOverrideCursor();
            const auto* l = dynamic_cast<const Lagerfehler*>(&e);
            if (!l || l->meldung() != Lagerfehler::BuchungNichtMoeglich)
                Melden(QStringLiteral("Buchungseinheiten"), e);
            else if (!l->datenbanktext().isEmpty())
                services::modLogbuch::LogbuchSchreiben(session(), db(), dialogs(), session().strComputer,
                    QDateTime::currentDateTime(), QStringLiteral("Buchungseinheiten aus: ") + systemName(), l->text(),
                    l->meldung(), l->protokoll(), session().strAnwender, false, 0);
            services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 37, ui::Icon::Question);
            return false;
        }
        QApplication::restoreOverrideCursor();
    }
    NachBuchungZuruecksetzen(false);
    for (qint32 w : ergebnis.warnungen)
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), w, ui::Icon::Information);
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 36, ui::Icon::Information);
    const QString weiter = services::modLogbuch::Meldung(session(), db(), 43);
    if (dialogs().question(weiter, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), true))
        NachBuchungZuruecksetzen(true);
    else
        close();
    return true;
}

void frmLagerbuchung::NachBuchungZuruecksetzen(bool alles)
{
    m_beschaeftigt = true;
    m_stellplatzGesetzt = false;
    m_chargennummern.clear();
    m_bestelljahr = 0;
    control<ui::ListView>(QStringLiteral("lvEinlagern"))->clearItems();
    control<ui::ListView>(QStringLiteral("lvMengen"))->clearItems();
    control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
    m_zeilen.clear();
    m_einheiten.clear();
    m_stellplaetze.clear();
    kombo(QStringLiteral("cmbCharge"))->clear();
    services::modPflichtfelder::FelderLeeren(cs({ "cmbLagerzonen", "cmbLagerbereiche", "cmbLager", "cmbStandorte" }));
    FelderSperren(true, cs({ "cmdVerbuchen", "cmdAbbruch", "cmdLoeschen" }));
    if (alles) {
        FelderSperren(false, cs({ "cmbBuchungsarten", "txtDatum(0)" }));
        FelderSperren(true,
            cs({ "cmbLagerArtikelstamm", "cmbLieferanten", "txtDaten(5-9)", "txtDaten(7)", "txtDaten(16)", "txtDaten(20)",
                "txtDaten(22-23)", "txtDatum(1-2)", "cmbMengeneinheit", "cmbPreiseinheit", "cmbWahrung", "cmbPackmittelID",
                "cmbVerpackungsartID", "cmdChargennummer", "cmdSuchen(0-1)", "cmbLagerArtikelstamm1", "cmbCharge",
                "cmdUebernehmen(0-1)", "chkEinheitZusammen", "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen",
                "optStellplatz(0-1)", "chkMischstellplatzJN" }));
        services::modPflichtfelder::FelderLeeren(cs({ "txtDaten(1-25)", "cmbLieferanten", "cmbMengeneinheit", "cmbPreiseinheit",
            "cmbWahrung", "cmbPackmittelID", "cmbVerpackungsartID", "txtPackmittel(0-1)", "txtVerpackung(0-1)",
            "chkWareneingangssperreJN", "cmbLagerArtikelstamm1", "cmbLagerArtikelstamm", "txtDatum(1-2)" }));
        ui::setCaption(c(QStringLiteral("lblArtikelUberschrift(0)")), QString());
        kombo(QStringLiteral("cmbBuchungsarten"))->setListIndex(-1);
        ReiterZeigen(be::Reiter::Zugang);
        control<ui::TabControl>(QStringLiteral("SSTab"))->setTabEnabled(int(be::Reiter::Zugang), true);
    }
    m_beschaeftigt = false;
}

void frmLagerbuchung::Abbrechen()
{
    if (m_zeilen.isEmpty()) {
        FelderSperren(false, cs({ "cmbBuchungsarten", "txtDatum(0)" }));
        ReiterZeigen(be::Reiter::Zugang);
        control<ui::ListView>(QStringLiteral("lvMengen"))->clearItems();
        m_einheiten.clear();
        return;
    }
    const QString frage = services::modLogbuch::Meldung(session(), db(), 38);
    if (!dialogs().question(frage, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), false))
        return;
    try {
        be::ZeilenLoeschen(session(), db());
    } catch (const std::exception& e) {
        Melden(QStringLiteral("TmpLagerbuchungLoeschen"), e);
        return;
    }
    NachBuchungZuruecksetzen(true);
}

// --- the rest ------------------------------------------------------------------------------

QString frmLagerbuchung::DokumentationsText() const
{
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    return tabs->currentIndex() == int(be::Reiter::Zugang) ? QString() : tabs->tabCaption(tabs->currentIndex());
}

void frmLagerbuchung::closeEvent(QCloseEvent* event)
{
    printing::Listenfenster::closeEvent(event);
    if (!event->isAccepted())
        return;
    // scratch rows not posted are discarded (those of this log-in only)
    try {
        be::ZeilenLoeschen(session(), db());
    } catch (const std::exception& e) {
        Melden(QStringLiteral("TmpLagerbuchungLoeschen"), e);
    }
}

bool frmLagerbuchung::eventFilter(QObject* watched, QEvent* event)
{
    auto* plaetze = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    auto* einlagern = control<ui::ListView>(QStringLiteral("lvEinlagern"));
    if (plaetze && watched == plaetze->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_ziehStart = static_cast<QMouseEvent*>(event)->position().toPoint();
        else if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            if ((p - m_ziehStart).manhattanLength() >= QApplication::startDragDistance()) {
                const int row = plaetze->indexOfTopLevelItem(plaetze->itemAt(m_ziehStart));
                if (QMimeData* daten = StellplatzZiehen(row)) {
                    plaetze->setSelectedRow(row);
                    auto* drag = new QDrag(plaetze);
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
            if (!d->mimeData()->hasFormat(typ)) {
                d->ignore();
                return true;
            }
            const int row = einlagern->indexOfTopLevelItem(einlagern->itemAt(d->position().toPoint()));
            if (row >= 0)
                einlagern->setSelectedRow(row);
            d->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(event);
            int row = einlagern->indexOfTopLevelItem(einlagern->itemAt(d->position().toPoint()));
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
        if (!m_beschaeftigt)
            GewichtBerechnen();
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
    geaendert("txtDaten(5)", [this] {
        if (!m_beschaeftigt)
            setText("txtDaten(6)", text("txtDaten(5)"));
    });
    geaendert("txtDaten(22)", [this] { BuchungsmengeGeaendert(); });
    geaendert("txtDatum(0)", [this] {
        const QDate d = control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->date();
        if (d.isValid())
            setText("txtDaten(0)", QString::number(lb::Kalenderwoche(d)));
    });
    // number boxes say what is wrong when they are left
    for (const char* box : { "txtDaten(7)", "txtDaten(8)", "txtDaten(9)", "txtDaten(22)", "txtDaten(23)" }) {
        auto* t = control<ui::TextBox>(QString::fromLatin1(box));
        connect(t, &ui::TextBase::focusOut, this, [this, t] {
            if (!t->text().trimmed().isEmpty())
                services::modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *t);
        });
    }
    connect(control<ui::CheckBox>(QStringLiteral("chkWareneingangssperreJN")), &QCheckBox::clicked, this, [this](bool an) {
        if (!an)
            kombo(QStringLiteral("cmbSperrgrund"))->setListIndex(-1);
        FelderSperren(!an, { kombo(QStringLiteral("cmbSperrgrund")) });
    });
    connect(control<ui::CheckBox>(QStringLiteral("chkEinheitZusammen")), &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            setText("txtDaten(22)", m_mengeAuswahl.toGerman());
        FelderSperren(an, cs({ "txtDaten(22)" }));
        BuchungsmengeGeaendert();
    });
    connect(control<ui::CheckBox>(QStringLiteral("chkMischstellplatzJN")), &QCheckBox::clicked, this, [this] {
        for (QWidget* o : controls(QStringLiteral("optStellplatz"))) {
            auto* b = qobject_cast<QAbstractButton*>(o);
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        control<ui::ListView>(QStringLiteral("lvStellplaetze"))->clearItems();
        m_stellplaetze.clear();
    });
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
    connect(mengen, &ui::ListView::rowChecked, this, [this](int r, bool an) { EinheitMarkiert(r, an); });
    connect(control<ui::ListView>(QStringLiteral("lvEinlagern")), &ui::ListView::rowClicked, this, [this](int) {
        if (!m_zeilen.isEmpty())
            FelderSperren(false, cs({ "cmdVerbuchen", "cmdAbbruch", "cmdLoeschen" }));
    });
}

} // namespace tarvik::warehouse
