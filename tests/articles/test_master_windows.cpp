// Work plans, batch keys and dangerous-goods classifications: the three master windows that bills
// of materials and articles choose from.
#include "articles/Windows.h"
#include "articles/modChargenschluessel.h"
#include "articles/stammdaten/frmArbeitsplaene.h"
#include "articles/stammdaten/frmChargenschluessel.h"
#include "articles/stammdaten/frmGGVSKlassifizierung.h"
#include "codetables/CodeTableFixture.h"
#include "services/frame/RecordRows.h"
#include "services/modNummerkreise.h"
#include "support/OwnConnections.h"

#include <QSet>
#include <mutex>

using namespace tarvik;
using tarvik::test::CodeTableTest;

namespace {

// Drives three master-data windows as a user would and checks what they leave in the database. The
// fixture finds a window by its registered name and shows it in create or edit mode; the tests
// type into its boxes, run a function and compare the recorded dialog messages and the stored
// rows. Batch keys are also followed into the number service, because window and service work on
// the same counter column. Rows that other tables name must survive a delete. The last test leaves
// the windows out and saves through their declarations from four connections at once.
class MasterWindows : public CodeTableTest {
protected:
    MasterWindows() { mandantAnlegen(); } // the client company whose numbers the windows draw
    // Looks the window up in articles::windows(), so a missing or renamed entry fails the test
    // with that name. The flag picks create mode (true) or edit mode (false).
    services::frame::MaintenanceWindow& open(const QString& name, bool anlegen)
    {
        for (const services::frame::WindowEntry& entry : articles::windows())
            if (entry.name == name)
                return show(entry.create(context()), name, anlegen);
        throw std::runtime_error("no window " + name.toStdString());
    }
    // Fetches a message text by its number for the current session, so the expectations name
    // numbers and do not repeat the wording.
    QString meldung(int n) { return services::modLogbuch::Meldung(session, db(), n); }
    // Table and column names cannot be bound as parameters, so they go into the SQL text and have
    // to be literals from the tests; the id is bound. The set can be empty, so be sure of the row
    // before calling first().
    db::RowSet row(const char* table, const char* key, qint64 id)
    {
        return db().query(QStringLiteral("SELECT * FROM %1 WHERE Mandant = 1 AND %2 = ?")
                              .arg(QString::fromLatin1(table), QString::fromLatin1(key)),
            { id });
    }
    // Writes a key directly, with year and month switched on. wertVon is the counter itself: a key
    // written with 100 stands at 101 after one number is drawn.
    void batchKey(qint64 id, qint64 wertVon)
    {
        exec(QStringLiteral("INSERT INTO Chargenschluessel (Mandant, ChargeID, Charge, WertVon, WertBis, Trennzeichen, JahrJN, "
                            "MonatJN) VALUES (1, ?, 'Standard', ?, 999999, '-', 1, 1)"),
            { id, wertVon });
    }
};

} // namespace

TEST(BatchKeyExample, FlagsPutYearAndMonthBeforeTheStartValue)
{
    const QDate march(2026, 3, 14);
    using articles::modChargenschluessel::Beispiel;
    // The example writes the month without a leading zero, 3 and not 03, and shows the start value
    // as given.
    EXPECT_EQ(Beispiel(true, true, QStringLiteral("-"), QStringLiteral("100"), march), QStringLiteral("2026-3-100"));
    EXPECT_EQ(Beispiel(true, false, QStringLiteral("/"), QStringLiteral("7"), march), QStringLiteral("2026/7"));
    EXPECT_EQ(Beispiel(false, true, QStringLiteral("-"), QStringLiteral("7"), march), QStringLiteral("3-7"));
    // With neither flag there is nothing to separate, so the separator passed in does not appear.
    EXPECT_EQ(Beispiel(false, false, QStringLiteral("-"), QStringLiteral("7"), march), QStringLiteral("7"));
}

TEST_F(MasterWindows, BatchKeySavedFromTheWindowGivesTheServicesFirstNumber)
{
    open(QStringLiteral("frmChargenschluessel"), true);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Jahr-Monat"));
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("100"));
    type(QStringLiteral("txtDaten(5)"), QStringLiteral("999999"));
    check(QStringLiteral("chkJahrJN"))->click();
    check(QStringLiteral("chkMonatJN"))->click();

    // A flag without separator: the separator is mandatory, nothing is written.
    window->Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) });
    EXPECT_TRUE(db().query(QStringLiteral("SELECT * FROM Chargenschluessel")).isEmpty());

    // Drops the refusal from the record, so the next comparison sees the messages of the second
    // save alone.
    dialogs.clear();
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("-"));
    const QDate heute = QDate::currentDate();
    // The window builds its example with today's date as soon as the separator is there, before
    // anything is saved. On a day in March 2026 it reads 2026-3-100.
    EXPECT_EQ(text(QStringLiteral("txtDaten(7)")), QStringLiteral("%1-%2-100").arg(heute.year()).arg(heute.month()));
    window->Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });

    db::UnitOfWork unit(db());
    // A fixed date keeps the expected text stable. The service counts up before it hands a number
    // out, so a start value of 100 gives 101, and it writes the month with two digits, unlike the
    // example.
    EXPECT_EQ(services::modNummerkreise::ZieheNaechsteNummerCharge(session, unit, 1, QDate(2026, 3, 14)),
        QStringLiteral("2026-03-101"));
    unit.commit();
}

TEST_F(MasterWindows, EditSaveLeavesTheCounterTheServiceAdvanced)
{
    batchKey(1, 100);
    open(QStringLiteral("frmChargenschluessel"), false);
    EXPECT_FALSE(box(QStringLiteral("txtDaten(4)"))->isEnabled()) << "the start value is locked in edit mode";
    {
        // A receipt takes a batch number while the window shows the key.
        db::UnitOfWork unit(db());
        // The returned number is of no interest; the call is made to move WertVon from 100 to 101.
        services::modNummerkreise::ZieheNaechsteNummerCharge(session, unit, 1);
        // Committed before the window saves, so the window was loaded with 100 while the table
        // already says 101.
        unit.commit();
    }
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Umbenannt"));
    window->Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    const db::RowSet r = row("Chargenschluessel", "ChargeID", 1);
    // A save that wrote the locked box back would set the counter to 100 again, and the service
    // would give out 101 a second time.
    EXPECT_EQ(r.first().integer(QStringLiteral("WertVon")), 101);
    EXPECT_EQ(r.first().text(QStringLiteral("Charge")), QStringLiteral("Umbenannt"));
}

TEST_F(MasterWindows, ClassificationKeepsTheUnNumberAsTypedAndStoresEmptyFieldsByTheirRules)
{
    open(QStringLiteral("frmGGVSKlassifizierung"), true);
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("Ammoniak"));
    // Not a number, so the save is refused. The message starts with the field's caption to show
    // which entry is meant.
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("12a"));
    window->Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList { QStringLiteral("UN-Nr: ") + meldung(15) });
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("12a")) << "the entry is kept";
    EXPECT_TRUE(db().query(QStringLiteral("SELECT * FROM GGVS")).isEmpty());

    dialogs.clear();
    // The leading zeros are the point: taken as a number, the entry would come back as 4.
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("0004"));
    window->Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    const db::RowSet rs = row("GGVS", "GGVSID", 1);
    // Stops the test when the row is missing, since first() below needs one.
    ASSERT_EQ(rs.size(), 1);
    const db::Row r = rs.first();
    EXPECT_EQ(r.text(QStringLiteral("UnNr")), QStringLiteral("0004"));
    // None of these was filled in, and each must be stored as Null. The column name is printed on
    // failure because the loop shares one check.
    for (const char* column : { "Gefahrgutklasse", "Verpackungsgruppe", "Verpackungsart", "Befoerderungskategorie",
             "PapiereInformation", "GGVSVerpackungID", "SondervorschriftID" })
        EXPECT_TRUE(r.isNull(QString::fromLatin1(column))) << column;
    // This column follows the other rule: left empty, it holds an empty text. The Null check tells
    // the two apart, and the text check then rules out any other content.
    EXPECT_FALSE(r.isNull(QStringLiteral("Gefahrstoffklasse")));
    EXPECT_EQ(r.text(QStringLiteral("Gefahrstoffklasse")), QString());
}

TEST_F(MasterWindows, WorkPlansAreNumberedFromTheRangeAndNumbersAreChecked)
{
    // Gives the cost-centre combo the entry 900 that is chosen below.
    exec(QStringLiteral("INSERT INTO Kostenstellen (Mandant, KostenstelleID, Kostenstelle) VALUES (1, 900, 'Fertigung')"));
    open(QStringLiteral("frmArbeitsplaene"), true);
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("Mischen"));
    set(QStringLiteral("cmbKostenstelle"), QStringLiteral("900"));
    type(QStringLiteral("txtDaten(8)"), QStringLiteral("12,50"));
    type(QStringLiteral("txtDaten(7)"), QStringLiteral("zwei"));
    window->Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList { QStringLiteral("Anzahl Personen: ") + meldung(15) });
    EXPECT_TRUE(db().query(QStringLiteral("SELECT * FROM Arbeitsplaene")).isEmpty());

    dialogs.clear();
    type(QStringLiteral("txtDaten(7)"), QStringLiteral("2"));
    // Create mode stays ready after a save, so running it twice without retyping inserts two plans
    // with the same contents and the numbers 1 and 2.
    window->Ausfuehren(QStringLiteral("1"));
    window->Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), (QStringList { meldung(0), meldung(0) }));
    EXPECT_EQ(row("Arbeitsplaene", "ArbeitsplanID", 1).size(), 1);
    EXPECT_EQ(row("Arbeitsplaene", "ArbeitsplanID", 2).size(), 1);
    // The range holds the last number given out, not the next free one. The refused save above
    // used none up, or it would stand at 3.
    EXPECT_EQ(range(QStringLiteral("arbei")).toLongLong(), 2);
    const db::RowSet plan = row("Arbeitsplaene", "ArbeitsplanID", 1);
    // Only the first four characters count, so 12.5 and 12.5000 both pass, however many places the
    // column returns.
    EXPECT_EQ(plan.first().text(QStringLiteral("ZusatzKosten")).left(4), QStringLiteral("12.5"));
    // No total duration was typed, and that is kept as Null and not as 0.
    EXPECT_TRUE(plan.first().isNull(QStringLiteral("DauerGesamt")));
}

// (window, what names the row) → delete refused with message 28, the row stays.
TEST_F(MasterWindows, RowsStillNamedElsewhereAreNotDeleted)
{
    // Each of the three master rows gets one row that names it: a bill's work step, an article's
    // storage data and an article's safety data.
    exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (1, 'A-100', 'Produkt')"));
    exec(QStringLiteral("INSERT INTO Arbeitsplaene (Mandant, ArbeitsplanID, Arbeitsplan) VALUES (1, 1, 'Mischen')"));
    exec(QStringLiteral("INSERT INTO StuecklistenArbeitsplan (Mandant, StuecklistenNr, Version, Variante, ArbeitsPosition, "
                        "ArbeitsplanID) VALUES (1, 'A-100', 1, 'A', 1, 1)"));
    batchKey(1, 0);
    exec(QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, ChargenschluesselID) VALUES (1, 'A-100', 1)"));
    exec(QStringLiteral("INSERT INTO GGVS (Mandant, GGVSID, UnNr) VALUES (1, 1, '1005')"));
    exec(QStringLiteral("INSERT INTO ArtikelstammSicherheit (Mandant, ArtikelNr, GGVSID) VALUES (1, 'A-100', 1)"));

    const struct {
        const char* window;
        const char* table;
    } cases[] = { { "frmArbeitsplaene", "Arbeitsplaene" }, { "frmChargenschluessel", "Chargenschluessel" },
        { "frmGGVSKlassifizierung", "GGVS" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        dialogs.clear();
        open(QString::fromLatin1(c.window), false);
        // The question is answered with yes, so a row that stays was kept by the reference check
        // and not by a cancelled dialog.
        dialogs.answerYes(meldung(17));
        window->Ausfuehren(QStringLiteral("2"));
        // value(0) yields an empty string when no message was recorded, so that case fails the
        // comparison and does not read past the list.
        EXPECT_EQ(dialogs.messages().value(0), meldung(28));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(c.table)).toLongLong(), 1);
    }
}

// Four workstations create 250 rows each in every window's table at once: every id is distinct.
TEST_F(MasterWindows, ConcurrentCreatesGetDistinctIds)
{
    exec(QStringLiteral("INSERT INTO Kostenstellen (Mandant, KostenstelleID, Kostenstelle) VALUES (1, 900, 'Fertigung')"));
    // Pairs a window's own declaration with the column values for each new row. The key column is
    // left out because the save has to assign it.
    const struct {
        codetables::CodeTableDeclaration declaration;
        services::frame::ColumnValues values;
    } windows[] = {
        { articles::frmArbeitsplaeneDeklaration(),
            { { QStringLiteral("Arbeitsplan"), QStringLiteral("P") }, { QStringLiteral("KostenstelleID"), 900 } } },
        { articles::frmChargenschluessel::Deklaration(),
            { { QStringLiteral("Charge"), QStringLiteral("C") }, { QStringLiteral("WertVon"), 0 } } },
        { articles::frmGGVSKlassifizierung::Deklaration(), { { QStringLiteral("UnNr"), QStringLiteral("1005") } } },
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.declaration.windowName.toStdString());
        const QList<QString> errors
            = test::runOnOwnConnections(database.connectionText(), &database.procedures(), 4, [&](db::Database& own, int) {
                  // Each worker saves with its own copy of the session, so the four do not change
                  // one shared object.
                  Session s = session;
                  services::frame::RecordRows rows(s, own, w.declaration.settings, true);
                  for (int i = 0; i < 250; ++i) {
                      services::frame::SaveRequest request;
                      request.neu = true;
                      request.values = w.values;
                      const services::frame::SaveOutcome out = rows.save(request);
                      // Ends this worker at its first failed save; the description should then
                      // turn up in the errors checked below.
                      if (!out.saved())
                          throw std::runtime_error(out.description.toStdString());
                  }
              });
        for (const QString& e : errors)
            EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        const QString table = w.declaration.settings.table;
        const QString key = w.declaration.settings.key.column;
        // Four workers with 250 rows each make 1000; one id given out twice would lower the
        // distinct count.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM %2").arg(key, table)).toLongLong(), 1000);
        // Ids start at 1, so 1000 distinct ids with a maximum of 1000 leave no gap.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toLongLong(), 1000);
    }
}
