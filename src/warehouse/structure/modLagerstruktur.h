#pragma once

#include "core/Decimal.h"
#include "db/RowSet.h"

#include <QDateTime>
#include <QString>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}

// Areas, zones and single bins of the warehouse structure, saved and deleted for the session's
// client company (no widgets). Every save is one unit of work; a new area or zone draws its
// number ("LGBer", "LGZon") inside it.
namespace tarvik::warehouse::modLagerstruktur {

// The areas of a warehouse and the zones of an area, as their lists show them (id, name, lock,
// lock date, stocktaking mark and date; zones with their counts), in the order of their ids.
db::RowSet Bereiche(db::Database& db, qint32 mandant, qint32 lagerID);
db::RowSet Zonen(db::Database& db, qint32 mandant, qint32 lagerID, qint32 lagerbereichID);

struct Ergebnis {
    qint32 id = 0; // the area or zone saved
    bool neu = false; // added (else changed)
    bool alsNeu = false; // a change whose row had vanished, saved as a new row
};

struct Bereich {
    qint32 standortID = 0;
    qint32 lagerID = 0;
    qint32 lagerbereichID = 0; // 0: new
    QString name;
    bool sperre = false;
    QDateTime datumSperre;
};
Ergebnis BereichSpeichern(const Session& session, db::Database& db, const Bereich& bereich, qint32 aenderungsgrundID);

struct Zone {
    qint32 standortID = 0;
    qint32 lagerID = 0;
    qint32 lagerbereichID = 0;
    qint32 lagerzoneID = 0; // 0: new
    QString name;
    qint32 gaenge = 0;
    qint32 kanaele = 0;
    qint32 seiten = 0;
    bool sperre = false;
    QDateTime datumSperre;
};
Ergebnis ZoneSpeichern(const Session& session, db::Database& db, const Zone& zone, qint32 aenderungsgrundID);

struct Stellplatz {
    qint32 standortID = 0;
    qint32 lagerID = 0;
    qint32 lagerbereichID = 0;
    qint32 lagerzoneID = 0;
    QString name;
    bool aendern = false; // the bin chosen in the list is changed (else a new one is added)
    qint32 gang = 1;
    qint32 fach = 1;
    qint32 ebene = 1;
    Decimal laenge;
    Decimal hoehe;
    Decimal breite;
    qint32 packmittelID = 0;
    qint32 mengeneinheitID = 0;
    Decimal gewichtMax = 1000;
    bool mischstellplatz = false;
    bool sperre = false;
    QDateTime datumSperre;
};
// A new bin starts empty (load 0, capacity left = capacity); a change keeps name, position and
// load and sets the capacity left anew. A bin under stocktaking is refused (Lagerfehler 204), a
// name the zone has already on adding (DbError Integrity, message 21).
Ergebnis StellplatzSpeichern(const Session& session, db::Database& db, const Stellplatz& platz, qint32 aenderungsgrundID);

// Deletes an area, a zone or a bin of the session's client; false when there was none. Rows
// that still have children or stock are refused by the database (DbError Integrity, message 28);
// a bin that still carries stock (a unit with a quantity, or a load) by this routine
// (Lagerfehler 28), as the units name their bin without a key.
bool BereichLoeschen(const Session& session, db::Database& db, qint32 lagerID, qint32 lagerbereichID);
bool ZoneLoeschen(const Session& session, db::Database& db, qint32 lagerID, qint32 lagerbereichID, qint32 lagerzoneID);
bool StellplatzLoeschen(
    const Session& session, db::Database& db, qint32 lagerID, qint32 lagerbereichID, qint32 lagerzoneID, const QString& name);

} // namespace tarvik::warehouse::modLagerstruktur
