#include "codetables/general/GeneralTables.h"

namespace tarvik::codetables {

using services::frame::Empty;
using services::frame::KeyBinding;
using services::frame::Storage;

namespace {

struct Tabelle {
    QString window;      // "frmAbteilungen"
    QString caption;     // "Abteilungen"
    QString table;       // "Abteilungen"
    QString keyColumn;   // "AbteilungID"
    QString nameColumn;  // "Abteilung"
    QString keyLabel;    // "Abteilung-ID:"
    QString nameLabel;   // "Abteilung:"
    QString numberRange; // "abtei"
    int editKind = 36;
    QString searchKey;   // edit kind 2 only
    QString logEntry;
    bool descriptionMandatory = false;
    bool descriptionMultiLine = true;
    bool logDetails = false;
};

CodeTableDeclaration deklaration(const Tabelle& t)
{
    CodeTableDeclaration d;
    d.windowName = t.window;
    d.caption = t.caption;
    d.keyLabel = t.keyLabel;
    d.settings.table = t.table;
    d.settings.key = { t.keyColumn, QStringLiteral("txtDaten(0)"), t.numberRange, KeyBinding::Mode::NumberRange };
    d.settings.editKind = t.editKind;
    d.settings.searchKey = t.searchKey;
    d.settings.logEntry = t.logEntry;
    d.settings.logDetails = t.logDetails;

    CodeField name;
    name.index = 1;
    name.label = t.nameLabel;
    name.column = t.nameColumn;
    name.storage = Storage::Text;
    name.mandatory = true;
    name.maxLength = 50;

    // The description: an empty box stores the empty text, so a shown row never mixes Null and "".
    CodeField beschreibung;
    beschreibung.index = 2;
    beschreibung.label = QStringLiteral("Beschreibung:");
    beschreibung.column = QStringLiteral("Beschreibung");
    beschreibung.kind = t.descriptionMultiLine ? CodeField::Kind::MultiLine : CodeField::Kind::Text;
    beschreibung.storage = Storage::Text;
    beschreibung.empty = Empty::EmptyText;
    beschreibung.mandatory = t.descriptionMandatory;
    beschreibung.maxLength = t.descriptionMultiLine ? 0 : 50;

    d.fields = { name, beschreibung };
    return d;
}

} // namespace

CodeTableDeclaration AbteilungenDeklaration()
{
    Tabelle t { QStringLiteral("frmAbteilungen"), QStringLiteral("Abteilungen"), QStringLiteral("Abteilungen"),
        QStringLiteral("AbteilungID"), QStringLiteral("Abteilung"), QStringLiteral("Abteilung-ID:"),
        QStringLiteral("Abteilung:"), QStringLiteral("abtei"), 2, QStringLiteral("dbo.Abteilungen"),
        QStringLiteral("Fehler beim Speichern der Abteilung") };
    t.descriptionMandatory = true;
    return deklaration(t);
}

CodeTableDeclaration AenderungsgruendeDeklaration()
{
    Tabelle t { QStringLiteral("frmAenderungsgruende"), QStringLiteral("Änderungsgründe"),
        QStringLiteral("Aenderungsgruende"), QStringLiteral("AenderungsgrundID"), QStringLiteral("Aenderungsgrund"),
        QStringLiteral("Änderungsgrund-ID:"), QStringLiteral("Änderungsgrund:"), QStringLiteral("aende"), 2,
        QStringLiteral("Aenderungsgruende"), QStringLiteral("Fehler beim Speichern der Änderungsgründe") };
    t.descriptionMandatory = true;
    t.logDetails = true;
    CodeTableDeclaration d = deklaration(t);
    // The window that keeps the change reasons asks for none and has no reason column.
    d.settings.changeReasons = false;
    return d;
}

CodeTableDeclaration AnwendergruppenDeklaration()
{
    Tabelle t { QStringLiteral("frmAnwendergruppen"), QStringLiteral("Anwendergruppen"),
        QStringLiteral("Anwendergruppen"), QStringLiteral("AnwendergruppeID"), QStringLiteral("Anwendergruppe"),
        QStringLiteral("Gruppe-ID:"), QStringLiteral("Gruppe"), QStringLiteral("AnGrp"), 36, {},
        QStringLiteral("Fehler beim Speichern der Anwendergruppen") };
    t.descriptionMandatory = true;
    return deklaration(t);
}

CodeTableDeclaration PersonalgruppenDeklaration()
{
    return deklaration({ QStringLiteral("frmPersonalgruppen"), QStringLiteral("Personalgruppen"),
        QStringLiteral("Personalgruppen"), QStringLiteral("PersonalgruppeID"), QStringLiteral("Personalgruppe"),
        QStringLiteral("Personalgruppe-ID:"), QStringLiteral("Personalgruppe:"), QStringLiteral("PGrup"), 36, {},
        QStringLiteral("Fehler beim Speichern der Peronalgruppen") });
}

CodeTableDeclaration SperrgruendeDeklaration()
{
    return deklaration({ QStringLiteral("frmSperrgruende"), QStringLiteral("Sperrgründe"), QStringLiteral("Sperrgruende"),
        QStringLiteral("SperrgrundID"), QStringLiteral("Sperrgrund"), QStringLiteral("Sperrgrund-ID:"),
        QStringLiteral("Sperrgrund:"), QStringLiteral("Sperr"), 36, {}, QStringLiteral("Fehler beim Speichern der Sperrgründe") });
}

CodeTableDeclaration BranchenDeklaration()
{
    return deklaration({ QStringLiteral("frmBranchen"), QStringLiteral("Branchen"), QStringLiteral("Branchen"),
        QStringLiteral("BrancheID"), QStringLiteral("Branche"), QStringLiteral("Branche-ID:"), QStringLiteral("Branche:"),
        QStringLiteral("Branc"), 2, QStringLiteral("dbo.Branchen"), QStringLiteral("Fehler beim Speichern der Branchen") });
}

CodeTableDeclaration VerbaendeDeklaration()
{
    return deklaration({ QStringLiteral("frmVerband"), QStringLiteral("Verbände"), QStringLiteral("Verbaende"),
        QStringLiteral("VerbandID"), QStringLiteral("Verband"), QStringLiteral("Verband-ID:"), QStringLiteral("Verband:"),
        QStringLiteral("Verba"), 36, {}, QStringLiteral("Fehler beim Speichern der Verbände") });
}

CodeTableDeclaration KundengruppenDeklaration()
{
    return deklaration({ QStringLiteral("frmKundengruppen"), QStringLiteral("Kundengruppen"),
        QStringLiteral("Kundengruppen"), QStringLiteral("KundengruppeID"), QStringLiteral("Kundengruppe"),
        QStringLiteral("Kundengruppe-ID:"), QStringLiteral("Kundengruppe:"), QStringLiteral("KdGrp"), 36, {},
        QStringLiteral("Fehler beim Speichern der Kundengruppen") });
}

CodeTableDeclaration LieferantengruppenDeklaration()
{
    Tabelle t { QStringLiteral("frmLieferantengruppen"), QStringLiteral("Lieferantengruppen"),
        QStringLiteral("Lieferantengruppen"), QStringLiteral("LieferantengruppeID"), QStringLiteral("Lieferantengruppe"),
        QStringLiteral("Lieferantengruppe-ID:"), QStringLiteral("Lieferantengruppe:"), QStringLiteral("LFGru"), 2,
        QStringLiteral("dbo.Lieferantengruppen"), QStringLiteral("Fehler beim Speichern der Lieferantengruppe") };
    t.descriptionMultiLine = false;
    t.logDetails = true;
    CodeTableDeclaration d = deklaration(t);
    d.settings.documentationConfirmedInCreate = false;
    return d;
}

} // namespace tarvik::codetables
