/*
 * Publishes the sales chain to callers that address it by procedure name: each entry pairs a
 * parameter list with a handler that gets the database and the bound values. Listings run one
 * SELECT, or build a row set from the chain's own routines, and return rows. The three writing
 * procedures open a unit of work, call the chain routine that holds the rules, turn a message
 * number other than 0 into a db::Refusal and otherwise commit and return an empty row set. The
 * small helpers at the top keep declarations and value lists short, and statements shared with the
 * chain's steps keep both reading the same data.
 */
#include "db/Procedures.h"

#include "core/Decimal.h"
#include "db/Database.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Kettenschritte.h"

#include <QDateTime>

namespace tarvik::sales::modVerkauf {

using namespace kette;

namespace {

// A call-off beyond what the contract still holds (zrp_mod_VK_KontraktKorrektur).
constexpr qint32 kMeldungKontraktUeberschritten = 1489;

// Parameters are declared with a leading "@" but read without it, in the same spelling otherwise.
// Spellings differ between procedures (Auftragsjahr and AuftragsJahr, bolNR and bolNr), so a
// handler has to follow its own declaration. Document numbers need LongLong in place of the Int
// default.
db::ParamDecl ganz(const char* name, QMetaType::Type type = QMetaType::Int, QVariant vorgabe = {})
{
    return { QString::fromLatin1(name), type, vorgabe };
}
// Declared as Double, yet the handlers fetch these quantities with p.decimal, so calculation and
// comparison are done in Decimal.
db::ParamDecl zahlParam(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::Double };
}
// Carries false as its default, so a call that leaves the flag out means the article itself and
// not its natural-rebate part.
db::ParamDecl jn(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::Bool, false };
}
// The fourth field ties the text parameter to the table column it is compared with; @Anwender of
// the contract correction does the same with its own column.
db::ParamDecl artikel(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") };
}
db::ParamDecl datum(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::QDateTime };
}
qint32 i32(const db::Params& p, const char* name)
{
    // Narrows to 32 bits. Use it for client company, site, year, position and status; order,
    // packing slip, delivery note and contract numbers go through i64, or a large number would be
    // cut.
    return qint32(p.integer(QString::fromLatin1(name)));
}
qint64 i64(const db::Params& p, const char* name)
{
    return p.integer(QString::fromLatin1(name));
}

// The delivery-note positions with their order position, unit and prices: what posting and
// invoicing read.
const QString kLieferscheinVerarbeiten = QStringLiteral(
    "SELECT ps.AuftragsNr, ps.AuftragsJahr, ps.Auftragsposition, l.PackscheinNr, l.PackscheinJahr, l.Packscheinposition, "
    "l.LieferscheinNr, l.LieferscheinJahr, l.Lieferscheinposition, l.BuchungsID, l.ArtikelNr, l.Liefermenge, "
    "ap.NRLiefermenge, l.NRArtikelJN, b.MengeneinheitID, ap.VersandLagerID, b.LagerbereichID, b.LagerzoneID, b.Stellplatz, "
    "b.Charge, b.Verfalldatum, b.AnbruchJN, ap.KontraktID, ap.PreisProeinheit, ap.PreisProEinheitID, ap.ust, ap.Preis, "
    "ap.NaturalPreis, ap.Rabatt, l.Verarbeitungsstatus, l.Liefertermin, art.ArtikelbezKurz, me.Mengeneinheit, lg.Lager, "
    "lb.Lagerbereich, lz.Lagerzone, b.Gewicht, pm.Packmittel, va.Verpackungsart FROM Lieferscheinposition l JOIN "
    "Packscheinposition ps ON ps.Mandant = l.Mandant AND "
    "ps.PackscheinNr = l.PackscheinNr AND ps.PackscheinJahr = l.PackscheinJahr AND ps.Packscheinposition = "
    "l.Packscheinposition JOIN Auftragsposition ap ON ap.Mandant = ps.Mandant AND ap.AuftragsNr = ps.AuftragsNr AND "
    "ap.AuftragsJahr = ps.AuftragsJahr AND ap.Auftragsposition = ps.Auftragsposition LEFT JOIN Buchungseinheiten b ON "
    "b.Mandant = l.Mandant AND b.BuchungsID = l.BuchungsID LEFT JOIN Artikelstamm art ON art.Mandant = l.Mandant AND "
    "art.ArtikelNr = l.ArtikelNr LEFT JOIN Mengeneinheiten me ON me.Mandant = ap.Mandant AND me.MengeneinheitID = "
    "ap.MengeneinheitID LEFT JOIN Lager lg ON lg.Mandant = b.Mandant AND lg.LagerID = b.LagerID LEFT JOIN Lagerbereiche lb ON "
    "lb.Mandant = b.Mandant AND lb.LagerID = b.LagerID AND lb.LagerbereichID = b.LagerbereichID LEFT JOIN Lagerzonen lz ON "
    "lz.Mandant = b.Mandant AND lz.LagerID = b.LagerID AND lz.LagerbereichID = b.LagerbereichID AND lz.LagerzoneID = "
    "b.LagerzoneID LEFT JOIN Packmittel pm ON pm.Mandant = b.Mandant AND pm.PackmittelID = b.PackartID LEFT JOIN "
    "Verpackungsarten va ON va.Mandant = b.Mandant AND va.VerpackungsartID = b.VerpackungsID WHERE l.Mandant = ? AND "
    "l.Standort = ? AND l.LieferscheinNr = ? "
    "AND l.LieferscheinJahr = ? AND l.Verarbeitungsstatus BETWEEN ? AND ? ORDER BY l.Lieferscheinposition");

const QString kOwner = QStringLiteral("sales");

QList<db::ParamDecl> auftragParams()
{
    return { ganz("@Mandant"), ganz("@KundenID"), ganz("@StandortID"), ganz("@AuftragsNr", QMetaType::LongLong),
        ganz("@Auftragsjahr") };
}

QVariantList auftragWerte(const db::Params& p)
{
    // The order of the values is the order of the question marks in kAuftragsPositionen. Changing
    // it here without changing the statement would bind, for example, the site as the customer
    // without an error, as both are integers.
    return { i32(p, "Mandant"), i32(p, "KundenID"), i32(p, "StandortID"), i64(p, "AuftragsNr"), i32(p, "Auftragsjahr") };
}

QList<db::ParamDecl> provisionParams()
{
    return { ganz("@Mandant"), ganz("@KundenID"), ganz("@AuftragsNr", QMetaType::LongLong), ganz("@AuftragsJahr"),
        ganz("@AussendienstID") };
}

} // namespace

// The handlers capture nothing: all they work with comes from the database and the parameters of
// the call. That keeps them valid after this function has returned.
void registerKettenProcedures(db::ProcedureRegistry& registry)
{
    // The order processing list: orders of a site by delivery date and status.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_Auftragskontrolle"),
        { ganz("@Mandant"), ganz("@StandortID"), datum("@LieferdatumVon"), datum("@LieferdatumBis"), ganz("@VAVon"),
            ganz("@VABis") },
        [](db::Database& db, const db::Params& p) {
            // The period is half open and made of whole days: times in the two parameters are
            // dropped and the end becomes midnight after the last day. From 3 March to 3 March
            // thus covers orders from 3 March 00:00 up to, but not including, 4 March 00:00.
            // Orders without a matching order type, shipping method or representative stay in the
            // list through the LEFT JOINs, while an order without its customer row drops out.
            return db.query(
                QStringLiteral("SELECT k.AuftragsNr, k.KundenID, c.Name1, c.Namenszusatz, c.Strasse, k.Bestelldatum, "
                               "k.Liefertermin, t.Auftragsart, v.Versandart, k.Verarbeitungsstatus, k.BestellNrKunde, "
                               "k.Anwender, k.DatumAnlage, k.AuftragsJahr, k.ProformarechnungJN, k.AussendienstID, "
                               "a.Provisionslauf FROM Auftragskopf k JOIN Kunden c ON "
                               "c.Mandant = k.Mandant AND c.KundenID = k.KundenID LEFT JOIN Auftragsarten t ON t.Mandant = "
                               "k.Mandant AND t.AuftragsartID = k.AuftragsartID LEFT JOIN Versandarten v ON v.Mandant = "
                               "k.Mandant AND v.VersandartID = k.VersandartID LEFT JOIN Aussendienst a ON a.Mandant = k.Mandant "
                               "AND a.AussendienstID = k.AussendienstID WHERE k.Mandant = ? AND k.StandortID = ? AND "
                               "k.Liefertermin >= ? AND k.Liefertermin < ? AND k.Verarbeitungsstatus BETWEEN ? AND ? ORDER BY "
                               "k.AuftragsJahr, k.AuftragsNr"),
                { i32(p, "Mandant"), i32(p, "StandortID"),
                    QDateTime(p.date(QStringLiteral("LieferdatumVon")).date(), QTime(0, 0)),
                    QDateTime(p.date(QStringLiteral("LieferdatumBis")).date().addDays(1), QTime(0, 0)), i32(p, "VAVon"),
                    i32(p, "VABis") });
        });

    // The order type and representative of an order in a status range.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_PackscheinKopf"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@KundenID"), ganz("@AuftragsNr", QMetaType::LongLong),
            ganz("@Auftragsjahr"), ganz("@VAVon", QMetaType::Int, 15), ganz("@VABis", QMetaType::Int, 35) },
        [](db::Database& db, const db::Params& p) {
            // The status condition is appended to the shared statement, so its two values must
            // come last, and kPackscheinKopf has to end inside its WHERE clause. Without @VAVon
            // and @VABis the range is 15 to 35, both ends included, the same range in which the
            // chain accepts an order.
            return db.query(kPackscheinKopf + QStringLiteral(" AND k.Verarbeitungsstatus BETWEEN ? AND ?"),
                { i32(p, "Mandant"), i32(p, "StandortID"), i32(p, "KundenID"), i64(p, "AuftragsNr"), i32(p, "Auftragsjahr"),
                    i32(p, "VAVon"), i32(p, "VABis") });
        });

    // The reservation rows of an order (position 0: all positions).
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ReservierungAnzeigen"),
        { ganz("@Mandant"), ganz("@AuftragsNr", QMetaType::LongLong), ganz("@Auftragsjahr"),
            ganz("@AuftragsPosition", QMetaType::Int, 0) },
        [](db::Database& db, const db::Params& p) {
            // The position is bound twice because a positional placeholder takes one value only
            // and the statement has two places for it.
            return db.query(kReservierungen,
                { i32(p, "Mandant"), i64(p, "AuftragsNr"), i32(p, "Auftragsjahr"), i32(p, "AuftragsPosition"),
                    i32(p, "AuftragsPosition") });
        });

    // The positions of an order with quantities, prices and reservation marks.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_AuftragsPositionenAnzeigen"), auftragParams(),
        [](db::Database& db, const db::Params& p) { return db.query(kAuftragsPositionen, auftragWerte(p)); });

    // The units the article (with @bolNR the natural-rebate article) of the order's positions
    // can be reserved on, in the order of use, with what each holds free.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_LGBuchungseinheitenReservieren"),
        auftragParams() << artikel("@ArtikelNr") << jn("@bolNR"), [](db::Database& db, const db::Params& p) {
            // Selects which column of a position is compared with the wanted article: its own
            // article number or that of its natural rebate. Only the comparison changes; both
            // numbers are returned in either case.
            const bool nr = p.boolean(QStringLiteral("bolNR"));
            const QString gesucht = p.text(QStringLiteral("ArtikelNr"));
            // appendRow below supplies its values by position, so the column names here and the
            // values there have to be changed together.
            db::RowSet out({ QStringLiteral("Auftragsposition"), QStringLiteral("ArtikelbezKurz"), QStringLiteral("Liefertermin"),
                QStringLiteral("ArtikelNr"), QStringLiteral("NaturalArtikelNr"), QStringLiteral("MoeglicheMenge"),
                QStringLiteral("BuchungsID") });
            for (const db::Row pos : db.query(kAuftragsPositionen, auftragWerte(p))) {
                if (pos.text(nr ? QStringLiteral("NaturalArtikelNr") : QStringLiteral("ArtikelNr")) != gesucht)
                    continue;
                // Each position looks in its own shipping warehouse. Nothing is reserved or
                // deducted between positions: if two positions want the same article from the same
                // warehouse, a unit with 10 free is listed with 10 under both, so the rows must
                // not be added up.
                for (const Einheit& e : Einheiten(db, i32(p, "Mandant"), i32(p, "StandortID"),
                         qint32(pos.integer(QStringLiteral("VersandLagerID"))), gesucht))
                    out.appendRow({ pos.value(QStringLiteral("Auftragsposition")), pos.value(QStringLiteral("ArtikelbezKurz")),
                        pos.value(QStringLiteral("Liefertermin")), pos.value(QStringLiteral("ArtikelNr")),
                        pos.value(QStringLiteral("NaturalArtikelNr")), e.moeglich, e.buchungsID });
            }
            return out;
        });

    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ReservierungKennzeichnen"),
        { ganz("@Mandant"), ganz("@AuftragsNr", QMetaType::LongLong), ganz("@AuftragsJahr"), ganz("@Auftragsposition"),
            jn("@bolNr") },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            // The routine answers 1413 when there are no reservation rows and 1497 when the
            // position does not exist. The number travels in the Refusal, and the throw leaves the
            // handler before the commit.
            if (const qint32 meldung = ReservierungKennzeichnen(unit, i32(p, "Mandant"), i64(p, "AuftragsNr"),
                    i32(p, "AuftragsJahr"), i32(p, "Auftragsposition"), p.boolean(QStringLiteral("bolNr")));
                meldung != 0)
                throw db::Refusal(meldung,
                    QStringLiteral("zrp_mod_VK_ReservierungKennzeichnen: order %1/%2 position %3 has no reservation rows.")
                        .arg(i64(p, "AuftragsNr"))
                        .arg(i32(p, "AuftragsJahr"))
                        .arg(i32(p, "Auftragsposition")));
            unit.commit();
            return db::RowSet();
        });

    // The positions of a packing slip, as the delivery note takes them.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_LieferscheinPositionen"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@PackscheinNr", QMetaType::LongLong), ganz("@PackscheinJahr") },
        [](db::Database& db, const db::Params& p) {
            // Takes the positions whatever their status and without testing whether a delivery
            // note exists already; that decision belongs to the delivery-note step.
            return db.query(
                QStringLiteral("SELECT Packscheinposition, ArtikelNr, Liefertermin, Packmenge, BuchungsID, NRArtikelJN FROM "
                               "Packscheinposition WHERE Mandant = ? AND StandortID = ? AND PackscheinNr = ? AND PackscheinJahr "
                               "= ? ORDER BY Packscheinposition"),
                { i32(p, "Mandant"), i32(p, "StandortID"), i64(p, "PackscheinNr"), i32(p, "PackscheinJahr") });
        });

    // The positions of a delivery note in a status range, with everything posting and
    // invoicing read (one listing for both).
    for (const auto& [name, bis] : { std::pair { "zrp_mod_VK_LieferscheinVerarbeitenPositionen", 200 },
             std::pair { "zrp_mod_VK_LieferscheinVerarbeitenRechnungsPos", 80 } })
        registry.add(kOwner, QString::fromLatin1(name),
            { ganz("@Mandant"), ganz("@StandortID"), ganz("@LieferscheinNr", QMetaType::LongLong), ganz("@LieferscheinJahr"),
                ganz("@VAVon", QMetaType::Int, 60), ganz("@VABis", QMetaType::Int, bis) },
            [](db::Database& db, const db::Params& p) {
                // One handler serves both names. They differ only in the default of @VABis, 200 or
                // 80, which is stored in the parameter declaration, so the handler needs no
                // knowledge of the name it was called by. A caller that passes the range itself
                // gets the same rows from either. Units, warehouses and article texts are LEFT
                // JOINed, so a position without a stock unit is still listed, with those columns
                // null.
                return db.query(kLieferscheinVerarbeiten,
                    { i32(p, "Mandant"), i32(p, "StandortID"), i64(p, "LieferscheinNr"), i32(p, "LieferscheinJahr"),
                        i32(p, "VAVon"), i32(p, "VABis") });
            });

    registry.add(kOwner, QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@AuftragsNr", QMetaType::LongLong), ganz("@AuftragsJahr"),
            ganz("@Auftragsposition"), zahlParam("@Menge"), zahlParam("@RechnungsMenge"), jn("@NRArtikel") },
        [](db::Database& db, const db::Params& p) {
            // The position is read under lock in this unit of work and changed in it too, so two
            // calls for the same position cannot both use up the same open quantity.
            db::UnitOfWork unit(db);
            Decimal offen;
            // The flag stands between the two quantities in this call, unlike in the parameter
            // list above. Both quantities are checked and added together, or neither is. With 10
            // ordered, 7 delivered and nothing on unposted delivery notes, a Menge of 4 would make
            // 11 and is refused with 54.
            const qint32 meldung = AuftragsPositionLiefermengeSetzen(unit, i32(p, "Mandant"), i64(p, "AuftragsNr"),
                i32(p, "AuftragsJahr"), i32(p, "Auftragsposition"), p.decimal(QStringLiteral("Menge")),
                p.boolean(QStringLiteral("NRArtikel")), p.decimal(QStringLiteral("RechnungsMenge")), &offen);
            // `offen` has a meaning only with message 54, whose text names the open quantity; for
            // the other messages an empty string goes along. The two quantities are filled in by
            // one arg call, so neither text is searched again for placeholders.
            if (meldung != 0)
                throw db::Refusal(meldung,
                    QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge: order %1/%2 position %3 takes no delivered "
                                   "quantity %4 and invoiced quantity %5.")
                        .arg(i64(p, "AuftragsNr"))
                        .arg(i32(p, "AuftragsJahr"))
                        .arg(i32(p, "Auftragsposition"))
                        .arg(p.decimal(QStringLiteral("Menge")).toString(),
                            p.decimal(QStringLiteral("RechnungsMenge")).toString()),
                    meldung == 54 ? offen.toString() : QString());
            unit.commit();
            return db::RowSet();
        });

    registry.add(kOwner, QStringLiteral("zrp_mod_VK_KontraktKorrektur"),
        { ganz("@Mandant"), ganz("@KontraktID", QMetaType::LongLong), zahlParam("@Menge"),
            { QStringLiteral("@Anwender"), QMetaType::QString, {}, QStringLiteral("Kontrakte.AenderungsAnwender") } },
        [](db::Database& db, const db::Params& p) {
            // Check, reading of the remainder and correction share this unit of work. The lock
            // taken by KontraktKorrekturPruefen therefore still holds when the quantity is added,
            // and no other call-off can use the remainder in between.
            db::UnitOfWork unit(db);
            // Called on its own, a call-off takes no more than the contract still holds (the
            // posting of a delivery note books what left the warehouse, whatever it was); checked
            // after the rules of every call-off (the contract there, the quantity in its column).
            const Decimal menge = p.decimal(QStringLiteral("Menge"));
            // A result other than 0 is not reported here: the block is skipped and
            // KontraktKorrektur below returns the message. So a missing contract (1412), a
            // called-off quantity below 0 (22) or one too large for its column (130) is told ahead
            // of 1489.
            if (KontraktKorrekturPruefen(unit, i32(p, "Mandant"), i64(p, "KontraktID"), menge) == 0) {
                const db::RowSet kontrakt = unit.query(
                    QStringLiteral("SELECT KontraktMenge, AbgerufeneMenge FROM Kontrakte WHERE Mandant = ? AND KontraktID = ?"),
                    { i32(p, "Mandant"), i64(p, "KontraktID") });
                // A contract whose KontraktMenge is null has no agreed quantity to compare with,
                // so the remainder is not tested and only the general rules apply.
                if (!kontrakt.isEmpty() && !kontrakt.first().isNull(QStringLiteral("KontraktMenge"))) {
                    const Decimal frei = kontrakt.first().decimal(QStringLiteral("KontraktMenge"))
                        - kontrakt.first().decimal(QStringLiteral("AbgerufeneMenge"));
                    // Calling off exactly the remainder is allowed. With KontraktMenge 100 and
                    // AbgerufeneMenge 80, `frei` is 20: a quantity of 20 passes, 21 is refused.
                    if (menge > frei)
                        throw db::Refusal(kMeldungKontraktUeberschritten,
                            QStringLiteral("zrp_mod_VK_KontraktKorrektur: contract %1 holds %2 more, not %3.")
                                .arg(i64(p, "KontraktID"))
                                .arg(frei.toString(), menge.toString()));
                }
            }
            // Does the writing, and is also where a failed check from above turns into a Refusal.
            // It has to run in every case in which the block above did not throw.
            if (const qint32 meldung = KontraktKorrektur(unit, i32(p, "Mandant"), i64(p, "KontraktID"),
                    p.decimal(QStringLiteral("Menge")), p.text(QStringLiteral("Anwender")));
                meldung != 0)
                throw db::Refusal(meldung,
                    QStringLiteral("zrp_mod_VK_KontraktKorrektur: contract %1 takes no quantity %2.")
                        .arg(i64(p, "KontraktID"))
                        .arg(p.decimal(QStringLiteral("Menge")).toString()));
            unit.commit();
            return db::RowSet();
        });

    registry.add(
        kOwner, QStringLiteral("zrp_mod_VK_ProvisionVorhanden"), provisionParams(), [](db::Database& db, const db::Params& p) {
            // COUNT gives exactly one row even when nothing matches, so a caller has to test
            // Anzahl and not whether the result is empty. The status is not part of the condition:
            // a settled commission row counts like a computed one.
            return db.query(
                QStringLiteral("SELECT COUNT(*) AS Anzahl FROM AussendienstProvisionen WHERE Mandant = ? AND KundenID "
                               "= ? AND AuftragsNr = ? AND AuftragsJahr = ? AND AussendienstID = ?"),
                { i32(p, "Mandant"), i32(p, "KundenID"), i64(p, "AuftragsNr"), i32(p, "AuftragsJahr"),
                    i32(p, "AussendienstID") });
        });

    // The representative's scale for the customer with the order's gross and net amounts
    // (Auftragssummen).
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ProvisionslaufSchreiben"), provisionParams(),
        [](db::Database& db, const db::Params& p) {
            // One row per step of the scale, with the order's two totals repeated in each. The
            // totals are put between the threshold and the rate, so the SELECT's columns 0, 1 and
            // 2 become columns 0, 1 and 4. No step is chosen here; a customer without a scale
            // gives an empty result.
            db::RowSet out({ QStringLiteral("BruttoJN"), QStringLiteral("AbUmsatz"), QStringLiteral("Bruttopreis"),
                QStringLiteral("Nettopreis"), QStringLiteral("ProvisionsSatz") });
            const services::document::Summen summen
                = Auftragssummen(db, i32(p, "Mandant"), i64(p, "AuftragsNr"), i32(p, "AuftragsJahr"));
            // The ascending order matters to whoever picks the step, since the highest threshold
            // reached wins: with thresholds 0, 1000 and 5000 and a base of 1200 it is the row of
            // 1000. BruttoJN in the row tells which total is its base.
            for (const db::Row s : db.query(QStringLiteral("SELECT BruttoJN, AbUmsatz, ProvisionsSatz FROM Aussendienststaffel "
                                                           "WHERE Mandant = ? AND AussendienstID = ? AND KundenID = ? ORDER BY "
                                                           "AbUmsatz"),
                     { i32(p, "Mandant"), i32(p, "AussendienstID"), i32(p, "KundenID") }))
                out.appendRow({ s.value(0), s.value(1), summen.brutto, summen.netto, s.value(2) });
            return out;
        });

    // A representative's commission rows for orders of a period.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ProvisionsÜbersicht"),
        { ganz("@Mandant"), ganz("@AussendienstID"), datum("@AuftragsdatumVon"), datum("@AuftragsdatumBis") },
        [](db::Database& db, const db::Params& p) {
            // The period applies to the order's Bestelldatum, not to the day the commission row
            // was written, and covers whole days up to midnight after the last one. Computed and
            // settled rows both appear, told apart by Verarbeitungsstatus. The joins to order and
            // customer are inner ones, so a commission row lacking either is left out.
            return db.query(
                QStringLiteral("SELECT ap.AuftragsNr, ap.AuftragsJahr, ap.KundenID, c.Name1, c.Strasse, c.PLZ, c.ORT, "
                               "ap.Provisionsbetrag, ap.ProvisionsSatz, ap.Verarbeitungsstatus, ap.DatumAnlage, ap.Anwender FROM "
                               "AussendienstProvisionen ap JOIN Auftragskopf k ON k.Mandant = ap.Mandant AND k.AuftragsNr = "
                               "ap.AuftragsNr AND k.AuftragsJahr = ap.AuftragsJahr JOIN Kunden c ON c.Mandant = ap.Mandant AND "
                               "c.KundenID = ap.KundenID WHERE ap.Mandant = ? AND ap.AussendienstID = ? AND k.Bestelldatum >= ? "
                               "AND k.Bestelldatum < ? ORDER BY ap.AuftragsJahr, ap.AuftragsNr"),
                { i32(p, "Mandant"), i32(p, "AussendienstID"),
                    QDateTime(p.date(QStringLiteral("AuftragsdatumVon")).date(), QTime(0, 0)),
                    QDateTime(p.date(QStringLiteral("AuftragsdatumBis")).date().addDays(1), QTime(0, 0)) });
        });
}

} // namespace tarvik::sales::modVerkauf
