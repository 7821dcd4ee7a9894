#include "services/modVerarbeitungsstatus.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"

namespace tarvik::services::modVerarbeitungsstatus {

namespace {

const StatusTable& findTable(const StatusTables& tables, const QString& name)
{
    const QString n = name.trimmed();
    for (const StatusTable& t : tables.list)
        if (n.compare(t.table, Qt::CaseInsensitive) == 0)
            return t;
    throw db::DbError(
        db::ErrorCategory::Other, QStringLiteral("The processing status cannot be set in the table %1.").arg(db::quotedValue(n)));
}

// Changes the status; `expected` Null changes it whatever it is. Returns the rows changed.
qint64 setStatus(db::Database& db, const StatusTables& tables, qint32 mandant, const QString& tableName, qint64 number,
    qint32 year, qint32 position, qint32 status, const QVariant& expected)
{
    const StatusTable& t = findTable(tables, tableName);
    QString sql = QStringLiteral("UPDATE ") + t.table + QStringLiteral(" SET Verarbeitungsstatus = ? WHERE Mandant = ? AND ")
        + t.number + QStringLiteral(" = ?");
    QVariantList params { status, mandant, number };
    if (!t.year.isEmpty()) {
        sql += QStringLiteral(" AND ") + t.year + QStringLiteral(" = ?");
        params.append(year);
    }
    if (!t.position.isEmpty() && position != 0) {
        sql += QStringLiteral(" AND ") + t.position + QStringLiteral(" = ?");
        params.append(position);
    }
    if (!expected.isNull()) {
        sql += QStringLiteral(" AND Verarbeitungsstatus = ?");
        params.append(expected);
    }
    db::UnitOfWork unit(db);
    const qint64 changed = unit.exec(sql, params);
    unit.commit();
    return changed;
}

QVariant callSet(const Session& session, db::Database& db, const QString& tabelle, qint64 nummer, qint32 jahr, qint32 position,
    qint32 status, const QVariant& erwartet)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
        { { QStringLiteral("@Mandant"), session.lngMandant }, { QStringLiteral("@Standort"), session.lngStandort },
            { QStringLiteral("@ID"), nummer }, { QStringLiteral("@Jahr"), jahr }, { QStringLiteral("@Position"), position },
            { QStringLiteral("@Tabelle"), tabelle }, { QStringLiteral("@VA"), status },
            { QStringLiteral("@VAErwartet"), erwartet } });
    return rs.first().value(QStringLiteral("Geaendert"));
}

} // namespace

void registerStatusTables(db::ProcedureRegistry& registry, std::initializer_list<StatusTable> tables)
{
    StatusTables& all = registry.part<StatusTables>();
    for (const StatusTable& t : tables)
        all.list.append(t);
}

QStringList registeredStatusTables(const db::ProcedureRegistry& registry)
{
    QStringList names;
    if (const StatusTables* tables = registry.find<StatusTables>())
        for (const StatusTable& t : tables->list)
            names.append(t.table);
    return names;
}

qint64 VerarbeitungsstatusSetzen(
    const Session& session, db::Database& db, const QString& tabelle, qint64 nummer, qint32 jahr, qint32 position, qint32 status)
{
    return callSet(session, db, tabelle, nummer, jahr, position, status, QVariant()).toLongLong();
}

bool VerarbeitungsstatusWechseln(const Session& session, db::Database& db, const QString& tabelle, qint64 nummer, qint32 jahr,
    qint32 position, qint32 erwartet, qint32 status)
{
    return callSet(session, db, tabelle, nummer, jahr, position, status, erwartet).toLongLong() > 0;
}

QString VerarbeitungsstatusAbfragen(const Session& session, db::Database& db, const QString& modul, qint32 status)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_VerarbeitungsstatusAbfragen"),
        { { QStringLiteral("@Modul"), modul }, { QStringLiteral("@VA"), status } });
    if (rs.isEmpty())
        return QStringLiteral("Not Entry in Database");
    return rs.first().text(session.strSprache);
}

void registerProcedures(db::ProcedureRegistry& registry, const QString& owner)
{
    // @Standort is accepted because the windows pass it; a document is named by client
    // company, number and year. @VAErwartet (optional) makes the change compare-and-set.
    registry.add(owner, QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@Standort"), QMetaType::Int },
            { QStringLiteral("@ID"), QMetaType::LongLong }, { QStringLiteral("@Jahr"), QMetaType::Int },
            { QStringLiteral("@Position"), QMetaType::Int },
            { QStringLiteral("@Tabelle"), QMetaType::QString, {}, QStringLiteral("Suchschluessel.Tabelle") },
            { QStringLiteral("@VA"), QMetaType::Int }, { QStringLiteral("@VAErwartet"), QMetaType::Int } },
        [tables = registry.shared<StatusTables>()](db::Database& db, const db::Params& p) {
            const QVariant expected = p.value(QStringLiteral("VAErwartet"));
            const qint64 changed = setStatus(db, *tables, p.int32(QStringLiteral("Mandant")), p.text(QStringLiteral("Tabelle")),
                p.integer(QStringLiteral("ID")), p.int32(QStringLiteral("Jahr")), p.int32(QStringLiteral("Position")),
                p.int32(QStringLiteral("VA")),
                db::values::isNull(expected) ? QVariant() : QVariant(p.int32(QStringLiteral("VAErwartet"))));
            db::RowSet rs({ QStringLiteral("Geaendert") });
            rs.appendRow({ changed });
            return rs;
        });
    // The name of a status: the row of the module whose range VAVon to VABis holds it (the
    // narrowest such range when ranges overlap).
    registry.add(owner, QStringLiteral("zrp_VerarbeitungsstatusAbfragen"),
        { { QStringLiteral("@Modul"), QMetaType::QString, {}, QStringLiteral("VerarbeitungsstatusTexte.Modul") },
            { QStringLiteral("@VA"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT * FROM VerarbeitungsstatusTexte WHERE Modul = ? AND VAVon <= ? "
                                           "AND VABis >= ? ORDER BY VABis - VAVon, VAVon DESC"),
                { p.text(QStringLiteral("Modul")), p.integer(QStringLiteral("VA")), p.integer(QStringLiteral("VA")) });
        });
}

} // namespace tarvik::services::modVerarbeitungsstatus
