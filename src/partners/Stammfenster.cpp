/*
 * Sets up the maintenance windows for prospects, for tours and carriers, and for field
 * representatives. In each window Einstellungen() ties control names to table columns and the
 * constructor creates controls under those same names, so a name such as txtDaten(5) must agree in
 * both places and in the hooks below. KomboboxenFuellen() fills the lookups, NachTabelleOeffnen()
 * sets locks and defaults for a new or an existing record, and NachAnzeigen() redraws what depends
 * on the row on show. Prospects add their own required fields, a key check and a step before
 * saving. The commission steps of a representative bypass the field bindings: their own buttons
 * write them, each in its own unit of work.
 */
#include "partners/Stammfenster.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "partners/common/AdressTeile.h"
#include "partners/common/Aufbau.h"
#include "partners/common/modPartner.h"
#include "partners/modAussendienst.h"
#include "services/frame/Fields.h"
#include "services/lookup/LookupKeys.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>

namespace tarvik::partners {

using namespace services::frame;
using S = Storage;
using E = Empty;

namespace {

// Fills the lookups one after another, each from its own procedure. Exceptions are not caught
// here, so a fill that throws ends the loop and reaches the caller with the later lookups still
// unfilled.
void fuellen(
    Session& s, QWidget& w, bool bolAnlegen, const QList<std::pair<const char*, const char*>>& keys, const QString& mandant)
{
    // The lookup key is read as UTF-8 because it may hold an umlaut, as "Währung" does; the
    // procedure names are plain ASCII, for which Latin-1 is enough.
    for (const auto& [key, proc] : keys)
        services::modComboboxen::ComboboxNeuFuellen(
            s, *s.objConnection, w, QString::fromUtf8(key), QString::fromLatin1(proc), mandant, bolAnlegen);
}

// Fills one combo, addressed by its control name, for a given module and the session's language.
// Unlike fuellen() it keeps exceptions to itself, so a failure here does not stop the fills that
// follow it.
void fuellen2(
    Session& s, ui::Dialogs& d, QWidget& w, const char* combo, const char* proc, const char* modul, const QString& mandant)
{
    try {
        services::modComboFoxen2::ComboboxNeuFuellen(s, *s.objConnection, w, QString::fromLatin1(combo),
            QString::fromLatin1(proc), mandant, false, QString::fromLatin1(modul), s.strSprache);
    } catch (const std::exception& e) {
        // The exception text goes straight to the user and the combo stays as the failed call left
        // it; the caller is not told.
        d.message(QString::fromUtf8(e.what()), ui::Icon::Critical);
    }
}

} // namespace

// --- prospects ------------------------------------------------------------------------------

WindowSettings frmInteressenten::Einstellungen()
{
    // Needs no window object's state, so the same table, key and field list can be had without any
    // control existing.
    WindowSettings w;
    w.table = QStringLiteral("Interessenten");
    // The mode allows both ways to a key that the chkNummer tick offers. The range name "Inter" is
    // also used by NummerGeklickt() for the number it shows; change both together, or the box
    // would show a number from another range.
    w.key = { QStringLiteral("InteressentenID"), QStringLiteral("txtDaten(0)"), QStringLiteral("Inter"),
        KeyBinding::Mode::TypedOrNumberRange };
    w.editKind = 2;
    w.searchKey = QStringLiteral("Interessenten");
    w.logEntry = QStringLiteral("Fehler beim Speichern des Interessenten");
    w.tabControl = QStringLiteral("tabInteressenten");
    // The two debtor fields are built apart from the list because they need flags set after
    // field::binding(). Locked boxes are also skipped by the handler that copies the key into
    // them, so the lock keeps their content from following the key.
    FieldBinding debitor = field::binding(QStringLiteral("txtDaten(15)"), QStringLiteral("DebitorFibu"), S::PlainText);
    debitor.lockedInEdit = true;
    debitor.numberCheck = true;
    FieldBinding rdebitor = field::binding(QStringLiteral("txtDaten(16)"), QStringLiteral("Rechnungsdebitor"), S::PlainText);
    rdebitor.lockedInEdit = true;
    rdebitor.numberCheck = true;
    w.fields = {
        field::binding(QStringLiteral("cmbAnreden"), QStringLiteral("AnredeID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbBrancheID"), QStringLiteral("BrancheID"), S::Lookup, E::Zero),
    };
    // The address columns come from the shared AdressFelder(); the list after it goes on with box
    // 6. NachAnzeigen() relies on boxes 2 to 5 being the name, street and town boxes.
    w.fields << AdressFelder();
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
        debitor,
        rdebitor,
        field::binding(QStringLiteral("cmbErloeskonto"), QStringLiteral("ErloeskontoID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(17)"), QStringLiteral("Interessenteninfo"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(18)"), QStringLiteral("DokumentenCode"), S::Text, E::EmptyText),
    };
    return w;
}

frmInteressenten::frmInteressenten(const WindowContext& context)
    : PartnerFenster(QStringLiteral("frmInteressenten"), context)
{
    // The object name must equal the tabControl entry in Einstellungen().
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("tabInteressenten"));
    setSettings(Einstellungen());
    // The number passed to r.text() is the index in the control name: r.text(13, ...) makes
    // txtDaten(13), which the settings bind to Konto. Renumbering a box here without its binding
    // would send the value to another column.
    addTabPage(new Seite(QStringLiteral("tabInteressent"), QStringLiteral("Interessent"), [](Raster& r) {
        NummernkopfAufbauen(r, QStringLiteral("Interessenten-Nr:"));
        AdresseAufbauen(r);
        KontaktAufbauen(r, 30, 50);
        r.combo(QStringLiteral("cmbBLZ"), QStringLiteral("BLZ:"));
        r.text(13, QStringLiteral("Konto:"), 30, 1);
    }));
    addTabPage(new Seite(QStringLiteral("tabKonditionen"), QStringLiteral("Konditionen"), [](Raster& r) {
        // Creates lblDaten(33), the heading that NachAnzeigen() fills with the name and address of
        // the prospect on show.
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
        // Box 18 stands before box 17 on the page. Position follows the order of these calls,
        // while the binding follows the index, so boxes may be moved but must keep their numbers.
        r.text(18, QStringLiteral("Schlagwort für Dokumenten-Management"), 50, 1);
        r.text(17, QStringLiteral("Interessenten-Info:"), 150)->setMultiLine(true);
    }));
    Anordnen(tabs);
    // Gets the town box first and the street box second, by name. It comes after the pages are in
    // place because the named boxes have to exist.
    setAdressTeile(new AdressTeile(*this, { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(4)"), {}, {}, {} }));
    // Both ticks start set. Qt sends clicked for a user's click and not for a value set by code,
    // so the handlers below do not run here; NachTabelleOeffnen() and NachAnzeigen() call
    // SperrenNachHaekchen() themselves.
    control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->setValue(1);
    control<ui::CheckBox>(QStringLiteral("chkUmsatzsteuerJN"))->setValue(1);
    // While a debtor box is unlocked it follows the key: typing 4711 as the key puts 4711 into
    // both debtor boxes. A locked box keeps its number.
    connect(control<ui::TextBox>(QStringLiteral("txtDaten(0)")), &ui::TextBase::textChanged, this, [this](const QString& t) {
        for (const char* n : { "txtDaten(15)", "txtDaten(16)" })
            if (auto* b = control<ui::TextBase>(QString::fromLatin1(n)); b && !b->isLocked())
                b->setText(t);
    });
    connect(control<ui::CheckBox>(QStringLiteral("chkNummer")), &QAbstractButton::clicked, this, [this]() { NummerGeklickt(); });
    // Ticking copies the current key into both debtor boxes, unticking empties them; a debtor
    // number typed by hand is replaced in either case.
    connect(control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN")), &QAbstractButton::clicked, this, [this]() {
        const bool an = control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->value() == 1;
        const QString key = an ? control<ui::TextBox>(QStringLiteral("txtDaten(0)"))->text() : QString();
        for (const char* n : { "txtDaten(15)", "txtDaten(16)" })
            control<ui::TextBase>(QString::fromLatin1(n))->setText(key);
        // The revenue account is locked or freed by the same tick, so the locks are worked out
        // again after the change.
        SperrenNachHaekchen();
    });
    connect(control<ui::CheckBox>(QStringLiteral("chkUmsatzsteuerJN")), &QAbstractButton::clicked, this,
        [this]() { SperrenNachHaekchen(); });
}

void frmInteressenten::KomboboxenFuellen(bool bolAnlegen)
{
    // The client number goes to the fills as text. Only the lookups filled through fuellen() are
    // told whether a record is being created; fuellen2() passes false in every case.
    Session& s = session();
    const QString m = QString::number(s.lngMandant);
    fuellen(s, *this, bolAnlegen,
        { { "Branchen", "zrp_Branchen" }, { "Laender", "zrp_Laender" }, { "Währung", "zrp_Waehrung" },
            { "Sprache", "zrp_Sprache" }, { "Erloeskonto", "zrp_Erloeskonto" }, { "Versandarten", "zrp_Versandarten" },
            { "Zahlungsbedingungen", "zrp_Zahlungsbedingungen" }, { "Zahlungsarten", "zrp_Zahlungsarten" },
            { "Verbaende", "zrp_Verbaende" }, { "Lieferbedingungen", "zrp_Lieferbedingungen" },
            { "TourSpeditionen", "zrp_TourSpeditionen" } },
        m);
    fuellen2(s, dialogs(), *this, "cmbAnreden", "zrp_Anreden", "Verkauf", m);
    fuellen2(s, dialogs(), *this, "cmbAussendienst", "zrp_AussendienstAnzeigen", "Stammdaten", m);
}

void frmInteressenten::NachTabelleOeffnen(bool bolAnlegen)
{
    // The choice between a drawn and a typed number exists only while a record is being created.
    // For an existing one the tick is removed and disabled and the key box locked, so the key of a
    // stored row cannot be edited.
    auto* nummer = control<ui::CheckBox>(QStringLiteral("chkNummer"));
    nummer->setEnabled(bolAnlegen);
    if (!bolAnlegen) {
        nummer->setValue(0);
        services::modPflichtfelder::FelderSperren(true, { control(QStringLiteral("txtDaten(0)")) });
    }
    // No click has happened yet, so NummerGeklickt() is called directly to bring the key box into
    // line with the tick as it stands.
    if (bolAnlegen) {
        adressTeile()->PostleitzahlenFuellen();
        NummerGeklickt();
    }
    SperrenNachHaekchen();
}

void frmInteressenten::NummerGeklickt()
{
    // An existing record keeps its key, so nothing is proposed or unlocked outside of creation.
    if (!bolAnlegen())
        return;
    auto* schluessel = control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
    // With the tick set, the box shows the value from the range plus one: a returned 1041 appears
    // as 1042. The lock also matters later, since Pruefen() takes a locked box as a number that
    // was not typed and skips its check.
    if (control<ui::CheckBox>(QStringLiteral("chkNummer"))->value() == 1) {
        schluessel->setLocked(true);
        Session& s = session();
        schluessel->setText(
            QString::number(services::modNummerkreise::ZeigeNaechsteNummer(s, *s.objConnection, QStringLiteral("Inter")) + 1));
    } else {
        // The proposed number is left in the box, ready to be typed over.
        schluessel->setLocked(false);
    }
}

void frmInteressenten::SperrenNachHaekchen()
{
    // FelderSperren() takes "lock" as its first argument, hence the != 1: an unticked box gives
    // true and locks the field. The revenue account depends on the transfer tick, the VAT number
    // on the VAT tick. Only the locks change here, the contents stay.
    services::modPflichtfelder::FelderSperren(
        control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->value() != 1, { control(QStringLiteral("cmbErloeskonto")) });
    services::modPflichtfelder::FelderSperren(
        control<ui::CheckBox>(QStringLiteral("chkUmsatzsteuerJN"))->value() != 1, { control(QStringLiteral("txtDaten(14)")) });
}

void frmInteressenten::NachAnzeigen()
{
    // Three conditions must hold before the row is read: a record is on show, the cursor exists
    // and it stands on a row. In an empty table or while creating, the part that reads columns is
    // skipped.
    db::TableCursor* c = cursor();
    const bool gezeigt = zeigtDatensatz() && c && c->hasCurrent();
    // The stored postcode, town and bank are put on show first, because the heading below is built
    // from the postcode combo and the town box and not from the row.
    if (gezeigt)
        adressTeile()->GespeicherteWerteZeigen(
            c->value(QStringLiteral("PLZ")), c->value(QStringLiteral("ORT")), c->value(QStringLiteral("BLZID")));
    // The ticks may have changed with the row, without a click, so the locks have to be worked out
    // again for each record.
    SperrenNachHaekchen();
    const auto t = [this](const char* n) { return control<ui::TextBase>(QString::fromLatin1(n))->text(); };
    auto* plz = control<ui::LookupCombo>(QStringLiteral("cmbPLZ"));
    auto* label = control<QLabel>(QStringLiteral("lblDaten(33)"));
    // Without a record the heading is emptied, so that the name of the prospect shown before does
    // not remain above a blank form. A postcode combo without a value adds an empty text instead
    // of being read.
    label->setText(gezeigt ? modPartner::Kopfzeile(t("txtDaten(2)"), t("txtDaten(3)"), t("txtDaten(4)"), QStringLiteral("PLZ:"),
                       plz->hasValue() ? plz->value() : QString(), t("txtDaten(5)"))
                           : QString());
}

QList<QWidget*> frmInteressenten::Pflichtfelder() const
{
    // Starts from the base class's list and adds what depends on the ticks at the moment of the
    // call, so the result must not be kept across a change of either tick.
    QList<QWidget*> list = MaintenanceWindow::Pflichtfelder();
    // The key is left out in one case only: a new record with the number tick set. A new record
    // with a typed number and an existing record both require it. It goes to the front of the
    // list.
    if (!(bolAnlegen() && control<ui::CheckBox>(QStringLiteral("chkNummer"))->value() == 1))
        list.prepend(control(QStringLiteral("txtDaten(0)")));
    // Transfer to the accounts needs both debtor numbers and the revenue account. Without the tick
    // SperrenNachHaekchen() locks the revenue account, so requiring it then would leave the user
    // unable to fill it.
    if (control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->value() == 1)
        list << control(QStringLiteral("txtDaten(15)")) << control(QStringLiteral("txtDaten(16)"))
             << control(QStringLiteral("cmbErloeskonto"));
    // A control that is not found leaves a null in the list; these are dropped so that callers can
    // use each entry without testing it.
    list.removeAll(nullptr);
    return list;
}

bool frmInteressenten::Pruefen(bool neu)
{
    // Only a key typed for a new record is checked. If it cannot be read as a key, the message
    // appears, the cursor goes back to the key box and false is returned.
    auto* schluessel = control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
    if (neu && !schluessel->isLocked() && !modPartner::SchluesselLesen(schluessel->text())) {
        Meldung(15, ui::Icon::Critical);
        schluessel->setFocus();
        return false;
    }
    return true;
}

// Changes the row that is about to be saved and not the boxes, and makes no use of the unit of
// work. DebitorenSetzen() gets the name of the key column as well as the text of the key box, and
// is told whether the row is new.
void frmInteressenten::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool neu)
{
    // the number the key box showed when the person saved
    modPartner::DebitorenSetzen(
        row, QStringLiteral("InteressentenID"), control<ui::TextBase>(QStringLiteral("txtDaten(0)"))->text(), neu);
}

// --- tours and carriers ---------------------------------------------------------------------

WindowSettings frmTourSpeditionen::Einstellungen()
{
    // Here the number always comes from the range, with no typed alternative; that is why the key
    // box is locked for new and existing records alike.
    WindowSettings w;
    w.table = QStringLiteral("TourSpeditionen");
    w.key = { QStringLiteral("TourSpeditionID"), QStringLiteral("txtDaten(0)"), QStringLiteral("TourS"),
        KeyBinding::Mode::NumberRange };
    // Tours are shared: their numbers come from the one installation-wide range (client 0),
    // drawn once by the save.
    w.key.numberRangeClient = 0;
    // Has to stay in step with numberRangeClient. In a table shared by all clients, separate
    // counters could clash: two clients both standing at 7 would each draw 8 as TourSpeditionID.
    w.perClient = false;
    w.editKind = 36;
    w.logEntry = QStringLiteral("Fehler beim Speichern der Tour,-Spedition");
    // The address columns are listed singly instead of through AdressFelder(); only the postcode
    // uses the shared PostleitzahlFeld(). A change to the shared address list therefore does not
    // reach this window.
    w.fields = {
        field::binding(QStringLiteral("cmbAnreden"), QStringLiteral("AnredeID"), S::Lookup).required(),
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
    // One page without a tab control. AdresseAufbauen() adds the address boxes between the ones
    // made here, so the indexes it takes must stay free: this page itself makes 0, 1 and 7 to 12.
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
    // The page is not handed to addTabPage(), so its controls are created by this call. It has to
    // come before the address helper is given the names of two of them.
    inhalt->setupUi();
    Anordnen(inhalt);
    setSettings(Einstellungen());
    setAdressTeile(new AdressTeile(*this, { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(4)"), {}, {}, {} }));
}

void frmTourSpeditionen::KomboboxenFuellen(bool bolAnlegen)
{
    // Shorter than the prospects' version because this window binds fewer lookups; the salutation
    // again goes through fuellen2(), which reports its own errors.
    Session& s = session();
    const QString m = QString::number(s.lngMandant);
    fuellen(s, *this, bolAnlegen, { { "Branchen", "zrp_Branchen" }, { "Laender", "zrp_Laender" } }, m);
    fuellen2(s, dialogs(), *this, "cmbAnreden", "zrp_Anreden", "Verkauf", m);
}

void frmTourSpeditionen::NachTabelleOeffnen(bool bolAnlegen)
{
    // Locked whether or not a record is being created, since the number is drawn by the save. The
    // postcode list is filled here for new records only.
    SchluesselSperren();
    if (bolAnlegen)
        adressTeile()->PostleitzahlenFuellen();
}

void frmTourSpeditionen::NachAnzeigen()
{
    // With no row to read, nothing is touched here. No lock or heading in this window depends on
    // the record, so the stored address and bank are all there is to show.
    db::TableCursor* c = cursor();
    if (zeigtDatensatz() && c && c->hasCurrent())
        adressTeile()->GespeicherteWerteZeigen(
            c->value(QStringLiteral("PLZ")), c->value(QStringLiteral("ORT")), c->value(QStringLiteral("BLZID")));
}

// --- field representatives ------------------------------------------------------------------

WindowSettings frmAussendienst::Einstellungen()
{
    // The key comes from the range "Ausd" alone. The commission steps are missing from the fields
    // on purpose of design: they are rows of their own, handled by modAussendienst.
    WindowSettings w;
    w.table = QStringLiteral("Aussendienst");
    w.key = { QStringLiteral("AussendienstID"), QStringLiteral("txtDaten(0)"), QStringLiteral("Ausd"),
        KeyBinding::Mode::NumberRange };
    w.editKind = 36;
    w.logEntry = QStringLiteral("Fehler beim Speichern des Aussendienst");
    w.tabControl = QStringLiteral("tabAussendienst");
    w.listsStoredOnClose = { QStringLiteral("lvUebersicht") };
    w.fields = {
        field::binding(QStringLiteral("cmbSprache"), QStringLiteral("SpracheID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbGebiete"), QStringLiteral("GebietID"), S::Lookup),
    };
    // The second address line is bound to Vorname here, matching the label "Vorname:" that the
    // constructor gives to the same line.
    w.fields << AdressFelder(QStringLiteral("Vorname"));
    w.fields << QList<FieldBinding> {
        field::binding(QStringLiteral("optArt"), QStringLiteral("Provisionslauf"), S::Option, E::Zero),
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("Durchwahl"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(7)"), QStringLiteral("Telefonprivat"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(8)"), QStringLiteral("Email"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(9)"), QStringLiteral("Emailprivat"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDatum(0)"), QStringLiteral("Geburtsdatum"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDatum(1)"), QStringLiteral("DatumEintritt"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(10)"), QStringLiteral("Bemerkungen"), S::Text, E::EmptyText),
    };
    return w;
}

frmAussendienst::frmAussendienst(const WindowContext& context)
    : PartnerFenster(QStringLiteral("frmAussendienst"), context)
{
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("tabAussendienst"));
    setSettings(Einstellungen());
    addTabPage(new Seite(QStringLiteral("tabStammdaten"), QStringLiteral("Stammdaten"), [](Raster& r) {
        r.text(0, QStringLiteral("Aussendienst:"), 10)->setLocked(true);
        r.combo(QStringLiteral("cmbMandanten"), QStringLiteral("Mandant:"), 1);
        r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"));
        r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
        // With postfach set to false the address block makes no post office box field, which
        // leaves index 6 free for the first telephone number. Turning it on would bring two
        // controls to the same index.
        AdresseAufbauen(r, { .zweiteZeile = QStringLiteral("Vorname:"), .ortLaenge = 50, .postfach = false });
        r.combo(QStringLiteral("cmbSprache"), QStringLiteral("Sprache:"), 1);
        r.combo(QStringLiteral("cmbGebiete"), QStringLiteral("Gebiet:"));
        r.text(6, QStringLiteral("Telefon 1:"), 50, 1);
        r.text(7, QStringLiteral("Telefon 2:"), 50);
        r.text(8, QStringLiteral("Email:"), 50, 1);
        r.text(9, QStringLiteral("Email (privat):"), 50);
        r.textNamed(QStringLiteral("txtDatum"), 0, QStringLiteral("Geburtsdatum:"), 10, 1)->setFormat(ui::TextFormat::Date);
        r.textNamed(QStringLiteral("txtDatum"), 1, QStringLiteral("Eintrittsdatum:"), 10)->setFormat(ui::TextFormat::Date);
        r.text(10, QStringLiteral("Bemerkungen:"), 254, 1)->setMultiLine(true);
        auto* art = ui::makeControl<ui::Frame>(r.parent(), QStringLiteral("fraProvisionslauf"));
        art->setTitle(QStringLiteral("Beginn der Provisionsberechnung:"));
        auto* al = new QHBoxLayout(art);
        const QStringList texte { QStringLiteral("Bei Auftragslage"), QStringLiteral("Bei Rechnungs-Erstellung"),
            QStringLiteral("Sobald die Rechnung gebucht wird") };
        // The buttons count from 1 and the texts from 0, hence i - 1: button 3 gets the third
        // text. The group is bound to Provisionslauf and NachTabelleOeffnen() presets option 1, so
        // reordering the texts would change what stored values mean.
        for (int i = 1; i <= 3; ++i) {
            auto* o = ui::makeControl<ui::OptionButton>(art, QStringLiteral("optArt"), i);
            o->setText(texte.at(i - 1));
            o->setChecked(i == 1);
            al->addWidget(o);
        }
        r.breit(art);
    }));
    // None of the inputs on this page is bound in Einstellungen(). StaffelHinzufuegen() reads them
    // and writes a step at once, independently of saving the representative.
    addTabPage(new Seite(QStringLiteral("tabStaffelung"), QStringLiteral("Staffelung"), [](Raster& r) {
        r.breit(ui::makeControl<ui::ListView>(r.parent(), QStringLiteral("lvUebersicht")), 6);
        r.combo(QStringLiteral("cmbKunden"), QStringLiteral("Kunde:"));
        r.text(11, QStringLiteral("Anschrift:"), 0, 1)->setMultiLine(true);
        r.text(13, QStringLiteral("Ab Umsatz:"), 15)->setFormat(ui::TextFormat::Currency);
        r.text(14, QStringLiteral("Provisionssatz in %"), 10, 1);
        auto* bn = ui::makeControl<ui::Frame>(r.parent(), QStringLiteral("fraBruttoNetto"));
        auto* bl = new QHBoxLayout(bn);
        // Index 0 is net and index 1 is gross, with gross preset. StaffelHinzufuegen() tests for
        // index 1, so the order of the two buttons carries meaning.
        for (int i = 0; i < 2; ++i) {
            auto* o = ui::makeControl<ui::OptionButton>(bn, QStringLiteral("optBruttoNetto"), i);
            o->setText(i == 0 ? QStringLiteral("Netto") : QStringLiteral("Brutto"));
            o->setChecked(i == 1);
            bl->addWidget(o);
        }
        r.breit(bn);
        r.button(QStringLiteral("cmdHinzufuegen"), QStringLiteral("Hinzufügen"));
        r.button(QStringLiteral("cmdLoeschen"), QStringLiteral("Löschen"), 1);
    }));
    Anordnen(tabs);
    // Display only: KundeGewaehlt() writes the chosen customer's address into it.
    control<ui::TextBox>(QStringLiteral("txtDaten(11)"))->setLocked(true);
    auto* lv = control<ui::ListView>(QStringLiteral("lvUebersicht"));
    // The order of the headings must match the order of the cells that StaffelAnzeigen() passes to
    // addItem().
    for (const char* h : { "Kunden-Nr", "Name", "Ab Umsatz", "Prov.-Satz", "Brutto", "Netto" })
        lv->addColumn(QString::fromLatin1(h), 1400);
    // In addition to town and street, this window hands over its two mail boxes.
    setAdressTeile(new AdressTeile(*this,
        { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(4)"),
            { QStringLiteral("txtDaten(8)"), QStringLiteral("txtDaten(9)") }, {}, {} }));
    connect(control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen")), &QPushButton::clicked, this,
        [this]() { StaffelHinzufuegen(); });
    connect(
        control<ui::CommandButton>(QStringLiteral("cmdLoeschen")), &QPushButton::clicked, this, [this]() { StaffelEntfernen(); });
    connect(control<ui::LookupCombo>(QStringLiteral("cmbKunden")), &ui::LookupCombo::listIndexChanged, this,
        [this](int) { KundeGewaehlt(); });
    // Keeps the commission rate at 100 percent or below while typing: 100 stays, 101 turns into 0.
    // Text that cannot be read as an amount is left alone until StaffelHinzufuegen() checks it.
    // Setting "0" may call this handler again, which then finds nothing to change.
    connect(control<ui::TextBox>(QStringLiteral("txtDaten(14)")), &ui::TextBase::textChanged, this, [this](const QString& t) {
        Decimal d;
        if (modAussendienst::BetragLesen(t, d) == modAussendienst::Eingabe::Gut && d > Decimal(100))
            control<ui::TextBox>(QStringLiteral("txtDaten(14)"))->setText(QStringLiteral("0"));
    });
}

void frmAussendienst::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    const QString m = QString::number(s.lngMandant);
    fuellen(s, *this, bolAnlegen,
        { { "Mandanten", "zrp_Mandanten" }, { "Laender", "zrp_Laender" }, { "Sprache", "zrp_Sprache" } }, m);
    // The customer list is always filled with false, even while a representative is being created.
    // KundeGewaehlt() looks up its columns under this same key, so the two names must be changed
    // together.
    services::modComboboxen::ComboboxNeuFuellen(s, *s.objConnection, *this, QStringLiteral("zrp_mod_VK_AuftragKunden"),
        QStringLiteral("zrp_mod_VK_AuftragKunden"), m, false);
    fuellen2(s, dialogs(), *this, "cmbGebiete", "zrp_Gebiete", "Verkauf", m);
}

void frmAussendienst::NachTabelleOeffnen(bool bolAnlegen)
{
    SchluesselSperren();
    auto* mandant = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    // The client is that of the session and not a choice, so the combo is set and then locked.
    mandant->setValue(session().lngMandant);
    services::modPflichtfelder::FelderSperren(true, { mandant });
    if (bolAnlegen) {
        adressTeile()->PostleitzahlenFuellen();
        // A new record starts with the first option, whatever was selected before.
        ui::setCheckedOption(this, QStringLiteral("optArt"), 1);
    }
    // Starting values for the next commission step: a rate of 1 percent from a turnover of 0,00.
    control<ui::TextBox>(QStringLiteral("txtDaten(14)"))->setText(QStringLiteral("1"));
    control<ui::TextBox>(QStringLiteral("txtDaten(13)"))->setText(QStringLiteral("0,00"));
    StaffelAnzeigen();
}

void frmAussendienst::NachAnzeigen()
{
    // The address helper gets no bank here, as this table's fields include none.
    db::TableCursor* c = cursor();
    if (zeigtDatensatz() && c && c->hasCurrent()) {
        adressTeile()->GespeicherteWerteZeigen(c->value(QStringLiteral("PLZ")), c->value(QStringLiteral("ORT")));
        control<ui::LookupCombo>(QStringLiteral("cmbMandanten"))->setValue(session().lngMandant);
    }
    // Stands outside the condition so that the list is rebuilt without a record too; otherwise the
    // steps of the representative shown before would remain.
    StaffelAnzeigen();
}

qint32 frmAussendienst::Vertreter() const
{
    // A key that is empty or not a number converts to 0, which the commission methods take as "no
    // representative on show".
    return qint32(GezeigterSchluessel().toLongLong());
}

void frmAussendienst::KundeGewaehlt()
{
    // Without a chosen customer the address is emptied, so it never belongs to an earlier choice.
    auto* k = control<ui::LookupCombo>(QStringLiteral("cmbKunden"));
    auto* box = control<ui::TextBox>(QStringLiteral("txtDaten(11)"));
    if (!k->hasValue()) {
        box->setText(QString());
        return;
    }
    // the cells by their names in the customer lookup: name, street, postcode and town
    const services::lookup::LookupKey* key = services::lookup::find(services::lookup::Filler::Main, u"zrp_mod_VK_AuftragKunden");
    // Finds a cell by column name instead of a fixed position, so a reordered lookup still works.
    // An unknown lookup key or column gives 0, and with it an empty text.
    const auto zelle = [&](QStringView name) {
        const int spalte = key ? services::lookup::columnNumber(*key, name) : 0;
        return spalte > 0 ? k->currentCell(spalte) : QString();
    };
    // The street line appears only if there is one, while the blank line before the town is always
    // written. With a street the box reads name, street, blank, town; without one it reads name,
    // blank, town.
    QString text = zelle(u"Name1") + QLatin1Char('\n');
    if (const QString strasse = zelle(u"Strasse"); !strasse.isEmpty())
        text += strasse + QLatin1Char('\n');
    text += QLatin1Char('\n') + zelle(u"PLZOrt");
    box->setText(text);
}

void frmAussendienst::StaffelAnzeigen()
{
    // Cleared before the representative is checked, so the list ends up empty when there is none.
    auto* lv = control<ui::ListView>(QStringLiteral("lvUebersicht"));
    lv->clearItems();
    const qint32 id = Vertreter();
    if (!id)
        return;
    Session& s = session();
    for (const db::Row r : modAussendienst::Anzeigen(*s.objConnection, s.lngMandant, id)) {
        // A missing or unreadable amount is shown as 0 and does not stop the list.
        const Decimal ab = Decimal::fromVariant(r.value(QStringLiteral("AbUmsatz"))).value_or(Decimal());
        const Decimal satz = Decimal::fromVariant(r.value(QStringLiteral("ProvisionsSatz"))).value_or(Decimal());
        // The cells are for reading, in German notation; the text after them is the row's key,
        // customer and threshold joined by a bar. For customer 1001 from 2500.5 the cell reads
        // 2.500,50, while the key uses C notation, which StaffelEntfernen() can split and parse
        // again.
        lv->addItem({ r.text(QStringLiteral("KundenID")),
                        services::modSprache::FeldText(s, r.value(QStringLiteral("Name1")), QString(), QString()),
                        ab.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true),
                        satz.toString(Notation::German, 2, Rounding::HalfAwayFromZero) + QStringLiteral(" %"),
                        r.boolean(QStringLiteral("BruttoJN")) ? QStringLiteral("X") : QString(),
                        r.boolean(QStringLiteral("NettoJN")) ? QStringLiteral("X") : QString() },
            r.text(QStringLiteral("KundenID")) + QLatin1Char('|') + ab.toString(Notation::C));
    }
}

bool frmAussendienst::StaffelHinzufuegen()
{
    // Runs from the cheapest check to the write: required boxes, a representative, readable
    // amounts, then the save. Each failure reports itself and returns false, with the inputs left
    // as typed.
    Session& s = session();
    const qint32 id = Vertreter();
    QList<QWidget*> pflicht { control(QStringLiteral("txtDaten(0)")), control(QStringLiteral("cmbKunden")),
        control(QStringLiteral("txtDaten(13)")), control(QStringLiteral("txtDaten(14)")) };
    // The result is true when something required is missing, so true means stop.
    if (services::modPflichtfelder::PflichtfelderPruefen(s, *s.objConnection, dialogs(), pflicht))
        return false;
    // A step needs the number of its representative, so one cannot be added before there is a key
    // on show.
    if (!id) {
        Meldung(23, ui::Icon::Information);
        return false;
    }
    modAussendienst::Stufe stufe;
    stufe.kunde = qint32(control<ui::LookupCombo>(QStringLiteral("cmbKunden"))->value().toLongLong());
    // Pairs each box with the member it fills, threshold first, then rate. The first bad box ends
    // the loop and gets the focus: a negative amount brings message 22, any other unreadable input
    // message 15.
    for (const auto& [box, ziel] : { std::pair { "txtDaten(13)", &stufe.abUmsatz }, std::pair { "txtDaten(14)", &stufe.satz } }) {
        auto* b = control<ui::TextBox>(QString::fromLatin1(box));
        const modAussendienst::Eingabe e = modAussendienst::BetragLesen(b->text(), *ziel);
        if (e != modAussendienst::Eingabe::Gut) {
            Meldung(e == modAussendienst::Eingabe::Negativ ? 22 : 15, ui::Icon::Critical);
            b->setFocus();
            return false;
        }
    }
    stufe.brutto = ui::checkedOption(this, QStringLiteral("optBruttoNetto")) == 1;
    try {
        // The unit lives inside the try block. If Hinzufuegen() refuses the step, the function
        // leaves without commit() and shows message 21; only an accepted step is committed.
        db::UnitOfWork unit(*s.objConnection);
        if (!modAussendienst::Hinzufuegen(
                unit, s.lngMandant, id, stufe, services::modSprache::TextZuDatenbank(s, s.strAnwender))) {
            Meldung(21, ui::Icon::Critical);
            return false;
        }
        unit.commit();
    } catch (const std::exception& e) {
        // The log entry is headed "PositionAnlegenBearbeiten aus:", not with this method's name,
        // which matters when searching the log. The user is told separately by message 3.
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, *s.objConnection, dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("PositionAnlegenBearbeiten aus: ") + systemName(),
            QStringLiteral("Fehler beim Speichern des Aussendienst"), f.nummer, f.beschreibung, s.strAnwender, false, 0);
        Meldung(3, ui::Icon::Critical);
        return false;
    }
    Meldung(0, ui::Icon::Information);
    // Read again from the database after the commit, so the list shows what was stored. The inputs
    // stay filled for the next step.
    StaffelAnzeigen();
    return true;
}

bool frmAussendienst::StaffelEntfernen()
{
    // With no row selected or no representative on show there is nothing to delete, and the method
    // returns without a message.
    auto* lv = control<ui::ListView>(QStringLiteral("lvUebersicht"));
    const int row = lv->selectedRow();
    const qint32 id = Vertreter();
    if (row < 0 || !id)
        return false;
    // Takes apart the row key built in StaffelAnzeigen(): "1001|2500.5" gives customer 1001 and
    // threshold 2500.5. Using the visible cell instead would mean parsing a rounded amount in
    // German notation.
    const QStringList teile = lv->key(row).split(QLatin1Char('|'));
    Session& s = session();
    try {
        const std::optional<Decimal> ab = Decimal::parseC(teile.value(1));
        db::UnitOfWork unit(*s.objConnection);
        // A step is identified by client, representative, customer and threshold together, as one
        // customer may have several thresholds.
        modAussendienst::Entfernen(unit, s.lngMandant, id, qint32(teile.value(0).toLongLong()), ab.value_or(Decimal()));
        unit.commit();
    } catch (const std::exception& e) {
        // Here the log call gets true where StaffelHinzufuegen() passes false, and no message of
        // this method's own follows. The list is not rebuilt after a failure, so the row stays
        // visible and selected.
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, *s.objConnection, dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("StaffelEntfernen aus: ") + systemName(), QStringLiteral("Fehler beim löschen der Staffel."), f.nummer,
            f.beschreibung, s.strAnwender, true, 0);
        return false;
    }
    StaffelAnzeigen();
    return true;
}

} // namespace tarvik::partners
