/*
 * Runs a maintenance window that is described by a settings record: it connects the controls,
 * opens the rows, fills and locks the boxes and shows the first record. Aufruf hides the window,
 * lets Oeffnen do the whole opening in a fixed order, and shows it again. If the connection is
 * lost on the way, m_vorbereitungOffen stays set and the event handlers call Nachholen, which
 * repeats Oeffnen at the person's next action. Oeffnen can therefore run several times on one
 * window, so its once-only steps are guarded by m_verbunden and m_laengenGesetzt. The free
 * functions derive error profiles and function-box entries from the same kind of settings.
 */
#include "services/frame/MaintenanceWindow.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/frame/Fields.h"
#include "services/frame/Schreibschutz.h"
#include "services/frame/Verbindungsverlust.h"
#include "services/modDatenFelder.h"
#include "services/modDatensatzNavigation.h"
#include "services/modFensterdarstellung.h"
#include "services/modFunktionAllgemein.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchDialogs.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Eingaben.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace tarvik::services::frame {

// Both message numbers are 5, so the person sees the same message whether or not the log row could
// be written. The two texts come from modDatenFelder, which keeps this profile in step with that
// module.
Fehlerprofil Loeschdienstprofil()
{
    return { .funktion = modDatenFelder::LoeschfehlerFunktion(),
        .eintrag = modDatenFelder::LoeschfehlerEintrag(),
        .mitFenstername = false,
        .details = true,
        .meldungMitLog = 5,
        .meldungOhneLog = 5 };
}

// Gives the error profile for saving one line table, falling back on the window's own save profile
// where the table leaves something out.
Fehlerprofil Zeilenprofil(const WindowSettings& settings, const LineTable& table)
{
    if (!table.speichern) {
        // the window's log-book row and box, then message 3 or 4 by the line
        const Fehlerprofil& fenster = settings.speichern;
        // The message numbers are not named here and so keep the defaults of Fehlerprofil; the
        // window's own numbers are not carried over.
        return { .funktion = fenster.funktion,
            .eintrag = fenster.eintrag,
            .mitFenstername = fenster.mitFenstername,
            .details = fenster.details };
    }
    // Worked on as a copy, so the settings stay untouched. Only an empty funktion or eintrag is
    // filled from the window, each on its own; flags and message numbers remain those of the line
    // table.
    Fehlerprofil profil = *table.speichern;
    if (profil.funktion.isEmpty())
        profil.funktion = settings.speichern.funktion;
    if (profil.eintrag.isEmpty())
        profil.eintrag = settings.speichern.eintrag;
    return profil;
}

// Lists the error profiles with a readable label each, in the order window, tabs, extra steps,
// line tables. A window without a table of its own gets no entries for its own save and delete,
// but the other groups are still listed.
QList<Aktionsprofil> Fehlerprofile(const WindowSettings& settings)
{
    QList<Aktionsprofil> profile;
    if (!settings.table.isEmpty()) {
        profile.append({ QStringLiteral("Speichern"), settings.speichern });
        profile.append({ QStringLiteral("Löschen"), Loeschdienstprofil() });
    }
    for (const TabLog& log : settings.tabLogs) {
        // A tab differs from the window's save only in function and entry text; starting from a
        // copy keeps the flags and message numbers the same.
        Fehlerprofil profil = settings.speichern;
        profil.funktion = log.function;
        profil.eintrag = log.entry;
        profile.append({ QStringLiteral("Registerkarte %1").arg(log.tab), profil });
    }
    profile += settings.schritte;
    for (int i = 0; i < settings.lineTables.size(); ++i) {
        const LineTable& t = settings.lineTables.at(i);
        // A line table with removal set gets no save entry, yet can still get a delete entry,
        // since the two conditions are independent. A table "X" without removal but with a delete
        // profile yields "X Speichern" and then "X Löschen".
        if (!t.removal)
            profile.append({ QStringLiteral("%1 Speichern").arg(t.table), Zeilenprofil(settings, t) });
        if (t.loeschen)
            profile.append({ QStringLiteral("%1 Löschen").arg(t.table), *t.loeschen });
    }
    return profile;
}

// Builds the default function-box entries, used by Oeffnen when the settings bring none. The ids
// count from "1" again within each kind, so an entry is identified by kind and id together. With
// editKind 40 and captionsInCreate true the table has 4 entries for kind 1, 5 for kind 2 and 4
// each for 36 and 40, 17 in all.
QList<FunctionEntry> standardFunctions(int editKind, bool captionsInCreate)
{
    QList<FunctionEntry> table;
    const auto add
        = [&table](int kind, const char* id, Action action) { table.append(entry(kind, QString::fromLatin1(id), action)); };
    add(1, "1", Action::Save);
    add(1, "2", Action::MarkMandatory);
    add(1, "3", Action::Documentation);
    if (captionsInCreate)
        add(1, "4", Action::CaptureCaptions);
    QList<int> editKinds { 2, 36 };
    // Kinds 2 and 36 are in the list already; adding one of them again would double its entries in
    // the box.
    if (!editKinds.contains(editKind))
        editKinds.append(editKind);
    for (int kind : editKinds) {
        add(kind, "1", Action::Save);
        add(kind, "2", Action::Delete);
        add(kind, "3", Action::MarkMandatory);
        add(kind, "4", Action::Documentation);
        if (kind == 2)
            add(kind, "5", Action::Search);
    }
    return table;
}

// Stores the directory after wrapping its open function, so that a window opened through it learns
// which window opened it and where the focus was.
void MaintenanceWindow::setWindowDirectory(WindowDirectory verzeichnis)
{
    if (verzeichnis.open) {
        // The original function is moved into the lambda before the lambda takes its place, so the
        // wrapper calls the original and not itself. The QPointer turns null when this window is
        // destroyed; a wrapper still held elsewhere then opens windows without setting an opener.
        verzeichnis.open = [selbst = QPointer<MaintenanceWindow>(this), oeffnen = std::move(verzeichnis.open)](
                               const QString& name) -> MaintenanceWindow* {
            // the focus as the person left it, before the other window is made or shown
            QWidget* fokus = selbst ? ui::WorkingWindow::focusIn(selbst) : nullptr;
            MaintenanceWindow* w = oeffnen(name);
            // The directory may hand back this very window; it must not become its own opener.
            if (w && selbst && w != selbst)
                w->setOpener(selbst, fokus);
            return w;
        };
    }
    m_fenster = std::move(verzeichnis);
}

// Opens another window by name, lets aufruf prepare it and only then brings it to the front.
// Returns null, without running aufruf, when there is no directory or the window could not be had.
// The opener is set inside open, so it is known by the time aufruf runs.
MaintenanceWindow* MaintenanceWindow::FensterOeffnen(const QString& name, const std::function<void(MaintenanceWindow&)>& aufruf)
{
    MaintenanceWindow* w = m_fenster.open ? m_fenster.open(name) : nullptr;
    if (!w)
        return nullptr;
    if (aufruf)
        aufruf(*w);
    if (m_fenster.bringToFront)
        m_fenster.bringToFront(*w);
    return w;
}

// Only takes over what it is given. Connecting the controls and reading the tables wait for
// Oeffnen, which needs the settings and the controls.
MaintenanceWindow::MaintenanceWindow(const QString& systemName, Session& session, ui::Dialogs& dialogs, SearchDialogs& search,
    Dokumentation dokumentation, QWidget* parent)
    : ui::WorkingWindow(systemName, session, dialogs, parent)
    , m_search(search)
    , m_dokumentation(std::move(dokumentation))
{
}

MaintenanceWindow::~MaintenanceWindow()
{
    // Done first, while the members and the child controls still exist.
    BelegFreigeben();
    // The controls are destroyed after this window's members; a box that loses the focus on the
    // way must no longer reach the window's checks.
    for (ui::TextBase* box : findChildren<ui::TextBase*>())
        box->disconnect(this);
}

// Checks only that a connection object exists, not that the server answers. The category
// ConnectionFailed matters: Nachholen treats it as "try again later", whereas another category
// ends the pending opening.
db::Database& MaintenanceWindow::db() const
{
    if (!session().objConnection)
        throw db::DbError(db::ErrorCategory::ConnectionFailed, QStringLiteral("There is no open database connection."));
    return *session().objConnection;
}

// Writes the first format that datumAusText tries, so the text reads back to the same second;
// fractions of a second are lost. An invalid value becomes an empty text.
QString MaintenanceWindow::datumText(const QDateTime& value)
{
    return value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
}

// Reads a date with or without a time. Formats with a time are tried first, in list order:
// "05.03.2024 14:30" fails the first for want of seconds and matches the second, giving 14:30:00.
// A text with a date alone falls through to the date parsers and gets midnight. Unreadable text
// gives an invalid value and sets ok to false; ok may be null.
QDateTime MaintenanceWindow::datumAusText(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    static const char* formats[] = { "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "d.M.yyyy H:mm:ss", "d.M.yyyy H:mm",
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm" };
    for (const char* format : formats) {
        const QDateTime value = QDateTime::fromString(t, QString::fromLatin1(format));
        if (value.isValid()) {
            if (ok)
                *ok = true;
            return value;
        }
    }
    QDate date = ui::TextBox::parseDate(t);
    if (!date.isValid())
        date = QDate::fromString(t, Qt::ISODate);
    if (ok)
        *ok = date.isValid();
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// --- opening -------------------------------------------------------------------------------

void MaintenanceWindow::verbinden()
{
    // Oeffnen comes through here on every opening. Connecting again would make one click run its
    // handler twice.
    if (m_verbunden)
        return;
    m_verbunden = true;
    // Here and below a control that the window does not have comes back as null and is passed
    // over, so the same code serves windows with different controls.
    if (auto* button = control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")))
        connect(button, &QPushButton::clicked, this, [this] { Ausfuehren(); });
    for (int i = 0; i < 4; ++i) {
        if (auto* button = control<ui::CommandButton>(ui::controlName(QStringLiteral("cmdNav"), i)))
            connect(button, &ui::CommandButton::clickedIndex, this, [this](int index) { Navigieren(index); });
    }
    if (!m_settings.lockBox.isEmpty()) {
        if (auto* box = control<ui::CheckBox>(m_settings.lockBox))
            connect(box, &QCheckBox::clicked, this, [this] { SperreGeklickt(); });
    }
    // Holds pointers to elements of the settings lists, used only within this method. The loops go
    // through as_const because a non-const loop could detach a shared list and leave pointers on
    // the wrong copy.
    QList<const FieldBinding*> zahlen;
    for (const FieldBinding& field : std::as_const(m_settings.fields))
        zahlen.append(&field);
    for (const SatelliteTable& sat : std::as_const(m_settings.satellites))
        for (const FieldBinding& field : sat.fields)
            zahlen.append(&field);
    // At this point the list holds head and satellite fields only, so the check on leaving a box
    // is connected for these; the line fields are added further down, for the refused keys alone.
    for (const FieldBinding* f : std::as_const(zahlen)) {
        const FieldBinding& field = *f;
        if (!field.numberCheck)
            continue;
        if (auto* box = control<ui::TextBase>(field.control)) {
            const bool ganzzahl = field.storage == Storage::Integer; // as the save reads it
            connect(box, &ui::TextBase::focusOut, this, [this, box, ganzzahl] {
                // Qt does not support exceptions that leave a slot and pass through its event
                // loop, so a failure is caught and reported here.
                try {
                    modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *box, ganzzahl);
                } catch (const std::exception& e) {
                    Fehler(QStringLiteral("ZahlPruefen aus: ") + systemName(), QStringLiteral("Fehler bei der Zahlprüfung"), e,
                        true);
                }
            });
        }
    }
    // A number box drops a letter as it is typed: the person is told why with the number check's
    // message 15, once per refused entry, and the box keeps the number typed so far with the
    // cursor where it stood. Every amount or whole-number box of the window, the boxes of the
    // head, its satellites and lines that the save checks as numbers, and those a window reads
    // itself (the cash desk's quantity). A key beyond the box's length is no such letter.
    for (const LineTable& lt : std::as_const(m_settings.lineTables))
        for (const FieldBinding& field : lt.fields)
            zahlen.append(&field);
    // A set, because two bindings may name the same box and the loop below only asks whether a box
    // is in it.
    QSet<ui::TextBase*> gepruefte;
    for (const FieldBinding* f : std::as_const(zahlen))
        if (auto* box = f->numberCheck ? control<ui::TextBase>(f->control) : nullptr)
            gepruefte.insert(box);
    for (QWidget* w : indexedControls()) {
        auto* box = qobject_cast<ui::TextBase*>(w);
        if (!box)
            continue;
        const bool geprueft = gepruefte.contains(box);
        // geprueft is fixed at connecting time, while IstZahlenfeld is asked at each refused key
        // and so goes by the box as it is then.
        ui::onKeyRefused(box, this, [this, box, geprueft] {
            if (!geprueft && !modTextfeldFormatierung::IstZahlenfeld(*box))
                return;
            try {
                modTextfeldFormatierung::TasteAbgelehntMelden(session(), db(), dialogs(), *box);
            } catch (const std::exception& e) {
                Fehler(QStringLiteral("ZahlPruefen aus: ") + systemName(), QStringLiteral("Fehler bei der Zahlprüfung"), e, true);
            }
        });
    }
    connectDocument();
    connectLineTables();
}

void MaintenanceWindow::TextlaengenSetzen()
{
    // A text box takes no more than its column holds (a shorter limit of the window's own stays).
    const auto begrenzen = [this](const QString& table, const QList<FieldBinding>& fields) {
        for (const FieldBinding& field : fields) {
            // Only the text storages take a limit from the column; number and date boxes are left
            // as they are.
            if (field.storage != Storage::Text && field.storage != Storage::PlainText)
                continue;
            auto* box = control<ui::TextBox>(field.control);
            if (!box)
                continue;
            const int length = db().columnLength(table, field.column);
            // The limit is only ever lowered, and 0 counts as none set. With a column of 30, a box
            // at 0 or 50 goes to 30, while one at 10 stays. A column length of 0 or less changes
            // nothing.
            if (length > 0 && (box->maxLength() == 0 || box->maxLength() > length))
                box->setMaxLength(length);
        }
    };
    begrenzen(m_settings.table, m_settings.fields);
    for (const SatelliteTable& sat : std::as_const(m_settings.satellites))
        begrenzen(sat.table, sat.fields);
    for (const LineTable& lines : std::as_const(m_settings.lineTables))
        begrenzen(lines.table, lines.fields);
    const KeyBinding& key = m_settings.key;
    // The key is described by its own KeyBinding, so a temporary field binding passes its box
    // through the same rule. A key that is not text gets no limit.
    if (key.mode != KeyBinding::Mode::Fields && key.text && !key.control.isEmpty()) {
        FieldBinding schluessel { key.control, key.column, Storage::PlainText };
        begrenzen(m_settings.table, { schluessel });
    }
}

// Entry point for opening the window, also for one used before: whatever an earlier failed opening
// left pending is dropped first. On success the window is shown complete. After a lost connection
// it waits for Nachholen; after another failure the error is reported, and only a document window
// is then shown by OeffnungBeenden.
void MaintenanceWindow::Aufruf(bool bolAnlegen)
{
    m_vorbereitungOffen = false;
    m_offenerBeleg = {};
    try {
        hide();
        Oeffnen(bolAnlegen);
        show();
    } catch (const std::exception& e) {
        const QString funktion = QStringLiteral("Aufruf aus: ") + systemName();
        const QString eintrag = QStringLiteral("Fehler beim Öffnen des Fensters");
        if (VerbindungVerlorenBeimOeffnen(*this, session(), dialogs(), m_settings, funktion, eintrag, e)) {
            // Shown after message 55: what the opening could not read is read as soon as the
            // person works in the window again and the server answers (Nachholen).
            m_vorbereitungOffen = true;
            return;
        }
        Fehler(funktion, eintrag, e, true);
        if (m_settings.belegart)
            OeffnungBeenden();
    }
}

void MaintenanceWindow::OeffnungBeenden()
{
    // A document window whose opening failed otherwise (a table it needs is missing) ends the
    // opening step and is shown all the same, with no document loaded and what the opening had
    // prepared (the client company and site preset); its function box as far as it can be read.
    try {
        // Set by Oeffnen and cleared once the box is filled, so a box that was filled before the
        // failure is not filled again.
        if (m_funktionsboxOffen)
            FunktionsboxVorbereiten();
    } catch (const std::exception&) {
        // the failure of the opening is reported already; the box stays as it is
    }
    // The failure may have come after TabelleOeffnen had already shown a record.
    m_zeigtDatensatz = false;
    show();
}

void MaintenanceWindow::FunktionsboxVorbereiten()
{
    // The box opens on the window's own work: the first entry that is neither its
    // documentation nor the caption capture (none when it has nothing else).
    QStringList werkzeuge;
    // Only entries of the current kind count, so intFunktionsbox must be set before this call.
    // With the standard functions and kind 2, id "4" (documentation) is collected and the box
    // opens on "1", the save.
    for (const FunctionEntry& e : std::as_const(m_funktionen))
        if (e.kind == intFunktionsbox && (e.action == Action::Documentation || e.action == Action::CaptureCaptions))
            werkzeuge.append(e.id);
    modFunktionAllgemein::FunktionsboxFuellen(session(), db(), *this, intFunktionsbox, werkzeuge);
    // Reached only when filling succeeded; after an exception the flag stays set and
    // OeffnungBeenden tries once more.
    m_funktionsboxOffen = false;
}

void MaintenanceWindow::Nachholen()
{
    // Oeffnen itself can cause focus and activation events, which lead back here through the event
    // handlers; m_nachholen stops that recursion.
    if (!m_vorbereitungOffen || m_nachholen)
        return;
    m_nachholen = true;
    // Taken out of the member before the attempt and put back below if the connection still fails.
    // In create mode the remembered document is not opened.
    const DocumentKey beleg = std::exchange(m_offenerBeleg, {});
    try {
        Oeffnen(m_bolAnlegen);
        m_vorbereitungOffen = false;
        m_nachholen = false;
        if (beleg.isValid() && !m_bolAnlegen)
            BelegOeffnen(beleg);
    } catch (const std::exception& e) {
        m_nachholen = false;
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        if (dbError && dbError->category() == db::ErrorCategory::ConnectionFailed) {
            // The server does not answer yet: the next action of the person tries again.
            m_offenerBeleg = beleg;
            return;
        }
        // Any other failure ends the waiting. With the flag still set, each further click or key
        // would repeat the opening and its error message.
        m_vorbereitungOffen = false;
        Fehler(QStringLiteral("Aufruf aus: ") + systemName(), QStringLiteral("Fehler beim Öffnen des Fensters"), e, true);
    }
}

// Sees the events of the watched objects before they do. The pending opening is caught up first,
// then the event goes on to the base class, so the click or key is not swallowed.
bool MaintenanceWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_vorbereitungOffen && !m_nachholen) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::FocusIn:
        // Qt sends this ahead of the key press to ask whether a widget claims the key, so a
        // keyboard shortcut triggers the catching up as well.
        case QEvent::ShortcutOverride:
            Nachholen();
            break;
        default:
            break;
        }
    }
    return ui::WorkingWindow::eventFilter(watched, event);
}

// Covers events sent to the window itself, among them its activation, for instance when the person
// returns from another program. Painting or timers do not count, so an idle window sends no new
// attempts to the server.
bool MaintenanceWindow::event(QEvent* event)
{
    if (m_vorbereitungOffen && !m_nachholen
        && (event->type() == QEvent::WindowActivate || event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::FocusIn))
        Nachholen();
    return ui::WorkingWindow::event(event);
}

void MaintenanceWindow::Oeffnen(bool bolAnlegen)
{
    {
        // A window without a create mode is opened for editing, whatever the caller asked for.
        if (!m_settings.createMode)
            bolAnlegen = false;
        // The window may still hold a document and a write protection from its last use; both are
        // given up before mode and state are reset.
        BelegFreigeben();
        SchreibschutzAufheben(*this);
        m_bolAnlegen = bolAnlegen;
        m_zeigtDatensatz = false;
        m_lineEditors.clear();
        m_funktionen = m_settings.functions.isEmpty() ? standardFunctions(m_settings.editKind, m_settings.captionsInCreate)
                                                      : m_settings.functions;
        m_funktionsboxOffen = true;
        verbinden();
        Session& s = session();
        setWindowTitle(modSprache::FormularTitel(s, db(), systemName()));
        // Must stand before FunktionsboxVorbereiten, which picks its entries by this kind.
        intFunktionsbox = bolAnlegen ? m_settings.createKind : m_settings.editKind;
        modFensterdarstellung::FensterZentrieren(s, *this, true);
        modSprache::FormularUebersetzen(s, db(), *this, s.strSprache);
        KomboboxenFuellen(bolAnlegen);
        // The boxes' lengths from the catalogue once (an opening that could not read them, the
        // connection lost or a table missing, reads them the next time).
        if (!m_laengenGesetzt) {
            TextlaengenSetzen();
            m_laengenGesetzt = true;
        }
        TabelleOeffnen(bolAnlegen);
        headRules();
        NachTabelleOeffnen(bolAnlegen);
        FunktionsboxVorbereiten();
        FelderSperrenNachModus();
        NachOeffnen(bolAnlegen);
        // What a save will ask for is seen before anything is typed: the mandatory boxes a
        // person can fill are yellow from the start (locked ones keep the colour of a locked box).
        QList<QWidget*> pflicht;
        // Runs after FelderSperrenNachModus, because the choice depends on which boxes are locked
        // by then. The list may contain null, hence the test.
        for (QWidget* w : Pflichtfelder()) {
            const auto* box = qobject_cast<ui::TextBase*>(w);
            if (w && w->isEnabled() && !(box && box->isLocked()))
                pflicht.append(w);
        }
        modPflichtfelder::PflichtfelderMarkieren(true, pflicht);
        // Comes last, when the record, the window's own hooks and the locks have all had their
        // effect on the boxes.
        StandMerken();
    }
}

// Sets up the rows for the chosen mode: none for a window without a table, empty boxes for
// creating, the first record for editing.
void MaintenanceWindow::TabelleOeffnen(bool bolAnlegen)
{
    if (m_settings.table.isEmpty()) {
        // a list or wizard window: no rows of its own to walk
        m_rows.reset();
        modDatensatzNavigation::NavigationAnzeigen(*this, false);
        return;
    }
    m_rows = std::make_unique<RecordRows>(session(), db(), m_settings, bolAnlegen);

    // Creating has no record to walk through, so the navigation is hidden. The child lists are
    // filled all the same, as no DatensatzAnzeigen follows.
    if (bolAnlegen) {
        modDatenFelder::DatenfelderLeeren(*this);
        modDatensatzNavigation::NavigationAnzeigen(*this, false);
        KinderlistenFuellen();
        return;
    }
    modDatensatzNavigation::NavigationAnzeigen(*this, true);
    for (int i = 0; i < 4; ++i) {
        // Buttons 0 and 1 are off, 2 and 3 on: the state that goes with standing on the first
        // record, which moveFirst selects next.
        if (QWidget* button = control(ui::controlName(QStringLiteral("cmdNav"), i)))
            button->setEnabled(i >= 2);
    }
    // With an empty table there is no record to show, so only the child lists are brought up to
    // date.
    if (m_rows->main().moveFirst())
        DatensatzAnzeigen();
    else
        KinderlistenFuellen();
}

// Adds a page to the window's tab control. The order counts: the controls must exist before their
// texts are set, and the caption is read after that. A missing tab control is a programming error
// and throws before the page is touched.
void MaintenanceWindow::addTabPage(TabPage* page)
{
    auto* tabs = control<ui::TabControl>(m_settings.tabControl);
    if (!tabs)
        throw std::logic_error("addTabPage: the window declares no tab control of that name.");
    page->setupUi();
    page->retranslateUi();
    tabs->addTab(page, page->caption());
    m_tabPages.append(page);
}

int MaintenanceWindow::aktuellerTab() const
{
    // A window without tabs counts as standing on tab 0.
    if (m_settings.tabControl.isEmpty())
        return 0;
    auto* tabs = control<ui::TabControl>(m_settings.tabControl);
    return tabs ? tabs->currentIndex() : 0;
}

// Gives the index of the first satellite table bound to the tab, or -1. A negative tab finds
// nothing, even if a satellite carries the same negative number.
int MaintenanceWindow::SatellitDesTabs(int tab) const
{
    for (int i = 0; i < m_settings.satellites.size(); ++i)
        if (m_settings.satellites.at(i).tab == tab && tab >= 0)
            return i;
    return -1;
}

// Collects head, satellite and document-line fields, in that order. The pointers lead into
// m_settings and hold only as long as its lists are not changed. Of the line tables only the
// document's own is included; a negative documentLines() means there is none.
QList<const FieldBinding*> MaintenanceWindow::alleFelder() const
{
    QList<const FieldBinding*> list;
    for (const FieldBinding& field : m_settings.fields)
        list.append(&field);
    for (const SatelliteTable& sat : m_settings.satellites)
        for (const FieldBinding& field : sat.fields)
            list.append(&field);
    if (const int lines = m_settings.documentLines(); lines >= 0)
        for (const FieldBinding& field : m_settings.lineTables.at(lines).fields)
            list.append(&field);
    return list;
}

// Finds the controls that may be filled when creating but not changed afterwards.
QList<QWidget*> MaintenanceWindow::lockedInEditControls() const
{
    QList<QWidget*> list;
    for (const FieldBinding* f : alleFelder()) {
        const FieldBinding& field = *f;
        if (!field.lockedInEdit)
            continue;
        // An option field is a group of several controls under one name, and all of them have to
        // be locked, not just one.
        if (field.storage == Storage::Option)
            list.append(controls(field.control));
        else if (QWidget* w = control(field.control))
            list.append(w);
    }
    // A typed key identifies the record, so its box is added even when no field asks for it; the
    // contains test avoids a second entry if one does.
    if (m_settings.key.mode == KeyBinding::Mode::Typed && !m_settings.key.control.isEmpty()) {
        if (QWidget* w = control(m_settings.key.control); w && !list.contains(w))
            list.append(w);
    }
    return list;
}

void MaintenanceWindow::FelderSperrenNachModus()
{
    const QList<QWidget*> list = lockedInEditControls();
    // In create mode the call passes false for the same controls, which matters when a window last
    // used for editing is opened again for creating.
    if (!list.isEmpty())
        modPflichtfelder::FelderSperren(!m_bolAnlegen, list);
}

// Moves to the record with this key value and shows it. Returns false when the window has no rows
// or the key is not found.
bool MaintenanceWindow::Datensatzsuchen(const QVariant& id)
{
    if (!m_rows)
        return false;
    if (!m_rows->main().find(m_settings.key.column, id, false)) {
        // After a miss no record counts as shown and the satellite rows are read again; the method
        // itself leaves the contents of the boxes alone.
        m_zeigtDatensatz = false;
        m_rows->readSatellites();
        return false;
    }
    DatensatzAnzeigen();
    // A record looked up by its key is shown without the navigation, unlike one reached through
    // TabelleOeffnen.
    modDatensatzNavigation::NavigationAnzeigen(*this, false);
    return true;
}

} // namespace tarvik::services::frame
