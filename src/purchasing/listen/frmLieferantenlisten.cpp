/*
 * Shows who supplies an article, or which articles a supplier offers, with one shared window class
 * for both. The two small classes at the end only pass an Art record with the names, texts and
 * procedures that differ; Lieferantenliste does the work. Data flows through signals: a change in
 * the client box refills the selection box, and a change there runs ListeAnzeigen. Wechseln closes
 * the window and opens its counterpart.
 */
#include "purchasing/listen/frmLieferantenlisten.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"

#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace tarvik::purchasing {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

// The last six columns are the same as the last six of kArtikel. ListeAnzeigen builds those cells
// once and puts the differing ones in front, four here and one there, so a change to the shared
// columns has to be made in both lists.
const QList<printing::Listenfenster::Spalte> kLieferanten = { { "Lieferant-Nr", 1100, "" }, { "Name", 3000, "" },
    { "Telefon", 1500, "" }, { "Telefax", 1500, "" }, { "Artikel-Nr Lieferant", 1800, "" }, { "Bezeichnung Lieferant", 2600, "" },
    { "Min. Bestellmenge", 1500, "" }, { "Max. Bestellmenge", 1500, "" }, { "Preis", 1300, "" }, { "Gesperrt", 800, "" } };

const QList<printing::Listenfenster::Spalte> kArtikel
    = { { "Artikel-Nr", 1400, "" }, { "Artikel-Nr Lieferant", 1800, "" }, { "Bezeichnung Lieferant", 2600, "" },
          { "Min. Bestellmenge", 1500, "" }, { "Max. Bestellmenge", 1500, "" }, { "Preis", 1300, "" }, { "Gesperrt", 800, "" } };

QString text(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Text);
}

using services::frame::field::amountText;

} // namespace

// The base class is set up before m_art, which is why its arguments are taken from art.
Lieferantenliste::Lieferantenliste(const Art& art, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QString::fromLatin1(art.fenster), session, dialogs, search, std::move(dokumentation), parent)
    , m_art(art)
{
    auto* layout = new QVBoxLayout(this);
    auto* auswahl = ui::makeControl<ui::Frame>(this, QStringLiteral("frmAuswahl"));
    auto* grid = new QGridLayout(auswahl);
    KomboAnlegen(auswahl, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(auswahl, grid, 1, 0, QString::fromLatin1(art.auswahl), 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(auswahl);
    auto* lv = ui::makeControl<ui::ListView>(this, QString::fromLatin1(art.liste));
    lv->setMinimumSize(900, 300);
    lv->setPlainBackground(Qt::white);
    // The flag that picks the columns here also picks the cells in ListeAnzeigen. Both must follow
    // the same flag, or values would land under the wrong headings.
    SpaltenSetzen(*lv, art.lieferanten ? kLieferanten : kArtikel);
    layout->addWidget(lv, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    // Runs once the controls exist, as it sets captions on them by name, and once m_art is set, as
    // it takes its texts from there.
    retranslateUi();

    WindowSettings w = Listeneinstellungen(art.funktionsbox);
    w.functions = { Eintrag(art.funktionsbox, "1", Action::Custom, [this] { Wechseln(); }),
        Eintrag(art.funktionsbox, "3", Action::Documentation) };
    // Only the supplier variant has entry "2"; the article variant does without it.
    if (art.lieferanten)
        w.functions.append(Eintrag(art.funktionsbox, "2", Action::CaptureCaptions));
    w.listsStoredOnClose = { QString::fromLatin1(art.liste) };
    w.documentationFailureWarning = true;
    setSettings(w);

    // Connected here, before KomboboxenFuellen sets the client, so that setting it already fills
    // the selection box. This is the only place in the class that does so.
    if (auto* mandanten = kombo(QStringLiteral("cmbMandanten")))
        connect(mandanten, &ui::LookupCombo::listIndexChanged, this, [this, mandanten](int index) {
            // With no client chosen there is nothing to load, so the selection box keeps its rows.
            if (index < 0 || !mandanten->hasValue())
                return;
            // Written with this-> because the constructor's parameters session and dialogs hide
            // the methods of the same name.
            services::modComboboxen::ComboboxNeuFuellen(this->session(), db(), this->dialogs(), *this,
                QString::fromLatin1(m_art.auswahlKey), QString::fromLatin1(m_art.auswahlProzedur),
                wert(QStringLiteral("cmbMandanten")), false);
        });
    // The index is not checked here: ListeAnzeigen reads the box itself and leaves the list empty
    // when nothing is chosen.
    if (auto* wahl = kombo(QString::fromLatin1(art.auswahl)))
        connect(wahl, &ui::LookupCombo::listIndexChanged, this, [this](int) { ListeAnzeigen(); });
}

// The title and the selection label are read as UTF-8, so they may contain umlauts; the control
// and procedure names elsewhere are read as Latin-1.
void Lieferantenliste::retranslateUi()
{
    setWindowTitle(QString::fromUtf8(m_art.titel));
    ui::setCaption(control(QStringLiteral("lblDaten(0)")), QStringLiteral("Mandant:"));
    ui::setCaption(control(QStringLiteral("lblDaten(1)")), QString::fromUtf8(m_art.auswahlText));
    ui::setCaption(control(QStringLiteral("frmAuswahl")), QStringLiteral("Auswahl"));
}

// The client box is filled, set to the session's client and then locked, so the window stays with
// that client. Setting the value also triggers the connection made in the constructor, which loads
// the selection box.
void Lieferantenliste::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    services::modComboboxen::ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbMandanten")) });
}

// The list is emptied before the check, so clearing the selection also clears the rows that
// belonged to it.
void Lieferantenliste::ListeAnzeigen()
{
    auto* lv = control<ui::ListView>(QString::fromLatin1(m_art.liste));
    lv->clearItems();
    const QString auswahl = wert(QString::fromLatin1(m_art.auswahl));
    if (auswahl.isEmpty())
        return;
    Versuchen(QStringLiteral("ListeAnzeigen"), [&] {
        // Procedure and parameter name belong together and both come from Art: zrp_WasLiefertWer
        // takes @ArtikelNr, zrp_ArtikelstammLieferant takes @LieferantID.
        const db::RowSet rs = db().call(QString::fromLatin1(m_art.listenProzedur),
            { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                { QString::fromLatin1(m_art.parameter), auswahl } });
        QList<QStringList> zeilen;
        for (const db::Row r : rs) {
            // Amount and currency share one cell. Without a currency the text would end in a
            // blank, as in "12.50 ", which trimmed() removes below.
            const QString preis
                = amountText(r.decimal(QStringLiteral("Preis"))) + u' ' + text(r.value(QStringLiteral("Waehrung")));
            // The six cells both variants share, in the order of the last six columns. A blocked
            // entry shows an X, any other an empty cell.
            const QStringList artikel { text(r.value(QStringLiteral("ArtikelNrLieferant"))),
                text(r.value(QStringLiteral("ArtikelbezkurzLieferant"))),
                amountText(r.decimal(QStringLiteral("Minbestellmenge"))),
                amountText(r.decimal(QStringLiteral("Maxbestellmenge"))), preis.trimmed(),
                r.boolean(QStringLiteral("SperreJN")) ? QStringLiteral("X") : QString() };
            if (m_art.lieferanten) {
                // The addition to the name follows after a blank, and only if there is one, so the
                // cell never ends in a stray blank.
                QString name = text(r.value(QStringLiteral("Name1")));
                const QString zusatz = text(r.value(QStringLiteral("Namenszusatz")));
                if (!zusatz.isEmpty())
                    name += u' ' + zusatz;
                zeilen.append(QStringList { text(r.value(QStringLiteral("LieferantID"))), name,
                                  text(r.value(QStringLiteral("Telefon1"))), text(r.value(QStringLiteral("Telefax1"))) }
                    + artikel);
            } else {
                zeilen.append(QStringList { text(r.value(QStringLiteral("ArtikelNr"))) } + artikel);
            }
        }
        lv->addItems(zeilen);
    });
}

// Everything needed later is copied into locals first, because closing may destroy this window.
// After the close, nothing here may touch a member or m_art.
void Lieferantenliste::Wechseln()
{
    const services::frame::WindowDirectory verzeichnis = windowDirectory();
    const QString zwilling = QString::fromLatin1(m_art.zwilling);
    // Inside an MDI area it is the surrounding subwindow that has to close; with any other parent,
    // or none, the window closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
    if (!verzeichnis.open)
        return;
    // The cast yields null both when no window came back and when it is of another class, so
    // Aufruf and bringToFront are reached only with a real counterpart. bringToFront itself is
    // optional.
    if (auto* w = dynamic_cast<Lieferantenliste*>(verzeichnis.open(zwilling))) {
        w->Aufruf();
        if (verzeichnis.bringToFront)
            verzeichnis.bringToFront(*w);
    }
}

// The record is filled by position: window, title, counterpart, function box, selection box with
// its key, procedure and label, list, list procedure, parameter, and the flag for supplier rows. A
// field added to Art has to be added in the same place in both classes.
frmWasLiefertWer::frmWasLiefertWer(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Lieferantenliste({ "frmWasLiefertWer", "Was liefert Wer", "frmWerLiefertWas", 10, "cmbEinkaufsartikel", "EinkaufsArtikel",
                           "zrp_EinkaufsArtikel", "Artikel:", "lvLieferanten", "zrp_WasLiefertWer", "@ArtikelNr", true },
        session, dialogs, search, std::move(dokumentation), parent)
{
}

// Each record names the other window as its counterpart, so the switch leads back and forth
// between the two.
frmWerLiefertWas::frmWerLiefertWas(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Lieferantenliste(
        { "frmWerLiefertWas", "Wer liefert Was", "frmWasLiefertWer", 9, "cmbLieferanten", "mod_EK_BestellungLieferanten",
            "zrp_mod_EK_BestellungLieferanten", "Lieferant:", "lvArtikel", "zrp_ArtikelstammLieferant", "@LieferantID", false },
        session, dialogs, search, std::move(dokumentation), parent)
{
}

} // namespace tarvik::purchasing
