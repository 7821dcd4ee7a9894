#include "sales/kette/Verkaufskette.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"
#include "services/document/Amounts.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <vector>

namespace tarvik::sales::modVerkauf {

namespace lb = warehouse::modLagerbuchung;
namespace betrag = services::document;

namespace {

Decimal zahl(const QVariant& v)
{
    return Decimal::fromVariant(v).value_or(Decimal());
}

QString forUpdate(db::UnitOfWork& unit)
{
    return unit.db().dialect().forUpdate();
}

QVariant jetzt()
{
    return QDateTime::currentDateTime();
}

// A document's head and positions under the number drawn with them, at the end of its step: the
// number range, which every workstation locks, is held from that one statement to the commit.
qint64 belegSchreiben(db::UnitOfWork& unit, qint32 mandant, const QString& bereich, db::NumberRanges::NumberedRows kopf,
    db::NumberRanges::NumberedRows positionen)
{
    return db::NumberRanges::drawInto(unit, mandant, bereich, 1, { std::move(kopf), std::move(positionen) });
}

// `spalte` IN (?, ...) over the values given, each bound.
QString inListe(const QString& spalte, const QList<qint32>& werte, QVariantList& params)
{
    QString sql = spalte + QStringLiteral(" IN (");
    for (qsizetype i = 0; i < werte.size(); ++i) {
        sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        params.append(werte.at(i));
    }
    return sql + u')';
}

// Runs a step; anything it throws ends it as failed, after its unit of work has rolled back.
template <typename Fn> Ergebnis schritt(const QString& funktion, const QString& eintrag, Fn&& fn)
{
    try {
        return fn();
    } catch (const warehouse::Lagerfehler& e) {
        Ergebnis r;
        r.ausgang = Ausgang::Fehlgeschlagen;
        r.meldungen.append(e.meldung());
        r.funktion = funktion;
        r.eintrag = eintrag;
        r.fehler = e.text();
        return r;
    } catch (const db::DbError& e) {
        Ergebnis r;
        r.ausgang = Ausgang::Fehlgeschlagen;
        r.funktion = funktion;
        r.eintrag = eintrag;
        r.fehler = e.description();
        return r;
    }
}

Ergebnis abgelehnt(qint32 meldung = 0)
{
    Ergebnis r;
    r.ausgang = Ausgang::Abgelehnt;
    if (meldung)
        r.meldungen.append(meldung);
    return r;
}

void drucke(Kontext& ctx, const QString& befehl, const QVariantList& p, const QString& bericht, bool vorschau)
{
    if (ctx.drucken)
        ctx.drucken({ befehl, p, bericht, vorschau });
}

// The order head and all its positions get `status`.
void auftragsstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status)
{
    const QVariantList p { status, mandant, nr, jahr };
    unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND AuftragsNr = ? AND "
                             "AuftragsJahr = ?"),
        p);
    unit.exec(QStringLiteral("UPDATE Auftragsposition SET Verarbeitungsstatus = ? WHERE Mandant = ? AND AuftragsNr = ? AND "
                             "AuftragsJahr = ?"),
        p);
}

void packscheinstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status)
{
    const QVariantList p { status, mandant, nr, jahr };
    unit.exec(QStringLiteral("UPDATE Packscheinkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND PackscheinNr = ? AND "
                             "PackscheinJahr = ?"),
        p);
    unit.exec(QStringLiteral("UPDATE Packscheinposition SET Verarbeitungsstatus = ? WHERE Mandant = ? AND PackscheinNr = ? "
                             "AND PackscheinJahr = ?"),
        p);
}

void lieferscheinstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status)
{
    const QVariantList p { status, mandant, nr, jahr };
    unit.exec(QStringLiteral("UPDATE Lieferscheinkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND LieferscheinNr = ? AND "
                             "LieferscheinJahr = ?"),
        p);
    unit.exec(QStringLiteral("UPDATE Lieferscheinposition SET Verarbeitungsstatus = ? WHERE Mandant = ? AND LieferscheinNr = "
                             "? AND LieferscheinJahr = ?"),
        p);
}

// The order type and representative of an order, as the packing slip reads them.
const QString kPackscheinKopf = QStringLiteral(
    "SELECT k.Mandant, k.AuftragsNr, k.AuftragsJahr, k.Verarbeitungsstatus, t.AbDruckenJN, t.PsDruckenJN, t.PsFreigabeJN, "
    "t.LsFreigabeJN, t.LsDruckenJN, t.RgDruckenJN, k.AussendienstID, a.Provisionslauf FROM Auftragskopf k LEFT JOIN "
    "Auftragsarten t ON t.Mandant = k.Mandant AND t.AuftragsartID = k.AuftragsartID LEFT JOIN Aussendienst a ON a.Mandant = "
    "k.Mandant AND a.AussendienstID = k.AussendienstID WHERE k.Mandant = ? AND k.StandortID = ? AND k.KundenID = ? AND "
    "k.AuftragsNr = ? AND k.AuftragsJahr = ?");

Auftragsart artAus(const db::Row& r)
{
    Auftragsart a;
    a.abDrucken = r.boolean(QStringLiteral("AbDruckenJN"));
    a.psDrucken = r.boolean(QStringLiteral("PsDruckenJN"));
    a.psFreigabe = r.boolean(QStringLiteral("PsFreigabeJN"));
    a.lsFreigabe = r.boolean(QStringLiteral("LsFreigabeJN"));
    a.lsDrucken = r.boolean(QStringLiteral("LsDruckenJN"));
    a.rgDrucken = r.boolean(QStringLiteral("RgDruckenJN"));
    a.aussendienstID = qint32(r.integer(QStringLiteral("AussendienstID")));
    a.provisionslauf = qint32(r.integer(QStringLiteral("Provisionslauf")));
    return a;
}

// The positions of an order with their open quantities.
const QString kAuftragsPositionen = QStringLiteral(
    "SELECT p.Auftragsposition, p.ArtikelNr, a.ArtikelbezKurz, p.Menge, p.Liefermenge, p.RechnungsMenge, p.NaturalArtikelNr, "
    "p.Naturalmenge, p.NRLiefermenge, p.VersandLagerID, p.Liefertermin, p.ReserviertJN, p.NRReserviertJN, p.Preis, "
    "p.PreisProeinheit, p.Positionswert, p.ust, p.Rabatt, p.ZolltarifNr, l.Lager, m.Mengeneinheit, p.Verarbeitungsstatus, "
    "p.DatumAnlage, p.Anwender, p.DatumAenderung, p.AenderungsAnwender, p.Bemerkung FROM Auftragsposition p JOIN "
    "Auftragskopf k ON k.Mandant = p.Mandant AND k.AuftragsNr = p.AuftragsNr AND k.AuftragsJahr = p.AuftragsJahr LEFT JOIN "
    "Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr LEFT JOIN Lager l ON l.Mandant = p.Mandant AND "
    "l.LagerID = p.VersandLagerID LEFT JOIN Mengeneinheiten m ON m.Mandant = p.Mandant AND m.MengeneinheitID = "
    "p.MengeneinheitID WHERE p.Mandant = ? AND k.KundenID = ? AND k.StandortID = ? AND p.AuftragsNr = ? AND p.AuftragsJahr "
    "= ? ORDER BY p.Auftragsposition");

const QString kReservierungen = QStringLiteral(
    "SELECT r.Auftragsposition, r.Reservierposition, r.LoeschenJN, r.ArtikelNr, r.ArtikelBez, r.Liefertermin, r.Menge, "
    "r.NRArtikelJN, r.BuchungsID, b.Charge, r.DatumAnlage, r.Anwender, r.ReservierArt FROM AuftragsReservierungen r LEFT "
    "JOIN Buchungseinheiten b ON b.Mandant = r.Mandant AND b.BuchungsID = r.BuchungsID WHERE r.Mandant = ? AND "
    "r.AuftragsNr = ? AND r.AuftragsJahr = ? AND (? = 0 OR r.Auftragsposition = ?) ORDER BY r.Auftragsposition, "
    "r.Reservierposition");

// --- packing slip ---------------------------------------------------------------------------

struct Packscheinlauf {
    Auftragsart art;
    qint32 auftragsstatus = 0; // the status the order gets with this step (0: the stage's)
};

Ergebnis packscheinSchritt(Kontext& ctx, qint32 mandant, qint32 kundenID, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, Auftragsart& art, const std::function<qint32(const Auftragsart&)>& auftragsstatusFuer)
{
    return schritt(QStringLiteral("PackscheinErstellen aus Modul modVerkauf"),
        QStringLiteral("Fehler beim Anlegen des Packscheinkopfes aus Auftrag: ") + QString::number(auftragsNr), [&] {
            db::UnitOfWork unit(ctx.db);
            const db::RowSet kopf = unit.query(kPackscheinKopf, { mandant, standortID, kundenID, auftragsNr, auftragsJahr });
            if (kopf.isEmpty())
                return abgelehnt();
            art = artAus(kopf.first());
            const qint32 status = auftragsstatusFuer(art);
            // Only an order released and not yet processed: the status moves on here, before
            // any stock is reserved, so a second workstation finds it taken.
            if (unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND AuftragsNr = ? "
                                         "AND AuftragsJahr = ? AND Verarbeitungsstatus BETWEEN ? AND ?"),
                    { status, mandant, auftragsNr, auftragsJahr, Status::FreigegebenVon, Status::FreigegebenBis })
                != 1)
                return abgelehnt(Meldung::SchonVerarbeitet);

            Ergebnis r;
            const QVariantList auftrag { mandant, auftragsNr, auftragsJahr, 0, 0 };
            if (unit.query(kReservierungen, auftrag).isEmpty()) {
                Decimal reserviert;
                Decimal benoetigt;
                qint32 reservierposition = 1;
                const db::RowSet positionen
                    = unit.query(kAuftragsPositionen, { mandant, kundenID, standortID, auftragsNr, auftragsJahr });
                for (const db::Row p : positionen) {
                    const qint32 pos = qint32(p.integer(QStringLiteral("Auftragsposition")));
                    const qint32 lager = qint32(p.integer(QStringLiteral("VersandLagerID")));
                    const Decimal offen = zahl(p.value(QStringLiteral("Menge"))) - zahl(p.value(QStringLiteral("Liefermenge")));
                    if (offen > Decimal()) {
                        reserviert += ReservierungErstellen(ctx.session, unit, mandant, standortID, auftragsNr, auftragsJahr, pos,
                            lager, false, p.text(QStringLiteral("ArtikelNr")), offen, reservierposition);
                        benoetigt += offen;
                    }
                    const QString nr = p.text(QStringLiteral("NaturalArtikelNr"));
                    const Decimal nrOffen
                        = zahl(p.value(QStringLiteral("Naturalmenge"))) - zahl(p.value(QStringLiteral("NRLiefermenge")));
                    if (!nr.isEmpty() && nrOffen > Decimal()) {
                        reserviert += ReservierungErstellen(ctx.session, unit, mandant, standortID, auftragsNr, auftragsJahr, pos,
                            lager, true, nr, nrOffen, reservierposition);
                        benoetigt += nrOffen;
                    }
                }
                if (reserviert.isZero()) {
                    unit.rollback();
                    r.ausgang = Ausgang::NichtsZuTun;
                    r.meldungen.append(Meldung::NichtsReserviert);
                    return r;
                }
                if (reserviert < benoetigt)
                    r.meldungen.append(Meldung::TeilweiseReserviert);
            }

            const db::RowSet liste = unit.query(kReservierungen, auftrag);
            const qint32 jahr = QDate::currentDate().year();
            const qint32 psStatus = Packscheinstatus(art);
            auftragsstatus(unit, mandant, auftragsNr, auftragsJahr, status);
            // The number last, drawn with the rows that carry it, so that the range shared with
            // other workstations is held only from there to the commit.
            db::NumberRanges::NumberedRows kopfZeile { QStringLiteral("INSERT INTO Packscheinkopf (Mandant, StandortID, "
                                                                      "AuftragsNr, AuftragsJahr, PackscheinNr, PackscheinJahr, "
                                                                      "Verarbeitungsstatus, DatumAnlage, Anwender)"),
                4, false,
                { { mandant, standortID, auftragsNr, auftragsJahr, 0, jahr, psStatus, jetzt(), ctx.session.strAnwender } } };
            db::NumberRanges::NumberedRows positionen { QStringLiteral(
                                                            "INSERT INTO Packscheinposition (Mandant, StandortID, "
                                                            "AuftragsNr, AuftragsJahr, Auftragsposition, PackscheinNr, "
                                                            "PackscheinJahr, Packscheinposition, ArtikelNr, Liefertermin, "
                                                            "Auftragsmenge, Packmenge, BuchungsID, Verarbeitungsstatus, "
                                                            "NRArtikelJN, DatumAnlage, Anwender)"),
                5, false, {} };
            qint32 n = 0;
            for (const db::Row z : liste)
                positionen.rows.push_back({ mandant, standortID, auftragsNr, auftragsJahr,
                    z.integer(QStringLiteral("Auftragsposition")), 0, jahr, ++n, z.text(QStringLiteral("ArtikelNr")),
                    z.value(QStringLiteral("Liefertermin")), zahl(z.value(QStringLiteral("Menge"))),
                    zahl(z.value(QStringLiteral("Menge"))), z.integer(QStringLiteral("BuchungsID")), psStatus,
                    z.boolean(QStringLiteral("NRArtikelJN")) ? 1 : 0, jetzt(), ctx.session.strAnwender });
            const qint64 nummer
                = belegSchreiben(unit, mandant, QStringLiteral("PS"), std::move(kopfZeile), std::move(positionen));
            unit.commit();
            r.nummer = nummer;
            r.jahr = jahr;
            return r;
        });
}

// --- delivery note ----------------------------------------------------------------------------

Ergebnis lieferscheinSchritt(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 packscheinNr, qint32 packscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, qint32 auftragsstatusNeu)
{
    return schritt(QStringLiteral("LieferscheinErstellen aus Modul modVerkauf"),
        QStringLiteral("Fehler beim Anlegen des Lieferscheinkopfes aus PackscheinNr: ") + QString::number(packscheinNr), [&] {
            db::UnitOfWork unit(ctx.db);
            // A packing slip below 60 without a delivery note that is still alive.
            if (unit.exec(QStringLiteral("UPDATE Packscheinkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND PackscheinNr = "
                                         "? AND PackscheinJahr = ? AND Verarbeitungsstatus < ? AND NOT EXISTS (SELECT 1 FROM "
                                         "Lieferscheinkopf l WHERE l.Mandant = ? AND l.PackscheinNr = ? AND l.PackscheinJahr = "
                                         "? AND l.Verarbeitungsstatus < ?)"),
                    { Status::LieferscheinErstellt, mandant, packscheinNr, packscheinJahr, Status::LieferscheinErstellt, mandant,
                        packscheinNr, packscheinJahr, Status::LieferscheinStorniert })
                != 1)
                return abgelehnt();
            const db::RowSet liste = unit.query(
                QStringLiteral("SELECT Packscheinposition, ArtikelNr, Liefertermin, Packmenge, BuchungsID, NRArtikelJN FROM "
                               "Packscheinposition WHERE Mandant = ? AND StandortID = ? AND PackscheinNr = ? AND PackscheinJahr "
                               "= ? ORDER BY Packscheinposition"),
                { mandant, standortID, packscheinNr, packscheinJahr });
            const qint32 jahr = QDate::currentDate().year();
            packscheinstatus(unit, mandant, packscheinNr, packscheinJahr, Status::LieferscheinErstellt);
            auftragsstatus(unit, mandant, auftragsNr, auftragsJahr, auftragsstatusNeu);
            // The number last, with its rows (see the packing slip).
            db::NumberRanges::NumberedRows kopfZeile { QStringLiteral("INSERT INTO Lieferscheinkopf (Mandant, Standort, "
                                                                      "PackscheinNr, PackscheinJahr, LieferscheinNr, "
                                                                      "LieferscheinJahr, Verarbeitungsstatus, DatumAnlage, "
                                                                      "Anwender)"),
                4, false,
                { { mandant, standortID, packscheinNr, packscheinJahr, 0, jahr, Status::LieferscheinErstellt, jetzt(),
                    ctx.session.strAnwender } } };
            db::NumberRanges::NumberedRows positionen { QStringLiteral(
                                                            "INSERT INTO Lieferscheinposition (Mandant, Standort, "
                                                            "LieferscheinNr, LieferscheinJahr, Lieferscheinposition, "
                                                            "PackscheinNr, PackscheinJahr, Packscheinposition, "
                                                            "ArtikelNr, Liefertermin, Liefermenge, BuchungsID, "
                                                            "Verarbeitungsstatus, NRArtikelJN, DatumAnlage, Anwender)"),
                2, false, {} };
            qint32 n = 0;
            for (const db::Row z : liste)
                positionen.rows.push_back({ mandant, standortID, 0, jahr, ++n, packscheinNr, packscheinJahr,
                    z.integer(QStringLiteral("Packscheinposition")), z.text(QStringLiteral("ArtikelNr")),
                    z.value(QStringLiteral("Liefertermin")), zahl(z.value(QStringLiteral("Packmenge"))),
                    z.value(QStringLiteral("BuchungsID")), Status::LieferscheinErstellt,
                    z.boolean(QStringLiteral("NRArtikelJN")) ? 1 : 0, jetzt(), ctx.session.strAnwender });
            const qint64 nummer
                = belegSchreiben(unit, mandant, QStringLiteral("LS"), std::move(kopfZeile), std::move(positionen));
            unit.commit();
            Ergebnis r;
            r.nummer = nummer;
            r.jahr = jahr;
            return r;
        });
}

// --- posting ------------------------------------------------------------------------------------

Ergebnis buchungsSchritt(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr,
    std::optional<qint32> auftragsstatusNeu)
{
    return schritt(QStringLiteral("LieferscheinErstellen aus Modul modVerkauf"),
        QStringLiteral("Fehler beim Buchen des Lieferscheins: ") + QString::number(lieferscheinNr), [&] {
            db::UnitOfWork unit(ctx.db);
            if (unit.exec(QStringLiteral("UPDATE Lieferscheinkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND Standort = ? "
                                         "AND LieferscheinNr = ? AND LieferscheinJahr = ? AND Verarbeitungsstatus IN (?, ?)"),
                    { Status::LieferscheinGebucht, mandant, standortID, lieferscheinNr, lieferscheinJahr,
                        Status::LieferscheinErstellt, Status::LieferscheinGedruckt })
                != 1)
                return abgelehnt();
            const db::RowSet liste = unit.query(
                QStringLiteral("SELECT l.Lieferscheinposition, l.PackscheinNr, l.PackscheinJahr, l.Packscheinposition, "
                               "l.BuchungsID, l.ArtikelNr, l.Liefermenge, l.NRArtikelJN, ps.AuftragsNr, ps.AuftragsJahr, "
                               "ps.Auftragsposition, ap.KontraktID, ap.VersandLagerID, b.MengeneinheitID, b.LagerbereichID, "
                               "b.LagerzoneID, b.Stellplatz, b.Charge, b.Verfalldatum, b.AnbruchJN FROM Lieferscheinposition l "
                               "JOIN Packscheinposition ps ON ps.Mandant = l.Mandant AND ps.PackscheinNr = l.PackscheinNr AND "
                               "ps.PackscheinJahr = l.PackscheinJahr AND ps.Packscheinposition = l.Packscheinposition JOIN "
                               "Auftragsposition ap ON ap.Mandant = ps.Mandant AND ap.AuftragsNr = ps.AuftragsNr AND "
                               "ap.AuftragsJahr = ps.AuftragsJahr AND ap.Auftragsposition = ps.Auftragsposition LEFT JOIN "
                               "Buchungseinheiten b ON b.Mandant = l.Mandant AND b.BuchungsID = l.BuchungsID WHERE l.Mandant = "
                               "? AND l.LieferscheinNr = ? AND l.LieferscheinJahr = ? AND l.Verarbeitungsstatus BETWEEN ? AND ? "
                               "ORDER BY l.Lieferscheinposition"),
                { mandant, lieferscheinNr, lieferscheinJahr, Status::LieferscheinErstellt, Status::LieferscheinGedruckt });
            Ergebnis r;
            qint64 auftragsNr = 0;
            qint32 auftragsJahr = 0;
            qint64 packscheinNr = 0;
            qint32 packscheinJahr = 0;
            // The positions of the delivery note, its packing slip and order (one of each): their
            // statuses move with one statement per table.
            QList<qint32> auftragspositionen, packscheinpositionen, lieferscheinpositionen;
            QList<lb::Bewegung> bewegungen;
            QList<qint64> einheiten;
            for (const db::Row z : liste) {
                auftragsNr = z.integer(QStringLiteral("AuftragsNr"));
                auftragsJahr = qint32(z.integer(QStringLiteral("AuftragsJahr")));
                packscheinNr = z.integer(QStringLiteral("PackscheinNr"));
                packscheinJahr = qint32(z.integer(QStringLiteral("PackscheinJahr")));
                const qint32 auftragsposition = qint32(z.integer(QStringLiteral("Auftragsposition")));
                const qint64 buchungsID = z.integer(QStringLiteral("BuchungsID"));
                const QString artikel = z.text(QStringLiteral("ArtikelNr"));
                const Decimal menge = zahl(z.value(QStringLiteral("Liefermenge")));
                const bool nr = z.boolean(QStringLiteral("NRArtikelJN"));
                auftragspositionen.append(auftragsposition);
                packscheinpositionen.append(qint32(z.integer(QStringLiteral("Packscheinposition"))));
                lieferscheinpositionen.append(qint32(z.integer(QStringLiteral("Lieferscheinposition"))));

                lb::EinheitenAktualisieren(ctx.session, unit, buchungsID, artikel, menge, lb::Art::Lieferung);
                AuftragsPositionLiefermengeSetzen(
                    unit, mandant, auftragsNr, auftragsJahr, auftragsposition, menge, nr, Decimal());

                const qint64 kontrakt = z.integer(QStringLiteral("KontraktID"));
                if (kontrakt != 0)
                    KontraktKorrektur(unit, mandant, kontrakt, menge, ctx.session.strAnwender);

                lb::Bewegung b;
                b.mandant = mandant;
                b.buchungsartID = lb::Buchungsart::Lieferung;
                b.buchungsID = buchungsID;
                b.artikelNr = artikel;
                b.menge = -menge;
                b.art = lb::Art::Frei;
                b.mengeneinheitID = qint32(z.integer(QStringLiteral("MengeneinheitID")));
                b.ort = { standortID, qint32(z.integer(QStringLiteral("VersandLagerID"))),
                    qint32(z.integer(QStringLiteral("LagerbereichID"))), qint32(z.integer(QStringLiteral("LagerzoneID"))),
                    z.text(QStringLiteral("Stellplatz")) };
                b.charge = z.text(QStringLiteral("Charge"));
                b.verfalldatum = z.date(QStringLiteral("Verfalldatum")).date();
                b.buchungstext = QStringLiteral("Protocol, order/position %1/%2").arg(auftragsNr).arg(auftragsposition);
                b.anbruch = z.boolean(QStringLiteral("AnbruchJN"));
                b.belegNr = auftragsNr;
                b.belegPosition = auftragsposition;
                b.belegdatum = QDate::currentDate();
                bewegungen.append(b);
                einheiten.append(buchungsID);
            }
            if (packscheinNr != 0) {
                const auto positionenSetzen
                    = [&](const QString& tabelle, const QString& nrSpalte, qint64 nummer, const QString& jahrSpalte, qint32 jahr,
                          const QString& posSpalte, const QList<qint32>& positionen) {
                          QVariantList p { Status::LieferscheinGebucht, mandant, nummer, jahr };
                          unit.exec(QStringLiteral("UPDATE ") + tabelle
                                  + QStringLiteral(" SET Verarbeitungsstatus = ? WHERE Mandant = ? AND ") + nrSpalte
                                  + QStringLiteral(" = ? AND ") + jahrSpalte + QStringLiteral(" = ? AND ")
                                  + inListe(posSpalte, positionen, p),
                              p);
                      };
                positionenSetzen(QStringLiteral("Auftragsposition"), QStringLiteral("AuftragsNr"), auftragsNr,
                    QStringLiteral("AuftragsJahr"), auftragsJahr, QStringLiteral("Auftragsposition"), auftragspositionen);
                positionenSetzen(QStringLiteral("Packscheinposition"), QStringLiteral("PackscheinNr"), packscheinNr,
                    QStringLiteral("PackscheinJahr"), packscheinJahr, QStringLiteral("Packscheinposition"), packscheinpositionen);
                positionenSetzen(QStringLiteral("Lieferscheinposition"), QStringLiteral("LieferscheinNr"), lieferscheinNr,
                    QStringLiteral("LieferscheinJahr"), lieferscheinJahr, QStringLiteral("Lieferscheinposition"),
                    lieferscheinpositionen);
                unit.exec(QStringLiteral("UPDATE Packscheinkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND PackscheinNr = "
                                         "? AND PackscheinJahr = ?"),
                    { Status::LieferscheinGebucht, mandant, packscheinNr, packscheinJahr });
                unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND AuftragsNr = ? "
                                         "AND AuftragsJahr = ?"),
                    { Status::LieferscheinGebucht, mandant, auftragsNr, auftragsJahr });
                if (auftragsstatusNeu)
                    auftragsstatus(unit, mandant, auftragsNr, auftragsJahr, *auftragsstatusNeu);
            }
            // The journal and transport-log rows last, each table with its numbers drawn in one
            // statement, so the ranges shared with other workstations are held only from there
            // to the commit.
            lb::Lagerbewegungen(ctx.session, unit, bewegungen);
            lb::Transportprotokolle(unit, mandant, einheiten);
            unit.commit();
            r.nummer = lieferscheinNr;
            r.jahr = lieferscheinJahr;
            return r;
        });
}

// --- invoice --------------------------------------------------------------------------------

Ergebnis rechnungsSchritt(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, bool drucken, std::optional<qint32> auftragsstatusNeu)
{
    return schritt(QStringLiteral("VKRechungErstellen aus Modul modVerkauf"),
        QStringLiteral("Fehler beim Anlegen der VKRechnung aus LieferscheinNr: ") + QString::number(lieferscheinNr), [&] {
            db::UnitOfWork unit(ctx.db);
            const qint32 status = drucken ? Status::RechnungGedruckt : Status::Berechnet;
            const db::RowSet liste = unit.query(
                QStringLiteral("SELECT ps.Auftragsposition, ap.PreisProeinheit, ap.PreisProEinheitID, l.ArtikelNr, "
                               "ap.MengeneinheitID, l.Liefermenge, l.NRArtikelJN, ap.ust, ap.Preis, ap.NaturalPreis, ap.Rabatt, "
                               "l.PackscheinNr, l.PackscheinJahr, l.Lieferscheinposition FROM Lieferscheinposition l JOIN "
                               "Packscheinposition ps ON ps.Mandant = l.Mandant AND ps.PackscheinNr = l.PackscheinNr AND "
                               "ps.PackscheinJahr = l.PackscheinJahr AND ps.Packscheinposition = l.Packscheinposition JOIN "
                               "Auftragsposition ap ON ap.Mandant = ps.Mandant AND ap.AuftragsNr = ps.AuftragsNr AND "
                               "ap.AuftragsJahr = ps.AuftragsJahr AND ap.Auftragsposition = ps.Auftragsposition WHERE "
                               "l.Mandant = ? AND l.Standort = ? AND l.LieferscheinNr = ? AND l.LieferscheinJahr = ? AND "
                               "l.Verarbeitungsstatus BETWEEN ? AND ? ORDER BY l.Lieferscheinposition"),
                { mandant, standortID, lieferscheinNr, lieferscheinJahr, Status::LieferscheinErstellt,
                    Status::LieferscheinGebucht });
            if (liste.isEmpty()) {
                Ergebnis r;
                r.ausgang = Ausgang::NichtsZuTun;
                return r;
            }
            if (unit.exec(QStringLiteral("UPDATE Lieferscheinkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND Standort = ? "
                                         "AND LieferscheinNr = ? AND LieferscheinJahr = ? AND Verarbeitungsstatus = ?"),
                    { status, mandant, standortID, lieferscheinNr, lieferscheinJahr, Status::LieferscheinGebucht })
                != 1)
                return abgelehnt();

            // Quantities and statuses first, the invoice's rows last, with its number drawn in the
            // same statement, so that the range shared with other workstations is held only from
            // there to the commit.
            const qint32 jahr = QDate::currentDate().year();
            db::NumberRanges::NumberedRows positionen { QStringLiteral(
                                                            "INSERT INTO VKRechnungsposition (Mandant, RechnungsNr, "
                                                            "RechnungsJahr, Rechnungsposition, AuftragsNr, AuftragsJahr, "
                                                            "Auftragsposition, PreisProeinheit, PreisProEinheitID, "
                                                            "ArtikelNr, MengeneinheitID, Menge, ust, UstBetrag, Preis, "
                                                            "PosBetrag, Verarbeitungsstatus, NRArtikelJN, DatumAnlage, "
                                                            "Anwender)"),
                1, false, {} };
            positionen.rows.reserve(size_t(liste.size()));
            QList<qint32> auftragspositionen;
            qint32 n = 0;
            qint64 packscheinNr = 0;
            qint32 packscheinJahr = 0;
            for (const db::Row z : liste) {
                const bool nr = z.boolean(QStringLiteral("NRArtikelJN"));
                const qint32 auftragsposition = qint32(z.integer(QStringLiteral("Auftragsposition")));
                const Decimal menge = zahl(z.value(QStringLiteral("Liefermenge")));
                betrag::Position p;
                p.menge = menge;
                p.preis = zahl(z.value(nr ? QStringLiteral("NaturalPreis") : QStringLiteral("Preis")));
                p.preisProEinheit = zahl(z.value(QStringLiteral("PreisProeinheit")));
                p.rabatt = zahl(z.value(QStringLiteral("Rabatt")));
                p.ust = zahl(z.value(QStringLiteral("ust")));
                const Decimal netto = betrag::Nettobetrag(p);
                const Decimal ust = betrag::Mehrwertsteuer(netto, p.ust);
                positionen.rows.push_back({ mandant, 0, jahr, ++n, auftragsNr, auftragsJahr, auftragsposition,
                    z.value(QStringLiteral("PreisProeinheit")), z.value(QStringLiteral("PreisProEinheitID")),
                    z.text(QStringLiteral("ArtikelNr")), z.value(QStringLiteral("MengeneinheitID")), menge, p.ust, ust, p.preis,
                    netto + ust, Status::Berechnet, nr ? 1 : 0, jetzt(), ctx.session.strAnwender });
                auftragspositionen.append(auftragsposition);
                if (!nr)
                    AuftragsPositionLiefermengeSetzen(
                        unit, mandant, auftragsNr, auftragsJahr, auftragsposition, Decimal(), false, menge);
                packscheinNr = z.integer(QStringLiteral("PackscheinNr"));
                packscheinJahr = qint32(z.integer(QStringLiteral("PackscheinJahr")));
            }
            QVariantList p { status, mandant, auftragsNr, auftragsJahr };
            unit.exec(
                QStringLiteral("UPDATE Auftragsposition SET Verarbeitungsstatus = ? WHERE Mandant = ? AND AuftragsNr = ? AND "
                               "AuftragsJahr = ? AND ")
                    + inListe(QStringLiteral("Auftragsposition"), auftragspositionen, p),
                p);
            unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND AuftragsNr = ? AND "
                                     "AuftragsJahr = ?"),
                { status, mandant, auftragsNr, auftragsJahr });
            packscheinstatus(unit, mandant, packscheinNr, packscheinJahr, status);
            lieferscheinstatus(unit, mandant, lieferscheinNr, lieferscheinJahr, status);
            if (auftragsstatusNeu)
                auftragsstatus(unit, mandant, auftragsNr, auftragsJahr, *auftragsstatusNeu);

            db::NumberRanges::NumberedRows kopfZeile { QStringLiteral(
                                                           "INSERT INTO VKRechnungskopf (Mandant, Standort, AuftragsNr, "
                                                           "AuftragsJahr, LieferscheinNr, LieferscheinJahr, RechnungsNr, "
                                                           "RechnungsJahr, Verarbeitungsstatus, FibuUebergabeJN, "
                                                           "DatumAnlage, Anwender)"),
                6, false,
                { { mandant, standortID, auftragsNr, auftragsJahr, lieferscheinNr, lieferscheinJahr, 0, jahr, status, 0, jetzt(),
                    ctx.session.strAnwender } } };
            const qint64 nummer
                = belegSchreiben(unit, mandant, QStringLiteral("VKRG"), std::move(kopfZeile), std::move(positionen));
            unit.commit();
            Ergebnis r;
            r.nummer = nummer;
            r.jahr = jahr;
            return r;
        });
}

// Adds a step's messages to the run's and takes its outcome when it did not go through.
void anhaengen(Ergebnis& gesamt, const Ergebnis& teil)
{
    gesamt.meldungen.append(teil.meldungen);
    if (!teil.erledigt() && gesamt.erledigt()) {
        gesamt.ausgang = teil.ausgang;
        gesamt.funktion = teil.funktion;
        gesamt.eintrag = teil.eintrag;
        gesamt.fehler = teil.fehler;
    }
}

// Delivery note, posting and invoice from a packing slip, as the status and the flags say;
// `ende` is the status the order gets with the last step that runs.
Ergebnis lieferkette(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 packscheinNr, qint32 packscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, qint32 status, bool lsDrucken, bool rgDrucken, std::optional<qint32> ende)
{
    const bool buchen = status > 79 || rgDrucken;
    const bool rechnung = status == Status::Berechnet || (status <= 79 && rgDrucken);
    Ergebnis gesamt;
    const Ergebnis ls = lieferscheinSchritt(ctx, mandant, standortID, packscheinNr, packscheinJahr, auftragsNr, auftragsJahr,
        !buchen && ende ? *ende : Status::LieferscheinErstellt);
    anhaengen(gesamt, ls);
    if (!ls.erledigt())
        return gesamt;
    gesamt.nummer = ls.nummer;
    gesamt.jahr = ls.jahr;
    if (lsDrucken)
        drucke(ctx, QStringLiteral("dbo_zrp_rpt_VK_Lieferschein"), { mandant, ls.nummer, ls.jahr },
            QStringLiteral("rptLieferschein"), false);
    if (!buchen)
        return gesamt;
    const Ergebnis b = buchungsSchritt(ctx, mandant, standortID, ls.nummer, ls.jahr, !rechnung ? ende : std::optional<qint32>());
    anhaengen(gesamt, b);
    if (!b.erledigt() || !rechnung)
        return gesamt;
    const Ergebnis rg = rechnungsSchritt(ctx, mandant, standortID, ls.nummer, ls.jahr, auftragsNr, auftragsJahr, rgDrucken, ende);
    anhaengen(gesamt, rg);
    if (rg.erledigt() && rgDrucken)
        drucke(ctx, QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { mandant, rg.nummer, rg.jahr }, QStringLiteral("rptVKRechnung"),
            false);
    return gesamt;
}

} // namespace

qint32 Packscheinstatus(const Auftragsart& art)
{
    qint32 s = Status::PackscheinErstellt;
    if (art.psDrucken)
        s = Status::PackscheinGedruckt;
    if (art.psFreigabe)
        s = Status::PackscheinFreigegeben;
    return s;
}

qint32 Statusregel(const Auftragsart& art)
{
    qint32 s = Packscheinstatus(art);
    if (art.psFreigabe && art.lsFreigabe)
        s = Status::LieferscheinErstellt;
    if (art.lsDrucken)
        s = art.rgDrucken ? Status::Berechnet : Status::LieferscheinGebucht;
    return s;
}

bool ReservierungVorhanden(db::Database& db, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr)
{
    return !db.query(kReservierungen, { mandant, auftragsNr, auftragsJahr, 0, 0 }).isEmpty();
}

QList<Einheit> Einheiten(db::Database& db, qint32 mandant, qint32 standortID, qint32 lagerID, const QString& artikelNr)
{
    const db::RowSet rs = db.query(
        QStringLiteral("SELECT BuchungsID, Menge - COALESCE(Reserviermenge, 0) - COALESCE(Sperrmenge, 0) - "
                       "COALESCE(Quarantaenemenge, 0) - COALESCE(Vormerkungen, 0) AS MoeglicheMenge FROM Buchungseinheiten "
                       "WHERE Mandant = ? AND ArtikelNr = ? AND StandortID = ? AND LagerID = ? AND InventurJN = 0 AND Menge - "
                       "COALESCE(Reserviermenge, 0) - COALESCE(Sperrmenge, 0) - COALESCE(Quarantaenemenge, 0) - "
                       "COALESCE(Vormerkungen, 0) > 0 ORDER BY CASE WHEN Verfalldatum IS NULL THEN 1 ELSE 0 END, Verfalldatum, "
                       "DatumBewegung, BuchungsID"),
        { mandant, artikelNr, standortID, lagerID });
    QList<Einheit> out;
    for (const db::Row r : rs)
        out.append({ r.integer(QStringLiteral("BuchungsID")), zahl(r.value(QStringLiteral("MoeglicheMenge"))) });
    return out;
}

Decimal ReservierungErstellen(const Session& session, db::UnitOfWork& unit, qint32 mandant, qint32 standortID, qint64 auftragsNr,
    qint32 auftragsJahr, qint32 auftragsposition, qint32 lagerID, bool naturalrabatt, const QString& artikelNr,
    const Decimal& benoetigt, qint32& reservierposition)
{
    Decimal offen = benoetigt;
    Decimal reserviert;
    const db::RowSet kopf = unit.query(
        QStringLiteral("SELECT a.ArtikelbezKurz, p.Liefertermin FROM Auftragsposition p LEFT JOIN Artikelstamm a ON a.Mandant "
                       "= p.Mandant AND a.ArtikelNr = ? WHERE p.Mandant = ? AND p.AuftragsNr = ? AND p.AuftragsJahr = ? AND "
                       "p.Auftragsposition = ?"),
        { artikelNr, mandant, auftragsNr, auftragsJahr, auftragsposition });
    const QVariant bez = kopf.isEmpty() ? QVariant() : kopf.first().value(QStringLiteral("ArtikelbezKurz"));
    const QVariant termin = kopf.isEmpty() ? QVariant() : kopf.first().value(QStringLiteral("Liefertermin"));
    for (const Einheit& e : Einheiten(unit.db(), mandant, standortID, lagerID, artikelNr)) {
        if (offen <= Decimal())
            break;
        // The free quantity again under lock: another workstation may have reserved since the
        // list was read.
        const db::RowSet jetztFrei = unit.query(
            QStringLiteral("SELECT Menge - COALESCE(Reserviermenge, 0) - COALESCE(Sperrmenge, 0) - COALESCE(Quarantaenemenge, 0) "
                           "- COALESCE(Vormerkungen, 0) AS Frei FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID = ?")
                + forUpdate(unit),
            { mandant, e.buchungsID });
        const Decimal frei = jetztFrei.isEmpty() ? Decimal() : zahl(jetztFrei.first().value(0));
        if (frei <= Decimal())
            continue;
        const Decimal menge = frei < offen ? frei : offen;
        unit.exec(QStringLiteral("INSERT INTO AuftragsReservierungen (Mandant, StandortID, AuftragsNr, Auftragsposition, "
                                 "AuftragsJahr, Reservierposition, ArtikelBez, Liefertermin, NRArtikelJN, ArtikelNr, Menge, "
                                 "BuchungsID, ReservierArt, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "'System', ?, ?)"),
            { mandant, standortID, auftragsNr, auftragsposition, auftragsJahr, reservierposition, bez, termin,
                naturalrabatt ? 1 : 0, artikelNr, menge, e.buchungsID, jetzt(), session.strAnwender });
        lb::EinheitenAktualisieren(session, unit, e.buchungsID, artikelNr, menge, lb::Art::Reservierung);
        ReservierungKennzeichnen(unit, mandant, auftragsNr, auftragsJahr, auftragsposition, naturalrabatt);
        offen -= menge;
        reserviert += menge;
        ++reservierposition;
    }
    return reserviert;
}

void ReservierungKennzeichnen(
    db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr, qint32 auftragsposition, bool naturalrabatt)
{
    unit.exec(naturalrabatt ? QStringLiteral("UPDATE Auftragsposition SET NRReserviertJN = 1 WHERE Mandant = ? AND AuftragsNr = "
                                             "? AND AuftragsJahr = ? AND Auftragsposition = ?")
                            : QStringLiteral("UPDATE Auftragsposition SET ReserviertJN = 1 WHERE Mandant = ? AND AuftragsNr = ? "
                                             "AND AuftragsJahr = ? AND Auftragsposition = ?"),
        { mandant, auftragsNr, auftragsJahr, auftragsposition });
}

Ergebnis PackscheinErstellen(
    Kontext& ctx, qint32 mandant, qint32 kundenID, qint32 standortID, qint64 auftragsNr, qint32 auftragsJahr)
{
    Auftragsart art;
    // The packing slip is the last step when the status rule stops there: it then gives the
    // order its final status, else the status of its own stage.
    const Ergebnis ps = packscheinSchritt(ctx, mandant, kundenID, standortID, auftragsNr, auftragsJahr, art, Packscheinstatus);
    Ergebnis gesamt = ps;
    if (!ps.erledigt())
        return gesamt;
    const qint32 status = Statusregel(art);
    const qint32 jahr = ps.jahr;
    if (art.abDrucken)
        drucke(ctx, QStringLiteral("dbo_zrp_rpt_VK_Auftrag"), { mandant, kundenID, standortID, auftragsNr, auftragsJahr },
            QStringLiteral("rptAuftrag"), true);
    if (art.psDrucken)
        drucke(ctx, QStringLiteral("dbo_zrp_rpt_VK_Packschein"), { mandant, kundenID, standortID, ps.nummer, jahr },
            QStringLiteral("rptPackschein"), false);
    if (status > 59) {
        const Ergebnis rest = lieferkette(
            ctx, mandant, standortID, ps.nummer, jahr, auftragsNr, auftragsJahr, status, art.lsDrucken, art.rgDrucken, status);
        anhaengen(gesamt, rest);
    }
    if (art.aussendienstID != 0 && art.provisionslauf == 1)
        anhaengen(gesamt, ProvisonslaufStarten(ctx, mandant, kundenID, auftragsNr, auftragsJahr, art.aussendienstID));
    return gesamt;
}

Ergebnis LieferscheinErstellen(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 packscheinNr, qint32 packscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, qint32 status, bool lsDrucken, bool rgDrucken)
{
    return lieferkette(ctx, mandant, standortID, packscheinNr, packscheinJahr, auftragsNr, auftragsJahr, status, lsDrucken,
        rgDrucken, std::nullopt);
}

Ergebnis LieferscheinPositionenVerarbeiten(
    Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr)
{
    return buchungsSchritt(ctx, mandant, standortID, lieferscheinNr, lieferscheinJahr, std::nullopt);
}

Ergebnis VKRechungErstellen(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 lieferscheinNr, qint32 lieferscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, bool drucken, bool provision, qint32 kundenID, qint32 aussendienstID)
{
    Ergebnis r
        = rechnungsSchritt(ctx, mandant, standortID, lieferscheinNr, lieferscheinJahr, auftragsNr, auftragsJahr, drucken, {});
    if (!r.erledigt())
        return r;
    if (drucken)
        drucke(ctx, QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { mandant, r.nummer, r.jahr }, QStringLiteral("rptVKRechnung"),
            false);
    if (provision && aussendienstID != 0 && kundenID != 0)
        anhaengen(r, ProvisonslaufStarten(ctx, mandant, kundenID, auftragsNr, auftragsJahr, aussendienstID));
    return r;
}

void AuftragsPositionLiefermengeSetzen(db::UnitOfWork& unit, qint32 mandant, qint64 auftragsNr, qint32 auftragsJahr,
    qint32 auftragsposition, const Decimal& menge, bool naturalrabatt, const Decimal& rechnungsMenge)
{
    unit.exec(naturalrabatt
            ? QStringLiteral("UPDATE Auftragsposition SET NRLiefermenge = NRLiefermenge + ?, RechnungsMenge = RechnungsMenge + ? "
                             "WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?")
            : QStringLiteral("UPDATE Auftragsposition SET Liefermenge = Liefermenge + ?, RechnungsMenge = RechnungsMenge + ? "
                             "WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?"),
        { menge, rechnungsMenge, mandant, auftragsNr, auftragsJahr, auftragsposition });
}

void KontraktKorrektur(db::UnitOfWork& unit, qint32 mandant, qint64 kontraktID, const Decimal& menge, const QString& anwender)
{
    unit.exec(QStringLiteral("UPDATE Kontrakte SET AbgerufeneMenge = AbgerufeneMenge + ?, DatumAenderung = ?, "
                             "AenderungsAnwender = ? WHERE Mandant = ? AND KontraktID = ?"),
        { menge, jetzt(), anwender, mandant, kontraktID });
}

std::optional<bool> ProvisionVorhanden(
    db::Database& db, qint32 mandant, qint32 kundenID, qint64 auftragsNr, qint32 auftragsJahr, qint32 aussendienstID)
{
    try {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM AussendienstProvisionen WHERE Mandant = ? AND KundenID = ? AND "
                                        "AuftragsNr = ? AND AuftragsJahr = ? AND AussendienstID = ?"),
                     { mandant, kundenID, auftragsNr, auftragsJahr, aussendienstID })
                   .toLongLong()
            != 0;
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

std::optional<Provision> ProvisionBerechnen(
    db::Database& db, qint32 mandant, qint32 kundenID, qint64 auftragsNr, qint32 auftragsJahr, qint32 aussendienstID)
{
    const db::RowSet staffel = db.query(
        QStringLiteral("SELECT AbUmsatz, ProvisionsSatz, BruttoJN FROM Aussendienststaffel WHERE Mandant = ? AND AussendienstID "
                       "= ? AND KundenID = ? ORDER BY AbUmsatz"),
        { mandant, aussendienstID, kundenID });
    if (staffel.isEmpty())
        return std::nullopt;
    Decimal netto;
    Decimal brutto;
    for (const db::Row p : db.query(QStringLiteral("SELECT Positionswert, ust FROM Auftragsposition WHERE Mandant = ? AND "
                                                   "AuftragsNr = ? AND AuftragsJahr = ?"),
             { mandant, auftragsNr, auftragsJahr })) {
        const Decimal wert = zahl(p.value(QStringLiteral("Positionswert")));
        netto += wert;
        brutto += wert * (Decimal(1) + zahl(p.value(QStringLiteral("ust"))));
    }
    netto = netto.rounded(2, Rounding::HalfAwayFromZero);
    brutto = brutto.rounded(2, Rounding::HalfAwayFromZero);
    Provision out;
    for (const db::Row s : staffel) {
        const bool b = s.boolean(QStringLiteral("BruttoJN"));
        const Decimal basis = b ? brutto : netto;
        out.brutto = b;
        if (zahl(s.value(QStringLiteral("AbUmsatz"))) <= basis) {
            out.auftragsbetrag = basis;
            out.satz = zahl(s.value(QStringLiteral("ProvisionsSatz")));
        }
    }
    out.betrag = (out.auftragsbetrag * out.satz).divided(Decimal(100), 2, Rounding::HalfAwayFromZero);
    return out;
}

Ergebnis ProvisonslaufStarten(
    Kontext& ctx, qint32 mandant, qint32 kundenID, qint64 auftragsNr, qint32 auftragsJahr, qint32 aussendienstID)
{
    const QString funktion = QStringLiteral("ProvisonslaufStarten aus Modul modVerkauf");
    const QString eintrag = QStringLiteral("Fehler beim Anlegen des Provisionslauf für den AuftragsNr: %1 AuftragsJahr = %2")
                                .arg(auftragsNr)
                                .arg(auftragsJahr);
    const std::optional<bool> vorhanden = ProvisionVorhanden(ctx.db, mandant, kundenID, auftragsNr, auftragsJahr, aussendienstID);
    Ergebnis r;
    if (!vorhanden) {
        r.ausgang = Ausgang::Fehlgeschlagen;
        r.funktion = QStringLiteral("ProvisionVorhanden aus Modul modVerkauf");
        r.eintrag = QStringLiteral("Fehler beim Ermitteln des Provisionslauf für den AuftragsNr: %1AuftragsJahr = %2")
                        .arg(auftragsNr)
                        .arg(auftragsJahr);
        return r;
    }
    if (*vorhanden) {
        r.ausgang = Ausgang::NichtsZuTun;
        return r;
    }
    return schritt(funktion, eintrag, [&] {
        const std::optional<Provision> p
            = ProvisionBerechnen(ctx.db, mandant, kundenID, auftragsNr, auftragsJahr, aussendienstID);
        Ergebnis e;
        if (!p) {
            e.ausgang = Ausgang::NichtsZuTun;
            return e;
        }
        db::UnitOfWork unit(ctx.db);
        try {
            // The key (client, representative, customer, order) keeps a second row out, also
            // one that another workstation writes at the same moment.
            unit.exec(
                QStringLiteral("INSERT INTO AussendienstProvisionen (Mandant, AussendienstID, AuftragsJahr, KundenID, "
                               "AuftragsNr, Auftragsbetrag, ProvisionsSatz, Provisionsbetrag, BruttoJN, NettoJN, "
                               "Verarbeitungsstatus, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                { mandant, aussendienstID, auftragsJahr, kundenID, auftragsNr, p->auftragsbetrag, p->satz, p->betrag,
                    p->brutto ? 1 : 0, p->brutto ? 0 : 1, Status::ProvisionBerechnet,
                    QDateTime(QDate::currentDate(), QTime(0, 0)), ctx.session.strAnwender });
            unit.commit();
        } catch (const db::DbError& err) {
            if (err.category() != db::ErrorCategory::Integrity)
                throw;
            e.ausgang = Ausgang::NichtsZuTun;
        }
        return e;
    });
}

qint64 ProvisionenAbrechnen(db::Database& db, qint32 mandant, qint32 aussendienstID, const QList<AuftragsSchluessel>& auftraege)
{
    db::UnitOfWork unit(db);
    qint64 n = 0;
    for (const AuftragsSchluessel& a : auftraege)
        n += unit.exec(QStringLiteral("UPDATE AussendienstProvisionen SET Verarbeitungsstatus = ? WHERE Mandant = ? AND "
                                      "AussendienstID = ? AND AuftragsNr = ? AND AuftragsJahr = ?"),
            { Status::ProvisionAbgerechnet, mandant, aussendienstID, a.nummer, a.jahr });
    unit.commit();
    return n;
}

namespace {

db::ParamDecl ganz(const char* name, QMetaType::Type type = QMetaType::Int, QVariant vorgabe = {})
{
    return { QString::fromLatin1(name), type, vorgabe };
}
db::ParamDecl zahlParam(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::Double };
}
db::ParamDecl jn(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::Bool, false };
}
db::ParamDecl artikel(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") };
}
db::ParamDecl datum(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::QDateTime };
}
qint32 i32(const db::Params& p, const char* name)
{
    return qint32(p.integer(QString::fromLatin1(name)));
}
qint64 i64(const db::Params& p, const char* name)
{
    return p.integer(QString::fromLatin1(name));
}

// The delivery-note positions with their order position, unit and prices: what posting and
// invoicing read.
const QString kLieferscheinVerarbeiten = QStringLiteral(
    "SELECT ps.AuftragsNr, ps.AuftragsJahr, ps.Auftragsposition, l.PackscheinNr, l.PackscheinJahr, l.Packscheinposition, "
    "l.LieferscheinNr, l.LieferscheinJahr, l.Lieferscheinposition, l.BuchungsID, l.ArtikelNr, l.Liefermenge, "
    "ap.NRLiefermenge, l.NRArtikelJN, b.MengeneinheitID, ap.VersandLagerID, b.LagerbereichID, b.LagerzoneID, b.Stellplatz, "
    "b.Charge, b.Verfalldatum, b.AnbruchJN, ap.KontraktID, ap.PreisProeinheit, ap.PreisProEinheitID, ap.ust, ap.Preis, "
    "ap.NaturalPreis, ap.Rabatt, l.Verarbeitungsstatus, l.Liefertermin, art.ArtikelbezKurz, me.Mengeneinheit, lg.Lager, "
    "lb.Lagerbereich, lz.Lagerzone, b.Gewicht, pm.Packmittel, va.Verpackungsart FROM Lieferscheinposition l JOIN "
    "Packscheinposition ps ON ps.Mandant = l.Mandant AND "
    "ps.PackscheinNr = l.PackscheinNr AND ps.PackscheinJahr = l.PackscheinJahr AND ps.Packscheinposition = "
    "l.Packscheinposition JOIN Auftragsposition ap ON ap.Mandant = ps.Mandant AND ap.AuftragsNr = ps.AuftragsNr AND "
    "ap.AuftragsJahr = ps.AuftragsJahr AND ap.Auftragsposition = ps.Auftragsposition LEFT JOIN Buchungseinheiten b ON "
    "b.Mandant = l.Mandant AND b.BuchungsID = l.BuchungsID LEFT JOIN Artikelstamm art ON art.Mandant = l.Mandant AND "
    "art.ArtikelNr = l.ArtikelNr LEFT JOIN Mengeneinheiten me ON me.Mandant = ap.Mandant AND me.MengeneinheitID = "
    "ap.MengeneinheitID LEFT JOIN Lager lg ON lg.Mandant = b.Mandant AND lg.LagerID = b.LagerID LEFT JOIN Lagerbereiche lb ON "
    "lb.Mandant = b.Mandant AND lb.LagerID = b.LagerID AND lb.LagerbereichID = b.LagerbereichID LEFT JOIN Lagerzonen lz ON "
    "lz.Mandant = b.Mandant AND lz.LagerID = b.LagerID AND lz.LagerbereichID = b.LagerbereichID AND lz.LagerzoneID = "
    "b.LagerzoneID LEFT JOIN Packmittel pm ON pm.Mandant = b.Mandant AND pm.PackmittelID = b.PackartID LEFT JOIN "
    "Verpackungsarten va ON va.Mandant = b.Mandant AND va.VerpackungsartID = b.VerpackungsID WHERE l.Mandant = ? AND "
    "l.Standort = ? AND l.LieferscheinNr = ? "
    "AND l.LieferscheinJahr = ? AND l.Verarbeitungsstatus BETWEEN ? AND ? ORDER BY l.Lieferscheinposition");

const QString kOwner = QStringLiteral("sales");

QList<db::ParamDecl> auftragParams()
{
    return { ganz("@Mandant"), ganz("@KundenID"), ganz("@StandortID"), ganz("@AuftragsNr", QMetaType::LongLong),
        ganz("@Auftragsjahr") };
}

QVariantList auftragWerte(const db::Params& p)
{
    return { i32(p, "Mandant"), i32(p, "KundenID"), i32(p, "StandortID"), i64(p, "AuftragsNr"), i32(p, "Auftragsjahr") };
}

QList<db::ParamDecl> provisionParams()
{
    return { ganz("@Mandant"), ganz("@KundenID"), ganz("@AuftragsNr", QMetaType::LongLong), ganz("@AuftragsJahr"),
        ganz("@AussendienstID") };
}

} // namespace

void registerKettenProcedures(db::ProcedureRegistry& registry)
{
    // The order processing list: orders of a site by delivery date and status.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_Auftragskontrolle"),
        { ganz("@Mandant"), ganz("@StandortID"), datum("@LieferdatumVon"), datum("@LieferdatumBis"), ganz("@VAVon"),
            ganz("@VABis") },
        [](db::Database& db, const db::Params& p) {
            return db.query(
                QStringLiteral("SELECT k.AuftragsNr, k.KundenID, c.Name1, c.Namenszusatz, c.Strasse, k.Bestelldatum, "
                               "k.Liefertermin, t.Auftragsart, v.Versandart, k.Verarbeitungsstatus, k.BestellNrKunde, "
                               "k.Anwender, k.DatumAnlage, k.AuftragsJahr, k.ProformarechnungJN, k.AussendienstID, "
                               "a.Provisionslauf FROM Auftragskopf k JOIN Kunden c ON "
                               "c.Mandant = k.Mandant AND c.KundenID = k.KundenID LEFT JOIN Auftragsarten t ON t.Mandant = "
                               "k.Mandant AND t.AuftragsartID = k.AuftragsartID LEFT JOIN Versandarten v ON v.Mandant = "
                               "k.Mandant AND v.VersandartID = k.VersandartID LEFT JOIN Aussendienst a ON a.Mandant = k.Mandant "
                               "AND a.AussendienstID = k.AussendienstID WHERE k.Mandant = ? AND k.StandortID = ? AND "
                               "k.Liefertermin >= ? AND k.Liefertermin < ? AND k.Verarbeitungsstatus BETWEEN ? AND ? ORDER BY "
                               "k.AuftragsJahr, k.AuftragsNr"),
                { i32(p, "Mandant"), i32(p, "StandortID"),
                    QDateTime(p.date(QStringLiteral("LieferdatumVon")).date(), QTime(0, 0)),
                    QDateTime(p.date(QStringLiteral("LieferdatumBis")).date().addDays(1), QTime(0, 0)), i32(p, "VAVon"),
                    i32(p, "VABis") });
        });

    // The order type and representative of an order in a status range.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_PackscheinKopf"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@KundenID"), ganz("@AuftragsNr", QMetaType::LongLong),
            ganz("@Auftragsjahr"), ganz("@VAVon", QMetaType::Int, 15), ganz("@VABis", QMetaType::Int, 35) },
        [](db::Database& db, const db::Params& p) {
            return db.query(kPackscheinKopf + QStringLiteral(" AND k.Verarbeitungsstatus BETWEEN ? AND ?"),
                { i32(p, "Mandant"), i32(p, "StandortID"), i32(p, "KundenID"), i64(p, "AuftragsNr"), i32(p, "Auftragsjahr"),
                    i32(p, "VAVon"), i32(p, "VABis") });
        });

    // The reservation rows of an order (position 0: all positions).
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ReservierungAnzeigen"),
        { ganz("@Mandant"), ganz("@AuftragsNr", QMetaType::LongLong), ganz("@Auftragsjahr"),
            ganz("@AuftragsPosition", QMetaType::Int, 0) },
        [](db::Database& db, const db::Params& p) {
            return db.query(kReservierungen,
                { i32(p, "Mandant"), i64(p, "AuftragsNr"), i32(p, "Auftragsjahr"), i32(p, "AuftragsPosition"),
                    i32(p, "AuftragsPosition") });
        });

    // The positions of an order with quantities, prices and reservation marks.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_AuftragsPositionenAnzeigen"), auftragParams(),
        [](db::Database& db, const db::Params& p) { return db.query(kAuftragsPositionen, auftragWerte(p)); });

    // The units the article (with @bolNR the natural-rebate article) of the order's positions
    // can be reserved on, in the order of use, with what each holds free.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_LGBuchungseinheitenReservieren"),
        auftragParams() << artikel("@ArtikelNr") << jn("@bolNR"), [](db::Database& db, const db::Params& p) {
            const bool nr = p.boolean(QStringLiteral("bolNR"));
            const QString gesucht = p.text(QStringLiteral("ArtikelNr"));
            db::RowSet out({ QStringLiteral("Auftragsposition"), QStringLiteral("ArtikelbezKurz"), QStringLiteral("Liefertermin"),
                QStringLiteral("ArtikelNr"), QStringLiteral("NaturalArtikelNr"), QStringLiteral("MoeglicheMenge"),
                QStringLiteral("BuchungsID") });
            for (const db::Row pos : db.query(kAuftragsPositionen, auftragWerte(p))) {
                if (pos.text(nr ? QStringLiteral("NaturalArtikelNr") : QStringLiteral("ArtikelNr")) != gesucht)
                    continue;
                for (const Einheit& e : Einheiten(db, i32(p, "Mandant"), i32(p, "StandortID"),
                         qint32(pos.integer(QStringLiteral("VersandLagerID"))), gesucht))
                    out.appendRow({ pos.value(QStringLiteral("Auftragsposition")), pos.value(QStringLiteral("ArtikelbezKurz")),
                        pos.value(QStringLiteral("Liefertermin")), pos.value(QStringLiteral("ArtikelNr")),
                        pos.value(QStringLiteral("NaturalArtikelNr")), e.moeglich, e.buchungsID });
            }
            return out;
        });

    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ReservierungKennzeichnen"),
        { ganz("@Mandant"), ganz("@AuftragsNr", QMetaType::LongLong), ganz("@AuftragsJahr"), ganz("@Auftragsposition"),
            jn("@bolNr") },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            ReservierungKennzeichnen(unit, i32(p, "Mandant"), i64(p, "AuftragsNr"), i32(p, "AuftragsJahr"),
                i32(p, "Auftragsposition"), p.boolean(QStringLiteral("bolNr")));
            unit.commit();
            return db::RowSet();
        });

    // The positions of a packing slip, as the delivery note takes them.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_LieferscheinPositionen"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@PackscheinNr", QMetaType::LongLong), ganz("@PackscheinJahr") },
        [](db::Database& db, const db::Params& p) {
            return db.query(
                QStringLiteral("SELECT Packscheinposition, ArtikelNr, Liefertermin, Packmenge, BuchungsID, NRArtikelJN FROM "
                               "Packscheinposition WHERE Mandant = ? AND StandortID = ? AND PackscheinNr = ? AND PackscheinJahr "
                               "= ? ORDER BY Packscheinposition"),
                { i32(p, "Mandant"), i32(p, "StandortID"), i64(p, "PackscheinNr"), i32(p, "PackscheinJahr") });
        });

    // The positions of a delivery note in a status range, with everything posting and
    // invoicing read (one listing for both).
    for (const auto& [name, bis] : { std::pair { "zrp_mod_VK_LieferscheinVerarbeitenPositionen", 200 },
             std::pair { "zrp_mod_VK_LieferscheinVerarbeitenRechnungsPos", 80 } })
        registry.add(kOwner, QString::fromLatin1(name),
            { ganz("@Mandant"), ganz("@StandortID"), ganz("@LieferscheinNr", QMetaType::LongLong), ganz("@LieferscheinJahr"),
                ganz("@VAVon", QMetaType::Int, 60), ganz("@VABis", QMetaType::Int, bis) },
            [](db::Database& db, const db::Params& p) {
                return db.query(kLieferscheinVerarbeiten,
                    { i32(p, "Mandant"), i32(p, "StandortID"), i64(p, "LieferscheinNr"), i32(p, "LieferscheinJahr"),
                        i32(p, "VAVon"), i32(p, "VABis") });
            });

    registry.add(kOwner, QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
        { ganz("@Mandant"), ganz("@StandortID"), ganz("@AuftragsNr", QMetaType::LongLong), ganz("@AuftragsJahr"),
            ganz("@Auftragsposition"), zahlParam("@Menge"), zahlParam("@RechnungsMenge"), jn("@NRArtikel") },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            AuftragsPositionLiefermengeSetzen(unit, i32(p, "Mandant"), i64(p, "AuftragsNr"), i32(p, "AuftragsJahr"),
                i32(p, "Auftragsposition"), p.decimal(QStringLiteral("Menge")), p.boolean(QStringLiteral("NRArtikel")),
                p.decimal(QStringLiteral("RechnungsMenge")));
            unit.commit();
            return db::RowSet();
        });

    registry.add(kOwner, QStringLiteral("zrp_mod_VK_KontraktKorrektur"),
        { ganz("@Mandant"), ganz("@KontraktID", QMetaType::LongLong), zahlParam("@Menge"),
            { QStringLiteral("@Anwender"), QMetaType::QString, {}, QStringLiteral("Kontrakte.AenderungsAnwender") } },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            KontraktKorrektur(unit, i32(p, "Mandant"), i64(p, "KontraktID"), p.decimal(QStringLiteral("Menge")),
                p.text(QStringLiteral("Anwender")));
            unit.commit();
            return db::RowSet();
        });

    registry.add(
        kOwner, QStringLiteral("zrp_mod_VK_ProvisionVorhanden"), provisionParams(), [](db::Database& db, const db::Params& p) {
            return db.query(
                QStringLiteral("SELECT COUNT(*) AS Anzahl FROM AussendienstProvisionen WHERE Mandant = ? AND KundenID "
                               "= ? AND AuftragsNr = ? AND AuftragsJahr = ? AND AussendienstID = ?"),
                { i32(p, "Mandant"), i32(p, "KundenID"), i64(p, "AuftragsNr"), i32(p, "AuftragsJahr"),
                    i32(p, "AussendienstID") });
        });

    // The representative's scale for the customer with the order's gross and net amounts.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ProvisionslaufSchreiben"), provisionParams(),
        [](db::Database& db, const db::Params& p) {
            db::RowSet out({ QStringLiteral("BruttoJN"), QStringLiteral("AbUmsatz"), QStringLiteral("Bruttopreis"),
                QStringLiteral("Nettopreis"), QStringLiteral("ProvisionsSatz") });
            Decimal netto;
            Decimal brutto;
            for (const db::Row r :
                db.query(QStringLiteral("SELECT Positionswert, ust FROM Auftragsposition WHERE Mandant = ? AND "
                                        "AuftragsNr = ? AND AuftragsJahr = ?"),
                    { i32(p, "Mandant"), i64(p, "AuftragsNr"), i32(p, "AuftragsJahr") })) {
                netto += zahl(r.value(0));
                brutto += zahl(r.value(0)) * (Decimal(1) + zahl(r.value(1)));
            }
            for (const db::Row s : db.query(QStringLiteral("SELECT BruttoJN, AbUmsatz, ProvisionsSatz FROM Aussendienststaffel "
                                                           "WHERE Mandant = ? AND AussendienstID = ? AND KundenID = ? ORDER BY "
                                                           "AbUmsatz"),
                     { i32(p, "Mandant"), i32(p, "AussendienstID"), i32(p, "KundenID") }))
                out.appendRow({ s.value(0), s.value(1), brutto.rounded(2, Rounding::HalfAwayFromZero),
                    netto.rounded(2, Rounding::HalfAwayFromZero), s.value(2) });
            return out;
        });

    // A representative's commission rows for orders of a period.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_ProvisionsÜbersicht"),
        { ganz("@Mandant"), ganz("@AussendienstID"), datum("@AuftragsdatumVon"), datum("@AuftragsdatumBis") },
        [](db::Database& db, const db::Params& p) {
            return db.query(
                QStringLiteral("SELECT ap.AuftragsNr, ap.AuftragsJahr, ap.KundenID, c.Name1, c.Strasse, c.PLZ, c.ORT, "
                               "ap.Provisionsbetrag, ap.ProvisionsSatz, ap.Verarbeitungsstatus, ap.DatumAnlage, ap.Anwender FROM "
                               "AussendienstProvisionen ap JOIN Auftragskopf k ON k.Mandant = ap.Mandant AND k.AuftragsNr = "
                               "ap.AuftragsNr AND k.AuftragsJahr = ap.AuftragsJahr JOIN Kunden c ON c.Mandant = ap.Mandant AND "
                               "c.KundenID = ap.KundenID WHERE ap.Mandant = ? AND ap.AussendienstID = ? AND k.Bestelldatum >= ? "
                               "AND k.Bestelldatum < ? ORDER BY ap.AuftragsJahr, ap.AuftragsNr"),
                { i32(p, "Mandant"), i32(p, "AussendienstID"),
                    QDateTime(p.date(QStringLiteral("AuftragsdatumVon")).date(), QTime(0, 0)),
                    QDateTime(p.date(QStringLiteral("AuftragsdatumBis")).date().addDays(1), QTime(0, 0)) });
        });
}

} // namespace tarvik::sales::modVerkauf
