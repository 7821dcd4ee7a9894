// The frame's one line editor in every document window that keeps its positions on it (order,
// offer, purchase order), driven on the demo database (`tabrix demo`) as a person drives it: a
// head with two positions, a position chosen and changed, a change refused, a change another
// workstation overtook, a position deleted and a deletion refused, and the totals the head shows
// after each step. Both engines.
#include "codetables/CodeTableFixture.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/auftrag/frmAuftrag.h"
#include "services/frame/LineTable.h"
#include "services/modLogbuch.h"
#include "shell/DemoData.h"
#include "ui/ListView.h"

#include <QDate>
#include <functional>
#include <tuple>

namespace tarvik::test {
namespace {

using services::frame::LineTable;
using services::frame::MaintenanceWindow;

class DocumentLines : public CodeTableTest {
protected:
    // The demo's client company, logged in to its site as its administrator.
    DocumentLines()
    {
        const shell::DemoData::Result demo = shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1"));
        EXPECT_TRUE(demo.created);
        std::tie(session.lngMandant, session.lngStandort, session.lngPersonalID)
            = std::tuple { demo.mandant, demo.standort, demo.personalId };
    }
    QString meldung(int nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }

public:
    // What a window's row below fills in, as a person does.
    using CodeTableTest::combo;
    using CodeTableTest::db;
    using CodeTableTest::set;
    using CodeTableTest::type;
    using CodeTableTest::typeAndLeave;
};

// A document window and how a person fills its head and a position's article and quantity.
struct Fenster {
    const char* name;
    std::function<MaintenanceWindow*(const services::frame::WindowContext&)> make;
    std::function<void(DocumentLines&)> kopf;
    // Puts the article and the quantity into the position boxes (the price the article brings,
    // or the one given).
    std::function<void(DocumentLines&, const char* artikel, const char* menge)> position;
    const char* mengeBox;
    const char* artikel[2]; // two articles of its partner
};

QString erster(DocumentLines& t, const char* sql)
{
    return t.db().scalar(QString::fromLatin1(sql)).toString();
}

const Fenster kFenster[] = {
    { "frmAuftrag", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAuftrag(c); },
        [](DocumentLines& t) {
            t.set(QStringLiteral("cmbKunden"), QStringLiteral("1"));
            t.set(QStringLiteral("cmbKundeLieferadressen"),
                erster(t, "SELECT MIN(LieferadressID) FROM KundenLieferadressen WHERE Mandant = 1 AND KundenID = 1"));
            t.set(QStringLiteral("cmbLager"), QStringLiteral("1"));
        },
        [](DocumentLines& t, const char* artikel, const char* menge) {
            t.set(QStringLiteral("cmbKundenArtikel"), QString::fromLatin1(artikel));
            t.typeAndLeave(QStringLiteral("txtDaten(12)"), QString::fromLatin1(menge));
        },
        "txtDaten(12)", { "10010", "30010" } },
    { "frmAngebot", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAngebot(c); },
        [](DocumentLines& t) {
            t.set(QStringLiteral("cmbInteressenten"),
                erster(t, "SELECT MIN(InteressentenID) FROM Interessenten WHERE Mandant = 1"));
            t.set(QStringLiteral("txtDatum"), QDate::currentDate().addDays(3).toString(QStringLiteral("dd.MM.yyyy")));
        },
        [](DocumentLines& t, const char* artikel, const char* menge) {
            t.set(QStringLiteral("cmbArtikelKasse"), QString::fromLatin1(artikel));
            t.type(QStringLiteral("txtDaten(6)"), QString::fromLatin1(menge));
            t.set(QStringLiteral("cmbPreiseinheit"), QStringLiteral("1"));
            t.type(QStringLiteral("txtDaten(8)"), QStringLiteral("24,90"));
        },
        "txtDaten(6)", { "10010", "30010" } },
    { "frmBestellung",
        [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
            return new purchasing::frmBestellung(c.session, c.dialogs, c.search, c.dokumentation);
        },
        [](DocumentLines& t) {
            t.set(QStringLiteral("cmbLieferanten"), QStringLiteral("70001"));
            for (const char* c :
                { "cmbLieferadressen", "cmbBestellarten", "cmbZahlungsarten", "cmbZahlungsbedingungen", "cmbTourSpeditionen" })
                if (!t.combo(QString::fromLatin1(c))->hasValue() && t.combo(QString::fromLatin1(c))->rowCount() > 0)
                    t.combo(QString::fromLatin1(c))->setListIndex(0);
        },
        [](DocumentLines& t, const char* artikel, const char* menge) {
            t.set(QStringLiteral("cmbLieferantenArtikel"), QString::fromLatin1(artikel));
            t.type(QStringLiteral("txtDaten(8)"), QString::fromLatin1(menge));
            t.set(QStringLiteral("cmbLager"), QStringLiteral("1"));
        },
        "txtDaten(8)", { "10020", "10010" } },
};

TEST_F(DocumentLines, EveryDocumentWindowChoosesChangesAddsDeletesRefusesAndTotalsItsLines)
{
    for (const Fenster& f : kFenster) {
        SCOPED_TRACE(f.name);
        dialogs.clear();
        MaintenanceWindow& w = show(f.make(context()), QString::fromLatin1(f.name), true);
        const int t = w.settings().documentLines();
        ASSERT_GE(t, 0);
        const LineTable& lines = w.settings().lineTables.at(t);
        auto* liste = w.control<ui::ListView>(lines.listView);
        const QString summe = lines.sums.first().control;
        const auto zeilen = [&] {
            const services::frame::DocumentKey key = w.belegSchluessel();
            return db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + lines.table + QStringLiteral(" WHERE Mandant = ? AND ")
                        + lines.keyFromHead.at(1).first + QStringLiteral(" = ?"),
                    { key.mandant, key.nummer })
                .toLongLong();
        };
        const auto menge = [&](int nummer) {
            const services::frame::DocumentKey key = w.belegSchluessel();
            return db::values::decimal(db().scalar(QStringLiteral("SELECT Menge FROM ") + lines.table
                    + QStringLiteral(" WHERE Mandant = ? AND ") + lines.keyFromHead.at(1).first + QStringLiteral(" = ? AND ")
                    + lines.numberColumn + QStringLiteral(" = ?"),
                { key.mandant, key.nummer, nummer }));
        };
        // The total the head shows is the total of the lines as they are stored now.
        const auto summeStimmt = [&] {
            const services::frame::LineRows rows(db(), lines);
            const services::frame::LineTotals totals = rows.totals(w.rows()->lineHeadKey());
            EXPECT_EQ(text(summe),
                totals.value(lines.sums.first().kind).toString(Notation::German, 2, Rounding::HalfAwayFromZero, true));
            EXPECT_GT(totals.summen.netto, Decimal());
        };

        // the head and two positions
        f.kopf(*this);
        f.position(*this, f.artikel[0], "20");
        ASSERT_TRUE(w.saveLine(t)) << dialogs.lastText().toStdString();
        f.position(*this, f.artikel[1], "10");
        if (!lines.fromBox.isEmpty())
            type(lines.fromBox, QStringLiteral("2"));
        ASSERT_TRUE(w.saveLine(t)) << dialogs.lastText().toStdString();
        ASSERT_EQ(zeilen(), 2);
        EXPECT_EQ(liste->rowCount(), 2);
        summeStimmt();

        // chosen from the list: the editor shows the position as stored; changed, it stays one
        Q_EMIT liste->rowDoubleClicked(0);
        EXPECT_EQ(w.chosenNumber(t), 1);
        EXPECT_EQ(*Decimal::parse(text(QString::fromLatin1(f.mengeBox))), Decimal(20));
        type(QString::fromLatin1(f.mengeBox), QStringLiteral("25"));
        ASSERT_TRUE(w.saveLine(t)) << dialogs.lastText().toStdString();
        EXPECT_EQ(menge(1), Decimal(25));
        EXPECT_EQ(zeilen(), 2);
        EXPECT_EQ(w.chosenNumber(t), 0) << "the editor is empty for the next position";
        summeStimmt();

        // a position without its quantity is refused and writes nothing
        w.chooseLine(t, { 1 });
        box(QString::fromLatin1(f.mengeBox))->setText(QString());
        dialogs.clear();
        EXPECT_FALSE(w.saveLine(t));
        EXPECT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(menge(1), Decimal(25));

        // another workstation changed the chosen position meanwhile: its change stays
        w.chooseLine(t, { 2 });
        exec(QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET Menge = 99 WHERE Mandant = ? AND ")
                + lines.keyFromHead.at(1).first + QStringLiteral(" = ? AND ") + lines.numberColumn + QStringLiteral(" = 2"),
            { w.belegSchluessel().mandant, w.belegSchluessel().nummer });
        type(QString::fromLatin1(f.mengeBox), QStringLiteral("11"));
        dialogs.clear();
        EXPECT_FALSE(w.saveLine(t));
        EXPECT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(menge(2), Decimal(99));
        EXPECT_EQ(zeilen(), 2);

        // deleted after the question
        w.chooseLine(t, { 2 });
        dialogs.clear();
        dialogs.answerYes(meldung(17));
        ASSERT_TRUE(w.deleteLine(t));
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(zeilen(), 1);
        EXPECT_EQ(liste->rowCount(), 1);
        summeStimmt();

        // a position a refusal rule holds stays, with the rule's message and the error icon
        for (const services::frame::DeleteRefusal& r : lines.refusals) {
            exec(QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET ") + r.column
                    + QStringLiteral(" = ? WHERE Mandant = ? AND ") + lines.keyFromHead.at(1).first + QStringLiteral(" = ?"),
                { r.value, w.belegSchluessel().mandant, w.belegSchluessel().nummer });
            w.chooseLine(t, { 1 });
            dialogs.clear();
            dialogs.answerYes(meldung(17));
            EXPECT_FALSE(w.deleteLine(t));
            ASSERT_FALSE(dialogs.shown().isEmpty());
            EXPECT_EQ(dialogs.shown().last().text, meldung(r.message));
            EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
            EXPECT_EQ(zeilen(), 1);
            exec(QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET ") + r.column + QStringLiteral(" = ?"),
                { !r.value.toBool() });
        }
        window.reset();
    }
}

} // namespace
} // namespace tarvik::test
