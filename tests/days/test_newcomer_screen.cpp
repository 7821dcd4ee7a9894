// What a newcomer reads off the screen before typing: the stock-posting window, freshly opened on
// a receipt, shows the boxes it fills itself (the article's name, its weights, the totals) framed
// as locked, not as empty boxes waiting for input.
#include "Lagertag.h"
#include "ui/TextBox.h"
#include "warehouse/posting/frmLagerbuchung.h"

#include <QImage>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class Neuling : public Lagertag {
protected:
    // The colour of the left edge of a box as the screen shows it.
    static QRgb rand(ui::TextBox* box)
    {
        const QImage bild = box->grab().toImage();
        return bild.pixel(0, bild.height() / 2);
    }
};

TEST_F(Neuling, TheBoxesThePostingWindowFillsItselfLookLockedBeforeAnArticleIsChosen)
{
    auto* w = menuepunkt<warehouse::frmLagerbuchung>({ QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") });
    ASSERT_NE(w, nullptr);
    auto* arten = kombi(w, QStringLiteral("cmbBuchungsarten"));
    for (int r = 0; r < arten->rowCount(); ++r)
        if (arten->cell(r, 2) == QStringLiteral("Wareneingang"))
            arten->setListIndex(r);
    ruhen();
    // a box to type in (the price), a greyed one (the document number, no supplier yet)
    auto* offen = feld(w, QStringLiteral("txtDaten(7)"));
    auto* grau = feld(w, QStringLiteral("txtDaten(3)"));
    ASSERT_TRUE(offen && grau);
    ASSERT_TRUE(offen->isEnabled() && !offen->isLocked());
    ASSERT_FALSE(grau->isEnabled());
    // the article's name, the empty weights of the packing means and the total weight
    for (const char* name : { "txtDaten(1)", "txtPackmittel(0)", "txtVerpackung(1)", "txtDaten(14)" }) {
        SCOPED_TRACE(name);
        auto* box = feld(w, QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isLocked() || !box->isEnabled());
        EXPECT_EQ(rand(box), rand(grau)) << "framed as a box to type in";
        EXPECT_NE(rand(box), rand(offen));
        EXPECT_NE(box->backColor(), offen->backColor());
    }
    schliessen(w);
}

} // namespace
