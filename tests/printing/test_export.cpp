/*
 * Exports list views to CSV files in temporary folders and compares what was written with what the
 * list holds. The fixture points the session's three area paths at subfolders of one temporary
 * directory; a test then fills the list, calls the export with an area and a name, and looks at
 * the result, the file and the dialogs shown. Content is checked as raw bytes and through a strict
 * reader that turns the text back into records. The last test covers the variant that asks a
 * question afterwards and may hand the file to an opener.
 */
#include "printing/modExport.h"
#include "services/ServiceTest.h"
#include "ui/ListView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

using namespace tarvik;
using namespace tarvik::printing;
using tarvik::printing::modExport::Bereich;

namespace {

// A small RFC 4180 reader with ";" as separator: quoted fields may hold separators, line breaks
// and doubled quotes; records end with CR LF.
std::vector<QStringList> csvLesen(const QString& text)
{
    // A cell collects in field until a separator or CR LF closes it, so an empty cell still
    // counts: 4711;;12 followed by CR LF gives the three texts 4711, empty and 12.
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // A quote may open a field only as its first character; a quote after other text is reported
    // as stray further down.
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // A doubled quote must be looked for before the closing one. The cell that holds a
                // single quote is written as four: the first opens the field, the second and third
                // together give one quote, the fourth closes it.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == u';') {
            record.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record.append(field);
            records.push_back(record);
            record.clear();
            field.clear();
            fieldStarted = false;
            // Steps over the LF, which would otherwise be met on its own in the next round and
            // reported as a stray line break.
            ++i;
        } else if (c == u'"' || c == u'\r' || c == u'\n') {
            ADD_FAILURE() << "stray quote or line break outside quotes at " << i;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Expectations rather than assertions, since a fatal assertion cannot be used in a function
    // that returns a value. The caller still gets the records read so far.
    EXPECT_FALSE(quoted) << "unterminated quote";
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "last record without CR LF";
    return records;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with bytes that are not empty or check that the file exists.
QByteArray lesen(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets up the three area folders and an empty list for each test. The directory is a member of the
// fixture, so it exists before the constructor's body uses it and is removed with its content when
// the test ends.
class ListExport : public test::ServiceTest {
protected:
    ListExport()
    {
        // The three paths end differently on purpose of coverage: a backslash here, nothing for
        // Einkauf, a slash for Lager. The tests expect the same form of path from all three, with
        // a single slash before the file name.
        session.strPfadVerkauf = QDir::toNativeSeparators(dir.filePath(QStringLiteral("Verkauf"))) + u'\\';
        session.strPfadEinkauf = dir.filePath(QStringLiteral("Einkauf"));
        session.strPfadLager = dir.filePath(QStringLiteral("Lager")) + u'/';
        for (const char* sub : { "Verkauf", "Einkauf", "Lager" })
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    }

    QTemporaryDir dir;
    ui::ListView liste;
};

} // namespace

TEST_F(ListExport, CellsWithSeparatorsQuotesAndLineBreaksComeBackUnchangedInListOrder)
{
    const QStringList header { QStringLiteral("Artikel-Nr"), QStringLiteral("Bezeichnung; lang"),
        QStringLiteral("Menge \"Stück\"") };
    for (const QString& h : header)
        liste.addColumn(h);
    // Each row brings its own difficulty: a separator, doubled quotes, a line break beside an
    // empty cell, and characters outside ASCII beside a cell that is just one quote.
    const std::vector<QStringList> rows {
        { QStringLiteral("4711"), QStringLiteral("Schraube M8; verzinkt"), QStringLiteral("12") },
        { QStringLiteral("0815"), QStringLiteral("Mutter \"Sechskant\""), QStringLiteral("1.234,50") },
        { QStringLiteral("9000"), QStringLiteral("Zeile eins\r\nZeile zwei"), QString() },
        { QStringLiteral("1000"), QStringLiteral("Größe ÄÖÜ ß €"), QStringLiteral("\"") },
    };
    for (const QStringList& r : rows)
        liste.addItem(r);
    liste.sortBy(0); // descending by number: the file follows what the list shows
    // Selects the first row so that the later check on the last row can only hold if the export
    // itself moved the selection.
    liste.setSelectedRow(0);

    QString pfad;
    ASSERT_TRUE(
        modExport::ListviewExportieren(session, db(), dialogs, liste, Bereich::Verkauf, QStringLiteral("Artikel.csv"), &pfad));
    EXPECT_EQ(pfad, dir.filePath(QStringLiteral("Verkauf/Artikel.csv")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(liste.selectedRow(), liste.rowCount() - 1) << "the export ends on the list's last row";

    const QByteArray bytes = lesen(pfad);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with byte-order mark";
    // The byte-order mark takes three bytes and is cut off, as it would otherwise be in the way of
    // the first header cell.
    const std::vector<QStringList> records = csvLesen(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(records.size(), rows.size() + 1);
    EXPECT_EQ(records[0], header);
    for (int r = 0; r < liste.rowCount(); ++r)
        EXPECT_EQ(records[size_t(r) + 1], liste.rowTexts(r)) << r;
    // The loop above would also pass if sortBy had changed nothing, because it compares the file
    // with the list. Naming the highest number as the first data record pins the order itself.
    EXPECT_EQ(records[1][0], QStringLiteral("9000"));
    // A plain row stays plain.
    EXPECT_TRUE(bytes.contains("\r\n4711;\"Schraube M8; verzinkt\";12\r\n")) << bytes.constData();
}

// Cells that a spreadsheet would run as formulas are marked as text with an apostrophe, the
// spreadsheet's own text marker; a reader that drops that marker, as the spreadsheet does, gets
// the texts back. Numbers are written bare and stay numbers.
TEST_F(ListExport, FormulaCellsAreWrittenAsTextAndNumbersStayNumbers)
{
    liste.addColumn(QStringLiteral("=Kopf"));
    liste.addColumn(QStringLiteral("Wert"));
    // All of these must be marked, except the one that begins with its own apostrophe. A sign
    // alone does not make a number: +1, -x and a lone - count as text, while -5 and -1.234,50
    // below stay bare.
    const QStringList texte { QStringLiteral("=SUM(A1)"), QStringLiteral("+1"), QStringLiteral("-x"),
        QStringLiteral("@SUMME(1;2)"), QStringLiteral("\t=1+1"), QStringLiteral("\r=1+1"),
        QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("'s Gravenhage"), QStringLiteral("-") };
    const QStringList zahlen { QStringLiteral("-5"), QStringLiteral("-1.234,50"), QStringLiteral("-0.25"), QStringLiteral("12") };
    for (const QString& t : texte + zahlen)
        liste.addItem({ t, QStringLiteral("1") });

    QString pfad;
    ASSERT_TRUE(
        modExport::ListviewExportieren(session, db(), dialogs, liste, Bereich::Lager, QStringLiteral("Formeln.csv"), &pfad));
    const QByteArray bytes = lesen(pfad);
    const auto tabellenText = [](QString feld) {
        static const QString formelZeichen = QStringLiteral("=+-@\t\r");
        // The apostrophe is dropped only before a formula character: '=SUM(A1) becomes =SUM(A1),
        // and '- becomes -. In 's Gravenhage an s follows, so the apostrophe belongs to the text
        // and stays.
        if (feld.size() > 1 && feld.front() == u'\'' && formelZeichen.contains(feld.at(1)))
            feld.remove(0, 1);
        return feld;
    };
    const std::vector<QStringList> records = csvLesen(QString::fromUtf8(bytes.mid(3)));
    // Nine texts, four numbers and the header make 14 records; the assertion guards the indexing
    // below.
    ASSERT_EQ(records.size(), size_t(texte.size() + zahlen.size() + 1));
    EXPECT_EQ(tabellenText(records[0][0]), QStringLiteral("=Kopf"));
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QString& feld = records[size_t(i) + 1][0];
        EXPECT_EQ(tabellenText(feld), texte[i]);
        // This text starts with an apostrophe anyway, so finding one would say nothing about a
        // marker.
        if (texte[i] != QLatin1String("'s Gravenhage")) {
            EXPECT_TRUE(feld.startsWith(u'\'')) << "no formula: " << feld.toStdString();
        }
    }
    // The CR LF on both sides ties the match to a whole record, so a number written with a marker
    // or in quotes would not be found.
    for (const QString& zahl : zahlen)
        EXPECT_TRUE(bytes.contains(QByteArray("\r\n" + zahl.toUtf8() + ";1\r\n"))) << "a bare number: " << zahl.toStdString();
    // A marked cell is put in quotes even though it holds no separator, quote or line break.
    EXPECT_TRUE(bytes.contains("\r\n\"'=SUM(A1)\";1\r\n")) << bytes.constData();
}

TEST_F(ListExport, HeaderAloneForAnEmptyListAndNothingWithoutColumns)
{
    QString pfad;
    // Without columns the export returns false and leaves no file. The dialog check at the end
    // covers this call too, so the refusal is silent.
    EXPECT_FALSE(
        modExport::ListviewExportieren(session, db(), dialogs, liste, Bereich::Lager, QStringLiteral("leer.csv"), &pfad));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Lager/leer.csv"))));

    liste.addColumn(QStringLiteral("Lager"));
    liste.addColumn(QStringLiteral("Bestand"));
    ASSERT_TRUE(modExport::ListviewExportieren(session, db(), dialogs, liste, Bereich::Lager, QStringLiteral("leer.csv"), &pfad));
    EXPECT_EQ(lesen(pfad), QByteArray("\xEF\xBB\xBFLager;Bestand\r\n"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ListExport, NamesAreReducedToAPlainNameInsideTheAreasFolder)
{
    liste.addColumn(QStringLiteral("Nr"));
    liste.addItem({ QStringLiteral("1") });
    struct Fall {
        Bereich bereich;
        QString name;
        QString erwartet; // relative to the temporary folder; empty: nothing written
    };
    // The area alone decides the folder, and only what follows the last slash or backslash counts
    // as the name. From C:\Export\Lieferanten: A|B.csv that leaves Lieferanten: A|B.csv, and
    // dropping the colon and the bar gives Lieferanten AB.csv. Brackets, dots and hyphens are
    // kept. For .. and Ordner/ no usable name is left, so the export returns false.
    const Fall faelle[] = {
        { Bereich::Verkauf, QStringLiteral("Rechnungen [01.01.2025-31.01.2025].csv"),
            QStringLiteral("Verkauf/Rechnungen [01.01.2025-31.01.2025].csv") },
        { Bereich::Einkauf, QStringLiteral("../../Bestellungen.csv"), QStringLiteral("Einkauf/Bestellungen.csv") },
        { Bereich::Lager, QStringLiteral("..\\..\\Bestand.csv"), QStringLiteral("Lager/Bestand.csv") },
        { Bereich::Lager, dir.filePath(QStringLiteral("Verkauf/Umweg.csv")), QStringLiteral("Lager/Umweg.csv") },
        { Bereich::Einkauf, QStringLiteral("C:\\Export\\Lieferanten: A|B.csv"), QStringLiteral("Einkauf/Lieferanten AB.csv") },
        { Bereich::Verkauf, QStringLiteral(".."), QString() },
        { Bereich::Verkauf, QStringLiteral("Ordner/"), QString() },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        QString pfad;
        const bool ok = modExport::ListviewExportieren(session, db(), dialogs, liste, f.bereich, f.name, &pfad);
        EXPECT_EQ(ok, !f.erwartet.isEmpty());
        if (ok) {
            EXPECT_EQ(pfad, dir.filePath(f.erwartet));
            EXPECT_TRUE(QFile::exists(pfad));
        }
    }
    // Nothing was written outside the three folders.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Taken literally from inside Einkauf, ../../Bestellungen.csv would lead exactly here, one
    // level above the temporary folder.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).absoluteFilePath(QStringLiteral("../Bestellungen.csv"))));
    // The Lager case was given a full path into Verkauf; the listing shows that Umweg.csv did not
    // land there.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Verkauf"))).entryList(QDir::Files),
        QStringList { QStringLiteral("Rechnungen [01.01.2025-31.01.2025].csv") });
}

TEST_F(ListExport, FileThatCannotBeWrittenShowsMessage10AndStaysAsItWas)
{
    liste.addColumn(QStringLiteral("Nr"));
    liste.addItem({ QStringLiteral("1") });
    // A folder of that name is never replaced.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Lager/ordner.csv/inhalt")));
    EXPECT_FALSE(modExport::ListviewExportieren(session, db(), dialogs, liste, Bereich::Lager, QStringLiteral("ordner.csv")));
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The inner folder shows that the directory was left with its content, not removed and made
    // anew.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Lager/ordner.csv/inhalt"))).isDir());
    // Forgets the first message, so that the count below concerns the second export alone.
    dialogs.clear();

    // A file whose name takes the longest length a folder allows: the new content cannot be
    // written beside it and then put in its place, whoever runs the test (root included).
    const QString name = QString(251, u'x') + QStringLiteral(".csv");
    const QString pfad = dir.filePath(QStringLiteral("Lager/") + name);
    {
        // The block closes the file, which brings the old content to disk before the export tries
        // to replace it.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
        f.write("alter Inhalt");
    }
    EXPECT_FALSE(modExport::ListviewExportieren(session, db(), dialogs, liste, Bereich::Lager, name));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::Warning);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Die Dateiausgabe ist beendet.")))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(lesen(pfad), QByteArray("alter Inhalt"));
}

TEST_F(ListExport, MissingFolderFailsWithoutMessage)
{
    // A column is needed here: without one the export would return false for that reason, and the
    // missing folder would never be tested.
    liste.addColumn(QStringLiteral("Nr"));
    session.strPfadLager = dir.filePath(QStringLiteral("gibt-es-nicht"));
    EXPECT_FALSE(modExport::ListviewExportieren(session, db(), dialogs, liste, Bereich::Lager, QStringLiteral("a.csv")));
    session.strPfadLager.clear();
    EXPECT_FALSE(modExport::ListviewExportieren(session, db(), dialogs, liste, Bereich::Lager, QStringLiteral("a.csv")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ListExport, WindowsAskWithMessage1600AndOpenTheFileOnYes)
{
    liste.addColumn(QStringLiteral("Nr"));
    liste.addItem({ QStringLiteral("1") });
    QList<QUrl> geoeffnet;
    // Stands in for the desktop's opener: it records the address and reports success, so no
    // program is started.
    const auto oeffner = [&geoeffnet](const QUrl& url) {
        geoeffnet.append(url);
        return true;
    };
    dialogs.answerNo(QStringLiteral("Die Liste wurde exportiert."));
    // Answering No still returns true, because the result tells of the export and not of the
    // opening.
    EXPECT_TRUE(modExport::ListeExportieren(session, db(), dialogs, liste, Bereich::Einkauf, QStringLiteral("a.csv"), oeffner));
    EXPECT_TRUE(geoeffnet.isEmpty());

    dialogs.answerYes(QStringLiteral("Die Liste wurde exportiert."));
    // The same name is used again, so the second export also has to replace the file left by the
    // first.
    EXPECT_TRUE(modExport::ListeExportieren(session, db(), dialogs, liste, Bereich::Einkauf, QStringLiteral("a.csv"), oeffner));
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].toLocalFile(), dir.filePath(QStringLiteral("Einkauf/a.csv")));
    // Both prepared answers must be used up, which shows that the question came up after each
    // export.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}
