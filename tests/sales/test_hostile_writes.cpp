// The writing procedures of the sales chain called as a hostile caller calls them: quantities
// that are negative, larger than ordered or delivered, on orders whose status does not allow
// them; a reservation release on an order whose packing slip issues the reserved units. Each is
// refused before anything is written; the same calls at the status the chain writes them pass.
// Both engines.
#include "ControlFixture.h"
#include "db/Procedures.h"
#include "db/Refusal.h"

namespace tarvik::test {
namespace {

using A = sales::modAuftrag::Auftrag;

class HostileWrites : public ControlFixture {
protected:
    // Everything the two procedures can change, as text.
    QStringList stand()
    {
        return rowsAsText(db(),
            { "SELECT AuftragsNr, Auftragsposition, Liefermenge, NRLiefermenge, RechnungsMenge, Verarbeitungsstatus FROM "
              "Auftragsposition ORDER BY 1, 2",
                "SELECT AuftragsNr, Auftragsposition, Reservierposition, BuchungsID, Menge FROM AuftragsReservierungen "
                "ORDER BY 1, 2, 3",
                "SELECT BuchungsID, Menge, Reserviermenge FROM Buchungseinheiten ORDER BY 1",
                "SELECT ArtikelNr, Lagerbestand, Reserviermenge FROM ArtikelstammLager ORDER BY 1" });
    }
    db::Params menge(const A& a, const QVariant& liefer, const QVariant& rechnung, int position = 1, bool nr = false)
    {
        return { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 },
            { QStringLiteral("@AuftragsNr"), a.nummer }, { QStringLiteral("@AuftragsJahr"), a.jahr },
            { QStringLiteral("@Auftragsposition"), position }, { QStringLiteral("@Menge"), liefer },
            { QStringLiteral("@RechnungsMenge"), rechnung }, { QStringLiteral("@NRArtikel"), nr } };
    }
    static db::Params bestellung(const A& a)
    {
        return { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@AuftragsNr"), a.nummer },
            { QStringLiteral("@AuftragsJahr"), a.jahr } };
    }
};

const QString kLiefermenge = QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge");
const QString kReservierungLoeschen = QStringLiteral("zrp_mod_VK_AuftragReservierungDELETE");

} // namespace

TEST_F(HostileWrites, RefusedCallsWriteNothing)
{
    einheit(QStringLiteral("A"), "100");
    const int freigegeben = auftragsart({});
    // released, not delivered (15); its packing slip made (40, units reserved for it); posted
    // and not invoiced (80); posted and invoiced (90)
    const A offen = auftrag(freigegeben, { "3" });
    const A packschein = auftrag(freigegeben, { "4" });
    ASSERT_TRUE(verarbeiten(packschein).erledigt());
    const A gebucht = auftrag(auftragsart({ false, false, false, false, true }), { "5" });
    ASSERT_TRUE(verarbeiten(gebucht).erledigt());
    const A berechnet = auftrag(auftragsart({ true, true, true, true, true, true }), { "6" });
    ASSERT_TRUE(verarbeiten(berechnet).erledigt());
    ASSERT_EQ(status(offen, true), 15);
    ASSERT_EQ(status(packschein, true), 40);
    ASSERT_EQ(status(gebucht, true), 80);
    ASSERT_EQ(status(berechnet, true), 90);
    ASSERT_GT(
        zahlI(QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen WHERE AuftragsNr = ?"), { packschein.nummer }), 0);

    struct Fall {
        const char* was;
        QString prozedur;
        db::Params params;
    };
    const QList<Fall> faelle = {
        { "negative delivered quantity on an undelivered order", kLiefermenge, menge(offen, -5.5, 0) },
        { "invoiced quantity nothing was delivered for", kLiefermenge, menge(offen, 0, 99999999999.0) },
        { "delivered quantity on a released order", kLiefermenge, menge(offen, 1, 0) },
        { "delivered quantity while only the packing slip is made", kLiefermenge, menge(packschein, 1, 0) },
        { "more delivered than ordered", kLiefermenge, menge(gebucht, 1, 0) },
        { "more invoiced than delivered", kLiefermenge, menge(gebucht, 0, 5.0001) },
        { "negative invoiced quantity", kLiefermenge, menge(berechnet, 0, -6) },
        { "natural rebate beyond its quantity", kLiefermenge, menge(gebucht, 1, 0, 1, true) },
        { "a position the order does not have", kLiefermenge, menge(gebucht, 0, 1, 9) },
        { "more than the program's numbers", kLiefermenge, menge(gebucht, QStringLiteral("9223372036854.775807"), 0) },
        { "release of the units a packing slip issues", kReservierungLoeschen, bestellung(packschein) },
        { "release on a posted order", kReservierungLoeschen, bestellung(gebucht) },
        { "release on an order that does not exist", kReservierungLoeschen,
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@AuftragsNr"), 999999 },
                { QStringLiteral("@AuftragsJahr"), offen.jahr } } },
    };
    const QStringList vorher = stand();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_THROW(db().call(f.prozedur, f.params), db::DbError);
        EXPECT_EQ(stand(), vorher);
    }

    // What the chain itself books passes: the invoiced quantity of a posted order, once.
    db().call(kLiefermenge, menge(gebucht, 0, 5));
    EXPECT_EQ(
        zahlD(QStringLiteral("SELECT RechnungsMenge FROM Auftragsposition WHERE AuftragsNr = ?"), { gebucht.nummer }), dez("5"));
    EXPECT_THROW(db().call(kLiefermenge, menge(gebucht, 0, 1)), db::DbError) << "a second time is more than delivered";
    orakel();

    // The last sale kept on the article: a value beyond its column is refused, not rounded out
    // of the program's numbers.
    const auto letzter = [&] {
        return db::values::text(wert(QStringLiteral("SELECT LetzterAuftragswert FROM ArtikelstammVerkauf WHERE Mandant = 1 "
                                                    "AND ArtikelNr = 'A'")));
    };
    const QString vorherWert = letzter();
    EXPECT_THROW(
        db().call(QStringLiteral("zrp_ArtikelstammVerkaufLetzterAuftrag"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@ArtikelNr"), QStringLiteral("A") },
                { QStringLiteral("@AuftragsNr"), 1 }, { QStringLiteral("@Auftragswert"), QStringLiteral("9223372036854.775807") },
                { QStringLiteral("@Gewicht"), 1 } }),
        db::DbError);
    EXPECT_EQ(letzter(), vorherWert);
}

// What the routines behind the sales chain's writing procedures refuse, a caller of the
// procedure meets too, as a refusal with the system's message and nothing written: a delivered
// quantity while the delivery note that holds it is made but not posted (its posting adds the
// note's quantity, so ordered 2 would end delivered 4), a contract's called-off quantity taken
// below 0, negative last-sale figures of an article, and a reservation mark on a position that
// has no reservation rows (it could then not be deleted).
TEST_F(HostileWrites, TheProceduresRefuseWhatTheirRoutinesRefuse)
{
    einheit(QStringLiteral("A"), "100");
    // the delivery note made, not posted
    const A lieferschein = auftrag(auftragsart({ false, false, true, true }), { "2" });
    ASSERT_TRUE(verarbeiten(lieferschein).erledigt());
    const qint64 lsStatus = status(lieferschein, true);
    ASSERT_TRUE(lsStatus == 60 || lsStatus == 70) << lsStatus;
    const A offen = auftrag(auftragsart({}), { "3" });
    exec(QStringLiteral("INSERT INTO Kontrakte (Mandant, KontraktID, VerkaufJN, KundenID, ArtikelNr, KontraktMenge, "
                        "AbgerufeneMenge) VALUES (1, 5, 1, 100, 'A', 100, 10)"));
    const auto weitere = [&] {
        QStringList out = stand();
        out.append(rowsAsText(db(),
            { "SELECT AuftragsNr, Auftragsposition, ReserviertJN, NRReserviertJN FROM Auftragsposition ORDER BY 1, 2",
                "SELECT KontraktID, AbgerufeneMenge FROM Kontrakte ORDER BY 1",
                "SELECT ArtikelNr, LetzteAuftragsNr, LetzterAuftragswert, LetzterRechnungswert, Gewicht FROM ArtikelstammVerkauf "
                "ORDER BY 1" }));
        return out;
    };
    const auto kontrakt = [](qint64 id, const QVariant& m) {
        return db::Params { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@KontraktID"), id },
            { QStringLiteral("@Menge"), m }, { QStringLiteral("@Anwender"), QStringLiteral("fremd") } };
    };
    const auto letzter = [](const QVariant& nr, const QVariant& wert, const QVariant& gewicht) {
        return db::Params { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@ArtikelNr"), QStringLiteral("A") },
            { QStringLiteral("@AuftragsNr"), nr }, { QStringLiteral("@Auftragswert"), wert },
            { QStringLiteral("@Gewicht"), gewicht } };
    };
    const QString kKontrakt = QStringLiteral("zrp_mod_VK_KontraktKorrektur");
    const QString kLetzter = QStringLiteral("zrp_ArtikelstammVerkaufLetzterAuftrag");
    const QString kKennzeichnen = QStringLiteral("zrp_mod_VK_ReservierungKennzeichnen");
    struct Fall {
        const char* was;
        QString prozedur;
        db::Params params;
        qint32 meldung;
    };
    const QList<Fall> faelle = {
        { "ordered 2, the unposted delivery note holds 2, 2 more delivered", kLiefermenge, menge(lieferschein, 2, 0), 54 },
        { "ordered 2, the unposted delivery note holds 2, 1 more delivered", kLiefermenge, menge(lieferschein, 1, 0), 54 },
        { "called-off quantity taken below 0", kKontrakt, kontrakt(5, -1000), 22 },
        { "called-off quantity beyond its column", kKontrakt, kontrakt(5, QStringLiteral("999999999999")), 130 },
        { "a contract that does not exist", kKontrakt, kontrakt(6, 1), 1412 },
        { "last order -1", kLetzter, letzter(-1, 1, 1), 22 },
        { "last order value -5.50", kLetzter, letzter(1, QStringLiteral("-5.50"), 1), 22 },
        { "negative weight", kLetzter, letzter(1, 1, -1), 22 },
        { "reserved without reservation rows", kKennzeichnen,
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@AuftragsNr"), offen.nummer },
                { QStringLiteral("@AuftragsJahr"), offen.jahr }, { QStringLiteral("@Auftragsposition"), 1 },
                { QStringLiteral("@bolNr"), false } },
            1413 },
    };
    const QStringList vorher = weitere();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        try {
            db().call(f.prozedur, f.params);
            ADD_FAILURE() << "accepted";
        } catch (const db::Refusal& e) {
            EXPECT_EQ(e.meldung(), f.meldung) << e.description().toStdString();
        }
        EXPECT_EQ(weitere(), vorher);
    }

    // What fits passes: a call-off within the contract, the last sale of a real order, the mark
    // of a position that holds reservation rows.
    db().call(kKontrakt, kontrakt(5, QStringLiteral("-10")));
    EXPECT_EQ(zahlD(QStringLiteral("SELECT AbgerufeneMenge FROM Kontrakte WHERE KontraktID = 5")), Decimal());
    db().call(kLetzter, letzter(offen.nummer, QStringLiteral("5.50"), 2));
    EXPECT_EQ(zahlD(QStringLiteral("SELECT LetzterAuftragswert FROM ArtikelstammVerkauf WHERE Mandant = 1 AND ArtikelNr = 'A'")),
        dez("5.50"));
    const qint64 reserviertAuf
        = zahlI(QStringLiteral("SELECT BuchungsID FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = 'A' AND Menge > 0 "
                               "ORDER BY BuchungsID"));
    ASSERT_TRUE(reservieren(position(offen, "3"), reserviertAuf, "1").reserviert());
    exec(QStringLiteral("UPDATE Auftragsposition SET ReserviertJN = 0 WHERE AuftragsNr = ?"), { offen.nummer });
    db().call(kKennzeichnen,
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@AuftragsNr"), offen.nummer },
            { QStringLiteral("@AuftragsJahr"), offen.jahr }, { QStringLiteral("@Auftragsposition"), 1 },
            { QStringLiteral("@bolNr"), false } });
    EXPECT_EQ(zahlI(QStringLiteral("SELECT ReserviertJN FROM Auftragsposition WHERE AuftragsNr = ?"), { offen.nummer }), 1);
    // The delivery note posts what it holds: delivered as ordered, not more.
    const db::RowSet ls
        = db().query(QStringLiteral("SELECT l.LieferscheinNr, l.LieferscheinJahr FROM Lieferscheinkopf l JOIN "
                                    "Packscheinkopf p ON p.Mandant = l.Mandant AND p.PackscheinNr = l.PackscheinNr "
                                    "AND p.PackscheinJahr = l.PackscheinJahr WHERE p.AuftragsNr = ?"),
            { lieferschein.nummer });
    ASSERT_EQ(ls.size(), 1);
    sales::modVerkauf::Kontext k = kontext();
    ASSERT_TRUE(sales::modVerkauf::LieferscheinPositionenVerarbeiten(k, 1, 1,
        ls.first().integer(QStringLiteral("LieferscheinNr")), qint32(ls.first().integer(QStringLiteral("LieferscheinJahr"))))
                    .erledigt());
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Liefermenge FROM Auftragsposition WHERE AuftragsNr = ?"), { lieferschein.nummer }),
        dez("2"));
}

// The status procedure makes no step of the chain by itself: a delivery note set to "gebucht"
// (80) would have issued no stock, an invoice set to "bezahlt" (150) would have had nothing paid.
// Both are refused with message 1411 and nothing changes; a step that is nothing but the status
// (an order's confirmation printed) still goes through.
TEST_F(HostileWrites, TheStatusProcedureMakesNoStepOfTheChain)
{
    const qint64 u = einheit(QStringLiteral("A"), "100");
    const A lieferschein = auftrag(auftragsart({ false, false, true, true }), { "2" });
    ASSERT_TRUE(verarbeiten(lieferschein).erledigt());
    const A berechnet = auftrag(auftragsart({ true, true, true, true, true, true }), { "6" });
    ASSERT_TRUE(verarbeiten(berechnet).erledigt());
    const A offen = auftrag(auftragsart({}), { "3" });
    ASSERT_EQ(status(offen), 15);
    const auto beleg = [&](const char* tabelle, const A& a) {
        const QString sql = QLatin1String(tabelle) == QLatin1String("Lieferscheinkopf")
            ? QStringLiteral("SELECT l.LieferscheinNr, l.LieferscheinJahr FROM Lieferscheinkopf l JOIN Packscheinkopf p ON "
                             "p.Mandant = l.Mandant AND p.PackscheinNr = l.PackscheinNr AND p.PackscheinJahr = l.PackscheinJahr "
                             "WHERE p.AuftragsNr = ?")
            : QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM VKRechnungskopf WHERE AuftragsNr = ?");
        const db::RowSet rs = db().query(sql, { a.nummer });
        EXPECT_EQ(rs.size(), 1);
        return std::pair { db::values::integer(rs.first().value(0)), qint32(db::values::integer(rs.first().value(1))) };
    };
    const auto setzen = [&](const char* tabelle, std::pair<qint64, qint32> nr, qint32 va) {
        return db().call(QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@Standort"), 1 }, { QStringLiteral("@ID"), nr.first },
                { QStringLiteral("@Jahr"), nr.second }, { QStringLiteral("@Position"), 0 },
                { QStringLiteral("@Tabelle"), QLatin1String(tabelle) }, { QStringLiteral("@VA"), va },
                { QStringLiteral("@VAErwartet"), QVariant() } });
    };
    const auto alles = [&] {
        QStringList out = stand();
        out.append(rowsAsText(db(),
            { "SELECT LieferscheinNr, Verarbeitungsstatus FROM Lieferscheinkopf ORDER BY 1",
                "SELECT LieferscheinNr, Lieferscheinposition, Verarbeitungsstatus FROM Lieferscheinposition ORDER BY 1, 2",
                "SELECT RechnungsNr, Verarbeitungsstatus, Buchungsbetrag FROM VKRechnungskopf ORDER BY 1",
                "SELECT AuftragsNr, Verarbeitungsstatus FROM Auftragskopf ORDER BY 1", "SELECT COUNT(*) FROM Lagerbewegungen" }));
        return out;
    };
    const struct {
        const char* was;
        const char* tabelle;
        std::pair<qint64, qint32> nr;
        qint32 va;
    } faelle[] = {
        { "delivery note 'gebucht' with no stock issued", "Lieferscheinkopf", beleg("Lieferscheinkopf", lieferschein), 80 },
        { "its positions likewise", "Lieferscheinposition", beleg("Lieferscheinkopf", lieferschein), 80 },
        { "invoice 'bezahlt' with nothing paid", "VKRechnungskopf", beleg("VKRechnungskopf", berechnet), 150 },
        { "an order 'bezahlt'", "Auftragskopf", { offen.nummer, offen.jahr }, 150 },
        { "an order jumping to its packing slip", "Auftragskopf", { offen.nummer, offen.jahr }, 40 },
        { "an order cancelled without giving back its reservations", "Auftragskopf", { offen.nummer, offen.jahr }, 200 },
    };
    const QStringList vorher = alles();
    const Decimal bestand = zahlD(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID = ?"), { u });
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        try {
            setzen(f.tabelle, f.nr, f.va);
            ADD_FAILURE() << "accepted";
        } catch (const db::Refusal& e) {
            EXPECT_EQ(e.meldung(), 1411) << e.description().toStdString();
        }
        EXPECT_EQ(alles(), vorher);
    }
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID = ?"), { u }), bestand);
    // the confirmation printed: a step of the order control
    EXPECT_EQ(setzen("Auftragskopf", { offen.nummer, offen.jahr }, 20).first().integer(QStringLiteral("Geaendert")), 1);
    EXPECT_EQ(status(offen), 20);
    orakel();
}

// Releasing the reservations of an order that has no packing slip yet gives each unit its
// reserved quantity back with the rows, as a cancellation does.
TEST_F(HostileWrites, ReleaseGivesTheUnitsTheirQuantityBack)
{
    const qint64 u1 = einheit(QStringLiteral("A"), "6");
    const qint64 u2 = einheit(QStringLiteral("A"), "10");
    const A a = auftrag(auftragsart({}), { "8" });
    {
        db::UnitOfWork unit(db());
        qint32 laufend = 1;
        EXPECT_EQ(sales::modVerkauf::ReservierungErstellen(
                      session, unit, 1, 1, a.nummer, a.jahr, 1, 1, false, QStringLiteral("A"), dez("8"), laufend),
            dez("8"));
        unit.commit();
    }
    ASSERT_EQ(reserviert(u1) + reserviert(u2), dez("8"));
    db().call(kReservierungLoeschen, bestellung(a));
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen")), 0);
    EXPECT_EQ(reserviert(u1), Decimal());
    EXPECT_EQ(reserviert(u2), Decimal());
    orakel();
}

} // namespace tarvik::test
