/*
 * Formats the cells of the posting lists and leads from a displayed row back to its value. The
 * keys from schluessel are positions in the caller's value list, and index reads them back, so
 * that list must keep its order while the rows are shown.
 */
#include "warehouse/posting/Listenzeilen.h"

#include "ui/ListView.h"

namespace tarvik::warehouse::listenzeilen {

QString zahl2(const Decimal& d)
{
    return d.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

QString gewicht(const Decimal& d)
{
    // Rounding shows whether two decimals are enough: 0.125 becomes 0.13 and differs, so its own
    // decimals are kept.
    return d.rounded(2, Rounding::HalfAwayFromZero) == d ? zahl2(d)
                                                         : d.toString(Notation::German, -1, Rounding::HalfAwayFromZero, true);
}

QString menge(const Decimal& d)
{
    return gewicht(d);
}

QString gebucht(const Decimal& menge, const QString& einheit, const QString& artikel, const QString& charge, qint64 buchungsID)
{
    QString text = zahl2(menge);
    if (!einheit.isEmpty())
        text += u' ' + einheit;
    return text + QStringLiteral(", ") + artikel + QStringLiteral(", ") + (charge.isEmpty() ? QStringLiteral("-") : charge)
        + QStringLiteral(", ") + QString::number(buchungsID);
}

QString id(qint64 v)
{
    return v ? QString::number(v) : QString();
}

bool wahr(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("wahr") || t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1");
}

QStringList schluessel(qsizetype anzahl)
{
    QStringList k;
    for (qsizetype i = 0; i < anzahl; ++i)
        k.append(QString::number(i));
    return k;
}

int index(const ui::ListView* lv, int row, qsizetype anzahl)
{
    if (!lv || row < 0 || row >= lv->rowCount())
        return -1;
    bool ok = false;
    const int i = lv->key(row).toInt(&ok);
    // After sorting, row 0 may carry key "3" and yields 3; with only three values left it yields
    // -1.
    return ok && i >= 0 && i < anzahl ? i : -1;
}

} // namespace tarvik::warehouse::listenzeilen
