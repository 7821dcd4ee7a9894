/*
 * Shows a flat table on top of QTreeWidget, in which each row is one top-level item that holds its
 * own texts and an optional key. Sorting classifies a cell's text as empty, number, date or plain
 * text and compares by that, so that amounts and dates do not sort letter by letter. A refill is
 * clearItems followed by addItem or addItems: the first remembers which row was selected, the
 * others select it again when it comes back. Clicks and ticks of the base class are passed on as
 * signals with row numbers, which hold only until the next sort or refill.
 */
#include "ui/ListView.h"

#include "ui/CellNames.h"
#include "ui/Spaltenkopf.h"
#include "ui/Units.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace tarvik::ui {

namespace {

// Role of a row's key, which is kept for column 0 only.
constexpr int kKeyRole = Qt::UserRole + 1;

struct SortKey {
    // The order of the enumerators is the sort order between kinds: ascending, empty cells come
    // first, then numbers, dates and texts.
    enum Rank { Empty, Number, Date, Text } rank = Empty;
    double number = 0;
    qint64 msecs = 0;
};

// Reads a whole cell as a number after taking off one closing unit: "12,50 €" gives 12.5. The
// German reading goes first, so "1.234" is 1234; "12.5" is no German number and falls to the C
// locale as 12.5.
std::optional<double> readNumber(QString text)
{
    if (text.endsWith(QLatin1Char('%')) || text.endsWith(QChar(0x20AC)))
        text.chop(1);
    else if (text.endsWith(QLatin1String("EUR")))
        text.chop(3);
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale(QLocale::German, QLocale::Germany).toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    // Texts such as "nan" or "inf" can be read as doubles, but NaN has no place in an order, so
    // they are left to sort as text.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> readDate(const QString& text)
{
    // Both patterns are anchored to the whole text and number the time alike: groups 4, 5 and 6
    // are hour, minute and second.
    static const QRegularExpression german(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4}|\\d{2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?)?$"));
    int day = 0;
    int month = 0;
    int year = 0;
    QRegularExpressionMatch m = german.match(text);
    if (m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        year = m.captured(3).toInt();
        // Two-digit years turn at 30: "29" is 2029, "30" is 1930.
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
    } else {
        m = iso.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    }
    const QDate date(year, month, day);
    // Parts of the time that are missing count as 0, so a bare date sorts at its midnight.
    // Fractions of a second are matched but not used.
    const QTime time(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(), m.captured(5).isEmpty() ? 0 : m.captured(5).toInt(),
        m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    // "31.02.2024" fits the pattern but is no day of the calendar; sortKey then goes on with the
    // other kinds.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // UTC has no clock changes, so a later date and time always gives a larger number.
    return QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
}

SortKey sortKey(const QString& raw)
{
    const QString text = raw.trimmed();
    SortKey key;
    if (text.isEmpty())
        return key;
    if (const auto msecs = readDate(text)) {
        key.rank = SortKey::Date;
        key.msecs = *msecs;
    } else if (const auto number = readNumber(text)) {
        key.rank = SortKey::Number;
        key.number = *number;
    } else {
        key.rank = SortKey::Text;
    }
    return key;
}

// Returns -1, 0 or 1. The texts a and b matter only when both cells are plain text, because a Text
// key carries no value of its own.
int compareKeys(const SortKey& ka, const QString& a, const SortKey& kb, const QString& b, const QCollator& collator)
{
    if (ka.rank != kb.rank)
        return ka.rank < kb.rank ? -1 : 1;
    switch (ka.rank) {
    case SortKey::Empty:
        return 0;
    case SortKey::Number:
        return ka.number < kb.number ? -1 : (kb.number < ka.number ? 1 : 0);
    case SortKey::Date:
        return ka.msecs < kb.msecs ? -1 : (kb.msecs < ka.msecs ? 1 : 0);
    case SortKey::Text:
        break;
    }
    const int c = collator.compare(a.trimmed(), b.trimmed());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A row that sorts by the sort keys of its cells; the keys are kept until the cell changes.
// The row keeps its texts and its key itself, in one shared list and one string: long lists
// are filled afresh often, and the base item would keep a value per cell and role.
class ListItem : public QTreeWidgetItem {
public:
    explicit ListItem(QStringList cells, QString key = {})
        : QTreeWidgetItem(QTreeWidgetItem::UserType)
        , m_cells(std::move(cells))
        , m_key(std::move(key))
    {
    }

    // Cells beyond the row's own list read as empty, so a row may be shorter than the table. Roles
    // not kept here, such as the tick, come from the base item.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return column >= 0 && column < m_cells.size() ? QVariant(m_cells.at(column)) : QVariant();
        if (role == kKeyRole && column == 0)
            return m_key.isEmpty() ? QVariant() : QVariant(m_key);
        return QTreeWidgetItem::data(column, role);
    }

    // A later change goes through the base as well, which tells the view.
    void setData(int column, int role, const QVariant& value) override
    {
        if (column >= 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
            // Writing to column 4 of a row with two cells leaves columns 2 and 3 as empty texts.
            if (column >= m_cells.size())
                m_cells.resize(column + 1);
            m_cells[column] = value.toString();
        } else if (role == kKeyRole && column == 0) {
            m_key = value.toString();
        }
        QTreeWidgetItem::setData(column, role, value);
    }

    // Called by Qt's sorting, which handles descending order itself. Without a ListView there is
    // no collator, and without a second ListItem there is no cached key, so the base comparison
    // stands in.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const QTreeWidget* view = treeWidget();
        const auto* list = qobject_cast<const ListView*>(view);
        const auto* otherItem = dynamic_cast<const ListItem*>(&other);
        if (!list || !otherItem)
            return QTreeWidgetItem::operator<(other);
        const int column = view->sortColumn();
        return compareKeys(keyFor(column), text(column), otherItem->keyFor(column), other.text(column), list->collator()) < 0;
    }

private:
    // Each cached key is stored with the text it was made from, so a changed cell is noticed here
    // and setData need not reset anything. The returned reference holds until a higher column of
    // the same row makes m_keys grow.
    const SortKey& keyFor(int column) const
    {
        if (column >= int(m_keys.size()))
            m_keys.resize(column + 1);
        auto& [cachedText, key, valid] = m_keys[column];
        const QString current = text(column);
        if (!valid || cachedText != current) {
            cachedText = current;
            key = sortKey(current);
            valid = true;
        }
        return key;
    }

    struct Cached {
        QString text;
        SortKey key;
        bool valid = false;
    };
    QStringList m_cells;
    QString m_key;
    // Mutable because the const comparison fills it; a column gets a valid entry only once it is
    // sorted by.
    mutable std::vector<Cached> m_keys;
};

} // namespace

ListView::ListView(QWidget* parent)
    : QTreeWidget(parent)
    , m_collator(QLocale(QLocale::German, QLocale::Germany))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits inside a text compare as numbers: "Platz 9" comes before "Platz 10".
    m_collator.setNumericMode(true);
    // QTreeWidget starts with one column; from 0, the first addColumn gets index 0.
    setColumnCount(0);
    setRootIsDecorated(false);
    // The view takes one row's height for all of them, so every row must be equally high.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);

    // QHeaderView turns its own indicator before it reports the click; `sortBy` then sets the
    // indicator to the order this list wants.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Sent before any sorting, so a receiver still sees the rows in their old order.
        Q_EMIT columnClicked(column);
        if (m_sortOnHeaderClick)
            sortBy(column);
        else if (isSortingEnabled())
            setSort(m_sortColumn, m_sortOrder); // undo the header's own turn
    });
    connect(
        this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Q_EMIT rowClicked(indexOfTopLevelItem(item)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem* item) { Q_EMIT rowDoubleClicked(indexOfTopLevelItem(item)); });
    // Column 0 carries the tick and a text, so a new text there is reported too, with the tick as
    // it stands.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (m_checkBoxes && column == 0)
            Q_EMIT rowChecked(indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    });
}

ListView::~ListView()
{
    // The base class removes the rows after this class is gone: nothing may reach it then.
    disconnect(header(), nullptr, this, nullptr);
    disconnect(this, nullptr, this, nullptr);
}

int ListView::addColumn(const QString& headerText, int widthTwips, const QString& name)
{
    const int column = columnCount();
    // addItem and addItems may have added columns without names; padding the list keeps each name
    // at its column's index.
    m_names.resize(column);
    m_names.append(name.isEmpty() ? headerText : name);
    setColumnCount(column + 1);
    headerItem()->setText(column, Spaltenkopf(headerText));
    setColumnWidthTwips(column, widthTwips);
    // A shown column is at least as wide as its header: the widths in twips were drawn for a
    // narrower font than the one the lists show, and a cut header names no column. A width the
    // person dragged or the translation table gives is set as it stands.
    if (widthTwips > 0)
        setColumnWidth(column, qMax(columnWidth(column), header()->sectionSizeHint(column)));
    return column;
}

QString ListView::headerText(int column) const
{
    return column >= 0 && column < columnCount() ? headerItem()->text(column) : QString();
}

void ListView::setHeaderText(int column, const QString& text)
{
    if (column >= 0 && column < columnCount())
        headerItem()->setText(column, Spaltenkopf(text));
}

int ListView::columnWidthTwips(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    return int(std::lround(pixelsToTwips(isColumnHidden(column) ? 0 : columnWidth(column), this)));
}

// Negative widths count as 0.
void ListView::setColumnWidthTwips(int column, double twips)
{
    if (column < 0 || column >= columnCount())
        return;
    setColumnWidth(column, twipsToPixels(qMax(0.0, twips), this));
}

void ListView::clearAll()
{
    // The columns go as well, so a row remembered from the old table must not be selected in the
    // next one.
    m_markedBefore.clear();
    clear();
    setColumnCount(0);
    m_names.clear();
}

int ListView::columnNamed(QAnyStringView name) const
{
    return indexOfName(m_names, name);
}

void ListView::clearItems()
{
    // The identity is read before clear() deletes the items. With nothing selected it is empty,
    // and the next filling selects nothing.
    const QList<QTreeWidgetItem*> marked = selectedItems();
    m_markedBefore = marked.isEmpty() ? QString() : identity(marked.first());
    clear();
}

// What makes a row the same one after a refill: its key if it has one, else the texts of the
// columns in m_identity, else the text of column 0. The prefix sets keys apart from texts.
QString ListView::identity(const QTreeWidgetItem* item) const
{
    const QString k = item->data(0, kKeyRole).toString();
    if (!k.isEmpty())
        return QStringLiteral("key:") + k;
    QStringList texts;
    if (m_identity.isEmpty())
        texts.append(item->text(0));
    for (const QString& name : m_identity)
        texts.append(item->text(columnNamed(name)));
    // The separator keeps "ab", "c" different from "a", "bc".
    return texts.join(QChar(0x1f));
}

// Only the first matching row is selected, and none once something else is. Without a match, the
// remembered identity waits for later rows until clearItems or clearAll replaces it.
void ListView::markAgain(QTreeWidgetItem* item)
{
    if (m_markedBefore.isEmpty() || !selectedItems().isEmpty() || identity(item) != m_markedBefore)
        return;
    m_markedBefore.clear();
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

int ListView::addItem(const QStringList& cells, const QString& key)
{
    if (cells.size() > columnCount())
        setColumnCount(int(cells.size()));
    auto* item = new ListItem(cells, key);
    // A row shows a check box only once it has a check state. Set before the row joins the list,
    // it raises no rowChecked.
    if (m_checkBoxes)
        item->setCheckState(0, Qt::Unchecked);
    addTopLevelItem(item);
    markAgain(item);
    // With sorting switched on, the new row need not be the last one, so its place is looked up.
    return indexOfTopLevelItem(item);
}

void ListView::addItems(const QList<QStringList>& rows, const QStringList& keys)
{
    int columns = columnCount();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        columns = std::max(columns, int(rows.at(i).size()));
        // A key list shorter than the rows leaves the remaining rows without a key.
        auto* item = new ListItem(rows.at(i), i < keys.size() ? keys.at(i) : QString());
        if (m_checkBoxes)
            item->setCheckState(0, Qt::Unchecked);
        items.append(item);
    }
    if (columns > columnCount())
        setColumnCount(columns);
    // One insertion for all rows spares the view an update per row. Selecting comes afterwards,
    // since an item can become current only when it is in the list.
    addTopLevelItems(items);
    for (QTreeWidgetItem* item : std::as_const(items))
        markAgain(item);
}

QString ListView::text(int row, int column) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return item ? item->text(column) : QString();
}

QString ListView::text(int row, QAnyStringView name) const
{
    const int column = columnNamed(name);
    if (column < 0) {
        // An unknown name is reported, whereas a column number out of range quietly gives an empty
        // text.
        reportUnknownCell(this, name);
        return {};
    }
    return text(row, column);
}

void ListView::setText(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = rowItem(row))
        item->setText(column, text);
}

// Gives one text per column, also for cells the row does not have; an empty list means that there
// is no such row.
QStringList ListView::rowTexts(int row) const
{
    QStringList cells;
    if (const QTreeWidgetItem* item = rowItem(row)) {
        for (int c = 0; c < columnCount(); ++c)
            cells.append(item->text(c));
    }
    return cells;
}

QString ListView::key(int row) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return item ? item->data(0, kKeyRole).toString() : QString();
}

// Searches from the top in the present order. An empty key finds the first row without a key.
int ListView::findKey(const QString& key) const
{
    for (int r = 0; r < rowCount(); ++r) {
        if (rowItem(r)->data(0, kKeyRole).toString() == key)
            return r;
    }
    return -1;
}

int ListView::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (!selected.isEmpty())
        return indexOfTopLevelItem(selected.first());
    return -1;
}

void ListView::setSelectedRow(int row)
{
    QTreeWidgetItem* item = rowItem(row);
    // A row that does not exist, such as -1, takes away both the selection and the current item.
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

void ListView::setCheckBoxes(bool on)
{
    m_checkBoxes = on;
    // Holds back itemChanged and with it rowChecked, while the model still tells the view to
    // repaint. Switching on again clears the ticks already set.
    const QSignalBlocker block(this);
    for (int r = 0; r < rowCount(); ++r) {
        if (on)
            rowItem(r)->setCheckState(0, Qt::Unchecked);
        else
            rowItem(r)->setData(0, Qt::CheckStateRole, QVariant());
    }
}

bool ListView::isChecked(int row) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return m_checkBoxes && item && item->checkState(0) == Qt::Checked;
}

// A tick changed here raises rowChecked just as a click does.
void ListView::setChecked(int row, bool checked)
{
    if (QTreeWidgetItem* item = rowItem(row); item && m_checkBoxes)
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// The order turns with every call, even for another column: after column 2 ascending, column 3
// sorts descending.
void ListView::sortBy(int column)
{
    setSort(column, m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::setSort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // Kept apart from the header's indicator, which a click turns by itself, so that the
    // constructor's click handler can restore it.
    m_sortColumn = column;
    m_sortOrder = order;
    header()->setSortIndicator(column, order);
    if (!isSortingEnabled())
        setSortingEnabled(true); // sorts by the indicator just set
    else
        sortItems(column, order);
    header()->setSectionsClickable(true);
}

// The colours alternate by position on screen, so they stay regular after sorting.
void ListView::setRowColors(const QColor& first, const QColor& second)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, first);
    p.setColor(QPalette::AlternateBase, second);
    setPalette(p);
    setAlternatingRowColors(true);
}

void ListView::setPlainBackground(const QColor& color)
{
    QPalette p = palette();
    // The second row colour remains in the palette but is no longer drawn.
    p.setColor(QPalette::Base, color);
    setPalette(p);
    setAlternatingRowColors(false);
}

} // namespace tarvik::ui
