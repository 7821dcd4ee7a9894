/*
 * Reads the stored layout rows of a report and writes their values over the matching controls,
 * sections and page settings of its design, in place. BerichtLayoutLaden fetches the rows through
 * zrp_Berichte, which registerLayoutProcedures defines, and hands them to applyLayoutRows. There
 * the rows are indexed by control name and the design is walked, so the design decides what is
 * looked up, and a row whose name no control has goes unused. The small functions ahead of it turn
 * stored numbers and codes into the design's types.
 */
#include "printing/layout/ReportLayout.h"

#include "core/LanguageCodes.h"
#include "core/Session.h"
#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportDesign.h"
#include "services/modTextkonvertierung.h"
#include "ui/BusyCursor.h"

#include <QHash>

namespace tarvik::printing::layout {

using namespace engine;

namespace {

// The columns of vw_ReportLayout that the layout step reads, and the caption columns.
const QStringList& viewColumns()
{
    // Built on the first call and kept, since the list is the same for every query.
    static const QStringList columns = [] {
        QStringList c = { QStringLiteral("ReportName"), QStringLiteral("ControlName"), QStringLiteral("ReportWidth"),
            QStringLiteral("Orientation"), QStringLiteral("BottomMargin"), QStringLiteral("LeftMargin"),
            QStringLiteral("TopMargin"), QStringLiteral("RightMargin"), QStringLiteral("Title"), QStringLiteral("SectionName"),
            QStringLiteral("SectionsForcePageBreak"), QStringLiteral("SectionsHeight"), QStringLiteral("SectionsKeepTogether"),
            QStringLiteral("SectionsVisible"), QStringLiteral("Visible"), QStringLiteral("BorderStyle"), QStringLiteral("PosTop"),
            QStringLiteral("PosLeft"), QStringLiteral("Height"), QStringLiteral("Width"), QStringLiteral("Font"),
            QStringLiteral("FontSize"), QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Underline"),
            QStringLiteral("BackColor"), QStringLiteral("ForeColor"), QStringLiteral("Alignment"), QStringLiteral("CanGrow"),
            QStringLiteral("DataField"), QStringLiteral("Shape"), QStringLiteral("FunctionType") };
        // The language codes double as column names here: each code becomes part of the SELECT, so
        // a new language needs a column of that name in the view, or the query fails.
        c.append(languages::codes());
        return c;
    }();
    return columns;
}

int twips(const QVariant& v)
{
    // Rounds to whole twips with halves going away from zero: 566.5 becomes 567 and -0.5 becomes
    // -1.
    return int(db::values::decimal(v).toInteger(Rounding::HalfAwayFromZero));
}

Alignment alignmentOf(qint64 code)
{
    // Code 0 and unknown codes share the default branch, so an unexpected number in a row gives
    // left alignment instead of stopping the layout. The other code functions below follow the
    // same pattern.
    switch (code) {
    case 1:
        return Alignment::Right;
    case 2:
        return Alignment::Center;
    default:
        return Alignment::Left;
    }
}

BorderStyle borderOf(qint64 code)
{
    switch (code) {
    case 1:
        return BorderStyle::Solid;
    case 2:
        return BorderStyle::Dash;
    case 3:
        return BorderStyle::Dot;
    case 4:
        return BorderStyle::DashDot;
    default:
        return BorderStyle::None;
    }
}

ShapeType shapeOf(qint64 code)
{
    switch (code) {
    case 1:
        return ShapeType::Square;
    case 2:
        return ShapeType::Oval;
    case 3:
        return ShapeType::Circle;
    case 4:
        return ShapeType::RoundedRectangle;
    case 5:
        return ShapeType::RoundedSquare;
    default:
        return ShapeType::Rectangle;
    }
}

FunctionType functionOf(qint64 code)
{
    // Sum is both the meaning of code 0 and the fallback, so the caller has to test for Null
    // itself if the designed function is to survive.
    switch (code) {
    case 1:
        return FunctionType::Average;
    case 2:
        return FunctionType::Min;
    case 3:
        return FunctionType::Max;
    case 4:
        return FunctionType::Count;
    default:
        return FunctionType::Sum;
    }
}

PageBreak pageBreakOf(qint64 code)
{
    switch (code) {
    case 1:
        return PageBreak::Before;
    case 2:
        return PageBreak::After;
    case 3:
        return PageBreak::BeforeAndAfter;
    default:
        return PageBreak::None;
    }
}

// Font, styles and colours; Null keeps what the design has.
void applyText(Control& c, const db::Row& r, double sizeOffset)
{
    // A family of blanks only counts as not set, like Null.
    if (!r.isNull(QStringLiteral("Font")) && !r.text(QStringLiteral("Font")).trimmed().isEmpty())
        c.font.family = r.text(QStringLiteral("Font")).trimmed();
    // The offset is added to a stored size only: with -1.0 a stored 9 gives 8, while a Null leaves
    // the designed size without the reduction.
    if (!r.isNull(QStringLiteral("FontSize")))
        c.font.size = r.decimal(QStringLiteral("FontSize")).toDouble() + sizeOffset;
    // The three styles, the alignment and canGrow are assigned without a Null test, unlike the
    // family, size and colours, so a matching row replaces their designed values.
    c.font.bold = r.boolean(QStringLiteral("Bold"));
    c.font.italic = r.boolean(QStringLiteral("Italic"));
    c.font.underline = r.boolean(QStringLiteral("Underline"));
    if (!r.isNull(QStringLiteral("BackColor")))
        c.backColor = colorFromOle(r.integer(QStringLiteral("BackColor")));
    if (!r.isNull(QStringLiteral("ForeColor")))
        c.foreColor = colorFromOle(r.integer(QStringLiteral("ForeColor")));
    c.alignment = alignmentOf(r.integer(QStringLiteral("Alignment")));
    c.canGrow = r.boolean(QStringLiteral("CanGrow"));
}

void bindColumn(Control& c, const db::Row& r)
{
    // An empty or blank DataField keeps the column bound in the design; a row can change a binding
    // but not remove it.
    const QString field = r.text(QStringLiteral("DataField")).trimmed();
    if (!field.isEmpty())
        c.dataField = field;
}

} // namespace

int applyLayoutRows(const Session& session, ReportDesign& design, const db::RowSet& rows, const QString& language)
{
    // The caption column is named by the document's language; only the known columns are read.
    const QString captionColumn = languages::column(language);
    // Tested before anything is assigned, so a design is still unchanged when this throws.
    if (captionColumn.isEmpty())
        throw db::DbError(
            db::ErrorCategory::Other, QStringLiteral("The report layout has no captions for the language \"%1\".").arg(language));

    // Maps the trimmed, lower-case control name to its row number, so a stored "LblTitle " is
    // found for the control lblTitle. With the index the rows may come in any order.
    QHash<QString, qsizetype> byControl;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString name = rows.row(i).text(QStringLiteral("ControlName")).trimmed().toLower();
        if (!byControl.contains(name))
            byControl.insert(name, i); // the first row of a control is the one read
    }

    // Besides being the result, the count tells whether the page settings are still to be taken:
    // they are read while it is 0, that is, from the row of the first matched control only.
    int found = 0;
    for (Section& section : design.sections) {
        for (Control& c : section.controls) {
            const auto it = byControl.constFind(c.name.toLower());
            if (it == byControl.constEnd())
                continue;
            const db::Row r = rows.row(it.value());
            if (found == 0) {
                if (!r.isNull(QStringLiteral("ReportWidth")))
                    design.reportWidth = twips(r.value(QStringLiteral("ReportWidth")));
                const qint64 orientation = r.integer(QStringLiteral("Orientation"));
                // Any code but 1 and 2 leaves the designed orientation.
                if (orientation == 1)
                    design.orientation = Orientation::Portrait;
                else if (orientation == 2)
                    design.orientation = Orientation::Landscape;
                if (!r.isNull(QStringLiteral("BottomMargin")))
                    design.marginBottom = twips(r.value(QStringLiteral("BottomMargin")));
                if (!r.isNull(QStringLiteral("LeftMargin")))
                    design.marginLeft = twips(r.value(QStringLiteral("LeftMargin")));
                if (!r.isNull(QStringLiteral("TopMargin")))
                    design.marginTop = twips(r.value(QStringLiteral("TopMargin")));
                if (!r.isNull(QStringLiteral("RightMargin")))
                    design.marginRight = twips(r.value(QStringLiteral("RightMargin")));
                // The title is assigned whether or not the row has one, unlike the width and
                // margins, which stay as designed on Null.
                design.title = services::modSprache::FeldText(session, r.value(QStringLiteral("Title")), QString());
            }
            // Each matched control writes its section again. If the rows of two controls in one
            // section carry the heights 300 and 400, the later control in the design leaves 400. A
            // section in which no control matches keeps its designed values.
            section.forcePageBreak = pageBreakOf(r.integer(QStringLiteral("SectionsForcePageBreak")));
            section.height = twips(r.value(QStringLiteral("SectionsHeight")));
            section.keepTogether = r.boolean(QStringLiteral("SectionsKeepTogether"));
            section.visible = r.boolean(QStringLiteral("SectionsVisible"), true);

            c.visible = r.boolean(QStringLiteral("Visible"), true);
            c.borderStyle = borderOf(r.integer(QStringLiteral("BorderStyle")));
            c.top = twips(r.value(QStringLiteral("PosTop")));
            c.left = twips(r.value(QStringLiteral("PosLeft")));
            c.height = twips(r.value(QStringLiteral("Height")));
            c.width = twips(r.value(QStringLiteral("Width")));
            // Position, size, border and visibility are set for every kind above; from here on the
            // kind decides which further columns count. Labels get a caption but no bound column.
            switch (c.kind) {
            case ControlKind::Label:
                // Labels print one point smaller than stored; no caption in the language prints empty.
                applyText(c, r, -1.0);
                c.caption = r.text(captionColumn);
                break;
            case ControlKind::Field:
            case ControlKind::Barcode:
                applyText(c, r, 0.0);
                bindColumn(c, r);
                break;
            case ControlKind::Function:
                applyText(c, r, 0.0);
                // Code 0 is a real choice, the sum, so Null has to be told apart from it to keep a
                // designed average or count.
                if (!r.isNull(QStringLiteral("FunctionType")))
                    c.function = functionOf(r.integer(QStringLiteral("FunctionType")));
                bindColumn(c, r);
                break;
            case ControlKind::Shape:
                if (!r.isNull(QStringLiteral("Shape")))
                    c.shape = shapeOf(r.integer(QStringLiteral("Shape")));
                // Shapes do not go through applyText: of the colours they take only the
                // background, and the font columns are ignored.
                if (!r.isNull(QStringLiteral("BackColor")))
                    c.backColor = colorFromOle(r.integer(QStringLiteral("BackColor")));
                break;
            case ControlKind::Line:
            case ControlKind::Image:
                break;
            }
            // Reached by every matched control, also lines and images that took nothing in the
            // switch.
            ++found;
        }
    }
    return found;
}

int BerichtLayoutLaden(
    const Session& session, db::Database& db, Report& report, const QString& strName, const QString& strSprache)
{
    // A local object, so it is also destroyed when the call or the applying of the rows throws.
    ui::BusyCursor busy;
    // Only the report name is passed. @strControl keeps its Null default, so the procedure returns
    // the rows of all controls of the report.
    const db::RowSet rows = db.call(QStringLiteral("zrp_Berichte"), db::Params { { QStringLiteral("@strName"), strName } });
    return applyLayoutRows(session, report.design(), rows, strSprache);
}

int BerichtLayoutLaden(const Session& session, Report& report, const QString& strName, const QString& strSprache)
{
    // Must come before the overload below is called, because the connection is dereferenced for
    // it.
    if (!session.objConnection)
        throw db::DbError(db::ErrorCategory::ConnectionFailed, QStringLiteral("There is no database connection."));
    return BerichtLayoutLaden(session, *session.objConnection, report, strName, strSprache);
}

void registerLayoutProcedures(db::ProcedureRegistry& registry)
{
    registry.add(QStringLiteral("printing"), QStringLiteral("zrp_Berichte"),
        { { QStringLiteral("@strName"), QMetaType::QString, {} },
            { QStringLiteral("@strControl"), QMetaType::QString, db::kNullDefault } },
        [](db::Database& db, const db::Params& p) {
            const db::Dialect& d = db.dialect();
            // The placeholder is wrapped by the same function as the column, so both sides of each
            // comparison are folded alike; folding just one side would miss names that differ in
            // letter case.
            const QString wert = db::folded(d, QStringLiteral("?"));
            QString sql = QStringLiteral("SELECT ") + viewColumns().join(QStringLiteral(", "))
                + QStringLiteral(" FROM vw_ReportLayout WHERE ") + db::folded(d, QStringLiteral("ReportName"))
                + QStringLiteral(" = ") + wert;
            // The values are bound by position: the report name belongs to the first placeholder,
            // and the control name may be appended only together with its condition below.
            QVariantList params = { p.text(QStringLiteral("strName")).trimmed() };
            const QString control = p.text(QStringLiteral("strControl")).trimmed();
            // Null, empty and blank control names all mean no filter.
            if (!control.isEmpty()) {
                sql += QStringLiteral(" AND ") + db::folded(d, QStringLiteral("ControlName")) + QStringLiteral(" = ") + wert;
                params << control;
            }
            // Sorting by name keeps the rows of one control together; applyLayoutRows does not
            // depend on it.
            return db.query(sql + QStringLiteral(" ORDER BY ControlName"), params);
        });
}

} // namespace tarvik::printing::layout
