/*
 * Builds and runs the shared parts of list windows: a selection frame on top, lists filled from
 * database rows, an export and a report print. A derived window first creates its controls
 * (AuswahlErstellen, or KontrolleAnlegen for the whole layout) and then presets them with
 * AuswahlFuellen, which looks them up by name. Changes in the selection go through signal handlers
 * that update the status range or calendar week and then call the window's own load function,
 * which reads the choices back and passes its rows to ListeFuellen. A helper object repeats that
 * load when the window comes back to the front, so the load function must bear being called at any
 * such moment.
 */
#include "printing/Listenfenster.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/lookup/LookupKeys.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/Spaltenkopf.h"
#include "ui/TextBox.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvik::printing {

using services::frame::Action;
using services::frame::FunctionEntry;

namespace {

// Keeps a list window's list as the other windows left the rows: the selection's list is loaded
// again after each function run with "Ausführen", whenever the window comes to the front again
// (its frame in the main window's area becomes the active one, or, on its own, the window
// becomes the active window) and whenever it is shown again (its Aufruf); each list's marked
// row stays marked where it is still listed (by its first two cells: number and year, or number
// and partner). A window whose list holds a person's work (ticks, edited quantities) sets its
// property "ListeAuffrischen" to false.
class Auffrischer : public QObject {
public:
    // The window is the parent, so this object is deleted with it and the reference m_fenster
    // stays valid for its lifetime. AuswahlErstellen creates it with new and keeps no pointer.
    Auffrischer(Listenfenster& fenster, std::function<void()> neuLaden)
        : QObject(&fenster)
        , m_fenster(fenster)
        , m_neuLaden(std::move(neuLaden))
    {
        fenster.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_fenster)
            return false;
        // m_verbunden is still false at the first show, so that one goes to the branch below,
        // which connects the signals but loads nothing. Each later show loads the list.
        if (event->type() == QEvent::Show && m_verbunden) {
            // shown again by its Aufruf (its menu entry chosen while it is open): the frame
            // that is in front already does not become active, so the list is read here
            auffrischen();
        } else if (event->type() == QEvent::Show) {
            // connected once the window is open, so that the window's own action runs first
            m_verbunden = true;
            // Qt calls directly connected slots in the order they were connected. A connection
            // made before the window's own would read the rows before the function has changed
            // them.
            if (auto* knopf = m_fenster.findChild<QAbstractButton*>(QStringLiteral("cmdAusfuehren")))
                connect(knopf, &QAbstractButton::clicked, this, [this] { auffrischen(); });
            if (auto* rahmen = qobject_cast<QMdiSubWindow*>(m_fenster.parentWidget()))
                connect(rahmen, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates alt, Qt::WindowStates neu) {
                    // The signal also comes when the frame is maximized or restored. Comparing
                    // both states lets through just the change from not active to active, so
                    // resizing a frame that is already in front loads nothing.
                    if (!alt.testFlag(Qt::WindowActive) && neu.testFlag(Qt::WindowActive))
                        auffrischen();
                });
        } else if (event->type() == QEvent::ActivationChange && m_fenster.isWindow() && m_fenster.isActiveWindow()) {
            // For a window that stands on its own. Inside an MDI frame isWindow() is false, and
            // the frame's state signal above does this work.
            auffrischen();
        }
        // The event is watched, not consumed: the window still handles it itself.
        return false;
    }

private:
    void auffrischen()
    {
        // A property that was not set is an invalid QVariant and counts as permission; it takes an
        // explicit false to stop the refresh. The property is read at each call, so a window may
        // switch it while it is open.
        const QVariant erlaubt = m_fenster.property("ListeAuffrischen");
        if (!m_neuLaden || !m_fenster.isVisible() || m_laeuft || (erlaubt.isValid() && !erlaubt.toBool()))
            return;
        // Blocks a second refresh while the first one runs, for instance when a message shown by
        // the load closes and hands the activation back to the window.
        m_laeuft = true;
        // The unit separator between the two cells keeps different rows apart: without it "1" +
        // "23" and "12" + "3" would both give "123".
        const auto schluessel
            = [](const ui::ListView& lv, int row) -> QString { return lv.text(row, 0) + QChar(u'\x1f') + lv.text(row, 1); };
        // The marked rows are noted before the load, because it empties the lists. The two
        // containers run in parallel, one key for each list with a marked row; QPointer turns null
        // if the load deletes a list.
        QList<QPointer<ui::ListView>> listen;
        QStringList markiert;
        for (ui::ListView* lv : m_fenster.findChildren<ui::ListView*>()) {
            const int row = lv->selectedRow();
            if (row < 0 || row >= lv->rowCount())
                continue;
            listen.append(QPointer<ui::ListView>(lv));
            markiert.append(schluessel(*lv, row));
        }
        m_neuLaden();
        for (qsizetype i = 0; i < listen.size(); ++i) {
            ui::ListView* lv = listen.at(i).data();
            if (!lv || lv->selectedRow() >= 0)
                continue; // the load marked a row itself
            for (int row = 0; row < lv->rowCount(); ++row)
                if (schluessel(*lv, row) == markiert.at(i)) {
                    // The first row with the same key is marked, also when several rows share it.
                    // If the row is no longer listed, nothing is marked.
                    lv->setSelectedRow(row);
                    break;
                }
        }
        m_laeuft = false;
    }

    Listenfenster& m_fenster;
    std::function<void()> m_neuLaden;
    bool m_verbunden = false;
    bool m_laeuft = false;
};

} // namespace

Listenfenster::Listenfenster(const QString& systemName, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(systemName, session, dialogs, search, std::move(dokumentation), parent)
{
}

QString Listenfenster::Zelle(const QVariant& value, Form form)
{
    // Wie and Text share one path and differ just in the trimming of plain text; numbers and dates
    // are recognised by the type of the value, not by the column's form.
    switch (form) {
    case Form::Wie:
    case Form::Text:
        // numbers grouped with the German comma and dates without a time nobody gave, as every
        // list shows them; a text of Form::Text without its padding
        if (db::values::isNull(value))
            return {};
        if (Decimal::isDecimal(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return services::modSprache::ZahlText(value);
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
            return services::modSprache::DatumText(db::values::date(value));
        return form == Form::Text ? db::values::text(value).trimmed() : db::values::text(value);
    // A value that cannot be read as a number gives an empty cell, not "0,00". Halves round away
    // from zero: 1234.565 shows as "1.234,57", -0.125 as "-0,13".
    case Form::Zahl: {
        const std::optional<Decimal> d = Decimal::fromVariant(value);
        return d ? d->toString(Notation::German, 2, Rounding::HalfAwayFromZero, true) : QString();
    }
    case Form::Marke:
        return db::values::boolean(value) ? QStringLiteral("X") : QString();
    // Drops the time of day, unlike Zeitpunkt; a value without a valid date gives an empty cell.
    case Form::Datum: {
        const QDateTime d = db::values::date(value);
        return d.isValid() ? DatumText(d.date()) : QString();
    }
    case Form::Zeitpunkt:
        // SQLite hands a stored time as its text ("2026-12-18 05:26:00.039"), PostgreSQL as a
        // time: both are shown alike
        return services::modSprache::DatumText(db::values::date(value));
    }
    return {};
}

QString Listenfenster::Betragszelle(const Decimal& value)
{
    return value.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

QString Listenfenster::Zahlzelle(const Decimal& value)
{
    // -1 in place of a number of decimals keeps the places the value has, where Betragszelle fixes
    // them at two.
    return value.toString(Notation::German, -1, Rounding::HalfAwayFromZero, true);
}

QString Listenfenster::Namensteil(const QString& text)
{
    QString t = text;
    // Each forbidden character becomes one "_", so "12/2026" gives "12_2026". Tabs and line breaks
    // belong to the control characters and are replaced here, before trimmed() could remove them
    // at the ends.
    t.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    // Single points stay ("Nr. 5"), pairs are replaced: "a..b" becomes "a_b" and "..." becomes
    // "_.". The result may be empty when the text is empty or blank.
    while (t.contains(QStringLiteral("..")))
        t.replace(QStringLiteral(".."), QStringLiteral("_"));
    return t.trimmed();
}

ui::LookupCombo* Listenfenster::kombo(const QString& name) const
{
    return control<ui::LookupCombo>(name);
}

QString Listenfenster::wert(const QString& combo) const
{
    // A combo that the window does not have and one without a choice both give "", so callers need
    // no null check.
    auto* box = kombo(combo);
    return box && box->hasValue() ? box->value() : QString();
}

QString Listenfenster::anzeige(const QString& combo) const
{
    auto* box = kombo(combo);
    return box && box->hasValue() ? box->text() : QString();
}

ui::LookupCombo* Listenfenster::KomboAnlegen(
    QWidget* owner, QGridLayout* grid, int row, int column, const QString& name, int labelIndex)
{
    // Takes two grid columns: the label in `column`, the combo in the one after it. Signals are
    // left to the caller to connect.
    grid->addWidget(ui::makeControl<QLabel>(owner, QStringLiteral("lblDaten"), labelIndex), row, column);
    auto* box = ui::makeControl<ui::LookupCombo>(owner, name);
    box->setMinimumWidth(200);
    grid->addWidget(box, row, column + 1);
    return box;
}

void Listenfenster::SpaltenSetzen(ui::ListView& liste, const QList<Spalte>& spalten)
{
    // The columns count as set when their number and the first heading agree; the other headings
    // are not compared. A window that switches one list between two column tables must therefore
    // give them different counts or different first headings. The early return also leaves the
    // existing columns untouched on a reload.
    if (liste.columnCount() == spalten.size() && liste.headerText(0) == ui::Spaltenkopf(QString::fromUtf8(spalten.first().kopf)))
        return;
    liste.clearAll();
    // Headings are read as UTF-8 and may hold umlauts; the source names are read as Latin-1, here
    // and in ListeFuellen.
    for (const Spalte& s : spalten)
        liste.addColumn(QString::fromUtf8(s.kopf), s.breite, QString::fromLatin1(s.quelle));
}

void Listenfenster::ListeFuellen(ui::ListView& liste, const QList<Spalte>& spalten, const db::RowSet& rs)
{
    SpaltenSetzen(liste, spalten);
    // Removes the rows and keeps the columns, so an empty `rs` leaves an empty list under its
    // headings.
    liste.clearItems();
    QList<QStringList> zeilen;
    zeilen.reserve(rs.size());
    for (const db::Row r : rs) {
        // The cells follow the order of `spalten`. The refresh recognises a row by cells 0 and 1,
        // so the first two columns should together identify it.
        QStringList z;
        z.reserve(spalten.size());
        for (const Spalte& s : spalten)
            z.append(Zelle(r.value(QString::fromLatin1(s.quelle)), s.form));
        zeilen.append(z);
    }
    liste.addItems(zeilen);
}

ui::Frame* Listenfenster::AuswahlErstellen(const Listenauswahl& auswahl, std::function<void()> neuLaden)
{
    // A copy is kept because AuswahlFuellen runs later and needs the same choices, after the
    // caller's object may be gone.
    m_auswahl = auswahl;
    new Auffrischer(*this, neuLaden);
    m_vaVon = auswahl.vaVon;
    m_vaBis = auswahl.vaBis;
    auto* rahmen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmAuswahl"));
    m_raster = new QGridLayout(rahmen);
    const int kombos = int(auswahl.kombos.size());
    for (int i = 0; i < kombos; ++i) {
        const QString name = auswahl.kombos.at(i);
        ui::LookupCombo* box = KomboAnlegen(rahmen, m_raster, i, 0, name, i);
        if (name == QLatin1String("cmbMandanten")) {
            // This handler does not call neuLaden itself: setting the site below changes the site
            // combo, whose own handler loads the list. The site combo is looked up when the signal
            // comes, since it may be created after this one in the loop.
            connect(box, &ui::LookupCombo::listIndexChanged, this, [this, box](int index) {
                if (index < 0 || !box->hasValue() || !kombo(QStringLiteral("cmbStandorte")))
                    return;
                // The sites of the chosen client company, by the key that fills the site combo.
                const services::lookup::LookupKey* key
                    = services::lookup::forTarget(db(), services::lookup::Filler::Main, u"cmbStandorte");
                if (!key || key->procedures.isEmpty())
                    return;
                Session& s = session();
                services::modComboboxen::ComboboxNeuFuellen(
                    s, db(), dialogs(), *this, key->key, key->procedures.first(), wert(QStringLiteral("cmbMandanten")), false);
                kombo(QStringLiteral("cmbStandorte"))->setValue(QString::number(s.lngStandort));
            });
        } else if (name == QLatin1String("cmbVA")) {
            // The range must be stored before neuLaden runs, because the load reads it through
            // vaVon() and vaBis(). A cleared choice (index -1) keeps the last range and loads
            // nothing.
            connect(box, &ui::LookupCombo::listIndexChanged, this, [this, box, neuLaden](int index) {
                if (index < 0)
                    return;
                m_vaVon = box->currentCell(u"VAVon").toInt();
                m_vaBis = box->currentCell(u"VABis").toInt();
                neuLaden();
            });
        } else {
            connect(box, &ui::LookupCombo::listIndexChanged, this, [neuLaden](int) { neuLaden(); });
            // Where a typed date waits for the next load, the person's choice of a row loads the
            // list also when it is the row chosen already (the site chosen again).
            if (!auswahl.datumLaedt)
                connect(box, &ui::LookupCombo::clicked, this, [neuLaden] { neuLaden(); });
        }
    }
    if (auswahl.zeitraum) {
        for (int i = 0; i < 2; ++i) {
            // Labels continue after the combos. With three combos they are lblDaten(3) and (4) for
            // the start and its week, (5) and (6) for the end and its week; the next free ones are
            // lblDaten(7) and txtDaten(2).
            m_raster->addWidget(ui::makeControl<QLabel>(rahmen, QStringLiteral("lblDaten"), kombos + 2 * i), i, 2);
            auto* box = ui::makeControl<ui::TextBox>(rahmen, QStringLiteral("txtDatum"), i);
            box->setFormat(ui::TextFormat::Date);
            box->setMaximumWidth(140);
            m_raster->addWidget(box, i, 3);
            m_raster->addWidget(ui::makeControl<QLabel>(rahmen, QStringLiteral("lblDaten"), kombos + 1 + 2 * i), i, 4);
            auto* woche = ui::makeControl<ui::TextBox>(rahmen, QStringLiteral("txtDaten"), i);
            woche->setLocked(true);
            woche->setMaximumWidth(50);
            m_raster->addWidget(woche, i, 5);
            // Connected after the week box exists, since the handler writes into it. The two
            // switches are captured by value because `auswahl` is a reference that ends with this
            // call.
            connect(box, &ui::TextBase::textChanged, this,
                [this, i, neuLaden, laedt = auswahl.datumLaedt, leert = auswahl.ohneDatumLeer] {
                    KalenderwocheSetzen(i);
                    // With `leert` each change loads, even while a date is half typed, and the
                    // load function then finds no range in Zeitraum(). Without it the load waits
                    // until both boxes hold dates.
                    if (laedt && (leert || Zeitraum()))
                        neuLaden();
                });
        }
    }
    if (auswahl.optionen) {
        for (int i = 0; i < 2; ++i) {
            auto* option = ui::makeControl<ui::OptionButton>(rahmen, QStringLiteral("optStatus"), i);
            m_raster->addWidget(option, i, 6);
            // Choosing one button of an exclusive pair toggles both, so `toggled` would load
            // twice; `clicked` comes once for each click.
            connect(option, &QRadioButton::clicked, this, [neuLaden] { neuLaden(); });
        }
    }
    // Column 10 takes the spare width and keeps the fields together on the left. Columns 6 to 9
    // are left for more choices; the option buttons, where used, take column 6.
    m_raster->setColumnStretch(10, 1);
    return rahmen;
}

void Listenfenster::AuswahlFuellen()
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    // Set first, because the combos and dates filled below may already start a load that reads the
    // chosen option.
    if (m_auswahl.optionen)
        control<ui::OptionButton>(QStringLiteral("optStatus(0)"))->setValue(true);
    if (m_auswahl.kombos.contains(QLatin1String("cmbMandanten")))
        services::modComboboxen::ComboboxFuellen(
            s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), mandant, false);
    if (m_auswahl.kombos.contains(QLatin1String("cmbVA")))
        Versuchen(QStringLiteral("Aufruf"), [&] {
            services::modComboFoxen2::ComboboxFuellen(s, db(), *this, QStringLiteral("zrp_VerarbeitungsstatusAnzeigen"),
                QStringLiteral("zrp_VerarbeitungsstatusAnzeigen"), mandant, false, m_auswahl.statusModul, s.strSprache);
        });
    // Puts the preset range back after the status combo is filled, in case filling it chose a row
    // and its handler stored that row's range.
    m_vaVon = m_auswahl.vaVon;
    m_vaBis = m_auswahl.vaBis;
    if (m_auswahl.zeitraum) {
        // With 7 days each way, 15 May gives 8 May to 22 May. Setting a date runs the textChanged
        // handler, which fills the calendar week and may load the list.
        control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate().addDays(-m_auswahl.tageZurueck));
        control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(QDate::currentDate().addDays(m_auswahl.tageVor));
    }
    if (auto* mandanten = kombo(QStringLiteral("cmbMandanten"))) {
        // Comes last because choosing the client refills the sites and thereby can load the list;
        // by then option, status range and dates are in place.
        mandanten->setValue(mandant);
        services::modPflichtfelder::FelderSperren(true, { mandanten });
    }
}

bool Listenfenster::StatusbereichWaehlen(qint32 status)
{
    ui::LookupCombo* box = kombo(QStringLiteral("cmbVA"));
    if (!box)
        return false;
    // Both ends belong to a range, and the first fitting row wins: with rows 0 to 10 and 11 to 20,
    // status 11 chooses the second.
    for (int r = 0; r < box->rowCount(); ++r) {
        if (box->cell(r, u"VAVon").toInt() <= status && status <= box->cell(r, u"VABis").toInt()) {
            // The row is chosen already, so choosing it again would be no change for the handler
            // to react to. The range is copied directly, without a load; it can differ from the
            // row after AuswahlFuellen has put the preset back.
            if (box->listIndex() == r) {
                m_vaVon = box->cell(r, u"VAVon").toInt();
                m_vaBis = box->cell(r, u"VABis").toInt();
            } else {
                box->setListIndex(r);
            }
            return true;
        }
    }
    return false;
}

void Listenfenster::KalenderwocheSetzen(int index)
{
    const QDate d
        = ui::TextBox::parseDate(control<ui::TextBox>(ui::controlName(QStringLiteral("txtDatum"), index))->text().trimmed());
    // weekNumber() counts by ISO 8601, so the first days of January can belong to the last week of
    // the old year: 1 January 2027 shows 53. Without a valid date the box is emptied.
    control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), index))
        ->setText(d.isValid() ? QString::number(d.weekNumber()) : QString());
}

std::optional<std::pair<QDate, QDate>> Listenfenster::Zeitraum() const
{
    // A selection built without `zeitraum` has no such boxes and so gives no range. The two dates
    // are returned as typed; their order is not compared.
    auto* von = control<ui::TextBox>(QStringLiteral("txtDatum(0)"));
    auto* bis = control<ui::TextBox>(QStringLiteral("txtDatum(1)"));
    if (!von || !bis)
        return std::nullopt;
    const QDate a = ui::TextBox::parseDate(von->text().trimmed());
    const QDate b = ui::TextBox::parseDate(bis->text().trimmed());
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    return std::pair { a, b };
}

ui::ListView* Listenfenster::ListeAnlegen(const QString& name, const QList<Spalte>& spalten, int mindesthoehe)
{
    auto* liste = ui::makeControl<ui::ListView>(this, name);
    liste->setMinimumSize(900, mindesthoehe);
    liste->setPlainBackground(Qt::white);
    // With the columns set here, a later ListeFuellen with the same table finds them in place and
    // changes just the rows.
    SpaltenSetzen(*liste, spalten);
    return liste;
}

services::frame::WindowSettings Listenfenster::KontrolleAnlegen(
    const Kontrolle& k, std::function<void()> anzeigen, std::function<void(const QString&)> ausfuehren)
{
    auto* layout = new QVBoxLayout(this);
    Listenauswahl auswahl;
    auswahl.kombos = { QStringLiteral("cmbMandanten"), QStringLiteral("cmbStandorte"), QStringLiteral("cmbVA") };
    auswahl.statusModul = k.statusModul;
    auswahl.vaVon = k.vaVon;
    auswahl.vaBis = k.vaBis;
    auswahl.ohneDatumLeer = k.ohneDatumLeer;
    layout->addWidget(AuswahlErstellen(auswahl, std::move(anzeigen)));
    layout->addWidget(ListeAnlegen(k.liste, k.spalten), 1);
    // The three combos and the two dates use lblDaten(0) to (6) and txtDaten(0) and (1), so the
    // sum takes the next numbers. Another combo in the selection above would shift them.
    layout->addLayout(SummeAnlegen(7, 2));
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    // Must follow the creation of all controls, as it sets the captions on them.
    retranslateUi();

    services::frame::WindowSettings w = Listeneinstellungen(k.art);
    const QByteArray liste = k.liste.toLatin1();
    for (const char* id : k.eigene) {
        const QString eintrag = QString::fromLatin1(id);
        const bool ganz
            = std::any_of(k.ganzeListe.begin(), k.ganzeListe.end(), [&](const char* g) { return qstrcmp(g, id) == 0; });
        // The handler captures the id as a QString of its own, so it does not depend on `k` after
        // this call. An entry for the whole list passes no list name and therefore runs without a
        // marked row.
        w.functions.append(Eintrag(
            k.art, id, services::frame::Action::Custom, [ausfuehren, eintrag] { ausfuehren(eintrag); },
            ganz ? nullptr : liste.constData()));
    }
    // the tools in the order of their ids
    std::pair<const char*, services::frame::Action> werkzeuge[]
        = { { k.beschriftungen, services::frame::Action::CaptureCaptions },
              { k.dokumentation, services::frame::Action::Documentation } };
    // Compared as numbers, because as text "10" would sort before "9". An id left at its default
    // "" counts as 0 and comes first.
    if (QByteArray(werkzeuge[1].first).toInt() < QByteArray(werkzeuge[0].first).toInt())
        std::swap(werkzeuge[0], werkzeuge[1]);
    for (const auto& [id, action] : werkzeuge)
        w.functions.append(Eintrag(k.art, id, action));
    w.listsStoredOnClose = { k.liste };
    return w;
}

QFormLayout* Listenfenster::KopfAnlegen(int anzahl)
{
    auto* kopf = new QFormLayout;
    for (int i = 0; i < anzahl; ++i) {
        // Uses the names txtDaten(0) and lblDaten(0) upwards, which AuswahlErstellen also gives to
        // its week boxes and labels; a window with both would hold two controls under one name.
        auto* box = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), i);
        box->setLocked(true);
        kopf->addRow(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), i), box);
    }
    return kopf;
}

QHBoxLayout* Listenfenster::SummeAnlegen(int label, int box)
{
    auto* zeile = new QHBoxLayout;
    // The stretch in front pushes label and box to the right edge.
    zeile->addStretch(1);
    zeile->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), label));
    auto* summe = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), box);
    summe->setLocked(true);
    summe->setMaximumWidth(160);
    summe->setAlignment(Qt::AlignRight);
    zeile->addWidget(summe);
    return zeile;
}

std::optional<QDate> Listenfenster::DatumLesen(const QString& name)
{
    auto* box = control<ui::TextBox>(name);
    const QDate d = box ? ui::TextBox::parseDate(box->text().trimmed()) : QDate();
    if (d.isValid())
        return d;
    // Reached for an empty box, for text that is no date and for a missing box. The focus is set
    // after the message, so that the person can correct the date at once.
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 114, ui::Icon::Critical);
    if (box)
        box->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

bool Listenfenster::Versuchen(const QString& funktion, const std::function<void()>& schritt)
{
    // Steps passed in may capture locals by reference, as BerichtDrucken does: it reads its rows
    // right after this returns.
    return LesenVersuchen(funktion, QStringLiteral("Fehler beim Lesen der Liste"), schritt);
}

bool Listenfenster::Exportieren(const ui::ListView& liste, modExport::Bereich bereich, const QStringList& teile)
{
    // An empty list gives false without a message; a caller that wants to tell the person must
    // check the row count itself.
    if (liste.rowCount() == 0)
        return false;
    QString name;
    // The parts are joined without a separator and each is trimmed first, so a blank at the end of
    // a part is lost: "Lager " and "2026" give "Lager2026". With "Lager_" and "01/02" the name is
    // "Lager_01_02".
    for (const QString& t : teile)
        name += Namensteil(t);
    return modExport::ListeExportieren(session(), db(), dialogs(), liste, bereich, name, m_oeffner);
}

Listenfenster::~Listenfenster() = default;

std::optional<DruckErgebnis> Listenfenster::BerichtDrucken(
    const QString& befehl, const QVariantList& werte, const QString& bericht, bool vorschau, bool zweiterPfad)
{
    db::RowSet rows;
    const bool gelaufen = Versuchen(QStringLiteral("ListeDrucken"), [&] {
        // Created at the first print and kept for later ones, unless setBerichtsbefehle supplied
        // another before. This happens inside the step, so a failure here is handled like a failed
        // command.
        if (!m_befehle)
            m_befehle = std::make_unique<ReportCommands>(session());
        rows = m_befehle->run(befehl, werte);
        // The rows are already held in `rows`, so the command can be closed before printing
        // begins.
        m_befehle->close(befehl);
    });
    if (!gelaufen)
        return std::nullopt;
    // Reached also with no rows: an empty result is handed on to the print path, and just a failed
    // command ends above.
    PrintContext ctx = printContext(session(), db(), dialogs(), this);
    return zweiterPfad ? modDrucken2::Drucken(ctx, bericht, rows, false, vorschau)
                       : modDrucken::Drucken(ctx, bericht, rows, false, vorschau);
}

services::frame::WindowSettings Listenfenster::Listeneinstellungen(int art)
{
    services::frame::WindowSettings w;
    w.lockBox.clear();
    w.lockDate.clear();
    w.auditColumns = false;
    w.changeReasons = false;
    w.editKind = art;
    return w;
}

FunctionEntry Listenfenster::Eintrag(int art, const char* id, Action action, std::function<void()> eigen, const char* zeileAus)
{
    FunctionEntry e = services::frame::entry(art, QString::fromLatin1(id), action, -1, std::move(eigen));
    // Without a list name rowOf stays as the frame's entry() set it. The name is copied into a
    // QString, so the caller's buffer need last no longer than this call.
    if (zeileAus)
        e.rowOf = QString::fromLatin1(zeileAus);
    return e;
}

} // namespace tarvik::printing
