#pragma once

#include "core/Decimal.h"
#include "db/RowSet.h"
#include "db/TableRow.h"

#include <QString>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::partners::modAussendienst {

// The commission scale of a field representative (Aussendienststaffel): per customer, from an
// order amount on (gross or net), a rate in percent.

// An amount or rate as typed in the session's spelling ("1.234,56" in a German session); nothing
// for text that is no number or is negative (messages 15 and 22 tell which).
enum class Eingabe { Gut, KeineZahl, Negativ, Leer };
Eingabe BetragLesen(const QString& text, Decimal& wert);
// A rate above 100 % counts as 0, as the rate box shows it.
Decimal SatzBegrenzen(const Decimal& satz);

struct Stufe {
    qint32 kunde = 0;
    Decimal abUmsatz;
    Decimal satz;
    bool brutto = false;
};

// The rows of a representative, per customer with the steps in ascending amount: KundenID,
// Name1, AbUmsatz, ProvisionsSatz, BruttoJN, NettoJN.
db::RowSet Anzeigen(db::Database& db, qint32 mandant, qint32 aussendienst);
// Adds a step. False (and nothing written) when the representative already has a step for that
// customer and amount (message 21).
bool Hinzufuegen(db::UnitOfWork& unit, qint32 mandant, qint32 aussendienst, const Stufe& stufe, const QString& anwender);
// A step as the line editor of the representative window writes it (`werte`: KundenID,
// AbUmsatz, ProvisionsSatz, BruttoJN as the chosen option), completed inside `unit`: the net flag
// opposite the gross flag, a rate above 100 % as 0, and for a new step its creation columns. A
// step of that customer and amount that is not the line the person chose (`gewaehlt`, empty for
// a new line) is refused as a key taken (message 21), nothing written.
void StufeVervollstaendigen(db::UnitOfWork& unit, qint32 mandant, qint32 aussendienst, db::ColumnValues& werte,
    const db::TableRow& gewaehlt, const QString& anwender);
// Whether the representative has a step for that customer and amount.
bool StufeVorhanden(db::Database& db, qint32 mandant, qint32 aussendienst, qint32 kunde, const Decimal& abUmsatz);
// Removes the step of that customer and amount, compared as numbers. False when there was none.
bool Entfernen(db::UnitOfWork& unit, qint32 mandant, qint32 aussendienst, qint32 kunde, const Decimal& abUmsatz);
// The same as a unit of work of its own, committed when it is done.
bool Entfernen(db::Database& db, qint32 mandant, qint32 aussendienst, qint32 kunde, const Decimal& abUmsatz);
// zrp_AussendienstStaffelLoeschen: no step of that representative, customer and amount (the
// amount at the column's two places); nothing is deleted.
inline constexpr qint32 kMeldungStufeFehlt = 1491;

// The commission of an order: of the customer's steps (ascending), the highest whose amount the
// order reaches (gross or net as the step says); nothing when none applies.
std::optional<Decimal> Provision(
    db::Database& db, qint32 mandant, qint32 aussendienst, qint32 kunde, const Decimal& brutto, const Decimal& netto);

} // namespace tarvik::partners::modAussendienst
