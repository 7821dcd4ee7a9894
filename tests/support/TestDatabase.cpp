/*
 * Gives each test a database of its own: a SQLite file in a temporary folder, or a PostgreSQL
 * database on the cluster that TARVIK_TEST_PG names. The constructor registers the procedures,
 * creates the storage, from a template where one is available, and then opens the connection the
 * test shares. The destructor releases that connection before it drops a server database. The text
 * helpers turn query results into lines that can be compared.
 */
#include "support/TestDatabase.h"

#include "db/DbError.h"
#include "db/Migrations.h"
#include "shell/AllProcedures.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QProcessEnvironment>
#include <QThread>

namespace tarvik::test {

namespace {

QString env(const char* name)
{
    // An unset variable comes back empty, so callers treat unset and empty alike.
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

QAtomicInteger<int> g_counter;

// The SQLite database with schema and base rows that every test copies: the one the test
// command built, or one built here once per test program.
QString sqliteTemplate()
{
    static QMutex mutex;
    static QTemporaryDir dir;
    static QString path;
    QMutexLocker lock(&mutex);
    if (!path.isEmpty())
        return path;
    const QString given = env("TARVIK_TEST_SQLITE_TEMPLATE");
    if (!given.isEmpty() && QFile::exists(given)) {
        path = given;
        return path;
    }
    const QString file = dir.filePath(QStringLiteral("template.db"));
    QFile(file).open(QIODevice::WriteOnly);
    {
        // This scope closes the connection before anyone copies the file: a copy takes the main
        // file only, not rows still waiting in a journal beside it.
        db::ProcedureRegistry registry;
        shell::registerAllProcedures(registry);
        auto database = db::Database::open(QStringLiteral("Provider=SQLite;Data Source=") + file, &registry, 0);
        db::Migrations().apply(*database);
        db::BaseData().load(*database);
    }
    // Set only after a complete build; if a step throws, the path stays empty and the next call
    // builds again.
    path = file;
    return path;
}

} // namespace

bool TestDatabase::postgres()
{
    return !env("TARVIK_TEST_PG").isEmpty();
}

TestDatabase::TestDatabase(Content content)
    : m_procedures(std::make_unique<db::ProcedureRegistry>())
{
    shell::registerAllProcedures(*m_procedures);
    if (!postgres()) {
        const QString file = m_dir.filePath(QStringLiteral("test.db"));
        if (content == Content::Full) {
            if (!QFile::copy(sqliteTemplate(), file))
                throw std::runtime_error("cannot copy the template database");
        } else {
            QFile(file).open(QIODevice::WriteOnly);
        }
        m_connectionText = QStringLiteral("Provider=SQLite;Data Source=") + file;
        m_db = db::Database::open(m_connectionText, m_procedures.get(), 30);
        return;
    }

    const QString admin = env("TARVIK_TEST_PG");
    const QString templ = env("TARVIK_TEST_PG_TEMPLATE");
    // Process id and counter keep parallel test programs apart: process 4711 makes t_4711_1, then
    // t_4711_2.
    m_pgName = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_counter);
    {
        auto server = db::Database::open(admin, nullptr, 60);
        // False for an empty database, and also for a full one without a template, which is then
        // filled after opening.
        const bool copy = content == Content::Full && !templ.isEmpty();
        // Copying a template fails while another copy of it is being made; try again a little later.
        // The files are copied as they are (not written page by page through the log): half the
        // time when the suites create their databases side by side on the test cluster.
        for (int attempt = 0;; ++attempt) {
            try {
                server->execDirect(QStringLiteral("CREATE DATABASE ") + m_pgName
                    + (copy ? QStringLiteral(" TEMPLATE ") + templ : QString()) + QStringLiteral(" STRATEGY FILE_COPY"));
                break;
            } catch (const db::DbError&) {
                // Attempts 0 to 50 make 51 tries with 50 pauses of 100 ms, so a lasting error of
                // whatever kind surfaces after about five seconds of waiting.
                if (attempt >= 50)
                    throw;
                QThread::msleep(100);
            }
        }
    }
    db::ConnectionInfo info = db::ConnectionInfo::parse(admin);
    info.database = m_pgName;
    m_connectionText = info.toText();
    m_db = db::Database::open(m_connectionText, m_procedures.get(), 60);
    if (content == Content::Full && templ.isEmpty()) {
        db::Migrations().apply(*m_db);
        db::BaseData().load(*m_db);
    }
}

TestDatabase::~TestDatabase()
{
    // Gives up this object's share only; a test may still hold another, which is why the drop
    // below uses FORCE.
    m_db.reset();
    if (!m_pgName.isEmpty()) {
        try {
            auto server = db::Database::open(env("TARVIK_TEST_PG"), nullptr, 60);
            server->execDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgName + QStringLiteral(" WITH (FORCE)"));
        } catch (const std::exception& e) {
            // An exception must not leave a destructor, so the failure is reported to the test
            // instead.
            ADD_FAILURE() << "dropping the test database failed: " << e.what();
        }
    }
}

std::shared_ptr<db::Database> TestDatabase::openSecond() const
{
    return db::Database::open(m_connectionText, m_procedures.get(), 60);
}

QStringList rowsAsText(db::Database& db, const QString& sql, QChar separator)
{
    const db::RowSet rs = db.query(sql);
    QStringList out;
    out.reserve(rs.size());
    for (qsizetype r = 0; r < rs.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells.append(db::values::text(rs.at(r, c)));
        // A row with the cells 1 and Eins becomes "1|Eins"; a separator inside a cell is not
        // escaped.
        out.append(cells.join(separator));
    }
    return out;
}

QStringList rowsAsText(db::Database& db, std::initializer_list<const char*> queries)
{
    QStringList out;
    // Nothing marks where one query's rows end and the next begin.
    for (const char* sql : queries)
        out.append(rowsAsText(db, QString::fromLatin1(sql)));
    return out;
}

} // namespace tarvik::test
