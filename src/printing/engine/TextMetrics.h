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
QFont twipsFont(const FontSpec& spec);

// Measures and wraps text; keeps one QFontMetricsF per font.
class TextMetrics {
public:
    const QFontMetricsF& metrics(const FontSpec& spec);

    double lineHeight(const FontSpec& spec) { return metrics(spec).lineSpacing(); }
    double ascent(const FontSpec& spec) { return metrics(spec).ascent(); }
    double advance(const FontSpec& spec, const QString& text) { return metrics(spec).horizontalAdvance(text); }

    // Lines of the text in a box of the width: explicit line breaks always break; with `wrap`
    // words move to the next line where the width ends, and a word wider than the box is broken
    // between characters.
    QStringList wrap(const QString& text, const FontSpec& spec, double width, bool wrap);

private:
    QHash<QString, std::shared_ptr<QFontMetricsF>> m_cache;
};

} // namespace tarvik::printing::engine
