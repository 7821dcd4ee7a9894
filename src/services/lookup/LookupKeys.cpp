#include "services/lookup/LookupKeys.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/modTextkonvertierung.h"

#include <QDateTime>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace tarvik::services::lookup {

namespace {

// ---- building blocks of the table ---------------------------------------------------------

Cell P(const char* column)
{
    return { CellKind::Plain, QString::fromLatin1(column), {} };
}
Cell T(const char* column)
{
    return { CellKind::Text, QString::fromLatin1(column), {} };
}
Cell N(const char* column)
{
    return { CellKind::Number, QString::fromLatin1(column), {} };
}
Cell Z(const char* column)
{
    return { CellKind::NumberOrZero, QString::fromLatin1(column), {} };
}
Cell F(const char* column)
{
    return { CellKind::Flag, QString::fromLatin1(column), {} };
}
Cell NameCell(const char* suffix)
{
    return { CellKind::NameCell, QStringLiteral("Name1"), QString::fromLatin1(suffix) };
}
Cell FirstNameCell()
{
    return { CellKind::FirstNameCell, QStringLiteral("Name1"), QStringLiteral("Vorname") };
}
Cell TownCell()
{
    return { CellKind::TownCell, QStringLiteral("PLZ"), QStringLiteral("ORT") };
}
Cell Blank()
{
    return { CellKind::Blank, {}, {} };
}

Column C(const QString& caption, int width)
{
    return { caption, width };
}

// A parent combo of the main filler: its bound value, the fallback when no row is chosen.
FilterInput parent(const char* parameter, const char* control, QVariant fallback, QMetaType::Type type = QMetaType::Int)
{
    FilterInput f;
    f.parameter = QString::fromLatin1(parameter);
    f.control = QString::fromLatin1(control);
    f.source = Source::ComboValue;
    f.fallback = std::move(fallback);
    f.type = type;
    return f;
}

// A control of the second filler: read as it stands, no fallback.
FilterInput plain(const char* parameter, const char* control, QMetaType::Type type = QMetaType::Int)
{
    return parent(parameter, control, QVariant(), type);
}

FilterInput withSource(FilterInput f, Source source)
{
    f.source = source;
    return f;
}

LookupKey key(Filler filler, const QString& text, QStringList procedures, const char* target, QList<Column> columns, int bound,
    int display, QList<Cell> cellList, QList<FilterInput> filters = {})
{
    LookupKey k;
    k.key = text;
    k.filler = filler;
    k.procedures = std::move(procedures);
    k.target = QString::fromLatin1(target);
    k.columns = std::move(columns);
    k.boundColumn = bound;
    k.displayColumn = display;
    k.cells = std::move(cellList);
    k.filters = std::move(filters);
    return k;
}

QStringList procs(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* n : names)
        list.append(QString::fromLatin1(n));
    return list;
}

// The most common layout: hidden id, one shown text.
LookupKey idText(const QString& text, const char* procedure, const char* target, const QString& caption, int width,
    const char* idColumn, const char* textColumn, QList<FilterInput> filters = {})
{
    return key(Filler::Main, text, procs({ procedure }), target, { C(QStringLiteral("ID"), 0), C(caption, width) }, 1, 2,
        { P(idColumn), T(textColumn) }, std::move(filters));
}

QList<Column> storageColumns(int textWidth, bool lagerIdTwice)
{
    QList<Column> cols = { C(QStringLiteral("ID"), 1500), C(QStringLiteral("ArtikelbezKurz"), textWidth),
        C(QStringLiteral("MengeneinheitID"), 0), C(QStringLiteral("PreiseinheitID"), 0), C(QStringLiteral("ChargeJN"), 0),
        C(QStringLiteral("ChargenschluesselID"), 0), C(QStringLiteral("StandortID"), 0), C(QStringLiteral("LagerID"), 0) };
    if (lagerIdTwice)
        cols.append(C(QStringLiteral("LagerID"), 0));
    cols.append(C(QStringLiteral("LagerbereichID"), 0));
    cols.append(C(QStringLiteral("Verfallzeit"), 0));
    return cols;
}

QList<Cell> storageCells()
{
    return { T("ArtikelNr"), T("ArtikelbezKurz"), P("MengeneinheitID"), P("PreiseinheitID"), F("ChargeJN"),
        P("ChargenschluesselID"), P("StandortID"), P("LagerID"), P("LagerbereichID"), P("Verfallzeit") };
}

QList<Column> partnerColumns(int idWidth, int nameWidth, int streetWidth, int townWidth, const char* kindColumn)
{
    return { C(QStringLiteral("ID"), idWidth), C(QStringLiteral("Name1"), nameWidth), C(QStringLiteral("Strasse"), streetWidth),
        C(QStringLiteral("PLZOrt"), townWidth), C(QStringLiteral("VersandartID"), 0), C(QStringLiteral("TourSpeditionID"), 0),
        C(QString::fromLatin1(kindColumn), 0), C(QStringLiteral("LieferbedingungID"), 0), C(QStringLiteral("ZahlungsartID"), 0),
        C(QStringLiteral("ZahlungsbedingungID"), 0) };
}

QList<Cell> partnerCells(const char* idColumn, const char* kindColumn)
{
    return { P(idColumn), NameCell("Namenszusatz"), T("Strasse"), TownCell(), P("VersandartID"), P("TourSpeditionID"),
        P(kindColumn), P("LieferbedingungID"), P("ZahlungsartID"), P("ZahlungsbedingungID") };
}

QList<Column> unitColumns(int width)
{
    return { C(QStringLiteral("ID"), 0), C(QStringLiteral("Mengeneinheit"), width), C(QStringLiteral("UmrechnungsfaktorKG"), 0) };
}

QList<Cell> unitCells()
{
    return { P("MengeneinheitID"), T("Mengeneinheit"), N("UmrechnungsfaktorKG") };
}

QList<Column> packingColumns(const QString& caption, int width, int descriptionWidth)
{
    return { C(QStringLiteral("ID"), 0), C(caption, width), C(QStringLiteral("Beschreibung"), descriptionWidth),
        C(QStringLiteral("Länge"), 0), C(QStringLiteral("Breite"), 0), C(QStringLiteral("Hoehe"), 0),
        C(QStringLiteral("Volumen"), 0), C(QStringLiteral("GewichtLeer"), 0), C(QStringLiteral("MaxStapelgewicht"), 0) };
}

QList<Cell> packingCells(const char* idColumn, const char* textColumn)
{
    return { P(idColumn), T(textColumn), T("Beschreibung"), N("Laenge"), N("Breite"), N("Hoehe"), N("Volumen"), N("GewichtLeer"),
        N("MaxStapelgewicht") };
}

QList<LookupKey> buildMainKeys()
{
    const Filler M = Filler::Main;
    const QString id = QStringLiteral("ID");
    QList<LookupKey> k;

    // Organisation, log-in and people
    k << key(M, QStringLiteral("Mandanten"), procs({ "zrp_Mandanten" }), "cmbMandanten",
        { C(id, 0), C(QStringLiteral("Name1"), 1500), C(QStringLiteral("Waehrung"), 0) }, 1, 2,
        { P("Mandant"), T("Name1"), T("Waehrung") });
    k << key(M, QStringLiteral("Standorte"), procs({ "zrp_Standorte" }), "cmbStandorte",
        { C(id, 0), C(QStringLiteral("Standort"), 1500) }, 1, 2, { P("StandortID"), T("Name1") });
    for (const QString& text : { QStringLiteral("Sprache"), QStringLiteral("Artikelsprache") })
        k << key(M, text, procs({ "zrp_Sprache" }), "cmbSprache",
            { C(id, 0), C(QStringLiteral("Sprache"), 1500), C(QStringLiteral("SprachKuerzel"), 0) }, 1, 2,
            { P("SpracheID"), T("Sprache"), T("SprachKuerzel") });
    k << idText(QStringLiteral("Personalgruppen"), "zrp_Personalgruppen", "cmbPersonalgruppen", QStringLiteral("Personalgruppe"),
        1500, "PersonalgruppeID", "Personalgruppe");
    k << idText(QStringLiteral("Abteilungen"), "zrp_Abteilungen", "cmbAbteilungen", QStringLiteral("Abteilung"), 1500,
        "AbteilungID", "Abteilung");
    k << key(M, QStringLiteral("zrp_PersonalstammAnzeigen"), procs({ "zrp_PersonalstammAnzeigen" }), "cmbSachbearbeiter",
        { C(id, 0), C(QStringLiteral("Name1"), 150) }, 1, 2, { P("PersonalID"), NameCell("Vorname") },
        { parent("@StandortID", "cmbStandorte", 1) });
    k << key(M, QStringLiteral("Änderungsgrund"), procs({ "zrp_Aenderungsgruende" }), "cmbAenderungsgrund",
        { C(id, 0), C(QStringLiteral("Aenderungsgrund"), 0), C(QStringLiteral("Beschreibung"), 2600) }, 1, 2,
        { P("AenderungsgrundID"), T("Aenderungsgrund"), T("Beschreibung") });

    // Addresses and partner classification
    k << key(M, QStringLiteral("Laender"), procs({ "zrp_Laender" }), "cmbLaender",
        { C(id, 0), C(QStringLiteral("Beschreibung"), 1500), C(QStringLiteral("Land"), 0) }, 1, 2,
        { P("LandID"), T("Beschreibung"), T("Land") });
    k << key(M, QStringLiteral("PLZ"), procs({ "zrp_PLZ" }), "cmbPLZ", { C(id, 1060), C(QStringLiteral("Ort"), 1500) }, 1, 1,
        { P("PLZ"), T("ORT") }, { parent("@LandID", "cmbLaender", 1) });
    {
        FilterInput town = parent("@Ort", "cmbPLZ", QString(), QMetaType::QString);
        town.source = Source::ComboCell;
        town.cell = QStringLiteral("ORT");
        k << key(M, QStringLiteral("BLZ"), procs({ "zrp_BLZ" }), "cmbBLZ",
            { C(id, 1000), C(QStringLiteral("BezeichnungKurz"), 1500) }, 1, 1, { P("BLZ"), T("BezeichnungKurz") },
            { parent("@LandID", "cmbLaender", 1), town });
    }
    k << idText(
        QStringLiteral("Branchen"), "zrp_Branchen", "cmbBrancheID", QStringLiteral("BrancheID"), 1500, "BrancheID", "Branche");
    k << idText(
        QStringLiteral("Verbaende"), "zrp_Verbaende", "cmbVerbaende", QStringLiteral("Verband"), 1500, "VerbandID", "Verband");

    // Units, currency and tax
    k << key(M, QStringLiteral("Mengeneinheit"), procs({ "zrp_Mengeneinheit" }), "cmbMengeneinheit", unitColumns(3000), 1, 2,
        unitCells());
    k << key(M, QStringLiteral("MengeneinheitB"), procs({ "zrp_Mengeneinheit" }), "cmbMengeneinheitB", unitColumns(3000), 1, 2,
        unitCells());
    k << key(M, QStringLiteral("MengeneinheitN"), procs({ "zrp_Mengeneinheit" }), "cmbMengeneinheitN", unitColumns(3000), 1, 2,
        unitCells());
    k << key(M, QStringLiteral("MengeneinheitG"), procs({ "zrp_Mengeneinheit" }), "cmbMengeneinheitG", unitColumns(1500), 1, 2,
        unitCells());
    k << key(M, QStringLiteral("Volumeneinheit"), procs({ "zrp_Mengeneinheit" }), "cmbVolumeneinheit", unitColumns(1500), 1, 2,
        unitCells());
    k << key(M, QStringLiteral("Preiseinheit"), procs({ "zrp_Preiseinheit" }), "cmbPreiseinheit",
        { C(id, 0), C(QStringLiteral("Preiseinheit"), 1500) }, 1, 2, { P("PreiseinheitID"), P("Preiseinheit") });
    k << key(M, QStringLiteral("PreiseinheitA"), procs({ "zrp_Preiseinheit" }), "cmbPreiseinheitA",
        { C(id, 0), C(QStringLiteral("Preiseinheit"), 1500) }, 1, 2, { P("PreiseinheitID"), P("Preiseinheit") });
    k << key(M, QStringLiteral("Nenneinheit"), procs({ "zrp_Nenneinheit" }), "cmbNenneinheit",
        { C(id, 0), C(QStringLiteral("Nenneinheit"), 1500) }, 1, 2, { P("NenneinheitID"), P("Nenneinheit") });
    k << idText(
        QStringLiteral("Währung"), "zrp_Waehrung", "cmbWahrung", QStringLiteral("Waehrung"), 1500, "WaehrungsID", "Waehrung");
    k << key(M, QStringLiteral("USTSchluessel"), procs({ "zrp_USTSchluessel" }), "cmbUSTSchluessel",
        { C(id, 0), C(QStringLiteral("UST"), 1500) }, 1, 2, { P("USTID"), N("ust") });

    // Article classification, accounts and packing
    k << idText(QStringLiteral("Artikelgruppe"), "zrp_Artikelgruppe", "cmbArtikelgruppe", QStringLiteral("Artikelgruppe"), 1500,
        "ArtikelgruppeID", "Artikelgruppe");
    k << idText(QStringLiteral("Verkaufsgruppe"), "zrp_Verkaufsgruppe", "cmbVerkaufsgruppeID", QStringLiteral("Verkaufsgruppe"),
        1500, "VerkaufsgruppeID", "Verkaufsgruppe");
    k << idText(QStringLiteral("Lagerklasse"), "zrp_Lagerklasse", "cmbLagerklasse", QStringLiteral("Lagerklasse"), 1500,
        "LagerklasseID", "Lagerklasse");
    k << idText(QStringLiteral("Lagerhauptgruppe"), "zrp_Lagerhauptgruppen", "cmbLagerHauptgruppe",
        QStringLiteral("Lagerhauptgruppe"), 1500, "LagerhauptgruppeID", "Lagerhauptgruppe",
        { parent("@LagerklasseID", "cmbLagerklasse", 1) });
    k << idText(QStringLiteral("Lageruntergruppe"), "zrp_Lageruntergruppen", "cmbLageruntergruppe",
        QStringLiteral("Lageruntergruppe"), 1500, "LageruntergruppeID", "Lageruntergruppe",
        { parent("@LagerhauptgruppeID", "cmbLagerHauptgruppe", 1), parent("@LagerklasseID", "cmbLagerklasse", 0) });
    k << idText(QStringLiteral("Warenklasse"), "zrp_Warenklasse", "cmbWarenklasse", QStringLiteral("Warenklasse"), 1500,
        "WarenklasseID", "Warenklasse");
    k << idText(QStringLiteral("Warenhauptgruppe"), "zrp_Warenhauptgruppen", "cmbWarenhauptgruppe",
        QStringLiteral("Warenhauptgruppe"), 1500, "WarenhauptgruppeID", "Warenhauptgruppe",
        { parent("@WarenklasseID", "cmbWarenklasse", 1) });
    k << idText(QStringLiteral("Warenuntergruppe"), "zrp_Warenuntergruppen", "cmbWarenuntergruppe",
        QStringLiteral("Warenuntergruppe"), 1500, "WarenuntergruppeID", "Warenuntergruppe",
        { parent("@WarenhauptgruppeID", "cmbWarenhauptgruppe", 1), parent("@WarenklasseID", "cmbWarenklasse", 0) });
    k << idText(QStringLiteral("Kostentraeger"), "zrp_Kostentraeger", "cmbKostentraeger", QStringLiteral("Kostentraeger"), 1500,
        "KostentraegerID", "Kostentraeger");
    k << idText(QStringLiteral("Kostenstelle"), "zrp_Kostenstelle", "cmbKostenstelle", QStringLiteral("Kostenstelle"), 1500,
        "KostenstelleID", "Kostenstelle");
    k << key(M, QStringLiteral("Einkaufskonto"), procs({ "zrp_Einkaufskonto" }), "cmbEinkaufskonto",
        { C(id, 0), C(QStringLiteral("Einkaufskonto"), 1500), C(QStringLiteral("Beschreibung"), 0),
            C(QStringLiteral("KontoInland"), 0), C(QStringLiteral("KontoEG"), 0), C(QStringLiteral("KontoAusland"), 0) },
        1, 2, { P("EinkaufskontoID"), T("Einkaufskonto"), T("Beschreibung"), T("KontoInland"), T("KontoEG"), T("KontoAusland") });
    k << idText(QStringLiteral("Erloeskonto"), "zrp_Erloeskonto", "cmbErloeskonto", QStringLiteral("Erloeskonto"), 1500,
        "ErloeskontoID", "Erloeskonto");
    k << idText(QStringLiteral("Chargenschluessel"), "zrp_Chargenschluessel", "cmbChargenschluessel", QStringLiteral("Charge"),
        170, "ChargeID", "Charge");
    k << idText(QStringLiteral("Disposchluessel"), "zrp_Disposchluessel", "cmbDisposchluessel",
        QStringLiteral("Dispositionsschluessel"), 200, "DispositionsschluesselID", "Dispositionsschluessel");
    k << idText(QStringLiteral("Gebinde"), "zrp_Gebinde", "cmbGebinde", QStringLiteral("Gebinde"), 1300, "GebindeID", "Gebinde");
    k << key(M, QStringLiteral("Packmittel"), procs({ "zrp_Packmittel" }), "cmbPackmittelID",
        packingColumns(QStringLiteral("Packmittel"), 600, 2900), 1, 2, packingCells("PackmittelID", "Packmittel"));
    k << key(M, QStringLiteral("Verpackungsart"), procs({ "zrp_Verpackungsart" }), "cmbVerpackungsartID",
        packingColumns(QStringLiteral("Verpackungsart"), 1000, 2500), 1, 2, packingCells("VerpackungsartID", "Verpackungsart"));

    // Dangerous goods
    k << key(M, QStringLiteral("GGVS"), procs({ "zrp_GGVS" }), "cmbGGVSID",
        { C(id, 200), C(QStringLiteral("UnNr"), 700), C(QStringLiteral("Beschreibung"), 2820),
            C(QStringLiteral("Gefahrgutklasse"), 0), C(QStringLiteral("Verpackungsgruppe"), 0),
            C(QStringLiteral("SondervorschriftID"), 0), C(QStringLiteral("Verpackungsart"), 0) },
        1, 1,
        { P("GGVSID"), P("UnNr"), T("Beschreibung"), T("Gefahrgutklasse"), T("Verpackungsgruppe"), P("SondervorschriftID"),
            T("Verpackungsart") });
    k << key(M, QStringLiteral("Sondervorschrift"), procs({ "zrp_Sondervorschrift" }), "cmbSondervorschriftID",
        { C(id, 0), C(QStringLiteral("VorschriftNr"), 350), C(QStringLiteral("Beschreibung"), 2500) }, 1, 2,
        { P("SondervorschriftID"), P("VorschriftNr"), T("Beschreibung") });
    k << idText(QStringLiteral("GGVSVerpackungen"), "zrp_GGVSVerpackungen", "cmbVerpackungID", QStringLiteral("GGVSVerpackung"),
        1500, "GGVSVerpackungID", "GGVSVerpackung");
    k << key(M, QStringLiteral("Gefahrstoffkennzeichen"), procs({ "zrp_Gefahrstoffkennzeichen" }), "cmbGefahrstoffkennzeichenID",
        { C(id, 0), C(QStringLiteral("Gefahrstoff"), 1500), C(QStringLiteral("Bild"), 0), C(QStringLiteral("Beschreibung"), 0) },
        1, 2, { P("GefahrstoffID"), P("Gefahrstoff"), P("Bild"), T("Beschreibung") });
    k << key(M, QStringLiteral("Gefahrgutkennzeichen"), procs({ "zrp_Gefahrgutkennzeichen" }), "cmbGefahrgutkennzeichenID",
        { C(id, 0), C(QStringLiteral("Gefahrstoff"), 1500), C(QStringLiteral("Bild"), 0), C(QStringLiteral("Beschreibung"), 0) },
        1, 2, { P("GefahrgutID"), P("Gefahrgut"), P("Bild"), T("Beschreibung") });

    // Article lists
    k << key(M, QStringLiteral("NaturalrabattArtikel"), procs({ "zrp_NaturalrabattArtikel" }), "cmbNaturalarabattArtikel",
        { C(id, 600), C(QStringLiteral("ArtikelbezLang"), 1500) }, 1, 1, { T("ArtikelNr"), T("ArtikelbezLang") });
    k << key(M, QStringLiteral("EinkaufsArtikel"), procs({ "zrp_EinkaufsArtikel", "zrp_Einkaufsartikel" }), "cmbEinkaufsartikel",
        { C(id, 0), C(QStringLiteral("ArtikelbezKurz"), 1500) }, 1, 1, { T("ArtikelNr"), T("ArtikelbezKurz") });
    k << key(M, QStringLiteral("VerkaufsArtikel"), procs({ "zrp_Verkaufsartikel" }), "cmbVerkaufsArtikel",
        { C(id, 1700), C(QStringLiteral("Bezeichnung"), 1500) }, 1, 1, { T("ArtikelNr"), T("ArtikelbezKurz") });

    // Warehouse
    const QList<Column> lagerColumns = { C(id, 0), C(QStringLiteral("Lager"), 1500), C(QStringLiteral("RegallagerJN"), 0) };
    const QList<Cell> lagerCells = { P("LagerID"), T("Lager"), F("RegallagerJN") };
    k << key(M, QStringLiteral("Lager"), procs({ "zrp_Lager", "zrp_LagerArtikelstamm" }), "cmbLager", lagerColumns, 1, 2,
        lagerCells, { parent("@StandortID", "cmbStandorte", 1) });
    k << key(M, QStringLiteral("LagerArtikelstamm"), procs({ "zrp_LagerArtikelstamm" }), "cmbLager", lagerColumns, 1, 2,
        lagerCells, { parent("@StandortID", "cmbStandorte", 1) });
    k << idText(QStringLiteral("Lagerbereiche"), "zrp_Lagerbereiche", "cmbLagerbereiche", QStringLiteral("Lagerbereich"), 1500,
        "LagerbereichID", "Lagerbereich", { parent("@StandortID", "cmbStandorte", 1), parent("@LagerID", "cmbLager", 1) });
    k << idText(QStringLiteral("Lagerzonen"), "zrp_Lagerzonen", "cmbLagerzonen", QStringLiteral("Lagerzone"), 1500, "LagerzoneID",
        "Lagerzone",
        { parent("@StandortID", "cmbStandorte", 1), parent("@LagerID", "cmbLager", 1),
            parent("@LagerbereichID", "cmbLagerbereiche", 1) });
    k << idText(QStringLiteral("Buchungsarten"), "zrp_Buchungsarten", "cmbBuchungsarten", QStringLiteral("Buchungsart"), 1500,
        "BuchungsartID", "Buchungsart");
    k << idText(QStringLiteral("Sperrgruende"), "zrp_Sperrgruende", "cmbSperrgrund", QStringLiteral("Sperrgrund"), 1500,
        "SperrgrundID", "Sperrgrund");
    k << key(M, QStringLiteral("zrp_mod_LG_ArtikelLagerung"), procs({ "zrp_mod_LG_ArtikelLagerung" }), "cmbLagerArtikelstamm",
        storageColumns(2500, true), 1, 1, storageCells());
    k << key(M, QStringLiteral("zrp_mod_LG_ArtikelLagerung1"), procs({ "zrp_mod_LG_ArtikelLagerung" }), "cmbLagerArtikelstamm1",
        storageColumns(1900, true), 1, 1, storageCells());
    k << key(M, QStringLiteral("zrp_mod_LG_ArtikelLagerungAusBestellung"), procs({ "zrp_mod_LG_ArtikelLagerungAusBestellung" }),
        "cmbLagerArtikelstamm", storageColumns(1900, false), 1, 1, storageCells());

    // Customers and sales
    k << key(M, QStringLiteral("Kunden"), procs({ "zrp_Kunden" }), "cmbKunden", { C(id, 0), C(QStringLiteral("Name1"), 3000) }, 1,
        2, { P("KundenID"), NameCell("Namenszusatz") });
    k << idText(QStringLiteral("Kundenarten"), "zrp_Kundenarten", "cmbKundenarten", QStringLiteral("Kundenart"), 1500,
        "KundenartID", "Kundenart");
    k << idText(QStringLiteral("Kundengruppen"), "zrp_Kundengruppen", "cmbKundengruppen", QStringLiteral("Kundengruppe"), 1500,
        "KundengruppeID", "Kundengruppe");
    k << idText(QStringLiteral("Sammelrechnungsarten"), "zrp_Sammelrechnungsarten", "cmbSammelrechnungsarten",
        QStringLiteral("Sammelrechnungsart"), 1500, "SammelrechnungsartID", "Sammelrechnungsart");
    k << key(M, QStringLiteral("Auftragsarten"), procs({ "zrp_Auftragsarten" }), "cmbAuftragsarten",
        { C(id, 0), C(QStringLiteral("Auftragsart"), 1500), C(QStringLiteral("AbDruckenJN"), 0),
            C(QStringLiteral("PsDruckenJN"), 0), C(QStringLiteral("LsDruckenJN"), 0), C(QStringLiteral("RgDruckenJN"), 0),
            C(QStringLiteral("StatistikJN"), 0), C(QStringLiteral("ReservierenJN"), 0), C(QStringLiteral("AbFreigabeJN"), 0) },
        1, 2,
        { P("AuftragsartID"), T("Auftragsart"), F("AbDruckenJN"), F("PsDruckenJN"), F("LsDruckenJN"), F("RgDruckenJN"),
            F("StatistikJN"), F("ReservierenJN"), F("AbFreigabeJN") });
    k << idText(QStringLiteral("Liefertermintexte"), "zrp_Liefertermintexte", "cmbLiefertermintexte",
        QStringLiteral("Liefertermintext"), 1500, "LiefertermintextID", "Liefertermintext");
    k << key(M, QStringLiteral("zrp_mod_VK_AuftragKunden"), procs({ "zrp_mod_VK_AuftragKunden" }), "cmbKunden",
        partnerColumns(1500, 1900, 0, 1500, "AuftragsartID"), 1, 2, partnerCells("KundenID", "AuftragsartID"));
    const FilterInput customer = withSource(parent("@KundenID", "cmbKunden", 1), Source::ComboValueUnlessEmpty);
    k << key(M, QStringLiteral("zrp_mod_VK_AuftragKundenAnsprechpartner"), procs({ "zrp_mod_VK_AuftragKundenAnsprechpartner" }),
        "cmbSachbearbeiterKunde", { C(id, 1500), C(QStringLiteral("Name1"), 2000) }, 1, 2,
        { P("AnsprechpartnerID"), NameCell("Namenszusatz") }, { customer });
    k << key(M, QStringLiteral("zrp_mod_VK_KundenArtikel"), procs({ "zrp_mod_VK_KundenArtikel" }), "cmbKundenArtikel",
        { C(id, 1500), C(QStringLiteral("ArtikelbezKurz"), 1900), C(QStringLiteral("GebindeID"), 0),
            C(QStringLiteral("Standardpreis"), 0), C(QStringLiteral("PreiseinheitID"), 0),
            C(QStringLiteral("MengeneinheitID"), 0), C(QStringLiteral("NaturalArtikelNr"), 50),
            C(QStringLiteral("NaturalrabattJN"), 0), C(QStringLiteral("NaturalArtikelNr"), 0),
            C(QStringLiteral("ZolltarifNr"), 0), C(QStringLiteral("UST"), 0) },
        1, 1,
        { T("ArtikelNr"), T("ArtikelbezKurz"), P("GebindeID"), N("Standardpreis"), P("PreiseinheitID"), P("MengeneinheitID"),
            F("NaturalrabattJN"), P("NaturalArtikelNr"), T("ZolltarifNr"), Z("ust") },
        { customer });
    k << key(M, QStringLiteral("zrp_KundenLieferadressenAnzeigen"), procs({ "zrp_KundenLieferadressenAnzeigen" }),
        "cmbKundeLieferadressen",
        { C(id, 0), C(QStringLiteral("Name1"), 1000), C(QStringLiteral("Strasse"), 800), C(QStringLiteral("PLZOrt"), 500) }, 1, 2,
        { P("LieferadressID"), T("Name1"), T("Strasse"), TownCell() }, { parent("@KundenID", "cmbKunden", 1) });

    // Suppliers and purchasing. Supplier keys are typed texts.
    k << key(M, QStringLiteral("Lieferanten"), procs({ "zrp_Lieferanten", "zrp_mod_EK_BestellungLieferanten" }), "cmbLieferanten",
        { C(id, 0), C(QStringLiteral("Name1"), 1500) }, 1, 2, { P("LieferantID"), NameCell("Namenszusatz") });
    k << idText(QStringLiteral("Lieferantenarten"), "zrp_Lieferantenarten", "cmbLieferantenarten", QStringLiteral("Lieferantart"),
        1500, "LieferantartID", "Lieferantart");
    k << idText(QStringLiteral("Lieferantengruppen"), "zrp_Lieferantengruppen", "cmbLieferantengruppen",
        QStringLiteral("Lieferantengruppe"), 1500, "LieferantengruppeID", "Lieferantengruppe");
    k << idText(QStringLiteral("Bestellarten"), "zrp_Bestellarten", "cmbBestellarten", QStringLiteral("Bestellart"), 1500,
        "BestellartID", "Bestellart");
    k << key(M, QStringLiteral("mod_EK_BestellungLieferanten"), procs({ "zrp_mod_EK_BestellungLieferanten" }), "cmbLieferanten",
        partnerColumns(0, 1900, 2000, 1000, "BestellartID"), 1, 2, partnerCells("LieferantID", "BestellartID"));
    const FilterInput supplier = parent("@LieferantID", "cmbLieferanten", QStringLiteral("1"), QMetaType::QString);
    k << key(M, QStringLiteral("mod_EK_BestellungLieferantenAnsprechpartner"),
        procs({ "zrp_mod_EK_BestellungLieferantenAnsprechpartner" }), "cmbSachbearbeiterLieferant",
        { C(id, 0), C(QStringLiteral("Name1"), 1500) }, 1, 2, { P("AnsprechpartnerID"), NameCell("Namenszusatz") }, { supplier });
    k << key(M, QStringLiteral("mod_EK_LieferantenArtikel"), procs({ "zrp_mod_EK_LieferantenArtikel" }), "cmbLieferantenArtikel",
        { C(id, 1500), C(QStringLiteral("ArtikelbezKurz"), 2500), C(QStringLiteral("ArtikelNrLieferant"), 0),
            C(QStringLiteral("Minbestellmenge"), 0), C(QStringLiteral("Maxbestellmenge"), 0), C(QStringLiteral("Preis"), 0),
            C(QStringLiteral("PreiseinheitID"), 50), C(QStringLiteral("MengeneinheitID"), 0),
            C(QStringLiteral("ChargenschluesselID"), 0), C(QStringLiteral("UST"), 0), C(QStringLiteral("Gewicht"), 0) },
        1, 1,
        { T("ArtikelNr"), T("ArtikelbezKurz"), P("ArtikelNrLieferant"), N("Minbestellmenge"), N("Maxbestellmenge"), N("Preis"),
            P("PreiseinheitID"), P("MengeneinheitID"), P("ChargenschluesselID"), N("ust"), N("Gewicht") },
        { supplier });
    k << key(M, QStringLiteral("MandantStandortLieferadressen"), procs({ "zrp_MandantStandortLieferadressen" }),
        "cmbLieferadressen",
        { C(id, 0), C(QStringLiteral("Name1"), 1000), C(QStringLiteral("Strasse"), 1000), C(QStringLiteral("PLZOrt"), 1000) }, 1,
        2, { P("LieferadressID"), T("Name1"), T("Strasse"), TownCell() }, { parent("@StandortID", "cmbStandorte", 1) });

    // Terms and carriers of sales and purchasing
    k << idText(QStringLiteral("Versandarten"), "zrp_Versandarten", "cmbVersandarten", QStringLiteral("Versandart"), 1500,
        "VersandartID", "Versandart");
    k << idText(QStringLiteral("Zahlungsarten"), "zrp_Zahlungsarten", "cmbZahlungsarten", QStringLiteral("Zahlungsart"), 1500,
        "ZahlungsartID", "Zahlungsart");
    // Five columns for seven fields: the captions Skonto1 to Skonto3 stand over Skontotage,
    // Skonto1 and Skonto2; Skonto3 and Nettotage (cell 7) have no column of their own. The windows
    // read the cells by their names (Skontotage, Skonto1, ..., Nettotage).
    k << key(M, QStringLiteral("Zahlungsbedingungen"), procs({ "zrp_Zahlungsbedingungen" }), "cmbZahlungsbedingungen",
        { C(id, 0), C(QStringLiteral("Zahlungsbedingung"), 1500), C(QStringLiteral("Skonto1"), 0),
            C(QStringLiteral("Skonto2"), 0), C(QStringLiteral("Skonto3"), 0) },
        1, 2,
        { P("ZahlungsbedingungID"), T("Zahlungsbedingung"), P("Skontotage"), N("Skonto1"), N("Skonto2"), N("Skonto3"),
            P("Nettotage") });
    k << idText(QStringLiteral("Lieferbedingungen"), "zrp_Lieferbedingungen", "cmbLieferbedingungen",
        QStringLiteral("Lieferbedingung"), 1500, "LieferbedingungID", "Lieferbedingung");
    k << key(M, QStringLiteral("TourSpeditionen"), procs({ "zrp_TourSpeditionen" }), "cmbTourSpeditionen",
        { C(id, 0), C(QStringLiteral("Name1"), 1500) }, 1, 2, { P("TourSpeditionID"), NameCell("Namenszusatz") });
    return k;
}

QList<LookupKey> buildSecondKeys()
{
    const Filler S = Filler::Second;
    const QString id = QStringLiteral("ID");
    QList<LookupKey> k;

    const QList<Column> articleColumns
        = { C(id, 1500), C(QStringLiteral("ArtikelbezKurz"), 1500), C(QStringLiteral("Mengeneinheit"), 0) };
    const QList<Cell> articleCells = { T("ArtikelNr"), T("ArtikelbezKurz"), T("Mengeneinheit") };
    const FilterInput site = plain("@StandortID", "cmbStandorte");
    const FilterInput year = plain("@RechnungsJahr", "cmbJahr");
    k << key(S, QStringLiteral("cmbArtikel"), procs({ "zrp_mod_ST_Artikel", "zrp_mod_ST_ArtikelEK" }), "cmbArtikel",
        articleColumns, 1, 1, articleCells, { site, year });
    k << key(S, QStringLiteral("cmbKundenArtikel"), procs({ "zrp_mod_ST_Artikel" }), "cmbKundenArtikel", articleColumns, 1, 1,
        articleCells, { site, plain("@KundenID", "cmbKunden1"), year });
    k << key(S, QStringLiteral("cmbLieferantenArtikel"), procs({ "zrp_mod_ST_ArtikelEK" }), "cmbLieferantenArtikel",
        { C(id, 1900), C(QStringLiteral("ArtikelbezKurz"), 2000), C(QStringLiteral("Mengeneinheit"), 0) }, 1, 2, articleCells,
        { site, plain("@LieferantID", "cmbLieferanten1", QMetaType::QString), year });
    k << key(S, QStringLiteral("cmbJahr"), procs({ "zrp_UmsatzJahr", "zrp_UmsatzJahrEK" }), "cmbJahr", { C(id, 1000) }, 1, 1,
        { P("RechnungsJahr") });
    k << key(S, QStringLiteral("zrp_mod_VK_AuftragKunden1"), procs({ "zrp_mod_VK_AuftragKunden" }), "cmbKunden1",
        partnerColumns(0, 1500, 1000, 800, "AuftragsartID"), 1, 2, partnerCells("KundenID", "AuftragsartID"));
    k << key(S, QStringLiteral("Lieferanten1"), procs({ "zrp_mod_EK_BestellungLieferanten" }), "cmbLieferanten1",
        partnerColumns(0, 1900, 1500, 800, "BestellartID"), 1, 2, partnerCells("LieferantID", "BestellartID"));
    {
        FilterInput direction = plain("@bytArt", "optAuswahl");
        direction.source = Source::OptionIndex;
        direction.optionCount = 3;
        k << key(S, QStringLiteral("cmbArtikelCharge"), procs({ "zrp_mod_ST_ArtikelChargeVerfolgung" }), "cmbArtikelCharge",
            { C(id, 0), C(QStringLiteral("ArtikelbezKurz"), 2000) }, 1, 1, { T("ArtikelNr"), T("ArtikelbezKurz") },
            { direction, site });
    }
    k << key(S, QStringLiteral("cmbLagerArtikelstamm"), procs({ "zrp_mod_LG_ArtikelFreigaben" }), "cmbLagerArtikelstamm",
        { C(id, 1800), C(QStringLiteral("ArtikelbezKurz"), 2000) }, 1, 1, { T("ArtikelNr"), T("ArtikelbezKurz") },
        { site, plain("@LagerID", "cmbLager") });
    {
        FilterInput modul = plain("@Modul", "", QMetaType::QString);
        modul.source = Source::ModuleArgument;
        FilterInput sprache = plain("@Sprache", "", QMetaType::QString);
        sprache.source = Source::LanguageArgument;
        k << key(S, QStringLiteral("zrp_VerarbeitungsstatusAnzeigen"), procs({ "zrp_VerarbeitungsstatusAnzeigen" }), "cmbVA",
            { C(id, 0), C(QStringLiteral("VA"), 0), C(QStringLiteral("Status"), 3000) }, 1, 3,
            { P("VAVon"), P("VABis"), T("Sprache") }, { modul, sprache });
    }
    k << key(S, QStringLiteral("zrpAnwender"), procs({ "zrp_Anwender" }), "cmbAnwender",
        { C(id, 0), C(QStringLiteral("AnwenderName"), 2000) }, 1, 2, { P("AnwenderID"), T("AnwenderName") });
    // Cell 4 held the person's password. Passwords are stored as hashes and never travel into a
    // combo: the log-in checks them by its own call, so the cell stays empty and the cells after
    // it keep their numbers.
    k << key(S, QStringLiteral("cmbPersonalMenue"), procs({ "zrp_PersonalstammMenue" }), "cmbPersonalMenue",
        { C(id, 0), C(QStringLiteral("Name1"), 3000), C(QStringLiteral("LoginName"), 0), C(QStringLiteral("LoginKennwort"), 0),
            C(QStringLiteral("VerfolgungJN"), 0), C(QStringLiteral("SprachKuerzel"), 0) },
        1, 2, { P("PersonalID"), FirstNameCell(), T("LoginName"), Blank(), F("VerfolgungJN"), T("SprachKuerzel") });
    {
        LookupKey groups = key(S, QStringLiteral("cmbMenueHauptgruppen"), procs({ "zrp_HauptmenueAnzeigen" }),
            "cmbMenueHauptgruppen", { C(id, 0), C(QStringLiteral("Sprache"), 0), C(QStringLiteral("Menügruppe"), 1900) }, 1, 2,
            { P("keyID"), { CellKind::LanguageColumn, {}, {} }, { CellKind::PersonLanguageColumn, {}, {} } });
        groups.personLanguage = { QStringLiteral("cmbPersonalMenue"), QStringLiteral("SprachKuerzel") };
        k << groups;
    }
    k << key(S, QStringLiteral("cmbAussendienst"), procs({ "zrp_AussendienstAnzeigen" }), "cmbAussendienst",
        { C(id, 0), C(QStringLiteral("Name1"), 2000) }, 1, 2, { P("AussendienstID"), T("Name1") });
    k << key(S, QStringLiteral("cmbGebiete"), procs({ "zrp_Gebiete" }), "cmbGebiete",
        { C(id, 0), C(QStringLiteral("Gebiet"), 2000) }, 1, 2, { P("GebietID"), T("Gebiet") });
    k << key(S, QStringLiteral("cmbAnreden"), procs({ "zrp_Anreden" }), "cmbAnreden",
        { C(id, 0), C(QStringLiteral("Anrede"), 2000) }, 1, 2, { P("AnredeID"), T("Anrede") });
    k << key(S, QStringLiteral("cmbMahnstufen"), procs({ "zrp_Mahnstufen" }), "cmbMahnstufen",
        { C(id, 0), C(QStringLiteral("Mahnstufe"), 2000), C(QStringLiteral("Mahntage"), 0), C(QStringLiteral("Nachfrist"), 0),
            C(QStringLiteral("Mahngebuehr"), 0), C(QStringLiteral("SperreJN"), 0) },
        1, 2, { P("MahnstufeID"), T("Mahnstufe"), P("Mahntage"), P("Nachfrist"), N("Mahngebuehr"), F("SperreJN") });
    {
        QList<Cell> cellList = partnerCells("InteressentenID", "AussendienstID");
        cellList.last() = { CellKind::IdWithInfo, QStringLiteral("ZahlungsbedingungID"), QStringLiteral("Interessenteninfo") };
        k << key(S, QStringLiteral("cmbInteressenten"), procs({ "zrp_mod_VK_AngebotInteressenten" }), "cmbInteressenten",
            partnerColumns(0, 2500, 1500, 900, "AussendienstID"), 1, 2, cellList);
    }
    k << key(S, QStringLiteral("cmbArtikelKasse"), procs({ "zrp_mod_VK_ArtikelKasse" }), "cmbArtikelKasse",
        { C(id, 900), C(QStringLiteral("ArtikelbezKurz"), 1900), C(QStringLiteral("VKPreis1"), 0),
            C(QStringLiteral("PreiseinheitID"), 0), C(QStringLiteral("MengeneinheitID"), 0), C(QStringLiteral("UST"), 0),
            C(QStringLiteral("StandortID"), 0), C(QStringLiteral("LagerID"), 0) },
        1, 1,
        { T("ArtikelNr"), T("ArtikelbezKurz"), N("VKPreis1"), P("PreiseinheitID"), P("MengeneinheitID"), Z("ust"),
            P("StandortID"), P("LagerID") });
    k << key(S, QStringLiteral("cmbWELager"), procs({ "zrp_LagerArtikelstamm" }), "cmbWELager",
        { C(id, 0), C(QStringLiteral("Lager"), 3000), C(QStringLiteral("RegallagerJN"), 0) }, 1, 2,
        { P("LagerID"), T("Lager"), F("RegallagerJN") });
    {
        FilterInput date = plain("@Datum", "txtDatum(3)", QMetaType::QString);
        date.source = Source::BoxText;
        LookupKey contracts = key(S, QStringLiteral("cmbKontrakte"), procs({ "zrp_mod_VK_KontraktArtikel" }), "cmbKontrakte",
            { C(QStringLiteral("KontraktID"), 350), C(QStringLiteral("ArtikelNr"), 650), C(QStringLiteral("Menge"), 500),
                C(QStringLiteral("Preis"), 500), C(QStringLiteral("Mengeneinheit"), 0), C(QStringLiteral("Preiseinheit"), 0) },
            1, 1, { P("KontraktID"), P("ArtikelNr"), N("Menge"), N("Preis"), P("MengeneinheitID"), P("PreisProEinheitID") },
            { plain("@KundenID", "cmbKunden"), plain("@ArtikelNr", "cmbKundenArtikel", QMetaType::QString), date });
        contracts.clearFirst = true;
        k << contracts;
    }
    k << key(S, QStringLiteral("cmbStuecklistenarten"), procs({ "zrp_Stuecklistenarten" }), "cmbStuecklistenarten",
        { C(id, 0), C(QStringLiteral("Stuecklistenart"), 1300) }, 1, 2, { P("StuecklistenArtID"), T("StuecklistenArt") });
    k << key(S, QStringLiteral("cmbStuecklistenArtikel"), procs({ "zrp_StuecklistenArtikel" }), "cmbStueckliste",
        { C(QStringLiteral("ArtikelNr"), 1200), C(QStringLiteral("Bezeichnung"), 1500) }, 1, 2,
        { P("ArtikelNr"), T("ArtikelbezKurz") });
    {
        FilterInput raw = plain("@bolRohstoffJN", "", QMetaType::Bool);
        raw.source = Source::Fixed;
        raw.fallback = true;
        k << key(S, QStringLiteral("cmbRohstoffNr"), procs({ "zrp_Rohstoffe" }), "cmbRohstoffNr",
            { C(QStringLiteral("ArtikelNr"), 1200), C(QStringLiteral("Bezeichnung"), 1500), C(QStringLiteral("ME"), 1) }, 1, 2,
            { P("ArtikelNr"), T("ArtikelbezKurz"), P("MengeneinheitID") }, { raw });
    }
    k << key(S, QStringLiteral("cmbArbeitsplan"), procs({ "zrp_Arbeitsplaene" }), "cmbArbeitsplan",
        { C(id, 200), C(QStringLiteral("Bezeichnung"), 1200), C(QStringLiteral("DauerStart"), 300),
            C(QStringLiteral("DauerEnde"), 300), C(QStringLiteral("DauerGesamt"), 300), C(QStringLiteral("Kosten"), 300),
            C(QStringLiteral("AP"), 200) },
        1, 2,
        { P("ArbeitsplanID"), T("Arbeitsplan"), N("DauerVorbereitung"), N("DauerNachEnde"), N("DauerGesamt"), N("ZusatzKosten"),
            N("AnzahlPersonen") });
    return k;
}

const QList<LookupKey>& table()
{
    static const QList<LookupKey> keys = [] {
        QList<LookupKey> all = buildMainKeys();
        all.append(buildSecondKeys());
        return all;
    }();
    return keys;
}

// ---- cells --------------------------------------------------------------------------------

QString displayText(const QVariant& value, const CellContext& context)
{
    if (db::values::isNull(value))
        return {};
    const QString text = db::values::text(value);
    if (text.isEmpty())
        return {};
    return context.session ? modSprache::TextAusDatenbank(*context.session, text) : text;
}

QString numberText(const QVariant& value)
{
    if (db::values::isNull(value))
        return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return db::values::text(value);
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::UInt
        || value.typeId() == QMetaType::ULongLong)
        return value.toString();
    QString text = QString::number(d, 'f', 10);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString plainText(const QVariant& value)
{
    if (db::values::isNull(value))
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    if (value.typeId() == QMetaType::Double)
        return numberText(value);
    return db::values::text(value);
}

QString withoutAmpersands(QString text)
{
    text.remove(u'&');
    return text;
}

// The result columns a cell reads, by name: up to two. A column that is `optional` reads as
// Null when the result lacks it (a person's language that the menu table has no column for: a
// language added later, in which the group has no text either); any other missing column is
// an error of the result.
struct CellSource {
    QString first;
    QString second;
    bool optional = false;
};

CellSource cellSource(const Cell& cell, const CellContext& context)
{
    switch (cell.kind) {
    case CellKind::Plain:
    case CellKind::Text:
    case CellKind::Number:
    case CellKind::NumberOrZero:
    case CellKind::Flag:
        return { cell.column, {} };
    case CellKind::NameCell:
        return { QStringLiteral("Name1"), cell.second };
    case CellKind::FirstNameCell:
        return { QStringLiteral("Vorname"), QStringLiteral("Name1") };
    case CellKind::TownCell:
        return { QStringLiteral("PLZ"), QStringLiteral("ORT") };
    case CellKind::IdWithInfo:
        return { cell.column, cell.second };
    case CellKind::LanguageColumn:
        return { context.sprache, {} };
    case CellKind::PersonLanguageColumn:
        return { context.personSprache, {}, true };
    case CellKind::Blank:
        return {};
    }
    return {};
}

// A cell's text from the values of its source columns (Null where it reads none).
QString cellText(const Cell& cell, const QVariant& first, const QVariant& second, const CellContext& context)
{
    switch (cell.kind) {
    case CellKind::Plain:
        return plainText(first);
    case CellKind::Text:
        return displayText(first, context);
    case CellKind::Number:
        return numberText(first);
    case CellKind::NumberOrZero: {
        const QString text = numberText(first);
        return text.isEmpty() ? QStringLiteral("0") : text;
    }
    case CellKind::Flag:
        if (db::values::isNull(first))
            return {};
        return db::values::boolean(first) ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case CellKind::NameCell: {
        const QString name = displayText(first, context);
        const QString suffix = displayText(second, context);
        return suffix.isEmpty() ? name : QString(name + u' ' + suffix);
    }
    case CellKind::FirstNameCell:
    case CellKind::TownCell:
        return displayText(first, context) + u' ' + displayText(second, context);
    case CellKind::IdWithInfo: {
        const QString info = displayText(second, context);
        const QString head = plainText(first);
        return info.isEmpty() ? head : QString(head + QStringLiteral("info:") + info);
    }
    case CellKind::LanguageColumn:
        return withoutAmpersands(displayText(first, context));
    case CellKind::PersonLanguageColumn: {
        const QString text = withoutAmpersands(displayText(first, context));
        if (!text.isEmpty())
            return text;
        return context.sprache == QLatin1String("DE") ? QStringLiteral("Kein Eintrag") : QStringLiteral("No Entry");
    }
    case CellKind::Blank:
        return {};
    }
    return {};
}

QString cellText(const Cell& cell, const db::Row& row, const CellContext& context)
{
    const CellSource source = cellSource(cell, context);
    const auto read = [&](const QString& column) {
        if (column.isEmpty() && source.optional)
            return QVariant();
        if (source.optional && !row.has(column))
            return QVariant();
        return row.value(column);
    };
    const QVariant first = cell.kind == CellKind::Blank ? QVariant() : read(source.first);
    const QVariant second = source.second.isEmpty() ? QVariant() : read(source.second);
    return cellText(cell, first, second, context);
}

QVariant converted(const QVariant& value, QMetaType::Type type, const FilterInput& filter)
{
    if (!value.isValid() || value.isNull())
        return value;
    switch (type) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        bool ok = false;
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        if (!ok) {
            const double d = value.toDouble(&ok);
            if (!ok || d != double(qlonglong(d)))
                throw std::invalid_argument(QStringLiteral("%1 (%2) is not a number: \"%3\"")
                                                .arg(filter.parameter, filter.control, value.toString())
                                                .toStdString());
            return type == QMetaType::Int ? QVariant(qint32(d)) : QVariant(qlonglong(d));
        }
        return type == QMetaType::Int ? QVariant(qint32(n)) : QVariant(n);
    }
    case QMetaType::Bool:
        return QVariant(db::values::boolean(value));
    default:
        return QVariant(value.toString());
    }
}

const ControlReading* reading(const ControlReadings& readings, const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (auto it = readings.cbegin(); it != readings.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return &it.value();
    return nullptr;
}

bool emptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

} // namespace

QStringList LookupKey::resultColumns(const QString& sprache) const
{
    QStringList columns;
    auto add = [&columns](const QString& c) {
        if (!c.isEmpty() && !columns.contains(c, Qt::CaseInsensitive))
            columns.append(c);
    };
    for (const Cell& c : cells) {
        switch (c.kind) {
        case CellKind::NameCell:
        case CellKind::IdWithInfo:
            add(c.column);
            add(c.second);
            break;
        case CellKind::FirstNameCell:
            add(QStringLiteral("Vorname"));
            add(QStringLiteral("Name1"));
            break;
        case CellKind::TownCell:
            add(QStringLiteral("PLZ"));
            add(QStringLiteral("ORT"));
            break;
        case CellKind::LanguageColumn:
            add(sprache);
            break;
        case CellKind::PersonLanguageColumn:
        case CellKind::Blank:
            break;
        default:
            add(c.column);
        }
    }
    return columns;
}

const QList<LookupKey>& allKeys()
{
    return table();
}

const LookupKey* find(QStringView text)
{
    for (const LookupKey& k : table())
        if (k.key == text)
            return &k;
    return nullptr;
}

const LookupKey* find(Filler filler, QStringView text)
{
    for (const LookupKey& k : table())
        if (k.filler == filler && k.key == text)
            return &k;
    return nullptr;
}

QStringList cellNames(const LookupKey& key)
{
    QStringList names;
    names.reserve(key.cells.size());
    for (qsizetype i = 0; i < key.cells.size(); ++i) {
        const Cell& c = key.cells.at(i);
        const QString caption = i < key.columns.size() ? key.columns.at(i).caption : QString();
        switch (c.kind) {
        case CellKind::TownCell:
        case CellKind::LanguageColumn:
        case CellKind::PersonLanguageColumn:
            names.append(caption);
            break;
        case CellKind::Blank:
            names.append(QString());
            break;
        default:
            names.append(c.column);
        }
    }
    return names;
}

QStringList cells(const LookupKey& key, const db::Row& row, const QString& sprache)
{
    CellContext context;
    context.sprache = sprache;
    return cells(key, row, context);
}

QStringList cells(const LookupKey& key, const db::Row& row, const CellContext& context)
{
    QStringList list;
    list.reserve(key.cells.size());
    for (const Cell& cell : key.cells)
        list.append(cellText(cell, row, context));
    return list;
}

QString rowText(const QStringList& cellList)
{
    return cellList.join(u'\t');
}

qint32 clientNumber(const QString& mandantText)
{
    const QString text = mandantText.trimmed();
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const qint32 n = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("The client company \"%1\" is not a number.").arg(mandantText).toStdString());
    return n;
}

db::Params params(const LookupKey& key, const QString& mandantText, bool bolSperreJN, const ControlReadings& readings,
    const QString& modul, const QString& sprache)
{
    db::Params p;
    for (const FilterInput& f : key.filters) {
        QVariant value;
        const ControlReading* r = reading(readings, f.control);
        switch (f.source) {
        case Source::ComboValue:
            // The second filler takes the value as it stands; a combo without a value leaves
            // the parameter unset, so the list is not narrowed by it.
            if (key.filler == Filler::Second)
                value = (r && !emptyValue(r->value)) ? r->value : QVariant();
            else
                value = (r && r->chosen && r->value.isValid()) ? r->value : f.fallback;
            break;
        case Source::ComboValueUnlessEmpty:
            value = (r && !emptyValue(r->value)) ? r->value : f.fallback;
            break;
        case Source::ComboCell:
            value = (r && r->chosen && !emptyValue(r->value)) ? r->value : f.fallback;
            break;
        case Source::BoxText:
            value = r ? QVariant(r->value.toString()) : QVariant(QString());
            break;
        case Source::OptionIndex:
            value = (r && r->value.isValid()) ? r->value : QVariant();
            break;
        case Source::Fixed:
            value = f.fallback;
            break;
        case Source::ModuleArgument:
            value = modul;
            break;
        case Source::LanguageArgument:
            value = sprache;
            break;
        }
        if (!value.isValid())
            continue; // left unset: the procedure's default applies
        p.set(f.parameter, converted(value, f.type, f));
    }
    p.set(QStringLiteral("@bolSperreJN"), key.filler == Filler::Second ? false : bolSperreJN);
    p.set(QStringLiteral("@Mandant"), clientNumber(mandantText));
    return p;
}

ui::LookupList fill(
    db::Database& db, const LookupKey& key, const QString& procedure, const db::Params& params, const CellContext& context)
{
    ui::LookupList list;
    // The display conversion (TextAusDatenbank) changes no text, database and controls being
    // Unicode; it only checks the session's text settings, which is done once here rather than
    // for every cell of every row.
    CellContext once = context;
    if (once.session) {
        modSprache::TextAusDatenbank(*once.session, QStringLiteral("?"));
        once.session = nullptr;
    }
    // Every cell's columns are found once for the whole result (with its first row), not by
    // name for every row.
    struct Positions {
        int first = -1;
        int second = -1;
    };
    std::vector<Positions> positions;
    bool started = false;
    const auto position = [](const db::ResultRow& row, const QString& column, bool optional) {
        if (column.isEmpty() && optional)
            return -1;
        const int i = row.columnIndex(column);
        if (i < 0 && !optional)
            throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The result has no column \"%1\".").arg(column));
        return i;
    };
    const auto value = [](const db::ResultRow& row, int column) { return column >= 0 ? row.value(column) : QVariant(); };
    using Text = db::ResultRow::Text;
    ui::LookupRows& rows = list.rows;
    QString& out = rows.cellText();
    // Writes a cell's text after the texts before it: the common cells straight from the row,
    // the others through their values.
    const auto cell = [&](const Cell& c, const Positions& p, const db::ResultRow& row) {
        switch (c.kind) {
        case CellKind::Plain:
        case CellKind::Number:
        case CellKind::NumberOrZero:
            if (p.first >= 0) {
                if (const std::optional<qint64> n = row.wholeNumber(p.first)) {
                    char digits[24];
                    const auto written = std::to_chars(digits, digits + sizeof digits, *n);
                    out += QLatin1StringView(digits, written.ptr);
                    return;
                }
            }
            break;
        case CellKind::Text: {
            if (p.first < 0)
                break;
            const Text t = row.text(p.first);
            if (t.kind == Text::Kind::Null)
                return;
            if (!t.isText())
                break;
            t.appendTo(out);
            return;
        }
        case CellKind::NameCell: {
            // "Name Suffix", the name alone without a suffix.
            if (p.first < 0)
                break;
            const Text name = row.text(p.first);
            const Text suffix = p.second >= 0 ? row.text(p.second) : Text { Text::Kind::Null };
            if (name.kind == Text::Kind::Other || suffix.kind == Text::Kind::Other)
                break;
            if (name.isText())
                name.appendTo(out);
            if (suffix.isText() && !suffix.isEmpty()) {
                out += u' ';
                suffix.appendTo(out);
            }
            return;
        }
        default:
            break;
        }
        out += cellText(c, value(row, p.first), value(row, p.second), once);
    };
    db.callEach(procedure, params, [&](const db::ResultRow& row) {
        if (!started) {
            started = true;
            for (qsizetype i = 0; i < key.columns.size(); ++i) {
                const Column& c = key.columns.at(i);
                const CellKind kind = i < key.cells.size() ? key.cells.at(i).kind : CellKind::Plain;
                list.columns.append(
                    ui::LookupColumn { c.caption, c.width, kind == CellKind::Number || kind == CellKind::NumberOrZero });
            }
            list.names = cellNames(key);
            list.boundColumn = key.boundColumn;
            list.displayColumn = key.displayColumn;
            list.autoComplete = true;
            positions.reserve(size_t(key.cells.size()));
            for (const Cell& c : key.cells) {
                const CellSource source = cellSource(c, once);
                Positions p;
                if (c.kind != CellKind::Blank)
                    p.first = position(row, source.first, source.optional);
                if (!source.second.isEmpty())
                    p.second = position(row, source.second, source.optional);
                positions.push_back(p);
            }
        }
        for (qsizetype c = 0; c < key.cells.size(); ++c) {
            cell(key.cells.at(c), positions[size_t(c)], row);
            rows.endCell();
        }
        rows.endRow();
    });
    return list;
}

bool flagCell(QStringView text)
{
    const QStringView t = text.trimmed();
    return t.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") || t == QLatin1String("-1");
}

} // namespace tarvik::services::lookup
