/*
 * Draws the label's text as a Code 39 symbol with the text below, or leaves it to QLabel when
 * zeichnetBalken finds that it cannot be encoded.
 */
#include "articles/artikelstamm/Strichcode.h"

#include "printing/engine/Code39.h"

#include <QPainter>

namespace tarvik::articles::artikelstamm {

namespace code39 = printing::engine::code39;

Strichcode::Strichcode(QWidget* parent)
    : QLabel(parent)
{
    setMinimumHeight(60);
}

bool Strichcode::zeichnetBalken() const
{
    const QString t = text();
    if (t.isEmpty())
        return false;
    // The asterisk is let through here although canEncode may refuse it; encode below has the last
    // word.
    for (QChar c : t)
        if (!code39::canEncode(c) && c != u'*')
            return false;
    try {
        return !code39::encode(t).bars.empty();
    } catch (const std::exception&) {
        return false;
    }
}

QSize Strichcode::sizeHint() const
{
    return { 260, 64 };
}

void Strichcode::paintEvent(QPaintEvent* event)
{
    if (!zeichnetBalken()) {
        QLabel::paintEvent(event);
        return;
    }
    const code39::Symbol symbol = code39::encode(text());
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const int textHeight = fontMetrics().height();
    // Scales the symbol to the label with 4 pixels free on each side: width 260 and symbol width
    // 126 give 252 / 126 = 2 pixels per unit.
    const double unit = symbol.width > 0 ? (width() - 8) / symbol.width : 1.0;
    const double barHeight = qMax(10, height() - textHeight - 6);
    for (const code39::Bar& bar : symbol.bars)
        p.fillRect(QRectF(4 + bar.x * unit, 2, bar.width * unit, barHeight), Qt::black);
    p.setPen(palette().windowText().color());
    p.drawText(QRect(0, int(barHeight) + 3, width(), textHeight), Qt::AlignHCenter, symbol.text);
}

} // namespace tarvik::articles::artikelstamm
