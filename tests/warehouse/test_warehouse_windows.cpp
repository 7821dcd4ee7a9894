// Every window of the warehouse menus, on the demo database and both engines: opened through its
// registry entry as the menu opens it, used with the mouse, with the purchase-order dialog of the
// posting window opened over it, chosen from and closed, and the window closed again. The
// windows filter the events of their widgets; none of them may trip over a dialog's widgets
// going away.
#include "DemoPostingFixture.h"
#include "services/frame/WindowContext.h"
#include "ui/Buttons.h"
#include "ui/TreeView.h"
#include "warehouse/Windows.h"
#include "warehouse/posting/frmBestellpositionenLager.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class WarehouseWindows : public DemoPosting { };

TEST_F(WarehouseWindows, EachOpensTakesADialogOverItAndCloses)
{
    bestellung();
    const services::frame::Dokumentation doku = [](QWidget&, const QString&) { return true; };
    const QList<services::frame::WindowEntry> eintraege = warehouse::windows();
    ASSERT_EQ(eintraege.size(), 13);
    for (const services::frame::WindowEntry& eintrag : eintraege) {
        SCOPED_TRACE(eintrag.name.toStdString());
        std::unique_ptr<services::frame::MaintenanceWindow> w(eintrag.create({ session, dialogs, search, doku, nullptr }));
        ASSERT_NE(w, nullptr);
        w->Aufruf(false);
        w->resize(1000, 700);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // clicks into every list and tree and on the header of every list
        for (ui::ListView* lv : w->findChildren<ui::ListView*>()) {
            if (!lv->isVisible())
                continue;
            QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            if (lv->columnCount() > 0 && lv->header()->isVisible())
                QTest::mouseClick(lv->header()->viewport(), Qt::LeftButton, {},
                    QPoint(lv->header()->sectionViewportPosition(0) + 5, lv->header()->height() / 2));
        }
        for (ui::TreeView* tv : w->findChildren<ui::TreeView*>())
            if (tv->isVisible())
                QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // the purchase-order dialog over it: a position chosen by a double click
        imDialog([](QWidget& dialog) {
            auto* fenster = dialog.findChild<warehouse::frmBestellpositionenLager*>();
            ASSERT_NE(fenster, nullptr);
            auto* lv = fenster->control<ui::ListView>(QStringLiteral("lvPositionen"));
            ASSERT_EQ(lv->rowCount(), 2);
            doppelklick(*lv, 1);
        });
        const std::optional<warehouse::Bestellposition> p
            = warehouse::frmBestellpositionenLager::Auswaehlen(session, dialogs, search, doku, w.get(), QStringLiteral("70001"));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->position, 2);
        // and once more, closed without a choice
        imDialog([](QWidget& dialog) { dialog.close(); });
        EXPECT_FALSE(
            warehouse::frmBestellpositionenLager::Auswaehlen(session, dialogs, search, doku, w.get(), QStringLiteral("70001")));
        QApplication::processEvents();
        EXPECT_NE(w->control(QStringLiteral("cmbFunktion")), nullptr);
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    // the posting window's own function box: captions taken and the window documented
    open();
    for (const char* id : { "1", "2" }) {
        combo("cmbFunktion")->setValue(QString::fromLatin1(id));
        klicken("cmdAusfuehren");
    }
    EXPECT_TRUE(dialogs.messages().contains(meldung(10)));
    EXPECT_TRUE(window->close());
}

} // namespace
