/*
 * Prepares a small hand-made stock with fixed IDs and operates the posting window on it by setting
 * control values directly. The constructor adds the master data to the stock fixture, and open()
 * then creates the window on the stock's session, without showing it. The helpers that reach
 * controls need open() first. A typical receipt picks the posting type, fills in article and
 * quantities, chooses the target zone and drops a bin on a scratch row.
 */
#include "PostingWindowFixture.h"

#include "services/modLogbuch.h"

#include <QMimeData>

namespace tarvik::test {

PostingWindowTest::PostingWindowTest()
    : stock(db())
{
    stock.session.objConnection = database.shared();
    stock.session.lngLoginNr = 7;
    // The factor converts to kg, so 2 t count as 2000 kg.
    stock.exec(QStringLiteral("INSERT INTO Mengeneinheiten (Mandant, MengeneinheitID, Mengeneinheit, UmrechnungsfaktorKG) "
                              "VALUES (1, 91, 'kg', 1), (1, 92, 't', 1000)"));
    stock.exec(QStringLiteral("INSERT INTO Preiseinheiten (Mandant, PreiseinheitID, Preiseinheit) VALUES (1, 91, '1')"));
    stock.exec(QStringLiteral("INSERT INTO Waehrungen (Mandant, WaehrungsID, Waehrung) VALUES (1, 91, 'EUR')"));
    stock.exec(QStringLiteral("INSERT INTO Chargenschluessel (Mandant, ChargeID, Charge, WertVon) VALUES (1, 1, 'CH', 3)"));
    stock.exec(QStringLiteral("UPDATE Artikelstamm SET LagerJN = 1, MengeneinheitID = 91, Gewicht = 1 WHERE Mandant = 1 "
                              "AND ArtikelNr IN ('A', 'B')"));
    // Has to follow the update above, which sets both articles to 1; the other way round B would
    // end at 1 too.
    stock.exec(QStringLiteral("UPDATE Artikelstamm SET Gewicht = 2 WHERE Mandant = 1 AND ArtikelNr = 'B'"));
    stock.exec(QStringLiteral("UPDATE ArtikelstammLager SET StandortID = 1, LagerID = 1, LagerbereichID = 1 WHERE Mandant = 1"));
    // Only B gets the batch key inserted above, so A stays without one from here.
    stock.exec(QStringLiteral("UPDATE ArtikelstammLager SET ChargenschluesselID = 1 WHERE Mandant = 1 AND ArtikelNr = 'B'"));
    stock.stellplatz(QStringLiteral("01-01-03"), 500);
}

void PostingWindowTest::open()
{
    window = std::make_unique<warehouse::frmLagerbuchung>(
        stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
    window->Aufruf();
}

void PostingWindowTest::buchungsart(int id)
{
    combo("cmbBuchungsarten")->setValue(id);
}

void PostingWindowTest::zugang(const char* artikel, const QString& menge, const QString& einheiten, const QString& charge)
{
    combo("cmbLagerArtikelstamm")->setValue(QString::fromLatin1(artikel));
    // An empty batch leaves the field as it is instead of clearing it.
    if (!charge.isEmpty())
        box("txtDaten(6)")->setText(charge);
    box("txtDaten(8)")->setText(menge);
    box("txtDaten(9)")->setText(einheiten);
}

void PostingWindowTest::zielZone()
{
    // A site already chosen is kept as long as its warehouse list has rows. Otherwise it is
    // cleared and set again, so that the choice counts as a change even when the value was 1
    // before.
    if (!combo("cmbStandorte")->hasValue() || combo("cmbLager")->rowCount() == 0) {
        combo("cmbStandorte")->setListIndex(-1);
        combo("cmbStandorte")->setValue(1);
    }
    combo("cmbLager")->setValue(1);
    combo("cmbLagerbereiche")->setValue(1);
    combo("cmbLagerzonen")->setValue(1);
}

bool PostingWindowTest::ablegen(int zeile, const QString& stellplatz)
{
    window->StellplaetzeLaden(false);
    auto* plaetze = liste("lvStellplaetze");
    int row = -1;
    for (int r = 0; r < plaetze->rowCount(); ++r)
        if (plaetze->text(r, 0) == stellplatz)
            row = r;
    // Reloads only if the first list lacks the bin, because the row found must belong to the list
    // that is loaded when the drag starts.
    if (row < 0) {
        window->StellplaetzeLaden(true);
        for (int r = 0; r < plaetze->rowCount(); ++r)
            if (plaetze->text(r, 0) == stellplatz)
                row = r;
    }
    // The drag data is owned here and freed after the drop. A null result gives false, with no
    // test failure recorded by this helper.
    std::unique_ptr<QMimeData> daten(window->StellplatzZiehen(row));
    return daten && window->StellplatzAblegen(zeile, *daten);
}

int PostingWindowTest::einheitZeile(qint64 buchungsID) const
{
    auto* lv = liste("lvMengen");
    // Column 18 carries the unit's ID as text; -1 means the unit is not listed.
    for (int r = 0; r < lv->rowCount(); ++r)
        if (lv->text(r, 18) == QString::number(buchungsID))
            return r;
    return -1;
}

QString PostingWindowTest::meldung(int nummer) const
{
    return services::modLogbuch::Meldung(stock.session, stock.db, nummer);
}

} // namespace tarvik::test
