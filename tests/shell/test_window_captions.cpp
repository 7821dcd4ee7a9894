/*
 * Switches the session's language, builds the registered maintenance windows one after another and
 * compares each title with the fallback text and the titles seen so far. The titles also go
 * through the routine that forms documentation file names, because different captions could still
 * end in the same name. Windows outside the registry are looked up by name through FormularTitel
 * and not created.
 */
#include "printing/modDokumentationErstellen.h"
#include "services/ServiceTest.h"
#include "services/frame/WindowContext.h"
#include "services/modUebersetzung.h"
#include "shell/mainwindow/MaintenanceWindows.h"
#include "support/ScriptedSearch.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvik;

namespace {

class WindowCaptions : public test::ServiceTest {
protected:
    // The session must carry the fixture's database before a test creates windows or looks up
    // titles with it.
    WindowCaptions() { session.objConnection = database.shared(); }
    test::ScriptedSearch search;
};

// This fallback is not empty, so the check for an empty caption alone would let a missing
// translation through.
const QString kKeinEintrag = QStringLiteral("No Entry in Database");

} // namespace

// Every maintenance window the menu can open gets its caption from its translation rows, in
// German and in English, and no two windows share one: the documentation files are named after
// the captions.
TEST_F(WindowCaptions, EveryRegisteredWindowHasItsOwnCaptionInGermanAndEnglish)
{
    for (const char* sprache : { "DE", "GB" }) {
        session.strSprache = QString::fromLatin1(sprache);
        // Fresh sets for each language: a caption may be the same in German and English, but not
        // in two windows of one language.
        QSet<QString> captions, files;
        for (const services::frame::WindowEntry& entry : shell::allMaintenanceWindows()) {
            const services::frame::WindowContext context { session, dialogs, search, {}, nullptr };
            std::unique_ptr<services::frame::MaintenanceWindow> window(entry.create(context));
            ASSERT_NE(window, nullptr) << entry.name.toStdString();
            // The title is read only after this call, not straight after creation.
            window->Aufruf(false);
            const QString caption = window->windowTitle();
            EXPECT_FALSE(caption.isEmpty()) << entry.name.toStdString();
            EXPECT_NE(caption, kKeinEintrag) << entry.name.toStdString() << " in " << sprache;
            EXPECT_FALSE(captions.contains(caption)) << entry.name.toStdString() << ": " << caption.toStdString();
            captions.insert(caption);
            files.insert(printing::modDokumentationErstellen::Dateiname(caption, {}));
        }
        // Both are sets, so a repeated caption does not count here; only different captions mapped
        // to one name do, such as two captions giving one file, 1 against 2.
        EXPECT_EQ(files.size(), captions.size()) << "two windows would share a documentation file";
        // The dialogs and windows outside the menu's registry.
        for (const char* name : { "frmSuchen", "frmAenderungsgruendeAuswahl", "frmInfo", "frmDokumente", "frmPasswort" })
            EXPECT_NE(services::modSprache::FormularTitel(session, db(), QString::fromLatin1(name)), kKeinEintrag) << name;
    }
    // The loop would also pass if both languages gave the same texts; these fixed pairs show that
    // the language set in the session decides at each call.
    session.strSprache = QStringLiteral("DE");
    EXPECT_EQ(services::modSprache::FormularTitel(session, db(), QStringLiteral("frmWaehrungen")), QStringLiteral("Währungen"));
    session.strSprache = QStringLiteral("GB");
    EXPECT_EQ(services::modSprache::FormularTitel(session, db(), QStringLiteral("frmWaehrungen")), QStringLiteral("Currencies"));
}
