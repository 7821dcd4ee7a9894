#pragma once

#include "db/RowSet.h"
#include "db/TableRow.h"
#include "services/document/Positionszeile.h"
#include "services/frame/FieldBinding.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

class QDateTime;

namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::services::frame {

// The columns of a line that the amount rule reads (services/document/Amounts.h); an empty
// name: the table has no such column (no discount, no weight).
struct LineAmountColumns : document::Positionsspalten {
    // The column that keeps each line's net amount as the amount rule rounds it, written by every
    // line save. The totals then add these up per VAT rate in the database (in whole cents, and the
    // weights and quantities in millionths: exact on both engines) instead of reading every line
    // of the head; the amount columns are read from the table. Empty: the totals read the lines.
    QString netto;
};

// A total of the lines, shown on the head and kept in a column of the head.
struct LineSum {
    enum class Kind {
        Netto, // sum of the lines' net amounts
        Mwst, // VAT, rounded once per rate
        Brutto, // net + VAT
        Gewicht, // sum of the weights
        Menge, // sum of the quantities
    };
    Kind kind = Kind::Netto;
    QString headColumn; // the head's column it is kept in; empty: shown only
    QString control; // the head's box that shows it ("##,##0.00"); empty: kept only
    // Netto: the lines' amounts read from these columns instead of the table's (LineTable::
    // amounts), for a second total beside the first (a supplier invoice's order value beside its
    // invoice value). None: the table's. Shown only, never kept in the head.
    std::optional<document::Positionsspalten> columns {};
};

// Which boxes and function-box entries a document locks while its status lies in [from, to]
// (the status the window read when it opened the document); a line table's locks go by the
// status of the chosen line (LineTable::statusColumn).
struct StatusLock {
    qint32 from = 0;
    qint32 to = 0;
    QStringList controls; // locked boxes ("cmbKunden", "optPreise" for the whole option array)
    QStringList functions; // function-box ids that do nothing at this status
    int message = 0; // shown when a locked entry is chosen; 0: none
};

// A line that must not be deleted: where `column` holds `value` (a reserved position:
// "ReserviertJN" True), the deletion is refused with `message` (50).
struct DeleteRefusal {
    QString column;
    QVariant value;
    int message = 0;
};

// The lines under a window's row, each table with its list and its editor: the positions of a
// document (an order's, with amounts and the totals kept on the head), the lines of a master-data
// window (the positions of a bill of materials, the zones of a warehouse area). Their table, the
// key they take from the head, the column that numbers them within the head, the line editor's
// fields, the list that shows them, the rule that refuses a deletion and the totals.
//
// A new line's number is the next free one of its head, drawn inside the save's unit of work
// while the head row is locked, so that two workstations adding lines to one head never draw
// the same number and neither is refused.
struct LineTable {
    QString table; // "Auftragsposition"
    // The lines are listed and totalled from this view (the table's columns and what the list
    // shows beside them: an article's name, a weight); empty: from `table`. Lines are written to
    // `table` only.
    QString view;
    QList<std::pair<QString, QString>> keyFromHead; // (line column, head column), "Mandant" first
    QString numberColumn; // "Auftragsposition"
    QList<FieldBinding> fields; // the line editor's boxes, in the order the save writes them
    QList<std::pair<QString, QVariant>> newLineValues; // further columns of a new line ("Verarbeitungsstatus" 10)
    bool auditColumns = true; // DatumAnlage/Anwender, DatumAenderung/AenderungsAnwender

    QString listView; // "lvPositionen": its first column shows the line number
    QList<ChildList::Column> columns; // the further list columns
    // The list column that shows a line's net amount (the amount rule); empty: none.
    QString amountHeader;

    QList<DeleteRefusal> refusals;
    LineAmountColumns amounts;
    QList<LineSum> sums;
    // The sums per VAT rate, kept in a table of their own so that a line's save reads none of the
    // head's other lines: one row per head (the line columns of keyFromHead)
    // and rate, "Satz" (the rate in millionths), "Netto" (the net amounts in cents), "Gewicht" and
    // "Menge" (in millionths), all BIGINT. Every line save and deletion adds its difference in the
    // same unit of work, and the totals read these rows; a routine that writes lines otherwise
    // keeps them too. Empty: the totals add up the lines.
    QString rateSums;

    // --- a document's lines ----------------------------------------------------------------------
    // The lines of a document head, the window's shown row (Key::Numbered, at most one table of a
    // window): in create mode the first line's save writes the head with it (its number, its
    // status) in one unit of work, and every save and deletion keeps the head's totals (`sums`).
    // A saved or deleted line is shown again in the list (not the whole list read anew), the
    // editor is emptied for the next line, and the totals are shown. The list's first column
    // "Pos:" shows the line's number; a line is chosen by a double click on its row.
    bool document = false;
    // The same article changes the line, another adds one: a chosen line that keeps the value of
    // `articleColumn` (the article) is changed. Another article makes a new line: with `fromBox`
    // from the number in that box up (1 at the least) the first line of the same article is
    // changed, else the first free number taken (document::PositionsplatzFinden); without it the
    // number after the highest. Empty: the chosen line is changed whatever it holds.
    QString articleColumn;
    QString fromBox;

    // Lines without amounts declare no sums, amount columns, amount header or rate sums: nothing
    // is added up.

    // How a new line gets its own key (the columns of keyColumns() beside the head's).
    enum class Key {
        Numbered, // numberColumn: the next free number of its head, drawn while the head is held
        NumberRange, // numberColumn: drawn from `numberRange` of the client company
        // The columns of `typedKey` are typed into the editor's boxes (each bound in `fields`):
        // a save writes the line of that key, changing it when there is one and adding it when
        // there is none; a chosen line whose key boxes were changed stays as it is. Deleting
        // removes the chosen line, or without one the line of the key in the boxes
        // (deleteByBoxes: the line of the key in the boxes first).
        Typed,
    };
    Key key = Key::Numbered;
    QString numberRange; // Key::NumberRange: the range's key text
    QStringList typedKey; // Key::Typed: the line's own key columns, "ArtikelNr", "AbMenge", "BisMenge"
    // Key::Typed: deleting removes the line whose key the boxes hold, also when another line was
    // chosen and its key typed over (a bill's line number: "Löschen" goes by the number in the
    // box); boxes without a whole key leave the chosen line.
    bool deleteByBoxes = false;
    // With deleteByBoxes: these columns of the key are taken from the chosen line instead of the
    // boxes (a price list's position: the article of the row chosen in the list, the quantity
    // range in the boxes); without a chosen line from the boxes as well.
    QStringList deleteKeyFromChosen;
    // The head of the lines: the window's shown row (-1), or the chosen line of another line table
    // of the window (its index in WindowSettings::lineTables, declared before this one): the
    // zones of the chosen area, the bins of the chosen zone. keyFromHead then names that line's
    // columns; without a chosen line the list is empty and nothing can be saved.
    int headTable = -1;
    // The head's key comes from the window (MaintenanceWindow::lineHeadFromWindow), in the order of
    // keyFromHead: boxes typed before the head is saved (a bill's number, version and variant),
    // the partner the window was opened on. No head row is held while a line is written; the
    // database's keys guard the lines.
    bool headFromWindow = false;
    // The list is read from this registered procedure, called with the head's key under the
    // names of `parameters` (in the order of keyFromHead); its rows carry the line's own key
    // columns. Empty: from `view`, else `table`.
    QString procedure;
    QStringList parameters;
    // The tab page that holds the list and the editor: the function entries SaveLine and
    // DeleteLine act on the line table of the tab in front (-1: of every tab that holds no other).
    int tab = -1;
    // Buttons beside the list that save the editor's line, delete the chosen one, and empty the
    // editor for a new line (a saved line stays chosen, so that lines under it can be added);
    // empty: none.
    QString saveButton;
    QString deleteButton;
    QString newButton;
    // A saved line is confirmed with message 0 (added) or 1 (changed), a deleted one with message 2.
    bool confirmSave = false;
    // An added line is not chosen after its save, whatever the window's mode: the boxes keep what
    // was typed and saving again adds a further line (a warehouse's second area with the next
    // number); a line is changed once it is chosen in the list. Without it, only a window opened
    // to create leaves the added line unchosen.
    bool addsAgain = false;
    // Key::Numbered and Key::NumberRange: a chosen line that another workstation deleted since it
    // was chosen is saved as a new line with the next number (confirmed with message 0, then 1),
    // as if nothing had been chosen; the id box is emptied, nothing stays chosen. A document's
    // line is placed as a new line of its article is (`fromBox`: from the number in that box up,
    // so the number it had while it is free) and reported as an added one. Without it the save is
    // refused as a conflict (message 4), and nothing is written; a line changed meanwhile is
    // refused either way.
    // Key::Typed (a key box the chosen line keeps locked): the line is added again under its key
    // with everything the editor holds, its insert-only boxes too, as a new line (the window's
    // hooks see no row as read), confirmed with messages 0 and 1, and saved as a new line is.
    bool addsWhenGone = false;
    bool confirmDelete = false;
    // Deleting a chosen line asks message 17 first; false: it goes at once (a line the person
    // moves back out of a list of assignments).
    bool askBeforeDelete = true;
    // The order of the list (columns of `view`, else of `table`): "Prioritaet"; empty: the
    // line's own key.
    QString orderBy;
    // A changed line records its change reason as the head's change does (AenderungsgrundID): in a
    // window flagged bolAenderungsgrundAngeben whose head asks on a change (WindowSettings::
    // changeReasons, not reasonOnInsert) a line's change asks the change-reason dialog before
    // anything is written and stores the reason chosen; closing the dialog without one shows
    // message 12 and saves nothing. Without the flag a change stores Null. New lines and
    // deletions ask nothing, as the head's.
    bool changeReasons = false;
    // Lines removed by a routine of their module instead of the frame's deletion (the
    // representative's scale: modAussendienst::Entfernen): given the head's key and the line's own
    // key, it removes the line in a unit of work of its own; a line gone meanwhile is no failure.
    // "Löschen" then removes the line selected in the list, without a question or message; the
    // list is read again whatever happened. A removal that fails, and one with no line selected
    // (`removalWithoutLine` the description of its row), writes the log-book row of
    // `removalLogFunction` and `removalLogEntry` with the log writer's detailed box, and no
    // message follows.
    std::function<void(db::Database& db, const QVariantList& head, const QVariantList& line)> removal;
    QString removalLogFunction;
    QString removalLogEntry;
    QString removalWithoutLine;
    // The log-book row of a failed line save; empty: the window's (WindowSettings::logFunction,
    // logEntry).
    QString logFunction;
    QString logEntry;
    // A failed save or deletion of a line is reported as the window's own save would be: message 3
    // in a window opened to create, 4 in edit mode, whether the line was new or chosen (an
    // assignment, which is no row the person adds or changes by itself; a document's position,
    // whose window reports by its mode); false: 3 for a line added, 4 for one changed or deleted.
    bool failureByWindowMode = false;
    // The message of a failed line save follows its log-book row only when that row could not be
    // written (the log writer's detailed box says enough otherwise); false: always.
    bool failureMessageOnlyWithoutLog = false;
    // A failed deletion of a line (other than a refusal by the database's rules, message 28) is
    // reported as the deletion service reports its own (modDatenFelder::LoeschfehlerMelden: its
    // log-book row with the detailed box, then message 5); false: as a failed save of the line.
    bool deleteFailureAsService = false;

    // The editor's boxes whose values a deleted line leaves for the next one (a document line's
    // delivery date, its VAT rate); every other box of the editor is emptied.
    QStringList keptOnDelete;
    // A document's: the editor's boxes whose values a saved line leaves for the next one, as they
    // were typed for it (the warehouse, the VAT rate).
    QStringList keptOnSave;

    // A click on a list row chooses its line (a document's lines are chosen by a double click
    // otherwise).
    bool chooseOnClick = false;

    // --- lines booked by their module ------------------------------------------------------------
    // The lines are not written column by column but booked by a routine of their module (a
    // supplier invoice position adds the quantity typed to what it holds and carries it into its
    // order position): inside the save's unit, with the head held and the chosen line held and
    // still as it was read (else the conflict, message 4), it gets the head's key, the line's own
    // key and the editor's values; a refusal throws db::DbError. The editor then changes chosen
    // lines only (the lines come from elsewhere: a take-over), and its save button is enabled only
    // while a line is chosen.
    std::function<void(db::UnitOfWork& unit, const QVariantList& head, const QVariantList& line, const db::ColumnValues& values,
        const QDateTime& now, const QString& user)>
        booking;
    // What the editor shows of a chosen line where it is not the line's own column (the quantity
    // still open, the order price proposed): a routine of the module, given the head's key and the
    // line as read; the boxes whose columns it names show its values, the others the line's.
    std::function<db::ColumnValues(db::Database& db, const QVariantList& head, const db::TableRow& line)> proposal;
    // The chosen line's status column and the locks by that status: the boxes and buttons a lock
    // names are locked while the chosen line's status lies in its range, and that line is not
    // saved (the lock's message, or silently).
    QString statusColumn;
    QList<StatusLock> statusLocks;

    // The line's own key columns: numberColumn, or typedKey.
    QStringList keyColumns() const { return key == Key::Typed ? typedKey : QStringList { numberColumn }; }
};

// The totals of a head's lines.
struct LineTotals {
    document::Summen summen;
    Decimal menge; // sum of the quantities
    Decimal value(LineSum::Kind kind) const;
};

// A line a save writes.
struct LineRequest {
    qint32 number = 0; // 0: a new line, numbered by the save
    db::ColumnValues values;
    db::TableRow asRead; // a change: the line as it was read (its optimistic check)
    // A new line: the number a hook found free inside the save's unit of work (the head held);
    // 0: the one after the highest.
    qint32 freieNummer = 0;
    // LineTable::changeReasons: what a change stores in AenderungsgrundID (the reason chosen, else
    // Null). `reasonNotAsked`: the window asks a reason for a change, but the line was a new one
    // when the person saved it; a change found in the unit (the line of the typed key added by
    // another workstation meanwhile) is then refused as a conflict instead of stored unasked.
    QVariant reason;
    bool reasonNotAsked = false;
    // LineTable::addsWhenGone: what the editor writes into a new line (its insert-only boxes
    // too), written instead of `values` when the chosen line is found gone; empty: `values`.
    db::ColumnValues valuesIfAdded;
    // A document's line with LineTable::fromBox: the number in that box, where the search for its
    // place starts.
    qint32 from = 0;
    // Only the line under `from` is changed when it holds the article (the writers without a
    // window); false: the first line of the article from `from` up (the window).
    bool onlyShown = false;

    // A column's value among `values` (the name without regard to case; invalid when it is not
    // there), and setting it (added when it is not there).
    QVariant value(const QString& column) const;
    void set(const QString& column, const QVariant& value);
};

// A line written by LineRows::writeLine: its own key, and whether it was added.
struct WrittenLine {
    QVariantList key;
    bool added = false;
};

// The lines of one head without widgets: read, write, delete and total them. The head's key is
// the values of LineTable::keyFromHead in that order.
class LineRows {
public:
    LineRows(db::Database& db, const LineTable& table);

    const LineTable& table() const { return m_table; }

    // Every line of the head, in the order of their numbers.
    db::RowSet lines(const QVariantList& headKey) const;

    // Writes a numbered line inside `unit` (the caller holds the head row locked): a new line with
    // the next free number, a change with its optimistic check. Returns the line's number.
    qint32 write(db::UnitOfWork& unit, const QVariantList& headKey, const LineRequest& request, const QDateTime& now,
        const QString& user) const;
    // The message that refuses deleting this line, 0 when it may go.
    int refusal(const db::TableRow& line) const;

    // --- lines by their own key (LineTable::keyColumns()) --------------------------------------
    // The line's own key values of a line as read.
    QVariantList keyOf(const db::Row& line) const;
    QVariantList keyOf(const db::TableRow& line) const;
    // One line as the list shows it (read like lines()); empty when it is gone.
    db::RowSet listed(const QVariantList& headKey, const QVariantList& lineKey) const;
    // One line, as the optimistic check of its change needs it (inside `unit`, held with forUpdate).
    std::optional<db::TableRow> line(const QVariantList& headKey, const QVariantList& lineKey) const;
    std::optional<db::TableRow> line(
        db::UnitOfWork& unit, const QVariantList& headKey, const QVariantList& lineKey, bool forUpdate) const;
    // Writes the line inside `unit` (the caller holds the head): `chosen` is the own key of the
    // line the person chose (its row as read in LineRequest::asRead), empty when none was. A new
    // line is keyed as LineTable::key says (a number range of `client`), a change carries its
    // optimistic check.
    WrittenLine writeLine(db::UnitOfWork& unit, const QVariantList& headKey, const LineRequest& request,
        const QVariantList& chosen, const QDateTime& now, const QString& user, qint32 client) const;
    // Deletes the line inside `unit`; false when it was gone already.
    bool remove(db::UnitOfWork& unit, const QVariantList& headKey, const QVariantList& lineKey) const;

    // The totals of the head's lines, read inside `unit` (after its writes) or outside one.
    LineTotals totals(db::UnitOfWork& unit, const QVariantList& headKey) const;
    LineTotals totals(const QVariantList& headKey) const;
    LineTotals totalsOf(const db::RowSet& lines) const;
    // The totals from the stored net amounts (LineAmountColumns::netto), added up per rate.
    LineTotals summedTotals(const db::RowSet& sums) const;
    // A line as the amount rule reads it.
    document::Position position(const db::Row& line) const;

    // What a line adds to its rate's row of LineTable::rateSums: its rate in millionths, its net
    // amount in cents, its weight and quantity in millionths.
    struct Share {
        qint64 satz = 0;
        qint64 netto = 0;
        qint64 gewicht = 0;
        qint64 menge = 0;
    };
    // The share of a line from what is written over the row as read (either may be empty).
    Share share(const db::ColumnValues& written, const db::TableRow* asRead) const;
    // Moves the sums per rate from a line's old share to its new one, inside `unit` (a new line
    // has no old share, a deleted one no new share).
    void keepRateSums(db::UnitOfWork& unit, const QVariantList& headKey, const std::optional<Share>& alt,
        const std::optional<Share>& neu) const;
    // Deletes the head's sums per rate inside `unit` (the head is deleted).
    void removeRateSums(db::UnitOfWork& unit, const QVariantList& headKey) const;

private:
    QString where(const QVariantList& headKey, QVariantList& params) const;
    // The conditions on the line's own key, after where().
    QString whereLine(const QVariantList& lineKey, QVariantList& params) const;
    // The primary key of a line: the head's key columns and the line's own.
    QVariantList primaryKey(const QVariantList& headKey, const QVariantList& lineKey) const;
    WrittenLine insertLine(db::UnitOfWork& unit, const QVariantList& headKey, const QVariantList& lineKey,
        const LineRequest& request, const QDateTime& now, const QString& user) const;
    void changeLine(db::UnitOfWork& unit, const QVariantList& headKey, const db::TableRow& asRead, const LineRequest& request,
        const QDateTime& now, const QString& user) const;
    void addToRate(db::UnitOfWork& unit, const QVariantList& headKey, const Share& difference) const;
    // The statement that adds up the stored net amounts per rate (LineAmountColumns::netto).
    QString sumsQuery(const QVariantList& headKey, QVariantList& params) const;
    // The statement that reads the head's rows of LineTable::rateSums.
    QString rateSumsQuery(const QVariantList& headKey, QVariantList& params) const;
    // The line's net amount by the amount rule, from what the save writes over the row as read.
    Decimal netOf(const db::ColumnValues& written, const db::TableRow* asRead) const;
    const QString& readFrom() const; // the view, else the table

    db::Database& m_db;
    const LineTable& m_table;
};

} // namespace tarvik::services::frame
