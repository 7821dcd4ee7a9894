/*
 * Traces the batches of an article through purchase and sales documents. Site and direction
 * prepare the article list, the article fills the batch list, and picking a batch or pressing the
 * button leads to Anzeigen, which loads one tree or both through ChargenfuehrungAnzeigen. A click
 * on a document node then fills the document fields below the selection. As the methods share
 * their state through controls found by name and index, the article, batch and document fields
 * must keep the txtDaten numbers given in the constructor.
 */
#include "evaluations/chargen/frmChargenverfolgung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/RowSet.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "services/search/SearchDialogs.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "warehouse/posting/Chargenkombo.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::evaluations {

using services::frame::Action;

namespace {

// Entry i captions lblDaten(4 + i). The first two belong to the batch, the remaining five to the
// document frame; "Name:" at i = 3 lands on lblDaten(7).
const char* const kFelder[] = { "Verfalldatum:", "Charge Lieferant:", "Jahr / Nr:", "Name:", "Strasse:", "Plz / Ort:", "Land:" };

} // namespace

// The controls must all exist before retranslateUi and the later kombo() lookups, which find them
// by the names assigned here.
frmChargenverfolgung::frmChargenverfolgung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Auswertungsfenster(QStringLiteral("frmChargenverfolgung"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* auswahl = ui::makeControl<ui::Frame>(this, QStringLiteral("frmAuswahl"));
    auto* grid = new QGridLayout(auswahl);
    KomboAnlegen(auswahl, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(auswahl, grid, 1, 0, QStringLiteral("cmbStandorte"), 1);
    auto* richtungen = new QHBoxLayout;
    // The index of an option button is the direction that richtung() returns: 0 purchase, 1 sales,
    // 2 both.
    for (int i = 0; i < 3; ++i) {
        auto* o = ui::makeControl<ui::OptionButton>(auswahl, QStringLiteral("optAuswahl"), i);
        richtungen->addWidget(o);
        connect(o, &QRadioButton::clicked, this, &frmChargenverfolgung::RichtungGewaehlt);
    }
    grid->addLayout(richtungen, 2, 1, 1, 2);
    KomboAnlegen(auswahl, grid, 3, 0, QStringLiteral("cmbArtikelCharge"), 2);
    auto* suchen = ui::makeControl<ui::CommandButton>(auswahl, QStringLiteral("cmdSuchen"));
    grid->addWidget(suchen, 3, 2);
    auto* bez = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDaten"), 0);
    bez->setLocked(true);
    grid->addWidget(bez, 4, 1, 1, 2);
    KomboAnlegen(auswahl, grid, 5, 0, QStringLiteral("cmbCharge"), 3);
    // Labels run three ahead of the text boxes here, one more than in the stock window, because
    // four combos already take lblDaten(0) to lblDaten(3). So lblDaten(4) stands beside
    // txtDaten(1).
    for (int i = 1; i <= 2; ++i) {
        grid->addWidget(ui::makeControl<QLabel>(auswahl, QStringLiteral("lblDaten"), 3 + i), 5 + i, 0);
        auto* t = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDaten"), i);
        t->setLocked(true);
        grid->addWidget(t, 5 + i, 1, 1, 2);
    }
    auto* anzeigen = ui::makeControl<ui::CommandButton>(auswahl, QStringLiteral("cmdAnzeigen"));
    grid->addWidget(anzeigen, 8, 1);
    links->addWidget(auswahl);
    auto* partner = ui::makeControl<ui::Frame>(this, QStringLiteral("frmPartner"));
    auto* p = new QGridLayout(partner);
    p->addWidget(ui::makeControl<QLabel>(partner, QStringLiteral("lblDaten"), 6), 0, 0);
    auto* jahrNr = new QHBoxLayout;
    // Two boxes share the one label lblDaten(6): txtDaten(3) for the year and txtDaten(4) for the
    // number.
    for (int i = 3; i <= 4; ++i) {
        auto* t = ui::makeControl<ui::TextBox>(partner, QStringLiteral("txtDaten"), i);
        t->setLocked(true);
        jahrNr->addWidget(t);
    }
    p->addLayout(jahrNr, 0, 1);
    // Text box i sits in row i - 4 beside label 2 + i. For i = 5 that is row 1 with lblDaten(7),
    // for i = 8 row 4 with lblDaten(10).
    for (int i = 5; i <= 8; ++i) {
        p->addWidget(ui::makeControl<QLabel>(partner, QStringLiteral("lblDaten"), 2 + i), i - 4, 0);
        auto* t = ui::makeControl<ui::TextBox>(partner, QStringLiteral("txtDaten"), i);
        t->setLocked(true);
        p->addWidget(t, i - 4, 1);
    }
    links->addWidget(partner);
    links->addStretch(1);
    links->addWidget(services::frame::FunktionsboxErstellen(this));
    layout->addLayout(links);
    auto* baeume = new QVBoxLayout;
    for (const char* name : { "tvTable", "tvTableVK" }) {
        auto* baum = ui::makeControl<ui::TreeView>(this, QString::fromLatin1(name));
        baum->setImageList(&Bilder());
        baum->setMinimumSize(420, 230);
        baeume->addWidget(baum, 1);
        // Wrapping the names compares their characters; comparing the bare pointers would not. The
        // flag is copied into the lambda, so each tree keeps telling KnotenGeklickt which of the
        // two was clicked.
        const bool unten = QLatin1String(name) == QLatin1String("tvTableVK");
        connect(
            baum, &ui::TreeView::nodeClicked, this, [this, unten](int index, const QString&) { KnotenGeklickt(unten, index); });
    }
    layout->addLayout(baeume, 1);
    retranslateUi();

    // The two entries are numbered the other way round than in the stock window: "1" is the
    // documentation here and "2" the captions.
    Einrichten(32, { Eintrag(32, "1", Action::Documentation), Eintrag(32, "2", Action::CaptureCaptions) });

    connect(kombo(QStringLiteral("cmbStandorte")), &ui::LookupCombo::clicked, this, &frmChargenverfolgung::StandortGewaehlt);
    connect(kombo(QStringLiteral("cmbArtikelCharge")), &ui::LookupCombo::clicked, this, &frmChargenverfolgung::ArtikelGewaehlt);
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    connect(charge, &ui::LookupCombo::clicked, this, &frmChargenverfolgung::ChargeGewaehlt);
    // A negative index means that no row is selected, so the details shown for a batch no longer
    // apply.
    connect(charge, &ui::LookupCombo::listIndexChanged, this, [this](int index) {
        if (index < 0)
            leeren(1, 3);
    });
    connect(anzeigen, &QPushButton::clicked, this, &frmChargenverfolgung::Anzeigen);
    connect(suchen, &QPushButton::clicked, this, &frmChargenverfolgung::ArtikelSuchen);
}

void frmChargenverfolgung::retranslateUi()
{
    setWindowTitle(QStringLiteral("Chargenverfolgung"));
    const auto text = [this](const QString& control, const QString& caption) { ui::setCaption(this->control(control), caption); };
    text(QStringLiteral("frmAuswahl"), QStringLiteral("Auswahl"));
    text(QStringLiteral("frmPartner"), QStringLiteral("Beleg"));
    text(QStringLiteral("lblDaten(0)"), QStringLiteral("Mandant:"));
    text(QStringLiteral("lblDaten(1)"), QStringLiteral("Standort:"));
    text(QStringLiteral("lblDaten(2)"), QStringLiteral("Artikel:"));
    text(QStringLiteral("lblDaten(3)"), QStringLiteral("Chargen-Nr.:"));
    // Seven captions for lblDaten(4) to lblDaten(10); the loop bound has to change together with
    // kFelder.
    for (int i = 0; i < 7; ++i)
        text(ui::controlName(QStringLiteral("lblDaten"), 4 + i), QString::fromUtf8(kFelder[i]));
    text(QStringLiteral("optAuswahl(0)"), QStringLiteral("Einkauf"));
    text(QStringLiteral("optAuswahl(1)"), QStringLiteral("Verkauf"));
    text(QStringLiteral("optAuswahl(2)"), QStringLiteral("Beides"));
    text(QStringLiteral("cmdSuchen"), QStringLiteral("Suchen"));
    text(QStringLiteral("cmdAnzeigen"), QStringLiteral("Anzeigen"));
}

int frmChargenverfolgung::richtung() const
{
    // A negative result of checkedOption is raised to 0, so callers get a direction they can use
    // and fall back to purchase.
    return std::max(0, ui::checkedOption(this, QStringLiteral("optAuswahl")));
}

// Both ends are included: leeren(0, 0) clears one field, leeren(3, 8) clears the six document
// fields.
void frmChargenverfolgung::leeren(int von, int bis)
{
    QList<QWidget*> felder;
    for (int i = von; i <= bis; ++i)
        felder.append(control(ui::controlName(QStringLiteral("txtDaten"), i)));
    services::modPflichtfelder::FelderLeeren(felder);
}

// Resets the selection to the session's company and site with both directions. The order matters,
// as each list is loaded with the value already set in the combo above it. The bool argument is
// ignored.
void frmChargenverfolgung::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    for (const char* name : { "cmbMandanten", "cmbStandorte", "cmbArtikelCharge", "cmbCharge" })
        kombo(QString::fromLatin1(name))->clear();
    services::modComboboxen::ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    // Must come before the site list, whose query reads the company back through wert(). The combo
    // is locked so that the window stays on the session's company.
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbMandanten")) });
    services::modComboboxen::ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Standorte"),
        QStringLiteral("zrp_Standorte"), wert(QStringLiteral("cmbMandanten")), false);
    kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(s.lngStandort));
    // Direction 2 goes with a visible lower tree, the same rule RichtungGewaehlt applies after a
    // click.
    ui::setCheckedOption(this, QStringLiteral("optAuswahl"), 2);
    control<ui::TreeView>(QStringLiteral("tvTableVK"))->clear();
    control<ui::TreeView>(QStringLiteral("tvTableVK"))->setVisible(true);
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbCharge")) });
    leeren(0, 8);
    // Comes last because it loads the articles, which needs the company in place, and it does so
    // only if the site combo holds a value.
    StandortGewaehlt();
}

// Called back by modChargenverfolgung::Aufbauen for the labels of its nodes. A failed read or a
// missing row yields the fallback text, so building the tree can go on.
QString frmChargenverfolgung::ChargenUebersetzungAbfragen(qint32 id)
{
    QString text = QStringLiteral("Not Entry in Database");
    Versuchen(QStringLiteral("ChargenUebersetzungAbfragen"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_ChargenUebersetzungAbfragen"), { { QStringLiteral("@ID"), id } });
        // The session's language string is the column name. A label that was found gets a trailing
        // space; the fallback text does not.
        if (!rs.isEmpty())
            text = services::modSprache::FeldText(session(), rs.first().value(session().strSprache)) + QLatin1Char(' ');
    });
    return text;
}

// Of the selection, only the company is passed as an argument. Site and direction are passed
// later, when ChargenfuehrungAnzeigen runs its query.
void frmChargenverfolgung::ArtikelFuellen()
{
    Session& s = session();
    Versuchen(QStringLiteral("ComboboxFuellen"), [&] {
        services::modComboFoxen2::ComboboxFuellen(s, db(), *this, QStringLiteral("cmbArtikelCharge"),
            QStringLiteral("zrp_mod_ST_ArtikelChargeVerfolgung"), wert(QStringLiteral("cmbMandanten")), false,
            QStringLiteral("Lager"), s.strSprache);
    });
}

void frmChargenverfolgung::StandortGewaehlt()
{
    // Without a site the method returns before clearing anything, so the lists and the tree stay
    // as they are.
    if (!kombo(QStringLiteral("cmbStandorte"))->hasValue())
        return;
    kombo(QStringLiteral("cmbArtikelCharge"))->clear();
    kombo(QStringLiteral("cmbCharge"))->clear();
    control<ui::TreeView>(QStringLiteral("tvTable"))->clear();
    leeren(0, 7);
    ArtikelFuellen();
}

// Whatever is on display belongs to the former direction, so both lists and both trees are emptied
// before the articles are loaded again.
void frmChargenverfolgung::RichtungGewaehlt()
{
    kombo(QStringLiteral("cmbArtikelCharge"))->clear();
    kombo(QStringLiteral("cmbCharge"))->clear();
    control<ui::TreeView>(QStringLiteral("tvTable"))->clear();
    control<ui::TreeView>(QStringLiteral("tvTableVK"))->clear();
    leeren(0, 0);
    leeren(2, 8);
    ArtikelFuellen();
    // The lower tree is needed only for both directions. A single direction, sales included, is
    // shown in the upper tree.
    control<ui::TreeView>(QStringLiteral("tvTableVK"))->setVisible(richtung() == 2);
}

// Prepares the batch choice but loads no tree; that happens when a batch is picked or the button
// is pressed.
void frmChargenverfolgung::ArtikelGewaehlt()
{
    auto* artikel = kombo(QStringLiteral("cmbArtikelCharge"));
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    if (!artikel->hasValue()) {
        services::modPflichtfelder::FelderSperren(true, { charge });
        charge->clear();
        leeren(1, 2);
        return;
    }
    // The batch combo is opened for every chosen article, whereas the stock window makes this
    // depend on the article's batch flag.
    services::modPflichtfelder::FelderSperren(false, { charge });
    control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->setText(artikel->currentCell(u"ArtikelbezKurz"));
    ChargenFuellen();
}

void frmChargenverfolgung::ChargenFuellen()
{
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    // Emptied before the read, so a failure cannot leave the batches of another article in the
    // list.
    charge->clear();
    QList<warehouse::modBuchungserfassung::Charge> chargen;
    if (!Versuchen(QStringLiteral("ChargenFuellen"), [&] {
            chargen = warehouse::modBuchungserfassung::ChargenLesen(
                db(), wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbArtikelCharge")));
        }))
        return;
    // The qualified name reaches the free function; without it the call would resolve to this
    // member. The column named here is "Charge", where the stock window names "ID".
    warehouse::ChargenFuellen(*charge, chargen, { QStringLiteral("Charge"), 1500, 1 });
}

// Picking a batch shows its trace at once, with no need for the button. Anzeigen also fills the
// two batch fields, so nothing is left to do here.
void frmChargenverfolgung::ChargeGewaehlt()
{
    Anzeigen();
}

void frmChargenverfolgung::Anzeigen()
{
    // the mandatory check's message read on a connection that failed is the tracing's failure:
    // its log-book row and message 13, the trees as they were
    bool leer = false;
    // There are two ways out: the check itself failed, or it ran and set leer. Since leer is
    // captured by reference, it is read only after Versuchen has returned. Company and article are
    // mandatory; a batch is not.
    if (!Versuchen(QStringLiteral("cmdAnzeigen_Click"),
            [&] {
                leer = services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(),
                    { kombo(QStringLiteral("cmbMandanten")), kombo(QStringLiteral("cmbArtikelCharge")) });
            })
        || leer)
        return;
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    // Stays empty when no batch is chosen, which ChargenfuehrungAnzeigen takes as a request
    // without a certain batch.
    QString nummer;
    if (charge->hasValue()) {
        control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->setText(charge->currentCell(u"Verfalldatum"));
        control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(charge->currentCell(u"ChargeLieferant"));
        nummer = charge->value();
    }
    switch (richtung()) {
    case 0:
        ChargenfuehrungAnzeigen(nummer, true, false);
        break;
    case 1:
        ChargenfuehrungAnzeigen(nummer, false, false);
        break;
    // For both directions the purchases go to the upper tree and the sales to the lower one. Each
    // call clears only its own tree, so the second leaves the first result standing.
    default:
        ChargenfuehrungAnzeigen(nummer, true, false);
        ChargenfuehrungAnzeigen(nummer, false, true);
    }
}

// Fills one tree for one direction. The two flags are independent: sales alone are passed as
// (nummer, false, false) and appear in the upper tree.
void frmChargenverfolgung::ChargenfuehrungAnzeigen(const QString& charge, bool einkauf, bool untererBaum)
{
    ui::BusyCursor busy;
    auto* baum = control<ui::TreeView>(untererBaum ? QStringLiteral("tvTableVK") : QStringLiteral("tvTable"));
    baum->clear();
    // The document fields describe a clicked node, and the nodes of this tree have just been
    // removed.
    leeren(3, 8);
    db::RowSet rs;
    // Without a batch an invalid QVariant is passed in place of an empty text, so the procedure
    // can tell "no batch given" from a batch number.
    db::Params p { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")) },
        { QStringLiteral("@ArtikelNr"), wert(QStringLiteral("cmbArtikelCharge")) },
        { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")) },
        { QStringLiteral("@Charge"), charge.isEmpty() ? QVariant() : QVariant(charge) },
        { QStringLiteral("@bolEinkaufJN"), einkauf } };
    // On failure the tree stays empty. The "Nichts gefunden ..." node appears only when the query
    // ran and returned no rows.
    if (!Versuchen(
            QStringLiteral("ChargenfuehrungAnzeigen"), [&] { rs = db().call(QStringLiteral("zrp_mod_ST_Chargenfuehrung"), p); }))
        return;
    if (rs.isEmpty()) {
        baum->addNode(0, QStringLiteral("NOT FOUND0"), QStringLiteral("Nichts gefunden ..."), QStringLiteral("SelectFolder"));
        return;
    }
    // Aufbauen is also told whether one certain batch was asked for, since the rows alone do not
    // say so.
    BaumZeigen(*baum, modChargenverfolgung::Aufbauen(rs, einkauf, !charge.isEmpty(), [this](int id) {
        return ChargenUebersetzungAbfragen(id);
    }));
}

void frmChargenverfolgung::KnotenGeklickt(bool untererBaum, int index)
{
    const auto* baum = control<ui::TreeView>(untererBaum ? QStringLiteral("tvTableVK") : QStringLiteral("tvTable"));
    // A node that stands for no document gives no Beleg, and the click then leaves the fields
    // unchanged.
    const std::optional<Beleg> beleg = baum ? Belegknoten(*baum, index) : std::nullopt;
    if (!beleg)
        return;
    // Year and number come from the node itself and need no query; only the partner's address is
    // read from the database.
    control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->setText(QString::number(beleg->nummer));
    control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->setText(QString::number(beleg->jahr));
    BelegAdresseAnzeigen(*beleg);
}

// Catches its own exceptions, unlike the other reads here, which go through Versuchen. A failure
// ends in a log-book entry.
void frmChargenverfolgung::BelegAdresseAnzeigen(const Beleg& beleg)
{
    try {
        // The direction is taken from the document, not from the option buttons: with "Beides"
        // chosen the click may come from either tree, and richtung() would return 2 for both.
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_ST_ChargeZuAuftrag"),
            { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")) }, { QStringLiteral("@BelegNr"), beleg.nummer },
                { QStringLiteral("@BelegJahr"), beleg.jahr }, { QStringLiteral("@bolEinkaufJN"), beleg.einkauf } });
        if (rs.isEmpty())
            return;
        const db::Row r = rs.first();
        const auto t
            = [&](const char* spalte) { return services::modSprache::FeldText(session(), r.value(QString::fromLatin1(spalte))); };
        control<ui::TextBox>(QStringLiteral("txtDaten(5)"))->setText(t("Name1"));
        control<ui::TextBox>(QStringLiteral("txtDaten(6)"))->setText(t("Strasse"));
        // Postcode and town share one box, so "50667" and "Köln" become "50667 / Köln". The
        // separator is written even if both parts are empty.
        control<ui::TextBox>(QStringLiteral("txtDaten(7)"))->setText(t("PLZ") + QStringLiteral(" / ") + t("ORT"));
        control<ui::TextBox>(QStringLiteral("txtDaten(8)"))->setText(t("Beschreibung"));
    } catch (const std::exception& e) {
        // a click that cannot show its partner changes nothing on the screen; the log book keeps why
        Session& s = session();
        // Turns the exception into the number and description that the log-book entry stores.
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("BelegAdresseAnzeigen aus: ") + systemName(), QStringLiteral("Fehler beim Lesen der Auswertung"),
            f.nummer, f.beschreibung, s.strAnwender, false, 0);
    }
}

void frmChargenverfolgung::ArtikelSuchen()
{
    const std::optional<QString> gefunden = search().Suchen(QStringLiteral("ArtikelstammLager"), 0);
    // A missing or empty result keeps the present article and its trees.
    if (!gefunden || gefunden->isEmpty())
        return;
    // the article found counts as chosen
    kombo(QStringLiteral("cmbArtikelCharge"))->setValue(*gefunden);
    // The batch list is loaded only if the combo holds a value after the assignment.
    // ArtikelGewaehlt is the same handler a click in the list uses.
    if (kombo(QStringLiteral("cmbArtikelCharge"))->hasValue())
        ArtikelGewaehlt();
}

} // namespace tarvik::evaluations
