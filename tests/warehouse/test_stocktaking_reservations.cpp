// A count below what orders have reserved on a stock unit: the wizard asks, and the reservation
// follows the count (the orders' reservation rows are cut, latest due first, and the order then
// shows what it misses), so that a unit never holds more reserved than it holds and the order's
// delivery takes only what is there. On the demo database, through the wizard; both engines.
#include "StockFixture.h"
#include "db/RowSet.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/reservierung/modReservierung.h"
#include "services/modLogbuch.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/stocktaking/frmInventur.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace A = sales::modAuftrag;
namespace V = sales::modVerkauf;
namespace mi = warehouse::modInventur;

class StocktakingReservations : public DemoTest {
protected:
    StocktakingReservations()
    {
        // the demo article's first unit (120 on its bin in zone 1 of the rack warehouse)
        const db::RowSet u = db().query(QStringLiteral("SELECT BuchungsID, LagerbereichID, LagerzoneID, Stellplatz FROM "
                                                       "Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ? AND Menge > 0 "
                                                       "ORDER BY BuchungsID"),
            { kArtikel });
        EXPECT_FALSE(u.isEmpty());
        einheit = u.first().integer(QStringLiteral("BuchungsID"));
        bereich = u.first().text(QStringLiteral("LagerbereichID"));
        zone = u.first().text(QStringLiteral("LagerzoneID"));
        menge = zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit });
    }

    // An order of `bestellt` under type `art`, and `teile` reserved by hand on the unit; due in
    // `tage` days.
    A::Auftrag reserviert(int art, const char* bestellt, const QList<const char*>& teile, int tage = 2)
    {
        const A::Auftrag a = auftrag(art, { bestellt }, true);
        faelligIn(a, tage);
        for (const char* t : teile) {
            sales::modReservierung::Position p { a.mandant, a.nummer, a.jahr, 1, session.lngStandort, 1, kArtikel, {},
                *Decimal::parseC(QString::fromLatin1(bestellt)), {}, {}, {},
                QDateTime(QDate::currentDate().addDays(tage), QTime(0, 0)) };
            const auto r
                = sales::modReservierung::Reservieren(session, db(), p, false, einheit, *Decimal::parseC(QString::fromLatin1(t)));
            EXPECT_TRUE(r.reserviert()) << r.meldung;
        }
        return a;
    }
    // The order's position due in `tage` days, as the order window's position date sets it.
    void faelligIn(const A::Auftrag& a, int tage)
    {
        exec(QStringLiteral("UPDATE Auftragsposition SET Liefertermin = ? WHERE Mandant = 1 AND AuftragsNr = ? AND "
                            "AuftragsJahr = ?"),
            { QDateTime(QDate::currentDate().addDays(tage), QTime(0, 0)), a.nummer, a.jahr });
    }
    // An order of `bestellt` under type `art` due in `tage` days, run through the processing:
    // reserved by the chain and packed (type 1), or on to its posted delivery note (type 3).
    A::Auftrag verarbeitet(int art, const char* bestellt, int tage)
    {
        const A::Auftrag a = auftrag(art, { bestellt });
        faelligIn(a, tage);
        const V::Ergebnis r = V::PackscheinErstellen(kontext, 1, kunde, 1, a.nummer, a.jahr);
        EXPECT_TRUE(r.erledigt()) << r.fehler.toStdString();
        return a;
    }
    // The packing slip of an order (year, number) and its delivery note, made now.
    std::pair<qint32, qint64> packschein(const A::Auftrag& a)
    {
        const db::RowSet ps = db().query(QStringLiteral("SELECT PackscheinJahr, PackscheinNr FROM Packscheinkopf WHERE Mandant = "
                                                        "1 AND AuftragsNr = ? AND AuftragsJahr = ?"),
            { a.nummer, a.jahr });
        EXPECT_EQ(ps.size(), 1);
        return ps.isEmpty() ? std::pair<qint32, qint64> {}
                            : std::pair { qint32(ps.first().integer(QStringLiteral("PackscheinJahr"))),
                                  ps.first().integer(QStringLiteral("PackscheinNr")) };
    }
    std::pair<qint32, qint64> lieferscheinErstellen(const A::Auftrag& a)
    {
        const auto [jahr, nr] = packschein(a);
        const V::Ergebnis r
            = V::LieferscheinErstellen(kontext, 1, 1, nr, jahr, a.nummer, a.jahr, V::Status::LieferscheinErstellt, false, false);
        EXPECT_TRUE(r.erledigt()) << r.fehler.toStdString();
        return { r.jahr, r.nummer };
    }
    Decimal reserviertAufEinheit()
    {
        return zahl(
            QStringLiteral("SELECT Reserviermenge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit });
    }
    Decimal zeilen(const A::Auftrag& a)
    {
        return zahl(QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM AuftragsReservierungen WHERE Mandant = 1 AND "
                                   "AuftragsNr = ? AND AuftragsJahr = ?"),
            { a.nummer, a.jahr });
    }

    // The wizard on the unit's zone, the stocktaking started over its bin, the unit's count typed.
    void zaehlen(const QString& anzahl)
    {
        fenster
            = std::make_unique<warehouse::frmInventur>(session, dialogs, search, [](QWidget&, const QString&) { return true; });
        fenster->Aufruf();
        fenster->control<ui::LookupCombo>(QStringLiteral("cmbLager"))->setValue(QStringLiteral("1"));
        fenster->control<ui::LookupCombo>(QStringLiteral("cmbLagerbereiche"))->setValue(bereich);
        fenster->control<ui::LookupCombo>(QStringLiteral("cmbLagerzonen"))->setValue(zone);
        auto* uebersicht = fenster->control<ui::ListView>(QStringLiteral("lvStellplaetze"));
        for (int r = 0; r < uebersicht->rowCount(); ++r)
            if (uebersicht->text(r, 10).toLongLong() == einheit)
                uebersicht->setChecked(r, true);
        fenster->AuswahlUebernehmen();
        ASSERT_TRUE(fenster->InventurStarten()) << dialogs.lastText().toStdString();
        auto* korrektur = fenster->control<ui::ListView>(QStringLiteral("lvBestandKorrektur"));
        int zeile = -1;
        for (int r = 0; r < korrektur->rowCount(); ++r)
            if (korrektur->text(r, 11).toLongLong() == einheit)
                zeile = r;
        ASSERT_GE(zeile, 0);
        fenster->ZaehlungBearbeiten(zeile);
        QLineEdit* line = fenster->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, anzahl);
        QTest::keyClick(line, Qt::Key_Return);
    }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }

    // What the orders' reservation rows on the unit hold, order by order.
    Decimal zeilenAufEinheit(const A::Auftrag& a)
    {
        return zahl(QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM AuftragsReservierungen WHERE Mandant = 1 AND "
                                   "AuftragsNr = ? AND AuftragsJahr = ? AND BuchungsID = ?"),
            { a.nummer, a.jahr, einheit });
    }
    Decimal einheitMenge()
    {
        return zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit });
    }

    V::Kontext kontext { session, db(), [](const V::Druck&) {} };
    qint64 einheit = 0;
    QString bereich, zone;
    Decimal menge;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<warehouse::frmInventur> fenster;
};

TEST_F(StocktakingReservations, ACountBelowTheReservationCutsTheOrdersReservationsToIt)
{
    ASSERT_EQ(menge, Decimal(120));
    // two orders hold 100 of the 120: the one due later is cut first
    const A::Auftrag frueh = reserviert(3, "60", { "60" });
    const A::Auftrag spaet = reserviert(3, "40", { "25", "15" });
    exec(QStringLiteral("UPDATE AuftragsReservierungen SET Liefertermin = ? WHERE Mandant = 1 AND AuftragsNr = ?"),
        { QDateTime(QDate::currentDate().addDays(9), QTime(0, 0)), spaet.nummer });
    ASSERT_EQ(reserviertAufEinheit(), Decimal(100));

    // answered No: nothing is corrected, the counts stay to be changed
    zaehlen(QStringLiteral("70"));
    dialogs.answerNo(meldung(mi::kMeldungReservierungKuerzen));
    EXPECT_FALSE(fenster->Durchfuehren());
    EXPECT_TRUE(dialogs.shown().last().text.contains(kArtikel + QStringLiteral("  70 / 100")))
        << dialogs.shown().last().text.toStdString();
    EXPECT_EQ(zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit }),
        Decimal(120));
    EXPECT_TRUE(fenster->control(QStringLiteral("cmdDurchfuehren"))->isEnabled());

    // answered Yes: the unit holds 70, 70 reserved; the later order lost its 30 (one row gone,
    // one cut), the earlier keeps its 60, and both positions show they are no longer reserved
    // in full where they lost
    dialogs.answerYes(meldung(mi::kMeldungReservierungKuerzen));
    ASSERT_TRUE(fenster->Durchfuehren());
    EXPECT_EQ(zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit }),
        Decimal(70));
    EXPECT_EQ(reserviertAufEinheit(), Decimal(70));
    EXPECT_EQ(zeilen(frueh), Decimal(60));
    EXPECT_EQ(zeilen(spaet), Decimal(10));
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen WHERE Mandant = 1 AND AuftragsNr = ?"), { spaet.nummer })
            .toInt(),
        1);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT ReserviertJN FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { spaet.nummer })
            .toInt(),
        0);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT ReserviertJN FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { frueh.nummer })
            .toInt(),
        1);
    StockFixture(db(), false).orakel();
    ASSERT_TRUE(fenster->Abschliessen());

    // the later order's delivery takes what its reservation holds: 10 delivered, 30 missing
    V::Kontext ctx { session, db(), [](const V::Druck&) {} };
    EXPECT_EQ(V::PackscheinErstellen(ctx, 1, kunde, 1, spaet.nummer, spaet.jahr).ausgang, V::Ausgang::Erledigt);
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Liefermenge FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { spaet.nummer }),
        Decimal(10));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit }),
        Decimal(60));
    StockFixture(db(), false).orakel();
}

TEST_F(StocktakingReservations, TheCorrectionRefusesACountBelowTheReservationUnlessTheReservationsFollow)
{
    reserviert(1, "100", { "100" });
    zaehlen(QStringLiteral("50"));
    const qint64 inventur = fenster->inventurID();
    QList<mi::Zaehlung> zaehlungen;
    for (const db::Row r : db().query(QStringLiteral("SELECT InventurPosition, BuchungsID, LagerMenge FROM Inventurpositionen "
                                                     "WHERE Mandant = 1 AND InventurID = ?"),
             { inventur }))
        zaehlungen.append({ r.integer(QStringLiteral("InventurPosition")),
            r.integer(QStringLiteral("BuchungsID")) == einheit ? Decimal(50) : r.decimal(QStringLiteral("LagerMenge")) });
    const QList<mi::Reservierungskonflikt> k = mi::ReservierungenUnterZaehlung(session, db(), inventur, zaehlungen);
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k.first().buchungsID, einheit);
    EXPECT_EQ(k.first().menge, Decimal(50));
    EXPECT_EQ(k.first().reserviert, Decimal(100));
    try {
        mi::Korrigieren(session, db(), inventur, zaehlungen);
        ADD_FAILURE() << "corrected below the reservation";
    } catch (const warehouse::Lagerfehler& e) {
        EXPECT_EQ(e.meldung(), mi::kMeldungUnterReservierung);
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { einheit }),
        Decimal(120));
    mi::Korrigieren(session, db(), inventur, zaehlungen, true);
    EXPECT_EQ(reserviertAufEinheit(), Decimal(50));
    StockFixture(db(), false).orakel();
}

// Two orders packed and their delivery notes made from the unit's 120 (70 and 50): a count of
// 100 is below what those documents will take off the unit when they are posted. The
// correction is refused whole, naming both packing slips and delivery notes, and nothing is
// written; counted again at 120, the stocktaking goes through and both notes post.
TEST_F(StocktakingReservations, ACountBelowWhatPackingSlipsAndDeliveryNotesHoldIsRefusedNamingThem)
{
    ASSERT_EQ(menge, Decimal(120));
    const A::Auftrag x = verarbeitet(1, "70", 2);
    const A::Auftrag y = verarbeitet(1, "50", 9);
    ASSERT_EQ(zeilenAufEinheit(x), Decimal(70));
    ASSERT_EQ(zeilenAufEinheit(y), Decimal(50));
    const auto psX = packschein(x);
    const auto psY = packschein(y);
    const auto lsX = lieferscheinErstellen(x);
    const auto lsY = lieferscheinErstellen(y);
    ASSERT_EQ(reserviertAufEinheit(), Decimal(120));

    zaehlen(QStringLiteral("100"));
    dialogs.clear();
    EXPECT_FALSE(fenster->Durchfuehren());
    const QString beleg = QStringLiteral("%1: %2-%3 / %4-%5  %6");
    const QString erwartet = meldung(sales::modAuftrag::kMeldungBelegeUeberZaehlung) + u'\n'
        + beleg.arg(einheit).arg(psX.first).arg(psX.second).arg(lsX.first).arg(lsX.second).arg(QStringLiteral("70")) + u'\n'
        + beleg.arg(einheit).arg(psY.first).arg(psY.second).arg(lsY.first).arg(lsY.second).arg(QStringLiteral("50"));
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.lastText().toStdString();
    EXPECT_EQ(dialogs.lastText(), erwartet);
    EXPECT_EQ(dialogs.shown().last().kind, ScriptedDialogs::Shown::Message);
    // nothing written: unit, reservation rows, position; the correction can still be made
    const auto unveraendert = [&] {
        EXPECT_EQ(einheitMenge(), Decimal(120));
        EXPECT_EQ(reserviertAufEinheit(), Decimal(120));
        EXPECT_EQ(zeilenAufEinheit(x), Decimal(70));
        EXPECT_EQ(zeilenAufEinheit(y), Decimal(50));
        EXPECT_EQ(zahl(QStringLiteral("SELECT KorrekturMenge FROM Inventurpositionen WHERE Mandant = 1 AND InventurID = ? AND "
                                      "BuchungsID = ?"),
                      { fenster->inventurID(), einheit }),
            Decimal(120));
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Lagerbewegungen WHERE Mandant = 1 AND BuchungsID = ? AND Menge = ?"),
                      { einheit, QStringLiteral("100") })
                      .toInt(),
            0);
    };
    unveraendert();
    EXPECT_TRUE(fenster->control(QStringLiteral("cmdDurchfuehren"))->isEnabled());
    StockFixture(db(), false).orakel();

    // the routine refuses it whoever calls it, the reservations following or not
    QList<mi::Zaehlung> zaehlungen;
    for (const db::Row r : db().query(QStringLiteral("SELECT InventurPosition, BuchungsID, LagerMenge FROM Inventurpositionen "
                                                     "WHERE Mandant = 1 AND InventurID = ?"),
             { fenster->inventurID() }))
        zaehlungen.append({ r.integer(QStringLiteral("InventurPosition")),
            r.integer(QStringLiteral("BuchungsID")) == einheit ? Decimal(100) : r.decimal(QStringLiteral("LagerMenge")) });
    for (const bool kuerzen : { true, false }) {
        try {
            mi::Korrigieren(session, db(), fenster->inventurID(), zaehlungen, kuerzen);
            ADD_FAILURE() << "corrected below what the delivery notes hold";
        } catch (const warehouse::Lagerfehler& e) {
            EXPECT_EQ(e.meldung(), kuerzen ? sales::modAuftrag::kMeldungBelegeUeberZaehlung : mi::kMeldungUnterReservierung);
            if (kuerzen) {
                EXPECT_EQ(meldung(e.meldung()) + u'\n' + e.zusatz(), erwartet);
            }
        }
        unveraendert();
    }

    // counted again: all 120 are there; the stocktaking closes and both notes post in full
    auto* korrektur = fenster->control<ui::ListView>(QStringLiteral("lvBestandKorrektur"));
    for (int r = 0; r < korrektur->rowCount(); ++r)
        if (korrektur->text(r, 11).toLongLong() == einheit) {
            fenster->ZaehlungBearbeiten(r);
            QLineEdit* line = fenster->control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->findChild<QLineEdit*>();
            line->selectAll();
            QTest::keyClicks(line, QStringLiteral("120"));
            QTest::keyClick(line, Qt::Key_Return);
        }
    ASSERT_TRUE(fenster->Durchfuehren()) << dialogs.lastText().toStdString();
    ASSERT_TRUE(fenster->Abschliessen());
    for (const auto& [ls, auftrag] : { std::pair { lsY, y }, std::pair { lsX, x } }) {
        const V::Ergebnis r = V::LieferscheinPositionenVerarbeiten(kontext, 1, 1, ls.second, ls.first);
        EXPECT_TRUE(r.erledigt()) << r.fehler.toStdString() << " " << r.meldungen.size();
    }
    EXPECT_EQ(einheitMenge(), Decimal());
    EXPECT_EQ(reserviertAufEinheit(), Decimal());
    StockFixture(db(), false).orakel();
}

// On the unit: an order delivered already, due last (its rows stay as its history), an order
// packed (its packing slip was made from its rows), and two orders reserved by hand and not yet
// packed, due in 5 and 10 days. A count below the reservation cuts only the two not packed,
// the later due first; the packed order and the delivered one keep their rows whole, and the
// packed one is delivered in full afterwards.
TEST_F(StocktakingReservations, ACountBelowTheReservationCutsOnlyOrdersNotYetPacked)
{
    ASSERT_EQ(menge, Decimal(120));
    const A::Auftrag geliefert = verarbeitet(3, "20", 30);
    ASSERT_EQ(zeilenAufEinheit(geliefert), Decimal(20));
    ASSERT_EQ(einheitMenge(), Decimal(100));
    const A::Auftrag gepackt = verarbeitet(1, "30", 20);
    ASSERT_EQ(zeilenAufEinheit(gepackt), Decimal(30));
    const A::Auftrag frueh = reserviert(1, "20", { "20" }, 5);
    const A::Auftrag spaet = reserviert(1, "15", { "15" }, 10);
    ASSERT_EQ(reserviertAufEinheit(), Decimal(65));

    // 45 counted: 20 over; the order due in 10 days loses its 15, the one due in 5 days 5
    zaehlen(QStringLiteral("45"));
    dialogs.answerYes(meldung(mi::kMeldungReservierungKuerzen));
    ASSERT_TRUE(fenster->Durchfuehren()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(einheitMenge(), Decimal(45));
    EXPECT_EQ(reserviertAufEinheit(), Decimal(45));
    EXPECT_EQ(zeilenAufEinheit(spaet), Decimal());
    EXPECT_EQ(zeilenAufEinheit(frueh), Decimal(15));
    EXPECT_EQ(zeilenAufEinheit(gepackt), Decimal(30));
    EXPECT_EQ(zeilenAufEinheit(geliefert), Decimal(20));
    EXPECT_EQ(
        wert(QStringLiteral("SELECT ReserviertJN FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { gepackt.nummer })
            .toInt(),
        1);
    StockFixture(db(), false).orakel();
    ASSERT_TRUE(fenster->Abschliessen());

    // the packed order is delivered in full from what the count left
    const auto ls = lieferscheinErstellen(gepackt);
    const V::Ergebnis r = V::LieferscheinPositionenVerarbeiten(kontext, 1, 1, ls.second, ls.first);
    EXPECT_TRUE(r.erledigt()) << r.fehler.toStdString();
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Liefermenge FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ?"), { gepackt.nummer }),
        Decimal(30));
    EXPECT_EQ(einheitMenge(), Decimal(15));
    EXPECT_EQ(reserviertAufEinheit(), Decimal(15));
    StockFixture(db(), false).orakel();
}

} // namespace
} // namespace tarvik::test
