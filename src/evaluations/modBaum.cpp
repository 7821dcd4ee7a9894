#include "evaluations/modBaum.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "evaluations/procedures.h"

#include <QHash>
#include <QMap>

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
    return wert.toGerman();
}

namespace {

// The rows of one level for the whole article, by the ids of their place.
class Ebenenzeilen {
public:
    Ebenenzeilen(db::RowSet rs, int stellen)
        : m_rs(std::move(rs))
    {
        static const char* const ids[] = { "StandortID", "LagerID", "LagerbereichID", "LagerzoneID", "Stellplatz" };
        for (const db::Row r : m_rs) {
            QStringList key;
            for (int i = 0; i < stellen; ++i)
                key.append(r.text(QString::fromLatin1(ids[i])));
            m_zeilen[key.join(QChar(0x1f))].append(int(r.index()));
        }
    }
    QList<db::Row> von(const QStringList& platz) const
    {
        QList<db::Row> out;
        for (const int i : m_zeilen.value(platz.join(QChar(0x1f))))
            out.append(m_rs.row(i));
        return out;
    }

private:
    db::RowSet m_rs;
    QHash<QString, QList<int>> m_zeilen;
};

class Bau {
public:
    Bau(db::Database& db, qint32 mandant, const QString& artikel, const QString& charge, const Beschriftung& label)
        : m_db(db)
        , m_mandant(mandant)
        , m_artikel(artikel)
        , m_charge(charge)
    {
        for (const int id : { 1, 2, 3, 4, 5, 7 })
            m_labels.insert(id, label(id));
    }

    db::RowSet lesen(Ebene ebene, bool chargen)
    {
        db::Params p { { QStringLiteral("Mandant"), m_mandant }, { QStringLiteral("ArtikelNr"), m_artikel } };
        if (!m_charge.isEmpty())
            p.set(QStringLiteral("Charge"), m_charge);
        return Bestand(m_db, p, ebene, chargen);
    }

    // The batch rows of a place level, read once for the whole article.
    const Ebenenzeilen& chargen(Ebene ebene)
    {
        const int i = int(ebene);
        if (!m_chargen[i])
            m_chargen[i] = std::make_unique<Ebenenzeilen>(lesen(ebene, true), i + 1);
        return *m_chargen[i];
    }

    // The quantity nodes of a row: stock, blocked, quarantine, earmarked, reserved (and the batch
    // below a bin's batch row).
    void mengen(Knoten& k, const db::Row& r, bool mitCharge) const
    {
        const std::pair<int, const char*> reihe[]
            = { { 1, "Menge" }, { 2, "Sperrmenge" }, { 3, "Quarantaenemenge" }, { 5, "Vormerkungen" }, { 4, "Reserviermenge" } };
        for (const auto& [id, spalte] : reihe)
            k.kinder.append(knoten(m_labels.value(id) + QStringLiteral(": ") + Zahl(r.decimal(QString::fromLatin1(spalte))),
                QStringLiteral("amount")));
        const QString charge = mitCharge ? r.text(QStringLiteral("Charge")).trimmed() : QString();
        if (!charge.isEmpty())
            k.kinder.append(knoten(m_labels.value(7) + QStringLiteral(": ") + charge, QStringLiteral("amount")));
    }

    void chargenzeilen(Knoten& unter, Ebene ebene, const QStringList& platz)
    {
        for (const db::Row& r : chargen(ebene).von(platz)) {
            Knoten k;
            const QString menge
                = Zahl(r.decimal(QStringLiteral("Menge"))) + QLatin1Char(' ') + r.text(QStringLiteral("Mengeneinheit")).trimmed();
            if (ebene == Ebene::Stellplatz) {
                k.text = r.text(QStringLiteral("Stellplatz")).trimmed() + QStringLiteral(" ( ") + menge + QStringLiteral(" )");
                k.bild = QStringLiteral("Stellplatz");
            } else {
                k.text = r.text(QStringLiteral("Charge")).trimmed() + QStringLiteral(" ( ") + menge + QStringLiteral(" )");
                k.bild = QStringLiteral("Lagerzone");
            }
            k.auswahlbild = QStringLiteral("SelectFolder");
            mengen(k, r, ebene == Ebene::Stellplatz);
            unter.kinder.append(k);
        }
    }

    db::Database& m_db;
    qint32 m_mandant;
    QString m_artikel;
    QString m_charge;
    QMap<int, QString> m_labels;
    std::array<std::unique_ptr<Ebenenzeilen>, 5> m_chargen;
};

} // namespace

Uebersicht Aufbauen(
    db::Database& db, qint32 mandant, const QString& artikel, const QString& charge, Tiefe tiefe, const Beschriftung& label)
{
    Uebersicht u;
    Bau bau(db, mandant, artikel, charge, label);
    const db::RowSet standorte = bau.lesen(Ebene::Standort, false);
    if (standorte.isEmpty())
        return u;
    std::unique_ptr<Ebenenzeilen> lager, bereiche, zonen, plaetze;
    if (tiefe >= Lager)
        lager = std::make_unique<Ebenenzeilen>(bau.lesen(Ebene::Lager, false), 1);
    if (tiefe >= Lagerbereiche)
        bereiche = std::make_unique<Ebenenzeilen>(bau.lesen(Ebene::Lagerbereich, false), 2);
    if (tiefe >= Lagerzonen)
        zonen = std::make_unique<Ebenenzeilen>(bau.lesen(Ebene::Lagerzone, false), 3);
    if (tiefe >= Stellplaetze)
        plaetze = std::make_unique<Ebenenzeilen>(bau.lesen(Ebene::Stellplatz, false), 4);

    for (const db::Row s : standorte) {
        const std::array<Decimal, 5> m { s.decimal(QStringLiteral("Menge")), s.decimal(QStringLiteral("Reserviermenge")),
            s.decimal(QStringLiteral("Quarantaenemenge")), s.decimal(QStringLiteral("Sperrmenge")),
            s.decimal(QStringLiteral("Vormerkungen")) };
        for (std::size_t i = 0; i < 5; ++i)
            u.summen[i] += m[i];
        u.summen[5] += m[0] - m[1] - m[2] - m[3] - m[4];

        const QString sid = s.text(QStringLiteral("StandortID"));
        Knoten site
            = knoten(s.text(QStringLiteral("Name1")).trimmed(), QStringLiteral("Standort"), QStringLiteral("SelectFolder"), true);
        if (!lager) {
            bau.chargenzeilen(site, Ebene::Standort, { sid });
            u.wurzeln.append(site);
            continue;
        }
        for (const db::Row& l : lager->von({ sid })) {
            const QString lid = l.text(QStringLiteral("LagerID"));
            Knoten wh = knoten(l.text(QStringLiteral("Lager")).trimmed() + QStringLiteral(" ( ")
                    + Zahl(l.decimal(QStringLiteral("Menge"))) + QStringLiteral(" )"),
                QStringLiteral("Lager"), QStringLiteral("SelectFolder"), true);
            const QList<db::Row> areas = bereiche ? bereiche->von({ sid, lid }) : QList<db::Row> {};
            if (areas.isEmpty()) {
                bau.chargenzeilen(wh, Ebene::Lager, { sid, lid });
                site.kinder.append(wh);
                continue;
            }
            for (const db::Row& b : areas) {
                const QString bid = b.text(QStringLiteral("LagerbereichID"));
                Knoten area = knoten(b.text(QStringLiteral("Lagerbereich")).trimmed(), QStringLiteral("Lagerbereich"),
                    QStringLiteral("SelectFolder"));
                if (!zonen) {
                    bau.mengen(area, b, false);
                    wh.kinder.append(area);
                    continue;
                }
                const QList<db::Row> zs = zonen->von({ sid, lid, bid });
                if (zs.isEmpty()) {
                    bau.chargenzeilen(area, Ebene::Lagerbereich, { sid, lid, bid });
                    wh.kinder.append(area);
                    continue;
                }
                for (const db::Row& z : zs) {
                    const QString zid = z.text(QStringLiteral("LagerzoneID"));
                    Knoten zone = knoten(z.text(QStringLiteral("Lagerzone")).trimmed(), QStringLiteral("Lagerzone"),
                        QStringLiteral("SelectFolder"));
                    if (!plaetze) {
                        bau.mengen(zone, z, false);
                    } else {
                        const QList<db::Row> ps = plaetze->von({ sid, lid, bid, zid });
                        if (ps.isEmpty())
                            bau.chargenzeilen(zone, Ebene::Lagerzone, { sid, lid, bid, zid });
                        for (const db::Row& p : ps) {
                            const QString name = p.text(QStringLiteral("Stellplatz"));
                            if (name.isEmpty())
                                bau.chargenzeilen(zone, Ebene::Lagerzone, { sid, lid, bid, zid });
                            else
                                bau.chargenzeilen(zone, Ebene::Stellplatz, { sid, lid, bid, zid, name });
                        }
                    }
                    area.kinder.append(zone);
                }
                wh.kinder.append(area);
            }
            site.kinder.append(wh);
        }
        u.wurzeln.append(site);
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
