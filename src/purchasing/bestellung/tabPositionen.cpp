/*
 * Builds the page on which one order position is entered: a four-column grid of fields, two hidden
 * boxes and a row of buttons at the foot. Two of the fields have a button beside them; for these
 * the label and a small horizontal layout go into the grid by hand, in the cells Feldzeile would
 * otherwise fill.
 */
#include "purchasing/bestellung/BestellungTabs.h"
#include "services/frame/StandardControls.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::purchasing::bestellung {

using services::frame::Feldzeile;
using services::frame::Textfeld;

void tabPositionen::setupUi()
{
    auto* grid = new QGridLayout(this);
    Feldzeile(grid, this, 0, 0, 30, Textfeld(this, 6, true));
    auto* artikel = new QHBoxLayout;
    // Stretch 1 gives the combo the spare width, so the button beside it keeps its own size.
    artikel->addWidget(neu<ui::LookupCombo>(this, "cmbLieferantenArtikel"), 1);
    artikel->addWidget(neu<ui::CommandButton>(this, "cmdSuchen"));
    grid->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), 31), 1, 0);
    grid->addLayout(artikel, 1, 1);
    Feldzeile(grid, this, 2, 0, 32, Textfeld(this, 7, true));
    Feldzeile(grid, this, 3, 0, 33, Textfeld(this, 11, true));
    Feldzeile(grid, this, 4, 0, 34, Textfeld(this, 8));
    Feldzeile(grid, this, 4, 2, 35, neu<ui::LookupCombo>(this, "cmbMengeneinheit"));
    Feldzeile(grid, this, 5, 0, 36, Textfeld(this, 9));
    Feldzeile(grid, this, 5, 2, 37, neu<ui::LookupCombo>(this, "cmbPreiseinheit"));
    Feldzeile(grid, this, 6, 0, 38, Textfeld(this, 10));
    Feldzeile(grid, this, 6, 2, 39, Textfeld(this, 32, true));
    // tabKopf has a txtDatum too, with index 0; index 1 tells this one apart.
    auto* datum = neu<ui::TextBox>(this, "txtDatum", 1);
    datum->setFormat(ui::TextFormat::Date);
    Feldzeile(grid, this, 7, 0, 40, datum);
    Feldzeile(grid, this, 7, 2, 41, neu<ui::LookupCombo>(this, "cmbLager"));
    Feldzeile(grid, this, 8, 0, 42, Textfeld(this, 12));
    auto* eigene = new QHBoxLayout;
    auto* charge = Textfeld(this, 13);
    charge->setEnabled(false);
    eigene->addWidget(charge, 1);
    eigene->addWidget(neu<ui::CommandButton>(this, "cmbChargeEigene"));
    grid->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), 43), 8, 2);
    grid->addLayout(eigene, 8, 3);
    Feldzeile(grid, this, 9, 0, 44, Textfeld(this, 14));
    Feldzeile(grid, this, 9, 2, 45, neu<ui::LookupCombo>(this, "cmbKontrakte"));
    Feldzeile(grid, this, 10, 0, 46, Textfeld(this, 15));
    // the price unit's amount and the supplier article's weight, written with the position
    auto* pe = neu<ui::TextBox>(this, "txtPreisProEinheit");
    // No layout takes this box or the next one. Left visible, they would lie over the fields in
    // the page's top left corner.
    pe->setVisible(false);
    auto* gewicht = neu<ui::TextBox>(this, "txtGewicht");
    gewicht->setVisible(false);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(neu<ui::CommandButton>(this, "cmdHinzufuegen"));
    knoepfe->addWidget(neu<ui::CommandButton>(this, "cmdLoeschen"));
    // The row spans all four columns, so the stretch in front pushes both buttons to the right
    // edge of the page.
    grid->addLayout(knoepfe, 11, 0, 1, 4);
    grid->setRowStretch(12, 1);
}

} // namespace tarvik::purchasing::bestellung
