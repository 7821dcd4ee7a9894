#pragma once

#include "core/Decimal.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QList>
#include <QString>
#include <optional>

// The arithmetic of the posting window's entries, without widgets or database: how a receipt is
// split into units and weighed, what a transfer or an issue takes from which unit, when a take is
// possible, and which counter a posted batch number stands for. The window shows what these
// return and hands the values to the stock engine; nothing here is rounded to what a box shows.
namespace tarvik::warehouse::modLagerbuchung {

// A receipt split into units: `anzahlVoll` full units of `mengeProPack`, then at most one
// partial unit holding `rest`. Full units and rest always add up to the received quantity.
struct Aufteilung {
    int anzahlVoll = 0;
    Decimal mengeProPack;
    int anzahlAnbruch = 0; // 0 or 1
    Decimal rest;
};

// Splits a received quantity into the number of units asked for: each full unit holds the whole
// part of quantity / units and a partial unit takes what is left; asking for as many units as
// the quantity or more gives units of 1. Nothing for a quantity or a number of units of 0 or
// below, or a quantity that makes no full unit and no rest.
std::optional<Aufteilung> ZugangAufteilen(const Decimal& menge, int einheiten);

// The split as the person's boxes give it: `voll` full units of `proPack` each and `anbruch`
// partial units (0 or 1) holding what is left of `menge`. Nothing unless it adds up to the
// quantity: whole numbers of units (full ones up to 1,000,000), something in every unit, a
// partial unit only with something left over and nothing left over without one.
std::optional<Aufteilung> ZugangEingegeben(
    const Decimal& menge, const Decimal& voll, const Decimal& proPack, const Decimal& anbruch);
// The message that refuses a split whose units do not add up to the quantity.
inline constexpr int kMeldungEinheitenOhneMenge = 213;

// Why a receipt of `menge` in `einheiten` units (none: the box holds no number) cannot be split,
// as the number of the message that says so, 0 when it can: 15 no number, 22 a negative one, 218
// a number of units that is no whole number from 1 to 1,000,000, 217 no quantity above 0.
int ZugangHindernis(const std::optional<Decimal>& menge, const std::optional<Decimal>& einheiten);

// The one weight rule of the stock: a quantity weighs quantity × single weight, the single weight
// being the kilograms one unit of the quantity's unit weighs (× the density for an article that
// is weighed by its density). A receipt weighs its units by it; a transfer, a withdrawal and a
// delivery take their share of the unit's weight (Entnahmegewicht), so every unit keeps the
// weight its receipt gave it.

// The single weight of an article in a quantity unit: the article's weight is the kilograms one
// unit of its own quantity unit weighs (Sack of 25 kg: 25, never times the unit's kg factor
// again). In another unit it goes by the two units' kg factors where both have one (the Sack
// article in kg: 1), else it stays the article's. An article without a weight weighs what the
// unit's kg factor says, 1 without one.
struct Artikelgewicht {
    Decimal gewicht; // kilograms per unit of the article's quantity unit; 0: none recorded
    qint32 mengeneinheitID = 0; // the article's quantity unit
    std::optional<Decimal> faktorKG; // its kilograms, none for a unit without
};
Decimal Einzelgewicht(const Artikelgewicht& artikel, qint32 mengeneinheitID, const std::optional<Decimal>& faktorKG);

// The weight data of a receipt in its quantity unit.
struct Gewichtsangaben {
    Decimal einzelgewicht; // kilograms per unit of the quantity (Einzelgewicht); 0 counts as 1
    Decimal dichte; // 0: none
    bool dichteJN = false; // the article is weighed by its density
};

// The weight in kilograms of a quantity: quantity × single weight, × density only when the
// article is weighed by density. Rounded as the engine stores weights.
Decimal Gewicht(const Gewichtsangaben& angaben, const Decimal& menge);

// The total weight of a split receipt: the full units' weights and the rest's weight, each by
// Gewicht, so the rows the engine writes add up to it exactly.
Decimal Gesamtgewicht(const Gewichtsangaben& angaben, const Aufteilung& aufteilung);

// Fills the quantity, split and weight fields of a receipt from its split so that the engine's
// rows weigh what Gewicht gives (a single weight of 0 counts as 1, a density only with its flag;
// the single weight is already in kilograms, so the receipt's kg factor is 1).
void ZugangBefuellen(Zugang& zugang, const Gewichtsangaben& angaben, const Aufteilung& aufteilung);

// The weight of a take of `menge` from a unit of `einheitMenge` weighing `einheitGewicht` kg.
Decimal Entnahmegewicht(const Decimal& einheitMenge, const Decimal& einheitGewicht, const Decimal& menge);

// A stock unit as the transfer and issue list holds it.
struct Bestandseinheit {
    qint64 buchungsID = 0;
    Decimal menge;
    Decimal gewicht;
    Decimal preis;
    bool markiert = false;
};

// Whether a take of `menge` can be taken over: some quantity is chosen, the take is at least
// 0.0001 and not more than the chosen units hold.
bool UebernahmeMoeglich(const Decimal& auswahl, const Decimal& menge);

// Why a take of `menge` (none: the entry is no number) cannot be taken over, as the number of
// the message that says so, 0 when it can: 48 no quantity chosen, 15 no number, 22 a negative
// one, 217 not above 0, 215 more than the chosen units hold (the text is followed by what they
// hold), 216 merged units taken in part (followed by what they hold).
int UebernahmeHindernis(const Decimal& auswahl, const std::optional<Decimal>& menge, bool zusammenfassen);

// Whether the checked units may be merged into one: at least two, and for a batch article a
// chosen batch.
bool ZusammenfassenMoeglich(int markiert, bool chargeJN, bool chargeGewaehlt);

// The scratch rows of a transfer over the checked units, in list order. Without merging each
// unit taken gives an outgoing and an incoming row of the posting type, the units filling the
// quantity one after the other (the last one possibly in part); merging takes every checked unit
// whole as an outgoing row of type 2 and adds one incoming row of type 1 with their sum.
QList<Entnahme> UmbuchungPlanen(const QList<Bestandseinheit>& einheiten, const Decimal& menge, bool zusammenfassen,
    qint32 buchungsartID, const QString& buchungstext = {});

// The outgoing scratch row of an issue of `menge` from one unit.
Entnahme AbgangPlanen(
    const Bestandseinheit& einheit, const Decimal& menge, qint32 buchungsartID, const QString& buchungstext = {});

// The counter a batch number stands for: its trailing digits ("2024-05-17" → 17, "L-0815" →
// 815). Nothing when it does not end in digits or they do not fit 64 bits.
std::optional<qint64> Chargenzaehler(const QString& charge);

// What the block dialog offers for a unit: what a block can take, its quantity neither blocked,
// quarantined nor reserved; what the release dialog offers: its blocked (kind Sperre) or
// quarantined quantity.
Decimal Sperrvorschlag(const Decimal& menge, const Decimal& gesperrt, const Decimal& quarantaene, const Decimal& reserviert);
Decimal Freigabevorschlag(const Decimal& gesperrt, const Decimal& quarantaene, Art art);
// Whether an entered block or release quantity lies above 0 and within what is offered.
bool SperrmengeGueltig(const Decimal& menge, const Decimal& vorschlag);

// The calendar week of a date (ISO 8601: weeks start on Monday, week 1 holds the first Thursday).
int Kalenderwoche(const QDate& datum);

} // namespace tarvik::warehouse::modLagerbuchung
