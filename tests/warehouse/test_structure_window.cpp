// The warehouse-structure window: the log-in client's rows only, areas, zones and bins saved
// from their tabs, and a bin under stocktaking that cannot be taken into editing.
#include "StockFixture.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "support/Stoerungen.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/structure/frmLagerstamm.h"

#include <QLabel>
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
    // Chooses a line as a click on its list row does (an empty key: a new line).
    void waehlen(int table, const QVariant& key = {})
    {
        window->chooseLine(table, key.isValid() ? QVariantList { key } : QVariantList {});
    }
    void ersteZone()
    {
        waehlen(warehouse::frmLagerstamm::ZeilenBereiche, 1);
        waehlen(warehouse::frmLagerstamm::ZeilenZonen, 1);
    }
    void stellplatzFelder(std::initializer_list<std::pair<int, const char*>> felder)
    {
        for (const auto& [i, t] : felder)
            box(i)->setText(QString::fromLatin1(t));
        window->control<ui::LookupCombo>(QStringLiteral("cmbPackmittelID"))->setValue(QStringLiteral("1"));
        window->control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->setValue(QStringLiteral("1"));
    }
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
    using W = warehouse::frmLagerstamm;
    const QString vorher = zweiterMandant();
    EXPECT_EQ(box(1)->text(), QStringLiteral("Regallager"));
    window->Navigieren(3);
    EXPECT_EQ(box(1)->text(), QStringLiteral("Regallager")); // one warehouse of client 1; client 2's is not among the rows
    EXPECT_TRUE(window->control<ui::TabControl>(QStringLiteral("SSTab"))->isTabEnabled(W::ReiterStellplaetze));
    ASSERT_EQ(list("lvLagerbereich")->rowCount(), 1);

    // a new area; saved again it adds a further one with the next number (the saved one is not
    // chosen); chosen in the list, it is changed
    tab(W::ReiterBereiche);
    box(8)->setText(QStringLiteral("Halle 2"));
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(0));
    EXPECT_EQ(list("lvLagerbereich")->rowCount(), 2) << dialogs.messages().join(u';').toStdString();
    EXPECT_TRUE(box(7)->text().isEmpty()) << "the saved area is not chosen";
    EXPECT_EQ(box(8)->text(), QStringLiteral("Halle 2")) << "the boxes keep what was typed";
    box(8)->setText(QStringLiteral("Halle 3"));
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(0));
    EXPECT_EQ(list("lvLagerbereich")->rowCount(), 3);
    const auto bereich = [&](const char* name) {
        return stock.anzahl(QStringLiteral("SELECT LagerbereichID FROM Lagerbereiche WHERE Mandant = 1 AND Lagerbereich = '%1'")
                                .arg(QLatin1String(name)));
    };
    EXPECT_EQ(bereich("Halle 3"), bereich("Halle 2") + 1) << "consecutive numbers";
    waehlen(W::ZeilenBereiche, bereich("Halle 2"));
    EXPECT_EQ(box(7)->text(), QString::number(bereich("Halle 2")));
    box(8)->setText(QStringLiteral("Halle 2a"));
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(1));
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche WHERE Mandant = 1 AND Lagerbereich LIKE 'Halle 2%'")), 1);
    EXPECT_EQ(list("lvLagerbereich")->rowCount(), 3);
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT StandortID FROM Lagerbereiche WHERE Mandant = 1 AND Lagerbereich = 'Halle 3'")), 1);

    // a zone and a bin in the first area
    ersteZone();
    tab(W::ReiterStellplaetze);
    ASSERT_EQ(list("lvStellplaetze")->rowCount(), 2);
    stellplatzFelder({ { 19, "3" }, { 20, "12" }, { 21, "4" }, { 22, "1" }, { 23, "1" }, { 24, "1" }, { 27, "500" } });
    run("1");
    EXPECT_EQ(list("lvStellplaetze")->rowCount(), 3) << dialogs.lastText().toStdString();
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtFrei FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '03-12-04'")),
        Decimal(500));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtBelegt FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '03-12-04'")),
        Decimal());
    // a new bin of a name the zone has already: refused, the bin stays as it was
    waehlen(W::ZeilenStellplaetze);
    stellplatzFelder({ { 19, "3" }, { 20, "12" }, { 21, "4" }, { 22, "1" }, { 23, "1" }, { 24, "1" }, { 27, "700" } });
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(21));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtMax FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '03-12-04'")),
        Decimal(500));

    // a capacity change keeps the load and sets the capacity left anew
    stock.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("40"), StockFixture::platz(QStringLiteral("01-01-01")));
    ersteZone();
    waehlen(W::ZeilenStellplaetze, QStringLiteral("01-01-01"));
    EXPECT_FALSE(box(19)->isEnabled()); // a bin in editing keeps its position
    EXPECT_EQ(box(26)->text(), QStringLiteral("40"));
    stellplatzFelder({ { 22, "1" }, { 23, "1" }, { 24, "1" }, { 27, "300" } });
    run("1");
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtFrei FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '01-01-01'")),
        Decimal(260))
        << dialogs.messages().join(u';').toStdString();
    stock.orakel();
    EXPECT_EQ(zweiterMandant(), vorher);
}

// A line of each level saved, changed (with the change reason asked) and deleted through the line
// editor of its tab.
TEST_F(StructureWindow, EachLevelSavedChangedAndDeletedOnItsTab)
{
    using W = warehouse::frmLagerstamm;
    struct Fall {
        const char* was;
        int tab;
        int table;
        const char* tabelle;
        std::function<void()> eingeben; // the boxes of a new line
        std::function<void()> aendern; // the change
        const char* geaendert; // the condition the changed line meets
        const char* neueNummer; // areas and zones: the new line's number, which is not chosen by the save
    };
    const Fall faelle[] = {
        { "area", W::ReiterBereiche, W::ZeilenBereiche, "Lagerbereiche", [&] { box(8)->setText(QStringLiteral("Halle Neu")); },
            [&] { box(8)->setText(QStringLiteral("Halle Alt")); }, "Lagerbereich = 'Halle Alt'",
            "SELECT MAX(LagerbereichID) FROM Lagerbereiche WHERE Mandant = 1 AND LagerID = 1" },
        { "zone", W::ReiterZonen, W::ZeilenZonen, "Lagerzonen",
            [&] {
                for (const auto& [i, t] :
                    { std::pair { 12, "Zone Neu" }, std::pair { 13, "2" }, std::pair { 14, "3" }, std::pair { 15, "2" } })
                    box(i)->setText(QString::fromLatin1(t));
            },
            [&] {
                box(12)->setText(QStringLiteral("Zone Alt"));
                box(15)->setText(QStringLiteral("4"));
            },
            "Lagerzone = 'Zone Alt' AND AnzahlGaenge = 2 AND AnzahlSeiten = 4",
            "SELECT MAX(LagerzoneID) FROM Lagerzonen WHERE Mandant = 1 AND LagerID = 1 AND LagerbereichID = 1" },
        { "bin", W::ReiterStellplaetze, W::ZeilenStellplaetze, "Stellplaetze",
            [&] {
                stellplatzFelder({ { 19, "7" }, { 20, "1" }, { 21, "2" }, { 22, "1,5" }, { 23, "2" }, { 24, "3" } });
            },
            [&] {
                box(24)->setText(QStringLiteral("4,25"));
                box(27)->setText(QStringLiteral("800"));
            },
            "Stellplatz = '07-01-02' AND Gang = 7 AND Laenge = 1.5 AND Breite = 4.25 AND GewichtMax = 800 AND GewichtFrei = "
            "800",
            nullptr },
    };
    window->bolAenderungsgrundAngeben = true;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        window->Navigieren(0);
        if (f.table >= W::ZeilenZonen)
            waehlen(W::ZeilenBereiche, 1);
        if (f.table >= W::ZeilenStellplaetze)
            waehlen(W::ZeilenZonen, 1);
        tab(f.tab);
        const QString tabelle = QString::fromLatin1(f.tabelle);
        const auto anzahl = [&](const QString& bedingung) {
            return stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant = 1%2").arg(tabelle, bedingung));
        };
        const qint64 vorher = anzahl({});
        waehlen(f.table);
        f.eingeben();
        dialogs.clear();
        run("1");
        ASSERT_EQ(dialogs.messages(), QStringList { meldung(0) });
        EXPECT_EQ(anzahl({}), vorher + 1);
        if (f.neueNummer) {
            // a new area or zone is not chosen by its save; chosen in the list, it is changed
            EXPECT_TRUE(window->chosenLine(f.table).isEmpty()) << "the saved line is not chosen";
            waehlen(f.table, stock.anzahl(QString::fromLatin1(f.neueNummer)));
        }
        ASSERT_FALSE(window->chosenLine(f.table).isEmpty()) << "the saved line is chosen";

        f.aendern();
        search.answerReason(3);
        dialogs.clear();
        run("1");
        ASSERT_EQ(dialogs.messages(), QStringList { meldung(1) });
        EXPECT_EQ(anzahl({}), vorher + 1);
        EXPECT_EQ(anzahl(QStringLiteral(" AND %1 AND AenderungsgrundID = 3 AND AenderungsAnwender = 'mueller'")
                             .arg(QString::fromLatin1(f.geaendert))),
            1);

        dialogs.clear();
        dialogs.answerYes(meldung(17));
        run("2");
        EXPECT_EQ(dialogs.lastText(), meldung(2));
        EXPECT_EQ(anzahl({}), vorher);
        EXPECT_TRUE(window->chosenLine(f.table).isEmpty());
    }
}

// In a window opened to create, a new warehouse takes areas, its areas zones and its zones bins:
// each new one saved is not taken into editing, so that saving again adds a further one (areas
// and zones with the next number of their range) instead of changing the one just saved.
TEST_F(StructureWindow, NewAreasZonesAndBinsSavedInARowAreEachAdded)
{
    using W = warehouse::frmLagerstamm;
    window = std::make_unique<warehouse::frmLagerstamm>(
        stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
    window->Aufruf(true);
    window->control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->setValue(QStringLiteral("1"));
    box(1)->setText(QStringLiteral("Neues Regal"));
    window->control<ui::CheckBox>(QStringLiteral("chkRegallagerJN"))->setChecked(true);
    dialogs.clear();
    run("1");
    ASSERT_EQ(dialogs.messages(), QStringList { meldung(0) });
    const qint64 lager = box(0)->text().toLongLong();
    ASSERT_GT(lager, 1);
    const auto ids = [&](const char* spalte, const char* tabelle, const QString& bedingung = {}) {
        QList<qint64> out;
        for (const db::Row r : db().query(QStringLiteral("SELECT %1 FROM %2 WHERE Mandant = 1 AND LagerID = ?%3 ORDER BY %1")
                                              .arg(QString::fromLatin1(spalte), QString::fromLatin1(tabelle), bedingung),
                 { lager }))
            out.append(r.integer(QString::fromLatin1(spalte)));
        return out;
    };
    const auto zweimal = [&] {
        for (int i = 0; i < 2; ++i) {
            dialogs.clear();
            run("1");
            EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) }) << i;
        }
    };

    tab(W::ReiterBereiche);
    box(8)->setText(QStringLiteral("Halle A"));
    zweimal();
    const QList<qint64> bereiche = ids("LagerbereichID", "Lagerbereiche");
    ASSERT_EQ(bereiche.size(), 2);
    EXPECT_EQ(bereiche.at(1), bereiche.at(0) + 1) << "consecutive numbers";
    EXPECT_EQ(list("lvLagerbereich")->rowCount(), 2);
    EXPECT_TRUE(box(7)->text().isEmpty());
    EXPECT_TRUE(window->chosenLine(W::ZeilenBereiche).isEmpty());

    waehlen(W::ZeilenBereiche, bereiche.at(0));
    tab(W::ReiterZonen);
    for (const auto& [i, t] : { std::pair { 12, "Zone A" }, std::pair { 13, "2" }, std::pair { 14, "3" }, std::pair { 15, "2" } })
        box(i)->setText(QString::fromLatin1(t));
    zweimal();
    const QList<qint64> zonen = ids("LagerzoneID", "Lagerzonen", QStringLiteral(" AND LagerbereichID = %1").arg(bereiche.at(0)));
    ASSERT_EQ(zonen.size(), 2);
    EXPECT_EQ(zonen.at(1), zonen.at(0) + 1) << "consecutive numbers";
    EXPECT_TRUE(box(10)->text().isEmpty());
    EXPECT_TRUE(window->chosenLine(W::ZeilenZonen).isEmpty());

    // the first bin of the zone; saved again it is not changed but a second of the same name,
    // which the zone refuses; another position makes the second bin
    waehlen(W::ZeilenZonen, zonen.at(0));
    tab(W::ReiterStellplaetze);
    stellplatzFelder({ { 19, "1" }, { 20, "1" }, { 21, "1" }, { 22, "1" }, { 23, "1" }, { 24, "1" }, { 27, "500" } });
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    EXPECT_TRUE(window->chosenLine(W::ZeilenStellplaetze).isEmpty());
    EXPECT_TRUE(box(19)->isEnabled()) << "the position of the next bin can be typed";
    box(27)->setText(QStringLiteral("700"));
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(21));
    EXPECT_EQ(stock.zahl(QStringLiteral("SELECT GewichtMax FROM Stellplaetze WHERE Mandant = 1 AND LagerID = ? AND "
                                        "Stellplatz = '01-01-01'"),
                  { lager }),
        Decimal(500))
        << "the bin saved first is unchanged";
    box(20)->setText(QStringLiteral("2"));
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 1 AND LagerID = ?"), { lager }), 2);
    EXPECT_EQ(list("lvStellplaetze")->rowCount(), 2);
}

// A bin under stocktaking is not taken into editing (so neither changed nor deleted here).
TEST_F(StructureWindow, ABinUnderStocktakingCannotBeTakenIntoEditing)
{
    using W = warehouse::frmLagerstamm;
    ersteZone();
    tab(W::ReiterStellplaetze);
    ASSERT_EQ(list("lvStellplaetze")->rowCount(), 2);
    waehlen(W::ZeilenStellplaetze, QStringLiteral("01-01-02"));
    EXPECT_EQ(dialogs.lastText(), meldung(204));
    EXPECT_TRUE(window->chosenLine(W::ZeilenStellplaetze).isEmpty());
    EXPECT_EQ(box(16)->text(), QString());
    EXPECT_EQ(list("lvStellplaetze")->selectedRow(), -1);
}

TEST_F(StructureWindow, DeleteOnATabRemovesTheRowChosenInItsList)
{
    using W = warehouse::frmLagerstamm;
    tab(W::ReiterBereiche);
    box(8)->setText(QStringLiteral("Leerer Bereich"));
    run("1");
    auto* areas = list("lvLagerbereich");
    ASSERT_EQ(areas->rowCount(), 2);
    // the saved area is not chosen by its save: chosen in the list, it is deleted
    waehlen(W::ZeilenBereiche, stock.anzahl(QStringLiteral("SELECT MAX(LagerbereichID) FROM Lagerbereiche WHERE Mandant = 1")));
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche WHERE Mandant = 1")), 1);
    // an area that still has zones stays
    waehlen(W::ZeilenBereiche, 1);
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
                    waehlen(warehouse::frmLagerstamm::ZeilenBereiche, 1);
                if (f.tab >= 2)
                    waehlen(warehouse::frmLagerstamm::ZeilenZonen, 1);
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
    using W = warehouse::frmLagerstamm;
    ersteZone();
    tab(W::ReiterStellplaetze);
    ASSERT_TRUE(box(16)->text().isEmpty());
    // a new bin of a zone that has bins is proposed 1000 kg, not the 1 kg an empty box stores
    EXPECT_EQ(box(27)->text(), QStringLiteral("1000"));
    stellplatzFelder({ { 19, "5" }, { 20, "10" }, { 21, "2" }, { 22, "1" }, { 23, "1" }, { 24, "1" } });
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(0));
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '05-10-02' "
                                    "AND Gang = 5 AND Fach = 10 AND Ebene = 2 AND GewichtMax = 1000 AND GewichtFrei = 1000")),
        1);
    EXPECT_GE(list("lvStellplaetze")->findKey(QStringLiteral("05-10-02")), 0);

    // a changed position names the next new bin, though the focus never left the box
    waehlen(W::ZeilenStellplaetze);
    stellplatzFelder({ { 19, "5" }, { 20, "11" }, { 21, "2" }, { 22, "1" }, { 23, "1" }, { 24, "1" } });
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(0));
    EXPECT_EQ(box(16)->text(), QStringLiteral("05-11-02"));
    EXPECT_GE(list("lvStellplaetze")->findKey(QStringLiteral("05-11-02")), 0);

    // a position that is not a number names nothing: the save stops at it
    waehlen(W::ZeilenStellplaetze);
    stellplatzFelder({ { 19, "5" }, { 20, "x" }, { 21, "2" }, { 22, "1" }, { 23, "1" }, { 24, "1" } });
    run("1");
    EXPECT_TRUE(dialogs.lastText().endsWith(meldung(15))) << dialogs.lastText().toStdString();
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
    const auto kopf = [this](const char* label) { return window->control<QLabel>(QString::fromLatin1(label))->text(); };
    EXPECT_TRUE(kopf("lblBereich").startsWith(QStringLiteral("Kein Lagerbereich"))) << kopf("lblBereich").toStdString();
    QTest::mouseClick(areas->viewport(), Qt::LeftButton, {}, erste.center());
    ASSERT_FALSE(box(7)->text().isEmpty());
    // the zones tab names the area whose zones it lists
    EXPECT_EQ(kopf("lblBereich"), QStringLiteral("Lagerbereich: ") + box(7)->text() + QStringLiteral(" – Halle 1"));
    unterDenZeilen("lvLagerbereich");
    EXPECT_TRUE(kopf("lblBereich").startsWith(QStringLiteral("Kein Lagerbereich")));
    EXPECT_TRUE(box(7)->text().isEmpty());
    EXPECT_TRUE(box(8)->text().isEmpty());
    EXPECT_EQ(areas->selectedRow(), -1);
    box(8)->setText(QStringLiteral("Halle Neu"));
    run("1");
    EXPECT_EQ(areas->rowCount(), 2);
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche WHERE Mandant = 1 AND Lagerbereich = 'Halle Neu'")), 1);
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche WHERE Mandant = 1 AND Lagerbereich = 'Halle 1'")), 1)
        << "the area let go of is unchanged";

    // the same on the zone tab, for the first area's zone
    QTest::mouseClick(areas->viewport(), Qt::LeftButton, {}, areas->visualItemRect(areas->topLevelItem(0)).center());
    tab(2);
    auto* zones = list("lvLagerzonen");
    ASSERT_EQ(zones->rowCount(), 1);
    QTest::mouseClick(zones->viewport(), Qt::LeftButton, {}, zones->visualItemRect(zones->topLevelItem(0)).center());
    ASSERT_FALSE(box(10)->text().isEmpty());
    ASSERT_GT(list("lvStellplaetze")->rowCount(), 0);
    EXPECT_TRUE(kopf("lblZone").startsWith(QStringLiteral("Lagerzone: ") + box(10)->text())) << kopf("lblZone").toStdString();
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

// "Neu" beside a full list lets go of the chosen bin: the boxes are emptied for a new one, whose
// position can be typed again.
TEST_F(StructureWindow, NewLetsGoOfTheChosenBin)
{
    using W = warehouse::frmLagerstamm;
    ersteZone();
    tab(W::ReiterStellplaetze);
    waehlen(W::ZeilenStellplaetze, QStringLiteral("01-01-01"));
    ASSERT_EQ(box(16)->text(), QStringLiteral("01-01-01"));
    ASSERT_FALSE(box(19)->isEnabled());
    QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdNeuStellplatz")), Qt::LeftButton);
    EXPECT_TRUE(box(16)->text().isEmpty());
    EXPECT_TRUE(box(19)->isEnabled());
    EXPECT_EQ(box(27)->text(), QStringLiteral("1000"));
    EXPECT_EQ(list("lvStellplaetze")->selectedRow(), -1);
    stellplatzFelder({ { 19, "4" }, { 20, "1" }, { 21, "1" }, { 22, "1" }, { 23, "1" }, { 24, "1" } });
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(0));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '04-01-01'")), 1);
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '01-01-01' "
                                          "AND COALESCE(Laenge, 0) <> 1")),
        1)
        << "the bin let go of is unchanged";
}

// Stock units name their bin without a key: a bin that carries stock is not deleted, an empty
// one is.
TEST_F(StructureWindow, ABinThatCarriesStockIsNotDeleted)
{
    stock.zugang(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("40"), StockFixture::platz(QStringLiteral("01-01-01")));
    stock.stellplatz(QStringLiteral("01-01-03"), 100);
    ersteZone();
    tab(warehouse::frmLagerstamm::ReiterStellplaetze);
    const auto anzahl = [this](const char* name) {
        return stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 1 AND Stellplatz = '%1'")
                                .arg(QString::fromLatin1(name)));
    };
    for (const auto& [name, bleibt, meldungNr] : { std::tuple { "01-01-01", 1, 28 }, std::tuple { "01-01-03", 0, 2 } }) {
        SCOPED_TRACE(name);
        waehlen(warehouse::frmLagerstamm::ZeilenStellplaetze, QString::fromLatin1(name));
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
    using W = warehouse::frmLagerstamm;
    tab(W::ReiterBereiche);
    box(8)->setText(QStringLiteral("Leerer Bereich"));
    run("1");
    auto* areas = list("lvLagerbereich");
    ASSERT_EQ(areas->rowCount(), 2);
    waehlen(W::ZeilenBereiche, 2);
    ASSERT_EQ(box(8)->text(), QStringLiteral("Leerer Bereich"));
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(dialogs.lastText(), meldung(2));
    EXPECT_EQ(box(7)->text(), QString());
    EXPECT_EQ(box(8)->text(), QString());

    ersteZone();
    tab(W::ReiterStellplaetze);
    waehlen(W::ZeilenStellplaetze, QStringLiteral("01-01-01"));
    ASSERT_EQ(box(16)->text(), QStringLiteral("01-01-01"));
    ASSERT_FALSE(box(19)->isEnabled());
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(dialogs.lastText(), meldung(2));
    for (int i : { 16, 19, 20, 21, 25 })
        EXPECT_EQ(box(i)->text(), QString()) << i;
    EXPECT_TRUE(box(19)->isEnabled());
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

// A failed save of a warehouse, an area or a zone writes its log-book row without the detailed
// box, then message 3 (new) or 4 (change), whether the database refuses the row, refuses it by its
// rules (the save tests for no such refusal) or the log book refuses its row too.
TEST_F(StructureWindow, EveryFailedSaveOfAWarehouseAreaOrZoneIsToldAsAMasterDataWindowsIs)
{
    using W = warehouse::frmLagerstamm;
    enum class Art { Datenbank, Integritaet, LogbuchAuch };
    struct Ebene {
        const char* was;
        const char* tabelle;
        const char* log;
        std::function<void(bool neu)> eingeben;
    };
    const Ebene ebenen[] = {
        { "warehouse", "Lager", "DatenAnlegenBearbeiten aus: frmLagerstamm|Fehler beim Speichern des Lagers",
            [&](bool neu) {
                window->Aufruf(neu);
                if (neu)
                    window->control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->setValue(QStringLiteral("1"));
                box(1)->setText(QStringLiteral("Neues Regal"));
            } },
        { "area", "Lagerbereiche",
            "DatenAnlegenBearbeitenLagerbereich aus: frmLagerstamm|Fehler beim Speichern der Lagerbereiche",
            [&](bool neu) {
                window->Aufruf(false);
                tab(W::ReiterBereiche);
                waehlen(W::ZeilenBereiche, neu ? QVariant() : QVariant(1));
                box(8)->setText(QStringLiteral("Halle Neu"));
            } },
        { "zone", "Lagerzonen", "DatenAnlegenBearbeitenLagerzone aus: frmLagerstamm|Fehler beim Speichern der Lagerzonen",
            [&](bool neu) {
                window->Aufruf(false);
                waehlen(W::ZeilenBereiche, 1);
                tab(W::ReiterZonen);
                waehlen(W::ZeilenZonen, neu ? QVariant() : QVariant(1));
                for (const auto& [i, t] :
                    { std::pair { 12, "Zone Neu" }, std::pair { 13, "2" }, std::pair { 14, "3" }, std::pair { 15, "2" } })
                    box(i)->setText(QString::fromLatin1(t));
            } },
    };
    for (const Ebene& e : ebenen) {
        for (const bool neu : { true, false }) {
            for (const Art art : { Art::Datenbank, Art::Integritaet, Art::LogbuchAuch }) {
                SCOPED_TRACE(std::string(e.was) + (neu ? " new " : " changed ") + std::to_string(int(art)));
                const QString tabelle = QString::fromLatin1(e.tabelle);
                const qint64 vorher = stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle));
                e.eingeben(neu);
                Stoerungen stoerungen(db());
                stoerungen.verweigern(
                    tabelle, neu ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"), art == Art::Integritaet);
                if (art == Art::LogbuchAuch)
                    stoerungen.logbuchVerweigern();
                qsizetype seen = dialogs.shown().size();
                run("1");
                const QString meldung = neu ? QStringLiteral("3") : QStringLiteral("4");
                const QStringList erwartet
                    = art == Art::LogbuchAuch ? QStringList { QStringLiteral("14"), meldung } : QStringList { meldung };
                EXPECT_EQ(Boxen(dialogs, seen, stock.session, db()), erwartet);
                EXPECT_EQ(
                    Logbuchzeilen(db()), art == Art::LogbuchAuch ? QStringList {} : QStringList { QString::fromUtf8(e.log) });
                stoerungen.entfernen();
                EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle)), vorher);
                stock.exec(QStringLiteral("DELETE FROM Logbuch"));
            }
        }
    }
}

// An area is saved under a warehouse shown, a zone under an area chosen: without one, the save
// names the empty box as a mandatory one (message 11) and writes nothing.
TEST_F(StructureWindow, AnAreaWithoutItsWarehouseOrAZoneWithoutItsAreaIsAMissingEntry)
{
    using W = warehouse::frmLagerstamm;
    window->Aufruf(true);
    window->control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->setValue(QStringLiteral("1"));
    tab(W::ReiterBereiche);
    box(8)->setText(QStringLiteral("Halle Neu"));
    qsizetype seen = dialogs.shown().size();
    run("1");
    EXPECT_EQ(Boxen(dialogs, seen, stock.session, db()), QStringList { QStringLiteral("11") });
    EXPECT_EQ(box(0)->backColor(), ui::mandatoryYellow());

    window->Aufruf(false);
    tab(W::ReiterZonen);
    for (const auto& [i, t] :
        { std::pair { 12, "Zone Neu" }, std::pair { 13, "2" }, std::pair { 14, "3" }, std::pair { 15, "2" } })
        box(i)->setText(QString::fromLatin1(t));
    seen = dialogs.shown().size();
    run("1");
    EXPECT_EQ(Boxen(dialogs, seen, stock.session, db()), QStringList { QStringLiteral("11") });
    EXPECT_EQ(box(8)->backColor(), ui::mandatoryYellow());
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Lagerzonen WHERE Lagerzone = 'Zone Neu'")), 0);
}
