/*
 * Checks rules of the goods windows that go beyond plain saving: number formats, refused values,
 * dependent combo boxes, computed volumes and pictures. The tests act through the window's
 * controls and compare the text on screen, the messages shown and the row in the database. Where a
 * create is tested, the number range gives the key: it rises by one on success and stays put on a
 * refusal, so the expected key is the earlier value plus one. Several tests open the window a
 * second time in edit mode to see that stored values survive loading.
 */
#include "goods_fixture.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace tarvik;
using tarvik::test::GoodsTest;

using GoodsRules = GoodsTest;

// The kilogram factor is stored as a number and shown again; the density flag goes with it.
TEST_F(GoodsRules, UnitKeepsItsKilogramFactorAndDensityFlag)
{
    open(QStringLiteral("frmMengeneinheiten"), true);
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("lb"));
    // The factor is typed with a decimal comma and read back as a Decimal, so a comma taken for a
    // thousands separator or a lost decimal place would fail.
    type(QStringLiteral("txtDaten(3)"), QStringLiteral("0,453592"));
    window->control<ui::CheckBox>(QStringLiteral("chkDichteJN"))->setValue(1);
    function(QStringLiteral("1"));
    ASSERT_EQ(shownMessages(), QStringList { info(0) });
    const qint64 id = range(QStringLiteral("Menge")).toLongLong();
    const db::RowSet rs = row(QStringLiteral("Mengeneinheiten"), QStringLiteral("MengeneinheitID"), id);
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.first().decimal(QStringLiteral("UmrechnungsfaktorKG")), Decimal::fromDouble(0.453592));
    EXPECT_TRUE(rs.first().boolean(QStringLiteral("DichteJN")));

    // Shown again in edit mode, every factor reads back as the stored number: the new unit's
    // and those of the base units kilogram, tonne and gram.
    open(QStringLiteral("frmMengeneinheiten"), false);
    // Keyed by the short code in txtDaten(2). The optional keeps "no number in the box" apart from
    // a factor of 0.
    std::map<QString, std::optional<Decimal>> shown;
    std::map<QString, int> density;
    nav(0);
    // Walks from the first row with nav(2) until a code turns up that was already read, as happens
    // when the window can go no further. The limit of 100 stops the loop if that never occurs.
    // Codes must be unique for this: a repeated one would end the walk early.
    for (int i = 0; i < 100 && !shown.contains(text(QStringLiteral("txtDaten(2)"))); ++i) {
        shown[text(QStringLiteral("txtDaten(2)"))] = ui::TextBox::parseDecimal(text(QStringLiteral("txtDaten(3)")));
        density[text(QStringLiteral("txtDaten(2)"))] = window->control<ui::CheckBox>(QStringLiteral("chkDichteJN"))->value();
        nav(2);
    }
    // fromUnits() counts millionths: 453592 units equal the 0.453592 checked above, and the 1000
    // units expected for gram are 0.001 kilogram.
    EXPECT_EQ(shown[QStringLiteral("lb")], Decimal::fromUnits(453'592));
    EXPECT_EQ(density[QStringLiteral("lb")], 1);
    EXPECT_EQ(shown[QStringLiteral("kg")], Decimal(1));
    EXPECT_EQ(density[QStringLiteral("kg")], 0);
    EXPECT_EQ(shown[QStringLiteral("t")], Decimal(1000));
    EXPECT_EQ(shown[QStringLiteral("g")], Decimal::fromUnits(1000));
    EXPECT_EQ(shown[QStringLiteral("St")], std::nullopt) << "a unit without a weight shows no factor";
}

// A price unit the documents would divide by must be a number above 0.
TEST_F(GoodsRules, PriceUnitOfZeroOrNoNumberIsRefused)
{
    struct Case {
        const char* typed;
        bool accepted;
    };
    // 0 and 0,0 are both zero, -5 is below it and abc is no number. 0,5 is accepted, so the limit
    // is "above 0" and not "at least 1".
    for (const Case& c : { Case { "0", false }, Case { "0,0", false }, Case { "-5", false }, Case { "abc", false },
             Case { "0,5", true }, Case { "100", true } }) {
        SCOPED_TRACE(c.typed);
        const qint64 before = range(QStringLiteral("Preis")).toLongLong();
        open(QStringLiteral("frmPreiseinheiten"), true);
        type(QStringLiteral("txtDaten(1)"), QString::fromUtf8(c.typed));
        function(QStringLiteral("1"));
        const QStringList shown = shownMessages();
        ASSERT_EQ(shown.size(), 1);
        if (c.accepted) {
            EXPECT_EQ(shown.first(), info(0));
            EXPECT_EQ(range(QStringLiteral("Preis")).toLongLong(), before + 1);
            // The unit is kept as the text typed: 0,5 comes back with its comma.
            EXPECT_EQ(row(QStringLiteral("Preiseinheiten"), QStringLiteral("PreiseinheitID"), before + 1)
                          .first()
                          .text(QStringLiteral("Preiseinheit")),
                QString::fromUtf8(c.typed));
        } else {
            EXPECT_TRUE(shown.first().contains(QStringLiteral("größer als 0"))) << shown.first().toStdString();
            // The check has to run before a number is drawn, or each refused save would leave a
            // gap in the range.
            EXPECT_EQ(range(QStringLiteral("Preis")).toLongLong(), before) << "no number is drawn";
            EXPECT_EQ(row(QStringLiteral("Preiseinheiten"), QStringLiteral("PreiseinheitID"), before + 1).size(), 0);
            EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QString::fromUtf8(c.typed)) << "the input stays";
        }
    }
}

// A change to 0 is refused as well, and the stored unit stays.
TEST_F(GoodsRules, PriceUnitChangedToZeroKeepsTheStoredUnit)
{
    open(QStringLiteral("frmPreiseinheiten"), false);
    // The test rests on the row shown first being the one with unit 1; with some other row on
    // screen, the check of row 1 at the end would prove nothing.
    ASSERT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("1"));
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("0"));
    function(QStringLiteral("1"));
    EXPECT_FALSE(shownMessages().contains(info(1)));
    EXPECT_EQ(
        row(QStringLiteral("Preiseinheiten"), QStringLiteral("PreiseinheitID"), 1).first().text(QStringLiteral("Preiseinheit")),
        QStringLiteral("1"));
}

// A language's short code names the text columns the program reads its texts from.
TEST_F(GoodsRules, LanguageCodeMustNameATextColumn)
{
    struct Case {
        const char* typed;
        const char* stored; // nullptr: refused
    };
    // Three of the five codes are refused. dk is accepted and stored as DK, so lower case is
    // turned into upper case on the way to the row.
    for (const Case& c :
        { Case { "XX", nullptr }, Case { "DEU", nullptr }, Case { "E N", nullptr }, Case { "dk", "DK" }, Case { "TR", "TR" } }) {
        SCOPED_TRACE(c.typed);
        const qint64 before = range(QStringLiteral("Sprac")).toLongLong();
        open(QStringLiteral("frmSprachen"), true);
        type(QStringLiteral("txtDaten(1)"), QString::fromUtf8(c.typed));
        // The name is filled in so that a refusal is due to the code and not to an empty box.
        type(QStringLiteral("txtDaten(2)"), QStringLiteral("Testsprache"));
        function(QStringLiteral("1"));
        const QStringList shown = shownMessages();
        ASSERT_EQ(shown.size(), 1);
        if (c.stored) {
            EXPECT_EQ(shown.first(), info(0));
            EXPECT_EQ(row(QStringLiteral("Sprachen"), QStringLiteral("SpracheID"), before + 1)
                          .first()
                          .text(QStringLiteral("SprachKuerzel")),
                QString::fromUtf8(c.stored));
        } else {
            EXPECT_TRUE(shown.first().contains(QStringLiteral("keine Sprache der Texttabellen"))) << shown.first().toStdString();
            EXPECT_TRUE(shown.first().contains(QStringLiteral("DE, GB"))) << "the message names the allowed codes";
            EXPECT_EQ(range(QStringLiteral("Sprac")).toLongLong(), before);
            EXPECT_EQ(row(QStringLiteral("Sprachen"), QStringLiteral("SpracheID"), before + 1).size(), 0);
        }
    }
}

// The class → main group → sub group cascade, in both hierarchies.
TEST_F(GoodsRules, SubGroupWindowsOfferTheMainGroupsOfTheChosenClass)
{
    // Control names and SQL names stand side by side so that the same steps run for goods groups
    // and storage groups. classColumn is used in the main-group table and in the sub-group table,
    // so both must have a column of that name.
    struct Case {
        const char* window;
        const char* classCombo;
        const char* mainCombo;
        const char* subTable;
        const char* subKey;
        const char* classColumn;
        const char* mainColumn;
        const char* nameColumn;
        const char* mainTable;
        const char* mainKey;
        const char* mainName;
    };
    // Class 1 gets two main groups and class 2 one, so the two lists differ; the group of class 3
    // must not turn up in either. The goods hierarchy relies on rows that are there already.
    exec(QStringLiteral("INSERT INTO Lagerhauptgruppen (Mandant, LagerhauptgruppeID, Lagerhauptgruppe, LagerklasseID) VALUES "
                        "(1, 1, 'Regal A', 1), (1, 2, 'Regal B', 1), (1, 3, 'Kühlzelle', 2), (1, 4, 'Tiefkühlzelle', 3)"));
    for (const Case& c : { Case { "frmWarenuntergruppen", "cmbWarenklasse", "cmbWarenhauptgruppe", "Warenuntergruppen",
                               "WarenuntergruppeID", "WarenklasseID", "WarenhauptgruppeID", "Warenuntergruppe",
                               "Warenhauptgruppen", "WarenhauptgruppeID", "Warenhauptgruppe" },
             Case { "frmLageruntergruppen", "cmbLagerklasse", "cmbLagerHauptgruppe", "Lageruntergruppen", "LageruntergruppeID",
                 "LagerklasseID", "LagerhauptgruppeID", "Lageruntergruppe", "Lagerhauptgruppen", "LagerhauptgruppeID",
                 "Lagerhauptgruppe" } }) {
        SCOPED_TRACE(c.window);
        const QString classCombo = QString::fromUtf8(c.classCombo);
        const QString mainCombo = QString::fromUtf8(c.mainCombo);
        // The main groups of class 1 and class 2 as the database holds them.
        const auto mainsOf = [&](int klasse) {
            QStringList out;
            const db::RowSet rs = db().query(QStringLiteral("SELECT ") + QString::fromUtf8(c.mainKey) + QStringLiteral(" FROM ")
                    + QString::fromUtf8(c.mainTable) + QStringLiteral(" WHERE Mandant = 1 AND ")
                    + QString::fromUtf8(c.classColumn) + QStringLiteral(" = ? ORDER BY 1"),
                { klasse });
            for (const db::Row& r : rs)
                out.append(r.text(QString::fromUtf8(c.mainKey)));
            return out;
        };
        const QStringList class1 = mainsOf(1), class2 = mainsOf(2);
        // first() and last() below need a non-empty list, and an empty class would let the
        // comparisons pass without showing anything.
        ASSERT_FALSE(class1.isEmpty());
        ASSERT_FALSE(class2.isEmpty());

        // Create mode: the main groups follow the chosen class.
        open(QString::fromUtf8(c.window), true);
        set(classCombo, QStringLiteral("2"));
        QStringList offered = ids(mainCombo);
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, class2);
        set(mainCombo, class2.first());
        set(classCombo, QStringLiteral("1"));
        offered = ids(mainCombo);
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, class1);
        // The main group picked for class 2 is not in the new list; keeping it would allow a sub
        // group whose class and main group do not belong together.
        EXPECT_FALSE(combo(mainCombo)->hasValue()) << "the choice of the other class is gone";
        type(QStringLiteral("txtDaten(1)"), QStringLiteral("Ohne Hauptgruppe"));
        // Class and name are set at this point, so the missing main group is what the save stops
        // on.
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { critical(11) }) << "a sub group needs its main group";

        // Two rows of different classes: showing each sets the main group from its class's list.
        const QString insert = QStringLiteral("INSERT INTO ") + QString::fromUtf8(c.subTable) + QStringLiteral(" (Mandant, ")
            + QString::fromUtf8(c.subKey) + QStringLiteral(", ") + QString::fromUtf8(c.classColumn) + QStringLiteral(", ")
            + QString::fromUtf8(c.mainColumn) + QStringLiteral(", ") + QString::fromUtf8(c.nameColumn)
            + QStringLiteral(") VALUES (1, ?, ?, ?, ?)");
        // last() is used so that a combo which merely picks its first entry fails where a class
        // has several. For the storage groups the rows are class 1 with main group 2 and class 2
        // with main group 3.
        exec(insert, { 1, 1, class1.last(), QStringLiteral("Erste") });
        exec(insert, { 2, 2, class2.last(), QStringLiteral("Zweite") });
        open(QString::fromUtf8(c.window), false);
        EXPECT_EQ(combo(classCombo)->value(), QStringLiteral("1"));
        EXPECT_EQ(combo(mainCombo)->value(), class1.last());
        // Loading has to set the class, refill the list and only then set the main group. In
        // another order, moving to the second storage row would look for group 3 in a list that
        // holds 1 and 2.
        nav(2);
        ASSERT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Zweite"));
        EXPECT_EQ(combo(classCombo)->value(), QStringLiteral("2"));
        EXPECT_EQ(combo(mainCombo)->value(), class2.last()) << "the list was refilled for the row's class first";
        offered = ids(mainCombo);
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, class2);

        // A save of the shown row keeps its pair.
        type(QStringLiteral("txtDaten(1)"), QStringLiteral("Zweite geändert"));
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { info(1) });
        const db::RowSet rs = row(QString::fromUtf8(c.subTable), QString::fromUtf8(c.subKey), 2);
        // Only the name was typed; a save that lost the combo's selection while the list was being
        // refilled would drop the main group here.
        EXPECT_EQ(rs.first().text(QString::fromUtf8(c.mainColumn)), class2.last());
        EXPECT_EQ(rs.first().integer(QString::fromUtf8(c.classColumn)), 2);
    }
}

// Packing means: grouped with two decimals; packaging types: the plain product, kept while a
// dimension is empty.
TEST_F(GoodsRules, VolumeIsLengthTimesWidthTimesHeight)
{
    struct Case {
        const char* window;
        const char* l;
        const char* b;
        const char* h;
        const char* volume;
    };
    // 10 × 20 × 30 is 6000, shown as 6.000,00 in one window and 6000 in the other; 1,5 × 2 × 3
    // gives 9,00 and 9. The last case, 0,5 three times, gives 0,125 and shows that packaging types
    // keep a third decimal.
    for (const Case& c :
        { Case { "frmPackmittel", "10", "20", "30", "6.000,00" }, Case { "frmPackmittel", "1,5", "2", "3", "9,00" },
            Case { "frmVerpackungsarten", "10", "20", "30", "6000" }, Case { "frmVerpackungsarten", "1,5", "2", "3", "9" },
            Case { "frmVerpackungsarten", "0,5", "0,5", "0,5", "0,125" } }) {
        SCOPED_TRACE(std::string(c.window) + " " + c.l);
        open(QString::fromUtf8(c.window), true);
        type(QStringLiteral("txtDaten(4)"), QString::fromUtf8(c.l));
        type(QStringLiteral("txtDaten(5)"), QString::fromUtf8(c.b));
        type(QStringLiteral("txtDaten(6)"), QString::fromUtf8(c.h));
        // No save has taken place, so the volume has to be worked out as the dimensions are typed.
        EXPECT_EQ(text(QStringLiteral("txtDaten(7)")), QString::fromUtf8(c.volume));
        EXPECT_TRUE(shownMessages().isEmpty());
    }

    // Emptying a dimension: "0" for packing means, the last volume for packaging types.
    open(QStringLiteral("frmPackmittel"), true);
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("10"));
    type(QStringLiteral("txtDaten(5)"), QStringLiteral("20"));
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("30"));
    type(QStringLiteral("txtDaten(5)"), QString());
    // One empty factor resets the volume to a bare 0, without the two decimals used for a computed
    // volume.
    EXPECT_EQ(text(QStringLiteral("txtDaten(7)")), QStringLiteral("0"));
    type(QStringLiteral("txtDaten(5)"), QStringLiteral("2x")); // not a number while typing: no crash, "0"
    EXPECT_EQ(text(QStringLiteral("txtDaten(7)")), QStringLiteral("0"));

    open(QStringLiteral("frmVerpackungsarten"), true);
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("10"));
    type(QStringLiteral("txtDaten(5)"), QStringLiteral("20"));
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("30"));
    type(QStringLiteral("txtDaten(5)"), QString());
    EXPECT_EQ(text(QStringLiteral("txtDaten(7)")), QStringLiteral("6000"));
    // A minus sign typed first is no number: message 15, the entry kept, the volume kept.
    type(QStringLiteral("txtDaten(5)"), QStringLiteral("-"));
    EXPECT_EQ(shownMessages(), QStringList { critical(15) });
    EXPECT_EQ(text(QStringLiteral("txtDaten(5)")), QStringLiteral("-"));
    type(QStringLiteral("txtDaten(5)"), QStringLiteral("-2"));
    // -2 is a number, unlike the lone minus, so a different message applies. It must not reach the
    // product either: 10 × -2 × 30 would show -600.
    EXPECT_EQ(shownMessages(), QStringList { critical(22) });
    EXPECT_EQ(text(QStringLiteral("txtDaten(7)")), QStringLiteral("6000"));
}

// The saved volume is what the box showed; showing the row shows the stored volume.
TEST_F(GoodsRules, PackingMeansStoresTheShownVolumeAndZeroForEmptyBoxes)
{
    open(QStringLiteral("frmPackmittel"), true);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Rollbehälter"));
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("1,11"));
    type(QStringLiteral("txtDaten(5)"), QStringLiteral("1,11"));
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("1"));
    // 1,11 × 1,11 × 1 is 1,2321, shown as 1,23. The saved value must be that rounded 1.23, so
    // screen and row agree.
    ASSERT_EQ(text(QStringLiteral("txtDaten(7)")), QStringLiteral("1,23"));
    function(QStringLiteral("1"));
    ASSERT_EQ(shownMessages(), QStringList { info(0) });
    const qint64 id = range(QStringLiteral("Packm")).toLongLong();
    const db::RowSet rs = row(QStringLiteral("Packmittel"), QStringLiteral("PackmittelID"), id);
    EXPECT_EQ(rs.first().decimal(QStringLiteral("Volumen")), Decimal::fromDouble(1.23));
    EXPECT_EQ(rs.first().decimal(QStringLiteral("Laenge")), Decimal::fromDouble(1.11));
    EXPECT_EQ(rs.first().decimal(QStringLiteral("GewichtVoll")), Decimal::fromDouble(0.0)) << "an empty box stores 0";

    // A stored volume that the dimensions would not give is shown as stored.
    exec(QStringLiteral("UPDATE Packmittel SET Volumen = 5 WHERE Mandant = 1 AND PackmittelID = ?"), { id });
    open(QStringLiteral("frmPackmittel"), false);
    // The dimensions would give 1,23 and the row now says 5, so recalculating on loading would be
    // noticed. nav(3) goes to the last row, the one just created.
    nav(3);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QString::number(id));
    EXPECT_EQ(ui::TextBox::parseDecimal(text(QStringLiteral("txtDaten(7)"))), Decimal(5));
}

// A mark's picture chosen in the file chooser is shown at once, saved into the row and shown
// again from the row when the row is shown.
TEST_F(GoodsRules, MarkPictureChosenInTheFileChooserIsShownAndComesBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A real image is written first because the window has to read and display it; the ASSERT
    // below ends the test if the BMP cannot be saved.
    const QString file = dir.filePath(QStringLiteral("flamme.bmp"));
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file, "BMP"));

    for (const char* name : { "frmGefahrstoffkennzeichen", "frmGefahrgutkennzeichen" }) {
        SCOPED_TRACE(name);
        const QString windowName = QString::fromUtf8(name);
        // Both windows share the GefahrKennzeichen type and the steps; this flag picks what
        // differs, the lock on the path box and the name of the number range.
        const bool stoff = windowName == u"frmGefahrstoffkennzeichen";
        open(windowName, true);
        auto* marks = qobject_cast<codetables::GefahrKennzeichen*>(window.get());
        ASSERT_NE(marks, nullptr);
        EXPECT_EQ(box(QStringLiteral("txtDaten(4)"))->isLocked(), stoff) << "only the dangerous-goods path can be typed";
        type(QStringLiteral("txtDaten(1)"), QStringLiteral("Flamme"));
        type(QStringLiteral("txtDaten(2)"), QStringLiteral("Entzündbar"));
        dialogs.answerFile(file);
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdSearch")), Qt::LeftButton);
        EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QFileInfo(file).absoluteFilePath());
        EXPECT_TRUE(marks->zeigtBild());
        function(QStringLiteral("1"));
        ASSERT_EQ(shownMessages(), QStringList { info(0) });
        const qint64 id = range(stoff ? QStringLiteral("GefaS") : QStringLiteral("GefaG")).toLongLong();

        // Shown again in edit mode; a cancelled chooser keeps the picture.
        open(windowName, false);
        // Taken again because the earlier pointer belongs to the window of the first open().
        marks = qobject_cast<codetables::GefahrKennzeichen*>(window.get());
        search.answerSearch(QString::number(id));
        function(QStringLiteral("5"));
        ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QString::number(id));
        EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QFileInfo(file).absoluteFilePath());
        EXPECT_TRUE(marks->zeigtBild());
        // An empty file name stands for a cancelled chooser. It must not be taken as a new path,
        // or the picture on screen would be lost.
        dialogs.answerFile(QString());
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdSearch")), Qt::LeftButton);
        EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QFileInfo(file).absoluteFilePath());
        EXPECT_TRUE(marks->zeigtBild());
    }
}

// A row without a stored picture shows none, whatever its path names (a missing file, a
// network share), and the row still saves.
TEST_F(GoodsRules, MarkWithoutReadablePictureShowsNone)
{
    // A local file that does not exist, then the same network share written with backslashes and
    // with slashes, because both spellings name a share.
    for (const char* path : { "/nicht/vorhanden.bmp", "\\\\server\\freigabe\\flamme.bmp", "//server/freigabe/flamme.bmp" }) {
        SCOPED_TRACE(path);
        // Clearing the table frees key 1 for the next round and makes the inserted row the one
        // shown on opening.
        exec(QStringLiteral("DELETE FROM Gefahrgutkennzeichen"));
        exec(QStringLiteral("INSERT INTO Gefahrgutkennzeichen (Mandant, GefahrgutID, Gefahrgut, Beschreibung, Bild) "
                            "VALUES (1, 1, 'Klasse 1', 'Explosiv', ?)"),
            { QString::fromUtf8(path) });
        open(QStringLiteral("frmGefahrgutkennzeichen"), false);
        auto* marks = qobject_cast<codetables::GefahrKennzeichen*>(window.get());
        // The path stays readable even though no picture is shown, and the save that follows
        // changes only the description.
        EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QString::fromUtf8(path));
        EXPECT_FALSE(marks->zeigtBild());
        type(QStringLiteral("txtDaten(2)"), QStringLiteral("Explosive Stoffe"));
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { info(1) });
    }
}
