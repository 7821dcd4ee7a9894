/*
 * Rebuilds a combo from a list of charges, setting up its columns anew before it adds the rows.
 */
#include "warehouse/posting/Chargenkombo.h"

#include "ui/LookupCombo.h"

namespace tarvik::warehouse {

void ChargenFuellen(ui::LookupCombo& combo, const QList<modBuchungserfassung::Charge>& chargen, const Chargenspalten& spalten)
{
    combo.clear();
    combo.addColumn(spalten.caption, spalten.breite, QStringLiteral("Charge"));
    combo.addColumn(QStringLiteral("Verfalldatum"), 1500);
    combo.addColumn(QStringLiteral("ChargeLieferant"), 0);
    // Stays the charge whichever column the box displays, so a combo showing expiry dates still
    // yields a charge.
    combo.setBoundColumn(1);
    combo.setDisplayColumn(spalten.anzeige);
    combo.setAutoComplete(true);
    for (const modBuchungserfassung::Charge& c : chargen)
        combo.addRow({ c.charge, c.verfalldatum.isValid() ? c.verfalldatum.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
            c.chargeLieferant });
}

} // namespace tarvik::warehouse
