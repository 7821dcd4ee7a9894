/*
 * Checks how setup lines are parsed, how passwords are blanked out of connection texts, how
 * passwords are hashed and verified, and how version numbers are written. The setup tests begin
 * with the default lines and replace a single one, because values are found by line position and
 * not by key. The hashing tests share one cost setting, so a test that raises it has to put it
 * back before others hash.
 */
#include "core/ConnectionText.h"
#include "core/PasswordHash.h"
#include "core/StartupFiles.h"
#include "core/Version.h"
#include "db/ConnectionInfo.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

// The line number counts from 1 and must lie within the default text, since indexing a list does
// not lengthen it.
QStringList setupWith(int line, const QString& text)
{
    // The last path, "/lg/", is the value that the warehouse check in a later test expects.
    QStringList lines = StartupFiles::defaultSetup(
        QStringLiteral("DE"), QStringLiteral("/doc/"), QStringLiteral("/ek/"), QStringLiteral("/vk/"), QStringLiteral("/lg/"));
    lines[line - 1] = text;
    return lines;
}

} // namespace

// The text is cut at the first equals sign and the rest is taken as it stands, blanks and further
// equals signs included: "Language=DE=GB" gives "DE=GB". Without an equals sign the whole line is
// the value.
TEST(SetupIni, ValueIsEverythingAfterTheFirstEqualsSign)
{
    struct Case {
        const char* name;
        int line;
        QString text;
        // The pointer to member ties each line number to the field it must fill, so a shifted line
        // order shows up here.
        QString SetupValues::*field;
        QString expected;
    } cases[] = {
        { "value containing =", 4, QStringLiteral("Language=DE=GB"), &SetupValues::language, QStringLiteral("DE=GB") },
        { "leading blank kept", 5, QStringLiteral("Font= Arial"), &SetupValues::font, QStringLiteral(" Arial") },
        { "trailing blank kept", 6, QStringLiteral("Size=9 "), &SetupValues::fontSize, QStringLiteral("9 ") },
        { "line without =", 8, QStringLiteral("1031"), &SetupValues::country, QStringLiteral("1031") },
        { "empty value", 13, QStringLiteral("Sales="), &SetupValues::sales, QString() },
        { "key is not checked", 11, QStringLiteral("Whatever=/x/"), &SetupValues::documentation, QStringLiteral("/x/") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other lines keep their defaults. The Cache line in particular must stay numeric, or
        // parsing would throw before the field could be compared.
        const SetupValues v = StartupFiles::parseSetup(setupWith(c.line, c.text));
        EXPECT_EQ(v.*(c.field), c.expected);
    }
}

TEST(SetupIni, BadCacheOrTooFewLinesFail)
{
    struct Case {
        const char* name;
        QStringList lines;
        int number;
    } cases[] = {
        { "letters in Cache", setupWith(3, QStringLiteral("Cache=abc")), StartupError::TypeMismatch },
        { "nothing after =", setupWith(3, QStringLiteral("Cache=")), StartupError::TypeMismatch },
        { "13 lines", setupWith(1, QStringLiteral("[x]")).mid(0, 13), StartupError::InputPastEndOfFile },
        { "empty file", QStringList(), StartupError::InputPastEndOfFile },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            StartupFiles::parseSetup(c.lines);
            // Reached only when parsing returned normally. The failure is recorded without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const StartupError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
}

// A blank before the number is accepted, so " 250" gives 250, whereas text values keep theirs.
TEST(SetupIni, CacheAndLinesAfterTheFourteenth)
{
    QStringList lines = setupWith(3, QStringLiteral("Cache= 250"));
    // This line would raise a type mismatch if it were parsed as Cache.
    lines.append(QStringLiteral("Cache=not read"));
    const SetupValues v = StartupFiles::parseSetup(lines);
    EXPECT_EQ(v.cache, 250);
    EXPECT_EQ(v.warehouse, QStringLiteral("/lg/"));
    // The default file has its four headers 82 characters long.
    const QStringList def = StartupFiles::defaultSetup(QStringLiteral("DE"), {}, {}, {}, {});
    EXPECT_EQ(def.at(0).size(), 82);
    EXPECT_EQ(def.at(8).size(), 82);
    EXPECT_EQ(def.at(14).size(), 82);
    EXPECT_EQ(def.at(16).size(), 82);
}

// Only the value is replaced; the spelling of the key, the blanks around the equals sign and the
// other parts stay. In "ab""cd;ef" the doubled quote does not close the value, so the semicolon is
// hidden too. A quote left open hides everything up to the end.
TEST(ConnectionText, PasswordNeverShown)
{
    // An unquoted value ends at a semicolon or a line break, which is why "weiter" survives in the
    // last case.
    struct Case {
        QString in;
        QString out;
    } cases[] = {
        { QStringLiteral("Provider=PostgreSQL;Host=db;User ID=u;Password=geheim;Database=x"),
            QStringLiteral("Provider=PostgreSQL;Host=db;User ID=u;Password=***;Database=x") },
        { QStringLiteral("provider=postgresql;PWD = \"a;b\";host=h"), QStringLiteral("provider=postgresql;PWD = ***;host=h") },
        { QStringLiteral("Password=x"), QStringLiteral("Password=***") },
        { QStringLiteral("Provider=SQLite;Data Source=/tmp/a.db"), QStringLiteral("Provider=SQLite;Data Source=/tmp/a.db") },
        { QStringLiteral("FILE NAME=/opt/Initialisierung/Connect.udl;"),
            QStringLiteral("FILE NAME=/opt/Initialisierung/Connect.udl;") },
        { QStringLiteral("Password=\"ab\"\"cd;ef\";Host=h"), QStringLiteral("Password=***;Host=h") },
        { QStringLiteral("Pwd='it''s;x'"), QStringLiteral("Pwd=***") },
        { QStringLiteral("Password=\"offen;bis zum Ende"), QStringLiteral("Password=***") },
        { QStringLiteral("Nubra\nConnection-String: Provider=PostgreSQL;Password=geheim\nweiter"),
            QStringLiteral("Nubra\nConnection-String: Provider=PostgreSQL;Password=***\nweiter") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(withoutPassword(c.in), c.out) << c.in.toStdString();
}

// A password with quotes and semicolons is quoted when the text is written, reads back the
// same, and none of it shows once the password is removed.
TEST(ConnectionText, QuotedPasswordRoundTripsAndIsRedactedWhole)
{
    for (const QString& password : { QStringLiteral("ab\"cd;ef"), QStringLiteral("'x'"), QStringLiteral(" blank "),
             QStringLiteral("\"\""), QStringLiteral("plain") }) {
        SCOPED_TRACE(password.toStdString());
        db::ConnectionInfo info;
        info.engine = db::Engine::PostgreSQL;
        info.host = QStringLiteral("db");
        info.database = QStringLiteral("tarvik");
        info.user = QStringLiteral("u");
        info.password = password;
        const QString text = info.toText();
        EXPECT_EQ(db::ConnectionInfo::parse(text).password, password) << text.toStdString();
        EXPECT_EQ(db::ConnectionInfo::parse(text).user, QStringLiteral("u"));
        // The port was not set, so 5432 comes from the connection info itself. The password stands
        // last: if redaction stopped at a semicolon inside it, the remainder would trail behind
        // the asterisks.
        EXPECT_EQ(withoutPassword(text),
            QStringLiteral("Provider=PostgreSQL;Host=db;Port=5432;Database=tarvik;User ID=u;Password=***"));
    }
}

// Each hash gets its own salt, so hashing again and comparing texts cannot work; a password has to
// go through verify.
TEST(PasswordHash, VerifiesOnlyTheRightPassword)
{
    const QString h = PasswordHash::hash(QStringLiteral("Wört-1"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(PasswordHash::verify(h, QStringLiteral("Wört-1")));
    EXPECT_FALSE(PasswordHash::verify(h, QStringLiteral("wört-1")));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("Wört-1"), QStringLiteral("Wört-1"))) << "plain text never matches";
    EXPECT_NE(PasswordHash::hash(QStringLiteral("x")), PasswordHash::hash(QStringLiteral("x"))) << "salted";
}

TEST(PasswordHash, TheProgramHashesWithTheInteractiveLimitsAndAnyStoredLimitsVerify)
{
    const QString lowest = PasswordHash::hash(QStringLiteral("Wört-1")); // the test programs' cost
    PasswordHash::setCost(PasswordHash::Cost::Interactive);
    const QString interactive = PasswordHash::hash(QStringLiteral("Wört-1"));
    // The cost goes back down before anything is verified, so the checks below also show that
    // verify takes the limits from the stored hash and not from the current setting.
    PasswordHash::setCost(PasswordHash::Cost::Lowest);
    // Argon2 counts memory in KiB: 65536 is 64 MiB, with two passes and one lane.
    EXPECT_TRUE(interactive.contains(QStringLiteral("$m=65536,t=2,p=1$"))) << interactive.toStdString();
    EXPECT_FALSE(lowest.contains(QStringLiteral("$m=65536,"))) << lowest.toStdString();
    EXPECT_TRUE(PasswordHash::verify(interactive, QStringLiteral("Wört-1")));
    EXPECT_TRUE(PasswordHash::verify(lowest, QStringLiteral("Wört-1")));
    EXPECT_FALSE(PasswordHash::verify(interactive, QStringLiteral("Wört-2")));
}

// A part that is zero is still written, and 10 keeps its own zero.
TEST(Version, DecimalPartsWithoutLeadingZeros)
{
    EXPECT_EQ(versionText(1, 5, 12), QStringLiteral("1.5.12"));
    EXPECT_EQ(versionText(0, 10, 0), QStringLiteral("0.10.0"));
}
