/*
 * Runs MaintenanceWindow through a small customer window, TestKunden, whose settings bind controls
 * to columns of Kunden by name. A test opens it for a new record or for editing, fills the
 * controls, saves with Ausfuehren or Speichern, and then compares the stored row, the number
 * range, the log and the messages. Saving draws the number, writes the row and runs the window's
 * hooks in one unit of work, so a failure must undo all of it. Other tests follow the way back,
 * from the row to boxes and list cells, and replace controls while the window is open.
 */
#include "ServiceTest.h"
#include "db/TableCursor.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/StandardControls.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchProcedures.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tarvik;
using namespace tarvik::services;
using namespace tarvik::services::frame;
using tarvik::test::ServiceTest;

namespace {

// A customer window cut down to one field of every kind: a key typed or drawn from "Kund", a
// converted text, an option array, a lookup combo, a check box, an amount and an optional text
// stored as "" when empty; edit kind 36 (no search).
class TestKunden : public MaintenanceWindow {
public:
    TestKunden(Session& s, ui::Dialogs& d, SearchDialogs& search)
        : MaintenanceWindow(QStringLiteral("frmTestKunden"), s, d, search, {})
    {
        auto* layout = new QVBoxLayout(this);
        for (int i : { 0, 1, 2, 3 })
            layout->addWidget(ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), i));
        for (int i : { 0, 1, 2 })
            layout->addWidget(ui::makeControl<ui::OptionButton>(this, QStringLiteral("optABC"), i));
        auto* combo = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbAnreden"));
        // The first column holds the stored value: choosing "Frau" saves 4 in AnredeID.
        combo->apply({ { { QStringLiteral("ID"), 0 }, { QStringLiteral("Anrede"), 1440 } }, {}, 1, 2, true,
            { { QStringLiteral("3"), QStringLiteral("Herr") }, { QStringLiteral("4"), QStringLiteral("Frau") } } });
        layout->addWidget(combo);
        layout->addWidget(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkUmsatzSteuerJN")));
        layout->addWidget(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkSperreJN")));
        layout->addWidget(ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDatumSperre")));
        layout->addWidget(ui::makeControl<ui::ListView>(this, QStringLiteral("lvLimit")));
        layout->addWidget(frame::FusszeileErstellen(this, { .stacked = true }));

        WindowSettings w;
        w.table = QStringLiteral("Kunden");
        // The tests choose the mode by txtDaten(0): an open box supplies the typed key, a locked
        // one makes the save draw the next number from the range "Kund".
        w.key = { QStringLiteral("KundenID"), QStringLiteral("txtDaten(0)"), QStringLiteral("Kund"),
            KeyBinding::Mode::TypedOrNumberRange };
        w.editKind = 36;
        FieldBinding name { QStringLiteral("txtDaten(1)"), QStringLiteral("Name1") };
        name.mandatory = true;
        // The index of the checked option is the stored value. With none checked, Empty::Zero
        // stores 0, where the lookup below stores Null.
        FieldBinding abc { QStringLiteral("optABC"), QStringLiteral("ABCKey"), Storage::Option, Empty::Zero };
        FieldBinding anrede { QStringLiteral("cmbAnreden"), QStringLiteral("AnredeID"), Storage::Lookup };
        FieldBinding ust { QStringLiteral("chkUmsatzSteuerJN"), QStringLiteral("UmsatzSteuerJN"), Storage::Flag };
        FieldBinding limit { QStringLiteral("txtDaten(2)"), QStringLiteral("KreditLimit"), Storage::Number };
        limit.numberCheck = true;
        // Empty::EmptyText keeps the column from becoming Null when the box is empty; an empty
        // KreditLimit does become Null.
        FieldBinding bemerkungen { QStringLiteral("txtDaten(3)"), QStringLiteral("Bemerkungen"), Storage::Text,
            Empty::EmptyText };
        // The key and the lock date are not in this list; they have settings of their own.
        w.fields = { name, abc, anrede, ust, limit, bemerkungen };
        w.lockDate = QStringLiteral("txtDatumSperre");
        // the shown customer's numbers as a list shows them
        ChildList limit2;
        // The parameters fill the two question marks in order: Mandant, then the KundenID of the
        // shown record. KundenID is selected although no column shows it, because it is the key
        // column of the list.
        limit2.listView = QStringLiteral("lvLimit");
        limit2.query = QStringLiteral("SELECT KundenID, KreditLimit FROM Kunden WHERE Mandant = ? AND KundenID = ?");
        limit2.parameters
            = { { QStringLiteral("1"), QStringLiteral("Mandant") }, { QStringLiteral("2"), QStringLiteral("KundenID") } };
        limit2.columns = { { QStringLiteral("Kreditlimit"), 1500, QStringLiteral("KreditLimit") } };
        limit2.keyColumn = QStringLiteral("KundenID");
        w.childLists = { limit2 };
        // This text ends up in the column Eintrag of the log when a save fails.
        w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des Kundenstamm");
        // Comes last, when all the controls named in the bindings have been made.
        setSettings(w);
    }

    // A test can put its own step here to run inside the save; an exception thrown from it makes
    // the save fail.
    std::function<void(db::UnitOfWork&, db::TableCursor&)> nachSpeichern;
    // Counts the calls of NachAnzeigen, so a test can tell that the hook ran.
    int angezeigt = 0;

    // Index 0 is the key, 1 Name1, 2 KreditLimit and 3 Bemerkungen.
    ui::TextBox* box(int i) { return control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i)); }

protected:
    // Runs before the row is written, so a column without a control can still be set and saved
    // with the rest. Rows that already exist are left alone.
    void VorSpeichern(db::UnitOfWork&, db::TableCursor& row, bool neu) override
    {
        if (neu)
            row.setValue(QStringLiteral("Namenszusatz"), QStringLiteral("neu angelegt"));
    }
    void NachSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool) override
    {
        // Calling an empty std::function throws std::bad_function_call, which would fail the save
        // in every test that sets no step.
        if (nachSpeichern)
            nachSpeichern(unit, row);
    }
    void NachAnzeigen() override { ++angezeigt; }
};

} // namespace

// Fixture that holds one window at a time, on the same database connection that the tests query.
class Frame : public ServiceTest {
protected:
    Frame()
    {
        session.objConnection = database.shared();
        mandantAnlegen();
        // Each group of procedures is recognised by one of its names and registered only when that
        // name is absent, so procedures already in the registry are not added twice.
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
        if (!database.procedures().contains(QStringLiteral("zrp_DatensatzSuchen")))
            registerSearchProcedures(database.procedures());
    }
    // Opens a window for a new record (true) or for editing (false). The previous window is
    // destroyed by the assignment, so a reference from an earlier call must not be used after the
    // next one.
    TestKunden& open(bool anlegen)
    {
        window = std::make_unique<TestKunden>(session, dialogs, search);
        window->Aufruf(anlegen);
        return *window;
    }
    // Gives an empty row set when the customer does not exist.
    db::RowSet kunde(qint32 id)
    {
        return db().query(QStringLiteral("SELECT * FROM Kunden WHERE Mandant = 1 AND KundenID = ?"), { id });
    }
    // The last number used, not the next one: 1 after the first draw, 500 after a typed 500. It is
    // Null while no number has been taken.
    QVariant range()
    {
        return db().scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = 1 AND lower(Schluessel) = 'kund'"));
    }
    QString meldung(qint32 n) { return modLogbuch::Meldung(session, db(), n); }

    // Declared before the window, which was given a reference to it: members are destroyed in
    // reverse order, so the window goes first.
    test::ScriptedSearch search;
    std::unique_ptr<TestKunden> window;
};

TEST_F(Frame, EveryKindOfFieldIsWrittenAndShownBack)
{
    auto& w = open(true);
    w.box(0)->setLocked(true); // automatic numbering
    w.box(1)->setText(QStringLiteral("Müller & Söhne"));
    ui::setCheckedOption(&w, QStringLiteral("optABC"), 2);
    w.control<ui::LookupCombo>(QStringLiteral("cmbAnreden"))->setValue(4);
    w.control<ui::CheckBox>(QStringLiteral("chkUmsatzSteuerJN"))->setValue(1);
    // German notation: the point groups thousands and the comma starts the fraction, so this is
    // 1234.5.
    w.box(2)->setText(QStringLiteral("1.234,5"));
    // Function "1" saves and returns whether that succeeded.
    ASSERT_TRUE(w.Ausfuehren(QStringLiteral("1")));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });

    db::RowSet rs = kunde(1);
    ASSERT_EQ(rs.size(), 1);
    db::Row r = rs.first();
    EXPECT_EQ(r.text(QStringLiteral("Name1")), QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(r.integer(QStringLiteral("ABCKey")), 2);
    EXPECT_EQ(r.integer(QStringLiteral("AnredeID")), 4);
    EXPECT_TRUE(r.boolean(QStringLiteral("UmsatzSteuerJN")));
    EXPECT_EQ(r.decimal(QStringLiteral("KreditLimit")), Decimal::fromDouble(1234.5));
    // Null and empty text are told apart here: the value must not be Null, and its text must be
    // empty.
    EXPECT_FALSE(r.isNull(QStringLiteral("Bemerkungen")));
    EXPECT_EQ(r.text(QStringLiteral("Bemerkungen")), QString()) << "an empty optional text is stored as \"\"";
    EXPECT_EQ(r.text(QStringLiteral("Namenszusatz")), QStringLiteral("neu angelegt")) << "written by the window's hook";
    EXPECT_EQ(range().toLongLong(), 1);

    // Empty fields by their rules: no combo row gives Null, no option 0, an empty amount Null.
    dialogs.clear();
    // The window stays ready for a further new record and keeps its entries: each field is emptied
    // by hand, while the mandatory Name1 is not typed again. The next save draws number 2.
    w.control<ui::LookupCombo>(QStringLiteral("cmbAnreden"))->setListIndex(-1);
    ui::setCheckedOption(&w, QStringLiteral("optABC"), -1);
    for (auto* o : ui::controlArray<ui::OptionButton>(&w, QStringLiteral("optABC"))) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for that moment.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    w.box(2)->setText(QString());
    w.box(3)->setText(QStringLiteral("Stammkunde"));
    ASSERT_TRUE(w.Ausfuehren(QStringLiteral("1")));
    rs = kunde(2);
    ASSERT_EQ(rs.size(), 1);
    r = rs.first();
    EXPECT_TRUE(r.isNull(QStringLiteral("AnredeID")));
    // The default of -1 makes a Null visible; with a default of 0 it would pass as the expected
    // value.
    EXPECT_EQ(r.integer(QStringLiteral("ABCKey"), -1), 0);
    EXPECT_TRUE(r.isNull(QStringLiteral("KreditLimit")));
    EXPECT_EQ(r.text(QStringLiteral("Bemerkungen")), QStringLiteral("Stammkunde"));

    // Shown back in edit mode.
    auto& e = open(false);
    // Editing starts with the first record, 1, although 2 was saved last. From here on w is gone,
    // since open() replaced the window.
    EXPECT_EQ(e.intFunktionsbox, 36);
    EXPECT_EQ(e.box(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(e.box(1)->text(), QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(ui::checkedOption(&e, QStringLiteral("optABC")), 2);
    EXPECT_EQ(e.control<ui::LookupCombo>(QStringLiteral("cmbAnreden"))->value(), QStringLiteral("4"));
    EXPECT_EQ(e.control<ui::CheckBox>(QStringLiteral("chkUmsatzSteuerJN"))->value(), 1);
    // One unit is a millionth, so 1,234,500,000 units are 1234.5. Parsing the text first makes
    // this a check of the value, not of its layout.
    EXPECT_EQ(ui::TextBox::parseDecimal(e.box(2)->text()), Decimal::fromUnits(1'234'500'000));
    EXPECT_GE(e.angezeigt, 1) << "the window's hook ran after showing";
}

TEST_F(Frame, TypedKeyIsTakenAndMovesTheRangeUp)
{
    auto& w = open(true);
    EXPECT_TRUE(w.box(0)->isEnabled());
    // The box is not locked, so 500 is taken as the key and the range follows it.
    w.box(0)->setText(QStringLiteral("500"));
    w.box(1)->setText(QStringLiteral("Getippt"));
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(kunde(500).size(), 1);
    EXPECT_EQ(range().toLongLong(), 500);

    // Now the number is drawn: the range stands at 500, so the next customer gets 501.
    w.box(0)->setLocked(true);
    w.box(1)->setText(QStringLiteral("Gezogen"));
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(kunde(501).first().text(QStringLiteral("Name1")), QStringLiteral("Gezogen"));
    EXPECT_EQ(dialogs.messages(), (QStringList { meldung(0), meldung(0) }));
}

TEST_F(Frame, EditKindWithoutSearchOffersNoSearchAndLocksTheTypedKey)
{
    exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1) VALUES (1, 10, 'Zehn'), (1, 20, 'Zwanzig')"));
    auto& w = open(false);
    // Function "5" is the search: it must be refused without a search dialog being asked for.
    EXPECT_FALSE(w.Ausfuehren(QStringLiteral("5")));
    EXPECT_TRUE(search.asked().isEmpty());
    auto* functions = w.control<ui::LookupCombo>(QStringLiteral("cmbFunktion"));
    EXPECT_EQ(functions->rowCount(), 4);

    // A window opened on one record shows it without the navigation.
    EXPECT_TRUE(w.Datensatzsuchen(20));
    EXPECT_EQ(w.box(1)->text(), QStringLiteral("Zwanzig"));
    // The window is never shown in this test, so isVisible() would be false for any control.
    // isVisibleTo() asks whether the button would appear together with the window.
    EXPECT_FALSE(w.control(QStringLiteral("cmdNav(2)"))->isVisibleTo(&w));
    // An unknown id is reported by the return value.
    EXPECT_FALSE(w.Datensatzsuchen(99));
}

TEST_F(Frame, UnreadableEntriesStopTheSaveBeforeAnythingIsWritten)
{
    auto& w = open(true);
    w.box(0)->setLocked(true);
    w.box(1)->setText(QStringLiteral("Kunde"));
    struct Case {
        const char* limit;
        const char* lockDate;
        qint32 message;
    };
    // One entry is unreadable in each case and the other is empty, which is allowed, so the
    // message can be traced to one box: 15 for the number, 114 for a date with day 32 and month
    // 13.
    const Case cases[] = { { "zwölf", "", 15 }, { "", "32.13.2024", 114 } };
    for (const Case& c : cases) {
        dialogs.clear();
        w.box(2)->setText(QString::fromUtf8(c.limit));
        w.control<ui::TextBox>(QStringLiteral("txtDatumSperre"))->setText(QString::fromLatin1(c.lockDate));
        EXPECT_FALSE(w.Speichern());
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(c.message) }) << c.limit << c.lockDate;
        EXPECT_EQ(w.box(2)->text(), QString::fromUtf8(c.limit)) << "the entries stay as typed";
        EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDatumSperre"))->text(), QString::fromLatin1(c.lockDate));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kunden")).toInt(), 0);
        // The entries are checked before a number is drawn, so a refused save leaves no gap in the
        // range.
        EXPECT_TRUE(range().isNull()) << "no number taken";
    }
}

TEST_F(Frame, FailureInTheWindowsOwnStepRollsBackRowAndNumber)
{
    auto& w = open(true);
    w.box(0)->setLocked(true);
    w.box(1)->setText(QStringLiteral("Kunde"));
    // Thrown after the row was written, but still within its unit of work, so the rollback has
    // both a row and a drawn number to undo.
    w.nachSpeichern = [](db::UnitOfWork&, db::TableCursor&) { throw std::runtime_error("Lieferadresse kaputt"); };
    EXPECT_FALSE(w.Speichern());
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(3) }) << "log row without the detailed box, then message 3";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kunden")).toInt(), 0);
    EXPECT_TRUE(range().isNull());
    const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag, ErrDescription FROM Logbuch"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QStringLiteral("DatenAnlegenBearbeiten aus: frmTestKunden"));
    EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern des Kundenstamm"));
    EXPECT_TRUE(log.first().text(QStringLiteral("ErrDescription")).contains(QStringLiteral("Lieferadresse kaputt")));

    // The window is not stuck: without the failure the same input is saved with the first number.
    w.nachSpeichern = {};
    dialogs.clear();
    EXPECT_TRUE(w.Speichern());
    // Number 1 again: the failed attempt used up nothing.
    EXPECT_EQ(kunde(1).size(), 1);
    // After the save the cursor holds no unsaved values that could slip into a later one.
    EXPECT_FALSE(w.cursor()->isDirty());
}

// A decimal is shown the way it is typed ("0,05") and a save that changes something else writes
// it back unchanged; shown with a point, "0.05" would be read back as 5.
TEST_F(Frame, DecimalsAreShownInGermanNotationAndSurviveTheNextSave)
{
    struct Case {
        double stored;
        // The boxes show no thousands separator, 1000 and not 1.000; list cells do group, as a
        // later test shows.
        const char* shown;
    } cases[] = { { 0.05, "0,05" }, { 1234.5, "1234,5" }, { 1000.0, "1000" }, { -2.25, "-2,25" } };
    qint32 id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ++id;
        {
            // The block ends the unit of work before the window is opened on the same data.
            db::UnitOfWork unit(db());
            unit.exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1, KreditLimit) VALUES (1, ?, 'Zahl', ?)"),
                { id, c.stored });
            unit.commit();
        }
        auto& e = open(false);
        ASSERT_TRUE(e.Datensatzsuchen(id));
        EXPECT_EQ(e.box(2)->text(), QString::fromUtf8(c.shown));
        // Changes the name alone, so the amount is written back from the text the box was showing.
        e.box(1)->setText(QStringLiteral("Zahl geändert"));
        ASSERT_TRUE(e.Ausfuehren(QStringLiteral("1")));
        EXPECT_EQ(kunde(id).first().decimal(QStringLiteral("KreditLimit")), Decimal::fromDouble(c.stored));
    }
}

// What the check lets pass when a number box is left is what the save stores, and what it
// refuses the save refuses too: both read the box with one parser. The box is left by a real
// focus change, as a person leaves it.
TEST_F(Frame, TheCheckOnLeavingANumberBoxAndTheSaveReadTheSameNumbers)
{
    const struct {
        const char* typed;
        // The first three spellings all mean 1234.56, which is 1,234,560,000 millionths; the other
        // four are refused.
        std::optional<Decimal> stored; // nothing: refused
    } cases[] = {
        { "1.234,56", Decimal::fromUnits(1'234'560'000) },
        { "1234,56", Decimal::fromUnits(1'234'560'000) },
        { "1234.56", Decimal::fromUnits(1'234'560'000) },
        { "1e3", std::nullopt },
        { "1,2,3", std::nullopt },
        { "12a", std::nullopt },
        { "1,234.56", std::nullopt },
    };
    qint32 id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        auto& w = open(true);
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        // Without an active window the focus change below would not take place as it does for a
        // user.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // A key of its own for each case, so kunde(id) finds this case's row or none.
        w.box(0)->setText(QString::number(++id));
        w.box(1)->setText(QStringLiteral("Kunde"));
        // The keys and the focus go to the line edit inside the text box.
        QWidget* editor = w.box(2)->lineEdit();
        editor->setFocus();
        QTest::keyClicks(editor, typed);
        // Cleared just before the box is left, so whatever is recorded next comes from the check
        // on leaving.
        dialogs.clear();
        w.box(3)->lineEdit()->setFocus(); // leaves the number box
        QApplication::processEvents();

        EXPECT_EQ(w.box(2)->text(), typed) << "the entry stays as typed";
        const bool refusedAtTheBox = !dialogs.messages().isEmpty();
        EXPECT_EQ(refusedAtTheBox, !c.stored.has_value());
        if (refusedAtTheBox) {
            EXPECT_EQ(dialogs.messages(), QStringList { meldung(15) });
            EXPECT_TRUE(editor->hasFocus()) << "the box takes the focus back";
        }

        // The save has to report the bad number itself, so the message from leaving the box must
        // not be counted again.
        dialogs.clear();
        EXPECT_EQ(w.Speichern(), c.stored.has_value());
        const db::RowSet rs = kunde(id);
        if (c.stored) {
            ASSERT_EQ(rs.size(), 1);
            EXPECT_EQ(rs.first().decimal(QStringLiteral("KreditLimit")), *c.stored);
        } else {
            EXPECT_EQ(dialogs.messages(), QStringList { meldung(15) });
            EXPECT_EQ(rs.size(), 0);
            EXPECT_EQ(w.box(2)->text(), typed);
        }
    }
}

// List cells show decimals in the notation the boxes read, with thousands grouped.
TEST_F(Frame, ListCellsShowDecimalsInGermanNotation)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = { { "2.5", "2,5" }, { "1234.5", "1.234,5" }, { "0.05", "0,05" }, { "-1234567.25", "-1.234.567,25" },
        { "1000", "1.000" } };
    qint32 id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // parseC reads the point as the decimal sign, so "1234.5" is stored as 1234.5 and the list
        // has to turn it into "1.234,5".
        exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1, KreditLimit) VALUES (1, ?, 'Zahl', ?)"),
            { ++id, *Decimal::parseC(QString::fromLatin1(c.stored)) });
        auto& w = open(false);
        ASSERT_TRUE(w.Datensatzsuchen(id));
        auto* liste = w.control<ui::ListView>(QStringLiteral("lvLimit"));
        // The list is queried for the shown customer, so earlier cases' rows must not appear in
        // it.
        ASSERT_EQ(liste->rowCount(), 1);
        // Column 0 is Kreditlimit, the one column defined for the list; the selected KundenID is
        // not shown.
        EXPECT_EQ(liste->text(0, 0), QString::fromUtf8(c.shown));
    }
}

// The window finds the controls of its fields once and keeps them while its controls stay the
// same: a control that takes the place of another of the same name shows the next row, and what
// is typed into it counts as a change.
TEST_F(Frame, AControlPutInThePlaceOfAFieldsControlShowsTheNextRowAndItsChanges)
{
    exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1) VALUES (1, 10, 'Zehn'), (1, 20, 'Zwanzig')"));
    auto& w = open(false);
    ASSERT_EQ(w.box(1)->text(), QStringLiteral("Zehn"));
    ASSERT_FALSE(w.geaendert());

    ui::TextBox* alt = w.box(1);
    auto* neu = ui::makeControl<ui::TextBox>(&w, QStringLiteral("txtDaten"), 1);
    // replaceWidget hands the old layout item to the caller, who must delete it. The old box
    // itself is deleted separately, after which one control is left with the name txtDaten(1).
    delete w.layout()->replaceWidget(alt, neu);
    delete alt;
    ASSERT_EQ(w.box(1), neu);

    // Direction 2 moves to the next record, 0 to the first.
    w.Navigieren(2);
    EXPECT_EQ(neu->text(), QStringLiteral("Zwanzig"));
    // Filling the new box from the row is not a change by the user; the setText that follows is.
    EXPECT_FALSE(w.geaendert());
    neu->setText(QStringLiteral("Zwanzig und mehr"));
    EXPECT_TRUE(w.geaendert());

    // A box given the name of a field's control later takes that place too.
    neu->setObjectName(QStringLiteral("txtAnders"));
    // Made under another name and renamed afterwards, so the window must notice a new name and not
    // just a new control. The former box gave up the name first, so it is never held twice.
    auto* umbenannt = ui::makeControl<ui::TextBox>(&w, QStringLiteral("txtAnders"), 7);
    umbenannt->setObjectName(QStringLiteral("txtDaten(1)"));
    w.Navigieren(0);
    EXPECT_EQ(umbenannt->text(), QStringLiteral("Zehn"));
    EXPECT_EQ(neu->text(), QStringLiteral("Zwanzig und mehr")) << "no longer the field's control";
}
