#pragma once

#include "services/frame/TabPage.h"
#include "ui/Controls.h"

#include <QString>

// The tabs of the purchase order window frmBestellung: their controls with the system's names.
namespace tarvik::purchasing::bestellung {

// A control of a tab by its system name (and index in its array).
template <typename Control> Control* neu(QWidget* owner, const char* name, int index = -1)
{
    return ui::makeControl<Control>(owner, QString::fromLatin1(name), index);
}

// A tab of the window: its controls made by setupUi, no texts of its own to translate.
#define TARVIK_BESTELLUNG_TAB(Klasse, Titel)                                                                                     \
    class Klasse : public services::frame::TabPage {                                                                             \
    public:                                                                                                                      \
        Klasse()                                                                                                                 \
            : TabPage(QStringLiteral(#Klasse))                                                                                   \
        {                                                                                                                        \
        }                                                                                                                        \
        void setupUi() override;                                                                                                 \
        void retranslateUi() override { }                                                                                        \
        QString caption() const override { return QString::fromUtf8(Titel); }                                                    \
    };

TARVIK_BESTELLUNG_TAB(tabKopf, "Bestellkopf") // 0: supplier, delivery address, contacts, terms, order date
TARVIK_BESTELLUNG_TAB(tabPositionen, "Positionen") // 1: the position fields and their buttons
TARVIK_BESTELLUNG_TAB(tabUebersicht, "Übersicht") // 2: the positions list and its sums
TARVIK_BESTELLUNG_TAB(tabTexte, "Kopf,- Fusstext / Bemerkung") // 3: the head, foot and remark texts

#undef TARVIK_BESTELLUNG_TAB

} // namespace tarvik::purchasing::bestellung
