#pragma once

#include "services/frame/FieldBinding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class TableCursor;
} // namespace tarvik::db

// What the article window does with data, without its widgets: the rows beside the main row as
// the window declares them (and the loaders read them), the foreign names added and deleted,
// the boxes a tab's save requires and its marking marks, and the pictures of the marks.
namespace tarvik::articles::modArtikelstamm {

// The tabs of the article window, in the order of its tab control.
namespace Register {
enum Tab : int { Artikelstammdaten, Sprache, Einkauf, Verkauf, Lager, Packmittel, Sicherheit, Preise, Bemerkungen };
}

// A number of a row as a list shows it: German notation with thousands grouped and as many places
// as it has; `wennNull` for Null.
QString Zahltext(const QVariant& value, const QString& wennNull = {});
// A key chosen as text: a whole number in its plain spelling as a number, any other text as it
// stands.
QVariant Schluessel(const QString& text);

// The article's rows beside its main row that hold at most one row per article: purchase,
// sales, stock settings, packing and dangerous goods, each on its tab and saved by that tab
// alone, with its fields in the order they are shown (a value a dependent list hangs on before
// that list's value). Every column of these tables that the program reads or writes is named
// here only.
QList<services::frame::SatelliteTable> Satelliten();
// The table of a tab (Einkauf … Sicherheit); throws std::out_of_range for another tab.
const services::frame::SatelliteTable& Satellit(int tab);

// Adds the name of the session's client company's article `artikelNr` in the language
// `spracheId`, in one unit of work. False, and nothing written, when the client company has no
// article of that number; a language the article has already is refused by the database
// (DbError Integrity).
bool SpracheHinzufuegen(Session& session, db::Database& db, const QString& artikelNr, const QVariant& spracheId,
    const QString& kurz, const QString& lang);
// Deletes the article's name in the language `spracheId`, in one unit of work; the rows deleted.
// The article's row of that language of the session's client, for the deletion service (no row
// when another workstation deleted it meanwhile: the deletion then fails as the service reports).
std::unique_ptr<db::TableCursor> SpracheZeile(
    const Session& session, db::Database& db, const QString& artikelNr, const QVariant& spracheId);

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

// The picture stored with a hazardous-substance mark (`gefahrstoff` true) or a dangerous-goods
// mark of the session's client company; empty when the mark has none.
QByteArray KennzeichenBild(const Session& session, db::Database& db, bool gefahrstoff, const QVariant& id);

} // namespace tarvik::articles::modArtikelstamm
