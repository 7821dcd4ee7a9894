#pragma once

class QWidget;

namespace tarvik::ui {

// Widths and positions of the system's windows, list columns and combo columns are given in
// twips: 1440 twips are one inch. On screen they become pixels at the logical resolution of
// the widget's screen (the primary screen when no widget is given).
constexpr int kTwipsPerInch = 1440;

int twipsToPixels(double twips, const QWidget* widget = nullptr);
double pixelsToTwips(int pixels, const QWidget* widget = nullptr);

} // namespace tarvik::ui
