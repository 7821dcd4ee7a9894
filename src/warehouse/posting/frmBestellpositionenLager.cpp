/*
 * Lets a person pick one purchase-order position of a supplier and hands it back to the caller.
 * Choosing a supplier fills the address box, the visible list and m_positionen from one query. The
 * rows carry a key made of order year, number and position, and Uebernehmen uses it to find the
 * record behind the selected row. Auswaehlen puts the window into a modal dialog, starts it with
 * Aufruf and reads the result once the dialog's event loop has ended. That loop ends through
 * Geschlossen, which closeEvent sends after the close was accepted.
 */
#include "warehouse/posting/frmBestellpositionenLager.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/RowSet.h"
#include "services/document/Amounts.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/posting/Listenzeilen.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::warehouse {

using listenzeilen::zahl2;
using services::frame::Action;
using services::frame::WindowSettings;

namespace {

// Headings and widths stand in the order in which LieferantGewaehlt writes its cells, so a column
// moved here has to move there too. Columns of width 0 hold values that are carried along but not
// shown.
const std::pair<const char*, int> kSpalten[] = { { "Bestell-Nr", 1100 }, { "Position", 800 }, { "Artikel-Nr", 1300 },
    { "Bezeichnung", 2200 }, { "Menge", 1000 }, { "Liefermenge", 1100 }, { "Preis", 1000 }, { "PE", 500 },
    { "Positionswert", 1300 }, { "Rabatt", 700 }, { "Charge", 1100 }, { "Charge Lieferant", 1400 }, { "LagerID", 0 },
    { "Lager", 1200 }, { "StandortID", 0 }, { "Standort", 1200 }, { "Lieferdatum", 1100 }, { "MengeneinheitID", 0 },
    { "WaehrungsID", 0 }, { "PreiseinheitID", 0 }, { "Verfallzeit", 0 }, { "Bestelljahr", 900 } };

} // namespace

frmBestellpositionenLager::frmBestellpositionenLager(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : printing::Listenfenster(
        QStringLiteral("frmBestellpositionenLager"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = ui::makeControl<ui::Frame>(this, QStringLiteral("frmLieferant"));
    auto* grid = new QGridLayout(oben);
    KomboAnlegen(oben, grid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(oben, grid, 1, 0, QStringLiteral("cmbLieferanten"), 1);
    auto* adresse = ui::makeControl<ui::TextBox>(oben, QStringLiteral("txtDaten"), 0);
    adresse->setMultiLine(true);
    adresse->setLocked(true);
    adresse->setVisibleLines(4);
    // The address spans both combo rows in column 2, which also takes the spare width.
    grid->addWidget(adresse, 0, 2, 2, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(oben);
    auto* lv = ui::makeControl<ui::ListView>(this, QStringLiteral("lvPositionen"));
    for (const auto& [kopf, breite] : kSpalten)
        lv->addColumn(QString::fromUtf8(kopf), breite);
    lv->setMinimumSize(900, 260);
    layout->addWidget(lv, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    // Comes after the controls are built, because the captions are set by looking the controls up
    // by name.
    retranslateUi();

    WindowSettings w = Listeneinstellungen(12);
    w.askOnClose = false;
    w.functions = { Eintrag(12, "1", Action::Documentation), Eintrag(12, "2", Action::Custom, [this] { Uebernehmen(); }) };
    w.listsStoredOnClose = { QStringLiteral("lvPositionen") };
    setSettings(w);

    // The row number of the signal is not needed: Uebernehmen asks the list for its selected row,
    // so the double click and entry "2" take the same path.
    connect(lv, &ui::ListView::rowDoubleClicked, this, [this](int) { Uebernehmen(); });
    // A negative index means that nothing is selected. Skipping it keeps a mere clearing of the
    // combo from starting a query.
    connect(kombo(QStringLiteral("cmbLieferanten")), &ui::LookupCombo::listIndexChanged, this, [this](int i) {
        if (i >= 0)
            LieferantGewaehlt();
    });
}

frmBestellpositionenLager::~frmBestellpositionenLager() = default;

void frmBestellpositionenLager::retranslateUi()
{
    setWindowTitle(QStringLiteral("Bestellpositionen für Lagerbuchung"));
    const std::pair<const char*, const char*> texte[]
        = { { "frmLieferant", "Lieferant" }, { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Lieferant:" } };
    for (const auto& [name, text] : texte)
        ui::setCaption(control(QString::fromLatin1(name)), QString::fromUtf8(text));
}

// Supplier and result are set before the base class takes over. KomboboxenFuellen reads
// m_lieferant for its preselection, and a position taken in an earlier opening must not be
// returned again.
void frmBestellpositionenLager::Aufruf(const QString& lieferantID)
{
    m_lieferant = lieferantID;
    m_ergebnis.reset();
    MaintenanceWindow::Aufruf(false);
}

// The visible list and m_positionen are emptied together, since Uebernehmen matches one against
// the other. The client is fixed to that of the session and its combo locked.
void frmBestellpositionenLager::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    control<ui::ListView>(QStringLiteral("lvPositionen"))->clearItems();
    m_positionen.clear();
    control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->setText(QString());
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    kombo(QStringLiteral("cmbMandanten"))->setValue(mandant);
    services::modPflichtfelder::FelderSperren(true, { kombo(QStringLiteral("cmbMandanten")) });
    auto* lieferanten = kombo(QStringLiteral("cmbLieferanten"));
    lieferanten->clear();
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("mod_EK_BestellungLieferanten"),
        QStringLiteral("zrp_mod_EK_BestellungLieferanten"), mandant, false);
    // An empty supplier and "0" both mean that none is preset; the list then stays empty until one
    // is chosen.
    if (!m_lieferant.isEmpty() && m_lieferant != QLatin1String("0")) {
        lieferanten->setValue(m_lieferant);
        // Asked again after setValue, because the supplier passed in need not be among those just
        // loaded. The direct call does not rely on the combo's signal; if both run, the second
        // load replaces the first, as LieferantGewaehlt starts by clearing.
        if (lieferanten->hasValue())
            LieferantGewaehlt();
    }
}

// Loads the positions of the supplier shown in the combo, building the list rows, their keys and
// the records in one pass so that the three stay in step.
void frmBestellpositionenLager::LieferantGewaehlt()
{
    auto* lieferanten = kombo(QStringLiteral("cmbLieferanten"));
    if (!lieferanten->hasValue())
        return;
    QString adresse = lieferanten->currentCell(u"Name1");
    // The street is optional: without it the town follows the name directly instead of leaving a
    // blank line.
    if (!lieferanten->currentCell(u"Strasse").isEmpty())
        adresse += QStringLiteral("\r\n") + lieferanten->currentCell(u"Strasse");
    adresse += QStringLiteral("\r\n") + lieferanten->currentCell(u"PLZOrt");
    control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->setText(adresse);
    auto* lv = control<ui::ListView>(QStringLiteral("lvPositionen"));
    // Cleared before the query, so that a failed one leaves an empty list and not the positions of
    // the supplier chosen before.
    lv->clearItems();
    m_positionen.clear();
    const QString lieferant = lieferanten->value();
    db::RowSet rs;
    if (!Versuchen(QStringLiteral("LieferantGewaehlt"), [&] {
            rs = db().call(QStringLiteral("zrp_mod_LG_BuchungAusBestellung"),
                { { QStringLiteral("@Mandant"), session().lngMandant }, { QStringLiteral("@LieferantID"), lieferant } });
        }))
        return;
    QList<QStringList> zeilen;
    QStringList schluessel;
    for (const db::Row r : rs) {
        Bestellposition p;
        p.lieferantID = lieferant;
        p.bestellNr = r.integer(QStringLiteral("BestellNr"));
        p.bestelljahr = qint32(r.integer(QStringLiteral("Bestelljahr")));
        p.position = r.integer(QStringLiteral("Bestellposition"));
        p.artikelNr = r.text(QStringLiteral("ArtikelNr")).trimmed();
        p.chargeEigene = r.text(QStringLiteral("ChargeEigene")).trimmed();
        p.chargeLieferant = r.text(QStringLiteral("ChargeLieferant")).trimmed();
        const Decimal bestellt = r.decimal(QStringLiteral("Menge"));
        const Decimal geliefert = r.decimal(QStringLiteral("Liefermenge"));
        // The open quantity goes into the record, while the list shows ordered and received
        // separately. With 100 ordered and 40 received, menge is 60.
        p.menge = bestellt - geliefert;
        p.preis = r.decimal(QStringLiteral("Preis"));
        p.rabatt = r.decimal(QStringLiteral("Rabatt"));
        // Read with 1 as the fallback, so that the price then counts per single unit.
        const Decimal pe = r.decimal(QStringLiteral("PreisProeinheit"), Decimal(1));
        // The value is worked out on the whole ordered quantity, not on the open rest: in the case
        // of 100 ordered and 40 received it covers 100.
        p.positionswert = services::document::Nettobetrag({ bestellt, p.preis, pe, p.rabatt, {}, {} });
        p.preiseinheitID = qint32(r.integer(QStringLiteral("PreiseinheitID")));
        p.mengeneinheitID = qint32(r.integer(QStringLiteral("MengeneinheitID")));
        p.waehrungsID = qint32(r.integer(QStringLiteral("WaehrungsID")));
        p.standortID = qint32(r.integer(QStringLiteral("StandortID")));
        p.lagerID = qint32(r.integer(QStringLiteral("LagerID")));
        p.lieferdatum = r.date(QStringLiteral("Lieferdatum")).date();
        p.verfallzeit = int(r.integer(QStringLiteral("Verfallzeit")));
        m_positionen.append(p);
        schluessel.append(Schluessel(p));
        // The cells must follow kSpalten one by one. A null Verfallzeit becomes an empty cell,
        // which keeps it apart from a stored 0.
        zeilen.append({ QString::number(p.bestellNr), QString::number(p.position), p.artikelNr,
            r.text(QStringLiteral("ArtikelbezKurz")).trimmed(), bestellt.toGerman(), geliefert.toGerman(), zahl2(p.preis),
            pe.toGerman(), zahl2(p.positionswert), p.rabatt.toString(Notation::German, 2, Rounding::HalfAwayFromZero),
            p.chargeEigene, p.chargeLieferant, QString::number(p.lagerID), r.text(QStringLiteral("Lager")).trimmed(),
            QString::number(p.standortID), r.text(QStringLiteral("Name1")).trimmed(),
            printing::Listenfenster::DatumText(p.lieferdatum), QString::number(p.mengeneinheitID), QString::number(p.waehrungsID),
            QString::number(p.preiseinheitID),
            r.isNull(QStringLiteral("Verfallzeit")) ? QString() : QString::number(p.verfallzeit),
            QString::number(p.bestelljahr) });
    }
    // each row keeps the key of its position: the list may be sorted by any column
    lv->addItems(zeilen, schluessel);
}

// Without a selected row m_ergebnis stays as Aufruf left it, namely empty, and the window closes
// with no position taken.
void frmBestellpositionenLager::Uebernehmen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvPositionen"));
    const int row = lv->selectedRow();
    if (row >= 0) {
        // The row number cannot serve as an index into m_positionen once the list has been sorted,
        // so the key is compared instead.
        const QString gewaehlt = lv->key(row);
        for (const Bestellposition& p : std::as_const(m_positionen))
            if (Schluessel(p) == gewaehlt)
                m_ergebnis = p;
    }
    close();
}

void frmBestellpositionenLager::closeEvent(QCloseEvent* event)
{
    // The base class goes first because it may refuse the close. Sending Geschlossen regardless
    // would end the dialog around a window that is still meant to be open.
    printing::Listenfenster::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT Geschlossen();
}

// Position 10 of order 4711 in order year 2023 gives "2023/4711/10". With the year in front, the
// same order number in another year has a different key.
QString frmBestellpositionenLager::Schluessel(const Bestellposition& p)
{
    return QStringLiteral("%1/%2/%3").arg(p.bestelljahr).arg(p.bestellNr).arg(p.position);
}

std::optional<Bestellposition> frmBestellpositionenLager::Auswaehlen(Session& session, ui::Dialogs& dialogs,
    services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent, const QString& lieferantID)
{
    QDialog dialog(parent);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fenster = new frmBestellpositionenLager(session, dialogs, search, std::move(dokumentation), &dialog);
    layout->addWidget(fenster);
    // The dialog is accepted whether or not a position was taken, so its return code says nothing
    // about the choice; that is read from ergebnis().
    connect(fenster, &frmBestellpositionenLager::Geschlossen, &dialog, &QDialog::accept);
    fenster->Aufruf(lieferantID);
    dialog.setWindowTitle(fenster->windowTitle());
    fenster->show();
    dialog.exec();
    // closed by the dialog's own close box: the window closes as well (its list keeps its widths)
    if (!fenster->isHidden())
        fenster->close();
    // ergebnis() gives a reference into fenster. The return value is copied from it before the
    // local dialog goes out of scope and destroys fenster as its child.
    return fenster->ergebnis();
}

} // namespace tarvik::warehouse
