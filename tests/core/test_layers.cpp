// The layers below the business subsystems (core, db, ui, services, printing) know nothing of
// them: no source there names a table of sales, purchasing, the warehouse or the partners. The
// subsystems register what the layers below work on (status tables, document kinds, lookup
// keys, report sources) instead. The table names are read from the subsystems' own schema
// files, so a new table is covered as soon as it is created.

#include "support/SourceTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kSource = tarvik::test::sourceTree(QStringLiteral("src"));

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The tables and views the schema files of `subsystems` create, in lower case.
QSet<QString> tablesOf(const QStringList& subsystems)
{
    static const QRegularExpression create(
        QStringLiteral(R"(CREATE\s+(?:TABLE|VIEW)\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+))"), QRegularExpression::CaseInsensitiveOption);
    QSet<QString> names;
    for (const QString& subsystem : subsystems) {
        const QDir dir(kSource + u'/' + subsystem + QStringLiteral("/schema"));
        for (const QString& file : dir.entryList({ QStringLiteral("*.sql") }, QDir::Files)) {
            const QString text = readFile(dir.filePath(file));
            for (auto it = create.globalMatch(text); it.hasNext();)
                names.insert(it.next().captured(1).toLower());
        }
    }
    return names;
}

// The string literals of a C++ source, comments and character literals left out.
QStringList literals(const QString& s)
{
    QStringList out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (s.mid(i, 2) == QLatin1String("//")) {
            i = s.indexOf(u'\n', i);
            if (i < 0)
                break;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            i = s.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                break;
            i += 2;
        } else if (c == u'R' && i + 1 < n && s.at(i + 1) == u'"'
            && (i == 0 || !(s.at(i - 1).isLetterOrNumber() || s.at(i - 1) == u'_'))) {
            const qsizetype open = s.indexOf(u'(', i);
            const QString delimiter = s.mid(i + 2, open - i - 2);
            const qsizetype close = s.indexOf(u')' + delimiter + u'"', open);
            if (open < 0 || close < 0)
                break;
            out.append(s.mid(open + 1, close - open - 1));
            i = close + delimiter.size() + 2;
        } else if (c == u'"' || c == u'\'') {
            QString text;
            qsizetype j = i + 1;
            while (j < n && s.at(j) != c) {
                if (s.at(j) == u'\\' && j + 1 < n)
                    ++j;
                text += s.at(j);
                ++j;
            }
            if (c == u'"')
                out.append(text);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The tables of `tables` a source names: in a statement (after FROM, JOIN, UPDATE, INTO,
// TABLE, VIEW, EXISTS, REFERENCES), or as a whole literal (a table handed to a statement builder). Of a
// C++ source only its literals are read, of an SQL file everything but its comments.
QStringList named(const QString& path, const QString& source, const QSet<QString>& tables)
{
    static const QRegularExpression statement(
        QStringLiteral(R"(\b(?:FROM|JOIN|UPDATE|INTO|TABLE|VIEW|EXISTS|REFERENCES)\s+(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sqlComment(QStringLiteral("--[^\\n]*"));
    QSet<QString> found;
    QString text;
    if (path.endsWith(QLatin1String(".sql"))) {
        text = QString(source).remove(sqlComment);
    } else {
        const QStringList list = literals(source);
        for (const QString& literal : list)
            if (tables.contains(literal.trimmed().toLower()))
                found.insert(literal.trimmed());
        text = list.join(u' ');
    }
    for (auto it = statement.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (tables.contains(name.toLower()))
            found.insert(name);
    }
    QStringList sorted(found.cbegin(), found.cend());
    sorted.sort();
    return sorted;
}

} // namespace

// The check itself first: it finds what it is meant to find, and nothing in plain words.
TEST(Layers, TheCheckFindsTablesInStatementsAndLiteralsNotInCommentsOrWords)
{
    const QSet<QString> tables { QStringLiteral("kunden"), QStringLiteral("auftragskopf") };
    struct Case {
        const char* path;
        const char* source;
        QStringList expected;
    };
    const Case cases[] = {
        { "a.cpp", R"(q("SELECT a FROM Kunden k WHERE x = ?");)", { QStringLiteral("Kunden") } },
        { "a.cpp", "q(\"SELECT a FROM \"\n  \"auftragskopf WHERE x\");", { QStringLiteral("auftragskopf") } },
        { "a.cpp", R"(Art { QStringLiteral("Auftragskopf"), 10 };)", { QStringLiteral("Auftragskopf") } },
        { "a.cpp", R"(q(R"x(UPDATE Auftragskopf SET a = 1)x");)", { QStringLiteral("Auftragskopf") } },
        { "a.cpp", "// reads FROM Kunden\n/* UPDATE Auftragskopf */ q(\"SELECT 1\");", {} },
        { "a.cpp", R"(t("die Anzahl der Rechnungen beim Kunden"); c = '"';)", {} },
        { "a.sql", "-- FROM Kunden\nCREATE VIEW v AS SELECT * FROM Kunden;", { QStringLiteral("Kunden") } },
        { "a.sql", "CREATE TABLE t (k INTEGER REFERENCES auftragskopf (x));", { QStringLiteral("auftragskopf") } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(named(QString::fromLatin1(c.path), QString::fromUtf8(c.source), tables), c.expected) << c.source;
}

TEST(Layers, NoLowerLayerNamesATableOfTheBusinessSubsystems)
{
    const QSet<QString> tables = tablesOf(
        { QStringLiteral("sales"), QStringLiteral("purchasing"), QStringLiteral("warehouse"), QStringLiteral("partners") });
    // The schema files were found: the check is not empty.
    for (const char* table : { "auftragskopf", "bestellkopf", "lagerbewegungen", "kunden", "lieferanten", "mandantenstamm" })
        EXPECT_TRUE(tables.contains(QLatin1String(table))) << table;
    QStringList faults;
    qsizetype files = 0;
    for (const char* layer : { "core", "db", "ui", "services", "printing" }) {
        QDirIterator it(kSource + u'/' + QLatin1String(layer),
            { QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.sql") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            const QStringList found = named(path, readFile(path), tables);
            if (!found.isEmpty())
                faults.append(QDir(kSource).relativeFilePath(path) + QStringLiteral(": ") + found.join(QStringLiteral(", ")));
        }
    }
    EXPECT_GT(files, 0);
    faults.sort();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
