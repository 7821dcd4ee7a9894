/*
 * Adds a rack warehouse and the tools to test reservations against it. A test places units at
 * chosen locations, describes an order position in memory, reserves a unit for it and then
 * compares the unit's reserved quantity with its reservation rows. Reading and forcing statuses
 * lets a test put an order at a stage without running the chain.
 */
#include "ControlFixture.h"

#include "db/RowSet.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDate>

namespace tarvik::test {

namespace lb = warehouse::modLagerbuchung;
namespace R = sales::modReservierung;

ControlFixture::ControlFixture()
{
    db::UnitOfWork unit(db());
    // Written from the outside in, since a row carries the ids of the levels above it. Client 1
    // and its site come from the base constructors, which have already run.
    unit.exec(QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager) VALUES (1, 2, 1, 'Regal')"));
    unit.exec(QStringLiteral("INSERT INTO Lagerbereiche (Mandant, LagerID, LagerbereichID, StandortID, Lagerbereich) VALUES "
                             "(1, 2, 1, 1, 'Gang A'), (1, 2, 2, 1, 'Gang B')"));
    unit.exec(QStringLiteral("INSERT INTO Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, Lagerzone) "
                             "VALUES (1, 2, 1, 1, 1, 'Zone 1')"));
    unit.exec(QStringLiteral("INSERT INTO Stellplaetze (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz, StandortID) "
                             "VALUES (1, 2, 1, 1, '01-01', 1), (1, 2, 1, 1, '01-02', 1)"));
    unit.commit();
}

qint64 ControlFixture::einheitAn(const QString& artikel, const char* menge, qint32 lager, qint32 bereich, qint32 zone,
    const QString& stellplatz, const QString& charge)
{
    // The same receipt as einheit(), but the caller gives place and charge, and no expiry date is
    // set even when a charge is named.
    lb::Zugang z;
    z.buchungsartID = 4;
    z.artikelNr = artikel;
    z.ort = { 1, lager, bereich, zone, stellplatz };
    z.charge = charge;
    z.datumBewegung = QDate::currentDate();
    z.mengeneinheitID = 1;
    z.mengeProPack = dez(menge);
    z.menge = dez(menge);
    z.einzelgewicht = Decimal(1);
    z.gesamtgewicht = dez(menge);
    db::UnitOfWork unit(db());
    const QList<qint64> tmp = lb::tmpLagerbuchung(session, unit, z, 1, 0);
    unit.commit();
    // As in einheit(), 0 means that no unit was found for the receipt.
    return lb::Buchungseinheiten(session, db(), { tmp, lb::Art::Frei, true, false }).buchungsIDs.value(0);
}

R::Position ControlFixture::position(const sales::modAuftrag::Auftrag& a, const char* menge, qint32 lager, const char* nrMenge)
{
    // Fills a request without touching the database. The quantity need not match the order's
    // stored position, and the warehouse may differ from the 1 that auftrag() stores.
    R::Position p;
    p.mandant = 1;
    p.auftragsNr = a.nummer;
    p.jahr = a.jahr;
    p.position = 1;
    p.standortID = 1;
    p.lagerID = lager;
    p.artikelNr = QStringLiteral("A");
    p.artikelBez = QStringLiteral("Artikel A");
    p.menge = dez(menge);
    // With "0" the rebate fields keep their defaults; with "2" the request also carries 2 of NR.
    if (dez(nrMenge) > Decimal()) {
        p.nrArtikelNr = QStringLiteral("NR");
        p.nrArtikelBez = QStringLiteral("Rabatt");
        p.nrMenge = dez(nrMenge);
    }
    // The same day that auftrag() promises, as a time stamp at the start of that day.
    p.liefertermin = QDate::currentDate().addDays(2).startOfDay();
    return p;
}

R::Ergebnis ControlFixture::reservieren(const R::Position& p, qint64 einheit, const char* menge, bool nr)
{
    db::UnitOfWork unit(db());
    const R::Ergebnis r = R::Reservieren(session, unit, p, nr, einheit, dez(menge));
    // A refusal leaves the unit of work uncommitted. The result goes back either way, so a test
    // can check the refusal too.
    if (r.reserviert())
        unit.commit();
    return r;
}

Decimal ControlFixture::reserviert(qint64 einheit)
{
    // COALESCE lets a unit that holds no reserved quantity read as 0, which then equals zeilen()
    // for a unit without rows.
    return zahlD(QStringLiteral("SELECT COALESCE(Reserviermenge, 0) FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"),
        { einheit });
}

Decimal ControlFixture::zeilen(qint64 einheit)
{
    // Sums across orders and positions: rows of 10 and 5 on one unit give 15, the figure
    // reserviert() has to show as well.
    return zahlD(
        QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM AuftragsReservierungen WHERE Mandant = 1 AND BuchungsID = ?"),
        { einheit });
}

qint64 ControlFixture::status(const sales::modAuftrag::Auftrag& a, bool positionen)
{
    // MIN shows the position furthest behind: positions at 40 and 80 give 40. An order without
    // positions gives NULL, which zahlI() turns into 0.
    return zahlI(positionen ? QStringLiteral("SELECT MIN(Verarbeitungsstatus) FROM Auftragsposition WHERE Mandant = 1 AND "
                                             "AuftragsNr = ? AND AuftragsJahr = ?")
                            : QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ? "
                                             "AND AuftragsJahr = ?"),
        { a.nummer, a.jahr });
}

void ControlFixture::setzeStatus(const sales::modAuftrag::Auftrag& a, qint32 s)
{
    // Writes the number straight into head and positions, in two separate commits. No document is
    // made and no stock is moved, so the status can run ahead of both.
    exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = ? WHERE Mandant = 1 AND AuftragsNr = ?"), { s, a.nummer });
    exec(QStringLiteral("UPDATE Auftragsposition SET Verarbeitungsstatus = ? WHERE Mandant = 1 AND AuftragsNr = ?"),
        { s, a.nummer });
}

} // namespace tarvik::test
