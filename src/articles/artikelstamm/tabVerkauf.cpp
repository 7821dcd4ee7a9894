/*
 * Arranges the sales settings of an article as seven frames in three columns under the heading.
 * setupUi creates the controls, and retranslateUi captions frames, labels and check boxes by name,
 * so it has to run second. Both spell the names out separately, and an unusual spelling such as
 * lblNaturalarabattArtikel has to stay the same in both. Values are neither loaded nor saved here.
 */
#include "articles/artikelstamm/tabVerkauf.h"

#include "articles/artikelstamm/Formular.h"

#include <QGridLayout>

namespace tarvik::articles::artikelstamm {

void tabVerkauf::setupUi()
{
    auto* layout = new QGridLayout(this);
    // The heading label has the same name on the other article tabs and is told apart by its
    // index, which is 2 here. It spans the three columns.
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblArtikelUberschrift"), 2), 0, 0, 1, 3);

    FramedGrid gruppe = rahmen(this, QStringLiteral("frmVerkaufsgruppe"));
    zeile(gruppe, 0, 0, QStringLiteral("lblVerkaufsgruppeID"), -1, combo(gruppe.rahmen, QStringLiteral("cmbVerkaufsgruppeID")));
    layout->addWidget(gruppe.rahmen, 1, 0);

    FramedGrid verpackung = rahmen(this, QStringLiteral("frmVerpackung"));
    zeile(verpackung, 0, 0, QStringLiteral("lblVerpackungsEinheit"), -1,
        textfeld(verpackung.rahmen, QStringLiteral("txtVerpackungsEinheit")));
    zeile(verpackung, 1, 0, QStringLiteral("lblGebinde"), -1, combo(verpackung.rahmen, QStringLiteral("cmbGebinde")));
    layout->addWidget(verpackung.rahmen, 2, 0);

    FramedGrid letzter = rahmen(this, QStringLiteral("frmLetzterAuftrag"));
    // Label and box share the index: i = 1 gives lblLetzterAuftrag(1), captioned "Auftragswert:",
    // next to txtLetzterAuftrag(1).
    for (int i = 0; i < 3; ++i)
        zeile(letzter, i, 0, QStringLiteral("lblLetzterAuftrag"), i,
            textfeld(letzter.rahmen, QStringLiteral("txtLetzterAuftrag"), i, true));
    layout->addWidget(letzter.rahmen, 3, 0);

    FramedGrid natural = rahmen(this, QStringLiteral("frmNaturalrabatt"));
    zeile(natural, 0, 0, QStringLiteral("lblNaturalarabattArtikel"), -1,
        combo(natural.rahmen, QStringLiteral("cmbNaturalarabattArtikel")), 3);
    // Indexes 1 and 2, "Ab:" and "Menge:", share row 2. The combo and the description above them
    // run over columns 1 to 3 to match that width.
    zeile(natural, 1, 0, QStringLiteral("lblNatural"), 0, textfeld(natural.rahmen, QStringLiteral("txtNatural"), 0), 3);
    zeile(natural, 2, 0, QStringLiteral("lblNatural"), 1, textfeld(natural.rahmen, QStringLiteral("txtNatural"), 1));
    zeile(natural, 2, 2, QStringLiteral("lblNatural"), 2, textfeld(natural.rahmen, QStringLiteral("txtNatural"), 2));
    zeile(natural, 3, 0, QStringLiteral("lblNatural"), 3, textfeld(natural.rahmen, QStringLiteral("txtNatural"), 3));
    // Two rows high, so this frame stands beside both the Verkaufsgruppe and the Verpackung frame,
    // and row 3 begins at the same height in the columns. The price frame does the same in column
    // 2.
    layout->addWidget(natural.rahmen, 1, 1, 2, 1);

    FramedGrid kennzeichen = rahmen(this, QStringLiteral("frmKennzeichenVerkauf"));
    // Counts the grid rows, since the loop below runs over names and has no index: chkProvisionJN
    // goes to row 0 and chkMusterJN to row 4. The check boxes carry their own captions and need no
    // label.
    int i = 0;
    for (const char* name : { "chkProvisionJN", "chkStatistikJN", "chkBonusJN", "chkNaturalrabattJN", "chkMusterJN" })
        kennzeichen.grid->addWidget(ui::makeControl<ui::CheckBox>(kennzeichen.rahmen, QString::fromLatin1(name)), i++, 0);
    layout->addWidget(kennzeichen.rahmen, 3, 1);

    FramedGrid preise = rahmen(this, QStringLiteral("frmVerkaufspreise"));
    // The index decides the meaning of a price: 0 to 2 are "ab Werk", "frei Haus" and "Kasse", 3
    // to 5 are VK-Preis 1 to 3. VK-Preis 1 is therefore txtVKPreis(3), not txtVKPreis(1).
    for (int p = 0; p < 6; ++p)
        zeile(preise, p, 0, QStringLiteral("lblVKPreis"), p, textfeld(preise.rahmen, QStringLiteral("txtVKPreis"), p));
    layout->addWidget(preise.rahmen, 1, 2, 2, 1);

    FramedGrid fibu = rahmen(this, QStringLiteral("frmFinanzbuchhaltungsdaten"));
    zeile(fibu, 0, 0, QStringLiteral("lblKostentraeger"), -1, combo(fibu.rahmen, QStringLiteral("cmbKostentraeger")));
    zeile(fibu, 1, 0, QStringLiteral("lblKostenstelle"), -1, combo(fibu.rahmen, QStringLiteral("cmbKostenstelle")));
    zeile(fibu, 2, 0, QStringLiteral("lblErloeskonto"), -1, combo(fibu.rahmen, QStringLiteral("cmbErloeskonto")));
    layout->addWidget(fibu.rahmen, 3, 2);
    // Row 4 is empty and takes the spare height, so the frames are not pulled apart.
    layout->setRowStretch(4, 1);
}

void tabVerkauf::retranslateUi()
{
    beschriften(this,
        { { "frmVerkaufsgruppe", "Verkaufsgruppe" }, { "lblVerkaufsgruppeID", "Gruppe:" }, { "frmVerpackung", "Verpackung" },
            { "lblVerpackungsEinheit", "VE:" }, { "lblGebinde", "Gebinde:" }, { "frmLetzterAuftrag", "Letzter Auftrag" },
            { "lblLetzterAuftrag(0)", "Auftragsnummer:" }, { "lblLetzterAuftrag(1)", "Auftragswert:" },
            { "lblLetzterAuftrag(2)", "Nettogewicht:" }, { "frmNaturalrabatt", "Naturalrabatt" },
            { "lblNaturalarabattArtikel", "Artikel-Nr:" }, { "lblNatural(0)", "Bezeichnung:" }, { "lblNatural(1)", "Ab:" },
            { "lblNatural(2)", "Menge:" }, { "lblNatural(3)", "Preis:" }, { "frmKennzeichenVerkauf", "Kennzeichen" },
            { "chkProvisionJN", "Provisionsfähig" }, { "chkStatistikJN", "Statistik" }, { "chkBonusJN", "Bonus" },
            { "chkNaturalrabattJN", "Naturalrabattfähig" }, { "chkMusterJN", "Muster" },
            { "frmVerkaufspreise", "Verkaufspreise" }, { "lblVKPreis(0)", "ab Werk:" }, { "lblVKPreis(1)", "frei Haus:" },
            { "lblVKPreis(2)", "Kasse:" }, { "lblVKPreis(3)", "VK-Preis 1:" }, { "lblVKPreis(4)", "VK-Preis 2:" },
            { "lblVKPreis(5)", "VK-Preis 3:" }, { "frmFinanzbuchhaltungsdaten", "Finanzbuchhaltungsdaten" },
            { "lblKostentraeger", "Kostenträger:" }, { "lblKostenstelle", "Kostenstelle:" },
            { "lblErloeskonto", "Erlöskonto:" } });
}

} // namespace tarvik::articles::artikelstamm
