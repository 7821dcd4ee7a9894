/*
 * Drives the maintenance windows of one group through their controls and checks the database rows
 * that result. A single table of cases feeds both tests: the parameterised one runs once per
 * window, the plain one loops over the same cases against the menu registry. In the first, one row
 * passes through every step, so each step needs the one before it: the create yields the key, and
 * the find, change, lock and delete then work on that key. Messages are compared after each save
 * and after the delete, while dialog and search answers are queued before the action that asks for
 * them.
 */
#include "codetables/Windows.h"
#include "goods_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::GoodsTest;

namespace {

// One window of the group: what a person types to make a valid row, and one change.
struct WindowCase {
    // Plain literals suffice for the names here, since they live as long as the program and stay
    // valid however often a case is copied. Each one passes through s() before it reaches a window
    // or a query.
    const char* window;
    const char* table;
    const char* keyColumn;
    // Name of the number range that hands out the window's keys. The test reads it before and
    // after the create to learn which key the new row got.
    const char* range;
    bool search; // edit kind 2: the row is found by the search
    // Applied in list order, so a case can choose a class before the group that belongs to it. The
    // prefix of the control name matters: after the find, names starting with "cmb" are compared
    // by id, the others as text boxes.
    QList<std::pair<QString, QString>> inputs; // control → text or combo id
    // Compared as text even where the column holds a key, so a chosen combo row is expected as
    // "900" or "4".
    const char* checkColumn; // a column the inputs fill
    QString checkValue; // what it holds after the create
    // A text box in every case, which is why the test can type into it directly. Its column may
    // differ from checkColumn: the languages case checks SprachKuerzel after the create and
    // Sprache after the change.
    const char* changeControl;
    QString changeValue; // typed for the change, then stored in changeColumn
    const char* changeColumn;
    // Complete SQL statements, run before the window opens so that its combos can offer the rows.
    // They use key 900, which the inputs then name as the combo id. Cases without such a need
    // leave the member out.
    QStringList prepare = {}; // rows the window needs first
};

// Decodes the literals as UTF-8, which the umlauts need: "Bündel" is seven bytes but six
// characters, and a byte-wise reading would give a different text from the one expected back.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

QList<WindowCase> cases()
{
    return {
        { "frmMengeneinheiten", "Mengeneinheiten", "MengeneinheitID", "Menge", false,
            { { s("txtDaten(2)"), s("Bund") }, { s("txtDaten(3)"), s("2,5") } }, "Mengeneinheit", s("Bund"), "txtDaten(2)",
            s("Bündel"), "Mengeneinheit" },
        { "frmPreiseinheiten", "Preiseinheiten", "PreiseinheitID", "Preis", false, { { s("txtDaten(1)"), s("50") } },
            "Preiseinheit", s("50"), "txtDaten(1)", s("500"), "Preiseinheit" },
        { "frmNenneinheiten", "Nenneinheiten", "NenneinheitID", "Nenne", false, { { s("txtDaten(1)"), s("DN 50") } },
            "Nenneinheit", s("DN 50"), "txtDaten(1)", s("DN 80"), "Nenneinheit" },
        { "frmSprachen", "Sprachen", "SpracheID", "Sprac", false,
            { { s("txtDaten(1)"), s("DK") }, { s("txtDaten(2)"), s("Dänisch") } }, "SprachKuerzel", s("DK"), "txtDaten(2)",
            s("Dänisch (Dansk)"), "Sprache" },
        { "frmLieferbedingungen", "Lieferbedingungen", "LieferbedingungID", "LiefB", false,
            { { s("cmbSprache"), s("900") }, { s("txtDaten(1)"), s("FCA Hamburg") } }, "SpracheID", s("900"), "txtDaten(1)",
            s("FCA Bremen"), "Lieferbedingung",
            { s("INSERT INTO Sprachen (Mandant, SpracheID, SprachKuerzel, Sprache) VALUES (1, 900, 'GB', 'Englisch')") } },
        { "frmWarenklassen", "Warenklassen", "WarenklasseID", "WarKl", false, { { s("txtDaten(1)"), s("Ersatzteile") } },
            "Warenklasse", s("Ersatzteile"), "txtDaten(1)", s("Verschleißteile"), "Warenklasse" },
        { "frmWarenhauptgruppen", "Warenhauptgruppen", "WarenhauptgruppeID", "WHaup", false,
            { { s("cmbWarenklasse"), s("1") }, { s("txtDaten(1)"), s("Getränke") } }, "WarenklasseID", s("1"), "txtDaten(1)",
            s("Heißgetränke"), "Warenhauptgruppe" },
        { "frmWarenuntergruppen", "Warenuntergruppen", "WarenuntergruppeID", "WUnt", false,
            { { s("cmbWarenklasse"), s("2") }, { s("cmbWarenhauptgruppe"), s("4") }, { s("txtDaten(1)"), s("Stahl") } },
            "WarenhauptgruppeID", s("4"), "txtDaten(1)", s("Edelstahl"), "Warenuntergruppe" },
        { "frmLagerklassen", "Lagerklassen", "LagerklasseID", "LagK", false, { { s("txtDaten(1)"), s("Freilager") } },
            "Lagerklasse", s("Freilager"), "txtDaten(1)", s("Freifläche"), "Lagerklasse" },
        { "frmLagerhauptgruppen", "Lagerhauptgruppen", "LagerhauptgruppeID", "LGHau", false,
            { { s("cmbLagerklasse"), s("2") }, { s("txtDaten(1)"), s("Kühlzelle 1") } }, "LagerklasseID", s("2"), "txtDaten(1)",
            s("Kühlzelle 2"), "Lagerhauptgruppe" },
        { "frmLageruntergruppen", "Lageruntergruppen", "LageruntergruppeID", "LGUnt", false,
            { { s("cmbLagerklasse"), s("4") }, { s("cmbLagerHauptgruppe"), s("900") }, { s("txtDaten(1)"), s("Säuren") } },
            "LagerhauptgruppeID", s("900"), "txtDaten(1)", s("Laugen"), "Lageruntergruppe",
            { s("INSERT INTO Lagerhauptgruppen (Mandant, LagerhauptgruppeID, Lagerhauptgruppe, LagerklasseID) "
                "VALUES (1, 900, 'Halle G', 4)") } },
        { "frmArtikelgruppen", "Artikelgruppen", "ArtikelgruppeID", "artGr", false, { { s("txtDaten(1)"), s("Werkzeuge") } },
            "Artikelgruppe", s("Werkzeuge"), "txtDaten(1)", s("Handwerkzeuge"), "Artikelgruppe" },
        { "frmDisposition", "Dispositionsschluessel", "DispositionsschluesselID", "Dispo", true,
            { { s("txtDaten(1)"), s("Bestellpunkt") } }, "Dispositionsschluessel", s("Bestellpunkt"), "txtDaten(1)",
            s("Bestellrhythmus"), "Dispositionsschluessel" },
        { "frmStuecklistenarten", "Stuecklistenarten", "StuecklistenArtID", "StkAr", true,
            { { s("txtDaten(1)"), s("Montage") }, { s("txtDaten(2)"), s("Montagestückliste") } }, "Beschreibung",
            s("Montagestückliste"), "txtDaten(1)", s("Fertigung"), "StuecklistenArt" },
        { "frmDarreichungsform", "Darreichungsformen", "DarreichungsformID", "Darre", true,
            { { s("txtDaten(1)"), s("Tablette") }, { s("cmbMengeneinheit"), s("1") } }, "MengeneinheitID", s("1"), "txtDaten(1)",
            s("Filmtablette"), "Darreichungsform" },
        { "frmGefahrstoffkennzeichen", "Gefahrstoffkennzeichen", "GefahrstoffID", "GefaS", true,
            { { s("txtDaten(1)"), s("Xn gesundheitsschädlich") }, { s("txtDaten(2)"), s("Altes Symbol") } }, "Gefahrstoff",
            s("Xn gesundheitsschädlich"), "txtDaten(2)", s("Altes Gefahrensymbol bis 2015"), "Beschreibung" },
        { "frmGefahrgutkennzeichen", "Gefahrgutkennzeichen", "GefahrgutID", "GefaG", true,
            { { s("txtDaten(1)"), s("Klasse 3") }, { s("txtDaten(2)"), s("Entzündbare flüssige Stoffe") } }, "Gefahrgut",
            s("Klasse 3"), "txtDaten(1)", s("Klasse 3 (ADR)"), "Gefahrgut" },
        { "frmGGVSVerpackungen", "GGVSVerpackungen", "GGVSVerpackungID", "GGVSV", true,
            { { s("txtDaten(1)"), s("1A1 Stahlfass") } }, "GGVSVerpackung", s("1A1 Stahlfass"), "txtDaten(1)", s("1A2 Stahlfass"),
            "GGVSVerpackung" },
        { "frmSondervorschriften", "Sondervorschriften", "SondervorschriftID", "GGVSS", false,
            { { s("txtDaten(1)"), s("640") }, { s("txtDaten(2)"), s("Klassifizierungscode") } }, "VorschriftNr", s("640"),
            "txtDaten(1)", s("663"), "VorschriftNr" },
        { "frmPackmittel", "Packmittel", "PackmittelID", "Packm", false,
            { { s("txtDaten(1)"), s("Halbpalette") }, { s("txtDaten(4)"), s("80") }, { s("txtDaten(5)"), s("60") },
                { s("txtDaten(6)"), s("14,4") } },
            "Packmittel", s("Halbpalette"), "txtDaten(1)", s("Düsseldorfer Palette"), "Packmittel" },
        { "frmVerpackungsarten", "Verpackungsarten", "VerpackungsartID", "VPArt", false,
            { { s("txtDaten(1)"), s("Schrumpffolie") } }, "Verpackungsart", s("Schrumpffolie"), "txtDaten(1)", s("Stretchfolie"),
            "Verpackungsart" },
        { "frmTransportarten", "Transportarten", "TransportartID", "TrArt", true,
            { { s("txtDaten(1)"), s("LKW") }, { s("txtDaten(2)"), s("Sattelzug 40 t") }, { s("txtDaten(4)"), s("24000") },
                { s("cmbMengeneinheit"), s("2") }, { s("txtDaten(5)"), s("1,2") }, { s("cmbWahrung"), s("900") } },
            "WaehrungsID", s("900"), "txtDaten(1)", s("Gliederzug"), "Transportart",
            { s("INSERT INTO Waehrungen (Mandant, WaehrungsID, Waehrung) VALUES (1, 900, 'Test-Euro')") } },
    };
}

// WithParamInterface adds the parameter to the existing fixture, so GoodsTest itself stays free of
// parameters and can also serve the TEST_F at the end.
class GoodsWindows : public GoodsTest, public ::testing::WithParamInterface<WindowCase> { };

} // namespace

// Create, find, change, lock and delete a row, every step through the window's controls.
TEST_P(GoodsWindows, CreateFindChangeLockAndDelete)
{
    const WindowCase& c = GetParam();
    for (const QString& sql : c.prepare)
        exec(sql);
    const QString table = s(c.table);
    const QString keyColumn = s(c.keyColumn);
    // Must be read before the create, as the expected key is derived from it: a range at 41 means
    // the new row gets 42 and the range then holds 42.
    const qint64 before = range(s(c.range)).toLongLong();

    // Create.
    open(s(c.window), true);
    EXPECT_EQ(window->intFunktionsbox, 1);
    for (const auto& [control, value] : c.inputs)
        set(control, value);
    // One second of slack keeps the comparison valid if the stored time has lost its fraction.
    // With a clock at 10:00:00.7 and a stored 10:00:00, start is 09:59:59.7 and still not later.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    function(QStringLiteral("1"));
    ASSERT_EQ(shownMessages(), QStringList { info(0) });
    const qint64 id = before + 1;
    EXPECT_EQ(range(s(c.range)).toLongLong(), id) << "the range holds the new key";
    {
        const db::RowSet rs = row(table, keyColumn, id);
        // Has to be an ASSERT, because first() below needs a row.
        ASSERT_EQ(rs.size(), 1);
        const db::Row r = rs.first();
        EXPECT_EQ(r.text(s(c.checkColumn)), c.checkValue);
        EXPECT_EQ(r.text(QStringLiteral("Anwender")), QStringLiteral("mueller"));
        EXPECT_GE(r.date(QStringLiteral("DatumAnlage")), start);
        EXPECT_TRUE(r.isNull(QStringLiteral("DatumAenderung")));
        EXPECT_FALSE(r.boolean(QStringLiteral("SperreJN")));
    }
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QString::number(id));

    // Find it in edit mode.
    open(s(c.window), false);
    EXPECT_EQ(window->intFunktionsbox, c.search ? 2 : 36);
    if (c.search) {
        // The answer is queued first because function 5 runs the search at once. It picks the new
        // row by its key.
        search.answerSearch(QString::number(id));
        function(QStringLiteral("5"));
        ASSERT_EQ(search.asked().size(), 1);
        EXPECT_EQ(search.asked().at(0).strTabelle, QStringLiteral("dbo.") + table);
    } else {
        // No search here: the move itself has to end on the new row, which the check of
        // txtDaten(0) below confirms.
        nav(3);
    }
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QString::number(id));
    for (const auto& [control, value] : c.inputs) {
        // Combos must return the exact id. Text boxes only have to be filled, so the test does not
        // depend on how an input such as "2,5" or "14,4" is displayed after loading.
        if (control.startsWith(u"cmb"))
            EXPECT_EQ(combo(control)->value(), value) << control.toStdString();
        else
            EXPECT_FALSE(text(control).isEmpty()) << control.toStdString();
    }

    // Change.
    type(s(c.changeControl), c.changeValue);
    function(QStringLiteral("1"));
    // Exactly one message is expected, so those of earlier steps must not carry over into this
    // list. Code 0 stands after a create, 1 after a change and 2 after a delete.
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    {
        const db::RowSet rs = row(table, keyColumn, id);
        ASSERT_EQ(rs.size(), 1);
        EXPECT_EQ(rs.first().text(s(c.changeColumn)), c.changeValue);
        EXPECT_EQ(rs.first().text(QStringLiteral("AenderungsAnwender")), QStringLiteral("mueller"));
        EXPECT_TRUE(rs.first().date(QStringLiteral("DatumAenderung")).isValid());
    }

    // Lock.
    clickLock();
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    {
        const db::RowSet rs = row(table, keyColumn, id);
        EXPECT_TRUE(rs.first().boolean(QStringLiteral("SperreJN")));
        EXPECT_TRUE(rs.first().date(QStringLiteral("DatumSperre")).isValid());
    }

    // Delete.
    dialogs.answerYes(meldung(17));
    function(QStringLiteral("2"));
    EXPECT_EQ(shownMessages(), QStringList { info(2) });
    EXPECT_EQ(row(table, keyColumn, id).size(), 0);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The window name becomes the test name, so a failure names its window. GoogleTest accepts only
// letters, digits and underscores there and needs each name to be unique, which a new case must
// respect.
INSTANTIATE_TEST_SUITE_P(All, GoodsWindows, ::testing::ValuesIn(cases()),
    [](const ::testing::TestParamInfo<WindowCase>& p) { return std::string(p.param.window); });

// The menu's registry offers every window of the group under its system name, and each entry
// makes that window.
TEST_F(GoodsTest, EveryWindowIsOfferedUnderItsName)
{
    // Held in a local list because the iterators below point into it; a second call of windows()
    // would return another list whose end() could not be compared with them.
    const QList<services::frame::WindowEntry> entries = codetables::windows();
    for (const WindowCase& c : cases()) {
        const auto it = std::find_if(
            entries.begin(), entries.end(), [&](const services::frame::WindowEntry& e) { return e.name == s(c.window); });
        ASSERT_NE(it, entries.end()) << c.window;
        services::frame::WindowContext context { session, dialogs, search, {}, nullptr };
        // The unique_ptr owns the window, so each one is destroyed before the next is made. It is
        // only created, not opened: name and table must already be set at that point.
        std::unique_ptr<services::frame::MaintenanceWindow> made(it->create(context));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->objectName(), s(c.window));
        EXPECT_EQ(made->settings().table, s(c.table));
    }
}
