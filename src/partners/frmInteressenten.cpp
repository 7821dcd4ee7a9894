/*
 * Builds the maintenance window for prospects, from the binding of controls to columns up to the
 * last change of a row before it is written. Einstellungen() names the controls and the
 * constructor creates them, so both must use the same strings. Two check boxes steer other fields:
 * SperrenNachHaekchen() derives the locks from them after opening, after a record is shown and
 * after a click, and Pflichtfelder() reads the bookkeeping one for its list. The key in
 * txtDaten(0) is copied to both debtor boxes while it is typed and passed on once more by
 * VorSpeichern().
 */
#include "partners/frmInteressenten.h"

#include "core/Session.h"
#include "db/TableCursor.h"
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

#include <QLabel>

namespace tarvik::partners {

using namespace services::frame;
using S = Storage;
using E = Empty;

WindowSettings frmInteressenten::Einstellungen()
{
    // The key is typed or drawn from a number range, and chkNummer holds that choice. This is why
    // Pflichtfelder() and Pruefen() treat the key box differently from case to case.
    WindowSettings w
        = PartnerEinstellungen(QStringLiteral("Interessenten"), QStringLiteral("InteressentenID"), QStringLiteral("Inter"),
            KeyBinding::Mode::TypedOrNumberRange, 2, QStringLiteral("Fehler beim Speichern des Interessenten"));
    w.searchKey = QStringLiteral("Interessenten");
    w.tabControl = QStringLiteral("tabInteressenten");
    w.fields << field::binding(QStringLiteral("cmbBrancheID"), QStringLiteral("BrancheID"), S::Lookup, E::Zero);
    // The list after this starts at txtDaten(6); the name and address boxes 2 to 5, which
    // NachAnzeigen() reads for its heading, are not bound in it.
    w.fields << AdressFelder();
    // The number in txtDaten(n) is the first argument of r.text() in the constructor: 13 is bound
    // to Konto here and r.text(13, ...) makes its box. A renumbering has to reach both places and
    // the literals in the methods below.
    w.fields << QList<FieldBinding> {
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("Postfach")),
        field::binding(QStringLiteral("txtDaten(7)"), QStringLiteral("Telefon1"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(8)"), QStringLiteral("Telefon2")),
        field::binding(QStringLiteral("txtDaten(9)"), QStringLiteral("Telefax1")),
        field::binding(QStringLiteral("txtDaten(10)"), QStringLiteral("Telefax2")),
        field::binding(QStringLiteral("txtDaten(11)"), QStringLiteral("Email")),
        field::binding(QStringLiteral("txtDaten(12)"), QStringLiteral("Internet")),
        field::binding(QStringLiteral("cmbBLZ"), QStringLiteral("BLZID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(13)"), QStringLiteral("Konto"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("cmbVerbaende"), QStringLiteral("VerbandID"), S::Lookup),
        field::binding(QStringLiteral("cmbVersandarten"), QStringLiteral("VersandartID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbSprache"), QStringLiteral("SpracheID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbWahrung"), QStringLiteral("WaehrungsID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbTourSpeditionen"), QStringLiteral("TourSpeditionID"), S::Lookup).required(),
        field::binding(QStringLiteral("chkUmsatzsteuerJN"), QStringLiteral("UmsatzSteuerJN"), S::Flag),
        field::binding(QStringLiteral("txtDaten(14)"), QStringLiteral("UStNr"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("cmbZahlungsarten"), QStringLiteral("ZahlungsartID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbZahlungsbedingungen"), QStringLiteral("ZahlungsbedingungID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbLieferbedingungen"), QStringLiteral("LieferbedingungID"), S::Lookup, E::Zero)
            .required(),
        field::binding(QStringLiteral("cmbAussendienst"), QStringLiteral("AussendienstID"), S::Lookup),
        field::binding(QStringLiteral("chkFibuUebergabeJN"), QStringLiteral("UebergabeFibuJN"), S::Flag),
        field::binding(QStringLiteral("txtDaten(15)"), QStringLiteral("DebitorFibu"), S::PlainText).fixedInEdit().numberChecked(),
        field::binding(QStringLiteral("txtDaten(16)"), QStringLiteral("Rechnungsdebitor"), S::PlainText)
            .fixedInEdit()
            .numberChecked(),
        field::binding(QStringLiteral("cmbErloeskonto"), QStringLiteral("ErloeskontoID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(17)"), QStringLiteral("Interessenteninfo"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(18)"), QStringLiteral("DokumentenCode"), S::Text, E::EmptyText),
    };
    return w;
}

frmInteressenten::frmInteressenten(const WindowContext& context)
    : PartnerFenster(QStringLiteral("frmInteressenten"), context)
{
    // The name has to equal w.tabControl in Einstellungen().
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("tabInteressenten"));
    setSettings(Einstellungen());
    addTabPage(new Seite(QStringLiteral("tabInteressent"), QStringLiteral("Interessent"), [](Raster& r) {
        NummernkopfAufbauen(r, QStringLiteral("Interessenten-Nr:"));
        AdresseAufbauen(r);
        KontaktAufbauen(r, 30, 50);
        r.combo(QStringLiteral("cmbBLZ"), QStringLiteral("BLZ:"));
        r.text(13, QStringLiteral("Konto:"), 30, 1);
    }));
    addTabPage(new Seite(QStringLiteral("tabKonditionen"), QStringLiteral("Konditionen"), [](Raster& r) {
        // Makes the label lblDaten(33), which NachAnzeigen() fills with the heading of the shown
        // prospect.
        r.kopf(QStringLiteral("lblDaten"), 33);
        r.combo(QStringLiteral("cmbSprache"), QStringLiteral("Sprache:"));
        r.combo(QStringLiteral("cmbWahrung"), QStringLiteral("Währung:"), 1);
        r.combo(QStringLiteral("cmbZahlungsarten"), QStringLiteral("Zahlungsart:"));
        r.combo(QStringLiteral("cmbZahlungsbedingungen"), QStringLiteral("Zahlungsbedingung:"), 1);
        r.combo(QStringLiteral("cmbLieferbedingungen"), QStringLiteral("Lieferbedingung:"));
        r.combo(QStringLiteral("cmbVersandarten"), QStringLiteral("Versandart:"), 1);
        r.combo(QStringLiteral("cmbTourSpeditionen"), QStringLiteral("Tour / Spedition:"));
        r.combo(QStringLiteral("cmbAussendienst"), QStringLiteral("Aussendienst:"), 1);
        r.combo(QStringLiteral("cmbVerbaende"), QStringLiteral("Verband:"));
        r.check(QStringLiteral("chkUmsatzsteuerJN"), QStringLiteral("USt.-Pflicht"), 1);
        r.text(14, QStringLiteral("USt-Nummer:"), 50);
        r.check(QStringLiteral("chkFibuUebergabeJN"), QStringLiteral("Übergabe (J/N)"), 1);
        r.text(15, QStringLiteral("Debitor:"), 50);
        r.text(16, QStringLiteral("Rechnungs-Debitor:"), 50, 1);
        r.combo(QStringLiteral("cmbErloeskonto"), QStringLiteral("Erlöskonto:"));
        r.text(18, QStringLiteral("Schlagwort für Dokumenten-Management"), 50, 1);
        r.text(17, QStringLiteral("Interessenten-Info:"), 150)->setMultiLine(true);
    }));
    // From here on controls are fetched by name and used without a null check, so the pages must
    // have been added and laid out before.
    Anordnen(tabs);
    // The first two names are the town and street boxes. The customer window also passes its
    // e-mail and Internet boxes, which stay empty here.
    setAdressTeile(new AdressTeile(*this, { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(4)"), {}, {}, {} }));
    // Both ticks are set before the click handlers are connected, so the start values cannot
    // trigger them.
    control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->setValue(1);
    control<ui::CheckBox>(QStringLiteral("chkUmsatzsteuerJN"))->setValue(1);
    // Typing the key 4711 puts 4711 into both debtor boxes as well. A locked debtor box keeps its
    // text.
    connect(control<ui::TextBox>(QStringLiteral("txtDaten(0)")), &ui::TextBase::textChanged, this, [this](const QString& t) {
        for (const char* n : { "txtDaten(15)", "txtDaten(16)" })
            if (auto* b = control<ui::TextBase>(QString::fromLatin1(n)); b && !b->isLocked())
                b->setText(t);
    });
    connect(control<ui::CheckBox>(QStringLiteral("chkNummer")), &QAbstractButton::clicked, this, [this]() { NummerGeklickt(); });
    // The click arrives after the state has changed, so value() is the new one. With key 4711,
    // ticking writes 4711 into both debtor boxes and unticking empties them; the lock of the
    // revenue account follows last.
    connect(control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN")), &QAbstractButton::clicked, this, [this]() {
        const bool an = control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->value() == 1;
        const QString key = an ? control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text() : QString();
        for (const char* n : { "txtDaten(15)", "txtDaten(16)" })
            control<ui::TextBase>(QString::fromLatin1(n))->setText(key);
        SperrenNachHaekchen();
    });
    connect(control<ui::CheckBox>(QStringLiteral("chkUmsatzsteuerJN")), &QAbstractButton::clicked, this,
        [this]() { SperrenNachHaekchen(); });
}

void frmInteressenten::KomboboxenFuellen(bool bolAnlegen)
{
    // Each pair is a list name and the stored procedure that delivers it. The two calls below name
    // the control itself instead and do not depend on bolAnlegen.
    KomboboxenNeuFuellen(bolAnlegen,
        { { "Branchen", "zrp_Branchen" }, { "Laender", "zrp_Laender" }, { "Währung", "zrp_Waehrung" },
            { "Sprache", "zrp_Sprache" }, { "Erloeskonto", "zrp_Erloeskonto" }, { "Versandarten", "zrp_Versandarten" },
            { "Zahlungsbedingungen", "zrp_Zahlungsbedingungen" }, { "Zahlungsarten", "zrp_Zahlungsarten" },
            { "Verbaende", "zrp_Verbaende" }, { "Lieferbedingungen", "zrp_Lieferbedingungen" },
            { "TourSpeditionen", "zrp_TourSpeditionen" } });
    Kombobox2NeuFuellen("cmbAnreden", "zrp_Anreden", "Verkauf");
    Kombobox2NeuFuellen("cmbAussendienst", "zrp_AussendienstAnzeigen", "Stammdaten");
}

void frmInteressenten::NachTabelleOeffnen(bool bolAnlegen)
{
    auto* nummer = control<ui::CheckBox>(QStringLiteral("chkNummer"));
    // A number can be assigned automatically while a prospect is being created; for a stored one
    // the box is off and the key box locked.
    nummer->setEnabled(bolAnlegen);
    if (!bolAnlegen) {
        nummer->setValue(0);
        services::modPflichtfelder::FelderSperren(true, { control(QStringLiteral("txtDaten(0)")) });
    }
    if (bolAnlegen) {
        adressTeile()->PostleitzahlenFuellen();
        // Run by hand because opening the window is no click, yet the key box has to match the
        // check box from the start.
        NummerGeklickt();
    }
    SperrenNachHaekchen();
}

void frmInteressenten::SperrenNachHaekchen()
{
    // The first argument is true to lock, so a box that is not ticked (value other than 1) locks
    // its dependent field: the revenue account here, the VAT number below.
    services::modPflichtfelder::FelderSperren(
        control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->value() != 1, { control(QStringLiteral("cmbErloeskonto")) });
    services::modPflichtfelder::FelderSperren(
        control<ui::CheckBox>(QStringLiteral("chkUmsatzsteuerJN"))->value() != 1, { control(QStringLiteral("txtDaten(14)")) });
}

void frmInteressenten::NachAnzeigen()
{
    // The result decides whether a heading is built or the label emptied. The call comes first
    // because the heading is put together from the boxes, not from the row.
    const bool gezeigt = GespeicherteAdresseZeigen(true);
    // The record now shown may have other ticks than the one before it, so the locks are worked
    // out again.
    SperrenNachHaekchen();
    const auto t = [this](const char* n) { return control<ui::TextBase>(QString::fromLatin1(n))->text(); };
    auto* plz = control<ui::LookupCombo>(QStringLiteral("cmbPLZ"));
    auto* label = control<QLabel>(QStringLiteral("lblDaten(33)"));
    label->setText(gezeigt ? modPartner::Kopfzeile(t("txtDaten(2)"), t("txtDaten(3)"), t("txtDaten(4)"), QStringLiteral("PLZ:"),
                       plz->hasValue() ? plz->value() : QString(), t("txtDaten(5)"))
                           : QString());
}

QList<QWidget*> frmInteressenten::Pflichtfelder() const
{
    QList<QWidget*> list = MaintenanceWindow::Pflichtfelder();
    // The key is left out in one case: a new prospect with chkNummer ticked, whose number is not
    // typed. It goes to the front of the list.
    if (!(bolAnlegen() && control<ui::CheckBox>(QStringLiteral("chkNummer"))->value() == 1))
        list.prepend(control(QStringLiteral("txtDaten(0)")));
    // These three matter for the hand-over alone. The test is the same as in
    // SperrenNachHaekchen(), so the revenue account is not demanded while it is locked.
    if (control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->value() == 1)
        list << control(QStringLiteral("txtDaten(15)")) << control(QStringLiteral("txtDaten(16)"))
             << control(QStringLiteral("cmbErloeskonto"));
    // A name without a control would leave a null pointer in the list.
    list.removeAll(nullptr);
    return list;
}

bool frmInteressenten::Pruefen(bool neu)
{
    auto* schluessel = control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
    // The typed key is examined just for a new record whose key box is open. A stored record, or a
    // new one with a locked key box, passes.
    if (neu && !schluessel->isLocked() && !GetippterSchluessel())
        return false;
    return true;
}

// Changes the row before it is written. The customer window shares the same helper and differs in
// the key column it names.
void frmInteressenten::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool neu)
{
    // the number the key box showed when the person saved
    modPartner::DebitorenSetzen(
        row, QStringLiteral("InteressentenID"), control<ui::TextBase>(QStringLiteral("txtDaten(0)"))->text(), neu);
}

} // namespace tarvik::partners
