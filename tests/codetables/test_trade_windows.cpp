/*
 * Drives code-table windows through one parameterised test and reads their rows back by SQL. Each
 * entry of the list gives a window with its table and key, the texts to type for a new row, what
 * the row must then hold, and one later change. The steps build on each other: the key shown after
 * the first save is the one by which the row is found, changed, locked and deleted, so the steps
 * cannot be reordered. Expected messages and dialog answers go through the fixture.
 */
#include "trade_fixture.h"

using namespace tarvik;
using tarvik::test::TradeTest;

namespace {

// A value typed into a control and, where `column` is set, what the row must then hold.
struct Eingabe {
    const char* control;
    const char* value;
    // With nullptr the value is only typed: neither the saved row nor the text shown in edit mode
    // is compared.
    const char* column = nullptr;
    // Written with a decimal point, not as typed: "3,5" is expected as "3.5". It is read only when
    // `column` is set, so the two are given together.
    const char* stored = nullptr;
};

// The entries are filled by position, so the order of the members is part of the list below; the
// one member with a default stands last.
struct Fenster {
    const char* window;
    const char* table;
    const char* keyColumn;
    // A key from a range is bound as an integer and its counter is checked as well. A typed key is
    // bound as text, so that "01067" keeps its zero.
    const char* range; // number range; nullptr: the key is typed
    qint32 rangeMandant; // whose counter the key comes from (0: the shared counter)
    // Adds "AND Mandant = 1" to the query for the row; the tables of countries, postcodes and
    // banks are read without it.
    bool perClient;
    // The value the window must have in intFunktionsbox in edit mode. The test searches on 2 and
    // navigates on anything else.
    int editKind;
    QList<Eingabe> create; // the mandatory fields and a few more
    // May name a control that `create` fills too; the earlier expectation for that control then no
    // longer holds and is skipped after the change.
    Eingabe change;
    // The bank entry needs this because its key is drawn from a counter while the search is
    // answered with the BLZ, 10010010.
    const char* searchFor = nullptr; // the search list's answer (edit kind 2); nullptr: the key
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Fenster. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Fenster& f, std::ostream* os)
{
    *os << f.window;
}

const QList<Fenster>& fenster()
{
    // Built at the first call, so the instantiation at the end of the file does not depend on the
    // order of static initialisation.
    static const QList<Fenster> all {
        { "frmLiefertermintexte", "Liefertermintexte", "LiefertermintextID", "LiTe", 1, true, 2,
            { { "txtDaten(1)", "ab Werk", "Liefertermintext", "ab Werk" } },
            { "txtDaten(1)", "ab Werk Hamburg", "Liefertermintext", "ab Werk Hamburg" } },
        { "frmBestellarten", "Bestellarten", "BestellartID", "beArt", 1, true, 2,
            { { "txtDaten(1)", "Konsignation", "Bestellart", "Konsignation" },
                { "txtDaten(2)", "Ware bleibt Eigentum des Lieferanten", "Beschreibung",
                    "Ware bleibt Eigentum des Lieferanten" } },
            { "txtDaten(2)", "Lager des Lieferanten", "Beschreibung", "Lager des Lieferanten" } },
        { "frmRechnungsarten", "Sammelrechnungsarten", "SammelrechnungsartID", "ReArt", 1, true, 36,
            { { "txtDaten(1)", "Quartalsrechnung", "Sammelrechnungsart", "Quartalsrechnung" } },
            { "txtDaten(2)", "eine Rechnung je Quartal", "Beschreibung", "eine Rechnung je Quartal" } },
        { "frmVerkaufsgruppen", "Verkaufsgruppen", "VerkaufsgruppeID", "VKGrp", 1, true, 36,
            { { "txtDaten(1)", "Innendienst", "Verkaufsgruppe", "Innendienst" } },
            { "txtDaten(1)", "Außendienst", "Verkaufsgruppe", "Außendienst" } },
        { "frmVersandarten", "Versandarten", "VersandartID", "Versa", 1, true, 36,
            { { "txtDaten(1)", "Kurier", "Versandart", "Kurier" } },
            { "txtDaten(1)", "Kurier (Sameday)", "Versandart", "Kurier (Sameday)" } },
        { "frmZahlungsbedingungen", "Zahlungsbedingungen", "ZahlungsbedingungID", "Zahlb", 1, true, 36,
            { { "txtDaten(1)", "10 Tage 3 % Skonto", "Zahlungsbedingung", "10 Tage 3 % Skonto" },
                { "txtDaten(4)", "10", "Skontotage", "10" }, { "txtDaten(5)", "3,5", "Skonto1", "3.5" } },
            { "txtDaten(6)", "1", "Skonto2", "1" } },
        { "frmMahnstufen", "Mahnstufen", "MahnstufeID", "Mahn", 1, true, 36,
            { { "txtDaten(1)", "4. Mahnung", "Mahnstufe", "4. Mahnung" }, { "txtDaten(2)", "Inkasso angekündigt" },
                { "txtDaten(6)", "15,00", "Mahngebuehr", "15" } },
            { "txtDaten(4)", "21", "Mahntage", "21" } },
        { "frmZahlungsarten", "Zahlungsarten", "ZahlungsartID", "Zahlu", 1, true, 36,
            { { "txtDaten(1)", "PayPal", "Zahlungsart", "PayPal" } },
            { "txtDaten(2)", "über das Kundenkonto", "Beschreibung", "über das Kundenkonto" } },
        { "frmWaehrungen", "Waehrungen", "WaehrungsID", "Waehr", 1, true, 36,
            { { "txtDaten(2)", "HUF", "Waehrung", "HUF" }, { "txtDaten(3)", "1", "StandardWaehrung", "1" },
                { "txtDaten(4)", "395,5", "Umrechnungskurs", "395.5" } },
            { "txtDaten(4)", "401,25", "Umrechnungskurs", "401.25" } },
        { "frmUST", "UST", "USTID", "UST", 1, true, 36, { { "txtDaten(1)", "10,7", "ust", "10.7" } },
            { "txtDaten(1)", "5,5", "ust", "5.5" } },
        { "frmEinkaufskonto", "Einkaufskonto", "EinkaufskontoID", "Einka", 1, true, 2,
            { { "txtDaten(1)", "Wareneingang steuerfrei", "Einkaufskonto", "Wareneingang steuerfrei" },
                { "txtDaten(4)", "3200", "KontoInland", "3200" }, { "txtDaten(5)", "3425", "KontoEG", "3425" } },
            { "txtDaten(6)", "3551", "KontoAusland", "3551" } },
        { "frmErloeskonto", "Erloeskonten", "ErloeskontoID", "Erloe", 1, true, 2,
            { { "txtDaten(1)", "Erlöse steuerfrei", "Erloeskonto", "Erlöse steuerfrei" },
                { "txtDaten(4)", "8100", "KontoInland", "8100" }, { "txtDaten(5)", "8125", "KontoEG", "8125" } },
            { "txtDaten(6)", "8120", "KontoAusland", "8120" } },
        { "frmKostenarten", "Kostenarten", "KostenartID", "koArt", 1, true, 36,
            { { "txtDaten(1)", "Porto", "Kostenart", "Porto" }, { "txtDaten(4)", "4910", "KontoNrEinkauf", "4910" } },
            { "txtDaten(4)", "4920", "KontoNrEinkauf", "4920" } },
        { "frmKostenstellen", "Kostenstellen", "KostenstelleID", "koSte", 1, true, 36,
            { { "txtDaten(1)", "Versand", "Kostenstelle", "Versand" } },
            { "txtDaten(1)", "Versand und Logistik", "Kostenstelle", "Versand und Logistik" } },
        { "frmLaender", "Laender", "LandID", "Laen", 0, false, 36,
            { { "txtDaten(1)", "XK", "Land", "XK" }, { "txtDaten(2)", "Kosovo", "Beschreibung", "Kosovo" } },
            { "txtDaten(2)", "Republik Kosovo", "Beschreibung", "Republik Kosovo" } },
        { "frmPostleitzahlen", "Postleitzahlen", "PLZ", nullptr, 0, false, 2,
            { { "cmbLaender", "1", "LandID", "1" }, { "txtDaten(0)", "01067", "PLZ", "01067" },
                { "txtDaten(2)", "Dresden", "ORT", "Dresden" } },
            { "txtDaten(1)", "0351", "Vorwahl", "0351" }, "01067" },
        { "frmBanken", "Bankleitzahlen", "BLZID", "Banke", 0, false, 2,
            { { "txtDaten(1)", "10010010", "BLZ", "10010010" },
                { "txtDaten(2)", "Postbank Berlin", "BezeichnungLang", "Postbank Berlin" }, { "cmbLaender", "1", "LandID", "1" },
                { "cmbPLZ", "10559", "PLZ", "10559" }, { "txtDaten(6)", "Berlin", "ORT", "Berlin" } },
            { "txtDaten(8)", "PBNKDEFFXXX", "BIC", "PBNKDEFFXXX" }, "10010010" },
    };
    return all;
}

QString q(const char* s)
{
    // UTF-8, because the list holds umlauts: read as Latin-1, the "ß" of "Außendienst" would
    // become two characters.
    return QString::fromUtf8(s);
}

// Numbers are compared as numbers (the engines spell 3.5 as "3.5" or "3.5000"), texts as texts.
void expectStored(const db::RowSet& rows, const Eingabe& e)
{
    if (!e.column)
        return;
    // Guards first() below against an empty result. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(rows.size(), 1);
    const QVariant value = rows.first().value(q(e.column));
    const QString expected = q(e.stored);
    bool zahl = false;
    const double number = expected.toDouble(&zahl);
    // A leading zero marks a text of digits: "01067" also converts to 1067, and a comparison as
    // numbers would not notice a lost zero.
    if (zahl && !expected.startsWith(u'0')) {
        EXPECT_DOUBLE_EQ(db::values::text(value).toDouble(), number) << e.column;
    } else {
        EXPECT_EQ(db::values::text(value), expected) << e.column;
    }
}

class TradeWindows : public TradeTest, public ::testing::WithParamInterface<Fenster> {
protected:
    db::RowSet rowOf(const Fenster& f, const QString& key)
    {
        // Table and column names cannot be bound as parameters, so they are joined in from the
        // constant list; the key goes in as a bound value.
        const QString sql = QStringLiteral("SELECT * FROM ") + q(f.table) + QStringLiteral(" WHERE ") + q(f.keyColumn)
            + QStringLiteral(" = ?") + (f.perClient ? QStringLiteral(" AND Mandant = 1") : QString());
        const QVariant bound = f.range ? QVariant(key.toLongLong()) : QVariant(key);
        return db().query(sql, { bound });
    }
};

} // namespace

// Every window through its whole life: create with the mandatory fields (message 0, a number
// from the right counter, the audit columns), find the row again in edit mode, change it
// (message 1), lock it, delete it (message 17 answered Yes, then message 2).
TEST_P(TradeWindows, CreateFindChangeLockAndDelete)
{
    const Fenster& f = GetParam();
    // Read before the window is opened, so that it is the state before any step that could draw a
    // number.
    const qint64 rangeBefore = f.range ? range(q(f.range), f.rangeMandant).toLongLong() : 0;

    auto& w = open(q(f.window), true);
    EXPECT_EQ(w.intFunktionsbox, 1);
    for (const Eingabe& e : f.create)
        type(q(e.control), q(e.value));
    // The postcode window confirms no save: the saved row is shown again.
    const auto bestaetigt
        = [&](qint32 n) { return q(f.window) == QLatin1String("frmPostleitzahlen") ? QStringList {} : QStringList { info(n) }; };
    function(QStringLiteral("1"));
    // Only the newest message is expected here and after each later step, so the checks rely on
    // shownMessages() returning just what came since the previous call.
    ASSERT_EQ(shownMessages(), bestaetigt(0));

    // Box 0 holds the key in either case: a number drawn from the counter, or the postcode typed
    // into it.
    const QString key = text(QStringLiteral("txtDaten(0)"));
    ASSERT_FALSE(key.isEmpty()) << "the saved row is shown with its key";
    db::RowSet saved = rowOf(f, key);
    ASSERT_EQ(saved.size(), 1);
    for (const Eingabe& e : f.create)
        expectStored(saved, e);
    EXPECT_EQ(saved.first().text(QStringLiteral("Anwender")), QStringLiteral("mueller"));
    EXPECT_FALSE(saved.first().isNull(QStringLiteral("DatumAnlage")));
    // The row starts unlocked, which is what lets the single click further down turn the lock on.
    EXPECT_FALSE(saved.first().boolean(QStringLiteral("SperreJN")));
    if (f.range) {
        // The counter holds the last number given out: if it stood at 4, the key must be 5 and the
        // counter must then stand at 5 too.
        EXPECT_EQ(key.toLongLong(), rangeBefore + 1) << "the key continues after the base rows";
        EXPECT_EQ(range(q(f.range), f.rangeMandant).toLongLong(), key.toLongLong());
    }

    // Edit mode: reach the new row by the search (kind 2) or the navigation (kind 36).
    auto& edit = open(q(f.window), false);
    EXPECT_EQ(edit.intFunktionsbox, f.editKind);
    if (f.editKind == 2) {
        // The answer has to be in place before function 5 runs the search.
        search.answerSearch(f.searchFor ? q(f.searchFor) : key);
        function(QStringLiteral("5"));
        ASSERT_EQ(search.asked().size(), 1);
        EXPECT_EQ(search.asked().at(0).strTabelle, edit.settings().searchKey);
    } else {
        nav(3);
    }
    // Stops the test if another row was reached, since the change and the delete below act on the
    // row on show.
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), key);
    for (const Eingabe& e : f.create) {
        // Combo boxes are left out of the comparison of shown texts; their values were already
        // checked in the saved row.
        if (!e.column || combo(q(e.control)))
            continue;
        // Numbers may be shown in another spelling (3,5 as 3.5); they must mean the same.
        const std::optional<Decimal> shown = ui::TextBox::parseDecimal(text(q(e.control)));
        const std::optional<Decimal> typed = ui::TextBox::parseDecimal(q(e.value));
        // Text such as "4. Mahnung" does not parse and "01067" starts with a zero, so both are
        // compared letter by letter.
        if (shown && typed && !q(e.value).startsWith(u'0')) {
            EXPECT_EQ(*shown, *typed) << e.control;
        } else {
            EXPECT_EQ(text(q(e.control)), q(e.value)) << e.control;
        }
    }

    type(q(f.change.control), q(f.change.value));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), bestaetigt(1));
    saved = rowOf(f, key);
    expectStored(saved, f.change);
    EXPECT_EQ(saved.first().text(QStringLiteral("AenderungsAnwender")), QStringLiteral("mueller"));
    EXPECT_FALSE(saved.first().isNull(QStringLiteral("DatumAenderung")));
    for (const Eingabe& e : f.create) {
        // Fields not touched must survive the second save. The changed one is left out, as its
        // column now holds the new value: "Innendienst" has become "Außendienst".
        if (q(e.control) != q(f.change.control))
            expectStored(saved, e);
    }

    // The lock is stored by a save like any other change, hence function 1 and message 1 again.
    clickLock();
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), bestaetigt(1));
    saved = rowOf(f, key);
    EXPECT_TRUE(saved.first().boolean(QStringLiteral("SperreJN")));
    EXPECT_FALSE(saved.first().isNull(QStringLiteral("DatumSperre")));

    dialogs.answerYes(meldung(17));
    function(QStringLiteral("2"));
    // The postcode window does confirm a delete, so the message is expected directly and not
    // through bestaetigt().
    EXPECT_EQ(shownMessages(), QStringList { info(2) });
    EXPECT_TRUE(rowOf(f, key).isEmpty());
    // Proves that question 17 was really asked; a delete without the question would otherwise
    // pass.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The window name becomes the last part of the test name. GoogleTest wants these unique and free
// of special characters, so a window can stand in the list only once.
INSTANTIATE_TEST_SUITE_P(Trade, TradeWindows, ::testing::ValuesIn(fenster()),
    [](const ::testing::TestParamInfo<Fenster>& p) { return std::string(p.param.window); });
