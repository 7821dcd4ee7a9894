// The purchase order window through its controls: the first position writes the head and the
// position in one unit, prices typed the German way, the price unit's amount, the minimum
// quantity question and price finding; the order control and the supplier lists. Both engines.
#include "PurchaseFixture.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "purchasing/kontrolle/frmBestellkontrolle.h"
#include "purchasing/listen/frmLieferantenlisten.h"
#include "services/modLogbuch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QTest>

namespace tarvik::test {
namespace {

using services::frame::DocumentKey;

const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

class PurchaseOrderWindows : public PurchaseFixture {
protected:
    PurchaseOrderWindows()
    {
        session.objConnection = database.shared();
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Bestellarten (Mandant, BestellartID, Bestellart) VALUES (1, 93, 'Normal')"));
        unit.exec(QStringLiteral("INSERT INTO Zahlungsarten (Mandant, ZahlungsartID, Zahlungsart) VALUES (1, 94, 'Bank')"));
        unit.exec(QStringLiteral(
            "INSERT INTO Zahlungsbedingungen (Mandant, ZahlungsbedingungID, Zahlungsbedingung) VALUES (1, 95, '30 Tage')"));
        unit.exec(QStringLiteral("INSERT INTO TourSpeditionen (TourSpeditionID, Name1) VALUES (96, 'Spedition')"));
        unit.exec(QStringLiteral("INSERT INTO Lieferadressen (Mandant, LieferadressID, StandortID, Name1, Strasse) VALUES "
                                 "(1, 98, 1, 'Halle Nord', 'Hafenweg 1')"));
        unit.exec(QStringLiteral("UPDATE ArtikelstammLieferant SET SperreJN = 0 WHERE ArtikelNr = 'Q''1'"));
        unit.exec(QStringLiteral("INSERT INTO Mengeneinheiten (Mandant, MengeneinheitID, Mengeneinheit) SELECT 1, 1, 'St' "
                                 "WHERE NOT EXISTS (SELECT 1 FROM Mengeneinheiten WHERE Mandant = 1 AND MengeneinheitID = 1)"));
        unit.exec(QStringLiteral("UPDATE Artikelstamm SET EinkaufJN = 1, MengeneinheitID = 1 WHERE Mandant = 1"));
        // the purchase data that keeps an article's last order
        unit.exec(QStringLiteral("INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr) VALUES (1, 'A')"));
        unit.commit();
    }

    template <typename C> C* c(services::frame::MaintenanceWindow& w, const char* name)
    {
        return w.control<C>(QString::fromLatin1(name));
    }
    void setze(purchasing::frmBestellung& w, const char* box, const QString& text) { c<ui::TextBox>(w, box)->setText(text); }
    void kopf(purchasing::frmBestellung& w)
    {
        c<ui::LookupCombo>(w, "cmbLieferanten")->setValue(QStringLiteral("L1"));
        c<ui::LookupCombo>(w, "cmbLieferadressen")->setValue(QStringLiteral("98"));
        c<ui::LookupCombo>(w, "cmbBestellarten")->setValue(QStringLiteral("93"));
        c<ui::LookupCombo>(w, "cmbZahlungsarten")->setValue(QStringLiteral("94"));
        c<ui::LookupCombo>(w, "cmbZahlungsbedingungen")->setValue(QStringLiteral("95"));
        c<ui::LookupCombo>(w, "cmbTourSpeditionen")->setValue(QStringLiteral("96"));
    }
    // Fills the position editor and saves it.
    bool position(purchasing::frmBestellung& w, const QString& artikel, const QString& menge, const QString& preis,
        const QString& preiseinheit, const QString& rabatt = QStringLiteral("0"))
    {
        c<ui::LookupCombo>(w, "cmbLieferantenArtikel")->setValue(artikel);
        c<ui::TextBox>(w, "txtDaten(8)")->setText(menge);
        c<ui::TextBox>(w, "txtDaten(9)")->setText(preis);
        c<ui::LookupCombo>(w, "cmbPreiseinheit")->setValue(preiseinheit);
        c<ui::TextBox>(w, "txtDaten(10)")->setText(rabatt);
        c<ui::LookupCombo>(w, "cmbLager")->setValue(QStringLiteral("1"));
        return w.saveLine(0);
    }

    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

TEST_F(PurchaseOrderWindows, FirstPositionWritesHeadAndPositionTogether)
{
    purchasing::frmBestellung w(session, dialogs, search, kDoku);
    w.Aufruf(true);
    // a new order: client and site, tomorrow, this year, position 1 and discount 0
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(6)")->text(), QStringLiteral("1"));
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(10)")->text(), QStringLiteral("0"));
    EXPECT_EQ(c<ui::TextBox>(w, "txtDatum(1)")->text(), QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_FALSE(c<ui::TabControl>(w, "SStab")->isTabEnabled(1));
    kopf(w);
    EXPECT_TRUE(c<ui::TabControl>(w, "SStab")->isTabEnabled(1));
    // the supplier's address block: name, street, empty line, town
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(2)")->text(), QStringLiteral("Lieferant Eins\n\n"));

    ASSERT_TRUE(position(w, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("1.234,56"), QStringLiteral("7")));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellkopf WHERE Mandant = 1")).toInt(), 1);
    const db::RowSet rs = db().query(QStringLiteral(
        "SELECT p.Bestellposition, p.Preis, p.PreisProeinheit, p.PreiseinheitID, p.Verarbeitungsstatus, p.RechnungsMenge, "
        "k.Verarbeitungsstatus AS Kopf, k.LieferantID FROM Bestellposition p JOIN Bestellkopf k ON k.Mandant = p.Mandant AND "
        "k.BestellNr = p.BestellNr AND k.Bestelljahr = p.Bestelljahr WHERE p.Mandant = 1"));
    ASSERT_EQ(rs.size(), 1);
    const db::Row r = rs.first();
    EXPECT_EQ(r.decimal(QStringLiteral("Preis")), dez("1234.56"));
    EXPECT_EQ(r.decimal(QStringLiteral("PreisProeinheit")), dez("100"));
    EXPECT_EQ(r.integer(QStringLiteral("PreiseinheitID")), 7);
    EXPECT_EQ(r.integer(QStringLiteral("Verarbeitungsstatus")), 10);
    EXPECT_EQ(r.integer(QStringLiteral("Kopf")), 10);
    EXPECT_EQ(r.decimal(QStringLiteral("RechnungsMenge")), Decimal());
    // the value divides by the unit's amount: 5 x 1,234.56 / 100
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(16)")->text(), QStringLiteral("61,73"));
    // supplier, site and delivery address stay as the head has them
    EXPECT_FALSE(c<ui::LookupCombo>(w, "cmbLieferanten")->isEnabled());
    // the last purchase of the article: this order with the position's net value
    const db::RowSet letzte = db().query(QStringLiteral(
        "SELECT e.LetzteBestellNr, e.LetzterBestellwert, k.BestellNr FROM ArtikelstammEinkauf e JOIN Bestellkopf k ON "
        "k.Mandant = e.Mandant WHERE e.Mandant = 1 AND e.ArtikelNr = 'A'"));
    ASSERT_FALSE(letzte.isEmpty());
    for (qsizetype i = 0; i < letzte.size(); ++i) {
        EXPECT_EQ(letzte.row(i).integer(QStringLiteral("LetzteBestellNr")), letzte.row(i).integer(QStringLiteral("BestellNr")));
        EXPECT_EQ(letzte.row(i).decimal(QStringLiteral("LetzterBestellwert")), dez("61.73"));
    }

    // an article number with a quote saves as the next position
    ASSERT_TRUE(position(w, QStringLiteral("Q'1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")));
    EXPECT_EQ(
        wert(QStringLiteral("SELECT Bestellposition FROM Bestellposition WHERE Mandant = 1 AND ArtikelNr = 'Q''1'")).toInt(), 2);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(PurchaseOrderWindows, ChangingAPositionKeepsItsProgress)
{
    purchasing::frmBestellung w(session, dialogs, search, kDoku);
    w.Aufruf(true);
    kopf(w);
    ASSERT_TRUE(position(w, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1"), QString()));
    const QVariantList key { w.belegSchluessel().nummer };
    // an empty discount is 0: the value is 5 x 10 / 1
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(16)")->text(), QStringLiteral("50,00"));
    // a goods receipt meanwhile
    exec(QStringLiteral("UPDATE Bestellposition SET Liefermenge = 2, Verarbeitungsstatus = 50 WHERE Mandant = 1 AND "
                        "BestellNr = ?"),
        key);
    w.chooseLine(0, { 1 });
    c<ui::TextBox>(w, "txtDaten(8)")->setText(QStringLiteral("7"));
    ASSERT_TRUE(w.saveLine(0));
    const db::RowSet rs = db().query(
        QStringLiteral("SELECT Menge, Liefermenge, Verarbeitungsstatus FROM Bestellposition WHERE Mandant = 1 AND BestellNr = ?"),
        key);
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.first().decimal(QStringLiteral("Menge")), dez("7"));
    EXPECT_EQ(rs.first().decimal(QStringLiteral("Liefermenge")), dez("2"));
    EXPECT_EQ(rs.first().integer(QStringLiteral("Verarbeitungsstatus")), 50);
}

TEST_F(PurchaseOrderWindows, PositionAfter255Is256)
{
    purchasing::frmBestellung w(session, dialogs, search, kDoku);
    w.Aufruf(true);
    kopf(w);
    ASSERT_TRUE(position(w, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1")));
    const qint64 nr = w.belegSchluessel().nummer;
    // positions 2 to 255 of another article came meanwhile (another workstation, or a long order)
    {
        db::UnitOfWork unit(db());
        for (int p = 2; p <= 255; ++p)
            unit.exec(
                QStringLiteral("INSERT INTO Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, "
                               "LieferantID, ArtikelNr, Menge, Preis, PreisProeinheit, LagerID) SELECT Mandant, BestellNr, "
                               "Bestelljahr, ?, StandortID, LieferantID, 'A', 1, 4, 1, 1 FROM Bestellkopf WHERE Mandant = 1 "
                               "AND BestellNr = ?"),
                { p, nr });
        unit.commit();
    }
    ASSERT_TRUE(position(w, QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("1")));
    EXPECT_EQ(wert(QStringLiteral("SELECT MAX(Bestellposition) FROM Bestellposition WHERE Mandant = 1 AND BestellNr = ?"), { nr })
                  .toInt(),
        256);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT Menge FROM Bestellposition WHERE Mandant = 1 AND BestellNr = ? AND Bestellposition = 256"),
            { nr })
            .toInt(),
        2);
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(6)")->text(), QStringLiteral("257"));
    EXPECT_EQ(c<ui::ListView>(w, "lvPositionen")->key(c<ui::ListView>(w, "lvPositionen")->rowCount() - 1), QStringLiteral("256"));
}

TEST_F(PurchaseOrderWindows, CancelledChangeReasonSavesNothing)
{
    exec(QStringLiteral("INSERT INTO Zahlungsarten (Mandant, ZahlungsartID, Zahlungsart) VALUES (1, 97, 'Bar')"));
    DocumentKey key;
    {
        purchasing::frmBestellung neu(session, dialogs, search, kDoku);
        neu.Aufruf(true);
        kopf(neu);
        ASSERT_TRUE(position(neu, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1")));
        key = neu.belegSchluessel();
    }
    purchasing::frmBestellung w(session, dialogs, search, kDoku);
    w.Aufruf(false, key);
    w.bolAenderungsgrundAngeben = true;
    c<ui::LookupCombo>(w, "cmbZahlungsarten")->setValue(QStringLiteral("97"));
    search.answerReason(-1);
    dialogs.forbidMessages(false);
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList { services::modLogbuch::Meldung(session, db(), 12) });
    const db::RowSet rs = db().query(QStringLiteral("SELECT ZahlungsartID, DatumAenderung, AenderungsgrundID FROM Bestellkopf "
                                                    "WHERE Mandant = 1 AND BestellNr = ?"),
        { key.nummer });
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.first().integer(QStringLiteral("ZahlungsartID")), 94);
    EXPECT_TRUE(rs.first().isNull(QStringLiteral("DatumAenderung")));
    EXPECT_TRUE(rs.first().isNull(QStringLiteral("AenderungsgrundID")));
    // the entry stays for another try
    EXPECT_EQ(c<ui::LookupCombo>(w, "cmbZahlungsarten")->value(), QStringLiteral("97"));
}

TEST_F(PurchaseOrderWindows, AFailedHeadWritesNoPosition)
{
    purchasing::frmBestellung w(session, dialogs, search, kDoku);
    w.Aufruf(true);
    kopf(w);
    // the delivery address vanishes before the save: the head is refused, and so is the position
    exec(QStringLiteral("DELETE FROM Lieferadressen WHERE Mandant = 1 AND LieferadressID = 98"));
    dialogs.forbidMessages(false);
    EXPECT_FALSE(position(w, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(dialogs.messages().first().contains(QStringLiteral("Pflichtfelder")));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellkopf")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellposition")).toInt(), 0);
}

TEST_F(PurchaseOrderWindows, AFailedLastPurchaseWriteSavesNoPosition)
{
    purchasing::frmBestellung w(session, dialogs, search, kDoku);
    w.Aufruf(true);
    kopf(w);
    // the article's last purchase cannot be written: the position goes with it, and the head
    stoerung(
        QStringLiteral("ArtikelstammEinkauf"), QStringLiteral("UPDATE"), QStringLiteral("NEW.LetzteBestellNr IS NOT NULL"), true);
    dialogs.forbidMessages(false);
    EXPECT_FALSE(position(w, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1")));
    // the log writer's detailed box, then message 3
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().last(), services::modLogbuch::Meldung(session, db(), 3));
    // the row names the position's save, not the head's
    const db::RowSet logbuch = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
    ASSERT_EQ(logbuch.size(), 1);
    EXPECT_EQ(
        logbuch.first().text(QStringLiteral("Funktion")), QStringLiteral("BestellPositionAnlegenBearbeiten aus: frmBestellung"));
    EXPECT_EQ(logbuch.first().text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern der Bestellposition"));
    EXPECT_TRUE(
        dialogs.messages().first().contains(QStringLiteral("Function: BestellPositionAnlegenBearbeiten aus: frmBestellung")));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellposition")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellkopf")).toInt(), 0);
    // once it can, the same entry saves
    entstoeren();
    EXPECT_TRUE(position(w, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1")));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellposition")).toInt(), 1);
}

// A position that fails, new or chosen and changed, is logged as the position's with the
// detailed box and reported by the window's mode: message 3 in a new order, 4 in an order opened
// for editing; the same when the log-book row cannot be written either (after the log writer's
// message 14, as a failure, never as "saved"). Nothing is written.
TEST_F(PurchaseOrderWindows, AFailedPositionIsReportedByTheWindowsMode)
{
    DocumentKey key;
    {
        purchasing::frmBestellung neu(session, dialogs, search, kDoku);
        neu.Aufruf(true);
        kopf(neu);
        ASSERT_TRUE(position(neu, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1")));
        key = neu.belegSchluessel();
    }
    const auto meldung = [&](qint32 nr) { return services::modLogbuch::Meldung(session, db(), nr); };
    const auto positionen = [&] { return wert(QStringLiteral("SELECT COUNT(*) FROM Bestellposition")).toInt(); };
    struct Fall {
        const char* was;
        bool anlegen; // the window opened to create (a new order), else to edit the order above
        bool gewaehlt; // position 1 chosen and changed, else a new position
        bool logbuch; // false: the log-book row cannot be written either
        QList<qint32> meldungen; // after the detailed box (when the row was written)
    };
    const Fall faelle[] = {
        { "a new order's first position", true, false, true, { 3 } },
        { "a new order's first position, the log book refusing too", true, false, false, { 14, 3 } },
        { "a new order's position changed", true, true, true, { 3 } },
        { "a new position of an order opened for editing", false, false, true, { 4 } },
        { "a changed position of an order opened for editing", false, true, true, { 4 } },
        { "a new position of an order opened for editing, the log book refusing too", false, false, false, { 14, 4 } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        purchasing::frmBestellung w(session, dialogs, search, kDoku);
        if (f.anlegen) {
            w.Aufruf(true);
            kopf(w);
            if (f.gewaehlt) {
                ASSERT_TRUE(position(w, QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("1")));
            }
        } else {
            w.Aufruf(false, key);
        }
        const int vorher = positionen();
        const int zeilen = wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt();
        QString artikel = QStringLiteral("A");
        if (f.gewaehlt) {
            w.chooseLine(0, { 1 });
            ASSERT_EQ(w.chosenNumber(0), 1);
            artikel = c<ui::LookupCombo>(w, "cmbLieferantenArtikel")->value();
            stoerung(QStringLiteral("Bestellposition"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"), true);
        } else {
            setze(w, "txtDaten(6)", QStringLiteral("2"));
            stoerung(QStringLiteral("Bestellposition"), QStringLiteral("INSERT"), QStringLiteral("1 = 1"), true);
        }
        if (!f.logbuch)
            stoerung(QStringLiteral("Logbuch"), QStringLiteral("INSERT"), QStringLiteral("1 = 1"));
        dialogs.forbidMessages(false);
        dialogs.clear();
        EXPECT_FALSE(position(w, artikel, QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("1")));
        entstoeren();
        QStringList erwartet;
        if (f.logbuch) {
            ASSERT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt(), zeilen + 1);
            EXPECT_EQ(wert(QStringLiteral("SELECT Eintrag FROM Logbuch ORDER BY LogbuchID DESC")).toString(),
                QStringLiteral("Fehler beim Speichern der Bestellposition"));
            ASSERT_FALSE(dialogs.messages().isEmpty());
            EXPECT_TRUE(dialogs.messages().first().contains(
                QStringLiteral("Function: BestellPositionAnlegenBearbeiten aus: frmBestellung")))
                << dialogs.messages().first().toStdString();
            erwartet.append(dialogs.messages().first());
        }
        for (const qint32 nr : f.meldungen) {
            // the log writer's 14 goes on with the database's words
            const QString gezeigt = dialogs.messages().value(erwartet.size());
            if (nr == 14 && gezeigt.startsWith(meldung(14) + QStringLiteral("\r\n") + meldung(1730) + QStringLiteral("\r\n")))
                erwartet.append(gezeigt);
            else
                erwartet.append(meldung(nr));
        }
        EXPECT_EQ(dialogs.messages(), erwartet);
        EXPECT_EQ(positionen(), vorher);
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellposition WHERE Menge = 7")).toInt(), 0);
    }
}

// A failed head save, of a new order (function "1" on tab 0) or of a change: the log-book row
// names the head's save and the log writer's detailed box shows it, and nothing follows; message
// 3 or 4 only when that row cannot be written either (after the log writer's own message 14).
TEST_F(PurchaseOrderWindows, AFailedHeadSaveIsLoggedWithTheDetailedBox)
{
    exec(QStringLiteral("INSERT INTO Zahlungsarten (Mandant, ZahlungsartID, Zahlungsart) VALUES (1, 97, 'Bar')"));
    DocumentKey key;
    {
        purchasing::frmBestellung neu(session, dialogs, search, kDoku);
        neu.Aufruf(true);
        kopf(neu);
        ASSERT_TRUE(position(neu, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1")));
        key = neu.belegSchluessel();
    }
    const auto meldung = [&](qint32 nr) { return services::modLogbuch::Meldung(session, db(), nr); };
    const auto zeilen = [&] { return wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch")).toInt(); };
    struct Fall {
        const char* was;
        bool neu;
        bool logbuch; // false: the log-book row cannot be written
        QList<qint32> meldungen; // after the detailed box (when the row was written)
    };
    const Fall faelle[] = {
        { "a new head", true, true, {} },
        { "a new head, the log book refusing too", true, false, { 14, 3 } },
        { "a changed head", false, true, {} },
        { "a changed head, the log book refusing too", false, false, { 14, 4 } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const int vorher = zeilen();
        purchasing::frmBestellung w(session, dialogs, search, kDoku);
        if (f.neu) {
            w.Aufruf(true);
            kopf(w);
            stoerung(QStringLiteral("Bestellkopf"), QStringLiteral("INSERT"), QStringLiteral("NEW.Mandant = 1"), true);
        } else {
            w.Aufruf(false, key);
            c<ui::LookupCombo>(w, "cmbZahlungsarten")->setValue(QStringLiteral("97"));
            stoerung(QStringLiteral("Bestellkopf"), QStringLiteral("UPDATE"), QStringLiteral("NEW.ZahlungsartID = 97"));
        }
        if (!f.logbuch)
            stoerung(QStringLiteral("Logbuch"), QStringLiteral("INSERT"), QStringLiteral("1 = 1"));
        dialogs.clear();
        w.Ausfuehren(QStringLiteral("1"));
        entstoeren();
        QStringList erwartet;
        if (f.logbuch) {
            ASSERT_EQ(zeilen(), vorher + 1);
            const db::RowSet logbuch
                = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch ORDER BY LogbuchID DESC"));
            const db::Row zeile = logbuch.first();
            EXPECT_EQ(zeile.text(QStringLiteral("Funktion")), QStringLiteral("BestellkopfAnlegenBearbeiten aus: frmBestellung"));
            EXPECT_EQ(zeile.text(QStringLiteral("Eintrag")), QStringLiteral("Fehler beim Speichern des Bestellkopfes"));
            ASSERT_FALSE(dialogs.messages().isEmpty());
            const QString box = dialogs.messages().first();
            EXPECT_TRUE(box.startsWith(meldung(13))) << box.toStdString();
            EXPECT_TRUE(box.contains(QStringLiteral("Function: BestellkopfAnlegenBearbeiten aus: frmBestellung")))
                << box.toStdString();
            erwartet.append(box);
        } else {
            EXPECT_EQ(zeilen(), vorher);
        }
        for (const qint32 nr : f.meldungen) {
            // the log writer's 14 goes on with the database's words
            const QString gezeigt = dialogs.messages().value(erwartet.size());
            if (nr == 14 && gezeigt.startsWith(meldung(14) + QStringLiteral("\r\n") + meldung(1730) + QStringLiteral("\r\n")))
                erwartet.append(gezeigt);
            else
                erwartet.append(meldung(nr));
        }
        EXPECT_EQ(dialogs.messages(), erwartet);
        // nothing was written
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellkopf")).toInt(), 1);
        EXPECT_EQ(wert(QStringLiteral("SELECT ZahlungsartID FROM Bestellkopf")).toInt(), 94);
    }
}

TEST_F(PurchaseOrderWindows, MinimumQuantityAndPriceFinding)
{
    purchasing::frmBestellung w(session, dialogs, search, kDoku);
    w.Aufruf(true);
    kopf(w);
    c<ui::LookupCombo>(w, "cmbLieferantenArtikel")->setValue(QStringLiteral("A"));
    auto* menge = c<ui::TextBox>(w, "txtDaten(8)");
    auto* preis = c<ui::TextBox>(w, "txtDaten(9)");
    // below the minimum of 5: No clears the quantity
    menge->setText(QStringLiteral("2"));
    dialogs.answerNo();
    w.MengePruefen();
    EXPECT_EQ(menge->text(), QString());
    // Yes keeps it and prices it from the scale 1–9
    menge->setText(QStringLiteral("2"));
    dialogs.answerYes();
    w.MengePruefen();
    EXPECT_EQ(menge->text(), QStringLiteral("2"));
    EXPECT_EQ(preis->text(), QStringLiteral("10,00"));
    // from 10 the second scale
    menge->setText(QStringLiteral("10"));
    w.MengePruefen();
    EXPECT_EQ(preis->text(), QStringLiteral("9,00"));
    // an empty quantity asks nothing and finds nothing
    menge->setText(QString());
    w.MengePruefen();
    EXPECT_EQ(preis->text(), QStringLiteral("9,00"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Function "1" on the head tab of a new order creates its head with the next "BeKo" number and
// status 10 and shows the number, without a message (the order goes on with its positions); a
// change of the stored head is confirmed with message 1.
TEST_F(PurchaseOrderWindows, FunctionOneCreatesTheHeadWithoutAMessageAndConfirmsAChange)
{
    const auto zaehler = [&] {
        return wert(QStringLiteral("SELECT MAX(WertVon) FROM Nummernkreise WHERE Mandant = 1 AND lower(Schluessel) = 'beko'"))
            .toLongLong();
    };
    const qint64 vorher = zaehler();
    purchasing::frmBestellung w(session, dialogs, search, kDoku);
    w.Aufruf(true);
    kopf(w);
    dialogs.forbidMessages(false);
    dialogs.clear();
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(zaehler(), vorher + 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT BestellNr FROM Bestellkopf WHERE Mandant = 1")).toLongLong(), vorher + 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = 1")).toInt(), 10);
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(0)")->text(), QString::number(vorher + 1));
    // the stored head changed: message 1
    c<ui::LookupCombo>(w, "cmbZahlungsarten")->setValue(QStringLiteral("94"));
    setze(w, "txtDaten(19)", QStringLiteral("geprüft"));
    dialogs.clear();
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList { services::modLogbuch::Meldung(session, db(), 1) });
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellkopf")).toInt(), 1);
}

// The entry's edges: a price finding that finds no row (the supplier's article blocked
// meanwhile) shows "0,00" and leaves the discount and the order year as they are; a header text
// left before the order has its head writes nothing, the first save stores it, and left once the
// head exists it is stored at once; a deletion answered "Nein" (the default) leaves the position
// and the entry as they are.
TEST_F(PurchaseOrderWindows, PriceFindingWithoutARowTextsOnLeavingAndADeletionDeclined)
{
    purchasing::frmBestellung w(session, dialogs, search, kDoku);
    w.Aufruf(true);
    kopf(w);
    c<ui::LookupCombo>(w, "cmbLieferantenArtikel")->setValue(QStringLiteral("A"));
    setze(w, "txtDaten(10)", QStringLiteral("3"));
    exec(QStringLiteral("UPDATE ArtikelstammLieferant SET SperreJN = 1 WHERE Mandant = 1 AND ArtikelNr = 'A'"));
    setze(w, "txtDaten(8)", QStringLiteral("5"));
    w.MengePruefen();
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(9)")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(10)")->text(), QStringLiteral("3"));
    EXPECT_TRUE(c<ui::TextBox>(w, "txtDaten(3)")->isEnabled());
    exec(QStringLiteral("UPDATE ArtikelstammLieferant SET SperreJN = 0 WHERE Mandant = 1 AND ArtikelNr = 'A'"));

    // the header text before the head: nothing written; the first save stores it
    auto* kopftext = c<ui::TextBox>(w, "txtDaten(17)");
    kopftext->setText(QStringLiteral("Bitte liefern Sie bis 12 Uhr."));
    Q_EMIT kopftext->focusOut();
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellkopf")).toInt(), 0);
    ASSERT_TRUE(position(w, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1")));
    EXPECT_EQ(
        wert(QStringLiteral("SELECT Kopftext FROM Bestellkopf")).toString(), QStringLiteral("Bitte liefern Sie bis 12 Uhr."));
    // once the head exists, leaving a text stores it at once
    auto* fusstext = c<ui::TextBox>(w, "txtDaten(18)");
    fusstext->setText(QStringLiteral("Mit freundlichen Grüßen"));
    Q_EMIT fusstext->focusOut();
    EXPECT_EQ(wert(QStringLiteral("SELECT Fusstext FROM Bestellkopf")).toString(), QStringLiteral("Mit freundlichen Grüßen"));

    // a deletion declined: the position and the entry stay
    w.chooseLine(0, { 1 });
    ASSERT_EQ(w.chosenNumber(0), 1);
    dialogs.clear();
    dialogs.answerNo(services::modLogbuch::Meldung(session, db(), 17));
    EXPECT_FALSE(w.deleteLine(0));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Bestellposition")).toInt(), 1);
    EXPECT_EQ(w.chosenNumber(0), 1);
    EXPECT_EQ(c<ui::LookupCombo>(w, "cmbLieferantenArtikel")->value(), QStringLiteral("A"));
    EXPECT_FALSE(c<ui::TextBox>(w, "txtDaten(8)")->text().isEmpty());
}

TEST_F(PurchaseOrderWindows, ControlReleasesWithTheQuestionAndRefusesByStatus)
{
    const QDateTime morgen(QDate::currentDate().addDays(1), QTime(0, 0));
    bestellung(1, 1, 2026, "L1", 10, morgen, morgen);
    bestellung(2, 2, 2026, "L1", 10, morgen, morgen);
    purchasing::frmBestellkontrolle w(session, dialogs, search, kDoku);
    w.Aufruf();
    auto* lv = c<ui::ListView>(w, "lvBestellungen");
    ASSERT_EQ(lv->rowCount(), 1); // client 2's order is not listed
    EXPECT_EQ(c<ui::TextBox>(w, "txtDaten(2)")->text(), QStringLiteral("1"));
    lv->setSelectedRow(0);
    dialogs.answerYes();
    w.Ausfuehren(QStringLiteral("2"));
    EXPECT_EQ(kopfstatus(1, 1, 2026), 40);
    // the list shows 10 to 10: the released order has left it, and the button is off
    EXPECT_EQ(lv->rowCount(), 0);
    EXPECT_FALSE(c<QWidget>(w, "cmdAusfuehren")->isEnabled());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// A step on an order that another workstation moved on since the list was read changes nothing;
// it says why: where the order stands now refuses the step (cancelling an order whose goods
// arrived meanwhile: 32), or, where the step would still be allowed, message 4.
TEST_F(PurchaseOrderWindows, ControlStepsOnAnOrderMovedMeanwhileSayWhy)
{
    const QDateTime morgen(QDate::currentDate().addDays(1), QTime(0, 0));
    struct Fall {
        const char* was;
        const char* eintrag;
        qint32 frage;
        qint32 jetzt; // the status another workstation set
        qint32 meldung;
    };
    const Fall faelle[] = {
        { "cancelled, received in part meanwhile", "3", 27, 50, 32 },
        { "cancelled, printed meanwhile", "3", 27, 30, 4 },
        { "released, released meanwhile", "2", 26, 40, 31 },
        { "closed, received in full meanwhile", "6", 29, 60, 33 },
    };
    qint64 nr = 0;
    for (size_t i = 0; i < std::size(faelle); ++i)
        bestellung(1, ++nr, 2026, "L1", 10, morgen, morgen);
    purchasing::frmBestellkontrolle w(session, dialogs, search, kDoku);
    w.Aufruf();
    auto* lv = c<ui::ListView>(w, "lvBestellungen");
    nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ++nr;
        int zeile = -1;
        for (int r = 0; r < lv->rowCount(); ++r)
            if (lv->text(r, 0).toLongLong() == nr)
                zeile = r;
        ASSERT_GE(zeile, 0);
        lv->setSelectedRow(zeile);
        exec(QStringLiteral("UPDATE Bestellkopf SET Verarbeitungsstatus = ? WHERE Mandant = 1 AND BestellNr = ?"),
            { f.jetzt, nr });
        dialogs.clear();
        dialogs.answerYes(services::modLogbuch::Meldung(session, db(), f.frage));
        w.Ausfuehren(QString::fromLatin1(f.eintrag));
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(dialogs.messages(), QStringList { services::modLogbuch::Meldung(session, db(), f.meldung) });
        EXPECT_EQ(kopfstatus(1, nr, 2026), f.jetzt);
        EXPECT_EQ(positionsstatus(1, nr, 2026), 10);
    }
}

TEST_F(PurchaseOrderWindows, SupplierListsShowNamesBlockedMarksAndSwitch)
{
    exec(QStringLiteral("UPDATE ArtikelstammLieferant SET SperreJN = 1 WHERE Mandant = 1 AND LieferantID = 'L2'"));
    purchasing::frmWasLiefertWer w(session, dialogs, search, kDoku);
    w.Aufruf();
    c<ui::LookupCombo>(w, "cmbEinkaufsartikel")->setValue(QStringLiteral("A"));
    auto* lv = c<ui::ListView>(w, "lvLieferanten");
    ASSERT_EQ(lv->rowCount(), 2);
    EXPECT_EQ(lv->text(0, 1), QStringLiteral("Lieferant Eins")); // no trailing blank
    EXPECT_EQ(lv->text(1, 1), QStringLiteral("Lieferant Zwei GmbH"));
    EXPECT_EQ(lv->text(0, 9), QString());
    EXPECT_EQ(lv->text(1, 9), QStringLiteral("X"));

    purchasing::frmWerLiefertWas twin(session, dialogs, search, kDoku);
    services::frame::WindowDirectory verzeichnis;
    verzeichnis.open = [&](const QString& name) -> services::frame::MaintenanceWindow* {
        return name == QStringLiteral("frmWerLiefertWas") ? &twin : nullptr;
    };
    w.setWindowDirectory(verzeichnis);
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(c<ui::LookupCombo>(twin, "cmbLieferanten")->listIndex(), -1);
    EXPECT_EQ(c<ui::ListView>(twin, "lvArtikel")->rowCount(), 0);
    c<ui::LookupCombo>(twin, "cmbLieferanten")->setValue(QStringLiteral("L1"));
    EXPECT_EQ(c<ui::ListView>(twin, "lvArtikel")->rowCount(), 3);
}

// Both supplier lists report their documentation: message 10 with the information icon when it
// was written, message 9 with the warning icon when not.
TEST_F(PurchaseOrderWindows, SupplierListsReportTheirDocumentationWithItsIcon)
{
    struct Fall {
        bool wasLiefertWer;
        bool geschrieben;
        qint32 meldung;
        ui::Icon icon;
    };
    const Fall faelle[] = { { true, true, 10, ui::Icon::Information }, { true, false, 9, ui::Icon::Warning },
        { false, true, 10, ui::Icon::Information }, { false, false, 9, ui::Icon::Warning } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.wasLiefertWer ? "frmWasLiefertWer" : "frmWerLiefertWas") + (f.geschrieben ? "" : ", failed"));
        const services::frame::Dokumentation doku = [&f](QWidget&, const QString&) { return f.geschrieben; };
        std::unique_ptr<services::frame::MaintenanceWindow> w;
        if (f.wasLiefertWer)
            w = std::make_unique<purchasing::frmWasLiefertWer>(session, dialogs, search, doku);
        else
            w = std::make_unique<purchasing::frmWerLiefertWas>(session, dialogs, search, doku);
        w->Aufruf(false);
        dialogs.clear();
        w->Ausfuehren(QStringLiteral("3"));
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, services::modLogbuch::Meldung(session, db(), f.meldung));
        EXPECT_EQ(dialogs.shown().first().icon, f.icon);
    }
}

} // namespace
} // namespace tarvik::test
