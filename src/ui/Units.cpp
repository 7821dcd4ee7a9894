/*
 * Converts twips to whole pixels and back at one logical resolution: the widget's, else the
 * primary screen's, else 96 dpi, where 1440 twips make 96 pixels and 100 twips round to 7.
 */
#include "ui/Units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tarvik::ui {

namespace {
double logicalDpi(const QWidget* widget)
{
    if (widget)
        return widget->logicalDpiX();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchX();
    return 96.0;
}
} // namespace

int twipsToPixels(double twips, const QWidget* widget)
{
    return int(std::lround(twips * logicalDpi(widget) / kTwipsPerInch));
}

double pixelsToTwips(int pixels, const QWidget* widget)
{
    return pixels * kTwipsPerInch / logicalDpi(widget);
}

} // namespace tarvik::ui
