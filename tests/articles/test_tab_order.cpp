// The article windows open with the focus in a box a person can type into, and Tab leads
// through the shown tab's fields before the audit boxes and the function box.
#include "PartnerFixture.h"
#include "articles/PartnerWindows.h"
#include "articles/Windows.h"
#include "services/frame/WindowDirectory.h"
#include "support/TabOrder.h"

using namespace tarvik;

namespace {

class TabOrder : public test::PartnerTest { };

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
            test::expectFocusAndTabOrder(w, wo, { .firstFieldOnTab = false, .tabPresses = 50 });
        }
    }
}

} // namespace
