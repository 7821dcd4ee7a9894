/*
 * Puts the input for a foreign-language text, a language combo with a short and a long text, above
 * the list of texts in one frame. setupUi creates the controls and retranslateUi captions them by
 * name afterwards; the list's column headers are set in setupUi alone.
 */
#include "articles/artikelstamm/tabSprache.h"

#include "articles/artikelstamm/Formular.h"
#include "ui/ListView.h"

#include <QVBoxLayout>

namespace tarvik::articles::artikelstamm {

void tabSprache::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeControl<QLabel>(this, QStringLiteral("lblArtikelUberschrift"), 0));
    FramedGrid r = rahmen(this, QStringLiteral("frmSpracheneinstellungen"));
    zeile(r, 0, 0, QStringLiteral("lblSprache"), -1, combo(r.rahmen, QStringLiteral("cmbSprache")));
    // zeile hands back the field it has placed, so the length limit can be set in the same
    // statement.
    zeile(r, 1, 0, QStringLiteral("lblArtikelSpracheKurz"), -1, textfeld(r.rahmen, QStringLiteral("txtArtikelSpracheKurz")))
        ->setMaxLength(100);
    zeile(r, 2, 0, QStringLiteral("lblArtikelSpracheLang"), -1, textfeld(r.rahmen, QStringLiteral("txtArtikelSpracheLang")))
        ->setMaxLength(255);
    auto* list = ui::makeControl<ui::ListView>(r.rahmen, QStringLiteral("lvView"));
    list->addColumn(QStringLiteral("SpracheID"), 900);
    list->addColumn(QStringLiteral("Sprache"), 1500);
    list->addColumn(QStringLiteral("Fremdsprache (kurz)"), 2500);
    list->addColumn(QStringLiteral("Fremdsprache (lang)"), 3500);
    // The list runs under both the label and the field column, and row 3 takes the spare height so
    // that it grows with the window.
    r.grid->addWidget(list, 3, 0, 1, 2);
    r.grid->setColumnStretch(1, 1);
    r.grid->setRowStretch(3, 1);
    layout->addWidget(r.rahmen, 1);
}

void tabSprache::retranslateUi()
{
    beschriften(this,
        { { "frmSpracheneinstellungen", "Spracheneinstellungen" }, { "lblSprache", "Sprache:" },
            { "lblArtikelSpracheKurz", "Fremdsprache (kurz):" }, { "lblArtikelSpracheLang", "Fremdsprache (lang):" } });
}

} // namespace tarvik::articles::artikelstamm
