// The cash desk on the demo database sells what the completion can reserve: stock under a
// stocktaking is neither shown nor sold, and a sale that another workstation has taken part of
// in the meantime is reserved before anything is printed, the person choosing what happens.
// A counter sale takes its terms from the cash customer's own row, which the demo and every new
// client company's set-up give cash payment, pick-up and ex works. Both engines.
#include "DemoSaleFixture.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "partners/organisation/modOrganisation.h"
#include "sales/kette/Verkaufskette.h"
#include "support/OwnConnections.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/stocktaking/modInventur.h"

#include <QDate>
#include <stdexcept>

namespace tarvik::test {
namespace {

namespace K = sales::modKasse;

// Article 10030 of the demo: two units of 120 in warehouse 1 at site 1, sold at a price whose
// 120 make 564,06 gross.
const QString kArtikel = QStringLiteral("10030");

class CashDeskReservation : public DemoSale {
protected:
    QVariantList auftrag() const { return { session.lngMandant, kasse->verkauf().nummer, kasse->verkauf().jahr }; }
    Decimal reserviert()
    {
        return zahlD(QStringLiteral("SELECT SUM(Menge) FROM AuftragsReservierungen WHERE Mandant = ? AND AuftragsNr = ? AND "
                                    "AuftragsJahr = ?"),
            auftrag());
    }
    Decimal einheitenReserviert()
    {
        return zahlD(QStringLiteral("SELECT SUM(Reserviermenge) FROM Buchungseinheiten WHERE Mandant = ? AND ArtikelNr = ?"),
            { session.lngMandant, kArtikel });
    }
    QString rechnungsbetrag() { return box(9)->text(); }
    // The invoice among the printed documents (the last one printed), empty when none.
    QString rechnung() const { return belege.isEmpty() ? QString() : belege.last(); }
    void anderswoVerkauft(bool reserviertesVerkaufen);
};

// A stocktaking holds one of the article's two units: the desk shows and sells the other one,
// the figure the completion reserves, and the invoice bills what the screen showed.
TEST_F(CashDeskReservation, StockUnderStocktakingIsNeitherShownNorSold)
{
    const qint64 gezaehlt
        = zahlI(QStringLiteral("SELECT MIN(BuchungsID) FROM Buchungseinheiten WHERE Mandant = ? AND ArtikelNr = ? AND Menge > 0"),
            { session.lngMandant, kArtikel });
    warehouse::modInventur::Starten(session, db(), { session.lngStandort, 1, 0, 0 }, QStringLiteral("Regal A"), { gezaehlt });
    const Decimal frei = K::Reservierbar(db(), session.lngMandant, session.lngStandort, 1, kArtikel);
    ASSERT_EQ(frei, Decimal(120));

    kasseOeffnen();
    kasse->control<ui::LookupCombo>(QStringLiteral("cmbArtikelKasse"))->setValue(kArtikel);
    ASSERT_EQ(kasse->control<ui::LookupCombo>(QStringLiteral("cmbLager"))->value(), QStringLiteral("1"));
    EXPECT_EQ(box(8)->text(), QStringLiteral("120")) << "the stock box counts the units under stocktaking";

    // 240 asked: the free 120 are offered and taken
    dialogs.answerYes(meldung(K::Meldung::VerfuegbareUebernehmen));
    box(4)->setText(QStringLiteral("240"));
    box(5)->setText(satzEingabe("19"));
    kasse->control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen"))->click();
    EXPECT_TRUE(dialogs.allAnswersUsed()) << "240 were accepted: " << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shown().first().text.startsWith(meldung(K::Meldung::NurVerfuegbar) + QStringLiteral(" 120")));
    ASSERT_EQ(kasse->control<ui::ListView>(QStringLiteral("lvAuftraege"))->rowCount(), 1);
    EXPECT_EQ(kasse->control<ui::ListView>(QStringLiteral("lvAuftraege"))->text(0, 3), QStringLiteral("120"));
    EXPECT_EQ(rechnungsbetrag(), QStringLiteral("564,06"));
    // what is left of the article once the line takes its part
    EXPECT_EQ(box(8)->text(), QStringLiteral("0"));

    dialogs.clear();
    const auto [nr, jahr] = abschliessen();
    ASSERT_NE(nr, 0);
    EXPECT_FALSE(dialogs.messages().contains(meldung(sales::modVerkauf::Meldung::TeilweiseReserviert)))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(reserviert(), Decimal(120));
    EXPECT_EQ(zahlD(QStringLiteral("SELECT SUM(Menge) FROM VKRechnungsposition WHERE Mandant = ? AND RechnungsNr = ? AND "
                                   "RechnungsJahr = ?"),
                  { session.lngMandant, nr, jahr }),
        Decimal(120));
    EXPECT_TRUE(rechnung().contains(QStringLiteral("564,06"))) << rechnung().toStdString();
    // the unit under stocktaking keeps its goods
    EXPECT_EQ(zahlD(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID = ?"),
                  { session.lngMandant, gezaehlt }),
        Decimal(120));
}

// The desk has accepted 240 bottles of glass cleaner, all there is, and two cans of industrial
// cleaner; then a second workstation sells 40 of the bottles and every can free, and its sale
// reserves them. Completing the desk's sale reserves first and asks before anything is printed,
// naming each short position by itself with what is left of it (the cans: nothing, so the
// position goes): sell what is reserved, or cancel and give the reservation back.
void CashDeskReservation::anderswoVerkauft(bool reserviertesVerkaufen)
{
    const QString kKanister = QStringLiteral("30010");
    kasseOeffnen();
    ASSERT_TRUE(hinzufuegen({ "10030", "240", nullptr, "19" }));
    ASSERT_EQ(rechnungsbetrag(), QStringLiteral("1.128,12"));
    ASSERT_TRUE(hinzufuegen({ "30010", "2", nullptr, "19" }));
    const QString vorher = rechnungsbetrag();
    const qint32 kanisterLager = qint32(zahlI(
        QStringLiteral("SELECT VersandLagerID FROM Auftragsposition WHERE Mandant = ? AND AuftragsNr = ? AND ArtikelNr = ?"),
        { session.lngMandant, kasse->verkauf().nummer, kKanister }));
    const Decimal kanisterFrei = K::Reservierbar(db(), session.lngMandant, session.lngStandort, kanisterLager, kKanister);
    ASSERT_GE(kanisterFrei, Decimal(2));

    // the other workstation: a sale of 40 bottles and every free can on a connection of its
    // own, completed (reserved)
    const QList<QString> fehler
        = runOnOwnConnections(database.connectionText(), &database.procedures(), 1, [&](db::Database& d, int) {
              const Session andere = session;
              K::Verkauf v;
              v.mandant = session.lngMandant;
              v.standortID = session.lngStandort;
              v.auftragsartID = 1; // a standard order: reserved and packed
              const std::pair<QString, Decimal> posten[] = { { kArtikel, Decimal(40) }, { kKanister, kanisterFrei } };
              qint32 nr = 0;
              for (const auto& [artikel, menge] : posten) {
                  sales::modAuftrag::Position p;
                  p.artikelNr = artikel;
                  p.menge = menge;
                  p.preis = Decimal(4);
                  p.versandLagerID = artikel == kKanister ? kanisterLager : 1;
                  p.liefertermin = QDate::currentDate();
                  K::Verkauf neu;
                  K::PositionSchreiben(andere, d, v, ++nr, p, neu);
                  v = neu;
              }
              sales::modVerkauf::Kontext ctx { andere, d, {} };
              if (!sales::modVerkauf::PackscheinErstellen(ctx, v.mandant, v.kundenID, v.standortID, v.nummer, v.jahr).erledigt())
                  throw std::runtime_error("the other sale was not reserved");
          });
    ASSERT_EQ(fehler, QList<QString>({ QString() }));
    ASSERT_EQ(einheitenReserviert(), Decimal(40));

    dialogs.clear();
    (reserviertesVerkaufen ? dialogs.answerYes(meldung(K::Meldung::ReserviertesVerkaufen))
                           : dialogs.answerNo(meldung(K::Meldung::ReserviertesVerkaufen)));
    const qint64 nummer = kasse->verkauf().nummer;
    kasse->Ausfuehren(QStringLiteral("3"));
    EXPECT_TRUE(dialogs.allAnswersUsed()) << "not asked: " << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(dialogs.shown().isEmpty());
    // each short position on a line of its own, not a sum over different articles
    const QStringList frage = dialogs.shown().first().text.split(u'\n');
    ASSERT_GE(frage.size(), 3) << dialogs.shown().first().text.toStdString();
    EXPECT_EQ(frage.at(0), meldung(K::Meldung::TeilReserviert));
    EXPECT_TRUE(frage.at(1).startsWith(QStringLiteral("1: 10030 ")) && frage.at(1).contains(QStringLiteral(": 200 / 240"))
        && !frage.at(1).contains(meldung(K::Meldung::PositionEntfaellt)))
        << frage.at(1).toStdString();
    EXPECT_TRUE(frage.at(2).startsWith(QStringLiteral("2: 30010 ")) && frage.at(2).contains(QStringLiteral(": 0 / 2"))
        && frage.at(2).endsWith(meldung(K::Meldung::PositionEntfaellt)))
        << frage.at(2).toStdString();
    EXPECT_FALSE(dialogs.messages().contains(meldung(sales::modVerkauf::Meldung::TeilweiseReserviert)));
    const qint64 packscheine = zahlI(QStringLiteral("SELECT COUNT(*) FROM Packscheinkopf WHERE Mandant = ? AND AuftragsNr = ?"),
        { session.lngMandant, nummer });
    if (reserviertesVerkaufen) {
        // 200 bottles sold, the cans' position gone, the screen's total is the invoice's
        EXPECT_EQ(packscheine, 1);
        EXPECT_EQ(zahlD(QStringLiteral("SELECT SUM(Menge) FROM Auftragsposition WHERE Mandant = ? AND AuftragsNr = ?"),
                      { session.lngMandant, nummer }),
            Decimal(200));
        EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = ? AND AuftragsNr = ? AND "
                                       "ArtikelNr = ?"),
                      { session.lngMandant, nummer, kKanister }),
            0);
        EXPECT_EQ(rechnungsbetrag(), QStringLiteral("940,10"));
        EXPECT_TRUE(rechnung().contains(QStringLiteral("940,10"))) << rechnung().toStdString();
        for (const QString& beleg : std::as_const(belege))
            EXPECT_FALSE(beleg.contains(QStringLiteral("1.128,12")) || beleg.contains(QStringLiteral("240,00")));
        EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE Mandant = ? AND AuftragsNr = ? AND "
                                       "GutschriftJN = 0"),
                      { session.lngMandant, nummer }),
            1);
    } else {
        // nothing printed, nothing packed, nothing held: the sale stays open as it was
        EXPECT_EQ(dialogs.lastText(), meldung(K::Meldung::AbschlussAbgebrochen));
        EXPECT_EQ(gedruckt, 0);
        EXPECT_EQ(packscheine, 0);
        EXPECT_EQ(reserviert(), Decimal());
        EXPECT_EQ(einheitenReserviert(), Decimal(40));
        EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = ? AND AuftragsNr = ? AND "
                                       "ReserviertJN = 0 AND Verarbeitungsstatus = 15 AND ((ArtikelNr = ? AND Menge = 240) OR "
                                       "(ArtikelNr = ? AND Menge = 2))"),
                      { session.lngMandant, nummer, kArtikel, kKanister }),
            2);
        EXPECT_TRUE(kasse->isVisible()) << "the window stays with the sale";
        EXPECT_EQ(rechnungsbetrag(), vorher);
        EXPECT_EQ(box(8)->text(), QString()) << "no article chosen";
    }
}

TEST_F(CashDeskReservation, SoldMeanwhileTheReservedPartIsSold)
{
    anderswoVerkauft(true);
}

TEST_F(CashDeskReservation, SoldMeanwhileTheCompletionIsCancelledAndNothingHeld)
{
    anderswoVerkauft(false);
}

// The head of a counter sale names the cash customer's own payment, dispatch and delivery
// terms, whatever their rows are called; its printed invoice says them.
TEST_F(CashDeskReservation, TheTermsAreTheCashCustomersOwn)
{
    struct Fall {
        const char* name;
        qint32 zahlungsart, versandart, lieferbedingung;
        const char* umbenennen; // the cash rows renamed to (none: as the base data has them)
        QStringList gedruckt;
    };
    const Fall faelle[] = {
        { "the base data's cash terms renamed", 3, 3, 1, "Kasse",
            { QStringLiteral("Kasse bar"), QStringLiteral("Kasse abholung"), QStringLiteral("Kasse ab Werk") } },
        { "terms of the client company's own choice", 5, 1, 2, nullptr,
            { QStringLiteral("Kreditkarte"), QStringLiteral("Paketdienst"), QStringLiteral("FCA") } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.umbenennen) {
            const QString vor = QString::fromLatin1(f.umbenennen);
            exec(QStringLiteral("UPDATE Zahlungsarten SET Zahlungsart = ? WHERE Mandant = 1 AND ZahlungsartID = 3"),
                { QString(vor + QStringLiteral(" bar")) });
            exec(QStringLiteral("UPDATE Versandarten SET Versandart = ? WHERE Mandant = 1 AND VersandartID = 3"),
                { QString(vor + QStringLiteral(" abholung")) });
            exec(QStringLiteral("UPDATE Lieferbedingungen SET Lieferbedingung = ? WHERE Mandant = 1 AND LieferbedingungID = 1"),
                { QString(vor + QStringLiteral(" ab Werk")) });
        }
        exec(QStringLiteral("UPDATE Kunden SET ZahlungsartID = ?, VersandartID = ?, LieferbedingungID = ? WHERE Mandant = 1 AND "
                            "KundenID = 999999999"),
            { f.zahlungsart, f.versandart, f.lieferbedingung });
        belege.clear();
        kasseOeffnen();
        ASSERT_TRUE(hinzufuegen({ "30010", "1", nullptr, "19" }));
        const qint64 nummer = kasse->verkauf().nummer;
        ASSERT_NE(abschliessen().first, 0);
        const db::RowSet kopf
            = db().query(QStringLiteral("SELECT ZahlungsartID, VersandartID, LieferbedingungID FROM Auftragskopf "
                                        "WHERE Mandant = 1 AND AuftragsNr = ?"),
                { nummer });
        ASSERT_EQ(kopf.size(), 1);
        EXPECT_EQ(kopf.first().integer(QStringLiteral("ZahlungsartID")), f.zahlungsart);
        EXPECT_EQ(kopf.first().integer(QStringLiteral("VersandartID")), f.versandart);
        EXPECT_EQ(kopf.first().integer(QStringLiteral("LieferbedingungID")), f.lieferbedingung);
        for (const QString& steht : f.gedruckt)
            EXPECT_TRUE(rechnung().contains(steht)) << steht.toStdString() << " not in: " << rechnung().toStdString();
    }
}

// The cash customer that the demo and a new client company's set-up write holds what a counter
// sale is: paid in cash, picked up, ex works, the cash sale's order type.
TEST_F(CashDeskReservation, TheDemoAndANewClientCompanyHaveTheirCashCustomerWithCashTerms)
{
    services::frame::SaveOutcome neu = partners::modOrganisation::MandantNeu(
        session, db(), { { QStringLiteral("Name1"), QStringLiteral("Filiale Lübeck GmbH") } });
    ASSERT_EQ(neu.kind, services::frame::SaveOutcome::Kind::Saved) << neu.description.toStdString();
    const qint32 zweiter = qint32(neu.key.value(neu.key.size() - 1).toLongLong());
    ASSERT_NE(zweiter, session.lngMandant);
    for (const qint32 mandant : { session.lngMandant, zweiter }) {
        SCOPED_TRACE(mandant);
        const db::RowSet r = db().query(
            QStringLiteral("SELECT z.Zahlungsart, v.Versandart, l.Lieferbedingung, a.Auftragsart, a.RgDruckenJN FROM Kunden k "
                           "JOIN Zahlungsarten z ON z.Mandant = k.Mandant AND z.ZahlungsartID = k.ZahlungsartID JOIN "
                           "Versandarten v ON v.Mandant = k.Mandant AND v.VersandartID = k.VersandartID JOIN Lieferbedingungen "
                           "l ON l.Mandant = k.Mandant AND l.LieferbedingungID = k.LieferbedingungID JOIN Auftragsarten a ON "
                           "a.Mandant = k.Mandant AND a.AuftragsartID = k.AuftragsartID WHERE k.Mandant = ? AND k.KundenID = ?"),
            { mandant, K::kKassenkunde });
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r.first().text(QStringLiteral("Zahlungsart")), QStringLiteral("Bar"));
        EXPECT_EQ(r.first().text(QStringLiteral("Versandart")), QStringLiteral("Selbstabholung"));
        EXPECT_TRUE(r.first().text(QStringLiteral("Lieferbedingung")).startsWith(QStringLiteral("EXW")));
        EXPECT_EQ(r.first().text(QStringLiteral("Auftragsart")), QStringLiteral("Barverkauf"));
        EXPECT_TRUE(r.first().boolean(QStringLiteral("RgDruckenJN")));
        EXPECT_TRUE(K::KassenkundeVorhanden(db(), mandant));
    }
}

} // namespace
} // namespace tarvik::test
