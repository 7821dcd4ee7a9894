#pragma once

#include "db/TableRow.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tarvik::db {
class UnitOfWork;
}

namespace tarvik::services::document {

// Where a document's position is saved, found in the save's unit of work with the head held:
// from position `ab` up (1 at the least), the first position that holds the same article is
// changed (`nummer`, with the row as read), unless a free number comes first, which a new
// position takes (`freieNummer`); a number held by another article is passed over. So a new
// position takes the first free number after the one shown, also where an earlier one was
// deleted. With `nurGezeigte` only the position `ab` itself is changed when it holds the
// article; otherwise the position is a new one with the first free number from `ab` up.
struct Positionsplatz {
    qint32 nummer = 0; // 0: a new position
    db::TableRow gelesen;
    qint32 freieNummer = 0;
};

// The positions of a document kind: their table, the head's key columns in it (client company
// first) and the column of the position number. Names of the program's own tables only.
struct Positionstabelle {
    QString tabelle;
    QStringList kopfSpalten;
    QString nummer;
};

Positionsplatz PositionsplatzFinden(db::UnitOfWork& unit, const Positionstabelle& t, const QVariantList& kopf, qint32 ab,
    const QString& artikelNr, bool nurGezeigte = false);

} // namespace tarvik::services::document
