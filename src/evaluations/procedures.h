#pragma once

#include <QString>

namespace tarvik::db {
class Database;
class Params;
class ProcedureRegistry;
class RowSet;
} // namespace tarvik::db

namespace tarvik::evaluations {

// The procedures of the evaluations: the monthly turnover with customers and suppliers, the
// stock of an article by place level (with and without its batches), the batch tracing through
// purchase and sales orders with the partner of a document, and the node labels of both trees.
void registerProcedures(db::ProcedureRegistry& registry);

// The place levels of the stock overview, from the site down to the bin.
enum class Ebene { Standort, Lager, Lagerbereich, Lagerzone, Stellplatz };

// The stock of an article per place of `ebene` (with `chargen`: per place and batch) over the
// stock units that hold stock (movement units left out), the five quantities summed; places
// whose five sums are all zero are left out. Every place id above the level that `p` gives
// narrows the rows to that place; ids not given list every place of the level, so one call
// serves the whole article. @Charge narrows to one batch. Rows are ordered by the place ids
// (and the batch).
db::RowSet Bestand(db::Database& db, const db::Params& p, Ebene ebene, bool chargen);

} // namespace tarvik::evaluations
