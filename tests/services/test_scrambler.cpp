#include "core/Session.h"
#include "services/modVerschluesseln.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services::modVerschluesseln;

TEST(Scrambler, SameCallScramblesAndUnscrambles)
{
    const QString texts[] = { "geheim", "Passwort 123!", "ÄÖÜ äöü ß €", "\u0434\u043e\u043c", "\U0001F600 emoji", "ZZZ", "a" };
    for (const QString& key : { QStringLiteral("Z"), QStringLiteral("K"), QStringLiteral("AB") }) {
        for (const QString& text : texts) {
            const QString scrambled = Verschluesseln(text, key);
            EXPECT_EQ(scrambled.size(), text.size());
            EXPECT_FALSE(scrambled.contains(QChar(0)));
            EXPECT_EQ(Verschluesseln(scrambled, key), text) << text.toStdString() << " with " << key.toStdString();
        }
    }
    EXPECT_NE(Verschluesseln(QStringLiteral("geheim"), QStringLiteral("Z")), QStringLiteral("geheim"));
    // A character equal to its key character stays as it is.
    EXPECT_EQ(Verschluesseln(QStringLiteral("ZaZ"), QStringLiteral("Z")), QString(u'Z') + QChar(u'a' ^ u'Z') + u'Z');
    // The key repeats: first, second, first character.
    EXPECT_EQ(Verschluesseln(QStringLiteral("aaa"), QStringLiteral("AB")),
        QString(QChar(u'a' ^ u'A')) + QChar(u'a' ^ u'B') + QChar(u'a' ^ u'A'));
    EXPECT_EQ(Verschluesseln(QVariant(), QStringLiteral("Z")), QString());
    EXPECT_EQ(Verschluesseln(QString(""), QString()), QString());
    EXPECT_THROW(Verschluesseln(QStringLiteral("x"), QString()), std::invalid_argument);
}

TEST(Scrambler, KeyIsAnInstallationSetting)
{
    QTemporaryDir dir;
    Session session;
    session.strProgrammPfad = dir.path();
    EXPECT_EQ(Schluessel(session), QStringLiteral("Z")) << "without the settings file";

    QDir(dir.path()).mkpath(QStringLiteral("Initialisierung"));
    const auto writeKey = [&](const QByteArray& line) {
        QFile f(SchluesselDatei(session));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Verschluesselung]\n" + line + "\n");
    };
    writeKey("Schluessel=Q");
    EXPECT_EQ(Schluessel(session), QStringLiteral("Q"));
    const QString stored = Verschluesseln(session, QStringLiteral("geheim"));
    EXPECT_EQ(stored, Verschluesseln(QStringLiteral("geheim"), QStringLiteral("Q")));
    EXPECT_EQ(Verschluesseln(session, stored), QStringLiteral("geheim"));

    writeKey("Schluessel=");
    EXPECT_EQ(Schluessel(session), QStringLiteral("Z")) << "an empty value keeps the default";
}
