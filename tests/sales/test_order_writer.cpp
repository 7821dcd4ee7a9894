// The order writer: head and positions in the caller's unit of work, numbers, statuses, the
// refusals and the client company's own rows.
#include "OrderFixture.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/auftrag/modAuftrag.h"
#include "services/frame/RecordRows.h"
#include "services/frame/WindowSettings.h"
#include "support/OwnConnections.h"

#include <QDate>

namespace tarvik::test {
namespace {

namespace A = sales::modAuftrag;

// Runs the order writer against a test database and reads the stored rows back with plain SQL. The
// helpers build a head and a position that are valid as they stand, so a test changes just the
// field it is about. Writes go through a unit of work: the head comes first because the position
// needs the number and year it returns, and nothing stays unless commit is reached. The tests then
// check number ranges, start statuses, refusals, the lookup of positions, the separation of
// clients and two connections writing at once.
class OrderWriter : public OrderFixture {
protected:
    // Of the head's texts only index 3 is filled. It comes back in PackscheinFusstext, while the
    // unfilled Auftragskopftext must come back as Null.
    static A::Kopf kopf(int auftragsart = 11, qint32 mandant = 1)
    {
        A::Kopf k;
        k.mandant = mandant;
        k.standortID = 1;
        k.kundenID = 100;
        k.auftragsartID = auftragsart;
        k.bestelldatum = QDate::currentDate();
        k.liefertermin = QDate::currentDate().addDays(5);
        k.texte[3] = QStringLiteral("Packschein-Fuß");
        return k;
    }
    // The defaults give round results to check against: 8 x 12.50 with a price unit of 1 is a
    // position value of 100, and 8 x 2.5 is a weight of 20. Quantity and price are passed as text
    // and turned into exact decimals by dez.
    static A::Position position(
        const char* menge = "8", const char* preis = "12.50", const QString& artikel = QStringLiteral("A"))
    {
        A::Position p;
        p.artikelNr = artikel;
        p.menge = dez(menge);
        p.preis = dez(preis);
        p.preisProEinheitID = 1;
        p.preisProeinheit = Decimal(1);
        p.mengeneinheitID = 1;
        p.versandLagerID = 1;
        p.ust = dez("0.19");
        p.gewicht = dez("2.5");
        p.liefertermin = QDate::currentDate().addDays(5);
        return p;
    }
    // A new order with one position in one unit of work, as the first save of the window.
    A::Auftrag neu(const A::Kopf& k = kopf(), const A::Position& p = position())
    {
        db::UnitOfWork unit(db());
        const A::Auftrag a = A::KopfAnlegen(session, unit, k);
        A::PositionSpeichern(session, unit, a, k.standortID, 1, p, A::Anlagestatus(unit, k));
        unit.commit();
        return a;
    }
    // Saves one position in its own unit of work. The site is fixed at 1, which matches the head
    // from kopf(), and the default status 10 is the one an order of type 11 starts with. The
    // result says whether a position was added and which number it got, which can differ from
    // `pos`.
    A::Positionsergebnis speichern(const A::Auftrag& a, qint32 pos, const A::Position& p, qint32 status = 10)
    {
        db::UnitOfWork unit(db());
        const A::Positionsergebnis e = A::PositionSpeichern(session, unit, a, 1, pos, p, status);
        unit.commit();
        return e;
    }
    qint64 anzahl(const QString& sql, const QVariantList& p = {}) { return wert(sql, p).toLongLong(); }
};

TEST_F(OrderWriter, FirstSaveWritesHeadNumberAndPositionOne)
{
    for (int art : { 11, 12 }) {
        // Read again on each pass, because the order of the first pass has already moved the range
        // on by one.
        const qint64 vorher = db::NumberRanges::show(db(), 1, QStringLiteral("AuKo"));
        const A::Auftrag a = neu(kopf(art));
        EXPECT_EQ(a.nummer, vorher + 1);
        EXPECT_EQ(a.jahr, QDate::currentDate().year());
        EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("AuKo")), a.nummer);
        const db::RowSet h = db().query(QStringLiteral("SELECT Verarbeitungsstatus, StandortID, KundenID, AuftragsartID, "
                                                       "Anwender, PackscheinFusstext, Auftragskopftext, AenderungsgrundID FROM "
                                                       "Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ? AND AuftragsJahr = ?"),
            { a.nummer, a.jahr });
        ASSERT_EQ(h.size(), 1);
        // The start status depends on the order type: type 12 begins at 15, type 11 at 10. Head
        // and position must carry the same one.
        const qint64 status = art == 12 ? 15 : 10;
        EXPECT_EQ(h.first().integer(QStringLiteral("Verarbeitungsstatus")), status);
        EXPECT_EQ(h.first().text(QStringLiteral("Anwender")), QStringLiteral("verkauf"));
        EXPECT_EQ(h.first().text(QStringLiteral("PackscheinFusstext")), QStringLiteral("Packschein-Fuß"));
        EXPECT_TRUE(h.first().isNull(QStringLiteral("Auftragskopftext")));
        const db::RowSet p
            = db().query(QStringLiteral("SELECT Auftragsposition, Verarbeitungsstatus, Liefermenge, NRLiefermenge, "
                                        "RechnungsMenge, Positionswert FROM Auftragsposition WHERE Mandant = 1 "
                                        "AND AuftragsNr = ? AND AuftragsJahr = ?"),
                { a.nummer, a.jahr });
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p.first().integer(QStringLiteral("Auftragsposition")), 1);
        EXPECT_EQ(p.first().integer(QStringLiteral("Verarbeitungsstatus")), status);
        // delivered and invoiced quantities start at 0, so the reservation pass sees the position
        for (const char* c : { "Liefermenge", "NRLiefermenge", "RechnungsMenge" }) {
            EXPECT_FALSE(p.first().isNull(QString::fromLatin1(c))) << c;
            EXPECT_EQ(p.first().decimal(QString::fromLatin1(c)), Decimal()) << c;
        }
        // 8 x 12.50 / 1 = 100.
        EXPECT_EQ(p.first().decimal(QStringLiteral("Positionswert")), dez("100"));
    }
}

TEST_F(OrderWriter, TheArticleKeepsItsLastSale)
{
    const A::Auftrag a = neu(kopf(), position("8", "12.50"));
    const db::RowSet rs = db().query(QStringLiteral("SELECT LetzteAuftragsNr, LetzterAuftragswert, LetzterRechnungswert, "
                                                    "Gewicht FROM ArtikelstammVerkauf WHERE Mandant = 1 AND ArtikelNr = 'A'"));
    const db::Row r = rs.first();
    EXPECT_EQ(r.integer(QStringLiteral("LetzteAuftragsNr")), a.nummer);
    EXPECT_EQ(r.decimal(QStringLiteral("LetzterAuftragswert")), dez("100"));
    // Saving an order sets the order value only; without an invoice the invoice value still reads
    // as 0.
    EXPECT_EQ(r.decimal(QStringLiteral("LetzterRechnungswert")), Decimal());
    EXPECT_EQ(r.decimal(QStringLiteral("Gewicht")), dez("20")); // 8 x 2.5
    // client 2's article is not touched
    EXPECT_TRUE(db::values::isNull(
        wert(QStringLiteral("SELECT LetzteAuftragsNr FROM ArtikelstammVerkauf WHERE Mandant = 2 AND ArtikelNr = 'A'"))));
}

TEST_F(OrderWriter, NothingIsStoredWhenTheUnitFails)
{
    // Compared again after all three failed saves. The number is drawn in the same unit of work as
    // the head, so a rollback also takes the range back and leaves no gap.
    const qint64 nummer = db::NumberRanges::show(db(), 1, QStringLiteral("AuKo"));
    // a head the database refuses (no such customer) writes no position and uses no number
    A::Kopf fremd = kopf();
    fremd.kundenID = 999;
    EXPECT_THROW(neu(fremd), db::DbError);
    // a price of 0 is refused with 85: also the head of the same save is gone
    try {
        // The head is valid here and is written before the position is refused, so this case shows
        // that a refusal by the writer itself also undoes work already done in the unit.
        neu(kopf(), position("8", "0"));
        ADD_FAILURE() << "price 0 saved";
    } catch (const A::Auftragsfehler& e) {
        EXPECT_EQ(e.meldung(), 85);
    }
    // a position the database refuses for another cause than its number (no such warehouse)
    // ends with the error at once, and takes its head with it
    A::Position ohneLager = position();
    ohneLager.versandLagerID = 99;
    try {
        neu(kopf(), ohneLager);
        ADD_FAILURE() << "position saved";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Integrity);
    }
    // The counts cover the whole tables without a filter, so they hold only while the test starts
    // without orders.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 0);
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("AuKo")), nummer);
}

TEST_F(OrderWriter, PositionsAreFoundByNumberAndArticle)
{
    exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (1, 'B', 'Artikel B')"));
    const A::Auftrag a = neu();
    // the same number and article: the position is changed
    A::Positionsergebnis e = speichern(a, 1, position("10", "12.50"));
    EXPECT_FALSE(e.neu);
    EXPECT_EQ(e.position, 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT Menge FROM Auftragsposition WHERE Mandant = 1 AND Auftragsposition = 1")).toString(),
        Decimal(10).toVariant().toString());
    // another article under the listed number: a new position with the next free number, the
    // old one stays
    e = speichern(a, 1, position("3", "5", QStringLiteral("B")));
    EXPECT_TRUE(e.neu);
    EXPECT_EQ(e.position, 2);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND ArtikelNr = 'A'")), 1);
    // an existing order shows "1": a new position takes the first free number after it
    speichern(a, 3, position("1", "5", QStringLiteral("B")));
    {
        db::UnitOfWork unit(db());
        EXPECT_TRUE(A::PositionLoeschen(unit, a, 2, QStringLiteral("B")));
        unit.commit();
    }
    // The search starts after the number asked for and takes the first gap, not the highest number
    // plus one: 1 is A, 2 is free, so B gets 2. That B already stands under 3 does not matter.
    e = speichern(a, 1, position("1", "1", QStringLiteral("B")));
    EXPECT_EQ(e.position, 2);
    // Now 1, 2 and 3 are taken, so the same request ends at 4.
    e = speichern(a, 1, position("1", "2", QStringLiteral("B")));
    EXPECT_EQ(e.position, 4);
}

TEST_F(OrderWriter, AReservedPositionIsNotDeleted)
{
    const A::Auftrag a = neu();
    // `fensterWeissEs` passes on what the caller knows about a reservation. When the delete is
    // refused the exception skips the commit, so the position stays.
    const auto loeschen = [&](bool fensterWeissEs) {
        db::UnitOfWork unit(db());
        const bool geloescht = A::PositionLoeschen(unit, a, 1, QStringLiteral("A"), fensterWeissEs);
        unit.commit();
        return geloescht;
    };
    // The flag of the natural rebate is enough to block the delete; the article's own flag is not
    // touched here.
    exec(QStringLiteral("UPDATE Auftragsposition SET NRReserviertJN = 1"));
    try {
        loeschen(false);
        ADD_FAILURE() << "reserved position deleted";
    } catch (const A::Auftragsfehler& e) {
        EXPECT_EQ(e.meldung(), 50);
    }
    exec(QStringLiteral("UPDATE Auftragsposition SET NRReserviertJN = 0"));
    // The row no longer says reserved, but the caller does, and that alone must still refuse the
    // delete.
    EXPECT_THROW(loeschen(true), A::Auftragsfehler);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 1);
    // another article under that number is no position of the order
    {
        db::UnitOfWork unit(db());
        // A wrong article is answered with false and not with an exception. The unit is left
        // without a commit since there is nothing to keep.
        EXPECT_FALSE(A::PositionLoeschen(unit, a, 1, QStringLiteral("NR")));
    }
    EXPECT_TRUE(loeschen(false));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 0);
}

TEST_F(OrderWriter, TwoClientsWithTheSameNumberKeepTheirOwnRows)
{
    // A copy of the session that differs only in the client, so both orders are written by the
    // same user under different clients.
    Session zwei = session;
    zwei.lngMandant = 2;
    const A::Auftrag eins = neu(kopf(11, 1));
    A::Auftrag andere;
    {
        db::UnitOfWork unit(db());
        andere = A::KopfAnlegen(zwei, unit, kopf(11, 2));
        A::PositionSpeichern(zwei, unit, andere, 1, 1, position("1", "1"), 10);
        unit.commit();
    }
    // The rest of the test means something only if both orders share number and year. Then the
    // client is the only key part that separates them, and a statement that forgets it would hit
    // both rows.
    ASSERT_EQ(eins.nummer, andere.nummer);
    ASSERT_EQ(eins.jahr, andere.jahr);
    {
        // client 1's head changed as the order window stores it: a field, a text typed, a text emptied
        const services::frame::WindowSettings auftraege = sales::frmAuftrag::Einstellungen();
        services::frame::RecordRows rows(session, db(), auftraege, false);
        ASSERT_TRUE(rows.findDocument({ 1, 0, eins.nummer, eins.jahr, {} }));
        const std::pair<const char*, QVariant> felder[] = { { "AuftragsartID", 12 },
            { "Auftragskopftext", QStringLiteral("Kopf eins") }, { "PackscheinFusstext", QVariant() } };
        // Inside this loop `wert` is the value to store and hides the fixture's query function of
        // the same name.
        for (const auto& [spalte, wert] : felder)
            EXPECT_TRUE(rows.saveColumn(QString::fromLatin1(spalte), wert).saved()) << spalte;
    }
    speichern(eins, 1, position("20", "1"));
    // A column name can't be bound as a parameter, so it is put into the text; the callers pass
    // literals. Each client has exactly one order here, so the client alone picks the row.
    const auto text = [&](int m, const char* c) {
        return wert(QStringLiteral("SELECT %1 FROM Auftragskopf WHERE Mandant = ?").arg(QString::fromLatin1(c)), { m });
    };
    EXPECT_EQ(text(1, "Auftragskopftext").toString(), QStringLiteral("Kopf eins"));
    EXPECT_TRUE(db::values::isNull(text(1, "PackscheinFusstext"))); // an emptied text is Null
    EXPECT_TRUE(db::values::isNull(text(2, "Auftragskopftext")));
    EXPECT_EQ(text(2, "PackscheinFusstext").toString(), QStringLiteral("Packschein-Fuß"));
    EXPECT_EQ(text(2, "AuftragsartID").toInt(), 11);
    // Client 2's head was created but never changed, so a change date here would mean that the
    // saves for client 1 had reached it.
    EXPECT_TRUE(db::values::isNull(text(2, "DatumAenderung")));
    EXPECT_EQ(db::values::decimal(wert(QStringLiteral("SELECT Menge FROM Auftragsposition WHERE Mandant = 2"))), Decimal(1));
    EXPECT_EQ(db::values::decimal(wert(QStringLiteral("SELECT Menge FROM Auftragsposition WHERE Mandant = 1"))), Decimal(20));
    {
        db::UnitOfWork unit(db());
        EXPECT_TRUE(A::PositionLoeschen(unit, eins, 1, QStringLiteral("A")));
        unit.commit();
    }
    // Both positions had number 1 and article A, so only the client kept this one from being
    // deleted as well.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 2")), 1);
}

TEST_F(OrderWriter, TheOrderListsItsPositionsWithTheirPriceUnit)
{
    // 40 pieces at 250 per 100 are worth 40 x 250 / 100 = 100. Dividing by the id 7 instead of the
    // unit's number would give about 1428.57, so the expected value shows which of the two is
    // used.
    A::Position p = position("40", "250");
    p.preisProEinheitID = 7; // the unit "100": its id is not its number
    p.preisProeinheit = Decimal(100);
    p.reserviert = true;
    const A::Auftrag a = neu(kopf(), p);
    // An order of client 2 for the same customer id and site, which the listing for client 1 must
    // leave out.
    Session zwei = session;
    zwei.lngMandant = 2;
    {
        db::UnitOfWork unit(db());
        const A::Auftrag b = A::KopfAnlegen(zwei, unit, kopf(11, 2));
        A::PositionSpeichern(zwei, unit, b, 1, 1, position("1", "1"), 10);
        unit.commit();
    }
    const auto liste = [&](int kunde, int standort) {
        return db().call(QStringLiteral("zrp_mod_VK_AuftragAnzeigen"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@KundenID"), kunde },
                { QStringLiteral("@StandortID"), standort }, { QStringLiteral("@AuftragsNr"), QString::number(a.nummer) },
                { QStringLiteral("@Auftragsjahr"), QString::number(a.jahr) } });
    };
    const db::RowSet rs = liste(100, 1);
    ASSERT_EQ(rs.size(), 1);
    const db::Row r = rs.first();
    EXPECT_EQ(r.integer(QStringLiteral("Auftragsposition")), 1);
    EXPECT_EQ(r.text(QStringLiteral("ArtikelbezKurz")), QStringLiteral("Artikel A"));
    EXPECT_EQ(r.integer(QStringLiteral("PreisProEinheitID")), 7);
    EXPECT_EQ(r.decimal(QStringLiteral("PreisProeinheit")), Decimal(100));
    EXPECT_EQ(r.decimal(QStringLiteral("Positionswert")), Decimal(100));
    // The listing shows the weight of one piece, as it was passed in, and not the 100 that 40
    // pieces weigh.
    EXPECT_EQ(r.decimal(QStringLiteral("Gewicht")), dez("2.5"));
    EXPECT_TRUE(r.boolean(QStringLiteral("ReserviertJN")));
    EXPECT_FALSE(r.boolean(QStringLiteral("NRReserviertJN")));
    EXPECT_TRUE(liste(200, 1).isEmpty()); // another customer's order of that number
    EXPECT_TRUE(liste(100, 2).isEmpty()); // another site

    const db::RowSet kunde = db().call(QStringLiteral("zrp_mod_VK_KundenStammdaten"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@KundenID"), 200 } });
    ASSERT_EQ(kunde.size(), 1);
    EXPECT_EQ(kunde.first().integer(QStringLiteral("VKPreis")), 5);
    EXPECT_EQ(kunde.first().text(QStringLiteral("Kundeninfo")), QStringLiteral("zahlt bar"));
}

TEST_F(OrderWriter, TwoWorkstationsAddingToOneOrderAtOnceGetDistinctNumbers)
{
    const A::Auftrag a = neu();
    const Session s = session;
    const QList<QString> fehler
        = runOnOwnConnections(database.connectionText(), &database.procedures(), 2, [&](db::Database& d, int) {
              for (int i = 0; i < 25; ++i) {
                  db::UnitOfWork unit(d);
                  // Both workers ask for number 1 every time. It belongs to article A, so each
                  // save of NR has to find a new number, and the two connections compete for the
                  // same next one. Each save has its own unit of work, so the commits of both can
                  // interleave. The session and the order are shared by reference and only read.
                  A::PositionSpeichern(s, unit, a, 1, 1, position("1", "1", QStringLiteral("NR")), 10);
                  unit.commit();
              }
          });
    EXPECT_EQ(fehler, QList<QString>({ QString(), QString() }));
    // 1 position from the first save plus 2 x 25 added ones make 51. With the highest number also
    // 51, the numbers run from 1 to 51 without a gap, and no two saves ended on the same one.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(DISTINCT Auftragsposition) FROM Auftragsposition")), 51);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT MAX(Auftragsposition) FROM Auftragsposition")), 51);
}

} // namespace
} // namespace tarvik::test
