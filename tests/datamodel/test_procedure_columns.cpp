// Every registered procedure declares its parameters with the kind and length of the columns
// they are compared with or written into, so that a value is refused by the registry the same
// way on both engines instead of being cut, widened or stored beyond its column's length.
#include "datamodel/Catalogue.h"
#include "support/TestDatabase.h"

#include <QHash>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvik;
using tarvik::test::Catalogue;
using tarvik::test::CatalogueColumn;
using tarvik::test::DbTest;

namespace {

struct Range {
    qint64 low;
    qint64 high;
};

// The whole numbers a declared parameter type takes.
std::optional<Range> parameterRange(const db::ParamDecl& d)
{
    switch (d.type) {
    case QMetaType::Bool:
        return Range { -1, 1 };
    case QMetaType::Char:
    case QMetaType::SChar:
        return Range { -128, 127 };
    case QMetaType::UChar:
        return Range { 0, 255 };
    case QMetaType::Short:
        return Range { std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max() };
    case QMetaType::UShort:
        return Range { 0, std::numeric_limits<quint16>::max() };
    case QMetaType::Int:
        return Range { std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max() };
    case QMetaType::UInt:
        return Range { 0, std::numeric_limits<quint32>::max() };
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return Range { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max() };
    default:
        return std::nullopt;
    }
}

std::optional<Range> columnRange(const QString& type)
{
    if (type == QLatin1String("SMALLINT"))
        return Range { std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max() };
    if (type == QLatin1String("INTEGER"))
        return Range { std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max() };
    if (type == QLatin1String("BIGINT"))
        return Range { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max() };
    return std::nullopt;
}

// What is wrong with a parameter of this declaration for this column; empty when it fits.
QString mismatch(const db::ParamDecl& d, const CatalogueColumn& c, int declaredLength)
{
    const db::ParamKind kind = d.kind();
    if (const auto column = columnRange(c.type)) {
        // A filter's text ("%" or a number) over the column it names: the registry takes only a
        // number within the column's range besides "%".
        if (kind == db::ParamKind::Text && !d.column.isEmpty())
            return {};
        const auto parameter = parameterRange(d);
        if (!parameter)
            return QStringLiteral("is %1, the column a whole number").arg(db::kindName(kind));
        if (parameter->low < column->low || parameter->high > column->high)
            return QStringLiteral("takes %1 to %2, the column %3 to %4")
                .arg(parameter->low)
                .arg(parameter->high)
                .arg(column->low)
                .arg(column->high);
        return {};
    }
    if (c.type.startsWith(QLatin1String("NUMERIC")))
        return kind == db::ParamKind::Decimal || kind == db::ParamKind::Integer
            ? QString()
            : QStringLiteral("is %1, the column a number").arg(db::kindName(kind));
    if (c.type == QLatin1String("TIMESTAMP"))
        return kind == db::ParamKind::Date ? QString() : QStringLiteral("is %1, the column a date").arg(db::kindName(kind));
    if (c.type == QLatin1String("BLOB"))
        return kind == db::ParamKind::Binary ? QString() : QStringLiteral("is %1, the column binary").arg(db::kindName(kind));
    if (c.type.startsWith(QLatin1String("VARCHAR")) || c.type == QLatin1String("TEXT")) {
        if (kind != db::ParamKind::Text)
            return QStringLiteral("is %1, the column text").arg(db::kindName(kind));
        if (c.length > 0 && (declaredLength <= 0 || declaredLength > c.length))
            return declaredLength <= 0
                ? QStringLiteral("takes text of any length, the column %1 characters (declare its column)").arg(c.length)
                : QStringLiteral("takes %1 characters, the column %2").arg(declaredLength).arg(c.length);
        return {};
    }
    return QStringLiteral("meets a column of type %1").arg(c.type);
}

} // namespace

// A parameter stands for the column named in its declaration, or else for the columns of its
// name: where the schema has that name in several tables, they must agree in type, or the
// declaration names the column it means. Parameters with no column of their name (switches
// such as @bolNaturalJN, search texts) are not columns and are left out.
TEST_F(DbTest, EveryProcedureParameterHasTheKindAndLengthOfItsColumn)
{
    Catalogue cat(db());
    QHash<QString, QList<std::pair<QString, CatalogueColumn>>> byName; // lower-case name -> (table, column)
    QHash<QString, CatalogueColumn> byFullName; // "table.column", lower case
    for (const QString& t : cat.baseTables()) {
        for (const CatalogueColumn& c : cat.columns(t)) {
            byName[c.name.toLower()].append({ t, c });
            byFullName.insert((t + u'.' + c.name).toLower(), c);
        }
    }
    ASSERT_FALSE(byName.isEmpty());

    // Parameters that share a column's name without standing for a column.
    const QStringList noColumn {
        QStringLiteral("zrp_MenueBarSetDefault @Art"), // the kind of reset, 1
        QStringLiteral("zrp_VerarbeitungsstatusSetzen @ID"), // the document number in the table @Tabelle names
        QStringLiteral("zrp_mod_VK_KontraktArtikel @Datum"), // a typed day ("dd.MM.yy" too), read by the lookup
        QStringLiteral("zrp_mod_VK_Kontrakte @Art"), // the contract kind, 1 purchase or 2 sales
    };
    int compared = 0;
    QStringList faults;
    for (const db::ProcedureInfo* p : database.procedures().list()) {
        for (const db::ParamDecl& d : p->params) {
            const QString where = p->name + u' ' + d.name;
            if (noColumn.contains(where))
                continue;
            int declaredLength = 0;
            QList<CatalogueColumn> columns;
            if (!d.column.isEmpty()) {
                const auto it = byFullName.constFind(d.column.toLower());
                if (it == byFullName.constEnd()) {
                    faults.append(where + QStringLiteral(": names the column %1, which the schema does not have").arg(d.column));
                    continue;
                }
                columns.append(*it);
                declaredLength = it->length;
            } else {
                for (const auto& [table, c] : byName.value(db::Params::normalise(d.name).toString().toLower()))
                    columns.append(c);
            }
            if (columns.isEmpty())
                continue;
            QStringList types;
            for (const CatalogueColumn& c : std::as_const(columns))
                if (!types.contains(c.type))
                    types.append(c.type);
            if (types.size() > 1 && !(d.kind() == db::ParamKind::Text && declaredLength > 0)) {
                // Differing lengths of one text column name are fine once the declaration
                // names the column it writes.
                bool allText = true;
                for (const QString& t : std::as_const(types))
                    allText = allText && (t.startsWith(QLatin1String("VARCHAR")) || t == QLatin1String("TEXT"));
                if (!allText || d.kind() != db::ParamKind::Text) {
                    faults.append(where
                        + QStringLiteral(": columns of this name have the types %1 (declare its column)")
                              .arg(types.join(QStringLiteral(", "))));
                    continue;
                }
            }
            ++compared;
            for (const CatalogueColumn& c : std::as_const(columns)) {
                const QString fault = mismatch(d, c, declaredLength);
                if (!fault.isEmpty()) {
                    faults.append(where + QStringLiteral(" ") + fault);
                    break;
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " parameters:\n" << faults.join(u'\n').toStdString();
}
