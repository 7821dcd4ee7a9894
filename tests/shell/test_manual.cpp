#include "core/Session.h"
#include "services/modFunktionAllgemein.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tarvik;

namespace {

// The text of a PDF file, as poppler's pdftotext reads it; empty when it is no readable PDF.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The build makes the manual from docs/manual/ beside the program, where Hilfe ▸ Benutzerhandbuch
// opens it: a PDF with a chapter for each subsystem built so far and for every chapter file.
TEST(UserManual, TheBuildMakesItWithEveryChapterAndTheHelpMenuOpensIt)
{
    Session session;
    session.strProgrammPfad = QCoreApplication::applicationDirPath();
    const QString path = services::modFunktionAllgemein::HilfeDatei(session);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString() << " (made by the target \"manual\")";
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    // Compatibility normalisation turns the typesetter's ligatures ("ﬁ") back into letters.
    const QString text = pdfText(path).normalized(QString::NormalizationForm_KC).simplified();
    ASSERT_FALSE(text.isEmpty()) << "pdftotext cannot read the manual";

    for (const char* chapter : { "Anmeldung", "Hauptfenster und Navigation", "Anlage- und Bearbeitungsmodus", "Die Funktionsbox",
             "Die Codetabellen", "Drucken und PDF-Einstellungen", "Die Dokumentenablage" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(chapter))) << chapter;
    const QDir chapters(QStringLiteral(TARVIK_TEST_SOURCE_DIR "/../../docs/manual"));
    const QStringList files = chapters.entryList({ QStringLiteral("*.md") }, QDir::Files);
    EXPECT_GE(files.size(), 7);
    static const QRegularExpression title(QStringLiteral("^# +(.+)$"), QRegularExpression::MultilineOption);
    for (const QString& name : files) {
        QFile md(chapters.filePath(name));
        ASSERT_TRUE(md.open(QIODevice::ReadOnly)) << name.toStdString();
        const QRegularExpressionMatch m = title.match(QString::fromUtf8(md.readAll()));
        ASSERT_TRUE(m.hasMatch()) << name.toStdString() << " has no title";
        EXPECT_TRUE(text.contains(m.captured(1).trimmed())) << name.toStdString() << " is not in the manual";
    }

    test::ScriptedDialogs dialogs;
    QUrl opened;
    EXPECT_TRUE(services::modFunktionAllgemein::HilfeAnzeigen(session, dialogs, [&](const QUrl& url) {
        opened = url;
        return true;
    }));
    EXPECT_EQ(opened, QUrl::fromLocalFile(path));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}
