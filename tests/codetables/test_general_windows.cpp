/*
 * Runs one scenario over the general code-table windows, driven by a table of cases, and adds
 * tests for their special rules. windowCases() describes each window by its table, key column,
 * number range and inputs; the main test takes a row through create, find, change, lock and delete
 * and reads the database after each change. The steps depend on one another: the number drawn at
 * creation is the key for what follows, and changing, locking and deleting act on the row still
 * shown. The other tests cover missing mandatory fields, the window for change reasons and windows
 * without a search.
 */
#include "general_fixture.h"
#include "ui/Colors.h"

#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::GeneralTablesTest;

using GeneralWindows = GeneralTablesTest;

namespace {

// named() fills this struct by position, so the order of the fields matters. input and stored are
// separate lists because text typed into a control is checked under a column name, and some typed
// values are not compared at all.
struct WindowCase {
    const char* window;
    const char* table;
    const char* keyColumn;
    // Name of the number range; its value is the last number drawn, so a new row gets that value
    // plus one.
    const char* range;
    const char* searchKey; // nullptr: edit kind 36, reached by navigation
    QList<std::pair<QString, QString>> input; // control, text typed in create mode
    QList<std::pair<QString, QString>> stored; // column, text expected in the new row
    QString emptyText; // a column an empty box stores as ""
    std::pair<QString, QString> change; // control and new text in edit mode
    QString changedColumn;
};

QList<WindowCase> windowCases()
{
    // Builds the case shared by windows with a name in txtDaten(1). A mandatory description is
    // typed into txtDaten(2) and compared, line break included; an optional one is left empty and
    // named in emptyText, so its column must hold "" and not NULL.
    const auto named = [](const char* window, const char* table, const char* key, const char* range, const char* searchKey,
                           const char* nameColumn, bool descriptionMandatory) {
        WindowCase c { window, table, key, range, searchKey, {}, {}, {}, {}, QString::fromLatin1(nameColumn) };
        c.input = { { QStringLiteral("txtDaten(1)"), QStringLiteral("Neuer Eintrag") } };
        c.stored = { { QString::fromLatin1(nameColumn), QStringLiteral("Neuer Eintrag") } };
        if (descriptionMandatory) {
            c.input.append({ QStringLiteral("txtDaten(2)"), QStringLiteral("Zeile eins\nZeile zwei") });
            c.stored.append({ QStringLiteral("Beschreibung"), QStringLiteral("Zeile eins\nZeile zwei") });
        } else {
            c.emptyText = QStringLiteral("Beschreibung");
        }
        // The new text goes to the name box, which matches changedColumn as set above. A case that
        // moves the change to another box has to override both, or the test looks for the text in
        // the wrong column.
        c.change = { QStringLiteral("txtDaten(1)"), QStringLiteral("Geänderter Eintrag") };
        return c;
    };
    // searchKey is compared literally with the table name the search receives, so the dbo. prefix
    // must stand exactly where the window passes it and be absent for Aenderungsgruende.
    QList<WindowCase> cases = {
        named("frmAbteilungen", "Abteilungen", "AbteilungID", "abtei", "dbo.Abteilungen", "Abteilung", true),
        named("frmAenderungsgruende", "Aenderungsgruende", "AenderungsgrundID", "aende", "Aenderungsgruende", "Aenderungsgrund",
            true),
        named("frmAnwendergruppen", "Anwendergruppen", "AnwendergruppeID", "angrp", nullptr, "Anwendergruppe", true),
        named("frmPersonalgruppen", "Personalgruppen", "PersonalgruppeID", "pgrup", nullptr, "Personalgruppe", false),
        named("frmSperrgruende", "Sperrgruende", "SperrgrundID", "sperr", nullptr, "Sperrgrund", false),
        named("frmBranchen", "Branchen", "BrancheID", "branc", "dbo.Branchen", "Branche", false),
        named("frmVerband", "Verbaende", "VerbandID", "verba", nullptr, "Verband", false),
        named("frmKundengruppen", "Kundengruppen", "KundengruppeID", "kdgrp", nullptr, "Kundengruppe", false),
        named("frmLieferantengruppen", "Lieferantengruppen", "LieferantengruppeID", "lfgru", "dbo.Lieferantengruppen",
            "Lieferantengruppe", false),
        named("frmAuftragsarten", "Auftragsarten", "AuftragsartID", "auart", "dbo.Auftragsarten", "Auftragsart", true),
    };

    WindowCase sonder = named("frmSondertexte", "Sondertexte", "SondertextID", "sonde", nullptr, "Sondertext", false);
    // Valid-from comes before valid-to because typing valid-from can move valid-to. The later date
    // then raises no message, and info(0) stays the only one after the save.
    sonder.input.append({ QStringLiteral("txtDatum(0)"), QStringLiteral("15.01.2027") });
    sonder.input.append({ QStringLiteral("txtDatum(1)"), QStringLiteral("01.02.2027") });
    sonder.change = { QStringLiteral("txtDaten(2)"), QStringLiteral("Lieferung frei Haus") };
    sonder.changedColumn = QStringLiteral("Beschreibung");
    cases.append(sonder);

    WindowCase kopf = named("frmKopfFusstexte", "KopfFusstexte", "KopfFusstextID", "kopf", nullptr, "KopfFusstext", false);
    kopf.input.append({ QStringLiteral("txtDaten(4)"), QStringLiteral("Mit freundlichen Grüßen") });
    kopf.stored.append({ QStringLiteral("Fusstext"), QStringLiteral("Mit freundlichen Grüßen") });
    // named() had put Beschreibung here; in this window the header text is the box left empty at
    // creation and filled by the later change.
    kopf.emptyText = QStringLiteral("Kopftext");
    kopf.change = { QStringLiteral("txtDaten(2)"), QStringLiteral("Sehr geehrte Damen und Herren,") };
    kopf.changedColumn = QStringLiteral("Kopftext");
    cases.append(kopf);
    return cases;
}

} // namespace

// Every window of the group, through its controls: a new row with the next number and the audit
// columns, found again in edit mode, changed, locked and deleted.
TEST_F(GeneralWindows, CreateFindChangeLockAndDeleteInEveryWindow)
{
    for (const WindowCase& c : windowCases()) {
        SCOPED_TRACE(c.window);
        const QString name = QString::fromLatin1(c.window);
        const QString table = QString::fromLatin1(c.table);
        const QString keyColumn = QString::fromLatin1(c.keyColumn);
        // Table and column names cannot be bound as parameters, so they are joined in from the
        // constants of the case; only the id is bound.
        const auto row = [&](qint64 id) {
            return db().query(u"SELECT * FROM " + table + u" WHERE Mandant = 1 AND " + keyColumn + u" = ?", { id });
        };
        // Read before the create: after one successful save the range must stand at this value
        // plus one, and the new row must carry that number.
        const qint64 before = range(QString::fromLatin1(c.range)).toLongLong();

        // create
        open(name, true);
        for (const auto& [control, value] : c.input)
            type(control, value);
        // One second is taken off so that a DatumAnlage stored without its fraction of a second
        // still counts as not earlier than start.
        const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
        function(QStringLiteral("1"));
        ASSERT_EQ(shownMessages(), QStringList { info(0) });
        const qint64 id = before + 1;
        EXPECT_EQ(range(QString::fromLatin1(c.range)).toLongLong(), id);
        db::RowSet saved = row(id);
        ASSERT_EQ(saved.size(), 1);
        for (const auto& [column, value] : c.stored)
            EXPECT_EQ(saved.first().text(column), value) << column.toStdString();
        if (!c.emptyText.isEmpty()) {
            EXPECT_FALSE(saved.first().isNull(c.emptyText)) << "an empty box stores the empty text";
            EXPECT_EQ(saved.first().text(c.emptyText), QString());
        }
        EXPECT_EQ(saved.first().text(QStringLiteral("Anwender")), QStringLiteral("mueller"));
        EXPECT_GE(saved.first().date(QStringLiteral("DatumAnlage")), start);
        EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QString::number(id));

        // find in edit mode
        open(name, false);
        if (c.searchKey) {
            search.answerSearch(QString::number(id));
            function(QStringLiteral("5"));
            ASSERT_FALSE(search.asked().isEmpty());
            EXPECT_EQ(search.asked().last().strTabelle, QString::fromLatin1(c.searchKey));
        } else {
            nav(3); // the newest row is the last
        }
        ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QString::number(id));
        EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Neuer Eintrag"));

        // change
        type(c.change.first, c.change.second);
        // info(1) reports a change where the create gave info(0), so a save in edit mode that
        // inserted a second row would be noticed.
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { info(1) });
        saved = row(id);
        EXPECT_EQ(saved.first().text(c.changedColumn), c.change.second);
        EXPECT_EQ(saved.first().text(QStringLiteral("AenderungsAnwender")), QStringLiteral("mueller"));
        EXPECT_TRUE(saved.first().date(QStringLiteral("DatumAenderung")).isValid());
        EXPECT_EQ(range(QString::fromLatin1(c.range)).toLongLong(), id) << "a change draws no number";

        // lock
        click(QStringLiteral("chkSperreJN"));
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { info(1) });
        saved = row(id);
        EXPECT_TRUE(saved.first().boolean(QStringLiteral("SperreJN")));
        EXPECT_TRUE(saved.first().date(QStringLiteral("DatumSperre")).isValid());

        // delete
        dialogs.answerYes(meldung(17));
        function(QStringLiteral("2"));
        EXPECT_EQ(shownMessages(), QStringList { info(2) });
        EXPECT_TRUE(row(id).isEmpty());
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

// Each case leaves one mandatory box empty. The save must stop with critical(11) alone, add no row
// and colour that box.
TEST_F(GeneralWindows, MissingMandatoryFieldStopsTheSave)
{
    struct Case {
        const char* window;
        const char* table;
        QList<std::pair<QString, QString>> input;
        QString marked; // the box coloured as missing
    };
    // In the first three cases the description is missing. frmKundengruppen gets only a
    // description and frmSondertexte nothing at all, so there the name is the box to be marked.
    const Case cases[] = {
        { "frmAbteilungen", "Abteilungen", { { QStringLiteral("txtDaten(1)"), QStringLiteral("Einkauf") } },
            QStringLiteral("txtDaten(2)") },
        { "frmAnwendergruppen", "Anwendergruppen", { { QStringLiteral("txtDaten(1)"), QStringLiteral("Lager") } },
            QStringLiteral("txtDaten(2)") },
        { "frmAuftragsarten", "Auftragsarten", { { QStringLiteral("txtDaten(1)"), QStringLiteral("Muster") } },
            QStringLiteral("txtDaten(2)") },
        { "frmKundengruppen", "Kundengruppen", { { QStringLiteral("txtDaten(2)"), QStringLiteral("ohne Namen") } },
            QStringLiteral("txtDaten(1)") },
        { "frmSondertexte", "Sondertexte", {}, QStringLiteral("txtDaten(1)") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const QString count = u"SELECT COUNT(*) FROM " + QString::fromLatin1(c.table);
        const qint64 rows = db().scalar(count).toLongLong();
        open(QString::fromLatin1(c.window), true);
        for (const auto& [control, value] : c.input)
            type(control, value);
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { critical(11) });
        EXPECT_EQ(db().scalar(count).toLongLong(), rows);
        EXPECT_EQ(box(c.marked)->backColor(), ui::mandatoryYellow());
    }
}

// A window that maintains the reasons themselves must save without asking for one. Row 900 is
// reached with the single queued search answer, so a question for a reason would find none left.
TEST_F(GeneralWindows, ChangeReasonsAreChangedWithoutAskingForAReason)
{
    exec(QStringLiteral("INSERT INTO Aenderungsgruende (Mandant, AenderungsgrundID, Aenderungsgrund, Beschreibung) "
                        "VALUES (1, 900, 'Test', 'Testgrund')"));
    open(QStringLiteral("frmAenderungsgruende"), false, true);
    search.answerSearch(QStringLiteral("900"));
    function(QStringLiteral("5"));
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("900"));
    EXPECT_EQ(window->control(QStringLiteral("txtStatus(4)")), nullptr) << "the window has no reason box";
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("Testgrund, geändert"));
    function(QStringLiteral("1")); // the scripted search fails the test if a reason were asked
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    // Read from the table and not from the box, which would show the typed text even if nothing
    // had been saved.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT Beschreibung FROM Aenderungsgruende WHERE Mandant = 1 AND AenderungsgrundID = 900"))
            .toString(),
        QStringLiteral("Testgrund, geändert"));
}

// The seven names are those with a null searchKey in windowCases(); a window that changes its edit
// kind has to change in both places.
TEST_F(GeneralWindows, EditKind36OffersNoSearch)
{
    for (const char* name : { "frmAnwendergruppen", "frmPersonalgruppen", "frmSperrgruende", "frmVerband", "frmKundengruppen",
             "frmSondertexte", "frmKopfFusstexte" }) {
        SCOPED_TRACE(name);
        auto& w = open(QString::fromLatin1(name), false);
        EXPECT_EQ(w.intFunktionsbox, 36);
        // Ausfuehren() is called directly because its return value matters: false means function
        // "5" was not carried out. The empty asked() list confirms that no search was started.
        EXPECT_FALSE(w.Ausfuehren(QStringLiteral("5")));
        EXPECT_TRUE(search.asked().isEmpty());
    }
}
