/*
 * Changes the processing status of document rows in database tables that were registered
 * beforehand, and looks up the display name of a status. Other code first registers tables,
 * allowed steps, kept statuses and conditions in the procedure registry; later calls read them
 * back from there. Two paths lead to the same UPDATE: one writes the status directly under a
 * condition on the previous status, the other first reads the statuses present and checks them
 * against the registered steps. The session-based calls take the checked path through a stored
 * procedure with its own unit of work, while the calls that take a unit leave the commit to their
 * caller.
 */
#include "services/modVerarbeitungsstatus.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"

namespace tarvik::services::modVerarbeitungsstatus {

namespace {

// The name is matched trimmed and without regard to case, and the registered entry is returned.
// The SQL is then built from the registered spelling and never from the caller's string, because a
// table name cannot be bound as a parameter. An unregistered name throws; when a table is
// registered twice, the first entry wins.
const StatusTable& findTable(const StatusTables& tables, const QString& name)
{
    const QString n = name.trimmed();
    for (const StatusTable& t : tables.list)
        if (n.compare(t.table, Qt::CaseInsensitive) == 0)
            return t;
    throw db::ParameterError(QStringLiteral("The processing status cannot be set in the table %1.").arg(db::quotedValue(n)));
}

const StatusTables& registeredTables(db::UnitOfWork& unit)
{
    // Static because the function returns a reference. With no registry or nothing registered,
    // this empty set makes findTable refuse every name.
    static const StatusTables none;
    const db::ProcedureRegistry* registry = unit.db().procedures();
    const StatusTables* tables = registry ? registry->find<StatusTables>() : nullptr;
    return tables ? *tables : none;
}

// Adds to `sql` (which ends in WHERE) the conditions of the rows `zeilen` names in the table
// `t` and of `vorher`; false when they can reach no row.
bool bedingungen(const StatusTable& t, const Belegzeilen& zeilen, const Vorher& vorher, QString& sql, QVariantList& params)
{
    // Each "?" added here needs its value appended at the same moment, since values are bound by
    // order. The caller may already have put values for earlier marks into params.
    sql += QStringLiteral(" Mandant = ? AND ") + t.number + QStringLiteral(" = ?");
    params << zeilen.mandant << zeilen.nummer;
    const auto und = [&](const QString& column, const QVariant& value) {
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
        params.append(value);
    };
    // A condition is added only when the table has such a column and the caller gave a value.
    // Leaving a value out therefore widens the change: without a year, the rows of that number in
    // every year are reached.
    if (!t.year.isEmpty() && zeilen.jahr)
        und(t.year, *zeilen.jahr);
    if (!t.site.isEmpty() && zeilen.standort)
        und(t.site, *zeilen.standort);
    if (!t.partner.isEmpty() && zeilen.partner.isValid() && !zeilen.partner.isNull())
        und(t.partner, zeilen.partner);
    // One value gives "= ?", several give "IN (?, ?)". The list must not be empty, as "IN ()" is
    // not valid SQL; both uses below return before that can happen.
    const auto liste = [&](const QString& column, const QList<qint32>& werte) {
        if (werte.size() == 1) {
            und(column, werte.first());
            return;
        }
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" IN (");
        for (qsizetype i = 0; i < werte.size(); ++i) {
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
            params.append(werte.at(i));
        }
        sql += u')';
    };
    // No position list means all positions of the document, whereas an empty list means none. The
    // second case must stop here, or the missing condition would change the whole document.
    if (!t.position.isEmpty() && zeilen.positionen) {
        if (zeilen.positionen->isEmpty())
            return false;
        liste(t.position, *zeilen.positionen);
    }
    switch (vorher.art) {
    case Vorher::Art::Beliebig:
        break;
    case Vorher::Art::Einer:
        // An empty list of permitted previous statuses matches nothing, so no statement is run.
        if (vorher.werte.isEmpty())
            return false;
        liste(QStringLiteral("Verarbeitungsstatus"), vorher.werte);
        break;
    case Vorher::Art::Unter:
        sql += QStringLiteral(" AND Verarbeitungsstatus < ?");
        params.append(vorher.werte.value(0));
        break;
    // The bounds are the first and last entries of the list, both inclusive: {10, 20} reaches 10,
    // 15 and 20. Like the comparison above, it does not match a row whose status is Null.
    case Vorher::Art::Zwischen:
        sql += QStringLiteral(" AND Verarbeitungsstatus BETWEEN ? AND ?");
        params << vorher.werte.value(0) << vorher.werte.value(vorher.werte.size() - 1);
        break;
    }
    return true;
}

// Writes without consulting the registered steps; a caller that needs them goes through
// schrittSetzen. Returns the number of rows changed, 0 when the conditions can reach none.
qint64 setStatus(db::UnitOfWork& unit, const StatusTables& tables, const Belegzeilen& zeilen, qint32 status, const Vorher& vorher)
{
    const StatusTable& t = findTable(tables, zeilen.tabelle);
    QString sql = QStringLiteral("UPDATE ") + t.table + QStringLiteral(" SET Verarbeitungsstatus = ? WHERE");
    // The new status comes first because SET stands before WHERE in the statement.
    QVariantList params { status };
    if (!bedingungen(t, zeilen, vorher, sql, params))
        return 0;
    return unit.exec(sql, params);
}

// The procedure's change: only the steps registered for the table, from every status the rows
// read (with `erwartet`: the rows that read it), compare and set on the statuses read. A row
// whose status is not the start of such a step refuses the whole change.
qint64 schrittSetzen(db::UnitOfWork& unit, const StatusTables& tables, const Belegzeilen& zeilen, qint32 status,
    const std::optional<qint32>& erwartet)
{
    const StatusTable& t = findTable(tables, zeilen.tabelle);
    const Statusschritt schritt = tables.schritte.value(t.table.toLower());
    // With an expected status, rows holding another one are not read at all, so they lead to a
    // result of 0 and not to a refusal.
    const Vorher vorher = erwartet ? Vorher::einer({ *erwartet }) : Vorher {};
    QString sql = QStringLiteral("SELECT DISTINCT Verarbeitungsstatus FROM ") + t.table + QStringLiteral(" WHERE");
    QVariantList params;
    if (!bedingungen(t, zeilen, vorher, sql, params))
        return 0;
    // A table without an entry yields an empty function here, and then no row is kept. The same
    // gap in the steps has the opposite effect: every real change is refused.
    const Statusschritt bleibt = tables.bleibt.value(t.table.toLower());
    const auto ablehnen = [&](const QString& von) {
        return db::Refusal(kMeldungKeinSchritt,
            QStringLiteral("zrp_VerarbeitungsstatusSetzen: %1 %2 cannot go from status %3 to %4; that is no step of it.")
                .arg(t.table)
                .arg(zeilen.nummer)
                .arg(von)
                .arg(status));
    };
    // Collects the statuses that may be left. For rows at 1, 1 and 3 with target 3, the query
    // gives 1 and 3; 3 is skipped, 1 is checked as the step 1 to 3, and only 1 is kept for the
    // update.
    QList<qint32> von;
    for (const db::Row r : unit.query(sql, params)) {
        const QVariant gelesen = r.value(0);
        const qint32 v = db::values::isNull(gelesen) ? -1 : qint32(db::values::integer(r.value(0)));
        if (v == status)
            continue; // already there: nothing to move
        // Must be asked before the step check, otherwise a row already beyond the target would
        // refuse the whole change.
        if (!db::values::isNull(gelesen) && bleibt && bleibt(v, status))
            continue; // beyond the step: the row keeps its status
        if (!schritt || !schritt(v, status))
            throw ablehnen(db::values::isNull(gelesen) ? QStringLiteral("Null") : QString::number(v));
        von.append(v);
    }
    if (von.isEmpty())
        return 0;
    // The condition is asked only when something is left to move, and within the same unit, so it
    // sees that unit's own changes. Its refusal names just the first of the collected statuses.
    if (const Belegbedingung b = tables.bedingungen.value(t.table.toLower()); b && !b(unit, zeilen, status))
        throw ablehnen(QString::number(von.first()));
    // Naming the statuses read makes this a compare-and-set: a row that has meanwhile moved to a
    // status outside the list is not overwritten, and the count comes out lower.
    return setStatus(unit, tables, zeilen, status, Vorher::einer(von));
}

QVariant callSet(const Session& session, db::Database& db, const QString& tabelle, qint64 nummer, qint32 jahr, qint32 position,
    qint32 status, const QVariant& erwartet)
{
    // An invalid `erwartet` reaches the procedure as Null, which means no expectation.
    const db::RowSet rs = db.call(QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
        { { QStringLiteral("@Mandant"), session.lngMandant }, { QStringLiteral("@Standort"), session.lngStandort },
            { QStringLiteral("@ID"), nummer }, { QStringLiteral("@Jahr"), jahr }, { QStringLiteral("@Position"), position },
            { QStringLiteral("@Tabelle"), tabelle }, { QStringLiteral("@VA"), status },
            { QStringLiteral("@VAErwartet"), erwartet } });
    // first() relies on the procedure returning one row even when nothing changed.
    return rs.first().value(QStringLiteral("Geaendert"));
}

} // namespace

StatusTable statusTable(
    const char* table, const char* number, const char* year, const char* position, const char* site, const char* partner)
{
    return { QString::fromLatin1(table), QString::fromLatin1(number), QString::fromLatin1(year), QString::fromLatin1(position),
        QString::fromLatin1(site), QString::fromLatin1(partner) };
}

void registerStatusTables(db::ProcedureRegistry& registry, std::initializer_list<StatusTable> tables)
{
    StatusTables& all = registry.part<StatusTables>();
    for (const StatusTable& t : tables)
        all.list.append(t);
}

void registerStatusSteps(db::ProcedureRegistry& registry, const QString& table, Statusschritt schritt)
{
    QHash<QString, Statusschritt>& schritte = registry.part<StatusTables>().schritte;
    // Lower case, because schrittSetzen looks the functions up by the lower-case table name.
    const QString name = table.toLower();
    // The steps of several windows on one table add up: a change is made when one of them allows it.
    if (const auto it = schritte.constFind(name); it != schritte.cend() && *it)
        schritt
            = [davor = *it, dazu = std::move(schritt)](qint32 von, qint32 nach) { return davor(von, nach) || dazu(von, nach); };
    // The combined function holds its own copy of the earlier one, so replacing the entry is
    // harmless. If one window registers 1 to 2 and another 2 to 3, both steps pass afterwards, but
    // 1 to 3 still does not.
    schritte.insert(name, std::move(schritt));
}

void registerStatusKept(db::ProcedureRegistry& registry, const QString& table, Statusschritt bleibt)
{
    // A second registration for the same table replaces the first, unlike the steps, which add up.
    registry.part<StatusTables>().bleibt.insert(table.toLower(), std::move(bleibt));
}

void registerStatusCondition(db::ProcedureRegistry& registry, const QString& table, Belegbedingung bedingung)
{
    // Here too the last registration for a table wins.
    registry.part<StatusTables>().bedingungen.insert(table.toLower(), std::move(bedingung));
}

QStringList registeredStatusTables(const db::ProcedureRegistry& registry)
{
    QStringList names;
    if (const StatusTables* tables = registry.find<StatusTables>())
        for (const StatusTable& t : tables->list)
            names.append(t.table);
    return names;
}

Belegzeilen Belegzeilen::aus(const QString& tabelle, const frame::DocumentKey& key)
{
    // The year is always set, and the positions stay unset, which names the whole document.
    Belegzeilen z { tabelle, key.mandant, key.nummer, key.jahr, std::nullopt, QVariant(), {} };
    // Site 0 counts as not given and adds no condition.
    if (key.standort != 0)
        z.standort = key.standort;
    if (key.partner.isValid() && !key.partner.isNull())
        z.partner = key.partner;
    return z;
}

qint64 StatusSetzen(db::UnitOfWork& unit, const Belegzeilen& zeilen, qint32 status, const Vorher& vorher)
{
    return setStatus(unit, registeredTables(unit), zeilen, status, vorher);
}

qint64 SchrittSetzen(db::UnitOfWork& unit, const Belegzeilen& zeilen, qint32 status)
{
    return schrittSetzen(unit, registeredTables(unit), zeilen, status, std::nullopt);
}

bool StatusWechseln(db::UnitOfWork& unit, const Belegzeilen& zeilen, std::initializer_list<qint32> erwartet, qint32 status)
{
    // True as soon as one row moved, even if others did not match. An empty `erwartet` changes
    // nothing and gives false.
    return setStatus(unit, registeredTables(unit), zeilen, status, Vorher::einer(erwartet)) > 0;
}

qint64 VerarbeitungsstatusSetzen(
    const Session& session, db::Database& db, const QString& tabelle, qint64 nummer, qint32 jahr, qint32 position, qint32 status)
{
    return callSet(session, db, tabelle, nummer, jahr, position, status, QVariant()).toLongLong();
}

bool VerarbeitungsstatusWechseln(const Session& session, db::Database& db, const QString& tabelle, qint64 nummer, qint32 jahr,
    qint32 position, qint32 erwartet, qint32 status)
{
    // False means no row was moved, for example because the status was no longer the expected one.
    // A change that is no registered step is refused instead.
    return callSet(session, db, tabelle, nummer, jahr, position, status, erwartet).toLongLong() > 0;
}

QString VerarbeitungsstatusAbfragen(const Session& session, db::Database& db, const QString& modul, qint32 status)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_VerarbeitungsstatusAbfragen"),
        { { QStringLiteral("@Modul"), modul }, { QStringLiteral("@VA"), status } });
    if (rs.isEmpty())
        return QStringLiteral("Not Entry in Database");
    // The text comes from the column named after the session's language, in the best match the
    // query puts first.
    return rs.first().text(session.strSprache);
}

void registerProcedures(db::ProcedureRegistry& registry, const QString& owner)
{
    // @Standort is accepted because the windows pass it; a document is named by client
    // company, number and year. @VAErwartet (optional) makes the change compare-and-set. Only the
    // steps the table's subsystem registered are made (registerStatusSteps); any other change
    // of a row it reaches is refused (message 1411) and nothing is written.
    registry.add(owner, QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@Standort"), QMetaType::Int },
            { QStringLiteral("@ID"), QMetaType::LongLong }, { QStringLiteral("@Jahr"), QMetaType::Int },
            { QStringLiteral("@Position"), QMetaType::Int },
            { QStringLiteral("@Tabelle"), QMetaType::QString, {}, QStringLiteral("Suchschluessel.Tabelle") },
            { QStringLiteral("@VA"), QMetaType::Int }, { QStringLiteral("@VAErwartet"), QMetaType::Int } },
        [tables = registry.shared<StatusTables>()](db::Database& db, const db::Params& p) {
            const QVariant expected = p.value(QStringLiteral("VAErwartet"));
            Belegzeilen zeilen { p.text(QStringLiteral("Tabelle")), p.int32(QStringLiteral("Mandant")),
                p.integer(QStringLiteral("ID")), p.int32(QStringLiteral("Jahr")), std::nullopt, QVariant(), {} };
            // Position 0 stands for the whole document, so the list stays unset in that case.
            if (const qint32 position = p.int32(QStringLiteral("Position")); position != 0)
                zeilen.positionen = QList<qint32> { position };
            db::UnitOfWork unit(db);
            const qint64 changed = schrittSetzen(unit, *tables, zeilen, p.int32(QStringLiteral("VA")),
                db::values::isNull(expected) ? std::nullopt : std::optional<qint32>(p.int32(QStringLiteral("VAErwartet"))));
            // A refusal is thrown before this point, so the commit is not reached.
            unit.commit();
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
            // The status is bound twice, once for each end of the range. For status 12 with ranges
            // 0 to 99 and 10 to 19, the differences are 99 and 9, so 10 to 19 comes first. Ranges
            // of equal width are ordered by the higher start.
            return db.query(QStringLiteral("SELECT * FROM VerarbeitungsstatusTexte WHERE Modul = ? AND VAVon <= ? "
                                           "AND VABis >= ? ORDER BY VABis - VAVon, VAVon DESC"),
                { p.text(QStringLiteral("Modul")), p.integer(QStringLiteral("VA")), p.integer(QStringLiteral("VA")) });
        });
}

} // namespace tarvik::services::modVerarbeitungsstatus
