/*
 * Builds the stock side of a sales test and drives orders into the sales chain. The constructor
 * adds to the base data that OrderFixture has already written; a test then makes an order type,
 * receives a stock unit, enters an order and hands it to verarbeiten(). Helpers that open a unit
 * of work commit it before they return, so the next step reads finished rows. orakel() can run
 * after a step to compare the stock totals that are kept in several tables.
 */
#include "ChainFixture.h"

#include "db/RowSet.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDate>
#include <gtest/gtest.h>

namespace tarvik::test {

namespace lb = warehouse::modLagerbuchung;
namespace A = sales::modAuftrag;

ChainFixture::ChainFixture()
{
    // OrderFixture's constructor has run by now, so client 1 and the articles A and NR exist for
    // these rows. The ArtikelstammLager rows are also what orakel() walks through: an article
    // without one is not checked there.
    db::UnitOfWork unit(db());
    lb::BasisdatenAnlegen(unit, 1, QStringLiteral("test"));
    unit.exec(QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, ChargeJN) VALUES (1, 'A', 0), (1, 'NR', 0)"));
    unit.exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1, Provisionslauf) VALUES (1, 7, "
                             "'Vertreter', 1)"));
    unit.commit();
}

int ChainFixture::auftragsart(const Flags& f)
{
    // Static, so the count runs on across fixtures in the same process: the first call gives 31,
    // the next 32. That stays clear of order types 11 and 12 from Stammdaten().
    static int naechste = 30;
    const int id = ++naechste;
    // The flags are bound by position, so their order must follow the column list. AbFreigabeJN is
    // the literal 1 and has no flag.
    exec(QStringLiteral("INSERT INTO Auftragsarten (Mandant, AuftragsartID, Auftragsart, AbFreigabeJN, AbDruckenJN, "
                        "PsDruckenJN, PsFreigabeJN, LsFreigabeJN, LsDruckenJN, RgDruckenJN) VALUES (1, ?, ?, 1, ?, ?, ?, ?, ?, "
                        "?)"),
        { id, QStringLiteral("Art %1").arg(id), f.ab, f.psDrucken, f.psFreigabe, f.lsFreigabe, f.lsDrucken, f.rgDrucken });
    return id;
}

qint64 ChainFixture::einheit(const QString& artikel, const char* menge, const QDate& verfall)
{
    lb::Zugang z;
    z.buchungsartID = 4;
    z.artikelNr = artikel;
    z.ort = { 1, 1, 0, 0, {} };
    // An invalid date leaves charge and expiry unset. 31 January 2030 gives the charge
    // CH-20300131, so two units with the same expiry carry the same charge.
    if (verfall.isValid()) {
        z.charge = QStringLiteral("CH-") + verfall.toString(QStringLiteral("yyyyMMdd"));
        z.verfalldatum = verfall;
    }
    z.datumBewegung = QDate::currentDate();
    z.mengeneinheitID = 1;
    // Pack size equals quantity, so the receipt is a single pack; with a piece weight of 1 the
    // total weight is the same number again.
    z.mengeProPack = dez(menge);
    z.menge = dez(menge);
    z.einzelgewicht = Decimal(1);
    z.gesamtgewicht = dez(menge);
    db::UnitOfWork unit(db());
    const QList<qint64> tmp = lb::tmpLagerbuchung(session, unit, z, 1, 0);
    unit.commit();
    // Turns the ids from the receipt into unit ids and takes the first. value(0) yields 0 on an
    // empty list, so a failed receipt shows up as unit 0.
    return lb::Buchungseinheiten(session, db(), { tmp, lb::Art::Frei, true, false }).buchungsIDs.value(0);
}

A::Auftrag ChainFixture::auftrag(
    int art, const QList<const char*>& mengen, bool mitVertreter, const QString& artikel, const char* rabatt)
{
    A::Kopf k;
    k.mandant = 1;
    k.standortID = 1;
    k.kundenID = 100;
    k.auftragsartID = art;
    if (mitVertreter)
        k.aussendienstID = 7;
    k.bestelldatum = QDate::currentDate();
    k.liefertermin = QDate::currentDate().addDays(2);
    db::UnitOfWork unit(db());
    const A::Auftrag a = A::KopfAnlegen(session, unit, k);
    // Worked out once from the head and handed to each position, so the positions of one order
    // start alike.
    const qint32 status = A::Anlagestatus(unit, k);
    int nr = 0;
    for (const char* m : mengen) {
        A::Position p;
        p.artikelNr = artikel;
        p.menge = dez(m);
        p.preis = dez("12");
        p.preisProEinheitID = 1;
        p.preisProeinheit = Decimal(10);
        p.mengeneinheitID = 1;
        p.rabatt = dez(rabatt);
        p.versandLagerID = 1;
        p.ust = dez("0.19");
        p.liefertermin = k.liefertermin;
        A::PositionSpeichern(session, unit, a, 1, ++nr, p, status);
    }
    // Head and positions are committed together; an empty quantity list leaves a head alone.
    unit.commit();
    return a;
}

sales::modVerkauf::Kontext ChainFixture::kontext()
{
    // The callback holds this fixture's address, so the context must not outlive it. Contexts from
    // separate calls append to the same list, which is not cleared in between.
    return { session, db(), [this](const sales::modVerkauf::Druck& d) { drucke.append(d.bericht); } };
}

sales::modVerkauf::Ergebnis ChainFixture::verarbeiten(const A::Auftrag& a)
{
    auto ctx = kontext();
    // The 100 has to match the customer that auftrag() writes into the head.
    return sales::modVerkauf::PackscheinErstellen(ctx, a.mandant, 100, 1, a.nummer, a.jahr);
}

Decimal ChainFixture::zahlD(const QString& sql, const QVariantList& p)
{
    return Decimal::fromVariant(wert(sql, p)).value_or(Decimal());
}

void ChainFixture::orakel()
{
    // One unit of 50 with 10 reserved needs Lagerbestand 50, Reserviermenge 10 and movements that
    // add up to 50. Units with a negative Menge are left out of the sums, while the journal sum
    // has no such filter. The checks are non-fatal, so one run reports the mismatches of several
    // articles.
    for (const db::Row a : db().query(QStringLiteral("SELECT ArtikelNr, Lagerbestand, Reserviermenge FROM ArtikelstammLager "
                                                     "WHERE Mandant = 1"))) {
        const QString nr = a.text(QStringLiteral("ArtikelNr"));
        SCOPED_TRACE(nr.toStdString());
        const QString units = QStringLiteral(" FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ? AND Menge >= 0");
        const Decimal bestand = a.decimal(QStringLiteral("Lagerbestand"));
        EXPECT_EQ(bestand, zahlD(QStringLiteral("SELECT COALESCE(SUM(Menge), 0)") + units, { nr }));
        EXPECT_EQ(a.decimal(QStringLiteral("Reserviermenge")),
            zahlD(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Reserviermenge, 0)), 0)") + units, { nr }));
        EXPECT_EQ(bestand,
            zahlD(QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM Lagerbewegungen WHERE Mandant = 1 AND ArtikelNr = ?"),
                { nr }))
            << "journal";
    }
    // The same comparison one level down, per article and charge; the journal is not compared
    // here.
    for (const db::Row c : db().query(QStringLiteral("SELECT ArtikelNr, Charge, Lagerbestand, Reserviermenge FROM Chargenkonto "
                                                     "WHERE Mandant = 1"))) {
        const QVariantList key { c.text(QStringLiteral("ArtikelNr")), c.text(QStringLiteral("Charge")) };
        const QString units
            = QStringLiteral(" FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ? AND Charge = ? AND Menge >= 0");
        EXPECT_EQ(
            c.decimal(QStringLiteral("Lagerbestand")), zahlD(QStringLiteral("SELECT COALESCE(SUM(Menge), 0)") + units, key));
        EXPECT_EQ(c.decimal(QStringLiteral("Reserviermenge")),
            zahlD(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Reserviermenge, 0)), 0)") + units, key));
    }
}

} // namespace tarvik::test
