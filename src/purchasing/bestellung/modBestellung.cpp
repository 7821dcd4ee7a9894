#include "purchasing/bestellung/modBestellung.h"

#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "services/document/Verarbeitungsstatus.h"

namespace tarvik::purchasing::modBestellung {

using services::document::Bestellstatus;
using services::document::wert;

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

} // namespace tarvik::purchasing::modBestellung
