// The comparisons the program makes without regard to letter case find the same rows on SQLite,
// on PostgreSQL with a UTF-8 character type and on a PostgreSQL database made with the character
// type "C" (the default of many servers, whose lower() folds A to Z only): the document search
// (LIKE), the bank codes of a town and the check that a log-in name is free (equality), with
// upper- and lower-case umlauts and ß in the rows and in what is typed.
#include "core/Session.h"
#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "partners/organisation/modOrganisation.h"
#include "shell/AllProcedures.h"
#include "shell/documents/modDokumentenManagement.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace dms = shell::modDokumentenManagement;

// The rows the three comparisons are made over, written into `db`; the ids of the documents.
struct Rows {
    qint64 aerger = 0; // "Ärger mit Öl.pdf"
    qint64 strasse = 0; // code "GROẞE STRAẞE", file "brief.pdf"
    qint64 anders = 0; // "aerger.pdf"
};

Rows write(db::Database& db)
{
    db::UnitOfWork unit(db);
    unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Faltung GmbH')"));
    unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 1, 'Zentrale')"));
    unit.exec(QStringLiteral("INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1, LoginName, SperreJN) "
                             "VALUES (1, 1, 1, 'Köhler', 'Jörg.Köhler', 0), (1, 2, 1, 'Weiß', 'weiß', 0)"));
    unit.exec(QStringLiteral("INSERT INTO Laender (LandID, Land, SperreJN) VALUES (9901, 'Faltland', 0)"));
    const char* bank = "INSERT INTO Bankleitzahlen (BLZID, BLZ, BezeichnungKurz, LandID, PLZ, ORT, SperreJN) "
                       "VALUES (?, ?, ?, 9901, ?, ?, 0)";
    const QVariantList banken[] = {
        { 99001, QStringLiteral("70010001"), QStringLiteral("Bank A"), QStringLiteral("80331"), QStringLiteral("München") },
        { 99002, QStringLiteral("70010002"), QStringLiteral("Bank B"), QStringLiteral("80331"), QStringLiteral("MÜNCHEN") },
        { 99003, QStringLiteral("70010003"), QStringLiteral("Bank C"), QStringLiteral("80331"), QStringLiteral("Muenchen") },
        { 99004, QStringLiteral("51310001"), QStringLiteral("Bank D"), QStringLiteral("35390"), QStringLiteral("GIEẞEN") },
        { 99005, QStringLiteral("51310002"), QStringLiteral("Bank E"), QStringLiteral("35390"), QStringLiteral("Gießen") },
        { 99006, QStringLiteral("51310003"), QStringLiteral("Bank F"), QStringLiteral("35390"), QStringLiteral("Giessen") },
    };
    for (const QVariantList& b : banken)
        unit.exec(QString::fromLatin1(bank), b);
    const qint64 typ
        = db::values::integer(unit.query(QStringLiteral("SELECT MIN(FileTypeID) FROM Dokumente_Typen")).first().value(0));
    const auto dokument = [&](const QString& datei, const QVariant& code) {
        unit.exec(QStringLiteral("INSERT INTO Dokumente (Mandant, Filename, FileExt, intYear, DocumentenCode, FileType, "
                                 "DatumAnlage) VALUES (1, ?, 'pdf', ?, ?, ?, ?)"),
            { datei, QDate::currentDate().year(), code, typ, QDateTime::currentDateTime() });
        return db::values::integer(unit.query(QStringLiteral("SELECT MAX(ID) FROM Dokumente")).first().value(0));
    };
    Rows r;
    r.aerger = dokument(QStringLiteral("Ärger mit Öl.pdf"), QVariant());
    r.strasse = dokument(QStringLiteral("brief.pdf"), QStringLiteral("GROẞE STRAẞE"));
    r.anders = dokument(QStringLiteral("aerger.pdf"), QVariant());
    unit.commit();
    return r;
}

// The documents `write` wrote, read back.
Rows dokumente(db::Database& db)
{
    const auto id = [&db](const char* datei) {
        return db::values::integer(
            db.scalar(QStringLiteral("SELECT ID FROM Dokumente WHERE Filename = ?"), { QString::fromUtf8(datei) }));
    };
    return { id("Ärger mit Öl.pdf"), id("brief.pdf"), id("aerger.pdf") };
}

QList<qint64> search(db::Database& db, const QString& match)
{
    Session session;
    session.lngMandant = 1;
    session.strSprache = QStringLiteral("DE");
    QList<qint64> ids;
    for (const dms::Dokument& d : dms::Dokumente(session, db, { QDate::currentDate().year(), std::nullopt, match }))
        ids.append(d.id);
    return ids;
}

QStringList banks(db::Database& db, const QString& town)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_BLZ"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@LandID"), 9901 }, { QStringLiteral("@Ort"), town } });
    QStringList out;
    for (qsizetype i = 0; i < rs.size(); ++i)
        out.append(rs.row(i).text(QStringLiteral("BLZ")));
    return out;
}

void expectTheSameRowsWritten(db::Database& db, const Rows& r);

void expectTheSameRows(db::Database& db)
{
    expectTheSameRowsWritten(db, write(db));
}

// The rows of `write`, found again; `r` names the documents.
void expectTheSameRowsWritten(db::Database& db, const Rows& r)
{
    struct Suche {
        const char* match;
        QList<qint64> found;
    };
    const Suche suchen[] = {
        { "ärger", { r.aerger } },
        { "ÄRGER", { r.aerger } },
        { "öl", { r.aerger } },
        { "ÖL", { r.aerger } },
        { "ärger mit öl", { r.aerger } },
        { "aerger", { r.anders } },
        { "straße", { r.strasse } },
        { "große", { r.strasse } },
        { "STRAẞE", { r.strasse } },
        { "strasse", {} },
    };
    for (const Suche& s : suchen) {
        SCOPED_TRACE(s.match);
        EXPECT_EQ(search(db, QString::fromUtf8(s.match)), s.found);
    }

    struct Ort {
        const char* town;
        QStringList found;
    };
    const Ort orte[] = {
        { "München", { QStringLiteral("70010001"), QStringLiteral("70010002") } },
        { "MÜNCHEN", { QStringLiteral("70010001"), QStringLiteral("70010002") } },
        { "münchen", { QStringLiteral("70010001"), QStringLiteral("70010002") } },
        { "Muenchen", { QStringLiteral("70010003") } },
        { "gießen", { QStringLiteral("51310001"), QStringLiteral("51310002") } },
        { "GIEẞEN", { QStringLiteral("51310001"), QStringLiteral("51310002") } },
        { "Giessen", { QStringLiteral("51310003") } },
    };
    for (const Ort& o : orte) {
        SCOPED_TRACE(o.town);
        EXPECT_EQ(banks(db, QString::fromUtf8(o.town)), o.found);
    }

    struct Name {
        const char* name;
        bool frei;
    };
    const Name namen[] = {
        { "jörg.köhler", false },
        { "JÖRG.KÖHLER", false },
        { "Jörg.Köhler", false },
        { "Joerg.Koehler", true },
        { "WEIẞ", false },
        { "weiss", true },
    };
    for (const Name& n : namen) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(partners::modOrganisation::LoginNameFrei(db, 1, QString::fromUtf8(n.name), QVariant()), n.frei);
    }
}

// PostgreSQL: a database made with the character type and collation "C" on the test command's
// cluster, with the schema and base rows; dropped again at the end.
class DatabaseOfLocaleC {
public:
    DatabaseOfLocaleC()
    {
        shell::registerAllProcedures(m_procedures);
        const QString admin = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TARVIK_TEST_PG"));
        m_name = QStringLiteral("c_%1").arg(QCoreApplication::applicationPid());
        db::Database::open(admin, nullptr, 60)
            ->execDirect(
                QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_CTYPE 'C' LC_COLLATE 'C'").arg(m_name));
        db::ConnectionInfo info = db::ConnectionInfo::parse(admin);
        info.database = m_name;
        m_text = info.toText();
        m_db = db::Database::open(m_text, &m_procedures, 60);
        db::Migrations().apply(*m_db);
        db::BaseData().load(*m_db);
    }
    ~DatabaseOfLocaleC()
    {
        m_db.reset();
        db::Database::open(QProcessEnvironment::systemEnvironment().value(QStringLiteral("TARVIK_TEST_PG")), nullptr, 60)
            ->execDirect(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    }
    db::Database& db() { return *m_db; }
    std::shared_ptr<db::Database> second() { return db::Database::open(m_text, &m_procedures, 60); }

private:
    db::ProcedureRegistry m_procedures;
    QString m_name;
    QString m_text;
    std::shared_ptr<db::Database> m_db;
};

TEST(Folding, TheSameRowsOnADatabaseOfTheServersLocale)
{
    TestDatabase database;
    expectTheSameRows(database.db());
}

// The character type "C", with the server's ICU root collation and with the table a server
// without ICU folds by (on a second connection, which the first one's rows are read through).
TEST(Folding, TheSameRowsOnADatabaseWhoseCharacterTypeIsC)
{
    if (!TestDatabase::postgres())
        GTEST_SKIP() << "a SQLite database has no locale";
    DatabaseOfLocaleC database;
    ASSERT_EQ(database.db().scalar(QStringLiteral("SELECT datctype FROM pg_database WHERE datname = current_database()")),
        QStringLiteral("C"));
    {
        SCOPED_TRACE("ICU");
        expectTheSameRows(database.db());
    }
    SCOPED_TRACE("table");
    const std::shared_ptr<db::Database> ohneIcu = database.second();
    db::setTableFolding(*ohneIcu, true);
    expectTheSameRowsWritten(*ohneIcu, dokumente(*ohneIcu));
}

} // namespace
} // namespace tarvik::test
