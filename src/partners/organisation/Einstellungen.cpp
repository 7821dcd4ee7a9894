/*
 * Describes four master data windows as data: which table and key each one edits, which control
 * holds which column, and which lists the company window shows. Each public function starts from a
 * common base, then adds field groups shared between the windows and its own fields. Nothing is
 * read or stored here; the returned settings carry it all. Controls are tied to columns by name,
 * so a control's index must match the form, and the same index can mean different columns in
 * different windows.
 */
#include "partners/organisation/Einstellungen.h"

#include "partners/common/PartnerFenster.h"

namespace tarvik::partners::organisation {

using namespace services::frame;
using S = Storage;
using E = Empty;

namespace {

// The client box shows the client company of the rows; the window never writes it.
FieldBinding Mandantenbox()
{
    return field::binding("cmbMandanten", "Mandant", S::Lookup).required().shownOnly();
}

// The base for all four windows: the key box is txtDaten(0) and new numbers come from the named
// range. The client of the range is left at its default, which Standorte keeps and the other three
// replace. `log` is read as UTF-8, the identifiers as Latin-1.
WindowSettings Grund(const char* table, const char* key, const char* range, const char* log)
{
    WindowSettings w;
    w.table = QString::fromLatin1(table);
    w.key
        = { QString::fromLatin1(key), QStringLiteral("txtDaten(0)"), QString::fromLatin1(range), KeyBinding::Mode::NumberRange };
    w.editKind = 36;
    w.speichern = Stammdatenfehler(QString::fromUtf8(log));
    return w;
}

// The name, its second line (column `zweite`), street and town, all mandatory.
QList<FieldBinding> Namenszeilen(const char* zweite = "Namenszusatz")
{
    // The column of the second line is a parameter because the staff window keeps the first name
    // in the same box, txtDaten(3).
    return {
        field::binding("txtDaten(2)", "Name1").required(),
        field::binding("txtDaten(3)", zweite, S::Text, E::EmptyText).required(),
        field::binding("txtDaten(4)", "Strasse").required(),
        field::binding("txtDaten(5)", "ORT").required(),
    };
}

QList<FieldBinding> LandUndPLZ()
{
    return { field::binding("cmbLaender", "LandID", S::Lookup).required(), PostleitzahlFeld() };
}

// Post box and the further numbers and addresses of the client company, a site or an own
// delivery address.
QList<FieldBinding> Kommunikation()
{
    // Index 7 is left out because Telefon1 has it; unlike that number, none of these is mandatory.
    return {
        field::binding("txtDaten(6)", "Postfach", S::Text, E::EmptyText),
        field::binding("txtDaten(8)", "Telefon2", S::Text, E::EmptyText),
        field::binding("txtDaten(9)", "Telefon3", S::Text, E::EmptyText),
        field::binding("txtDaten(10)", "Telefax1", S::Text, E::EmptyText),
        field::binding("txtDaten(11)", "Telefax2", S::Text, E::EmptyText),
        field::binding("txtDaten(12)", "Telefax3", S::Text, E::EmptyText),
        field::binding("txtDaten(13)", "Email", S::Text, E::EmptyText),
        field::binding("txtDaten(14)", "Internet", S::Text, E::EmptyText),
    };
}

// Separate from the other numbers because it is mandatory and because the company window places it
// after the form of address.
FieldBinding Telefon1()
{
    return field::binding("txtDaten(7)", "Telefon1", S::Text, E::EmptyText).required();
}

// Address and communication of a site or an own delivery address.
QList<FieldBinding> Anschrift()
{
    // Only for windows with the remarks in txtDaten(15). The company window has them in
    // txtDaten(16) and therefore puts its groups together itself.
    return Namenszeilen() + QList<FieldBinding> { Telefon1() } + LandUndPLZ() + Kommunikation()
        + QList<FieldBinding> { field::binding("txtDaten(15)", "Bemerkungen", S::Text, E::EmptyText) };
}

} // namespace

WindowSettings Firmenstamm()
{
    WindowSettings w = Grund("Mandantenstamm", "Mandant", "Manda", "Fehler beim Speichern der Mandantenstamm");
    // Client companies are themselves the rows of this table, so their numbers are drawn for the
    // installation and not within one client.
    w.key.numberRangeClient = kInstallation;
    w.perClient = false; // the one table read across client companies
    w.tabControl = QStringLiteral("SSTAB");
    FieldBinding logo = field::binding("txtDaten(17)", "Logo", S::Text, E::EmptyText);
    w.fields = Namenszeilen();
    w.fields << field::binding("cmbAnreden", "AnredeID", S::Lookup).required() << Telefon1();
    w.fields << LandUndPLZ();
    w.fields << field::binding("cmbSprache", "SpracheID", S::Lookup).required()
             << field::binding("cmbWahrung", "WaehrungsID", S::Lookup).required()
             << field::binding("cmbBrancheID", "BrancheID", S::Lookup).required();
    w.fields << Kommunikation();
    // The two tax numbers are declared with Null for an empty box, where the neighbouring texts
    // use EmptyText; code that looks for a missing number has to keep the two apart.
    w.fields << field::binding("txtDaten(18)", "SepaID") << field::binding("txtDaten(19)", "UStIdNr", S::Text, E::Null)
             << field::binding("txtDaten(20)", "Steuernummer", S::Text, E::Null)
             << field::binding("txtDaten(16)", "Bemerkungen", S::Text, E::EmptyText) << logo;
    // Shortens the column entries below: heading, width, column of the result. Headings are read
    // as UTF-8 so that they may hold umlauts.
    const auto C = [](const char* h, int tw, const char* col) {
        return ChildList::Column { QString::fromUtf8(h), tw, QString::fromLatin1(col) };
    };
    ChildList standorte;
    standorte.listView = QStringLiteral("lvStandorte");
    standorte.procedure = QStringLiteral("zrp_StandorteAnzeigen");
    // Pairs the procedure's parameter with the field that supplies it, so the list follows the
    // client company shown.
    standorte.parameters = { { QStringLiteral("@Mandant"), QStringLiteral("Mandant") } };
    standorte.columns = { C("St-Nr", 800, "StandortID"), C("Name", 2500, "Name1"), C("Strasse", 2500, "Strasse"),
        C("PLZ", 900, "PLZ"), C("Ort", 2000, "ORT") };
    standorte.keyColumn = QStringLiteral("StandortID");
    ChildList banken = PartnerListe(QStringLiteral("lv"), QStringLiteral("zrp_BankenAnzeigen"), QStringLiteral("@ID"),
        QStringLiteral("Mandant"),
        { C("BLZID", 800, "BankID"), C("IBAN", 2800, "IBAN"), C("Bankname", 2200, "BankName"), C("Inhaber", 2000, "Kontoinhaber"),
            C("BIC", 1400, "BIC"), GesperrtSpalte(QStringLiteral("Sperre"), 700) },
        QStringLiteral("BankID"));
    // The procedure takes a general @ID, filled from Mandant above, and this constant beside it.
    // It does not depend on the record, so it is kept apart from the parameters that do.
    banken.fixedParameters = { { QStringLiteral("@Art"), QStringLiteral("M") } };
    w.childLists = { standorte, banken };
    // These names are kept separately from childLists; adding a list there does not add it here.
    w.listsStoredOnClose = { QStringLiteral("lvStandorte"), QStringLiteral("lvLieferadressen"), QStringLiteral("lvPersonal"),
        QStringLiteral("lv") };
    return w;
}

WindowSettings Standorte()
{
    WindowSettings w = Grund("Standorte", "StandortID", "Stand", "Fehler beim Speichern der Standorte");
    // The client box comes first and the address group is appended; assigning after the append
    // would drop the group.
    w.fields = { Mandantenbox() };
    w.fields.append(Anschrift());
    return w;
}

WindowSettings Lieferadressen()
{
    WindowSettings w = Grund("Lieferadressen", "LieferadressID", "Liefa", "Fehler beim Speichern der Lieferadressen Firmenstamm");
    w.key.numberRangeClient = kInstallation;
    // An own delivery address belongs to a site as well as to the client company, so it adds a
    // mandatory site to the fields of the Standorte window.
    w.fields = { Mandantenbox(), field::binding("cmbStandorte", "StandortID", S::Lookup).required() };
    w.fields.append(Anschrift());
    return w;
}

WindowSettings Personalstamm()
{
    WindowSettings w = Grund("Personalstamm", "PersonalID", "Perso", "Fehler beim Speichern des Personalstamms");
    w.key.numberRangeClient = kInstallation;
    w.fields = {
        Mandantenbox(),
        field::binding("cmbStandorte", "StandortID", S::Lookup).required(),
        field::binding("cmbPersonalgruppen", "PersonalgruppeID", S::Lookup).required(),
        field::binding("cmbSprache", "SpracheID", S::Lookup).required(),
        field::binding("cmbAbteilungen", "AbteilungID", S::Lookup).required(),
    };
    // Takes over the shared name and address lines, but neither Telefon1 nor Kommunikation: this
    // window uses the boxes from 6 on for other columns, so those groups would bind them twice.
    w.fields << Namenszeilen("Vorname") << LandUndPLZ();
    // Of these fields only the login name is mandatory. The dates are not, so a person can be
    // saved without a leaving date.
    w.fields << QList<FieldBinding> {
        field::binding("txtDaten(11)", "LoginName", S::Text, E::EmptyText).required(),
        field::binding("txtDaten(6)", "Durchwahl", S::PlainText, E::EmptyText),
        field::binding("txtDaten(7)", "Telefonprivat", S::PlainText, E::EmptyText),
        field::binding("txtDaten(8)", "Email", S::Text, E::EmptyText),
        field::binding("txtDaten(9)", "Emailprivat", S::Text, E::EmptyText),
        field::binding("txtDatum(0)", "Geburtsdatum", S::Date),
        field::binding("txtDatum(1)", "DatumEintritt", S::Date),
        field::binding("txtDatum(2)", "DatumAustritt", S::Date),
        field::binding("txtDaten(10)", "Bemerkungen", S::Text, E::EmptyText),
        field::binding("chkVerfolgungJN", "VerfolgungJN", S::Flag),
    };
    return w;
}

} // namespace tarvik::partners::organisation
