#pragma once

#include <QDate>
#include <QVariant>

namespace tarvik::services::document {

// The dates a payment term gives an invoice. A term names its cash-discount days (Skontotage)
// and its net days (Nettotage): the discount may be taken up to the invoice date plus the
// discount days, the invoice is due at the invoice date plus the net days. A term that names no
// net days (a row from before they were kept) is due with its discount days. Empty days count 0.

// The due date: what dunning and the payment go by.
QDate Faelligkeit(const QDate& rechnungsdatum, const QVariant& nettotage, const QVariant& skontotage);
// The last day of the cash discount.
QDate Skontofrist(const QDate& rechnungsdatum, const QVariant& skontotage);

} // namespace tarvik::services::document
