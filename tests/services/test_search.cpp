/*
 * Tests the record search at three levels: the stored procedure that turns a search key into a
 * list of ids and texts, the two dialogs in which a person picks a row, and the object that runs
 * those dialogs modally. A key is looked up in the table Suchschluessel, which names the table and
 * columns to read, so the tests fill tables first and then search by key. The dialogs hand their
 * result back through the shared session as well as through their own accessors, and the tests
 * check both. Loading comes before showing, because it fills the list and clears the previous
 * result.
 */
#include "ServiceTest.h"
#include "db/DbError.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchDialogs.h"
#include "services/search/SearchProcedures.h"
#include "services/search/frmAenderungsgruendeAuswahl.h"
#include "services/search/frmSuchen.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;
using tarvik::test::ServiceTest;

class Search : public ServiceTest {
protected:
    // The searches run for client company 3, which has no salutations or change reasons of its
    // own (those of the base rows belong to client company 1), so each test lists its own rows.
    static constexpr qint32 kMandant = 3;

    // Each procedure set is registered only when one name from it is absent, so that name stands
    // for the whole set. The session gets its client here because the dialogs' Laden takes none:
    // what they list has to match the rows inserted under kMandant.
    Search()
    {
        session.lngMandant = kMandant;
        session.objConnection = database.shared();
        if (!database.procedures().contains(QStringLiteral("zrp_DatensatzSuchen")))
            registerSearchProcedures(database.procedures());
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
    }
    void salutation(qint32 mandant, qint32 id, const QString& text)
    {
        exec(QStringLiteral("INSERT INTO Anreden (Mandant, AnredeID, Anrede) VALUES (?, ?, ?)"), { mandant, id, text });
    }
    // Keeps the order of the rows, so comparing the returned list checks sorting as well as
    // content.
    static QStringList column(const db::RowSet& rows, const QString& name)
    {
        QStringList out;
        for (const db::Row r : rows)
            out.append(r.text(name));
        return out;
    }
};

TEST_F(Search, EveryKeyNamesATableAndColumnsOfTheSchema)
{
    const db::RowSet keys = db().query(QStringLiteral("SELECT Suchschluessel FROM Suchschluessel ORDER BY Suchschluessel"));
    // Without this, an empty key table would skip the loop and the checks in it would pass unseen.
    ASSERT_FALSE(keys.isEmpty());
    for (const db::Row key : keys) {
        const QString name = key.text(QStringLiteral("Suchschluessel"));
        SCOPED_TRACE(name.toStdString());
        // Declared outside the macro so that the column checks below can use it. If the call
        // throws, it stays empty and those checks fail too, while the loop still goes on to the
        // remaining keys.
        db::RowSet rows;
        EXPECT_NO_THROW(rows = db().call(QStringLiteral("zrp_DatensatzSuchen"),
                            { { QStringLiteral("@strTabelle"), name }, { QStringLiteral("@Mandant"), 1 },
                                { QStringLiteral("@LieferantKunde"), 5 } }));
        // Only the column names matter here, so a key whose table has no rows for client 1 and
        // partner 5 still passes. Both names are needed by column(), which reads the results by
        // name.
        EXPECT_GE(rows.columnIndex(QStringLiteral("id")), 0);
        EXPECT_GE(rows.columnIndex(QStringLiteral("Bezeichnung")), 0);
    }
    // the keys the windows pass, among them
    for (const char* k : { "dbo.Anreden", "Aenderungsgruende", "Kunden", "Lieferanten", "Banken", "ArtikelstammLager",
             "ArtikelstammKunde", "ArtikelstammLieferant", "dbo.ReportEinstellungen", "dbo.Stuecklistenkopf" })
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Suchschluessel WHERE Suchschluessel = ?"),
                          { QString::fromLatin1(k) })
                      .toInt(),
            1)
            << k;
}

TEST_F(Search, ListsTheClientsRowsByIdAndAPartnersRowsOnly)
{
    salutation(kMandant, 12, QStringLiteral("Herr"));
    salutation(kMandant, 3, QStringLiteral("Frau"));
    salutation(2, 7, QStringLiteral("Firma"));
    // The rows went in as 12, then 3, so the expected order 3, 12 is not the order of insertion.
    // It also shows that ids sort as numbers, since as text "12" would come before "3". Client 2's
    // id 7 would appear between them if the client filter were lost.
    const db::RowSet rows = DatensatzSuchen(db(), QStringLiteral("dbo.Anreden"), kMandant, 0);
    EXPECT_EQ(column(rows, QStringLiteral("id")), (QStringList { "3", "12" }));
    EXPECT_EQ(column(rows, QStringLiteral("Bezeichnung")), (QStringList { "Frau", "Herr" }));

    for (int k : { 5, 6 })
        exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1) VALUES (1, ?, ?)"),
            { k, QStringLiteral("Kunde %1").arg(k) });
    for (const char* a : { "A-1", "A-2" })
        exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (1, ?, ?)"),
            { QString::fromLatin1(a), QString::fromLatin1(a) });
    exec(QStringLiteral("INSERT INTO ArtikelstammKunde (Mandant, KundenID, ArtikelNr, ArtikelNrKunde, ArtikelBezKurzKunde) "
                        "VALUES (1, 5, 'A-1', 'K5-1', 'Schrauben'), (1, 6, 'A-2', 'K6-2', 'Muttern')"));
    // The same table is read twice: partner 5 leaves only the row of A-1, partner 0 leaves both.
    // The ids expected below are the ArtikelNr values, not the customer's own numbers such as
    // K5-1.
    EXPECT_EQ(column(DatensatzSuchen(db(), QStringLiteral("ArtikelstammKunde"), 1, 5), QStringLiteral("Bezeichnung")),
        QStringList { QStringLiteral("Schrauben") });
    EXPECT_EQ(column(DatensatzSuchen(db(), QStringLiteral("ArtikelstammKunde"), 1, 0), QStringLiteral("id")),
        (QStringList { "A-1", "A-2" }))
        << "partner 0 lists every row";
}

TEST_F(Search, UnknownKeysAndNamesOutsideTheSchemaAreRefused)
{
    salutation(kMandant, 1, QStringLiteral("Herr"));
    // Counted before the refused searches and compared after them, so a search that throws only
    // after deleting rows still fails the test.
    const int salutations = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Anreden")).toInt();
    EXPECT_THROW(DatensatzSuchen(db(), QStringLiteral("gibt es nicht"), kMandant, 0), db::DbError);
    struct Case {
        const char* table;
        const char* id;
        const char* text;
    };
    // Each case puts SQL text in a different column of the key row: the id, the table, the text.
    // The third is a plain subquery that would delete nothing, so the row count at the end cannot
    // notice it and only the expected exception does.
    const Case cases[] = {
        { "Anreden", "AnredeID FROM Anreden; DELETE FROM Anreden --", "Anrede" },
        { "Anreden; DELETE FROM Anreden", "AnredeID", "Anrede" },
        { "Anreden", "AnredeID", "(SELECT Anwender FROM Anreden)" },
    };
    for (const Case& c : cases) {
        // The cases share one key name, so the row of the previous case has to go before the next
        // is stored.
        exec(QStringLiteral("DELETE FROM Suchschluessel WHERE Suchschluessel = 'boese'"));
        exec(QStringLiteral("INSERT INTO Suchschluessel (Suchschluessel, Tabelle, IDSpalte, BezeichnungSpalte, MandantJN) "
                            "VALUES ('boese', ?, ?, ?, 1)"),
            { QString::fromLatin1(c.table), QString::fromLatin1(c.id), QString::fromLatin1(c.text) });
        EXPECT_THROW(DatensatzSuchen(db(), QStringLiteral("boese"), kMandant, 0), db::DbError) << c.table << " / " << c.id;
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Anreden")).toInt(), salutations);
}

TEST_F(Search, DialogListsSelectsByTypedIdAndReturnsTheChosenId)
{
    salutation(kMandant, 5, QStringLiteral("Frau"));
    salutation(kMandant, 12, QStringLiteral("Herr"));
    salutation(kMandant, 17, QStringLiteral("Firma"));
    frmSuchen dialog(session, db());
    // A leftover result is planted so that finding the list empty after Laden proves it was
    // cleared, not that it had never been filled.
    session.varSuchergebnis = { QStringLiteral("alt") };
    dialog.Laden(QStringLiteral("dbo.Anreden"), 0);
    EXPECT_TRUE(session.varSuchergebnis.isEmpty()) << "emptied before the list is shown";
    EXPECT_TRUE(dialog.windowTitle().endsWith(QStringLiteral(" [Amount Data-Record: 3]"))) << dialog.windowTitle().toStdString();
    ASSERT_EQ(dialog.liste()->rowCount(), 3);
    EXPECT_EQ(dialog.liste()->rowTexts(0), (QStringList { "5", "Frau" }));

    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The ids 5, 12 and 17 stand in rows 0, 1 and 2. Typing 1 marks row 1, and the 7 typed after
    // it makes 17, which moves the mark to row 2.
    QTest::keyClicks(dialog.suchfeld(0)->lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(dialog.liste()->selectedRow(), 1) << "the first id beginning with 1";
    QTest::keyClicks(dialog.suchfeld(0)->lineEdit(), QStringLiteral("7"));
    EXPECT_EQ(dialog.liste()->selectedRow(), 2);

    dialog.liste()->setFocus();
    QTest::keyClick(dialog.liste(), Qt::Key_Return);
    // One Return has to set three things: the dialog's own result, the session's result list and
    // the accepted state.
    ASSERT_TRUE(dialog.ergebnis().has_value());
    EXPECT_EQ(*dialog.ergebnis(), QStringLiteral("17"));
    EXPECT_EQ(session.varSuchergebnis, QVariantList { QStringLiteral("17") });
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

// Enter where a person presses it: on a row clicked in the list, on a row reached with the arrow
// keys, and in the search box whose id marked the row; the key goes to whatever has the focus,
// as it does at the screen.
TEST_F(Search, EnterInTheListTakesTheRowThePersonIsOn)
{
    salutation(kMandant, 5, QStringLiteral("Frau"));
    salutation(kMandant, 12, QStringLiteral("Herr"));
    salutation(kMandant, 17, QStringLiteral("Firma"));
    enum Weg { Klick, Pfeil, Suchfeld };
    for (const Weg weg : { Klick, Pfeil, Suchfeld }) {
        SCOPED_TRACE(int(weg));
        // A new dialog for each way, so no selection or focus carries over from the round before.
        frmSuchen dialog(session, db());
        dialog.Laden(QStringLiteral("dbo.Anreden"), 0);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ui::ListView* lv = dialog.liste();
        if (weg == Pfeil) {
            lv->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        } else if (weg == Klick) {
            // visualItemRect gives viewport coordinates, so the click goes to the viewport and not
            // to the list widget itself. Row 1 holds id 12.
            QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(1)).center());
        } else {
            // the row the typed id marked, Enter where the id was typed
            dialog.suchfeld(0)->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
            ASSERT_EQ(lv->selectedRow(), 1);
        }
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(dialog.ergebnis().has_value()) << "Enter took nothing";
        // The expected id is read from the list's current row, so the check holds wherever the two
        // Down presses end. For the typed id it also requires the current row to follow the
        // selected one, which was all that was checked above.
        EXPECT_EQ(*dialog.ergebnis(), lv->text(lv->currentIndex().row(), 0));
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
}

TEST_F(Search, DialogClosedWithoutChoiceAndEmptyList)
{
    // The count with the dialog's fixed text, whatever the session's language.
    for (const auto& [sprache, titel] :
        { std::pair { "GB", " [Amount Data-Record: 0]" }, std::pair { "DE", " [Amount Data-Record: 0]" } }) {
        // The language is set before the dialog is built, so both construction and loading run
        // under it.
        session.strSprache = QString::fromLatin1(sprache);
        frmSuchen fenster(session, db());
        fenster.Laden(QStringLiteral("dbo.Anreden"), 0);
        EXPECT_TRUE(fenster.windowTitle().endsWith(QString::fromUtf8(titel))) << fenster.windowTitle().toStdString();
    }
    frmSuchen dialog(session, db());
    dialog.Laden(QStringLiteral("dbo.Anreden"), 0);
    EXPECT_EQ(dialog.liste()->rowCount(), 0);
    dialog.show();
    dialog.reject();
    EXPECT_FALSE(dialog.ergebnis().has_value());
    EXPECT_TRUE(session.varSuchergebnis.isEmpty());
}

TEST_F(Search, ChangeReasonDialogNeedsAChoiceAndGivesMinusOneWhenClosed)
{
    // Of the three reasons only 4 may be offered: 9 belongs to client 3 but is locked, and 6 is
    // unlocked but belongs to client 2.
    exec(QStringLiteral(
        "INSERT INTO Aenderungsgruende (Mandant, AenderungsgrundID, Aenderungsgrund, Beschreibung, SperreJN) VALUES "
        "(3, 4, 'Korrektur', 'Angabe korrigiert', 0), (3, 9, 'Alt', 'gesperrt', 1), "
        "(2, 6, 'Anderer Mandant', 'fremd', 0)"));
    {
        frmAenderungsgruendeAuswahl dialog(session, db(), dialogs);
        dialog.Laden();
        ASSERT_EQ(dialog.auswahl()->rowCount(), 1) << "only the client's unlocked reasons";
        dialog.show();
        QApplication::setActiveWindow(&dialog);

        // Pressing the button with nothing chosen must show message 11, colour the selection box
        // and leave the dialog open, so that the choice can still be made in the same dialog.
        QTest::mouseClick(dialog.knopf(), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList { modLogbuch::Meldung(session, db(), 11) });
        EXPECT_TRUE(dialog.isVisible()) << "stays open without a choice";
        EXPECT_EQ(dialog.auswahl()->backColor(), ui::mandatoryYellow());

        dialog.auswahl()->setListIndex(0);
        EXPECT_EQ(dialog.beschreibung()->text(), QStringLiteral("Angabe korrigiert"));
        QTest::mouseClick(dialog.knopf(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_EQ(session.lngAenderungsgrundID, 4);
    }
    {
        // The session still holds 4 from the first dialog, so the -1 below shows that closing
        // overwrites an earlier reason instead of leaving it in place.
        frmAenderungsgruendeAuswahl dialog(session, db(), dialogs);
        dialog.Laden();
        dialog.show();
        dialog.reject(); // the close box
        EXPECT_EQ(session.lngAenderungsgrundID, -1);
    }
}

TEST_F(Search, RealDialogsRunModallyAndHandBackTheirResults)
{
    salutation(kMandant, 8, QStringLiteral("Herr"));
    QtSearchDialogs real(session, dialogs);

    // The person picks the only row.
    QTimer::singleShot(0, [] {
        // This runs from the event loop that the modal dialog starts, which is why the timer is
        // set before the call that blocks. The dialog is created inside that call, so it can only
        // be reached as the active modal widget.
        auto* open = qobject_cast<frmSuchen*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        open->liste()->setSelectedRow(0);
        open->Auswaehlen();
    });
    const std::optional<QString> chosen = real.Suchen(QStringLiteral("dbo.Anreden"), 0);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringLiteral("8"));
    EXPECT_EQ(session.varSuchergebnis, QVariantList { QStringLiteral("8") });

    // The person closes the change-reason dialog without a choice.
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<frmAenderungsgruendeAuswahl*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        open->reject();
    });
    EXPECT_EQ(real.Aenderungsgrund(), -1);
    EXPECT_EQ(session.lngAenderungsgrundID, -1);

    // A key the search does not know: the failure is logged with the detailed box, no choice.
    EXPECT_FALSE(real.Suchen(QStringLiteral("gibt es nicht"), 0).has_value());
    // The same unknown key makes DatensatzSuchen throw, but here the failure ends in one message,
    // one log row and an empty result. The exact counts also show that the two earlier dialogs
    // reported and logged nothing.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(modLogbuch::Meldung(session, db(), 13)));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt(), 1);
}
