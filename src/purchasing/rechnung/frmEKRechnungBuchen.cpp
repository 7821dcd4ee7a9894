#include "purchasing/rechnung/frmEKRechnungBuchen.h"

#include "core/Session.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "services/frame/Fields.h"
#include "services/modLogbuch.h"
#include "ui/Dialogs.h"

#include <QDateTime>

namespace tarvik::purchasing {

frmEKRechnungBuchen::frmEKRechnungBuchen(
    Session& session, db::Database& db, ui::Dialogs& dialogs, services::frame::Dokumentation dokumentation, QWidget* parent)
    : PaymentDialog(QStringLiteral("frmEKRechnungBuchen"), session, db, dialogs, std::move(dokumentation), parent)
{
}

qint32 frmEKRechnungBuchen::BetragPruefen(const Decimal& betrag) const
{
    return modEKRechnung::BetragPruefen(betrag);
}

std::optional<qint32> frmEKRechnungBuchen::Buchung(
    const services::PaymentInvoice& rechnung, const Decimal& betrag, const QDate& faelligkeit, const QDate& buchungsdatum)
{
    Session& s = session();
    // the log-in client's invoice, whatever the overview showed
    modEKRechnung::Zahlung zahlung { s.lngMandant, rechnung.rechnungsNr, rechnung.jahr, betrag, faelligkeit, buchungsdatum,
        s.strAnwender };
    modEKRechnung::Zahlungsergebnis e;
    try {
        // The payment closes the order with the invoice. What the order still expects is named
        // first: "Nein" posts the payment and leaves those positions open for the rest to come.
        const QList<modEKRechnung::Offen> offen
            = modEKRechnung::OffeneMengen(db(), { zahlung.mandant, 0, zahlung.rechnungsNr, zahlung.jahr, {} });
        if (!offen.isEmpty()) {
            QString frage = services::modLogbuch::Meldung(s, db(), modEKRechnung::Meldung::FrageZahlungOffen);
            for (const modEKRechnung::Offen& o : offen)
                frage += QStringLiteral("\n") + o.artikelNr + u' ' + o.bezeichnung + QStringLiteral(": ")
                    + services::frame::field::amountText(o.menge) + (o.einheit.isEmpty() ? QString() : u' ' + o.einheit);
            zahlung.offeneBestellungSchliessen = dialogs().question(frage, ui::Icon::Question, ui::kTitle, false);
        }
        e = modEKRechnung::RechnungBuchen(db(), zahlung);
    } catch (const std::exception& ex) {
        // the log-book row with the detailed box; message 3 only when that row could not be written
        const auto f = services::modLogbuch::Fehler::aus(ex);
        if (!services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
                QStringLiteral("EKRechnungBuchen aus Modul modEinkauf"),
                QStringLiteral("Fehler beim buchen der Rechnung: ") + QString::number(rechnung.rechnungsNr) + u'-'
                    + QString::number(rechnung.jahr),
                f.nummer, f.beschreibung, s.strAnwender, true, 0))
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 3, ui::Icon::Critical);
        return std::nullopt;
    }
    if (!e.gebucht) {
        // an amount or date the routine refuses, or paid in full meanwhile, or gone
        AblehnungMelden(e.meldung != 0 ? e.meldung : modEKRechnung::Meldung::Bezahlt);
        return std::nullopt;
    }
    return e.status;
}

} // namespace tarvik::purchasing
