#pragma once

#include <QString>
#include <QVariant>

namespace tarvik::services::modMenue {
struct MenuRow;
}

namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::shell {

// The person's menu rows (MenuePersonal): created from the defaults of the menu table, saved
// one by one by the menu-rights editor, reset to the defaults. The stored procedures of the
// menu call these; every write runs in a unit of work (a caller's open unit is joined).
namespace MenuRows {

// Creates the rows a person lacks, with the default flags of the menu table: for the whole
// menu, or (groupKey given) for one group's items and their sub-items. Rows the person has
// already stay as they are. Returns the number of rows created.
int create(db::Database& db, qint32 mandant, qint32 personalId, const QString& user, const QString& groupKey = {});

// Gives a person every menu key: the rows are created where missing and all of them enabled
// and shown (the administrator of a new client company).
void grantAll(db::Database& db, qint32 mandant, qint32 personalId, const QString& user);

// Saves one row as the menu-rights editor gives it (empty texts and a key code 0 as Null).
// Refuses (Refusal kMeldungEintragFehlt) a key the person has no row of; nothing is written.
inline constexpr qint32 kMeldungEintragFehlt = 1494;
void save(db::Database& db, qint32 mandant, qint32 personalId, const QString& keyName, const services::modMenue::MenuRow& s,
    const QString& user);

// Sets the person's menu back to the defaults of the menu table: visibility, navigation, bold
// type, shortcut, icon, tool-bar button and change-reason mark of every row, and creates the
// rows the person lacks. Whether a key is enabled is the person's right and stays as it is.
void resetToDefault(db::Database& db, qint32 mandant, qint32 personalId, const QString& user);

} // namespace MenuRows
} // namespace tarvik::shell
