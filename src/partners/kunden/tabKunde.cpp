#include "partners/kunden/KundenTabs.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

tabKunde::tabKunde() : KundenTab(QStringLiteral("tabKunde"), QStringLiteral("Kunde")) {}

void tabKunde::aufbauen(Raster& r)
{
    r.text(0, QStringLiteral("Kunden-Nr:"), 10);
    r.check(QStringLiteral("chkNummer"), QStringLiteral("automatisch"), 1);
    r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"));
    r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
    r.combo(QStringLiteral("cmbAnreden"), QStringLiteral("Anrede:"));
    r.combo(QStringLiteral("cmbBrancheID"), QStringLiteral("Branche:"), 1);
    r.text(2, QStringLiteral("Name:"), 100);
    r.text(3, QStringLiteral("Namenszusatz:"), 100, 1);
    r.text(4, QStringLiteral("Strasse:"), 150);
    r.combo(QStringLiteral("cmbLaender"), QStringLiteral("Land:"), 1);
    r.combo(QStringLiteral("cmbPLZ"), QStringLiteral("PLZ:"));
    r.text(5, QStringLiteral("Ort:"), 150, 1);
    r.button(QStringLiteral("cmdMap"), QStringLiteral("Route planen"));
    r.text(6, QStringLiteral("Postfach:"), 50, 1);
    r.text(7, QStringLiteral("Telefon1:"), 50);
    r.text(8, QStringLiteral("Telefon2:"), 50, 1);
    r.text(9, QStringLiteral("Telefax1:"), 50);
    r.text(10, QStringLiteral("Telefax2:"), 50, 1);
    r.text(11, QStringLiteral("EMail:"), 100);
    r.text(12, QStringLiteral("Internet:"), 100, 1);
}

} // namespace tarvik::partners
