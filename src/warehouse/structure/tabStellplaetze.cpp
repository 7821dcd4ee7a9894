#include "warehouse/structure/tabStellplaetze.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::warehouse {

void tabStellplaetze::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    auto* liste = ui::makeControl<ui::ListView>(this, QStringLiteral("lvStellplaetze"));
    liste->setCheckBoxes(true);
    const std::pair<const char*, int> spalten[] = { { "Platz", 1500 }, { "G.", 450 }, { "F.", 450 }, { "E.", 450 }, { "L.", 600 },
        { "H.", 600 }, { "B.", 600 }, { "PID", 0 }, { "Pack.", 1200 }, { "MID", 0 }, { "ME.", 900 }, { "Gesperrt", 900 },
        { "Datum Sperre", 1600 }, { "Inventur", 900 }, { "Datum In.", 1600 },
        // kept for the fields, not shown
        { "frei", 0 }, { "belegt", 0 }, { "max", 0 }, { "misch", 0 } };
    for (const auto& [titel, breite] : spalten)
        liste->addColumn(QString::fromUtf8(titel), breite);
    layout->addWidget(liste, 1);
    auto* frame = ui::makeControl<ui::Frame>(this, QStringLiteral("frmStellplatz"));
    auto* grid = new QGridLayout(frame);
    const int felder[] = { 16, 19, 20, 21, 17, 22, 23, 24, 25, 26, 27 };
    int n = 0;
    for (int i : felder) {
        grid->addWidget(ui::makeControl<QLabel>(frame, QStringLiteral("lblDaten"), i), n % 4, (n / 4) * 2);
        auto* box = ui::makeControl<ui::TextBox>(frame, QStringLiteral("txtDaten"), i);
        box->setMaximumWidth(i == 16 || i == 17 ? 160 : 100);
        grid->addWidget(box, n % 4, (n / 4) * 2 + 1);
        ++n;
    }
    grid->addWidget(ui::makeControl<QLabel>(frame, QStringLiteral("lblDaten"), 28), 0, 6);
    grid->addWidget(ui::makeControl<ui::LookupCombo>(frame, QStringLiteral("cmbPackmittelID")), 0, 7);
    grid->addWidget(ui::makeControl<QLabel>(frame, QStringLiteral("lblDaten"), 29), 1, 6);
    grid->addWidget(ui::makeControl<ui::LookupCombo>(frame, QStringLiteral("cmbMengeneinheit")), 1, 7);
    grid->addWidget(ui::makeControl<ui::CheckBox>(frame, QStringLiteral("chkSperreStellplatzJN")), 2, 7);
    grid->addWidget(ui::makeControl<ui::CheckBox>(frame, QStringLiteral("chkMischstellplatzJN")), 3, 7);
    ui::findControl<ui::TextBox>(frame, QStringLiteral("txtDaten(16)"))->setLocked(true);
    ui::findControl<ui::TextBox>(frame, QStringLiteral("txtDaten(17)"))->setEnabled(false);
    for (const char* name : { "txtDaten(25)", "txtDaten(26)" })
        ui::findControl<ui::TextBox>(frame, QString::fromLatin1(name))->setLocked(true);
    layout->addWidget(frame);
}

void tabStellplaetze::retranslateUi()
{
    const std::pair<const char*, const char*> texte[] = { { "frmStellplatz", "Stellplatz" }, { "lblDaten(16)", "Stellplatz:" },
        { "lblDaten(17)", "Datum Sperre:" }, { "lblDaten(19)", "Gang:" }, { "lblDaten(20)", "Fach:" },
        { "lblDaten(21)", "Ebene:" }, { "lblDaten(22)", "Länge:" }, { "lblDaten(23)", "Höhe:" }, { "lblDaten(24)", "Breite:" },
        { "lblDaten(25)", "Gewicht (frei):" }, { "lblDaten(26)", "Gewicht (belegt):" }, { "lblDaten(27)", "Gewicht (max):" },
        { "lblDaten(28)", "Packart:" }, { "lblDaten(29)", "Mengeneinheit:" }, { "chkSperreStellplatzJN", "Sperre" },
        { "chkMischstellplatzJN", "Mischstellplatz (J/N):" } };
    for (const auto& [name, text] : texte)
        ui::setCaption(ui::findControl(this, QString::fromUtf8(name)), QString::fromUtf8(text));
}

} // namespace tarvik::warehouse
