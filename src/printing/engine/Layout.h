#pragma once

#include "db/RowSet.h"
#include "printing/engine/DisplayList.h"
#include "printing/engine/ReportDesign.h"

namespace tarvik::printing::engine {

// Lays a design with its data out into pages:
//  - the report header first on page 1, the page header at the top of every page (on page 1
//    below the report header, on the next page when the report header forces a break after
//    it), the page footer at the bottom of every page, one detail band per data row in order,
//    the report footer after the last row (its sums on the last page only);
//  - a band that does not fit on the page goes to the next page whole (keep-together), or is
//    split there when it is larger than a page or keep-together is off; forced page breaks
//    before and after a section;
//  - nothing printed is cut: a text box (label, field, function) whose wrapped text needs more
//    lines than it holds grows, can-grow or not, and pushes the controls below it and the
//    section's bottom down; shapes and lines across its designed foot stretch with it; in a
//    page footer, whose height is fixed, the text is set smaller until its lines fit; a word
//    wider than its box is set smaller rather than broken;
//  - fields show their column of the row ("dd.MM.yyyy", "#.##0,00" formats), functions the
//    sum, count, minimum, maximum or average of their column: over all rows in report header
//    and footer, over the page's rows in page header and footer;
//  - "%p" and "%P" in any text become the page number and the page count once all pages exist;
//  - shapes lie behind the other controls of their section.
// The header sections show the first row of what follows, the footers the last row before them.
// Throws EngineError (a column the data lacks, a bar code that cannot be encoded, headers and
// footers that leave no room on the page).
Document layoutReport(const ReportDesign& design, const db::RowSet& data);

} // namespace tarvik::printing::engine
