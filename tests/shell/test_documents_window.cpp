/*
 * Drives the document store window through its own widgets, with typed keys and clicks, and checks
 * the result in the widgets, in the Dokumente table and on disk. Questions and file choices go to
 * a scripted dialogs object, so an answer has to be queued before the click that asks for it. The
 * password window runs modally inside such a click, so a timer-driven helper has to be started
 * beforehand to type into it. A typical test imports files made in one temporary folder, then
 * filters, extracts or deletes them and compares the list with the table. The last fixture opens
 * the same window through the main window's menu.
 */
#include "core/PasswordHash.h"
#include "services/ServiceTest.h"
#include "shell/documents/DocumentWindows.h"
#include "shell/documents/frmDokumente.h"
#include "shell/documents/frmPasswort.h"
#include "shell/mainwindow/frmMDI.h"
#include "test_login_fixture.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/Units.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <gtest/gtest.h>

using namespace tarvik;
using shell::frmDokumente;
using shell::frmPasswort;

namespace {

// These texts are compared in full with the messages the dialogs object recorded, so a changed
// wording in the program must be changed here too. One character of difference fails the test.
const QString kFalsch = QStringLiteral("Das Kennwort ist falsch.");
const QString kZuOft = QStringLiteral("Das Kennwort wurde zu oft falsch eingegeben. Der Vorgang wird abgebrochen.");
const QString kUngleich = QStringLiteral("Das Kennwort und seine Wiederholung stimmen nicht überein.");

// A size in kilobytes as the list shows it: "#,##0.00" in the program's German notation, whatever
// the machine's locale.
QString kilobytes(double kb)
{
    // The locale is named explicitly so that the expected text does not depend on the machine:
    // 68.36 gives "68,36", and 2 gives "2,00".
    return QLocale(QLocale::German, QLocale::Germany).toString(kb, 'f', 2);
}

// Typing; letters outside ASCII (which QTest cannot type) are put in as an input method would.
void tippen(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text) {
        // ASCII goes through real key events, so the edit's key handling runs. Other letters such
        // as "ü" are inserted at the cursor, which replaces a selection but sends no key event.
        if (c.unicode() < 128)
            QTest::keyClick(edit, char(c.unicode()));
        else
            edit->insert(QString(c));
    }
}

QByteArray lesen(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives the same empty array as an empty file. Where the
    // difference matters, a test has to ask QFile::exists as well.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Works the password window while it is open, as a person would: types the texts one after the
// other, each followed by Enter (or a click on the button), and closes the window by its close
// box when the texts have run out. Counts the windows it saw.
class PasswortFenster : public QObject {
public:
    // The texts are taken by value because they are used up while typing; a caller's table of
    // cases stays unchanged.
    explicit PasswortFenster(std::deque<QString> texte, bool perKnopf = false)
        : m_texte(std::move(texte))
        , m_perKnopf(perKnopf)
    {
        // The helper has to exist before the click that opens the password window. That click does
        // not return while the modal window is open, but the window's own event loop keeps firing
        // this timer, so the helper gets its turn every 10 ms.
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { bedienen(); });
        m_timer.start();
    }

    int geoeffnet = 0;

private:
    void bedienen()
    {
        // The cast gives null when no modal window is open or when it is of another type; such a
        // tick does nothing and the next one looks again.
        auto* fenster = qobject_cast<frmPasswort*>(QApplication::activeModalWidget());
        if (!fenster || !fenster->isVisible())
            return;
        // A window is counted on the first tick that sees it. m_letztes is a QPointer and turns
        // null when its window is destroyed, so a later window is counted as new even if it gets
        // the same address.
        if (fenster != m_letztes) {
            m_letztes = fenster;
            ++geoeffnet;
        }
        // The texts are typed within one tick. Visibility is checked again before each one,
        // because an accepted password or too many wrong ones close the window; texts not yet
        // typed then stay in the queue.
        while (!m_texte.empty() && fenster->isVisible()) {
            // The box is not emptied here. With "geheim-7" followed by "Geheim-7" the second try
            // can only succeed if the window itself drops the first text after the wrong try.
            QTest::keyClicks(fenster->txtPWD()->lineEdit(), m_texte.front());
            m_texte.pop_front();
            if (m_perKnopf)
                QTest::mouseClick(fenster->cmdSearch(), Qt::LeftButton);
            else
                QTest::keyClick(fenster->txtPWD()->lineEdit(), Qt::Key_Return);
        }
        // Still open with no texts left means that the person gives up. With an empty queue this
        // happens on the first tick that finds the window, which is how a cancelled password entry
        // is played.
        if (fenster->isVisible())
            fenster->close();
    }

    std::deque<QString> m_texte;
    bool m_perKnopf;
    QPointer<frmPasswort> m_letztes;
    QTimer m_timer;
};

class DocumentWindow : public test::ServiceTest {
protected:
    // The window opens with client company 1, so that row must exist. It is inserted only when the
    // count is 0, because the database may already hold it. A failed assertion here keeps the test
    // body from running without usable folders.
    void SetUp() override
    {
        if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM Mandantenstamm WHERE Mandant = 1")).toInt() == 0)
            exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (?, ?)"),
                { 1, QStringLiteral("Tarvik Demo Handel GmbH") });
        ASSERT_TRUE(quelle.isValid());
        ASSERT_TRUE(ziel.isValid());
    }

    std::unique_ptr<frmDokumente> oeffnen()
    {
        // The window works with the fixture's session, database and dialogs, so tests can change
        // the language, read the tables and script the answers from outside. Aufruf fills the
        // window; tests call it a second time to have it read language and years again.
        auto w = std::make_unique<frmDokumente>(session, db(), dialogs);
        w->Aufruf();
        return w;
    }

    QString datei(const QString& name, const QByteArray& bytes, const QString& ordner = {})
    {
        // Without a folder the file goes into quelle. The name may hold a sub-folder, as in
        // "unter/d.pdf", but that folder must exist already, since opening a file does not create
        // it.
        const QString path = QDir(ordner.isEmpty() ? quelle.path() : ordner).filePath(name);
        QFile f(path);
        // EXPECT instead of ASSERT, because ASSERT needs a function that returns void. The file is
        // closed and flushed when f goes out of scope, so the window can read the full content
        // afterwards.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
        return path;
    }

    // The panel of import and export, through the function box.
    static void panelZeigen(frmDokumente& w) { w.cmbFunktion()->setListIndex(1); }

    // A choice typed into a combo and confirmed with Enter, as a person makes it.
    static void waehlen(ui::LookupCombo* combo, const QString& text)
    {
        // Selecting the old text lets the first key replace it. The text goes through
        // QTest::keyClicks and therefore has to be ASCII, unlike a remark, which goes through
        // tippen.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    }

    // The path box through its chooser: a file or (after optAuswahl(1)) a folder.
    void pfadWaehlen(frmDokumente& w, const QString& pfad)
    {
        // The answer is queued first, because the click asks the chooser at once and expects it to
        // be there.
        dialogs.answerFile(pfad);
        QTest::mouseClick(w.txtDaten()->button(), Qt::LeftButton);
    }

    // Fills the import panel and presses Import, without checking the result, so it serves for
    // imports that must fail as well. The same password goes into both boxes; a mismatch has to be
    // set up by the test itself.
    void importieren(frmDokumente& w, const QString& pfad, const QString& bemerkung, const QString& typ,
        const QString& passwort = {}, bool ordner = false)
    {
        // File or folder is chosen before the path, because the path box's chooser follows this
        // option.
        QTest::mouseClick(w.optAuswahl(ordner ? 1 : 0), Qt::LeftButton);
        pfadWaehlen(w, pfad);
        // tippen adds to what is in the box, so the remark of an earlier import has to be cleared
        // first. The password boxes below are emptied for the same reason.
        w.txtBemerkungen()->setText(QString());
        tippen(w.txtBemerkungen()->lineEdit(), bemerkung);
        waehlen(w.cmdDateiTypen(1), typ);
        for (int i = 0; i < 2; ++i) {
            w.txtPWD(i)->setText(QString());
            QTest::keyClicks(w.txtPWD(i)->lineEdit(), passwort);
        }
        QTest::mouseClick(w.cmdImport(), Qt::LeftButton);
    }

    // The list's rows as the person reads them.
    static QList<QStringList> zeilen(const frmDokumente& w)
    {
        QList<QStringList> rows;
        for (int r = 0; r < w.lvDokumente()->rowCount(); ++r)
            rows.append(w.lvDokumente()->rowTexts(r));
        return rows;
    }
    static QStringList dateinamen(const frmDokumente& w)
    {
        QStringList names;
        // Column 5 holds the file name. The columns from 1 on are kind, remark, match code,
        // folder, file name, extension, size in kilobytes and password mark.
        for (int r = 0; r < w.lvDokumente()->rowCount(); ++r)
            names.append(w.lvDokumente()->text(r, 5));
        return names;
    }
    static void ankreuzen(frmDokumente& w, const QStringList& namen)
    {
        // Sets or clears the check box of each row, so checks left from an earlier step do not
        // survive. Rows are found by file name; two documents of the same name would both be
        // checked.
        for (int r = 0; r < w.lvDokumente()->rowCount(); ++r)
            w.lvDokumente()->setChecked(r, namen.contains(w.lvDokumente()->text(r, 5)));
    }

    // Counts the whole table, whatever year, kind or match code the list is filtered by.
    qint64 anzahl() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Dokumente")).toLongLong(); }

    // Source and target are separate, so a file found in ziel was written by the extraction and is
    // not the one that was imported. Both folders are removed with their content when the fixture
    // is destroyed.
    QTemporaryDir quelle;
    QTemporaryDir ziel;
};

} // namespace

TEST_F(DocumentWindow, OpensWithTheClientCompanyTheYearsAndTheKinds)
{
    auto w = oeffnen();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dokumentenablage"));
    EXPECT_EQ(w->cmbMandanten()->value(), QStringLiteral("1"));
    EXPECT_EQ(
        w->cmbMandanten()->text(), db().scalar(QStringLiteral("SELECT Name1 FROM Mandantenstamm WHERE Mandant = 1")).toString());
    EXPECT_FALSE(w->cmbMandanten()->isEnabled()) << "the client company cannot be changed";
    EXPECT_EQ(w->cmdImportJahr()->text(), QString::number(QDate::currentDate().year()));

    ui::LookupCombo* filter = w->cmdDateiTypen(0);
    ui::LookupCombo* import = w->cmdDateiTypen(1);
    EXPECT_EQ(filter->text(), QStringLiteral("Alle Typen"));
    // Width 0 hides this column from the person, although its cells can still be read.
    EXPECT_EQ(filter->columnWidthTwips(1), 0);
    // The filter has "Alle Typen" in row 0 and the real kinds after it, so row 0 of the import
    // combo matches row 1 of the filter.
    EXPECT_EQ(import->rowCount(), filter->rowCount() - 1) << "the import knows no 'all types'";
    EXPECT_EQ(import->cell(0, 2), filter->cell(1, 2));
    // No kind is preselected, so the person has to choose one before importing.
    EXPECT_EQ(import->listIndex(), -1);

    // The first function shows only the list; the second the panel and the check boxes too.
    EXPECT_EQ(w->cmbFunktion()->rowCount(), 2);
    // isHidden tells the panel's own state. isVisible would also depend on whether the window
    // around it is shown.
    EXPECT_TRUE(w->frmImExport()->isHidden());
    EXPECT_FALSE(w->lvDokumente()->checkBoxes());
    panelZeigen(*w);
    EXPECT_FALSE(w->frmImExport()->isHidden());
    EXPECT_TRUE(w->lvDokumente()->checkBoxes());
    w->cmbFunktion()->setListIndex(0);
    EXPECT_TRUE(w->frmImExport()->isHidden());

    // A new language takes effect with the next Aufruf, which sets the title and refills the
    // combos; changing the session alone is not what is tested here.
    session.strSprache = QStringLiteral("GB");
    w->Aufruf();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Document store"));
    EXPECT_EQ(w->cmdDateiTypen(0)->text(), QStringLiteral("All Types"));
    EXPECT_EQ(w->cmdDateiTypen(1)->cell(0, 2), QStringLiteral("Offer"));
}

// A file, then a folder of three files (its sub-folder is not taken), imported through the
// window: rows with remark, kind and password hash; the list shows them with their size and
// only whether there is a password.
TEST_F(DocumentWindow, ImportsAFileAndAFolder)
{
    auto w = oeffnen();
    panelZeigen(*w);
    // 70000 bytes / 1024 = 68.359..., which the list must round to "68,36".
    QByteArray gross(70000, 'x');
    importieren(*w, datei(QStringLiteral("Rechnung 17.pdf"), gross), QStringLiteral("Müller GmbH"), QStringLiteral("Rechnung"));
    ASSERT_EQ(anzahl(), 1) << dialogs.lastText().toStdString();
    db::RowSet rs = db().query(QStringLiteral("SELECT * FROM Dokumente"));
    EXPECT_EQ(rs.first().text(QStringLiteral("Filename")), QStringLiteral("Rechnung 17.pdf"));
    EXPECT_EQ(rs.first().text(QStringLiteral("DocumentenCode")), QStringLiteral("Müller GmbH"));
    // The kind is stored as a number: "Rechnung" typed into the combo arrives as 70, and
    // "Lieferschein" further down as 60.
    EXPECT_EQ(rs.first().integer(QStringLiteral("FileType")), 70);
    EXPECT_TRUE(rs.first().isNull(QStringLiteral("PWD"))) << "an empty password stores none";
    ASSERT_EQ(w->lvDokumente()->rowCount(), 1);
    const QStringList zeile = w->lvDokumente()->rowTexts(0);
    // mid(1) leaves out the first column. The match code is the remark and the file name joined by
    // a space, which is why a search can find a document by either.
    EXPECT_EQ(zeile.mid(1),
        (QStringList { QStringLiteral("Rechnung"), QStringLiteral("Müller GmbH"), QStringLiteral("Müller GmbH Rechnung 17.pdf"),
            QDir::toNativeSeparators(quelle.path()), QStringLiteral("Rechnung 17.pdf"), QStringLiteral("pdf"), kilobytes(68.36),
            QString() }));
    EXPECT_TRUE(w->cmdExtrahieren()->isEnabled());

    // The folder holds a file of 1 byte, one of 2048 bytes, an empty one without extension, and a
    // sub-folder with a fourth file. Three new rows show that the empty file is taken and the
    // sub-folder is not.
    QTemporaryDir ordner;
    datei(QStringLiteral("a.pdf"), "A", ordner.path());
    datei(QStringLiteral("b.docx"), QByteArray(2048, 'b'), ordner.path());
    datei(QStringLiteral("c"), "", ordner.path());
    QDir(ordner.path()).mkdir(QStringLiteral("unter"));
    datei(QStringLiteral("unter/d.pdf"), "D", ordner.path());
    importieren(
        *w, ordner.path(), QStringLiteral("Ablage 2024"), QStringLiteral("Lieferschein"), QStringLiteral("Tresor-42"), true);
    EXPECT_EQ(w->txtDaten()->format(), ui::TextFormat::Folder);
    rs = db().query(
        QStringLiteral("SELECT * FROM Dokumente WHERE DocumentenCode = ? ORDER BY Filename"), { QStringLiteral("Ablage 2024") });
    ASSERT_EQ(rs.size(), 3);
    for (const db::Row row : rs) {
        EXPECT_EQ(row.integer(QStringLiteral("FileType")), 60);
        // The column holds a hash, so it cannot be compared with the text and goes through verify.
        // The password typed once for the folder has to protect each of its three files.
        EXPECT_TRUE(PasswordHash::verify(row.text(QStringLiteral("PWD")), QStringLiteral("Tresor-42")));
    }
    EXPECT_TRUE(w->txtPWD(0)->text().isEmpty()) << "the password is not kept in the window";
    EXPECT_TRUE(w->txtPWD(1)->text().isEmpty());

    const QList<QStringList> liste = zeilen(*w);
    ASSERT_EQ(liste.size(), 4);
    EXPECT_EQ(dateinamen(*w),
        (QStringList {
            QStringLiteral("Rechnung 17.pdf"), QStringLiteral("a.pdf"), QStringLiteral("b.docx"), QStringLiteral("c") }));
    // Row 0 is the first import, so index 2 is b.docx with 2048 / 1024 = 2 kilobytes and index 3
    // the empty file with "0,00".
    EXPECT_EQ(liste[2][7], kilobytes(2));
    EXPECT_EQ(liste[3][7], kilobytes(0));
    // Rows 1 to 3 come from the folder import with a password and show the fixed mark; row 0 was
    // stored without one and showed an empty cell above.
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(liste[r][8], QStringLiteral("***"));
    for (const QStringList& row : liste)
        for (const QString& cell : row)
            EXPECT_FALSE(cell.contains(QStringLiteral("Tresor"))) << cell.toStdString();
}

TEST_F(DocumentWindow, ImportNeedsPathRemarkAndKindAndMatchingPasswords)
{
    auto w = oeffnen();
    panelZeigen(*w);
    const QString pfad = datei(QStringLiteral("x.pdf"), "x");
    // One wrong input per case, with the other fields filled properly, so the message can only
    // come from the field named in the case.
    struct Fall {
        const char* was;
        QString pfad;
        QString bemerkung;
        QString typ;
        QString passwort;
        QString wiederholung;
        QString meldung;
    };
    const QString pflicht = QStringLiteral("Bitte füllen Sie alle Pflichtfelder aus.");
    // An unknown kind counts as no kind and gets the message for required fields. "pw" against
    // "pW" shows that the two passwords are compared with regard to case.
    const Fall faelle[] = {
        { "no path", {}, QStringLiteral("B"), QStringLiteral("Rechnung"), {}, {}, pflicht },
        { "no remark", pfad, {}, QStringLiteral("Rechnung"), {}, {}, pflicht },
        { "no kind", pfad, QStringLiteral("B"), {}, {}, {}, pflicht },
        { "a kind that is none", pfad, QStringLiteral("B"), QStringLiteral("Gibt es nicht"), {}, {}, pflicht },
        { "repeat missing", pfad, QStringLiteral("B"), QStringLiteral("Rechnung"), QStringLiteral("pw"), {}, kUngleich },
        { "repeat differs", pfad, QStringLiteral("B"), QStringLiteral("Rechnung"), QStringLiteral("pw"), QStringLiteral("pW"),
            kUngleich },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The recorded messages are cleared for each case, so the count of one below belongs to
        // this click alone.
        dialogs.clear();
        w->txtDaten()->setText(f.pfad);
        w->txtBemerkungen()->setText(f.bemerkung);
        // The combo would keep the kind of the previous case; without this reset the cases that
        // need an empty kind would have one.
        w->cmdDateiTypen(1)->setListIndex(-1);
        if (!f.typ.isEmpty())
            waehlen(w->cmdDateiTypen(1), f.typ);
        w->txtPWD(0)->setText(f.passwort);
        w->txtPWD(1)->setText(f.wiederholung);
        QTest::mouseClick(w->cmdImport(), Qt::LeftButton);
        EXPECT_EQ(anzahl(), 0);
        ASSERT_EQ(dialogs.shown().size(), 1);
        // Only the beginning is compared, which leaves room for text after the fixed part of the
        // message.
        EXPECT_TRUE(dialogs.lastText().startsWith(f.meldung)) << dialogs.lastText().toStdString();
    }

    // A folder that does not exist is named.
    dialogs.clear();
    importieren(*w, quelle.filePath(QStringLiteral("fehlt")), QStringLiteral("B"), QStringLiteral("Rechnung"), {}, true);
    EXPECT_EQ(anzahl(), 0);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("fehlt"))) << dialogs.lastText().toStdString();
}

// Leaving a password box while both are filled and differ: message 104 and the focus back to the
// box that was left; leaving the first box also empties the repeat.
TEST_F(DocumentWindow, PasswordBoxesCheckTheRepeatWhenLeft)
{
    auto w = oeffnen();
    panelZeigen(*w);
    // Focus events reach widgets only in an active window, so the window is shown, activated and
    // waited for. Without that, leaving a box would not start the check.
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Moving the focus starts the check in the box that loses it. The pending events are then
    // processed so that a focus the window puts back has arrived before the test looks at it.
    const auto fokus = [&](QWidget* widget) {
        widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    // The focus sits on the line edit inside the text box, not on the box itself, hence the
    // question for an ancestor. Without any focus widget the answer is false.
    const auto fokusIn = [](ui::TextBox* box) { return box->isAncestorOf(QApplication::focusWidget()); };

    fokus(w->txtPWD(0)->lineEdit());
    QTest::keyClicks(w->txtPWD(0)->lineEdit(), QStringLiteral("geheim"));
    fokus(w->txtPWD(1)->lineEdit());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "the repeat is still empty";
    QTest::keyClicks(w->txtPWD(1)->lineEdit(), QStringLiteral("geheym"));
    fokus(w->txtBemerkungen()->lineEdit());
    EXPECT_EQ(dialogs.messages(), QStringList { kUngleich });
    EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Warning);
    EXPECT_TRUE(fokusIn(w->txtPWD(1)));
    EXPECT_EQ(w->txtPWD(1)->text(), QStringLiteral("geheym")) << "leaving the repeat keeps it";

    // The focus was put back into the repeat, so going to the first box leaves the repeat again: a
    // second message, and the focus returns once more.
    fokus(w->txtPWD(0)->lineEdit());
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(fokusIn(w->txtPWD(1)));

    dialogs.clear();
    // With the repeat emptied, the move into the first box passes silently. The differing repeat
    // is set only once the focus is there, so the next move tests leaving the first box and not
    // the repeat.
    w->txtPWD(1)->setText(QString());
    fokus(w->txtPWD(0)->lineEdit());
    w->txtPWD(1)->setText(QStringLiteral("anders"));
    fokus(w->txtBemerkungen()->lineEdit());
    EXPECT_EQ(dialogs.messages(), QStringList { kUngleich });
    EXPECT_TRUE(w->txtPWD(1)->text().isEmpty()) << "leaving the first box empties the repeat";
    EXPECT_TRUE(fokusIn(w->txtPWD(0)));

    dialogs.clear();
    // The first box still holds "geheim" and still has the focus, so only the repeat has to be
    // filled to make both equal.
    w->txtPWD(1)->setText(QStringLiteral("geheim"));
    fokus(w->txtBemerkungen()->lineEdit());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "equal passwords pass";
}

// A protected document is extracted after the password window: the right password writes the
// file; two wrong ones and a third wrong press close the window with 110, stop the extraction
// and write nothing. A document without a password asks for none.
TEST_F(DocumentWindow, ExtractionAsksForThePasswordInThePasswordWindow)
{
    auto w = oeffnen();
    panelZeigen(*w);
    importieren(*w, datei(QStringLiteral("offen.pdf"), "offen"), QStringLiteral("Offen"), QStringLiteral("Rechnung"));
    importieren(*w, datei(QStringLiteral("geheim.pdf"), "geheim"), QStringLiteral("Geheim"), QStringLiteral("Rechnung"),
        QStringLiteral("Geheim-7"));
    ASSERT_EQ(anzahl(), 2);
    // From here the path box names the target folder for the extraction; ziel stays chosen through
    // all the cases.
    QTest::mouseClick(w->optAuswahl(1), Qt::LeftButton);
    pfadWaehlen(*w, ziel.path());
    const QString offen = ziel.filePath(QStringLiteral("offen.pdf"));
    const QString geheim = ziel.filePath(QStringLiteral("geheim.pdf"));

    // Each case gives the checked documents and the texts typed, then the expected number of
    // password windows, the messages in order, the files written, and whether question 107
    // follows.
    struct Fall {
        const char* was;
        QStringList angekreuzt;
        std::deque<QString> getippt;
        bool perKnopf;
        int fenster;
        QStringList meldungen;
        QStringList geschrieben;
        bool frage107;
    };
    // Wrong tries stay within one window, so fenster is 1 even with three of them. The third wrong
    // one brings two messages, kFalsch and then kZuOft. Closing the window stops the extraction
    // without a message and without question 107.
    const Fall faelle[] = {
        { "no password", { QStringLiteral("offen.pdf") }, {}, false, 0, {}, { offen }, true },
        { "right at once", { QStringLiteral("geheim.pdf") }, { QStringLiteral("Geheim-7") }, false, 1, {}, { geheim }, true },
        { "right after a wrong one", { QStringLiteral("geheim.pdf") }, { QStringLiteral("geheim-7"), QStringLiteral("Geheim-7") },
            true, 1, { kFalsch }, { geheim }, true },
        { "three wrong", { QStringLiteral("geheim.pdf") }, { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") },
            false, 1, { kFalsch, kFalsch, kZuOft }, {}, false },
        // The open document before it in the list is written; the failed check then stops the
        // extraction and nothing is offered for deletion.
        { "three wrong after an open one", { QStringLiteral("offen.pdf"), QStringLiteral("geheim.pdf") },
            { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, true, 1, { kFalsch, kFalsch, kZuOft }, { offen },
            false },
        { "window closed", { QStringLiteral("geheim.pdf") }, {}, false, 1, {}, {}, false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Both targets are removed first, so a file that exists afterwards was written in this
        // case and not in an earlier one.
        QFile::remove(offen);
        QFile::remove(geheim);
        dialogs.clear();
        ankreuzen(*w, f.angekreuzt);
        // The No is queued only where the question is expected. allAnswersUsed below then proves
        // that it was really asked. The question itself does not appear in messages(), which is
        // why those cases expect an empty list.
        if (f.frage107)
            dialogs.answerNo(QStringLiteral("wiederhergestellt"));
        // Created before the click, which returns only after the password window is gone, and
        // destroyed at the end of the pass, so its timer cannot reach into the next case.
        PasswortFenster fenster(f.getippt, f.perKnopf);
        QTest::mouseClick(w->cmdExtrahieren(), Qt::LeftButton);
        EXPECT_EQ(fenster.geoeffnet, f.fenster);
        EXPECT_EQ(dialogs.messages(), f.meldungen);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        QStringList da;
        // The paths are tested in the order of the expected lists, open document first, so the two
        // lists can be compared directly.
        for (const QString& p : { offen, geheim })
            if (QFile::exists(p))
                da.append(p);
        EXPECT_EQ(da, f.geschrieben);
    }
    EXPECT_EQ(lesen(geheim), QByteArray()) << "nothing left from the last case";
    EXPECT_EQ(lesen(geheim), QByteArray()) << "nothing left from the last case";
    EXPECT_EQ(anzahl(), 2) << "No to message 107 keeps the documents";
}

// Yes to message 107 deletes exactly the documents that were written; the list follows.
TEST_F(DocumentWindow, ExtractedDocumentsAreDeletedOnYes)
{
    auto w = oeffnen();
    panelZeigen(*w);
    // Each file has its own name as content, so a mix-up of documents during the extraction would
    // show in the bytes read back.
    for (const char* name : { "a.pdf", "b.pdf", "c.pdf" })
        importieren(*w, datei(QString::fromUtf8(name), QByteArray(name)), QStringLiteral("X"), QStringLiteral("Rechnung"));
    ASSERT_EQ(anzahl(), 3);
    QTest::mouseClick(w->optAuswahl(1), Qt::LeftButton);
    pfadWaehlen(*w, ziel.path());
    ankreuzen(*w, { QStringLiteral("a.pdf"), QStringLiteral("c.pdf") });

    dialogs.answerYes(QStringLiteral("wiederhergestellt"));
    QTest::mouseClick(w->cmdExtrahieren(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(lesen(ziel.filePath(QStringLiteral("a.pdf"))), QByteArray("a.pdf"));
    EXPECT_EQ(lesen(ziel.filePath(QStringLiteral("c.pdf"))), QByteArray("c.pdf"));
    EXPECT_FALSE(QFile::exists(ziel.filePath(QStringLiteral("b.pdf"))));
    // scalar gives one value only; together with the count of 1 it proves that b.pdf, which was
    // not checked, is the one that stayed.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Filename FROM Dokumente")).toString(), QStringLiteral("b.pdf"));
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(dateinamen(*w), QStringList { QStringLiteral("b.pdf") });

    // No target folder: nothing happens; a folder that does not exist is named.
    dialogs.clear();
    ankreuzen(*w, { QStringLiteral("b.pdf") });
    w->txtDaten()->setText(QString());
    QTest::mouseClick(w->cmdExtrahieren(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    w->txtDaten()->setText(ziel.filePath(QStringLiteral("fehlt")));
    QTest::mouseClick(w->cmdExtrahieren(), Qt::LeftButton);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(anzahl(), 1);
}

// Extract, delete and "all" need documents in the list; "all" checks every one, delete asks
// with 108 first.
TEST_F(DocumentWindow, ButtonsFollowTheListAndDeleteAsksFirst)
{
    auto w = oeffnen();
    panelZeigen(*w);
    // Reads the three states anew at each call, so the same line can be checked before the import,
    // after it and after the deletion.
    const auto bereit = [&] {
        return QList<bool> { w->cmdExtrahieren()->isEnabled(), w->cmdLoeschen()->isEnabled(), w->chkAlle()->isEnabled() };
    };
    EXPECT_EQ(bereit(), (QList<bool> { false, false, false }));

    importieren(*w, datei(QStringLiteral("a.pdf"), "a"), QStringLiteral("X"), QStringLiteral("Rechnung"));
    importieren(*w, datei(QStringLiteral("b.pdf"), "b"), QStringLiteral("X"), QStringLiteral("Angebot"));
    EXPECT_EQ(bereit(), (QList<bool> { true, true, true }));

    // Three clicks on this box in the test: the first checks both rows, the second clears them,
    // and the third checks them again for the deletion. The No in between must leave both the
    // documents and the check box as they are.
    QTest::mouseClick(w->chkAlle(), Qt::LeftButton);
    EXPECT_EQ(w->markierteDokumente().size(), 2);
    dialogs.answerNo(QStringLiteral("wirklich"));
    QTest::mouseClick(w->cmdLoeschen(), Qt::LeftButton);
    EXPECT_EQ(anzahl(), 2);
    QTest::mouseClick(w->chkAlle(), Qt::LeftButton);
    EXPECT_TRUE(w->markierteDokumente().isEmpty());
    QTest::mouseClick(w->chkAlle(), Qt::LeftButton);
    dialogs.answerYes(QStringLiteral("wirklich"));
    QTest::mouseClick(w->cmdLoeschen(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(w->lvDokumente()->rowCount(), 0);
    EXPECT_EQ(bereit(), (QList<bool> { false, false, false }));
}

TEST_F(DocumentWindow, ListFiltersByYearKindAndMatchCode)
{
    auto w = oeffnen();
    panelZeigen(*w);
    importieren(*w, datei(QStringLiteral("Rechnung_4711.pdf"), "r"), QStringLiteral("Kunde Meier"), QStringLiteral("Rechnung"));
    importieren(*w, datei(QStringLiteral("Angebot_12.pdf"), "a"), QStringLiteral("Kunde Müller"), QStringLiteral("Angebot"));
    importieren(*w, datei(QStringLiteral("alt.pdf"), "x"), QStringLiteral("Archiv"), QStringLiteral("Rechnung"));
    // The year is moved by SQL to get a document outside the current year. The window learns of
    // 2001 as a choice only when it reads the years again.
    exec(QStringLiteral("UPDATE Dokumente SET intYear = 2001 WHERE Filename = 'alt.pdf'"));
    w->Aufruf(); // the years are read when the window opens
    panelZeigen(*w);
    const QString jahr = QString::number(QDate::currentDate().year());

    struct Fall {
        QString jahr;
        QString typ;
        QString match;
        QStringList erwartet;
    };
    // The match code ignores case ("müller" finds "Müller") and looks in remark and file name
    // ("4711" is in the name). The filters work together: "Kunde" fits two remarks, but with the
    // kind "Rechnung" one document is left. "%" is an ordinary character and finds nothing, where
    // an SQL wildcard would find both documents of the year.
    const Fall faelle[] = {
        { jahr, QStringLiteral("Alle Typen"), {}, { QStringLiteral("Rechnung_4711.pdf"), QStringLiteral("Angebot_12.pdf") } },
        { jahr, QStringLiteral("Rechnung"), {}, { QStringLiteral("Rechnung_4711.pdf") } },
        { jahr, QStringLiteral("Angebot"), {}, { QStringLiteral("Angebot_12.pdf") } },
        { jahr, QStringLiteral("Lieferschein"), {}, {} },
        { jahr, QStringLiteral("Alle Typen"), QStringLiteral("müller"), { QStringLiteral("Angebot_12.pdf") } },
        { jahr, QStringLiteral("Alle Typen"), QStringLiteral("4711"), { QStringLiteral("Rechnung_4711.pdf") } },
        { jahr, QStringLiteral("Rechnung"), QStringLiteral("Kunde"), { QStringLiteral("Rechnung_4711.pdf") } },
        { jahr, QStringLiteral("Alle Typen"), QStringLiteral("%"), {} },
        { QStringLiteral("2001"), QStringLiteral("Alle Typen"), {}, { QStringLiteral("alt.pdf") } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QString(f.jahr + u' ' + f.typ + u' ' + f.match).toStdString());
        waehlen(w->cmdImportJahr(), f.jahr);
        waehlen(w->cmdDateiTypen(0), f.typ);
        w->txtMatch()->setText(f.match);
        // Putting text into the box is not relied on to search; the click on its button applies
        // the match code.
        QTest::mouseClick(w->txtMatch()->button(), Qt::LeftButton);
        EXPECT_EQ(dateinamen(*w), f.erwartet);
        // Extract follows the filtered list: it is disabled when the filter leaves no rows, even
        // though documents exist in the table.
        EXPECT_EQ(w->cmdExtrahieren()->isEnabled(), !f.erwartet.isEmpty());
    }
}

// The list's column widths are written back when the window closes.
TEST_F(DocumentWindow, ColumnWidthsAreSavedOnClose)
{
    // Index1 counts from 1 and the list's columns from 0, so the row with Index1 = 4 and "Spalte
    // 4" belongs to column 3.
    for (int i = 1; i <= 9; ++i)
        exec(QStringLiteral("INSERT INTO LabelUebersetzungListView (FormularName, ListView, Index1, Width, DE) VALUES "
                            "('frmDokumente', 'lvDokumente', ?, 1000, ?)"),
            { i, QStringLiteral("Spalte %1").arg(i) });
    auto w = oeffnen();
    EXPECT_EQ(w->lvDokumente()->headerText(3), QStringLiteral("Spalte 4"));
    w->lvDokumente()->setColumnWidthTwips(3, 3000);
    // Closing is what writes the widths, so the table is read only after it.
    w->close();
    const int gespeichert = db().scalar(QStringLiteral("SELECT Width FROM LabelUebersetzungListView WHERE FormularName = "
                                                       "'frmDokumente' AND Index1 = 4"))
                                .toInt();
    // Twips are 1/1440 inch, so a pixel at 96 dpi is 15 of them. The tolerance of 30 allows for
    // two pixels lost in converting the width to pixels and back.
    EXPECT_NEAR(gespeichert, 3000, 30);
}

// The menu key of the document store opens the window in the main window's window area, and
// the same key later brings back the window that is open.
class DocumentMenu : public test::ShellDbTest {
protected:
    void SetUp() override
    {
        // The base class prepares its part first; the login follows here so that the session is
        // logged in before the test builds the main window with it.
        ShellDbTest::SetUp();
        logInAdmin();
    }
};

TEST_F(DocumentMenu, MenuKeyOpensTheDocumentStore)
{
    shell::MainWindowOptions options;
    // The settings go to a file in the test's folder and the printer functions return nothing, so
    // the result does not depend on the user's settings or the machine's printers.
    options.settingsFile = QDir(folder.path()).filePath(QStringLiteral("user.ini"));
    options.printerNames = [] { return QStringList(); };
    options.defaultPrinter = [] { return QString(); };
    shell::frmMDI m(session, dialogs, options);
    shell::registerDocumentWindows(m);
    m.Laden();
    m.show();

    QAction* item = m.menuAction(QStringLiteral("keySystemDMS"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    // ASSERT, because first() below must not be called on an empty list. The cast then proves that
    // the sub-window holds the document store and not another window.
    ASSERT_EQ(m.mdiArea()->subWindowList().size(), 1);
    auto* window = qobject_cast<frmDokumente*>(m.mdiArea()->subWindowList().first()->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->cmbMandanten()->value(), QStringLiteral("1"));
    item->trigger();
    EXPECT_EQ(m.mdiArea()->subWindowList().size(), 1) << "an open window is reused";

    m.mdiArea()->subWindowList().first()->close();
    // Qt deletes a window marked for later deletion only when its event is delivered, and the test
    // runs no event loop here. Without this line the closed sub-window could still be there when
    // the key is used again, and the count of 1 would prove nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    item->trigger();
    ASSERT_EQ(m.mdiArea()->subWindowList().size(), 1) << "a closed window is created again";
    EXPECT_NE(qobject_cast<frmDokumente*>(m.mdiArea()->subWindowList().first()->widget()), nullptr);
}
