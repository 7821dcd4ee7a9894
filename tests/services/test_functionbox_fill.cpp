#include "ServiceTest.h"
#include "services/modFunktionsbox.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;
using tarvik::test::ServiceTest;

namespace {

struct Fenster {
    QWidget window;
    ui::LookupCombo* box;
    Fenster()
    {
        window.setObjectName(QStringLiteral("frmAnreden"));
        auto* layout = new QVBoxLayout(&window);
        box = ui::makeControl<ui::LookupCombo>(&window, QStringLiteral("cmbFunktion"));
        layout->addWidget(box);
    }
    QStringList column(int c) const
    {
        QStringList cells;
        for (int r = 0; r < box->rowCount(); ++r)
            cells.append(box->cell(r, c));
        return cells;
    }
};

class FunctionBoxFill : public ServiceTest {
protected:
    void entry(int art, const char* id, int order, const QVariant& de, const QVariant& gb)
    {
        exec(QStringLiteral("INSERT INTO Funktionsbox (Art, ID, Reihenfolge, DE, GB) VALUES (?, ?, ?, ?, ?)"),
            { art, QString::fromUtf8(id), order, de, gb });
    }
};

} // namespace

// The kinds of the maintenance windows: a hidden bound id column and the shown text in the
// session's language, the first entry chosen.
TEST_F(FunctionBoxFill, KindsOfTheMaintenanceWindows)
{
    struct Case {
        int art;
        const char* sprache;
        QStringList ids;
        QStringList texts;
    } cases[] = {
        { 1, "DE", { "1", "2", "3", "4" },
            { "Speichern", "Pflichtfelder markieren", "Dokumentation erstellen", "Beschriftungen erfassen" } },
        { 2, "GB", { "1", "2", "3", "4", "5" }, { "Save", "Delete", "Mark mandatory fields", "Create documentation", "Search" } },
        { 36, "DE", { "1", "2", "3", "4" }, { "Speichern", "Löschen", "Pflichtfelder markieren", "Dokumentation erstellen" } },
    };
    for (const Case& c : cases) {
        session.strSprache = QString::fromUtf8(c.sprache);
        Fenster f;
        modFunktionAllgemein::FunktionsboxFuellen(session, db(), f.window, c.art);
        const std::string what = "kind " + std::to_string(c.art);
        ASSERT_EQ(f.box->columnCount(), 2) << what;
        EXPECT_EQ(f.box->columnCaption(1), QStringLiteral("ID"));
        EXPECT_EQ(f.box->columnWidthTwips(1), 0) << "the id column is hidden";
        EXPECT_EQ(f.box->columnCaption(2), QStringLiteral("Beschreibung"));
        EXPECT_GT(f.box->columnWidthTwips(2), 0);
        EXPECT_EQ(f.box->boundColumn(), 1);
        EXPECT_EQ(f.box->displayColumn(), 2);
        EXPECT_TRUE(f.box->autoComplete());
        EXPECT_EQ(f.column(1), c.ids) << what;
        EXPECT_EQ(f.column(2), c.texts) << what;
        EXPECT_EQ(f.box->listIndex(), 0);
        EXPECT_EQ(f.box->value(), QStringLiteral("1"));
        EXPECT_EQ(f.box->text(), c.texts.first());
    }
}

// An entry without text in the language shows "No data"; a refill after a language switch
// replaces the entries; a kind without entries leaves the box as it was, empty or filled.
TEST_F(FunctionBoxFill, NoDataRefillAndKindWithoutEntries)
{
    entry(250, "1", 1, QStringLiteral("Drucken"), QVariant());
    entry(250, "2", 2, QStringLiteral("Vorschau"), QStringLiteral(""));
    entry(250, "3", 3, QStringLiteral("Export"), QStringLiteral("Export"));

    Fenster f;
    modFunktionAllgemein::FunktionsboxFuellen(session, db(), f.window, 251);
    EXPECT_EQ(f.box->columnCount(), 0);
    EXPECT_EQ(f.box->rowCount(), 0);
    EXPECT_EQ(f.box->listIndex(), -1);

    modFunktionAllgemein::FunktionsboxFuellen(session, db(), f.window, 250);
    EXPECT_EQ(f.column(2), (QStringList { "Drucken", "Vorschau", "Export" }));
    f.box->setListIndex(2);

    session.strSprache = QStringLiteral("GB");
    modFunktionAllgemein::FunktionsboxFuellen(session, db(), f.window, 250);
    EXPECT_EQ(f.box->columnCount(), 2);
    EXPECT_EQ(f.column(1), (QStringList { "1", "2", "3" }));
    EXPECT_EQ(f.column(2), (QStringList { "No data", "No data", "Export" }));
    // the refill keeps the entry chosen (a language switch does not choose anew)
    EXPECT_EQ(f.box->listIndex(), 2);
    EXPECT_EQ(f.box->text(), QStringLiteral("Export"));

    modFunktionAllgemein::FunktionsboxFuellen(session, db(), f.window, 251);
    EXPECT_EQ(f.box->columnCount(), 2);
    EXPECT_EQ(f.column(2), (QStringList { "No data", "No data", "Export" }));
    EXPECT_EQ(f.box->listIndex(), 2) << "the choice stays as it was";
}

// Opening chooses the window's main entry: the first that is none of the window's tools
// (documentation, caption capture), none where every entry is a tool.
TEST_F(FunctionBoxFill, OpensOnTheFirstEntryThatIsNoTool)
{
    entry(250, "1", 1, QStringLiteral("Dokumentation erstellen"), QStringLiteral("Create documentation"));
    entry(250, "2", 2, QStringLiteral("Beschriftungen erfassen"), QStringLiteral("Capture captions"));
    entry(250, "3", 3, QStringLiteral("Sperre durchführen"), QStringLiteral("Block"));
    struct Fall {
        QStringList werkzeuge;
        int gewaehlt;
    };
    for (const Fall& fall : { Fall { { "1", "2" }, 2 }, Fall { { "2" }, 0 }, Fall { {}, 0 }, Fall { { "1", "2", "3" }, -1 } }) {
        SCOPED_TRACE(fall.werkzeuge.join(u',').toStdString());
        Fenster f;
        modFunktionAllgemein::FunktionsboxFuellen(session, db(), f.window, 250, fall.werkzeuge);
        EXPECT_EQ(f.box->rowCount(), 3);
        EXPECT_EQ(f.box->listIndex(), fall.gewaehlt);
        // a refill (language switch) keeps it, also when nothing is chosen
        modFunktionAllgemein::FunktionsboxFuellen(session, db(), f.window, 250);
        EXPECT_EQ(f.box->listIndex(), fall.gewaehlt);
    }
}
