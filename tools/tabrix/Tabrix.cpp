#include "Tabrix.h"

#include "core/ConnectionText.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Procedures.h"
#include "shell/AllProcedures.h"
#include "shell/DemoData.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace tarvik::tabrix {

QString usage()
{
    return QStringLiteral(
        "tabrix - database setup of ZRP Tarvik .QEL\n"
        "\n"
        "usage: tabrix COMMAND (--udl FILE | --connection TEXT) [arguments]\n"
        "\n"
        "  create                 build the whole schema and base data in a new, empty database\n"
        "                         (SQLite: the file must not exist yet)\n"
        "  upgrade                apply schema files not yet applied, add missing base rows\n"
        "  demo                   add a demo client company, site and administrator; the password is\n"
        "                         taken from TARVIK_DEMO_PASSWORD or generated and printed once\n"
        "  procedures             list every procedure with its parameters\n"
        "  tables                 list every table with its columns\n"
        "  call NAME @p=value ... run one procedure and print its rows, tab-separated\n"
        "\n"
        "  --udl FILE             a connect.udl file (its third line is the connection text)\n"
        "  --connection TEXT      Provider=SQLite;Data Source=FILE or\n"
        "                         Provider=PostgreSQL;Host=...;Port=...;Database=...;User ID=...;Password=...\n");
}

namespace {

struct Args {
    QString command;
    QString target; // connection text
    QStringList rest;
    QString error;
};

Args parse(const QStringList& arguments)
{
    Args a;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& s = arguments.at(i);
        if (s == QLatin1String("--udl") || s == QLatin1String("--connection")) {
            if (i + 1 >= arguments.size()) {
                a.error = s + QStringLiteral(" needs a value.");
                return a;
            }
            const QString v = arguments.at(++i);
            a.target = s == QLatin1String("--udl") ? QStringLiteral("FILE NAME=") + QFileInfo(v).absoluteFilePath() + u';' : v;
            if (s == QLatin1String("--udl") && !QFileInfo(v).isFile()) {
                a.error = QStringLiteral("The file %1 does not exist.").arg(v);
                return a;
            }
        } else if (a.command.isEmpty()) {
            a.command = s;
        } else {
            a.rest.append(s);
        }
    }
    if (a.command.isEmpty())
        a.error = QStringLiteral("No command given.");
    else if (a.target.isEmpty() && a.command != QLatin1String("help"))
        a.error = QStringLiteral("No target: give --udl FILE or --connection TEXT.");
    return a;
}

QString cell(const QVariant& v)
{
    if (db::values::isNull(v))
        return QStringLiteral("NULL");
    QString s = db::values::text(v);
    s.replace(u'\\', QLatin1String("\\\\")).replace(u'\t', QLatin1String("\\t")).replace(u'\n', QLatin1String("\\n"));
    return s;
}

int create(const QString& target, const db::ProcedureRegistry& registry, QTextStream& out, QTextStream& err)
{
    const db::ConnectionInfo info = db::resolveConnection(target);
    bool createdFile = false;
    if (info.engine == db::Engine::SQLite) {
        // An existing file without tables (an empty database) may be filled.
        const QFileInfo existing(info.dataSource);
        if (!existing.exists()) {
            QFile f(info.dataSource);
            if (!f.open(QIODevice::WriteOnly)) {
                err << "The database file " << info.dataSource << " cannot be created: " << f.errorString() << "\n";
                return 1;
            }
            createdFile = true;
        }
    }
    try {
        auto database = db::Database::open(info, &registry, 0);
        db::Migrations migrations;
        if (!migrations.isEmpty(*database) || !database->tables().isEmpty()) {
            err << "The database exists already and is not empty; use upgrade.\n";
            return 1;
        }
        const auto applied = migrations.apply(*database);
        const auto base = db::BaseData().load(*database);
        out << "Created the schema (" << applied.size() << " files, " << database->tables().size() << " tables and views) and "
            << base.inserted << " base rows.\n";
        return 0;
    } catch (...) {
        if (createdFile)
            QFile::remove(info.dataSource);
        throw;
    }
}

int upgrade(const QString& target, const db::ProcedureRegistry& registry, QTextStream& out, QTextStream& err)
{
    auto database = db::Database::open(target, &registry, 0);
    db::Migrations migrations;
    if (migrations.isEmpty(*database)) {
        err << "The database has no schema of this program; use create.\n";
        return 1;
    }
    const QStringList changed = migrations.changedSinceApplied(*database);
    for (const QString& f : changed)
        err << "warning: " << f << " changed after it was applied; the change is not applied again.\n";
    const auto applied = migrations.apply(*database);
    const auto base = db::BaseData().load(*database);
    if (applied.isEmpty() && base.inserted == 0) {
        out << "The database is up to date.\n";
    } else {
        for (const auto& f : applied)
            out << "applied " << f.folder << '/' << f.name << '\n';
        out << base.inserted << " base rows added.\n";
    }
    return 0;
}

int listProcedures(const db::ProcedureRegistry& registry, QTextStream& out)
{
    const auto all = registry.list();
    for (const db::ProcedureInfo* p : all) {
        QStringList params;
        for (const db::ParamDecl& s : p->params)
            params.append(s.name + u' ' + QString::fromLatin1(QMetaType(s.type).name()));
        out << p->name << '\t' << params.join(QStringLiteral(", ")) << '\n';
    }
    return 0;
}

int listTables(const QString& target, QTextStream& out)
{
    auto database = db::Database::open(target, nullptr, 0);
    QStringList tables = database->tables();
    tables.sort(Qt::CaseInsensitive);
    for (const QString& t : std::as_const(tables))
        out << t << '\t' << database->columns(t).join(QStringLiteral(", ")) << '\n';
    return 0;
}

int call(const QString& target, const db::ProcedureRegistry& registry, const QStringList& rest, QTextStream& out,
         QTextStream& err)
{
    if (rest.isEmpty()) {
        err << "call needs a procedure name.\n";
        return 2;
    }
    db::Params params;
    for (const QString& p : rest.mid(1)) {
        const qsizetype eq = p.indexOf(u'=');
        if (eq <= 0) {
            err << "Parameter " << p << " is not of the form @name=value.\n";
            return 2;
        }
        const QString value = p.mid(eq + 1);
        params.set(p.left(eq), value.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? QVariant() : QVariant(value));
    }
    if (!registry.contains(rest.first())) {
        err << "Unknown procedure " << rest.first() << ".\n";
        return 2;
    }
    auto database = db::Database::open(target, &registry, 0);
    const db::RowSet rs = database->call(rest.first(), params);
    out << rs.columns().join(u'\t') << '\n';
    for (qsizetype r = 0; r < rs.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells.append(cell(rs.at(r, c)));
        out << cells.join(u'\t') << '\n';
    }
    return 0;
}

int demo(const QString& target, const db::ProcedureRegistry& registry, QTextStream& out, QTextStream& err)
{
    auto database = db::Database::open(target, &registry, 0);
    if (db::Migrations().isEmpty(*database)) {
        err << "The database has no schema of this program; use create first.\n";
        return 1;
    }
    QString password = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TARVIK_DEMO_PASSWORD"));
    const bool generated = password.isEmpty();
    if (generated)
        password = shell::DemoData::generatePassword();
    const shell::DemoData::Result r = shell::DemoData::create(*database, password);
    if (!r.created) {
        out << "The demo client company exists already; nothing was changed.\n";
        return 0;
    }
    out << "Demo client company " << r.mandant << ", site " << r.standort << ", administrator \"" << r.loginName << "\".\n";
    if (generated)
        out << "Password of " << r.loginName << " (shown only now): " << password << '\n';
    return 0;
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty() || arguments.contains(QStringLiteral("--help")) || arguments.first() == QLatin1String("help")) {
        out << usage();
        return arguments.isEmpty() ? 2 : 0;
    }
    const Args a = parse(arguments);
    if (!a.error.isEmpty()) {
        err << a.error << "\n\n" << usage();
        return 2;
    }
    db::ProcedureRegistry registry;
    shell::registerAllProcedures(registry);
    try {
        if (a.command == QLatin1String("create"))
            return create(a.target, registry, out, err);
        if (a.command == QLatin1String("upgrade"))
            return upgrade(a.target, registry, out, err);
        if (a.command == QLatin1String("demo"))
            return demo(a.target, registry, out, err);
        if (a.command == QLatin1String("procedures"))
            return listProcedures(registry, out);
        if (a.command == QLatin1String("tables"))
            return listTables(a.target, out);
        if (a.command == QLatin1String("call"))
            return call(a.target, registry, a.rest, out, err);
        err << "Unknown command " << a.command << ".\n\n" << usage();
        return 2;
    } catch (const db::DbError& e) {
        // Connection texts in messages never carry the password.
        err << "Error: " << withoutPassword(e.description()) << '\n';
        return 1;
    }
}

} // namespace tarvik::tabrix
