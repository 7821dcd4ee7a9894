#include "articles/modChargenschluessel.h"

namespace tarvik::articles::modChargenschluessel {

QString Beispiel(bool jahr, bool monat, const QString& trennzeichen, const QString& wertVon, const QDate& heute)
{
    QString text;
    if (jahr)
        text += QString::number(heute.year()) + trennzeichen;
    if (monat)
        text += QString::number(heute.month()) + trennzeichen;
    return text + wertVon;
}

} // namespace tarvik::articles::modChargenschluessel
