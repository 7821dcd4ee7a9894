#include "evaluations/modBaum.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>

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

// A place: its ids from the site down to its level (the levels below stay at kOben) and, at the
// bin level, the bin's name. Places sort as their ids do, the bins of a zone by name, and a
// place comes right before the places below it.
constexpr qint64 kOben = std::numeric_limits<qint64>::min();
struct Platz {
    std::array<qint64, 4> ids { kOben, kOben, kOben, kOben };
    QString stellplatz;

    bool operator<(const Platz& o) const
    {
        if (ids != o.ids)
            return ids < o.ids;
        return stellplatz < o.stellplatz;
    }
    bool operator==(const Platz& o) const { return ids == o.ids && stellplatz == o.stellplatz; }
    // Whether this place lies below `oben` (a place of a level above, or the top for none).
    bool unter(const Platz& oben, int obenEbene) const
    {
        for (int i = 0; i <= obenEbene && i < 4; ++i)
            if (ids[std::size_t(i)] != oben.ids[std::size_t(i)])
                return false;
        return true;
    }
};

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
        // The units of one place mostly follow each other: the group of the place met last at
        // each level is kept, so that such a unit finds it without a search.
        std::array<std::pair<Platz, Gruppe*>, 5> zuletzt {};
        const int unten = std::min(tiefe, 4);
        for (qsizetype r = 0; r < rs.size(); ++r) {
            Summen s;
            for (int m = 0; m < 5; ++m)
                s[std::size_t(m)] = db::values::decimal(rs.at(r, 7 + m));
            const qint64 einheit = db::values::integer(rs.at(r, 6));
            const QString batch = db::values::text(rs.at(r, 5));
            Platz platz;
            for (int ebene = 0; ebene <= unten; ++ebene) {
                if (ebene < 4) {
                    if (db::values::isNull(rs.at(r, ebene)))
                        break;
                    platz.ids[std::size_t(ebene)] = db::values::integer(rs.at(r, ebene));
                } else {
                    platz.stellplatz = db::values::text(rs.at(r, 4)); // a unit without a bin name: a bin without a name
                }
                auto& [letzter, gruppe] = zuletzt[std::size_t(ebene)];
                if (!gruppe || !(letzter == platz)) {
                    letzter = platz;
                    gruppe = &m_plaetze[std::size_t(ebene)][platz];
                }
                add(*gruppe, s, einheit);
                add(m_chargen[std::size_t(ebene)][{ platz, batch }], s, einheit);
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
                Namensschluessel k { kOben, kOben, kOben };
                for (int c = 0; c < name; ++c)
                    k[std::size_t(c)] = db::values::integer(n.at(r, c));
                m_namen[std::size_t(ebene)].emplace(k, db::values::text(n.at(r, name)).trimmed());
            }
        }
        const db::RowSet e = db.query(
            QStringLiteral("SELECT MengeneinheitID, Mengeneinheit FROM Mengeneinheiten WHERE Mandant = ?"), { mandant });
        for (qsizetype r = 0; r < e.size(); ++r)
            m_einheiten.insert(db::values::integer(e.at(r, 0)), db::values::text(e.at(r, 1)).trimmed());
    }

    struct Eintrag {
        const Platz* platz;
        const QString* charge; // a batch row's batch, as stored
        const Gruppe* gruppe;
    };
    // The places of a level below the place `oben` of the level above (every place of the level
    // for level 0), and the batches of a place; places and batches whose sums are all zero left
    // out.
    QList<Eintrag> plaetze(int ebene, const Platz& oben = {}) const
    {
        QList<Eintrag> out;
        const auto& map = m_plaetze[std::size_t(ebene)];
        for (auto it = map.lower_bound(oben); it != map.end() && it->first.unter(oben, ebene - 1); ++it)
            if (!leer(it->second.summen))
                out.append({ &it->first, nullptr, &it->second });
        return out;
    }
    QList<Eintrag> chargen(int ebene, const Platz& platz) const
    {
        QList<Eintrag> out;
        const auto& map = m_chargen[std::size_t(ebene)];
        for (auto it = map.lower_bound({ platz, QString() }); it != map.end() && it->first.first == platz; ++it)
            if (!leer(it->second.summen))
                out.append({ &it->first.first, &it->first.second, &it->second });
        return out;
    }

    // The name of a place of level 0 to 3: a warehouse is named by its own id, areas and zones
    // by the warehouse's ids too.
    QString name(int ebene, const Platz& platz) const
    {
        Namensschluessel k { kOben, kOben, kOben };
        if (ebene == 0)
            k[0] = platz.ids[0];
        else
            for (int i = 1; i <= ebene; ++i)
                k[std::size_t(i - 1)] = platz.ids[std::size_t(i)];
        const auto& namen = m_namen[std::size_t(ebene)];
        const auto it = namen.find(k);
        return it == namen.end() ? QString() : it->second;
    }
    QString einheit(qint64 id) const { return m_einheiten.value(id); }

private:
    using Namensschluessel = std::array<qint64, 3>;
    static void add(Gruppe& g, const Summen& s, qint64 einheit)
    {
        for (std::size_t m = 0; m < 5; ++m)
            g.summen[m] += s[m];
        g.einheit = std::max(g.einheit, einheit);
    }

    std::array<std::map<Platz, Gruppe>, 5> m_plaetze;
    std::array<std::map<std::pair<Platz, QString>, Gruppe>, 5> m_chargen;
    std::array<std::map<Namensschluessel, QString>, 4> m_namen;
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
            k.kinder.append(knoten(beschriftet(label, s[summe]), amount));
        if (!charge.isEmpty())
            k.kinder.append(knoten(m_labels[7] + charge, amount));
    }

    // The batch rows of a place below `unter`: "batch ( stock unit )", or at a bin
    // "bin ( stock unit )", each with its quantity nodes.
    void chargenzeilen(Knoten& unter, int ebene, const Platz& platz) const
    {
        static const QString stellplatz = QStringLiteral("Stellplatz");
        static const QString zone = QStringLiteral("Lagerzone");
        static const QString auswahl = QStringLiteral("SelectFolder");
        const QList<Bestand::Eintrag> zeilen = m_bestand.chargen(ebene, platz);
        // a bin row is named by its bin
        const QString name = ebene == 4 ? platz.stellplatz.trimmed() : QString();
        for (const Bestand::Eintrag& e : zeilen) {
            const QString charge = e.charge->trimmed();
            const QString menge = Zahl(e.gruppe->summen[0]) + QLatin1Char(' ') + m_bestand.einheit(e.gruppe->einheit);
            if (ebene == 4) {
                unter.kinder.append(knoten(name + QStringLiteral(" ( ") + menge + QStringLiteral(" )"), stellplatz, auswahl));
                mengen(unter.kinder.last(), e.gruppe->summen, charge);
            } else {
                unter.kinder.append(knoten(charge + QStringLiteral(" ( ") + menge + QStringLiteral(" )"), zone, auswahl));
                mengen(unter.kinder.last(), e.gruppe->summen);
            }
        }
    }

private:
    // A label with its quantity: the same quantities come back in most rows (0 above all), so
    // each text is made once and shared.
    const QString& beschriftet(int label, const Decimal& menge) const
    {
        auto& texte = m_texte[std::size_t(label)];
        const auto it = texte.find(menge.units());
        if (it != texte.end())
            return it->second;
        return texte.emplace(menge.units(), m_labels[std::size_t(label)] + Zahl(menge)).first->second;
    }

    const Bestand& m_bestand;
    std::array<QString, 8> m_labels; // each followed by ": "
    mutable std::array<std::unordered_map<qint64, QString>, 8> m_texte;
};

} // namespace

Uebersicht Aufbauen(
    db::Database& db, qint32 mandant, const QString& artikel, const QString& charge, Tiefe tiefe, const Beschriftung& label)
{
    Uebersicht u;
    const Bestand bestand(db, mandant, artikel, charge, int(tiefe));
    const QList<Bestand::Eintrag> standorte = bestand.plaetze(0);
    if (standorte.isEmpty())
        return u;
    const Bau bau(bestand, label);
    const QString auswahl = QStringLiteral("SelectFolder");
    for (const Bestand::Eintrag& s : standorte) {
        const Summen& m = s.gruppe->summen;
        for (std::size_t i = 0; i < 5; ++i)
            u.summen[i] += m[i];
        u.summen[5] += m[0] - m[1] - m[2] - m[3] - m[4];

        Knoten site = knoten(bestand.name(0, *s.platz), QStringLiteral("Standort"), auswahl, true);
        if (tiefe < Lager) {
            bau.chargenzeilen(site, 0, *s.platz);
            u.wurzeln.append(std::move(site));
            continue;
        }
        for (const Bestand::Eintrag& l : bestand.plaetze(1, *s.platz)) {
            Knoten wh
                = knoten(bestand.name(1, *l.platz) + QStringLiteral(" ( ") + Zahl(l.gruppe->summen[0]) + QStringLiteral(" )"),
                    QStringLiteral("Lager"), auswahl, true);
            const QList<Bestand::Eintrag> areas
                = tiefe >= Lagerbereiche ? bestand.plaetze(2, *l.platz) : QList<Bestand::Eintrag> {};
            if (areas.isEmpty())
                bau.chargenzeilen(wh, 1, *l.platz);
            for (const Bestand::Eintrag& b : areas) {
                Knoten area = knoten(bestand.name(2, *b.platz), QStringLiteral("Lagerbereich"), auswahl);
                const QList<Bestand::Eintrag> zs
                    = tiefe >= Lagerzonen ? bestand.plaetze(3, *b.platz) : QList<Bestand::Eintrag> {};
                if (tiefe < Lagerzonen)
                    bau.mengen(area, b.gruppe->summen);
                else if (zs.isEmpty())
                    bau.chargenzeilen(area, 2, *b.platz);
                for (const Bestand::Eintrag& z : zs) {
                    Knoten zone = knoten(bestand.name(3, *z.platz), QStringLiteral("Lagerzone"), auswahl);
                    if (tiefe < Stellplaetze) {
                        bau.mengen(zone, z.gruppe->summen);
                    } else {
                        const QList<Bestand::Eintrag> ps = bestand.plaetze(4, *z.platz);
                        if (ps.isEmpty())
                            bau.chargenzeilen(zone, 3, *z.platz);
                        for (const Bestand::Eintrag& p : ps) {
                            // a bin row without a bin name shows the zone's batch rows
                            if (p.platz->stellplatz.isEmpty())
                                bau.chargenzeilen(zone, 3, *z.platz);
                            else
                                bau.chargenzeilen(zone, 4, *p.platz);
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
