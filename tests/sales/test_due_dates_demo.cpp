// Due dates on the demo database: an invoice of a customer with "14 Tage 2 % Skonto, 30 Tage
// netto" is due 30 days after its date, with the discount deadline of 14 days beside it, in the
// invoice overview and the payment dialog; dunning goes by the due date. Both engines.
#include "DemoSaleFixture.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

namespace tarvik::test {
namespace {

const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class DueDatesDemo : public DemoSale { };

TEST_F(DueDatesDemo, DueAfterTheNetDaysWithTheDiscountDeadlineBeside)
{
    const qint32 skontoNetto
        = qint32(zahlI(QStringLiteral("SELECT ZahlungsbedingungID FROM Zahlungsbedingungen WHERE Mandant = ? "
                                      "AND Skontotage = 14 AND Nettotage = 30"),
            { session.lngMandant }));
    ASSERT_NE(skontoNetto, 0);
    exec(QStringLiteral("UPDATE Kunden SET ZahlungsbedingungID = ? WHERE Mandant = ? AND KundenID = 999999999"),
        { skontoNetto, session.lngMandant });
    kasseOeffnen();
    ASSERT_TRUE(hinzufuegen({ "10030", "3", nullptr, "19" }));
    const auto [nummer, jahr] = abschliessen();
    ASSERT_NE(nummer, 0);
    kasse->close();

    sales::frmVKRechnungUebersicht u(false, session, dialogs, search, kDoku);
    drucker(u);
    u.Aufruf();
    u.RechnungenAnzeigen();
    auto* liste = u.control<ui::ListView>(QStringLiteral("lvRechnungen"));
    ASSERT_EQ(liste->rowCount(), 1);
    const QDate heute = QDate::currentDate();
    EXPECT_EQ(liste->text(0, 6), ui::TextBox::formatDate(heute.addDays(30)));
    EXPECT_EQ(liste->text(0, 29), ui::TextBox::formatDate(heute.addDays(14)));
    liste->setSelectedRow(0);

    // the payment dialog shows both
    u.Ausfuehren(QStringLiteral("6"));
    auto* zahlung = dynamic_cast<sales::frmVKRechnungBuchen*>(u.geoeffnet(QStringLiteral("frmVKRechnungBuchen")));
    ASSERT_NE(zahlung, nullptr);
    EXPECT_EQ(zahlung->control<ui::TextBox>(QStringLiteral("txtDaten(8)"))->text(), ui::TextBox::formatDate(heute.addDays(30)));
    EXPECT_EQ(zahlung->control<ui::TextBox>(QStringLiteral("txtDaten(11)"))->text(), ui::TextBox::formatDate(heute.addDays(14)));
    zahlung->close();

    // not yet due: dunning asks first, and No writes nothing
    dialogs.clear();
    dialogs.answerNo(meldung(404));
    u.Ausfuehren(QStringLiteral("5"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Mahnungen")), 0);
}

} // namespace
} // namespace tarvik::test
