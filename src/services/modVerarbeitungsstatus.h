#pragma once

#include "services/frame/DocumentKey.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>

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
    QString site; // empty: the table's key has no site
    QString partner; // empty: the table's key has no partner
};
// Whether a change from status `von` to `nach` is a step of a table's documents that is nothing
// but the status change: the gate of the window that makes it decides (printing, releasing).
using Statusschritt = std::function<bool(qint32 von, qint32 nach)>;
struct Belegzeilen;
// Whether the document a change reaches may take the status `nach` at all, read in the unit
// that makes the change (a purchase order is closed only with a supplier invoice of it).
using Belegbedingung = std::function<bool(db::UnitOfWork& unit, const Belegzeilen& zeilen, qint32 nach)>;
struct StatusTables {
    QList<StatusTable> list;
    QHash<QString, Statusschritt> schritte; // by table name in lower case
    QHash<QString, Statusschritt> bleibt; // rows beyond a change keep their status
    QHash<QString, Belegbedingung> bedingungen;
};

// A table as a subsystem names it: table, number, year, position, site and partner column
// ("" where it has none).
StatusTable statusTable(const char* table, const char* number, const char* year, const char* position = "", const char* site = "",
    const char* partner = "");
// Adds tables of a subsystem to those the status service accepts.
void registerStatusTables(db::ProcedureRegistry& registry, std::initializer_list<StatusTable> tables);
// The steps zrp_VerarbeitungsstatusSetzen may make on the rows of a registered table; steps
// registered for one table more than once add up. A table without steps takes none through the
// procedure: its statuses move only with the steps that write what belongs to them (the sales
// chain's posting, invoicing, payments).
void registerStatusSteps(db::ProcedureRegistry& registry, const QString& table, Statusschritt schritt);
// The rows of a registered table that keep their status on a change from `von` to `nach` (a
// paid position when its order is closed): the procedure neither moves nor refuses them.
void registerStatusKept(db::ProcedureRegistry& registry, const QString& table, Statusschritt bleibt);
// What the document must be for a step of the procedure to reach it (one per table); a document
// that is not refuses the change with message 1411.
void registerStatusCondition(db::ProcedureRegistry& registry, const QString& table, Belegbedingung bedingung);
// The message of a status change that is no step of the document.
inline constexpr qint32 kMeldungKeinSchritt = 1411;
// The table names the status service accepts, as the schema spells them.
QStringList registeredStatusTables(const db::ProcedureRegistry& registry);

// The rows of one document in a registered table that a status change reaches: the document's
// client company, number and year, optionally its site and partner, and some of its positions
// (none: every row of the document; an empty list: no row).
struct Belegzeilen {
    QString tabelle;
    qint32 mandant = 0;
    qint64 nummer = 0;
    std::optional<qint32> jahr; // none: the table has no year
    std::optional<qint32> standort; // none: any site
    QVariant partner; // invalid or Null: any partner
    std::optional<QList<qint32>> positionen; // none: every row of the document

    // The head or positions of the document `key` names (its site when not 0, its partner
    // when set).
    static Belegzeilen aus(const QString& tabelle, const frame::DocumentKey& key);
};

// What the rows must read for the change to reach them.
struct Vorher {
    enum class Art {
        Beliebig, // any status
        Einer, // one of `werte` (compare and set)
        Unter, // below werte.first()
        Zwischen, // from werte.first() to werte.last(), both included
    };
    Art art = Art::Beliebig;
    QList<qint32> werte;
    static Vorher einer(std::initializer_list<qint32> w) { return { Art::Einer, w }; }
    static Vorher einer(QList<qint32> w) { return { Art::Einer, std::move(w) }; }
    static Vorher unter(qint32 w) { return { Art::Unter, { w } }; }
    static Vorher zwischen(qint32 von, qint32 bis) { return { Art::Zwischen, { von, bis } }; }
};

// Puts `status` on the rows `zeilen` names that read as `vorher` says, inside `unit`; returns
// the number of rows changed. The table and its key columns are those the subsystem registered
// (an unregistered table raises db::DbError). A compare-and-set change that changes no row means
// the document was changed meanwhile (or is gone): the caller refuses the step.
qint64 StatusSetzen(db::UnitOfWork& unit, const Belegzeilen& zeilen, qint32 status, const Vorher& vorher = {});
// The procedure's change inside `unit`: only the registered steps, the rows kept where the table
// says so, the document's condition; any other row refuses the whole change (db::Refusal 1411).
qint64 SchrittSetzen(db::UnitOfWork& unit, const Belegzeilen& zeilen, qint32 status);
// The compare-and-set change: true when a row read one of `erwartet` and now reads `status`.
bool StatusWechseln(db::UnitOfWork& unit, const Belegzeilen& zeilen, std::initializer_list<qint32> erwartet, qint32 status);

// zrp_VerarbeitungsstatusSetzen and zrp_VerarbeitungsstatusAbfragen.
void registerProcedures(db::ProcedureRegistry& registry, const QString& owner);

} // namespace modVerarbeitungsstatus
} // namespace tarvik::services
