#pragma once

#include <QString>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class TableRow;
class UnitOfWork;
} // namespace tarvik::db

// The rules of the containers without their window.
namespace tarvik::articles {

namespace modGebinde {

// Adds a foreign name of a container (rows are added, never changed). Throws db::DbError when
// the database refuses it (no such container, the language named twice).
void FremdspracheAnlegen(Session& session, db::Database& db, qint32 mandant, qint64 gebindeID, qint64 spracheID,
    const QString& bezeichnungFremd, const QString& bezeichnung);
// Inside the unit that deletes the container `gebinde` (its row as read), before the container:
// deletes its foreign names. Articles, supplier articles, bills of materials or documents that
// still name the container then make the database refuse the container (db::DbError
// Integrity), and the unit deletes nothing.
void GebindeFreigeben(db::UnitOfWork& unit, const db::TableRow& gebinde);

} // namespace modGebinde

} // namespace tarvik::articles
