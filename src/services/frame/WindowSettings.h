#pragma once

#include "db/TableRow.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/Fehlerprofil.h"
#include "services/frame/FieldBinding.h"
#include "services/frame/LineTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tarvik::services::frame {

// The log-book row of a failed save on the tab `tab`: its function (before WindowSettings::
// logJoin and the window's name) and its entry.
struct TabLog {
    int tab = -1;
    QString function;
    QString entry;
};

// What a maintenance window is, apart from its controls: table, key, fields and the points where
// the windows differ.
struct WindowSettings {
    // The maintained table, "Anreden". Empty: a list or wizard window that keeps no rows of its
    // own (stock lists, stocktaking); the frame opens, translates and places it, fills its
    // function box and runs its function table, and its own routines do the rest.
    QString table;
    // The rows are read from this view and written to `table` (a document head as its window
    // edits it, "vw_AuftraegeBearbeiten"); empty: read from `table`. The view carries every key
    // column of the table.
    QString view;
    KeyBinding key;
    // A document head: the further columns of its key (the year) and of a DocumentKey.
    DocumentColumns document;
    // The window adds rows. False: it only changes, deletes and searches the rows there are;
    // Aufruf(true) then opens it exactly as Aufruf(false) does.
    bool createMode = true;
    bool perClient = true; // rows of the session's client company only; new rows get its Mandant
    // With perClient: the client company of the rows when it is not the session's (a window the
    // client-company window opens for the client company it shows). None: the session's.
    std::optional<qint32> mandant;
    // Further fixed conditions on the rows beside the client (column, value): a window opened on
    // the rows of one owner ("Art" = "K", "ID" = 7). New rows are not given these values.
    QList<std::pair<QString, QVariant>> filter;
    int editKind = 2; // function-box kind in edit mode: 2 with search, 36 without
    int createKind = 1; // function-box kind in create mode (a window with one kind for both: the same as editKind)
    QString searchKey; // the search list's key for edit kind 2, "dbo.Anreden"
    QList<FieldBinding> fields; // in the order the save writes them

    // Lock check box and the date box beside it; an empty name: the window has no lock.
    QString lockBox = QStringLiteral("chkSperreJN");
    QString lockDate = QStringLiteral("txtDaten(1)");

    // Audit columns DatumAnlage, Anwender, DatumAenderung, AenderungsAnwender.
    bool auditColumns = true;
    // The window records change reasons (AenderungsgrundID, txtStatus(4)). The window that keeps
    // the change reasons themselves has none: it never asks and never writes the column.
    bool changeReasons = true;
    // The reason is asked when a new row is saved (and written with it), and a change leaves
    // AenderungsgrundID as it is; false: asked on a change, a new row gets Null.
    bool reasonOnInsert = false;
    // The user names written as texts for the database (converted); false: as they stand.
    bool auditConverted = true;
    // The audit boxes txtStatus(0) to txtStatus(3) show the row's creation and change; false:
    // the columns are written all the same, but of the audit only the change reason is shown.
    bool auditShown = true;

    // How a failed save of the row is told (Fehlerprofil): the log-book row's function and entry
    // ("DatenAnlegenBearbeiten", "Fehler beim Speichern der Anreden"), the log writer's detailed
    // box, message 3 (a new row) or 4 after it whether or not the row could be written, and a key
    // that exists already refused with message 21 alone. A row changed or deleted meanwhile writes
    // the log-book row, then message 4. The saves of a tab (tabLogs) and of the lines (LineTable::
    // speichern) are told by it too, with their own texts where they declare them.
    Fehlerprofil speichern { .funktion = QStringLiteral("DatenAnlegenBearbeiten") };
    // A successful save is confirmed with message 0 (new row) or 1 (change); false: the saved row
    // is shown again without a message.
    bool confirmSave = true;
    // With confirmSave: false leaves a new row's save without message 0 (only changes are confirmed).
    bool confirmInsert = true;
    // Closing the window while its entries differ from what it showed or saved last asks whether
    // to save them, throw them away or stay (message 1800); false: it closes as it is (the code
    // tables).
    bool askOnClose = true;
    // The words between the function and the window's name in the log-book rows of its failed
    // saves and of a row it could not show: " aus: ", the article's " im Formular: ".
    QString logJoin = QStringLiteral(" aus: ");
    // The entries of those rows end with the key: a save's with the key box's text, a display's
    // with the key of the row shown (the article number).
    bool logEntryWithKey = false;
    // The log-book row of a row (or a satellite of it) that could not be shown.
    QString displayLogFunction = QStringLiteral("DatenAnzeigen");
    QString displayLogEntry = QStringLiteral("Fehler beim Anzeigen der Daten");
    // The log-book rows of the saves made on one tab (its satellite's row, or a row a routine of
    // the window adds there: the article's languages), in place of the texts of `speichern`.
    QList<TabLog> tabLogs;
    // The window's own writing steps, each run by a routine of its module (the stocktaking's head,
    // its marks), and how each one's failure is told, by the step's name (Aktionsprofil::aktion;
    // MaintenanceWindow::SchrittFehlerMelden).
    QList<Aktionsprofil> schritte;

    // Create mode: the documentation entry confirms success with message 10 (false: it reports
    // only a failure, with message 9). Edit mode always confirms.
    bool documentationConfirmedInCreate = true;
    // A documentation that failed is reported (message 9) with the warning icon, not the error icon.
    bool documentationFailureWarning = false;
    // With documentationFailureWarning: false keeps the error icon in create mode, so that only
    // edit mode warns.
    bool documentationFailureWarningInCreate = true;
    // Create mode: entry "4" records the window's captions for translation.
    bool captionsInCreate = true;

    // A change of the shown row that another workstation deleted since it was read is saved as a
    // new row of the boxes (confirmed with message 0, then message 1); without it the save is
    // refused as a conflict (message 4). A row changed meanwhile is refused either way.
    bool addsWhenGone = false;

    // What goes with the shown row when it is deleted, or what refuses the deletion: a module
    // routine (no widgets) run inside the deletion's unit of work with the row as it is there,
    // held, before the satellites and the row go. A db::DbError Integrity refuses the deletion
    // (message 28); any failure leaves the row and writes nothing. Empty: none.
    std::function<void(db::UnitOfWork& unit, const db::TableRow& row)> beforeDelete;

    // 1:1 satellite tables of the main table, shown and saved with it.
    QList<SatelliteTable> satellites;
    // Lists of child rows under the shown key.
    QList<ChildList> childLists;
    // The tab control whose pages hold the fields ("tabArtikel"); empty: the window has no tabs.
    QString tabControl;
    // The list views whose column widths are stored when the window closes (into the rows of
    // the list-header translation that exist; modSprache::ListViewSpaltenSpeichern).
    QStringList listsStoredOnClose;
    // The line tables of the window, each with its list, its editor and its tab: the positions of
    // a document (LineTable::document, the first save of a new document writes its head with
    // them), the positions and work steps of a bill of materials, areas, zones and bins of a
    // warehouse. A line is saved and deleted in a unit of work of its own, under the shown row or
    // under the chosen line of another of these tables.
    QList<LineTable> lineTables;
    // The index of the document's line table (LineTable::document); -1: none.
    int documentLines() const
    {
        for (int i = 0; i < lineTables.size(); ++i)
            if (lineTables.at(i).document)
                return i;
        return -1;
    }
    // A document head: its kind, opened for editing with the compare-and-set status mark
    // (Aufruf with a DocumentKey) and put back when the window closes; none: no mark.
    std::optional<document::Belegart> belegart;
    // What every document head declares: its partner box (the customer, prospect or supplier,
    // "cmbKunden"), and in create mode, until the head is stored, the boxes that stay locked
    // while the partner box names no partner (the terms a partner brings), the tabs that open
    // once a partner is chosen and the tabs that open once the head is stored (its first line
    // saved). A head shown in edit mode, or stored, has them all open; its locks are then those
    // of its status.
    QString partnerBox;
    QStringList lockedWithoutPartner;
    QList<int> tabsWithPartner;
    QList<int> tabsWithHead;
    // The status column of a document head and the locks by status.
    QString statusColumn; // "Verarbeitungsstatus"; empty: no status locks
    QList<StatusLock> statusLocks;

    // The function table: (kind, id) → action. Empty: the standard entries of kinds 1, 2 and 36
    // (standardFunctions), the edit entries under the window's edit kind.
    QList<FunctionEntry> functions;
};

// The frame's function entries: create (kind 1) "1" save, "2" mark, "3" documentation, "4"
// captions; edit (kinds 2 and 36, or `editKind`) "1" save, "2" delete, "3" mark, "4"
// documentation, and with search (kind 2) "5" search.
QList<FunctionEntry> standardFunctions(int editKind, bool captionsInCreate = true);

// Every writing action of the window and how its failure is told: the save of the row, of each
// tab with log-book texts of its own, the deletion of the row (the deletion service's), and each
// line table's save and deletion.
QList<Aktionsprofil> Fehlerprofile(const WindowSettings& settings);
// The profile a line table's failed save is told by: its own, with the window's texts where it
// names none; else the window's log-book row and box, then message 3 (a line added) or 4, and a
// refusal by the database's rules with its own message.
Fehlerprofil Zeilenprofil(const WindowSettings& settings, const LineTable& table);

} // namespace tarvik::services::frame
