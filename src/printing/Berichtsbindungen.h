#pragma once

#include <QDate>
#include <QString>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Row;
}
namespace tarvik::printing::engine {
class Report;
}

namespace tarvik::printing {

// The single values of a business document that stand in its headers and footers (sender line,
// recipient and delivery addresses, head and foot texts, document numbers, dates, terms,
// currency) are labels whose captions are set from the first row of the report's data, by
// section and label name. The forms of a value:
//   text    the column, or columns joined with blanks and line breaks (CR LF), as display text;
//           a column without a value adds nothing, the blanks and breaks around it stay;
//   date    "dd.MM.yyyy"; no value gives an empty label;
//   amount  "#,##0.00" in the program's locale;
//   raw     the value as it is; a column without a value is an error (DruckFehler);
//   number  the label's caption (after the layout step), a blank, the year, "-", the number.
// A label that the design lacks, or a column that the data lacks, is an error as well
// (engine::EngineError, db::DbError); the print then ends without output.

// The bindings of a report of the main print path; a report name without bindings binds
// nothing. `heute` is the date printed on the transport log. A report footer with the labels
// lblMwstSatzText, lblMwstSatzBetrag and lblMwstSatzWaehrung gets one line per VAT rate of the
// printed positions (rate and net amount in the caption's %1 and %2, the VAT, the currency).
void BeschriftungenBinden(const Session& session, engine::Report& report, const db::Row& row, const QDate& heute);

// The bindings of the secondary print path (disposition lists and bill of materials); the
// availability line of the sales and purchase disposition lists is worked out over every row.
// `heute` is the print date of the disposition lists.
void BeschriftungenBindenNebenpfad(const Session& session, engine::Report& report, const QDate& heute);

} // namespace tarvik::printing
