/*
 * Lays out the first tab of terms, mostly combos for the customer's sales defaults. It only
 * creates the controls; no list is filled and no value loaded here. The order of the calls is the
 * order on the tab, and a trailing 1 puts a control into the right-hand column.
 */
#include "partners/kunden/KundenTabs.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

tabKonditionen1::tabKonditionen1()
    : KundenTab(QStringLiteral("tabKonditionen1"), QStringLiteral("Konditionen 1"))
{
}

void tabKonditionen1::aufbauen(Raster& r)
{
    // The index is one less than the tab's position: tab 1 passes 0 and gets lblDaten(100).
    kopfzeile(r, 0);
    r.combo(QStringLiteral("cmbKundenarten"), QStringLiteral("Kundenart:"));
    r.combo(QStringLiteral("cmbKundengruppen"), QStringLiteral("Kundengruppe:"), 1);
    r.combo(QStringLiteral("cmbVersandarten"), QStringLiteral("Versandart:"));
    r.combo(QStringLiteral("cmbAuftragsarten"), QStringLiteral("Auftragsart:"), 1);
    r.combo(QStringLiteral("cmbTourSpeditionen"), QStringLiteral("Tour / Spedition:"));
    r.combo(QStringLiteral("cmbLiefertermintexte"), QStringLiteral("Liefertermin:"), 1);
    r.combo(QStringLiteral("cmbLieferbedingungen"), QStringLiteral("Lieferbedingung:"));
    r.combo(QStringLiteral("cmbZahlungsarten"), QStringLiteral("Zahlungsart:"), 1);
    r.combo(QStringLiteral("cmbZahlungsbedingungen"), QStringLiteral("Zahlungsbedingung:"));
    r.combo(QStringLiteral("cmbSprache"), QStringLiteral("Sprache:"), 1);
    r.combo(QStringLiteral("cmbWahrung"), QStringLiteral("Währung:"));
    r.combo(QStringLiteral("cmbAussendienst"), QStringLiteral("Aussendienst:"), 1);
    r.combo(QStringLiteral("cmbVerbaende"), QStringLiteral("Verband:"));
    r.check(QStringLiteral("chkUmsatzsteuerJN"), QStringLiteral("USt.-Pflicht"), 1);
    r.text(14, QStringLiteral("USt-Nummer:"), 50);
    // In text() the column is the fourth argument, after the 15; for combo() and check() it is the
    // third.
    r.text(15, QStringLiteral("Kredit-Limit:"), 15, 1)->setFormat(ui::TextFormat::Currency);
    r.text(16, QStringLiteral("Kundeninfo:"), 255)->setMultiLine(true);
}

} // namespace tarvik::partners
