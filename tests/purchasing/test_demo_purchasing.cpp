// Purchasing on the demo database, both engines: a purchase order that a crashed window left
// open for editing, released from the purchase order control, or taken over by the window that
// showed it read-only once the program that held it has died; the positions view of a purchase
// order.
#include "db/RowSet.h"
#include "db/Sessions.h"
#include "db/UnitOfWork.h"
#include "printing/ReportCommands.h"
#include "purchasing/Einkaufsstatus.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "purchasing/kontrolle/frmBestellkontrolle.h"
#include "purchasing/listen/frmBestellpositionenAnzeigen.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/RecordRows.h"
#include "services/modLogbuch.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <gtest/gtest.h>
#include <memory>

namespace tarvik::test {
namespace {

namespace D = services::document;
using services::frame::DocumentKey;
// Shows nothing and reports success; the windows built in these tests take it as their last
// constructor argument.
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// GoogleTest builds a new fixture for each test, so the scripted answers, the shown messages and
// the searches of one test never reach the next.
class DemoPurchasing : public DemoTest {
protected:
    qint64 kopfstatus(const DocumentKey& k)
    {
        // The client is fixed at 1; number and year are bound together because both are needed to
        // name one order. The value is read from the database on each call, so it shows what was
        // stored and not what a window displays.
        return wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = 1 AND BestellNr = ? AND "
                                   "Bestelljahr = ?"),
            { k.nummer, k.jahr })
            .toLongLong();
    }
    // Expected messages are looked up by number, so the tests hold no copy of the wording.
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }
    template <typename W> ui::ListView* liste(W& w, const char* name)
    {
        // The template keyword is needed because the type of w depends on the template parameter
        // W.
        return w.template control<ui::ListView>(QString::fromLatin1(name));
    }
    // Chooses the row whose first column shows the number. Without a match the selection stays as
    // it was, so callers check selectedRow() before they run a function on it.
    static void waehlen(ui::ListView* lv, qint64 nummer)
    {
        for (int r = 0; r < lv->rowCount(); ++r)
            if (lv->text(r, 0) == QString::number(nummer))
                lv->setSelectedRow(r);
    }

    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

// Here schulz's login is never ended: the mark has a living holder, so opening gives a read-only
// window, and only function "13" with its question answered releases the order.
TEST_F(DemoPurchasing, APurchaseOrderACrashLeftOpenIsReleasedFromTheControl)
{
    const DocumentKey key = bestellung({ { "10", "1.80", "0" } });
    ASSERT_TRUE(key.isValid());
    const qint32 schulzId = person(QStringLiteral("schulz"));
    const Session schulz = anmelden(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    {
        // The order is opened in schulz's name, not in that of the test's own session, and
        // committed before the control reads its list. This moves the head from 10 to 20.
        db::UnitOfWork unit(db());
        ASSERT_TRUE(D::BelegOeffnen(unit, purchasing::Bestellbeleg(), key, D::Bearbeiter::aus(schulz)).geoeffnet());
        unit.commit();
    }
    ASSERT_EQ(kopfstatus(key), 20);

    // Declared before the control and the directory, whose callback refers to it, so it is
    // destroyed after both.
    std::unique_ptr<purchasing::frmBestellung> fenster;
    purchasing::frmBestellkontrolle w(session, dialogs, search, kDoku);
    services::frame::WindowDirectory verzeichnis;
    verzeichnis.open = [&](const QString& name) -> services::frame::MaintenanceWindow* {
        if (name != QStringLiteral("frmBestellung"))
            return nullptr;
        // The test keeps ownership and the control gets a plain pointer. Each request builds a new
        // window and destroys the one before.
        fenster = std::make_unique<purchasing::frmBestellung>(session, dialogs, search, kDoku);
        return fenster.get();
    };
    w.setWindowDirectory(verzeichnis);
    w.Aufruf();
    // The list has to be on status 20, where the mark put the order, before its row can be found.
    w.control<ui::LookupCombo>(QStringLiteral("cmbVA"))->setValue(QStringLiteral("20"));
    auto* lv = liste(w, "lvBestellungen");
    waehlen(lv, key.nummer);
    ASSERT_GE(lv->selectedRow(), 0);
    w.Ausfuehren(QStringLiteral("1"));
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->schreibgeschuetzt());
    // Only the beginning is compared, because the message goes on to name the holder and his
    // computer.
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(D::kMeldungBelegGesperrt)));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("schulz, KASSE-PC")));
    // Destroying the read-only window must not touch the mark, which belongs to schulz: the head
    // still reads 20 afterwards.
    fenster.reset();
    EXPECT_EQ(kopfstatus(key), 20);

    waehlen(lv, key.nummer);
    // The answer is queued before the function runs, under the text of the question it is for;
    // allAnswersUsed() below then proves that the question was asked.
    dialogs.answerYes(meldung(D::kMeldungFreigebenFrage));
    w.Ausfuehren(QStringLiteral("13"));
    EXPECT_EQ(kopfstatus(key), 10) << "back to entered, as the window's closing puts it";
    EXPECT_EQ(lv->rowCount(), 0) << "the list was read again";
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// schulz's program holds a purchase order and dies (no window closed, its connection gone): the
// purchase order window that showed it read-only while he worked is opened on it again from the
// control and takes the mark over: it takes entries, and closing puts the order back to entered.
TEST_F(DemoPurchasing, TheWindowThatShowedAPurchaseOrderReadOnlyTakesTheMarkADeadProgramLeft)
{
    const DocumentKey key = bestellung({ { "10", "1.80", "0" } });
    ASSERT_TRUE(key.isValid());
    const Session schulz = anmelden(person(QStringLiteral("schulz")), QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    {
        db::UnitOfWork unit(db());
        ASSERT_TRUE(D::BelegOeffnen(unit, purchasing::Bestellbeleg(), key, D::Bearbeiter::aus(schulz)).geoeffnet());
        unit.commit();
    }
    // Reads the stored mark anew at each call. The test follows it through three states: unchanged
    // after the read-only opening, different after the takeover, empty after closing.
    const auto kennung = [&] {
        return db::values::text(
            wert(QStringLiteral("SELECT BearbeitungKennung FROM Bestellkopf WHERE Mandant = 1 AND BestellNr = ? AND "
                                "Bestelljahr = ?"),
                { key.nummer, key.jahr }));
    };
    const QString gehalten = kennung();

    // The purchase order window that is open already, as the program's registry hands it out.
    std::unique_ptr<purchasing::frmBestellung> fenster;
    purchasing::frmBestellkontrolle w(session, dialogs, search, kDoku);
    services::frame::WindowDirectory verzeichnis;
    verzeichnis.open = [&](const QString& name) -> services::frame::MaintenanceWindow* {
        if (name != QStringLiteral("frmBestellung"))
            return nullptr;
        // The window is built once and handed out again, so the second opening meets the instance
        // that is still read-only from the first.
        if (!fenster)
            fenster = std::make_unique<purchasing::frmBestellung>(session, dialogs, search, kDoku);
        return fenster.get();
    };
    w.setWindowDirectory(verzeichnis);
    w.Aufruf();
    w.control<ui::LookupCombo>(QStringLiteral("cmbVA"))->setValue(QStringLiteral("20"));
    // A failed ASSERT inside this lambda leaves only the lambda, not the test, which is why the
    // window is checked again after the first call.
    const auto bearbeiten = [&] {
        auto* lv = liste(w, "lvBestellungen");
        waehlen(lv, key.nummer);
        ASSERT_GE(lv->selectedRow(), 0);
        w.Ausfuehren(QStringLiteral("1"));
    };
    bearbeiten();
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->schreibgeschuetzt());
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(D::kMeldungBelegGesperrt)));
    EXPECT_EQ(kennung(), gehalten);

    // Only the login is ended; the test itself changes nothing on the order, whose mark is left
    // for the window to take over.
    db::releaseSession(db(), schulz.lngMandant, schulz.lngLoginNr); // schulz's program dies
    // Without this the refusal from the first opening would still be there and fail the check for
    // no messages.
    dialogs.clear();
    bearbeiten();
    EXPECT_FALSE(fenster->schreibgeschuetzt());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_TRUE(fenster->control(QStringLiteral("txtDaten(17)"))->isEnabled()) << "the window takes entries";
    EXPECT_NE(kennung(), gehalten);
    EXPECT_EQ(kopfstatus(key), 20);
    // Unlike the read-only window of the first test, this one now holds the mark, so closing it
    // takes the head from 20 to 10 and empties the mark.
    fenster->close();
    EXPECT_EQ(kopfstatus(key), 10);
    EXPECT_TRUE(kennung().isEmpty());
}

TEST_F(DemoPurchasing, ThePositionsViewShowsOrderedDeliveredAndInvoicedQuantitiesAndTheValue)
{
    const DocumentKey key = bestellung({ { "10", "1.80", "0" }, { "200", "1.75", "10" } });
    // Position 2 gets three different quantities, 200 ordered, 150 delivered and 100 invoiced, so
    // that swapped columns would show. Position 1 keeps its zeros and status 10.
    exec(QStringLiteral("UPDATE Bestellposition SET Liefermenge = 150, RechnungsMenge = 100, Verarbeitungsstatus = 50 WHERE "
                        "Mandant = 1 AND BestellNr = ? AND Bestellposition = 2"),
        { key.nummer });
    purchasing::frmBestellpositionenAnzeigen w(session, dialogs, search, kDoku);
    w.AufrufBeleg(false, key, {});
    auto* lv = liste(w, "lvPositionen");
    ASSERT_EQ(lv->rowCount(), 2);
    struct Zeile {
        const char* menge;
        const char* geliefert;
        const char* berechnet;
        const char* wert;
        const char* rabatt;
        qint32 status;
    };
    // The value is quantity times price less the discount: 10 × 1.80 = 18.00, and 200 × 1.75 =
    // 350.00 less 10 % = 315.00. It follows the ordered quantity, not the delivered or invoiced
    // one.
    const Zeile erwartet[]
        = { { "10,00", "0,00", "0,00", "18,00", "0,00", 10 }, { "200,00", "150,00", "100,00", "315,00", "10,00", 50 } };
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(lv->text(r, 0), QString::number(r + 1));
        EXPECT_EQ(lv->text(r, 1), kArtikel);
        EXPECT_EQ(lv->text(r, 3), QString::fromLatin1(erwartet[r].menge));
        EXPECT_EQ(lv->text(r, 4), QString::fromLatin1(erwartet[r].geliefert));
        EXPECT_EQ(lv->text(r, 5), QString::fromLatin1(erwartet[r].berechnet));
        EXPECT_EQ(lv->text(r, 8), QString::fromLatin1(erwartet[r].wert));
        EXPECT_EQ(lv->text(r, 9), QString::fromLatin1(erwartet[r].rabatt));
        // The column shows the status as text, so the number is translated through the same table
        // of purchasing texts.
        EXPECT_EQ(lv->text(r, 12),
            wert(QStringLiteral("SELECT DE FROM VerarbeitungsstatusTexte WHERE Modul = 'Einkauf' AND VAVon = ?"),
                { erwartet[r].status })
                .toString());
    }
    // The total of both positions, 18.00 + 315.00.
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text(), QStringLiteral("333,00"));
    EXPECT_EQ(w.control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text(), QString::number(key.nummer));

    // a key that names no order: an empty list and a total of 0
    purchasing::frmBestellpositionenAnzeigen leer(session, dialogs, search, kDoku);
    // A second window is used, so no rows or total of the first can remain in it.
    leer.AufrufBeleg(false, DocumentKey { 1, 1, key.nummer + 1, key.jahr, lieferant }, {});
    EXPECT_EQ(liste(leer, "lvPositionen")->rowCount(), 0);
    EXPECT_EQ(leer.control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text(), QStringLiteral("0,00"));
}

} // namespace
} // namespace tarvik::test
