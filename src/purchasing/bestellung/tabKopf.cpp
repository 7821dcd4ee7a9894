/*
 * Builds one page of the order window as a grid whose field rows start at columns 0 and 2.
 * Controls are only created, named and placed here; setupUi loads no data and connects no signals.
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

void tabKopf::setupUi()
{
    auto* grid = new QGridLayout(this);
    // an address box, shown and never typed: the supplier's and the delivery address
    const auto anschrift = [this](int index) {
        auto* box = Textfeld(this, index);
        box->setMultiLine(true);
        box->setEnabled(false);
        box->setVisibleLines(4);
        box->setMaximumHeight(90);
        return box;
    };
    Feldzeile(grid, this, 0, 0, 10, neu<ui::LookupCombo>(this, "cmbLieferanten"));
    Feldzeile(grid, this, 1, 0, 11, anschrift(2));
    Feldzeile(grid, this, 2, 0, 12, neu<ui::LookupCombo>(this, "cmbSachbearbeiterLieferant"));
    Feldzeile(grid, this, 0, 2, 13, neu<ui::LookupCombo>(this, "cmbLieferadressen"));
    Feldzeile(grid, this, 1, 2, 14, anschrift(4));
    Feldzeile(grid, this, 2, 2, 15, neu<ui::LookupCombo>(this, "cmbSachbearbeiter"));
    const char* boxen[] = { "cmbBestellarten", "cmbZahlungsarten", "cmbZahlungsbedingungen", "cmbTourSpeditionen",
        "cmbVersandarten", "cmbLieferbedingungen" };
    // Two fields share a row: i / 2 picks the row and i % 2 the column, so i = 3
    // (cmbTourSpeditionen) lands in row 4, column 2, with number 19. The order of boxen is thus
    // the order on screen, and the bound 6 must match its length.
    for (int i = 0; i < 6; ++i)
        Feldzeile(grid, this, 3 + i / 2, (i % 2) * 2, 16 + i, neu<ui::LookupCombo>(this, boxen[i]));
    auto* datum = neu<ui::TextBox>(this, "txtDatum", 0);
    datum->setFormat(ui::TextFormat::Date);
    Feldzeile(grid, this, 6, 0, 22, datum);
    Feldzeile(grid, this, 6, 2, 23, Textfeld(this, 5, true));
    // Row 7 holds no widget and takes the spare height, which keeps the rows above together at the
    // top.
    grid->setRowStretch(7, 1);
}

} // namespace tarvik::purchasing::bestellung
