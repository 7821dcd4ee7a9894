// The bill-of-materials window driven as a person drives it, checked in the database: the head
// with its key, picture and change reason, the positions and work steps written line by line,
// the print of one version and variant, and the delete of a head with its lines.
#include "articles/stueckliste/frmStueckliste.h"
#include "articles/stueckliste/modStueckliste.h"
#include "codetables/CodeTableFixture.h"
#include "printing/PrintContext.h"
#include "printing/ReportCommands.h"
#include "printing/engine/DisplayList.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace tarvik;
using namespace tarvik::articles;
namespace mod = tarvik::articles::modStueckliste;

namespace {

// Drives the bill-of-materials window through its boxes, buttons and function numbers and compares
// the stored heads, positions and work steps with expected texts. The constructor lays down the
// articles and the work plan; oeffnen shows a fresh window and diverts its printing into gedruckt;
// kopf fills the head fields. Lines are written under the number, version and variant in those
// head fields, whether or not the head is saved yet, so the order of typing and pressing decides
// where a line lands. Expected message lists start after the last call of shownMessages, which
// hands out what has gathered since.
class Stueckliste : public test::CodeTableTest {
protected:
    Stueckliste()
    {
        // Inserted only when client 1 is missing, so a row that is already there is neither
        // doubled nor changed.
        exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) SELECT 1, 'Tarvik Handel GmbH' WHERE NOT EXISTS "
                            "(SELECT 1 FROM Mandantenstamm WHERE Mandant = 1)"));
        // The placeholders are, in order, number, short name, the bill flag, the raw-material flag
        // and the unit. A-100 and 00123 can head a bill, R-1 and R-7 can stand in one.
        const QString artikel = QStringLiteral(
            "INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, StuecklisteJN, RohstoffJN, MengeneinheitID) "
            "VALUES (1, ?, ?, ?, ?, ?)");
        exec(artikel, { QStringLiteral("A-100"), QStringLiteral("Montagesatz"), 1, 0, 1 });
        exec(artikel, { QStringLiteral("00123"), QStringLiteral("Sondersatz"), 1, 0, 1 });
        exec(artikel, { QStringLiteral("R-1"), QStringLiteral("Schraube"), 0, 1, 1 });
        // Its unit 7 differs from the unit 1 of the others, so a unit taken over from the article
        // can be told from one left in the box.
        exec(artikel, { QStringLiteral("R-7"), QStringLiteral("Granulat"), 0, 1, 7 });
        // The durations, persons and costs differ from each other, so a value copied from the
        // wrong column of the plan would show.
        exec(QStringLiteral("INSERT INTO Arbeitsplaene (Mandant, ArbeitsplanID, Arbeitsplan, DauerVorbereitung, DauerNachEnde, "
                            "DauerGesamt, AnzahlPersonen, ZusatzKosten) VALUES (1, 3, 'Montage', 5, 10, 45, 2, 12.5)"));
    }

    // Opens a new window each time, so nothing typed earlier carries over; what is in the database
    // does. gruende switches on the question for a change reason.
    frmStueckliste& oeffnen(bool anlegen, bool gruende = false)
    {
        auto& w = show(new frmStueckliste(context()), QStringLiteral("frmStueckliste"), anlegen, gruende);
        // Lets the reports read the test's own database. APrintFailureIsReported puts other
        // commands in their place.
        w.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
        w.druckEinrichten = [this](printing::PrintContext& ctx) {
            // Stands in for the printer: the document is copied into the fixture, where it can be
            // examined after the call, and success is reported to the window.
            ctx.drucken = [this](const printing::engine::Document& doc, const printing::engine::PrintOptions&) {
                gedruckt.push_back(doc);
                return printing::engine::PrintOutcome::Printed;
            };
        };
        return w;
    }
    // The cast to a reference throws std::bad_cast when another window is open, so a mix-up does
    // not go unnoticed.
    frmStueckliste& fenster() { return dynamic_cast<frmStueckliste&>(*window); }

    // The head fields of a bill with what a save needs.
    void kopf(const QString& nummer, const QString& version, const QString& variante)
    {
        set(QStringLiteral("cmbStueckliste"), nummer);
        // An empty version or variant is allowed here; saving then puts in 1 and A.
        type(QStringLiteral("txtDaten(10)"), version);
        type(QStringLiteral("txtDaten(11)"), variante);
        type(QStringLiteral("txtDaten(1)"), QStringLiteral("Montagesatz komplett"));
        set(QStringLiteral("cmbMengeneinheit"), QStringLiteral("1"));
        type(QStringLiteral("txtDaten(3)"), QStringLiteral("1"));
        // Typed with a decimal comma and stored as the set-up quantity 0.5.
        type(QStringLiteral("txtDaten(4)"), QStringLiteral("0,5"));
    }

    // Positions as "version variant position raw-material quantity unit remark", work steps as
    // "version variant step plan persons duration costs remark" (Null as "-").
    QStringList positionen()
    {
        // Reads without any filter, so a line written under a wrong key shows up as well. The bill
        // number sorts the lines but is not part of the text. Trimming removes the blank that an
        // empty remark leaves at the end.
        QStringList out;
        for (const db::Row r : db().query(QStringLiteral(
                 "SELECT Version, Variante, StuecklistenPosition, RohstoffNr, Menge, MengeneinheitID, Bemerkungen FROM "
                 "StuecklistenPosition ORDER BY StuecklistenNr, Version, Variante, StuecklistenPosition")))
            out << QStringLiteral("%1%2 %3 %4 %5 %6 %7")
                       .arg(r.text(QStringLiteral("Version")), r.text(QStringLiteral("Variante")),
                           r.text(QStringLiteral("StuecklistenPosition")), r.text(QStringLiteral("RohstoffNr")),
                           Decimal::fromVariant(r.value(QStringLiteral("Menge")))->toString(),
                           r.text(QStringLiteral("MengeneinheitID")), r.text(QStringLiteral("Bemerkungen")))
                       .trimmed();
        return out;
    }
    QStringList schritte()
    {
        QStringList out;
        // Writes Null as "-", which keeps it apart from an empty text in the expected lines.
        const auto t = [](const db::Row& r, const char* c) {
            return r.isNull(QString::fromLatin1(c)) ? QStringLiteral("-") : r.text(QString::fromLatin1(c));
        };
        for (const db::Row r : db().query(QStringLiteral(
                 "SELECT Version, Variante, ArbeitsPosition, ArbeitsplanID, AnzahlPersonen, DauerGesamt, Zusatzkosten, "
                 "Bemerkungen FROM StuecklistenArbeitsplan ORDER BY StuecklistenNr, Version, Variante, ArbeitsPosition")))
            out << QStringLiteral("%1%2 %3 %4 %5 %6 %7 %8")
                       .arg(t(r, "Version"), t(r, "Variante"), t(r, "ArbeitsPosition"), t(r, "ArbeitsplanID"),
                           t(r, "AnzahlPersonen"), Decimal::fromVariant(r.value(QStringLiteral("DauerGesamt")))->toString(),
                           Decimal::fromVariant(r.value(QStringLiteral("Zusatzkosten")))->toString(), t(r, "Bemerkungen"));
        return out;
    }
    // Finds the head of A-100 by its variant alone, so a test may store just one version for each
    // variant it asks for. The row set is kept in a member so it lives on after the return; the
    // next call replaces it.
    db::Row kopfzeile(const QString& variante)
    {
        kopfzeilen = db().query(QStringLiteral("SELECT * FROM Stuecklistenkopf WHERE Mandant = 1 AND StuecklistenNr = 'A-100' "
                                               "AND Variante = ?"),
            { variante });
        EXPECT_EQ(kopfzeilen.size(), 1) << variante.toStdString();
        return kopfzeilen.first();
    }
    // Makes a one-coloured picture file. BMP keeps the colours exactly, so a single pixel can be
    // compared without tolerance.
    static QString bild(const QString& pfad, Qt::GlobalColor farbe)
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(farbe);
        EXPECT_TRUE(image.save(pfad, "BMP"));
        return pfad;
    }
    // One pixel is enough because the test pictures have one colour. Call it only while a picture
    // is shown; the case without one is checked with isNull.
    QColor angezeigt() { return fenster().angezeigtesBild().toImage().pixelColor(2, 2); }

    db::RowSet kopfzeilen;
    std::vector<printing::engine::Document> gedruckt;
    // The folder and the pictures in it are removed together with the fixture.
    QTemporaryDir ordner;
};

} // namespace

TEST(StuecklisteRegeln, KeyPartsAndLineNumbersAreReadStrictly)
{
    // Each text goes through three readers, and an empty optional means that this reader refuses
    // it. "2" is a version and a line number but no variant; "b" is a variant only and comes back
    // as a capital.
    struct Fall {
        const char* text;
        std::optional<qint32> version;
        std::optional<QString> variante;
        std::optional<qint32> zeile;
    };
    const QString A = QStringLiteral("A");
    // Empty and blank texts fall back to version 1 and variant A, but a line number has no
    // fallback. Further down, 2147483648 is refused because it is one more than a qint32 can hold.
    const Fall faelle[] = {
        { "", 1, A, std::nullopt }, { "  ", 1, A, std::nullopt }, { "2", 2, std::nullopt, 2 },
        { "b", std::nullopt, QStringLiteral("B"), std::nullopt }, { "Z", std::nullopt, QStringLiteral("Z"), std::nullopt },
        { "1,5", std::nullopt, std::nullopt, std::nullopt }, { "0", std::nullopt, std::nullopt, std::nullopt },
        { "-3", std::nullopt, std::nullopt, std::nullopt }, { "AB", std::nullopt, std::nullopt, std::nullopt },
        { "Ä", std::nullopt, std::nullopt, std::nullopt }, { "2147483648", std::nullopt, std::nullopt, std::nullopt },
        { "١", std::nullopt, std::nullopt, std::nullopt }, // an Arabic-Indic digit is no version
    };
    for (const Fall& f : faelle) {
        const QString t = QString::fromUtf8(f.text);
        EXPECT_EQ(mod::VersionLesen(t), f.version) << f.text;
        EXPECT_EQ(mod::VarianteLesen(t), f.variante) << f.text;
        EXPECT_EQ(mod::ZeilennummerLesen(t), f.zeile) << f.text;
    }

    // The number comes back through this parameter, while the return value says which kind of
    // entry it was.
    Decimal d;
    EXPECT_EQ(mod::ZahlLesen(QStringLiteral("1.234,5"), d), mod::Zahl::Gut);
    // A unit is a millionth: the dot is dropped as grouping, the comma is the decimal sign, and
    // 1234.5 becomes 1 234 500 000 units.
    EXPECT_EQ(d, Decimal::fromUnits(1'234'500'000));
    EXPECT_EQ(mod::ZahlLesen(QStringLiteral("12,50 €"), d), mod::Zahl::Gut);
    // Empty is a result of its own and not an error, so a field that may stay empty can be told
    // from a wrong entry.
    EXPECT_EQ(mod::ZahlLesen(QString(), d), mod::Zahl::Leer);
    EXPECT_EQ(mod::ZahlLesen(QStringLiteral("zwei"), d), mod::Zahl::KeineZahl);
    // Kept apart from a text that is no number because the window answers them differently, with
    // message 22 here and message 15 there.
    EXPECT_EQ(mod::ZahlLesen(QStringLiteral("-1"), d), mod::Zahl::Negativ);
}

TEST_F(Stueckliste, HeadKeyReasonAndPicture)
{
    oeffnen(true, true);
    EXPECT_EQ(fenster().intFunktionsbox, 45);
    // Create mode offers five entries, so a number does not mean the same in both modes: 5 prints
    // here and searches in edit mode.
    EXPECT_EQ(ids(QStringLiteral("cmbFunktion")), (QStringList { "1", "2", "3", "4", "5" }));

    // Empty version and variant are saved as the "1" and "A" they show; the reason is asked.
    kopf(QStringLiteral("A-100"), QString(), QString());
    // Answers are queued before the function runs, because the question comes up while it is
    // running.
    search.answerReason(2);
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    db::Row r = kopfzeile(QStringLiteral("A"));
    EXPECT_EQ(r.integer(QStringLiteral("Version")), 1);
    EXPECT_EQ(r.integer(QStringLiteral("AenderungsgrundID")), 2);
    EXPECT_TRUE(r.isNull(QStringLiteral("Blob"))) << "saved without a file";
    EXPECT_EQ(r.text(QStringLiteral("Dateiname")), QString());
    // Without a file the name is stored as an empty text, while the picture column above is Null.
    EXPECT_FALSE(r.isNull(QStringLiteral("Dateiname")));
    // The "0,5" from kopf, counted in millionths: 500 000.
    EXPECT_EQ(Decimal::fromVariant(r.value(QStringLiteral("Ruestmenge"))), Decimal::fromUnits(500'000));
    EXPECT_EQ(text(QStringLiteral("txtDaten(10)")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(11)")), QStringLiteral("A"));

    // The variant box takes one letter and makes it a capital; a digit does not go in.
    QLineEdit* variante = box(QStringLiteral("txtDaten(11)"))->lineEdit();
    variante->clear();
    // Sent as key presses, so the box's own input filter takes part; type() below gets a digit
    // past it.
    QTest::keyClicks(variante, QStringLiteral("1"));
    EXPECT_EQ(variante->text(), QString());
    QTest::keyClicks(variante, QStringLiteral("b"));
    EXPECT_EQ(variante->text(), QStringLiteral("B"));
    // A digit that reaches the box all the same is refused: nothing is saved.
    type(QStringLiteral("txtDaten(11)"), QStringLiteral("1"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { critical(15) });
    // Still the one head saved before, so the refused entry left nothing behind.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Stuecklistenkopf")).toInt(), 1);
    type(QStringLiteral("txtDaten(11)"), QStringLiteral("b"));
    type(QStringLiteral("txtDaten(12)"), bild(ordner.filePath(QStringLiteral("blau.bmp")), Qt::blue));
    search.answerReason(3);
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    r = kopfzeile(QStringLiteral("B"));
    EXPECT_EQ(r.integer(QStringLiteral("AenderungsgrundID")), 3);
    QFile blau(ordner.filePath(QStringLiteral("blau.bmp")));
    ASSERT_TRUE(blau.open(QIODevice::ReadOnly));
    // The file's bytes are kept here as the yardstick for the stored picture, since the file
    // itself is deleted further down.
    const QByteArray gespeichert = blau.readAll();
    // Closed before the removal below, because Windows does not delete a file that is still open.
    blau.close();
    EXPECT_EQ(r.bytes(QStringLiteral("Blob")), gespeichert);

    // A change asks for no reason and leaves the one of the insert; the picture stays stored
    // when the file is gone and another file is chosen, only Dateiname changes.
    ASSERT_TRUE(QFile::remove(ordner.filePath(QStringLiteral("blau.bmp"))));
    oeffnen(false, true);
    EXPECT_EQ(fenster().intFunktionsbox, 46);
    EXPECT_TRUE(combo(QStringLiteral("cmbMandanten"))->isLocked() || !combo(QStringLiteral("cmbMandanten"))->isEnabled())
        << "the client combo is locked in edit mode";
    nav(3); // the last head: variant B
    ASSERT_EQ(text(QStringLiteral("txtDaten(11)")), QStringLiteral("B"));
    EXPECT_EQ(angezeigt(), QColor(Qt::blue)) << "the stored picture, decoded in memory";
    const QString rot = bild(ordner.filePath(QStringLiteral("rot.bmp")), Qt::red);
    // The next file dialog will return this path; pressing the button in the file name box opens
    // that dialog.
    dialogs.answerFile(rot);
    static_cast<ui::TextBox*>(box(QStringLiteral("txtDaten(12)")))->pressButton();
    EXPECT_EQ(text(QStringLiteral("txtDaten(12)")), rot);
    EXPECT_EQ(angezeigt(), QColor(Qt::red)) << "the chosen file is previewed";
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("mit Anleitung"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    // The two are the inserts of variants A and B. The save refused for its variant asked for
    // none, so entries are checked before the question is put.
    EXPECT_TRUE(search.asked().size() == 2) << "no reason asked for the change";
    r = kopfzeile(QStringLiteral("B"));
    EXPECT_EQ(r.integer(QStringLiteral("AenderungsgrundID")), 3);
    // The stored picture is still the blue one although the file name now points to the red file.
    EXPECT_EQ(r.bytes(QStringLiteral("Blob")), gespeichert);
    EXPECT_EQ(r.text(QStringLiteral("Dateiname")), rot);
    EXPECT_EQ(angezeigt(), QColor(Qt::red)) << "the file of this workstation goes first";

    // The first head moved to shows its own (empty) remarks and no picture.
    nav(0);
    EXPECT_EQ(text(QStringLiteral("txtDaten(11)")), QStringLiteral("A"));
    EXPECT_TRUE(fenster().angezeigtesBild().isNull());
}

// The head's numbers are bound as the numbers they are, so both engines store them at the
// column's four places: typed with five, they are rounded half away from zero as PostgreSQL
// rounds on storing, never kept with the fifth place on SQLite.
TEST_F(Stueckliste, HeadNumbersAreStoredAtTheColumnsPlaces)
{
    oeffnen(true);
    kopf(QStringLiteral("A-100"), QString(), QString());
    // The fifth place is a 5 and rounds up, to 1.0001; 2,50005 likewise gives 2.5001, while
    // 100,00004 falls back to 100.
    type(QStringLiteral("txtDaten(3)"), QStringLiteral("1,00005"));
    type(QStringLiteral("txtDaten(5)"), QStringLiteral("2,50005"));
    type(QStringLiteral("txtDaten(8)"), QStringLiteral("100,00004"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    // The comparison is left to the database, so it tests the stored values and not a text already
    // rounded for display.
    const db::RowSet rs = db().query(QStringLiteral(
        "SELECT COUNT(*) FROM Stuecklistenkopf WHERE Mandant = 1 AND StuecklistenNr = 'A-100' AND Bezugsmenge = 1.0001 "
        "AND Standardpreis = 2.5001 AND MaxFertigungsMenge = 100"));
    EXPECT_EQ(db::values::integer(rs.first().value(0)), 1) << "every number at four places";
}

TEST_F(Stueckliste, LinesAreWrittenUnderTheKeyOfTheHeadFields)
{
    oeffnen(true);
    // The head is typed but never saved in this test; the lines below are stored all the same.
    kopf(QStringLiteral("A-100"), QStringLiteral("1"), QStringLiteral("A"));
    // One step: what is typed, which button is pressed, and what both tables and the messages must
    // then show. The steps build on each other's rows and box contents, so their order cannot be
    // changed.
    struct Schritt {
        const char* beschreibung;
        std::function<void()> eingaben;
        const char* knopf;
        QStringList positionen;
        QStringList schritte;
        QStringList meldungen;
    };
    const auto felder = [this](const char* pos, const char* rohstoff, const char* menge, const char* einheit, const char* bem) {
        type(QStringLiteral("txtPos"), QString::fromUtf8(pos));
        set(QStringLiteral("cmbRohstoffNr"), QString::fromUtf8(rohstoff));
        type(QStringLiteral("txtMenge"), QString::fromUtf8(menge));
        set(QStringLiteral("cmbMengeneinheitB"), QString::fromUtf8(einheit));
        type(QStringLiteral("txtBemerkung"), QString::fromUtf8(bem));
    };
    const auto arbeit = [this](const char* pos, const char* plan, const char* dauer, const char* kosten, const char* personen,
                            const char* bem) {
        type(QStringLiteral("txtAPos"), QString::fromUtf8(pos));
        // No plan means a combo without a value, which is stored as Null and reads "-" in the
        // expected lines.
        if (*plan)
            set(QStringLiteral("cmbArbeitsplan"), QString::fromUtf8(plan));
        else
            combo(QStringLiteral("cmbArbeitsplan"))->clearValue();
        type(QStringLiteral("txtDauer"), QString::fromUtf8(dauer));
        type(QStringLiteral("txtAKosten"), QString::fromUtf8(kosten));
        type(QStringLiteral("txtAPersonen"), QString::fromUtf8(personen));
        type(QStringLiteral("txtABemerkungen"), QString::fromUtf8(bem));
    };
    const QStringList v1 { "1A 1 R-1 2.5 1 oben" };
    const QStringList v1v2 { "1A 1 R-1 2.5 1 oben", "2A 1 R-7 4 7" };
    // Plan and persons left empty are Null, but empty costs are stored as 0.
    const QStringList step { "1A 1 - - 45 0 Sichtprüfung" };
    const std::vector<Schritt> ablauf {
        { "a new line before its head exists", [&] { felder("1", "R-1", "2", "1", "oben"); }, "cmdAdd", { "1A 1 R-1 2 1 oben" },
            {}, {} },
        { "the same number changes that line", [&] { felder("1", "R-1", "2,5", "1", "oben"); }, "cmdAdd", v1, {}, {} },
        { "a changed version writes under the new key",
            [&] {
                type(QStringLiteral("txtDaten(10)"), QStringLiteral("2"));
                felder("1", "R-7", "4", "7", "");
            },
            "cmdAdd", v1v2, {}, {} },
        { "a number that is no whole number", [&] { type(QStringLiteral("txtPos"), QStringLiteral("1,5")); }, "cmdAdd", v1v2, {},
            { critical(15) } },
        { "a negative quantity", [&] { felder("2", "R-1", "-1", "1", ""); }, "cmdAdd", v1v2, {}, { critical(22) } },
        { "a version that is no whole number", [&] { type(QStringLiteral("txtDaten(10)"), QStringLiteral("x")); }, "cmdAdd", v1v2,
            {}, { critical(15) } },
        { "Löschen for a missing number adds nothing",
            [&] {
                // Puts the version right again after the "x" of the step before. Version 2 has no
                // position 9, so no question is asked and no message appears.
                type(QStringLiteral("txtDaten(10)"), QStringLiteral("2"));
                felder("9", "R-1", "1", "1", "");
            },
            "cmdDelete", v1v2, {}, {} },
        { "Löschen for an existing number asks and deletes",
            [&] {
                // Only the number changes. With version 2 still in the head this means its
                // position 1, and the line with the same number in version 1 remains.
                type(QStringLiteral("txtPos"), QStringLiteral("1"));
                dialogs.answerYes(meldung(17));
            },
            "cmdDelete", v1, {}, { info(2) } },
        { "a work step without a plan and without costs",
            [&] {
                // Back to version 1, otherwise the work step would be stored under version 2.
                type(QStringLiteral("txtDaten(10)"), QStringLiteral("1"));
                arbeit("1", "", "45", "", "", "Sichtprüfung");
            },
            "cmdArbeitAdd", v1, step, {} },
        { "a work step with its plan and persons", [&] { arbeit("2", "3", "30", "7,5", "2", "Montage"); }, "cmdArbeitAdd", v1,
            { "1A 1 - - 45 0 Sichtprüfung", "1A 2 3 2 30 7.5 Montage" }, {} },
        { "a work step without remark is refused", [&] { arbeit("3", "", "5", "", "", ""); }, "cmdArbeitAdd", v1,
            { "1A 1 - - 45 0 Sichtprüfung", "1A 2 3 2 30 7.5 Montage" }, { critical(11) } },
        { "Löschen of a work step",
            [&] {
                type(QStringLiteral("txtAPos"), QStringLiteral("2"));
                dialogs.answerYes();
            },
            "cmdArbeitDel", v1, step, { info(2) } },
    };
    for (const Schritt& s : ablauf) {
        SCOPED_TRACE(s.beschreibung);
        s.eingaben();
        // A mouse click on the button itself, so the path from button to save is tested too.
        QTest::mouseClick(window->control<ui::CommandButton>(QString::fromLatin1(s.knopf)), Qt::LeftButton);
        EXPECT_EQ(positionen(), s.positionen);
        // Both tables are compared after each step, so a position button that touched the work
        // steps, or the other way round, would be caught.
        EXPECT_EQ(schritte(), s.schritte);
        EXPECT_EQ(shownMessages(), s.meldungen);
        // A queued yes that nobody asked for stays unused and fails here.
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }

    // The lists show the lines of the bill in the head fields; a click fills the edit fields.
    ui::ListView* mengen = window->control<ui::ListView>(QStringLiteral("lvMengen"));
    ASSERT_EQ(mengen->rowCount(), 1);
    EXPECT_EQ(mengen->rowTexts(0), (QStringList { "1", "R-1", "Schraube", "2,5", "St", "oben" }));
    // Puts other contents into the boxes first, so the values checked after the click can only
    // come from the chosen row.
    felder("", "R-7", "", "7", "x");
    Q_EMIT mengen->rowClicked(0);
    EXPECT_EQ(text(QStringLiteral("txtPos")), QStringLiteral("1"));
    EXPECT_EQ(combo(QStringLiteral("cmbRohstoffNr"))->value(), QStringLiteral("R-1"));
    EXPECT_EQ(text(QStringLiteral("txtMenge")), QStringLiteral("2,5"));
    EXPECT_EQ(combo(QStringLiteral("cmbMengeneinheitB"))->value(), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtBemerkung")), QStringLiteral("oben"));
    ui::ListView* arbeitsliste = window->control<ui::ListView>(QStringLiteral("lvArbeit"));
    ASSERT_EQ(arbeitsliste->rowCount(), 1);
    EXPECT_EQ(arbeitsliste->rowTexts(0).mid(0, 3), (QStringList { "1", "", "" })) << "no plan: empty ID and name";
    Q_EMIT arbeitsliste->rowClicked(0);
    // Choosing a step without a plan has to empty the combo, or the next save would give the step
    // a plan it never had.
    EXPECT_FALSE(combo(QStringLiteral("cmbArbeitsplan"))->hasValue());
    EXPECT_EQ(text(QStringLiteral("txtDauer")), QStringLiteral("45"));
    EXPECT_EQ(text(QStringLiteral("txtABemerkungen")), QStringLiteral("Sichtprüfung"));

    // Choosing a work plan copies its total duration, costs and persons.
    set(QStringLiteral("cmbArbeitsplan"), QStringLiteral("3"));
    // set() alone does not copy the plan's values; that happens on the clicked signal, sent here
    // by hand.
    Q_EMIT combo(QStringLiteral("cmbArbeitsplan"))->clicked();
    // Compared with the list's own cell, so the number format need not be repeated. The next check
    // makes sure that the two are not merely both empty.
    EXPECT_EQ(text(QStringLiteral("txtDauer")), combo(QStringLiteral("cmbArbeitsplan"))->currentCell(5));
    EXPECT_FALSE(text(QStringLiteral("txtDauer")).isEmpty());
    EXPECT_EQ(text(QStringLiteral("txtAPersonen")), QStringLiteral("2"));
}

TEST_F(Stueckliste, ALineChosenFromItsListIsChangedAsReadAndDeletedByTheNumberInItsBox)
{
    oeffnen(true);
    kopf(QStringLiteral("A-100"), QStringLiteral("1"), QStringLiteral("A"));
    function(QStringLiteral("1"));
    // Called for its effect: it discards the message of the save, so later comparisons start from
    // an empty list.
    shownMessages();
    const auto druecken = [this](const char* knopf) {
        QTest::mouseClick(window->control<ui::CommandButton>(QString::fromLatin1(knopf)), Qt::LeftButton);
    };
    // Two lines that differ in nothing but their number, so a change or delete that hits the wrong
    // one is visible.
    for (const char* pos : { "1", "2" }) {
        type(QStringLiteral("txtPos"), QString::fromLatin1(pos));
        set(QStringLiteral("cmbRohstoffNr"), QStringLiteral("R-1"));
        type(QStringLiteral("txtMenge"), QStringLiteral("2"));
        set(QStringLiteral("cmbMengeneinheitB"), QStringLiteral("1"));
        druecken("cmdAdd");
    }
    type(QStringLiteral("txtAPos"), QStringLiteral("1"));
    type(QStringLiteral("txtDauer"), QStringLiteral("10"));
    type(QStringLiteral("txtABemerkungen"), QStringLiteral("Prüfen"));
    druecken("cmdArbeitAdd");
    ASSERT_EQ(positionen(), (QStringList { "1A 1 R-1 2 1", "1A 2 R-1 2 1" }));

    // A line chosen in the list and changed in its boxes: that line, with its change columns.
    ui::ListView* mengen = window->control<ui::ListView>(QStringLiteral("lvMengen"));
    // The click fills the boxes and also fixes the line as it was read, which the save later
    // compares with the database.
    Q_EMIT mengen->rowClicked(0);
    type(QStringLiteral("txtMenge"), QStringLiteral("3,5"));
    druecken("cmdAdd");
    EXPECT_EQ(positionen(), (QStringList { "1A 1 R-1 3.5 1", "1A 2 R-1 2 1" }));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT AenderungsAnwender FROM StuecklistenPosition WHERE StuecklistenPosition = 1"))
                  .toString(),
        session.strAnwender);
    // The list is filled again after the save and shows the new quantity in German notation.
    EXPECT_EQ(mengen->rowTexts(0).value(3), QStringLiteral("3,5"));

    // Another workstation changed the line since it was chosen: message 4, nothing overwritten.
    exec(QStringLiteral("UPDATE StuecklistenPosition SET Menge = 5 WHERE StuecklistenPosition = 1"));
    // The window last saw 3.5 and the table now says 5. The save finds the difference and refuses,
    // so the 4 typed here is not written.
    type(QStringLiteral("txtMenge"), QStringLiteral("4"));
    druecken("cmdAdd");
    EXPECT_EQ(shownMessages(), QStringList { critical(4) });
    EXPECT_EQ(positionen(), (QStringList { "1A 1 R-1 5 1", "1A 2 R-1 2 1" }));

    // "Löschen" goes by the number in the box, not by the line chosen before it was typed over:
    // a number the bill has not asks nothing and deletes nothing.
    Q_EMIT mengen->rowClicked(0);
    type(QStringLiteral("txtPos"), QStringLiteral("7"));
    druecken("cmdDelete");
    EXPECT_EQ(positionen().size(), 2);
    EXPECT_EQ(shownMessages(), QStringList {});
    type(QStringLiteral("txtPos"), QStringLiteral("2"));
    dialogs.answerYes(meldung(17));
    druecken("cmdDelete");
    EXPECT_EQ(positionen(), (QStringList { "1A 1 R-1 5 1" }));
    EXPECT_EQ(shownMessages(), QStringList { info(2) });
    EXPECT_EQ(mengen->rowCount(), 1);

    // A work step chosen and changed; then the version typed and left: both lists show the
    // lines of version 2 (none), the boxes keep what they hold, and saving adds the step there.
    ui::ListView* arbeit = window->control<ui::ListView>(QStringLiteral("lvArbeit"));
    Q_EMIT arbeit->rowClicked(0);
    type(QStringLiteral("txtAKosten"), QStringLiteral("0,5"));
    druecken("cmdArbeitAdd");
    EXPECT_EQ(schritte(), (QStringList { "1A 1 - - 10 0.5 Prüfen" }));
    EXPECT_EQ(arbeit->rowTexts(0).value(6), QStringLiteral(",50")) << "the costs as \"#.00\" lists them";
    type(QStringLiteral("txtDaten(10)"), QStringLiteral("2"));
    // Leaving the box makes both lists follow the typed version.
    leave(QStringLiteral("txtDaten(10)"));
    EXPECT_EQ(mengen->rowCount(), 0);
    EXPECT_EQ(arbeit->rowCount(), 0);
    EXPECT_EQ(text(QStringLiteral("txtABemerkungen")), QStringLiteral("Prüfen"));
    // The step was chosen under version 1, but the head now says 2. The key no longer matches the
    // chosen line, so a second row is added and the first stays unchanged.
    druecken("cmdArbeitAdd");
    EXPECT_EQ(schritte(), (QStringList { "1A 1 - - 10 0.5 Prüfen", "2A 1 - - 10 0.5 Prüfen" }));
    EXPECT_EQ(arbeit->rowCount(), 1);
    EXPECT_EQ(shownMessages(), QStringList {});
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Stueckliste, ARawMaterialPresetsTheUnitOfItsIdAndTouchesNothingElse)
{
    // Only three units are offered when creating: unit 7 stands third in the list.
    exec(QStringLiteral("UPDATE Mengeneinheiten SET SperreJN = 1 WHERE Mandant = 1 AND MengeneinheitID NOT IN (4, 7, 13)"));
    oeffnen(true);
    // The list is not sorted by ID, so an ID used as a row number, or a row number as an ID, would
    // pick the wrong unit.
    ASSERT_EQ(ids(QStringLiteral("cmbMengeneinheitB")), (QStringList { "13", "4", "7" }));
    // The 99 serves as a marker in the boxes that choosing a raw material must leave alone.
    for (const char* f : { "txtDauer", "txtAKosten", "txtAPersonen", "txtMenge" })
        type(QString::fromLatin1(f), QStringLiteral("99"));
    set(QStringLiteral("cmbArbeitsplan"), QStringLiteral("3"));
    set(QStringLiteral("cmbRohstoffNr"), QStringLiteral("R-7"));
    // Sets off the preset: R-7 carries unit 7, so the unit combo has to change to 7 by ID.
    Q_EMIT combo(QStringLiteral("cmbRohstoffNr"))->clicked();
    EXPECT_EQ(combo(QStringLiteral("cmbMengeneinheitB"))->value(), QStringLiteral("7"));
    for (const char* f : { "txtDauer", "txtAKosten", "txtAPersonen", "txtMenge" })
        EXPECT_EQ(text(QString::fromLatin1(f)), QStringLiteral("99")) << f;
}

TEST_F(Stueckliste, PrintShowsTheChosenVersionAndVariantAndTheStoredPicture)
{
    // The picture is written to a file, read back as bytes and stored with the head; the file is
    // removed before printing, which leaves the stored bytes as the only source.
    const QString datei = bild(ordner.filePath(QStringLiteral("satz.bmp")), Qt::green);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const QString kopfSql = QStringLiteral(
        "INSERT INTO Stuecklistenkopf (Mandant, StuecklistenNr, Version, Variante, StuecklistenBezKurz, Bezugsmenge, "
        "Ruestmenge, MengeneinheitID, Dateiname, Blob) VALUES (1, 'A-100', ?, ?, ?, 1, 1, 1, ?, ?)");
    // Version 1 gets no picture. The variant is Null but still has the byte array type, so it is
    // bound as binary data.
    exec(kopfSql,
        { 1, QStringLiteral("A"), QStringLiteral("Erste Fassung"), QStringLiteral(""),
            QVariant(QMetaType(QMetaType::QByteArray)) });
    exec(kopfSql, { 2, QStringLiteral("B"), QStringLiteral("Zweite Fassung"), datei, bytes });
    const QString posSql = QStringLiteral(
        "INSERT INTO StuecklistenPosition (Mandant, StuecklistenNr, Version, Variante, StuecklistenPosition, RohstoffNr, "
        "Menge, MengeneinheitID) VALUES (1, 'A-100', ?, ?, ?, ?, ?, 1)");
    // A quantity of 100 in the other version would stand out at once: the printed total would be
    // 103,75 and not 3,75.
    exec(posSql, { 1, QStringLiteral("A"), 1, QStringLiteral("R-1"), QStringLiteral("100") });
    exec(posSql, { 2, QStringLiteral("B"), 1, QStringLiteral("R-1"), QStringLiteral("2.5") });
    exec(posSql, { 2, QStringLiteral("B"), 2, QStringLiteral("R-7"), QStringLiteral("1.25") });
    ASSERT_TRUE(QFile::remove(datei));

    oeffnen(false);
    // The search finds the first head of the number: version 1, variant A.
    nav(3);
    // In edit mode function 5 is the search. It starts from the last head, so the window has to
    // move back to version 1 for the check to pass.
    search.answerSearch(QStringLiteral("A-100"));
    function(QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Erste Fassung"));
    // One head further, to version 2 with variant B, which is the one to be printed.
    nav(2);
    ASSERT_EQ(text(QStringLiteral("txtDaten(1)")), QStringLiteral("Zweite Fassung"));

    function(QStringLiteral("7"));
    EXPECT_EQ(shownMessages(), QStringList {});
    ASSERT_EQ(gedruckt.size(), 1u);
    const printing::engine::Document& doc = gedruckt.back();
    // Gathered in the order of the document, so the comparison also covers the order of the
    // positions.
    QStringList rohstoffe, mengen;
    for (const printing::engine::Item* i : doc.itemsOf(QStringLiteral("Text2")))
        rohstoffe << i->text;
    for (const printing::engine::Item* i : doc.itemsOf(QStringLiteral("Text4")))
        mengen << i->text;
    EXPECT_EQ(rohstoffe, (QStringList { "R-1", "R-7" })) << "version 2's positions only";
    EXPECT_EQ(mengen, (QStringList { "2,50", "1,25" }));
    const std::vector<const printing::engine::Item*> summe = doc.itemsOf(QStringLiteral("Funktion1"));
    ASSERT_EQ(summe.size(), 1u);
    // 2.5 and 1.25 make 3.75, the total of the printed version alone.
    EXPECT_EQ(summe.front()->text, QStringLiteral("3,75"));
    const std::vector<const printing::engine::Item*> symbol = doc.itemsOf(QStringLiteral("Symbol2"));
    // front() below needs at least one item.
    ASSERT_FALSE(symbol.empty());
    EXPECT_EQ(symbol.front()->image.pixelColor(2, 2), QColor(Qt::green)) << "the stored picture for the missing file";

    // A bill without positions still prints its head; one that was never saved prints nothing.
    exec(QStringLiteral("DELETE FROM StuecklistenPosition"));
    function(QStringLiteral("7"));
    EXPECT_EQ(gedruckt.size(), 2u);
    // Variant C is only typed and has no stored head. Message 23 appears and the number of
    // documents stays at two.
    type(QStringLiteral("txtDaten(11)"), QStringLiteral("C"));
    function(QStringLiteral("7"));
    EXPECT_EQ(gedruckt.size(), 2u);
    // The recorded form is the text, a colon and the number of the icon, put together here for an
    // information message.
    EXPECT_EQ(shownMessages(), QStringList { meldung(23) + u':' + QString::number(int(ui::Icon::Information)) });
}

TEST_F(Stueckliste, APrintFailureIsReported)
{
    oeffnen(true);
    kopf(QStringLiteral("A-100"), QStringLiteral("1"), QStringLiteral("A"));
    function(QStringLiteral("1"));
    shownMessages();
    // Replaces the commands that oeffnen set up with ones made from the session, so that its
    // report connection matters.
    fenster().setBerichtsbefehle(std::make_unique<printing::ReportCommands>(session));
    session.strReportConnection.clear(); // no report connection: the command cannot run
    const qint64 vorher = logRows();
    // In create mode function 5 is the print.
    function(QStringLiteral("5"));
    // The failure is shown to the user and also leaves exactly one row in the log.
    EXPECT_EQ(logRows(), vorher + 1);
    EXPECT_EQ(dialogs.lastText(), meldung(1002));
    EXPECT_TRUE(gedruckt.empty());
}

TEST_F(Stueckliste, AHeadDeletedAndCreatedAgainShowsNoOldLines)
{
    oeffnen(true);
    kopf(QStringLiteral("A-100"), QStringLiteral("1"), QStringLiteral("A"));
    function(QStringLiteral("1"));
    type(QStringLiteral("txtPos"), QStringLiteral("1"));
    set(QStringLiteral("cmbRohstoffNr"), QStringLiteral("R-1"));
    type(QStringLiteral("txtMenge"), QStringLiteral("3"));
    set(QStringLiteral("cmbMengeneinheitB"), QStringLiteral("1"));
    QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAdd")), Qt::LeftButton);
    type(QStringLiteral("txtAPos"), QStringLiteral("1"));
    type(QStringLiteral("txtDauer"), QStringLiteral("10"));
    type(QStringLiteral("txtABemerkungen"), QStringLiteral("Prüfen"));
    QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdArbeitAdd")), Qt::LeftButton);
    // lines of another variant stay
    type(QStringLiteral("txtDaten(11)"), QStringLiteral("B"));
    // The boxes still hold position 1 with R-1 and 3, so pressing again stores the same line under
    // variant B, for which no head is saved.
    QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAdd")), Qt::LeftButton);
    ASSERT_EQ(positionen().size(), 2);
    ASSERT_EQ(schritte().size(), 1);

    // Edit mode opens on the one saved head, variant A, and lists its single position.
    oeffnen(false);
    ASSERT_EQ(window->control<ui::ListView>(QStringLiteral("lvMengen"))->rowCount(), 1);
    dialogs.answerYes(meldung(17));
    function(QStringLiteral("2"));
    // The delete takes the lines of variant A with the head and keeps the one of variant B, so it
    // goes by the whole key and not by the bill number.
    EXPECT_EQ(positionen(), QStringList { "1B 1 R-1 3 1" });
    EXPECT_EQ(schritte(), QStringList {});
    EXPECT_EQ(window->control<ui::ListView>(QStringLiteral("lvMengen"))->rowCount(), 0);
    EXPECT_EQ(window->control<ui::ListView>(QStringLiteral("lvArbeit"))->rowCount(), 0);

    oeffnen(true);
    kopf(QStringLiteral("A-100"), QStringLiteral("1"), QStringLiteral("A"));
    // Saves the same key once more. Lines left behind by the delete would now belong to the new
    // head and show up in the lists.
    function(QStringLiteral("1"));
    EXPECT_EQ(window->control<ui::ListView>(QStringLiteral("lvMengen"))->rowCount(), 0);
    EXPECT_EQ(window->control<ui::ListView>(QStringLiteral("lvArbeit"))->rowCount(), 0);
}

TEST_F(Stueckliste, ANumberThatIsNotPurelyDigitsKeepsItsSpelling)
{
    oeffnen(true);
    kopf(QStringLiteral("00123"), QString(), QString());
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    // Leading zeros are part of the number: read as an integer it would be 123 and no longer match
    // the article.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT StuecklistenNr FROM Stuecklistenkopf")).toString(), QStringLiteral("00123"));
    oeffnen(false);
    // The search has to find the head by the same spelling and put it back into the combo
    // unchanged.
    search.answerSearch(QStringLiteral("00123"));
    function(QStringLiteral("5"));
    EXPECT_EQ(combo(QStringLiteral("cmbStueckliste"))->value(), QStringLiteral("00123"));
}

TEST_F(Stueckliste, EnglishCaptionsAndFunctionEntries)
{
    // Set before the window is opened, because captions and function entries are taken from the
    // session's language.
    session.strSprache = QStringLiteral("GB");
    oeffnen(false);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bills of materials"));
    EXPECT_EQ(window->control<QLabel>(QStringLiteral("lblRohstoff"))->text(), QStringLiteral("Raw material"));
    EXPECT_EQ(window->control<ui::TabControl>(QStringLiteral("SSTab"))->tabText(2), QStringLiteral("Remarks / picture"));
    EXPECT_EQ(window->control<ui::ListView>(QStringLiteral("lvArbeit"))->headerText(5), QStringLiteral("Total duration"));
    ui::LookupCombo* funktionen = combo(QStringLiteral("cmbFunktion"));
    QStringList texte;
    for (int i = 0; i < funktionen->rowCount(); ++i)
        texte << funktionen->cell(i, funktionen->displayColumn());
    // The place in this list is the number the other tests pass in edit mode: 1 saves, 2 deletes,
    // 5 searches and 7 prints.
    EXPECT_EQ(texte,
        (QStringList { "Save", "Delete", "Mark mandatory fields", "Create documentation", "Search", "Print preview", "Print" }));
}
