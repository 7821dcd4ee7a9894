// Every list procedure that takes a period (two date parameters <name>Von and <name>Bis) finds
// the same rows for the widest period a date box takes, 01.01.0001 to 31.12.9999, as for a
// period that plainly holds the data, and none for periods before or after it: the end of the
// period is compared as a date on both engines, also when the day after it does not exist.
#include "ChainFixture.h"
#include "db/Procedures.h"

#include <QDate>
#include <limits>

namespace tarvik::test {
namespace {

struct Zeitraum {
    const db::ProcedureInfo* prozedur = nullptr;
    QString von;
    QString bis;
};

// The registered procedures with a period: a date parameter <stem>Von and one <stem>Bis.
QList<Zeitraum> mitZeitraum(const db::ProcedureRegistry& registry)
{
    QList<Zeitraum> out;
    for (const db::ProcedureInfo* p : registry.list()) {
        for (const db::ParamDecl& von : p->params) {
            if (von.kind() != db::ParamKind::Date || !von.name.endsWith(QLatin1String("Von"), Qt::CaseInsensitive))
                continue;
            const QString stamm = von.name.chopped(3);
            for (const db::ParamDecl& bis : p->params)
                if (bis.kind() == db::ParamKind::Date
                    && bis.name.compare(stamm + QStringLiteral("Bis"), Qt::CaseInsensitive) == 0)
                    out.append({ p, von.name, bis.name });
        }
    }
    return out;
}

// The call of a procedure for client 1, site 1, every status, and the period.
db::Params aufruf(const Zeitraum& z, const QDate& von, const QDate& bis)
{
    db::Params p;
    for (const db::ParamDecl& d : z.prozedur->params) {
        const QString name = db::Params::normalise(d.name).toString();
        if (d.name == z.von) {
            p.set(d.name, QDateTime(von, QTime(0, 0)));
        } else if (d.name == z.bis) {
            p.set(d.name, QDateTime(bis, QTime(0, 0)));
        } else if (name.compare(QLatin1String("Mandant"), Qt::CaseInsensitive) == 0
            || name.startsWith(QLatin1String("Standort"), Qt::CaseInsensitive)) {
            p.set(d.name, 1);
        } else if (name.compare(QLatin1String("VAVon"), Qt::CaseInsensitive) == 0) {
            p.set(d.name, 0);
        } else if (name.compare(QLatin1String("VABis"), Qt::CaseInsensitive) == 0) {
            p.set(d.name, d.type == QMetaType::Short ? std::numeric_limits<qint16>::max() : 999999);
        } else if (!d.defaultValue.isValid()) {
            switch (d.kind()) {
            case db::ParamKind::Integer:
            case db::ParamKind::Decimal:
                p.set(d.name, 0);
                break;
            case db::ParamKind::Flag:
                p.set(d.name, false);
                break;
            case db::ParamKind::Date:
                p.set(d.name, QDateTime(QDate::currentDate(), QTime(0, 0)));
                break;
            case db::ParamKind::Text:
            case db::ParamKind::Binary:
                p.set(d.name, QString());
                break;
            }
        }
    }
    return p;
}

// The rows as text, in the order given, so that two results compare cell by cell; a cell that
// repeats a bound of the period (a report's heading) reads as that bound's name.
QStringList zeilen(const db::RowSet& rs, const QDate& von, const QDate& bis)
{
    QStringList out;
    for (qsizetype r = 0; r < rs.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c) {
            const QVariant v = rs.at(r, c);
            QString text = db::values::text(v);
            QDate tag = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
            if (v.typeId() == QMetaType::QDateTime)
                tag = v.toDateTime().date();
            if (tag.isValid() && (tag == von || tag == bis))
                text = tag == von ? QStringLiteral("<von>") : QStringLiteral("<bis>");
            cells.append(text);
        }
        out.append(cells.join(u'|'));
    }
    return out;
}

class DateRanges : public ChainFixture { };

} // namespace

TEST_F(DateRanges, WidestPeriodFindsWhatThePeriodHolds)
{
    // Documents at every stage: an order with its packing slip, one with its delivery note, one
    // posted and invoiced (transport log, journal, invoice), and a purchase-free stock.
    einheit(QStringLiteral("A"), "100");
    for (const Flags& f : { Flags {}, Flags { false, false, true, true }, Flags { false, false, true, true, false, true } }) {
        const sales::modVerkauf::Ergebnis r = verarbeiten(auftrag(auftragsart(f), { "3" }));
        ASSERT_EQ(r.ausgang, sales::modVerkauf::Ausgang::Erledigt) << r.fehler.toStdString();
    }
    ASSERT_GT(zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf")), 0);

    const QList<Zeitraum> liste = mitZeitraum(database.procedures());
    QStringList namen;
    for (const Zeitraum& z : liste)
        namen.append(z.prozedur->name);
    // the lists named in the sales and warehouse windows are among them
    for (const char* n : { "zrp_mod_VK_RechnungsUebersicht", "zrp_mod_VK_PackscheinVerarbeiten",
             "zrp_mod_VK_LieferscheinVerarbeiten", "zrp_mod_VK_Auftragskontrolle", "zrp_LagerTransportprotokoll" })
        EXPECT_TRUE(namen.contains(QString::fromLatin1(n), Qt::CaseInsensitive)) << n;

    const QDate kleinstes(1, 1, 1); // 01.01.0001, the first day a date box takes
    const QDate letztes(9999, 12, 31);
    const QDate heute = QDate::currentDate();
    QStringList mitZeilen;
    for (const Zeitraum& z : liste) {
        SCOPED_TRACE(z.prozedur->name.toStdString() + " " + z.von.toStdString());
        const auto rufen = [&](const QDate& von, const QDate& bis) {
            return zeilen(db().call(z.prozedur->name, aufruf(z, von, bis)), von, bis);
        };
        const QStringList weit = rufen(kleinstes, letztes);
        EXPECT_EQ(weit, rufen(heute.addYears(-50), heute.addYears(50))) << "the widest period finds what the data's holds";
        EXPECT_EQ(weit, rufen(heute.addYears(-50), letztes));
        EXPECT_EQ(weit, rufen(kleinstes, heute.addYears(50)));
        // Periods without data: a list finds nothing, a list of every article (the disposition
        // lists) finds each with nothing in the period, alike before and after the data.
        const QStringList leer = rufen(kleinstes, QDate(1899, 12, 31));
        EXPECT_EQ(leer, rufen(heute.addYears(50), letztes)) << "periods without data find the same";
        if (!weit.isEmpty()) {
            EXPECT_NE(leer, weit) << "the data lies in the wide period only";
            mitZeilen.append(z.prozedur->name);
        }
    }
    for (const char* n : { "zrp_mod_VK_RechnungsUebersicht", "zrp_mod_VK_Auftragskontrolle", "zrp_LagerTransportprotokoll" })
        EXPECT_TRUE(mitZeilen.contains(QString::fromLatin1(n), Qt::CaseInsensitive))
            << n << " found no rows: " << mitZeilen.join(u' ').toStdString();
}

} // namespace tarvik::test
