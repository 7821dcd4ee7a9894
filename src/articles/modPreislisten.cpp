#include "articles/modPreislisten.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "services/modTextkonvertierung.h"

#include <QDateTime>

namespace tarvik::articles {

namespace {

QString benutzer(const Session& session)
{
    return services::modSprache::TextZuDatenbank(session, session.strAnwender);
}

QVariant grund(const services::frame::ChangeReason& reason)
{
    return reason.kind == services::frame::ChangeReason::Kind::Chosen ? QVariant(reason.id) : QVariant();
}

QVariantList positionWerte(const PositionSchluessel& k)
{
    return { k.mandant, k.preislisteID, k.artikelNr, zahlWert(k.abMenge), zahlWert(k.bisMenge) };
}

} // namespace

namespace modPreislisten {

namespace {
const QString kPositionWo
    = QStringLiteral(" WHERE Mandant = ? AND PreislisteID = ? AND ArtikelNr = ? AND AbMenge = ? AND BisMenge = ?");
}

Zeilenschreibung PositionSchreiben(Session& session, db::Database& db, const PositionSchluessel& key, const Decimal& preis,
    const Decimal& rabatt, const services::frame::ChangeReason& reason, bool immerNeu)
{
    BereichPruefen(key.abMenge, key.bisMenge);
    const QDateTime now = QDateTime::currentDateTime();
    db::UnitOfWork unit(db);
    qint64 geaendert = 0;
    if (!immerNeu) {
        geaendert = unit.exec(QStringLiteral("UPDATE Preislistenposition SET Preis = ?, Rabatt = ?, DatumAenderung = ?, "
                                             "AenderungsAnwender = ?, AenderungsgrundID = ?")
                + kPositionWo,
            QVariantList { zahlWert(preis), zahlWert(rabatt), now, benutzer(session), grund(reason) } + positionWerte(key));
    }
    if (geaendert == 0) {
        unit.exec(QStringLiteral("INSERT INTO Preislistenposition (Mandant, PreislisteID, ArtikelNr, AbMenge, BisMenge, "
                                 "Preis, Rabatt, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            positionWerte(key) + QVariantList { zahlWert(preis), zahlWert(rabatt), now, benutzer(session) });
    }
    unit.commit();
    return geaendert == 0 ? Zeilenschreibung::Neu : Zeilenschreibung::Geaendert;
}

void PreislisteFreigeben(db::UnitOfWork& unit, qint32 mandant, qint64 preislisteID)
{
    // The customers' assignments name the list without a reference the database keeps; a list
    // still assigned is refused as the server refuses any row that others refer to.
    const qint64 zugeordnet = unit.scalar(QStringLiteral("SELECT COUNT(*) FROM KundenPreislisten WHERE Mandant = ? AND "
                                                         "PreislisteID = ?"),
                                      { mandant, preislisteID })
                                  .toLongLong();
    if (zugeordnet > 0)
        throw db::DbError(
            db::ErrorCategory::Integrity, QStringLiteral("The price list is still assigned to %1 customer(s).").arg(zugeordnet));
    unit.exec(
        QStringLiteral("DELETE FROM Preislistenposition WHERE Mandant = ? AND PreislisteID = ?"), { mandant, preislisteID });
}

} // namespace modPreislisten

} // namespace tarvik::articles
