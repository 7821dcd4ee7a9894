#pragma once

#include "db/RowSet.h"

#include <QString>
#include <QVariant>

namespace tarvik::db {
class Database;
class ProcedureRegistry;
} // namespace tarvik::db

namespace tarvik::services {

// The rows that the search list shows for a search key: columns `id` (the value the window
// finds its row by) and `Bezeichnung`, ordered by id. The key's row in Suchschluessel names the
// table and columns; every name must exist in the database's catalogue, so no text from the
// table reaches a statement unchecked. Per-client keys list the rows of `mandant`; a key with a
// partner column and a partner other than 0 lists that customer's or supplier's rows only.
// An unknown key or a name the schema does not have raises db::DbError.
db::RowSet DatensatzSuchen(db::Database& db, const QString& strTabelle, qint32 mandant, const QVariant& partner);

// zrp_DatensatzSuchen (@strTabelle, @Mandant, @LieferantKunde).
void registerSearchProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::services
