/*
 * Supplies what the report procedures share: values made ready for print, result rows checked
 * against declared columns, and the head of a document. HeadQuery joins a document's own SELECT
 * with the partner and carrier parts registered by the subsystems, and turns the row it finds into
 * client company, language, currency, settings, partner and terms. Registration therefore has to
 * come before the first head is read. DocumentAmounts needs all positions before the first write,
 * since VAT is worked out over the whole document. The finished values go into a Result, which
 * refuses undeclared keys.
 */
#include "printing/commands/Common.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "printing/ReportCommandList.h"
#include "services/document/Positionszeile.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvik::printing::commands {

// ------------------------------------------------------------------ values

Decimal num(const QVariant& v, Decimal ifNull)
{
    return db::values::decimal(v, ifNull);
}

Decimal cents(const Decimal& value)
{
    // Halves go away from zero on both sides: 2.345 becomes 2.35 and -2.345 becomes -2.35.
    return value.rounded(2, Rounding::HalfAwayFromZero);
}

QString text(const QVariant& v)
{
    // Trimming makes a field of blanks count as empty, which the isEmpty() tests of the callers
    // rely on.
    return db::values::text(v).trimmed();
}

// Keeps Null apart from an empty text, and unlike text() leaves blanks at the ends as they are.
QVariant textOrNull(const QVariant& v)
{
    if (db::values::isNull(v))
        return {};
    return db::values::text(v);
}

QVariant dateValue(const QVariant& v)
{
    const QDateTime d = db::values::date(v);
    // A value that gives no valid date becomes Null, so no invalid date reaches a row.
    return d.isValid() ? QVariant(d) : QVariant();
}

QString dateText(const QVariant& v)
{
    const QDateTime d = db::values::date(v);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

namespace {

// A number as the documents print it beside a unit: German decimal comma and thousands points,
// at most four places, no trailing zeros.
QString plainNumber(const Decimal& value)
{
    // Rounding to four places comes first, then the number is written with the places it still
    // has: 1234.50 gives "1.234,5" and 0.33335 gives "0,3334".
    return value.rounded(4, Rounding::HalfAwayFromZero).toString(Notation::German, -1, Rounding::HalfAwayFromZero, true);
}

} // namespace

QString amountText(const Decimal& value)
{
    // Two places are fixed here, unlike plainNumber: 1234.5 gives "1.234,50".
    return value.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

QString weightText(const Decimal& kg)
{
    return amountText(kg) + QStringLiteral(" kg");
}

QString joined(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    // Blank parts are dropped before joining, so no separator is left over: "A", " " and "B" give
    // "A · B", and nothing but blanks gives an empty text.
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(separator);
}

QString yearNumber(const QVariant& year, const QVariant& number)
{
    // Without a number there is nothing to refer to, so the year alone is not printed. Year 2024
    // and number 17 give "2024-17".
    if (db::values::isNull(number))
        return {};
    return QString::number(db::values::integer(year)) + QLatin1Char('-') + QString::number(db::values::integer(number));
}

void copyValues(Values& v, const db::Row& r, std::initializer_list<const char*> columns)
{
    for (const char* c : columns) {
        const QString column = QString::fromUtf8(c);
        // The value is passed on as the row holds it; copyTexts and copyNumbers are the variants
        // that convert.
        v[column] = r.value(column);
    }
}

void copyTexts(Values& v, const db::Row& r, std::initializer_list<const char*> columns)
{
    for (const char* c : columns) {
        const QString column = QString::fromUtf8(c);
        v[column] = textOrNull(r.value(column));
    }
}

void copyNumbers(Values& v, const db::Row& r, std::initializer_list<const char*> columns)
{
    for (const char* c : columns) {
        const QString column = QString::fromUtf8(c);
        // Null stays Null, so that a missing number does not print as zero.
        v[column] = r.isNull(column) ? QVariant() : num(r.value(column)).toVariant();
    }
}

QVariant copies(const db::Row& r, const char* column)
{
    const QString name = QString::fromUtf8(column);
    // Only Null means one copy; a stored 0 is passed on as 0.
    return r.isNull(name) ? QVariant(1) : QVariant(r.integer(name));
}

QString tariff(const db::Row& r)
{
    const QString own = text(r.value(QStringLiteral("ZolltarifNr")));
    // The position's own tariff number wins, and the article's stands in when it is missing or
    // blank.
    return own.isEmpty() ? text(r.value(QStringLiteral("ArtikelZolltarifNr"))) : own;
}

// ------------------------------------------------------------------ results

struct Result::Columns {
    // By the exact name, in the order of the values' map, so that a row's values are matched in
    // one pass over both.
    std::vector<std::pair<QString, int>> sorted;
    std::shared_ptr<const db::ColumnIndex> rows; // the result's, without regard to case
};

namespace {
// Checks a column list for duplicates and prepares its two lookups. The outcome is remembered by
// the list itself, so a command that runs again with the same columns skips the work.
std::shared_ptr<const Result::Columns> checkedColumns(const QStringList& columns)
{
    // Each thread has its own cache, so no lock is needed.
    thread_local QHash<QStringList, std::shared_ptr<const Result::Columns>> known;
    if (const auto it = known.constFind(columns); it != known.constEnd())
        return it.value();
    auto made = std::make_shared<Result::Columns>();
    QSet<QString> seen;
    for (int i = 0; i < columns.size(); ++i) {
        // Duplicates are sought without regard to case because the row index ignores case too:
        // "Menge" and "MENGE" could not be told apart there.
        QString folded = columns[i].toLower();
        if (seen.contains(folded))
            throw db::DbError(
                db::ErrorCategory::Other, QStringLiteral("Report command column %1 is declared twice.").arg(columns[i]));
        seen.insert(std::move(folded));
        made->sorted.emplace_back(columns[i], i);
    }
    // Has to be the same order as the keys of Values, as Result::add walks through both side by
    // side.
    std::sort(made->sorted.begin(), made->sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    made->rows = std::make_shared<const db::ColumnIndex>(columns);
    // Keeps the cache from growing without end. Results that are still in use hold their columns
    // through their own shared pointer and are not affected.
    if (known.size() >= 512) // commands that make their columns as they go
        known.clear();
    known.insert(columns, made);
    return made;
}
} // namespace

// Each member is built from the one before: the columns give the index, and both give the row set.
// They have to be initialised in this order.
Result::Result(QStringList columns)
    : m_columns(std::move(columns))
    , m_index(checkedColumns(m_columns))
    , m_rows(m_columns, m_index->rows)
{
}

void Result::add(const Values& values)
{
    // Starts with a Null for every declared column, so a key missing from the values simply stays
    // Null.
    QVariantList row(m_columns.size());
    const auto& sorted = m_index->sorted;
    auto column = sorted.cbegin();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // The cursor only moves forward. With the columns Menge, Preis, Ust and the values Menge,
        // Ust it passes over Preis and stops at Ust.
        while (column != sorted.cend() && column->first < it.key())
            ++column;
        // Either the columns are used up or the cursor stands on a greater name, so the key was
        // never declared. Case counts here: "menge" does not match "Menge".
        if (column == sorted.cend() || column->first != it.key())
            throw db::DbError(
                db::ErrorCategory::Other, QStringLiteral("Report command column %1 is not declared.").arg(it.key()));
        // The second part of the pair is the declared position, which puts the value back into the
        // column order of the result.
        row[column->second] = it.value();
    }
    m_rows.appendRow(row);
}

QStringList columns(std::initializer_list<const char*> names)
{
    QStringList out;
    out.reserve(qsizetype(names.size()));
    for (const char* n : names)
        out << QString::fromUtf8(n);
    return out;
}

std::optional<db::RowSet> firstRow(db::Database& db, const QString& sql, const QVariantList& params)
{
    db::RowSet rows = db.query(sql, params);
    // An empty result becomes nullopt, so callers may call first() on whatever they get. All rows
    // found are handed back, not just the first.
    if (rows.isEmpty())
        return std::nullopt;
    return rows;
}

// ------------------------------------------------------------------ client company, language, currency, settings

void registerReportSources(db::ProcedureRegistry& registry, const ReportSources& sources)
{
    // Adds to what is already registered, so several subsystems can each bring their part. A
    // partner registered again replaces the earlier entry.
    ReportSources& all = registry.part<ReportSources>();
    for (const auto& [partner, source] : sources.partners)
        all.partners[partner] = source;
    // An empty carrier, and likewise an empty client or bank function below, leaves the registered
    // one untouched.
    if (!sources.carrier.select.isEmpty())
        all.carrier = sources.carrier;
    if (sources.client)
        all.client = sources.client;
    if (sources.clientBank)
        all.clientBank = sources.clientBank;
}

const ReportSources& reportSources(db::Database& db)
{
    const db::ProcedureRegistry* registry = db.procedures();
    const ReportSources* sources = registry ? registry->find<ReportSources>() : nullptr;
    // Stops with a clear message, as no head can be built without these sources.
    if (!sources)
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("No subsystem has registered what a report head reads."));
    return *sources;
}

QVariant clientValue(db::Database& db, qint64 mandant, const QString& column)
{
    const ReportSources& sources = reportSources(db);
    const auto row = sources.client ? sources.client(db, mandant) : std::nullopt;
    // Null stands both for a missing client source and for a client that was not found.
    return row ? row->first().value(column) : QVariant();
}

// The columns that documentHead fills for the client company. All but SprachKuerzel come from
// client(); the language code is added afterwards because it depends on the partner. The names
// must match the keys written there, or Result::add throws.
const QStringList kClientColumns = columns({ "Anrede", "MAnrede", "MName1", "MName", "MNamenszusatz", "MStrasse", "MPLZ", "MOrt",
    "MTelefon", "MTelefax", "MEmail", "MInternet", "MBank", "MIBAN", "MBIC", "MUStIdNr", "MSteuernummer", "MFusszeile1",
    "MFusszeile2", "MFusszeile3", "Logo", "SprachKuerzel" });

// The first two are written by filingCode, while PWDDokumente is copied by copyPartner for
// customers only.
const QStringList kFilingColumns = columns({ "intCode", "DokumentenCode", "PWDDokumente" });

namespace {

// Language and currency are kept apart from the values because they are only fallbacks for the
// partner's and not columns of a report.
struct Client {
    Values values;
    QVariant spracheID;
    QVariant waehrungsID;
};

// The client company: sender line, the lines of the page footer, logo, language and currency.
Client client(db::Database& db, qint64 mandant)
{
    Client c;
    Values& v = c.values;
    const ReportSources& sources = reportSources(db);
    // Without a client row the M columns are not set at all; the footer lines below then come out
    // shorter or empty.
    const auto m = sources.client ? sources.client(db, mandant) : std::nullopt;
    if (m) {
        const db::Row r = m->first();
        v[QStringLiteral("Anrede")] = textOrNull(r.value(QStringLiteral("Anrede")));
        v[QStringLiteral("MAnrede")] = textOrNull(r.value(QStringLiteral("Anrede")));
        v[QStringLiteral("MName1")] = textOrNull(r.value(QStringLiteral("Name1")));
        // Name1 is written under both MName1 and MName, as Anrede is under two names above.
        v[QStringLiteral("MName")] = textOrNull(r.value(QStringLiteral("Name1")));
        v[QStringLiteral("MNamenszusatz")] = textOrNull(r.value(QStringLiteral("Namenszusatz")));
        v[QStringLiteral("MStrasse")] = textOrNull(r.value(QStringLiteral("Strasse")));
        v[QStringLiteral("MPLZ")] = textOrNull(r.value(QStringLiteral("PLZ")));
        v[QStringLiteral("MOrt")] = textOrNull(r.value(QStringLiteral("ORT")));
        v[QStringLiteral("MTelefon")] = textOrNull(r.value(QStringLiteral("Telefon1")));
        v[QStringLiteral("MTelefax")] = textOrNull(r.value(QStringLiteral("Telefax1")));
        v[QStringLiteral("MEmail")] = textOrNull(r.value(QStringLiteral("Email")));
        v[QStringLiteral("MInternet")] = textOrNull(r.value(QStringLiteral("Internet")));
        v[QStringLiteral("Logo")] = textOrNull(r.value(QStringLiteral("Logo")));
        v[QStringLiteral("MUStIdNr")] = textOrNull(r.value(QStringLiteral("UStIdNr")));
        v[QStringLiteral("MSteuernummer")] = textOrNull(r.value(QStringLiteral("Steuernummer")));
        c.spracheID = r.value(QStringLiteral("SpracheID"));
        c.waehrungsID = r.value(QStringLiteral("WaehrungsID"));
    }
    // Read separately from the client row, so a client without a bank still gets its address and a
    // footer.
    const auto bank = sources.clientBank ? sources.clientBank(db, mandant) : std::nullopt;
    if (bank) {
        const db::Row r = bank->first();
        v[QStringLiteral("MBank")] = textOrNull(r.value(QStringLiteral("BankName")));
        v[QStringLiteral("MIBAN")] = textOrNull(r.value(QStringLiteral("IBAN")));
        v[QStringLiteral("MBIC")] = textOrNull(r.value(QStringLiteral("BIC")));
    }
    // Reads back what was stored above, so the footer lines have to be made after both lookups. A
    // key that was never set gives an empty text.
    const auto t = [&v](const char* column) { return text(v.value(QLatin1String(column))); };
    // The inner joins use a blank and the outer one a dot: name "A", addition "B", street "C 1",
    // postcode 12345 and town "D" give "A B · C 1 · 12345 D".
    v[QStringLiteral("MFusszeile1")] = joined({ joined({ t("MName1"), t("MNamenszusatz") }, QStringLiteral(" ")), t("MStrasse"),
                                                  joined({ t("MPLZ"), t("MOrt") }, QStringLiteral(" ")) },
        QStringLiteral(" · "));
    // A label is added only where there is a value. Otherwise joined() would keep a bare "Fax",
    // since that part would not be blank.
    v[QStringLiteral("MFusszeile2")]
        = joined({ t("MTelefon").isEmpty() ? QString() : QStringLiteral("Tel. ") + t("MTelefon"),
                     t("MTelefax").isEmpty() ? QString() : QStringLiteral("Fax ") + t("MTelefax"), t("MEmail"), t("MInternet"),
                     t("MUStIdNr").isEmpty() ? QString() : QStringLiteral("USt-IdNr. ") + t("MUStIdNr"),
                     t("MSteuernummer").isEmpty() ? QString() : QStringLiteral("Steuer-Nr. ") + t("MSteuernummer") },
            QStringLiteral(" · "));
    v[QStringLiteral("MFusszeile3")]
        = joined({ t("MBank"), t("MIBAN").isEmpty() ? QString() : QStringLiteral("IBAN ") + t("MIBAN"),
                     t("MBIC").isEmpty() ? QString() : QStringLiteral("BIC ") + t("MBIC") },
            QStringLiteral(" · "));
    return c;
}

// The language code of a document (the caption column of its layout): the partner's language,
// else the client company's, else German.
QString languageCode(db::Database& db, qint64 mandant, const QVariant& partnerSprache, const Client& c)
{
    // The order of the two ids is the order of preference. An id that is Null, has no row or has a
    // blank code passes on to the next.
    for (const QVariant& id : { partnerSprache, c.spracheID }) {
        if (db::values::isNull(id))
            continue;
        const QString code = text(
            db.scalar(QStringLiteral("SELECT SprachKuerzel FROM Sprachen WHERE Mandant = ? AND SpracheID = ?"), { mandant, id }));
        // Codes are returned in upper case, "en" as "EN", to agree in form with the fallback "DE".
        if (!code.isEmpty())
            return code.toUpper();
    }
    return QStringLiteral("DE");
}

// The currency of a document: the partner's, else the client company's, else the euro.
QString currency(db::Database& db, qint64 mandant, const QVariant& partnerWaehrung, const Client& c)
{
    // The same preference as in languageCode, but the name is returned as stored, without a change
    // of case.
    for (const QVariant& id : { partnerWaehrung, c.waehrungsID }) {
        if (db::values::isNull(id))
            continue;
        const QString name = text(
            db.scalar(QStringLiteral("SELECT Waehrung FROM Waehrungen WHERE Mandant = ? AND WaehrungsID = ?"), { mandant, id }));
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("EUR");
}

// The print settings of a report, as every command returns them with each row. A report without
// a settings row gets its name and otherwise Null (the print code then uses the default printer).
Values settings(db::Database& db, const QString& report)
{
    Values v;
    const QStringList& columns = settingsColumns();
    // The column names come from settingsColumns(), so a name added there is also read here and
    // has to exist in ReportEinstellungen.
    const auto row = firstRow(db,
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
            + QStringLiteral(" FROM ReportEinstellungen WHERE ReportName = ?"),
        { report });
    if (row) {
        const db::Row r = row->first();
        for (const QString& column : columns)
            v[column] = r.value(column);
        // Replaces the raw values copied just before with real booleans. Without a settings row
        // these keys are not set.
        for (const char* flag : { "ShowDialog", "ShowAfterCreate", "ShowFolder", "OverwriteJN", "ImportDatabaseJN" })
            v[QLatin1String(flag)] = r.boolean(QLatin1String(flag));
    }
    // Written after the row's values, so the name asked for and the command from the table win
    // over what is stored, and are there even without a settings row.
    v[QStringLiteral("ReportName")] = report;
    v[QStringLiteral("DataMember")] = commandOfReport(report);
    return v;
}

} // namespace

const QStringList& settingsColumns()
{
    // Serves both as the SELECT list of settings() and as a column list that commands can declare,
    // which keeps the two in step.
    static const QStringList list = columns({ "ReportName", "DataMember", "Title", "ReportDescription", "Printer", "Port",
        "PrinterObject", "TopMargin", "LeftMargin", "RightMargin", "BottomMargin", "ReportWidth", "Orientation", "FilePath",
        "Filename", "FileFormat", "FileExt", "ShowDialog", "ShowAfterCreate", "ShowFolder", "OverwriteJN", "ImportDatabaseJN",
        "OwnerPassword", "UserPassword", "KeyLength" });
    return list;
}

Values documentHead(
    db::Database& db, qint64 mandant, const QString& report, const QVariant& partnerSprache, const QVariant& partnerWaehrung)
{
    // Read once and passed on, so that language and currency can fall back on it without another
    // query for the client.
    const Client c = client(db, mandant);
    Values v = c.values;
    v[QStringLiteral("SprachKuerzel")] = languageCode(db, mandant, partnerSprache, c);
    v[QStringLiteral("Waehrung")] = currency(db, mandant, partnerWaehrung, c);
    const Values s = settings(db, report);
    // Settings are written last and replace any head value of the same name.
    for (auto it = s.constBegin(); it != s.constEnd(); ++it)
        v[it.key()] = it.value();
    return v;
}

Values listHead(db::Database& db, qint64 mandant, const QString& report)
{
    // A list has no partner, so two Null ids lead straight to the client company's language and
    // currency.
    Values v = documentHead(db, mandant, report, QVariant(), QVariant());
    // Result::add throws on an undeclared key, so with the currency left in, every list would have
    // to declare it.
    v.remove(QStringLiteral("Waehrung"));
    return v;
}

void filingCode(Values& v, const QVariant& partner, const QVariant& documentCode)
{
    const qint64 code = db::values::integer(partner);
    v[QStringLiteral("intCode")] = code;
    const QString dc = text(documentCode);
    // A blank document code is replaced by the partner's number: partner 1234 without a code is
    // filed under "1234".
    v[QStringLiteral("DokumentenCode")] = dc.isEmpty() ? QString::number(code) : dc;
}

// ------------------------------------------------------------------ partners and terms

const QStringList kTermColumns = columns({ "Lieferbedingung", "Versandart", "TSName1", "TSNamenszusatz", "Zahlungsart",
    "Zahlungsbedingung", "Skonto1", "Skontotage" });

// These are the keys copyPartner writes for a customer, apart from the filing columns; a name
// changed in one place has to be changed in the other.
const QStringList kCustomerColumns = columns({ "KundenID", "KAnrede", "KName1", "KName", "KNamenszusatz", "KStrasse", "KPlz",
    "KOrt", "KLName1", "KLNamenszusatz", "KLStrasse", "KLPLZ", "KLOrt" });

namespace {

QString partnerSelect(const ReportSources& sources, Partner partner)
{
    // An unregistered partner gives an empty text, which HeadQuery::run leaves out of the SELECT
    // list.
    const auto it = sources.partners.find(partner);
    return it == sources.partners.end() ? QString() : it->second.select;
}

// The partner joined to head `h` (an order head's customer with its salutation and the order's
// delivery address, a purchasing head's supplier), as the partners register it.
QString partnerJoins(const ReportSources& sources, Partner partner, const QString& h)
{
    const auto it = sources.partners.find(partner);
    // The registered text holds %1 wherever the alias of the head belongs, and arg() fills in
    // every occurrence.
    return it == sources.partners.end() || it->second.joins.isEmpty() ? QString() : it->second.joins.arg(h);
}

QString termSelect(const ReportSources& sources, Terms terms)
{
    // The aliases lb, va, za and zb are the ones termJoins gives to its tables, so both functions
    // have to be changed together and called with the same terms.
    switch (terms) {
    case Terms::None:
        return {};
    case Terms::Payment:
        return QStringLiteral("zb.Zahlungsbedingung, zb.Skonto1, zb.Skontotage");
    case Terms::All:
        // Needs a registered carrier, as its column list is set between two commas.
        return QStringLiteral("lb.Lieferbedingung, va.Versandart, ") + sources.carrier.select
            + QStringLiteral(", za.Zahlungsart, zb.Zahlungsbedingung, zb.Skonto1, zb.Skontotage");
    }
    // Reached only by a value outside the enumeration, as every case above returns.
    return {};
}

QString termJoins(const ReportSources& sources, Terms terms, const QString& h)
{
    // Built ahead of the switch because two cases use it. The LEFT JOIN keeps a head that has no
    // payment term; an inner join would lose the whole document.
    const QString payment = QStringLiteral(" LEFT JOIN Zahlungsbedingungen zb ON zb.Mandant = %1.Mandant"
                                           " AND zb.ZahlungsbedingungID = %1.ZahlungsbedingungID")
                                .arg(h);
    switch (terms) {
    case Terms::None:
        return {};
    case Terms::Payment:
        return payment;
    case Terms::All:
        return QStringLiteral(
                   " LEFT JOIN Lieferbedingungen lb ON lb.Mandant = %1.Mandant AND lb.LieferbedingungID = %1.LieferbedingungID"
                   " LEFT JOIN Versandarten va ON va.Mandant = %1.Mandant AND va.VersandartID = %1.VersandartID")
                   .arg(h)
            + sources.carrier.joins.arg(h)
            + QStringLiteral(" LEFT JOIN Zahlungsarten za ON za.Mandant = %1.Mandant AND za.ZahlungsartID = %1.ZahlungsartID")
                  .arg(h)
            + payment;
    }
    return {};
}

void copyTerms(Values& v, const db::Row& r, Terms terms)
{
    // Leaves the term keys out altogether, so a document without terms does not have to declare
    // them.
    if (terms == Terms::None)
        return;
    if (terms == Terms::All)
        copyTexts(v, r, { "Lieferbedingung", "Versandart", "TSName1", "TSNamenszusatz", "Zahlungsart" });
    copyTexts(v, r, { "Zahlungsbedingung" });
    v[QStringLiteral("Skonto1")] = num(r.value(QStringLiteral("Skonto1")));
    v[QStringLiteral("Skontotage")] = r.value(QStringLiteral("Skontotage"));
}

// The supplier's number as the filing code when it is a number (supplier keys are typed text).
QVariant supplierCode(const QVariant& supplier)
{
    bool ok = false;
    const qint64 n = text(supplier).toLongLong(&ok);
    // A key such as "70012" gives 70012, while "L-12" gives 0. With a blank document code,
    // filingCode then writes "0" as the code as well.
    return ok ? QVariant(n) : QVariant(0);
}

// Moves the partner columns of the head row into the values and sets the filing code from them.
// Which columns the row must have depends on the kind of partner, so it has to be the one the
// query was built with.
void copyPartner(Values& v, const db::Row& r, Partner partner)
{
    switch (partner) {
    case Partner::Own:
        // No partner columns are read and no filing code is set for this kind.
        return;
    case Partner::Customer:
    case Partner::CustomerDeliveredTo:
        v[QStringLiteral("KundenID")] = r.value(QStringLiteral("KundenID"));
        copyTexts(v, r,
            { "KAnrede", "KName1", "KNamenszusatz", "KStrasse", "KPlz", "KOrt", "KLName1", "KLNamenszusatz", "KLStrasse", "KLPLZ",
                "KLOrt" });
        // The same name under a second key, as with MName for the client company.
        v[QStringLiteral("KName")] = v.value(QStringLiteral("KName1"));
        // The documents that carry the recipient in the delivery columns (packing slip, delivery
        // note) name the customer there when the order has no delivery address.
        if (partner == Partner::CustomerDeliveredTo && db::values::isNull(r.value(QStringLiteral("KLName1")))) {
            // The missing name alone decides, and all five fields are then replaced together, so
            // that the printed address is never a mixture of two.
            v[QStringLiteral("KLName1")] = v.value(QStringLiteral("KName1"));
            v[QStringLiteral("KLNamenszusatz")] = v.value(QStringLiteral("KNamenszusatz"));
            v[QStringLiteral("KLStrasse")] = v.value(QStringLiteral("KStrasse"));
            v[QStringLiteral("KLPLZ")] = v.value(QStringLiteral("KPlz"));
            v[QStringLiteral("KLOrt")] = v.value(QStringLiteral("KOrt"));
        }
        copyTexts(v, r, { "PWDDokumente" });
        // A customer's code is read from KDokumentenCode, a supplier's from DokumentenCode; both
        // end up in the same filing columns.
        filingCode(v, r.value(QStringLiteral("KundenID")), r.value(QStringLiteral("KDokumentenCode")));
        return;
    case Partner::Supplier:
        copyTexts(v, r, { "LieferantID", "LName1", "LStrasse", "LPLZ", "LOrt" });
        filingCode(v, supplierCode(r.value(QStringLiteral("LieferantID"))), r.value(QStringLiteral("DokumentenCode")));
        return;
    }
}

bool isCustomer(Partner partner)
{
    // Both kinds read the same K columns and differ only in how the delivery address is filled.
    return partner == Partner::Customer || partner == Partner::CustomerDeliveredTo;
}

} // namespace

// Only keeps the choices. `partnerOf` and `termsOf` are the table aliases that the partner and
// term joins attach to, and they may differ.
HeadQuery::HeadQuery(Partner partner, const QString& partnerOf, Terms terms, const QString& termsOf)
    : m_partner(partner)
    , m_partnerOf(partnerOf)
    , m_terms(terms)
    , m_termsOf(termsOf)
{
}

// Sets the condition for a single document. It assigns `where` and `params` anew, so narrow() and
// narrowText() have to be called after it or their conditions are lost.
void HeadQuery::document(const QString& alias, const QString& numberColumn, const QString& yearColumn, qint64 mandant,
    const QVariant& number, const QVariant& year)
{
    const QString a = alias + u'.';
    where = a + QStringLiteral("Mandant = ? AND ") + a + numberColumn + QStringLiteral(" = ? AND ") + a + yearColumn
        + QStringLiteral(" = ?");
    // The values stand in the order of the placeholders: client, number, year.
    params = { mandant, number, year };
}

void HeadQuery::narrow(const QString& column, const QVariant& value)
{
    // Null means no restriction. It is tested here because a comparison "= NULL" would match no
    // row at all.
    if (db::values::isNull(value))
        return;
    where += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
    // Condition and value are added together, which keeps the placeholders and the parameters in
    // step.
    params << value;
}

void HeadQuery::narrowText(const QString& column, const QVariant& value)
{
    const QString key = text(value);
    // A blank text counts as no restriction, just as Null does in narrow(). Otherwise the trimmed
    // text is compared.
    if (key.isEmpty())
        return;
    where += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
    params << key;
}

std::optional<db::RowSet> HeadQuery::run(db::Database& db) const
{
    const ReportSources& sources = reportSources(db);
    // The document's own columns come first; empty partner or term parts are skipped so that no
    // stray comma gets into the SQL.
    QStringList selected = { select };
    for (const QString& part : { partnerSelect(sources, m_partner), termSelect(sources, m_terms) })
        if (!part.isEmpty())
            selected << part;
    // The order of the joins matters, as a join can refer only to tables named before it: the
    // document's own joins may use the partner's tables, and the term joins may use both.
    const QString sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from
        + partnerJoins(sources, m_partner, m_partnerOf) + joins + termJoins(sources, m_terms, m_termsOf)
        + QStringLiteral(" WHERE ") + where;
    return firstRow(db, sql, params);
}

Values HeadQuery::values(db::Database& db, qint64 mandant, const QString& report, const db::Row& head) const
{
    // A customer's language and currency are read from columns with a leading K, those of the
    // other partners from columns without it.
    const bool customer = isCustomer(m_partner);
    Values v
        = documentHead(db, mandant, report, head.value(customer ? QStringLiteral("KSpracheID") : QStringLiteral("SpracheID")),
            head.value(customer ? QStringLiteral("KWaehrungsID") : QStringLiteral("WaehrungsID")));
    // Partner and terms go on top of the finished head and would replace a value of the same name.
    copyPartner(v, head, m_partner);
    copyTerms(v, head, m_terms);
    return v;
}

// ------------------------------------------------------------------ positions

const QStringList kAmountColumns = columns({ "MengeEinheit", "Menge", "Mengeneinheit", "Preis", "PreisproEinheit", "Rabatt",
    "Ust", "NettoPreis", "Mehrwersteuer", "BruttoPreis", "SkontoBetrag", "Skontoabzug" });

void DocumentAmounts::add(const services::document::Position& position)
{
    m_positions.append(position);
    // Another position can change the VAT of the earlier ones, so the shares are dropped and
    // worked out anew at the next write.
    m_vat.clear();
}

// Writes the amounts of one position; `index` counts in the order of add() and must be in range.
// Positions added after a write do not correct the rows already written.
void DocumentAmounts::write(Values& v, qsizetype index, Decimal skontoPercent, const QString& unit) const
{
    // The sizes differ only on the first write after an add, so shares and gross total are
    // computed once for all rows and not once per row.
    if (m_vat.size() != m_positions.size()) {
        m_vat = services::document::MwstAnteile(m_positions);
        m_brutto = totals().brutto;
    }
    const services::document::Position& p = m_positions.at(index);
    const Decimal hundred(100);
    // A price unit of zero or less is printed as 1. The net amount below is computed from the
    // unchanged position.
    const Decimal pe = p.preisProEinheit > Decimal() ? p.preisProEinheit : Decimal(1);
    const Decimal net = services::document::Nettobetrag(p);
    const Decimal vat = m_vat.at(index);
    const Decimal gross = net + vat;
    v[QStringLiteral("MengeEinheit")] = p.menge.toVariant();
    v[QStringLiteral("Menge")] = p.menge.toVariant();
    v[QStringLiteral("Mengeneinheit")] = unit;
    v[QStringLiteral("Preis")] = p.preis.toVariant();
    // A price unit of 100 with the unit "kg" gives "100 kg"; without a unit only the number is
    // left.
    v[QStringLiteral("PreisproEinheit")] = joined({ plainNumber(pe), unit }, QStringLiteral(" "));
    // The percentage is passed on as a fraction, so a discount of 5 percent becomes 0.05.
    v[QStringLiteral("Rabatt")] = services::document::GeltenderRabatt(p.rabatt).divided(hundred, Rounding::HalfEven).toVariant();
    v[QStringLiteral("Ust")] = p.ust.toVariant();
    v[QStringLiteral("NettoPreis")] = net.toVariant();
    v[QStringLiteral("Mehrwersteuer")] = vat.toVariant();
    v[QStringLiteral("BruttoPreis")] = gross.toVariant();
    // The cash discount on this line alone: 2 percent of 119.00 gross gives 2.38. Without a
    // percentage it is zero, not Null.
    v[QStringLiteral("SkontoBetrag")]
        = (skontoPercent > Decimal() ? (gross * skontoPercent).divided(hundred, 2, Rounding::HalfAwayFromZero) : Decimal())
              .toVariant();
    // Taken from the gross total of the document, so with the same percentage every row carries
    // the same value, and it must not be summed over the rows.
    v[QStringLiteral("Skontoabzug")] = services::document::Skontoabzug(m_brutto, skontoPercent).toVariant();
}

services::document::Position position(const db::Row& r, Decimal rabattPercent)
{
    services::document::Position p = services::document::PositionAusZeile(r, { .rabatt = {}, .gewicht = {} });
    // The discount is the caller's and is set after reading, so it replaces whatever the row
    // reading left in that field.
    p.rabatt = rabattPercent;
    return p;
}

QString articleText(const db::Row& r, const char* own, const char* foreign)
{
    const QString f = text(r.value(QLatin1String(foreign)));
    // The foreign-language text wins; a missing or blank one falls back on the article's own text,
    // so the line does not print empty.
    return f.isEmpty() ? text(r.value(QLatin1String(own))) : f;
}

// ------------------------------------------------------------------ parameters

namespace param {

db::ParamDecl integer(const char* name)
{
    return db::ParamDecl { QLatin1String(name), QMetaType::Int, {} };
}

db::ParamDecl date(const char* name)
{
    return db::ParamDecl { QLatin1String(name), QMetaType::QDateTime, {} };
}

db::ParamDecl text(const char* name)
{
    return db::ParamDecl { QLatin1String(name), QMetaType::QString, {} };
}

db::ParamDecl text(const char* name, const char* column)
{
    // The fourth field names a column for the parameter, which the shorter form above leaves at
    // its default.
    return db::ParamDecl { QLatin1String(name), QMetaType::QString, {}, QLatin1String(column) };
}

// Makes a parameter one that may be left out: its default is Null, and HeadQuery::narrow adds no
// condition for Null. It takes a finished declaration and returns the changed copy, as in
// narrowing(integer("KundenID")).
db::ParamDecl narrowing(db::ParamDecl decl)
{
    decl.defaultValue = db::kNullDefault;
    return decl;
}

} // namespace param

} // namespace tarvik::printing::commands
