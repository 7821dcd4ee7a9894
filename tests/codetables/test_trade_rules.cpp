/*
 * Drives the code-table windows as a user would: rows are prepared in the test database, a window
 * is opened, boxes are typed into and a function is triggered, "1" to save and "5" to search. The
 * outcome is then read from the shown messages, the boxes and the stored rows. Reading the shown
 * messages also empties their list, so several tests read it once just to discard what opening a
 * window left there. The address tests cover countries, postcodes and banks, the number tests what
 * a box or a save refuses, and the last group saves into tables that have been dropped.
 */
#include "codetables/trade/TradeWindows.h"
#include "trade_fixture.h"
#include "ui/Colors.h"

using namespace tarvik;
using tarvik::test::TradeTest;

// --- countries, postcodes and bank codes ----------------------------------------------------

using TradeAddresses = TradeTest;

namespace {
// Collects column 1 of the combo's rows, the postcode in the tests below. The result is sorted as
// text, so a comparison does not depend on the order in which the combo was filled.
QStringList listed(ui::LookupCombo* c)
{
    QStringList out;
    for (int i = 0; i < c->rowCount(); ++i)
        out.append(c->cell(i, 1));
    out.sort();
    return out;
}
} // namespace

// Follows one open window through country, postcode and place, saves it, and then goes on in the
// same window with another country.
TEST_F(TradeAddresses, BankWindowCascadesFromCountryToPostcodesToPlace)
{
    // 1 Deutschland and 2 Österreich are base rows.
    for (const auto& [land, plz, ort] : { std::tuple { 1, "10115", "Berlin" }, std::tuple { 1, "20095", "Hamburg" },
             std::tuple { 2, "1010", "Wien" }, std::tuple { 2, "8010", "" } })
        exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (?, ?, ?)"),
            { land, QString::fromUtf8(plz), QString::fromUtf8(ort) });
    open(QStringLiteral("frmBanken"), true);
    auto* land = combo(QStringLiteral("cmbLaender"));
    auto* plz = combo(QStringLiteral("cmbPLZ"));
    EXPECT_EQ(plz->rowCount(), 0) << "the postcodes wait for a country";

    // The value is set before the click is emitted, so that the code answering the click finds the
    // new country. The same order is kept for the postcode below.
    land->setValue(2);
    Q_EMIT land->clicked();
    EXPECT_EQ(listed(plz), (QStringList { QStringLiteral("1010"), QStringLiteral("8010") }));

    land->setValue(1);
    Q_EMIT land->clicked();
    EXPECT_EQ(listed(plz), (QStringList { QStringLiteral("10115"), QStringLiteral("20095") }))
        << "a second country replaces the first one's postcodes";

    // Choosing 20095 has to bring the ORT of its row, Hamburg, into the place box without typing.
    plz->setValue(QStringLiteral("20095"));
    Q_EMIT plz->clicked();
    EXPECT_EQ(text(QStringLiteral("txtDaten(6)")), QStringLiteral("Hamburg"));

    // A place can be corrected by hand and is stored as typed.
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("Hamburg-Altstadt"));
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("20050000"));
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("Hamburg Commercial Bank"));
    function(QStringLiteral("1"));
    ASSERT_EQ(shownMessages(), QStringList { info(0) });
    // The row is looked up by the typed bank code, and its size is asserted first because the
    // checks below read the first row.
    const db::RowSet bank = db().query(QStringLiteral("SELECT * FROM Bankleitzahlen WHERE BLZ = '20050000'"));
    ASSERT_EQ(bank.size(), 1);
    EXPECT_EQ(bank.first().text(QStringLiteral("PLZ")), QStringLiteral("20095"));
    EXPECT_EQ(bank.first().text(QStringLiteral("ORT")), QStringLiteral("Hamburg-Altstadt"));
    EXPECT_EQ(bank.first().value(QStringLiteral("LandID")).toInt(), 1);
    EXPECT_TRUE(bank.first().isNull(QStringLiteral("BIC"))) << "an empty BIC is stored as Null";

    // Austria again, then a postcode without place: the place box is emptied.
    land->setValue(2);
    Q_EMIT land->clicked();
    plz->setValue(QStringLiteral("8010"));
    Q_EMIT plz->clicked();
    // The Austrian row for 8010 was inserted with an empty ORT. That empty text has to replace the
    // place shown before, or the bank would keep a place that belongs to another postcode.
    EXPECT_EQ(text(QStringLiteral("txtDaten(6)")), QString());
}

// Typing into the postcode combo refills its list when the text is one or two digits. The two
// countries have one postcode row each, so the listed postcode tells which country the refill
// used.
TEST_F(TradeAddresses, TypingOneOrTwoDigitsRefillsThePostcodesOfTheCountry)
{
    exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (1, '10115', 'Berlin')"));
    exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (2, '1010', 'Wien')"));
    open(QStringLiteral("frmBanken"), true);
    auto* plz = combo(QStringLiteral("cmbPLZ"));

    // Before any country: the country whose key is 1.
    plz->setText(QStringLiteral("1"));
    EXPECT_EQ(listed(plz), QStringList { QStringLiteral("10115") });
    // Just the first character is compared, so a text completed to "10115" would pass as well;
    // what matters is that the refill does not wipe the typed "1".
    EXPECT_EQ(plz->text().left(1), QStringLiteral("1")) << "the typed text stays";

    // Three digits or a letter refill nothing.
    combo(QStringLiteral("cmbLaender"))->setValue(2);
    // The country is now 2, but no click was emitted, so the list still holds 10115. Had "101" or
    // "A" caused a refill, 1010 would be listed instead; it appears with the two digits "10".
    plz->setText(QStringLiteral("101"));
    EXPECT_EQ(listed(plz), QStringList { QStringLiteral("10115") });
    plz->setText(QStringLiteral("A"));
    EXPECT_EQ(listed(plz), QStringList { QStringLiteral("10115") });
    plz->setText(QStringLiteral("10"));
    EXPECT_EQ(listed(plz), QStringList { QStringLiteral("1010") });
}

// The bank's postcode 90402 has no row in Postleitzahlen here, so the combo cannot offer it as a
// choice. It must still be shown as text and written back when another field is changed.
TEST_F(TradeAddresses, BankRowKeepsItsPostcodeWhenSavedUntouched)
{
    exec(QStringLiteral("INSERT INTO Bankleitzahlen (BLZID, BLZ, BezeichnungLang, LandID, PLZ, ORT) "
                        "VALUES (5, '76010085', 'Postbank Nürnberg', 1, '90402', 'Nürnberg')"));
    open(QStringLiteral("frmBanken"), false);
    // The answer is set before function "5" starts the search, which takes it in place of a user's
    // input.
    search.answerSearch(QStringLiteral("76010085"));
    function(QStringLiteral("5"));
    // Asserted, since the change and the save below would otherwise go to some other bank row.
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("5"));
    EXPECT_EQ(combo(QStringLiteral("cmbPLZ"))->text(), QStringLiteral("90402")) << "shown although no postcode row offers it";
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("Postbank"));
    function(QStringLiteral("1"));
    // Changing an existing row is confirmed with message 1, while the new bank above was confirmed
    // with message 0.
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    const db::RowSet bank = db().query(QStringLiteral("SELECT PLZ, BezeichnungKurz FROM Bankleitzahlen WHERE BLZID = 5"));
    EXPECT_EQ(bank.first().text(QStringLiteral("PLZ")), QStringLiteral("90402"));
    EXPECT_EQ(bank.first().text(QStringLiteral("BezeichnungKurz")), QStringLiteral("Postbank"));
}

// The postcode alone does not identify a row, so a search for one that exists in two countries has
// to prefer the country on display.
TEST_F(TradeAddresses, PostcodeIsSearchedWithinTheCountryShown)
{
    // "1010" is a postcode in Germany's table here and in Austria's.
    exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (1, '1010', 'Testdorf')"));
    exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (2, '1010', 'Wien')"));
    exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (2, '8010', 'Graz')"));
    exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (1, '10115', 'Berlin')"));
    open(QStringLiteral("frmPostleitzahlen"), false);

    // The first search settles the country, because 8010 exists just in Austria and 10115 just in
    // Germany; the second then looks for 1010 and must land on Wien or Testdorf. The second round
    // begins on an Austrian row, so the search must also be able to leave the country shown when
    // the postcode is found elsewhere.
    for (const auto& [first, expected] : { std::pair { "8010", "Wien" }, std::pair { "10115", "Testdorf" } }) {
        search.answerSearch(QString::fromUtf8(first));
        function(QStringLiteral("5"));
        search.answerSearch(QStringLiteral("1010"));
        function(QStringLiteral("5"));
        EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("1010"));
        EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QString::fromUtf8(expected)) << "after " << first;
    }
}

// Country and postcode together form the key, so in an existing row both are locked and the place
// is what can change.
TEST_F(TradeAddresses, PostcodeChangeKeepsCountryAndPostcode)
{
    exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (2, '1010', 'Wien')"));
    open(QStringLiteral("frmPostleitzahlen"), false);
    EXPECT_FALSE(combo(QStringLiteral("cmbLaender"))->isEnabled()) << "the country is part of the key";
    EXPECT_FALSE(box(QStringLiteral("txtDaten(0)"))->isEnabled()) << "the postcode is part of the key";
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("Wien-Innere Stadt"));
    function(QStringLiteral("1"));
    EXPECT_TRUE(shownMessages().isEmpty()) << "the postcode window confirms no save";
    // The whole table is read without a condition, so a save that inserted a second row instead of
    // changing the first would be noticed by the size.
    const db::RowSet rows = db().query(QStringLiteral("SELECT LandID, PLZ, ORT FROM Postleitzahlen"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(QStringLiteral("LandID")).toInt(), 2);
    EXPECT_EQ(rows.first().text(QStringLiteral("ORT")), QStringLiteral("Wien-Innere Stadt"));
}

// New country keys come from the counter of the shared client, whichever client is logged in. With
// that counter at 10, client 1 gets 11 and client 2 gets 12; with a counter for each client, both
// would get 11 and the keys would clash.
TEST_F(TradeAddresses, TwoClientCompaniesCreatingCountriesGetDistinctKeys)
{
    const qint64 before = range(QStringLiteral("Laen"), codetables::kGemeinsamerMandant).toLongLong();
    // Client 2 has a counter of its own that would hand out the same number as client 1's.
    exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (2, 'Laen', ?)"), { before });
    // Both private counters start at the same value as the shared one, so a key drawn from the
    // wrong counter shows up as a duplicate and as a changed private counter.
    exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (1, 'Laen', ?)"), { before });

    QStringList keys;
    for (qint32 mandant : { 1, 2 }) {
        // The client is switched before the window is opened, so that the window works for that
        // client from the start.
        session.lngMandant = mandant;
        open(QStringLiteral("frmLaender"), true);
        type(QStringLiteral("txtDaten(1)"), mandant == 1 ? QStringLiteral("XK") : QStringLiteral("ME"));
        function(QStringLiteral("1"));
        ASSERT_EQ(shownMessages(), QStringList { info(0) }) << "client " << mandant;
        keys.append(text(QStringLiteral("txtDaten(0)")));
    }
    EXPECT_EQ(keys, (QStringList { QString::number(before + 1), QString::number(before + 2) }));
    // The shared counter has moved by exactly two, one step for each country saved.
    EXPECT_EQ(range(QStringLiteral("Laen"), codetables::kGemeinsamerMandant).toLongLong(), before + 2);
    for (qint32 mandant : { 1, 2 })
        EXPECT_EQ(range(QStringLiteral("Laen"), mandant).toLongLong(), before) << "the client's own counter stays";

    // Both rows are shared: either client sees both.
    open(QStringLiteral("frmLaender"), false);
    // The codes are read from the table by key, in the order of creation: XK was saved by client
    // 1, ME by client 2.
    const QStringList codes = [&] {
        QStringList out;
        for (qint64 id : { before + 1, before + 2 })
            out.append(db().scalar(QStringLiteral("SELECT Land FROM Laender WHERE LandID = ?"), { id }).toString());
        return out;
    }();
    EXPECT_EQ(codes, (QStringList { QStringLiteral("XK"), QStringLiteral("ME") }));
    // The session still holds client 2 from the loop above, so finding the first key proves that a
    // row created by client 1 is visible to the other client.
    for (qint64 id : { before + 1, before + 2 })
        EXPECT_TRUE(window->cursor()->find(QStringLiteral("LandID"), id, false)) << "client 2 sees both new countries";
    EXPECT_TRUE(window->cursor()->find(QStringLiteral("LandID"), 1, false)) << "and the base rows";
}

// --- numbers -----------------------------------------------------------------------------------

using TradeNumbers = TradeTest;

// The check runs when the box is left, before a save is tried. A text that is no number gives
// message 15, a negative number message 22.
TEST_F(TradeNumbers, NumberBoxesRefuseLettersAndNegativesWhenLeft)
{
    struct Fall {
        const char* window;
        const char* control;
        const char* typed;
        int message; // 0: accepted
    };
    // "-5,00" is read with a decimal comma and so counts as a negative number, not as letters.
    // "2,5" passes for the same reason, and an empty box passes because there is nothing to check.
    const Fall faelle[] = {
        { "frmZahlungsbedingungen", "txtDaten(4)", "zehn", 15 },
        { "frmZahlungsbedingungen", "txtDaten(5)", "-1", 22 },
        { "frmZahlungsbedingungen", "txtDaten(7)", "2,5", 0 },
        { "frmMahnstufen", "txtDaten(6)", "-5,00", 22 },
        { "frmWaehrungen", "txtDaten(3)", "-1", 22 },
        { "frmWaehrungen", "txtDaten(4)", "Kurs", 15 },
        { "frmEinkaufskonto", "txtDaten(4)", "Konto", 15 },
        { "frmErloeskonto", "txtDaten(6)", "-8120", 22 },
        { "frmKostenarten", "txtDaten(4)", "x4900", 15 },
        { "frmUST", "txtDaten(1)", "neunzehn", 15 },
        { "frmUST", "txtDaten(1)", "-7", 22 },
        { "frmWaehrungen", "txtDaten(3)", "", 0 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.window) + " " + f.control + " '" + f.typed + "'");
        open(QString::fromUtf8(f.window), true);
        // Discards what opening the window may have shown, so the comparison below sees the
        // messages of this entry alone.
        shownMessages();
        type(QString::fromUtf8(f.control), QString::fromUtf8(f.typed));
        leave(QString::fromUtf8(f.control));
        if (f.message == 0) {
            EXPECT_TRUE(shownMessages().isEmpty());
            EXPECT_EQ(text(QString::fromUtf8(f.control)), QString::fromUtf8(f.typed));
        } else {
            EXPECT_EQ(shownMessages(), QStringList { critical(f.message) });
            EXPECT_EQ(text(QString::fromUtf8(f.control)), QString::fromUtf8(f.typed)) << "the entry is kept";
            // With the whole entry selected, the next key typed replaces it.
            EXPECT_EQ(selected(QString::fromUtf8(f.control)), QString::fromUtf8(f.typed)) << "and selected";
        }
    }
}

// Here the save itself has to refuse. A VAT rate is accepted from 0 up to but not including 100,
// and both numbers of a currency must be greater than 0.
TEST_F(TradeNumbers, VatRatesAndCurrencyRatesMustBeSensibleNumbers)
{
    struct Fall {
        const char* window;
        QList<std::pair<const char*, const char*>> eingaben;
        bool gespeichert;
    };
    // The limits are tried from both sides: 0 is a valid VAT rate and 100 is not, while for
    // currencies 0 is refused in either number box and 0,0025 is stored. HUF is saved by the last
    // case alone, so the earlier ones do not leave a row behind.
    const QList<Fall> faelle {
        { "frmUST", { { "txtDaten(1)", "19" } }, true },
        { "frmUST", { { "txtDaten(1)", "0" } }, true },
        { "frmUST", { { "txtDaten(1)", "150" } }, false },
        { "frmUST", { { "txtDaten(1)", "100" } }, false },
        { "frmUST", { { "txtDaten(1)", "-7" } }, false },
        { "frmUST", { { "txtDaten(1)", "neunzehn" } }, false },
        { "frmWaehrungen", { { "txtDaten(2)", "HUF" }, { "txtDaten(3)", "1" }, { "txtDaten(4)", "0" } }, false },
        { "frmWaehrungen", { { "txtDaten(2)", "HUF" }, { "txtDaten(3)", "0" }, { "txtDaten(4)", "395" } }, false },
        { "frmWaehrungen", { { "txtDaten(2)", "HUF" }, { "txtDaten(3)", "1" }, { "txtDaten(4)", "Kurs" } }, false },
        { "frmWaehrungen", { { "txtDaten(2)", "HUF" }, { "txtDaten(3)", "1" }, { "txtDaten(4)", "0,0025" } }, true },
    };
    for (const Fall& f : faelle) {
        const QString table
            = QString::fromUtf8(f.window) == QLatin1String("frmUST") ? QStringLiteral("UST") : QStringLiteral("Waehrungen");
        // Counts afresh at each call, so the same lambda gives the number of rows before and after
        // the save.
        const auto rows = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); };
        std::string trace = f.window;
        for (const auto& [c, v] : f.eingaben)
            trace += std::string(" ") + c + "='" + v + "'";
        SCOPED_TRACE(trace);
        const qint64 before = rows();
        open(QString::fromUtf8(f.window), true);
        shownMessages();
        // The boxes are filled without a call of leave(), so the single message expected below
        // belongs to the save.
        for (const auto& [c, v] : f.eingaben)
            type(QString::fromUtf8(c), QString::fromUtf8(v));
        function(QStringLiteral("1"));
        const QStringList shown = shownMessages();
        if (f.gespeichert) {
            EXPECT_EQ(shown, QStringList { info(0) });
            EXPECT_EQ(rows(), before + 1);
        } else {
            ASSERT_EQ(shown.size(), 1);
            // A shown message ends with a colon and the number of its icon. Any critical message
            // is accepted here, since the number differs with the reason for the refusal; message
            // 3 alone is ruled out next.
            EXPECT_TRUE(shown.first().endsWith(u':' + QString::number(int(ui::Icon::Critical)))) << shown.first().toStdString();
            EXPECT_NE(shown.first(), critical(3)) << "refused with a message that says why, not as a failed save";
            EXPECT_EQ(rows(), before) << "nothing is saved";
        }
    }
}

// The first save names the level but leaves the report text empty, so it is refused with message
// 11 and the empty box turns yellow. The second save in the same window succeeds once the text is
// there.
TEST_F(TradeNumbers, DunningLevelStartsWithPresetsAndNeedsItsReportText)
{
    open(QStringLiteral("frmMahnstufen"), true);
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(5)")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(6)")), QStringLiteral("0,00"));
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("4. Mahnung"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { critical(11) });
    EXPECT_EQ(box(QStringLiteral("txtDaten(2)"))->backColor(), ui::mandatoryYellow());
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("Bitte zahlen Sie umgehend."));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    const db::RowSet rows
        = db().query(QStringLiteral("SELECT Mahntage, Nachfrist, Mahngebuehr FROM Mahnstufen WHERE Mahnstufe = '4. Mahnung'"));
    ASSERT_EQ(rows.size(), 1);
    // The presets were not touched, so "0" and "0,00" must arrive in the row as the numbers zero.
    EXPECT_EQ(rows.first().value(QStringLiteral("Mahntage")).toInt(), 0);
    EXPECT_DOUBLE_EQ(rows.first().value(QStringLiteral("Mahngebuehr")).toDouble(), 0.0);
}

// The base rows are removed first, so the window opens on the one row whose insert names no number
// columns. Boxes 4 to 7 must then show "0" instead of staying empty.
TEST_F(TradeNumbers, PaymentTermWithoutNumbersShowsZeros)
{
    exec(QStringLiteral("DELETE FROM Zahlungsbedingungen"));
    exec(QStringLiteral(
        "INSERT INTO Zahlungsbedingungen (Mandant, ZahlungsbedingungID, Zahlungsbedingung) VALUES (1, 1, 'netto')"));
    open(QStringLiteral("frmZahlungsbedingungen"), false);
    for (int i = 4; i <= 7; ++i)
        EXPECT_EQ(text(QStringLiteral("txtDaten(%1)").arg(i)), QStringLiteral("0")) << i;
}

// The name alone is not enough: the missing description stops the save with message 11, and the
// count confirms that no row was written.
TEST_F(TradeNumbers, PurchaseOrderTypeNeedsItsDescription)
{
    open(QStringLiteral("frmBestellarten"), true);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Konsignation"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { critical(11) });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Bestellarten WHERE Bestellart = 'Konsignation'")).toLongLong(), 0);
}

// A refused entry is never lost: a bad currency rate and a date that is none ("31.02.2026x") keep
// the typed text, selected and marked, with the message of the box; once corrected, the save
// goes through and the marks are gone.
TEST_F(TradeNumbers, RefusedEntriesKeepTheirTextAndLoseTheirMarkOnceSaved)
{
    auto& w = open(QStringLiteral("frmWaehrungen"), true);
    shownMessages();
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("HUF"));
    type(QStringLiteral("txtDaten(3)"), QStringLiteral("1"));
    // "-3,95" is a readable number, so it is refused for its sign. The assertion below fixes how
    // many messages appear, not which one.
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("-3,95"));
    function(QStringLiteral("1"));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("-3,95"));
    EXPECT_EQ(selected(QStringLiteral("txtDaten(4)")), QStringLiteral("-3,95"));
    EXPECT_EQ(box(QStringLiteral("txtDaten(4)"))->backColor(), ui::mandatoryYellow());

    type(QStringLiteral("txtDaten(4)"), QStringLiteral("395"));
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("31.02.2026x"));
    function(QStringLiteral("1"));
    // The corrected rate is no longer complained about; the one message left is about the date,
    // which fails for its day, as February has no 31st, and for the letter at its end.
    EXPECT_EQ(shownMessages(), QStringList { critical(114) });
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("31.02.2026x"));
    EXPECT_EQ(selected(QStringLiteral("txtDaten(1)")), QStringLiteral("31.02.2026x"));
    // Two saves have been refused by now and neither may have left a row; the count becomes 1
    // after the third.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Waehrungen WHERE Waehrung = 'HUF'")).toInt(), 0);

    type(QStringLiteral("txtDaten(1)"), QStringLiteral("28.02.2026"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Waehrungen WHERE Waehrung = 'HUF'")).toInt(), 1);
    // Both boxes were refused in turn, so both have to lose the yellow mark after the successful
    // save.
    for (const char* name : { "txtDaten(1)", "txtDaten(4)" })
        EXPECT_NE(box(QString::fromLatin1(name))->backColor(), ui::mandatoryYellow()) << name;
    (void)w;
}

// A failed save of a delivery-date text: the log writer's detailed box tells of it, and message 3
// follows only when the log-book row could not be written. Other windows show 3 either way.
class TradeFailedSave : public TradeTest {
protected:
    // PostgreSQL refuses to drop a table that other objects, such as foreign keys, depend on
    // unless CASCADE is given; the other engines get the plain statement.
    void drop(const QString& table)
    {
        db().execDirect(QStringLiteral("DROP TABLE ") + table
            + (db().engine() == db::Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
    }
    // Saves a new row of `window` after its table (and the log book too) went away.
    QStringList failedSave(const char* window, const char* table, bool ohneLogbuch)
    {
        // The window is opened and filled while its table still exists, so the failure can come
        // from the save alone.
        open(QString::fromUtf8(window), true);
        shownMessages();
        type(QStringLiteral("txtDaten(1)"), QStringLiteral("ab Lager"));
        drop(QString::fromUtf8(table));
        if (ohneLogbuch)
            drop(QStringLiteral("Logbuch"));
        function(QStringLiteral("1"));
        EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("ab Lager")) << "the entry stays";
        // Kept in a variable because reading the messages empties the list, and the caller needs
        // them after the check here.
        const QStringList shown = shownMessages();
        EXPECT_FALSE(shown.isEmpty()) << "the failure is always told";
        return shown;
    }
};

// Both calls leave the log book in place, so the difference lies in the window: the delivery-date
// text omits message 3, the shipping method shows it. They drop different tables, so the second
// window can still be opened after the first call.
TEST_F(TradeFailedSave, DeliveryDateTextWithLogRowShowsNoMessage3)
{
    EXPECT_FALSE(failedSave("frmLiefertermintexte", "Liefertermintexte", false).contains(critical(3)));
    EXPECT_TRUE(failedSave("frmVersandarten", "Versandarten", false).contains(critical(3)));
}

// Without the log book the failure cannot be recorded there, so message 3 has to appear for the
// delivery-date text too. The table dropped in the test before is needed again, which relies on
// the fixture to provide it.
TEST_F(TradeFailedSave, DeliveryDateTextWithoutLogRowShowsMessage3)
{
    EXPECT_TRUE(failedSave("frmLiefertermintexte", "Liefertermintexte", true).contains(critical(3)));
}
