#include "partners/frmAnsprechpartnerLieferant.h"

#include "services/frame/Fields.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

using namespace services::frame;
using S = Storage;
using E = Empty;

WindowSettings frmAnsprechpartnerLieferant::Einstellungen()
{
    WindowSettings w = Unterfenster::Grundeinstellungen(
        "AnsprechpartnerLieferant", "AnsprechpartnerID", "AnLi", "Fehler beim Speichern der Ansprechpartner Lieferant");
    w.fields = {
        Unterfenster::Besitzerfeld("cmbLieferanten", "LieferantID"),
        field::binding(QStringLiteral("cmbAbteilungen"), QStringLiteral("AbteilungID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("Name1")).required(),
        field::binding(QStringLiteral("txtDaten(3)"), QStringLiteral("Namenszusatz"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Telefon"), S::Text, E::EmptyText).required(),
        field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("Telefax"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("Email"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(7)"), QStringLiteral("Bemerkungen"), S::Text, E::EmptyText),
    };
    return w;
}

frmAnsprechpartnerLieferant::frmAnsprechpartnerLieferant(const WindowContext& context)
    : Unterfenster(context, [] {
        Beschreibung b;
        b.name = QStringLiteral("frmAnsprechpartnerLieferant");
        b.settings = Einstellungen();
        b.besitzerSpalten = { { QStringLiteral("LieferantID"), QStringLiteral("schluessel") } };
        b.besitzerCombo = QStringLiteral("cmbLieferanten");
        b.besitzerKey = QStringLiteral("Lieferanten");
        b.besitzerProzedur = QStringLiteral("zrp_Lieferanten");
        b.combos = { { QStringLiteral("Abteilungen"), QStringLiteral("zrp_Abteilungen") } };
        b.aufbau = [](Raster& r) { AnsprechpartnerAufbauen(r, "cmbLieferanten", "Lieferant:"); };
        b.mail = { QStringLiteral("txtDaten(6)") };
        return b;
    }())
{
}

} // namespace tarvik::partners
