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

// The log-book functions of the routines whose failures have a row of their own.
inline const QString kFunktionBuchungseinheiten = QStringLiteral("Buchungseinheiten aus: modLagerbuchung");
inline const QString kFunktionLagerbewegung = QStringLiteral("Lagerbewegung aus: modLagerbuchung");
inline const QString kFunktionTransportprotokoll = QStringLiteral("Transportprotokoll aus: modLagerbuchung");
// The log-book rows of the totals routines (the article's totals, the batch account, the bin's
// load) and of the purchase-order routines a receipt runs: a failure there ends the posting with
// that routine's row (the batch account's entry followed by the article, the bin's by its name,
// the order's by its number).
inline const QString kFunktionArtikelstammLager = QStringLiteral("ArtikelstammLagerBuchen aus: modLagerbuchung");
inline const QString kEintragArtikelstammLager = QStringLiteral("Fehler beim schreiben der Menge im ArtikelstammLager");
inline const QString kFunktionChargenkonto = QStringLiteral("Chargenkonto aus: modLagerbuchung");
inline const QString kEintragChargenkonto = QStringLiteral("Fehler beim schreiben des Chargenkonto zu Artikel:");
inline const QString kFunktionStellplatz = QStringLiteral("StellplatzAktualisieren aus: modLagerbuchung");
inline const QString kEintragStellplatz = QStringLiteral("Fehler beim berechnen des Stellplatzgewicht: Stellplatz:");
inline const QString kFunktionBestellposition = QStringLiteral("EKBestellpositionLieferung aus Modul modEinkauf");
inline const QString kEintragBestellposition = QStringLiteral("Fehler beim Speichern der Liefermenge zu BestellNr=");
inline const QString kFunktionBestellstatus = QStringLiteral("BestellStatusUeberpruefen aus Modul modEinkauf");
inline const QString kEintragBestellstatus = QStringLiteral("Fehler beim überprüfen des Bestellstatus=");
// The scratch list's writers.
inline const QString kFunktionTmpLagerbuchung = QStringLiteral("tmpLagerbuchung aus: modLagerbuchung");
inline const QString kFunktionTmpLagerumbuchung = QStringLiteral("tmpLagerumbuchung aus: modLagerbuchung");
inline const QString kEintragTmpLagerbuchung = QStringLiteral("Fehler beim schreiben der Tabelle tmpLagerbuchung");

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

// Sets columns of several rows of one table, a hundred rows a statement: each column by a CASE
// over the rows' keys (the client's rows, `schluessel` their key columns; `zeilen` each row's
// key values and its columns' values), each value cast to the column's type given beside its
// name, so that both engines take the bound text as a number. The rows changed. Stocktaking
// corrects the units it counted with it too.
qint64 mehrereSchreiben(db::UnitOfWork& unit, const QString& tabelle, qint32 mandant, const QStringList& schluessel,
    const QList<std::pair<QString, QString>>& spalten, const QList<std::pair<QVariantList, QVariantList>>& zeilen);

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

// A unit read locked, as a step that books several quantities on it keeps it in memory: what
// the bookings change, written at the end for all units in one statement.
struct Einheitsstand {
    QString artikelNr;
    QString charge;
    Lagerort ort;
    bool inventur = false;
    Decimal menge;
    Decimal gewicht;
    Decimal reserviert;
    Decimal sperrmenge;
    Decimal quarantaene;
    QVariant ursprung;
    bool anbruch = false;
    qint64 anzahlAnbruch = 0;
    // What its reservation and its delivery may take: neither blocked nor in quarantine.
    Decimal frei() const { return menge - sperrmenge - quarantaene; }
};
Einheitsstand einheitsstand(const db::Row& r);
// The issue rule in memory: quantity, weight and reservation (positive values) leave the unit;
// it becomes broken when it keeps less than it was made with, and a unit left with nothing
// keeps quantity and weight 0.
void mindern(Einheitsstand& e, const Decimal& menge, const Decimal& gewicht, const Decimal& reservierung);
// Writes quantity, weight, reservation and the broken marks of the units given, in one statement
// per 100 units.
void einheitenSchreiben(db::UnitOfWork& unit, qint32 mandant, const std::map<qint64, Einheitsstand>& einheiten);
// Writes the totals of several articles, and of several batch accounts that exist (those that do
// not are inserted one by one), in one statement per 100 rows.
void artikelSchreiben(db::UnitOfWork& unit, qint32 mandant, const std::map<QString, Summen>& summen);
void chargenSchreiben(db::UnitOfWork& unit, qint32 mandant, const std::map<ChargenSchluessel, Charge>& chargen);
// Refuses a unit under stocktaking (204).
void inventurPruefen(const db::Row& r, qint64 buchungsID);

// --- posting types ---------------------------------------------------------------------------------

// The posting types that the rows about to be written name (0: none), held until the unit ends
// so that the posting-types window cannot delete one meanwhile (Dialect::forKeyShare on PostgreSQL;
// its deletion holds the row FOR UPDATE while it looks for rows naming it). A type that is gone
// refuses the posting (37) before anything names it. The lock is shared among postings and
// waited for only by the posting-types window, which locks no stock row, so it closes no circle
// with the lock order of modLagerbuchung.h wherever a routine takes it.
void buchungsartenSperren(db::UnitOfWork& unit, qint32 mandant, const std::set<qint32>& buchungsarten);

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
