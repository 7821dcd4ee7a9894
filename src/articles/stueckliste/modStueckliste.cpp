#include "articles/stueckliste/modStueckliste.h"

#include "db/Database.h"
#include "db/UnitOfWork.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace tarvik::articles::modStueckliste {

namespace {

// Decimals are bound as their plain text: exact on both engines, read as numbers by the NUMERIC
// columns.
QVariant zahl(const Decimal& d)
{
    return d.toString(Notation::C);
}

QVariant oderNull(const std::optional<qint32>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// A whole number from 1 up, in its plain spelling with optional blanks around it.
std::optional<qint32> ganzzahlAbEins(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n < 1 || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

QVariantList schluesselWerte(const Schluessel& key, qint32 nummer)
{
    return { key.mandant, key.nummer, key.version, key.variante, nummer };
}

const QString kWoPosition
    = QStringLiteral(" WHERE Mandant = ? AND StuecklistenNr = ? AND Version = ? AND Variante = ? AND StuecklistenPosition = ?");
const QString kWoSchritt
    = QStringLiteral(" WHERE Mandant = ? AND StuecklistenNr = ? AND Version = ? AND Variante = ? AND ArbeitsPosition = ?");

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
    t = t.trimmed();
    if (t.isEmpty())
        return Zahl::Leer;
    const std::optional<Decimal> d = Decimal::parse(t);
    if (!d)
        return Zahl::KeineZahl;
    if (d->isNegative())
        return Zahl::Negativ;
    wert = *d;
    return Zahl::Gut;
}

Zahl AnzahlLesen(const QString& text, qint32& wert)
{
    Decimal d;
    const Zahl z = ZahlLesen(text, d);
    if (z != Zahl::Gut)
        return z;
    if (!d.isWhole() || d > Decimal::fromInteger(std::numeric_limits<qint32>::max()))
        return Zahl::KeineZahl;
    wert = qint32(d.toInteger(Rounding::HalfEven));
    return Zahl::Gut;
}

Geschrieben PositionSpeichern(
    db::UnitOfWork& unit, const Schluessel& key, const Position& p, const QString& anwender, const QDateTime& jetzt)
{
    // The remark column takes the empty text, never Null.
    const QString bemerkungen = p.bemerkungen.isEmpty() ? QStringLiteral("") : p.bemerkungen;
    const qint64 geaendert = unit.exec(QStringLiteral("UPDATE StuecklistenPosition SET RohstoffNr = ?, Menge = ?, "
                                                      "MengeneinheitID = ?, Bemerkungen = ?, DatumAenderung = ?, "
                                                      "AenderungsAnwender = ?")
            + kWoPosition,
        QVariantList { p.rohstoffNr, zahl(p.menge), p.mengeneinheitID, bemerkungen, jetzt, anwender }
            + schluesselWerte(key, p.nummer));
    if (geaendert > 0)
        return Geschrieben::Geaendert;
    unit.exec(QStringLiteral("INSERT INTO StuecklistenPosition (Mandant, StuecklistenNr, Version, Variante, "
                             "StuecklistenPosition, RohstoffNr, Menge, MengeneinheitID, Bemerkungen, DatumAnlage, Anwender) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        schluesselWerte(key, p.nummer)
            + QVariantList { p.rohstoffNr, zahl(p.menge), p.mengeneinheitID, bemerkungen, jetzt, anwender });
    return Geschrieben::Neu;
}

Geschrieben ArbeitsschrittSpeichern(
    db::UnitOfWork& unit, const Schluessel& key, const Arbeitsschritt& s, const QString& anwender, const QDateTime& jetzt)
{
    const QVariant bemerkungen = s.bemerkungen.isEmpty() ? QVariant() : QVariant(s.bemerkungen);
    const qint64 geaendert = unit.exec(QStringLiteral("UPDATE StuecklistenArbeitsplan SET ArbeitsplanID = ?, "
                                                      "AnzahlPersonen = ?, DauerGesamt = ?, Zusatzkosten = ?, "
                                                      "Bemerkungen = ?, DatumAenderung = ?, AenderungsAnwender = ?")
            + kWoSchritt,
        QVariantList { oderNull(s.arbeitsplanID), oderNull(s.anzahlPersonen), zahl(s.dauerGesamt), zahl(s.zusatzkosten),
            bemerkungen, jetzt, anwender }
            + schluesselWerte(key, s.nummer));
    if (geaendert > 0)
        return Geschrieben::Geaendert;
    unit.exec(QStringLiteral("INSERT INTO StuecklistenArbeitsplan (Mandant, StuecklistenNr, Version, Variante, "
                             "ArbeitsPosition, ArbeitsplanID, AnzahlPersonen, DauerGesamt, Zusatzkosten, Bemerkungen, "
                             "DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        schluesselWerte(key, s.nummer)
            + QVariantList { oderNull(s.arbeitsplanID), oderNull(s.anzahlPersonen), zahl(s.dauerGesamt), zahl(s.zusatzkosten),
                bemerkungen, jetzt, anwender });
    return Geschrieben::Neu;
}

bool PositionVorhanden(db::Database& db, const Schluessel& key, qint32 nummer)
{
    return !db.query(QStringLiteral("SELECT 1 FROM StuecklistenPosition") + kWoPosition, schluesselWerte(key, nummer)).isEmpty();
}

bool ArbeitsschrittVorhanden(db::Database& db, const Schluessel& key, qint32 nummer)
{
    return !db.query(QStringLiteral("SELECT 1 FROM StuecklistenArbeitsplan") + kWoSchritt, schluesselWerte(key, nummer))
                .isEmpty();
}

bool PositionLoeschen(db::UnitOfWork& unit, const Schluessel& key, qint32 nummer)
{
    return unit.exec(QStringLiteral("DELETE FROM StuecklistenPosition") + kWoPosition, schluesselWerte(key, nummer)) > 0;
}

bool ArbeitsschrittLoeschen(db::UnitOfWork& unit, const Schluessel& key, qint32 nummer)
{
    return unit.exec(QStringLiteral("DELETE FROM StuecklistenArbeitsplan") + kWoSchritt, schluesselWerte(key, nummer)) > 0;
}

void ZeilenLoeschen(db::UnitOfWork& unit, const Schluessel& key)
{
    const QVariantList werte { key.mandant, key.nummer, key.version, key.variante };
    for (const char* tabelle : { "StuecklistenPosition", "StuecklistenArbeitsplan" })
        unit.exec(QStringLiteral("DELETE FROM ") + QLatin1String(tabelle)
                + QStringLiteral(" WHERE Mandant = ? AND StuecklistenNr = ? AND Version = ? AND Variante = ?"),
            werte);
}

db::RowSet Positionen(db::Database& db, const Schluessel& key)
{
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
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace tarvik::articles::modStueckliste
