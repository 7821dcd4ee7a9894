/*
 * Drives the windows and the database through one long scenario in which later stages use the rows
 * earlier ones stored: client company 2, then its site 1, then the person whose PersonalID the
 * login selects. After a save the test looks at the messages shown and then at the tables
 * themselves. ASSERT guards the results that later stages build on, EXPECT lets the run go on. The
 * stages cannot change places, and they share one session object: the login rewrites it, so the
 * customer at the end is saved as the new person and no longer as the user who created the client
 * company.
 */
#include "OrganisationFixture.h"
#include "shell/login/frmLogin.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"

#include <QLineEdit>
#include <QTemporaryDir>

using namespace tarvik;

namespace {

// Adds nothing to the fixture; the class gives the scenario a suite name of its own.
class OrganisationStory : public test::OrganisationTest { };

// Types into a lookup combo as a person would; auto-completion chooses the row.
void tippe(ui::LookupCombo* box, const QString& text)
{
    // Focus and selection come before the keys so that the typed text replaces what the box shows;
    // otherwise it would be mixed with the old text and completion would look for the wrong row.
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
}

} // namespace

// A session of client company 1 creates client company 2 with a site, an own delivery address and
// a person; that person logs in to client company 2, gets the default menu and saves a customer
// with the lookups of the new client company.
TEST_F(OrganisationStory, NewClientCompanyIsReadyToWorkIn)
{
    menue(QStringLiteral("frmFirmenstamm"), true);
    // 0 stands for no stored client company on display; the same call gives 2 once the save has
    // gone through.
    EXPECT_EQ(firma().GezeigterMandant(), 0);
    klick("cmdStandortHinzufuegen");
    EXPECT_FALSE(opened.count(QStringLiteral("frmStandorte"))) << "nothing opens before the client company is saved";
    firmenfelder("Zweite Handel AG");
    // Function 1 acts as the save: after it the row exists and the number box is filled.
    function(QStringLiteral("1"));
    // The whole list is compared, so an additional warning fails the test as well. Later stages
    // again expect exactly one info(0), which works because messages already fetched do not come
    // back.
    ASSERT_EQ(shownMessages(), QStringList { info(0) });
    ASSERT_EQ(firma().GezeigterMandant(), 2);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("2"));
    // The numbers of client companies are counted under client 0, since the new company cannot own
    // the range that numbers it.
    EXPECT_EQ(range(QStringLiteral("manda"), 0).toLongLong(), 2);
    EXPECT_EQ(
        value(QStringLiteral("SELECT Anwender FROM Mandantenstamm WHERE Mandant = 2")).toString(), QStringLiteral("mueller"));

    // The set-up: the per-client base rows and ranges of client company 1, written by the user.
    for (const char* t : { "Anreden", "Sprachen", "Mengeneinheiten", "Waehrungen", "UST", "Zahlungsbedingungen", "Zahlungsarten",
             "Auftragsarten", "Aenderungsgruende", "Abteilungen", "Personalgruppen" }) {
        // A table name cannot be bound as a parameter, so it is joined into the statement from the
        // fixed list above.
        const QString tabelle = QString::fromLatin1(t);
        // Needed beside the equality below: if both companies had no rows, 0 = 0 would pass
        // although nothing was copied.
        EXPECT_GT(zahl(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle + QStringLiteral(" WHERE Mandant = 2")), 0) << t;
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle + QStringLiteral(" WHERE Mandant = 2")),
            zahl(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle + QStringLiteral(" WHERE Mandant = 1")))
            << t;
    }
    // Equal totals would not reveal a lost system flag, so the flagged rows are counted on their
    // own.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Auftragsarten WHERE Mandant = 2 AND SystemJN <> 0")),
        zahl(QStringLiteral("SELECT COUNT(*) FROM Auftragsarten WHERE Mandant = 1 AND SystemJN <> 0")));
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(Anwender) FROM Anreden WHERE Mandant = 2")).toString(), QStringLiteral("mueller"));
    // Counted from company 2's side: its ranges must have a counterpart in company 1, while ranges
    // that only company 1 has are left out. With 10 ranges of which 9 have a counterpart, 10 would
    // meet 9 and fail. 'buch' is excluded because another step adds it, checked below.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Nummernkreise WHERE Mandant = 2 AND lower(Schluessel) <> 'buch'")),
        zahl(QStringLiteral(
            "SELECT COUNT(*) FROM Nummernkreise WHERE Mandant = 1 AND lower(Schluessel) <> 'buch' AND lower(Schluessel) IN "
            "(SELECT lower(Schluessel) FROM Nummernkreise WHERE Mandant = 2)")));
    EXPECT_EQ(range(QStringLiteral("anred"), 2), range(QStringLiteral("anred"), 1));
    // ... and the posting types with their range, which the warehouse's set-up step adds.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Buchungsarten WHERE Mandant = 2")), 10);
    // The range holds the last number given, so ten posting types leave it at 10.
    EXPECT_EQ(range(QStringLiteral("buch"), 2).toLongLong(), 10);

    // A site, through the add button: the window works for client company 2.
    klick("cmdStandortHinzufuegen");
    // Makes the opened window the one the helpers work on; it has to come before its fields are
    // read or filled.
    zu(QStringLiteral("frmStandorte"));
    EXPECT_EQ(combo(QStringLiteral("cmbMandanten"))->value(), QStringLiteral("2"));
    EXPECT_FALSE(combo(QStringLiteral("cmbMandanten"))->isEnabled()) << "the client box is locked";
    anschrift("Werk Nord");
    function(QStringLiteral("1"));
    ASSERT_EQ(shownMessages(), QStringList { info(0) });
    EXPECT_EQ(value(QStringLiteral("SELECT Name1 FROM Standorte WHERE Mandant = 2 AND StandortID = 1")).toString(),
        QStringLiteral("Werk Nord"));
    EXPECT_EQ(range(QStringLiteral("stand"), 2).toLongLong(), 1) << "a site is numbered in its client company's range";
    // Company 1's range stays at 1. Had the new site been numbered there, this would read 2 and
    // company 2's range would lack its 1.
    EXPECT_EQ(range(QStringLiteral("stand"), 1).toLongLong(), 1);

    // An own delivery address and a person, each through its add button.
    zu(QStringLiteral("frmFirmenstamm"));
    klick("cmdLieferadresseHinzufuegen");
    zu(QStringLiteral("frmLieferadressen"));
    EXPECT_EQ(ids(QStringLiteral("cmbStandorte")), QStringList { QStringLiteral("1") }) << "the sites of client company 2";
    set(QStringLiteral("cmbStandorte"), QStringLiteral("1"));
    anschrift("Anlieferung Tor 3");
    function(QStringLiteral("1"));
    ASSERT_EQ(shownMessages(), QStringList { info(0) });
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferadressen WHERE Mandant = 2 AND StandortID = 1")), 1);

    zu(QStringLiteral("frmFirmenstamm"));
    klick("cmdPersonalHinzufuegen");
    zu(QStringLiteral("frmPersonalstamm"));
    personenfelder("Muster", "emuster", "Geheim-2");
    function(QStringLiteral("1"));
    ASSERT_EQ(shownMessages(), QStringList { info(0) });
    // The PersonalID is given at the save and not known beforehand, so it is looked up by login
    // name. Without it neither the menu check nor the login below would have anything to compare
    // with.
    const QVariant person
        = value(QStringLiteral("SELECT PersonalID FROM Personalstamm WHERE Mandant = 2 AND LoginName = 'emuster'"));
    ASSERT_FALSE(person.isNull());
    EXPECT_GT(zahl(QStringLiteral("SELECT COUNT(*) FROM MenuePersonal WHERE Mandant = 2 AND PersonalID = ?"), { person }), 0)
        << "the default menu rows";

    // The client window lists what was added for client company 2.
    zu(QStringLiteral("frmFirmenstamm"));
    // The site, address and person were saved in other windows, so this one has to read its record
    // again before its lists are checked.
    window->DatensatzAnzeigen();
    ASSERT_EQ(list("lvStandorte")->rowCount(), 1);
    // The addresses and persons are checked after a click on the site's row; the ASSERT before it
    // makes sure that row 0 exists.
    firma().StandortGeklickt(0);
    EXPECT_EQ(list("lvLieferadressen")->rowCount(), 1);
    EXPECT_EQ(list("lvPersonal")->rowCount(), 1);

    // That person logs in to client company 2.
    QTemporaryDir ordner;
    // Points the program path at a temporary directory that is deleted when ordner goes out of
    // scope; ordner is declared before the login window and so outlives it.
    session.strProgrammPfad = ordner.path();
    QDir(ordner.path()).mkpath(QStringLiteral("Initialisierung"));
    shell::frmLogin login(session, db(), dialogs, { ordner.path(), {}, QStringLiteral("PC-2"), {} });
    login.Vorbereiten();
    login.show();
    // Chosen from the outside in: client company, site, person. The ASSERTs stop the test if typed
    // text has not selected a row, before a password is entered for nobody.
    login.cmbMandanten()->setValue(QStringLiteral("2"));
    // "Werk" is just the beginning of "Werk Nord"; completion finds the row, and the value is the
    // site's id 1, not the text.
    tippe(login.cmbStandorte(), QStringLiteral("Werk"));
    ASSERT_EQ(login.cmbStandorte()->value(), QStringLiteral("1"));
    tippe(login.cmbPersonalMenue(), QStringLiteral("Erika"));
    ASSERT_EQ(login.cmbPersonalMenue()->value(), person.toString());
    QTest::keyClicks(login.txtPassword()->lineEdit(), QStringLiteral("Geheim-2"));
    QTest::mouseClick(login.cmdOK(), Qt::LeftButton);
    ASSERT_TRUE(login.bolLoginOK());
    // The login has written into the session passed to it, so what follows runs for company 2
    // under the new user.
    EXPECT_EQ(session.lngMandant, 2);
    EXPECT_EQ(session.strAnwender, QStringLiteral("emuster"));
    // The parameters come from the session and not from literals, so the call also depends on the
    // login having set the right person and company.
    const db::RowSet eintraege = db().call(QStringLiteral("zrp_MenueStrukturEbene1"),
        { { QStringLiteral("@keyStruktur"), QStringLiteral("mnuAdressen") },
            { QStringLiteral("@PersonalID"), session.lngPersonalID }, { QStringLiteral("@Mandant"), session.lngMandant } });
    EXPECT_FALSE(eintraege.isEmpty()) << "the person's menu has its items";

    // ... and saves a customer of client company 2 with its own lookups.
    opened.erase(QStringLiteral("frmKundenstamm"));
    // With the old entry erased, what opened holds for this window comes from this opening, made
    // under the new session.
    menue(QStringLiteral("frmKundenstamm"), true);
    // An empty list here would mean that the set-up left out a lookup, and erste() below would
    // have no row to choose.
    for (const char* c : { "cmbAnreden", "cmbSprache", "cmbWahrung", "cmbZahlungsbedingungen", "cmbZahlungsarten" })
        EXPECT_GT(combo(QString::fromLatin1(c))->rowCount(), 0) << c;
    type(QStringLiteral("txtDaten(0)"), QStringLiteral("100"));
    kundenfelder();
    erste("cmbSprache");
    erste("cmbWahrung");
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    // The conditions stand in one statement, so a customer saved without one of these lookups
    // counts as 0.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Mandant = 2 AND KundenID = 100 AND AnredeID IS NOT NULL AND "
                                  "SpracheID IS NOT NULL AND WaehrungsID IS NOT NULL AND ZahlungsbedingungID IS NOT NULL")),
        1);
}
