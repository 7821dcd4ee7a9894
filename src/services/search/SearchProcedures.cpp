/*
 * Turns a search key into a SELECT over the table and columns that the key's row names, and
 * registers it as a procedure. Names cannot be bound as parameters, so each column name is
 * replaced by the catalogue's own spelling before it is joined into the statement, while the
 * client and partner values are bound. Conditions and values are appended in pairs, because the
 * placeholders are filled by position.
 */
#include "services/search/SearchProcedures.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"

namespace tarvik::services {

namespace {

// The catalogue's spelling of a column of `table`; refuses a name the table does not have.
QString catalogueColumn(const QStringList& columns, const QString& table, const QString& name)
{
    // Case and surrounding blanks do not matter, and the catalogue's string is returned, not the
    // caller's: " id " gives "ID" where the table has a column ID.
    for (const QString& c : columns) {
        if (c.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return c;
    }
    throw db::DbError(db::ErrorCategory::Other,
        QStringLiteral("The search key names the column \"%1\", which table %2 does not have.").arg(name, table));
}

} // namespace

db::RowSet DatensatzSuchen(db::Database& db, const QString& strTabelle, qint32 mandant, const QVariant& partner)
{
    const db::RowSet keys
        = db.query(QStringLiteral("SELECT Tabelle, IDSpalte, BezeichnungSpalte, PartnerSpalte, MandantJN FROM Suchschluessel "
                                  "WHERE Suchschluessel = ?"),
            { strTabelle });
    if (keys.isEmpty())
        throw db::DbError(
            db::ErrorCategory::Other, QStringLiteral("There is no search key %1.").arg(db::quotedValue(strTabelle)));
    const db::Row key = keys.first();

    // The resolved table name serves both the column lookup and the FROM clause, so the columns
    // checked belong to the table that is read.
    const QString table = db.tableName(key.text(QStringLiteral("Tabelle")).trimmed());
    const QStringList columns = db.columns(table);
    const QString idColumn = catalogueColumn(columns, table, key.text(QStringLiteral("IDSpalte")));
    const QString textColumn = catalogueColumn(columns, table, key.text(QStringLiteral("BezeichnungSpalte")));

    QStringList conditions;
    QVariantList values;
    // Without this flag the client number is ignored and the rows of all clients are listed.
    if (key.boolean(QStringLiteral("MandantJN"))) {
        conditions.append(catalogueColumn(columns, table, QStringLiteral("Mandant")) + QStringLiteral(" = ?"));
        values.append(mandant);
    }
    const QString partnerName = key.text(QStringLiteral("PartnerSpalte")).trimmed();
    // Null, blank text and "0" all leave the list unrestricted; a partner 4711 becomes the text
    // "4711".
    const QString partnerText = partner.isNull() ? QString() : partner.toString().trimmed();
    if (!partnerName.isEmpty() && !partnerText.isEmpty() && partnerText != QLatin1String("0")) {
        // Customer keys are numbers and supplier keys texts: compared as text, both match.
        conditions.append(
            QStringLiteral("CAST(") + catalogueColumn(columns, table, partnerName) + QStringLiteral(" AS VARCHAR(100)) = ?"));
        values.append(partnerText);
    }

    // For a table T with ID and Name, client 1 and partner 4711 in KundeNr, this gives SELECT ID
    // AS id, Name AS Bezeichnung FROM T WHERE Mandant = ? AND CAST(KundeNr AS VARCHAR(100)) = ?
    // ORDER BY ID, with the values 1 and "4711". The aliases are fixed because frmSuchen reads the
    // rows by them.
    QString sql = QStringLiteral("SELECT ") + idColumn + QStringLiteral(" AS id, ") + textColumn
        + QStringLiteral(" AS Bezeichnung FROM ") + table;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + idColumn;
    return db.query(sql, values);
}

void registerSearchProcedures(db::ProcedureRegistry& registry)
{
    // The default 0 for the partner becomes the text "0", which adds no condition, so a call may
    // leave it out.
    registry.add(QStringLiteral("services"), QStringLiteral("zrp_DatensatzSuchen"),
        { { QStringLiteral("@strTabelle"), QMetaType::QString }, { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@LieferantKunde"), QMetaType::Int, 0 } },
        [](db::Database& db, const db::Params& p) {
            return DatensatzSuchen(db, p.text(QStringLiteral("strTabelle")), p.int32(QStringLiteral("Mandant")),
                p.value(QStringLiteral("LieferantKunde")));
        });
}

} // namespace tarvik::services
