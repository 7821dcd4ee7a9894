#include "sales/kontrolle/modAuftragskontrolle.h"

#include "db/Database.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/modVerkauf.h"
#include "services/document/Verarbeitungsstatus.h"

namespace tarvik::sales::modAuftragskontrolle {

using services::document::Verkaufsstatus;
using services::document::wert;

Bearbeitung BearbeitenPruefen(qint32 status)
{
    if (status >= wert(Verkaufsstatus::PackscheinErstellt))
        return Bearbeitung::Gesperrt;
    if (status == wert(Verkaufsstatus::Erfasst) || status == wert(Verkaufsstatus::AuftragsbestaetigungGedruckt))
        return Bearbeitung::Oeffnen;
    if (status == wert(Verkaufsstatus::Freigegeben) || status == 30 || status == wert(Verkaufsstatus::Geoeffnet))
        return Bearbeitung::Fragen;
    return Bearbeitung::Nichts;
}

std::optional<qint32> Sperrmeldung(Schritt schritt, qint32 status)
{
    switch (schritt) {
    case Schritt::Freigeben:
        return status > 30 ? std::optional(Meldung::Gesperrt) : std::nullopt;
    case Schritt::Stornieren:
        return status >= wert(Verkaufsstatus::AuftragsbestaetigungGedruckt) ? std::optional(Meldung::StornoGesperrt)
                                                                            : std::nullopt;
    case Schritt::Drucken:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<qint32> Zielstatus(Schritt schritt, qint32 status)
{
    if (Sperrmeldung(schritt, status))
        return std::nullopt;
    switch (schritt) {
    case Schritt::Freigeben:
        return wert(Verkaufsstatus::Freigegeben);
    case Schritt::Stornieren:
        return wert(Verkaufsstatus::Storniert);
    case Schritt::Drucken:
        return status < wert(Verkaufsstatus::AuftragsbestaetigungGedruckt)
            ? std::optional(wert(Verkaufsstatus::AuftragsbestaetigungGedruckt))
            : std::nullopt;
    }
    return std::nullopt;
}

Ergebnis StatusAendern(const Session& session, db::UnitOfWork& unit, const services::frame::DocumentKey& key, Schritt schritt)
{
    QString wo = QStringLiteral(" WHERE Mandant = ? AND StandortID = ? AND AuftragsNr = ? AND AuftragsJahr = ?");
    QVariantList schluessel { key.mandant, key.standort, key.nummer, key.jahr };
    if (key.partner.isValid() && !key.partner.toString().isEmpty()) {
        wo += QStringLiteral(" AND KundenID = ?");
        schluessel << key.partner.toInt();
    }
    const db::RowSet kopf = unit.query(
        QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf") + wo + unit.db().dialect().forUpdate(), schluessel);
    Ergebnis r;
    if (kopf.isEmpty())
        return r;
    r.status = qint32(kopf.first().integer(QStringLiteral("Verarbeitungsstatus")));
    if (const std::optional<qint32> m = Sperrmeldung(schritt, r.status)) {
        r.ausgang = Ergebnis::Ausgang::Gesperrt;
        r.meldung = *m;
        return r;
    }
    const std::optional<qint32> ziel = Zielstatus(schritt, r.status);
    if (!ziel) {
        r.ausgang = Ergebnis::Ausgang::Unveraendert;
        return r;
    }
    if (schritt == Schritt::Stornieren) {
        modVerkauf::AuftragStorno(session, unit, key.mandant, key.standort, key.nummer, key.jahr);
    } else {
        QVariantList p { *ziel };
        p << schluessel << r.status;
        unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = ?") + wo
                + QStringLiteral(" AND Verarbeitungsstatus = ?"),
            p);
        unit.exec(QStringLiteral("UPDATE Auftragsposition SET Verarbeitungsstatus = ? WHERE Mandant = ? AND AuftragsNr = ? "
                                 "AND AuftragsJahr = ?"),
            { *ziel, key.mandant, key.nummer, key.jahr });
    }
    r.ausgang = Ergebnis::Ausgang::Geaendert;
    return r;
}

} // namespace tarvik::sales::modAuftragskontrolle
