#pragma once

#include <QString>
#include <QVariant>

namespace tarvik::services::frame {

// The key of a document (an order, an offer, a purchase order, an invoice): its client
// company, its site, its number and year, and where the callers name it, its partner (the
// customer, the prospect, the supplier). Windows pass it to each other through the window
// registry (Besitzerfenster::AufrufBesitzer, Belegfenster::AufrufBeleg) or are opened on it
// (MaintenanceWindow::Aufruf(bolAnlegen, DocumentKey)); no window hands another a
// piece of SQL text.
struct DocumentKey {
    qint32 mandant = 0;
    qint32 standort = 0; // 0: the document is not narrowed to a site
    qint64 nummer = 0; // 0: no document (a new one, not yet numbered)
    qint32 jahr = 0;
    QVariant partner; // invalid: not narrowed to a partner (KundenID, LieferantID, InteressentenID)

    bool isValid() const { return mandant != 0 && nummer != 0; }
    friend bool operator==(const DocumentKey& a, const DocumentKey& b)
    {
        return a.mandant == b.mandant && a.standort == b.standort && a.nummer == b.nummer && a.jahr == b.jahr
            && a.partner.isValid() == b.partner.isValid() && (!a.partner.isValid() || a.partner == b.partner);
    }
    // "2025-17" as the lists show a document.
    QString text() const { return QString::number(jahr) + QLatin1Char('-') + QString::number(nummer); }
};

} // namespace tarvik::services::frame
