/*
 * Looks up the parts of a report design by name, checks a design as a whole, and turns enum values
 * and stored colours into text and QColor. A lookup runs from the design through its sections to
 * their controls: the find functions return nullptr for an unknown name, while section() and
 * control() build on them and throw EngineError instead. The results point into the sections and
 * controls vectors, so adding or removing elements there can invalidate them. validate() measures
 * the margins against pageWidth() and pageHeight() and throws at the first problem it meets.
 */
#include "printing/engine/ReportDesign.h"

#include "printing/engine/EngineError.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tarvik::printing::engine {

namespace {

// Shared by the section and control lookups, so "Detail" and "DETAIL" find the same one.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Loads into a local image first: when the file is missing or unreadable, the exception leaves the
// old picture and pictureFile as they were.
void Control::setPictureFromFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        throw EngineError(QStringLiteral("%1: the picture file '%2' does not exist.").arg(name, path));
    QImage image;
    // A path that exists but holds no image, such as a folder, passes the check above and ends
    // here.
    if (!image.load(path))
        throw EngineError(QStringLiteral("%1: the file '%2' is not a picture.").arg(name, path));
    picture = image;
    pictureFile = path;
}

void Control::setPictureFromData(const QByteArray& bytes)
{
    QImage image;
    if (!image.loadFromData(bytes))
        throw EngineError(QStringLiteral("%1: the data is not a picture.").arg(name));
    picture = image;
    // The path would still name the file of the picture just replaced.
    pictureFile.clear();
}

// Returns the first match in stored order, so of two equal names the later one stays out of reach.
Control* Section::findControl(const QString& controlName)
{
    for (Control& c : controls)
        if (sameName(c.name, controlName))
            return &c;
    return nullptr;
}

// Borrows the non-const search, which only reads; the result becomes const again on return.
const Control* Section::findControl(const QString& controlName) const
{
    return const_cast<Section*>(this)->findControl(controlName);
}

Control& Section::control(const QString& controlName)
{
    if (Control* c = findControl(controlName))
        return *c;
    throw EngineError(QStringLiteral("The section %1 has no control %2.").arg(name, controlName));
}

Section* ReportDesign::findSection(const QString& sectionName)
{
    for (Section& s : sections)
        if (sameName(s.name, sectionName))
            return &s;
    return nullptr;
}

const Section* ReportDesign::findSection(const QString& sectionName) const
{
    return const_cast<ReportDesign*>(this)->findSection(sectionName);
}

Section& ReportDesign::section(const QString& sectionName)
{
    if (Section* s = findSection(sectionName))
        return *s;
    throw EngineError(QStringLiteral("The report %1 has no section %2.").arg(name, sectionName));
}

// Asks the sections in order and stops at the first hit. The answer is unambiguous only while
// control names are unique in the whole design, which validate() checks.
Control* ReportDesign::findControl(const QString& controlName)
{
    for (Section& s : sections)
        if (Control* c = s.findControl(controlName))
            return c;
    return nullptr;
}

const Control* ReportDesign::findControl(const QString& controlName) const
{
    return const_cast<ReportDesign*>(this)->findControl(controlName);
}

Control& ReportDesign::control(const QString& controlName)
{
    if (Control* c = findControl(controlName))
        return *c;
    throw EngineError(QStringLiteral("The report %1 has no control %2.").arg(name, controlName));
}

// validate() demands only a detail section, so callers must expect nullptr for the other kinds. It
// also refuses a second section of a kind, which makes the first match the only one in a valid
// design.
const Section* ReportDesign::sectionOfKind(SectionKind kind) const
{
    for (const Section& s : sections)
        if (s.kind == kind)
            return &s;
    return nullptr;
}

// The paper is stored upright and landscape swaps the sides: a sheet of 12000 by 17000 twips
// becomes a page 17000 wide and 12000 high.
int ReportDesign::pageWidth() const
{
    return orientation == Orientation::Portrait ? paperWidth : paperHeight;
}

int ReportDesign::pageHeight() const
{
    return orientation == Orientation::Portrait ? paperHeight : paperWidth;
}

// With reportWidth 0, a page 12000 twips wide and side margins of 1440 give 12000 - 1440 - 1440 =
// 9120.
int ReportDesign::effectiveReportWidth() const
{
    return reportWidth > 0 ? reportWidth : pageWidth() - marginLeft - marginRight;
}

void ReportDesign::validate() const
{
    const auto fail = [this](const QString& what) { throw EngineError(QStringLiteral("Report design %1: %2").arg(name, what)); };
    if (paperWidth <= 0 || paperHeight <= 0)
        fail(QStringLiteral("the paper size must be positive."));
    if (marginLeft < 0 || marginTop < 0 || marginRight < 0 || marginBottom < 0)
        fail(QStringLiteral("margins must not be negative."));
    // Measured on the turned page. Equality fails too, as it leaves no width: side margins of 6000
    // + 6000 are refused on a page 12000 wide but pass on one 17000 wide.
    if (marginLeft + marginRight >= pageWidth() || marginTop + marginBottom >= pageHeight())
        fail(QStringLiteral("the margins leave no room on the paper."));
    if (reportWidth < 0)
        fail(QStringLiteral("the report width must not be negative."));
    if (font.size <= 0)
        fail(QStringLiteral("the font size must be positive."));

    QSet<SectionKind> kinds;
    // One set for sections and controls together, so a control can share its name neither with a
    // section nor with a control of another section.
    QSet<QString> names;
    // The texts naming a section or control are made only for a fault: a design is checked
    // before every layout.
    for (const Section& s : sections) {
        const auto where = [&s] { return QStringLiteral("section %1").arg(s.name); };
        // Trimmed for this test only: a name of blanks counts as missing, but "A" and "A " remain
        // two names.
        if (s.name.trimmed().isEmpty())
            fail(QStringLiteral("a section has no name."));
        if (names.contains(s.name.toCaseFolded()))
            fail(QStringLiteral("the name %1 is used twice.").arg(s.name));
        names.insert(s.name.toCaseFolded());
        if (kinds.contains(s.kind))
            fail(QStringLiteral("%1 is a second %2 section.").arg(where(), sectionKindName(s.kind)));
        kinds.insert(s.kind);
        if (s.height < 0)
            fail(QStringLiteral("%1 has a negative height.").arg(where()));
        for (const Control& c : s.controls) {
            const auto control = [&c, &where] { return QStringLiteral("control %1 in %2").arg(c.name, where()); };
            if (c.name.trimmed().isEmpty())
                fail(QStringLiteral("a control in %1 has no name.").arg(where()));
            QString folded = c.name.toCaseFolded();
            if (names.contains(folded))
                fail(QStringLiteral("the name %1 is used twice.").arg(c.name));
            names.insert(std::move(folded));
            if (c.width < 0 || c.height < 0)
                fail(QStringLiteral("%1 has a negative size.").arg(control()));
            if (c.font.size <= 0)
                fail(QStringLiteral("%1 has a font size that is not positive.").arg(control()));
            // Images and bar codes are not tested, as they can do without a column: code may set
            // the picture, and a bar code may print its caption.
            if ((c.kind == ControlKind::Field || c.kind == ControlKind::Function) && c.dataField.trimmed().isEmpty())
                fail(QStringLiteral("%1 is bound to no column.").arg(control()));
            if (c.kind == ControlKind::Function && s.kind == SectionKind::Detail)
                fail(QStringLiteral("%1 is a function in the detail section; functions belong in a header or footer.")
                         .arg(control()));
            // Both bounds are allowed: 2.0 and 3.0 pass, 1.9 fails.
            if (c.kind == ControlKind::Barcode && (c.barRatio < 2.0 || c.barRatio > 3.0))
                fail(QStringLiteral("%1 has a wide-to-narrow ratio outside 2 to 3.").arg(control()));
        }
    }
    // Can be decided only after the loop has collected the kinds of all sections.
    if (!kinds.contains(SectionKind::Detail))
        fail(QStringLiteral("there is no detail section."));
}

// Without a default label a compiler can warn when a new kind has no name here; the empty string
// at the end covers a value outside the enum.
QString sectionKindName(SectionKind kind)
{
    switch (kind) {
    case SectionKind::ReportHeader:
        return QStringLiteral("reportHeader");
    case SectionKind::PageHeader:
        return QStringLiteral("pageHeader");
    case SectionKind::Detail:
        return QStringLiteral("detail");
    case SectionKind::PageFooter:
        return QStringLiteral("pageFooter");
    case SectionKind::ReportFooter:
        return QStringLiteral("reportFooter");
    }
    return {};
}

QString controlKindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return QStringLiteral("label");
    case ControlKind::Field:
        return QStringLiteral("field");
    case ControlKind::Function:
        return QStringLiteral("function");
    case ControlKind::Line:
        return QStringLiteral("line");
    case ControlKind::Shape:
        return QStringLiteral("shape");
    case ControlKind::Image:
        return QStringLiteral("image");
    case ControlKind::Barcode:
        return QStringLiteral("barcode");
    }
    return {};
}

// An ordinary colour has red in its lowest byte: 0x00FF8040 gives red 0x40 = 64, green 0x80 = 128
// and blue 0xFF = 255.
QColor colorFromOle(qint64 value)
{
    // Keeps the low 32 bits, so a system colour that arrives as a negative number still works:
    // -2147483633 becomes 0x8000000F, the button face.
    const quint32 v = quint32(value);
    if (v & 0x80000000u) {
        // The few system colours that report designs use, with their usual values.
        switch (v & 0xFFu) {
        case 0x05:
            return QColor(255, 255, 255); // window
        case 0x08:
            return QColor(0, 0, 0); // window text
        case 0x0F:
            return QColor(240, 240, 240); // button face
        case 0x10:
            return QColor(160, 160, 160); // button shadow
        case 0x11:
            return QColor(109, 109, 109); // grey text
        case 0x12:
            return QColor(0, 0, 0); // button text
        case 0x17:
            return QColor(0, 0, 0); // info text
        case 0x18:
            return QColor(255, 255, 225); // info background
        // A system colour not listed above comes out black.
        default:
            return QColor(0, 0, 0);
        }
    }
    return QColor(int(v & 0xFFu), int((v >> 8) & 0xFFu), int((v >> 16) & 0xFFu));
}

} // namespace tarvik::printing::engine
