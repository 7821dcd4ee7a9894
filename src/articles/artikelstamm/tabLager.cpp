/*
 * Builds the stock tab and sets its captions. setupUi places stock levels and storage logic in the
 * left column and home store, planning and batches in the right one. The check boxes and lists are
 * only created here: no tick is connected to the list below it. retranslateUi reaches the controls
 * by the names given in setupUi, so the controls must exist before it runs.
 */
#include "articles/artikelstamm/tabLager.h"

#include "articles/artikelstamm/Formular.h"

#include <QGridLayout>

namespace tarvik::articles::artikelstamm {

void tabLager::setupUi()
{
    auto* layout = new QGridLayout(this);
    // Heading index 3 is one less than the tab's number, Register::Lager (4).
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblArtikelUberschrift"), 3), 0, 0, 1, 2);

    FramedGrid bestand = rahmen(this, QStringLiteral("frmBestaende"));
    // The index is also the row: 0 is the minimum stock, 1 the maximum and 2 the reorder level, as
    // the captions below say. A changed order here would have to be followed there.
    for (int i = 0; i < 3; ++i)
        zeile(
            bestand, i, 0, QStringLiteral("lblLagerbestand"), i, textfeld(bestand.rahmen, QStringLiteral("txtLagerbestand"), i));
    layout->addWidget(bestand.rahmen, 1, 0);

    FramedGrid logik = rahmen(this, QStringLiteral("frmLagerlogik"));
    zeile(logik, 0, 0, QStringLiteral("lblLagerklasse"), -1, combo(logik.rahmen, QStringLiteral("cmbLagerklasse")));
    zeile(logik, 1, 0, QStringLiteral("lblLagerHauptgruppe"), -1, combo(logik.rahmen, QStringLiteral("cmbLagerHauptgruppe")));
    zeile(logik, 2, 0, QStringLiteral("lblLageruntergruppe"), -1, combo(logik.rahmen, QStringLiteral("cmbLageruntergruppe")));
    layout->addWidget(logik.rahmen, 2, 0);

    FramedGrid stamm = rahmen(this, QStringLiteral("frmStammlager"));
    // Site, store and storage area stand from the largest place to the smallest, so the user
    // narrows the choice downwards.
    zeile(stamm, 0, 0, QStringLiteral("lblStandorte"), -1, combo(stamm.rahmen, QStringLiteral("cmbStandorte")));
    zeile(stamm, 1, 0, QStringLiteral("lblLager"), -1, combo(stamm.rahmen, QStringLiteral("cmbLager")));
    zeile(stamm, 2, 0, QStringLiteral("lblLagerbereiche"), -1, combo(stamm.rahmen, QStringLiteral("cmbLagerbereiche")));
    layout->addWidget(stamm.rahmen, 1, 1);

    FramedGrid dispo = rahmen(this, QStringLiteral("frmDisposition"));
    // The tick has its own caption and sits in column 1, in line with the list under it. Its state
    // is the `dispo` of Tabzustand, on which the required boxes of a tab can depend.
    dispo.grid->addWidget(ui::makeControl<ui::CheckBox>(dispo.rahmen, QStringLiteral("chkDispoJN")), 0, 1);
    zeile(dispo, 1, 0, QStringLiteral("lblDisposchluessel"), -1, combo(dispo.rahmen, QStringLiteral("cmbDisposchluessel")));
    layout->addWidget(dispo.rahmen, 2, 1);

    FramedGrid chargen = rahmen(this, QStringLiteral("frmChargen"));
    // Laid out like the planning frame; this tick is the `charge` of Tabzustand.
    chargen.grid->addWidget(ui::makeControl<ui::CheckBox>(chargen.rahmen, QStringLiteral("chkChargenfuehrung")), 0, 1);
    zeile(
        chargen, 1, 0, QStringLiteral("lblChargenschluessel"), -1, combo(chargen.rahmen, QStringLiteral("cmbChargenschluessel")));
    // The right column has three frames and the left one two, so row 3 stays empty on the left.
    layout->addWidget(chargen.rahmen, 3, 1);
    // The stretch goes to the unused row 4, below the last frame, which keeps the frames together
    // at the top.
    layout->setRowStretch(4, 1);
}

// The three stock labels differ only by their index, so the texts must follow the order of the
// loop in setupUi. The two check boxes are captioned directly, having no label beside them.
void tabLager::retranslateUi()
{
    beschriften(this,
        { { "frmBestaende", "Bestände" }, { "lblLagerbestand(0)", "Mindestbestand:" },
            { "lblLagerbestand(1)", "Maximalbestand:" }, { "lblLagerbestand(2)", "Meldebestand:" },
            { "frmLagerlogik", "Lagerlogik" }, { "lblLagerklasse", "Lagerklasse:" },
            { "lblLagerHauptgruppe", "Lagerhauptgruppe:" }, { "lblLageruntergruppe", "Lageruntergruppe:" },
            { "frmStammlager", "Stammlager" }, { "lblStandorte", "Standort:" }, { "lblLager", "Lager:" },
            { "lblLagerbereiche", "Lagerbereich:" }, { "frmDisposition", "Disposition" }, { "chkDispoJN", "Dispositionsfähig" },
            { "lblDisposchluessel", "Dispositionsschlüssel:" }, { "frmChargen", "Chargen" },
            { "chkChargenfuehrung", "Chargenführung" }, { "lblChargenschluessel", "Chargenschlüssel:" } });
}

} // namespace tarvik::articles::artikelstamm
