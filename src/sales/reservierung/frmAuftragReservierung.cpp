/*
 * Shows the reservations of one order position next to the stock of its article and its
 * natural-rebate article, and writes or deletes reservations. Aufruf stores the position and loads
 * both views. A click in the stock tree remembers a unit and its free quantity, which Reservieren
 * then uses with the quantity typed in. ReservierungenAnzeigen works out what is still open, sets
 * the locks and reports to the order window. BestandAnzeigen drops the remembered unit and may
 * lock more, so it has to run after it. Writing goes through Schreiben, which turns errors into
 * messages and log rows.
 */
#include "sales/reservierung/frmAuftragReservierung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "sales/reservierung/Reservierungsempfaenger.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/StandardControls.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/engine/Lagerfehlermeldung.h"
#include "warehouse/posting/Listenzeilen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;
using L = printing::Listenfenster;
namespace R = modReservierung;

namespace {

constexpr int kArt = 15;
// the confirmation of a reservation, followed by what was written
constexpr qint32 kReserviert = 1393;

// What a unit node and its quantity nodes stand for, kept with the node: the tree (1 article,
// 2 natural rebate), the unit and what it held free when the tree was built.
QVariant einheitsdaten(int art, qint64 buchungsID, const Decimal& frei)
{
    // KnotenGeklickt recognises such a node by these three values and reads them by position. The
    // quantity is kept as text and read back with parseC, so it must not be stored in the German
    // form.
    return QVariantList { art, buchungsID, frei.toString() };
}

// ReservierungenAnzeigen fills these ten columns by position, so the order here and there must
// agree.
const QList<L::Spalte> kReservierungen = { { "Pos:", 800, "" }, { "Artikel-Nr:", 1300, "" }, { "Bezeichnung", 2400, "" },
    { "EinheitenNr:", 1200, "" }, { "Charge", 1300, "" }, { "Menge", 1100, "" }, { "NR", 500, "" }, { "Datum Anlage", 1300, "" },
    { "Anwender", 1100, "" }, { "Reservierungsart", 1500, "" } };

// For the stock figures, which are only looked at: 2.345 appears as 2,35. A quantity that is read
// back from its box must not be rounded like this, or a different amount would be reserved.
QString zahl(const Decimal& d)
{
    return d.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

// A quantity as the quantity boxes show it: German, without trailing zeros.
QString mengeText(const Decimal& d)
{
    return d.toGerman();
}

} // namespace

frmAuftragReservierung::frmAuftragReservierung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmAuftragReservierung"), session, dialogs, search, std::move(dokumentation), parent)
    , m_bilder(std::make_unique<ui::ImageList>())
{
    auto* layout = new QVBoxLayout(this);
    auto* auftrag = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auftrag->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblAuftrag"), i));
        auto* box = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtAuftrag"), i);
        box->setLocked(true);
        box->setMaximumWidth(i == 0 ? 160 : 80);
        auftrag->addWidget(box);
    }
    auftrag->addStretch(1);
    layout->addLayout(auftrag);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    // Builds the article frame and the natural-rebate frame from the same code; they differ in the
    // control names and in the flag the handlers pass on. The lambdas capture nr by value, since
    // the loop variable is gone when they run.
    for (const bool nr : { false, true }) {
        const QString box = nr ? QStringLiteral("txtNRArtikel") : QStringLiteral("txtArtikel");
        const QString lbl = nr ? QStringLiteral("lblNRArtikel") : QStringLiteral("lblArtikel");
        auto* rahmen = ui::makeControl<ui::Frame>(this, nr ? QStringLiteral("frmNRArtikel") : QStringLiteral("frmArtikel"));
        auto* grid = new QGridLayout(rahmen);
        int zeile = 0;
        // Index 4 is left out, so the grid row is counted separately in zeile. Box 3 sits in row
        // 3, its button in row 4, and box 5 follows in row 5. Box 3 is the quantity to reserve and
        // the one box that can be edited; 5 to 10 take the stock figures.
        for (int i : { 0, 1, 2, 3, 5, 6, 7, 8, 9, 10 }) {
            grid->addWidget(ui::makeControl<QLabel>(rahmen, lbl, i), zeile, 0);
            auto* t = ui::makeControl<ui::TextBox>(rahmen, box, i);
            t->setLocked(i != 3);
            if (i >= 2)
                t->setAlignment(Qt::AlignRight);
            grid->addWidget(t, zeile, 1);
            ++zeile;
            if (i == 3) {
                auto* knopf = ui::makeControl<ui::CommandButton>(
                    rahmen, nr ? QStringLiteral("cmdNRReservieren") : QStringLiteral("cmdReservieren"));
                grid->addWidget(knopf, zeile++, 1);
                connect(knopf, &QPushButton::clicked, this, [this, nr] { Reservieren(nr); });
                // The signal also comes when the program sets the text itself, which is why those
                // places set m_mengeSetzen first.
                connect(t, &ui::TextBase::textChanged, this, [this, nr] { MengeGeaendert(nr); });
            }
        }
        links->addWidget(rahmen);
    }
    links->addStretch(1);
    mitte->addLayout(links);
    auto* rechts = new QVBoxLayout;
    auto* baum = ui::makeControl<ui::TreeView>(this, QStringLiteral("tvTable"));
    baum->setHeaderHidden(true);
    baum->setMinimumSize(420, 320);
    // The keys are the names under which tree nodes ask for their picture. SelectFolder is the one
    // BaumHinzufuegen passes for every node in addition to its own.
    for (const auto& [schluessel, bild] : std::initializer_list<std::pair<const char*, QStyle::StandardPixmap>> {
             { "Lager", QStyle::SP_DriveHDIcon }, { "Lagerbereich", QStyle::SP_DirIcon }, { "Lagerzone", QStyle::SP_DirOpenIcon },
             { "Stellplatz", QStyle::SP_FileDialogListView }, { "BuchungsID", QStyle::SP_FileIcon },
             { "amount", QStyle::SP_FileDialogDetailedView }, { "Charge", QStyle::SP_FileDialogInfoView },
             { "Standort", QStyle::SP_MessageBoxWarning }, { "SelectFolder", QStyle::SP_DialogOpenButton } })
        m_bilder->add(QString::fromLatin1(schluessel), style()->standardIcon(bild));
    // The tree gets a plain pointer; the window owns the image list through m_bilder.
    baum->setImageList(m_bilder.get());
    rechts->addWidget(baum, 1);
    auto* anzeigen = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdAnzeigen"));
    rechts->addWidget(anzeigen);
    mitte->addLayout(rechts, 1);
    layout->addLayout(mitte, 3);
    connect(anzeigen, &QPushButton::clicked, this, [this] { BestandAnzeigen(); });
    connect(baum, &ui::TreeView::nodeClicked, this, [this](int index, const QString&) { KnotenGeklickt(index); });

    auto* lv = ui::makeControl<ui::ListView>(this, QStringLiteral("lvPositionen"));
    // The check marks choose the rows that ReservierungenLoeschen deletes.
    lv->setCheckBoxes(true);
    lv->setMinimumSize(900, 140);
    lv->setPlainBackground(Qt::white);
    SpaltenSetzen(*lv, kReservierungen);
    layout->addWidget(lv, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    WindowSettings w;
    w.lockBox.clear();
    w.lockDate.clear();
    w.auditColumns = false;
    w.changeReasons = false;
    w.askOnClose = false;
    w.editKind = kArt;
    w.functions = { Eintrag(kArt, "1", Action::Custom, [] {}), Eintrag(kArt, "2", Action::Documentation),
        Eintrag(kArt, "3", Action::Custom, [this] { ReservierungenLoeschen(); }) };
    w.listsStoredOnClose = { QStringLiteral("lvPositionen") };
    setSettings(w);
}

frmAuftragReservierung::~frmAuftragReservierung() = default;

void frmAuftragReservierung::retranslateUi()
{
    setWindowTitle(QStringLiteral("Auftragsposition Reservieren"));
    setCaptions({ { "lblAuftrag(0)", "Auftrags-Nr / Position:" }, { "lblAuftrag(1)", "Jahr:" }, { "frmArtikel", "Artikel" },
        { "frmNRArtikel", "Naturalrabatt-Artikel" }, { "cmdReservieren", "Reservieren" }, { "cmdNRReservieren", "Reservieren" },
        { "cmdAnzeigen", "Bestand anzeigen" } });
    const std::pair<int, const char*> felder[] = { { 0, "Artikel-Nr:" }, { 1, "Bezeichnung:" }, { 2, "Auftragsmenge:" },
        { 3, "Menge:" }, { 5, "Lagerbestand:" }, { 6, "Reserviert:" }, { 7, "Vormerkungen:" }, { 8, "Quarantänemengen:" },
        { 9, "Sperrmengen:" }, { 10, "Verfügbarkeit:" } };
    // Both frames have the same labels with the same gap at 4. The texts contain umlauts and are
    // therefore converted from UTF-8.
    for (const auto& [i, t] : felder) {
        ui::setCaption(control(ui::controlName(QStringLiteral("lblArtikel"), i)), QString::fromUtf8(t));
        ui::setCaption(control(ui::controlName(QStringLiteral("lblNRArtikel"), i)), QString::fromUtf8(t));
    }
}

// Has to be called before Aufruf, which asks this window for its token. A window that does not
// implement Reservierungsempfaenger is accepted, but gets no reports and supplies neither token
// nor delivery date.
void frmAuftragReservierung::setEmpfaenger(QWidget* fenster)
{
    m_empfaenger = fenster;
}

void frmAuftragReservierung::Aufruf(qint32 auftragsNr, qint32 jahr, qint32 position, qint32 mandant, qint32 lager,
    qint32 standort, const QString& artikelNr, const QString& artikelBez, const Decimal& menge, const QString& nrArtikelNr,
    const QString& nrArtikelBez, const Decimal& nrMenge, const Decimal& /*maxMoeglich*/)
{
    // Without a natural-rebate article its quantity is set to 0, whatever was passed. With nothing
    // reserved, 0 equals 0, so that side counts as complete and ReservierungenAnzeigen locks it.
    m_pos = R::Position { mandant, auftragsNr, jahr, position, standort, lager, artikelNr, artikelBez, menge, nrArtikelNr,
        nrArtikelBez, nrArtikelNr.isEmpty() ? Decimal() : nrMenge, {}, {} };
    // Opened from an order window: its reservations are written under that window's mark, and
    // refused once the window has lost it (or has closed and given it back).
    if (auto* e = dynamic_cast<Reservierungsempfaenger*>(m_empfaenger.data()))
        m_pos.kennung = e->ReservierungKennung();
    // A unit chosen for an earlier position must not be reserved for this one.
    m_art = 0;
    m_buchungsID = 0;
    MaintenanceWindow::Aufruf(false);
    const auto setze
        = [this](const QString& name, int i, const QString& t) { control<ui::TextBox>(ui::controlName(name, i))->setText(t); };
    setze(QStringLiteral("txtArtikel"), 0, artikelNr);
    setze(QStringLiteral("txtArtikel"), 1, artikelBez);
    setze(QStringLiteral("txtArtikel"), 2, mengeText(menge));
    setze(QStringLiteral("txtNRArtikel"), 0, nrArtikelNr);
    setze(QStringLiteral("txtNRArtikel"), 1, nrArtikelBez);
    // Taken from m_pos and not from the parameter, so the box shows the 0 set above when there is
    // no natural-rebate article.
    setze(QStringLiteral("txtNRArtikel"), 2, mengeText(m_pos.nrMenge));
    setze(QStringLiteral("txtAuftrag"), 0, QString::number(auftragsNr) + QStringLiteral(" / ") + QString::number(position));
    setze(QStringLiteral("txtAuftrag"), 1, QString::number(jahr));
    ReservierungenAnzeigen();
    BestandAnzeigen();
}

// Serves as the callback that names stock entries while the tree is built. The text set at the
// start is returned if the lookup fails, so a missing translation does not leave a node without a
// name.
QString frmAuftragReservierung::BestandsUebersetzungAbfragen(qint32 id)
{
    QString text = QStringLiteral("Not Entry in Database");
    Versuchen(
        QStringLiteral("BestandsUebersetzungAbfragen"), [&] { text = R::BestandsUebersetzungAbfragen(session(), db(), id); });
    return text;
}

// Quantity box and button of one side are locked together, so a quantity cannot be typed that
// could not be written, or the other way round.
void frmAuftragReservierung::Sperren(bool naturalrabatt, bool gesperrt)
{
    services::modPflichtfelder::FelderSperren(gesperrt,
        { control(naturalrabatt ? QStringLiteral("txtNRArtikel(3)") : QStringLiteral("txtArtikel(3)")),
            control(naturalrabatt ? QStringLiteral("cmdNRReservieren") : QStringLiteral("cmdReservieren")) });
}

// Clears the list and m_stand before reading, so no rows or sums of an earlier state are left
// over. The sums read here are also what MengeGeaendert later checks the typed quantity against.
void frmAuftragReservierung::ReservierungenAnzeigen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvPositionen"));
    lv->clearItems();
    m_stand = {};
    Versuchen(QStringLiteral("ReservierungenAnzeigen"),
        [&] { m_stand = R::ReservierungenLesen(db(), m_pos.mandant, m_pos.auftragsNr, m_pos.jahr, m_pos.position); });
    for (const R::Reservierung& r : m_stand.zeilen) {
        // The reservation number is passed a second time as the key of the row;
        // ReservierungenLoeschen takes it from there and not from the displayed text.
        const int i
            = lv->addItem({ QString::number(r.reservierposition), r.artikelNr, r.artikelBez, QString::number(r.buchungsID),
                              r.charge, mengeText(r.menge), r.naturalrabatt ? QStringLiteral("X") : QString(),
                              r.datumAnlage.isValid() ? L::DatumText(r.datumAnlage.date()) : QString(), r.anwender, r.art },
                QString::number(r.reservierposition));
        if (r.loeschen)
            lv->topLevelItem(i)->setIcon(0, style()->standardIcon(QStyle::SP_TrashIcon));
    }
    // A side is complete when reserved and ordered quantity are exactly equal. With 10 ordered and
    // 10 reserved it is locked; with 7 reserved it stays open and its box is preset with 3.
    const bool voll = m_stand.reserviert == m_pos.menge;
    const bool nrVoll = m_stand.nrReserviert == m_pos.nrMenge;
    Sperren(false, voll);
    Sperren(true, nrVoll);
    // Keeps MengeGeaendert from treating the preset values as input by the user.
    m_mengeSetzen = true;
    control<ui::TextBox>(QStringLiteral("txtArtikel(3)"))->setText(mengeText(m_pos.menge - m_stand.reserviert));
    control<ui::TextBox>(QStringLiteral("txtNRArtikel(3)"))->setText(mengeText(m_pos.nrMenge - m_stand.nrReserviert));
    m_mengeSetzen = false;
    // Without any row, everything is reported as false. The comparison alone would call a side
    // with an ordered quantity of 0 complete, although nothing is reserved.
    if (auto* e = dynamic_cast<Reservierungsempfaenger*>(m_empfaenger.data())) {
        if (m_stand.zeilen.isEmpty())
            e->ReservierungGemeldet(false, false, false);
        else
            e->ReservierungGemeldet(voll, nrVoll, true);
    }
}

// Adds a node and then, by recursion, its children beneath it. The keys come from a counter that
// goes on when the tree is rebuilt, so they do not repeat within a tree that holds both articles.
void frmAuftragReservierung::BaumHinzufuegen(int parent, const R::Knoten& k, int art)
{
    auto* baum = control<ui::TreeView>(QStringLiteral("tvTable"));
    const int i
        = baum->addNode(parent, QStringLiteral("K%1").arg(++m_schluessel), k.text, k.bild, QStringLiteral("SelectFolder"));
    // Nodes for warehouses, areas and the like get no data, so a click on them chooses nothing.
    if (k.einheit)
        baum->setNodeData(i, einheitsdaten(art, k.buchungsID, k.frei));
    for (const R::Knoten& kind : k.kinder)
        BaumHinzufuegen(i, kind, art);
    // Done after the children have been added, so there is something to open. Lower levels are not
    // opened here.
    if (k.bild == QStringLiteral("Lager"))
        baum->expandNode(i);
}

// Builds the tree anew for both articles and fills their stock figures. The clicked unit is
// forgotten because its node no longer exists, so after each call the user has to choose again
// before reserving.
void frmAuftragReservierung::BestandAnzeigen()
{
    auto* baum = control<ui::TreeView>(QStringLiteral("tvTable"));
    baum->clear();
    m_art = 0;
    m_buchungsID = 0;
    const auto bez = [this](int id) { return BestandsUebersetzungAbfragen(id); };
    // 1 is the article, 2 the natural-rebate article. The number goes into the node data, and
    // Reservieren compares it with the button pressed.
    for (const int art : { 1, 2 }) {
        const QString artikel = art == 1 ? m_pos.artikelNr : m_pos.nrArtikelNr;
        const QString box = art == 1 ? QStringLiteral("txtArtikel") : QStringLiteral("txtNRArtikel");
        R::Bestandssummen s;
        if (!artikel.isEmpty()) {
            Versuchen(QStringLiteral("BestandAnzeigen"), [&] {
                // One call delivers both results: the nodes to insert and, through s, the sums
                // shown below.
                for (const R::Knoten& k : R::Bestandsbaum(db(), m_pos.mandant, m_pos.standortID, m_pos.lagerID, artikel, bez, s))
                    BaumHinzufuegen(0, k, art);
            });
        }
        // The order matches the labels 5 to 10, from stock to availability. This also runs for an
        // empty article number, so figures of an earlier position do not remain in the boxes.
        const Decimal werte[] = { s.menge, s.reserviert, s.vormerkungen, s.quarantaene, s.sperre, s.verfuegbar };
        for (int i = 0; i < 6; ++i)
            control<ui::TextBox>(ui::controlName(box, 5 + i))->setText(zahl(werte[i]));
    }
    // nothing to choose from: nothing to reserve
    if (baum->nodeCount() <= 1) {
        // A tree with no more than one node counts as empty. Both sides are then locked even if
        // quantities are open; they are unlocked again in ReservierungenAnzeigen, not here.
        Sperren(false, true);
        Sperren(true, true);
    }
}

// Forgets the previous choice first, so a click on a node without unit data cancels it. If the
// stored quantity cannot be read, it becomes 0, and Reservieren then refuses the unit.
void frmAuftragReservierung::KnotenGeklickt(int index)
{
    m_art = 0;
    m_buchungsID = 0;
    m_frei = Decimal();
    const QVariantList daten = control<ui::TreeView>(QStringLiteral("tvTable"))->nodeData(index).toList();
    if (daten.size() != 3)
        return;
    m_art = daten.at(0).toInt();
    m_buchungsID = daten.at(1).toLongLong();
    m_frei = Decimal::parseC(daten.at(2).toString()).value_or(Decimal());
}

// Checks while the user is typing. With 10 ordered and 7 reserved, typing 5 brings the message and
// sets the box to 3. An empty or unreadable text is left alone, as it may be half typed;
// Reservieren checks it later.
void frmAuftragReservierung::MengeGeaendert(bool naturalrabatt)
{
    if (m_mengeSetzen)
        return;
    auto* box = control<ui::TextBox>(naturalrabatt ? QStringLiteral("txtNRArtikel(3)") : QStringLiteral("txtArtikel(3)"));
    const QString t = box->text().trimmed();
    if (t.isEmpty())
        return;
    const std::optional<Decimal> eingabe = Decimal::parse(t);
    if (!eingabe)
        return;
    const Decimal offen = naturalrabatt ? m_pos.nrMenge - m_stand.nrReserviert : m_pos.menge - m_stand.reserviert;
    if (offen < *eingabe) {
        dialogs().message(
            services::modLogbuch::Meldung(session(), db(), R::Meldung::UeberOffen) + u' ' + mengeText(offen), ui::Icon::Critical);
        // Without the flag, setting the text would call this method again.
        m_mengeSetzen = true;
        box->setText(mengeText(offen));
        m_mengeSetzen = false;
    }
}

// Runs a writing step and returns true if it threw nothing. The handlers go from the particular to
// the general, since the last one takes any std::exception. A lost mark is only shown, while a
// stock refusal is also logged.
bool frmAuftragReservierung::Schreiben(const QString& funktion, const std::function<void()>& schritt)
{
    Session& s = session();
    try {
        schritt();
        return true;
    } catch (const R::OhneMarke& e) {
        // Nothing was written: 1384, and who holds the order now where someone does.
        QString text = services::modLogbuch::Meldung(s, db(), R::OhneMarke::kMeldung);
        if (!e.halter().isEmpty())
            text += u' ' + services::modLogbuch::Meldung(s, db(), services::document::kMeldungBearbeiter) + u' ' + e.halter();
        dialogs().message(text, ui::Icon::Critical, ui::kTitle);
    } catch (const warehouse::Lagerfehler& e) {
        // the refusal in the log book with its number (the database's for a failure)
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            funktion + QStringLiteral(" aus: ") + systemName(), e.text(), e.fehlernummer() != 0 ? e.fehlernummer() : e.meldung(),
            e.protokoll(), s.strAnwender, false, 0);
        // The user sees the message of the refusal. The log row takes the error number instead
        // where there is one, and falls back on the message number when it is 0.
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), e.meldung(), ui::Icon::Information);
    } catch (const std::exception& e) {
        // A lost connection is tried first. If it was reported there, the general log entry below
        // is left out.
        if (warehouse::VerbindungVerlorenMelden(s, db(), dialogs(), e, funktion + QStringLiteral(" aus: ") + systemName(),
                QStringLiteral("Fehler beim Schreiben der Reservierung")))
            return false;
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            funktion + QStringLiteral(" aus: ") + systemName(), QStringLiteral("Fehler beim Schreiben der Reservierung"),
            f.nummer, f.beschreibung, s.strAnwender, false, 13);
    }
    return false;
}

// Checks the choice, the quantity box and the free stock in turn and stops at the first that
// fails, before anything is written. The limit set by the open quantity is checked by
// R::Reservieren, whose answer decides how the window goes on.
void frmAuftragReservierung::Reservieren(bool naturalrabatt)
{
    Session& s = session();
    const int art = naturalrabatt ? 2 : 1;
    // The chosen unit must belong to the side whose button was pressed: a unit from the
    // natural-rebate tree (2) is not accepted for the article (1). The value 0 means that nothing
    // is chosen.
    if (m_art != art) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), R::Meldung::KeineAuswahl, ui::Icon::Critical);
        return;
    }
    auto* box = control<ui::TextBox>(naturalrabatt ? QStringLiteral("txtNRArtikel(3)") : QStringLiteral("txtArtikel(3)"));
    if (services::modPflichtfelder::PflichtfelderPruefen(s, db(), dialogs(), { box }))
        return;
    if (m_buchungsID == 0 || m_frei <= Decimal()) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), R::Meldung::KeineMenge, ui::Icon::Information);
        return;
    }
    // The text is read again here because MengeGeaendert lets unreadable input stand and does not
    // object to 0 or negative values.
    const std::optional<Decimal> eingabe = Decimal::parse(box->text().trimmed());
    if (!eingabe || *eingabe <= Decimal()) {
        services::modTextfeldFormatierung::EingabeFehlerMelden(s, db(), dialogs(), *box, 15);
        return;
    }
    // A copy, so that the delivery date is asked for at this moment and m_pos stays as Aufruf set
    // it.
    R::Position pos = m_pos;
    if (auto* e = dynamic_cast<Reservierungsempfaenger*>(m_empfaenger.data()))
        pos.liefertermin = e->ReservierungLiefertermin();
    R::Ergebnis r;
    const bool geschrieben = Schreiben(
        QStringLiteral("Reservieren"), [&] { r = R::Reservieren(s, db(), pos, naturalrabatt, m_buchungsID, *eingabe); });
    // Can happen although the box was checked while typing, because that check used the sums of
    // the last load. The box gets the open quantity just returned, and the chosen unit stays, so
    // the user can press the button again.
    if (geschrieben && r.meldung == R::Meldung::UeberOffen) {
        dialogs().message(
            services::modLogbuch::Meldung(s, db(), R::Meldung::UeberOffen) + u' ' + mengeText(r.offen), ui::Icon::Critical);
        m_mengeSetzen = true;
        box->setText(mengeText(r.offen));
        m_mengeSetzen = false;
        return;
    }
    // Other refusals are told with their own message; the views and the choice stay as they are.
    if (geschrieben && !r.reserviert()) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), r.meldung, ui::Icon::Information);
        return;
    }
    // BestandAnzeigen resets m_buchungsID to 0, but the confirmation at the end still has to name
    // the unit.
    const qint64 einheit = m_buchungsID;
    // Also done after a failed write, so the list shows what is really stored. The tree is rebuilt
    // only after a success, so after a failure the chosen unit remains.
    ReservierungenAnzeigen();
    if (!geschrieben)
        return;
    // the stock figures and the tree as they stand now
    BestandAnzeigen();
    dialogs().message(services::modLogbuch::Meldung(s, db(), kReserviert) + u' '
            + warehouse::listenzeilen::gebucht(*eingabe, r.mengeneinheit, r.artikelNr, r.charge, einheit) + QStringLiteral(", ")
            + r.lager,
        ui::Icon::Information);
}

// Collects the numbers of the checked rows and deletes them in one call. Without a check mark
// nothing happens.
void frmAuftragReservierung::ReservierungenLoeschen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvPositionen"));
    QList<qint32> nummern;
    for (int i = 0; i < lv->rowCount(); ++i)
        if (lv->isChecked(i))
            nummern.append(lv->key(i).toInt());
    if (nummern.isEmpty())
        return;
    QList<qint32> fehlten;
    Schreiben(QStringLiteral("ReservierungenLoeschen"), [&] {
        // Passes the token of the order window's mark along, as the position does when reserving.
        // The numbers that come back are reported one by one below; if the step throws, the list
        // stays empty and there is nothing to report.
        fehlten
            = R::Loeschen(session(), db(), m_pos.mandant, m_pos.auftragsNr, m_pos.jahr, m_pos.position, nummern, m_pos.kennung);
    });
    for (const qint32 nr : fehlten)
        dialogs().message(
            services::modLogbuch::Meldung(session(), db(), 3500) + u' ' + QString::number(nr), ui::Icon::Information);
    // Runs after a failure as well. It comes before BestandAnzeigen because it can unlock the
    // boxes, which that call may have to lock again.
    ReservierungenAnzeigen();
    // what was given back is available again
    BestandAnzeigen();
}

} // namespace tarvik::sales
