#include "evaluations/modBaum.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <map>

namespace tarvik::evaluations {

namespace {

Knoten knoten(const QString& text, const QString& bild, const QString& auswahlbild = {}, bool offen = false)
{
    Knoten k;
    k.text = text;
    k.bild = bild;
    k.auswahlbild = auswahlbild;
    k.offen = offen;
    return k;
}

QString datum(const QVariant& value)
{
    if (db::values::isNull(value))
        return {};
    const QDateTime d = db::values::date(value);
    return d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : db::values::text(value);
}

// A value as it comes: numbers in German without grouping, dates as dd.MM.yyyy, texts trimmed.
QString wie(const QVariant& value)
{
    if (db::values::isNull(value))
        return {};
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return datum(value);
    if (Decimal::isDecimal(value) || value.typeId() == QMetaType::Double)
        return modBestand::Zahl(db::values::decimal(value));
    return db::values::text(value).trimmed();
}

} // namespace

namespace modBestand {

QString Zahl(const Decimal& wert)
{
    static const QString null = QStringLiteral("0");
    return wert.isZero() ? null : wert.toGerman();
}

namespace {

using Summen = std::array<Decimal, 5>; // stock, reserved, quarantine, blocked, earmarked

bool leer(const Summen& s)
{
    return std::all_of(s.begin(), s.end(), [](const Decimal& d) { return d.isZero(); });
}

// A place's key: its ids from the site down, each of fixed width, so that the keys sort as the
// ids do and a place's key begins with the keys of the places above it; the bin and the batch
// follow as texts, each closed by a separator below every printable character.
constexpr int kBreite = 10; // the ids are 32-bit numbers, shifted to be positive
QString id(qint64 wert)
{
    return QString::number(wert + 2147483648LL).rightJustified(kBreite, QLatin1Char('0'));
}
const QChar kEnde(0x1f);

struct Gruppe {
    Summen summen {};
    qint64 einheit = 0; // the largest unit of quantity of the group's stock units
};

// The stock units of an article (one batch when given) that hold stock, read once and summed in
// memory per place of every level and per place and batch, as the level procedures sum them: a
// unit counts at a level only when it has that level's ids, places whose sums are all zero are
// left out, rows come in the order of the place ids (and batches).
class Bestand {
public:
    Bestand(db::Database& db, qint32 mandant, const QString& artikel, const QString& charge, int tiefe)
    {
        QString sql
            = QStringLiteral("SELECT StandortID, LagerID, LagerbereichID, LagerzoneID, Stellplatz, Charge, MengeneinheitID, "
                             "Menge, Reserviermenge, Quarantaenemenge, Sperrmenge, Vormerkungen FROM Buchungseinheiten "
                             "WHERE Mandant = ? AND ArtikelNr = ? AND Menge >= 0");
        QVariantList values { mandant, artikel };
        if (!charge.isEmpty()) {
            sql += QStringLiteral(" AND Charge = ?");
            values.append(charge);
        }
        const db::RowSet rs = db.query(sql, values);
        for (qsizetype r = 0; r < rs.size(); ++r) {
            Summen s;
            for (int m = 0; m < 5; ++m)
                s[std::size_t(m)] = db::values::decimal(rs.at(r, 7 + m));
            const qint64 einheit = db::values::integer(rs.at(r, 6));
            const QString batch = db::values::text(rs.at(r, 5)) + kEnde;
            QString key;
            for (int ebene = 0; ebene <= std::min(tiefe, 4); ++ebene) {
                if (ebene < 4) {
                    if (db::values::isNull(rs.at(r, ebene)))
                        break;
                    key += id(db::values::integer(rs.at(r, ebene)));
                } else {
                    key += db::values::text(rs.at(r, 4)) + kEnde; // a unit without a bin name: a bin without a name
                }
                add(m_plaetze[std::size_t(ebene)][key], s, einheit);
                add(m_chargen[std::size_t(ebene)][key + batch], s, einheit);
            }
        }
        // the names of the places and of the units of quantity, from their small tables
        static const char* const namenSql[]
            = { "SELECT StandortID, Name1 FROM Standorte WHERE Mandant = ?", "SELECT LagerID, Lager FROM Lager WHERE Mandant = ?",
                  "SELECT LagerID, LagerbereichID, Lagerbereich FROM Lagerbereiche WHERE Mandant = ?",
                  "SELECT LagerID, LagerbereichID, LagerzoneID, Lagerzone FROM Lagerzonen WHERE Mandant = ?" };
        for (int ebene = 0; ebene <= std::min(tiefe, 3); ++ebene) {
            const db::RowSet n = db.query(QString::fromLatin1(namenSql[ebene]), { mandant });
            const int name = n.columnCount() - 1;
            for (qsizetype r = 0; r < n.size(); ++r) {
                QString k;
                for (int c = 0; c < name; ++c)
                    k += id(db::values::integer(n.at(r, c)));
                m_namen[std::size_t(ebene)].insert(k, db::values::text(n.at(r, name)).trimmed());
            }
        }
        const db::RowSet e = db.query(
            QStringLiteral("SELECT MengeneinheitID, Mengeneinheit FROM Mengeneinheiten WHERE Mandant = ?"), { mandant });
        for (qsizetype r = 0; r < e.size(); ++r)
            m_einheiten.insert(db::values::integer(e.at(r, 0)), db::values::text(e.at(r, 1)).trimmed());
    }

    struct Eintrag {
        QString key;
        const Gruppe* gruppe;
    };
    // The places of a level below the place `oben` (every place of the level for ""), and the
    // batches of a place; places and batches whose sums are all zero left out.
    QList<Eintrag> plaetze(int ebene, const QString& oben) const { return unter(m_plaetze[std::size_t(ebene)], oben); }
    QList<Eintrag> chargen(int ebene, const QString& platz) const { return unter(m_chargen[std::size_t(ebene)], platz); }

    // The name of a place of level 0 to 3: a warehouse is named by its own id, areas and zones
    // by the warehouse's ids too.
    QString name(int ebene, const QString& key) const
    {
        return m_namen[std::size_t(ebene)].value(ebene == 0 ? key : key.mid(kBreite));
    }
    QString einheit(qint64 id) const { return m_einheiten.value(id); }

private:
    static void add(Gruppe& g, const Summen& s, qint64 einheit)
    {
        for (std::size_t m = 0; m < 5; ++m)
            g.summen[m] += s[m];
        g.einheit = std::max(g.einheit, einheit);
    }
    static QList<Eintrag> unter(const std::map<QString, Gruppe>& map, const QString& oben)
    {
        QList<Eintrag> out;
        for (auto it = map.lower_bound(oben); it != map.end() && it->first.startsWith(oben); ++it)
            if (!leer(it->second.summen))
                out.append({ it->first, &it->second });
        return out;
    }

    std::array<std::map<QString, Gruppe>, 5> m_plaetze;
    std::array<std::map<QString, Gruppe>, 5> m_chargen;
    std::array<QHash<QString, QString>, 4> m_namen;
    QHash<qint64, QString> m_einheiten;
};

class Bau {
public:
    Bau(const Bestand& bestand, const Beschriftung& label)
        : m_bestand(bestand)
    {
        for (const int i : { 1, 2, 3, 4, 5, 7 })
            m_labels[std::size_t(i)] = label(i) + QStringLiteral(": ");
    }

    // The quantity nodes: stock, blocked, quarantine, earmarked, reserved, and the batch below a
    // bin's batch row.
    void mengen(Knoten& k, const Summen& s, const QString& charge = {}) const
    {
        static const QString amount = QStringLiteral("amount");
        k.kinder.reserve(6);
        // the label ids 1 stock, 2 blocked, 3 quarantine, 5 earmarked, 4 reserved and their sums
        const std::pair<int, std::size_t> reihe[] = { { 1, 0 }, { 2, 3 }, { 3, 2 }, { 5, 4 }, { 4, 1 } };
        for (const auto& [label, summe] : reihe)
            k.kinder.append(knoten(m_labels[std::size_t(label)] + Zahl(s[summe]), amount));
        if (!charge.isEmpty())
            k.kinder.append(knoten(m_labels[7] + charge, amount));
    }

    // The batch rows of a place below `unter`: "batch ( stock unit )", or at a bin
    // "bin ( stock unit )", each with its quantity nodes.
    void chargenzeilen(Knoten& unter, int ebene, const QString& platz) const
    {
        static const QString stellplatz = QStringLiteral("Stellplatz");
        static const QString zone = QStringLiteral("Lagerzone");
        static const QString auswahl = QStringLiteral("SelectFolder");
        for (const Bestand::Eintrag& e : m_bestand.chargen(ebene, platz)) {
            const QString charge = e.key.mid(platz.size()).chopped(1).trimmed();
            const QString menge = Zahl(e.gruppe->summen[0]) + QLatin1Char(' ') + m_bestand.einheit(e.gruppe->einheit);
            Knoten k;
            if (ebene == 4) {
                // the bin's name is the last part of the place's key
                const QString name = platz.mid(4 * kBreite).chopped(1).trimmed();
                k = knoten(name + QStringLiteral(" ( ") + menge + QStringLiteral(" )"), stellplatz, auswahl);
                mengen(k, e.gruppe->summen, charge);
            } else {
                k = knoten(charge + QStringLiteral(" ( ") + menge + QStringLiteral(" )"), zone, auswahl);
                mengen(k, e.gruppe->summen);
            }
            unter.kinder.append(std::move(k));
        }
    }

private:
    const Bestand& m_bestand;
    std::array<QString, 8> m_labels; // each followed by ": "
};

} // namespace

Uebersicht Aufbauen(
    db::Database& db, qint32 mandant, const QString& artikel, const QString& charge, Tiefe tiefe, const Beschriftung& label)
{
    Uebersicht u;
    const Bestand bestand(db, mandant, artikel, charge, int(tiefe));
    const QList<Bestand::Eintrag> standorte = bestand.plaetze(0, {});
    if (standorte.isEmpty())
        return u;
    const Bau bau(bestand, label);
    const QString auswahl = QStringLiteral("SelectFolder");
    for (const Bestand::Eintrag& s : standorte) {
        const Summen& m = s.gruppe->summen;
        for (std::size_t i = 0; i < 5; ++i)
            u.summen[i] += m[i];
        u.summen[5] += m[0] - m[1] - m[2] - m[3] - m[4];

        Knoten site = knoten(bestand.name(0, s.key), QStringLiteral("Standort"), auswahl, true);
        if (tiefe < Lager) {
            bau.chargenzeilen(site, 0, s.key);
            u.wurzeln.append(std::move(site));
            continue;
        }
        for (const Bestand::Eintrag& l : bestand.plaetze(1, s.key)) {
            Knoten wh = knoten(bestand.name(1, l.key) + QStringLiteral(" ( ") + Zahl(l.gruppe->summen[0]) + QStringLiteral(" )"),
                QStringLiteral("Lager"), auswahl, true);
            const QList<Bestand::Eintrag> areas = tiefe >= Lagerbereiche ? bestand.plaetze(2, l.key) : QList<Bestand::Eintrag> {};
            if (areas.isEmpty())
                bau.chargenzeilen(wh, 1, l.key);
            for (const Bestand::Eintrag& b : areas) {
                Knoten area = knoten(bestand.name(2, b.key), QStringLiteral("Lagerbereich"), auswahl);
                const QList<Bestand::Eintrag> zs = tiefe >= Lagerzonen ? bestand.plaetze(3, b.key) : QList<Bestand::Eintrag> {};
                if (tiefe < Lagerzonen)
                    bau.mengen(area, b.gruppe->summen);
                else if (zs.isEmpty())
                    bau.chargenzeilen(area, 2, b.key);
                for (const Bestand::Eintrag& z : zs) {
                    Knoten zone = knoten(bestand.name(3, z.key), QStringLiteral("Lagerzone"), auswahl);
                    if (tiefe < Stellplaetze) {
                        bau.mengen(zone, z.gruppe->summen);
                    } else {
                        const QList<Bestand::Eintrag> ps = bestand.plaetze(4, z.key);
                        if (ps.isEmpty())
                            bau.chargenzeilen(zone, 3, z.key);
                        for (const Bestand::Eintrag& p : ps) {
                            // a bin row without a bin name shows the zone's batch rows
                            if (p.key.size() == z.key.size() + 1)
                                bau.chargenzeilen(zone, 3, z.key);
                            else
                                bau.chargenzeilen(zone, 4, p.key);
                        }
                    }
                    area.kinder.append(std::move(zone));
                }
                wh.kinder.append(std::move(area));
            }
            site.kinder.append(std::move(wh));
        }
        u.wurzeln.append(std::move(site));
    }
    return u;
}

} // namespace modBestand

namespace modChargenverfolgung {

QList<Knoten> Aufbauen(const db::RowSet& rs, bool einkauf, bool chargeGewaehlt, const Beschriftung& label)
{
    QList<Knoten> wurzeln;
    if (rs.isEmpty())
        return wurzeln;
    QMap<int, QString> l;
    for (int id = 0; id <= 9; ++id)
        l.insert(id, label(id));
    const auto info = [](const QString& text, const QString& bild = QStringLiteral("Info"), const QString& auswahl = {}) {
        Knoten k;
        k.text = text;
        k.bild = bild;
        k.auswahlbild = auswahl;
        return k;
    };
    bool erste = true;
    QString vorher;
    for (const db::Row r : rs) {
        const QString charge = r.text(QStringLiteral("Charge"));
        if (erste || charge != vorher) {
            Knoten batch;
            batch.text = l.value(0) + charge;
            batch.bild = einkauf ? QStringLiteral("Einkauf") : QStringLiteral("Verkauf");
            wurzeln.append(batch);
        }
        erste = false;
        vorher = charge;

        Knoten beleg;
        beleg.beleg = true;
        beleg.einkauf = einkauf;
        beleg.offen = chargeGewaehlt;
        beleg.auswahlbild = QStringLiteral("EinkaufInfo");
        const QString einheit = r.text(QStringLiteral("Mengeneinheit")).trimmed();
        const auto menge = [&](const char* spalte) -> QString {
            return wie(r.value(QString::fromLatin1(spalte))) + QLatin1Char(' ') + einheit;
        };
        if (einkauf) {
            beleg.belegNr = r.integer(QStringLiteral("BestellNr"));
            beleg.belegJahr = r.integer(QStringLiteral("Bestelljahr"));
            beleg.bild = QStringLiteral("Einkauf");
            beleg.text = l.value(1) + r.text(QStringLiteral("Bestelljahr")) + QLatin1Char('-')
                + r.text(QStringLiteral("BestellNr")) + QStringLiteral(" (Position: ") + r.text(QStringLiteral("Bestellposition"))
                + QLatin1Char(')');
            const QString lieferant = r.text(QStringLiteral("ChargeLieferant")).trimmed();
            if (!lieferant.isEmpty())
                beleg.kinder.append(info(l.value(2) + lieferant, QStringLiteral("Info"), QStringLiteral("LS")));
            beleg.kinder.append(info(l.value(3) + wie(r.value(QStringLiteral("RechnungsNr")))));
            beleg.kinder.append(info(l.value(4) + datum(r.value(QStringLiteral("Verfalldatum")))));
            beleg.kinder.append(info(l.value(5) + menge("Liefermenge")));
            beleg.kinder.append(info(l.value(6) + menge("Lagerbestand")));
        } else {
            beleg.belegNr = r.integer(QStringLiteral("AuftragsNr"));
            beleg.belegJahr = r.integer(QStringLiteral("AuftragsJahr"));
            beleg.bild = QStringLiteral("Verkauf");
            beleg.text = l.value(8) + r.text(QStringLiteral("AuftragsJahr")) + QLatin1Char('-')
                + r.text(QStringLiteral("AuftragsNr")) + QStringLiteral(" (Position: ")
                + r.text(QStringLiteral("Auftragsposition")) + QLatin1Char(')');
            const QString rechnung = r.isNull(QStringLiteral("RechnungsNr"))
                ? QString()
                : r.text(QStringLiteral("RechnungsJahr")) + QLatin1Char('-') + r.text(QStringLiteral("RechnungsNr"));
            beleg.kinder.append(info(l.value(3) + rechnung));
            beleg.kinder.append(info(l.value(4) + datum(r.value(QStringLiteral("Verfalldatum")))));
            beleg.kinder.append(info(l.value(9) + menge("Menge")));
            beleg.kinder.append(info(l.value(6) + menge("Lagerbestand")));
            beleg.kinder.append(info(l.value(7) + r.text(QStringLiteral("Chargenschluessel")).trimmed()));
        }
        wurzeln.last().kinder.append(beleg);
    }
    if (rs.size() == 1)
        wurzeln.first().offen = true;
    return wurzeln;
}

} // namespace modChargenverfolgung

} // namespace tarvik::evaluations
