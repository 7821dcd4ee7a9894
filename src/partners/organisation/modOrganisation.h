#pragma once

#include "services/frame/RecordRows.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class TableCursor;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::partners::modOrganisation {

// The rules of the client companies, sites, own delivery addresses and persons, without
// widgets. Each write runs inside the caller's unit of work, so that a row, its number and
// what goes with it are written together or not at all.

// The client company whose base rows `tabrix create` loads; a new client company gets copies.
inline constexpr qint32 kErsterMandant = 1;

// ---- Set-up of a new client company ----

// One step of the set-up: adds a subsystem's own rows for the new client company inside the
// set-up's unit of work; it throws to refuse the whole set-up (nothing is then written).
using Einrichtungsschritt = std::function<void(db::UnitOfWork& unit, qint32 mandant, const QString& anwender)>;

// The place where subsystems add per-client rows that are not base rows of their data files:
// a step under a name (adding a name again replaces its step). Steps run in the order of their
// names, after the base rows. Register at start-up, with the subsystem's procedures.
void EinrichtungsschrittHinzufuegen(const QString& name, Einrichtungsschritt schritt);
void EinrichtungsschrittEntfernen(const QString& name);

// The set-up of a new client company inside `unit`:
// 1. every base row that the data files give the first client company (per-client code tables
//    such as salutations, languages, units, currencies, VAT rates, payment terms, order types
//    with their system rows, change reasons, departments, staff groups, and the per-client
//    number ranges) is copied for `mandant`, with `anwender` and now as creation user and
//    date where the table has them. Shared rows (without Mandant: countries, messages, menus)
//    are not copied. A subsystem that adds a data file with rows of client 1 gets them copied
//    without further code. Rows whose key the client company has already stay as they are;
//    number ranges are raised, never lowered.
// 2. every registered step.
// `root` holds <folder>/data/*.tsv (the compiled-in resources by default).
void MandantEinrichten(
    db::UnitOfWork& unit, qint32 mandant, const QString& anwender, const QString& root = QStringLiteral(":/tarvik"));

// The set-up through the stored procedure zrp_MandantAnlegen (@Mandant, @Anwender), inside the
// caller's open unit of work when there is one.
void MandantAnlegen(db::Database& db, qint32 mandant, const QString& anwender);

// ---- Persons ----

// The menu rows of a new person from the defaults of the menu table (zrp_MenuePersonalAnlegen),
// inside the caller's open unit of work: a failure reaches the caller.
void MenuePersonalAnlegen(db::Database& db, qint32 mandant, qint32 personalId, const QString& anwender);

// True when no other person of the client company logs in with the name, letter case ignored.
// `personalId` is the person being changed (invalid for a new one).
bool LoginNameFrei(db::Database& db, qint32 mandant, const QString& loginName, const QVariant& personalId);

// Whether the logged-in person may set the password of the person `personalId` of client
// company `mandant` (invalid for a new person): their own always; anyone else's, also a new
// person's, only with the administrator right, which is the menu-rights editor enabled for the
// logged-in person ("keyMenueRechte", who can grant every other right as well). Otherwise any
// person who may open the personnel window could take over the administrator's log-in.
bool KennwortSetzenErlaubt(const Session& session, db::Database& db, qint32 mandant, const QVariant& personalId);
// The message a refused password change shows.
constexpr qint32 kKennwortNurAdministrator = 1900;

// What the save writes into LoginKennwort: a new password's Argon2id hash; an empty field keeps
// the stored hash of a changed person. Nothing for a new person without a password.
std::optional<QString> KennwortSpeichern(const QString& eingabe, const QVariant& gespeichert, bool neu);

// ---- The saves of the windows, and of the routines that create rows without a window ----

// Inside a person's save: the log-in name is free in the client company (else DbError of the
// integrity category: message 21) and LoginKennwort takes `kennwortHash` when one is given.
void PersonVorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, const QString& kennwortHash);
// After a new person's row was written: its menu rows. After a new client company's row: its
// set-up. Both inside the save's unit of work; a failure undoes the save.
void PersonNachSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu, const QString& anwender);
void MandantNachSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu, const QString& anwender);

// A new client company, site, own delivery address or person saved as its window saves it, with
// the number drawn, the set-up or the menu rows, all in one unit of work. The session gives the
// user written into the audit columns. `werte` are the row's columns.
services::frame::SaveOutcome MandantNeu(Session& session, db::Database& db, const services::frame::ColumnValues& werte);
services::frame::SaveOutcome StandortNeu(
    Session& session, db::Database& db, qint32 mandant, const services::frame::ColumnValues& werte);
services::frame::SaveOutcome LieferadresseNeu(
    Session& session, db::Database& db, qint32 mandant, const services::frame::ColumnValues& werte);
services::frame::SaveOutcome PersonNeu(
    Session& session, db::Database& db, qint32 mandant, const services::frame::ColumnValues& werte, const QString& kennwort);

} // namespace tarvik::partners::modOrganisation
