// What partner windows tell and show, step by step as a person meets it: the audit boxes of the
// bank accounts, a price-list assignment that failed, passwords that differ.
#include "PartnerFixture.h"
#include "partners/frmAussendienst.h"
#include "partners/frmKundenstamm.h"
#include "support/Stoerungen.h"
#include "support/TestDatabase.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/FieldFocus.h"

#include <QApplication>
#include <QTest>
#include <functional>

using namespace tarvik;
using namespace tarvik::partners;

namespace {

// Base of the suites below. It turns dialogs, the log book and the focus into short strings, so
// that a test can list what it expects in a table of cases and compare it directly.
class PartnerMessages : public test::PartnerTest {
protected:
    void drop(const QString& table)
    {
        db().execDirect(QStringLiteral("DROP TABLE IF EXISTS ") + table
            + (db().engine() == db::Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
    }
    // The messages shown since the last call, as "number:icon" for the numbers asked about.
    QStringList gezeigt(const QList<qint32>& nummern)
    {
        QStringList out;
        const QList<test::ScriptedDialogs::Shown>& all = dialogs.shown();
        // seen is the index of the first message not yet reported. The list itself is not cut, so
        // starting here leaves out what earlier calls returned.
        for (qsizetype i = seen; i < all.size(); ++i) {
            // A message whose number was not asked about keeps its full text, so an unexpected
            // dialog shows up in the comparison instead of vanishing.
            QString name = all.at(i).text;
            for (qint32 n : nummern)
                if (all.at(i).text == meldung(n) || all.at(i).text.endsWith(QStringLiteral(": ") + meldung(n)))
                    name = QString::number(n);
            // The icon follows the last colon. The text before it may contain colons itself, which
            // matters to whoever splits the entry again.
            out.append(name + u':' + QString::number(int(all.at(i).icon)));
        }
        // Moves the mark to the end, so a call with an empty list whose result is dropped serves
        // to discard what has been shown so far.
        seen = all.size();
        return out;
    }
    // Gives the last row returned as "Funktion|Eintrag", or an empty string for an empty log book,
    // so the state before and after a step can be compared with a plain ==.
    QString letzterLogEintrag()
    {
        const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
        return log.isEmpty() ? QString()
                             : log.row(log.size() - 1).text(QStringLiteral("Funktion")) + u'|'
                + log.row(log.size() - 1).text(QStringLiteral("Eintrag"));
    }
    // The server ends the session of the shared connection; the next statement on it fails.
    void sitzungBeenden()
    {
        // The order is given over a second connection, because a session that ends itself could
        // not deliver the answer.
        const std::shared_ptr<db::Database> admin = database.openSecond();
        // pg_backend_pid() names the server process of the connection it runs on, so it has to be
        // asked through db() and not through admin.
        const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        // With a timeout PostgreSQL waits, here up to 60000 ms, and returns true once the process
        // is really gone. Without the wait the next statement could still reach the old session
        // and the test would depend on timing.
        ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
    }
    // The window shown and active, so that the focus moves as with a person at it.
    void vorne()
    {
        // Showing, activating and delivering the pending events belong together: in a window that
        // is not active, moving the focus would not reliably bring the focus events that the
        // checks on leaving a box wait for.
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    // Types into `name` and moves the focus on to `weiter`.
    void tippenUndWeiter(const QString& name, const QString& wert, const QString& weiter)
    {
        // The box gets the focus before its text is set, so that moving on really leaves it.
        // Events are processed after both moves, and a check run on leaving has finished when the
        // method returns.
        ui::showField(box(name));
        QApplication::processEvents();
        box(name)->setText(wert);
        ui::showField(box(weiter));
        QApplication::processEvents();
    }
    // Marks the mandatory fields as a person does and fills every marked one.
    void pflichtfelderFuellen()
    {
        ASSERT_TRUE(window->Ausfuehren(QStringLiteral("2")));
        for (QWidget* w : ui::allControls(window.get())) {
            // The background colour is the only mark used to recognise a mandatory field, so
            // function 2 has to run before this loop.
            if (ui::backColor(w) != ui::mandatoryYellow())
                continue;
            if (auto* c = qobject_cast<ui::LookupCombo*>(w)) {
                // A list without rows gets one, since index 0 could not be selected otherwise.
                if (c->rowCount() == 0)
                    c->addRow({ QStringLiteral("1"), QStringLiteral("x") });
                c->setListIndex(0);
            } else if (auto* t = qobject_cast<ui::TextBase*>(w); t && t->text().isEmpty()) {
                // Text already present stays. "7" is accepted by text boxes and by boxes that want
                // a number.
                t->setText(QStringLiteral("7"));
            }
        }
    }
    QString fokus()
    {
        // The focus often sits in an inner widget without a name, such as a line edit. Climbing to
        // the first named parent gives the control's name, for example "txtDaten(29)"; without any
        // focus the result is empty.
        QWidget* w = QApplication::focusWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }
};

} // namespace

TEST_F(PartnerMessages, WhatThePartnerWindowsTellAndShow)
{
    const QString warnung = QString::number(int(ui::Icon::Warning));
    kunde(1, 5, "Kunde");
    exec(
        QStringLiteral("INSERT INTO Aenderungsgruende (Mandant, AenderungsgrundID, Aenderungsgrund, Beschreibung) VALUES (1, 77, "
                       "'Korrektur', 'Korrektur der Bankdaten')"));
    // The account belongs to customer 5 and carries creator, changer, both dates and reason 77.
    // The empty status boxes expected below therefore cannot come from missing data.
    exec(QStringLiteral("INSERT INTO Bankenstamm (Mandant, BankID, ID, Art, BLZ, IBAN, DatumAnlage, Anwender, DatumAenderung, "
                        "AenderungsAnwender, AenderungsgrundID) VALUES (1, 1, 5, 'K', '37040044', 'DE89', ?, 'anna', ?, "
                        "'bernd', 77)"),
        { QDateTime(QDate(2026, 1, 5), QTime(9, 0)), QDateTime(QDate(2026, 2, 6), QTime(10, 0)) });

    // One case is a step with what it must leave behind. A pair such as "txtDaten(29)", "geheim2"
    // checks a box's text, while "@", "txtDaten(29)" checks the focus.
    struct Fall {
        const char* was;
        const char* window;
        bool anlegen;
        std::function<void()> schritt;
        QStringList meldungen; // "number:icon"
        QString logEintrag; // "" : no row
        QStringList erwartet; // (control, text) pairs flattened; "@" + name: has the focus
    };
    const QString passwortAlt = QStringLiteral("geheim1");
    const QList<Fall> faelle {
        { "bank account: the change reason shown, creation and change not", "frmFirmenstammBanken", false,
            [this] {
                // The bank window is called up through its owner's key: company 1, customer 5,
                // type K, then account 1. The cast to a reference throws if the open window does
                // not offer this interface.
                dynamic_cast<services::frame::Besitzerfenster&>(*window).AufrufBesitzer(
                    false, { 1, QVariant(5), QStringLiteral("K") }, QVariant(1));
            },
            {}, {},
            { QStringLiteral("txtDaten(0)"), QStringLiteral("1"), QStringLiteral("txtStatus(0)"), QString(),
                QStringLiteral("txtStatus(1)"), QString(), QStringLiteral("txtStatus(2)"), QString(),
                QStringLiteral("txtStatus(3)"), QString(), QStringLiteral("txtStatus(4)"),
                QStringLiteral("Korrektur der Bankdaten") } },
        { "customer passwords differ, the repeat left", "frmKundenstamm", true,
            [this, passwortAlt] {
                vorne();
                tippenUndWeiter(QStringLiteral("txtDaten(28)"), passwortAlt, QStringLiteral("txtDaten(29)"));
                // Leaving the repeat with a different text brings message 104 and returns the
                // focus to the repeat, whose text is kept.
                tippenUndWeiter(QStringLiteral("txtDaten(29)"), QStringLiteral("geheim2"), QStringLiteral("txtDaten(17)"));
            },
            { QStringLiteral("104:") + warnung }, {},
            { QStringLiteral("txtDaten(29)"), QStringLiteral("geheim2"), QStringLiteral("@"), QStringLiteral("txtDaten(29)") } },
        { "customer passwords differ, the password left", "frmKundenstamm", true,
            [this, passwortAlt] {
                vorne();
                // The repeat is set without entering it, so it is not left and not checked. The
                // mismatch is first met when the password box is left.
                box(QStringLiteral("txtDaten(29)"))->setText(QStringLiteral("geheim2"));
                // Here the repeat is emptied and the focus returns to the password, unlike the
                // case before, where the repeat kept its text.
                tippenUndWeiter(QStringLiteral("txtDaten(28)"), passwortAlt, QStringLiteral("txtDaten(17)"));
            },
            { QStringLiteral("104:") + warnung }, {},
            { QStringLiteral("txtDaten(29)"), QString(), QStringLiteral("@"), QStringLiteral("txtDaten(28)") } },
        { "supplier passwords differ, the repeat left", "frmLieferanten", true,
            [this, passwortAlt] {
                // The supplier window follows the customer's rule with its own boxes: 24 for the
                // password, 25 for the repeat.
                vorne();
                tippenUndWeiter(QStringLiteral("txtDaten(24)"), passwortAlt, QStringLiteral("txtDaten(25)"));
                tippenUndWeiter(QStringLiteral("txtDaten(25)"), QStringLiteral("geheim2"), QStringLiteral("txtDaten(23)"));
            },
            { QStringLiteral("104:") + warnung }, {},
            { QStringLiteral("txtDaten(25)"), QStringLiteral("geheim2"), QStringLiteral("@"), QStringLiteral("txtDaten(25)") } },
        { "supplier passwords differ, the password left", "frmLieferanten", true,
            [this, passwortAlt] {
                vorne();
                box(QStringLiteral("txtDaten(25)"))->setText(QStringLiteral("geheim2"));
                tippenUndWeiter(QStringLiteral("txtDaten(24)"), passwortAlt, QStringLiteral("txtDaten(23)"));
            },
            { QStringLiteral("104:") + warnung }, {},
            { QStringLiteral("txtDaten(25)"), QString(), QStringLiteral("@"), QStringLiteral("txtDaten(24)") } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        open(QString::fromLatin1(f.window), f.anlegen);
        // Taken after the window is open, so that a row written while opening is not blamed on the
        // step.
        const QString logVorher = letzterLogEintrag();
        // Discards what opening the window has shown; from here the step's own dialogs are
        // collected.
        gezeigt({});
        f.schritt();
        // With messages expected, just the end of this list is compared: if two were shown and one
        // is expected, the last one counts. With none expected the list must be empty.
        const QStringList shown = gezeigt({ 3, 4, 104 });
        if (f.meldungen.isEmpty())
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        else
            EXPECT_EQ(shown.mid(shown.size() - f.meldungen.size()), f.meldungen) << shown.join(u'|').toStdString();
        // A case without an expected row asks that the last entry be the same as before the step.
        EXPECT_EQ(letzterLogEintrag(), f.logEintrag.isEmpty() ? logVorher : f.logEintrag);
        // Walks the pairs two at a time; i + 1 keeps an unpaired last element from being read past
        // the end.
        for (qsizetype i = 0; i + 1 < f.erwartet.size(); i += 2) {
            if (f.erwartet.at(i) == QLatin1String("@"))
                EXPECT_EQ(fokus(), f.erwartet.at(i + 1)) << "the focus";
            else
                EXPECT_EQ(text(f.erwartet.at(i)), f.erwartet.at(i + 1)) << f.erwartet.at(i).toStdString();
        }
        // Hidden before the next case opens its window, so that the old one does not hold on to
        // the activation and the focus.
        window->hide();
    }
}

// A price-list assignment that fails writes its log-book row with the log writer's detailed box,
// then message 3 in a window opened to create, 4 in edit mode; when the log book refuses its row
// too, the log writer's own box says all.
class PriceListAssignment : public PartnerMessages, public ::testing::WithParamInterface<bool> { };

// Runs once for each mode, and within it twice: with the assignment refused, then with the log
// book refusing as well.
TEST_P(PriceListAssignment, FailureIsToldByTheWindowsModeAfterTheBox)
{
    const bool anlegen = GetParam();
    kunde(1, 5, "Kunde");
    exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, NaturalJN) VALUES (1, 1, 'Liste', 0)"));
    open(QStringLiteral("frmKundenstamm"), anlegen);
    if (anlegen) {
        // In a window opened to create, the customer has to be stored before a price list can be
        // assigned. The window still counts as opened to create afterwards, which is why message 3
        // is expected and not 4.
        pflichtfelderFuellen();
        ASSERT_TRUE(window->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    }
    // Without an available list, row 0 could not be selected and the failure under test would not
    // be reached.
    ASSERT_GT(list("lvVerfuegbarePreislisten")->rowCount(), 0);
    for (const bool logbuchAuch : { false, true }) {
        SCOPED_TRACE(logbuchAuch ? "the log book refuses too" : "the database refuses");
        // Set up only now, after the customer is saved, so that the refusal meets the assignment
        // and nothing before it.
        test::Stoerungen stoerungen(db());
        stoerungen.verweigern(QStringLiteral("KundenPreislisten"), QStringLiteral("INSERT"));
        if (logbuchAuch)
            stoerungen.logbuchVerweigern();
        gezeigt({});
        list("lvVerfuegbarePreislisten")->setSelectedRow(0);
        dynamic_cast<frmKundenstamm&>(*window).PreislisteZuordnen(false);
        // If the log book refuses too, message 14 is expected alone. Otherwise the detailed box
        // comes first, followed by 3 for create or 4 for edit.
        const QStringList erwartet = logbuchAuch ? QStringList { QStringLiteral("14") }
                                                 : QStringList { QStringLiteral("box"), QString::number(anlegen ? 3 : 4) };
        EXPECT_EQ(test::Boxen(dialogs, seen, session, db()), erwartet);
        // Compared letter by letter, so the expected text has to keep the exact spelling the
        // window writes. With the log book refusing there is no row at all.
        EXPECT_EQ(test::Logbuchzeilen(db()),
            logbuchAuch
                ? QStringList {}
                : QStringList { QStringLiteral("Preislistenzurdnung aus: frmKundenstamm|Fehler beim Speichern des Preisliste") });
        // The refusals are lifted and the log book emptied, so that the second pass starts from
        // the same state as the first.
        stoerungen.entfernen();
        exec(QStringLiteral("DELETE FROM Logbuch"));
    }
}

// Names the two runs "Create" and "Edit" in the test report in place of an index.
INSTANTIATE_TEST_SUITE_P(Modes, PriceListAssignment, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Create" : "Edit"; });

// The server ends the session while a price list is removed in a customer window opened to
// create, before the customer is saved (PostgreSQL): the message that asks for the customer
// first cannot be read, and the removal's own failure path tells it (its log-book row with the
// detailed box, then 3), not the application's last net.
TEST_F(PartnerMessages, ARemovalMeetingAnEndedSessionTakesTheAssignmentsFailurePath)
{
    // Ending a session needs a server process, which a SQLite file does not have.
    if (!test::TestDatabase::postgres())
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    const QString kritisch = QString::number(int(ui::Icon::Critical));
    // One window serves both passes. The log-book row and the second pass's question for the
    // process number go through db() again, so the connection has to be usable again after the
    // first failure.
    open(QStringLiteral("frmKundenstamm"), true);
    for (const bool natural : { false, true }) {
        SCOPED_TRACE(natural ? "natural-discount lists" : "price lists");
        gezeigt({});
        // Directly before the removal, because any statement in between would meet the ended
        // session in its place.
        sitzungBeenden();
        // The failure has to be handled inside the call; an exception coming out of it would be
        // the case for the application's last net.
        EXPECT_NO_THROW(dynamic_cast<frmKundenstamm&>(*window).PreislisteEntfernen(natural));
        const QStringList shown = gezeigt({ 3, 4, 23 });
        // Has to stop the test on another count, since both entries are read by index below.
        ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
        // 13 is not among the numbers asked for, so this entry keeps its full text. The box adds
        // details after the message, hence the comparison of the beginning only.
        EXPECT_TRUE(shown.at(0).startsWith(meldung(13))) << "the log writer's detailed box";
        EXPECT_EQ(shown.at(1), QStringLiteral("3:") + kritisch);
        EXPECT_EQ(
            letzterLogEintrag(), QStringLiteral("Preislistenzurdnung aus: frmKundenstamm|Fehler beim Speichern des Preisliste"));
        // Both passes expect the same row, so one left over from the first would let the second
        // pass without writing anything.
        exec(QStringLiteral("DELETE FROM Logbuch"));
    }
}

// The representative's scale: what a step's save before the representative, a removal from an
// empty list and a removal the database refuses tell and log.
class ScaleMessages : public PartnerMessages {
protected:
    // Makes every deletion in `tabelle` fail, as a database refusing it would.
    void loeschenVerweigern(const QString& tabelle)
    {
        // The table's name is part of the trigger's name, so triggers for different tables do not
        // clash.
        const QString name = QStringLiteral("verweigert_") + tabelle.toLower();
        // The two databases differ in form: PostgreSQL wants a function for the trigger to call,
        // SQLite takes the statements in the trigger itself. In both, the raised error aborts the
        // deletion and the row stays.
        if (test::TestDatabase::postgres()) {
            // OR REPLACE lets the method be called for a second table, as the function is shared
            // by the triggers.
            db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION verweigert() RETURNS trigger AS $$ BEGIN RAISE "
                                           "EXCEPTION 'Stoerung'; END $$ LANGUAGE plpgsql"));
            // Works row by row, so a DELETE that finds no rows is not refused.
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + name + QStringLiteral(" BEFORE DELETE ON ") + tabelle
                + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION verweigert()"));
        } else {
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + name + QStringLiteral(" BEFORE DELETE ON ") + tabelle
                + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
        }
    }
    // The shown dialogs since the last call as "number:icon"; the detailed error box as "box".
    QStringList gezeigtMitBox(const QList<qint32>& nummern)
    {
        QStringList out = gezeigt(nummern);
        // The box carries details that vary with the failure and the database, so it is recognised
        // by the beginning of message 13.
        const QString box = meldung(13);
        for (QString& s : out)
            if (s.startsWith(box))
                s = QStringLiteral("box:") + s.section(u':', -1);
        // Returns the entries with the box shortened: the part after the last colon is the icon,
        // so a long text ending in ":3" becomes "box:3". The other entries stay as gezeigt() made
        // them.
        return out;
    }
};

// Three ways a change to the scale can fail, checked alike: the return value, the dialogs, the log
// book and the number of steps left in the table.
TEST_F(ScaleMessages, StepBeforeTheRepresentativeEmptyListAndRefusedRemoval)
{
    const QString kritisch = QString::number(int(ui::Icon::Critical));
    kunde(1, 5, "Kunde");
    exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1) VALUES (1, 4, 'Vertreter')"));
    const QString logZeile = QStringLiteral("StaffelEntfernen aus: frmAussendienst|Fehler beim löschen der Staffel.");
    struct Fall {
        const char* was;
        bool anlegen;
        bool mitStufe; // representative 4 has a step for customer 5
        std::function<bool(frmAussendienst&)> schritt;
        QStringList meldungen; // all dialogs shown, "number:icon" or "box:icon"
        QString logEintrag; // "" : no row
        int stufenDanach;
    };
    // Fills in a complete step, customer 5 from 1000 at a rate of 3, so that the missing
    // representative is the one thing that can stop it.
    const auto stufeEingeben = [this] {
        combo(QStringLiteral("cmbKunden"))->setValue(5);
        type(QStringLiteral("txtDaten(13)"), QStringLiteral("1000"));
        type(QStringLiteral("txtDaten(14)"), QStringLiteral("3"));
    };
    const QList<Fall> faelle {
        { "a step before the representative is saved", true, false,
            [stufeEingeben](frmAussendienst& w) {
                // The window is opened to create and nothing has been saved, so the step has no
                // representative to belong to: message 11, no log-book row and no step stored.
                stufeEingeben();
                return w.StaffelHinzufuegen();
            },
            { QStringLiteral("11:") + kritisch }, {}, 0 },
        { "removing from an empty list", false, false, [](frmAussendienst& w) { return w.StaffelEntfernen(); },
            { QStringLiteral("box:") + kritisch }, logZeile, 0 },
        { "a removal the database refuses", false, true,
            [this](frmAussendienst& w) {
                // The trigger stays in place after this case, and the loop starts by deleting the
                // steps. The case therefore has to remain the last in the list, or that clean-up
                // would be refused for the next one.
                loeschenVerweigern(QStringLiteral("Aussendienststaffel"));
                list("lvUebersicht")->setSelectedRow(0);
                return w.StaffelEntfernen();
            },
            { QStringLiteral("box:") + kritisch }, logZeile, 1 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Clears what an earlier case may have left, so that stufenDanach counts this case's steps
        // alone.
        exec(QStringLiteral("DELETE FROM Aussendienststaffel"));
        if (f.mitStufe)
            exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, ProvisionsSatz, "
                                "BruttoJN, NettoJN) VALUES (1, 4, 5, 1000, 3, 0, 1)"));
        // Opened after the step is inserted, because the list is filled when the window opens and
        // the refused removal needs its row 0.
        auto& w = dynamic_cast<frmAussendienst&>(open(QStringLiteral("frmAussendienst"), f.anlegen));
        const QString logVorher = letzterLogEintrag();
        gezeigt({});
        EXPECT_FALSE(f.schritt(w));
        EXPECT_EQ(gezeigtMitBox({ 3, 4, 11, 23 }), f.meldungen);
        EXPECT_EQ(letzterLogEintrag(), f.logEintrag.isEmpty() ? logVorher : f.logEintrag);
        // Counts in the table and not in the list, so a step removed from one but not from the
        // other is noticed: 1 must remain after the refused removal, 0 in the other two cases.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Aussendienststaffel")).toInt(), f.stufenDanach);
        // Being sent back to save the representative also shows in the colour of the first box,
        // which still lacks its number.
        if (f.anlegen) {
            EXPECT_EQ(ui::backColor(box(QStringLiteral("txtDaten(0)"))), ui::mandatoryYellow()) << "the number marked first";
        }
        if (f.mitStufe) {
            EXPECT_EQ(list("lvUebersicht")->rowCount(), 1) << "the list keeps the step";
        }
    }
}

// The server ends the session while the representative's scale is worked on (PostgreSQL):
// whatever the step meets first takes the scale's own failure path, never the application's last
// net. Adding: the log-book row of the step, then message 3, whether the mandatory check's
// message or the save met the ended session; removing: its row with the detailed box.
TEST_F(ScaleMessages, AStepMeetingAnEndedSessionTakesTheScalesFailurePath)
{
    if (!test::TestDatabase::postgres())
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    const QString kritisch = QString::number(int(ui::Icon::Critical));
    kunde(1, 5, "Kunde");
    exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1) VALUES (1, 4, 'Vertreter')"));
    // One step is stored beforehand. It gives the removal a row to work on, and the count of 1 at
    // the end of each case shows that nothing was added or lost.
    exec(QStringLiteral("INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, ProvisionsSatz, "
                        "BruttoJN, NettoJN) VALUES (1, 4, 5, 1000, 3, 0, 1)"));
    const QString hinzufuegen
        = QStringLiteral("PositionAnlegenBearbeiten aus: frmAussendienst|Fehler beim Speichern des Aussendienst");
    struct Fall {
        const char* was;
        std::function<bool(frmAussendienst&)> schritt;
        QStringList meldungen;
        QString logEintrag;
    };
    const QList<Fall> faelle {
        { "adding with no customer chosen",
            [this](frmAussendienst& w) {
                // With no customer chosen, the mandatory check has a message to show and meets the
                // ended session while fetching it, before any save is tried.
                sitzungBeenden();
                return w.StaffelHinzufuegen();
            },
            { QStringLiteral("3:") + kritisch }, hinzufuegen },
        { "adding a step",
            [this](frmAussendienst& w) {
                combo(QStringLiteral("cmbKunden"))->setValue(5);
                type(QStringLiteral("txtDaten(13)"), QStringLiteral("2000"));
                type(QStringLiteral("txtDaten(14)"), QStringLiteral("3"));
                // The session ends after the fields are filled, so that choosing the customer does
                // not meet the failure first. The amount of 2000 differs from the stored 1000,
                // which makes this a new step.
                sitzungBeenden();
                return w.StaffelHinzufuegen();
            },
            { QStringLiteral("3:") + kritisch }, hinzufuegen },
        { "removing the step",
            [this](frmAussendienst& w) {
                // The row is selected while the session still lives; the removal is then the first
                // to meet the ended one.
                list("lvUebersicht")->setSelectedRow(0);
                sitzungBeenden();
                return w.StaffelEntfernen();
            },
            { QStringLiteral("box:") + kritisch },
            QStringLiteral("StaffelEntfernen aus: frmAussendienst|Fehler beim löschen der Staffel.") },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Opened anew for each case, which reads from the database again after the session was
        // ended in the case before.
        auto& w = dynamic_cast<frmAussendienst&>(open(QStringLiteral("frmAussendienst"), false));
        gezeigt({});
        // Starts as true, so if the step throws and the assignment is skipped, the check for false
        // fails too.
        bool ok = true;
        EXPECT_NO_THROW(ok = f.schritt(w));
        EXPECT_FALSE(ok);
        EXPECT_EQ(gezeigtMitBox({ 3, 4, 11, 23 }), f.meldungen);
        EXPECT_EQ(letzterLogEintrag(), f.logEintrag);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Aussendienststaffel")).toInt(), 1);
        // The two adding cases expect the same row, so the log book is emptied for the second to
        // prove its own.
        exec(QStringLiteral("DELETE FROM Logbuch"));
    }
}

// Boxes the partner windows check on every change: a key that makes the text no number, or a
// negative one, is told at once, before the box is left.
TEST_F(PartnerMessages, NumberBoxesCheckedAsTheyAreTyped)
{
    const QString kritisch = QString::number(int(ui::Icon::Critical));
    exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1) VALUES (1, 4, 'Vertreter')"));
    // vorher and getippt together give the text that is checked: "x" in an empty box is no number
    // and brings 15, "|-" before "2" makes "-2" and brings 22, a plain "2" brings nothing.
    struct Fall {
        const char* window;
        bool anlegen;
        const char* box;
        const char* getippt; // keys typed; a leading "|" is typed before the text already there
        const char* vorher; // the box's text before
        QStringList meldungen;
    };
    const QList<Fall> faelle {
        { "frmKundenstamm", true, "txtDaten(17)", "x", "", { QStringLiteral("15:") + kritisch } },
        { "frmKundenstamm", true, "txtDaten(18)", "|-", "2", { QStringLiteral("22:") + kritisch } },
        { "frmKundenstamm", true, "txtDaten(19)", "a", "", { QStringLiteral("15:") + kritisch } },
        { "frmKundenstamm", true, "txtDaten(20)", "2", "", {} },
        { "frmLieferanten", true, "txtDaten(15)", "|-", "5", { QStringLiteral("22:") + kritisch } },
        { "frmLieferanten", true, "txtDaten(17)", "y", "", { QStringLiteral("15:") + kritisch } },
        { "frmLieferanten", true, "txtDaten(22)", "k", "", { QStringLiteral("15:") + kritisch } },
        { "frmLieferanten", true, "txtDaten(22)", "12", "", {} },
        { "frmAussendienst", false, "txtDaten(14)", "|-", "3", { QStringLiteral("22:") + kritisch } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.window) + " " + f.box + " " + f.getippt);
        open(QString::fromLatin1(f.window), f.anlegen);
        ui::TextBase* b = box(QString::fromLatin1(f.box));
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->lineEdit(), nullptr);
        // Set before the messages are discarded, so that whatever this change itself shows is not
        // counted as an answer to the keys.
        b->setText(QString::fromLatin1(f.vorher));
        gezeigt({});
        QString keys = QString::fromLatin1(f.getippt);
        // The marker is turned into the Home key and then removed. The minus has to go in front:
        // typed after "2" it would give "2-", which is no negative number.
        if (keys.startsWith(u'|')) {
            QTest::keyClick(b->lineEdit(), Qt::Key_Home);
            keys.remove(0, 1);
        }
        // Keys go in one at a time, so the check meets the stages in between as well: "12" passes
        // as "1" and then as "12".
        QTest::keyClicks(b->lineEdit(), keys);
        // The focus has not been moved since the typing, so a message found here cannot come from
        // leaving the box.
        EXPECT_EQ(gezeigt({ 15, 22 }), f.meldungen) << "told before the box is left";
    }
}

// The scale's amount and rate show two places once they are left.
TEST_F(PartnerMessages, ScaleAmountAndRateShowTwoPlacesWhenLeft)
{
    exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1) VALUES (1, 4, 'Vertreter')"));
    open(QStringLiteral("frmAussendienst"), false);
    // The format is applied on leaving a box, which needs a shown and active window for the focus
    // to move.
    vorne();
    // The two boxes serve as each other's next stop: the rate is left for the amount, then the
    // amount for the rate.
    tippenUndWeiter(QStringLiteral("txtDaten(14)"), QStringLiteral("3"), QStringLiteral("txtDaten(13)"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(14)")), QStringLiteral("3,00"));
    // The decimal comma is read and a point is put in for the thousands: "1234,5" becomes
    // "1.234,50", just as "3" became "3,00".
    tippenUndWeiter(QStringLiteral("txtDaten(13)"), QStringLiteral("1234,5"), QStringLiteral("txtDaten(14)"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(13)")), QStringLiteral("1.234,50"));
    window->hide();
}
