#pragma once

#include <QDateTime>
#include <QString>

namespace tarvik::db {
class Database;
}

namespace tarvik::printing::test {

// A client company with everything its printed documents and lists show: languages (German 1,
// English 2), currency, units, terms, staff, a German and an English customer with contact and
// delivery address, a prospect, a supplier, articles with their sales, stock, packing and
// safety rows, a warehouse with stock units, and one document of every kind.
namespace seed {

constexpr int kMandant = 7;
constexpr int kStandort = 1;
constexpr int kKunde = 1001; // German customer with a delivery address and a contact
constexpr int kKundeEnglisch = 1002; // English customer, no delivery address
constexpr int kInteressent = 2001;
inline const QString kLieferant = QStringLiteral("70001");
constexpr int kAussendienst = 3;

constexpr int kAuftragsNr = 17; // order of the German customer
constexpr int kAuftragsNrGB = 18; // order of the English customer
constexpr int kJahr = 2025;
constexpr int kPackscheinNr = 30;
constexpr int kLieferscheinNr = 40;
constexpr int kRechnungsNr = 90; // invoice of order 17
constexpr int kGutschriftNr = 91; // credit note of order 17
constexpr int kRechnungsNrGB = 92; // invoice of order 18
constexpr int kMahnstufe = 1;
constexpr int kAngebotsNr = 12;
constexpr int kBestellNr = 55;
constexpr int kEKRechnungsNr = 66;
constexpr int kEKGutschriftNr = 67;
constexpr int kInventurID = 3;
constexpr int kTransportID = 700;
constexpr int kDispositionsschluessel = 1;
inline const QString kStueckliste = QStringLiteral("C-300");

QDateTime day(int month, int dayOfMonth);

// Master data and one document of every kind; the German order and its invoice have
// `positions` positions (article, quantity, price, discount and VAT rate vary by position:
// see position()).
void all(db::Database& db, int positions = 3);

// The values of order and invoice position `n` (from 1).
struct Position {
    QString artikel;
    double menge;
    double preis;
    double rabatt; // percent
    double ust; // fraction
};
Position position(int n);

} // namespace seed
} // namespace tarvik::printing::test
