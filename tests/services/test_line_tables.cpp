// The frame's line tables of a master-data window: the test store window (areas numbered from a
// range, the zones of the chosen area numbered within it, a price scale keyed by the quantities
// typed) driven as a person drives it, on both engines.
#include "ServiceTest.h"
#include "db/NumberRanges.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "support/ScriptedSearch.h"
#include "testwindow/frmTestLager.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services::frame;
using tarvik::test::frmTestLager;
using tarvik::test::ServiceTest;

namespace {

class LineTables : public ServiceTest {
protected:
    LineTables()
    {
        session.objConnection = database.shared();
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            services::modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
        frmTestLager::TabellenAnlegen(db());
        for (int mandant : { 1, 2 })
            mandantAnlegen(mandant);
        for (int mandant : { 1, 2 })
            exec(QStringLiteral("INSERT INTO TestLager (Mandant, LagerID, Lager) VALUES (?, 1, 'Hauptlager')"), { mandant });
    }
    ~LineTables() override { window.reset(); }

    frmTestLager& open(bool anlegen, bool loeschenNachFeldern = false)
    {
        window = std::make_unique<frmTestLager>(session, dialogs, search, loeschenNachFeldern);
        window->Aufruf(anlegen);
        return *window;
    }
    void type(const QString& control, const QString& text)
    {
        auto* box = window->control<ui::TextBox>(control);
        ASSERT_NE(box, nullptr) << control.toStdString();
        QWidget* editor = box->lineEdit();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
    }
    void tab(int index) { window->control<ui::TabControl>(QStringLiteral("tabLager"))->setCurrentIndex(index); }
    void run(const char* id)
    {
        window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"))->setValue(QString::fromLatin1(id));
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    void press(const char* button)
    {
        QTest::mouseClick(window->control<ui::CommandButton>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    QString text(const QString& control) { return window->control<ui::TextBox>(control)->text(); }
    ui::ListView* list(const char* name) { return window->control<ui::ListView>(QString::fromLatin1(name)); }
    QList<QStringList> rows(const char* name)
    {
        QList<QStringList> all;
        for (int r = 0; r < list(name)->rowCount(); ++r)
            all.append(list(name)->rowTexts(r));
        return all;
    }
    // Clicks the list row whose first cell is `first`.
    void click(const char* name, const QString& first)
    {
        for (int r = 0; r < list(name)->rowCount(); ++r)
            if (list(name)->rowTexts(r).value(0) == first) {
                Q_EMIT list(name)->rowClicked(r);
                return;
            }
        FAIL() << "no row " << first.toStdString();
    }
    db::RowSet select(const QString& sql, const QVariantList& params = {}) { return db().query(sql, params); }
    qint64 count(const char* table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toLongLong();
    }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }

    test::ScriptedSearch search;
    std::unique_ptr<frmTestLager> window;
};

} // namespace

TEST_F(LineTables, LinesFromANumberRangeAreAddedChangedAndDeletedEachInAUnitOfItsOwn)
{
    open(false);
    tab(1);
    type(QStringLiteral("txtBereich(1)"), QStringLiteral("Halle A"));
    run("1");
    // The saved line stays chosen; "Neu" is the way to the next one.
    EXPECT_EQ(text(QStringLiteral("txtBereich(0)")), QStringLiteral("1"));
    window->chooseLine(0, {});
    type(QStringLiteral("txtBereich(1)"), QStringLiteral("Halle B"));
    run("1");
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("TBer")), 2);
    EXPECT_EQ(rows("lvBereiche"),
        (QList<QStringList> {
            { QStringLiteral("1"), QStringLiteral("Halle A") }, { QStringLiteral("2"), QStringLiteral("Halle B") } }));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "the areas confirm nothing";
    const db::RowSet added = select(QStringLiteral("SELECT * FROM TestBereich WHERE BereichID = 1"));
    EXPECT_EQ(added.first().integer(QStringLiteral("Mandant")), 1);
    EXPECT_EQ(added.first().text(QStringLiteral("Anwender")), QStringLiteral("mueller"));

    // A change of the chosen line, with its audit columns; the list shows it.
    click("lvBereiche", QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtBereich(1)")), QStringLiteral("Halle A"));
    type(QStringLiteral("txtBereich(1)"), QStringLiteral("Halle A1"));
    run("1");
    const db::RowSet changed = select(QStringLiteral("SELECT * FROM TestBereich WHERE BereichID = 1"));
    EXPECT_EQ(changed.first().text(QStringLiteral("Bereich")), QStringLiteral("Halle A1"));
    EXPECT_EQ(changed.first().text(QStringLiteral("AenderungsAnwender")), QStringLiteral("mueller"));
    EXPECT_EQ(count("TestBereich"), 2);
    EXPECT_EQ(rows("lvBereiche").value(0), (QStringList { QStringLiteral("1"), QStringLiteral("Halle A1") }));

    // Another workstation changes the line meanwhile: the save gets the conflict message and
    // overwrites nothing.
    exec(QStringLiteral("UPDATE TestBereich SET Bereich = 'Halle Nord' WHERE BereichID = 1"));
    type(QStringLiteral("txtBereich(1)"), QStringLiteral("Halle Sued"));
    run("1");
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(4)));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Bereich FROM TestBereich WHERE BereichID = 1")).toString(),
        QStringLiteral("Halle Nord"));

    // Deleting asks (No keeps the line), then removes the chosen line and empties the editor.
    click("lvBereiche", QStringLiteral("2"));
    dialogs.answerNo(meldung(17));
    run("2");
    EXPECT_EQ(count("TestBereich"), 2);
    dialogs.answerYes(meldung(17));
    run("2");
    EXPECT_EQ(count("TestBereich"), 1);
    EXPECT_EQ(rows("lvBereiche").size(), 1);
    EXPECT_TRUE(window->chosenLine(0).isEmpty());
    EXPECT_EQ(text(QStringLiteral("txtBereich(1)")), QString());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(LineTables, LinesUnderTheChosenLineOfAnotherTable)
{
    for (int bereich : { 1, 2 })
        exec(QStringLiteral("INSERT INTO TestBereich (Mandant, LagerID, BereichID, Bereich) VALUES (1, 1, ?, 'Halle')"),
            { bereich });
    open(false);
    tab(1);
    // No area chosen: no zone list, and a zone has nothing to go under.
    EXPECT_EQ(list("lvZonen")->rowCount(), 0);
    type(QStringLiteral("txtZone(1)"), QStringLiteral("Regal 1"));
    press("cmdZone(0)");
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Bitte wählen Sie zuerst die Zeile, zu der diese Zeile gehört."));
    EXPECT_EQ(count("TestZone"), 0);

    // Zones are numbered within their area.
    click("lvBereiche", QStringLiteral("1"));
    for (const char* zone : { "Regal 1", "Regal 2" }) {
        press("cmdZone(2)");
        type(QStringLiteral("txtZone(1)"), QString::fromUtf8(zone));
        press("cmdZone(0)");
    }
    click("lvBereiche", QStringLiteral("2"));
    EXPECT_EQ(list("lvZonen")->rowCount(), 0) << "the zones of the area chosen now";
    type(QStringLiteral("txtZone(1)"), QStringLiteral("Kuehlzone"));
    press("cmdZone(0)");
    const db::RowSet zonen = select(QStringLiteral("SELECT BereichID, ZoneNr, Zone FROM TestZone ORDER BY BereichID, ZoneNr"));
    ASSERT_EQ(zonen.size(), 3);
    EXPECT_EQ(zonen.row(1).integer(QStringLiteral("ZoneNr")), 2);
    EXPECT_EQ(zonen.row(2).integer(QStringLiteral("BereichID")), 2);
    EXPECT_EQ(zonen.row(2).integer(QStringLiteral("ZoneNr")), 1);
    EXPECT_EQ(rows("lvZonen"), (QList<QStringList> { { QStringLiteral("1"), QStringLiteral("Kuehlzone") } }));

    // A zone changed and deleted by its buttons (message 2 confirms).
    click("lvBereiche", QStringLiteral("1"));
    click("lvZonen", QStringLiteral("2"));
    type(QStringLiteral("txtZone(1)"), QStringLiteral("Regal 2a"));
    press("cmdZone(0)");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Zone FROM TestZone WHERE BereichID = 1 AND ZoneNr = 2")).toString(),
        QStringLiteral("Regal 2a"));
    click("lvZonen", QStringLiteral("1"));
    dialogs.answerYes(meldung(17));
    press("cmdZone(1)");
    EXPECT_EQ(dialogs.lastText(), meldung(2));
    EXPECT_EQ(rows("lvZonen"), (QList<QStringList> { { QStringLiteral("2"), QStringLiteral("Regal 2a") } }));

    // An area whose zones still need it is not deleted (message 28); its zones stay listed.
    dialogs.answerYes(meldung(17));
    run("2");
    EXPECT_EQ(dialogs.lastText(), meldung(28));
    EXPECT_EQ(count("TestBereich"), 2);
    EXPECT_EQ(list("lvZonen")->rowCount(), 1);
}

TEST_F(LineTables, ATypedKeyChangesTheLineOfThatKeyOrAddsOne)
{
    open(false);
    tab(2);
    const auto staffel = [&](const char* ab, const char* bis, const char* preis) {
        type(QStringLiteral("txtStaffel(0)"), QString::fromLatin1(ab));
        type(QStringLiteral("txtStaffel(1)"), QString::fromLatin1(bis));
        type(QStringLiteral("txtStaffel(2)"), QString::fromLatin1(preis));
        run("1");
    };
    staffel("1", "10", "5,50");
    EXPECT_EQ(dialogs.lastText(), meldung(0));
    staffel("11", "100", "4,75");
    // The key of a line that exists: that line's price changes (message 1), no second line.
    staffel("1", "10", "5,25");
    EXPECT_EQ(dialogs.lastText(), meldung(1));
    const db::RowSet all = select(QStringLiteral("SELECT AbMenge, BisMenge, Preis FROM TestStaffel ORDER BY AbMenge"));
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.first().decimal(QStringLiteral("Preis")), *Decimal::parseC(u"5.25"));
    EXPECT_EQ(rows("lvStaffel"),
        (QList<QStringList> { { QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("5,25") },
            { QStringLiteral("11"), QStringLiteral("100"), QStringLiteral("4,75") } }));

    // A chosen line whose quantities are changed adds a line and keeps the old one.
    click("lvStaffel", QStringLiteral("11"));
    EXPECT_EQ(text(QStringLiteral("txtStaffel(2)")), QStringLiteral("4,75"));
    staffel("11", "50", "4,80");
    EXPECT_EQ(dialogs.lastText(), meldung(0));
    EXPECT_EQ(count("TestStaffel"), 3);

    // A line the database refuses (a price above its check): message 21, nothing written, the
    // entries kept.
    window->chooseLine(2, {});
    staffel("200", "300", "1234567");
    EXPECT_EQ(dialogs.lastText(), meldung(21));
    EXPECT_EQ(count("TestStaffel"), 3);
    EXPECT_EQ(text(QStringLiteral("txtStaffel(2)")), QStringLiteral("1234567"));
    // A failure in the window's own step: a log-book row with the line table's own entry,
    // message 3, nothing written.
    window->vorZeile = [](int) { throw std::runtime_error("Staffel kaputt"); };
    dialogs.clear();
    staffel("200", "300", "7");
    EXPECT_EQ(dialogs.lastText(), meldung(3));
    EXPECT_EQ(count("TestStaffel"), 3);
    const db::RowSet log = select(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QStringLiteral("DatenAnlegenBearbeitenStaffel aus: frmTestLager"));
    EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern der Staffel"));
}

TEST_F(LineTables, NoLineWithoutAShownRowAndTheTabDecidesTheTable)
{
    // Create mode shows no store yet: a line has no head.
    open(true);
    tab(2);
    type(QStringLiteral("txtStaffel(0)"), QStringLiteral("1"));
    type(QStringLiteral("txtStaffel(1)"), QStringLiteral("10"));
    type(QStringLiteral("txtStaffel(2)"), QStringLiteral("5"));
    run("1");
    EXPECT_EQ(
        dialogs.lastText(), QStringLiteral("Der Hauptdatensatz ist noch nicht gespeichert. Bitte speichern Sie ihn zuerst."));
    EXPECT_EQ(count("TestStaffel"), 0);

    // Once the store is saved its lines go under it, each by the tab in front.
    {
        db::UnitOfWork unit(db());
        db::NumberRanges::write(unit, 1, QStringLiteral("TLag"), 1);
        unit.commit();
    }
    tab(0);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Aussenlager"));
    run("1");
    const qint64 lager = db::NumberRanges::show(db(), 1, QStringLiteral("TLag"));
    EXPECT_EQ(lager, 2);
    tab(2);
    type(QStringLiteral("txtStaffel(0)"), QStringLiteral("1"));
    type(QStringLiteral("txtStaffel(1)"), QStringLiteral("10"));
    type(QStringLiteral("txtStaffel(2)"), QStringLiteral("5"));
    run("1");
    tab(1);
    type(QStringLiteral("txtBereich(1)"), QStringLiteral("Hof"));
    run("1");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM TestStaffel WHERE LagerID = ?"), { lager }).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM TestBereich WHERE LagerID = ?"), { lager }).toInt(), 1);
    EXPECT_EQ(rows("lvStaffel").size(), 1);
}

// The list filled again for its head keeps what the editor holds and the line chosen; a line
// typed over is deleted as chosen, or with deleteByBoxes as the boxes name it.
TEST_F(LineTables, AListFilledAgainKeepsTheEditorAndTheBoxesCanNameTheLineToDelete)
{
    for (const bool nachFeldern : { false, true }) {
        SCOPED_TRACE(nachFeldern ? "deleteByBoxes" : "the chosen line");
        exec(QStringLiteral("DELETE FROM TestStaffel"));
        open(false, nachFeldern);
        tab(2);
        type(QStringLiteral("txtStaffel(0)"), QStringLiteral("1"));
        type(QStringLiteral("txtStaffel(1)"), QStringLiteral("10"));
        type(QStringLiteral("txtStaffel(2)"), QStringLiteral("5"));
        run("1");
        exec(QStringLiteral("INSERT INTO TestStaffel (Mandant, LagerID, AbMenge, BisMenge, Preis) VALUES (1, 1, 20, 30, 4)"));
        type(QStringLiteral("txtStaffel(2)"), QStringLiteral("6"));
        window->refreshLineList(2);
        EXPECT_EQ(rows("lvStaffel").size(), 2) << "another workstation's line is listed";
        EXPECT_EQ(text(QStringLiteral("txtStaffel(2)")), QStringLiteral("6")) << "what was typed stays";
        EXPECT_EQ(window->chosenLine(2).size(), 2) << "the saved line stays chosen";

        type(QStringLiteral("txtStaffel(0)"), QStringLiteral("20"));
        type(QStringLiteral("txtStaffel(1)"), QStringLiteral("30"));
        dialogs.answerYes(meldung(17));
        run("2");
        EXPECT_TRUE(dialogs.allAnswersUsed());
        const db::RowSet left = select(QStringLiteral("SELECT AbMenge FROM TestStaffel"));
        ASSERT_EQ(left.size(), 1);
        EXPECT_EQ(left.first().integer(QStringLiteral("AbMenge")), nachFeldern ? 1 : 20);
        window.reset();
    }
}

// A line the person saved as new, without being asked a reason, that another workstation added
// meanwhile is not changed unasked in a table that records reasons: a conflict, nothing written.
TEST_F(LineTables, ALineAddedMeanwhileIsNotChangedWithoutItsReason)
{
    LineTable staffel = frmTestLager::Einstellungen().lineTables.at(2);
    staffel.changeReasons = true;
    const LineRows rows(db(), staffel);
    exec(QStringLiteral("INSERT INTO TestStaffel (Mandant, LagerID, AbMenge, BisMenge, Preis) VALUES (1, 1, 1, 10, 5)"));
    LineRequest request;
    request.values = { { QStringLiteral("AbMenge"), 1 }, { QStringLiteral("BisMenge"), 10 }, { QStringLiteral("Preis"), 7 } };
    request.reasonNotAsked = true;
    try {
        db::UnitOfWork unit(db());
        rows.writeLine(unit, { 1, 1 }, request, {}, QDateTime::currentDateTime(), QStringLiteral("mueller"), 1);
        unit.commit();
        ADD_FAILURE() << "the line was changed";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Conflict);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Preis FROM TestStaffel")).toInt(), 5);
}
