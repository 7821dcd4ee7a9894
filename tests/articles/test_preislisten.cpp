// The price-list window: heads numbered inside the save, only the session client's heads,
// positions by their five key values, number checks and the deletion rules.
#include "PartnerFixture.h"
#include "articles/Fenster.h"
#include "articles/frmPreislisten.h"

using namespace tarvik;
using articles::frmPreislisten;

namespace {

class Preislisten : public test::PartnerTest {
protected:
    frmPreislisten& open(bool anlegen)
    {
        auto& w = take(new frmPreislisten(context()));
        w.Aufruf(anlegen);
        return w;
    }
    void head(int mandant, int id, const char* name)
    {
        exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, WaehrungsID) VALUES (?, ?, ?, "
                            "(SELECT MIN(WaehrungsID) FROM Waehrungen WHERE Mandant = ?))"),
            { mandant, id, QString::fromLatin1(name), mandant });
    }
    void position(int id, const char* artikel, Decimal ab, Decimal bis, Decimal preis)
    {
        exec(QStringLiteral("INSERT INTO Preislistenposition (Mandant, PreislisteID, ArtikelNr, AbMenge, BisMenge, Preis) "
                            "VALUES (1, ?, ?, ?, ?, ?)"),
            { id, QString::fromLatin1(artikel), ab, bis, preis });
    }
    QStringList positions(int id = 1)
    {
        QStringList rows;
        for (const db::Row r : db().query(QStringLiteral("SELECT ArtikelNr, AbMenge, BisMenge, Preis, Rabatt FROM "
                                                         "Preislistenposition WHERE Mandant = 1 AND PreislisteID = ? ORDER BY "
                                                         "ArtikelNr, AbMenge, BisMenge"),
                 { id }))
            rows.append(QStringLiteral("%1 %2-%3:%4/%5")
                            .arg(r.text(QStringLiteral("ArtikelNr")))
                            .arg(r.decimal(QStringLiteral("AbMenge")).toString())
                            .arg(r.decimal(QStringLiteral("BisMenge")).toString())
                            .arg(r.decimal(QStringLiteral("Preis")).toString())
                            .arg(r.decimal(QStringLiteral("Rabatt")).toString()));
        return rows;
    }
    void positionBoxes(const char* artikel, const char* ab, const char* bis, const char* preis, const char* rabatt)
    {
        choose(QStringLiteral("cmbVerkaufsArtikel"), QString::fromLatin1(artikel));
        type(QStringLiteral("txtDaten(4)"), QString::fromLatin1(ab));
        type(QStringLiteral("txtDaten(5)"), QString::fromLatin1(bis));
        type(QStringLiteral("txtDaten(6)"), QString::fromLatin1(preis));
        type(QStringLiteral("txtDaten(7)"), QString::fromLatin1(rabatt));
    }
    QStringList walk(frmPreislisten& w)
    {
        QStringList seen;
        w.Navigieren(0);
        for (int i = 0; i < 10 && w.zeigtDatensatz(); ++i) {
            const QString id = text(QStringLiteral("txtDaten(0)"));
            if (seen.contains(id))
                break;
            seen.append(id);
            w.Navigieren(2);
        }
        return seen;
    }
};

} // namespace

// Two heads saved in create mode take 1 and 2 from an empty range; empty validity dates are
// Null, typed ones dates. The edit mode walks only client 1's heads.
TEST_F(Preislisten, HeadsAreNumberedInTheSaveAndKeptPerClient)
{
    head(2, 7, "Fremde Liste");
    open(true);
    for (const char* name : { "Großhandel", "Endkunden" }) {
        type(QStringLiteral("txtDaten(2)"), QString::fromUtf8(name));
        choose(QStringLiteral("cmbWahrung"), 1);
        run("1");
        EXPECT_EQ(messages(), QList<int> { 0 });
    }
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("2"));
    type(QStringLiteral("txtDatum(0)"), QStringLiteral("01.02.2027"));
    const db::RowSet rs = db().query(QStringLiteral("SELECT PreislisteID, Preisliste, GueltigAb FROM Preislistenkopf WHERE "
                                                    "Mandant = 1 ORDER BY PreislisteID"));
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.row(0).integer(QStringLiteral("PreislisteID")), 1);
    EXPECT_EQ(rs.row(1).text(QStringLiteral("Preisliste")), QStringLiteral("Endkunden"));
    EXPECT_TRUE(db::values::isNull(rs.row(0).value(QStringLiteral("GueltigAb"))));

    auto& w = open(false);
    EXPECT_EQ(walk(w), (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
    type(QStringLiteral("txtDatum(0)"), QStringLiteral("01.02.2027"));
    run("1");
    EXPECT_EQ(messages(), QList<int> { 1 });
    EXPECT_EQ(db().query(QStringLiteral("SELECT GueltigAb FROM Preislistenkopf WHERE Mandant = 1 AND PreislisteID = 2"))
                  .first()
                  .date(QStringLiteral("GueltigAb"))
                  .date(),
        QDate(2027, 2, 1));
}

// Positions: a change by the five key values, a new position for new quantities, a deletion of
// the selected row's article with the quantity range in the boxes.
TEST_F(Preislisten, PositionsAreWrittenAndDeletedByTheirFiveKeyValues)
{
    head(1, 1, "Liste");
    position(1, "A1", 1, 10, 5);
    position(1, "A1", 11, 100, 4);
    position(1, "A2", 1, 10, 9);
    open(false);
    tab(QStringLiteral("tabPreislisten"), 1);
    ASSERT_EQ(list(QStringLiteral("lvPreislistenPositionen"))->rowCount(), 3);

    positionBoxes("A1", "11", "100", "3,5", "2");
    run("1");
    EXPECT_EQ(messages(), QList<int> { 1 });
    positionBoxes("A1", "101", "1000", "3", "0");
    run("1");
    EXPECT_EQ(messages(), QList<int> { 0 });
    EXPECT_EQ(positions(),
        (QStringList { QStringLiteral("A1 1-10:5/0"), QStringLiteral("A1 11-100:3.5/2"), QStringLiteral("A1 101-1000:3/0"),
            QStringLiteral("A2 1-10:9/0") }));

    // Select A1's row 11-100, then choose A2 and type A1's other range 101-1000 into the boxes:
    // the position of the selected row's article with the range in the boxes goes.
    auto* liste = list(QStringLiteral("lvPreislistenPositionen"));
    int gewaehlt = -1;
    for (int r = 0; r < liste->rowCount(); ++r)
        if (liste->text(r, 0) == QLatin1String("A1") && liste->text(r, 2) == QLatin1String("11"))
            gewaehlt = r;
    ASSERT_GE(gewaehlt, 0);
    liste->setSelectedRow(gewaehlt);
    Q_EMIT liste->rowClicked(gewaehlt);
    EXPECT_EQ(text(QStringLiteral("txtDaten(6)")), QStringLiteral("3,50"));
    positionBoxes("A2", "101", "1000", "3", "0");
    dialogs.answerNo();
    run("2");
    EXPECT_EQ(positions().size(), 4);
    dialogs.answerYes();
    run("2");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(positions(),
        (QStringList { QStringLiteral("A1 1-10:5/0"), QStringLiteral("A1 11-100:3.5/2"), QStringLiteral("A2 1-10:9/0") }));
    EXPECT_EQ(liste->rowCount(), 3);

    // A range in the boxes that the selected row's article has not: nothing is asked or deleted.
    Q_EMIT liste->rowClicked(0);
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("5"));
    type(QStringLiteral("txtDaten(5)"), QStringLiteral("50"));
    dialogs.clear();
    run("2");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(positions().size(), 3);
}

// In a window flagged to ask for change reasons a changed position asks as a changed head does
// and stores the reason; cancelling saves nothing (message 12); a new position and a deletion
// ask nothing. Without the flag a change stores Null.
TEST_F(Preislisten, AChangedPositionAsksForItsReasonAsTheHeadDoes)
{
    head(1, 1, "Liste");
    position(1, "A1", 1, 10, 5);
    const auto grund
        = [this] { return db().scalar(QStringLiteral("SELECT AenderungsgrundID FROM Preislistenposition WHERE AbMenge = 1")); };
    auto& w = open(false);
    w.bolAenderungsgrundAngeben = true;
    tab(QStringLiteral("tabPreislisten"), 1);

    positionBoxes("A1", "1", "10", "6", "0");
    search.answerReason(-1);
    run("1");
    EXPECT_EQ(messages(), QList<int> { 12 });
    EXPECT_EQ(positions(), QStringList { QStringLiteral("A1 1-10:5/0") });

    search.answerReason(2);
    run("1");
    EXPECT_EQ(messages(), QList<int> { 1 });
    EXPECT_EQ(positions(), QStringList { QStringLiteral("A1 1-10:6/0") });
    EXPECT_EQ(grund().toInt(), 2);
    EXPECT_EQ(session.lngAenderungsgrundID, 0);

    positionBoxes("A1", "11", "20", "4", "0"); // a new position: no question
    run("1");
    EXPECT_EQ(messages(), QList<int> { 0 });
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(positions(), QStringList { QStringLiteral("A1 1-10:6/0") });
    EXPECT_EQ(search.asked().size(), 2);

    w.bolAenderungsgrundAngeben = false;
    positionBoxes("A1", "1", "10", "7", "0");
    run("1");
    EXPECT_EQ(messages(), QList<int> { 1 });
    EXPECT_TRUE(db::values::isNull(grund()));
    EXPECT_EQ(search.asked().size(), 2);
}

// The positions list: each row shows its own article, name and numbers, also where rows share
// texts with the rows before them; after a save the list is filled again with the new price.
TEST_F(Preislisten, PositionsListShowsEachRowsOwnCells)
{
    const auto dec = [](const char* c) { return *Decimal::parseC(QString::fromLatin1(c)); };
    head(1, 1, "Liste");
    position(1, "A1", 1, 10, 10);
    position(1, "A1", 11, 100, dec("4.5"));
    position(1, "A2", 1, 10, 5);
    position(1, "A2", 11, dec("1000.5"), dec("1234.5"));
    open(false);
    tab(QStringLiteral("tabPreislisten"), 1);
    const auto rows = [this] {
        QList<QStringList> shown;
        auto* liste = list(QStringLiteral("lvPreislistenPositionen"));
        for (int r = 0; r < liste->rowCount(); ++r)
            shown.append(liste->rowTexts(r));
        return shown;
    };
    const auto row = [](const char* artikel, const char* ab, const char* bis, const char* preis) {
        return QStringList { QString::fromLatin1(artikel), QStringLiteral("Artikel ") + QString::fromLatin1(artikel),
            QString::fromLatin1(ab), QString::fromLatin1(bis), QString::fromLatin1(preis), QStringLiteral("0,00") };
    };
    EXPECT_EQ(rows(),
        (QList<QStringList> { row("A1", "1", "10", "10,00"), row("A1", "11", "100", "4,50"), row("A2", "1", "10", "5,00"),
            row("A2", "11", "1.000,5", "1.234,50") }));

    positionBoxes("A2", "1", "10", "6", "0");
    run("1");
    EXPECT_EQ(messages(), QList<int> { 1 });
    EXPECT_EQ(rows(),
        (QList<QStringList> { row("A1", "1", "10", "10,00"), row("A1", "11", "100", "4,50"), row("A2", "1", "10", "6,00"),
            row("A2", "11", "1.000,5", "1.234,50") }));
}

// Create mode writes positions under the head just saved; the same five values again change
// that position (message 1), no second one is written and nothing is logged.
TEST_F(Preislisten, CreateModeWritesPositionsAsNew)
{
    open(true);
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("Neu"));
    choose(QStringLiteral("cmbWahrung"), 1);
    run("1");
    tab(QStringLiteral("tabPreislisten"), 1);
    positionBoxes("A1", "1", "10", "5", "0");
    dialogs.clear();
    run("1");
    EXPECT_EQ(messages(), QList<int> { 0 });
    const qint64 log = logRows();
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("4"));
    run("1");
    EXPECT_EQ(messages(), QList<int> { 1 });
    EXPECT_EQ(logRows(), log);
    EXPECT_EQ(positions(), QStringList { QStringLiteral("A1 1-10:4/0") });
}

// Deleting a head deletes its positions in the same unit of work; a head that a customer still
// has assigned is refused with message 28 and nothing is deleted.
TEST_F(Preislisten, DeletingAHeadTakesItsPositionsUnlessACustomerHasIt)
{
    head(1, 1, "Eins");
    head(1, 2, "Zwei");
    position(1, "A1", 1, 10, 5);
    position(2, "A1", 1, 10, 6);
    exec(QStringLiteral("INSERT INTO KundenPreislisten (Mandant, KundenID, PreislisteID, Prioritaet) VALUES (1, 1, 2, 1)"));

    auto& w = open(false);
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(messages(), QList<int> { 2 });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preislistenposition WHERE PreislisteID = 1")), 0);
    EXPECT_EQ(list(QStringLiteral("lvPreislistenPositionen"))->rowCount(), 0);

    w.Navigieren(0);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("2"));
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(messages(), QList<int> { 28 });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preislistenkopf WHERE PreislisteID = 2")), 1);
    EXPECT_EQ(positions(2).size(), 1);
}

// The number check of a position's quantities, price and discount: letters 15, a negative
// number 22, a range from 600 to 10 message 1801, and nothing is written.
TEST_F(Preislisten, PositionNumbersAreCheckedBeforeTheSave)
{
    struct Case {
        const char* box;
        const char* entry;
        int message;
    };
    const Case cases[] = { { "txtDaten(4)", "eins", 15 }, { "txtDaten(5)", "-3", 22 }, { "txtDaten(6)", "12abc", 15 },
        { "txtDaten(7)", "viel", 15 }, { "txtDaten(7)", "-0,5", 22 }, { "txtDaten(4)", "600", 1801 } };
    head(1, 1, "Liste");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.entry);
        open(false);
        tab(QStringLiteral("tabPreislisten"), 1);
        positionBoxes("A1", "1", "10", "5", "0");
        type(QString::fromLatin1(c.box), QString::fromLatin1(c.entry));
        run("1");
        EXPECT_EQ(messages(), QList<int> { c.message });
        EXPECT_EQ(positions().size(), 0);
    }
}

// The list cells' numbers: German notation, thousands grouped, rounded
// half away from zero, never "-0".
TEST(PartnerListCells, NumbersAreWrittenInGermanNotation)
{
    struct Case {
        const char* value;
        int places;
        const char* shown;
    };
    const Case cases[] = { { "1234567.891", 2, "1.234.567,89" }, { "2.345", 2, "2,35" }, { "-2.345", 2, "-2,35" },
        { "-0.004", 2, "0,00" }, { "10.5", -1, "10,5" }, { "0.000001", -1, "0,000001" }, { "1000", -1, "1.000" },
        { "12", 2, "12,00" }, { "999.995", 2, "1.000,00" } };
    for (const Case& c : cases)
        EXPECT_EQ(
            articles::fenster::zahlZelle(*Decimal::parseC(QString::fromLatin1(c.value)), c.places), QString::fromLatin1(c.shown))
            << c.value;
}
