#include "printing/engine/TextMetrics.h"

#include <cmath>

namespace tarvik::printing::engine {

QFont twipsFont(const FontStyle& style)
{
    QFont font(style.family);
    font.setPixelSize(qMax(1, int(std::lround(pointsToTwips(style.size)))));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

const QFontMetricsF& TextMetrics::metrics(const FontStyle& style)
{
    const QString key = style.family % QLatin1Char('|') % QString::number(style.size) % QLatin1Char('|')
        % QLatin1Char(style.bold ? 'b' : '-') % QLatin1Char(style.italic ? 'i' : '-') % QLatin1Char(style.underline ? 'u' : '-');
    auto it = m_cache.find(key);
    if (it == m_cache.end())
        it = m_cache.insert(key, std::make_shared<QFontMetricsF>(twipsFont(style)));
    return *it.value();
}

QStringList TextMetrics::wrap(const QString& text, const FontStyle& style, double width, bool wrap)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    if (!wrap || width <= 0)
        return paragraphs;
    const QFontMetricsF& fm = metrics(style);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        if (fm.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QString line;
        const QStringList words = paragraph.split(QLatin1Char(' '));
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : QString(line % QLatin1Char(' ') % word);
            if (fm.horizontalAdvance(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
            }
            // A word wider than the box is broken between characters.
            QString rest = word;
            while (fm.horizontalAdvance(rest) > width && rest.size() > 1) {
                qsizetype n = 1;
                while (n < rest.size() && fm.horizontalAdvance(rest.left(n + 1)) <= width)
                    ++n;
                lines << rest.left(n);
                rest = rest.mid(n);
            }
            line = rest;
        }
        lines << line;
    }
    return lines;
}

} // namespace tarvik::printing::engine
