#pragma once

#include "warehouse/posting/modBuchungserfassung.h"

#include <QList>
#include <QString>

namespace tarvik::ui {
class LookupCombo;
} // namespace tarvik::ui

namespace tarvik::warehouse {

// How a window shows the charges of an article: the caption and width of the charge column and
// the column shown in the box (1: the charge, 2: its expiry date).
struct Chargenspalten {
    QString caption = QStringLiteral("Charge");
    int breite = 1500;
    int anzeige = 1;
};

// Puts the charges of an article into a lookup combo in place of what it held: the charge (the
// bound value), its expiry date and the supplier's charge (hidden), the cells named "Charge",
// "Verfalldatum" and "ChargeLieferant".
void ChargenFuellen(
    ui::LookupCombo& combo, const QList<modBuchungserfassung::Charge>& chargen, const Chargenspalten& spalten = {});

} // namespace tarvik::warehouse
