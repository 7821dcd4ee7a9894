#pragma once

#include "db/TableRow.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/DocumentKey.h"
#include "services/frame/FieldBinding.h"
#include "services/frame/RecordRows.h"
#include "services/frame/TabPage.h"
#include "services/frame/WindowDirectory.h"
#include "services/frame/WindowSettings.h"
#include "ui/WorkingWindow.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QCloseEvent;

namespace tarvik::db {
class Database;
class TableCursor;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::services {
class SearchDialogs;
}

namespace tarvik::services::frame {

// Writes the window's documentation (a picture of the window and the text `tab`); true when it
// was written. The shell wires it to the documentation of the printing subsystem.
using Dokumentation = std::function<bool(QWidget& window, const QString& tab)>;

// The base of every maintenance window: open in create or edit mode, show the current row,
// navigate, search, save with the audit columns, a number from the range and the change reason,
// lock, delete, mark and check mandatory fields, the function box, documentation and caption
// capture. A window declares its controls (with the system's names) and its WindowSettings; the
// frame does the rest. Its own rules go into the hooks below.
//
// The rows are those of the session's client (a db::TableCursor); every save runs in one unit of
// work: the key drawn from the number range, the row and whatever the window adds in its hooks
// are written together or not at all. A change is written only if nobody else changed the row
// since it was read.
class MaintenanceWindow : public ui::WorkingWindow {
    Q_OBJECT

public:
    MaintenanceWindow(const QString& systemName, Session& session, ui::Dialogs& dialogs, SearchDialogs& search,
        Dokumentation dokumentation, QWidget* parent = nullptr);
    ~MaintenanceWindow() override;

    // Opens the window: create mode (true) adds rows, edit mode (false) walks, changes, deletes
    // and searches the client's rows. Calling it again re-opens the window in the given mode
    // with the rows read afresh.
    void Aufruf(bool bolAnlegen);

    // Every change saved in this window asks for a change reason (set by the dispatcher).
    bool bolAenderungsgrundAngeben = false;
    // The function-box kind: 1 in create mode, else the edit kind.
    int intFunktionsbox = 0;

    // Finds the row whose key is `id`, shows it and hides the navigation (a window opened on one
    // record). False when there is no such row; the window then shows nothing.
    bool Datensatzsuchen(const QVariant& id);

    bool bolAnlegen() const { return m_bolAnlegen; }
    const WindowSettings& settings() const { return m_settings; }
    // The window's rows (null before the first Aufruf): the main table's cursor, and with it the
    // satellite rows of the shown row.
    db::TableCursor* cursor() const { return m_rows ? &m_rows->main() : nullptr; }
    RecordRows* rows() const { return m_rows.get(); }
    // The index of the tab in front (0 without tabs).
    int aktuellerTab() const;
    // Fills every child list for the shown row again (after a line was saved).
    void KinderlistenFuellen();
    // Puts the focus into the first box a person can type into: along the Tab order up to the
    // audit boxes and the function box, the first shown box that is neither disabled nor locked.
    // The lock date follows the lock box and is no place to start.
    void ErstesFeldFokussieren();
    // True while the controls show the cursor's current row (false after a deletion and on an
    // empty table).
    bool zeigtDatensatz() const { return m_zeigtDatensatz; }
    // True while the frame fills the fields from the rows (a row shown, a tab's row shown again
    // after its save): rules that follow a person's typing leave such changes alone.
    bool zeigtAn() const { return m_zeigtAn; }

    // --- documents (a head with lines, WindowSettings::lines, belegart, statusLocks) ----------
    // Opens the window on one document: edit mode on the document of `beleg` (with the status
    // mark of WindowSettings::belegart: a document another workstation holds is shown read-only
    // with message 1810), or create mode (the key is not used). No document of that key: the
    // window shows none.
    void Aufruf(bool bolAnlegen, const DocumentKey& beleg);
    // Shows the document of that key among the window's rows; false when there is none.
    bool Datensatzsuchen(const DocumentKey& beleg);
    // Shows a document that a module routine of the window wrote (a supplier invoice made by a
    // take-over): the rows are read as in edit mode, and the window keeps its mode (create mode
    // goes on creating). False when there is no such document.
    bool BelegAnzeigen(const DocumentKey& beleg);
    // The key of the document shown (invalid when none is).
    DocumentKey belegSchluessel() const;
    // The document is shown read-only: nothing of it can be saved or deleted here.
    bool schreibgeschuetzt() const { return m_oeffnung.schreibgeschuetzt() && m_oeffnung.vorher != 0; }
    // The token this window's opening wrote into the shown document's mark; empty when the window
    // holds no mark (create mode, read-only, a window without document kind). What the window
    // opens for the document writes only while the head still carries it.
    QString bearbeitungsKennung() const
    {
        return m_oeffnung.geoeffnet() && m_rows && m_rows->documentKey() == m_geoeffnet ? m_oeffnung.kennung : QString();
    }
    // The status the shown document had when the window opened it (the status locks follow it);
    // without the status mark, the status the row was read with.
    qint32 statusBeimOeffnen() const;
    // Puts the status mark back (only where the head still carries it). Closing the window does it.
    void BelegFreigeben();

    // --- the line tables (WindowSettings::lineTables) --------------------------------------------
    // One line editor for every line table, a document's positions as well as a master-data
    // window's lines. Choosing a line of table `table` (clicking its list row, a document's with a
    // double click) fills its editor with the line as read and fills the lists of the tables under
    // it; an empty key empties the editor for a new line. Saving writes the editor's line (the
    // chosen one, a new one or with a typed key the line of that key; a document's first line
    // with its head), deleting removes the chosen line after message 17 unless a refusal rule
    // holds it; each is one unit of work holding the line's head (RecordRows), a failure is logged
    // and reported. A master-data list is filled again with the saved line chosen; a document's
    // list shows the saved line again, its editor is emptied for the next one and the head's
    // totals are shown. The function entries Action::SaveLine and Action::DeleteLine act on the
    // table of the tab in front (lineTableOfTab).
    void chooseLine(int table, const QVariantList& key);
    // Chooses the line shown in row `row` of the table's list (the row a person selected with the
    // keys as well as with the mouse); false when the row shows none.
    bool chooseListedLine(int table, int row);
    QVariantList chosenLine(int table) const;
    // The number of the chosen line of a numbered table (a document's position); 0: none chosen.
    qint32 chosenNumber(int table) const;
    bool saveLine(int table);
    bool deleteLine(int table);
    // Fills the list of table `table` for its head and empties its editor and the tables under it
    // (a document's: and shows the head's totals).
    void fillLines(int table);
    // Fills the list of table `table` again for its head as it is now and leaves the editor's
    // entries as they are (a bill's lines after its version was typed, the line typed beside it
    // kept). The chosen line stays chosen while its head is the same; under another head the
    // entries are those of a new line and the tables under it are emptied.
    void refreshLineList(int table);
    // The line table of the tab in front: the one declared on that tab, else one declared for
    // every tab; -1 when there is none.
    int lineTableOfTab() const;
    // The list key of a line (its own key values).
    static QString lineKeyText(const QVariantList& key);

    // True when the entries differ from what the window showed, saved or deleted last: a box's
    // text, a chosen list row, a check box or option (the audit boxes and the function box left
    // aside).
    bool geaendert() const;
    // Closing: true when the window may close. With changed entries (and askOnClose) it asks
    // whether to save them (the window's save entry; it closes only when that saved), throw
    // them away, or stay.
    bool SchliessenErlaubt();

    // The program's other windows (set by the shell when it makes the window; tests set their own).
    // A window opened through it has this one as its opener (ui::WorkingWindow::setOpener): closed,
    // it gives the focus back here.
    void setWindowDirectory(WindowDirectory verzeichnis);
    const WindowDirectory& windowDirectory() const { return m_fenster; }
    // Opens the program's window `name` through the directory, lets `aufruf` open it on what it
    // is to show, and brings it in front of this one (a window opened from a list is not left
    // behind it). nullptr, with nothing called, when the program has not got it or the person
    // may not open it.
    MaintenanceWindow* FensterOeffnen(const QString& name, const std::function<void(MaintenanceWindow&)>& aufruf);

    // The actions, as the controls trigger them.
    void Ausfuehren(); // cmdAusfuehren with the chosen function-box entry
    bool Ausfuehren(const QString& id); // an entry by id; false when the id does nothing
    void Navigieren(int richtung); // cmdNav(0 .. 3)
    void DatensatzAnzeigen(); // shows the current row
    bool Speichern(); // checks the mandatory fields, then saves (new or change)
    bool Loeschen();
    void Suchen();
    void SperreGeklickt(); // chkSperreJN clicked

    // Texts of dates in the controls.
    static QString datumText(const QDateTime& value);
    static QDateTime datumAusText(const QString& text, bool* ok);

Q_SIGNALS:
    // A row of this window was saved or deleted (a window that opened it on its owner refreshes
    // its lists).
    void Gespeichert();

protected:
    // Declares the window. Call from the constructor, after the controls were created.
    void setSettings(WindowSettings settings) { m_settings = std::move(settings); }
    // Adds a tab page to the window's tab control (WindowSettings::tabControl) and builds it.
    void addTabPage(TabPage* page);
    QList<TabPage*> tabPages() const { return m_tabPages; }

    db::Database& db() const;
    SearchDialogs& search() const { return m_search; }

    // Closing asks about entries not saved (SchliessenErlaubt), then stores the column widths of
    // the lists named in WindowSettings::listsStoredOnClose and puts a document's status mark
    // back (BelegFreigeben).
    void closeEvent(QCloseEvent* event) override;

    // A window shown after message 55 reads what its opening could not (caption, lookups,
    // function box, rows, the document it was opened on) at the person's next action in it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    // True while the opening waits for the server (shown after message 55).
    bool vorbereitungOffen() const { return m_vorbereitungOffen; }
    // Reads what the opening could not read, when it waits for the server; a lost connection
    // again leaves it waiting, quietly.
    void Nachholen();
    // The function box filled for the mode opened, opening on the window's main entry.
    void FunktionsboxVorbereiten();
    // A step on a line of table `table` that failed: its log-book row and message 3 (a new
    // line) or 4, as saveLine and deleteLine report a failure.
    void lineFailed(int table, const std::exception& e, bool neu);

    // Hooks for the window's own rules.
    // Fills the lookup combos (after translation, before the table is opened).
    virtual void KomboboxenFuellen(bool /*bolAnlegen*/) { }
    // After the table is open and the first row shown (combos that depend on the row).
    virtual void NachTabelleOeffnen(bool /*bolAnlegen*/) { }
    // After a row was shown (header labels, lists of the row).
    virtual void NachAnzeigen() { }
    // After the frame showed a field of the row, or emptied a field of a satellite that has no
    // row: the rules that follow a shown value (the list a chosen value depends on filled before
    // the next field is shown, the cells of the chosen row shown beside it).
    virtual void FeldAngezeigt(const FieldBinding& /*field*/) { }
    // Runs a read of the window's own lists: a failure writes a log-book row (function
    // `funktion` " aus: " and the window's name, entry `eintrag`; the database's own text goes
    // there only) and shows message 13; the window stays usable. True when it ran.
    bool LesenVersuchen(const QString& funktion, const QString& eintrag, const std::function<void()>& schritt);
    // The mandatory controls, in checking order; by default those of the mandatory bindings of
    // the main table and of every satellite.
    virtual QList<QWidget*> Pflichtfelder() const;
    // The mandatory controls of one tab's save (Action::SaveTab): by default those of the
    // bindings of the table the tab holds.
    virtual QList<QWidget*> PflichtfelderTab(int tab) const;
    // The window's own checks before a save; false stops the save (the window has said why).
    virtual bool Pruefen(bool /*neu*/) { return true; }
    // Inside the save's unit of work, before the row is written: further columns of the row.
    virtual void VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& /*row*/, bool /*neu*/) { }
    // Inside the save's unit of work, after the row was written: rows that belong to it.
    virtual void NachSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& /*row*/, bool /*neu*/) { }
    // A satellite declared with SatelliteTable::Missing::Hook has no row for the shown row;
    // inside the save's unit of work (see SaveHooks::missingSatellite).
    virtual void SatellitFehlt(db::UnitOfWork& unit, int satellite, db::TableCursor& rows, db::TableCursor& main);
    // The documentation text: "" or, in a window with tabs, the caption of the tab shown.
    virtual QString DokumentationsText() const { return {}; }
    // A function-box entry of the window's own (or one it handles differently); true when
    // handled. Runs before the frame's own entries.
    virtual bool EigeneFunktion(const QString& /*id*/) { return false; }
    // At the end of opening, after the function box was filled and before the window is shown
    // (entries of the window's own in the function box, defaults of create mode).
    virtual void NachOeffnen(bool /*bolAnlegen*/) { }
    // A step of the window's own that saves a row on the tab `tab` through its module routine (a
    // foreign name) failed: told as a failed save of that tab is (its log-book row of
    // WindowSettings::tabLogs, then the message WindowSettings::speichern says).
    void TabFehlerMelden(int tab, const std::exception& e, bool neu);
    // A writing step of the window's own (WindowSettings::schritte, by its name) failed: told as
    // its profile says, `zusatz` after the profile's entry (the id of the row it failed on).
    void SchrittFehlerMelden(const QString& schritt, qint32 nummer, const QString& beschreibung, const QString& zusatz = {});

    // The window's own checks before a line of a line table is saved; false stops the save (the
    // window has said why).
    virtual bool checkLine(int /*table*/) { return true; }
    // Inside the line save's unit of work, before the line of the head `head` is written (further
    // columns of the line; a document's change may become a new line by setting its number to 0),
    // and after it was written under its own key `key` (rows that belong to it).
    virtual void beforeLineWritten(db::UnitOfWork& /*unit*/, int /*table*/, const QVariantList& /*head*/, LineRequest& /*line*/)
    {
    }
    virtual void afterLineWritten(db::UnitOfWork& /*unit*/, int /*table*/, const QVariantList& /*head*/,
        const QVariantList& /*key*/, const LineRequest& /*line*/)
    {
    }
    // After a line of a line table was saved or deleted (the list, the editor and a document's
    // totals are shown already).
    virtual void afterLine(int /*table*/, const QVariantList& /*key*/, bool /*deleted*/) { }
    // The head key of a line table declared with LineTable::headFromWindow, in the order of its
    // keyFromHead; empty while the window names no head.
    virtual QVariantList lineHeadFromWindow(int /*table*/) { return {}; }
    // Inside the deletion's unit of work, after the line `key` of the head `head` was deleted
    // (the lines left behind renumbered).
    virtual void lineRemoved(db::UnitOfWork& /*unit*/, int /*table*/, const QVariantList& /*head*/, const QVariantList& /*key*/)
    {
    }
    // Inside the deletion's unit of work, before the line `key` of the head `head` is deleted: a
    // rule of the window's own that refuses it throws (db::DbError Integrity: message 28).
    virtual void beforeLineDeleted(
        db::UnitOfWork& /*unit*/, int /*table*/, const QVariantList& /*head*/, const QVariantList& /*key*/)
    {
    }
    // After a line of a line table was chosen, or its editor emptied for a new line (the lists of
    // the tables under it are filled already).
    virtual void lineChosen(int /*table*/) { }
    // The entries count as unchanged from now on: all of them, or those inside `bereich` (a tab
    // page whose row was saved on its own).
    void StandMerken(const QWidget* bereich = nullptr);
    void StandMerken(const QList<QWidget*>& felder);
    // The save of the close question: a line typed into the line editor is saved as its button
    // saves it, then the rest as the window's save entry ("1", or the head's save where the tab
    // in front has none) saves it. True when it was saved; false when a save was refused or
    // failed, which says why.
    virtual bool SpeichernVorSchliessen();

    // Saves the fields as a new row (neu) or as the change of the shown row, without the
    // mandatory check; with `nurTab` only the satellite of that tab. Shows the outcome's message;
    // true when saved.
    bool DatenAnlegenBearbeiten(bool neu, int nurTab = -1);
    // Lists rows a module routine read (candidates to take over, outside the window's own
    // `lineTables`) in the list view `table` names, cell by cell as the frame lists its lines,
    // and shows the sums `table` declares of them.
    void listRows(const LineTable& table, const db::RowSet& rows);

private:
    // A key or bound value typed or chosen as text: a whole number in its plain spelling is passed
    // as a number, anything else ("00123", "L100") as the text it is.
    static QVariant schluesselWert(const QString& text);
    // The steps of Aufruf between hiding and showing the window; a failure reaches the caller.
    void Oeffnen(bool bolAnlegen);
    // A document window whose opening failed for another reason than the connection: shown.
    void OeffnungBeenden();
    // The document part of Aufruf(bolAnlegen, beleg).
    void BelegOeffnen(const DocumentKey& beleg);
    void verbinden();
    void TextlaengenSetzen();
    // After a document's line was saved or deleted and the window has put its boxes ready for the
    // next one: the whole page of the line editor counts as unchanged (the position number shown,
    // the values a line leaves for the next), so closing asks only for what was typed since.
    void noteLineArea(int table);
    // Whether a box of the line editor of `table` differs from what was last shown or saved.
    bool lineEdited(int table) const;
    void TabelleOeffnen(bool bolAnlegen);
    void FelderSperrenNachModus();
    QList<QWidget*> lockedInEditControls() const;
    QList<const FieldBinding*> alleFelder() const;
    QList<QWidget*> mandatoryOf(const QList<FieldBinding>& fields) const;
    bool EingabenLesbar(bool neu);
    // The lock date beside the lock box can be read (or is empty); else it is marked and named.
    bool SperrdatumLesbar();
    ColumnValues Werte(const QList<FieldBinding>& fields, bool neu) const;
    QVariant FeldWert(const FieldBinding& field, QWidget* control, bool* ok) const;
    void ZeigeFeld(const FieldBinding& field, QWidget* control, const QVariant& value);
    void FelderLeeren(const QList<FieldBinding>& fields);
    void SatellitenAnzeigen();
    void SatellitAnzeigen(int satellite);
    void HauptzeileAnzeigen();
    // The rows of the child lists for the row shown (none for a list without its control, or
    // when no row is shown), read list after list; a list that cannot be read ends the reading,
    // and its error is kept for the showing to throw where it reaches that list.
    struct Kinderzeilen {
        std::vector<db::RowSet> listen;
        std::exception_ptr fehler;
    };
    Kinderzeilen KinderlistenLesen(bool zeigtDatensatz) const;
    void KinderlistenZeigen(const Kinderzeilen& zeilen);
    // After a save that wrote less than the row with all its satellites: what it wrote.
    void GespeichertesAnzeigen(bool hauptzeile, const QList<int>& satelliten, const QStringList& kennzeichen);
    QString HauptzeilenTab() const;
    QVariant GetippterSchluessel() const;
    bool TabLoeschen(int satellite);
    const FunctionEntry* Funktion(const QString& id) const;
    int SatellitDesTabs(int tab) const;
    void Dokumentieren();
    void Fehler(const QString& funktion, const QString& eintrag, const std::exception& e, bool details);
    // Runs one save of the window with its hooks: `ausfuellen` gathers the request's values first
    // (a box that cannot be read throws: a failed save that wrote nothing).
    SaveOutcome Schreiben(SaveRequest& request, const std::function<void()>& ausfuellen);
    // Shows (and logs) a save of the main row that did not end in Saved: the head's or a box
    // stored on leaving it. Returns whether it was saved.
    bool ErgebnisMelden(const SaveOutcome& outcome, bool neu);
    // A satellite of the row could not be read (it and those after it are shown empty): the
    // log-book row of WindowSettings::displayLogFunction and displayLogEntry with the detailed box.
    void AnzeigeFehler(const std::exception& e);
    // The profile of a save on the tab `tab` (-1: the row's): WindowSettings::speichern, with the
    // texts of WindowSettings::tabLogs for that tab.
    Fehlerprofil Tabprofil(int tab) const;
    // Writes the log-book row of a failed action as `profil` says: its function, WindowSettings::
    // logJoin and the window's name; the entry (and the key, logEntryWithKey); the database's
    // number and text; the detailed box. True when it was written.
    bool SpeicherLog(const Fehlerprofil& profil, const SaveOutcome& outcome);
    // The frame's one report of a writing action that did not end in Saved, as `profil` says: a
    // refusal's message (21 as the profile's integritaet says), else the log-book row and the
    // profile's message. `konfliktOhneBox`: a row changed meanwhile writes its log-book row
    // without the box and shows message 4 (a line's, a box stored on leaving).
    bool FehlerMelden(const Fehlerprofil& profil, const SaveOutcome& outcome, bool neu, bool konfliktOhneBox = false);
    // Tells a save of the row (tab -1) or of the tab `tab` that did not end in Saved, as
    // WindowSettings::speichern says.
    void SpeicherFehlerMelden(const SaveOutcome& outcome, bool neu, int tab);
    // A line of a table declared with LineTable::removal removed by that routine: the line
    // selected in the list, its failure told with the removal's log-book row.
    bool removeLineByRoutine(int table);
    // The document parts of the frame (DocumentFrame.cpp).
    void connectDocument();
    // The tabs and boxes a document head opens by its partner and by being stored
    // (WindowSettings::partnerBox, lockedWithoutPartner, tabsWithPartner, tabsWithHead).
    void headRules();
    void StatusSperren();
    bool StatusGesperrt(const FieldBinding& field) const;
    bool FunktionGesperrt(const QString& id);
    // An entry that works on a list's marked row while none is marked: says so; true then.
    bool OhneZeile(const FunctionEntry* entry);
    static constexpr qint32 kMeldungZeileMarkieren = 1382;
    // A document this window opened for editing is saved (its head, a box stored when it is left,
    // a line saved or deleted) only while its head still carries this opening's mark; a step of
    // another workstation, "Bearbeitung freigeben" or a workstation that took the mark over
    // refuses it with message 1384 (SaveRefusal), followed by the holder of the mark now.
    void MarkePruefen(db::UnitOfWork& unit) const;
    static constexpr qint32 kMeldungNichtMehrGeoeffnet = 1384;
    bool SchreibschutzMelden();
    // Message 1810 with the holder of the document's mark.
    void GesperrtMelden();
    void FeldVerlassen(const FieldBinding& field);
    // A document's line shown again in its list as it is now (dropped when it is gone).
    void showLine(int table, const QVariantList& key);
    // The head's totals of the document's lines in their boxes.
    void showTotals();
    // The cells of a line's list row, and of one of its columns.
    QStringList lineCells(const LineTable& table, const LineRows& rows, const db::Row& line) const;
    QString lineCell(const LineTable& table, const LineRows& rows, const ChildList::Column& column, const db::Row& line) const;
    // The cell of a child list's or line list's column for a row: its own text, the name its
    // combo shows for a key, else the value as every list writes it.
    QString Spaltenzelle(const ChildList::Column& column, const db::Row& row) const;
    // The line tables (DocumentFrame.cpp).
    struct LineEditor {
        QVariantList key; // the chosen line's own key; empty: none chosen
        db::TableRow asRead; // the chosen line as read
        QVariantList head; // the head it was chosen under
        // The list rows' own keys, found by their list key when a row is chosen: the texts and
        // the parts of each key one after the other (a long list is filled often and a row is
        // chosen seldom, so they are kept flat and searched rather than hashed).
        QStringList listed;
        std::vector<QVariant> parts;
        std::vector<qsizetype> starts { 0 }; // where each row's parts begin, and the end
        void clearKeys();
        void addKey(const QString& text, const QVariantList& key);
        void addKeyPart(const QVariant& part) { parts.push_back(part); }
        void endKey(const QString& text);
        void removeKey(const QString& text);
        QVariantList keyOf(const QString& text) const; // empty: no row of that list key
    };
    LineEditor& lineEditor(int table);
    // The own key of a Key::Typed line as the boxes' values name it; empty when one is missing.
    static QVariantList typedLineKey(const LineTable& table, const ColumnValues& values);
    void connectLineTables();
    // The chosen line of the head table of `table` (null for a table under the shown row).
    const db::TableRow* parentLine(int table);
    QVariantList lineHead(int table);
    void fillLineList(int table);
    void clearLineEditor(int table);
    // The entries of `fields` the save reads: numbers and dates that can be read, and every
    // number-checked box of the record (not a line editor's: lineNumbersReadable) checked again as
    // when it is left (15, 22), so that an entry refused there is never stored. False at the
    // first that fails, which is marked and takes the focus.
    bool FelderLesbar(const QList<const FieldBinding*>& fields);
    bool ZahlGeprueft(const FieldBinding& field, QWidget* w);
    // The values of boxes (a combo's key, a box's text), and those values put back.
    QHash<QString, QVariant> boxValues(const QStringList& names) const;
    void restoreBoxValues(const QHash<QString, QVariant>& values);
    // A document's line saved (with its head when there is none yet).
    bool saveDocumentLine(int table);
    // The change reason of a line's change (LineTable::changeReasons), asked before anything is
    // written; false when the person closed the dialog without one.
    bool lineReason(const LineTable& table, bool change, LineRequest& request);
    // The status lock of the chosen line (LineTable::statusLocks) that holds it, none when it is free.
    const StatusLock* lineLock(int table);
    // The boxes and buttons of the chosen line's status locks locked, the others freed; a booked
    // table's save button only with a line chosen.
    void lineShown(int table);
    void lockLine(int table);
    // The line editor's number boxes checked as when they are left (15, 22); false at the first that fails.
    bool lineNumbersReadable(const LineTable& table);
    // The steps of saveLine and deleteLine; a failure they let through is the line's failure
    // (lineFailed: the log-book row and message 3 or 4).
    bool saveLineSchritt(int table);
    bool deleteLineSchritt(int table);
    void StandMerkenFuer(const QList<FieldBinding>& fields);
    // A line's save or deletion that did not end in Saved, told as its table declares it (its
    // log-book row, message 3 or 4 by the line or by the window's mode); `neu`: a line added.
    void lineErgebnisMelden(int table, const SaveOutcome& outcome, bool neu);
    // A line's deletion (or removal by its routine) that did not end in Saved, as LineTable::
    // loeschen says; without one, a refusal's message or the line's save failure.
    void lineLoeschfehlerMelden(int table, const SaveOutcome& outcome);

    SearchDialogs& m_search;
    Dokumentation m_dokumentation;
    WindowSettings m_settings;
    std::unique_ptr<RecordRows> m_rows;
    QList<TabPage*> m_tabPages;
    QList<FunctionEntry> m_funktionen;
    bool m_bolAnlegen = false;
    bool m_zeigtDatensatz = false;
    // The opening waits for the server (Nachholen), with the document it was asked to open.
    bool m_vorbereitungOffen = false;
    bool m_nachholen = false;
    bool m_funktionsboxOffen = false;
    bool m_laengenGesetzt = false;
    DocumentKey m_offenerBeleg;
    bool m_zeigtAn = false;
    // Sets a flag for as long as it lives, and puts the value it had back.
    struct ZeigtAn {
        explicit ZeigtAn(bool& flag)
            : m_flag(flag)
            , m_vorher(flag)
        {
            flag = true;
        }
        ~ZeigtAn() { m_flag = m_vorher; }
        ZeigtAn(const ZeigtAn&) = delete;
        ZeigtAn& operator=(const ZeigtAn&) = delete;
        bool& m_flag;
        bool m_vorher;
    };
    bool m_verbunden = false;
    WindowDirectory m_fenster;
    // The document opened with its status mark, and the key it was opened with.
    document::Oeffnung m_oeffnung;
    DocumentKey m_geoeffnet;
    QList<LineEditor> m_lineEditors;
    QList<QWidget*> m_statusGesperrt; // boxes the status locks hold now
    mutable QHash<QString, QString> m_stand; // control name → entry as last shown or saved
    // The entries as a row was shown, noted in the order of the window's controls; made into
    // m_stand (standTabelle) when a part is noted or the entries are compared.
    struct StandZeilen {
        QStringList namen; // the controls that take an entry
        QStringList werte; // their entries
        bool gueltig = false;
    };
    mutable StandZeilen m_standZeilen;
    QHash<QString, QString>& standTabelle() const;
    // What kind of entry each of the window's controls takes (none, a list, a text, a check box,
    // an option), in the order of the index, found once while the controls stay the same.
    mutable std::vector<unsigned char> m_eingabearten;
    mutable quint64 m_eingabeartenStand = 0;
    const std::vector<unsigned char>& Eingabearten() const;
    // The controls of a list of fields in its order (null where the window has none of the
    // name), found once for the list while the window's controls stay the same. The list is
    // kept with them, so that no other list can take its place in memory meanwhile.
    struct FeldControls {
        QList<FieldBinding> fields;
        quint64 stand = 0;
        std::vector<QWidget*> controls;
        QStringList spaltenVon; // the columns the positions were found in
        std::vector<int> spalten; // each field's column among them, -1: none
    };
    mutable std::vector<FeldControls> m_feldControls;
    FeldControls& feldEintrag(const QList<FieldBinding>& fields) const;
    const std::vector<QWidget*>& feldControls(const QList<FieldBinding>& fields) const;
    // Each field's column among the columns of `rows` (-1: none), found once for these fields.
    const std::vector<int>& feldSpalten(const QList<FieldBinding>& fields, const db::TableCursor& rows) const;
};

} // namespace tarvik::services::frame
