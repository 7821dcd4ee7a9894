/*
 * A text box with a drop-down table of rows, of which one column is shown as text and another, the
 * bound column, gives the value. Rows count from 0, columns from 1. m_listIndex follows the text
 * as it is typed, while m_committedIndex holds the row last settled; clicked goes out when a
 * person picks a row or when commitEditing finds the two apart. Setting an index, text or value
 * from code moves both without clicked. The drop-down keeps no state of its own: showPopup runs
 * the optional refresh, rebuilds the table from the rows, then places it on the screen.
 */
#include "ui/LookupCombo.h"

#include "core/Decimal.h"
#include "ui/CellNames.h"
#include "ui/Spaltenkopf.h"
#include "ui/Units.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace tarvik::ui {

namespace {
// Longer lists scroll. Both the height reckoned in fillPopup and the scroll reset in showPopup
// depend on this number.
constexpr int kPopupRows = 12;
constexpr int kRowRole = Qt::UserRole + 1;

// A cell as the drop-down shows it: the flags the lists keep as "Wahr" and "Falsch" read "ja" and
// "nein", the numbers of a number column German with thousands grouped.
QString zellText(const QString& cell, bool zahl)
{
    // A cell that cannot be read as a number falls through to the flag tests and otherwise comes
    // back unchanged, so text in a number column still shows.
    if (zahl) {
        if (const std::optional<Decimal> d = Decimal::parseC(cell))
            return d->toString(Notation::German, -1, Rounding::HalfAwayFromZero, true);
    }
    if (cell == QLatin1String("Wahr"))
        return QStringLiteral("ja");
    if (cell == QLatin1String("Falsch"))
        return QStringLiteral("nein");
    return cell;
}

// Columns designed narrower than this hold what the windows read, not what a person reads: the
// drop-down leaves them out rather than widening them to their entries.
constexpr int kSchmalsteSpalte = 100; // twips
} // namespace

LookupCombo::LookupCombo(QWidget* parent)
    : TextBase(parent)
    , m_dropButton(new QToolButton(this))
    , m_popup(new QTreeWidget(this))
{
    m_dropButton->setArrowType(Qt::DownArrow);
    // Without this a click on the arrow would take the keyboard focus out of the text line.
    m_dropButton->setFocusPolicy(Qt::NoFocus);
    m_dropButton->setFixedWidth(18);
    boxLayout()->addWidget(m_dropButton);
    connect(m_dropButton, &QToolButton::clicked, this, [this] {
        if (isPopupVisible())
            hidePopup();
        else
            showPopup();
    });

    // The popup is a child, so it is deleted with the combo, yet this flag makes it a window of
    // its own that can reach beyond the combo's edges.
    m_popup->setWindowFlags(Qt::Popup);
    m_popup->setAttribute(Qt::WA_WindowPropagation); // the list takes the combo's font
    m_popup->setRootIsDecorated(false);
    m_popup->setUniformRowHeights(true);
    m_popup->setAllColumnsShowFocus(true);
    m_popup->setSelectionMode(QAbstractItemView::SingleSelection);
    m_popup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_popup->header()->setStretchLastSection(false);
    m_popup->header()->setSectionsMovable(false);
    // While the list is open it has the keyboard focus, so the keys that close it arrive there and
    // not at the text line.
    m_popup->installEventFilter(this);
    auto pick = [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        // The row number is read before anything is announced: a handler of clicked may refill the
        // combo, and clear() deletes the popup's items.
        const int index = item->data(0, kRowRole).toInt();
        hidePopup();
        choose(index, true);
        m_line->setFocus(Qt::PopupFocusReason);
        m_line->selectAll();
    };
    connect(m_popup, &QTreeWidget::itemClicked, this, pick);
    connect(m_popup, &QTreeWidget::itemActivated, this, pick);

    // textEdited comes from the person's typing, not from setText, so the texts this class writes
    // itself do not start another search.
    connect(m_line, &QLineEdit::textEdited, this, &LookupCombo::onTextEdited);
}

int LookupCombo::addColumn(const QString& caption, int widthTwips, const QString& name)
{
    m_columns.append({ caption, qMax(0, widthTwips) });
    // A name may already wait for this column: after a list with 2 columns and 3 names, a third
    // column added here takes the third name and the one passed in is not used.
    if (m_names.size() < m_columns.size())
        m_names.append(name.isEmpty() ? caption : name);
    return int(m_columns.size());
}

QString LookupCombo::columnCaption(int column) const
{
    return column >= 1 && column <= columnCount() ? m_columns.at(column - 1).caption : QString();
}

int LookupCombo::columnWidthTwips(int column) const
{
    return column >= 1 && column <= columnCount() ? m_columns.at(column - 1).widthTwips : 0;
}

void LookupCombo::setDisplayColumn(int column)
{
    // A chosen row stays chosen and just its text is written anew; no signal of the combo is sent
    // from here.
    m_displayColumn = column;
    if (m_listIndex >= 0)
        m_line->setText(cell(m_listIndex, m_displayColumn));
}

int LookupCombo::addItem(const QString& tabSeparatedCells)
{
    // Empty parts are kept, so "A", tab, tab, "B" gives three cells and "B" stays in column 3.
    return addRow(tabSeparatedCells.split(QLatin1Char('\t')));
}

int LookupCombo::addRow(const QStringList& cells)
{
    m_rows.append(cells);
    return int(m_rows.size()) - 1;
}

QStringList LookupCombo::row(int row) const
{
    return m_rows.row(row);
}

QString LookupCombo::cell(int row, int column) const
{
    return cellView(row, column).toString();
}

int LookupCombo::cellNumber(QAnyStringView name) const
{
    // The index from 0 becomes a column from 1, which turns "not found" (-1) into 0, the value the
    // named cell() tests for.
    return indexOfName(m_names, name) + 1;
}

QString LookupCombo::cell(int row, QAnyStringView name) const
{
    const int column = cellNumber(name);
    if (column == 0) {
        // A combo that was never filled has no names yet; its cells are empty either way.
        if (!m_names.isEmpty())
            reportUnknownCell(this, name);
        return {};
    }
    return cell(row, column);
}

void LookupCombo::setIndexQuietly(int index)
{
    // listIndexChanged is sent for real changes alone, and after the member is set, so a handler
    // reads the new index. The committed index is left to the callers.
    if (index == m_listIndex)
        return;
    m_listIndex = index;
    Q_EMIT listIndexChanged(index);
}

void LookupCombo::choose(int index, bool byUser)
{
    // Any row outside the list means "none": the text is emptied and the index becomes -1.
    if (index < 0 || index >= rowCount())
        index = -1;
    const QString shown = index >= 0 ? cell(index, m_displayColumn) : QString();
    if (m_line->text() != shown)
        m_line->setText(shown);
    setIndexQuietly(index);
    // Settling the row here keeps a later commitEditing from sending clicked a second time for the
    // same choice.
    m_committedIndex = index;
    if (byUser && index >= 0)
        Q_EMIT clicked();
}

void LookupCombo::setListIndex(int index)
{
    choose(index, false);
}

void LookupCombo::setText(const QString& text)
{
    TextBase::setText(text);
    // Text that matches no row stays in the box as free text with index -1.
    const int index = findDisplay(text, false);
    setIndexQuietly(index);
    m_committedIndex = index;
}

QString LookupCombo::value() const
{
    return m_listIndex >= 0 ? cell(m_listIndex, m_boundColumn) : QString();
}

int LookupCombo::findValue(const QVariant& value) const
{
    const QString wanted = value.isNull() ? QString() : value.toString();
    // An empty value finds nothing, even when some row has an empty bound cell.
    if (wanted.isEmpty())
        return -1;
    // The whole list is searched for the same text before numbers are compared. With bound cells
    // "05" and "5", the value "5" finds row 1; with "05" alone, the second loop finds row 0
    // because both read as 5.
    for (int r = 0; r < rowCount(); ++r) {
        if (cellView(r, m_boundColumn) == wanted)
            return r;
    }
    bool wantedIsNumber = false;
    const double number = QLocale::c().toDouble(wanted.trimmed(), &wantedIsNumber);
    for (int r = 0; r < rowCount() && wantedIsNumber; ++r) {
        bool ok = false;
        const double cellNumber = QLocale::c().toDouble(cellView(r, m_boundColumn).trimmed(), &ok);
        if (ok && cellNumber == number)
            return r;
    }
    return -1;
}

void LookupCombo::setValue(const QVariant& value)
{
    // A value the list lacks clears the choice and the text, since findValue then gives -1.
    setListIndex(findValue(value));
}

QString LookupCombo::displayTextOf(const QVariant& value) const
{
    const int r = findValue(value);
    return r < 0 ? QString() : cell(r, m_displayColumn);
}

void LookupCombo::replaceRows(const LookupRows& rows)
{
    // The chosen row and its value are copied before the rows are exchanged, because both are read
    // from m_rows.
    const QStringList chosen = m_rows.row(m_listIndex);
    const QString value = m_listIndex >= 0 ? cell(m_listIndex, m_boundColumn) : QString();
    m_rows = rows;
    int found = -1;
    if (!chosen.isEmpty()) {
        for (int r = 0; r < rowCount() && found < 0; ++r)
            if (cellView(r, m_boundColumn) == value)
                found = r;
        // A chosen row missing from the new rows is kept at their end: with 5 new rows it becomes
        // row 5. So the text in the box still has its row and value() its answer. Neither the text
        // nor a signal is touched, and the new rows must have the old column order, as columns and
        // names stay.
        if (found < 0) {
            m_rows.append(chosen);
            found = rowCount() - 1;
        }
    }
    m_listIndex = found;
    m_committedIndex = found;
}

void LookupCombo::clear()
{
    // The refresh function goes too, so one that calls clear() has to be set again afterwards to
    // run at the next opening.
    m_beforePopup = nullptr;
    hidePopup();
    m_popup->clear();
    m_rows.clear();
    m_columns.clear();
    m_names.clear();
    m_line->clear();
    setIndexQuietly(-1);
    m_committedIndex = -1;
}

bool LookupCombo::fill(LookupProvider& provider, const QString& key, const QVariantMap& filters)
{
    return apply(provider.lookup(key, filters));
}

bool LookupCombo::apply(const LookupList& list)
{
    // An empty list changes nothing, so columns, names and rows from before stay as they are.
    if (list.rows.isEmpty())
        return false;
    // Brings the names level with the columns, so that the first new name belongs to the first new
    // column. Columns and rows are added to those present; a combo filled afresh needs clear()
    // first.
    m_names.resize(m_columns.size());
    for (const LookupColumn& column : list.columns)
        m_columns.append({ column.caption, qMax(0, column.widthTwips), column.number });
    // There may be more names than columns: with 2 columns and 4 names, cells 3 and 4 can be read
    // by name but do not appear in the drop-down. A column without a name of its own goes by its
    // caption.
    for (qsizetype i = 0; i < qMax(list.columns.size(), list.names.size()); ++i)
        m_names.append(i < list.names.size() ? list.names.at(i) : list.columns.at(i).caption);
    setBoundColumn(list.boundColumn);
    setDisplayColumn(list.displayColumn);
    setAutoComplete(list.autoComplete);
    m_rows.append(list.rows); // shared while the combo had no rows
    return true;
}

int LookupCombo::findDisplay(const QString& text, bool prefix) const
{
    // Every text starts with the empty one, so without this an emptied box would match the first
    // row as a prefix.
    if (text.isEmpty())
        return -1;
    if (prefix) {
        for (int r = 0; r < rowCount(); ++r) {
            if (cellView(r, m_displayColumn).startsWith(text, Qt::CaseInsensitive))
                return r;
        }
        return -1;
    }
    // Exact spelling wins over the whole list before case is ignored: with rows "ABC" and "Abc",
    // the text "Abc" finds row 1, while "abc" finds row 0.
    for (Qt::CaseSensitivity cs : { Qt::CaseSensitive, Qt::CaseInsensitive }) {
        for (int r = 0; r < rowCount(); ++r) {
            if (cellView(r, m_displayColumn).compare(text, cs) == 0)
                return r;
        }
    }
    return -1;
}

void LookupCombo::onTextEdited(const QString& typed)
{
    // Completion only while the person adds at the end: deleting must be able to shorten.
    const bool adding = !m_deleting && !typed.isEmpty() && m_line->cursorPosition() == typed.size();
    // handleKey sets the flag for the edit that follows the key; it counts for one edit.
    m_deleting = false;
    int index = findDisplay(typed, false);
    if (index < 0 && m_autoComplete && adding) {
        index = findDisplay(typed, true);
        if (index >= 0) {
            const QString full = cell(index, m_displayColumn);
            if (full.size() > typed.size()) {
                m_line->setText(full);
                // The completed part is selected so that the next key replaces it: "Ber" completed
                // to "Berlin" selects 3 characters from position 3.
                m_line->setSelection(int(typed.size()), int(full.size() - typed.size()));
            }
        }
    }
    // Typing moves the index without committing it; clicked waits for commitEditing, so passing
    // over several matches does not announce each one.
    setIndexQuietly(index);
}

void LookupCombo::commitEditing()
{
    // The text takes the list's spelling: "berlin" typed for the row "Berlin" becomes "Berlin".
    // Free text has index -1 and stays as typed.
    if (m_listIndex >= 0) {
        const QString shown = cell(m_listIndex, m_displayColumn);
        if (m_line->text() != shown)
            m_line->setText(shown);
    }
    if (m_listIndex != m_committedIndex) {
        // Committed before the signal, so a handler that leads back here finds nothing left to
        // announce. A change to free text is committed without clicked.
        m_committedIndex = m_listIndex;
        if (m_listIndex >= 0)
            Q_EMIT clicked();
    }
}

void LookupCombo::applyLocked(bool locked)
{
    TextBase::applyLocked(locked);
    m_dropButton->setEnabled(!locked);
    if (locked)
        hidePopup();
}

bool LookupCombo::handleKey(QKeyEvent* event)
{
    const int key = event->key();
    // Arrow keys on the keypad carry this modifier and would otherwise fail the comparisons below.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Down && mods == Qt::AltModifier) || key == Qt::Key_F4) {
        if (!isLocked())
            showPopup();
        return true;
    }
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && mods == Qt::NoModifier) {
        if (isLocked() || rowCount() == 0)
            return true;
        // With no row chosen (-1) both keys lead to row 0. At either end the index stays the same
        // and nothing is announced.
        const int next = key == Qt::Key_Down ? qMin(m_listIndex + 1, rowCount() - 1) : qMax(m_listIndex - 1, 0);
        if (next != m_listIndex)
            choose(next, true);
        m_line->selectAll();
        return true;
    }
    // Enter settles the typed text but is not consumed: the method goes on to return false.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        commitEditing();
    m_deleting = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    return false;
}

bool LookupCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popup && event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Escape || keyEvent->key() == Qt::Key_F4) {
            hidePopup();
            return true;
        }
    }
    return TextBase::eventFilter(watched, event);
}

void LookupCombo::fillPopup()
{
    m_popup->clear();
    // A combo without columns still needs one in the tree; it shows the display column there,
    // under no header.
    const int columns = qMax(1, columnCount());
    m_popup->setColumnCount(columns);
    QStringList captions;
    for (int c = 1; c <= columns; ++c) {
        // a key's caption over cells that are not numbers names what the key stands for
        bool schluessel = true;
        for (int r = 0; r < rowCount() && schluessel; ++r) {
            const QStringView zelle = cellView(r, c);
            // An empty cell counts as digits, so gaps do not turn a key column into a text column,
            // while a sign or a decimal point does.
            schluessel = std::all_of(zelle.begin(), zelle.end(), [](QChar ch) { return ch.isDigit(); });
        }
        captions.append(Spaltenkopf(columnCaption(c), schluessel));
    }
    m_popup->setHeaderLabels(captions);
    m_popup->setHeaderHidden(columnCount() == 0);

    QList<QTreeWidgetItem*> items;
    items.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        if (columnCount() == 0) {
            cells.append(cell(r, m_displayColumn));
        } else {
            for (int c = 1; c <= columns; ++c)
                cells.append(zellText(cell(r, c), m_columns.at(c - 1).number));
        }
        auto* item = new QTreeWidgetItem(cells);
        // The row number sits on the item's first column and can be read even when that column is
        // hidden.
        item->setData(0, kRowRole, r);
        items.append(item);
    }
    m_popup->insertTopLevelItems(0, items);

    // Each shown column is as wide as its design says, or as its widest entry and its header
    // where these need more, so that no entry is cut while the screen has room for the list.
    QList<int> designed, needed;
    for (int c = 1; c <= columns; ++c) {
        // Without columns the single one is as wide as the box. A width of 0 marks a column to be
        // hidden in the loops below.
        const int pixels = columnCount() == 0        ? width()
            : columnWidthTwips(c) < kSchmalsteSpalte ? 0
                                                     : twipsToPixels(columnWidthTwips(c), this);
        designed.append(pixels);
        int content = 0;
        if (pixels > 0) {
            const QFontMetrics cells = m_popup->fontMetrics();
            for (const QTreeWidgetItem* item : std::as_const(items))
                content = qMax(content, cells.horizontalAdvance(item->text(c - 1)));
            // With a widest entry of 130 pixels and a header of 90, the column needs 146, the
            // larger of the two with 16 added.
            content = qMax(content + 16, m_popup->header()->fontMetrics().horizontalAdvance(captions.value(c - 1)) + 16);
        }
        needed.append(qMax(pixels, content));
    }
    int room = QWIDGETSIZE_MAX;
    if (const QScreen* s = screen())
        room = s->availableGeometry().width() - 2 * m_popup->frameWidth() - m_popup->verticalScrollBar()->sizeHint().width();
    int wanted = 0;
    for (int w : std::as_const(needed))
        wanted += w;
    // All columns get the widths they need or all fall back to the designed ones: needs of 300 and
    // 900 pixels in a room of 1000 give the designed widths for both.
    const QList<int>& widths = wanted <= room ? needed : designed;
    int totalWidth = 0;
    for (int c = 1; c <= columns; ++c) {
        const int pixels = widths.at(c - 1);
        m_popup->setColumnHidden(c - 1, designed.at(c - 1) == 0);
        if (designed.at(c - 1) > 0) {
            m_popup->setColumnWidth(c - 1, pixels);
            totalWidth += pixels;
        }
    }
    // Items were built in row order, so the list index serves directly as the item's position.
    if (m_listIndex >= 0 && m_listIndex < items.size()) {
        m_popup->setCurrentItem(items.at(m_listIndex));
        m_popup->scrollToItem(items.at(m_listIndex));
    }

    const int frame = 2 * m_popup->frameWidth();
    const int rowHeight = items.isEmpty() ? fontMetrics().height() + 4 : qMax(m_popup->sizeHintForRow(0), fontMetrics().height());
    // No rows still give the height of one, 5 rows give 5, and 40 give 12 with a scroll bar.
    const int shownRows = qBound(1, rowCount(), kPopupRows);
    const int headerHeight = m_popup->isHeaderHidden() ? 0 : m_popup->header()->sizeHint().height();
    const int scrollWidth = rowCount() > kPopupRows ? m_popup->verticalScrollBar()->sizeHint().width() : 0;
    // A list narrower than its box is as wide as the box: its last shown column takes the rest,
    // so that header and chosen row reach across the list.
    if (const int rest = width() - (totalWidth + frame + scrollWidth); rest > 0) {
        // Hidden columns on the right are passed over. In a box of 300 pixels, columns of 80 and
        // 120 with a frame of 2 leave 98, so the second becomes 218 wide.
        for (int c = columns; c >= 1; --c) {
            if (designed.at(c - 1) > 0) {
                m_popup->setColumnWidth(c - 1, widths.at(c - 1) + rest);
                totalWidth += rest;
                break;
            }
        }
    }
    m_popup->resize(qMax(width(), totalWidth + frame + scrollWidth), headerHeight + shownRows * rowHeight + frame);
}

void LookupCombo::showPopup()
{
    if (!isEnabled() || isLocked())
        return;
    if (m_beforePopup) {
        // Calling the member itself would destroy the function while it runs, since clear()
        // empties m_beforePopup.
        const auto refresh = m_beforePopup; // it may clear and set the combo again
        refresh();
    }
    fillPopup();
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // A list that would run past the bottom of the screen opens above the box instead.
        if (below.y() + m_popup->height() > area.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        // The inner qMax keeps the upper bound from falling below the lower one when the list is
        // wider than the screen; it then starts at the left edge.
        below.setX(qBound(area.left(), below.x(), qMax(area.left(), area.right() - m_popup->width())));
    }
    m_popup->move(below);
    m_popup->show();
    // A list short enough to need no scrolling shows every row from the first. Its height was
    // reckoned from the hints of header and rows before it was shown; where the shown list takes
    // more, it grows by that much, and the scroll position taken while it was smaller (which
    // could hide the first rows above the list) is dropped.
    if (const int anzahl = m_popup->topLevelItemCount(); anzahl > 0 && anzahl <= kPopupRows) {
        m_popup->scrollToTop();
        // Item positions are relative to the scroll position, hence the scroll to the top first. A
        // last row ending at 215 in a viewport 200 high lacks 16 pixels.
        const int fehlt = m_popup->visualItemRect(m_popup->topLevelItem(anzahl - 1)).bottom() + 1 - m_popup->viewport()->height();
        if (fehlt > 0)
            m_popup->resize(m_popup->width(), m_popup->height() + fehlt);
        m_popup->scrollToTop();
    }
    m_popup->setFocus(Qt::PopupFocusReason);
}

void LookupCombo::hidePopup()
{
    // The items stay in the hidden tree until fillPopup or clear() removes them.
    m_popup->hide();
}

bool LookupCombo::isPopupVisible() const
{
    return m_popup->isVisible();
}

} // namespace tarvik::ui
