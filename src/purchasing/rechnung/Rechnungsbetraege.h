#pragma once

#include "db/RowSet.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "services/document/Amounts.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace tarvik::purchasing::modEKRechnung {

// The amounts of a supplier invoice by the one amount rule: each position's booked quantity
// (Liefermenge) at the invoice price, per price unit, less its discount, rounded to the cent;
// VAT per rate; gross = net + VAT; the settling amount is gross less the first cash discount
// (Skonto1, a percentage) of the payment term, rounded to the cent.
Betraege Berechnen(const QList<services::document::Position>& positionen, const Decimal& skonto1, const Decimal& gebucht);

// A position of EKRechnungsposition as the amount rule reads it (Liefermenge, RechnungsPreis,
// PreisProeinheit, Rabatt, ust).
services::document::Position Rechnungsposition(const db::Row& r);

struct Rechnungssummen {
    qint64 nummer = 0;
    qint32 jahr = 0;
    Betraege betraege;
};

// Reads one invoice's head and positions (through `abfrage`, inside a unit or outside one) and
// computes its amounts; empty when there is no such invoice.
using Abfrage = std::function<db::RowSet(const QString& sql, const QVariantList& params)>;
QList<Rechnungssummen> rechnungssummen(const Abfrage& abfrage, qint32 mandant, qint64 nummer, qint32 jahr);

} // namespace tarvik::purchasing::modEKRechnung
