#pragma once

#include "printing/engine/ReportDesign.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace tarvik::printing::engine {

// What a laid-out report consists of: pages of positioned items in twips, (0, 0) being the top
// left corner of the paper. Preview, printer and PDF draw exactly this; tests inspect it.
enum class ItemKind {
    Text, // a label, field or function: lines of text in a box (with fill and frame when set)
    Line,
    Shape, // rectangle, square, oval, circle, rounded forms
    Image,
    Bars, // a Code 39 symbol: bars, and the encoded text beneath when wanted
};

struct Item {
    ItemKind kind = ItemKind::Text;
    QString control; // name of the control that produced the item
    QString section; // name of its section
    int row = -1; // data row the item shows (from 0), -1 when it shows none
    QRectF rect; // the control's box on the page

    // Text (and the text under a bar code)
    QString text; // the whole text after formatting and page numbers
    QStringList lines; // as wrapped into the box; only the lines that are printed
    FontStyle font;
    Alignment alignment = Alignment::Left;
    QColor color = Qt::black;
    double lineHeight = 0; // twips from one line to the next
    double ascent = 0; // twips from the top of a line to its base line

    // Fill and stroke (text boxes, shapes, image frames; the stroke of lines)
    QColor fill; // invalid: none
    QColor stroke; // invalid: none
    BorderStyle strokeStyle = BorderStyle::None;
    double strokeWidth = 0;
    ShapeType shape = ShapeType::Rectangle;

    QLineF line; // Line

    QImage image; // Image
    QRectF imageRect; // where the picture is drawn (clipped to rect)

    std::vector<QRectF> bars; // Bars, on the page
};

struct Page {
    int number = 0; // from 1
    std::vector<Item> items;

    // The items of a control (letter case ignored), in the order they were laid out.
    std::vector<const Item*> itemsOf(const QString& control) const;
    // The first item of a control, nullptr when the page has none.
    const Item* find(const QString& control) const;
    // The texts of the page's text items from top to bottom, left to right.
    QStringList texts() const;
};

struct Document {
    QString name; // the design's name
    QString title; // for the PDF metadata
    QString caption; // window caption of the preview
    double pageWidth = 0; // twips, after the orientation
    double pageHeight = 0;
    Orientation orientation = Orientation::Portrait;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // Every item of a control over all pages, in page order.
    std::vector<const Item*> itemsOf(const QString& control) const;
};

} // namespace tarvik::printing::engine
