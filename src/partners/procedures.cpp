/*
 * Registers the procedures behind the partner windows and gives the printing side the column lists
 * and joins for the partners in a document head. registerProcedures is the way in: it sets the
 * existence check for number ranges, registers the organisation part and the report sources, then
 * adds each procedure with its parameters and a handler. Handlers that read return the rows of a
 * query or a partner module. Handlers that write open a db::UnitOfWork, throw a db::Refusal when a
 * rule is not met, and return an empty set after the commit.
 */
#include "partners/procedures.h"

#include "db/Database.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "partners/modAussendienst.h"
#include "partners/modKundenpreislisten.h"
#include "partners/organisation/procedures.h"
#include "printing/commands/Common.h"

namespace tarvik::partners {

namespace {

const QString kOwner = QStringLiteral("partners");
// zrp_KundenpreislisteZuordnen: a locked list assigned anew, a customer that does not exist.
constexpr qint32 kMeldungListeGesperrt = 1485;
constexpr qint32 kMeldungKundeFehlt = 1486;

// The contacts of one customer or supplier: `table` holds them under the owner's `keyColumn`.
db::RowSet ansprechpartner(db::Database& db, const char* table, const char* keyColumn, qint32 mandant, const QVariant& key)
{
    // A table or column name cannot be bound to a question mark, so both go into the text through
    // arg() and have to be literals from the code, as they are with both callers here. The values
    // stay bound parameters; key is a QVariant because a customer is found by a number and a
    // supplier by a text.
    return db.query(QStringLiteral("SELECT AnsprechpartnerID, Name1, Namenszusatz, Telefon, Telefax, SperreJN FROM %1 "
                                   "WHERE Mandant = ? AND %2 = ? ORDER BY AnsprechpartnerID")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(keyColumn)),
        { mandant, key });
}

// The first row of a query, none when it has none.
std::optional<db::RowSet> ersteZeile(db::Database& db, const QString& sql, const QVariantList& params)
{
    // The set is handed on whole, not cut down to one row, so the reader takes its first row;
    // where several can match, the query's ORDER BY decides which one that is. An empty set
    // becomes nullopt.
    db::RowSet rows = db.query(sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows;
}

// What the printed document heads read of the partners: the client company with its bank, the
// customer (salutation and the order's delivery address), the supplier and the carrier.
void registerReportSources(db::ProcedureRegistry& registry)
{
    namespace pc = printing::commands;
    pc::ReportSources sources;
    // The %1 stays open here for the name of the document head, which must have Mandant, KundenID
    // and LieferadresseKundeID. Anreden is joined through k and so has to follow Kunden. LEFT JOIN
    // keeps the head when there is no delivery address; the KL columns are then null. The aliases
    // are a contract with the label patterns in Berichtsbindungen.cpp, such as {KPlz} {KOrt} or
    // {KLName1}: renaming one here means renaming it there.
    const pc::HeadSource kunde { QStringLiteral(
                                     "k.KundenID, kan.Anrede AS KAnrede, k.Name1 AS KName1, k.Namenszusatz AS KNamenszusatz, "
                                     "k.Strasse AS KStrasse, k.PLZ AS KPlz, k.ORT AS KOrt, k.SpracheID AS KSpracheID, "
                                     "k.WaehrungsID AS KWaehrungsID, k.DokumentenCode AS KDokumentenCode, k.PWDDokumente, "
                                     "k.AnzahlAuftragsbestaetigung, k.AnzahlPackschein, k.AnzahlLieferschein, k.AnzahlRechnung, "
                                     "kl.Name1 AS KLName1, kl.Namenszusatz AS KLNamenszusatz, kl.Strasse AS KLStrasse, "
                                     "kl.PLZ AS KLPLZ, kl.ORT AS KLOrt"),
        QStringLiteral(" LEFT JOIN Kunden k ON k.Mandant = %1.Mandant AND k.KundenID = %1.KundenID"
                       " LEFT JOIN Anreden kan ON kan.Mandant = k.Mandant AND kan.AnredeID = k.AnredeID"
                       " LEFT JOIN KundenLieferadressen kl ON kl.Mandant = %1.Mandant"
                       " AND kl.LieferadressID = %1.LieferadresseKundeID") };
    sources.partners[pc::Partner::Customer] = kunde;
    // Both kinds of customer document read the same columns, address and delivery address
    // together; which of the two is printed as recipient is settled when the labels are bound.
    sources.partners[pc::Partner::CustomerDeliveredTo] = kunde;
    sources.partners[pc::Partner::Supplier]
        = { QStringLiteral("l.Name1 AS LName1, l.Strasse AS LStrasse, l.PLZ AS LPLZ, l.ORT AS LOrt, l.SpracheID, "
                           "l.WaehrungsID, l.DokumentenCode"),
              QStringLiteral(" LEFT JOIN Lieferanten l ON l.Mandant = %1.Mandant AND l.LieferantID = %1.LieferantID") };
    // The carrier is matched by TourSpeditionID alone, without the client company that the other
    // joins also compare.
    sources.carrier = { QStringLiteral("ts.Name1 AS TSName1, ts.Namenszusatz AS TSNamenszusatz"),
        QStringLiteral(" LEFT JOIN TourSpeditionen ts ON ts.TourSpeditionID = %1.TourSpeditionID") };
    sources.client = [](db::Database& db, qint64 mandant) {
        return ersteZeile(db,
            QStringLiteral("SELECT m.Name1, m.Namenszusatz, m.Strasse, m.PLZ, m.ORT, m.Telefon1, m.Telefax1, "
                           "m.Email, m.Internet, m.Logo, m.SpracheID, m.WaehrungsID, m.UStIdNr, m.Steuernummer, an.Anrede "
                           "FROM Mandantenstamm m LEFT JOIN Anreden an ON an.Mandant = m.Mandant "
                           "AND an.AnredeID = m.AnredeID WHERE m.Mandant = ?"),
            { mandant });
    };
    // A client company's own accounts carry Art M and the company's number as ID, which is why
    // mandant is bound twice. Locked accounts are left out and the lowest BankID comes first: with
    // accounts 1 (locked), 2 and 5, the first row is 2.
    sources.clientBank = [](db::Database& db, qint64 mandant) {
        return ersteZeile(db,
            QStringLiteral("SELECT BankName, IBAN, BIC FROM Bankenstamm WHERE Mandant = ? AND Art = ? "
                           "AND ID = ? AND SperreJN = 0 ORDER BY BankID"),
            { mandant, QStringLiteral("M"), mandant });
    };
    pc::registerReportSources(registry, sources);
}

} // namespace

// Parameters are declared with a leading @ and read from p without it. The third entry of a
// declaration is its default, as the 0 of @Prioritaet, and the fourth names a table column. The
// handlers capture nothing and work on the database and parameters of the call, so they do not
// depend on anything that lives in this function.
void registerProcedures(db::ProcedureRegistry& registry)
{
    // The client companies whose number ranges zrp_SchreibeNaechsteNummer writes.
    registry.part<db::NumberRanges::ClientCompanies>().exists = [](db::Database& db, qint32 mandant) {
        // SELECT 1 gives a value only where the company has a row, so a null result is read as not
        // existing.
        return !db::values::isNull(db.scalar(QStringLiteral("SELECT 1 FROM Mandantenstamm WHERE Mandant = ?"), { mandant }));
    };
    using db::ParamDecl;
    organisation::registerProcedures(registry);
    registerReportSources(registry);
    // The bank of a bank code in a country: BIC and short name.
    registry.add(kOwner, QStringLiteral("zrp_BankInfo"),
        { { QStringLiteral("@LandID"), QMetaType::Int }, { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@BLZ"), QMetaType::QString, {}, QStringLiteral("Bankleitzahlen.BLZ") } },
        [](db::Database& db, const db::Params& p) {
            // The bank code is trimmed before the comparison, so blanks typed around it do not
            // hide the bank. Where more than one row matches, BLZID keeps their order fixed.
            return db.query(QStringLiteral("SELECT BIC, BezeichnungKurz FROM Bankleitzahlen WHERE LandID = ? AND BLZ = ? "
                                           "ORDER BY BLZID"),
                { p.integer(QStringLiteral("LandID")), p.text(QStringLiteral("BLZ")).trimmed() });
        });

    // The accounts of one owner: client company "M", customer "K", supplier "L".
    registry.add(kOwner, QStringLiteral("zrp_BankenAnzeigen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@Art"), QMetaType::QString, {}, QStringLiteral("Bankenstamm.Art") },
            { QStringLiteral("@ID"), QMetaType::Int, {}, QStringLiteral("Bankenstamm.ID") } },
        [](db::Database& db, const db::Params& p) {
            // Locked accounts are listed too, with SperreJN for the caller to tell them apart,
            // unlike the bank for the printed head, which must be unlocked.
            return db.query(QStringLiteral("SELECT BankID, IBAN, BankName, Kontoinhaber, BIC, SperreJN FROM Bankenstamm "
                                           "WHERE Mandant = ? AND Art = ? AND ID = ? ORDER BY BankID"),
                { p.int32(QStringLiteral("Mandant")), p.text(QStringLiteral("Art")), p.int32(QStringLiteral("ID")) });
        });

    registry.add(kOwner, QStringLiteral("zrp_KundenAnsprechpartnerAnzeigen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@KundenID"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return ansprechpartner(
                db, "AnsprechpartnerKunde", "KundenID", p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("KundenID")));
        });
    // The supplier's key is a text.
    registry.add(kOwner, QStringLiteral("zrp_LieferantenAnsprechpartnerAnzeigen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@LieferantID"), QMetaType::QString, {}, QStringLiteral("Lieferanten.LieferantID") } },
        [](db::Database& db, const db::Params& p) {
            return ansprechpartner(db, "AnsprechpartnerLieferant", "LieferantID", p.int32(QStringLiteral("Mandant")),
                p.text(QStringLiteral("LieferantID")).trimmed());
        });

    // The client company's price lists a customer can be given: the plain lists or the
    // natural-discount lists, locked ones left out.
    registry.add(kOwner, QStringLiteral("zrp_AllePreislistenAnzeigen"),
        { { QStringLiteral("@bolNaturalJN"), QMetaType::Bool }, { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return modKundenpreislisten::Verfuegbar(
                db, p.int32(QStringLiteral("Mandant")), p.boolean(QStringLiteral("bolNaturalJN")));
        });
    // Price lists of a customer.
    registry.add(kOwner, QStringLiteral("zrp_KundenpreislisteAnzeigen"),
        { { QStringLiteral("@bolNaturalJN"), QMetaType::Bool }, { QStringLiteral("@KundenID"), QMetaType::Int },
            { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return modKundenpreislisten::Zugeordnet(db, p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("KundenID")),
                p.boolean(QStringLiteral("bolNaturalJN")));
        });
    // Assigns a price list to a customer and, on request, sets its priority. Both refusals come
    // before the first write, so a call refused by them has changed nothing.
    registry.add(kOwner, QStringLiteral("zrp_KundenpreislisteZuordnen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@KundenID"), QMetaType::Int },
            { QStringLiteral("@PreislisteID"), QMetaType::Int }, { QStringLiteral("@Prioritaet"), QMetaType::Int, 0 },
            { QStringLiteral("@Anwender"), QMetaType::QString, {}, QStringLiteral("KundenPreislisten.Anwender") } },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            const qint32 mandant = p.int32(QStringLiteral("Mandant"));
            const qint32 kunde = p.int32(QStringLiteral("KundenID"));
            const qint32 liste = p.int32(QStringLiteral("PreislisteID"));
            const QString anwender = p.text(QStringLiteral("Anwender"));
            // What the customer window offers: a customer that exists, and a list not locked
            // unless the customer has it already (its priority then changes).
            if (db::values::isNull(
                    unit.scalar(QStringLiteral("SELECT 1 FROM Kunden WHERE Mandant = ? AND KundenID = ?"), { mandant, kunde })))
                throw db::Refusal(kMeldungKundeFehlt,
                    QStringLiteral("zrp_KundenpreislisteZuordnen: customer %1 does not exist for client company %2.")
                        .arg(kunde)
                        .arg(mandant));
            // Null stands for a list that has no row or a SperreJN without a value; neither counts
            // as locked, and the call goes on to Zuordnen.
            const QVariant gesperrt
                = unit.scalar(QStringLiteral("SELECT SperreJN FROM Preislistenkopf WHERE Mandant = ? AND PreislisteID = ?"),
                    { mandant, liste });
            // The second look-up runs only for a locked list. Say list 7 has SperreJN = 1: a
            // customer without it is refused with 1485, a customer who already has it passes and
            // can be given a new priority.
            if (!db::values::isNull(gesperrt) && db::values::integer(gesperrt) != 0
                && db::values::isNull(unit.scalar(QStringLiteral("SELECT 1 FROM KundenPreislisten WHERE Mandant = ? AND "
                                                                 "KundenID = ? AND PreislisteID = ?"),
                    { mandant, kunde, liste })))
                throw db::Refusal(
                    kMeldungListeGesperrt, QStringLiteral("zrp_KundenpreislisteZuordnen: price list %1 is locked.").arg(liste));
            modKundenpreislisten::Zuordnen(unit, mandant, kunde, liste, anwender);
            // Without @Prioritaet the default 0 applies, and 0 or a negative number skips this
            // step; a 3 is set as 3. The assignment above comes first, so that there is a row to
            // carry the priority.
            if (const qint32 prio = p.int32(QStringLiteral("Prioritaet")); prio > 0)
                modKundenpreislisten::PrioritaetSetzen(unit, mandant, kunde, liste, prio, anwender);
            unit.commit();
            return db::RowSet();
        });
    registry.add(kOwner, QStringLiteral("zrp_KundenpreislisteZuordnenDELETE"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@KundenID"), QMetaType::Int },
            { QStringLiteral("@PreislisteID"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            // Entfernen reports by its return value whether the customer had the list. False
            // becomes a refusal before the commit, so that removing an assignment that is not
            // there does not pass as success.
            if (!modKundenpreislisten::Entfernen(unit, p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("KundenID")),
                    p.int32(QStringLiteral("PreislisteID"))))
                throw db::Refusal(modKundenpreislisten::kMeldungNichtZugeordnet,
                    QStringLiteral("zrp_KundenpreislisteZuordnenDELETE: price list %1 is not assigned to customer %2.")
                        .arg(p.int32(QStringLiteral("PreislisteID")))
                        .arg(p.int32(QStringLiteral("KundenID"))));
            unit.commit();
            return db::RowSet();
        });

    // Scales of a representative.
    registry.add(kOwner, QStringLiteral("zrp_AussendienstStaffelAnzeigen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@AussendienstID"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return modAussendienst::Anzeigen(db, p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("AussendienstID")));
        });
    registry.add(kOwner, QStringLiteral("zrp_AussendienstStaffelLoeschen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@AussendienstID"), QMetaType::Int },
            { QStringLiteral("@KundenID"), QMetaType::Int }, { QStringLiteral("@AbUmsatz"), QMetaType::Double } },
        [](db::Database& db, const db::Params& p) {
            // AbUmsatz helps to identify the step, beside representative and customer, so a call
            // without it could not say which one to delete. Absent and null are both turned down
            // before the unit opens; an amount of 0 is a value and goes through.
            if (!p.has(QStringLiteral("AbUmsatz")) || db::values::isNull(p.value(QStringLiteral("AbUmsatz"))))
                throw db::ParameterError(
                    QStringLiteral("Procedure zrp_AussendienstStaffelLoeschen: parameter @AbUmsatz needs an amount."));
            db::UnitOfWork unit(db);
            if (!modAussendienst::Entfernen(unit, p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("AussendienstID")),
                    p.int32(QStringLiteral("KundenID")), p.decimal(QStringLiteral("AbUmsatz"))))
                throw db::Refusal(modAussendienst::kMeldungStufeFehlt,
                    QStringLiteral("zrp_AussendienstStaffelLoeschen: the representative has no such step for this customer."));
            unit.commit();
            return db::RowSet();
        });
}

} // namespace tarvik::partners
