/*
 * Fills the database with master data and a session for sales tests. The constructor sets the
 * session to client 1 at site 1 and then writes the rows; derived fixtures build on them in their
 * own constructors. Stammdaten() works in one unit of work, while exec() commits statement by
 * statement, and preisliste() uses it to add price lists for article A. Both clients receive the
 * same ids, so a query that forgets the client finds the other one's rows as well.
 */
#include "OrderFixture.h"

#include <QDate>
#include <QDateTime>

namespace tarvik::test {

OrderFixture::OrderFixture()
{
    session.lngMandant = 1;
    session.lngStandort = 1;
    session.lngPersonalID = 1;
    session.strSprache = QStringLiteral("DE");
    session.strAnwender = QStringLiteral("verkauf");
    session.strComputer = QStringLiteral("VK-PC");
    Stammdaten(db());
}

void OrderFixture::Stammdaten(db::Database& db)
{
    db::UnitOfWork unit(db);
    // Written once, outside the loop, as the row names no client; the customers of both clients
    // refer to its id 1.
    unit.exec(QStringLiteral("INSERT INTO TourSpeditionen (TourSpeditionID, Name1) VALUES (1, 'Tour Nord')"));
    for (int m : { 1, 2 }) {
        const QVariantList mm { m };
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (?, 'Handel')"), mm);
        unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (?, 1, 'Nord')"), mm);
        unit.exec(QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager) VALUES (?, 1, 1, 'Halle')"), mm);
        // client 1 has the base rows of price unit 1 and quantity unit 1 already
        unit.exec(QStringLiteral("INSERT INTO Preiseinheiten (Mandant, PreiseinheitID, Preiseinheit) SELECT ?, 1, '1' WHERE "
                                 "NOT EXISTS (SELECT 1 FROM Preiseinheiten WHERE Mandant = ? AND PreiseinheitID = 1)"),
            { m, m });
        // There is no existence check here, so id 7 must not be among a client's base rows.
        unit.exec(QStringLiteral("INSERT INTO Preiseinheiten (Mandant, PreiseinheitID, Preiseinheit) VALUES (?, 7, '100')"), mm);
        unit.exec(QStringLiteral("INSERT INTO Mengeneinheiten (Mandant, MengeneinheitID, Mengeneinheit) SELECT ?, 1, 'St' "
                                 "WHERE NOT EXISTS (SELECT 1 FROM Mengeneinheiten WHERE Mandant = ? AND MengeneinheitID = 1)"),
            { m, m });
        // By its flags 11 neither releases nor reserves, while 12 does both. Customer 100 gets 11
        // and customer 200 gets 12, so choosing the customer also chooses the order type.
        unit.exec(QStringLiteral("INSERT INTO Auftragsarten (Mandant, AuftragsartID, Auftragsart, AbFreigabeJN, ReservierenJN) "
                                 "VALUES (?, 11, 'Normal', 0, 0), (?, 12, 'Sofort', 1, 1)"),
            { m, m });
        unit.exec(QStringLiteral("INSERT INTO Zahlungsarten (Mandant, ZahlungsartID, Zahlungsart) SELECT ?, 1, 'Rechnung' WHERE "
                                 "NOT EXISTS (SELECT 1 FROM Zahlungsarten WHERE Mandant = ? AND ZahlungsartID = 1)"),
            { m, m });
        unit.exec(QStringLiteral("INSERT INTO Zahlungsbedingungen (Mandant, ZahlungsbedingungID, Zahlungsbedingung) SELECT ?, 1, "
                                 "'30 Tage' WHERE NOT EXISTS (SELECT 1 FROM Zahlungsbedingungen WHERE Mandant = ? AND "
                                 "ZahlungsbedingungID = 1)"),
            { m, m });
        // The customers differ on purpose-relevant fields: 100 has neither VKPreis nor info text,
        // 200 has 5 and a text. The order types, payment rows and tour they name are written
        // above.
        unit.exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1, Strasse, PLZ, ORT, AuftragsartID, VKPreis, "
                                 "Kundeninfo, TourSpeditionID, ZahlungsartID, ZahlungsbedingungID) VALUES "
                                 "(?, 100, 'Kunde Hundert', 'Weg 1', '10115', 'Berlin', 11, NULL, NULL, 1, 1, 1), "
                                 "(?, 200, 'Kunde Zweihundert', NULL, '20095', 'Hamburg', 12, 5, 'zahlt bar', 1, 1, 1)"),
            { m, m });
        // Address ids run on across customers, 1 for customer 100 and 2 for customer 200, so an id
        // alone tells whose address was picked.
        unit.exec(QStringLiteral("INSERT INTO KundenLieferadressen (Mandant, LieferadressID, KundenID, Name1, Strasse, PLZ, ORT) "
                                 "VALUES (?, 1, 100, 'Lager Hundert', 'Hof 2', '10117', 'Berlin'), "
                                 "(?, 2, 200, 'Lager Zweihundert', 'Kai 3', '20097', 'Hamburg')"),
            { m, m });
        unit.exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, ArtikelbezLang, Standardpreis, "
                                 "Gewicht, PreiseinheitID, MengeneinheitID, VerkaufJN) VALUES "
                                 "(?, 'A', 'Artikel A', 'Artikel A lang', 9, 2.5, 1, 1, 1), "
                                 "(?, 'NR', 'Zugabe', 'Zugabe lang', 1, 1, 1, 1, 1)"),
            { m, m });
        // The prices of A differ from one another, 11 to 16 beside the standard price 9 above, so
        // a price in a result shows which column it came from. A also names NR as its natural
        // rebate, with a quantity of 2 from 10 on; NR has no rebate of its own.
        unit.exec(QStringLiteral("INSERT INTO ArtikelstammVerkauf (Mandant, ArtikelNr, VKPreisAbWerk, VKPreisFreiHaus, "
                                 "VKPreis1, VKPreis2, VKPreis3, VKPreis4, NaturalrabattJN, NaturalArtikelNr, NaturalAbMenge, "
                                 "Naturalmenge, NaturalPreis) VALUES (?, 'A', 11, 12, 13, 14, 15, 16, 1, 'NR', 10, 2, 0.5), "
                                 "(?, 'NR', 0, 0, 0, 0, 0, 0, 0, '', NULL, NULL, NULL)"),
            { m, m });
        // Both customers use the same numbers of their own, K-A and K-NR, so such a number
        // identifies an article only together with the customer.
        for (int kunde : { 100, 200 })
            unit.exec(QStringLiteral("INSERT INTO ArtikelstammKunde (Mandant, KundenID, ArtikelNr, ArtikelNrKunde) VALUES "
                                     "(?, ?, 'A', 'K-A'), (?, ?, 'NR', 'K-NR')"),
                { m, kunde, m, kunde });
    }
    unit.commit();
}

void OrderFixture::exec(const QString& sql, const QVariantList& params)
{
    // Each call is a commit of its own, so statements that belong together are not undone
    // together.
    db::UnitOfWork unit(db());
    unit.exec(sql, params);
    unit.commit();
}

void OrderFixture::preisliste(int id, int kunde, int prioritaet, const char* abMenge, const char* bisMenge, const char* preis,
    const char* rabatt, bool gesperrt, int ab, int bis, bool natural)
{
    // Taken once, so both ends of the validity count from the same day even if midnight passes.
    const QDate heute = QDate::currentDate();
    // Counts days from today: -1 is yesterday and 0 is today, each at midnight. kUnbegrenzt gives
    // NULL, an open end.
    const auto tag
        = [&](int tage) { return tage == kUnbegrenzt ? QVariant() : QVariant(QDateTime(heute.addDays(tage), QTime(0, 0))); };
    // The head is inserted once per id. A later call with the same id keeps the dates, lock and
    // natural flag of the first call and ignores its own.
    exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, GueltigAb, GueltigBis, SperreJN, "
                        "NaturalJN) SELECT 1, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM Preislistenkopf WHERE "
                        "Mandant = 1 AND PreislisteID = ?)"),
        { id, QStringLiteral("Liste %1").arg(id), tag(ab), tag(bis), gesperrt, natural, id });
    // Unconditional, unlike the head, which is how a list gets its tiers: two calls with id 5, for
    // 1 to 9 and for 10 to 99, give one head and two positions.
    exec(QStringLiteral("INSERT INTO Preislistenposition (Mandant, PreislisteID, ArtikelNr, AbMenge, BisMenge, Preis, Rabatt) "
                        "VALUES (1, ?, 'A', ?, ?, ?, ?)"),
        { id, dez(abMenge), dez(bisMenge), dez(preis), dez(rabatt) });
    // A customer is linked to a list once, with the priority of the first call. Using the same id
    // for another customer links the shared list, and that call has added a position to it as
    // well.
    exec(QStringLiteral("INSERT INTO KundenPreislisten (Mandant, KundenID, PreislisteID, Prioritaet) SELECT 1, ?, ?, ? WHERE "
                        "NOT EXISTS (SELECT 1 FROM KundenPreislisten WHERE Mandant = 1 AND KundenID = ? AND PreislisteID = ?)"),
        { kunde, id, prioritaet, kunde, id });
}

} // namespace tarvik::test
