#include "db/NumberRanges.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace tarvik::db::NumberRanges {

namespace {
QString canonical(const QString& key)
{
    return key.trimmed().toLower();
}

// The ranges whose numbers go into 64-bit columns: documents, contracts and the stock
// engine's units, movements, transports and scratch rows. Every other range numbers an INTEGER
// key (master data, code tables, stocktakings, posting types, log-ins).
bool gives64Bits(const QString& canonicalKey)
{
    static const QStringList keys { QStringLiteral("ange"), QStringLiteral("auko"), QStringLiteral("beko"),
        QStringLiteral("ekrg"), QStringLiteral("kont"), QStringLiteral("ls"), QStringLiteral("ps"), QStringLiteral("vkrg"),
        QStringLiteral("buein"), QStringLiteral("lgbw"), QStringLiteral("trans"), QStringLiteral("tmplb") };
    return keys.contains(canonicalKey);
}

// Every range the program keeps, in the spelling of its owner (compared without regard to case).
const QStringList& keysInUse()
{
    static const QStringList keys = [] {
        QStringList k;
        for (const char* key : { "abtei", "aende", "AnGrp", "AnLi", "anred", "AnSK", "arbei", "artGr", "auArt", "Ausd", "Bank",
                 "Banke", "beArt", "Branc", "Buch", "Charg", "Darre", "Dispo", "Einka", "Erloe", "GefaG", "GefaS", "GGVS",
                 "GGVSS", "GGVSV", "Gebin", "Inter", "KdGrp", "KdLa", "koArt", "koSte", "Kopf", "Kund", "Laen", "LagK", "Lage",
                 "LGBer", "LGZon", "LGHau", "LGUnt", "LFGru", "Liefa", "LiefB", "LiTe", "Mahn", "Manda", "Menge", "Nenne",
                 "Packm", "Perso", "PGrup", "Preis", "PrLis", "ReArt", "Sonde", "Sperr", "Sprac", "Stand", "StkAr", "TourS",
                 "TrArt", "UST", "Verba", "Versa", "VKGrp", "VPArt", "Waehr", "WarKl", "WHaup", "WUnt", "Zahlb", "Zahlu", "AnGe",
                 "AuKo", "BeKo", "EKRG", "Inve", "Kont", "LS", "PS", "VKRG", "BuEin", "LGBW", "tmpLB", "Trans", "Log" })
            k.append(canonical(QLatin1String(key)));
        return k;
    }();
    return keys;
}

// The ranges of the installation, kept under client company 0 (kInstallation): the tables every
// client company shares (countries, bank codes, tours) and the organisation's own (client
// companies, their delivery addresses and staff).
bool isInstallationKey(const QString& canonicalKey)
{
    static const QStringList keys { QStringLiteral("laen"), QStringLiteral("banke"), QStringLiteral("tours"),
        QStringLiteral("manda"), QStringLiteral("liefa"), QStringLiteral("perso") };
    return keys.contains(canonicalKey);
}

QString rangeWhat(const QString& key, qint32 mandant)
{
    return QStringLiteral("Number range \"%1\" of client company %2").arg(key).arg(mandant);
}

// `lock`: the range's row is locked (where the engine locks rows) until the caller's unit of work
// ends, and read as the last draw committed it.
QVariant stored(UnitOfWork& unit, qint32 mandant, const QString& key, bool lock = false)
{
    return unit.scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = ? AND Schluessel = ?")
            + (lock ? unit.db().dialect().forUpdate() : QString()),
        { mandant, canonical(key) });
}

// What the setter and the draw of a caller from outside check before a range's row is made: a
// client company that may keep the range (checkClientCompany, as every draw checks it) and a range
// the program keeps (the program's own draws name its own keys). A range that has its row already
// was made under these checks (or by the program before them) and is drawn from as it is
// (`always`: checked whatever, as the setter does). Nothing is drawn or written otherwise. Returns
// the range's last number as stored (Null: no row yet).
QVariant checkRange(UnitOfWork& unit, qint32 mandant, const QString& key, bool always)
{
    const QString what = rangeWhat(key, mandant);
    const QVariant current = stored(unit, mandant, key);
    // An installation's range under a client company is refused even where its row was made
    // before this was checked: no part of the program reads it.
    if (!always && !values::isNull(current) && !(isInstallationKey(canonical(key)) && mandant != kInstallation))
        return current;
    checkClientCompany(unit.db(), mandant, key, what);
    if (!isKeyInUse(key) && values::isNull(current))
        throw Refusal(kMessageUnknownKey, what + QStringLiteral(": the program keeps no such number range."));
    return current;
}

// What every draw checks before it makes a range's row: the client company, by the setter's rule.
// Returns the range's last number as stored (Null: no row yet); `lock` as stored().
QVariant checkDraw(UnitOfWork& unit, qint32 mandant, const QString& key, bool lock = false)
{
    const QVariant current = stored(unit, mandant, key, lock);
    if (values::isNull(current))
        checkClientCompany(unit.db(), mandant, key, rangeWhat(key, mandant));
    return current;
}
} // namespace

Refusal rangeAtEnd(qint32 mandant, const QString& key)
{
    return Refusal(kMessageRangeAtEnd,
        QStringLiteral("%1 has reached the largest number (%2); no further number can be drawn.")
            .arg(rangeWhat(key, mandant))
            .arg(largestNumber(key)),
        QStringLiteral("%1, %2").arg(key.trimmed()).arg(mandant));
}

qint64 largestNumber(const QString& key)
{
    return gives64Bits(canonical(key)) ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint32>::max();
}

bool isKeyInUse(const QString& key)
{
    return keysInUse().contains(canonical(key));
}

void checkClientCompany(Database& db, qint32 mandant, const QString& key, const QString& what)
{
    // Client company 0 is the installation, for the installation's ranges only, and those are
    // kept under no other.
    if (!key.isEmpty() && isInstallationKey(canonical(key))) {
        if (mandant == kInstallation)
            return;
        throw Refusal(kMessageInstallationKey,
            what + QStringLiteral(": the range is kept once for the installation (client company %1).").arg(kInstallation));
    }
    const ClientCompanies* clients = db.procedures() ? db.procedures()->find<ClientCompanies>() : nullptr;
    if (clients && clients->exists && !clients->exists(db, mandant))
        throw Refusal(kMessageNoClient, what + QStringLiteral(": no such client company."));
}

qint64 show(Database& db, qint32 mandant, const QString& key)
{
    const QVariant v = db.scalar(
        QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = ? AND Schluessel = ?"), { mandant, canonical(key) });
    return values::integer(v, 0);
}

void checkWritable(qint64 value, const QString& what, qint64 largest)
{
    if (value >= largest)
        throw Refusal(kMessageAtEnd,
            QStringLiteral("%1 cannot be set to %2: at the range's end (%3) no further number could be drawn.")
                .arg(what)
                .arg(value)
                .arg(largest));
}

void write(UnitOfWork& unit, qint32 mandant, const QString& key, qint64 value)
{
    checkWritable(value, QStringLiteral("Number range \"%1\" of client company %2").arg(key).arg(mandant), largestNumber(key));
    unit.exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (?, ?, 0) "
                             "ON CONFLICT (Mandant, Schluessel) DO NOTHING"),
        { mandant, canonical(key) });
    unit.exec(QStringLiteral("UPDATE Nummernkreise SET WertVon = ? WHERE Mandant = ? AND Schluessel = ? AND WertVon < ?"),
        { value, mandant, canonical(key), value });
}

qint64 drawNext(UnitOfWork& unit, qint32 mandant, const QString& key)
{
    return drawBlock(unit, mandant, key, 1);
}

qint64 drawBlock(UnitOfWork& unit, qint32 mandant, const QString& key, qint64 count)
{
    if (count < 1)
        throw DbError(ErrorCategory::Other, QStringLiteral("A block of %1 numbers cannot be drawn.").arg(count));
    // The raise takes the row lock, which serialises concurrent draws. A counter that would
    // pass the largest number is left alone: SQLite would turn it into a floating-point value,
    // PostgreSQL would fail with an overflow.
    const QString raise = QStringLiteral("UPDATE Nummernkreise SET WertVon = WertVon + ? "
                                         "WHERE Mandant = ? AND Schluessel = ? AND WertVon <= ? RETURNING WertVon");
    const qint64 largest = largestNumber(key);
    const QVariantList values { count, mandant, canonical(key), largest - count };
    RowSet rs = unit.query(raise, values);
    if (rs.isEmpty()) {
        // A range without a row starts at 0 (a no-op when another workstation has just
        // created it, whose row the raise then waits for), made only as the setter would make
        // it: for a client company that exists.
        checkDraw(unit, mandant, key);
        unit.exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (?, ?, 0) "
                                 "ON CONFLICT (Mandant, Schluessel) DO NOTHING"),
            { mandant, canonical(key) });
        rs = unit.query(raise, values);
    }
    if (rs.isEmpty())
        throw rangeAtEnd(mandant, key);
    return rs.first().integer(QStringLiteral("WertVon")) - count + 1;
}

namespace {
constexpr size_t kRowsPerStatement = 50;

// " VALUES (?, ...), (?, ...)" for rows `from` to `to` of a table, every value bound; the number
// column of row i takes `number(i)` (an expression) instead of a placeholder when given.
QString valuesText(const NumberedRows& t, size_t from, size_t to, QVariantList& values,
    const std::function<QString(size_t)>& number, const std::function<QVariant(size_t)>& numberValue)
{
    QString sql = QStringLiteral(" VALUES ");
    for (size_t i = from; i < to; ++i) {
        const QVariantList& row = t.rows[i];
        sql += i == from ? QStringLiteral("(") : QStringLiteral(", (");
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                sql += QStringLiteral(", ");
            if (c == t.numberColumn && number) {
                sql += number(i);
                values.append(numberValue(i));
            } else {
                sql += u'?';
                values.append(c == t.numberColumn ? numberValue(i) : row.at(c));
            }
        }
        sql += u')';
    }
    return sql;
}

// Rows `from` on of a table under numbers already drawn, up to 50 a statement.
void insertRest(UnitOfWork& unit, const NumberedRows& t, size_t from, qint64 first)
{
    const auto value = [&](size_t i) { return QVariant(t.consecutive ? first + qint64(i) : first); };
    for (size_t von = from; von < t.rows.size(); von += kRowsPerStatement) {
        QVariantList values;
        const QString sql
            = t.insertInto + valuesText(t, von, std::min(von + kRowsPerStatement, t.rows.size()), values, {}, value);
        unit.exec(sql, values);
    }
}
} // namespace

qint64 drawInto(UnitOfWork& unit, qint32 mandant, const QString& key, qint64 count, const std::vector<NumberedRows>& tables)
{
    if (count < 1)
        throw DbError(ErrorCategory::Other, QStringLiteral("A block of %1 numbers cannot be drawn.").arg(count));
    if (unit.db().engine() != Engine::PostgreSQL) {
        const qint64 first = drawBlock(unit, mandant, key, count);
        for (const NumberedRows& t : tables)
            insertRest(unit, t, 0, first);
        return first;
    }
    // The range's row is raised (or created) and returns the number before the block; every
    // insert takes its numbers from it. Data-modifying parts of one statement all run, once.
    QString sql = QStringLiteral(
        "WITH n AS (INSERT INTO Nummernkreise AS k (Mandant, Schluessel, WertVon) VALUES (?, ?, ?) ON CONFLICT (Mandant, "
        "Schluessel) DO UPDATE SET WertVon = k.WertVon + EXCLUDED.WertVon WHERE k.WertVon <= ? RETURNING k.WertVon - ? AS vor)");
    // The range's row is made by the statement below only as the setter would make it. Its row,
    // where there is one, is locked from here on: a workstation that drew the range's last number
    // meanwhile has committed it when the read returns, so the end is told from the number as it
    // stands (the statement's inserts would otherwise fail on the number the raise did not give).
    const QVariant current = checkDraw(unit, mandant, key, true);
    const qint64 largest = largestNumber(key);
    // A range already at its end is told as such before the statement.
    if (count > largest || (!values::isNull(current) && values::integer(current) > largest - count))
        throw rangeAtEnd(mandant, key);
    QVariantList values { mandant, canonical(key), count, largest - count, count };
    const auto expression = [](size_t) { return QStringLiteral("(SELECT vor FROM n) + ?"); };
    int part = 0;
    for (const NumberedRows& t : tables) {
        if (t.rows.empty())
            continue;
        const auto offset = [&t](size_t i) { return QVariant(t.consecutive ? qint64(i) + 1 : qint64(1)); };
        sql += QStringLiteral(", t%1 AS (").arg(++part) + t.insertInto
            + valuesText(t, 0, std::min(kRowsPerStatement, t.rows.size()), values, expression, offset) + u')';
    }
    sql += QStringLiteral(" SELECT vor FROM n");
    const RowSet rs = unit.query(sql, values);
    if (rs.isEmpty())
        throw rangeAtEnd(mandant, key);
    const qint64 first = rs.first().integer(QStringLiteral("vor")) + 1;
    for (const NumberedRows& t : tables)
        insertRest(unit, t, kRowsPerStatement, first);
    return first;
}

QString composeBatchNumber(bool year, bool month, const QString& separator, qint64 counter, const QDate& today)
{
    QString number;
    if (year)
        number += QString::number(today.year()).rightJustified(4, u'0') + separator;
    if (month)
        number += QString::number(today.month()).rightJustified(2, u'0') + separator;
    return number + QString::number(counter);
}

namespace {
bool flagsKnown(const Row& r)
{
    return !r.isNull(QStringLiteral("JahrJN")) && !r.isNull(QStringLiteral("MonatJN"));
}

QString composeFrom(const Row& r, qint64 counter, const QDate& today)
{
    return composeBatchNumber(r.boolean(QStringLiteral("JahrJN")), r.boolean(QStringLiteral("MonatJN")),
        r.text(QStringLiteral("Trennzeichen")), counter, today);
}

Params batchKey(qint32 mandant, qint32 chargeId)
{
    return { { QStringLiteral("@ChargeID"), chargeId }, { QStringLiteral("@Mandant"), mandant } };
}
} // namespace

Refusal batchAtEnd(qint32 mandant, qint32 chargeId)
{
    return Refusal(kMessageBatchAtEnd,
        QStringLiteral("Batch key %1 of client company %2 has reached the largest number (%3); no further number can be drawn.")
            .arg(chargeId)
            .arg(mandant)
            .arg(std::numeric_limits<qint64>::max()),
        QStringLiteral("%1, %2").arg(chargeId).arg(mandant));
}

QString showNextBatch(Database& db, qint32 mandant, qint32 chargeId, const QDate& today)
{
    const RowSet rs = db.call(QStringLiteral("zrp_ZeigeNaechsteNummerCharge"), batchKey(mandant, chargeId));
    if (rs.isEmpty() || !flagsKnown(rs.first()))
        return {};
    const qint64 last = rs.first().integer(QStringLiteral("WertVon"));
    if (last >= std::numeric_limits<qint64>::max())
        throw batchAtEnd(mandant, chargeId);
    return composeFrom(rs.first(), last + 1, today);
}

void writeBatch(UnitOfWork& unit, qint32 mandant, qint32 chargeId, qint64 value)
{
    unit.db().call(QStringLiteral("zrp_SchreibeNaechsteNummerCharge"),
        Params(batchKey(mandant, chargeId)).set(QStringLiteral("@WertNeu"), value));
}

QString drawNextBatch(UnitOfWork& unit, qint32 mandant, qint32 chargeId, const QDate& today)
{
    const RowSet rs = unit.db().call(QStringLiteral("zrp_ZieheNaechsteNummerCharge"), batchKey(mandant, chargeId));
    if (rs.isEmpty() || !flagsKnown(rs.first()))
        return {};
    return composeFrom(rs.first(), rs.first().integer(QStringLiteral("WertVon")), today);
}

void registerProcedures(ProcedureRegistry& registry)
{
    const QString owner = QStringLiteral("db");
    registry.add(owner, QStringLiteral("zrp_ZeigeNaechsteNummer"),
        { { QStringLiteral("@Schluessel"), QMetaType::QString, {}, QStringLiteral("Nummernkreise.Schluessel") },
            { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](Database& db, const Params& p) {
            const RowSet rs = db.query(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = ? AND Schluessel = ?"),
                { p.integer(QStringLiteral("Mandant")), canonical(p.text(QStringLiteral("Schluessel"))) });
            return rs;
        });
    // The key a range is written under must fit its column.
    const ParamDecl writtenKey { QStringLiteral("@Schluessel"), QMetaType::QString, {},
        QStringLiteral("Nummernkreise.Schluessel") };
    registry.add(owner, QStringLiteral("zrp_SchreibeNaechsteNummer"),
        { writtenKey, { QStringLiteral("@WertNeu"), QMetaType::LongLong }, { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](Database& db, const Params& p) {
            const qint32 mandant = p.int32(QStringLiteral("Mandant"));
            const QString key = p.text(QStringLiteral("Schluessel"));
            const qint64 value = p.integer(QStringLiteral("WertNeu"));
            const QString what = rangeWhat(key, mandant);
            UnitOfWork unit(db);
            // Only a client company that exists has ranges, and only a range the program keeps: an
            // empty, unknown or made-up key would be a row that no part of the program reads (one
            // it has drawn from already stays writable). A range is never set back (the numbers
            // up to its value are given already).
            checkRange(unit, mandant, key, true);
            const QVariant current
                = unit.scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = ? AND Schluessel = ?")
                        + db.dialect().forUpdate(),
                    { mandant, canonical(key) });
            if (!values::isNull(current) && value < values::integer(current))
                throw Refusal(kMessageBelowCurrent,
                    what + QStringLiteral(" cannot be set back from %1 to %2.").arg(values::integer(current)).arg(value));
            write(unit, mandant, key, value);
            unit.commit();
            return RowSet();
        });
    registry.add(owner, QStringLiteral("zrp_ZieheNaechsteNummer"), { writtenKey, { QStringLiteral("@Mandant"), QMetaType::Int } },
        [](Database& db, const Params& p) {
            const qint32 mandant = p.int32(QStringLiteral("Mandant"));
            const QString key = p.text(QStringLiteral("Schluessel"));
            UnitOfWork unit(db);
            // A caller from outside names a client company and a key: both as the setter checks
            // them (the draw checks the client company for every caller).
            checkRange(unit, mandant, key, false);
            const qint64 n = drawNext(unit, mandant, key);
            unit.commit();
            RowSet rs({ QStringLiteral("WertVon") });
            rs.appendRow({ n });
            return rs;
        });
}

} // namespace tarvik::db::NumberRanges
