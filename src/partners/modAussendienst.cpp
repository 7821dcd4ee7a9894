/*
 * Keeps the commission steps of representatives and works out an order's commission from them. A
 * step is identified by client company, representative, customer and starting amount together.
 * Changes go through a unit of work, and the check for a taken key runs on that same unit before
 * the row is written. Lookups, insert and delete bind the amount through one helper, so an amount
 * that was rounded when stored is found again. Rates are capped on the way in; the commission
 * calculation caps nothing itself.
 */
#include "partners/modAussendienst.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/UnitOfWork.h"

#include <QDateTime>

namespace tarvik::partners::modAussendienst {

namespace {

QVariant zahl(const Decimal& d)
{
    // Bound as the number it is: the database layer rounds it to the column's places (an amount
    // of 100,005 is stored, and found, as 100,01 on both engines).
    return d;
}

Decimal spalte(const db::Row& r, const QString& column)
{
    return Decimal::fromVariant(r.value(column)).value_or(Decimal());
}

// The last value given for a column.
QVariant wert(const db::ColumnValues& werte, const QString& column)
{
    for (auto it = werte.crbegin(); it != werte.crend(); ++it)
        if (it->first.compare(column, Qt::CaseInsensitive) == 0)
            return it->second;
    return {};
}

// Replaces the value in place when the column is there, whatever the case of its name, and appends
// it otherwise.
void setzen(db::ColumnValues& werte, const QString& column, const QVariant& value)
{
    for (auto& [c, v] : werte)
        if (c.compare(column, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    werte.append({ column, value });
}

} // namespace

// `wert` is written for Gut alone; with the other results the caller's value stays as it was.
Eingabe BetragLesen(const QString& text, Decimal& wert)
{
    QString t = text.trimmed();
    // The signs go wherever they stand, and the second trim takes the blank they leave: "5 %"
    // becomes "5 " and then "5". A lone "%" ends as Leer, not as KeineZahl.
    t.remove(QStringLiteral("€")).remove(QLatin1Char('%'));
    t = t.trimmed();
    if (t.isEmpty())
        return Eingabe::Leer;
    const std::optional<Decimal> d = Decimal::parse(t);
    if (!d)
        return Eingabe::KeineZahl;
    if (d->isNegative())
        return Eingabe::Negativ;
    wert = *d;
    return Eingabe::Gut;
}

// The limit itself is kept: 100 stays 100, while 100,01 gives 0 and not 100. There is no lower
// limit here.
Decimal SatzBegrenzen(const Decimal& satz)
{
    return satz > Decimal(100) ? Decimal() : satz;
}

db::RowSet Anzeigen(db::Database& db, qint32 mandant, qint32 aussendienst)
{
    // The outer join keeps a step whose customer has no row in Kunden; its Name1 is then NULL.
    return db.query(
        QStringLiteral(
            "SELECT s.KundenID, k.Name1, s.AbUmsatz, s.ProvisionsSatz, s.BruttoJN, s.NettoJN FROM Aussendienststaffel s "
            "LEFT JOIN Kunden k ON k.Mandant = s.Mandant AND k.KundenID = s.KundenID "
            "WHERE s.Mandant = ? AND s.AussendienstID = ? ORDER BY s.KundenID, s.AbUmsatz"),
        { mandant, aussendienst });
}

bool Hinzufuegen(db::UnitOfWork& unit, qint32 mandant, qint32 aussendienst, const Stufe& stufe, const QString& anwender)
{
    const qint64 vorhanden = unit.db()
                                 .scalar(QStringLiteral("SELECT COUNT(*) FROM Aussendienststaffel WHERE Mandant = ? AND "
                                                        "AussendienstID = ? AND KundenID = ? AND AbUmsatz = ?"),
                                     { mandant, aussendienst, stufe.kunde, zahl(stufe.abUmsatz) })
                                 .toLongLong();
    if (vorhanden > 0)
        return false;
    unit.exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, DatumAnlage, "
                             "Anwender, ProvisionsSatz, BruttoJN, NettoJN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { mandant, aussendienst, stufe.kunde, zahl(stufe.abUmsatz), QDateTime::currentDateTime(), anwender,
            zahl(SatzBegrenzen(stufe.satz)), stufe.brutto ? 1 : 0, stufe.brutto ? 0 : 1 });
    return true;
}

bool StufeVorhanden(db::Database& db, qint32 mandant, qint32 aussendienst, qint32 kunde, const Decimal& abUmsatz)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Aussendienststaffel WHERE Mandant = ? AND AussendienstID = ? AND "
                                    "KundenID = ? AND AbUmsatz = ?"),
                 { mandant, aussendienst, kunde, zahl(abUmsatz) })
               .toLongLong()
        > 0;
}

void StufeVervollstaendigen(db::UnitOfWork& unit, qint32 mandant, qint32 aussendienst, db::ColumnValues& werte,
    const db::TableRow& gewaehlt, const QString& anwender)
{
    const QVariant kunde = wert(werte, QStringLiteral("KundenID"));
    const Decimal ab = Decimal::fromVariant(wert(werte, QStringLiteral("AbUmsatz"))).value_or(Decimal());
    // Saving the chosen line under its own key must not clash with itself. With steps at 500 and
    // 1000 and the 500 line chosen, a new rate at 500 passes, but changing the amount to 1000 is
    // refused.
    const bool dieGewaehlte = !gewaehlt.isEmpty()
        && db::values::integer(gewaehlt.value(QStringLiteral("KundenID"))) == db::values::integer(kunde)
        && Decimal::fromVariant(gewaehlt.value(QStringLiteral("AbUmsatz"))).value_or(Decimal()) == ab;
    const bool vorhanden = unit.scalar(QStringLiteral("SELECT COUNT(*) FROM Aussendienststaffel WHERE Mandant = ? AND "
                                                      "AussendienstID = ? AND KundenID = ? AND AbUmsatz = ?"),
                                   { mandant, aussendienst, kunde, zahl(ab) })
                               .toLongLong()
        > 0;
    // Thrown before the first change to `werte`, so a refused row keeps the values it came with.
    if (vorhanden && !dieGewaehlte)
        throw db::DbError(db::ErrorCategory::Integrity,
            QStringLiteral("The representative has a step for this customer and "
                           "amount already."));
    const bool brutto = db::values::integer(wert(werte, QStringLiteral("BruttoJN"))) == 1;
    setzen(werte, QStringLiteral("BruttoJN"), brutto ? 1 : 0);
    setzen(werte, QStringLiteral("NettoJN"), brutto ? 0 : 1);
    setzen(werte, QStringLiteral("ProvisionsSatz"),
        zahl(SatzBegrenzen(Decimal::fromVariant(wert(werte, QStringLiteral("ProvisionsSatz"))).value_or(Decimal()))));
    // Decided by the key, not by whether a line was chosen: a chosen line moved to a free amount
    // gets these columns too.
    if (!vorhanden) {
        setzen(werte, QStringLiteral("DatumAnlage"), QDateTime::currentDateTime());
        setzen(werte, QStringLiteral("Anwender"), anwender);
    }
}

bool Entfernen(db::UnitOfWork& unit, qint32 mandant, qint32 aussendienst, qint32 kunde, const Decimal& abUmsatz)
{
    return unit.exec(QStringLiteral("DELETE FROM Aussendienststaffel WHERE Mandant = ? AND AussendienstID = ? AND "
                                    "KundenID = ? AND AbUmsatz = ?"),
               { mandant, aussendienst, kunde, zahl(abUmsatz) })
        > 0;
}

bool Entfernen(db::Database& db, qint32 mandant, qint32 aussendienst, qint32 kunde, const Decimal& abUmsatz)
{
    // The commit follows even when no row matched; it is not reached when the delete throws.
    db::UnitOfWork unit(db);
    const bool entfernt = Entfernen(unit, mandant, aussendienst, kunde, abUmsatz);
    unit.commit();
    return entfernt;
}

std::optional<Decimal> Provision(
    db::Database& db, qint32 mandant, qint32 aussendienst, qint32 kunde, const Decimal& brutto, const Decimal& netto)
{
    const db::RowSet rows = db.query(QStringLiteral("SELECT AbUmsatz, ProvisionsSatz, BruttoJN FROM Aussendienststaffel "
                                                    "WHERE Mandant = ? AND AussendienstID = ? AND KundenID = ? "
                                                    "ORDER BY AbUmsatz"),
        { mandant, aussendienst, kunde });
    std::optional<Decimal> ergebnis;
    for (const db::Row r : rows) {
        const bool b = r.boolean(QStringLiteral("BruttoJN"));
        // Each step is measured and paid on its own base. For an order of 119 gross and 100 net, a
        // step from 110 applies as a gross step and is passed over as a net one.
        const Decimal betrag = b ? brutto : netto;
        // Reaching the amount exactly is enough, and a later step replaces an earlier one, which
        // is why the query sorts by amount. With 2 % from 0 and 3 % from 1000, an order of 1200
        // gives 24,00 and then 36,00, which stays. Dividing last leaves a single rounding: 0,025
        // becomes 0,03.
        if (spalte(r, QStringLiteral("AbUmsatz")) <= betrag)
            ergebnis
                = (betrag * spalte(r, QStringLiteral("ProvisionsSatz"))).divided(Decimal(100), 2, Rounding::HalfAwayFromZero);
    }
    // Empty when no step was reached, as for a negative amount with steps from 0 on; a reached
    // step with a rate of 0 gives 0,00 instead.
    return ergebnis;
}

} // namespace tarvik::partners::modAussendienst
