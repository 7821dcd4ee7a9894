/*
 * Computes the amounts of a stored supplier invoice from its head and position rows.
 * rechnungssummen reads both, converts the rows with Rechnungsposition and lets Berechnen sum them
 * with the shared document functions.
 */
#include "purchasing/rechnung/Rechnungsbetraege.h"

#include "services/document/Positionszeile.h"

namespace tarvik::purchasing::modEKRechnung {

Betraege Berechnen(const QList<services::document::Position>& positionen, const Decimal& skonto1, const Decimal& gebucht)
{
    const services::document::Summen s = services::document::Belegsummen(positionen);
    Betraege b;
    b.netto = s.netto;
    b.mwst = s.mwst;
    b.brutto = s.brutto;
    // Holds what remains of the gross amount once the result of Skontoabzug is taken off, not that
    // result itself.
    b.skontobetrag = s.brutto - services::document::Skontoabzug(s.brutto, skonto1);
    b.gebucht = gebucht;
    return b;
}

services::document::Position Rechnungsposition(const db::Row& r)
{
    // The weight column stays unnamed because the SELECT below does not read one.
    return services::document::PositionAusZeile(
        r, { .menge = QStringLiteral("Liefermenge"), .preis = QStringLiteral("RechnungsPreis"), .gewicht = {} });
}

QList<Rechnungssummen> rechnungssummen(const Abfrage& abfrage, qint32 mandant, qint64 nummer, qint32 jahr)
{
    // Both statements bind client, number and year in this order.
    const QVariantList key { mandant, nummer, jahr };
    const db::RowSet kopf = abfrage(QStringLiteral("SELECT k.Buchungsbetrag, z.Skonto1 FROM EKRechnungskopf k LEFT JOIN "
                                                   "Zahlungsbedingungen z ON z.Mandant = k.Mandant AND z.ZahlungsbedingungID = "
                                                   "k.ZahlungsbedingungID WHERE k.Mandant = ? AND k.RechnungsNr = ? AND "
                                                   "k.RechnungsJahr = ?"),
        key);
    // Without a head the positions are not read at all; a head without positions still yields one
    // entry, summed over an empty list.
    if (kopf.isEmpty())
        return {};
    QList<services::document::Position> positionen;
    for (const db::Row r :
        abfrage(QStringLiteral("SELECT Liefermenge, RechnungsPreis, PreisProeinheit, Rabatt, ust FROM "
                               "EKRechnungsposition WHERE Mandant = ? AND RechnungsNr = ? AND RechnungsJahr = ?"),
            key))
        positionen.append(Rechnungsposition(r));
    const db::Row k = kopf.first();
    return { Rechnungssummen { nummer, jahr,
        Berechnen(positionen, k.decimal(QStringLiteral("Skonto1")), k.decimal(QStringLiteral("Buchungsbetrag"))) } };
}

} // namespace tarvik::purchasing::modEKRechnung
