#pragma once

#include <QString>

namespace tarvik::db {
class Database;
}

namespace tarvik::partners::modLieferanten {

// The rules of the supplier master (Lieferanten) without widgets.

// Whether the client company has a supplier under the number `nummer` already, kept as its
// digits ("7") or as it was typed ("007"): contacts, accounts and orders find a supplier by the
// number, so a new supplier's must be free (message 21).
bool NummerVergeben(db::Database& db, qint32 mandant, qint32 nummer, const QString& getippt);

} // namespace tarvik::partners::modLieferanten
