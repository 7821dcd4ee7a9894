#pragma once

#include "ChainFixture.h"
#include "sales/belege/modBelege.h"

namespace tarvik::test {

// The chain fixture with documents made by the chain: a packing slip at 40, a delivery note
// posted (80) and an invoice at 90, each of one order of article "A" from a unit of 50.
class DocumentFixture : public ChainFixture {
public:
    // An order of `menge` processed to its packing slip (40); the chain of documents.
    sales::modVerkauf::Belegkette packschein(const char* menge = "10", bool mitVertreter = false);
    // An order processed to its delivery note, posted (80) or not (60).
    sales::modVerkauf::Belegkette lieferschein(const char* menge = "10", bool mitVertreter = false, bool buchen = true);
    // An order invoiced from its posted delivery note (90).
    sales::modVerkauf::Belegkette rechnung(const char* menge = "10", bool mitVertreter = false);

    qint64 status(const QString& tabelle, const QString& nummer, const QString& jahr, qint64 nr, qint32 j);
    qint64 rechnungsstatus(const sales::modVerkauf::Belegkette& k);
    qint64 auftragsstatus(const sales::modVerkauf::Belegkette& k);
    qint64 packscheinstatus(const sales::modVerkauf::Belegkette& k);
    qint64 lieferscheinstatus(const sales::modVerkauf::Belegkette& k);
    // Every head and position of the chain (invoice, delivery note, packing slip, order) reads
    // `status`.
    void alleStatus(const sales::modVerkauf::Belegkette& k, qint64 status);

    // A unit's reserved quantity equals the sum of its reservation rows, for every unit.
    void reservierungenStimmen();

    qint64 einheitA = 0;
};

} // namespace tarvik::test
