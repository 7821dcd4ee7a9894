/*
 * Builds and runs the SELECT statements behind the lookup lists. LookupQuery collects conditions
 * and their bound values side by side, and sql() joins them into one statement that run() sends
 * with the values. The placeholders are positional, so every condition must add exactly as many
 * values as it has question marks, in the same order. The functions after it use the class for
 * plain tables, invoice years and invoiced articles.
 */
#include "services/lookup/LookupProcedures.h"

#include "db/Database.h"

namespace tarvik::services::lookup {

QList<db::ParamDecl> lookupParams(std::initializer_list<db::ParamDecl> filters)
{
    QList<db::ParamDecl> specs
        = { { QStringLiteral("@Mandant"), QMetaType::Int, {} }, { QStringLiteral("@bolSperreJN"), QMetaType::Bool, false } };
    // A filter the caller leaves out does not restrict the list.
    for (db::ParamDecl f : filters) {
        // A Null default is what filterInt() and filterText() test for, so an omitted filter adds
        // no condition. A default given by the caller is kept.
        if (!f.defaultValue.isValid())
            f.defaultValue = db::kNullDefault;
        specs.append(f);
    }
    return specs;
}

LookupQuery::LookupQuery(const db::Params& params, QString select, QString from)
    : m_params(params)
    , m_select(std::move(select))
    , m_from(std::move(from))
{
}

LookupQuery& LookupQuery::client(const QString& column)
{
    m_conditions.append(column + QStringLiteral(" = ?"));
    m_values.append(qint32(m_params.integer(QStringLiteral("Mandant"))));
    return *this;
}

// Adds a condition only when the caller asks for unlocked rows; a Null lock flag counts as
// unlocked. No value is bound.
LookupQuery& LookupQuery::unlocked(const QString& column)
{
    if (m_params.boolean(QStringLiteral("bolSperreJN")))
        m_conditions.append(QStringLiteral("COALESCE(") + column + QStringLiteral(", 0) = 0"));
    return *this;
}

// The one value is bound `placeholders` times: a condition like "(x = ? OR y = ?)" needs 2.
LookupQuery& LookupQuery::filterInt(const QString& parameter, const QString& condition, int placeholders)
{
    if (db::values::isNull(m_params.value(parameter)))
        return *this;
    m_conditions.append(condition);
    for (int i = 0; i < placeholders; ++i)
        m_values.append(m_params.integer(parameter));
    return *this;
}

LookupQuery& LookupQuery::filterText(const QString& parameter, const QString& condition, int placeholders)
{
    if (db::values::isNull(m_params.value(parameter)))
        return *this;
    m_conditions.append(condition);
    for (int i = 0; i < placeholders; ++i)
        m_values.append(m_params.text(parameter));
    return *this;
}

// The conditions are joined with AND and get no brackets, so one that contains OR must bring its
// own.
LookupQuery& LookupQuery::where(const QString& condition, const QVariantList& values)
{
    m_conditions.append(condition);
    m_values.append(values);
    return *this;
}

LookupQuery& LookupQuery::orderBy(const QString& order)
{
    m_order = order;
    return *this;
}

QString LookupQuery::sql() const
{
    QString text = QStringLiteral("SELECT ") + m_select + QStringLiteral(" FROM ") + m_from;
    if (!m_conditions.isEmpty())
        text += QStringLiteral(" WHERE ") + m_conditions.join(QStringLiteral(" AND "));
    if (!m_order.isEmpty())
        text += QStringLiteral(" ORDER BY ") + m_order;
    return text;
}

db::RowSet LookupQuery::run(db::Database& db) const
{
    return db.query(sql(), m_values);
}

void addTableLookups(db::ProcedureRegistry& registry, const QString& owner, std::initializer_list<TableLookup> lookups)
{
    for (const TableLookup& l : lookups) {
        // The stored function runs long after the initializer list is gone, so it captures a copy.
        const TableLookup lookup = l;
        registry.addQuery(owner, QString::fromLatin1(lookup.name), lookupParams(), [lookup](db::Database&, const db::Params& p) {
            LookupQuery q(p, QString::fromLatin1(lookup.select), QString::fromLatin1(lookup.table));
            if (lookup.perClient)
                q.client(QStringLiteral("Mandant"));
            if (lookup.lockable)
                q.unlocked(QStringLiteral("SperreJN"));
            q.orderBy(QString::fromLatin1(lookup.order));
            return q.text();
        });
    }
}

// `head` is the FROM part. Each year comes once, the newest first, and the lock flag plays no
// role.
db::RowSet invoiceYears(db::Database& db, const db::Params& params, const QString& head)
{
    LookupQuery q(params, QStringLiteral("DISTINCT RechnungsJahr"), head);
    q.client(QStringLiteral("Mandant"));
    q.orderBy(QStringLiteral("RechnungsJahr DESC"));
    return q.run(db);
}

// EXISTS lists an article once however many invoice positions it has, and the LEFT JOIN keeps
// articles without a unit. `positions` must be a SELECT without WHERE that uses the alias r.
db::RowSet invoicedArticles(
    db::Database& db, const db::Params& params, const QString& positions, std::initializer_list<InvoiceFilter> filters)
{
    LookupQuery q(params, QStringLiteral("a.ArtikelNr, a.ArtikelbezKurz, m.Mengeneinheit, a.MengeneinheitID"),
        QStringLiteral("Artikelstamm a LEFT JOIN Mengeneinheiten m ON m.Mandant = a.Mandant AND "
                       "m.MengeneinheitID = a.MengeneinheitID"));
    q.client(QStringLiteral("a.Mandant")).unlocked(QStringLiteral("a.SperreJN"));
    QString invoices
        = QStringLiteral("EXISTS (") + positions + QStringLiteral(" WHERE r.Mandant = a.Mandant AND r.ArtikelNr = a.ArtikelNr");
    QVariantList values;
    for (const InvoiceFilter& f : filters) {
        const QString name = QString::fromLatin1(f.parameter);
        if (db::values::isNull(params.value(name)))
            continue;
        // Appended as it stands, so each condition has to start with its own " AND " and hold one
        // placeholder for the single value added below.
        invoices += QString::fromLatin1(f.condition);
        if (f.type == QMetaType::QString)
            values.append(params.text(name));
        else
            values.append(params.integer(name));
    }
    q.where(invoices + QLatin1Char(')'), values);
    q.orderBy(QStringLiteral("a.ArtikelNr"));
    return q.run(db);
}

// TRIM drops the blank left over when one part is missing: a postcode 1010 without a town gives
// "1010", and two Nulls give an empty text.
QString townColumn(const QString& alias)
{
    const QString plz = alias + QStringLiteral(".PLZ");
    const QString ort = alias + QStringLiteral(".ORT");
    return QStringLiteral("TRIM(COALESCE(") + plz + QStringLiteral(", '') || ' ' || COALESCE(") + ort
        + QStringLiteral(", '')) AS PLZOrt");
}

} // namespace tarvik::services::lookup
