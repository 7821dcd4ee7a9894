#pragma once

#include "codetables/CodeTableWindow.h"
#include "services/frame/Fields.h"

namespace tarvik::codetables {

// The frame's field builders (services/frame/Fields.h).
namespace field = services::frame::field;

// The frame of a declaration: window, caption, key label, table, key column drawn from
// `numberRange` into txtDaten(0), edit kind (2: with search, its key "dbo." and the table) and
// the save's log-book entry with or without the log writer's detailed box. The fields and the
// window's deviations are added by the caller.
CodeTableDeclaration declare(const QString& window, const QString& caption, const QString& keyLabel, const QString& table,
    const QString& keyColumn, const QString& numberRange, int editKind, const QString& logEntry, bool logDetails);

} // namespace tarvik::codetables
