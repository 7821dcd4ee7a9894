#include "Arbeitsplatz.h"

#include "sales/auftrag/frmAuftrag.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A sales day of the demo client company, as a clerk works it at the screen.
class Verkaufstag : public Arbeitsplatz { };

TEST_F(Verkaufstag, TheDayBeginsWithAnOrderWindowFromTheMenu)
{
    auto* auftrag = menue<sales::frmAuftrag>({ QStringLiteral("Verkauf"), QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen") });
    ASSERT_NE(auftrag, nullptr);
    schliessen(auftrag);
    EXPECT_TRUE(fenster().isEmpty());
    orakel();
}

} // namespace
