/*
 * Paints each picture with QPainter on a transparent pixmap, anew at every call. Shared helpers
 * supply the empty pixmap and a scaled painter, so the drawing code works in fixed grid
 * coordinates whatever the size; the logo sets up a finer grid of its own. Later shapes cover
 * earlier ones, so the order of the drawing steps is part of each picture. As with any QPixmap,
 * the application object must exist first.
 */
#include "shell/mainwindow/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tarvik::shell::Pictures {

namespace {

QPixmap canvas(int size)
{
    QPixmap pm(size, size);
    // A new pixmap's content is undefined until it is filled; transparency lets the background
    // show around the shapes.
    pm.fill(Qt::transparent);
    return pm;
}

void prepare(QPainter& p, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale too: at size 16 a pen of 1.2 comes out 0.8 pixels wide. Dividing by 24.0
    // keeps the fraction that whole-number division would lose.
    p.scale(size / 24.0, size / 24.0); // every picture is drawn on a 24 x 24 grid
}

} // namespace

QPixmap logo(int size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // 100 units to a side instead of 24, so prepare() is not used here.
    p.scale(size / 100.0, size / 100.0);
    // A crate in a rounded square: the warehouse, in the program's orange and blue.
    QLinearGradient back(0, 0, 0, 100);
    back.setColorAt(0, QColor(255, 170, 60));
    back.setColorAt(1, QColor(225, 110, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 18, 18);

    // The three faces meet at (50, 50) and share their edges, so a corner moved in one must be
    // moved in its neighbours.
    const QPointF top[] = { { 50, 18 }, { 82, 34 }, { 50, 50 }, { 18, 34 } };
    const QPointF left[] = { { 18, 34 }, { 50, 50 }, { 50, 84 }, { 18, 68 } };
    const QPointF right[] = { { 50, 50 }, { 82, 34 }, { 82, 68 }, { 50, 84 } };
    p.setPen(QPen(QColor(30, 45, 80), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 235, 200));
    p.drawPolygon(top, 4);
    p.setBrush(QColor(60, 90, 150));
    p.drawPolygon(left, 4);
    p.setBrush(QColor(40, 65, 120));
    p.drawPolygon(right, 4);
    // the tape across the lid
    p.setPen(QPen(QColor(225, 110, 20), 4, Qt::SolidLine, Qt::FlatCap));
    // Runs from the middle of one lid edge, (34, 26), to the middle of the opposite one, (66, 42),
    // parallel to the edges between them.
    p.drawLine(QPointF(34, 26), QPointF(66, 42));
    return pm;
}

QPixmap edit(int size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    prepare(p, size);
    // a sheet with a pencil
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 2.5, 13, 18));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (int y = 7; y <= 15; y += 4)
        p.drawLine(QPointF(6, y), QPointF(14, y));
    // Moves the origin first, then turns it, so that the pencil can be drawn upright around (0,
    // 0). Its point at (0, 8) lands near (9.3, 19.7), at the lower left of the sheet.
    p.translate(15, 14);
    p.rotate(45);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(240, 190, 40));
    p.drawRect(QRectF(-2, -9, 4, 13));
    p.setBrush(QColor(230, 150, 150));
    p.drawRect(QRectF(-2, -11, 4, 2));
    const QPointF tip[] = { { -2, 4 }, { 2, 4 }, { 0, 8 } };
    p.setBrush(QColor(250, 225, 180));
    p.drawPolygon(tip, 3);
    return pm;
}

QPixmap create(int size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    prepare(p, size);
    // a sheet with a green plus
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 2.5, 13, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 150, 60));
    p.drawEllipse(QPointF(16.5, 16.5), 6.5, 6.5);
    p.setBrush(Qt::white);
    // Both bars are centred on the circle's middle: 15.5 + 1 and 12.5 + 4 each give 16.5.
    p.drawRect(QRectF(15.5, 12.5, 2, 8));
    p.drawRect(QRectF(12.5, 15.5, 8, 2));
    return pm;
}

QPixmap printer(int size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    prepare(p, size);
    p.setPen(QPen(QColor(70, 70, 70), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 2.5, 10, 7)); // paper in
    p.setBrush(QColor(120, 125, 135));
    // Drawn after the upper sheet to cover its lower edge; the lower sheet follows and lies over
    // the body.
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7)); // paper out
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 200, 90));
    p.drawEllipse(QPointF(18.5, 11), 1.2, 1.2);
    return pm;
}

QPixmap group(int number, int size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    prepare(p, size);
    // a folder; the hues go round the colour wheel so that neighbouring groups differ
    const QColor colour = QColor::fromHsv((number * 47) % 360, 150, 225);
    QPainterPath path;
    path.moveTo(2, 6);
    path.lineTo(9, 6);
    path.lineTo(11, 8.5);
    path.lineTo(22, 8.5);
    path.lineTo(22, 20);
    path.lineTo(2, 20);
    path.closeSubpath();
    p.setPen(QPen(colour.darker(160), 1.2));
    p.setBrush(colour);
    p.drawPath(path);
    p.setBrush(colour.lighter(125));
    // The folder's front, in a lighter shade over the lower part of the path, with the same
    // outline pen.
    p.drawRect(QRectF(2, 11, 20, 9));
    return pm;
}

QPixmap entry(int size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    prepare(p, size);
    p.setPen(QPen(QColor(70, 90, 130), 1.4));
    p.setBrush(QColor(235, 240, 250));
    p.drawRect(QRectF(5, 2.5, 14, 19));
    p.setPen(QPen(QColor(70, 90, 130), 1.2));
    // Four text lines, at 8, 11, 14 and 17.
    for (int y = 8; y <= 17; y += 3)
        p.drawLine(QPointF(8, y), QPointF(16, y));
    return pm;
}

QPixmap subEntry(int size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    prepare(p, size);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 110, 20));
    const QPointF arrow[] = { { 8, 6 }, { 17, 12 }, { 8, 18 } };
    p.drawPolygon(arrow, 3);
    return pm;
}

} // namespace tarvik::shell::Pictures
