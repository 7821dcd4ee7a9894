#pragma once

#include "printing/engine/DisplayList.h"

class QPainter;
class QPaintDevice;

namespace tarvik::printing::engine {

// Draws one page. The painter must measure in twips from the paper's top left corner; the
// helper below sets that up for a device whose (0, 0) is the paper's corner.
void paintPage(QPainter& painter, const Page& page);

// Scales the painter from twips to the device's resolution (dots per inch / 1440).
void scaleToTwips(QPainter& painter, const QPaintDevice& device);

} // namespace tarvik::printing::engine
