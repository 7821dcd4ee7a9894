// The supplier-article window: opened on one supplier, its save, the article proposal, the
// number checks and the quantity price scale.
#include "PartnerFixture.h"
#include "articles/frmLieferantenartikelstamm.h"

using namespace tarvik;
using articles::frmLieferantenartikelstamm;

namespace {

class Lieferantenartikel : public test::PartnerTest {
protected:
    void supplierArticle(int mandant, const char* lieferant, const char* artikel, const QString& nrLieferant)
    {
        exec(QStringLiteral("INSERT INTO ArtikelstammLieferant (Mandant, LieferantID, ArtikelNr, ArtikelNrLieferant, "
                            "ArtikelbezkurzLieferant, Preis, PreiseinheitID, WaehrungsID) VALUES (?, ?, ?, ?, ?, 5, ?, ?)"),
            { mandant, QString::fromLatin1(lieferant), QString::fromLatin1(artikel), nrLieferant,
                QString(QStringLiteral("Kurz ") + nrLieferant), priceUnit(mandant), currency(mandant) });
    }
    QVariant priceUnit(int mandant)
    {
        return db().scalar(QStringLiteral("SELECT MIN(PreiseinheitID) FROM Preiseinheiten WHERE Mandant = ?"), { mandant });
    }
    QVariant currency(int mandant)
    {
        return db().scalar(QStringLiteral("SELECT MIN(WaehrungsID) FROM Waehrungen WHERE Mandant = ?"), { mandant });
    }
    void scale(const char* artikel, const QString& ab, const QString& bis, const QString& preis)
    {
        exec(QStringLiteral("INSERT INTO ArtikelstammLieferantStaffel (Mandant, LieferantID, ArtikelNr, AbMenge, BisMenge, "
                            "Preis) VALUES (1, 'L1', ?, ?, ?, ?)"),
            { QString::fromLatin1(artikel), ab.toDouble(), bis.toDouble(), preis.toDouble() });
    }
    frmLieferantenartikelstamm& open(bool anlegen, const QVariant& lieferant, const QString& nr = {})
    {
        auto& w = take(new frmLieferantenartikelstamm(context()));
        w.Aufruf(anlegen, lieferant, nr);
        return w;
    }
    // The supplier article numbers the window walks through, first to last.
    QStringList walk(frmLieferantenartikelstamm& w)
    {
        QStringList seen;
        w.Navigieren(0);
        for (int i = 0; i < 10 && w.zeigtDatensatz(); ++i) {
            const QString nr = text(QStringLiteral("txtDaten(2)"));
            if (seen.contains(nr))
                break;
            seen.append(nr);
            w.Navigieren(2);
        }
        return seen;
    }
    // Fills the article tab as a person would for a new supplier article of article `artikel`.
    void fillArticle(const char* artikel)
    {
        choose(QStringLiteral("cmbEinkaufsArtikel"), QString::fromLatin1(artikel));
        static_cast<frmLieferantenartikelstamm*>(window.get())->ArtikelGewaehlt();
        type(QStringLiteral("txtDaten(5)"), QStringLiteral("1"));
        type(QStringLiteral("txtDaten(6)"), QStringLiteral("100"));
        type(QStringLiteral("txtDaten(7)"), QStringLiteral("2,50"));
        choose(QStringLiteral("cmbPreiseinheit"), priceUnit(1));
        choose(QStringLiteral("cmbWahrung"), currency(1));
    }
    QStringList scaleRows()
    {
        QStringList rows;
        const db::RowSet rs = db().query(QStringLiteral("SELECT AbMenge, BisMenge, Preis FROM ArtikelstammLieferantStaffel "
                                                        "WHERE Mandant = 1 AND LieferantID = 'L1' AND ArtikelNr = 'A1' "
                                                        "ORDER BY AbMenge, BisMenge"));
        for (const db::Row r : rs)
            rows.append(QStringLiteral("%1-%2:%3")
                            .arg(r.decimal(QStringLiteral("AbMenge")).toString())
                            .arg(r.decimal(QStringLiteral("BisMenge")).toString())
                            .arg(r.decimal(QStringLiteral("Preis")).toString()));
        return rows;
    }
};

} // namespace

// The window shows and walks only the given supplier's rows of the session's client, in both
// modes of opening, finds a supplier article number with an apostrophe by a bound value, and
// shows nothing for a number that is gone.
TEST_F(Lieferantenartikel, OpensOnTheGivenSupplierOfTheSessionClientOnly)
{
    supplierArticle(1, "L1", "A1", QStringLiteral("L1-A1"));
    supplierArticle(1, "L1", "A2", QStringLiteral("L1-O'Brien"));
    supplierArticle(1, "L2", "A1", QStringLiteral("L2-A1"));
    supplierArticle(2, "L1", "A1", QStringLiteral("M2-L1-A1"));
    supplierArticle(2, "L1", "A2", QStringLiteral("M2-L1-A2"));

    auto& w = open(false, QStringLiteral("L1"));
    EXPECT_EQ(walk(w), (QStringList { QStringLiteral("L1-A1"), QStringLiteral("L1-O'Brien") }));
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("L1"));

    w.Aufruf(false, QStringLiteral("L2"), QString());
    EXPECT_EQ(walk(w), QStringList { QStringLiteral("L2-A1") });

    w.Aufruf(false, QStringLiteral("L1"), QStringLiteral("L1-O'Brien"));
    ASSERT_TRUE(w.zeigtDatensatz());
    EXPECT_EQ(combo(QStringLiteral("cmbEinkaufsArtikel"))->value(), QStringLiteral("A2"));
    EXPECT_FALSE(combo(QStringLiteral("cmbEinkaufsArtikel"))->isEnabled());

    w.Aufruf(false, QStringLiteral("L1"), QStringLiteral("M2-L1-A1")); // client 2's number
    EXPECT_FALSE(w.zeigtDatensatz());
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QString());
    EXPECT_FALSE(combo(QStringLiteral("cmbEinkaufsArtikel"))->hasValue());
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("L1"));

    // Opened again in create mode: the article combo is enabled again.
    w.Aufruf(true, QStringLiteral("L1"), QString());
    EXPECT_TRUE(combo(QStringLiteral("cmbEinkaufsArtikel"))->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastText().toStdString();
}

// Create mode: choosing an article proposes its number and short name; the new row takes the
// supplier, stores 0 for empty order quantities and Null for an empty long name, container and
// packing type. Edit mode: the change writes the audit columns.
TEST_F(Lieferantenartikel, NewRowTakesSupplierProposalAndEmptyRules)
{
    auto& w = open(true, QStringLiteral("L2"));
    fillArticle("A1");
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("A1"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(3)")), QStringLiteral("Artikel A1"));
    type(QStringLiteral("txtDaten(5)"), QString());
    type(QStringLiteral("txtDaten(6)"), QString());
    run("1");
    // Order quantities are mandatory: message 11, nothing written.
    EXPECT_EQ(messages(), QList<int> { 11 });
    type(QStringLiteral("txtDaten(5)"), QStringLiteral("0"));
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("0"));
    run("1");
    EXPECT_EQ(messages(), QList<int> { 0 });
    const db::RowSet rs
        = db().query(QStringLiteral("SELECT * FROM ArtikelstammLieferant WHERE Mandant = 1 AND LieferantID = 'L2'"));
    ASSERT_EQ(rs.size(), 1);
    const db::Row r = rs.first();
    EXPECT_EQ(r.text(QStringLiteral("ArtikelNr")), QStringLiteral("A1"));
    EXPECT_TRUE(r.decimal(QStringLiteral("Minbestellmenge")).isZero());
    EXPECT_TRUE(db::values::isNull(r.value(QStringLiteral("ArtikelBezLangLieferant"))));
    EXPECT_TRUE(db::values::isNull(r.value(QStringLiteral("GebindeID"))));
    EXPECT_TRUE(db::values::isNull(r.value(QStringLiteral("VerpackungsartID"))));
    EXPECT_EQ(r.decimal(QStringLiteral("Preis")).toString(), QStringLiteral("2.5"));
    EXPECT_EQ(r.text(QStringLiteral("Anwender")), QStringLiteral("mueller"));

    w.Aufruf(false, QStringLiteral("L2"), QString());
    type(QStringLiteral("txtDaten(3)"), QStringLiteral("Neuer Name"));
    run("1");
    EXPECT_EQ(messages(), QList<int> { 1 });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT AenderungsAnwender FROM ArtikelstammLieferant WHERE Mandant = 1 AND "
                                         "LieferantID = 'L2'"))
                  .toString(),
        QStringLiteral("mueller"));
}

// A change while the window shows no row (a supplier without articles opened in edit mode) is
// written as a new row: message 0, then message 1.
TEST_F(Lieferantenartikel, ChangeWithoutCurrentRowIsWrittenAsNewRow)
{
    auto& w = open(false, QStringLiteral("L1"));
    ASSERT_FALSE(w.zeigtDatensatz());
    fillArticle("A2");
    run("1");
    EXPECT_EQ(messages(), (QList<int> { 0, 1 }));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ArtikelstammLieferant WHERE Mandant = 1 AND LieferantID = 'L1' "
                                   "AND ArtikelNr = 'A2'")),
        1);
    EXPECT_TRUE(w.zeigtDatensatz());
}

// The number check of the save, per box: letters give message 15, a negative number 22, a scale
// row from 600 to 7 message 1801; nothing is written and the entry stays.
TEST_F(Lieferantenartikel, NumberChecksRefuseLettersAndNegatives)
{
    struct Case {
        const char* box;
        int tab;
        const char* entry;
        int message;
    };
    const Case cases[] = { { "txtDaten(5)", 0, "viele", 15 }, { "txtDaten(6)", 0, "-1", 22 }, { "txtDaten(7)", 0, "zwei", 15 },
        { "txtDaten(8)", 1, "x", 15 }, { "txtDaten(9)", 1, "-5", 22 }, { "txtDaten(10)", 1, "teuer", 15 },
        { "txtDaten(8)", 1, "600", 1801 } };
    supplierArticle(1, "L1", "A1", QStringLiteral("L1-A1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        open(false, QStringLiteral("L1"));
        tab(QStringLiteral("tabLieferantenartikel"), c.tab);
        for (const char* b : { "txtDaten(8)", "txtDaten(9)", "txtDaten(10)" })
            type(QString::fromLatin1(b), QStringLiteral("7"));
        type(QString::fromLatin1(c.box), QString::fromLatin1(c.entry));
        run("1");
        EXPECT_EQ(messages(), QList<int> { c.message });
        EXPECT_EQ(text(QString::fromLatin1(c.box)), QString::fromLatin1(c.entry));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ArtikelstammLieferantStaffel")), 0);
        EXPECT_TRUE(db::values::isNull(db().scalar(QStringLiteral("SELECT DatumAenderung FROM ArtikelstammLieferant"))));
    }
}

// The scale write by its five key values, through the window's scale tab.
TEST_F(Lieferantenartikel, ScaleWriteIsAnUpsertByTheFiveKeyValues)
{
    struct Case {
        const char* name;
        bool edit;
        const char* id;
        const char *ab, *bis, *preis;
        QStringList after;
        QList<int> shown;
        bool asks = false; // a deletion of a range there asks first
        int clicked = -1; // the list row clicked before the boxes are typed
    };
    const QStringList before { QStringLiteral("1-10:5"), QStringLiteral("11-100:4") };
    const QList<Case> cases {
        { "same range changes the price", false, "1", "1", "10", "4,75",
            { QStringLiteral("1-10:4.75"), QStringLiteral("11-100:4") }, { 1 } },
        { "new range adds a row", false, "1", "101", "1000", "3", before + QStringList { QStringLiteral("101-1000:3") }, { 0 } },
        { "edit mode writes as well", true, "1", "11", "100", "3,5", { QStringLiteral("1-10:5"), QStringLiteral("11-100:3.5") },
            { 1 } },
        { "deleting a range deletes that row", true, "2", "11", "100", "", { QStringLiteral("1-10:5") }, {}, true },
        { "deleting a range not there changes nothing", true, "2", "1", "11", "", before, {} },
        { "deleting goes by the boxes, not by the row clicked last", true, "2", "11", "100", "", { QStringLiteral("1-10:5") }, {},
            true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM ArtikelstammLieferantStaffel"));
        exec(QStringLiteral("DELETE FROM ArtikelstammLieferant"));
        supplierArticle(1, "L1", "A1", QStringLiteral("L1-A1"));
        scale("A1", QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("5"));
        scale("A1", QStringLiteral("11"), QStringLiteral("100"), QStringLiteral("4"));
        auto& w = open(false, QStringLiteral("L1"), QStringLiteral("L1-A1"));
        if (!c.edit) {
            w.Aufruf(true, QStringLiteral("L1"), QString());
            fillArticle("A1");
        }
        ASSERT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), 2);
        tab(QStringLiteral("tabLieferantenartikel"), 1);
        if (c.clicked >= 0) {
            list(QStringLiteral("lvArtikel"))->setSelectedRow(c.clicked);
            Q_EMIT list(QStringLiteral("lvArtikel"))->rowClicked(c.clicked);
            ASSERT_EQ(text(QStringLiteral("txtDaten(8)")), QStringLiteral("1"));
        }
        type(QStringLiteral("txtDaten(8)"), QString::fromLatin1(c.ab));
        type(QStringLiteral("txtDaten(9)"), QString::fromLatin1(c.bis));
        type(QStringLiteral("txtDaten(10)"), QString::fromLatin1(c.preis));
        if (c.asks)
            dialogs.answerYes();
        run(c.id);
        EXPECT_EQ(messages(), c.shown);
        EXPECT_EQ(scaleRows(), c.after);
        EXPECT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), c.after.size());
    }
}

// An apostrophe in the supplier's key is a value like any other: the scale line of such a
// supplier is written, changed and deleted through the line editor.
TEST_F(Lieferantenartikel, ScaleLineOfASupplierWithAnApostrophe)
{
    exec(QStringLiteral("INSERT INTO Lieferanten (Mandant, LieferantID, Name1) VALUES (1, 'O''Neil', 'O''Neil')"));
    exec(QStringLiteral("INSERT INTO ArtikelstammLieferant (Mandant, LieferantID, ArtikelNr, ArtikelNrLieferant) VALUES "
                        "(1, 'O''Neil', 'A1', 'x')"));
    open(false, QStringLiteral("O'Neil"));
    tab(QStringLiteral("tabLieferantenartikel"), 1);
    const auto staffel = [&](const char* preis) {
        type(QStringLiteral("txtDaten(8)"), QStringLiteral("1"));
        type(QStringLiteral("txtDaten(9)"), QStringLiteral("10"));
        type(QStringLiteral("txtDaten(10)"), QString::fromLatin1(preis));
        run("1");
    };
    staffel("3");
    staffel("2,5");
    EXPECT_EQ(messages(), (QList<int> { 0, 1 }));
    const QString sql = QStringLiteral("SELECT Preis FROM ArtikelstammLieferantStaffel WHERE LieferantID = 'O''Neil'");
    EXPECT_EQ(db::values::decimal(db().scalar(sql)), *Decimal::parse(u"2,5"));
    EXPECT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), 1);
    dialogs.answerYes();
    run("2");
    EXPECT_TRUE(db::values::isNull(db().scalar(sql)));
    EXPECT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), 0);
}

// Clicking a scale row puts its quantities and price into the boxes; the scale tab's
// documentation names the tab.
TEST_F(Lieferantenartikel, ScaleRowClickFillsTheBoxes)
{
    supplierArticle(1, "L1", "A1", QStringLiteral("L1-A1"));
    scale("A1", QStringLiteral("1"), QStringLiteral("10.5"), QStringLiteral("1234.5"));
    open(false, QStringLiteral("L1"));
    ASSERT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), 1);
    Q_EMIT list(QStringLiteral("lvArtikel"))->rowClicked(0);
    EXPECT_EQ(text(QStringLiteral("txtDaten(8)")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(9)")), QStringLiteral("10,5"));
    // the price box shows the price in its own format; it reads back as the stored price
    EXPECT_EQ(ui::TextBox::parseDecimal(text(QStringLiteral("txtDaten(10)"))), Decimal::parseC(u"1234.5"));
    tab(QStringLiteral("tabLieferantenartikel"), 1);
    run("4");
    EXPECT_EQ(documented, QStringList { QStringLiteral("Preis-Staffelung") });
}

// A quantity typed with more places than its column keeps ("Ab" 1,00005 in a column of four
// places) is stored at the column's places, and typing it again finds that row: the same
// range changes its price and deletes it, on both engines. The row had been stored as 1,0001
// and looked up as 1,00005, so neither the change nor the deletion found it.
TEST_F(Lieferantenartikel, AScaleRangeTypedWithMorePlacesIsChangedAndDeletedByTypingItAgain)
{
    supplierArticle(1, "L1", "A1", QStringLiteral("L1-A1"));
    open(false, QStringLiteral("L1"), QStringLiteral("L1-A1"));
    tab(QStringLiteral("tabLieferantenartikel"), 1);
    const auto staffel = [&](const char* preis, const char* funktion) {
        type(QStringLiteral("txtDaten(8)"), QStringLiteral("1,00005"));
        type(QStringLiteral("txtDaten(9)"), QStringLiteral("10"));
        type(QStringLiteral("txtDaten(10)"), QString::fromLatin1(preis));
        run(funktion);
    };
    staffel("3", "1");
    EXPECT_EQ(scaleRows(), QStringList { QStringLiteral("1.0001-10:3") });
    staffel("2,5", "1");
    EXPECT_EQ(messages(), (QList<int> { 0, 1 })) << "a new row, then the same row changed";
    EXPECT_EQ(scaleRows(), QStringList { QStringLiteral("1.0001-10:2.5") });
    EXPECT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), 1);
    dialogs.answerYes();
    staffel("", "2");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(scaleRows(), QStringList {});
    EXPECT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), 0);
}
