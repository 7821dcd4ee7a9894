#include "db/Procedures.h"

#include "db/DbError.h"

namespace tarvik::db {

Params::Params(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [name, value] : values)
        set(name, value);
}

QStringView Params::normalise(QStringView name)
{
    name = name.trimmed();
    if (name.startsWith(u'@'))
        name = name.mid(1);
    return name;
}

bool Params::sameName(QStringView a, QStringView b)
{
    return normalise(a).compare(normalise(b), Qt::CaseInsensitive) == 0;
}

const QVariant* Params::find(QStringView name) const
{
    const QStringView n = normalise(name);
    for (const Entry& e : m_values)
        if (e.first.compare(n, Qt::CaseInsensitive) == 0)
            return &e.second;
    return nullptr;
}

Params& Params::set(const QString& name, const QVariant& value)
{
    for (Entry& e : m_values) {
        if (sameName(e.first, name)) {
            e.second = value;
            return *this;
        }
    }
    m_values.append({normalise(name).toString(), value});
    return *this;
}

bool Params::has(const QString& name) const { return find(name) != nullptr; }
QVariant Params::value(const QString& name) const
{
    const QVariant* v = find(name);
    return v ? *v : QVariant();
}
QString Params::text(const QString& name, const QString& ifNull) const { return values::text(value(name), ifNull); }
qint64 Params::integer(const QString& name, qint64 ifNull) const { return values::integer(value(name), ifNull); }
double Params::decimal(const QString& name, double ifNull) const { return values::decimal(value(name), ifNull); }
bool Params::boolean(const QString& name, bool ifNull) const { return values::boolean(value(name), ifNull); }
QDateTime Params::date(const QString& name) const { return values::date(value(name)); }
QStringList Params::names() const
{
    QStringList n;
    for (const Entry& e : m_values)
        n.append(e.first);
    return n;
}

QStringView ProcedureRegistry::normalise(QStringView name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        name = name.mid(4);
    return name;
}

void ProcedureRegistry::add(const QString& owner, const QString& name, QList<ParamDecl> params, ProcedureFn fn)
{
    const QString key = normalise(name).toString();
    if (m_procedures.find(QStringView(key)) != m_procedures.end())
        throw DbError(ErrorCategory::Other, QStringLiteral("Procedure %1 is registered twice.").arg(name));
    m_procedures.emplace(key, ProcedureInfo{name, std::move(params), owner, std::move(fn)});
}

bool ProcedureRegistry::contains(const QString& name) const
{
    return m_procedures.find(normalise(name)) != m_procedures.end();
}

const ProcedureInfo& ProcedureRegistry::info(const QString& name) const
{
    const auto it = m_procedures.find(normalise(name));
    if (it == m_procedures.end())
        throw DbError(ErrorCategory::Other, QStringLiteral("Unknown procedure %1.").arg(name));
    return it->second;
}

QList<const ProcedureInfo*> ProcedureRegistry::list() const
{
    QList<const ProcedureInfo*> all;
    for (const auto& [key, proc] : m_procedures)
        all.append(&proc);
    return all;
}

RowSet ProcedureRegistry::call(Database& db, const QString& name, const Params& params) const
{
    const ProcedureInfo& proc = info(name);
    Params complete;
    for (const ParamDecl& decl : proc.params)
        complete.set(decl.name, params.has(decl.name) ? params.value(decl.name) : decl.defaultValue);
    for (const Params::Entry& given : params.entries()) {
        bool declared = false;
        for (const ParamDecl& decl : proc.params)
            declared = declared || Params::sameName(decl.name, given.first);
        if (!declared)
            throw DbError(ErrorCategory::Other,
                          QStringLiteral("Procedure %1 has no parameter @%2.").arg(proc.name, given.first));
    }
    return proc.fn(db, complete);
}

} // namespace tarvik::db
