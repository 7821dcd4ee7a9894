/*
 * Turns the result of a sales chain step into what the user sees. KettenergebnisMelden writes the
 * logged failures to the log book and shows the step's messages; Kettenbestaetigung only builds a
 * text from the documents written and the positions left open, and leaves showing it to the
 * caller. Both take the same Ergebnis and leave it unchanged, so a caller can use one after the
 * other.
 */
#include "sales/verarbeitung/Kettenmeldung.h"

#include "core/Session.h"
#include "db/DbError.h"
#include "services/frame/Fields.h"
#include "services/modLogbuch.h"
#include "ui/Dialogs.h"

#include <QDateTime>

namespace tarvik::sales {

void KettenergebnisMelden(Session& s, db::Database& db, ui::Dialogs& dialogs, const modVerkauf::Ergebnis& r)
{
    // failures logged on the way, which did not end the step: their row and box, no message
    for (const modVerkauf::Ergebnis::Protokollzeile& z : r.protokoll)
        services::modLogbuch::LogbuchSchreiben(s, db, dialogs, s.strComputer, QDateTime::currentDateTime(), z.funktion, z.eintrag,
            z.fehlernummer, z.fehler, s.strAnwender, true, 0);
    // A failed result with an empty `funktion` gets no log-book row or box here; just its messages
    // below are shown.
    if (r.ausgang == modVerkauf::Ausgang::Fehlgeschlagen && !r.funktion.isEmpty()) {
        if (r.fehlernummer == db::DbError::ConnectionFailedNumber) {
            // a lost connection is told as everywhere: its log-book row, then message 55
            services::modLogbuch::LogbuchSchreiben(s, db, dialogs, s.strComputer, QDateTime::currentDateTime(), r.funktion,
                r.eintrag, r.fehlernummer, r.fehler, s.strAnwender, false, services::modLogbuch::kMeldungVerbindungVerloren);
        } else if (!services::modLogbuch::LogbuchSchreiben(s, db, dialogs, s.strComputer, QDateTime::currentDateTime(),
                       r.funktion, r.eintrag, r.fehlernummer, r.fehler, s.strAnwender, true, 0)) {
            services::modLogbuch::MeldungAnzeigen(s, db, dialogs, modVerkauf::Meldung::Fehler, ui::Icon::Critical);
        }
    }
    for (const qint32 m : r.meldungen) {
        // These five numbers are outcomes rather than errors. A new message number is shown as
        // critical unless it is added here.
        const bool info = m == modVerkauf::Meldung::TeilweiseReserviert || m == modVerkauf::Meldung::NichtsReserviert
            || m == modVerkauf::Meldung::SchonVerarbeitet || m == modVerkauf::Meldung::NichtFreigegeben
            || m == modVerkauf::Meldung::KeinePositionen;
        services::modLogbuch::MeldungAnzeigen(s, db, dialogs, m, info ? ui::Icon::Information : ui::Icon::Critical);
    }
}

QString Kettenbestaetigung(Session& s, db::Database& db, const modVerkauf::Ergebnis& r)
{
    namespace B = Bestaetigung;
    using modVerkauf::Belegart;
    QStringList zeilen;
    for (const modVerkauf::GeschriebenerBeleg& b : r.belege) {
        // Whatever is neither packing slip nor delivery note takes the invoice text, so a further
        // Belegart needs its own case.
        const qint32 m = b.art == Belegart::Packschein ? B::Packschein
            : b.art == Belegart::Lieferschein          ? B::Lieferschein
                                                       : B::Rechnung;
        zeilen << services::modLogbuch::Meldung(s, db, m) + u' ' + QString::number(b.jahr) + u'-' + QString::number(b.nummer);
    }
    // Without a written document the text stays empty even when `offen` has entries;
    // frmAuftragsVerarbeiten tests for that and shows no box.
    if (zeilen.isEmpty())
        return {};
    if (!r.offen.isEmpty()) {
        zeilen << QString() << services::modLogbuch::Meldung(s, db, B::NichtGepackt);
        // Both reasons are looked up once, before the loop, not again for each position.
        const QString nichtReserviert = services::modLogbuch::Meldung(s, db, B::NichtReserviert);
        const QString keinBestand = services::modLogbuch::Meldung(s, db, B::KeinBestand);
        for (const modVerkauf::OffenePosition& p : r.offen) {
            QString artikel = p.artikelNr;
            if (!p.bezeichnung.trimmed().isEmpty())
                artikel += u' ' + p.bezeichnung.trimmed();
            QString menge = services::frame::field::amountText(p.menge);
            if (!p.mengeneinheit.trimmed().isEmpty())
                menge += u' ' + p.mengeneinheit.trimmed();
            // Position 3 as natural rebate, article A100 "Salbe", unit Stk: "3 (NR): A100 Salbe,
            // ", then the amount, " Stk: " and the reason.
            zeilen << QString::number(p.auftragsposition) + (p.naturalrabatt ? QStringLiteral(" (NR)") : QString())
                    + QStringLiteral(": ") + artikel + QStringLiteral(", ") + menge + QStringLiteral(": ")
                    + (p.nichtReserviert ? nichtReserviert : keinBestand);
        }
    }
    return zeilen.join(u'\n');
}

} // namespace tarvik::sales
