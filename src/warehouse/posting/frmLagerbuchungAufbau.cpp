/*
 * Builds the widgets of the stock posting window and gives them their German captions. Aufbauen
 * creates the head, the three tab pages and the function box, fills the lists with columns from
 * the tables below, and prepares the two lists that take part in dragging bins. Controls are tied
 * together by name and index alone: the caption table, the column setup and the drag setup look
 * them up by the name they were created with. Aufbauen therefore has to run before retranslateUi,
 * and a renamed or renumbered control must be changed in the tables too.
 */
#include "services/frame/StandardControls.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/posting/frmLagerbuchung.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::warehouse {

namespace be = modBuchungserfassung;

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
// The order here is the column order in lvMengen, and the zero-width columns count as well:
// Mengeneinheit is column 5 because the hidden MengeneinheitID takes column 4. Inserting an entry
// shifts the number of every column after it.
const std::pair<const char*, int> kMengenSpalten[] = { { "Menge", 1100 }, { "Charge", 1600 }, { "Verfalldatum", 1200 },
    { "Gewicht", 1100 }, { "MengeneinheitID", 0 }, { "Mengeneinheit", 1300 }, { "UmrechnungsfaktorKG", 0 }, { "Anbruch", 800 },
    { "StandortID", 0 }, { "Standort", 1500 }, { "LagerID", 0 }, { "Lager", 1400 }, { "LagerbereichID", 0 },
    { "Lagerbereich", 1400 }, { "LagerzoneID", 0 }, { "Lagerzone", 1200 }, { "Stellplatz", 1200 }, { "Charge Lieferant", 1600 },
    { "BuchungsID", 1100 }, { "Preis", 1100 }, { "Gesamtpreis", 1300 } };
// No column is hidden here. The widths add up to 6000 twips; at 1440 twips to the inch that is
// about 400 pixels on a 96 dpi screen.
const std::pair<const char*, int> kStellplatzSpalten[]
    = { { "Stellplatz", 1400 }, { "Gewicht Frei", 1400 }, { "Gewicht Belegt", 1500 }, { "Gewicht (Gesamt)", 1700 } };
// Appends an empty page and returns it to be filled. The page's number comes from the order of the
// calls, so Aufbauen has to add receipt, transfer and placing in just this order to agree with the
// Reiter values used in retranslateUi. The caption stays empty until then.
QWidget* seite(ui::TabControl* tabs)
{
    auto* w = new QWidget(tabs);
    tabs->addTab(w, QString());
    return w;
}

// The line above a take-over button that says why the button is grey (empty while it is not).
// Its room is kept while it is hidden and does not grow with its text, so that the button stays
// where it is when the hint comes and goes.
QLabel* hinweis(QWidget* owner, int index)
{
    // The index is the number of the tab and equals that of the cmdUebernehmen button below the
    // label. lblHinweis has no entry in kTexte, so retranslateUi does not overwrite a reason that
    // is being shown.
    auto* label = ui::makeControl<QLabel>(owner, QStringLiteral("lblHinweis"), index);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Room for four wrapped lines and 4 pixels more: with a line spacing of 16 pixels the label is
    // 68 pixels high. A reason that wraps to more lines does not fit.
    label->setFixedHeight(label->fontMetrics().lineSpacing() * 4 + 4);
    // sizePolicy() returns a copy, so the changed policy has to be set again below. Without the
    // retain flag the layout would give the room of the hidden label away and the button would
    // move.
    QSizePolicy raum = label->sizePolicy();
    raum.setRetainSizeWhenHidden(true);
    label->setSizePolicy(raum);
    label->setVisible(false);
    return label;
}

// A label and a control in a row of a grid.
template <class T>
T* feld(QWidget* owner, QGridLayout* g, int row, int col, const char* label, int labelIndex, const char* name, int index = -1)
{
    // The label goes into column col and the control into col + 1, so the next pair in the same
    // row starts at col + 2. An index of -1 is for a control whose name is used without a number.
    // The control is returned so that the caller can set its format, lock or length in the same
    // statement.
    g->addWidget(ui::makeControl<QLabel>(owner, QString::fromLatin1(label), labelIndex), row, col);
    auto* w = ui::makeControl<T>(owner, QString::fromLatin1(name), index);
    g->addWidget(w, row, col + 1);
    return w;
}
} // namespace

// Creates all controls first and only then adds columns and event filters, because those steps
// find the lists by name. It is meant to run once per window: a widget holds one layout, and a
// second run would create every control name again.
void frmLagerbuchung::Aufbauen()
{
    auto* layout = new QVBoxLayout(this);
    // the head: client, posting type, date, receipt block
    auto* kopf = ui::makeControl<ui::Frame>(this, QStringLiteral("frmMandant"));
    auto* kg = new QGridLayout(kopf);
    // wide enough for the longest posting type, "Wareneingang aus Bestellung"
    feld<ui::LookupCombo>(kopf, kg, 0, 0, "lblKopf", 0, "cmbMandanten")->setMinimumWidth(260);
    feld<ui::LookupCombo>(kopf, kg, 1, 0, "lblKopf", 1, "cmbBuchungsarten")->setMinimumWidth(260);
    // The txtDatum numbers run through the whole window, not through one frame: 0 is the posting
    // date here, 1 the document date and 2 the expiry date, both on tab 0.
    auto* datum = feld<ui::TextBox>(kopf, kg, 0, 2, "lblKopf", 2, "txtDatum", 0);
    datum->setFormat(ui::TextFormat::Date);
    feld<ui::TextBox>(kopf, kg, 1, 2, "lblKopf", 3, "txtDaten", 0)->setLocked(true);
    // Spans columns 4 and 5, the width of the label and combo for the blocking reason in the row
    // below.
    kg->addWidget(ui::makeControl<ui::CheckBox>(kopf, QStringLiteral("chkWareneingangssperreJN")), 0, 4, 1, 2);
    feld<ui::LookupCombo>(kopf, kg, 1, 4, "lblKopf", 4, "cmbSperrgrund")->setMinimumWidth(160);
    // Column 6 holds nothing and takes the spare width, so the head stays packed to the left when
    // the window is widened.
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
        // txtDaten is numbered 0 to 25 across the head and the first two tabs, each number used
        // once. The numbers do not follow the layout: the price is 7, the discount 23. A new box
        // needs a number of its own, from 26 on.
        auto* bez = ui::makeControl<ui::TextBox>(artikel, QStringLiteral("txtDaten"), 1);
        bez->setLocked(true);
        ag->addWidget(bez, 1, 0, 1, 2);
        g->addWidget(artikel, 0, 0);
        auto* lieferant = ui::makeControl<ui::Frame>(s, QStringLiteral("frmLieferant"));
        auto* lg = new QVBoxLayout(lieferant);
        lg->addWidget(ui::makeControl<ui::LookupCombo>(lieferant, QStringLiteral("cmbLieferanten")));
        // The supplier's address is shown over four lines and cannot be typed over; the supplier
        // is changed through the combo above.
        auto* adresse = ui::makeControl<ui::TextBox>(lieferant, QStringLiteral("txtDaten"), 2);
        adresse->setMultiLine(true);
        adresse->setLocked(true);
        adresse->setVisibleLines(4);
        lg->addWidget(adresse);
        g->addWidget(lieferant, 0, 1);
        auto* beleg = ui::makeControl<ui::Frame>(s, QStringLiteral("frmBelegdaten"));
        auto* bg = new QGridLayout(beleg);
        feld<ui::TextBox>(beleg, bg, 0, 0, "lblBeleg", 0, "txtDaten", 3);
        feld<ui::TextBox>(beleg, bg, 1, 0, "lblBeleg", 1, "txtDaten", 4);
        feld<ui::TextBox>(beleg, bg, 2, 0, "lblBeleg", 2, "txtDatum", 1)->setFormat(ui::TextFormat::Date);
        // The supplier's batch and the batch box txtDaten(6) have the same limit of 50 characters.
        feld<ui::TextBox>(beleg, bg, 3, 0, "lblBeleg", 3, "txtDaten", 5)->setMaxLength(50);
        g->addWidget(beleg, 0, 2);

        auto* pack = ui::makeControl<ui::Frame>(s, QStringLiteral("frmPackmittel"));
        auto* pg = new QGridLayout(pack);
        feld<ui::LookupCombo>(pack, pg, 0, 0, "lblPack", 0, "cmbPackmittelID");
        // Empty weight and maximum weight are locked here and in the packaging frame beside it;
        // only the kind of pack is chosen. The lblPack numbers run on from this frame (0 to 2)
        // into that one (3 to 5).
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
        // Each row has one label and two boxes, numbered 6 + 2r and 7 + 2r: row 1 gets 8 and 9,
        // row 2 gets 10 and 11, row 3 gets 12 and 13. The captions name both boxes, left then
        // right, so in "Einzelgewicht / Dichte" the single weight is 12 and the density 13, the
        // one locked afterwards.
        for (int r = 1; r <= 3; ++r) {
            eg->addWidget(ui::makeControl<QLabel>(einheiten, QStringLiteral("lblMenge"), r), r, 0);
            eg->addWidget(ui::makeControl<ui::TextBox>(einheiten, QStringLiteral("txtDaten"), 6 + 2 * r), r, 1);
            eg->addWidget(ui::makeControl<ui::TextBox>(einheiten, QStringLiteral("txtDaten"), 7 + 2 * r), r, 2);
        }
        // The total weight continues the numbering at 14 and is display only.
        feld<ui::TextBox>(einheiten, eg, 4, 0, "lblMenge", 4, "txtDaten", 14)->setLocked(true);
        // the density is the article's; the quantity per pack and the partial unit are computed
        // from the quantity and the units, and the person may type others
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), 13))->setLocked(true);
        g->addWidget(einheiten, 2, 0);
        auto* preis = ui::makeControl<ui::Frame>(s, QStringLiteral("frmPreis"));
        auto* prg = new QGridLayout(preis);
        // Price and discount can be typed, while the total price in txtDaten(15) is locked.
        feld<ui::TextBox>(preis, prg, 0, 0, "lblPreis", 0, "txtDaten", 7);
        feld<ui::LookupCombo>(preis, prg, 1, 0, "lblPreis", 1, "cmbPreiseinheit");
        feld<ui::LookupCombo>(preis, prg, 2, 0, "lblPreis", 2, "cmbWahrung");
        feld<ui::TextBox>(preis, prg, 3, 0, "lblPreis", 3, "txtDaten", 23);
        feld<ui::TextBox>(preis, prg, 4, 0, "lblPreis", 4, "txtDaten", 15)->setLocked(true);
        g->addWidget(preis, 2, 1);
        auto* text = ui::makeControl<ui::Frame>(s, QStringLiteral("frmBuchungstext"));
        auto* tg = new QVBoxLayout(text);
        auto* textBox = ui::makeControl<ui::TextBox>(text, QStringLiteral("txtDaten"), 16);
        // The posting text is limited to 255 characters, here and in txtDaten(20) on tab 1; change
        // both together.
        textBox->setMaxLength(255);
        tg->addWidget(textBox);
        // The stretch pushes the hint and the button to the bottom of the frame, whatever height
        // the grid row gets from its neighbours.
        tg->addStretch(1);
        tg->addWidget(hinweis(text, 0));
        tg->addWidget(ui::makeControl<ui::CommandButton>(text, QStringLiteral("cmdUebernehmen"), 0));
        g->addWidget(text, 2, 2);
    }
    // tab 1: transfer and issue
    {
        auto* s = seite(tabs);
        auto* v = new QVBoxLayout(s);
        // Created without a parent; it gets its owner when v->addLayout takes it over below. The
        // frames put into it belong to the page from the start.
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
        // Index 1 pairs this hint with cmdUebernehmen(1), the number by which UebernahmeSperren
        // addresses this tab.
        tg->addWidget(hinweis(text, 1));
        tg->addWidget(ui::makeControl<ui::CommandButton>(text, QStringLiteral("cmdUebernehmen"), 1));
        oben->addWidget(text, 1);
        v->addLayout(oben);
        auto* mengen = ui::makeControl<ui::Frame>(s, QStringLiteral("frmMengen"));
        auto* mg = new QGridLayout(mengen);
        auto* lv = ui::makeControl<ui::ListView>(mengen, QStringLiteral("lvMengen"));
        lv->setMinimumSize(800, 180);
        // The list spans eight columns because four pairs of label and box stand below it,
        // starting at columns 0, 2, 4 and 6.
        mg->addWidget(lv, 0, 0, 1, 8);
        feld<ui::TextBox>(mengen, mg, 1, 0, "lblMengen", 0, "txtDaten", 21)->setLocked(true);
        // The quantity to post is the only one of the four boxes that can be typed into; the total
        // quantity and both weights are locked.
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
        // This heading has no entry in kTexte, so retranslateUi leaves its text alone.
        v->addWidget(ui::makeControl<QLabel>(s, QStringLiteral("lblArtikelUberschrift"), 0));
        auto* oben = new QHBoxLayout;
        auto* ziel = ui::makeControl<ui::Frame>(s, QStringLiteral("frmEinlagern"));
        auto* zg = new QGridLayout(ziel);
        // The four combos go from the largest place to the smallest. The order matters to the
        // person using them, since choosing a warehouse or an area empties the combos below it.
        feld<ui::LookupCombo>(ziel, zg, 0, 0, "lblZiel", 0, "cmbStandorte")->setMinimumWidth(180);
        feld<ui::LookupCombo>(ziel, zg, 1, 0, "lblZiel", 1, "cmbLager");
        feld<ui::LookupCombo>(ziel, zg, 2, 0, "lblZiel", 2, "cmbLagerbereiche");
        feld<ui::LookupCombo>(ziel, zg, 3, 0, "lblZiel", 3, "cmbLagerzonen");
        oben->addWidget(ziel);
        auto* platz = ui::makeControl<ui::Frame>(s, QStringLiteral("frmStellplatz"));
        auto* pg = new QGridLayout(platz);
        // Index 0 is the free bin and index 1 the partly occupied one, matching the captions in
        // kTexte and the two cases of StellplaetzeLaden.
        pg->addWidget(ui::makeControl<ui::OptionButton>(platz, QStringLiteral("optStellplatz"), 0), 0, 0);
        pg->addWidget(ui::makeControl<ui::OptionButton>(platz, QStringLiteral("optStellplatz"), 1), 0, 1);
        pg->addWidget(ui::makeControl<ui::CheckBox>(platz, QStringLiteral("chkMischstellplatzJN")), 0, 2);
        auto* plaetze = ui::makeControl<ui::ListView>(platz, QStringLiteral("lvStellplaetze"));
        plaetze->setMinimumHeight(120);
        pg->addWidget(plaetze, 1, 0, 1, 3);
        // The bin list takes the spare width of the row; the frame with the place combos keeps its
        // own.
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
        // These three names carry no index, and their captions come from kTexte under the same
        // spelling, so a button added here needs an entry there.
        for (const char* k : { "cmdVerbuchen", "cmdAbbruch", "cmdLoeschen" })
            knoepfe->addWidget(ui::makeControl<ui::CommandButton>(s, QString::fromLatin1(k)));
        v->addLayout(knoepfe);
    }
    // Only the tabs have a stretch factor, so extra height goes to them and not to the head or the
    // function box.
    layout->addWidget(tabs, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));

    // The table is taken as const auto& so that it stays an array: the three tables have 17, 21
    // and 4 entries, and the loop needs the length of each. Columns are appended in table order,
    // zero widths included.
    const auto spalten = [this](const char* listenname, const auto& spaltenliste) {
        auto* lv = control<ui::ListView>(QString::fromLatin1(listenname));
        for (const auto& [name, breite] : spaltenliste)
            lv->addColumn(QString::fromUtf8(name), breite);
        lv->setPlainBackground(Qt::white);
    };
    // Each list gets its columns once. A second call for the same list would append the whole set
    // again.
    spalten("lvEinlagern", kEinlagernSpalten);
    spalten("lvMengen", kMengenSpalten);
    spalten("lvStellplaetze", kStellplatzSpalten);

    // bins are dragged from their list onto a scratch row
    auto* plaetze = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    // In a Qt scroll area the mouse and drop events of the content arrive at the viewport, not at
    // the list itself, so a filter on the list would miss the start of a drag.
    plaetze->viewport()->installEventFilter(this);
    // Kept as a QPointer, which turns null when the list is destroyed, so the event filter can
    // tell that the list is gone while the window is being torn down.
    m_plaetze = plaetze;
    auto* einlagern = control<ui::ListView>(QStringLiteral("lvEinlagern"));
    m_einlagern = einlagern;
    einlagern->setAcceptDrops(true);
    // Qt offers a drag to the widget under the pointer, which is the viewport, so that one has to
    // accept drops as well as the list.
    einlagern->viewport()->setAcceptDrops(true);
    // The same filter object serves both lists; m_plaetze and m_einlagern let it tell which of
    // them an event belongs to.
    einlagern->viewport()->installEventFilter(this);
}

// Sets every fixed text of the window and can be run again at any time after Aufbauen, since it
// only overwrites captions and creates nothing.
void frmLagerbuchung::retranslateUi()
{
    setWindowTitle(QStringLiteral("Lagerbuchung"));
    // An indexed control is found by its name with the number in brackets, such as "lblKopf(0)".
    // Names are plain ASCII, but captions hold umlauts, as in "Währung:", and so have to be read
    // as UTF-8. The empty caption of frmMandant leaves that frame without a title.
    for (const auto& [name, text] : kTexte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(text));
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    // Captions are assigned by page number, taken from the Reiter value. The receipt and transfer
    // pages carry the same caption, so code must tell them apart by that value and not by their
    // text.
    tabs->setTabCaption(int(be::Reiter::Zugang), QStringLiteral("Buchungsdaten"));
    tabs->setTabCaption(int(be::Reiter::Umbuchung), QStringLiteral("Buchungsdaten"));
    tabs->setTabCaption(int(be::Reiter::Einlagern), QStringLiteral("Einlagern"));
}

} // namespace tarvik::warehouse
