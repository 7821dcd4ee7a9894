// The column widths a person gives a list are kept when the window closes, also for the lists
// whose header rows the base rows do not hold (a database from tabrix create has them for a few
// article lists only): the first closing adds the rows, the next opening takes the widths.
// Partner, warehouse and document windows on the demo database, both engines.
#include "db/RowSet.h"
#include "partners/Windows.h"
#include "sales/Windows.h"
#include "services/frame/WindowContext.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "warehouse/Windows.h"

#include <gtest/gtest.h>
#include <memory>

namespace tarvik::test {
namespace {

class ListWidths : public DemoTest {
protected:
    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

TEST_F(ListWidths, ClosingKeepsTheWidthsOfAListWithoutHeaderRows)
{
    struct Fall {
        QList<services::frame::WindowEntry> fenster;
        const char* name;
        const char* liste;
        bool anlegen;
    };
    const Fall faelle[] = {
        { partners::windows(), "frmKundenstamm", "lvAnsprechpartner", false },
        { warehouse::windows(), "frmLagerstamm", "lvLagerbereich", false },
        { sales::windows(), "frmAuftrag", "lvPositionen", true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString name = QString::fromLatin1(f.name);
        const QString liste = QString::fromLatin1(f.liste);
        const auto zeilen = [&] {
            return wert(QStringLiteral("SELECT COUNT(*) FROM LabelUebersetzungListView WHERE FormularName = ? AND ListView = ?"),
                { name, liste })
                .toInt();
        };
        ASSERT_EQ(zeilen(), 0) << "the base rows hold none for this list";
        const auto eintrag = std::find_if(
            f.fenster.begin(), f.fenster.end(), [&](const services::frame::WindowEntry& e) { return e.name == name; });
        ASSERT_NE(eintrag, f.fenster.end());
        const auto oeffnen = [&](Session& s) {
            std::unique_ptr<services::frame::MaintenanceWindow> w(
                eintrag->create({ s, dialogs, search, [](QWidget&, const QString&) { return true; }, nullptr }));
            w->Aufruf(f.anlegen);
            return w;
        };
        auto w = oeffnen(session);
        ui::ListView* lv = w->control<ui::ListView>(liste);
        ASSERT_NE(lv, nullptr);
        const int breite = lv->columnWidthTwips(1) + 600;
        lv->setColumnWidthTwips(1, breite);
        const QString kopf = lv->headerText(1);
        w->close();
        EXPECT_EQ(zeilen(), lv->columnCount());
        const db::RowSet r = db().query(QStringLiteral("SELECT DE, Width FROM LabelUebersetzungListView WHERE FormularName = ? "
                                                       "AND ListView = ? AND Index1 = 2"),
            { name, liste });
        ASSERT_EQ(r.size(), 1);
        EXPECT_NEAR(r.first().integer(QStringLiteral("Width")), breite, 15);
        EXPECT_EQ(r.first().text(QStringLiteral("DE")), kopf);
        w.reset();

        auto wieder = oeffnen(session);
        EXPECT_NEAR(wieder->control<ui::ListView>(liste)->columnWidthTwips(1), breite, 15);
        EXPECT_EQ(wieder->control<ui::ListView>(liste)->headerText(1), kopf);
        wieder.reset();
        // a row without an English text leaves the English window its design header
        Session englisch = session;
        englisch.strSprache = QStringLiteral("GB");
        auto gb = oeffnen(englisch);
        EXPECT_EQ(gb->control<ui::ListView>(liste)->headerText(1), kopf);
        EXPECT_NEAR(gb->control<ui::ListView>(liste)->columnWidthTwips(1), breite, 15);
        gb.reset();
    }
}

} // namespace
} // namespace tarvik::test
