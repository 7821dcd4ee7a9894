/*
 * Builds the tab for the positions of a price list: an article choice, four boxes for quantity
 * range, price and discount, and the list of positions. The boxes get starting texts in setupUi,
 * while their labels get captions in retranslateUi, which finds them by name and so must run
 * later.
 */
#include "articles/tabPreislistenpositionen.h"

#include "articles/Fenster.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::articles {

void tabPreislistenpositionen::setupUi()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(fenster::label(this, QStringLiteral("lblVerkaufsArtikel")), 0, 0);
    grid->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbVerkaufsArtikel")), 0, 1, 1, 3);
    // The indexes 4 to 7 follow those of the price-list head tab, which uses 0 to 3.
    for (int i : { 4, 5, 6, 7 }) {
        auto* box = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), i);
        switch (i) {
        case 6:
            box->setFormat(ui::TextFormat::Currency);
            box->setMaxLength(15);
            box->setText(QStringLiteral("0,00"));
            break;
        case 7:
            box->setMaxLength(5);
            box->setAlignment(Qt::AlignRight);
            box->setText(QStringLiteral("0,00"));
            break;
        // The two quantity boxes, 4 and 5, both start at 1.
        default:
            box->setMaxLength(50);
            box->setAlignment(Qt::AlignHCenter);
            box->setText(QStringLiteral("1"));
        }
        // Two boxes per row, starting in row 1: box 4 lands at row 1, column 0; 5 at row 1, column
        // 2; 6 at row 2, column 0; 7 at row 2, column 2. Each box sits one column right of its
        // label.
        const int r = 1 + (i - 4) / 2;
        const int c = ((i - 4) % 2) * 2;
        grid->addWidget(fenster::label(this, ui::controlName(QStringLiteral("lblDaten"), i)), r, c);
        grid->addWidget(box, r, c + 1);
    }
    // Column 4 of row 2 is directly right of the discount box, which ends in column 3.
    grid->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblProzent")), 2, 4);
    auto* list = ui::makeControl<ui::ListView>(this, QStringLiteral("lvPreislistenPositionen"));
    fenster::SpaltenAnlegen(*list,
        { { QStringLiteral("Artikel-Nr"), 1400 }, { QStringLiteral("Bezeichnung"), 2600 }, { QStringLiteral("Ab Menge"), 1100 },
            { QStringLiteral("Bis Menge"), 1100 }, { QStringLiteral("Preis"), 1200 }, { QStringLiteral("Rabatt"), 900 } });
    // Five columns, to reach under the percent sign as well.
    grid->addWidget(list, 3, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
}

void tabPreislistenpositionen::retranslateUi()
{
    const auto set = [this](const char* name, const char* caption) {
        ui::setCaption(ui::findControl(this, QString::fromLatin1(name)), QString::fromUtf8(caption));
    };
    set("lblVerkaufsArtikel", "Artikel:");
    set("lblDaten(4)", "Ab Menge:");
    set("lblDaten(5)", "Bis Menge:");
    set("lblDaten(6)", "Preis:");
    set("lblDaten(7)", "Rabatt:");
    set("lblProzent", "%");
}

} // namespace tarvik::articles
