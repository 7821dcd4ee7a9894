#include "core/Session.h"
#include "shell/menu/Dispatcher.h"
#include "shell/menu/MenuKeys.h"
#include "test_menu_fixture.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::shell;
using tarvik::test::FakeWindow;
using tarvik::test::FakeWindows;

namespace {

MenuRights allKeys()
{
    MenuRights r;
    for (const MenuKey& k : MenuKeys::all())
        r.set(k.key, true);
    return r;
}

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.strSprache = QStringLiteral("DE");
        windows.addAllExcept();
    }

    DispatchResult run(const QString& key, const QString& text, bool createMode)
    {
        return dispatcher.Programmstart(key, text, createMode, rights);
    }

    Session session;
    FakeWindows windows;
    Dispatcher dispatcher { session, windows.registry };
    MenuRights rights = allKeys();
};

} // namespace

// Keys of the table with the window they open, the mode the window receives from the tool
// bar's create mode and from its edit mode, and whether the change-reason flag follows the
// text: the table forms, the windows that always open for a new document, lists without
// mode that are flagged and those that are not.
TEST_F(DispatcherTest, WindowKeysPassModeAndChangeReason)
{
    struct Case {
        const char* key;
        const char* window;
        bool inCreateMode, inEditMode; // bolAnlegen received
        bool flagged;
    };
    const Case cases[] = {
        { "keyAdressenKunden", "frmKundenstamm", true, false, true },
        { "keyAbteilungen", "frmAbteilungen", true, false, true },
        { "keyArtikelstamm", "frmArtikelstamm", true, false, true },
        { "keyEinkaufRechnung", "frmEKRechnung", true, false, true },
        { "keyArbeitsplaene", "frmArbeitsplaene", true, false, false },
        { "keyAuftragAnlegen", "frmAuftrag", true, true, false },
        { "keyVerkaufAngebotAnlegen", "frmAngebot", true, true, false },
        { "keyBestellungErfassen", "frmBestellung", true, true, false },
        { "keyAuftragsKontrolle", "frmAuftragskontrolle", false, false, true },
        { "keyAdressenStellplaetze", "frmStellplatzanlageAutomatisch", false, false, true },
        { "keyMenueRechte", "frmPersonalMenueRechte", false, false, true },
        { "keyVerkaufKasse", "frmAuftragKasse", false, false, false },
        { "keyAuswertungLager", "frmLageruebersicht", false, false, false },
        { "keyLagerbuchungenSperre", "frmLagerbuchungSperre", false, false, false },
        { "keySystemSetup", "frmSetupINI", false, false, false },
        { "keyAdressenGoogle", "frmGoogle", false, false, false },
        { "keySammelrechnungsarten", "frmRechnungsarten", true, false, true },
        { "keyStammdatenGebieteSprachen", "frmSprachen", true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        FakeWindow* w = windows.find(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr) << "the key table names another window";
        w->aufrufe.clear();
        w->bolAenderungsgrundAngeben = false;
        w->flagSets = 0;

        // From the menu with a caption that asks for a reason, in create mode.
        DispatchResult r = run(key, QStringLiteral("Caption°"), true);
        ASSERT_EQ(r.outcome, DispatchResult::Outcome::WindowOpened);
        EXPECT_EQ(r.window, w);
        EXPECT_EQ(w->aufrufe, QList<bool> { c.inCreateMode });
        EXPECT_EQ(w->bolAenderungsgrundAngeben, c.flagged);
        EXPECT_EQ(w->flagSets, c.flagged ? 1 : 0) << "a window that is never flagged is left alone";

        // The same window again from a tool-bar button (no text), in edit mode: a flagged
        // window loses the flag the menu had set.
        r = run(key, QString(), false);
        ASSERT_EQ(r.outcome, DispatchResult::Outcome::WindowOpened);
        EXPECT_EQ(w->aufrufe, (QList<bool> { c.inCreateMode, c.inEditMode }));
        EXPECT_FALSE(w->bolAenderungsgrundAngeben);
        EXPECT_EQ(r.changeReasonSet, c.flagged);

        // A caption without the mark from the navigation, for a flagged window.
        if (c.flagged) {
            run(key, QStringLiteral("Caption"), false);
            EXPECT_FALSE(w->bolAenderungsgrundAngeben);
            run(key, QStringLiteral("Mit ° in der Mitte"), false);
            EXPECT_FALSE(w->bolAenderungsgrundAngeben) << "only a trailing mark counts";
        }
    }
}

// Every window key of the table reaches a window registered under its name, and no two keys
// of the table are the same text.
TEST_F(DispatcherTest, EveryKeyOfTheTableDispatches)
{
    QSet<QString> seen;
    for (const MenuKey& k : MenuKeys::all()) {
        SCOPED_TRACE(k.key.toStdString());
        EXPECT_FALSE(seen.contains(k.key));
        seen.insert(k.key);
        if (k.kind != MenuKeyKind::Window)
            continue;
        EXPECT_TRUE(k.window.startsWith(QLatin1String("frm")));
        const DispatchResult r = run(k.key, QString(), true);
        EXPECT_EQ(r.outcome, DispatchResult::Outcome::WindowOpened);
        EXPECT_EQ(r.window, windows.find(k.window));
    }
}

// What does nothing: a key outside the table (also in other letter case, and a heading), a key
// the person's rows do not enable, a key whose window does not exist yet, an action the main
// window does not carry out. Nothing is opened in any of these cases.
TEST_F(DispatcherTest, RefusedKeysOpenNothing)
{
    MenuRights limited = allKeys();
    limited.set(QStringLiteral("keyAdressenKunden"), false);
    MenuRights noRow;
    windows.registry.remove(QStringLiteral("frmLaender"));
    struct Case {
        const char* key;
        const MenuRights* rights;
        DispatchResult::Refusal refusal;
    };
    const Case cases[] = {
        { "keyadressenkunden", &rights, DispatchResult::Refusal::UnknownKey },
        { "KEYADRESSENKUNDEN", &rights, DispatchResult::Refusal::UnknownKey },
        { "mnuAdressenKunden", &rights, DispatchResult::Refusal::UnknownKey },
        { "", &rights, DispatchResult::Refusal::UnknownKey },
        { "de", &rights, DispatchResult::Refusal::UnknownKey },
        { "keyAdressenKunden", &limited, DispatchResult::Refusal::NotEnabled },
        { "keyAdressenKunden", &noRow, DispatchResult::Refusal::NotEnabled },
        { "GB", &noRow, DispatchResult::Refusal::NotEnabled },
        { "keyLaender", &rights, DispatchResult::Refusal::NotAvailable },
        { "keyHelpAbout", &rights, DispatchResult::Refusal::NotAvailable },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const DispatchResult r = dispatcher.Programmstart(QString::fromLatin1(c.key), QStringLiteral("x°"), true, *c.rights);
        EXPECT_EQ(r.outcome, DispatchResult::Outcome::Refused);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.window, nullptr);
    }
    EXPECT_TRUE(windows.find(QStringLiteral("frmKundenstamm"))->aufrufe.isEmpty());
    EXPECT_EQ(session.strSprache, QStringLiteral("DE")) << "a refused language key changes nothing";
    EXPECT_FALSE(dispatcher.isAvailable(QStringLiteral("keyLaender")));
    EXPECT_TRUE(dispatcher.isAvailable(QStringLiteral("keyAdressenKunden")));
    EXPECT_FALSE(dispatcher.isAvailable(QStringLiteral("mnuAdressenKunden")));
}

// A window that cannot be created, or whose opening fails, is reported and not flagged.
TEST_F(DispatcherTest, WindowThatFailsToOpenIsReported)
{
    windows.registry.add(QStringLiteral("frmLaender"), []() -> MenuWindow* { return nullptr; });
    DispatchResult r = run(QStringLiteral("keyLaender"), QStringLiteral("Länder°"), false);
    EXPECT_EQ(r.outcome, DispatchResult::Outcome::Failed);
    EXPECT_TRUE(r.failure.contains(QLatin1String("frmLaender")));

    FakeWindow* kunden = windows.find(QStringLiteral("frmKundenstamm"));
    kunden->failOnOpen = true;
    r = run(QStringLiteral("keyAdressenKunden"), QStringLiteral("Kunden°"), false);
    EXPECT_EQ(r.outcome, DispatchResult::Outcome::Failed);
    EXPECT_EQ(r.failure, QStringLiteral("the window could not load its data"));
    EXPECT_EQ(kunden->flagSets, 0);
}

// Language keys switch the session language and ask for the menu (and the navigation, when it
// is shown) to be rebuilt; choosing the current language again keeps the language before it, so
// that windows opened afterwards are still translated.
TEST_F(DispatcherTest, LanguageKeysSwitchAndAskForARebuild)
{
    session.bolNavi = false;
    DispatchResult r = run(QStringLiteral("GB"), QStringLiteral("&English"), false);
    EXPECT_EQ(r.outcome, DispatchResult::Outcome::LanguageSwitched);
    EXPECT_EQ(r.language, QStringLiteral("GB"));
    EXPECT_FALSE(r.rebuildNavigation);
    EXPECT_EQ(session.strSprache, QStringLiteral("GB"));
    EXPECT_EQ(session.strSpracheAlt, QStringLiteral("DE"));

    session.bolNavi = true;
    r = run(QStringLiteral("GB"), QString(), false);
    EXPECT_EQ(r.outcome, DispatchResult::Outcome::LanguageSwitched);
    EXPECT_TRUE(r.rebuildNavigation);
    EXPECT_EQ(session.strSprache, QStringLiteral("GB"));
    EXPECT_EQ(session.strSpracheAlt, QStringLiteral("DE")) << "the same language again keeps the one before";
    EXPECT_NE(session.strSprache, session.strSpracheAlt);

    run(QStringLiteral("CH"), QString(), false);
    run(QStringLiteral("DE"), QString(), false);
    EXPECT_EQ(session.strSprache, QStringLiteral("DE"));
    EXPECT_EQ(session.strSpracheAlt, QStringLiteral("CH"));
    EXPECT_TRUE(dispatcher.isAvailable(QStringLiteral("NL")));
}

// The main window's own keys are returned for it to carry out, once it says it handles them;
// the navigation key also toggles bolNavi.
TEST_F(DispatcherTest, ActionKeysGoBackToTheMainWindow)
{
    struct Case {
        const char* key;
        MenuAction action;
    };
    const Case cases[] = { { "keyDateiBeenden", MenuAction::Exit }, { "keyHelpAbout", MenuAction::About },
        { "keyHelpAnzeigen", MenuAction::Help }, { "keySperren", MenuAction::Lock }, { "keyZRP", MenuAction::NewsPage },
        { "keyAnsichtFensterNavi", MenuAction::ToggleNavigation } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        EXPECT_FALSE(dispatcher.isAvailable(key));
        dispatcher.setActionHandled(c.action);
        EXPECT_TRUE(dispatcher.isAvailable(key));
        const DispatchResult r = run(key, QStringLiteral("Text°"), true);
        EXPECT_EQ(r.outcome, DispatchResult::Outcome::Action);
        EXPECT_EQ(r.action, c.action);
    }
    session.bolNavi = true;
    EXPECT_FALSE(run(QStringLiteral("keyAnsichtFensterNavi"), QString(), false).navigationShown);
    EXPECT_FALSE(session.bolNavi);
    EXPECT_TRUE(run(QStringLiteral("keyAnsichtFensterNavi"), QString(), false).navigationShown);
    EXPECT_TRUE(session.bolNavi);

    dispatcher.setActionHandled(MenuAction::Lock, false);
    EXPECT_EQ(run(QStringLiteral("keySperren"), QString(), false).refusal, DispatchResult::Refusal::NotAvailable);
}
