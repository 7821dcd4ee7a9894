/*
 * Builds the window that creates the bins of one zone in a single run and lists the bins the zone
 * holds. The constructor lays out the controls, binds the run to a function-box entry and connects
 * the combos, so that a choice refills the combo below it. A run reads the boxes into one
 * Stellplatzanlage, checks them and hands them to modStellplatzanlage, which reports back through
 * a callback that moves the progress bar and the position boxes. The run and the filling of a long
 * list both pump the event loop, so they share m_laeuft, which keeps the window from closing
 * meanwhile.
 */
#include "warehouse/structure/frmStellplatzanlageAutomatisch.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/structure/modStellplatzanlage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tarvik::warehouse {

using services::frame::Action;
using services::frame::FunctionEntry;
using services::frame::KeyBinding;
using services::frame::WindowSettings;

namespace {
// Rows the list takes at once when it fills a zone of many bins.
constexpr qsizetype kZeilenJeTeil = 2000;
// The position in this list is also the grid row and, with 20 added, the caption index: cmbLager
// at index 2 sits in row 2 beside lblDaten(22). The constructor's loop counts to 5, so a further
// name needs a change there and in retranslateUi.
const char* const kKombos[] = { "cmbMandanten", "cmbStandorte", "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" };
// Start values by txtDaten index: 0 to 2 the first position, 3 to 5 the end of the range, 6 to 8
// length, height and width, 9 the maximum weight.
const char* const kVorgaben[] = { "1", "1", "1", "1", "1", "2", "0", "0", "0", "1000" };
} // namespace

// Static, so it knows no window of its own: the run comes in as a callback and is bound to entry
// 1, while the other entries use actions of the frame.
WindowSettings frmStellplatzanlageAutomatisch::Einstellungen(std::function<void()> anlegen)
{
    WindowSettings w;
    w.table = QStringLiteral("Stellplaetze");
    w.key = { QStringLiteral("Stellplatz"), QString(), QString(), KeyBinding::Mode::Typed };
    w.createMode = false;
    w.editKind = 3;
    w.lockBox.clear();
    w.auditColumns = false;
    w.changeReasons = false;
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern der automatischen Stellplätze");
    w.speichern.funktion = QStringLiteral("DatenAnlegenStellplaetze");
    // Entries without a handler keep the empty default for custom; the frame picks their work by
    // the action alone.
    const auto entry = [](const char* id, Action action, std::function<void()> custom = {}) {
        FunctionEntry e;
        e.kind = 3;
        e.id = QString::fromLatin1(id);
        e.action = action;
        e.custom = std::move(custom);
        return e;
    };
    w.functions = { entry("1", Action::Custom, std::move(anlegen)), entry("2", Action::MarkMandatory),
        entry("3", Action::Documentation), entry("4", Action::CaptureCaptions) };
    return w;
}

// The order of the steps matters: retranslateUi, the start values and Kaskade find the controls by
// name, so all of them have to be built first.
frmStellplatzanlageAutomatisch::frmStellplatzanlageAutomatisch(Session& session, ui::Dialogs& dialogs,
    services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(
        QStringLiteral("frmStellplatzanlageAutomatisch"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* daten = ui::makeControl<ui::Frame>(this, QStringLiteral("frmStellplatz"));
    auto* grid = new QGridLayout(daten);
    // The captions are one indexed family: 0 to 9 belong to the text box of the same index, 10 and
    // 11 to packing means and quantity unit, 17 and 18 to the bin count, 20 to 24 to the combos of
    // kKombos.
    const auto label = [&](int index, int row, int column) {
        grid->addWidget(ui::makeControl<QLabel>(daten, QStringLiteral("lblDaten"), index), row, column);
    };
    for (int i = 0; i < 5; ++i) {
        label(20 + i, i, 0);
        grid->addWidget(ui::makeControl<ui::LookupCombo>(daten, QString::fromLatin1(kKombos[i])), i, 1);
    }
    // first and last position side by side, below them the sizes and the capacity
    const auto feld = [&](int i, int row, int column) {
        label(i, row, column);
        auto* box = ui::makeControl<ui::TextBox>(daten, QStringLiteral("txtDaten"), i);
        box->setMaximumWidth(90);
        grid->addWidget(box, row, column + 1);
    };
    // Start and end of one part share a row: i = 1 puts txtDaten(1) into row 1 at columns 2 and 3,
    // and txtDaten(4) into the same row at columns 4 and 5.
    for (int i = 0; i < 3; ++i) {
        feld(i, i, 2);
        feld(3 + i, i, 4);
    }
    // Index 6 to 9 gives rows 3 to 6, directly below the three position rows.
    for (int i = 6; i < 10; ++i)
        feld(i, i - 3, 2);
    label(10, 5, 0);
    grid->addWidget(ui::makeControl<ui::LookupCombo>(daten, QStringLiteral("cmbPackmittelID")), 5, 1);
    label(11, 6, 0);
    grid->addWidget(ui::makeControl<ui::LookupCombo>(daten, QStringLiteral("cmbMengeneinheit")), 6, 1);
    // The combos show the client company's and the site's whole names.
    grid->setColumnMinimumWidth(1, 220);
    grid->setColumnStretch(1, 1);
    grid->addWidget(ui::makeControl<ui::CheckBox>(daten, QStringLiteral("chkMischstellplatzJN")), 7, 1);
    auto* anzahl = new QHBoxLayout;
    anzahl->addWidget(ui::makeControl<QLabel>(daten, QStringLiteral("lblDaten"), 17));
    anzahl->addWidget(ui::makeControl<QLabel>(daten, QStringLiteral("lblDaten"), 18));
    anzahl->addStretch(1);
    grid->addLayout(anzahl, 7, 2, 1, 4);
    layout->addWidget(daten);

    auto* bar = new QProgressBar(this);
    // The list filling and the run look the bar up by this object name, so a new name has to be
    // changed there too.
    bar->setObjectName(QStringLiteral("PBar"));
    bar->setVisible(false);
    layout->addWidget(bar);

    auto* uebersicht = ui::makeControl<ui::Frame>(this, QStringLiteral("frmUebersicht"));
    auto* u = new QVBoxLayout(uebersicht);
    auto* liste = ui::makeControl<ui::ListView>(uebersicht, QStringLiteral("lvStellplaetze"));
    liste->setMinimumHeight(180);
    u->addWidget(liste);
    layout->addWidget(uebersicht, 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));

    retranslateUi();
    // A true result of the mandatory check stops here, as && then skips the run. StandMerken is
    // reached only after a run that returned true, so a refused or failed one leaves the
    // remembered state as it was.
    setSettings(Einstellungen([this] {
        // the bins written are what these entries were for: closing has nothing left to ask
        if (!services::modPflichtfelder::PflichtfelderPruefen(this->session(), db(), this->dialogs(), Pflichtfelder())
            && DatenAnlegenStellplaetze())
            StandMerken();
    }));
    for (int i = 0; i < 10; ++i) {
        auto* box = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i));
        box->setText(QString::fromLatin1(kVorgaben[i]));
        // The number is checked each time the focus leaves the box. The lambda holds its own copy
        // of the box pointer, and the window as context object ends the connection when it is
        // destroyed.
        connect(box, &ui::TextBase::focusOut, this,
            [this, box] { services::modTextfeldFormatierung::ZahlPruefen(this->session(), db(), this->dialogs(), *box); });
    }
    Kaskade();
}

// Works by control name alone and can be called again once the controls exist. The "0" of
// lblDaten(18) is just the start value of the count, which StellplaetzeAnzeigen replaces.
void frmStellplatzanlageAutomatisch::retranslateUi()
{
    setWindowTitle(QStringLiteral("Automatische Stellplatzanlage"));
    const std::pair<const char*, const char*> texte[] = {
        { "frmStellplatz", "Stellplatz" },
        { "lblDaten(20)", "Mandant:" },
        { "lblDaten(21)", "Standort:" },
        { "lblDaten(22)", "Lager:" },
        { "lblDaten(23)", "Lagerbereich:" },
        { "lblDaten(24)", "Lagerzone:" },
        { "lblDaten(0)", "Von Gang:" },
        { "lblDaten(1)", "Fach:" },
        { "lblDaten(2)", "Ebene:" },
        { "lblDaten(3)", "Anzahl Gänge:" },
        { "lblDaten(4)", "Fächer:" },
        { "lblDaten(5)", "Ebenen:" },
        { "lblDaten(6)", "Länge:" },
        { "lblDaten(7)", "Höhe:" },
        { "lblDaten(8)", "Breite:" },
        { "lblDaten(9)", "Gewicht (max):" },
        { "lblDaten(10)", "Packart:" },
        { "lblDaten(11)", "Mengeneinheit:" },
        { "lblDaten(17)", "Anzahl der Stellplätze:" },
        { "lblDaten(18)", "0" },
        { "chkMischstellplatzJN", "Mischstellplatz" },
        { "frmUebersicht", "Stellplatz-Übersicht" },
    };
    // The captions contain umlauts and are read as UTF-8; fromLatin1, used elsewhere for plain
    // names, would garble them.
    for (const auto& [name, text] : texte)
        ui::setCaption(control(QString::fromUtf8(name)), QString::fromUtf8(text));
}

// A combo that is missing and one without a choice both give an empty string. Callers test for
// that with isEmpty or let toInt turn it into 0.
QString frmStellplatzanlageAutomatisch::wert(const QString& combo) const
{
    auto* box = control<ui::LookupCombo>(combo);
    return box && box->hasValue() ? box->value() : QString();
}

// Connects the combos from the top down: client, site, warehouse, area, zone. A handler refills
// only the combo directly below, and the further levels follow when that one gets a choice of its
// own.
void frmStellplatzanlageAutomatisch::Kaskade()
{
    using services::modComboboxen::ComboboxNeuFuellen;
    const auto bei = [this](const char* name, std::function<void()> handler) {
        auto* box = control<ui::LookupCombo>(QString::fromLatin1(name));
        // An index below 0 or a combo without a value is passed over, so clearing a choice starts
        // no refill. Box and handler are captured by copy because the connection outlives this
        // method.
        connect(box, &ui::LookupCombo::listIndexChanged, this, [box, handler](int index) {
            if (index >= 0 && box->hasValue())
                handler();
        });
    };
    // A function instead of a value, so that the client is read when a handler runs and not once
    // at the time of connecting.
    const auto mandant = [this] { return wert(QStringLiteral("cmbMandanten")); };
    bei("cmbMandanten", [this, mandant] {
        ComboboxNeuFuellen(
            session(), db(), dialogs(), *this, QStringLiteral("Standorte"), QStringLiteral("zrp_Standorte"), mandant(), false);
        // The session's site is chosen after the refill, when the new list of sites is in the
        // combo.
        control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->setValue(QString::number(session().lngStandort));
    });
    bei("cmbStandorte", [this, mandant] {
        ComboboxNeuFuellen(
            session(), db(), dialogs(), *this, QStringLiteral("Lager"), QStringLiteral("zrp_Lager"), mandant(), false);
        // With no zone chosen this call empties the list and updates the count, so the bins of an
        // earlier choice do not stay on screen.
        StellplaetzeAnzeigen();
    });
    bei("cmbLager", [this, mandant] {
        ComboboxNeuFuellen(session(), db(), dialogs(), *this, QStringLiteral("Lagerbereiche"),
            QStringLiteral("zrp_Lagerbereiche"), mandant(), false);
    });
    bei("cmbLagerbereiche", [this, mandant] {
        ComboboxNeuFuellen(
            session(), db(), dialogs(), *this, QStringLiteral("Lagerzonen"), QStringLiteral("zrp_Lagerzonen"), mandant(), false);
        StellplaetzeAnzeigen();
    });
    bei("cmbLagerzonen", [this] { StellplaetzeAnzeigen(); });
}

// Fills only the lists that need nothing but the client. Sites, warehouses, areas and zones are
// left to the handlers connected in Kaskade.
void frmStellplatzanlageAutomatisch::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Packmittel"), QStringLiteral("zrp_Packmittel"), mandant, false);
    ComboboxFuellen(
        s, db(), dialogs(), *this, QStringLiteral("Mengeneinheit"), QStringLiteral("zrp_Mengeneinheit"), mandant, false);
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    auto* mandanten = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    mandanten->setValue(mandant);
    // the log-in client only
    services::modPflichtfelder::FelderSperren(true, { mandanten });
}

// Brings the list in line with the present choice; without a zone that means headers, no rows and
// a count of 0.
void frmStellplatzanlageAutomatisch::NachTabelleOeffnen(bool)
{
    control(QStringLiteral("PBar"))->setVisible(false);
    StellplaetzeAnzeigen();
}

void frmStellplatzanlageAutomatisch::NachOeffnen(bool)
{
    // Client and site are preset: the choice starts with the warehouse.
    control(QStringLiteral("cmbLager"))->setFocus(Qt::OtherFocusReason);
}

// Gives 17 controls: five combos, ten number boxes, packing means and quantity unit. The mixed
// flag is left out because unticked is a valid entry as well. The handler of entry 1 checks this
// list before the run reads the same controls.
QList<QWidget*> frmStellplatzanlageAutomatisch::Pflichtfelder() const
{
    QList<QWidget*> list;
    for (const char* name : kKombos)
        list.append(control(QString::fromLatin1(name)));
    for (int i = 0; i < 10; ++i)
        list.append(control(ui::controlName(QStringLiteral("txtDaten"), i)));
    list.append(control(QStringLiteral("cmbPackmittelID")));
    list.append(control(QStringLiteral("cmbMengeneinheit")));
    return list;
}

void frmStellplatzanlageAutomatisch::closeEvent(QCloseEvent* event)
{
    // The event loop is pumped from inside the run and the list filling, so a close accepted here
    // could take the controls away from code that is still using them. The request is dropped, not
    // postponed: the window has to be closed again afterwards.
    if (m_laeuft) {
        event->ignore();
        return;
    }
    MaintenanceWindow::closeEvent(event);
}

// Sets up the columns once, empties the rows and reads the chosen zone anew. The count is taken
// from the list itself at the end, so it also holds when no zone is chosen.
void frmStellplatzanlageAutomatisch::StellplaetzeAnzeigen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    // At most one column means the list is not set up yet. Later calls keep the 13 columns and
    // replace only the rows.
    if (liste->columnCount() <= 1) {
        liste->clearAll();
        // wide enough for each header
        const std::pair<const char*, int> spalten[] = { { "Platz", 1100 }, { "Gang", 650 }, { "Fach", 650 }, { "Ebene", 750 },
            { "Länge", 750 }, { "Höhe", 750 }, { "Breite", 750 }, { "Packart", 1300 }, { "Mengeneinheit", 1700 },
            { "Gesperrt", 1050 }, { "Datum Sperre", 1500 }, { "Inventur", 1050 }, { "Datum In.", 1400 } };
        for (const auto& [titel, breite] : spalten)
            liste->addColumn(QString::fromUtf8(titel), breite);
    }
    liste->clearItems();
    const QString zone = wert(QStringLiteral("cmbLagerzonen"));
    if (!zone.isEmpty()) {
        // The client is taken from the session, as in the run, while site, warehouse, area and
        // zone come from the combos.
        const db::RowSet rs = db().call(QStringLiteral("zrp_Stellplaetze"),
            { { QStringLiteral("@LagerID"), wert(QStringLiteral("cmbLager")).toInt() },
                { QStringLiteral("@Mandant"), session().lngMandant },
                { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")).toInt() },
                { QStringLiteral("@LagerbereichID"), wert(QStringLiteral("cmbLagerbereiche")).toInt() },
                { QStringLiteral("@LagerzoneID"), zone.toInt() } });
        // A value that is no decimal gives an empty cell instead of a 0 that could be taken for a
        // size.
        const auto zahl = [](const QVariant& v) {
            const std::optional<Decimal> d = Decimal::fromVariant(v);
            return d ? d->toGerman() : QString();
        };
        const auto datum = [](const QVariant& v) { return MaintenanceWindow::datumText(db::values::date(v)); };
        const auto x
            = [](const db::Row& r, const char* c) { return r.boolean(QString::fromLatin1(c)) ? QStringLiteral("X") : QString(); };
        // A zone of many bins (a run makes up to 100,000) fills in parts: the bar shows the busy
        // state and the window is painted between them; input waits, as during a run.
        auto* bar = qobject_cast<QProgressBar*>(control(QStringLiteral("PBar")));
        // Exactly 2000 rows still go in at once without the bar; 2001 rows are filled in two
        // parts.
        const bool inTeilen = rs.size() > kZeilenJeTeil;
        // The run calls this method while its own flag is still set. Putting back the earlier
        // value instead of false keeps the window locked until the run itself has ended.
        const bool liefSchon = m_laeuft;
        m_laeuft = true;
        // The destructor runs on each way out of the block, exceptions included, so neither the
        // flag nor the busy bar can be left standing. The bar is hidden only if this call has
        // shown it.
        const struct Ende {
            bool& laeuft;
            bool vorher;
            QProgressBar* bar;
            bool versteckt;
            ~Ende()
            {
                laeuft = vorher;
                if (versteckt)
                    bar->setVisible(false);
            }
        } ende { m_laeuft, liefSchon, bar, inTeilen };
        if (inTeilen) {
            // Qt draws a range of 0 to 0 as a busy display without a value; a later run sets its
            // own range again.
            bar->setRange(0, 0);
            bar->setVisible(true);
        }
        QList<QStringList> zeilen;
        QStringList schluessel;
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const db::Row r = rs.row(i);
            // The cells have to follow the order of the 13 columns above, since they are matched
            // by position.
            zeilen.append({ r.text(QStringLiteral("Stellplatz")), r.text(QStringLiteral("Gang")), r.text(QStringLiteral("Fach")),
                r.text(QStringLiteral("Ebene")), zahl(r.value(QStringLiteral("Laenge"))), zahl(r.value(QStringLiteral("Hoehe"))),
                zahl(r.value(QStringLiteral("Breite"))), r.text(QStringLiteral("Packmittel")),
                r.text(QStringLiteral("Mengeneinheit")), x(r, "SperreJN"), datum(r.value(QStringLiteral("DatumSperre"))),
                x(r, "InventurJN"), datum(r.value(QStringLiteral("DatumInventur"))) });
            // The bin name doubles as the row key. Both lists grow and are cleared together, so
            // that key and row keep the same index.
            schluessel.append(zeilen.last().first());
            // The second condition sends off the last, shorter part: 4500 rows go in as 2000, 2000
            // and 500. With 4000 rows both conditions hold at the last row, and the part is still
            // added just once.
            if (zeilen.size() == kZeilenJeTeil || i + 1 == rs.size()) {
                liste->addItems(zeilen, schluessel);
                zeilen.clear();
                schluessel.clear();
                if (inTeilen)
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        }
    }
    // The German locale groups the digits, so 12000 bins are shown as 12.000.
    ui::setCaption(control(QStringLiteral("lblDaten(18)")), QLocale(QLocale::German).toString(liste->rowCount()));
}

// Reads and checks all boxes first, so a bad number or an oversized range ends the method before
// the database run starts. Failures of the run are turned into messages here, and the method then
// returns false.
bool frmStellplatzanlageAutomatisch::DatenAnlegenStellplaetze()
{
    Session& s = session();
    // Empty text, letters, a number too large for int and a negative number all clear ok. It is
    // never set back to true, so one bad box is enough, whatever the later ones hold.
    const auto ganz = [this](int i, bool* ok) {
        const QString t = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i))->text().trimmed();
        bool gut = false;
        const int v = t.toInt(&gut);
        if (!gut || v < 0)
            *ok = false;
        return v;
    };
    // The same rule for decimals. The zero returned for unreadable text only fills the field, as
    // the cleared ok stops the run before it is used.
    const auto dezimal = [this](int i, bool* ok) {
        const std::optional<Decimal> d
            = Decimal::parse(control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i))->text());
        if (!d || d->isNegative())
            *ok = false;
        return d.value_or(Decimal());
    };
    bool ok = true;
    modStellplatzanlage::Stellplatzanlage a;
    a.mandant = s.lngMandant;
    a.standortID = wert(QStringLiteral("cmbStandorte")).toInt();
    a.lagerID = wert(QStringLiteral("cmbLager")).toInt();
    a.lagerbereichID = wert(QStringLiteral("cmbLagerbereiche")).toInt();
    a.lagerzoneID = wert(QStringLiteral("cmbLagerzonen")).toInt();
    // Each position is read as aisle, compartment, level. The start values give 1/1/1 for von and
    // 1/1/2 for bis.
    a.von = { ganz(0, &ok), ganz(1, &ok), ganz(2, &ok) };
    a.bis = { ganz(3, &ok), ganz(4, &ok), ganz(5, &ok) };
    a.laenge = dezimal(6, &ok);
    a.hoehe = dezimal(7, &ok);
    a.breite = dezimal(8, &ok);
    a.gewichtMax = dezimal(9, &ok);
    a.packmittelID = wert(QStringLiteral("cmbPackmittelID")).toInt();
    a.mengeneinheitID = wert(QStringLiteral("cmbMengeneinheit")).toInt();
    a.mischstellplatz = control<ui::CheckBox>(QStringLiteral("chkMischstellplatzJN"))->isChecked();
    if (!ok) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 15, ui::Icon::Critical);
        return false;
    }
    if (!modStellplatzanlage::ImRahmen(a.von, a.bis)) {
        // refused before anything is written: the end boxes keep the range to be mended
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), modStellplatzanlage::kMeldungZuGross, ui::Icon::Critical);
        return false;
    }
    auto* bar = qobject_cast<QProgressBar*>(control(QStringLiteral("PBar")));
    const qint64 n = modStellplatzanlage::Anzahl(a.von, a.bis);
    // The maximum is at least 1, because with n = 0 the range 0 to 0 would turn the bar into the
    // busy display. The bar is shown only from two bins on.
    bar->setRange(0, int(std::max<qint64>(n, 1)));
    bar->setValue(0);
    bar->setVisible(n >= 2);
    // The bar moves with each statement of the run, and the window is painted meanwhile; input
    // waits until the run has ended, and so does closing the window (closeEvent).
    m_laeuft = true;
    // Clears the flag on each return below and also when an exception leaves the method; a flag
    // left set would make closeEvent refuse for good.
    const struct Ende {
        bool& laeuft;
        ~Ende() { laeuft = false; }
    } ende { m_laeuft };
    // The position boxes show the bin being created, and after a failure the bin that failed.
    const auto zeigen = [this](const modStellplatzanlage::Position& p) {
        const int teile[] = { p.gang, p.fach, p.ebene };
        for (int i = 0; i < 3; ++i)
            control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i))->setText(QString::number(teile[i]));
    };
    // Position and bar are updated before the events are processed, so the repaint shows the new
    // state. Input events stay queued, which keeps a click on entry 1 from starting a second run
    // inside this one.
    const auto fortschritt = [bar, zeigen](qint64 geschrieben, qint64, const modStellplatzanlage::Position& position) {
        zeigen(position);
        bar->setValue(int(geschrieben));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // a failure that is no refusal: logged, then message 1 (0 when the log row was not written)
    const auto melden = [this, &s](const db::DbError& e) {
        const bool geschrieben = services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer,
            QDateTime::currentDateTime(), QStringLiteral("DatenAnlegenStellplaetze aus: ") + systemName(),
            QStringLiteral("Fehler beim Speichern der automatischen Stellplätze"), e.oldNumber(), e.description(), s.strAnwender,
            false, 0);
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), geschrieben ? 1 : 0, ui::Icon::Critical);
    };
    // The handlers go from the special to the general: a Stellplatzfehler is also handled as a
    // DbError, so its handler has to stand before that of DbError to be reached.
    try {
        modStellplatzanlage::StellplaetzeAnlegen(s, db(), a, fortschritt);
    } catch (const db::Refusal& e) {
        // A refusal brings its own message number, so it is shown as it is and not logged.
        bar->setVisible(false);
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), e.meldung(), ui::Icon::Critical);
        return false;
    } catch (const modStellplatzanlage::Stellplatzfehler& f) {
        // The run ended at the bin that failed; the bins before it stay. The boxes show that bin,
        // so the run can go on from there, and the bar how far it came.
        zeigen(f.position());
        bar->setValue(int(f.geschrieben()));
        if (f.category() == db::ErrorCategory::Integrity) {
            // the bin is named only when the zone holds one of that name
            QString text = services::modLogbuch::Meldung(s, db(), 21);
            // The text is put together by hand to add a second line made of the frame's caption
            // and the bin name, for example "Stellplatz: " followed by the name.
            if (f.vorhanden())
                text += u'\n' + ui::caption(control(QStringLiteral("frmStellplatz"))).value_or(QString()) + QStringLiteral(": ")
                    + f.stellplatz();
            dialogs().message(text, ui::Icon::Critical, ui::kTitle);
            return false;
        }
        melden(f);
        return false;
    } catch (const db::DbError& e) {
        // This error carries no position, so the boxes stay as they are, the bar goes, and message
        // 21 is shown without a bin name.
        bar->setVisible(false);
        if (e.category() == db::ErrorCategory::Integrity) {
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 21, ui::Icon::Critical);
            return false;
        }
        melden(e);
        return false;
    }
    bar->setValue(int(n));
    bar->setVisible(false);
    services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 0, ui::Icon::Information);
    // The callback has left the last reported bin in the position boxes. They go back to 1, the
    // same as their start values, while the end of the range, sizes and capacity stay for a next
    // run.
    for (int i = 0; i < 3; ++i)
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i))->setText(QStringLiteral("1"));
    StellplaetzeAnzeigen();
    // A range without any bin gives false, and the caller then does not mark the entries as
    // settled.
    return n > 0;
}

} // namespace tarvik::warehouse
