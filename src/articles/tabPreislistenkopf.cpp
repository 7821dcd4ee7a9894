/*
 * Builds and captions the tab for the head of a price list: its ID and client, name, description,
 * validity dates, currency, the check box for a list in kind and the lock. setupUi creates the
 * named controls and retranslateUi sets their texts by the same names, so the names must agree and
 * setupUi must run first.
 */
#include "articles/tabPreislistenkopf.h"

#include "articles/Fenster.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::articles {

void tabPreislistenkopf::setupUi()
{
    auto* grid = new QGridLayout(this);
    // Label and field take grid columns 2c and 2c + 1; span widens the field alone, so 3 at c = 0
    // reaches over columns 1 to 3.
    const auto row = [this, grid](int r, int c, const QString& labelName, QWidget* w, int span = 1) {
        grid->addWidget(fenster::label(this, labelName), r, c * 2, fenster::labelAusrichtung(w));
        grid->addWidget(w, r, c * 2 + 1, 1, span);
    };
    const auto text = [this](const char* name, int index, int maxLength) {
        auto* box = ui::makeControl<ui::TextBox>(this, QString::fromLatin1(name), index);
        box->setMaxLength(maxLength);
        return box;
    };
    auto* id = text("txtDaten", 0, 50);
    id->setLocked(true);
    row(0, 0, QStringLiteral("lblDaten(0)"), id);
    row(0, 1, QStringLiteral("lblMandanten"), ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMandanten")));
    row(1, 0, QStringLiteral("lblDaten(2)"), text("txtDaten", 2, 50), 3);
    auto* beschreibung = text("txtDaten", 3, 255);
    beschreibung->setMultiLine(true);
    beschreibung->setFixedHeight(60);
    row(2, 0, QStringLiteral("lblDaten(3)"), beschreibung, 3);
    // The index serves as the pair number too: txtDatum(0), valid from, goes left, and
    // txtDatum(1), valid to, goes right in the same row.
    for (int i : { 0, 1 }) {
        auto* datum = text("txtDatum", i, 10);
        datum->setFormat(ui::TextFormat::Date);
        row(3, i, ui::controlName(QStringLiteral("lblDatum"), i), datum);
    }
    row(4, 0, QStringLiteral("lblWahrung"), ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbWahrung")));
    // Spans the three columns from 1 on, so the long caption does not widen the first field
    // column.
    grid->addWidget(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkNaturalJN")), 5, 1, 1, 3);
    grid->addWidget(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkSperreJN")), 6, 1);
    // Box 1, the lock date, is disabled and stands below its check box, out of index order.
    auto* sperre = text("txtDaten", 1, 30);
    sperre->setEnabled(false);
    row(7, 0, QStringLiteral("lblDaten(1)"), sperre);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(8, 1);
}

void tabPreislistenkopf::retranslateUi()
{
    const auto set = [this](const char* name, const char* caption) {
        ui::setCaption(ui::findControl(this, QString::fromLatin1(name)), QString::fromUtf8(caption));
    };
    set("lblDaten(0)", "Preislisten-ID:");
    set("lblMandanten", "Mandant-ID:");
    set("lblDaten(2)", "Preisliste:");
    set("lblDaten(3)", "Beschreibung:");
    set("lblDatum(0)", "Gültig von:");
    set("lblDatum(1)", "Gültig bis:");
    set("lblWahrung", "Währung:");
    set("chkNaturalJN", "Naturalpreisliste (J/N)");
    set("chkSperreJN", "Sperre");
    set("lblDaten(1)", "Datum Sperre:");
}

} // namespace tarvik::articles
