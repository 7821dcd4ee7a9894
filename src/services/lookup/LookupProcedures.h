#pragma once

#include "db/Procedures.h"
#include "db/RowSet.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <initializer_list>

namespace tarvik::db {
class Database;
}

namespace tarvik::services::lookup {

// Helpers for the procedures behind the lookup combos. Every such procedure takes @Mandant and
// @bolSperreJN (true: rows locked with SperreJN = 1 are left out) and its filters; a filter that
// the caller leaves Null or leaves out does not restrict the list. Table and column names come only from the
// fixed texts of the registering code; every value is a bound parameter.

// @Mandant and @bolSperreJN, followed by `filters`.
QList<db::ParamDecl> lookupParams(std::initializer_list<db::ParamDecl> filters = {});

// One SELECT built from fixed pieces and bound values.
class LookupQuery {
public:
    LookupQuery(const db::Params& params, QString select, QString from);

    // `column` = @Mandant (per-client tables).
    LookupQuery& client(const QString& column);
    // `column` = 0 when @bolSperreJN is true.
    LookupQuery& unlocked(const QString& column);
    // `condition` (with one "?" per value) when the parameter is given (not Null); the
    // parameter's value is bound `placeholders` times.
    LookupQuery& filterInt(const QString& parameter, const QString& condition, int placeholders = 1);
    LookupQuery& filterText(const QString& parameter, const QString& condition, int placeholders = 1);
    LookupQuery& where(const QString& condition, const QVariantList& values = {});
    LookupQuery& orderBy(const QString& order);

    QString sql() const;
    const QVariantList& values() const { return m_values; }
    db::QueryText text() const { return { sql(), m_values }; }
    db::RowSet run(db::Database& db) const;

private:
    const db::Params& m_params;
    QString m_select;
    QString m_from;
    QStringList m_conditions;
    QVariantList m_values;
    QString m_order;
};

// A procedure that lists one code table: the id, the text and further columns, ordered by
// `order`. `perClient` false for the shared tables (countries, postcodes, bank codes, carriers),
// which ignore the client; `lockable` false for tables without SperreJN.
struct TableLookup {
    const char* name;
    const char* select; // select list over the table
    const char* table;
    const char* order;
    bool perClient = true;
    bool lockable = true;
};
void addTableLookups(db::ProcedureRegistry& registry, const QString& owner, std::initializer_list<TableLookup> lookups);

// The years that have invoices in `head` (an invoice head table), latest first: the year list
// of the turnover windows.
db::RowSet invoiceYears(db::Database& db, const db::Params& params, const QString& head);

// The articles (number, short text, unit) that stand on an invoice. `positions` opens the
// subquery over the invoice positions r and heads h up to its WHERE; each filter adds its
// condition on h (or on tables `positions` joins) when its parameter is given.
struct InvoiceFilter {
    const char* parameter;
    const char* condition; // " AND ... = ?"
    QMetaType::Type type = QMetaType::Int;
};
db::RowSet invoicedArticles(
    db::Database& db, const db::Params& params, const QString& positions, std::initializer_list<InvoiceFilter> filters);

// "PLZ ORT" as one column, empty parts left out, for the lists that show an address.
QString townColumn(const QString& alias);

} // namespace tarvik::services::lookup
