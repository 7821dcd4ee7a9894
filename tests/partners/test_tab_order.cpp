// The partner windows with tabs open with the focus in a box a person can type into, and Tab
// leads through the shown tab's fields before the audit boxes and the function box.
#include "PartnerFixture.h"
#include "ui/TabControl.h"
#include "ui/TextBase.h"

#include <QApplication>
#include <QTest>

using namespace tarvik;

namespace {

class TabOrder : public test::PartnerTest { };

// The audit boxes (txtStatus), the function box and the navigation buttons.
bool unten(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (name.startsWith(QLatin1String("txtStatus")) || name.startsWith(QLatin1String("frmStammdaten"))
            || name == QLatin1String("frmFunktionen") || name == QLatin1String("cmbFunktion")
            || name.startsWith(QLatin1String("cmdNav")))
            return true;
    }
    return false;
}

ui::TextBase* eingabefeld(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* box = qobject_cast<ui::TextBase*>(w))
            return box;
    return nullptr;
}

bool erreichbar(const QWidget* w, const QWidget* fenster)
{
    return w->isVisibleTo(fenster) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

TEST_F(TabOrder, FocusStartsInAFieldAndTabLeadsThroughTheShownTabFirst)
{
    kunde(1, 1, "Muster AG");
    lieferant(1, "L1", "Lieferant");
    exec(QStringLiteral("INSERT INTO Interessenten (Mandant, InteressentenID, Name1) VALUES (1, 1, 'Interessent')"));
    exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1) VALUES (1, 1, 'Vertreter')"));
    for (const char* name : { "frmKundenstamm", "frmLieferanten", "frmFirmenstamm", "frmInteressenten", "frmAussendienst" }) {
        for (bool anlegen : { true, false }) {
            const std::string wo = std::string(name) + (anlegen ? " (create)" : " (edit)");
            services::frame::MaintenanceWindow& w = open(QString::fromLatin1(name), anlegen);
            w.show();
            QApplication::setActiveWindow(&w);
            QApplication::processEvents();
            auto* tabs = w.control<ui::TabControl>(w.settings().tabControl);
            ASSERT_NE(tabs, nullptr) << wo;
            QWidget* seite = tabs->currentWidget();

            ui::TextBase* erstes = eingabefeld(w.focusWidget());
            ASSERT_NE(erstes, nullptr) << wo;
            EXPECT_TRUE(erstes->isEnabled() && !erstes->isLocked()) << wo << ": " << erstes->objectName().toStdString();
            EXPECT_TRUE(seite->isAncestorOf(erstes)) << wo << ": " << erstes->objectName().toStdString();
            // The lock date follows the lock box: no place to start typing.
            if (!w.settings().lockBox.isEmpty()) {
                EXPECT_NE(erstes->objectName(), w.settings().lockDate) << wo;
            }

            // Tab from the first field: the next stop is a field of the shown tab.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* naechstes = QApplication::focusWidget();
            ASSERT_NE(naechstes, nullptr) << wo;
            EXPECT_NE(eingabefeld(naechstes), erstes) << wo;
            EXPECT_TRUE(seite->isAncestorOf(naechstes) && !unten(naechstes))
                << wo << ": Tab went to " << naechstes->objectName().toStdString();

            // Along the whole Tab order every stop on the shown tab comes before the audit boxes.
            QStringList folge;
            bool untenErreicht = false;
            for (QWidget* x = w.nextInFocusChain(); x != &w && folge.size() < 2000; x = x->nextInFocusChain()) {
                if (!erreichbar(x, &w))
                    continue;
                untenErreicht = untenErreicht || unten(x);
                if (seite->isAncestorOf(x) && untenErreicht)
                    folge.append(x->objectName());
            }
            EXPECT_TRUE(folge.isEmpty()) << wo << ": after the audit boxes " << folge.join(u' ').toStdString();
        }
    }
}

} // namespace
