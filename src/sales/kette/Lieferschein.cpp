/*
 * Turns a packing slip into a delivery note within one unit of work. A conditional update first
 * claims the slip; then its positions are read, the statuses of the slip's positions and of the
 * order follow, and the new head and positions go in last under a freshly drawn number. Each slip
 * position becomes one delivery position that keeps the reference to it. The result carries number
 * and year, by which a later step can find the note.
 */
#include "core/Session.h"
#include "db/UnitOfWork.h"
#include "sales/kette/Kettenschritte.h"

#include <QDate>

namespace tarvik::sales::modVerkauf::kette {

Ergebnis lieferscheinSchritt(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 packscheinNr, qint32 packscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, qint32 auftragsstatusNeu)
{
    // The update inside is test and claim in one: it must change exactly one row, or the step is
    // refused before anything else is written. A slip already at LieferscheinErstellt fails the
    // `<` test, while a cancelled delivery note does not block a new one. All that the lambda
    // builds is local to it, so an attempt run again starts with empty rows and a fresh count.
    return schritt(ctx, QStringLiteral("LieferscheinErstellen aus Modul modVerkauf"),
        QStringLiteral("Fehler beim Anlegen des Lieferscheinkopfes aus PackscheinNr: ") + QString::number(packscheinNr),
        [&](db::UnitOfWork& unit) {
            // A packing slip below 60 without a delivery note that is still alive.
            if (unit.exec(QStringLiteral("UPDATE Packscheinkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND PackscheinNr = "
                                         "? AND PackscheinJahr = ? AND Verarbeitungsstatus < ? AND NOT EXISTS (SELECT 1 FROM "
                                         "Lieferscheinkopf l WHERE l.Mandant = ? AND l.PackscheinNr = ? AND l.PackscheinJahr = "
                                         "? AND l.Verarbeitungsstatus < ?)"),
                    { Status::LieferscheinErstellt, mandant, packscheinNr, packscheinJahr, Status::LieferscheinErstellt, mandant,
                        packscheinNr, packscheinJahr, Status::LieferscheinStorniert })
                != 1)
                return abgelehnt();
            // Read only after the claim, and in slip order, because the counter below numbers the
            // delivery positions in the order of this list.
            const db::RowSet liste = unit.query(
                QStringLiteral("SELECT Packscheinposition, ArtikelNr, Liefertermin, Packmenge, BuchungsID, NRArtikelJN FROM "
                               "Packscheinposition WHERE Mandant = ? AND StandortID = ? AND PackscheinNr = ? AND PackscheinJahr "
                               "= ? ORDER BY Packscheinposition"),
                { mandant, standortID, packscheinNr, packscheinJahr });
            // Taken once for head, positions and result, so that they agree even when the year
            // changes during the step.
            const qint32 jahr = QDate::currentDate().year();
            packscheinstatus(unit, mandant, packscheinNr, packscheinJahr, Status::LieferscheinErstellt, false);
            auftragsstatus(unit, mandant, auftragsNr, auftragsJahr, auftragsstatusNeu);
            // The number last, with its rows (see the packing slip).
            db::NumberRanges::NumberedRows kopfZeile { QStringLiteral("INSERT INTO Lieferscheinkopf (Mandant, Standort, "
                                                                      "PackscheinNr, PackscheinJahr, LieferscheinNr, "
                                                                      "LieferscheinJahr, Verarbeitungsstatus, DatumAnlage, "
                                                                      "Anwender)"),
                4, false,
                { { mandant, standortID, packscheinNr, packscheinJahr, 0, jahr, Status::LieferscheinErstellt, jetzt(),
                    ctx.session.strAnwender } } };
            // The 2 is the zero-based place of LieferscheinNr in this column list (4 in the
            // head's), where the rows hold 0 until the number is drawn. Whoever moves or adds a
            // column before it must change the index and the row values together.
            db::NumberRanges::NumberedRows positionen { QStringLiteral(
                                                            "INSERT INTO Lieferscheinposition (Mandant, Standort, "
                                                            "LieferscheinNr, LieferscheinJahr, Lieferscheinposition, "
                                                            "PackscheinNr, PackscheinJahr, Packscheinposition, "
                                                            "ArtikelNr, Liefertermin, Liefermenge, BuchungsID, "
                                                            "Verarbeitungsstatus, NRArtikelJN, DatumAnlage, Anwender)"),
                2, false, {} };
            // Raised before use, so delivery positions run 1, 2, 3 without gaps.
            qint32 n = 0;
            for (const db::Row z : liste)
                positionen.rows.push_back({ mandant, standortID, 0, jahr, ++n, packscheinNr, packscheinJahr,
                    z.integer(QStringLiteral("Packscheinposition")), z.text(QStringLiteral("ArtikelNr")),
                    z.value(QStringLiteral("Liefertermin")), zahl(z.value(QStringLiteral("Packmenge"))),
                    z.value(QStringLiteral("BuchungsID")), Status::LieferscheinErstellt,
                    z.boolean(QStringLiteral("NRArtikelJN")) ? 1 : 0, jetzt(), ctx.session.strAnwender });
            // Both row sets are moved away here and must not be read afterwards.
            const qint64 nummer
                = belegSchreiben(unit, mandant, QStringLiteral("LS"), std::move(kopfZeile), std::move(positionen));
            Ergebnis r;
            r.nummer = nummer;
            r.jahr = jahr;
            return r;
        });
}

} // namespace tarvik::sales::modVerkauf::kette
