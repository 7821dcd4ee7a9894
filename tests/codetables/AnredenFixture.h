/*
 * Seeds and reads back salutation rows straight through SQL, so a test can set up state, drive the
 * window from open() and compare what the table then holds. Company 1 is the default throughout.
 */
#pragma once

#include "CodeTableFixture.h"
#include "codetables/Windows.h"

namespace tarvik::test {

// The salutations window: its own rows and number range "anred".
class AnredenTest : public CodeTableTest {
protected:
    AnredenTest() { mandantAnlegen(); } // the client company whose numbers the windows draw
    codetables::CodeTableWindow& open(bool anlegen, bool reasons = false)
    {
        return show(
            codetables::createWindow(QStringLiteral("frmAnreden"), context()), QStringLiteral("frmAnreden"), anlegen, reasons);
    }

    // Creation time and user are fixed, so a test can tell these stamps from ones written later.
    // The caller picks the id; the number range is not set here. A default grund binds as NULL.
    void insert(qint32 id, const QString& anrede, qint32 mandant = 1, const QVariant& grund = {})
    {
        exec(QStringLiteral("INSERT INTO Anreden (Mandant, AnredeID, Anrede, DatumAnlage, Anwender, AenderungsgrundID) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
            { mandant, id, anrede, QDateTime(QDate(2023, 5, 2), QTime(8, 30)), QStringLiteral("schulz"), grund });
    }
    // Reasons go in for company 1 only, whatever company insert() was given.
    void reason(qint32 id, const QString& grund, const QVariant& beschreibung = {})
    {
        exec(QStringLiteral("INSERT INTO Aenderungsgruende (Mandant, AenderungsgrundID, Aenderungsgrund, Beschreibung) "
                            "VALUES (1, ?, ?, ?)"),
            { id, grund, beschreibung });
    }
    // The base class must be named: this overload hides the three-argument one.
    void setRange(qint64 value, qint32 mandant = 1) { CodeTableTest::setRange(QStringLiteral("anred"), value, mandant); }
    QVariant range(qint32 mandant = 1) { return CodeTableTest::range(QStringLiteral("anred"), mandant); }
    // The id comes first here but second in the query: row(7, 2) reads AnredeID 7 of Mandant 2.
    db::RowSet row(qint32 id, qint32 mandant = 1)
    {
        return db().query(QStringLiteral("SELECT * FROM Anreden WHERE Mandant = ? AND AnredeID = ?"), { mandant, id });
    }
    qint64 count(qint32 mandant = 1)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Anreden WHERE Mandant = ?"), { mandant }).toLongLong();
    }
};

} // namespace tarvik::test
