/*
 * Builds the remarks tab: a heading above one frame with a single multi-line text box.
 */
#include "articles/artikelstamm/tabBemerkungen.h"

#include "articles/artikelstamm/Formular.h"

#include <QVBoxLayout>

namespace tarvik::articles::artikelstamm {

void tabBemerkungen::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    // Heading index 7 is one less than the tab's number, Register::Bemerkungen (8).
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblArtikelUberschrift"), 7));
    FramedGrid r = rahmen(this, QStringLiteral("frmBemerkungen"));
    auto* text = textfeld(r.rahmen, QStringLiteral("txtBemerkungen"));
    text->setMultiLine(true);
    r.grid->addWidget(text, 0, 0);
    // Stretch 1 hands the spare height to the frame.
    layout->addWidget(r.rahmen, 1);
}

void tabBemerkungen::retranslateUi()
{
    beschriften(this, { { "frmBemerkungen", "Bemerkungen" } });
}

} // namespace tarvik::articles::artikelstamm
