#include "services/document/Verarbeitungsstatus.h"

#include "db/RowSet.h"
#include "db/UnitOfWork.h"

namespace tarvik::services::document {

namespace {

// The head's key as a condition; only the kind's own column names reach the statement.
QString wo(const Belegart& art, const frame::DocumentKey& key, QVariantList& params)
{
    QString sql = QStringLiteral(" WHERE Mandant = ? AND ") + art.nummer + QStringLiteral(" = ? AND ") + art.jahr
        + QStringLiteral(" = ?");
    params << key.mandant << key.nummer << key.jahr;
    if (key.standort != 0 && !art.standort.isEmpty()) {
        sql += QStringLiteral(" AND ") + art.standort + QStringLiteral(" = ?");
        params << key.standort;
    }
    if (key.partner.isValid() && !key.partner.isNull() && !art.partner.isEmpty()) {
        sql += QStringLiteral(" AND ") + art.partner + QStringLiteral(" = ?");
        params << key.partner;
    }
    return sql;
}

// Sets the status where the head still reads `erwartet`; true when it did.
bool wechseln(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key, qint32 erwartet, qint32 status)
{
    QVariantList params { status };
    QString sql = QStringLiteral("UPDATE ") + art.kopf + QStringLiteral(" SET Verarbeitungsstatus = ?") + wo(art, key, params)
        + QStringLiteral(" AND Verarbeitungsstatus = ?");
    params << erwartet;
    return unit.exec(sql, params) > 0;
}

} // namespace

const Belegart& Auftrag()
{
    static const Belegart art { QStringLiteral("Auftragskopf"), QStringLiteral("AuftragsNr"), QStringLiteral("AuftragsJahr"),
        QStringLiteral("StandortID"), QStringLiteral("KundenID"), wert(Verkaufsstatus::Geoeffnet), std::nullopt,
        QStringLiteral("Verkauf") };
    return art;
}

const Belegart& Angebot()
{
    static const Belegart art { QStringLiteral("Angebotskopf"), QStringLiteral("AngebotsNr"), QStringLiteral("AngebotsJahr"),
        QStringLiteral("StandortID"), QStringLiteral("InteressentenID"), wert(Angebotsstatus::Geoeffnet), std::nullopt,
        QStringLiteral("VerkaufAngebot") };
    return art;
}

const Belegart& Bestellung()
{
    static const Belegart art { QStringLiteral("Bestellkopf"), QStringLiteral("BestellNr"), QStringLiteral("Bestelljahr"),
        QStringLiteral("StandortID"), QStringLiteral("LieferantID"), wert(Bestellstatus::Geoeffnet), wert(Bestellstatus::Erfasst),
        QStringLiteral("Einkauf") };
    return art;
}

std::optional<qint32> Belegstatus(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT Verarbeitungsstatus FROM ") + art.kopf + wo(art, key, params);
    const db::RowSet rs = unit.query(sql, params);
    if (rs.isEmpty())
        return std::nullopt;
    return qint32(rs.first().integer(QStringLiteral("Verarbeitungsstatus")));
}

Oeffnung BelegOeffnen(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key)
{
    Oeffnung o;
    const std::optional<qint32> gelesen = Belegstatus(unit, art, key);
    if (!gelesen)
        return o;
    o.vorher = *gelesen;
    if (*gelesen == art.geoeffnet || !wechseln(unit, art, key, *gelesen, art.geoeffnet)) {
        // Open in another window, or moved on by another workstation since it was read.
        o.ergebnis = Oeffnung::Ergebnis::Gesperrt;
        return o;
    }
    o.ergebnis = Oeffnung::Ergebnis::Geoeffnet;
    return o;
}

bool BelegSchliessen(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key, const Oeffnung& oeffnung)
{
    if (!oeffnung.geoeffnet())
        return false;
    return wechseln(unit, art, key, art.geoeffnet, art.nachSchliessen.value_or(oeffnung.vorher));
}

} // namespace tarvik::services::document
