/*
 * Builds the window for tours and carriers and describes how its rows are stored. Einstellungen()
 * is static, so the table, key and field list exist without a window; the constructor creates the
 * controls and then hands the same settings to the base class. The two halves meet only through
 * control names such as "txtDaten(5)", so an index or combo name changed in one must be changed in
 * the other. The protected overrides fill the combos and adjust the key and the postcode list when
 * a table is opened or a row is shown.
 */
#include "partners/frmTourSpeditionen.h"

#include "core/Session.h"
#include "partners/common/AdressTeile.h"
#include "partners/common/Aufbau.h"
#include "partners/common/modPartner.h"
#include "services/frame/Fields.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

using namespace services::frame;
using S = Storage;
using E = Empty;

WindowSettings frmTourSpeditionen::Einstellungen()
{
    // The key column is TourSpeditionID and its value comes from a number range, which is why the
    // constructor locks text box 0 instead of letting the user type it.
    WindowSettings w = PartnerEinstellungen(QStringLiteral("TourSpeditionen"), QStringLiteral("TourSpeditionID"),
        QStringLiteral("TourS"), KeyBinding::Mode::NumberRange, 36, QStringLiteral("Fehler beim Speichern der Tour,-Spedition"));
    // Tours are shared: their numbers come from the one installation-wide range (client 0),
    // drawn once by the save.
    w.key.numberRangeClient = 0;
    // Goes with client 0 above: rows are not divided by client company, and the lookup
    // zrp_TourSpeditionen sets no client filter either.
    w.perClient = false;
    // Appended with <<, which keeps whatever PartnerEinstellungen() has already put in the list;
    // an assignment would drop it.
    w.fields << QList<FieldBinding> {
        field::binding(QStringLiteral("cmbBrancheID"), QStringLiteral("BrancheID"), S::Lookup).required(),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("Name1")).required(),
        field::binding(QStringLiteral("txtDaten(3)"), QStringLiteral("Namenszusatz"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Strasse"), S::PlainText).required(),
        field::binding(QStringLiteral("cmbLaender"), QStringLiteral("LandID"), S::Lookup).required(),
        PostleitzahlFeld(),
        field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("ORT")).required(),
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("Postfach"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(7)"), QStringLiteral("Telefon"), S::Text, E::EmptyText).required(),
        field::binding(QStringLiteral("txtDaten(8)"), QStringLiteral("Telefax"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(9)"), QStringLiteral("Email"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(10)"), QStringLiteral("Web"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("cmbBLZ"), QStringLiteral("BLZID"), S::Lookup).required(),
        field::binding(QStringLiteral("txtDaten(11)"), QStringLiteral("Konto")),
        field::binding(QStringLiteral("txtDaten(12)"), QStringLiteral("Bemerkungen"), S::Text, E::EmptyText),
    };
    return w;
}

frmTourSpeditionen::frmTourSpeditionen(const WindowContext& context)
    : PartnerFenster(QStringLiteral("frmTourSpeditionen"), context)
{
    // The first argument of text() is the index in the bound name: text(7, ...) makes the
    // telephone box that Einstellungen() binds as txtDaten(7). Town, street and country have no
    // line of their own here because AdresseAufbauen() creates them.
    auto* inhalt = new Seite(QStringLiteral("fraTour"), QString(), [](Raster& r) {
        r.text(0, QStringLiteral("Tour,-Spedition-ID:"), 10)->setLocked(true);
        r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"), 1);
        r.combo(QStringLiteral("cmbAnreden"), QStringLiteral("Anrede:"));
        r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
        r.combo(QStringLiteral("cmbBrancheID"), QStringLiteral("Branche:"));
        AdresseAufbauen(r, { .ortLaenge = 50, .erste = 1 });
        r.text(7, QStringLiteral("Telefon:"), 50, 1);
        r.text(8, QStringLiteral("Telefax:"), 50);
        r.text(9, QStringLiteral("EMail:"), 100, 1);
        r.text(10, QStringLiteral("Internet:"), 100);
        r.combo(QStringLiteral("cmbBLZ"), QStringLiteral("BLZ:"), 1);
        r.text(11, QStringLiteral("Konto:"), 30);
        r.text(12, QStringLiteral("Bemerkungen:"), 255, 1)->setMultiLine(true);
    });
    // The controls are built and placed before the settings and the address helper, which both
    // refer to them by name.
    inhalt->setupUi();
    Anordnen(inhalt);
    setSettings(Einstellungen());
    // The helper is told which boxes hold the town (5) and the street (4); the three remaining
    // names stay empty for this window.
    setAdressTeile(new AdressTeile(*this, { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(4)"), {}, {}, {} }));
}

void frmTourSpeditionen::KomboboxenFuellen(bool bolAnlegen)
{
    // The flag is passed on only here; the salutations below are filled the same way whatever its
    // value.
    KomboboxenNeuFuellen(bolAnlegen, { { "Branchen", "zrp_Branchen" }, { "Laender", "zrp_Laender" } });
    Kombobox2NeuFuellen("cmbAnreden", "zrp_Anreden", "Verkauf");
}

void frmTourSpeditionen::NachTabelleOeffnen(bool bolAnlegen)
{
    // The key is locked on each opening, while the postcode list is filled here only when
    // bolAnlegen is set.
    SchluesselSperren();
    if (bolAnlegen)
        adressTeile()->PostleitzahlenFuellen();
}

void frmTourSpeditionen::NachAnzeigen()
{
    GespeicherteAdresseZeigen(true);
}

} // namespace tarvik::partners
