// The frame as a document window: the test document window (a head read from a view with two
// tabs, lines with totals, the status mark and locks) driven as a person drives it, and the
// document rows without widgets where two workstations meet.
#include "ServiceTest.h"
#include "db/NumberRanges.h"
#include "db/TableCursor.h"
#include "services/frame/RecordRows.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "support/OwnConnections.h"
#include "support/ScriptedSearch.h"
#include "testwindow/frmTestBeleg.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QDate>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services::frame;
using tarvik::test::frmTestBeleg;
using tarvik::test::ServiceTest;

namespace {

// Read once, so that the rows the tests insert and the keys they open them with carry the same
// year.
const int kJahr = QDate::currentDate().year();

// Fixture that drives the window through its controls by name and checks the result twice: in what
// the window shows and in what the tables hold, read with queries of its own. Each test opens its
// windows through open(), which keeps the current one in a member; the other helpers work on that
// one.
class DocumentFrame : public ServiceTest {
protected:
    // Both client companies get the same site 1 and the same articles A1 and A2, so a row is told
    // apart only by Mandant. Site 9 and article XX are left out, and the refusals in the first
    // test depend on that.
    DocumentFrame()
    {
        session.objConnection = database.shared();
        // Registered only when the name is not there yet, so a procedure set that already has it
        // is left as it is.
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            services::modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
        frmTestBeleg::TabellenAnlegen(db());
        for (int mandant : { 1, 2 }) {
            mandantAnlegen(mandant);
            exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (?, 1, 'Lager')"), { mandant });
            for (const char* nr : { "A1", "A2" })
                exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (?, ?, 'Artikel')"),
                    { mandant, QString::fromLatin1(nr) });
        }
    }
    // The window goes first, while the session, the dialogs and the scripted search it was built
    // with are still alive.
    ~DocumentFrame() override { window.reset(); }

    // The assignment builds the new window before it destroys the previous one, and Aufruf runs
    // after both. A test that needs the old document put back first has to call close() itself.
    // Without a key and with anlegen false the window shows the first document.
    frmTestBeleg& open(bool anlegen, const DocumentKey& key = {})
    {
        window = std::make_unique<frmTestBeleg>(session, dialogs, search);
        window->Aufruf(anlegen, key);
        return *window;
    }
    // Sends key presses instead of setting the text, so the control goes through the same editing
    // as with a person. The ASSERT leaves only this helper, not the test that called it.
    void type(const QString& control, const QString& text)
    {
        auto* box = window->control<ui::TextBox>(control);
        ASSERT_NE(box, nullptr) << control.toStdString();
        QWidget* editor = box->lineEdit();
        editor->setFocus();
        // The box may already hold a value, such as 0,03 from a chosen line; without clearing it
        // the new characters would be added to the old ones.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
    }
    void tab(int index) { window->control<ui::TabControl>(QStringLiteral("tabBeleg"))->setCurrentIndex(index); }
    // Picks a function by its id and presses the execute button. The tests use "1" to save and "2"
    // to delete the chosen line; which tab is in front has to be settled before.
    void run(const char* id)
    {
        window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"))->setValue(QString::fromLatin1(id));
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    QString text(const QString& control) { return window->control<ui::TextBox>(control)->text(); }
    // A line typed into the line editor: article, quantity, price, price unit, discount, VAT rate
    // (a percentage, as a person types it).
    void line(const char* artikel, const char* menge, const char* preis, const char* pe, const char* rabatt, const char* ust,
        const char* gewicht = "1")
    {
        // Leaves the line tab in front, so a test that goes on with head fields has to call tab(0)
        // first.
        tab(1);
        const char* values[] = { artikel, menge, preis, pe, rabatt, ust, gewicht };
        // The index in txtPos(i) is the place in values, so the order of the array must match the
        // line editor: 1 is the quantity, 2 the price, 5 the rate and 6 the weight.
        for (int i = 0; i < 7; ++i)
            type(QStringLiteral("txtPos(%1)").arg(i), QString::fromUtf8(values[i]));
        run("1");
    }
    // Finds the row by the line's number and not by its place, because the two differ once a line
    // has been deleted. The double click loads the line into the editor, and a following run()
    // works on it.
    void choose(int position)
    {
        auto* list = window->control<ui::ListView>(QStringLiteral("lvPositionen"));
        const int row = list->findKey(QString::number(position));
        ASSERT_GE(row, 0);
        Q_EMIT list->rowDoubleClicked(row);
    }
    // The texts run number, article, quantity, price, net amount, rate, so value(4) is the net
    // amount and value(5) the rate. A line that is not in the list gives an empty list, which the
    // deletion test uses as proof that it is gone.
    QStringList listRow(int position)
    {
        auto* list = window->control<ui::ListView>(QStringLiteral("lvPositionen"));
        const int row = list->findKey(QString::number(position));
        return row < 0 ? QStringList {} : list->rowTexts(row);
    }
    qint64 count(const char* table, int mandant = 1)
    {
        // A table name cannot be bound as a parameter, so it is joined into the statement; only
        // the client company is bound.
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table) + QStringLiteral(" WHERE Mandant = ?"),
                { mandant })
            .toLongLong();
    }
    db::Row head(int mandant, qint64 nr)
    {
        // The result set is kept in a member, so it is still there when the caller reads the row
        // returned. The next call replaces it.
        heads = db().query(QStringLiteral("SELECT * FROM TestBelegKopf WHERE Mandant = ? AND BelegNr = ? AND BelegJahr = ?"),
            { mandant, nr, kJahr });
        return heads.first();
    }
    // The head's kept totals, and the totals of its lines by the amount rule.
    void expectTotalsOfLines(int mandant, qint64 nr)
    {
        const db::Row h = head(mandant, nr);
        QList<services::document::Position> ps;
        const db::RowSet rows
            = db().query(QStringLiteral("SELECT * FROM TestBelegPosition WHERE Mandant = ? AND BelegNr = ? AND BelegJahr = ?"),
                { mandant, nr, kJahr });
        for (const db::Row r : rows) {
            // The weight stays empty because only net, VAT and gross are compared below.
            ps.append({ r.decimal(QStringLiteral("Menge")), r.decimal(QStringLiteral("Preis")),
                r.decimal(QStringLiteral("PreisProeinheit"), Decimal(1)), r.decimal(QStringLiteral("Rabatt")),
                r.decimal(QStringLiteral("ust")), {} });
            // Each line keeps its net amount as the rule gives it now.
            EXPECT_EQ(r.decimal(QStringLiteral("Nettobetrag")), services::document::Nettobetrag(ps.last()))
                << "line " << r.integer(QStringLiteral("Position"));
        }
        // Calculated afresh from the stored lines, so a head whose totals have drifted from its
        // lines shows up whatever way the window arrived at them.
        const services::document::Summen s = services::document::Belegsummen(ps);
        EXPECT_EQ(h.decimal(QStringLiteral("Nettobetrag")), s.netto);
        EXPECT_EQ(h.decimal(QStringLiteral("Mwst")), s.mwst);
        EXPECT_EQ(h.decimal(QStringLiteral("Bruttobetrag")), s.brutto);
    }
    // Writes a head directly, without the window and without drawing from the number range.
    // Customer 7 and site 1 are fixed, so the key that opens it has to name them.
    void document(int mandant, qint64 nr, int status = 10, const char* text = "")
    {
        exec(QStringLiteral("INSERT INTO TestBelegKopf (Mandant, BelegNr, BelegJahr, StandortID, KundenID, Verarbeitungsstatus, "
                            "Kopftext) VALUES (?, ?, ?, 1, 7, ?, ?)"),
            { mandant, nr, kJahr, status, QString::fromUtf8(text) });
    }
    // The quantity and the price unit are 1, so the price is bound a second time as the net
    // amount; it should have no more than two decimals to agree with the amount rule. The head's
    // own totals are not touched.
    void documentLine(int mandant, qint64 nr, int pos, const char* preis, bool reserviert = false)
    {
        exec(QStringLiteral("INSERT INTO TestBelegPosition (Mandant, BelegNr, BelegJahr, Position, ArtikelNr, Menge, Preis, "
                            "PreisProeinheit, ust, Nettobetrag, ReserviertJN) VALUES (?, ?, ?, ?, 'A1', 1, ?, 1, 0.19, ?, ?)"),
            { mandant, nr, kJahr, pos, QString::fromLatin1(preis), QString::fromLatin1(preis), reserviert ? 1 : 0 });
        // Lines written beside the window keep the sums per rate too.
        exec(QStringLiteral("DELETE FROM TestBelegSteuersatz WHERE Mandant = ? AND BelegNr = ? AND BelegJahr = ?"),
            { mandant, nr, kJahr });
        // Rebuilds the rows of the whole document from its lines, after the delete above, so
        // repeated calls leave one row per rate. The sums are whole numbers: the rate and the
        // quantity in millionths, the net amount in cents. Three lines of 0.03 at 0.19 give rate
        // 190000, net 9 and quantity 3000000. There is no column list, so the order must follow
        // the table's.
        exec(QStringLiteral("INSERT INTO TestBelegSteuersatz SELECT Mandant, BelegNr, BelegJahr, CAST(ROUND(ust * 1000000) AS "
                            "BIGINT), SUM(CAST(ROUND(Nettobetrag * 100) AS BIGINT)), 0, SUM(CAST(ROUND(Menge * 1000000) AS "
                            "BIGINT)) FROM TestBelegPosition WHERE Mandant = ? AND BelegNr = ? AND BelegJahr = ? GROUP BY "
                            "Mandant, BelegNr, BelegJahr, CAST(ROUND(ust * 1000000) AS BIGINT)"),
            { mandant, nr, kJahr });
    }
    // Takes the expected text from the message table by its number, so the tests do not depend on
    // the wording.
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }

    test::ScriptedSearch search;
    std::unique_ptr<frmTestBeleg> window;
    db::RowSet heads;
};

} // namespace

// The refused attempts come first and in the same window, so the save that succeeds at the end
// also shows that they left nothing behind: it gets number 1.
TEST_F(DocumentFrame, TheFirstLineSavesHeadNumberAndLineInOneUnit)
{
    open(true);
    // Box 2 of the head is the site and box 3 the remark, which is stored as Bemerkung.
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("1"));
    type(QStringLiteral("txtDaten(3)"), QStringLiteral("Eilig"));

    // A line the database refuses (no such article): no head, no line, no number used.
    line("XX", "25", "12,00", "10", "0", "19");
    EXPECT_EQ(dialogs.lastText(), meldung(21));
    EXPECT_EQ(count("TestBelegKopf"), 0);
    EXPECT_EQ(count("TestBelegPosition"), 0);
    // The number is drawn in the same unit as the rows, so it has to go back with them; a range
    // showing 1 here would mean a gap in the document numbers.
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("TBel")), 0);

    // A head the database refuses (no such site): no line either.
    tab(0);
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("9"));
    line("A1", "25", "12,00", "10", "0", "19");
    EXPECT_EQ(count("TestBelegKopf"), 0);
    EXPECT_EQ(count("TestBelegPosition"), 0);
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("TBel")), 0);

    // A rate that is no number is refused as any number is: message 15, nothing stored.
    tab(0);
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("1"));
    line("A1", "25", "12,00", "10", "0", "19 %");
    // Only the end is compared, as the dialog may put text of its own before the message.
    EXPECT_TRUE(dialogs.lastText().endsWith(meldung(15))) << dialogs.lastText().toStdString();
    EXPECT_EQ(count("TestBelegKopf"), 0);

    tab(0);
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("1"));
    line("A1", "25", "12,00", "10", "0", "19");
    ASSERT_EQ(count("TestBelegKopf"), 1);
    const db::Row h = head(1, 1);
    EXPECT_EQ(h.text(QStringLiteral("Bemerkung")), QStringLiteral("Eilig"));
    // 25 pieces at 12.00 per 10 are 30.00; 19 % of that is 5.70, together 35.70.
    EXPECT_EQ(h.decimal(QStringLiteral("Nettobetrag")), Decimal(30));
    EXPECT_EQ(h.decimal(QStringLiteral("Mwst")), *Decimal::parseC(u"5.70"));
    EXPECT_EQ(h.decimal(QStringLiteral("Bruttobetrag")), *Decimal::parseC(u"35.70"));
    EXPECT_EQ(db::NumberRanges::show(db(), 1, QStringLiteral("TBel")), 1);
    // The number did not exist when the window was opened, so the window has to show the one drawn
    // during the save.
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QString::number(kJahr));
    // The price typed as 12,00 is shown as 12, while the net amount keeps its two decimals.
    EXPECT_EQ(listRow(1),
        (QStringList { QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("25"), QStringLiteral("12"),
            QStringLiteral("30,00"), QStringLiteral("19") }));
    // The rate typed as a percentage is kept as the fraction the amounts take.
    EXPECT_EQ(db::values::decimal(db().scalar(QStringLiteral("SELECT ust FROM TestBelegPosition WHERE Mandant = 1"))),
        *Decimal::parseC(u"0.19"));
    EXPECT_EQ(text(QStringLiteral("txtSumme(2)")), QStringLiteral("35,70"));

    // The second line goes to the same head: number 2, no second head.
    line("A2", "25", "12,00", "10", "10", "19");
    EXPECT_EQ(count("TestBelegKopf"), 1);
    EXPECT_EQ(listRow(2).value(4), QStringLiteral("27,00"));
    // 30.00 and 27.00 make 57.00, and 19 % of that sum is 10.83. The weight box shows 2,00 for two
    // lines of weight 1: the weights are added as typed, not multiplied by the 25 pieces.
    EXPECT_EQ(text(QStringLiteral("txtSumme(0)")), QStringLiteral("57,00"));
    EXPECT_EQ(text(QStringLiteral("txtSumme(1)")), QStringLiteral("10,83"));
    EXPECT_EQ(text(QStringLiteral("txtSumme(3)")), QStringLiteral("2,00"));
    expectTotalsOfLines(1, 1);
    // A second rate: its VAT is rounded on its own sum (3 × 0.07 × 0.07 → 0.01).
    line("A1", "3", "0,07", "1", "0", "7", "0,5");
    EXPECT_EQ(text(QStringLiteral("txtSumme(0)")), QStringLiteral("57,21"));
    EXPECT_EQ(text(QStringLiteral("txtSumme(1)")), QStringLiteral("10,84"));
    EXPECT_EQ(text(QStringLiteral("txtSumme(3)")), QStringLiteral("2,50"));
    expectTotalsOfLines(1, 1);
}

// Starts from three lines of 0.03 at 19 %, of which only the third is reserved, and checks the
// kept totals against the lines after each step.
TEST_F(DocumentFrame, TheHeadTotalsFollowTheLinesThroughChangeAndDeletion)
{
    document(1, 5);
    documentLine(1, 5, 1, "0.03");
    documentLine(1, 5, 2, "0.03");
    documentLine(1, 5, 3, "0.03", true);
    // The key runs client company, site, number, year, customer.
    open(false, { 1, 1, 5, kJahr, 7 });
    ASSERT_TRUE(window->zeigtDatensatz());
    tab(1);

    choose(2);
    EXPECT_EQ(window->chosenNumber(0), 2);
    EXPECT_EQ(text(QStringLiteral("txtPos(2)")), QStringLiteral("0,03"));
    type(QStringLiteral("txtPos(2)"), QStringLiteral("10"));
    run("1");
    EXPECT_EQ(listRow(2).value(4), QStringLiteral("10,00"));
    // The changed line is 10.00 now, and the two others add 0.03 each.
    EXPECT_EQ(head(1, 5).decimal(QStringLiteral("Nettobetrag")), *Decimal::parseC(u"10.06"));
    expectTotalsOfLines(1, 5);
    // The line moves to another rate: its amount leaves the one and joins the other.
    choose(2);
    EXPECT_EQ(text(QStringLiteral("txtPos(5)")), QStringLiteral("19")) << "the line's rate as the percentage it was typed";
    type(QStringLiteral("txtPos(5)"), QStringLiteral("7"));
    run("1");
    EXPECT_EQ(listRow(2).value(5), QStringLiteral("7"));
    // 7 % of 10.00 is 0.70, and 19 % of the remaining 0.06 is 0.0114, rounded to 0.01.
    EXPECT_EQ(head(1, 5).decimal(QStringLiteral("Mwst")), *Decimal::parseC(u"0.71"));
    expectTotalsOfLines(1, 5);

    // A reserved line is refused with its message; another goes, and the list loses only it.
    dialogs.answerYes();
    choose(3);
    run("2");
    EXPECT_EQ(dialogs.lastText(), meldung(50));
    EXPECT_EQ(count("TestBelegPosition"), 3);
    dialogs.answerYes();
    choose(1);
    run("2");
    EXPECT_EQ(count("TestBelegPosition"), 2);
    EXPECT_TRUE(listRow(1).isEmpty());
    EXPECT_FALSE(listRow(2).isEmpty());
    EXPECT_EQ(text(QStringLiteral("txtSumme(0)")), QStringLiteral("10,03"));
    expectTotalsOfLines(1, 5);

    // A line another workstation changed meanwhile is not overwritten.
    choose(2);
    // The order matters: the window has already read the line with its old quantity when this
    // statement changes it, so the save meets a row that differs from what was loaded.
    exec(QStringLiteral("UPDATE TestBelegPosition SET Menge = 3 WHERE Mandant = 1 AND BelegNr = 5 AND Position = 2"));
    type(QStringLiteral("txtPos(1)"), QStringLiteral("7"));
    run("1");
    // The quantity stays at the other workstation's 3 and does not become the 7 typed here.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Menge FROM TestBelegPosition WHERE Mandant = 1 AND BelegNr = 5 "
                                         "AND Position = 2"))
                  .toInt(),
        3);
    // The statement above changed only the quantity, and the refused save must not write totals
    // either; with 7 pieces taken the head would read 70.03.
    EXPECT_EQ(head(1, 5).decimal(QStringLiteral("Nettobetrag")), *Decimal::parseC(u"10.03"));
}

TEST_F(DocumentFrame, TheStatusMarkAndTheLocksByStatus)
{
    document(1, 5, 20);
    document(1, 6, 40);
    open(false, { 1, 1, 5, kJahr, 7 });
    // Opening replaces the 20 with the mark 35 and the window remembers the 20, which closing then
    // puts back.
    EXPECT_EQ(head(1, 5).integer(QStringLiteral("Verarbeitungsstatus")), 35);
    EXPECT_EQ(window->statusBeimOeffnen(), 20);
    window->close();
    EXPECT_EQ(head(1, 5).integer(QStringLiteral("Verarbeitungsstatus")), 20);

    // Held by another workstation: read-only with its message naming the holder, and left as it
    // is on closing.
    exec(QStringLiteral("UPDATE TestBelegKopf SET Verarbeitungsstatus = 35, BearbeitungVorher = 20, BearbeitungPersonalID = 2, "
                        "BearbeitungAnwender = 'schulz', BearbeitungComputer = 'KASSE-PC', BearbeitungSeit = ?, "
                        "BearbeitungKennung = 'k1' WHERE BelegNr = 5"),
        { QDateTime::currentDateTime() });
    open(false, { 1, 1, 5, kJahr, 7 });
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1810))) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("schulz, KASSE-PC")));
    EXPECT_TRUE(window->schreibgeschuetzt());
    type(QStringLiteral("txtDaten(3)"), QStringLiteral("Geaendert"));
    run("1");
    // Neither the typing nor the save reached the row, so the remark is still null.
    EXPECT_TRUE(head(1, 5).isNull(QStringLiteral("Bemerkung")));
    window->close();
    EXPECT_EQ(head(1, 5).integer(QStringLiteral("Verarbeitungsstatus")), 35);

    // At 40 the remark is locked and cannot be saved through the window; the line deletion is locked.
    open(false, { 1, 1, 6, kJahr, 7 });
    EXPECT_FALSE(window->control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->isEnabled());
    // Keys would not reach a disabled box, so the text is set from code; this shows that the save
    // itself refuses a locked field and does not rely on the box being disabled.
    window->control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->setText(QStringLiteral("Geändert"));
    // Emptied so that the comparison below proves exactly one message came from this save.
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    EXPECT_TRUE(head(1, 6).isNull(QStringLiteral("Bemerkung")));
    tab(1);
    run("2");
    EXPECT_EQ(dialogs.lastText(), meldung(57));
}

TEST_F(DocumentFrame, TwoClientCompaniesWithTheSameNumberNeverSeeEachOthersDocument)
{
    document(1, 5, 10, "Text eins");
    document(2, 5, 10, "Text zwei");
    documentLine(1, 5, 1, "1");
    documentLine(2, 5, 1, "2");
    documentLine(2, 5, 2, "2");
    // The other client company's key finds nothing.
    open(false, { 2, 1, 5, kJahr, 7 });
    EXPECT_FALSE(window->zeigtDatensatz());
    // An opening that finds nothing must not mark the document it was refused.
    EXPECT_EQ(head(2, 5).integer(QStringLiteral("Verarbeitungsstatus")), 10);

    open(false, { 1, 1, 5, kJahr, 7 });
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("Text eins"));
    // The other client company has two lines under the same number and year, so a query lacking
    // Mandant would show three.
    EXPECT_EQ(window->control<ui::ListView>(QStringLiteral("lvPositionen"))->rowCount(), 1);
    EXPECT_EQ(listRow(1).value(3), QStringLiteral("1"));

    // The text stored when its box is left lands on this document only.
    tab(0);
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("Neuer Kopftext"));
    // The signal is sent directly instead of moving the focus; the text is stored by it alone,
    // without run().
    Q_EMIT window->control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->focusOut();
    EXPECT_EQ(head(1, 5).text(QStringLiteral("Kopftext")), QStringLiteral("Neuer Kopftext"));
    EXPECT_EQ(head(2, 5).text(QStringLiteral("Kopftext")), QStringLiteral("Text zwei"));
    EXPECT_EQ(head(1, 5).integer(QStringLiteral("Verarbeitungsstatus")), 35) << "the text leaves the status mark alone";
}

// Works on RecordRows without a window. Each of two connections adds 100 lines to the same head,
// so both the line number and the head's totals are contended for at every save.
TEST_F(DocumentFrame, TwoWorkstationsAddingLinesToOneHeadGetDistinctNumbers)
{
    document(1, 5);
    // One entry comes back per connection; an exception thrown inside turns into its text, and an
    // empty entry means that connection went through.
    const QList<QString> errors
        = test::runOnOwnConnections(database.connectionText(), &database.procedures(), 2, [](db::Database& conn, int) {
              Session s;
              s.lngMandant = 1;
              s.strAnwender = QStringLiteral("mueller");
              const WindowSettings settings = frmTestBeleg::Einstellungen();
              RecordRows rows(s, conn, settings, false);
              if (!rows.findDocument({ 1, 1, 5, kJahr, 7 }))
                  throw std::runtime_error("document not found");
              for (int i = 0; i < 100; ++i) {
                  SaveRequest request;
                  // The request carries lines only, no head fields; the head's totals have to
                  // follow all the same.
                  request.writeMain = false;
                  LineRequest line;
                  // 190000 units are the rate 0.19. No price unit is given, and the line still
                  // counts with its full price of 1.
                  line.values = { { QStringLiteral("ArtikelNr"), QStringLiteral("A1") }, { QStringLiteral("Menge"), 1 },
                      { QStringLiteral("Preis"), 1 }, { QStringLiteral("ust"), Decimal::fromUnits(190000) } };
                  request.lines.append(line);
                  const SaveOutcome outcome = rows.save(request);
                  if (!outcome.saved())
                      throw std::runtime_error(outcome.description.toStdString());
              }
          });
    EXPECT_EQ(errors, (QList<QString> { QString(), QString() }));
    const db::RowSet numbers = db().query(QStringLiteral("SELECT Position FROM TestBelegPosition ORDER BY Position"));
    ASSERT_EQ(numbers.size(), 200);
    // Numbers from 1 to 200 without a gap or a repeat.
    for (qsizetype i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers.row(i).integer(QStringLiteral("Position")), i + 1);
    // 200 lines of 1 each, and 19 % of 200 is 38. If one connection overwrote the other's totals,
    // the sums would fall short.
    EXPECT_EQ(head(1, 5).decimal(QStringLiteral("Nettobetrag")), Decimal(200));
    EXPECT_EQ(head(1, 5).decimal(QStringLiteral("Mwst")), Decimal(38));
}

TEST_F(DocumentFrame, NavigationAndSearchOverAHundredThousandDocuments)
{
    // The remainder by 2 picks the client company and the remainder by 3 the year, so neighbouring
    // numbers lie in different companies and years, and going by number alone would land on the
    // wrong document.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                        "INSERT INTO TestBelegKopf (Mandant, BelegNr, BelegJahr, StandortID, Verarbeitungsstatus) "
                        "SELECT 1 + i % 2, i, ? - i % 3, 1, 10 FROM n"),
        { kJahr });
    open(false);
    // The documents of client company 1 in the order of year and number.
    // Client company 1 has the even numbers; the year is the current one less the number's
    // remainder by 3.
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QString::number(kJahr - 2));
    // The earliest year takes the numbers with remainder 2 by 3; the smallest even one is 2.
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("2"));
    QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdNav(3)")), Qt::LeftButton);
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QString::number(kJahr));
    // The current year holds the multiples of 3, of which company 1 has the even ones, so the
    // multiples of 6. The largest up to 100000 is 99996, and the one before it 99990.
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("99996"));
    QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdNav(1)")), Qt::LeftButton);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("99990"));
    // Found by its full key; a number of the other client company or of another year is not.
    EXPECT_TRUE(window->Datensatzsuchen(DocumentKey { 1, 0, 77776, kJahr - 1, {} }));
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("77776"));
    EXPECT_EQ(window->belegSchluessel(), (DocumentKey { 1, 1, 77776, kJahr - 1, {} }));
    EXPECT_FALSE(window->Datensatzsuchen(DocumentKey { 1, 0, 77776, kJahr, {} }));
    // 77777 does exist in that very year but is odd, so it belongs to client company 2; only the
    // company keeps it from being found.
    EXPECT_FALSE(window->Datensatzsuchen(DocumentKey { 1, 0, 77777, kJahr - 2, {} }));
}
