/*
 * Builds the declarations of five simple windows: delivery-date texts, order types, invoice types,
 * sales groups and shipping methods. All of them go through verkaufEinkauf, and two then adjust
 * the result before returning it. The name column is derived from the key column by cutting off
 * its last two characters, so "BestellartID" becomes "Bestellart". A key column with another
 * ending would yield a wrong column name.
 */
#include "codetables/Fields.h"
#include "codetables/trade/TradeWindows.h"

namespace tarvik::codetables {

namespace {

// The five sales and purchasing tables: name, description (except the delivery-date texts),
// lock; nothing depends on another table.
CodeTableDeclaration verkaufEinkauf(const QString& window, const QString& caption, const QString& keyLabel,
    const QString& nameLabel, const QString& table, const QString& keyColumn, const QString& range, int editKind,
    bool mitBeschreibung, bool beschreibungPflicht, bool logDetails)
{
    // The log entry ends with the table name, not the caption, so the invoice types are logged as
    // "Sammelrechnungsarten".
    CodeTableDeclaration d = declare(window, caption, keyLabel, table, keyColumn, range, editKind,
        QStringLiteral("Fehler beim Speichern der ") + table, logDetails);
    // The name column is the key column without its "ID".
    d.fields.append(field::name(1, nameLabel, keyColumn.chopped(2)));
    // Without mitBeschreibung the field is not declared at all, and beschreibungPflicht then has
    // no effect.
    if (mitBeschreibung)
        d.fields.append(field::description().required(beschreibungPflicht));
    return d;
}

} // namespace

CodeTableDeclaration LiefertermintexteDeklaration()
{
    // The three flags at the end mean no description, hence none that is mandatory, and detailed
    // log entries.
    CodeTableDeclaration d = verkaufEinkauf(QStringLiteral("frmLiefertermintexte"), QStringLiteral("Liefertermintexte"),
        QStringLiteral("Liefertermintext:"), QStringLiteral("Liefertermintext:"), QStringLiteral("Liefertermintexte"),
        QStringLiteral("LiefertermintextID"), QStringLiteral("LiTe"), 2, false, false, true);
    d.settings.documentationConfirmedInCreate = false;
    // After the log writer's detailed box the failure is told; message 3/4 only when that row
    // could not be written.
    d.settings.speichern.meldungMitLog = services::frame::Fehlerprofil::kKeine;
    return d;
}

// The only one of the five whose description is mandatory.
CodeTableDeclaration BestellartenDeklaration()
{
    CodeTableDeclaration d = verkaufEinkauf(QStringLiteral("frmBestellarten"), QStringLiteral("Bestellarten"),
        QStringLiteral("Bestellart-ID:"), QStringLiteral("Bestellart:"), QStringLiteral("Bestellarten"),
        QStringLiteral("BestellartID"), QStringLiteral("beArt"), 2, true, true, true);
    // The tips are assigned by control name, so they have to follow if a box gets another index;
    // txtDaten(2) is the description. The blanks around each text are part of what is shown.
    d.toolTips = {
        { QStringLiteral("txtDaten(2)"), QStringLiteral(" Beschreibung (max. 255 Zeichen) ") },
        { QStringLiteral("txtDaten(3)"), QStringLiteral(" Zeigt das Datum der Sperre an ") },
        { QStringLiteral("txtStatus(0)"), QStringLiteral(" Datum Anlage ") },
        { QStringLiteral("txtStatus(1)"), QStringLiteral(" Datum Änderung ") },
        { QStringLiteral("txtStatus(2)"), QStringLiteral(" Anlage-Anwender ") },
        { QStringLiteral("txtStatus(3)"), QStringLiteral(" Letzter Änderungsanwender ") },
        { QStringLiteral("txtStatus(4)"), QStringLiteral(" Letzter Änderungsgrund  ") },
    };
    return d;
}

// Window and labels speak of Rechnungsart, but the data is in Sammelrechnungsarten, and the
// derived name column is "Sammelrechnungsart".
CodeTableDeclaration RechnungsartenDeklaration()
{
    return verkaufEinkauf(QStringLiteral("frmRechnungsarten"), QStringLiteral("Rechnungsarten"),
        QStringLiteral("Rechnungsart-ID:"), QStringLiteral("Rechnungsart:"), QStringLiteral("Sammelrechnungsarten"),
        QStringLiteral("SammelrechnungsartID"), QStringLiteral("ReArt"), 36, true, false, false);
}

// The labels say only "Gruppe", while the name is read from and written to the column
// "Verkaufsgruppe".
CodeTableDeclaration VerkaufsgruppenDeklaration()
{
    return verkaufEinkauf(QStringLiteral("frmVerkaufsgruppen"), QStringLiteral("Verkaufsgruppen"), QStringLiteral("Gruppe-ID:"),
        QStringLiteral("Gruppe:"), QStringLiteral("Verkaufsgruppen"), QStringLiteral("VerkaufsgruppeID"), QStringLiteral("VKGrp"),
        36, true, false, false);
}

// The name column comes out as "Versandart"; the description is offered but may stay empty.
CodeTableDeclaration VersandartenDeklaration()
{
    return verkaufEinkauf(QStringLiteral("frmVersandarten"), QStringLiteral("Versandarten"), QStringLiteral("Versandart-ID:"),
        QStringLiteral("Versandart"), QStringLiteral("Versandarten"), QStringLiteral("VersandartID"), QStringLiteral("Versa"), 36,
        true, false, false);
}

} // namespace tarvik::codetables
