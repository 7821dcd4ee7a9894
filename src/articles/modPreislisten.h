#pragma once

#include "articles/modPartnerartikel.h"

namespace tarvik::db {
class TableRow;
class UnitOfWork;
} // namespace tarvik::db

// The rules of the price lists without their window.
namespace tarvik::articles::modPreislisten {

// Inside the unit that deletes the price-list head `kopf` (its row as read), before the head:
// deletes its positions. A list still assigned to a customer is refused as the server refuses a
// row others refer to (db::DbError Integrity), so that the unit deletes nothing.
void PreislisteFreigeben(db::UnitOfWork& unit, const db::TableRow& kopf);

} // namespace tarvik::articles::modPreislisten
