#pragma once

#include <QString>

namespace tarvik::db {
class Database;
}

namespace tarvik::shell {

// The demo client company that `tabrix demo` adds: one client company, one site and an
// administrator person who may log in, a few partners of each kind (customers with contacts,
// delivery addresses and accounts, suppliers, tours, prospects, a field representative), a few
// German postcodes and banks in the tables all client companies share (those already there
// are kept), a rack warehouse with its bins, and the goods of DemoArtikel with their stock.
// Everything is one unit of work: made whole or not at all. Creating it twice changes nothing.
namespace DemoData {

struct Result {
    bool created = false;
    qint32 mandant = 0;
    qint32 standort = 0;
    qint32 personalId = 0;
    QString loginName;
};

inline constexpr qint32 kMandant = 1;
inline constexpr qint32 kStandort = 1;
inline constexpr qint32 kPersonalID = 1;

Result create(db::Database& database, const QString& password);
// A random password of 16 letters and digits.
QString generatePassword();

} // namespace DemoData
} // namespace tarvik::shell
