#pragma once

#include "printing/engine/Units.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace tarvik::printing::engine {

// The five bands of a banded report. The system names them BKopf (report header, once at the
// start), SKopf (page header, every page), Detail (once per data row), SFuß (page footer, every
// page) and BFuß (report footer, once after the last row); a design may name them otherwise
// (the article label says Bereich1..3), the kind decides how a section is printed.
enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

enum class ControlKind {
    Label, // fixed caption
    Field, // text of one result column, optionally formatted
    Function, // sum, count, minimum, maximum or average of one column, in a header or footer
    Line,
    Shape,
    Image, // picture from the design, from code, or from a column (bytes or file path)
    Barcode, // Code 39 of a column or of the caption, drawn as bars
};

enum class Alignment { Left, Right, Center };
enum class FunctionType { Sum, Count, Min, Max, Average };
enum class ShapeType { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };
enum class BorderStyle { None, Solid, Dash, Dot, DashDot };
enum class PageBreak { None, Before, After, BeforeAndAfter };
enum class Orientation { Portrait, Landscape };
enum class SizeMode { Clip, Stretch, Zoom };
// A line runs from the top left to the bottom right corner of its box, or from bottom left to
// top right; a box of height 0 (or width 0) gives a horizontal (or vertical) line.
enum class LineSlant { Down, Up };

struct FontStyle {
    QString family = QStringLiteral("Trebuchet MS");
    double size = 9.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontStyle&) const = default;
};

// One named control of a section. Positions and sizes in twips, relative to the section's top
// left corner (the left page margin). The print code changes these fields by name before the
// layout: captions, pictures, formats, visibility, positions, fonts.
struct Control {
    QString name;
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;

    FontStyle font;
    Alignment alignment = Alignment::Left;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::white;
    bool backOpaque = false; // fill the box with backColor (labels and fields are transparent by default)
    BorderStyle borderStyle = BorderStyle::None; // frame of text and images; the stroke of lines and shapes
    QColor borderColor = Qt::black;
    int borderWidth = 15; // twips
    // The box grows downwards to its text and pushes what lies below. A text of more lines than
    // its box holds grows without it (nothing printed is cut, see layoutReport); the switch
    // alone lets a box lower than one line of its text grow to that line.
    bool canGrow = false;
    bool shrinkToFit = false; // a text that does not fit the box is set smaller (down to 5 pt), wrapped when wrapping is on
    bool wordWrap = true; // wrap text at the box width (explicit line breaks always break)

    QString caption; // label text; fixed text of a bar code without a column
    QString dataField; // result column of a field, function, image or bar code
    QString format; // display format in German notation: "#.##0,00", "0,00%", "dd.MM.yyyy"
    FunctionType function = FunctionType::Sum;

    ShapeType shape = ShapeType::Rectangle;
    LineSlant slant = LineSlant::Down;

    QImage picture; // image of the design or set by code
    QString pictureFile; // where the design's picture came from (kept for saving)
    SizeMode sizeMode = SizeMode::Zoom;

    double barRatio = 3.0; // wide to narrow bar width, 2.0 to 3.0
    bool barShowText = true; // print the encoded text under the bars

    // Replaces the picture; throws EngineError when the file is missing or not a picture.
    void setPictureFromFile(const QString& path);
    void setPictureFromData(const QByteArray& bytes);
};

struct Section {
    QString name;
    SectionKind kind = SectionKind::Detail;
    int height = 0; // twips; grows with can-grow controls
    bool visible = true;
    bool keepTogether = true; // move to the next page whole rather than split (when it fits on one page)
    PageBreak forcePageBreak = PageBreak::None;
    QColor backColor; // invalid: no fill
    std::vector<Control> controls;

    // Without regard to case; nullptr / EngineError when the section has no such control.
    Control* findControl(const QString& name);
    const Control* findControl(const QString& name) const;
    Control& control(const QString& name);
};

struct ReportDesign {
    QString name; // rptAuftrag ...
    QString caption; // default window caption of the preview
    QString title; // document title (PDF metadata)

    int paperWidth = int(kA4WidthTwips); // paper as it stands upright
    int paperHeight = int(kA4HeightTwips);
    Orientation orientation = Orientation::Portrait;
    int marginLeft = 1440;
    int marginTop = 1440;
    int marginRight = 1440;
    int marginBottom = 1440;
    int reportWidth = 0; // width of the printed area; 0: the paper width less the side margins

    FontStyle font; // default font of controls that name none
    std::vector<Section> sections;

    // Without regard to case.
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    Section& section(const QString& name);
    Control* findControl(const QString& name);
    const Control* findControl(const QString& name) const;
    Control& control(const QString& name);
    // The first section of a kind, nullptr when there is none.
    const Section* sectionOfKind(SectionKind kind) const;

    // Paper size after the orientation (width, height in twips).
    int pageWidth() const;
    int pageHeight() const;
    int effectiveReportWidth() const;

    // Throws EngineError naming the first problem: no or two detail sections, two sections of one
    // other kind, duplicate names (without regard to case), negative sizes, a function outside a
    // header or footer, a field or function without a column, a bar-code ratio outside 2..3,
    // margins that leave no room on the paper.
    void validate() const;
};

// Names of the kinds as design files and messages write them.
QString sectionKindName(SectionKind kind);
QString controlKindName(ControlKind kind);

// A colour value as the old report engine stored it (0x00BBGGRR, or a system colour
// 0x800000nn), for the layout rows of the database.
QColor colorFromOle(qint64 value);

} // namespace tarvik::printing::engine
