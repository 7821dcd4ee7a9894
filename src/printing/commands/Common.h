#pragma once

// What the report commands share: value formatting, the result builder, the client company, the
// document language and currency, the print settings, the partner and terms joins, and the one
// query that selects a document head with its partner and terms and turns it into the values
// every row of the document repeats. The commands themselves are written and registered by the
// subsystems whose tables they read (see printing/ReportCommandList.h).

#include "db/Procedures.h"
#include "db/RowSet.h"
#include "services/document/Amounts.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tarvik::db {
class Database;
} // namespace tarvik::db

namespace tarvik::printing::commands {

using Values = QMap<QString, QVariant>;

// ------------------------------------------------------------------ values

// Numbers of the commands are Decimal: amounts, prices, quantities and weights are never double.
Decimal num(const QVariant& v, Decimal ifNull = {});
// Money is printed per position as it is charged: rounded to the cent (half away from zero), so
// that the sums in the report footer are the sums of the printed position amounts.
Decimal cents(const Decimal& value);
QString text(const QVariant& v);
QVariant textOrNull(const QVariant& v);
// Dates as date values (SQLite hands them over as text), Null when there is none.
QVariant dateValue(const QVariant& v);
QString dateText(const QVariant& v);
QString amountText(const Decimal& value);
QString weightText(const Decimal& kg);
// Joins the parts that are not blank, each trimmed.
QString joined(const QStringList& parts, const QString& separator);
// "2025-17": year and number as the lists show a document.
QString yearNumber(const QVariant& year, const QVariant& number);

// Copies columns of a row into the values: as they are, as text, as numbers (Null stays Null).
void copyValues(Values& v, const db::Row& r, std::initializer_list<const char*> columns);
void copyTexts(Values& v, const db::Row& r, std::initializer_list<const char*> columns);
void copyNumbers(Values& v, const db::Row& r, std::initializer_list<const char*> columns);
// A number of copies to print: the partner's, 1 when it has none.
QVariant copies(const db::Row& r, const char* column);
// The tariff number of a position, the article's when the position has none.
QString tariff(const db::Row& r);

// ------------------------------------------------------------------ results

// Builds a command's rows with a fixed list of columns: every row carries every column, values a
// row does not set are Null, and a value under a name that is not a column is a fault of the
// command (so a misspelt column is found by the first run, not by a report that prints empty).
// Columns are found without regard to letter case, so two names that differ only in case would
// hide one another: they are refused too.
class Result {
public:
    explicit Result(QStringList columns);
    void add(const Values& values);
    db::RowSet take() { return std::move(m_rows); }

    // The checked columns of a command with their index, made once per thread for each list of
    // columns (a command asks with the same list at every print).
    struct Columns;

private:
    QStringList m_columns;
    std::shared_ptr<const Columns> m_index;
    db::RowSet m_rows;
};

QStringList columns(std::initializer_list<const char*> names);
std::optional<db::RowSet> firstRow(db::Database& db, const QString& sql, const QVariantList& params);

// ------------------------------------------------------------------ head values

// Sender, page footer lines, logo and language code of the client company.
extern const QStringList kClientColumns;
// The filing key: partner number, document code, document password.
extern const QStringList kFilingColumns;
// Delivery and payment terms.
extern const QStringList kTermColumns;
// Customer (prefix K) and its delivery address (KL).
extern const QStringList kCustomerColumns;

const QStringList& settingsColumns();

// Client company, language, currency and print settings of a document. The language and currency
// are the partner's, else the client company's, else German and the euro.
Values documentHead(
    db::Database& db, qint64 mandant, const QString& report, const QVariant& partnerSprache, const QVariant& partnerWaehrung);
// The same for a list, which has no currency column.
Values listHead(db::Database& db, qint64 mandant, const QString& report);

// The filing key's partner code and match text: the partner's number, and its document code
// (the partner's number as text when the partner has none, so that a document is always filed
// under a code).
void filingCode(Values& v, const QVariant& partner, const QVariant& documentCode);

// ------------------------------------------------------------------ document heads

// Whom a document is addressed to, joined by the head query.
enum class Partner {
    Own, // the command selects its partner itself, with its language and currency as SpracheID and WaehrungsID
    Customer, // the customer of an order head, with salutation and delivery address
    CustomerDeliveredTo, // the same; without a delivery address the goods go to the customer's own
    Supplier, // the supplier of a purchasing head, with its address
};

enum class Terms {
    None,
    Payment, // payment terms and cash discount only
    All, // delivery, dispatch, carrier, payment kind and terms
};

// ------------------------------------------------------------------ sources

// What a document head reads beyond its own tables, as the subsystems that own those tables
// register it (the client company, the customers, the suppliers, the carriers are the
// partners'). A join's text names the alias of the table it joins from as %1.
struct HeadSource {
    QString select;
    QString joins;
};
struct ReportSources {
    std::map<Partner, HeadSource> partners; // Partner::Customer, CustomerDeliveredTo, Supplier
    HeadSource carrier; // with Terms::All: TSName1, TSNamenszusatz
    // The client company: Name1, Namenszusatz, Strasse, PLZ, ORT, Telefon1, Telefax1, Email,
    // Internet, Logo, SpracheID, WaehrungsID, UStIdNr, Steuernummer, Anrede; and its bank:
    // BankName, IBAN, BIC. None when there is no such row.
    std::function<std::optional<db::RowSet>(db::Database& db, qint64 mandant)> client;
    std::function<std::optional<db::RowSet>(db::Database& db, qint64 mandant)> clientBank;
};
// Puts what a subsystem registers beside what others registered (the last one of a kind counts).
void registerReportSources(db::ProcedureRegistry& registry, const ReportSources& sources);
// The sources registered with the procedures of `db`; raises db::DbError when none are.
const ReportSources& reportSources(db::Database& db);
// A column of the client company's row (Null when there is none).
QVariant clientValue(db::Database& db, qint64 mandant, const QString& column);

// The query of a document head: the head's own columns and tables, its partner and terms joined
// after them, its keys, and the narrowing values the windows pass when they have them.
class HeadQuery {
public:
    HeadQuery(Partner partner, const QString& partnerOf, Terms terms, const QString& termsOf);

    QString select; // the head's own columns
    QString from; // the head table and the tables the partner join needs
    QString joins; // further joins, after the partner's
    QString where;
    QVariantList params;

    // Selects one numbered document: `alias`.Mandant, its number column and its year column.
    void document(const QString& alias, const QString& numberColumn, const QString& yearColumn, qint64 mandant,
        const QVariant& number, const QVariant& year);
    // Narrows the selection by a value when it is given (not Null).
    void narrow(const QString& column, const QVariant& value);
    // Narrows by a text key when it is not blank.
    void narrowText(const QString& column, const QVariant& value);

    // The head row, none when the document does not exist.
    std::optional<db::RowSet> run(db::Database& db) const;
    // Client company, language, currency, settings of `report`, the partner (with the filing key)
    // and the terms of the head row.
    Values values(db::Database& db, qint64 mandant, const QString& report, const db::Row& head) const;

private:
    Partner m_partner;
    QString m_partnerOf;
    Terms m_terms;
    QString m_termsOf;
};

// ------------------------------------------------------------------ positions

// The amounts of one position, and the document's cash discount (`Skontoabzug`, the same in
// every row).
extern const QStringList kAmountColumns;

// The amounts of the positions of one document by the document amount rule
// (services/document/Amounts.h): net = quantity x price / price unit, less the discount (percent,
// taken only from 0.0001 on), rounded to the cent; the VAT of each position is its share of its
// rate's VAT, which is rounded once per rate, so that the footer's sums of the printed positions
// are the document's totals as the windows show them; gross = net + VAT. `SkontoBetrag` is the
// position's own cash discount (percent of its gross, rounded to the cent); the footer prints
// `Skontoabzug`, the gross total's discount rounded once (services::document::Skontoabzug), which
// is what the lists settle and the payment books. `Rabatt` and `Ust` are delivered as fractions
// for the "0,00%" formats. Add every position first, then write each one's values.
class DocumentAmounts {
public:
    void add(const services::document::Position& position);
    qsizetype size() const { return m_positions.size(); }
    const services::document::Position& position(qsizetype index) const { return m_positions.at(index); }
    // The amount columns of position `index` (in the order they were added).
    void write(Values& v, qsizetype index, Decimal skontoPercent, const QString& unit) const;
    services::document::Summen totals() const { return services::document::Belegsummen(m_positions); }

private:
    QList<services::document::Position> m_positions;
    mutable QList<Decimal> m_vat; // computed on the first write
    mutable Decimal m_brutto; // the gross total, with m_vat
};

// A position row as the amount rule reads it: quantity `Menge`, price `Preis` per
// `PreisProeinheit` (1 when Null), VAT rate `ust`, and the discount given.
services::document::Position position(const db::Row& r, Decimal rabattPercent);

// Article texts in the document's language where the article has them.
QString articleText(const db::Row& r, const char* own, const char* foreign);

// ------------------------------------------------------------------ parameters

// The parameter declarations of the commands, registered by the subsystems.
namespace param {
db::ParamDecl integer(const char* name);
db::ParamDecl date(const char* name);
db::ParamDecl text(const char* name);
// A text compared with or written into `column` ("Table.Column"): refused when longer.
db::ParamDecl text(const char* name, const char* column);
// A parameter that narrows the selection only when it is given: it may be left out.
db::ParamDecl narrowing(db::ParamDecl decl);
} // namespace param

} // namespace tarvik::printing::commands
