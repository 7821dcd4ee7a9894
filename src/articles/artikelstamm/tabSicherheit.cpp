/*
 * Lays out the dangerous-goods classification, a frame for one long sentence, and two frames with
 * a code, its description and a picture. setupUi names the controls and retranslateUi captions
 * them by those names afterwards, so the two have to be kept in step. The frames only arrange
 * controls; no record is read here.
 */
#include "articles/artikelstamm/tabSicherheit.h"

#include "articles/artikelstamm/Formular.h"

#include <QGridLayout>

namespace tarvik::articles::artikelstamm {

void tabSicherheit::setupUi()
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblArtikelUberschrift"), 5), 0, 0, 1, 2);

    FramedGrid klasse = rahmen(this, QStringLiteral("frmGefahrenklassifizierung"));
    // The grid has two label-and-field pairs per row, in columns 0/1 and 2/3. A last argument of 3
    // lets the field run over columns 1 to 3, so nothing else may be placed in that row.
    zeile(klasse, 0, 0, QStringLiteral("lblGGVSID"), -1, combo(klasse.rahmen, QStringLiteral("cmbGGVSID")), 3);
    // The index tells which field it is, not where it stands: row 1 holds 0 and 2, row 2 holds 1,
    // row 3 holds 3 and 5, and 4 comes last, beside the Sondervorschrift combo. Renumbering by
    // position would put the captions on the wrong fields.
    zeile(klasse, 1, 0, QStringLiteral("lblGGVS"), 0, textfeld(klasse.rahmen, QStringLiteral("txtGGVS"), 0, true));
    zeile(klasse, 1, 2, QStringLiteral("lblGGVS"), 2, textfeld(klasse.rahmen, QStringLiteral("txtGGVS"), 2, true));
    zeile(klasse, 2, 0, QStringLiteral("lblGGVS"), 1, textfeld(klasse.rahmen, QStringLiteral("txtGGVS"), 1, true), 3);
    zeile(klasse, 3, 0, QStringLiteral("lblGGVS"), 3, textfeld(klasse.rahmen, QStringLiteral("txtGGVS"), 3, true));
    zeile(klasse, 3, 2, QStringLiteral("lblGGVS"), 5, textfeld(klasse.rahmen, QStringLiteral("txtGGVS"), 5, true));
    zeile(
        klasse, 4, 0, QStringLiteral("lblSondervorschriftID"), -1, combo(klasse.rahmen, QStringLiteral("cmbSondervorschriftID")));
    zeile(klasse, 4, 2, QStringLiteral("lblGGVS"), 4, textfeld(klasse.rahmen, QStringLiteral("txtGGVS"), 4, true));
    klasse.grid->setColumnStretch(1, 1);
    klasse.grid->setColumnStretch(3, 1);
    layout->addWidget(klasse.rahmen, 1, 0, 1, 2);

    FramedGrid satz = rahmen(this, QStringLiteral("frmSatzaufbau"));
    auto* zeileSatz = textfeld(satz.rahmen, QStringLiteral("txtGGVSSatzaufbau"), -1, true);
    zeileSatz->setMaxLength(1000);
    // Placed without a label; the frame's title names the field.
    satz.grid->addWidget(zeileSatz, 0, 0);
    layout->addWidget(satz.rahmen, 2, 0, 1, 2);

    // Builds one of the two lower frames and derives the label names by dropping the first three
    // letters: imgGefahrKz gives lblSymbolGefahrKz. The frames differ only in the names passed in.
    const auto kennzeichen = [this](const QString& frame, const QString& comboName, const QString& text, const QString& bild) {
        FramedGrid r = rahmen(this, frame);
        zeile(r, 0, 0, QStringLiteral("lbl") + comboName.mid(3), -1, combo(r.rahmen, comboName));
        zeile(r, 1, 0, QStringLiteral("lbl") + text.mid(3), -1, textfeld(r.rahmen, text, -1, true));
        auto* picture = ui::makeControl<QLabel>(r.rahmen, bild);
        picture->setFixedSize(96, 96);
        // The picture is stretched to the fixed 96 by 96 square, so one that is not square is
        // shown distorted.
        picture->setScaledContents(true);
        picture->setFrameShape(QFrame::Box);
        zeile(r, 2, 0, QStringLiteral("lblSymbol") + bild.mid(3), -1, picture);
        return r.rahmen;
    };
    layout->addWidget(kennzeichen(QStringLiteral("frmGefahrstoff"), QStringLiteral("cmbGefahrstoffkennzeichenID"),
                          QStringLiteral("txtGefahrgutKennzeichen"), QStringLiteral("imgGefahrKz")),
        3, 0);
    layout->addWidget(kennzeichen(QStringLiteral("frmGefahrgut"), QStringLiteral("cmbGefahrgutkennzeichenID"),
                          QStringLiteral("txtGefahrgutzettel"), QStringLiteral("imgGefahrZettel")),
        3, 1);
    layout->setRowStretch(4, 1);
}

void tabSicherheit::retranslateUi()
{
    // Names differ by little more than case: lblGefahrgutKennzeichen is the description in the
    // Gefahrstoff frame, while lblGefahrgutkennzeichenID belongs to the combo in the Gefahrgut
    // frame.
    beschriften(this,
        { { "frmGefahrenklassifizierung", "GGVS (Gefahrenklassifizierung)" }, { "lblGGVSID", "GGVS-Klassifizierung:" },
            { "lblGGVS(0)", "UN-Nr:" }, { "lblGGVS(1)", "Beschreibung:" }, { "lblGGVS(2)", "Gefahrgutklasse:" },
            { "lblGGVS(3)", "Verpackungsgruppe:" }, { "lblGGVS(4)", "Beschreibung:" }, { "lblGGVS(5)", "Verpackungsart:" },
            { "lblSondervorschriftID", "Sondervorschrift:" }, { "frmSatzaufbau", "GGVS (Satzaufbau)" },
            { "frmGefahrstoff", "Gefahrstoff" }, { "lblGefahrstoffkennzeichenID", "Kennzeichen:" },
            { "lblGefahrgutKennzeichen", "Beschreibung:" }, { "lblSymbolGefahrKz", "Symbol:" }, { "frmGefahrgut", "Gefahrgut" },
            { "lblGefahrgutkennzeichenID", "Kennzeichen:" }, { "lblGefahrgutzettel", "Beschreibung:" },
            { "lblSymbolGefahrZettel", "Symbol:" } });
}

} // namespace tarvik::articles::artikelstamm
