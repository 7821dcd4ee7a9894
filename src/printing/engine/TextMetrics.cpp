#include "printing/engine/TextMetrics.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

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

struct TextMetrics::Font {
    explicit Font(const FontStyle& style)
        : metrics(twipsFont(style))
        , lineSpacing(metrics.lineSpacing())
        , ascent(metrics.ascent())
    {
    }
    QFontMetricsF metrics;
    double lineSpacing;
    double ascent;
    // The widths measured, in two generations: a text is looked up in the young one, then in
    // the old one (and then moved up). When the young one is full it becomes the old one and the
    // oldest texts go, so the table stays bounded (at most twice the limit, some 3 MB a font)
    // while the texts a long document keeps using stay in it, instead of all being measured
    // again at once. The limit holds the distinct texts of a list of some hundred pages.
    QHash<QString, double> widths;
    QHash<QString, double> older;
    static constexpr qsizetype kWidthLimit = 16384;

    double width(const QString& text)
    {
        if (const auto it = widths.constFind(text); it != widths.constEnd())
            return it.value();
        double w = 0;
        if (const auto it = older.constFind(text); it != older.constEnd())
            w = it.value();
        else
            w = metrics.horizontalAdvance(text);
        if (widths.size() >= kWidthLimit) {
            older = std::move(widths);
            widths = QHash<QString, double>();
            widths.reserve(kWidthLimit);
        }
        widths.insert(text, w);
        return w;
    }
};

TextMetrics::Font& TextMetrics::font(const FontStyle& style)
{
    if (m_last && style == m_lastStyle)
        return *m_last;
    // Per thread: font metrics belong to the thread that uses them. Never destroyed: a font
    // must not outlive the application's font database, which goes before the main thread's
    // own objects at exit.
    using Fonts = std::map<std::tuple<QString, double, bool, bool, bool>, std::unique_ptr<Font>>;
    thread_local Fonts* fonts = new Fonts;
    auto& slot = (*fonts)[{ style.family, style.size, style.bold, style.italic, style.underline }];
    if (!slot)
        slot = std::make_unique<Font>(style);
    m_lastStyle = style;
    m_last = slot.get();
    return *slot;
}

const QFontMetricsF& TextMetrics::metrics(const FontStyle& style)
{
    return font(style).metrics;
}

double TextMetrics::lineHeight(const FontStyle& style)
{
    return font(style).lineSpacing;
}

double TextMetrics::ascent(const FontStyle& style)
{
    return font(style).ascent;
}

double TextMetrics::advance(const FontStyle& style, const QString& text)
{
    return font(style).width(text);
}

QStringList TextMetrics::wrap(const QString& text, const FontStyle& style, double width, bool wrap)
{
    QStringList paragraphs;
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        QString normalized = text;
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        paragraphs = normalized.split(QLatin1Char('\n'));
    } else {
        paragraphs.append(text);
    }
    if (!wrap || width <= 0)
        return paragraphs;
    // Widths through the font's table: the same texts (an address, an article's text) come back
    // with every print.
    Font& f = font(style);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        if (f.width(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QString line;
        const QStringList words = paragraph.split(QLatin1Char(' '));
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : QString(line % QLatin1Char(' ') % word);
            if (f.width(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
            }
            // A word wider than the box is broken between characters.
            QString rest = word;
            while (f.width(rest) > width && rest.size() > 1) {
                qsizetype n = 1;
                while (n < rest.size() && f.width(rest.left(n + 1)) <= width)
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
