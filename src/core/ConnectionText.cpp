/*
 * Parses "key=value" texts in one pass and notes for each pair where its value stands in the
 * source, quotes included. The password masking relies on these positions: it cuts the values out
 * of the original text instead of rebuilding it, so spacing, quoting and unknown keys stay as
 * written. Quoting a value is the reverse of what the parser undoes.
 */
#include "core/ConnectionText.h"

#include <algorithm>

namespace tarvik {

QList<ConnectionPair> splitConnectionText(const QString& text)
{
    QList<ConnectionPair> pairs;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        // Text without a further "=" belongs to no pair and is dropped.
        if (eq < 0)
            break;
        ConnectionPair pair;
        pair.key = text.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        // Stops at a line break, so that an empty value at the end of a line does not take the
        // next line as its value.
        while (j < n && text.at(j).isSpace() && text.at(j) != u'\n')
            ++j;
        pair.valueBegin = j;
        if (j < n && (text.at(j) == u'"' || text.at(j) == u'\'')) {
            const QChar quote = text.at(j);
            ++j;
            for (;;) {
                if (j >= n) { // no closing quote: the value runs to the end
                    // The end of the text also counts as the end of the value, so masking an
                    // unclosed quote covers all that follows it.
                    pair.valueEnd = n;
                    break;
                }
                if (text.at(j) == quote) {
                    if (j + 1 < n && text.at(j + 1) == quote) {
                        pair.value += quote;
                        j += 2;
                        continue;
                    }
                    // The end lies just past the closing quote: in Pwd="a""b";X=1 the value a"b
                    // spans positions 4 to 10.
                    pair.valueEnd = ++j;
                    break;
                }
                pair.value += text.at(j++);
            }
            // Whatever stands between the closing quote and the next ";" is skipped, line breaks
            // included.
            const qsizetype semi = text.indexOf(u';', j);
            i = semi < 0 ? n : semi + 1;
        } else {
            qsizetype end = j;
            while (end < n && text.at(end) != u';' && text.at(end) != u'\n')
                ++end;
            pair.value = text.mid(j, end - j).trimmed();
            pair.valueEnd = end;
            i = end < n ? end + 1 : n;
        }
        pairs.append(pair);
    }
    return pairs;
}

QString quotedConnectionValue(const QString& value)
{
    const bool plain = !value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'') && !value.contains(u'\n')
        && !value.contains(u'\r') && value == value.trimmed();
    if (plain)
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString withoutPassword(const QString& connectionText)
{
    QString text = connectionText;
    const QList<ConnectionPair> pairs = splitConnectionText(connectionText);
    // From the back, so that the positions of earlier pairs stay right.
    for (auto it = pairs.crbegin(); it != pairs.crend(); ++it) {
        // The key's last word: a message may put other words in front ("Connection-String: Password").
        QString key = it->key;
        const qsizetype blank = std::max(key.lastIndexOf(u' '), key.lastIndexOf(u'\n'));
        const QString word = key.mid(blank + 1);
        const bool secret = word.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0
            || word.compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0
            || key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
        if (secret)
            text.replace(it->valueBegin, it->valueEnd - it->valueBegin, QStringLiteral("***"));
    }
    return text;
}

} // namespace tarvik
