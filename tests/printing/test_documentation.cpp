/*
 * Exercises the documentation of a window end to end: the call writes a Rich Text document with
 * heading, prompt and picture into the folder named by the session, asks whether to open it, and
 * tells the outcome in a message. The fixture supplies session, scripted dialogs, window and a
 * temporary folder, and an opener that records URLs. Tests queue the answer first, run the call,
 * then read the written bytes back through the small parsing helpers and compare the dialogs that
 * were shown. The last test needs no fixture and checks the text, picture and bookmark building
 * blocks on their own.
 */
#include "core/Session.h"
#include "printing/modDokumentationErstellen.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing::modDokumentationErstellen;

namespace {

// A file that cannot be opened gives an empty array, so a missing document shows up as a failed
// comparison in the test.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves just this helper; the
// calling test runs on. The folder must already exist, because opening a file does not create it.
void write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// What a bookmark of the document holds, or a null array when the document has none.
QByteArray bookmark(const QByteArray& rtf, const char* name)
{
    // The name is matched with its exact letter case, so a template's tm_ueberschrift is not found
    // under Tm_Ueberschrift.
    const QByteArray start = QByteArray("{\\*\\bkmkstart ") + name + "}";
    const QByteArray end = QByteArray("{\\*\\bkmkend ") + name + "}";
    const qsizetype from = rtf.indexOf(start);
    // Searching from the start marker skips an end marker that stands before it. With no start
    // marker, from is -1, which indexOf counts from the end of the array; the check below rejects
    // that case by from alone.
    const qsizetype to = rtf.indexOf(end, from);
    if (from < 0 || to < 0)
        return {};
    return rtf.mid(from + start.size(), to - from - start.size());
}

// Whether the braces of the document pair up, escaped ones not counted.
bool balanced(const QByteArray& rtf)
{
    int depth = 0;
    // A backslash skips the byte after it, so \{ and \} do not count, while in \\} the brace still
    // does. A control word such as \par merely loses its first letter here. Falling below zero
    // fails at once, otherwise "}{" would pass with a final depth of 0.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf.at(i) == '\\')
            ++i;
        else if (rtf.at(i) == '{')
            ++depth;
        else if (rtf.at(i) == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

// The picw and pich values are the pixels of the image, the goal values the printed size in twips.
// With no picture in the document, the image stays null and the position -1.
struct Picture {
    int picw = 0, pich = 0, goalWidth = 0, goalHeight = 0;
    QImage image;
    qsizetype position = -1;
};

// The PNG picture group of the document.
Picture picture(const QByteArray& rtf)
{
    // The control words must come in exactly this order, followed by lower-case hex digits that
    // may be broken by white space. The first group that fits is taken.
    static const QRegularExpression re(QStringLiteral(
        "\\{\\\\pict\\\\pngblip\\\\picw(\\d+)\\\\pich(\\d+)\\\\picwgoal(\\d+)\\\\pichgoal(\\d+)\\s+([0-9a-f\\s]+)\\}"));
    // Latin-1 turns each byte into one character, so the match position is also the byte offset
    // and can be compared with rtf.indexOf.
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(rtf));
    Picture p;
    if (!m.hasMatch())
        return p;
    p.picw = m.captured(1).toInt();
    p.pich = m.captured(2).toInt();
    p.goalWidth = m.captured(3).toInt();
    p.goalHeight = m.captured(4).toInt();
    // fromHex skips characters that are not hex digits, so line breaks in the data do no harm.
    // Data that is no valid PNG leaves the image null, which the tests check before using it.
    p.image = QImage::fromData(QByteArray::fromHex(m.captured(5).toLatin1()), "PNG");
    p.position = m.capturedStart();
    return p;
}

class DocumentationTest : public tarvik::test::DbTest {
public:
    DocumentationTest()
    {
        session.strSprache = QStringLiteral("DE");
        session.strCountry = QStringLiteral("0");
        session.strCharset = QStringLiteral("0");
        // The folder is only named here, not created, so that the first test can see the
        // documentation create it.
        session.strPfadDokumentation = folder();
        // The object name is what the log-book row carries in its Funktion column; the window
        // title supplies heading and file name.
        window.setObjectName(QStringLiteral("frmReportEinstellungen"));
        window.setWindowTitle(QStringLiteral("Reporteinstellungen"));
        auto* label = new QLabel(QStringLiteral("Drucker"), &window);
        label->move(10, 10);
        window.resize(320, 200);
    }

    QString folder() const { return m_temp.filePath(QStringLiteral("Dokumentation")); }
    QString file(const QString& name) const { return QDir(folder()).filePath(name); }
    // Expected messages are read from the same database as the shown ones, so the tests depend on
    // message numbers and not on wording. This needs a working connection at the time of the call.
    QString text(qint32 nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }

    bool document(const QString& tab = {}) { return DokumentationErstellen(session, db(), dialogs, window, tab, opener()); }
    // This entry returns nothing, so its outcome is read from the dialogs: message 10 after
    // success, message 9 after failure.
    void documentWithMessage(const QString& tab = {}) { FensterDokumentieren(session, db(), dialogs, window, tab, opener()); }
    // Records the URL instead of starting a program, and reports success. The lambda holds this,
    // so it must not outlive the fixture.
    services::modAPI::Oeffner opener()
    {
        return [this](const QUrl& url) {
            opened.append(url);
            return true;
        };
    }

    // Every file below the temporary folder, relative to it.
    QStringList filesWritten() const
    {
        // Hidden files are listed too, so a leftover beside the document would fail the
        // comparisons. Sorting is needed because the iterator promises no order.
        QStringList files;
        QDirIterator it(m_temp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(m_temp.path()).relativeFilePath(it.next()));
        files.sort();
        return files;
    }

    QTemporaryDir m_temp;
    Session session;
    tarvik::test::ScriptedDialogs dialogs;
    QWidget window;
    QList<QUrl> opened;
};

} // namespace

TEST_F(DocumentationTest, FirstDocumentationWritesHeadingPromptAndPictureAndAsksToOpen)
{
    dialogs.answerNo(text(305));
    documentWithMessage();

    EXPECT_EQ(filesWritten(), (QStringList { "Dokumentation/Reporteinstellungen.doc" })) << "the folder is made when missing";
    const QByteArray rtf = contents(file(QStringLiteral("Reporteinstellungen.doc")));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(balanced(rtf));
    EXPECT_EQ(bookmark(rtf, "Tm_Ueberschrift"), QByteArray("Reporteinstellungen"));
    EXPECT_EQ(bookmark(rtf, "Tm_Text"), QByteArray("Schreiben Sie hier Ihre eigene Dokumentation zu Reporteinstellungen"));

    // The picture sits in its bookmark and is the window as it is drawn.
    const Picture p = picture(rtf);
    ASSERT_FALSE(p.image.isNull());
    // The size is compared with a fresh grab and not with 320 by 200, because a grab has device
    // pixels, which are more on a scaled display.
    EXPECT_EQ(p.image.size(), window.grab().toImage().size());
    EXPECT_EQ(p.picw, p.image.width());
    EXPECT_EQ(p.pich, p.image.height());
    // An inch has 1440 twips, and 1440 / 96 = 15, so the goal is 4800 by 3000 however many pixels
    // the picture has.
    EXPECT_EQ(p.goalWidth, 320 * 15) << "twips of the window's width at 96 pixels per inch";
    EXPECT_EQ(p.goalHeight, 200 * 15);
    EXPECT_TRUE(bookmark(rtf, "Tm_Bild").contains("\\pngblip"));

    // The exact count catches an extra box, and the assertion protects the indexed reads below.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).kind, tarvik::test::ScriptedDialogs::Shown::Question);
    EXPECT_EQ(dialogs.shown().at(1).text, text(10));
    EXPECT_EQ(dialogs.shown().at(1).icon, ui::Icon::Information);
    EXPECT_TRUE(opened.isEmpty()) << "No opens nothing";
}

TEST_F(DocumentationTest, SecondDocumentationKeepsTheDocumentAndOpensItOnYes)
{
    dialogs.answerNo();
    ASSERT_TRUE(document());
    const QString path = file(QStringLiteral("Reporteinstellungen.doc"));
    QByteArray edited = contents(path);
    // Inserting before the last closing brace keeps the notes inside the outermost group, as an
    // editor would save them.
    edited.insert(edited.lastIndexOf('}'), "Eigene Notizen\\par ");
    write(path, edited);

    // Nothing is written; the question is the one of a new document.
    dialogs.answerYes(text(305));
    documentWithMessage();
    EXPECT_EQ(contents(path), edited) << "what the person wrote stays";
    // One entry in the list also shows that the first run, answered with No, opened nothing.
    EXPECT_EQ(opened, (QList<QUrl> { QUrl::fromLocalFile(path) }));
    EXPECT_EQ(dialogs.messages().last(), text(10));
    EXPECT_EQ(filesWritten().size(), 1);
}

TEST_F(DocumentationTest, TabDocumentCarriesTheTabInNameAndHeadingButNotInThePrompt)
{
    window.setWindowTitle(QStringLiteral("Artikelstamm"));
    dialogs.answerNo();
    ASSERT_TRUE(document(QStringLiteral("Einkauf")));
    const QByteArray rtf = contents(file(QStringLiteral("Artikelstamm_Einkauf.doc")));
    EXPECT_EQ(bookmark(rtf, "Tm_Ueberschrift"), QByteArray("Artikelstamm_Einkauf"));
    EXPECT_EQ(bookmark(rtf, "Tm_Text"), QByteArray("Schreiben Sie hier Ihre eigene Dokumentation zu Artikelstamm"));

    // The same tab again: the existing document is offered, no second one made.
    dialogs.answerNo();
    // Success is returned although nothing new is written: an existing document counts as a
    // result.
    ASSERT_TRUE(document(QStringLiteral("Einkauf")));
    EXPECT_EQ(filesWritten(), (QStringList { "Dokumentation/Artikelstamm_Einkauf.doc" }));
}

// Captions are texts of the database: whatever they hold, the document lands inside the folder
// under a plain name.
TEST_F(DocumentationTest, CaptionsNeverLeadOutOfTheDocumentationFolder)
{
    // The rows fit these rules: separators, colon, question mark and asterisk become underscores,
    // two dots shrink to one, a leading dot goes, and an empty rest becomes Dokumentation. So
    // "../../Ausserhalb" turns into ".._.._Ausserhalb", then "._._Ausserhalb", then
    // "_._Ausserhalb". File names must differ between rows, because an existing document would be
    // kept with its old heading.
    struct Case {
        const char* caption;
        const char* tab;
        const char* fileName;
    } cases[] = {
        { "../../Ausserhalb", "", "_._Ausserhalb.doc" },
        { "Lager/Bestand", "", "Lager_Bestand.doc" },
        { "C:\\Windows\\win", "", "C__Windows_win.doc" },
        { "Kunden", "../../x", "Kunden_._._x.doc" },
        { "..", "", "Dokumentation.doc" },
        { "Aufträge: offen?*", "", "Aufträge_ offen__.doc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(Dateiname(QString::fromUtf8(c.caption), QString::fromUtf8(c.tab)), QString::fromUtf8(c.fileName));
        window.setWindowTitle(QString::fromUtf8(c.caption));
        dialogs.answerNo();
        ASSERT_TRUE(document(QString::fromUtf8(c.tab)));
        EXPECT_TRUE(filesWritten().contains(QString(QStringLiteral("Dokumentation/") + QString::fromUtf8(c.fileName))));
        // The heading keeps the caption as it is.
        const QByteArray rtf = contents(file(QString::fromUtf8(c.fileName)));
        // Caption and tab are joined unchanged, and RtfText then escapes them, so the backslashes
        // of the Windows path are expected doubled in the document.
        const QString heading
            = *c.tab ? QString(QString::fromUtf8(c.caption) + u'_' + QString::fromUtf8(c.tab)) : QString::fromUtf8(c.caption);
        EXPECT_EQ(bookmark(rtf, "Tm_Ueberschrift"), RtfText(heading));
    }
    // Exactly one slash means that no caption created a subfolder either.
    for (const QString& f : filesWritten())
        EXPECT_TRUE(f.startsWith(QStringLiteral("Dokumentation/")) && f.count(u'/') == 1) << f.toStdString();
}

TEST_F(DocumentationTest, FailuresGiveFalseAndMessage9WithoutAQuestion)
{
    struct Case {
        const char* what;
        std::function<void(DocumentationTest&)> setUp;
        const char* firstMessage; // a box before message 9, or null
    } cases[] = {
        { "no folder set", [](DocumentationTest& t) { t.session.strPfadDokumentation.clear(); }, nullptr },
        { "folder below a file",
            [](DocumentationTest& t) {
                // A plain file stands where the parent folder would be, so the folder cannot be
                // made whatever rights the test runs with.
                write(t.m_temp.filePath(QStringLiteral("Datei")), "x");
                t.session.strPfadDokumentation = t.m_temp.filePath(QStringLiteral("Datei/Dokumentation"));
            },
            nullptr },
        { "template of the folder is no Rich Text",
            [](DocumentationTest& t) {
                QDir().mkpath(t.folder());
                write(t.file(QStringLiteral("Vorlage.rtf")), "Vorlage");
            },
            nullptr },
        { "a window without size", [](DocumentationTest& t) { t.window.resize(0, 0); },
            "Das Snapshot konnte nicht erstellt werden." },
        { "the document cannot be written",
            [](DocumentationTest& t) {
                QDir().mkpath(t.folder());
                // Reading and searching the folder stay allowed, so it is the writing that fails.
                QFile::setPermissions(t.folder(), QFile::ReadOwner | QFile::ExeOwner);
            },
            nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentationTest& t = *this;
        // The cases share one fixture, so folder, blocking file, session path, window size and
        // recorded dialogs are reset before each setup.
        QDir(folder()).removeRecursively();
        QFile::remove(m_temp.filePath(QStringLiteral("Datei")));
        session.strPfadDokumentation = folder();
        window.resize(320, 200);
        dialogs.clear();
        c.setUp(t);
        // The permission case is recognised by the word "written" in its label, so the label and
        // this condition must change together.
        if (QString::fromUtf8(c.what).contains(QStringLiteral("written")) && QFileInfo(folder()).isWritable()) {
            QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            continue; // running with rights that ignore the folder's permissions
        }

        // No answer is queued, and the exact list of messages below leaves no room for further
        // ones.
        documentWithMessage();
        QStringList expected;
        if (c.firstMessage)
            expected.append(QString::fromUtf8(c.firstMessage));
        expected.append(text(9));
        EXPECT_EQ(dialogs.messages(), expected);
        EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("Reporteinstellungen.doc"))));
        // Write permission must come back before the next round, and before the temporary folder
        // is removed, or the contents could not be deleted. Where the folder does not exist, the
        // call just fails.
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_TRUE(opened.isEmpty());
}

// An installation's own template in the documentation folder: its bookmarks (in any letter case)
// are filled, what they held is replaced, and without a picture bookmark the picture goes last.
TEST_F(DocumentationTest, OwnTemplateOfTheFolderIsFilled)
{
    QDir().mkpath(folder());
    // The spelling differs from the Vorlage.rtf used above, so the template must be found in
    // either letter case. The heading bookmark holds formatted old text, the text bookmark is
    // empty, and there is no Tm_Bild.
    write(file(QStringLiteral("vorlage.RTF")),
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Firma Muster\\par\n"
        "{\\*\\bkmkstart tm_ueberschrift}Alte \\b \\'dcberschrift\\b0{\\*\\bkmkend tm_ueberschrift}\\par\n"
        "{\\*\\bkmkstart Tm_Text}{\\*\\bkmkend Tm_Text}\\par\nEnde\\par\n}");
    window.setWindowTitle(QStringLiteral("Währungen {alt}"));
    dialogs.answerNo();
    ASSERT_TRUE(document());
    // Braces become underscores in the file name, while the umlaut stays.
    const QByteArray rtf = contents(file(QStringLiteral("Währungen _alt_.doc")));
    ASSERT_FALSE(rtf.isEmpty());
    EXPECT_TRUE(balanced(rtf));
    EXPECT_TRUE(rtf.contains("Firma Muster"));
    EXPECT_FALSE(rtf.contains("Alte")) << "the bookmark's old text is replaced";
    EXPECT_TRUE(rtf.contains("{\\*\\bkmkstart tm_ueberschrift}W\\u228?hrungen \\{alt\\}{\\*\\bkmkend tm_ueberschrift}"));
    EXPECT_EQ(bookmark(rtf, "Tm_Text"), QByteArray("Schreiben Sie hier Ihre eigene Dokumentation zu W\\u228?hrungen \\{alt\\}"));
    const Picture p = picture(rtf);
    ASSERT_FALSE(p.image.isNull());
    EXPECT_GT(p.position, rtf.indexOf("Ende"));
}

TEST_F(DocumentationTest, WindowInTheMainWindowIsPicturedWithItsFrame)
{
    QMdiArea area;
    area.resize(800, 600);
    // Created without a parent; addSubWindow hands it to the frame, which deletes it together with
    // the area.
    auto* content = new QWidget;
    content->setWindowTitle(QStringLiteral("Lagerstamm"));
    content->resize(300, 150);
    QMdiSubWindow* frame = area.addSubWindow(content);
    area.show();
    dialogs.answerNo();
    ASSERT_TRUE(DokumentationErstellen(session, db(), dialogs, *content, {}, opener()));
    const Picture p = picture(contents(file(QStringLiteral("Lagerstamm.doc"))));
    ASSERT_FALSE(p.image.isNull());
    // The call receives the inner widget, yet the picture must have the size of the surrounding
    // frame. The height check below confirms that the frame really adds something.
    EXPECT_EQ(p.image.size(), frame->grab().toImage().size());
    EXPECT_GT(p.image.height(), content->height());
}

// PostgreSQL: the server ended the session before the documentation asks 305 or shows its
// message (9 without a folder): the read that meets it is reported as every failed step of the
// window, with its log-book row and message 55, never left to a warning nobody reads.
TEST_F(DocumentationTest, AnEndedSessionWhileAskingOrTellingIsReportedWithItsLogRowAnd55)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    session.objConnection = database.shared();
    session.strAnwender = QStringLiteral("admin");
    session.strComputer = QStringLiteral("LAGER-PC");
    // Both texts are fetched while the session still lives, because text() reads through the
    // connection that is about to be ended.
    const QString meldung55 = text(55);
    const QString meldung10 = text(10);
    // A separate connection is needed to end the first one from outside and to receive the result
    // of doing so.
    const auto admin = database.openSecond();
    struct Fall {
        const char* was;
        bool ordner;
        // With a folder, the document is already written when the question's text cannot be read,
        // so message 10 still follows. Without one, message 9 itself is the read that fails, and
        // nothing comes after the 55.
        QStringList danach; // the messages after the 55
    };
    for (const Fall& f : { Fall { "question 305", true, { meldung10 } }, Fall { "message 9", false, {} } }) {
        SCOPED_TRACE(f.was);
        session.strPfadDokumentation = f.ordner ? folder() : QString();
        dialogs.clear();
        // Row count and process id must be read before the session ends.
        const qint64 zeilen = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toLongLong();
        const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        // The second argument makes the server wait up to 60000 milliseconds until the process is
        // really gone, and true confirms it. Without the wait, the call below might still find the
        // old session alive.
        ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), { pid }).toBool());
        documentWithMessage();
        EXPECT_EQ(dialogs.messages(), QStringList { meldung55 } + f.danach);
        // This read uses db() again, so it also shows that the connection works once more after
        // the call.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toLongLong(), zeilen + 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Funktion FROM Logbuch ORDER BY LogbuchID DESC LIMIT 1")).toString(),
            QStringLiteral("frmReportEinstellungen"));
    }
}

TEST(DocumentationRtf, TextsAndPicturesAsRichText)
{
    EXPECT_EQ(RtfText(QStringLiteral("a{b}c\\d")), QByteArray("a\\{b\\}c\\\\d"));
    // The pair \r\n gives one \line, not two. The blank after \line and \tab ends the control word
    // and is not part of the text.
    EXPECT_EQ(RtfText(QStringLiteral("Zeile 1\r\nZeile\t2")), QByteArray("Zeile 1\\line Zeile\\tab 2"));
    EXPECT_EQ(RtfText(QStringLiteral("Äö€")), QByteArray("\\u196?\\u246?\\u8364?"));
    // RTF takes signed 16-bit numbers: 0xFF21 is 65313, and 65313 - 65536 = -223.
    EXPECT_EQ(RtfText(QString(QChar(0xFF21))), QByteArray("\\u-223?")) << "beyond 32767 as a negative number";

    // A wide picture is scaled to the text width, keeping its proportions.
    QImage wide(1600, 400, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    const Picture p = picture(RtfBild(wide, 9000));
    EXPECT_EQ(p.picw, 1600);
    EXPECT_EQ(p.goalWidth, 9000);
    EXPECT_EQ(p.goalHeight, 2250);
    EXPECT_EQ(p.image.size(), wide.size());
    // PNG is lossless, so the colour must come back exactly.
    EXPECT_EQ(p.image.pixelColor(10, 10), QColor(Qt::blue));

    QByteArray rtf("{\\rtf1 {\\*\\bkmkstart X}old{\\*\\bkmkend X}}");
    // The lower-case name finds bookmark X, and the array is changed in place with both markers
    // kept.
    EXPECT_TRUE(TextmarkeFuellen(rtf, QStringLiteral("x"), "new"));
    EXPECT_EQ(rtf, QByteArray("{\\rtf1 {\\*\\bkmkstart X}new{\\*\\bkmkend X}}"));
    EXPECT_FALSE(TextmarkeFuellen(rtf, QStringLiteral("Y"), "new"));
    // A bookmark that spans a group boundary keeps its content; the text goes in front.
    QByteArray spanning("{\\rtf1 {\\b {\\*\\bkmkstart X}bold}plain{\\*\\bkmkend X}}");
    EXPECT_TRUE(TextmarkeFuellen(spanning, QStringLiteral("X"), "new"));
    EXPECT_EQ(spanning, QByteArray("{\\rtf1 {\\b {\\*\\bkmkstart X}newbold}plain{\\*\\bkmkend X}}"));
}
