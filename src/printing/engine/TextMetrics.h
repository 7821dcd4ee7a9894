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

// Measures and wraps text. The fonts' metrics are kept for the thread, shared by every layout
// it makes (a font is set up once, not once per document), with the widths of the whole texts
// measured in them (a few thousand per font: the captions and values that every print repeats).
class TextMetrics {
public:
    const QFontMetricsF& metrics(const FontStyle& style);

    double lineHeight(const FontStyle& style);
    double ascent(const FontStyle& style);
    double advance(const FontStyle& style, const QString& text);

    // Lines of the text in a box of the width: explicit line breaks always break; with `wrap`
    // words move to the next line where the width ends, and a word wider than the box is broken
    // between characters.
    QStringList wrap(const QString& text, const FontStyle& style, double width, bool wrap);

    struct Font;

private:
    Font& font(const FontStyle& style);
    FontStyle m_lastStyle; // the font asked for last, which the next question nearly always repeats
    Font* m_last = nullptr;
};

} // namespace tarvik::printing::engine
