// The order control driven through its list and function box with scripted dialogs: the gates of
// every function by the listed status with the statuses in the database after each, prints with
// and without proforma, rows changed by another workstation after loading, and the export name.
// Both engines.
#include "ControlFixture.h"
#include "printing/ReportCommands.h"
#include "printing/engine/DesignFile.h"
#include "printing/engine/PrinterOutput.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/kontrolle/frmAuftragskontrolle.h"
#include "sales/kontrolle/frmAuftragspositionenAnzeigen.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace tarvik::test {
namespace {

using A = sales::modAuftrag::Auftrag;
// Reports a call for documentation as done without opening anything. Every window built here takes
// it.
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// Fixture that drives the order control the way a user would: oeffnen builds and loads it, waehlen
// marks an order, and Ausfuehren then runs a function by its number. What the window asks for on
// the way, such as other windows, report designs or answers, is recorded here and compared
// afterwards. The windows it opens belong to the fixture.
class ControlWindow : public ControlFixture {
protected:
    ControlWindow()
    {
        // The windows work on the fixture's own connection, so changes made with exec are visible
        // to them at once.
        session.objConnection = database.shared();
        session.strSprache = QStringLiteral("DE");
        // Exports land in the temporary folder, which is removed with the fixture.
        session.strPfadVerkauf = ordner.path();
        // a status range over every status, so that the list shows each order
        exec(QStringLiteral("INSERT INTO VerarbeitungsstatusTexte (Modul, VAVon, VABis, DE, GB) VALUES ('Verkauf', 0, 500, "
                            "'Alle', 'All')"));
        art = auftragsart({});
    }

    // Connects reports, printing and the window directory before Aufruf, then picks the status
    // range, without which the list stays empty. A second call replaces the earlier window.
    sales::frmAuftragskontrolle& oeffnen()
    {
        w = std::make_unique<sales::frmAuftragskontrolle>(session, dialogs, search, kDoku);
        w->setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
        w->druckEinrichten = [this](printing::PrintContext& ctx) {
            // The real design is loaded, so a design that is missing or cannot be read would show
            // here. berichte keeps the names in the order in which they were asked for.
            ctx.entwurf = [this](const QString& name) {
                berichte.append(name);
                return printing::engine::loadDesign(name);
            };
            // Tells the caller that the job was printed without sending anything to a printer.
            ctx.drucken = [](const printing::engine::Document&, const printing::engine::PrintOptions&) {
                return printing::engine::PrintOutcome::Printed;
            };
        };
        w->setWindowDirectory({ [](const QString&) { return true; },
            [this](const QString& name) -> services::frame::MaintenanceWindow* {
                // Recorded before the name is looked at, so a request for a window unknown here is
                // noted too, although it gets a null pointer.
                geoeffnet.append(name);
                if (name == QStringLiteral("frmAuftrag")) {
                    // The fixture keeps ownership and hands out a plain pointer, which is valid
                    // until the window is reset or the same name is opened again.
                    auftragsfenster = std::make_unique<sales::frmAuftrag>(
                        services::frame::WindowContext { session, dialogs, search, kDoku, nullptr });
                    return auftragsfenster.get();
                }
                if (name == QStringLiteral("frmAuftragspositionenAnzeigen")) {
                    positionen = std::make_unique<sales::frmAuftragspositionenAnzeigen>(session, dialogs, search, kDoku);
                    return positionen.get();
                }
                return nullptr;
            },
            [this](QWidget& fenster) { vorn.append(fenster.objectName()); } });
        w->Aufruf();
        auto* va = w->control<ui::LookupCombo>(QStringLiteral("cmbVA"));
        // The range is found by its text, so its place among the others does not matter. Choosing
        // it fills the list.
        for (int i = 0; i < va->rowCount(); ++i)
            if (va->cell(i, 3) == QStringLiteral("Alle"))
                va->setListIndex(i);
        return *w;
    }
    ui::ListView* liste() { return w->control<ui::ListView>(QStringLiteral("lvAuftraege")); }
    // Selects the order's row after reloading the list; false when it is not listed.
    bool waehlen(const A& a)
    {
        // Reloading makes the listed status match the database at this moment. A test that needs
        // an outdated row must change the order after this call.
        w->AuftraegeAnzeigen();
        for (int r = 0; r < liste()->rowCount(); ++r)
            if (liste()->text(r, 0) == QString::number(a.nummer)) {
                liste()->setSelectedRow(r);
                return true;
            }
        return false;
    }
    // Reads the row as it stands, without reloading, so it shows what the window itself last
    // loaded. An order that is not listed gives an empty text.
    QString listenstatus(const A& a)
    {
        for (int r = 0; r < liste()->rowCount(); ++r)
            if (liste()->text(r, 0) == QString::number(a.nummer))
                return liste()->text(r, 7);
        return {};
    }
    // Takes the text from the program by its number, so the tests compare the message shown
    // without repeating its wording.
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }

    QTemporaryDir ordner;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    int art = 0;
    std::unique_ptr<sales::frmAuftragskontrolle> w;
    std::unique_ptr<sales::frmAuftrag> auftragsfenster;
    std::unique_ptr<sales::frmAuftragspositionenAnzeigen> positionen;
    QStringList geoeffnet;
    QStringList vorn; // the windows brought to the front, in order
    QStringList berichte;
};

TEST_F(ControlWindow, ListsTheOrdersOfThePeriodAndRange)
{
    const A a = auftrag(art, { "2" });
    exec(QStringLiteral("UPDATE Auftragskopf SET ProformarechnungJN = 1, BestellNrKunde = 'K-7' WHERE AuftragsNr = ?"),
        { a.nummer });
    // Built without oeffnen, which would already pick the range; here the state before any choice
    // is wanted.
    w = std::make_unique<sales::frmAuftragskontrolle>(session, dialogs, search, kDoku);
    w->Aufruf();
    // 0 to 0 until a range is chosen: nothing listed
    EXPECT_EQ(liste()->rowCount(), 0);
    EXPECT_FALSE(w->control(QStringLiteral("cmbMandanten"))->isEnabled());
    oeffnen();
    ASSERT_EQ(liste()->rowCount(), 1);
    const QStringList zeile = liste()->rowTexts(0);
    EXPECT_EQ(zeile.value(0), QString::number(a.nummer));
    EXPECT_EQ(zeile.value(1), QStringLiteral("100"));
    EXPECT_EQ(zeile.value(2), QStringLiteral("Kunde Hundert  Weg 1"));
    EXPECT_EQ(zeile.value(3), QDate::currentDate().addDays(2).toString(QStringLiteral("dd.MM.yyyy")));
    // The list shows the status twice, as the number 15 here and as its text in the next column.
    EXPECT_EQ(zeile.value(7), QStringLiteral("15"));
    EXPECT_EQ(zeile.value(8), QStringLiteral("Freigegeben"));
    EXPECT_EQ(zeile.value(9), QStringLiteral("K-7"));
    EXPECT_EQ(zeile.value(12), QString::number(a.jahr));
    // The X stands for the proforma mark set on the head above.
    EXPECT_EQ(zeile.value(13), QStringLiteral("X"));
    EXPECT_EQ(w->control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->control(QStringLiteral("cmdAusfuehren"))->isEnabled());
    // an emptied date box empties the list without asking the database
    w->control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setText(QString());
    EXPECT_EQ(liste()->rowCount(), 0);
}

TEST_F(ControlWindow, EveryFunctionFollowsItsGateByTheListedStatus)
{
    // The answer prepared for a question. Keine means that no question may come.
    enum Antwort { Keine, Ja, Nein };
    struct Fall {
        const char* id;
        qint32 status;
        Antwort antwort;
        // With Ja or Nein this is the question being answered; with Keine it is a message that
        // refuses the function.
        qint32 meldung; // the question or message shown (0: none)
        qint32 nachher; // the head's status afterwards
        bool oeffnet = false;
    };
    // "1" opens at 10 and 20 directly, asks at 15, 30 and 35, refuses at 40 and does nothing at 12
    // and 36. The 35 expected after opening is the status while the order window is open. "3"
    // still asks at 30 but refuses at 31 without a question, and "7" asks up to 19 and refuses
    // from 20.
    const Fall faelle[] = {
        { "1", 10, Keine, 0, 35, true },
        { "1", 20, Keine, 0, 35, true },
        { "1", 15, Ja, 58, 35, true },
        { "1", 30, Ja, 58, 35, true },
        { "1", 35, Nein, 58, 35, false },
        { "1", 40, Keine, 57, 40, false },
        { "1", 12, Keine, 0, 12, false },
        { "1", 36, Keine, 0, 36, false },
        { "3", 10, Ja, 56, 15, false },
        { "3", 30, Ja, 56, 15, false },
        { "3", 20, Nein, 56, 20, false },
        { "3", 31, Keine, 57, 31, false },
        { "5", 19, Keine, 0, 20, false },
        { "5", 20, Keine, 0, 20, false },
        { "7", 15, Ja, 52, 200, false },
        { "7", 19, Nein, 52, 19, false },
        { "7", 20, Keine, 53, 20, false },
    };
    // One window serves all cases, so each new order has to reach the list through waehlen.
    oeffnen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "function " << f.id << " at " << f.status);
        const A a = auftrag(art, { "2", "1" });
        setzeStatus(a, f.status);
        ASSERT_TRUE(waehlen(a));
        // Cleared for each case, so that an answer, window or report left from the one before
        // cannot satisfy the checks.
        dialogs.clear();
        geoeffnet.clear();
        berichte.clear();
        if (f.antwort == Ja)
            dialogs.answerYes(meldung(f.meldung));
        else if (f.antwort == Nein)
            dialogs.answerNo(meldung(f.meldung));
        w->Ausfuehren(QString::fromLatin1(f.id));
        // An answer left over means that the question never came.
        EXPECT_TRUE(dialogs.allAnswersUsed());
        if (f.antwort == Keine && f.meldung != 0) {
            EXPECT_EQ(dialogs.lastText(), meldung(f.meldung));
        }
        if (f.antwort == Keine && f.meldung == 0) {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastText().toStdString();
        }
        EXPECT_EQ(geoeffnet.contains(QStringLiteral("frmAuftrag")), f.oeffnet);
        // Read while an opened order window still exists, so the head shows 35 here whatever it
        // was before.
        EXPECT_EQ(status(a), f.nachher);
        if (f.oeffnet) {
            EXPECT_EQ(auftragsfenster->belegSchluessel(), (services::frame::DocumentKey { 1, 1, a.nummer, a.jahr, 100 }));
            // the order window puts the status back when it closes
            auftragsfenster.reset();
            EXPECT_EQ(status(a), f.status);
        }
        // Read after the window is gone, so for an opened order the positions must show the
        // starting status again. In the other cases they end where the head does.
        EXPECT_EQ(status(a, true), f.oeffnet ? f.status : f.nachher);
        if (QByteArray(f.id) == "5") {
            // The order carries no proforma mark, so the confirmation alone is asked for, also
            // when it is printed again at 20.
            EXPECT_EQ(berichte, QStringList({ QStringLiteral("rptAuftrag") }));
            // printing at 19 reloads the list, which shows 20; at 20 the row stays as it was
            EXPECT_EQ(listenstatus(a), QStringLiteral("20"));
        }
    }
}

TEST_F(ControlWindow, TheProformaFollowsTheConfirmationWhenMarked)
{
    const A ohne = auftrag(art, { "2" });
    const A mit = auftrag(art, { "2" });
    // The mark is the only difference between the two orders, so the second report can come from
    // nothing else.
    exec(QStringLiteral("UPDATE Auftragskopf SET ProformarechnungJN = 1 WHERE AuftragsNr = ?"), { mit.nummer });
    oeffnen();
    ASSERT_TRUE(waehlen(ohne));
    // "4" is the preview. It loads the same design as the print but must leave the status at 15.
    w->Ausfuehren(QStringLiteral("4"));
    EXPECT_EQ(berichte, QStringList({ QStringLiteral("rptAuftrag") }));
    EXPECT_EQ(status(ohne), 15); // a preview changes nothing
    berichte.clear();
    ASSERT_TRUE(waehlen(mit));
    w->Ausfuehren(QStringLiteral("5"));
    // The order of the names counts: first the confirmation, then the proforma.
    EXPECT_EQ(berichte, QStringList({ QStringLiteral("rptAuftrag"), QStringLiteral("rptProforma") }));
    EXPECT_EQ(status(mit), 20);
}

TEST_F(ControlWindow, ARowChangedElsewhereAfterLoadingWritesNothing)
{
    // The reservation is made for the cancellation at the end of the test, which must leave its 4
    // in place when it is refused.
    const qint64 u = einheit(QStringLiteral("A"), "10");
    const A a = auftrag(art, { "4" });
    ASSERT_TRUE(reservieren(position(a, "4"), u, "4").reserviert());
    setzeStatus(a, 10);
    oeffnen();
    ASSERT_TRUE(waehlen(a));
    ASSERT_EQ(listenstatus(a), QStringLiteral("10"));
    // another workstation makes the packing slip meanwhile
    {
        // Writes through a second connection and commits before the window acts. The list still
        // shows 10 while the database already holds 40.
        std::shared_ptr<db::Database> zweite = db().openSecond();
        db::UnitOfWork unit(*zweite);
        unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = 40 WHERE Mandant = 1 AND AuftragsNr = ?"),
            { a.nummer });
        unit.commit();
    }
    // The question comes because the listed 10 allows the release. The refusal with 57 comes
    // afterwards, from the status found in the database.
    dialogs.answerYes(meldung(56));
    w->Ausfuehren(QStringLiteral("3"));
    EXPECT_EQ(dialogs.lastText(), meldung(57));
    EXPECT_EQ(status(a), 40);
    EXPECT_EQ(listenstatus(a), QStringLiteral("40")); // the list was read again

    setzeStatus(a, 10);
    ASSERT_TRUE(waehlen(a));
    exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = 40 WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer });
    // Printing does not change a stored 40, although the list still showed 10. A status set from
    // the list alone would have thrown the order back to 20.
    w->Ausfuehren(QStringLiteral("5"));
    EXPECT_EQ(status(a), 40);
    // The update above touched only the head, so the positions keep the 10 from setzeStatus.
    EXPECT_EQ(status(a, true), 10);

    ASSERT_TRUE(waehlen(a));
    setzeStatus(a, 10);
    // setzeStatus changes only the database. Without this reload the row would still show 40, and
    // the cancellation would be refused at once with no question to answer.
    ASSERT_TRUE(waehlen(a));
    exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = 40 WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer });
    dialogs.answerYes(meldung(52));
    w->Ausfuehren(QStringLiteral("7"));
    EXPECT_EQ(dialogs.lastText(), meldung(53));
    EXPECT_EQ(status(a), 40);
    // The unit and its reservation rows both still hold 4, so nothing was given back before the
    // stored status refused the cancellation.
    EXPECT_EQ(reserviert(u), dez("4"));
    EXPECT_EQ(zeilen(u), dez("4"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(ControlWindow, TheExportNameStaysInsideTheExportFolder)
{
    auftrag(art, { "2" });
    // A site name with path characters, since the site is part of the file name. Each slash and
    // the ".." between them become an underscore: "Lager/../Nord" turns into "Lager___Nord".
    exec(QStringLiteral("UPDATE Standorte SET Name1 = 'Lager/../Nord' WHERE Mandant = 1 AND StandortID = 1"));
    oeffnen();
    // Typed in short form, while the file name shows it in full as 01.01.2020.
    w->control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setText(QStringLiteral("1.1.2020"));
    // Nine days ahead takes in the order, whose date in the list is two days from today.
    w->control<ui::TextBox>(QStringLiteral("txtDatum(1)"))
        ->setText(QDate::currentDate().addDays(9).toString(QStringLiteral("d.M.yyyy")));
    ASSERT_EQ(liste()->rowCount(), 1);
    const QString name = w->Exportname();
    EXPECT_EQ(name,
        QStringLiteral("Auftragskontrolle-Lager___Nord-Alle[01.01.2020-")
            + QDate::currentDate().addDays(9).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("].csv"));
    QList<QUrl> geoeffnetUrls;
    // Records the address instead of starting a program. It holds the list by reference, so it
    // must not be called after the test body ends.
    w->setOeffner([&](const QUrl& url) {
        geoeffnetUrls.append(url);
        return true;
    });
    dialogs.answerYes(meldung(1600));
    w->Ausfuehren(QStringLiteral("9"));
    const QStringList dateien = QDir(ordner.path()).entryList(QDir::Files);
    // Exactly one file, under the name Exportname gave before, so the window wrote under that name
    // and nothing else into the folder.
    EXPECT_EQ(dateien, QStringList({ name }));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    // only the file just written is opened
    ASSERT_EQ(geoeffnetUrls.size(), 1);
    // Compared as canonical paths, since the temporary folder may be reached through a symbolic
    // link. canonicalFilePath is empty for a missing file, but the check on the folder has already
    // shown that this one exists.
    EXPECT_EQ(QFileInfo(geoeffnetUrls[0].toLocalFile()).canonicalFilePath(),
        QFileInfo(QDir(ordner.path()).filePath(name)).canonicalFilePath());
    // a date that cannot be read exports nothing
    w->control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setText(QStringLiteral("../../x"));
    // The text is not a date, so no name is built from it at all, instead of one that carries the
    // path along.
    EXPECT_TRUE(w->Exportname().isEmpty());
}

TEST_F(ControlWindow, PositionsOpenOnTheOrderPicked)
{
    const A a = auftrag(art, { "2", "3" });
    oeffnen();
    ASSERT_TRUE(waehlen(a));
    w->Ausfuehren(QStringLiteral("2"));
    // Filled only when the window directory is asked for the positions window. The test stops here
    // rather than use a null pointer.
    ASSERT_TRUE(positionen);
    EXPECT_EQ(positionen->control<ui::ListView>(QStringLiteral("lvPositionen"))->rowCount(), 2);
    EXPECT_EQ(positionen->control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->text(), QStringLiteral("Kunde Hundert  Weg 1"));
}

// A window the list opens on the marked order comes to the front, opened on that order: the
// order window ("Auftrag bearbeiten") and the positions.
TEST_F(ControlWindow, AWindowOpenedOnTheOrderComesToTheFront)
{
    const A a = auftrag(art, { "2" });
    // entered, not released: "1" opens it without asking
    exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = 10 WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer });
    oeffnen();
    // The first window stays open while the second is requested, so both can be opened on the same
    // order one after the other.
    for (const auto& [id, fenster] : { std::pair { "1", "frmAuftrag" }, std::pair { "2", "frmAuftragspositionenAnzeigen" } }) {
        SCOPED_TRACE(fenster);
        ASSERT_TRUE(waehlen(a));
        vorn.clear();
        dialogs.clear();
        w->Ausfuehren(QString::fromLatin1(id));
        // The whole list is compared, so the window must come to the front exactly once and no
        // other window with it.
        EXPECT_EQ(vorn, QStringList { QString::fromLatin1(fenster) });
    }
    ASSERT_TRUE(auftragsfenster);
    EXPECT_EQ(auftragsfenster->belegSchluessel().nummer, a.nummer);
}

// A cancellation that the database refuses is logged as the cancellation routine's failure,
// with the detailed box and no message after it; the order stays as it was.
TEST_F(ControlWindow, AFailedCancellationIsLoggedAsTheCancellationsOwn)
{
    const A a = auftrag(art, { "2" });
    oeffnen();
    ASSERT_TRUE(waehlen(a));
    // Kept before the failure, so that the row can be compared at the end without assuming a
    // status.
    const QString vorher = listenstatus(a);
    const QString name = QStringLiteral("stoerung_auftragsposition");
    if (TestDatabase::postgres()) {
        // The trigger refuses the update of the positions, so the cancellation passes its gate and
        // its question and fails only in the database.
        db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION stoerung() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                       "'Stoerung'; END $$ LANGUAGE plpgsql"));
        db().execDirect(QStringLiteral("CREATE TRIGGER ") + name
            + QStringLiteral(" BEFORE UPDATE ON Auftragsposition FOR EACH ROW EXECUTE FUNCTION stoerung()"));
    } else {
        db().execDirect(QStringLiteral("CREATE TRIGGER ") + name
            + QStringLiteral(" BEFORE UPDATE ON Auftragsposition BEGIN SELECT RAISE(ABORT, 'Stoerung'); END"));
    }
    dialogs.clear();
    dialogs.answerYes(meldung(52));
    w->Ausfuehren(QStringLiteral("7"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    const QList<ScriptedDialogs::Shown>& shown = dialogs.shown();
    // The question and the detailed box make two. A third would be a further message for the same
    // failure.
    ASSERT_EQ(shown.size(), 2) << dialogs.messages().join(u'|').toStdString();
    // Only the beginning is compared, because the details of the failure may follow the text of
    // message 13.
    EXPECT_TRUE(shown.at(1).text.startsWith(meldung(13))) << "the detailed box";
    const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
    // One entry, so the failure is logged once and not again by the window that called the
    // routine. It has to outlast the cancellation that was refused.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QStringLiteral("AuftragStorno aus Modul modVerkauf"));
    EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")),
        QStringLiteral("Fehler beim stornieren der Auftrages aus AuftragsNr: %1AuftragsJahr = %2").arg(a.nummer).arg(a.jahr));
    EXPECT_EQ(listenstatus(a), vorher);
}

} // namespace
} // namespace tarvik::test
