#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>

namespace tarvik::ui {

// The rows of a lookup list, kept flat: the texts of all cells one after the other in one
// string, where each cell ends, and where each row's cells end. A list of tens of thousands of
// rows is then three blocks of memory, made in a few steps and freed at once, instead of a string
// list and a string for every cell. Copies share the blocks until one of them changes.
//
// Rows and cells are counted from 0. A row may hold any number of cells; a cell the row lacks
// reads as empty, as does an empty cell.
class LookupRows {
public:
    LookupRows() = default;
    LookupRows(std::initializer_list<QStringList> rows);
    explicit LookupRows(const QList<QStringList>& rows);

    qsizetype size() const { return m_rowEnds.size(); }
    bool isEmpty() const { return m_rowEnds.isEmpty(); }
    qsizetype cellCount(qsizetype row) const;
    // The text of a cell; empty where the row or the cell does not exist. The view is valid
    // until these rows change.
    QStringView cell(qsizetype row, qsizetype cell) const;
    // A row's cells as a list of their own; empty where the row does not exist.
    QStringList row(qsizetype row) const;
    QList<QStringList> toList() const;

    void append(const QStringList& cells);
    void append(const LookupRows& other);
    // Removes every row and frees the memory.
    void clear() { *this = LookupRows(); }

    // Building a row in place, cell by cell, without a string for each cell: the text written
    // to `cellText()` since the last `endCell` is the next cell, `endRow` ends the row with the
    // cells ended since the last `endRow`. Only appending to the text is allowed.
    QString& cellText() { return m_text; }
    void endCell() { m_cellEnds.append(m_text.size()); }
    void endRow() { m_rowEnds.append(m_cellEnds.size()); }

    friend bool operator==(const LookupRows& a, const LookupRows& b)
    {
        return a.m_rowEnds == b.m_rowEnds && a.m_cellEnds == b.m_cellEnds && a.m_text == b.m_text;
    }
    friend bool operator!=(const LookupRows& a, const LookupRows& b) { return !(a == b); }

private:
    qsizetype firstCell(qsizetype row) const { return row == 0 ? 0 : m_rowEnds.at(row - 1); }
    qsizetype cellStart(qsizetype cell) const { return cell == 0 ? 0 : m_cellEnds.at(cell - 1); }

    QString m_text; // every cell's text
    QList<qsizetype> m_cellEnds; // for each cell: where its text ends in m_text
    QList<qsizetype> m_rowEnds; // for each row: where its cells end in m_cellEnds
};

} // namespace tarvik::ui
