/*
 * Turns result rows of lookup procedures into the cell texts of the window combos, and window
 * readings into procedure parameters. Subsystems register their keys first, and the find functions
 * then hand out pointers into that registered list. For a lookup, params() builds the parameters,
 * and fill() runs the procedure and writes every row's cells. The cells() functions do the same
 * layout for one single row. Both ways share cellSource(), which names the columns a cell reads,
 * and cellText(), which makes the text, so a change to a cell kind has to fit both.
 */
#include "services/lookup/LookupKeys.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "services/modTextkonvertierung.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace tarvik::services::lookup {

namespace {

// The keys the subsystems registered with their procedures.
struct RegisteredKeys {
    // Invariant kept by registerKeys(): all main filler keys stand before those of the second
    // filler.
    QList<LookupKey> list;
};

// Falls back to one shared empty list when there is no registry or nothing was registered, so
// callers can loop over the result without a null test. The reference otherwise points into the
// registry's own part.
const QList<LookupKey>& table(const db::ProcedureRegistry* registry)
{
    static const QList<LookupKey> none;
    const RegisteredKeys* keys = registry ? registry->find<RegisteredKeys>() : nullptr;
    return keys ? keys->list : none;
}

// ---- cells --------------------------------------------------------------------------------

QString displayText(const QVariant& value, const CellContext& context)
{
    if (db::values::isNull(value))
        return {};
    const QString text = db::values::text(value);
    if (text.isEmpty())
        return {};
    // Without a session the text is returned as stored; fill() relies on this after it has cleared
    // the session in its copy of the context.
    return context.session ? modSprache::TextAusDatenbank(*context.session, text) : text;
}

// Text that does not parse as a number comes back as it is. A fractional value is written with ten
// decimals and then trimmed: 2.5 becomes "2.5000000000" and then "2.5".
QString numberText(const QVariant& value)
{
    if (db::values::isNull(value))
        return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return db::values::text(value);
    // Integers skip the way through double, which cannot hold every 64-bit value exactly.
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::UInt
        || value.typeId() == QMetaType::ULongLong)
        return value.toString();
    QString text = QString::number(d, 'f', 10);
    // The trimming stops at the decimal point, so zeros of the whole part survive:
    // "100.0000000000" becomes "100." and then "100".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative value such as -0.00000000001 rounds to "-0.0000000000" and is trimmed to
    // "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// A date with time shows its date alone, and a double goes through numberText() so that it gets
// the same trimmed form as a Number cell.
QString plainText(const QVariant& value)
{
    if (db::values::isNull(value))
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    if (value.typeId() == QMetaType::Double)
        return numberText(value);
    return db::values::text(value);
}

QString withoutAmpersands(QString text)
{
    text.remove(u'&');
    return text;
}

// The result columns a cell reads, by name: up to two. A column that is `optional` reads as
// Null when the result lacks it (a person's language that the menu table has no column for: a
// language added later, in which the group has no text either); any other missing column is
// an error of the result.
struct CellSource {
    // For a Blank cell both names stay empty. An empty `second` means that the cell reads one
    // column at most.
    QString first;
    QString second;
    bool optional = false;
};

// Names the columns only; whether the result has them is checked by the callers, position() in
// fill() and the row access in cellText(). A new cell kind needs a case here, in cellText() and,
// if it reads columns of its own, in resultColumns().
CellSource cellSource(const Cell& cell, const CellContext& context)
{
    switch (cell.kind) {
    case CellKind::Plain:
    case CellKind::Text:
    case CellKind::Number:
    case CellKind::NumberOrZero:
    case CellKind::Flag:
        return { cell.column, {} };
    case CellKind::NameCell:
        return { QStringLiteral("Name1"), cell.second };
    case CellKind::FirstNameCell:
        return { QStringLiteral("Vorname"), QStringLiteral("Name1") };
    case CellKind::TownCell:
        return { QStringLiteral("PLZ"), QStringLiteral("ORT") };
    case CellKind::IdWithInfo:
        return { cell.column, cell.second };
    case CellKind::LanguageColumn:
        return { context.sprache, {} };
    case CellKind::PersonLanguageColumn:
        return { context.personSprache, {}, true };
    case CellKind::Blank:
        return {};
    }
    return {};
}

// A cell's text from the values of its source columns (Null where it reads none).
QString cellText(const Cell& cell, const QVariant& first, const QVariant& second, const CellContext& context)
{
    switch (cell.kind) {
    case CellKind::Plain:
        return plainText(first);
    case CellKind::Text:
        return displayText(first, context);
    case CellKind::Number:
        return numberText(first);
    // Only a missing text is replaced; a stored 0 already comes out as "0".
    case CellKind::NumberOrZero: {
        const QString text = numberText(first);
        return text.isEmpty() ? QStringLiteral("0") : text;
    }
    case CellKind::Flag:
        // Null is kept apart from "Falsch", so an unknown flag shows as an empty cell.
        if (db::values::isNull(first))
            return {};
        return db::values::boolean(first) ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case CellKind::NameCell: {
        const QString name = displayText(first, context);
        const QString suffix = displayText(second, context);
        return suffix.isEmpty() ? name : QString(name + u' ' + suffix);
    }
    case CellKind::FirstNameCell:
    case CellKind::TownCell:
        // The blank is written even if one part is empty: a town without a postcode gives " Wien",
        // with the blank in front.
        return displayText(first, context) + u' ' + displayText(second, context);
    case CellKind::IdWithInfo: {
        const QString info = displayText(second, context);
        const QString head = plainText(first);
        // There is no separator before the marker: id 12 with the info "Lager" gives
        // "12info:Lager", and without an info just "12".
        return info.isEmpty() ? head : QString(head + QStringLiteral("info:") + info);
    }
    case CellKind::LanguageColumn:
        return withoutAmpersands(displayText(first, context));
    case CellKind::PersonLanguageColumn: {
        const QString text = withoutAmpersands(displayText(first, context));
        if (!text.isEmpty())
            return text;
        // The replacement text follows the session's language, not the person's, and the
        // comparison with "DE" is case-sensitive.
        return context.sprache == QLatin1String("DE") ? QStringLiteral("Kein Eintrag") : QStringLiteral("No Entry");
    }
    case CellKind::Blank:
        return {};
    }
    return {};
}

// Looks the columns up by name for one row. fill() uses the overload above with values it has
// already fetched by position.
QString cellText(const Cell& cell, const db::Row& row, const CellContext& context)
{
    const CellSource source = cellSource(cell, context);
    const auto read = [&](const QString& column) {
        if (column.isEmpty() && source.optional)
            return QVariant();
        if (source.optional && !row.has(column))
            return QVariant();
        return row.value(column);
    };
    // A Blank cell has no column name, so it must not reach the lookup by name.
    const QVariant first = cell.kind == CellKind::Blank ? QVariant() : read(source.first);
    const QVariant second = source.second.isEmpty() ? QVariant() : read(source.second);
    return cellText(cell, first, second, context);
}

// Brings a reading to the type the procedure takes. Whole numbers are tried as text first and then
// as a double, so "12.0" becomes 12 while "12.5" or "abc" raises std::invalid_argument naming the
// parameter and the control.
QVariant converted(const QVariant& value, QMetaType::Type type, const FilterInput& filter)
{
    // A Null is passed on as Null, which is not the same as a parameter left unset.
    if (!value.isValid() || value.isNull())
        return value;
    switch (type) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        bool ok = false;
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        if (!ok) {
            const double d = value.toDouble(&ok);
            if (!ok || d != double(qlonglong(d)))
                throw std::invalid_argument(QStringLiteral("%1 (%2) is not a number: \"%3\"")
                                                .arg(filter.parameter, filter.control, value.toString())
                                                .toStdString());
            return type == QMetaType::Int ? QVariant(qint32(d)) : QVariant(qlonglong(d));
        }
        return type == QMetaType::Int ? QVariant(qint32(n)) : QVariant(n);
    }
    case QMetaType::Bool:
        return QVariant(db::values::boolean(value));
    default:
        return QVariant(value.toString());
    }
}

// The hash compares its keys with case, so the entries are walked one by one instead of calling
// value(). Should two names differ in case only, whichever the hash yields first is taken.
const ControlReading* reading(const ControlReadings& readings, const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (auto it = readings.cbegin(); it != readings.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return &it.value();
    return nullptr;
}

// Counts an unset value, a Null and an empty text alike as empty; a text of blanks is not empty.
bool emptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

} // namespace

// Lists each column once, in the order the cells first name it; names that differ in case only
// count as the same.
QStringList LookupKey::resultColumns(const QString& sprache) const
{
    QStringList columns;
    auto add = [&columns](const QString& c) {
        if (!c.isEmpty() && !columns.contains(c, Qt::CaseInsensitive))
            columns.append(c);
    };
    for (const Cell& c : cells) {
        switch (c.kind) {
        case CellKind::NameCell:
        case CellKind::IdWithInfo:
            add(c.column);
            add(c.second);
            break;
        case CellKind::FirstNameCell:
            add(QStringLiteral("Vorname"));
            add(QStringLiteral("Name1"));
            break;
        case CellKind::TownCell:
            add(QStringLiteral("PLZ"));
            add(QStringLiteral("ORT"));
            break;
        case CellKind::LanguageColumn:
            add(sprache);
            break;
        // The person's language column is left out because the result may lack it, and its name
        // depends on the chosen person, who is not known here.
        case CellKind::PersonLanguageColumn:
        case CellKind::Blank:
            break;
        default:
            add(c.column);
        }
    }
    return columns;
}

// May be called once per subsystem. With the list M1, S1 (M main, S second filler), adding M2
// gives M1, M2, S1. Inserting can move the stored keys, so pointers from the find functions and
// forTarget() must not be kept across a later registration.
void registerKeys(db::ProcedureRegistry& registry, const QList<LookupKey>& keys)
{
    QList<LookupKey>& list = registry.part<RegisteredKeys>().list;
    for (const LookupKey& key : keys) {
        // The main filler's keys before the second one's, each in the order registered.
        auto at = list.end();
        if (key.filler == Filler::Main)
            at = std::find_if(list.begin(), list.end(), [](const LookupKey& k) { return k.filler != Filler::Main; });
        list.insert(at, key);
    }
}

const QList<LookupKey>& allKeys(const db::ProcedureRegistry& registry)
{
    return table(&registry);
}

const QList<LookupKey>& allKeys(const db::Database& db)
{
    return table(db.procedures());
}

// With the same key text in both fillers the main filler's key wins, since it stands first in the
// list. Use the overload with a filler to reach the other one.
const LookupKey* find(const db::ProcedureRegistry& registry, QStringView text)
{
    for (const LookupKey& k : table(&registry))
        if (k.key == text)
            return &k;
    return nullptr;
}

const LookupKey* find(const db::ProcedureRegistry& registry, Filler filler, QStringView text)
{
    for (const LookupKey& k : table(&registry))
        if (k.filler == filler && k.key == text)
            return &k;
    return nullptr;
}

// Control names are compared without regard to case, unlike key texts. Where several keys fill the
// same control, the order of registration decides.
const LookupKey* forTarget(const db::Database& db, Filler filler, QStringView target)
{
    for (const LookupKey& k : table(db.procedures()))
        if (k.filler == filler && k.target.compare(target, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

const LookupKey* find(const db::Database& db, QStringView text)
{
    return db.procedures() ? find(*db.procedures(), text) : nullptr;
}

const LookupKey* find(const db::Database& db, Filler filler, QStringView text)
{
    return db.procedures() ? find(*db.procedures(), filler, text) : nullptr;
}

QStringList cellNames(const LookupKey& key)
{
    QStringList names;
    names.reserve(key.cells.size());
    for (qsizetype i = 0; i < key.cells.size(); ++i) {
        const Cell& c = key.cells.at(i);
        // Captions are matched to cells by position; a cell beyond the last column gets an empty
        // caption.
        const QString caption = i < key.columns.size() ? key.columns.at(i).caption : QString();
        switch (c.kind) {
        case CellKind::TownCell:
        case CellKind::LanguageColumn:
        case CellKind::PersonLanguageColumn:
            names.append(caption);
            break;
        case CellKind::Blank:
            names.append(QString());
            break;
        default:
            names.append(c.column);
        }
    }
    return names;
}

// Leaves the session and the person's language empty: texts come as stored, and a
// PersonLanguageColumn cell shows its "no entry" text.
QStringList cells(const LookupKey& key, const db::Row& row, const QString& sprache)
{
    CellContext context;
    context.sprache = sprache;
    return cells(key, row, context);
}

QStringList cells(const LookupKey& key, const db::Row& row, const CellContext& context)
{
    QStringList list;
    list.reserve(key.cells.size());
    for (const Cell& cell : key.cells)
        list.append(cellText(cell, row, context));
    return list;
}

QString rowText(const QStringList& cellList)
{
    return cellList.join(u'\t');
}

// Blanks around the number are ignored, so " 7 " gives 7 and a text of blanks gives 1. A number
// outside the 32-bit range fails to parse and raises the exception too.
qint32 clientNumber(const QString& mandantText)
{
    const QString text = mandantText.trimmed();
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const qint32 n = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("The client company \"%1\" is not a number.").arg(mandantText).toStdString());
    return n;
}

// Each filter first gets a value by its source, then its type by converted(). An invalid value
// means that the parameter is not set at all. Besides the client text, a filter value that does
// not fit a whole-number type also raises std::invalid_argument.
db::Params params(const LookupKey& key, const QString& mandantText, bool bolSperreJN, const ControlReadings& readings,
    const QString& modul, const QString& sprache)
{
    db::Params p;
    for (const FilterInput& f : key.filters) {
        QVariant value;
        const ControlReading* r = reading(readings, f.control);
        switch (f.source) {
        case Source::ComboValue:
            // The second filler takes the value as it stands; a combo without a value leaves
            // the parameter unset, so the list is not narrowed by it.
            if (key.filler == Filler::Second)
                value = (r && !emptyValue(r->value)) ? r->value : QVariant();
            else
                value = (r && r->chosen && r->value.isValid()) ? r->value : f.fallback;
            break;
        case Source::ComboValueUnlessEmpty:
            value = (r && !emptyValue(r->value)) ? r->value : f.fallback;
            break;
        case Source::ComboCell:
            value = (r && r->chosen && !emptyValue(r->value)) ? r->value : f.fallback;
            break;
        case Source::BoxText:
            // This is a valid value even if the box has no reading, so the parameter is set to an
            // empty text and the procedure's default does not apply.
            value = r ? QVariant(r->value.toString()) : QVariant(QString());
            break;
        case Source::OptionIndex:
            // The fallback is not used for option buttons.
            value = (r && r->value.isValid()) ? r->value : QVariant();
            break;
        case Source::Fixed:
            value = f.fallback;
            break;
        case Source::ModuleArgument:
            value = modul;
            break;
        case Source::LanguageArgument:
            value = sprache;
            break;
        }
        if (!value.isValid())
            continue; // left unset: the procedure's default applies
        p.set(f.parameter, converted(value, f.type, f));
    }
    p.set(QStringLiteral("@bolSperreJN"), key.filler == Filler::Second ? false : bolSperreJN);
    p.set(QStringLiteral("@Mandant"), clientNumber(mandantText));
    return p;
}

// Headings and column positions are set up with the first row, since only then can the result's
// columns be looked up. An empty result therefore never reaches the check for missing columns.
// Each row is then written cell by cell in the order of key.cells.
ui::LookupList fill(
    db::Database& db, const LookupKey& key, const QString& procedure, const db::Params& params, const CellContext& context)
{
    ui::LookupList list;
    // The display conversion (TextAusDatenbank) changes no text, database and controls being
    // Unicode; it only checks the session's text settings, which is done once here rather than
    // for every cell of every row.
    CellContext once = context;
    if (once.session) {
        modSprache::TextAusDatenbank(*once.session, QStringLiteral("?"));
        once.session = nullptr;
    }
    // Every cell's columns are found once for the whole result (with its first row), not by
    // name for every row.
    struct Positions {
        // A position of -1 stands for a column the cell does not read or an optional one the
        // result lacks; it is read as an invalid value.
        int first = -1;
        int second = -1;
    };
    // Runs parallel to key.cells: entry i holds the positions for cell i.
    std::vector<Positions> positions;
    bool started = false;
    const auto position = [](const db::ResultRow& row, const QString& column, bool optional) {
        if (column.isEmpty() && optional)
            return -1;
        const int i = row.columnIndex(column);
        if (i < 0 && !optional)
            throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The result has no column \"%1\".").arg(column));
        return i;
    };
    const auto value = [](const db::ResultRow& row, int column) { return column >= 0 ? row.value(column) : QVariant(); };
    using Text = db::ResultRow::Text;
    ui::LookupRows& rows = list.rows;
    QString& out = rows.cellText();
    // Writes a cell's text after the texts before it: the common cells straight from the row,
    // the others through their values.
    const auto cell = [&](const Cell& c, const Positions& p, const db::ResultRow& row) {
        // A return means that the text is written, or that the cell stays empty; a break hands the
        // cell to the general cellText() below. Every shortcut must give the same text as that
        // function.
        switch (c.kind) {
        case CellKind::Plain:
        case CellKind::Number:
        case CellKind::NumberOrZero:
            if (p.first >= 0) {
                if (const std::optional<qint64> n = row.wholeNumber(p.first)) {
                    // Room enough for any 64-bit number, which takes at most 20 characters with
                    // its sign; to_chars() adds no terminating zero, so the length comes from
                    // written.ptr.
                    char digits[24];
                    const auto written = std::to_chars(digits, digits + sizeof digits, *n);
                    out += QLatin1StringView(digits, written.ptr);
                    return;
                }
            }
            break;
        case CellKind::Text: {
            if (p.first < 0)
                break;
            const Text t = row.text(p.first);
            if (t.kind == Text::Kind::Null)
                return;
            if (!t.isText())
                break;
            t.appendTo(out);
            return;
        }
        case CellKind::NameCell: {
            // "Name Suffix", the name alone without a suffix.
            if (p.first < 0)
                break;
            const Text name = row.text(p.first);
            const Text suffix = p.second >= 0 ? row.text(p.second) : Text { Text::Kind::Null };
            // Tested before anything is appended: falling back after the name was written would
            // put it into the cell twice.
            if (name.kind == Text::Kind::Other || suffix.kind == Text::Kind::Other)
                break;
            if (name.isText())
                name.appendTo(out);
            if (suffix.isText() && !suffix.isEmpty()) {
                out += u' ';
                suffix.appendTo(out);
            }
            return;
        }
        default:
            break;
        }
        out += cellText(c, value(row, p.first), value(row, p.second), once);
    };
    db.callEach(procedure, params, [&](const db::ResultRow& row) {
        if (!started) {
            started = true;
            for (qsizetype i = 0; i < key.columns.size(); ++i) {
                const Column& c = key.columns.at(i);
                // Decides whether the column is marked as numeric. A column without a cell of its
                // own counts as Plain.
                const CellKind kind = i < key.cells.size() ? key.cells.at(i).kind : CellKind::Plain;
                list.columns.append(
                    ui::LookupColumn { c.caption, c.width, kind == CellKind::Number || kind == CellKind::NumberOrZero });
            }
            list.names = cellNames(key);
            list.boundColumn = key.boundColumn;
            list.displayColumn = key.displayColumn;
            list.autoComplete = true;
            positions.reserve(size_t(key.cells.size()));
            for (const Cell& c : key.cells) {
                const CellSource source = cellSource(c, once);
                Positions p;
                // A Blank cell names no column, and looking one up would raise the error for a
                // missing column.
                if (c.kind != CellKind::Blank)
                    p.first = position(row, source.first, source.optional);
                if (!source.second.isEmpty())
                    p.second = position(row, source.second, source.optional);
                positions.push_back(p);
            }
        }
        for (qsizetype c = 0; c < key.cells.size(); ++c) {
            cell(key.cells.at(c), positions[size_t(c)], row);
            // Called for empty cells too, so that the following cells keep their numbers.
            rows.endCell();
        }
        rows.endRow();
    });
    return list;
}

// Reads back what a Flag cell shows, and more: blanks around the text are ignored and the words
// match in any case. Everything else is a no, including "Falsch" and the empty text of a Null
// flag.
bool flagCell(QStringView text)
{
    const QStringView t = text.trimmed();
    return t.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") || t == QLatin1String("-1");
}

} // namespace tarvik::services::lookup
