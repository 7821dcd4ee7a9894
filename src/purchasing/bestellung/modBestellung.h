#pragma once

#include "core/Decimal.h"
#include "services/frame/DocumentKey.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::purchasing::modBestellung {

// Inside the save of the purchase-order position `nummer` of the head `kopf` (client company,
// order number, year, site, supplier): the article keeps this order as its last one, with the
// position's net value and weight, in the same unit of work as the position.
void PositionGeschrieben(db::UnitOfWork& unit, const QVariantList& kopf, qint32 nummer);

// The head of a purchase order as the position view shows it above its list.
struct Kopfanzeige {
    QVariant datumBestellung;
    QString lieferant; // the supplier's name and street
};
std::optional<Kopfanzeige> KopfAnzeigen(db::Database& db, const services::frame::DocumentKey& beleg);

// The price of a supplier article for a quantity: the scale row whose range holds the quantity
// (of several, the one with the highest from-quantity; an empty or zero to-quantity is open
// upwards), else the supplier article's own price. The discount is 0. None for an unknown or
// blocked supplier article, or a blocked supplier.
struct Preisfund {
    Decimal preis;
    Decimal rabatt;
};
std::optional<Preisfund> Preisfinden(
    db::Database& db, qint32 mandant, const QString& lieferantID, const QString& artikelNr, const Decimal& menge);

// What the order control does with the order picked.
enum class Schritt {
    Bearbeiten, // "1": open in the order window
    Freigeben, // "2": release (head only)
    Stornieren, // "3": cancel head and positions
    Schliessen, // "6": close head and positions
    Drucken, // "8": printed; 10 to 30 become 30
    Rechnung, // "9": start a supplier invoice
};

// The message that refuses `schritt` for an order at `status`; none when it is allowed.
std::optional<qint32> Sperrmeldung(Schritt schritt, qint32 status);

// The status `schritt` moves an order at `status` to; none when it leaves the status as it is.
std::optional<qint32> Zielstatus(Schritt schritt, qint32 status);

// How a status step ended.
enum class Ergebnis {
    Geaendert,
    Unveraendert, // the step does not change this status (printing at 40)
    Gesperrt, // the step is refused at the status the order reads: see Sperrmeldung
    Veraltet, // the order no longer reads the status the list showed: nothing changed
};
struct Ausgang {
    Ergebnis ergebnis = Ergebnis::Veraltet;
    qint32 meldung = 0; // Gesperrt: the message that refuses the step
};

// Applies the status change of `schritt` to the order `key` (client, site, number, year,
// supplier) inside `unit`: the head only where it still reads `gelesen`, then for cancelling,
// closing and printing its positions in the same unit. The caller commits. The step is refused
// (Gesperrt) at `gelesen`, and also when another workstation moved the order on meanwhile to a
// status that refuses it (an order received in part is no longer cancelled); moved on to a
// status that would allow it, nothing is changed either (Veraltet).
Ausgang StatusAendern(db::UnitOfWork& unit, const services::frame::DocumentKey& key, Schritt schritt, qint32 gelesen);
// The same as a unit of work of its own, committed.
Ausgang StatusAendern(db::Database& db, const services::frame::DocumentKey& key, Schritt schritt, qint32 gelesen);

// Message numbers of the order control.
namespace Meldung {
inline constexpr qint32 BearbeitenGesperrt = 30;
inline constexpr qint32 FreigebenGesperrt = 31;
inline constexpr qint32 StornierenGesperrt = 32;
inline constexpr qint32 SchliessenGesperrt = 33;
inline constexpr qint32 RechnungGesperrt = 74;
inline constexpr qint32 FrageFreigeben = 26;
inline constexpr qint32 FrageStornieren = 27;
inline constexpr qint32 FrageSchliessen = 29;
inline constexpr qint32 Mindestmenge = 25;
} // namespace Meldung

} // namespace tarvik::purchasing::modBestellung
