#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tarvik::db {

// Which column each value of a writing statement goes into, so that a number is bound as the
// column stores it (Database rounds a Decimal to the column's scale). Read from the statement's
// text once when it is prepared:
//   INSERT INTO t [(c1, c2, …)] VALUES (?, ?, …)[, (…)]   a value that stands alone as an item
//   INSERT INTO t (c1, c2, …) SELECT ?, ?, … [FROM …]    a value that stands alone in the list
//   UPDATE t SET c = ?                                   a value that is the column's new value
//   UPDATE t SET c = c + ? | c - ? | ? + c               a value added to the column itself
//                (c also as COALESCE(c, 0))
// and the value a condition compares for equality with a column of the table, which is compared
// at the column's scale (a key typed with more places finds the row stored from it):
//   UPDATE t SET … WHERE c = ? [AND|OR …]                (not with a FROM clause)
//   DELETE FROM t WHERE c = ? …
//   SELECT … FROM t [[AS] a] WHERE c = ? | a.c = ? | ? = c …   (one table, no join)
// Every other value (other comparisons, functions, products, statements behind WITH) goes to
// none.
struct BoundColumns {
    // A sum with the column itself that becomes its new value (c = c + ?, c = c - (SELECT …),
    // c = COALESCE(c, 0) + x): where it stands in the statement's text, [from, to).
    struct Sum {
        QString column;
        qsizetype from = 0;
        qsizetype to = 0;
    };
    QString table; // the table written; empty: the statement is none of the above
    // One entry per "?" of the statement, in order: the column its value goes into, or empty.
    QStringList columns;
    // INSERT without a column list: the entries are the positions ("#0", "#1", …) of the
    // table's columns in catalogue order.
    bool byPosition = false;
    std::vector<Sum> sums;
};

BoundColumns boundColumns(const QString& sql);

// The scale of a declared column type: "NUMERIC(18,4)" 4, "NUMERIC(10)" 0; -1 for any other
// type, also NUMERIC without a precision (which keeps every place).
int declaredScale(const QString& declaredType);

} // namespace tarvik::db
