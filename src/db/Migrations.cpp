/*
 * Brings a database to the current schema and then fills it with base rows, both read from files
 * below a root folder. Migrations works out which numbered SQL files SchemaVersion does not list,
 * runs them and records each with a checksum; on SQLite it then rebuilds the triggers that limit
 * text lengths. BaseData parses the .tsv files and inserts rows that are neither remembered in
 * Basiszeilen nor present already. The schema must be applied before base rows are loaded, since
 * the loader checks headers and keys against the tables. Work is committed file by file, so a
 * failure leaves the files before it in place.
 */
#include "db/Migrations.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace tarvik::db {

namespace {

// A base row's key as Basiszeilen keeps it: the key values' texts, separated by TABs (which a
// .tsv value cannot hold), "\\N" for Null.
QString keyText(const QVariantList& keyValues)
{
    // This text is stored in Basiszeilen and compared again by later loads, so its format has to
    // stay as it is: under another format, remembered rows would look new and base rows the user
    // deleted would be inserted again. The key (1, Null) becomes "1", a TAB and "\N".
    QStringList parts;
    for (const QVariant& v : keyValues)
        parts.append(values::isNull(v) ? QStringLiteral("\\N") : v.toString());
    return parts.join(u'\t');
}

QString readText(const QString& path)
{
    QFile f(path);
    // An unreadable file must throw: read as empty text it would pass for a schema file without
    // statements and be recorded as applied.
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(ErrorCategory::Other, QStringLiteral("Cannot read %1.").arg(path));
    return QString::fromUtf8(f.readAll());
}

QString checksum(const QString& text)
{
    // The 32 bytes of SHA-256 give 64 hex characters, exactly the width of
    // SchemaVersion.Pruefsumme. The sum covers the line ends too, because readText does not
    // convert them.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Subsystem folders in the order their files are applied when numbers tie (they never should).
QList<QFileInfo> filesBelow(const QString& root, const QString& kind, const QString& suffix)
{
    QList<QFileInfo> found;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        // Only the folder directly around the file counts: partners/schema/x.sql is found for
        // "schema", partners/schema/old/x.sql is not. The iterator promises no order, so callers
        // sort the result themselves.
        if (fi.dir().dirName() == kind && fi.fileName().endsWith(suffix))
            found.append(fi);
    }
    return found;
}

} // namespace

Migrations::Migrations(QString root)
    : m_root(std::move(root))
{
}

QList<SchemaFile> Migrations::files() const
{
    static const QRegularExpression name(QStringLiteral("^(\\d{4})_[A-Za-z0-9_]+\\.sql$"));
    // The map both detects a number used twice and yields the files in ascending order, whatever
    // folder they come from.
    std::map<int, SchemaFile> byNumber;
    const QList<QFileInfo> found = filesBelow(m_root, QStringLiteral("schema"), QStringLiteral(".sql"));
    for (const QFileInfo& fi : found) {
        const auto m = name.match(fi.fileName());
        // A misnamed file stops the run instead of being skipped, as a skipped one would leave the
        // schema incomplete without notice.
        if (!m.hasMatch())
            throw DbError(ErrorCategory::Other, QStringLiteral("Schema file %1 is not named NNNN_name.sql.").arg(fi.filePath()));
        const int number = m.captured(1).toInt();
        // The folder is the one above "schema": for partners/schema/0301_mandanten.sql the number
        // is 301 and the folder "partners".
        SchemaFile f { number, fi.fileName(), QFileInfo(fi.dir().path()).dir().dirName(), fi.filePath() };
        if (byNumber.count(number))
            throw DbError(ErrorCategory::Other,
                QStringLiteral("Schema files %1 and %2 share the number %3.").arg(byNumber[number].path, f.path).arg(number));
        byNumber.emplace(number, f);
    }
    QList<SchemaFile> list;
    for (const auto& [n, f] : byNumber)
        list.append(f);
    return list;
}

// Judged by the version table alone: a database that holds other tables but no SchemaVersion
// counts as empty, and the whole chain is then pending.
bool Migrations::isEmpty(Database& db) const
{
    return !db.hasTable(QStringLiteral("SchemaVersion"));
}

// SchemaVersion is made here and not by a numbered file, because the first file's own record
// already needs it.
void Migrations::ensureVersionTable(Database& db) const
{
    if (!isEmpty(db))
        return;
    db.execDirect(QStringLiteral("CREATE TABLE SchemaVersion (Nummer INTEGER NOT NULL PRIMARY KEY, "
                                 "Datei VARCHAR(200) NOT NULL, Pruefsumme VARCHAR(64) NOT NULL, "
                                 "DatumAngewendet TIMESTAMP NOT NULL)"));
    db.forgetSchema();
}

QList<SchemaFile> Migrations::pending(Database& db) const
{
    QList<SchemaFile> all = files();
    if (isEmpty(db))
        return all;
    const RowSet applied = db.query(QStringLiteral("SELECT Nummer FROM SchemaVersion"));
    QSet<qint64> done;
    for (const Row r : applied)
        done.insert(r.integer(QStringLiteral("Nummer")));
    QList<SchemaFile> open;
    // Files are compared by number, not by highest number reached: with 1 and 3 applied and files
    // 1, 2 and 3 there, file 2 is still pending. Renaming an applied file while keeping its number
    // does not make it run again.
    for (const SchemaFile& f : all)
        if (!done.contains(f.number))
            open.append(f);
    return open;
}

QStringList Migrations::changedSinceApplied(Database& db) const
{
    QStringList changed;
    if (isEmpty(db))
        return changed;
    const RowSet applied = db.query(QStringLiteral("SELECT Nummer, Pruefsumme FROM SchemaVersion"));
    QHash<qint64, QString> sums;
    for (const Row r : applied)
        sums.insert(r.integer(QStringLiteral("Nummer")), r.text(QStringLiteral("Pruefsumme")));
    const QList<SchemaFile> all = files();
    // Goes through the files that exist now, so a recorded number whose file is gone is not
    // reported, nor is a file that was never applied.
    for (const SchemaFile& f : all)
        if (sums.contains(f.number) && sums.value(f.number) != checksum(readText(f.path)))
            changed.append(f.name);
    return changed;
}

QStringList Migrations::statements(const QString& sql)
{
    QStringList result;
    QString current;
    bool inString = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A "--" comment is dropped up to its line end and replaced by one line break, so the
        // words before and after it stay apart. It has to be recognised before quotes and
        // semicolons, or an apostrophe in a comment would open a string.
        if (!inString && c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            while (i < sql.size() && sql.at(i) != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        // A doubled quote inside a string flips the state twice and so leaves it unchanged: in
        // 'it''s; ok' the semicolon still lies inside the string.
        if (c == u'\'')
            inString = !inString;
        // Each semicolon outside a string ends a statement, so a schema file cannot hold a trigger
        // whose body has semicolons of its own.
        if (!inString && c == u';') {
            if (!current.trimmed().isEmpty())
                result.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    // The last statement may lack its semicolon.
    if (!current.trimmed().isEmpty())
        result.append(current.trimmed());
    return result;
}

QList<SchemaFile> Migrations::apply(Database& db) const
{
    ensureVersionTable(db);
    const QList<SchemaFile> open = pending(db);
    for (const SchemaFile& f : open) {
        const QString text = readText(f.path);
        const QStringList stmts = statements(db.dialect().schemaText(text));
        // The file's statements and its SchemaVersion row share this transaction. Recorded
        // separately, a file could be applied without a record and run a second time, or be
        // recorded without having taken effect.
        UnitOfWork unit(db);
        for (const QString& s : stmts) {
            try {
                db.execDirect(s);
            } catch (const DbError& e) {
                // The four texts are filled in by a single arg call, so a percent sign in the
                // error text or the SQL is not taken for a placeholder. The statement is cut to
                // 400 characters to keep the message readable.
                throw DbError(e.category(), QStringLiteral("%1/%2: %3\n%4").arg(f.folder, f.name, e.description(), s.left(400)),
                    e.nativeCode());
            }
        }
        // The checksum is taken from the file's own text, before schemaText adapts it to the
        // engine, because changedSinceApplied hashes the file as read.
        unit.exec(QStringLiteral("INSERT INTO SchemaVersion (Nummer, Datei, Pruefsumme, DatumAngewendet) VALUES (?, ?, ?, ?)"),
            { f.number, QString(f.folder + u'/' + f.name), checksum(text), QDateTime::currentDateTime() });
        unit.commit();
        db.forgetSchema();
    }
    // The triggers are counted only when no file was applied. The backslash makes the underscore
    // literal, since LIKE would otherwise let it match any character.
    if (db.engine() == Engine::SQLite
        && (!open.isEmpty()
            || values::integer(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' "
                                                        "AND name LIKE 'laenge\\_%' ESCAPE '\\'")))
                == 0))
        textLengthGuards(db);
    return open;
}

void Migrations::textLengthGuards(Database& db)
{
    // This check is repeated here because the method is public and may be called without apply;
    // the catalogue queries below exist only in SQLite.
    if (db.engine() != Engine::SQLite)
        return;
    // Names come from the catalogue; they are written into the statements quoted, and a name
    // that would need more than quotes is left alone.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Finds the length in types such as VARCHAR(64) or CHAR(3), giving 64 and 3. A column declared
    // without a length gets no guard.
    static const QRegularExpression declared(
        QStringLiteral("CHAR\\s*\\(\\s*([0-9]+)\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
    UnitOfWork unit(db);
    // The old guards go first: their names are needed again below, and a table may have lost its
    // last column with a length.
    for (const Row r : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' "
                                               "AND name LIKE 'laenge\\_%' ESCAPE '\\'"))) {
        const QString name = r.text(QStringLiteral("name"));
        if (plain.match(name).hasMatch())
            db.execDirect(QStringLiteral("DROP TRIGGER \"%1\"").arg(name));
    }
    for (const Row t : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                               "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"))) {
        const QString table = t.text(QStringLiteral("name"));
        if (!plain.match(table).hasMatch())
            continue;
        QStringList conditions, checks;
        for (const Row c : db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), { table })) {
            const QString column = c.text(QStringLiteral("name"));
            const QRegularExpressionMatch m = declared.match(c.text(QStringLiteral("type")));
            if (!m.hasMatch() || !plain.match(column).hasMatch())
                continue;
            const QString length = QString::number(m.captured(1).toInt());
            // The length of a Null is Null, which is not true in a condition, so Null passes the
            // guard.
            const QString condition = QStringLiteral("length(NEW.\"%1\") > %2").arg(column, length);
            conditions.append(condition);
            checks.append(QStringLiteral("SELECT RAISE(ABORT, 'value too long for column %1.%2 (%3)') WHERE %4;")
                              .arg(table, column, length, condition));
        }
        if (conditions.isEmpty())
            continue;
        // For SchemaVersion this makes "laenge_SchemaVersion_insert" and
        // "laenge_SchemaVersion_update", which fire when Datei is longer than 200 or Pruefsumme
        // longer than 64. The WHEN clause joins the conditions; the SELECTs in the body repeat
        // them one by one so that the message names the column at fault.
        for (const char* operation : { "INSERT", "UPDATE" }) {
            const QString op = QString::fromLatin1(operation);
            db.execDirect(
                QStringLiteral("CREATE TRIGGER \"laenge_%1_%2\" BEFORE %3 ON \"%1\" WHEN %4 BEGIN %5 END")
                    .arg(table, op.toLower(), op, conditions.join(QStringLiteral(" OR ")), checks.join(QStringLiteral(" "))));
        }
    }
    unit.commit();
    db.forgetSchema();
}

BaseData::BaseData(QString root)
    : m_root(std::move(root))
{
}

BaseData::Table BaseData::parse(const QString& text)
{
    auto unescape = [](const QString& field) -> QVariant {
        // Only a field that is exactly \N is Null. The text \N itself is written with a doubled
        // backslash, which the loop below reduces to one.
        if (field == QLatin1String("\\N"))
            return QVariant(QMetaType(QMetaType::QString));
        QString out;
        out.reserve(field.size());
        for (qsizetype i = 0; i < field.size(); ++i) {
            const QChar c = field.at(i);
            if (c == u'\\' && i + 1 < field.size()) {
                const QChar n = field.at(++i);
                // Any other character after a backslash stands for itself; a lone backslash at the
                // end of a field is kept.
                out += n == u't' ? QChar(u'\t') : n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
            } else {
                out += c;
            }
        }
        return out;
    };
    Table t;
    // Lines and fields are split before escapes are resolved, so an escaped TAB or line break
    // stays within its value.
    const QStringList lines = text.split(u'\n');
    bool header = true;
    for (QString line : lines) {
        // The carriage return is removed before the test for an empty line, so blank lines of a
        // file with Windows line ends are skipped as well.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(u'\t');
        if (header) {
            for (const QString& f : fields)
                t.columns.append(f.trimmed());
            header = false;
            continue;
        }
        QVariantList row;
        for (const QString& f : fields)
            row.append(unescape(f));
        // A short row is filled up with Nulls, so load can address each column by position: under
        // three columns a line with two fields gets Null as its third.
        while (row.size() < t.columns.size())
            row.append(QVariant(QMetaType(QMetaType::QString)));
        t.rows.append(row);
    }
    return t;
}

void BaseData::ensureLoadedTable(Database& db)
{
    if (db.hasTable(QStringLiteral("Basiszeilen")))
        return;
    db.execDirect(QStringLiteral("CREATE TABLE Basiszeilen (Tabelle VARCHAR(100) NOT NULL, Schluessel VARCHAR(400) NOT NULL, "
                                 "PRIMARY KEY (Tabelle, Schluessel))"));
    db.forgetSchema();
}

QList<QFileInfo> BaseData::files() const
{
    // Files in the order of the schema folders' numbers, then by name ("NN_" prefixes order
    // files of one folder whose rows reference each other).
    static const QStringList folderOrder = { QStringLiteral("db"), QStringLiteral("services"), QStringLiteral("codetables"),
        QStringLiteral("partners"), QStringLiteral("shell"), QStringLiteral("articles"), QStringLiteral("warehouse"),
        QStringLiteral("purchasing"), QStringLiteral("sales"), QStringLiteral("printing"), QStringLiteral("evaluations") };
    QList<QFileInfo> found = filesBelow(m_root, QStringLiteral("data"), QStringLiteral(".tsv"));
    std::sort(found.begin(), found.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const auto rank = [](const QFileInfo& f) {
            // A folder missing from the list ranks after all the listed ones, so a new folder
            // whose rows others refer to must be entered there.
            const qsizetype i = folderOrder.indexOf(QFileInfo(f.dir().path()).dir().dirName());
            return i < 0 ? folderOrder.size() : i;
        };
        return rank(a) != rank(b) ? rank(a) < rank(b) : a.fileName() < b.fileName();
    });
    return found;
}

QString BaseData::tableOf(const QFileInfo& file)
{
    // "02_Laender.tsv" fills the table Laender; the number serves the load order only.
    static const QRegularExpression prefix(QStringLiteral("^\\d+_"));
    QString tableName = file.completeBaseName();
    tableName.remove(prefix);
    return tableName;
}

QString BaseData::read(const QString& path)
{
    return readText(path);
}

BaseData::Result BaseData::load(Database& db) const
{
    const QList<QFileInfo> found = files();
    ensureLoadedTable(db);
    Result result;
    for (const QFileInfo& fi : std::as_const(found)) {
        const QString table = db.tableName(tableOf(fi));
        const QStringList known = db.columns(table);
        const Table data = parse(readText(fi.filePath()));
        QStringList cols;
        for (const QString& c : data.columns) {
            QString match;
            // The header's spelling is replaced by the database's own, so only names taken from
            // the catalogue enter the SQL text.
            for (const QString& k : known)
                if (k.compare(c, Qt::CaseInsensitive) == 0)
                    match = k;
            if (match.isEmpty())
                throw DbError(
                    ErrorCategory::Other, QStringLiteral("%1: table %2 has no column %3.").arg(fi.fileName(), table, c));
            cols.append(match);
        }
        const auto position = [&cols](const QString& column) {
            int p = -1;
            for (int i = 0; i < cols.size(); ++i)
                if (cols.at(i).compare(column, Qt::CaseInsensitive) == 0)
                    p = i;
            return p;
        };
        // Each key column must be in the header, since a row is recognised by its key both in the
        // table and in Basiszeilen.
        const QStringList key = db.primaryKey(table);
        QList<int> keyPos;
        for (const QString& k : key) {
            const int p = position(k);
            if (p < 0)
                throw DbError(ErrorCategory::Other, QStringLiteral("%1: the key column %2 is missing.").arg(fi.fileName(), k));
            keyPos.append(p);
        }
        QStringList keyConds;
        for (const QString& k : key)
            keyConds.append(k + QStringLiteral(" = ?"));
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks.append(QStringLiteral("?"));
        const QString exists
            = QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + keyConds.join(QStringLiteral(" AND "));
        const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");

        // A number range that exists already is raised to the base row's value, never lowered:
        // base rows added to an older database would otherwise be drawn again as new keys.
        const bool ranges = table.compare(QLatin1String("Nummernkreise"), Qt::CaseInsensitive) == 0;
        const int mandantPos = ranges ? position(QStringLiteral("Mandant")) : -1;
        const int schluesselPos = ranges ? position(QStringLiteral("Schluessel")) : -1;
        const int wertPos = ranges ? position(QStringLiteral("WertVon")) : -1;

        // The base rows of this table that an earlier load has given the database already: one
        // of them that is missing now was deleted by the user, and one that differs was changed.
        QSet<QString> loaded;
        for (const Row& r : db.query(QStringLiteral("SELECT Schluessel FROM Basiszeilen WHERE Tabelle = ?"), { table.toLower() }))
            loaded.insert(r.text(QStringLiteral("Schluessel")));
        const QString remember = QStringLiteral("INSERT INTO Basiszeilen (Tabelle, Schluessel) VALUES (?, ?)");

        // One transaction for each data file: a row that fails takes back the whole file together
        // with its entries in Basiszeilen, and the next load tries it again.
        UnitOfWork unit(db);
        for (const QVariantList& row : data.rows) {
            QVariantList keyValues;
            for (int p : keyPos)
                keyValues.append(row.at(p));
            const QString rowKey = keyText(keyValues);
            // Given but not present means the user deleted the row, and it stays deleted. Present
            // but not given means a row from elsewhere, which is kept and remembered. For a table
            // without a primary key both are false, so the row is inserted without a look-up.
            const bool given = !key.isEmpty() && loaded.contains(rowKey);
            const bool present = !key.isEmpty() && !values::isNull(unit.scalar(exists, keyValues));
            if (given || present) {
                // Done only while the range's row is present, because write would create a missing
                // one and so bring back a range the user deleted. A stored 40 with a base value of
                // 100 becomes 100; a stored 250 stays.
                if (present && mandantPos >= 0 && schluesselPos >= 0 && wertPos >= 0 && !values::isNull(row.at(wertPos)))
                    NumberRanges::write(
                        unit, row.at(mandantPos).toInt(), row.at(schluesselPos).toString(), row.at(wertPos).toLongLong());
                if (!given && !key.isEmpty()) {
                    unit.exec(remember, { table.toLower(), rowKey });
                    loaded.insert(rowKey);
                }
                ++result.kept;
                continue;
            }
            try {
                // Fields beyond the header's columns are cut off, so the values match the
                // placeholders in number.
                unit.exec(insert, row.mid(0, cols.size()));
            } catch (const DbError& e) {
                throw DbError(e.category(), QStringLiteral("%1: %2").arg(fi.fileName(), e.description()), e.nativeCode());
            }
            if (!key.isEmpty()) {
                unit.exec(remember, { table.toLower(), rowKey });
                // Adding the key to the set as well makes a second line with the same key in this
                // file count as kept instead of failing on the primary key.
                loaded.insert(rowKey);
            }
            ++result.inserted;
        }
        unit.commit();
        ++result.files;
    }
    return result;
}

} // namespace tarvik::db
