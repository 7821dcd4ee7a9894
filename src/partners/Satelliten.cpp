/*
 * Describes the windows for records that belong to another partner record: contacts of customers
 * and suppliers, delivery addresses and bank accounts. For each, a settings function ties controls
 * to table columns, and a description adds the owner, the combos and a function that lays out the
 * controls; SatellitFenster runs the window from that description. Settings and layout meet only
 * through control names such as "txtDaten(4)", so a number changed in one must be changed in the
 * other. The bank window is a class of its own because it also looks up banks, builds IBANs and
 * checks for an owner.
 */
#include "partners/Satelliten.h"

#include "core/Session.h"
#include "db/Database.h"
#include "partners/common/modPartner.h"
#include "services/frame/Fields.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

using namespace services::frame;
using S = Storage;
using E = Empty;

namespace {

// The settings the four tables start from: box 0 shows the key, and new numbers come from the
// range named by `range`. Table, key and range are plain identifiers read as Latin-1, while the
// log text is read as UTF-8 and may hold umlauts. A caller can overwrite a value afterwards, as
// the bank settings do with editKind.
WindowSettings Grund(const char* table, const char* key, const char* range, const char* log)
{
    WindowSettings w;
    w.table = QString::fromLatin1(table);
    w.key
        = { QString::fromLatin1(key), QStringLiteral("txtDaten(0)"), QString::fromLatin1(range), KeyBinding::Mode::NumberRange };
    w.editKind = 36;
    w.logEntry = QString::fromUtf8(log);
    return w;
}

// Binds the owner combo for display, so that saving the fields does not change the owner. The
// column is named a second time in besitzerSpalten of the window's description, and both must name
// the same one: KundenID for cmbKunden, for example.
FieldBinding Besitzerfeld(const char* combo, const char* column)
{
    // written by the window for a new row only
    return field::binding(QString::fromLatin1(combo), QString::fromLatin1(column), S::Lookup).shownOnly();
}

// Shared by both contact windows, which differ here only in the owner combo and its caption. The
// box numbers are those of both field lists: 2 is the name, 4 the phone, 6 the email. Renumbering
// a box here means changing both settings functions and the mail entry of both descriptions.
void Kontakt(Raster& r, const char* ownerCombo, const char* ownerCaption)
{
    r.text(0, QStringLiteral("Ansprechpartner-ID:"), 10)->setLocked(true);
    r.combo(QStringLiteral("cmbMandanten"), QStringLiteral("Mandant:"), 1);
    r.combo(QString::fromLatin1(ownerCombo), QString::fromUtf8(ownerCaption));
    r.combo(QStringLiteral("cmbAbteilungen"), QStringLiteral("Abteilung:"), 1);
    r.text(2, QStringLiteral("Name:"), 100);
    r.text(3, QStringLiteral("Nameszusatz:"), 100, 1);
    r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"));
    r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
    r.text(4, QStringLiteral("Telefon:"), 50);
    r.text(5, QStringLiteral("Telefax:"), 50, 1);
    r.text(6, QStringLiteral("Email:"), 100);
    r.text(7, QStringLiteral("Bemerkungen:"), 254, 1)->setMultiLine(true);
}

} // namespace

// Name and phone are required. Namenszusatz and Telefon leave the handling of empty input at its
// default here, whereas the supplier list gives both E::EmptyText, so the two lists are not
// interchangeable although they bind the same boxes.
WindowSettings AnsprechpartnerKundeEinstellungen()
{
    WindowSettings w
        = Grund("AnsprechpartnerKunde", "AnsprechpartnerID", "AnSK", "Fehler beim Speichern der Ansprechpartner Kunde");
    w.fields = {
        Besitzerfeld("cmbKunden", "KundenID"),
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

SatellitFenster* frmAnsprechpartnerKunde(const WindowContext& context)
{
    SatellitFenster::Beschreibung b;
    b.name = QStringLiteral("frmAnsprechpartnerKunde");
    b.settings = AnsprechpartnerKundeEinstellungen();
    // Pairs the column that points at the owner with the part of the owner that fills it; this is
    // how a new contact gets its KundenID, as the combo is bound for display only.
    b.besitzerSpalten = { { QStringLiteral("KundenID"), QStringLiteral("schluessel") } };
    b.besitzerCombo = QStringLiteral("cmbKunden");
    b.besitzerKey = QStringLiteral("Kunden");
    b.besitzerProzedur = QStringLiteral("zrp_Kunden");
    b.combos = { { QStringLiteral("Abteilungen"), QStringLiteral("zrp_Abteilungen") } };
    b.aufbau = [](Raster& r) { Kontakt(r, "cmbKunden", "Kunde:"); };
    // Box 6 is the email box in the Kontakt layout.
    b.mail = { QStringLiteral("txtDaten(6)") };
    // The window is created with new and handed out as a plain pointer; nothing here keeps or
    // deletes it.
    return new SatellitFenster(context, std::move(b));
}

// Uses the same key column name as the customer contacts, but its own table and its own number
// range, so the two kinds are numbered independently.
WindowSettings AnsprechpartnerLieferantEinstellungen()
{
    WindowSettings w
        = Grund("AnsprechpartnerLieferant", "AnsprechpartnerID", "AnLi", "Fehler beim Speichern der Ansprechpartner Lieferant");
    w.fields = {
        Besitzerfeld("cmbLieferanten", "LieferantID"),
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

// Mirrors the customer contact window with the supplier's combo, procedure and column; a change to
// what the two have in common has to be made in both.
SatellitFenster* frmAnsprechpartnerLieferant(const WindowContext& context)
{
    SatellitFenster::Beschreibung b;
    b.name = QStringLiteral("frmAnsprechpartnerLieferant");
    b.settings = AnsprechpartnerLieferantEinstellungen();
    b.besitzerSpalten = { { QStringLiteral("LieferantID"), QStringLiteral("schluessel") } };
    b.besitzerCombo = QStringLiteral("cmbLieferanten");
    b.besitzerKey = QStringLiteral("Lieferanten");
    b.besitzerProzedur = QStringLiteral("zrp_Lieferanten");
    b.combos = { { QStringLiteral("Abteilungen"), QStringLiteral("zrp_Abteilungen") } };
    b.aufbau = [](Raster& r) { Kontakt(r, "cmbLieferanten", "Lieferant:"); };
    b.mail = { QStringLiteral("txtDaten(6)") };
    return new SatellitFenster(context, std::move(b));
}

// Name, addition, street, country, town and the first phone number must be filled before a
// delivery address can be saved.
WindowSettings KundenLieferadressenEinstellungen()
{
    WindowSettings w
        = Grund("KundenLieferadressen", "LieferadressID", "KdLa", "Fehler beim Speichern der Lieferadressen des Kunden");
    QList<FieldBinding> f { Besitzerfeld("cmbKunden", "KundenID"),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("Name1")).required(),
        field::binding(QStringLiteral("txtDaten(3)"), QStringLiteral("Namenszusatz"), S::Text, E::EmptyText).required(),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Strasse"), S::Text, E::EmptyText).required(),
        field::binding(QStringLiteral("cmbLaender"), QStringLiteral("LandID"), S::Lookup).required(), PostleitzahlFeld(),
        field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("ORT"), S::Text, E::EmptyText).required() };
    // The order of this list decides the box: entry i belongs to txtDaten(6 + i), so Postfach is
    // box 6, Telefon1 box 7 and Bemerkungen box 15. The captions in the window's layout follow the
    // same order.
    const char* spalten[] = { "Postfach", "Telefon1", "Telefon2", "Telefon3", "Telefax1", "Telefax2", "Telefax3", "Email",
        "Internet", "Bemerkungen" };
    // The bound 10 is the length of the list and has to grow with it. Only i = 1, Telefon1 in box
    // 7, is required.
    for (int i = 0; i < 10; ++i)
        f.append(field::binding(
            ui::controlName(QStringLiteral("txtDaten"), 6 + i), QString::fromLatin1(spalten[i]), S::Text, E::EmptyText)
                     .required(i == 1));
    w.fields = f;
    return w;
}

SatellitFenster* frmKundenLieferadressen(const WindowContext& context)
{
    SatellitFenster::Beschreibung b;
    b.name = QStringLiteral("frmKundenLieferadressen");
    b.settings = KundenLieferadressenEinstellungen();
    b.besitzerSpalten = { { QStringLiteral("KundenID"), QStringLiteral("schluessel") } };
    b.besitzerCombo = QStringLiteral("cmbKunden");
    b.besitzerKey = QStringLiteral("Kunden");
    b.besitzerProzedur = QStringLiteral("zrp_Kunden");
    // Only this description allows the owner to be changed.
    b.besitzerWechselbar = true;
    b.combos = { { QStringLiteral("Laender"), QStringLiteral("zrp_Laender") } };
    // Name the boxes for town and street by number; they have to match boxes 5 and 4 of the layout
    // below.
    b.ort = QStringLiteral("txtDaten(5)");
    b.strasse = QStringLiteral("txtDaten(4)");
    b.aufbau = [](Raster& r) {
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
        // Nine captions fill boxes 6 to 14, and i % 2 alternates the last argument between 0 and
        // 1. Box 15, the tenth column of the settings, is placed separately because it has to be
        // multi-line.
        for (int i = 0; i < 9; ++i)
            r.text(6 + i, QString::fromLatin1(texte[i]), 50, i % 2);
        r.text(15, QStringLiteral("Bemerkungen:"), 0, 1)->setMultiLine(true);
    };
    return new SatellitFenster(context, std::move(b));
}

// No owner column is bound here: the window takes Art and ID from besitzerSpalten, and its layout
// has no combo for the owner. Only the bank code is required to save; the account number may stay
// empty.
WindowSettings BankenEinstellungen()
{
    WindowSettings w = Grund("Bankenstamm", "BankID", "Bank", "Fehler beim Speichern der Bankverbindung");
    // Replaces the 36 set by Grund.
    w.editKind = 2;
    w.searchKey = QStringLiteral("dbo.Bankenstamm");
    w.logDetails = true;
    w.fields = {
        field::binding(QStringLiteral("cmbLaender"), QStringLiteral("LandID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(1)"), QStringLiteral("BLZ"), S::PlainText).required(),
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("BankName"), S::PlainText),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("BIC"), S::PlainText),
        field::binding(QStringLiteral("txtDaten(3)"), QStringLiteral("Konto"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Kontoinhaber"), S::PlainText),
        field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("IBAN"), S::PlainText),
    };
    w.auditConverted = false;
    // The bank layout has no lock check box, unlike the contact and delivery address layouts, so
    // the settings must not name one.
    w.lockBox.clear();
    return w;
}

// The description is built by a lambda called on the spot because the base class needs it complete
// before this constructor's body runs. The body can then fetch the controls by name and connect
// them.
frmFirmenstammBanken::frmFirmenstammBanken(const WindowContext& context)
    : SatellitFenster(context, [] {
        SatellitFenster::Beschreibung b;
        b.name = QStringLiteral("frmFirmenstammBanken");
        b.settings = BankenEinstellungen();
        // Two columns identify the owner, since one table holds the accounts of different kinds of
        // owner: Art gives the kind and ID the number within it. With ID alone, owners of
        // different kinds with the same number would share their accounts.
        b.besitzerSpalten
            = { { QStringLiteral("Art"), QStringLiteral("art") }, { QStringLiteral("ID"), QStringLiteral("schluessel") } };
        b.combos = { { QStringLiteral("Laender"), QStringLiteral("zrp_Laender") } };
        b.navigationBeiBesitzer = true;
        b.aufbau = [](Raster& r) {
            r.text(0, QStringLiteral("Bank-ID"), 10)->setLocked(true);
            r.combo(QStringLiteral("cmbLaender"), QStringLiteral("Land"), 1);
            r.text(1, QStringLiteral("BLZ"), 20);
            r.text(2, QStringLiteral("BIC"), 20, 1);
            // The numbers follow the bindings, not the place on the form, so box 6 stands here
            // between 2 and 4.
            r.text(6, QStringLiteral("Bankname"), 100);
            r.text(4, QStringLiteral("Kontoinhaber"), 100, 1);
            r.text(3, QStringLiteral("Konto"), 30);
            r.text(5, QStringLiteral("IBAN"), 50, 1);
            r.button(QStringLiteral("cmdIBAN"), QStringLiteral("Erstellen"), 1);
        };
        return b;
    }())
{
    connect(control<ui::TextBox>(QStringLiteral("txtDaten(1)")), &ui::TextBase::focusOut, this, [this]() { BankInfoLesen(); });
    connect(control<ui::CommandButton>(QStringLiteral("cmdIBAN")), &QPushButton::clicked, this, [this]() { IBANErstellen(); });
}

// Runs when the bank code box loses the focus and fills in BIC and bank name from the stored
// banks.
void frmFirmenstammBanken::BankInfoLesen()
{
    const QString blz = control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->text();
    // German bank codes have eight characters, so a shorter, longer or empty entry is left alone
    // without a message or a query. Only the length is tested, not whether the characters are
    // digits.
    if (blz.size() != 8)
        return;
    Session& s = session();
    auto* land = control<ui::LookupCombo>(QStringLiteral("cmbLaender"));
    try {
        // Without a chosen country, 0 is passed as LandID.
        const db::RowSet rows = s.objConnection->call(QStringLiteral("zrp_BankInfo"),
            { { QStringLiteral("LandID"), land->hasValue() ? QVariant(land->value().toLongLong()) : QVariant(0) },
                { QStringLiteral("Mandant"), s.lngMandant }, { QStringLiteral("BLZ"), blz } });
        // An unknown bank code leaves BIC and bank name as they were, so entries typed by hand
        // survive. When a bank is found, its first row overwrites both boxes.
        if (rows.isEmpty())
            return;
        control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(rows.first().text(QStringLiteral("BIC")));
        control<ui::TextBox>(QStringLiteral("txtDaten(6)"))->setText(rows.first().text(QStringLiteral("BezeichnungKurz")));
    } catch (const std::exception& e) {
        // The function is called from a signal, and Qt does not support exceptions thrown through
        // its signal handling, so a failed query has to end here as a message.
        dialogs().message(QString::fromUtf8(e.what()), ui::Icon::Critical);
    }
}

void frmFirmenstammBanken::IBANErstellen()
{
    Session& s = session();
    // The IBAN is computed from bank code and account number, so both are demanded here, although
    // saving the record requires only the bank code.
    QList<QWidget*> pflicht { control(QStringLiteral("txtDaten(1)")), control(QStringLiteral("txtDaten(3)")) };
    // A true result means the check has objected, and the IBAN box is left unchanged.
    if (services::modPflichtfelder::PflichtfelderPruefen(s, *s.objConnection, dialogs(), pflicht))
        return;
    auto* land = control<ui::LookupCombo>(QStringLiteral("cmbLaender"));
    // The country code is read from column 3 of the combo's current row, so the column order of
    // the country list matters. With no country chosen the code is empty, and DeutscheIBAN decides
    // what to make of it.
    const QString code = land->hasValue() ? land->currentCell(3) : QString();
    auto* iban = control<ui::TextBox>(QStringLiteral("txtDaten(5)"));
    const std::optional<QString> ergebnis = modPartner::DeutscheIBAN(code,
        control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->text(), control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->text());
    if (!ergebnis) {
        dialogs().message(
            QStringLiteral("IBAN konnte nicht berechnet werden!\nBitte manuelle Eingabe durchführen!"), ui::Icon::Warning);
        // Clears the box so that an IBAN from earlier entries does not stay beside a bank code and
        // account number it was not computed from.
        iban->setText(QString());
        return;
    }
    iban->setText(*ergebnis);
}

// Rejects a new account while no owner key is set, because Art and ID could not be filled and the
// row would belong to nobody. Existing rows already have their owner and pass. Only an unset key
// is refused; a key of 0 would count as set.
bool frmFirmenstammBanken::Pruefen(bool neu)
{
    // A new account needs its owner.
    if (neu && !besitzer().schluessel.isValid()) {
        Meldung(23, ui::Icon::Information);
        return false;
    }
    return true;
}

} // namespace tarvik::partners
