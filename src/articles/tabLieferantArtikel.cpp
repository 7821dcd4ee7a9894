/*
 * Builds and captions the tab for an article as one supplier offers it: identification,
 * descriptions, order quantities, packaging, price and lock. setupUi places the controls in two
 * label-and-field pairs per row, and retranslateUi reaches them by name, so it relies on setupUi
 * having run and on the names being equal in both.
 */
#include "articles/tabLieferantArtikel.h"

#include "articles/Fenster.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::articles {

void tabLieferantArtikel::setupUi()
{
    auto* grid = new QGridLayout(this);
    const auto text = [this](int index, int maxLength) {
        auto* box = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), index);
        box->setMaxLength(maxLength);
        return box;
    };
    // A pair at c uses grid columns 2c and 2c + 1, so c = 0 fills 0 and 1, and c = 1 fills 2 and
    // 3. With span 3 the field runs across columns 1 to 3, and the row must then have no second
    // pair.
    const auto row = [this, grid](int r, int c, const QString& labelName, QWidget* w, int span = 1) {
        grid->addWidget(fenster::label(this, labelName), r, c * 2, fenster::labelAusrichtung(w));
        grid->addWidget(w, r, c * 2 + 1, 1, span);
    };

    auto* lieferant = text(0, 50);
    lieferant->setLocked(true);
    row(0, 0, QStringLiteral("lblDaten(0)"), lieferant);
    row(0, 1, QStringLiteral("lblMandanten"), ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMandanten")));
    row(1, 0, QStringLiteral("lblEinkaufsArtikel"), ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbEinkaufsArtikel")));
    row(2, 0, QStringLiteral("lblDaten(2)"), text(2, 100));
    row(3, 0, QStringLiteral("lblDaten(3)"), text(3, 100), 3);
    auto* lang = text(4, 255);
    lang->setMultiLine(true);
    lang->setFixedHeight(60);
    row(4, 0, QStringLiteral("lblDaten(4)"), lang, 3);
    // The minimum and maximum order quantities share row 5: i - 5 turns box 5 into the left pair
    // and box 6 into the right one.
    for (int i : { 5, 6 }) {
        auto* menge = text(i, 100);
        menge->setAlignment(Qt::AlignHCenter);
        row(5, i - 5, ui::controlName(QStringLiteral("lblDaten"), i), menge);
    }
    row(6, 0, QStringLiteral("lblVerpackungsartID"),
        ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbVerpackungsartID")));
    row(6, 1, QStringLiteral("lblGebinde"), ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbGebinde")));
    auto* preis = text(7, 15);
    preis->setFormat(ui::TextFormat::Currency);
    row(7, 0, QStringLiteral("lblDaten(7)"), preis);
    row(7, 1, QStringLiteral("lblPreiseinheit"), ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbPreiseinheit")));
    // The currency goes under the price unit in the right pair; the left half of row 8 stays
    // empty.
    row(8, 1, QStringLiteral("lblWahrung"), ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbWahrung")));
    grid->addWidget(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkSperreJN")), 9, 1);
    // Box 1 is the lock date, placed last despite its low index. It is disabled, so a user cannot
    // type into it.
    auto* sperre = text(1, 30);
    sperre->setEnabled(false);
    row(10, 0, QStringLiteral("lblDaten(1)"), sperre);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The empty row 11 absorbs spare height, so the fields do not drift apart when the window
    // grows.
    grid->setRowStretch(11, 1);
}

void tabLieferantArtikel::retranslateUi()
{
    // Control names are plain ASCII, but captions such as "Währung:" hold umlauts and must be read
    // as UTF-8.
    const auto set = [this](const char* name, const char* caption) {
        ui::setCaption(ui::findControl(this, QString::fromLatin1(name)), QString::fromUtf8(caption));
    };
    set("lblDaten(0)", "Lieferant:");
    set("lblMandanten", "Mandant:");
    set("lblEinkaufsArtikel", "Artikel-Nr:");
    set("lblDaten(2)", "Lieferant-Artikel-Nr:");
    set("lblDaten(3)", "Lieferant-Artikel-Bez. (Kurz):");
    set("lblDaten(4)", "Lieferant-Artikel-Bez. (Lang):");
    set("lblDaten(5)", "Bestellmenge (min.)");
    set("lblDaten(6)", "Bestellmenge (max.)");
    set("lblVerpackungsartID", "Verpackungsart:");
    set("lblGebinde", "Gebinde:");
    set("lblDaten(7)", "Preis:");
    set("lblPreiseinheit", "Preiseinheit:");
    set("lblWahrung", "Währung:");
    set("chkSperreJN", "Sperre");
    set("lblDaten(1)", "Datum Sperre:");
}

} // namespace tarvik::articles
