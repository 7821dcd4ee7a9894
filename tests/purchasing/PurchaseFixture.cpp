/*
 * Fills the test database with purchasing master data and offers helpers that add orders and read
 * their status back. The constructor logs the session in to client 1, site 1, then writes the same
 * suppliers, articles and prices for clients 1 and 2 in one unit of work. A query that leaves out
 * the client therefore meets each of these rows twice. Later writes go through exec, which commits
 * each statement on its own.
 */
#include "PurchaseFixture.h"

namespace tarvik::test {

// The text must be a valid number with a decimal point, such as "0.19", because the parse result
// is dereferenced directly.
Decimal dez(const char* text)
{
    return *Decimal::parseC(QString::fromLatin1(text));
}

PurchaseFixture::PurchaseFixture()
{
    session.lngMandant = 1;
    session.lngStandort = 1;
    session.lngPersonalID = 1;
    session.strSprache = QStringLiteral("DE");
    session.strAnwender = QStringLiteral("einkauf");
    session.strComputer = QStringLiteral("EK-PC");
    db::UnitOfWork unit(db());
    for (int m : { 1, 2 }) {
        const QVariantList mm { m };
        // The four conditional inserts keep a row that already exists, along with its own name, so
        // tests should not rely on 'Handel', 'Nord' or 'Halle'. The plain inserts after them
        // expect their keys to be free.
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) SELECT ?, 'Handel' WHERE NOT EXISTS "
                                 "(SELECT 1 FROM Mandantenstamm WHERE Mandant = ?)"),
            { m, m });
        unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) SELECT ?, 1, 'Nord' WHERE NOT EXISTS "
                                 "(SELECT 1 FROM Standorte WHERE Mandant = ? AND StandortID = 1)"),
            { m, m });
        unit.exec(QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager) SELECT ?, 1, 1, 'Halle' WHERE NOT "
                                 "EXISTS (SELECT 1 FROM Lager WHERE Mandant = ? AND LagerID = 1)"),
            { m, m });
        unit.exec(QStringLiteral("INSERT INTO Preiseinheiten (Mandant, PreiseinheitID, Preiseinheit) SELECT ?, 1, '1' WHERE "
                                 "NOT EXISTS (SELECT 1 FROM Preiseinheiten WHERE Mandant = ? AND PreiseinheitID = 1)"),
            { m, m });
        // The ID differs from the amount here: code that takes the ID for the amount gets 7
        // instead of 100. With unit 1 the two are equal and a mix-up would not show.
        unit.exec(QStringLiteral("INSERT INTO Preiseinheiten (Mandant, PreiseinheitID, Preiseinheit) VALUES (?, 7, '100')"), mm);
        unit.exec(QStringLiteral("INSERT INTO Lieferanten (Mandant, LieferantID, Name1, Namenszusatz, Telefon1, SperreJN) VALUES "
                                 "(?, 'L1', 'Lieferant Eins', NULL, '0401', 0), (?, 'L2', 'Lieferant Zwei', 'GmbH', '0402', 0)"),
            { m, m });
        // The doubled quote is SQL escaping; the stored number is Q'1. It breaks any statement
        // that pastes an article number into its text unescaped.
        unit.exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, Standardpreis, Gewicht, "
                                 "PreiseinheitID) VALUES (?, 'A', 'Artikel A', 9, 2.5, 1), (?, 'B', 'Artikel B', 3, 1, 1), "
                                 "(?, 'Q''1', 'Artikel Q', 1, 1, 1)"),
            { m, m, m });
        // Article A costs 11 from L1 and 12 from L2 against a standard price of 9, so the price
        // found tells which supplier row was used. Only A from L1 has quantity limits, 5 and 100,
        // and only Q'1 has SperreJN set.
        unit.exec(QStringLiteral("INSERT INTO ArtikelstammLieferant (Mandant, LieferantID, ArtikelNr, ArtikelNrLieferant, "
                                 "ArtikelbezkurzLieferant, Minbestellmenge, Maxbestellmenge, Preis, PreiseinheitID, SperreJN) "
                                 "VALUES (?, 'L1', 'A', 'LA-1', 'Ware A', 5, 100, 11, 1, 0), (?, 'L1', 'B', 'LB-1', 'Ware B', 0, "
                                 "0, 4, 1, 0), (?, 'L1', 'Q''1', 'LQ-1', 'Ware Q', 0, 0, 2, 1, 1), (?, 'L2', 'A', 'LA-2', "
                                 "'Ware A2', 0, 0, 12, 1, 0)"),
            { m, m, m, m });
        // Quantity 9 falls in the first step at 10, quantity 10 starts the second at 9. That
        // second price equals the standard price of A, so a result of 9 alone does not prove that
        // the step was applied.
        unit.exec(QStringLiteral("INSERT INTO ArtikelstammLieferantStaffel (Mandant, LieferantID, ArtikelNr, AbMenge, BisMenge, "
                                 "Preis) VALUES (?, 'L1', 'A', 1, 9, 10), (?, 'L1', 'A', 10, 0, 9)"),
            { m, m });
    }
    unit.commit();
}

void PurchaseFixture::exec(const QString& sql, const QVariantList& params)
{
    db::UnitOfWork unit(db());
    unit.exec(sql, params);
    unit.commit();
}

void PurchaseFixture::bestellung(int mandant, qint64 nr, int jahr, const char* lieferant, int status,
    const QDateTime& lieferdatum, const QDateTime& bestelldatum)
{
    // The given status goes to the head only. The single position below starts at 10 regardless,
    // so an order created with 60 reads 60 from kopfstatus and 10 from positionsstatus.
    exec(QStringLiteral("INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, Verarbeitungsstatus, "
                        "Lieferdatum, DatumBestellung, Anwender) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 'einkauf')"),
        { mandant, nr, jahr, QString::fromLatin1(lieferant), status, lieferdatum, bestelldatum });
    exec(QStringLiteral("INSERT INTO Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, LieferantID, "
                        "Verarbeitungsstatus, ArtikelNr, Menge, Preis, PreisProeinheit, LagerID) VALUES (?, ?, ?, 1, 1, ?, 10, "
                        "'A', 3, 10, 1, 1)"),
        { mandant, nr, jahr, QString::fromLatin1(lieferant) });
}

int PurchaseFixture::kopfstatus(int mandant, qint64 nr, int jahr)
{
    return wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = ? AND BestellNr = ? AND "
                               "Bestelljahr = ?"),
        { mandant, nr, jahr })
        .toInt();
}

int PurchaseFixture::positionsstatus(int mandant, qint64 nr, int jahr)
{
    // MAX reports the most advanced position: with positions at 10 and 60 the result is 60. For an
    // order without positions it yields NULL, which becomes 0.
    return wert(QStringLiteral("SELECT MAX(Verarbeitungsstatus) FROM Bestellposition WHERE Mandant = ? AND BestellNr = ? AND "
                               "Bestelljahr = ?"),
        { mandant, nr, jahr })
        .toInt();
}

} // namespace tarvik::test
