#include "codetables/lookups.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "services/lookup/LookupProcedures.h"

namespace tarvik::codetables {

using services::lookup::lookupParams;
using services::lookup::LookupQuery;
using services::lookup::TableLookup;

namespace {

const QString kOwner = QStringLiteral("codetables");

// A main group of a class, a sub group of a main group and (optionally) a class: the cascades of
// the stock and goods groups. A class of 0 stands for "any class", which is what the sub-group
// lookups pass when no class is chosen.
void addGroupCascade(db::ProcedureRegistry& registry, const QString& mainProc, const QString& subProc, const QString& mainTable,
    const QString& subTable, const QString& classId, const QString& mainId, const QString& mainText, const QString& subId,
    const QString& subText)
{
    registry.add(kOwner, mainProc, lookupParams({ { QLatin1Char('@') + classId, QMetaType::Int, {} } }),
        [=](db::Database& db, const db::Params& p) {
            LookupQuery q(p, mainId + QStringLiteral(", ") + mainText + QStringLiteral(", ") + classId, mainTable);
            q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
            q.filterInt(classId, QStringLiteral("(? = 0 OR ") + classId + QStringLiteral(" = ?)"), 2);
            q.orderBy(QStringLiteral("lower(") + mainText + QStringLiteral("), ") + mainId);
            return q.run(db);
        });
    registry.add(kOwner, subProc,
        lookupParams({ { QLatin1Char('@') + mainId, QMetaType::Int, {} }, { QLatin1Char('@') + classId, QMetaType::Int, {} } }),
        [=](db::Database& db, const db::Params& p) {
            LookupQuery q(p,
                subId + QStringLiteral(", ") + subText + QStringLiteral(", ") + mainId + QStringLiteral(", ") + classId,
                subTable);
            q.client(QStringLiteral("Mandant")).unlocked(QStringLiteral("SperreJN"));
            q.filterInt(mainId, mainId + QStringLiteral(" = ?"));
            q.filterInt(classId, QStringLiteral("(? = 0 OR ") + classId + QStringLiteral(" = ?)"), 2);
            q.orderBy(QStringLiteral("lower(") + subText + QStringLiteral("), ") + subId);
            return q.run(db);
        });
}

} // namespace

void registerLookupProcedures(db::ProcedureRegistry& registry)
{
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
            LookupQuery q(p, QStringLiteral("PLZ, ORT, LandID"), QStringLiteral("Postleitzahlen"));
            q.unlocked(QStringLiteral("SperreJN"));
            q.filterInt(QStringLiteral("LandID"), QStringLiteral("LandID = ?"));
            q.orderBy(QStringLiteral("PLZ, lower(ORT)"));
            return q.run(db);
        });
    // Bank codes of a country and town (shared). An empty town (a postcode row without one, or no
    // postcode chosen) lists the banks of the whole country.
    registry.add(kOwner, QStringLiteral("zrp_BLZ"),
        lookupParams({ { QStringLiteral("@LandID"), QMetaType::Int, {} },
            { QStringLiteral("@Ort"), QMetaType::QString, {}, QStringLiteral("Bankleitzahlen.Ort") } }),
        [](db::Database& db, const db::Params& p) {
            LookupQuery q(
                p, QStringLiteral("BLZID, BLZ, BezeichnungKurz, BIC, LandID, PLZ, ORT"), QStringLiteral("Bankleitzahlen"));
            q.unlocked(QStringLiteral("SperreJN"));
            q.filterInt(QStringLiteral("LandID"), QStringLiteral("LandID = ?"));
            const QString town = p.text(QStringLiteral("Ort")).trimmed();
            if (!town.isEmpty())
                q.where(QStringLiteral("lower(ORT) = lower(?)"), { town });
            q.orderBy(QStringLiteral("BLZ, lower(BezeichnungKurz), BLZID"));
            return q.run(db);
        });

    addGroupCascade(registry, QStringLiteral("zrp_Lagerhauptgruppen"), QStringLiteral("zrp_Lageruntergruppen"),
        QStringLiteral("Lagerhauptgruppen"), QStringLiteral("Lageruntergruppen"), QStringLiteral("LagerklasseID"),
        QStringLiteral("LagerhauptgruppeID"), QStringLiteral("Lagerhauptgruppe"), QStringLiteral("LageruntergruppeID"),
        QStringLiteral("Lageruntergruppe"));
    addGroupCascade(registry, QStringLiteral("zrp_Warenhauptgruppen"), QStringLiteral("zrp_Warenuntergruppen"),
        QStringLiteral("Warenhauptgruppen"), QStringLiteral("Warenuntergruppen"), QStringLiteral("WarenklasseID"),
        QStringLiteral("WarenhauptgruppeID"), QStringLiteral("Warenhauptgruppe"), QStringLiteral("WarenuntergruppeID"),
        QStringLiteral("Warenuntergruppe"));
}

} // namespace tarvik::codetables
