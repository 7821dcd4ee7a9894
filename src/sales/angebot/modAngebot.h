#pragma once

#include "core/Decimal.h"
#include "db/TableRow.h"
#include "sales/Verkaufsstatus.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/DocumentKey.h"

#include <QString>
#include <optional>

namespace tarvik::db {
class ProcedureRegistry;
class Database;
class UnitOfWork;
} // namespace tarvik::db

// The rules of offers that need no window: the prospect's payment term and info text as its
// lookup row carries them, the value of a position, and the status steps of the offer control
// (edit, print, cancel) with their gates.
namespace tarvik::sales::modAngebot {

using Status = sales::Angebotsstatus;

// The last column of a prospect's lookup row: the payment-term id, followed by "info:" and the
// prospect's info text when it has one ("5", "5info:Pays late", "info:Pays late", "").
struct Interessentenbedingung {
    QString zahlungsbedingung; // the id as text; empty: no payment term
    QString info; // empty: no info text
};
Interessentenbedingung Zahlungsbedingung(const QString& letzteSpalte);

// Positionswert of an offer position: quantity x price / price unit, unrounded (the document
// amount rule without a discount; an empty price unit counts as 1).
Decimal Positionswert(const Decimal& menge, const Decimal& preis, const Decimal& preisProEinheit);

// The steps of the offer control on the selected offer.
enum class Schritt {
    Bearbeiten, // open it in the offer window
    Drucken, // print it; below 39 it becomes 39 (head and positions)
    Stornieren, // cancel it: 200 (head and positions), only below 20
};

// Message numbers of the offer control.
namespace Meldung {
inline constexpr qint32 FrageStornieren = 90;
inline constexpr qint32 StornierenGesperrt = 91;
inline constexpr qint32 BearbeitenGesperrt = 92;
inline constexpr qint32 FrageGeoeffnet = 93;
} // namespace Meldung

// What the control does with an offer in `status` for `schritt`.
struct Gate {
    enum class Art {
        Weiter, // go on (without a question)
        Fragen, // ask `meldung` (Yes/No) and go on only on Yes
        Melden, // show `meldung` and stop
        Stop, // stop without a message
    };
    Art art = Art::Weiter;
    qint32 meldung = 0;
    std::optional<qint32> ziel; // the status the step writes; none: it leaves the status alone
};
Gate Pruefen(Schritt schritt, qint32 status);

// How a status step ended.
enum class Ergebnis {
    Geaendert, // head and positions carry the new status
    Unveraendert, // the step leaves this status alone (printing a printed offer)
    Veraltet, // the offer no longer reads the status the list showed (or is gone): nothing changed
};

// Applies `ziel` to the offer `key` (client, site, number, year, prospect) inside `unit`: the
// head only where it still reads `gelesen`, then all its positions. The caller commits.
Ergebnis StatusAendern(db::UnitOfWork& unit, const services::frame::DocumentKey& key, qint32 gelesen, qint32 ziel);
// The same as a unit of work of its own, committed.
Ergebnis StatusAendern(db::Database& db, const services::frame::DocumentKey& key, qint32 gelesen, qint32 ziel);

// zrp_mod_VK_AngebotAnzeigen and zrp_mod_VK_Angebotskontrolle.
void registerProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::sales::modAngebot
