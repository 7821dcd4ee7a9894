/*
 * Fills the session's client company with demo partners, saving the rows in the order in which
 * they refer to each other. The base rows are looked up and checked first. Tours and the field
 * representative come next, because the customers store the numbers of both. A customer is
 * followed at once by its contact, delivery address and bank account, while the commission steps
 * wait until all customers exist. Suppliers and prospects come last and again point at the tours.
 * Apart from the commission steps, rows go through speichern, whose returned key links later rows
 * to earlier ones.
 */
#include "partners/DemoPartner.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "partners/common/modPartner.h"
#include "partners/frmAnsprechpartnerKunde.h"
#include "partners/frmAnsprechpartnerLieferant.h"
#include "partners/frmAussendienst.h"
#include "partners/frmFirmenstammBanken.h"
#include "partners/frmInteressenten.h"
#include "partners/frmKundenLieferadressen.h"
#include "partners/frmKundenstamm.h"
#include "partners/frmLieferanten.h"
#include "partners/frmTourSpeditionen.h"
#include "partners/modAussendienst.h"
#include "services/frame/RecordRows.h"
#include "services/frame/Ungespeichert.h"
#include "services/frame/WindowSettings.h"

namespace tarvik::partners::DemoPartner {

namespace {

// One row of the tables below, in UTF-8. The entries are filled by position, so a new member in
// the middle would shift the texts of all four tables into the wrong columns.
struct Adresse {
    const char* name;
    const char* zusatz;
    const char* strasse;
    const char* plz;
    const char* ort;
    const char* telefon;
    const char* email;
};

// The position in this table matters: the customer loop counts it from 1 and derives the payment
// term, tour and ABC key from it, so reordering the rows changes those values too.
const Adresse kKunden[] = {
    { "Nordlicht Farben GmbH", "Einkauf", "Kaiserstraße 5", "10115", "Berlin", "030 4455660", "einkauf@nordlicht.example" },
    { "Rheinchemie AG", "Zentrale", "Domplatz 3", "50667", "Köln", "0221 998877", "info@rheinchemie.example" },
    { "Alpen Labor KG", "Labor", "Marienplatz 8", "80331", "München", "089 1234567", "labor@alpenlabor.example" },
};
const Adresse kLieferanten[] = {
    { "Elbe Rohstoffe GmbH", "Vertrieb", "Speicherstadt 2", "20457", "Hamburg", "040 3344550", "vertrieb@elbe.example" },
    { "Main Gebinde AG", "Verkauf", "Zeil 100", "60311", "Frankfurt am Main", "069 7788990", "verkauf@maingebinde.example" },
};
// The customers pick tours by index 0 and 1, so this table needs at least two entries. Suppliers
// take the last one and prospects the first.
const Adresse kTouren[] = {
    { "Tour Nord", "Hamburg – Bremen", "Hafenstraße 12", "20457", "Hamburg", "040 1234561", "tour-nord@tarvik-demo.example" },
    { "Spedition Schnell GmbH", "Gefahrgut", "Am Güterbahnhof 4", "04109", "Leipzig", "0341 556677", "dispo@schnell.example" },
};
const Adresse kInteressenten[] = {
    { "Weser Lacke GmbH", "Einkauf", "Am Markt 1", "28195", "Bremen", "0421 112233", "kontakt@weserlacke.example" },
    { "Neckar Reinigung OHG", "Zentrale", "Königstraße 20", "70173", "Stuttgart", "0711 445566", "info@neckar.example" },
};

// Texts with umlauts, ß or dashes must pass through here: in UTF-8 "ß" is two bytes, which
// fromLatin1 would turn into two wrong characters.
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

namespace {

// A new row saved as its window saves it: the frame's save with the window's settings, the key
// typed or drawn from the window's number range; `hooks` do what the window's own hooks do.
QVariant speichern(Session& session, db::Database& db, const services::frame::WindowSettings& settings,
    const services::frame::ColumnValues& werte, const QVariant& schluessel = {}, const services::frame::SaveHooks& hooks = {})
{
    services::frame::RecordRows rows(session, db, settings, true);
    services::frame::SaveRequest request;
    request.neu = true;
    request.values = werte;
    // Stays an invalid QVariant for rows that draw their number; only the suppliers pass a key of
    // their own.
    request.typedKey = schluessel;
    const services::frame::SaveOutcome o = rows.save(request, hooks);
    // An unsaved outcome has no key to return, so it is reported before the key is read; the table
    // name in the message tells which demo row stopped the run.
    if (!o.saved())
        services::frame::UngespeichertWerfen(o, QStringLiteral("The demo row of %1 could not be saved").arg(settings.table));
    // The key may have several columns; the last one is taken as the row's own number, which is
    // what the dependent rows store to point at it.
    return o.key.value(o.key.size() - 1);
}

// The customer and prospect windows: empty debtor numbers take the row's own number.
services::frame::SaveHooks debitorenWieNummer(const QString& schluesselSpalte)
{
    services::frame::SaveHooks hooks;
    // The column name is captured by value because the hook runs later, inside rows.save, when the
    // parameter of this function is gone. The hook reads the number from the row itself, so the
    // key has to be in the row before the hook runs.
    hooks.before = [schluesselSpalte](db::UnitOfWork&, db::TableCursor& row, bool) {
        const QString key = row.value(schluesselSpalte).toString();
        // Only blank columns are filled, and a value of spaces counts as blank. A customer
        // numbered 1 without debtor numbers thus gets "1" in both columns, while a number that was
        // given stays.
        for (const char* c : { "DebitorFibu", "Rechnungsdebitor" })
            if (row.value(QString::fromLatin1(c)).toString().trimmed().isEmpty())
                row.setValue(QString::fromLatin1(c), key);
    };
    return hooks;
}

// Narrows a returned key for the lists of numbers and the arithmetic below. A null or non-numeric
// value becomes 0, and a value beyond 32 bits would be cut off, so it suits only keys from the
// small number ranges.
qint32 zahl(const QVariant& v)
{
    return qint32(v.toLongLong());
}

} // namespace

void anlegen(Session& session, db::Database& db)
{
    const qint32 m = session.lngMandant;
    // MIN makes the query give exactly one row: the lowest id when several rows match, and null
    // when none does. The null is what the check after the lookups relies on; the same holds for
    // the other lookups here.
    const QVariant deutschland
        = db.scalar(QStringLiteral("SELECT MIN(LandID) FROM Laender WHERE Land = ?"), { QStringLiteral("DE") });
    const QVariant firma = db.scalar(
        QStringLiteral("SELECT MIN(AnredeID) FROM Anreden WHERE Mandant = ? AND Anrede = ?"), { m, QStringLiteral("Firma") });
    const QVariant branche = db.scalar(QStringLiteral("SELECT MIN(BrancheID) FROM Branchen WHERE Mandant = ?"), { m });
    // the tours' bank, kept as its bank code (what the window's bank-code combo stores)
    const QString tourBlz = QStringLiteral("20040000");
    // Only the existence of the bank matters: the id is tested below and not stored, since the
    // tours keep the bank code itself.
    const QVariant bank = db.scalar(QStringLiteral("SELECT MIN(BLZID) FROM Bankleitzahlen WHERE BLZ = ?"), { tourBlz });
    const QVariant sprache
        = db.scalar(QStringLiteral("SELECT MIN(SpracheID) FROM Sprachen WHERE Mandant = ? AND SprachKuerzel = ?"),
            { m, QStringLiteral("DE") });
    const QVariant euro = db.scalar(QStringLiteral("SELECT MIN(WaehrungsID) FROM Waehrungen WHERE Mandant = ? AND Waehrung = ?"),
        { m, QStringLiteral("EUR") });
    // what the supplier and prospect windows ask for: shipped by carrier, delivered to the named
    // place, revenue at the full VAT rate
    const QVariant spedition = db.scalar(
        QStringLiteral("SELECT MIN(VersandartID) FROM Versandarten WHERE Mandant = ? AND Versandart = ?"), { m, t("Spedition") });
    const QVariant geliefert = db.scalar(
        QStringLiteral("SELECT MIN(LieferbedingungID) FROM Lieferbedingungen WHERE Mandant = ? AND Lieferbedingung = ?"),
        { m, t("DAP – Geliefert benannter Ort") });
    const QVariant erloese
        = db.scalar(QStringLiteral("SELECT MIN(ErloeskontoID) FROM Erloeskonten WHERE Mandant = ? AND Erloeskonto = ?"),
            { m, t("Erlöse 19 % USt") });
    // All nine lookups are tested before the first row is saved, so a client company without its
    // base rows fails with one clear message instead of halfway through, with a null in some
    // column.
    for (const QVariant& v : { deutschland, firma, branche, bank, sprache, euro, spedition, geliefert, erloese })
        if (db::values::isNull(v))
            throw db::DbError(db::ErrorCategory::Other,
                QStringLiteral("The demo partners need the base rows of countries, salutations, trades, languages, "
                               "currencies, shipping types, delivery terms and revenue accounts, and the demo banks."));
    // Holds the seven columns that the address tables have in common. Phone and email stay out
    // because the phone column differs: "Telefon" for tours, "Telefon1" for customers, suppliers
    // and prospects. The order of the pairs is relied on: the delivery address below drops the
    // first and overwrites one by its index.
    const auto adresse = [&](const Adresse& a) {
        return services::frame::ColumnValues { { QStringLiteral("AnredeID"), firma }, { QStringLiteral("Name1"), t(a.name) },
            { QStringLiteral("Namenszusatz"), t(a.zusatz) }, { QStringLiteral("Strasse"), t(a.strasse) },
            { QStringLiteral("LandID"), deutschland }, { QStringLiteral("PLZ"), t(a.plz) }, { QStringLiteral("ORT"), t(a.ort) } };
    };

    // Tours and carriers (shared by all client companies, numbered from the range of client 0).
    QList<qint32> touren;
    for (const Adresse& a : kTouren) {
        services::frame::ColumnValues werte = adresse(a);
        werte << std::pair { QStringLiteral("BrancheID"), branche } << std::pair { QStringLiteral("Telefon"), t(a.telefon) }
              << std::pair { QStringLiteral("Email"), t(a.email) } << std::pair { QStringLiteral("BLZID"), tourBlz }
              << std::pair { QStringLiteral("Konto"), QStringLiteral("1234567") };
        // The numbers are kept in table order, so touren.at(0) is "Tour Nord" and touren.at(1) is
        // the carrier.
        touren.append(zahl(speichern(session, db, frmTourSpeditionen::Einstellungen(), werte)));
    }

    // The field representative, who looks after every customer.
    services::frame::ColumnValues vertreter { { QStringLiteral("SpracheID"), sprache }, { QStringLiteral("Name1"), t("Krüger") },
        { QStringLiteral("Vorname"), t("Jan") }, { QStringLiteral("Strasse"), t("Lindenweg 7") },
        { QStringLiteral("LandID"), deutschland }, { QStringLiteral("PLZ"), QStringLiteral("30159") },
        { QStringLiteral("ORT"), QStringLiteral("Hannover") }, { QStringLiteral("Provisionslauf"), 2 },
        { QStringLiteral("Durchwahl"), QStringLiteral("0511 909090") },
        { QStringLiteral("Email"), QStringLiteral("j.krueger@tarvik-demo.example") } };
    // Saved before the customers because each of them stores this number in AussendienstID; the
    // commission steps need it as well.
    const qint32 aussendienst = zahl(speichern(session, db, frmAussendienst::Einstellungen(), vertreter));

    // Customers with a contact, a delivery address and a bank account each.
    QList<qint32> kunden;
    int n = 0;
    for (const Adresse& a : kKunden) {
        // Counted up before use, so n runs from 1 to 3. The first customer gets payment term 2,
        // tour index 1 and ABC key 0; the second gets 3, index 0 and 1; the third gets 3, index 1
        // and 2. The remainder of n by 2 keeps the index within the two tours.
        ++n;
        services::frame::ColumnValues werte = adresse(a);
        werte << std::pair { QStringLiteral("Telefon1"), t(a.telefon) } << std::pair { QStringLiteral("Email"), t(a.email) }
              << std::pair { QStringLiteral("SpracheID"), sprache } << std::pair { QStringLiteral("WaehrungsID"), euro }
              << std::pair { QStringLiteral("ZahlungsartID"), 1 }
              << std::pair { QStringLiteral("ZahlungsbedingungID"), n == 1 ? 2 : 3 }
              << std::pair { QStringLiteral("LieferbedingungID"), 5 } << std::pair { QStringLiteral("VersandartID"), 2 }
              << std::pair { QStringLiteral("AuftragsartID"), 1 }
              << std::pair { QStringLiteral("TourSpeditionID"), touren.at(n % 2) }
              << std::pair { QStringLiteral("AussendienstID"), aussendienst } << std::pair { QStringLiteral("UmsatzSteuerJN"), 1 }
              << std::pair { QStringLiteral("ErloeskontoID"), 1 } << std::pair { QStringLiteral("ABCKey"), n - 1 }
              << std::pair { QStringLiteral("VKPreis"), 0 };
        // The key argument is left empty so that the number is drawn from the range; the hook then
        // copies it into the debtor columns, which are not among the values above.
        const qint32 kunde = zahl(
            speichern(session, db, frmKundenstamm::Einstellungen(), werte, {}, debitorenWieNummer(QStringLiteral("KundenID"))));
        kunden.append(kunde);
        // The contact and the two saves after it store the number just returned, so they cannot
        // move ahead of the customer's own save.
        speichern(session, db, frmAnsprechpartnerKunde::Einstellungen(),
            { { QStringLiteral("KundenID"), kunde }, { QStringLiteral("Name1"), QStringLiteral("Frau Schmidt") },
                { QStringLiteral("Namenszusatz"), QStringLiteral("Einkauf") }, { QStringLiteral("Telefon"), t(a.telefon) },
                { QStringLiteral("Email"), t(a.email) } });
        // A copy of the customer's address, changed in two places. Both changes go by position and
        // must follow the order in which adresse lists its pairs.
        services::frame::ColumnValues lieferadresse = adresse(a);
        lieferadresse.removeFirst(); // no salutation
        // With the salutation gone, index 0 is Name1 and index 1 is Namenszusatz, so this replaces
        // the addition to the name and leaves the name alone. Before the removal, index 1 would
        // have been Name1.
        lieferadresse[1].second = QStringLiteral("Warenannahme");
        lieferadresse << std::pair { QStringLiteral("KundenID"), kunde }
                      << std::pair { QStringLiteral("Telefon1"), t(a.telefon) };
        speichern(session, db, frmKundenLieferadressen::Einstellungen(), lieferadresse);
        // Adding the customer number gives each customer an account number of its own: customer 1
        // gets "4711001", customer 2 "4711002". The same text goes into Konto and into the IBAN,
        // so the two agree.
        const QString konto = QString::number(4711000 + kunde);
        // Art and ID together name the owner: "K" with the customer's number. If DeutscheIBAN
        // gives no result, the account is still saved, with an empty IBAN.
        speichern(session, db, frmFirmenstammBanken::Einstellungen(),
            { { QStringLiteral("Art"), QStringLiteral("K") }, { QStringLiteral("ID"), kunde },
                { QStringLiteral("LandID"), deutschland }, { QStringLiteral("BLZ"), QStringLiteral("10070000") },
                { QStringLiteral("BankName"), QStringLiteral("Deutsche Bank Berlin") },
                { QStringLiteral("BIC"), QStringLiteral("DEUTDEBBXXX") }, { QStringLiteral("Konto"), konto },
                { QStringLiteral("Kontoinhaber"), t(a.name) },
                { QStringLiteral("IBAN"),
                    modPartner::DeutscheIBAN(QStringLiteral("DE"), QStringLiteral("10070000"), konto).value_or(QString()) } });
    }
    // The cash customer of the counter sale is the one the client company's set-up wrote
    // (sales::modKasse::KassenkundeAnlegen): cash payment, pick-up, ex works and the order type
    // "Barverkauf", which runs a completed sale through to its printed invoice.

    // The representative's commission scale for each of the customers he looks after: 2 % of
    // the net order amount, 3,5 % from 10.000 EUR.
    {
        // Three customers with two steps each make six calls, and the commit runs only after the
        // last; an exception from any of them leaves the block before it. The amounts are parsed
        // with a decimal point ("3.5") and dereferenced unchecked, so these literals must stay
        // parseable.
        db::UnitOfWork unit(db);
        for (qint32 kunde : std::as_const(kunden))
            for (const auto& [ab, satz] : { std::pair { "0", "2" }, std::pair { "10000", "3.5" } })
                modAussendienst::Hinzufuegen(unit, m, aussendienst,
                    { kunde, *Decimal::parseC(QString::fromLatin1(ab)), *Decimal::parseC(QString::fromLatin1(satz)), false },
                    session.strAnwender);
        unit.commit();
    }

    // Suppliers: their numbers are typed, as in the supplier window.
    int lieferant = 0;
    for (const Adresse& a : kLieferanten) {
        ++lieferant;
        // The numbers follow from the position in the table, "70001" and then "70002", and are the
        // same in every run, unlike the drawn numbers of the other partners.
        const QString id = QString::number(70000 + lieferant);
        services::frame::ColumnValues werte = adresse(a);
        werte << std::pair { QStringLiteral("Telefon1"), t(a.telefon) } << std::pair { QStringLiteral("Email"), t(a.email) }
              << std::pair { QStringLiteral("ZahlungsartID"), 1 }
              << std::pair { QStringLiteral("ZahlungsbedingungID"), 2 }
              // what a purchase order takes from its supplier: a normal order, by the carrier
              << std::pair { QStringLiteral("BestellartID"), 1 } << std::pair { QStringLiteral("TourSpeditionID"), touren.last() }
              << std::pair { QStringLiteral("AnzahlBestellung"), 1 }
              << std::pair { QStringLiteral("DokumentenCode"), QStringLiteral("1") }
              << std::pair { QStringLiteral("KreditorFibu"), id } << std::pair { QStringLiteral("RechnungsKreditor"), id }
              << std::pair { QStringLiteral("ABCKey"), 0 } << std::pair { QStringLiteral("VersandartID"), spedition }
              << std::pair { QStringLiteral("SpracheID"), sprache } << std::pair { QStringLiteral("WaehrungsID"), euro }
              << std::pair { QStringLiteral("LieferbedingungID"), geliefert };
        // The id is passed as typed key, so no number is drawn. The returned key is not needed:
        // the contact below and the two creditor columns above use the same text.
        speichern(session, db, frmLieferanten::Einstellungen(), werte, id);
        speichern(session, db, frmAnsprechpartnerLieferant::Einstellungen(),
            { { QStringLiteral("LieferantID"), id }, { QStringLiteral("Name1"), QStringLiteral("Herr Wagner") },
                { QStringLiteral("Namenszusatz"), QStringLiteral("Vertrieb") }, { QStringLiteral("Telefon"), t(a.telefon) },
                { QStringLiteral("Email"), t(a.email) } });
    }

    // Prospects.
    for (const Adresse& a : kInteressenten) {
        // Prospects come without contacts or bank accounts, so their numbers are not kept.
        services::frame::ColumnValues werte = adresse(a);
        werte << std::pair { QStringLiteral("Telefon1"), t(a.telefon) } << std::pair { QStringLiteral("Email"), t(a.email) }
              << std::pair { QStringLiteral("VersandartID"), 2 } << std::pair { QStringLiteral("SpracheID"), sprache }
              << std::pair { QStringLiteral("WaehrungsID"), euro }
              << std::pair { QStringLiteral("TourSpeditionID"), touren.first() }
              << std::pair { QStringLiteral("ZahlungsartID"), 1 } << std::pair { QStringLiteral("ZahlungsbedingungID"), 1 }
              << std::pair { QStringLiteral("LieferbedingungID"), 1 } << std::pair { QStringLiteral("UebergabeFibuJN"), 1 }
              << std::pair { QStringLiteral("UmsatzSteuerJN"), 1 } << std::pair { QStringLiteral("ErloeskontoID"), erloese };
        // The same hook as for the customers, reading the prospect's own key column, so that empty
        // debtor numbers become the prospect number.
        speichern(
            session, db, frmInteressenten::Einstellungen(), werte, {}, debitorenWieNummer(QStringLiteral("InteressentenID")));
    }
}

} // namespace tarvik::partners::DemoPartner
