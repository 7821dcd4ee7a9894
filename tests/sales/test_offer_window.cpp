// The offer window driven as a person drives it (a new offer from the prospect to its
// positions, an offer opened for editing and closed again), the prospect's payment term and
// info text, and new offers saved on two workstations at once. Both engines.
#include "OrderFixture.h"
#include "codetables/CodeTableFixture.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/angebot/modAngebot.h"
#include "services/frame/RecordRows.h"
#include "services/modLogbuch.h"
#include "support/OwnConnections.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"

#include <QDate>

namespace tarvik::test {
namespace {

namespace A = sales::modAngebot;
using services::frame::DocumentKey;

// Fixture for driving the offer window by the names of its controls, as the helpers below do
// through the inherited `window`. Tests act on the window and then read the database through db(),
// so they see what was stored and not merely what the boxes show. neu() gives the window on an
// offer not yet stored, oeffnen() the window on a stored one.
class OfferWindow : public CodeTableTest {
protected:
    OfferWindow()
    {
        // The prospects below carry carrier, payment kind and payment term 1 without creating them
        // here; the tests expect these values in the combos once a prospect is chosen.
        OrderFixture::Stammdaten(db());
        session.lngPersonalID = 0;
        // One pass inserts both prospects of a client company, so `m` is bound twice. Prospect 1
        // has a street and an info text, prospect 2 has NULL in both; the info test needs that
        // contrast.
        for (int m : { 1, 2 })
            exec(QStringLiteral("INSERT INTO Interessenten (Mandant, InteressentenID, Name1, Strasse, PLZ, ORT, TourSpeditionID, "
                                "ZahlungsartID, ZahlungsbedingungID, Interessenteninfo) VALUES (?, 1, 'Interessent Eins', "
                                "'Allee 5', '04109', 'Leipzig', 1, 1, 1, 'zahlt spät'), (?, 2, 'Interessent Zwei', NULL, "
                                "'01067', 'Dresden', 1, 1, 1, NULL)"),
                { m, m });
    }

    // Call setRange() first where the offer number matters: the window shows the next number as
    // soon as it is open.
    sales::frmAngebot& neu()
    {
        auto* w = new sales::frmAngebot(context());
        show(w, QStringLiteral("frmAngebot"), true);
        return *w;
    }
    sales::frmAngebot& oeffnen(const DocumentKey& key)
    {
        auto* w = new sales::frmAngebot(context());
        // `window` takes the pointer before Aufruf() runs, so the window has an owner while it
        // loads and the helpers reach it afterwards. A window still held from before is destroyed
        // here.
        window.reset(w);
        w->Aufruf(false, key);
        return *w;
    }
    // An offer of prospect 1 with `positionen` positions of article "A", at `status`.
    DocumentKey angebot(qint32 status = 10, int positionen = 1, qint64 nummer = 7)
    {
        const int jahr = QDate::currentDate().year();
        exec(QStringLiteral("INSERT INTO Angebotskopf (Mandant, AngebotsNr, AngebotsJahr, StandortID, InteressentenID, "
                            "Verarbeitungsstatus, TourSpeditionID, ZahlungsartID, ZahlungsbedingungID, Liefertermin) VALUES "
                            "(1, ?, ?, 1, 1, ?, 1, 1, 1, ?)"),
            { nummer, jahr, status, QDateTime(QDate::currentDate(), QTime(0, 0)) });
        // Positions are numbered from 1 without gaps and stand at 10 whatever `status` the head
        // gets. Each holds quantity 1 at price 5, hence the value 5.
        for (int p = 1; p <= positionen; ++p)
            exec(QStringLiteral("INSERT INTO Angebotsposition (Mandant, AngebotsNr, AngebotsJahr, Angebotsposition, "
                                "Verarbeitungsstatus, ArtikelNr, Menge, Preis, PreisProEinheitID, PreisProeinheit, "
                                "MengeneinheitID, ust, Positionswert) VALUES (1, ?, ?, ?, 10, 'A', 1, 5, 1, 1, 1, 0.19, 5)"),
                { nummer, jahr, p });
        return DocumentKey { 1, 1, nummer, jahr, 1 };
    }
    QVariant value(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    // A NULL result becomes 0 through toLongLong(), so a 0 from MAX() can also mean an empty
    // table.
    qint64 count(const QString& sql, const QVariantList& p = {}) { return value(sql, p).toLongLong(); }
    // Looks up by number within Mandant 1 and ignores the site and year in the key; a test must
    // therefore not reuse a number for two offers of Mandant 1.
    qint64 status(const DocumentKey& k)
    {
        return value(
            QStringLiteral("SELECT Verarbeitungsstatus FROM Angebotskopf WHERE Mandant = 1 AND AngebotsNr = ?"), { k.nummer })
            .toLongLong();
    }
    // A missing control is recorded as a failure and returns false, so EXPECT_FALSE(gesperrt(...))
    // cannot pass unnoticed on a misspelt name. Qt's isEnabled() is also false when a parent
    // widget is disabled.
    bool gesperrt(const QString& name)
    {
        QWidget* w = window->control<QWidget>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w && !w->isEnabled();
    }
    void klick(const char* button) { window->control<ui::CommandButton>(QString::fromLatin1(button))->click(); }
    ui::ListView* liste() { return window->control<ui::ListView>(QStringLiteral("lvPositionen")); }
    ui::TabControl* tabs() { return window->control<ui::TabControl>(QStringLiteral("SSTab")); }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }
};

// Follows one offer through a single window; each block builds on the rows and box contents the
// block before it left, so the order of the blocks matters.
TEST_F(OfferWindow, ANewOfferFromTheProspectToItsPositions)
{
    // The range holds the last number given out: 40 here makes the window show 41. Showing it does
    // not take it, as the range still reads 40 after the refused position further down.
    setRange(QStringLiteral("AnGe"), 40);
    sales::frmAngebot& w = neu();
    EXPECT_EQ(w.intFunktionsbox, 41);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("41"));
    EXPECT_EQ(combo(QStringLiteral("cmbStandorte"))->value(), QStringLiteral("1"));
    EXPECT_TRUE(gesperrt(QStringLiteral("cmbMandanten")));
    // Both further tabs stay off until a head is stored, and the article box until a prospect is
    // chosen.
    EXPECT_FALSE(tabs()->isTabEnabled(1));
    EXPECT_FALSE(tabs()->isTabEnabled(2));
    EXPECT_TRUE(gesperrt(QStringLiteral("cmbArtikelKasse")));
    EXPECT_TRUE(gesperrt(QStringLiteral("cmbZahlungsarten")));

    // the prospect brings its address, its terms and its info text
    set(QStringLiteral("cmbInteressenten"), QStringLiteral("1"));
    // The blank line between street and postcode belongs to the expected address. startsWith()
    // leaves the part after the postcode unchecked.
    EXPECT_TRUE(text(QStringLiteral("txtDaten(3)")).startsWith(QStringLiteral("Interessent Eins\nAllee 5\n\n04109")));
    EXPECT_EQ(combo(QStringLiteral("cmbZahlungsbedingungen"))->value(), QStringLiteral("1"));
    EXPECT_EQ(combo(QStringLiteral("cmbTourSpeditionen"))->value(), QStringLiteral("1"));
    EXPECT_EQ(w.interessentenInfo(), QStringLiteral("zahlt spät"));
    EXPECT_FALSE(gesperrt(QStringLiteral("cmbArtikelKasse")));
    set(QStringLiteral("txtDatum"), QDate::currentDate().addDays(3).toString(QStringLiteral("dd.MM.yyyy")));

    // the article of the cash list at its sales price 1, no price finding
    set(QStringLiteral("cmbArtikelKasse"), QStringLiteral("A"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(5)")), QStringLiteral("Artikel A"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(8)")), QStringLiteral("13,00"));
    EXPECT_EQ(combo(QStringLiteral("cmbMengeneinheit"))->value(), QStringLiteral("1"));
    // The quantity unit comes with the article and cannot be changed by hand.
    EXPECT_TRUE(gesperrt(QStringLiteral("cmbMengeneinheit")));

    // a price of 0 is refused and nothing is stored, not even the head
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("10"));
    type(QStringLiteral("txtDaten(8)"), QStringLiteral("0,00"));
    klick("cmdHinzufuegen");
    EXPECT_TRUE(dialogs.messages().contains(meldung(85)));
    // Neither a head nor a used number may remain after the refusal, otherwise every mistyped
    // price would leave an empty offer or a gap in the numbering.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotskopf")), 0);
    EXPECT_EQ(range(QStringLiteral("AnGe")).toLongLong(), 40);

    // the first position stores the head (status 10, number 41) and itself as position 1
    type(QStringLiteral("txtDaten(8)"), QStringLiteral("25"));
    set(QStringLiteral("cmbPreiseinheit"), QStringLiteral("7")); // "100"
    // Drops the refusal's message, so that the empty list expected below speaks for the next click
    // alone.
    dialogs.clear();
    klick("cmdHinzufuegen");
    EXPECT_EQ(dialogs.messages(), QStringList());
    // The number is drawn from the range at the moment of saving: 40 becomes 41.
    EXPECT_EQ(range(QStringLiteral("AnGe")).toLongLong(), 41);
    const DocumentKey k { 1, 1, 41, QDate::currentDate().year(), 1 };
    EXPECT_EQ(status(k), 10);
    EXPECT_TRUE(db::values::isNull(value(QStringLiteral("SELECT Angebotskopftext FROM Angebotskopf"))));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition WHERE Mandant = 1 AND AngebotsNr = 41 AND "
                                   "Angebotsposition = 1 AND Verarbeitungsstatus = 10 AND PreisProEinheitID = 7")),
        1);
    // Quantity 10 is still in its box from the refused attempt: 10 * 25 / 100 = 2.5.
    EXPECT_EQ(db::values::decimal(value(QStringLiteral("SELECT Positionswert FROM Angebotsposition"))), dez("2.5"));
    // An untouched remark is stored as an empty string, not as NULL. toString() gives an empty
    // string for both, so the next line asks for NULL separately.
    EXPECT_EQ(value(QStringLiteral("SELECT Bemerkung FROM Angebotsposition")).toString(), QString());
    EXPECT_FALSE(db::values::isNull(value(QStringLiteral("SELECT Bemerkung FROM Angebotsposition"))));
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("41"));
    // The entry boxes are ready for the next position, number 2, right after the save.
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("2"));
    // With a position stored, site, prospect, payment kind and delivery date are fixed. A head
    // stored without positions leaves the payment kind open, as the next test shows.
    for (const char* c : { "cmbStandorte", "cmbInteressenten", "cmbZahlungsarten", "txtDatum" })
        EXPECT_TRUE(gesperrt(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(tabs()->isTabEnabled(1));
    EXPECT_TRUE(tabs()->isTabEnabled(2));
    ASSERT_EQ(liste()->rowCount(), 1);
    EXPECT_EQ(text(QStringLiteral("txtDaten(11)")), QStringLiteral("2,50"));

    // the listed position with the same article is changed, under its number
    Q_EMIT liste()->rowDoubleClicked(0);
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("1"));
    EXPECT_EQ(combo(QStringLiteral("cmbPreiseinheit"))->value(), QStringLiteral("7"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(8)")), QStringLiteral("25,00")); // its own price, not the article's
    EXPECT_FALSE(gesperrt(QStringLiteral("cmdLoeschen")));
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("20"));
    type(QStringLiteral("txtDaten(12)"), QStringLiteral("Eilig"));
    klick("cmdHinzufuegen");
    // Still one row: the same article under its own number is updated in place. The new value is
    // 20 * 25 / 100 = 5.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Bemerkung FROM Angebotsposition")).toString(), QStringLiteral("Eilig"));
    EXPECT_EQ(db::values::decimal(value(QStringLiteral("SELECT Positionswert FROM Angebotsposition"))), dez("5"));

    // another article under a listed number moves to the next free number
    Q_EMIT liste()->rowDoubleClicked(0);
    set(QStringLiteral("cmbArtikelKasse"), QStringLiteral("NR"));
    set(QStringLiteral("cmbPreiseinheit"), QStringLiteral("1"));
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("3"));
    type(QStringLiteral("txtDaten(8)"), QStringLiteral("2"));
    klick("cmdHinzufuegen");
    // Position 1 must keep article A. The boxes were loaded from it, so a save that went by the
    // number alone would overwrite it with NR.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition WHERE Angebotsposition = 1 AND ArtikelNr = 'A'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition WHERE Angebotsposition = 2 AND ArtikelNr = 'NR'")), 1);
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("3"));

    // the head text is stored when its box is left, by the offer's full key
    exec(QStringLiteral("INSERT INTO Angebotskopf (Mandant, AngebotsNr, AngebotsJahr, StandortID, InteressentenID) VALUES (2, "
                        "41, ?, 1, 1)"),
        { k.jahr });
    tabs()->setCurrentIndex(2);
    typeAndLeave(QStringLiteral("txtDaten(9)"), QStringLiteral("Wir bieten an:"));
    EXPECT_EQ(value(QStringLiteral("SELECT Angebotskopftext FROM Angebotskopf WHERE Mandant = 1")).toString(),
        QStringLiteral("Wir bieten an:"));
    // The offer of Mandant 2 has the same number and year, so an update that left out the client
    // company would write the text into both rows.
    EXPECT_TRUE(db::values::isNull(value(QStringLiteral("SELECT Angebotskopftext FROM Angebotskopf WHERE Mandant = 2"))));
    // closing a new offer's window leaves its status alone
    window->close();
    window.reset();
    // The offer was stored at 10 and never marked 35 by this window, so closing has no status to
    // give back.
    EXPECT_EQ(status(k), 10);
}

// Function "1" saves the head alone, without the button that adds positions.
TEST_F(OfferWindow, SavingANewHeadBeforeAnyPositionNumbersItQuietly)
{
    setRange(QStringLiteral("AnGe"), 7);
    sales::frmAngebot& w = neu();
    // the mandatory head fields first
    dialogs.clear();
    // Ausfuehren() returns true although the save is refused; whether something was stored shows
    // only in the message and the table.
    ASSERT_TRUE(w.Ausfuehren(QStringLiteral("1")));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotskopf")), 0);
    set(QStringLiteral("cmbInteressenten"), QStringLiteral("2"));
    set(QStringLiteral("txtDatum"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    dialogs.clear();
    ASSERT_TRUE(w.Ausfuehren(QStringLiteral("1")));
    EXPECT_EQ(dialogs.messages(), QStringList());
    // The range stood at 7, so the head gets 8. No message confirms it, unlike the save of a head
    // opened for editing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotskopf WHERE Mandant = 1 AND AngebotsNr = 8 AND "
                                   "Verarbeitungsstatus = 10 AND InteressentenID = 2")),
        1);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("8"));
    // A stored head is enough to open the tabs; no position is needed.
    EXPECT_TRUE(tabs()->isTabEnabled(1));
    EXPECT_TRUE(tabs()->isTabEnabled(2));
    // the terms stay open until the first position is stored
    EXPECT_FALSE(gesperrt(QStringLiteral("cmbZahlungsarten")));
    EXPECT_FALSE(gesperrt(QStringLiteral("cmbArtikelKasse")));
}

TEST_F(OfferWindow, TheProspectsLastColumnGivesPaymentTermAndInfo)
{
    struct Fall {
        const char* spalte;
        const char* bedingung;
        const char* info;
    };
    // The text is split at "info:": what stands before it is the payment term, what follows is the
    // info. "5info:Pays late" gives "5" and "Pays late", "12info:" gives "12" and an empty info.
    // Without the marker the whole text is the term, and either part may be empty.
    for (const Fall& f : { Fall { "5", "5", "" }, Fall { "5info:Pays late", "5", "Pays late" },
             Fall { "info:Pays late", "", "Pays late" }, Fall { "", "", "" }, Fall { "12info:", "12", "" } }) {
        const A::Interessentenbedingung b = A::Zahlungsbedingung(QString::fromUtf8(f.spalte));
        EXPECT_EQ(b.zahlungsbedingung, QString::fromUtf8(f.bedingung)) << f.spalte;
        EXPECT_EQ(b.info, QString::fromUtf8(f.info)) << f.spalte;
    }
    // a prospect without an info text after one with it: the info button shows nothing
    sales::frmAngebot& w = neu();
    set(QStringLiteral("cmbInteressenten"), QStringLiteral("1"));
    EXPECT_FALSE(w.interessentenInfo().isEmpty());
    set(QStringLiteral("cmbInteressenten"), QStringLiteral("2"));
    // Prospect 2 has NULL as info, which must replace the text of prospect 1 and not leave it
    // standing.
    EXPECT_TRUE(w.interessentenInfo().isEmpty());
    dialogs.clear();
    klick("cmdInteressentenInfo");
    EXPECT_EQ(dialogs.messages(), QStringList());
}

// Opening sets the head to 35. Closing restores the earlier status only while the head still
// stands at 35, so a change made in between survives.
TEST_F(OfferWindow, OpeningMarksTheOfferAndClosingGivesItsStatusBack)
{
    struct Fall {
        qint32 vorher;
        qint32 dazwischen; // set by the offer control on another workstation; 0: none
        qint32 danach;
    };
    // Raised before each use, giving offers 11 and 12. The rows of the first case stay in the
    // table, and status() finds an offer by its number.
    qint64 nummer = 10;
    for (const Fall& f : { Fall { 10, 0, 10 }, Fall { 10, 39, 39 } }) {
        const DocumentKey k = angebot(f.vorher, 1, ++nummer);
        oeffnen(k);
        EXPECT_TRUE(window->zeigtDatensatz());
        EXPECT_EQ(status(k), 35) << f.vorher;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition WHERE AngebotsNr = ? AND Verarbeitungsstatus = 10"),
                      { k.nummer }),
            1); // the positions keep their status
        if (f.dazwischen) {
            auto zweite = database.openSecond();
            // Declared after the connection it works on, so it is destroyed first.
            db::UnitOfWork unit(*zweite);
            // Moves the head from 35 to 39 on a second connection while the window is still open,
            // as printing from the offer control would.
            A::StatusAendern(unit, k, 35, f.dazwischen);
            unit.commit();
        }
        window->close();
        window.reset();
        // The cases run 10, 35, 10 and 10, 35, 39, 39. Writing back the remembered 10 in the
        // second would undo the print status.
        EXPECT_EQ(status(k), f.danach) << f.dazwischen;
    }
}

TEST_F(OfferWindow, EditModeChangesTheSameArticleAndAddsPosition256)
{
    // 255 positions make the next number 256, the first that does not fit an unsigned byte.
    const DocumentKey k = angebot(10, 255);
    // A reason is put in beforehand, so that the NULL found at the end proves the head save
    // cleared it.
    exec(QStringLiteral("UPDATE Angebotskopf SET AenderungsgrundID = 3"));
    sales::frmAngebot& w = oeffnen(k);
    ASSERT_TRUE(w.zeigtDatensatz());
    // An opened offer starts at position number 1, not at the next free one; adding an article
    // therefore has to search upwards.
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("1"));
    EXPECT_TRUE(gesperrt(QStringLiteral("cmbInteressenten")));
    EXPECT_TRUE(gesperrt(QStringLiteral("cmbZahlungsarten")));
    EXPECT_FALSE(gesperrt(QStringLiteral("cmbArtikelKasse")));
    // the article of position 1 under the number 1 changes position 1
    set(QStringLiteral("cmbArtikelKasse"), QStringLiteral("A"));
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("4"));
    klick("cmdHinzufuegen");
    // Number and article both match position 1, so it is updated and the count stays at 255.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition")), 255);
    EXPECT_EQ(
        db::values::decimal(value(QStringLiteral("SELECT Menge FROM Angebotsposition WHERE Angebotsposition = 1"))), Decimal(4));
    // another article walks past the 255 positions to number 256
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("1"));
    set(QStringLiteral("cmbArtikelKasse"), QStringLiteral("NR"));
    set(QStringLiteral("cmbPreiseinheit"), QStringLiteral("1"));
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("1"));
    type(QStringLiteral("txtDaten(8)"), QStringLiteral("1"));
    klick("cmdHinzufuegen");
    // The search starts at 1, finds 1 to 255 taken by article A and stops at 256. The box then
    // offers 257.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition WHERE Angebotsposition = 256 AND ArtikelNr = 'NR'")), 1);
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("257"));
    // a free number met on the way up takes the new position
    exec(QStringLiteral("DELETE FROM Angebotsposition WHERE Angebotsposition = 5"));
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("1"));
    set(QStringLiteral("cmbArtikelKasse"), QStringLiteral("NR"));
    set(QStringLiteral("cmbPreiseinheit"), QStringLiteral("1"));
    type(QStringLiteral("txtDaten(6)"), QStringLiteral("2"));
    type(QStringLiteral("txtDaten(8)"), QStringLiteral("1"));
    klick("cmdHinzufuegen");
    // From 1 the search passes 2, 3 and 4 and takes the gap at 5. Position 256 already holds NR
    // but is left alone: the same article counts only under the number being tried.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition WHERE Angebotsposition = 5 AND ArtikelNr = 'NR'")), 1);
    // One row deleted and one added: 256 - 1 + 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition")), 256);
    // a head change confirms with 1, stores no reason and keeps the offer open
    dialogs.clear();
    tabs()->setCurrentIndex(0);
    ASSERT_TRUE(w.Ausfuehren(QStringLiteral("1")));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    EXPECT_TRUE(db::values::isNull(value(QStringLiteral("SELECT AenderungsgrundID FROM Angebotskopf"))));
    // Saving does not end the editing; the mark 35 stays until the window is closed.
    EXPECT_EQ(status(k), 35);
}

// Saves through RecordRows with the offer window's settings and opens no window, so that two
// connections can draw numbers from one range at the same time.
TEST_F(OfferWindow, TwoWorkstationsSavingNewOffersGetDistinctNumbers)
{
    setRange(QStringLiteral("AnGe"), 100);
    const QList<QString> errors
        = test::runOnOwnConnections(database.connectionText(), &database.procedures(), 2, [](db::Database& conn, int) {
              // Each worker builds its own Session and rows on its own connection; the two share
              // nothing but the database.
              Session s;
              s.lngMandant = 1;
              s.strAnwender = QStringLiteral("verkauf");
              const services::frame::WindowSettings settings = sales::frmAngebot::Einstellungen();
              services::frame::RecordRows rows(s, conn, settings, true);
              for (int i = 0; i < 20; ++i) {
                  services::frame::SaveRequest request;
                  // The request carries no offer number and the line no position number; both are
                  // assigned during the save.
                  request.neu = true;
                  request.values = { { QStringLiteral("StandortID"), 1 }, { QStringLiteral("InteressentenID"), 1 },
                      { QStringLiteral("TourSpeditionID"), 1 }, { QStringLiteral("ZahlungsartID"), 1 },
                      { QStringLiteral("ZahlungsbedingungID"), 1 }, { QStringLiteral("Verarbeitungsstatus"), 10 } };
                  services::frame::LineRequest line;
                  line.values = { { QStringLiteral("ArtikelNr"), QStringLiteral("A") }, { QStringLiteral("Menge"), 1 },
                      { QStringLiteral("Preis"), 1 }, { QStringLiteral("ust"), Decimal::fromUnits(190000) } };
                  request.lines.append(line);
                  const services::frame::SaveOutcome outcome = rows.save(request);
                  // A failed save ends this worker by an exception, whose text is meant to appear
                  // in `errors`, where the check below shows it.
                  if (!outcome.saved())
                      throw std::runtime_error(outcome.description.toStdString());
              }
          });
    // One entry per worker, empty when it ran through. Checked first, since the counts below mean
    // little after a failed save.
    EXPECT_EQ(errors, (QList<QString> { QString(), QString() }));
    // Two workers with 20 offers each make 40. Starting from 100, 40 distinct numbers with 140 as
    // the highest leave neither a duplicate nor a gap, and the range must end on that same 140.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT AngebotsNr) FROM Angebotskopf WHERE Mandant = 1")), 40);
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(AngebotsNr) FROM Angebotskopf WHERE Mandant = 1")), 140);
    EXPECT_EQ(range(QStringLiteral("AnGe")).toLongLong(), 140);
    // Every offer's single line became position 1, which gives 40 rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Angebotsposition WHERE Angebotsposition = 1")), 40);
}

} // namespace
} // namespace tarvik::test
