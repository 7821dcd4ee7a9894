/*
 * Turns the text of head and line fields into checked values, and reads or deletes the lines of a
 * bill by SQL. The readers report bad input through an empty optional or a Zahl state, leaving the
 * reaction to the caller. Both lists and the deletion filter on the same four key columns, so a
 * change to that key has to reach all three statements. Nothing is kept between calls; the
 * database or unit of work comes from the caller.
 */
#include "articles/stueckliste/modStueckliste.h"

#include "db/Database.h"
#include "db/TableRow.h"
#include "db/UnitOfWork.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace tarvik::articles::modStueckliste {

namespace {

// A whole number from 1 up, in its plain spelling with optional blanks around it.
std::optional<qint32> ganzzahlAbEins(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // isDigit() also accepts digits of other scripts, hence the extra limit to ASCII. Signs and
    // separators end here too, so "-2" and "1,5" give nothing.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Parsing in 64 bits lets 2147483648 be read and then refused by the range check, where the
    // cast below would otherwise change its value.
    if (!ok || n < 1 || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

} // namespace

std::optional<qint32> VersionLesen(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 1;
    return ganzzahlAbEins(text);
}

std::optional<QString> VarianteLesen(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("A");
    if (t.size() != 1)
        return std::nullopt;
    // The range is tested after capitalising: "b" passes as "B", while "ä" becomes "Ä" and is
    // refused.
    const QChar c = t.at(0).toUpper();
    if (c < u'A' || c > u'Z')
        return std::nullopt;
    return QString(c);
}

std::optional<qint32> ZeilennummerLesen(const QString& text)
{
    return ganzzahlAbEins(text);
}

Zahl ZahlLesen(const QString& text, Decimal& wert)
{
    QString t = text.trimmed();
    t.remove(QStringLiteral("€"));
    // Removing the sign from "12,50 €" leaves a blank at the end, so it is trimmed again. A lone
    // "€" thus counts as Leer.
    t = t.trimmed();
    if (t.isEmpty())
        return Zahl::Leer;
    const std::optional<Decimal> d = Decimal::parse(t);
    if (!d)
        return Zahl::KeineZahl;
    if (d->isNegative())
        return Zahl::Negativ;
    // Written only for Gut; with the other results the caller's variable keeps its former value.
    wert = *d;
    return Zahl::Gut;
}

void ZeilenLoeschen(db::UnitOfWork& unit, const db::TableRow& kopf)
{
    // The values stand in the order of the placeholders below, and one list serves both tables.
    QVariantList werte;
    for (const char* spalte : { "Mandant", "StuecklistenNr", "Version", "Variante" })
        werte.append(kopf.value(QString::fromLatin1(spalte)));
    for (const char* tabelle : { "StuecklistenPosition", "StuecklistenArbeitsplan" })
        unit.exec(QStringLiteral("DELETE FROM ") + QLatin1String(tabelle)
                + QStringLiteral(" WHERE Mandant = ? AND StuecklistenNr = ? AND Version = ? AND Variante = ?"),
            werte);
}

db::RowSet Positionen(db::Database& db, const Schluessel& key)
{
    // The left joins keep a position in the list when its article or unit has no row; the name or
    // unit text is then null.
    return db.query(
        QStringLiteral("SELECT p.StuecklistenPosition, p.RohstoffNr, a.ArtikelbezKurz AS Bezeichnung, p.Menge, "
                       "me.Mengeneinheit, p.Bemerkungen, p.MengeneinheitID FROM StuecklistenPosition p "
                       "LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.RohstoffNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID "
                       "WHERE p.Mandant = ? AND p.StuecklistenNr = ? AND p.Version = ? AND p.Variante = ? "
                       "ORDER BY p.StuecklistenPosition"),
        { key.mandant, key.nummer, key.version, key.variante });
}

db::RowSet Arbeitsschritte(db::Database& db, const Schluessel& key)
{
    // Preparation and follow-up times come from the work plan at query time, so a changed plan
    // shows in existing bills, while DauerGesamt is the step's own value.
    return db.query(
        QStringLiteral("SELECT s.ArbeitsPosition, s.ArbeitsplanID, ap.Arbeitsplan, ap.DauerVorbereitung, ap.DauerNachEnde, "
                       "s.DauerGesamt, s.Zusatzkosten AS ZusatzKosten, s.AnzahlPersonen, s.Bemerkungen "
                       "FROM StuecklistenArbeitsplan s "
                       "LEFT JOIN Arbeitsplaene ap ON ap.Mandant = s.Mandant AND ap.ArbeitsplanID = s.ArbeitsplanID "
                       "WHERE s.Mandant = ? AND s.StuecklistenNr = ? AND s.Version = ? AND s.Variante = ? "
                       "ORDER BY s.ArbeitsPosition"),
        { key.mandant, key.nummer, key.version, key.variante });
}

std::optional<QByteArray> BildLesen(const QString& pfad)
{
    if (pfad.trimmed().isEmpty() || !QFileInfo(pfad).isFile())
        return std::nullopt;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // readAll() returns whatever it got before a failure, so only this check keeps a partial
    // picture out. An empty file still gives an empty array, not nothing.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace tarvik::articles::modStueckliste
