// The article windows open with the focus in a box a person can type into, and Tab leads
// through the shown tab's fields before the audit boxes and the function box.
#include "PartnerFixture.h"
#include "articles/PartnerWindows.h"
#include "articles/Windows.h"
#include "services/frame/Fensterverzeichnis.h"

#include <QApplication>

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
    QHash<QString, services::frame::WindowEntry> entries;
    for (const auto& list : { articles::windows(), articles::partnerArticleWindows() })
        for (const services::frame::WindowEntry& e : list)
            entries.insert(e.name, e);
    // The partner-article windows open on their partner.
    const QHash<QString, QVariant> partner { { QStringLiteral("frmLieferantenartikelstamm"), QStringLiteral("L1") },
        { QStringLiteral("frmKundenartikelstamm"), 1 } };
    for (const char* name : { "frmArtikelstamm", "frmGebinde", "frmLieferantenartikelstamm", "frmKundenartikelstamm",
             "frmPreislisten", "frmStueckliste" }) {
        for (bool anlegen : { true, false }) {
            const std::string wo = std::string(name) + (anlegen ? " (create)" : " (edit)");
            const QString n = QString::fromLatin1(name);
            ASSERT_TRUE(entries.contains(n)) << wo;
            services::frame::MaintenanceWindow& w = take(entries.value(n).create(context()));
            if (partner.contains(n)) {
                auto* besitzer = dynamic_cast<services::frame::Besitzerfenster*>(&w);
                ASSERT_NE(besitzer, nullptr) << wo;
                besitzer->AufrufBesitzer(anlegen, { 1, partner.value(n), {} }, {});
            } else {
                w.Aufruf(anlegen);
            }
            w.show();
            QApplication::setActiveWindow(&w);
            QApplication::processEvents();
            auto* tabs = w.settings().tabControl.isEmpty() ? nullptr : w.control<ui::TabControl>(w.settings().tabControl);
            // A window without tabs has its fields in one area: everything above the audit boxes.
            const auto aufSeite = [&](const QWidget* x) { return tabs ? tabs->currentWidget()->isAncestorOf(x) : !unten(x); };

            ui::TextBase* erstes = eingabefeld(w.focusWidget());
            ASSERT_NE(erstes, nullptr) << wo;
            EXPECT_TRUE(erstes->isEnabled() && !erstes->isLocked() && !unten(erstes))
                << wo << ": " << erstes->objectName().toStdString();
            // The lock date follows the lock box: no place to start typing.
            if (!w.settings().lockBox.isEmpty()) {
                EXPECT_NE(erstes->objectName(), w.settings().lockDate) << wo;
            }

            // Tab from the first field leads to a field of the shown tab before anything below it.
            QWidget* stop = nullptr;
            for (int i = 0; i < 50; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                stop = QApplication::focusWidget();
                if (!stop || aufSeite(stop) || unten(stop))
                    break;
            }
            ASSERT_NE(stop, nullptr) << wo;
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
    }
}

} // namespace
