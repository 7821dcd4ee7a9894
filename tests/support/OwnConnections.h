#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace tarvik::db {
class Database;
class ProcedureRegistry;
} // namespace tarvik::db

namespace tarvik::test {

// Workstations at the same time: runs work(connection, thread) on `threads` threads at once,
// each with a connection of its own opened from `connectionText`. Returns what each thread
// threw, one entry a thread, empty where the thread ran through.
QList<QString> runOnOwnConnections(const QString& connectionText, const db::ProcedureRegistry* procedures, int threads,
    const std::function<void(db::Database&, int)>& work);

} // namespace tarvik::test
