#pragma once

#include "articles/artikelstamm/modArtikelSatelliten.h"
#include "db/RowSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}

// What the article window does with data, without its widgets: the tabs' rows read for an
// article, the two lists' lines, the values a tab's save writes as read from what its boxes
// hold, and the boxes a tab's save requires and its marking marks. The window gathers the boxes'
// contents and shows the results.
namespace tarvik::articles::modArtikelstamm {

// A number of a row as a tab shows it: German notation with as many places as it has;
// `wennNull` for Null.
QString Zahltext(const QVariant& value, const QString& wennNull = {});
// An amount: thousands grouped, exactly two places ("1.234,50"); empty for Null.
QString Betragtext(const QVariant& value);
// A key or bound value chosen as text: a whole number in its plain spelling as a number, any
// other text as it stands.
QVariant Schluessel(const QString& text);

// The rows of a loader (procedures.h) for the session's client company's article `artikelNr`.
db::RowSet Laden(const Session& session, db::Database& db, const QString& prozedur, const QString& artikelNr);

// A line of a list: its cells and its key (empty: none).
struct Listenzeile {
    QStringList zellen;
    QString schluessel;
};
// The article's foreign names (lvView): language id, language, short and long name; keyed by
// the language id.
QList<Listenzeile> Sprachzeilen(const Session& session, db::Database& db, const QString& artikelNr);
// The price-list positions naming the article (lvPreise): list, from, to, price, discount and
// "X" for a natural discount and a lock; a Null shows as an empty cell.
QList<Listenzeile> Preiszeilen(const Session& session, db::Database& db, const QString& artikelNr);

// What a box holds as the window gathers it: a text box its text, a combo its chosen value
// (empty when none), a check box "1" or "0".
using Eingaben = QHash<QString, QString>;
// The boxes whose contents the save of tab `tab` (1 .. 6) reads; none for the others.
QStringList Eingabefelder(int tab);
// The values the save of tab `tab` writes, in the order of its columns, from `eingaben`. A
// number box that holds no number makes `unlesbar` the name of the first such box (the save
// stops); otherwise `unlesbar` is emptied.
modArtikelSatelliten::Werte Werte(const Session& session, int tab, const Eingaben& eingaben, QString& unlesbar);

// What the required and marked boxes of a tab depend on.
struct Tabzustand {
    bool neu = false; // create mode
    bool natural = false; // chkNaturalrabattJN ticked
    bool charge = false; // chkChargenfuehrung ticked
    bool dispo = false; // chkDispoJN ticked
    bool packmittel = false; // a packing means chosen
    bool verpackung = false; // a packing type chosen
};
// The boxes of the main row that every save of it needs.
QStringList Hauptfelder();
// The boxes the save of tab `tab` requires.
QStringList Pflichtfelder(int tab, const Tabzustand& zustand);
// The boxes the function "mark" marks on tab `tab`.
QStringList Markierfelder(int tab, const Tabzustand& zustand);

} // namespace tarvik::articles::modArtikelstamm
