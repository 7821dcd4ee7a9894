// The partner windows with tabs open with the focus in a box a person can type into, and Tab
// leads through the shown tab's fields before the audit boxes and the function box.
#include "PartnerFixture.h"
#include "support/TabOrder.h"

using namespace tarvik;

namespace {

class TabOrder : public test::PartnerTest { };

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
            ASSERT_FALSE(w.settings().tabControl.isEmpty()) << wo;
            test::expectFocusAndTabOrder(w, wo, { .firstFieldOnTab = true, .tabPresses = 1 });
        }
    }
}

} // namespace
