// Closing a warehouse window stores the column widths of its lists into their translation rows.
#include "StockFixture.h"
#include "services/frame/WindowContext.h"
#include "services/modUebersetzung.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "warehouse/Windows.h"

#include <gtest/gtest.h>
#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Each warehouse window is created from the registry, its lists are widened by a known amount, and
// the window is closed. The widths are then read back from LabelUebersetzungListView and compared
// with what the lists showed before the close. The fixture supplies the session, the scripted
// dialogs and the scripted search that every window is created with.
class ListWidths : public DbTest {
protected:
    ListWidths()
        : stock(db())
    {
        // create() is handed the session but no database, so the session has to carry the
        // connection before a window is made.
        stock.session.objConnection = database.shared();
    }
    StockFixture stock;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

TEST_F(ListWidths, ClosingAWindowStoresItsListsColumnWidths)
{
    // The name lvStellplaetze occurs under three windows, so the query further down has to match
    // FormularName as well as ListView.
    const std::pair<const char*, QStringList> fenster[] = {
        { "frmLagerstamm",
            { QStringLiteral("lvLagerbereich"), QStringLiteral("lvLagerzonen"), QStringLiteral("lvStellplaetze") } },
        { "frmLageruebersicht", { QStringLiteral("lvLager") } },
        { "frmStellplatzUebersicht", { QStringLiteral("lvStellplaetze") } },
        { "frmLagerbewegung", { QStringLiteral("lvLagerbewegung") } },
        { "frmTransportprotokoll", { QStringLiteral("lvTransportprotokoll") } },
        { "frmInventur",
            { QStringLiteral("lvAuswahl"), QStringLiteral("lvStellplaetze"), QStringLiteral("lvBestandKorrektur") } },
        { "frmInventurKontrolle", { QStringLiteral("lvUebersicht") } },
        { "frmDispoliste",
            { QStringLiteral("lvDispo"), QStringLiteral("lvEinkauf"), QStringLiteral("lvVerkauf"), QStringLiteral("lvGesamt") } },
    };
    const QList<services::frame::WindowEntry> eintraege = warehouse::windows();
    for (const auto& [name, listen] : fenster) {
        SCOPED_TRACE(name);
        const auto eintrag = std::find_if(eintraege.begin(), eintraege.end(),
            [&](const services::frame::WindowEntry& e) { return e.name == QLatin1String(name); });
        ASSERT_NE(eintrag, eintraege.end());
        std::unique_ptr<services::frame::MaintenanceWindow> w(
            eintrag->create({ stock.session, dialogs, search, [](QWidget&, const QString&) { return true; }, nullptr }));
        w->Aufruf(false);
        QList<int> breiten;
        for (const QString& l : listen) {
            ui::ListView* lv = w->control<ui::ListView>(l);
            ASSERT_NE(lv, nullptr) << l.toStdString();
            ASSERT_GT(lv->columnCount(), 1) << l.toStdString();
            // This save runs before the width changes, so it cannot be what stores the widened
            // value checked after the close.
            services::modSprache::ListViewSpaltenSpeichern(stock.session, db(), *w, *lv, true);
            // List columns count from 0 and Index1 from 1, so column 1 here is the row with Index1
            // = 2. The check above for more than one column guarantees that it exists.
            lv->setColumnWidthTwips(1, lv->columnWidthTwips(1) + 600);
            // The width is read back instead of computed, because the list may round it to whole
            // pixels. The tolerance of 15 twips below is one pixel at 96 dpi.
            breiten.append(lv->columnWidthTwips(1));
        }
        w->close();
        for (qsizetype i = 0; i < listen.size(); ++i)
            EXPECT_NEAR(db().scalar(QStringLiteral("SELECT Width FROM LabelUebersetzungListView WHERE FormularName = ? AND "
                                                   "ListView = ? AND Index1 = 2"),
                                { QString::fromLatin1(name), listen.at(i) })
                            .toInt(),
                breiten.at(i), 15)
                << listen.at(i).toStdString();
    }
}

} // namespace
