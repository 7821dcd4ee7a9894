/*
 * Builds the three tab pages of the supplier invoice window from a single class. The constructor
 * takes a Seite value and uses it as an index into kSeiten for the page's name, and setupUi() and
 * caption() use the same index later, so name, text and controls of a page come from one table
 * row. The builder functions behind that table create the controls and put them into Qt layouts,
 * locking the boxes that only display something. Nothing here connects a signal or loads data.
 */
#include "purchasing/rechnung/tabEKRechnung.h"

#include "services/frame/StandardControls.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::purchasing {

using services::frame::Feldzeile;
using services::frame::Textfeld;

namespace {

template <typename Control> Control* neu(QWidget* owner, const char* name)
{
    return ui::makeControl<Control>(owner, QString::fromLatin1(name));
}

void kopf(QWidget* seite)
{
    auto* grid = new QGridLayout(seite);
    auto* lieferant = neu<ui::Frame>(seite, "frmLieferant");
    auto* lg = new QVBoxLayout(lieferant);
    lg->addWidget(neu<ui::LookupCombo>(seite, "cmbLieferanten"));
    auto* adresse = Textfeld(seite, 3);
    adresse->setMultiLine(true);
    adresse->setEnabled(false);
    adresse->setVisibleLines(4);
    adresse->setMaximumHeight(100);
    lg->addWidget(adresse);
    // The frame covers rows 0 to 2 of columns 0 and 1, so the left side is free again from row 3
    // on. A field put higher up in column 0 would lie on top of the address.
    grid->addWidget(lieferant, 0, 0, 3, 2);
    Feldzeile(grid, seite, 0, 2, 14, Textfeld(seite, 4));
    auto* option = neu<ui::Frame>(seite, "frmOption");
    auto* og = new QHBoxLayout(option);
    og->addWidget(neu<ui::CheckBox>(seite, "chkGutschriftJN"));
    grid->addWidget(option, 1, 2, 1, 2);
    Feldzeile(grid, seite, 3, 0, 15, neu<ui::LookupCombo>(seite, "cmbZahlungsbedingungen"));
    Feldzeile(grid, seite, 3, 2, 16, Textfeld(seite, 5, true));
    Feldzeile(grid, seite, 4, 0, 17, Textfeld(seite, 6, true));
    Feldzeile(grid, seite, 4, 2, 18, Textfeld(seite, 7, true));
    Feldzeile(grid, seite, 5, 0, 19, Textfeld(seite, 8, true));
    auto* faellig = Textfeld(seite, 9);
    faellig->setFormat(ui::TextFormat::Date);
    Feldzeile(grid, seite, 5, 2, 20, faellig);
    auto* bemerkung = Textfeld(seite, 10);
    bemerkung->setMultiLine(true);
    bemerkung->setMinimumHeight(70);
    Feldzeile(grid, seite, 6, 0, 21, bemerkung);
    // Row 7 holds nothing and takes the spare height, which keeps the rows above it together at
    // the top.
    grid->setRowStretch(7, 1);
}

void bestellungen(QWidget* seite)
{
    auto* layout = new QVBoxLayout(seite);
    auto* lv = neu<ui::ListView>(seite, "lvBestellung");
    lv->setMinimumSize(820, 260);
    lv->setCheckBoxes(true);
    layout->addWidget(lv, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(neu<ui::CommandButton>(seite, "cmbUebernehmen"));
    unten->addStretch(1);
    unten->addWidget(ui::makeControl<QLabel>(seite, QStringLiteral("lblDaten"), 30));
    // totals are shown, never typed: locked, so that emptying the fields does not free them
    auto* summe = Textfeld(seite, 11, true);
    summe->setMaximumWidth(140);
    unten->addWidget(summe);
    layout->addLayout(unten);
}

void positionen(QWidget* seite)
{
    auto* layout = new QVBoxLayout(seite);
    auto* lv = neu<ui::ListView>(seite, "lvPos");
    lv->setMinimumSize(820, 200);
    layout->addWidget(lv, 1);
    auto* summen = new QHBoxLayout;
    summen->addStretch(1);
    // Each pair is a label number and the number of the locked box beside it: label 40 with box
    // 12, label 41 with box 13.
    for (const auto& [label, box] : { std::pair { 40, 12 }, { 41, 13 } }) {
        summen->addWidget(ui::makeControl<QLabel>(seite, QStringLiteral("lblDaten"), label));
        auto* t = Textfeld(seite, box, true);
        t->setMaximumWidth(140);
        summen->addWidget(t);
    }
    layout->addLayout(summen);
    auto* grid = new QGridLayout;
    Feldzeile(grid, seite, 0, 0, 42, Textfeld(seite, 14));
    Feldzeile(grid, seite, 0, 2, 43, Textfeld(seite, 15));
    Feldzeile(grid, seite, 0, 4, 44, Textfeld(seite, 16));
    Feldzeile(grid, seite, 1, 0, 45, Textfeld(seite, 17));
    grid->addWidget(neu<ui::CommandButton>(seite, "cmdRGPosBearbeiten"), 1, 4, 1, 2);
    layout->addLayout(grid);
}

// Each page's name, caption and controls, in the order of tabEKRechnung::Seite.
struct Seitenart {
    const char* name;
    // Decoded as UTF-8 by caption() because of the umlaut in the second entry, while name is read
    // as Latin-1 and must stay plain ASCII.
    const char* caption;
    void (*aufbau)(QWidget* seite);
};
const Seitenart kSeiten[] = { { "tabKopf", "Rechnungskopf", kopf }, { "tabBestellungen", " Bestellübersicht", bestellungen },
    { "tabPositionen", "Positionen", positionen } };

} // namespace

// The base class is built before m_seite is set, so its name has to come from the parameter.
tabEKRechnung::tabEKRechnung(Seite seite)
    : TabPage(QString::fromLatin1(kSeiten[int(seite)].name))
    , m_seite(seite)
{
}

// The builder installs its layout on the page itself. Qt keeps one layout per widget, so a second
// call would create the controls again without their new layout taking effect.
void tabEKRechnung::setupUi()
{
    kSeiten[int(m_seite)].aufbau(this);
}

QString tabEKRechnung::caption() const
{
    return QString::fromUtf8(kSeiten[int(m_seite)].caption);
}

} // namespace tarvik::purchasing
