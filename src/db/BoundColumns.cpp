#include "db/BoundColumns.h"

#include <QRegularExpression>

namespace tarvik::db {

namespace {

struct Token {
    enum Kind { Word, Param, Punct, Other };
    Kind kind = Other;
    QString text; // a word as written (a quoted name without its quotes), a punctuation character
    int depth = 0; // the parentheses around it; "(" and ")" count as outside
    qsizetype from = 0; // where it stands in the statement's text: [from, to)
    qsizetype to = 0;
};

std::vector<Token> tokens(const QString& sql)
{
    std::vector<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    int depth = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'' || c == u'"') {
            const qsizetype start = i;
            // a literal or a quoted name; a quote written twice stays inside
            QString text;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += sql.at(j++);
            }
            i = j + 1;
            out.push_back({ c == u'"' ? Token::Word : Token::Other, text, depth, start, std::min(i, n) });
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_' || sql.at(i) == u'$'))
                ++i;
            out.push_back({ Token::Word, sql.mid(start, i - start), depth, start, i });
        } else if (c.isDigit()) {
            const qsizetype start = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'.'))
                ++i;
            out.push_back({ Token::Other, sql.mid(start, i - start), depth, start, i });
        } else if (c == u'?') {
            out.push_back({ Token::Param, QStringLiteral("?"), depth, i, i + 1 });
            ++i;
        } else {
            if (c == u')')
                --depth;
            out.push_back({ Token::Punct, QString(c), depth, i, i + 1 });
            if (c == u'(')
                ++depth;
            ++i;
        }
    }
    return out;
}

bool isWord(const std::vector<Token>& t, size_t i, const char* word)
{
    return i < t.size() && t[i].kind == Token::Word && t[i].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunct(const std::vector<Token>& t, size_t i, char16_t c)
{
    return i < t.size() && t[i].kind == Token::Punct && t[i].text.at(0) == c;
}

bool sameName(const Token& t, const QString& name)
{
    return t.kind == Token::Word && t.text.compare(name, Qt::CaseInsensitive) == 0;
}

// Whether [a, b) is the column itself, or COALESCE(column, constant).
bool columnTerm(const std::vector<Token>& t, size_t a, size_t b, const QString& column)
{
    if (b == a + 1)
        return sameName(t[a], column);
    return b == a + 6 && isWord(t, a, "COALESCE") && isPunct(t, a + 1, u'(') && sameName(t[a + 2], column)
        && isPunct(t, a + 3, u',') && t[a + 4].kind == Token::Other && isPunct(t, a + 5, u')');
}

// The table name at `i` ("t" or "schema.t"); `i` moves past it.
QString tableAt(const std::vector<Token>& t, size_t& i)
{
    if (i >= t.size() || t[i].kind != Token::Word)
        return {};
    QString name = t[i++].text;
    while (isPunct(t, i, u'.') && i + 1 < t.size() && t[i + 1].kind == Token::Word) {
        name = t[i + 1].text;
        i += 2;
    }
    return name;
}

// The items of a list at `depth` from `i` on, up to the ")" that closes it or a word of `stops`
// at that depth: [first, last) token ranges. `i` moves to the token that ended the list.
std::vector<std::pair<size_t, size_t>> items(
    const std::vector<Token>& t, size_t& i, int depth, std::initializer_list<const char*> stops)
{
    std::vector<std::pair<size_t, size_t>> out;
    size_t start = i;
    for (; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.depth < depth) // the ")" that closes the list
            break;
        if (k.depth != depth)
            continue;
        bool stop = false;
        for (const char* s : stops)
            stop = stop || isWord(t, i, s);
        if (stop)
            break;
        if (isPunct(t, i, u',')) {
            out.emplace_back(start, i);
            start = i + 1;
        }
    }
    out.emplace_back(start, i);
    return out;
}

// The name at [a, b) when it is `column` or `qualifier.column` of the statement's table (by
// its name or alias); empty otherwise.
QString conditionColumn(const std::vector<Token>& t, size_t a, size_t b, const QString& table, const QString& alias)
{
    if (b == a + 1 && t[a].kind == Token::Word)
        return t[a].text;
    if (b == a + 3 && t[a].kind == Token::Word && isPunct(t, a + 1, u'.') && t[a + 2].kind == Token::Word
        && (sameName(t[a], table) || (!alias.isEmpty() && sameName(t[a], alias))))
        return t[a + 2].text;
    return {};
}

// The conditions of a WHERE clause from `i` on: a value compared for equality with a column of
// the statement's table ("c = ?", "? = c") goes to that column, as it is compared at the
// column's scale. Any other comparison keeps its value as it is.
void conditions(const std::vector<Token>& t, size_t i, const QString& table, const QString& alias, std::vector<QString>& target)
{
    size_t start = i;
    const auto item = [&](size_t a, size_t b) {
        for (size_t k = a; k < b; ++k) {
            if (!isPunct(t, k, u'=') || t[k].depth != 0)
                continue;
            if (b == k + 2 && t[k + 1].kind == Token::Param) {
                if (const QString c = conditionColumn(t, a, k, table, alias); !c.isEmpty())
                    target[k + 1] = c;
            } else if (k == a + 1 && t[a].kind == Token::Param) {
                if (const QString c = conditionColumn(t, k + 1, b, table, alias); !c.isEmpty())
                    target[a] = c;
            }
            return;
        }
    };
    for (; i < t.size(); ++i) {
        if (t[i].depth != 0)
            continue;
        if (isWord(t, i, "AND") || isWord(t, i, "OR")) {
            item(start, i);
            start = i + 1;
            continue;
        }
        bool stop = false;
        for (const char* s :
            { "ORDER", "GROUP", "HAVING", "LIMIT", "OFFSET", "RETURNING", "FOR", "UNION", "EXCEPT", "INTERSECT" })
            stop = stop || isWord(t, i, s);
        if (stop)
            break;
    }
    item(start, i);
}

} // namespace

BoundColumns boundColumns(const QString& sql)
{
    BoundColumns r;
    const std::vector<Token> t = tokens(sql);
    // the column of each "?" token by its index among the tokens
    std::vector<QString> target(t.size());
    size_t i = 0;
    const auto skipOr = [&] {
        if (isWord(t, i, "OR"))
            i += 2; // INSERT OR REPLACE, UPDATE OR IGNORE
    };
    if (isWord(t, 0, "INSERT")) {
        i = 1;
        skipOr();
        if (!isWord(t, i, "INTO"))
            return r;
        ++i;
        r.table = tableAt(t, i);
        QStringList columns;
        if (isPunct(t, i, u'(')) {
            ++i;
            for (const auto& [a, b] : items(t, i, 1, {}))
                columns.append(b == a + 1 && t[a].kind == Token::Word ? t[a].text : QString());
            ++i; // ")"
        } else {
            r.byPosition = true;
        }
        const auto column = [&](qsizetype n) {
            if (r.byPosition)
                return QStringLiteral("#%1").arg(n);
            return n < columns.size() ? columns.at(n) : QString();
        };
        if (isWord(t, i, "VALUES")) {
            ++i;
            while (isPunct(t, i, u'(') && t[i].depth == 0) {
                ++i;
                qsizetype n = 0;
                for (const auto& [a, b] : items(t, i, 1, {})) {
                    if (b == a + 1 && t[a].kind == Token::Param)
                        target[a] = column(n);
                    ++n;
                }
                ++i; // ")"
                if (!isPunct(t, i, u','))
                    break;
                ++i;
            }
        } else if (isWord(t, i, "SELECT") && !r.byPosition) {
            ++i;
            if (isWord(t, i, "DISTINCT") || isWord(t, i, "ALL"))
                ++i;
            qsizetype n = 0;
            for (const auto& [a, b] : items(t, i, 0,
                     { "FROM", "WHERE", "UNION", "EXCEPT", "INTERSECT", "GROUP", "ORDER", "LIMIT", "ON", "RETURNING" })) {
                if (b == a + 1 && t[a].kind == Token::Param)
                    target[a] = column(n);
                ++n;
            }
        } else {
            r.table.clear();
        }
    } else if (isWord(t, 0, "UPDATE")) {
        i = 1;
        skipOr();
        r.table = tableAt(t, i);
        while (i < t.size() && !(isWord(t, i, "SET") && t[i].depth == 0))
            ++i;
        ++i;
        for (const auto& [a, b] : items(t, i, 0, { "WHERE", "FROM", "RETURNING" })) {
            if (b < a + 3 || t[a].kind != Token::Word || !isPunct(t, a + 1, u'='))
                continue;
            const QString& column = t[a].text;
            const size_t e = a + 2;
            if (b == e + 1 && t[e].kind == Token::Param)
                target[e] = column; // c = ?
            else if (b >= e + 3 && t[b - 1].kind == Token::Param && (isPunct(t, b - 2, u'+') || isPunct(t, b - 2, u'-'))
                && columnTerm(t, e, b - 2, column))
                target[b - 1] = column; // c = c + ?, c = c - ?, c = COALESCE(c, 0) + ?
            else if (b >= e + 3 && t[e].kind == Token::Param && isPunct(t, e + 1, u'+') && columnTerm(t, e + 2, b, column))
                target[e] = column; // c = ? + c
            // a sum with the column itself: c = c + ?, c = c + (SELECT …), c = COALESCE(c, 0) - x
            bool additive = false;
            bool self = b >= e + 6 && columnTerm(t, e, e + 6, column);
            for (size_t k = e; k < b; ++k) {
                if (t[k].depth != 0)
                    continue;
                additive = additive || isPunct(t, k, u'+') || isPunct(t, k, u'-');
                self = self || sameName(t[k], column);
            }
            if (additive && self)
                r.sums.push_back({ column, t[e].from, t[b - 1].to });
        }
        // the conditions, unless a FROM clause brings columns of other tables
        if (isWord(t, i, "WHERE"))
            conditions(t, i + 1, r.table, QString(), target);
    } else if (isWord(t, 0, "DELETE")) {
        i = 1;
        if (!isWord(t, i, "FROM"))
            return r;
        ++i;
        r.table = tableAt(t, i);
        if (isWord(t, i, "WHERE"))
            conditions(t, i + 1, r.table, QString(), target);
    } else if (isWord(t, 0, "SELECT")) {
        // one table without a join: SELECT … FROM t [[AS] a] WHERE …
        i = 1;
        while (i < t.size() && !(isWord(t, i, "FROM") && t[i].depth == 0))
            ++i;
        ++i;
        const QString table = tableAt(t, i);
        QString alias;
        if (isWord(t, i, "AS"))
            ++i;
        if (i < t.size() && t[i].kind == Token::Word && t[i].depth == 0 && !isWord(t, i, "WHERE"))
            alias = t[i++].text;
        if (!table.isEmpty() && isWord(t, i, "WHERE") && t[i].depth == 0) {
            r.table = table;
            conditions(t, i + 1, table, alias, target);
        }
    }
    if (r.table.isEmpty()) {
        r.byPosition = false;
        r.sums.clear();
        for (const Token& k : t)
            if (k.kind == Token::Param)
                r.columns.append(QString());
        return r;
    }
    for (size_t k = 0; k < t.size(); ++k)
        if (t[k].kind == Token::Param)
            r.columns.append(target[k]);
    return r;
}

int declaredScale(const QString& declaredType)
{
    static const QRegularExpression numericType(
        QStringLiteral("^\\s*(?:NUMERIC|DECIMAL)\\s*\\(\\s*\\d+\\s*(?:,\\s*(\\d+)\\s*)?\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = numericType.match(declaredType);
    if (!m.hasMatch())
        return -1;
    return m.captured(1).isEmpty() ? 0 : m.captured(1).toInt();
}

} // namespace tarvik::db
