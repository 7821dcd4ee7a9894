// Stocktaking told as stories through the wizard: a part of a warehouse is chosen, the
// stocktaking started (head, positions, marks), counts entered, the correction carried out and
// the stocktaking closed. After the correction the stock invariants hold (StockFixture::orakel);
// after closing no mark is left. Both engines.
#include "StockFixture.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "printing/engine/EngineError.h"
#include "services/modLogbuch.h"
#include "support/ListEditorEvents.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "support/Stoerungen.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/engine/Lagerfehler.h"
#include "warehouse/stocktaking/frmInventur.h"
#include "warehouse/stocktaking/frmInventurKontrolle.h"
#include "warehouse/stocktaking/modInventur.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;
namespace mi = warehouse::modInventur;

namespace {

// Every mark of every table, as "table:key".
QStringList marken(db::Database& db)
{
    static const std::pair<const char*, const char*> tabellen[]
        = { { "Lager", "LagerID" }, { "Lagerbereiche", "LagerID || '/' || LagerbereichID" },
              { "Lagerzonen", "LagerID || '/' || LagerbereichID || '/' || LagerzoneID" }, { "Stellplaetze", "Stellplatz" },
              { "Buchungseinheiten", "BuchungsID" } };
    QStringList out;
    for (const auto& [t, k] : tabellen)
        for (const db::Row r : db.query(QStringLiteral("SELECT %1 FROM %2 WHERE Mandant = 1 AND (InventurJN = 1 OR DatumInventur "
                                                       "IS NOT NULL) ORDER BY 1")
                                            .arg(QLatin1String(k), QLatin1String(t))))
            out.append(QStringLiteral("%1:%2").arg(QLatin1String(t), db::values::text(r.value(0))));
    return out;
}

// A part of the warehouse and the stock in it: four units of 10 (20 kg each) to be counted as
// 10, 7, 0 and 12.5, and a unit emptied by an issue, which is no stock.
struct Auswahl {
    const char* name;
    lb::Lagerort ort;
    const char* lager; // the combo values to choose
    const char* bereich;
    const char* zone;
    QStringList strukturMarke; // the structure rows marked beside the units
};

void PrintTo(const Auswahl& a, std::ostream* os)
{
    *os << a.name;
}

const QList<Auswahl> kAuswahlen = {
    { "StellplaetzeEinerZone", { 1, 1, 1, 1, QStringLiteral("01-01-01") }, "1", "1", "1",
        { QStringLiteral("Stellplaetze:01-01-01") } },
    { "ZoneOhneStellplaetze", { 1, 1, 1, 2, {} }, "1", "1", "2", { QStringLiteral("Lagerzonen:1/1/2") } },
    { "BereichOhneZonen", { 1, 1, 2, 0, {} }, "1", "2", "", { QStringLiteral("Lagerbereiche:1/2") } },
    { "LagerOhneBereiche", { 1, 2, 0, 0, {} }, "2", "", "", { QStringLiteral("Lager:2") } },
};

class Stocktaking : public DbTest {
protected:
    Stocktaking()
        : stock(db())
    {
        stock.session.objConnection = database.shared();
        stock.exec(QStringLiteral("INSERT INTO Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, Lagerzone) "
                                  "VALUES (1, 1, 1, 2, 1, 'Zone B')"));
        stock.exec(QStringLiteral("INSERT INTO Lagerbereiche (Mandant, LagerID, LagerbereichID, StandortID, Lagerbereich) "
                                  "VALUES (1, 1, 2, 1, 'Halle 2')"));
        stock.exec(QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager, RegallagerJN) "
                                  "VALUES (1, 2, 1, 'Blocklager', 0)"));
    }

    // Four units at the place (batch "CH1" on the second), and one emptied by an issue.
    QList<qint64> bestand(const lb::Lagerort& ort)
    {
        QList<qint64> ids = stock.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"), ort);
        ids += stock.zugang(
            QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("20"), ort, lb::Art::Frei, QStringLiteral("CH1"));
        ids += stock.zugang(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("20"), ort, lb::Art::Frei, {}, 2);
        const qint64 leer = stock.zugang(QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("6"), ort).first();
        stock.entnehmen(leer, QStringLiteral("3"), QStringLiteral("6"));
        return ids;
    }

    void open()
    {
        window = std::make_unique<warehouse::frmInventur>(
            stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
        window->Aufruf();
    }
    ui::LookupCombo* combo(const char* name) { return window->control<ui::LookupCombo>(QString::fromLatin1(name)); }
    ui::ListView* liste(const char* name) { return window->control<ui::ListView>(QString::fromLatin1(name)); }
    void click(const QString& name) { QTest::mouseClick(window->control<QWidget>(name), Qt::LeftButton); }
    void waehlen(const Auswahl& a)
    {
        combo("cmbLager")->setValue(QString::fromLatin1(a.lager));
        if (*a.bereich)
            combo("cmbLagerbereiche")->setValue(QString::fromLatin1(a.bereich));
        if (*a.zone)
            combo("cmbLagerzonen")->setValue(QString::fromLatin1(a.zone));
    }
    // Types a count into the editor of a row and takes it with Enter.
    void zaehlen(int row, const QString& menge)
    {
        window->ZaehlungBearbeiten(row);
        auto* editor = window->control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
        ASSERT_TRUE(editor->isVisibleTo(window.get()));
        QLineEdit* line = editor->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, menge);
        QTest::keyClick(line, Qt::Key_Return);
    }
    Decimal zahl(const QString& sql, const QVariantList& p = {}) { return stock.zahl(sql, p); }

    StockFixture stock;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<warehouse::frmInventur> window;
};

class StocktakingStory : public Stocktaking, public ::testing::WithParamInterface<Auswahl> { };

TEST_P(StocktakingStory, StartCountCorrectClose)
{
    const Auswahl& a = GetParam();
    const QList<qint64> ids = bestand(a.ort);
    open();
    waehlen(a);
    auto* uebersicht = liste("lvStellplaetze");
    ASSERT_EQ(uebersicht->rowCount(), 4) << "the emptied unit and the issue's movement unit are no stock";
    if (!a.ort.stellplatz.isEmpty()) {
        // in a rack warehouse the units on bins are chosen by hand
        EXPECT_FALSE(uebersicht->isChecked(0));
        EXPECT_FALSE(window->control<QWidget>(QStringLiteral("cmdUebernehmen"))->isEnabled());
        click(QStringLiteral("chkAlle"));
    }
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(uebersicht->isChecked(r));
    click(QStringLiteral("cmdUebernehmen"));
    EXPECT_EQ(liste("lvAuswahl")->rowCount(), 4);
    EXPECT_FALSE(combo("cmbLager")->isEnabled());
    EXPECT_TRUE(window->control<ui::TextBox>(QStringLiteral("txtInventur(0)"))->isLocked());
    window->control<ui::TextBox>(QStringLiteral("txtInventur(1)"))->setText(QStringLiteral("Jahresinventur"));
    click(QStringLiteral("cmdStarten"));
    ASSERT_TRUE(window->gestartet()) << dialogs.lastText().toStdString();
    const qint64 id = window->inventurID();

    // head, positions and exactly the marks
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT Verarbeitungsstatus FROM InventurKopf WHERE Mandant = 1 AND InventurID = ?"), { id }),
        10);
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Inventurpositionen WHERE Mandant = 1 AND InventurID = ? "
                                          "AND LagerMenge = 10 AND KorrekturMenge = 10"),
                  { id }),
        4);
    QStringList erwartet = a.strukturMarke;
    for (qint64 b : ids)
        erwartet.append(QStringLiteral("Buchungseinheiten:%1").arg(b));
    erwartet.sort();
    QStringList ist = marken(db());
    ist.sort();
    EXPECT_EQ(ist, erwartet);

    // the counts: equal, lower, 0 and higher
    auto* korrektur = liste("lvBestandKorrektur");
    ASSERT_EQ(korrektur->rowCount(), 4);
    zaehlen(1, QStringLiteral("7"));
    zaehlen(2, QStringLiteral("0"));
    zaehlen(3, QStringLiteral("12,5"));
    click(QStringLiteral("cmdDurchfuehren"));
    EXPECT_FALSE(window->control<QWidget>(QStringLiteral("cmdDurchfuehren"))->isEnabled());
    const QStringList mengen { "10", "7", "0", "12.5" };
    const QStringList gewichte { "20", "14", "0", "25" };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const qint64 b = korrektur->text(i, 11).toLongLong();
        EXPECT_EQ(zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { b }),
            dez(qPrintable(mengen[i])));
        EXPECT_EQ(zahl(QStringLiteral("SELECT Gewicht FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"), { b }),
            dez(qPrintable(gewichte[i])));
        EXPECT_EQ(zahl(QStringLiteral("SELECT KorrekturMenge FROM Inventurpositionen WHERE Mandant = 1 AND InventurID = ? "
                                      "AND InventurPosition = ?"),
                      { id, i + 1 }),
            dez(qPrintable(mengen[i])));
        // the receipt's journal row stays as booked; a difference is a journal row of its own,
        // under the stocktaking's posting type of its sign, with the stocktaking as its document
        EXPECT_EQ(
            zahl(QStringLiteral("SELECT Menge FROM Lagerbewegungen WHERE Mandant = 1 AND BuchungsID = ? ORDER BY BewegungsID "
                                "LIMIT 1"),
                { b }),
            dez("10"));
        const db::RowSet inventurZeilen = db().query(
            QStringLiteral("SELECT BuchungsartID, Menge, BelegNr, BelegPosition FROM Lagerbewegungen WHERE Mandant = 1 AND "
                           "BuchungsID = ? AND BuchungsartID IN (9, 10)"),
            { b });
        const Decimal differenz = dez(qPrintable(mengen[i])) - dez("10");
        ASSERT_EQ(inventurZeilen.size(), differenz.isZero() ? 0 : 1);
        if (!differenz.isZero()) {
            const db::Row j = inventurZeilen.first();
            EXPECT_EQ(j.integer(QStringLiteral("BuchungsartID")), differenz.isNegative() ? 10 : 9);
            EXPECT_EQ(j.decimal(QStringLiteral("Menge")), differenz);
            EXPECT_EQ(j.integer(QStringLiteral("BelegNr")), id);
            EXPECT_EQ(j.integer(QStringLiteral("BelegPosition")), i + 1);
        }
    }
    stock.orakel();
    // the frozen units cannot be issued meanwhile
    EXPECT_THROW(stock.entnehmen(ids.at(0), QStringLiteral("1"), QStringLiteral("2")), warehouse::Lagerfehler);

    click(QStringLiteral("cmdAbschliessen"));
    EXPECT_TRUE(window->abgeschlossen());
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), 201));
    EXPECT_TRUE(marken(db()).isEmpty()) << marken(db()).join(u' ').toStdString();
    // opened again after closing: an empty wizard for the next stocktaking
    window->Aufruf();
    EXPECT_FALSE(window->gestartet());
    EXPECT_EQ(window->control<ui::TabControl>(QStringLiteral("SSTab"))->currentIndex(), 0);
    EXPECT_TRUE(combo("cmbLager")->isEnabled());
    EXPECT_EQ(liste("lvBestandKorrektur")->rowCount(), 0);
    // after closing the unit goes out again
    stock.entnehmen(ids.at(0), QStringLiteral("1"), QStringLiteral("2"));
    stock.orakel();
}

INSTANTIATE_TEST_SUITE_P(Lager, StocktakingStory, ::testing::ValuesIn(kAuswahlen),
    [](const ::testing::TestParamInfo<Auswahl>& p) { return std::string(p.param.name); });

// The count editor open on a row while the list is sorted: the editor closes rather than take
// the count into whichever row has come under it; opened again, the count goes to its row.
TEST_F(Stocktaking, SortingTheCountListClosesTheEditorAndACountStaysWithItsRow)
{
    bestand(StockFixture::platz(QStringLiteral("01-01-01")));
    open();
    waehlen(kAuswahlen.first());
    click(QStringLiteral("chkAlle"));
    click(QStringLiteral("cmdUebernehmen"));
    click(QStringLiteral("cmdStarten"));
    ASSERT_TRUE(window->gestartet());
    window->resize(1000, 700);
    window->show();
    auto* korrektur = liste("lvBestandKorrektur");
    ASSERT_EQ(korrektur->rowCount(), 4);
    auto* editor = window->control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
    window->ZaehlungBearbeiten(korrektur->findKey(QStringLiteral("1")));
    ASSERT_TRUE(editor->isVisibleTo(window.get()));
    QHeaderView* kopf = korrektur->header();
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
        QPoint(kopf->sectionViewportPosition(0) + kopf->sectionSize(0) / 2, kopf->height() / 2));
    ASSERT_EQ(korrektur->key(0), QStringLiteral("4")) << "sorted, the last position comes first";
    EXPECT_FALSE(editor->isVisibleTo(window.get()));
    if (editor->isVisibleTo(window.get())) {
        QLineEdit* line = editor->findChild<QLineEdit*>();
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("7"));
        QTest::keyClick(line, Qt::Key_Return);
    }
    const auto gezaehlt = [&](const char* position) {
        return ui::TextBox::parseDecimal(korrektur->text(korrektur->findKey(QString::fromLatin1(position)), 8));
    };
    EXPECT_EQ(gezaehlt("4"), dez("10"));
    zaehlen(korrektur->findKey(QStringLiteral("1")), QStringLiteral("7"));
    EXPECT_EQ(gezaehlt("1"), dez("7"));
    EXPECT_EQ(gezaehlt("4"), dez("10"));
    click(QStringLiteral("cmdDurchfuehren"));
    const qint64 id = window->inventurID();
    EXPECT_EQ(zahl(QStringLiteral("SELECT KorrekturMenge FROM Inventurpositionen WHERE Mandant = 1 AND InventurID = ? AND "
                                  "InventurPosition = 1"),
                  { id }),
        dez("7"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT KorrekturMenge FROM Inventurpositionen WHERE Mandant = 1 AND InventurID = ? AND "
                                  "InventurPosition = 4"),
                  { id }),
        dez("10"));
    stock.orakel();
}

TEST_F(Stocktaking, ARefusedHeadWritesAndMarksNothing)
{
    bestand({ 1, 2, 0, 0, {} });
    // a head with the number the range gives next exists already
    const qint64 naechste = mi::NummerVorschlag(stock.session, db());
    stock.exec(QStringLiteral("INSERT INTO InventurKopf (Mandant, InventurID, StandortID) VALUES (1, ?, 1)"), { naechste });
    open();
    waehlen(kAuswahlen.at(3));
    click(QStringLiteral("cmdUebernehmen"));
    click(QStringLiteral("cmdStarten"));
    EXPECT_FALSE(window->gestartet());
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), 3));
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Inventurpositionen")), 0);
    EXPECT_TRUE(marken(db()).isEmpty());
    EXPECT_EQ(mi::NummerVorschlag(stock.session, db()), naechste) << "the number went back";
    EXPECT_EQ(window->control<ui::TabControl>(QStringLiteral("SSTab"))->currentIndex(), 1);
}

TEST_F(Stocktaking, ACorrectionFailingAtOnePositionChangesNothing)
{
    const QList<qint64> ids = bestand({ 1, 2, 0, 0, {} });
    const qint64 id = mi::Starten(stock.session, db(), { 1, 2, 0, 0 }, {}, ids);
    const auto stand = [this] {
        QStringList out;
        for (const char* sql : { "SELECT BuchungsID, Menge, Gewicht FROM Buchungseinheiten ORDER BY 1",
                 "SELECT ArtikelNr, Lagerbestand FROM ArtikelstammLager ORDER BY 1",
                 "SELECT Charge, Lagerbestand FROM Chargenkonto", "SELECT BewegungsID, Menge FROM Lagerbewegungen ORDER BY 1",
                 "SELECT InventurPosition, KorrekturMenge FROM Inventurpositionen ORDER BY 1" })
            for (const db::Row r : db().query(QString::fromLatin1(sql)))
                out.append(db::values::text(r.value(0)) + QLatin1Char('|') + db::values::text(r.value(1)));
        return out;
    };
    const QStringList vorher = stand();
    struct Fall {
        QList<mi::Zaehlung> zaehlungen;
        qint32 meldung;
    };
    for (const Fall& f :
        { Fall { { { 1, dez("5") }, { 2, dez("3") }, { 99, dez("1") } }, warehouse::Lagerfehler::BuchungNichtMoeglich },
            Fall { { { 1, dez("5") }, { 2, dez("-1") } }, 22 } }) {
        try {
            mi::Korrigieren(stock.session, db(), id, f.zaehlungen);
            ADD_FAILURE() << "refused";
        } catch (const warehouse::Lagerfehler& e) {
            EXPECT_EQ(e.meldung(), f.meldung);
        }
        EXPECT_EQ(stand(), vorher);
    }
    // the counts that are good go through afterwards
    EXPECT_EQ(mi::Korrigieren(stock.session, db(), id, { { 1, dez("5") }, { 2, dez("10") } }), 1);
    stock.orakel();
}

// A client set up before the stocktaking had posting types of its own may hold a type of its own
// under 9: a correction journals its differences under the system types of their names, added
// where they are missing, and the client's own type keeps its rows and its meaning.
TEST_F(Stocktaking, ACorrectionInAClientSetUpEarlierAddsItsPostingTypes)
{
    stock.exec(QStringLiteral("DELETE FROM Buchungsarten WHERE Mandant = 1 AND BuchungsartID IN (9, 10)"));
    stock.exec(QStringLiteral("INSERT INTO Buchungsarten (Mandant, BuchungsartID, Buchungsart, ZugangJN, AbgangJN, SystemJN) "
                              "VALUES (1, 9, 'Eigene Rückgabe', 1, 0, 0)"));
    const QList<qint64> ids = bestand({ 1, 2, 0, 0, {} });
    const qint64 id = mi::Starten(stock.session, db(), { 1, 2, 0, 0 }, {}, ids);
    const QList<mi::Zaehlung> zaehlungen { { 1, dez("1") }, { 2, dez("15") } };
    ASSERT_EQ(mi::Korrigieren(stock.session, db(), id, zaehlungen), 2);
    const db::RowSet rs
        = db().query(QStringLiteral("SELECT b.Buchungsart, b.SystemJN, b.BuchungsartID, m.Menge FROM Lagerbewegungen m JOIN "
                                    "Buchungsarten b ON b.Mandant = "
                                    "m.Mandant AND b.BuchungsartID = m.BuchungsartID WHERE m.Mandant = 1 AND m.BelegNr = ? AND "
                                    "m.Buchungstext LIKE 'Inventur%' ORDER BY m.Menge"),
            { id });
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.row(0).text(QStringLiteral("Buchungsart")), QStringLiteral("Inventur Abgang"));
    EXPECT_EQ(rs.row(1).text(QStringLiteral("Buchungsart")), QStringLiteral("Inventur Zugang"));
    for (const db::Row r : rs)
        EXPECT_EQ(r.integer(QStringLiteral("SystemJN")), 1);
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungsarten WHERE Mandant = 1 AND BuchungsartID = 9 AND "
                                          "Buchungsart = 'Eigene Rückgabe' AND SystemJN = 0")),
        1);
    // each type added once, and found again by the next correction
    db::UnitOfWork unit(db());
    EXPECT_EQ(lb::InventurBuchungsart(unit, 1, true, QStringLiteral("x")), rs.row(1).integer(QStringLiteral("BuchungsartID")));
    unit.rollback();
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchungsarten WHERE Mandant = 1 AND Buchungsart LIKE 'Inventur%'")), 2);
    stock.orakel();
}

TEST_F(Stocktaking, UnitsUnderStocktakingAreNotOfferedAgain)
{
    const QList<qint64> ids = bestand({ 1, 2, 0, 0, {} });
    mi::Starten(stock.session, db(), { 1, 2, 0, 0 }, {}, ids.mid(0, 2));
    const QList<mi::Einheit> rest = mi::BestandErfassen(stock.session, db(), { 1, 2, 0, 0 });
    ASSERT_EQ(rest.size(), 2);
    EXPECT_EQ(rest.at(0).buchungsID, ids.at(2));
    try {
        mi::Starten(stock.session, db(), { 1, 2, 0, 0 }, {}, { ids.at(2), ids.at(0) });
        ADD_FAILURE() << "a marked unit must not start a second stocktaking";
    } catch (const warehouse::Lagerfehler& e) {
        EXPECT_EQ(e.meldung(), warehouse::Lagerfehler::Inventur);
    }
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM InventurKopf")), 1);
    // a transfer of a marked unit is refused too
    EXPECT_THROW(
        stock.umbuchen(ids.at(0), QStringLiteral("1"), QStringLiteral("2"), StockFixture::lager()), warehouse::Lagerfehler);

    // a second stocktaking of the rest of the warehouse: closing the first clears its own units
    // only, and the warehouse stays marked while the second runs
    const qint64 erste = stock.anzahl(QStringLiteral("SELECT MIN(InventurID) FROM InventurKopf"));
    const qint64 zweite = mi::Starten(stock.session, db(), { 1, 2, 0, 0 }, {}, ids.mid(2));
    mi::Abschliessen(stock.session, db(), erste);
    QStringList offen = marken(db());
    offen.sort();
    QStringList erwartet { QStringLiteral("Lager:2"), QStringLiteral("Buchungseinheiten:%1").arg(ids.at(2)),
        QStringLiteral("Buchungseinheiten:%1").arg(ids.at(3)) };
    erwartet.sort();
    EXPECT_EQ(offen, erwartet);
    mi::Abschliessen(stock.session, db(), zweite);
    EXPECT_TRUE(marken(db()).isEmpty());
}

// Leaving a started stocktaking that is not closed asks 200; the control window's final closing
// then clears what it left marked.
// A count typed into the editor counts whatever takes the editor away (a header click, a row
// click, sorting, the wheel, another tab, another window, closing): it is stored at once, or
// refused with the number check's message and kept in the editor; never replaced. Closing after
// a tab change asks 1433 with the count stored.
TEST_F(Stocktaking, ATypedCountCountsWhateverTakesTheEditorAway)
{
    bestand(StockFixture::platz(QStringLiteral("01-01-01")));
    open();
    waehlen(kAuswahlen.first());
    click(QStringLiteral("chkAlle"));
    click(QStringLiteral("cmdUebernehmen"));
    click(QStringLiteral("cmdStarten"));
    ASSERT_TRUE(window->gestartet());
    window->resize(1000, 700);
    window->show();
    QApplication::setActiveWindow(window.get());
    const qint64 id = window->inventurID();
    auto* korrektur = liste("lvBestandKorrektur");
    auto* editor = window->control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
    auto* tabs = window->control<ui::TabControl>(QStringLiteral("SSTab"));
    const auto gespeichert = [&] {
        return stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Inventurpositionen WHERE Mandant = 1 AND InventurID = ? AND "
                                           "InventurPosition = 1 AND Zaehlmenge IS NOT NULL"),
                   { id })
            ? zahl(QStringLiteral("SELECT Zaehlmenge FROM Inventurpositionen WHERE Mandant = 1 AND InventurID = ? AND "
                                  "InventurPosition = 1"),
                { id })
                  .toGerman()
            : QString();
    };
    const auto oeffnen = [&](const QString& text) -> OffenerEditor {
        const int row = korrektur->findKey(QStringLiteral("1"));
        QApplication::setActiveWindow(window.get());
        tabs->setCurrentIndex(2);
        window->ZaehlungBearbeiten(row);
        EXPECT_TRUE(editor->isVisibleTo(window.get()));
        editorTippen(editor, text);
        return { window.get(), korrektur, editor, row, 3, {} };
    };
    int zaehlung = 20;
    for (const EditorEreignis e : editorEreignisse(oeffnen(QString()))) {
        for (const bool gueltig : { false, true }) {
            SCOPED_TRACE(name(e).toStdString() + (gueltig ? " gueltig" : " x"));
            const QString vorher = gespeichert();
            const QString menge = QString::number(++zaehlung);
            const OffenerEditor offen = oeffnen(gueltig ? menge : QStringLiteral("x"));
            dialogs.clear();
            if (e == EditorEreignis::Schliessen)
                gueltig ? dialogs.answerYes(services::modLogbuch::Meldung(stock.session, db(), 1433))
                        : dialogs.answerNo(services::modLogbuch::Meldung(stock.session, db(), 1850));
            const bool geschlossen = editorEreignis(e, offen);
            EXPECT_TRUE(dialogs.allAnswersUsed());
            if (gueltig) {
                EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
                EXPECT_EQ(gespeichert(), menge) << "the typed count was not stored";
                EXPECT_FALSE(editor->isVisibleTo(window.get()));
                if (e == EditorEreignis::Schliessen) {
                    EXPECT_TRUE(geschlossen);
                } else {
                    EXPECT_EQ(korrektur->text(korrektur->findKey(QStringLiteral("1")), 8), menge);
                }
            } else {
                ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
                EXPECT_TRUE(dialogs.messages().first().endsWith(services::modLogbuch::Meldung(stock.session, db(), 15)))
                    << dialogs.messages().first().toStdString();
                if (e == EditorEreignis::Schliessen) {
                    EXPECT_FALSE(geschlossen);
                }
                EXPECT_EQ(gespeichert(), vorher);
                EXPECT_EQ(tabs->currentIndex(), 2) << "the count's tab stays in front";
                EXPECT_TRUE(editor->isVisibleTo(window.get())) << "the refused entry went";
                EXPECT_EQ(editor->text(), QStringLiteral("x"));
                QTest::keyClick(editor->lineEdit(), Qt::Key_Escape);
                EXPECT_FALSE(editor->isVisibleTo(window.get()));
            }
        }
    }
    EXPECT_FALSE(window->isVisible());

    // continued, the stored count is shown
    dialogs.clear();
    dialogs.answerYes(services::modLogbuch::Meldung(stock.session, db(), 1430));
    open();
    ASSERT_EQ(window->inventurID(), id);
    EXPECT_EQ(liste("lvBestandKorrektur")->text(liste("lvBestandKorrektur")->findKey(QStringLiteral("1")), 8),
        QString::number(zaehlung));
}

TEST_F(Stocktaking, LeavingOpenAsksAndFinalClosingClearsTheMarks)
{
    bestand({ 1, 2, 0, 0, {} });
    open();
    window->show();
    waehlen(kAuswahlen.at(3));
    click(QStringLiteral("cmdUebernehmen"));
    click(QStringLiteral("cmdStarten"));
    ASSERT_TRUE(window->gestartet());
    const qint64 id = window->inventurID();
    // opened again from the menu, the started stocktaking stays as it is
    window->Aufruf();
    EXPECT_TRUE(window->gestartet());
    EXPECT_EQ(window->control<ui::TabControl>(QStringLiteral("SSTab"))->currentIndex(), 2);
    EXPECT_EQ(liste("lvBestandKorrektur")->rowCount(), 4);
    const QString frage = services::modLogbuch::Meldung(stock.session, db(), 1433);
    dialogs.answerNo(frage);
    EXPECT_FALSE(window->close());
    dialogs.answerYes(frage);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(marken(db()).isEmpty());

    warehouse::frmInventurKontrolle kontrolle(stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
    kontrolle.Aufruf();
    auto* lv = kontrolle.control<ui::ListView>(QStringLiteral("lvUebersicht"));
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 0), QString::number(id));
    EXPECT_EQ(lv->text(0, 3), QStringLiteral("Begonnen"));
    lv->setSelectedRow(0);
    dialogs.answerYes(services::modLogbuch::Meldung(stock.session, db(), 203));
    kontrolle.Ausfuehren(QStringLiteral("15"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT Verarbeitungsstatus FROM InventurKopf WHERE InventurID = ?"), { id }), 50);
    EXPECT_TRUE(marken(db()).isEmpty());
    EXPECT_EQ(lv->text(0, 2), QStringLiteral("50")) << "the list is read again";
    // at 50 closing does nothing and asks nothing
    lv->setSelectedRow(0);
    kontrolle.Ausfuehren(QStringLiteral("15"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// A start or a closing that fails names the step it failed at in its log-book row, with the log
// writer's detailed box: the head (then message 3), the mark of a unit, of a bin or of a level
// (no message after a written row; the closing then says it failed, message 202). Nothing is
// written or marked.
// The server has ended the sessions (PostgreSQL) when a started stocktaking is left: the
// question cannot be read, the window says so (its log-book row, message 13) and stays open with
// the stocktaking; once the server answers it asks and closes.
TEST_F(Stocktaking, LeavingOnALostConnectionKeepsTheWindowOpen)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    bestand({ 1, 2, 0, 0, {} });
    open();
    window->show();
    waehlen(kAuswahlen.at(3));
    click(QStringLiteral("cmdUebernehmen"));
    click(QStringLiteral("cmdStarten"));
    ASSERT_TRUE(window->gestartet());
    const QString frage = services::modLogbuch::Meldung(stock.session, db(), 1433);
    const QString fehler = services::modLogbuch::Meldung(stock.session, db(), 13);
    const qint64 logbuch = stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch"));
    dialogs.clear();
    {
        // every session of the program on its database (the start may have put a connection
        // of its own in place of the shared one)
        const std::shared_ptr<db::Database> admin = database.openSecond();
        admin->query(QStringLiteral("SELECT pg_terminate_backend(pid, 60000) FROM pg_stat_activity WHERE datname = "
                                    "current_database() AND pid <> pg_backend_pid()"));
    }
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    QStringList meldungen;
    for (const ScriptedDialogs::Shown& b : dialogs.shown())
        meldungen.append(b.text);
    EXPECT_EQ(meldungen, QStringList { fehler });
    EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch")), logbuch + 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Funktion FROM Logbuch ORDER BY LogbuchID DESC")).toString(),
        QStringLiteral("Form_QueryUnload aus: frmInventur"));
    EXPECT_TRUE(window->gestartet());
    dialogs.clear();
    dialogs.answerYes(frage);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Stocktaking, AFailedStartOrClosingNamesItsStepWithTheDetailedBox)
{
    struct Fall {
        const char* was;
        int auswahl;
        const char* tabelle; // refuses its rows
        const char* ereignis;
        bool logbuchAuch;
        bool schliessen; // the start goes through, the closing fails
        QString log; // "<unit>" stands for the first unit's number
        QStringList meldungen;
    };
    const QString sperre = QStringLiteral("Fehler beim setzten der Inventursperre");
    const QList<Fall> faelle {
        { "head", 3, "InventurKopf", "INSERT", false, false,
            QStringLiteral("InventurKopf aus: frmInventur|Fehler beim Speichern des Inventurkopfes"),
            { QStringLiteral("box"), QStringLiteral("3") } },
        { "head, log book too", 3, "InventurKopf", "INSERT", true, false, {}, { QStringLiteral("14"), QStringLiteral("3") } },
        { "unit", 0, "Buchungseinheiten", "UPDATE", false, false,
            QStringLiteral("BuchungsEinheitInventur aus: frmInventur|") + sperre + QStringLiteral(": BuchungsID:<unit>"),
            { QStringLiteral("box") } },
        { "unit, log book too", 0, "Buchungseinheiten", "UPDATE", true, false, {}, { QStringLiteral("14") } },
        { "bin", 0, "Stellplaetze", "UPDATE", false, false,
            QStringLiteral("StellplatzInventur aus: frmInventur|") + sperre + QStringLiteral(": Stellplatz:01-01-01"),
            { QStringLiteral("box") } },
        { "zone", 1, "Lagerzonen", "UPDATE", false, false,
            QStringLiteral("InventurSperreKennzeichnen aus: frmInventur|") + sperre, { QStringLiteral("box") } },
        { "warehouse", 3, "Lager", "UPDATE", false, false,
            QStringLiteral("InventurSperreKennzeichnen aus: frmInventur|") + sperre, { QStringLiteral("box") } },
        { "closing, unit", 3, "Buchungseinheiten", "UPDATE", false, true,
            QStringLiteral("BuchungsEinheitInventur aus: frmInventur|") + sperre + QStringLiteral(": BuchungsID:<unit>"),
            { QStringLiteral("box"), QStringLiteral("202") } },
    };
    QHash<int, qint64> erste; // per selection: the first of the units at its place
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Auswahl& a = kAuswahlen.at(f.auswahl);
        if (!erste.contains(f.auswahl)) {
            const QList<qint64> ids = bestand(a.ort);
            erste.insert(f.auswahl, *std::min_element(ids.begin(), ids.end()));
        }
        open();
        waehlen(a);
        if (!a.ort.stellplatz.isEmpty())
            click(QStringLiteral("chkAlle")); // units on bins are chosen by hand
        click(QStringLiteral("cmdUebernehmen"));
        Stoerungen stoerungen(db());
        if (f.schliessen) {
            click(QStringLiteral("cmdStarten"));
            ASSERT_TRUE(window->gestartet());
        }
        stoerungen.verweigern(QString::fromLatin1(f.tabelle), QString::fromLatin1(f.ereignis));
        if (f.logbuchAuch)
            stoerungen.logbuchVerweigern();
        qsizetype seen = dialogs.shown().size();
        if (f.schliessen)
            EXPECT_FALSE(window->Abschliessen());
        else
            click(QStringLiteral("cmdStarten"));
        EXPECT_EQ(Boxen(dialogs, seen, stock.session, db(), { 3, 202 }), f.meldungen);
        QString log = f.log;
        log.replace(QStringLiteral("<unit>"), QString::number(erste.value(f.auswahl)));
        EXPECT_EQ(Logbuchzeilen(db()), log.isEmpty() ? QStringList {} : QStringList { log });
        stoerungen.entfernen();
        if (f.schliessen) {
            EXPECT_FALSE(marken(db()).isEmpty()) << "the marks stay";
            ASSERT_TRUE(window->Abschliessen());
        } else {
            EXPECT_FALSE(window->gestartet());
            EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT COUNT(*) FROM InventurKopf")), 0);
        }
        EXPECT_TRUE(marken(db()).isEmpty());
        stock.exec(QStringLiteral("DELETE FROM Logbuch"));
        window.reset();
    }
}

// Final closing from every status up to 40 (message 203 asked), with the marks cleared.
TEST_F(Stocktaking, FinalClosingFromEveryOpenStatus)
{
    const QList<qint64> ids = bestand({ 1, 2, 0, 0, {} });
    warehouse::frmInventurKontrolle kontrolle(stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
    for (int status : { 20, 30, 40 }) {
        SCOPED_TRACE(status);
        const qint64 id = mi::Starten(stock.session, db(), { 1, 2, 0, 0 }, {}, ids);
        stock.exec(QStringLiteral("UPDATE InventurKopf SET Verarbeitungsstatus = ? WHERE InventurID = ?"), { status, id });
        kontrolle.Aufruf();
        auto* lv = kontrolle.control<ui::ListView>(QStringLiteral("lvUebersicht"));
        lv->setSelectedRow(lv->findKey(QString::number(id)));
        dialogs.answerYes(services::modLogbuch::Meldung(stock.session, db(), 203));
        kontrolle.Ausfuehren(QStringLiteral("15"));
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(stock.anzahl(QStringLiteral("SELECT Verarbeitungsstatus FROM InventurKopf WHERE InventurID = ?"), { id }), 50);
        EXPECT_TRUE(marken(db()).isEmpty());
    }
}

// Two workstations list the same open stocktaking and the second closes it for good. "Schliessen"
// at the first, whose list still shows it open, then says that it is closed already (it had
// returned without a word), shows the list as it is and changes nothing twice.
TEST_F(Stocktaking, ClosingAStocktakingAnotherWorkstationClosedSaysSo)
{
    const QList<qint64> ids = bestand({ 1, 2, 0, 0, {} });
    const qint64 id = mi::Starten(stock.session, db(), { 1, 2, 0, 0 }, {}, ids);
    Session dortSitzung = stock.session;
    dortSitzung.objConnection = database.openSecond();
    dortSitzung.strComputer = QStringLiteral("BUERO-PC");
    dortSitzung.strAnwender = QStringLiteral("Bea");
    ScriptedDialogs dortDialoge;
    const auto doku = [](QWidget&, const QString&) { return true; };
    warehouse::frmInventurKontrolle hier(stock.session, dialogs, search, doku);
    warehouse::frmInventurKontrolle dort(dortSitzung, dortDialoge, search, doku);
    hier.Aufruf();
    dort.Aufruf();
    auto* hierListe = hier.control<ui::ListView>(QStringLiteral("lvUebersicht"));
    auto* dortListe = dort.control<ui::ListView>(QStringLiteral("lvUebersicht"));
    ASSERT_EQ(hierListe->rowCount(), 1);
    ASSERT_EQ(dortListe->rowCount(), 1);
    const QString frage = services::modLogbuch::Meldung(stock.session, db(), 203);

    dortListe->setSelectedRow(0);
    dortDialoge.answerYes(frage);
    dort.Ausfuehren(QStringLiteral("15"));
    ASSERT_TRUE(dortDialoge.allAnswersUsed());
    ASSERT_EQ(stock.anzahl(QStringLiteral("SELECT Verarbeitungsstatus FROM InventurKopf WHERE InventurID = ?"), { id }), 50);
    EXPECT_TRUE(marken(db()).isEmpty());

    hierListe->setSelectedRow(0);
    ASSERT_EQ(hierListe->text(0, 2), QStringLiteral("10")) << "this workstation's list is the one read before";
    dialogs.answerYes(frage);
    hier.Ausfuehren(QStringLiteral("15"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.lastText(), services::modLogbuch::Meldung(stock.session, db(), mi::kMeldungAbgeschlossen));
    EXPECT_EQ(hierListe->text(0, 2), QStringLiteral("50")) << "the list is read again";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT AenderungsAnwender FROM InventurKopf WHERE InventurID = ?"), { id }).toString(),
        QStringLiteral("Bea"))
        << "closed once, by the workstation that closed it";
    // the routine itself: closed already is no second closing
    EXPECT_FALSE(mi::Abschliessen(stock.session, db(), id));
}

// The control window: a print moves the status one step, only from the stored status and only
// when the print went through; previews never move it.
struct Druck {
    const char* name;
    qint32 gespeichert;
    const char* eintrag;
    bool gelingt;
    qint32 danach;
};

void PrintTo(const Druck& d, std::ostream* os)
{
    *os << d.name;
}

const QList<Druck> kDrucke = {
    { "ZaehllisteVon10", 10, "5", true, 20 },
    { "ZaehllisteDetailVon10", 10, "6", true, 20 },
    { "ZaehllisteVon20BleibtBei20", 20, "5", true, 20 },
    { "KorrekturlisteVon10BleibtBei10", 10, "9", true, 10 },
    { "KorrekturlisteVon20", 20, "10", true, 30 },
    { "BewertungslisteVon30", 30, "13", true, 40 },
    { "BewertungslisteDetailVon30", 30, "14", true, 40 },
    { "FehlgeschlagenerDruck", 10, "5", false, 10 },
    { "VorschauAendertNichts", 10, "3", true, 10 },
    { "BewertungVorschauBei10", 10, "11", true, 10 },
    { "BewertungVon40BleibtBei40", 40, "13", true, 40 },
};

class ControlPrint : public Stocktaking, public ::testing::WithParamInterface<Druck> { };

TEST_P(ControlPrint, StatusAfterPrint)
{
    const Druck& d = GetParam();
    const QList<qint64> ids = bestand({ 1, 2, 0, 0, {} });
    const qint64 id = mi::Starten(stock.session, db(), { 1, 2, 0, 0 }, QStringLiteral("Test"), ids);
    // a difference, so the correction lists have a row to print
    mi::Korrigieren(stock.session, db(), id, { { 1, dez("9") } });
    stock.exec(QStringLiteral("UPDATE InventurKopf SET Verarbeitungsstatus = ? WHERE InventurID = ?"), { d.gespeichert, id });
    warehouse::frmInventurKontrolle kontrolle(stock.session, dialogs, search, [](QWidget&, const QString&) { return true; });
    kontrolle.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
    int gedruckt = 0;
    kontrolle.druckEinrichten = [&](printing::PrintContext& ctx) {
        ctx.drucken = [&](const printing::engine::Document&, const printing::engine::PrintOptions&) {
            if (!d.gelingt)
                throw printing::engine::EngineError(QStringLiteral("Der Drucker ist nicht erreichbar."));
            ++gedruckt;
            return printing::engine::PrintOutcome::Printed;
        };
    };
    kontrolle.Aufruf();
    auto* lv = kontrolle.control<ui::ListView>(QStringLiteral("lvUebersicht"));
    ASSERT_EQ(lv->rowCount(), 1);
    lv->setSelectedRow(0);
    kontrolle.Ausfuehren(QString::fromLatin1(d.eintrag));
    EXPECT_EQ(
        stock.anzahl(QStringLiteral("SELECT Verarbeitungsstatus FROM InventurKopf WHERE InventurID = ?"), { id }), d.danach);
    EXPECT_EQ(lv->text(0, 2), QString::number(d.danach)) << "the list shows the stored status";
    // the same print again never skips a step
    if (d.danach != d.gespeichert) {
        lv->setSelectedRow(0);
        kontrolle.Ausfuehren(QString::fromLatin1(d.eintrag));
        EXPECT_EQ(
            stock.anzahl(QStringLiteral("SELECT Verarbeitungsstatus FROM InventurKopf WHERE InventurID = ?"), { id }), d.danach);
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("tarvik::printing::engine::ReportPreview"))
            w->close();
}

INSTANTIATE_TEST_SUITE_P(Kontrolle, ControlPrint, ::testing::ValuesIn(kDrucke),
    [](const ::testing::TestParamInfo<Druck>& p) { return std::string(p.param.name); });

} // namespace

// The positions of a start are the units in the order chosen, each with its own place (no area
// or zone written as none, the bin's name), article and quantity as counted so far, for every
// kind of place.
TEST_F(Stocktaking, StartWritesAPositionPerUnitInTheOrderChosen)
{
    for (const Auswahl& a : kAuswahlen) {
        SCOPED_TRACE(a.name);
        QList<qint64> ids = bestand(a.ort);
        std::reverse(ids.begin(), ids.end());
        const qint64 id = mi::Starten(stock.session, db(), { a.ort.standortID, a.ort.lagerID, 0, 0 }, {}, ids);
        const db::RowSet rs = db().query(
            QStringLiteral("SELECT p.InventurPosition, p.BuchungsID, p.StandortID, p.LagerID, p.LagerbereichID, p.LagerzoneID, "
                           "p.Stellplatz, p.ArtikelNr, p.LagerMenge, p.KorrekturMenge, p.Anwender, b.ArtikelNr AS Artikel, "
                           "b.Menge FROM Inventurpositionen p JOIN Buchungseinheiten b ON b.Mandant = p.Mandant AND "
                           "b.BuchungsID = p.BuchungsID WHERE p.Mandant = 1 AND p.InventurID = ? ORDER BY p.InventurPosition"),
            { id });
        ASSERT_EQ(rs.size(), ids.size());
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const db::Row r = rs.row(i);
            EXPECT_EQ(r.integer(QStringLiteral("InventurPosition")), i + 1);
            EXPECT_EQ(r.integer(QStringLiteral("BuchungsID")), ids.at(i));
            EXPECT_EQ(r.integer(QStringLiteral("StandortID")), a.ort.standortID);
            EXPECT_EQ(r.integer(QStringLiteral("LagerID")), a.ort.lagerID);
            // no area or zone is written as none (Null), not as 0
            EXPECT_EQ(r.isNull(QStringLiteral("LagerbereichID")), a.ort.lagerbereichID == 0);
            EXPECT_EQ(r.integer(QStringLiteral("LagerbereichID")), a.ort.lagerbereichID);
            EXPECT_EQ(r.isNull(QStringLiteral("LagerzoneID")), a.ort.lagerzoneID == 0);
            EXPECT_EQ(r.integer(QStringLiteral("LagerzoneID")), a.ort.lagerzoneID);
            EXPECT_EQ(r.text(QStringLiteral("Stellplatz")), a.ort.stellplatz);
            EXPECT_EQ(r.text(QStringLiteral("ArtikelNr")), r.text(QStringLiteral("Artikel")));
            EXPECT_EQ(r.decimal(QStringLiteral("LagerMenge")), r.decimal(QStringLiteral("Menge")));
            EXPECT_EQ(r.decimal(QStringLiteral("KorrekturMenge")), r.decimal(QStringLiteral("Menge")));
            EXPECT_EQ(r.text(QStringLiteral("Anwender")), stock.session.strAnwender);
        }
        mi::Abschliessen(stock.session, db(), id);
    }
}
