#pragma once

#include "core/Decimal.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace tarvik::db {
class Database;
class RowSet;
} // namespace tarvik::db

namespace tarvik::evaluations {

// One node of an evaluation tree as the windows show it: text, picture keys, whether it opens
// expanded, and for a document node of the batch tracing what a click on it needs.
struct Knoten {
    QString text;
    QString bild;
    QString auswahlbild;
    bool offen = false;
    // a document node: its number and year, and whether it is a purchase order
    bool beleg = false;
    qint64 belegNr = 0;
    qint64 belegJahr = 0;
    bool einkauf = false;
    QList<Knoten> kinder;
};

// A label of a node kind in a language, "Not Entry in Database" when the table has no row.
using Beschriftung = std::function<QString(int id)>;

namespace modBestand {

// How deep the tree goes below the sites: 0 batch rows of each site, 1 warehouses, 2 areas,
// 3 zones, 4 bins.
enum Tiefe { Standorte = 0, Lager = 1, Lagerbereiche = 2, Lagerzonen = 3, Stellplaetze = 4 };

struct Uebersicht {
    QList<Knoten> wurzeln; // empty: "Nichts gefunden ..."
    // totals over the site rows: stock, reserved, quarantine, blocked, earmarked, availability
    std::array<Decimal, 6> summen {};
};

// The stock tree of an article (one batch when `charge` is not empty) down to `tiefe`: the
// article's stock units are read once and summed in memory per place of every level shown and
// per place and batch, as the level procedures (evaluations::Bestand) sum them, so each node gets
// exactly the rows the level's procedure gives for its place; places and batches come in the
// order of their ids and names. A place level without rows shows the batch rows of the place
// above (a warehouse level without rows leaves the site without children); a bin row without a
// bin name shows the batch rows of its zone. `label` gives the quantity labels (1 stock,
// 2 blocked, 3 quarantine, 4 reserved, 5 earmarked, 7 batch), each read once.
Uebersicht Aufbauen(
    db::Database& db, qint32 mandant, const QString& artikel, const QString& charge, Tiefe tiefe, const Beschriftung& label);

// A quantity as the tree and the totals show it: German, as many places as it needs.
QString Zahl(const Decimal& wert);

} // namespace modBestand

namespace modChargenverfolgung {

// The tracing rows of zrp_mod_ST_Chargenfuehrung as a tree: a batch node for every run of rows
// of one batch (a batch that comes back after another opens a second node; a first row with an
// empty batch opens its own node), below it a document node per row with its information
// nodes. `einkauf`: the purchase rows. `chargeGewaehlt`: every document node opens expanded.
// A single row opens its batch node expanded. `label` gives the labels 0 to 9 as they stand
// before their value (each read once).
QList<Knoten> Aufbauen(const db::RowSet& rs, bool einkauf, bool chargeGewaehlt, const Beschriftung& label);

} // namespace modChargenverfolgung

} // namespace tarvik::evaluations
