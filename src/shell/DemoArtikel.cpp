/*
 * Fills a client company with a small set of demo goods: code-table rows, articles with their
 * tabs, a bill of materials, price lists, supplier and customer articles, and opening stock. The
 * data stands in constant tables at the top, and the functions below turn it into rows through the
 * same save and line-writing classes the windows use. The code tables come first, and the keys
 * they yield are collected in one structure that is handed read-only to the later steps. Those
 * steps refer to articles by number, so the articles must be saved before recipes, prices and
 * stock. A failed save or a missing base row ends the run with an exception.
 */
#include "shell/DemoArtikel.h"

#include "articles/artikelstamm/frmArtikelstamm.h"
#include "articles/artikelstamm/modArtikelstamm.h"
#include "articles/artikelstamm/modGefahrgutSatz.h"
#include "articles/frmGebinde.h"
#include "articles/frmKundenartikelstamm.h"
#include "articles/frmLieferantenartikelstamm.h"
#include "articles/frmPreislisten.h"
#include "articles/modPreislisten.h"
#include "articles/stammdaten/frmArbeitsplaene.h"
#include "articles/stammdaten/frmChargenschluessel.h"
#include "articles/stammdaten/frmGGVSKlassifizierung.h"
#include "articles/stueckliste/frmStueckliste.h"
#include "articles/stueckliste/modStueckliste.h"
#include "codetables/Windows.h"
#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "partners/modKundenpreislisten.h"
#include "services/frame/RecordRows.h"
#include "services/frame/Ungespeichert.h"
#include "services/frame/WindowSettings.h"
#include "services/modTextkonvertierung.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDate>
#include <QDateTime>
#include <map>

namespace tarvik::shell::DemoArtikel {

namespace {

using services::frame::ColumnValues;
using services::frame::RecordRows;
using services::frame::SaveOutcome;
using services::frame::SaveRequest;
using services::frame::WindowSettings;
namespace lb = warehouse::modLagerbuchung;
namespace M = articles::modArtikelstamm;

// The literals hold umlauts and signs such as µ, which take two bytes in UTF-8; reading them as
// Latin-1 would turn each into two characters.
QString t(const char* text)
{
    return QString::fromUtf8(text);
}

// Turns a literal from the tables into an exact decimal, with a point as the decimal separator.
// The text has to be a valid number, since the parse result is dereferenced straight away; this is
// meant for constants, not for input.
Decimal zahl(const char* text)
{
    return *Decimal::parseC(QString::fromLatin1(text));
}

// The same number in the form the articles subsystem puts into a column. Plain decimals for
// calculations come from zahl instead.
QVariant z(const char* text)
{
    return articles::zahlWert(zahl(text));
}

// A new row saved as its window saves it: the frame's save with the window's settings, the key
// drawn from the window's number range or typed. Returns the key's last part.
QVariant speichern(Session& session, db::Database& db, const WindowSettings& settings, const ColumnValues& werte,
    const QVariant& schluessel = {}, const services::frame::SaveHooks& hooks = {})
{
    RecordRows rows(session, db, settings, true);
    SaveRequest request;
    request.neu = true;
    request.values = werte;
    // Left empty, the key comes from the window's number range. The bill of materials passes the
    // article number here, because its head belongs to an existing article.
    request.typedKey = schluessel;
    const SaveOutcome o = rows.save(request, hooks);
    // The key is read right after this, so the code counts on this call not returning when the row
    // was not saved.
    if (!o.saved())
        services::frame::UngespeichertWerfen(o, QStringLiteral("The demo row of %1 could not be saved").arg(settings.table));
    // A key can have several parts. For the tables whose result is used here, the last part is the
    // numeric id, which callers narrow to qint32.
    return o.key.value(o.key.size() - 1);
}

qint32 codezeile(Session& session, db::Database& db, const char* fenster, const ColumnValues& werte)
{
    // The declaration supplies the settings of the code-table window, so a code table needs no
    // save code of its own here. An unknown name is recognised by an empty windowName and reported
    // at once, before a save is tried with empty settings.
    const codetables::CodeTableDeclaration d = codetables::declaration(QString::fromLatin1(fenster));
    if (d.windowName.isEmpty())
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("No code-table window %1.").arg(QLatin1String(fenster)));
    return qint32(speichern(session, db, d.settings, werte).toLongLong());
}

// The key of a base row (the base data of the client company's set-up) by a bound value.
qint32 grundzeile(db::Database& db, const QString& sql, qint32 mandant, const QString& wert)
{
    // The queries passed in select MIN of the id, which gives one row holding NULL when nothing
    // matches; the null test below therefore catches a missing base row. If several rows match,
    // the lowest id is taken. The client company is bound first and the searched value second, so
    // a query must have its placeholders in that order.
    const QVariant v = db.scalar(sql, { mandant, wert });
    if (db::values::isNull(v))
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The base row \"%1\" is missing.").arg(wert));
    return qint32(v.toLongLong());
}

// An article saved as its window saves it: the main row as on the first tab in create mode,
// then the rows beside it, each as its tab saves it.
void artikelSpeichern(Session& session, db::Database& db, const QString& nr, const ColumnValues& hauptzeile,
    const QList<std::pair<int, ColumnValues>>& tabs)
{
    // One RecordRows object serves the whole article: it saves the main row first and then the
    // tabs. The requests for the tabs carry no key of their own, so they depend on going through
    // the same object after the main row.
    const WindowSettings settings = articles::artikelstamm::frmArtikelstamm::Einstellungen();
    RecordRows rows(session, db, settings, true);
    SaveRequest request;
    request.neu = true;
    request.values = hauptzeile;
    // Article numbers are fixed in the tables rather than drawn, because the recipe, the price
    // lists and the stock below name them.
    request.typedKey = nr;
    const auto pruefen = [&nr](const SaveOutcome& o) {
        if (!o.saved())
            services::frame::UngespeichertWerfen(o, QStringLiteral("The demo article %1 could not be saved").arg(nr));
    };
    // The main row has to be in place before the tabs, whose rows belong to it. Each save is
    // checked on its own, so the first failure stops the article.
    pruefen(rows.save(request));
    for (const auto& [tab, werte] : tabs) {
        SaveRequest t;
        t.neu = true;
        // The main row already exists, so this request writes the row beside it and nothing else.
        t.writeMain = false;
        // The values are matched to the window's satellites by position, so the list gets one
        // entry for each satellite: the tab's values at its own place and an empty set elsewhere.
        // For a tab at index 2, entries 0 and 1 are empty and onlySatellites is { 2 }. Leaving out
        // the empty entries would shift the values to the wrong satellite.
        for (int i = 0; i < settings.satellites.size(); ++i) {
            t.satellites.append(settings.satellites.at(i).tab == tab ? werte : ColumnValues {});
            if (settings.satellites.at(i).tab == tab)
                t.onlySatellites = { i };
        }
        pruefen(rows.save(t));
    }
}

// What the demo's articles are.
enum Art : unsigned {
    // Each value is a bit of its own, so an article can combine them: 30010 is Verkauf | Lager |
    // Gefahrgut | Produktion, 1 + 4 + 16 + 64 = 85. A further kind must take the next power of
    // two, 128.
    Verkauf = 1,
    Einkauf = 2,
    Lager = 4,
    Charge = 8,
    Gefahrgut = 16,
    Rohstoff = 32,
    Produktion = 64,
};

// One demo article as constant text. Numbers are kept as strings so that they reach Decimal
// exactly, without passing through floating point. The names of group, unit, goods group and
// storage class are looked up in the maps of Gruppen and must be spelled as they are there.
struct Artikel {
    const char* nr;
    const char* kurz;
    const char* lang;
    const char* englisch;
    const char* gruppe; // article group
    const char* einheit; // quantity unit
    unsigned art;
    const char* gewicht; // kilograms per quantity unit
    const char* preis; // standard sales price
    const char* ekPreis; // purchase price
    const char* lieferant; // main supplier
    const char* warenhauptgruppe;
    const char* lagerklasse;
    // Has to be at least 1 for an article with the Gefahrgut bit, since the index is reduced by
    // one before use.
    int ggvs; // index into kGGVS + 1, 0: none
    int gefahrstoff; // hazardous-substance mark (GHS number), 0: none
    // The three stock levels rise from minimum through reorder level to maximum in each row, for
    // example 20, 40 and 200 for 10010.
    const char* mindestbestand;
    const char* meldebestand;
    const char* maximalbestand;
};

// The bits in a row decide which of its other fields count. 30010 is made in-house and lacks
// Einkauf, so it gets no purchasing tab and its supplier stays empty. The raw materials lack
// Verkauf, so they get no sales tab and carry a sales price of 0. A new goods name must also be
// loaded in codetabellen, or the map lookup throws.
const Artikel kArtikel[] = {
    { "10010", "Aceton technisch, Kanister 10 l", "Aceton technisch 99,5 %, Kunststoffkanister 10 l",
        "Acetone technical grade, 10 l jerrycan", "Lösungsmittel", "St", Verkauf | Einkauf | Lager | Charge | Gefahrgut, "8.5",
        "24.90", "14.20", "70001", "Chemikalien", "Gefahrstofflager", 1, 2, "20", "40", "200" },
    { "10020", "Zitronensäure, Sack 25 kg", "Zitronensäure wasserfrei E 330, Papiersack 25 kg",
        "Citric acid anhydrous, 25 kg bag", "Säuren und Laugen", "Sack", Verkauf | Einkauf | Lager | Charge, "25", "62.50",
        "41.00", "70001", "Chemikalien", "Normallager", 0, 0, "10", "15", "80" },
    { "10030", "Glasreiniger, Flasche 1 l", "Glasreiniger streifenfrei, Sprühflasche 1 l", "Glass cleaner, 1 l spray bottle",
        "Reinigungsmittel", "St", Verkauf | Einkauf | Lager, "1.1", "3.95", "1.80", "70002", "Non-Food", "Normallager", 0, 0,
        "50", "100", "600" },
    { "20010", "Natriumhydroxid, Perlen", "Natriumhydroxid (Ätznatron) in Perlen, lose", "Sodium hydroxide pearls", "Rohstoffe",
        "kg", Einkauf | Lager | Charge | Gefahrgut | Rohstoff, "1", "0", "0.95", "70001", "Chemikalien", "Gefahrstofflager", 2, 5,
        "100", "200", "1000" },
    { "20020", "Tensid LAS 50 %", "Lineares Alkylbenzolsulfonat, 50 %ige Lösung", "Surfactant LAS 50 %", "Rohstoffe", "kg",
        Einkauf | Lager | Rohstoff, "1", "0", "1.60", "70001", "Chemikalien", "Normallager", 0, 0, "50", "100", "600" },
    { "20030", "Wasser, demineralisiert", "Vollentsalztes Wasser, Leitfähigkeit unter 1 µS/cm", "Demineralised water",
        "Rohstoffe", "kg", Einkauf | Lager | Rohstoff, "1", "0", "0.05", "70002", "Chemikalien", "Normallager", 0, 0, "200",
        "300", "1000" },
    { "30010", "Industriereiniger alkalisch, 10 kg", "Alkalischer Industriereiniger, Kunststoffkanister 10 kg",
        "Alkaline industrial cleaner, 10 kg jerrycan", "Reinigungsmittel", "St", Verkauf | Lager | Gefahrgut | Produktion, "10.5",
        "39.00", "0", "", "Non-Food", "Gefahrstofflager", 3, 5, "10", "20", "100" },
};

// A dangerous-goods classification. Besides being saved as a row, it supplies the parts of the
// transport text, the class that picks the label, and the packaging code that picks the packaging
// row.
struct Klassifizierung {
    const char* unNr;
    const char* beschreibung;
    const char* gefahrstoffklasse;
    const char* kategorie;
    const char* klasse;
    const char* gruppe;
    const char* verpackungsart;
};

// The order matters: articles point here by position, counted from 1, and the saved ids are
// collected in the same order. New entries belong at the end. 30010 has the value 3 and so uses
// the third entry, UN 1719. A class other than 3 or 8 would also need a label of its own in
// codetabellen.
const Klassifizierung kGGVS[] = {
    { "1090", "Aceton", "entzündbar", "2", "3", "II", "3H1" },
    { "1823", "Natriumhydroxid, fest", "ätzend", "2", "8", "II", "1A2" },
    { "1719", "Ätzender alkalischer flüssiger Stoff, n.a.g. (Natriumhydroxid)", "ätzend", "2", "8", "II", "3H1" },
};

// Stock received onto the bins: article, full units, quantity of a unit, price.
struct Zugang {
    // The quantity is that of one unit, not of the whole receipt: 10010 has 2 units of 20, which
    // makes 40 cans.
    const char* artikel;
    int einheiten;
    const char* menge;
    const char* preis;
};

// Each row occupies one bin, so the warehouse needs at least as many bins as there are rows. The
// totals lie between the reorder level and the maximum of their article, both included: 10010
// receives 40 with levels of 40 and 200, 10030 receives 2 × 120 = 240 with levels of 100 and 600.
const Zugang kZugaenge[] = {
    { "10010", 2, "20", "14.20" },
    { "10020", 1, "30", "41.00" },
    { "10030", 2, "120", "1.80" },
    { "20010", 1, "500", "0.95" },
    { "20020", 1, "400", "1.60" },
    { "20030", 1, "800", "0.05" },
    { "30010", 1, "40", "0" },
};

// How the goods kept in stock stand on a Europalette: layers and units a layer. The heaviest full
// pallet (40 Sack of 25 kg) fits any bin of the demo warehouse.
struct Palette {
    // The quantity on a full pallet is not stored here but calculated as layers times units a
    // layer. The units are those of the article, so a Sack counts as one.
    const char* artikel;
    int lagen;
    int proLage;
};

// The weights noted beside the rows are those of the goods alone; the pallet's own weight is added
// when the article is saved. The raw materials, kept loose in kg, have no entry and so get no
// packaging tab.
const Palette kPaletten[] = {
    { "10010", 4, 15 }, // 60 cans of 8.5 kg: 510 kg
    { "10020", 5, 8 }, // 40 Sack of 25 kg: 1000 kg
    { "10030", 5, 120 }, // 600 bottles of 1.1 kg: 660 kg
    { "30010", 4, 12 }, // 48 cans of 10.5 kg: 504 kg
};

// What the empty pallet weighs, in kilograms.
const char* const kPalettengewicht = "25";

// Compares the text and not the pointers, since equal literals need not share an address. A null
// result is an ordinary outcome and means that the article has no pallet data.
const Palette* palette(const char* artikel)
{
    for (const Palette& p : kPaletten)
        if (qstrcmp(p.artikel, artikel) == 0)
            return &p;
    return nullptr;
}

// The containers the demo articles are sold in: what one holds (net) and what it weighs empty
// and full, in kilograms, so that a delivery note states net and gross weight.
struct Behaelter {
    // The name is also the key under which articles and the bill of materials find the saved
    // container.
    const char* name;
    const char* beschreibung;
    const char* netto;
    const char* brutto; // nullptr: not given
    const char* leer;
    const char* volumen; // litres; nullptr: not given
    const char* preis;
};

// Where a gross weight is given it is the net plus the empty weight, and it equals the weight of
// the article sold in it: 7.9 + 0.6 = 8.5 for the acetone can, 1 + 0.1 = 1.1 for the bottle.
// Change these figures together with kArtikel.
const Behaelter kGebinde[] = {
    { "Kanister 10 kg", "Kunststoffkanister 10 kg, UN-geprüft 3H1", "10", "10.5", "0.5", "10", "1.90" },
    { "Sack 25 kg", "Papiersack mit PE-Innensack, 25 kg", "25", nullptr, "0.2", nullptr, "0.40" },
    { "Kanister 10 l", "Kunststoffkanister 10 l für Aceton (7,9 kg), UN-geprüft 3H1", "7.9", "8.5", "0.6", "10", "1.70" },
    { "Flasche 1 l", "Sprühflasche 1 l aus PET", "1", "1.1", "0.1", "1", "0.35" },
};

// The container each sales article is sold in.
const std::pair<const char*, const char*> kArtikelGebinde[]
    = { { "10010", "Kanister 10 l" }, { "10020", "Sack 25 kg" }, { "10030", "Flasche 1 l" }, { "30010", "Kanister 10 kg" } };

// The ids of the code-table rows, keyed by the names used in the constant tables. codetabellen
// fills it once and the later steps only read it. They look names up with at(), which throws for
// an unknown name instead of adding an entry with id 0.
struct Gruppen {
    std::map<QString, qint32> artikelgruppen;
    std::map<QString, qint32> einheiten;
    std::map<QString, qint32> warenhauptgruppen;
    std::map<QString, qint32> lagerklassen;
    // Same order as kGGVS, so one index serves both.
    QList<qint32> ggvs;
    std::map<QString, qint32> gefahrzettel; // dangerous-goods label by class
    // The batch key used for receipts; the one for the company's own production is created too but
    // not kept here.
    qint32 chargenschluessel = 0;
    qint32 eur = 0;
    qint32 ust19 = 0;
    // The price unit of 1, meaning that a price applies to a single quantity unit.
    qint32 preiseinheit1 = 0;
    qint32 englisch = 0;
    qint32 dispositionsschluessel = 0;
    qint32 europalette = 0;
    qint32 kostentraeger = 0; // what the sales tab books the revenue under
    qint32 kostenstelle = 0;
    std::map<QString, qint32> gebinde; // containers by name
};

// The demo's containers, by name.
std::map<QString, qint32> gebindeAnlegen(Session& session, db::Database& db, const Gruppen& g)
{
    std::map<QString, qint32> out;
    // The units and the currency must already be in g, which is why codetabellen calls this last.
    const qint32 kg = g.einheiten.at(t("kg"));
    for (const Behaelter& b : kGebinde) {
        ColumnValues werte { { QStringLiteral("Gebinde"), t(b.name) }, { QStringLiteral("Beschreibung"), t(b.beschreibung) },
            { QStringLiteral("GebindeMengeNetto"), z(b.netto) }, { QStringLiteral("MengeneinheitNettoID"), kg },
            { QStringLiteral("GebindeLeerGewicht"), z(b.leer) }, { QStringLiteral("Preis"), z(b.preis) },
            { QStringLiteral("WaehrungID"), g.eur } };
        // Gross weight is optional, and its columns are left out altogether when the table has
        // nullptr, as for the Sack. Testing the pointer first matters, because z needs a text to
        // parse.
        if (b.brutto) {
            werte.append({ QStringLiteral("GebindeMengeBrutto"), z(b.brutto) });
            werte.append({ QStringLiteral("MengeneinheitBruttoID"), kg });
            werte.append({ QStringLiteral("GebindeLeerEinheitID"), kg });
        }
        // Volume is handled the same way and is given in litres.
        if (b.volumen) {
            werte.append({ QStringLiteral("Volumen"), z(b.volumen) });
            werte.append({ QStringLiteral("VolumenEinheitID"), g.einheiten.at(t("l")) });
        }
        out[t(b.name)] = qint32(speichern(session, db, articles::frmGebinde::Einstellungen(), werte).toLongLong());
    }
    return out;
}

// Creates the code-table rows the demo needs and looks up those that the client company's set-up
// must already have written. A missing base row throws here, before the first article is saved.
Gruppen codetabellen(Session& session, db::Database& db)
{
    const qint32 m = session.lngMandant;
    Gruppen g;
    for (const auto& [name, beschreibung] : { std::pair { "Lösungsmittel", "Organische Lösungsmittel, entzündbar" },
             std::pair { "Säuren und Laugen", "Säuren, Laugen und ihre Salze" },
             std::pair { "Reinigungsmittel", "Reiniger für Industrie und Gewerbe" },
             std::pair { "Rohstoffe", "Rohstoffe der eigenen Herstellung" } })
        g.artikelgruppen[t(name)] = codezeile(session, db, "frmArtikelgruppen",
            { { QStringLiteral("Artikelgruppe"), t(name) }, { QStringLiteral("Beschreibung"), t(beschreibung) } });

    // Units beside the base units: what one of them weighs is its factor to kilograms.
    for (const auto& [name, faktor, beschreibung] : { std::tuple { "Sack", "25", "Sack zu 25 kg" },
             std::tuple { "Fass", "200", "Fass zu 200 kg" }, std::tuple { "Kanister", "10", "Kanister zu 10 kg" } })
        g.einheiten[t(name)] = codezeile(session, db, "frmMengeneinheiten",
            { { QStringLiteral("Mengeneinheit"), t(name) }, { QStringLiteral("UmrechnungsfaktorKG"), z(faktor) },
                { QStringLiteral("Beschreibung"), t(beschreibung) }, { QStringLiteral("DichteJN"), 0 } });
    // These three come from the set-up and are looked up, not created. Together with Sack, Fass
    // and Kanister the map then knows six units.
    for (const char* name : { "St", "kg", "l" })
        g.einheiten[t(name)] = grundzeile(db,
            QStringLiteral("SELECT MIN(MengeneinheitID) FROM Mengeneinheiten WHERE Mandant = ? AND Mengeneinheit = ?"), m,
            t(name));
    // Lists just the goods groups that kArtikel uses; a further one there has to be added here as
    // well.
    for (const char* name : { "Chemikalien", "Non-Food" })
        g.warenhauptgruppen[t(name)] = grundzeile(db,
            QStringLiteral("SELECT MIN(WarenhauptgruppeID) FROM Warenhauptgruppen WHERE Mandant = ? AND Warenhauptgruppe = ?"), m,
            t(name));
    for (const char* name : { "Normallager", "Gefahrstofflager" })
        g.lagerklassen[t(name)] = grundzeile(
            db, QStringLiteral("SELECT MIN(LagerklasseID) FROM Lagerklassen WHERE Mandant = ? AND Lagerklasse = ?"), m, t(name));
    g.eur = grundzeile(db, QStringLiteral("SELECT MIN(WaehrungsID) FROM Waehrungen WHERE Mandant = ? AND Waehrung = ?"), m,
        QStringLiteral("EUR"));
    // Matches by the beginning of the description, so whatever text follows the word, such as a
    // rate, does not matter.
    g.ust19 = grundzeile(db, QStringLiteral("SELECT MIN(USTID) FROM UST WHERE Mandant = ? AND Beschreibung LIKE ?"), m,
        QStringLiteral("Regelsteuersatz%"));
    g.preiseinheit1
        = grundzeile(db, QStringLiteral("SELECT MIN(PreiseinheitID) FROM Preiseinheiten WHERE Mandant = ? AND Preiseinheit = ?"),
            m, QStringLiteral("1"));
    g.englisch = grundzeile(db, QStringLiteral("SELECT MIN(SpracheID) FROM Sprachen WHERE Mandant = ? AND SprachKuerzel = ?"), m,
        QStringLiteral("GB"));
    // The sales tab's cost unit and cost centre, which it asks for: the first cost unit of the
    // base rows (as the window chooses it for a new article) and the sales cost centre.
    {
        // Unlike the other lookups this one searches for no particular name but takes the first in
        // alphabetical order, regardless of case. The id as second sort key keeps the choice the
        // same when two names are equal.
        const QVariant erste = db.scalar(
            QStringLiteral(
                "SELECT KostenartID FROM Kostenarten WHERE Mandant = ? ORDER BY lower(Kostenart), KostenartID LIMIT 1"),
            { m });
        if (db::values::isNull(erste))
            throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The base rows of the cost units are missing."));
        g.kostentraeger = qint32(erste.toLongLong());
    }
    // The cost centre is looked up by its name in the base rows, so renaming it there would make
    // the demo stop here.
    g.kostenstelle = grundzeile(db,
        QStringLiteral("SELECT MIN(KostenstelleID) FROM Kostenstellen WHERE Mandant = ? AND Kostenstelle = ?"), m, t("Vertrieb"));

    // The disposition key of the goods kept in stock, whose list shows them with their pallets,
    // and the pallet the demo warehouse stores on.
    g.dispositionsschluessel = codezeile(session, db, "frmDisposition",
        { { QStringLiteral("Dispositionsschluessel"), QStringLiteral("Lagerware") },
            { QStringLiteral("Beschreibung"), QStringLiteral("Auf Paletten gelagerte Ware") } });
    // The pallet type is a base row as well. All pallet data in kPaletten refer to this single
    // one.
    g.europalette = grundzeile(
        db, QStringLiteral("SELECT MIN(PackmittelID) FROM Packmittel WHERE Mandant = ? AND Packmittel = ?"), m, t("Europalette"));

    // Batch keys: year and month in front of a counter, and a plain counter.
    const WindowSettings charge = articles::frmChargenschluessel::Deklaration().settings;
    g.chargenschluessel = qint32(speichern(session, db, charge,
        { { QStringLiteral("Charge"), QStringLiteral("Jahr-Monat-Nummer") },
            { QStringLiteral("Beschreibung"), QStringLiteral("Wareneingang: Jahr, Monat und laufende Nummer") },
            { QStringLiteral("WertVon"), 0 }, { QStringLiteral("WertBis"), 99999 }, { QStringLiteral("Trennzeichen"), t("-") },
            { QStringLiteral("JahrJN"), 1 },
            { QStringLiteral("MonatJN"),
                1 } }).toLongLong());
    // The returned id is dropped on purpose of use: none of the demo articles is assigned to this
    // key, so it is there to be chosen in the windows.
    speichern(session, db, charge,
        { { QStringLiteral("Charge"), QStringLiteral("Produktion") },
            { QStringLiteral("Beschreibung"), QStringLiteral("Eigene Herstellung: laufende Nummer ab 5000") },
            { QStringLiteral("WertVon"), 5000 }, { QStringLiteral("WertBis"), 999999 }, { QStringLiteral("JahrJN"), 0 },
            { QStringLiteral("MonatJN"), 0 } });

    // The dangerous-goods labels of the classes the demo's goods belong to.
    for (const auto& [klasse, beschreibung] :
        { std::pair { "3", "Entzündbare flüssige Stoffe" }, std::pair { "8", "Ätzende Stoffe" } })
        g.gefahrzettel[t(klasse)] = codezeile(session, db, "frmGefahrgutkennzeichen",
            { { QStringLiteral("Gefahrgut"), QString(QStringLiteral("Klasse ") + t(klasse)) },
                { QStringLiteral("Beschreibung"), t(beschreibung) } });

    // Dangerous-goods classifications with their packagings.
    const qint32 kanister = codezeile(session, db, "frmGGVSVerpackungen",
        { { QStringLiteral("GGVSVerpackung"), QStringLiteral("3H1") },
            { QStringLiteral("Beschreibung"), QStringLiteral("Kanister aus Kunststoff, nicht abnehmbarer Deckel") } });
    // Both packaging rows must exist before the classifications, which store their ids.
    const qint32 fass = codezeile(session, db, "frmGGVSVerpackungen",
        { { QStringLiteral("GGVSVerpackung"), QStringLiteral("1A2") },
            { QStringLiteral("Beschreibung"), QStringLiteral("Fass aus Stahl, abnehmbarer Deckel") } });
    const WindowSettings ggvs = articles::frmGGVSKlassifizierung::Deklaration().settings;
    for (const Klassifizierung& k : kGGVS) {
        const QString verpackungsart = t(k.verpackungsart);
        // The transport text is built from the same fields that are saved as columns below, so the
        // text and the row agree. artikelAnlegen builds it again in the same way for the article's
        // safety tab.
        const QString papiere = articles::modGefahrgutSatz::SatzaufbauErstellen(
            { t(k.unNr), t(k.beschreibung), t(k.klasse), t(k.gruppe), false, {}, verpackungsart }, QStringLiteral("DE"));
        // Appending in table order is what lets an article find its id at ggvs - 1. The packaging
        // is chosen between two rows: 1A2 gives the steel drum, and any other code gives the
        // plastic jerrycan, so a third packaging would need a case of its own.
        g.ggvs.append(qint32(speichern(session, db, ggvs,
            { { QStringLiteral("Beschreibung"), t(k.beschreibung) }, { QStringLiteral("UnNr"), t(k.unNr) },
                { QStringLiteral("Gefahrstoffklasse"), t(k.gefahrstoffklasse) },
                { QStringLiteral("Befoerderungskategorie"), t(k.kategorie) },
                { QStringLiteral("GGVSVerpackungID"), verpackungsart == QLatin1String("1A2") ? fass : kanister },
                { QStringLiteral("Gefahrgutklasse"), t(k.klasse) }, { QStringLiteral("Verpackungsgruppe"), t(k.gruppe) },
                { QStringLiteral("Verpackungsart"), verpackungsart }, { QStringLiteral("PapiereInformation"), papiere } })
                                 .toLongLong()));
    }
    // Has to come after the units and the currency have been read, because the containers take
    // both from g.
    g.gebinde = gebindeAnlegen(session, db, g);
    return g;
}

// The container article `nr` is sold in, or Null.
QVariant gebindeVon(const Gruppen& g, const char* nr)
{
    // Goes in two steps, from article number to container name and from the name to the saved id.
    // A name that is not in kGebinde makes at() throw.
    for (const auto& [artikel, gebinde] : kArtikelGebinde)
        if (qstrcmp(artikel, nr) == 0)
            return g.gebinde.at(t(gebinde));
    // Null rather than 0, so that the column stays empty instead of pointing to a container that
    // does not exist.
    return {};
}

// Builds one article from its table row: the main row first, then a set of values for each tab its
// kind calls for, and last the English text. g must be filled completely, since names are resolved
// through its maps here.
void artikelAnlegen(Session& session, db::Database& db, const Gruppen& g, const Artikel& a)
{
    const QString nr = t(a.nr);
    // Turns a bit of the article's kind into the 1 or 0 that the yes/no columns hold. For 10010,
    // flag(Charge) is 1 and flag(Produktion) is 0.
    const auto flag = [&](unsigned bit) { return (a.art & bit) ? 1 : 0; };
    // The match code is the short name up to its first comma, in capitals and cut to 50
    // characters: "Aceton technisch, Kanister 10 l" becomes "ACETON TECHNISCH". Batch articles get
    // a shelf life of 730 days, which goes with the expiry date two years ahead that the opening
    // stock receives. The bill-of-materials mark follows the production bit, so an article made
    // in-house is expected to have a recipe.
    const ColumnValues hauptzeile { { QStringLiteral("ArtikelNr2"), QStringLiteral("") },
        { QStringLiteral("ArtikelbezKurz"), t(a.kurz) }, { QStringLiteral("ArtikelbezLang"), t(a.lang) },
        { QStringLiteral("ArtikelgruppeID"), g.artikelgruppen.at(t(a.gruppe)) },
        { QStringLiteral("Matchcode"), t(a.kurz).section(QLatin1Char(','), 0, 0).toUpper().left(50) },
        { QStringLiteral("MengeneinheitID"), g.einheiten.at(t(a.einheit)) }, { QStringLiteral("USTID"), g.ust19 },
        { QStringLiteral("Standardpreis"), z(a.preis) }, { QStringLiteral("WaehrungsID"), g.eur },
        { QStringLiteral("PreiseinheitID"), g.preiseinheit1 }, { QStringLiteral("Gewicht"), z(a.gewicht) },
        { QStringLiteral("Verfallzeit"), (a.art & Charge) ? 730 : 0 }, { QStringLiteral("VerkaufJN"), flag(Verkauf) },
        { QStringLiteral("EinkaufJN"), flag(Einkauf) }, { QStringLiteral("LagerJN"), flag(Lager) },
        { QStringLiteral("ProduktionJN"), flag(Produktion) }, { QStringLiteral("RohstoffJN"), flag(Rohstoff) },
        { QStringLiteral("StuecklisteJN"), flag(Produktion) }, { QStringLiteral("GefahrgutJN"), flag(Gefahrgut) },
        { QStringLiteral("Bemerkungen"), QStringLiteral("Demo-Artikel") } };
    using R = M::Register::Tab;
    QList<std::pair<int, ColumnValues>> tabs;
    // Goods inspection is switched on together with batches. Raw materials get goods class 2,
    // other purchased goods class 1.
    if (a.art & Einkauf)
        tabs.append({ R::Einkauf,
            { { QStringLiteral("EinkaufskontoID"), 1 }, { QStringLiteral("LieferantID"), t(a.lieferant) },
                { QStringLiteral("LagerID"), 1 }, { QStringLiteral("WarenpruefungJN"), flag(Charge) },
                { QStringLiteral("WarenklasseID"), (a.art & Rohstoff) ? 2 : 1 },
                { QStringLiteral("WarenhauptgruppeID"), g.warenhauptgruppen.at(t(a.warenhauptgruppe)) },
                { QStringLiteral("Unterlieferung"), z("5") }, { QStringLiteral("Ueberlieferung"), z("5") } } });
    // The list prices all start from the article's standard price; the differences by quantity
    // come from the price lists instead. The container is the one from kArtikelGebinde, so the
    // article's sales data and the container data name the same packaging.
    if (a.art & Verkauf)
        tabs.append({ R::Verkauf,
            { { QStringLiteral("ErloeskontoID"), 1 }, { QStringLiteral("KostentraegerID"), g.kostentraeger },
                { QStringLiteral("KostenstelleID"), g.kostenstelle }, { QStringLiteral("ProvisionsfaehigJN"), 1 },
                { QStringLiteral("StatistikJN"), 1 }, { QStringLiteral("Verpackungseinheit"), z("1") },
                { QStringLiteral("VKPreisAbWerk"), z(a.preis) }, { QStringLiteral("VKPreisFreiHaus"), z(a.preis) },
                { QStringLiteral("VKPreis1"), z(a.preis) }, { QStringLiteral("GebindeID"), gebindeVon(g, a.nr) } } });
    // Articles without batches get a Null batch key, not 0, since there is no such key to refer
    // to. The site is that of the session, the same one whose bins receive the opening stock.
    if (a.art & Lager)
        tabs.append({ R::Lager,
            { { QStringLiteral("ChargeJN"), flag(Charge) },
                { QStringLiteral("ChargenschluesselID"), (a.art & Charge) ? QVariant(g.chargenschluessel) : QVariant() },
                { QStringLiteral("StandortID"), session.lngStandort }, { QStringLiteral("LagerID"), 1 },
                { QStringLiteral("LagerbereichID"), 1 }, { QStringLiteral("DispoJN"), 1 },
                { QStringLiteral("DispositionsschluesselID"), g.dispositionsschluessel },
                { QStringLiteral("Mindestbestand"), z(a.mindestbestand) }, { QStringLiteral("Meldebestand"), z(a.meldebestand) },
                { QStringLiteral("Maximalbestand"), z(a.maximalbestand) },
                { QStringLiteral("LagerklasseID"), g.lagerklassen.at(t(a.lagerklasse)) } } });
    // The total weight is quantity times unit weight plus the empty pallet, to three decimals. For
    // 10010: 4 × 15 = 60 cans, 60 × 8.5 = 510, and with the pallet's 25 it is 535 kg. The
    // calculation is done in Decimal, so it carries no binary rounding error.
    if (const Palette* p = palette(a.nr))
        tabs.append({ R::Packmittel,
            { { QStringLiteral("PackmittelID"), g.europalette }, { QStringLiteral("AnzahlLagen"), p->lagen },
                { QStringLiteral("MengeProLage"), p->proLage }, { QStringLiteral("MengeProPackmittel"), p->lagen * p->proLage },
                { QStringLiteral("GesamtgewichtPackmittel"),
                    articles::zahlWert((zahl(a.gewicht) * Decimal(p->lagen * p->proLage) + zahl(kPalettengewicht))
                                           .rounded(3, Rounding::HalfAwayFromZero)) } } });
    // Relies on the Gefahrgut bit and a ggvs of at least 1 going together in kArtikel; with 0 the
    // index would be -1.
    if (a.art & Gefahrgut) {
        // The same index is used for the constant row and for its saved id. For 30010 with ggvs 3
        // this is entry 2, whose class 8 selects the label for corrosive substances.
        const Klassifizierung& k = kGGVS[a.ggvs - 1];
        tabs.append({ R::Sicherheit,
            { { QStringLiteral("GGVSID"), g.ggvs.at(a.ggvs - 1) }, { QStringLiteral("GefahrstoffkennzeichenID"), a.gefahrstoff },
                { QStringLiteral("GefahrzettelID"), g.gefahrzettel.at(t(k.klasse)) },
                { QStringLiteral("Satzbau"),
                    articles::modGefahrgutSatz::SatzaufbauErstellen(
                        { t(k.unNr), t(k.beschreibung), t(k.klasse), t(k.gruppe), false, {}, t(k.verpackungsart) },
                        QStringLiteral("DE")) } } });
    }
    artikelSpeichern(session, db, nr, hauptzeile, tabs);
    // Follows the save because the text is attached to the article's number. The one English name
    // serves as both the short and the long designation.
    M::SpracheHinzufuegen(session, db, nr, g.englisch, t(a.englisch), t(a.englisch));
}

// The bill of materials of the finished good: raw materials for one jerrycan and two work
// steps, written as the bill-of-materials window writes its head and its lines.
void stueckliste(Session& session, db::Database& db, const Gruppen& g)
{
    const WindowSettings plaene = articles::frmArbeitsplaeneDeklaration().settings;
    // Saves a work plan and returns its id, which the work steps of the recipe refer to. The three
    // durations are passed in the order preparation, finishing, total.
    const auto plan = [&](const char* name, const char* beschreibung, const char* vor, const char* nach, const char* gesamt,
                          int personen, const char* kosten) {
        return qint32(speichern(session, db, plaene,
            { { QStringLiteral("Arbeitsplan"), t(name) }, { QStringLiteral("Beschreibung"), t(beschreibung) },
                { QStringLiteral("DauerVorbereitung"), z(vor) }, { QStringLiteral("DauerNachEnde"), z(nach) },
                { QStringLiteral("DauerGesamt"), z(gesamt) }, { QStringLiteral("AnzahlPersonen"), personen },
                { QStringLiteral("ZusatzKosten"), z(kosten) } })
                          .toLongLong());
    };
    // Persons, total duration and extra costs given here are entered again in the work steps
    // below, which hold their own copies. A change to one of them has to be made in both places.
    const qint32 mischen
        = plan("Mischen", "Rohstoffe im Rührbehälter vorlegen und 30 Minuten mischen", "15", "10", "60", 1, "12.50");
    const qint32 abfuellen = plan("Abfüllen", "In Kanister abfüllen, verschließen und etikettieren", "10", "5", "45", 2, "25.00");
    const qint32 art = codezeile(session, db, "frmStuecklistenarten",
        { { QStringLiteral("StuecklistenArt"), QStringLiteral("Mischung") },
            { QStringLiteral("Beschreibung"), QStringLiteral("Flüssige Mischung aus Rohstoffen") } });
    // Must be a name from kGebinde. It is the container 30010 is also sold in, so the recipe and
    // the sales tab agree.
    const qint32 kanister = g.gebinde.at(QStringLiteral("Kanister 10 kg"));

    // The one article in kArtikel with the production bit, and so the one that needs a recipe.
    const QString nr = QStringLiteral("30010");
    // The article number is passed as the typed key, while version and variant, the other parts of
    // the key, are among the values. The reference quantity of 1 St means that the quantities of
    // the positions apply to a single jerrycan.
    speichern(session, db, articles::frmStueckliste::Einstellungen(),
        { { QStringLiteral("Version"), 1 }, { QStringLiteral("Variante"), QStringLiteral("A") },
            { QStringLiteral("StuecklistenBezKurz"), QStringLiteral("Industriereiniger alkalisch, 10 kg") },
            { QStringLiteral("StuecklistenBezLang"), QStringLiteral("Ansatz für einen Kanister zu 10 kg") },
            { QStringLiteral("MengeneinheitID"), g.einheiten.at(t("St")) }, { QStringLiteral("StuecklistenArtID"), art },
            { QStringLiteral("GebindeID"), kanister }, { QStringLiteral("Bezugsmenge"), z("1") },
            { QStringLiteral("Ruestmenge"), z("0") }, { QStringLiteral("Standardpreis"), z("39") },
            { QStringLiteral("Produktionskosten"), z("6.80") }, { QStringLiteral("MinFertigungsMenge"), z("10") },
            { QStringLiteral("MaxFertigungsMenge"), z("200") },
            { QStringLiteral("Bemerkungen"), QStringLiteral("Natriumhydroxid zuletzt und langsam zugeben.") } },
        nr);
    // Positions and work steps are written as the window's line editor writes them.
    const WindowSettings stueckliste = articles::frmStueckliste::Einstellungen();
    const services::frame::LineRows positionen(db, stueckliste.lineTables.at(articles::frmStueckliste::kPositionen));
    const services::frame::LineRows schritte(db, stueckliste.lineTables.at(articles::frmStueckliste::kArbeitsschritte));
    // The key of the head saved above: client company, article number, version and variant.
    // Version 1 and variant A have to equal the values given there, or the lines would belong to a
    // different head.
    const QVariantList kopf { session.lngMandant, nr, 1, QStringLiteral("A") };
    // Taken once, so that all lines of the recipe carry the same time.
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QString anwender = services::modSprache::TextZuDatenbank(session, session.strAnwender);
    // Writes one line in a unit of work of its own. If a later line fails, the lines before it are
    // already committed.
    const auto zeile = [&](const services::frame::LineRows& rows, const ColumnValues& werte) {
        services::frame::LineRequest request;
        request.values = werte;
        db::UnitOfWork unit(db);
        rows.writeLine(unit, kopf, request, {}, jetzt, anwender, session.lngMandant);
        unit.commit();
    };
    // Counted up inside the loop, so the raw materials are numbered 1, 2 and 3 in the order
    // listed. Braced lists are evaluated from left to right, and the counter appears once in each
    // line.
    int position = 0;
    // The quantities add up to the net content of the container: 7.3 + 1.2 + 1.5 = 10 kg. The
    // order is that of the work: water first and sodium hydroxide last, as the remark on the head
    // demands.
    for (const auto& [rohstoff, menge, bemerkung] : { std::tuple { "20030", "7.3", "vorlegen" },
             std::tuple { "20020", "1.2", "unter Rühren zugeben" }, std::tuple { "20010", "1.5", "langsam zugeben" } })
        zeile(positionen,
            { { QStringLiteral("StuecklistenPosition"), ++position }, { QStringLiteral("RohstoffNr"), t(rohstoff) },
                { QStringLiteral("Menge"), z(menge) }, { QStringLiteral("MengeneinheitID"), g.einheiten.at(t("kg")) },
                { QStringLiteral("Bemerkungen"), t(bemerkung) } });
    // The work steps are numbered separately from the raw materials and start again at 1.
    zeile(schritte,
        { { QStringLiteral("ArbeitsPosition"), 1 }, { QStringLiteral("ArbeitsplanID"), mischen },
            { QStringLiteral("AnzahlPersonen"), 1 }, { QStringLiteral("DauerGesamt"), z("60") },
            { QStringLiteral("Zusatzkosten"), z("12.50") },
            { QStringLiteral("Bemerkungen"), QStringLiteral("Temperatur unter 40 °C halten") } });
    // The remark is given as Null, so the step is stored without one.
    zeile(schritte,
        { { QStringLiteral("ArbeitsPosition"), 2 }, { QStringLiteral("ArbeitsplanID"), abfuellen },
            { QStringLiteral("AnzahlPersonen"), 2 }, { QStringLiteral("DauerGesamt"), z("45") },
            { QStringLiteral("Zusatzkosten"), z("25") }, { QStringLiteral("Bemerkungen"), QVariant() } });
}

// Two price lists with quantity ranges, assigned to the customers; the suppliers' articles
// with their price scales; one customer's own article number.
void preise(Session& session, db::Database& db, const Gruppen& g)
{
    const qint32 m = session.lngMandant;
    const QDate heute = QDate::currentDate();
    // Creates a price list and returns its id. It is valid from 1 January of the current year to
    // 31 December of the next, so a demo set up in 2030 runs from 2030-01-01 to 2031-12-31. The
    // empty time beside a valid date means midnight in Qt.
    const auto liste = [&](const char* name, const char* beschreibung) {
        return qint32(speichern(session, db, articles::frmPreislisten::Einstellungen(),
            { { QStringLiteral("NaturalJN"), 0 }, { QStringLiteral("GueltigAb"), QDateTime(QDate(heute.year(), 1, 1), {}) },
                { QStringLiteral("GueltigBis"), QDateTime(QDate(heute.year() + 1, 12, 31), {}) },
                { QStringLiteral("Preisliste"), t(name) }, { QStringLiteral("WaehrungsID"), g.eur },
                { QStringLiteral("Beschreibung"), t(beschreibung) } })
                          .toLongLong());
    };
    const qint32 standard = liste("Standard", "Preise für alle Kunden");
    const qint32 gross = liste("Großabnehmer", "Staffelpreise ab 50 Stück mit Rabatt");
    // The positions are written as the window's line editor writes them.
    const WindowSettings preislisten = articles::frmPreislisten::Einstellungen();
    // The first line table of the price list window is the one with the positions. One writer
    // serves both lists, and the list is chosen by the key given with each line.
    const services::frame::LineRows positionen(db, preislisten.lineTables.first());
    // Writes one quantity range of an article into the list with the given id and commits it at
    // once. The head must therefore exist first, which holds because liste has already returned
    // the id.
    const auto position
        = [&](qint32 id, const char* artikel, const char* ab, const char* bis, const char* preis, const char* rabatt) {
              services::frame::LineRequest zeile;
              zeile.values = { { QStringLiteral("ArtikelNr"), t(artikel) }, { QStringLiteral("AbMenge"), z(ab) },
                  { QStringLiteral("BisMenge"), z(bis) }, { QStringLiteral("Preis"), z(preis) },
                  { QStringLiteral("Rabatt"), z(rabatt) } };
              db::UnitOfWork unit(db);
              positionen.writeLine(unit, { m, id }, zeile, {}, QDateTime::currentDateTime(),
                  services::modSprache::TextZuDatenbank(session, session.strAnwender), m);
              unit.commit();
          };
    // The ranges of an article join without a gap or an overlap: 1 to 49 at 24.90, then from 50 at
    // 22.90. 999999 serves as the open upper end. The price of the first range equals the standard
    // price in kArtikel.
    position(standard, "10010", "1", "49", "24.90", "0");
    position(standard, "10010", "50", "999999", "22.90", "0");
    position(standard, "10020", "1", "999999", "62.50", "0");
    position(standard, "10030", "1", "99", "3.95", "0");
    position(standard, "10030", "100", "999999", "3.60", "0");
    position(standard, "30010", "1", "999999", "39.00", "0");
    // This list starts at larger quantities, 50, 100 and 20, and leaves out 10020. It has no price
    // for smaller orders, so it complements the standard list and does not replace it.
    position(gross, "10010", "50", "999999", "21.50", "3");
    position(gross, "10030", "100", "999999", "3.40", "5");
    position(gross, "30010", "20", "999999", "35.00", "2");
    {
        // The four assignments are committed together. Customers 1, 2 and 3 are expected to exist
        // already; customer 2 gets both lists, so that small quantities find a price too.
        db::UnitOfWork unit(db);
        for (qint32 kunde : { 1, 2, 3 })
            partners::modKundenpreislisten::Zuordnen(unit, m, kunde, standard, session.strAnwender);
        partners::modKundenpreislisten::Zuordnen(unit, m, 2, gross, session.strAnwender);
        unit.commit();
    }

    struct Lieferantenartikel {
        const char* lieferant;
        const char* artikel;
        const char* nummer;
        const char* bezeichnung;
        const char* preis;
    };
    // Supplier and price repeat those in kArtikel, so the two tables have to be changed together.
    // 30010 is missing because it is not purchased.
    static const Lieferantenartikel kLieferantenartikel[] = {
        { "70001", "10010", "ACE-10", "Aceton techn. 10 l", "14.20" },
        { "70001", "10020", "ZS-25", "Citronensäure anhydr. 25 kg", "41.00" },
        { "70001", "20010", "NAOH-P", "Natriumhydroxid Perlen", "0.95" },
        { "70001", "20020", "LAS-50", "LAS 50 % Lösung", "1.60" },
        { "70002", "10030", "GR-1000", "Glasreiniger 1 l", "1.80" },
        { "70002", "20030", "VE-W", "VE-Wasser lose", "0.05" },
    };
    // The scales are written as the window's line editor writes them.
    const services::frame::WindowSettings lieferantenartikel = articles::frmLieferantenartikelstamm::Einstellungen();
    // Works on the line table of the supplier article window, which holds the price scales.
    const services::frame::LineRows staffeln(db, lieferantenartikel.lineTables.first());
    for (const Lieferantenartikel& l : kLieferantenartikel) {
        // The supplier's article is saved before its scales, whose key consists of the same
        // supplier and article number.
        speichern(session, db, articles::frmLieferantenartikelstamm::Einstellungen(),
            { { QStringLiteral("LieferantID"), t(l.lieferant) }, { QStringLiteral("ArtikelNr"), t(l.artikel) },
                { QStringLiteral("ArtikelNrLieferant"), t(l.nummer) },
                { QStringLiteral("ArtikelbezkurzLieferant"), t(l.bezeichnung) }, { QStringLiteral("Minbestellmenge"), z("1") },
                { QStringLiteral("Maxbestellmenge"), z("10000") }, { QStringLiteral("Preis"), z(l.preis) },
                { QStringLiteral("PreiseinheitID"), g.preiseinheit1 }, { QStringLiteral("WaehrungsID"), g.eur } });
        // Scales: the list price up to 99, 5 % less from 100, 10 % less from 1000.
        const Decimal preis = zahl(l.preis);
        // For 14.20 this gives 14.20, 13.49 and 12.78. Rounding to cents swallows the discount on
        // very low prices: 0.05 × 0.95 = 0.0475 and 0.05 × 0.9 = 0.045 both become 0.05, so the
        // water costs the same in all three ranges.
        for (const auto& [ab, bis, faktor] :
            { std::tuple { "1", "99", "1" }, std::tuple { "100", "999", "0.95" }, std::tuple { "1000", "999999", "0.9" } }) {
            services::frame::LineRequest zeile;
            zeile.values
                = { { QStringLiteral("AbMenge"), zahl(ab).toVariant() }, { QStringLiteral("BisMenge"), zahl(bis).toVariant() },
                      { QStringLiteral("Preis"), (preis * zahl(faktor)).rounded(2, Rounding::HalfAwayFromZero).toVariant() } };
            db::UnitOfWork unit(db);
            // The key names the client company, the supplier and the article, which ties the scale
            // to the row saved just before.
            staffeln.writeLine(unit, { m, t(l.lieferant), t(l.artikel) }, zeile, {}, QDateTime::currentDateTime(),
                services::modSprache::TextZuDatenbank(session, session.strAnwender), m);
            unit.commit();
        }
    }
    // Every customer's articles under the customer's own numbers, so that an order finds what
    // the customer buys: the order window offers a customer's articles only.
    struct Kundenartikel {
        qint32 kunde;
        const char* artikel;
        const char* nummer;
        const char* bezeichnung;
    };
    // Lists sales articles, not raw materials. Customer 3 has no entry for 10020, which shows how
    // the choice in an order differs from customer to customer.
    static const Kundenartikel kKundenartikel[] = {
        { 1, "30010", "NL-RE-10", "Reiniger alkalisch 10 kg" },
        { 1, "10010", "NL-AC-10", "Aceton 10 l" },
        { 1, "10020", "NL-ZS-25", "Zitronensäure 25 kg" },
        { 1, "10030", "NL-GR-1", "Glasreiniger 1 l" },
        { 2, "10010", "RC-4711", "Aceton techn. Kanister" },
        { 2, "10020", "RC-4712", "Citronensäure Sack" },
        { 2, "10030", "RC-4713", "Glasreiniger Sprühflasche" },
        { 2, "30010", "RC-4714", "Industriereiniger alkalisch" },
        { 3, "10010", "AL-100", "Aceton 10 l" },
        { 3, "10030", "AL-300", "Glasreiniger 1 l" },
        { 3, "30010", "AL-310", "Reiniger 10 kg" },
    };
    for (const Kundenartikel& k : kKundenartikel)
        speichern(session, db, articles::frmKundenartikelstamm::Einstellungen(),
            { { QStringLiteral("KundenID"), k.kunde }, { QStringLiteral("ArtikelNr"), t(k.artikel) },
                { QStringLiteral("ArtikelNrKunde"), t(k.nummer) }, { QStringLiteral("ArtikelBezKurzKunde"), t(k.bezeichnung) } });
}

// Stock on the bins: each article's units received onto a bin of their own and committed by the
// stock engine under the ordinary receipt type, batch articles with a batch number drawn from
// their batch key.
void bestand(Session& session, db::Database& db, const Gruppen& g)
{
    const qint32 m = session.lngMandant;
    // The id of the receipt type in Buchungsarten. It is used both to read the type's settings and
    // to post the stock.
    constexpr qint32 kWareneingang = 4;
    // The two marks of the type are read once, before the loop, and handed to the stock engine
    // with every posting.
    const db::RowSet typ = db.query(
        QStringLiteral("SELECT ProtokollierungJN, TransportBestJN FROM Buchungsarten WHERE Mandant = ? AND BuchungsartID = ?"),
        { m, kWareneingang });
    // Sorted by name, so that the goods are spread over the bins in a fixed order: the first
    // receipt goes to the first bin. The search covers the same site, store, area and zone that
    // the receipts are given below.
    const db::RowSet plaetze
        = db.query(QStringLiteral("SELECT Stellplatz FROM Stellplaetze WHERE Mandant = ? AND StandortID = ? "
                                  "AND LagerID = 1 AND LagerbereichID = 1 AND LagerzoneID = 1 ORDER BY Stellplatz"),
            { m, session.lngStandort });
    // Checked before the first posting, so a warehouse with too few bins fails without leaving
    // part of the stock behind. It also guarantees that platz stays within the rows while the loop
    // runs.
    if (typ.isEmpty() || plaetze.size() < qsizetype(std::size(kZugaenge)))
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The demo warehouse lacks its receipt type or its bins."));
    const QDate heute = QDate::currentDate();
    int platz = 0;
    for (const Zugang& e : kZugaenge) {
        // kZugaenge may name only articles that are in kArtikel, since the entry found here is
        // dereferenced for unit, weight and supplier.
        const Artikel* a = nullptr;
        for (const Artikel& x : kArtikel)
            if (qstrcmp(x.nr, e.artikel) == 0)
                a = &x;
        lb::Zugang zugang;
        zugang.buchungsartID = kWareneingang;
        zugang.artikelNr = t(e.artikel);
        // The counter moves on with each receipt, so no two of them share a bin.
        zugang.ort = { session.lngStandort, 1, 1, 1, plaetze.row(platz++).text(QStringLiteral("Stellplatz")) };
        zugang.datumBewegung = heute;
        zugang.belegdatum = heute;
        zugang.mengeneinheitID = g.einheiten.at(t(a->einheit));
        // The unit's factor to kilograms, as the posting window takes it (none: 1), and the
        // weight of one unit of quantity in that unit.
        const Decimal faktor = Decimal::fromVariant(db.scalar(QStringLiteral("SELECT UmrechnungsfaktorKG FROM Mengeneinheiten "
                                                                             "WHERE Mandant = ? AND MengeneinheitID = ?"),
                                                        { m, zugang.mengeneinheitID }))
                                   .value_or(Decimal(1));
        // A factor of 0 counts as not given and becomes 1, because the next line divides by it.
        zugang.faktorKG = faktor.isZero() ? Decimal(1) : faktor;
        // The article's weight is in kilograms per quantity unit and is converted with the unit's
        // factor. A Sack weighs 25 with a factor of 25, which gives 1.
        zugang.einzelgewicht = zahl(a->gewicht).divided(zugang.faktorKG, 6, Rounding::HalfEven);
        zugang.mengeProPack = zahl(e.menge);
        // The whole receipt over all its units: for 10030 it is 2 × 120 = 240 bottles, while
        // mengeProPack stays at 120.
        zugang.menge = zahl(e.menge) * Decimal(e.einheiten);
        // Uses the weight in kilograms directly and not einzelgewicht, so the factor plays no
        // part. For 10010: 40 × 8.5 = 340 kg.
        zugang.gesamtgewicht = zugang.menge * zahl(a->gewicht);
        zugang.preis = zahl(e.preis);
        zugang.waehrungsID = g.eur;
        zugang.lieferantID = t(a->lieferant);
        zugang.buchungstext = QStringLiteral("Anfangsbestand");
        QList<qint64> zeilen;
        {
            db::UnitOfWork unit(db);
            if (a->art & Charge) {
                // Drawn in the same unit of work that writes the stock rows, so the number and the
                // rows are committed together. The number is drawn once for each receipt, so both
                // units of 10010 belong to one batch.
                zugang.charge = db::NumberRanges::drawNextBatch(unit, m, g.chargenschluessel, heute);
                zugang.verfalldatum = heute.addYears(2);
            }
            // Prepares the receipt and returns the ids of its rows, which the posting below needs.
            // The list is declared outside the block so that it outlives the unit of work.
            zeilen = lb::tmpLagerbuchung(session, unit, zugang, e.einheiten, 0);
            unit.commit();
        }
        // The second step works on the database and not on the unit of work, after the rows have
        // been committed and the unit is closed. It posts exactly the rows just prepared, with the
        // two marks read from the receipt type.
        lb::Buchungseinheiten(session, db,
            { zeilen, lb::Art::Frei, typ.first().boolean(QStringLiteral("ProtokollierungJN")),
                typ.first().boolean(QStringLiteral("TransportBestJN")) });
    }
}

} // namespace

// Runs the steps in the order their references demand: code tables for the ids, articles for the
// numbers, then recipe, prices and stock. No unit of work encloses them all, so a failure halfway
// leaves the rows already committed in place. The client company's base rows, its warehouse,
// customers 1 to 3 and the suppliers named in the tables are expected beforehand.
void anlegen(Session& session, db::Database& db)
{
    const Gruppen g = codetabellen(session, db);
    for (const Artikel& a : kArtikel)
        artikelAnlegen(session, db, g, a);
    stueckliste(session, db, g);
    preise(session, db, g);
    bestand(session, db, g);
}

} // namespace tarvik::shell::DemoArtikel
