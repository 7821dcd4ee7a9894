#include "sales/auftrag/modAuftrag.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/modVerkauf.h"
#include "services/document/Amounts.h"
#include "services/modNummerkreise.h"

#include <QDateTime>

namespace tarvik::sales::modAuftrag {

namespace {

const char* const kTextspalten[kAnzahlTexte] = { "Auftragskopftext", "AuftragsFusstext", "Packscheinkopftext",
    "PackscheinFusstext", "Lieferscheinkopftext", "LieferscheinFusstext", "Rechnungkopftext", "RechnungFusstext" };

QVariant textOderNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
QVariant datum(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}
QVariant idOderNull(const QVariant& id)
{
    return db::values::isNull(id) || id.toString().isEmpty() ? QVariant() : id;
}

// The columns every save of a head writes, in the order of kopfWerte().
const QStringList kKopfSpalten { QStringLiteral("SachbearbeiterMandantID"), QStringLiteral("SachbearbeiterKundeID"),
    QStringLiteral("TourSpeditionID"), QStringLiteral("LieferKW"), QStringLiteral("LiefertermintextID"),
    QStringLiteral("AuftragsartID"), QStringLiteral("LieferadresseKundeID"), QStringLiteral("ZahlungsbedingungID"),
    QStringLiteral("ZahlungsartID"), QStringLiteral("LieferbedingungID"), QStringLiteral("VersandartID"),
    QStringLiteral("AussendienstID"), QStringLiteral("Bestelldatum"), QStringLiteral("Liefertermin"),
    QStringLiteral("Versanddatum"), QStringLiteral("BestellNrKunde"), QStringLiteral("ProformarechnungJN"),
    QStringLiteral("MusterauftragJN"), QStringLiteral("FrachtkostenJN"), QStringLiteral("PreisfindungID"),
    QStringLiteral("Auftragskopftext"), QStringLiteral("AuftragsFusstext"), QStringLiteral("Packscheinkopftext"),
    QStringLiteral("PackscheinFusstext"), QStringLiteral("Lieferscheinkopftext"), QStringLiteral("LieferscheinFusstext"),
    QStringLiteral("Rechnungkopftext"), QStringLiteral("RechnungFusstext") };

QVariantList kopfWerte(const Kopf& k)
{
    QVariantList v { idOderNull(k.sachbearbeiterMandantID), idOderNull(k.sachbearbeiterKundeID), idOderNull(k.tourSpeditionID),
        textOderNull(k.lieferKW), idOderNull(k.liefertermintextID), idOderNull(k.auftragsartID),
        idOderNull(k.lieferadresseKundeID), idOderNull(k.zahlungsbedingungID), idOderNull(k.zahlungsartID),
        idOderNull(k.lieferbedingungID), idOderNull(k.versandartID), idOderNull(k.aussendienstID), datum(k.bestelldatum),
        datum(k.liefertermin), datum(k.versanddatum), textOderNull(k.bestellNrKunde), k.proformarechnung, k.musterauftrag,
        k.frachtkosten, k.preisfindungID };
    for (const QString& text : k.texte)
        v.append(textOderNull(text));
    return v;
}

// The columns every save of a position writes, in the order of positionsWerte().
const QStringList kPositionsSpalten { QStringLiteral("ArtikelNr"), QStringLiteral("Menge"), QStringLiteral("Preis"),
    QStringLiteral("PreisProEinheitID"), QStringLiteral("PreisProeinheit"), QStringLiteral("MengeneinheitID"),
    QStringLiteral("Rabatt"), QStringLiteral("VersandLagerID"), QStringLiteral("NaturalArtikelNr"),
    QStringLiteral("Naturalmenge"), QStringLiteral("NaturalPreis"), QStringLiteral("ZolltarifNr"), QStringLiteral("Liefertermin"),
    QStringLiteral("KontraktID"), QStringLiteral("Bemerkung"), QStringLiteral("GebindeID"), QStringLiteral("ust"),
    QStringLiteral("ReserviertJN"), QStringLiteral("NRReserviertJN"), QStringLiteral("Positionswert") };

QVariant zahlOderNull(const QVariant& v)
{
    if (db::values::isNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return {};
    return db::values::decimal(v);
}

QVariantList positionsWerte(const Position& p, const Decimal& wert)
{
    return { p.artikelNr, p.menge, p.preis, idOderNull(p.preisProEinheitID), p.preisProeinheit, idOderNull(p.mengeneinheitID),
        p.rabatt, idOderNull(p.versandLagerID), textOderNull(p.naturalArtikelNr), zahlOderNull(p.naturalmenge),
        zahlOderNull(p.naturalPreis), textOderNull(p.zolltarifNr), datum(p.liefertermin), idOderNull(p.kontraktID),
        textOderNull(p.bemerkung), idOderNull(p.gebindeID), p.ust, p.reserviert, p.nrReserviert, wert };
}

QString zuweisungen(const QStringList& spalten)
{
    QStringList teile;
    for (const QString& s : spalten)
        teile.append(s + QStringLiteral(" = ?"));
    return teile.join(QStringLiteral(", "));
}
QString platzhalter(qsizetype n)
{
    QStringList teile;
    for (qsizetype i = 0; i < n; ++i)
        teile.append(QStringLiteral("?"));
    return teile.join(QStringLiteral(", "));
}

// The head row locked for the rest of the unit (PostgreSQL; SQLite's unit holds the write
// lock already), so that positions of one order are numbered one after the other.
void kopfSperren(db::UnitOfWork& unit, const Auftrag& a)
{
    const QString sql = QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = ? AND AuftragsNr = ? "
                                       "AND AuftragsJahr = ?")
        + (unit.db().engine() == db::Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString());
    if (unit.query(sql, { a.mandant, a.nummer, a.jahr }).isEmpty())
        throw db::DbError(db::ErrorCategory::NoCurrentRecord,
            QStringLiteral("The order %1-%2 does not exist (any more).").arg(a.jahr).arg(a.nummer));
}

// The first position number from `ab` on that the order does not use.
qint32 ersteFreieNummer(db::UnitOfWork& unit, const Auftrag& a, qint32 ab)
{
    const db::RowSet belegt = unit.query(QStringLiteral("SELECT Auftragsposition FROM Auftragsposition WHERE Mandant = ? AND "
                                                        "AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition >= ? "
                                                        "ORDER BY Auftragsposition"),
        { a.mandant, a.nummer, a.jahr, ab });
    qint32 frei = ab;
    for (const db::Row r : belegt) {
        if (r.integer(QStringLiteral("Auftragsposition")) != frei)
            break;
        ++frei;
    }
    return frei;
}

} // namespace

Decimal Positionswert(const Position& p)
{
    services::document::Position d;
    d.menge = p.menge;
    d.preis = p.preis;
    d.preisProEinheit = p.preisProeinheit;
    d.rabatt = p.rabatt;
    d.ust = p.ust;
    return services::document::Positionswert(d);
}

QString Textspalte(int index)
{
    if (index < 0 || index >= kAnzahlTexte)
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("There is no document text %1.").arg(index));
    return QString::fromLatin1(kTextspalten[index]);
}

qint32 Anlagestatus(db::UnitOfWork& unit, const Kopf& kopf)
{
    if (kopf.status != 0)
        return kopf.status;
    if (db::values::isNull(idOderNull(kopf.auftragsartID)))
        return 10;
    const QVariant frei
        = unit.scalar(QStringLiteral("SELECT AbFreigabeJN FROM Auftragsarten WHERE Mandant = ? AND AuftragsartID = ?"),
            { kopf.mandant, kopf.auftragsartID });
    return db::values::boolean(frei) ? 15 : 10;
}

Auftrag KopfAnlegen(const Session& session, db::UnitOfWork& unit, const Kopf& kopf)
{
    Auftrag a;
    a.mandant = kopf.mandant;
    a.jahr = (kopf.datumAnlage.isValid() ? kopf.datumAnlage : QDate::currentDate()).year();
    a.nummer = services::modNummerkreise::ZieheNaechsteNummer(session, unit, QStringLiteral("AuKo"));
    const qint32 status = Anlagestatus(unit, kopf);
    const QStringList spalten = QStringList { QStringLiteral("Mandant"), QStringLiteral("AuftragsNr"),
        QStringLiteral("AuftragsJahr"), QStringLiteral("StandortID"), QStringLiteral("KundenID"),
        QStringLiteral("Verarbeitungsstatus"), QStringLiteral("DatumAnlage"), QStringLiteral("Anwender") }
        + kKopfSpalten;
    const QVariantList werte = QVariantList { a.mandant, a.nummer, a.jahr, kopf.standortID, kopf.kundenID, status,
        QDateTime::currentDateTime(), textOderNull(session.strAnwender) }
        + kopfWerte(kopf);
    unit.exec(QStringLiteral("INSERT INTO Auftragskopf (%1) VALUES (%2)")
                  .arg(spalten.join(QStringLiteral(", ")), platzhalter(spalten.size())),
        werte);
    return a;
}

void KopfAendern(const Session& session, db::UnitOfWork& unit, const Auftrag& auftrag, const Kopf& kopf)
{
    const QVariantList werte = kopfWerte(kopf)
        + QVariantList { QDateTime::currentDateTime(), textOderNull(session.strAnwender), auftrag.mandant, auftrag.nummer,
              auftrag.jahr };
    const qint64 n
        = unit.exec(QStringLiteral("UPDATE Auftragskopf SET %1, DatumAenderung = ?, AenderungsAnwender = ?, "
                                   "AenderungsgrundID = NULL WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?")
                        .arg(zuweisungen(kKopfSpalten)),
            werte);
    if (n == 0)
        throw db::DbError(db::ErrorCategory::NoCurrentRecord,
            QStringLiteral("The order %1-%2 does not exist (any more).").arg(auftrag.jahr).arg(auftrag.nummer));
}

Positionsergebnis PositionSpeichern(const Session& session, db::UnitOfWork& unit, const Auftrag& auftrag, qint32 standortID,
    qint32 position, const Position& pos, qint32 status)
{
    if (pos.preis <= Decimal())
        throw Auftragsfehler(Auftragsfehler::PreisFehlt, QStringLiteral("A position needs a price above 0."));
    kopfSperren(unit, auftrag);
    Positionsergebnis ergebnis;
    ergebnis.positionswert = Positionswert(pos);
    const QVariantList werte = positionsWerte(pos, ergebnis.positionswert);
    const QDateTime jetzt = QDateTime::currentDateTime();
    const qint32 gezeigt = position < 1 ? 1 : position;

    const qint64 geaendert = unit.exec(
        QStringLiteral("UPDATE Auftragsposition SET %1, DatumAenderung = ?, AenderungsAnwender = ? WHERE Mandant = ? AND "
                       "AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ? AND ArtikelNr = ?")
            .arg(zuweisungen(kPositionsSpalten)),
        werte
            + QVariantList { jetzt, textOderNull(session.strAnwender), auftrag.mandant, auftrag.nummer, auftrag.jahr, gezeigt,
                pos.artikelNr });
    if (geaendert > 0) {
        ergebnis.position = gezeigt;
    } else {
        ergebnis.position = ersteFreieNummer(unit, auftrag, gezeigt);
        ergebnis.neu = true;
        const QStringList spalten = QStringList { QStringLiteral("Mandant"), QStringLiteral("AuftragsNr"),
            QStringLiteral("AuftragsJahr"), QStringLiteral("Auftragsposition"), QStringLiteral("StandortID"),
            QStringLiteral("Verarbeitungsstatus"), QStringLiteral("Liefermenge"), QStringLiteral("NRLiefermenge"),
            QStringLiteral("RechnungsMenge"), QStringLiteral("DatumAnlage"), QStringLiteral("Anwender") }
            + kPositionsSpalten;
        unit.exec(QStringLiteral("INSERT INTO Auftragsposition (%1) VALUES (%2)")
                      .arg(spalten.join(QStringLiteral(", ")), platzhalter(spalten.size())),
            QVariantList { auftrag.mandant, auftrag.nummer, auftrag.jahr, ergebnis.position, standortID, status, 0, 0, 0, jetzt,
                textOderNull(session.strAnwender) }
                + werte);
    }
    modVerkauf::ArtikelLetzterAuftrag(
        unit, auftrag.mandant, auftrag.nummer, pos.artikelNr, ergebnis.positionswert, pos.menge * pos.gewicht);
    return ergebnis;
}

bool PositionLoeschen(db::UnitOfWork& unit, const Auftrag& auftrag, qint32 position, const QString& artikelNr, bool reserviert)
{
    const QVariantList schluessel { auftrag.mandant, auftrag.nummer, auftrag.jahr, position, artikelNr };
    const QString wo = QStringLiteral(" WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ? "
                                      "AND ArtikelNr = ?");
    const db::RowSet rs
        = unit.query(QStringLiteral("SELECT ReserviertJN, NRReserviertJN FROM Auftragsposition") + wo, schluessel);
    if (rs.isEmpty())
        return false;
    const db::Row r = rs.first();
    if (reserviert || r.boolean(QStringLiteral("ReserviertJN")) || r.boolean(QStringLiteral("NRReserviertJN")))
        throw Auftragsfehler(Auftragsfehler::Reserviert, QStringLiteral("The position is reserved."));
    return unit.exec(QStringLiteral("DELETE FROM Auftragsposition") + wo, schluessel) > 0;
}

bool TextSpeichern(db::UnitOfWork& unit, const Auftrag& auftrag, int index, const QString& text)
{
    return unit.exec(QStringLiteral("UPDATE Auftragskopf SET %1 = ? WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ?")
                         .arg(Textspalte(index)),
               { textOderNull(text), auftrag.mandant, auftrag.nummer, auftrag.jahr })
        > 0;
}

void PositionGeschrieben(
    db::UnitOfWork& unit, const QVariantList& kopf, const QString& artikelNr, const Decimal& wert, const Decimal& menge)
{
    const Decimal gewicht = db::values::decimal(unit.scalar(
        QStringLiteral("SELECT Gewicht FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr = ?"), { kopf.value(0), artikelNr }));
    modVerkauf::ArtikelLetzterAuftrag(
        unit, qint32(db::values::integer(kopf.value(0))), db::values::integer(kopf.value(1)), artikelNr, wert, menge * gewicht);
}

bool PositionLoeschen(db::Database& db, const Auftrag& auftrag, qint32 position, const QString& artikelNr, bool reserviert)
{
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return PositionLoeschen(unit, auftrag, position, artikelNr, reserviert); });
}

QList<Reservierungskuerzung> ReservierungenKuerzen(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, const Decimal& menge)
{
    QList<Reservierungskuerzung> out;
    Decimal rest = menge;
    if (rest <= Decimal())
        return out;
    // Undated rows count as due last.
    const db::RowSet zeilen = unit.query(
        QStringLiteral("SELECT AuftragsNr, AuftragsJahr, Auftragsposition, Reservierposition, ArtikelNr, NRArtikelJN, Menge "
                       "FROM AuftragsReservierungen WHERE Mandant = ? AND BuchungsID = ? ORDER BY CASE WHEN Liefertermin IS "
                       "NULL THEN 0 ELSE 1 END, Liefertermin DESC, AuftragsJahr DESC, AuftragsNr DESC, Auftragsposition DESC, "
                       "Reservierposition DESC")
            + unit.db().dialect().forUpdate(),
        { mandant, buchungsID });
    for (const db::Row z : zeilen) {
        if (rest <= Decimal())
            break;
        const Decimal gehalten = z.decimal(QStringLiteral("Menge"));
        const Decimal weg = gehalten < rest ? gehalten : rest;
        if (weg <= Decimal())
            continue;
        const QVariantList schluessel { mandant, z.value(QStringLiteral("AuftragsNr")), z.value(QStringLiteral("AuftragsJahr")),
            z.value(QStringLiteral("Auftragsposition")), z.value(QStringLiteral("Reservierposition")) };
        const QString wo = QStringLiteral(" WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ? "
                                          "AND Reservierposition = ?");
        if (weg == gehalten) {
            unit.exec(QStringLiteral("DELETE FROM AuftragsReservierungen") + wo, schluessel);
        } else {
            QVariantList werte { (gehalten - weg).toVariant() };
            werte << schluessel;
            unit.exec(QStringLiteral("UPDATE AuftragsReservierungen SET Menge = ?") + wo, werte);
        }
        const bool natural = z.boolean(QStringLiteral("NRArtikelJN"));
        unit.exec(QStringLiteral("UPDATE Auftragsposition SET ")
                + (natural ? QStringLiteral("NRReserviertJN") : QStringLiteral("ReserviertJN"))
                + QStringLiteral(" = 0 WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?"),
            { mandant, z.value(QStringLiteral("AuftragsNr")), z.value(QStringLiteral("AuftragsJahr")),
                z.value(QStringLiteral("Auftragsposition")) });
        out.append({ z.integer(QStringLiteral("AuftragsNr")), qint32(z.integer(QStringLiteral("AuftragsJahr"))),
            qint32(z.integer(QStringLiteral("Auftragsposition"))), z.text(QStringLiteral("ArtikelNr")), weg });
        rest -= weg;
    }
    return out;
}

} // namespace tarvik::sales::modAuftrag
