/*
 * Describes nine simple tables, each by one function that passes its names and options to a common
 * helper. The helper gets the settings from declare() and adds a name and a description field. The
 * change reasons and the supplier groups then adjust the returned declaration, which has to happen
 * after the helper has run because it sets the values they replace.
 */
#include "codetables/general/GeneralTables.h"

#include "codetables/Fields.h"

namespace tarvik::codetables {

using field::Empty;

namespace {

// Name and description; the description is "" when empty (a shown row never mixes Null and "").
CodeTableDeclaration allgemein(const QString& window, const QString& caption, const QString& table, const QString& keyColumn,
    const QString& nameColumn, const QString& keyLabel, const QString& nameLabel, const QString& range, int editKind,
    const QString& logEntry, bool descriptionMandatory, bool logDetails = false)
{
    // The order changes here: declare() takes the key label before the table, while this function
    // takes it after the columns. Most of these arguments are strings, so a swapped pair would
    // still compile.
    CodeTableDeclaration d = declare(window, caption, keyLabel, table, keyColumn, range, editKind, logEntry, logDetails);
    // The name is at index 0 and the description at index 1. LieferantengruppenDeklaration
    // replaces the description by that index, so the order must stay.
    d.fields = { field::name(1, nameLabel, nameColumn), field::description().required(descriptionMandatory) };
    return d;
}

} // namespace

CodeTableDeclaration AbteilungenDeklaration()
{
    // The last argument makes the description mandatory. logDetails is left out and so stays
    // false.
    return allgemein(QStringLiteral("frmAbteilungen"), QStringLiteral("Abteilungen"), QStringLiteral("Abteilungen"),
        QStringLiteral("AbteilungID"), QStringLiteral("Abteilung"), QStringLiteral("Abteilung-ID:"), QStringLiteral("Abteilung:"),
        QStringLiteral("abtei"), 2, QStringLiteral("Fehler beim Speichern der Abteilung"), true);
}

CodeTableDeclaration AenderungsgruendeDeklaration()
{
    // The two closing arguments are the mandatory description and the detailed log box, in that
    // order.
    CodeTableDeclaration d = allgemein(QStringLiteral("frmAenderungsgruende"), QStringLiteral("Änderungsgründe"),
        QStringLiteral("Aenderungsgruende"), QStringLiteral("AenderungsgrundID"), QStringLiteral("Aenderungsgrund"),
        QStringLiteral("Änderungsgrund-ID:"), QStringLiteral("Änderungsgrund:"), QStringLiteral("aende"), 2,
        QStringLiteral("Fehler beim Speichern der Änderungsgründe"), true, true);
    // Replaces "dbo.Aenderungsgruende", which declare() has just derived from the table for edit
    // kind 2.
    d.settings.searchKey = QStringLiteral("Aenderungsgruende");
    // The window that keeps the change reasons asks for none and has no reason column.
    d.settings.changeReasons = false;
    return d;
}

CodeTableDeclaration AnwendergruppenDeklaration()
{
    // Edit kind 36 means that declare() derives no search key. The description is mandatory here,
    // unlike in the other tables of this kind below.
    return allgemein(QStringLiteral("frmAnwendergruppen"), QStringLiteral("Anwendergruppen"), QStringLiteral("Anwendergruppen"),
        QStringLiteral("AnwendergruppeID"), QStringLiteral("Anwendergruppe"), QStringLiteral("Gruppe-ID:"),
        QStringLiteral("Gruppe"), QStringLiteral("AnGrp"), 36, QStringLiteral("Fehler beim Speichern der Anwendergruppen"), true);
}

CodeTableDeclaration PersonalgruppenDeklaration()
{
    // The closing false leaves the description optional.
    return allgemein(QStringLiteral("frmPersonalgruppen"), QStringLiteral("Personalgruppen"), QStringLiteral("Personalgruppen"),
        QStringLiteral("PersonalgruppeID"), QStringLiteral("Personalgruppe"), QStringLiteral("Personalgruppe-ID:"),
        QStringLiteral("Personalgruppe:"), QStringLiteral("PGrup"), 36,
        QStringLiteral("Fehler beim Speichern der Peronalgruppen"), false);
}

CodeTableDeclaration SperrgruendeDeklaration()
{
    // The umlaut appears only in the caption and the log entry. The window, table and column names
    // are written with "ue" and have to be kept apart from the displayed spelling.
    return allgemein(QStringLiteral("frmSperrgruende"), QStringLiteral("Sperrgründe"), QStringLiteral("Sperrgruende"),
        QStringLiteral("SperrgrundID"), QStringLiteral("Sperrgrund"), QStringLiteral("Sperrgrund-ID:"),
        QStringLiteral("Sperrgrund:"), QStringLiteral("Sperr"), 36, QStringLiteral("Fehler beim Speichern der Sperrgründe"),
        false);
}

CodeTableDeclaration BranchenDeklaration()
{
    // Edit kind 2 gives the search key "dbo.Branchen", though the description is optional: the two
    // options do not depend on each other.
    return allgemein(QStringLiteral("frmBranchen"), QStringLiteral("Branchen"), QStringLiteral("Branchen"),
        QStringLiteral("BrancheID"), QStringLiteral("Branche"), QStringLiteral("Branche-ID:"), QStringLiteral("Branche:"),
        QStringLiteral("Branc"), 2, QStringLiteral("Fehler beim Speichern der Branchen"), false);
}

CodeTableDeclaration VerbaendeDeklaration()
{
    // The window name is singular while the table is plural. The window lists know this window as
    // frmVerband, so the name cannot be derived from the table.
    return allgemein(QStringLiteral("frmVerband"), QStringLiteral("Verbände"), QStringLiteral("Verbaende"),
        QStringLiteral("VerbandID"), QStringLiteral("Verband"), QStringLiteral("Verband-ID:"), QStringLiteral("Verband:"),
        QStringLiteral("Verba"), 36, QStringLiteral("Fehler beim Speichern der Verbände"), false);
}

CodeTableDeclaration KundengruppenDeklaration()
{
    // Unlike the supplier groups, this table has edit kind 36, hence no derived search key, and
    // logs without the detailed box.
    return allgemein(QStringLiteral("frmKundengruppen"), QStringLiteral("Kundengruppen"), QStringLiteral("Kundengruppen"),
        QStringLiteral("KundengruppeID"), QStringLiteral("Kundengruppe"), QStringLiteral("Kundengruppe-ID:"),
        QStringLiteral("Kundengruppe:"), QStringLiteral("KdGrp"), 36, QStringLiteral("Fehler beim Speichern der Kundengruppen"),
        false);
}

CodeTableDeclaration LieferantengruppenDeklaration()
{
    // The closing false and true mean an optional description and a log entry with the detailed
    // box.
    CodeTableDeclaration d = allgemein(QStringLiteral("frmLieferantengruppen"), QStringLiteral("Lieferantengruppen"),
        QStringLiteral("Lieferantengruppen"), QStringLiteral("LieferantengruppeID"), QStringLiteral("Lieferantengruppe"),
        QStringLiteral("Lieferantengruppe-ID:"), QStringLiteral("Lieferantengruppe:"), QStringLiteral("LFGru"), 2,
        QStringLiteral("Fehler beim Speichern der Lieferantengruppe"), false, true);
    // The description is a single line of at most 50 characters here.
    d.fields[1] = field::text(2, QStringLiteral("Beschreibung:"), QStringLiteral("Beschreibung"), Empty::EmptyText);
    // The same deviation as in AnredenDeklaration.
    d.settings.documentationConfirmedInCreate = false;
    return d;
}

} // namespace tarvik::codetables
