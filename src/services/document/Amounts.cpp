/*
 * Computes net amounts, VAT and totals of document positions in decimal arithmetic. Both
 * Belegsummen overloads gather net amounts per VAT rate in a map and hand it to summen, which
 * rounds the VAT once per rate. MwstAnteile goes the other way and splits that VAT over the
 * positions, using the same Nettobetrag and Mehrwertsteuer so that both results agree to the cent.
 * No state is kept between calls.
 */
#include "services/document/Amounts.h"

#include <QMap>
#include <algorithm>

namespace tarvik::services::document {

namespace {

const Decimal kHundert(100);

Decimal cent(const Decimal& value)
{
    return value.rounded(2, Rounding::HalfAwayFromZero);
}

// Keeps the divisor of the net amount above zero.
Decimal preiseinheit(const Position& p)
{
    return p.preisProEinheit > Decimal() ? p.preisProEinheit : Decimal(1);
}

// A discount of 10 gives 0.9; one below the minimum counts as 0 and gives 1.
Decimal rabattFaktor(const Position& p)
{
    return Decimal(1) - GeltenderRabatt(p.rabatt).divided(kHundert, Rounding::HalfEven);
}

} // namespace

Decimal UstAnteil(const Decimal& prozent)
{
    return prozent.divided(kHundert, Rounding::HalfEven);
}

Decimal UstProzent(const Decimal& anteil)
{
    return anteil * kHundert;
}

Decimal GeltenderRabatt(const Decimal& rabatt)
{
    return rabatt >= kKleinsterRabatt ? rabatt : Decimal();
}

Decimal Nettobetrag(const Position& p)
{
    // One division, rounded once to the cent.
    return (p.menge * p.preis * rabattFaktor(p)).divided(preiseinheit(p), 2, Rounding::HalfAwayFromZero);
}

Decimal Positionswert(const Position& p)
{
    return (p.menge * p.preis * rabattFaktor(p)).divided(preiseinheit(p), Rounding::HalfEven);
}

Decimal Mehrwertsteuer(const Decimal& netto, const Decimal& ust)
{
    return cent(netto * ust);
}

Decimal Skontoabzug(const Decimal& brutto, const Decimal& prozent)
{
    return (brutto * prozent).divided(kHundert, 2, Rounding::HalfAwayFromZero);
}

namespace {

Summen summen(const QMap<Decimal, Decimal>& nettoJeSatz, const Decimal& gewicht)
{
    Summen s;
    s.gewicht = gewicht;
    // The map iterates by ascending key, which puts the lowest rate first in jeSatz. An empty map
    // leaves all amounts at zero.
    for (auto it = nettoJeSatz.cbegin(); it != nettoJeSatz.cend(); ++it) {
        const Decimal mwst = Mehrwertsteuer(it.value(), it.key());
        s.jeSatz.append({ it.key(), it.value(), mwst });
        s.netto += it.value();
        s.mwst += mwst;
    }
    s.brutto = s.netto + s.mwst;
    return s;
}

} // namespace

Summen Belegsummen(const QList<Position>& positionen)
{
    QMap<Decimal, Decimal> nettoJeSatz;
    Decimal gewicht;
    for (const Position& p : positionen) {
        gewicht += p.gewicht;
        nettoJeSatz[p.ust] += Nettobetrag(p);
    }
    return summen(nettoJeSatz, gewicht);
}

Summen Belegsummen(const QList<Steuersatzsumme>& nettoJeSatz, const Decimal& gewicht)
{
    QMap<Decimal, Decimal> jeSatz;
    for (const Steuersatzsumme& satz : nettoJeSatz)
        jeSatz[satz.ust] += satz.netto;
    return summen(jeSatz, gewicht);
}

QList<Decimal> MwstAnteile(const QList<Position>& positionen)
{
    QList<Decimal> anteile(positionen.size());
    // Holds indexes rather than positions, so that each share lands at its position's place in the
    // result.
    QMap<Decimal, QList<qsizetype>> jeSatz;
    for (qsizetype i = 0; i < positionen.size(); ++i)
        jeSatz[positionen[i].ust].append(i);
    const Decimal einCent = Decimal::fromUnits(Decimal::kOne / 100);
    for (auto it = jeSatz.cbegin(); it != jeSatz.cend(); ++it) {
        const Decimal ust = it.key();
        Decimal netto;
        Decimal verteilt;
        // The exact VAT of each position less its rounded share: what rounding took or gave.
        QList<std::pair<Decimal, qsizetype>> rest;
        for (qsizetype i : it.value()) {
            const Decimal n = Nettobetrag(positionen[i]);
            const Decimal genau = n * ust;
            anteile[i] = cent(genau);
            netto += n;
            verteilt += anteile[i];
            rest.append({ genau - anteile[i], i });
        }
        // Three positions of 0.03 net at 0.19 have an own VAT of 0.0057 each, rounded to 0.01,
        // together 0.03. The rate's VAT is 0.09 × 0.19 = 0.0171, rounded 0.02, so offen is -0.01
        // and the first of the three tied positions drops to 0.00.
        Decimal offen = Mehrwertsteuer(netto, ust) - verteilt; // whole cents
        if (offen.isZero())
            continue;
        const bool mehr = offen > Decimal();
        // Cents to add go first to the positions rounded down the most, cents to take back to
        // those rounded up the most; ties in the order of the positions.
        std::stable_sort(rest.begin(), rest.end(),
            [mehr](const auto& a, const auto& b) { return mehr ? a.first > b.first : a.first < b.first; });
        // Moves one cent per step and ends exactly at zero because offen is in whole cents. The
        // rest list has at least one entry for each rate in the map, so the modulo never divides
        // by zero.
        for (qsizetype k = 0; !offen.isZero(); k = (k + 1) % rest.size()) {
            const Decimal schritt = mehr ? einCent : -einCent;
            anteile[rest[k].second] += schritt;
            offen -= schritt;
        }
    }
    return anteile;
}

} // namespace tarvik::services::document
