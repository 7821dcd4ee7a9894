/*
 * Tests how numbered message texts are looked up, shown in boxes and joined with the log book. A
 * typical test puts known texts into the message table, sets the session language or breaks the
 * database, calls one modLogbuch function and then reads the table and the boxes that the scripted
 * dialogs recorded. Session, database and dialogs come from the fixture and are changed in place,
 * so a test that calls several times clears the recorded boxes between calls. Where the database
 * is disturbed on purpose and used again, the disturbance is lifted before the results are
 * checked.
 */
#include "ServiceTest.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "services/modLogbuch.h"
#include "services/procedures.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services;
using tarvik::test::ScriptedDialogs;
using tarvik::test::ServiceTest;

namespace {
// Message texts are compared with this exact line break; a bare line feed in a box would fail the
// comparisons and leave the split box in one piece.
const QString kCrLf = QStringLiteral("\r\n");
}

using Messages = ServiceTest;

// The column of the session language wins; when it is Null or an empty string, the GB column
// answers. With both missing the result is an empty string, not the text for an unknown number,
// because the row itself exists.
TEST_F(Messages, TextInTheSessionLanguageWithTheGbColumnAsFallback)
{
    // A default QVariant holds no value, which keeps the Null cases apart from the cases that pass
    // an empty string.
    const QVariant null;
    struct Case {
        const char* what;
        QVariant de, gb, fr;
        QString language;
        QString expected;
    } cases[] = {
        { "German text", QStringLiteral("Gespeichert."), QStringLiteral("Saved."), null, QStringLiteral("DE"),
            QStringLiteral("Gespeichert.") },
        { "German Null", null, QStringLiteral("Saved."), null, QStringLiteral("DE"), QStringLiteral("Saved.") },
        { "German empty", QString(""), QStringLiteral("Saved."), null, QStringLiteral("DE"), QStringLiteral("Saved.") },
        { "French text", QStringLiteral("Gespeichert."), QStringLiteral("Saved."), QStringLiteral("Enregistré."),
            QStringLiteral("FR"), QStringLiteral("Enregistré.") },
        { "French Null", QStringLiteral("Gespeichert."), QStringLiteral("Saved."), null, QStringLiteral("FR"),
            QStringLiteral("Saved.") },
        { "English itself", QStringLiteral("Gespeichert."), QStringLiteral("Saved."), null, QStringLiteral("GB"),
            QStringLiteral("Saved.") },
        { "both empty", null, QString(""), null, QStringLiteral("DE"), QString() },
    };
    // Incremented before use, so the seven cases get the numbers 90001 to 90007 and none can read
    // the row of another.
    qint32 number = 90000;
    for (const Case& c : cases) {
        message(++number, c.de, c.gb, c.fr);
        session.strSprache = c.language;
        EXPECT_EQ(modLogbuch::Meldung(session, db(), number), c.expected) << c.what;
    }
}

TEST_F(Messages, UnknownNumberAndUnknownLanguage)
{
    // Relies on the message table having no row 9999. The number must appear in the text, since it
    // is the one clue to which message is lacking.
    EXPECT_EQ(modLogbuch::Meldung(session, db(), 9999),
        QStringLiteral("No Data information for this Number: 9999") + kCrLf
            + QStringLiteral("Please contact the administrator."));

    // A language without a column, or none chosen yet (a log-in that read no language), reads
    // the English text instead of failing in the middle of a message.
    message(90001, QStringLiteral("Text"), QStringLiteral("English text"));
    // XX stands for a language without a column, the null string for no language chosen. Both must
    // give the GB text although the row has a German one.
    for (const QString& language : { QStringLiteral("XX"), QString() }) {
        session.strSprache = language;
        EXPECT_EQ(modLogbuch::Meldung(session, db(), 90001), QStringLiteral("English text")) << language.toStdString();
    }
}

TEST_F(Messages, MessageBoxByNumber)
{
    // The test sets no language itself and expects the German text, so it depends on the fixture's
    // session being German.
    message(90002, QStringLiteral("Bitte wählen."), QStringLiteral("Please choose."));
    modLogbuch::MeldungAnzeigen(session, db(), dialogs, 90002, ui::Icon::Information);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Bitte wählen."));
    EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Information);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ZRP Tarvik .QEL"));
}

using LogBook = ServiceTest;

TEST_F(LogBook, RowIsWrittenWithTheMomentOfWritingAndNoBoxWithoutFlags)
{
    // Far in the past on purpose: if the row took this date, the comparison of Datum with the
    // present at the end would fail.
    const QDateTime callerDate(QDate(2001, 2, 3), QTime(4, 5, 6));
    // One second of slack for a stored time without fractions: a row written at 12:00:05.7 and
    // kept as 12:00:05 still lies after 12:00:04.7.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    dialogs.forbidMessages();
    // The last two arguments decide about boxes: false leaves out the detailed one, and 0 names no
    // message to follow. True as result means that the row was written.
    EXPECT_TRUE(modLogbuch::LogbuchSchreiben(session, db(), dialogs, QStringLiteral("LAGER-PC"), callerDate,
        QStringLiteral("DatenAnlegenBearbeiten aus: frmWaehrungen"), QStringLiteral("Fehler beim Speichern der Währung"),
        -2147217873, QStringLiteral("UNIQUE constraint failed"), QStringLiteral("mueller"), false, 0));
    const db::RowSet rs = db().query(QStringLiteral("SELECT * FROM Logbuch"));
    ASSERT_EQ(rs.size(), 1);
    const db::Row row = rs.first();
    EXPECT_EQ(row.text(QStringLiteral("Computer")), QStringLiteral("LAGER-PC"));
    EXPECT_EQ(row.text(QStringLiteral("Funktion")), QStringLiteral("DatenAnlegenBearbeiten aus: frmWaehrungen"));
    EXPECT_EQ(row.text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern der Währung"));
    // This is 0x80040E2F read as a signed 32-bit number, the same number that an integrity error
    // gets in the ErrorNumbers test. The column has to keep the sign.
    EXPECT_EQ(row.integer(QStringLiteral("ErrNummer")), -2147217873);
    EXPECT_EQ(row.text(QStringLiteral("ErrDescription")), QStringLiteral("UNIQUE constraint failed"));
    EXPECT_EQ(row.text(QStringLiteral("Anwender")), QStringLiteral("mueller"));
    EXPECT_GE(row.date(QStringLiteral("Datum")), before) << "the row carries the moment of writing, not the caller's date";
}

TEST_F(LogBook, DetailedBoxHasEightLinesThenTheMessage)
{
    // Known texts for 13, the heading of the detailed box, and 3, the step's own message, keep the
    // expected lines independent of the wording in the table.
    message(13, QStringLiteral("Es ist ein Fehler aufgetreten."), QStringLiteral("An error occurred."));
    message(3, QStringLiteral("Der Datensatz konnte nicht gespeichert werden."), QStringLiteral("Not saved."));
    // Single-digit day, month, minute and second show that the box pads them with zeros:
    // 09.03.2024 14:05:06. Unlike the row, the box shows the caller's date.
    const QDateTime callerDate(QDate(2024, 3, 9), QTime(14, 5, 6));
    EXPECT_TRUE(modLogbuch::LogbuchSchreiben(session, db(), dialogs, QStringLiteral("LAGER-PC"), callerDate,
        QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder"), QStringLiteral("Fehler beim Löschen des Datensatzes"),
        3021, QStringLiteral("No current record"), QStringLiteral("mueller"), true, 3));
    ASSERT_EQ(dialogs.shown().size(), 2);
    // Comparing the split list as a whole fixes the order and the number of lines; a trailing line
    // break would add an empty ninth element and fail.
    EXPECT_EQ(dialogs.shown()[0].text.split(kCrLf),
        (QStringList { QStringLiteral("Es ist ein Fehler aufgetreten."), QStringLiteral("Costumer: mueller"),
            QStringLiteral("Computer: LAGER-PC"), QStringLiteral("Date: 09.03.2024 14:05:06"),
            QStringLiteral("Function: DatensatzLoeschen aus Modul: modDatenFelder"), QStringLiteral("Error Number: 3021"),
            QStringLiteral("Error Description: No current record"),
            QStringLiteral("When you become this Message, contact the Administration-Person") }));
    EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Der Datensatz konnte nicht gespeichert werden."));
    EXPECT_EQ(dialogs.shown()[1].icon, ui::Icon::Critical);
    for (const ScriptedDialogs::Shown& s : dialogs.shown())
        EXPECT_EQ(s.title, QStringLiteral("ZRP Tarvik .QEL"));
    // The boxes come in addition to the row, not in place of it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt(), 1);
}

TEST_F(LogBook, UnreachableServerShowsTheConnectionTextWithoutPassword)
{
    // The server is gone: every statement fails as a lost connection would.
    db::ProcedureRegistry gone;
    // Filled just to learn which procedures exist. Each is registered again below with the same
    // owner, name and parameters but a body that throws, so a call is found and then fails like a
    // lost connection.
    services::registerProcedures(gone);
    db::ProcedureRegistry failing;
    for (const db::ProcedureInfo* p : gone.list()) {
        failing.add(p->owner, p->name, p->params, [](db::Database&, const db::Params&) -> db::RowSet {
            throw db::DbError(db::ErrorCategory::ConnectionFailed, QStringLiteral("server closed the connection unexpectedly"));
        });
    }
    // The database now points to a local registry, which must be replaced again before the test
    // ends and the registry is destroyed.
    db().setProcedures(&failing);
    session.strConnectionString
        = QStringLiteral("Provider=PostgreSQL;Host=db;Port=5432;Database=tarvik;User ID=lager;Password=geheim");

    // Asks for the detailed box and for message 3, so that the single box counted below proves
    // that the connection text replaces both.
    EXPECT_FALSE(modLogbuch::LogbuchSchreiben(session, db(), dialogs, session.strComputer, QDateTime::currentDateTime(),
        QStringLiteral("Form_Load aus: frmKunden"), QStringLiteral("Fehler beim Laden"), 1, QStringLiteral("x"),
        session.strAnwender, true, 3));
    // Put back before the ASSERT, which would leave the test at once on failure.
    db().setProcedures(&database.procedures());
    ASSERT_EQ(dialogs.shown().size(), 1) << "neither the detailed box nor the message follow";
    const QString text = dialogs.shown()[0].text;
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("SQL-SERVER not found or Connection failed!") + kCrLf + QStringLiteral("Connection-String: ")))
        << text.toStdString();
    // The host has to stay readable while the password is taken out; dropping the whole connection
    // string would fail here.
    EXPECT_TRUE(text.contains(QStringLiteral("Host=db"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("geheim"))) << "the password is never shown";
    EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
}

TEST_F(LogBook, OtherWriteFailuresShowMessage14AndNeverThrow)
{
    message(14, QStringLiteral("Das Logbuch konnte nicht geschrieben werden."), QStringLiteral("Log failed."));
    // With the table gone the insert fails for a reason other than the connection, which leads to
    // message 14 instead of the connection text.
    db().execDirect(QStringLiteral("DROP TABLE Logbuch"));
    db().forgetSchema();
    EXPECT_FALSE(modLogbuch::LogbuchSchreiben(session, db(), dialogs, session.strComputer, QDateTime::currentDateTime(),
        QStringLiteral("f"), QStringLiteral("Fehler beim Test"), 1, QStringLiteral("x"), session.strAnwender, true, 3));
    // message 14 with what the log book would have kept, then the step's own message
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    // Checks just the beginning: message 14, message 1730, then the description x of the failure
    // being logged. The line break after x shows that more follows; its wording depends on the
    // engine and is left open.
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Das Logbuch konnte nicht geschrieben werden.") + kCrLf
        + modLogbuch::Meldung(session, db(), 1730) + kCrLf + QStringLiteral("x") + kCrLf))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(dialogs.messages()[1], modLogbuch::Meldung(session, db(), 3));

    // Without a message table the failure's own description is shown, and still nothing is thrown.
    dialogs.clear();
    // Now the text of message 14 cannot be read either, so the box has to manage without the
    // table.
    db().execDirect(QStringLiteral("DROP TABLE Meldungen"));
    db().forgetSchema();
    // Starts as true so that the check below fails if the call throws and never assigns its
    // result.
    bool result = true;
    EXPECT_NO_THROW(
        result = modLogbuch::LogbuchSchreiben(session, db(), dialogs, session.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("f"), QStringLiteral("Fehler beim Test"), 1, QStringLiteral("x"), session.strAnwender, false, 0));
    EXPECT_FALSE(result);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(dialogs.shown()[0].text.isEmpty());
}

// A log-book row that cannot be written because the database refuses every write (a full disk,
// a database opened for reading only, a log book that refuses the row) still says what failed
// and why: message 14, the database's words of the failure being logged (and of the log book's
// own, where they differ), for a SQLite file opened for reading only what the person has to do,
// then the step's own message. Both engines where the engine has the case.
TEST_F(LogBook, ARowThatCannotBeWrittenSaysWhatFailedAndWhy)
{
    const bool pg = database.engine() == db::Engine::PostgreSQL;
    const QString voll = QStringLiteral("database or disk is full");
    // For PostgreSQL a fragment that its full message contains, as in "cannot execute INSERT in a
    // read-only transaction"; for SQLite the whole message.
    const QString nurLesen
        = pg ? QStringLiteral("read-only transaction") : QStringLiteral("attempt to write a readonly database");
    // One way to make the log book refuse a row. stoeren sets up the disturbance and entstoeren
    // takes it back, so that the next case starts with a database that accepts writes.
    struct Fall {
        const char* was;
        bool sqliteAllein;
        std::function<void()> stoeren;
        std::function<void()> entstoeren;
        QString schrittGrund; // the failure being logged, as the step met it
        QString logbuchGrund; // what the box shows of the log book's own failure
        bool hinweis; // what to do about a file opened for reading only
    };
    const Fall faelle[] = {
        { "the disk full", true,
            [&] {
                // the database may grow no further: a row that needs new pages is refused by
                // the engine itself
                db().execDirect(QStringLiteral("CREATE TABLE Fuellung (Inhalt BLOB)"));
                // Read after the table was created, so that the limit equals the size the file has
                // now and leaves no room to grow.
                const qint64 seiten = db().scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
                db().execDirect(QStringLiteral("PRAGMA max_page_count = %1").arg(seiten));
                // Four million bytes need close to a thousand pages of 4096 bytes, far beyond the
                // limit. The failing insert inside the trigger makes the insert into Logbuch fail
                // with it.
                db().execDirect(QStringLiteral("CREATE TRIGGER logbuch_voll BEFORE INSERT ON Logbuch BEGIN INSERT INTO "
                                               "Fuellung VALUES (zeroblob(4000000)); END"));
            },
            [&] {
                // 2^30 - 1 pages, in effect no limit.
                db().execDirect(QStringLiteral("PRAGMA max_page_count = 1073741823"));
                db().execDirect(QStringLiteral("DROP TRIGGER logbuch_voll"));
            },
            voll, voll, false },
        { "the database open for reading only", false,
            [&] {
                // Both settings refuse writes but still allow reading, so the message texts can be
                // fetched while the log book cannot be written.
                db().execDirect(pg ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                                   : QStringLiteral("PRAGMA query_only = 1"));
            },
            [&] {
                db().execDirect(pg ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE")
                                   : QStringLiteral("PRAGMA query_only = 0"));
            },
            pg ? QStringLiteral("cannot execute INSERT in a read-only transaction")
               : QStringLiteral("attempt to write a readonly database"),
            nurLesen, !pg },
        { "the log book refusing the row", false,
            [&] {
                if (pg) {
                    // PostgreSQL triggers need a function to run, whereas SQLite can raise the
                    // error in the trigger body itself.
                    db().execDirect(QStringLiteral("CREATE FUNCTION logbuch_sperre() RETURNS trigger AS $$ BEGIN RAISE "
                                                   "EXCEPTION 'Logbuch gesperrt'; END $$ LANGUAGE plpgsql"));
                    db().execDirect(QStringLiteral("CREATE TRIGGER logbuch_sperre BEFORE INSERT ON Logbuch FOR EACH ROW "
                                                   "EXECUTE FUNCTION logbuch_sperre()"));
                } else {
                    db().execDirect(QStringLiteral("CREATE TRIGGER logbuch_sperre BEFORE INSERT ON Logbuch BEGIN SELECT "
                                                   "RAISE(ABORT, 'Logbuch gesperrt'); END"));
                }
            },
            [&] {
                db().execDirect(pg ? QStringLiteral("DROP TRIGGER logbuch_sperre ON Logbuch")
                                   : QStringLiteral("DROP TRIGGER logbuch_sperre"));
            },
            QStringLiteral("UNIQUE constraint failed: Auftragsposition.Mandant"), QStringLiteral("Logbuch gesperrt"), false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        if (f.sqliteAllein && pg)
            continue;
        // Counted before the disturbance, as the reference for showing that the refused insert
        // left no row behind.
        const qint64 zeilen = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toLongLong();
        dialogs.clear();
        f.stoeren();
        const bool geschrieben = modLogbuch::LogbuchSchreiben(session, db(), dialogs, session.strComputer,
            QDateTime::currentDateTime(), QStringLiteral("AuftragsPositionAnlegenBearbeitenLoeschen aus: frmAuftrag"),
            QStringLiteral("Fehler beim Speichern der Auftragsposition"), db::DbError::OtherNumber, f.schrittGrund,
            session.strAnwender, true, 3);
        // Lifted before the first check: the ASSERT below may leave the test, and the checks use
        // the same database again.
        f.entstoeren();
        EXPECT_FALSE(geschrieben);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toLongLong(), zeilen);
        ASSERT_EQ(dialogs.shown().size(), 2) << dialogs.messages().join(u'|').toStdString();
        const QString box = dialogs.shown()[0].text;
        // Ends at the step's reason without a line break, because what comes next differs: nothing
        // more, the log book's own reason or the hint.
        EXPECT_TRUE(box.startsWith(
            modLogbuch::Meldung(session, db(), 14) + kCrLf + modLogbuch::Meldung(session, db(), 1730) + kCrLf + f.schrittGrund))
            << box.toStdString();
        // In the last case the two reasons differ, a UNIQUE failure and "Logbuch gesperrt", so the
        // box must hold both.
        EXPECT_TRUE(box.contains(f.logbuchGrund)) << box.toStdString();
        if (!pg) {
            // In the first two cases step and log book fail with the same words, for example
            // "database or disk is full", and these must not be repeated.
            EXPECT_EQ(box.count(f.schrittGrund), 1) << "the same words once: " << box.toStdString();
        }
        const QString hinweis = modLogbuch::Meldung(session, db(), 1731) + u' '
            + QDir::toNativeSeparators(QFileInfo(db().info().dataSource).absoluteFilePath());
        // Compares in both directions: the hint with the file's absolute path must close the box
        // after an empty line for the SQLite file open for reading only, and must not do so in the
        // other cases.
        EXPECT_EQ(box.endsWith(kCrLf + kCrLf + hinweis), f.hinweis) << box.toStdString();
        EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
        // what failed: the step's own message
        EXPECT_EQ(dialogs.shown()[1].text, modLogbuch::Meldung(session, db(), 3));
        EXPECT_EQ(dialogs.shown()[1].icon, ui::Icon::Critical);
    }
}

TEST_F(LogBook, FailureAfterTheRowWasWrittenStillReportsTheRow)
{
    // The language has no column, so the detailed box cannot be built; the row is written.
    session.strSprache = QStringLiteral("XX");
    // True speaks for the row alone, whatever happens to the boxes afterwards. The 0 asks for no
    // further message, so one box is the whole output.
    EXPECT_TRUE(modLogbuch::LogbuchSchreiben(session, db(), dialogs, session.strComputer, QDateTime::currentDateTime(),
        QStringLiteral("f"), QStringLiteral("Fehler beim Test"), 1, QStringLiteral("x"), session.strAnwender, true, 0));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt(), 1);
    EXPECT_EQ(dialogs.shown().size(), 1) << "one box says what went wrong";
}

TEST(ErrorNumbers, OfCaughtErrors)
{
    // The cast through qint32 turns the unsigned hexadecimal constant into the negative number
    // that is stored: 0x80004005 becomes -2147467259.
    EXPECT_EQ(modLogbuch::Fehler::aus(db::DbError(db::ErrorCategory::ConnectionFailed, QStringLiteral("gone"))).nummer,
        qint32(0x80004005u));
    const auto integrity = modLogbuch::Fehler::aus(db::DbError(db::ErrorCategory::Integrity, QStringLiteral("duplicate")));
    EXPECT_EQ(integrity.nummer, qint32(0x80040E2Fu));
    EXPECT_EQ(integrity.beschreibung, QStringLiteral("duplicate"));
    // An exception that does not come from the database passes on its own what() text as the
    // description.
    EXPECT_EQ(modLogbuch::Fehler::aus(std::invalid_argument("bad")).beschreibung, QStringLiteral("bad"));
}

TEST_F(Messages, ReportErrorCodesShowTheirMessage)
{
    for (qint32 n = 1000; n <= 1007; ++n)
        message(n, QStringLiteral("Bericht %1").arg(n), QStringLiteral("Report %1").arg(n));
    // Code and expected text; an empty text means that no box may appear. Several codes can share
    // a message, as 1, 8555 and 8558 do with 1002, while 8554, right beside them, stays silent.
    // Together the cases reach all eight messages from 1000 to 1007.
    const struct {
        qint32 code;
        QString shown;
    } cases[] = {
        { 1, QStringLiteral("Bericht 1002") },
        { 8555, QStringLiteral("Bericht 1002") },
        { 8558, QStringLiteral("Bericht 1002") },
        { 7, QStringLiteral("Bericht 1007") },
        { 8512, QStringLiteral("Bericht 1005") },
        { 8513, QStringLiteral("Bericht 1003") },
        { 8515, QStringLiteral("Bericht 1001") },
        { 8516, QStringLiteral("Bericht 1006") },
        { 8556, QStringLiteral("Bericht 1004") },
        { 8557, QStringLiteral("Bericht 1000") },
        { 8554, QString() },
        { 0, QString() },
    };
    for (const auto& c : cases) {
        // Without this the boxes of earlier codes would be counted again, and the silent codes at
        // the end would seem to show something.
        dialogs.clear();
        modLogbuch::BerichtFehlerMelden(session, db(), dialogs, c.code);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << c.code;
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1) << c.code;
            EXPECT_EQ(dialogs.shown()[0].text, c.shown) << c.code;
            EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Critical);
        }
    }
}
