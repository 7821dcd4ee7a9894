#include "db/Database.h"
#include "db/RowSet.h"
#include "support/TestDatabase.h"

#include <QString>
#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::DbTest;

namespace {

// Messages that the shared services and many windows show by number: the save and delete
// confirmations and failures, the mandatory-field and number checks, the detailed error box,
// the log-book fallback, the integrity refusals, log-in, list export and the report errors.
constexpr int kReliedOn[] = { 0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 17, 21, 22, 23, 24, 28, 1000, 1001, 1002, 1003, 1004,
    1005, 1006, 1007, 1500, 1600 };

// Messages shown in a Yes/No box: the text has to read as a question in every language.
constexpr int kQuestions[] = { 17, 18, 19, 20, 25, 26, 27, 29, 35, 38, 39, 43, 44, 45, 52, 56, 58, 61, 62, 65, 72, 73, 80, 90, 93,
    95, 98, 99, 101, 107, 108, 200, 203, 208, 304, 305, 320, 404, 1430, 1433, 1600, 1811 };

const QStringList kLanguages = { QStringLiteral("DE"), QStringLiteral("GB") };

} // namespace

TEST_F(DbTest, EveryMessageHasAGermanAndAnEnglishTextWithoutLeftoverEscapes)
{
    const db::RowSet rows = db().query(QStringLiteral("SELECT Nummer, DE, GB FROM Meldungen ORDER BY Nummer"));
    ASSERT_FALSE(rows.isEmpty()) << "the message table has no base rows";
    for (const db::Row row : rows) {
        const qint64 number = row.integer(QStringLiteral("Nummer"));
        for (const QString& language : kLanguages) {
            SCOPED_TRACE(QStringLiteral("message %1, %2").arg(number).arg(language).toStdString());
            ASSERT_FALSE(row.isNull(language));
            const QString text = row.text(language);
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_EQ(text, text.trimmed()) << "no blanks or line breaks around the text";
            // The base-row file escapes tab, line break and backslash; a text that still holds
            // a backslash or a tab was written wrongly there.
            EXPECT_FALSE(text.contains(u'\\')) << text.toStdString();
            EXPECT_FALSE(text.contains(u'\t')) << text.toStdString();
            EXPECT_FALSE(text.contains(u'\r')) << text.toStdString();
        }
    }
}

TEST_F(DbTest, MessagesTheProgramReliesOnExistInBothLanguages)
{
    for (const int number : kReliedOn) {
        SCOPED_TRACE(number);
        const db::RowSet rows = db().query(QStringLiteral("SELECT DE, GB FROM Meldungen WHERE Nummer = ?"), { number });
        ASSERT_EQ(rows.size(), 1) << "message " << number << " has no row";
        for (const QString& language : kLanguages)
            EXPECT_FALSE(rows.first().text(language).trimmed().isEmpty()) << language.toStdString();
    }
}

TEST_F(DbTest, YesNoMessagesAreQuestionsInBothLanguages)
{
    for (const int number : kQuestions) {
        SCOPED_TRACE(number);
        const db::RowSet rows = db().query(QStringLiteral("SELECT DE, GB FROM Meldungen WHERE Nummer = ?"), { number });
        ASSERT_EQ(rows.size(), 1) << "question " << number << " has no row";
        for (const QString& language : kLanguages) {
            const QString text = rows.first().text(language);
            EXPECT_TRUE(text.endsWith(u'?')) << language.toStdString() << ": " << text.toStdString();
        }
    }
}
