/*
 * Writes and reads rows through running totals. Appending adds a cell's text, then the cell's end,
 * then the row's end; reading goes the other way, from row to cells to text. Each start is the end
 * before it, so no starts are stored.
 */
#include "ui/LookupRows.h"

namespace tarvik::ui {

LookupRows::LookupRows(std::initializer_list<QStringList> rows)
{
    for (const QStringList& cells : rows)
        append(cells);
}

LookupRows::LookupRows(const QList<QStringList>& rows)
{
    m_rowEnds.reserve(rows.size());
    for (const QStringList& cells : rows)
        append(cells);
}

qsizetype LookupRows::cellCount(qsizetype row) const
{
    if (row < 0 || row >= size())
        return 0;
    return m_rowEnds.at(row) - firstCell(row);
}

QStringView LookupRows::cell(qsizetype row, qsizetype cell) const
{
    // A row outside the range counts 0 cells, so this one test covers both indexes.
    if (cell < 0 || cell >= cellCount(row))
        return {};
    const qsizetype index = firstCell(row) + cell;
    const qsizetype start = cellStart(index);
    return QStringView(m_text).sliced(start, m_cellEnds.at(index) - start);
}

QStringList LookupRows::row(qsizetype row) const
{
    QStringList cells;
    const qsizetype count = cellCount(row);
    cells.reserve(count);
    for (qsizetype c = 0; c < count; ++c)
        cells.append(cell(row, c).toString());
    return cells;
}

QList<QStringList> LookupRows::toList() const
{
    QList<QStringList> rows;
    rows.reserve(size());
    for (qsizetype r = 0; r < size(); ++r)
        rows.append(row(r));
    return rows;
}

void LookupRows::append(const QStringList& cells)
{
    for (const QString& text : cells) {
        m_text += text;
        endCell();
    }
    endRow();
}

void LookupRows::append(const LookupRows& other)
{
    if (other.isEmpty())
        return;
    if (isEmpty() && m_cellEnds.isEmpty() && m_text.isEmpty()) {
        *this = other; // shared, not copied
        return;
    }
    const LookupRows rows = other; // shared, so that appending these rows to themselves reads them as they were
    // Both offsets are taken before anything is added, since the other rows' ends count from their
    // own beginning. With one row of one cell "ab" here, an appended row "c" with cell end 1 and
    // row end 1 is stored with ends 3 and 2.
    const qsizetype textOffset = m_text.size();
    const qsizetype cellOffset = m_cellEnds.size();
    m_text += rows.m_text;
    for (qsizetype end : rows.m_cellEnds)
        m_cellEnds.append(end + textOffset);
    for (qsizetype end : rows.m_rowEnds)
        m_rowEnds.append(end + cellOffset);
}

} // namespace tarvik::ui
