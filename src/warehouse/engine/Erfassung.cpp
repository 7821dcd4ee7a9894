/*
 * Holds the calculations behind the posting window as functions that depend on their arguments
 * alone. A receipt is first checked and split into an Aufteilung, which is then weighed and copied
 * into a Zugang. Transfers and issues turn stock units into Entnahme rows through one shared
 * helper, so quantity, weight and price follow the same rule in both. Checks return a message
 * number, with 0 meaning no obstacle, or an empty optional.
 */
#include "warehouse/engine/Erfassung.h"

#include <QDate>
#include <limits>

namespace tarvik::warehouse::modLagerbuchung {

namespace {

// Cuts off the fraction on the fixed-point units, 1,000,000 of which make 1: 2.7 is 2,700,000
// units, minus the remainder of 700,000 gives 2. It cuts toward zero, so -2.7 gives -2.
Decimal ganzzahl(const Decimal& wert)
{
    return Decimal::fromUnits(wert.units() - wert.units() % Decimal::kOne);
}

const Decimal kKleinsteMenge = Decimal::fromUnits(100); // 0.0001

} // namespace

std::optional<Aufteilung> ZugangAufteilen(const Decimal& menge, int einheiten)
{
    // Rounding comes before the test, so a quantity that rounds to 0 is refused as well.
    const Decimal m = gerundet(menge);
    if (m <= Decimal() || einheiten <= 0)
        return std::nullopt;
    Aufteilung a;
    const Decimal anzahl = Decimal::fromInteger(einheiten);
    if (anzahl < m) {
        a.anzahlVoll = einheiten;
        // Integer division gives the whole part per unit. 10 in 3 units gives 3 each and a rest of
        // 1, so one partial unit is added to the 3 full ones. The quotient is at least 1, as the
        // quantity exceeds the number of units in this branch.
        a.mengeProPack = Decimal::fromInteger(m.units() / (qint64(einheiten) * Decimal::kOne));
    } else {
        // 2.5 in 5 units gives 2 full units of 1 and a rest of 0.5; 0.4 in 1 unit gives no full
        // unit and a rest of 0.4. The quantity is no larger than einheiten here, so the cast to
        // int cannot overflow.
        a.anzahlVoll = int(ganzzahl(m).toInteger(Rounding::HalfEven));
        a.mengeProPack = a.anzahlVoll > 0 ? Decimal(1) : Decimal();
    }
    a.rest = m - a.mengeProPack * Decimal::fromInteger(a.anzahlVoll);
    a.anzahlAnbruch = a.rest > Decimal() ? 1 : 0;
    if (a.anzahlVoll == 0 && a.anzahlAnbruch == 0)
        return std::nullopt;
    return a;
}

std::optional<Aufteilung> ZugangEingegeben(
    const Decimal& menge, const Decimal& voll, const Decimal& proPack, const Decimal& anbruch)
{
    const Decimal m = gerundet(menge);
    const Decimal p = gerundet(proPack);
    // The upper limit on full units also keeps the later cast to int in range.
    if (m <= Decimal() || !voll.isWhole() || voll.isNegative() || voll > Decimal(1000000) || p.isNegative()
        || (anbruch != Decimal() && anbruch != Decimal(1)))
        return std::nullopt;
    Aufteilung a;
    a.anzahlVoll = int(voll.toInteger(Rounding::HalfEven));
    a.mengeProPack = a.anzahlVoll > 0 ? p : Decimal();
    a.anzahlAnbruch = anbruch.isZero() ? 0 : 1;
    a.rest = m - a.mengeProPack * Decimal::fromInteger(a.anzahlVoll);
    // The partial unit and the rest must agree. For 10 as 3 units of 3, the rest of 1 needs a
    // partial unit; without one the split is refused. 3 units of 4 leave -2 and are refused too.
    if ((a.anzahlVoll > 0 && p.isZero()) || a.rest.isNegative() || (a.anzahlAnbruch == 1) != (a.rest > Decimal()))
        return std::nullopt;
    return a;
}

Decimal Einzelgewicht(const Artikelgewicht& a, qint32 mengeneinheitID, const std::optional<Decimal>& faktorKG)
{
    // A factor of 0 or below counts as missing, which also rules out a division by zero further
    // down.
    const auto bekannt = [](const std::optional<Decimal>& f) { return f && *f > Decimal(); };
    if (a.gewicht <= Decimal())
        return bekannt(faktorKG) ? *faktorKG : Decimal(1);
    // An article of 24 kg whose unit has factor 25 weighs 24 × 50 / 25 = 48 in a unit with factor
    // 50. Multiplying first leaves the division as the last step, so its rounding error is not
    // multiplied.
    if (mengeneinheitID != a.mengeneinheitID && bekannt(faktorKG) && bekannt(a.faktorKG))
        return (a.gewicht * *faktorKG).divided(*a.faktorKG, Rounding::HalfEven);
    return a.gewicht;
}

Decimal Gewicht(const Gewichtsangaben& g, const Decimal& menge)
{
    const Decimal einzel = g.einzelgewicht.isZero() ? Decimal(1) : g.einzelgewicht;
    Decimal gewicht = menge * einzel;
    if (g.dichteJN && !g.dichte.isZero())
        gewicht = gewicht * g.dichte;
    // Rounded once at the end, so the density works on the unrounded product.
    return gerundet(gewicht);
}

Decimal Gesamtgewicht(const Gewichtsangaben& g, const Aufteilung& a)
{
    // The weight of one full unit is rounded before it is multiplied. Weighing the whole quantity
    // at once could differ from the sum of the rows by rounding.
    Decimal summe = Gewicht(g, a.mengeProPack) * Decimal::fromInteger(a.anzahlVoll);
    if (a.anzahlAnbruch > 0)
        summe += Gewicht(g, a.rest);
    return summe;
}

void ZugangBefuellen(Zugang& z, const Gewichtsangaben& g, const Aufteilung& a)
{
    // Rebuilt from the split, so the quantity agrees with the units whatever the entry looked like
    // before rounding.
    z.menge = a.mengeProPack * Decimal::fromInteger(a.anzahlVoll) + a.rest;
    z.mengeProPack = a.mengeProPack;
    z.faktorKG = 1;
    z.einzelgewicht = g.einzelgewicht.isZero() ? Decimal(1) : g.einzelgewicht;
    z.dichte = g.dichteJN ? g.dichte : Decimal();
    z.gesamtgewicht = Gesamtgewicht(g, a);
}

Decimal Entnahmegewicht(const Decimal& einheitMenge, const Decimal& einheitGewicht, const Decimal& menge)
{
    if (einheitMenge <= Decimal())
        return Decimal();
    // Taking the whole unit returns its recorded weight without a division. Part of it is a
    // proportional share: 4 out of 10 weighing 25.3 kg gives 10.12 kg.
    if (menge == einheitMenge)
        return gerundet(einheitGewicht);
    return (einheitGewicht * menge).divided(einheitMenge, 4, Rounding::HalfEven);
}

int ZugangHindernis(const std::optional<Decimal>& menge, const std::optional<Decimal>& einheiten)
{
    if (!menge || !einheiten)
        return 15;
    if (menge->isNegative() || einheiten->isNegative())
        return 22;
    // The limit must be tested before the cast to int below. A quantity of 0 passes these checks
    // and is caught by the split as 217.
    if (!einheiten->isWhole() || einheiten->isZero() || *einheiten > Decimal(1000000))
        return 218;
    if (!ZugangAufteilen(*menge, int(einheiten->toInteger(Rounding::HalfEven))))
        return 217;
    return 0;
}

bool UebernahmeMoeglich(const Decimal& auswahl, const Decimal& menge)
{
    return auswahl > Decimal() && menge >= kKleinsteMenge && menge <= auswahl;
}

int UebernahmeHindernis(const Decimal& auswahl, const std::optional<Decimal>& menge, bool zusammenfassen)
{
    // The order decides which message appears when several apply. Without merging, 0 comes back
    // under the same limits as in UebernahmeMoeglich, so the two must be changed together.
    if (auswahl <= Decimal())
        return 48;
    if (!menge)
        return 15;
    if (menge->isNegative())
        return 22;
    if (*menge < kKleinsteMenge)
        return 217;
    if (*menge > auswahl)
        return 215;
    if (zusammenfassen && *menge != auswahl)
        return 216;
    return 0;
}

bool ZusammenfassenMoeglich(int markiert, bool chargeJN, bool chargeGewaehlt)
{
    return markiert >= 2 && (!chargeJN || chargeGewaehlt);
}

namespace {

// Quantity and weight keep the sign of what is passed in; the direction is carried by abgang
// alone. Weight and total price are shares for the quantity taken, the price rounded to 2
// decimals.
Entnahme zeile(const Bestandseinheit& e, qint32 art, const Decimal& menge, bool anbruch, bool abgang, const QString& text)
{
    Entnahme z;
    z.buchungsID = e.buchungsID;
    z.buchungsartID = art;
    z.menge = gerundet(menge);
    z.gewicht = Entnahmegewicht(e.menge, e.gewicht, menge);
    z.anbruch = anbruch;
    z.abgang = abgang;
    z.preis = e.preis;
    z.gesamtPreis = (e.preis * menge).rounded(2, Rounding::HalfEven);
    z.buchungstext = text;
    return z;
}

} // namespace

QList<Entnahme> UmbuchungPlanen(
    const QList<Bestandseinheit>& einheiten, const Decimal& menge, bool zusammenfassen, qint32 buchungsartID, const QString& text)
{
    QList<Entnahme> zeilen;
    // Merging ignores menge and buchungsartID: the checked units go whole, under the two fixed
    // transfer types.
    if (zusammenfassen) {
        Entnahme zugang;
        zugang.buchungsartID = Buchungsart::UmbuchungZugang;
        zugang.buchungstext = text;
        int genommen = 0;
        for (const Bestandseinheit& e : einheiten) {
            if (!e.markiert || e.menge <= Decimal())
                continue;
            const Entnahme ab = zeile(e, Buchungsart::UmbuchungAbgang, e.menge, true, true, text);
            zeilen.append(ab);
            // Quantity, weight and total price are summed from the outgoing rows, so both sides
            // balance exactly. Source id and single price cannot be summed and stay those of the
            // last unit taken.
            zugang.buchungsID = e.buchungsID;
            zugang.menge += ab.menge;
            zugang.gewicht += ab.gewicht;
            zugang.gesamtPreis += ab.gesamtPreis;
            zugang.preis = e.preis;
            ++genommen;
        }
        if (genommen < 2)
            return {};
        zeilen.append(zugang);
        return zeilen;
    }
    // For 9 out of checked units of 5, 8 and 10, the first gives 5 whole, the second 4 as a
    // partial take, and the third is not touched. If the units hold less than asked, the rows
    // cover just what they hold.
    Decimal offen = gerundet(menge);
    for (const Bestandseinheit& e : einheiten) {
        if (offen <= Decimal())
            break;
        if (!e.markiert || e.menge <= Decimal())
            continue;
        const Decimal x = offen < e.menge ? offen : e.menge;
        const bool anbruch = x < e.menge;
        zeilen.append(zeile(e, buchungsartID, x, anbruch, true, text));
        zeilen.append(zeile(e, buchungsartID, x, anbruch, false, text));
        offen -= x;
    }
    return zeilen;
}

Entnahme AbgangPlanen(const Bestandseinheit& e, const Decimal& menge, qint32 buchungsartID, const QString& text)
{
    // A request above the unit's quantity is cut down to it and then counts as a whole take.
    const Decimal x = menge < e.menge ? gerundet(menge) : e.menge;
    return zeile(e, buchungsartID, x, x < e.menge, true, text);
}

std::optional<qint64> Chargenzaehler(const QString& charge)
{
    qsizetype anfang = charge.size();
    // The test against 128 limits the digits to ASCII, as isDigit also accepts those of other
    // scripts. Leading zeros are lost in the number: "A007" gives 7.
    while (anfang > 0 && charge.at(anfang - 1).isDigit() && charge.at(anfang - 1).unicode() < 128)
        --anfang;
    if (anfang == charge.size())
        return std::nullopt;
    bool ok = false;
    const qint64 zaehler = QStringView(charge).mid(anfang).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return zaehler;
}

Decimal Sperrvorschlag(const Decimal& menge, const Decimal& gesperrt, const Decimal& quarantaene, const Decimal& reserviert)
{
    // 100 with 30 blocked, 20 quarantined and 10 reserved leaves 40. When the deductions exceed
    // the quantity, 0 is offered, which SperrmengeGueltig then accepts no entry for.
    const Decimal frei = menge - gesperrt - quarantaene - reserviert;
    return frei > Decimal() ? frei : Decimal();
}

Decimal Freigabevorschlag(const Decimal& gesperrt, const Decimal& quarantaene, Art art)
{
    // Any kind other than QuarantaeneSperre gets the blocked quantity.
    return art == Art::QuarantaeneSperre ? quarantaene : gesperrt;
}

bool SperrmengeGueltig(const Decimal& menge, const Decimal& vorschlag)
{
    return menge > Decimal() && menge <= vorschlag;
}

int Kalenderwoche(const QDate& datum)
{
    // The week can belong to the neighbouring year: 1 January 2021 gives 53, the last week of
    // 2020. An invalid date gives 0.
    return datum.weekNumber();
}

} // namespace tarvik::warehouse::modLagerbuchung
