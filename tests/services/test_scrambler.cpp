// Stored secrets: encrypted under the installation's key file, never a form that one line of
// code turns back; values of the earlier scrambler still read; without the key, a clear error
// instead of an empty or wrong password.
#include "core/Session.h"
#include "services/modVerschluesseln.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::services::modVerschluesseln;

namespace {

class Secrets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.strProgrammPfad = dir.path();
        QString fehler;
        ASSERT_TRUE(SchluesselAnlegen(dir.path(), &fehler)) << fehler.toStdString();
    }

    QTemporaryDir dir;
    Session session;
};

const QString kTexte[] = { QStringLiteral("geheim"), QStringLiteral("Passwort 123!"), QStringLiteral("ÄÖÜ äöü ß €"),
    QStringLiteral("\U0001F600 emoji"), QStringLiteral("ZZZZZZ"), QStringLiteral("a") };

} // namespace

// The stored form reveals nothing a single key byte would: it is neither the password nor the
// password combined with any one byte (the earlier scrambler's kind of key), nor of its length;
// two stores of one password differ (a nonce each); each reads back.
TEST_F(Secrets, StoredFormIsNoScrambledPassword)
{
    for (const QString& text : kTexte) {
        const QString gespeichert = Verschluesseln(session, text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(gespeichert.startsWith(kPraefix));
        EXPECT_TRUE(IstVerschluesselt(gespeichert));
        if (text.size() >= 6) {
            EXPECT_FALSE(gespeichert.contains(text));
        }
        EXPECT_GT(gespeichert.size(), text.size() + 40);
        const QString inhalt = gespeichert.mid(kPraefix.size());
        for (int k = 1; k < 256; ++k) {
            const QString einByte = Verwuerfeln(text, QString(QChar(char16_t(k))));
            EXPECT_NE(gespeichert, einByte) << "key byte " << k;
            EXPECT_NE(inhalt, einByte) << "key byte " << k;
            EXPECT_NE(QString::fromUtf8(QByteArray::fromBase64(inhalt.toLatin1())), einByte) << "key byte " << k;
        }
        // nor do the stored bytes hold the password's bytes combined with one byte, anywhere
        const QByteArray roh = QByteArray::fromBase64(inhalt.toLatin1());
        if (text.toUtf8().size() >= 6) {
            for (int k = 0; k < 256; ++k) {
                QByteArray x = text.toUtf8();
                for (char& c : x)
                    c = char(c ^ k);
                EXPECT_FALSE(roh.contains(x)) << "key byte " << k;
            }
        }
        EXPECT_NE(Verschluesseln(session, text), gespeichert);
        EXPECT_EQ(Entschluesseln(session, gespeichert), text);
    }
    EXPECT_EQ(Verschluesseln(session, QString()), QString()) << "no password stays none";
    EXPECT_EQ(Entschluesseln(session, QVariant()), QString());
}

// Values of the earlier scrambler (key "Z", or the key configured in Tarvik.ini) still read.
TEST_F(Secrets, OldScrambledValuesStillRead)
{
    for (const QString& text : kTexte)
        EXPECT_EQ(Entschluesseln(session, Verwuerfeln(text, QStringLiteral("Z"))), text) << text.toStdString();
    // the scrambler itself: a character equal to its key character stays, the key repeats
    EXPECT_EQ(Verwuerfeln(QStringLiteral("ZaZ"), QStringLiteral("Z")), QString(u'Z') + QChar(u'a' ^ u'Z') + u'Z');
    EXPECT_EQ(Verwuerfeln(QStringLiteral("aaa"), QStringLiteral("AB")),
        QString(QChar(u'a' ^ u'A')) + QChar(u'a' ^ u'B') + QChar(u'a' ^ u'A'));
    EXPECT_THROW(Verwuerfeln(QStringLiteral("x"), QString()), std::invalid_argument);

    QFile ini(QDir(dir.path()).filePath(QStringLiteral("Initialisierung/Tarvik.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Verschluesselung]\nSchluessel=Q7\n");
    ini.close();
    EXPECT_EQ(AlterSchluessel(session), QStringLiteral("Q7"));
    EXPECT_EQ(Entschluesseln(session, Verwuerfeln(QStringLiteral("geheim"), QStringLiteral("Q7"))), QStringLiteral("geheim"));
}

// The key file: 32 bytes for its owner alone, in the start-up folder, never replaced by a second
// set-up. Without it, or with another installation's key, storing and reading throw an error
// that names the file: never an empty or wrong password in its place.
TEST_F(Secrets, KeyFileAndMissingKey)
{
    const QString datei = SchluesselDatei(session);
    EXPECT_EQ(QFileInfo(datei).fileName(), QStringLiteral("Tarvik.key"));
    EXPECT_EQ(QFileInfo(datei).absolutePath(), QDir(dir.path()).filePath(QStringLiteral("Initialisierung")));
    EXPECT_EQ(QFileInfo(datei).size(), 32);
    EXPECT_EQ(QFileInfo(datei).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString gespeichert = Verschluesseln(session, QStringLiteral("geheim"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray key = f.readAll();
    f.close();
    ASSERT_TRUE(SchluesselAnlegen(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), key) << "a second set-up keeps the key";
    f.close();

    ASSERT_TRUE(QFile::remove(datei));
    const auto fehlerText = [&](const std::function<void()>& schritt) {
        try {
            schritt();
        } catch (const SchluesselFehler& e) {
            return e.text();
        }
        return QStringLiteral("no error");
    };
    for (const QString& text : { fehlerText([&] { Entschluesseln(session, gespeichert); }),
             fehlerText([&] { Verschluesseln(session, QStringLiteral("x")); }) }) {
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(datei))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("fehlt"))) << text.toStdString();
    }

    // A key that others may read or change protects nothing: it is refused, naming the file and
    // what to do, until it is its owner's alone again.
    ASSERT_TRUE(SchluesselAnlegen(dir.path()));
    {
        const QString wert = Verschluesseln(session, QStringLiteral("geheim"));
        const QFileDevice::Permissions eigene
            = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        for (const QFileDevice::Permission andere : { QFileDevice::ReadGroup, QFileDevice::ReadOther, QFileDevice::WriteGroup }) {
            SCOPED_TRACE(int(andere));
            ASSERT_TRUE(QFile::setPermissions(datei, eigene | andere));
            for (const QString& text : { fehlerText([&] { Entschluesseln(session, wert); }),
                     fehlerText([&] { Verschluesseln(session, QStringLiteral("x")); }) }) {
                EXPECT_TRUE(text.contains(QDir::toNativeSeparators(datei))) << text.toStdString();
                EXPECT_TRUE(text.contains(QStringLiteral("0600"))) << text.toStdString();
            }
        }
        ASSERT_TRUE(QFile::setPermissions(datei, eigene));
        EXPECT_EQ(Entschluesseln(session, wert), QStringLiteral("geheim"));
    }
    ASSERT_TRUE(QFile::remove(datei));

    // another installation's key does not read it, and says so
    ASSERT_TRUE(SchluesselAnlegen(dir.path()));
    EXPECT_TRUE(fehlerText([&] { Entschluesseln(session, gespeichert); }).contains(QStringLiteral("anderen Schlüssel")));
    // a changed value is refused the same way
    QString veraendert = Verschluesseln(session, QStringLiteral("geheim"));
    // (a character in the middle: every bit of it is the sealed text's, unlike the padding's)
    const qsizetype mitte = veraendert.size() / 2 + 3;
    veraendert[mitte] = veraendert.at(mitte) == u'A' ? u'B' : u'A';
    EXPECT_NE(fehlerText([&] { Entschluesseln(session, veraendert); }), QStringLiteral("no error"));
}
