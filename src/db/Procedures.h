#pragma once

#include "db/DbError.h"
#include "db/RowSet.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <typeindex>

namespace tarvik::db {

class Database;

// Named parameters of a procedure call. Names are matched without regard to case, with or
// without the leading "@". The names are kept as given: the registry refuses a call whose names
// the procedure does not declare exactly, or that gives one parameter twice.
class Params {
public:
    Params() = default;
    // Every pair is kept, also a second one of the same name (the registry refuses the call).
    Params(std::initializer_list<std::pair<QString, QVariant>> values);

    // Sets a parameter, replacing one given before under the same name.
    Params& set(const QString& name, const QVariant& value);
    // Adds a parameter as given, even when one of the same name is there already.
    Params& add(const QString& name, const QVariant& value);
    bool has(const QString& name) const;
    QVariant value(const QString& name) const; // invalid (Null) when absent

    QString text(const QString& name, const QString& ifNull = {}) const;
    qint64 integer(const QString& name, qint64 ifNull = 0) const;
    // A whole number that must fit 32 (8) bits: a value outside is refused with a
    // ParameterError naming the parameter, never cut to the low bits.
    qint32 int32(const QString& name, qint32 ifNull = 0) const;
    quint8 byte(const QString& name, quint8 ifNull = 0) const;
    Decimal decimal(const QString& name, Decimal ifNull = {}) const;
    bool boolean(const QString& name, bool ifNull = false) const;
    QDateTime date(const QString& name) const;

    QStringList names() const; // as given, without "@"
    static QStringView normalise(QStringView name); // without blanks and "@"
    static bool sameName(QStringView a, QStringView b);

    // Few parameters per call: a small list searched directly is faster than a hash.
    using Entry = std::pair<QString, QVariant>;
    const QList<Entry>& entries() const { return m_values; }

private:
    const QVariant* find(QStringView name) const;
    QList<Entry> m_values;
};

// The default of a parameter that may be left out and is then Null.
inline const QVariant kNullDefault = QVariant::fromValue(nullptr);

// What a parameter takes. Every given value is converted to its kind before the procedure
// runs; a value that is not of the kind is refused, so both engines see the same typed value.
enum class ParamKind { Integer, Decimal, Text, Date, Flag, Binary };

struct ParamDecl {
    QString name; // as the system writes it, with "@"
    QMetaType::Type type = QMetaType::QString; // the whole-number types also give the range
    // Used when the caller leaves the parameter out; a parameter without one (an invalid
    // QVariant) must be given. kNullDefault: it may be left out and is then Null.
    QVariant defaultValue = {};
    // The column a text is written into ("Table.Column"): a longer text is refused, naming the
    // column. Empty for a parameter that is only compared.
    QString column = {};
    // The log book's rule: a text longer than its column is shortened to it, and a value that
    // is not of the kind is stored as Null, so that the entry itself is never lost.
    bool lenient = false;

    ParamKind kind() const;
};

// "integer", "decimal", "text", "date", "flag" or "binary", as tabrix lists them.
QString kindName(ParamKind kind);

// A value as an error text shows it: in quotes, at most 200 characters of it (then its length),
// control characters by their code; "Null" for Null.
QString quotedValue(const QVariant& value);

// One given value converted to the parameter's kind (see ProcedureRegistry::prepare).
QVariant convertParameter(Database& db, const QString& procedure, const ParamDecl& decl, const QVariant& value);

// A call refused before it ran: unknown procedure or parameter, a parameter given twice, a
// value not of the parameter's kind or outside its range, a text longer than its column.
class ParameterError : public DbError {
public:
    explicit ParameterError(const QString& description)
        : DbError(ErrorCategory::Other, description)
    {
    }
};

using ProcedureFn = std::function<RowSet(Database&, const Params&)>;

// A procedure that is one query: its SELECT and the values bound to it.
struct QueryText {
    QString sql;
    QVariantList values;
};
using QueryFn = std::function<QueryText(Database&, const Params&)>;

struct ProcedureInfo {
    QString name; // as registered, e.g. "zrp_Meldung"
    QList<ParamDecl> params;
    QString owner; // the subsystem folder that registered it
    ProcedureFn fn;
    QueryFn query = {}; // set for a procedure that is one query (addQuery)
};

// The stored procedures of the system, as C++ functions called by name. Names are matched
// without regard to case; a leading "dbo." is ignored. Each subsystem registers the
// procedures it owns.
class ProcedureRegistry {
public:
    void add(const QString& owner, const QString& name, QList<ParamDecl> params, ProcedureFn fn);
    // A procedure that is one query: called, it returns the query's rows; callEach hands them
    // over one by one as the engine reads them.
    void addQuery(const QString& owner, const QString& name, QList<ParamDecl> params, QueryFn query);

    bool contains(const QString& name) const;
    const ProcedureInfo& info(const QString& name) const; // throws DbError when unknown
    QList<const ProcedureInfo*> list() const; // sorted by name

    // Calls a procedure with the values of prepare().
    RowSet call(Database& db, const QString& name, const Params& params) const;
    // The same rows handed to `visit` one by one (Database::queryEach); a procedure that is not
    // one query reads its rows first.
    void callEach(
        Database& db, const QString& name, const Params& params, const std::function<void(const ResultRow&)>& visit) const;
    // The values a call passes to the procedure: every declared parameter once, under its
    // declared name, converted to its kind; declared ones that the caller leaves out take their
    // default. Throws ParameterError for a parameter without a default that the caller leaves
    // out, a name the procedure does not declare (the "@" is optional, nothing else may stand
    // around the name), a parameter given twice, a value that is not of its kind or outside its
    // range, and a text longer than its column; the message names the parameter and quotes at
    // most 200 characters of the value.
    Params prepare(Database& db, const QString& name, const Params& params) const;

    static QStringView normalise(QStringView name); // without blanks and a leading "dbo."

    // What subsystems register beside their procedures for a service of a lower layer (the
    // tables whose processing status the status service sets): one object of each type, made
    // empty on first use. A procedure that reads one takes it with shared() when it is
    // registered, so that the object goes with it wherever the procedure is registered again.
    template <typename T> T& part() { return *shared<T>(); }
    template <typename T> std::shared_ptr<T> shared()
    {
        std::shared_ptr<void>& slot = m_parts[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return std::static_pointer_cast<T>(slot);
    }
    // Null when nothing of the type was registered.
    template <typename T> const T* find() const
    {
        const auto it = m_parts.find(std::type_index(typeid(T)));
        return it == m_parts.end() ? nullptr : static_cast<const T*>(it->second.get());
    }

private:
    static Params prepared(Database& db, const ProcedureInfo& proc, const Params& params);
    struct NoCase {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };
    std::map<QString, ProcedureInfo, NoCase> m_procedures; // key: normalised name
    std::map<std::type_index, std::shared_ptr<void>> m_parts;
};

} // namespace tarvik::db
