/*
 * Supplies the contract list for one partner. registerProcedures stores a lambda under the
 * procedure name; when called, it picks the sales or the purchase query by @Art, and both share
 * one column list.
 */
#include "sales/kontrakte/modKontrakte.h"

#include "db/Database.h"
#include "db/Procedures.h"

namespace tarvik::sales::modKontrakte {

void registerProcedures(db::ProcedureRegistry& registry)
{
    // The contracts of one partner of a kind (1 purchase: @ID a supplier; 2 sales: @ID a customer),
    // with the quantity still open (Differenz).
    registry.add(QStringLiteral("sales"), QStringLiteral("zrp_mod_VK_Kontrakte"),
        { { QStringLiteral("@Art"), QMetaType::Short },
            { QStringLiteral("@ID"), QMetaType::QString, {}, QStringLiteral("Lieferanten.LieferantID") },
            { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            // A contract without a quantity counts as 0 here, so with 300 called off its Differenz
            // is -300.
            const QString spalten = QStringLiteral(
                "SELECT KontraktID, ArtikelNr, KontraktMenge, AbgerufeneMenge, COALESCE(KontraktMenge, 0) - AbgerufeneMenge AS "
                "Differenz, DatumAnlage, Anwender FROM Kontrakte WHERE Mandant = ? AND ");
            const qint32 mandant = p.int32(QStringLiteral("Mandant"));
            const QString id = p.text(QStringLiteral("ID")).trimmed();
            // Any kind other than 2 takes the purchase query below.
            if (p.int32(QStringLiteral("Art")) == 2) {
                bool ok = false;
                const qint32 kunde = id.toInt(&ok);
                // An ID that is not a number is bound as null; KundenID = NULL matches no row, so
                // the list comes back empty.
                return db.query(spalten + QStringLiteral("VerkaufJN = 1 AND KundenID = ? ORDER BY KontraktID"),
                    { mandant, ok ? QVariant(kunde) : QVariant() });
            }
            return db.query(spalten + QStringLiteral("EinkaufJN = 1 AND LieferantID = ? ORDER BY KontraktID"), { mandant, id });
        });
}

} // namespace tarvik::sales::modKontrakte
