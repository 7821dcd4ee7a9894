/*
 * Compares the menu tables and their stored procedures with the key table in code, all through the
 * database the fixture provides. The first two tests read only the base tables MenueStruktur and
 * Menue; the others call procedures and read back MenuePersonal, where a row is addressed by
 * Mandant, PersonalID and keyName. Defaults flow from Menue into those personal rows, so the
 * checks on Menue cover what a new person receives. Each test that writes adds a person number of
 * its own (7, 8 or 9). Keys, captions and positions are expected literally, so a change to the
 * menu data can require a change here.
 */
#include "shell/menu/MenuKeys.h"
#include "shell/menu/MenuModel.h"
#include "test_menu_fixture.h"

#include <QSet>

using namespace tarvik;
using namespace tarvik::shell;
using tarvik::test::MenuDbTest;

namespace {

// The keys that only an administrator needs: a new person gets them disabled.
const QStringList kAdminKeys = { QStringLiteral("keyMenueRechte"), QStringLiteral("keySystemDatabaseAdmin"),
    QStringLiteral("keySystemDatabaseBackup"), QStringLiteral("keySystemSetup") };

// Columns whose values a new person's row takes over from Menue. One name is used to read both
// rows, so it has to exist in both tables. KeyCode belongs here too, although it holds a number or
// Null and not a flag.
const QStringList kFlagColumns
    = { QStringLiteral("AktiviertJN"), QStringLiteral("AenderungsgrundJN"), QStringLiteral("SichtbarJN"),
          QStringLiteral("InNaviJN"), QStringLiteral("bolBold"), QStringLiteral("bolSTRG"), QStringLiteral("bolAlt"),
          QStringLiteral("KeyCode"), QStringLiteral("cBar"), QStringLiteral("cBarText"), QStringLiteral("cBarIndex") };

// A person number counts only together with its Mandant, so both are bound. The other procedure
// calls build their own lists because they need further parameters.
db::Params person(qint32 mandant, qint32 personalId)
{
    return { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@PersonalID"), personalId } };
}

} // namespace

// The menu tables must carry a caption column for every language key: the build reads the
// column named by the session language, and a language key whose column is missing would
// always fall back.
TEST_F(MenuDbTest, MenuTablesHaveACaptionColumnForEveryLanguageKey)
{
    for (const QString& table : { QStringLiteral("MenueStruktur"), QStringLiteral("Menue") }) {
        QSet<QString> columns;
        // Only the column names are folded to upper case, so a column spelled "de" still satisfies
        // the code "DE". The language codes are compared as they are and therefore have to be
        // upper case.
        for (const QString& c : db().columns(table))
            columns.insert(c.toUpper());
        for (const QString& code : MenuKeys::languageCodes())
            EXPECT_TRUE(columns.contains(code)) << table.toStdString() << " lacks " << code.toStdString();
    }
}

// Every key of the dispatcher is an entry of the menu, every entry of the menu is a key or a
// heading with sub-items, and the defaults make sense for the key they belong to.
TEST_F(MenuDbTest, BaseRowsHoldEveryKeyWithCaptionsAndSensibleDefaults)
{
    const db::RowSet groups = db().query(QStringLiteral("SELECT * FROM MenueStruktur"));
    const db::RowSet entries = db().query(QStringLiteral("SELECT * FROM Menue"));
    // Without groups the loop below would pass with nothing checked. An empty Menue needs no such
    // guard, because the search for the dispatcher's keys among the entries would then fail.
    ASSERT_FALSE(groups.isEmpty());
    QSet<QString> groupKeys, entryKeys, parents;
    for (const db::Row g : groups) {
        groupKeys.insert(g.text(QStringLiteral("keyStruktur")));
        EXPECT_FALSE(g.text(QStringLiteral("DE")).isEmpty());
        EXPECT_FALSE(g.text(QStringLiteral("GB")).isEmpty());
    }
    // This pass only collects. The query has no ORDER BY, so a heading may come before or after
    // its sub-items, and parents must be complete before the second pass asks whether a heading
    // has any.
    for (const db::Row e : entries) {
        entryKeys.insert(e.text(QStringLiteral("keyName")));
        // An entry without a keyParent names no heading and adds nothing to the set.
        if (!e.isNull(QStringLiteral("keyParent")))
            parents.insert(e.text(QStringLiteral("keyParent")));
    }
    // This covers the direction from key to entry; the second pass over the entries covers the way
    // back with MenuKeys::find.
    for (const MenuKey& k : MenuKeys::all())
        EXPECT_TRUE(entryKeys.contains(k.key)) << "no menu entry for " << k.key.toStdString();

    for (const db::Row e : entries) {
        const QString key = e.text(QStringLiteral("keyName"));
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(groupKeys.contains(key)) << "an entry key that is also a group key";
        for (const QString& lang : { QStringLiteral("DE"), QStringLiteral("GB") }) {
            const QString caption = e.text(lang);
            // Trimmed first, so a caption made of blanks counts as missing.
            EXPECT_FALSE(caption.trimmed().isEmpty()) << lang.toStdString();
            // The dispatcher takes a trailing mark in the text as the request for a change reason.
            // A stored mark would therefore ask for one even where AenderungsgrundJN is off.
            EXPECT_FALSE(caption.endsWith(u'°')) << "the mark is added by the build, not stored";
        }
        const MenuKey* k = MenuKeys::find(key);
        // No key found means a heading, such as mnuAdressenKunden. The dispatcher refuses such a
        // name as an unknown key, so a tool-bar button for it would open nothing.
        if (k == nullptr) {
            EXPECT_TRUE(parents.contains(key)) << "neither a menu key nor a heading with sub-items";
            EXPECT_FALSE(e.boolean(QStringLiteral("cBar"))) << "a heading cannot be a tool-bar button";
        } else {
            EXPECT_FALSE(parents.contains(key)) << "a key with sub-items cannot be chosen in the menu bar";
        }
        // A change-reason mark only where the dispatcher passes it on to the window.
        if (e.boolean(QStringLiteral("AenderungsgrundJN"))) {
            // Stops the test for a heading that carries the mark, because the next line
            // dereferences k.
            ASSERT_NE(k, nullptr);
            EXPECT_TRUE(k->kind == MenuKeyKind::Window && k->setsChangeReason);
        }
        // A default shortcut must be one the build turns into a key sequence.
        if (!e.isNull(QStringLiteral("KeyCode"))) {
            // A Null KeyCode means no shortcut and is skipped above. Once a code is stored, an
            // empty result would leave the entry with a shortcut that does nothing.
            EXPECT_FALSE(MenuBuilder::shortcut(
                e.integer(QStringLiteral("KeyCode")), e.boolean(QStringLiteral("bolSTRG")), e.boolean(QStringLiteral("bolAlt")))
                             .isEmpty());
        }
        // A default tool-bar button has no icon, so it needs a caption.
        if (e.boolean(QStringLiteral("cBar"))) {
            EXPECT_FALSE(e.text(QStringLiteral("cBarText")).isEmpty());
        }
        // The comparison works in both directions: keyMenueRechte is in kAdminKeys and has to be
        // disabled, keyArtikelstamm is not and has to be enabled. Headings are held to the same
        // rule.
        EXPECT_EQ(e.boolean(QStringLiteral("AktiviertJN")), !kAdminKeys.contains(key));
    }
}

// A new person gets one row per menu entry with the defaults of the menu table; calling the
// procedure again leaves rows the person's administrator has changed as they are.
TEST_F(MenuDbTest, NewPersonGetsTheDefaultRowsOnce)
{
    addPerson(7);
    db().call(QStringLiteral("zrp_MenuePersonalAnlegen"),
        { { QStringLiteral("@Mandant"), kMandant }, { QStringLiteral("@PersonalID"), 7 },
            { QStringLiteral("@Anwender"), QStringLiteral("chef") } });

    // Both queries sort by keyName, so that row i of one result belongs to the same key as row i
    // of the other.
    const db::RowSet defaults = db().query(QStringLiteral("SELECT * FROM Menue ORDER BY keyName"));
    const db::RowSet rows = db().query(
        QStringLiteral("SELECT * FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? ORDER BY keyName"), { kMandant, 7 });
    // The loop runs over rows but also indexes defaults, so different sizes have to end the test
    // here.
    ASSERT_EQ(rows.size(), defaults.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const db::Row d = defaults.row(i), r = rows.row(i);
        // A shifted pair would make the column checks compare two different entries, so the test
        // stops at the first mismatch.
        ASSERT_EQ(r.text(QStringLiteral("keyName")), d.text(QStringLiteral("keyName")));
        for (const QString& c : kFlagColumns)
            EXPECT_TRUE(db::values::same(r.value(c), d.value(c)))
                << r.text(QStringLiteral("keyName")).toStdString() << " " << c.toStdString();
        // The user name comes from the call and not from Menue, which is why it is checked apart
        // from the copied columns.
        EXPECT_EQ(r.text(QStringLiteral("Anwender")), QStringLiteral("chef"));
        EXPECT_TRUE(r.date(QStringLiteral("DatumAnlage")).isValid());
    }

    // Prepares two cases for the second call: a row that differs from its default and a row that
    // is gone. keyArtikelstamm is enabled by default, so an overwritten row would read true again.
    setRow(7, QStringLiteral("keyArtikelstamm"), { { QStringLiteral("AktiviertJN"), 0 }, { QStringLiteral("bolBold"), 0 } });
    removeRow(7, QStringLiteral("keyLaender"));
    db().call(QStringLiteral("zrp_MenuePersonalAnlegen"),
        { { QStringLiteral("@Mandant"), kMandant }, { QStringLiteral("@PersonalID"), 7 },
            { QStringLiteral("@Anwender"), QStringLiteral("chef") } });
    const db::RowSet changed = db().query(QStringLiteral("SELECT * FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? "
                                                         "AND keyName = ?"),
        { kMandant, 7, QStringLiteral("keyArtikelstamm") });
    EXPECT_FALSE(changed.first().boolean(QStringLiteral("AktiviertJN")));
    // Counting tells three results apart: 0 means the row was not restored, 1 is right, and 2
    // would mean the call added a duplicate.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? AND "
                                         "keyName = ?"),
                      { kMandant, 7, QStringLiteral("keyLaender") })
                  .toInt(),
        1)
        << "a missing row is created again";
}

// The demo administrator has every key enabled and shown, the administrative tools too; an
// ordinary new person has those disabled.
TEST_F(MenuDbTest, DemoAdministratorHasTheFullMenu)
{
    // Nothing in this test creates the administrator's rows; they have to exist once the fixture
    // is set up.
    const db::RowSet rows = db().query(
        QStringLiteral("SELECT keyName, AktiviertJN, SichtbarJN FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ?"),
        { kMandant, kAdmin });
    // The loop sees only rows that exist. The collected names let the check after it notice a key
    // without a row.
    QSet<QString> keys;
    for (const db::Row r : rows) {
        keys.insert(r.text(QStringLiteral("keyName")));
        EXPECT_TRUE(r.boolean(QStringLiteral("AktiviertJN"))) << r.text(QStringLiteral("keyName")).toStdString();
        EXPECT_TRUE(r.boolean(QStringLiteral("SichtbarJN"))) << r.text(QStringLiteral("keyName")).toStdString();
    }
    for (const MenuKey& k : MenuKeys::all())
        EXPECT_TRUE(keys.contains(k.key)) << k.key.toStdString();

    addPerson(8);
    // @Anwender names who creates the rows and passes on no rights: with "admin" given here, the
    // administrative keys still come out disabled.
    db().call(QStringLiteral("zrp_MenuePersonalAnlegen"),
        { { QStringLiteral("@Mandant"), kMandant }, { QStringLiteral("@PersonalID"), 8 },
            { QStringLiteral("@Anwender"), QStringLiteral("admin") } });
    for (const QString& key : kAdminKeys)
        EXPECT_FALSE(db().scalar(QStringLiteral("SELECT AktiviertJN FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? "
                                                "AND keyName = ?"),
                             { kMandant, 8, key })
                         .toBool())
            << key.toStdString();
}

// The rights editor's procedures: rows of one group (created where missing, then listed with
// each item followed by its sub-items), saving one row, the next tool-bar position, reset.
TEST_F(MenuDbTest, RightsEditorProceduresCreateListSaveAndReset)
{
    // The steps below build on each other for person 9: no rows, one group's rows, a changed row,
    // a cleared row, then the reset. Moving a block changes what the later ones find.
    addPerson(9);
    // The procedures take the group's number, so it is looked up by its key and not written down
    // as a fixed value.
    const qint64 adressen
        = db().scalar(QStringLiteral("SELECT keyID FROM MenueStruktur WHERE keyStruktur = ?"), { QStringLiteral("mnuAdressen") })
              .toLongLong();
    const db::Params list { { QStringLiteral("@Mandant"), kMandant }, { QStringLiteral("@PersonalID"), 9 },
        { QStringLiteral("@keyMenueID"), adressen } };
    // A group that exists but has no rows for this person gives an empty list and no error, unlike
    // the unknown number 999 further down.
    EXPECT_TRUE(db().call(QStringLiteral("zrp_MenuePersonalAnzeigen"), list).isEmpty());

    db().call(QStringLiteral("zrp_PersonalMenueAnlegen"),
        { { QStringLiteral("@keyMenueID"), adressen }, { QStringLiteral("@Mandant"), kMandant },
            { QStringLiteral("@PersonalID"), 9 }, { QStringLiteral("@User"), QStringLiteral("admin") } });
    // Only that group's rows were created.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? AND keyName = ?"),
                { kMandant, 9, QStringLiteral("keyArtikelstamm") })
            .toInt(),
        0);
    const db::RowSet rows = db().call(QStringLiteral("zrp_MenuePersonalAnzeigen"), list);
    QStringList order;
    for (const db::Row r : rows)
        order.append(r.text(QStringLiteral("keyName")));
    // A heading is followed by its sub-items before the next item of the group starts. Sorted by
    // keyName alone, the names beginning with "key" would come before those beginning with "mnu".
    const QStringList expectedStart = { QStringLiteral("mnuAdressenKunden"), QStringLiteral("keyAdressenKunden"),
        QStringLiteral("keyAdressenKundenAnsprechpartner"), QStringLiteral("keyAdressenKundenLieferadressen"),
        QStringLiteral("keyAdressenInteressenten"), QStringLiteral("mnuAdressenLieferanten") };
    // Six rows are needed for the comparison, and the later access to the first two rows relies on
    // them as well. Only the start of the list is fixed, so entries further down may change.
    ASSERT_GE(order.size(), expectedStart.size());
    EXPECT_EQ(order.mid(0, expectedStart.size()), expectedStart);
    EXPECT_TRUE(order.contains(QStringLiteral("keyAdressenGoogle")));
    // Ebene is the nesting depth: 1 for the heading mnuAdressenKunden, 2 for keyAdressenKunden
    // below it.
    EXPECT_EQ(rows.first().integer(QStringLiteral("Ebene")), 1);
    EXPECT_EQ(rows.row(1).integer(QStringLiteral("Ebene")), 2);
    EXPECT_EQ(rows.row(1).text(QStringLiteral("DE")), QStringLiteral("&Kundenstamm"));

    // A group number that does not exist is an error, not an empty success.
    EXPECT_THROW(db().call(QStringLiteral("zrp_MenuePersonalAnzeigen"),
                     { { QStringLiteral("@Mandant"), kMandant }, { QStringLiteral("@PersonalID"), 9 },
                         { QStringLiteral("@keyMenueID"), 999 } }),
        db::DbError);

    // The group's only default tool-bar button sits at position 1.
    const auto maxPos = [&]() {
        // Runs the procedure anew each time, so the answer follows the rows: 1 after the group is
        // created, 6 after the save, 5 after the reset.
        return db().call(QStringLiteral("zrp_MenueMaxPosOnIndex"), person(kMandant, 9)).first().value(QStringLiteral("MaxPos"));
    };
    EXPECT_EQ(maxPos().toInt(), 1) << "keyAdressenKunden is a default button at position 1";

    // Several parameters are named differently from the column they fill: @AenderungJN goes to
    // AenderungsgrundJN, @bolToolbar to cBar and @User to AenderungsAnwender. The flags for change
    // reason, navigation, bold and tool bar are the opposite of this entry's defaults, so the
    // reset has something to undo.
    const db::Params save { { QStringLiteral("@keyName"), QStringLiteral("keyAdressenInteressenten") },
        { QStringLiteral("@Mandant"), kMandant }, { QStringLiteral("@PersonalID"), 9 }, { QStringLiteral("@SichtbarJN"), true },
        { QStringLiteral("@AenderungJN"), true }, { QStringLiteral("@AktiviertJN"), false },
        { QStringLiteral("@InNaviJN"), false }, { QStringLiteral("@bolBold"), true }, { QStringLiteral("@bolSTRG"), true },
        { QStringLiteral("@bolAlt"), false }, { QStringLiteral("@bolToolbar"), true },
        { QStringLiteral("@cBarText"), QStringLiteral("Int.") }, { QStringLiteral("@cBarIndex"), 6 },
        { QStringLiteral("@pfad"), QStringLiteral("/icons/int.ico") },
        { QStringLiteral("@dateiname"), QStringLiteral("int.ico") }, { QStringLiteral("@keycode"), 73 },
        { QStringLiteral("@User"), QStringLiteral("chef") } };
    db().call(QStringLiteral("zrp_MenuePersonalBearbeiten"), save);
    const auto stored = [&](const QString& key) {
        return db().query(QStringLiteral("SELECT * FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? AND keyName = ?"),
            { kMandant, 9, key });
    };
    {
        const db::RowSet s = stored(QStringLiteral("keyAdressenInteressenten"));
        const db::Row r = s.first();
        EXPECT_TRUE(r.boolean(QStringLiteral("AenderungsgrundJN")));
        EXPECT_FALSE(r.boolean(QStringLiteral("AktiviertJN")));
        EXPECT_FALSE(r.boolean(QStringLiteral("InNaviJN")));
        EXPECT_TRUE(r.boolean(QStringLiteral("bolBold")));
        EXPECT_TRUE(r.boolean(QStringLiteral("cBar")));
        EXPECT_EQ(r.text(QStringLiteral("cBarText")), QStringLiteral("Int."));
        EXPECT_EQ(r.integer(QStringLiteral("cBarIndex")), 6);
        EXPECT_EQ(r.text(QStringLiteral("Pfad")), QStringLiteral("/icons/int.ico"));
        EXPECT_EQ(r.integer(QStringLiteral("KeyCode")), 73);
        EXPECT_EQ(r.text(QStringLiteral("AenderungsAnwender")), QStringLiteral("chef"));
    }
    // The saved button at position 6 now lies beyond the default one at position 1.
    EXPECT_EQ(maxPos().toInt(), 6);

    // Empty texts and a key code of 0 are stored as Null.
    db::Params cleared = save;
    // Changes a copy, because save is used unchanged again for the unknown row and before the
    // reset.
    cleared.set(QStringLiteral("@cBarText"), QString())
        .set(QStringLiteral("@pfad"), QString())
        .set(QStringLiteral("@dateiname"), QString())
        .set(QStringLiteral("@keycode"), 0)
        .set(QStringLiteral("@bolToolbar"), false);
    db().call(QStringLiteral("zrp_MenuePersonalBearbeiten"), cleared);
    {
        const db::RowSet s = stored(QStringLiteral("keyAdressenInteressenten"));
        const db::Row r = s.first();
        for (const QString& c :
            { QStringLiteral("cBarText"), QStringLiteral("Pfad"), QStringLiteral("Dateiname"), QStringLiteral("KeyCode") })
            EXPECT_TRUE(r.isNull(c)) << c.toStdString();
    }

    // Saving a key the person has no row for fails instead of reporting success.
    db::Params other = save;
    // Only the rows of the address group were created for person 9, so keyArtikelstamm has none
    // yet, as the count of 0 above confirmed.
    other.set(QStringLiteral("@keyName"), QStringLiteral("keyArtikelstamm"));
    EXPECT_THROW(db().call(QStringLiteral("zrp_MenuePersonalBearbeiten"), other), db::DbError);

    // Reset: the presentation goes back to the defaults, the person's right stays, missing
    // rows come back.
    db().call(QStringLiteral("zrp_MenuePersonalBearbeiten"), save);
    // The full save just before this is needed: the cleared row already had Null in Pfad and
    // KeyCode and no tool-bar button, so those checks would pass without any reset.
    db().call(QStringLiteral("zrp_MenueBarSetDefault"),
        { { QStringLiteral("@Art"), 1 }, { QStringLiteral("@Mandant"), kMandant }, { QStringLiteral("@PersonalID"), 9 },
            { QStringLiteral("@User"), QStringLiteral("admin") } });
    {
        const db::RowSet s = stored(QStringLiteral("keyAdressenInteressenten"));
        const db::Row r = s.first();
        EXPECT_FALSE(r.boolean(QStringLiteral("AenderungsgrundJN")));
        EXPECT_TRUE(r.boolean(QStringLiteral("InNaviJN")));
        EXPECT_FALSE(r.boolean(QStringLiteral("bolBold")));
        EXPECT_FALSE(r.boolean(QStringLiteral("cBar")));
        EXPECT_TRUE(r.isNull(QStringLiteral("Pfad")));
        EXPECT_TRUE(r.isNull(QStringLiteral("KeyCode")));
        // The default for this key is enabled, so a value that is still false shows that the reset
        // left the right alone.
        EXPECT_FALSE(r.boolean(QStringLiteral("AktiviertJN"))) << "the right withdrawn stays withdrawn";
    }
    // This key lies outside the address group and had no row before, so the reset works on all
    // groups and not just the one listed.
    EXPECT_FALSE(stored(QStringLiteral("keyArtikelstamm")).isEmpty()) << "reset gives the person the whole menu";
    // The saved position 6 is gone, and the result is 5 instead of 1 because the default buttons
    // of the other groups now have rows too.
    EXPECT_EQ(maxPos().toInt(), 5);

    // Another person's rows are not touched.
    const db::RowSet admin
        = db().query(QStringLiteral("SELECT AktiviertJN FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? "
                                    "AND keyName = ?"),
            { kMandant, kAdmin, QStringLiteral("keyMenueRechte") });
    // An administrative key is chosen because its default is disabled: had the administrator's row
    // been overwritten with the defaults, it would read false.
    EXPECT_TRUE(admin.first().boolean(QStringLiteral("AktiviertJN")));

    // The same call with @Art 2 instead of 1 has to raise an error, so an unsupported value cannot
    // pass for a completed reset.
    EXPECT_THROW(db().call(QStringLiteral("zrp_MenueBarSetDefault"),
                     { { QStringLiteral("@Art"), 2 }, { QStringLiteral("@Mandant"), kMandant },
                         { QStringLiteral("@PersonalID"), 9 }, { QStringLiteral("@User"), QStringLiteral("admin") } }),
        db::DbError);
}
