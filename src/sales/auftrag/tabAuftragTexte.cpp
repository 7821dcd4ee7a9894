#include "partners/common/Aufbau.h"
#include "sales/auftrag/AuftragTabs.h"
#include "ui/TextBox.h"

namespace tarvik::sales {

tabAuftragTexte::tabAuftragTexte()
    : AuftragTab(QStringLiteral("tabAuftragTexte"), QStringLiteral("Auftrag,- und Packschein-Texte"))
{
}

// The document texts of the order confirmation (txtDaten(24), (25)) and the packing slip ((26),
// (27)); F2 and F3 in them open the text pickers.
void tabAuftragTexte::aufbauen()
{
    partners::Raster& auftrag = rahmen(QStringLiteral("frmTexteAuftrag"), QStringLiteral("Auftrag"), 0, 0);
    auftrag.text(24, QStringLiteral("Kopftext:"))->setMultiLine(true);
    auftrag.text(25, QStringLiteral("Fusstext:"))->setMultiLine(true);
    partners::Raster& packschein = rahmen(QStringLiteral("frmTextePackschein"), QStringLiteral("Packschein"), 1, 0);
    packschein.text(26, QStringLiteral("Kopftext:"))->setMultiLine(true);
    packschein.text(27, QStringLiteral("Fusstext:"))->setMultiLine(true);
}

} // namespace tarvik::sales
