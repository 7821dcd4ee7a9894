/*
 * Builds the tab for a container's names in other languages: a frame with the language choice and
 * two text boxes, and below it the list of entries. setupUi names the controls and retranslateUi
 * looks them up by name to caption them, so setupUi has to come first.
 */
#include "articles/tabGebindeFremdsprache.h"

#include "articles/Fenster.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::articles {

void tabGebindeFremdsprache::setupUi()
{
    auto* grid = new QGridLayout(this);
    auto* frame = ui::makeControl<ui::Frame>(this, QStringLiteral("frmSpracheneinstellungen"));
    // The frame has a layout of its own; the outer grid places just the frame and the list.
    auto* inner = new QGridLayout(frame);
    inner->addWidget(fenster::label(frame, QStringLiteral("lblSprache")), 0, 0);
    inner->addWidget(ui::makeControl<ui::LookupCombo>(frame, QStringLiteral("cmbSprache")), 0, 1);
    // Index 0 is the short name and 1 the description. Both are limited to 50 characters, but only
    // 1 is multi-line. Row 0 holds the language, hence 1 + i: rows 1 and 2.
    for (int i : { 0, 1 }) {
        auto* box = ui::makeControl<ui::TextBox>(frame, QStringLiteral("txtGebindeSprache"), i);
        box->setMaxLength(50);
        if (i == 1) {
            box->setMultiLine(true);
            box->setMinimumHeight(50);
        }
        inner->addWidget(fenster::label(frame, ui::controlName(QStringLiteral("lblGebindeSprache"), i)), 1 + i, 0, Qt::AlignTop);
        inner->addWidget(box, 1 + i, 1);
    }
    inner->setColumnStretch(1, 1);
    grid->addWidget(frame, 0, 0);
    auto* list = ui::makeControl<ui::ListView>(this, QStringLiteral("lvView"));
    fenster::SpaltenAnlegen(*list,
        { { QStringLiteral("Sprache"), 1500 }, { QStringLiteral("Gebinde"), 2200 }, { QStringLiteral("Beschreibung"), 3000 } });
    grid->addWidget(list, 1, 0);
    grid->setRowStretch(1, 1);
}

void tabGebindeFremdsprache::retranslateUi()
{
    const auto set = [this](const char* name, const char* caption) {
        ui::setCaption(ui::findControl(this, QString::fromLatin1(name)), QString::fromUtf8(caption));
    };
    set("frmSpracheneinstellungen", "Spracheneinstellungen");
    set("lblSprache", "Sprache:");
    set("lblGebindeSprache(0)", "Fremdsprache (kurz):");
    set("lblGebindeSprache(1)", "Beschreibung:");
}

} // namespace tarvik::articles
