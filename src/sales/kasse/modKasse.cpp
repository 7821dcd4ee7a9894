/*
 * Keeps a counter sale as ordinary order rows, written one position at a time, and reserves its
 * stock when the sale is completed. Between calls the state lives in the caller's Verkauf: the
 * first written position creates the head and hands its number back through neu, and the later
 * steps find the rows by client, number and year. Stock is only checked while positions are
 * entered. Reservieren then reserves it for the whole sale, after which a short sale is either cut
 * to what was reserved or has its reservation released. The writing steps run in repeatable units
 * and check that the head may still be changed before touching an existing sale.
 */
#include "sales/kasse/modKasse.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "partners/organisation/modOrganisation.h"
#include "sales/Verkaufsstatus.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/modVerkauf.h"
#include "services/document/Verarbeitungsstatus.h"

namespace tarvik::sales::modKasse {

namespace {

// Written to a new head and also passed along with each saved position, so both carry the same
// status.
constexpr qint32 kFreigegeben = services::document::wert(sales::Verkaufsstatus::Freigegeben);
constexpr int kPreisfindungKasse = 3;

db::ParamDecl ganz(const char* name, QMetaType::Type type = QMetaType::Int)
{
    return { QString::fromLatin1(name), type };
}

} // namespace

// Leaves an existing cash customer untouched, so running it again neither duplicates the row nor
// overwrites changed settings. The insert belongs to the caller's unit and takes effect together
// with the rest of it.
void KassenkundeAnlegen(db::UnitOfWork& unit, qint32 mandant, const QString& anwender)
{
    if (!db::values::isNull(unit.scalar(
            QStringLiteral("SELECT KundenID FROM Kunden WHERE Mandant = ? AND KundenID = ?"), { mandant, kKassenkunde })))
        return;
    // a code by its key, when the client company has that row
    const auto code = [&](const char* tabelle, const char* spalte, qint32 id) {
        // Table and column names cannot be bound as parameters, so they are put into the text, and
        // only from the literals below. Without a matching row the lookup gives null and the
        // customer's column stays empty instead of pointing to a code the client does not have.
        return unit.scalar(QStringLiteral("SELECT %2 FROM %1 WHERE Mandant = ? AND %2 = ?")
                               .arg(QString::fromLatin1(tabelle), QString::fromLatin1(spalte)),
            { mandant, id });
    };
    const QString nummer = QString::number(kKassenkunde);
    // The values must follow the order of the question marks. LandID, UmsatzSteuerJN and VKPreis
    // take none because the statement fills them itself, so the revenue account comes directly
    // after the order type in the value list. The customer's own number, as text, fills both
    // debtor columns.
    unit.exec(
        QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1, LandID, SpracheID, WaehrungsID, ZahlungsartID, "
                       "ZahlungsbedingungID, LieferbedingungID, VersandartID, AuftragsartID, UmsatzSteuerJN, ErloeskontoID, "
                       "VKPreis, DebitorFibu, Rechnungsdebitor, DatumAnlage, Anwender) VALUES (?, ?, ?, (SELECT MIN(LandID) "
                       "FROM Laender WHERE Land = 'DE'), ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?, ?)"),
        { mandant, kKassenkunde, QStringLiteral("Barverkauf"), code("Sprachen", "SpracheID", 1),
            code("Waehrungen", "WaehrungsID", 1), code("Zahlungsarten", "ZahlungsartID", Kassenvorgabe::ZahlungsartID),
            code("Zahlungsbedingungen", "ZahlungsbedingungID", Kassenvorgabe::ZahlungsbedingungID),
            code("Lieferbedingungen", "LieferbedingungID", Kassenvorgabe::LieferbedingungID),
            code("Versandarten", "VersandartID", Kassenvorgabe::VersandartID),
            code("Auftragsarten", "AuftragsartID", Kassenvorgabe::AuftragsartID), code("Erloeskonten", "ErloeskontoID", 1),
            nummer, nummer, QDateTime::currentDateTime(), anwender });
}

// The lambda uses the unit it is given, so the customer is created within the same transaction as
// the setup that calls it.
void registerSetupSteps()
{
    partners::modOrganisation::EinrichtungsschrittHinzufuegen(QStringLiteral("sales.kasse"),
        [](db::UnitOfWork& unit, qint32 mandant, const QString& anwender) { KassenkundeAnlegen(unit, mandant, anwender); });
}

bool KassenkundeVorhanden(db::Database& db, qint32 mandant)
{
    return !db::values::isNull(
        db.scalar(QStringLiteral("SELECT KundenID FROM Kunden WHERE Mandant = ? AND KundenID = ?"), { mandant, kKassenkunde }));
}

// Weeks start on Sunday and week 1 is the one containing 1 January, which differs from the ISO
// week of QDate::weekNumber. In a year starting on a Monday versatz is 1: 6 January gives (5 + 1)
// / 7 + 1 = 1, and Sunday 7 January gives (6 + 1) / 7 + 1 = 2. The last days of December never
// count as week 1 of the next year, and a leap year starting on a Saturday reaches week 54.
int LieferKW(const QDate& tag)
{
    const QDate neujahr(tag.year(), 1, 1);
    const int versatz = neujahr.dayOfWeek() % 7; // days of the week before 1 January, Sunday first
    return (tag.dayOfYear() - 1 + versatz) / 7 + 1;
}

// The day comes in as a parameter, so the three dates and the delivery week agree even when the
// call runs across midnight. The order number is not set here; it comes back from creating the
// head.
modAuftrag::Kopf Kopf(const Verkauf& v, const QDate& heute)
{
    modAuftrag::Kopf k;
    k.mandant = v.mandant;
    k.standortID = v.standortID;
    k.kundenID = v.kundenID;
    k.auftragsartID = v.auftragsartID;
    k.tourSpeditionID = v.tourSpeditionID;
    k.zahlungsbedingungID = v.zahlungsbedingungID;
    k.zahlungsartID = v.zahlungsartID;
    k.lieferbedingungID = v.lieferbedingungID;
    k.versandartID = v.versandartID;
    k.lieferKW = QString::number(LieferKW(heute));
    k.bestelldatum = heute;
    k.liefertermin = heute;
    k.versanddatum = heute;
    k.preisfindungID = kPreisfindungKasse;
    k.status = kFreigegeben;
    return k;
}

// Adds up what each stock unit can still give; without any unit the result is 0.
Decimal Reservierbar(db::Database& db, qint32 mandant, qint32 standortID, qint32 lagerID, const QString& artikelNr)
{
    Decimal frei;
    for (const modVerkauf::Einheit& e : modVerkauf::Einheiten(db, mandant, standortID, lagerID, artikelNr))
        frei += e.moeglich;
    return frei;
}

// Positions already entered are not yet reserved, so the reservable stock still includes them and
// they are subtracted here. The position being changed is left out, or it would compete with
// itself. With 10 reservable and positions 1 and 2 holding 4 and 3, a new position may take 3,
// while position 2 may be changed to at most 6. The result can be negative when stock has fallen
// since entry.
Decimal FreieMenge(db::Database& db, const Verkauf& v, const QString& artikelNr, qint32 lagerID, qint32 position)
{
    Decimal frei = Reservierbar(db, v.mandant, v.standortID, lagerID, artikelNr);
    if (v.kopfAngelegt()) {
        for (const db::Row r :
            db.query(
                QStringLiteral("SELECT Menge FROM Auftragsposition WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND "
                               "ArtikelNr = ? AND VersandLagerID = ? AND NOT (Auftragsposition = ?)"),
                { v.mandant, v.nummer, v.jahr, artikelNr, lagerID, position }))
            frei -= r.decimal(QStringLiteral("Menge"));
    }
    return frei;
}

namespace {

// The sale's head held until the unit ends; refused when it is no longer the cash desk's: an
// order window holds it (the open status with its mark) or it is on a packing slip. A head that
// is gone is left to the write, which reports it.
void VerkaufHalten(db::UnitOfWork& unit, const Verkauf& v)
{
    // The row is read with the dialect's locking clause so that the status checked here still
    // holds when the same unit writes.
    const db::RowSet rs = unit.query(QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = ? AND "
                                                    "AuftragsNr = ? AND AuftragsJahr = ?")
            + unit.db().dialect().forUpdate(),
        { v.mandant, v.nummer, v.jahr });
    if (rs.isEmpty())
        return;
    const qint64 status = rs.first().integer(QStringLiteral("Verarbeitungsstatus"));
    const services::document::Belegart art = Auftragsbeleg();
    // The open status is tested by equality because it blocks the sale whatever its rank; any
    // other status blocks it only from the packing slip upwards.
    if (status != art.geoeffnet && status < services::document::wert(Verkaufsstatus::PackscheinErstellt))
        return;
    QString halter;
    services::frame::DocumentKey key;
    key.mandant = v.mandant;
    key.nummer = v.nummer;
    key.jahr = v.jahr;
    // The mark only supplies the holder's name for the message. Without one the name stays empty
    // and the sale is refused all the same.
    if (const std::optional<services::document::Marke> marke = services::document::Bearbeitungsmarke(unit, art, key))
        halter = marke->text();
    throw VerkaufVergeben(halter);
}

} // namespace

// Checks quantity and price first, then holds or creates the head, then saves the position. v
// stays unchanged so that a repeated unit starts from the same sale. neu has the valid order
// number only after a normal return, so the caller should take it over only then.
modAuftrag::Positionsergebnis PositionSchreiben(const Session& session, db::UnitOfWork& unit, const Verkauf& v, qint32 position,
    const modAuftrag::Position& pos, Verkauf& neu, Schritt* schritt)
{
    // Records the step before it runs, so after an exception the caller can tell whether the head
    // or the position failed. A null pointer means the caller does not need this.
    const auto bei = [schritt](Schritt s) {
        if (schritt)
            *schritt = s;
    };
    bei(Schritt::Position);
    // what the sale bills is what its completion can reserve
    if (pos.menge > FreieMenge(unit.db(), v, pos.artikelNr, pos.versandLagerID.toInt(), position))
        throw modAuftrag::Auftragsfehler(
            Meldung::UeberBestand, QStringLiteral("The quantity exceeds the stock available in the warehouse"));
    // a price not above 0 is refused before anything is written, the head too
    if (pos.preis <= Decimal())
        throw modAuftrag::Auftragsfehler(
            modAuftrag::Auftragsfehler::PreisFehlt, QStringLiteral("A position needs a price above 0."));
    neu = v;
    modAuftrag::Auftrag a = v.auftrag();
    if (v.kopfAngelegt())
        VerkaufHalten(unit, v);
    if (!v.kopfAngelegt()) {
        bei(Schritt::Kopf);
        // Head and first position are written in the same unit, so they are committed together.
        // The returned key replaces the one from v, which has no number yet.
        a = modAuftrag::KopfAnlegen(session, unit, Kopf(v, QDate::currentDate()));
        bei(Schritt::Position);
    }
    const modAuftrag::Positionsergebnis e
        = modAuftrag::PositionSpeichern(session, unit, a, v.standortID, position, pos, kFreigegeben);
    neu.nummer = a.nummer;
    neu.jahr = a.jahr;
    return e;
}

// Each row is kept twice, as a line to display and as a document position to calculate with, so
// the amounts come from the shared document functions. A sale without a head gives an empty list
// without asking the database.
Liste Positionen(db::Database& db, const Verkauf& v)
{
    Liste liste;
    if (!v.kopfAngelegt())
        return liste;
    // Customer and location are filters too, not just the order key. If v held others than the
    // head does, the list would come back empty.
    const db::RowSet rs = db.call(QStringLiteral("zrp_mod_VK_AuftragKasseAnzeigen"),
        { { QStringLiteral("@Mandant"), v.mandant }, { QStringLiteral("@KundenID"), v.kundenID },
            { QStringLiteral("@StandortID"), v.standortID }, { QStringLiteral("@AuftragsNr"), v.nummer },
            { QStringLiteral("@Auftragsjahr"), v.jahr } });
    QList<services::document::Position> positionen;
    for (const db::Row r : rs) {
        Zeile z;
        z.position = qint32(r.integer(QStringLiteral("Auftragsposition")));
        z.artikelNr = r.text(QStringLiteral("ArtikelNr"));
        z.bezeichnung = r.text(QStringLiteral("ArtikelbezKurz"));
        z.menge = r.decimal(QStringLiteral("Menge"));
        z.einheit = r.text(QStringLiteral("Mengeneinheit"));
        // Remembered separately so that a missing rate can be told from a rate of 0.
        z.ustLeer = r.isNull(QStringLiteral("ust"));
        z.ust = r.decimal(QStringLiteral("ust"));
        z.preis = r.decimal(QStringLiteral("Preis"));
        // A missing price unit counts as 1, so the price then applies to a single unit.
        z.preisProEinheit = r.decimal(QStringLiteral("PreisProeinheit"), Decimal(1));
        z.rabatt = r.decimal(QStringLiteral("Rabatt"));
        services::document::Position p;
        p.menge = z.menge;
        p.preis = z.preis;
        p.preisProEinheit = z.preisProEinheit;
        p.rabatt = z.rabatt;
        p.ust = z.ust;
        z.netto = services::document::Nettobetrag(p);
        positionen.append(p);
        liste.zeilen.append(z);
    }
    // The VAT of the sale per rate, each line showing its share of it.
    const QList<Decimal> anteile = services::document::MwstAnteile(positionen);
    // The shares are matched by index alone, which works because the loop above appends to both
    // lists together. Skipping a row in only one of them would shift the VAT to the wrong lines.
    for (qsizetype i = 0; i < liste.zeilen.size(); ++i) {
        Zeile& z = liste.zeilen[i];
        z.mwst = anteile.at(i);
        z.brutto = z.netto + z.mwst;
    }
    liste.summen = services::document::Belegsummen(positionen);
    liste.gesamt = liste.summen.brutto;
    return liste;
}

void registerProcedures(db::ProcedureRegistry& registry)
{
    // The positions of a counter sale with the article's short name and the quantity unit's text.
    registry.add(QStringLiteral("sales"), QStringLiteral("zrp_mod_VK_AuftragKasseAnzeigen"),
        { ganz("@Mandant"), ganz("@KundenID"), ganz("@StandortID"), ganz("@AuftragsNr", QMetaType::LongLong),
            ganz("@Auftragsjahr") },
        [](db::Database& db, const db::Params& p) {
            // The left joins keep a position in the list even when its article or quantity unit
            // has no row; only the texts are then empty. The names are read without the @ that the
            // declaration and the caller use.
            return db.query(
                QStringLiteral("SELECT p.Auftragsposition, p.ArtikelNr, a.ArtikelbezKurz, p.Menge, m.Mengeneinheit, p.ust, "
                               "p.Preis, p.PreisProeinheit, p.Rabatt FROM Auftragsposition p JOIN Auftragskopf k ON "
                               "k.Mandant = p.Mandant AND k.AuftragsNr = p.AuftragsNr AND k.AuftragsJahr = p.AuftragsJahr "
                               "LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr LEFT JOIN "
                               "Mengeneinheiten m ON m.Mandant = p.Mandant AND m.MengeneinheitID = p.MengeneinheitID WHERE "
                               "p.Mandant = ? AND k.KundenID = ? AND k.StandortID = ? AND p.AuftragsNr = ? AND "
                               "p.AuftragsJahr = ? ORDER BY p.Auftragsposition"),
                { p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("KundenID")), p.int32(QStringLiteral("StandortID")),
                    p.integer(QStringLiteral("AuftragsNr")), p.int32(QStringLiteral("Auftragsjahr")) });
        });
}

// Runs the unit version as a transaction of its own. Everything captured is either constant or set
// anew in each run, so repeating the lambda is harmless to the caller's sale.
modAuftrag::Positionsergebnis PositionSchreiben(const Session& session, db::Database& db, const Verkauf& v, qint32 position,
    const modAuftrag::Position& pos, Verkauf& neu, Schritt* schritt)
{
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return PositionSchreiben(session, unit, v, position, pos, neu, schritt); });
}

// The head is held before the delete, so a sale that an order window has opened meanwhile is
// refused with VerkaufVergeben.
bool PositionLoeschen(db::Database& db, const Verkauf& v, qint32 position, const QString& artikelNr)
{
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
        VerkaufHalten(unit, v);
        return modAuftrag::PositionLoeschen(unit, v.auftrag(), position, artikelNr);
    });
}

namespace {

// Expects client, number and year bound first, in this order. It already contains WHERE, so
// further conditions must be added with AND and their values after these three.
const QString kSchluessel = QStringLiteral(" WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?");

// While the order may still be reserved for (no packing slip), its head held; else 57.
void aenderbar(db::UnitOfWork& unit, const Verkauf& v)
{
    // A sale without a head is refused before the database is asked.
    if (!v.kopfAngelegt() || !modVerkauf::ReservierungAenderbar(unit, v.mandant, v.nummer, v.jahr))
        throw modAuftrag::Auftragsfehler(
            modVerkauf::kReservierungNichtMehr, QStringLiteral("The sale has a packing slip or is gone."));
}

// The sale's positions, held, with what their reservation rows of the article hold.
struct Stand {
    qint32 position = 0;
    QString artikelNr;
    qint32 lagerID = 0;
    // reserviert leaves out the rows marked NRArtikelJN, so it can be compared directly with the
    // ordered quantity.
    Decimal menge, liefermenge, reserviert;
    // The highest number among all reservation rows, marked ones included; 0 when there are none.
    qint32 letzteReservierung = 0;
};
QList<Stand> staende(db::UnitOfWork& unit, const Verkauf& v)
{
    QList<Stand> out;
    const QVariantList key { v.mandant, v.nummer, v.jahr };
    for (const db::Row p : unit.query(QStringLiteral("SELECT Auftragsposition, ArtikelNr, VersandLagerID, Menge, Liefermenge "
                                                     "FROM Auftragsposition")
                 + kSchluessel + QStringLiteral(" ORDER BY Auftragsposition") + unit.db().dialect().forUpdate(),
             key)) {
        Stand s;
        s.position = qint32(p.integer(QStringLiteral("Auftragsposition")));
        s.artikelNr = p.text(QStringLiteral("ArtikelNr"));
        s.lagerID = qint32(p.integer(QStringLiteral("VersandLagerID")));
        s.menge = p.decimal(QStringLiteral("Menge"));
        s.liefermenge = p.decimal(QStringLiteral("Liefermenge"));
        for (const db::Row r :
            unit.query(QStringLiteral("SELECT Reservierposition, Menge, NRArtikelJN FROM AuftragsReservierungen") + kSchluessel
                    + QStringLiteral(" AND Auftragsposition = ?"),
                { v.mandant, v.nummer, v.jahr, s.position })) {
            // The number is taken before the marked rows are filtered out, because they use up
            // numbers as well. A normal row 1 and a marked row 2, each with quantity 4, give
            // reserviert 4 and letzteReservierung 2, so the next row becomes 3 and does not
            // collide.
            s.letzteReservierung = qMax(s.letzteReservierung, qint32(r.integer(QStringLiteral("Reservierposition"))));
            if (!r.boolean(QStringLiteral("NRArtikelJN")))
                s.reserviert += r.decimal(QStringLiteral("Menge"));
        }
        out.append(s);
    }
    return out;
}

} // namespace

// Reserves only what is missing per position, so a second call adds to existing reservations
// instead of repeating them. With 10 sold, 2 delivered and 3 reserved, 8 are open and 5 are
// requested. If only 4 can be had, the position is reported in knapp with 8 wanted and 7 reserved.
// A shortage is a result, not an error; the caller decides how to go on.
Reservierungsstand Reservieren(const Session& session, db::Database& db, const Verkauf& v)
{
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
        aenderbar(unit, v);
        Reservierungsstand stand;
        for (const Stand& s : staende(unit, v)) {
            // What is already delivered needs no reservation; a fully delivered position counts in
            // neither total.
            const Decimal offen = s.menge - s.liefermenge;
            if (offen <= Decimal())
                continue;
            stand.verkauft += offen;
            stand.reserviert += s.reserviert;
            const Decimal fehlt = offen - s.reserviert;
            if (fehlt <= Decimal())
                continue;
            qint32 nummer = s.letzteReservierung + 1;
            // Returns the quantity actually reserved, which may be less than requested.
            const Decimal dazu = modVerkauf::ReservierungErstellen(session, unit, v.mandant, v.standortID, v.nummer, v.jahr,
                s.position, s.lagerID, false, s.artikelNr, fehlt, nummer);
            stand.reserviert += dazu;
            if (s.reserviert + dazu < offen) {
                Fehlmenge f { s.position, s.artikelNr, {}, {}, offen, s.reserviert + dazu };
                // The names are read only for a short position, since only the shortage message
                // needs them.
                const db::RowSet name = unit.query(
                    QStringLiteral("SELECT a.ArtikelbezKurz, m.Mengeneinheit FROM Auftragsposition p LEFT JOIN Artikelstamm a ON "
                                   "a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr LEFT JOIN Mengeneinheiten m ON "
                                   "m.Mandant = p.Mandant AND m.MengeneinheitID = p.MengeneinheitID WHERE p.Mandant = ? AND "
                                   "p.AuftragsNr = ? AND p.AuftragsJahr = ? AND p.Auftragsposition = ?"),
                    { v.mandant, v.nummer, v.jahr, s.position });
                if (!name.isEmpty()) {
                    f.bezeichnung = name.first().text(QStringLiteral("ArtikelbezKurz")).trimmed();
                    f.einheit = name.first().text(QStringLiteral("Mengeneinheit")).trimmed();
                }
                stand.knapp.append(f);
            }
        }
        // The total includes earlier reservations, so it is zero only when the sale holds nothing
        // at all. Then the unit's writes are undone, while the shortages are still returned.
        if (stand.reserviert.isZero())
            unit.rollback();
        return stand;
    });
}

// Meant to follow Reservieren: called without any reservation, it would delete every position that
// has no delivery. Of 10 ordered with none delivered, 7 reserved cuts the position and 0 reserved
// deletes it. With 2 delivered and 0 reserved the position stays and is shortened.
void AufReserviertesKuerzen(const Session& session, db::Database& db, const Verkauf& v)
{
    db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
        aenderbar(unit, v);
        for (const Stand& s : staende(unit, v)) {
            if (s.liefermenge + s.reserviert >= s.menge)
                continue;
            if ((s.liefermenge + s.reserviert).isZero())
                modAuftrag::PositionLoeschen(unit, v.auftrag(), s.position, s.artikelNr);
            else
                modAuftrag::MengeAufReserviertesKuerzen(session, unit, v.auftrag(), s.position);
        }
    });
}

void ReservierungAufheben(const Session& session, db::Database& db, const Verkauf& v)
{
    db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
        aenderbar(unit, v);
        // Any result other than 0 means the reservation could not be removed. Throwing here keeps
        // the flags below from being cleared while reservations still exist.
        if (modVerkauf::AuftragReservierungLoeschen(session, unit, v.mandant, v.nummer, v.jahr) != 0)
            throw modAuftrag::Auftragsfehler(
                modVerkauf::kReservierungNichtMehr, QStringLiteral("The sale has a packing slip or is gone."));
        unit.exec(QStringLiteral("UPDATE Auftragsposition SET ReserviertJN = 0, NRReserviertJN = 0") + kSchluessel,
            { v.mandant, v.nummer, v.jahr });
    });
}

// Tells how far an unfinished sale got. The limits are tested in rising order: below the delivery
// note it answers NurPackschein, from there to below the invoice NurLieferschein. Statuses before
// the packing slip also give the first answer, so ask only once the chain has created one. No
// value means either billed or no longer there.
std::optional<qint32> Haltemeldung(db::Database& db, const Verkauf& v)
{
    const QVariant status = db.scalar(
        QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?"),
        { v.mandant, v.nummer, v.jahr });
    if (status.isNull())
        return std::nullopt;
    using sales::Verkaufsstatus;
    const qint64 s = status.toLongLong();
    if (s < services::document::wert(Verkaufsstatus::LieferscheinErstellt))
        return Meldung::NurPackschein;
    if (s < services::document::wert(Verkaufsstatus::Berechnet))
        return Meldung::NurLieferschein;
    return std::nullopt;
}

} // namespace tarvik::sales::modKasse
