// The warehouse-structure window: the log-in client's rows only, areas, zones and bins saved
// from their tabs, and a bin under stocktaking that cannot be taken into editing.
#include "StockFixture.h"

#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/structure/frmLagerstamm.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class StructureWindow : public DbTest {
protected:
    StructureWindow()
        : stock(db())
    {
        stock.session.objConnection = database.shared();
        stock.exec(QStringLiteral("UPDATE Lager SET Lager = 'Fremdlager' WHERE Mandant = 2"));
        stock.exec(QStringLiteral("UPDATE Stellplaetze SET InventurJN = 1 WHERE Stellplatz = '01-01-02'"));
        window = std::make_unique<warehouse::frmLagerstamm>(stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
        window->Aufruf(false);
    }
    ui::TextBox* box(int i) { return window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i)); }
    ui::ListView* list(const char* name) { return window->control<ui::ListView>(QString::fromLatin1(name)); }
    void tab(int i) { window->control<ui::TabControl>(QStringLiteral("SSTab"))->setCurrentIndex(i); }
    void run(const char* id)
    {
        window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"))->setValue(QString::fromLatin1(id));
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    QString meldung(int n) { return services::modLogbuch::Meldung(stock.session, db(), n); }
    QString zweiterMandant()
    {
        QStringList rows;
        for (const char* t : { "Lager", "Lagerbereiche", "Lagerzonen", "Stellplaetze" })
            rows.append(QString::number(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant = 2").arg(QString::fromLatin1(t)))));
        return rows.join(u'/') + db().scalar(QStringLiteral("SELECT Lager FROM Lager WHERE Mandant = 2")).toString();
    }

    StockFixture stock;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<warehouse::frmLagerstamm> window;
};

TEST_F(StructureWindow, ShowsAndChangesTheLogInClientsRowsOnly)
{
    const QString vorher = zweiterMandant();
    EXPECT_EQ(box(1)->text(), QStringLiteral("Regallager"));
    window->Navigieren(3);
    EXPECT_EQ(box(1)->text(), QStringLiteral("Regallager")); // one warehouse of client 1; client 2's is not among the rows
    EXPECT_TRUE(window->control<ui::TabControl>(QStringLiteral("SSTab"))->isTabEnabled(3));
    ASSERT_EQ(list("lvLagerbereich")->rowCount(), 1);

    // two new areas, then a zone and a bin in the first
    tab(1);
    box(8)->setText(QStringLiteral("Halle 2"));
    run("1");
    run("1");
    EXPECT_EQ(list("lvLagerbereich")->rowCount(), 3) << dialogs.messages().join(u';').toStdString();
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche WHERE Mandant = 1 AND Lagerbereich = 'Halle 2'")), 2);
    window->BereichGewaehlt(0);
    tab(2);
    ASSERT_EQ(list("lvLagerzonen")->rowCount(), 1);
    window->ZoneGewaehlt(0);
    tab(3);
    ASSERT_EQ(list("lvStellplaetze")->rowCount(), 2);
    for (const auto& [i, t] : { std::pair { 16, "03-12-04" }, std::pair { 19, "3" }, std::pair { 20, "12" }, std::pair { 21, "4" },
             std::pair { 22, "1" }, std::pair { 23, "1" }, std::pair { 24, "1" }, std::pair { 27, "500" } })
        box(i)->setText(QString::fromLatin1(t));
    window->control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->setValue(QStringLiteral("1"));
    window->control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->setValue(QStringLiteral("1"));
    run("1");
    EXPECT_EQ(list("lvStellplaetze")->rowCount(), 3) << dialogs.lastText().toStdString();
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtFrei FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '03-12-04'")), Decimal(500));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtBelegt FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '03-12-04'")), Decimal());
    run("1"); // the same name again: refused
    EXPECT_EQ(dialogs.lastText(), meldung(21));

    // a capacity change keeps the load and sets the capacity left anew
    stock.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("40"), StockFixture::platz(QStringLiteral("01-01-01")));
    window->ZoneGewaehlt(0);
    const int row = list("lvStellplaetze")->findKey(QStringLiteral("01-01-01"));
    list("lvStellplaetze")->setSelectedRow(row);
    list("lvStellplaetze")->setChecked(row, true);
    window->StellplatzGewaehlt(row);
    EXPECT_FALSE(box(19)->isEnabled()); // a bin in editing keeps its position
    for (int i : { 22, 23, 24 })
        box(i)->setText(QStringLiteral("1"));
    window->control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->setValue(QStringLiteral("1"));
    window->control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->setValue(QStringLiteral("1"));
    box(27)->setText(QStringLiteral("300"));
    run("1");
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtFrei FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '01-01-01'")), Decimal(260))
        << dialogs.messages().join(u';').toStdString();
    stock.orakel();
    EXPECT_EQ(zweiterMandant(), vorher);
}

TEST_F(StructureWindow, ABinUnderStocktakingCannotBeTakenIntoEditing)
{
    window->BereichGewaehlt(0);
    window->ZoneGewaehlt(0);
    tab(3);
    auto* bins = list("lvStellplaetze");
    ASSERT_EQ(bins->rowCount(), 2);
    const int marked = bins->findKey(QStringLiteral("01-01-02"));
    bins->setChecked(marked, true);
    EXPECT_FALSE(bins->isChecked(marked));
    EXPECT_EQ(dialogs.lastText(), meldung(204));
}

TEST_F(StructureWindow, DeleteOnATabRemovesTheRowChosenInItsList)
{
    tab(1);
    box(8)->setText(QStringLiteral("Leerer Bereich"));
    run("1");
    auto* areas = list("lvLagerbereich");
    ASSERT_EQ(areas->rowCount(), 2);
    areas->setSelectedRow(areas->rowCount() - 1);
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche WHERE Mandant = 1")), 1);
    // an area that still has zones stays
    areas->setSelectedRow(0);
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(dialogs.lastText(), meldung(28));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche WHERE Mandant = 1")), 1);
}

} // namespace
