/*
 * Fills a test database with a small warehouse, drives the stock engine against it and then checks
 * that the stored totals agree with each other. Receipts, transfers, merges and issues share one
 * path: scratch rows are written in a unit of work and committed, then their ids go to
 * lb::Buchungseinheiten, whose new unit ids are returned. Reservations and deliveries call
 * lb::EinheitenAktualisieren directly and keep the rows of AuftragsReservierungen in step with
 * what the engine moved. The check at the end recomputes sums by SQL and compares them, rounded,
 * with the stored columns, so it belongs after the postings of a test.
 */
#include "StockFixture.h"

#include "db/NumberRanges.h"
#include "db/RowSet.h"

#include <atomic>

namespace tarvik::test {

namespace {
// The parse result is dereferenced as it is, so the text has to be a number parseC accepts; there
// is no fallback to zero.
Decimal d(const QString& text)
{
    return *Decimal::parseC(text);
}

// The stand-in order whose rows `reservieren` writes.
constexpr qint64 kAuftrag = 4711;
// Part of the key under which the rows are written and found again: inserting and reducing must
// use the same order and year, or a release finds no rows.
constexpr qint32 kJahr = 2000;

// Takes `menge` off the stand-in order's rows on a unit, the latest first.
void zeilenMindern(db::UnitOfWork& unit, qint32 mandant, qint64 einheit, Decimal menge)
{
    // Positions come from a rising counter, so descending order means the newest row first. The
    // filter on the unit leaves the order's rows on other units alone.
    const db::RowSet rs
        = unit.query(QStringLiteral("SELECT Auftragsposition, Reservierposition, Menge FROM AuftragsReservierungen "
                                    "WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND BuchungsID = ? "
                                    "ORDER BY Reservierposition DESC"),
            { mandant, kAuftrag, kJahr, einheit });
    for (const db::Row r : rs) {
        // Ends the loop once the quantity is used up; a zero or negative quantity at the start
        // changes nothing. With rows of 5 (newest) and 10 and a quantity of 8, the 5 is deleted, 3
        // remain, the 10 becomes 7, and the remainder drops to -7, which stops the loop here.
        if (menge <= Decimal())
            break;
        const Decimal gehalten = *Decimal::fromVariant(r.value(QStringLiteral("Menge")));
        // The values stand in the order of the placeholders in the condition below. The UPDATE
        // puts its new quantity in front of them, because its own placeholder comes before the
        // WHERE.
        const QVariantList key { mandant, kAuftrag, kJahr, r.value(QStringLiteral("Auftragsposition")),
            r.value(QStringLiteral("Reservierposition")) };
        const QString wo = QStringLiteral(
            " WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ? AND Reservierposition = ?");
        // An exact match is deleted too, so no row with quantity zero stays behind.
        if (gehalten <= menge)
            unit.exec(QStringLiteral("DELETE FROM AuftragsReservierungen") + wo, key);
        else
            unit.exec(QStringLiteral("UPDATE AuftragsReservierungen SET Menge = ?") + wo,
                QVariantList { (gehalten - menge).toVariant() } + key);
        // The full held quantity is subtracted even when the row was only reduced; the result is
        // then negative and means "done". If the rows hold less than was asked, they are all
        // deleted and the rest is dropped.
        menge -= gehalten;
    }
}
} // namespace

// Nothing is committed here: the unit's quantity and its reservation row stand or fall with the
// caller's unit of work.
Decimal StockFixture::reservieren(
    const Session& session, db::UnitOfWork& unit, qint64 einheit, const QString& artikel, const Decimal& menge)
{
    static std::atomic<qint32> naechste { 0 };
    const Decimal bewegt = lb::EinheitenAktualisieren(session, unit, einheit, artikel, menge, lb::Art::Reservierung);
    // The sign of what the engine moved decides, not the sign of what was asked: if 10 are asked
    // and 6 moved, the row says 6. A result of zero touches no row.
    if (bewegt > Decimal())
        unit.exec(QStringLiteral("INSERT INTO AuftragsReservierungen (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition, "
                                 "Reservierposition, ArtikelNr, Menge, BuchungsID, ReservierArt) VALUES (?, ?, ?, 1, ?, ?, ?, ?, "
                                 "'Manuell')"),
            { session.lngMandant, kAuftrag, kJahr, ++naechste, artikel, bewegt.toVariant(), einheit });
    else if (bewegt < Decimal())
        zeilenMindern(unit, session.lngMandant, einheit, -bewegt);
    return bewegt;
}

Session StockFixture::sitzung(const QString& anwender)
{
    Session s;
    // Client 1 and site 1 are the ids the SQL in this class has written into it; another client
    // here would post to rows the checks do not read.
    s.lngMandant = 1;
    s.lngStandort = 1;
    s.strSprache = QStringLiteral("DE");
    s.strCountry = QStringLiteral("0");
    s.strCharset = QStringLiteral("0");
    s.strAnwender = anwender;
    s.strComputer = QStringLiteral("LAGER-PC");
    return s;
}

// Rows are written from the outside in: client, site, warehouse, area, zone, then bins and
// articles, each naming ids inserted before it. They share one unit of work, committed as the last
// step.
StockFixture::StockFixture(db::Database& database, bool anlegen)
    : db(database)
    , session(sitzung())
{
    // Without this return a second fixture on the same database would insert the same clients,
    // bins and articles again.
    if (!anlegen)
        return;
    db::UnitOfWork unit(db);
    // Both clients get the same ids for site, warehouse, area and zone, so a row is identified
    // only together with its Mandant. Bins, supplier and articles follow for client 1 alone.
    for (int m : { 1, 2 }) {
        unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (?, ?)"),
            { m, QStringLiteral("Mandant %1").arg(m) });
        unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (?, 1, 'Zentrallager')"), { m });
        unit.exec(QStringLiteral(
                      "INSERT INTO Lager (Mandant, LagerID, StandortID, Lager, RegallagerJN) VALUES (?, 1, 1, 'Regallager', 1)"),
            { m });
        unit.exec(QStringLiteral("INSERT INTO Lagerbereiche (Mandant, LagerID, LagerbereichID, StandortID, Lagerbereich) "
                                 "VALUES (?, 1, 1, 1, 'Halle 1')"),
            { m });
        unit.exec(QStringLiteral("INSERT INTO Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, Lagerzone, "
                                 "AnzahlGaenge, AnzahlKanaele, AnzahlSeiten) VALUES (?, 1, 1, 1, 1, 'Zone A', 1, 1, 1)"),
            { m });
        lb::BasisdatenAnlegen(unit, m, QStringLiteral("test"));
        for (const char* range : { "Lage", "LGBer", "LGZon" })
            db::NumberRanges::write(unit, m, QString::fromLatin1(range), 1);
    }
    // The limit is bound twice, as capacity and as free weight, with a load of 0. That meets the
    // rule checked later, free = capacity - load: 1000 - 0 = 1000.
    for (const auto& [name, max] : { std::pair { "01-01-01", 1000 }, std::pair { "01-01-02", 100 } })
        unit.exec(
            QStringLiteral("INSERT INTO Stellplaetze (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz, StandortID, "
                           "GewichtMax, GewichtBelegt, GewichtFrei) VALUES (1, 1, 1, 1, ?, 1, ?, 0, ?)"),
            { QString::fromLatin1(name), max, max });
    unit.exec(QStringLiteral("INSERT INTO Lieferanten (Mandant, LieferantID, Name1) VALUES (1, 'L100', 'Chemie Nord')"));
    for (const char* artikel : { "A", "B", "C" })
        unit.exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (1, ?, ?)"),
            { QString::fromLatin1(artikel), QStringLiteral("Artikel %1").arg(QString::fromLatin1(artikel)) });
    // The article check walks the rows of this table, so an article without a row here is not
    // compared with its units.
    unit.exec(QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, ChargeJN) VALUES (1, 'A', 0), (1, 'B', 1)"));
    unit.exec(QStringLiteral("INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr) VALUES (1, 'A'), (1, 'B')"));
    unit.commit();
}

// Runs in a unit of work of its own and commits at once; it does not join one the caller has open.
void StockFixture::exec(const QString& sql, const QVariantList& params)
{
    db::UnitOfWork unit(db);
    unit.exec(sql, params);
    unit.commit();
}

// The new bin starts empty, its free weight equal to its capacity, as the check of the bins
// expects.
void StockFixture::stellplatz(const QString& name, int gewichtMax, bool inventur)
{
    exec(QStringLiteral("INSERT INTO Stellplaetze (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz, StandortID, "
                        "GewichtMax, GewichtBelegt, GewichtFrei, InventurJN) VALUES (1, 1, 1, 1, ?, 1, ?, 0, ?, ?)"),
        { name, gewichtMax, gewichtMax, inventur });
}

// Quantity and weight are given per unit and multiplied by the count here. Three units of "25"
// weighing "30" give a quantity of 75, a total weight of 90 and a weight of 30 / 25 = 1.2 per
// quantity unit. The ids returned are those of scratch rows, not of posted units.
QList<qint64> StockFixture::zugangVorbereiten(const QString& artikel, const QString& menge, const QString& gewicht,
    const lb::Lagerort& ort, const QString& charge, int anzahl)
{
    lb::Zugang z;
    z.buchungsartID = 4;
    z.artikelNr = artikel;
    z.ort = ort;
    z.charge = charge;
    // A batch gets a fixed expiry date; without a batch an invalid QDate goes in, meaning none.
    z.verfalldatum = charge.isEmpty() ? QDate() : QDate(2027, 6, 30);
    z.datumBewegung = QDate::currentDate();
    z.mengeneinheitID = 1;
    z.mengeProPack = d(menge);
    z.menge = d(menge) * Decimal(anzahl);
    // Divides by the quantity, which therefore must not be zero.
    z.einzelgewicht = d(gewicht).divided(d(menge), Rounding::HalfEven);
    // Taken from the weight as given, not from the rounded quotient above: weight 10 on quantity 3
    // has no exact quotient, yet the total stays 10.
    z.gesamtgewicht = d(gewicht) * Decimal(anzahl);
    db::UnitOfWork unit(db);
    QList<qint64> ids = lb::tmpLagerbuchung(session, unit, z, anzahl, 0);
    // The posting step is handed the database and not this unit of work, so the scratch rows are
    // committed before their ids are passed on.
    unit.commit();
    return ids;
}

// The kind applies to the posting step only; the scratch rows are prepared without it.
QList<qint64> StockFixture::zugang(const QString& artikel, const QString& menge, const QString& gewicht, const lb::Lagerort& ort,
    lb::Art art, const QString& charge, int anzahl)
{
    const QList<qint64> tmp = zugangVorbereiten(artikel, menge, gewicht, ort, charge, anzahl);
    return lb::Buchungseinheiten(session, db, { tmp, art, true, true }).buchungsIDs;
}

// Two scratch rows describe the transfer, one leaving the source and one arriving, with the same
// quantity, weight and posting type. Both ids go into one posting call, the outgoing first.
QList<qint64> StockFixture::umbuchen(qint64 quelle, const QString& menge, const QString& gewicht, const lb::Lagerort& ziel)
{
    db::UnitOfWork unit(db);
    lb::Entnahme e;
    e.buchungsID = quelle;
    e.buchungsartID = 6;
    e.menge = d(menge);
    e.gewicht = d(gewicht);
    e.abgang = true;
    const qint64 aus = lb::tmpLagerumbuchung(session, unit, e);
    // The same record is used again with only the direction turned, which keeps both rows equal in
    // quantity and weight.
    e.abgang = false;
    const qint64 ein = lb::tmpLagerumbuchung(session, unit, e);
    // The destination is set on the incoming row alone; the outgoing one keeps what the engine
    // gave it.
    lb::TmpEinheitStellplatzSetzen(session, unit, ein, ziel);
    unit.commit();
    return lb::Buchungseinheiten(session, db, { { aus, ein }, lb::Art::Frei, true, true }).buchungsIDs;
}

// Writes one outgoing row per source and a single incoming row with their sums, then posts them
// together. The list needs at least one unit, since the incoming row is built from the last
// source.
QList<qint64> StockFixture::zusammenfuehren(const QList<qint64>& quellen, const lb::Lagerort& ziel)
{
    db::UnitOfWork unit(db);
    QList<qint64> zeilen;
    lb::Entnahme e;
    Decimal menge;
    Decimal gewicht;
    for (qint64 quelle : quellen) {
        // Quantity and weight are read from the unit itself, so it leaves whole. The id must exist
        // for client 1, because the first row is used directly.
        const db::RowSet r = db.query(
            QStringLiteral("SELECT Menge, Gewicht FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { quelle });
        e.buchungsID = quelle;
        e.buchungsartID = lb::Buchungsart::UmbuchungAbgang;
        e.menge = *Decimal::fromVariant(r.first().value(0));
        e.gewicht = *Decimal::fromVariant(r.first().value(1));
        e.abgang = true;
        e.anbruch = true;
        // Rounded before adding, so the incoming unit gets the sum of the rounded parts. Were the
        // rounding to two places, 1.004 + 1.004 would give 2.00 and not 2.01.
        menge += lb::gerundet(e.menge);
        gewicht += lb::gerundet(e.gewicht);
        zeilen.append(lb::tmpLagerumbuchung(session, unit, e));
    }
    // From here the record describes the incoming row. Its buchungsID is left as the loop set it,
    // at the last source.
    e.buchungsartID = lb::Buchungsart::UmbuchungZugang;
    e.menge = menge;
    e.gewicht = gewicht;
    e.abgang = false;
    e.anbruch = false;
    const qint64 ein = lb::tmpLagerumbuchung(session, unit, e);
    lb::TmpEinheitStellplatzSetzen(session, unit, ein, ziel);
    // Appended last, so the outgoing rows come before the incoming one in the posting call.
    zeilen.append(ein);
    unit.commit();
    return lb::Buchungseinheiten(session, db, { zeilen, lb::Art::Frei, true, true }).buchungsIDs;
}

// Like a transfer with the outgoing row only: no destination is set, and the quantity leaves the
// stock.
QList<qint64> StockFixture::entnehmen(qint64 quelle, const QString& menge, const QString& gewicht)
{
    db::UnitOfWork unit(db);
    lb::Entnahme e;
    e.buchungsID = quelle;
    e.buchungsartID = 7;
    e.menge = d(menge);
    e.gewicht = d(gewicht);
    e.abgang = true;
    const qint64 aus = lb::tmpLagerumbuchung(session, unit, e);
    unit.commit();
    return lb::Buchungseinheiten(session, db, { { aus }, lb::Art::Frei, true, false }).buchungsIDs;
}

void StockFixture::liefern(qint64 einheit, const QString& menge)
{
    // Read once, ahead of the part that may run again; each attempt uses the same article, batch
    // and bin. The unit must exist for client 1.
    const db::RowSet r
        = db.query(QStringLiteral("SELECT ArtikelNr, Charge, MengeneinheitID, StandortID, LagerID, LagerbereichID, "
                                  "LagerzoneID, Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"),
            { einheit });
    const QString artikel = r.first().text(QStringLiteral("ArtikelNr"));
    // As sales delivers: the unit, its journal row and transport number in one unit of work,
    // run again when the server ends it as a deadlock victim.
    db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
        // the unit held from here, so that what the delivery releases is its own
        const auto reserviert = [&](const QString& sperre) {
            // The argument is SQL appended to the SELECT, either a lock clause or nothing. A
            // missing value counts as zero, so the two readings can be subtracted.
            return Decimal::fromVariant(
                unit.scalar(
                    QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?") + sperre,
                    { einheit }))
                .value_or(Decimal());
        };
        // Must come before the engine call: it takes the lock and notes the reserved quantity the
        // delivery starts from.
        const Decimal vorher = reserviert(unit.db().dialect().forNoKeyUpdate());
        const Decimal geliefert = lb::EinheitenAktualisieren(session, unit, einheit, artikel, d(menge), lb::Art::Lieferung);
        // The rows shrink by what the delivery took off the reservation, not by what was
        // delivered. Reserved 10 before and 4 after takes 6 off the rows; an unchanged reservation
        // gives 0 and leaves them alone. The second reading needs no lock clause, as the unit is
        // already held.
        zeilenMindern(unit, 1, einheit, vorher - reserviert({}));
        lb::Bewegung b;
        b.mandant = 1;
        b.buchungsartID = lb::Buchungsart::Lieferung;
        b.buchungsID = einheit;
        b.artikelNr = artikel;
        // The journal is summed to the stock in the final check, so goods going out carry a minus:
        // 6 delivered are written as -6.
        b.menge = -geliefert;
        b.art = lb::Art::Frei;
        b.charge = r.first().text(QStringLiteral("Charge"));
        // Only the bin comes from the unit; the other ids are those of the fixture's one zone, as
        // in `platz`.
        b.ort = { 1, 1, 1, 1, r.first().text(QStringLiteral("Stellplatz")) };
        b.belegNr = 4711;
        b.belegPosition = 1;
        b.belegdatum = QDate::currentDate();
        b.buchungstext = QStringLiteral("Protocol, order/position 4711/1");
        lb::Lagerbewegung(session, unit, b);
        // The number is drawn inside the repeated part, so a new attempt draws again through its
        // own unit of work.
        lb::Transportprotokoll(unit, 1, einheit, db::NumberRanges::drawNext(unit, 1, QStringLiteral("Trans")));
    });
}

// A SUM over no rows is NULL in SQL; the fallback makes it zero, so an article or bin without
// units compares as 0. The rounding matches the one applied to the stored columns.
Decimal StockFixture::zahl(const QString& sql, const QVariantList& params)
{
    return lb::gerundet(Decimal::fromVariant(db.scalar(sql, params)).value_or(Decimal()));
}

// A QVariant that cannot be converted also gives 0, so a NULL result looks the same as a count of
// zero.
qint64 StockFixture::anzahl(const QString& sql, const QVariantList& params)
{
    return db.scalar(sql, params).toLongLong();
}

// Only reads, and only client 1. The checks are non-fatal, so one call reports several deviations
// instead of stopping at the first.
void StockFixture::orakel()
{
    // Reserved stock is there: no unit holds more reserved than it holds (movement units, whose
    // quantity is negative, hold nothing and reserve nothing).
    for (const db::Row u : db.query(QStringLiteral("SELECT BuchungsID, Menge, Reserviermenge FROM Buchungseinheiten WHERE "
                                                   "Mandant = 1 AND COALESCE(Reserviermenge, 0) > 0 AND "
                                                   "Reserviermenge > COALESCE(Menge, 0)")))
        ADD_FAILURE() << "unit " << u.integer(QStringLiteral("BuchungsID")) << " holds "
                      << u.text(QStringLiteral("Menge")).toStdString() << " with "
                      << u.text(QStringLiteral("Reserviermenge")).toStdString() << " reserved";
    // A unit's reserved quantity is what the order reservation rows on it hold, those of order
    // positions not yet posted (posting issues the unit and releases its reservation; the rows
    // stay with the delivered order).
    const QString offeneZeilen = QStringLiteral(
        "SELECT COALESCE(SUM(r.Menge), 0) FROM AuftragsReservierungen r LEFT JOIN Auftragsposition p ON p.Mandant = r.Mandant "
        "AND p.AuftragsNr = r.AuftragsNr AND p.AuftragsJahr = r.AuftragsJahr AND p.Auftragsposition = r.Auftragsposition WHERE "
        "r.Mandant = 1 AND r.BuchungsID = ? AND NOT (COALESCE(p.Verarbeitungsstatus, 0) BETWEEN 80 AND 199)");
    // Picks units from both sides: those with a reserved quantity and those with reservation rows.
    // A reservation without rows is found as well as rows without a reservation.
    for (const db::Row u : db.query(QStringLiteral("SELECT BuchungsID, Reserviermenge FROM Buchungseinheiten b WHERE Mandant = 1 "
                                                   "AND (COALESCE(Reserviermenge, 0) <> 0 OR EXISTS (SELECT 1 FROM "
                                                   "AuftragsReservierungen r WHERE r.Mandant = 1 AND r.BuchungsID = "
                                                   "b.BuchungsID))"))) {
        const qint64 einheit = u.integer(QStringLiteral("BuchungsID"));
        EXPECT_EQ(lb::gerundet(Decimal::fromVariant(u.value(QStringLiteral("Reserviermenge"))).value_or(Decimal())),
            zahl(offeneZeilen, { einheit }))
            << "unit " << einheit << ": reserved quantity and the reservation rows of its positions not yet posted";
    }
    // No order position has more delivered than ordered (its article and its natural rebate) nor
    // more invoiced than delivered.
    for (const db::Row p : db.query(QStringLiteral("SELECT AuftragsNr, AuftragsJahr, Auftragsposition, Menge, Liefermenge, "
                                                   "Naturalmenge, NRLiefermenge, RechnungsMenge FROM Auftragsposition WHERE "
                                                   "Mandant = 1"))) {
        // Reads a column of the current position, a missing value as zero. The name has to be
        // among the columns selected above.
        const auto m = [&p](const char* spalte) {
            return lb::gerundet(Decimal::fromVariant(p.value(QString::fromLatin1(spalte))).value_or(Decimal()));
        };
        const std::string pos = QStringLiteral("order %1/%2 position %3")
                                    .arg(p.text(QStringLiteral("AuftragsNr")), p.text(QStringLiteral("AuftragsJahr")),
                                        p.text(QStringLiteral("Auftragsposition")))
                                    .toStdString();
        // Equality passes. The natural rebate has its own pair of columns: 10 ordered plus 1
        // rebate passes as 10 and 1 delivered, but fails as 11 in Liefermenge.
        EXPECT_LE(m("Liefermenge"), m("Menge")) << pos << ": delivered beyond ordered";
        EXPECT_LE(m("NRLiefermenge"), m("Naturalmenge")) << pos << ": natural rebate delivered beyond ordered";
        EXPECT_LE(m("RechnungsMenge"), m("Liefermenge")) << pos << ": invoiced beyond delivered";
    }
    // Used for articles and for batch accounts, and summed over the units; a name added here must
    // be a column of all three tables.
    static const char* spalten[] = { "Reserviermenge", "Vormerkungen", "Sperrmenge", "Quarantaenemenge" };
    // For each article the stored totals are compared with its units and then with its journal.
    // The journal keeps free, blocked and quarantined quantities in separate columns, which are
    // added up: 7 + 2 + 1 must match a stock of 10.
    for (const db::Row a : db.query(QStringLiteral("SELECT * FROM ArtikelstammLager WHERE Mandant = 1"))) {
        const QString nr = a.text(QStringLiteral("ArtikelNr"));
        SCOPED_TRACE(nr.toStdString());
        // Movement units have a negative quantity and are kept out. Units with a NULL quantity
        // drop out too, since the comparison is not true for them.
        const QString units = QStringLiteral(" FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ? AND Menge >= 0");
        EXPECT_EQ(lb::gerundet(*Decimal::fromVariant(a.value(QStringLiteral("Lagerbestand")))),
            zahl(QStringLiteral("SELECT SUM(Menge)") + units, { nr }));
        // A column name cannot be bound as a parameter, so it is put into the text; the names come
        // from the fixed list above.
        for (const char* s : spalten) {
            const QString c = QString::fromLatin1(s);
            EXPECT_EQ(lb::gerundet(*Decimal::fromVariant(a.value(c))),
                zahl(QStringLiteral("SELECT SUM(COALESCE(%1, 0))").arg(c) + units, { nr }))
                << s;
        }
        // the journal adds up to the stock
        EXPECT_EQ(lb::gerundet(*Decimal::fromVariant(a.value(QStringLiteral("Lagerbestand")))),
            zahl(QStringLiteral("SELECT SUM(COALESCE(Menge, 0) + COALESCE(Sperrmenge, 0) + COALESCE(Quarantaenemenge, 0)) "
                                "FROM Lagerbewegungen WHERE Mandant = 1 AND ArtikelNr = ?"),
                { nr }))
            << "journal";
    }
    for (const db::Row c : db.query(QStringLiteral("SELECT * FROM Chargenkonto WHERE Mandant = 1"))) {
        // Article first, then batch, as in the condition below. Both are needed, since two
        // articles may use the same batch name.
        const QVariantList key { c.text(QStringLiteral("ArtikelNr")), c.text(QStringLiteral("Charge")) };
        SCOPED_TRACE(key.at(1).toString().toStdString());
        const QString units
            = QStringLiteral(" FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ? AND Charge = ? AND Menge >= 0");
        EXPECT_EQ(lb::gerundet(*Decimal::fromVariant(c.value(QStringLiteral("Lagerbestand")))),
            zahl(QStringLiteral("SELECT SUM(Menge)") + units, key));
        for (const char* s : spalten) {
            const QString col = QString::fromLatin1(s);
            EXPECT_EQ(lb::gerundet(*Decimal::fromVariant(c.value(col))),
                zahl(QStringLiteral("SELECT SUM(COALESCE(%1, 0))").arg(col) + units, key))
                << s;
        }
    }
    // Each bin of client 1 is compared with the units lying under its name in warehouse 1, area 1,
    // zone 1.
    for (const db::Row p : db.query(QStringLiteral("SELECT * FROM Stellplaetze WHERE Mandant = 1"))) {
        const QString name = p.text(QStringLiteral("Stellplatz"));
        SCOPED_TRACE(name.toStdString());
        // Kept for both checks. The second one uses the stored load, so it tests the row against
        // itself: capacity 1000 and load 250 must leave 750 free, whatever the units weigh.
        const Decimal belegt = lb::gerundet(*Decimal::fromVariant(p.value(QStringLiteral("GewichtBelegt"))));
        EXPECT_EQ(belegt,
            zahl(QStringLiteral(
                     "SELECT SUM(Gewicht) FROM Buchungseinheiten WHERE Mandant = 1 AND LagerID = 1 AND LagerbereichID = 1 "
                     "AND LagerzoneID = 1 AND Stellplatz = ? AND Menge >= 0"),
                { name }));
        EXPECT_EQ(lb::gerundet(*Decimal::fromVariant(p.value(QStringLiteral("GewichtFrei")))),
            lb::gerundet(*Decimal::fromVariant(p.value(QStringLiteral("GewichtMax")))) - belegt);
    }
}

} // namespace tarvik::test
