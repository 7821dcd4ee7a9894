/*
 * Describes the window for a customer's delivery addresses and leaves its running to the base
 * class Unterfenster. Einstellungen() binds the controls to the columns, and the constructor hands
 * over a Beschreibung with the owner, the combo boxes and a function that builds the controls. The
 * two parts meet through the control names and the numbers of the txtDaten boxes, so they have to
 * be changed together.
 */
#include "partners/frmKundenLieferadressen.h"

#include "services/frame/Fields.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

using namespace services::frame;
using S = Storage;
using E = Empty;

WindowSettings frmKundenLieferadressen::Einstellungen()
{
    WindowSettings w = Unterfenster::Grundeinstellungen(
        "KundenLieferadressen", "LieferadressID", "KdLa", "Fehler beim Speichern der Lieferadressen des Kunden");
    QList<FieldBinding> f { Unterfenster::Besitzerfeld("cmbKunden", "KundenID"),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("Name1")).required(),
        field::binding(QStringLiteral("txtDaten(3)"), QStringLiteral("Namenszusatz"), S::Text, E::EmptyText).required(),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Strasse"), S::Text, E::EmptyText).required(),
        field::binding(QStringLiteral("cmbLaender"), QStringLiteral("LandID"), S::Lookup).required(), PostleitzahlFeld(),
        field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("ORT"), S::Text, E::EmptyText).required() };
    // The order counts: the position of a column decides its text box in the loop below.
    const char* spalten[] = { "Postfach", "Telefon1", "Telefon2", "Telefon3", "Telefax1", "Telefax2", "Telefax3", "Email",
        "Internet", "Bemerkungen" };
    // Entry i belongs to txtDaten(6 + i): 0 gives txtDaten(6) for Postfach, 9 gives txtDaten(15)
    // for Bemerkungen. Entry 1, Telefon1, is the one required field among them.
    for (int i = 0; i < 10; ++i)
        f.append(field::binding(
            ui::controlName(QStringLiteral("txtDaten"), 6 + i), QString::fromLatin1(spalten[i]), S::Text, E::EmptyText)
                     .required(i == 1));
    w.fields = f;
    return w;
}

frmKundenLieferadressen::frmKundenLieferadressen(const WindowContext& context)
    : Unterfenster(context, [] {
        // The base class takes the description in its constructor, so it is put together in a
        // lambda called on the spot. The window does not exist yet, which is why nothing here may
        // use its members.
        Beschreibung b;
        b.name = QStringLiteral("frmKundenLieferadressen");
        b.settings = Einstellungen();
        b.besitzerSpalten = { { QStringLiteral("KundenID"), QStringLiteral("schluessel") } };
        b.besitzerCombo = QStringLiteral("cmbKunden");
        b.besitzerKey = QStringLiteral("Kunden");
        b.besitzerProzedur = QStringLiteral("zrp_Kunden");
        b.besitzerWechselbar = true;
        b.combos = { { QStringLiteral("Laender"), QStringLiteral("zrp_Laender") } };
        b.ort = QStringLiteral("txtDaten(5)");
        b.strasse = QStringLiteral("txtDaten(4)");
        b.aufbau = [](Raster& r) {
            // The number of the address is shown but cannot be typed over.
            r.text(0, QStringLiteral("Lieferadresse:"), 10)->setLocked(true);
            r.combo(QStringLiteral("cmbMandanten"), QStringLiteral("Mandant:"), 1);
            r.combo(QStringLiteral("cmbKunden"), QStringLiteral("Kunden:"));
            r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"), 1);
            r.text(2, QStringLiteral("Name:"), 100);
            r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
            r.text(3, QStringLiteral("Namenszusatz:"), 100);
            r.text(4, QStringLiteral("Strasse:"), 150, 1);
            r.combo(QStringLiteral("cmbLaender"), QStringLiteral("Land:"));
            r.combo(QStringLiteral("cmbPLZ"), QStringLiteral("PLZ:"), 1);
            r.text(5, QStringLiteral("Ort:"), 50);
            r.button(QStringLiteral("cmdMap"), QStringLiteral("Route planen"), 1);
            const char* texte[] = {
                "Postfach:", "Telefon1:", "Telefon2:", "Telefon3:", "Telefax1:", "Telefax2:", "Telefax3:", "EMail:", "Internet:"
            };
            // Makes txtDaten(6) to txtDaten(14), in the order of the columns in Einstellungen().
            // The remainder i % 2 places them in the left and right column by turns.
            for (int i = 0; i < 9; ++i)
                r.text(6 + i, QString::fromLatin1(texte[i]), 50, i % 2);
            // Number 15 is the tenth column, kept out of the loop because it has several lines.
            r.text(15, QStringLiteral("Bemerkungen:"), 0, 1)->setMultiLine(true);
        };
        return b;
    }())
{
}

} // namespace tarvik::partners
