#pragma once

#include "core/Decimal.h"
#include "db/RowSet.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <set>
#include <utility>

namespace tarvik::db {
class UnitOfWork;
} // namespace tarvik::db

// The rows the stock routines read and write, as the receipt, the transfer, the issue, the
// block and the commit share them: values bound exactly, article totals, batch accounts, bins
// and units read locked and written, journal and transport rows. Inside the engine only.
namespace tarvik::warehouse::modLagerbuchung::bestand {

// --- values ------------------------------------------------------------------------------------

// A quantity read, at four places (0 for Null).
Decimal zahl(const QVariant& v);
// A quantity as it is bound: its exact C text at four places (the engines take it for their
// NUMERIC columns); an amount at two.
QVariant wert(const Decimal& d);
QVariant betrag(const Decimal& d);
// Null for 0, "", an invalid date.
QVariant idOderNull(qint64 id);
QVariant textOderNull(const QString& text);
QVariant datumOderNull(const QDate& date);

// --- the five quantity columns of totals and batch accounts ------------------------------------

struct Summen {
    Decimal lagerbestand;
    Decimal reserviermenge;
    Decimal vormerkungen;
    Decimal sperrmenge;
    Decimal quarantaenemenge;
};

// Adds a signed quantity by kind. Blocking and quarantine move stock within the total and never
// go below zero.
void anwenden(Summen& s, const Decimal& menge, Art art);
// An article's totals, read locked; Lagerfehler 37 when it has no stock data.
Summen artikelLesen(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr);
// The totals of several articles, read locked in one statement in the order of their numbers
// (by the characters' codes on both engines, as std::map and QStringList::sort order them);
// Lagerfehler 37 for the first that has no stock data.
QHash<QString, Summen> artikelLesen(db::UnitOfWork& unit, qint32 mandant, const QStringList& artikelNr);
void artikelSchreiben(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const Summen& s);

struct Charge {
    Summen summen;
    bool neu = false;
    QDate verfalldatum;
    QString chargeLieferant;
};

// A batch account, read locked (a new batch starts at zero and is inserted when written).
Charge chargeLesen(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const QString& charge);
// Several batch accounts (article, batch), read locked in one statement in the order of their
// keys; one without an account starts at zero (neu).
using ChargenSchluessel = std::pair<QString, QString>;
std::map<ChargenSchluessel, Charge> chargenLesen(
    db::UnitOfWork& unit, qint32 mandant, const std::set<ChargenSchluessel>& schluessel);
void chargeSchreiben(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const QString& charge, const Charge& c);

// --- bins ------------------------------------------------------------------------------------------

struct Platz {
    bool vorhanden = false;
    bool inventur = false;
    Decimal max;
    Decimal belegt;
};

// A bin's load, read locked; a place without a bin is not there.
Platz platzLesen(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort);
// Adds a weight to the load: refused on a bin under stocktaking (204) and above the capacity
// (40); the load never goes below zero.
void platzAnwenden(Platz& p, const Lagerort& ort, const Decimal& gewicht);
// Writes the load and the capacity left.
void platzSchreiben(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort, const Platz& p);
// The place of a row of units or scratch rows.
Lagerort ortAus(const db::Row& r);

// --- units -------------------------------------------------------------------------------------

db::RowSet einheitLesen(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID);
// Several units, read locked in one statement in the order of their numbers, each row with its
// BuchungsID. Units, article totals, batch accounts and bins are locked FOR NO KEY UPDATE on
// PostgreSQL (their keys never change), so a new row that names one by its foreign key does
// not wait for them.
db::RowSet einheitenLesen(db::UnitOfWork& unit, qint32 mandant, const QList<qint64>& buchungsIDs);
// What a unit holds neither blocked nor in quarantine: what its reservation and its delivery
// may take.
Decimal frei(const db::Row& r);
// What is free and not reserved for a sales order: what an issue, a transfer or a block may take.
Decimal unreserviert(const db::Row& r);
// Takes quantity and weight (positive values) off a unit that was read locked; the unit's rules
// for broken and empty units apply.
void einheitMindern(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, const db::Row& r, const Decimal& menge,
    const Decimal& gewicht, const Decimal& reservierung);
// Refuses a unit under stocktaking (204).
void inventurPruefen(const db::Row& r, qint64 buchungsID);

// --- journal, transport log, numbers -------------------------------------------------------------

// The journal's INSERT up to its VALUES, and a journal row's values in the order of its columns.
extern const QString kBewegungEinfuegen;
QVariantList bewegungsWerte(const Session& session, qint64 bewegungsID, const Bewegung& b);
void bewegungSchreiben(const Session& session, db::UnitOfWork& unit, qint64 bewegungsID, const Bewegung& b);
void transportSchreiben(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, qint64 transportID);
// `anzahl` consecutive numbers of a range, drawn in the caller's unit of work; returns the first.
qint64 nummernZiehen(db::UnitOfWork& unit, qint32 mandant, const QString& schluessel, qint64 anzahl);
// "?, ?, …" for `n` values.
QString platzhalter(qsizetype n);
// The scratch rows of the session's user with these numbers, read locked in chunks, each in the
// order of their numbers, with the index of its first number.
QList<std::pair<qint64, db::RowSet>> scratchLesen(const Session& s, db::UnitOfWork& unit, const QList<qint64>& ids);

} // namespace tarvik::warehouse::modLagerbuchung::bestand
