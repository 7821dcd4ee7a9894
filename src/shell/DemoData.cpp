#include "shell/DemoData.h"

#include "codetables/Windows.h"
#include "codetables/trade/TradeWindows.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "partners/DemoPartner.h"
#include "partners/common/modPartner.h"
#include "partners/frmFirmenstammBanken.h"
#include "partners/organisation/modOrganisation.h"
#include "services/frame/RecordRows.h"
#include "services/frame/Ungespeichert.h"
#include "services/frame/WindowSettings.h"
#include "shell/DemoArtikel.h"
#include "shell/DemoVerkauf.h"
#include "shell/menu/MenuRows.h"
#include "warehouse/structure/frmLagerstamm.h"
#include "warehouse/structure/modStellplatzanlage.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace tarvik::shell::DemoData {

namespace {

struct Postleitzahl {
    const char* plz;
    const char* ort;
    const char* vorwahl;
    const char* kfz;
};

// A few German places: the cities of the demo company's customers and suppliers.
const Postleitzahl kPostleitzahlen[] = {
    { "10115", "Berlin", "030", "B" },
    { "20457", "Hamburg", "040", "HH" },
    { "80331", "München", "089", "M" },
    { "50667", "Köln", "0221", "K" },
    { "60311", "Frankfurt am Main", "069", "F" },
    { "70173", "Stuttgart", "0711", "S" },
    { "40213", "Düsseldorf", "0211", "D" },
    { "04109", "Leipzig", "0341", "L" },
    { "30159", "Hannover", "0511", "H" },
    { "28195", "Bremen", "0421", "HB" },
};

struct Bank {
    const char* blz;
    const char* lang;
    const char* kurz;
    const char* bic;
    const char* plz;
    const char* ort;
};

// Banks in those places, with their German bank code and BIC.
const Bank kBanken[] = {
    { "10070000", "Deutsche Bank AG Filiale Berlin", "Deutsche Bank Berlin", "DEUTDEBBXXX", "10115", "Berlin" },
    { "20040000", "Commerzbank AG Hamburg", "Commerzbank Hamburg", "COBADEHHXXX", "20457", "Hamburg" },
    { "70150000", "Stadtsparkasse München", "Stadtspk München", "SSKMDEMMXXX", "80331", "München" },
    { "37050198", "Sparkasse KölnBonn", "Sparkasse KölnBonn", "COLSDE33XXX", "50667", "Köln" },
    { "50010517", "ING-DiBa AG", "ING", "INGDDEFFXXX", "60311", "Frankfurt am Main" },
    { "60050101", "Landesbank Baden-Württemberg", "LBBW/BW-Bank Stuttgart", "SOLADEST600", "70173", "Stuttgart" },
    { "30050110", "Stadtsparkasse Düsseldorf", "Stadtspk Düsseldorf", "DUSSDEDDXXX", "40213", "Düsseldorf" },
    { "86055592", "Sparkasse Leipzig", "Sparkasse Leipzig", "WELADE8LXXX", "04109", "Leipzig" },
};

// A new row saved as its window saves it: the frame's save with the window's settings and a
// typed key (none: drawn from the window's number range).
void speichern(Session& session, db::Database& db, const services::frame::WindowSettings& settings,
    const services::frame::ColumnValues& werte, const QVariant& schluessel = {})
{
    services::frame::RecordRows rows(session, db, settings, true);
    services::frame::SaveRequest request;
    request.neu = true;
    request.values = werte;
    request.typedKey = schluessel;
    const services::frame::SaveOutcome o = rows.save(request);
    if (!o.saved())
        services::frame::UngespeichertWerfen(o, QStringLiteral("The demo row of %1 could not be saved").arg(settings.table));
}

// Adds the demo postcodes and banks to the tables all client companies share, through the
// postcode and bank-code windows' saves. A postcode or a bank code that is there already (typed
// by a user or added before) is left as it is; the banks take their keys from the counter the
// bank-code window draws from, so neither collides with the other.
void addAddressData(Session& session, db::Database& db)
{
    const QVariant deutschland
        = db.scalar(QStringLiteral("SELECT MIN(LandID) FROM Laender WHERE Land = ?"), { QStringLiteral("DE") });
    if (db::values::isNull(deutschland))
        return; // no country to file them under
    const services::frame::WindowSettings postleitzahlen = codetables::declaration(QStringLiteral("frmPostleitzahlen")).settings;
    for (const Postleitzahl& p : kPostleitzahlen) {
        const QString plz = QString::fromUtf8(p.plz);
        if (!db::values::isNull(
                db.scalar(QStringLiteral("SELECT 1 FROM Postleitzahlen WHERE LandID = ? AND PLZ = ?"), { deutschland, plz })))
            continue;
        speichern(session, db, postleitzahlen,
            { { QStringLiteral("LandID"), deutschland }, { QStringLiteral("Vorwahl"), QString::fromUtf8(p.vorwahl) },
                { QStringLiteral("ORT"), QString::fromUtf8(p.ort) }, { QStringLiteral("KFZ"), QString::fromUtf8(p.kfz) } },
            plz);
    }
    const services::frame::WindowSettings banken = codetables::declaration(QStringLiteral("frmBanken")).settings;
    for (const Bank& b : kBanken) {
        const QString blz = QString::fromUtf8(b.blz);
        if (!db::values::isNull(
                db.scalar(QStringLiteral("SELECT 1 FROM Bankleitzahlen WHERE LandID = ? AND BLZ = ?"), { deutschland, blz })))
            continue;
        // The key from the window's counter; one typed in past the counter (an import, say) is
        // stepped over rather than collided with.
        qint64 id = 0;
        {
            db::UnitOfWork unit(db);
            do {
                id = db::NumberRanges::drawNext(
                    unit, banken.key.numberRangeClient.value_or(codetables::kGemeinsamerMandant), banken.key.numberRange);
            } while (!db::values::isNull(unit.scalar(QStringLiteral("SELECT 1 FROM Bankleitzahlen WHERE BLZID = ?"), { id })));
            unit.commit();
        }
        speichern(session, db, banken,
            { { QStringLiteral("BLZ"), blz }, { QStringLiteral("BezeichnungLang"), QString::fromUtf8(b.lang) },
                { QStringLiteral("BezeichnungKurz"), QString::fromUtf8(b.kurz) }, { QStringLiteral("LandID"), deutschland },
                { QStringLiteral("PLZ"), QString::fromUtf8(b.plz) }, { QStringLiteral("ORT"), QString::fromUtf8(b.ort) },
                { QStringLiteral("BIC"), QString::fromUtf8(b.bic) } },
            id);
    }
}

// A rack warehouse with one area, one zone and twelve bins (aisles 1-2, compartments 1-3,
// levels 1-2), so that goods can be received and placed at once, saved as the warehouse window
// and the automatic bin creation save them. The posting types came with the client company's
// set-up.
// The client company's bank account, which its invoices name for the payment, saved as the
// client company window's bank-account dialog saves it.
void addClientBank(Session& session, db::Database& db, qint32 mandant)
{
    const QString blz = QStringLiteral("20040000");
    const QString konto = QStringLiteral("1234567890");
    speichern(session, db, partners::frmFirmenstammBanken::Einstellungen(),
        { { QStringLiteral("Art"), QStringLiteral("M") }, { QStringLiteral("ID"), mandant },
            { QStringLiteral("LandID"),
                db.scalar(QStringLiteral("SELECT MIN(LandID) FROM Laender WHERE Land = ?"), { QStringLiteral("DE") }) },
            { QStringLiteral("BLZ"), blz }, { QStringLiteral("BankName"), QStringLiteral("Commerzbank Hamburg") },
            { QStringLiteral("BIC"), QStringLiteral("COBADEHHXXX") }, { QStringLiteral("Konto"), konto },
            { QStringLiteral("Kontoinhaber"), QStringLiteral("Tarvik Demo Handel GmbH") },
            { QStringLiteral("IBAN"),
                partners::modPartner::DeutscheIBAN(QStringLiteral("DE"), blz, konto).value_or(QString()) } });
}

void addWarehouse(Session& session, db::Database& db)
{
    using warehouse::frmLagerstamm;
    namespace frame = services::frame;
    const frame::WindowSettings lagerstamm = frmLagerstamm::Einstellungen(nullptr);
    frame::RecordRows rows(session, db, lagerstamm, true);
    const auto pruefen = [](const frame::SaveOutcome& o, const QString& table) {
        if (!o.saved())
            services::frame::UngespeichertWerfen(o, QStringLiteral("The demo row of %1 could not be saved").arg(table));
    };
    frame::SaveRequest request;
    request.neu = true;
    request.values
        = { { QStringLiteral("StandortID"), kStandort }, { QStringLiteral("Lager"), QStringLiteral("Regallager Hafen") },
              { QStringLiteral("Beschreibung"), QStringLiteral("Palettenregal, Halle 1") }, { QStringLiteral("SperreJN"), 0 },
              { QStringLiteral("RegallagerJN"), 1 }, { QStringLiteral("VerkaufslagerJN"), 1 } };
    pruefen(rows.save(request), lagerstamm.table);
    const qint32 lager = qint32(rows.main().value(QStringLiteral("LagerID")).toLongLong());
    // The area and the zone as the window's line tables save them.
    QVariantList bereich;
    QVariantList zone;
    bool neu = false;
    frame::LineRequest zeile;
    zeile.values = { { QStringLiteral("Lagerbereich"), QStringLiteral("Halle 1") }, { QStringLiteral("SperreJN"), 0 },
        { QStringLiteral("StandortID"), kStandort } };
    const QVariantList lagerKopf = rows.lineTableHead(frmLagerstamm::ZeilenBereiche, nullptr);
    pruefen(rows.saveLine(frmLagerstamm::ZeilenBereiche, lagerKopf, nullptr, zeile, {}, {}, bereich, neu),
        QStringLiteral("Lagerbereiche"));
    const std::optional<db::TableRow> bereichZeile = rows.lineTable(frmLagerstamm::ZeilenBereiche).line(lagerKopf, bereich);
    if (!bereichZeile)
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The demo area was not saved."));
    zeile.values = { { QStringLiteral("Lagerzone"), QStringLiteral("Regalzone A") }, { QStringLiteral("AnzahlGaenge"), 2 },
        { QStringLiteral("AnzahlKanaele"), 3 }, { QStringLiteral("AnzahlSeiten"), 2 }, { QStringLiteral("SperreJN"), 0 },
        { QStringLiteral("StandortID"), kStandort } };
    pruefen(rows.saveLine(frmLagerstamm::ZeilenZonen, rows.lineTableHead(frmLagerstamm::ZeilenZonen, &*bereichZeile),
                &*bereichZeile, zeile, {}, {}, zone, neu),
        QStringLiteral("Lagerzonen"));
    // The bins hold pallets counted in pieces: the packing means and the unit a bin's tab asks
    // for, so that a bin can be changed or added at once.
    speichern(session, db, codetables::declaration(QStringLiteral("frmPackmittel")).settings,
        { { QStringLiteral("Packmittel"), QStringLiteral("Europalette") },
            { QStringLiteral("Beschreibung"), QString::fromUtf8("Europalette 1200 × 800 mm") } });
    const auto schluessel = [&db](const char* sql, const char* wert) {
        const QVariant v = db.scalar(QString::fromLatin1(sql), { kMandant, QString::fromUtf8(wert) });
        if (db::values::isNull(v))
            throw db::DbError(
                db::ErrorCategory::Other, QStringLiteral("The demo row \"%1\" is missing.").arg(QLatin1String(wert)));
        return qint32(v.toLongLong());
    };
    warehouse::modStellplatzanlage::Stellplatzanlage bins;
    bins.packmittelID
        = schluessel("SELECT MIN(PackmittelID) FROM Packmittel WHERE Mandant = ? AND Packmittel = ?", "Europalette");
    bins.mengeneinheitID
        = schluessel("SELECT MIN(MengeneinheitID) FROM Mengeneinheiten WHERE Mandant = ? AND Mengeneinheit = ?", "St");
    bins.mandant = kMandant;
    bins.standortID = kStandort;
    bins.lagerID = lager;
    bins.lagerbereichID = bereich.value(0).toInt();
    bins.lagerzoneID = zone.value(0).toInt();
    bins.von = { 1, 1, 1 };
    bins.bis = { 2, 3, 2 };
    bins.laenge = 120;
    bins.breite = 80;
    bins.hoehe = 150;
    // a full pallet of the heaviest demo goods (1,025 kg with the pallet) and some room to spare
    bins.gewichtMax = 1200;
    warehouse::modStellplatzanlage::StellplaetzeAnlegen(session, db, bins);
}

} // namespace

QString generatePassword()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString pw;
    for (int i = 0; i < 16; ++i)
        pw += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return pw;
}

Result create(db::Database& database, const QString& password)
{
    Result r { false, kMandant, kStandort, kPersonalID, QStringLiteral("admin") };
    if (!db::values::isNull(database.scalar(QStringLiteral("SELECT 1 FROM Mandantenstamm WHERE Mandant = ?"), { kMandant })))
        return r;

    const QString by = QStringLiteral("tabrix");
    // The client company, its site and its administrator are made as the organisation windows
    // make them: numbers drawn, the client company set up, the person's password hashed and
    // menu rows created, all in this one unit of work.
    Session session;
    session.strAnwender = by;
    session.lngMandant = kMandant;
    const auto gespeichert = [](const services::frame::SaveOutcome& o) {
        if (!o.saved())
            services::frame::UngespeichertWerfen(o, QStringLiteral("The demo data could not be saved"));
        return qint32(o.key.value(o.key.size() - 1).toLongLong());
    };
    db::UnitOfWork unit(database);
    services::frame::ColumnValues firma { { QStringLiteral("Name1"), QStringLiteral("Tarvik Demo Handel GmbH") },
        { QStringLiteral("Namenszusatz"), QStringLiteral("Chemikalien und Gefahrgut") },
        { QStringLiteral("Strasse"), QStringLiteral("Hafenstraße 12") }, { QStringLiteral("PLZ"), QStringLiteral("20457") },
        { QStringLiteral("ORT"), QStringLiteral("Hamburg") }, { QStringLiteral("Telefon1"), QStringLiteral("040 1234560") },
        { QStringLiteral("Email"), QStringLiteral("info@tarvik-demo.example") } };
    // What its invoices state of the seller (on a schema that keeps it: a demo made before an
    // upgrade goes without).
    const QStringList spalten = database.columns(QStringLiteral("Mandantenstamm"));
    if (spalten.contains(QStringLiteral("UStIdNr"), Qt::CaseInsensitive)
        && spalten.contains(QStringLiteral("Steuernummer"), Qt::CaseInsensitive))
        firma << std::pair { QStringLiteral("UStIdNr"), QVariant(QStringLiteral("DE812345674")) }
              << std::pair { QStringLiteral("Steuernummer"), QVariant(QStringLiteral("22/123/45678")) };
    r.mandant = gespeichert(partners::modOrganisation::MandantNeu(session, database, firma));
    // The keys the client company's rows name, read from the base rows its set-up has just
    // written: a row shown in its window can be saved as it stands, nothing mandatory left empty.
    const auto basis = [&database, &r](const char* tabelle, const char* schluessel, const char* spalte, const char* wert) {
        const QVariant v = database.scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE Mandant = ? AND %3 = ?")
                                               .arg(QLatin1String(schluessel), QLatin1String(tabelle), QLatin1String(spalte)),
            { r.mandant, QString::fromUtf8(wert) });
        if (db::values::isNull(v))
            throw db::DbError(db::ErrorCategory::Other,
                QStringLiteral("The base row \"%1\" of %2 is missing.").arg(QString::fromUtf8(wert), QLatin1String(tabelle)));
        return v;
    };
    const QVariant deutschland
        = database.scalar(QStringLiteral("SELECT MIN(LandID) FROM Laender WHERE Land = ?"), { QStringLiteral("DE") });
    const QVariant deutsch = basis("Sprachen", "SpracheID", "SprachKuerzel", "DE");
    database.run(QStringLiteral("UPDATE Mandantenstamm SET AnredeID = ?, BrancheID = ?, LandID = ?, SpracheID = ?, "
                                "WaehrungsID = ? WHERE Mandant = ?"),
        { basis("Anreden", "AnredeID", "Anrede", "Firma"), basis("Branchen", "BrancheID", "Branche", "Großhandel"), deutschland,
            deutsch, basis("Waehrungen", "WaehrungsID", "Waehrung", "EUR"), r.mandant });
    r.standort = gespeichert(partners::modOrganisation::StandortNeu(session, database, r.mandant,
        { { QStringLiteral("Name1"), QStringLiteral("Zentrallager Hamburg") },
            { QStringLiteral("Namenszusatz"), QStringLiteral("Tarvik Demo Handel GmbH") },
            { QStringLiteral("Strasse"), QStringLiteral("Hafenstraße 12") }, { QStringLiteral("LandID"), deutschland },
            { QStringLiteral("PLZ"), QStringLiteral("20457") }, { QStringLiteral("ORT"), QStringLiteral("Hamburg") },
            { QStringLiteral("Telefon1"), QStringLiteral("040 1234560") } }));
    r.personalId = gespeichert(partners::modOrganisation::PersonNeu(session, database, r.mandant,
        { { QStringLiteral("StandortID"), r.standort },
            { QStringLiteral("PersonalgruppeID"), basis("Personalgruppen", "PersonalgruppeID", "Personalgruppe", "Angestellte") },
            { QStringLiteral("SpracheID"), deutsch },
            { QStringLiteral("AbteilungID"), basis("Abteilungen", "AbteilungID", "Abteilung", "Geschäftsleitung") },
            { QStringLiteral("Name1"), QStringLiteral("Administrator") }, { QStringLiteral("Vorname"), QStringLiteral("System") },
            { QStringLiteral("Strasse"), QStringLiteral("Hafenstraße 12") }, { QStringLiteral("LandID"), deutschland },
            { QStringLiteral("PLZ"), QStringLiteral("20457") }, { QStringLiteral("ORT"), QStringLiteral("Hamburg") },
            { QStringLiteral("LoginName"), r.loginName } },
        password));
    // The demo's warehouse and the log-in presets expect client company 1 with site 1: a
    // database whose numbers have moved on gets no demo.
    if (r.mandant != kMandant || r.standort != kStandort)
        throw db::DbError(db::ErrorCategory::Other,
            QStringLiteral(
                "The demo client company needs client number 1 and site 1; this database has handed them out already."));
    // The administrator has every menu key enabled and shown, the administrative tools among them.
    MenuRows::grantAll(database, r.mandant, r.personalId, by);
    session.lngStandort = kStandort;
    session.strSprache = QStringLiteral("DE");
    addAddressData(session, database);
    // The site's own delivery address, which every purchase order names, saved as the client
    // company window's delivery-address window saves it.
    gespeichert(partners::modOrganisation::LieferadresseNeu(session, database, r.mandant,
        { { QStringLiteral("StandortID"), r.standort }, { QStringLiteral("Name1"), QStringLiteral("Tarvik Demo Handel GmbH") },
            { QStringLiteral("Namenszusatz"), QStringLiteral("Wareneingang Halle 1") },
            { QStringLiteral("Strasse"), QStringLiteral("Hafenstraße 12") }, { QStringLiteral("PLZ"), QStringLiteral("20457") },
            { QStringLiteral("ORT"), QStringLiteral("Hamburg") }, { QStringLiteral("Telefon1"), QStringLiteral("040 1234569") },
            { QStringLiteral("LandID"),
                database.scalar(QStringLiteral("SELECT MIN(LandID) FROM Laender WHERE Land = ?"), { QStringLiteral("DE") }) } }));
    addClientBank(session, database, r.mandant);
    addWarehouse(session, database);
    partners::DemoPartner::anlegen(session, database);
    DemoArtikel::anlegen(session, database);
    DemoVerkauf::anlegen(session, database);
    unit.commit();
    r.created = true;
    return r;
}

} // namespace tarvik::shell::DemoData
