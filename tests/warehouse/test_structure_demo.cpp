// The warehouse-structure window on the demo company's warehouse: an area or zone that another
// workstation deleted while it stood chosen here is saved as a new one with the next number.
#include "core/Decimal.h"
#include "db/Database.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "services/modLogbuch.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/structure/frmLagerstamm.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

using W = warehouse::frmLagerstamm;

class StructureDemo : public DemoTest {
protected:
    StructureDemo()
    {
        window = std::make_unique<W>(session, dialogs, search, [](QWidget&, const QString&) { return true; });
        window->Aufruf(false);
    }
    ui::TextBox* box(int i) { return window->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i)); }
    void tab(int i) { window->control<ui::TabControl>(QStringLiteral("SSTab"))->setCurrentIndex(i); }
    void run(const char* id)
    {
        window->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"))->setValue(QString::fromLatin1(id));
        QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
    }
    QString meldung(int n) { return services::modLogbuch::Meldung(session, db(), n); }
    // Another workstation: its own connection, its own unit of work.
    void zweiterPlatz(const QString& sql, const QVariantList& params)
    {
        const std::shared_ptr<db::Database> zweite = db().openSecond();
        db::UnitOfWork unit(*zweite);
        ASSERT_EQ(unit.exec(sql, params), 1);
        unit.commit();
    }

    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<W> window;
};

// The area or zone typed, saved, chosen in its list and typed over; meanwhile another
// workstation deletes it. Saving adds it anew under the next number of its range (messages 0
// and 1); the deleted one stays gone, and the boxes are free for the next one.
TEST_F(StructureDemo, AnAreaOrZoneDeletedMeanwhileIsSavedAsANewOne)
{
    struct Fall {
        const char* was;
        int tab;
        int table;
        const char* tabelle;
        const char* idSpalte;
        const char* nameSpalte;
        const char* bereich; // the range the id is drawn from
        int idBox;
        int nameBox;
        std::function<void()> zahlen; // a zone's counts
    };
    const Fall faelle[] = {
        { "Bereich", W::ReiterBereiche, W::ZeilenBereiche, "Lagerbereiche", "LagerbereichID", "Lagerbereich", "LGBer", 7, 8,
            [] {} },
        { "Zone", W::ReiterZonen, W::ZeilenZonen, "Lagerzonen", "LagerzoneID", "Lagerzone", "LGZon", 10, 12,
            [this] {
                for (int i : { 13, 14, 15 })
                    box(i)->setText(QStringLiteral("2"));
            } },
    };
    const qint32 lager = wert(QStringLiteral("SELECT MIN(LagerID) FROM Lager WHERE Mandant = 1")).toInt();
    const qint32 halle
        = wert(QStringLiteral("SELECT MIN(LagerbereichID) FROM Lagerbereiche WHERE Mandant = 1 AND LagerID = ?"), { lager })
              .toInt();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        window->Navigieren(0);
        ASSERT_EQ(box(0)->text(), QString::number(lager));
        if (f.table == W::ZeilenZonen)
            window->chooseLine(W::ZeilenBereiche, { halle });
        tab(f.tab);
        const QString tabelle = QString::fromLatin1(f.tabelle);
        const QString id = QString::fromLatin1(f.idSpalte);
        const QString name = QString::fromLatin1(f.nameSpalte);
        const auto nummer = [&](const char* text) {
            return wert(QStringLiteral("SELECT %1 FROM %2 WHERE Mandant = 1 AND %3 = ?").arg(id, tabelle, name),
                { QString::fromLatin1(text) });
        };
        const auto bereich = [&] { return db::NumberRanges::show(db(), 1, QString::fromLatin1(f.bereich)); };

        box(f.nameBox)->setText(QStringLiteral("Neu 1"));
        f.zahlen();
        dialogs.clear();
        run("1");
        ASSERT_EQ(dialogs.messages(), QStringList { meldung(0) });
        const qint64 erste = nummer("Neu 1").toLongLong();
        ASSERT_EQ(erste, bereich());
        window->chooseLine(f.table, { erste });
        ASSERT_EQ(box(f.idBox)->text(), QString::number(erste));
        box(f.nameBox)->setText(QStringLiteral("Neu 2"));

        zweiterPlatz(QStringLiteral("DELETE FROM %1 WHERE Mandant = 1 AND %2 = ?").arg(tabelle, id), { erste });
        dialogs.clear();
        run("1");
        EXPECT_EQ(dialogs.messages(), (QStringList { meldung(0), meldung(1) }));
        EXPECT_TRUE(nummer("Neu 1").isNull()) << "the deleted one stays gone";
        EXPECT_EQ(nummer("Neu 2").toLongLong(), erste + 1) << "the next number of the range";
        EXPECT_EQ(bereich(), erste + 1);
        EXPECT_TRUE(box(f.idBox)->text().isEmpty()) << "the id box names no deleted row";
        EXPECT_TRUE(window->chosenLine(f.table).isEmpty());
        auto* liste = window->control<ui::ListView>(
            QString::fromLatin1(f.table == W::ZeilenBereiche ? "lvLagerbereich" : "lvLagerzonen"));
        bool gelistet = false;
        for (int r = 0; r < liste->rowCount(); ++r)
            gelistet = gelistet || liste->key(r) == QString::number(erste + 1);
        EXPECT_TRUE(gelistet) << "the new one is listed";

        // saved again, the boxes add a further one
        dialogs.clear();
        run("1");
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
        EXPECT_EQ(
            wert(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant = 1 AND %2 = 'Neu 2'").arg(tabelle, name)).toInt(), 2);
    }
}

// A change of an area that another workstation changed meanwhile is still refused (message 4):
// only a deleted one is added anew.
TEST_F(StructureDemo, AnAreaChangedMeanwhileIsNotOverwritten)
{
    window->Navigieren(0);
    tab(W::ReiterBereiche);
    const qint32 halle = wert(
        QStringLiteral("SELECT MIN(LagerbereichID) FROM Lagerbereiche WHERE Mandant = 1 AND LagerID = ?"), { box(0)->text() })
                             .toInt();
    window->chooseLine(W::ZeilenBereiche, { halle });
    box(8)->setText(QStringLiteral("Halle hier"));
    zweiterPlatz(QStringLiteral("UPDATE Lagerbereiche SET Lagerbereich = 'Halle dort' WHERE Mandant = 1 AND LagerbereichID = ?"),
        { halle });
    const int vorher = wert(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche")).toInt();
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(4));
    EXPECT_EQ(wert(QStringLiteral("SELECT Lagerbereich FROM Lagerbereiche WHERE Mandant = 1 AND LagerbereichID = ?"), { halle })
                  .toString(),
        QStringLiteral("Halle dort"));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Lagerbereiche")).toInt(), vorher);
}

// A bin of the demo's rack zone chosen and typed over; meanwhile another workstation deletes it,
// or changes it. Deleted, the save brings it back under its name and position with what was
// typed, in its site and empty (messages 0 and 1); changed, the save is refused (message 4) and
// the other workstation's change stays.
TEST_F(StructureDemo, ABinDeletedMeanwhileComesBackAndOneChangedMeanwhileIsNotOverwritten)
{
    const db::RowSet z = db().query(QStringLiteral("SELECT LagerID, LagerbereichID, LagerzoneID, StandortID FROM Lagerzonen "
                                                   "WHERE Mandant = 1 AND Lagerzone = 'Regalzone A'"));
    ASSERT_EQ(z.size(), 1);
    const db::Row zone = z.first();
    const QVariantList ort { zone.value(QStringLiteral("LagerID")), zone.value(QStringLiteral("LagerbereichID")),
        zone.value(QStringLiteral("LagerzoneID")) };
    const QString wo = QStringLiteral(" FROM Stellplaetze WHERE Mandant = 1 AND LagerID = ? AND LagerbereichID = ? "
                                      "AND LagerzoneID = ? AND Stellplatz = ?");
    const QStringList leere = [&] {
        QStringList namen;
        for (const db::Row r : db().query(QStringLiteral("SELECT Stellplatz FROM Stellplaetze WHERE Mandant = 1 AND LagerID = ? "
                                                         "AND LagerbereichID = ? AND LagerzoneID = ? AND GewichtBelegt = 0 "
                                                         "ORDER BY Stellplatz"),
                 ort))
            namen.append(r.text(QStringLiteral("Stellplatz")));
        return namen;
    }();
    ASSERT_GE(leere.size(), 2) << "empty bins of the demo zone";
    const auto zeile = [&](const QString& name) {
        const db::RowSet rs = db().query(QStringLiteral("SELECT StandortID, Gang, Fach, Ebene, Laenge, Hoehe, PackmittelID, "
                                                        "MengeneinheitID, GewichtMax, GewichtBelegt, GewichtFrei")
                + wo,
            ort + QVariantList { name });
        QStringList werte;
        if (rs.isEmpty())
            return werte;
        for (int c = 0; c < 11; ++c)
            werte.append(Decimal::fromVariant(rs.first().value(c)).value_or(Decimal()).toString());
        return werte;
    };
    const auto waehlen = [&](const QString& name) {
        window->Navigieren(0);
        ASSERT_EQ(box(0)->text(), ort.at(0).toString());
        window->chooseLine(W::ZeilenBereiche, { ort.at(1) });
        window->chooseLine(W::ZeilenZonen, { ort.at(2) });
        tab(W::ReiterStellplaetze);
        window->chooseLine(W::ZeilenStellplaetze, { name });
        ASSERT_EQ(box(16)->text(), name);
    };

    // deleted meanwhile: back with the typed values
    const QString weg = leere.at(0);
    QStringList erwartet = zeile(weg);
    waehlen(weg);
    box(22)->setText(QStringLiteral("2,5"));
    box(27)->setText(QStringLiteral("900"));
    zweiterPlatz(QStringLiteral("DELETE") + wo, ort + QVariantList { weg });
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), (QStringList { meldung(0), meldung(1) }));
    erwartet[4] = QStringLiteral("2.5"); // Laenge
    erwartet[8] = erwartet[10] = QStringLiteral("900"); // GewichtMax and GewichtFrei of an empty bin
    EXPECT_EQ(zeile(weg), erwartet);
    EXPECT_EQ(erwartet.at(0), zone.value(QStringLiteral("StandortID")).toString());
    EXPECT_GE(window->control<ui::ListView>(QStringLiteral("lvStellplaetze"))->findKey(weg), 0) << "listed again";

    // changed meanwhile: refused, the other change stays
    const QString geaendert = leere.at(1);
    waehlen(geaendert);
    box(22)->setText(QStringLiteral("3"));
    zweiterPlatz(QStringLiteral("UPDATE Stellplaetze SET Hoehe = 7 WHERE Mandant = 1 AND LagerID = ? AND LagerbereichID = ? "
                                "AND LagerzoneID = ? AND Stellplatz = ?"),
        ort + QVariantList { geaendert });
    erwartet = zeile(geaendert);
    const int vorher = wert(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze")).toInt();
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.lastText(), meldung(4));
    EXPECT_EQ(zeile(geaendert), erwartet);
    EXPECT_EQ(erwartet.at(5), QStringLiteral("7"));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze")).toInt(), vorher);
}

} // namespace
} // namespace tarvik::test
