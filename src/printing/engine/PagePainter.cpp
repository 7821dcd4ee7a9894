/*
 * Paints the items of one laid-out page through QPainter, in twips. The caller scales the painter
 * first; paintPage then walks the items in list order, so a later item covers an earlier one.
 * Text, images and bars are built in layers: fill, then content, then frame. Pen, brush and font
 * stay on the painter from item to item, so the drawing code sets what it needs for itself, and
 * the save and restore around the page keep these changes from the caller.
 */
#include "printing/engine/PagePainter.h"

#include "printing/engine/TextMetrics.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace tarvik::printing::engine {

namespace {

Qt::PenStyle penStyle(BorderStyle style)
{
    switch (style) {
    case BorderStyle::None:
        return Qt::NoPen;
    case BorderStyle::Solid:
        return Qt::SolidLine;
    case BorderStyle::Dash:
        return Qt::DashLine;
    case BorderStyle::Dot:
        return Qt::DotLine;
    case BorderStyle::DashDot:
        return Qt::DashDotLine;
    }
    return Qt::SolidLine;
}

QPen strokePen(const Item& item)
{
    // A stroke without a valid colour counts as no border, whatever its style says.
    if (!item.stroke.isValid() || item.strokeStyle == BorderStyle::None)
        return Qt::NoPen;
    QPen pen(item.stroke);
    pen.setStyle(penStyle(item.strokeStyle));
    if (item.strokeWidth > 0) {
        pen.setWidthF(item.strokeWidth);
    } else {
        // A cosmetic pen ignores the painter's scale, so width 0 stays one device dot wide at any
        // resolution.
        pen.setWidth(0); // hairline
        pen.setCosmetic(true);
    }
    // Qt's default square cap would run half the pen width past both end points; a flat cap ends
    // the line exactly there.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Centres the largest square that fits: in 300 by 200 twips the side is 200 and the square starts
// 50 from the left edge.
QRectF squareIn(const QRectF& r)
{
    const double side = std::min(r.width(), r.height());
    return QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
}

void drawShape(QPainter& p, const Item& item)
{
    p.setPen(strokePen(item));
    p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    const QRectF r = item.rect;
    switch (item.shape) {
    case ShapeType::Rectangle:
        p.drawRect(r);
        break;
    case ShapeType::Square:
        p.drawRect(squareIn(r));
        break;
    case ShapeType::Oval:
        p.drawEllipse(r);
        break;
    case ShapeType::Circle:
        p.drawEllipse(squareIn(r));
        break;
    case ShapeType::RoundedRectangle: {
        // The shorter side sets the radius, so 600 by 300 twips gives corners of 50.
        const double radius = std::min(r.width(), r.height()) / 6;
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    case ShapeType::RoundedSquare: {
        const QRectF s = squareIn(r);
        p.drawRoundedRect(s, s.width() / 6, s.width() / 6);
        break;
    }
    }
}

void drawBox(QPainter& p, const Item& item)
{
    if (item.fill.isValid())
        p.fillRect(item.rect, item.fill);
}

void drawFrame(QPainter& p, const Item& item)
{
    if (!item.stroke.isValid() || item.strokeStyle == BorderStyle::None)
        return;
    p.setPen(strokePen(item));
    // A brush left by an earlier shape would otherwise fill the rectangle and cover the content
    // just drawn.
    p.setBrush(Qt::NoBrush);
    p.drawRect(item.rect);
}

void drawLines(QPainter& p, TextMetrics& metrics, const Item& item, double top)
{
    if (item.lines.isEmpty())
        return;
    p.setFont(twipsFont(item.font));
    p.setPen(item.color);
    bool clipped = false;
    for (qsizetype i = 0; i < item.lines.size(); ++i) {
        const QString& line = item.lines[i];
        // An empty line still counts in i, so the lines after it keep their place.
        if (line.isEmpty())
            continue;
        const double advance = metrics.advance(item.font, line);
        // Half a twip of tolerance keeps rounding in the measured width from switching the clip
        // on. It is set once and then holds for the remaining lines, so one restore at the end is
        // enough.
        if (advance > item.rect.width() + 0.5 && !clipped) {
            p.save();
            // One extra line height above and below means that the clip cuts at the sides but
            // spares letters reaching over the top or bottom edge.
            p.setClipRect(QRectF(item.rect.left(), item.rect.top() - item.lineHeight, item.rect.width(),
                item.rect.height() + 2 * item.lineHeight));
            clipped = true;
        }
        double x = item.rect.left();
        if (item.alignment == Alignment::Right)
            x = item.rect.right() - advance;
        else if (item.alignment == Alignment::Center)
            x = item.rect.left() + (item.rect.width() - advance) / 2;
        // drawText takes the baseline, hence the ascent: with top 100, line height 240 and ascent
        // 190 the third line sits at 100 + 480 + 190 = 770.
        p.drawText(QPointF(x, top + double(i) * item.lineHeight + item.ascent), line);
    }
    if (clipped)
        p.restore();
}

} // namespace

void scaleToTwips(QPainter& painter, const QPaintDevice& device)
{
    painter.scale(device.logicalDpiX() / kTwipsPerInch, device.logicalDpiY() / kTwipsPerInch);
}

void paintPage(QPainter& p, const Page& page)
{
    TextMetrics metrics;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Item& item : page.items) {
        switch (item.kind) {
        case ItemKind::Text:
            drawBox(p, item);
            drawLines(p, metrics, item, item.rect.top());
            drawFrame(p, item);
            break;
        case ItemKind::Line:
            p.setPen(strokePen(item));
            p.drawLine(item.line);
            break;
        case ItemKind::Shape:
            drawShape(p, item);
            break;
        case ItemKind::Image:
            drawBox(p, item);
            if (!item.image.isNull()) {
                p.save();
                // imageRect may be larger than the control; the clip keeps the overhang off its
                // neighbours.
                p.setClipRect(item.rect);
                p.drawImage(item.imageRect, item.image);
                p.restore();
            }
            drawFrame(p, item);
            break;
        case ItemKind::Bars:
            drawBox(p, item);
            for (const QRectF& bar : item.bars)
                p.fillRect(bar, item.color);
            // The text starts one line height above the bottom edge, so its first line ends level
            // with the box.
            if (!item.lines.isEmpty())
                drawLines(p, metrics, item, item.rect.bottom() - item.lineHeight);
            drawFrame(p, item);
            break;
        }
    }
    p.restore();
}

} // namespace tarvik::printing::engine
