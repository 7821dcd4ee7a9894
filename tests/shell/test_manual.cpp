#include "core/Session.h"
#include "db/Database.h"
#include "db/RowSet.h"
#include "services/modFunktionAllgemein.h"
#include "support/ScriptedDialogs.h"
#include "support/SourceTree.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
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

// The output of a poppler tool; empty when it failed.
QString poppler(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Kapitel {
    QString datei;
    QString titel;
    int bilder = 0; // the pictures the chapter shows ("![…](….png)")
};

QList<Kapitel> kapitel()
{
    const QDir dir(tarvik::test::sourceTree(QStringLiteral("docs/manual")));
    static const QRegularExpression titel(QStringLiteral("^# +(.+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression bild(QStringLiteral(R"(!\[[^\]]*\]\([^)]+\.png\))"));
    QList<Kapitel> list;
    for (const QString& name : dir.entryList({ QStringLiteral("*.md") }, QDir::Files, QDir::Name)) {
        QFile md(dir.filePath(name));
        if (!md.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(md.readAll());
        list.append({ name, titel.match(text).captured(1).trimmed(), int(text.count(bild)) });
    }
    return list;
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
    const QDir chapters(tarvik::test::sourceTree(QStringLiteral("docs/manual")));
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

// Every chapter about windows shows a picture of each window it describes, drawn by the build
// from the demo database: the pictures are in the PDF on the pages of their chapter, and the
// contents name the page each chapter starts on.
TEST(UserManual, EveryWindowChapterShowsItsWindowsOnItsPages)
{
    Session session;
    session.strProgrammPfad = QCoreApplication::applicationDirPath();
    const QString path = services::modFunktionAllgemein::HilfeDatei(session);
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();

    // Pictures per page, as pdfimages lists them (soft masks of transparent pictures left out).
    const QString liste = poppler(QStringLiteral("pdfimages"), { QStringLiteral("-list"), path });
    ASSERT_FALSE(liste.isEmpty()) << "pdfimages cannot read the manual";
    QMap<int, int> bilderJeSeite;
    for (const QString& zeile : liste.split(QLatin1Char('\n')).mid(2)) {
        const QStringList spalten = zeile.simplified().split(QLatin1Char(' '));
        if (spalten.size() > 2 && spalten.at(2) == QLatin1String("image"))
            ++bilderJeSeite[spalten.at(0).toInt()];
    }

    // The pages: every chapter starts a page of its own with its title.
    const QStringList seiten = pdfText(path).normalized(QString::NormalizationForm_KC).split(QLatin1Char('\f'));
    const QList<Kapitel> alle = kapitel();
    ASSERT_GT(alle.size(), 7);
    QList<int> anfang;
    for (const Kapitel& k : alle) {
        int seite = 0;
        for (int i = 1; i < seiten.size() && seite == 0; ++i)
            if (seiten.at(i).simplified().startsWith(k.titel))
                seite = i + 1;
        EXPECT_GT(seite, 1) << k.titel.toStdString() << " starts no page";
        anfang.append(seite);
    }

    // Chapters that describe no window of their own.
    static const QStringList ohneFenster { QStringLiteral("03_anlage_und_bearbeitung.md"), QStringLiteral("04_funktionsbox.md"),
        QStringLiteral("32_lagerbuchung_bestand.md") };
    const QString inhalt = poppler(QStringLiteral("pdftotext"),
        { QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
            QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") })
                               .normalized(QString::NormalizationForm_KC);
    for (qsizetype i = 0; i < alle.size(); ++i) {
        const Kapitel& k = alle.at(i);
        SCOPED_TRACE(k.datei.toStdString());
        if (!ohneFenster.contains(k.datei)) {
            EXPECT_GT(k.bilder, 0) << "a chapter about windows shows them";
        }
        const int bis = i + 1 < anfang.size() ? anfang.at(i + 1) : int(seiten.size()) + 1;
        int gefunden = 0;
        for (int seite = anfang.at(i); seite > 1 && seite < bis; ++seite)
            gefunden += bilderJeSeite.value(seite);
        EXPECT_EQ(gefunden, k.bilder) << "pictures on the pages " << anfang.at(i) << " to " << bis - 1;
        const QRegularExpression zeile(
            QStringLiteral("%1\\. %2\\s+(\\d+)\\s*$").arg(i + 1).arg(QRegularExpression::escape(k.titel)),
            QRegularExpression::MultilineOption);
        EXPECT_EQ(zeile.match(inhalt).captured(1).toInt(), anfang.at(i)) << "the contents name the chapter's page";
    }
}

namespace {

// The menu paths a person can follow, as the menu bar shows them from the base rows ("Verkauf ▸
// Aufträge ▸ Auftrag anlegen"), every level on its own too ("Verkauf ▸ Aufträge").
QSet<QString> menuepfade(db::Database& db)
{
    const auto beschriftung = [](const QString& text) {
        QString t = text;
        t.remove(QLatin1Char('&'));
        if (t.endsWith(QChar(0xB0)))
            t.chop(1);
        return t.trimmed();
    };
    QHash<QString, QString> gruppen;
    for (const db::Row r : db.query(QStringLiteral("SELECT keyStruktur, DE FROM MenueStruktur")))
        gruppen.insert(r.text(QStringLiteral("keyStruktur")), beschriftung(r.text(QStringLiteral("DE"))));
    struct Eintrag {
        QString text, gruppe, eltern;
    };
    QHash<QString, Eintrag> eintraege;
    for (const db::Row r : db.query(QStringLiteral("SELECT keyName, keyStruktur, keyParent, DE FROM Menue")))
        eintraege.insert(r.text(QStringLiteral("keyName")),
            { beschriftung(r.text(QStringLiteral("DE"))), r.text(QStringLiteral("keyStruktur")),
                r.text(QStringLiteral("keyParent")) });
    QSet<QString> pfade;
    for (const QString& gruppe : std::as_const(gruppen))
        pfade.insert(gruppe);
    for (auto it = eintraege.cbegin(); it != eintraege.cend(); ++it) {
        QStringList teile { it->text };
        const Eintrag* e = &*it;
        for (int tiefe = 0; !e->eltern.isEmpty() && eintraege.contains(e->eltern) && tiefe < 10; ++tiefe) {
            e = &eintraege[e->eltern];
            teile.prepend(e->text);
        }
        teile.prepend(gruppen.value(e->gruppe));
        pfade.insert(teile.join(QStringLiteral(" ▸ ")));
    }
    return pfade;
}

} // namespace

// Every menu path the manual names ("**Verkauf ▸ Aufträge ▸ Auftrag anlegen**", and the rows of
// a table headed "Adressen ▸") is one the menu bar has, under the captions it shows.
class ManualMenuPaths : public tarvik::test::DbTest { };

TEST_F(ManualMenuPaths, EveryPathTheManualNamesIsInTheMenu)
{
    const QSet<QString> pfade = menuepfade(db());
    ASSERT_TRUE(pfade.contains(QStringLiteral("Verkauf ▸ Aufträge ▸ Auftrag anlegen")));
    static const QRegularExpression fett(QStringLiteral(R"(\*\*(.+?)\*\*)"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tabellenkopf(QStringLiteral(R"(^\|\s*([^|]+?)\s*▸\s*\|)"));
    QStringList alleGenannten;
    for (const Kapitel& k : kapitel()) {
        QFile md(tarvik::test::sourceTree(QStringLiteral("docs/manual/")) + k.datei);
        ASSERT_TRUE(md.open(QIODevice::ReadOnly)) << k.datei.toStdString();
        const QString text = QString::fromUtf8(md.readAll());
        QStringList genannt;
        for (auto m = fett.globalMatch(text); m.hasNext();)
            if (const QString fettgedruckt = m.next().captured(1); fettgedruckt.contains(QStringLiteral("▸")))
                genannt << fettgedruckt.simplified();
        // a table whose first header cell ends in "▸": each row's first cell goes on from there
        QString kopf;
        for (const QString& zeile : text.split(QLatin1Char('\n'))) {
            if (const auto m = tabellenkopf.match(zeile); m.hasMatch()) {
                kopf = m.captured(1).trimmed();
                continue;
            }
            if (!zeile.startsWith(QLatin1Char('|'))) {
                kopf.clear();
                continue;
            }
            if (kopf.isEmpty() || zeile.startsWith(QLatin1String("|--")) || zeile.startsWith(QLatin1String("|---")))
                continue;
            genannt << kopf + QStringLiteral(" ▸ ") + zeile.section(QLatin1Char('|'), 1, 1).trimmed();
        }
        alleGenannten += genannt;
        for (const QString& pfad : std::as_const(genannt)) {
            EXPECT_TRUE(pfade.contains(pfad)) << k.datei.toStdString() << ": \"" << pfad.toStdString() << "\" is no menu path";
        }
    }
    // the reading finds paths in running text, across a line break and in tables
    for (const char* pfad : { "Verkauf ▸ Aufträge ▸ Auftrag anlegen", "Adressen ▸ Firma ▸ Mandanten", "Tabellen ▸ Allgemein" })
        EXPECT_TRUE(alleGenannten.contains(QString::fromUtf8(pfad))) << pfad;
}
