/*
 * Turns a report design and its rows into a document of finished pages, with every measure in
 * twips. Each section is first built as a band whose items are relative to the band's top; the
 * band is then placed on the open page, moved to a new one or cut in two. Opening a page prints
 * its header and closing it prints its footer, and only at closing are the functions in those two
 * filled, from the range of detail rows the page received. The cursor, the lower limit and that
 * row range are shared state, reset whenever a page opens. Page numbers come last, because the
 * page count is known only then.
 */
#include "printing/engine/Layout.h"

#include "core/Decimal.h"
#include "printing/engine/Code39.h"
#include "printing/engine/EngineError.h"
#include "printing/engine/Formats.h"
#include "printing/engine/TextMetrics.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvik::printing::engine {

namespace {

// Slack for comparing heights summed from doubles: a band of 300.4 still fits into 300 instead of
// moving to another page.
constexpr double kEpsilon = 0.5; // twips

// Functions in these two sections cover the rows of their page; in any other section they cover
// the whole data.
bool isPageBand(SectionKind kind)
{
    return kind == SectionKind::PageHeader || kind == SectionKind::PageFooter;
}

// One printed instance of a section, items relative to the band's top.
struct Band {
    QString section;
    double height = 0;
    // Cleared on both halves by split, so a remainder may be cut again on the next page.
    bool keepTogether = true;
    int row = -1; // the data row of a detail band
    std::vector<Item> items;
    // Functions of page headers and footers, filled when the page is complete.
    std::vector<std::pair<size_t, const Control*>> pageFunctions;
};

// Serves a single run, which moves the document out at its end. Controls are identified by their
// address in the design, so the design must stay alive and unchanged meanwhile.
class Layouter {
public:
    Layouter(const ReportDesign& design, const db::RowSet& data)
        : m_design(design)
        , m_data(data)
    {
        design.validate();
        for (const Section& s : design.sections) {
            for (const Control& c : s.controls) {
                if (c.dataField.isEmpty())
                    continue;
                // These kinds print nothing from the data, so a data field left on one of them
                // need not exist in the rows.
                if (c.kind == ControlKind::Label || c.kind == ControlKind::Line || c.kind == ControlKind::Shape)
                    continue;
                // Columns are resolved before any page is laid out, so a missing one fails at
                // once, even when there are no rows.
                const int column = data.columnIndex(c.dataField);
                if (column < 0)
                    throw EngineError(QStringLiteral("Report %1, control %2: the data has no column %3.")
                                          .arg(design.name, c.name, c.dataField));
                m_columns.insert(&c, column);
            }
        }
        // A hidden page header or footer counts as absent: it prints nothing and a hidden footer
        // reserves no height.
        m_pageHeader = visibleSection(SectionKind::PageHeader);
        m_pageFooter = visibleSection(SectionKind::PageFooter);
        m_left = design.marginLeft;
    }

    Document run()
    {
        m_doc.name = m_design.name;
        m_doc.title = m_design.title;
        m_doc.caption = m_design.caption;
        m_doc.pageWidth = m_design.pageWidth();
        m_doc.pageHeight = m_design.pageHeight();
        m_doc.orientation = m_design.orientation;

        const int rows = int(m_data.size());
        // Fields of the report header and the first page header show the first row; -1 stands for
        // no data and makes fields print empty.
        m_currentRow = rows > 0 ? 0 : -1;
        if (const Section* s = visibleSection(SectionKind::ReportHeader)) {
            // The report header comes first on page 1, the page header below it.
            m_deferPageHeader = true;
            // While the flag is set, openPage leaves the page header out. A report header that
            // runs over several pages therefore gets the page header below its end.
            place(build(*s, m_currentRow), s->forcePageBreak);
            m_deferPageHeader = false;
            // With a break pending after the report header, this page ends here and the next
            // openPage prints the page header in its usual place.
            if (m_pageOpen && !m_breakPending && m_pageHeader)
                putDeferredPageHeader();
        }
        if (const Section* detail = visibleSection(SectionKind::Detail)) {
            for (int r = 0; r < rows; ++r) {
                // Set before placing, because a page opened for this row prints its header with
                // the row's values.
                m_currentRow = r;
                place(build(*detail, r), detail->forcePageBreak);
            }
        }
        // The report footer shows the values of the last row.
        m_currentRow = rows > 0 ? rows - 1 : -1;
        if (const Section* s = visibleSection(SectionKind::ReportFooter))
            place(build(*s, m_currentRow), s->forcePageBreak);
        // Without any printed body section there is still one page, carrying the page header and
        // footer.
        if (!m_pageOpen && m_doc.pages.empty())
            openPage();
        if (m_pageOpen)
            finishPage();
        // Must follow the last finishPage: the total is final only now, and page functions have
        // their texts.
        resolvePageNumbers();
        return std::move(m_doc);
    }

private:
    const Section* visibleSection(SectionKind kind) const
    {
        const Section* s = m_design.sectionOfKind(kind);
        return s && s->visible ? s : nullptr;
    }

    [[noreturn]] void fail(const Control& c, const QString& what) const
    {
        throw EngineError(QStringLiteral("Report %1, control %2: %3").arg(m_design.name, c.name, what));
    }

    QVariant value(const Control& c, int row) const
    {
        // An invalid value formats as an empty text, which is how fields print when there is no
        // data.
        if (row < 0)
            return {};
        return m_data.at(row, m_columns.value(&c));
    }

    // Sum, count, minimum, maximum or average of the control's column over rows first..last.
    QVariant aggregate(const Control& c, int first, int last) const
    {
        const int column = m_columns.value(&c);
        double sum = 0;
        // Amounts (Decimal) and whole numbers are summed exactly; any other number makes it a double sum.
        Decimal exactSum;
        // Holds until a value comes that cannot be added exactly. The double sum runs along from
        // the first value, so it is complete whenever the switch happens.
        bool exact = true;
        // Counts the values that are not Null, so 10, Null and 20 average to 15.
        int count = 0;
        QVariant best;
        double bestNumber = 0;
        bool numeric = true;
        // A page without detail rows passes -1 for both ends and the loop does not run: sum and
        // count give 0, minimum, maximum and average give Null.
        for (int r = std::max(first, 0); first >= 0 && r <= last; ++r) {
            const QVariant& v = m_data.at(r, column);
            if (db::values::isNull(v))
                continue;
            ++count;
            bool ok = false;
            // Texts are read with a decimal point whatever the system's language, so "1.5" counts
            // as one and a half.
            const double d
                = v.typeId() == QMetaType::QString ? QLocale::c().toDouble(v.toString().trimmed(), &ok) : v.toDouble(&ok);
            if (c.function == FunctionType::Sum || c.function == FunctionType::Average) {
                // One text that is no number stops the whole report, rather than printing a sum
                // that leaves it out.
                if (!ok)
                    fail(c, QStringLiteral("the value \"%1\" of column %2 is not a number.").arg(v.toString(), c.dataField));
                sum += d;
                if (exact) {
                    try {
                        const bool whole = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
                        if (Decimal::isDecimal(v) || whole)
                            exactSum += *Decimal::fromVariant(v);
                        else
                            exact = false;
                    } catch (const DecimalError&) {
                        // A value or sum that Decimal cannot hold does not end the report; the
                        // result comes from the double sum, which already includes this value.
                        exact = false;
                    }
                }
                continue;
            }
            // Counting needs no number, so texts and dates count as well.
            if (c.function == FunctionType::Count)
                continue;
            const bool wantMin = c.function == FunctionType::Min;
            // Once a value was not a number, all later ones take the date or text comparison
            // below, even if they are numbers.
            if (ok && numeric) {
                if (!best.isValid() || (wantMin ? d < bestNumber : d > bestNumber)) {
                    // A Decimal is kept as it is, so that an amount prints exactly; other numbers,
                    // also those read from text, become doubles.
                    best = Decimal::isDecimal(v) ? v : QVariant(d);
                    bestNumber = d;
                }
                continue;
            }
            // Not all numbers: compare dates, or else texts.
            numeric = false;
            const QDateTime dt = db::values::date(v);
            const QDateTime bestDate = db::values::date(best);
            // Dates are compared only with a date or as the first value. If the best so far is
            // something else, both are compared as texts.
            if (dt.isValid() && (bestDate.isValid() || !best.isValid())) {
                if (!best.isValid() || (wantMin ? dt < bestDate : dt > bestDate))
                    best = dt;
            } else {
                const QString text = db::values::text(v);
                const QString bestText = db::values::text(best);
                if (!best.isValid() || (wantMin ? text < bestText : text > bestText))
                    best = text;
            }
        }
        switch (c.function) {
        case FunctionType::Sum:
            return exact ? exactSum.toVariant() : QVariant(sum);
        case FunctionType::Count:
            return count;
        case FunctionType::Average:
            if (count == 0)
                return {};
            // The exact average divides the exact sum and rounds half to even; the count cannot be
            // zero here.
            return exact ? exactSum.divided(Decimal(count), Rounding::HalfEven).toVariant() : QVariant(sum / count);
        case FunctionType::Min:
        case FunctionType::Max:
            return best;
        }
        return {};
    }

    QString reportAggregate(const Control& c)
    {
        // The formatted text is kept per control, so a function in the detail section goes through
        // all rows once and not once for every printed row.
        auto it = m_reportAggregates.find(&c);
        if (it == m_reportAggregates.end())
            it = m_reportAggregates.insert(&c, formatValue(aggregate(c, 0, int(m_data.size()) - 1), c.format));
        return it.value();
    }

    QImage pictureOf(const Control& c, int row) const
    {
        // The source is chosen in this order: the design's own picture when no column is bound,
        // then picture bytes, then the path of a file. Null and empty values give no picture,
        // while unreadable content stops the report.
        if (c.dataField.isEmpty())
            return c.picture;
        const QVariant v = value(c, row);
        if (db::values::isNull(v))
            return {};
        QImage image;
        if (v.typeId() == QMetaType::QByteArray) {
            if (v.toByteArray().isEmpty())
                return {};
            if (!image.loadFromData(v.toByteArray()))
                fail(c, QStringLiteral("the data of column %1 is not a picture.").arg(c.dataField));
            return image;
        }
        const QString path = v.toString().trimmed();
        if (path.isEmpty())
            return {};
        if (!QFileInfo::exists(path))
            fail(c, QStringLiteral("the picture file %1 does not exist.").arg(path));
        if (!image.load(path))
            fail(c, QStringLiteral("the file %1 is not a picture.").arg(path));
        return image;
    }

    void styleBox(Item& item, const Control& c) const
    {
        // Without a back colour or border the item's fill and stroke stay untouched; buildItem
        // tests exactly these two to see whether an empty box prints at all.
        if (c.backOpaque)
            item.fill = c.backColor;
        if (c.borderStyle != BorderStyle::None) {
            item.stroke = c.borderColor;
            item.strokeStyle = c.borderStyle;
            item.strokeWidth = c.borderWidth;
        }
    }

    // The item of one control and how much it grew beyond its designed height.
    bool buildItem(const Section& s, const Control& c, int row, bool grow, Item& item, double& growth, bool& pageFunction)
    {
        // Returning false drops the control from the band, so it neither prints nor pushes others
        // down. The caller passes grow as false for the page footer, whose height is fixed.
        growth = 0;
        pageFunction = false;
        item.control = c.name;
        item.section = s.name;
        // Horizontally the position is final, with the margin included; vertically it counts from
        // the band's top until put adds the page position.
        item.rect = QRectF(m_left + c.left, c.top, c.width, c.height);
        switch (c.kind) {
        case ControlKind::Label:
        case ControlKind::Field:
        case ControlKind::Function: {
            item.kind = ItemKind::Text;
            if (c.kind == ControlKind::Label) {
                item.text = c.caption;
            } else if (c.kind == ControlKind::Field) {
                item.row = row;
                item.text = formatValue(value(c, row), c.format);
            } else if (isPageBand(s.kind)) {
                pageFunction = true; // filled when the page is complete
            } else {
                item.text = reportAggregate(c);
            }
            item.font = c.font;
            item.alignment = c.alignment;
            item.color = c.foreColor;
            item.lineHeight = m_metrics.lineHeight(c.font);
            item.ascent = m_metrics.ascent(c.font);
            item.lines = m_metrics.wrap(item.text, c.font, c.width, c.wordWrap);
            double needed = double(item.lines.size()) * item.lineHeight;
            // One step smaller, never below 5: from 5.3 the next size is 5.0. Line height, ascent,
            // lines and needed height all depend on the size and must be renewed together.
            const auto kleiner = [&] {
                item.font.size = std::max(5.0, item.font.size - 0.5);
                item.lineHeight = m_metrics.lineHeight(item.font);
                item.ascent = m_metrics.ascent(item.font);
                item.lines = m_metrics.wrap(item.text, item.font, c.width, c.wordWrap);
                needed = double(item.lines.size()) * item.lineHeight;
            };
            // A box without width could fit no word and would shrink every text to the minimum, so
            // it is left out.
            if (!c.shrinkToFit && c.width > 0) {
                // A caption or a value is never cut within a word: one with a word (a line,
                // without word wrap) wider than its box is set smaller, as a shrinking text is,
                // so that an amount in a narrow column is not broken into two numbers.
                const auto ganz = [&] {
                    // The test reads the text itself and not the wrapped lines: the wrap has
                    // already cut a long word into pieces that fit.
                    QString text = item.text;
                    // A carriage return with a line feed yields an extra empty piece, which does
                    // not matter for a width test.
                    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
                    for (const QString& zeile : text.split(QLatin1Char('\n')))
                        for (const QString& wort : c.wordWrap ? zeile.split(QLatin1Char(' ')) : QStringList { zeile })
                            if (m_metrics.advance(item.font, wort) > c.width)
                                return false;
                    return true;
                };
                // Ends at size 5 at the latest, after at most 14 steps from size 12; a word still
                // too wide is then cut by the wrap.
                while (!ganz() && item.font.size > 5.0)
                    kleiner();
            }
            if (c.shrinkToFit) {
                // Smaller type until the whole text fits the box: every line within its width
                // (a word too long for one line is cut by the wrap) and all lines within its height.
                const auto passt = [&] {
                    if (needed > c.height)
                        return false;
                    for (const QString& line : std::as_const(item.lines))
                        if (m_metrics.advance(item.font, line) > c.width)
                            return false;
                    return true;
                };
                while (!passt() && item.font.size > 5.0)
                    kleiner();
            }
            // What is printed is printed whole, captions and values alike: a text whose lines
            // need more room than its box grows as a can-grow control does, whatever its switch
            // says; in a page footer, whose height is fixed, it is set smaller until its lines
            // fit the box.
            const auto mehrzeilig = [&] { return item.lines.size() > 1; };
            // A single line higher than its footer box keeps its size; only a text of several
            // lines shrinks for height here.
            if (!grow)
                while (mehrzeilig() && needed > c.height + kEpsilon && item.font.size > 5.0)
                    kleiner();
            // A single line taller than its box grows only with the can-grow switch. Three lines
            // of 240 in a box of 480 grow it by 240 to 720 even without the switch.
            const bool wachsen = c.canGrow || mehrzeilig();
            if (wachsen && grow && needed > c.height) {
                growth = needed - c.height;
                item.rect.setHeight(needed);
            } else {
                // Reached when the text fits or must not grow; lines beyond the box are dropped.
                fitLines(item);
            }
            styleBox(item, c);
            return true;
        }
        case ControlKind::Line: {
            // A line consists of nothing but its border, so without one there is nothing to print.
            if (c.borderStyle == BorderStyle::None)
                return false;
            item.kind = ItemKind::Line;
            const QRectF r = item.rect;
            item.line = c.slant == LineSlant::Down ? QLineF(r.topLeft(), r.bottomRight()) : QLineF(r.bottomLeft(), r.topRight());
            item.stroke = c.borderColor;
            item.strokeStyle = c.borderStyle;
            item.strokeWidth = c.borderWidth;
            return true;
        }
        case ControlKind::Shape:
            item.kind = ItemKind::Shape;
            item.shape = c.shape;
            styleBox(item, c);
            // A shape with neither fill nor border would be invisible and is left out.
            return item.fill.isValid() || item.stroke.isValid();
        case ControlKind::Image: {
            item.kind = ItemKind::Image;
            if (!c.dataField.isEmpty())
                item.row = row;
            item.image = pictureOf(c, row);
            styleBox(item, c);
            // Without a picture the box still prints if it has a fill or a border.
            if (item.image.isNull())
                return item.fill.isValid() || item.stroke.isValid();
            item.imageRect = imageRect(c, item.image, item.rect);
            return true;
        }
        case ControlKind::Barcode:
            return buildBarcode(c, row, item);
        }
        return false;
    }

    static void fitLines(Item& item)
    {
        if (item.lineHeight <= 0)
            return;
        // At least one line stays, even in a box lower than the line. A box of 500 with lines of
        // 240 keeps two.
        const qsizetype fit = std::max<qsizetype>(1, qsizetype(std::floor((item.rect.height() + kEpsilon) / item.lineHeight)));
        if (item.lines.size() > fit)
            item.lines = item.lines.mid(0, fit);
    }

    static QRectF imageRect(const Control& c, const QImage& image, const QRectF& box)
    {
        switch (c.sizeMode) {
        case SizeMode::Stretch:
            return box;
        // The largest size that keeps the proportions, centred in the box: a picture of 200 by 100
        // in a box of 1000 by 1000 becomes 1000 by 500, with 250 free above and below.
        case SizeMode::Zoom: {
            QSizeF size(image.width(), image.height());
            size.scale(box.size(), Qt::KeepAspectRatio);
            return QRectF(box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
                size.width(), size.height());
        }
        case SizeMode::Clip: {
            // Natural size from the picture's resolution (96 dpi when it names none).
            const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
            const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
            // Pixels become inches through the resolution and then twips: 96 pixels at 96 dpi give
            // 1440. The result may be larger than the box.
            return QRectF(box.topLeft(),
                QSizeF(image.width() / dpmX / 0.0254 * kTwipsPerInch, image.height() / dpmY / 0.0254 * kTwipsPerInch));
        }
        }
        return box;
    }

    bool buildBarcode(const Control& c, int row, Item& item)
    {
        // A bound control encodes its formatted value; the caption serves only a control without a
        // column.
        QString text = c.caption;
        if (!c.dataField.isEmpty()) {
            item.row = row;
            text = formatValue(value(c, row), c.format).trimmed();
        }
        code39::Symbol symbol;
        try {
            symbol = code39::encode(text, c.barRatio);
        } catch (const EngineError& e) {
            // The encoder does not know the control, so its message is passed on with the names of
            // report and control.
            fail(c, e.description());
        }
        if (symbol.bars.empty())
            return false; // nothing to encode prints no bar code
        item.kind = ItemKind::Bars;
        item.text = symbol.text;
        item.lines = QStringList { symbol.text };
        item.font = c.font;
        item.alignment = Alignment::Center;
        item.color = c.foreColor;
        item.lineHeight = m_metrics.lineHeight(c.font);
        item.ascent = m_metrics.ascent(c.font);
        const QRectF box = item.rect;
        const double textHeight = c.barShowText ? item.lineHeight : 0;
        // The text line takes its height from the bars; in a box lower than that line the bars get
        // height 0, never a negative one.
        const double barHeight = std::max(0.0, box.height() - textHeight);
        // Ten narrow elements of quiet zone on each side; a narrow bar of at most 30 twips.
        const double narrow = std::min(30.0, box.width() / (symbol.width + 20));
        const double symbolWidth = symbol.width * narrow;
        double x = box.left() + 10 * narrow;
        if (c.alignment == Alignment::Center)
            x = box.left() + (box.width() - symbolWidth) / 2;
        else if (c.alignment == Alignment::Right)
            x = box.right() - 10 * narrow - symbolWidth;
        for (const code39::Bar& bar : symbol.bars)
            item.bars.emplace_back(x + bar.x * narrow, box.top(), bar.width * narrow, barHeight);
        // Only the printed line goes; the item's text keeps the encoded content.
        if (!c.barShowText)
            item.lines.clear();
        styleBox(item, c);
        return true;
    }

    Band build(const Section& s, int row, bool grow = true)
    {
        Band band;
        band.section = s.name;
        band.keepTogether = s.keepTogether;
        // Only detail bands carry their row, so other sections do not widen the row range of a
        // page.
        band.row = s.kind == SectionKind::Detail ? row : -1;

        struct Built {
            const Control* control;
            Item item;
            double growth;
            double shift = 0;
            bool pageFunction;
        };
        std::vector<Built> built;
        for (const Control& c : s.controls) {
            if (!c.visible)
                continue;
            Built b { &c, Item {}, 0, 0, false };
            if (buildItem(s, c, row, grow, b.item, b.growth, b.pageFunction))
                built.push_back(std::move(b));
        }
        // A control that grew pushes every control whose top lies at or below its designed bottom.
        std::vector<size_t> byTop(built.size());
        // Sorting indexes instead of the items keeps the design order for printing, where later
        // items lie on top.
        for (size_t i = 0; i < built.size(); ++i)
            byTop[i] = i;
        std::stable_sort(
            byTop.begin(), byTop.end(), [&](size_t a, size_t b) { return built[a].control->top < built[b].control->top; });
        double extra = 0;
        for (size_t i = 0; i < byTop.size(); ++i) {
            Built& b = built[byTop[i]];
            for (size_t j = 0; j < i; ++j) {
                const Built& above = built[byTop[j]];
                // The controls above are finished, so their shift is final and pushes carry on
                // downwards. The largest push counts, not the sum: two neighbours that grew by 240
                // and 480 move the control below them by 480.
                if (above.growth > 0 && above.control->top + above.control->height <= b.control->top)
                    b.shift = std::max(b.shift, above.shift + above.growth);
            }
            extra = std::max(extra, b.shift + b.growth);
        }
        // The free space below the lowest control is kept: a section of 600 in which a text grew
        // by 240 becomes 840 high.
        band.height = s.height + (grow ? extra : 0);
        // A shape or a line across the designed foot of a control that grew stretches with it:
        // the grey band stays behind column headings that took a second line, a frame around
        // its texts, a dividing line between its columns.
        for (Built& b : built) {
            if (b.item.kind != ItemKind::Shape && b.item.kind != ItemKind::Line)
                continue;
            const int oben = b.control->top;
            const int unten = b.control->top + b.control->height;
            double stretch = 0;
            // The shift of the shape itself is taken off, since it moves down by that much anyway.
            // A frame from 0 to 600 around a text that grew by 240 becomes 840 high. A horizontal
            // line has no height and so never stretches.
            for (const Built& g : built)
                if (g.growth > 0 && oben < g.control->top + g.control->height && g.control->top + g.control->height <= unten)
                    stretch = std::max(stretch, g.shift + g.growth - b.shift);
            if (stretch <= 0)
                continue;
            b.item.rect.setHeight(b.item.rect.height() + stretch);
            if (b.item.kind == ItemKind::Line) {
                // The end points do not follow the rectangle by themselves; they are taken anew
                // from the stretched one, still without the shift, which is added below.
                const QRectF r = b.item.rect;
                b.item.line = b.control->slant == LineSlant::Down ? QLineF(r.topLeft(), r.bottomRight())
                                                                  : QLineF(r.bottomLeft(), r.topRight());
            }
        }

        // Goes in before all other items, so it lies behind them, and uses the final band height
        // to cover what has grown.
        if (s.backColor.isValid()) {
            Item background;
            background.kind = ItemKind::Shape;
            background.section = s.name;
            background.rect = QRectF(m_left, 0, m_design.effectiveReportWidth(), band.height);
            background.fill = s.backColor;
            band.items.push_back(std::move(background));
        }
        // Shapes first, so that they lie behind the texts of the section.
        for (int pass = 0; pass < 2; ++pass) {
            for (Built& b : built) {
                if ((b.item.kind == ItemKind::Shape) != (pass == 0))
                    continue;
                b.item.rect.translate(0, b.shift);
                b.item.line.translate(0, b.shift);
                b.item.imageRect.translate(0, b.shift);
                for (QRectF& bar : b.item.bars)
                    bar.translate(0, b.shift);
                // The index is taken just before the item is appended and so names its place in
                // this band; put turns it into a place on the page.
                if (b.pageFunction)
                    band.pageFunctions.emplace_back(band.items.size(), b.control);
                band.items.push_back(std::move(b.item));
            }
        }
        return band;
    }

    // Splits a band at `at` (twips from its top): what lies above goes on this page, the rest on
    // the next. Text lines are divided; other items that cross the cut move to the next page.
    static std::pair<Band, Band> split(Band band, double at)
    {
        Band first;
        Band rest;
        first.section = rest.section = band.section;
        first.row = rest.row = band.row;
        // Page functions need no dividing: only body sections are cut, and their functions are
        // already filled in.
        first.keepTogether = rest.keepTogether = false;
        first.height = at;
        rest.height = band.height - at;
        for (Item& item : band.items) {
            if (item.rect.bottom() <= at + kEpsilon) {
                first.items.push_back(std::move(item));
                continue;
            }
            if (item.rect.top() >= at - kEpsilon) {
                moveBy(item, -at);
                rest.items.push_back(std::move(item));
                continue;
            }
            if (item.kind == ItemKind::Text && item.lineHeight > 0) {
                // For a text at 100 with lines of 240 and a cut at 700, two lines stay and the
                // others start at the top of the next page.
                const qsizetype fit = qsizetype(std::floor((at - item.rect.top() + kEpsilon) / item.lineHeight));
                // With no line above the cut, or with all of them above it, there is nothing to
                // divide and the item moves as a whole.
                if (fit >= 1 && fit < item.lines.size()) {
                    Item upper = item;
                    upper.lines = item.lines.mid(0, fit);
                    upper.rect.setHeight(double(fit) * item.lineHeight);
                    Item lower = item;
                    lower.lines = item.lines.mid(fit);
                    lower.rect = QRectF(item.rect.left(), 0, item.rect.width(),
                        std::max(
                            item.rect.height() - double(fit) * item.lineHeight, double(lower.lines.size()) * item.lineHeight));
                    first.items.push_back(std::move(upper));
                    rest.items.push_back(std::move(lower));
                    continue;
                }
            }
            moveBy(item, -item.rect.top());
            rest.items.push_back(std::move(item));
        }
        return { std::move(first), std::move(rest) };
    }

    // All positions of an item move together. A further position in Item must be added here and to
    // the shifting in build, or it would stay behind.
    static void moveBy(Item& item, double dy)
    {
        item.rect.translate(0, dy);
        item.line.translate(0, dy);
        item.imageRect.translate(0, dy);
        for (QRectF& bar : item.bars)
            bar.translate(0, dy);
    }

    void put(Band band, bool body)
    {
        // There must be an open page, and the caller has checked the room; nothing is tested here.
        Page& page = m_doc.pages.back();
        // Must run before the items are appended, because the page's present item count is the
        // offset of the band's indexes.
        for (auto& [index, control] : band.pageFunctions)
            m_pageFunctions.emplace_back(page.items.size() + index, control);
        for (Item& item : band.items) {
            moveBy(item, m_y);
            page.items.push_back(std::move(item));
        }
        m_y += band.height;
        // Page headers and footers pass false: they do not make a page count as used and leave its
        // row range alone.
        if (body) {
            m_pageHasBody = true;
            if (band.row >= 0) {
                // A detail row cut across two pages belongs to the range of both.
                if (m_pageFirstRow < 0)
                    m_pageFirstRow = band.row;
                m_pageLastRow = band.row;
            }
        }
    }

    void openPage()
    {
        Page page;
        page.number = int(m_doc.pages.size()) + 1;
        m_doc.pages.push_back(std::move(page));
        m_pageOpen = true;
        m_pageHasBody = false;
        m_pageFirstRow = m_pageLastRow = -1;
        m_pageFunctions.clear();
        m_y = m_design.marginTop;
        // The footer's height is reserved from the start: a page of 16000 with a lower margin of
        // 1000 and a footer of 500 takes body bands down to 14500.
        m_bottom = m_design.pageHeight() - m_design.marginBottom - (m_pageFooter ? m_pageFooter->height : 0);
        if (m_pageHeader && !m_deferPageHeader)
            put(build(*m_pageHeader, m_currentRow), false);
        // Marks where the body starts, so that place can tell how much an empty page would hold.
        m_bodyTop = m_y;
        // Without this check place would open page after page for a band that never finds room.
        if (m_bottom - m_bodyTop < 1)
            throw EngineError(
                QStringLiteral("Report %1: the page header and page footer leave no room on the page.").arg(m_design.name));
    }

    // The page header of page 1, below the report header; on the next page when it does not fit.
    void putDeferredPageHeader()
    {
        Band header = build(*m_pageHeader, m_currentRow);
        // The report header's page began without a page header; from now on the room of a fresh
        // page must be reckoned with it.
        m_bodyTop = m_design.marginTop + header.height;
        if (header.height > m_bottom - m_y + kEpsilon) {
            // The next openPage prints the header, because the deferring flag is off by now.
            finishPage();
            return;
        }
        put(std::move(header), false);
    }

    void finishPage()
    {
        Page& page = m_doc.pages.back();
        if (m_pageFooter) {
            // Footer fields show the last detail row of this page, or the current row when the
            // page has none.
            const int row = m_pageLastRow >= 0 ? m_pageLastRow : m_currentRow;
            // Built without growing, so that it keeps to the height openPage reserved for it.
            Band footer = build(*m_pageFooter, row, false);
            // The footer sits at the foot of the page however far the body reaches.
            m_y = m_design.pageHeight() - m_design.marginBottom - m_pageFooter->height;
            put(std::move(footer), false);
        }
        // Runs after the footer is put, so the list holds the functions of header and footer, and
        // the row range is complete.
        for (const auto& [index, control] : m_pageFunctions) {
            Item& item = page.items[index];
            item.text = formatValue(aggregate(*control, m_pageFirstRow, m_pageLastRow), control->format);
            item.lines = m_metrics.wrap(item.text, item.font, item.rect.width(), control->wordWrap);
            // a page sum wider than its box is set smaller, not broken
            while (item.lines.size() > 1 && item.font.size > 5.0) {
                item.font.size = std::max(5.0, item.font.size - 0.5);
                item.lineHeight = m_metrics.lineHeight(item.font);
                item.ascent = m_metrics.ascent(item.font);
                item.lines = m_metrics.wrap(item.text, item.font, item.rect.width(), control->wordWrap);
            }
            fitLines(item);
        }
        m_pageFunctions.clear();
        m_pageOpen = false;
    }

    void place(Band band, PageBreak pageBreak)
    {
        const bool before = pageBreak == PageBreak::Before || pageBreak == PageBreak::BeforeAndAfter;
        // A break before the section is skipped while the page has no body yet, which avoids a
        // page with nothing but its header and footer.
        if (m_pageOpen && (m_breakPending || (before && m_pageHasBody)))
            finishPage();
        m_breakPending = false;
        while (true) {
            if (!m_pageOpen)
                openPage();
            const double available = m_bottom - m_y;
            if (band.height <= available + kEpsilon) {
                put(std::move(band), true);
                break;
            }
            const double fresh = m_bottom - m_bodyTop;
            // With 3000 left and 12000 on a fresh page, a band of 5000 that keeps together moves
            // on; one of 13000 would not fit there either and is cut here. A band that may be
            // divided moves only when no room is left. Requiring a body on the page prevents
            // moving on forever.
            if (m_pageHasBody && (band.keepTogether ? band.height <= fresh + kEpsilon : available <= kEpsilon)) {
                finishPage();
                continue;
            }
            if (available <= kEpsilon) { // nothing fits even on a fresh page: cannot happen, openPage checks
                finishPage();
                continue;
            }
            // The first part fills the page exactly; the rest goes through the loop again and may
            // be cut once more.
            auto [first, rest] = split(std::move(band), available);
            put(std::move(first), true);
            finishPage();
            band = std::move(rest);
        }
        if (pageBreak == PageBreak::After || pageBreak == PageBreak::BeforeAndAfter)
            m_breakPending = true;
    }

    void resolvePageNumbers()
    {
        const QString count = QString::number(m_doc.pages.size());
        for (Page& page : m_doc.pages) {
            const QString number = QString::number(page.number);
            for (Item& item : page.items) {
                // Bar codes are left alone, since a percent sign in them is part of the encoded
                // content. Texts from the data are treated like captions, so a "%p" in a value is
                // replaced too.
                if (item.kind != ItemKind::Text || !item.text.contains(QLatin1Char('%')))
                    continue;
                const auto resolve = [&](QString& s) {
                    s.replace(QStringLiteral("%p"), number);
                    s.replace(QStringLiteral("%P"), count);
                };
                // The lines were wrapped around the placeholder; wrap the resolved text again, so
                // a placeholder that fell onto two lines ("%" / "P") cannot survive.
                resolve(item.text);
                if (item.lines.size() > 1)
                    item.lines = m_metrics.wrap(item.text, item.font, item.rect.width(), true);
                else
                    for (QString& line : item.lines)
                        resolve(line);
            }
        }
    }

    // Design and data are held by reference and must outlive the layout.
    const ReportDesign& m_design;
    const db::RowSet& m_data;
    QHash<const Control*, int> m_columns;
    QHash<const Control*, QString> m_reportAggregates;
    TextMetrics m_metrics;
    // Null when the section is absent or hidden.
    const Section* m_pageHeader = nullptr;
    const Section* m_pageFooter = nullptr;
    double m_left = 0;

    Document m_doc;
    bool m_pageOpen = false;
    // True once a body band, or part of one, stands on the open page.
    bool m_pageHasBody = false;
    bool m_breakPending = false;
    bool m_deferPageHeader = false;
    // Next free position on the open page, counted from the page's top edge.
    double m_y = 0;
    double m_bottom = 0;
    double m_bodyTop = 0;
    int m_currentRow = -1;
    // Both are -1 as long as the page has no detail row.
    int m_pageFirstRow = -1;
    int m_pageLastRow = -1;
    // Indexes into the items of the open page; they stay right because items are only appended
    // until finishPage has used them.
    std::vector<std::pair<size_t, const Control*>> m_pageFunctions;
};

} // namespace

// Each call uses a Layouter of its own, so nothing carries over between reports. Errors in the
// design or the data leave as EngineError, without a partial document.
Document layoutReport(const ReportDesign& design, const db::RowSet& data)
{
    Layouter layouter(design, data);
    return layouter.run();
}

} // namespace tarvik::printing::engine
