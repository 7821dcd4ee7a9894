/*
 * Tests the document store against a test database and real temporary folders, from import through
 * listing and password checks to extraction and deletion. The fixture writes a source file into
 * `quelle` and imports it as a row of Dokumente; where a test needs a state the import does not
 * produce, it changes that row by SQL. Results are then checked in several places: the return
 * value, the rows left, the files in `ziel` and the recorded dialogs. Answers to question boxes
 * have to be queued before the call that asks, and passwords come from a scripted list.
 */
#include "core/PasswordHash.h"
#include "printing/PrintContext.h"
#include "services/ServiceTest.h"
#include "shell/documents/modDokumentenManagement.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

using namespace tarvik;
namespace dms = tarvik::shell::modDokumentenManagement;

namespace {

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of crashing. An empty file and a missing one look the same here.
QByteArray lesen(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Has to return void, because ASSERT_TRUE leaves the function with a plain return. It ends only
// this helper: the failure is recorded, but the caller runs on.
void schreiben(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Answers the password window from a list; nothing more (the window closed) when it runs out.
struct Eingaben {
    std::deque<QString> texte;
    // Counts each request, also those answered with nothing, so a test can check how often the
    // user was asked.
    int gefragt = 0;
    // The returned function holds `this`, so the object has to outlive it. Each call uses up the
    // front entry of `texte`.
    dms::PasswortEingabe eingabe()
    {
        return [this]() -> std::optional<QString> {
            ++gefragt;
            if (texte.empty())
                return std::nullopt;
            QString t = texte.front();
            texte.pop_front();
            return t;
        };
    }
};

// GoogleTest makes a new instance for each test, so each starts with empty source and target
// folders, which QTemporaryDir removes at the end.
class DocumentStore : public test::ServiceTest {
protected:
    // `name` may contain a sub-folder, as in "unter/d.pdf", but the folder has to exist already:
    // QFile does not create it.
    QString datei(const QString& name, const QByteArray& bytes)
    {
        const QString path = quelle.filePath(name);
        schreiben(path, bytes);
        return path;
    }

    // A refused import marks the test as failed, with the last dialog text as the reason, and
    // gives 0, so the caller never reads an empty optional.
    qint64 importieren(const QString& name, const QByteArray& bytes, const QString& passwort = {}, int typ = 70)
    {
        const auto id
            = dms::DateiImportieren(session, db(), dialogs, datei(name, bytes), { QStringLiteral("Beleg"), typ, passwort });
        EXPECT_TRUE(id.has_value()) << dialogs.lastText().toStdString();
        return id.value_or(0);
    }

    // The result set is kept in the fixture so that it outlives this call. The next call replaces
    // it, so read what you need from one row before fetching another.
    db::Row zeile(qint64 id)
    {
        m_rows = db().query(QStringLiteral("SELECT * FROM Dokumente WHERE ID = ?"), { id });
        return m_rows.first();
    }

    // Counts the rows of all client companies, also those a test has moved to another Mandant.
    qint64 anzahl() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Dokumente")).toLongLong(); }

    QTemporaryDir quelle;
    QTemporaryDir ziel;

private:
    db::RowSet m_rows;
};

} // namespace

TEST_F(DocumentStore, ImportStoresNameFolderExtensionKeyAndBytes)
{
    // The content is 9 + 70000 + 1 = 70010 bytes, more than 16 bits can count, and ends in a zero
    // byte. A shortened size or a lost last byte would show in FileSize or Blob.
    QByteArray bytes("%PDF-1.4\n");
    bytes.append(QByteArray(70000, '\x7f'));
    bytes.append('\0');
    const qint64 id = importieren(QStringLiteral("Rechnung 17.docx"), bytes);
    const db::Row r = zeile(id);
    EXPECT_EQ(r.text(QStringLiteral("Filename")), QStringLiteral("Rechnung 17.docx"));
    EXPECT_EQ(r.text(QStringLiteral("FilePath")), QDir::toNativeSeparators(QDir(quelle.path()).absolutePath()));
    EXPECT_EQ(r.text(QStringLiteral("FileExt")), QStringLiteral("docx")) << "the extension, not the last three characters";
    EXPECT_EQ(r.integer(QStringLiteral("Mandant")), 1);
    // A plain import belongs to no numbered document, so it is filed with number 0, code -1 and
    // the current year.
    EXPECT_EQ(r.integer(QStringLiteral("intNumber")), 0);
    EXPECT_EQ(r.integer(QStringLiteral("intCode")), -1);
    EXPECT_EQ(r.integer(QStringLiteral("intYear")), QDate::currentDate().year());
    EXPECT_EQ(r.text(QStringLiteral("DocumentenCode")), QStringLiteral("Beleg"));
    EXPECT_EQ(r.integer(QStringLiteral("FileType")), 70);
    EXPECT_EQ(r.integer(QStringLiteral("FileSize")), bytes.size());
    EXPECT_EQ(r.bytes(QStringLiteral("Blob")), bytes);
    EXPECT_TRUE(r.isNull(QStringLiteral("PWD"))) << "no password";
    EXPECT_EQ(r.text(QStringLiteral("Anwender")), QStringLiteral("mueller"));

    // Numbers and years wider than 16 bits, as the print path files them.
    const auto gross = dms::FileInDatabase(
        session, db(), dialogs, datei(QStringLiteral("a.pdf"), "x"), 70, 5000000000LL, 2025, 40000, QStringLiteral("Kunde"), {});
    ASSERT_TRUE(gross.has_value());
    // 5000000000 is beyond 32 bits as well, and 40000 is above the signed 16-bit limit of 32767,
    // so a narrower type anywhere on the way would change the value read back.
    EXPECT_EQ(zeile(*gross).integer(QStringLiteral("intNumber")), 5000000000LL);
    EXPECT_EQ(zeile(*gross).integer(QStringLiteral("intCode")), 40000);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(DocumentStore, PasswordIsKeptOnlyAsHashAndNeverListed)
{
    const qint64 id = importieren(QStringLiteral("geheim.pdf"), "inhalt", QStringLiteral("Tresor-42"));
    const QString stored = zeile(id).text(QStringLiteral("PWD"));
    EXPECT_FALSE(stored.contains(QStringLiteral("Tresor-42")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    // Comparing with a newly made hash would not work: Argon2 hashes are salted, so the same
    // password gives a different text each time. verify takes the salt from the stored text.
    EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral("Tresor-42")));

    const QList<dms::Dokument> liste = dms::Dokumente(session, db(), { QDate::currentDate().year(), std::nullopt, {} });
    ASSERT_EQ(liste.size(), 1);
    EXPECT_TRUE(liste[0].passwort);
    for (const QString& field : { liste[0].typ, liste[0].dokumentenCode, liste[0].match, liste[0].filePath, liste[0].filename })
        EXPECT_FALSE(field.contains(QStringLiteral("Tresor"))) << field.toStdString();

    // The list procedure tells only that there is a password.
    const db::RowSet rows = db().call(QStringLiteral("zrp_Dokumente"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@intYear"), QDate::currentDate().year() } });
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().integer(QStringLiteral("PWD")), 1);
    // Looks through all columns and not just PWD, so a hash turning up under another name would be
    // noticed too.
    for (int c = 0; c < rows.columnCount(); ++c)
        EXPECT_FALSE(rows.first().value(c).toString().contains(QStringLiteral("argon2"))) << rows.columns().at(c).toStdString();
}

TEST_F(DocumentStore, FolderImportTakesEveryFileOfTheFolderButNotItsSubFolders)
{
    datei(QStringLiteral("a.pdf"), "A");
    datei(QStringLiteral("b.txt"), "B");
    datei(QStringLiteral("c"), "C");
    QDir(quelle.path()).mkdir(QStringLiteral("unter"));
    datei(QStringLiteral("unter/d.pdf"), "D");

    const QList<qint64> ids
        = dms::AddAllFiles(session, db(), dialogs, quelle.path(), { QStringLiteral("Ordner"), 20, QStringLiteral("pw") });
    // Has to be an ASSERT, as ids[2] is read below.
    ASSERT_EQ(ids.size(), 3);
    QStringList namen;
    for (const qint64 id : ids) {
        const db::Row r = zeile(id);
        namen.append(r.text(QStringLiteral("Filename")));
        EXPECT_EQ(r.text(QStringLiteral("DocumentenCode")), QStringLiteral("Ordner"));
        EXPECT_EQ(r.integer(QStringLiteral("FileType")), 20);
        EXPECT_TRUE(PasswordHash::verify(r.text(QStringLiteral("PWD")), QStringLiteral("pw")));
    }
    // The ids are expected in the order of the file names. The last check relies on that: ids[2]
    // is "c", which has no dot and therefore an empty extension.
    EXPECT_EQ(namen, (QStringList { QStringLiteral("a.pdf"), QStringLiteral("b.txt"), QStringLiteral("c") }));
    EXPECT_EQ(zeile(ids[2]).text(QStringLiteral("FileExt")), QString());
}

TEST_F(DocumentStore, UnreadableFileIsLoggedWithTheDetailedBoxAndStoresNothing)
{
    // Built without datei(), so there is no file at this path.
    const QString fehlt = quelle.filePath(QStringLiteral("fehlt.pdf"));
    EXPECT_FALSE(dms::FileInDatabase(session, db(), dialogs, fehlt, 70, 1, 2025, 0, {}, {}).has_value());
    EXPECT_EQ(anzahl(), 0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("Function: FileInDatabase aus: modDokumentenManagement")))
        << dialogs.lastText().toStdString();
    const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
    ASSERT_EQ(log.size(), 1);
    // The entry is the fixed text, a CR LF and the full path, so the log tells which file failed.
    EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim schreiben der Datei\r\n") + fehlt);

    // A kind that Dokumente_Typen does not have is refused by the database: nothing stored.
    dialogs.clear();
    // The file can be read this time, so it is the insert that fails and not the reading.
    EXPECT_FALSE(
        dms::FileInDatabase(session, db(), dialogs, datei(QStringLiteral("x.pdf"), "x"), 9999, 1, 2025, 0, {}, {}).has_value());
    EXPECT_EQ(anzahl(), 0);
}

TEST_F(DocumentStore, ListFiltersByYearKindAndMatchWithinTheClientCompany)
{
    const qint64 rechnung = importieren(QStringLiteral("Rechnung_4711.pdf"), "r", {}, 70);
    const qint64 angebot = importieren(QStringLiteral("Angebot_100%.pdf"), "a", {}, 5);
    // The helper files everything under the code "Beleg", the current year and the session's
    // company; other codes, years and companies are set by SQL afterwards.
    exec(QStringLiteral("UPDATE Dokumente SET DocumentenCode = 'Müller GmbH' WHERE ID = ?"), { angebot });
    const qint64 alt = importieren(QStringLiteral("alt.pdf"), "x", {}, 70);
    exec(QStringLiteral("UPDATE Dokumente SET intYear = 2001 WHERE ID = ?"), { alt });
    const qint64 fremd = importieren(QStringLiteral("Rechnung_fremd.pdf"), "f", {}, 70);
    exec(QStringLiteral("UPDATE Dokumente SET Mandant = 2 WHERE ID = ?"), { fremd });

    const qint32 jahr = QDate::currentDate().year();
    // Keeps the order of the list, so the cases below check the sorting as well as the selection.
    const auto ids = [&](const dms::Filter& f) {
        QList<qint64> out;
        for (const dms::Dokument& d : dms::Dokumente(session, db(), f))
            out.append(d.id);
        return out;
    };
    struct Fall {
        dms::Filter filter;
        QList<qint64> erwartet;
    };
    // `fremd` is in no expected list although its name contains "rechnung", because the company is
    // taken from the session and not from the filter. A missing kind or an empty match does not
    // narrow the list. "müller" is found in the code, "100%" and "_4711" in the file name.
    const Fall faelle[] = {
        { { jahr, std::nullopt, {} }, { rechnung, angebot } },
        { { jahr, 70, {} }, { rechnung } },
        { { jahr, std::nullopt, QStringLiteral("rechnung") }, { rechnung } },
        { { jahr, std::nullopt, QStringLiteral("müller") }, { angebot } },
        { { jahr, std::nullopt, QStringLiteral("100%") }, { angebot } },
        { { jahr, std::nullopt, QStringLiteral("_4711") }, { rechnung } },
        { { jahr, std::nullopt, QStringLiteral("x_y") }, {} },
        { { 2001, std::nullopt, {} }, { alt } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.filter.match.toStdString());
        EXPECT_EQ(ids(f.filter), f.erwartet);
    }

    const QList<dms::Dokument> liste = dms::Dokumente(session, db(), { jahr, 5, {} });
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste[0].typ, QStringLiteral("Angebot"));
    // The match text is the code and the file name joined by a blank, which is why one search can
    // hit either of them.
    EXPECT_EQ(liste[0].match, QStringLiteral("Müller GmbH Angebot_100%.pdf"));
    // The years come newest first and without repeats: the current year has two documents of this
    // company and is listed once.
    EXPECT_EQ(dms::Jahre(session, db()), (QList<qint32> { jahr, 2001 }));
    // Changing the session's language is enough for the next call to name the same kind "Offer"
    // instead of "Angebot".
    session.strSprache = QStringLiteral("GB");
    EXPECT_EQ(dms::Dokumente(session, db(), { jahr, 5, {} })[0].typ, QStringLiteral("Offer"));
    const QList<dms::Dokumenttyp> typen = dms::Dokumenttypen(session, db(), true);
    // With `true` the list is led by an entry without an id, which matches a filter without a
    // kind.
    ASSERT_GE(typen.size(), 2);
    EXPECT_FALSE(typen[0].id.has_value());
    EXPECT_EQ(typen[0].text, QStringLiteral("All Types"));
    EXPECT_EQ(typen[1].id, 5);
    EXPECT_EQ(typen[1].text, QStringLiteral("Offer"));
}

// The match folds every letter to lower case on both sides, on SQLite as on PostgreSQL: an
// upper-case umlaut in the stored name or code is found by the lower-case search and the other
// way round, a Greek or Turkish capital as the engine folds it.
TEST_F(DocumentStore, MatchFoldsUmlautsOnBothEngines)
{
    // This local hides the fixture's datei() for the rest of the test; importieren still calls the
    // method.
    const qint64 datei = importieren(QStringLiteral("Ärger_Lieferant.pdf"), "a");
    const qint64 code = importieren(QStringLiteral("brief.pdf"), "b");
    exec(QStringLiteral("UPDATE Dokumente SET DocumentenCode = 'ÄRGERNIS Kunde' WHERE ID = ?"), { code });
    const qint64 oel = importieren(QStringLiteral("Öl_Rechnung.pdf"), "o");
    // The id is not kept because no case may return this document: folding changes the case of a
    // letter but does not turn "ä" into "ae".
    importieren(QStringLiteral("aerger.pdf"), "x");
    // Greek capitals (the sigma at a word's end lowers to "ς") and the dotted capital I (to "i"
    // and the dot above): folded by the engine's one function on both sides, never before.
    const qint64 weg = importieren(QString::fromUtf8("ΟΔΟΣ_Plan.pdf"), "g");
    const qint64 izmir = importieren(QString::fromUtf8("İZMİR_Lager.pdf"), "t");

    const qint32 jahr = QDate::currentDate().year();
    struct Fall {
        const char* match;
        QList<qint64> erwartet;
    };
    // The match is a part-of-text search: "ärger" also hits the code "ÄRGERNIS Kunde", while
    // "Ärgernis" is not contained in "Ärger_Lieferant.pdf" and finds only the code.
    const Fall faelle[] = {
        { "ärger", { datei, code } },
        { "ÄRGER", { datei, code } },
        { "Ärgernis", { code } },
        { "öl", { oel } },
        { "ÖL_", { oel } },
        { "ΟΔΟΣ", { weg } },
        { "İzmİr", { izmir } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.match);
        QList<qint64> ids;
        for (const dms::Dokument& d : dms::Dokumente(session, db(), { jahr, std::nullopt, QString::fromUtf8(f.match) }))
            ids.append(d.id);
        EXPECT_EQ(ids, f.erwartet);
    }
}

TEST_F(DocumentStore, WrongPasswordIsRefusedAfterThreeTries)
{
    const QString hash = PasswordHash::hash(QStringLiteral("richtig"));
    struct Fall {
        std::deque<QString> getippt;
        bool erwartet;
        QList<int> meldungen; // 111 wrong, 110 too often
    };
    // In the fourth case "a" and "b" each bring 111, the third miss brings 110 in its place, and
    // the right password waiting behind them is not asked for. "Richtig" fails on its capital
    // letter; the next request finds the list empty, which ends the check without a further
    // message.
    const Fall faelle[] = {
        { { QStringLiteral("richtig") }, true, {} },
        { { QStringLiteral("falsch"), QStringLiteral("richtig") }, true, { 111 } },
        { { QStringLiteral("falsch"), QStringLiteral("auch falsch"), QStringLiteral("richtig") }, true, { 111, 111 } },
        { { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("richtig") }, false,
            { 111, 111, 110 } },
        { { QStringLiteral("Richtig") }, false, { 111 } }, // then the window is closed
        { {}, false, {} },
    };
    for (const Fall& f : faelle) {
        // The whole message list is compared below, so what the previous case recorded has to go
        // first.
        dialogs.clear();
        // Takes a copy of the typed entries, since asking uses them up and the cases are const.
        Eingaben eingaben { f.getippt };
        EXPECT_EQ(dms::PasswortPruefen(session, db(), dialogs, hash, eingaben.eingabe()), f.erwartet);
        EXPECT_LE(eingaben.gefragt, 3);
        QStringList erwartet;
        for (const int nr : f.meldungen)
            erwartet.append(nr == 111
                    ? QStringLiteral("Das Kennwort ist falsch.")
                    : QStringLiteral("Das Kennwort wurde zu oft falsch eingegeben. Der Vorgang wird abgebrochen."));
        EXPECT_EQ(dialogs.messages(), erwartet);
    }
}

TEST_F(DocumentStore, ExtractionWritesTheFilesAndOffersOnlyWhatWasWrittenForDeletion)
{
    const qint64 offen = importieren(QStringLiteral("offen.pdf"), "offen");
    const qint64 geschuetzt = importieren(QStringLiteral("geschuetzt.pdf"), "geschützt", QStringLiteral("pw"));
    const qint64 namenlos = importieren(QStringLiteral("namenlos.pdf"), "n");
    // ".." leaves no usable file name. The document stands between the two others in the call
    // below, so the test also shows that skipping it does not stop the run.
    exec(QStringLiteral("UPDATE Dokumente SET Filename = '..' WHERE ID = ?"), { namenlos });

    // The protected document is written on the second try; `offen` has no password and uses up no
    // entry.
    Eingaben eingaben { { QStringLiteral("falsch"), QStringLiteral("pw") } };
    // This yes answers the question after the extraction and lets the written documents be deleted
    // from the store.
    dialogs.answerYes(QStringLiteral("Die Dokumente wurden wiederhergestellt."));
    const dms::Extraktion e
        = dms::Extrahieren(session, db(), dialogs, ziel.path(), { offen, namenlos, geschuetzt }, eingaben.eingabe());
    EXPECT_FALSE(e.abgebrochen);
    EXPECT_EQ(e.geschrieben, (QList<qint64> { offen, geschuetzt }));
    EXPECT_EQ(e.geloescht, e.geschrieben);
    EXPECT_EQ(lesen(ziel.filePath(QStringLiteral("offen.pdf"))), QByteArray("offen"));
    // The import took the bytes of the literal as they stand, so the file is compared with the
    // UTF-8 form of the text.
    EXPECT_EQ(lesen(ziel.filePath(QStringLiteral("geschuetzt.pdf"))), QStringLiteral("geschützt").toUtf8());
    // The document that could not be written stays in the store.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Dokumente")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ID FROM Dokumente")).toLongLong(), namenlos);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Two documents of one name and a file of that name in the folder: three files, none replaced.
// The deletion after message 107 takes only documents whose file was written; a file that
// cannot be written keeps its row.
TEST_F(DocumentStore, ExtractionNeverReplacesAFileAndDeletesOnlyWhatWasWritten)
{
    const qint64 alt = importieren(QStringLiteral("Rechnung.pdf"), "Rechnung 2023");
    // A second source of the same name needs a folder of its own. Only the last part of the path
    // is stored, so both rows end up as "Rechnung.pdf".
    QDir(quelle.path()).mkdir(QStringLiteral("2024"));
    const qint64 neu = importieren(QStringLiteral("2024/Rechnung.pdf"), "Rechnung 2024");
    const qint64 gesperrt = importieren(QStringLiteral("Gesperrt.pdf"), "gesperrt");
    // This file holds the plain name, so `alt` becomes "Rechnung (2).pdf". `neu` finds both names
    // taken and becomes "Rechnung (3).pdf".
    schreiben(ziel.filePath(QStringLiteral("Rechnung.pdf")), "schon da");
    // A name longer than the file system takes (400 bytes): this one cannot be written.
    exec(QStringLiteral("UPDATE Dokumente SET Filename = ? WHERE ID = ?"),
        { QString(QStringLiteral("ü").repeated(200) + QStringLiteral(".pdf")), gesperrt });

    dialogs.answerYes(QStringLiteral("Die Dokumente wurden wiederhergestellt."));
    // An empty password function will do, as none of the three documents has a password.
    const dms::Extraktion e = dms::Extrahieren(session, db(), dialogs, ziel.path(), { alt, neu, gesperrt }, {});
    EXPECT_EQ(e.geschrieben, (QList<qint64> { alt, neu }));
    EXPECT_EQ(e.dateien,
        (QStringList { ziel.filePath(QStringLiteral("Rechnung (2).pdf")), ziel.filePath(QStringLiteral("Rechnung (3).pdf")) }));
    EXPECT_EQ(lesen(ziel.filePath(QStringLiteral("Rechnung.pdf"))), QByteArray("schon da"));
    EXPECT_EQ(lesen(ziel.filePath(QStringLiteral("Rechnung (2).pdf"))), QByteArray("Rechnung 2023"));
    EXPECT_EQ(lesen(ziel.filePath(QStringLiteral("Rechnung (3).pdf"))), QByteArray("Rechnung 2024"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Dokumente")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ID FROM Dokumente")).toLongLong(), gesperrt) << "its file was not written";
    EXPECT_TRUE(dialogs.allAnswersUsed());

    // The three are the file that was there and the two written. Hidden files are counted so that
    // a temporary file left by the failed write would show up.
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "nothing half-written left";
}

TEST_F(DocumentStore, FailedPasswordStopsTheExtractionAndAsksNothingMore)
{
    const qint64 geschuetzt = importieren(QStringLiteral("geschuetzt.pdf"), "g", QStringLiteral("pw"));
    const qint64 danach = importieren(QStringLiteral("danach.pdf"), "d");
    // Three wrong entries, so that the limit ends the extraction and not a closed password window.
    Eingaben eingaben { { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") } };
    const dms::Extraktion e = dms::Extrahieren(session, db(), dialogs, ziel.path(), { geschuetzt, danach }, eingaben.eingabe());
    // A failed password ends the whole run, unlike an unusable file name, which only skips its
    // document: `danach` has no password and is still not written.
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_TRUE(e.geschrieben.isEmpty());
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(anzahl(), 2);
    // The password message has to be the last one. Nothing was written, so no question about
    // deleting may follow, and no answer is queued for it.
    EXPECT_EQ(
        dialogs.messages().last(), QStringLiteral("Das Kennwort wurde zu oft falsch eingegeben. Der Vorgang wird abgebrochen."));
}

TEST_F(DocumentStore, FileNamesFromTheDatabaseCannotLeaveTheTargetFolder)
{
    const qint64 id = importieren(QStringLiteral("x.pdf"), "inhalt");
    // The target lies one level inside `ziel`, so a file that climbed out by one step would land
    // in `ziel` and be found by the last check.
    QDir(ziel.path()).mkdir(QStringLiteral("ablage"));
    const QString ordner = ziel.filePath(QStringLiteral("ablage"));
    struct Fall {
        QString gespeichert;
        QString erwartet; // inside the folder; empty: nothing written
    };
    // Slash and backslash both separate folders and only the last part of the name is kept. The
    // line break, ":" and "?" are dropped, so "a\nb:c?.pdf" becomes "abc.pdf". The expected names
    // all differ, because the files stay in the folder and a repeated name would be given a
    // number.
    const Fall faelle[] = {
        { QStringLiteral("../ausserhalb.pdf"), QStringLiteral("ausserhalb.pdf") },
        { QStringLiteral("..\\..\\windows.pdf"), QStringLiteral("windows.pdf") },
        { ziel.filePath(QStringLiteral("absolut.pdf")), QStringLiteral("absolut.pdf") },
        { QStringLiteral("C:\\Belege\\Rechnung 17.pdf"), QStringLiteral("Rechnung 17.pdf") },
        { QStringLiteral("a\nb:c?.pdf"), QStringLiteral("abc.pdf") },
        { QStringLiteral(".."), QString() },
        { QStringLiteral("/"), QString() },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert.toStdString());
        // One document serves all cases under changing names. That works because the question
        // about deleting is answered with no, so the row stays.
        exec(QStringLiteral("UPDATE Dokumente SET Filename = ? WHERE ID = ?"), { f.gespeichert, id });
        dialogs.clear();
        dialogs.answerNo();
        const dms::Extraktion e = dms::Extrahieren(session, db(), dialogs, ordner, { id }, {});
        EXPECT_EQ(e.geschrieben.size(), f.erwartet.isEmpty() ? 0 : 1);
        if (!f.erwartet.isEmpty()) {
            EXPECT_EQ(lesen(QDir(ordner).filePath(f.erwartet)), QByteArray("inhalt"));
            EXPECT_TRUE(dialogs.allAnswersUsed());
        } else {
            // With no file written, the queued answer may be left over, so it is dropped.
            dialogs.clear();
        }
    }
    // QDir::Files leaves out the folder "ablage" itself, so an empty list means that no file
    // landed next to it.
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "nothing beside the folder";
}

TEST_F(DocumentStore, DeleteAsksFirstAndTouchesOnlyTheClientCompanysDocuments)
{
    const qint64 a = importieren(QStringLiteral("a.pdf"), "a");
    const qint64 b = importieren(QStringLiteral("b.pdf"), "b");
    // `b` is an existing document with a known id that now belongs to another company, so passing
    // its id has to have no effect.
    exec(QStringLiteral("UPDATE Dokumente SET Mandant = 2 WHERE ID = ?"), { b });

    dialogs.answerNo(QStringLiteral("wirklich"));
    // The result is the number of documents deleted: 0 after the no, and 1 after the yes below
    // although two ids are passed.
    EXPECT_EQ(dms::LoeschenMitFrage(session, db(), dialogs, { a, b }), 0);
    EXPECT_EQ(anzahl(), 2);
    dialogs.answerYes(QStringLiteral("wirklich"));
    EXPECT_EQ(dms::LoeschenMitFrage(session, db(), dialogs, { a, b }), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ID FROM Dokumente")).toLongLong(), b);
    // Nor can another client company's document be extracted.
    EXPECT_TRUE(dms::Extrahieren(session, db(), dialogs, ziel.path(), { b }, {}).geschrieben.isEmpty());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}
