#include "sales/kasse/modKasse.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/Verkaufsstatus.h"
#include "services/document/Verarbeitungsstatus.h"
#include "warehouse/engine/modLagerbuchung.h"

namespace tarvik::sales::modKasse {

namespace {

constexpr qint32 kFreigegeben = services::document::wert(sales::Verkaufsstatus::Freigegeben);
constexpr int kPreisfindungKasse = 3;

db::ParamDecl ganz(const char* name, QMetaType::Type type = QMetaType::Int)
{
    return { QString::fromLatin1(name), type };
}

// A sale over the counter is paid in cash and taken away by the customer: the code rows of the
// client company that say so (the base data's "Bar", "Selbstabholung" and "EXW – Ab Werk") in
// place of the customer's defaults, which name how an order on account is paid and shipped.
// A client company without such a row keeps the customer's.
void Theke(db::UnitOfWork& unit, qint32 mandant, modAuftrag::Kopf& kopf)
{
    const auto zeile = [&](const char* sql, const char* text) {
        return unit.scalar(QString::fromLatin1(sql), { mandant, QString::fromUtf8(text) });
    };
    const QVariant bar = zeile("SELECT MIN(ZahlungsartID) FROM Zahlungsarten WHERE Mandant = ? AND Zahlungsart = ?", "Bar");
    const QVariant abholung
        = zeile("SELECT MIN(VersandartID) FROM Versandarten WHERE Mandant = ? AND Versandart = ?", "Selbstabholung");
    const QVariant abWerk
        = zeile("SELECT MIN(LieferbedingungID) FROM Lieferbedingungen WHERE Mandant = ? AND Lieferbedingung LIKE ?", "EXW%");
    if (!db::values::isNull(bar))
        kopf.zahlungsartID = bar;
    if (!db::values::isNull(abholung))
        kopf.versandartID = abholung;
    if (!db::values::isNull(abWerk))
        kopf.lieferbedingungID = abWerk;
}

} // namespace

bool KassenkundeVorhanden(db::Database& db, qint32 mandant)
{
    return !db::values::isNull(
        db.scalar(QStringLiteral("SELECT KundenID FROM Kunden WHERE Mandant = ? AND KundenID = ?"), { mandant, kKassenkunde }));
}

int LieferKW(const QDate& tag)
{
    const QDate neujahr(tag.year(), 1, 1);
    const int versatz = neujahr.dayOfWeek() % 7; // days of the week before 1 January, Sunday first
    return (tag.dayOfYear() - 1 + versatz) / 7 + 1;
}

modAuftrag::Kopf Kopf(const Verkauf& v, const QDate& heute)
{
    modAuftrag::Kopf k;
    k.mandant = v.mandant;
    k.standortID = v.standortID;
    k.kundenID = v.kundenID;
    k.auftragsartID = v.auftragsartID;
    k.tourSpeditionID = v.tourSpeditionID;
    k.zahlungsbedingungID = v.zahlungsbedingungID;
    k.zahlungsartID = v.zahlungsartID;
    k.lieferbedingungID = v.lieferbedingungID;
    k.versandartID = v.versandartID;
    k.lieferKW = QString::number(LieferKW(heute));
    k.bestelldatum = heute;
    k.liefertermin = heute;
    k.versanddatum = heute;
    k.preisfindungID = kPreisfindungKasse;
    k.status = kFreigegeben;
    return k;
}

Decimal FreieMenge(db::Database& db, const Verkauf& v, const QString& artikelNr, qint32 lagerID, qint32 position)
{
    Decimal frei = warehouse::modLagerbuchung::BestandVerfuegbar(db, v.mandant, artikelNr, v.standortID, lagerID);
    if (v.kopfAngelegt()) {
        for (const db::Row r :
            db.query(
                QStringLiteral("SELECT Menge FROM Auftragsposition WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND "
                               "ArtikelNr = ? AND VersandLagerID = ? AND NOT (Auftragsposition = ?)"),
                { v.mandant, v.nummer, v.jahr, artikelNr, lagerID, position }))
            frei -= r.decimal(QStringLiteral("Menge"));
    }
    return frei;
}

modAuftrag::Positionsergebnis PositionSchreiben(const Session& session, db::UnitOfWork& unit, const Verkauf& v, qint32 position,
    const modAuftrag::Position& pos, Verkauf& neu)
{
    // what the sale bills is what its completion can reserve
    if (pos.menge > FreieMenge(unit.db(), v, pos.artikelNr, pos.versandLagerID.toInt(), position))
        throw modAuftrag::Auftragsfehler(
            Meldung::UeberBestand, QStringLiteral("The quantity exceeds the stock available in the warehouse"));
    neu = v;
    modAuftrag::Auftrag a = v.auftrag();
    modAuftrag::Kopf kopf = Kopf(v, QDate::currentDate());
    if (!v.kopfAngelegt())
        Theke(unit, v.mandant, kopf);
    const modAuftrag::Positionsergebnis e = modAuftrag::PositionMitKopfSpeichern(session, unit, a, kopf, position, pos);
    neu.nummer = a.nummer;
    neu.jahr = a.jahr;
    return e;
}

Liste Positionen(db::Database& db, const Verkauf& v)
{
    Liste liste;
    if (!v.kopfAngelegt())
        return liste;
    const db::RowSet rs = db.call(QStringLiteral("zrp_mod_VK_AuftragKasseAnzeigen"),
        { { QStringLiteral("@Mandant"), v.mandant }, { QStringLiteral("@KundenID"), v.kundenID },
            { QStringLiteral("@StandortID"), v.standortID }, { QStringLiteral("@AuftragsNr"), v.nummer },
            { QStringLiteral("@Auftragsjahr"), v.jahr } });
    QList<services::document::Position> positionen;
    for (const db::Row r : rs) {
        Zeile z;
        z.position = qint32(r.integer(QStringLiteral("Auftragsposition")));
        z.artikelNr = r.text(QStringLiteral("ArtikelNr"));
        z.bezeichnung = r.text(QStringLiteral("ArtikelbezKurz"));
        z.menge = r.decimal(QStringLiteral("Menge"));
        z.einheit = r.text(QStringLiteral("Mengeneinheit"));
        z.ustLeer = r.isNull(QStringLiteral("ust"));
        z.ust = r.decimal(QStringLiteral("ust"));
        z.preis = r.decimal(QStringLiteral("Preis"));
        z.preisProEinheit = r.decimal(QStringLiteral("PreisProeinheit"), Decimal(1));
        z.rabatt = r.decimal(QStringLiteral("Rabatt"));
        services::document::Position p;
        p.menge = z.menge;
        p.preis = z.preis;
        p.preisProEinheit = z.preisProEinheit;
        p.rabatt = z.rabatt;
        p.ust = z.ust;
        z.netto = services::document::Nettobetrag(p);
        positionen.append(p);
        liste.zeilen.append(z);
    }
    // The VAT of the sale per rate, each line showing its share of it.
    const QList<Decimal> anteile = services::document::MwstAnteile(positionen);
    for (qsizetype i = 0; i < liste.zeilen.size(); ++i) {
        Zeile& z = liste.zeilen[i];
        z.mwst = anteile.at(i);
        z.brutto = z.netto + z.mwst;
    }
    liste.summen = services::document::Belegsummen(positionen);
    liste.gesamt = liste.summen.brutto;
    return liste;
}

void registerProcedures(db::ProcedureRegistry& registry)
{
    // The positions of a counter sale with the article's short name and the quantity unit's text.
    registry.add(QStringLiteral("sales"), QStringLiteral("zrp_mod_VK_AuftragKasseAnzeigen"),
        { ganz("@Mandant"), ganz("@KundenID"), ganz("@StandortID"), ganz("@AuftragsNr", QMetaType::LongLong),
            ganz("@Auftragsjahr") },
        [](db::Database& db, const db::Params& p) {
            return db.query(
                QStringLiteral("SELECT p.Auftragsposition, p.ArtikelNr, a.ArtikelbezKurz, p.Menge, m.Mengeneinheit, p.ust, "
                               "p.Preis, p.PreisProeinheit, p.Rabatt FROM Auftragsposition p JOIN Auftragskopf k ON "
                               "k.Mandant = p.Mandant AND k.AuftragsNr = p.AuftragsNr AND k.AuftragsJahr = p.AuftragsJahr "
                               "LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr LEFT JOIN "
                               "Mengeneinheiten m ON m.Mandant = p.Mandant AND m.MengeneinheitID = p.MengeneinheitID WHERE "
                               "p.Mandant = ? AND k.KundenID = ? AND k.StandortID = ? AND p.AuftragsNr = ? AND "
                               "p.AuftragsJahr = ? ORDER BY p.Auftragsposition"),
                { p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("KundenID")), p.int32(QStringLiteral("StandortID")),
                    p.integer(QStringLiteral("AuftragsNr")), p.int32(QStringLiteral("Auftragsjahr")) });
        });
}

modAuftrag::Positionsergebnis PositionSchreiben(
    const Session& session, db::Database& db, const Verkauf& v, qint32 position, const modAuftrag::Position& pos, Verkauf& neu)
{
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return PositionSchreiben(session, unit, v, position, pos, neu); });
}

std::optional<qint32> Haltemeldung(db::Database& db, const Verkauf& v)
{
    const QVariant status = db.scalar(
        QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?"),
        { v.mandant, v.nummer, v.jahr });
    if (status.isNull())
        return std::nullopt;
    using sales::Verkaufsstatus;
    const qint64 s = status.toLongLong();
    if (s < services::document::wert(Verkaufsstatus::LieferscheinErstellt))
        return Meldung::NurPackschein;
    if (s < services::document::wert(Verkaufsstatus::Berechnet))
        return Meldung::NurLieferschein;
    return std::nullopt;
}

} // namespace tarvik::sales::modKasse
