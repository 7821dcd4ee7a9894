/*
 * Reads purchase order and supplier article data with bound SQL parameters and moves an order from
 * one processing status to the next. Saving a position passes its net amount on to the article,
 * while the head display and the price search only read. The status steps all rest on one table of
 * gates: it says whether a step is refused and which status it leads to, and StatusAendern asks it
 * before it writes. The head is changed first and on condition of the status the caller read, and
 * the positions follow only once that succeeded.
 */
#include "purchasing/bestellung/modBestellung.h"

#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "purchasing/Einkaufsstatus.h"
#include "services/document/Amounts.h"
#include "services/document/Positionszeile.h"
#include "services/document/Statustor.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/modVerarbeitungsstatus.h"
#include "warehouse/engine/modLagerbuchung.h"

namespace tarvik::purchasing::modBestellung {

using purchasing::Bestellstatus;
using services::document::wert;

void PositionGeschrieben(db::UnitOfWork& unit, const QVariantList& kopf, qint32 nummer)
{
    // Read through the unit, so the row just written in the same unit of work is found before it
    // is committed. Only the first three values of kopf are used, so their order (client, number,
    // year) must hold.
    const db::RowSet rs
        = unit.query(QStringLiteral("SELECT ArtikelNr, Menge, Preis, PreisProeinheit, Rabatt, Gewicht FROM Bestellposition WHERE "
                                    "Mandant = ? AND BestellNr = ? AND Bestelljahr = ? AND Bestellposition = ?"),
            { kopf.value(0), kopf.value(1), kopf.value(2), nummer });
    // Without the position row there is no net amount to pass on, and the article keeps the last
    // order it had.
    if (rs.isEmpty())
        return;
    const db::Row r = rs.first();
    const services::document::Position p = services::document::PositionAusZeile(r, { .ust = {}, .gewicht = {} });
    warehouse::modLagerbuchung::ArtikelLetzteBestellung(unit, qint32(db::values::integer(kopf.value(0))),
        db::values::integer(kopf.value(1)), r.text(QStringLiteral("ArtikelNr")), services::document::Nettobetrag(p),
        r.decimal(QStringLiteral("Gewicht")));
}

std::optional<Kopfanzeige> KopfAnzeigen(db::Database& db, const services::frame::DocumentKey& beleg)
{
    // An inner join: a head whose supplier row does not exist gives no result, just like an
    // unknown order.
    const db::RowSet rs = db.query(
        QStringLiteral("SELECT k.DatumBestellung, l.Name1, l.Strasse FROM Bestellkopf k JOIN Lieferanten l ON l.Mandant = "
                       "k.Mandant AND l.LieferantID = k.LieferantID WHERE k.Mandant = ? AND k.StandortID = ? AND "
                       "k.BestellNr = ? AND k.Bestelljahr = ? AND k.LieferantID = ?"),
        { beleg.mandant, beleg.standort, beleg.nummer, beleg.jahr, beleg.partner.toString() });
    if (rs.isEmpty())
        return std::nullopt;
    const db::Row r = rs.first();
    Kopfanzeige k;
    k.datumBestellung = r.value(QStringLiteral("DatumBestellung"));
    k.lieferant = r.text(QStringLiteral("Name1"));
    if (const QString strasse = r.text(QStringLiteral("Strasse")); !strasse.isEmpty())
        k.lieferant += u' ' + strasse;
    return k;
}

std::optional<Preisfund> Preisfinden(
    db::Database& db, qint32 mandant, const QString& lieferantID, const QString& artikelNr, const Decimal& menge)
{
    // The supplier is joined only for its own SperreJN, so a block on either the article row or
    // the supplier ends the search before any scale is read.
    const db::RowSet artikel = db.query(
        QStringLiteral("SELECT s.Preis FROM ArtikelstammLieferant s JOIN Lieferanten l ON l.Mandant = s.Mandant AND "
                       "l.LieferantID = s.LieferantID WHERE s.Mandant = ? AND s.LieferantID = ? AND s.ArtikelNr = ? AND "
                       "s.SperreJN = 0 AND l.SperreJN = 0"),
        { mandant, lieferantID, artikelNr });
    if (artikel.isEmpty())
        return std::nullopt;
    Preisfund fund { artikel.first().decimal(QStringLiteral("Preis")), Decimal() };
    // With scales from 1 (to 0), from 10 to 99 and from 100, a quantity of 50 matches the first
    // two, and the descending sort puts the one from 10 first. Both limits are inclusive, hence
    // the quantity is bound twice.
    const db::RowSet staffel = db.query(
        QStringLiteral("SELECT Preis FROM ArtikelstammLieferantStaffel WHERE Mandant = ? AND LieferantID = ? AND ArtikelNr = ? "
                       "AND AbMenge <= ? AND (BisMenge IS NULL OR BisMenge = 0 OR BisMenge >= ?) "
                       "ORDER BY AbMenge DESC, BisMenge"),
        { mandant, lieferantID, artikelNr, menge.toVariant(), menge.toVariant() });
    // A quantity below the lowest AbMenge, or in a gap between ranges, finds no scale and keeps
    // the article's own price set above.
    if (!staffel.isEmpty())
        fund.preis = staffel.first().decimal(QStringLiteral("Preis"));
    return fund;
}

namespace {

// The gates of the purchase order control: where each step is allowed and what it sets.
using Tor = services::document::Statustor<Schritt>;
// Bearbeiten and Rechnung carry no target status: they are checked against their range but write
// nothing. Printing has the widest range and message 0; an order at 20 becomes 30, one at 40 stays
// as it is.
constexpr Tor kTore[] = {
    { Schritt::Bearbeiten, Tor::kUnten, Tor::vor(wert(Bestellstatus::Freigegeben)), Meldung::BearbeitenGesperrt, std::nullopt },
    { Schritt::Freigeben, Tor::kUnten, Tor::vor(wert(Bestellstatus::Freigegeben)), Meldung::FreigebenGesperrt,
        wert(Bestellstatus::Freigegeben) },
    { Schritt::Stornieren, Tor::kUnten, Tor::vor(wert(Bestellstatus::Teilgeliefert)), Meldung::StornierenGesperrt,
        wert(Bestellstatus::Storniert) },
    { Schritt::Schliessen, Tor::kUnten, Tor::vor(wert(Bestellstatus::Teilgeliefert)), Meldung::SchliessenGesperrt,
        wert(Bestellstatus::Geschlossen) },
    { Schritt::Rechnung, wert(Bestellstatus::Freigegeben), wert(Bestellstatus::LieferantenrechnungErstellt),
        Meldung::RechnungGesperrt, std::nullopt },
    { Schritt::Drucken, Tor::kUnten, Tor::kOben, 0, wert(Bestellstatus::Gedruckt), true },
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

Ausgang StatusAendern(db::UnitOfWork& unit, const services::frame::DocumentKey& key, Schritt schritt, qint32 gelesen)
{
    // Judged by the status the caller read, before any database access.
    if (const std::optional<qint32> m = Sperrmeldung(schritt, gelesen))
        return { Ergebnis::Gesperrt, *m };
    const std::optional<qint32> ziel = Zielstatus(schritt, gelesen);
    // A NULL status comes back as an empty optional, which equals no value of gelesen and so
    // counts as outdated below.
    const auto jetzt = [&]() -> std::optional<qint32> {
        const QVariant status = unit.scalar(
            QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = ? AND StandortID = ? AND BestellNr = ? "
                           "AND Bestelljahr = ? AND LieferantID = ?"),
            { key.mandant, key.standort, key.nummer, key.jahr, key.partner.toString() });
        return status.isNull() ? std::nullopt : std::optional<qint32>(status.toInt());
    };
    if (!ziel) {
        // nothing to change, but a list row that no longer holds is still reported
        return { jetzt() == gelesen ? Ergebnis::Unveraendert : Ergebnis::Veraltet };
    }
    namespace vs = services::modVerarbeitungsstatus;
    // Head and positions are addressed by the same order key; only the table differs.
    // QLatin1String does not copy the text, so pass string literals.
    const auto zeilen = [&](const char* tabelle) {
        return vs::Belegzeilen { QLatin1String(tabelle), key.mandant, key.nummer, key.jahr, key.standort, key.partner.toString(),
            {} };
    };
    // The switch names gelesen as the expected status, so of two workstations starting from the
    // same list row only the first changes the order. If the order became Teilgeliefert meanwhile,
    // cancelling ends here with message 32.
    if (!vs::StatusWechseln(unit, zeilen("Bestellkopf"), { gelesen }, *ziel)) {
        // Another workstation moved the order on: where it stands now the step may be refused.
        if (const std::optional<qint32> status = jetzt())
            if (const std::optional<qint32> m = Sperrmeldung(schritt, *status))
                return { Ergebnis::Gesperrt, *m };
        return { Ergebnis::Veraltet };
    }
    // No expected status is given for the positions: the head's switch above is what guards them,
    // so it has to come first.
    if (schritt != Schritt::Freigeben)
        vs::StatusSetzen(unit, zeilen("Bestellposition"), *ziel);
    return { Ergebnis::Geaendert };
}

Ausgang StatusAendern(db::Database& db, const services::frame::DocumentKey& key, Schritt schritt, qint32 gelesen)
{
    // The caller's gelesen is used for every run of the lambda and not read afresh, so an order
    // that has moved on is reported instead of being changed from its new status.
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return StatusAendern(unit, key, schritt, gelesen); });
}

} // namespace tarvik::purchasing::modBestellung
