#include "purchasing/bestellung/modBestellung.h"

#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "services/document/Amounts.h"
#include "services/document/Positionszeile.h"
#include "services/document/Verarbeitungsstatus.h"
#include "warehouse/engine/modLagerbuchung.h"

namespace tarvik::purchasing::modBestellung {

using services::document::Bestellstatus;
using services::document::wert;

void PositionGeschrieben(db::UnitOfWork& unit, const QVariantList& kopf, qint32 nummer)
{
    const db::RowSet rs
        = unit.query(QStringLiteral("SELECT ArtikelNr, Menge, Preis, PreisProeinheit, Rabatt, Gewicht FROM Bestellposition WHERE "
                                    "Mandant = ? AND BestellNr = ? AND Bestelljahr = ? AND Bestellposition = ?"),
            { kopf.value(0), kopf.value(1), kopf.value(2), nummer });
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
    const db::RowSet artikel = db.query(
        QStringLiteral("SELECT s.Preis FROM ArtikelstammLieferant s JOIN Lieferanten l ON l.Mandant = s.Mandant AND "
                       "l.LieferantID = s.LieferantID WHERE s.Mandant = ? AND s.LieferantID = ? AND s.ArtikelNr = ? AND "
                       "s.SperreJN = 0 AND l.SperreJN = 0"),
        { mandant, lieferantID, artikelNr });
    if (artikel.isEmpty())
        return std::nullopt;
    Preisfund fund { artikel.first().decimal(QStringLiteral("Preis")), Decimal() };
    const db::RowSet staffel = db.query(
        QStringLiteral("SELECT Preis FROM ArtikelstammLieferantStaffel WHERE Mandant = ? AND LieferantID = ? AND ArtikelNr = ? "
                       "AND AbMenge <= ? AND (BisMenge IS NULL OR BisMenge = 0 OR BisMenge >= ?) "
                       "ORDER BY AbMenge DESC, BisMenge"),
        { mandant, lieferantID, artikelNr, menge.toVariant(), menge.toVariant() });
    if (!staffel.isEmpty())
        fund.preis = staffel.first().decimal(QStringLiteral("Preis"));
    return fund;
}

std::optional<qint32> Sperrmeldung(Schritt schritt, qint32 status)
{
    switch (schritt) {
    case Schritt::Bearbeiten:
        return status >= wert(Bestellstatus::Freigegeben) ? std::optional(Meldung::BearbeitenGesperrt) : std::nullopt;
    case Schritt::Freigeben:
        return status >= wert(Bestellstatus::Freigegeben) ? std::optional(Meldung::FreigebenGesperrt) : std::nullopt;
    case Schritt::Stornieren:
        return status >= wert(Bestellstatus::Teilgeliefert) ? std::optional(Meldung::StornierenGesperrt) : std::nullopt;
    case Schritt::Schliessen:
        return status >= wert(Bestellstatus::Teilgeliefert) ? std::optional(Meldung::SchliessenGesperrt) : std::nullopt;
    case Schritt::Rechnung:
        return status < wert(Bestellstatus::Freigegeben) || status > wert(Bestellstatus::LieferantenrechnungErstellt)
            ? std::optional(Meldung::RechnungGesperrt)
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
        return wert(Bestellstatus::Freigegeben);
    case Schritt::Stornieren:
        return wert(Bestellstatus::Storniert);
    case Schritt::Schliessen:
        return wert(Bestellstatus::Geschlossen);
    case Schritt::Drucken:
        return status < wert(Bestellstatus::Gedruckt) ? std::optional(wert(Bestellstatus::Gedruckt)) : std::nullopt;
    case Schritt::Bearbeiten:
    case Schritt::Rechnung:
        return std::nullopt;
    }
    return std::nullopt;
}

Ergebnis StatusAendern(db::UnitOfWork& unit, const services::frame::DocumentKey& key, Schritt schritt, qint32 gelesen)
{
    if (Sperrmeldung(schritt, gelesen))
        return Ergebnis::Gesperrt;
    const std::optional<qint32> ziel = Zielstatus(schritt, gelesen);
    const QVariantList schluessel { key.mandant, key.standort, key.nummer, key.jahr, key.partner.toString() };
    if (!ziel) {
        // nothing to change, but a list row that no longer holds is still reported
        const QVariant status = unit.scalar(
            QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = ? AND StandortID = ? AND BestellNr = ? "
                           "AND Bestelljahr = ? AND LieferantID = ?"),
            schluessel);
        return status.isNull() || status.toInt() != gelesen ? Ergebnis::Veraltet : Ergebnis::Unveraendert;
    }
    QVariantList kopf { *ziel };
    kopf << schluessel << gelesen;
    if (unit.exec(QStringLiteral("UPDATE Bestellkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND StandortID = ? AND "
                                 "BestellNr = ? AND Bestelljahr = ? AND LieferantID = ? AND Verarbeitungsstatus = ?"),
            kopf)
        == 0)
        return Ergebnis::Veraltet;
    if (schritt != Schritt::Freigeben) {
        QVariantList pos { *ziel };
        pos << schluessel;
        unit.exec(QStringLiteral("UPDATE Bestellposition SET Verarbeitungsstatus = ? WHERE Mandant = ? AND StandortID = ? AND "
                                 "BestellNr = ? AND Bestelljahr = ? AND LieferantID = ?"),
            pos);
    }
    return Ergebnis::Geaendert;
}

Ergebnis StatusAendern(db::Database& db, const services::frame::DocumentKey& key, Schritt schritt, qint32 gelesen)
{
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return StatusAendern(unit, key, schritt, gelesen); });
}

} // namespace tarvik::purchasing::modBestellung
