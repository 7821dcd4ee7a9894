/*
 * Shows the turnover with customers or suppliers month by month, in figures and as a chart, and
 * exports it to an Excel workbook. One window class serves both sides; an Art record supplies the
 * control names, procedures and captions in which they differ. Four tabs cover the whole turnover,
 * one partner, one article, and one partner with one article. A selection leads through
 * UmsatzAnzeigen to the query, whose evaluated result is stored per tab in m_werte. The boxes, the
 * chart and the export all read that store, so redrawing or exporting runs no turnover query. The
 * lists depend on each other: mandant first, then year, then partners and articles.
 */
#include "evaluations/umsatz/Umsatzfenster.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/RowSet.h"
#include "evaluations/modExcel.h"
#include "partners/common/Anschrift.h"
#include "services/frame/StandardControls.h"
#include "services/lookup/LookupKeys.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QVBoxLayout>
#include <QValueAxis>

namespace tarvik::evaluations {

using services::frame::Action;

// The entries are positional, so their order has to match the fields of Art. The partner word does
// double duty: it is shown as a caption and is also inserted into control names, so changing it
// renames controls such as txtUmsatzKunde.
const Umsatzfenster::Art Umsatzfenster::kKunde { false, "frmKundenumsatz", 28, "Kunde", "cmbKunden", "cmbKunden1",
    "cmbKundenArtikel", "zrp_mod_VK_AuftragKunden", "zrp_mod_VK_AuftragKunden1", "zrp_mod_VK_AuftragKunden", "zrp_UmsatzJahr",
    "zrp_mod_ST_Artikel", "zrp_mod_ST_KundenUmsatzJahr", "@KundenID", "frmKundeAdresse", "txtKundenName", "frmArtikelKunde" };
// The purchasing side. The leading true selects the supplier window title, the purchasing export
// folder and the matching Excel template and export name.
const Umsatzfenster::Art Umsatzfenster::kLieferant { true, "frmLieferantenumsatz", 29, "Lieferant", "cmbLieferanten",
    "cmbLieferanten1", "cmbLieferantenArtikel", "mod_EK_BestellungLieferanten", "Lieferanten1",
    "zrp_mod_EK_BestellungLieferanten", "zrp_UmsatzJahrEK", "zrp_mod_ST_ArtikelEK", "zrp_mod_ST_LieferantenUmsatzJahr",
    "@LieferantID", "frmLieferantAdresse", "txtLieferantName", "frmArtikelLieferant" };

namespace {

// Thirteen captions for rows 1 to 13, so row m takes entry m - 1 and the last one labels the sum.
// They contain an umlaut and are therefore read with fromUtf8, unlike the control names, which go
// through fromLatin1.
const char* const kMonate[] = { "Januar:", "Februar:", "März:", "April:", "Mai:", "Juni:", "Juli:", "August:", "September:",
    "Oktober:", "November:", "Dezember:", "Summe:" };
// The position of a caption is the index of its optGrafik button, and DiagrammAusOption interprets
// the same index. Reordering this list means changing the switch there too.
const char* const kGrafik[] = { "2D-Fläche", "3D-Fläche", "2D-Linie", "3D-Linie", "3D-Balken", "2D-Balken" };

} // namespace

// Folds the six options into three kinds, because the flat and the 3D variant of a kind are drawn
// alike: 0 and 1 give areas, 2 and 3 lines, 4 and 5 bars. Every other index also ends as bars.
Umsatzfenster::Diagramm Umsatzfenster::DiagrammAusOption(int index)
{
    switch (index) {
    case 0:
    case 1:
        return Diagramm::Flaeche;
    case 2:
    case 3:
        return Diagramm::Linie;
    default:
        return Diagramm::Balken;
    }
}

// Builds the controls first, then captions them, then connects them. That order matters because
// captions and connections find their controls by name, and the combos of tabs 1 to 3 exist only
// once SeiteAnlegen has run for those tabs.
Umsatzfenster::Umsatzfenster(const Art& art, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Auswertungsfenster(QString::fromLatin1(art.fenster), session, dialogs, search, std::move(dokumentation), parent)
    , m_art(art)
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* optionen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmOptionen"));
    auto* grid = new QGridLayout(optionen);
    KomboAnlegen(optionen, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(optionen, grid, 1, 0, QStringLiteral("cmbStandorte"), 1);
    KomboAnlegen(optionen, grid, 2, 0, QStringLiteral("cmbJahr"), 2);
    auto* netto = ui::makeControl<ui::OptionButton>(optionen, QStringLiteral("optAuswahl"), 0);
    auto* brutto = ui::makeControl<ui::OptionButton>(optionen, QStringLiteral("optAuswahl"), 1);
    grid->addWidget(netto, 0, 2);
    grid->addWidget(brutto, 1, 2);
    oben->addWidget(optionen, 1);
    auto* grafik = ui::makeControl<ui::Frame>(this, QStringLiteral("frmGrafikEinstellung"));
    auto* g = new QGridLayout(grafik);
    // Fills the grid column by column with three options each: option 4 lands in row 1, column 1.
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    for (int i = 0; i < 6; ++i) {
        auto* o = ui::makeControl<ui::OptionButton>(grafik, QStringLiteral("optGrafik"), i);
        g->addWidget(o, i % 3, i / 3);
        connect(o, &QRadioButton::clicked, this, [this, i] { GrafikGewaehlt(i); });
    }
    oben->addWidget(grafik);
    layout->addLayout(oben);
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("SSTab"));
    for (int t = 0; t < 4; ++t)
        tabs->addTab(SeiteAnlegen(t), QString());
    layout->addWidget(tabs, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    // The third button is the only one with a handler of its own here; it starts the export of the
    // tab that is in front at the moment of the click.
    Einrichten(art.funktionsbox,
        { Eintrag(art.funktionsbox, "1", Action::Documentation), Eintrag(art.funktionsbox, "2", Action::CaptureCaptions),
            Eintrag(art.funktionsbox, "3", Action::Custom, [this] { Excel(); }) });

    // Looks a combo up by name and connects its selection to a handler without arguments; the
    // handler reads the combo again itself. The site combo is not connected here, so its value is
    // picked up by the next query.
    const auto gewaehlt = [this](const char* name, void (Umsatzfenster::*handler)()) {
        connect(kombo(QString::fromLatin1(name)), &ui::LookupCombo::clicked, this, handler);
    };
    gewaehlt("cmbMandanten", &Umsatzfenster::MandantGewaehlt);
    gewaehlt("cmbJahr", &Umsatzfenster::JahrGewaehlt);
    gewaehlt(art.partnerKombo, &Umsatzfenster::PartnerGewaehlt);
    gewaehlt("cmbArtikel", &Umsatzfenster::ArtikelGewaehlt);
    gewaehlt(art.partnerKombo1, &Umsatzfenster::Partner1Gewaehlt);
    gewaehlt(art.partnerArtikel, &Umsatzfenster::PartnerArtikelGewaehlt);
    for (auto* o : { netto, brutto })
        connect(o, &QRadioButton::clicked, this, &Umsatzfenster::UmsatzAnzeigen);
}

// The front tab decides which selection is queried, which chart is redrawn and which workbook is
// written. Without a tab control the answer is 0, the whole turnover.
int Umsatzfenster::tabIndex() const
{
    auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"));
    return tabs ? tabs->currentIndex() : 0;
}

// Puts the partner word of this window in place of %P: "txtUmsatz%PArtikel" becomes
// "txtUmsatzKundeArtikel" for customers and "txtUmsatzLieferantArtikel" for suppliers. A pattern
// without %P comes back unchanged.
QString Umsatzfenster::n(const char* muster) const
{
    return QString::fromLatin1(muster).replace(QStringLiteral("%P"), QString::fromLatin1(m_art.partner));
}

// Base name of the value boxes of a tab; the month number is added as control index by the caller.
// This and the three name methods after it index a table of four without a range check, so tab has
// to be 0 to 3.
QString Umsatzfenster::werteName(int tab) const
{
    static const char* const namen[] = { "txtUmsatz", "txtUmsatz%P", "txtUmsatzArtikel", "txtUmsatz%PArtikel" };
    return n(namen[tab]);
}
QString Umsatzfenster::mengenName(int tab) const
{
    static const char* const namen[] = { "txtMengen", "txtMengen%P", "txtMengenArtikel", "txtMengen%PArtikel" };
    return n(namen[tab]);
}
QString Umsatzfenster::labelName(int tab) const
{
    static const char* const namen[] = { "lblDatenGesamt", "lblDaten%P", "lblDatenArtikel", "lblDaten%PArtikel" };
    return n(namen[tab]);
}
QString Umsatzfenster::chartName(int tab) const
{
    static const char* const namen[] = { "MSChartGesamt", "MSChart%P", "MSChartArtikel", "MSChart%PArtikel" };
    return n(namen[tab]);
}

// Builds one tab page: the selection frames it needs and the thirteen rows of figures on the left,
// the chart on the right. The names given here are the ones that box, chart, Anzeigen and
// retranslateUi search for later, so they have to be formed the same way in all of them.
QWidget* Umsatzfenster::SeiteAnlegen(int tab)
{
    auto* seite = new QWidget;
    auto* layout = new QHBoxLayout(seite);
    auto* links = new QVBoxLayout;
    // Builds one selection frame: a combo with locked text boxes under it that show what was
    // picked. A partner gets a box of four lines for the address; an article gets single-line
    // boxes, the second one for its unit. An empty second name means that no second box is made.
    const auto auswahl
        = [&](const QString& rahmenName, const QString& kombi, const QString& name, const QString& zweites, bool mehrzeilig) {
              auto* rahmen = ui::makeControl<ui::Frame>(seite, rahmenName);
              auto* r = new QVBoxLayout(rahmen);
              auto* box = ui::makeControl<ui::LookupCombo>(rahmen, kombi);
              box->setMinimumWidth(200);
              r->addWidget(box);
              auto* text = ui::makeControl<ui::TextBox>(rahmen, name);
              text->setLocked(true);
              if (mehrzeilig) {
                  text->setMultiLine(true);
                  text->setEnabled(false);
                  text->setVisibleLines(4);
              } else {
                  text->setMaxLength(50);
              }
              r->addWidget(text);
              if (!zweites.isEmpty()) {
                  auto* me = ui::makeControl<ui::TextBox>(rahmen, zweites);
                  me->setLocked(true);
                  me->setMaxLength(50);
                  r->addWidget(me);
              }
              links->addWidget(rahmen);
          };
    const QString adresse = QString::fromLatin1(m_art.adressrahmen);
    const QString name = QString::fromLatin1(m_art.namensfeld);
    // Tab 0 gets no selection frame, since mandant, site and year are enough for the whole
    // turnover. Index 0 belongs to the single selections of tabs 1 and 2, index 1 to the pair on
    // tab 3, so the two sets of fields never share a name.
    if (tab == 1)
        auswahl(ui::controlName(adresse, 0), QString::fromLatin1(m_art.partnerKombo), ui::controlName(name, 0), {}, true);
    if (tab == 2)
        auswahl(QStringLiteral("frmArtikel"), QStringLiteral("cmbArtikel"), ui::controlName(QStringLiteral("txtArtikel"), 0),
            ui::controlName(QStringLiteral("txtME"), 0), false);
    if (tab == 3) {
        auswahl(ui::controlName(adresse, 1), QString::fromLatin1(m_art.partnerKombo1), ui::controlName(name, 1), {}, true);
        auswahl(QString::fromLatin1(m_art.artikelrahmen), QString::fromLatin1(m_art.partnerArtikel),
            ui::controlName(QStringLiteral("txtArtikel"), 1), ui::controlName(QStringLiteral("txtME"), 1), false);
    }
    // The frames are numbered from 0 like the tabs, but the two column headings from 1, hence tab
    // + 1 here, in retranslateUi and in the export.
    auto* werte = ui::makeControl<ui::Frame>(seite, QStringLiteral("frmWerte"), tab);
    auto* w = new QGridLayout(werte);
    w->addWidget(ui::makeControl<QLabel>(werte, QStringLiteral("lblWert"), tab + 1), 0, 1);
    w->addWidget(ui::makeControl<QLabel>(werte, QStringLiteral("lblMenge"), tab + 1), 0, 2);
    // The control index m is also the grid row: row 0 holds the headings, rows 1 to 12 the months
    // and row 13 the sum.
    for (int m = 1; m <= 13; ++m) {
        w->addWidget(ui::makeControl<QLabel>(werte, labelName(tab), m), m, 0);
        for (const QString& array : { werteName(tab), mengenName(tab) }) {
            auto* b = ui::makeControl<ui::TextBox>(werte, array, m);
            b->setAlignment(Qt::AlignRight);
            b->setLocked(true);
            b->setText(QStringLiteral("0,00"));
            b->setMinimumWidth(110);
            w->addWidget(b, m, array == werteName(tab) ? 1 : 2);
        }
    }
    links->addWidget(werte);
    links->addStretch(1);
    layout->addLayout(links);
    auto* grafisch = ui::makeControl<ui::Frame>(seite, QStringLiteral("frmGrafisch"), tab);
    auto* gl = new QVBoxLayout(grafisch);
    // The view takes ownership of the empty chart. DiagrammZeichnen later replaces it, so a
    // pointer to this chart must not be kept.
    auto* view = new QChartView(new QChart, grafisch);
    ui::setControlName(view, chartName(tab));
    view->setMinimumSize(420, 300);
    view->setRenderHint(QPainter::Antialiasing);
    gl->addWidget(view);
    layout->addWidget(grafisch, 1);
    return seite;
}

// Sets every caption by control name and can run again at a later time, since it creates nothing.
// The captions also reach the workbook, because the export reads them back from the controls.
void Umsatzfenster::retranslateUi()
{
    setWindowTitle(m_art.einkauf ? QStringLiteral("Lieferantenumsatz") : QStringLiteral("Kundenumsatz"));
    const auto text = [this](const QString& control, const QString& caption) { ui::setCaption(this->control(control), caption); };
    text(QStringLiteral("frmOptionen"), QStringLiteral("Optionen"));
    text(QStringLiteral("lblDaten(0)"), QStringLiteral("Mandant:"));
    text(QStringLiteral("lblDaten(1)"), QStringLiteral("Standort:"));
    text(QStringLiteral("lblDaten(2)"), QStringLiteral("Rechnungs-Jahr:"));
    text(QStringLiteral("optAuswahl(0)"), QStringLiteral("Netto"));
    text(QStringLiteral("optAuswahl(1)"), QStringLiteral("Brutto"));
    text(QStringLiteral("frmGrafikEinstellung"), QStringLiteral("Grafik-Einstellungen"));
    for (int i = 0; i < 6; ++i)
        text(ui::controlName(QStringLiteral("optGrafik"), i), QString::fromUtf8(kGrafik[i]));
    const QString partner = QString::fromLatin1(m_art.partner);
    for (int i = 0; i < 2; ++i)
        text(ui::controlName(QString::fromLatin1(m_art.adressrahmen), i), partner);
    text(QStringLiteral("frmArtikel"), QStringLiteral("Artikel"));
    text(QString::fromLatin1(m_art.artikelrahmen), QStringLiteral("Artikel"));
    for (int t = 0; t < 4; ++t) {
        text(ui::controlName(QStringLiteral("frmWerte"), t), QStringLiteral("Werte und Mengen"));
        text(ui::controlName(QStringLiteral("frmGrafisch"), t), QStringLiteral("Grafisch"));
        text(ui::controlName(QStringLiteral("lblWert"), t + 1), QStringLiteral("Werte"));
        text(ui::controlName(QStringLiteral("lblMenge"), t + 1), QStringLiteral("Mengen"));
        for (int m = 1; m <= 13; ++m)
            text(ui::controlName(labelName(t), m), QString::fromUtf8(kMonate[m - 1]));
    }
    if (auto* tabs = control<ui::TabControl>(QStringLiteral("SSTab"))) {
        tabs->setTabCaption(0, QStringLiteral("Gesamtumsatz"));
        tabs->setTabCaption(1, QStringLiteral("Umsatz (") + partner + QLatin1Char(')'));
        tabs->setTabCaption(2, QStringLiteral("Umsatz (Artikel)"));
        tabs->setTabCaption(3, QStringLiteral("Umsatz (") + partner + QStringLiteral(" / Artikel)"));
    }
}

ui::TextBox* Umsatzfenster::box(const QString& name) const
{
    return control<ui::TextBox>(name);
}

QChartView* Umsatzfenster::chart(int tab) const
{
    return control<QChartView>(chartName(tab));
}

// Fills one list for the mandant that is currently selected, so the mandant has to be set first.
// The key is the combo's own name for years and articles, while the second partner list has a
// separate key in Art. The work runs inside Versuchen, whose result is passed on.
bool Umsatzfenster::Fuellen2(const QString& key, const QString& procedure)
{
    Session& s = session();
    return Versuchen(QStringLiteral("ComboboxFuellen"), [&] {
        services::modComboFoxen2::ComboboxFuellen(s, db(), *this, key, procedure, wert(QStringLiteral("cmbMandanten")), false,
            QStringLiteral("Statistiken"), s.strSprache);
    });
}

// Brings the lists into their starting state: the session's mandant preset and locked, its sites
// and years loaded, no year chosen and gross selected. The partner and article lists stay empty
// until a year is picked.
void Umsatzfenster::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    // every list emptied before it is filled, also when the window is opened again
    for (const char* name : { "cmbMandanten", "cmbStandorte", "cmbJahr", m_art.partnerKombo, m_art.partnerKombo1, "cmbArtikel",
             m_art.partnerArtikel })
        kombo(QString::fromLatin1(name))->clear();
    services::modComboboxen::ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    // The value has to be set before MandantGewaehlt runs, because that method returns at once
    // when the combo has none, and the sites would then stay unloaded.
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
    MandantGewaehlt();
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbMandanten")) });
    Fuellen2(QStringLiteral("cmbJahr"), QString::fromLatin1(m_art.jahrProzedur));
    // The year is deliberately left open. JahrGewaehlt then takes its branch for a missing year
    // and locks the four partner and article lists until the user chooses one.
    kombo(QStringLiteral("cmbJahr"))->setListIndex(-1);
    kombo(QStringLiteral("cmbJahr"))->setText(QString());
    JahrGewaehlt();
    // Checking a button from code does not emit clicked, so presetting gross starts no query while
    // the year is still missing.
    control<ui::OptionButton>(QStringLiteral("optAuswahl(1)"))->setChecked(true);
}

// Resets what the last use of the window left behind: front tab, address and article fields,
// stored figures, boxes and charts. The chart kind in m_diagramm is not touched and stays as it
// was chosen.
void Umsatzfenster::NachOeffnen(bool)
{
    control<ui::TabControl>(QStringLiteral("SSTab"))->setCurrentIndex(0);
    QList<QWidget*> leeren;
    for (int i = 0; i < 2; ++i)
        for (const QString& name : { ui::controlName(QStringLiteral("txtArtikel"), i),
                 ui::controlName(QStringLiteral("txtME"), i), ui::controlName(QString::fromLatin1(m_art.namensfeld), i) })
            leeren.append(control(name));
    services::modPflichtfelder::FelderLeeren(leeren);
    for (int t = 0; t < 4; ++t) {
        // The stored figures are cleared along with the boxes; otherwise an export before the
        // first query would write the old figures while the boxes show zero.
        m_werte[std::size_t(t)] = {};
        for (int m = 1; m <= 13; ++m)
            for (const QString& array : { werteName(t), mengenName(t) }) {
                auto* b = box(ui::controlName(array, m));
                b->setText(QStringLiteral("0,00"));
                b->setMarked(false);
            }
        GrafikInitialisieren(t);
    }
}

// Reloads the sites for the chosen mandant and preselects the session's site. The two partner
// lists are emptied because they were filled for a particular mandant; JahrGewaehlt is what fills
// them again.
void Umsatzfenster::MandantGewaehlt()
{
    auto* mandanten = kombo(QStringLiteral("cmbMandanten"));
    if (!mandanten->hasValue())
        return;
    for (const char* name : { "cmbStandorte", m_art.partnerKombo, m_art.partnerKombo1 })
        kombo(QString::fromLatin1(name))->clear();
    services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this, QStringLiteral("Standorte"),
        QStringLiteral("zrp_Standorte"), mandanten->value(), false);
    kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(session().lngStandort));
}

// Reloads the partner and article lists once a year is chosen, and unlocks them only after they
// are filled. Without a year they are just locked and keep their contents.
void Umsatzfenster::JahrGewaehlt()
{
    const QList<QWidget*> listen { kombo(QString::fromLatin1(m_art.partnerKombo)),
        kombo(QString::fromLatin1(m_art.partnerKombo1)), kombo(QStringLiteral("cmbArtikel")),
        kombo(QString::fromLatin1(m_art.partnerArtikel)) };
    if (!kombo(QStringLiteral("cmbJahr"))->hasValue()) {
        services::modPflichtfelder::FelderSperren(true, listen);
        return;
    }
    // The cast holds because the list is built above from the results of kombo alone. Anything
    // else added to it would break this loop.
    for (QWidget* w : listen)
        static_cast<ui::LookupCombo*>(w)->clear();
    // The address, article and unit fields describe selections that have just been emptied, so
    // they are cleared with them.
    QList<QWidget*> leeren;
    for (int i = 0; i < 2; ++i)
        for (const QString& name : { ui::controlName(QStringLiteral("txtArtikel"), i),
                 ui::controlName(QStringLiteral("txtME"), i), ui::controlName(QString::fromLatin1(m_art.namensfeld), i) })
            leeren.append(control(name));
    services::modPflichtfelder::FelderLeeren(leeren);
    // Both partner lists come from the same procedure but under different keys, one for tab 1 and
    // one for tab 3. The article list of tab 3 is not filled here; Partner1Gewaehlt does that when
    // a partner is picked.
    services::modComboboxen::ComboboxFuellen(session(), db(), dialogs(), *this, QString::fromLatin1(m_art.partnerSchluessel),
        QString::fromLatin1(m_art.partnerProzedur), wert(QStringLiteral("cmbMandanten")), false);
    Fuellen2(QString::fromLatin1(m_art.partnerSchluessel1), QString::fromLatin1(m_art.partnerProzedur));
    Fuellen2(QStringLiteral("cmbArtikel"), QString::fromLatin1(m_art.artikelProzedur));
    services::modPflichtfelder::FelderSperren(false, listen);
    // the lists were just emptied: only the whole turnover has its selection
    if (tabIndex() == 0)
        UmsatzAnzeigen();
}

// The parts of the address are passed a line break as separator, to suit the box of four lines on
// the page.
QString Umsatzfenster::PartnerText(const QString& combo) const
{
    return partners::Anschrift(*kombo(combo), QStringLiteral("\r\n"));
}

// Shows the partner's address on tab 1 and queries at once, as this tab needs no further
// selection. With no partner the address is cleared and the figures already shown stay.
void Umsatzfenster::PartnerGewaehlt()
{
    auto* name = box(ui::controlName(QString::fromLatin1(m_art.namensfeld), 0));
    if (!kombo(QString::fromLatin1(m_art.partnerKombo))->hasValue()) {
        name->setText(QString());
        return;
    }
    name->setText(PartnerText(QString::fromLatin1(m_art.partnerKombo)));
    UmsatzAnzeigen();
}

// Shared by both article combos: zeile 0 addresses the fields of tab 2, zeile 1 those of tab 3.
// Name and unit come from the columns of the selected list row, so the procedure behind the list
// has to deliver both under these names.
void Umsatzfenster::ArtikelZeigen(const QString& combo, int zeile)
{
    auto* artikel = kombo(combo);
    ui::TextBox* name = box(ui::controlName(QStringLiteral("txtArtikel"), zeile));
    ui::TextBox* einheit = box(ui::controlName(QStringLiteral("txtME"), zeile));
    if (!artikel->hasValue()) {
        services::modPflichtfelder::FelderLeeren({ name, einheit });
        return;
    }
    name->setText(artikel->currentCell(u"ArtikelbezKurz"));
    einheit->setText(artikel->currentCell(u"Mengeneinheit"));
    UmsatzAnzeigen();
}

void Umsatzfenster::ArtikelGewaehlt()
{
    ArtikelZeigen(QStringLiteral("cmbArtikel"), 0);
}

// Choosing a partner on tab 3 only prepares the second choice: the article list is emptied and
// loaded anew, and the old article's fields are cleared. No query starts here, because the tab
// needs an article as well; PartnerArtikelGewaehlt starts it.
void Umsatzfenster::Partner1Gewaehlt()
{
    const QList<QWidget*> artikelfelder { box(QStringLiteral("txtArtikel(1)")), box(QStringLiteral("txtME(1)")) };
    auto* name = box(ui::controlName(QString::fromLatin1(m_art.namensfeld), 1));
    if (!kombo(QString::fromLatin1(m_art.partnerKombo1))->hasValue()) {
        services::modPflichtfelder::FelderLeeren(QList<QWidget*> { name } + artikelfelder);
        return;
    }
    name->setText(PartnerText(QString::fromLatin1(m_art.partnerKombo1)));
    kombo(QString::fromLatin1(m_art.partnerArtikel))->clear();
    services::modPflichtfelder::FelderLeeren(artikelfelder);
    Fuellen2(QString::fromLatin1(m_art.partnerArtikel), QString::fromLatin1(m_art.artikelProzedur));
}

void Umsatzfenster::PartnerArtikelGewaehlt()
{
    ArtikelZeigen(QString::fromLatin1(m_art.partnerArtikel), 1);
}

// Common entry for the selections, for the net and gross buttons and for a new year on tab 0.
// Handlers call this and not UmsatzAbfragen, so that a failure is caught in one place.
void Umsatzfenster::UmsatzAnzeigen()
{
    // A read of the step that fails (the mandatory check's message as well as the query, on a
    // connection that failed too) is the query's failure: its log-book row and message 13, and
    // the boxes keep their figures.
    Versuchen(QStringLiteral("UmsatzAnzeigen"), [this] { UmsatzAbfragen(); });
}

// Checks the mandatory fields, builds the parameters for the front tab, runs the query and shows
// the result. A check that returns true means that something is missing and ends the step before
// the database is asked for figures.
void Umsatzfenster::UmsatzAbfragen()
{
    Session& s = session();
    if (services::modPflichtfelder::PflichtfelderPruefen(s, db(), dialogs(),
            { kombo(QStringLiteral("cmbMandanten")), kombo(QStringLiteral("cmbStandorte")), kombo(QStringLiteral("cmbJahr")) }))
        return;
    const int tab = tabIndex();
    db::Params p { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")) },
        { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")) } };
    const QString partnerParameter = QString::fromLatin1(m_art.partnerParameter);
    // Turns an empty value into "0", so the parameter is sent as a number in text form and not as
    // an empty text.
    const auto null = [this](const QString& combo) {
        const QString v = wert(combo);
        return v.isEmpty() ? QStringLiteral("0") : v;
    };
    // Each tab checks only its own combos. Tab 0 adds nothing, and tab 3 adds both the partner and
    // the article, under the same parameter names that tabs 1 and 2 use singly.
    if (tab == 1) {
        if (services::modPflichtfelder::PflichtfelderPruefen(
                s, db(), dialogs(), { kombo(QString::fromLatin1(m_art.partnerKombo)) }))
            return;
        p.add(partnerParameter, null(QString::fromLatin1(m_art.partnerKombo)));
    } else if (tab == 2) {
        if (services::modPflichtfelder::PflichtfelderPruefen(s, db(), dialogs(), { kombo(QStringLiteral("cmbArtikel")) }))
            return;
        p.add(QStringLiteral("@ArtikelNr"), null(QStringLiteral("cmbArtikel")));
    } else if (tab == 3) {
        if (services::modPflichtfelder::PflichtfelderPruefen(s, db(), dialogs(),
                { kombo(QString::fromLatin1(m_art.partnerKombo1)), kombo(QString::fromLatin1(m_art.partnerArtikel)) }))
            return;
        p.add(partnerParameter, null(QString::fromLatin1(m_art.partnerKombo1)));
        p.add(QStringLiteral("@ArtikelNr"), null(QString::fromLatin1(m_art.partnerArtikel)));
    }
    p.add(QStringLiteral("@RechnungsJahr"), wert(QStringLiteral("cmbJahr")));
    // 0 stands for net and 1 for gross. Only the net button is looked at, so the query is gross
    // whenever net is not checked.
    p.add(QStringLiteral("@Brutto"), control<ui::OptionButton>(QStringLiteral("optAuswahl(0)"))->isChecked() ? 0 : 1);
    // Counted before the call, so a query that fails is included, while a step ended by a
    // mandatory check is not.
    ++m_abfragen;
    const db::RowSet rs = db().call(QString::fromLatin1(m_art.umsatzProzedur), p);
    // The store is replaced only after the call and the evaluation have both returned. An
    // exception before that leaves the tab's figures, boxes and chart consistent with each other.
    m_werte[std::size_t(tab)] = modUmsatz::Auswerten(rs);
    Anzeigen(tab);
}

// Writes the stored figures of a tab into its boxes and redraws its chart. Boxes count from 1 and
// the arrays from 0, so March is box 3 and element 2.
void Umsatzfenster::Anzeigen(int tab)
{
    const modUmsatz::Monate& w = m_werte[std::size_t(tab)];
    for (int m = 1; m <= 12; ++m) {
        auto* u = box(ui::controlName(werteName(tab), m));
        auto* q = box(ui::controlName(mengenName(tab), m));
        u->setText(modUmsatz::Text(w.umsatz[std::size_t(m - 1)]));
        q->setText(modUmsatz::Text(w.menge[std::size_t(m - 1)]));
        // The marked month is a number from 1 to 12, kept separately for value and quantity.
        // Comparing every month also removes the mark of the previous result; a number outside
        // that range marks none.
        u->setMarked(m == w.monatUmsatz);
        q->setMarked(m == w.monatMenge);
    }
    box(ui::controlName(werteName(tab), 13))->setText(modUmsatz::Text(w.summeUmsatz));
    box(ui::controlName(mengenName(tab), 13))->setText(modUmsatz::Text(w.summeMenge));
    DiagrammZeichnen(tab);
}

// Resets only what the chart reads, the raw series and the axis maximum, and then draws. The
// rounded texts and sums are left alone, so a caller that wants them gone has to clear them
// itself, as NachOeffnen does.
void Umsatzfenster::GrafikInitialisieren(int tab)
{
    m_werte[std::size_t(tab)].umsatzRoh = {};
    m_werte[std::size_t(tab)].mengeRoh = {};
    m_werte[std::size_t(tab)].achsenMaximum = {};
    DiagrammZeichnen(tab);
}

// The kind is remembered per tab, so switching one tab to lines leaves the others as they are. The
// stored figures are drawn again without a new query.
void Umsatzfenster::GrafikGewaehlt(int index)
{
    const int tab = tabIndex();
    m_diagramm[std::size_t(tab)] = DiagrammAusOption(index);
    DiagrammZeichnen(tab);
}

// Draws the tab's twelve months as two series, values and quantities, in the kind chosen for that
// tab. It reads the raw figures in m_werte, so these have to be current before it is called.
void Umsatzfenster::DiagrammZeichnen(int tab)
{
    QChartView* view = chart(tab);
    if (!view)
        return;
    // drawn anew on a chart of its own: series and axes of the last drawing go with the old one
    auto* c = new QChart;
    // the axis writes its numbers as the boxes beside it do ("1.234,50")
    c->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // The locale set above takes effect on the axis numbers only with this switched on.
    c->setLocalizeNumbers(true);
    // setChart hands the old chart back to the caller, which then has to delete it. It is deleted
    // only after the view has the new one, so the view never points at a destroyed chart.
    QChart* alt = view->chart();
    view->setChart(c);
    delete alt;
    const modUmsatz::Monate& w = m_werte[std::size_t(tab)];
    const QString reihen[] = { QStringLiteral("Werte"), QStringLiteral("Mengen") };
    QStringList monate;
    for (int m = 1; m <= 12; ++m)
        monate.append(QString::number(m));
    auto* x = new QBarCategoryAxis;
    x->append(monate);
    // Added for every kind, because it carries the labels 1 to 12. Only bars are attached to it;
    // lines and areas use a second, hidden axis further down.
    c->addAxis(x, Qt::AlignBottom);
    QList<QAbstractSeries*> serien;
    const Diagramm art = m_diagramm[std::size_t(tab)];
    if (art == Diagramm::Balken) {
        // Bars need one series holding two sets, which places value and quantity side by side
        // within each month. Lines and areas need a series of their own for each row of figures.
        auto* bars = new QBarSeries;
        for (int r = 0; r < 2; ++r) {
            auto* set = new QBarSet(reihen[r]);
            for (std::size_t i = 0; i < 12; ++i)
                set->append((r == 0 ? w.umsatzRoh[i] : w.mengeRoh[i]).toDouble());
            bars->append(set);
        }
        serien.append(bars);
    } else {
        for (int r = 0; r < 2; ++r) {
            auto* line = new QLineSeries;
            line->setName(reihen[r]);
            for (std::size_t i = 0; i < 12; ++i)
                line->append(double(i), (r == 0 ? w.umsatzRoh[i] : w.mengeRoh[i]).toDouble());
            if (art == Diagramm::Linie) {
                serien.append(line);
            } else {
                auto* area = new QAreaSeries(line);
                // the area keeps its line but does not own it: it goes with the area
                line->setParent(area);
                area->setName(reihen[r]);
                // Partly transparent, so that the area drawn second does not hide the first.
                area->setOpacity(0.6);
                serien.append(area);
            }
        }
    }
    // The range is found on the exact figures; the chart takes doubles only to draw them.
    Decimal kleinster;
    // Starts from the stored axis maximum, so the axis can reach higher than the largest figure
    // but never ends below it. With figures from -50 to 200 and a maximum of 250, the axis runs
    // from -50 to 250.
    Decimal groesster = w.achsenMaximum;
    for (std::size_t i = 0; i < 12; ++i)
        for (const Decimal& d : { w.umsatzRoh[i], w.mengeRoh[i] }) {
            kleinster = std::min(kleinster, d);
            groesster = std::max(groesster, d);
        }
    auto* y = new QValueAxis;
    // An axis needs some height: when the largest and smallest figures are equal, as in an empty
    // chart, 1 is added to the lower end, so 0 and 0 give a range from 0 to 1.
    y->setRange(kleinster.toDouble(), (groesster > kleinster ? groesster : kleinster + Decimal(1)).toDouble());
    y->setLabelFormat(QStringLiteral("%.2f"));
    c->addAxis(y, Qt::AlignLeft);
    // A series can be attached to an axis only when both already belong to the chart, so the axes
    // are added before this loop and each series before its attachAxis.
    for (QAbstractSeries* s : serien) {
        c->addSeries(s);
        s->attachAxis(y);
        if (art == Diagramm::Balken)
            s->attachAxis(x);
    }
    if (art != Diagramm::Balken) {
        // the line and area kinds put month i (0 to 11) at the middle of its label's slot: the
        // category axis gives each of the twelve labels a slot of width 1, centred on i
        auto* xs = new QValueAxis;
        xs->setRange(-0.5, 11.5);
        // Hidden because it only positions the points; the visible month labels come from the
        // category axis.
        xs->setVisible(false);
        c->addAxis(xs, Qt::AlignBottom);
        for (QAbstractSeries* s : serien)
            s->attachAxis(xs);
    }
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignBottom);
}

// Writes the front tab into its workbook and returns the path, or an empty string when that did
// not work. The figures come from the tab's last query, not from a new one. Failures are reported
// here, so the caller only has to test for an empty path.
QString Umsatzfenster::AuswertungExcel()
{
    Session& s = session();
    const int tab = tabIndex();
    const QString vorlage = QDir(s.strProgrammPfad).filePath(modExcel::Vorlage(m_art.einkauf, tab));
    if (!QFileInfo::exists(vorlage)) {
        // Each tab has its own message about a missing template: 300 for tab 0 up to 303 for tab
        // 3.
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 300 + tab, ui::Icon::Information);
        return {};
    }
    try {
        // the template stays as shipped: the export folder holds the tab's workbook, filled anew
        // by every export
        const QString ordner = m_art.einkauf ? s.strPfadEinkauf : s.strPfadVerkauf;
        // mkpath also succeeds when the folder already exists. The empty path is tested first,
        // because it names no folder to create.
        if (ordner.isEmpty() || !QDir().mkpath(ordner))
            throw modExcel::ExcelFehler("The export folder cannot be used.");
        const QString ziel = QDir(ordner).filePath(modExcel::Exportname(m_art.einkauf, tab));
        // Copied only when the workbook is not there yet, since QFile::copy does not overwrite. An
        // existing workbook is kept, and only the cells collected below are set again.
        if (!QFileInfo::exists(ziel) && !QFile::copy(vorlage, ziel))
            throw modExcel::ExcelFehler("The template cannot be copied into the export folder.");
        // The copy takes over the permissions of the template. If that one is read-only, the
        // workbook would be too, so write permission for the owner is added before the cells are
        // set.
        QFile(ziel).setPermissions(QFile(ziel).permissions() | QFileDevice::WriteOwner);

        QList<modExcel::Zelle> zellen;
        const auto beschriftung = [this](const QString& name) { return ui::caption(control(name)).value_or(QString()); };
        // Gives the displayed text and not the key, and an empty text when nothing is selected, so
        // that a cell left over from an earlier export is overwritten.
        const auto anzeige = [this](const char* combo) {
            auto* k = kombo(QString::fromLatin1(combo));
            return k && k->hasValue() ? k->text() : QString();
        };
        zellen.append({ 1, 1, beschriftung(QStringLiteral("lblDaten(0)")) });
        zellen.append({ 1, 2, anzeige("cmbMandanten") });
        zellen.append({ 2, 1, beschriftung(QStringLiteral("lblDaten(1)")) });
        zellen.append({ 2, 2, anzeige("cmbStandorte") });
        zellen.append({ 3, 1, beschriftung(QStringLiteral("lblDaten(2)")) });
        // A year that can be read as a whole number goes into the sheet as a number, so Excel can
        // calculate with it; anything else is written as the text it is.
        bool zahl = false;
        const QString jahr = wert(QStringLiteral("cmbJahr"));
        const qint64 j = jahr.toLongLong(&zahl);
        zellen.append({ 3, 2, zahl ? QVariant(j) : QVariant(jahr) });
        const bool netto = control<ui::OptionButton>(QStringLiteral("optAuswahl(0)"))->isChecked();
        zellen.append({ 4, 1, beschriftung(netto ? QStringLiteral("optAuswahl(0)") : QStringLiteral("optAuswahl(1)")) });
        const QString adresse = QString::fromLatin1(m_art.adressrahmen);
        const QString namen = QString::fromLatin1(m_art.namensfeld);
        const auto text = [this](const QString& name) { return box(name)->text(); };
        // Rows 5 and 6 name the selection of the tab. The whole turnover has none and skips both;
        // only tab 3 uses row 6, for the article below the partner.
        if (tab == 1) {
            zellen.append({ 5, 1, beschriftung(ui::controlName(adresse, 0)) });
            zellen.append({ 5, 2, text(ui::controlName(namen, 0)) });
        } else if (tab == 2) {
            zellen.append({ 5, 1, beschriftung(QStringLiteral("frmArtikel")) });
            zellen.append({ 5, 2, text(QStringLiteral("txtArtikel(0)")) });
        } else if (tab == 3) {
            zellen.append({ 5, 1, beschriftung(ui::controlName(adresse, 1)) });
            zellen.append({ 5, 2, text(ui::controlName(namen, 1)) });
            zellen.append({ 6, 1, beschriftung(QString::fromLatin1(m_art.artikelrahmen)) });
            zellen.append({ 6, 2, text(QStringLiteral("txtArtikel(1)")) });
        }
        zellen.append({ 9, 2, beschriftung(ui::controlName(QStringLiteral("lblWert"), tab + 1)) });
        zellen.append({ 9, 3, beschriftung(ui::controlName(QStringLiteral("lblMenge"), tab + 1)) });
        const modUmsatz::Monate& w = m_werte[std::size_t(tab)];
        // Month m goes to row 9 + m, directly below the headings: January in row 10, December in
        // row 21. The values are passed as variants of the figures and not as the formatted texts
        // of the boxes.
        for (int m = 1; m <= 12; ++m) {
            zellen.append({ 9 + m, 1, beschriftung(ui::controlName(labelName(tab), m)) });
            zellen.append({ 9 + m, 2, w.umsatz[std::size_t(m - 1)].toVariant() });
            zellen.append({ 9 + m, 3, w.menge[std::size_t(m - 1)].toVariant() });
        }
        // Only the caption is set in this row; the cells beside it are not among those written
        // here.
        zellen.append({ 24, 1, beschriftung(ui::controlName(labelName(tab), 13)) });
        // All cells are collected first and handed over in one call, so an exception while reading
        // the controls leaves the cells of the workbook untouched.
        modExcel::ZellenSetzen(ziel, zellen);
        return ziel;
    } catch (const std::exception& e) {
        // Every standard exception of the export ends here, the two thrown above included. It is
        // turned into a number and a description for the log book, and the empty result tells
        // Excel to stop.
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("AuswertungExcel aus: ") + systemName(), QStringLiteral("Fehler beim Schreiben in Excelliste"),
            f.nummer, f.beschreibung, s.strAnwender, true, 0);
        return {};
    }
}

// Runs the export and offers to open the result. An empty path ends it silently, since
// AuswertungExcel has already dealt with the failure. The path is shown with the separators of the
// platform but opened in its original form.
void Umsatzfenster::Excel()
{
    const QString pfad = AuswertungExcel();
    if (pfad.isEmpty())
        return;
    // the workbook written, by its file, and whether to open it
    const QString frage = services::modLogbuch::Meldung(session(), db(), 1467) + u' ' + QDir::toNativeSeparators(pfad)
        + QStringLiteral("\n\n") + services::modLogbuch::Meldung(session(), db(), 1468);
    if (dialogs().question(frage, ui::Icon::Question))
        services::modAPI::DateiOeffnen(dialogs(), pfad, m_oeffner);
}

// Adds only the choice of kKunde; all behaviour lies in the base class, so a change there affects
// the supplier window as well.
frmKundenumsatz::frmKundenumsatz(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Umsatzfenster(kKunde, session, dialogs, search, std::move(dokumentation), parent)
{
}

frmLieferantenumsatz::frmLieferantenumsatz(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Umsatzfenster(kLieferant, session, dialogs, search, std::move(dokumentation), parent)
{
}

} // namespace tarvik::evaluations
