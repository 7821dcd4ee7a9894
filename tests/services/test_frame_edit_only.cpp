/*
 * Drives a maintenance window whose create mode is switched off and checks what it writes to the
 * table, the log book and the scripted dialogs. Each test builds its own window from the fixture's
 * session, dialogs and search, opens it with Aufruf, then runs functions by number through
 * Ausfuehren, as "1" to save or "5" to search. Results are read back by SQL as well as from the
 * text boxes, so a value that only reached the screen fails the test. The fixture has to connect
 * the session and register the procedures before a window is opened.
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
#include "ui/TextBox.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;
using namespace tarvik::services::frame;
using tarvik::test::ServiceTest;

namespace {

// A window that only edits the rows there are, over a table of all client companies with a
// text key and without audit columns (the search keys): key txtDaten(0), table txtDaten(1),
// description column txtDaten(2).
class TestSuchschluessel : public MaintenanceWindow {
public:
    TestSuchschluessel(Session& s, ui::Dialogs& d, SearchDialogs& search)
        : MaintenanceWindow(QStringLiteral("frmTestSuchschluessel"), s, d, search, {})
    {
        auto* layout = new QVBoxLayout(this);
        // The indices here must match the names txtDaten(0) to txtDaten(2) used below, since the
        // settings refer to controls by text only.
        for (int i : { 0, 1, 2 })
            layout->addWidget(ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), i));
        layout->addWidget(frame::FusszeileErstellen(this, { .audit = false }));

        WindowSettings w;
        w.table = QStringLiteral("Suchschluessel");
        // The first text is the key column, which has the same name as the table.
        w.key = { QStringLiteral("Suchschluessel"), QStringLiteral("txtDaten(0)"), QString(), KeyBinding::Mode::Typed };
        // Because of this, Aufruf(true) ends in edit mode too, which the first test checks through
        // bolAnlegen.
        w.createMode = false;
        w.perClient = false;
        w.auditColumns = false;
        w.changeReasons = false;
        w.lockBox.clear();
        w.editKind = 2;
        // The same text is also the key of a row in the table, the one the first test finds and
        // changes.
        w.searchKey = QStringLiteral("dbo.Anreden");
        FieldBinding tabelle { QStringLiteral("txtDaten(1)"), QStringLiteral("Tabelle"), Storage::PlainText };
        tabelle.mandatory = true;
        FieldBinding bezeichnung { QStringLiteral("txtDaten(2)"), QStringLiteral("BezeichnungSpalte"), Storage::PlainText };
        w.fields = { tabelle, bezeichnung };
        w.speichern.eintrag = QStringLiteral("Fehler beim Speichern der Suchschluessel");
        // The log row joins this with the window's name, giving "DatenBearbeiten aus:
        // frmTestSuchschluessel".
        w.speichern.funktion = QStringLiteral("DatenBearbeiten");
        setSettings(w);
    }

    ui::TextBox* box(int i) { return control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i)); }
};

class FrameEditOnly : public ServiceTest {
protected:
    FrameEditOnly()
    {
        session.objConnection = database.shared();
        // One procedure name stands for its whole group: if it is present, the group is not
        // registered again.
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
        if (!database.procedures().contains(QStringLiteral("zrp_DatensatzSuchen")))
            registerSearchProcedures(database.procedures());
    }
    qint64 count() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Suchschluessel")).toLongLong(); }
    QString bezeichnung(const QString& key)
    {
        return db()
            .scalar(QStringLiteral("SELECT BezeichnungSpalte FROM Suchschluessel WHERE Suchschluessel = ?"), { key })
            .toString();
    }
    QString meldung(qint32 n) { return modLogbuch::Meldung(session, db(), n); }

    // Windows take this by reference. As a fixture member it outlives them, since they are locals
    // of the test bodies.
    test::ScriptedSearch search;
};

} // namespace

// Opening "to create" opens the same edit mode; a save changes the row shown and adds none.
TEST_F(FrameEditOnly, CreateCallOpensEditModeAndSaveChangesTheShownRow)
{
    const qint64 before = count();
    // The second pass works on the row the first one changed, so each pass writes a different
    // description: "Anrede", then "AnredeID".
    for (const bool anlegen : { true, false }) {
        SCOPED_TRACE(anlegen ? "Aufruf(true)" : "Aufruf(false)");
        TestSuchschluessel w(session, dialogs, search);
        w.Aufruf(anlegen);
        EXPECT_FALSE(w.bolAnlegen());
        EXPECT_EQ(w.intFunktionsbox, 2);
        EXPECT_TRUE(w.zeigtDatensatz()) << "the first row is shown";
        EXPECT_FALSE(w.box(0)->text().isEmpty());
        EXPECT_FALSE(w.box(0)->isEnabled()) << "the key is locked";
        // The window is never shown here, so isVisible would be false; isVisibleTo asks whether
        // the button would appear if it were.
        EXPECT_TRUE(w.control(QStringLiteral("cmdNav(3)"))->isVisibleTo(&w));

        // A text key is found by the search.
        search.answerSearch(QStringLiteral("dbo.Anreden"));
        ASSERT_TRUE(w.Ausfuehren(QStringLiteral("5")));
        ASSERT_EQ(w.box(0)->text(), QStringLiteral("dbo.Anreden"));
        EXPECT_EQ(w.box(1)->text(), QStringLiteral("Anreden"));

        const QString neu = anlegen ? QStringLiteral("Anrede") : QStringLiteral("AnredeID");
        w.box(2)->setText(neu);
        ASSERT_TRUE(w.Ausfuehren(QStringLiteral("1")));
        // Messages of the first pass may still be in the list, so only the last one counts.
        EXPECT_EQ(dialogs.messages().last(), meldung(1));
        EXPECT_EQ(bezeichnung(QStringLiteral("dbo.Anreden")), neu);
        EXPECT_EQ(count(), before) << "no row was added";
    }
}

TEST_F(FrameEditOnly, FailedSaveNamesTheWindowsLogFunction)
{
    TestSuchschluessel w(session, dialogs, search);
    w.Aufruf(false);
    ASSERT_TRUE(w.zeigtDatensatz());
    // The table goes after the row has been loaded, so the window opens normally and only the save
    // fails.
    db().execDirect(QStringLiteral("DROP TABLE Suchschluessel"));
    w.box(2)->setText(QStringLiteral("Bezeichnung"));
    // Ausfuehren returns true although the save fails; the failure shows in the log row and in
    // message 4.
    ASSERT_TRUE(w.Ausfuehren(QStringLiteral("1")));
    const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QStringLiteral("DatenBearbeiten aus: frmTestSuchschluessel"));
    EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern der Suchschluessel"));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().last(), meldung(4));
    EXPECT_FALSE(dialogs.messages().contains(meldung(1)));
}
