#include "warehouse/structure/modLagerstruktur.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/NumberRanges.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "warehouse/engine/Lagerfehler.h"

namespace tarvik::warehouse::modLagerstruktur {

namespace {

QVariant datum(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant grund(qint32 id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

QVariant zahl(const Decimal& d)
{
    return d.rounded(4, Rounding::HalfEven).toString();
}

QVariant id(qint32 v)
{
    return v == 0 ? QVariant() : QVariant(v);
}

} // namespace

db::RowSet Bereiche(db::Database& db, qint32 mandant, qint32 lagerID)
{
    return db.query(QStringLiteral("SELECT LagerbereichID, Lagerbereich, SperreJN, DatumSperre, InventurJN, DatumInventur "
                                   "FROM Lagerbereiche WHERE Mandant = ? AND LagerID = ? ORDER BY LagerbereichID"),
        { mandant, lagerID });
}

db::RowSet Zonen(db::Database& db, qint32 mandant, qint32 lagerID, qint32 lagerbereichID)
{
    return db.query(QStringLiteral("SELECT LagerzoneID, Lagerzone, AnzahlGaenge, AnzahlKanaele, AnzahlSeiten, SperreJN, "
                                   "DatumSperre, InventurJN, DatumInventur FROM Lagerzonen WHERE Mandant = ? "
                                   "AND LagerID = ? AND LagerbereichID = ? ORDER BY LagerzoneID"),
        { mandant, lagerID, lagerbereichID });
}

Ergebnis BereichSpeichern(const Session& s, db::Database& db, const Bereich& b, qint32 aenderungsgrundID)
{
    db::UnitOfWork unit(db);
    Ergebnis e { b.lagerbereichID, b.lagerbereichID == 0, false };
    const QDateTime jetzt = QDateTime::currentDateTime();
    if (!e.neu) {
        const qint64 n = unit.exec(QStringLiteral("UPDATE Lagerbereiche SET Lagerbereich = ?, SperreJN = ?, DatumSperre = ?, "
                                                  "DatumAenderung = ?, AenderungsAnwender = ?, AenderungsgrundID = ? "
                                                  "WHERE Mandant = ? AND LagerID = ? AND LagerbereichID = ?"),
            { b.name, b.sperre, datum(b.datumSperre), jetzt, s.strAnwender, grund(aenderungsgrundID), s.lngMandant, b.lagerID,
                b.lagerbereichID });
        e.alsNeu = n == 0;
    }
    if (e.neu || e.alsNeu) {
        e.id = qint32(db::NumberRanges::drawNext(unit, s.lngMandant, QStringLiteral("LGBer")));
        unit.exec(
            QStringLiteral("INSERT INTO Lagerbereiche (Mandant, LagerID, LagerbereichID, StandortID, DatumAnlage, Anwender, "
                           "Lagerbereich, SperreJN, DatumSperre) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { s.lngMandant, b.lagerID, e.id, b.standortID, jetzt, s.strAnwender, b.name, b.sperre, datum(b.datumSperre) });
    }
    unit.commit();
    return e;
}

Ergebnis ZoneSpeichern(const Session& s, db::Database& db, const Zone& z, qint32 aenderungsgrundID)
{
    db::UnitOfWork unit(db);
    Ergebnis e { z.lagerzoneID, z.lagerzoneID == 0, false };
    const QDateTime jetzt = QDateTime::currentDateTime();
    if (!e.neu) {
        const qint64 n = unit.exec(QStringLiteral("UPDATE Lagerzonen SET Lagerzone = ?, AnzahlGaenge = ?, AnzahlKanaele = ?, "
                                                  "AnzahlSeiten = ?, SperreJN = ?, DatumSperre = ?, DatumAenderung = ?, "
                                                  "AenderungsAnwender = ?, AenderungsgrundID = ? "
                                                  "WHERE Mandant = ? AND LagerID = ? AND LagerbereichID = ? AND LagerzoneID = ?"),
            { z.name, z.gaenge, z.kanaele, z.seiten, z.sperre, datum(z.datumSperre), jetzt, s.strAnwender,
                grund(aenderungsgrundID), s.lngMandant, z.lagerID, z.lagerbereichID, z.lagerzoneID });
        e.alsNeu = n == 0;
    }
    if (e.neu || e.alsNeu) {
        e.id = qint32(db::NumberRanges::drawNext(unit, s.lngMandant, QStringLiteral("LGZon")));
        unit.exec(
            QStringLiteral("INSERT INTO Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, DatumAnlage, "
                           "Anwender, Lagerzone, AnzahlGaenge, AnzahlKanaele, AnzahlSeiten, SperreJN, DatumSperre) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { s.lngMandant, z.lagerID, z.lagerbereichID, e.id, z.standortID, jetzt, s.strAnwender, z.name, z.gaenge, z.kanaele,
                z.seiten, z.sperre, datum(z.datumSperre) });
    }
    unit.commit();
    return e;
}

Ergebnis StellplatzSpeichern(const Session& s, db::Database& db, const Stellplatz& p, qint32 aenderungsgrundID)
{
    db::UnitOfWork unit(db);
    Ergebnis e { 0, !p.aendern, false };
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QVariantList key { s.lngMandant, p.lagerID, p.lagerbereichID, p.lagerzoneID, p.name };
    if (p.aendern) {
        const db::RowSet rs
            = unit.query(QStringLiteral("SELECT GewichtBelegt, InventurJN FROM Stellplaetze WHERE Mandant = ? "
                                        "AND LagerID = ? AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?")
                    + db.dialect().forUpdate(),
                key);
        if (rs.isEmpty()) {
            e.alsNeu = true;
        } else {
            if (rs.first().boolean(QStringLiteral("InventurJN")))
                throw Lagerfehler(
                    Lagerfehler::Inventur, QStringLiteral("Der Stellplatz %1 befindet sich in der Inventur.").arg(p.name));
            const Decimal belegt = Decimal::fromVariant(rs.first().value(0)).value_or(Decimal());
            Decimal frei = p.gewichtMax - belegt;
            if (frei <= Decimal())
                frei = Decimal();
            unit.exec(QStringLiteral(
                          "UPDATE Stellplaetze SET Laenge = ?, Hoehe = ?, Breite = ?, PackmittelID = ?, MengeneinheitID = ?, "
                          "GewichtMax = ?, GewichtFrei = ?, MischstellplatzJN = ?, SperreJN = ?, DatumSperre = ?, "
                          "DatumAenderung = ?, AenderungsAnwender = ?, AenderungsgrundID = ? "
                          "WHERE Mandant = ? AND LagerID = ? AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?"),
                QVariantList { zahl(p.laenge), zahl(p.hoehe), zahl(p.breite), id(p.packmittelID), id(p.mengeneinheitID),
                    zahl(p.gewichtMax), zahl(frei), p.mischstellplatz, p.sperre, datum(p.datumSperre), jetzt, s.strAnwender,
                    grund(aenderungsgrundID) }
                    + key);
        }
    }
    if (e.neu || e.alsNeu)
        unit.exec(
            QStringLiteral("INSERT INTO Stellplaetze (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz, StandortID, "
                           "DatumAnlage, Anwender, Gang, Fach, Ebene, Laenge, Hoehe, Breite, PackmittelID, MengeneinheitID, "
                           "GewichtMax, GewichtBelegt, GewichtFrei, MischstellplatzJN, SperreJN, DatumSperre) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
            { s.lngMandant, p.lagerID, p.lagerbereichID, p.lagerzoneID, p.name, p.standortID, jetzt, s.strAnwender, p.gang,
                p.fach, p.ebene, zahl(p.laenge), zahl(p.hoehe), zahl(p.breite), id(p.packmittelID), id(p.mengeneinheitID),
                zahl(p.gewichtMax), zahl(p.gewichtMax), p.mischstellplatz, p.sperre, datum(p.datumSperre) });
    unit.commit();
    return e;
}

namespace {
constexpr qint32 kNochVerwendet = 28; // the record is still referred to

bool loeschen(db::Database& db, const QString& sql, const QVariantList& params)
{
    db::UnitOfWork unit(db);
    const qint64 n = unit.exec(sql, params);
    unit.commit();
    return n > 0;
}
} // namespace

bool BereichLoeschen(const Session& s, db::Database& db, qint32 lagerID, qint32 lagerbereichID)
{
    return loeschen(db, QStringLiteral("DELETE FROM Lagerbereiche WHERE Mandant = ? AND LagerID = ? AND LagerbereichID = ?"),
        { s.lngMandant, lagerID, lagerbereichID });
}

bool ZoneLoeschen(const Session& s, db::Database& db, qint32 lagerID, qint32 lagerbereichID, qint32 lagerzoneID)
{
    return loeschen(db,
        QStringLiteral("DELETE FROM Lagerzonen WHERE Mandant = ? AND LagerID = ? AND LagerbereichID = ? AND LagerzoneID = ?"),
        { s.lngMandant, lagerID, lagerbereichID, lagerzoneID });
}

bool StellplatzLoeschen(
    const Session& s, db::Database& db, qint32 lagerID, qint32 lagerbereichID, qint32 lagerzoneID, const QString& name)
{
    // Stock units keep their bin by name, without a key the database could hold against the
    // delete: a bin that still carries stock is refused here, or its stock would lie nowhere.
    const QVariantList key { s.lngMandant, lagerID, lagerbereichID, lagerzoneID, name };
    db::UnitOfWork unit(db);
    const qint64 belegt
        = unit.scalar(QStringLiteral("SELECT COUNT(*) FROM Buchungseinheiten WHERE Mandant = ? AND LagerID = ? "
                                     "AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ? AND Menge > 0"),
                  key)
              .toLongLong()
        + unit.scalar(QStringLiteral("SELECT COUNT(*) FROM Stellplaetze WHERE Mandant = ? AND LagerID = ? "
                                     "AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ? AND GewichtBelegt > 0"),
                  key)
              .toLongLong();
    if (belegt > 0)
        throw Lagerfehler(kNochVerwendet, QStringLiteral("Auf dem Stellplatz %1 liegt noch Bestand.").arg(name));
    const qint64 n = unit.exec(QStringLiteral("DELETE FROM Stellplaetze WHERE Mandant = ? AND LagerID = ? "
                                              "AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?"),
        key);
    unit.commit();
    return n > 0;
}

} // namespace tarvik::warehouse::modLagerstruktur
