#include "db/Procedures.h"

#include "db/DbError.h"

namespace tarvik::db {

Params::Params(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [name, value] : values)
        set(name, value);
}

QString Params::normalise(const QString& name)
{
    QString n = name.trimmed().toLower();
    if (n.startsWith(u'@'))
        n.remove(0, 1);
    return n;
}

Params& Params::set(const QString& name, const QVariant& value)
{
    m_values.insert(normalise(name), value);
    return *this;
}

bool Params::has(const QString& name) const { return m_values.contains(normalise(name)); }
QVariant Params::value(const QString& name) const { return m_values.value(normalise(name)); }
QString Params::text(const QString& name, const QString& ifNull) const { return values::text(value(name), ifNull); }
qint64 Params::integer(const QString& name, qint64 ifNull) const { return values::integer(value(name), ifNull); }
double Params::decimal(const QString& name, double ifNull) const { return values::decimal(value(name), ifNull); }
bool Params::boolean(const QString& name, bool ifNull) const { return values::boolean(value(name), ifNull); }
QDateTime Params::date(const QString& name) const { return values::date(value(name)); }
QStringList Params::names() const { return m_values.keys(); }

QString ProcedureRegistry::normalise(const QString& name)
{
    QString n = name.trimmed().toLower();
    if (n.startsWith(QLatin1String("dbo.")))
        n.remove(0, 4);
    return n;
}

void ProcedureRegistry::add(const QString& owner, const QString& name, QList<ParamSpec> params, ProcedureFn fn)
{
    const QString key = normalise(name);
    if (m_procedures.count(key))
        throw DbError(ErrorCategory::Other, QStringLiteral("Procedure %1 is registered twice.").arg(name));
    m_procedures.emplace(key, ProcedureInfo{name, std::move(params), owner, std::move(fn)});
}

bool ProcedureRegistry::contains(const QString& name) const
{
    return m_procedures.count(normalise(name)) > 0;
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
    for (const ParamSpec& spec : proc.params)
        complete.set(spec.name, params.has(spec.name) ? params.value(spec.name) : spec.defaultValue);
    const QStringList given = params.names();
    for (const QString& n : given) {
        bool declared = false;
        for (const ParamSpec& spec : proc.params)
            declared = declared || Params::normalise(spec.name) == n;
        if (!declared)
            throw DbError(ErrorCategory::Other,
                          QStringLiteral("Procedure %1 has no parameter @%2.").arg(proc.name, n));
    }
    return proc.fn(db, complete);
}

} // namespace tarvik::db
