#pragma once

#include "printing/engine/ReportDesign.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <memory>

namespace tarvik::printing::engine {

// A report font as a QFont whose pixel is one twip: the layout measures with it, and the
// renderers draw with it under a painter scaled from twips to the device, so that preview,
// printer and PDF break lines at the same places.
QFont twipsFont(const FontStyle& style);

// Measures and wraps text; keeps one QFontMetricsF per font.
class TextMetrics {
public:
    const QFontMetricsF& metrics(const FontStyle& style);

    double lineHeight(const FontStyle& style) { return metrics(style).lineSpacing(); }
    double ascent(const FontStyle& style) { return metrics(style).ascent(); }
    double advance(const FontStyle& style, const QString& text) { return metrics(style).horizontalAdvance(text); }

    // Lines of the text in a box of the width: explicit line breaks always break; with `wrap`
    // words move to the next line where the width ends, and a word wider than the box is broken
    // between characters.
    QStringList wrap(const QString& text, const FontStyle& style, double width, bool wrap);

private:
    QHash<QString, std::shared_ptr<QFontMetricsF>> m_cache;
};

} // namespace tarvik::printing::engine
