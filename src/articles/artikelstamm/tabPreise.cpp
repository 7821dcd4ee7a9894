/*
 * Shows one framed list of price scales under the article heading. setupUi builds the list with
 * its columns, and retranslateUi sets the frame title afterwards. The column headers are not in
 * that second table, so a change to them belongs in setupUi.
 */
#include "articles/artikelstamm/tabPreise.h"

#include "articles/artikelstamm/Formular.h"
#include "ui/ListView.h"

#include <QVBoxLayout>

namespace tarvik::articles::artikelstamm {

void tabPreise::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblArtikelUberschrift"), 6));
    FramedGrid r = rahmen(this, QStringLiteral("frmPreisstaffelung"));
    auto* list = ui::makeControl<ui::ListView>(r.rahmen, QStringLiteral("lvPreise"));
    // The order here decides which cell of a row lands under which header.
    const std::pair<const char*, int> spalten[] = { { "P-Nr:", 900 }, { "Ab Menge", 1200 }, { "Bis Menge", 1200 },
        { "Preis", 1200 }, { "Rabatt", 1000 }, { "NR", 500 }, { "Gesperrt", 900 } };
    for (const auto& [header, width] : spalten)
        list->addColumn(QString::fromUtf8(header), width);
    r.grid->addWidget(list, 0, 0);
    layout->addWidget(r.rahmen, 1);
}

void tabPreise::retranslateUi()
{
    beschriften(this, { { "frmPreisstaffelung", "Preisstaffelung in den Preislisten" } });
}

} // namespace tarvik::articles::artikelstamm
