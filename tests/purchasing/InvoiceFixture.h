/*
 * Sets up received purchase orders directly in the tables and takes them through the supplier
 * invoice functions of modEKRechnung. A test writes an order with kopf and position, turns its
 * positions into an invoice with uebernehmen, and hands the returned key to buchen and then
 * zahlen. Each of these steps commits its own unit of work before it returns, so the status and
 * quantity readers see stored rows, not pending ones. Everything runs under client 1 and supplier
 * L1, which the base fixture has already created.
 */
#pragma once

#include "PurchaseFixture.h"
#include "purchasing/rechnung/modEKRechnung.h"

namespace tarvik::test {

namespace R = purchasing::modEKRechnung;
using services::frame::DocumentKey;

// Orders, invoices and the fixed dates below share this year, so their distances in days do not
// depend on the clock.
inline constexpr int kJahr = 2026;

// Received purchase orders of supplier "L1" and supplier invoices made from them, on top of the
// purchasing master data: site 2 ("Sued") beside site 1, and the payment term 85 ("14 Tage 2 %":
// 14 days, 2 % cash discount).
class InvoiceFixture : public PurchaseFixture {
public:
    InvoiceFixture()
    {
        exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 2, 'Sued')"));
        exec(QStringLiteral("INSERT INTO Zahlungsbedingungen (Mandant, ZahlungsbedingungID, Zahlungsbedingung, Skontotage, "
                            "Skonto1) VALUES (1, 85, '14 Tage 2 %', 14, 2)"));
    }

    // An order head at 60 (fully received) of supplier L1.
    void kopf(qint64 nr, int standort = 1)
    {
        exec(QStringLiteral("INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, "
                            "Verarbeitungsstatus) VALUES (1, ?, ?, ?, 'L1', 60)"),
            { nr, kJahr, standort });
    }
    // A received order position (status 60) of article A.
    void position(qint64 nr, int pos, const char* menge, const char* preis = "10", const char* ust = "0.19", int standort = 1)
    {
        // Menge and Liefermenge are bound to the same value, so the whole ordered quantity counts
        // as delivered. The price is per 1 unit with no discount: "10" at "100" is 1,000.00 net.
        // Pass the same standort here as to kopf, since both rows store it.
        exec(QStringLiteral("INSERT INTO Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, "
                            "LieferantID, Verarbeitungsstatus, ArtikelNr, Menge, Liefermenge, Preis, PreisProeinheit, ust, "
                            "Rabatt, Bemerkungen) VALUES (1, ?, ?, ?, ?, 'L1', 60, 'A', ?, ?, ?, 1, ?, 0, 'Palette')"),
            { nr, kJahr, pos, standort, dez(menge).toVariant(), dez(menge).toVariant(), dez(preis).toVariant(),
                dez(ust).toVariant() });
    }
    R::Kopf rechnungskopf(int standort = 1) const
    {
        R::Kopf k;
        k.mandant = 1;
        k.standort = standort;
        k.lieferantID = QStringLiteral("L1");
        k.jahr = kJahr;
        k.rechnungsNrLieferant = QStringLiteral("RE-77");
        k.zahlungsbedingungID = 85;
        // Written out by hand to match term 85: 10 March, the date uebernehmen passes, plus 14
        // days is 24 March. Change the three together.
        k.faelligkeit = QDate(kJahr, 3, 24);
        k.anwender = QStringLiteral("einkauf");
        return k;
    }
    DocumentKey uebernehmen(const QList<R::Bestellposition>& positionen, int standort = 1)
    {
        db::UnitOfWork unit(db());
        const DocumentKey key
            = R::Uebernehmen(unit, rechnungskopf(standort), positionen, QDateTime(QDate(kJahr, 3, 10), QTime(9, 0)));
        unit.commit();
        return key;
    }
    // The unit is committed whatever the result, so the caller has to check the returned value to
    // know whether the position was booked. The default price and discount fit a position created
    // with its own defaults; one created at another price needs that price here too, unless the
    // difference is what the test is about.
    R::Buchungsergebnis buchen(
        const DocumentKey& key, int pos, const char* menge, const char* preis = "10", const char* rabatt = "0")
    {
        db::UnitOfWork unit(db());
        const R::Buchungsergebnis e
            = R::PositionBuchen(unit, key, pos, { dez(menge), dez(preis), dez(rabatt), QStringLiteral("geprueft") },
                QDateTime::currentDateTime(), QStringLiteral("einkauf"));
        unit.commit();
        return e;
    }
    Decimal zahl(const QString& sql, const QVariantList& params = {}) { return db::values::decimal(wert(sql, params)); }
    int ganz(const QString& sql, const QVariantList& params = {}) { return wert(sql, params).toInt(); }
    // The filter has no order year, so a test should use an order number for one year only; the
    // same holds for bpMenge and bkStatus. The invoice readers further down take the year from the
    // key.
    int bpStatus(qint64 nr, int pos)
    {
        return ganz(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellposition WHERE Mandant = 1 AND BestellNr = ? AND "
                                   "Bestellposition = ?"),
            { nr, pos });
    }
    Decimal bpMenge(qint64 nr, int pos)
    {
        return zahl(QStringLiteral("SELECT RechnungsMenge FROM Bestellposition WHERE Mandant = 1 AND BestellNr = ? AND "
                                   "Bestellposition = ?"),
            { nr, pos });
    }
    int rpStatus(const DocumentKey& k, int pos)
    {
        return ganz(
            QStringLiteral("SELECT Verarbeitungsstatus FROM EKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = ? AND "
                           "RechnungsJahr = ? AND Rechnungsposition = ?"),
            { k.nummer, k.jahr, pos });
    }
    int rkStatus(const DocumentKey& k)
    {
        return ganz(QStringLiteral("SELECT Verarbeitungsstatus FROM EKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = ? AND "
                                   "RechnungsJahr = ?"),
            { k.nummer, k.jahr });
    }
    int bkStatus(qint64 nr)
    {
        return ganz(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = 1 AND BestellNr = ?"), { nr });
    }
    // An invoice of gross 1,190.00 (10 x 100.00 at 19 %) on the payment term with 2 %: it is
    // settled with 1,166.20.
    DocumentKey rechnung1190(qint64 nr = 1)
    {
        // 10 x 100.00 is 1,000.00 net, and 19 % tax makes it 1,190.00. The 2 % discount is taken
        // from the gross amount: 23.80, which leaves 1,166.20.
        kopf(nr);
        position(nr, 1, "10", "100");
        const DocumentKey k = uebernehmen({ { nr, kJahr, 1 } });
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. The key is therefore returned even if booking fails.
        EXPECT_EQ(buchen(k, 1, "10", "100"), R::Buchungsergebnis::Gebucht);
        return k;
    }
    R::Zahlungsergebnis zahlen(const DocumentKey& k, const char* betrag)
    {
        db::UnitOfWork unit(db());
        // Of the two fixed dates, 20 March lies within the 14 days from 10 March and 1 April lies
        // after them. The unit is committed for every result, as in buchen.
        const R::Zahlungsergebnis e = R::RechnungBuchen(
            unit, { 1, k.nummer, k.jahr, dez(betrag), QDate(kJahr, 4, 1), QDate(kJahr, 3, 20), QStringLiteral("kasse") });
        unit.commit();
        return e;
    }
};

} // namespace tarvik::test
