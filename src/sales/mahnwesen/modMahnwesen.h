#pragma once

#include "sales/kette/Verkaufskette.h"

namespace tarvik::sales::modMahnwesen {

// A dunning notice: the dunning level applied to an invoice at a site.
struct Mahnung {
    qint32 mandant = 0;
    qint32 standort = 0;
    qint32 mahnstufeID = 0;
    qint64 rechnungsNr = 0;
    qint32 rechnungsJahr = 0;
};

// Message numbers of dunning.
namespace Meldung {
constexpr qint32 KeineStufe = 11; // no level chosen
constexpr qint32 Erstellt = 400;
constexpr qint32 NichtErstellt = 401;
constexpr qint32 Doppelt = 403; // the invoice has a notice of this level
constexpr qint32 Gesperrt = 999; // the level is blocked
} // namespace Meldung

// Writes a notice (not settled, dated now, by the session's user) in a unit of work of its own
// on the connection given; the program's shared connection is used as it is, never replaced.
// A level that is missing (11) or blocked (999) is Abgelehnt; a notice of the same level for the
// invoice is Fehlgeschlagen with message 403; any other failure with the log book's texts.
modVerkauf::Ergebnis MahnungErstellen(db::Database& db, const Session& session, const Mahnung& mahnung);

// What the log book names when a step of the module failed: its function and its entry.
struct Protokoll {
    const char* funktion;
    const char* eintrag; // UTF-8
};

// Deletes the notice; true when a row went. A failure throws; the caller logs it as
// kLoeschenProtokoll says.
bool MahnungLoeschen(db::Database& db, const Mahnung& mahnung);
inline constexpr Protokoll kLoeschenProtokoll { "MahnungLoeschen aus Modul: modMahnwesen", "Fehler beim Löschen der Mahnung" };

// Sets the settled mark of the notice; true when a row was found. A failure throws; the caller
// logs it as kErledigtProtokoll says.
bool MahnungErledigtJN(db::Database& db, const Mahnung& mahnung, bool erledigt);
inline constexpr Protokoll kErledigtProtokoll { "MahnungErledigtJN aus Modul: modMahnwesen",
    "Fehler beim setzten des Kennzeichen ErledigtJN" };

} // namespace tarvik::sales::modMahnwesen
