/*
 * Lists stock units of an article and posts a block, a quarantine or a release for the chosen one.
 * One base window serves both directions: m_freigabe decides which units are read, which column is
 * edited and the sign of the posted quantity. Choices run from client to site, warehouse and
 * article; ListeLaden then fills m_einheiten with the units and m_mengen with the quantity to post
 * for each. The floating editor changes an entry of m_mengen after checking it against angebot(),
 * and Ausfuehren3 takes a pending entry, asks, posts and reloads.
 */
#include "warehouse/posting/frmLagerbuchungSperre.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Eingaben.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/engine/Lagerfehlermeldung.h"
#include "warehouse/posting/Listenzeilen.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tarvik::warehouse {

using services::frame::Action;
using services::frame::WindowSettings;
namespace be = modBuchungserfassung;
namespace lb = modLagerbuchung;
using listenzeilen::id;
using listenzeilen::index;
using listenzeilen::zahl2;

namespace {

// The order is fixed by ListeLaden, which appends its cells in the same sequence, and by spalte(),
// which counts on 0, 1 and 2 being the quantities. The hidden columns in the constructor are also
// given by position. The names are read as UTF-8 because of the umlaut.
const char* const kSpalten[] = { "Menge", "Gesperrt", "Quarantäne", "Charge", "Verfalldatum", "Gewicht", "MengeneinheitID",
    "Mengeneinheit", "UmrechnungsfaktorKG", "Anbruch", "StandortID", "Standort", "LagerID", "Lager", "LagerbereichID",
    "Lagerbereich", "LagerzoneID", "Lagerzone", "Stellplatz", "BuchungsID" };

// A zero leaves the cell empty, so that units with something blocked or quarantined stand out in
// the list.
QString leerOderZahl(const Decimal& d)
{
    return d.isZero() ? QString() : zahl2(d);
}

} // namespace

// The flag is set once here and decides the direction for the life of the window. The combos,
// frames and option buttons must exist before retranslateUi looks them up by name, and the list
// and editor before the ListEditor is built on them.
Bestandssperrfenster::Bestandssperrfenster(const QString& systemName, bool freigabe, Session& session, ui::Dialogs& dialogs,
    services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent)
    : printing::Listenfenster(systemName, session, dialogs, search, std::move(dokumentation), parent)
    , m_freigabe(freigabe)
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* auswahl = ui::makeControl<ui::Frame>(this, QStringLiteral("frmAuswahl"));
    auto* g = new QGridLayout(auswahl);
    KomboAnlegen(auswahl, g, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(auswahl, g, 1, 0, QStringLiteral("cmbStandorte"), 1);
    KomboAnlegen(auswahl, g, 2, 0, QStringLiteral("cmbLager"), 2);
    KomboAnlegen(auswahl, g, 3, 0, QStringLiteral("cmbLagerArtikelstamm"), 3);
    g->addWidget(ui::makeControl<ui::CommandButton>(auswahl, QStringLiteral("cmdSuchen")), 3, 2);
    // Two boxes share the name txtDaten: index 0 shows the short name of the article and is
    // locked, index 1 is the quantity editor.
    auto* bez = ui::makeControl<ui::TextBox>(auswahl, QStringLiteral("txtDaten"), 0);
    bez->setLocked(true);
    g->addWidget(bez, 4, 1, 1, 2);
    oben->addWidget(auswahl);
    auto* artRahmen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmSperrArt"));
    auto* av = new QVBoxLayout(artRahmen);
    auto* gruppe = new QButtonGroup(artRahmen);
    for (int i = 0; i < 2; ++i) {
        auto* o = ui::makeControl<ui::OptionButton>(artRahmen, QStringLiteral("optSperrArt"), i);
        gruppe->addButton(o);
        av->addWidget(o);
    }
    av->addStretch(1);
    oben->addWidget(artRahmen);
    oben->addStretch(1);
    layout->addLayout(oben);
    auto* lv = ui::makeControl<ui::ListView>(this, QStringLiteral("lvMengen"));
    for (const char* k : kSpalten)
        lv->addColumn(QString::fromUtf8(k), 1100);
    // These are the columns with IDs and the conversion factor. Width 0 hides them but keeps their
    // positions, which the other columns depend on.
    for (int hidden : { 6, 8, 10, 12, 14, 16 })
        lv->setColumnWidthTwips(hidden, 0);
    lv->setPlainBackground(Qt::white);
    lv->setMinimumSize(900, 240);
    layout->addWidget(lv, 1);
    // the quantity editor floats over a cell of the list
    auto* editor = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), 1);
    editor->setVisible(false);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    // The two windows keep separate list settings and function entries, so the same number has to
    // go to Listeneinstellungen and to each Eintrag.
    const int kind = freigabe ? 43 : 44;
    WindowSettings w = Listeneinstellungen(kind);
    w.askOnClose = false;
    w.functions = { Eintrag(kind, "1", Action::Documentation), Eintrag(kind, "2", Action::CaptureCaptions),
        Eintrag(kind, "3", Action::Custom, [this] { Ausfuehren3(); }) };
    w.listsStoredOnClose = { QStringLiteral("lvMengen") };
    setSettings(w);

    // 13 is Enter and takes the quantity, 27 is Escape and drops it. After a refused Enter the
    // editor stays open.
    connect(editor, &ui::TextBase::keyPress, this, [this](int taste) {
        if (taste == 13)
            EditorUebernehmen();
        else if (taste == 27)
            EditorSchliessen();
    });
    // a quantity typed counts whatever takes the editor away (the posting, a click in the list or
    // on its header, the window closing): it is the one posted, or refused with its reason
    m_editor = std::make_unique<ui::ListEditor>(this, lv, editor, [this] { return EditorUebernehmen(); });
    connect(lv, &ui::ListView::rowDoubleClicked, this, [this](int row) { EditorOeffnen(row); });
    // The clicked signal comes from the user alone; setChecked in KomboboxenFuellen does not send
    // it, so presetting the option does not load the list.
    for (QWidget* o : controls(QStringLiteral("optSperrArt")))
        connect(qobject_cast<QAbstractButton*>(o), &QAbstractButton::clicked, this, [this] { ListeLaden(); });
    connect(control<ui::CommandButton>(QStringLiteral("cmdSuchen")), &QPushButton::clicked, this, [this] {
        const std::optional<QString> gefunden = this->search().Suchen(QStringLiteral("ArtikelstammLager"), 0);
        if (gefunden && !gefunden->isEmpty())
            kombo(QStringLiteral("cmbLagerArtikelstamm"))->setValue(*gefunden);
    });
    // Each combo fills the next one down: the client fills the sites and presets the site of the
    // session, which in turn fires the handler below.
    connect(kombo(QStringLiteral("cmbMandanten")), &ui::LookupCombo::listIndexChanged, this, [this](int i) {
        if (i < 0)
            return;
        services::modComboboxen::ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this, QStringLiteral("Standorte"),
            QStringLiteral("zrp_Standorte"), wert(QStringLiteral("cmbMandanten")), false);
        kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(this->session().lngStandort));
    });
    // A new site makes the units shown wrong, so list, m_einheiten and m_mengen are emptied
    // together, even when no site is chosen and the handler ends early.
    connect(kombo(QStringLiteral("cmbStandorte")), &ui::LookupCombo::listIndexChanged, this, [this](int i) {
        kombo(QStringLiteral("cmbLager"))->clear();
        control<ui::ListView>(QStringLiteral("lvMengen"))->clearItems();
        m_einheiten.clear();
        m_mengen.clear();
        if (i < 0)
            return;
        services::modComboboxen::ComboboxFuellen(this->session(), db(), this->dialogs(), *this,
            QStringLiteral("LagerArtikelstamm"), QStringLiteral("zrp_LagerArtikelstamm"), wert(QStringLiteral("cmbMandanten")),
            false);
    });
    // The articles depend on the warehouse and are read anew for it. ListeLaden runs even if that
    // read threw, so the units of the previous warehouse do not stay on screen.
    connect(kombo(QStringLiteral("cmbLager")), &ui::LookupCombo::listIndexChanged, this, [this](int i) {
        if (i < 0)
            return;
        auto* artikel = kombo(QStringLiteral("cmbLagerArtikelstamm"));
        artikel->clear();
        try {
            services::modComboFoxen2::ComboboxFuellen(this->session(), db(), *this, QStringLiteral("cmbLagerArtikelstamm"),
                QStringLiteral("zrp_mod_LG_ArtikelFreigaben"), wert(QStringLiteral("cmbMandanten")), false,
                QStringLiteral("Lager"), this->session().strSprache);
        } catch (const std::exception&) {
            // no article of this warehouse: the list stays empty
        }
        ListeLaden();
    });
    connect(kombo(QStringLiteral("cmbLagerArtikelstamm")), &ui::LookupCombo::listIndexChanged, this, [this](int) {
        auto* artikel = kombo(QStringLiteral("cmbLagerArtikelstamm"));
        control<ui::TextBox>(QStringLiteral("txtDaten(0)"))
            ->setText(artikel->hasValue() ? artikel->currentCell(u"ArtikelbezKurz") : QString());
        ListeLaden();
    });
}

// The names must match the controls made in the constructor, with the index in brackets for the
// numbered ones. The captions are read as UTF-8, the names as Latin-1.
void Bestandssperrfenster::retranslateUi()
{
    setWindowTitle(m_freigabe ? QStringLiteral("Bestandsfreigaben erteilen") : QStringLiteral("Buchungseinheiten sperren"));
    const std::pair<const char*, const char*> texte[] = { { "frmAuswahl", "Auswahl" }, { "lblDaten(0)", "Mandant:" },
        { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Lager:" }, { "lblDaten(3)", "Artikel:" }, { "cmdSuchen", "Suchen" },
        { "frmSperrArt", "Art" }, { "optSperrArt(0)", "Gesperrt" }, { "optSperrArt(1)", "Quarantäne" } };
    for (const auto& [name, text] : texte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(text));
}

// Option 0 is set first, so art() has a definite answer if filling the combos leads to ListeLaden.
// Choosing the client of the session starts the chain of combo handlers, and the combo is then
// locked to that client.
void Bestandssperrfenster::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    control<ui::OptionButton>(QStringLiteral("optSperrArt(0)"))->setChecked(true);
    EditorSchliessen();
    auto* mandanten = kombo(QStringLiteral("cmbMandanten"));
    mandanten->clear();
    services::modComboboxen::ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    mandanten->setValue(mandant);
    services::modPflichtfelder::FelderSperren(true, { mandanten });
}

// Both windows use this: for a block it is the kind to set, for a release the kind to lift.
// Anything but option 1 counts as a plain block.
lb::Art Bestandssperrfenster::art() const
{
    return control<ui::OptionButton>(QStringLiteral("optSperrArt(1)"))->isChecked() ? lb::Art::QuarantaeneSperre
                                                                                    : lb::Art::Sperre;
}

void Bestandssperrfenster::ListeLaden()
{
    // a quantity open in the editor is checked as the rows go (and refused with its reason)
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    // The list goes first, because checking an open entry still needs the unit and its offered
    // quantity from m_einheiten. Clearing the vectors earlier would make the entry vanish
    // unchecked.
    lv->clearItems();
    m_einheiten.clear();
    m_mengen.clear();
    const QString artikel = wert(QStringLiteral("cmbLagerArtikelstamm"));
    // Without both an article and a warehouse the window stays empty; this is the normal state
    // while the combos are being filled.
    if (artikel.isEmpty() || wert(QStringLiteral("cmbLager")).isEmpty())
        return;
    // Blocking reads the units that can be blocked, whichever option is set. A release reads
    // either the blocked or the quarantined ones.
    const be::Freigabeliste liste = !m_freigabe ? be::Freigabeliste::Sperrbar
        : art() == lb::Art::Sperre              ? be::Freigabeliste::Gesperrt
                                                : be::Freigabeliste::Quarantaene;
    if (!Versuchen(QStringLiteral("ListeLaden"), [&] {
            m_einheiten = be::FreigabeEinheitenLesen(db(), session().lngMandant, artikel,
                wert(QStringLiteral("cmbStandorte")).toInt(), wert(QStringLiteral("cmbLager")).toInt(), liste);
        }))
        return;
    QList<QStringList> zeilen;
    for (int r = 0; r < m_einheiten.size(); ++r) {
        const be::Einheit& e = m_einheiten[r];
        // m_mengen runs parallel to m_einheiten and starts with the offer, so a row can be posted
        // without opening the editor.
        m_mengen.append(angebot(r));
        // The first column shows what the row posts: the free quantity a block takes, the blocked
        // (quarantined) quantity a release gives free, never the unit's whole quantity.
        zeilen.append({ zahl2(m_mengen.last()), leerOderZahl(m_freigabe ? m_mengen.last() : e.gesperrt),
            leerOderZahl(e.quarantaene), e.charge, printing::Listenfenster::DatumText(e.verfalldatum), zahl2(e.gewicht),
            id(e.mengeneinheitID), e.mengeneinheit, e.faktorKG.toGerman(), e.anbruch ? QStringLiteral("X") : QString(),
            id(e.ort.standortID), e.standort, id(e.ort.lagerID), e.lager, id(e.ort.lagerbereichID), e.lagerbereich,
            id(e.ort.lagerzoneID), e.lagerzone, e.ort.stellplatz, QString::number(e.buchungsID) });
        // The row was built as if the plain block were released. With 4 blocked and 6 offered from
        // quarantine, column 1 first holds 6; here it goes back to 4 and column 2 gets the 6.
        if (m_freigabe && art() == lb::Art::QuarantaeneSperre) {
            zeilen.last()[1] = leerOderZahl(e.gesperrt);
            zeilen.last()[2] = leerOderZahl(m_mengen.last());
        }
    }
    lv->addItems(zeilen, listenzeilen::schluessel(zeilen.size()));
}

// The most that may be entered for a unit, worked out from the figures read with the list. Stock
// can change after that, which is why Ausfuehren3 compares what was really posted. The index is
// one into m_einheiten and is not checked here.
Decimal Bestandssperrfenster::angebot(int i) const
{
    const be::Einheit& e = m_einheiten[i];
    return m_freigabe ? lb::Freigabevorschlag(e.gesperrt, e.quarantaene, art())
                      : lb::Sperrvorschlag(e.menge, e.gesperrt, e.quarantaene, e.reserviert);
}

int Bestandssperrfenster::bestaetigung() const
{
    // block, quarantine, release: the message that confirms it
    if (m_freigabe)
        return 1455;
    return art() == lb::Art::Sperre ? 1453 : 1454;
}

// The column the editor lies over. For a block it is the quantity itself, for a release the column
// of the kind being lifted: 1 blocked, 2 quarantined.
int Bestandssperrfenster::spalte() const
{
    if (!m_freigabe)
        return 0;
    return art() == lb::Art::Sperre ? 1 : 2;
}

// Gives the quantity a row would post, including one typed by the user, and zero when the row has
// no unit.
Decimal Bestandssperrfenster::zeilenmenge(int row) const
{
    const int i = index(control<ui::ListView>(QStringLiteral("lvMengen")), row, m_mengen.size());
    return i >= 0 ? m_mengen[i] : Decimal();
}

void Bestandssperrfenster::EditorOeffnen(int row)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    // a quantity typed into another row is taken (or refused) first
    if (index(lv, row, m_einheiten.size()) < 0 || !m_editor->take())
        return;
    // Looked up again because take() runs EditorUebernehmen, which writes into the list and may
    // show a message. The index found before it is not relied on.
    const int i = index(lv, row, m_einheiten.size());
    if (i < 0)
        return;
    lv->setSelectedRow(row);
    // The editor starts with the offer, not with a quantity typed into this row earlier.
    m_editor->open(row, spalte(), angebot(i).toGerman());
}

// Returns true when nothing stands in the way any more: the quantity was taken, or its row is
// gone. False means it was refused, and callers such as EditorOeffnen and Ausfuehren3 must then
// stop.
bool Bestandssperrfenster::EditorUebernehmen()
{
    auto* editor = control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
    const std::optional<Decimal> menge = ui::TextBox::parseDecimal(editor->text().trimmed());
    const int zeile = m_editor->row();
    const int i = index(control<ui::ListView>(QStringLiteral("lvMengen")), zeile, m_einheiten.size());
    if (i < 0) {
        EditorSchliessen(); // its row is gone: nothing to take
        return true;
    }
    if (!menge || !lb::SperrmengeGueltig(*menge, angebot(i))) {
        // refused with the reason; the editor stays open with what was typed
        const be::Einheit& e = m_einheiten[i];
        // Text that is no number gets message 15. If 12 is refused against an offer of 10, the
        // user sees message 1457 for a block or 1458 for a release, followed by 10 and the unit of
        // measure, if there is one.
        const QString text = !menge ? services::modLogbuch::Meldung(session(), db(), 15)
                                    : services::modLogbuch::Meldung(session(), db(), m_freigabe ? 1458 : 1457) + u' '
                + zahl2(angebot(i)) + (e.mengeneinheit.isEmpty() ? QString() : u' ' + e.mengeneinheit);
        dialogs().message(text, ui::Icon::Information, ui::kTitle);
        editor->setVisible(true);
        editor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // m_mengen is what gets posted; the cells only show it. Column 0 and the edited column both
    // carry the quantity and are kept equal. For a block they are the same cell.
    m_mengen[i] = *menge;
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    lv->setText(zeile, spalte(), zahl2(*menge));
    lv->setText(zeile, 0, zahl2(*menge));
    EditorSchliessen();
    return true;
}

void Bestandssperrfenster::EditorSchliessen()
{
    // The window may be filled before the constructor has created m_editor, so the pointer is
    // tested.
    if (m_editor)
        m_editor->close();
}

// Returns true only after a posting. A pending entry that is refused, no selected row, a declined
// question or an error all give false.
bool Bestandssperrfenster::Ausfuehren3()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvMengen"));
    // A quantity typed into the editor counts without Enter: its row (the one chosen) is posted
    // with it, taken as Enter takes it; one that Enter would refuse stops here with its reason,
    // the editor open.
    if (!ui::takeTypedEntries(this))
        return false;
    // From here on row is an index into m_einheiten and m_mengen, no longer a row on screen.
    const int row = index(lv, lv->selectedRow(), m_einheiten.size());
    if (row < 0)
        return false;
    EditorSchliessen();
    // the question names the quantity it posts
    const be::Einheit& einheit = m_einheiten[row];
    // The sign carries the direction: 5 to be blocked is passed as 5, 5 to be released as -5. The
    // question shows the quantity without the minus.
    const Decimal menge = m_freigabe ? -m_mengen[row] : m_mengen[row];
    Decimal gebucht;
    try {
        // (the question read on a connection that failed is the posting's failure as well)
        const QString frage = services::modLogbuch::Meldung(session(), db(), m_freigabe ? 98 : 99) + u'\n'
            + m_mengen[row].toGerman() + (einheit.mengeneinheit.isEmpty() ? QString() : u' ' + einheit.mengeneinheit);
        if (!dialogs().question(frage, ui::Icon::Question, QStringLiteral("ZRP Tarvik .QEL"), true))
            return false;
        gebucht = be::Sperren(session(), db(), m_einheiten[row].buchungsID, menge, art());
    } catch (const std::exception& e) {
        Session& s = session();
        const QString funktion = QStringLiteral("BuchungseinheitSperren aus: ") + systemName();
        // The lost connection is tested first, since the branches below write to the log book and
        // read message texts through that same connection.
        if (VerbindungVerlorenMelden(s, db(), dialogs(), e, funktion, QStringLiteral("Fehler beim Sperren"))) {
            ListeLaden(); // told as every lost connection is
            return false;
        }
        // A refusal by the engine is logged and shown with its reason. Any other error goes to the
        // log book with the number and text taken from the exception.
        if (const auto* l = dynamic_cast<const Lagerfehler*>(&e)) {
            LagerfehlerProtokollieren(s, db(), dialogs(), *l, funktion);
            dialogs().message(Lagermeldungstext(s, db(), *l), ui::Icon::Information, QStringLiteral("ZRP Tarvik .QEL"));
        } else {
            const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
            services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(), funktion,
                QStringLiteral("Fehler beim Sperren"), f.nummer, f.beschreibung, s.strAnwender, false, 13);
        }
        // The figures on screen may no longer match the stock after a failure, so they are read
        // again. Quantities typed into other rows are lost with that.
        ListeLaden();
        return false;
    }
    // the unit held less than was offered when the list was read: say what was posted;
    // otherwise confirm what was written
    const be::Einheit& e = m_einheiten[row];
    // Compared with the rounded request, so that decimals lost in rounding do not count as a
    // shortfall. A release of 5 passes -5; if -3 comes back, the partial message names 3. If -5
    // comes back, the confirmation names 5.
    if (gebucht != lb::gerundet(menge))
        dialogs().message(services::modLogbuch::Meldung(session(), db(), Lagerfehler::TeilGebucht) + u' '
                + (m_freigabe ? -gebucht : gebucht).toGerman(),
            ui::Icon::Information);
    else
        dialogs().message(services::modLogbuch::Meldung(session(), db(), bestaetigung()) + u' '
                + listenzeilen::gebucht(m_freigabe ? -gebucht : gebucht, e.mengeneinheit,
                    wert(QStringLiteral("cmbLagerArtikelstamm")), e.charge, e.buchungsID),
            ui::Icon::Information);
    // Only now may the list be reloaded: e refers into m_einheiten, which ListeLaden empties.
    ListeLaden();
    return true;
}

// Passes false for freigabe: units that can be blocked are offered, and quantities are posted with
// a positive sign.
frmLagerbuchungSperre::frmLagerbuchungSperre(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Bestandssperrfenster(
        QStringLiteral("frmLagerbuchungSperre"), false, session, dialogs, search, std::move(dokumentation), parent)
{
}

// Passes true for freigabe: blocked or quarantined units are offered, and quantities are posted
// with the sign turned. Its system name differs from that of the blocking window and also appears
// in the log entries.
frmLagerbuchungFreigabe::frmLagerbuchungFreigabe(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Bestandssperrfenster(
        QStringLiteral("frmLagerbuchungFreigabe"), true, session, dialogs, search, std::move(dokumentation), parent)
{
}

} // namespace tarvik::warehouse
