/*
 * Builds the page for the head and foot texts of the delivery note and the invoice, as two frames
 * one above the other, each with two multi-line boxes.
 */
#include "partners/common/Aufbau.h"
#include "sales/auftrag/AuftragTabs.h"
#include "ui/TextBox.h"

namespace tarvik::sales {

tabLieferscheinTexte::tabLieferscheinTexte()
    : AuftragTab(QStringLiteral("tabLieferscheinTexte"), QStringLiteral("Lieferschein,- und Rechnungs-Texte"))
{
}

// The document texts of the delivery note (txtDaten(28), (29)) and the invoice ((30), (31)).
void tabLieferscheinTexte::aufbauen()
{
    partners::Raster& liefer = rahmen(QStringLiteral("frmTexteLieferschein"), QStringLiteral("Lieferschein"), 0, 0);
    liefer.text(28, QStringLiteral("Kopftext:"))->setMultiLine(true);
    liefer.text(29, QStringLiteral("Fusstext:"))->setMultiLine(true);
    // The indices follow on from the delivery note's; the order and packing slip texts hold 24 to
    // 27 on their own tab.
    partners::Raster& rechnung = rahmen(QStringLiteral("frmTexteRechnung"), QStringLiteral("Rechnung"), 1, 0);
    rechnung.text(30, QStringLiteral("Kopftext:"))->setMultiLine(true);
    rechnung.text(31, QStringLiteral("Fusstext:"))->setMultiLine(true);
}

} // namespace tarvik::sales
