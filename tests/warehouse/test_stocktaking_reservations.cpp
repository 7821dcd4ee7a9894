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

    // An order of `bestellt` under type `art`, and `teile` reserved by hand on the unit.
    A::Auftrag reserviert(int art, const char* bestellt, const QList<const char*>& teile)
    {
        const A::Auftrag a = auftrag(art, { bestellt }, true);
        for (const char* t : teile) {
            sales::modReservierung::Position p { a.mandant, a.nummer, a.jahr, 1, session.lngStandort, 1, kArtikel, {},
                *Decimal::parseC(QString::fromLatin1(bestellt)), {}, {}, {},
                QDateTime(QDate::currentDate().addDays(2), QTime(0, 0)) };
            const auto r
                = sales::modReservierung::Reservieren(session, db(), p, false, einheit, *Decimal::parseC(QString::fromLatin1(t)));
            EXPECT_TRUE(r.reserviert()) << r.meldung;
        }
        return a;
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

} // namespace
} // namespace tarvik::test
