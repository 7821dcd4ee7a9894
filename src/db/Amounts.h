#pragma once

#include "core/Decimal.h"

#include <QtGlobal>

namespace tarvik::db {

// The largest amount or quantity a number column of the schema (NUMERIC(18,4)) keeps exactly on
// both engines: SQLite keeps NUMERIC as a double, whose 15 significant digits hold eleven places
// before the point beside four after it, 99,999,999,999.9999. A decimal procedure parameter beyond
// it (ProcedureRegistry::prepare) and a number bound into or compared with a NUMERIC column beyond
// it (Database) are refused with message 130 (Refusal): such a number would be stored other than
// given, and its rounding to the column's places could leave the range of the program's numbers.
const Decimal& largestAmount();
bool amountKept(const Decimal& value); // within ±largestAmount()
inline constexpr qint32 kMessageTooLarge = 130;

} // namespace tarvik::db
