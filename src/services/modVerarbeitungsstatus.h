#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class ProcedureRegistry;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::services {

// Setting and naming the processing status of documents (modVerarbeitungsstatus).
//
// A document is named by its table (one of the tables the subsystems register with
// registerStatusTables: sales the heads and positions of offers, orders, packing slips, delivery
// notes and invoices and the field-staff commissions, purchasing those of purchase orders and
// supplier invoices, the warehouse the stocktaking head; names are compared without regard to
// case, so "AuftragsKopf" is "Auftragskopf"), the client company of the session, its number and
// year, and a position (0: the head, or every position of the document in a position table).
// The stocktaking head has no year, the commissions are set for an order.
//
// A status change that depends on the document's current status is made with
// VerarbeitungsstatusWechseln: it changes only rows that still have the expected status, so a
// document that another workstation processed in the meantime is refused, not processed twice.
// Both run in the caller's unit of work when one is open on the connection.
namespace modVerarbeitungsstatus {

// Sets the status unconditionally; returns the number of rows changed.
qint64 VerarbeitungsstatusSetzen(
    const Session& session, db::Database& db, const QString& tabelle, qint64 nummer, qint32 jahr, qint32 position, qint32 status);
// Sets the status only on rows whose status is `erwartet`; true when at least one row changed,
// false when the document no longer has that status (or does not exist).
bool VerarbeitungsstatusWechseln(const Session& session, db::Database& db, const QString& tabelle, qint64 nummer, qint32 jahr,
    qint32 position, qint32 erwartet, qint32 status);

// The name of a status of a module ("Verkauf", "VerkaufAngebot", "Einkauf", "Inventur") in the
// session's language; "Not Entry in Database" when the module has no name for it.
QString VerarbeitungsstatusAbfragen(const Session& session, db::Database& db, const QString& modul, qint32 status);

// A table whose rows carry a processing status, and where it keeps the number, year and
// position of its documents. Only these names ever reach a statement.
struct StatusTable {
    QString table;
    QString number;
    QString year; // empty: the table has no year
    QString position; // empty: a head table (the position is not looked at)
};
struct StatusTables {
    QList<StatusTable> list;
};

// Adds tables of a subsystem to those the status service accepts.
void registerStatusTables(db::ProcedureRegistry& registry, std::initializer_list<StatusTable> tables);
// The table names the status service accepts, as the schema spells them.
QStringList registeredStatusTables(const db::ProcedureRegistry& registry);

// zrp_VerarbeitungsstatusSetzen and zrp_VerarbeitungsstatusAbfragen.
void registerProcedures(db::ProcedureRegistry& registry, const QString& owner);

} // namespace modVerarbeitungsstatus
} // namespace tarvik::services
