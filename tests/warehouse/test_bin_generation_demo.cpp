// Automatic bin creation in the demo company's rack zone: the progress bar moves with the bins,
// a range beyond what a zone holds is refused before anything is written, and a run writes
// exactly its range, all or nothing.
#include "db/RowSet.h"
#include "services/modLogbuch.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "warehouse/structure/frmStellplatzanlageAutomatisch.h"
#include "warehouse/structure/modStellplatzanlage.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace msa = warehouse::modStellplatzanlage;

class BinGenerationDemo : public DemoTest {
protected:
    BinGenerationDemo()
    {
        const db::RowSet z = db().query(QStringLiteral("SELECT LagerID, LagerbereichID, LagerzoneID FROM Lagerzonen WHERE "
                                                       "Mandant = 1 AND Lagerzone = 'Regalzone A'"));
        EXPECT_EQ(z.size(), 1);
        for (const char* c : { "LagerID", "LagerbereichID", "LagerzoneID" })
            zone.append(z.first().value(QString::fromLatin1(c)));
        window = std::make_unique<warehouse::frmStellplatzanlageAutomatisch>(
            session, dialogs, search, [](QWidget&, const QString&) { return true; });
        window->Aufruf(false);
        // the demo zone, its packing means and unit, as a person chooses them
        combo("cmbLager")->setValue(zone.at(0));
        combo("cmbLagerbereiche")->setValue(zone.at(1));
        combo("cmbLagerzonen")->setValue(zone.at(2));
        combo("cmbPackmittelID")->setListIndex(0);
        combo("cmbMengeneinheit")->setListIndex(0);
        bar = window->control<QProgressBar>(QStringLiteral("PBar"));
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [this](int v) {
            if (v <= 0)
                return; // set back for the run
            werte.append(v);
            sichtbar.append(bar->isVisible());
            QStringList position;
            for (int i = 0; i < 3; ++i)
                position.append(window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->text());
            positionen.append(position.join(u'/'));
        });
    }
    ui::LookupCombo* combo(const char* name) { return window->control<ui::LookupCombo>(QString::fromLatin1(name)); }
    // First aisle, compartment, level; last aisle, compartment, level.
    void bereich(const QStringList& felder)
    {
        for (int i = 0; i < felder.size(); ++i)
            window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->setText(felder.at(i));
    }
    void anlegen()
    {
        dialogs.clear();
        werte.clear();
        sichtbar.clear();
        positionen.clear();
        combo("cmbFunktion")->setValue(QStringLiteral("1"));
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    QString meldung(int n) { return services::modLogbuch::Meldung(session, db(), n); }
    // The zone's bins: name, aisle, compartment, level.
    QStringList plaetze()
    {
        QStringList list;
        for (const db::Row r :
            db().query(QStringLiteral("SELECT Stellplatz, Gang, Fach, Ebene FROM Stellplaetze WHERE Mandant = 1 "
                                      "AND LagerID = ? AND LagerbereichID = ? AND LagerzoneID = ? "
                                      "ORDER BY Stellplatz"),
                zone))
            list.append(QStringLiteral("%1 %2/%3/%4")
                            .arg(r.text(QStringLiteral("Stellplatz")), r.text(QStringLiteral("Gang")),
                                r.text(QStringLiteral("Fach")), r.text(QStringLiteral("Ebene"))));
        return list;
    }
    static QString platz(int g, int f, int e) { return QString::asprintf("%02d-%02d-%02d %d/%d/%d", g, f, e, g, f, e); }

    QVariantList zone;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<warehouse::frmStellplatzanlageAutomatisch> window;
    QProgressBar* bar = nullptr;
    QList<int> werte; // the bar's values during a run
    QList<bool> sichtbar; // whether it was shown at each
    QStringList positionen; // the position boxes at each ("4/6/1")
};

// Aisles 3 to 5 with 20 compartments of 10 levels beside the demo's twelve bins: 600 bins, the
// bar shown and moving with them to its end, every bin of the range written once and no other.
TEST_F(BinGenerationDemo, TheBarMovesWithTheBinsWrittenAndTheBinsAreTheRange)
{
    const QStringList demo = plaetze();
    ASSERT_EQ(demo.size(), 12);
    bereich({ "3", "1", "1", "5", "20", "10" });
    anlegen();
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    ASSERT_GE(werte.size(), 3) << "the bar moves during the run, not only at its end";
    EXPECT_EQ(bar->maximum(), 600);
    EXPECT_EQ(werte.last(), 600);
    for (int i = 1; i < werte.size(); ++i)
        EXPECT_LT(werte.at(i - 1), werte.at(i)) << "it only moves forward";
    EXPECT_LT(werte.first(), 600);
    EXPECT_FALSE(sichtbar.contains(false)) << "shown while it moves";
    EXPECT_FALSE(bar->isVisible()) << "hidden after the run";
    // the boxes show the bin being created: each statement's first (250 a statement, 200 an
    // aisle), and at the end the last
    EXPECT_EQ(positionen, (QStringList { "4/6/1", "5/11/1", "5/20/10" }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->text(), QStringLiteral("1"))
            << "the first position again after the run";

    QStringList erwartet = demo;
    for (int g = 3; g <= 5; ++g)
        for (int f = 1; f <= 20; ++f)
            for (int e = 1; e <= 10; ++e)
                erwartet.append(platz(g, f, e));
    erwartet.sort();
    EXPECT_EQ(plaetze(), erwartet);
    EXPECT_EQ(window->control<QLabel>(QStringLiteral("lblDaten(18)"))->text(), QStringLiteral("612"));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = 1 AND LagerzoneID = ? AND Gang >= 3 AND "
                                  "(GewichtBelegt <> 0 OR GewichtFrei <> GewichtMax OR GewichtMax <> 1000)"),
                  { zone.at(2) })
                  .toInt(),
        0)
        << "new bins are empty";
}

// After a run of many bins the list fills in parts, the bar in its busy state meanwhile and the
// window painted between them (a timer of the window's runs), and hidden once all are listed.
TEST_F(BinGenerationDemo, TheListOfManyBinsFillsInPartsWithTheBarBusy)
{
    bereich({ "3", "1", "1", "5", "40", "25" }); // 3,000 bins beside the demo's twelve
    auto* liste = window->control<ui::ListView>(QStringLiteral("lvStellplaetze"));
    QList<int> zeilenBeschaeftigt; // the rows listed whenever the timer ran while the bar was busy
    QTimer uhr;
    uhr.setInterval(0);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (bar->isVisible() && bar->maximum() == 0)
            zeilenBeschaeftigt.append(liste->rowCount());
    });
    uhr.start();
    anlegen();
    uhr.stop();
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    EXPECT_EQ(liste->rowCount(), 3012);
    ASSERT_FALSE(zeilenBeschaeftigt.isEmpty()) << "the bar was busy while the list filled";
    EXPECT_TRUE(std::any_of(zeilenBeschaeftigt.cbegin(), zeilenBeschaeftigt.cend(), [](int n) { return n > 0 && n < 3012; }))
        << "the window ran between the parts";
    EXPECT_FALSE(bar->isVisible()) << "hidden once all are listed";
    EXPECT_EQ(window->control<QLabel>(QStringLiteral("lblDaten(18)"))->text(), QStringLiteral("3.012"));
}

// A range beyond what a zone holds is refused with its message before anything is written: the
// bar does not move and the boxes keep the range to be mended.
TEST_F(BinGenerationDemo, ARangeBeyondTheLimitIsRefusedWithNothingWritten)
{
    const QStringList demo = plaetze();
    const QList<QStringList> faelle = {
        { "1", "1", "1", "2000", "2000", "2000" }, // eight thousand million bins
        { "3", "1", "1", "3", "1000", "1" }, // one aisle, a compartment beyond 999
        { "1", "1", "1", "101", "100", "10" }, // 101,000 bins
        { "3", "1", "1", "103", "100", "10" }, // 100,010 bins from aisle 3
    };
    for (const QStringList& f : faelle) {
        SCOPED_TRACE(f.join(u' ').toStdString());
        bereich(f);
        anlegen();
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(msa::kMeldungZuGross) });
        EXPECT_TRUE(werte.isEmpty());
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(plaetze(), demo);
        EXPECT_EQ(window->control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text(), f.at(4));
    }
}

// A bin the zone has already, met after the first statement of the run: the run ends there with
// message 21 naming the bin; the bins written before it stay (those of the first statement and
// those of the refused one before the bin), and the position boxes and the bar stay at the bin
// that failed, from where the run can go on.
TEST_F(BinGenerationDemo, ABinMetLateInTheRunEndsItThereAndTheBinsBeforeItStay)
{
    const QStringList demo = plaetze();
    // aisle 1 from compartment 4 (270 bins the zone lacks), then aisle 2, which holds 02-01-01;
    // the second statement (bins 251 to 500) meets it
    bereich({ "1", "4", "1", "2", "30", "10" });
    anlegen();
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(21) + QStringLiteral("\nStellplatz: 02-01-01") });
    EXPECT_FALSE(werte.isEmpty()) << "the run had begun";
    QStringList erwartet = demo;
    for (int fach = 4; fach <= 30; ++fach)
        for (int ebene = 1; ebene <= 10; ++ebene)
            erwartet.append(platz(1, fach, ebene));
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(plaetze(), erwartet);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 270);
    QStringList position;
    for (int i = 0; i < 3; ++i)
        position.append(window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->text());
    EXPECT_EQ(position, (QStringList { "2", "1", "1" }));

    // going on past the bins the zone has (aisle 2 holds compartments 1 to 3): the rest of aisle
    // 2 completes the range
    bereich({ "2", "4", "1", "2", "30", "10" });
    anlegen();
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    for (int fach = 4; fach <= 30; ++fach)
        for (int ebene = 1; ebene <= 10; ++ebene)
            erwartet.append(platz(2, fach, ebene));
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(plaetze(), erwartet);
}

// The count the limit and the bar go by is the count of the positions walked, and the limit lets
// a zone of exactly 100,000 bins through.
TEST(BinRanges, TheCountIsThePositionsWalked)
{
    using P = msa::Position;
    const std::pair<P, P> faelle[] = {
        { { 1, 1, 1 }, { 1, 1, 2 } },
        { { 1, 3, 2 }, { 2, 4, 3 } },
        { { 3, 1, 1 }, { 2, 1, 1 } },
        { { 1, 5, 1 }, { 2, 3, 4 } }, // first aisle empty past its compartments
        { { 2, 2, 9 }, { 4, 3, 5 } }, // first compartment empty past its levels
        { { 0, 0, 0 }, { 2, 2, 2 } },
        { { 1, 1, 1 }, { 3, 0, 4 } },
    };
    for (const auto& [von, bis] : faelle)
        EXPECT_EQ(msa::Anzahl(von, bis), msa::Positionen(von, bis).size())
            << von.gang << von.fach << von.ebene << "-" << bis.gang << bis.fach << bis.ebene;
    EXPECT_TRUE(msa::ImRahmen({ 1, 1, 1 }, { 100, 100, 10 }));
    EXPECT_FALSE(msa::ImRahmen({ 1, 1, 1 }, { 100, 100, 11 }));
    EXPECT_TRUE(msa::ImRahmen({ 999, 1, 1 }, { 999, 999, 100 }));
    EXPECT_FALSE(msa::ImRahmen({ 1, 1, 1 }, { 1, 1, 1000 }));
}

} // namespace
} // namespace tarvik::test
