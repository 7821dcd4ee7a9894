/*
 * Runs the same work on several threads, each opening its connection inside the thread, and
 * collects exception texts by thread number.
 */
#include "support/OwnConnections.h"

#include "db/Database.h"

#include <QThread>
#include <exception>

namespace tarvik::test {

QList<QString> runOnOwnConnections(const QString& connectionText, const db::ProcedureRegistry* procedures, int threads,
    const std::function<void(db::Database&, int)>& work)
{
    QList<QString> errors(threads);
    QList<QThread*> running;
    for (int t = 0; t < threads; ++t) {
        // `t` is copied because the loop changes it; the references stay valid since the function
        // waits for every thread before returning.
        running.append(QThread::create([&, t] {
            try {
                auto conn = db::Database::open(connectionText, procedures, 60);
                work(*conn, t);
            } catch (const std::exception& e) {
                errors[t] = QString::fromUtf8(e.what());
            }
        }));
    }
    for (QThread* th : running)
        th->start();
    for (QThread* th : running) {
        th->wait();
        delete th;
    }
    return errors;
}

} // namespace tarvik::test
