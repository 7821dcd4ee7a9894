/*
 * Lays out a parts-list tab with a multi-line remarks box, a box for an image file and a bordered
 * label below it, each label getting its caption as it is made.
 */
#include "articles/stueckliste/StuecklistenTabs.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace tarvik::articles {

tabBemerkungenBild::tabBemerkungenBild()
    : StuecklistenTab(QStringLiteral("tabBemerkungenBild"), QStringLiteral("Bemerkungen / Bild"))
{
}

void tabBemerkungenBild::setupUi()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(beschriftung(QStringLiteral("lblDaten"), 20, QStringLiteral("Bemerkungen:")), 0, 0, Qt::AlignTop);
    auto* bemerkungen = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), 9);
    bemerkungen->setMultiLine(true);
    grid->addWidget(bemerkungen, 0, 1);

    // Labels and boxes reuse one base name, so the index alone tells them apart: 20 and 21 for
    // labels, 9 and 12 for boxes.
    grid->addWidget(beschriftung(QStringLiteral("lblDaten"), 21, QStringLiteral("Bild (Datei):")), 1, 0);
    auto* datei = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), 12);
    datei->setMaxLength(500);
    datei->setActionButton(true);
    grid->addWidget(datei, 1, 1);

    auto* bild = ui::makeControl<QLabel>(this, QStringLiteral("Image1"));
    bild->setFrameShape(QFrame::StyledPanel);
    bild->setAlignment(Qt::AlignCenter);
    bild->setMinimumSize(240, 160);
    grid->addWidget(bild, 2, 1);
    grid->setColumnStretch(1, 1);
    // Spare height goes 1 to 2 to remarks and picture; the file row between them gets none.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 2);
}

} // namespace tarvik::articles
