#pragma once

#include "db/DbError.h"
#include "db/RowSet.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/DocumentKey.h"
#include "services/frame/FieldBinding.h"
#include "services/frame/LineTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tarvik {
class Session;
}

namespace tarvik::db {
class Database;
class TableCursor;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::services::frame {

struct WindowSettings;

// Column values gathered for one row, in the order they are written.
using ColumnValues = QList<std::pair<QString, QVariant>>;

// The change reason of a save, as the person answered before anything is written.
struct ChangeReason {
    enum class Kind {
        NotAsked, // the window does not ask: AenderungsgrundID becomes Null
        Chosen, // `id` was chosen
        Cancelled, // the person closed the dialog without a choice: nothing is written (message 12)
    };
    Kind kind = Kind::NotAsked;
    qint32 id = 0;
};

// What one save writes.
struct SaveRequest {
    bool neu = false; // a new row (create mode) or a change of the shown row
    ColumnValues values; // the main row's columns from the fields
    QVariant typedKey; // a typed key; invalid: the key is drawn from the number range
    ChangeReason reason;
    QList<ColumnValues> satellites; // per declared satellite table, in declaration order
    // The main row and every satellite (default), or only the satellites in `onlySatellites`
    // of a main row that exists (a tab's own save).
    bool writeMain = true;
    QList<int> onlySatellites;
    // Lines of the row (the document's line table, LineTable::document) written in the same unit:
    // the first save of a new document writes its head, its number and its first line together.
    QList<LineRequest> lines;
};

// Thrown by a window's step inside a save's unit of work to refuse it with a message the person
// can act on: the save ends Refused with `message` (followed by `addition`, what the refusal
// names: the holder of a document's mark), and nothing is written.
struct SaveRefusal : std::runtime_error {
    explicit SaveRefusal(int nummer, QString zusatz = {})
        : std::runtime_error("save refused")
        , message(nummer)
        , addition(std::move(zusatz))
    {
    }
    int message;
    QString addition;
};

// How a save ended. Nothing at all was written unless it is Saved.
struct SaveOutcome {
    enum class Kind {
        Saved, // written and committed; `key` is the main row's key
        Refused, // not written for a reason the person can mend; `message` says which
        Conflict, // the row was changed or deleted by another workstation since it was read
        Failed, // the database refused it; `category`, `errorNumber`, `description`
    };
    // Refused without a message of its own: a tab's save with no main row to hang it on.
    static constexpr int kNoMainRow = -1;

    Kind kind = Kind::Saved;
    QVariantList key;
    int message = 0;
    db::ErrorCategory category = db::ErrorCategory::Other;
    qint32 errorNumber = 0;
    QString description;
    QList<int> insertedSatellites; // satellites whose missing row this save inserted
    // Of those, the ones whose row another workstation had deleted meanwhile (SatelliteTable::
    // addsWhenGone).
    QList<int> readdedSatellites;
    QStringList flagsSet; // main-row flags set with them (SatelliteTable::flagOnInsert)
    // Conflict: the shown main row is gone (deleted by another workstation), not changed.
    bool gone = false;
    // A failure met while the main row was written (a new document's head, written with its
    // first line): reported as the head's failure, not the line's.
    bool mainFailed = false;
    QList<qint32> lineNumbers; // the numbers of the lines written, in the order of the request
    QList<bool> linesAdded; // whether each of them was added (else changed)

    bool saved() const { return kind == Kind::Saved; }
};

// The window's own steps inside the save's unit of work.
struct SaveHooks {
    // Before the main row is written (further columns of the row) and after it was written (rows
    // that belong to it).
    std::function<void(db::UnitOfWork&, db::TableCursor& main, bool neu)> before;
    std::function<void(db::UnitOfWork&, db::TableCursor& main, bool neu)> after;
    // A satellite declared with Missing::Hook has no row for the shown main row. The cursor
    // `satellite` stands on no row; the hook may add one (addNew, setValue, update) or throw.
    std::function<void(db::UnitOfWork&, int satellite, db::TableCursor& satelliteRows, db::TableCursor& main)> missingSatellite;
    // Before a line of the head `headKey` (LineTable::keyFromHead) is written (further columns; a
    // document's change may become a new line by setting its number to 0) and after it was
    // written with its own key (rows that belong to it).
    std::function<void(db::UnitOfWork&, const QVariantList& headKey, LineRequest& line)> beforeLine;
    std::function<void(db::UnitOfWork&, const QVariantList& headKey, const QVariantList& lineKey, const LineRequest& line)>
        afterLine;
    // After a line was deleted, inside the deletion's unit of work (the lines left behind renumbered).
    std::function<void(db::UnitOfWork&, const QVariantList& headKey, const QVariantList& lineKey)> lineRemoved;
    // A line about to be deleted inside the deletion's unit (a refusal throws).
    std::function<void(db::UnitOfWork&, const QVariantList& headKey, const QVariantList& lineKey)> lineRemoving;
};

// The rows of a maintenance window without its widgets: the cursor over the main table's rows
// of the session's client company, and for the current main row the row of each satellite
// table. The save, the deletion and the child lists work on them, so that they can be used and
// tested without a window.
class RecordRows {
public:
    // Opens the main table's rows; create mode reads none.
    RecordRows(Session& session, db::Database& db, const WindowSettings& settings, bool anlegen);
    ~RecordRows();
    RecordRows(const RecordRows&) = delete;
    RecordRows& operator=(const RecordRows&) = delete;

    db::TableCursor& main() const { return *m_main; }
    int satelliteCount() const { return int(m_satellites.size()); }
    db::TableCursor& satellite(int index) const;
    // True when the shown main row has a row in satellite `index`.
    bool hasSatelliteRow(int index) const;

    // Reads the satellite rows of the current main row, in declaration order; with no current
    // main row every satellite is empty. Run it whenever the main cursor moved. A satellite that
    // cannot be read throws, and it and those after it stand on no row (nothing of the row shown
    // before can be written into this one).
    void readSatellites();

    // Writes the request in one unit of work: the key drawn from the number range (or the typed
    // key, which moves the range up to it), the audit columns, the change reason, the main row
    // with its optimistic check, the satellites (inserted when missing, each with its own
    // check) and the hooks. On anything but Saved nothing is written and the cursors stand on
    // the rows as they were read, not read again: a change refused because another workstation
    // changed the row meanwhile is refused again on every further attempt, until the rows are
    // read anew (the window shows its row again: a move, a search, the window opened anew).
    SaveOutcome save(const SaveRequest& request, const SaveHooks& hooks = {});

    // Deletes, inside `unit`, what the window's WindowSettings::beforeDelete takes along, the
    // satellites' rows that go with the main row and then the main row itself.
    void removeCurrent(db::UnitOfWork& unit);
    // Deletes the row of one satellite inside `unit`; refused as DbError Integrity while one of
    // its SatelliteTable::deletedOnlyAtZero columns holds anything but 0.
    void removeSatellite(db::UnitOfWork& unit, int index);

    // The rows of a child list for the current main row (empty without one).
    db::RowSet childRows(const ChildList& list) const;

    // Moves to the row of a document key (client company, number and year; site and partner
    // where the window declares their columns). False, and the cursor where it was, when the
    // window's rows hold no such document.
    bool findDocument(const DocumentKey& key);
    // The shown row's document key (invalid without a row).
    DocumentKey documentKey() const;

    // Opens the shown document for editing with its status mark, in a unit of work of its own
    // (document::BelegOeffnen), and puts the mark of an opening back (document::BelegSchliessen).
    document::Oeffnung openDocument(const document::Belegart& art, const document::Bearbeiter& person);
    void closeDocument(const document::Belegart& art, const DocumentKey& key, const document::Oeffnung& opening);

    // The document's lines (the line table declared with LineTable::document): null when the
    // window has none, and its index among the line tables (-1).
    const LineRows* lineRows() const;
    int documentLines() const { return m_documentLines; }
    // The values of the current row that key the document's lines (empty without a row).
    QVariantList lineHeadKey() const;
    // Stores one column of the current row in a unit of work of its own (a box saved when it is
    // left), with the row's optimistic check; `check` runs first inside the unit (a refusal
    // throws). Not saved, the row stays as it was read (as save).
    SaveOutcome saveColumn(const QString& column, const QVariant& value, const std::function<void(db::UnitOfWork&)>& check = {});

    // --- the line tables of a master-data window (WindowSettings::lineTables) ----------------
    int lineTableCount() const { return int(m_lineTables.size()); }
    const LineRows& lineTable(int index) const { return *m_lineTables.at(size_t(index)); }
    // The head key of line table `index`: from the current row, or from `parent`, the chosen line
    // of its head table (LineTable::headTable). Empty when there is no head.
    QVariantList lineTableHead(int index, const db::TableRow* parent) const;
    // Saves one line of table `index` under `parent` (as lineTableHead) in a unit of work of its
    // own, holding the head row (the current row, or the parent line) while it writes: a new
    // line keyed as LineTable::key says, a change of the chosen line (`chosen`, its own key; the
    // row as read in LineRequest::asRead) with its optimistic check. `lineKey` gets the
    // line's own key; `added` whether it was added. Refused (kNoMainRow) without a head.
    // `head` is the head's key (lineTableHead, or the window's for LineTable::headFromWindow).
    SaveOutcome saveLine(int index, const QVariantList& head, const db::TableRow* parent, const LineRequest& line,
        const QVariantList& chosen, const SaveHooks& hooks, QVariantList& lineKey, bool& added);
    // Deletes one line of table `index` in a unit of work of its own, holding its head (a
    // document's with its totals); Refused with a refusal rule's message, or with message 28 when
    // other rows still need the line.
    SaveOutcome removeLine(int index, const QVariantList& head, const db::TableRow* parent, const QVariantList& lineKey,
        const SaveHooks& hooks = {});

private:
    db::Conditions satelliteConditions(int index) const;
    std::unique_ptr<db::TableCursor> openSatellite(int index) const;
    void writeSatellite(db::UnitOfWork& unit, int index, const ColumnValues& values, const ChangeReason& reason,
        const QDateTime& now, const QString& user, const SaveHooks& hooks, bool setFlag, SaveOutcome& outcome);
    QVariant newKey(db::UnitOfWork& unit, const QVariant& typed);
    // Where a document's line is written (LineTable::articleColumn), inside `unit` with the head held.
    void placeLine(db::UnitOfWork& unit, const QVariantList& head, LineRequest& line) const;
    // Writes the totals of the lines into the head's columns, inside `unit`.
    void storeTotals(db::UnitOfWork& unit);
    static void failure(SaveOutcome& outcome, const std::exception& e, bool neu);

    Session& m_session;
    db::Database& m_db;
    const WindowSettings& m_settings;
    std::unique_ptr<db::TableCursor> m_main;
    std::vector<std::unique_ptr<db::TableCursor>> m_satellites;
    QString m_satellitesSql; // the statement that reads every satellite's row at once
    int m_documentLines = -1;
    std::vector<std::unique_ptr<LineRows>> m_lineTables;
    // Holds the head of line table `index` inside `unit` (the shown row, or the parent line; a head
    // from the window is guarded by the database's keys); gone meanwhile: DbError Conflict.
    void holdLineHead(db::UnitOfWork& unit, int index, const db::TableRow* parent) const;
    // The refusal of a line without a head: what the person must save or choose first.
    SaveOutcome noLineHead(int index) const;
};

// The text a value is written as when the window's texts go to the database converted.
QString auditUser(const Session& session, const WindowSettings& settings);

} // namespace tarvik::services::frame
