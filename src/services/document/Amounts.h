#pragma once

#include "core/Decimal.h"

#include <QList>

namespace tarvik::services::document {

// The amounts of sales and purchase documents: one rule for the windows, the printed documents
// and the sales chain, so that a document shows, prints and books the same totals.
//
// A position's net amount is quantity × price / price unit, times (1 − discount / 100) when the
// discount is at least 0.0001 %, rounded once to the cent (half away from zero). The VAT of a
// document is computed per VAT rate on the sum of that rate's net amounts and rounded once per
// rate; gross is net plus VAT.
//
// The VAT rate has two forms. The code table UST keeps it as a person types it, a percentage
// (19); every document row (Auftragsposition, Angebotsposition, VKRechnungsposition,
// Bestellposition, EKRechnungsposition, column ust) keeps the fraction the amount rule takes
// (0.19). UstAnteil and UstProzent are the one conversion between the two: a rate taken from the
// code table into a document and a document's rate shown to a person pass through them (the
// frame binds such a box as Storage::Percent).

// One position as the amount rule reads it.
struct Position {
    Decimal menge; // Menge
    Decimal preis; // Preis
    Decimal preisProEinheit = 1; // PreisProeinheit: the units the price refers to; 0 or less is 1
    Decimal rabatt; // Rabatt, a percentage
    Decimal ust; // the VAT rate as a fraction (0.19), as document rows keep it
    Decimal gewicht; // the position's weight (summed as it stands)
};

// The fraction of a percentage: 19 → 0.19 (a rate as the code table keeps it and a person types it,
// into the form of a document row), exact to six places.
Decimal UstAnteil(const Decimal& prozent);
// The percentage of a fraction: 0.19 → 19 (a document row's rate as a person reads and types it).
Decimal UstProzent(const Decimal& anteil);

// The smallest discount that is taken (0.0001 %); below it a position has no discount.
inline constexpr Decimal kKleinsterRabatt = Decimal::fromUnits(100);

// The discount that counts, a percentage: `rabatt` from 0.0001 on, else 0.
Decimal GeltenderRabatt(const Decimal& rabatt);
// The position's net amount, rounded to the cent.
Decimal Nettobetrag(const Position& p);
// The same unrounded (six places): the value a position row keeps as its Positionswert.
Decimal Positionswert(const Position& p);
// The VAT of a net amount at `ust`, rounded to the cent.
Decimal Mehrwertsteuer(const Decimal& netto, const Decimal& ust);

// The net amounts and the VAT of one rate.
struct Steuersatzsumme {
    Decimal ust;
    Decimal netto;
    Decimal mwst;

    friend bool operator==(const Steuersatzsumme&, const Steuersatzsumme&) = default;
};

// The totals of a document.
struct Summen {
    Decimal netto; // sum of the positions' net amounts
    Decimal mwst; // sum of the rates' VAT
    Decimal brutto; // netto + mwst
    Decimal gewicht; // sum of the positions' weights
    QList<Steuersatzsumme> jeSatz; // per VAT rate, lowest rate first

    friend bool operator==(const Summen&, const Summen&) = default;
};

Summen Belegsummen(const QList<Position>& positionen);
// The same from the sums of the positions' net amounts (each rounded to the cent) per VAT rate,
// as the database adds them up (Steuersatzsumme::mwst is not read; a rate may come more than
// once), and the sum of the weights.
Summen Belegsummen(const QList<Steuersatzsumme>& nettoJeSatz, const Decimal& gewicht);

// The cash discount of a document: `prozent` percent of its gross total, rounded once to the cent
// (half away from zero). What settles the document is the gross less it, so
// the printed discount, the settling amount of the lists and the payment's test all take it from
// here.
Decimal Skontoabzug(const Decimal& brutto, const Decimal& prozent);

// Each position's share of its rate's VAT, in cents, in the order of `positionen`: the shares of
// one rate add up to that rate's VAT in Belegsummen, so that a printed document whose footer
// adds its position lines shows the document's totals. Each share is the position's own VAT
// rounded to the cent, with the cents that rounding per position gains or loses given back to
// the positions whose own VAT lay closest to the other side.
QList<Decimal> MwstAnteile(const QList<Position>& positionen);

} // namespace tarvik::services::document
