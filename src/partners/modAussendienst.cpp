#include "partners/modAussendienst.h"

#include "db/Database.h"
#include "db/UnitOfWork.h"

#include <QDateTime>

namespace tarvik::partners::modAussendienst {

namespace {

QVariant zahl(const Decimal& d)
{
    // Bound as the number's plain text: exact on both engines, compared as a number by the
    // NUMERIC columns.
    return d.toString(Notation::C);
}

Decimal spalte(const db::Row& r, const QString& column)
{
    return Decimal::fromVariant(r.value(column)).value_or(Decimal());
}

} // namespace

Eingabe BetragLesen(const QString& text, Decimal& wert)
{
    QString t = text.trimmed();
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

Decimal SatzBegrenzen(const Decimal& satz)
{
    return satz > Decimal(100) ? Decimal() : satz;
}

db::RowSet Anzeigen(db::Database& db, qint32 mandant, qint32 aussendienst)
{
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

bool Entfernen(db::UnitOfWork& unit, qint32 mandant, qint32 aussendienst, qint32 kunde, const Decimal& abUmsatz)
{
    return unit.exec(QStringLiteral("DELETE FROM Aussendienststaffel WHERE Mandant = ? AND AussendienstID = ? AND "
                                    "KundenID = ? AND AbUmsatz = ?"),
               { mandant, aussendienst, kunde, zahl(abUmsatz) })
        > 0;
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
        const Decimal betrag = b ? brutto : netto;
        if (spalte(r, QStringLiteral("AbUmsatz")) <= betrag)
            ergebnis
                = (betrag * spalte(r, QStringLiteral("ProvisionsSatz"))).divided(Decimal(100), 2, Rounding::HalfAwayFromZero);
    }
    return ergebnis;
}

} // namespace tarvik::partners::modAussendienst
