// The cash desk on the demo database when the cash customer's order type stops the sale before
// the invoice: the person is told where it stopped, and the window leaves the main window's area
// with its frame. Both engines.
#include "DemoSaleFixture.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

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

} // namespace
} // namespace tarvik::test
