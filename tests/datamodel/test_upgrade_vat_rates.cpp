// The upgrade that turns the VAT rates of stored document rows into fractions: a database built
// by the schema files before it, holding the code table's percentages that the windows of that
// version copied into document rows beside fractions and empty rates, is upgraded by the schema
// chain (what `tabrix upgrade` applies). Both engines.
#include "core/Decimal.h"
#include "datamodel/RowMaker.h"
#include "db/Migrations.h"
#include "db/UnitOfWork.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik;
using tarvik::test::RowMaker;
using tarvik::test::TestDatabase;

namespace {

QVariant d(const char* text)
{
    return Decimal::parseC(QString::fromLatin1(text))->toVariant();
}

constexpr int kUmstellung = 2070; // the file that divides the percentages

// The schema files of the program below `number`, copied into `root` as <folder>/schema/<file>.
void schemaVor(int number, const QString& root)
{
    for (const db::SchemaFile& f : db::Migrations().files()) {
        if (f.number >= number)
            continue;
        const QString ziel = root + QStringLiteral("/") + f.folder + QStringLiteral("/schema/") + f.name;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ziel).absolutePath()));
        ASSERT_TRUE(QFile::copy(f.path, ziel)) << f.path.toStdString();
    }
}

TEST(UpgradeVatRates, DocumentRowsHoldTheRateAsAFractionAfterTheUpgrade)
{
    TestDatabase database(TestDatabase::Content::Empty);
    db::Database& db = database.db();
    QTemporaryDir vorher;
    schemaVor(kUmstellung, vorher.path());
    db::Migrations(vorher.path()).apply(db);

    // Each document table: rows with 19 % and 7 % as the code table keeps them, a fraction, a
    // rate of 0 and none.
    struct Tabelle {
        const char* name;
        const char* position;
    };
    const Tabelle tabellen[] = { { "Auftragsposition", "Auftragsposition" }, { "Angebotsposition", "Angebotsposition" },
        { "VKRechnungsposition", "Rechnungsposition" }, { "Bestellposition", "Bestellposition" },
        { "EKRechnungsposition", "Rechnungsposition" } };
    const QVariant vorherSaetze[] = { d("19"), d("7.5"), d("0.19"), d("0"), QVariant() };
    const QVariant nachherSaetze[] = { d("0.19"), d("0.075"), d("0.19"), d("0"), QVariant() };
    {
        RowMaker rows(db);
        db::UnitOfWork unit(db);
        for (const Tabelle& t : tabellen)
            for (int i = 0; i < int(std::size(vorherSaetze)); ++i)
                rows.insert(unit, QString::fromLatin1(t.name),
                    { { QStringLiteral("Mandant"), 1 }, { QString::fromLatin1(t.position), i + 1 },
                        { QStringLiteral("ust"), vorherSaetze[i] } });
        unit.commit();
    }

    const QList<db::SchemaFile> angewendet = db::Migrations().apply(db);
    ASSERT_FALSE(angewendet.isEmpty());
    EXPECT_EQ(angewendet.first().number, kUmstellung);
    for (const Tabelle& t : tabellen) {
        SCOPED_TRACE(t.name);
        const db::RowSet saetze = db.query(QStringLiteral("SELECT ust FROM %1 WHERE Mandant = 1 ORDER BY %2")
                                               .arg(QLatin1String(t.name), QLatin1String(t.position)));
        ASSERT_EQ(saetze.size(), qsizetype(std::size(nachherSaetze)));
        for (int i = 0; i < int(std::size(nachherSaetze)); ++i) {
            const QVariant erwartet = nachherSaetze[i];
            if (db::values::isNull(erwartet))
                EXPECT_TRUE(saetze.row(i).isNull(QStringLiteral("ust"))) << "row " << i;
            else
                EXPECT_EQ(saetze.row(i).decimal(QStringLiteral("ust")), db::values::decimal(erwartet)) << "row " << i;
        }
    }
}

} // namespace
