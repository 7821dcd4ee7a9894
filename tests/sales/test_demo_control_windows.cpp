// The order and offer control windows on the demo database, both engines. A document opened for
// editing carries its mark with the person and workstation that hold it, so that a window that
// crashed (or a workstation that lost its power) does not lock it for ever: once the crashed
// program's session has gone the same person opens it again, anyone else sees who holds it
// while it runs, and an administrator releases it from the control list; the window that showed
// it read-only takes the mark over when it is opened on it again. A cancelled offer prints again
// as it stood.
#include "db/Sessions.h"
#include "db/UnitOfWork.h"
#include "printing/PrintContext.h"
#include "printing/ReportCommands.h"
#include "printing/engine/DisplayList.h"
#include "sales/Verkaufsstatus.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/angebot/frmAngebotskontrolle.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/kontrolle/frmAuftragskontrolle.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/RecordRows.h"
#include "services/modLogbuch.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tarvik::test {
namespace {

namespace D = services::document;
using services::frame::DocumentKey;
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class EditMarks : public DemoTest {
protected:
    EditMarks() { schulzId = person(QStringLiteral("schulz")); }

    // The control list of `wer` with the status range of `status` chosen; the document windows
    // it opens belong to the same workstation.
    template <typename Kontrolle> Kontrolle& kontrolle(std::unique_ptr<Kontrolle>& w, Session& wer, qint32 status)
    {
        w = std::make_unique<Kontrolle>(wer, dialogs, search, kDoku);
        w->setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
        services::frame::WindowDirectory verzeichnis;
        verzeichnis.open = [this, &wer](const QString& name) -> services::frame::MaintenanceWindow* {
            const services::frame::WindowContext ctx { wer, dialogs, search, kDoku, nullptr };
            // The window of that name that is open already, as the program's registry hands it out.
            if (name == QStringLiteral("frmAuftrag")) {
                if (!dynamic_cast<sales::frmAuftrag*>(beleg.get()))
                    beleg = std::make_unique<sales::frmAuftrag>(ctx);
                return beleg.get();
            }
            if (name == QStringLiteral("frmAngebot")) {
                if (!dynamic_cast<sales::frmAngebot*>(beleg.get()))
                    beleg = std::make_unique<sales::frmAngebot>(ctx);
                return beleg.get();
            }
            return nullptr;
        };
        w->setWindowDirectory(verzeichnis);
        w->Aufruf();
        w->template control<ui::LookupCombo>(QStringLiteral("cmbVA"))->setValue(QString::number(status));
        return *w;
    }
    // Selects the listed document `nummer` and runs function `id`.
    void ausfuehren(services::frame::MaintenanceWindow& w, const QString& liste, qint64 nummer, const char* id)
    {
        auto* lv = w.control<ui::ListView>(liste);
        for (int r = 0; r < lv->rowCount(); ++r)
            if (lv->text(r, 0) == QString::number(nummer))
                lv->setSelectedRow(r);
        ASSERT_GE(lv->selectedRow(), 0) << "document " << nummer << " is not listed";
        ASSERT_EQ(lv->text(lv->selectedRow(), 0), QString::number(nummer));
        if (auto* a = dynamic_cast<sales::frmAuftragskontrolle*>(&w))
            a->Ausfuehren(QString::fromLatin1(id));
        else if (auto* o = dynamic_cast<sales::frmAngebotskontrolle*>(&w))
            o->Ausfuehren(QString::fromLatin1(id));
    }
    // What a crash leaves: the window opened the document at the workstation of `wer` and never
    // closed it.
    void absturz(const D::Belegart& art, const DocumentKey& key, const Session& wer)
    {
        db::UnitOfWork unit(db());
        ASSERT_TRUE(D::BelegOeffnen(unit, art, key, D::Bearbeiter::aus(wer)).geoeffnet());
        unit.commit();
    }
    qint64 status(const D::Belegart& art, const DocumentKey& key)
    {
        return wert(QStringLiteral("SELECT Verarbeitungsstatus FROM ") + art.kopf + QStringLiteral(" WHERE Mandant = ? AND ")
                + art.nummer + QStringLiteral(" = ? AND ") + art.jahr + QStringLiteral(" = ?"),
            { key.mandant, key.nummer, key.jahr })
            .toLongLong();
    }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }
    QString kennung(const D::Belegart& art, const DocumentKey& key)
    {
        return db::values::text(
            wert(QStringLiteral("SELECT BearbeitungKennung FROM ") + art.kopf + QStringLiteral(" WHERE Mandant = ? AND ")
                    + art.nummer + QStringLiteral(" = ? AND ") + art.jahr + QStringLiteral(" = ?"),
                { key.mandant, key.nummer, key.jahr }));
    }

    // An offer to the first prospect, saved as the offer window saves its head.
    DocumentKey angebot()
    {
        // the rows keep the settings they are given: they live as long as the rows
        const services::frame::WindowSettings einstellungen = sales::frmAngebot::Einstellungen();
        services::frame::RecordRows rows(session, db(), einstellungen, true);
        services::frame::SaveRequest request;
        request.neu = true;
        request.values
            = { { QStringLiteral("StandortID"), session.lngStandort }, { QStringLiteral("InteressentenID"), interessent },
                  { QStringLiteral("Liefertermin"), QDateTime(QDate::currentDate(), QTime(0, 0)) },
                  { QStringLiteral("ZahlungsartID"), 1 }, { QStringLiteral("ZahlungsbedingungID"), 1 } };
        const services::frame::SaveOutcome o = rows.save(request);
        EXPECT_TRUE(o.saved()) << o.description.toStdString();
        return rows.documentKey();
    }

    qint32 schulzId = 0;
    Session schulz; // the workstation that crashed
    Session wieder; // the same person there again
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<services::frame::MaintenanceWindow> beleg;
    std::unique_ptr<sales::frmAuftragskontrolle> auftraege;
    std::unique_ptr<sales::frmAngebotskontrolle> angebote;
};

TEST_F(EditMarks, AnOrderACrashLeftOpenIsHeldOnlyUntilItsHolderComesBackOrAnAdministratorReleasesIt)
{
    const sales::modAuftrag::Auftrag a = auftrag(1, { "5" });
    const DocumentKey key { a.mandant, session.lngStandort, a.nummer, a.jahr, kunde };
    ASSERT_EQ(status(sales::Auftragsbeleg(), key), 15) << "order type 1 releases at once";
    schulz = anmelden(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    absturz(sales::Auftragsbeleg(), key, schulz);

    // Another workstation: the order opens read-only, naming who holds it where; it can be
    // neither released nor cancelled, and closing leaves the mark.
    kontrolle(auftraege, session, 35);
    ausfuehren(*auftraege, QStringLiteral("lvAuftraege"), a.nummer, "3");
    EXPECT_EQ(dialogs.lastText(), meldung(57));
    ausfuehren(*auftraege, QStringLiteral("lvAuftraege"), a.nummer, "7");
    EXPECT_EQ(dialogs.lastText(), meldung(53));
    dialogs.answerYes(meldung(58));
    ausfuehren(*auftraege, QStringLiteral("lvAuftraege"), a.nummer, "1");
    ASSERT_TRUE(beleg);
    EXPECT_TRUE(beleg->schreibgeschuetzt());
    EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1810)));
    EXPECT_TRUE(dialogs.lastText().contains(meldung(1814) + QStringLiteral(" schulz, KASSE-PC, ")))
        << dialogs.lastText().toStdString();
    beleg.reset();
    EXPECT_EQ(status(sales::Auftragsbeleg(), key), 35);

    // The crashed program's connection is gone, and its session with it: the same person at the
    // same workstation logs in again and opens it to edit, with the status it had before the
    // crash, and closing puts that back.
    db::releaseSession(db(), schulz.lngMandant, schulz.lngLoginNr);
    dialogs.clear();
    wieder = anmelden(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    kontrolle(auftraege, wieder, 35);
    dialogs.answerYes(meldung(58));
    ausfuehren(*auftraege, QStringLiteral("lvAuftraege"), a.nummer, "1");
    ASSERT_TRUE(beleg);
    EXPECT_FALSE(beleg->schreibgeschuetzt());
    EXPECT_FALSE(dialogs.messages().contains(meldung(1810)));
    EXPECT_EQ(beleg->statusBeimOeffnen(), 15);
    EXPECT_EQ(status(sales::Auftragsbeleg(), key), 35);
    beleg.reset();
    EXPECT_EQ(status(sales::Auftragsbeleg(), key), 15);

    // "Bearbeitung freigeben": only an administrator, after a question naming the holder.
    absturz(sales::Auftragsbeleg(), key, schulz);
    dialogs.clear();
    kontrolle(auftraege, wieder, 35);
    ausfuehren(*auftraege, QStringLiteral("lvAuftraege"), a.nummer, "10");
    EXPECT_EQ(dialogs.lastText(), meldung(D::kMeldungFreigebenRecht));
    EXPECT_EQ(status(sales::Auftragsbeleg(), key), 35);
    kontrolle(auftraege, session, 35);
    dialogs.answerNo(meldung(D::kMeldungFreigebenFrage));
    ausfuehren(*auftraege, QStringLiteral("lvAuftraege"), a.nummer, "10");
    EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("schulz, KASSE-PC")));
    EXPECT_EQ(status(sales::Auftragsbeleg(), key), 35);
    dialogs.answerYes(meldung(D::kMeldungFreigebenFrage));
    ausfuehren(*auftraege, QStringLiteral("lvAuftraege"), a.nummer, "10");
    EXPECT_EQ(status(sales::Auftragsbeleg(), key), 15);
    EXPECT_EQ(auftraege->control<ui::ListView>(QStringLiteral("lvAuftraege"))->rowCount(), 0) << "the list was read again";
    EXPECT_TRUE(db::values::isNull(
        wert(QStringLiteral("SELECT BearbeitungKennung FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"), { a.nummer })));
    // an order that is not open for editing has nothing to release
    kontrolle(auftraege, session, 15);
    ausfuehren(*auftraege, QStringLiteral("lvAuftraege"), a.nummer, "10");
    EXPECT_EQ(dialogs.lastText(), meldung(D::kMeldungNichtGeoeffnet));
    // and it can be cancelled again
    dialogs.answerNo(meldung(52));
    ausfuehren(*auftraege, QStringLiteral("lvAuftraege"), a.nummer, "7");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(EditMarks, AnOfferACrashLeftOpenIsReleasedFromTheOfferControl)
{
    const DocumentKey key = angebot();
    ASSERT_TRUE(key.isValid());
    ASSERT_EQ(status(sales::Angebotsbeleg(), key), 10);
    schulz = anmelden(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
    absturz(sales::Angebotsbeleg(), key, schulz);

    kontrolle(angebote, session, 35);
    dialogs.answerYes(meldung(93));
    ausfuehren(*angebote, QStringLiteral("lvAngebote"), key.nummer, "1");
    ASSERT_TRUE(beleg);
    EXPECT_TRUE(beleg->schreibgeschuetzt());
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("schulz, KASSE-PC")));
    beleg.reset();
    // cancelling is refused while it is open
    ausfuehren(*angebote, QStringLiteral("lvAngebote"), key.nummer, "4");
    EXPECT_EQ(dialogs.lastText(), meldung(91));

    dialogs.answerYes(meldung(D::kMeldungFreigebenFrage));
    ausfuehren(*angebote, QStringLiteral("lvAngebote"), key.nummer, "8");
    EXPECT_EQ(status(sales::Angebotsbeleg(), key), 10);
    kontrolle(angebote, session, 10);
    dialogs.answerNo(meldung(90));
    ausfuehren(*angebote, QStringLiteral("lvAngebote"), key.nummer, "4");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(EditMarks, ACancelledOfferPrintsAgainWithItsPositions)
{
    const DocumentKey key = angebot();
    // one position of the demo article, at its VAT rate and units as the article master keeps them
    exec(QStringLiteral("INSERT INTO Angebotsposition (Mandant, AngebotsNr, AngebotsJahr, Angebotsposition, "
                        "Verarbeitungsstatus, ArtikelNr, Menge, Preis, PreisProeinheit, MengeneinheitID, ust, DatumAnlage, "
                        "Anwender) SELECT ?, ?, ?, 1, 10, a.ArtikelNr, 12, 3.5, 1, a.MengeneinheitID, u.ust / 100, ?, "
                        "'admin' FROM Artikelstamm a LEFT JOIN UST u ON u.Mandant = a.Mandant AND u.USTID = a.USTID WHERE "
                        "a.Mandant = ? AND a.ArtikelNr = ?"),
        { key.mandant, key.nummer, key.jahr, QDateTime::currentDateTime(), key.mandant, kArtikel });
    kontrolle(angebote, session, 10);
    dialogs.answerYes(meldung(90));
    ausfuehren(*angebote, QStringLiteral("lvAngebote"), key.nummer, "4");
    ASSERT_EQ(status(sales::Angebotsbeleg(), key), 200);
    kontrolle(angebote, session, 200);
    QList<printing::engine::Document> gedruckt;
    angebote->druckEinrichten = [&](printing::PrintContext& ctx) {
        ctx.drucken = [&](const printing::engine::Document& d, const printing::engine::PrintOptions&) {
            gedruckt.append(d);
            return printing::engine::PrintOutcome::Printed;
        };
    };
    // printed twice: each time the whole offer
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        gedruckt.clear();
        dialogs.clear();
        ausfuehren(*angebote, QStringLiteral("lvAngebote"), key.nummer, "3");
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(gedruckt.size(), 1);
        QStringList texte;
        for (const printing::engine::Page& seite : gedruckt.front().pages)
            texte << seite.texts();
        EXPECT_TRUE(texte.contains(kArtikel)) << "the position as it stood: " << texte.join(u'|').toStdString();
        EXPECT_EQ(status(sales::Angebotsbeleg(), key), 200);
    }
}

// schulz's program holds an order (an offer) and dies: no window closed, its connection gone.
// The window that showed the document read-only while he worked is opened on it again from the
// control list ("Bearbeiten", "Ja"): it takes the mark over and takes entries; closing puts back
// the status from before schulz opened it. Asked again while his program still ran, it said who
// held it, and left the mark as it was.
TEST_F(EditMarks, TheWindowThatShowedADocumentReadOnlyTakesTheMarkADeadProgramLeft)
{
    struct Fall {
        const char* was;
        const D::Belegart& art;
        DocumentKey key;
        qint64 vorher;
        const char* kopftext; // a box that takes entries at that status
        std::function<void()> bearbeiten; // the control list's "Bearbeiten", answered "Ja"
    };
    const sales::modAuftrag::Auftrag a = auftrag(1, { "5" });
    const DocumentKey auftragKey { a.mandant, session.lngStandort, a.nummer, a.jahr, kunde };
    const DocumentKey angebotKey = angebot();
    const QList<Fall> faelle {
        { "order", sales::Auftragsbeleg(), auftragKey, 15, "txtDaten(24)",
            [&] {
                dialogs.answerYes(meldung(58));
                ausfuehren(*auftraege, QStringLiteral("lvAuftraege"), auftragKey.nummer, "1");
            } },
        { "offer", sales::Angebotsbeleg(), angebotKey, 10, "txtDaten(9)",
            [&] {
                dialogs.answerYes(meldung(93));
                ausfuehren(*angebote, QStringLiteral("lvAngebote"), angebotKey.nummer, "1");
            } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_EQ(status(f.art, f.key), f.vorher);
        schulz = anmelden(schulzId, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"));
        absturz(f.art, f.key, schulz);
        const QString gehalten = kennung(f.art, f.key);
        kontrolle(auftraege, session, 35);
        kontrolle(angebote, session, 35);
        for (int mal = 0; mal < 2; ++mal) {
            dialogs.clear();
            f.bearbeiten();
            ASSERT_TRUE(beleg);
            EXPECT_TRUE(beleg->schreibgeschuetzt());
            EXPECT_TRUE(dialogs.lastText().startsWith(meldung(D::kMeldungBelegGesperrt))) << dialogs.lastText().toStdString();
            EXPECT_EQ(kennung(f.art, f.key), gehalten);
        }

        // schulz's program dies.
        db::releaseSession(db(), schulz.lngMandant, schulz.lngLoginNr);
        dialogs.clear();
        f.bearbeiten();
        ASSERT_TRUE(beleg);
        EXPECT_FALSE(beleg->schreibgeschuetzt());
        EXPECT_FALSE(dialogs.messages().contains(meldung(D::kMeldungBelegGesperrt))) << dialogs.lastText().toStdString();
        EXPECT_EQ(beleg->statusBeimOeffnen(), f.vorher);
        QWidget* box = beleg->control(QString::fromLatin1(f.kopftext));
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isEnabled()) << "the window takes entries";
        EXPECT_NE(kennung(f.art, f.key), gehalten);
        EXPECT_EQ(status(f.art, f.key), 35);
        beleg->close();
        EXPECT_EQ(status(f.art, f.key), f.vorher);
        EXPECT_TRUE(kennung(f.art, f.key).isEmpty());
        beleg.reset();
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

} // namespace
} // namespace tarvik::test
