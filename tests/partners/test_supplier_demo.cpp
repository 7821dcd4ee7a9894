// The supplier window on the demo company: creditor and invoice creditor belong to the supplier
// they were typed for.
#include "partners/Windows.h"
#include "services/modLogbuch.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBase.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

class SupplierDemo : public DemoTest {
protected:
    SupplierDemo()
    {
        for (const services::frame::WindowEntry& e : partners::windows())
            if (e.name == QLatin1String("frmLieferanten"))
                window.reset(e.create({ session, dialogs, search, [](QWidget&, const QString&) { return true; }, nullptr }));
        window->Aufruf(true);
    }
    ui::TextBase* box(int i) { return window->control<ui::TextBase>(QStringLiteral("txtDaten(%1)").arg(i)); }
    // Types into a box as a person does: everything in it selected and typed over, key by key.
    void tippen(int i, const char* text)
    {
        auto* edit = box(i)->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(text));
        ASSERT_EQ(box(i)->text(), QString::fromLatin1(text));
    }
    // Marks the mandatory fields ("2") and fills every marked one from the demo's rows.
    void pflichtfelder()
    {
        ASSERT_TRUE(window->Ausfuehren(QStringLiteral("2")));
        // the demo supplier's country first: it fills the postcodes
        window->control<ui::LookupCombo>(QStringLiteral("cmbLaender"))
            ->setValue(
                wert(QStringLiteral("SELECT LandID FROM Lieferanten WHERE Mandant = 1 AND LieferantID = ?"), { lieferant }));
        for (QWidget* w : ui::allControls(window.get())) {
            if (ui::backColor(w) != ui::mandatoryYellow() || w->objectName() == QLatin1String("cmbLaender"))
                continue;
            if (auto* c = qobject_cast<ui::LookupCombo*>(w)) {
                ASSERT_GT(c->rowCount(), 0) << c->objectName().toStdString();
                c->setListIndex(0);
            } else if (auto* t = qobject_cast<ui::TextBase*>(w); t && t->text().isEmpty()) {
                t->setText(QStringLiteral("7"));
            }
        }
    }
    QString meldung(int n) { return services::modLogbuch::Meldung(session, db(), n); }
    std::pair<QString, QString> kreditoren(const char* id)
    {
        const db::RowSet rs = db().query(
            QStringLiteral("SELECT KreditorFibu, RechnungsKreditor FROM Lieferanten WHERE Mandant = 1 AND LieferantID = ?"),
            { QString::fromLatin1(id) });
        if (rs.isEmpty())
            return {};
        return { rs.first().text(QStringLiteral("KreditorFibu")), rs.first().text(QStringLiteral("RechnungsKreditor")) };
    }
    void speichern()
    {
        dialogs.clear();
        ASSERT_TRUE(window->Ausfuehren(QStringLiteral("1")));
        ASSERT_EQ(dialogs.messages(), QStringList { meldung(0) });
    }

    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<services::frame::MaintenanceWindow> window;
};

// In create mode one supplier after the other: the creditors typed for the first stay with it;
// the next starts with creditors that follow its own key; a creditor typed for it is kept also
// when its key is typed again before the save.
TEST_F(SupplierDemo, CreditorsStayWithTheSupplierTheyWereTypedFor)
{
    pflichtfelder();
    tippen(0, "500");
    EXPECT_EQ(box(18)->text(), QStringLiteral("500"));
    EXPECT_EQ(box(19)->text(), QStringLiteral("500"));
    tippen(18, "K-77");
    tippen(19, "R-77");
    speichern();
    EXPECT_EQ(kreditoren("500"), (std::pair { QStringLiteral("K-77"), QStringLiteral("R-77") }));

    tippen(0, "501");
    EXPECT_EQ(box(18)->text(), QStringLiteral("501")) << "a new supplier's creditor follows its own key";
    EXPECT_EQ(box(19)->text(), QStringLiteral("501"));
    speichern();
    EXPECT_EQ(kreditoren("501"), (std::pair { QStringLiteral("501"), QStringLiteral("501") }));

    tippen(0, "502");
    tippen(18, "K-502");
    tippen(0, "503");
    EXPECT_EQ(box(18)->text(), QStringLiteral("K-502")) << "typed for this supplier: kept";
    EXPECT_EQ(box(19)->text(), QStringLiteral("503"));
    speichern();
    EXPECT_EQ(kreditoren("503"), (std::pair { QStringLiteral("K-502"), QStringLiteral("503") }));
    EXPECT_EQ(kreditoren("500"), (std::pair { QStringLiteral("K-77"), QStringLiteral("R-77") })) << "the first is untouched";
}

} // namespace
} // namespace tarvik::test
