#pragma once

#include "ui/LookupProvider.h"
#include "ui/TextBase.h"

#include <QAnyStringView>
#include <functional>

class QToolButton;
class QTreeWidget;

namespace tarvik::ui {

// The system's multi-column lookup combo (the text box in list mode).
//
// Columns are added with a caption and a width in twips; rows are added as lists of cells or
// as one text whose cells are joined by TAB. Columns and cells are counted from 1, rows from 0.
// The bound column gives the combo's value, the display column the text shown in the edit
// part. With auto-completion on, typing completes the text to the first row whose displayed
// cell begins with what was typed (without regard to case) and chooses that row.
//
// Events: `clicked` when the person chooses a row (in the drop-down, with the arrow keys, or by
// typing and then leaving the box or pressing Enter); `listIndexChanged` on every change of
// the chosen row, also from code; `textChanged` on every change of the text.
//
// The system's member names map as: ColumnAdd → addColumn, BoundColumn, DisplayColumn,
// AutoComplete, AddItem → addItem, ListIndex → listIndex, Value → value, Clear → clear.
class LookupCombo : public TextBase {
    Q_OBJECT
    Q_PROPERTY(int listIndex READ listIndex WRITE setListIndex NOTIFY listIndexChanged)

public:
    explicit LookupCombo(QWidget* parent = nullptr);

    void setText(const QString& text) override;
    void clearValue() override { setListIndex(-1); }

    // Columns; `addColumn` returns the new column's number (from 1). A column added by hand is
    // named by its caption unless a name is given.
    int addColumn(const QString& caption, int widthTwips, const QString& name = {});
    int columnCount() const { return int(m_columns.size()); }
    QString columnCaption(int column) const;
    int columnWidthTwips(int column) const;

    int boundColumn() const { return m_boundColumn; }
    void setBoundColumn(int column) { m_boundColumn = column; }
    int displayColumn() const { return m_displayColumn; }
    void setDisplayColumn(int column);
    bool autoComplete() const { return m_autoComplete; }
    void setAutoComplete(bool on) { m_autoComplete = on; }

    // Rows; both return the new row's index.
    int addItem(const QString& tabSeparatedCells);
    int addRow(const QStringList& cells);
    int rowCount() const { return int(m_rows.size()); }
    QStringList row(int row) const;
    // The cell of a row and a column (from 1); empty where the row has no such cell.
    QString cell(int row, int column) const;
    QString currentCell(int column) const { return cell(m_listIndex, column); }
    // Cells by name: the number (from 1) of the cell named `name` (without regard to case), 0
    // when the combo has no such cell. Reading a name the filled combo lacks is a fault of the
    // caller: it is reported (`reportUnknownCell`) and gives an empty text, never another cell.
    int cellNumber(QAnyStringView name) const;
    QString cell(int row, QAnyStringView name) const;
    QString currentCell(QAnyStringView name) const { return cell(m_listIndex, name); }
    // The names of the cells, in cell order.
    const QStringList& cellNames() const { return m_names; }

    // The chosen row, -1 when none. An index outside the rows chooses none.
    int listIndex() const { return m_listIndex; }
    void setListIndex(int index);

    // The bound column's cell of the chosen row; empty when no row is chosen.
    QString value() const;
    bool hasValue() const { return m_listIndex >= 0; }
    // Chooses the first row whose bound cell holds `value` (as text, or as the same number:
    // 5 finds "5" and "5.0"); none found or an empty value: no row and an empty text.
    void setValue(const QVariant& value);
    // The display cell of the row setValue(value) would choose; empty when there is none.
    QString displayTextOf(const QVariant& value) const;

    // Removes every row and column and the chosen row, and empties the text.
    void clear();

    // Fills from a provider: when the list for `key` has rows, adds its columns, sets bound and
    // display column and auto-completion, and adds its rows; an empty list leaves the combo as
    // it was. Like the system's fillers it never clears first. True when rows were added.
    bool fill(LookupProvider& provider, const QString& key, const QVariantMap& filters = {});
    bool apply(const LookupList& list);

    // What runs each time before the drop-down opens (the filler reads the list again, so that
    // rows added or changed in another window show); cleared with the rows by `clear`.
    void setBeforePopup(std::function<void()> refresh) { m_beforePopup = std::move(refresh); }
    // Puts `rows` in place of the rows, columns kept. The chosen row stays chosen (its row is kept
    // when the new rows lack it) and the text stays, without any signal: nothing the person chose
    // changes.
    void replaceRows(const LookupRows& rows);

    // The drop-down list with every column that has a width, and the columns' captions.
    void showPopup();
    void hidePopup();
    bool isPopupVisible() const;
    QTreeWidget* popupList() const { return m_popup; }
    QToolButton* dropButton() const { return m_dropButton; }

Q_SIGNALS:
    void listIndexChanged(int index);

protected:
    void applyLocked(bool locked) override;
    bool handleKey(QKeyEvent* event) override;
    void commitEditing() override;
    void editorClicked() override { }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int index, bool byUser);
    // The first row whose bound cell holds `value` (as setValue reads it), -1 when none.
    int findValue(const QVariant& value) const;
    void setIndexQuietly(int index);
    void onTextEdited(const QString& typed);
    int findDisplay(const QString& text, bool prefix) const;
    // The cell of a row and a column (from 1) as it is kept; empty where there is none.
    QStringView cellView(int row, int column) const { return m_rows.cell(row, column - 1); }
    void fillPopup();

    QList<LookupColumn> m_columns;
    QStringList m_names; // the cells' names: at least one per column, more where a list has more cells
    LookupRows m_rows;
    int m_boundColumn = 1;
    int m_displayColumn = 1;
    bool m_autoComplete = false;
    int m_listIndex = -1;
    int m_committedIndex = -1; // the row last reported by `clicked` or set from code
    bool m_deleting = false; // the key being handled deletes: no completion for it
    QToolButton* m_dropButton;
    QTreeWidget* m_popup;
    std::function<void()> m_beforePopup;
};

} // namespace tarvik::ui
