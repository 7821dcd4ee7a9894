/*
 * Sets up a demo company and drives the stock posting window on it through its real controls, so
 * that tests can act as a person at the screen would. The constructor fills the session from the
 * created demo, and open() builds the window from that session. The helpers that reach controls go
 * through the window pointer, so open() has to come first; the order and unit queries need only
 * the database. Placing stock runs from choosing a target, through loading the bin list, to a drag
 * and a drop on a scratch row.
 */
#include "DemoPostingFixture.h"

#include "db/RowSet.h"
#include "services/modLogbuch.h"
#include "shell/DemoData.h"
#include "ui/Buttons.h"

#include <QApplication>
#include <QDialog>
#include <QMimeData>
#include <QTest>
#include <QTimer>

namespace tarvik::test {

DemoPosting::DemoPosting()
{
    const shell::DemoData::Result demo = shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1"));
    EXPECT_TRUE(demo.created);
    session = StockFixture::sitzung(demo.loginName);
    session.lngMandant = demo.mandant;
    session.lngStandort = demo.standort;
    session.lngPersonalID = demo.personalId;
    session.lngLoginNr = 3;
    session.objConnection = database.shared();
    // bestellung() uses this year both for the order key and for the delivery date, so the two
    // agree.
    jahr = QDate::currentDate().year();
}

void DemoPosting::open()
{
    // The callback accepts every call. The window member is declared after session, dialogs and
    // search, so it is destroyed before them.
    window
        = std::make_unique<warehouse::frmLagerbuchung>(session, dialogs, search, [](QWidget&, const QString&) { return true; });
    window->Aufruf();
    window->show();
}

void DemoPosting::klicken(const char* knopf) const
{
    auto* k = window->control<ui::CommandButton>(QString::fromLatin1(knopf));
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_NE(k, nullptr) << knopf;
    ASSERT_TRUE(k->isEnabled()) << knopf;
    QTest::mouseClick(k, Qt::LeftButton);
}

QString DemoPosting::meldung(int nummer) const
{
    return services::modLogbuch::Meldung(session, stock.db, nummer);
}

void DemoPosting::buchungsart(const char* name)
{
    auto* arten = combo("cmbBuchungsarten");
    // Matches the text in column 2 exactly and selects by row index; without a match the selection
    // stays as it was and the test fails.
    for (int r = 0; r < arten->rowCount(); ++r)
        if (arten->cell(r, 2) == QString::fromUtf8(name)) {
            arten->setListIndex(r);
            return;
        }
    ADD_FAILURE() << "no posting type " << name;
}

qint32 DemoPosting::einheit(const char* name)
{
    // MAX settles on one ID, the highest, should several units share the name.
    return qint32(anzahl(QStringLiteral("SELECT MAX(MengeneinheitID) FROM Mengeneinheiten WHERE Mandant = 1 AND "
                                        "Mengeneinheit = ?"),
        { QString::fromUtf8(name) }));
}

void DemoPosting::zielWaehlen()
{
    // Clearing the site first makes the next line a real change even if that site was already
    // chosen. The lists below then take their first row, in order from warehouse to zone.
    combo("cmbStandorte")->setListIndex(-1);
    combo("cmbStandorte")->setValue(session.lngStandort);
    combo("cmbLager")->setListIndex(0);
    combo("cmbLagerbereiche")->setListIndex(0);
    combo("cmbLagerzonen")->setListIndex(0);
}

bool DemoPosting::ablegenAuf(int zeile, const QString& stellplatz)
{
    // The list loaded with false is searched first, then the one loaded with true. A row number
    // holds only for the list loaded last, so the drag starts before any reload.
    for (const bool teilbelegt : { false, true }) {
        window->StellplaetzeLaden(teilbelegt);
        auto* plaetze = liste("lvStellplaetze");
        for (int r = 0; r < plaetze->rowCount(); ++r)
            if (plaetze->text(r, 0) == stellplatz) {
                std::unique_ptr<QMimeData> daten(window->StellplatzZiehen(r));
                return daten && window->StellplatzAblegen(zeile, *daten);
            }
    }
    ADD_FAILURE() << "no bin " << stellplatz.toStdString();
    return false;
}

bool DemoPosting::ablegen(int zeile, QString* platz)
{
    window->StellplaetzeLaden(false);
    auto* plaetze = liste("lvStellplaetze");
    for (int r = 0; r < plaetze->rowCount(); ++r) {
        const QString name = plaetze->text(r, 0);
        // A listed bin may already be planned on by a scratch row. If the first bin is planned on
        // and the second is not, the second is taken.
        if (anzahl(QStringLiteral("SELECT COUNT(*) FROM tmpLagerbuchung WHERE Mandant = 1 AND Stellplatz = ?"), { name }) > 0)
            continue;
        // The name is handed out before the drop, so it is set even when the drop returns false;
        // it stays untouched when no bin is left.
        if (platz)
            *platz = name;
        std::unique_ptr<QMimeData> daten(window->StellplatzZiehen(r));
        return daten && window->StellplatzAblegen(zeile, *daten);
    }
    ADD_FAILURE() << "no empty bin left";
    return false;
}

int DemoPosting::zeileMitMenge(const char* menge) const
{
    auto* lv = liste("lvEinlagern");
    const Decimal gesucht = dez(menge);
    // Compares column 14 as parsed numbers rather than as text; -1 means that no row matches.
    for (int r = 0; r < lv->rowCount(); ++r)
        if (ui::TextBox::parseDecimal(lv->text(r, 14)) == gesucht)
            return r;
    return -1;
}

void DemoPosting::bestellung()
{
    stock.exec(
        QStringLiteral("INSERT INTO Bestellkopf (Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, Verarbeitungsstatus) "
                       "VALUES (1, 900, ?, 1, '70001', 30)"),
        { jahr });
    const QDateTime liefertag(QDate(jahr, 6, 1), QTime(0, 0));
    // Both positions start with a delivered quantity of 0, so the full 20 and 60 are still open.
    // Quantities and prices are bound as strings, so 14.20 never passes through a double here.
    for (const auto& [position, artikel, einheitName, menge, preis] :
        { std::tuple { 1, "10010", "St", "20", "14.20" }, std::tuple { 2, "10020", "Sack", "60", "41.00" } })
        stock.exec(QStringLiteral("INSERT INTO Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, "
                                  "LieferantID, Verarbeitungsstatus, ArtikelNr, Menge, Liefermenge, Preis, PreisProeinheit, "
                                  "MengeneinheitID, Lieferdatum, LagerID) VALUES (1, 900, ?, ?, 1, '70001', 30, ?, ?, 0, ?, 1, "
                                  "?, ?, 1)"),
            { jahr, position, QString::fromLatin1(artikel), QString::fromLatin1(menge), QString::fromLatin1(preis),
                einheit(einheitName), liefertag });
}

qint64 DemoPosting::einheitVon(const char* artikel)
{
    // Units used up to 0 are passed over: with unit 4 at 0 and unit 7 at 5, the result is 7.
    return anzahl(QStringLiteral("SELECT MIN(BuchungsID) FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ? "
                                 "AND Menge > 0"),
        { QString::fromLatin1(artikel) });
}

void DemoPosting::doppelklick(ui::ListView& lv, int zeile)
{
    // The item rectangle is in viewport coordinates, which is why the clicks go to the viewport
    // and not to the list itself.
    const QPoint punkt = lv.visualItemRect(lv.topLevelItem(zeile)).center();
    QTest::mouseClick(lv.viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(lv.viewport(), Qt::LeftButton, {}, punkt);
}

void DemoPosting::imDialog(std::function<void(QWidget& dialog)> schritt)
{
    // Call this before the step that opens the dialog: the timer fires once, when events are next
    // processed, which is normally inside the dialog's own loop. If events run earlier, no modal
    // window is found and a failure is recorded. The step is moved into the lambda because it runs
    // after this method has returned.
    QTimer::singleShot(0, [schritt = std::move(schritt)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no modal window was shown";
            return;
        }
        schritt(*dialog);
        // whatever the step left open is closed, so that the test goes on
        if (QApplication::activeModalWidget() == dialog)
            dialog->close();
    });
}

} // namespace tarvik::test
