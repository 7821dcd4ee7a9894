/*
 * Lays out two packing frames of the same shape side by side, a third frame with stacking figures,
 * and a warning line below them. setupUi creates the controls by name and index, and retranslateUi
 * then puts the German captions on them by those same names, so setupUi has to run first. A name
 * changed in one of the two has to be changed in the other. No article data is read or written
 * here.
 */
#include "articles/artikelstamm/tabPackmittel.h"

#include "articles/artikelstamm/Formular.h"

#include <QGridLayout>

namespace tarvik::articles::artikelstamm {

void tabPackmittel::setupUi()
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblArtikelUberschrift"), 4), 0, 0, 1, 3);

    // Builds one frame with a combo in row 0 and seven text boxes in rows 1 to 7. Label names come
    // from the control names with the first three letters replaced: cmbVerpackungsartID gives
    // lblVerpackungsartID, and txtVerpackung with i = 2 gives lblVerpackung(2), captioned
    // "Breite:". An index of -1 stands for a name without a number.
    const auto daten = [this](const QString& frame, const QString& comboName, const QString& feld) {
        FramedGrid r = rahmen(this, frame);
        zeile(r, 0, 0, QStringLiteral("lbl") + comboName.mid(3), -1, combo(r.rahmen, comboName));
        for (int i = 0; i < 7; ++i)
            zeile(r, 1 + i, 0, QStringLiteral("lbl") + feld.mid(3), i, textfeld(r.rahmen, feld, i, true));
        return r.rahmen;
    };
    layout->addWidget(
        daten(QStringLiteral("frmVerpackungsdaten"), QStringLiteral("cmbVerpackungsartID"), QStringLiteral("txtVerpackung")), 1,
        0);
    layout->addWidget(
        daten(QStringLiteral("frmPackdaten"), QStringLiteral("cmbPackmittelID"), QStringLiteral("txtPackmittel")), 1, 1);

    FramedGrid stapel = rahmen(this, QStringLiteral("frmStapelinformationen"));
    for (int i = 0; i < 6; ++i) {
        zeile(
            stapel, i, 0, QStringLiteral("lblStapelgewicht"), i, textfeld(stapel.rahmen, QStringLiteral("txtStapelgewicht"), i));
        // Label and box already take columns 0 and 1 of the row, so the unit goes to column 2.
        stapel.grid->addWidget(ui::makeControl<QLabel>(stapel.rahmen, QStringLiteral("lblStapeleinheit"), i), i, 2);
    }
    layout->addWidget(stapel.rahmen, 1, 2);

    auto* info = ui::makeControl<QLabel>(this, QStringLiteral("lblPackmittelinfo"), 0);
    info->setWordWrap(true);
    info->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    // Hidden from the start, although retranslateUi sets its text all the same; while hidden it
    // takes no room in row 2.
    info->hide();
    layout->addWidget(info, 2, 0, 1, 3);
    // Rows 0 to 2 hold the contents; the empty row 3 takes the spare height and keeps them at the
    // top.
    layout->setRowStretch(3, 1);
}

void tabPackmittel::retranslateUi()
{
    beschriften(this,
        { { "frmVerpackungsdaten", "Verpackungsdaten (Gewicht in Brutto)" }, { "lblVerpackungsartID", "Verpackungsart:" },
            { "frmPackdaten", "Packdaten (Gewicht in Brutto)" }, { "lblPackmittelID", "Packart:" },
            { "lblVerpackung(0)", "Beschreibung:" }, { "lblVerpackung(1)", "Länge:" }, { "lblVerpackung(2)", "Breite:" },
            { "lblVerpackung(3)", "Höhe:" }, { "lblVerpackung(4)", "Volumen:" }, { "lblVerpackung(5)", "Leergewicht:" },
            { "lblVerpackung(6)", "Max. Stgw:" }, { "lblPackmittel(0)", "Beschreibung:" }, { "lblPackmittel(1)", "Länge:" },
            { "lblPackmittel(2)", "Breite:" }, { "lblPackmittel(3)", "Höhe:" }, { "lblPackmittel(4)", "Volumen:" },
            { "lblPackmittel(5)", "Leergewicht:" }, { "lblPackmittel(6)", "Max. Stgw:" },
            { "frmStapelinformationen", "Stapel-, und Gewichtsinformationen (Netto)" },
            { "lblStapelgewicht(0)", "Menge pro VE:" }, { "lblStapelgewicht(1)", "Gesamtgewicht (VE):" },
            { "lblStapelgewicht(2)", "Anzahl Lagen:" }, { "lblStapelgewicht(3)", "Menge Lage (VE):" },
            { "lblStapelgewicht(4)", "Menge pro Pt:" }, { "lblStapelgewicht(5)", "Gesamtgewicht (Pt):" },
            { "lblStapeleinheit(0)", "" }, { "lblStapeleinheit(1)", "Kg" }, { "lblStapeleinheit(2)", "" },
            { "lblStapeleinheit(3)", "Stk" }, { "lblStapeleinheit(4)", "" }, { "lblStapeleinheit(5)", "Kg" },
            { "lblPackmittelinfo(0)",
                "Das zulässige Gesamtgewicht für die Verpackungsart wurde überschritten. Bitte wählen Sie eine andere "
                "Verpackungsart aus, oder verringern Sie die Menge pro VE." } });
}

} // namespace tarvik::articles::artikelstamm
