/*
 * Decides what an order's status allows and moves orders between statuses. BearbeitenPruefen
 * judges the status its caller passes; StatusAendern reads the head again under a lock and puts
 * that status through Sperrmeldung and Zielstatus, which share the table kTore. A step that passes
 * both then writes: a cancellation through modVerkauf, a release or print by setting head and
 * positions. KopfAnzeigen stands apart and only reads.
 */
#include "sales/kontrolle/modAuftragskontrolle.h"

#include "db/Database.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/Verkaufsstatus.h"
#include "sales/modVerkauf.h"
#include "services/document/Statustor.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/modVerarbeitungsstatus.h"

namespace tarvik::sales::modAuftragskontrolle {

using sales::Verkaufsstatus;
using services::document::wert;

Bearbeitung BearbeitenPruefen(qint32 status)
{
    // Tested first and as a range, so a cancelled order (200) is refused along with those at 40.
    if (status >= wert(Verkaufsstatus::PackscheinErstellt))
        return Bearbeitung::Gesperrt;
    if (status == wert(Verkaufsstatus::Erfasst) || status == wert(Verkaufsstatus::AuftragsbestaetigungGedruckt))
        return Bearbeitung::Oeffnen;
    if (status == wert(Verkaufsstatus::Freigegeben) || status == wert(Verkaufsstatus::Zwischenstatus)
        || status == wert(Verkaufsstatus::Geoeffnet))
        return Bearbeitung::Fragen;
    return Bearbeitung::Nichts;
}

namespace {

// The gates of the order control: where each step is allowed and what it sets.
using Tor = services::document::Statustor<Schritt>;
// Each row holds the step, its lowest and highest status, the refusing message and the target.
// Tor::vor excludes its bound: a cancellation at 15 goes to 200, at 20 it gives message 53.
// Printing has no bounds and so no message; its last field keeps an order already at 20 or above
// from being set back to 20.
constexpr Tor kTore[] = {
    { Schritt::Freigeben, Tor::kUnten, wert(Verkaufsstatus::Zwischenstatus), Meldung::Gesperrt,
        wert(Verkaufsstatus::Freigegeben) },
    { Schritt::Stornieren, Tor::kUnten, Tor::vor(wert(Verkaufsstatus::AuftragsbestaetigungGedruckt)), Meldung::StornoGesperrt,
        wert(Verkaufsstatus::Storniert) },
    { Schritt::Drucken, Tor::kUnten, Tor::kOben, 0, wert(Verkaufsstatus::AuftragsbestaetigungGedruckt), true },
};

} // namespace

std::optional<qint32> Sperrmeldung(Schritt schritt, qint32 status)
{
    return services::document::Sperrmeldung<Schritt>(kTore, schritt, status);
}

std::optional<qint32> Zielstatus(Schritt schritt, qint32 status)
{
    return services::document::Zielstatus<Schritt>(kTore, schritt, status);
}

Ergebnis StatusAendern(const Session& session, db::UnitOfWork& unit, const services::frame::DocumentKey& key, Schritt schritt,
    modVerkauf::Stornoroutine* routine)
{
    QString wo = QStringLiteral(" WHERE Mandant = ? AND StandortID = ? AND AuftragsNr = ? AND AuftragsJahr = ?");
    QVariantList schluessel { key.mandant, key.standort, key.nummer, key.jahr };
    // The customer narrows the search only when the key carries one; the same test further down
    // hands it to the head's update, so both address the same row.
    if (key.partner.isValid() && !key.partner.toString().isEmpty()) {
        wo += QStringLiteral(" AND KundenID = ?");
        schluessel << key.partner.toInt();
    }
    // The lock keeps the status from changing between the gate's decision and the write.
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
        // The cancellation's status change happens inside this call, together with the
        // reservations; nothing is set here.
        modVerkauf::AuftragStorno(session, unit, key.mandant, key.standort, key.nummer, key.jahr, routine);
    } else {
        namespace vs = services::modVerarbeitungsstatus;
        vs::Belegzeilen kopfZeile { QStringLiteral("Auftragskopf"), key.mandant, key.nummer, key.jahr, key.standort, QVariant(),
            {} };
        if (key.partner.isValid() && !key.partner.toString().isEmpty())
            kopfZeile.partner = key.partner.toInt();
        // Names the status just read as the expected one, so the head moves only from the status
        // the gate judged.
        vs::StatusWechseln(unit, kopfZeile, { r.status }, *ziel);
        vs::StatusSetzen(
            unit, { QStringLiteral("Auftragsposition"), key.mandant, key.nummer, key.jahr, std::nullopt, QVariant(), {} }, *ziel);
    }
    r.ausgang = Ergebnis::Ausgang::Geaendert;
    return r;
}

// The customer is a fixed part of the condition here: a key without one looks for KundenID 0. The
// inner join also means that an order whose customer row does not exist yields no head.
std::optional<Kopfanzeige> KopfAnzeigen(db::Database& db, const services::frame::DocumentKey& beleg)
{
    const db::RowSet rs = db.query(
        QStringLiteral("SELECT k.DatumAnlage, c.Name1, c.Namenszusatz, c.Strasse FROM Auftragskopf k JOIN Kunden c ON "
                       "c.Mandant = k.Mandant AND c.KundenID = k.KundenID WHERE k.Mandant = ? AND k.StandortID = ? AND "
                       "k.AuftragsNr = ? AND k.AuftragsJahr = ? AND k.KundenID = ?"),
        { beleg.mandant, beleg.standort, beleg.nummer, beleg.jahr, beleg.partner.toInt() });
    if (rs.isEmpty())
        return std::nullopt;
    const db::Row r = rs.first();
    return Kopfanzeige { r.value(QStringLiteral("DatumAnlage")),
        r.text(QStringLiteral("Name1")) + u' ' + r.text(QStringLiteral("Namenszusatz")) + u' '
            + r.text(QStringLiteral("Strasse")) };
}

Ergebnis StatusAendern(const Session& session, db::Database& db, const services::frame::DocumentKey& key, Schritt schritt,
    modVerkauf::Stornoroutine* routine)
{
    // The lambda can run more than once, and each run reads the status afresh, so the result
    // belongs to the last run.
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return StatusAendern(session, unit, key, schritt, routine); });
}

} // namespace tarvik::sales::modAuftragskontrolle
