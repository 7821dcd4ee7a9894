/*
 * Reads the names of tables, views and procedures from the connected database and runs what is
 * typed against it. A typed procedure call goes through AufrufLesen, which splits the text into a
 * name and values, and then AufrufAusfuehren, which converts the values to the declared types and
 * calls the procedure. Other statements are sorted by their first word in ArtVon, and
 * AnweisungAusfuehren runs the changing ones in a unit of work. No state is kept between calls
 * apart from the compiled patterns. Input that is recognised but unusable is reported by throwing
 * DbError.
 */
#include "shell/tools/modDatenbankBrowser.h"

#include "core/Decimal.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace tarvik::shell::modDatenbankBrowser {

namespace {

// Compares without regard to case and without the locale, so the order is the same on every
// machine.
void sortieren(QStringList& namen)
{
    std::sort(
        namen.begin(), namen.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Takes the same question in both dialects and runs the one for the engine; anything other than
// SQLite gets the second text. Only the first result column is read, so it must be the name.
QStringList namen(db::Database& db, const QString& sqlite, const QString& postgres)
{
    const db::RowSet rs = db.query(db.engine() == db::Engine::SQLite ? sqlite : postgres);
    QStringList out;
    for (const db::Row r : rs)
        out.append(r.value(0).toString());
    sortieren(out);
    return out;
}

// Marked noreturn because umwandeln relies on it: its Boolean case has no return after the last
// check.
[[noreturn]] void falsch(const QString& text)
{
    throw db::DbError(db::ErrorCategory::Other, text);
}

// Turns typed text into the type the parameter declares. Whether the value was quoted no longer
// matters here, so '5' and 5 give the same whole number. Empty text is refused for numbers,
// Booleans and dates and accepted only by the default branch.
QVariant umwandeln(const db::ParamDecl& decl, const QString& wert)
{
    const QString name = decl.name;
    switch (decl.type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qint64 n = wert.toLongLong(&ok);
        if (!ok)
            falsch(QStringLiteral("%1 erwartet eine ganze Zahl, nicht \"%2\".").arg(name, wert));
        return decl.type == QMetaType::LongLong ? QVariant(n) : QVariant(qint32(n));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        bool ok = false;
        QString t = wert;
        // The replacement works on a copy so that the message can quote the text as typed. "1,5"
        // becomes 1.5, but "1.234,5" becomes "1.234.5" and is refused: no thousands separators
        // here.
        const double d = t.replace(u',', u'.').toDouble(&ok);
        if (!ok)
            falsch(QStringLiteral("%1 erwartet eine Zahl, nicht \"%2\".").arg(name, wert));
        return d;
    }
    case QMetaType::Bool: {
        const QString t = wert.toLower();
        if (t == QLatin1String("1") || t == QLatin1String("-1") || t == QLatin1String("true") || t == QLatin1String("ja")
            || t == QLatin1String("wahr"))
            return true;
        if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("nein") || t == QLatin1String("falsch"))
            return false;
        falsch(QStringLiteral("%1 erwartet 1 oder 0, nicht \"%2\".").arg(name, wert));
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // ISO comes first because it can carry a time of day. "05.03.2024" fails there and is
        // taken by the German form at midnight. A parameter declared as QDate drops the time.
        QDateTime dt = QDateTime::fromString(wert, Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(wert, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(wert, QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
        if (!dt.isValid())
            falsch(QStringLiteral("%1 erwartet ein Datum, nicht \"%2\".").arg(name, wert));
        return decl.type == QMetaType::QDate ? QVariant(dt.date()) : QVariant(dt);
    }
    // Text and all other types are bound as typed.
    default:
        return wert;
    }
}

} // namespace

QStringList Tabellen(db::Database& db)
{
    // The underscore is a wildcard in LIKE, hence the escape: without it a table named
    // "sqlitedaten" would be hidden as well.
    QStringList alle = namen(db,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                       "'sqlite\\_%' ESCAPE '\\'"),
        QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                       "current_schema() AND table_type = 'BASE TABLE'"));
    alle.erase(std::remove_if(alle.begin(), alle.end(),
                   [](const QString& n) { return n.startsWith(QLatin1String("zC"), Qt::CaseInsensitive); }),
        alle.end());
    return alle;
}

QStringList Sichten(db::Database& db)
{
    return namen(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"),
        QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = current_schema()"));
}

QList<Zahl> Zahlspalten(db::Database& db, const QString& tabelle, const QStringList& spalten)
{
    // Column names are keyed in lower case, so the caller's spelling need not match the catalogue.
    // Types are kept in upper case because the patterns below are case-sensitive.
    QHash<QString, QString> typen;
    const db::RowSet rs = db.engine() == db::Engine::SQLite
        ? db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), { tabelle })
        : db.query(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                  "WHERE table_schema = current_schema() AND table_name = ?"),
            { tabelle });
    for (const db::Row r : rs)
        typen.insert(r.value(0).toString().toLower(), r.value(1).toString().toUpper());
    // The word boundary accepts "INT(11)" but keeps "INTERVAL" from passing as a whole number. The
    // decimal pattern needs only the beginning, so "DOUBLE PRECISION" and "DECIMAL(10,2)" match.
    static const QRegularExpression ganz(QStringLiteral("^(INT|INTEGER|BIGINT|SMALLINT|TINYINT|MEDIUMINT|INT2|INT4|INT8)\\b"));
    static const QRegularExpression dezimal(QStringLiteral("^(NUMERIC|DECIMAL|REAL|DOUBLE|FLOAT)"));
    QList<Zahl> out;
    for (const QString& spalte : spalten) {
        // A column not found yields an empty type, which matches neither pattern. The result
        // therefore keeps one entry per requested column, at the same index.
        const QString typ = typen.value(spalte.toLower()).trimmed();
        out.append(ganz.match(typ).hasMatch() ? Zahl::Ganz : dezimal.match(typ).hasMatch() ? Zahl::Dezimal : Zahl::Keine);
    }
    return out;
}

std::optional<QVariant> ZahlLesen(Zahl art, const QString& text)
{
    const QString t = text.trimmed();
    // Text of other columns is returned untrimmed, since blanks may belong to it.
    if (art == Zahl::Keine)
        return QVariant(text);
    if (art == Zahl::Ganz) {
        // whole numbers beyond the decimal type's range (large keys) as plain digits
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (ok)
            return QVariant(n);
    }
    const std::optional<Decimal> d = Decimal::parse(t);
    if (!d)
        return std::nullopt;
    // Reached when the plain digits did not parse: "7,0" is whole and gives 7, while "1,5" gives
    // nothing. The rounding mode has no effect, as the number is already whole.
    if (art == Zahl::Ganz)
        return d->isWhole() ? std::optional<QVariant>(QVariant(d->toInteger(Rounding::HalfEven))) : std::nullopt;
    return d->toVariant();
}

// The pointers come straight from the registry and are not owned by the caller. Without a registry
// the list is empty.
QList<const db::ProcedureInfo*> Prozeduren(const db::Database& db)
{
    QList<const db::ProcedureInfo*> out;
    if (!db.procedures())
        return out;
    for (const db::ProcedureInfo* p : db.procedures()->list()) {
        if (p->name.startsWith(QLatin1String("sp_"), Qt::CaseInsensitive)
            || p->name.startsWith(QLatin1String("dt_"), Qt::CaseInsensitive))
            continue;
        out.append(p);
    }
    return out;
}

QStringList Parameter(const db::ProcedureInfo& procedure)
{
    QStringList out;
    for (const db::ParamDecl& d : procedure.params)
        out.append(d.name);
    return out;
}

// The marks only show how many values are expected. AufrufAusfuehren refuses a "?" that is left
// in, so the text has to be filled in before it runs.
QString Platzhalter(const db::ProcedureInfo& procedure)
{
    QString text = QStringLiteral("execute ") + procedure.name;
    if (procedure.params.isEmpty())
        return text;
    QStringList marken;
    for (qsizetype i = 0; i < procedure.params.size(); ++i)
        marken.append(QStringLiteral(" ?"));
    return text + marken.join(u',') + u' ';
}

// For example, na"me becomes "na""me".
QString Bezeichner(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

bool NurLesen(const QString& tabelle)
{
    return tabelle.startsWith(QLatin1String("SYS"), Qt::CaseInsensitive);
}

std::optional<Aufruf> AufrufLesen(const QString& text)
{
    // The dot also matches line breaks, so values may run over several lines. The value part is
    // matched lazily to leave one closing semicolon and the blanks around it outside: "exec
    // [zrp_X] 1 ;" gives the name zrp_X and the rest "1".
    static const QRegularExpression muster(QStringLiteral("^\\s*exec(?:ute)?\\s+([A-Za-z0-9_.\\[\\]]+)\\s*(.*?)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    Aufruf a;
    a.prozedur = m.captured(1);
    a.prozedur.remove(u'[').remove(u']');
    const QString rest = m.captured(2);
    // Leaves the list empty. Going on would add one empty value, because the last value is closed
    // unconditionally below.
    if (rest.trimmed().isEmpty())
        return a;
    // Values separated by commas; single quotes keep what is inside them.
    QString wert;
    bool inAnfuehrung = false;
    bool zitiert = false;
    // Closes the current value and starts the next. The quoted flag separates the word from the
    // text: NULL, 'NULL' gives a Null and then the four letters. Nothing between two commas gives
    // an empty string, so later values keep their positions.
    auto abschliessen = [&] {
        const QString t = zitiert ? wert : wert.trimmed();
        if (!zitiert && t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            a.werte.append(std::nullopt);
        else
            a.werte.append(t);
        wert.clear();
        zitiert = false;
    };
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        if (inAnfuehrung) {
            if (c == u'\'') {
                // A doubled quote stands for one and the second is skipped: 'it''s' gives it's. A
                // single one ends the quoted part.
                if (i + 1 < rest.size() && rest.at(i + 1) == u'\'') {
                    wert += u'\'';
                    ++i;
                } else {
                    inAnfuehrung = false;
                }
            } else {
                wert += c;
            }
        } else if (c == u'\'') {
            inAnfuehrung = true;
            if (!zitiert)
                wert.clear(); // blanks before the quote do not belong to the value
            zitiert = true;
        } else if (c == u',') {
            abschliessen();
        } else if (!zitiert) {
            wert += c; // text after a closing quote is not part of the value
        }
    }
    // Throws instead of returning nullopt, since the text is a call and would otherwise lose its
    // error; the open quote has swallowed all later commas.
    if (inAnfuehrung)
        falsch(QStringLiteral("Ein Wert in Anführungszeichen ist nicht abgeschlossen."));
    // No comma follows the last value, so it is closed here.
    abschliessen();
    return a;
}

// All values are checked and converted before the procedure is called, so a bad one means that
// nothing has run. Fewer values than parameters are allowed; the remaining parameters are not set.
db::RowSet AufrufAusfuehren(db::Database& db, const Aufruf& aufruf)
{
    if (!db.procedures() || !db.procedures()->contains(aufruf.prozedur))
        falsch(QStringLiteral("Die Prozedur %1 gibt es nicht.").arg(aufruf.prozedur));
    const db::ProcedureInfo& info = db.procedures()->info(aufruf.prozedur);
    if (aufruf.werte.size() > info.params.size())
        falsch(QStringLiteral("Die Prozedur %1 hat %2 Parameter, angegeben sind %3 Werte.")
                   .arg(info.name)
                   .arg(info.params.size())
                   .arg(aufruf.werte.size()));
    db::Params params;
    for (qsizetype i = 0; i < aufruf.werte.size(); ++i) {
        const db::ParamDecl& decl = info.params.at(i);
        const std::optional<QString>& w = aufruf.werte.at(i);
        // Null skips the conversion and is therefore accepted for every declared type.
        if (!w) {
            params.set(decl.name, QVariant());
            continue;
        }
        if (*w == QLatin1String("?"))
            falsch(QStringLiteral("Bitte für %1 einen Wert statt \"?\" angeben.").arg(decl.name));
        params.set(decl.name, umwandeln(decl, *w));
    }
    return db.call(info.name, params);
}

QString OhneAbschluss(const QString& sql)
{
    QString t = sql.trimmed();
    // Trimming inside the loop also removes separated semicolons: "SELECT 1; ;" ends as "SELECT
    // 1".
    while (t.endsWith(u';'))
        t = t.chopped(1).trimmed();
    return t;
}

Art ArtVon(const QString& sql)
{
    // Only the first word decides, after blanks and opening brackets, so "(select 1)" is an
    // Abfrage. Text that does not begin with a word, such as empty text, leaves the capture empty
    // and falls to Schema.
    static const QRegularExpression wort(QStringLiteral("^\\s*\\(*\\s*([A-Za-z]+)"));
    const QString erstes = wort.match(sql).captured(1).toUpper();
    if (erstes == QLatin1String("SELECT") || erstes == QLatin1String("WITH") || erstes == QLatin1String("VALUES"))
        return Art::Abfrage;
    if (erstes == QLatin1String("PRAGMA") || erstes == QLatin1String("EXPLAIN") || erstes == QLatin1String("SHOW"))
        return Art::Liste;
    if (erstes == QLatin1String("INSERT") || erstes == QLatin1String("UPDATE") || erstes == QLatin1String("DELETE"))
        return Art::Anweisung;
    return Art::Schema;
}

qint64 AnweisungAusfuehren(db::Database& db, const QString& sql)
{
    const QString text = OhneAbschluss(sql);
    const Art art = ArtVon(text);
    db::UnitOfWork unit(db);
    qint64 n = 0;
    // Only Anweisung has a row count; every other kind runs directly and returns 0. If either call
    // throws, the commit below is not reached.
    if (art == Art::Anweisung)
        n = unit.exec(text);
    else
        db.execDirect(text);
    unit.commit();
    // Done after the commit, when the new structure is in force; a cache kept any longer could
    // describe tables that were altered or dropped.
    if (art == Art::Schema)
        db.forgetSchema();
    return n;
}

} // namespace tarvik::shell::modDatenbankBrowser
