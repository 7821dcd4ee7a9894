#pragma once

#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace tarvik::db {
class Database;
}

namespace tarvik::sales::modPreisfindung {

// The price basis of an order (optPreise, written as PreisfindungID) and of a customer
// (Kunden.VKPreis): 0 from the customer's price lists, 1 ex works, 2 free delivered, 3 the
// cash-desk price, 4 to 6 the sales prices 1 to 3. The article window labels the article's
// price columns so: "Kasse" is VKPreis1, "VK-Preis 1" is VKPreis2, and so on.
enum class Basis : int { Preisliste = 0, AbWerk = 1, FreiHaus = 2, Kasse = 3, VKPreis1 = 4, VKPreis2 = 5, VKPreis3 = 6 };
constexpr int kAnzahlBasen = 7;

// What price finding knows of an article for a customer and a quantity.
struct Artikelpreise {
    Decimal gewicht; // gross weight of one unit (Artikelstamm.Gewicht)
    Decimal standardpreis;
    // The sales price of each basis 1 to 6 (index = basis); Null columns read as 0.
    Decimal preisDerBasis[kAnzahlBasen] = {};
    // The price and discount of the position: from the customer's first fitting price list
    // (`preislisteID` is that list), else the price of the customer's own basis, else the
    // standard price, with no discount.
    Decimal preis;
    Decimal rabatt;
    qint32 preislisteID = 0; // 0: the price is not from a price list

    // The price a basis stands for: a basis 1 to 6 reads its column, the price-list basis (0)
    // the price and discount found above.
    Decimal preisFuer(Basis basis) const;
};

// Finds the prices of an article for a customer (zrp_mod_VK_ArtikelPreisfinden). With
// `ausPreisliste` (the window's basis "aus Preisliste"), the customer's assigned sales price
// lists are tried in the order of their priority: the first list that is not locked, valid on
// `tag` and holds a position for the article whose quantity range contains `menge` (both bounds
// included; an upper bound of 0 is open; of two ranges that meet at the quantity the higher
// one) gives price and discount. Without one, and without `ausPreisliste`, the price of the
// customer's basis (Kunden.VKPreis 1 to 6) when the article has one above 0, else its standard
// price; the discount is then 0. Natural-rebate lists give no prices. Nothing for an article
// the client company does not have.
std::optional<Artikelpreise> ArtikelPreisfinden(db::Database& db, qint32 mandant, qint32 kundenID, const QString& artikelNr,
    const Decimal& menge, bool ausPreisliste, const QDate& tag = QDate::currentDate());

// The natural rebate of an article's sales data: for every full NaturalAbMenge ordered,
// Naturalmenge of the rebate article at NaturalPreis.
struct Naturalrabatt {
    QString naturalArtikelNr; // the rebate article of the sales data
    Decimal naturalmenge;
    Decimal naturalPreis;
};

// The natural rebate `menge` of the article earns (zrp_mod_VK_NRArtikel); nothing below one
// full NaturalAbMenge, and nothing when the article's sales data set no threshold or no
// rebate quantity.
std::optional<Naturalrabatt> NRArtikel(db::Database& db, qint32 mandant, const QString& artikelNr, const Decimal& menge);

} // namespace tarvik::sales::modPreisfindung
