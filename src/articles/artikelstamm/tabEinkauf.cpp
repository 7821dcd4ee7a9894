/*
 * Builds the purchase tab and sets its captions. setupUi lays five frames out in a grid of two
 * columns under a heading, and each frame has a small grid of its own for labels and fields.
 * retranslateUi addresses the same controls by name and index, so it needs them built first and
 * both methods must keep the same names.
 */
#include "articles/artikelstamm/tabEinkauf.h"

#include "articles/artikelstamm/Formular.h"

#include <QGridLayout>

namespace tarvik::articles::artikelstamm {

void tabEinkauf::setupUi()
{
    auto* layout = new QGridLayout(this);
    // The heading index 1 is one less than the tab's number, Register::Einkauf (2). It spans both
    // columns, and retranslateUi gives it no caption.
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblArtikelUberschrift"), 1), 0, 0, 1, 2);

    FramedGrid ware = rahmen(this, QStringLiteral("frmAnkommendeWare"));
    // The list spans two columns because rows 2 and 3 of this frame need a third column for the
    // percent label.
    zeile(ware, 0, 0, QStringLiteral("lblWELager"), -1, combo(ware.rahmen, QStringLiteral("cmbWELager")), 2);
    ware.grid->addWidget(ui::makeControl<ui::CheckBox>(ware.rahmen, QStringLiteral("chkWarenPruefungJN")), 1, 1, 1, 2);
    // Index 0 is the short delivery in row 2, index 1 the excess delivery in row 3. Label, box and
    // percent label share the index, so the three stay together in one row.
    for (int i = 0; i < 2; ++i) {
        zeile(ware, 2 + i, 0, QStringLiteral("lblAnkommendeWare"), i,
            textfeld(ware.rahmen, QStringLiteral("txtAnkommendeWare"), i));
        ware.grid->addWidget(ui::makeControl<QLabel>(ware.rahmen, QStringLiteral("lblProzent"), i), 2 + i, 2);
    }
    layout->addWidget(ware.rahmen, 1, 0);

    FramedGrid lieferant = rahmen(this, QStringLiteral("frmLieferant"));
    zeile(lieferant, 0, 0, QStringLiteral("lblLieferanten"), -1, combo(lieferant.rahmen, QStringLiteral("cmbLieferanten")));
    layout->addWidget(lieferant.rahmen, 2, 0);

    FramedGrid konto = rahmen(this, QStringLiteral("frmKontodaten"));
    zeile(konto, 0, 0, QStringLiteral("lblEinkaufskonto"), -1, combo(konto.rahmen, QStringLiteral("cmbEinkaufskonto")));
    // Row 0 holds the account list, so box i goes to row 1 + i: box 0, the description, to row 1
    // and box 3, the foreign account, to row 4.
    for (int i = 0; i < 4; ++i)
        zeile(konto, 1 + i, 0, QStringLiteral("lblKonto"), i, textfeld(konto.rahmen, QStringLiteral("txtKonto"), i, true));
    layout->addWidget(konto.rahmen, 3, 0);

    FramedGrid waren = rahmen(this, QStringLiteral("frmWarenlogik"));
    // The three lists run from the class through the main group to the subgroup, the widest choice
    // at the top.
    zeile(waren, 0, 0, QStringLiteral("lblWarenklasse"), -1, combo(waren.rahmen, QStringLiteral("cmbWarenklasse")));
    zeile(waren, 1, 0, QStringLiteral("lblWarenhauptgruppe"), -1, combo(waren.rahmen, QStringLiteral("cmbWarenhauptgruppe")));
    zeile(waren, 2, 0, QStringLiteral("lblWarenuntergruppe"), -1, combo(waren.rahmen, QStringLiteral("cmbWarenuntergruppe")));
    layout->addWidget(waren.rahmen, 1, 1);

    FramedGrid letzte = rahmen(this, QStringLiteral("frmLetzteBestellung"));
    // These boxes stand for the order number, order value and net weight of the last order. The
    // procedure zrp_ArtikelstammEinkaufLetzteBestellung also stores an invoice value, for which
    // this frame has no box.
    for (int i = 0; i < 3; ++i)
        zeile(letzte, i, 0, QStringLiteral("lblLetzteBestellung"), i,
            textfeld(letzte.rahmen, QStringLiteral("txtLetzteBestellung"), i, true));
    // Spans grid rows 2 and 3, so the frame fills the right side beside both the supplier and the
    // account frame.
    layout->addWidget(letzte.rahmen, 2, 1, 2, 1);
    // Row 4 is empty and takes the spare height; without it a tall window would pull the frames
    // apart.
    layout->setRowStretch(4, 1);
}

// The number in brackets ties a caption to its index, so exchanging two entries exchanges what the
// user believes a box means. Both percent labels need an entry of their own, although the text is
// the same.
void tabEinkauf::retranslateUi()
{
    beschriften(this,
        { { "frmAnkommendeWare", "Ankommende Ware" }, { "lblWELager", "Wareneingangslager:" },
            { "chkWarenPruefungJN", "Wareneingangsprüfung" }, { "lblAnkommendeWare(0)", "Unterlieferung:" },
            { "lblAnkommendeWare(1)", "Überlieferung:" }, { "lblProzent(0)", "in Prozent" }, { "lblProzent(1)", "in Prozent" },
            { "frmLieferant", "Lieferant" }, { "lblLieferanten", "Hauptlieferant:" }, { "frmKontodaten", "Kontodaten" },
            { "lblEinkaufskonto", "Einkaufskonto:" }, { "lblKonto(0)", "Kontobeschreibung:" },
            { "lblKonto(1)", "Konto (Inland):" }, { "lblKonto(2)", "Konto (EG):" }, { "lblKonto(3)", "Konto (Ausland):" },
            { "frmWarenlogik", "Warenlogik" }, { "lblWarenklasse", "Warenklasse:" },
            { "lblWarenhauptgruppe", "Warenhauptgruppe:" }, { "lblWarenuntergruppe", "Warenuntergruppe:" },
            { "frmLetzteBestellung", "Letzte Bestellung" }, { "lblLetzteBestellung(0)", "Bestellnummer:" },
            { "lblLetzteBestellung(1)", "Bestellwert:" }, { "lblLetzteBestellung(2)", "Nettogewicht:" } });
}

} // namespace tarvik::articles::artikelstamm
