#pragma once

#include "services/frame/DocumentKey.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::sales::modVerkauf {
enum class Stornoroutine;
}

// What the order control does with the order picked: the gates by status and the status steps
// (release, confirmation printed, cancellation), each a compare and set in one unit of work.
namespace tarvik::sales::modAuftragskontrolle {

// Message numbers of the order control.
namespace Meldung {
inline constexpr qint32 StornoFrage = 52;
inline constexpr qint32 StornoGesperrt = 53;
inline constexpr qint32 FreigabeFrage = 56;
inline constexpr qint32 Gesperrt = 57; // editing at 40 or above, releasing above 30
inline constexpr qint32 BearbeitenFrage = 58;
} // namespace Meldung

// Opening an order for editing ("1") by the status the list shows.
enum class Bearbeitung {
    Oeffnen, // 10, 20: at once
    Fragen, // 15, 30, 35: after question 58
    Gesperrt, // 40 and above: message 57
    Nichts, // any other status
};
Bearbeitung BearbeitenPruefen(qint32 status);

// The status steps.
enum class Schritt {
    Freigeben, // "3": to 15 from 30 or less
    Drucken, // "5": to 20 from below 20; at 20 or above the confirmation is only printed
    Stornieren, // "7": to 200 from below 20, the reservations given back
};

// The message that refuses `schritt` at `status` (57 for a release above 30, 53 for a
// cancellation at 20 or above); none when the step may run.
std::optional<qint32> Sperrmeldung(Schritt schritt, qint32 status);

// The status `schritt` moves an order at `status` to; none when it leaves it as it is (printing
// at 20 or above) or refuses it.
std::optional<qint32> Zielstatus(Schritt schritt, qint32 status);

// How a status step ended.
struct Ergebnis {
    enum class Ausgang {
        Geaendert, // head and positions carry the new status
        Unveraendert, // the step changes nothing at this status (printing at 20 or above)
        Gesperrt, // the order's status in the database refuses the step: nothing written
        Fehlt, // no such order
    };
    Ausgang ausgang = Ausgang::Fehlt;
    qint32 status = 0; // the head's status as read in the database (before the step)
    qint32 meldung = 0; // for Gesperrt: the message for that status
};

// Applies `schritt` to the order `key` (client, site, number, year; the customer when given) in
// the caller's unit of work, by the head's status read there under lock, not by what a list
// showed: the gate decides on that status, and head and all positions move from it together.
// A cancellation first gives back the reservations and deletes the reservation rows
// (modVerkauf::AuftragStorno; `routine`, if given, holds its routine running). The caller
// commits; anything that fails throws.
Ergebnis StatusAendern(const Session& session, db::UnitOfWork& unit, const services::frame::DocumentKey& key, Schritt schritt,
    modVerkauf::Stornoroutine* routine = nullptr);
// The same as a unit of work of its own, committed (a deadlock's victim runs again).
Ergebnis StatusAendern(const Session& session, db::Database& db, const services::frame::DocumentKey& key, Schritt schritt,
    modVerkauf::Stornoroutine* routine = nullptr);

// The head of an order as the position view shows it above its list: the day it was entered and
// the customer's name, addition and street.
struct Kopfanzeige {
    QVariant datumAnlage;
    QString kunde;
};
std::optional<Kopfanzeige> KopfAnzeigen(db::Database& db, const services::frame::DocumentKey& beleg);

} // namespace tarvik::sales::modAuftragskontrolle
