/*
 * Registers the combo lookups of the code tables in two parts: the lookup keys, which say how a
 * combo shows its rows, and the procedures, which fetch those rows from the database.
 * registerLookupProcedures is the way in and fills one shared registry with both. A key and its
 * procedure meet only through the procedure's name and the names of the result columns, so a
 * renamed column has to change on both sides. Most lists are plain rows of one table; postcodes,
 * bank codes and the main and sub groups are also narrowed by what other combos hold, and those
 * values arrive as procedure parameters.
 */
#include "codetables/lookups.h"

#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "services/lookup/LookupKeyBuilder.h"
#include "services/lookup/LookupProcedures.h"

namespace tarvik::codetables {

using services::lookup::lookupParams;
using services::lookup::LookupQuery;
using services::lookup::TableLookup;

namespace {

// Passed with each procedure registered here, by the single calls as well as by the table list;
// the lookup keys are registered without it.
const QString kOwner = QStringLiteral("codetables");

// A main group of a class, a sub group of a main group and (optionally) a class: the cascades of
// the stock and goods groups. A class of 0 stands for "any class", which is what the sub-group
// lookups pass when no class is chosen.
void addGroupCascade(db::ProcedureRegistry& registry, const QString& mainProc, const QString& subProc, const QString& mainTable,
    const QString& subTable, const QString& classId, const QString& mainId, const QString& mainText, const QString& subId,
    const QString& subText)
{
    // The handler runs after this function has returned, while the names are references to the
    // caller's temporary strings. Capturing with [=] copies the strings; capturing by reference
    // would leave them dangling.
    registry.add(kOwner, mainProc, lookupParams({ { QLatin1Char('@') + classId, QMetaType::Int, {} } }),
        [=](db::Database& db, const db::Params& p) {
            // The class id is selected along with id and text. For the stock groups the list reads
            // "LagerhauptgruppeID, Lagerhauptgruppe, LagerklasseID".
            LookupQuery q(p, mainId + QStringLiteral(", ") + mainText + QStringLiteral(", ") + classId, mainTable);
            q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
            // The condition holds two placeholders, so the class has to be bound twice, hence the
            // 2; both must change together. With class 3 it reads (3 = 0 OR LagerklasseID = 3) and
            // keeps the main groups of class 3; with class 0 the first half is true for every row,
            // so the class no longer narrows the list.
            q.filterInt(classId, QStringLiteral("(? = 0 OR ") + classId + QStringLiteral(" = ?)"), 2);
            // Sorting on lower() keeps upper and lower case spellings together, and the id settles
            // the order of main groups with the same text, so the list does not change between two
            // runs.
            q.orderBy(QStringLiteral("lower(") + mainText + QStringLiteral("), ") + mainId);
            return q.run(db);
        });
    // The sub groups take two parameters, main group first and class second, in the order in which
    // the sub-group key lists its filters. Again the names are copied into the handler.
    registry.add(kOwner, subProc,
        lookupParams({ { QLatin1Char('@') + mainId, QMetaType::Int, {} }, { QLatin1Char('@') + classId, QMetaType::Int, {} } }),
        [=](db::Database& db, const db::Params& p) {
            // Both parent ids come back with each sub group, so a row shows which main group and
            // class it belongs to.
            LookupQuery q(p,
                subId + QStringLiteral(", ") + subText + QStringLiteral(", ") + mainId + QStringLiteral(", ") + classId,
                subTable);
            q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
            // Unlike the class, the main group has no "any" value: 0 is compared like any other
            // number and finds only rows whose main group id is 0.
            q.filterInt(mainId, mainId + QStringLiteral(" = ?"));
            // Same double binding as for the main groups. With main group 12 and class 0 the sub
            // groups of main group 12 are listed whatever their class; with class 3 a row must
            // match both ids.
            q.filterInt(classId, QStringLiteral("(? = 0 OR ") + classId + QStringLiteral(" = ?)"), 2);
            q.orderBy(QStringLiteral("lower(") + subText + QStringLiteral("), ") + subId);
            return q.run(db);
        });
}

// The lookup keys of the code tables' procedures: how the combos filled from them show their rows.
void registerLookupKeys(db::ProcedureRegistry& registry)
{
    using namespace services::lookup::build;
    // Collects the keys of this function; they reach the registry together in the single call at
    // the end, so a key added after that call would be lost.
    QList<LookupKey> k;
    // The code tables shown as a hidden id and one text: key, procedure, combo, caption, caption
    // width, id and text column.
    struct IdText {
        // Key and caption may hold umlauts (Währung, Dispositionsschlüssel) and are therefore read
        // as UTF-8 below; the other texts are plain ASCII names.
        const char* key;
        const char* procedure;
        const char* target;
        const char* caption;
        int width;
        // Names a column of the procedure's result, not necessarily of the table. KostentraegerID,
        // for example, exists only as the alias that zrp_Kostentraeger gives to KostenartID.
        const char* idColumn;
        const char* textColumn;
    };
    // Key, procedure, combo and caption are spelled independently of each other: the key Währung
    // goes with zrp_Waehrung, the combo cmbWahrung and the caption Waehrung. Each spelling has to
    // match its own counterpart, so aligning them here alone would break the link.
    const IdText idTexts[] = {
        { "Personalgruppen", "zrp_Personalgruppen", "cmbPersonalgruppen", "Personalgruppe", 1500, "PersonalgruppeID",
            "Personalgruppe" },
        { "Abteilungen", "zrp_Abteilungen", "cmbAbteilungen", "Abteilung", 1500, "AbteilungID", "Abteilung" },
        { "Branchen", "zrp_Branchen", "cmbBrancheID", "BrancheID", 1500, "BrancheID", "Branche" },
        { "Verbaende", "zrp_Verbaende", "cmbVerbaende", "Verband", 1500, "VerbandID", "Verband" },
        { "Währung", "zrp_Waehrung", "cmbWahrung", "Waehrung", 1500, "WaehrungsID", "Waehrung" },
        { "Artikelgruppe", "zrp_Artikelgruppe", "cmbArtikelgruppe", "Artikelgruppe", 1500, "ArtikelgruppeID", "Artikelgruppe" },
        { "Verkaufsgruppe", "zrp_Verkaufsgruppe", "cmbVerkaufsgruppeID", "Verkaufsgruppe", 1500, "VerkaufsgruppeID",
            "Verkaufsgruppe" },
        { "Kostentraeger", "zrp_Kostentraeger", "cmbKostentraeger", "Kostentraeger", 1500, "KostentraegerID", "Kostentraeger" },
        { "Kostenstelle", "zrp_Kostenstelle", "cmbKostenstelle", "Kostenstelle", 1500, "KostenstelleID", "Kostenstelle" },
        { "Erloeskonto", "zrp_Erloeskonto", "cmbErloeskonto", "Erloeskonto", 1500, "ErloeskontoID", "Erloeskonto" },
        { "Disposchluessel", "zrp_Disposchluessel", "cmbDisposchluessel", "Dispositionsschlüssel", 200,
            "DispositionsschluesselID", "Dispositionsschluessel" },
        { "GGVSVerpackungen", "zrp_GGVSVerpackungen", "cmbVerpackungID", "GGVSVerpackung", 1500, "GGVSVerpackungID",
            "GGVSVerpackung" },
        { "Sperrgruende", "zrp_Sperrgruende", "cmbSperrgrund", "Sperrgrund", 1500, "SperrgrundID", "Sperrgrund" },
        { "Kundenarten", "zrp_Kundenarten", "cmbKundenarten", "Kundenart", 1500, "KundenartID", "Kundenart" },
        { "Kundengruppen", "zrp_Kundengruppen", "cmbKundengruppen", "Kundengruppe", 1500, "KundengruppeID", "Kundengruppe" },
        { "Sammelrechnungsarten", "zrp_Sammelrechnungsarten", "cmbSammelrechnungsarten", "Sammelrechnungsart", 1500,
            "SammelrechnungsartID", "Sammelrechnungsart" },
        { "Liefertermintexte", "zrp_Liefertermintexte", "cmbLiefertermintexte", "Liefertermintext", 1500, "LiefertermintextID",
            "Liefertermintext" },
        { "Lieferantenarten", "zrp_Lieferantenarten", "cmbLieferantenarten", "Lieferantart", 1500, "LieferantartID",
            "Lieferantart" },
        { "Lieferantengruppen", "zrp_Lieferantengruppen", "cmbLieferantengruppen", "Lieferantengruppe", 1500,
            "LieferantengruppeID", "Lieferantengruppe" },
        { "Bestellarten", "zrp_Bestellarten", "cmbBestellarten", "Bestellart", 1500, "BestellartID", "Bestellart" },
        { "Versandarten", "zrp_Versandarten", "cmbVersandarten", "Versandart", 1500, "VersandartID", "Versandart" },
        { "Zahlungsarten", "zrp_Zahlungsarten", "cmbZahlungsarten", "Zahlungsart", 1500, "ZahlungsartID", "Zahlungsart" },
        { "Lieferbedingungen", "zrp_Lieferbedingungen", "cmbLieferbedingungen", "Lieferbedingung", 1500, "LieferbedingungID",
            "Lieferbedingung" },
    };
    // The loop makes one key per row, so a further list with a hidden id and one text needs only a
    // new row above and its procedure below.
    for (const IdText& e : idTexts)
        k << idText(
            QString::fromUtf8(e.key), e.procedure, e.target, QString::fromUtf8(e.caption), e.width, e.idColumn, e.textColumn);
    // Two keys with the same procedure, combo and columns, differing in their name only.
    // SprachKuerzel has width 0: it travels with the row without being shown.
    for (const QString& text : { QStringLiteral("Sprache"), QStringLiteral("Artikelsprache") })
        k << key(M, text, procs({ "zrp_Sprache" }), "cmbSprache",
            { C(id, 0), C(QStringLiteral("Sprache"), 1500), C(QStringLiteral("SprachKuerzel"), 0) }, 1, 2,
            { P("SpracheID"), T("Sprache"), T("SprachKuerzel") });
    // Here the short text Aenderungsgrund has width 0 and Beschreibung is the visible column. The
    // procedure sorts by Aenderungsgrund, so the order on screen follows the text that is not
    // shown.
    k << key(M, QStringLiteral("Änderungsgrund"), procs({ "zrp_Aenderungsgruende" }), "cmbAenderungsgrund",
        { C(id, 0), C(QStringLiteral("Aenderungsgrund"), 0), C(QStringLiteral("Beschreibung"), 2600) }, 1, 2,
        { P("AenderungsgrundID"), T("Aenderungsgrund"), T("Beschreibung") });
    // Addresses and partner classification
    k << key(M, QStringLiteral("Laender"), procs({ "zrp_Laender" }), "cmbLaender",
        { C(id, 0), C(QStringLiteral("Beschreibung"), 1500), C(QStringLiteral("Land"), 0) }, 1, 2,
        { P("LandID"), T("Beschreibung"), T("Land") });
    // The postcode itself is the id and is shown, so the first column has a width and the key
    // passes 1, 1 where lists with a hidden id pass 1, 2. The rows depend on the country in
    // cmbLaender, with 1 as the fallback country id.
    k << key(M, QStringLiteral("PLZ"), procs({ "zrp_PLZ" }), "cmbPLZ", { C(id, 1060), C(QStringLiteral("Ort"), 1500) }, 1, 1,
        { P("PLZ"), T("ORT") }, { parent("@LandID", "cmbLaender", 1) });
    {
        // The bank list is narrowed by town, but the value of cmbPLZ is the postcode. The input is
        // therefore built as an ordinary parent filter of text type and then redirected to a cell
        // of the chosen row.
        FilterInput town = parent("@Ort", "cmbPLZ", QString(), QMetaType::QString);
        town.source = Source::ComboCell;
        // Must be spelled like the cell in the PLZ key above, which supplies the town.
        town.cell = QStringLiteral("ORT");
        // Banks depend on two combos: the country, with the same fallback 1 as the postcodes, and
        // the town of the chosen postcode row. As with the postcodes, the bank code is both id and
        // visible first column.
        k << key(M, QStringLiteral("BLZ"), procs({ "zrp_BLZ" }), "cmbBLZ",
            { C(id, 1000), C(QStringLiteral("BezeichnungKurz"), 1500) }, 1, 1, { P("BLZ"), T("BezeichnungKurz") },
            { parent("@LandID", "cmbLaender", 1), town });
    }
    // Units, currency and tax
    k << key(M, QStringLiteral("Mengeneinheit"), procs({ "zrp_Mengeneinheit" }), "cmbMengeneinheit", unitColumns(3000), 1, 2,
        unitCells());
    // The unit keys from Mengeneinheit to Volumeneinheit share one procedure and the same cells,
    // and differ in combo and width. Separate keys let one window hold several unit combos, each
    // with its own choice.
    k << key(M, QStringLiteral("MengeneinheitB"), procs({ "zrp_Mengeneinheit" }), "cmbMengeneinheitB", unitColumns(3000), 1, 2,
        unitCells());
    k << key(M, QStringLiteral("MengeneinheitN"), procs({ "zrp_Mengeneinheit" }), "cmbMengeneinheitN", unitColumns(3000), 1, 2,
        unitCells());
    // This list and the volume units use the narrower width of 1500 instead of 3000.
    k << key(M, QStringLiteral("MengeneinheitG"), procs({ "zrp_Mengeneinheit" }), "cmbMengeneinheitG", unitColumns(1500), 1, 2,
        unitCells());
    k << key(M, QStringLiteral("Volumeneinheit"), procs({ "zrp_Mengeneinheit" }), "cmbVolumeneinheit", unitColumns(1500), 1, 2,
        unitCells());
    k << key(M, QStringLiteral("Preiseinheit"), procs({ "zrp_Preiseinheit" }), "cmbPreiseinheit",
        { C(id, 0), C(QStringLiteral("Preiseinheit"), 1500) }, 1, 2, { P("PreiseinheitID"), P("Preiseinheit") });
    // A second price unit combo over the same procedure; apart from key and combo name it must
    // stay equal to the entry above for both to show the same list.
    k << key(M, QStringLiteral("PreiseinheitA"), procs({ "zrp_Preiseinheit" }), "cmbPreiseinheitA",
        { C(id, 0), C(QStringLiteral("Preiseinheit"), 1500) }, 1, 2, { P("PreiseinheitID"), P("Preiseinheit") });
    k << key(M, QStringLiteral("Nenneinheit"), procs({ "zrp_Nenneinheit" }), "cmbNenneinheit",
        { C(id, 0), C(QStringLiteral("Nenneinheit"), 1500) }, 1, 2, { P("NenneinheitID"), P("Nenneinheit") });
    // The visible text is the rate, for example 19 for 19 percent. The procedure also returns
    // Beschreibung, which this key does not take up.
    k << key(M, QStringLiteral("USTSchluessel"), procs({ "zrp_USTSchluessel" }), "cmbUSTSchluessel",
        { C(id, 0), C(QStringLiteral("UST"), 1500) }, 1, 2, { P("USTID"), N("ust") });
    // Article classification, accounts and packing
    // The two classifications of three levels (class, main group, sub group): each level's list
    // narrowed by the levels above it. Key, caption and text column are the level's name.
    struct Stufe {
        // Besides serving as key, caption and text column, the name with "ID" appended gives the
        // id column and the filter parameter. It therefore has to match the database column
        // exactly and stay within Latin-1.
        const char* name;
        // Procedure and combo are given in full because they do not follow from the name: the
        // class uses the singular zrp_Lagerklasse, the main group the plural
        // zrp_Lagerhauptgruppen.
        const char* procedure;
        const char* target;
    };
    // Adds the three keys of one classification. The levels must be passed from the top down,
    // since the filters of each level are built from the levels before it.
    const auto stufen = [&k](const Stufe& klasse, const Stufe& haupt, const Stufe& unter) {
        // "Lagerklasse" becomes "LagerklasseID".
        const auto idSpalte = [](const Stufe& s) { return QByteArray(s.name).append("ID"); };
        // Makes the filter that reads a level's combo and passes its id on, for example
        // @LagerklasseID from cmbLagerklasse. The parameter name is held in a local so that its
        // bytes stay alive during the call of parent.
        const auto filter = [&](const Stufe& s, int fallback) {
            const QByteArray parameter = QByteArray("@").append(idSpalte(s));
            return parent(parameter.constData(), s.target, fallback);
        };
        // The class list has no filter, the main groups filter by class, the sub groups by main
        // group and class. The fallbacks differ on purpose of the queries: 1 is an ordinary id, so
        // main groups fall back to those of class 1, while 0 for the class of the sub groups meets
        // the "? = 0" branch in addGroupCascade and leaves them narrowed by main group alone.
        for (const auto& [stufe, filters] :
            { std::pair { klasse, QList<FilterInput> {} }, std::pair { haupt, QList<FilterInput> { filter(klasse, 1) } },
                std::pair { unter, QList<FilterInput> { filter(haupt, 1), filter(klasse, 0) } } })
            k << idText(QString::fromLatin1(stufe.name), stufe.procedure, stufe.target, QString::fromLatin1(stufe.name), 1500,
                idSpalte(stufe).constData(), stufe.name, filters);
    };
    // Note the capital H in cmbLagerHauptgruppe. The sub-group filter takes the combo name from
    // this same entry, so it is written only once.
    stufen({ "Lagerklasse", "zrp_Lagerklasse", "cmbLagerklasse" },
        { "Lagerhauptgruppe", "zrp_Lagerhauptgruppen", "cmbLagerHauptgruppe" },
        { "Lageruntergruppe", "zrp_Lageruntergruppen", "cmbLageruntergruppe" });
    // The goods groups follow the same pattern; only names differ, and the fallbacks are those set
    // in the helper.
    stufen({ "Warenklasse", "zrp_Warenklasse", "cmbWarenklasse" },
        { "Warenhauptgruppe", "zrp_Warenhauptgruppen", "cmbWarenhauptgruppe" },
        { "Warenuntergruppe", "zrp_Warenuntergruppen", "cmbWarenuntergruppe" });
    // Only the account name is visible. Beschreibung and the three accounts for KontoInland,
    // KontoEG and KontoAusland have width 0 and come along with the chosen row.
    k << key(M, QStringLiteral("Einkaufskonto"), procs({ "zrp_Einkaufskonto" }), "cmbEinkaufskonto",
        { C(id, 0), C(QStringLiteral("Einkaufskonto"), 1500), C(QStringLiteral("Beschreibung"), 0),
            C(QStringLiteral("KontoInland"), 0), C(QStringLiteral("KontoEG"), 0), C(QStringLiteral("KontoAusland"), 0) },
        1, 2, { P("EinkaufskontoID"), T("Einkaufskonto"), T("Beschreibung"), T("KontoInland"), T("KontoEG"), T("KontoAusland") });
    // Packing means and packaging types share the column and cell helpers because their procedures
    // return the same fields after id and name, from Beschreibung to MaxStapelgewicht.
    k << key(M, QStringLiteral("Packmittel"), procs({ "zrp_Packmittel" }), "cmbPackmittelID",
        packingColumns(QStringLiteral("Packmittel"), 600, 2900), 1, 2, packingCells("PackmittelID", "Packmittel"));
    k << key(M, QStringLiteral("Verpackungsart"), procs({ "zrp_Verpackungsart" }), "cmbVerpackungsartID",
        packingColumns(QStringLiteral("Verpackungsart"), 1000, 2500), 1, 2, packingCells("VerpackungsartID", "Verpackungsart"));
    // Number and description are both visible here, and the procedure sorts by VorschriftNr.
    k << key(M, QStringLiteral("Sondervorschrift"), procs({ "zrp_Sondervorschrift" }), "cmbSondervorschriftID",
        { C(id, 0), C(QStringLiteral("VorschriftNr"), 350), C(QStringLiteral("Beschreibung"), 2500) }, 1, 2,
        { P("SondervorschriftID"), P("VorschriftNr"), T("Beschreibung") });
    // The cells carry Bild, the name of the picture file, but not the column Symbol, although the
    // procedure returns the picture bytes as well.
    k << key(M, QStringLiteral("Gefahrstoffkennzeichen"), procs({ "zrp_Gefahrstoffkennzeichen" }), "cmbGefahrstoffkennzeichenID",
        { C(id, 0), C(QStringLiteral("Gefahrstoff"), 1500), C(QStringLiteral("Bild"), 0), C(QStringLiteral("Beschreibung"), 0) },
        1, 2, { P("GefahrstoffID"), P("Gefahrstoff"), P("Bild"), T("Beschreibung") });
    k << key(M, QStringLiteral("Gefahrgutkennzeichen"), procs({ "zrp_Gefahrgutkennzeichen" }), "cmbGefahrgutkennzeichenID",
        { C(id, 0), C(QStringLiteral("Gefahrstoff"), 1500), C(QStringLiteral("Bild"), 0), C(QStringLiteral("Beschreibung"), 0) },
        1, 2, { P("GefahrgutID"), P("Gefahrgut"), P("Bild"), T("Beschreibung") });
    // Nine columns stand over nine cells in the same order. The flags have width 0 and are carried
    // along unseen. The procedure also returns PsFreigabeJN, LsFreigabeJN and SystemJN, which are
    // not part of this key.
    k << key(M, QStringLiteral("Auftragsarten"), procs({ "zrp_Auftragsarten" }), "cmbAuftragsarten",
        { C(id, 0), C(QStringLiteral("Auftragsart"), 1500), C(QStringLiteral("AbDruckenJN"), 0),
            C(QStringLiteral("PsDruckenJN"), 0), C(QStringLiteral("LsDruckenJN"), 0), C(QStringLiteral("RgDruckenJN"), 0),
            C(QStringLiteral("StatistikJN"), 0), C(QStringLiteral("ReservierenJN"), 0), C(QStringLiteral("AbFreigabeJN"), 0) },
        1, 2,
        { P("AuftragsartID"), T("Auftragsart"), F("AbDruckenJN"), F("PsDruckenJN"), F("LsDruckenJN"), F("RgDruckenJN"),
            F("StatistikJN"), F("ReservierenJN"), F("AbFreigabeJN") });
    // Terms and carriers of sales and purchasing
    // Five columns for seven fields: the captions Skonto1 to Skonto3 stand over Skontotage,
    // Skonto1 and Skonto2; Skonto3 and Nettotage (cell 7) have no column of their own. The windows
    // read the cells by their names (Skontotage, Skonto1, ..., Nettotage).
    k << key(M, QStringLiteral("Zahlungsbedingungen"), procs({ "zrp_Zahlungsbedingungen" }), "cmbZahlungsbedingungen",
        { C(id, 0), C(QStringLiteral("Zahlungsbedingung"), 1500), C(QStringLiteral("Skonto1"), 0),
            C(QStringLiteral("Skonto2"), 0), C(QStringLiteral("Skonto3"), 0) },
        1, 2,
        { P("ZahlungsbedingungID"), T("Zahlungsbedingung"), P("Skontotage"), N("Skonto1"), N("Skonto2"), N("Skonto3"),
            P("Nettotage") });
    // From here on the key has the same name as its combo, unlike the keys above, which are named
    // after their subject.
    k << key(S, QStringLiteral("cmbGebiete"), procs({ "zrp_Gebiete" }), "cmbGebiete",
        { C(id, 0), C(QStringLiteral("Gebiet"), 2000) }, 1, 2, { P("GebietID"), T("Gebiet") });
    k << key(S, QStringLiteral("cmbAnreden"), procs({ "zrp_Anreden" }), "cmbAnreden",
        { C(id, 0), C(QStringLiteral("Anrede"), 2000) }, 1, 2, { P("AnredeID"), T("Anrede") });
    // The procedure sorts by Mahntage, so the levels appear by rising number of days and not by
    // name. Days, period and charge are carried in columns of width 0.
    k << key(S, QStringLiteral("cmbMahnstufen"), procs({ "zrp_Mahnstufen" }), "cmbMahnstufen",
        { C(id, 0), C(QStringLiteral("Mahnstufe"), 2000), C(QStringLiteral("Mahntage"), 0), C(QStringLiteral("Nachfrist"), 0),
            C(QStringLiteral("Mahngebuehr"), 0), C(QStringLiteral("SperreJN"), 0) },
        1, 2, { P("MahnstufeID"), T("Mahnstufe"), P("Mahntage"), P("Nachfrist"), N("Mahngebuehr"), F("SperreJN") });
    // The cells are spelled with a capital A, StuecklistenArtID and StuecklistenArt, as in the
    // procedure's column list; the caption is independent of that.
    k << key(S, QStringLiteral("cmbStuecklistenarten"), procs({ "zrp_Stuecklistenarten" }), "cmbStuecklistenarten",
        { C(id, 0), C(QStringLiteral("Stuecklistenart"), 1300) }, 1, 2, { P("StuecklistenArtID"), T("StuecklistenArt") });
    services::lookup::registerKeys(registry, k);
}

} // namespace

// Each procedure named by a key above is registered in this function, either in the table list, by
// a call of its own or through addGroupCascade. A new key needs its procedure in one of these
// places.
void registerLookupProcedures(db::ProcedureRegistry& registry)
{
    // The keys go in first and refer to their procedures by name, before those procedures have
    // been added.
    registerLookupKeys(registry);
    // Each row gives procedure, columns, table and sort order; a trailing false marks a table
    // shared by all client companies. Every sort order ends in the id, so equal texts keep a fixed
    // order. COALESCE gives rows without a name a sort text: a language without Sprache is placed
    // by its SprachKuerzel. An AS alias changes the column name the keys see, while the sort order
    // still uses the table's own name, as with Kostenart for zrp_Kostentraeger.
    services::lookup::addTableLookups(registry, kOwner,
        {
            // people and organisation
            { "zrp_Sprache", "SpracheID, Sprache, SprachKuerzel", "Sprachen",
                "lower(COALESCE(Sprache, SprachKuerzel)), SpracheID" },
            { "zrp_Personalgruppen", "PersonalgruppeID, Personalgruppe", "Personalgruppen",
                "lower(Personalgruppe), PersonalgruppeID" },
            { "zrp_Abteilungen", "AbteilungID, Abteilung", "Abteilungen", "lower(Abteilung), AbteilungID" },
            { "zrp_Aenderungsgruende", "AenderungsgrundID, Aenderungsgrund, Beschreibung", "Aenderungsgruende",
                "lower(Aenderungsgrund), AenderungsgrundID" },
            { "zrp_Anreden", "AnredeID, Anrede", "Anreden", "lower(Anrede), AnredeID" },
            { "zrp_Gebiete", "GebietID, Gebiet", "Gebiete", "lower(Gebiet), GebietID" },
            // shared by all client companies
            { "zrp_Laender", "LandID, Beschreibung, Land", "Laender", "lower(COALESCE(Beschreibung, Land)), LandID", false },
            // partner classification
            { "zrp_Branchen", "BrancheID, Branche", "Branchen", "lower(Branche), BrancheID" },
            { "zrp_Verbaende", "VerbandID, Verband", "Verbaende", "lower(Verband), VerbandID" },
            { "zrp_Kundenarten", "KundenartID, Kundenart", "Kundenarten", "lower(Kundenart), KundenartID" },
            { "zrp_Kundengruppen", "KundengruppeID, Kundengruppe", "Kundengruppen", "lower(Kundengruppe), KundengruppeID" },
            { "zrp_Lieferantenarten", "LieferantartID, Lieferantart", "Lieferantenarten", "lower(Lieferantart), LieferantartID" },
            { "zrp_Lieferantengruppen", "LieferantengruppeID, Lieferantengruppe", "Lieferantengruppen",
                "lower(Lieferantengruppe), LieferantengruppeID" },
            // units, currency and tax: price units by their key (their texts are numbers)
            { "zrp_Mengeneinheit", "MengeneinheitID, Mengeneinheit, UmrechnungsfaktorKG", "Mengeneinheiten",
                "lower(Mengeneinheit), MengeneinheitID" },
            { "zrp_Preiseinheit", "PreiseinheitID, Preiseinheit", "Preiseinheiten", "PreiseinheitID" },
            { "zrp_Nenneinheit", "NenneinheitID, Nenneinheit", "Nenneinheiten", "lower(Nenneinheit), NenneinheitID" },
            { "zrp_Waehrung", "WaehrungsID, Waehrung", "Waehrungen", "lower(Waehrung), WaehrungsID" },
            // the VAT keys with their rate as the code table keeps it, a percentage (19)
            { "zrp_USTSchluessel", "USTID, ust, Beschreibung", "UST", "ust, USTID" },
            // article classification and accounts. The article's cost unit is one of the cost types.
            { "zrp_Artikelgruppe", "ArtikelgruppeID, Artikelgruppe", "Artikelgruppen", "lower(Artikelgruppe), ArtikelgruppeID" },
            { "zrp_Verkaufsgruppe", "VerkaufsgruppeID, Verkaufsgruppe", "Verkaufsgruppen",
                "lower(Verkaufsgruppe), VerkaufsgruppeID" },
            { "zrp_Lagerklasse", "LagerklasseID, Lagerklasse", "Lagerklassen", "lower(Lagerklasse), LagerklasseID" },
            { "zrp_Warenklasse", "WarenklasseID, Warenklasse", "Warenklassen", "lower(Warenklasse), WarenklasseID" },
            { "zrp_Kostentraeger", "KostenartID AS KostentraegerID, Kostenart AS Kostentraeger", "Kostenarten",
                "lower(Kostenart), KostenartID" },
            { "zrp_Kostenstelle", "KostenstelleID, Kostenstelle", "Kostenstellen", "lower(Kostenstelle), KostenstelleID" },
            { "zrp_Einkaufskonto", "EinkaufskontoID, Einkaufskonto, Beschreibung, KontoInland, KontoEG, KontoAusland",
                "Einkaufskonto", "lower(Einkaufskonto), EinkaufskontoID" },
            { "zrp_Erloeskonto", "ErloeskontoID, Erloeskonto, Beschreibung, KontoInland, KontoEG, KontoAusland", "Erloeskonten",
                "lower(Erloeskonto), ErloeskontoID" },
            { "zrp_Disposchluessel", "DispositionsschluesselID, Dispositionsschluessel", "Dispositionsschluessel",
                "lower(Dispositionsschluessel), DispositionsschluesselID" },
            { "zrp_Stuecklistenarten", "StuecklistenArtID, StuecklistenArt", "Stuecklistenarten",
                "lower(StuecklistenArt), StuecklistenArtID" },
            // packing
            { "zrp_Packmittel",
                "PackmittelID, Packmittel, Beschreibung, Laenge, Breite, Hoehe, Volumen, GewichtLeer, MaxStapelgewicht",
                "Packmittel", "lower(Packmittel), PackmittelID" },
            { "zrp_Verpackungsart",
                "VerpackungsartID, Verpackungsart, Beschreibung, Laenge, Breite, Hoehe, Volumen, GewichtLeer, MaxStapelgewicht",
                "Verpackungsarten", "lower(Verpackungsart), VerpackungsartID" },
            // dangerous goods
            { "zrp_Sondervorschrift", "SondervorschriftID, VorschriftNr, Beschreibung", "Sondervorschriften",
                "VorschriftNr, SondervorschriftID" },
            { "zrp_GGVSVerpackungen", "GGVSVerpackungID, GGVSVerpackung", "GGVSVerpackungen",
                "lower(GGVSVerpackung), GGVSVerpackungID" },
            // The marks: Bild is the name of the picture file, Symbol the picture itself (the
            // bytes to show; the file named in Bild need not exist on this work station).
            { "zrp_Gefahrstoffkennzeichen", "GefahrstoffID, Gefahrstoff, Bild, Beschreibung, Symbol", "Gefahrstoffkennzeichen",
                "lower(Gefahrstoff), GefahrstoffID" },
            { "zrp_Gefahrgutkennzeichen", "GefahrgutID, Gefahrgut, Bild, Beschreibung, Symbol", "Gefahrgutkennzeichen",
                "lower(Gefahrgut), GefahrgutID" },
            // sales and purchasing documents
            { "zrp_Sammelrechnungsarten", "SammelrechnungsartID, Sammelrechnungsart", "Sammelrechnungsarten",
                "lower(Sammelrechnungsart), SammelrechnungsartID" },
            { "zrp_Auftragsarten",
                "AuftragsartID, Auftragsart, AbDruckenJN, PsDruckenJN, LsDruckenJN, RgDruckenJN, StatistikJN, ReservierenJN, "
                "AbFreigabeJN, PsFreigabeJN, LsFreigabeJN, SystemJN",
                "Auftragsarten", "lower(Auftragsart), AuftragsartID" },
            { "zrp_Liefertermintexte", "LiefertermintextID, Liefertermintext", "Liefertermintexte",
                "lower(Liefertermintext), LiefertermintextID" },
            { "zrp_Bestellarten", "BestellartID, Bestellart", "Bestellarten", "lower(Bestellart), BestellartID" },
            { "zrp_Versandarten", "VersandartID, Versandart", "Versandarten", "lower(Versandart), VersandartID" },
            { "zrp_Zahlungsarten", "ZahlungsartID, Zahlungsart", "Zahlungsarten", "lower(Zahlungsart), ZahlungsartID" },
            { "zrp_Zahlungsbedingungen",
                "ZahlungsbedingungID, Zahlungsbedingung, Skontotage, Skonto1, Skonto2, Skonto3, Nettotage", "Zahlungsbedingungen",
                "lower(Zahlungsbedingung), ZahlungsbedingungID" },
            { "zrp_Lieferbedingungen", "LieferbedingungID, Lieferbedingung, SpracheID", "Lieferbedingungen",
                "lower(Lieferbedingung), LieferbedingungID" },
            { "zrp_Mahnstufen", "MahnstufeID, Mahnstufe, Mahntage, Nachfrist, Mahngebuehr, SperreJN", "Mahnstufen",
                "Mahntage, MahnstufeID" },
            // stock blocking
            { "zrp_Sperrgruende", "SperrgrundID, Sperrgrund", "Sperrgruende", "lower(Sperrgrund), SperrgrundID" },
        });

    // Postcodes of a country (shared by all client companies).
    registry.add(kOwner, QStringLiteral("zrp_PLZ"), lookupParams({ { QStringLiteral("@LandID"), QMetaType::Int, {} } }),
        [](db::Database& db, const db::Params& p) {
            // There is no filter on Mandant here, in contrast to the group lookups, because the
            // table belongs to no single client company.
            LookupQuery q(p, QStringLiteral("PLZ, ORT, LandID"), QStringLiteral("Postleitzahlen"));
            q.unlocked(QStringLiteral("SperreJN"));
            // A plain comparison without an "any" value: country 0 does not list the postcodes of
            // all countries.
            q.filterInt(QStringLiteral("LandID"), QStringLiteral("LandID = ?"));
            // One postcode can cover several towns, so the town decides the order within it.
            q.orderBy(QStringLiteral("PLZ, lower(ORT)"));
            return q.run(db);
        });
    // Bank codes of a country and town (shared). An empty town (a postcode row without one, or no
    // postcode chosen) lists the banks of the whole country.
    registry.add(kOwner, QStringLiteral("zrp_BLZ"),
        lookupParams({ { QStringLiteral("@LandID"), QMetaType::Int, {} },
            { QStringLiteral("@Ort"), QMetaType::QString, {}, QStringLiteral("Bankleitzahlen.Ort") } }),
        [](db::Database& db, const db::Params& p) {
            // Returns more than the bank key shows: the key uses BLZ and BezeichnungKurz, while
            // BLZID, BIC and the place are there for callers that read the result directly.
            LookupQuery q(
                p, QStringLiteral("BLZID, BLZ, BezeichnungKurz, BIC, LandID, PLZ, ORT"), QStringLiteral("Bankleitzahlen"));
            q.unlocked(QStringLiteral("SperreJN"));
            q.filterInt(QStringLiteral("LandID"), QStringLiteral("LandID = ?"));
            // The parameter is declared as @Ort but read without the at sign. Trimming makes a
            // town of blanks count as empty and lets " Ulm " match as "Ulm".
            const QString town = p.text(QStringLiteral("Ort")).trimmed();
            // The town condition is added only when there is a town to compare; otherwise it would
            // demand an empty ORT. Column and value go through the same folding for the database's
            // dialect, so both sides are compared in the same form, and the town is bound as a
            // value and not written into the SQL text.
            if (!town.isEmpty())
                q.where(db::folded(db.dialect(), QStringLiteral("ORT")) + QStringLiteral(" = ")
                        + db::folded(db.dialect(), QStringLiteral("?")),
                    { town });
            // The same bank code may occur in several rows; the short name and then BLZID give
            // these a fixed order.
            q.orderBy(QStringLiteral("BLZ, lower(BezeichnungKurz), BLZID"));
            return q.run(db);
        });

    // All ten names are strings, so the compiler does not notice two that are swapped. The order
    // is main and sub procedure, main and sub table, class id, then id and text of the main group,
    // then id and text of the sub group. The id names also become the parameters, here
    // @LagerklasseID and @LagerhauptgruppeID, and must match those the stock group keys build.
    addGroupCascade(registry, QStringLiteral("zrp_Lagerhauptgruppen"), QStringLiteral("zrp_Lageruntergruppen"),
        QStringLiteral("Lagerhauptgruppen"), QStringLiteral("Lageruntergruppen"), QStringLiteral("LagerklasseID"),
        QStringLiteral("LagerhauptgruppeID"), QStringLiteral("Lagerhauptgruppe"), QStringLiteral("LageruntergruppeID"),
        QStringLiteral("Lageruntergruppe"));
    // The goods groups, with the names in the same order; their parameters are @WarenklasseID and
    // @WarenhauptgruppeID.
    addGroupCascade(registry, QStringLiteral("zrp_Warenhauptgruppen"), QStringLiteral("zrp_Warenuntergruppen"),
        QStringLiteral("Warenhauptgruppen"), QStringLiteral("Warenuntergruppen"), QStringLiteral("WarenklasseID"),
        QStringLiteral("WarenhauptgruppeID"), QStringLiteral("Warenhauptgruppe"), QStringLiteral("WarenuntergruppeID"),
        QStringLiteral("Warenuntergruppe"));
}

} // namespace tarvik::codetables
