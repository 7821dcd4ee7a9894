// What the warehouse windows tell a person on the demo database, both engines: the function box
// opens on the window's own work and never on its documentation, the mandatory boxes are marked
// from the start, a grey "Übernehmen" says why, the release window shows what it releases, and a
// window whose entries were saved closes without asking about them.
#include "DemoPostingFixture.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "warehouse/lists/Bestandsfenster.h"
#include "warehouse/lists/Protokollfenster.h"
#include "warehouse/lists/frmDispoliste.h"
#include "warehouse/posting/frmLagerbuchungSperre.h"
#include "warehouse/structure/frmStellplatzanlageAutomatisch.h"

#include <QTest>
#include <functional>

using namespace tarvik;
using namespace tarvik::test;

namespace {

namespace lb = warehouse::modLagerbuchung;
using Fenster = services::frame::MaintenanceWindow;

const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };

// A window and the function-box entry it opens on ("": none, where every entry is a tool).
struct Vorwahl {
    const char* name;
    std::function<std::unique_ptr<Fenster>(Session&, ui::Dialogs&, services::SearchDialogs&)> machen;
    const char* eintrag;
};

template <typename W> auto fenster()
{
    return [](Session& s, ui::Dialogs& d, services::SearchDialogs& search) -> std::unique_ptr<Fenster> {
        return std::make_unique<W>(s, d, search, kDoku);
    };
}

void PrintTo(const Vorwahl& v, std::ostream* os)
{
    *os << v.name;
}

const Vorwahl kVorwahlen[] = {
    { "Sperre", fenster<warehouse::frmLagerbuchungSperre>(), "3" }, // 1 documentation, 2 captions, 3 block
    { "Freigabe", fenster<warehouse::frmLagerbuchungFreigabe>(), "3" },
    { "Lageruebersicht", fenster<warehouse::frmLageruebersicht>(), "3" }, // export the list
    { "Lagerbewegung", fenster<warehouse::frmLagerbewegung>(), "3" }, { "Dispoliste", fenster<warehouse::frmDispoliste>(), "1" },
    { "Lagerbuchung", fenster<warehouse::frmLagerbuchung>(), "" }, // captions and documentation only
};

class FunctionBoxOpens : public DemoPosting, public ::testing::WithParamInterface<Vorwahl> { };

TEST_P(FunctionBoxOpens, OnTheWindowsOwnWork)
{
    const Vorwahl& v = GetParam();
    std::unique_ptr<Fenster> w = v.machen(session, dialogs, search);
    w->Aufruf(false);
    auto* box = w->control<ui::LookupCombo>(QStringLiteral("cmbFunktion"));
    ASSERT_GT(box->rowCount(), 0);
    EXPECT_EQ(box->hasValue() ? box->value() : QString(), QString::fromLatin1(v.eintrag));
    EXPECT_NE(box->text(), QStringLiteral("Dokumentation erstellen"));
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Lager, FunctionBoxOpens, ::testing::ValuesIn(kVorwahlen),
    [](const ::testing::TestParamInfo<Vorwahl>& p) { return std::string(p.param.name); });

class ClerkGuidance : public DemoPosting {
protected:
    std::unique_ptr<warehouse::frmStellplatzanlageAutomatisch> plaetze;

    void plaetzeOeffnen()
    {
        plaetze = std::make_unique<warehouse::frmStellplatzanlageAutomatisch>(session, dialogs, search, kDoku);
        plaetze->Aufruf(false);
        plaetze->show();
    }
    ui::LookupCombo* platzkombo(const char* name) { return plaetze->control<ui::LookupCombo>(QString::fromLatin1(name)); }
};

// The automatic bin creation opens with its empty mandatory boxes yellow; once its bins are
// created, closing asks nothing about entries not saved (a question the script does not expect
// fails the test).
TEST_F(ClerkGuidance, BinCreationMarksWhatItNeedsAndClosesWithoutAQuestionOnceItCreated)
{
    plaetzeOeffnen();
    for (const char* name : { "cmbLager", "cmbLagerbereiche", "cmbLagerzonen", "cmbPackmittelID", "cmbMengeneinheit" })
        EXPECT_EQ(platzkombo(name)->backColor(), ui::mandatoryYellow()) << name;
    // the client company is preset and locked: it keeps the colour of a locked box
    EXPECT_NE(platzkombo("cmbMandanten")->backColor(), ui::mandatoryYellow());

    for (const char* name : { "cmbLager", "cmbLagerbereiche", "cmbLagerzonen", "cmbPackmittelID", "cmbMengeneinheit" }) {
        ASSERT_GT(platzkombo(name)->rowCount(), 0) << name;
        platzkombo(name)->setListIndex(0);
    }
    // a rack of its own beside the demo's bins: aisle 9, compartments 1 to 2, level 1
    for (const auto& [i, t] : { std::pair { 0, "9" }, std::pair { 3, "9" }, std::pair { 4, "2" }, std::pair { 5, "1" } })
        plaetze->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->setText(QString::fromLatin1(t));
    const auto plaetzeZahl = [this] {
        return anzahl(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = ?"), { session.lngMandant });
    };
    const qint64 vorher = plaetzeZahl();
    dialogs.clear();
    ASSERT_TRUE(plaetze->Ausfuehren(QStringLiteral("1")));
    EXPECT_EQ(dialogs.lastText(), meldung(0));
    EXPECT_EQ(plaetzeZahl(), vorher + 2);
    dialogs.clear();
    EXPECT_TRUE(plaetze->close());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The demo's unit of 30 Sack: taking 40 of it leaves "Übernehmen" grey, and the button says why
// (what the unit holds free); a quantity it can give frees the button and its reason goes.
TEST_F(ClerkGuidance, AGreyTakeOverButtonSaysWhy)
{
    const qint64 sack = einheitVon("10020");
    ASSERT_EQ(zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID = ?"), { sack }), dez("30"));
    open();
    buchungsart("Entnahme");
    combo("cmbLagerArtikelstamm1")->setValue(QStringLiteral("10020"));
    auto* lv = liste("lvMengen");
    int zeile = -1;
    for (int r = 0; r < lv->rowCount(); ++r)
        if (lv->text(r, 18) == QString::number(sack))
            zeile = r;
    ASSERT_GE(zeile, 0);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(zeile)).center());
    auto* knopf = window->control<ui::CommandButton>(QStringLiteral("cmdUebernehmen(1)"));

    struct Fall {
        const char* menge;
        int meldung; // 0: the button is free
        const char* dazu;
    };
    for (const Fall& f : { Fall { "40", 215, " 30,00" }, Fall { "0", 217, "" }, Fall { "abc", 15, "" }, Fall { "30", 0, "" },
             Fall { "12", 0, "" } }) {
        SCOPED_TRACE(f.menge);
        box("txtDaten(22)")->setText(QString::fromLatin1(f.menge));
        EXPECT_EQ(knopf->isEnabled(), f.meldung == 0);
        const QString grund = f.meldung ? meldung(f.meldung) + QString::fromLatin1(f.dazu) : QString();
        EXPECT_EQ(knopf->toolTip(), grund);
        EXPECT_EQ(knopf->statusTip(), grund);
    }
    dialogs.answerYes(meldung(44));
    klicken("cmdUebernehmen(1)");
    EXPECT_EQ(zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID = ?"), { sack }), dez("18"));
    orakel();
}

// A receipt's "Übernehmen" is grey only with a word why: a quantity or a number of units that is
// no number, negative, no whole number of units, nothing to receive; and once it is taken over.
TEST_F(ClerkGuidance, AGreyReceiptButtonSaysWhy)
{
    open();
    buchungsart("Wareneingang");
    combo("cmbLagerArtikelstamm")->setValue(QStringLiteral("10020"));
    box("txtDaten(6)")->setText(QStringLiteral("WG-7")); // the batch of a batch article
    auto* knopf = window->control<ui::CommandButton>(QStringLiteral("cmdUebernehmen(0)"));
    struct Fall {
        const char* menge;
        const char* einheiten;
        int meldung; // 0: the button is free
    };
    for (const Fall& f : { Fall { "abc", "2", 15 }, Fall { "60", "x", 15 }, Fall { "-60", "2", 22 }, Fall { "60", "1,5", 218 },
             Fall { "0", "2", 217 }, Fall { "60", "2", 0 } }) {
        SCOPED_TRACE(std::string(f.menge) + " / " + f.einheiten);
        box("txtDaten(8)")->setText(QString::fromLatin1(f.menge));
        box("txtDaten(9)")->setText(QString::fromLatin1(f.einheiten));
        EXPECT_EQ(knopf->isEnabled(), f.meldung == 0);
        const QString grund = f.meldung ? meldung(f.meldung) : QString();
        EXPECT_EQ(knopf->toolTip(), grund);
        EXPECT_EQ(knopf->statusTip(), grund);
    }
    klicken("cmdUebernehmen(0)");
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_EQ(knopf->toolTip(), meldung(219));
    dialogs.answerYes(meldung(38));
    klicken("cmdAbbruch");
}

// 12 of the 30 Sack blocked: the release window shows the 12 it releases where the blocking
// window shows what it blocks, not the unit's 30; a part typed in shows there too, and the unit
// is released by what was shown.
TEST_F(ClerkGuidance, TheReleaseWindowShowsWhatItReleases)
{
    const qint64 sack = einheitVon("10020");
    {
        db::UnitOfWork unit(db());
        lb::BuchungseinheitSperren(session, unit, sack, dez("12"), lb::Art::Sperre);
        unit.commit();
    }
    warehouse::frmLagerbuchungFreigabe w(session, dialogs, search, kDoku);
    w.Aufruf();
    w.show();
    w.control<ui::LookupCombo>(QStringLiteral("cmbLager"))->setListIndex(0);
    w.control<ui::LookupCombo>(QStringLiteral("cmbLagerArtikelstamm"))->setValue(QStringLiteral("10020"));
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvMengen"));
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 0), QStringLiteral("12,00"));
    EXPECT_EQ(lv->text(0, 1), QStringLiteral("12,00"));

    w.EditorOeffnen(0);
    auto* editor = w.control<ui::TextBox>(QStringLiteral("txtDaten(1)"));
    editor->setText(QStringLiteral("5"));
    ASSERT_TRUE(w.EditorUebernehmen());
    EXPECT_EQ(lv->text(0, 0), QStringLiteral("5,00"));
    lv->setSelectedRow(0);
    dialogs.answerYes(meldung(98));
    ASSERT_TRUE(w.Ausfuehren3());
    EXPECT_EQ(zahl(QStringLiteral("SELECT Sperrmenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { sack }), dez("7"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID = ?"), { sack }), dez("30"));
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 0), QStringLiteral("7,00"));
    orakel();
    w.close();
}

} // namespace
