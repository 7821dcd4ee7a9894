// Automatic bin creation through its window: ranges in, bins out; a run that fails keeps the
// bins it wrote.
#include "StockFixture.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/structure/frmStellplatzanlageAutomatisch.h"
#include "warehouse/structure/modStellplatzanlage.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Drives the bin creation window against a test database and checks the bins written, the message
// shown and the positions left in the boxes. A table of ranges feeds the parameterised test, and
// the plain tests cover runs that are refused or break off. The fixture adds a second zone without
// bins, so what is found there comes from the run alone. A test opens the window, chooses the
// zone, changes range boxes where it needs to, starts the run, and then reads the outcome from the
// database, the boxes and the scripted dialogs.
struct Lauf {
    const char* name;
    QStringList felder; // txtDaten(0) .. txtDaten(5); empty: the design values
    int anzahl;
    // Only a sample of the expected names; anzahl catches missing or surplus bins beside them.
    QStringList enthaelt;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Lauf& l, std::ostream* os)
{
    *os << l.name;
}

// The first three fields are the start position, the last three the end. The start applies only to
// the first pass of each inner counter, which then restarts at 1. From 1-3-2 to 2-4-3 that gives
// 01-03-02 and 01-03-03, then three bins of 01-04, then 4 x 3 in aisle 2: 2 + 3 + 12 = 17. Twelve
// levels check the two-digit padding, and a start behind the end gives no bins.
const QList<Lauf> kLaeufe = {
    { "Vorgabe", {}, 2, { "01-01-01", "01-01-02" } },
    { "ZweiMalZweiMalDrei", { "1", "1", "1", "2", "2", "3" }, 12, { "01-01-01", "02-02-03" } },
    { "AbMitteDesLaufs", { "1", "3", "2", "2", "4", "3" }, 17, { "01-03-02", "01-03-03", "01-04-01", "02-01-01", "02-04-03" } },
    { "ZwoelfEbenen", { "1", "1", "1", "1", "1", "12" }, 12, { "01-01-09", "01-01-10", "01-01-12" } },
    { "AnfangHinterEnde", { "3", "1", "1", "2", "1", "1" }, 0, {} },
};

class BinGeneration : public DbTest, public ::testing::WithParamInterface<Lauf> {
protected:
    BinGeneration()
        : stock(db())
    {
        // The window gets its database through the session, so the connection has to be set before
        // open() builds it.
        stock.session.objConnection = database.shared();
        stock.exec(QStringLiteral("INSERT INTO Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, Lagerzone) "
                                  "VALUES (1, 1, 1, 2, 1, 'Zone B')"));
    }

    void open()
    {
        window = std::make_unique<warehouse::frmStellplatzanlageAutomatisch>(
            stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
        window->Aufruf(false);
    }
    ui::LookupCombo* combo(const char* name) { return window->control<ui::LookupCombo>(QString::fromLatin1(name)); }
    void zone(const char* id)
    {
        combo("cmbLager")->setValue(QStringLiteral("1"));
        combo("cmbLagerbereiche")->setValue(QStringLiteral("1"));
        combo("cmbLagerzonen")->setValue(QString::fromLatin1(id));
        combo("cmbPackmittelID")->setValue(QStringLiteral("1"));
        combo("cmbMengeneinheit")->setValue(QStringLiteral("1"));
    }
    void run(const char* id)
    {
        combo("cmbFunktion")->setValue(QString::fromLatin1(id));
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    // Reads client 1 only and sorts by name, so a test can compare the whole list. The names are
    // padded to two digits, which makes text order the same as position order.
    QStringList bins(int zone)
    {
        QStringList list;
        for (const db::Row r :
            db().query(QStringLiteral("SELECT Stellplatz FROM Stellplaetze WHERE Mandant = 1 AND LagerzoneID = ? "
                                      "ORDER BY Stellplatz"),
                { zone }))
            list.append(r.text(QStringLiteral("Stellplatz")));
        return list;
    }

    StockFixture stock;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    // Declared last and so destroyed first, while the session, dialogs and search it was built
    // with still exist.
    std::unique_ptr<warehouse::frmStellplatzanlageAutomatisch> window;
};

TEST_P(BinGeneration, RangesGiveTheseBins)
{
    const Lauf& lauf = GetParam();
    open();
    // the client's own warehouse only: client 2 has one with the same number
    EXPECT_EQ(combo("cmbLager")->rowCount(), 1);
    EXPECT_FALSE(combo("cmbMandanten")->isEnabled());
    zone("2");
    // The case without fields skips this loop and runs on the values the window opens with.
    for (int i = 0; i < lauf.felder.size(); ++i)
        window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->setText(lauf.felder.at(i));
    run("1");
    // Message 0 is expected for the empty range too: a run that creates nothing still ends as a
    // success.
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), 0));
    const QStringList neu = bins(2);
    EXPECT_EQ(neu.size(), lauf.anzahl);
    for (const QString& name : lauf.enthaelt)
        EXPECT_TRUE(neu.contains(name)) << name.toStdString();
    EXPECT_EQ(window->control<ui::ListView>(QStringLiteral("lvStellplaetze"))->rowCount(), lauf.anzahl);
    // a new bin is empty: load 0, capacity left = capacity
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 1 AND LagerzoneID = 2 "
                                          "AND (GewichtBelegt <> 0 OR GewichtFrei <> 1000 OR GewichtMax <> 1000)")),
        0);
    // The case that starts at compartment 3 had "3" in this box, so a finished run puts the start
    // position back to 1.
    EXPECT_EQ(window->control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->text(), QStringLiteral("1"));
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Lager, BinGeneration, ::testing::ValuesIn(kLaeufe),
    [](const ::testing::TestParamInfo<Lauf>& p) { return std::string(p.param.name); });

// TEST_F may share the parameterised fixture as long as the body does not call GetParam(), which
// has no value here.
TEST_F(BinGeneration, AnExistingFirstBinRefusesTheWholeRun)
{
    open();
    zone("1"); // holds 01-01-01 and 01-01-02 already
    // Boxes 3 to 5 are the end of the range. 1-1-1 to 2-2-2 would be eight bins, but the very
    // first name is taken, so none of the other seven may appear.
    for (const auto& [i, t] : { std::pair { 3, "2" }, std::pair { 4, "2" }, std::pair { 5, "2" } })
        window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->setText(QString::fromLatin1(t));
    run("1");
    EXPECT_EQ(
        dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), 21) + QStringLiteral("\nStellplatz: 01-01-01"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->text(), QStringLiteral("1"));
    EXPECT_EQ(bins(1), (QStringList { "01-01-01", "01-01-02" }));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 2")), 0);
}

TEST_F(BinGeneration, AMissingFieldIsMarkedAndNothingIsWritten)
{
    open();
    zone("2");
    // The range boxes keep their opening values, so this emptied box is the one entry lacking.
    window->control<ui::TextBox>(QStringLiteral("txtDaten(9)"))->setText(QString());
    run("1");
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), 11));
    EXPECT_TRUE(bins(2).isEmpty());
}

// The zone deleted by another workstation after it was chosen: the database refuses the first bin,
// message 21 names no bin (there is none of that name), nothing is written, and the boxes show the
// first position, where the run stopped.
TEST_F(BinGeneration, AZoneDeletedMeanwhileNamesNoBin)
{
    open();
    zone("2");
    for (const auto& [i, t] : { std::pair { 3, "1" }, std::pair { 4, "2" }, std::pair { 5, "2" } })
        window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->setText(QString::fromLatin1(t));
    // Deleted only after zone() has chosen it: the box still holds zone 2 when the run starts, and
    // the refusal has to come from the insert.
    stock.exec(
        QStringLiteral("DELETE FROM Lagerzonen WHERE Mandant = 1 AND LagerID = 1 AND LagerbereichID = 1 AND LagerzoneID = 2"));
    dialogs.clear();
    run("1");
    // Comparing the whole list proves that exactly one message came and that it lacks the
    // "Stellplatz:" line which an existing bin adds.
    EXPECT_EQ(dialogs.messages(), QStringList { services::modLogbuch::Meldung(stock.session, db(), 21) });
    EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
    EXPECT_TRUE(bins(2).isEmpty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->text(), QStringLiteral("1"));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), 0) << "a refusal writes no log row";
}

// A failure that is no refusal (here a trigger at the fifth of eight bins) ends the run there:
// the four bins before it stay, the boxes show the bin that failed, the failure is logged and
// message 1 follows.
TEST_F(BinGeneration, AFailureAtTheFifthBinKeepsTheFourBeforeIt)
{
    // Each engine needs its own trigger. Both let other names through and raise an error for
    // 01-01-05 that is not a constraint violation, since that would be treated as a refusal with
    // message 21.
    if (TestDatabase::postgres()) {
        db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung_stellplatz() RETURNS trigger AS $$ BEGIN IF "
                                       "NEW.Stellplatz = '01-01-05' THEN RAISE EXCEPTION 'Stoerung'; END IF; RETURN NEW; END "
                                       "$$ LANGUAGE plpgsql"));
        db().execDirect(QStringLiteral("CREATE TRIGGER stoerung_stellplaetze BEFORE INSERT ON Stellplaetze FOR EACH ROW "
                                       "EXECUTE FUNCTION stoerung_stellplatz()"));
    } else {
        // an error of the engine itself (no constraint): an integer overflow
        db().execDirect(QStringLiteral("CREATE TRIGGER stoerung_stellplaetze BEFORE INSERT ON Stellplaetze WHEN "
                                       "NEW.Stellplatz = '01-01-05' BEGIN SELECT abs(-9223372036854775807 - 1); END"));
    }
    open();
    zone("2");
    // The range 1-1-1 to 1-1-8 gives eight bins, and the fifth is the one the trigger stops.
    for (const auto& [i, t] : { std::pair { 3, "1" }, std::pair { 4, "1" }, std::pair { 5, "8" } })
        window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->setText(QString::fromLatin1(t));
    dialogs.clear();
    run("1");
    EXPECT_EQ(bins(2), (QStringList { "01-01-01", "01-01-02", "01-01-03", "01-01-04" }));
    // Aisle 1, compartment 1, level 5: the boxes name 01-01-05, the bin that failed, and not
    // 01-01-04, the last one written.
    const QString positionen[] = { QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("5") };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->text(), positionen[i]) << i;
    EXPECT_EQ(dialogs.messages(), QStringList { services::modLogbuch::Meldung(stock.session, db(), 1) });
    EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
    // Unlike a refusal, this failure leaves one log row, filed under the method and the window it
    // came from.
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch WHERE Funktion = "
                                          "'DatenAnlegenStellplaetze aus: frmStellplatzanlageAutomatisch'")),
        1);
}

} // namespace
