// Rules that every table of the schema keeps, checked on the catalogue of the engine the tests
// run on (SQLite, or PostgreSQL through scripts/pg-tests).
#include "datamodel/Catalogue.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::Catalogue;
using tarvik::test::CatalogueColumn;
using tarvik::test::DbTest;

namespace {

QSet<QString> lowerSet(const QStringList& names)
{
    QSet<QString> out;
    for (const QString& n : names)
        out.insert(n.toLower());
    return out;
}

CatalogueColumn columnOf(Catalogue& cat, const QString& table, const QString& column)
{
    for (const CatalogueColumn& c : cat.columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    ADD_FAILURE() << table.toStdString() << " has no column " << column.toStdString();
    return {};
}

} // namespace

TEST_F(DbTest, EveryTableHasAPrimaryKey)
{
    Catalogue cat(db());
    const QStringList tables = cat.baseTables();
    ASSERT_FALSE(tables.isEmpty());
    for (const QString& t : tables)
        EXPECT_FALSE(db().primaryKey(t).isEmpty()) << t.toStdString() << " has no primary key";
}

TEST_F(DbTest, YesNoColumnsAreSmallintNotNullWithDefaultZero)
{
    Catalogue cat(db());
    int flags = 0;
    for (const QString& t : cat.baseTables()) {
        for (const CatalogueColumn& c : cat.columns(t)) {
            if (!c.name.endsWith(QLatin1String("JN"), Qt::CaseInsensitive))
                continue;
            ++flags;
            const std::string where = QString(t + QLatin1Char('.') + c.name).toStdString();
            EXPECT_EQ(c.type, QStringLiteral("SMALLINT")) << where;
            EXPECT_TRUE(c.notNull) << where;
            EXPECT_EQ(c.defaultText, QStringLiteral("0")) << where;
        }
    }
    EXPECT_GT(flags, 0) << "the catalogue listed no yes/no column at all";
}

// Countries, postcodes and bank codes are shared by all client companies, and so are the
// tours and carriers (their window writes no client column and browses the whole table).
// Every other table without a client column is a table of the program itself: schema
// version, texts, menus, document kinds, report layouts.
TEST_F(DbTest, TablesWithoutClientColumnAreExactlyTheSharedOnes)
{
    const QSet<QString> shared = lowerSet({
        // shared business data
        QStringLiteral("Laender"),
        QStringLiteral("Postleitzahlen"),
        QStringLiteral("Bankleitzahlen"),
        QStringLiteral("TourSpeditionen"),
        // the program's own tables
        QStringLiteral("SchemaVersion"),
        QStringLiteral("Basiszeilen"),
        QStringLiteral("Meldungen"),
        QStringLiteral("Logbuch"),
        QStringLiteral("Formularname"),
        QStringLiteral("LabelUebersetzung"),
        QStringLiteral("LabelUebersetzungSSTab"),
        QStringLiteral("LabelUebersetzungListView"),
        QStringLiteral("BestandsUebersetzung"),
        QStringLiteral("ChargenUebersetzung"),
        QStringLiteral("Funktionsbox"),
        QStringLiteral("Suchschluessel"),
        QStringLiteral("VerarbeitungsstatusTexte"),
        QStringLiteral("MenueStruktur"),
        QStringLiteral("Menue"),
        QStringLiteral("Dokumente_Typen"),
        QStringLiteral("ReportEinstellungen"),
        QStringLiteral("ReportSektionen"),
        QStringLiteral("ReportSteuerelemente"),
    });
    // Journals numbered by the database keep the client as a plain column beside their own key.
    const QSet<QString> numberedByDatabase
        = lowerSet({ QStringLiteral("Dokumente"), QStringLiteral("EKRechnungBuchungen"), QStringLiteral("VKRechnungBuchungen") });

    Catalogue cat(db());
    QSet<QString> withoutClient;
    for (const QString& t : cat.baseTables()) {
        if (!cat.hasColumn(t, QStringLiteral("Mandant"))) {
            withoutClient.insert(t.toLower());
            continue;
        }
        const QStringList key = db().primaryKey(t);
        ASSERT_FALSE(key.isEmpty()) << t.toStdString();
        if (numberedByDatabase.contains(t.toLower())) {
            EXPECT_EQ(key.size(), 1) << t.toStdString();
        } else {
            EXPECT_EQ(key.first().toLower(), QStringLiteral("mandant"))
                << t.toStdString() << ": the client is not the first key column";
        }
        for (const CatalogueColumn& c : cat.columns(t)) {
            if (c.name.compare(QLatin1String("Mandant"), Qt::CaseInsensitive) == 0) {
                EXPECT_TRUE(c.notNull) << t.toStdString() << ".Mandant may be empty";
            }
        }
    }
    for (const QString& t : withoutClient - shared)
        ADD_FAILURE() << t.toStdString() << " has no client column but is not a shared table";
    for (const QString& t : shared - withoutClient)
        ADD_FAILURE() << t.toStdString() << " is listed as shared but has a client column or does not exist";
}

// A reference holds the same type as the key it names: a narrower column would fail on large
// numbers, a different one would make joins compare across types.
TEST_F(DbTest, ForeignKeyColumnsHaveTheTypesOfTheKeysTheyName)
{
    Catalogue cat(db());
    const auto typeOf = [&cat](const QString& table, const QString& column) -> QString {
        for (const CatalogueColumn& c : cat.columns(table))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return c.type;
        return QStringLiteral("(missing)");
    };
    bool any = false;
    for (const QString& t : cat.baseTables()) {
        for (const auto& fk : cat.foreignKeys(t)) {
            any = true;
            for (int i = 0; i < fk.columns.size(); ++i)
                EXPECT_EQ(typeOf(t, fk.columns.at(i)), typeOf(fk.parent, fk.parentColumns.at(i)))
                    << t.toStdString() << "." << fk.columns.at(i).toStdString() << " -> " << fk.parent.toStdString() << "."
                    << fk.parentColumns.at(i).toStdString();
        }
    }
    EXPECT_TRUE(any) << "the catalogue listed no foreign key at all";
}

// The supplier key is the typed text of the supplier window; every table that names a
// supplier must hold the same type, or joins on PostgreSQL fail. Postcodes chosen from the
// postcode list must fit every address.
TEST_F(DbTest, SupplierKeysShareOneTypeAndPostcodesOneLength)
{
    Catalogue cat(db());
    const CatalogueColumn supplier = columnOf(cat, QStringLiteral("Lieferanten"), QStringLiteral("LieferantID"));
    const CatalogueColumn postcode = columnOf(cat, QStringLiteral("Postleitzahlen"), QStringLiteral("PLZ"));
    EXPECT_EQ(supplier.type, QStringLiteral("VARCHAR(20)"));
    QStringList supplierTables;
    QStringList addressTables;
    for (const QString& t : cat.baseTables()) {
        for (const CatalogueColumn& c : cat.columns(t)) {
            if (c.name.compare(QLatin1String("LieferantID"), Qt::CaseInsensitive) == 0) {
                supplierTables.append(t);
                EXPECT_EQ(c.type, supplier.type) << t.toStdString();
            }
            if (c.name.compare(QLatin1String("PLZ"), Qt::CaseInsensitive) == 0) {
                addressTables.append(t);
                EXPECT_EQ(c.length, postcode.length) << t.toStdString();
            }
        }
    }
    for (const char* t : { "Bestellkopf", "Bestellposition", "EKRechnungskopf", "EKRechnungsposition", "Kontrakte",
             "ArtikelstammEinkauf", "ArtikelstammLieferant", "Buchungseinheiten", "tmpLagerbuchung" })
        EXPECT_TRUE(supplierTables.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;
    for (const char* t :
        { "Kunden", "Lieferanten", "Interessenten", "Mandantenstamm", "KundenLieferadressen", "TourSpeditionen" })
        EXPECT_TRUE(addressTables.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;

    // and the join that the supplier turnover makes works on this engine
    EXPECT_NO_THROW(
        db().query(QStringLiteral("SELECT l.Name1, SUM(p.Liefermenge) AS Menge FROM EKRechnungskopf k "
                                  "JOIN Lieferanten l ON l.Mandant = k.Mandant AND l.LieferantID = k.LieferantID "
                                  "JOIN EKRechnungsposition p ON p.Mandant = k.Mandant AND p.RechnungsNr = k.RechnungsNr "
                                  "AND p.RechnungsJahr = k.RechnungsJahr WHERE k.Mandant = ? GROUP BY l.Name1"),
            { 1 }));
}

// Every view can be read; the order view that the order window writes back through carries
// exactly the columns of the order head, in the same order.
TEST_F(DbTest, ViewsAreReadableAndTheOrderViewMirrorsTheOrderHead)
{
    Catalogue cat(db());
    const QSet<QString> views = lowerSet(cat.views());
    EXPECT_TRUE(views.contains(QStringLiteral("vw_auftraegebearbeiten")));
    EXPECT_TRUE(views.contains(QStringLiteral("vw_reportlayout")));
    for (const QString& v : views)
        EXPECT_NO_THROW(db().query(QStringLiteral("SELECT * FROM ") + v + QStringLiteral(" WHERE 1 = 0"))) << v.toStdString();

    const db::RowSet rs = db().query(QStringLiteral("SELECT * FROM vw_AuftraegeBearbeiten WHERE 1 = 0"));
    QStringList viewColumns;
    for (const QString& c : rs.columns())
        viewColumns.append(c.toLower());
    QStringList tableColumns;
    for (const CatalogueColumn& c : cat.columns(QStringLiteral("Auftragskopf")))
        tableColumns.append(c.name.toLower());
    EXPECT_EQ(viewColumns, tableColumns);
}
