/*
 * Shows the stock of one article as a tree with six totals beside it. Choosing an article fills
 * the batch list; if that list stays empty the stock is shown at once, otherwise the display waits
 * for the button. Both ways end in BestandStandortAnzeigen, which reads the depth from the check
 * boxes, has modBestand build the nodes and sums, and writes them to the controls. The controls
 * themselves hold the state: methods find them by name and index, so the numbering set in the
 * constructor must match the numbering used everywhere else.
 */
#include "evaluations/bestand/frmBestandsUebersicht.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/RowSet.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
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

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::evaluations {

using services::frame::Action;

namespace {

// Entry i captions lblDaten(5 + i), which stands beside the total in txtDaten(3 + i). With i = 2,
// "Quarantänemengen:" goes to lblDaten(7) and its amount to txtDaten(5). The order must therefore
// follow that of modBestand's sums.
const char* const kSummen[]
    = { "Lagerbestand:", "Reserviermengen:", "Quarantänemengen:", "Sperrmengen:", "Vormerkungen:", "Verfügbarkeit:" };
// Ordered from shallow to deep. The position is the depth level used by OptionenSteuern and
// BestandStandortAnzeigen, so reordering the names would change what a ticked box means.
const char* const kTiefe[] = { "chkLager", "chkLagerbereich", "chkLagerzone", "chkStellplaetze" };

// The batch flag of the article list, as its cell shows it ("Wahr", "True", "1").
bool flagge(const QString& text)
{
    // Trimming and lowering let " Wahr " match "wahr". The text "-1" counts as true as well, while
    // an empty cell or any other text counts as false.
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("wahr") || t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1");
}

} // namespace

// Every control has to be created before retranslateUi runs, because that method looks them up by
// the names given here. The same names and indexes serve the other methods, so renaming a control
// means changing its lookups too.
frmBestandsUebersicht::frmBestandsUebersicht(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Auswertungsfenster(QStringLiteral("frmBestandsUebersicht"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* auswahl = ui::makeControl<ui::Frame>(this, QStringLiteral("frmAuswahl"));
    auto* grid = new QGridLayout(auswahl);
    // The closing numbers 0, 1 and 2 of the KomboAnlegen calls line up with lblDaten(0) to
    // lblDaten(2), which retranslateUi captions. Labels created directly below therefore start at
    // 3.
    KomboAnlegen(auswahl, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(auswahl, grid, 1, 0, QStringLiteral("cmbLagerArtikelstamm"), 1);
    auto* suchen = ui::makeControl<ui::CommandButton>(auswahl, QStringLiteral("cmdSuchen"));
    grid->addWidget(suchen, 1, 2);
    auto* bez = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDaten"), 0);
    bez->setLocked(true);
    grid->addWidget(bez, 2, 1, 1, 2);
    KomboAnlegen(auswahl, grid, 3, 0, QStringLiteral("cmbCharge"), 2);
    // Labels run two ahead of their text boxes: i = 1 puts lblDaten(3) and txtDaten(1) in grid row
    // 4, i = 2 puts lblDaten(4) and txtDaten(2) in row 5.
    for (int i = 1; i <= 2; ++i) {
        grid->addWidget(ui::makeControl<QLabel>(auswahl, QStringLiteral("lblDaten"), 2 + i), 3 + i, 0);
        auto* t = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDaten"), i);
        t->setLocked(true);
        grid->addWidget(t, 3 + i, 1, 1, 2);
    }
    auto* anzeigen = ui::makeControl<ui::CommandButton>(auswahl, QStringLiteral("cmdAnzeigen"));
    grid->addWidget(anzeigen, 6, 1);
    links->addWidget(auswahl);
    auto* optionen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmOptionen"));
    auto* o = new QVBoxLayout(optionen);
    for (const char* name : kTiefe)
        o->addWidget(ui::makeControl<ui::CheckBox>(optionen, QString::fromLatin1(name)));
    links->addWidget(optionen);
    auto* summen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmBestand"));
    auto* s = new QGridLayout(summen);
    // The six totals continue both numberings, with labels 5 to 10 and text boxes 3 to 8. They are
    // locked because only BestandStandortAnzeigen and the reset in KomboboxenFuellen write them.
    for (int i = 0; i < 6; ++i) {
        s->addWidget(ui::makeControl<QLabel>(summen, QStringLiteral("lblDaten"), 5 + i), i, 0);
        auto* t = ui::makeControl<ui::TextBox>(summen, QStringLiteral("txtDaten"), 3 + i);
        t->setLocked(true);
        t->setAlignment(Qt::AlignRight);
        t->setText(QStringLiteral("0,00"));
        s->addWidget(t, i, 1);
    }
    links->addWidget(summen);
    links->addStretch(1);
    links->addWidget(services::frame::FunktionsboxErstellen(this));
    layout->addLayout(links);
    auto* baum = ui::makeControl<ui::TreeView>(this, QStringLiteral("tvTable"));
    baum->setImageList(&Bilder());
    baum->setMinimumSize(420, 480);
    layout->addWidget(baum, 1);
    retranslateUi();

    Einrichten(13, { Eintrag(13, "1", Action::CaptureCaptions), Eintrag(13, "2", Action::Documentation) });

    connect(
        kombo(QStringLiteral("cmbLagerArtikelstamm")), &ui::LookupCombo::clicked, this, &frmBestandsUebersicht::ArtikelGewaehlt);
    connect(kombo(QStringLiteral("cmbCharge")), &ui::LookupCombo::clicked, this, &frmBestandsUebersicht::ChargeGewaehlt);
    // Only the first three boxes are connected, since the fourth has no deeper level to steer. The
    // lambda copies ebene; a reference would dangle once the loop has ended.
    for (int ebene = 1; ebene <= 3; ++ebene)
        connect(control<ui::CheckBox>(QString::fromLatin1(kTiefe[ebene - 1])), &QCheckBox::clicked, this,
            [this, ebene] { OptionenSteuern(ebene); });
    connect(anzeigen, &QPushButton::clicked, this, &frmBestandsUebersicht::Anzeigen);
    connect(suchen, &QPushButton::clicked, this, &frmBestandsUebersicht::ArtikelSuchen);
}

// Sets the title and captions only, so it can run again without touching the chosen values or the
// tree.
void frmBestandsUebersicht::retranslateUi()
{
    setWindowTitle(QString::fromUtf8("Bestandsübersicht"));
    const auto text = [this](const QString& control, const QString& caption) { ui::setCaption(this->control(control), caption); };
    text(QStringLiteral("frmAuswahl"), QStringLiteral("Auswahl"));
    text(QStringLiteral("lblDaten(0)"), QStringLiteral("Mandant:"));
    text(QStringLiteral("lblDaten(1)"), QStringLiteral("Artikel:"));
    text(QStringLiteral("lblDaten(2)"), QStringLiteral("Chargen-Nr.:"));
    text(QStringLiteral("lblDaten(3)"), QStringLiteral("Verfalldatum:"));
    text(QStringLiteral("lblDaten(4)"), QStringLiteral("Charge Lieferant:"));
    text(QStringLiteral("cmdSuchen"), QStringLiteral("Suchen"));
    text(QStringLiteral("cmdAnzeigen"), QStringLiteral("Anzeigen"));
    text(QStringLiteral("frmOptionen"), QStringLiteral("Optionen"));
    text(QStringLiteral("chkLager"), QStringLiteral("Lager"));
    text(QStringLiteral("chkLagerbereich"), QStringLiteral("Lagerbereich"));
    text(QStringLiteral("chkLagerzone"), QStringLiteral("Lagerzone"));
    text(QStringLiteral("chkStellplaetze"), QString::fromUtf8("Stellplätze"));
    text(QStringLiteral("frmBestand"), QStringLiteral("Bestand"));
    for (int i = 0; i < 6; ++i)
        text(ui::controlName(QStringLiteral("lblDaten"), 5 + i), QString::fromUtf8(kSummen[i]));
}

// Puts the window back to its start: lists refilled, no depth ticked, totals at zero and tree
// empty. The bool argument is ignored, so the reset is the same for either value.
void frmBestandsUebersicht::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    for (const char* name : { "cmbMandanten", "cmbLagerArtikelstamm", "cmbCharge" })
        kombo(QString::fromLatin1(name))->clear();
    services::modComboboxen::ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    // The company has to be set before the article list is loaded, because wert() reads it back
    // from this combo as the argument of that query. Locking the combo keeps the window on the
    // session's company.
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbMandanten")) });
    services::modComboboxen::ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("zrp_mod_LG_ArtikelLagerung"),
        QStringLiteral("zrp_mod_LG_ArtikelLagerung"), wert(QStringLiteral("cmbMandanten")), false);
    QList<QWidget*> tiefe;
    for (const char* name : kTiefe) {
        auto* c = control<ui::CheckBox>(QString::fromLatin1(name));
        c->setChecked(false);
        tiefe.append(c);
    }
    // Only the first depth box starts unlocked. The deeper ones are released one at a time by
    // OptionenSteuern as the level above is ticked.
    services::modPflichtfelder::FelderSperren(true, tiefe.mid(1));
    services::modPflichtfelder::FelderSperren(false, { tiefe.first() });
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbCharge")) });
    QList<QWidget*> felder;
    for (int i = 0; i <= 2; ++i)
        felder.append(control(ui::controlName(QStringLiteral("txtDaten"), i)));
    services::modPflichtfelder::FelderLeeren(felder);
    for (int i = 3; i <= 8; ++i)
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i))->setText(QStringLiteral("0,00"));
    control<ui::TreeView>(QStringLiteral("tvTable"))->clear();
}

// BestandStandortAnzeigen hands this to modBestand::Aufbauen as a callback. It has its own
// Versuchen, so a label that cannot be read yields the fallback text.
QString frmBestandsUebersicht::BestandsUebersetzungAbfragen(qint32 id)
{
    QString text = QStringLiteral("Not Entry in Database");
    Versuchen(QStringLiteral("BestandsUebersetzungAbfragen"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_BestandsUebersetzungAbfragen"), { { QStringLiteral("@ID"), id } });
        // The session's language string is itself the column name, so each language needs a column
        // of that name in the result. Without a row the fallback text stays.
        if (!rs.isEmpty())
            text = services::modSprache::FeldText(session(), rs.first().value(session().strSprache));
    });
    return text;
}

// Runs on a click in the article list and again from ArtikelSuchen, so both routes lead to the
// same state.
void frmBestandsUebersicht::ArtikelGewaehlt()
{
    auto* artikel = kombo(QStringLiteral("cmbLagerArtikelstamm"));
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    // Without an article no batch can apply, so the batch list is emptied and locked and the two
    // batch fields are cleared.
    if (!artikel->hasValue()) {
        services::modPflichtfelder::FelderSperren(true, { charge });
        charge->clear();
        services::modPflichtfelder::FelderLeeren(
            { control(QStringLiteral("txtDaten(1)")), control(QStringLiteral("txtDaten(2)")) });
        return;
    }
    // The batch combo is open only for articles whose ChargeJN cell reads as true. The batches are
    // loaded in either case, because the row count decides what happens next.
    services::modPflichtfelder::FelderSperren(!flagge(artikel->currentCell(u"ChargeJN")), { charge });
    control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->setText(artikel->currentCell(u"ArtikelbezKurz"));
    ChargenFuellen();
    // With no batch to choose, the stock is shown right away for the whole article. If there are
    // rows, nothing is shown until the button is pressed.
    if (charge->rowCount() == 0)
        BestandStandortAnzeigen(QString());
}

void frmBestandsUebersicht::ChargenFuellen()
{
    // The combo is emptied before the read, so after a failed read it holds no batches of the
    // article chosen before.
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    charge->clear();
    QList<warehouse::modBuchungserfassung::Charge> chargen;
    if (!Versuchen(QStringLiteral("ChargenFuellen"), [&] {
            chargen = warehouse::modBuchungserfassung::ChargenLesen(
                db(), wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbLagerArtikelstamm")));
        }))
        return;
    // The namespace is needed: an unqualified ChargenFuellen would find this member function and
    // not the free function that fills the combo.
    warehouse::ChargenFuellen(*charge, chargen, { QStringLiteral("ID"), 1000, 1 });
}

// Updates only the two batch fields. The tree is left alone until Anzeigen runs, which calls this
// method itself first.
void frmBestandsUebersicht::ChargeGewaehlt()
{
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    control<ui::TextBox>(QStringLiteral("txtDaten(1)"))
        ->setText(charge->hasValue() ? charge->currentCell(u"Verfalldatum") : QString());
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))
        ->setText(charge->hasValue() ? charge->currentCell(u"ChargeLieferant") : QString());
}

// Keeps the ticked boxes an unbroken run from the top, which the depth count in
// BestandStandortAnzeigen relies on.
void frmBestandsUebersicht::OptionenSteuern(int ebene)
{
    // The range also protects the array access: ebene = 3 reads kTiefe[3], the last entry, as the
    // next level.
    if (ebene < 1 || ebene > 3)
        return;
    auto* geklickt = control<ui::CheckBox>(QString::fromLatin1(kTiefe[ebene - 1]));
    auto* naechste = control<ui::CheckBox>(QString::fromLatin1(kTiefe[ebene]));
    services::modPflichtfelder::FelderSperren(!geklickt->isChecked(), { naechste });
    // Every deeper box is unticked and all but the next one locked. For ebene = 1, boxes 1 to 3
    // lose their tick and boxes 2 and 3 are locked, while box 1 follows the clicked one. QCheckBox
    // emits clicked only for user clicks, so setChecked does not start this method again.
    for (int i = ebene; i < 4; ++i) {
        auto* c = control<ui::CheckBox>(QString::fromLatin1(kTiefe[i]));
        c->setChecked(false);
        if (i > ebene)
            services::modPflichtfelder::FelderSperren(true, { c });
    }
}

// A missing batch is a valid choice here: an empty string is passed on and the stock is shown
// without narrowing it to one batch.
void frmBestandsUebersicht::Anzeigen()
{
    auto* charge = kombo(QStringLiteral("cmbCharge"));
    if (!charge->hasValue()) {
        BestandStandortAnzeigen(QString());
        services::modPflichtfelder::FelderLeeren(
            { control(QStringLiteral("txtDaten(1)")), control(QStringLiteral("txtDaten(2)")) });
        return;
    }
    ChargeGewaehlt();
    BestandStandortAnzeigen(charge->value());
}

void frmBestandsUebersicht::BestandStandortAnzeigen(const QString& charge)
{
    ui::BusyCursor busy;
    auto* baum = control<ui::TreeView>(QStringLiteral("tvTable"));
    baum->clear();
    // Counts the ticked boxes from the top and stops at the first gap. With chkLager and
    // chkLagerbereich ticked the result is 2, with none it is 0. The number is cast directly to
    // modBestand::Tiefe, so that enumeration has to count its levels in the same order.
    int tiefe = 0;
    while (tiefe < 4 && control<ui::CheckBox>(QString::fromLatin1(kTiefe[tiefe]))->isChecked())
        ++tiefe;
    modBestand::Uebersicht u;
    const bool gelaufen = Versuchen(QStringLiteral("BestandStandortAnzeigen"), [&] {
        u = modBestand::Aufbauen(db(), qint32(session().lngMandant), wert(QStringLiteral("cmbLagerArtikelstamm")), charge,
            modBestand::Tiefe(tiefe), [this](int id) { return BestandsUebersetzungAbfragen(id); });
    });
    // After a failed read the tree stays empty, without the "Nichts gefunden ..." node, which is
    // kept for a read that succeeded and brought no sites.
    if (!gelaufen)
        return;
    // The totals are set to zero here as well, since the amounts of an earlier article would
    // otherwise remain beside the message.
    if (u.wurzeln.isEmpty()) {
        baum->addNode(0, QStringLiteral("K1"), QStringLiteral("Nichts gefunden ..."), QStringLiteral("Standort"));
        for (int i = 3; i <= 8; ++i)
            control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i))->setText(QStringLiteral("0,00"));
        return;
    }
    BaumZeigen(*baum, u.wurzeln);
    // Sum i goes to txtDaten(3 + i), the same offset the constructor and the captions use.
    for (int i = 0; i < 6; ++i)
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), 3 + i))
            ->setText(modBestand::Zahl(u.summen[std::size_t(i)]));
}

void frmBestandsUebersicht::ArtikelSuchen()
{
    // Both a missing result and an empty one leave the current choice as it is.
    const std::optional<QString> gefunden = search().Suchen(QStringLiteral("ArtikelstammLager"), 0);
    if (!gefunden || gefunden->isEmpty())
        return;
    // the article found counts as chosen
    kombo(QStringLiteral("cmbLagerArtikelstamm"))->setValue(*gefunden);
    // Checked again after setting, so the follow-up steps run only if the combo really holds a
    // value afterwards.
    if (kombo(QStringLiteral("cmbLagerArtikelstamm"))->hasValue())
        ArtikelGewaehlt();
}

} // namespace tarvik::evaluations
