#include "partners/organisation/Einstellungen.h"

#include "partners/common/PartnerFenster.h"

namespace tarvik::partners::organisation {

using namespace services::frame;
using S = Storage;
using E = Empty;

namespace {

FieldBinding F(const char* control, const char* column, S storage = S::Text, E empty = E::Null, bool mandatory = false)
{
    FieldBinding f { QString::fromLatin1(control), QString::fromLatin1(column), storage, empty };
    f.mandatory = mandatory;
    return f;
}

// The client box shows the client company of the rows; the window never writes it.
FieldBinding Mandantenbox()
{
    FieldBinding f = F("cmbMandanten", "Mandant", S::Lookup, E::Null, true);
    f.showOnly = true;
    return f;
}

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

// The name, its second line (column `zweite`), street and town, all mandatory.
QList<FieldBinding> Namenszeilen(const char* zweite = "Namenszusatz")
{
    return {
        F("txtDaten(2)", "Name1", S::Text, E::Null, true),
        F("txtDaten(3)", zweite, S::Text, E::EmptyText, true),
        F("txtDaten(4)", "Strasse", S::Text, E::Null, true),
        F("txtDaten(5)", "ORT", S::Text, E::Null, true),
    };
}

QList<FieldBinding> LandUndPLZ()
{
    return { F("cmbLaender", "LandID", S::Lookup, E::Null, true), PostleitzahlFeld() };
}

// Post box and the further numbers and addresses of the client company, a site or an own
// delivery address.
QList<FieldBinding> Kommunikation()
{
    return {
        F("txtDaten(6)", "Postfach", S::Text, E::EmptyText),
        F("txtDaten(8)", "Telefon2", S::Text, E::EmptyText),
        F("txtDaten(9)", "Telefon3", S::Text, E::EmptyText),
        F("txtDaten(10)", "Telefax1", S::Text, E::EmptyText),
        F("txtDaten(11)", "Telefax2", S::Text, E::EmptyText),
        F("txtDaten(12)", "Telefax3", S::Text, E::EmptyText),
        F("txtDaten(13)", "Email", S::Text, E::EmptyText),
        F("txtDaten(14)", "Internet", S::Text, E::EmptyText),
    };
}

FieldBinding Telefon1()
{
    return F("txtDaten(7)", "Telefon1", S::Text, E::EmptyText, true);
}

// Address and communication of a site or an own delivery address.
QList<FieldBinding> Anschrift()
{
    return Namenszeilen() + QList<FieldBinding> { Telefon1() } + LandUndPLZ() + Kommunikation()
        + QList<FieldBinding> { F("txtDaten(15)", "Bemerkungen", S::Text, E::EmptyText) };
}

} // namespace

WindowSettings Firmenstamm()
{
    WindowSettings w = Grund("Mandantenstamm", "Mandant", "Manda", "Fehler beim Speichern der Mandantenstamm");
    w.key.numberRangeClient = kInstallation;
    w.perClient = false; // the one table read across client companies
    w.tabControl = QStringLiteral("SSTAB");
    FieldBinding logo = F("txtDaten(17)", "Logo", S::Text, E::EmptyText);
    w.fields = Namenszeilen();
    w.fields << F("cmbAnreden", "AnredeID", S::Lookup, E::Null, true) << Telefon1();
    w.fields << LandUndPLZ();
    w.fields << F("cmbSprache", "SpracheID", S::Lookup, E::Null, true) << F("cmbWahrung", "WaehrungsID", S::Lookup, E::Null, true)
             << F("cmbBrancheID", "BrancheID", S::Lookup, E::Null, true);
    w.fields << Kommunikation();
    w.fields << F("txtDaten(18)", "SepaID", S::Text) << F("txtDaten(16)", "Bemerkungen", S::Text, E::EmptyText) << logo;
    const auto C = [](const char* h, int tw, const char* col) {
        return ChildList::Column { QString::fromUtf8(h), tw, QString::fromLatin1(col) };
    };
    ChildList standorte;
    standorte.listView = QStringLiteral("lvStandorte");
    standorte.procedure = QStringLiteral("zrp_StandorteAnzeigen");
    standorte.parameters = { { QStringLiteral("@Mandant"), QStringLiteral("Mandant") } };
    standorte.columns = { C("St-Nr", 800, "StandortID"), C("Name", 2500, "Name1"), C("Strasse", 2500, "Strasse"),
        C("PLZ", 900, "PLZ"), C("Ort", 2000, "ORT") };
    standorte.keyColumn = QStringLiteral("StandortID");
    ChildList banken;
    banken.listView = QStringLiteral("lv");
    banken.query
        = QStringLiteral("SELECT BankID, IBAN, BankName, Kontoinhaber, BIC, CASE WHEN SperreJN <> 0 THEN 'X' ELSE '' END "
                         "AS Gesperrt FROM Bankenstamm WHERE Mandant = ? AND Art = 'M' AND ID = ? ORDER BY BankID");
    banken.parameters
        = { { QStringLiteral("1"), QStringLiteral("Mandant") }, { QStringLiteral("2"), QStringLiteral("Mandant") } };
    banken.columns = { C("BLZID", 800, "BankID"), C("IBAN", 2800, "IBAN"), C("Bankname", 2200, "BankName"),
        C("Inhaber", 2000, "Kontoinhaber"), C("BIC", 1400, "BIC"), C("Sperre", 700, "Gesperrt") };
    banken.keyColumn = QStringLiteral("BankID");
    w.childLists = { standorte, banken };
    w.listsStoredOnClose = { QStringLiteral("lvStandorte"), QStringLiteral("lvLieferadressen"), QStringLiteral("lvPersonal"),
        QStringLiteral("lv") };
    return w;
}

WindowSettings Standorte()
{
    WindowSettings w = Grund("Standorte", "StandortID", "Stand", "Fehler beim Speichern der Standorte");
    w.fields = { Mandantenbox() };
    w.fields.append(Anschrift());
    return w;
}

WindowSettings Lieferadressen()
{
    WindowSettings w = Grund("Lieferadressen", "LieferadressID", "Liefa", "Fehler beim Speichern der Lieferadressen Firmenstamm");
    w.key.numberRangeClient = kInstallation;
    w.fields = { Mandantenbox(), F("cmbStandorte", "StandortID", S::Lookup, E::Null, true) };
    w.fields.append(Anschrift());
    return w;
}

WindowSettings Personalstamm()
{
    WindowSettings w = Grund("Personalstamm", "PersonalID", "Perso", "Fehler beim Speichern des Personalstamms");
    w.key.numberRangeClient = kInstallation;
    w.fields = {
        Mandantenbox(),
        F("cmbStandorte", "StandortID", S::Lookup, E::Null, true),
        F("cmbPersonalgruppen", "PersonalgruppeID", S::Lookup, E::Null, true),
        F("cmbSprache", "SpracheID", S::Lookup, E::Null, true),
        F("cmbAbteilungen", "AbteilungID", S::Lookup, E::Null, true),
    };
    w.fields << Namenszeilen("Vorname") << LandUndPLZ();
    w.fields << QList<FieldBinding> {
        F("txtDaten(11)", "LoginName", S::Text, E::EmptyText, true),
        F("txtDaten(6)", "Durchwahl", S::PlainText, E::EmptyText),
        F("txtDaten(7)", "Telefonprivat", S::PlainText, E::EmptyText),
        F("txtDaten(8)", "Email", S::Text, E::EmptyText),
        F("txtDaten(9)", "Emailprivat", S::Text, E::EmptyText),
        F("txtDatum(0)", "Geburtsdatum", S::Date),
        F("txtDatum(1)", "DatumEintritt", S::Date),
        F("txtDatum(2)", "DatumAustritt", S::Date),
        F("txtDaten(10)", "Bemerkungen", S::Text, E::EmptyText),
        F("chkVerfolgungJN", "VerfolgungJN", S::Flag),
    };
    return w;
}

} // namespace tarvik::partners::organisation
