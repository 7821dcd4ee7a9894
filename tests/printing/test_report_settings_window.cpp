/*
 * Drives the report settings window through its own controls and checks the result in the
 * database, in the print settings and on screen. The fixture sets up session, keys and printers.
 * open() builds a window and loads a row through a scripted search, the helpers type into numbered
 * boxes, and function() picks an entry of the function box and presses the execute button. What a
 * step caused is then read with shownMessages(), which hands out each message once, and row(),
 * which fetches the stored row afresh. The helpers for boxes and printers work on the current
 * window, so open() has to come first. Boxes hold lengths in millimetres while the table holds
 * twips, so expected values differ by the factor 1440 / 25,4.
 */
#include "db/Database.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "printing/DruckEinstellungen.h"
#include "printing/FileNames.h"
#include "printing/settings/frmReportEinstellungen.h"
#include "services/ServiceTest.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "services/modVerschluesseln.h"
#include "services/search/SearchProcedures.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvik;
using printing::frmReportEinstellungen;

namespace {

// The report settings window on a fresh database with its shipped rows, two printers of its own
// ("PDF-Drucker" on "PDF:", "Laser" on "LPT1:"), the installation's password key and the
// earlier scrambler key "Q7" of passwords stored before,
// driven like a person would drive it.
class ReportSettingsWindow : public test::ServiceTest {
protected:
    ReportSettingsWindow()
    {
        // The session needs its connection before the window or the message lookup uses it. The
        // two procedure sets are registered only where the database does not know them yet, so a
        // database that already brings them is left alone.
        session.objConnection = database.shared();
        if (!database.procedures().contains(QStringLiteral("zrp_DatensatzSuchen")))
            services::registerSearchProcedures(database.procedures());
        if (!database.procedures().contains(QStringLiteral("zrp_Formularname")))
            services::modSprache::registerProcedures(database.procedures(), QStringLiteral("services"));
        session.strProgrammPfad = programDir.path();
        // QFile does not create missing directories, so the folder must exist before the ini file
        // is opened in it.
        QDir(programDir.path()).mkpath(QStringLiteral("Initialisierung"));
        // the earlier scrambler's key, for passwords stored before they were encrypted
        QFile ini(QDir(programDir.path()).filePath(QStringLiteral("Initialisierung/Tarvik.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Verschluesselung]\nSchluessel=Q7\n");
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // GoogleTest does not allow that in a constructor.
        EXPECT_TRUE(services::modVerschluesseln::SchluesselAnlegen(programDir.path()));
    }

    // Builds a new window and loads a report into it. The search answer is queued before entry "5"
    // starts the search, and box 0 then has to show the requested name. With an empty report no
    // search runs and the window keeps what Aufruf() put there. The returned reference, like any
    // control taken from the window, dies with the next open().
    frmReportEinstellungen& open(bool anlegen = false, const QString& report = QStringLiteral("rptVKRechnung"))
    {
        // The last argument is a callback that answers true whatever it is asked, so it holds up
        // no test.
        window = std::make_unique<frmReportEinstellungen>(
            session, dialogs, search, [this](QWidget&, const QString&) { return true; });
        // The printer source is replaced before Aufruf(), so the list is built from these two
        // entries and does not depend on the printers of the computer running the test.
        window->setDruckerquelle([] {
            return QList<printing::Druckeranschluss> { { QStringLiteral("PDF-Drucker"), QStringLiteral("PDF:") },
                { QStringLiteral("Laser"), QStringLiteral("LPT1:") } };
        });
        window->Aufruf(anlegen);
        if (!report.isEmpty()) {
            search.answerSearch(report);
            function(QStringLiteral("5"));
            EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), report);
        }
        return *window;
    }

    // The stored row of a report (valid until the next call).
    db::Row row(const QString& report = QStringLiteral("rptVKRechnung"))
    {
        // The result is kept in the member because the row handed out relies on it. To compare two
        // states, copy the values out before calling row() again.
        stored = db().query(QStringLiteral("SELECT * FROM ReportEinstellungen WHERE ReportName = ?"), { report });
        EXPECT_EQ(stored.size(), 1);
        return stored.first();
    }
    qint64 count() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ReportEinstellungen")).toLongLong(); }

    // Boxes are addressed by their index in the control array txtDaten. Index 4 is the printer
    // list, a LookupCombo, so it is reached through printers() or by name through text(QString),
    // not through box().
    ui::TextBox* box(int index) { return window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(index)); }
    QString text(const QString& name) { return window->control<ui::TextBase>(name)->text(); }
    QString text(int index) { return box(index)->text(); }
    void type(int index, const QString& value) { box(index)->setText(value); }
    ui::LookupCombo* printers() { return window->control<ui::LookupCombo>(QStringLiteral("txtDaten(4)")); }
    // Sets the index first and then emits clicked() itself, so the window reacts to a choice that
    // is already in place. Index 0 is the placeholder, 1 is "PDF-Drucker", 2 is "Laser", and the
    // last entry is the PDF file.
    void choosePrinter(int index)
    {
        printers()->setListIndex(index);
        Q_EMIT printers()->clicked();
    }
    void tick(const QString& name, bool on) { window->control<ui::CheckBox>(name)->setValue(on ? 1 : 0); }
    // Gives the index of the chosen key length option: 0 for 40 bits, 1 for 128, 2 for 256, and -1
    // when none is chosen.
    int keyOption() { return ui::checkedOption(window.get(), QStringLiteral("optKeylength")); }

    // Runs an entry of the function box by its id: "1" saves, "2" deletes, "3" marks the mandatory
    // fields, "5" searches. The ASSERT leaves only this helper, not the calling test, so after a
    // missing entry the test goes on without the button having been pressed.
    void function(const QString& id)
    {
        auto* combo = window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"));
        combo->setValue(id);
        ASSERT_EQ(combo->value(), id) << "the function box has no entry " << id.toStdString();
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }

    // Fetches the text through the same session as the window, so expected and shown texts agree
    // in whichever language the session is set to.
    QString meldung(qint32 nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }
    // The messages shown since the last call, as "number:icon" where the text is a message.
    QStringList shownMessages()
    {
        QStringList out;
        const QList<test::ScriptedDialogs::Shown>& all = dialogs.shown();
        // Starts at the first dialog not yet reported. Questions and file dialogs are skipped here
        // but still counted as seen, so a test that cares about them has to look at
        // dialogs.shown() directly.
        for (qsizetype i = seen; i < all.size(); ++i) {
            const test::ScriptedDialogs::Shown& s = all.at(i);
            if (s.kind != test::ScriptedDialogs::Shown::Message)
                continue;
            // A text matching none of the numbers below stays in the list as plain text, so an
            // unexpected message shows up readable in the failure output. Messages such as 28 and
            // 115 are not in the number list; tests compare their texts themselves.
            QString name = s.text;
            for (qint32 n : { 1, 2, 4, 11, 14, 15, 104 }) {
                if (s.text == meldung(n))
                    name = QString::number(n);
            }
            // Message 13 is followed by details of the error that differ from case to case, so
            // only its beginning can be compared.
            if (s.text.startsWith(meldung(13)))
                name = QStringLiteral("13");
            if (s.text.startsWith(meldung(4) + QStringLiteral("\n\n"))) // with what another workstation did
                name = QStringLiteral("4");
            out.append(name + u':' + QString::number(int(s.icon)));
        }
        // Marks everything up to here as reported. A second call without a new dialog in between
        // returns an empty list, which the tests use to show that a step stayed silent.
        seen = all.size();
        return out;
    }
    // These three build the same "number:icon" form as shownMessages(), so a right text with the
    // wrong icon fails the comparison as well.
    static QString info(qint32 n) { return QString::number(n) + u':' + QString::number(int(ui::Icon::Information)); }
    static QString warning(qint32 n) { return QString::number(n) + u':' + QString::number(int(ui::Icon::Warning)); }
    static QString critical(qint32 n) { return QString::number(n) + u':' + QString::number(int(ui::Icon::Critical)); }

    // a password as the earlier scrambler stored it
    static QString scrambled(const QString& plain)
    {
        // The key has to equal the Schluessel entry the constructor writes to the ini file;
        // otherwise the window could not read these passwords back.
        return services::modVerschluesseln::Verwuerfeln(plain, QStringLiteral("Q7"));
    }

    QTemporaryDir programDir;
    test::ScriptedSearch search;
    // Index into dialogs.shown() of the first dialog that shownMessages() has not looked at yet.
    qsizetype seen = 0;
    db::RowSet stored;
    // Declared last and therefore destroyed first, while the search object it was given and the
    // program directory still exist.
    std::unique_ptr<frmReportEinstellungen> window;
};

} // namespace

// A shipped row changed in every kind of field, saved, read by the print settings and shown again.
TEST_F(ReportSettingsWindow, EditOfAShippedRowRoundTrips)
{
    // The row holds twips: 1440 / 1440 * 25,4 gives "25,4", and 9000 / 1440 * 25,4 gives "158,75".
    // Numbers are shown with a decimal comma.
    open();
    // As shipped: 1440 twips margins, 9000 twips wide, the placeholder printer, AES 128.
    EXPECT_EQ(text(7), QStringLiteral("25,4"));
    EXPECT_EQ(text(13), QStringLiteral("158,75"));
    EXPECT_EQ(printers()->listIndex(), 0);
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("Standard"));
    EXPECT_EQ(keyOption(), 1);
    EXPECT_EQ(text(11), printing::FileNames::pdfFolder(QString()))
        << "a row without folder shows the PDF folder in the documents";
    EXPECT_EQ(text(14), QStringLiteral("ZRP Tarvik .QEL"));

    // The printer is chosen before the PDF boxes are filled, because the shipped row stands on the
    // placeholder, which keeps those boxes locked and would empty them.
    choosePrinter(1);
    EXPECT_EQ(text(6), QStringLiteral("PDF:")) << "the port comes with the printer";
    EXPECT_TRUE(box(12)->isEnabled());
    type(5, QStringLiteral("PDFCreator.clsPDFCreatorOptions"));
    type(2, QStringLiteral("Rechnung an Kunden"));
    type(7, QStringLiteral("25,4"));
    type(8, QStringLiteral("10"));
    type(9, QString());
    type(13, QStringLiteral("170"));
    // The answer must be waiting before the button is pressed, since the folder dialog is answered
    // during the press.
    dialogs.answerFile(QStringLiteral("/srv/export"));
    box(11)->pressButton();
    EXPECT_EQ(text(11), QStringLiteral("/srv/export"));
    type(12, QStringLiteral("Rechnung_"));
    type(15, QStringLiteral("geheim"));
    type(16, QStringLiteral("geheim"));
    window->control<ui::OptionButton>(QStringLiteral("optKeylength(2)"))->click();
    tick(QStringLiteral("chkImportJN"), true);
    tick(QStringLiteral("chkShowDialog"), true);
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });

    const db::Row r = row();
    // 25,4 mm is exactly 1440 twips and can be compared for equality. 10 mm gives 566,9291... and
    // 170 mm gives 9637,7953..., so those two are compared with a tolerance.
    EXPECT_EQ(r.decimal(QStringLiteral("TopMargin")), Decimal::fromDouble(1440.0));
    EXPECT_NEAR(r.decimal(QStringLiteral("LeftMargin")).toDouble(), 566.9291, 1e-3);
    EXPECT_TRUE(r.isNull(QStringLiteral("RightMargin"))) << "an empty margin keeps the design's";
    EXPECT_NEAR(r.decimal(QStringLiteral("ReportWidth")).toDouble(), 9637.7953, 1e-3);
    EXPECT_EQ(r.decimal(QStringLiteral("BottomMargin")), Decimal::fromDouble(1440.0)) << "untouched";
    EXPECT_EQ(r.integer(QStringLiteral("KeyLength")), 256);
    EXPECT_EQ(r.text(QStringLiteral("Printer")), QStringLiteral("PDF-Drucker"));
    EXPECT_EQ(r.text(QStringLiteral("Port")), QStringLiteral("PDF:"));
    EXPECT_EQ(r.text(QStringLiteral("FilePath")), QStringLiteral("/srv/export"));
    EXPECT_EQ(r.text(QStringLiteral("Title")), QStringLiteral("Rechnung an Kunden"));
    EXPECT_TRUE(r.boolean(QStringLiteral("ImportDatabaseJN")));
    EXPECT_TRUE(r.boolean(QStringLiteral("ShowDialog")));
    EXPECT_FALSE(r.boolean(QStringLiteral("ShowFolder")));
    // Both passwords were typed in plain text. The prefix shows that they were stored in the
    // encrypted form and not in that of the earlier scrambler, and decrypting must give back the
    // typed text.
    for (const char* spalte : { "OwnerPassword", "UserPassword" }) {
        EXPECT_TRUE(r.text(QString::fromLatin1(spalte)).startsWith(services::modVerschluesseln::kPraefix)) << "encrypted";
        EXPECT_EQ(
            services::modVerschluesseln::Entschluesseln(session, r.value(QString::fromLatin1(spalte))), QStringLiteral("geheim"));
    }
    EXPECT_NE(r.text(QStringLiteral("OwnerPassword")), r.text(QStringLiteral("UserPassword"))) << "a nonce of its own";
    EXPECT_EQ(r.text(QStringLiteral("AenderungsAnwender")), QStringLiteral("mueller"));
    EXPECT_TRUE(r.date(QStringLiteral("DatumAenderung")).isValid());

    // The print path reads what was saved.
    const printing::DruckEinstellungen e
        = printing::DruckerEinstellungenLaden(session, db(), QStringLiteral("rptVKRechnung"), db::RowSet {});
    EXPECT_TRUE(e.pdf);
    EXPECT_EQ(e.OwnerPassword, QStringLiteral("geheim"));
    EXPECT_EQ(e.UserPassword, QStringLiteral("geheim"));
    // The fallback -1 makes a missing margin fail the comparison instead of reading an empty
    // optional. The print settings carry whole twips, so the stored 566,9291 arrives as 567.
    EXPECT_EQ(e.obererRand.value_or(-1), 1440);
    EXPECT_EQ(e.linkerRand.value_or(-1), 567);
    EXPECT_TRUE(e.Author.startsWith(QStringLiteral("ZRP Tarvik .QEL-"))) << "the author is not a column";

    // A new window shows the row as it was saved.
    open();
    // Going back from twips must not show rounding remains: 566,9291 twips have to read "10"
    // again, and the empty right margin must stay empty instead of turning into 0.
    EXPECT_EQ(text(7), QStringLiteral("25,4"));
    EXPECT_EQ(text(8), QStringLiteral("10"));
    EXPECT_EQ(text(9), QString());
    EXPECT_EQ(text(13), QStringLiteral("170"));
    EXPECT_EQ(keyOption(), 2) << "AES 256";
    EXPECT_EQ(text(15), QStringLiteral("geheim"));
    EXPECT_EQ(text(16), QStringLiteral("geheim"));
    EXPECT_EQ(box(15)->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(printers()->listIndex(), 1);
    EXPECT_EQ(text(14), QStringLiteral("ZRP Tarvik .QEL"));
}

// The second box confirms the first; what it holds is stored as the user password.
TEST_F(ReportSettingsWindow, PasswordPairsOnSave)
{
    struct Case {
        const char* first;
        const char* second;
        QStringList messages;
        const char* owner; // stored, unscrambled
        const char* user;
    };
    // An empty confirmation passes and is stored as an empty user password beside a filled owner
    // password. The last pair differs only in the case of one letter and must still be refused,
    // which leaves both columns at "alt".
    const Case cases[] = {
        { "geheim", "geheim", { info(1) }, "geheim", "geheim" }, { "geheim", "", { info(1) }, "geheim", "" },
        { "", "", { info(1) }, "", "" }, { "geheim", "geheiM", { warning(104) }, "alt", "alt" }, // nothing is written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second);
        // Each round starts from the stored password "alt". A refused save is then recognised by
        // "alt" and an emptied password by an empty text, so the two cannot be mixed up.
        exec(QStringLiteral(
                 "UPDATE ReportEinstellungen SET OwnerPassword = ?, UserPassword = ? WHERE ReportName = 'rptVKRechnung'"),
            { scrambled(QStringLiteral("alt")), scrambled(QStringLiteral("alt")) });
        open();
        // A real printer is needed here, because the placeholder locks the password boxes and
        // empties what is stored for them.
        choosePrinter(2);
        type(15, QString::fromUtf8(c.first));
        type(16, QString::fromUtf8(c.second));
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), c.messages);
        const db::Row r = row();
        // The same call reads both stored forms: after a save the value is encrypted, and in the
        // refused case it is still the scrambled "alt" written above.
        EXPECT_EQ(services::modVerschluesseln::Entschluesseln(session, r.value(QStringLiteral("OwnerPassword"))),
            QString::fromUtf8(c.owner));
        EXPECT_EQ(services::modVerschluesseln::Entschluesseln(session, r.value(QStringLiteral("UserPassword"))),
            QString::fromUtf8(c.user));
    }
}

// Leaving either password box with a differing pair warns and keeps the focus there; leaving
// the first one also empties the confirmation.
TEST_F(ReportSettingsWindow, LeavingADifferingPasswordWarnsAndReturnsTheFocus)
{
    auto& w = open();
    // The placeholder would leave the password boxes disabled, and a disabled widget cannot take
    // the focus.
    choosePrinter(1);
    w.show();
    // The warnings hang on focus changes, and Qt gives the keyboard focus only to widgets in the
    // active window. Hence the window is shown and the test waits for it to become active.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Moves the focus as a person would with a click or the tab key, then lets pending events run
    // so that the window's reaction is finished before anything is checked.
    const auto focus = [this](int index) {
        box(index)->setFocus();
        QApplication::processEvents();
    };

    // First the password, then a confirmation that differs in one character.
    focus(15);
    type(15, QStringLiteral("geheim"));
    focus(16);
    type(16, QStringLiteral("geheim1"));
    // Box 2 is the title and serves as a neutral place to go, being neither of the two password
    // boxes.
    focus(2);
    EXPECT_EQ(shownMessages(), QStringList { warning(104) });
    EXPECT_EQ(text(16), QStringLiteral("geheim1")) << "leaving the confirmation keeps it";
    EXPECT_TRUE(box(16)->lineEdit()->hasFocus());
    focus(15); // leaving it again, towards the first box: the same
    EXPECT_EQ(shownMessages(), QStringList { warning(104) });
    EXPECT_TRUE(box(16)->lineEdit()->hasFocus());

    // Corrected, the pair passes; then the first password is changed and left.
    type(16, QStringLiteral("geheim"));
    // This leaves the confirmation with an equal pair. Taking the messages here also proves that
    // the step was silent before the next change.
    focus(15);
    EXPECT_TRUE(shownMessages().isEmpty());
    type(15, QStringLiteral("geheim2"));
    // Now box 15 is left with "geheim2" against "geheim". The old confirmation belongs to the old
    // password, so it is emptied and has to be typed again.
    focus(2);
    EXPECT_EQ(shownMessages(), QStringList { warning(104) });
    EXPECT_EQ(text(16), QString()) << "leaving the first box empties the confirmation";
    EXPECT_EQ(text(15), QStringLiteral("geheim2"));
    EXPECT_TRUE(box(15)->lineEdit()->hasFocus());

    // One box empty, or both the same: no warning.
    focus(2);
    focus(16);
    type(16, QStringLiteral("geheim2"));
    focus(2);
    EXPECT_TRUE(shownMessages().isEmpty());
}

// The window only edits: opening it "to create" shows and changes the existing rows.
TEST_F(ReportSettingsWindow, OpeningToCreateEditsLikeOpeningToEdit)
{
    const qint64 before = count();
    for (const bool anlegen : { true, false }) {
        SCOPED_TRACE(anlegen ? "Aufruf(true)" : "Aufruf(false)");
        // The empty report name skips the search, so the row shown is the one the window picks by
        // itself on opening.
        auto& w = open(anlegen, QString());
        EXPECT_FALSE(w.bolAnlegen());
        EXPECT_EQ(w.intFunktionsbox, 2);
        EXPECT_TRUE(w.zeigtDatensatz());
        EXPECT_FALSE(text(0).isEmpty()) << "the first row is shown";
        EXPECT_FALSE(box(0)->isEnabled()) << "the report name is locked";
        EXPECT_TRUE(w.control(QStringLiteral("cmdNav(2)"))->isVisibleTo(&w));
        // The name of the first row is taken from the window, since it depends on the shipped
        // rows. It is needed below to fetch the matching stored row.
        const QString shown = text(0);
        // Each pass types a title of its own, so the second save has to change the row again and
        // cannot pass on the result of the first.
        type(2, anlegen ? QStringLiteral("Erster Titel") : QStringLiteral("Zweiter Titel"));
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { info(1) });
        EXPECT_EQ(row(shown).text(QStringLiteral("Title")), text(2));
        EXPECT_EQ(count(), before) << "no row is added";
    }
}

// The placeholder printer empties and locks the PDF options; saved, they are empty texts.
TEST_F(ReportSettingsWindow, PlaceholderPrinterEmptiesAndLocksThePdfFields)
{
    // Fills the PDF columns with values that differ from the empty state, so that the checks after
    // the save show a real change.
    exec(QStringLiteral("UPDATE ReportEinstellungen SET Printer = 'PDF-Drucker', Port = 'PDF:', PrinterObject = 'X.Options', "
                        "FilePath = 'C:\\Export', Filename = 'Rechnung_', OwnerPassword = ?, UserPassword = ?, "
                        "ShowFolder = 1, ShowAfterCreate = 1, ImportDatabaseJN = 1, ShowDialog = 1, KeyLength = 40 "
                        "WHERE ReportName = 'rptVKRechnung'"),
        { scrambled(QStringLiteral("abc")), scrambled(QStringLiteral("abc")) });
    auto& w = open();
    EXPECT_EQ(printers()->listIndex(), 1);
    EXPECT_EQ(keyOption(), 0);
    EXPECT_TRUE(box(11)->isEnabled());

    choosePrinter(0);
    const QStringList pdfBoxes { "txtDaten(5)", "txtDaten(6)", "txtDaten(11)", "txtDaten(12)", "txtDaten(15)", "txtDaten(16)",
        "txtDaten(17)", "txtDaten(18)" };
    for (const QString& name : pdfBoxes) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(text(name), QString());
        EXPECT_FALSE(w.control(name)->isEnabled());
    }
    for (const char* name : { "chkOeffnenJN", "chkImportJN", "chkShowAfterJN" }) {
        EXPECT_EQ(w.control<ui::CheckBox>(QString::fromLatin1(name))->value(), 0) << name;
        EXPECT_FALSE(w.control(QString::fromLatin1(name))->isEnabled()) << name;
    }
    for (QWidget* option : ui::controlArray(&w, QStringLiteral("optKeylength")))
        EXPECT_FALSE(option->isEnabled());
    // No option is chosen any more, although the row held 40. The save below must then leave the
    // stored length alone instead of writing a value for "none".
    EXPECT_EQ(keyOption(), -1);
    EXPECT_EQ(text(19), QString()) << "no output file without folder";
    EXPECT_TRUE(w.control(QStringLiteral("chkShowDialog"))->isEnabled()) << "the print dialog is not a PDF option";

    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    const db::Row r = row();
    EXPECT_EQ(r.text(QStringLiteral("Printer")), QStringLiteral("Standard"));
    for (const char* column :
        { "PrinterObject", "Port", "FilePath", "Filename", "FileExt", "FileFormat", "OwnerPassword", "UserPassword" }) {
        // NULL and the empty text are told apart on purpose: the columns must hold an empty text,
        // not NULL.
        EXPECT_FALSE(r.isNull(QString::fromLatin1(column))) << column;
        EXPECT_EQ(r.text(QString::fromLatin1(column)), QString()) << column;
    }
    for (const char* column : { "ShowFolder", "ShowAfterCreate", "ImportDatabaseJN" })
        EXPECT_FALSE(r.boolean(QString::fromLatin1(column))) << column;
    EXPECT_TRUE(r.boolean(QStringLiteral("ShowDialog")));
    EXPECT_EQ(r.integer(QStringLiteral("KeyLength")), 40) << "no option chosen keeps the key length";

    // Shown again: the placeholder row keeps its PDF fields locked until a printer is chosen.
    open();
    EXPECT_FALSE(box(12)->isEnabled());
    choosePrinter(2);
    EXPECT_TRUE(box(12)->isEnabled());
    EXPECT_EQ(text(6), QStringLiteral("LPT1:"));
}

// The list: the placeholder of the person's language first, then the printers; a row's printer
// that this computer does not have is kept.
TEST_F(ReportSettingsWindow, PrinterListAndAPrinterOfAnotherComputer)
{
    // Set before open(), because the list with its translated placeholder is filled while the
    // window opens.
    session.strSprache = QStringLiteral("GB");
    exec(QStringLiteral(
        "UPDATE ReportEinstellungen SET Printer = 'Etiketten Lager', Port = 'USB003' WHERE ReportName = 'rptVKRechnung'"));
    open();
    // At least three, because further entries may follow the printers, such as the one for a PDF
    // file.
    ASSERT_GE(printers()->rowCount(), 3);
    EXPECT_EQ(printers()->row(0), (QStringList { "Default", "" }));
    EXPECT_EQ(printers()->row(1), (QStringList { "PDF-Drucker", "PDF:" }));
    EXPECT_EQ(printers()->row(2), (QStringList { "Laser", "LPT1:" }));
    // Column widths are counted from 1, so these are the name and the port, the two texts of each
    // row above.
    EXPECT_EQ(printers()->columnWidthTwips(1), 2000);
    EXPECT_EQ(printers()->columnWidthTwips(2), 200);
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("Etiketten Lager"));
    EXPECT_EQ(text(6), QStringLiteral("USB003"));
    // Saved without touching the printer list: name and port must come back unchanged even though
    // no list entry matches them.
    function(QStringLiteral("1"));
    EXPECT_EQ(row().text(QStringLiteral("Printer")), QStringLiteral("Etiketten Lager"));
    EXPECT_EQ(row().text(QStringLiteral("Port")), QStringLiteral("USB003"));

    choosePrinter(0);
    function(QStringLiteral("1"));
    EXPECT_EQ(row().text(QStringLiteral("Printer")), QStringLiteral("Default"));
}

// Checks the preview in two steps: first the static function that builds the path from folder,
// name, pattern and extension for a fixed moment, then the window that calls for it while a person
// types. An empty name or an empty pattern gives no path at all.
TEST_F(ReportSettingsWindow, OutputFilePreview)
{
    struct Case {
        const char* path;
        const char* name;
        const char* format;
        const char* expected; // "~" stands for the PDF folder in the user's documents
    };
    const QString pdfFolder = printing::FileNames::pdfFolder(QString());
    // The moment is fixed so that the results can be written down. In "ddmmyyyy_hhmmss" the first
    // "mm" is the month and the second the minutes: 3 March 2025, 14:05:09 becomes
    // 03032025_140509.
    const QDateTime moment(QDate(2025, 3, 3), QTime(14, 5, 9));
    // Folders with a drive letter or a server name lead to the PDF folder in the documents, as
    // does an empty folder. A path such as /srv/export is taken as it is.
    const Case cases[] = {
        { "C:\\Temp", "Rechnung_", "ddmmyyyy_hhmmss", "~/Rechnung_03032025_140509.pdf" },
        { "c:/Temp/", "Rechnung_", "yyyymmdd", "~/Rechnung_20250303.pdf" },
        { "\\\\server\\pdf", "Rechnung_", "yyyy", "~/Rechnung_2025.pdf" },
        { "", "Rechnung_", "ddmmyyyy_hhmmss", "~/Rechnung_03032025_140509.pdf" },
        { "/srv/export", "Rechnung_", "ddmmyyyy_hhmmss", "/srv/export/Rechnung_03032025_140509.pdf" },
        { "/srv/export", "", "ddmmyyyy_hhmmss", "" },
        { "/srv/export", "Rechnung_", "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmReportEinstellungen::Ausgabedatei(QString::fromUtf8(c.path), QString::fromUtf8(c.name),
                      QString::fromUtf8(c.format), QStringLiteral("pdf"), moment),
            QString::fromUtf8(c.expected).replace(u'~', pdfFolder))
            << c.path << "|" << c.name << "|" << c.format;
    EXPECT_TRUE(pdfFolder.endsWith(QStringLiteral("/PDF")));
    // A relative folder is placed under the base directory given as the last argument, and its
    // backslashes become slashes: "Export\PDF" under /opt/tarvik gives /opt/tarvik/Export/PDF.
    EXPECT_EQ(frmReportEinstellungen::Ausgabedatei(QStringLiteral("Export\\PDF"), QStringLiteral("R"), QStringLiteral("yyyy"),
                  QStringLiteral("pdf"), moment, QStringLiteral("/opt/tarvik")),
        QStringLiteral("/opt/tarvik/Export/PDF/R2025.pdf"));

    // In the window: shown with the row, recomputed when folder, name or pattern change.
    open(); // rptVKRechnung: no folder, "Rechnung_", "ddmmyyyy_hhmmss", "pdf"
    const QString today = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    // The window uses the current time, so only the shape is compared: eight digits for the date,
    // six for the time. Folder and name are escaped because the dots in them would otherwise match
    // any character.
    const QRegularExpression shipped(QStringLiteral("^%1/%2\\d{8}_\\d{6}\\.pdf$")
                                         .arg(QRegularExpression::escape(pdfFolder), QRegularExpression::escape(text(12))));
    EXPECT_TRUE(shipped.match(text(19)).hasMatch()) << text(19).toStdString();
    EXPECT_TRUE(text(19).contains(today));
    EXPECT_FALSE(box(19)->isEnabled());
    choosePrinter(1);
    type(11, QStringLiteral("/srv/export"));
    type(12, QStringLiteral("Beleg_"));
    EXPECT_TRUE(text(19).startsWith(QStringLiteral("/srv/export/Beleg_"))) << text(19).toStdString();
    type(18, QStringLiteral("yyyy"));
    EXPECT_EQ(
        text(19), QStringLiteral("/srv/export/Beleg_") + QString::number(QDate::currentDate().year()) + QStringLiteral(".pdf"));
    // Only folder, name and pattern trigger a new path, so the preview still ends in ".pdf" after
    // the extension has been changed to "txt".
    type(17, QStringLiteral("txt"));
    EXPECT_TRUE(text(19).endsWith(QStringLiteral(".pdf"))) << "the extension alone does not recompute";
    type(11, QStringLiteral("C:\\Temp"));
    EXPECT_TRUE(text(19).startsWith(pdfFolder + QStringLiteral("/Beleg_"))) << text(19).toStdString();
    // Without a file name there is nothing to write to, so the preview becomes empty instead of
    // keeping the last path.
    type(12, QString());
    EXPECT_EQ(text(19), QString());
}

// Margins and width must fit an A4 sheet, turned for a landscape report: message 115 names the
// rule, the box stays as typed, nothing is saved.
TEST_F(ReportSettingsWindow, MarginsMustFitThePaper)
{
    struct Case {
        const char* report;
        int box;
        const char* millimetres;
        bool saved;
    };
    // Unchanged, the shipped row needs 25,4 + 158,75 + 25,4 = 209,55 mm across and just fits. A
    // left margin of 30 makes 214,15 and fails; a width of 150 makes 200,8 and passes. On the
    // landscape sheet 240 makes 290,8 and passes, while 250 makes 300,8 and exceeds 297.
    const Case cases[] = {
        { "rptVKRechnung", 8, "30", false }, // 30 + 158,75 + 25,4 > 210
        { "rptVKRechnung", 7, "272", false }, // 272 + 25,4 >= 297
        { "rptVKRechnung", 10, "280", false }, // 25,4 + 280 >= 297
        { "rptVKRechnung", 13, "150", true },
        { "rptLGDispolisteVK", 13, "240", true }, // landscape: 25,4 + 240 + 25,4 <= 297
        { "rptLGDispolisteVK", 13, "250", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.report) + " " + std::to_string(c.box) + "=" + c.millimetres);
        open(false, QString::fromUtf8(c.report));
        // Leaves out whatever was shown up to here, so the count below covers the save alone.
        seen = dialogs.shown().size();
        type(c.box, QString::fromUtf8(c.millimetres));
        function(QStringLiteral("1"));
        const QStringList shown = shownMessages();
        if (c.saved) {
            EXPECT_EQ(shown, QStringList { info(1) });
            EXPECT_TRUE(row(QString::fromUtf8(c.report)).isNull(QStringLiteral("FilePath")))
                << "the PDF folder of the documents shown is kept as no folder";
        } else {
            // Fatal, because back() on the next line needs at least one dialog, and a second
            // message would make it look at the wrong one.
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(dialogs.shown().back().text, meldung(115));
            EXPECT_EQ(text(c.box), QString::fromUtf8(c.millimetres));
        }
    }
}

// A failed save says so and never says "saved".
class ReportSettingsFailedSave : public ReportSettingsWindow {
protected:
    // DeletedMeanwhile removes the row but leaves the table, DatabaseError removes the whole
    // settings table, and LogBookToo removes the log table as well, so that the failure cannot be
    // logged either.
    enum class Fault { DeletedMeanwhile, DatabaseError, LogBookToo };

    void dropTable(const QString& table)
    {
        // PostgreSQL keeps the views and references on the table from dropping it without CASCADE.
        db().execDirect(QStringLiteral("DROP TABLE ") + table
            + (db().engine() == db::Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
    }

    // Loads the row, changes the title, brings in the fault and then saves, so the fault hits a
    // window that already shows its data. Checks what all faults have in common: the last message
    // is 4, "saved" does not appear, and the typed title stays. The messages are returned so that
    // a test can check the rest.
    QStringList save(Fault fault)
    {
        open();
        type(2, QStringLiteral("Neuer Titel"));
        switch (fault) {
        case Fault::DeletedMeanwhile:
            exec(QStringLiteral("DELETE FROM ReportEinstellungen WHERE ReportName = 'rptVKRechnung'"));
            break;
        // Drops the log table and then falls through, so this fault includes the database error
        // below it.
        case Fault::LogBookToo:
            dropTable(QStringLiteral("Logbuch"));
            [[fallthrough]];
        case Fault::DatabaseError:
            dropTable(QStringLiteral("ReportEinstellungen"));
            break;
        }
        function(QStringLiteral("1"));
        const QStringList shown = shownMessages();
        EXPECT_FALSE(shown.isEmpty());
        // last() needs a filled list. An ASSERT cannot guard it here, because the method returns a
        // value and a fatal assertion works only in functions returning void.
        if (!shown.isEmpty()) {
            EXPECT_EQ(shown.last(), critical(4)) << shown.join(u'|').toStdString();
        }
        EXPECT_FALSE(shown.contains(info(1)));
        EXPECT_FALSE(shown.contains(critical(1)));
        EXPECT_EQ(text(2), QStringLiteral("Neuer Titel")) << "the input stays";
        return shown;
    }
};

// The table is still there, so the save meets a missing row and not a broken statement. Message 4
// may carry a note on what another workstation did; shownMessages() reduces that to the plain
// number, so the common checks in save() cover it.
TEST_F(ReportSettingsFailedSave, RowDeletedMeanwhile)
{
    save(Fault::DeletedMeanwhile);
}

TEST_F(ReportSettingsFailedSave, DatabaseErrorWritesTheLogBookRowWithDetails)
{
    // Exactly two messages in this order: 13 with the details of the error, then 4 with the plain
    // statement that the save failed.
    const QStringList shown = save(Fault::DatabaseError);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.first(), critical(13)) << "the detailed box comes first";
    const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag, Anwender FROM Logbuch"));
    // One failed save writes one log row, not one for each message shown.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QStringLiteral("DatenBearbeiten aus: frmReportEinstellungen"));
    EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern der ReportEinstellungen"));
    EXPECT_EQ(log.first().text(QStringLiteral("Anwender")), QStringLiteral("mueller"));
}

// Failing to write the log must not hide the failed save: message 4 still has to come last. How
// many messages come before it is left open.
TEST_F(ReportSettingsFailedSave, DatabaseErrorWithoutLogBook)
{
    save(Fault::LogBookToo);
}

// The data source is the only mandatory field: checked on save (message 11) and marked by
// entry "3"; an unreadable length stops the save too.
TEST_F(ReportSettingsWindow, MandatoryDataSourceAndReadableLengths)
{
    auto& w = open();
    w.show();
    QApplication::setActiveWindow(&w);
    // Copied out as text, because each later row() call replaces the stored result.
    const QString before = row().text(QStringLiteral("Title"));
    type(1, QString());
    type(2, QStringLiteral("Geändert"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { critical(11) });
    EXPECT_EQ(box(1)->backColor(), ui::mandatoryYellow());
    EXPECT_EQ(row().text(QStringLiteral("Title")), before);
    EXPECT_EQ(row().text(QStringLiteral("DataMember")), QStringLiteral("dbo_zrp_rpt_VK_Rechnung"));

    // The refused save has already coloured the box. Its colour is reset so that the yellow seen
    // next can come only from entry "3".
    box(1)->setBackColor(ui::windowBackground());
    function(QStringLiteral("3"));
    EXPECT_EQ(box(1)->backColor(), ui::mandatoryYellow());
    EXPECT_NE(box(2)->backColor(), ui::mandatoryYellow()) << "only the data source is mandatory";
    EXPECT_TRUE(shownMessages().isEmpty());

    // The data source is filled again, so that the length is the one thing left that can stop the
    // save.
    type(1, QStringLiteral("dbo_zrp_rpt_VK_Rechnung"));
    // One value is no number and the other is a negative one; both give message 15. The changed
    // title is still in box 2, so a save that wrote part of the fields would show in the stored
    // title.
    for (const char* bad : { "abc", "-5" }) {
        type(8, QString::fromLatin1(bad));
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { critical(15) }) << bad;
        EXPECT_EQ(row().text(QStringLiteral("Title")), before);
    }
}

// Search over "dbo.ReportEinstellungen" by report name; its list shows no password; delete asks.
TEST_F(ReportSettingsWindow, SearchListWithoutPasswordsAndDelete)
{
    // Every row gets a password, so a leak in any row of the list would be noticed. The loop below
    // looks for both the stored form and the plain text, in all columns the list returns.
    exec(QStringLiteral("UPDATE ReportEinstellungen SET OwnerPassword = ?, UserPassword = ?"),
        { scrambled(QStringLiteral("abc")), scrambled(QStringLiteral("abc")) });
    const db::RowSet list = db().call(QStringLiteral("zrp_DatensatzSuchen"),
        { { QStringLiteral("@strTabelle"), QStringLiteral("dbo.ReportEinstellungen") }, { QStringLiteral("@Mandant"), 1 } });
    EXPECT_EQ(list.size(), count());
    for (const db::Row r : list) {
        for (const QString& column : list.columns()) {
            EXPECT_NE(r.text(column), scrambled(QStringLiteral("abc"))) << column.toStdString();
            EXPECT_NE(r.text(column), QStringLiteral("abc")) << column.toStdString();
        }
    }

    // The settings row of a report that prints no more (no stored layout) may go.
    const QStringList columns = db().columns(QStringLiteral("ReportEinstellungen"));
    QStringList copied;
    // Copies a shipped row under a new name: each column selects itself, except the name, which
    // becomes the literal 'rptAlt'. Taking the columns from the database keeps the copy complete
    // when the table grows, and the comparison ignores case because engines may report names in
    // different case.
    for (const QString& c : columns)
        copied.append(c.compare(QLatin1String("ReportName"), Qt::CaseInsensitive) == 0 ? QStringLiteral("'rptAlt'") : c);
    exec(QStringLiteral("INSERT INTO ReportEinstellungen (") + columns.join(u',') + QStringLiteral(") SELECT ")
        + copied.join(u',') + QStringLiteral(" FROM ReportEinstellungen WHERE ReportName = 'rptLieferschein'"));
    auto& w = open(false, QStringLiteral("rptAlt"));
    ASSERT_EQ(search.asked().size(), 1);
    EXPECT_EQ(search.asked().at(0).strTabelle, QStringLiteral("dbo.ReportEinstellungen"));
    const qint64 before = count();

    // Answers belong to the text of the question, so a delete that asks something other than
    // message 17 would not be served by them.
    dialogs.answerNo(meldung(17));
    function(QStringLiteral("2"));
    EXPECT_EQ(count(), before);
    dialogs.answerYes(meldung(17));
    function(QStringLiteral("2"));
    // The two questions are not of the kind shownMessages() reports, so the confirmation of the
    // delete stands alone.
    EXPECT_EQ(shownMessages(), QStringList { info(2) });
    EXPECT_EQ(count(), before - 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ReportEinstellungen WHERE ReportName = 'rptAlt'")).toInt(), 0);
    // After the delete no other row moves up: the window shows no record and its boxes are empty.
    EXPECT_FALSE(w.zeigtDatensatz());
    EXPECT_EQ(text(0), QString());
    EXPECT_EQ(text(15), QString());
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QString());
    EXPECT_EQ(text(14), QStringLiteral("ZRP Tarvik .QEL")) << "the author stays";
}

// "Löschen" on a report that prints asks first (message 17), and is then refused with message 28:
// its settings row stays, and so do the sections and controls of its layout, which would go with
// the row.
TEST_F(ReportSettingsWindow, DeleteLeavesTheLayoutOfAPrintingReport)
{
    // Counts the sections and the controls of the layout as a pair, so both can be compared in one
    // step before and after the attempt.
    const auto layout = [&] {
        return std::pair {
            db().scalar(QStringLiteral("SELECT COUNT(*) FROM ReportSektionen WHERE ReportName = 'rptAngebot'")).toLongLong(),
            db().scalar(QStringLiteral("SELECT COUNT(*) FROM ReportSteuerelemente WHERE ReportName = 'rptAngebot'")).toLongLong()
        };
    };
    const auto before = layout();
    // Both counts must be above zero, otherwise the comparison at the end would hold even with no
    // layout to lose.
    ASSERT_GT(before.first, 0);
    ASSERT_GT(before.second, 0);
    auto& w = open(false, QStringLiteral("rptAngebot"));
    dialogs.answerNo(meldung(17));
    function(QStringLiteral("2"));
    ASSERT_EQ(dialogs.shown().size(), 1) << "No: nothing more";
    dialogs.answerYes(meldung(17));
    function(QStringLiteral("2"));
    // dialogs.shown() collects from the start of the test: the question answered with No, the
    // question answered with Yes, and the refusal. Fatal, since the entries are read by position
    // below.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown().at(1).kind, test::ScriptedDialogs::Shown::Question);
    EXPECT_EQ(dialogs.shown().at(1).text, meldung(17));
    EXPECT_EQ(dialogs.shown().back().text, meldung(28));
    EXPECT_EQ(dialogs.shown().back().icon, ui::Icon::Critical);
    EXPECT_EQ(layout(), before);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ReportEinstellungen WHERE ReportName = 'rptAngebot'")).toInt(), 1);
    EXPECT_TRUE(w.zeigtDatensatz());
    EXPECT_EQ(text(0), QStringLiteral("rptAngebot"));
}

// The printer list offers a PDF file on every computer, also on one without a printer: choosing
// it proposes what a PDF needs (object name, the title as file name, pattern, extension), and the
// saved row makes the report write its PDF.
TEST_F(ReportSettingsWindow, PdfFileEntryMakesTheReportAPdfRow)
{
    open();
    // The PDF file entry stands behind the installed printers, so its index is taken from the
    // length of the list.
    const int pdf = printers()->rowCount() - 1;
    EXPECT_EQ(printers()->row(pdf), (QStringList { QStringLiteral("PDF-Datei"), QString() }));
    // The placeholder is chosen first to empty the boxes filled by the shipped row. What stands in
    // them afterwards was then proposed by the PDF entry and is not left over.
    choosePrinter(0);
    EXPECT_TRUE(text(12).isEmpty());
    choosePrinter(pdf);
    EXPECT_TRUE(box(12)->isEnabled());
    EXPECT_EQ(text(5), QStringLiteral("PDF"));
    EXPECT_EQ(text(12), QStringLiteral("Rechnung_"));
    EXPECT_EQ(text(17), QStringLiteral("pdf"));
    EXPECT_EQ(text(18), QStringLiteral("ddmmyyyy_hhmmss"));
    function(QStringLiteral("1"));
    EXPECT_EQ(row().text(QStringLiteral("Printer")), QStringLiteral("PDF-Datei"));
    EXPECT_EQ(row().text(QStringLiteral("PrinterObject")), QStringLiteral("PDF"));

    // The fixed moment makes the file name predictable. Only the name is compared, because the
    // folder lies in the documents of whoever runs the test.
    const printing::DruckEinstellungen e = printing::DruckerEinstellungenLaden(
        session, db(), QStringLiteral("rptVKRechnung"), db::RowSet(), QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9)));
    EXPECT_TRUE(e.pdf);
    EXPECT_EQ(QFileInfo(e.Output).fileName(), QStringLiteral("Rechnung_03032025_140509.pdf"));
}
