#include "shell/DemoData.h"

#include "codetables/trade/TradeWindows.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"
#include "partners/DemoPartner.h"
#include "partners/organisation/modOrganisation.h"
#include "shell/DemoArtikel.h"
#include "shell/menu/MenuRows.h"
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

// Adds the demo postcodes and banks to the tables all client companies share. A postcode or a
// bank code that is there already (typed by a user or added before) is left as it is; the
// banks take their keys from the counter the bank-code window draws from, so neither collides
// with the other.
void addAddressData(db::UnitOfWork& unit, const QDateTime& now, const QString& by)
{
    const QVariant deutschland
        = unit.scalar(QStringLiteral("SELECT MIN(LandID) FROM Laender WHERE Land = ?"), { QStringLiteral("DE") });
    if (db::values::isNull(deutschland))
        return; // no country to file them under
    for (const Postleitzahl& p : kPostleitzahlen) {
        const QString plz = QString::fromUtf8(p.plz);
        if (!db::values::isNull(
                unit.scalar(QStringLiteral("SELECT 1 FROM Postleitzahlen WHERE LandID = ? AND PLZ = ?"), { deutschland, plz })))
            continue;
        unit.exec(QStringLiteral("INSERT INTO Postleitzahlen (LandID, PLZ, Vorwahl, ORT, KFZ, DatumAnlage, Anwender) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            { deutschland, plz, QString::fromUtf8(p.vorwahl), QString::fromUtf8(p.ort), QString::fromUtf8(p.kfz), now, by });
    }
    for (const Bank& b : kBanken) {
        const QString blz = QString::fromUtf8(b.blz);
        if (!db::values::isNull(
                unit.scalar(QStringLiteral("SELECT 1 FROM Bankleitzahlen WHERE LandID = ? AND BLZ = ?"), { deutschland, blz })))
            continue;
        // A key typed in past the counter (an import, say) is stepped over rather than collided with.
        qint64 id = 0;
        do {
            id = db::NumberRanges::drawNext(unit, codetables::kGemeinsamerMandant, QStringLiteral("Banke"));
        } while (!db::values::isNull(unit.scalar(QStringLiteral("SELECT 1 FROM Bankleitzahlen WHERE BLZID = ?"), { id })));
        unit.exec(QStringLiteral("INSERT INTO Bankleitzahlen (BLZID, BLZ, BezeichnungLang, BezeichnungKurz, LandID, PLZ, ORT, "
                                 "BIC, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { id, blz, QString::fromUtf8(b.lang), QString::fromUtf8(b.kurz), deutschland, QString::fromUtf8(b.plz),
                QString::fromUtf8(b.ort), QString::fromUtf8(b.bic), now, by });
    }
}

// A rack warehouse with one area, one zone and twelve bins (aisles 1-2, compartments 1-3,
// levels 1-2), so that goods can be received and placed at once. The posting types came with the
// client company's set-up.
void addWarehouse(db::UnitOfWork& unit, const QDateTime& now, const QString& by)
{
    unit.exec(QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, DatumAnlage, Anwender, Lager, Beschreibung, "
                             "RegallagerJN, VerkaufslagerJN) VALUES (?, 1, ?, ?, ?, ?, ?, 1, 1)"),
        { kMandant, kStandort, now, by, QStringLiteral("Regallager Hafen"), QStringLiteral("Palettenregal, Halle 1") });
    unit.exec(QStringLiteral("INSERT INTO Lagerbereiche (Mandant, LagerID, LagerbereichID, StandortID, DatumAnlage, Anwender, "
                             "Lagerbereich) VALUES (?, 1, 1, ?, ?, ?, ?)"),
        { kMandant, kStandort, now, by, QStringLiteral("Halle 1") });
    unit.exec(QStringLiteral(
                  "INSERT INTO Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, DatumAnlage, "
                  "Anwender, Lagerzone, AnzahlGaenge, AnzahlKanaele, AnzahlSeiten) VALUES (?, 1, 1, 1, ?, ?, ?, ?, 2, 3, 2)"),
        { kMandant, kStandort, now, by, QStringLiteral("Regalzone A") });
    for (const char* range : { "Lage", "LGBer", "LGZon" })
        db::NumberRanges::write(unit, kMandant, QString::fromLatin1(range), 1);
    Session session;
    session.strAnwender = by;
    warehouse::modStellplatzanlage::Stellplatzanlage bins;
    bins.mandant = kMandant;
    bins.standortID = kStandort;
    bins.lagerID = 1;
    bins.lagerbereichID = 1;
    bins.lagerzoneID = 1;
    bins.von = { 1, 1, 1 };
    bins.bis = { 2, 3, 2 };
    bins.laenge = 120;
    bins.breite = 80;
    bins.hoehe = 150;
    bins.gewichtMax = 1000;
    warehouse::modStellplatzanlage::StellplaetzeAnlegen(session, unit, bins);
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

    const QDateTime now = QDateTime::currentDateTime();
    const QString by = QStringLiteral("tabrix");
    // The client company, its site and its administrator are made as the organisation windows
    // make them: numbers drawn, the client company set up, the person's password hashed and
    // menu rows created, all in this one unit of work.
    Session session;
    session.strAnwender = by;
    session.lngMandant = kMandant;
    const auto gespeichert = [](const services::frame::SaveOutcome& o) {
        if (!o.saved())
            throw db::DbError(
                o.category, o.description.isEmpty() ? QStringLiteral("The demo data could not be saved.") : o.description);
        return qint32(o.key.value(o.key.size() - 1).toLongLong());
    };
    db::UnitOfWork unit(database);
    r.mandant = gespeichert(partners::modOrganisation::MandantNeu(session, database,
        { { QStringLiteral("Name1"), QStringLiteral("Tarvik Demo Handel GmbH") },
            { QStringLiteral("Namenszusatz"), QStringLiteral("Chemikalien und Gefahrgut") },
            { QStringLiteral("Strasse"), QStringLiteral("Hafenstraße 12") }, { QStringLiteral("PLZ"), QStringLiteral("20457") },
            { QStringLiteral("ORT"), QStringLiteral("Hamburg") }, { QStringLiteral("Telefon1"), QStringLiteral("040 1234560") },
            { QStringLiteral("Email"), QStringLiteral("info@tarvik-demo.example") } }));
    r.standort = gespeichert(partners::modOrganisation::StandortNeu(session, database, r.mandant,
        { { QStringLiteral("Name1"), QStringLiteral("Zentrallager Hamburg") },
            { QStringLiteral("Strasse"), QStringLiteral("Hafenstraße 12") }, { QStringLiteral("PLZ"), QStringLiteral("20457") },
            { QStringLiteral("ORT"), QStringLiteral("Hamburg") } }));
    r.personalId = gespeichert(partners::modOrganisation::PersonNeu(session, database, r.mandant,
        { { QStringLiteral("StandortID"), r.standort }, { QStringLiteral("Name1"), QStringLiteral("Administrator") },
            { QStringLiteral("Vorname"), QStringLiteral("System") }, { QStringLiteral("LoginName"), r.loginName } },
        password));
    // The demo's warehouse and the log-in presets expect client company 1 with site 1: a
    // database whose numbers have moved on gets no demo.
    if (r.mandant != kMandant || r.standort != kStandort)
        throw db::DbError(db::ErrorCategory::Other,
            QStringLiteral(
                "The demo client company needs client number 1 and site 1; this database has handed them out already."));
    // The administrator has every menu key enabled and shown, the administrative tools among them.
    MenuRows::grantAll(database, r.mandant, r.personalId, by);
    addAddressData(unit, now, by);
    addWarehouse(unit, now, by);
    session.lngStandort = kStandort;
    session.strSprache = QStringLiteral("DE");
    partners::DemoPartner::anlegen(session, database);
    DemoArtikel::anlegen(session, database);
    unit.commit();
    r.created = true;
    return r;
}

} // namespace tarvik::shell::DemoData
