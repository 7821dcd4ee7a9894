// The offer control: the list by site, delivery date and status range, and the gates of edit,
// print and cancel checked in the database (head and positions, compare and set against the
// status the list shows). Both engines.
#include "OrderFixture.h"
#include "printing/ReportCommands.h"
#include "printing/engine/PrinterOutput.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/angebot/frmAngebotskontrolle.h"
#include "sales/angebot/modAngebot.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

namespace tarvik::test {
namespace {

namespace A = sales::modAngebot;
using services::frame::DocumentKey;

const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class OfferControl : public OrderFixture {
protected:
    OfferControl()
    {
        session.objConnection = database.shared();
        session.strPfadVerkauf = ordner.path() + u'/';
        for (int m : { 1, 2 })
            exec(QStringLiteral("INSERT INTO Interessenten (Mandant, InteressentenID, Name1, Namenszusatz, Strasse) VALUES (?, "
                                "1, 'Interessent Eins', 'GmbH', 'Allee 5')"),
                { m });
        exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 2, 'Süd')"));
    }

    // An offer of prospect 1 with two positions, delivered `tage` days from today.
    DocumentKey angebot(qint64 nummer, qint32 status, int tage = 0, qint32 mandant = 1, qint32 standort = 1)
    {
        const int jahr = QDate::currentDate().year();
        exec(QStringLiteral("INSERT INTO Angebotskopf (Mandant, AngebotsNr, AngebotsJahr, StandortID, InteressentenID, "
                            "Verarbeitungsstatus, Liefertermin, Anwender) VALUES (?, ?, ?, ?, 1, ?, ?, 'verkauf')"),
            { mandant, nummer, jahr, standort, status, QDateTime(QDate::currentDate().addDays(tage), QTime(0, 0)) });
        for (int p : { 1, 2 })
            exec(QStringLiteral("INSERT INTO Angebotsposition (Mandant, AngebotsNr, AngebotsJahr, Angebotsposition, "
                                "Verarbeitungsstatus, ArtikelNr, Menge, Preis, PreisProeinheit, ust) VALUES (?, ?, ?, ?, ?, 'A', "
                                "2, 5, 1, 0.19)"),
                { mandant, nummer, jahr, p, status == 35 ? 10 : status });
        return DocumentKey { mandant, standort, nummer, jahr, 1 };
    }
    qint64 kopf(qint64 nummer)
    {
        return wert(
            QStringLiteral("SELECT Verarbeitungsstatus FROM Angebotskopf WHERE Mandant = 1 AND AngebotsNr = ?"), { nummer })
            .toLongLong();
    }
    QList<qint64> positionen(qint64 nummer)
    {
        QList<qint64> s;
        for (const db::Row r : db().query(QStringLiteral("SELECT Verarbeitungsstatus FROM Angebotsposition WHERE Mandant = 1 AND "
                                                         "AngebotsNr = ? ORDER BY Angebotsposition"),
                 { nummer }))
            s.append(r.integer(QStringLiteral("Verarbeitungsstatus")));
        return s;
    }

    sales::frmAngebotskontrolle& oeffnen()
    {
        fenster = std::make_unique<sales::frmAngebotskontrolle>(session, dialogs, search, kDoku);
        fenster->setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
        fenster->druckEinrichten = [this](printing::PrintContext& ctx) {
            ctx.drucken = [this](const printing::engine::Document&, const printing::engine::PrintOptions&) {
                ++gedruckt;
                return printing::engine::PrintOutcome::Printed;
            };
        };
        fenster->setOeffner([this](const QUrl& pfad) {
            geoeffnet.append(pfad.toString());
            return true;
        });
        services::frame::WindowDirectory verzeichnis;
        verzeichnis.open = [this](const QString& name) -> services::frame::MaintenanceWindow* {
            if (name != QStringLiteral("frmAngebot"))
                return nullptr;
            angebotsfenster = std::make_unique<sales::frmAngebot>(
                services::frame::WindowContext { session, dialogs, search, kDoku, nullptr });
            return angebotsfenster.get();
        };
        fenster->setWindowDirectory(verzeichnis);
        fenster->Aufruf();
        return *fenster;
    }
    ui::ListView* liste() { return fenster->control<ui::ListView>(QStringLiteral("lvAngebote")); }
    void bereich(const char* von)
    {
        fenster->control<ui::LookupCombo>(QStringLiteral("cmbVA"))->setValue(QString::fromLatin1(von));
    }
    // Selects the listed offer `nummer` and runs function `id`.
    void ausfuehren(qint64 nummer, const char* id)
    {
        for (int r = 0; r < liste()->rowCount(); ++r)
            if (liste()->text(r, 0) == QString::number(nummer))
                liste()->setSelectedRow(r);
        ASSERT_EQ(liste()->text(liste()->selectedRow(), 0), QString::number(nummer));
        fenster->Ausfuehren(QString::fromLatin1(id));
    }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }

    QTemporaryDir ordner;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<sales::frmAngebotskontrolle> fenster;
    std::unique_ptr<sales::frmAngebot> angebotsfenster;
    int gedruckt = 0;
    QStringList geoeffnet;
};

TEST_F(OfferControl, TheListBySiteDeliveryDateAndStatusRange)
{
    angebot(1, 10);
    angebot(2, 39, 6);
    angebot(3, 10, 8); // a week and a day ahead
    angebot(4, 10, 0, 1, 2); // another site
    angebot(5, 10, 0, 2); // another client company
    sales::frmAngebotskontrolle& w = oeffnen();
    EXPECT_EQ(w.intFunktionsbox, 39);
    EXPECT_EQ(fenster->control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text(),
        QDate::currentDate().addDays(-7).toString(QStringLiteral("dd.MM.yyyy")));
    // 0 to 0 until a range is chosen: nothing listed, the button off
    EXPECT_EQ(liste()->rowCount(), 0);
    EXPECT_EQ(fenster->control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("0"));
    EXPECT_FALSE(fenster->control(QStringLiteral("cmdAusfuehren"))->isEnabled());
    bereich("10");
    ASSERT_EQ(liste()->rowCount(), 1);
    EXPECT_EQ(liste()->rowTexts(0).mid(0, 4),
        (QStringList { "1", QString::number(QDate::currentDate().year()), "1", "Interessent Eins GmbH Allee 5" }));
    EXPECT_EQ(liste()->text(0, 6), QStringLiteral("10"));
    EXPECT_EQ(liste()->text(0, 7), QStringLiteral("Erfasst"));
    EXPECT_TRUE(fenster->control(QStringLiteral("cmdAusfuehren"))->isEnabled());
    bereich("39");
    ASSERT_EQ(liste()->rowCount(), 1);
    EXPECT_EQ(liste()->text(0, 0), QStringLiteral("2"));

    // the export's name is made of the caption, the site, the status range and the period
    dialogs.answerYes(meldung(1600));
    w.Ausfuehren(QStringLiteral("7"));
    const QStringList dateien = QDir(ordner.path()).entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1);
    EXPECT_TRUE(dateien.first().startsWith(QStringLiteral("Angebotskontrolle-Nord-Gedruckt["))) << dateien.first().toStdString();
    EXPECT_EQ(geoeffnet.size(), 1);
}

// A date typed key by key: while the box holds no date the offers stay listed as they are;
// the complete date loads the list again.
TEST_F(OfferControl, ADateBoxHoldingNoDateLeavesTheListAsItIs)
{
    angebot(1, 10);
    oeffnen();
    bereich("10");
    ASSERT_EQ(liste()->rowCount(), 1);
    auto* bis = fenster->control<ui::TextBox>(QStringLiteral("txtDatum(1)"));
    const QString datum = QDate::currentDate().addDays(7).toString(QStringLiteral("dd.MM.yyyy"));
    dialogs.clear();
    for (qsizetype n = 0; n < datum.size(); ++n) {
        if (ui::TextBox::parseDate(datum.left(n)).isValid())
            continue; // "24.12.20" is a date already (of 2020)
        bis->setText(datum.left(n));
        EXPECT_EQ(liste()->rowCount(), 1) << datum.left(n).toStdString();
        EXPECT_EQ(fenster->control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("1"));
    }
    // a whole date loads: the offer of today lies before a date a day back
    bis->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(liste()->rowCount(), 0);
    bis->setText(datum);
    EXPECT_EQ(liste()->rowCount(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(OfferControl, EditPrintAndCancelByTheStatusTheListShows)
{
    for (qint32 s : { 10, 35, 39, 200 })
        angebot(s, s);
    oeffnen();
    bereich("10");
    // print at 10: head and every position 39, then printed; the list shows the new status
    ausfuehren(10, "3");
    EXPECT_EQ(kopf(10), 39);
    EXPECT_EQ(positionen(10), (QList<qint64> { 39, 39 }));
    EXPECT_EQ(gedruckt, 1);
    EXPECT_EQ(liste()->rowCount(), 0);

    struct Fall {
        qint64 angebot;
        const char* id;
        bool antwort; // the answer to a question, when one is asked
        qint32 frage; // the question asked (0: none)
        qint32 meldung; // the message shown (0: none)
        qint64 kopfDanach;
        qint64 positionenDanach;
    };
    const Fall faelle[] = {
        { 35, "1", false, A::Meldung::FrageGeoeffnet, 0, 35, 10 }, // asked, No: not opened
        { 39, "1", true, 0, A::Meldung::BearbeitenGesperrt, 39, 39 },
        { 200, "1", true, 0, A::Meldung::BearbeitenGesperrt, 200, 200 },
        { 39, "3", true, 0, 0, 39, 39 }, // printed again, unchanged
        { 200, "3", true, 0, 0, 200, 200 }, { 39, "4", true, 0, A::Meldung::StornierenGesperrt, 39, 39 },
        { 35, "4", true, 0, A::Meldung::StornierenGesperrt, 35, 10 },
        { 10, "4", true, 0, A::Meldung::StornierenGesperrt, 39, 39 }, // printed above: 39 now
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.angebot).arg(QString::fromLatin1(f.id)).toStdString());
        bereich(f.angebot == 10 ? "39" : QByteArray::number(f.angebot).constData());
        dialogs.clear();
        if (f.frage)
            f.antwort ? dialogs.answerYes(meldung(f.frage)) : dialogs.answerNo(meldung(f.frage));
        ausfuehren(f.angebot, f.id);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(dialogs.messages(), f.meldung ? QStringList { meldung(f.meldung) } : QStringList());
        EXPECT_EQ(kopf(f.angebot), f.kopfDanach);
        EXPECT_EQ(positionen(f.angebot), (QList<qint64> { f.positionenDanach, f.positionenDanach }));
    }
    EXPECT_EQ(angebotsfenster, nullptr);
    // printed at 10, again at 39, and a cancelled offer again as it stood, with its positions
    EXPECT_EQ(gedruckt, 3);
}

TEST_F(OfferControl, CancelAsksAndEditOpensTheOfferWindow)
{
    angebot(1, 10);
    angebot(2, 10);
    oeffnen();
    bereich("10");
    // cancel: No changes nothing, Yes cancels head and positions of that offer only
    dialogs.answerNo(meldung(A::Meldung::FrageStornieren));
    ausfuehren(1, "4");
    EXPECT_EQ(kopf(1), 10);
    dialogs.answerYes(meldung(A::Meldung::FrageStornieren));
    ausfuehren(1, "4");
    EXPECT_EQ(kopf(1), 200);
    EXPECT_EQ(positionen(1), (QList<qint64> { 200, 200 }));
    EXPECT_EQ(kopf(2), 10);
    // a row another workstation moved on since the list was read changes nothing
    ASSERT_EQ(liste()->rowCount(), 1);
    exec(QStringLiteral("UPDATE Angebotskopf SET Verarbeitungsstatus = 39 WHERE Mandant = 1 AND AngebotsNr = 2"));
    dialogs.answerYes(meldung(A::Meldung::FrageStornieren));
    ausfuehren(2, "4");
    EXPECT_EQ(kopf(2), 39);
    EXPECT_EQ(positionen(2), (QList<qint64> { 10, 10 }));
    // edit at 10 opens the offer window on that offer, which marks it open
    exec(QStringLiteral("UPDATE Angebotskopf SET Verarbeitungsstatus = 10 WHERE Mandant = 1 AND AngebotsNr = 2"));
    fenster->AngeboteAnzeigen();
    ausfuehren(2, "1");
    ASSERT_NE(angebotsfenster, nullptr);
    EXPECT_TRUE(angebotsfenster->zeigtDatensatz());
    EXPECT_EQ(angebotsfenster->belegSchluessel().nummer, 2);
    EXPECT_EQ(kopf(2), 35);
    angebotsfenster->close();
    EXPECT_EQ(kopf(2), 10);
}

} // namespace
} // namespace tarvik::test
