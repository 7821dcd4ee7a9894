#include "goods_fixture.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik;

namespace {

// The two mark windows, their tables, keys and number ranges.
struct Mark {
    const char* window;
    const char* table;
    const char* key;
    const char* name;
    const char* range;
    const char* lookup;
};
const Mark kMarks[] = {
    { "frmGefahrstoffkennzeichen", "Gefahrstoffkennzeichen", "GefahrstoffID", "Gefahrstoff", "GefaS",
        "zrp_Gefahrstoffkennzeichen" },
    { "frmGefahrgutkennzeichen", "Gefahrgutkennzeichen", "GefahrgutID", "Gefahrgut", "GefaG", "zrp_Gefahrgutkennzeichen" },
};

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class GoodsPictures : public tarvik::test::GoodsTest {
protected:
    // Writes a bitmap of one colour and returns its full path.
    QString bitmap(const QString& name, int width, int height, Qt::GlobalColor colour)
    {
        const QString file = dir.filePath(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(file, "BMP"));
        return QFileInfo(file).absoluteFilePath();
    }
    QString plainFile(const QString& name, const QByteArray& content)
    {
        const QString file = dir.filePath(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        return QFileInfo(file).absoluteFilePath();
    }
    static QByteArray bytesOf(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    codetables::GefahrKennzeichen* marks() { return qobject_cast<codetables::GefahrKennzeichen*>(window.get()); }
    // The picture imgGefahrKz shows (null: none).
    QImage shown() { return window->control<QLabel>(QStringLiteral("imgGefahrKz"))->pixmap().toImage(); }
    void choose(const QString& file)
    {
        dialogs.answerFile(file);
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdSearch")), Qt::LeftButton);
    }
    QByteArray stored(const Mark& m, qint64 id)
    {
        const db::RowSet rs = row(s(m.table), s(m.key), id);
        EXPECT_EQ(rs.size(), 1);
        return rs.isEmpty() ? QByteArray() : rs.first().bytes(QStringLiteral("Symbol"));
    }
    void insert(const Mark& m, qint64 id, const QString& name, const QVariant& path, const QVariant& symbol)
    {
        // table and columns come from the fixed cases above
        exec(QStringLiteral("INSERT INTO ") + s(m.table) + QStringLiteral(" (Mandant, ") + s(m.key) + QStringLiteral(", ")
                + s(m.name) + QStringLiteral(", Beschreibung, Bild, Symbol) VALUES (1, ?, ?, 'Beschreibung', ?, ?)"),
            { id, name, path, symbol });
    }

    QTemporaryDir dir;
};

// A chosen picture is kept in the row: it is shown from there on any work station, also when
// the file it came from is gone, and it follows the row through saving, moving and deleting.
TEST_F(GoodsPictures, ChosenPictureIsStoredInTheRowAndShownFromIt)
{
    ASSERT_TRUE(dir.isValid());
    for (const Mark& m : kMarks) {
        SCOPED_TRACE(m.window);
        const QString red = bitmap(s(m.window) + QStringLiteral("-rot.bmp"), 17, 11, Qt::red);
        const QByteArray redBytes = bytesOf(red);
        ASSERT_FALSE(redBytes.isEmpty());

        open(s(m.window), true);
        ASSERT_NE(marks(), nullptr);
        type(QStringLiteral("txtDaten(1)"), QStringLiteral("Flamme"));
        type(QStringLiteral("txtDaten(2)"), QStringLiteral("Entzündbar"));
        choose(red);
        EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), red);
        EXPECT_EQ(shown().size(), QSize(17, 11));
        function(QStringLiteral("1"));
        ASSERT_EQ(shownMessages(), QStringList { info(0) });
        const qint64 id = range(s(m.range)).toLongLong();
        EXPECT_EQ(stored(m, id), redBytes) << "the picture is saved with the row";
        EXPECT_EQ(row(s(m.table), s(m.key), id).first().text(QStringLiteral("Bild")), red) << "the path stays beside it";

        // A row without a picture, to move between (beyond the keys the range hands out).
        const qint64 ohne = id + 100;
        insert(m, ohne, QStringLiteral("Ohne Bild"), QVariant(), QVariant());
        ASSERT_TRUE(QFile::remove(red));

        // The file is gone: the row still shows its picture, from the database.
        open(s(m.window), false);
        search.answerSearch(QString::number(id));
        function(QStringLiteral("5"));
        ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QString::number(id));
        EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), red);
        ASSERT_EQ(shown().size(), QSize(17, 11));
        EXPECT_EQ(QColor(shown().pixel(3, 3)), QColor(Qt::red));
        // A change of the description keeps the picture.
        type(QStringLiteral("txtDaten(2)"), QStringLiteral("Leicht entzündbar"));
        function(QStringLiteral("1"));
        ASSERT_EQ(shownMessages(), QStringList { info(1) });
        EXPECT_EQ(stored(m, id), redBytes);

        // The next row has none; back on the first, its picture is there again.
        search.answerSearch(QString::number(ohne));
        function(QStringLiteral("5"));
        ASSERT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Ohne Bild"));
        EXPECT_TRUE(shown().isNull());
        EXPECT_TRUE(marks()->symbol().isEmpty());
        function(QStringLiteral("1"));
        ASSERT_EQ(shownMessages(), QStringList { info(1) });
        EXPECT_TRUE(stored(m, ohne).isEmpty()) << "a row without a picture does not get the last one shown";
        search.answerSearch(QString::number(id));
        function(QStringLiteral("5"));
        EXPECT_EQ(shown().size(), QSize(17, 11));

        // Another picture chosen in edit mode replaces the stored one.
        const QString green = bitmap(s(m.window) + QStringLiteral("-gruen.bmp"), 5, 7, Qt::green);
        choose(green);
        EXPECT_EQ(shown().size(), QSize(5, 7));
        function(QStringLiteral("1"));
        ASSERT_EQ(shownMessages(), QStringList { info(1) });
        EXPECT_EQ(stored(m, id), bytesOf(green));
        EXPECT_EQ(row(s(m.table), s(m.key), id).first().text(QStringLiteral("Bild")), green);

        // Deleted: the emptied window shows no picture.
        dialogs.answerYes();
        function(QStringLiteral("2"));
        ASSERT_EQ(row(s(m.table), s(m.key), id).size(), 0);
        EXPECT_TRUE(shown().isNull());
        EXPECT_TRUE(marks()->symbol().isEmpty());

        // The same window opened again in create mode starts without the picture it showed, and
        // a new row gets none.
        search.answerSearch(QString::number(ohne));
        function(QStringLiteral("5"));
        choose(green);
        ASSERT_FALSE(shown().isNull());
        window->Aufruf(true);
        EXPECT_TRUE(shown().isNull());
        type(QStringLiteral("txtDaten(1)"), QStringLiteral("Neu"));
        type(QStringLiteral("txtDaten(2)"), QStringLiteral("Neu"));
        function(QStringLiteral("1"));
        ASSERT_EQ(shownMessages().last(), info(0));
        EXPECT_TRUE(stored(m, range(s(m.range)).toLongLong()).isEmpty());
    }
}

// The path alone brings no picture: a row whose Bild names an existing picture file of this
// work station but that has no stored picture shows none, and the file is not read.
TEST_F(GoodsPictures, RowWithPathButWithoutStoredPictureShowsNone)
{
    ASSERT_TRUE(dir.isValid());
    for (const Mark& m : kMarks) {
        SCOPED_TRACE(m.window);
        const QString file = bitmap(s(m.window) + QStringLiteral(".bmp"), 8, 8, Qt::blue);
        exec(QStringLiteral("DELETE FROM ") + s(m.table));
        insert(m, 1, QStringLiteral("Klasse 1"), file, QVariant());
        open(s(m.window), false);
        EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), file);
        EXPECT_TRUE(shown().isNull());
        EXPECT_FALSE(marks()->zeigtBild());
        // Typing a path (where the box takes typing) loads nothing either.
        if (!box(QStringLiteral("txtDaten(4)"))->isLocked()) {
            type(QStringLiteral("txtDaten(4)"), file);
            EXPECT_TRUE(shown().isNull());
        }
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { info(1) });
        EXPECT_TRUE(stored(m, 1).isEmpty());
    }
}

// A file that is no picture is refused with a message; the path, the shown picture and the
// stored row stay as they were.
TEST_F(GoodsPictures, FileThatIsNoPictureIsRefused)
{
    ASSERT_TRUE(dir.isValid());
    const QString picture = bitmap(QStringLiteral("alt.bmp"), 9, 9, Qt::yellow);
    const QByteArray pictureBytes = bytesOf(picture);
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {
        { "text.bmp", QByteArray("Dies ist kein Bild, nur Text mit der Endung eines Bildes.\n") },
        { "leer.gif", QByteArray() },
        { "kaputt.jpg", QByteArray("\xFF\xD8\xFF\xE0 abgeschnitten", 18) },
    };
    for (const Mark& m : kMarks) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.window) + " " + c.name);
            const QString bad = plainFile(s(c.name), c.content);
            exec(QStringLiteral("DELETE FROM ") + s(m.table));
            insert(m, 1, QStringLiteral("Klasse 1"), picture, pictureBytes);

            // Edit mode, on a row with a picture.
            open(s(m.window), false);
            ASSERT_EQ(shown().size(), QSize(9, 9));
            choose(bad);
            const QStringList messages = shownMessages();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages.first().contains(QFileInfo(bad).fileName())) << messages.first().toStdString();
            EXPECT_TRUE(messages.first().contains(QStringLiteral("kein Bild"))) << messages.first().toStdString();
            EXPECT_TRUE(messages.first().endsWith(u':' + QString::number(int(ui::Icon::Critical))));
            EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), picture);
            EXPECT_EQ(shown().size(), QSize(9, 9));
            function(QStringLiteral("1"));
            ASSERT_EQ(shownMessages(), QStringList { info(1) });
            EXPECT_EQ(stored(m, 1), pictureBytes);
            EXPECT_EQ(row(s(m.table), s(m.key), 1).first().text(QStringLiteral("Bild")), picture);

            // Create mode: the box stays empty and no picture is kept.
            open(s(m.window), true);
            choose(bad);
            EXPECT_EQ(shownMessages().size(), 1);
            EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QString());
            EXPECT_TRUE(shown().isNull());
            EXPECT_TRUE(marks()->symbol().isEmpty());
        }
    }
}

// The lookups the article window reads give the picture beside the columns they always had.
TEST_F(GoodsPictures, LookupsGiveThePictureAsLastColumn)
{
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes = bytesOf(bitmap(QStringLiteral("symbol.bmp"), 4, 4, Qt::black));
    for (const Mark& m : kMarks) {
        SCOPED_TRACE(m.window);
        exec(QStringLiteral("DELETE FROM ") + s(m.table));
        insert(m, 1, QStringLiteral("Mit Bild"), QStringLiteral("C:\\Symbole\\mit.bmp"), bytes);
        insert(m, 2, QStringLiteral("Ohne Bild"), QStringLiteral("C:\\Symbole\\ohne.bmp"), QVariant());
        const db::RowSet rs
            = db().call(s(m.lookup), { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@bolSperreJN"), true } });
        ASSERT_EQ(rs.size(), 2);
        ASSERT_EQ(rs.columns().size(), 5);
        EXPECT_EQ(rs.columns().at(2).toLower(), QStringLiteral("bild"));
        EXPECT_EQ(rs.columns().at(3).toLower(), QStringLiteral("beschreibung"));
        EXPECT_EQ(rs.columns().at(4).toLower(), QStringLiteral("symbol"));
        for (const db::Row r : rs) {
            const bool mit = r.integer(s(m.key)) == 1;
            EXPECT_EQ(r.text(QStringLiteral("Bild")),
                mit ? QStringLiteral("C:\\Symbole\\mit.bmp") : QStringLiteral("C:\\Symbole\\ohne.bmp"));
            EXPECT_EQ(r.bytes(QStringLiteral("Symbol")), mit ? bytes : QByteArray());
            EXPECT_EQ(r.isNull(QStringLiteral("Symbol")), !mit);
        }
    }
}

} // namespace
