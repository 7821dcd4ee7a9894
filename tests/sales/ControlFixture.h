#pragma once

#include "ChainFixture.h"
#include "sales/reservierung/modReservierung.h"

namespace tarvik::test {

// The chain fixture with a rack warehouse 2 "Regal" at site 1: area 1 "Gang A" with zone 1
// "Zone 1" and its bins "01-01" and "01-02", area 2 "Gang B" without zones. Units are received
// anywhere in it by the stock engine.
class ControlFixture : public ChainFixture {
public:
    ControlFixture();

    // A unit of `menge` of `artikel` at warehouse, area, zone (0: none) and bin ("": none).
    qint64 einheitAn(const QString& artikel, const char* menge, qint32 lager, qint32 bereich = 0, qint32 zone = 0,
        const QString& stellplatz = {}, const QString& charge = {});

    // Position 1 of order `a` (article "A", its warehouse), natural rebate "NR" of `nrMenge`.
    sales::modReservierung::Position position(
        const sales::modAuftrag::Auftrag& a, const char* menge, qint32 lager = 1, const char* nrMenge = "0");

    // Reserves in a unit of work of its own and commits it when reserved.
    sales::modReservierung::Ergebnis reservieren(
        const sales::modReservierung::Position& p, qint64 einheit, const char* menge, bool nr = false);

    // A unit's reserved quantity, and the sum of its reservation rows.
    Decimal reserviert(qint64 einheit);
    Decimal zeilen(qint64 einheit);
    qint64 status(const sales::modAuftrag::Auftrag& a, bool positionen = false);
    void setzeStatus(const sales::modAuftrag::Auftrag& a, qint32 status);
};

} // namespace tarvik::test
