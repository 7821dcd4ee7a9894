#pragma once

#include "core/Decimal.h"
#include "warehouse/engine/Erfassung.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}

// What the posting, blocking and release windows do with the database, without widgets: the
// windows gather a receipt, a take or a block as a value and hand it over here; every step that
// writes is one unit of work of its own (run again when the server ends it as a deadlock victim),
// so a refusal leaves nothing of it behind. Refusals reach the caller as Lagerfehler.
namespace tarvik::warehouse::modBuchungserfassung {

namespace lb = modLagerbuchung;

// The flags of a posting type (zrp_BuchungsartenAuswerten).
struct Buchungsartflags {
    bool wareneingangssperre = false;
    bool umbuchung = false;
    bool abgang = false;
    bool zugang = false;
    bool transportBest = false;
    bool dsPreis = false;
    bool ekPreis = false;
    bool vkPreis = false;
    bool protokollierung = false;
    qint32 sperrgrundID = -1; // -1: none
};
// Nothing when the posting type has no row.
std::optional<Buchungsartflags> BuchungsartAuswerten(db::Database& db, qint32 mandant, qint32 buchungsartID);

// The tabs of the posting window.
enum class Reiter : int {
    Keiner = -1, // no posting type chosen: every entry stays locked
    Zugang = 0, // receipt
    Umbuchung = 1, // transfer or issue
    Einlagern = 2, // placing on bins and posting
};

// Which tab a posting type opens and what it unlocks there.
struct Reiterwahl {
    Reiter reiter = Reiter::Keiner;
    bool ausBestellung = false; // receipt against purchase-order positions: their articles, the supplier free
    bool preiseFrei = false; // price, price unit and currency may be entered
    bool umbuchung = false; // the unit list has check boxes and units may be merged
};
// The rules in their order, a later one overriding an earlier: receipt without issue → receipt
// tab; transfer → transfer tab; issue → transfer tab; type 8 with receipt → receipt tab from
// purchase orders.
Reiterwahl ReiterWaehlen(qint32 buchungsartID, const Buchungsartflags& flags);

// The weight data of an article (zrp_Artikelgewicht); nothing without a row.
struct Artikelgewicht {
    bool dichteJN = false;
    Decimal dichte = 1;
    lb::Artikelgewicht gewicht; // its weight in its quantity unit
};
std::optional<Artikelgewicht> ArtikelgewichtLesen(db::Database& db, qint32 mandant, const QString& artikelNr);
// The article's default pack and packaging (zrp_Artikelpackmittel): 0 where none.
std::pair<qint32, qint32> ArtikelpackmittelLesen(db::Database& db, qint32 mandant, const QString& artikelNr);

// A batch of an article (zrp_mod_LG_ArtikelCharge).
struct Charge {
    QString charge;
    QDate verfalldatum;
    QString chargeLieferant;
};
QList<Charge> ChargenLesen(db::Database& db, qint32 mandant, const QString& artikelNr);

// A stock unit a transfer, an issue, a block or a release can take from, as the lists show it.
struct Einheit {
    qint64 buchungsID = 0;
    Decimal menge;
    Decimal frei; // what a take may take (transfer, issue), the free quantity (block)
    Decimal gesperrt;
    Decimal quarantaene;
    Decimal reserviert;
    Decimal gewicht;
    Decimal faktorKG = 1;
    Decimal preis;
    QString charge;
    QDate verfalldatum;
    qint32 mengeneinheitID = 0;
    QString mengeneinheit;
    bool anbruch = false;
    lb::Lagerort ort;
    QString standort, lager, lagerbereich, lagerzone;
    QString chargeLieferant;
};
// The units of an article a take can come from: of one batch (and expiry date) for a batch
// article, else all (zrp_mod_LG_ArtikelUmbuchen / …UmbuchenCharge).
QList<Einheit> EinheitenLesen(
    db::Database& db, qint32 mandant, const QString& artikelNr, bool chargeJN, const QString& charge, const QDate& verfall);
// Which units the block and release windows list (@bytArt of zrp_mod_LG_ArtikelFreigabe).
enum class Freigabeliste : quint8 {
    Gesperrt = 0, // units with blocked stock (release)
    Quarantaene = 1, // units with quarantined stock (release)
    Sperrbar = 2, // units with stock neither blocked, quarantined nor reserved (block)
};
// The units of an article in a warehouse for one of these lists (zrp_mod_LG_ArtikelFreigabe).
QList<Einheit> FreigabeEinheitenLesen(
    db::Database& db, qint32 mandant, const QString& artikelNr, qint32 standortID, qint32 lagerID, Freigabeliste liste);

// A scratch row as the placing list shows it (zrp_tmpLagerbuchung).
struct Zeile {
    qint64 tmpBuchungsID = 0;
    QString artikelNr;
    lb::Lagerort ort;
    QString standort, lager, lagerbereich, lagerzone;
    QString charge;
    QDate verfalldatum;
    Decimal gewicht;
    Decimal menge;
    qint32 mengeneinheitID = 0;
    QString mengeneinheit;
};
// The scratch rows of this log-in (the user's rows of another log-in are not its).
QList<Zeile> ZeilenLesen(const Session& session, db::Database& db);

// A bin of a zone that can take units (zrp_StellplaetzeLagerbuchung).
struct Stellplatz {
    QString name;
    Decimal frei, belegt, max;
};
QList<Stellplatz> StellplaetzeLesen(
    const Session& session, db::Database& db, const lb::Lagerort& zone, bool teilbelegt, bool mischstellplatz);

// --- writing --------------------------------------------------------------------------------

// The scratch rows of a split receipt; their numbers.
QList<qint64> ZugangUebernehmen(const Session& session, db::Database& db, const lb::Zugang& zugang, const lb::Aufteilung& a);
// The scratch rows of a transfer (outgoing and incoming rows as planned); their numbers.
QList<qint64> UmbuchungUebernehmen(const Session& session, db::Database& db, const QList<lb::Entnahme>& zeilen);
// An issue: its scratch row is written and committed at once, alone; when the commit refuses
// or fails, the row is deleted again and the Lagerfehler reaches the caller.
lb::Buchungsergebnis AbgangBuchen(
    const Session& session, db::Database& db, const lb::Entnahme& entnahme, bool protokollierung, bool transport);

// Where the incoming rows go: every positive row of this log-in (`ohneStellplatz`: those on no
// bin), or one row (a bin by drag and drop).
void LagerortSetzen(const Session& session, db::Database& db, const lb::Lagerort& ort, bool ohneStellplatz = false);
void StellplatzSetzen(const Session& session, db::Database& db, qint64 tmpBuchungsID, const lb::Lagerort& ort);
// Deletes one scratch row, or all of this log-in's.
void ZeileLoeschen(const Session& session, db::Database& db, qint64 tmpBuchungsID);
void ZeilenLoeschen(const Session& session, db::Database& db);

// Whether a row of weight `gewicht` may be placed on a bin with `frei` kg left: `aufDiesem` the row
// lies on that bin already (placing it again is refused while anything is planned there),
// `aufAnderem` it lies on another bin (only its own weight counts), else the weight already
// planned there by every scratch row counts with it.
bool StellplatzPasst(const Session& session, db::Database& db, const lb::Lagerort& platz, const Decimal& frei,
    const Decimal& gewicht, bool aufDiesem, bool aufAnderem);

// Commits this log-in's scratch rows with kind `art` (2 blocked receipt, 4 free); a posted
// receipt batch number raises its key's counter in the same unit of work.
lb::Buchungsergebnis Verbuchen(const Session& session, db::Database& db, lb::Art art, bool protokollierung, bool transport,
    const QList<lb::Chargennummer>& chargennummern);

// Blocks (positive) or releases (negative) a quantity of a unit as kind 7 or 8; the unit, the
// article's totals and the batch account move by the quantity the engine really moved, which it
// returns.
Decimal Sperren(const Session& session, db::Database& db, qint64 buchungsID, const Decimal& menge, lb::Art art);

} // namespace tarvik::warehouse::modBuchungserfassung
