/*
 * Builds the rows that printed documents, stock lists, labels and letters are filled from, and
 * registers one procedure per report command. A command looks up its document first and returns an
 * empty set with its columns when there is nothing to print. Otherwise documentHead gathers client
 * company, language, currency and print settings in a Values map, and the rows handed to Result
 * start from that map. Result fixes the columns and throws on a name that was not declared. The
 * command list, the registered procedure names and the report names passed to documentHead have to
 * agree with one another.
 */
#include "printing/reportcommands.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/RowSet.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <cmath>
#include <optional>

namespace tarvik::printing {

namespace {

// The same first argument goes with each registration at the end of the file, so these procedures
// stand in the registry under one owner name.
const QString kOwner = QStringLiteral("printing");

using Values = QMap<QString, QVariant>;

// ------------------------------------------------------------------ values

double num(const QVariant& v, double ifNull = 0.0)
{
    // The second argument says what a missing value counts as. Most callers take 0; a price unit
    // takes 1 because it is divided by, and an uncounted stocktaking position takes its stock
    // quantity.
    return db::values::decimal(v, ifNull);
}

// Money is printed per position as it is charged: rounded to the cent (half away from zero), so
// that the sums in the report footer are the sums of the printed position amounts.
double cents(double value)
{
    // Works in cents and nudges the value by 1e-7 of a cent away from zero before rounding,
    // because products that should end in exactly half a cent often lie just below it in binary.
    // 1.005 * 100 is 100.49999999999999; with the nudge it rounds to 101 and gives 1.01 instead of
    // 1.00. The sign test makes -1.005 come out as -1.01, so credits round like charges.
    const double shifted = value * 100.0;
    return std::round(shifted + (shifted >= 0 ? 1e-7 : -1e-7)) / 100.0;
}

// Trimmed, so a value of blanks tests as empty. The fallbacks in this file (language code,
// document code, tariff number, foreign article text) rely on that when they ask isEmpty().
QString text(const QVariant& v)
{
    return db::values::text(v).trimmed();
}

// Keeps Null apart from an empty string, which text() does not. Use it for values that go into a
// report column, and text() for values that are compared, joined or tested here; the text is
// passed on untrimmed.
QVariant textOrNull(const QVariant& v)
{
    if (db::values::isNull(v))
        return {};
    return db::values::text(v);
}

// Dates as date values (SQLite hands them over as text), Null when there is none.
QVariant dateValue(const QVariant& v)
{
    // An unreadable or missing date comes back as an invalid QDateTime. It is turned into an empty
    // QVariant, so that the column is Null and does not hold an invalid date.
    const QDateTime d = db::values::date(v);
    return d.isValid() ? QVariant(d) : QVariant();
}

// The same test as dateValue, but for columns that are delivered as finished text. No date gives
// an empty string here, not Null.
QString dateText(const QVariant& v)
{
    const QDateTime d = db::values::date(v);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Fixed to German whatever the system's locale is, so that documents look the same on each
// machine. Built on the first call and then shared.
const QLocale& german()
{
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

// A number as the documents print it beside a unit: German decimal comma, no trailing zeros.
QString plainNumber(double value)
{
    // Starts from four decimals, so a price unit of 2.5 becomes "2,5000" and leaves as "2,5", and
    // 1000 becomes "1.000,0000" and leaves as "1.000". Digits beyond the fourth decimal are
    // rounded away.
    QString s = german().toString(value, 'f', 4);
    // Zeros may be cut only behind a decimal comma. Without this test a text that has none would
    // lose zeros that belong to the number itself.
    if (s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        // Once the zeros are gone a whole number still ends in the comma, which has to go too.
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s;
}

// Two fixed decimals with the German group separator: 1234.5 gives "1.234,50". It formats as it
// stands and does not go through cents().
QString amountText(double value)
{
    return german().toString(value, 'f', 2);
}

QString joined(const QStringList& parts, const QString& separator)
{
    // Blank parts are dropped before joining, so a missing value leaves no doubled or dangling
    // separator: the parts "A", "" and "B" with " · " give "A · B". Calls can be nested, because
    // an inner join of blanks is itself blank and is dropped by the outer one.
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(separator);
}

// "2025-17": year and number as the lists show a document.
QString yearNumber(const QVariant& year, const QVariant& number)
{
    // The number decides: without one there is no document to name, and the result is empty
    // instead of a year with a bare hyphen.
    if (db::values::isNull(number))
        return {};
    return QString::number(db::values::integer(year)) + QLatin1Char('-') + QString::number(db::values::integer(number));
}

// ------------------------------------------------------------------ results

// Builds a command's rows with a fixed list of columns: every row carries every column, values a
// row does not set are Null, and a value under a name that is not a column is a fault of the
// command (so a misspelt column is found by the first run, not by a report that prints empty).
// Columns are found without regard to letter case, so two names that differ only in case would
// hide one another: they are refused too.
class Result {
public:
    // m_rows is built from m_columns, not from the parameter, which has been moved from by then.
    // That works because members are initialised in the order of their declaration, so m_columns
    // has to stay declared before m_rows.
    explicit Result(QStringList columns)
        : m_columns(std::move(columns))
        , m_rows(m_columns)
    {
        // Lower-cased names seen so far, used for the duplicate test alone. The index below keeps
        // the names as they were written.
        QSet<QString> seen;
        for (int i = 0; i < m_columns.size(); ++i) {
            // The commands put their column lists together from several shared lists, so adding a
            // name to a shared list can collide with a command's own columns. The exception then
            // comes at the start of the call, before the command has read its document.
            if (seen.contains(m_columns[i].toLower()))
                throw db::DbError(
                    db::ErrorCategory::Other, QStringLiteral("Report command column %1 is declared twice.").arg(m_columns[i]));
            seen.insert(m_columns[i].toLower());
            m_index.insert(m_columns[i], i);
        }
    }

    // Takes a map by name and writes a row by position, so the order in which a command sets its
    // values does not matter. Values that were put into the map for the head have to be declared
    // columns as well; a command that does not print one of them must remove it from the map
    // before calling this.
    void add(const Values& values)
    {
        // Filled with empty QVariants, so a column that the map does not mention stays Null.
        QVariantList row(m_columns.size());
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            // The lookup is exact in letter case, although duplicates are refused without regard
            // to it. A command that declares ArtikelBezKurz must set ArtikelBezKurz;
            // ArtikelbezKurz would throw here.
            const auto found = m_index.constFind(it.key());
            if (found == m_index.constEnd())
                throw db::DbError(
                    db::ErrorCategory::Other, QStringLiteral("Report command column %1 is not declared.").arg(it.key()));
            row[found.value()] = it.value();
        }
        m_rows.appendRow(row);
    }

    // Moves the rows out, so it is the last call on a Result. Taken before a row was added it
    // gives an empty set that still has its columns, which is how the commands answer for a
    // document that does not exist.
    db::RowSet take() { return std::move(m_rows); }

private:
    // Must stay the first member, because the constructor initialises m_rows from it.
    QStringList m_columns;
    // Column name to its position in a row, in the spelling of the declaration.
    QHash<QString, int> m_index;
    db::RowSet m_rows;
};

// Returns the whole set, not the row, and nothing when the query found nothing. Callers keep the
// result in a local variable while they read from its first row. Further rows are ignored, so a
// query that can match several needs an ORDER BY that puts the wanted one first.
std::optional<db::RowSet> firstRow(db::Database& db, const QString& sql, const QVariantList& params)
{
    db::RowSet rows = db.query(sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows;
}

// ------------------------------------------------------------------ shared head values

const QStringList kClientColumns = {
    QStringLiteral("Anrede"),
    QStringLiteral("MAnrede"),
    QStringLiteral("MName1"),
    QStringLiteral("MName"),
    QStringLiteral("MNamenszusatz"),
    QStringLiteral("MStrasse"),
    QStringLiteral("MPLZ"),
    QStringLiteral("MOrt"),
    QStringLiteral("MTelefon"),
    QStringLiteral("MTelefax"),
    QStringLiteral("MEmail"),
    QStringLiteral("MInternet"),
    QStringLiteral("MBank"),
    QStringLiteral("MIBAN"),
    QStringLiteral("MBIC"),
    QStringLiteral("MFusszeile1"),
    QStringLiteral("MFusszeile2"),
    QStringLiteral("MFusszeile3"),
    QStringLiteral("Logo"),
    QStringLiteral("SprachKuerzel"),
};

// The values map holds what goes straight into the report columns. The two ids are kept apart
// because they are no columns: languageCode and currency use them as the second choice after the
// partner's ids.
struct Client {
    Values values;
    QVariant spracheID;
    QVariant waehrungsID;
};

// The client company: sender line, the lines of the page footer, logo, language and currency.
Client client(db::Database& db, qint64 mandant)
{
    // Runs two queries, the company with its salutation and then its bank, and builds the three
    // footer lines from what they found. If the company row is missing, its columns are left out
    // of the map and become Null in the rows.
    Client c;
    Values& v = c.values;
    const auto m = firstRow(db,
        QStringLiteral("SELECT m.Name1, m.Namenszusatz, m.Strasse, m.PLZ, m.ORT, m.Telefon1, m.Telefax1, "
                       "m.Email, m.Internet, m.Logo, m.SpracheID, m.WaehrungsID, an.Anrede "
                       "FROM Mandantenstamm m LEFT JOIN Anreden an ON an.Mandant = m.Mandant "
                       "AND an.AnredeID = m.AnredeID WHERE m.Mandant = ?"),
        { mandant });
    if (m) {
        const db::Row r = m->first();
        // The salutation goes out under two names, and so does the company name (MName1 and
        // MName). Both spellings are declared in kClientColumns, so a change to one has to be made
        // to the other as well.
        v[QStringLiteral("Anrede")] = textOrNull(r.value(QStringLiteral("Anrede")));
        v[QStringLiteral("MAnrede")] = textOrNull(r.value(QStringLiteral("Anrede")));
        v[QStringLiteral("MName1")] = textOrNull(r.value(QStringLiteral("Name1")));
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
        // Passed on as they are, Null included; Null makes languageCode and currency move on to
        // their fixed defaults.
        c.spracheID = r.value(QStringLiteral("SpracheID"));
        c.waehrungsID = r.value(QStringLiteral("WaehrungsID"));
    }
    // Bank accounts of several kinds of owner share this table, told apart by Art and ID. Here the
    // owner is the client company itself, which is why its number is bound twice. Blocked accounts
    // are left out, and of several the one with the lowest BankID is printed.
    const auto bank = firstRow(db,
        QStringLiteral("SELECT BankName, IBAN, BIC FROM Bankenstamm WHERE Mandant = ? AND Art = ? "
                       "AND ID = ? AND SperreJN = 0 ORDER BY BankID"),
        { mandant, QStringLiteral("M"), mandant });
    if (bank) {
        const db::Row r = bank->first();
        v[QStringLiteral("MBank")] = textOrNull(r.value(QStringLiteral("BankName")));
        v[QStringLiteral("MIBAN")] = textOrNull(r.value(QStringLiteral("IBAN")));
        v[QStringLiteral("MBIC")] = textOrNull(r.value(QStringLiteral("BIC")));
    }
    // Reads from the map filled above, so the footer lines have to be built after both queries. A
    // value that was not found reads as blank and is dropped by joined().
    const auto t = [&v](const char* column) { return text(v.value(QLatin1String(column))); };
    // Name and addition, and postcode and town, are joined by a space first and then by " · ",
    // giving "Name Addition · Street · Postcode Town". A missing street simply closes the gap.
    v[QStringLiteral("MFusszeile1")] = joined({ joined({ t("MName1"), t("MNamenszusatz") }, QStringLiteral(" ")), t("MStrasse"),
                                                  joined({ t("MPLZ"), t("MOrt") }, QStringLiteral(" ")) },
        QStringLiteral(" · "));
    // The label is added only to a number that exists. Otherwise "Tel. " alone would count as a
    // part that is not blank and would be printed without a number.
    v[QStringLiteral("MFusszeile2")]
        = joined({ t("MTelefon").isEmpty() ? QString() : QStringLiteral("Tel. ") + t("MTelefon"),
                     t("MTelefax").isEmpty() ? QString() : QStringLiteral("Fax ") + t("MTelefax"), t("MEmail"), t("MInternet") },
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
    // Tries the partner first and the client company second. An id that is Null, or one whose code
    // is missing or blank, leads on to the next one, so an incomplete language entry does not
    // leave the document without a code.
    for (const QVariant& id : { partnerSprache, c.spracheID }) {
        if (db::values::isNull(id))
            continue;
        const QString code = text(
            db.scalar(QStringLiteral("SELECT SprachKuerzel FROM Sprachen WHERE Mandant = ? AND SpracheID = ?"), { mandant, id }));
        // Upper case, to match the form of the fixed default below.
        if (!code.isEmpty())
            return code.toUpper();
    }
    return QStringLiteral("DE");
}

// The currency of a document: the partner's, else the client company's, else the euro.
QString currency(db::Database& db, qint64 mandant, const QVariant& partnerWaehrung, const Client& c)
{
    // The same order of choice as languageCode. The name is taken over as stored, without a change
    // of letter case.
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

// One list with two uses: it is joined into the SELECT of settings() and appended to the columns
// of each command. A new name must therefore exist in ReportEinstellungen and must not equal, in
// whatever case, a column that some command already has.
const QStringList& settingsColumns()
{
    // Created on the first call, and the reference stays valid afterwards; reportSettingsColumns
    // hands the same list to other code.
    static const QStringList columns = {
        QStringLiteral("ReportName"),
        QStringLiteral("DataMember"),
        QStringLiteral("Title"),
        QStringLiteral("ReportDescription"),
        QStringLiteral("Printer"),
        QStringLiteral("Port"),
        QStringLiteral("PrinterObject"),
        QStringLiteral("TopMargin"),
        QStringLiteral("LeftMargin"),
        QStringLiteral("RightMargin"),
        QStringLiteral("BottomMargin"),
        QStringLiteral("ReportWidth"),
        QStringLiteral("Orientation"),
        QStringLiteral("FilePath"),
        QStringLiteral("Filename"),
        QStringLiteral("FileFormat"),
        QStringLiteral("FileExt"),
        QStringLiteral("ShowDialog"),
        QStringLiteral("ShowAfterCreate"),
        QStringLiteral("ShowFolder"),
        QStringLiteral("OverwriteJN"),
        QStringLiteral("ImportDatabaseJN"),
        QStringLiteral("OwnerPassword"),
        QStringLiteral("UserPassword"),
        QStringLiteral("KeyLength"),
    };
    return columns;
}

// The print settings of a report, as every command returns them with each row. A report without
// a settings row gets its name and otherwise Null (the print code then uses the default printer).
Values settings(db::Database& db, const QString& report)
{
    // Reads the row by report name and then replaces some of its values. When there is no row,
    // just ReportName and DataMember are set, and the other columns become Null when Result::add
    // fills the row.
    Values v;
    const QStringList& columns = settingsColumns();
    // The select list is built from the column list, so the loop below finds each of those names
    // in the row.
    const auto row = firstRow(db,
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
            + QStringLiteral(" FROM ReportEinstellungen WHERE ReportName = ?"),
        { report });
    if (row) {
        const db::Row r = row->first();
        for (const QString& column : columns)
            v[column] = r.value(column);
        // Overwrites the raw values from the loop with real booleans. These lines must come after
        // it, or the raw database values would win.
        v[QStringLiteral("ShowDialog")] = r.boolean(QStringLiteral("ShowDialog"));
        v[QStringLiteral("ShowAfterCreate")] = r.boolean(QStringLiteral("ShowAfterCreate"));
        v[QStringLiteral("ShowFolder")] = r.boolean(QStringLiteral("ShowFolder"));
        v[QStringLiteral("OverwriteJN")] = r.boolean(QStringLiteral("OverwriteJN"));
        v[QStringLiteral("ImportDatabaseJN")] = r.boolean(QStringLiteral("ImportDatabaseJN"));
    }
    // Set with or without a settings row. The report name is the one asked for, not the stored
    // spelling, and DataMember comes from reportCommandList, whatever the table holds in that
    // column.
    v[QStringLiteral("ReportName")] = report;
    v[QStringLiteral("DataMember")] = commandOfReport(report);
    return v;
}

// The filing key's partner code and match text: the partner's number, and its document code
// (the partner's number as text when the partner has none, so that a document is always filed
// under a code).
void filingCode(Values& v, const QVariant& partner, const QVariant& documentCode)
{
    // Partner 4711 without a document code gives intCode 4711 and DokumentenCode "4711"; with the
    // code "MUELLER" it gives 4711 and "MUELLER". Commands that call this need kFilingColumns in
    // their column list.
    const qint64 code = db::values::integer(partner);
    v[QStringLiteral("intCode")] = code;
    const QString dc = text(documentCode);
    v[QStringLiteral("DokumentenCode")] = dc.isEmpty() ? QString::number(code) : dc;
}

// Names set by filingCode, plus PWDDokumente. That last one is filled by copyCustomer; commands
// that do not call copyCustomer declare it as well and leave it Null.
const QStringList kFilingColumns
    = { QStringLiteral("intCode"), QStringLiteral("DokumentenCode"), QStringLiteral("PWDDokumente") };

// ------------------------------------------------------------------ terms and addresses of sales heads

const QStringList kTermColumns = { QStringLiteral("Lieferbedingung"), QStringLiteral("Versandart"), QStringLiteral("TSName1"),
    QStringLiteral("TSNamenszusatz"), QStringLiteral("Zahlungsart"), QStringLiteral("Zahlungsbedingung"),
    QStringLiteral("Skonto1"), QStringLiteral("Skontotage") };

// Select list and joins of the terms of a document head `h` (its term ids and tour).
QString termSelect()
{
    // Goes with termJoins and copyTerms: the aliases lb, va, ts, za and zb are given there, and
    // the result names are read by copyTerms. A query that uses this must not use those aliases
    // for other tables.
    return QStringLiteral("lb.Lieferbedingung, va.Versandart, ts.Name1 AS TSName1, ts.Namenszusatz AS TSNamenszusatz, "
                          "za.Zahlungsart, zb.Zahlungsbedingung, zb.Skonto1, zb.Skontotage");
}

// The parameter is the alias of the head table that carries the term ids: "a" for an order, "o"
// for an offer or a purchase order. QString::arg replaces each occurrence of %1 at once, so one
// argument is enough.
QString termJoins(const QString& h)
{
    // Left joins throughout, so a head whose terms are missing or were deleted is still found and
    // just has empty term columns. With inner joins such a document could not be printed at all.
    return QStringLiteral(
        " LEFT JOIN Lieferbedingungen lb ON lb.Mandant = %1.Mandant AND lb.LieferbedingungID = %1.LieferbedingungID"
        " LEFT JOIN Versandarten va ON va.Mandant = %1.Mandant AND va.VersandartID = %1.VersandartID"
        " LEFT JOIN TourSpeditionen ts ON ts.TourSpeditionID = %1.TourSpeditionID"
        " LEFT JOIN Zahlungsarten za ON za.Mandant = %1.Mandant AND za.ZahlungsartID = %1.ZahlungsartID"
        " LEFT JOIN Zahlungsbedingungen zb ON zb.Mandant = %1.Mandant"
        " AND zb.ZahlungsbedingungID = %1.ZahlungsbedingungID")
        .arg(h);
}

// Expects a row that was selected with termSelect(). The texts keep Null, the discount does not.
void copyTerms(Values& v, const db::Row& r)
{
    for (const QString& c : { QStringLiteral("Lieferbedingung"), QStringLiteral("Versandart"), QStringLiteral("TSName1"),
             QStringLiteral("TSNamenszusatz"), QStringLiteral("Zahlungsart"), QStringLiteral("Zahlungsbedingung") })
        v[c] = textOrNull(r.value(c));
    // A missing cash discount becomes 0, and amounts() then prints no discount amount. The number
    // of days is passed on unchanged, so it may be Null.
    v[QStringLiteral("Skonto1")] = num(r.value(QStringLiteral("Skonto1")));
    v[QStringLiteral("Skontotage")] = r.value(QStringLiteral("Skontotage"));
}

// Customer (prefix K), its delivery address (KL) and contact person (AN), staff (P).
const QStringList kCustomerColumns = {
    QStringLiteral("KundenID"),
    QStringLiteral("KAnrede"),
    QStringLiteral("KName1"),
    QStringLiteral("KName"),
    QStringLiteral("KNamenszusatz"),
    QStringLiteral("KStrasse"),
    QStringLiteral("KPlz"),
    QStringLiteral("KOrt"),
    QStringLiteral("KLName1"),
    QStringLiteral("KLNamenszusatz"),
    QStringLiteral("KLStrasse"),
    QStringLiteral("KLPLZ"),
    QStringLiteral("KLOrt"),
};

// Goes with customerJoins. Language, currency and document code get their own aliases with a K in
// front, because they serve documentHead and filingCode and are not printed. The four Anzahl
// columns are there for the different documents; a command reads the one that belongs to it.
QString customerSelect()
{
    return QStringLiteral("k.KundenID, kan.Anrede AS KAnrede, k.Name1 AS KName1, k.Namenszusatz AS KNamenszusatz, "
                          "k.Strasse AS KStrasse, k.PLZ AS KPlz, k.ORT AS KOrt, k.SpracheID AS KSpracheID, "
                          "k.WaehrungsID AS KWaehrungsID, k.DokumentenCode AS KDokumentenCode, k.PWDDokumente, "
                          "k.AnzahlAuftragsbestaetigung, k.AnzahlPackschein, k.AnzahlLieferschein, k.AnzahlRechnung, "
                          "kl.Name1 AS KLName1, kl.Namenszusatz AS KLNamenszusatz, kl.Strasse AS KLStrasse, "
                          "kl.PLZ AS KLPLZ, kl.ORT AS KLOrt");
}

// Joins of customer `k` of order head `a`, with salutation and delivery address.
QString customerJoins(const QString& a)
{
    // Customer and delivery address both hang on the order head, the salutation on the customer.
    // In commands where the order head is itself left-joined, a missing order leaves the customer
    // columns Null without losing the document.
    return QStringLiteral(" LEFT JOIN Kunden k ON k.Mandant = %1.Mandant AND k.KundenID = %1.KundenID"
                          " LEFT JOIN Anreden kan ON kan.Mandant = k.Mandant AND kan.AnredeID = k.AnredeID"
                          " LEFT JOIN KundenLieferadressen kl ON kl.Mandant = %1.Mandant"
                          " AND kl.LieferadressID = %1.LieferadresseKundeID")
        .arg(a);
}

// `deliveryFallback`: when the order names no delivery address the goods go to the customer, so
// the documents that carry the recipient in the delivery columns (packing slip, delivery note)
// get the customer's address there.
void copyCustomer(Values& v, const db::Row& r, bool deliveryFallback)
{
    // Expects a row selected with customerSelect() and also sets the filing values, so a command
    // with a customer needs no call of filingCode of its own.
    v[QStringLiteral("KundenID")] = r.value(QStringLiteral("KundenID"));
    for (const QString& c : { QStringLiteral("KAnrede"), QStringLiteral("KName1"), QStringLiteral("KNamenszusatz"),
             QStringLiteral("KStrasse"), QStringLiteral("KPlz"), QStringLiteral("KOrt"), QStringLiteral("KLName1"),
             QStringLiteral("KLNamenszusatz"), QStringLiteral("KLStrasse"), QStringLiteral("KLPLZ"), QStringLiteral("KLOrt") })
        v[c] = textOrNull(r.value(c));
    // The customer's name under a second column name; it has to follow the loop that sets KName1.
    v[QStringLiteral("KName")] = v.value(QStringLiteral("KName1"));
    // The name of the delivery address decides for the whole block. Its five fields are replaced
    // together, so the recipient is never put together from two addresses, for instance a delivery
    // name with the customer's street.
    if (deliveryFallback && db::values::isNull(r.value(QStringLiteral("KLName1")))) {
        v[QStringLiteral("KLName1")] = v.value(QStringLiteral("KName1"));
        v[QStringLiteral("KLNamenszusatz")] = v.value(QStringLiteral("KNamenszusatz"));
        v[QStringLiteral("KLStrasse")] = v.value(QStringLiteral("KStrasse"));
        v[QStringLiteral("KLPLZ")] = v.value(QStringLiteral("KPlz"));
        v[QStringLiteral("KLOrt")] = v.value(QStringLiteral("KOrt"));
    }
    v[QStringLiteral("PWDDokumente")] = textOrNull(r.value(QStringLiteral("PWDDokumente")));
    // Uses KDokumentenCode, the alias from customerSelect, because DokumentenCode is the name of
    // the finished column.
    filingCode(v, r.value(QStringLiteral("KundenID")), r.value(QStringLiteral("KDokumentenCode")));
}

// Common head of a document: client company, language, currency, settings.
Values documentHead(
    db::Database& db, qint64 mandant, const QString& report, const QVariant& partnerSprache, const QVariant& partnerWaehrung)
{
    // Commands call this once they know there is something to print, since it runs several queries
    // of its own: company, bank, language, currency and settings.
    const Client c = client(db, mandant);
    Values v = c.values;
    // Fills the language column that kClientColumns declares; client() leaves it unset because the
    // partner's language has precedence.
    v[QStringLiteral("SprachKuerzel")] = languageCode(db, mandant, partnerSprache, c);
    // Set for each document, but Waehrung is in none of the shared column lists. A command has to
    // declare it itself or remove it from the map, otherwise Result::add throws.
    v[QStringLiteral("Waehrung")] = currency(db, mandant, partnerWaehrung, c);
    // Merged last, so a setting would replace a value of the same name that was set before.
    const Values s = settings(db, report);
    for (auto it = s.constBegin(); it != s.constEnd(); ++it)
        v[it.key()] = it.value();
    return v;
}

// ------------------------------------------------------------------ position amounts

const QStringList kAmountColumns = {
    QStringLiteral("MengeEinheit"),
    QStringLiteral("Menge"),
    QStringLiteral("Mengeneinheit"),
    QStringLiteral("Preis"),
    QStringLiteral("PreisproEinheit"),
    QStringLiteral("Rabatt"),
    QStringLiteral("Ust"),
    QStringLiteral("NettoPreis"),
    QStringLiteral("Mehrwersteuer"),
    QStringLiteral("BruttoPreis"),
    QStringLiteral("SkontoBetrag"),
};

// The amounts of one position: net = quantity x price / price unit, less the discount (percent,
// taken only from 0.0001 on), VAT on the net, gross = net + VAT, cash discount on the gross; each
// rounded to the cent. `Rabatt` and `Ust` are delivered as fractions for the "0,00%" formats.
void amounts(Values& v, double menge, double preis, double preisProEinheit, double rabattPercent, double ust,
    double skontoPercent, const QString& unit)
{
    // A missing, zero or negative price unit counts as 1, which keeps the division defined.
    const double pe = preisProEinheit > 0 ? preisProEinheit : 1.0;
    // Example: 250 pieces at 12.50 per 100 pieces give 31.25; 10 percent off gives 28.125, rounded
    // to 28.13. VAT at 0.19 is 5.3447, rounded to 5.34, so the gross is 33.47. A cash discount of
    // 2 percent on that is 0.6694, printed as 0.67.
    double net = menge * preis / pe;
    // The threshold also shuts out negative values, so no position is raised through its discount.
    // The same test decides what is printed as Rabatt below; change both together, or the paper
    // shows a discount that was not taken.
    if (rabattPercent >= 0.0001)
        net *= 1.0 - rabattPercent / 100.0;
    // Rounded before the VAT is worked out, so the tax belongs to the net amount that is printed,
    // not to a hidden unrounded one.
    net = cents(net);
    // `ust` is a fraction such as 0.19, while the discount and the cash discount arrive as
    // percentages. That is why those two are divided by 100 and this one is not.
    const double vat = cents(net * ust);
    const double gross = net + vat;
    v[QStringLiteral("MengeEinheit")] = menge;
    v[QStringLiteral("Menge")] = menge;
    v[QStringLiteral("Mengeneinheit")] = unit;
    v[QStringLiteral("Preis")] = preis;
    // Number and unit as one text, for example "100 Stk". Without a unit name joined() leaves just
    // the number. The corrected price unit is used, so a stored 0 prints as 1.
    v[QStringLiteral("PreisproEinheit")] = joined({ plainNumber(pe), unit }, QStringLiteral(" "));
    // Percent to fraction: 10 becomes 0.1.
    v[QStringLiteral("Rabatt")] = rabattPercent >= 0.0001 ? rabattPercent / 100.0 : 0.0;
    v[QStringLiteral("Ust")] = ust;
    v[QStringLiteral("NettoPreis")] = net;
    v[QStringLiteral("Mehrwersteuer")] = vat;
    // Both parts are already rounded, but their binary sum can be off by a tiny fraction; rounding
    // again keeps the stored amount at whole cents.
    v[QStringLiteral("BruttoPreis")] = cents(gross);
    v[QStringLiteral("SkontoBetrag")] = skontoPercent > 0 ? cents(gross * skontoPercent / 100.0) : 0.0;
}

// Article texts in the document's language where the article has them.
QString articleText(const db::Row& r, const char* own, const char* foreign)
{
    // `own` names the column with the article's own text, `foreign` the one from the language
    // table. The queries join that table by the partner's language, and when that is Null the
    // comparison matches nothing, so the article's own text is printed.
    const QString f = text(r.value(QLatin1String(foreign)));
    return f.isEmpty() ? text(r.value(QLatin1String(own))) : f;
}

// ------------------------------------------------------------------ sales invoice and credit note

db::RowSet vkRechnung(db::Database& db, const db::Params& p)
{
    // Serves invoices and credit notes alike: both are heads in the same table, and the
    // GutschriftJN flag of the head decides which report's settings go with the rows. A head
    // without positions gives no rows.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    const QVariant nr = p.value(QStringLiteral("RechnungsNr"));
    const QVariant jahr = p.value(QStringLiteral("RechnungsJahr"));
    // The command's own columns come first, then the shared blocks filled by amounts,
    // copyCustomer, copyTerms, filingCode, client and settings. Waehrung stands in the own part
    // because documentHead sets it and no shared block declares it.
    Result out(QStringList { QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"), QStringLiteral("AuftragsNr"),
                   QStringLiteral("AuftragsJahr"), QStringLiteral("LieferscheinNr"), QStringLiteral("LieferscheinJahr"),
                   QStringLiteral("DatumAnlage"), QStringLiteral("GutschriftJN"), QStringLiteral("Rechnungkopftext"),
                   QStringLiteral("RechnungFusstext"), QStringLiteral("Liefertermin"), QStringLiteral("Waehrung"),
                   QStringLiteral("AnzahlRechnung"), QStringLiteral("Rechnungsposition"), QStringLiteral("ArtikelNr"),
                   QStringLiteral("ArtikelbezKurz"), QStringLiteral("NRArtikelJN") }
        + kAmountColumns + kCustomerColumns + kTermColumns + kFilingColumns + kClientColumns + settingsColumns());

    // Texts, delivery date, customer and terms come from the order that the invoice belongs to.
    // The order is left-joined, so an invoice whose order is not found still prints, with those
    // columns empty.
    const auto head = firstRow(db,
        QStringLiteral("SELECT r.RechnungsNr, r.RechnungsJahr, r.AuftragsNr, r.AuftragsJahr, r.LieferscheinNr, "
                       "r.LieferscheinJahr, r.DatumAnlage, r.GutschriftJN, a.Rechnungkopftext, a.RechnungFusstext, "
                       "a.Liefertermin, ")
            + customerSelect() + QStringLiteral(", ") + termSelect()
            + QStringLiteral(" FROM VKRechnungskopf r LEFT JOIN Auftragskopf a ON a.Mandant = r.Mandant "
                             "AND a.AuftragsNr = r.AuftragsNr AND a.AuftragsJahr = r.AuftragsJahr")
            + customerJoins(QStringLiteral("a")) + termJoins(QStringLiteral("a"))
            + QStringLiteral(" WHERE r.Mandant = ? AND r.RechnungsNr = ? AND r.RechnungsJahr = ?"),
        { mandant, nr, jahr });
    if (!head)
        return out.take();
    const db::Row h = head->first();
    // Has to be read before documentHead, which needs the report name to find the print settings.
    const bool credit = h.boolean(QStringLiteral("GutschriftJN"));
    Values v = documentHead(db, mandant, credit ? QStringLiteral("rptVKGutschrift") : QStringLiteral("rptVKRechnung"),
        h.value(QStringLiteral("KSpracheID")), h.value(QStringLiteral("KWaehrungsID")));
    // No fallback for the delivery address: on an invoice the delivery columns stay empty when the
    // order names none.
    copyCustomer(v, h, false);
    copyTerms(v, h);
    for (const QString& c : { QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"), QStringLiteral("AuftragsNr"),
             QStringLiteral("AuftragsJahr"), QStringLiteral("LieferscheinNr"), QStringLiteral("LieferscheinJahr") })
        v[c] = h.value(c);
    v[QStringLiteral("GutschriftJN")] = credit;
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("Rechnungkopftext")] = textOrNull(h.value(QStringLiteral("Rechnungkopftext")));
    v[QStringLiteral("RechnungFusstext")] = textOrNull(h.value(QStringLiteral("RechnungFusstext")));
    // Delivered as text here, whereas order confirmations deliver the column of the same name as a
    // date value per position. The report has to be built to match.
    v[QStringLiteral("Liefertermin")] = dateText(h.value(QStringLiteral("Liefertermin")));
    // The customer's number of copies; when none is kept for the customer, one copy is assumed. A
    // stored 0 is passed on as 0.
    v[QStringLiteral("AnzahlRechnung")]
        = h.isNull(QStringLiteral("AnzahlRechnung")) ? QVariant(1) : QVariant(h.integer(QStringLiteral("AnzahlRechnung")));

    // The discount is not stored with the invoice position, so it is looked up in the order
    // position it came from. The first placeholder is the language in the join, ahead of those in
    // the WHERE clause, and the parameter list follows that order.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Rechnungsposition, p.ArtikelNr, p.NRArtikelJN, p.Menge, p.Preis, p.PreisProeinheit, p.ust, "
                       "ap.Rabatt, art.ArtikelbezKurz, fs.FremdBezKurz, me.Mengeneinheit "
                       "FROM VKRechnungsposition p "
                       "LEFT JOIN Auftragsposition ap ON ap.Mandant = p.Mandant AND ap.AuftragsNr = p.AuftragsNr "
                       "AND ap.AuftragsJahr = p.AuftragsJahr AND ap.Auftragsposition = p.Auftragsposition "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr "
                       "LEFT JOIN ArtikelstammFremdSprache fs ON fs.Mandant = p.Mandant AND fs.ArtikelNr = p.ArtikelNr "
                       "AND fs.SpracheID = ? "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID "
                       "WHERE p.Mandant = ? AND p.RechnungsNr = ? AND p.RechnungsJahr = ? ORDER BY p.Rechnungsposition"),
        { h.value(QStringLiteral("KSpracheID")), mandant, nr, jahr });
    const double skonto = num(h.value(QStringLiteral("Skonto1")));
    for (const db::Row r : positions) {
        // Each position starts from a fresh copy of the head values, so what one position sets
        // cannot show up in the next.
        Values row = v;
        // Positions with this flag take no discount, even if the order position has one.
        // vkMahnungen applies the same rule when it adds up the invoice again; keep the two in
        // step.
        const bool natural = r.boolean(QStringLiteral("NRArtikelJN"));
        row[QStringLiteral("Rechnungsposition")] = r.value(QStringLiteral("Rechnungsposition"));
        row[QStringLiteral("ArtikelNr")] = r.value(QStringLiteral("ArtikelNr"));
        row[QStringLiteral("ArtikelbezKurz")] = articleText(r, "ArtikelbezKurz", "FremdBezKurz");
        row[QStringLiteral("NRArtikelJN")] = natural;
        // Without a price unit the price counts per single unit, hence the 1.0.
        amounts(row, num(r.value(QStringLiteral("Menge"))), num(r.value(QStringLiteral("Preis"))),
            num(r.value(QStringLiteral("PreisProeinheit")), 1.0), natural ? 0.0 : num(r.value(QStringLiteral("Rabatt"))),
            num(r.value(QStringLiteral("ust"))), skonto, text(r.value(QStringLiteral("Mengeneinheit"))));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ sales orders and proforma invoices

const QStringList kStaffColumns
    = { QStringLiteral("PVorname"), QStringLiteral("PName1"), QStringLiteral("ANName1"), QStringLiteral("ANNamenszusatz") };

// Order confirmation and proforma invoice have the same rows; `report` changes just the print
// settings and the ReportName and DataMember that come with them.
db::RowSet vkAuftrag(db::Database& db, const db::Params& p, const QString& report)
{
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    const QVariant nr = p.value(QStringLiteral("AuftragsNr"));
    const QVariant jahr = p.value(QStringLiteral("Auftragsjahr"));
    // Liefertermin is a position column here, while DatumAnlage belongs to the head and repeats in
    // each row.
    Result out(QStringList { QStringLiteral("AuftragsNr"), QStringLiteral("AuftragsJahr"), QStringLiteral("StandortID"),
                   QStringLiteral("DatumAnlage"), QStringLiteral("BestellNrKunde"), QStringLiteral("Auftragskopftext"),
                   QStringLiteral("AuftragsFusstext"), QStringLiteral("Waehrung"), QStringLiteral("AnzahlAuftragsbestaetigung"),
                   QStringLiteral("Auftragsposition"), QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelbezKurz"),
                   QStringLiteral("ZolltarifNr"), QStringLiteral("Liefertermin"), QStringLiteral("Gebinde"),
                   QStringLiteral("NaturalArtikelNr"), QStringLiteral("Naturalmenge"), QStringLiteral("Naturalpreis"),
                   QStringLiteral("Bemerkung") }
        + kAmountColumns + kCustomerColumns + kStaffColumns + kTermColumns + kFilingColumns + kClientColumns + settingsColumns());
    // In this query p is the member of staff and ap the customer's contact person. In the position
    // query further down p is the order position, so parts of the two cannot be exchanged without
    // care.
    QString sql = QStringLiteral("SELECT a.AuftragsNr, a.AuftragsJahr, a.StandortID, a.DatumAnlage, a.BestellNrKunde, "
                                 "a.Auftragskopftext, a.AuftragsFusstext, p.Vorname AS PVorname, p.Name1 AS PName1, "
                                 "ap.Name1 AS ANName1, ap.Namenszusatz AS ANNamenszusatz, ")
        + customerSelect() + QStringLiteral(", ") + termSelect()
        + QStringLiteral(" FROM Auftragskopf a"
                         " LEFT JOIN Personalstamm p ON p.Mandant = a.Mandant AND p.PersonalID = a.SachbearbeiterMandantID"
                         " LEFT JOIN AnsprechpartnerKunde ap ON ap.Mandant = a.Mandant"
                         " AND ap.AnsprechpartnerID = a.SachbearbeiterKundeID")
        + customerJoins(QStringLiteral("a")) + termJoins(QStringLiteral("a"))
        + QStringLiteral(" WHERE a.Mandant = ? AND a.AuftragsNr = ? AND a.AuftragsJahr = ?");
    // Further values are added in the same order as the conditions are appended to the text,
    // because the placeholders are matched by position.
    QVariantList params = { mandant, nr, jahr };
    // Customer and site narrow the selection when they are given, as the order windows pass them.
    if (!db::values::isNull(p.value(QStringLiteral("KundenID")))) {
        sql += QStringLiteral(" AND a.KundenID = ?");
        params << p.value(QStringLiteral("KundenID"));
    }
    if (!db::values::isNull(p.value(QStringLiteral("StandortID")))) {
        sql += QStringLiteral(" AND a.StandortID = ?");
        params << p.value(QStringLiteral("StandortID"));
    }
    // If customer or site were given and do not match the order, nothing is found, and the command
    // returns no rows, just as for an unknown number.
    const auto head = firstRow(db, sql, params);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = documentHead(db, mandant, report, h.value(QStringLiteral("KSpracheID")), h.value(QStringLiteral("KWaehrungsID")));
    copyCustomer(v, h, false);
    copyTerms(v, h);
    // Number, year and site are handed on as stored; the texts in the next loop go through
    // textOrNull.
    for (const QString& c : { QStringLiteral("AuftragsNr"), QStringLiteral("AuftragsJahr"), QStringLiteral("StandortID") })
        v[c] = h.value(c);
    for (const QString& c :
        { QStringLiteral("BestellNrKunde"), QStringLiteral("Auftragskopftext"), QStringLiteral("AuftragsFusstext"),
            QStringLiteral("PVorname"), QStringLiteral("PName1"), QStringLiteral("ANName1"), QStringLiteral("ANNamenszusatz") })
        v[c] = textOrNull(h.value(c));
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("AnzahlAuftragsbestaetigung")] = h.isNull(QStringLiteral("AnzahlAuftragsbestaetigung"))
        ? QVariant(1)
        : QVariant(h.integer(QStringLiteral("AnzahlAuftragsbestaetigung")));

    // Positions with a status of 200 or more are left out, and so are those without a status,
    // because a comparison with Null is not true in SQL. Number and year are taken from the head
    // that was found, so the positions belong to it whatever was passed in.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Auftragsposition, p.ArtikelNr, p.Menge, p.Preis, p.PreisProeinheit, p.Rabatt, p.ust, "
                       "p.ZolltarifNr, p.Liefertermin, p.NaturalArtikelNr, p.Naturalmenge, p.NaturalPreis, p.Bemerkung, "
                       "art.ArtikelbezKurz, art.ZolltarifNr AS ArtikelZolltarifNr, fs.FremdBezKurz, me.Mengeneinheit, "
                       "g.Gebinde FROM Auftragsposition p "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr "
                       "LEFT JOIN ArtikelstammFremdSprache fs ON fs.Mandant = p.Mandant AND fs.ArtikelNr = p.ArtikelNr "
                       "AND fs.SpracheID = ? "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID "
                       "LEFT JOIN Gebinde g ON g.Mandant = p.Mandant AND g.GebindeID = p.GebindeID "
                       "WHERE p.Mandant = ? AND p.AuftragsNr = ? AND p.AuftragsJahr = ? AND p.Verarbeitungsstatus < 200 "
                       "ORDER BY p.Auftragsposition"),
        { h.value(QStringLiteral("KSpracheID")), mandant, h.value(QStringLiteral("AuftragsNr")),
            h.value(QStringLiteral("AuftragsJahr")) });
    const double skonto = num(h.value(QStringLiteral("Skonto1")));
    for (const db::Row r : positions) {
        Values row = v;
        row[QStringLiteral("Auftragsposition")] = r.value(QStringLiteral("Auftragsposition"));
        row[QStringLiteral("ArtikelNr")] = r.value(QStringLiteral("ArtikelNr"));
        row[QStringLiteral("ArtikelbezKurz")] = articleText(r, "ArtikelbezKurz", "FremdBezKurz");
        // The number on the order position has precedence over the one kept with the article, so a
        // deviation entered for this order is printed. The other documents choose in the same way.
        const QString tariff = text(r.value(QStringLiteral("ZolltarifNr")));
        row[QStringLiteral("ZolltarifNr")] = tariff.isEmpty() ? text(r.value(QStringLiteral("ArtikelZolltarifNr"))) : tariff;
        row[QStringLiteral("Liefertermin")] = dateValue(r.value(QStringLiteral("Liefertermin")));
        row[QStringLiteral("Gebinde")] = textOrNull(r.value(QStringLiteral("Gebinde")));
        row[QStringLiteral("NaturalArtikelNr")] = textOrNull(r.value(QStringLiteral("NaturalArtikelNr")));
        // Null is kept instead of 0, so the report can tell a position without such an addition
        // from one with the quantity 0. The same goes for the price below.
        row[QStringLiteral("Naturalmenge")]
            = r.isNull(QStringLiteral("Naturalmenge")) ? QVariant() : QVariant(num(r.value(QStringLiteral("Naturalmenge"))));
        // The database column is written NaturalPreis and the report column Naturalpreis. Result
        // looks names up exactly, so the difference matters.
        row[QStringLiteral("Naturalpreis")]
            = r.isNull(QStringLiteral("NaturalPreis")) ? QVariant() : QVariant(num(r.value(QStringLiteral("NaturalPreis"))));
        row[QStringLiteral("Bemerkung")] = textOrNull(r.value(QStringLiteral("Bemerkung")));
        // The discount comes from the order position itself. It is applied whatever the position
        // is, since this table is not asked for the NRArtikelJN flag.
        amounts(row, num(r.value(QStringLiteral("Menge"))), num(r.value(QStringLiteral("Preis"))),
            num(r.value(QStringLiteral("PreisProeinheit")), 1.0), num(r.value(QStringLiteral("Rabatt"))),
            num(r.value(QStringLiteral("ust"))), skonto, text(r.value(QStringLiteral("Mengeneinheit"))));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ offers

db::RowSet vkAngebot(db::Database& db, const db::Params& p)
{
    // Built like vkAuftrag, but the partner is an entry of Interessenten, not a customer. The
    // customer helpers are therefore not used, and language, currency and filing code are read
    // directly from that entry.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(QStringList { QStringLiteral("AngebotsNr"), QStringLiteral("AngebotsJahr"), QStringLiteral("StandortID"),
                   QStringLiteral("DatumAnlage"), QStringLiteral("Liefertermin"), QStringLiteral("Angebotskopftext"),
                   QStringLiteral("AngebotsFusstext"), QStringLiteral("Waehrung"), QStringLiteral("InteressentenID"),
                   QStringLiteral("IAnrede"), QStringLiteral("IName1"), QStringLiteral("INamenszusatz"),
                   QStringLiteral("IStrasse"), QStringLiteral("IPlz"), QStringLiteral("IOrt"), QStringLiteral("PVorname"),
                   QStringLiteral("PName1"), QStringLiteral("Angebotsposition"), QStringLiteral("ArtikelNr"),
                   QStringLiteral("ArtikelbezKurz"), QStringLiteral("Bemerkung") }
        + kAmountColumns + kTermColumns + kFilingColumns + kClientColumns + settingsColumns());
    // The terms hang on the offer head itself, hence the alias o for termJoins further down.
    QString sql = QStringLiteral("SELECT o.AngebotsNr, o.AngebotsJahr, o.StandortID, o.DatumAnlage, o.Liefertermin, "
                                 "o.Angebotskopftext, o.AngebotsFusstext, i.InteressentenID, ian.Anrede AS IAnrede, "
                                 "i.Name1 AS IName1, i.Namenszusatz AS INamenszusatz, i.Strasse AS IStrasse, i.PLZ AS IPlz, "
                                 "i.ORT AS IOrt, i.SpracheID, i.WaehrungsID, i.DokumentenCode, "
                                 "p.Vorname AS PVorname, p.Name1 AS PName1, ")
        + termSelect()
        + QStringLiteral(" FROM Angebotskopf o"
                         " LEFT JOIN Interessenten i ON i.Mandant = o.Mandant AND i.InteressentenID = o.InteressentenID"
                         " LEFT JOIN Anreden ian ON ian.Mandant = i.Mandant AND ian.AnredeID = i.AnredeID"
                         " LEFT JOIN Personalstamm p ON p.Mandant = o.Mandant AND p.PersonalID = o.SachbearbeiterMandantID")
        + termJoins(QStringLiteral("o")) + QStringLiteral(" WHERE o.Mandant = ? AND o.AngebotsNr = ? AND o.AngebotsJahr = ?");
    // Prospect and site are added to text and parameters together, one after the other, so that
    // values and placeholders stay in step.
    QVariantList params = { mandant, p.value(QStringLiteral("AngebotsNr")), p.value(QStringLiteral("Angebotsjahr")) };
    if (!db::values::isNull(p.value(QStringLiteral("InteressentenID")))) {
        sql += QStringLiteral(" AND o.InteressentenID = ?");
        params << p.value(QStringLiteral("InteressentenID"));
    }
    if (!db::values::isNull(p.value(QStringLiteral("StandortID")))) {
        sql += QStringLiteral(" AND o.StandortID = ?");
        params << p.value(QStringLiteral("StandortID"));
    }
    const auto head = firstRow(db, sql, params);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = documentHead(
        db, mandant, QStringLiteral("rptAngebot"), h.value(QStringLiteral("SpracheID")), h.value(QStringLiteral("WaehrungsID")));
    copyTerms(v, h);
    for (const QString& c : { QStringLiteral("AngebotsNr"), QStringLiteral("AngebotsJahr"), QStringLiteral("StandortID"),
             QStringLiteral("InteressentenID") })
        v[c] = h.value(c);
    for (const QString& c : { QStringLiteral("Angebotskopftext"), QStringLiteral("AngebotsFusstext"), QStringLiteral("IAnrede"),
             QStringLiteral("IName1"), QStringLiteral("INamenszusatz"), QStringLiteral("IStrasse"), QStringLiteral("IPlz"),
             QStringLiteral("IOrt"), QStringLiteral("PVorname"), QStringLiteral("PName1") })
        v[c] = textOrNull(h.value(c));
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("Liefertermin")] = dateValue(h.value(QStringLiteral("Liefertermin")));
    // Has to be called here because copyCustomer, which does this for the customer documents, is
    // not used.
    filingCode(v, h.value(QStringLiteral("InteressentenID")), h.value(QStringLiteral("DokumentenCode")));

    // The same status limit as for order positions. The foreign article text is looked up in the
    // prospect's language, the first placeholder of the query.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Angebotsposition, p.ArtikelNr, p.Menge, p.Preis, p.PreisProeinheit, p.ust, p.Bemerkung, "
                       "art.ArtikelbezKurz, fs.FremdBezKurz, me.Mengeneinheit FROM Angebotsposition p "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr "
                       "LEFT JOIN ArtikelstammFremdSprache fs ON fs.Mandant = p.Mandant AND fs.ArtikelNr = p.ArtikelNr "
                       "AND fs.SpracheID = ? "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID "
                       "WHERE p.Mandant = ? AND p.AngebotsNr = ? AND p.AngebotsJahr = ? AND p.Verarbeitungsstatus < 200 "
                       "ORDER BY p.Angebotsposition"),
        { h.value(QStringLiteral("SpracheID")), mandant, h.value(QStringLiteral("AngebotsNr")),
            h.value(QStringLiteral("AngebotsJahr")) });
    const double skonto = num(h.value(QStringLiteral("Skonto1")));
    for (const db::Row r : positions) {
        Values row = v;
        row[QStringLiteral("Angebotsposition")] = r.value(QStringLiteral("Angebotsposition"));
        row[QStringLiteral("ArtikelNr")] = r.value(QStringLiteral("ArtikelNr"));
        row[QStringLiteral("ArtikelbezKurz")] = articleText(r, "ArtikelbezKurz", "FremdBezKurz");
        row[QStringLiteral("Bemerkung")] = textOrNull(r.value(QStringLiteral("Bemerkung")));
        // No discount is selected for offer positions, so 0 is passed and Rabatt prints as 0.
        amounts(row, num(r.value(QStringLiteral("Menge"))), num(r.value(QStringLiteral("Preis"))),
            num(r.value(QStringLiteral("PreisProeinheit")), 1.0), 0.0, num(r.value(QStringLiteral("ust"))), skonto,
            text(r.value(QStringLiteral("Mengeneinheit"))));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ packing slips and delivery notes

const QStringList kStockPlaceColumns = { QStringLiteral("Charge"), QStringLiteral("Verfalldatum"), QStringLiteral("Lager"),
    QStringLiteral("Lagerbereich"), QStringLiteral("Lagerzone"), QStringLiteral("Stellplatz"), QStringLiteral("AnbruchJN") };

// Select list and joins of the stock unit `b` of a position `p` with its place.
QString unitSelect()
{
    // Goes with unitJoins, which gives the aliases b, l, lb and lz. termSelect uses lb for another
    // table, so the two helpers cannot stand in one query. The packaging weight is selected too,
    // though copyUnit does not copy it; the delivery note reads it itself.
    return QStringLiteral("b.Charge, b.Verfalldatum, b.Stellplatz, b.AnbruchJN, b.Verpackungsgewicht, l.Lager, "
                          "lb.Lagerbereich, lz.Lagerzone");
}

// The place is found through the stock unit, so it is where the unit is booked now. An area is
// matched by warehouse and area id, a zone by warehouse, area and zone id; matching on fewer ids
// could bring in places of other warehouses and multiply the rows.
QString unitJoins(const QString& p)
{
    return QStringLiteral(" LEFT JOIN Buchungseinheiten b ON b.Mandant = %1.Mandant AND b.BuchungsID = %1.BuchungsID"
                          " LEFT JOIN Lager l ON l.Mandant = b.Mandant AND l.LagerID = b.LagerID"
                          " LEFT JOIN Lagerbereiche lb ON lb.Mandant = b.Mandant AND lb.LagerID = b.LagerID"
                          " AND lb.LagerbereichID = b.LagerbereichID"
                          " LEFT JOIN Lagerzonen lz ON lz.Mandant = b.Mandant AND lz.LagerID = b.LagerID"
                          " AND lz.LagerbereichID = b.LagerbereichID AND lz.LagerzoneID = b.LagerzoneID")
        .arg(p);
}

// Fills exactly the columns of kStockPlaceColumns. A position without a stock unit gets Null in
// them and an empty AnbruchJN.
void copyUnit(Values& row, const db::Row& r)
{
    row[QStringLiteral("Charge")] = textOrNull(r.value(QStringLiteral("Charge")));
    row[QStringLiteral("Verfalldatum")] = dateValue(r.value(QStringLiteral("Verfalldatum")));
    row[QStringLiteral("Lager")] = textOrNull(r.value(QStringLiteral("Lager")));
    row[QStringLiteral("Lagerbereich")] = textOrNull(r.value(QStringLiteral("Lagerbereich")));
    row[QStringLiteral("Lagerzone")] = textOrNull(r.value(QStringLiteral("Lagerzone")));
    row[QStringLiteral("Stellplatz")] = textOrNull(r.value(QStringLiteral("Stellplatz")));
    // "X" marks a broken pack to be used first, as the footer note explains.
    row[QStringLiteral("AnbruchJN")] = r.boolean(QStringLiteral("AnbruchJN")) ? QStringLiteral("X") : QString();
}

// 12.5 gives "12,50 kg". The result is a finished text, so a report cannot add these up; the
// delivery note therefore delivers the plain numbers as well.
QString weightText(double kg)
{
    return amountText(kg) + QStringLiteral(" kg");
}

// One row per packing slip position, with the stock unit it was taken from and that unit's place.
// There are no prices on this document, so amounts() and its columns are not used and the quantity
// columns are set one by one.
db::RowSet vkPackschein(db::Database& db, const db::Params& p)
{
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(QStringList { QStringLiteral("PackscheinNr"), QStringLiteral("PackscheinJahr"), QStringLiteral("AuftragsNr"),
                   QStringLiteral("AuftragsJahr"), QStringLiteral("StandortID"), QStringLiteral("DatumAnlage"),
                   QStringLiteral("Packscheinkopftext"), QStringLiteral("PackscheinFusstext"), QStringLiteral("AnzahlPackschein"),
                   QStringLiteral("Waehrung"), QStringLiteral("Packscheinposition"), QStringLiteral("ArtikelNr"),
                   QStringLiteral("ArtikelbezKurz"), QStringLiteral("Auftragsmenge"), QStringLiteral("Packmenge"),
                   QStringLiteral("Mengeneinheit"), QStringLiteral("ZolltarifNr"), QStringLiteral("Liefertermin"),
                   QStringLiteral("Gebinde"), QStringLiteral("Einzelgewicht"), QStringLiteral("Gewicht"),
                   QStringLiteral("Bemerkung"), QStringLiteral("NRArtikelJN"), QStringLiteral("BuchungsID") }
        + kStockPlaceColumns + kCustomerColumns + kFilingColumns + kClientColumns + settingsColumns());
    // The order is joined firmly here, unlike on the invoice: a slip whose order is missing is not
    // found, and the result is empty.
    QString sql = QStringLiteral("SELECT s.PackscheinNr, s.PackscheinJahr, s.AuftragsNr, s.AuftragsJahr, s.StandortID, "
                                 "s.DatumAnlage, a.Packscheinkopftext, a.PackscheinFusstext, ")
        + customerSelect()
        + QStringLiteral(" FROM Packscheinkopf s JOIN Auftragskopf a ON a.Mandant = s.Mandant AND a.AuftragsNr = s.AuftragsNr"
                         " AND a.AuftragsJahr = s.AuftragsJahr")
        + customerJoins(QStringLiteral("a"))
        + QStringLiteral(" WHERE s.Mandant = ? AND s.PackscheinNr = ? AND s.PackscheinJahr = ?");
    QVariantList params = { mandant, p.value(QStringLiteral("PackscheinNr")), p.value(QStringLiteral("Packscheinjahr")) };
    // The customer is checked on the order, the site on the slip itself, since the customer is
    // reached through the order.
    if (!db::values::isNull(p.value(QStringLiteral("KundenID")))) {
        sql += QStringLiteral(" AND a.KundenID = ?");
        params << p.value(QStringLiteral("KundenID"));
    }
    if (!db::values::isNull(p.value(QStringLiteral("StandortID")))) {
        sql += QStringLiteral(" AND s.StandortID = ?");
        params << p.value(QStringLiteral("StandortID"));
    }
    const auto head = firstRow(db, sql, params);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = documentHead(db, mandant, QStringLiteral("rptPackschein"), h.value(QStringLiteral("KSpracheID")),
        h.value(QStringLiteral("KWaehrungsID")));
    // The goods go to the address in the delivery columns, so these are filled from the customer
    // when the order names no delivery address.
    copyCustomer(v, h, true);
    for (const QString& c : { QStringLiteral("PackscheinNr"), QStringLiteral("PackscheinJahr"), QStringLiteral("AuftragsNr"),
             QStringLiteral("AuftragsJahr"), QStringLiteral("StandortID") })
        v[c] = h.value(c);
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("Packscheinkopftext")] = textOrNull(h.value(QStringLiteral("Packscheinkopftext")));
    v[QStringLiteral("PackscheinFusstext")] = textOrNull(h.value(QStringLiteral("PackscheinFusstext")));
    v[QStringLiteral("AnzahlPackschein")]
        = h.isNull(QStringLiteral("AnzahlPackschein")) ? QVariant(1) : QVariant(h.integer(QStringLiteral("AnzahlPackschein")));

    // Tariff number, remark and container come from the order position, the unit from the article.
    // Language comes first among the parameters because its placeholder stands in a join ahead of
    // the WHERE clause.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Packscheinposition, p.ArtikelNr, p.NRArtikelJN, p.Liefertermin, p.Auftragsmenge, p.Packmenge, "
                       "p.BuchungsID, ap.ZolltarifNr, ap.Bemerkung, art.ArtikelbezKurz, art.ZolltarifNr AS ArtikelZolltarifNr, "
                       "art.Gewicht AS ArtikelGewicht, fs.FremdBezKurz, me.Mengeneinheit, g.Gebinde, ")
            + unitSelect()
            + QStringLiteral(
                " FROM Packscheinposition p"
                " LEFT JOIN Auftragsposition ap ON ap.Mandant = p.Mandant AND ap.AuftragsNr = p.AuftragsNr"
                " AND ap.AuftragsJahr = p.AuftragsJahr AND ap.Auftragsposition = p.Auftragsposition"
                " LEFT JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr"
                " LEFT JOIN ArtikelstammFremdSprache fs ON fs.Mandant = p.Mandant AND fs.ArtikelNr = p.ArtikelNr"
                " AND fs.SpracheID = ?"
                " LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID"
                " LEFT JOIN Gebinde g ON g.Mandant = ap.Mandant AND g.GebindeID = ap.GebindeID")
            + unitJoins(QStringLiteral("p"))
            + QStringLiteral(
                " WHERE p.Mandant = ? AND p.PackscheinNr = ? AND p.PackscheinJahr = ? ORDER BY p.Packscheinposition"),
        { h.value(QStringLiteral("KSpracheID")), mandant, h.value(QStringLiteral("PackscheinNr")),
            h.value(QStringLiteral("PackscheinJahr")) });
    for (const db::Row r : positions) {
        Values row = v;
        row[QStringLiteral("Packscheinposition")] = r.value(QStringLiteral("Packscheinposition"));
        row[QStringLiteral("ArtikelNr")] = r.value(QStringLiteral("ArtikelNr"));
        row[QStringLiteral("ArtikelbezKurz")] = articleText(r, "ArtikelbezKurz", "FremdBezKurz");
        row[QStringLiteral("NRArtikelJN")] = r.boolean(QStringLiteral("NRArtikelJN"));
        row[QStringLiteral("BuchungsID")] = r.value(QStringLiteral("BuchungsID"));
        const double packed = num(r.value(QStringLiteral("Packmenge")));
        const double single = num(r.value(QStringLiteral("ArtikelGewicht")));
        row[QStringLiteral("Auftragsmenge")] = num(r.value(QStringLiteral("Auftragsmenge")));
        row[QStringLiteral("Packmenge")] = packed;
        row[QStringLiteral("Mengeneinheit")] = textOrNull(r.value(QStringLiteral("Mengeneinheit")));
        const QString tariff = text(r.value(QStringLiteral("ZolltarifNr")));
        row[QStringLiteral("ZolltarifNr")] = tariff.isEmpty() ? text(r.value(QStringLiteral("ArtikelZolltarifNr"))) : tariff;
        row[QStringLiteral("Liefertermin")] = dateValue(r.value(QStringLiteral("Liefertermin")));
        row[QStringLiteral("Gebinde")] = textOrNull(r.value(QStringLiteral("Gebinde")));
        row[QStringLiteral("Einzelgewicht")] = single;
        // Quantity times the article's weight per unit: 12 pieces of 2.5 give 30. Packaging is not
        // included, and a missing article weight counts as 0.
        row[QStringLiteral("Gewicht")] = packed * single;
        row[QStringLiteral("Bemerkung")] = textOrNull(r.value(QStringLiteral("Bemerkung")));
        // The unit columns are read from the same row, because unitSelect() is part of the
        // position query.
        copyUnit(row, r);
        out.add(row);
    }
    return out.take();
}

// One row per delivery position, with weights as printable text and as plain numbers. The customer
// is reached in two steps, from the delivery note to its packing slip and from there to the order.
db::RowSet vkLieferschein(db::Database& db, const db::Params& p)
{
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(QStringList { QStringLiteral("LieferscheinNr"), QStringLiteral("LieferscheinJahr"), QStringLiteral("PackscheinNr"),
                   QStringLiteral("PackscheinJahr"), QStringLiteral("AuftragsNr"), QStringLiteral("AuftragsJahr"),
                   QStringLiteral("Standort"), QStringLiteral("DatumAnlage"), QStringLiteral("Lieferscheinkopftext"),
                   QStringLiteral("LieferscheinFusstext"), QStringLiteral("AnzahlLieferschein"), QStringLiteral("Waehrung"),
                   QStringLiteral("Lieferscheinposition"), QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelbezKurz"),
                   QStringLiteral("Liefermenge"), QStringLiteral("Mengeneinheit"), QStringLiteral("ZolltarifNr"),
                   QStringLiteral("Liefertermin"), QStringLiteral("Einzelgewicht"), QStringLiteral("Verpackungsgewicht"),
                   QStringLiteral("Gewicht"), QStringLiteral("GesamtgewichtPackmittel"), QStringLiteral("GwichtOhneME"),
                   QStringLiteral("GesamtgewichtPackmittelOhneME"), QStringLiteral("Satzbau"), QStringLiteral("NRArtikelJN"),
                   QStringLiteral("BuchungsID") }
        + kStockPlaceColumns + kCustomerColumns + kFilingColumns + kClientColumns + settingsColumns());
    // Both steps are firm joins, so a note whose slip or order is missing gives no rows. The head
    // is found by number and year alone; customer and site are not asked for.
    const auto head = firstRow(db,
        QStringLiteral("SELECT d.LieferscheinNr, d.LieferscheinJahr, d.PackscheinNr, d.PackscheinJahr, d.Standort, "
                       "d.DatumAnlage, s.AuftragsNr, s.AuftragsJahr, a.Lieferscheinkopftext, a.LieferscheinFusstext, ")
            + customerSelect()
            + QStringLiteral(" FROM Lieferscheinkopf d JOIN Packscheinkopf s ON s.Mandant = d.Mandant"
                             " AND s.PackscheinNr = d.PackscheinNr AND s.PackscheinJahr = d.PackscheinJahr"
                             " JOIN Auftragskopf a ON a.Mandant = s.Mandant AND a.AuftragsNr = s.AuftragsNr"
                             " AND a.AuftragsJahr = s.AuftragsJahr")
            + customerJoins(QStringLiteral("a"))
            + QStringLiteral(" WHERE d.Mandant = ? AND d.LieferscheinNr = ? AND d.LieferscheinJahr = ?"),
        { mandant, p.value(QStringLiteral("LieferscheinNr")), p.value(QStringLiteral("Lieferscheinjahr")) });
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = documentHead(db, mandant, QStringLiteral("rptLieferschein"), h.value(QStringLiteral("KSpracheID")),
        h.value(QStringLiteral("KWaehrungsID")));
    // As on the packing slip, the recipient stands in the delivery columns and falls back to the
    // customer's own address.
    copyCustomer(v, h, true);
    for (const QString& c : { QStringLiteral("LieferscheinNr"), QStringLiteral("LieferscheinJahr"),
             QStringLiteral("PackscheinNr"), QStringLiteral("PackscheinJahr"), QStringLiteral("AuftragsNr"),
             QStringLiteral("AuftragsJahr"), QStringLiteral("Standort") })
        v[c] = h.value(c);
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("Lieferscheinkopftext")] = textOrNull(h.value(QStringLiteral("Lieferscheinkopftext")));
    v[QStringLiteral("LieferscheinFusstext")] = textOrNull(h.value(QStringLiteral("LieferscheinFusstext")));
    v[QStringLiteral("AnzahlLieferschein")] = h.isNull(QStringLiteral("AnzahlLieferschein"))
        ? QVariant(1)
        : QVariant(h.integer(QStringLiteral("AnzahlLieferschein")));

    // The order position is found by way of the packing slip position. It supplies the tariff
    // number here; the safety text Satzbau comes from the article's own safety entry and stays
    // Null when there is none.
    const db::RowSet positions = db.query(
        QStringLiteral(
            "SELECT p.Lieferscheinposition, p.ArtikelNr, p.NRArtikelJN, p.Liefertermin, p.Liefermenge, p.BuchungsID, "
            "ap.ZolltarifNr, art.ArtikelbezKurz, art.ZolltarifNr AS ArtikelZolltarifNr, art.Gewicht AS ArtikelGewicht, "
            "fs.FremdBezKurz, me.Mengeneinheit, me.UmrechnungsfaktorKG, si.Satzbau, ")
            + unitSelect()
            + QStringLiteral(
                " FROM Lieferscheinposition p"
                " LEFT JOIN Packscheinposition sp ON sp.Mandant = p.Mandant AND sp.PackscheinNr = p.PackscheinNr"
                " AND sp.PackscheinJahr = p.PackscheinJahr AND sp.Packscheinposition = p.Packscheinposition"
                " LEFT JOIN Auftragsposition ap ON ap.Mandant = sp.Mandant AND ap.AuftragsNr = sp.AuftragsNr"
                " AND ap.AuftragsJahr = sp.AuftragsJahr AND ap.Auftragsposition = sp.Auftragsposition"
                " LEFT JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr"
                " LEFT JOIN ArtikelstammFremdSprache fs ON fs.Mandant = p.Mandant AND fs.ArtikelNr = p.ArtikelNr"
                " AND fs.SpracheID = ?"
                " LEFT JOIN ArtikelstammSicherheit si ON si.Mandant = p.Mandant AND si.ArtikelNr = p.ArtikelNr"
                " LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID")
            + unitJoins(QStringLiteral("p"))
            + QStringLiteral(" WHERE p.Mandant = ? AND p.LieferscheinNr = ? AND p.LieferscheinJahr = ?"
                             " ORDER BY p.Lieferscheinposition"),
        { h.value(QStringLiteral("KSpracheID")), mandant, h.value(QStringLiteral("LieferscheinNr")),
            h.value(QStringLiteral("LieferscheinJahr")) });
    for (const db::Row r : positions) {
        Values row = v;
        row[QStringLiteral("Lieferscheinposition")] = r.value(QStringLiteral("Lieferscheinposition"));
        row[QStringLiteral("ArtikelNr")] = r.value(QStringLiteral("ArtikelNr"));
        row[QStringLiteral("ArtikelbezKurz")] = articleText(r, "ArtikelbezKurz", "FremdBezKurz");
        row[QStringLiteral("NRArtikelJN")] = r.boolean(QStringLiteral("NRArtikelJN"));
        row[QStringLiteral("BuchungsID")] = r.value(QStringLiteral("BuchungsID"));
        const double qty = num(r.value(QStringLiteral("Liefermenge")));
        const double single = num(r.value(QStringLiteral("ArtikelGewicht")));
        // Taken from the stock unit the goods came from. It counts once per position, not per
        // piece.
        const double packaging = num(r.value(QStringLiteral("Verpackungsgewicht")));
        // Net weight: the quantity in kilograms through its unit's factor; without one, the
        // article's weight per unit.
        const QVariant factor = r.value(QStringLiteral("UmrechnungsfaktorKG"));
        // Example: quantity 10, factor 1, article weight 1.2 and packaging 3. Net is 10 * 1 = 10;
        // gross is 10 * 1.2 + 3 = 15. With the factor Null, net would be 10 * 1.2 = 12.
        const double net = db::values::isNull(factor) ? qty * single : qty * num(factor);
        // Uses the article's weight even when the net weight went through the unit's factor, so
        // the difference between the two is not always just the packaging.
        const double gross = qty * single + packaging;
        row[QStringLiteral("Liefermenge")] = qty;
        row[QStringLiteral("Mengeneinheit")] = textOrNull(r.value(QStringLiteral("Mengeneinheit")));
        const QString tariff = text(r.value(QStringLiteral("ZolltarifNr")));
        row[QStringLiteral("ZolltarifNr")] = tariff.isEmpty() ? text(r.value(QStringLiteral("ArtikelZolltarifNr"))) : tariff;
        row[QStringLiteral("Liefertermin")] = dateValue(r.value(QStringLiteral("Liefertermin")));
        row[QStringLiteral("Einzelgewicht")] = single;
        row[QStringLiteral("Verpackungsgewicht")] = packaging;
        // Gewicht carries the gross weight and GesamtgewichtPackmittel the net weight, whatever
        // the names suggest. The two columns ending in OhneME hold the same values as numbers.
        row[QStringLiteral("Gewicht")] = weightText(gross);
        row[QStringLiteral("GesamtgewichtPackmittel")] = weightText(net);
        row[QStringLiteral("GwichtOhneME")] = gross;
        row[QStringLiteral("GesamtgewichtPackmittelOhneME")] = net;
        row[QStringLiteral("Satzbau")] = textOrNull(r.value(QStringLiteral("Satzbau")));
        copyUnit(row, r);
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ dunning letters

db::RowSet vkMahnungen(db::Database& db, const db::Params& p)
{
    // This command's parameter is called Mandant, not MandantID. It prints the letter for one
    // invoice at one dunning level, and its rows are the paragraphs of the letter, not invoice
    // positions.
    const qint64 mandant = p.integer(QStringLiteral("Mandant"));
    // DatumAnlage is the date of the dunning entry; the date of the invoice has its own column,
    // RechnungsDatum.
    Result out(QStringList { QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"), QStringLiteral("AuftragsNr"),
                   QStringLiteral("AuftragsJahr"), QStringLiteral("Standort"), QStringLiteral("MahnstufeID"),
                   QStringLiteral("Mahnstufe"), QStringLiteral("Mahngebuehr"), QStringLiteral("DatumAnlage"),
                   QStringLiteral("ZahlbarBis"), QStringLiteral("RechnungsDatum"), QStringLiteral("Rechnungsbetrag"),
                   QStringLiteral("Buchungsbetrag"), QStringLiteral("OffenerBetrag"), QStringLiteral("Waehrung"),
                   QStringLiteral("Beschreibung") }
        + kCustomerColumns + kFilingColumns + kClientColumns + settingsColumns());
    // The entry is identified by site, invoice number, year and level together. The invoice must
    // exist, while level text and order may be missing.
    const auto head = firstRow(db,
        QStringLiteral("SELECT n.Standort, n.MahnstufeID, n.RechnungsNr, n.RechnungsJahr, n.DatumAnlage, "
                       "ms.Mahnstufe, ms.Beschreibung, ms.Nachfrist, ms.Mahngebuehr, r.DatumAnlage AS RechnungsDatum, "
                       "r.Buchungsbetrag, r.AuftragsNr, r.AuftragsJahr, ")
            + customerSelect()
            + QStringLiteral(" FROM Mahnungen n JOIN VKRechnungskopf r ON r.Mandant = n.Mandant AND r.RechnungsNr = n.RechnungsNr"
                             " AND r.RechnungsJahr = n.RechnungsJahr"
                             " LEFT JOIN Mahnstufen ms ON ms.Mandant = n.Mandant AND ms.MahnstufeID = n.MahnstufeID"
                             " LEFT JOIN Auftragskopf a ON a.Mandant = r.Mandant AND a.AuftragsNr = r.AuftragsNr"
                             " AND a.AuftragsJahr = r.AuftragsJahr")
            + customerJoins(QStringLiteral("a"))
            + QStringLiteral(" WHERE n.Mandant = ? AND n.Standort = ? AND n.RechnungsNr = ? AND n.RechnungsJahr = ?"
                             " AND n.MahnstufeID = ?"),
        { mandant, p.value(QStringLiteral("Standort")), p.value(QStringLiteral("RechnungsNr")),
            p.value(QStringLiteral("RechnungsJahr")), p.value(QStringLiteral("MahnstufeID")) });
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = documentHead(db, mandant, QStringLiteral("rptVKMahnung"), h.value(QStringLiteral("KSpracheID")),
        h.value(QStringLiteral("KWaehrungsID")));
    copyCustomer(v, h, false);
    for (const QString& c : { QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"), QStringLiteral("AuftragsNr"),
             QStringLiteral("AuftragsJahr"), QStringLiteral("Standort"), QStringLiteral("MahnstufeID") })
        v[c] = h.value(c);
    v[QStringLiteral("Mahnstufe")] = textOrNull(h.value(QStringLiteral("Mahnstufe")));
    v[QStringLiteral("Mahngebuehr")] = num(h.value(QStringLiteral("Mahngebuehr")));
    // Kept as a date because the days of grace are added to it; the column itself goes through
    // dateValue.
    const QDateTime dunned = db::values::date(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    // A letter dated 3 May with 14 days of grace is payable by 17 May. Without a valid date there
    // is no due date either, and the column stays Null.
    v[QStringLiteral("ZahlbarBis")]
        = dunned.isValid() ? QVariant(dunned.addDays(db::values::integer(h.value(QStringLiteral("Nachfrist"))))) : QVariant();
    v[QStringLiteral("RechnungsDatum")] = dateValue(h.value(QStringLiteral("RechnungsDatum")));
    // The invoice total as it was printed (sum of the rounded position amounts), what was paid
    // and what is open.
    double total = 0;
    // No invoice total is read from the head; it is worked out again from the positions. The query
    // selects just what amounts() needs, with the discount taken from the order position, as in
    // vkRechnung.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Menge, p.Preis, p.PreisProeinheit, p.ust, p.NRArtikelJN, ap.Rabatt FROM VKRechnungsposition p "
                       "LEFT JOIN Auftragsposition ap ON ap.Mandant = p.Mandant AND ap.AuftragsNr = p.AuftragsNr "
                       "AND ap.AuftragsJahr = p.AuftragsJahr AND ap.Auftragsposition = p.Auftragsposition "
                       "WHERE p.Mandant = ? AND p.RechnungsNr = ? AND p.RechnungsJahr = ?"),
        { mandant, h.value(QStringLiteral("RechnungsNr")), h.value(QStringLiteral("RechnungsJahr")) });
    for (const db::Row r : positions) {
        Values a;
        // The map is scratch space: BruttoPreis is read from it and the rest is dropped. Cash
        // discount and unit therefore do not matter and are passed as 0 and empty. Going through
        // amounts() gives the same rounded figures as on the printed invoice.
        amounts(a, num(r.value(QStringLiteral("Menge"))), num(r.value(QStringLiteral("Preis"))),
            num(r.value(QStringLiteral("PreisProeinheit")), 1.0),
            r.boolean(QStringLiteral("NRArtikelJN")) ? 0.0 : num(r.value(QStringLiteral("Rabatt"))),
            num(r.value(QStringLiteral("ust"))), 0.0, QString());
        total += num(a.value(QStringLiteral("BruttoPreis")));
    }
    const double paid = num(h.value(QStringLiteral("Buchungsbetrag")));
    // The summands are whole cents, but adding them as doubles can leave a tiny remainder, which
    // is rounded off here.
    v[QStringLiteral("Rechnungsbetrag")] = cents(total);
    v[QStringLiteral("Buchungsbetrag")] = paid;
    // Total 119.00 and 50.00 paid leave 69.00. If more was paid than charged, the result is
    // negative.
    v[QStringLiteral("OffenerBetrag")] = cents(total - paid);
    // The letter text of the dunning level, one row per paragraph.
    const QStringList paragraphs = text(h.value(QStringLiteral("Beschreibung"))).split(QLatin1Char('\n'));
    // Notes whether a paragraph was written, which decides about the row below.
    bool any = false;
    for (const QString& paragraph : paragraphs) {
        const QString t = paragraph.trimmed();
        if (t.isEmpty())
            continue;
        Values row = v;
        row[QStringLiteral("Beschreibung")] = t;
        out.add(row);
        any = true;
    }
    // A level without text still gets one row with an empty paragraph. Otherwise the result would
    // be empty, and the letter with its amounts could not be printed.
    if (!any) {
        Values row = v;
        row[QStringLiteral("Beschreibung")] = QString();
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ commission statements

db::RowSet vkProvision(db::Database& db, const db::Params& p)
{
    // There is no head table for a statement: it is the set of commission entries of one
    // representative whose orders fall in the period. The head values are taken from the first of
    // these rows.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(QStringList { QStringLiteral("AussendienstID"), QStringLiteral("AName1"), QStringLiteral("AVorname"),
                   QStringLiteral("AStrasse"), QStringLiteral("APlz"), QStringLiteral("AOrt"), QStringLiteral("AuftragsNr"),
                   QStringLiteral("AuftragsJahr"), QStringLiteral("AuftragsJahrNr"), QStringLiteral("KundenID"),
                   QStringLiteral("DatumAnlage"), QStringLiteral("AuftragsBetrag"), QStringLiteral("BruttoJN"),
                   QStringLiteral("NettoJN"), QStringLiteral("Provisionssatz"), QStringLiteral("Provisionsbetrag"),
                   QStringLiteral("Waehrung") }
        + kFilingColumns + kClientColumns + settingsColumns());
    // A missing limit is replaced by a date far outside, so the query needs no variant without it.
    QDateTime from = p.date(QStringLiteral("AuftragsDatumVon"));
    QDateTime to = p.date(QStringLiteral("AuftragsDatumBis"));
    if (!from.isValid())
        from = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    // The end date counts as a whole day.
    to = to.isValid() ? QDateTime(to.date().addDays(1), QTime(0, 0)) : QDateTime(QDate(9999, 1, 1), QTime(0, 0));
    // The period is compared with the creation date of the order, while the printed DatumAnlage is
    // that of the commission entry, so a printed date may lie outside the period. The end is
    // exclusive, in line with the day added above.
    const db::RowSet rows = db.query(
        QStringLiteral("SELECT ap.AussendienstID, ap.KundenID, ap.AuftragsNr, ap.AuftragsJahr, ap.Auftragsbetrag, "
                       "ap.ProvisionsSatz, ap.Provisionsbetrag, ap.BruttoJN, ap.NettoJN, ap.DatumAnlage, "
                       "ad.Name1, ad.Vorname, ad.Strasse, ad.PLZ, ad.ORT, ad.SpracheID, k.WaehrungsID, k.DokumentenCode "
                       "FROM AussendienstProvisionen ap "
                       "JOIN Auftragskopf a ON a.Mandant = ap.Mandant AND a.AuftragsNr = ap.AuftragsNr "
                       "AND a.AuftragsJahr = ap.AuftragsJahr "
                       "JOIN Aussendienst ad ON ad.Mandant = ap.Mandant AND ad.AussendienstID = ap.AussendienstID "
                       "LEFT JOIN Kunden k ON k.Mandant = ap.Mandant AND k.KundenID = ap.KundenID "
                       "WHERE ap.Mandant = ? AND ap.AussendienstID = ? AND a.DatumAnlage >= ? AND a.DatumAnlage < ? "
                       "ORDER BY ap.AuftragsJahr, ap.AuftragsNr, ap.KundenID"),
        { mandant, p.value(QStringLiteral("AussendienstID")), from, to });
    if (rows.isEmpty())
        return out.take();
    const db::Row first = rows.first();
    // The language is the representative's. No currency is passed, so the statement uses the
    // client company's.
    Values v = documentHead(db, mandant, QStringLiteral("rptVKProvision"), first.value(QStringLiteral("SpracheID")), QVariant());
    v[QStringLiteral("AussendienstID")] = first.value(QStringLiteral("AussendienstID"));
    v[QStringLiteral("AName1")] = textOrNull(first.value(QStringLiteral("Name1")));
    v[QStringLiteral("AVorname")] = textOrNull(first.value(QStringLiteral("Vorname")));
    v[QStringLiteral("AStrasse")] = textOrNull(first.value(QStringLiteral("Strasse")));
    v[QStringLiteral("APlz")] = textOrNull(first.value(QStringLiteral("PLZ")));
    v[QStringLiteral("AOrt")] = textOrNull(first.value(QStringLiteral("ORT")));
    // The statement is filed under the representative, not a customer.
    filingCode(v, first.value(QStringLiteral("AussendienstID")), QVariant());
    for (const db::Row r : rows) {
        Values row = v;
        row[QStringLiteral("AuftragsNr")] = r.value(QStringLiteral("AuftragsNr"));
        row[QStringLiteral("AuftragsJahr")] = r.value(QStringLiteral("AuftragsJahr"));
        // Year and number as one text, for example "2025-17", beside the two single columns.
        row[QStringLiteral("AuftragsJahrNr")]
            = yearNumber(r.value(QStringLiteral("AuftragsJahr")), r.value(QStringLiteral("AuftragsNr")));
        row[QStringLiteral("KundenID")] = r.value(QStringLiteral("KundenID"));
        row[QStringLiteral("DatumAnlage")] = dateValue(r.value(QStringLiteral("DatumAnlage")));
        // The order amount is passed on as stored; the commission further down is rounded to the
        // cent.
        row[QStringLiteral("AuftragsBetrag")] = num(r.value(QStringLiteral("Auftragsbetrag")));
        // The two flags are delivered as "X" or empty text, not as booleans, so the report can
        // print them as a mark in a column.
        row[QStringLiteral("BruttoJN")] = r.boolean(QStringLiteral("BruttoJN")) ? QStringLiteral("X") : QString();
        row[QStringLiteral("NettoJN")] = r.boolean(QStringLiteral("NettoJN")) ? QStringLiteral("X") : QString();
        row[QStringLiteral("Provisionssatz")] = num(r.value(QStringLiteral("ProvisionsSatz")));
        row[QStringLiteral("Provisionsbetrag")] = cents(num(r.value(QStringLiteral("Provisionsbetrag"))));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ purchase orders

// The supplier's number as the filing code when it is a number (supplier keys are typed text).
QVariant supplierCode(const QVariant& supplier)
{
    // "123" and "00123" both give 123, while a key such as "A12" gives 0. A supplier without a
    // document code whose key is not a number is therefore filed under "0".
    bool ok = false;
    const qint64 n = text(supplier).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(0);
}

db::RowSet bestellung(db::Database& db, const db::Params& p)
{
    // The order document sent to a supplier. Supplier address, language, currency and number of
    // copies come from the supplier, the delivery address from the order or its site.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(
        QStringList { QStringLiteral("BestellNr"), QStringLiteral("Bestelljahr"), QStringLiteral("StandortID"),
            QStringLiteral("LieferantID"), QStringLiteral("DatumAnlage"), QStringLiteral("Kopftext"), QStringLiteral("Fusstext"),
            QStringLiteral("Waehrung"), QStringLiteral("AnzahlBestellung"), QStringLiteral("LAnrede"), QStringLiteral("LName1"),
            QStringLiteral("LNamenszusatz"), QStringLiteral("LStrasse"), QStringLiteral("LPLZ"), QStringLiteral("LOrt"),
            QStringLiteral("MLName1"), QStringLiteral("MLStrasse"), QStringLiteral("MLPlz"), QStringLiteral("MLOrt"),
            QStringLiteral("Bestellposition"), QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelbezKurz"),
            QStringLiteral("ArtikelNrLieferant"), QStringLiteral("ZolltarifNr"), QStringLiteral("ChargeEigene"),
            QStringLiteral("ChargeLieferant"), QStringLiteral("Lager"), QStringLiteral("Lieferdatum"),
            QStringLiteral("Bemerkungen") }
        + kAmountColumns + kTermColumns + kFilingColumns + kClientColumns + settingsColumns());
    // Columns of the supplier's salutation, the delivery address and the site would clash by name,
    // so they get the prefixes L, La and St. They are sorted into the ML columns further down.
    QString sql = QStringLiteral("SELECT o.BestellNr, o.Bestelljahr, o.StandortID, o.LieferantID, o.DatumAnlage, o.Kopftext, "
                                 "o.Fusstext, o.Lieferdatum AS KopfLieferdatum, l.Name1 AS LName1, "
                                 "l.Namenszusatz AS LNamenszusatz, l.Strasse AS LStrasse, l.PLZ AS LPLZ, l.ORT AS LOrt, "
                                 "l.SpracheID, l.WaehrungsID, l.DokumentenCode, l.AnzahlBestellung, lan.Anrede AS LAnrede, "
                                 "la.Name1 AS LaName1, la.Strasse AS LaStrasse, la.PLZ AS LaPLZ, la.ORT AS LaORT, "
                                 "st.Name1 AS StName1, st.Strasse AS StStrasse, st.PLZ AS StPLZ, st.ORT AS StORT, ")
        + termSelect()
        + QStringLiteral(" FROM Bestellkopf o"
                         " LEFT JOIN Lieferanten l ON l.Mandant = o.Mandant AND l.LieferantID = o.LieferantID"
                         " LEFT JOIN Anreden lan ON lan.Mandant = l.Mandant AND lan.AnredeID = l.AnredeID"
                         " LEFT JOIN Lieferadressen la ON la.Mandant = o.Mandant AND la.LieferadressID = o.LieferadresseID"
                         " LEFT JOIN Standorte st ON st.Mandant = o.Mandant AND st.StandortID = o.StandortID")
        + termJoins(QStringLiteral("o")) + QStringLiteral(" WHERE o.Mandant = ? AND o.BestellNr = ? AND o.Bestelljahr = ?");
    QVariantList params = { mandant, p.value(QStringLiteral("BestellNr")), p.value(QStringLiteral("Bestelljahr")) };
    // The supplier key is text, so it is given when it is not blank, and it is bound trimmed. The
    // site is a number and is tested for Null.
    if (!text(p.value(QStringLiteral("LieferantID"))).isEmpty()) {
        sql += QStringLiteral(" AND o.LieferantID = ?");
        params << text(p.value(QStringLiteral("LieferantID")));
    }
    if (!db::values::isNull(p.value(QStringLiteral("StandortID")))) {
        sql += QStringLiteral(" AND o.StandortID = ?");
        params << p.value(QStringLiteral("StandortID"));
    }
    const auto head = firstRow(db, sql, params);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = documentHead(db, mandant, QStringLiteral("rptBestellung"), h.value(QStringLiteral("SpracheID")),
        h.value(QStringLiteral("WaehrungsID")));
    copyTerms(v, h);
    for (const QString& c : { QStringLiteral("BestellNr"), QStringLiteral("Bestelljahr"), QStringLiteral("StandortID") })
        v[c] = h.value(c);
    for (const QString& c : { QStringLiteral("LieferantID"), QStringLiteral("Kopftext"), QStringLiteral("Fusstext"),
             QStringLiteral("LAnrede"), QStringLiteral("LName1"), QStringLiteral("LNamenszusatz"), QStringLiteral("LStrasse"),
             QStringLiteral("LPLZ"), QStringLiteral("LOrt") })
        v[c] = textOrNull(h.value(c));
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    // The number of copies kept with the supplier, or 1 if there is none.
    v[QStringLiteral("AnzahlBestellung")]
        = h.isNull(QStringLiteral("AnzahlBestellung")) ? QVariant(1) : QVariant(h.integer(QStringLiteral("AnzahlBestellung")));
    // The goods go to the order's own delivery address, or to its site when it names none.
    const bool own = !h.isNull(QStringLiteral("LaName1"));
    v[QStringLiteral("MLName1")] = textOrNull(h.value(own ? QStringLiteral("LaName1") : QStringLiteral("StName1")));
    v[QStringLiteral("MLStrasse")] = textOrNull(h.value(own ? QStringLiteral("LaStrasse") : QStringLiteral("StStrasse")));
    v[QStringLiteral("MLPlz")] = textOrNull(h.value(own ? QStringLiteral("LaPLZ") : QStringLiteral("StPLZ")));
    v[QStringLiteral("MLOrt")] = textOrNull(h.value(own ? QStringLiteral("LaORT") : QStringLiteral("StORT")));
    filingCode(v, supplierCode(h.value(QStringLiteral("LieferantID"))), h.value(QStringLiteral("DokumentenCode")));

    // No language table is joined: articles appear with their own text, and the supplier's article
    // number is printed beside it. Positions with a status of 200 or more, or with none, are left
    // out.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Bestellposition, p.ArtikelNr, p.ArtikelNrLieferant, p.Menge, p.Preis, p.PreisProeinheit, "
                       "p.ust, p.Rabatt, p.ZolltarifNr, p.ChargeEigene, p.ChargeLieferant, p.Lieferdatum, p.Bemerkungen, "
                       "art.ArtikelbezKurz, art.ZolltarifNr AS ArtikelZolltarifNr, me.Mengeneinheit, lg.Lager "
                       "FROM Bestellposition p "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = p.Mandant AND me.MengeneinheitID = p.MengeneinheitID "
                       "LEFT JOIN Lager lg ON lg.Mandant = p.Mandant AND lg.LagerID = p.LagerID "
                       "WHERE p.Mandant = ? AND p.BestellNr = ? AND p.Bestelljahr = ? AND p.Verarbeitungsstatus < 200 "
                       "ORDER BY p.Bestellposition"),
        { mandant, h.value(QStringLiteral("BestellNr")), h.value(QStringLiteral("Bestelljahr")) });
    const double skonto = num(h.value(QStringLiteral("Skonto1")));
    for (const db::Row r : positions) {
        Values row = v;
        row[QStringLiteral("Bestellposition")] = r.value(QStringLiteral("Bestellposition"));
        row[QStringLiteral("ArtikelNr")] = r.value(QStringLiteral("ArtikelNr"));
        row[QStringLiteral("ArtikelbezKurz")] = textOrNull(r.value(QStringLiteral("ArtikelbezKurz")));
        for (const QString& c : { QStringLiteral("ArtikelNrLieferant"), QStringLiteral("ChargeEigene"),
                 QStringLiteral("ChargeLieferant"), QStringLiteral("Lager"), QStringLiteral("Bemerkungen") })
            row[c] = textOrNull(r.value(c));
        const QString tariff = text(r.value(QStringLiteral("ZolltarifNr")));
        row[QStringLiteral("ZolltarifNr")] = tariff.isEmpty() ? text(r.value(QStringLiteral("ArtikelZolltarifNr"))) : tariff;
        // A position without its own delivery date takes that of the order head.
        const QVariant date = r.isNull(QStringLiteral("Lieferdatum")) ? h.value(QStringLiteral("KopfLieferdatum"))
                                                                      : r.value(QStringLiteral("Lieferdatum"));
        row[QStringLiteral("Lieferdatum")] = dateValue(date);
        // The discount is that of the purchase order position; the cash discount comes from the
        // order's terms.
        amounts(row, num(r.value(QStringLiteral("Menge"))), num(r.value(QStringLiteral("Preis"))),
            num(r.value(QStringLiteral("PreisProeinheit")), 1.0), num(r.value(QStringLiteral("Rabatt"))),
            num(r.value(QStringLiteral("ust"))), skonto, text(r.value(QStringLiteral("Mengeneinheit"))));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ supplier invoices and credit notes

db::RowSet ekRechnung(db::Database& db, const db::Params& p, bool credit)
{
    // Used by two procedures. `credit` chooses the report whose print settings are delivered; the
    // GutschriftJN column is read from the head, and the flag takes no part in the search.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(QStringList { QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"), QStringLiteral("StandortID"),
                   QStringLiteral("LieferantID"), QStringLiteral("RechnungsNrLieferant"), QStringLiteral("GutschriftJN"),
                   QStringLiteral("DatumAnlage"), QStringLiteral("DatumBuchung"), QStringLiteral("DatumFaelligkeit"),
                   QStringLiteral("Waehrung"), QStringLiteral("LName1"), QStringLiteral("LStrasse"), QStringLiteral("LPLZ"),
                   QStringLiteral("LOrt"), QStringLiteral("RGNr"), QStringLiteral("BNr"), QStringLiteral("Rechnungsposition"),
                   QStringLiteral("BestellNr"), QStringLiteral("Bestelljahr"), QStringLiteral("Bestellposition"),
                   QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelbezKurz"), QStringLiteral("RechnungsMenge"),
                   QStringLiteral("BestellPreis"), QStringLiteral("Bemerkungen") }
        + kAmountColumns + kTermColumns + kFilingColumns + kClientColumns + settingsColumns());
    // The payment terms are joined by hand because the other terms do not exist on this head. The
    // remaining columns of kTermColumns are declared all the same and stay Null.
    QString sql = QStringLiteral("SELECT r.RechnungsNr, r.RechnungsJahr, r.StandortID, r.LieferantID, r.RechnungsNrLieferant, "
                                 "r.GutschriftJN, r.DatumAnlage, r.DatumBuchung, r.DatumFaelligkeit, l.Name1 AS LName1, "
                                 "l.Strasse AS LStrasse, l.PLZ AS LPLZ, l.ORT AS LOrt, l.SpracheID, l.WaehrungsID, "
                                 "l.DokumentenCode, zb.Zahlungsbedingung, zb.Skonto1, zb.Skontotage "
                                 "FROM EKRechnungskopf r "
                                 "LEFT JOIN Lieferanten l ON l.Mandant = r.Mandant AND l.LieferantID = r.LieferantID "
                                 "LEFT JOIN Zahlungsbedingungen zb ON zb.Mandant = r.Mandant "
                                 "AND zb.ZahlungsbedingungID = r.ZahlungsbedingungID "
                                 "WHERE r.Mandant = ? AND r.RechnungsNr = ? AND r.RechnungsJahr = ?");
    // The year arrives as Rechnungsjahr, with a small j, while the database column is written
    // RechnungsJahr.
    QVariantList params = { mandant, p.value(QStringLiteral("RechnungsNr")), p.value(QStringLiteral("Rechnungsjahr")) };
    if (!text(p.value(QStringLiteral("LieferantID"))).isEmpty()) {
        sql += QStringLiteral(" AND r.LieferantID = ?");
        params << text(p.value(QStringLiteral("LieferantID")));
    }
    if (!db::values::isNull(p.value(QStringLiteral("StandortID")))) {
        sql += QStringLiteral(" AND r.StandortID = ?");
        params << p.value(QStringLiteral("StandortID"));
    }
    const auto head = firstRow(db, sql, params);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = documentHead(db, mandant, credit ? QStringLiteral("rptEKGutschrift") : QStringLiteral("rptEKRechnung"),
        h.value(QStringLiteral("SpracheID")), h.value(QStringLiteral("WaehrungsID")));
    for (const QString& c : { QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"), QStringLiteral("StandortID") })
        v[c] = h.value(c);
    for (const QString& c : { QStringLiteral("LieferantID"), QStringLiteral("RechnungsNrLieferant"), QStringLiteral("LName1"),
             QStringLiteral("LStrasse"), QStringLiteral("LPLZ"), QStringLiteral("LOrt"), QStringLiteral("Zahlungsbedingung") })
        v[c] = textOrNull(h.value(c));
    v[QStringLiteral("GutschriftJN")] = h.boolean(QStringLiteral("GutschriftJN"));
    v[QStringLiteral("Skonto1")] = num(h.value(QStringLiteral("Skonto1")));
    v[QStringLiteral("Skontotage")] = h.value(QStringLiteral("Skontotage"));
    // The invoice date is the day of its booking; a head not yet booked shows its creation.
    const QVariant booked = h.value(QStringLiteral("DatumBuchung"));
    // Booked on 12 March and created on 10 March, the invoice shows 12 March. DatumBuchung in the
    // next line stays Null until there is a booking.
    v[QStringLiteral("DatumAnlage")] = dateValue(db::values::isNull(booked) ? h.value(QStringLiteral("DatumAnlage")) : booked);
    v[QStringLiteral("DatumBuchung")] = dateValue(booked);
    v[QStringLiteral("DatumFaelligkeit")] = dateValue(h.value(QStringLiteral("DatumFaelligkeit")));
    filingCode(v, supplierCode(h.value(QStringLiteral("LieferantID"))), h.value(QStringLiteral("DokumentenCode")));

    // The unit is the article's, not one of the position. The price is selected twice, as ordered
    // and as invoiced, and the choice is made in the loop below.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT p.Rechnungsposition, p.BestellNr, p.Bestelljahr, p.Bestellposition, p.ArtikelNr, p.BestellPreis, "
                       "p.RechnungsPreis, p.Liefermenge, p.PreisProeinheit, p.ust, p.Rabatt, p.Bemerkungen, "
                       "art.ArtikelbezKurz, me.Mengeneinheit FROM EKRechnungsposition p "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID "
                       "WHERE p.Mandant = ? AND p.RechnungsNr = ? AND p.RechnungsJahr = ? ORDER BY p.Rechnungsposition"),
        { mandant, h.value(QStringLiteral("RechnungsNr")), h.value(QStringLiteral("RechnungsJahr")) });
    const double skonto = num(h.value(QStringLiteral("Skonto1")));
    for (const db::Row r : positions) {
        Values row = v;
        for (const QString& c : { QStringLiteral("Rechnungsposition"), QStringLiteral("BestellNr"), QStringLiteral("Bestelljahr"),
                 QStringLiteral("Bestellposition"), QStringLiteral("ArtikelNr") })
            row[c] = r.value(c);
        row[QStringLiteral("ArtikelbezKurz")] = textOrNull(r.value(QStringLiteral("ArtikelbezKurz")));
        row[QStringLiteral("Bemerkungen")] = textOrNull(r.value(QStringLiteral("Bemerkungen")));
        // Invoice and position as one text, for example "2025-17 / 3". The outer QString turns the
        // concatenation into a string before it is stored in the QVariant, which is needed where
        // Qt's string builder is switched on.
        row[QStringLiteral("RGNr")]
            = QString(yearNumber(h.value(QStringLiteral("RechnungsJahr")), h.value(QStringLiteral("RechnungsNr")))
                + QStringLiteral(" / ") + QString::number(r.integer(QStringLiteral("Rechnungsposition"))));
        // Order number, position and year, for example "88 / 2 ( 2025 )". Note that the year comes
        // last here.
        row[QStringLiteral("BNr")] = QString(QString::number(r.integer(QStringLiteral("BestellNr"))) + QStringLiteral(" / ")
            + QString::number(r.integer(QStringLiteral("Bestellposition"))) + QStringLiteral(" ( ")
            + QString::number(r.integer(QStringLiteral("Bestelljahr"))) + QStringLiteral(" )"));
        // This invoice's quantity is what its bookings added (the position's delivered quantity,
        // which starts at 0 on every invoice); its price the booked invoice price, the order price
        // while nothing is booked.
        const double qty = num(r.value(QStringLiteral("Liefermenge")));
        const double invoicePrice = num(r.value(QStringLiteral("RechnungsPreis")));
        // An invoice price of 0 counts as not booked, whether it is stored as 0 or as Null.
        const double price = invoicePrice != 0.0 ? invoicePrice : num(r.value(QStringLiteral("BestellPreis")));
        amounts(row, qty, price, num(r.value(QStringLiteral("PreisProeinheit")), 1.0), num(r.value(QStringLiteral("Rabatt"))),
            num(r.value(QStringLiteral("ust"))), skonto, text(r.value(QStringLiteral("Mengeneinheit"))));
        row[QStringLiteral("RechnungsMenge")] = qty;
        // Carries the price the amounts were worked out with, so after booking this column shows
        // the invoice price and not the one on the order.
        row[QStringLiteral("BestellPreis")] = price;
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ stocktaking lists

enum class Inventur { Count, Correction, Valuation };

// One query for six lists. `kind` changes the selection just for Correction; Count and Valuation
// return the same rows and differ in the report. `detail` changes the order: by position number,
// or else by storage place, article and batch.
db::RowSet inventur(db::Database& db, const db::Params& p, Inventur kind, bool detail, const QString& report)
{
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    // Stocktaking lists are not filed under a partner, so the filing columns are missing here and
    // filingCode must not be called.
    Result out(QStringList { QStringLiteral("InventurID"), QStringLiteral("DatumAnlage"), QStringLiteral("Bemerkung"),
                   QStringLiteral("InventurPosition"), QStringLiteral("BuchungsID"), QStringLiteral("ArtikelNr"),
                   QStringLiteral("ArtikelbezKurz"), QStringLiteral("ArtikelbezLang"), QStringLiteral("Charge"),
                   QStringLiteral("Verfalldatum"), QStringLiteral("Lager"), QStringLiteral("Lagerbereich"),
                   QStringLiteral("Lagerzone"), QStringLiteral("Stellplatz"), QStringLiteral("Mengeneinheit"),
                   QStringLiteral("LagerMenge"), QStringLiteral("KorrekturMenge"), QStringLiteral("Menge"),
                   QStringLiteral("Bewertungspreis"), QStringLiteral("Bewertungswert"), QStringLiteral("Waehrung") }
        + kClientColumns + settingsColumns());
    const auto head = firstRow(db,
        QStringLiteral("SELECT InventurID, DatumAnlage, Bemerkung FROM InventurKopf "
                       "WHERE Mandant = ? AND InventurID = ?"),
        { mandant, p.value(QStringLiteral("InventurID")) });
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = documentHead(db, mandant, report, QVariant(), QVariant());
    // Has to be read before the value is removed in the next line. It serves as the fallback for
    // positions whose stock unit has no currency.
    const QString clientCurrency = text(v.value(QStringLiteral("Waehrung")));
    v.remove(QStringLiteral("Waehrung"));
    v[QStringLiteral("InventurID")] = h.value(QStringLiteral("InventurID"));
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    v[QStringLiteral("Bemerkung")] = textOrNull(h.value(QStringLiteral("Bemerkung")));
    // The correction lists show the positions whose count differs from the stock.
    const QString corrected = kind == Inventur::Correction
        ? QStringLiteral(" AND COALESCE(ip.KorrekturMenge, ip.LagerMenge, 0) <> COALESCE(ip.LagerMenge, 0)")
        : QString();
    // For Correction, a position without a count is treated as equal to its stock and drops out,
    // while a count of 0 against a stock of 5 stays in. The place is read from the stocktaking
    // position, whereas batch, expiry date and price come from the stock unit.
    const db::RowSet positions = db.query(
        QStringLiteral(
            "SELECT ip.InventurPosition, ip.BuchungsID, ip.ArtikelNr, ip.LagerMenge, ip.KorrekturMenge, ip.Stellplatz, "
            "art.ArtikelbezKurz, art.ArtikelbezLang, me.Mengeneinheit, b.Charge, b.Verfalldatum, b.Preis, "
            "b.Preiseinheit, w.Waehrung, l.Lager, lb.Lagerbereich, lz.Lagerzone FROM Inventurpositionen ip "
            "LEFT JOIN Artikelstamm art ON art.Mandant = ip.Mandant AND art.ArtikelNr = ip.ArtikelNr "
            "LEFT JOIN Mengeneinheiten me ON me.Mandant = ip.Mandant AND me.MengeneinheitID = ip.MengeneinheitID "
            "LEFT JOIN Buchungseinheiten b ON b.Mandant = ip.Mandant AND b.BuchungsID = ip.BuchungsID "
            "LEFT JOIN Waehrungen w ON w.Mandant = b.Mandant AND w.WaehrungsID = b.WaehrungsID "
            "LEFT JOIN Lager l ON l.Mandant = ip.Mandant AND l.LagerID = ip.LagerID "
            "LEFT JOIN Lagerbereiche lb ON lb.Mandant = ip.Mandant AND lb.LagerID = ip.LagerID "
            "AND lb.LagerbereichID = ip.LagerbereichID "
            "LEFT JOIN Lagerzonen lz ON lz.Mandant = ip.Mandant AND lz.LagerID = ip.LagerID "
            "AND lz.LagerbereichID = ip.LagerbereichID AND lz.LagerzoneID = ip.LagerzoneID "
            "WHERE ip.Mandant = ? AND ip.InventurID = ?")
            + corrected
            + (detail ? QStringLiteral(" ORDER BY ip.InventurPosition")
                      : QStringLiteral(" ORDER BY l.Lager, lb.Lagerbereich, lz.Lagerzone, ip.Stellplatz, ip.ArtikelNr, "
                                       "b.Charge, ip.InventurPosition")),
        { mandant, h.value(QStringLiteral("InventurID")) });
    for (const db::Row r : positions) {
        Values row = v;
        for (const QString& c : { QStringLiteral("InventurPosition"), QStringLiteral("BuchungsID") })
            row[c] = r.value(c);
        for (const QString& c : { QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelbezKurz"), QStringLiteral("ArtikelbezLang"),
                 QStringLiteral("Charge"), QStringLiteral("Lager"), QStringLiteral("Lagerbereich"), QStringLiteral("Lagerzone"),
                 QStringLiteral("Stellplatz"), QStringLiteral("Mengeneinheit") })
            row[c] = textOrNull(r.value(c));
        // Lists that print the long text would show a blank line for articles without one, so the
        // short text takes its place.
        if (text(row.value(QStringLiteral("ArtikelbezLang"))).isEmpty())
            row[QStringLiteral("ArtikelbezLang")] = row.value(QStringLiteral("ArtikelbezKurz"));
        row[QStringLiteral("Verfalldatum")] = dateValue(r.value(QStringLiteral("Verfalldatum")));
        const double stock = num(r.value(QStringLiteral("LagerMenge")));
        // A position that was not counted is listed and valued with its stock quantity. A count of
        // 0 is a real value and stays 0.
        const double counted = num(r.value(QStringLiteral("KorrekturMenge")), stock);
        row[QStringLiteral("LagerMenge")] = stock;
        row[QStringLiteral("KorrekturMenge")] = counted;
        // The same figure under a second name; keep it equal to KorrekturMenge.
        row[QStringLiteral("Menge")] = counted;
        // The valuation price of one unit of the quantity: the stock unit's price over its price unit.
        const double unitPrice = num(r.value(QStringLiteral("Preis"))) / num(r.value(QStringLiteral("Preiseinheit")), 1.0);
        // Left unrounded, because the price of one unit may be less than a cent. At 50.00 per 100
        // it is 0.5, and 30 counted give a value of 15.00.
        row[QStringLiteral("Bewertungspreis")] = unitPrice;
        // Rounded per position, so a sum over the printed values matches them.
        row[QStringLiteral("Bewertungswert")] = cents(unitPrice * counted);
        const QString cur = text(r.value(QStringLiteral("Waehrung")));
        // Rows of one list may differ in currency, since it is that of the stock unit.
        row[QStringLiteral("Waehrung")] = cur.isEmpty() ? clientCurrency : cur;
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ transport log

db::RowSet transportprotokoll(db::Database& db, const db::Params& p)
{
    // Has no head table either: the rows are the stock units that carry the given transport
    // number.
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    Result out(
        QStringList { QStringLiteral("TransportID"), QStringLiteral("BuchungsID"), QStringLiteral("Anwender"),
            QStringLiteral("Buchungsart"), QStringLiteral("Name1"), QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelBezKurz"),
            QStringLiteral("Charge"), QStringLiteral("Verfalldatum"), QStringLiteral("Menge"), QStringLiteral("Mengeneinheit"),
            QStringLiteral("Lager"), QStringLiteral("Lagerbereich"), QStringLiteral("Lagerzone"), QStringLiteral("Stellplatz"),
            QStringLiteral("DatumBewegung") }
        + kClientColumns + settingsColumns());
    // The window passes 1 for area and zone when the log's rows have them, 0 when the warehouse
    // is kept without; the names are then left out.
    const bool areas = p.integer(QStringLiteral("LagerbereichID"), 1) != 0;
    // Despite their names the two parameters are switches, not ids. If they are missing, the names
    // are printed.
    const bool zones = p.integer(QStringLiteral("LagerzoneID"), 1) != 0;
    // The log supplies the transport number and the link; quantity, place, user and date are those
    // of the stock unit as it stands now. Units that no longer exist drop out through the firm
    // join.
    const db::RowSet rows = db.query(
        QStringLiteral("SELECT t.TransportID, b.BuchungsID, b.Anwender, b.ArtikelNr, b.Charge, b.Verfalldatum, b.Menge, "
                       "b.Stellplatz, b.DatumBewegung, ba.Buchungsart, st.Name1, art.ArtikelbezKurz, me.Mengeneinheit, "
                       "l.Lager, lb.Lagerbereich, lz.Lagerzone FROM Transportprotokoll t "
                       "JOIN Buchungseinheiten b ON b.Mandant = t.Mandant AND b.BuchungsID = t.BuchungsID "
                       "LEFT JOIN Buchungsarten ba ON ba.Mandant = b.Mandant AND ba.BuchungsartID = b.BuchungsartID "
                       "LEFT JOIN Standorte st ON st.Mandant = b.Mandant AND st.StandortID = b.StandortID "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = b.Mandant AND art.ArtikelNr = b.ArtikelNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = b.Mandant AND me.MengeneinheitID = b.MengeneinheitID "
                       "LEFT JOIN Lager l ON l.Mandant = b.Mandant AND l.LagerID = b.LagerID "
                       "LEFT JOIN Lagerbereiche lb ON lb.Mandant = b.Mandant AND lb.LagerID = b.LagerID "
                       "AND lb.LagerbereichID = b.LagerbereichID "
                       "LEFT JOIN Lagerzonen lz ON lz.Mandant = b.Mandant AND lz.LagerID = b.LagerID "
                       "AND lz.LagerbereichID = b.LagerbereichID AND lz.LagerzoneID = b.LagerzoneID "
                       "WHERE t.Mandant = ? AND t.TransportID = ? ORDER BY b.BuchungsID"),
        { mandant, p.value(QStringLiteral("TransportID")) });
    if (rows.isEmpty())
        return out.take();
    Values v = documentHead(db, mandant, QStringLiteral("rptLGTransportprotokoll"), QVariant(), QVariant());
    // This command declares no Waehrung column, so the value from documentHead has to go, or
    // Result::add would throw.
    v.remove(QStringLiteral("Waehrung"));
    // The user of the first row stands for the whole log and is printed the same in each row.
    v[QStringLiteral("Anwender")] = text(rows.first().value(QStringLiteral("Anwender")));
    for (const db::Row r : rows) {
        Values row = v;
        for (const QString& c : { QStringLiteral("TransportID"), QStringLiteral("BuchungsID") })
            row[c] = r.value(c);
        for (const QString& c :
            { QStringLiteral("Buchungsart"), QStringLiteral("Name1"), QStringLiteral("ArtikelNr"), QStringLiteral("Charge"),
                QStringLiteral("Mengeneinheit"), QStringLiteral("Lager"), QStringLiteral("Stellplatz") })
            row[c] = textOrNull(r.value(c));
        // The report column has a capital B where the database column has a small one, which is
        // why it is not part of the loop above.
        row[QStringLiteral("ArtikelBezKurz")] = textOrNull(r.value(QStringLiteral("ArtikelbezKurz")));
        // Empty text instead of Null marks a name left out on purpose. It is wrapped in a QVariant
        // so that both branches of the condition have the same type.
        row[QStringLiteral("Lagerbereich")] = areas ? textOrNull(r.value(QStringLiteral("Lagerbereich"))) : QVariant(QString());
        row[QStringLiteral("Lagerzone")] = zones ? textOrNull(r.value(QStringLiteral("Lagerzone"))) : QVariant(QString());
        row[QStringLiteral("Verfalldatum")] = dateValue(r.value(QStringLiteral("Verfalldatum")));
        row[QStringLiteral("DatumBewegung")] = dateValue(r.value(QStringLiteral("DatumBewegung")));
        row[QStringLiteral("Menge")] = num(r.value(QStringLiteral("Menge")));
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ disposition lists

struct Period {
    QDateTime from; // first moment
    QDateTime to; // first moment after the last day
};

// Times of day are cut off and the end is moved to the next midnight: 1 to 31 March becomes from 1
// March 00:00 up to, but not including, 1 April 00:00. Queries must therefore compare with >= and
// <. A missing limit is replaced by a date far outside.
Period period(const db::Params& p)
{
    const QDateTime from = p.date(QStringLiteral("LieferterminVon"));
    const QDateTime to = p.date(QStringLiteral("LieferterminBis"));
    return { from.isValid() ? QDateTime(from.date(), QTime(0, 0)) : QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
        to.isValid() ? QDateTime(to.date().addDays(1), QTime(0, 0)) : QDateTime(QDate(9999, 1, 1), QTime(0, 0)) };
}

// For the heading of the list. A missing limit prints as empty text, so the substitute dates that
// period() uses do not appear on paper.
QString periodText(const db::Params& p, const char* name)
{
    const QDateTime d = p.date(QLatin1String(name));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A filter counts as set when it is neither Null nor blank nor 0. A window can thus pass 0 for "no
// choice" without the query searching for an id of 0.
bool given(const QVariant& v)
{
    return !db::values::isNull(v) && !text(v).isEmpty() && text(v) != QLatin1String("0");
}

// Stock figures of an article: over the stock units of a site when one is given, else the
// article's totals.
struct Stock {
    // The zeros are what an article without stock entries is printed with.
    double lagerbestand = 0, reserviert = 0, gesperrt = 0, vorgemerkt = 0, quarantaene = 0;
};

// Called once per article, so it adds a query for each of them. Both variants name their columns
// alike, which lets one piece of code read either result.
Stock stockOf(db::Database& db, qint64 mandant, const QString& artikel, const QVariant& standort)
{
    Stock s;
    db::RowSet rows = given(standort)
        ? db.query(QStringLiteral("SELECT SUM(Menge) AS Lagerbestand, SUM(COALESCE(Reserviermenge, 0)) AS Reserviermenge, "
                                  "SUM(COALESCE(Sperrmenge, 0)) AS Sperrmenge, SUM(COALESCE(Vormerkungen, 0)) AS Vormerkungen, "
                                  "SUM(COALESCE(Quarantaenemenge, 0)) AS Quarantaenemenge FROM Buchungseinheiten "
                                  "WHERE Mandant = ? AND ArtikelNr = ? AND StandortID = ?"),
            { mandant, artikel, standort })
        : db.query(QStringLiteral("SELECT Lagerbestand, Reserviermenge, Sperrmenge, Vormerkungen, Quarantaenemenge "
                                  "FROM ArtikelstammLager WHERE Mandant = ? AND ArtikelNr = ?"),
            { mandant, artikel });
    // The sum query gives one row even when no unit matches, with Null sums that num() turns into
    // 0. The query on the article's totals may give no row at all, and then the zeros of the
    // struct stay.
    if (!rows.isEmpty()) {
        const db::Row r = rows.first();
        s.lagerbestand = num(r.value(QStringLiteral("Lagerbestand")));
        s.reserviert = num(r.value(QStringLiteral("Reserviermenge")));
        s.gesperrt = num(r.value(QStringLiteral("Sperrmenge")));
        s.vorgemerkt = num(r.value(QStringLiteral("Vormerkungen")));
        s.quarantaene = num(r.value(QStringLiteral("Quarantaenemenge")));
    }
    return s;
}

// Empty when no site was chosen; the figures then cover the article's totals.
QString siteName(db::Database& db, qint64 mandant, const QVariant& standort)
{
    if (!given(standort))
        return {};
    return text(
        db.scalar(QStringLiteral("SELECT Name1 FROM Standorte WHERE Mandant = ? AND StandortID = ?"), { mandant, standort }));
}

// Lists open order positions, one row each, with the stock figures of their article beside them.
// `purchase` switches between purchase orders and customer orders.
db::RowSet dispoliste(db::Database& db, const db::Params& p, bool purchase)
{
    const qint64 mandant = p.integer(QStringLiteral("MandantID"));
    // Declares the columns of both directions. A row fills one half of each pair (AuftragsNr or
    // BestellNr, KNamenszusatz or LNamenszusatz, Liefertermin or Lieferdatum), and the other half
    // stays Null.
    Result out(QStringList { QStringLiteral("LieferterminVon"), QStringLiteral("LieferterminBis"), QStringLiteral("StandortID"),
                   QStringLiteral("Name1"), QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelbezKurz"),
                   QStringLiteral("Mengeneinheit"), QStringLiteral("Meldebestand"), QStringLiteral("Lagerbestand"),
                   QStringLiteral("Reserviermenge"), QStringLiteral("Sperrmenge"), QStringLiteral("Vormerkungen"),
                   QStringLiteral("Verfügbarkeit"), QStringLiteral("AuftragsNr"), QStringLiteral("BestellNr"),
                   QStringLiteral("KNamenszusatz"), QStringLiteral("LNamenszusatz"), QStringLiteral("Menge"),
                   QStringLiteral("LieferMenge"), QStringLiteral("Liefertermin"), QStringLiteral("Lieferdatum"),
                   QStringLiteral("OffeneMenge") }
        + kClientColumns + settingsColumns());
    const Period range = period(p);
    const QVariant standort = p.value(QStringLiteral("StandortID"));
    // The two queries differ in tables but give their columns the same names (Jahr, Nr, Datum,
    // PName1, PZusatz), so that the rest of the function can treat them alike. Both leave the
    // WHERE clause to the part that follows.
    QString sql = purchase
        ? QStringLiteral(
            "SELECT p.ArtikelNr, o.Bestelljahr AS Jahr, o.BestellNr AS Nr, p.Menge, p.Liefermenge, "
            "COALESCE(p.Lieferdatum, o.Lieferdatum) AS Datum, pa.Name1 AS PName1, pa.Namenszusatz AS PZusatz, "
            "art.ArtikelbezKurz, me.Mengeneinheit, al.Meldebestand FROM Bestellposition p "
            "JOIN Bestellkopf o ON o.Mandant = p.Mandant AND o.BestellNr = p.BestellNr AND o.Bestelljahr = p.Bestelljahr "
            "LEFT JOIN Lieferanten pa ON pa.Mandant = o.Mandant AND pa.LieferantID = o.LieferantID ")
        : QStringLiteral(
            "SELECT p.ArtikelNr, a.AuftragsJahr AS Jahr, a.AuftragsNr AS Nr, p.Menge, p.Liefermenge, "
            "COALESCE(p.Liefertermin, a.Liefertermin) AS Datum, pa.Name1 AS PName1, pa.Namenszusatz AS PZusatz, "
            "art.ArtikelbezKurz, me.Mengeneinheit, al.Meldebestand FROM Auftragsposition p "
            "JOIN Auftragskopf a ON a.Mandant = p.Mandant AND a.AuftragsNr = p.AuftragsNr AND a.AuftragsJahr = p.AuftragsJahr "
            "LEFT JOIN Kunden pa ON pa.Mandant = a.Mandant AND pa.KundenID = a.KundenID ");
    // Alias of the head table, needed wherever a condition is added to the shared part of the
    // text.
    const QString h = purchase ? QStringLiteral("o") : QStringLiteral("a");
    // The position's date or else that of the head. It repeats the expression behind Datum,
    // because a WHERE clause cannot in general refer to a result name.
    const QString dateColumn = purchase ? QStringLiteral("COALESCE(p.Lieferdatum, o.Lieferdatum)")
                                        : QStringLiteral("COALESCE(p.Liefertermin, a.Liefertermin)");
    // Head and position must both have a status below 200, and more must be ordered than
    // delivered; a position whose delivered quantity is Null drops out, as the comparison is then
    // not true. %2 stands twice and is replaced in both places.
    sql += QStringLiteral("JOIN Artikelstamm art ON art.Mandant = p.Mandant AND art.ArtikelNr = p.ArtikelNr "
                          "LEFT JOIN ArtikelstammLager al ON al.Mandant = p.Mandant AND al.ArtikelNr = p.ArtikelNr "
                          "LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID "
                          "WHERE p.Mandant = ? AND p.Verarbeitungsstatus < 200 AND %1.Verarbeitungsstatus < 200 "
                          "AND p.Menge > p.Liefermenge AND %2 >= ? AND %2 < ?")
               .arg(h, dateColumn);
    QVariantList params = { mandant, range.from, range.to };
    // The further conditions can be appended because the text ends within the WHERE clause. Each
    // adds its value right away, and the ORDER BY has to come after the last of them.
    if (given(standort)) {
        sql += QStringLiteral(" AND %1.StandortID = ?").arg(h);
        params << standort;
    }
    if (given(p.value(QStringLiteral("DispositionsschluesselID")))) {
        sql += QStringLiteral(" AND al.DispositionsschluesselID = ?");
        params << p.value(QStringLiteral("DispositionsschluesselID"));
    }
    if (!text(p.value(QStringLiteral("ArtikelNr"))).isEmpty()) {
        sql += QStringLiteral(" AND p.ArtikelNr = ?");
        params << text(p.value(QStringLiteral("ArtikelNr")));
    }
    // The article number must stay the first sort key: the loop below reads the stock figures anew
    // when the number changes.
    sql += QStringLiteral(" ORDER BY p.ArtikelNr, Datum, Jahr, Nr");
    const db::RowSet rows = db.query(sql, params);
    if (rows.isEmpty())
        return out.take();
    Values v = documentHead(db, mandant, purchase ? QStringLiteral("rptLGDispolisteEK") : QStringLiteral("rptLGDispolisteVK"),
        QVariant(), QVariant());
    v.remove(QStringLiteral("Waehrung"));
    v[QStringLiteral("LieferterminVon")] = periodText(p, "LieferterminVon");
    v[QStringLiteral("LieferterminBis")] = periodText(p, "LieferterminBis");
    // Handed on as passed, so it is Null or 0 when no site was chosen.
    v[QStringLiteral("StandortID")] = standort;
    v[QStringLiteral("Name1")] = siteName(db, mandant, standort);
    // The article whose figures are held in `stock`. Empty at first, so the first numbered article
    // triggers a query.
    QString article;
    Stock stock;
    for (const db::Row r : rows) {
        Values row = v;
        const QString nr = text(r.value(QStringLiteral("ArtikelNr")));
        // Several open positions of one article follow one another and share a single stock query.
        if (nr != article) {
            article = nr;
            stock = stockOf(db, mandant, nr, standort);
        }
        row[QStringLiteral("ArtikelNr")] = nr;
        row[QStringLiteral("ArtikelbezKurz")] = textOrNull(r.value(QStringLiteral("ArtikelbezKurz")));
        row[QStringLiteral("Mengeneinheit")] = textOrNull(r.value(QStringLiteral("Mengeneinheit")));
        row[QStringLiteral("Meldebestand")] = num(r.value(QStringLiteral("Meldebestand")));
        row[QStringLiteral("Lagerbestand")] = stock.lagerbestand;
        row[QStringLiteral("Reserviermenge")] = stock.reserviert;
        row[QStringLiteral("Sperrmenge")] = stock.gesperrt;
        row[QStringLiteral("Vormerkungen")] = stock.vorgemerkt;
        // Available now: stock less reserved, blocked and earmarked quantities.
        row[QStringLiteral("Verfügbarkeit")] = stock.lagerbestand - stock.reserviert - stock.gesperrt - stock.vorgemerkt;
        // Example for the availability above: 100 in stock, 20 reserved, 5 blocked and 10
        // earmarked leave 65. The quarantined quantity is not taken off.
        const QString number = yearNumber(r.value(QStringLiteral("Jahr")), r.value(QStringLiteral("Nr")));
        const QString partner
            = joined({ text(r.value(QStringLiteral("PName1"))), text(r.value(QStringLiteral("PZusatz"))) }, QStringLiteral(" "));
        const double menge = num(r.value(QStringLiteral("Menge")));
        const double delivered = num(r.value(QStringLiteral("Liefermenge")));
        row[purchase ? QStringLiteral("BestellNr") : QStringLiteral("AuftragsNr")] = number;
        // Holds name and addition together, although the column is called after the addition
        // alone.
        row[purchase ? QStringLiteral("LNamenszusatz") : QStringLiteral("KNamenszusatz")] = partner;
        row[QStringLiteral("Menge")] = menge;
        row[QStringLiteral("LieferMenge")] = delivered;
        row[purchase ? QStringLiteral("Lieferdatum") : QStringLiteral("Liefertermin")]
            = dateValue(r.value(QStringLiteral("Datum")));
        // Ordered 12 and delivered 5 leave 7. The condition in the query makes this greater than 0
        // in each row.
        row[QStringLiteral("OffeneMenge")] = menge - delivered;
        out.add(row);
    }
    return out.take();
}

db::RowSet dispolisteGesamt(db::Database& db, const db::Params& p)
{
    // One line per article with packs, weights, stock and ordered quantities, whether or not an
    // order is open. The article list comes first, then several queries follow for each article,
    // so the run time grows with the number of articles.
    const qint64 mandant = p.integer(QStringLiteral("Mandant"));
    Result out(
        QStringList { QStringLiteral("LieferterminVon"), QStringLiteral("LieferterminBis"), QStringLiteral("StandortID"),
            QStringLiteral("Name1"), QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelBezKurz"),
            QStringLiteral("Mengeneinheit"), QStringLiteral("Verpackung"), QStringLiteral("MengeProPackmittel"),
            QStringLiteral("GewichtProPaletteBrutto"), QStringLiteral("GewichtProPaletteNetto"), QStringLiteral("AnzahlPaletten"),
            QStringLiteral("NettoEinzelGewicht"), QStringLiteral("AnzahlAnbruch"), QStringLiteral("NettoGewichtAnbruch"),
            QStringLiteral("Lagerbestand"), QStringLiteral("Sperrmenge"), QStringLiteral("Reserviermenge"),
            QStringLiteral("Vormerkungen"), QStringLiteral("Quarantaenemenge"), QStringLiteral("Bestellmenge"),
            QStringLiteral("Liefermenge"), QStringLiteral("Auftragsmenge"), QStringLiteral("ALiefermenge") }
        + kClientColumns + settingsColumns());
    const Period range = period(p);
    const QVariant standort = p.value(QStringLiteral("StandortID"));
    // Starts from the article's stock entry, so articles without one do not appear. The packing
    // data are left-joined; an article with several such entries is listed once for each of them,
    // with the same stock figures.
    QString sql
        = QStringLiteral("SELECT art.ArtikelNr, art.ArtikelbezKurz, art.Gewicht, me.Mengeneinheit, me.UmrechnungsfaktorKG, "
                         "va.Verpackungsart, pm.MengeProPackmittel, pm.GesamtgewichtPackmittel "
                         "FROM ArtikelstammLager al "
                         "JOIN Artikelstamm art ON art.Mandant = al.Mandant AND art.ArtikelNr = al.ArtikelNr "
                         "LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID "
                         "LEFT JOIN ArtikelstammPackmittel pm ON pm.Mandant = al.Mandant AND pm.ArtikelNr = al.ArtikelNr "
                         "LEFT JOIN Verpackungsarten va ON va.Mandant = pm.Mandant AND va.VerpackungsartID = pm.VerpackungsID "
                         "WHERE al.Mandant = ?");
    QVariantList params = { mandant };
    if (given(p.value(QStringLiteral("DispositionsschluesselID")))) {
        sql += QStringLiteral(" AND al.DispositionsschluesselID = ?");
        params << p.value(QStringLiteral("DispositionsschluesselID"));
    }
    sql += QStringLiteral(" ORDER BY art.ArtikelNr");
    const db::RowSet articles = db.query(sql, params);
    Values v;
    // The head values are built when the first article is printed. A run that prints nothing skips
    // those queries and returns an empty set.
    bool headDone = false;
    // Added to the query on the stock units further down. Its value is appended to unitParams
    // under the same condition, which keeps placeholders and values in step.
    const QString siteFilter = given(standort) ? QStringLiteral(" AND StandortID = ?") : QString();
    for (const db::Row a : articles) {
        const QString nr = text(a.value(QStringLiteral("ArtikelNr")));
        QVariantList unitParams = { mandant, nr };
        if (given(standort))
            unitParams << standort;
        // Full and broken packs in stock, with their net weights.
        const db::RowSet units
            = db.query(QStringLiteral("SELECT AnbruchJN, COUNT(*) AS Anzahl, SUM(Menge) AS Menge FROM Buchungseinheiten "
                                      "WHERE Mandant = ? AND ArtikelNr = ? AND Menge > 0")
                    + siteFilter + QStringLiteral(" GROUP BY AnbruchJN"),
                unitParams);
        // Kilograms per unit of quantity: the unit's own factor, or the article's weight when the
        // unit has none. The three net weights below are multiplied by it.
        const double factor = a.isNull(QStringLiteral("UmrechnungsfaktorKG"))
            ? num(a.value(QStringLiteral("Gewicht")))
            : num(a.value(QStringLiteral("UmrechnungsfaktorKG")));
        // Units in stock are split into full packs and broken ones, with their count and quantity
        // kept apart. Units without a quantity were already left out by the query.
        double fullCount = 0, fullQty = 0, brokenCount = 0, brokenQty = 0;
        // Adds up instead of assigning, because the grouping is by the stored value and more than
        // one group may fall on the same side of the test.
        for (const db::Row u : units) {
            if (u.boolean(QStringLiteral("AnbruchJN"))) {
                brokenCount += num(u.value(QStringLiteral("Anzahl")));
                brokenQty += num(u.value(QStringLiteral("Menge")));
            } else {
                fullCount += num(u.value(QStringLiteral("Anzahl")));
                fullQty += num(u.value(QStringLiteral("Menge")));
            }
        }
        const Stock stock = stockOf(db, mandant, nr, standort);
        // Shared by the two queries below, which must both keep the order client, article, start,
        // end and, if chosen, the site.
        QVariantList openParams = { mandant, nr, range.from, range.to };
        if (given(standort))
            openParams << standort;
        // Sums over positions with a status below 200 in the period. Unlike dispoliste it does not
        // demand an open remainder, so positions that are fully delivered count as well, on both
        // the ordered and the delivered side.
        const db::RowSet bought = db.query(
            QStringLiteral(
                "SELECT SUM(p.Menge) AS Menge, SUM(p.Liefermenge) AS Liefermenge FROM Bestellposition p "
                "JOIN Bestellkopf o ON o.Mandant = p.Mandant AND o.BestellNr = p.BestellNr AND o.Bestelljahr = p.Bestelljahr "
                "WHERE p.Mandant = ? AND p.ArtikelNr = ? AND p.Verarbeitungsstatus < 200 "
                "AND COALESCE(p.Lieferdatum, o.Lieferdatum) >= ? AND COALESCE(p.Lieferdatum, o.Lieferdatum) < ?")
                + (given(standort) ? QStringLiteral(" AND o.StandortID = ?") : QString()),
            openParams);
        const db::RowSet sold = db.query(
            QStringLiteral("SELECT SUM(p.Menge) AS Menge, SUM(p.Liefermenge) AS Liefermenge FROM Auftragsposition p "
                           "JOIN Auftragskopf a ON a.Mandant = p.Mandant AND a.AuftragsNr = p.AuftragsNr AND a.AuftragsJahr = "
                           "p.AuftragsJahr "
                           "WHERE p.Mandant = ? AND p.ArtikelNr = ? AND p.Verarbeitungsstatus < 200 "
                           "AND COALESCE(p.Liefertermin, a.Liefertermin) >= ? AND COALESCE(p.Liefertermin, a.Liefertermin) < ?")
                + (given(standort) ? QStringLiteral(" AND a.StandortID = ?") : QString()),
            openParams);
        // A sum without grouping gives exactly one row, even over nothing, so first() needs no
        // test for an empty set. The sum is then Null and becomes 0.
        const double ordered = num(bought.first().value(QStringLiteral("Menge")));
        const double received = num(bought.first().value(QStringLiteral("Liefermenge")));
        const double sales = num(sold.first().value(QStringLiteral("Menge")));
        const double delivered = num(sold.first().value(QStringLiteral("Liefermenge")));
        // An article is skipped if it has no stock, no packs and nothing ordered in either
        // direction. Delivered quantities are not asked about, since they belong to positions
        // already covered by the ordered sums.
        if (stock.lagerbestand == 0 && fullCount + brokenCount == 0 && ordered == 0 && sales == 0)
            continue; // nothing to plan for this article
        // Runs once, after the skip above, and fills `v` for this and the following articles.
        if (!headDone) {
            v = documentHead(db, mandant, QStringLiteral("rptLGDispolisteGesamt"), QVariant(), QVariant());
            v.remove(QStringLiteral("Waehrung"));
            v[QStringLiteral("LieferterminVon")] = periodText(p, "LieferterminVon");
            v[QStringLiteral("LieferterminBis")] = periodText(p, "LieferterminBis");
            v[QStringLiteral("StandortID")] = standort;
            v[QStringLiteral("Name1")] = siteName(db, mandant, standort);
            headDone = true;
        }
        Values row = v;
        const double perPallet = num(a.value(QStringLiteral("MengeProPackmittel")));
        row[QStringLiteral("ArtikelNr")] = nr;
        row[QStringLiteral("ArtikelBezKurz")] = textOrNull(a.value(QStringLiteral("ArtikelbezKurz")));
        row[QStringLiteral("Mengeneinheit")] = textOrNull(a.value(QStringLiteral("Mengeneinheit")));
        row[QStringLiteral("Verpackung")] = textOrNull(a.value(QStringLiteral("Verpackungsart")));
        row[QStringLiteral("MengeProPackmittel")] = perPallet;
        row[QStringLiteral("GewichtProPaletteBrutto")] = num(a.value(QStringLiteral("GesamtgewichtPackmittel")));
        // With 40 units per pallet and a factor of 25 this gives 1000. The gross weight in the
        // line above is not worked out but taken from the packing data.
        row[QStringLiteral("GewichtProPaletteNetto")] = perPallet * factor;
        // The number of stock units that are not broken. It is a count of bookings, not the stock
        // divided by the quantity per pallet.
        row[QStringLiteral("AnzahlPaletten")] = fullCount;
        row[QStringLiteral("NettoEinzelGewicht")] = fullQty * factor;
        row[QStringLiteral("AnzahlAnbruch")] = brokenCount;
        row[QStringLiteral("NettoGewichtAnbruch")] = brokenQty * factor;
        row[QStringLiteral("Lagerbestand")] = stock.lagerbestand;
        row[QStringLiteral("Sperrmenge")] = stock.gesperrt;
        row[QStringLiteral("Reserviermenge")] = stock.reserviert;
        row[QStringLiteral("Vormerkungen")] = stock.vorgemerkt;
        row[QStringLiteral("Quarantaenemenge")] = stock.quarantaene;
        row[QStringLiteral("Bestellmenge")] = ordered;
        // Received from suppliers, and ALiefermenge below is delivered to customers; the two
        // columns differ by one letter in their names.
        row[QStringLiteral("Liefermenge")] = received;
        row[QStringLiteral("Auftragsmenge")] = sales;
        row[QStringLiteral("ALiefermenge")] = delivered;
        out.add(row);
    }
    return out.take();
}

// ------------------------------------------------------------------ article label and bill of materials

db::RowSet artikelEtikett(db::Database& db, const db::Params& p)
{
    // A label is one row without positions. Client company and print settings are in it as in the
    // other commands.
    const qint64 mandant = p.integer(QStringLiteral("Mandant"));
    Result out(
        QStringList { QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelNr2"), QStringLiteral("ArtikelBezKurz"),
            QStringLiteral("ArtikelBezLang"), QStringLiteral("VKPreis1"), QStringLiteral("VKPreis2"), QStringLiteral("VKPreis3"),
            QStringLiteral("VKPreis4"), QStringLiteral("EANCode"), QStringLiteral("Mengeneinheit") }
        + kClientColumns + settingsColumns());
    // The four sales prices come from a separate table that need not have an entry for the
    // article.
    const db::RowSet rows = db.query(
        QStringLiteral("SELECT art.ArtikelNr, art.ArtikelNr2, art.ArtikelbezKurz, art.ArtikelbezLang, art.EANCode, "
                       "v.VKPreis1, v.VKPreis2, v.VKPreis3, v.VKPreis4, me.Mengeneinheit FROM Artikelstamm art "
                       "LEFT JOIN ArtikelstammVerkauf v ON v.Mandant = art.Mandant AND v.ArtikelNr = art.ArtikelNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = art.Mandant AND me.MengeneinheitID = art.MengeneinheitID "
                       "WHERE art.Mandant = ? AND art.ArtikelNr = ?"),
        { mandant, text(p.value(QStringLiteral("ArtikelNr"))) });
    if (rows.isEmpty())
        return out.take();
    Values v = documentHead(db, mandant, QStringLiteral("rptArtikelEtikett"), QVariant(), QVariant());
    // No Waehrung column is declared for labels, so the value must be removed before the map is
    // handed to Result.
    v.remove(QStringLiteral("Waehrung"));
    const db::Row r = rows.first();
    for (const QString& c :
        { QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelNr2"), QStringLiteral("EANCode"), QStringLiteral("Mengeneinheit") })
        v[c] = textOrNull(r.value(c));
    v[QStringLiteral("ArtikelBezKurz")] = textOrNull(r.value(QStringLiteral("ArtikelbezKurz")));
    v[QStringLiteral("ArtikelBezLang")] = textOrNull(r.value(QStringLiteral("ArtikelbezLang")));
    // Null stays Null, so that the label can leave out a price that is not kept instead of
    // printing 0,00.
    for (const QString& c :
        { QStringLiteral("VKPreis1"), QStringLiteral("VKPreis2"), QStringLiteral("VKPreis3"), QStringLiteral("VKPreis4") })
        v[c] = r.isNull(c) ? QVariant() : QVariant(num(r.value(c)));
    // The head map itself is the row, so no copy is made.
    out.add(v);
    return out.take();
}

db::RowSet stueckliste(db::Database& db, const db::Params& p)
{
    // One row per raw material of a bill, each with the head of the bill. A bill without positions
    // gives no rows.
    const qint64 mandant = p.integer(QStringLiteral("Mandant"));
    // Head and position both have a unit and remarks. Those of the position are therefore called
    // MEPos and BemerkungenPos, since a name can be declared just once.
    Result out(QStringList { QStringLiteral("StuecklistenNr"), QStringLiteral("Version"), QStringLiteral("Variante"),
                   QStringLiteral("StuecklistenBezKurz"), QStringLiteral("StuecklistenBezLang"),
                   QStringLiteral("StuecklistenArt"), QStringLiteral("Mengeneinheit"), QStringLiteral("Gebinde"),
                   QStringLiteral("Standardpreis"), QStringLiteral("Produktionskosten"), QStringLiteral("MinFertigungsMenge"),
                   QStringLiteral("MaxFertigungsMenge"), QStringLiteral("Bezugsmenge"), QStringLiteral("Ruestmenge"),
                   QStringLiteral("Bemerkungen"), QStringLiteral("Dateiname"), QStringLiteral("DatumAnlage"),
                   QStringLiteral("StuecklistenPosition"), QStringLiteral("RohstoffNr"), QStringLiteral("RohstoffBez"),
                   QStringLiteral("Menge"), QStringLiteral("MEPos"), QStringLiteral("BemerkungenPos") }
        + kClientColumns + settingsColumns());
    // A bill is printed in one version and variant: the one asked for, else the first.
    QString sql = QStringLiteral(
        "SELECT s.StuecklistenNr, s.Version, s.Variante, s.StuecklistenBezKurz, s.StuecklistenBezLang, "
        "s.Bezugsmenge, s.Ruestmenge, s.Standardpreis, s.Produktionskosten, s.MinFertigungsMenge, "
        "s.MaxFertigungsMenge, s.Bemerkungen, s.Dateiname, s.DatumAnlage, sa.StuecklistenArt, "
        "me.Mengeneinheit, g.Gebinde FROM Stuecklistenkopf s "
        "LEFT JOIN Stuecklistenarten sa ON sa.Mandant = s.Mandant AND sa.StuecklistenArtID = s.StuecklistenArtID "
        "LEFT JOIN Mengeneinheiten me ON me.Mandant = s.Mandant AND me.MengeneinheitID = s.MengeneinheitID "
        "LEFT JOIN Gebinde g ON g.Mandant = s.Mandant AND g.GebindeID = s.GebindeID "
        "WHERE s.Mandant = ? AND s.StuecklistenNr = ?");
    // The number and the variant are text and are trimmed before they are compared; the version is
    // a number and is tested for Null.
    QVariantList params = { mandant, text(p.value(QStringLiteral("StuecklistenNr"))) };
    if (!db::values::isNull(p.value(QStringLiteral("Version")))) {
        sql += QStringLiteral(" AND s.Version = ?");
        params << p.value(QStringLiteral("Version"));
    }
    if (!text(p.value(QStringLiteral("Variante"))).isEmpty()) {
        sql += QStringLiteral(" AND s.Variante = ?");
        params << text(p.value(QStringLiteral("Variante")));
    }
    // firstRow takes the top row, so this order decides which bill is printed when version or
    // variant is left open: the lowest version and within it the lowest variant.
    sql += QStringLiteral(" ORDER BY s.Version, s.Variante");
    const auto head = firstRow(db, sql, params);
    if (!head)
        return out.take();
    const db::Row h = head->first();
    Values v = documentHead(db, mandant, QStringLiteral("rptStueckliste"), QVariant(), QVariant());
    v.remove(QStringLiteral("Waehrung"));
    for (const QString& c : { QStringLiteral("StuecklistenNr"), QStringLiteral("Variante"), QStringLiteral("StuecklistenBezKurz"),
             QStringLiteral("StuecklistenBezLang"), QStringLiteral("StuecklistenArt"), QStringLiteral("Mengeneinheit"),
             QStringLiteral("Gebinde"), QStringLiteral("Bemerkungen"), QStringLiteral("Dateiname") })
        v[c] = textOrNull(h.value(c));
    v[QStringLiteral("Version")] = h.value(QStringLiteral("Version"));
    // Prices and quantities that are not kept stay Null, so the report can tell them from 0.
    for (const QString& c :
        { QStringLiteral("Standardpreis"), QStringLiteral("Produktionskosten"), QStringLiteral("MinFertigungsMenge"),
            QStringLiteral("MaxFertigungsMenge"), QStringLiteral("Bezugsmenge"), QStringLiteral("Ruestmenge") })
        v[c] = h.isNull(c) ? QVariant() : QVariant(num(h.value(c)));
    v[QStringLiteral("DatumAnlage")] = dateValue(h.value(QStringLiteral("DatumAnlage")));
    // Version and variant are those of the head that was found, not the parameters, which may have
    // been left open. Otherwise the materials of several versions would end up in one list.
    const db::RowSet positions = db.query(
        QStringLiteral("SELECT sp.StuecklistenPosition, sp.RohstoffNr, sp.Menge, sp.Bemerkungen, art.ArtikelbezKurz, "
                       "me.Mengeneinheit FROM StuecklistenPosition sp "
                       "LEFT JOIN Artikelstamm art ON art.Mandant = sp.Mandant AND art.ArtikelNr = sp.RohstoffNr "
                       "LEFT JOIN Mengeneinheiten me ON me.Mandant = sp.Mandant AND me.MengeneinheitID = sp.MengeneinheitID "
                       "WHERE sp.Mandant = ? AND sp.StuecklistenNr = ? AND sp.Version = ? AND sp.Variante = ? "
                       "ORDER BY sp.StuecklistenPosition"),
        { mandant, h.value(QStringLiteral("StuecklistenNr")), h.value(QStringLiteral("Version")),
            h.value(QStringLiteral("Variante")) });
    for (const db::Row r : positions) {
        Values row = v;
        row[QStringLiteral("StuecklistenPosition")] = r.value(QStringLiteral("StuecklistenPosition"));
        row[QStringLiteral("RohstoffNr")] = textOrNull(r.value(QStringLiteral("RohstoffNr")));
        // The name is looked up in the article table by the raw material's number and is Null when
        // there is no such article.
        row[QStringLiteral("RohstoffBez")] = textOrNull(r.value(QStringLiteral("ArtikelbezKurz")));
        row[QStringLiteral("Menge")] = num(r.value(QStringLiteral("Menge")));
        row[QStringLiteral("MEPos")] = textOrNull(r.value(QStringLiteral("Mengeneinheit")));
        row[QStringLiteral("BemerkungenPos")] = textOrNull(r.value(QStringLiteral("Bemerkungen")));
        out.add(row);
    }
    return out.take();
}

} // namespace

// Ties procedures to the reports they serve. settings() uses it by way of commandOfReport to fill
// DataMember, so a report that is missing here gets an empty DataMember in its rows.
const QList<ReportCommandInfo>& reportCommandList()
{
    // Filled once, by a lambda that is called on the spot; later calls return the same list.
    static const QList<ReportCommandInfo> list = [] {
        QList<ReportCommandInfo> l;
        // Enters the procedure under two names, with and without the prefix "dbo_", together with
        // its reports.
        const auto add = [&l](const char* procedure, QStringList reports) {
            const QString name = QLatin1String(procedure);
            l.append({ QStringLiteral("dbo_") + name, name, std::move(reports) });
        };
        // The names have to be spelled as in registerReportCommands, and the report names as in
        // the calls of documentHead. The compiler checks neither, so a new command needs an entry
        // in both places.
        add("zrp_rpt_Bestellung", { QStringLiteral("rptBestellung") });
        add("zrp_rpt_EK_Rechnung", { QStringLiteral("rptEKRechnung") });
        add("zrp_rpt_VK_Auftrag", { QStringLiteral("rptAuftrag") });
        add("zrp_rpt_VK_Packschein", { QStringLiteral("rptPackschein") });
        add("zrp_rpt_VK_Lieferschein", { QStringLiteral("rptLieferschein") });
        // The one command with two reports; vkRechnung chooses between them by the flag in the
        // invoice head.
        add("zrp_rpt_VK_Rechnung", { QStringLiteral("rptVKRechnung"), QStringLiteral("rptVKGutschrift") });
        add("zrp_rpt_EK_Gutschrift", { QStringLiteral("rptEKGutschrift") });
        add("zrp_rpt_VK_Proforma", { QStringLiteral("rptProforma") });
        add("zrp_rpt_LG_Inventur", { QStringLiteral("rptLGInventurZaehlliste") });
        add("zrp_rpt_LG_InventurDetail", { QStringLiteral("rptLGInventurZaehllisteDetail") });
        add("zrp_rpt_LG_InventurBewertung", { QStringLiteral("rptLGInventurBewertung") });
        add("zrp_rpt_LG_InventurBewertungDetail", { QStringLiteral("rptLGInventurBewertungDetail") });
        add("zrp_rpt_LG_InventurKorrektur", { QStringLiteral("rptLGInventurKorrektur") });
        add("zrp_rpt_LG_InventurKorrekturDetail", { QStringLiteral("rptLGInventurKorrekturDetail") });
        add("zrp_rpt_VK_Mahnungen", { QStringLiteral("rptVKMahnung") });
        add("zrp_rpt_LG_LagerTransportprotokoll", { QStringLiteral("rptLGTransportprotokoll") });
        add("zrp_rpt_VK_ProvisionsAbrechnung", { QStringLiteral("rptVKProvision") });
        add("zrp_rpt_VK_Angebot", { QStringLiteral("rptAngebot") });
        add("zrp_rpt_LG_DispolisteEK", { QStringLiteral("rptLGDispolisteEK") });
        add("zrp_rpt_LG_DispolisteVK", { QStringLiteral("rptLGDispolisteVK") });
        add("zrp_rpt_LG_DispolisteGesamt", { QStringLiteral("rptLGDispolisteGesamt") });
        add("zrp_rpt_ArtikelEtikett", { QStringLiteral("rptArtikelEtikett") });
        add("zrp_rpt_Stueckliste", { QStringLiteral("rptStueckliste") });
        return l;
    }();
    return list;
}

// Letter case and surrounding blanks in the given name do not matter. An unknown report gives an
// empty string, not an error.
QString commandOfReport(const QString& reportName)
{
    for (const ReportCommandInfo& info : reportCommandList())
        for (const QString& report : info.reports)
            if (report.compare(reportName.trimmed(), Qt::CaseInsensitive) == 0)
                return info.command;
    return {};
}

// Gives code outside this file the column names without opening up the helper, which is local to
// it.
const QStringList& reportSettingsColumns()
{
    return settingsColumns();
}

void registerReportCommands(db::ProcedureRegistry& registry)
{
    using db::ParamDecl;
    // Short forms for the parameter types: whole number, date with time, and text. Some names
    // below carry an "@" and some do not, while the commands read their parameters without it.
    const auto i = [](const char* name) { return ParamDecl { QLatin1String(name), QMetaType::Int, {} }; };

    const auto d = [](const char* name) { return ParamDecl { QLatin1String(name), QMetaType::QDateTime, {} }; };
    const auto t = [](const char* name) { return ParamDecl { QLatin1String(name), QMetaType::QString, {} }; };

    // Declares more than it needs: customer and site may be Null, and vkAuftrag then leaves out
    // those conditions. The lambda is there to add the report name to the two arguments the
    // registry passes.
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Auftrag"),
        { i("@MandantID"), i("@KundenID"), i("@StandortID"), i("@AuftragsNr"), i("@Auftragsjahr") },
        [](db::Database& db, const db::Params& p) { return vkAuftrag(db, p, QStringLiteral("rptAuftrag")); });
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Packschein"),
        { i("@MandantID"), i("@KundenID"), i("@StandortID"), i("@PackscheinNr"), i("@Packscheinjahr") }, vkPackschein);
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Lieferschein"),
        { i("@MandantID"), i("@LieferscheinNr"), i("@Lieferscheinjahr") }, vkLieferschein);
    registry.add(
        kOwner, QStringLiteral("zrp_rpt_VK_Rechnung"), { i("@MandantID"), i("@RechnungsNr"), i("@RechnungsJahr") }, vkRechnung);
    // The same function and parameters as for the order confirmation, with another report name and
    // thus other print settings.
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Proforma"),
        { i("@MandantID"), i("@KundenID"), i("@StandortID"), i("@AuftragsNr"), i("@Auftragsjahr") },
        [](db::Database& db, const db::Params& p) { return vkAuftrag(db, p, QStringLiteral("rptProforma")); });
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Mahnungen"),
        { i("@Mandant"), i("@Standort"), i("@RechnungsNr"), i("@RechnungsJahr"), i("@MahnstufeID") }, vkMahnungen);
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_ProvisionsAbrechnung"),
        { i("@MandantID"), i("@AussendienstID"), d("@AuftragsDatumVon"), d("@AuftragsDatumBis") }, vkProvision);
    registry.add(kOwner, QStringLiteral("zrp_rpt_VK_Angebot"),
        { i("@MandantID"), i("@InteressentenID"), i("@StandortID"), i("@AngebotsNr"), i("@Angebotsjahr") }, vkAngebot);
    // The supplier is declared as text here and in the two supplier invoice commands, because its
    // key may contain letters.
    registry.add(kOwner, QStringLiteral("zrp_rpt_Bestellung"),
        { i("MandantID"), t("LieferantID"), i("StandortID"), i("BestellNr"), i("Bestelljahr") }, bestellung);
    // This command and the one for credit notes differ in the last argument alone.
    registry.add(kOwner, QStringLiteral("zrp_rpt_EK_Rechnung"),
        { i("@MandantID"), t("@LieferantID"), i("@StandortID"), i("@RechnungsNr"), i("@Rechnungsjahr") },
        [](db::Database& db, const db::Params& p) { return ekRechnung(db, p, false); });
    registry.add(kOwner, QStringLiteral("zrp_rpt_EK_Gutschrift"),
        { i("@MandantID"), t("@LieferantID"), i("@StandortID"), i("@RechnungsNr"), i("@Rechnungsjahr") },
        [](db::Database& db, const db::Params& p) { return ekRechnung(db, p, true); });
    // One line of the table below: what distinguishes the six stocktaking procedures from one
    // another.
    struct Stocktaking {
        const char* procedure;
        Inventur kind;
        bool detail;
        const char* report;
    };
    // The report names must match those in reportCommandList, since inventur passes them on to
    // documentHead.
    for (const Stocktaking& s : { Stocktaking { "zrp_rpt_LG_Inventur", Inventur::Count, false, "rptLGInventurZaehlliste" },
             Stocktaking { "zrp_rpt_LG_InventurDetail", Inventur::Count, true, "rptLGInventurZaehllisteDetail" },
             Stocktaking { "zrp_rpt_LG_InventurBewertung", Inventur::Valuation, false, "rptLGInventurBewertung" },
             Stocktaking { "zrp_rpt_LG_InventurBewertungDetail", Inventur::Valuation, true, "rptLGInventurBewertungDetail" },
             Stocktaking { "zrp_rpt_LG_InventurKorrektur", Inventur::Correction, false, "rptLGInventurKorrektur" },
             Stocktaking { "zrp_rpt_LG_InventurKorrekturDetail", Inventur::Correction, true, "rptLGInventurKorrekturDetail" } }) {
        const QString report = QLatin1String(s.report);
        // The lambda is called long after the loop has ended, so it captures the table line and
        // the report name by value. A reference would point to variables that are gone by then.
        registry.add(kOwner, QLatin1String(s.procedure), { i("@MandantID"), i("@InventurID") },
            [s, report](db::Database& db, const db::Params& p) { return inventur(db, p, s.kind, s.detail, report); });
    }
    // The last two parameters are declared as numbers but work as switches for printing the names
    // of area and zone.
    registry.add(kOwner, QStringLiteral("zrp_rpt_LG_LagerTransportprotokoll"),
        { i("@MandantID"), i("@TransportID"), i("@LagerbereichID"), i("@LagerzoneID") }, transportprotokoll);
    // Shared by the purchase and the sales list, which are one function with a flag. A further
    // filter in dispoliste has to be declared here to reach both.
    const QList<ParamDecl> dispo = { i("@MandantID"), d("@LieferterminVon"), d("@LieferterminBis"),
        i("@DispositionsschluesselID"), i("@StandortID"), t("@ArtikelNr") };
    registry.add(kOwner, QStringLiteral("zrp_rpt_LG_DispolisteEK"), dispo,
        [](db::Database& db, const db::Params& p) { return dispoliste(db, p, true); });
    registry.add(kOwner, QStringLiteral("zrp_rpt_LG_DispolisteVK"), dispo,
        [](db::Database& db, const db::Params& p) { return dispoliste(db, p, false); });
    // Has its own parameter list: the client is called Mandant here, and there is no article
    // filter, because the command goes through the articles itself.
    registry.add(kOwner, QStringLiteral("zrp_rpt_LG_DispolisteGesamt"),
        { i("@Mandant"), i("@StandortID"), i("@DispositionsschluesselID"), d("@LieferterminVon"), d("@LieferterminBis") },
        dispolisteGesamt);
    // Takes the client as Mandant, which is the name artikelEtikett reads; most of the commands
    // above call it MandantID.
    registry.add(kOwner, QStringLiteral("zrp_rpt_ArtikelEtikett"), { i("Mandant"), t("ArtikelNr") }, artikelEtikett);
    // Version and variant pick one of the bill's versions; without them the first is printed.
    registry.add(kOwner, QStringLiteral("zrp_rpt_Stueckliste"),
        { i("Mandant"), t("StuecklistenNr"), i("Version"), t("Variante") }, stueckliste);
}

} // namespace tarvik::printing
