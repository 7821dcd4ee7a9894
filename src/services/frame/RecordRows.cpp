#include "services/frame/RecordRows.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/document/Positionsplatz.h"
#include "services/frame/WindowSettings.h"
#include "services/modLogbuch.h"
#include "services/modTextkonvertierung.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <stdexcept>

namespace tarvik::services::frame {

namespace {

const QString kMandant = QStringLiteral("Mandant");
const QString kDatumAnlage = QStringLiteral("DatumAnlage");
const QString kAnwender = QStringLiteral("Anwender");
const QString kDatumAenderung = QStringLiteral("DatumAenderung");
const QString kAenderungsAnwender = QStringLiteral("AenderungsAnwender");
const QString kAenderungsgrundID = QStringLiteral("AenderungsgrundID");

QVariant reasonValue(const ChangeReason& reason)
{
    return reason.kind == ChangeReason::Kind::Chosen ? QVariant(reason.id) : QVariant();
}

void setAll(db::TableCursor& rows, const ColumnValues& values)
{
    for (const auto& [column, value] : values)
        rows.setValue(column, value);
}

// Columns a change never writes (shown only, or written when the row is added): other routines
// keep them, so the optimistic check does not hold them against the save.
QStringList uncheckedColumns(const QList<FieldBinding>& fields)
{
    QStringList columns;
    for (const FieldBinding& f : fields)
        if (f.showOnly || f.insertOnly)
            columns.append(f.column);
    return columns;
}

} // namespace

namespace {

// A row another workstation changed or deleted since it was read.
db::DbError changedMeanwhile()
{
    return db::DbError(
        db::ErrorCategory::Conflict, QStringLiteral("The record has been changed or deleted by another user since it was read."));
}

// The row of `table` with primary key `key`, held inside `unit` until it ends; gone meanwhile:
// the conflict.
db::TableRow held(db::UnitOfWork& unit, const QString& table, const QVariantList& key)
{
    std::optional<db::TableRow> row = db::TableRow::read(unit, table, key, true);
    if (!row)
        throw changedMeanwhile();
    return std::move(*row);
}

// A line of `rows` by its own key, held inside `unit`; gone meanwhile: the conflict.
db::TableRow heldLine(db::UnitOfWork& unit, const LineRows& rows, const QVariantList& head, const QVariantList& lineKey)
{
    std::optional<db::TableRow> line = rows.line(unit, head, lineKey, true);
    if (!line)
        throw changedMeanwhile();
    return std::move(*line);
}

} // namespace

QString auditUser(const Session& session, const WindowSettings& settings)
{
    return settings.auditConverted ? modSprache::TextZuDatenbank(session, session.strAnwender) : session.strAnwender;
}

RecordRows::RecordRows(Session& session, db::Database& db, const WindowSettings& settings, bool anlegen)
    : m_session(session)
    , m_db(db)
    , m_settings(settings)
{
    db::Conditions where;
    if (settings.perClient)
        where.append({ kMandant, settings.mandant.value_or(session.lngMandant) });
    where.append(settings.filter);
    // Create mode only adds rows: it reads none (a key is never Null).
    if (anlegen)
        where.append({ settings.key.column, QVariant() });
    QStringList order { settings.key.column };
    if (!settings.document.year.isEmpty())
        order.prepend(settings.document.year); // documents in the order of year, then number
    if (settings.view.isEmpty())
        m_main = std::make_unique<db::TableCursor>(db, settings.table, where, order);
    else
        m_main
            = std::make_unique<db::TableCursor>(db, settings.view, where, order, db::TableCursor::Open::AtFirst, settings.table);
    // The key always identifies the row, also where a bound key field is shown only. The
    // totals of the lines are kept by every line save, also another workstation's.
    QStringList unchecked = uncheckedColumns(settings.fields);
    for (const LineTable& table : settings.lineTables) {
        if (table.document) {
            if (m_documentLines >= 0 || table.headTable >= 0 || table.key != LineTable::Key::Numbered)
                throw std::logic_error("A document has one line table of numbered lines under its head.");
            m_documentLines = int(m_lineTables.size());
            for (const LineSum& sum : table.sums)
                if (!sum.headColumn.isEmpty())
                    unchecked.append(sum.headColumn);
        }
        m_lineTables.push_back(std::make_unique<LineRows>(db, table));
    }
    for (const QString& k : m_main->keyColumns())
        unchecked.removeIf([&k](const QString& c) { return c.compare(k, Qt::CaseInsensitive) == 0; });
    m_main->setUnchecked(unchecked);
    m_satellites.resize(size_t(settings.satellites.size()));
    readSatellites();
}

RecordRows::~RecordRows() = default;

db::TableCursor& RecordRows::satellite(int index) const
{
    const auto& rows = m_satellites.at(size_t(index));
    if (!rows)
        throw db::DbError(db::ErrorCategory::NoCurrentRecord,
            QStringLiteral("The rows of %1 could not be read.").arg(m_settings.satellites.at(index).table));
    return *rows;
}

bool RecordRows::hasSatelliteRow(int index) const
{
    const auto& rows = m_satellites.at(size_t(index));
    return rows && rows->hasCurrent();
}

db::Conditions RecordRows::satelliteConditions(int index) const
{
    const SatelliteTable& sat = m_settings.satellites.at(index);
    const bool shown = m_main->hasCurrent();
    db::Conditions where;
    for (const auto& [column, mainColumn] : sat.keyFromMain)
        where.append({ column, shown ? m_main->value(mainColumn) : QVariant() });
    return where;
}

std::unique_ptr<db::TableCursor> RecordRows::openSatellite(int index) const
{
    const SatelliteTable& sat = m_settings.satellites.at(index);
    auto rows = std::make_unique<db::TableCursor>(m_db, sat.table, satelliteConditions(index));
    rows->setUnchecked(uncheckedColumns(sat.fields) + sat.keptElsewhere);
    return rows;
}

void RecordRows::readSatellites()
{
    // Every satellite is read afresh for the row now shown (or emptied), so that nothing of the
    // row shown before can be written into this one: a cursor that is there already reads its
    // row under the new key (dropping whatever was pending), which costs less than a new one.
    // Once every satellite has its cursor, the rows of all are read with one statement (one
    // round trip to the server instead of one per table) while the shown row fixes their keys.
    const bool all = m_satellites.size() > 1
        && std::all_of(m_satellites.begin(), m_satellites.end(), [](const auto& rows) { return rows != nullptr; });
    // The main row's move read them with it (once every satellite had its cursor).
    std::vector<QVector<QVariant>> read;
    if (all && m_main->takeCompanionRows(read) && read.size() == m_satellites.size()) {
        for (int i = 0; i < m_settings.satellites.size(); ++i)
            m_satellites[size_t(i)]->adopt(satelliteConditions(i), std::move(read[size_t(i)]));
        return;
    }
    if (all) {
        std::vector<db::TableCursor*> cursors;
        std::vector<db::Conditions> where;
        for (int i = 0; i < m_settings.satellites.size(); ++i) {
            cursors.push_back(m_satellites[size_t(i)].get());
            where.push_back(satelliteConditions(i));
        }
        try {
            if (db::TableCursor::reopenTogether(m_db, cursors, where, m_satellitesSql)) {
                // From now on the main row's moves read them (one round trip less).
                if (!m_main->hasCompanions() && !m_main->companionsFailed()) {
                    std::vector<db::TableCursor::Companion> companions;
                    for (int i = 0; i < m_settings.satellites.size(); ++i) {
                        const db::TableCursor& rows = *m_satellites[size_t(i)];
                        companions.push_back({ rows.table(), rows.columns(), m_settings.satellites.at(i).keyFromMain });
                    }
                    m_main->setCompanions(std::move(companions));
                }
                return;
            }
        } catch (const db::DbError& e) {
            // A lost connection is the reading's failure, not the one statement's: the reads one
            // by one would go on on the connection opened again as if nothing had happened. No
            // satellite keeps the row of the row shown before (as below).
            if (e.category() == db::ErrorCategory::ConnectionFailed) {
                for (auto& rows : m_satellites)
                    rows.reset();
                throw;
            }
            // Read one by one below: the tables before the one that fails are shown.
        } catch (const std::exception&) {
            // as above
        }
    }
    for (int i = 0; i < m_settings.satellites.size(); ++i) {
        auto& rows = m_satellites[size_t(i)];
        try {
            if (rows)
                rows->reopen(satelliteConditions(i));
            else
                rows = openSatellite(i);
        } catch (...) {
            for (int j = i; j < m_settings.satellites.size(); ++j)
                m_satellites[size_t(j)].reset();
            throw;
        }
    }
}

QVariant RecordRows::newKey(db::UnitOfWork& unit, const QVariant& typed)
{
    const KeyBinding& key = m_settings.key;
    const qint32 client = key.numberRangeClient.value_or(m_settings.mandant.value_or(m_session.lngMandant));
    if (!typed.isValid() || typed.isNull())
        return db::NumberRanges::drawNext(unit, client, key.numberRange);
    // A typed number moves the range up to it, so that the range never hands it out again.
    if (!key.numberRange.isEmpty() && typed.typeId() == QMetaType::LongLong)
        db::NumberRanges::write(unit, client, key.numberRange, typed.toLongLong());
    return typed;
}

void RecordRows::writeSatellite(db::UnitOfWork& unit, int index, const ColumnValues& values, const ChangeReason& reason,
    const QDateTime& now, const QString& user, const SaveHooks& hooks, bool setFlag, SaveOutcome& outcome)
{
    const SatelliteTable& sat = m_settings.satellites.at(index);
    db::TableCursor& rows = satellite(index);
    // A row deleted by another workstation since it was read is missing now: added anew, held
    // from here until the unit ends (a row changed meanwhile meets the check of its change).
    const bool gone = rows.hasCurrent() && sat.addsWhenGone
        && !db::TableRow::read(unit, rows.writeTable(), rows.currentKey(), true).has_value();
    if (rows.hasCurrent() && !gone) {
        if (sat.auditColumns) {
            rows.setValue(kDatumAenderung, now);
            rows.setValue(kAenderungsAnwender, user);
        }
        switch (sat.reason) {
        case SatelliteTable::Reason::AsMain:
            rows.setValue(kAenderungsgrundID, reasonValue(reason));
            break;
        case SatelliteTable::Reason::Zero:
            rows.setValue(kAenderungsgrundID, qint64(0));
            break;
        case SatelliteTable::Reason::None:
        case SatelliteTable::Reason::Untouched:
            break;
        }
        setAll(rows, values);
        rows.update(unit);
        return;
    }
    if (sat.missing == SatelliteTable::Missing::Hook) {
        if (!hooks.missingSatellite)
            throw std::logic_error("A satellite table without its own rule for a missing row.");
        hooks.missingSatellite(unit, index, rows, *m_main);
    } else {
        rows.addNew();
        for (const auto& [column, mainColumn] : sat.keyFromMain)
            rows.setValue(column, m_main->value(mainColumn));
        if (sat.auditColumns) {
            rows.setValue(kDatumAnlage, now);
            rows.setValue(kAnwender, user);
        }
        setAll(rows, values);
        rows.update(unit);
    }
    outcome.insertedSatellites.append(index);
    if (gone)
        outcome.readdedSatellites.append(index);
    // A tab saved on its own for a stored main row: the main row now has this kind of data.
    if (setFlag && !sat.flagOnInsert.isEmpty() && m_main->hasCurrent()) {
        m_main->setValue(sat.flagOnInsert, true);
        m_main->update(unit);
        outcome.flagsSet.append(sat.flagOnInsert);
    }
}

SaveOutcome RecordRows::save(const SaveRequest& request, const SaveHooks& hooks)
{
    SaveOutcome outcome;
    if (request.reason.kind == ChangeReason::Kind::Cancelled) {
        outcome.kind = SaveOutcome::Kind::Refused;
        outcome.message = 12;
        return outcome;
    }
    const bool neu = request.neu && request.writeMain;
    if (!neu && !m_main->hasCurrent()) {
        if (!request.writeMain) {
            outcome.kind = SaveOutcome::Kind::Refused;
            outcome.message = SaveOutcome::kNoMainRow;
            return outcome;
        }
        const db::DbError e(db::ErrorCategory::NoCurrentRecord,
            QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        outcome.kind = SaveOutcome::Kind::Failed;
        outcome.category = e.category();
        outcome.errorNumber = e.oldNumber();
        outcome.description = e.description();
        return outcome;
    }

    const QVariantList before = m_main->hasCurrent() ? [this] {
        QVariantList key;
        for (const QString& k : m_main->keyColumns())
            key.append(m_main->value(k));
        return key;
    }() : QVariantList {};

    // Where the cursors stand, with the rows as they were read, to come back to if it fails: a
    // change of the shown row (or a tab's), never a new row, whose satellites are read for it.
    const db::TableCursor::Bookmark mainMark = m_main->bookmark();
    std::vector<std::pair<int, db::TableCursor::Bookmark>> satelliteMarks;
    if (!neu)
        for (int i = 0; i < int(m_satellites.size()); ++i)
            if (m_satellites[size_t(i)])
                satelliteMarks.emplace_back(i, m_satellites[size_t(i)]->bookmark());

    const QString user = auditUser(m_session, m_settings);
    bool mainWritten = false;
    try {
        db::UnitOfWork unit(m_db);
        const QDateTime now = QDateTime::currentDateTime();
        if (request.writeMain) {
            if (neu) {
                m_main->addNew();
                if (m_settings.perClient)
                    m_main->setValue(kMandant, m_settings.mandant.value_or(m_session.lngMandant));
                if (m_settings.key.mode != KeyBinding::Mode::Fields)
                    m_main->setValue(m_settings.key.column, newKey(unit, request.typedKey));
                if (!m_settings.document.year.isEmpty())
                    m_main->setValue(m_settings.document.year, QDate::currentDate().year());
                if (m_settings.auditColumns) {
                    m_main->setValue(kDatumAnlage, now);
                    m_main->setValue(kAnwender, user);
                }
                if (m_settings.changeReasons && m_settings.reasonOnInsert)
                    m_main->setValue(kAenderungsgrundID, reasonValue(request.reason));
            } else {
                if (m_settings.auditColumns) {
                    m_main->setValue(kDatumAenderung, now);
                    m_main->setValue(kAenderungsAnwender, user);
                }
                if (m_settings.changeReasons && !m_settings.reasonOnInsert)
                    m_main->setValue(kAenderungsgrundID, reasonValue(request.reason));
            }
            setAll(*m_main, request.values);
            if (hooks.before)
                hooks.before(unit, *m_main, neu);
            m_main->update(unit);
            if (hooks.after)
                hooks.after(unit, *m_main, neu);
        }
        mainWritten = true;
        for (int i = 0; i < m_settings.satellites.size(); ++i) {
            const bool wanted = request.onlySatellites.isEmpty() ? request.writeMain && m_settings.satellites.at(i).savedWithMain
                                                                 : request.onlySatellites.contains(i);
            if (!wanted)
                continue;
            const ColumnValues values = i < request.satellites.size() ? request.satellites.at(i) : ColumnValues {};
            // A new main row has no satellite rows yet: read them for the row just added, so
            // that each is inserted under its key.
            if (neu)
                m_satellites[size_t(i)] = openSatellite(i);
            writeSatellite(unit, i, values, request.reason, now, user, hooks, !request.neu, outcome);
        }
        if (!request.lines.isEmpty()) {
            const LineRows* rows = lineRows();
            if (!rows)
                throw std::logic_error("Lines saved in a window that declares none.");
            // The head row is held until the unit ends, so that the next free line number is
            // this unit's alone (a new head is this unit's own row already).
            if (!neu)
                held(unit, m_main->writeTable(), m_main->currentKey());
            const QVariantList head = lineHeadKey();
            for (LineRequest line : request.lines) {
                placeLine(unit, head, line);
                if (hooks.beforeLine)
                    hooks.beforeLine(unit, head, line);
                const qint32 number = rows->write(unit, head, line, now, user);
                outcome.linesAdded.append(line.number == 0);
                if (hooks.afterLine)
                    hooks.afterLine(unit, head, { number }, line);
                outcome.lineNumbers.append(number);
            }
            storeTotals(unit);
        }
        unit.commit();
    } catch (const std::exception& e) {
        failure(outcome, e, neu);
        outcome.mainFailed = request.writeMain && !mainWritten;
        // Changed or deleted meanwhile: which of the two, for a window that adds a deleted row anew.
        if (outcome.kind == SaveOutcome::Kind::Conflict && request.writeMain && !neu && !before.isEmpty()) {
            try {
                outcome.gone = !db::TableRow::read(m_db, m_main->writeTable(), before).has_value();
            } catch (const std::exception&) {
                // unknown: reported as the conflict it is
            }
        }
    }

    if (outcome.saved()) {
        for (const QString& k : m_main->keyColumns())
            outcome.key.append(m_main->value(k));
        // The rows written stand as written; a new main row has its satellites read for it (a
        // satellite saved only by its tab has no row yet). The others stay as they were read, so
        // that their own optimistic check still holds what the window shows of them.
        if (neu)
            readSatellites();
        return outcome;
    }

    outcome.insertedSatellites.clear();
    outcome.readdedSatellites.clear();
    outcome.flagsSet.clear();
    outcome.lineNumbers.clear();
    outcome.linesAdded.clear();
    if (!neu) {
        // Nothing was written (a row written before the failure was rolled back with everything
        // else): the cursors stand on the rows as they were read, not read again, so that a
        // second attempt meets the same check. Read again, a row another workstation changed
        // meanwhile would pass it with the entries that were typed over the row read before, and
        // overwrite that change; a row deleted meanwhile would leave the cursor on the next row.
        try {
            m_main->setBookmark(mainMark);
            for (const auto& [i, mark] : satelliteMarks)
                if (m_satellites[size_t(i)])
                    m_satellites[size_t(i)]->setBookmark(mark);
        } catch (const std::exception&) {
            // the failure itself is what the caller reports
        }
        return outcome;
    }
    // A new row that was not written: drop it and read the rows again, back on the row that was
    // current (a new row's satellites were read for the row being added).
    m_main->cancel();
    try {
        m_main->requery();
        if (!before.isEmpty())
            m_main->findKey(before);
        readSatellites();
    } catch (const std::exception&) {
        // the failure itself is what the caller reports
    }
    return outcome;
}

void RecordRows::removeCurrent(db::UnitOfWork& unit)
{
    if (m_settings.beforeDelete) {
        // The row as it is now, held until the unit ends; gone meanwhile, its deletion below is
        // refused as a conflict.
        if (const std::optional<db::TableRow> row = db::TableRow::read(unit, m_main->writeTable(), m_main->currentKey(), true))
            m_settings.beforeDelete(unit, *row);
    }
    for (int i = 0; i < m_settings.satellites.size(); ++i) {
        if (m_settings.satellites.at(i).deleteWithMain && m_satellites.at(size_t(i))->hasCurrent())
            m_satellites.at(size_t(i))->remove(unit);
    }
    if (const LineRows* rows = lineRows())
        rows->removeRateSums(unit, lineHeadKey());
    m_main->remove(unit);
}

void RecordRows::removeSatellite(db::UnitOfWork& unit, int index)
{
    db::TableCursor& rows = satellite(index);
    const QStringList& zero = m_settings.satellites.at(index).deletedOnlyAtZero;
    if (!zero.isEmpty() && rows.hasCurrent()) {
        if (const std::optional<db::TableRow> row = db::TableRow::read(unit, rows.writeTable(), rows.currentKey(), true)) {
            for (const QString& column : zero) {
                const std::optional<Decimal> value = Decimal::fromVariant(row->value(column));
                if (value && !value->isZero())
                    throw db::DbError(db::ErrorCategory::Integrity,
                        QStringLiteral("The row of %1 still holds %2.").arg(rows.writeTable(), column));
            }
        }
    }
    rows.remove(unit);
}

db::RowSet RecordRows::childRows(const ChildList& list) const
{
    if (!m_main->hasCurrent())
        return {};
    if (!list.procedure.isEmpty()) {
        db::Params params;
        for (const auto& [name, column] : list.parameters)
            params.set(name, m_main->value(column));
        for (const auto& [name, value] : list.fixedParameters)
            params.set(name, value);
        try {
            return m_db.call(list.procedure, params);
        } catch (const db::ParameterError& e) {
            // A main-row value the parameter cannot take (a supplier's key kept as a text that
            // is no number, where the accounts keep the owner as a number) names no child row.
            for (const auto& [name, column] : list.parameters) {
                Q_UNUSED(column)
                const QString bare = name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name;
                if (e.description().contains(bare + QLatin1Char(':')) || e.description().contains(bare + QLatin1Char(' ')))
                    return {};
            }
            throw;
        }
    }
    QVariantList values;
    for (const auto& [placeholder, column] : list.parameters) {
        Q_UNUSED(placeholder)
        values.append(m_main->value(column));
    }
    return m_db.query(list.query, values);
}

const LineRows* RecordRows::lineRows() const
{
    return m_documentLines >= 0 ? m_lineTables.at(size_t(m_documentLines)).get() : nullptr;
}

QVariantList RecordRows::lineHeadKey() const
{
    return m_documentLines >= 0 ? lineTableHead(m_documentLines, nullptr) : QVariantList {};
}

void RecordRows::placeLine(db::UnitOfWork& unit, const QVariantList& head, LineRequest& line) const
{
    const LineTable& table = lineRows()->table();
    if (table.articleColumn.isEmpty())
        return;
    // Article numbers are texts, also when they hold only digits.
    const QString article = db::values::text(line.value(table.articleColumn));
    line.set(table.articleColumn, article);
    if (line.number != 0 && !line.asRead.isEmpty() && db::values::text(line.asRead.value(table.articleColumn)) == article) {
        // The chosen line keeps its article: it is changed. Deleted by another workstation since
        // it was chosen, it is placed as a new line (LineTable::addsWhenGone).
        if (!table.addsWhenGone || lineRows()->line(unit, head, { line.number }, true))
            return;
    }
    if (table.fromBox.isEmpty()) {
        line.number = 0; // another article: a new line after the highest
        line.asRead = db::TableRow();
        return;
    }
    document::Positionstabelle where { table.table, {}, table.numberColumn };
    for (const auto& [lineColumn, headColumn] : table.keyFromHead) {
        Q_UNUSED(headColumn)
        where.kopfSpalten.append(lineColumn);
    }
    const document::Positionsplatz place = document::PositionsplatzFinden(unit, where, head, line.from, article, line.onlyShown);
    line.number = place.nummer;
    line.asRead = place.gelesen;
    line.freieNummer = place.freieNummer;
}

void RecordRows::storeTotals(db::UnitOfWork& unit)
{
    const LineTable& table = lineRows()->table();
    bool any = false;
    for (const LineSum& sum : table.sums)
        any = any || !sum.headColumn.isEmpty();
    if (!any)
        return;
    const LineTotals totals = lineRows()->totals(unit, lineHeadKey());
    // The head row is this unit's (held or added by it): the totals go in without another check.
    db::ColumnValues values;
    for (const LineSum& sum : table.sums)
        if (!sum.headColumn.isEmpty())
            values.append({ sum.headColumn, totals.value(sum.kind).toVariant() });
    m_main->storeUnchecked(unit, values);
}

void RecordRows::failure(SaveOutcome& outcome, const std::exception& e, bool neu)
{
    if (const auto* refusal = dynamic_cast<const SaveRefusal*>(&e)) {
        outcome.kind = SaveOutcome::Kind::Refused;
        outcome.message = refusal->message;
        outcome.description = refusal->addition;
        return;
    }
    // A rule of the routine that writes the rows (a number range at its end, an amount beyond its
    // column): the system's message says why, followed by what the refusal names, carried in the
    // description with no error number (AbweisungMelden); the routine's own text goes nowhere.
    if (const auto* rule = dynamic_cast<const db::Refusal*>(&e)) {
        outcome.kind = SaveOutcome::Kind::Refused;
        outcome.message = rule->meldung();
        outcome.category = db::ErrorCategory::Other;
        outcome.errorNumber = 0;
        outcome.description = rule->zusatz();
        return;
    }
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e)) {
        outcome.category = dbError->category();
        outcome.errorNumber = dbError->oldNumber();
        outcome.description = dbError->description();
        if (dbError->category() == db::ErrorCategory::Integrity && neu) {
            outcome.kind = SaveOutcome::Kind::Refused;
            outcome.message = 21;
        } else if (dbError->category() == db::ErrorCategory::Conflict) {
            outcome.kind = SaveOutcome::Kind::Conflict;
        } else {
            outcome.kind = SaveOutcome::Kind::Failed;
        }
        return;
    }
    const modLogbuch::Fehler fehler = modLogbuch::Fehler::aus(e);
    outcome.kind = SaveOutcome::Kind::Failed;
    outcome.errorNumber = fehler.nummer;
    outcome.description = fehler.beschreibung;
}

SaveOutcome RecordRows::saveColumn(
    const QString& column, const QVariant& value, const std::function<void(db::UnitOfWork&)>& check)
{
    SaveOutcome outcome;
    if (!m_main->hasCurrent()) {
        outcome.kind = SaveOutcome::Kind::Refused;
        outcome.message = SaveOutcome::kNoMainRow;
        return outcome;
    }
    const db::TableCursor::Bookmark mark = m_main->bookmark();
    try {
        db::UnitOfWork unit(m_db);
        if (check)
            check(unit);
        m_main->setValue(column, value);
        m_main->update(unit);
        unit.commit();
        outcome.key = m_main->currentKey();
    } catch (const std::exception& e) {
        failure(outcome, e, false);
        // The row as it was read (as save): a change meanwhile is met again by the next save.
        try {
            m_main->setBookmark(mark);
        } catch (const std::exception&) {
        }
    }
    return outcome;
}

bool RecordRows::findDocument(const DocumentKey& key)
{
    const KeyBinding& k = m_settings.key;
    const DocumentColumns& d = m_settings.document;
    if (!key.isValid() || d.year.isEmpty())
        return false;
    if (m_settings.perClient && key.mandant != m_settings.mandant.value_or(m_session.lngMandant))
        return false;
    QVariantList values;
    for (const QString& column : m_main->keyColumns()) {
        if (column.compare(kMandant, Qt::CaseInsensitive) == 0)
            values.append(key.mandant);
        else if (column.compare(k.column, Qt::CaseInsensitive) == 0)
            values.append(key.nummer);
        else if (column.compare(d.year, Qt::CaseInsensitive) == 0)
            values.append(key.jahr);
        else
            throw std::logic_error("The document table has a key column the document key does not name.");
    }
    const db::TableCursor::Bookmark mark = m_main->bookmark();
    if (!m_main->findKey(values))
        return false;
    const auto differs = [this](const QString& column, const QVariant& wanted) {
        if (column.isEmpty() || !wanted.isValid() || wanted.isNull())
            return false;
        return db::values::text(m_main->value(column)) != db::values::text(wanted);
    };
    if (differs(d.site, key.standort != 0 ? QVariant(key.standort) : QVariant()) || differs(d.partner, key.partner)) {
        m_main->setBookmark(mark);
        return false;
    }
    readSatellites();
    return true;
}

DocumentKey RecordRows::documentKey() const
{
    DocumentKey key;
    const DocumentColumns& d = m_settings.document;
    if (!m_main->hasCurrent() || d.year.isEmpty())
        return key;
    key.mandant = qint32(db::values::integer(m_main->value(kMandant)));
    key.nummer = db::values::integer(m_main->value(m_settings.key.column));
    key.jahr = qint32(db::values::integer(m_main->value(d.year)));
    if (!d.site.isEmpty())
        key.standort = qint32(db::values::integer(m_main->value(d.site)));
    if (!d.partner.isEmpty() && !db::values::isNull(m_main->value(d.partner)))
        key.partner = m_main->value(d.partner);
    return key;
}

// --- line tables of a master-data window ------------------------------------------------------

QVariantList RecordRows::lineTableHead(int index, const db::TableRow* parent) const
{
    const LineTable& table = m_settings.lineTables.at(index);
    QVariantList key;
    if (table.headTable >= 0) {
        if (!parent || parent->isEmpty())
            return {};
        for (const auto& [lineColumn, headColumn] : table.keyFromHead) {
            Q_UNUSED(lineColumn)
            key.append(parent->value(headColumn));
        }
        return key;
    }
    if (!m_main->hasCurrent())
        return {};
    for (const auto& [lineColumn, headColumn] : table.keyFromHead) {
        Q_UNUSED(lineColumn)
        key.append(m_main->value(headColumn));
    }
    return key;
}

SaveOutcome RecordRows::noLineHead(int index) const
{
    SaveOutcome outcome;
    outcome.kind = SaveOutcome::Kind::Refused;
    // a line under a line of another list: message 1803 (choose that line first)
    outcome.message = m_settings.lineTables.at(index).headTable >= 0 ? 1803 : SaveOutcome::kNoMainRow;
    return outcome;
}

void RecordRows::holdLineHead(db::UnitOfWork& unit, int index, const db::TableRow* parent) const
{
    const LineTable& table = m_settings.lineTables.at(index);
    if (table.headFromWindow)
        return;
    if (table.headTable >= 0) {
        const QString& parentTable = m_settings.lineTables.at(table.headTable).table;
        held(unit, parentTable, db::TableRow::keyOf(m_db, parentTable, *parent));
        return;
    }
    held(unit, m_main->writeTable(), m_main->currentKey());
}

SaveOutcome RecordRows::saveLine(int index, const QVariantList& head, const db::TableRow* parent, const LineRequest& request,
    const QVariantList& chosen, const SaveHooks& hooks, QVariantList& lineKey, bool& added)
{
    if (head.isEmpty())
        return noLineHead(index);
    SaveOutcome outcome;
    const LineRows& rows = *m_lineTables.at(size_t(index));
    try {
        db::UnitOfWork unit(m_db);
        // The head is held until the unit ends: the next free number is this unit's alone, and a
        // head deleted meanwhile takes no line.
        holdLineHead(unit, index, parent);
        LineRequest line = request;
        QVariantList gewaehlt = chosen;
        if (!chosen.isEmpty() && m_settings.lineTables.at(index).addsWhenGone && !rows.line(unit, head, chosen, true)) {
            // deleted meanwhile: saved as a new line
            gewaehlt.clear();
            line.asRead = {};
            if (!line.valuesIfAdded.isEmpty())
                line.values = line.valuesIfAdded;
        }
        if (hooks.beforeLine)
            hooks.beforeLine(unit, head, line);
        const qint32 client = m_settings.key.numberRangeClient.value_or(m_settings.mandant.value_or(m_session.lngMandant));
        const WrittenLine written
            = rows.writeLine(unit, head, line, gewaehlt, QDateTime::currentDateTime(), auditUser(m_session, m_settings), client);
        if (hooks.afterLine)
            hooks.afterLine(unit, head, written.key, line);
        unit.commit();
        lineKey = written.key;
        added = written.added;
    } catch (const std::exception& e) {
        failure(outcome, e, chosen.isEmpty());
    }
    return outcome;
}

SaveOutcome RecordRows::removeLine(
    int index, const QVariantList& head, const db::TableRow* parent, const QVariantList& lineKey, const SaveHooks& hooks)
{
    if (head.isEmpty() || lineKey.isEmpty())
        return noLineHead(index);
    SaveOutcome outcome;
    const LineRows& rows = *m_lineTables.at(size_t(index));
    const db::TableCursor::Bookmark headMark = m_main->bookmark();
    try {
        db::UnitOfWork unit(m_db);
        holdLineHead(unit, index, parent);
        const db::TableRow line = heldLine(unit, rows, head, lineKey);
        if (const int message = rows.refusal(line); message != 0) {
            outcome.kind = SaveOutcome::Kind::Refused;
            outcome.message = message;
            return outcome; // the unit rolls back: nothing was written
        }
        if (hooks.lineRemoving)
            hooks.lineRemoving(unit, head, lineKey);
        rows.remove(unit, head, lineKey);
        if (hooks.lineRemoved)
            hooks.lineRemoved(unit, head, lineKey);
        if (index == m_documentLines)
            storeTotals(unit);
        unit.commit();
    } catch (const std::exception& e) {
        failure(outcome, e, false);
        // Rows of another table still name the line: the deletion is refused, as a record's is.
        if (outcome.category == db::ErrorCategory::Integrity) {
            outcome.kind = SaveOutcome::Kind::Refused;
            outcome.message = 28;
        }
        if (index == m_documentLines) {
            // The head's totals were written to its cursor: back to the head as it was read (not
            // read again, so that the head's next save still meets a change made meanwhile).
            try {
                m_main->setBookmark(headMark);
            } catch (const std::exception&) {
            }
        }
    }
    return outcome;
}

document::Oeffnung RecordRows::openDocument(const document::Belegart& art, const document::Bearbeiter& person)
{
    db::UnitOfWork unit(m_db);
    const document::Oeffnung opening = document::BelegOeffnen(unit, art, documentKey(), person);
    unit.commit();
    return opening;
}

void RecordRows::closeDocument(const document::Belegart& art, const DocumentKey& key, const document::Oeffnung& opening)
{
    db::UnitOfWork unit(m_db);
    document::BelegSchliessen(unit, art, key, opening);
    unit.commit();
}

} // namespace tarvik::services::frame
