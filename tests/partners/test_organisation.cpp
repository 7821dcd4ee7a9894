/*
 * Tests the upkeep of client companies, sites, own addresses and persons, mostly by working the
 * windows as a user would and then reading the tables with SQL. A typical path opens a window with
 * menue() or switches to one with zu(), fills fields, saves with function("1") and compares
 * shownMessages(). That call hands out the messages since it was last read, so the order of reads
 * matters. Some tests call modOrganisation directly, for instance to save over several connections
 * at once. Database triggers make chosen writes fail where a save has to be undone.
 */
#include "OrganisationFixture.h"
#include "partners/organisation/modOrganisation.h"
#include "shell/login/modLogin.h"
#include "shell/menu/MenuKeys.h"
#include "support/OwnConnections.h"
#include "ui/ListView.h"

#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>

using namespace tarvik;
namespace org = tarvik::partners::modOrganisation;

namespace {

// Adds failing triggers to the inherited window helpers. stoerung() and stoerungenEntfernen()
// belong together: a trigger set by the one stays in the database until the other drops it by the
// name kept in m_stoerungen.
class Organisation : public test::OrganisationTest {
protected:
    // Makes every write of the kind `ereignis` ("INSERT", "UPDATE") into `tabelle` fail, as a
    // database refusing it would.
    void stoerung(const QString& tabelle, const QStringList& ereignisse)
    {
        for (const QString& e : ereignisse) {
            const QString name = QStringLiteral("stoerung_") + tabelle.toLower() + u'_' + e.toLower();
            // PostgreSQL needs a function for the trigger to call, and CREATE OR REPLACE lets it
            // be made again for the second event or a later case. The other branch is SQLite,
            // whose trigger holds its statements itself; RAISE(ABORT) undoes the statement that
            // fired it.
            if (test::TestDatabase::postgres()) {
                db().execDirect(
                    QStringLiteral("CREATE OR REPLACE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                   "'Stoerung'; END $$ LANGUAGE plpgsql"));
                db().execDirect(QStringLiteral("CREATE TRIGGER ") + name + QStringLiteral(" BEFORE ") + e + QStringLiteral(" ON ")
                    + tabelle + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION stoerung()"));
            } else {
                db().execDirect(QStringLiteral("CREATE TRIGGER ") + name + QStringLiteral(" BEFORE ") + e + QStringLiteral(" ON ")
                    + tabelle + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
            }
            m_stoerungen.append({ tabelle, name });
        }
    }
    void stoerungenEntfernen()
    {
        // PostgreSQL identifies a trigger together with its table, which is why the pair is kept;
        // SQLite takes the name alone. as_const keeps the loop from detaching the Qt list.
        for (const auto& [tabelle, name] : std::as_const(m_stoerungen))
            db().execDirect(QStringLiteral("DROP TRIGGER ") + name
                + (test::TestDatabase::postgres() ? QStringLiteral(" ON ") + tabelle : QString()));
        m_stoerungen.clear();
    }
    // Every number range as text, to see that nothing moved.
    QString bereiche()
    {
        // A row with Mandant 1, Schluessel Abc and WertVon 7 becomes 1/abc=7. The fixed order
        // makes two snapshots of unchanged ranges the same text, so a range added, removed or
        // moved shows in one comparison.
        QStringList out;
        for (const db::Row r : db().query(QStringLiteral("SELECT Mandant, lower(Schluessel) AS s, WertVon FROM Nummernkreise "
                                                         "ORDER BY Mandant, lower(Schluessel)")))
            out.append(r.text(QStringLiteral("Mandant")) + u'/' + r.text(QStringLiteral("s")) + u'='
                + r.text(QStringLiteral("WertVon")));
        return out.join(u' ');
    }
    // True when there is exactly one message, critical 3 or critical 21. The messages are read
    // into m once, because a second shownMessages() would no longer return them.
    bool fehlermeldung()
    {
        const QStringList m = shownMessages();
        return m == QStringList { critical(3) } || m == QStringList { critical(21) };
    }

    QList<std::pair<QString, QString>> m_stoerungen;
};

} // namespace

// A fault at any step of a new client company's save (its row, its number, the base rows of the
// set-up) or of a new person's (row, number, menu rows) leaves nothing behind: no row, no moved
// range; the failure is reported and the same entries save once the fault is gone.
TEST_F(Organisation, FaultAtAnyStepOfTheSetUpsWritesNothing)
{
    struct Fall {
        const char* schritt;
        const char* fenster;
        const char* tabelle;
        QStringList ereignisse;
    };
    // The fault covers both events, so it strikes whether the save inserts the number range or
    // updates it.
    const QStringList beide { QStringLiteral("INSERT"), QStringLiteral("UPDATE") };
    const Fall faelle[] = {
        { "client row", "frmFirmenstamm", "Mandantenstamm", { QStringLiteral("INSERT") } },
        { "client number", "frmFirmenstamm", "Nummernkreise", beide },
        { "base rows", "frmFirmenstamm", "Anreden", { QStringLiteral("INSERT") } },
        { "person row", "frmPersonalstamm", "Personalstamm", { QStringLiteral("INSERT") } },
        { "person number", "frmPersonalstamm", "Nummernkreise", beide },
        { "menu rows", "frmPersonalstamm", "MenuePersonal", { QStringLiteral("INSERT") } },
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schritt);
        const bool firma = QString::fromLatin1(f.fenster) == QLatin1String("frmFirmenstamm");
        const QString vorher = bereiche();
        const qint64 mandanten = zahl(QStringLiteral("SELECT COUNT(*) FROM Mandantenstamm"));
        const qint64 anreden = zahl(QStringLiteral("SELECT COUNT(*) FROM Anreden"));
        const qint64 personen = zahl(QStringLiteral("SELECT COUNT(*) FROM Personalstamm"));
        const qint64 menues = zahl(QStringLiteral("SELECT COUNT(*) FROM MenuePersonal"));
        menue(QString::fromLatin1(f.fenster), true);
        // Discards what opening the window may have shown; the messages read after the save are
        // then those of the save.
        shownMessages();
        // The repeated save stores the person, and log-in names must be unique, so the running
        // number gives each round its own: the person cases are the fourth to sixth and use user4
        // to user6.
        const QByteArray login = "user" + QByteArray::number(++n);
        if (firma)
            firmenfelder("Neue Firma");
        else
            personenfelder("Neu", login.constData(), "Kennwort-1");
        // The fault is set only after the window is open and filled, so that it strikes in the
        // save and not earlier.
        stoerung(QString::fromLatin1(f.tabelle), f.ereignisse);
        function(QStringLiteral("1"));
        EXPECT_TRUE(fehlermeldung()) << shownMessages().join(u' ').toStdString();
        EXPECT_EQ(bereiche(), vorher);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Mandantenstamm")), mandanten);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Anreden")), anreden);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Personalstamm")), personen);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM MenuePersonal")), menues);
        EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), firma ? QStringLiteral("Neue Firma") : QStringLiteral("Neu"))
            << "the entries stay";

        // The second save uses the entries still standing in the window; nothing is typed again.
        // info(0) is the message for a new row saved, info(1) the one for a change.
        stoerungenEntfernen();
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { info(0) }) << "the window stays usable";
    }
    EXPECT_EQ(shownMessages(), QStringList {});
}

// A set-up step that a subsystem adds runs inside the set-up: its rows come with the client
// company, and its failure undoes the whole save.
TEST_F(Organisation, SubsystemStepsRunInsideTheSetUp)
{
    org::EinrichtungsschrittHinzufuegen(
        QStringLiteral("test"), [](db::UnitOfWork& unit, qint32 mandant, const QString& anwender) {
            // The step writes through the unit it is handed, not through db(), which is what ties
            // its row to the save of the client company.
            unit.exec(
                QStringLiteral("INSERT INTO Sperrgruende (Mandant, SperrgrundID, Sperrgrund, Anwender) VALUES (?, 99, 'Neu', ?)"),
                { mandant, anwender });
        });
    Session s = session;
    const services::frame::SaveOutcome gut = org::MandantNeu(s, db(), { { QStringLiteral("Name1"), QStringLiteral("A") } });
    ASSERT_TRUE(gut.saved()) << gut.description.toStdString();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Sperrgruende WHERE Mandant = 2 AND SperrgrundID = 99")), 1);

    // Throws an exception that does not come from the database; the save has to turn it into the
    // outcome Failed instead of letting it through to the caller.
    org::EinrichtungsschrittHinzufuegen(
        QStringLiteral("test"), [](db::UnitOfWork&, qint32, const QString&) { throw std::runtime_error("refused"); });
    const services::frame::SaveOutcome schlecht = org::MandantNeu(s, db(), { { QStringLiteral("Name1"), QStringLiteral("B") } });
    // The step is registered by name only, with no session or database, so it has to be taken out
    // again before another set-up runs.
    org::EinrichtungsschrittEntfernen(QStringLiteral("test"));
    EXPECT_EQ(schlecht.kind, services::frame::SaveOutcome::Kind::Failed);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Mandantenstamm")), 2);
    // Still 2, the number of the first save: the failed one did not move the range on to 3.
    EXPECT_EQ(range(QStringLiteral("manda"), 0).toLongLong(), 2);
}

// Two workstations creating client companies and persons at the same time get distinct numbers.
TEST_F(Organisation, ConcurrentSavesGetDistinctNumbers)
{
    // Three workers with two rounds each make six client companies and six persons. Being
    // constexpr, jeThread can be read in the lambda below without a capture.
    constexpr int threads = 3;
    constexpr int jeThread = 2;
    const QList<QString> fehler
        = test::runOnOwnConnections(database.connectionText(), &database.procedures(), threads, [](db::Database& d, int t) {
              Session s;
              s.lngMandant = 1;
              s.strAnwender = QStringLiteral("platz%1").arg(t);
              for (int i = 0; i < jeThread; ++i) {
                  const auto m = org::MandantNeu(s, d, { { QStringLiteral("Name1"), QStringLiteral("F%1-%2").arg(t).arg(i) } });
                  // A save that is refused or fails returns an outcome and does not throw, so it
                  // is turned into an exception here to reach fehler with its description.
                  if (!m.saved())
                      throw std::runtime_error(m.description.toStdString());
                  const auto p = org::PersonNeu(s, d, 1,
                      { { QStringLiteral("StandortID"), 1 }, { QStringLiteral("Name1"), QStringLiteral("P") },
                          { QStringLiteral("LoginName"), QStringLiteral("p%1-%2").arg(t).arg(i) } },
                      QStringLiteral("Kennwort"));
                  if (!p.saved())
                      throw std::runtime_error(p.description.toStdString());
              }
          });
    for (const QString& f : fehler)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(DISTINCT Mandant) FROM Mandantenstamm WHERE Mandant > 1")), threads * jeThread);
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT COUNT(DISTINCT PersonalID) FROM Personalstamm WHERE PersonalID <> 990")), threads * jeThread);
    // The range stood at 1 and six saves moved it to 7, so no number was skipped on the way.
    EXPECT_EQ(range(QStringLiteral("manda"), 0).toLongLong(), 1 + threads * jeThread);
    // The total is six times the rows of client company 1, so a set-up left half done or run twice
    // would show.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Anreden WHERE Mandant > 1")),
        threads * jeThread * zahl(QStringLiteral("SELECT COUNT(*) FROM Anreden WHERE Mandant = 1")));
}

// Two client companies with a site 1 each: the client window opens its own client company's
// site; from the menu only the session's client company's rows are listed, found and written;
// an own address moves to another site of its client company, never to another client company.
TEST_F(Organisation, EachWindowKeepsToItsClientCompany)
{
    // Both client companies have a site 1, with different names, and the addresses 7 and 8 belong
    // to different ones; the name or number shown therefore tells whose row a window found.
    mandant(2, "Zweite AG");
    standort(2, 1, "Werk Süd");
    standort(2, 2, "Werk West");
    exec(QStringLiteral("INSERT INTO Lieferadressen (Mandant, LieferadressID, StandortID, Name1) VALUES (2, 7, 1, 'Tor 7')"));
    exec(QStringLiteral("INSERT INTO Lieferadressen (Mandant, LieferadressID, StandortID, Name1) VALUES (1, 8, 1, 'Tor 8')"));

    // The client window browses every client company; client 2's site list opens client 2's site.
    menue(QStringLiteral("frmFirmenstamm"), false);
    nav(2);
    ASSERT_EQ(firma().GezeigterMandant(), 2);
    ASSERT_EQ(list("lvStandorte")->rowCount(), 2);
    // Stands for a double click on the first site. Number 1 alone would also fit the Zentrale of
    // client company 1, so the name decides whether the client company was handed on too.
    Q_EMIT list("lvStandorte")->rowDoubleClicked(0);
    zu(QStringLiteral("frmStandorte"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("Werk Süd"));
    EXPECT_EQ(combo(QStringLiteral("cmbMandanten"))->value(), QStringLiteral("2"));
    EXPECT_FALSE(window->control(QStringLiteral("cmdNav(2)"))->isVisible()) << "opened on one site";

    // From the menu: the session's client company only.
    menue(QStringLiteral("frmStandorte"), false);
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("Zentrale"));
    nav(3);
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("Zentrale")) << "client company 1 has one site";
    // This has to stand before Lager Nord is saved, which becomes site 2 of client company 1;
    // until then only client company 2 has a site 2.
    EXPECT_FALSE(window->Datensatzsuchen(QVariant(qint64(2)))) << "client 2's site 2 is not found from the menu";
    menue(QStringLiteral("frmStandorte"), true);
    EXPECT_EQ(combo(QStringLiteral("cmbMandanten"))->value(), QStringLiteral("1"));
    anschrift("Lager Nord");
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages().last(), info(0));
    // Numbers run within a client company: the new site is 2 although client company 2 has a site
    // 2 already.
    EXPECT_EQ(value(QStringLiteral("SELECT Name1 FROM Standorte WHERE Mandant = 1 AND StandortID = 2")).toString(),
        QStringLiteral("Lager Nord"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Standorte WHERE Mandant = 2")), 2);

    menue(QStringLiteral("frmLieferadressen"), false);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("8"));
    EXPECT_FALSE(window->Datensatzsuchen(QVariant(qint64(7))));
    QStringList eigene = ids(QStringLiteral("cmbStandorte"));
    eigene.sort();
    EXPECT_EQ(eigene, (QStringList { QStringLiteral("1"), QStringLiteral("2") })) << "the sites of client company 1";

    // Client 2's address, opened from the client window, moves to client 2's other site.
    zu(QStringLiteral("frmFirmenstamm"));
    firma().StandortGeklickt(0);
    ASSERT_EQ(list("lvLieferadressen")->rowCount(), 1);
    Q_EMIT list("lvLieferadressen")->rowDoubleClicked(0);
    zu(QStringLiteral("frmLieferadressen"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("Tor 7"));
    EXPECT_EQ(ids(QStringLiteral("cmbStandorte")), (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
    // The numbers 1 and 2 occur in both client companies, so the row count is checked as well:
    // with the sites of both listed there would be four.
    EXPECT_EQ(window->control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->rowCount(), 2);
    set(QStringLiteral("cmbStandorte"), QStringLiteral("2"));
    anschrift("Tor 7");
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages().last(), info(1));
    // Address 7 is now at site 2 and, by the next check, still exists once: it was moved and not
    // copied.
    EXPECT_EQ(zahl(QStringLiteral("SELECT StandortID FROM Lieferadressen WHERE Mandant = 2 AND LieferadressID = 7")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferadressen WHERE LieferadressID = 7")), 1);

    // Client 2's bank account, from the client window, belongs to client 2 and shows in its list.
    zu(QStringLiteral("frmFirmenstamm"));
    klick("cmdKonto");
    zu(QStringLiteral("frmFirmenstammBanken"));
    type(QStringLiteral("txtDaten(1)"), QStringLiteral("20050550"));
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("Zweite AG"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages().last(), info(0));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bankenstamm WHERE Mandant = 2 AND Art = 'M' AND ID = 2")), 1);
    zu(QStringLiteral("frmFirmenstamm"));
    window->DatensatzAnzeigen();
    EXPECT_EQ(list("lv")->rowCount(), 1);
}

// The site's address and staff lists show each column under its own header: the staff
// procedure returns the first name between name and street.
TEST_F(Organisation, SiteListsShowAddressesUnderTheirHeaders)
{
    // The values within a row differ, so a column shifted by one is seen at once: Erika under the
    // street header would be the sign of it in the staff list.
    exec(QStringLiteral("INSERT INTO Lieferadressen (Mandant, LieferadressID, StandortID, Name1, Strasse, PLZ, ORT) "
                        "VALUES (1, 8, 1, 'Tor 8', 'Kai 8', '20457', 'Hamburg')"));
    exec(QStringLiteral("INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1, Vorname, Strasse, PLZ, ORT, "
                        "LoginName) VALUES (1, 5, 1, 'Meier', 'Erika', 'Weg 3', '22085', 'Hamburg-Uhlenhorst', 'meier')"));
    menue(QStringLiteral("frmFirmenstamm"), false);
    firma().StandortGeklickt(0);
    ASSERT_EQ(list("lvLieferadressen")->rowCount(), 1);
    EXPECT_EQ(list("lvLieferadressen")->rowTexts(0),
        (QStringList { QStringLiteral("8"), QStringLiteral("Tor 8"), QStringLiteral("Kai 8"), QStringLiteral("20457"),
            QStringLiteral("Hamburg") }));
    ui::ListView* personal = list("lvPersonal");
    // The row is looked up by its key, as other persons may be in the list; -1 stays when it is
    // missing and stops the test before rowTexts() is asked for it.
    int zeile = -1;
    for (int i = 0; i < personal->rowCount(); ++i)
        if (personal->key(i) == QLatin1String("5"))
            zeile = i;
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(personal->rowTexts(zeile),
        (QStringList { QStringLiteral("5"), QStringLiteral("Meier"), QStringLiteral("Weg 3"), QStringLiteral("22085"),
            QStringLiteral("Hamburg-Uhlenhorst") }));
}

// The password is kept only as a hash; an empty field keeps it; log-in names are unique within
// a client company without regard to case.
TEST_F(Organisation, PasswordsAndLogInNames)
{
    mandant(2, "Zweite AG");
    standort(2, 1, "Werk Süd");
    menue(QStringLiteral("frmPersonalstamm"), true);
    personenfelder("Meier", "Meier", "Alt-Kennwort");
    function(QStringLiteral("1"));
    ASSERT_EQ(shownMessages(), QStringList { info(0) });
    const qint32 id
        = qint32(value(QStringLiteral("SELECT PersonalID FROM Personalstamm WHERE LoginName = 'Meier'")).toLongLong());
    const QString hash = value(QStringLiteral("SELECT LoginKennwort FROM Personalstamm WHERE PersonalID = ?"), { id }).toString();
    EXPECT_NE(hash, QStringLiteral("Alt-Kennwort"));
    EXPECT_FALSE(hash.contains(QStringLiteral("Alt-Kennwort")));
    EXPECT_TRUE(PasswordHash::verify(hash, QStringLiteral("Alt-Kennwort")));
    EXPECT_TRUE(text(QStringLiteral("txtDaten(12)")).isEmpty()) << "a stored password is never shown";

    // A new person needs a password.
    personenfelder("Ohne", "ohne", "");
    function(QStringLiteral("1"));
    // A message reads number:icon, so the part after the colon is the icon; the number is left
    // open. value(0) gives an empty text when no message came, which fails the comparison instead
    // of reading past the list.
    EXPECT_EQ(shownMessages().value(0).section(u':', 1), QString::number(int(ui::Icon::Critical)));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Personalstamm WHERE LoginName = 'ohne'")), 0);

    // "meier" beside "Meier": refused in the same client company, accepted in another.
    personenfelder("Meier", "meier", "Anders-1");
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { critical(21) });
    // Called directly with client company 2, because the window opened from the menu writes for
    // the session's client company.
    const services::frame::SaveOutcome zweiter = org::PersonNeu(session, db(), 2,
        { { QStringLiteral("StandortID"), 1 }, { QStringLiteral("Name1"), QStringLiteral("Meier") },
            { QStringLiteral("LoginName"), QStringLiteral("meier") } },
        QStringLiteral("Anders-1"));
    EXPECT_TRUE(zweiter.saved()) << zweiter.description.toStdString();
    // All capitals this time, and past the window: the rule holds in PersonNeu itself, which
    // answers Refused with the same message 21 that the window showed.
    const services::frame::SaveOutcome doppelt = org::PersonNeu(session, db(), 1,
        { { QStringLiteral("StandortID"), 1 }, { QStringLiteral("Name1"), QStringLiteral("M") },
            { QStringLiteral("LoginName"), QStringLiteral("MEIER") } },
        QStringLiteral("x"));
    EXPECT_EQ(doppelt.kind, services::frame::SaveOutcome::Kind::Refused);
    EXPECT_EQ(doppelt.message, 21);

    // A change without a new password keeps the hash; a new one replaces it.
    menue(QStringLiteral("frmPersonalstamm"), false);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QString::number(id));
    type(QStringLiteral("txtDaten(3)"), QStringLiteral("Erna"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) })
        << value(QStringLiteral("SELECT MAX(ErrDescription) FROM Logbuch")).toString().toStdString();
    // The stored text is compared as a whole: an empty password field must leave the column alone
    // rather than store the hash of an empty password.
    EXPECT_EQ(value(QStringLiteral("SELECT LoginKennwort FROM Personalstamm WHERE PersonalID = ?"), { id }).toString(), hash);
    type(QStringLiteral("txtDaten(12)"), QStringLiteral("Neu-Kennwort-2"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    // KennwortPruefen gives Meier for the right password and nothing for a wrong one, so the new
    // password has replaced the old and does not stand beside it.
    EXPECT_EQ(shell::modLogin::KennwortPruefen(db(), 1, id, QStringLiteral("Neu-Kennwort-2")), QStringLiteral("Meier"));
    EXPECT_FALSE(shell::modLogin::KennwortPruefen(db(), 1, id, QStringLiteral("Alt-Kennwort")));
    EXPECT_FALSE(value(QStringLiteral("SELECT LoginKennwort FROM Personalstamm WHERE PersonalID = ?"), { id })
                     .toString()
                     .contains(QStringLiteral("Neu-Kennwort-2")));
    const db::RowSet liste = db().call(QStringLiteral("zrp_PersonalstammMenue"), { { QStringLiteral("@Mandant"), 1 } });
    for (const QString& c : liste.columns())
        EXPECT_NE(c.toLower(), QStringLiteral("loginkennwort")) << "the person list carries no password";
}

// Another person's password is set only by an administrator (the menu-rights editor enabled);
// every person may set their own. Refused in the window with its message, the hash unchanged.
TEST_F(Organisation, OnlyAnAdministratorSetsAnotherPersonsPassword)
{
    // Makes a person whose password is Alt-1. What makes an administrator is the row in
    // MenuePersonal for keyMenueRechte with AktiviertJN 1; the other person gets the same row with
    // 0.
    const auto person = [this](qint32 id, const char* login, bool administrator) {
        exec(QStringLiteral("INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1, LoginName, LoginKennwort) "
                            "VALUES (1, ?, 1, ?, ?, ?)"),
            { id, QString::fromLatin1(login), QString::fromLatin1(login), PasswordHash::hash(QStringLiteral("Alt-1")) });
        exec(QStringLiteral("INSERT INTO MenuePersonal (Mandant, PersonalID, keyName, AktiviertJN) VALUES (1, ?, ?, ?)"),
            { id, QStringLiteral("keyMenueRechte"), administrator ? 1 : 0 });
    };
    person(401, "chefin", true);
    person(402, "lager", false);
    const QString hashChefin = value(QStringLiteral("SELECT LoginKennwort FROM Personalstamm WHERE PersonalID = 401")).toString();

    // Person 402 of client company 1 is signed in, without the right. Their own row is allowed,
    // another's is not. The person number alone does not decide, as the client company must match
    // too, and the null id of a person not saved yet is nobody's own row.
    session.lngMandant = 1;
    session.lngPersonalID = 402;
    EXPECT_TRUE(org::KennwortSetzenErlaubt(session, db(), 1, qint64(402)));
    EXPECT_FALSE(org::KennwortSetzenErlaubt(session, db(), 1, qint64(401)));
    EXPECT_FALSE(org::KennwortSetzenErlaubt(session, db(), 2, qint64(402))) << "the same number in another client company";
    EXPECT_FALSE(org::KennwortSetzenErlaubt(session, db(), 1, QVariant())) << "a new person";

    // The person without the right on the administrator's row: refused, nothing written.
    menue(QStringLiteral("frmPersonalstamm"), false);
    ASSERT_TRUE(window->Datensatzsuchen(QVariant(qint64(401))));
    personenfelder("Chefin", "chefin", "Uebernommen-1");
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(),
        QStringList { meldung(org::kKennwortNurAdministrator) + u':' + QString::number(int(ui::Icon::Critical)) });
    EXPECT_EQ(value(QStringLiteral("SELECT LoginKennwort FROM Personalstamm WHERE PersonalID = 401")).toString(), hashChefin);
    EXPECT_TRUE(shell::modLogin::KennwortPruefen(db(), 1, 401, QStringLiteral("Alt-1")));

    // Their own password: saved.
    ASSERT_TRUE(window->Datensatzsuchen(QVariant(qint64(402))));
    personenfelder("Lager", "lager", "Eigenes-2");
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    EXPECT_TRUE(shell::modLogin::KennwortPruefen(db(), 1, 402, QStringLiteral("Eigenes-2")));

    // The administrator sets the other's.
    session.lngPersonalID = 401;
    ASSERT_TRUE(window->Datensatzsuchen(QVariant(qint64(402))));
    personenfelder("Lager", "lager", "Neu-3");
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    EXPECT_TRUE(shell::modLogin::KennwortPruefen(db(), 1, 402, QStringLiteral("Neu-3")));
}

// Empty dates are Null, given ones dates; a person numbered past 32,767 opens from the staff
// list; the logo picker's cancel keeps the path, a missing or unreadable file shows no picture.
TEST_F(Organisation, DatesLargeNumbersAndTheLogo)
{
    menue(QStringLiteral("frmPersonalstamm"), true);
    personenfelder("Datum", "datum", "Kennwort-1");
    type(QStringLiteral("txtDatum(0)"), QStringLiteral("01.02.1980"));
    function(QStringLiteral("1"));
    ASSERT_EQ(shownMessages(), QStringList { info(0) });
    const db::RowSet daten = db().query(QStringLiteral("SELECT Geburtsdatum, DatumEintritt, DatumAustritt FROM Personalstamm "
                                                       "WHERE LoginName = 'datum'"));
    const db::Row r = daten.first();
    EXPECT_EQ(r.date(QStringLiteral("Geburtsdatum")).date(), QDate(1980, 2, 1));
    EXPECT_TRUE(r.isNull(QStringLiteral("DatumEintritt")));
    EXPECT_TRUE(r.isNull(QStringLiteral("DatumAustritt")));

    // 40000 does not fit a signed 16-bit number, whose highest value is 32,767; the double click
    // below has to carry it unchanged to the person's window.
    exec(QStringLiteral(
        "INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1, LoginName) VALUES (1, 40000, 1, 'Vierzig', 'v')"));
    menue(QStringLiteral("frmFirmenstamm"), false);
    ASSERT_EQ(firma().GezeigterMandant(), 1);
    firma().StandortGeklickt(0);
    ui::ListView* personal = list("lvPersonal");
    int zeile = -1;
    for (int i = 0; i < personal->rowCount(); ++i)
        if (personal->key(i) == QLatin1String("40000"))
            zeile = i;
    ASSERT_GE(zeile, 0);
    Q_EMIT personal->rowDoubleClicked(zeile);
    zu(QStringLiteral("frmPersonalstamm"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("40000"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("Vierzig"));

    zu(QStringLiteral("frmFirmenstamm"));
    // The folder and the files in it are removed when ordner goes out of scope, so it has to live
    // to the end of the test.
    QTemporaryDir ordner;
    const QString bild = ordner.filePath(QStringLiteral("logo.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(bild));
    auto* logo = window->control<QLabel>(QStringLiteral("imgLogo"));
    // The answer is set before the picker is asked for: LogoSuchen() gets it in place of a real
    // dialog, and an empty path stands for cancel.
    dialogs.answerFile(bild);
    firma().LogoSuchen();
    EXPECT_EQ(text(QStringLiteral("txtDaten(17)")), bild);
    EXPECT_FALSE(logo->pixmap().isNull());
    dialogs.answerFile(QString());
    firma().LogoSuchen();
    EXPECT_EQ(text(QStringLiteral("txtDaten(17)")), bild) << "a cancelled picker keeps the path";
    firmenfelder("Firma");
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages().last(), info(1));
    EXPECT_EQ(value(QStringLiteral("SELECT Logo FROM Mandantenstamm WHERE Mandant = 1")).toString(), bild);
    // fehlt.jpg is not written at any time, and kaputt.wmf holds plain text. The path goes
    // straight into the table and the window is opened again to load it. The path must still be
    // shown; only the picture is empty.
    for (const QString& pfad : { ordner.filePath(QStringLiteral("fehlt.jpg")), ordner.filePath(QStringLiteral("kaputt.wmf")) }) {
        QFile f(ordner.filePath(QStringLiteral("kaputt.wmf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Bild");
        f.close();
        exec(QStringLiteral("UPDATE Mandantenstamm SET Logo = ? WHERE Mandant = 1"), { pfad });
        menue(QStringLiteral("frmFirmenstamm"), false);
        EXPECT_EQ(text(QStringLiteral("txtDaten(17)")), pfad);
        EXPECT_TRUE(window->control<QLabel>(QStringLiteral("imgLogo"))->pixmap().isNull()) << pfad.toStdString();
    }
}

// Each menu key of the organisation opens its window in the tool bar's mode.
TEST_F(Organisation, MenuKeysOpenTheirWindows)
{
    // The first entry names the type std::pair, from which the element type of the list is
    // deduced; the other three are then built from their braces.
    for (const auto& [key, name] :
        { std::pair { "keyAdressenMandant", "frmFirmenstamm" }, { "keyAdressenStandorte", "frmStandorte" },
            { "keyAdressenLieferadressen", "frmLieferadressen" }, { "keyAdressenPersonal", "frmPersonalstamm" } }) {
        const shell::MenuKey* k = shell::MenuKeys::find(QString::fromLatin1(key));
        ASSERT_NE(k, nullptr) << key;
        EXPECT_EQ(k->window, QString::fromLatin1(name));
        EXPECT_EQ(k->mode, shell::ModeRule::ToolbarMode);
        ASSERT_TRUE(entries.contains(k->window)) << name;
        // One key serves both modes: with ToolbarMode the same window has to open for a new record
        // and for browsing, and intFunktionsbox tells the two apart.
        for (bool anlegen : { true, false }) {
            services::frame::MaintenanceWindow& w = menue(k->window, anlegen);
            EXPECT_EQ(w.systemName(), k->window);
            EXPECT_EQ(w.intFunktionsbox, anlegen ? 1 : 36) << name;
        }
    }
    EXPECT_TRUE(shownMessages().isEmpty());
}

// Choosing a postcode in the client companies' window leaves the town as typed, also when the
// postcode row has no town; the site window puts the row's town in, "" when it has none.
TEST_F(Organisation, APostcodeChosenLeavesTheClientsTypedTownAlone)
{
    struct Fall {
        const char* fenster;
        const char* ort; // the town of the postcode row chosen
        const char* erwartet;
    };
    const Fall faelle[] = {
        { "frmFirmenstamm", "", "Musterstadt" },
        { "frmFirmenstamm", "Hamburg", "Musterstadt" },
        { "frmStandorte", "", "" },
        { "frmStandorte", "Hamburg", "Hamburg" },
    };
    // the postcodes of every country: one without a town, one with
    for (const db::Row r : db().query(QStringLiteral("SELECT LandID FROM Laender")))
        exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, ORT) VALUES (?, '99998', ''), (?, '99999', 'Hamburg')"),
            { r.value(QStringLiteral("LandID")), r.value(QStringLiteral("LandID")) });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.fenster) + " / " + f.ort);
        menue(QString::fromLatin1(f.fenster), true);
        // Both postcodes were inserted for every country, so whichever country comes first has
        // them.
        erste("cmbLaender");
        type(QStringLiteral("txtDaten(5)"), QStringLiteral("Musterstadt"));
        ui::LookupCombo* plz = combo(QStringLiteral("cmbPLZ"));
        ASSERT_NE(plz, nullptr);
        // *f.ort is the first character of the town, zero for an empty text: no town picks 99998,
        // Hamburg picks 99999.
        plz->setValue(*f.ort ? QStringLiteral("99999") : QStringLiteral("99998"));
        ASSERT_TRUE(plz->hasValue());
        // The signal tells the window of the choice as a user's click would; the town field is
        // read only after it.
        Q_EMIT plz->clicked();
        EXPECT_EQ(window->control<ui::TextBase>(QStringLiteral("txtDaten(5)"))->text(), QString::fromUtf8(f.erwartet));
    }
}
