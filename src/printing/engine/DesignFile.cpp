/*
 * Reads report designs from JSON into a ReportDesign and writes them back. Loading runs from
 * loadDesign() or loadDesignFile() into designFromJson(), which passes each nested object through
 * a Reader that checks types and collects the keys asked for, and ends with validate(). Writing
 * runs from saveDesign() through designToJson(), which leaves out many values equal to the
 * reader's defaults, so the defaults on both sides have to agree. The word tables serve both
 * directions. Designs compiled into the program are kept in a cache shared by all threads; designs
 * on disk are read anew.
 */
#include "printing/engine/DesignFile.h"

#include "printing/engine/EngineError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <cmath>
#include <utility>

namespace tarvik::printing::engine {

namespace {

// The leading ":/" makes this a path in the Qt resource system, which QFile and QDir open like a
// folder on disk.
const QString kResourceFolder = QStringLiteral(":/tarvik/printing/designs");

// Pairs the word in the JSON with its enum value. Reader::word() searches by text and wordOf() by
// value, so a new enum value needs a row here before it can be read or written.
template <typename E> struct Word {
    const char* text;
    E value;
};

const Word<SectionKind> kSectionKinds[] = {
    { "reportHeader", SectionKind::ReportHeader },
    { "pageHeader", SectionKind::PageHeader },
    { "detail", SectionKind::Detail },
    { "pageFooter", SectionKind::PageFooter },
    { "reportFooter", SectionKind::ReportFooter },
};
const Word<ControlKind> kControlKinds[] = {
    { "label", ControlKind::Label },
    { "field", ControlKind::Field },
    { "function", ControlKind::Function },
    { "line", ControlKind::Line },
    { "shape", ControlKind::Shape },
    { "image", ControlKind::Image },
    { "barcode", ControlKind::Barcode },
};
const Word<Alignment> kAlignments[]
    = { { "left", Alignment::Left }, { "right", Alignment::Right }, { "center", Alignment::Center } };
const Word<FunctionType> kFunctions[] = { { "sum", FunctionType::Sum }, { "count", FunctionType::Count },
    { "min", FunctionType::Min }, { "max", FunctionType::Max }, { "average", FunctionType::Average } };
const Word<ShapeType> kShapes[] = { { "rectangle", ShapeType::Rectangle }, { "square", ShapeType::Square },
    { "oval", ShapeType::Oval }, { "circle", ShapeType::Circle }, { "roundedRectangle", ShapeType::RoundedRectangle },
    { "roundedSquare", ShapeType::RoundedSquare } };
const Word<BorderStyle> kBorders[] = { { "none", BorderStyle::None }, { "solid", BorderStyle::Solid },
    { "dash", BorderStyle::Dash }, { "dot", BorderStyle::Dot }, { "dashDot", BorderStyle::DashDot } };
const Word<PageBreak> kBreaks[] = { { "none", PageBreak::None }, { "before", PageBreak::Before }, { "after", PageBreak::After },
    { "beforeAndAfter", PageBreak::BeforeAndAfter } };
const Word<Orientation> kOrientations[] = { { "portrait", Orientation::Portrait }, { "landscape", Orientation::Landscape } };
const Word<SizeMode> kSizeModes[] = { { "clip", SizeMode::Clip }, { "stretch", SizeMode::Stretch }, { "zoom", SizeMode::Zoom } };
const Word<LineSlant> kSlants[] = { { "down", LineSlant::Down }, { "up", LineSlant::Up } };

// Portrait sizes in twips, 1440 to the inch: Letter is 12240 / 1440 = 8.5 by 15840 / 1440 = 11
// inches. Orientation is a key of its own and does not swap these.
struct Paper {
    const char* name;
    int width;
    int height;
};
const Paper kPapers[] = {
    { "A4", int(kA4WidthTwips), int(kA4HeightTwips) },
    { "A5", 8391, 11906 },
    { "A3", 16838, 23811 },
    { "Letter", 12240, 15840 },
};

// A value without a row gives an empty text, which Reader::word() would refuse when the design is
// loaded again.
template <typename E, std::size_t N> QString wordOf(const Word<E> (&words)[N], E value)
{
    for (const auto& w : words)
        if (w.value == value)
            return QString::fromLatin1(w.text);
    return {};
}

// Reads one JSON object, remembers which keys were read and refuses the others, so that a
// misspelt key is reported instead of silently ignored.
class Reader {
public:
    // `where` names the place in the design and starts each message that fail() raises, for
    // example "x.json, section Detail, control 3".
    Reader(QJsonObject object, QString where)
        : m_object(std::move(object))
        , m_where(std::move(where))
    {
    }

    [[noreturn]] void fail(const QString& what) const { throw EngineError(QStringLiteral("%1: %2").arg(m_where, what)); }

    // Asking for a key marks it as known even when it is absent, so finish() will no longer report
    // it. Call this only for keys that the caller goes on to read or refuse.
    bool has(const char* key)
    {
        m_used.insert(QString::fromLatin1(key));
        return m_object.contains(QLatin1String(key));
    }
    QJsonValue value(const char* key)
    {
        m_used.insert(QString::fromLatin1(key));
        return m_object.value(QLatin1String(key));
    }

    QString text(const char* key, const QString& fallback = {})
    {
        const QJsonValue v = value(key);
        // A JSON null counts as absent here. The readers for booleans, numbers, colours and words
        // fall back only on a missing key and refuse null.
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isString())
            fail(QStringLiteral("\"%1\" must be a text.").arg(QLatin1String(key)));
        return v.toString();
    }
    // Only the presence of the key is required: an empty text or a null passes and comes back
    // empty. That is why designFromJson() tests the report name once more.
    QString requiredText(const char* key)
    {
        if (!has(key))
            fail(QStringLiteral("\"%1\" is missing.").arg(QLatin1String(key)));
        return text(key);
    }
    bool boolean(const char* key, bool fallback)
    {
        const QJsonValue v = value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(QStringLiteral("\"%1\" must be true or false.").arg(QLatin1String(key)));
        return v.toBool();
    }
    double number(const char* key, double fallback)
    {
        const QJsonValue v = value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble())
            fail(QStringLiteral("\"%1\" must be a number.").arg(QLatin1String(key)));
        return v.toDouble();
    }
    int twips(const char* key, int fallback)
    {
        const double d = number(key, fallback);
        // The fraction test refuses 720.5 but takes 720.0, which JSON does not tell apart from
        // 720. The limit of ten million on either side keeps the conversion to int in range;
        // negative values pass.
        if (d != std::floor(d) || std::fabs(d) > 10000000.0)
            fail(QStringLiteral("\"%1\" must be a whole number of twips.").arg(QLatin1String(key)));
        return int(d);
    }
    QColor color(const char* key, const QColor& fallback)
    {
        const QJsonValue v = value(key);
        if (v.isUndefined())
            return fallback;
        const QString s = v.toString();
        // QColor itself would also take names such as "red" and the short form #RGB; the pattern
        // narrows this to six digits, the form colorText() writes. Being static, it is compiled
        // once.
        static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!v.isString() || !pattern.match(s).hasMatch())
            fail(QStringLiteral("\"%1\" must be a colour written #RRGGBB.").arg(QLatin1String(key)));
        return QColor(s);
    }
    template <typename E, std::size_t N> E word(const char* key, const Word<E> (&words)[N], E fallback)
    {
        const QJsonValue v = value(key);
        if (v.isUndefined())
            return fallback;
        const QString s = v.toString();
        for (const auto& w : words)
            if (v.isString() && s == QLatin1String(w.text))
                return w.value;
        QStringList allowed;
        for (const auto& w : words)
            allowed << QString::fromLatin1(w.text);
        const QString given = v.isString() ? QStringLiteral("\"%1\"").arg(s) : QStringLiteral("another value");
        // fail() does not return, so the function needs no value after this point.
        fail(QStringLiteral("\"%1\" must be one of %2, not %3.")
                 .arg(QLatin1String(key), allowed.join(QStringLiteral(", ")), given));
    }
    Reader object(const char* key, const QString& where)
    {
        // A missing key is refused too, since an undefined value is not an object. For an optional
        // object the caller asks has() first.
        const QJsonValue v = value(key);
        if (!v.isObject())
            fail(QStringLiteral("\"%1\" must be an object.").arg(QLatin1String(key)));
        return Reader(v.toObject(), where);
    }
    QJsonArray array(const char* key)
    {
        const QJsonValue v = value(key);
        // A missing list reads as an empty one, so a section without "controls" and a design
        // without "sections" get this far without an error.
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            fail(QStringLiteral("\"%1\" must be a list.").arg(QLatin1String(key)));
        return v.toArray();
    }

    // Call when everything was read: any key not read is unknown.
    void finish() const
    {
        // This relies on the reads having been made already: a key that is read only after
        // finish() would be reported as unknown. All unknown keys are gathered so that one message
        // names them together.
        QStringList unknown;
        for (auto it = m_object.begin(); it != m_object.end(); ++it)
            if (!m_used.contains(it.key()))
                unknown << it.key();
        if (!unknown.isEmpty())
            fail(QStringLiteral("unknown key %1.").arg(unknown.join(QStringLiteral(", "))));
    }

    const QString& where() const { return m_where; }

private:
    QJsonObject m_object;
    QString m_where;
    // The keys asked for so far, whether or not the object has them.
    QSet<QString> m_used;
};

// A key left out takes its value from `base`, so a control can give just "bold" and keep the
// family and size of the report's font. The object is finished here, so the caller must not read
// further keys from it.
FontStyle readFont(Reader& r, const FontStyle& base)
{
    FontStyle f = base;
    f.family = r.text("family", base.family);
    f.size = r.number("size", base.size);
    f.bold = r.boolean("bold", base.bold);
    f.italic = r.boolean("italic", base.italic);
    f.underline = r.boolean("underline", base.underline);
    if (f.family.trimmed().isEmpty())
        r.fail(QStringLiteral("the font family is empty."));
    // Exactly 500 is allowed, 0 is not.
    if (f.size <= 0 || f.size > 500)
        r.fail(QStringLiteral("the font size must be between 0 and 500 points."));
    r.finish();
    return f;
}

// Reads the same keys for every kind of control, so a label may carry "barRatio" without being
// refused. controlToJson() writes such keys only for the kind they belong to, so they are gone
// after the next save.
Control readControl(Reader& r, const FontStyle& reportFont, const QString& baseDir)
{
    Control c;
    c.name = r.requiredText("name");
    c.kind = r.word("kind", kControlKinds, ControlKind::Label);
    // The Label fallback above never reaches a finished control, because a missing "kind" is
    // refused here.
    if (!r.has("kind"))
        r.fail(QStringLiteral("\"kind\" is missing."));
    c.left = r.twips("left", 0);
    c.top = r.twips("top", 0);
    c.width = r.twips("width", 0);
    c.height = r.twips("height", 0);
    c.visible = r.boolean("visible", true);
    // Set before the "font" key is looked at, so a control without one prints in the report's
    // font.
    c.font = reportFont;
    if (r.has("font")) {
        Reader f = r.object("font", r.where() % QStringLiteral(", font"));
        c.font = readFont(f, reportFont);
    }
    c.alignment = r.word("align", kAlignments, Alignment::Left);
    c.foreColor = r.color("foreColor", Qt::black);
    c.backColor = r.color("backColor", Qt::white);
    const QString backStyle = r.text("backStyle", QStringLiteral("transparent"));
    if (backStyle != QLatin1String("transparent") && backStyle != QLatin1String("opaque"))
        r.fail(QStringLiteral("\"backStyle\" must be transparent or opaque."));
    c.backOpaque = backStyle == QLatin1String("opaque");
    // Lines and shapes are drawn with a solid border unless told otherwise, other controls have
    // none. The kind must be known by now, and controlToJson() repeats this rule to decide whether
    // the style needs writing.
    const bool stroked = c.kind == ControlKind::Line || c.kind == ControlKind::Shape;
    c.borderStyle = r.word("borderStyle", kBorders, stroked ? BorderStyle::Solid : BorderStyle::None);
    c.borderColor = r.color("borderColor", Qt::black);
    // 15 twips are 15 / 20 = 0.75 points. controlToJson() leaves out exactly this width, so the
    // two numbers must change together.
    c.borderWidth = r.twips("borderWidth", 15);
    c.canGrow = r.boolean("canGrow", false);
    c.shrinkToFit = r.boolean("shrinkToFit", false);
    c.wordWrap = r.boolean("wordWrap", true);
    c.caption = r.text("caption");
    c.dataField = r.text("dataField");
    c.format = r.text("format");
    c.function = r.word("function", kFunctions, FunctionType::Sum);
    c.shape = r.word("shape", kShapes, ShapeType::Rectangle);
    c.slant = r.word("slant", kSlants, LineSlant::Down);
    c.sizeMode = r.word("sizeMode", kSizeModes, SizeMode::Zoom);
    c.barRatio = r.number("barRatio", 3.0);
    c.barShowText = r.boolean("showText", true);
    // Both keys are read before one is chosen; otherwise finish() would refuse a control that has
    // both. The file wins, and the data is then not even decoded.
    const QString file = r.text("pictureFile");
    const QString data = r.text("pictureData");
    if (!file.isEmpty()) {
        // A relative name is taken from the folder of the design. When the caller gave no folder,
        // it is left as it is and so depends on the program's current directory.
        const QString path = QDir::isAbsolutePath(file) || baseDir.isEmpty() ? file : QDir(baseDir).filePath(file);
        QImage image;
        if (!image.load(path))
            r.fail(QStringLiteral("the picture file %1 cannot be read as a picture.").arg(path));
        c.picture = image;
        // The path is kept as the design gave it, not as resolved, so that a relative one can be
        // written back unchanged.
        c.pictureFile = file;
    } else if (!data.isEmpty()) {
        // Without the abort option Qt skips characters that are not base64 and goes on; with it, a
        // damaged text gives a result that tests false below.
        const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QImage image;
        if (!decoded || !image.loadFromData(*decoded))
            r.fail(QStringLiteral("\"pictureData\" is not a picture in base64."));
        c.picture = image;
    }
    r.finish();
    return c;
}

// `source` is passed along beside the reader because the messages for the controls are built from
// it and the section's name.
Section readSection(Reader& r, const FontStyle& reportFont, const QString& baseDir, const QString& source)
{
    Section s;
    s.name = r.requiredText("name");
    if (!r.has("kind"))
        r.fail(QStringLiteral("\"kind\" is missing."));
    s.kind = r.word("kind", kSectionKinds, SectionKind::Detail);
    s.height = r.twips("height", 0);
    s.visible = r.boolean("visible", true);
    s.keepTogether = r.boolean("keepTogether", true);
    s.forcePageBreak = r.word("forcePageBreak", kBreaks, PageBreak::None);
    // An invalid QColor stands for "no colour given"; designToJson() tests isValid() to leave the
    // key out again.
    s.backColor = r.color("backColor", QColor());
    const QJsonArray controls = r.array("controls");
    for (qsizetype i = 0; i < controls.size(); ++i) {
        // Positions in messages count from 1, so the first control in the list is "control 1".
        const QString where = QStringLiteral("%1, section %2, control %3").arg(source, s.name, QString::number(i + 1));
        if (!controls[i].isObject())
            throw EngineError(where % QStringLiteral(": must be an object."));
        const QJsonObject o = controls[i].toObject();
        // The name is looked up in the object directly, ahead of the Reader, so that messages can
        // use it. A control whose name is not a text is reported by its position instead.
        Reader cr(o,
            o.value(QLatin1String("name")).isString()
                ? QStringLiteral("%1, section %2, control %3").arg(source, s.name, o.value(QLatin1String("name")).toString())
                : where);
        s.controls.push_back(readControl(cr, reportFont, baseDir));
    }
    r.finish();
    return s;
}

// Without a base the whole font is written, as for the report. With one, only the differences are:
// a control that differs from the report's font in weight alone gives {"bold": true}, and an
// identical font gives an empty object, which the caller leaves out.
QJsonObject fontToJson(const FontStyle& f, const FontStyle* base)
{
    QJsonObject o;
    if (!base || f.family != base->family)
        o.insert(QLatin1String("family"), f.family);
    if (!base || f.size != base->size)
        o.insert(QLatin1String("size"), f.size);
    if (!base || f.bold != base->bold)
        o.insert(QLatin1String("bold"), f.bold);
    if (!base || f.italic != base->italic)
        o.insert(QLatin1String("italic"), f.italic);
    if (!base || f.underline != base->underline)
        o.insert(QLatin1String("underline"), f.underline);
    return o;
}

QString colorText(const QColor& c)
{
    // HexRgb leaves out the alpha value, which the form #RRGGBB read by Reader::color() has no
    // place for.
    return c.name(QColor::HexRgb).toUpper();
}

// The conditions here mirror the fallbacks of readControl(): a value is left out when reading
// would supply it anyway. A default changed on one side only would silently alter designs on their
// way through a save and a load.
QJsonObject controlToJson(const Control& c, const FontStyle& reportFont)
{
    QJsonObject o;
    o.insert(QLatin1String("name"), c.name);
    o.insert(QLatin1String("kind"), wordOf(kControlKinds, c.kind));
    o.insert(QLatin1String("left"), c.left);
    o.insert(QLatin1String("top"), c.top);
    o.insert(QLatin1String("width"), c.width);
    o.insert(QLatin1String("height"), c.height);
    if (!c.visible)
        o.insert(QLatin1String("visible"), false);
    const QJsonObject font = fontToJson(c.font, &reportFont);
    if (!font.isEmpty())
        o.insert(QLatin1String("font"), font);
    if (c.alignment != Alignment::Left)
        o.insert(QLatin1String("align"), wordOf(kAlignments, c.alignment));
    if (c.foreColor != QColor(Qt::black))
        o.insert(QLatin1String("foreColor"), colorText(c.foreColor));
    if (c.backColor != QColor(Qt::white))
        o.insert(QLatin1String("backColor"), colorText(c.backColor));
    if (c.backOpaque)
        o.insert(QLatin1String("backStyle"), QStringLiteral("opaque"));
    const bool stroked = c.kind == ControlKind::Line || c.kind == ControlKind::Shape;
    if (c.borderStyle != (stroked ? BorderStyle::Solid : BorderStyle::None))
        o.insert(QLatin1String("borderStyle"), wordOf(kBorders, c.borderStyle));
    if (c.borderColor != QColor(Qt::black))
        o.insert(QLatin1String("borderColor"), colorText(c.borderColor));
    if (c.borderWidth != 15)
        o.insert(QLatin1String("borderWidth"), c.borderWidth);
    if (c.canGrow)
        o.insert(QLatin1String("canGrow"), true);
    if (c.shrinkToFit)
        o.insert(QLatin1String("shrinkToFit"), true);
    if (!c.wordWrap)
        o.insert(QLatin1String("wordWrap"), false);
    if (!c.caption.isEmpty())
        o.insert(QLatin1String("caption"), c.caption);
    if (!c.dataField.isEmpty())
        o.insert(QLatin1String("dataField"), c.dataField);
    if (!c.format.isEmpty())
        o.insert(QLatin1String("format"), c.format);
    // The function and the shape are written for their kinds even when they equal the default.
    if (c.kind == ControlKind::Function)
        o.insert(QLatin1String("function"), wordOf(kFunctions, c.function));
    if (c.kind == ControlKind::Shape)
        o.insert(QLatin1String("shape"), wordOf(kShapes, c.shape));
    if (c.kind == ControlKind::Line && c.slant != LineSlant::Down)
        o.insert(QLatin1String("slant"), wordOf(kSlants, c.slant));
    if (c.kind == ControlKind::Image) {
        if (c.sizeMode != SizeMode::Zoom)
            o.insert(QLatin1String("sizeMode"), wordOf(kSizeModes, c.sizeMode));
        // A relative reference stays a reference, and the picture itself is not stored. With an
        // absolute path, or none, the picture is embedded as PNG instead, so the design no longer
        // needs that file. When there is no picture either, nothing is written.
        if (!c.pictureFile.isEmpty() && !QDir::isAbsolutePath(c.pictureFile)) {
            o.insert(QLatin1String("pictureFile"), c.pictureFile);
        } else if (!c.picture.isNull()) {
            QByteArray png;
            // The buffer lets QImage write into `png` as if it were a file; it has to be open for
            // writing before save().
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            c.picture.save(&buffer, "PNG");
            o.insert(QLatin1String("pictureData"), QString::fromLatin1(png.toBase64()));
        }
    }
    // 3.0 and true are the fallbacks in readControl() for these two keys.
    if (c.kind == ControlKind::Barcode) {
        if (c.barRatio != 3.0)
            o.insert(QLatin1String("barRatio"), c.barRatio);
        if (!c.barShowText)
            o.insert(QLatin1String("showText"), false);
    }
    return o;
}

} // namespace

// The name goes in as it stands: "Invoice" gives ":/tarvik/printing/designs/Invoice.json". Whether
// that design exists is not checked here.
QString designResourcePath(const QString& name)
{
    return kResourceFolder % QLatin1Char('/') % name % QStringLiteral(".json");
}

// Parses and checks a whole design. `source` only names the design in messages, while `baseDir` is
// the folder for relative picture files. Syntax errors come first, then wrong or unknown keys, and
// validate() sees the design last, when it is complete.
ReportDesign designFromJson(const QByteArray& json, const QString& source, const QString& baseDir)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        const qsizetype offset = qMin<qsizetype>(error.offset, json.size());
        const QByteArray before = json.left(offset);
        const qsizetype line = before.count('\n') + 1;
        const qsizetype column = offset - (before.lastIndexOf('\n') + 1) + 1;
        throw EngineError(QStringLiteral("%1, line %2, column %3: %4")
                              .arg(source, QString::number(line), QString::number(column), error.errorString()));
    }
    if (!doc.isObject())
        throw EngineError(source % QStringLiteral(": a report design must be a JSON object."));

    Reader r(doc.object(), source);
    ReportDesign d;
    d.name = r.requiredText("name");
    if (d.name.trimmed().isEmpty())
        r.fail(QStringLiteral("\"name\" is empty."));
    d.caption = r.text("caption");
    d.title = r.text("title");
    // Three forms are told apart: a known name, an object with its own size, or no key at all,
    // which leaves the paper size that ReportDesign starts with.
    const QJsonValue paper = r.value("paper");
    if (paper.isString()) {
        bool found = false;
        // Paper names are compared without regard to letter case, unlike the words in the enum
        // tables.
        for (const Paper& p : kPapers)
            if (paper.toString().compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
                d.paperWidth = p.width;
                d.paperHeight = p.height;
                found = true;
            }
        if (!found)
            r.fail(QStringLiteral("the paper %1 is unknown (A4, A5, A3, Letter, or width and height).").arg(paper.toString()));
    } else if (paper.isObject()) {
        Reader p(paper.toObject(), source % QStringLiteral(", paper"));
        // A side that is left out becomes 0; it does not fall back to a standard size.
        d.paperWidth = p.twips("width", 0);
        d.paperHeight = p.twips("height", 0);
        p.finish();
    } else if (!paper.isUndefined()) {
        r.fail(QStringLiteral("\"paper\" must be a paper name or an object with width and height."));
    }
    d.orientation = r.word("orientation", kOrientations, Orientation::Portrait);
    const QJsonValue margins = r.value("margins");
    if (margins.isDouble()) {
        const int m = int(margins.toDouble());
        d.marginLeft = d.marginTop = d.marginRight = d.marginBottom = m;
    } else if (margins.isObject()) {
        Reader m(margins.toObject(), source % QStringLiteral(", margins"));
        // A side that is not named gets 1440 twips, one inch.
        d.marginLeft = m.twips("left", 1440);
        d.marginTop = m.twips("top", 1440);
        d.marginRight = m.twips("right", 1440);
        d.marginBottom = m.twips("bottom", 1440);
        m.finish();
    } else if (!margins.isUndefined()) {
        r.fail(QStringLiteral("\"margins\" must be a number or an object."));
    }
    // 0 means that no width was given; designToJson() writes the key only for a width above 0.
    d.reportWidth = r.twips("reportWidth", 0);
    if (r.has("font")) {
        Reader f = r.object("font", source % QStringLiteral(", font"));
        // The report's font must be read before the sections, because their controls take over
        // from it whatever they do not set themselves.
        d.font = readFont(f, FontStyle {});
    }
    const QJsonArray sections = r.array("sections");
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (!sections[i].isObject())
            throw EngineError(QStringLiteral("%1, section %2: must be an object.").arg(source, QString::number(i + 1)));
        const QJsonObject o = sections[i].toObject();
        Reader sr(o,
            QStringLiteral("%1, section %2")
                .arg(source,
                    o.contains(QLatin1String("name")) ? o.value(QLatin1String("name")).toString() : QString::number(i + 1)));
        d.sections.push_back(readSection(sr, d.font, baseDir, source));
    }
    r.finish();
    // Runs only after finish(), so a misspelt key is reported by its name before its missing value
    // could upset the check of the design.
    d.validate();
    return d;
}

ReportDesign loadDesignFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EngineError(QStringLiteral("The report design %1 cannot be opened: %2").arg(path, file.errorString()));
    // The file's own folder becomes the base for relative pictures. This holds for compiled-in
    // designs as well, whose folder is a resource path.
    return designFromJson(file.readAll(), path, QFileInfo(path).absolutePath());
}

ReportDesign loadDesign(const QString& nameOrPath)
{
    // A slash, a backslash or the ending ".json" makes it a path, so "Invoice.json" is looked for
    // on disk and "Invoice" among the compiled-in designs.
    const bool isPath = nameOrPath.contains(QLatin1Char('/')) || nameOrPath.contains(QLatin1Char('\\'))
        || nameOrPath.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
    if (isPath)
        return loadDesignFile(nameOrPath);
    // The compiled-in designs never change while the program runs: each is read once. (A
    // design file on disk, which a person may edit, is read every time.)
    static QMutex guard;
    // Keyed by the spelling that was asked for, so "invoice" and "Invoice" may hold the same
    // design twice. Reached only with `guard` locked.
    static QHash<QString, ReportDesign> compiledIn;
    {
        // The lock covers the lookup alone and is released before a file is read. Two threads may
        // therefore load the same design at once; the later one replaces the entry with an equal
        // design.
        const QMutexLocker lock(&guard);
        if (const auto it = compiledIn.constFind(nameOrPath); it != compiledIn.constEnd())
            return it.value();
    }
    // Called only with a design that has loaded, so a failure is not remembered and the next call
    // tries again. The caller gets a copy of its own, separate from the cached one.
    const auto remember = [&](ReportDesign design) {
        const QMutexLocker lock(&guard);
        compiledIn.insert(nameOrPath, design);
        return design;
    };
    // Resource names are case-sensitive, so the exact spelling is tried first, without listing the
    // folder.
    const QString exact = designResourcePath(nameOrPath);
    if (QFile::exists(exact))
        return remember(loadDesignFile(exact));
    const QString wanted = nameOrPath % QStringLiteral(".json");
    const QStringList present = QDir(kResourceFolder).entryList(QDir::Files);
    // Falls back to a comparison without regard to letter case, so "INVOICE" finds Invoice.json.
    for (const QString& file : present)
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return remember(loadDesignFile(kResourceFolder % QLatin1Char('/') % file));
    throw EngineError(QStringLiteral("There is no report design %1 (%2).").arg(nameOrPath, exact));
}

// Writes a form that designFromJson() reads back. QJsonObject keeps its keys sorted, so the order
// of the inserts does not show in the text.
QByteArray designToJson(const ReportDesign& d)
{
    QJsonObject o;
    o.insert(QLatin1String("name"), d.name);
    if (!d.caption.isEmpty())
        o.insert(QLatin1String("caption"), d.caption);
    if (!d.title.isEmpty())
        o.insert(QLatin1String("title"), d.title);
    bool named = false;
    // A name is used only when both sides match exactly: 12240 by 15840 becomes "Letter", while
    // 15840 by 12240 is written as an object with width and height.
    for (const Paper& p : kPapers)
        if (p.width == d.paperWidth && p.height == d.paperHeight) {
            o.insert(QLatin1String("paper"), QString::fromLatin1(p.name));
            named = true;
        }
    if (!named)
        o.insert(QLatin1String("paper"),
            QJsonObject { { QLatin1String("width"), d.paperWidth }, { QLatin1String("height"), d.paperHeight } });
    o.insert(QLatin1String("orientation"), wordOf(kOrientations, d.orientation));
    o.insert(QLatin1String("margins"),
        QJsonObject { { QLatin1String("left"), d.marginLeft }, { QLatin1String("top"), d.marginTop },
            { QLatin1String("right"), d.marginRight }, { QLatin1String("bottom"), d.marginBottom } });
    if (d.reportWidth > 0)
        o.insert(QLatin1String("reportWidth"), d.reportWidth);
    // The report's font has no base to differ from, so it is written in full.
    o.insert(QLatin1String("font"), fontToJson(d.font, nullptr));
    QJsonArray sections;
    for (const Section& s : d.sections) {
        QJsonObject so;
        so.insert(QLatin1String("name"), s.name);
        so.insert(QLatin1String("kind"), wordOf(kSectionKinds, s.kind));
        so.insert(QLatin1String("height"), s.height);
        if (!s.visible)
            so.insert(QLatin1String("visible"), false);
        if (!s.keepTogether)
            so.insert(QLatin1String("keepTogether"), false);
        if (s.forcePageBreak != PageBreak::None)
            so.insert(QLatin1String("forcePageBreak"), wordOf(kBreaks, s.forcePageBreak));
        if (s.backColor.isValid())
            so.insert(QLatin1String("backColor"), colorText(s.backColor));
        QJsonArray controls;
        // The controls keep their order in the list, and their fonts are written as differences
        // from the report's font above.
        for (const Control& c : s.controls)
            controls.append(controlToJson(c, d.font));
        so.insert(QLatin1String("controls"), controls);
        sections.append(so);
    }
    o.insert(QLatin1String("sections"), sections);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

void saveDesign(const ReportDesign& design, const QString& path)
{
    // Checked before the file is opened, so an invalid design leaves an existing file untouched.
    design.validate();
    // QSaveFile writes to a temporary file and puts it in place of the old one in commit(). If
    // writing fails, the old design remains.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EngineError(QStringLiteral("The report design %1 cannot be written: %2").arg(path, file.errorString()));
    file.write(designToJson(design));
    // The result of write() need not be tested: QSaveFile remembers a failed write, and commit()
    // then returns false.
    if (!file.commit())
        throw EngineError(QStringLiteral("The report design %1 cannot be written: %2").arg(path, file.errorString()));
}

} // namespace tarvik::printing::engine
