/*
 * Builds and captions the tab for one container: its texts, its amounts each paired with a unit or
 * currency box, and the lock. setupUi creates the controls under fixed names, and retranslateUi
 * finds them again by those names, so it must run after setupUi and a renamed control must change
 * in both.
 */
#include "articles/tabGebinde.h"

#include "articles/Fenster.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::articles {

void tabGebinde::setupUi()
{
    auto* grid = new QGridLayout(this);
    // Each logical column c takes two grid columns, label then field: c = 1 gives 2 and 3. The
    // span counts grid columns, so a field at c = 0 with span 3 covers 1 to 3 and leaves no room
    // for a pair at c = 1.
    const auto row = [this, grid](int r, int c, const QString& labelName, QWidget* w, int span = 1) {
        grid->addWidget(fenster::label(this, labelName), r, c * 2, fenster::labelAusrichtung(w));
        grid->addWidget(w, r, c * 2 + 1, 1, span);
    };
    const auto text = [this](int index, int maxLength) {
        auto* box = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), index);
        box->setMaxLength(maxLength);
        // Boxes 4 to 8 hold amounts, weight and price and align right; the ID box made here is
        // centred afterwards by its caller.
        if (index >= 4)
            box->setAlignment(Qt::AlignRight);
        return box;
    };
    const auto combo = [this](const char* name) { return ui::makeControl<ui::LookupCombo>(this, QString::fromLatin1(name)); };
    auto* id = text(0, 50);
    id->setLocked(true);
    id->setAlignment(Qt::AlignHCenter);
    row(0, 0, QStringLiteral("lblDaten(0)"), id);
    row(1, 0, QStringLiteral("lblDaten(1)"), text(1, 50), 3);
    auto* beschreibung = text(2, 1000);
    beschreibung->setMultiLine(true);
    beschreibung->setFixedHeight(60);
    row(2, 0, QStringLiteral("lblDaten(2)"), beschreibung, 3);
    row(3, 0, QStringLiteral("lblDaten(4)"), text(4, 10));
    row(3, 1, QStringLiteral("lblMengeneinheitB"), combo("cmbMengeneinheitB"));
    row(4, 0, QStringLiteral("lblDaten(5)"), text(5, 10));
    row(4, 1, QStringLiteral("lblMengeneinheitN"), combo("cmbMengeneinheitN"));
    row(5, 0, QStringLiteral("lblDaten(6)"), text(6, 10));
    row(5, 1, QStringLiteral("lblVolumeneinheit"), combo("cmbVolumeneinheit"));
    row(6, 0, QStringLiteral("lblDaten(7)"), text(7, 10));
    row(6, 1, QStringLiteral("lblMengeneinheitG"), combo("cmbMengeneinheitG"));
    row(7, 0, QStringLiteral("lblDaten(8)"), text(8, 10));
    row(7, 1, QStringLiteral("lblWahrung"), combo("cmbWahrung"));
    // Check boxes carry their own caption, so they skip row() and sit in the field column without
    // a label.
    grid->addWidget(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkLeihgebindeJN")), 8, 1);
    grid->addWidget(ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkSperreJN")), 9, 1);
    auto* sperre = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), 3);
    sperre->setEnabled(false);
    // The index is not the position: box 3 stands in row 10, below the lock check box.
    row(10, 0, QStringLiteral("lblDaten(3)"), sperre);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Row 11 holds nothing and takes the spare height, which keeps the rows above together at the
    // top.
    grid->setRowStretch(11, 1);
}

void tabGebinde::retranslateUi()
{
    const auto set = [this](const char* name, const char* caption) {
        ui::setCaption(ui::findControl(this, QString::fromLatin1(name)), QString::fromUtf8(caption));
    };
    set("lblDaten(0)", "Gebinde-ID:");
    set("lblDaten(1)", "Gebinde:");
    set("lblDaten(2)", "Beschreibung:");
    set("lblDaten(3)", "Datum Sperre:");
    set("lblDaten(4)", "Menge (Brutto):");
    set("lblMengeneinheitB", "Mengeneinheit (Brutto):");
    set("lblDaten(5)", "Menge (Netto):");
    set("lblMengeneinheitN", "Mengeneinheit (Netto):");
    set("lblDaten(6)", "Volumen:");
    set("lblVolumeneinheit", "Volumeneinheit:");
    set("lblDaten(7)", "Leergewicht:");
    set("lblMengeneinheitG", "Mengeneinheit:");
    set("lblDaten(8)", "Preis:");
    set("lblWahrung", "Währung:");
    set("chkLeihgebindeJN", "Leihgebinde");
    set("chkSperreJN", "Sperre");
}

} // namespace tarvik::articles
