#include "sales/modVerkauf.h"

#include "db/UnitOfWork.h"

namespace tarvik::sales::modVerkauf {

void ArtikelLetzterAuftrag(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, const QString& artikelNr,
    const Decimal& auftragswert, const Decimal& gewicht, qint32 rechnungswert)
{
    unit.exec(QStringLiteral("UPDATE ArtikelstammVerkauf SET LetzteAuftragsNr = ?, LetzterAuftragswert = ?, "
                             "LetzterRechnungswert = ?, Gewicht = ? WHERE Mandant = ? AND ArtikelNr = ?"),
        { auftragsNr, auftragswert.rounded(2, Rounding::HalfAwayFromZero), rechnungswert, gewicht.rounded(4, Rounding::HalfEven),
            mandant, artikelNr });
}

} // namespace tarvik::sales::modVerkauf
