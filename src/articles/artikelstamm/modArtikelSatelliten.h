#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}

namespace tarvik::articles::modArtikelSatelliten {

// The article's rows beside its main row, one table per tab of the article window: 1 foreign
// languages (one row per language), 2 purchase, 3 sales, 4 stock settings, 5 packing, 6
// dangerous goods (at most one row each per client company and article number).
struct Tabelle {
    int tab = 0;
    const char16_t* name; // the table
    const char16_t* kennzeichen; // the main row's flag set when edit mode creates a missing row; empty: none
    bool grundUnberuehrt; // a change leaves AenderungsgrundID as it is (else it writes 0)
    bool anwenderKonvertiert; // Anwender is written as a text for the database (else as it stands)
    const char16_t* ladeprozedur; // the loader (procedures.h)
    const char16_t* logFunktion; // the log book's function text, followed by the window's name
    const char16_t* logEintrag; // the log book's entry text, followed by the article number
};

// The table of a tab (1 .. 6); throws std::out_of_range for any other.
const Tabelle& tabelle(int tab);

// Column values of a tab's own columns, in the order they are written; the names are the
// window's fixed bindings.
using Werte = QList<std::pair<QString, QVariant>>;

struct Ergebnis {
    enum class Art {
        Gespeichert, // written; `meldungen` are the messages to confirm with, in this order
        Abgelehnt, // not written; `meldung` (a message number) or `text` says why
        Fehler, // the database refused; nothing written; number and description for the log
    };
    Art art = Art::Gespeichert;
    QList<int> meldungen;
    bool eingefuegt = false; // a new row
    bool kennzeichenGesetzt = false; // the main row's flag was set
    int meldung = 0;
    QString text;
    qint32 fehlerNummer = 0;
    QString beschreibung;
};

// Saves the tab's row of the session's client company's article `artikelNr` in one unit of
// work, as an explicit upsert:
// - no main row of that number: refused (the first tab is saved first), nothing written;
// - the row exists (foreign languages: never, each save adds a language): changed, with
//   DatumAenderung, AenderungsAnwender and AenderungsgrundID 0 (the sales row keeps its reason);
//   message 1;
// - it does not exist: inserted with Mandant, ArtikelNr (as typed), DatumAnlage and Anwender, the
//   stock row with its totals 0; message 0. In edit mode (`bolAnlegen` false) the main row's flag
//   of the table is set in the same unit, and for the tables that say so message 1 follows.
// The stock totals are never written on a change.
Ergebnis Speichern(Session& session, db::Database& db, int tab, const QString& artikelNr, const Werte& werte, bool bolAnlegen);

// Deletes the tab's row of the article (tab 1: the language `spracheId`) in one unit of work.
// The stock row is refused with message 28 while the article has stock (its totals are not all
// 0); a refusal of the database because other rows refer to the row is message 28 as well.
// Gespeichert when a row was deleted; Abgelehnt with `text` when there was none.
Ergebnis Loeschen(Session& session, db::Database& db, int tab, const QString& artikelNr, const QVariant& spracheId = {});

// The picture stored with a hazardous-substance mark (`gefahrstoff` true) or a dangerous-goods
// mark of the session's client company; empty when the mark has none.
QByteArray KennzeichenBild(const Session& session, db::Database& db, bool gefahrstoff, const QVariant& id);

} // namespace tarvik::articles::modArtikelSatelliten
