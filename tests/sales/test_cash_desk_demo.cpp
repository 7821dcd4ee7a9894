// The cash desk on the demo database when the cash customer's order type stops the sale before
// the invoice: the person is told where it stopped, and the window leaves the main window's area
// with its frame; two workstations adding to one sale. Both engines.
#include "DemoSaleFixture.h"
#include "db/RowSet.h"
#include "support/OwnConnections.h"
#include "ui/ListView.h"

#include <QCoreApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <stdexcept>
#include <tuple>

namespace tarvik::test {
namespace {

class CashDeskDemo : public DemoSale { };

TEST_F(CashDeskDemo, ASaleThatStopsBeforeTheInvoiceSaysWhereAndLeavesNoFrame)
{
    struct Fall {
        qint32 auftragsart; // of the base data: 1 "Standardauftrag", 3 "Sofortauftrag", 4 "Barverkauf"
        qint32 meldung; // 0: none, the sale is invoiced
    };
    for (const Fall& f : { Fall { 1, 1372 }, Fall { 3, 1373 }, Fall { 4, 0 } }) {
        SCOPED_TRACE(f.auftragsart);
        exec(QStringLiteral("UPDATE Kunden SET AuftragsartID = ? WHERE Mandant = ? AND KundenID = 999999999"),
            { f.auftragsart, session.lngMandant });
        QMdiArea bereich;
        bereich.show();
        sales::frmAuftragKasse& k = kasseOeffnen();
        bereich.addSubWindow(&k)->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<QWidget> fenster(&k);
        ASSERT_TRUE(hinzufuegen({ "10030", "2", nullptr, "19" }));
        dialogs.clear();
        k.Ausfuehren(QStringLiteral("3"));
        if (f.meldung != 0)
            EXPECT_EQ(dialogs.messages(), QStringList { meldung(f.meldung) });
        else
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(bereich.subWindowList().isEmpty());
        // the frame took the window with it; one left standing goes with the fixture
        if (fenster)
            fenster->setParent(nullptr);
        else
            (void)kasse.release();
    }
}

TEST_F(CashDeskDemo, TwoWorkstationsAddToOneSaleUnderItsOneNumber)
{
    const QString zaehler = QStringLiteral("SELECT MAX(WertVon) FROM Nummernkreise WHERE Mandant = ? AND lower(Schluessel) = "
                                           "'auko'");
    const qint64 vorher = zahlI(zaehler, { session.lngMandant });
    sales::frmAuftragKasse& k = kasseOeffnen();
    ASSERT_TRUE(hinzufuegen({ "10030", "2", nullptr, "19" }));
    ASSERT_TRUE(hinzufuegen({ "30010", "1", "0,02", "19" }));
    const sales::modKasse::Verkauf verkauf = k.verkauf();
    ASSERT_EQ(verkauf.nummer, vorher + 1);

    // Each workstation goes on with the position of one article as the window wrote it, showing
    // the number after its own last one as the window does.
    const db::RowSet geschrieben = db().query(
        QStringLiteral("SELECT ArtikelNr, Menge, Preis, PreisProEinheitID, PreisProeinheit, MengeneinheitID, VersandLagerID, ust "
                       "FROM Auftragsposition WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? ORDER BY "
                       "Auftragsposition"),
        { verkauf.mandant, verkauf.nummer, verkauf.jahr });
    ASSERT_EQ(geschrieben.size(), 2);
    QList<sales::modAuftrag::Position> positionen;
    for (const db::Row r : geschrieben) {
        sales::modAuftrag::Position p;
        std::tie(p.artikelNr, p.menge, p.preis, p.preisProeinheit, p.ust) = std::tuple(r.text(QStringLiteral("ArtikelNr")),
            r.decimal(QStringLiteral("Menge")), r.decimal(QStringLiteral("Preis")), r.decimal(QStringLiteral("PreisProeinheit")),
            r.decimal(QStringLiteral("ust")));
        std::tie(p.preisProEinheitID, p.mengeneinheitID, p.versandLagerID)
            = std::tuple(r.value(QStringLiteral("PreisProEinheitID")), r.value(QStringLiteral("MengeneinheitID")),
                r.value(QStringLiteral("VersandLagerID")));
        p.liefertermin = QDate::currentDate();
        positionen.append(p);
    }
    constexpr int kJe = 12;
    const QList<QString> fehler
        = runOnOwnConnections(database.connectionText(), &database.procedures(), 2, [&](db::Database& d, int platz) {
              const Session arbeitsplatz = session;
              qint32 gezeigt = 3;
              for (int i = 0; i < kJe; ++i) {
                  sales::modKasse::Verkauf neu;
                  const sales::modAuftrag::Positionsergebnis e
                      = sales::modKasse::PositionSchreiben(arbeitsplatz, d, verkauf, gezeigt, positionen.at(platz), neu);
                  if (!e.neu || neu.nummer != verkauf.nummer)
                      throw std::runtime_error("a position was not added to the sale");
                  gezeigt = e.position + 1;
              }
          });
    EXPECT_EQ(fehler, QList<QString>({ QString(), QString() }));
    const QVariantList sale { verkauf.mandant, verkauf.nummer, verkauf.jahr };
    const QString wo = QStringLiteral(" FROM Auftragsposition WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?");
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(DISTINCT Auftragsposition)") + wo, sale), 2 + 2 * kJe);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT MAX(Auftragsposition)") + wo, sale), 2 + 2 * kJe);
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*)") + wo + QStringLiteral(" AND Verarbeitungsstatus = 15"), sale), 2 + 2 * kJe);
    // one head, one number drawn
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf WHERE Mandant = ? AND AuftragsNr = ?"),
                  { verkauf.mandant, verkauf.nummer }),
        1);
    EXPECT_EQ(zahlI(zaehler, { session.lngMandant }), vorher + 1);
    k.KassenpositionenAnzeigen();
    EXPECT_EQ(kasse->control<ui::ListView>(QStringLiteral("lvAuftraege"))->rowCount(), 2 + 2 * kJe);
}

} // namespace
} // namespace tarvik::test
