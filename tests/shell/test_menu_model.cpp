#include "shell/menu/Dispatcher.h"
#include "shell/menu/MenuModel.h"
#include "test_menu_fixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tarvik;
using namespace tarvik::shell;
using tarvik::test::FakeWindows;
using tarvik::test::MenuDbTest;

namespace {

const MenuEntry* findEntry(const QList<MenuEntry>& entries, const QString& key)
{
    for (const MenuEntry& e : entries) {
        if (e.key == key)
            return &e;
        if (const MenuEntry* c = findEntry(e.children, key))
            return c;
    }
    return nullptr;
}

const MenuEntry* findEntry(const MenuModel& m, const QString& key)
{
    for (const MenuGroup& g : m.groups)
        if (const MenuEntry* e = findEntry(g.items, key))
            return e;
    return nullptr;
}

const MenuGroup* findGroup(const MenuModel& m, const QString& key)
{
    for (const MenuGroup& g : m.groups)
        if (g.key == key)
            return &g;
    return nullptr;
}

const ToolbarButton* findButton(const MenuModel& m, const QString& key)
{
    for (const ToolbarButton& b : m.toolbar)
        if (b.key == key)
            return &b;
    return nullptr;
}

const NavigationNode* findNode(const QList<NavigationNode>& nodes, const QString& key)
{
    for (const NavigationNode& n : nodes) {
        if (n.key == key)
            return &n;
        if (const NavigationNode* c = findNode(n.children, key))
            return c;
    }
    return nullptr;
}

QStringList keysOf(const QList<ToolbarButton>& buttons)
{
    QStringList k;
    for (const ToolbarButton& b : buttons)
        k.append(b.key);
    return k;
}

class MenuModelTest : public MenuDbTest {
protected:
    void SetUp() override
    {
        MenuDbTest::SetUp();
        windows.addAllExcept();
    }

    MenuModel build()
    {
        MenuBuilder builder(session, db(), dispatcher);
        return builder.buildMenu();
    }
    NavigationEntries entries(const QString& group)
    {
        MenuBuilder builder(session, db(), dispatcher);
        return builder.navigationEntries(group);
    }

    FakeWindows windows;
    Dispatcher dispatcher { session, windows.registry };
};

} // namespace

// Which view shows an entry, and whether it can be chosen there, for the flags of the person's
// row and whether the entry's window exists yet. Menu bar: hidden by SichtbarJN, disabled by
// AktiviertJN or a missing window. Tool bar: a button when shown and cBar, in the entry's state.
// Navigation: an item is listed only when shown, enabled and marked for the navigation; the
// sub-items below it are listed whatever their flags, disabled where they cannot be used.
TEST_F(MenuModelTest, FlagsDecideWhatEachViewShows)
{
    struct Case {
        const char* name;
        const char* key; // keyArtikelstamm: an item; keyAdressenKunden: a sub-item under a heading
        int aktiviert, sichtbar, inNavi, cBar;
        bool windowThere;
        bool menuVisible, menuEnabled, button, buttonEnabled, node, nodeEnabled;
    };
    const Case cases[] = {
        { "item, all on", "keyArtikelstamm", 1, 1, 1, 1, true, true, true, true, true, true, true },
        { "item disabled", "keyArtikelstamm", 0, 1, 1, 1, true, true, false, true, false, false, false },
        { "item hidden", "keyArtikelstamm", 1, 0, 1, 1, true, false, true, false, false, false, false },
        { "item not in navigation", "keyArtikelstamm", 1, 1, 0, 1, true, true, true, true, true, false, false },
        { "item without button", "keyArtikelstamm", 1, 1, 1, 0, true, true, true, false, false, true, true },
        { "item whose window is not there yet", "keyArtikelstamm", 1, 1, 1, 1, false, true, false, true, false, true, false },
        { "sub-item, all on", "keyAdressenKunden", 1, 1, 1, 1, true, true, true, true, true, true, true },
        { "sub-item hidden and disabled", "keyAdressenKunden", 0, 0, 0, 1, true, false, false, false, false, true, false },
        { "sub-item hidden but enabled", "keyAdressenKunden", 1, 0, 0, 0, true, false, true, false, false, true, true },
        { "sub-item disabled but shown", "keyAdressenKunden", 0, 1, 1, 1, true, true, false, true, false, true, false },
        { "sub-item whose window is not there yet", "keyAdressenKunden", 1, 1, 1, 1, false, true, false, true, false, true,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromLatin1(c.key);
        const QString window = MenuKeys::find(key)->window;
        setRow(kAdmin, key,
            { { QStringLiteral("AktiviertJN"), c.aktiviert }, { QStringLiteral("SichtbarJN"), c.sichtbar },
                { QStringLiteral("InNaviJN"), c.inNavi }, { QStringLiteral("cBar"), c.cBar } });
        if (c.windowThere)
            windows.add(window);
        else
            windows.registry.remove(window);

        const MenuModel m = build();
        ASSERT_EQ(m.status, BuildStatus::Built);
        const MenuEntry* e = findEntry(m, key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->visible, c.menuVisible);
        EXPECT_EQ(e->enabled, c.menuEnabled);
        const ToolbarButton* b = findButton(m, key);
        EXPECT_EQ(b != nullptr, c.button);
        if (b != nullptr) {
            EXPECT_EQ(b->enabled, c.buttonEnabled);
        }
        // The dispatcher refuses exactly what the person's row does not enable.
        EXPECT_EQ(m.rights.isEnabled(key), c.aktiviert == 1);

        const QString group
            = key == QLatin1String("keyArtikelstamm") ? QStringLiteral("mnuArtikel") : QStringLiteral("mnuAdressen");
        const NavigationEntries nav = entries(group);
        ASSERT_FALSE(nav.failure.has_value());
        const NavigationNode* n = findNode(nav.entries, key);
        EXPECT_EQ(n != nullptr, c.node);
        if (n != nullptr) {
            EXPECT_EQ(n->enabled, c.nodeEnabled);
            EXPECT_EQ(n->picture, key == QLatin1String("keyArtikelstamm") ? 28 : 29);
        }
    }
}

// An entry the person has no row for is in no view, and its key is not the person's.
TEST_F(MenuModelTest, EntryWithoutARowIsInNoView)
{
    removeRow(kAdmin, QStringLiteral("keyArtikelstamm"));
    removeRow(kAdmin, QStringLiteral("keyAdressenKunden"));
    const MenuModel m = build();
    for (const QString& key : { QStringLiteral("keyArtikelstamm"), QStringLiteral("keyAdressenKunden") }) {
        EXPECT_EQ(findEntry(m, key), nullptr);
        EXPECT_EQ(findButton(m, key), nullptr);
        EXPECT_FALSE(m.rights.hasRow(key));
    }
    EXPECT_EQ(findNode(entries(QStringLiteral("mnuArtikel")).entries, QStringLiteral("keyArtikelstamm")), nullptr);
    EXPECT_EQ(findNode(entries(QStringLiteral("mnuAdressen")).entries, QStringLiteral("keyAdressenKunden")), nullptr);
}

// Caption, change-reason mark, bold type, shortcut, the fixed buttons and the order of the
// tool bar, in German and in English.
TEST_F(MenuModelTest, CaptionsMarksShortcutsAndToolbar)
{
    MenuModel m = build();
    const MenuEntry* artikel = findEntry(m, QStringLiteral("keyArtikelstamm"));
    ASSERT_NE(artikel, nullptr);
    EXPECT_EQ(artikel->caption, QStringLiteral("&Artikelstamm°"));
    EXPECT_EQ(artikel->text, QStringLiteral("Artikelstamm°"));
    EXPECT_TRUE(artikel->bold);
    EXPECT_EQ(artikel->shortcut, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_A)));
    const MenuEntry* kontrolle = findEntry(m, QStringLiteral("keyAuftragsKontrolle"));
    ASSERT_NE(kontrolle, nullptr);
    EXPECT_EQ(kontrolle->caption, QStringLiteral("Auftrags&kontrolle"));
    EXPECT_FALSE(kontrolle->bold);
    EXPECT_TRUE(kontrolle->shortcut.isEmpty());

    // The fixed buttons first, then the menu's buttons by position.
    QStringList expected = { QStringLiteral("prn"), QStringLiteral("btnBearbeiten"), QStringLiteral("keyAdressenKunden"),
        QStringLiteral("keyArtikelstamm"), QStringLiteral("keyAuftragAnlegen"), QStringLiteral("keyBestellungErfassen"),
        QStringLiteral("keyLagerbuchungen") };
    EXPECT_EQ(keysOf(m.toolbar), expected);
    EXPECT_EQ(m.toolbar.at(0).text, QStringLiteral("Drucker"));
    EXPECT_EQ(m.toolbar.at(0).kind, ToolbarButton::Kind::PrinterList);
    EXPECT_EQ(m.toolbar.at(1).text, QStringLiteral("Bearbeiten"));
    EXPECT_EQ(m.toolbar.at(1).kind, ToolbarButton::Kind::CreateEdit);
    const ToolbarButton* b = findButton(m, QStringLiteral("keyArtikelstamm"));
    EXPECT_EQ(b->text, QStringLiteral("Artikel"));
    EXPECT_EQ(b->toolTip, QStringLiteral("Artikelstamm"));
    EXPECT_EQ(b->index, 2);

    // A position beyond the others and an equal position: sorted, equal ones in menu order.
    setRow(kAdmin, QStringLiteral("keyAdressenKunden"), { { QStringLiteral("cBarIndex"), 40 } });
    setRow(kAdmin, QStringLiteral("keyLagerbuchungen"), { { QStringLiteral("cBarIndex"), 2 } });
    setRow(kAdmin, QStringLiteral("keyAuftragsKontrolle"),
        { { QStringLiteral("cBar"), 1 }, { QStringLiteral("cBarIndex"), 0 }, { QStringLiteral("cBarText"), QVariant() } });
    m = build();
    expected = { QStringLiteral("prn"), QStringLiteral("btnBearbeiten"), QStringLiteral("keyAuftragsKontrolle"),
        QStringLiteral("keyArtikelstamm"), QStringLiteral("keyLagerbuchungen"), QStringLiteral("keyAuftragAnlegen"),
        QStringLiteral("keyBestellungErfassen"), QStringLiteral("keyAdressenKunden") };
    EXPECT_EQ(keysOf(m.toolbar), expected);
    EXPECT_TRUE(findButton(m, QStringLiteral("keyAuftragsKontrolle"))->text.isEmpty());

    // A key code without Ctrl or Alt gives no shortcut; Ctrl alone with a function key does.
    setRow(kAdmin, QStringLiteral("keyArtikelstamm"), { { QStringLiteral("bolSTRG"), 0 }, { QStringLiteral("bolAlt"), 0 } });
    setRow(kAdmin, QStringLiteral("keyAuftragsKontrolle"),
        { { QStringLiteral("KeyCode"), 0x74 }, { QStringLiteral("bolSTRG"), 1 } });
    m = build();
    EXPECT_TRUE(findEntry(m, QStringLiteral("keyArtikelstamm"))->shortcut.isEmpty());
    EXPECT_EQ(findEntry(m, QStringLiteral("keyAuftragsKontrolle"))->shortcut,
        QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_F5)));

    // English: captions from the GB column, the fixed buttons in English.
    session.strSprache = QStringLiteral("GB");
    m = build();
    EXPECT_FALSE(m.languageFallback);
    EXPECT_EQ(findEntry(m, QStringLiteral("keyAuftragsKontrolle"))->caption, QStringLiteral("Order &control"));
    EXPECT_EQ(findGroup(m, QStringLiteral("mnuVerkauf"))->caption, QStringLiteral("&Sales"));
    EXPECT_EQ(m.toolbar.at(0).text, QStringLiteral("Printer"));
    EXPECT_EQ(m.toolbar.at(1).text, QStringLiteral("Edit"));
    EXPECT_EQ(MenuBuilder::createEditCaption(QStringLiteral("GB"), true), QStringLiteral("Add Data  "));
    EXPECT_EQ(MenuBuilder::createEditCaption(QStringLiteral("DE"), true), QStringLiteral("Anlage    "));
}

// Icons come from the file named by Pfad when it can be read, otherwise from the picture kept
// in the row; no file is written anywhere.
TEST_F(MenuModelTest, IconsFromFileOrFromTheRow)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kunde.ico"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ICON-FROM-FILE");
    }
    const QByteArray stored("ICON-FROM-ROW\x00\x01", 15);
    struct Case {
        const char* name;
        QVariant pfad;
        QVariant blob;
        QByteArray expected;
    };
    const Case cases[] = {
        { "neither", QVariant(), QVariant(), QByteArray() },
        { "file only", file, QVariant(), QByteArrayLiteral("ICON-FROM-FILE") },
        { "picture only", QVariant(), stored, stored },
        { "both: the file wins", file, stored, QByteArrayLiteral("ICON-FROM-FILE") },
        { "missing file, no picture", dir.filePath(QStringLiteral("fehlt.ico")), QVariant(), QByteArray() },
        { "missing file, picture kept", dir.filePath(QStringLiteral("fehlt.ico")), stored, stored },
        { "a folder is no icon", dir.path(), QVariant(), QByteArray() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRow(kAdmin, QStringLiteral("keyAdressenKunden"),
            { { QStringLiteral("Pfad"), c.pfad }, { QStringLiteral("Blob"), c.blob } });
        const MenuModel m = build();
        EXPECT_EQ(findEntry(m, QStringLiteral("keyAdressenKunden"))->icon, c.expected);
        EXPECT_EQ(findButton(m, QStringLiteral("keyAdressenKunden"))->icon, c.expected);
    }
}

// Groups: hidden by their own flag, disabled when the person has none of their items; the
// navigation lists the groups marked for it, numbered in order; check marks for the current
// language and the navigation key.
TEST_F(MenuModelTest, GroupsNavigationAndCheckMarks)
{
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("DELETE FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? AND keyName IN "
                                 "(SELECT keyName FROM Menue WHERE keyStruktur = ?)"),
            { kMandant, kAdmin, QStringLiteral("mnuEinkauf") });
        unit.exec(
            QStringLiteral("UPDATE MenueStruktur SET SichtbarJN = 0 WHERE keyStruktur = ?"), { QStringLiteral("mnuHilfe") });
        unit.exec(
            QStringLiteral("UPDATE MenueStruktur SET InNaviJN = 0 WHERE keyStruktur = ?"), { QStringLiteral("mnuArtikel") });
        unit.commit();
    }
    session.bolNavi = true;
    const MenuModel m = build();
    const MenuGroup* einkauf = findGroup(m, QStringLiteral("mnuEinkauf"));
    ASSERT_NE(einkauf, nullptr);
    EXPECT_TRUE(einkauf->visible);
    EXPECT_FALSE(einkauf->enabled) << "a group without items is shown disabled, not hidden";
    EXPECT_TRUE(einkauf->items.isEmpty());
    EXPECT_FALSE(findGroup(m, QStringLiteral("mnuHilfe"))->visible);
    EXPECT_TRUE(findGroup(m, QStringLiteral("mnuHilfe"))->enabled);
    EXPECT_EQ(m.groups.first().key, QStringLiteral("mnuDatei"));

    EXPECT_TRUE(findEntry(m, QStringLiteral("DE"))->checked);
    EXPECT_FALSE(findEntry(m, QStringLiteral("GB"))->checked);
    EXPECT_TRUE(findEntry(m, QStringLiteral("GB"))->checkable);
    EXPECT_TRUE(findEntry(m, QStringLiteral("keyAnsichtFensterNavi"))->checked);
    // A heading opens its sub-menu; its sub-items carry the keys.
    const MenuEntry* heading = findEntry(m, QStringLiteral("mnuAnsichtSprache"));
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->enabled);
    EXPECT_FALSE(heading->children.isEmpty());

    MenuBuilder builder(session, db(), dispatcher);
    const NavigationModel nav = builder.buildNavigation();
    ASSERT_EQ(nav.status, BuildStatus::Built);
    QStringList keys;
    for (int i = 0; i < nav.groups.size(); ++i) {
        keys.append(nav.groups.at(i).key);
        EXPECT_EQ(nav.groups.at(i).picture, i + 1);
    }
    EXPECT_EQ(nav.groups.first().text, QStringLiteral("Adressen"));
    EXPECT_FALSE(keys.contains(QStringLiteral("mnuArtikel")));
    EXPECT_FALSE(keys.contains(QStringLiteral("mnuDatei")));
    EXPECT_TRUE(keys.contains(QStringLiteral("mnuEinkauf")));

    // Entries of a group: headings with their sub-items below; an empty caption reads "No Entry".
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("UPDATE Menue SET DE = '' WHERE keyName = ?"), { QStringLiteral("keyAdressenBranchen") });
        unit.commit();
    }
    const NavigationEntries adressen = builder.navigationEntries(QStringLiteral("mnuAdressen"));
    const NavigationNode* kunden = findNode(adressen.entries, QStringLiteral("mnuAdressenKunden"));
    ASSERT_NE(kunden, nullptr);
    EXPECT_EQ(kunden->text, QStringLiteral("Kunden"));
    EXPECT_EQ(kunden->picture, 28);
    ASSERT_FALSE(kunden->children.isEmpty());
    EXPECT_EQ(kunden->children.first().key, QStringLiteral("keyAdressenKunden"));
    EXPECT_EQ(kunden->children.first().text, QStringLiteral("Kundenstamm°"));
    EXPECT_EQ(findNode(adressen.entries, QStringLiteral("keyAdressenBranchen"))->text, QStringLiteral("No Entry"));
}

// A session language without menu texts: message 24 is due, the session goes over to "GB" and
// the menu is built in English, with one more group query. When "GB" has no text either the
// build still ends, after exactly that one more query.
TEST_F(MenuModelTest, LanguageWithoutTextsFallsBackToEnglishOnce)
{
    session.strSprache = QStringLiteral("FR");
    MenuModel m = build();
    EXPECT_EQ(m.status, BuildStatus::Built);
    EXPECT_TRUE(m.languageFallback);
    EXPECT_EQ(session.strSprache, QStringLiteral("GB"));
    EXPECT_EQ(m.language, QStringLiteral("GB"));
    EXPECT_EQ(findGroup(m, QStringLiteral("mnuVerkauf"))->caption, QStringLiteral("&Sales"));
    EXPECT_TRUE(findEntry(m, QStringLiteral("GB"))->checked);
    EXPECT_EQ(m.toolbar.at(0).text, QStringLiteral("Printer"));
    EXPECT_EQ(procedures.calls.value(QStringLiteral("zrp_MenueStruktur")), 2);

    // German has texts: no fallback, one query.
    procedures.calls.clear();
    session.strSprache = QStringLiteral("DE");
    m = build();
    EXPECT_FALSE(m.languageFallback);
    EXPECT_EQ(procedures.calls.value(QStringLiteral("zrp_MenueStruktur")), 1);

    // Neither the language nor "GB" has a text for the first group.
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("UPDATE MenueStruktur SET GB = NULL WHERE keyStruktur = ?"), { QStringLiteral("mnuDatei") });
        unit.commit();
    }
    procedures.calls.clear();
    session.strSprache = QStringLiteral("IT");
    m = build();
    EXPECT_EQ(m.status, BuildStatus::Built);
    EXPECT_TRUE(m.languageFallback);
    EXPECT_EQ(session.strSprache, QStringLiteral("GB"));
    EXPECT_EQ(procedures.calls.value(QStringLiteral("zrp_MenueStruktur")), 2);
    EXPECT_EQ(findGroup(m, QStringLiteral("mnuVerkauf"))->caption, QStringLiteral("&Sales"));

    // The same for the navigation.
    procedures.calls.clear();
    session.strSprache = QStringLiteral("XX");
    MenuBuilder builder(session, db(), dispatcher);
    const NavigationModel nav = builder.buildNavigation();
    EXPECT_TRUE(nav.languageFallback);
    EXPECT_EQ(session.strSprache, QStringLiteral("GB"));
    EXPECT_EQ(procedures.calls.value(QStringLiteral("zrp_MenueStruktur")), 2);
}

// A build asked for while one runs (from an event the build let through) does not start; the
// running build finishes normally, and the next build runs again.
TEST_F(MenuModelTest, SecondBuildDoesNotStartWhileOneRuns)
{
    MenuBuilder builder(session, db(), dispatcher);
    QList<BuildStatus> nested;
    QStringList statusTexts;
    MenuBuilder::Hooks hooks;
    hooks.pendingEvents = [&]() {
        if (nested.size() < 2) {
            nested.append(builder.buildMenu().status);
            nested.append(builder.buildNavigation().status);
        }
    };
    hooks.status = [&](const QString& text) { statusTexts.append(text); };
    const MenuModel m = builder.buildMenu(hooks);
    EXPECT_EQ(m.status, BuildStatus::Built);
    EXPECT_EQ(nested, (QList<BuildStatus> { BuildStatus::AlreadyRunning, BuildStatus::AlreadyRunning }));
    EXPECT_FALSE(builder.isBuilding());
    EXPECT_EQ(builder.buildMenu().status, BuildStatus::Built);
    ASSERT_FALSE(statusTexts.isEmpty());
    EXPECT_EQ(statusTexts.first(), QStringLiteral("Create Menu: Datei"));
    EXPECT_EQ(statusTexts.last(), QString()) << "the status bar is cleared at the end";
}

// The server goes away while a group is built: the build stops there with what it has, says
// why, and the keys it did not reach are not the person's for this session.
TEST_F(MenuModelTest, FailureStopsTheBuildWithWhatWasBuilt)
{
    struct Case {
        const char* name;
        db::ErrorCategory category;
    };
    for (const Case c : { Case { "server unreachable", db::ErrorCategory::ConnectionFailed },
             Case { "other failure", db::ErrorCategory::Other } }) {
        SCOPED_TRACE(c.name);
        procedures.before = [&](const QString& name, const db::Params& p) {
            if (name == QLatin1String("zrp_MenueStrukturEbene1")
                && p.text(QStringLiteral("keyStruktur")) == QLatin1String("mnuLager"))
                throw db::DbError(c.category, QStringLiteral("connection lost"));
        };
        QStringList statusTexts;
        MenuBuilder builder(session, db(), dispatcher);
        MenuBuilder::Hooks hooks;
        hooks.status = [&](const QString& text) { statusTexts.append(text); };
        const MenuModel m = builder.buildMenu(hooks);
        EXPECT_EQ(m.status, BuildStatus::Failed);
        ASSERT_TRUE(m.failure.has_value());
        EXPECT_EQ(m.failure->connectionFailed(), c.category == db::ErrorCategory::ConnectionFailed);
        EXPECT_EQ(m.failure->groupKey, QStringLiteral("mnuLager"));
        EXPECT_EQ(m.failure->logFunction(), QStringLiteral("Menüstruktur konnte nicht aufgebaut werden \nmnuLager"));
        EXPECT_EQ(m.failure->number, db::DbError(c.category, QString()).oldNumber());
        QStringList groups;
        for (const MenuGroup& g : m.groups)
            groups.append(g.key);
        EXPECT_EQ(groups,
            (QStringList { QStringLiteral("mnuDatei"), QStringLiteral("mnuAdressen"), QStringLiteral("mnuArtikel"),
                QStringLiteral("mnuLager") }));
        EXPECT_TRUE(m.groups.last().items.isEmpty());
        EXPECT_NE(findEntry(m, QStringLiteral("keyArtikelstamm")), nullptr);
        EXPECT_TRUE(m.rights.isEnabled(QStringLiteral("keyArtikelstamm")));
        EXPECT_FALSE(m.rights.isEnabled(QStringLiteral("keyBestellungErfassen")));
        // The buttons of what was built are there.
        EXPECT_NE(findButton(m, QStringLiteral("keyArtikelstamm")), nullptr);
        EXPECT_EQ(statusTexts.last(), QString());
        EXPECT_FALSE(builder.isBuilding());
    }

    // Listing a group's entries for the navigation fails the same way.
    procedures.before = [](const QString& name, const db::Params&) {
        if (name == QLatin1String("zrp_MenueStrukturPositionenAnlegenBearbeitenEbene2"))
            throw db::DbError(db::ErrorCategory::ConnectionFailed, QStringLiteral("connection lost"));
    };
    const NavigationEntries nav = entries(QStringLiteral("mnuAdressen"));
    ASSERT_TRUE(nav.failure.has_value());
    EXPECT_TRUE(nav.failure->connectionFailed());
}

// No groups at all: nothing is built, so the main window keeps what it shows.
TEST_F(MenuModelTest, NoGroupsKeepsTheExistingMenu)
{
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("DELETE FROM MenuePersonal"));
        unit.exec(QStringLiteral("DELETE FROM Menue WHERE keyParent IS NOT NULL"));
        unit.exec(QStringLiteral("DELETE FROM Menue"));
        unit.exec(QStringLiteral("DELETE FROM MenueStruktur"));
        unit.commit();
    }
    const MenuModel m = build();
    EXPECT_EQ(m.status, BuildStatus::NoGroups);
    EXPECT_TRUE(m.groups.isEmpty());
    EXPECT_TRUE(m.toolbar.isEmpty());
    MenuBuilder builder(session, db(), dispatcher);
    EXPECT_EQ(builder.buildNavigation().status, BuildStatus::NoGroups);
}

// The rights of the built menu are what the dispatcher enforces: a key the person's row does
// not enable opens nothing, whichever way it comes, while a hidden but enabled key still works.
TEST_F(MenuModelTest, DispatcherEnforcesTheRightsOfTheBuiltMenu)
{
    setRow(kAdmin, QStringLiteral("keyAdressenKunden"), { { QStringLiteral("AktiviertJN"), 0 } });
    setRow(kAdmin, QStringLiteral("keyLaender"), { { QStringLiteral("SichtbarJN"), 0 } });
    const MenuModel m = build();
    for (const QString& text : { QStringLiteral("Kundenstamm°"), QString() }) {
        const DispatchResult r = dispatcher.Programmstart(QStringLiteral("keyAdressenKunden"), text, false, m.rights);
        EXPECT_EQ(r.outcome, DispatchResult::Outcome::Refused);
        EXPECT_EQ(r.refusal, DispatchResult::Refusal::NotEnabled);
    }
    EXPECT_TRUE(windows.find(QStringLiteral("frmKundenstamm"))->aufrufe.isEmpty());
    EXPECT_EQ(dispatcher.Programmstart(QStringLiteral("keyLaender"), QString(), false, m.rights).outcome,
        DispatchResult::Outcome::WindowOpened);
    EXPECT_EQ(windows.find(QStringLiteral("frmLaender"))->aufrufe.size(), 1);
}
