#pragma once

#include "services/frame/DocumentKey.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class ProcedureRegistry;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::services::document {

// The processing status (`Verarbeitungsstatus`) of documents: the mechanism. Each subsystem
// declares its own statuses as an enum (sales/Verkaufsstatus.h, purchasing/Einkaufsstatus.h)
// and registers the heads its windows open (registerBelegart).

// The stored value of a status.
template <typename Status> constexpr qint32 wert(Status status)
{
    return static_cast<qint32>(status);
}

// A kind of document whose head a window opens for editing: the head table and the columns of
// its key, and the status that marks it open in its window. The head carries the columns of the
// mark beside its status (BearbeitungVorher, -PersonalID, -Anwender, -Computer, -LoginID, -Seit,
// -Kennung).
struct Belegart {
    QString kopf; // the head table
    QString nummer; // the number column
    QString jahr; // the year column
    QString standort; // the site column
    QString partner; // the partner column; empty: the key has no partner
    qint32 geoeffnet = 0; // the status while a window has it open
    // The status a closing window puts back; none: the status read when it was opened.
    std::optional<qint32> nachSchliessen;
    QString modul; // the module that names its statuses
    // The status a mark without a stored one goes back to (one left from before the mark kept
    // it): entered.
    qint32 erfasst = 10;
};

// Adds a kind of document whose marks a log-in clears once their session has ended
// (BeendeteBearbeitungenFreigeben, Bearbeitungsende.h).
void registerBelegart(db::ProcedureRegistry& registry, const Belegart& art);

// The message shown when a document opens read-only because another workstation has it open.
inline constexpr int kMeldungBelegGesperrt = 1810;
// The messages of "Bearbeitung freigeben" in the control lists: the question (the holder follows
// it), the document that is not open for editing, the person without the right.
inline constexpr int kMeldungFreigebenFrage = 1811;
inline constexpr int kMeldungNichtGeoeffnet = 1812;
inline constexpr int kMeldungFreigebenRecht = 1813;
// The caption before the holder of a mark ("In Bearbeitung bei (Anwender, Arbeitsplatz, seit):").
inline constexpr int kMeldungBearbeiter = 1814;

// A mark whose holder has shown no sign for this long counts as left behind: another workstation
// may take it over (the holder's window can then no longer save what it shows).
inline constexpr int kBearbeitungVerfallStunden = 12;

// Who opens a document: the session's person, its log-in number and workstation.
struct Bearbeiter {
    qint32 personalId = 0;
    QString anwender;
    QString computer;
    qint32 loginId = 0;
    static Bearbeiter aus(const Session& session);
};

// The edit mark as a head carries it.
struct Marke {
    std::optional<qint32> vorher; // the status before opening; none for a mark from before the columns
    qint32 personalId = 0;
    QString anwender;
    QString computer;
    qint32 loginId = 0;
    QDateTime seit;
    QString kennung; // the token of the opening; empty: a mark without a holder
    // "mueller, PC-LAGER-2, 14.03.2025 08:15" as the messages name the holder.
    QString text() const;
};

// How opening a document for editing ended.
struct Oeffnung {
    enum class Ergebnis {
        Geoeffnet, // the head now carries the open status; this window must close it
        Gesperrt, // another workstation has it open (or changed it meanwhile): read only
        Fehlt, // there is no such document
    };
    Ergebnis ergebnis = Ergebnis::Fehlt;
    qint32 vorher = 0; // the head's status before opening (of a mark taken over: the holder's)
    QString kennung; // the token this opening wrote
    std::optional<Marke> halter; // Gesperrt: who holds it
    bool geoeffnet() const { return ergebnis == Ergebnis::Geoeffnet; }
    bool schreibgeschuetzt() const { return ergebnis != Ergebnis::Geoeffnet; }
};

// Opens the document for editing inside `unit`: reads the head's status and puts the open status
// in with the mark of `ich`, but only where the head still reads what was read (compare and set).
// A head that already reads the open status is taken over when its mark is `ich`'s own (the same
// session: client company and log-in number; the same person logged in twice is two sessions),
// left behind (the holder's session has ended: no program holds it any more,
// zrp_SitzungBeendet; or kBearbeitungVerfallStunden have passed) or carries no holder; otherwise, and when another workstation
// changed the head between the read and the change, nothing is written and the window shows it read-only with message
// kMeldungBelegGesperrt. The caller commits the unit.
Oeffnung BelegOeffnen(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key, const Bearbeiter& ich,
    const QDateTime& jetzt = QDateTime::currentDateTime());

// Closes a document this window opened: puts the status back (the one read at opening, or the
// kind's fixed value) and clears the mark, only where the head still carries this opening's
// mark. True when it was put back; false when the window did not open it, or another step has
// moved the head on or another workstation taken the mark over meanwhile (it is then left as it
// is).
bool BelegSchliessen(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key, const Oeffnung& oeffnung);

// The mark of a head that reads the open status; none when it is not open (or does not exist).
std::optional<Marke> Bearbeitungsmarke(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key);

// "Bearbeitung freigeben" of the control lists: clears the mark of a head that reads the open
// status and puts back the status it had before (the kind's fixed value for a purchase order,
// 10 for a mark without a stored status), compare and set against the mark read. The status put
// back; none when the head is not open for editing (or changed meanwhile). A window that still
// shows the document can then no longer save it (its head no longer reads as it was read).
std::optional<qint32> BearbeitungFreigeben(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key);

// The head's status, none when there is no such document.
std::optional<qint32> Belegstatus(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key);

} // namespace tarvik::services::document
