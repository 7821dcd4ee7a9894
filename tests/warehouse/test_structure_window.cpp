// The warehouse-structure window: the log-in client's rows only, areas, zones and bins saved
// from their tabs, and a bin under stocktaking that cannot be taken into editing.
#include "StockFixture.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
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

// The scripted dialogs, also noting which button each question offered as the default.
class Dialoge : public ScriptedDialogs {
public:
    bool question(const QString& text, ui::Icon icon, const QString& title, bool defaultYes) override
    {
        defaults.append(defaultYes);
        return ScriptedDialogs::question(text, icon, title, defaultYes);
    }
    QList<bool> defaults;
};

class StructureWindow : public DbTest {
protected:
    StructureWindow()
        : stock(db())
    {
        stock.session.objConnection = database.shared();
        stock.exec(QStringLiteral("UPDATE Lager SET Lager = 'Fremdlager' WHERE Mandant = 2"));
        stock.exec(QStringLiteral("UPDATE Stellplaetze SET InventurJN = 1 WHERE Stellplatz = '01-01-02'"));
        window = std::make_unique<warehouse::frmLagerstamm>(
            stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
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
            rows.append(QString::number(
                stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant = 2").arg(QString::fromLatin1(t)))));
        return rows.join(u'/') + db().scalar(QStringLiteral("SELECT Lager FROM Lager WHERE Mandant = 2")).toString();
    }

    StockFixture stock;
    Dialoge dialogs;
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
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche WHERE Mandant = 1 AND Lagerbereich = 'Halle 2'")), 2);
    window->BereichGewaehlt(0);
    tab(2);
    ASSERT_EQ(list("lvLagerzonen")->rowCount(), 1);
    window->ZoneGewaehlt(0);
    tab(3);
    ASSERT_EQ(list("lvStellplaetze")->rowCount(), 2);
    for (const auto& [i, t] :
        { std::pair { 16, "03-12-04" }, std::pair { 19, "3" }, std::pair { 20, "12" }, std::pair { 21, "4" },
            std::pair { 22, "1" }, std::pair { 23, "1" }, std::pair { 24, "1" }, std::pair { 27, "500" } })
        box(i)->setText(QString::fromLatin1(t));
    window->control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->setValue(QStringLiteral("1"));
    window->control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->setValue(QStringLiteral("1"));
    run("1");
    EXPECT_EQ(list("lvStellplaetze")->rowCount(), 3) << dialogs.lastText().toStdString();
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtFrei FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '03-12-04'")),
        Decimal(500));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtBelegt FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '03-12-04'")),
        Decimal());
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
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtFrei FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '01-01-01'")),
        Decimal(260))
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

// The lock boxes of warehouse, area and zone ask before they lock (messages 18, 19, 20; No the
// default). Yes puts the current time into the lock date and the save locks the row; No unchecks
// the box, leaves the date as it stood, and the row stays unlocked. A locked row is shown without
// a question; unchecking asks nothing, empties the date and the save unlocks the row.
TEST_F(StructureWindow, LockQuestionsDecideWhatTheRowsGet)
{
    struct Fall {
        const char* was;
        int tab;
        const char* box;
        int datum;
        int meldung;
        const char* tabelle;
        const char* schluessel;
    };
    const Fall faelle[] = {
        { "warehouse", 0, "chkSperreJN", 3, 18, "Lager", "LagerID = 1" },
        { "area", 1, "chkSperreLagerbereichJN", 9, 19, "Lagerbereiche", "LagerID = 1 AND LagerbereichID = 1" },
        { "zone", 2, "chkSperreLagerzoneJN", 11, 20, "Lagerzonen", "LagerID = 1 AND LagerbereichID = 1 AND LagerzoneID = 1" },
    };
    const QString alt = QStringLiteral("01.02.2024 10:00:00");
    for (const Fall& f : faelle) {
        for (const bool ja : { false, true }) {
            SCOPED_TRACE(std::string(f.was) + (ja ? " Yes" : " No"));
            const auto zeigen = [&] {
                window->Navigieren(0);
                if (f.tab >= 1)
                    window->BereichGewaehlt(0);
                if (f.tab >= 2)
                    window->ZoneGewaehlt(0);
                tab(f.tab);
            };
            const auto zeile = [&] {
                const db::RowSet rs = db().query(QStringLiteral("SELECT SperreJN, DatumSperre FROM %1 WHERE Mandant = 1 AND %2")
                                                     .arg(QString::fromLatin1(f.tabelle), QString::fromLatin1(f.schluessel)));
                return std::pair { rs.first().boolean(QStringLiteral("SperreJN")),
                    rs.first().date(QStringLiteral("DatumSperre")) };
            };
            const auto speichern = [&] {
                dialogs.clear();
                run("1");
                EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
            };
            auto* sperre = window->control<ui::CheckBox>(QString::fromLatin1(f.box));
            zeigen();
            ASSERT_FALSE(sperre->isChecked());
            box(f.datum)->setText(alt);
            dialogs.clear();
            dialogs.defaults.clear();
            ja ? dialogs.answerYes(meldung(f.meldung)) : dialogs.answerNo(meldung(f.meldung));
            const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
            sperre->click();
            ASSERT_TRUE(dialogs.allAnswersUsed());
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown().first().icon, ui::Icon::Information);
            EXPECT_EQ(dialogs.defaults, QList<bool> { false }) << "No is the default";
            EXPECT_EQ(sperre->isChecked(), ja);
            if (!ja) {
                EXPECT_EQ(box(f.datum)->text(), alt) << "No leaves the date";
                speichern();
                EXPECT_FALSE(zeile().first);
                // the date as it stood is saved with the unlocked row
                EXPECT_EQ(zeile().second, QDateTime(QDate(2024, 2, 1), QTime(10, 0)));
                continue;
            }
            const QDateTime gesetzt = QDateTime::fromString(box(f.datum)->text(), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
            EXPECT_GE(gesetzt, vorher.addMSecs(-vorher.time().msec()));
            EXPECT_LE(gesetzt, QDateTime::currentDateTime());
            speichern();
            EXPECT_EQ(zeile(), std::pair(true, gesetzt));

            // shown again: locked without a question; unchecked: no question, date emptied, unlocked
            zeigen();
            EXPECT_TRUE(sperre->isChecked());
            EXPECT_EQ(box(f.datum)->text(), gesetzt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
            dialogs.clear();
            sperre->click();
            EXPECT_TRUE(dialogs.shown().isEmpty());
            EXPECT_FALSE(sperre->isChecked());
            EXPECT_EQ(box(f.datum)->text(), QString());
            speichern();
            EXPECT_EQ(zeile(), std::pair(false, QDateTime()));
        }
    }
}

} // namespace

// The bin name box is locked: a new bin is named from aisle, compartment and level when saved,
// also when the focus never left those boxes.
TEST_F(StructureWindow, ANewBinIsNamedFromItsPositionWhenSaved)
{
    window->BereichGewaehlt(0);
    window->ZoneGewaehlt(0);
    tab(3);
    ASSERT_TRUE(box(16)->text().isEmpty());
    for (const auto& [i, t] : { std::pair { 19, "5" }, std::pair { 20, "10" }, std::pair { 21, "2" }, std::pair { 22, "1" },
             std::pair { 23, "1" }, std::pair { 24, "1" } })
        box(i)->setText(QString::fromLatin1(t));
    window->control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->setValue(QStringLiteral("1"));
    window->control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->setValue(QStringLiteral("1"));
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(0));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '05-10-02' "
                                          "AND Gang = 5 AND Fach = 10 AND Ebene = 2")),
        1);
    EXPECT_GE(list("lvStellplaetze")->findKey(QStringLiteral("05-10-02")), 0);

    // a changed position renames the new bin, though the focus never left the box
    box(20)->setText(QStringLiteral("11"));
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(0));
    EXPECT_EQ(box(16)->text(), QStringLiteral("05-11-02"));
    EXPECT_GE(list("lvStellplaetze")->findKey(QStringLiteral("05-11-02")), 0);

    // a position that is not a number names nothing: the mandatory check stops the save
    box(16)->setText(QString());
    box(20)->setText(QStringLiteral("x"));
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(11));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 1")), 4);
}

// After an area or a zone was chosen (its id stands in the locked id box), a click below the
// rows of its list lets go of it, so that the next save adds a new one instead of changing it.
TEST_F(StructureWindow, AClickBelowTheRowsLetsGoOfTheChosenAreaOrZone)
{
    window->resize(900, 700);
    window->show();
    const auto unterDenZeilen = [this](const char* name) {
        auto* liste = list(name);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(5, liste->viewport()->height() - 5));
    };
    tab(1);
    auto* areas = list("lvLagerbereich");
    ASSERT_EQ(areas->rowCount(), 1);
    const QRect erste = areas->visualItemRect(areas->topLevelItem(0));
    QTest::mouseClick(areas->viewport(), Qt::LeftButton, {}, erste.center());
    ASSERT_FALSE(box(7)->text().isEmpty());
    unterDenZeilen("lvLagerbereich");
    EXPECT_TRUE(box(7)->text().isEmpty());
    EXPECT_TRUE(box(8)->text().isEmpty());
    EXPECT_EQ(areas->selectedRow(), -1);
    box(8)->setText(QStringLiteral("Halle Neu"));
    run("1");
    EXPECT_EQ(areas->rowCount(), 2);
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche WHERE Mandant = 1 AND Lagerbereich = 'Halle Neu'")), 1);

    // the same on the zone tab, for the first area's zone
    QTest::mouseClick(areas->viewport(), Qt::LeftButton, {}, areas->visualItemRect(areas->topLevelItem(0)).center());
    tab(2);
    auto* zones = list("lvLagerzonen");
    ASSERT_EQ(zones->rowCount(), 1);
    QTest::mouseClick(zones->viewport(), Qt::LeftButton, {}, zones->visualItemRect(zones->topLevelItem(0)).center());
    ASSERT_FALSE(box(10)->text().isEmpty());
    ASSERT_GT(list("lvStellplaetze")->rowCount(), 0);
    unterDenZeilen("lvLagerzonen");
    for (int i : { 10, 12, 13, 14, 15 })
        EXPECT_TRUE(box(i)->text().isEmpty()) << i;
    EXPECT_EQ(list("lvStellplaetze")->rowCount(), 0);
    for (const auto& [i, t] :
        { std::pair { 12, "Zone Neu" }, std::pair { 13, "1" }, std::pair { 14, "1" }, std::pair { 15, "2" } })
        box(i)->setText(QString::fromLatin1(t));
    run("1");
    EXPECT_EQ(zones->rowCount(), 2);
}

// Stock units name their bin without a key: a bin that carries stock is not deleted, an empty
// one is.
TEST_F(StructureWindow, ABinThatCarriesStockIsNotDeleted)
{
    stock.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("40"), StockFixture::platz(QStringLiteral("01-01-01")));
    window->BereichGewaehlt(0);
    window->ZoneGewaehlt(0);
    tab(3);
    auto* bins = list("lvStellplaetze");
    const auto anzahl = [this](const char* name) {
        return stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '%1'")
                                .arg(QString::fromLatin1(name)));
    };
    for (const auto& [name, bleibt, meldungNr] : { std::tuple { "01-01-01", 1, 28 }, std::tuple { "01-01-02", 0, 2 } }) {
        SCOPED_TRACE(name);
        bins->setSelectedRow(bins->findKey(QString::fromLatin1(name)));
        dialogs.answerYes();
        run("2");
        EXPECT_EQ(anzahl(name), bleibt);
        EXPECT_EQ(dialogs.lastText(), meldung(meldungNr));
    }
}

// After a deletion the tab's boxes no longer show the deleted row, so that saving again neither
// brings it back nor changes a row that is gone.
TEST_F(StructureWindow, ADeletedRowLeavesItsBoxesEmpty)
{
    tab(1);
    box(8)->setText(QStringLiteral("Leerer Bereich"));
    run("1");
    auto* areas = list("lvLagerbereich");
    ASSERT_EQ(areas->rowCount(), 2);
    window->BereichGewaehlt(areas->rowCount() - 1);
    ASSERT_EQ(box(8)->text(), QStringLiteral("Leerer Bereich"));
    areas->setSelectedRow(areas->rowCount() - 1);
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(dialogs.lastText(), meldung(2));
    EXPECT_EQ(box(7)->text(), QString());
    EXPECT_EQ(box(8)->text(), QString());

    window->BereichGewaehlt(0);
    window->ZoneGewaehlt(0);
    tab(3);
    auto* bins = list("lvStellplaetze");
    const int row = bins->findKey(QStringLiteral("01-01-02"));
    window->StellplatzGewaehlt(row);
    ASSERT_EQ(box(16)->text(), QStringLiteral("01-01-02"));
    bins->setSelectedRow(row);
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(dialogs.lastText(), meldung(2));
    for (int i : { 16, 19, 20, 21, 25 })
        EXPECT_EQ(box(i)->text(), QString()) << i;
    EXPECT_FALSE(box(19)->isLocked());
}

// Tab leads from the site through the warehouse fields to the function box, not past them.
TEST_F(StructureWindow, TabLeadsThroughTheFieldsBeforeTheFunctionBox)
{
    QStringList folge;
    QWidget* start = window->control(QStringLiteral("cmbStandorte"));
    for (QWidget* w = start->nextInFocusChain(); w != start && folge.size() < 500; w = w->nextInFocusChain())
        if (!w->objectName().isEmpty())
            folge.append(w->objectName());
    const qsizetype lager = folge.indexOf(QStringLiteral("txtDaten(1)"));
    const qsizetype kosten = folge.indexOf(QStringLiteral("txtDaten(6)"));
    const qsizetype funktion = folge.indexOf(QStringLiteral("cmbFunktion"));
    ASSERT_GE(lager, 0);
    EXPECT_LT(lager, kosten);
    EXPECT_LT(kosten, funktion) << folge.join(u' ').toStdString();
    EXPECT_LT(folge.indexOf(QStringLiteral("txtStatus(0)")), funktion);
    EXPECT_GT(folge.indexOf(QStringLiteral("txtStatus(0)")), kosten);
}

// The window opens with the focus in the warehouse's name, not in the locked client box.
TEST_F(StructureWindow, OpensWithTheFocusInTheWarehouseName)
{
    QWidget* focus = window->focusWidget();
    ASSERT_NE(focus, nullptr);
    QWidget* name = window->control(QStringLiteral("txtDaten(1)"));
    EXPECT_TRUE(focus == name || name->isAncestorOf(focus)) << focus->objectName().toStdString();
}

// "Miete" ticked makes the rent mandatory for the warehouse's save; "Markieren" marks the fields
// of the tab in front.
TEST_F(StructureWindow, RentIsMandatoryWhileTickedAndMarkingFollowsTheTab)
{
    auto* miete = window->control<ui::CheckBox>(QStringLiteral("chkMieteJN"));
    ASSERT_FALSE(miete->isChecked());
    QTest::mouseClick(miete, Qt::LeftButton, {}, QPoint(5, miete->height() / 2));
    ASSERT_TRUE(miete->isChecked());
    EXPECT_EQ(box(5)->text(), QStringLiteral("0"));
    box(5)->setText(QString());
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) });
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lager WHERE Mandant = 1 AND MieteJN <> 0")), 0);
    box(5)->setText(QStringLiteral("1200"));
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT MietkostenMonat FROM Lager WHERE Mandant = 1 AND LagerID = 1")), Decimal(1200));

    const auto gelb = [this](int i) { return box(i)->backColor() == ui::mandatoryYellow(); };
    tab(2);
    run("3");
    EXPECT_TRUE(gelb(12));
    EXPECT_TRUE(gelb(15));
    EXPECT_FALSE(gelb(1)) << "the warehouse's name is not on the zone tab";
    EXPECT_FALSE(gelb(8));
    tab(1);
    run("3");
    EXPECT_TRUE(gelb(8));
    tab(0);
    run("3");
    EXPECT_TRUE(gelb(1));
}
