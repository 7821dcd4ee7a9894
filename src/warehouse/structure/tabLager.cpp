/*
 * Lays out the page for one warehouse in two frames side by side: ID, name, description and block
 * state on the left, check boxes and three figures on the right. setupUi makes the controls
 * without captions; retranslateUi then finds them by name and sets the German texts, so it needs
 * setupUi to have run. A control made with an index is found as name(index), such as txtDaten(3).
 * The numbers 0 to 6 belong to this page and the other tabs carry on from 7, so a new box must not
 * reuse a number.
 */
#include "warehouse/structure/tabLager.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace tarvik::warehouse {

namespace {
// One table for both methods, so that the boxes made and the boxes captioned cannot drift apart;
// its order is the order on the page.
const std::pair<const char*, const char*> kKennzeichen[] = { { "chkFlaechenlagerJN", "Flächenlager" },
    { "chkSperrlagerJN", "Sperrlager" }, { "chkProduktionslagerJN", "Produktionslager" }, { "chkMischlagerJN", "Mischlager" },
    { "chkRegallagerJN", "Regallager" }, { "chkQuarantaenelagerJN", "Quarantänelager" },
    { "chkVerkaufslagerJN", "Verkaufslager" }, { "chkMieteJN", "Miete (Ja / Nein)" } };
} // namespace

void tabLager::setupUi()
{
    auto* layout = new QHBoxLayout(this);
    auto* daten = ui::makeControl<ui::Frame>(this, QStringLiteral("frmDaten"));
    auto* d = new QGridLayout(daten);
    for (int i = 0; i < 4; ++i) {
        // Grid row 3 is left free for chkSperreJN, so index 3 goes to row 4 and the block date
        // stands right below its check box.
        d->addWidget(ui::makeControl<QLabel>(daten, QStringLiteral("lblDaten"), i), i < 3 ? i : 4, 0);
        auto* box = ui::makeControl<ui::TextBox>(daten, QStringLiteral("txtDaten"), i);
        if (i == 2)
            box->setMultiLine(true);
        d->addWidget(box, i < 3 ? i : 4, 1);
    }
    ui::findControl<ui::TextBox>(daten, QStringLiteral("txtDaten(0)"))->setLocked(true);
    ui::findControl<ui::TextBox>(daten, QStringLiteral("txtDaten(3)"))->setEnabled(false);
    d->addWidget(ui::makeControl<ui::CheckBox>(daten, QStringLiteral("chkSperreJN")), 3, 1);
    layout->addWidget(daten, 1);

    auto* kennzeichen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmKennzeichen"));
    auto* k = new QGridLayout(kennzeichen);
    int row = 0;
    for (const auto& [name, text] : kKennzeichen) {
        Q_UNUSED(text);
        // Two boxes to a row: the sixth entry (row = 5) lands in grid row 2, column 1, and the
        // eight entries fill rows 0 to 3.
        k->addWidget(ui::makeControl<ui::CheckBox>(kennzeichen, QString::fromUtf8(name)), row / 2, row % 2);
        ++row;
    }
    for (int i = 4; i <= 6; ++i) {
        // The row works out as i itself: 4 to 6 follow directly below the check boxes. A ninth
        // entry in kKennzeichen would fall into row 4 as well, so these rows would have to move
        // down.
        k->addWidget(ui::makeControl<QLabel>(kennzeichen, QStringLiteral("lblDaten"), i), 4 + i - 4, 0);
        auto* box = ui::makeControl<ui::TextBox>(kennzeichen, QStringLiteral("txtDaten"), i);
        box->setAlignment(Qt::AlignRight);
        k->addWidget(box, 4 + i - 4, 1);
    }
    layout->addWidget(kennzeichen, 1);
}

void tabLager::retranslateUi()
{
    const std::pair<const char*, const char*> texte[] = { { "frmDaten", "Daten" }, { "frmKennzeichen", "Kennzeichen" },
        { "lblDaten(0)", "Lager-ID:" }, { "lblDaten(1)", "Lager:" }, { "lblDaten(2)", "Beschreibung:" },
        { "lblDaten(3)", "Datum Sperre:" }, { "chkSperreJN", "Sperre" }, { "lblDaten(4)", "Lagergröße (m²):" },
        { "lblDaten(5)", "Mietkosten (Monat):" }, { "lblDaten(6)", "Nebenkosten (Monat):" } };
    for (const auto& [name, text] : texte)
        ui::setCaption(ui::findControl(this, QString::fromUtf8(name)), QString::fromUtf8(text));
    for (const auto& [name, text] : kKennzeichen)
        ui::setCaption(ui::findControl(this, QString::fromUtf8(name)), QString::fromUtf8(text));
}

} // namespace tarvik::warehouse
