#pragma once

#include "printing/commands/Common.h"

#include <QString>
#include <QStringList>

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::warehouse {

// The report commands of the warehouse lists: the stocktaking lists, the transport log, the
// disposition lists, the article label and the bill of materials ("zrp_rpt_LG_Inventur", ...).
void registerReportCommands(db::ProcedureRegistry& registry);

// What a document prints of the stock unit a position was taken from (the sales packing slip
// and delivery note).
namespace reportcommands {

// The open quantity of an order position (`p`, its head `o`): ordered above delivered, and
// position and document still on their way. A purchase order is open from entered (10) up to
// invoiced (90); from 110 on (completed with its supplier invoice, part-paid 125, paid 150,
// cancelled 200, closed 300) nothing more is expected from it. A sales order is open below
// cancelled (200). Purchasing and sales.
extern const QString kEinkaufOffen;
extern const QString kVerkaufOffen;

// The totals of the disposition list (zrp_rpt_LG_DispolisteGesamt): every article of a key with
// its stock at the site and its open purchase and sales quantities due within the period.
db::RowSet dispolisteGesamt(db::Database& db, const db::Params& p);

// Batch, expiry and place of a position's stock unit.
extern const QStringList kStockPlaceColumns;

// Select list and joins of the stock unit `b` of a position `p` with its place.
QString unitSelect();
QString unitJoins(const QString& p);
void copyUnit(printing::commands::Values& row, const db::Row& r);

} // namespace reportcommands

} // namespace tarvik::warehouse
