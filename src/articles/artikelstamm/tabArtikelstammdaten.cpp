/*
 * Builds the first tab of the article window and gives it its captions. setupUi creates the
 * controls in four frames, two on the left and two on the right, and names each control;
 * retranslateUi then finds the captions' targets by those names. So setupUi has to run first, and
 * a control renamed in one method must be renamed in the other. Neither method loads or saves
 * article data.
 */
#include "articles/artikelstamm/tabArtikelstammdaten.h"

#include "articles/artikelstamm/Formular.h"
#include "articles/artikelstamm/Strichcode.h"
#include "articles/artikelstamm/modArtikelKennzeichen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarvik::articles::artikelstamm {

void tabArtikelstammdaten::setupUi()
{
    auto* outer = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    // The stretch factors share the width 3 to 2, so on a window 1000 pixels wide the left column
    // gets about 600, less margins and spacing.
    outer->addLayout(links, 3);
    outer->addLayout(rechts, 2);

    const QString art = QStringLiteral("txtArtikel");
    const QString lbl = QStringLiteral("lblArtikel");
    FramedGrid daten = rahmen(this, QStringLiteral("frmArtikeldaten"));
    // The numbers after the frame are row and column; the index after the label name belongs to
    // label and box alike. Indices identify the controls and do not follow the layout: box 13, the
    // second article number, stands beside box 0. Changing an index to tidy the order would detach
    // the box from its caption.
    zeile(daten, 0, 0, lbl, 0, textfeld(daten.rahmen, art, 0))->setMaxLength(50);
    zeile(daten, 0, 2, lbl, 13, textfeld(daten.rahmen, art, 13))->setMaxLength(50);
    // The closing 3 lets the box run across columns 1 to 3, so the names use the full width beside
    // their label.
    zeile(daten, 1, 0, lbl, 1, textfeld(daten.rahmen, art, 1), 3)->setMaxLength(100);
    zeile(daten, 2, 0, lbl, 2, textfeld(daten.rahmen, art, 2), 3)->setMaxLength(255);
    // Index -1 marks a control that belongs to no numbered group; its caption key is the bare
    // name, "lblArtikelgruppe", without brackets.
    zeile(daten, 3, 0, QStringLiteral("lblArtikelgruppe"), -1, combo(daten.rahmen, QStringLiteral("cmbArtikelgruppe")));
    zeile(daten, 3, 2, lbl, 3, textfeld(daten.rahmen, art, 3))->setMaxLength(50);
    // A check box carries its own caption, so it goes straight into column 1, under the boxes, and
    // leaves the label column empty.
    daten.grid->addWidget(ui::makeControl<ui::CheckBox>(daten.rahmen, QStringLiteral("chkSperreJN")), 4, 1);
    zeile(daten, 4, 2, lbl, 4, textfeld(daten.rahmen, art, 4, true));
    zeile(daten, 5, 0, lbl, 6, textfeld(daten.rahmen, art, 6));
    zeile(daten, 5, 2, QStringLiteral("lblNenneinheit"), -1, combo(daten.rahmen, QStringLiteral("cmbNenneinheit")));
    zeile(daten, 6, 0, lbl, 7, textfeld(daten.rahmen, art, 7))->setMaxLength(30);
    zeile(daten, 6, 2, lbl, 9, textfeld(daten.rahmen, art, 9));
    zeile(daten, 7, 0, lbl, 12, textfeld(daten.rahmen, art, 12));
    zeile(daten, 7, 2, QStringLiteral("lblMengeneinheit"), -1, combo(daten.rahmen, QStringLiteral("cmbMengeneinheit")));
    zeile(daten, 8, 0, lbl, 8, textfeld(daten.rahmen, art, 8));
    // The currency list has no label of its own. It covers columns 2 and 3 of row 8 and so stands
    // directly beside the standard price in box 8.
    daten.grid->addWidget(combo(daten.rahmen, QStringLiteral("cmbWahrung")), 8, 2, 1, 2);
    zeile(daten, 9, 0, QStringLiteral("lblUSTSchluessel"), -1, combo(daten.rahmen, QStringLiteral("cmbUSTSchluessel")));
    zeile(daten, 9, 2, QStringLiteral("lblPreiseinheit"), -1, combo(daten.rahmen, QStringLiteral("cmbPreiseinheit")));
    // Only the two columns with the boxes stretch; the label columns 0 and 2 keep the width of
    // their texts.
    daten.grid->setColumnStretch(1, 1);
    daten.grid->setColumnStretch(3, 1);
    links->addWidget(daten.rahmen);

    FramedGrid mhd = rahmen(this, QStringLiteral("frmMHD"));
    zeile(mhd, 0, 0, lbl, 10, textfeld(mhd.rahmen, art, 10));
    zeile(mhd, 0, 2, lbl, 11, textfeld(mhd.rahmen, art, 11));
    links->addWidget(mhd.rahmen);
    links->addStretch(1);

    FramedGrid ean = rahmen(this, QStringLiteral("frmEANCode"));
    // Box 5 is the one text box of the txtArtikel group on this tab without a label; the frame's
    // title "EAN-Code" names it.
    ean.grid->addWidget(textfeld(ean.rahmen, art, 5), 0, 0);
    auto* balken = new Strichcode(ean.rahmen);
    ui::setControlName(balken, QStringLiteral("Label1"));
    ean.grid->addWidget(balken, 1, 0);
    rechts->addWidget(ean.rahmen);

    FramedGrid kennzeichen = rahmen(this, QStringLiteral("frmKennzeichen"));
    using namespace modArtikelKennzeichen;
    // The order of this list is the order on the screen, filled row by row in two columns. Moving
    // an entry moves the check box and nothing else, as its name comes from the box and not from
    // its position.
    const Box reihenfolge[] = { Einkauf, Verkauf, Lager, Gefahrgut, Produktion, Rohstoff, Rezeptur, Stueckliste, Display,
        Frachtkosten, FERezeptur, QS };
    int i = 0;
    for (Box box : reihenfolge) {
        // i / 2 is the row and i % 2 the column: Einkauf (0) lands in row 0, column 0, Verkauf (1)
        // beside it, and QS (11) in row 5, column 1.
        kennzeichen.grid->addWidget(ui::makeControl<ui::CheckBox>(kennzeichen.rahmen, steuerelement(box)), i / 2, i % 2);
        ++i;
    }
    rechts->addWidget(kennzeichen.rahmen);
    rechts->addStretch(1);
}

// Each pair is a control name and its caption, with the index in brackets for a numbered control.
// The key must match the name exactly, odd spellings such as "chkFERezpturJN" included. The two
// boxes chkFERezpturJN and chkQSJN share the caption "User", so only their names tell them apart.
void tabArtikelstammdaten::retranslateUi()
{
    beschriften(this,
        { { "frmArtikeldaten", "Artikeldaten" }, { "lblArtikel(0)", "Artikel-Nr 1:" }, { "lblArtikel(13)", "Artikel-Nr 2:" },
            { "lblArtikel(1)", "Bezeichnung (kurz):" }, { "lblArtikel(2)", "Bezeichnung (lang):" },
            { "lblArtikelgruppe", "Artikelgruppe:" }, { "lblArtikel(3)", "Matchcode:" }, { "chkSperreJN", "Sperre" },
            { "lblArtikel(4)", "Datum Sperre:" }, { "lblArtikel(6)", "Nennfüllmenge:" }, { "lblNenneinheit", "Nenneinheit:" },
            { "lblArtikel(7)", "Zolltarifnummer:" }, { "lblArtikel(9)", "Dichte:" }, { "lblArtikel(12)", "Gewicht:" },
            { "lblMengeneinheit", "Mengeneinheit:" }, { "lblArtikel(8)", "Standardpreis:" },
            { "lblUSTSchluessel", "USt-Schlüssel:" }, { "lblPreiseinheit", "Preiseinheit:" }, { "frmMHD", "MHD" },
            { "lblArtikel(10)", "Verfallzeit:" }, { "lblArtikel(11)", "Quarantänezeit:" }, { "frmEANCode", "EAN-Code" },
            { "frmKennzeichen", "Kennzeichen" }, { "chkEinkaufJN", "Einkauf" }, { "chkVerkaufJN", "Verkauf" },
            { "chkLagerJN", "Lager" }, { "chkGefahrgutJN", "Gefahrgut" }, { "chkProduktionJN", "Produktion" },
            { "chkRohstoffJN", "Rohstoff" }, { "chkRezepturJN", "Rezeptur" }, { "chkStuecklisteJN", "Stückliste" },
            { "chkDisplayJN", "Display" }, { "chkFrachtkostenJN", "Frachtkosten" }, { "chkFERezpturJN", "User" },
            { "chkQSJN", "User" } });
}

} // namespace tarvik::articles::artikelstamm
