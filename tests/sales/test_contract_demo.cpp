// The contract window in edit mode on the demo database, which holds no contracts yet: what a
// person types into the name box "Bezeichnung:" lands there, not in "Gültig von". Both engines.
#include "DemoSaleFixture.h"
#include "sales/kontrakte/frmKontrakte.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QTest>

namespace tarvik::test {
namespace {

const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class ContractDemo : public DemoSale { };

TEST_F(ContractDemo, EditModeWithoutContractsTakesTheNameWhereItIsTyped)
{
    ASSERT_EQ(zahlI(QStringLiteral("SELECT COUNT(*) FROM Kontrakte")), 0);
    sales::frmKontrakte w(services::frame::WindowContext { session, dialogs, search, kDoku, nullptr });
    w.Aufruf(false);
    w.show();
    QApplication::setActiveWindow(&w);
    auto* name = w.control<ui::TextBox>(QStringLiteral("txtDaten(2)"));
    auto* von = w.control<ui::TextBox>(QStringLiteral("txtDatum(0)"));
    // a click into the box, then typing
    QTest::mouseClick(name->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Rahmen 2027"));
    EXPECT_EQ(name->text(), QStringLiteral("Rahmen 2027"));
    EXPECT_EQ(von->text(), QString());
    // the entry is not saved: closing asks, and the person discards it
    dialogs.answerSaveChanges(ui::SaveChoice::Discard);
    w.close();
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

} // namespace
} // namespace tarvik::test
