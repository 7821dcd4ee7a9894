// The writing procedures of the sales chain called as a hostile caller calls them: quantities
// that are negative, larger than ordered or delivered, on orders whose status does not allow
// them; a reservation release on an order whose packing slip issues the reserved units. Each is
// refused before anything is written; the same calls at the status the chain writes them pass.
// Both engines.
#include "ControlFixture.h"
#include "db/Procedures.h"

namespace tarvik::test {
namespace {

using A = sales::modAuftrag::Auftrag;

class HostileWrites : public ControlFixture {
protected:
    // Everything the two procedures can change, as text.
    QStringList stand()
    {
        QStringList out;
        for (const char* sql :
            { "SELECT AuftragsNr, Auftragsposition, Liefermenge, NRLiefermenge, RechnungsMenge, Verarbeitungsstatus FROM "
              "Auftragsposition ORDER BY 1, 2",
                "SELECT AuftragsNr, Auftragsposition, Reservierposition, BuchungsID, Menge FROM AuftragsReservierungen "
                "ORDER BY 1, 2, 3",
                "SELECT BuchungsID, Menge, Reserviermenge FROM Buchungseinheiten ORDER BY 1",
                "SELECT ArtikelNr, Lagerbestand, Reserviermenge FROM ArtikelstammLager ORDER BY 1" }) {
            const db::RowSet rs = db().query(QString::fromLatin1(sql));
            for (qsizetype r = 0; r < rs.size(); ++r) {
                QStringList cells;
                for (int c = 0; c < rs.columnCount(); ++c)
                    cells.append(db::values::text(rs.at(r, c)));
                out.append(cells.join(u'|'));
            }
        }
        return out;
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
