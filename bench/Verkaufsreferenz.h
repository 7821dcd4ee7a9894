#pragma once
// The sales chain's reference: the rows and updates the chain writes for an order, written by hand
// through the bare engine, and the count of the statements that write, by kind and table.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <map>
#include <memory>

// Positions of every order the benchmark sells.
inline constexpr int kPositionen = 5;

// Article `pos` of workstation `platz` (its own articles, each with one stock unit).
QString artikel(int platz, int pos);

// The writes of a statement, each as its kind and table in lower case ("update
// auftragsposition"): one for most, several for a statement whose parts write (PostgreSQL's
// number draws insert the range's row and the document's rows in one statement), none for one
// that only reads ("SELECT ... FOR UPDATE" included; "ON CONFLICT DO UPDATE" is its insert's).
QStringList schreibarten(const QString& sql);

// Statements that write: their writes by kind and table (schreibarten), the statements, and the
// orders they were counted over.
struct Anweisungen {
    std::map<QString, qint64> je;
    qint64 anweisungen = 0;
    qint64 auftraege = 0;

    void zaehlen(const QStringList& arten, qint64 mal = 1)
    {
        if (arten.isEmpty() || mal == 0)
            return;
        for (const QString& art : arten)
            je[art] += mal;
        anweisungen += mal;
    }
};

// The reference: the chain's writes by hand through the bare engine (BareEngine: sqlite3 or
// libpq on a connection of its own, every statement prepared once), the columns the chain
// writes. Per order the same statements that write, table by table, as the chain runs them:
// the order's head and positions moved on at each step, the reservation rows, the units' and
// articles' reserved quantities and stock, the positions' marks and delivered and invoiced
// quantities, packing slip, delivery note, journal and transport rows and the invoice, each
// table's rows of a document in one statement, and the five numbers drawn from their ranges
// as the chain draws them (on SQLite the range raised, on PostgreSQL raised in the statement
// that inserts the rows numbered from it). For the orders of workstation `platz` and its
// articles. Every statement's result is checked: a statement that fails, or one that changes
// another number of rows than the chain's, rolls the order back and counts as a failure (the
// counter given to oeffnen), so that no figure rests on writes that did not happen. The
// statements that write are counted as they run (Anweisungen).
class Verkaufsreferenz {
public:
    virtual ~Verkaufsreferenz() = default;
    // The reference of workstation `platz` on a connection of its own to the layer's database;
    // its failures are added to `fehler`.
    static std::unique_ptr<Verkaufsreferenz> oeffnen(
        const QString& connectionText, tarvik::db::Database& layer, int platz, std::atomic<int>& fehler);

    // The rows of order `nr` of this year in one transaction; `nummern` false draws no numbers
    // (the ranges' rows, which every workstation shares) and takes numbers of its own. With
    // `schritte` the same statements in the chain's four units of work (reservation and packing
    // slip, delivery note, posting, invoice), each ending with its draw. False when a statement
    // failed (the order, or the unit of work it failed in, is then rolled back).
    virtual bool auftrag(qint64 nr, bool nummern, bool schritte) = 0;
    // The statements that wrote since the counters were emptied, over `auftraege` orders.
    virtual Anweisungen anweisungen(qint64 auftraege) const = 0;
    virtual void zaehlerLeeren() = 0;
};
