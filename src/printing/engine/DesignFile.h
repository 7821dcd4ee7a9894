#pragma once

#include "printing/engine/ReportDesign.h"

#include <QByteArray>
#include <QString>

namespace tarvik::printing::engine {

// Report designs are JSON files, one per report. The program's designs are compiled in as
// resources under :/tarvik/printing/designs/<name>.json.
//
//   { "name": "rptAngebot", "caption": "...", "title": "...",
//     "paper": "A4" | "A5" | "Letter" | {"width": twips, "height": twips},
//     "orientation": "portrait" | "landscape",
//     "margins": twips | {"left": .., "top": .., "right": .., "bottom": ..},
//     "reportWidth": twips,
//     "font": {"family": "Trebuchet MS", "size": 9, "bold": false, "italic": false, "underline": false},
//     "sections": [
//       {"name": "BKopf", "kind": "reportHeader" | "pageHeader" | "detail" | "pageFooter" | "reportFooter",
//        "height": twips, "visible": true, "keepTogether": true,
//        "forcePageBreak": "none" | "before" | "after" | "beforeAndAfter", "backColor": "#RRGGBB",
//        "controls": [
//          {"name": "lblUeberschrift", "kind": "label" | "field" | "function" | "line" | "shape" | "image" | "barcode",
//           "left": .., "top": .., "width": .., "height": .., "visible": true,
//           "font": {only what differs from the report's font},
//           "align": "left" | "right" | "center", "foreColor": "#RRGGBB", "backColor": "#RRGGBB",
//           "backStyle": "transparent" | "opaque",
//           "borderStyle": "none" | "solid" | "dash" | "dot" | "dashDot", "borderColor": "#RRGGBB", "borderWidth": twips,
//           "canGrow": false, "wordWrap": true, "shrinkToFit": false,
//           "caption": "...", "dataField": "Column", "format": "#.##0,00",
//           "function": "sum" | "count" | "min" | "max" | "average",
//           "shape": "rectangle" | "square" | "oval" | "circle" | "roundedRectangle" | "roundedSquare",
//           "slant": "down" | "up",
//           "pictureFile": "path, relative to the design file", "pictureData": "base64",
//           "sizeMode": "clip" | "stretch" | "zoom", "barRatio": 3, "showText": true}]}]}
//
// Unknown keys, wrong types and unknown words are refused with the place where they stand.

// Resource path of a design name.
QString designResourcePath(const QString& name);

// A name without a slash and without ".json" is looked up among the compiled-in designs (letter
// case ignored); anything else is read as a file path. Throws EngineError.
ReportDesign loadDesign(const QString& nameOrPath);
ReportDesign loadDesignFile(const QString& path);
// `source` names the file in messages; picture files are found relative to `baseDir`.
ReportDesign designFromJson(const QByteArray& json, const QString& source, const QString& baseDir = {});

QByteArray designToJson(const ReportDesign& design);
// Writes the design completely or not at all (QSaveFile). Throws EngineError.
void saveDesign(const ReportDesign& design, const QString& path);

} // namespace tarvik::printing::engine
