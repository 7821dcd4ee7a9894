// The maintenance window's line editor: the line tables of a document or a master row, their
// lists, the chosen line's boxes, its save and deletion through `LineRows`, and the totals.

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/frame/Abweisung.h"
#include "services/frame/Fields.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/Schreibschutz.h"
#include "services/frame/TabPage.h"
#include "services/modDatenFelder.h"
#include "services/modDatensatzNavigation.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QAbstractButton>
#include <algorithm>
#include <vector>

namespace tarvik::services::frame {

namespace {

using field::amountText;

} // namespace

// --- the line tables -----------------------------------------------------------------------------

QString MaintenanceWindow::lineKeyText(const QVariantList& key)
{
    QString text;
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (i > 0)
            text += QChar(u'\x1f');
        text += db::values::text(key.at(i));
    }
    return text;
}

QVariantList MaintenanceWindow::typedLineKey(const LineTable& table, const ColumnValues& values)
{
    QVariantList typed;
    for (const QString& column : table.typedKey)
        for (const auto& [c, value] : values)
            if (c.compare(column, Qt::CaseInsensitive) == 0 && !db::values::isNull(value)) {
                typed.append(value);
                break;
            }
    return typed.size() == table.typedKey.size() ? typed : QVariantList {};
}

void MaintenanceWindow::LineEditor::clearKeys()
{
    listed.clear();
    parts.clear();
    starts.assign(1, 0);
}

void MaintenanceWindow::LineEditor::addKey(const QString& text, const QVariantList& key)
{
    parts.insert(parts.end(), key.cbegin(), key.cend());
    endKey(text);
}

void MaintenanceWindow::LineEditor::endKey(const QString& text)
{
    listed.append(text);
    starts.push_back(qsizetype(parts.size()));
}

void MaintenanceWindow::LineEditor::removeKey(const QString& text)
{
    const qsizetype i = listed.indexOf(text);
    if (i < 0)
        return;
    const qsizetype from = starts[size_t(i)];
    const qsizetype count = starts[size_t(i) + 1] - from;
    parts.erase(parts.begin() + from, parts.begin() + from + count);
    starts.erase(starts.begin() + i + 1);
    for (size_t k = size_t(i) + 1; k < starts.size(); ++k)
        starts[k] -= count;
    listed.removeAt(i);
}

QVariantList MaintenanceWindow::LineEditor::keyOf(const QString& text) const
{
    const qsizetype i = listed.indexOf(text);
    if (i < 0)
        return {};
    return QVariantList(parts.begin() + starts[size_t(i)], parts.begin() + starts[size_t(i) + 1]);
}

MaintenanceWindow::LineEditor& MaintenanceWindow::lineEditor(int table)
{
    while (m_lineEditors.size() < m_settings.lineTables.size())
        m_lineEditors.append(LineEditor {});
    return m_lineEditors[table];
}

void MaintenanceWindow::connectLineTables()
{
    for (int table = 0; table < m_settings.lineTables.size(); ++table) {
        const LineTable& lt = m_settings.lineTables.at(table);
        if (lt.headTable >= table)
            throw std::logic_error("A line table's head table must be declared before it.");
        if (auto* view = control<ui::ListView>(lt.listView))
            connect(view, lt.document && !lt.chooseOnClick ? &ui::ListView::rowDoubleClicked : &ui::ListView::rowClicked, this,
                [this, view, table](int row) {
                    const QVariantList key = lineEditor(table).keyOf(view->key(row));
                    if (!key.isEmpty())
                        chooseLine(table, key);
                });
        if (auto* button = control<QAbstractButton>(lt.saveButton))
            connect(button, &QAbstractButton::clicked, this, [this, table] { saveLine(table); });
        if (auto* button = control<QAbstractButton>(lt.deleteButton))
            connect(button, &QAbstractButton::clicked, this, [this, table] { deleteLine(table); });
        if (auto* button = control<QAbstractButton>(lt.newButton))
            connect(button, &QAbstractButton::clicked, this, [this, table] {
                if (auto* view = control<ui::ListView>(m_settings.lineTables.at(table).listView))
                    view->setSelectedRow(-1);
                clearLineEditor(table);
            });
        for (const FieldBinding& field : lt.fields) {
            if (!field.numberCheck)
                continue;
            if (auto* box = control<ui::TextBase>(field.control))
                connect(box, &ui::TextBase::focusOut, this, [this, box] {
                    try {
                        modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *box);
                    } catch (const std::exception& e) {
                        Fehler(QStringLiteral("ZahlPruefen aus: ") + systemName(), QStringLiteral("Fehler bei der Zahlprüfung"),
                            e, true);
                    }
                });
        }
    }
}

int MaintenanceWindow::lineTableOfTab() const
{
    const int tab = aktuellerTab();
    int any = -1;
    for (int table = 0; table < m_settings.lineTables.size(); ++table) {
        const int own = m_settings.lineTables.at(table).tab;
        if (own >= 0 && own == tab)
            return table;
        if (own < 0 && any < 0)
            any = table;
    }
    return any;
}

QVariantList MaintenanceWindow::chosenLine(int table) const
{
    return table >= 0 && table < m_lineEditors.size() ? m_lineEditors.at(table).key : QVariantList {};
}

qint32 MaintenanceWindow::chosenNumber(int table) const
{
    return qint32(db::values::integer(chosenLine(table).value(0), 0));
}

QString MaintenanceWindow::lineCell(
    const LineTable& table, const LineRows& rows, const ChildList::Column& column, const db::Row& line) const
{
    if (!table.amountHeader.isEmpty() && column.header == table.amountHeader)
        return amountText(document::Nettobetrag(rows.position(line)));
    return Spaltenzelle(column, line);
}

QStringList MaintenanceWindow::lineCells(const LineTable& table, const LineRows& rows, const db::Row& line) const
{
    QStringList cells;
    if (table.document)
        cells.append(line.text(table.numberColumn));
    for (const ChildList::Column& column : table.columns)
        cells.append(lineCell(table, rows, column, line));
    return cells;
}

const db::TableRow* MaintenanceWindow::parentLine(int table)
{
    const int head = m_settings.lineTables.at(table).headTable;
    return head >= 0 ? &lineEditor(head).asRead : nullptr;
}

QVariantList MaintenanceWindow::lineHead(int table)
{
    if (m_settings.lineTables.at(table).headFromWindow)
        return m_rows ? lineHeadFromWindow(table) : QVariantList {};
    if (!m_rows || !m_zeigtDatensatz)
        return {};
    return m_rows->lineTableHead(table, parentLine(table));
}

void MaintenanceWindow::fillLineList(int table)
{
    const LineTable& lt = m_settings.lineTables.at(table);
    LineEditor& editor = lineEditor(table);
    editor.clearKeys();
    auto* view = control<ui::ListView>(lt.listView);
    if (!view)
        return;
    const int numbered = lt.document ? 1 : 0;
    if (view->columnCount() != lt.columns.size() + numbered
        || (view->columnCount() > 0 && view->headerItem()->text(0).isEmpty())) {
        view->clearAll();
        if (numbered)
            view->addColumn(QStringLiteral("Pos:"), 600, QStringLiteral("Position"));
        for (const ChildList::Column& column : lt.columns)
            view->addColumn(column.header, column.widthTwips, column.column);
        modSprache::ListViewUebersetzen(session(), db(), *this, *view, session().strSprache);
    }
    view->clearItems();
    const QVariantList head = lineHead(table);
    if (head.isEmpty())
        return;
    const LineRows& rows = m_rows->lineTable(table);
    const db::RowSet lines = rows.lines(head);
    // Long lists (a price list's 10,000 positions) are built here: the columns of the key and
    // of the cells are found once, a text column's cell that repeats the row above (an
    // article's number and name over its quantity ranges) takes the text made for it, and a
    // number column's (`valueText`) each distinct number's text made once.
    QList<int> keyAt;
    for (const QString& column : lt.keyColumns())
        keyAt.append(lines.columnIndex(column));
    const bool keyFound = std::none_of(keyAt.cbegin(), keyAt.cend(), [](int i) { return i < 0; });
    struct Spalte {
        int at = -1; // the column read by position; -1: the cell is made by lineCell
        QVariant vorher;
        QString text;
        QHash<qint64, QString> zahlen;
    };
    std::vector<Spalte> spalten(size_t(lt.columns.size()));
    for (qsizetype c = 0; c < lt.columns.size(); ++c) {
        const ChildList::Column& column = lt.columns.at(c);
        const bool betrag = !lt.amountHeader.isEmpty() && column.header == lt.amountHeader;
        if (!column.text && column.combo.isEmpty() && !column.column.isEmpty() && !betrag)
            spalten[size_t(c)].at = lines.columnIndex(column.column);
    }
    // The text of a key's part: a number (a quantity of a range) from a table per part, a text
    // (an article) from the row above when it repeats.
    std::vector<std::pair<QHash<qint64, QString>, std::pair<QString, QString>>> keyTexts(size_t(keyAt.size()));
    const auto keyPart = [&keyTexts](size_t k, const QVariant& value) -> QString {
        auto& [numbers, last] = keyTexts[k];
        if (Decimal::isDecimal(value)) {
            const qint64 units = value.value<Decimal>().units();
            const auto it = numbers.constFind(units);
            return it != numbers.constEnd() ? it.value() : *numbers.insert(units, db::values::text(value));
        }
        if (value.typeId() == QMetaType::QString) {
            const QString& text = *static_cast<const QString*>(value.constData());
            if (text != last.first)
                last = { text, db::values::text(value) };
            return last.second;
        }
        return db::values::text(value);
    };
    QList<QStringList> cells;
    QStringList keys;
    cells.reserve(lines.size());
    keys.reserve(lines.size());
    editor.listed.reserve(lines.size());
    editor.starts.reserve(size_t(lines.size()) + 1);
    for (const db::Row r : lines) {
        QStringList row;
        row.reserve(lt.columns.size() + numbered);
        if (numbered)
            row.append(r.text(lt.numberColumn));
        for (qsizetype c = 0; c < lt.columns.size(); ++c) {
            const ChildList::Column& column = lt.columns.at(c);
            Spalte& spalte = spalten[size_t(c)];
            if (spalte.at < 0) {
                row.append(lineCell(lt, rows, column, r));
                continue;
            }
            const QVariant value = r.value(spalte.at);
            if (column.valueText && Decimal::isDecimal(value)) {
                const qint64 units = value.value<Decimal>().units();
                const auto it = spalte.zahlen.constFind(units);
                row.append(it != spalte.zahlen.constEnd() ? it.value() : *spalte.zahlen.insert(units, column.valueText(value)));
                continue;
            }
            if (value.typeId() == QMetaType::QString && spalte.vorher.typeId() == QMetaType::QString
                && *static_cast<const QString*>(value.constData()) == *static_cast<const QString*>(spalte.vorher.constData())) {
                row.append(spalte.text);
                continue;
            }
            spalte.text = column.valueText ? column.valueText(value) : Spaltenzelle(column, r);
            spalte.vorher = value;
            row.append(spalte.text);
        }
        cells.append(std::move(row));
        QString keyText;
        if (keyFound) {
            // as lineKeyText writes it, each part's text made once per distinct value
            for (qsizetype k = 0; k < keyAt.size(); ++k) {
                const QVariant part = r.value(keyAt.at(k));
                if (k > 0)
                    keyText += QChar(u'\x1f');
                keyText += keyPart(size_t(k), part);
                editor.addKeyPart(part);
            }
            editor.endKey(keyText);
        } else {
            const QVariantList key = rows.keyOf(r);
            keyText = lineKeyText(key);
            editor.addKey(keyText, key);
        }
        keys.append(keyText);
    }
    view->addItems(cells, keys);
}

void MaintenanceWindow::clearLineEditor(int table)
{
    const LineTable& lt = m_settings.lineTables.at(table);
    LineEditor& editor = lineEditor(table);
    editor.key.clear();
    editor.asRead = {};
    editor.head.clear();
    FelderLeeren(lt.fields);
    StandMerkenFuer(lt.fields);
    lineShown(table);
    SchreibschutzSperren(*this);
}

// A line shown in the editor (or the editor emptied): its boxes locked as its status says, the
// tables under it listed for it (or emptied), then the window's own hook.
void MaintenanceWindow::lineShown(int table)
{
    lockLine(table);
    for (int child = table + 1; child < m_settings.lineTables.size(); ++child)
        if (m_settings.lineTables.at(child).headTable == table)
            fillLines(child);
    lineChosen(table);
}

void MaintenanceWindow::fillLines(int table)
{
    if (table < 0 || table >= m_settings.lineTables.size())
        return;
    fillLineList(table);
    clearLineEditor(table);
    if (m_settings.lineTables.at(table).document)
        showTotals();
}

void MaintenanceWindow::showLine(int table, const QVariantList& key)
{
    const LineTable& lt = m_settings.lineTables.at(table);
    auto* view = control<ui::ListView>(lt.listView);
    if (!view)
        return;
    if (!lt.procedure.isEmpty()) {
        // A procedure lists the lines as a whole: the list is read again.
        fillLineList(table);
        return;
    }
    LineEditor& editor = lineEditor(table);
    const QString text = lineKeyText(key);
    const int row = view->findKey(text);
    const LineRows& rows = m_rows->lineTable(table);
    const QVariantList head = lineHead(table);
    const db::RowSet one = head.isEmpty() ? db::RowSet {} : rows.listed(head, key);
    if (one.isEmpty()) {
        if (row >= 0)
            delete view->takeTopLevelItem(row);
        editor.removeKey(text);
        return;
    }
    const QStringList cells = lineCells(lt, rows, one.first());
    if (row >= 0) {
        for (int c = 0; c < cells.size(); ++c)
            view->setText(row, c, cells.at(c));
        return;
    }
    editor.addKey(text, key);
    // A new line: after the last line with a lower number.
    const qint64 number = db::values::integer(key.value(0));
    int at = view->rowCount();
    for (int r = 0; r < view->rowCount(); ++r)
        if (view->key(r).toLongLong() > number) {
            at = r;
            break;
        }
    view->addItem(cells, text);
    if (at != view->rowCount() - 1)
        view->insertTopLevelItem(at, view->takeTopLevelItem(view->rowCount() - 1));
}

void MaintenanceWindow::showTotals()
{
    const int table = m_settings.documentLines();
    if (table < 0 || !m_rows)
        return;
    const LineTable& lt = m_settings.lineTables.at(table);
    const bool shown = m_zeigtDatensatz && m_rows->main().hasCurrent();
    bool allStored = true;
    for (const LineSum& sum : lt.sums)
        allStored = allStored && (!sum.headColumn.isEmpty() || sum.control.isEmpty());
    // The head keeps its totals; sums it does not keep are added up from the lines.
    const LineTotals totals = shown && !allStored ? m_rows->lineRows()->totals(m_rows->lineHeadKey()) : LineTotals {};
    for (const LineSum& sum : lt.sums) {
        auto* box = control<ui::TextBase>(sum.control);
        if (!box)
            continue;
        Decimal value;
        if (shown && sum.columns) {
            // A second total of the lines, read by its own columns.
            LineTable own = lt;
            static_cast<document::Positionsspalten&>(own.amounts) = *sum.columns;
            own.amounts.netto.clear();
            own.rateSums.clear();
            value = LineRows(db(), own).totals(m_rows->lineHeadKey()).value(sum.kind);
        } else if (shown) {
            value = sum.headColumn.isEmpty() ? totals.value(sum.kind) : db::values::decimal(m_rows->main().value(sum.headColumn));
        }
        box->setText(amountText(value));
        StandMerken(box); // a total is shown, never entered
    }
}

void MaintenanceWindow::listRows(const LineTable& table, const db::RowSet& rows)
{
    auto* view = control<ui::ListView>(table.listView);
    if (!view)
        return;
    const LineRows lines(db(), table);
    QList<QStringList> cells;
    for (const db::Row row : rows)
        cells.append(lineCells(table, lines, row));
    view->clearItems();
    view->addItems(cells);
    const LineTotals totals = lines.totalsOf(rows);
    for (const LineSum& sum : table.sums)
        if (auto* box = control<ui::TextBase>(sum.control)) {
            box->setText(amountText(totals.value(sum.kind)));
            StandMerken(box); // a total is shown, never entered
        }
}

void MaintenanceWindow::noteLineArea(int table)
{
    // The tab pages that hold the editor's boxes (the list may stand on a page of its own).
    QList<const TabPage*> seiten;
    for (const FieldBinding& field : m_settings.lineTables.at(table).fields) {
        const QWidget* w = field.storage == Storage::Option ? nullptr : control(field.control);
        if (!w)
            continue;
        for (const TabPage* page : std::as_const(m_tabPages))
            if (page->isAncestorOf(w) && !seiten.contains(page))
                seiten.append(page);
    }
    for (const TabPage* page : std::as_const(seiten))
        StandMerken(page);
    StandMerkenFuer(m_settings.lineTables.at(table).fields);
}

void MaintenanceWindow::refreshLineList(int table)
{
    if (!m_rows || table < 0 || table >= m_settings.lineTables.size())
        return;
    fillLineList(table);
    LineEditor& editor = lineEditor(table);
    if (editor.key.isEmpty())
        return;
    if (editor.head == lineHead(table)) {
        if (auto* view = control<ui::ListView>(m_settings.lineTables.at(table).listView))
            view->setSelectedRow(view->findKey(lineKeyText(editor.key)));
        return;
    }
    // The chosen line belongs to another head: what the boxes hold is written as a new line.
    editor.key.clear();
    editor.asRead = {};
    editor.head.clear();
    for (int child = table + 1; child < m_settings.lineTables.size(); ++child)
        if (m_settings.lineTables.at(child).headTable == table)
            fillLines(child);
}

void MaintenanceWindow::chooseLine(int table, const QVariantList& key)
{
    if (!m_rows || table < 0 || table >= m_settings.lineTables.size())
        return;
    const LineTable& lt = m_settings.lineTables.at(table);
    const QVariantList head = lineHead(table);
    if (key.isEmpty() || head.isEmpty()) {
        clearLineEditor(table);
        return;
    }
    const LineRows& rows = m_rows->lineTable(table);
    const std::optional<db::TableRow> line = rows.line(head, key);
    if (!line) {
        // gone meanwhile: the list loses it
        if (lt.document)
            showLine(table, key);
        else
            fillLineList(table);
        clearLineEditor(table);
        return;
    }
    LineEditor& editor = lineEditor(table);
    editor.key = rows.keyOf(*line);
    editor.asRead = *line;
    editor.head = head;
    const ColumnValues proposed = lt.proposal ? lt.proposal(db(), head, *line) : ColumnValues {};
    for (const FieldBinding& field : lt.fields) {
        QWidget* w = field.storage == Storage::Option ? this : control(field.control);
        if (!w)
            continue;
        QVariant value = line->has(field.column) ? line->value(field.column) : QVariant();
        for (const auto& [column, shown] : proposed)
            if (column.compare(field.column, Qt::CaseInsensitive) == 0)
                value = shown;
        ZeigeFeld(field, w, value);
    }
    if (auto* view = control<ui::ListView>(lt.listView))
        view->setSelectedRow(view->findKey(lineKeyText(editor.key)));
    StandMerkenFuer(lt.fields);
    lineShown(table);
    SchreibschutzSperren(*this);
}

bool MaintenanceWindow::chooseListedLine(int table, int row)
{
    if (table < 0 || table >= m_settings.lineTables.size())
        return false;
    auto* view = control<ui::ListView>(m_settings.lineTables.at(table).listView);
    if (!view || row < 0 || row >= view->rowCount())
        return false;
    const QVariantList key = lineEditor(table).keyOf(view->key(row));
    if (key.isEmpty())
        return false;
    if (chosenLine(table) != key)
        chooseLine(table, key);
    return true;
}

bool MaintenanceWindow::lineReason(const LineTable& table, bool change, LineRequest& request)
{
    // A change's reason is asked as the head's is, before anything is written: no transaction
    // waits for the person.
    if (!table.changeReasons || !bolAenderungsgrundAngeben || !m_settings.changeReasons || m_settings.reasonOnInsert)
        return true;
    if (!change) {
        // A typed key's line added meanwhile by another workstation is a conflict, not a change
        // stored unasked; a document's line finds its own place (articleColumn).
        request.reasonNotAsked = !table.document;
        return true;
    }
    const qint32 id = m_search.Aenderungsgrund();
    session().lngAenderungsgrundID = id;
    if (id == -1)
        return false;
    request.reason = id;
    session().lngAenderungsgrundID = 0;
    return true;
}

const StatusLock* MaintenanceWindow::lineLock(int table)
{
    const LineTable& lt = m_settings.lineTables.at(table);
    const LineEditor& editor = lineEditor(table);
    if (lt.statusColumn.isEmpty() || editor.key.isEmpty() || !editor.asRead.has(lt.statusColumn))
        return nullptr;
    const qint64 status = db::values::integer(editor.asRead.value(lt.statusColumn), 0);
    for (const StatusLock& lock : lt.statusLocks)
        if (status >= lock.from && status <= lock.to)
            return &lock;
    return nullptr;
}

void MaintenanceWindow::lockLine(int table)
{
    const LineTable& lt = m_settings.lineTables.at(table);
    const StatusLock* held = lineLock(table);
    for (const StatusLock& lock : lt.statusLocks)
        for (const QString& name : lock.controls)
            if (QWidget* w = control(name))
                w->setEnabled(!held || !held->controls.contains(name));
    if (lt.booking)
        if (QWidget* button = control(lt.saveButton))
            button->setEnabled(!held && !lineEditor(table).key.isEmpty());
}

bool MaintenanceWindow::lineNumbersReadable(const LineTable& table)
{
    for (const FieldBinding& field : table.fields) {
        if (!field.numberCheck || field.showOnly)
            continue;
        auto* box = control<ui::TextBase>(field.control);
        if (box && !box->text().trimmed().isEmpty()
            && !modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *box, field.storage == Storage::Integer))
            return false;
    }
    return true;
}

bool MaintenanceWindow::saveLine(int table)
{
    // Every failure of the step (a message, a list or a row read on a connection the server has
    // ended) takes the line's failure path: its log-book row and message 3 or 4.
    const bool neu = table >= 0 && table < m_settings.lineTables.size() && lineEditor(table).key.isEmpty();
    try {
        return saveLineSchritt(table);
    } catch (const std::exception& e) {
        lineFailed(table, e, neu);
        return false;
    }
}

bool MaintenanceWindow::deleteLine(int table)
{
    try {
        return deleteLineSchritt(table);
    } catch (const std::exception& e) {
        lineLoeschfehlerMelden(table, Fehlschlag(e));
        return false;
    }
}

void MaintenanceWindow::lineFailed(int table, const std::exception& e, bool neu)
{
    lineErgebnisMelden(table, Fehlschlag(e), neu);
}

void MaintenanceWindow::lineErgebnisMelden(int table, const SaveOutcome& outcome, bool neu)
{
    const LineTable* lt = table >= 0 && table < m_settings.lineTables.size() ? &m_settings.lineTables.at(table) : nullptr;
    FehlerMelden(Zeilenprofil(m_settings, lt ? *lt : LineTable {}), outcome, neu, true);
}

void MaintenanceWindow::lineLoeschfehlerMelden(int table, const SaveOutcome& outcome)
{
    const LineTable* lt = table >= 0 && table < m_settings.lineTables.size() ? &m_settings.lineTables.at(table) : nullptr;
    if (!lt || !lt->loeschen || outcome.kind == SaveOutcome::Kind::Conflict) {
        if (outcome.kind == SaveOutcome::Kind::Refused && outcome.message > 0)
            AbweisungMelden(session(), db(), dialogs(), outcome);
        else
            lineErgebnisMelden(table, outcome, false);
        return;
    }
    const Fehlerprofil& profil = *lt->loeschen;
    if (outcome.kind == SaveOutcome::Kind::Refused && outcome.message > 0 && profil.integritaet != Integritaet::AlsFehler) {
        if (profil.integritaet == Integritaet::Protokolliert)
            SpeicherLog(profil, outcome);
        AbweisungMelden(session(), db(), dialogs(), outcome);
        return;
    }
    const bool geloggt = SpeicherLog(profil, outcome);
    if (const qint32 meldung = profil.meldung(geloggt, false, m_bolAnlegen); meldung != Fehlerprofil::kKeine)
        modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), meldung, ui::Icon::Critical);
}

bool MaintenanceWindow::saveLineSchritt(int table)
{
    if (!m_rows || table < 0 || table >= m_settings.lineTables.size())
        return false;
    if (SchreibschutzMelden())
        return false;
    const LineTable& lt = m_settings.lineTables.at(table);
    if (const StatusLock* lock = lineLock(table)) {
        if (lock->message != 0)
            modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), lock->message, ui::Icon::Information);
        return false;
    }
    if (lt.booking && chosenLine(table).isEmpty())
        return false; // a booked line is changed, never added: nothing is chosen to book on
    if (modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), mandatoryOf(lt.fields)))
        return false;
    if (lt.document)
        return saveDocumentLine(table);
    QList<const FieldBinding*> fields;
    for (const FieldBinding& field : lt.fields)
        fields.append(&field);
    if (!FelderLesbar(fields) || !lineNumbersReadable(lt) || !checkLine(table))
        return false;
    LineEditor& editor = lineEditor(table);
    const QVariantList head = lineHead(table);
    if (!editor.key.isEmpty() && editor.head != head) {
        // The head the window names changed since the line was chosen: the boxes make a line of
        // this head, and the chosen one stays as it is.
        editor.key.clear();
        editor.asRead = {};
        editor.head.clear();
    }
    const bool neu = editor.key.isEmpty();
    QVariantList key;
    bool added = false;
    SaveOutcome outcome;
    // A line of a typed key is new when no line holds the typed key, whatever line was chosen:
    // its failure is told as a new line's.
    bool change = !neu;
    try {
        LineRequest request;
        request.asRead = editor.asRead;
        request.values = Werte(lt.fields, neu);
        if (lt.addsWhenGone && !neu)
            request.valuesIfAdded = Werte(lt.fields, true);
        change = lt.key == LineTable::Key::Typed
            ? !head.isEmpty() && m_rows->lineTable(table).line(head, typedLineKey(lt, request.values)).has_value()
            : !neu;
        if (!lineReason(lt, change, request)) {
            outcome.kind = SaveOutcome::Kind::Refused;
            outcome.message = 12;
        } else {
            SaveHooks hooks;
            hooks.beforeLine = [this, table](db::UnitOfWork& unit, const QVariantList& heldHead, LineRequest& line) {
                beforeLineWritten(unit, table, heldHead, line);
            };
            hooks.afterLine = [this, table](db::UnitOfWork& unit, const QVariantList& heldHead, const QVariantList& lineKey,
                                  const LineRequest& line) { afterLineWritten(unit, table, heldHead, lineKey, line); };
            outcome = m_rows->saveLine(table, head, parentLine(table), request, editor.key, hooks, key, added);
        }
    } catch (const std::exception& e) {
        // A box that could not be read: nothing was written.
        outcome = Fehlschlag(e);
    }
    if (!outcome.saved()) {
        lineErgebnisMelden(table, outcome, lt.key == LineTable::Key::Typed ? !change : neu);
        return false;
    }
    // A chosen line that was gone was added anew (LineTable::addsWhenGone): it is no longer the
    // line the boxes were chosen for.
    const bool wiederAngelegt = lt.addsWhenGone && !neu && added;
    if (lt.confirmSave)
        modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), added ? 0 : 1, ui::Icon::Information);
    if (wiederAngelegt) {
        if (lt.confirmSave)
            modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 1, ui::Icon::Information);
        editor.key.clear();
        editor.asRead = {};
        editor.head.clear();
        for (const FieldBinding& field : lt.fields)
            if (field.column.compare(lt.numberColumn, Qt::CaseInsensitive) == 0)
                if (auto* box = control<ui::TextBase>(field.control))
                    box->setText(QString());
    }
    fillLineList(table);
    if (added && (m_bolAnlegen || lt.addsAgain)) {
        // A window opened to create adds: the list as it is now, nothing chosen, the boxes keep
        // what was typed, and the next save adds a further line (a new warehouse's second area
        // with the next number). A line is changed once it is chosen in the list. What the boxes
        // show was saved: closing asks nothing about it.
        if (auto* view = control<ui::ListView>(lt.listView))
            view->setSelectedRow(-1);
        StandMerkenFuer(lt.fields);
    } else {
        // The list as it is now, with the saved line chosen (its boxes as saved).
        chooseLine(table, key);
    }
    afterLine(table, key, false);
    return true;
}

QHash<QString, QVariant> MaintenanceWindow::boxValues(const QStringList& names) const
{
    QHash<QString, QVariant> values;
    for (const QString& name : names) {
        if (auto* c = control<ui::LookupCombo>(name))
            values.insert(name, c->hasValue() ? QVariant(c->value()) : QVariant());
        else if (auto* t = control<ui::TextBase>(name))
            values.insert(name, t->text());
    }
    return values;
}

void MaintenanceWindow::restoreBoxValues(const QHash<QString, QVariant>& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (auto* c = control<ui::LookupCombo>(it.key())) {
            if (it.value().isValid())
                c->setValue(it.value());
        } else if (auto* t = control<ui::TextBase>(it.key())) {
            t->setText(it.value().toString());
        }
    }
}

bool MaintenanceWindow::saveDocumentLine(int table)
{
    const LineTable& lt = m_settings.lineTables.at(table);
    const bool neuerBeleg = !m_rows->main().hasCurrent() || !m_zeigtDatensatz;
    if (neuerBeleg && (!m_bolAnlegen || lt.booking))
        return false; // edit mode without a document shown, or lines not added here: no head to add the line to
    if (neuerBeleg && modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), Pflichtfelder()))
        return false;
    // The boxes are read first: a number that is none, or too large for its column, is named
    // at its box before the window's own rules read it.
    if (!EingabenLesbar(neuerBeleg) || !lineNumbersReadable(lt) || !checkLine(table))
        return false;
    if (neuerBeleg && !Pruefen(true))
        return false;
    const QHash<QString, QVariant> kept = boxValues(lt.keptOnSave);
    const LineEditor& editor = lineEditor(table);
    const qint32 chosen = neuerBeleg ? 0 : chosenNumber(table);
    LineRequest line;
    line.number = chosen;
    line.asRead = chosen != 0 ? editor.asRead : db::TableRow {};
    if (!lt.fromBox.isEmpty())
        if (auto* box = control<ui::TextBase>(lt.fromBox))
            line.from = box->text().trimmed().toInt();
    if (!lineReason(lt, chosen != 0, line)) {
        SaveOutcome refused;
        refused.kind = SaveOutcome::Kind::Refused;
        refused.message = 12;
        ErgebnisMelden(refused, false);
        return false;
    }
    SaveRequest request;
    request.neu = neuerBeleg;
    request.writeMain = neuerBeleg;
    const SaveOutcome outcome = Schreiben(request, [&] {
        if (neuerBeleg) {
            request.typedKey = GetippterSchluessel();
            request.values = Werte(m_settings.fields, true);
            for (const SatelliteTable& sat : std::as_const(m_settings.satellites))
                request.satellites.append(Werte(sat.fields, true));
        }
        line.values = Werte(lt.fields, chosen == 0);
        request.lines.append(line);
    });
    if (!outcome.saved()) {
        // A new document's head that could not be written is told as the head's failed save
        // (the line was not reached); a failure after it as the line's.
        if (neuerBeleg && outcome.mainFailed)
            ErgebnisMelden(outcome, true);
        else
            lineErgebnisMelden(table, outcome, chosen == 0);
        return false;
    }
    const QVariantList key { outcome.lineNumbers.value(0) };
    if (lt.confirmSave)
        modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), outcome.linesAdded.value(0) ? 0 : 1, ui::Icon::Information);
    if (neuerBeleg) {
        DatensatzAnzeigen(); // the head with its number, the line list and the totals
    } else {
        showLine(table, key);
        clearLineEditor(table);
        showTotals();
    }
    restoreBoxValues(kept);
    afterLine(table, key, false);
    noteLineArea(table);
    return true;
}

bool MaintenanceWindow::removeLineByRoutine(int table)
{
    const LineTable& lt = m_settings.lineTables.at(table);
    // The line selected in the list; none (an empty list) is a failure of its own.
    auto* view = control<ui::ListView>(lt.listView);
    if (!view || !chooseListedLine(table, view->selectedRow())) {
        SaveOutcome keineZeile;
        keineZeile.kind = SaveOutcome::Kind::Failed;
        keineZeile.description = lt.removalWithoutLine;
        lineLoeschfehlerMelden(table, keineZeile);
        return false;
    }
    const QVariantList key = chosenLine(table);
    try {
        lt.removal(db(), lineHead(table), key);
    } catch (const std::exception& e) {
        lineLoeschfehlerMelden(table, Fehlschlag(e));
        fillLines(table); // the list as it is: it keeps the line
        return false;
    }
    fillLines(table);
    return true;
}

bool MaintenanceWindow::deleteLineSchritt(int table)
{
    if (!m_rows || table < 0 || table >= m_settings.lineTables.size())
        return false;
    if (m_settings.lineTables.at(table).removal)
        return removeLineByRoutine(table);
    LineEditor& editor = lineEditor(table);
    const LineTable& lt = m_settings.lineTables.at(table);
    QVariantList key = editor.key;
    const QVariantList head = lineHead(table);
    if (lt.key == LineTable::Key::Typed && !head.isEmpty() && (key.isEmpty() || lt.deleteByBoxes)) {
        // The line of the key in the boxes, when they name one.
        try {
            if (QVariantList typed = typedLineKey(lt, Werte(lt.fields, false)); !typed.isEmpty()) {
                if (!editor.key.isEmpty())
                    for (const QString& column : lt.deleteKeyFromChosen)
                        if (const qsizetype i = lt.typedKey.indexOf(column); i >= 0 && i < editor.key.size())
                            typed[i] = editor.key.at(i);
                key = typed;
            }
        } catch (const std::exception&) {
            // a box that cannot be read names no line
        }
    }
    if (key.isEmpty() || head.isEmpty())
        return false; // no line named: there is nothing the person could mean
    const std::optional<db::TableRow> line = m_rows->lineTable(table).line(head, key);
    if (!line) {
        // gone, or never there: nothing to delete
        if (lt.document)
            showLine(table, key);
        else
            fillLineList(table);
        return false;
    }
    key = m_rows->lineTable(table).keyOf(*line);
    if (SchreibschutzMelden())
        return false;
    if (lt.askBeforeDelete
        && !dialogs().question(modLogbuch::Meldung(session(), db(), 17), ui::Icon::Question, ui::kTitle, false))
        return false;
    SaveHooks hooks;
    hooks.lineRemoved = [this, table](db::UnitOfWork& unit, const QVariantList& lineHead, const QVariantList& lineKey) {
        lineRemoved(unit, table, lineHead, lineKey);
    };
    hooks.lineRemoving = [this, table](db::UnitOfWork& unit, const QVariantList& lineHead, const QVariantList& lineKey) {
        if (m_settings.lineTables.at(table).document)
            MarkePruefen(unit);
        beforeLineDeleted(unit, table, lineHead, lineKey);
    };
    const SaveOutcome outcome = m_rows->removeLine(table, head, parentLine(table), key, hooks);
    if (!outcome.saved()) {
        lineLoeschfehlerMelden(table, outcome);
        return false;
    }
    // What a deleted line leaves for the next one (a position's delivery date, its VAT rate).
    const QHash<QString, QVariant> kept = boxValues(lt.keptOnDelete);
    if (lt.document) {
        showLine(table, key);
        clearLineEditor(table);
        showTotals();
    } else {
        fillLines(table);
    }
    restoreBoxValues(kept);
    if (lt.confirmDelete)
        modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 2, ui::Icon::Information);
    afterLine(table, key, true);
    if (lt.document)
        noteLineArea(table);
    return true;
}

} // namespace tarvik::services::frame
