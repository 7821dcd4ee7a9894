#pragma once

#include "db/RowSet.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <map>

namespace tarvik::db {

class Database;

// Named parameters of a procedure call. Names are matched without regard to case, with or
// without the leading "@".
class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> values);

    Params& set(const QString& name, const QVariant& value);
    bool has(const QString& name) const;
    QVariant value(const QString& name) const; // invalid (Null) when absent

    QString text(const QString& name, const QString& ifNull = {}) const;
    qint64 integer(const QString& name, qint64 ifNull = 0) const;
    double decimal(const QString& name, double ifNull = 0.0) const;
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

struct ParamDecl {
    QString name; // as the system writes it, with "@"
    QMetaType::Type type = QMetaType::QString;
    QVariant defaultValue = {}; // used when the caller leaves the parameter out
};

using ProcedureFn = std::function<RowSet(Database&, const Params&)>;

struct ProcedureInfo {
    QString name; // as registered, e.g. "zrp_Meldung"
    QList<ParamDecl> params;
    QString owner; // the subsystem folder that registered it
    ProcedureFn fn;
};

// The stored procedures of the system, as C++ functions called by name. Names are matched
// without regard to case; a leading "dbo." is ignored. Each subsystem registers the
// procedures it owns.
class ProcedureRegistry {
public:
    void add(const QString& owner, const QString& name, QList<ParamDecl> params, ProcedureFn fn);

    bool contains(const QString& name) const;
    const ProcedureInfo& info(const QString& name) const; // throws DbError when unknown
    QList<const ProcedureInfo*> list() const;             // sorted by name

    // Calls a procedure: parameters the procedure does not declare are refused; declared ones
    // that the caller leaves out take their default (Null unless given).
    RowSet call(Database& db, const QString& name, const Params& params) const;

    static QStringView normalise(QStringView name); // without blanks and a leading "dbo."

private:
    struct NoCase {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };
    std::map<QString, ProcedureInfo, NoCase> m_procedures; // key: normalised name
};

} // namespace tarvik::db
