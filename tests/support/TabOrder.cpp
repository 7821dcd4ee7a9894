#include "support/TabOrder.h"

#include "services/frame/MaintenanceWindow.h"
#include "ui/TabControl.h"
#include "ui/TextBase.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace tarvik::test {

namespace {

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

} // namespace

void expectFocusAndTabOrder(services::frame::MaintenanceWindow& w, const std::string& wo, TabOrderRules rules)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    auto* tabs = w.settings().tabControl.isEmpty() ? nullptr : w.control<ui::TabControl>(w.settings().tabControl);
    // A window without tabs has its fields in one area: everything above the audit boxes.
    const auto aufSeite = [&](const QWidget* x) { return tabs ? tabs->currentWidget()->isAncestorOf(x) : !unten(x); };

    ui::TextBase* erstes = eingabefeld(w.focusWidget());
    ASSERT_NE(erstes, nullptr) << wo;
    EXPECT_TRUE(erstes->isEnabled() && !erstes->isLocked() && !unten(erstes)) << wo << ": " << erstes->objectName().toStdString();
    if (rules.firstFieldOnTab) {
        EXPECT_TRUE(aufSeite(erstes)) << wo << ": " << erstes->objectName().toStdString();
    }
    // The lock date follows the lock box: no place to start typing.
    if (!w.settings().lockBox.isEmpty()) {
        EXPECT_NE(erstes->objectName(), w.settings().lockDate) << wo;
    }

    // Tab from the first field leads to another field of the shown tab before anything below it.
    QWidget* stop = nullptr;
    for (int i = 0; i < rules.tabPresses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stop = QApplication::focusWidget();
        if (!stop || aufSeite(stop) || unten(stop))
            break;
    }
    ASSERT_NE(stop, nullptr) << wo;
    EXPECT_NE(eingabefeld(stop), erstes) << wo;
    EXPECT_TRUE(aufSeite(stop) && !unten(stop)) << wo << ": Tab went to " << stop->objectName().toStdString();

    // Along the whole Tab order every stop on the shown tab comes before the audit boxes.
    QStringList folge;
    bool untenErreicht = false;
    for (QWidget* x = w.nextInFocusChain(); x != &w && folge.size() < 2000; x = x->nextInFocusChain()) {
        if (!erreichbar(x, &w))
            continue;
        untenErreicht = untenErreicht || unten(x);
        if (untenErreicht && !unten(x) && aufSeite(x))
            folge.append(eingabefeld(x) ? eingabefeld(x)->objectName() : x->objectName());
    }
    EXPECT_TRUE(folge.isEmpty()) << wo << ": after the audit boxes " << folge.join(u' ').toStdString();
}

} // namespace tarvik::test
