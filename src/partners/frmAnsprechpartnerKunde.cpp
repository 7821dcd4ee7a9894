#include "partners/frmAnsprechpartnerKunde.h"

#include "services/frame/Fields.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

using namespace services::frame;
using S = Storage;
using E = Empty;

WindowSettings frmAnsprechpartnerKunde::Einstellungen()
{
    WindowSettings w = Unterfenster::Grundeinstellungen(
        "AnsprechpartnerKunde", "AnsprechpartnerID", "AnSK", "Fehler beim Speichern der Ansprechpartner Kunde");
    w.fields = {
        Unterfenster::Besitzerfeld("cmbKunden", "KundenID"),
        field::binding(QStringLiteral("cmbAbteilungen"), QStringLiteral("AbteilungID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("Name1")).required(),
        field::binding(QStringLiteral("txtDaten(3)"), QStringLiteral("Namenszusatz")),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Telefon")).required(),
        field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("Telefax"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("Email"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(7)"), QStringLiteral("Bemerkungen"), S::Text, E::EmptyText),
    };
    return w;
}

frmAnsprechpartnerKunde::frmAnsprechpartnerKunde(const WindowContext& context)
    : Unterfenster(context, [] {
        Beschreibung b;
        b.name = QStringLiteral("frmAnsprechpartnerKunde");
        b.settings = Einstellungen();
        b.besitzerSpalten = { { QStringLiteral("KundenID"), QStringLiteral("schluessel") } };
        b.besitzerCombo = QStringLiteral("cmbKunden");
        b.besitzerKey = QStringLiteral("Kunden");
        b.besitzerProzedur = QStringLiteral("zrp_Kunden");
        b.combos = { { QStringLiteral("Abteilungen"), QStringLiteral("zrp_Abteilungen") } };
        b.aufbau = [](Raster& r) { AnsprechpartnerAufbauen(r, "cmbKunden", "Kunde:"); };
        b.mail = { QStringLiteral("txtDaten(6)") };
        return b;
    }())
{
}

} // namespace tarvik::partners
