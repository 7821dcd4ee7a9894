/*
 * Fills the test database with a small, fixed set of sales and purchase documents whose monthly
 * figures can be worked out by hand. The constructor sets up the session, then the master data of
 * two client companies, then the documents, which refer to those customers, suppliers and
 * articles. Each document is written in one unit of work, together with the order its invoice
 * positions point to. Sales and purchases draw their numbers from one shared counter. Amounts and
 * quantities are stored positive even for credit notes; only a flag on the invoice header marks
 * them, so the sign is left to the evaluation under test.
 */
#include "UmsatzFixture.h"

#include "core/Decimal.h"

#include <QDateTime>

namespace tarvik::test {

// Runs before every test of a derived fixture, so any change to a document here shifts the
// expected figures of all of them.
UmsatzFixture::UmsatzFixture()
{
    session.lngMandant = 1;
    session.lngStandort = 1;
    session.strSprache = QStringLiteral("DE");
    session.strAnwender = QStringLiteral("mueller");
    // The session works on the same database as the inserts below, so code under test that is
    // given the session sees these rows.
    session.objConnection = database.shared();
    // Both clients get the same site, customer, supplier and article IDs. A query that forgets the
    // client would therefore mix in the other client's documents instead of finding nothing.
    for (int m : { 1, 2 }) {
        exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (?, ?)"),
            { m, QStringLiteral("Handel %1").arg(m) });
        exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (?, 1, 'Nord'), (?, 2, ?)"),
            { m, m, QString::fromUtf8("Süd") });
        exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1, Strasse, PLZ, ORT) VALUES (?, 100, 'Alpha GmbH', "
                            "'Hafenweg 1', '20457', 'Hamburg'), (?, 200, 'Beta KG', NULL, '80331', ?)"),
            { m, m, QString::fromUtf8("München") });
        exec(QStringLiteral("INSERT INTO Lieferanten (Mandant, LieferantID, Name1, Strasse, PLZ, ORT) VALUES (?, 'L1', "
                            "'Lieferant Eins', 'Werkstr. 5', '28195', 'Bremen'), (?, 'L2', 'Lieferant Zwei', NULL, NULL, NULL)"),
            { m, m });
        // Inserted only where the client has no unit 1 yet, since the row may already be there;
        // the articles below refer to it.
        exec(QStringLiteral("INSERT INTO Mengeneinheiten (Mandant, MengeneinheitID, Mengeneinheit) SELECT ?, 1, 'St' WHERE NOT "
                            "EXISTS (SELECT 1 FROM Mengeneinheiten WHERE Mandant = ? AND MengeneinheitID = 1)"),
            { m, m });
        exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, MengeneinheitID) VALUES (?, 'A', "
                            "'Artikel A', 1), (?, 'B', 'Artikel B', 1)"),
            { m, m });
    }
    // January: 119 + 53.50 = 172.50 gross for 10 + 5 = 15 pieces.
    const QList<Position> r1 { { "A", "10", "0.19", "119" }, { "B", "5", "0.07", "53.5" } };
    verkauf(1, 1, 100, 2026, QDate(2026, 1, 15), false, r1);
    verkauf(1, 1, 200, 2026, QDate(2026, 3, 2), false, { { "A", "4", "0.19", "59.5" } });
    // In March this is taken off the invoice to customer 200: 59.50 - 23.80 = 35.70 gross, 4 - 2 =
    // 2 pieces. For customer 100 alone March becomes -23.80 and -2.
    verkauf(1, 1, 100, 2026, QDate(2026, 3, 20), true, { { "A", "2", "0.19", "23.8" } });
    verkauf(1, 1, 100, 2026, QDate(2026, 7, 31), false, { { "B", "1", "0.07", "10.7" } });
    // not counted: another site, another invoice year, another client company
    verkauf(1, 2, 100, 2026, QDate(2026, 5, 1), false, { { "A", "100", "0.19", "1190" } });
    verkauf(1, 1, 100, 2025, QDate(2025, 12, 30), false, { { "A", "7", "0.19", "83.3" } });
    verkauf(2, 1, 100, 2026, QDate(2026, 2, 1), false, { { "A", "9", "0.19", "107.1" } });

    // The fourth value, the sales gross, is "0" because einkauf() never reads it; the price comes
    // from the fifth on.
    einkauf(1, 1, "L1", 2026, QDate(2026, 2, 10), false, { { "A", "10", "0.19", "0", "5" } });
    // 20 pieces at 12.00 per 10 are 24.00, less 10 % 21.60. With the 50.00 of the first invoice
    // February comes to 71.60 net.
    einkauf(1, 1, "L2", 2026, QDate(2026, 2, 20), false, { { "A", "20", "0.19", "0", "12", "10", "10" } });
    // 3 × 2.00 = 6.00 net, 6.42 with VAT, to be counted negative in April.
    einkauf(1, 1, "L1", 2026, QDate(2026, 4, 1), true, { { "B", "3", "0.07", "0", "2" } });
    // Each of the last three differs from the counted purchases in one respect: site, invoice year
    // or client. At 250.00 net each, one slipping through shows at once.
    einkauf(1, 2, "L1", 2026, QDate(2026, 6, 1), false, { { "A", "50", "0.19", "0", "5" } });
    einkauf(1, 1, "L1", 2025, QDate(2025, 11, 1), false, { { "A", "50", "0.19", "0", "5" } });
    einkauf(2, 1, "L1", 2026, QDate(2026, 2, 1), false, { { "A", "50", "0.19", "0", "5" } });
}

void UmsatzFixture::exec(const QString& sql, const QVariantList& params)
{
    // Every call commits its own statement, so a later failure does not take earlier master data
    // back.
    db::UnitOfWork unit(db());
    unit.exec(sql, params);
    unit.commit();
}

void UmsatzFixture::verkauf(
    int mandant, int standort, int kunde, int jahr, const QDate& datum, bool gutschrift, const QList<Position>& positionen)
{
    // One number serves as order and invoice number. The counter is raised before use, so the
    // first document gets 1001, and no two documents share a number even across clients and years.
    const qint64 nr = ++m_nummer;
    db::UnitOfWork unit(db());
    unit.exec(QStringLiteral(
                  "INSERT INTO Auftragskopf (Mandant, AuftragsNr, AuftragsJahr, StandortID, KundenID) VALUES (?, ?, ?, ?, ?)"),
        { mandant, nr, jahr, standort, kunde });
    // The header carries the date that puts a sale into its month, and the credit note flag. The
    // time of day is not midnight, so date limits are met by a realistic value.
    unit.exec(
        QStringLiteral("INSERT INTO VKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr, Standort, AuftragsNr, AuftragsJahr, "
                       "GutschriftJN, DatumAnlage) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        { mandant, nr, jahr, standort, nr, jahr, gutschrift, QDateTime(datum, QTime(10, 30)) });
    int pos = 0;
    for (const Position& p : positionen) {
        // Counted from 1 and used for both the order and the invoice position, so the two can be
        // joined one to one.
        ++pos;
        unit.exec(QStringLiteral("INSERT INTO Auftragsposition (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition, StandortID, "
                                 "ArtikelNr) VALUES (?, ?, ?, ?, ?, ?)"),
            { mandant, nr, jahr, pos, standort, QString::fromLatin1(p.artikel) });
        // as the invoice run stores it: the gross and its VAT share (the gross less the net)
        const Decimal brutto = *Decimal::parseC(QString::fromLatin1(p.posBetrag));
        // Gross 53.50 at 0.07 gives 53.50 / 1.07 = 50.00 net and 3.50 VAT. Only the net is
        // rounded; the VAT is the difference, so both always add up to the gross exactly.
        const Decimal netto
            = brutto.divided(Decimal(1) + *Decimal::parseC(QString::fromLatin1(p.ust)), 2, Rounding::HalfAwayFromZero);
        unit.exec(
            QStringLiteral("INSERT INTO VKRechnungsposition (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition, AuftragsNr, "
                           "AuftragsJahr, Auftragsposition, ArtikelNr, Menge, ust, UstBetrag, PosBetrag) VALUES (?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?)"),
            { mandant, nr, jahr, pos, nr, jahr, pos, QString::fromLatin1(p.artikel), QString::fromLatin1(p.menge),
                QString::fromLatin1(p.ust), brutto - netto, brutto });
    }
    unit.commit();
}

// Unlike a sale, a purchase stores no amount: the evaluation has to work it out from quantity,
// price, price unit and discount.
void UmsatzFixture::einkauf(int mandant, int standort, const char* lieferant, int jahr, const QDate& datum, bool gutschrift,
    const QList<Position>& positionen)
{
    const qint64 nr = ++m_nummer;
    const QString l = QString::fromLatin1(lieferant);
    db::UnitOfWork unit(db());
    unit.exec(QStringLiteral(
                  "INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID) VALUES (?, ?, ?, ?, ?)"),
        { mandant, nr, jahr, standort, l });
    // The creation date lies three days before the booking date. For the credit note of 1 April
    // that is 29 March, so a month taken from the wrong date shows up in the figures.
    unit.exec(
        QStringLiteral("INSERT INTO EKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr, StandortID, LieferantID, GutschriftJN, "
                       "DatumBuchung, DatumAnlage, DatumFaelligkeit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { mandant, nr, jahr, standort, l, gutschrift, QDateTime(datum, QTime(9, 0)), QDateTime(datum.addDays(-3), QTime(9, 0)),
            QDateTime(datum, QTime(0, 0)) });
    int pos = 0;
    for (const Position& p : positionen) {
        ++pos;
        unit.exec(QStringLiteral(
                      "INSERT INTO Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, LieferantID, "
                      "ArtikelNr, Menge) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { mandant, nr, jahr, pos, standort, l, QString::fromLatin1(p.artikel), QString::fromLatin1(p.menge) });
        // Ordered, invoiced and delivered quantity are all the same here, so these documents
        // cannot tell which of the three an evaluation uses.
        unit.exec(QStringLiteral(
                      "INSERT INTO EKRechnungsposition (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition, StandortID, "
                      "LieferantID, BestellNr, Bestelljahr, Bestellposition, ArtikelNr, Bestellmenge, RechnungsMenge, "
                      "Liefermenge, RechnungsPreis, PreisProeinheit, Rabatt, ust) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?)"),
            { mandant, nr, jahr, pos, standort, l, nr, jahr, pos, QString::fromLatin1(p.artikel), QString::fromLatin1(p.menge),
                QString::fromLatin1(p.menge), QString::fromLatin1(p.menge), QString::fromLatin1(p.preis),
                QString::fromLatin1(p.preisProEinheit), QString::fromLatin1(p.rabatt), QString::fromLatin1(p.ust) });
    }
    unit.commit();
}

} // namespace tarvik::test
