#pragma once

#include <QAnyStringView>
#include <QCollator>
#include <QStringList>
#include <QTreeWidget>

namespace tarvik::ui {

// The system's list view in report mode: columns with header text and width, rows made of a
// text and sub-items (the cells of columns 1 and following), optional check boxes, whole-row
// selection. Columns and rows are counted from 0 here; the system's column index n (from 1)
// is column n − 1.
//
// Sorting: `sortBy(column)` sets the sort column, switches sorting on and turns the order
// around: ascending becomes descending, anything else ascending. A fresh list counts as
// ascending, so the first sort of a list is descending, the next ascending, and so on,
// whichever column is clicked. A click on a column header does this by itself (switch off with
// `setSortOnHeaderClick(false)`) and reports `columnClicked`. While sorting is on, rows added
// later take their place in the order.
//
// Each column has a name, the data it shows (a result column: "AuftragsNr"); windows read a
// row's cells by these names, never by a counted position. A column is named by its header
// unless a name is given.
class ListView : public QTreeWidget {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // Columns
    int addColumn(const QString& header, int widthTwips = 1440, const QString& name = {});
    // The column (from 0) named `name`, compared without regard to case; -1 when there is none.
    int columnNamed(QAnyStringView name) const;
    QString headerText(int column) const;
    void setHeaderText(int column, const QString& text);
    int columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, double twips);
    // Removes rows and columns.
    void clearAll();

    // Rows; `addItem` returns the row the new item has after sorting.
    int addItem(const QStringList& cells, const QString& key = {});
    // Many rows at once (a long list filled afresh), with their keys (`keys` may be empty).
    void addItems(const QList<QStringList>& rows, const QStringList& keys = {});
    int rowCount() const { return topLevelItemCount(); }
    QString text(int row, int column) const;
    // The cell of a row in the column named `name`. A name the list lacks is the caller's fault:
    // it is reported (`reportUnknownCell`) and reads as empty, never as another column.
    QString text(int row, QAnyStringView name) const;
    void setText(int row, int column, const QString& text);
    QStringList rowTexts(int row) const;
    QString key(int row) const;
    int findKey(const QString& key) const;
    // Removes the rows and keeps the columns. The marked row is noted: when the list is filled
    // again (a reload after a step), the first row added with the same identity is marked again,
    // so that the next step finds the row the person marked.
    void clearItems();
    // What names a row across reloads: its key when it has one, else the texts of these columns
    // (by name; column 0 when none are set).
    void setIdentityColumns(const QStringList& names) { m_identity = names; }

    // The selected row, -1 when none.
    int selectedRow() const;
    void setSelectedRow(int row);

    // Check boxes in the first column.
    bool checkBoxes() const { return m_checkBoxes; }
    void setCheckBoxes(bool on);
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);

    // Sorting
    void sortBy(int column);
    void setSort(int column, Qt::SortOrder order);
    bool isSorted() const { return isSortingEnabled(); }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOnHeaderClick(bool on) { m_sortOnHeaderClick = on; }

    // Colours: rows alternating between two colours, or one background.
    void setRowColors(const QColor& first, const QColor& second);
    void setPlainBackground(const QColor& color);

    const QCollator& collator() const { return m_collator; }

Q_SIGNALS:
    void rowClicked(int row);
    void rowDoubleClicked(int row);
    void columnClicked(int column);
    void rowChecked(int row, bool checked);

private:
    QTreeWidgetItem* rowItem(int row) const { return topLevelItem(row); }
    QString identity(const QTreeWidgetItem* item) const;
    void markAgain(QTreeWidgetItem* item);

    QCollator m_collator;
    QStringList m_names; // the columns' names
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sortOnHeaderClick = true;
    bool m_checkBoxes = false;
    QStringList m_identity;
    QString m_markedBefore; // the identity of the row marked when the rows were last removed
};

} // namespace tarvik::ui
