// The order window driven as a person drives it: a new order from the customer choice to the
// first saved position and on, and existing orders opened for editing in each status.
#include "OrderFixture.h"
#include "codetables/CodeTableFixture.h"
#include "codetables/general/TextPicker.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/auftrag/modAuftrag.h"
#include "services/modLogbuch.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace tarvik::test {
namespace {

namespace A = sales::modAuftrag;
using services::frame::DocumentKey;

class OrderWindow : public CodeTableTest {
protected:
    OrderWindow()
    {
        OrderFixture::Stammdaten(db());
        session.lngPersonalID = 0;
    }

    sales::frmAuftrag& neu()
    {
        auto* w = new sales::frmAuftrag(context());
        show(w, QStringLiteral("frmAuftrag"), true);
        return *w;
    }
    sales::frmAuftrag& oeffnen(const DocumentKey& key)
    {
        auto* w = new sales::frmAuftrag(context());
        window.reset(w);
        w->Aufruf(false, key);
        return *w;
    }
    // An order of customer 100 with one position, written by the order writer, at `status`.
    DocumentKey auftrag(qint32 status = 10)
    {
        db::UnitOfWork unit(db());
        A::Kopf k;
        k.mandant = 1;
        k.standortID = 1;
        k.kundenID = 100;
        k.auftragsartID = 11;
        k.lieferadresseKundeID = 1;
        k.tourSpeditionID = 1;
        k.zahlungsartID = 1;
        k.zahlungsbedingungID = 1;
        k.bestellNrKunde = QStringLiteral("B-1");
        const A::Auftrag a = A::KopfAnlegen(session, unit, k);
        A::Position p;
        p.artikelNr = QStringLiteral("A");
        p.menge = Decimal(4);
        p.preis = Decimal(10);
        p.preisProEinheitID = 1;
        p.mengeneinheitID = 1;
        p.versandLagerID = 1;
        p.liefertermin = QDate::currentDate().addDays(5);
        A::PositionSpeichern(session, unit, a, 1, 1, p, 10);
        unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = ? WHERE Mandant = 1 AND AuftragsNr = ? AND "
                                 "AuftragsJahr = ?"),
            { status, a.nummer, a.jahr });
        unit.commit();
        return DocumentKey { 1, 1, a.nummer, a.jahr, 100 };
    }
    qint64 status(const DocumentKey& k)
    {
        return value(QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = ? AND AuftragsNr = ? AND "
                                    "AuftragsJahr = ?"),
            { k.mandant, k.nummer, k.jahr })
            .toLongLong();
    }
    QVariant value(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    qint64 count(const QString& sql) { return value(sql).toLongLong(); }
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
    // The editor inside a text box, where the keys arrive.
    QWidget* editor(const QString& name)
    {
        ui::TextBase* b = box(name);
        if (auto* mehrzeilig = b->findChild<QPlainTextEdit*>())
            return mehrzeilig;
        return b->lineEdit();
    }
};

TEST_F(OrderWindow, ANewOrderFromTheCustomerToItsPositions)
{
    const qint64 letzte = range(QStringLiteral("AuKo")).toLongLong();
    sales::frmAuftrag& w = neu();
    EXPECT_EQ(combo(QStringLiteral("cmbMandanten"))->value(), QStringLiteral("1"));
    EXPECT_TRUE(gesperrt(QStringLiteral("cmbMandanten")));
    EXPECT_EQ(combo(QStringLiteral("cmbStandorte"))->value(), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QString::number(letzte + 1));
    EXPECT_FALSE(tabs()->isTabEnabled(1));

    // the customer brings its terms, address, price basis and info
    set(QStringLiteral("cmbKunden"), QStringLiteral("200"));
    EXPECT_TRUE(text(QStringLiteral("txtDaten(4)")).startsWith(QStringLiteral("Kunde Zweihundert\n")));
    EXPECT_EQ(combo(QStringLiteral("cmbAuftragsarten"))->value(), QStringLiteral("12"));
    EXPECT_EQ(combo(QStringLiteral("cmbTourSpeditionen"))->value(), QStringLiteral("1"));
    EXPECT_TRUE(w.control<ui::OptionButton>(QStringLiteral("optPreise(5)"))->isChecked());
    EXPECT_TRUE(w.control<ui::CommandButton>(QStringLiteral("cmdKundenInfo"))->isEnabled());
    EXPECT_TRUE(tabs()->isTabEnabled(1));
    EXPECT_FALSE(w.control<ui::CommandButton>(QStringLiteral("cmdReservieren"))->isEnabled());
    set(QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("2"));
    EXPECT_TRUE(text(QStringLiteral("txtDaten(5)")).startsWith(QStringLiteral("Lager Zweihundert\nKai 3\n")));

    // the article, its natural rebate and the prices of the customer's basis ("VK-Preis 2")
    set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("A"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(11)")), QStringLiteral("Artikel A"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(13)")), QStringLiteral("9,00"));
    EXPECT_TRUE(gesperrt(QStringLiteral("cmbMengeneinheit")));
    EXPECT_EQ(combo(QStringLiteral("cmbNaturalarabattArtikel"))->value(), QStringLiteral("NR"));
    EXPECT_FALSE(gesperrt(QStringLiteral("txtDaten(19)")));
    set(QStringLiteral("cmbLager"), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(15)")), QStringLiteral("0"));
    typeAndLeave(QStringLiteral("txtDaten(12)"), QStringLiteral("25"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(13)")), QStringLiteral("15,00"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(3)")), QStringLiteral("2,50"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(19)")), QStringLiteral("4"));

    // a price of 0 is refused, and nothing is stored, not even the head
    type(QStringLiteral("txtDaten(13)"), QStringLiteral("0,00"));
    klick("cmdHinzufuegen");
    EXPECT_TRUE(dialogs.messages().contains(meldung(85)));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf")), 0);

    // the first save: head (released at once by the order type), number, year, position 1
    type(QStringLiteral("txtDaten(13)"), QStringLiteral("12,50"));
    klick("cmdHinzufuegen");
    const qint64 nummer = letzte + 1;
    EXPECT_EQ(range(QStringLiteral("AuKo")).toLongLong(), nummer);
    EXPECT_EQ(value(QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ? AND "
                                   "AuftragsJahr = ?"),
                  { nummer, QDate::currentDate().year() })
                  .toInt(),
        15);
    EXPECT_EQ(value(QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ? "
                                   "AND Auftragsposition = 1"),
                  { nummer })
                  .toInt(),
        15);
    EXPECT_EQ(
        db::values::decimal(value(QStringLiteral("SELECT Positionswert FROM Auftragsposition WHERE Mandant = 1"))), dez("312.5"));
    EXPECT_EQ(value(QStringLiteral("SELECT LetzteAuftragsNr FROM ArtikelstammVerkauf WHERE Mandant = 1 AND ArtikelNr = 'A'"))
                  .toLongLong(),
        nummer);
    EXPECT_EQ(text(QStringLiteral("txtDaten(10)")), QStringLiteral("2"));
    for (const char* c : { "cmbKunden", "cmbKundeLieferadressen", "cmbStandorte" })
        EXPECT_TRUE(gesperrt(QString::fromLatin1(c))) << c;
    // the status locks are for orders opened for editing, not for the one being entered
    EXPECT_FALSE(gesperrt(QStringLiteral("txtDaten(9)")));
    EXPECT_FALSE(gesperrt(QStringLiteral("optPreise(0)")));
    ASSERT_EQ(liste()->rowCount(), 1);
    EXPECT_EQ(liste()->text(0, 6), QStringLiteral("312,50"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(23)")), QStringLiteral("312,50"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(33)")), QStringLiteral("25,00"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(21)")), QStringLiteral("62,50")); // 25 x 2.5 kg
    // the next position starts empty but for the warehouse, delivery date and what goes with them
    EXPECT_FALSE(combo(QStringLiteral("cmbKundenArtikel"))->hasValue());
    EXPECT_EQ(text(QStringLiteral("txtDaten(12)")), QString());
    EXPECT_EQ(combo(QStringLiteral("cmbLager"))->value(), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtDatum(3)")), QDate::currentDate().addDays(5).toString(QStringLiteral("dd.MM.yyyy")));

    // another article under the listed position makes a new position; the old one stays
    Q_EMIT liste()->rowDoubleClicked(0);
    EXPECT_EQ(combo(QStringLiteral("cmbKundenArtikel"))->value(), QStringLiteral("A"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(10)")), QStringLiteral("1"));
    set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("NR"));
    set(QStringLiteral("cmbMengeneinheit"), QStringLiteral("1"));
    set(QStringLiteral("cmbPreiseinheit"), QStringLiteral("1"));
    type(QStringLiteral("txtDaten(12)"), QStringLiteral("3"));
    type(QStringLiteral("txtDaten(13)"), QStringLiteral("2,00"));
    klick("cmdHinzufuegen");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND Auftragsposition = 1 AND "
                                   "ArtikelNr = 'A'")),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND Auftragsposition = 2 AND "
                                   "ArtikelNr = 'NR'")),
        1);

    // a reserved position is not deleted: message 50, and no question before it
    exec(QStringLiteral("UPDATE Auftragsposition SET ReserviertJN = 1 WHERE Auftragsposition = 1"));
    w.fillLines(0);
    Q_EMIT liste()->rowDoubleClicked(0);
    EXPECT_TRUE(w.bolReservierung);
    dialogs.clear();
    klick("cmdLoeschen");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(50) });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 2);
}

// A reserved position keeps quantity, price, price unit and warehouse only in the window status
// 10, an order entered in this window; an order opened for editing (window status 35) leaves
// them open, whatever its status was before opening.
TEST_F(OrderWindow, AReservedPositionIsLockedOnlyInWindowStatus10)
{
    const QStringList felder { QStringLiteral("txtDaten(12)"), QStringLiteral("txtDaten(13)"), QStringLiteral("cmbPreiseinheit"),
        QStringLiteral("cmbLager") };
    struct Fall {
        const char* name;
        qint32 vorher; // the status before opening; 0: entered in the window
        bool gesperrt;
    };
    const Fall faelle[] = { { "neu erfasst", 0, true }, { "bearbeitet aus 10", 10, false }, { "bearbeitet aus 20", 20, false } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("DELETE FROM Auftragsposition"));
        exec(QStringLiteral("DELETE FROM Auftragskopf"));
        sales::frmAuftrag* w = nullptr;
        if (f.vorher == 0) {
            w = &neu();
            set(QStringLiteral("cmbKunden"), QStringLiteral("200"));
            set(QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("2"));
            set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("A"));
            set(QStringLiteral("cmbLager"), QStringLiteral("1"));
            typeAndLeave(QStringLiteral("txtDaten(12)"), QStringLiteral("25"));
            type(QStringLiteral("txtDaten(13)"), QStringLiteral("12,50"));
            klick("cmdHinzufuegen");
            ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 1);
        } else {
            w = &oeffnen(auftrag(f.vorher));
            ASSERT_EQ(w->statusBeimOeffnen(), f.vorher);
        }
        exec(QStringLiteral("UPDATE Auftragsposition SET ReserviertJN = 1"));
        w->fillLines(0);
        ASSERT_EQ(liste()->rowCount(), 1);
        Q_EMIT liste()->rowDoubleClicked(0);
        ASSERT_TRUE(w->bolReservierung);
        for (const QString& feld : felder)
            EXPECT_EQ(gesperrt(feld), f.gesperrt) << feld.toStdString();
    }
}

// A price too large for its column is refused at its box, whether the box is left or the
// position added: a message naming the box, the window open, nothing written.
TEST_F(OrderWindow, AHugePriceIsRefusedAtItsBox)
{
    sales::frmAuftrag& w = neu();
    set(QStringLiteral("cmbKunden"), QStringLiteral("200"));
    set(QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("2"));
    set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("A"));
    set(QStringLiteral("cmbLager"), QStringLiteral("1"));
    typeAndLeave(QStringLiteral("txtDaten(12)"), QStringLiteral("25"));
    // (the box takes 15 characters, so these are the largest a person can type)
    for (const QString& preis : { QStringLiteral("999999999999999"), QStringLiteral("100.000.000.000") }) {
        SCOPED_TRACE(preis.toStdString());
        dialogs.clear();
        typeAndLeave(QStringLiteral("txtDaten(13)"), preis);
        klick("cmdHinzufuegen");
        ASSERT_FALSE(dialogs.messages().isEmpty());
        for (const QString& m : dialogs.messages())
            EXPECT_TRUE(m.endsWith(meldung(130))) << m.toStdString();
        EXPECT_TRUE(w.control(QStringLiteral("txtDaten(13)"))->hasFocus() || !w.isActiveWindow()) << "the box is shown";
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 0);
    }
    // the largest price the column keeps is taken
    type(QStringLiteral("txtDaten(13)"), QStringLiteral("99.999.999.999,9999"));
    type(QStringLiteral("txtDaten(12)"), QStringLiteral("1"));
    dialogs.clear();
    klick("cmdHinzufuegen");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")), 1) << dialogs.messages().join(u'|').toStdString();
}

// Positions as a person keeps entering them: a new one takes the first free number from the one
// shown on (also where a position was deleted), a deletion leaves the delivery date for the next
// one, a position's remark stays its own, and closing after everything was saved asks nothing;
// what the close question's "Speichern" saves on the positions tab is the position typed.
TEST_F(OrderWindow, PositionNumbersDeletionsRemarksAndTheCloseQuestion)
{
    sales::frmAuftrag& w = neu();
    set(QStringLiteral("cmbKunden"), QStringLiteral("200"));
    set(QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("2"));
    const auto position = [&](const char* artikel, const char* menge, const char* bemerkung) {
        set(QStringLiteral("cmbKundenArtikel"), QString::fromLatin1(artikel));
        set(QStringLiteral("cmbMengeneinheit"), QStringLiteral("1"));
        set(QStringLiteral("cmbPreiseinheit"), QStringLiteral("1"));
        set(QStringLiteral("cmbLager"), QStringLiteral("1"));
        type(QStringLiteral("txtDaten(12)"), QString::fromLatin1(menge));
        type(QStringLiteral("txtDaten(13)"), QStringLiteral("2,00"));
        type(QStringLiteral("txtDaten(22)"), QString::fromUtf8(bemerkung));
    };
    const auto bemerkung = [&](int nummer) {
        return value(
            QStringLiteral("SELECT Bemerkung FROM Auftragsposition WHERE Mandant = 1 AND Auftragsposition = ?"), { nummer });
    };
    position("A", "3", "Bruchgefahr");
    klick("cmdHinzufuegen");
    EXPECT_EQ(text(QStringLiteral("txtDaten(22)")), QString()) << "the remark went with its position";
    position("NR", "4", "");
    klick("cmdHinzufuegen");
    EXPECT_EQ(bemerkung(1).toString(), QStringLiteral("Bruchgefahr"));
    EXPECT_TRUE(db::values::isNull(bemerkung(2))) << "the first position's remark is not the second's";
    EXPECT_EQ(text(QStringLiteral("txtDaten(10)")), QStringLiteral("3"));

    // position 1 deleted: the delivery date stays, and a new position takes the number 1 again
    const QString termin = text(QStringLiteral("txtDatum(3)"));
    ASSERT_FALSE(termin.isEmpty());
    Q_EMIT liste()->rowDoubleClicked(0);
    ASSERT_EQ(text(QStringLiteral("txtDaten(10)")), QStringLiteral("1"));
    dialogs.clear();
    dialogs.answerYes(meldung(17));
    klick("cmdLoeschen");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1")), 1);
    EXPECT_EQ(text(QStringLiteral("txtDatum(3)")), termin);
    position("A", "5", "");
    dialogs.clear();
    klick("cmdHinzufuegen");
    EXPECT_EQ(dialogs.messages(), QStringList {}) << "nothing is missing after the deletion";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND Auftragsposition = 1 AND "
                                   "ArtikelNr = 'A' AND Menge = 5")),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1")), 2);

    // everything is saved: closing asks nothing (a question not scripted fails the test)
    dialogs.clear();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // a new order whose position is typed on its tab and not added: "Speichern" of the close
    // question stores head and position
    sales::frmAuftrag& wieder = neu();
    set(QStringLiteral("cmbKunden"), QStringLiteral("200"));
    set(QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("2"));
    tabs()->setCurrentIndex(1);
    position("NR", "7", "");
    dialogs.clear();
    dialogs.answerSaveChanges(ui::SaveChoice::Save);
    EXPECT_TRUE(wieder.close());
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf WHERE Mandant = 1")), 2);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition WHERE Mandant = 1 AND ArtikelNr = 'NR' AND Menge = 7")), 1);
}

TEST_F(OrderWindow, AChosenContractGivesQuantityAndPriceAndStopsPriceFinding)
{
    exec(
        QStringLiteral("INSERT INTO Kontrakte (Mandant, KontraktID, Kontrakt, VerkaufJN, KundenID, ArtikelNr, KontraktMenge, "
                       "AbgerufeneMenge, Preis, PreisProEinheitID, MengeneinheitID) VALUES (1, 1, 'Rahmen', 1, 100, 'A', 50, 10, "
                       "7.5, 1, 1)"));
    sales::frmAuftrag& w = neu();
    set(QStringLiteral("cmbKunden"), QStringLiteral("100"));
    set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("A"));
    ASSERT_EQ(ids(QStringLiteral("cmbKontrakte")), QStringList { QStringLiteral("1") });
    set(QStringLiteral("cmbKontrakte"), QStringLiteral("1"));
    Q_EMIT combo(QStringLiteral("cmbKontrakte"))->clicked();
    EXPECT_EQ(text(QStringLiteral("txtDaten(12)")), QStringLiteral("40,00")); // the quantity still open
    EXPECT_EQ(text(QStringLiteral("txtDaten(13)")), QStringLiteral("7,50"));
    typeAndLeave(QStringLiteral("txtDaten(12)"), QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(13)")), QStringLiteral("7,50"));
    // without the contract the quantity finds the price again (no price list: the standard price)
    combo(QStringLiteral("cmbKontrakte"))->clearValue();
    w.control<ui::OptionButton>(QStringLiteral("optPreise(0)"))->setChecked(true);
    typeAndLeave(QStringLiteral("txtDaten(12)"), QStringLiteral("6"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(13)")), QStringLiteral("9,00"));
}

TEST_F(OrderWindow, AHeadChangeConfirmsAndStoresNoReason)
{
    const DocumentKey k = auftrag();
    exec(QStringLiteral("UPDATE Auftragskopf SET AenderungsgrundID = 3"));
    sales::frmAuftrag& w = oeffnen(k);
    type(QStringLiteral("txtDatum(1)"), QDate::currentDate().addDays(9).toString(QStringLiteral("dd.MM.yyyy")));
    dialogs.clear();
    ASSERT_TRUE(w.Ausfuehren(QStringLiteral("1")));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    EXPECT_TRUE(db::values::isNull(value(QStringLiteral("SELECT AenderungsgrundID FROM Auftragskopf"))));
    EXPECT_EQ(value(QStringLiteral("SELECT AenderungsAnwender FROM Auftragskopf")).toString(), session.strAnwender);
    EXPECT_EQ(status(k), 35); // open until the window closes
}

TEST_F(OrderWindow, ADocumentTextIsStoredOnLeavingItsBox)
{
    const DocumentKey k = auftrag();
    // another client company's order of the same number and year
    exec(QStringLiteral("INSERT INTO Auftragskopf (Mandant, AuftragsNr, AuftragsJahr, StandortID, KundenID) VALUES (2, ?, ?, 1, "
                        "100)"),
        { k.nummer, k.jahr });
    oeffnen(k);
    ASSERT_TRUE(window->zeigtDatensatz());
    tabs()->setCurrentIndex(3);
    typeAndLeave(QStringLiteral("txtDaten(27)"), QStringLiteral("Vorsicht Glas"));
    EXPECT_EQ(value(QStringLiteral("SELECT PackscheinFusstext FROM Auftragskopf WHERE Mandant = 1")).toString(),
        QStringLiteral("Vorsicht Glas"));
    EXPECT_TRUE(db::values::isNull(value(QStringLiteral("SELECT PackscheinFusstext FROM Auftragskopf WHERE Mandant = 2"))));
    typeAndLeave(QStringLiteral("txtDaten(27)"), QString());
    EXPECT_TRUE(db::values::isNull(value(QStringLiteral("SELECT PackscheinFusstext FROM Auftragskopf WHERE Mandant = 1"))));
}

TEST_F(OrderWindow, OpeningMarksTheOrderAndClosingGivesItsStatusBack)
{
    struct Fall {
        qint32 vorher;
        qint32 dazwischen; // set by a second workstation while the window is open; 0: none
        qint32 offen;
        qint32 danach;
    };
    // a head at 35 without a holder (a mark from before the marks named theirs) is taken over,
    // and closing puts back "entered"
    for (const Fall& f : { Fall { 10, 0, 35, 10 }, Fall { 20, 0, 35, 20 }, Fall { 60, 0, 35, 60 }, Fall { 10, 40, 40, 40 },
             Fall { 35, 0, 35, 10 } }) {
        const DocumentKey k = auftrag(f.vorher);
        oeffnen(k);
        EXPECT_EQ(status(k), 35) << f.vorher;
        if (f.dazwischen) {
            auto zweite = database.openSecond();
            db::UnitOfWork unit(*zweite);
            unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = ? WHERE Mandant = 1 AND AuftragsNr = ?"),
                { f.dazwischen, k.nummer });
            unit.commit();
        }
        EXPECT_EQ(status(k), f.offen) << f.vorher;
        window->close();
        window.reset();
        EXPECT_EQ(status(k), f.danach) << f.vorher << " " << f.dazwischen;
    }
}

TEST_F(OrderWindow, StatusLocksTheBoxesItNames)
{
    const QStringList frueh { "cmbStandorte", "cmbKunden", "txtDatum(0)", "cmbMengeneinheit", "txtDaten(9)", "optPreise(0)",
        "optPreise(6)" };
    const QStringList offen { "cmbStandorte", "cmbKunden", "optPreise(3)", "cmbMengeneinheit" };
    const QStringList packschein { "cmbAuftragsarten", "txtDatum(0)", "cmbAussendienst", "cmbSachbearbeiter",
        "cmbSachbearbeiterKunde", "txtDaten(9)" };
    const QStringList spaet { "cmbKundeLieferadressen", "cmbVersandarten", "cmbZahlungsarten", "txtDatum(2)", "chkFrachtkosten",
        "chkProformaRechnung", "cmbLiefertermintexte" };
    const QStringList frei { "cmbAuftragsarten", "txtDatum(0)", "txtDaten(9)", "cmbKundeLieferadressen", "chkFrachtkosten",
        "cmbStandorte", "cmbKunden" };
    struct Fall {
        qint32 status;
        QStringList gesperrt;
        QStringList offen;
    };
    for (const Fall& f : { Fall { 10, frueh, { "cmbAuftragsarten", "txtDatum(1)" } }, Fall { 15, frueh, { "chkFrachtkosten" } },
             Fall { 20, frueh, { "cmbZahlungsarten" } },
             Fall { 35, offen + QStringList { "txtDatum(0)", "txtDaten(9)", "cmbZahlungsarten", "chkFrachtkosten" }, {} },
             Fall { 40, packschein, { "cmbZahlungsarten", "txtDatum(1)" } }, Fall { 55, packschein, { "chkMusterAuftrag" } },
             Fall { 60, spaet + packschein, {} }, Fall { 150, spaet, {} }, Fall { 30, {}, frei }, Fall { 50, {}, frei } }) {
        const DocumentKey k = auftrag(f.status);
        if (f.status == 35) // held at another workstation: shown read-only, no box takes an entry
            exec(QStringLiteral("UPDATE Auftragskopf SET BearbeitungVorher = 15, BearbeitungPersonalID = 99, "
                                "BearbeitungComputer = 'KASSE-PC', BearbeitungSeit = ?, BearbeitungKennung = 'k' WHERE "
                                "Mandant = 1 AND AuftragsNr = ?"),
                { QDateTime::currentDateTime(), k.nummer });
        oeffnen(k);
        EXPECT_TRUE(gesperrt(QStringLiteral("cmbMandanten"))) << f.status;
        for (const QString& c : f.gesperrt)
            EXPECT_TRUE(gesperrt(c)) << f.status << " " << c.toStdString();
        for (const QString& c : f.offen)
            EXPECT_FALSE(gesperrt(c)) << f.status << " " << c.toStdString();
        window->close();
        window.reset();
    }
}

TEST_F(OrderWindow, AnOrderGoneMeanwhileOpensEmptyWithAMessage)
{
    oeffnen(DocumentKey { 1, 1, 4711, 2024, 100 });
    EXPECT_FALSE(window->zeigtDatensatz());
    EXPECT_TRUE(dialogs.messages().contains(meldung(2)));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Auftragskopf")), 0);
}

TEST_F(OrderWindow, TheListKeepsAPriceUnitWhoseIdIsNotItsNumber)
{
    const DocumentKey k = auftrag();
    exec(QStringLiteral("UPDATE Auftragsposition SET PreisProEinheitID = 7, PreisProeinheit = 100"));
    oeffnen(k);
    ASSERT_EQ(liste()->rowCount(), 1);
    EXPECT_EQ(liste()->text(0, 5), QStringLiteral("100"));
    Q_EMIT liste()->rowDoubleClicked(0);
    EXPECT_EQ(combo(QStringLiteral("cmbPreiseinheit"))->value(), QStringLiteral("7"));
    // saved again, the position keeps its unit and its value by it
    dialogs.clear();
    klick("cmdHinzufuegen");
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT PreisProEinheitID FROM Auftragsposition")).toInt(), 7);
    EXPECT_EQ(db::values::decimal(value(QStringLiteral("SELECT Positionswert FROM Auftragsposition"))), dez("0.4"));
}

TEST_F(OrderWindow, F2AndF3OpenThePickersOnlyInTheDocumentTexts)
{
    sales::frmAuftrag& w = oeffnen(auftrag());
    w.show();
    QTest::keyClick(editor(QStringLiteral("txtDaten(22)")), Qt::Key_F3);
    EXPECT_EQ(w.textauswahl().kopfFusstexte(), nullptr);
    QTest::keyClick(editor(QStringLiteral("txtDaten(24)")), Qt::Key_F2);
    ASSERT_NE(w.textauswahl().sondertexte(), nullptr);
    EXPECT_EQ(w.textauswahl().sondertexte()->ziel(), box(QStringLiteral("txtDaten(24)")));
    QTest::keyClick(editor(QStringLiteral("txtDaten(31)")), Qt::Key_F3);
    ASSERT_NE(w.textauswahl().kopfFusstexte(), nullptr);
    EXPECT_EQ(w.textauswahl().kopfFusstexte()->ziel(), box(QStringLiteral("txtDaten(31)")));
}

// Letters typed into the position's number boxes are dropped by the box as they come: each one
// says why with the number check's message, and the box keeps the number typed so far.
TEST_F(OrderWindow, ALetterTypedIntoANumberBoxSaysWhy)
{
    sales::frmAuftrag& w = neu();
    w.show();
    set(QStringLiteral("cmbKunden"), QStringLiteral("200"));
    tabs()->setCurrentIndex(1);
    for (const char* name : { "txtDaten(12)", "txtDaten(13)", "txtDaten(14)" }) {
        SCOPED_TRACE(name);
        const QString box = QString::fromLatin1(name);
        type(box, QString());
        dialogs.clear();
        QTest::keyClicks(editor(box), QStringLiteral("5x"));
        QCoreApplication::processEvents(); // the message comes once the key has been handled
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().first().endsWith(meldung(15))) << dialogs.messages().first().toStdString();
        EXPECT_EQ(text(box), QStringLiteral("5"));
    }
    // a number typed whole says nothing
    dialogs.clear();
    type(QStringLiteral("txtDaten(12)"), QString());
    QTest::keyClicks(editor(QStringLiteral("txtDaten(12)")), QStringLiteral("12,5"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("txtDaten(12)")), QStringLiteral("12,5"));
}

} // namespace
} // namespace tarvik::test
