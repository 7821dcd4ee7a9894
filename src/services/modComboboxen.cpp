/*
 * Fills multi-column combos from the key table and keeps chains of dependent combos consistent.
 * The fillers of both namespaces end in one internal fill, which resolves the key, reads the
 * filter controls, notes the key's parents on the combo, lets Datenquelle run the procedure and
 * hands over the rows. It also hooks the combo's popup, so that opening the list reads it again.
 * The noted parent names drive the cascade: AbhaengigeComboboxen follows them to find what a
 * refill must empty first. The main filler logs and shows a failure, while the second lets the
 * exception through.
 */
#include "services/modComboboxen.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/modLogbuch.h"
#include "services/modTextkonvertierung.h"
#include "ui/BusyCursor.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TextBase.h"
#include "ui/WorkingWindow.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QtDebug>
#include <optional>

namespace tarvik::services {

namespace {

using lookup::Filler;
using lookup::FilterInput;
using lookup::LookupKey;
using lookup::Source;

// The key and filler of a combo's last fill, kept on the combo so that a refill of its parent
// knows which combos hang on it.
constexpr char kKeyProperty[] = "tarvikLookupKey";
constexpr char kFillerProperty[] = "tarvikLookupFiller";
// Holds the names from parentControls. A combo that was never filled lacks the property, reads as
// an empty list and so never counts as a dependant.
constexpr char kParentsProperty[] = "tarvikLookupParents";

QString windowName(const QWidget& window)
{
    return window.objectName().isEmpty() ? QStringLiteral("(window)") : window.objectName();
}

QString message(const std::exception& e)
{
    return QString::fromStdString(e.what());
}

// A parent combo's bound value, or the text of another text box.
std::optional<QVariant> boundValue(const QWidget& control)
{
    // Combos are tested first because a control must also pass as a TextBase to be read at all.
    // With the tests swapped, a combo without a chosen row would give its text instead of no
    // value.
    if (const auto* combo = qobject_cast<const ui::LookupCombo*>(&control)) {
        if (combo->listIndex() < 0)
            return std::nullopt;
        return QVariant(combo->value());
    }
    if (const auto* box = qobject_cast<const ui::TextBase*>(&control))
        return QVariant(box->text());
    return std::nullopt;
}

bool readable(const QWidget& control)
{
    // Filterwerte checks this before it looks at the kind of source, and its static_cast for text
    // boxes relies on the check.
    return qobject_cast<const ui::TextBase*>(&control) != nullptr;
}

// Whether a filter takes its value from the named control of the window.
bool readsControl(const FilterInput& f)
{
    switch (f.source) {
    case Source::ComboValue:
    case Source::ComboValueUnlessEmpty:
    case Source::ComboCell:
    case Source::BoxText:
    case Source::OptionIndex:
        // A filter without a control name is skipped like a fixed one, so it cannot raise
        // SteuerelementFehlt.
        return !f.control.isEmpty();
    case Source::Fixed:
    case Source::ModuleArgument:
    case Source::LanguageArgument:
        return false;
    }
    return false;
}

// The controls of the window whose chosen row a key's list depends on.
QStringList parentControls(const LookupKey& key)
{
    // Only combos are collected: text boxes and option buttons also feed filters, but changing
    // them does not make a list part of a cascade. A combo read by two filters appears twice,
    // which does not matter for the membership test that uses the names.
    QStringList names;
    for (const FilterInput& f : key.filters) {
        if (f.source == Source::ComboValue || f.source == Source::ComboValueUnlessEmpty || f.source == Source::ComboCell)
            names.append(f.control);
    }
    if (!key.personLanguage.control.isEmpty())
        names.append(key.personLanguage.control);
    return names;
}

// Failures of the reading and of the client number reach the windows as conversion errors, so
// that their error tails report them as a type mismatch (13).
template <class F> auto convertingNumbers(F&& f) -> decltype(f())
{
    // Only std::invalid_argument is translated. Database errors pass unchanged, so the main filler
    // can still recognise a DbError and its category.
    try {
        return f();
    } catch (const std::invalid_argument& e) {
        throw ConversionError(message(e));
    }
}

// One fill, shared by both fillers; throws on every failure.
void fill(Session& s, db::Database& db, QWidget& window, Filler filler, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN, const QString& modul, const QString& sprache)
{
    modComboboxen::Datenquelle quelle(s, db, filler, procedure, mandant, bolSperreJN, modul, sprache);
    const LookupKey* k = lookup::find(db, filler, key);
    if (!k) {
        // The procedure runs all the same; nothing is filled and nothing is shown.
        quelle.lookup(key, {});
        qWarning("Lookup key \"%s\" is unknown to the filler; procedure %s ran without filling anything.", qUtf8Printable(key),
            qUtf8Printable(procedure));
        return;
    }
    // Target and filters are resolved before the procedure runs, so a missing control ends the
    // fill with the combo, its properties and its popup hook untouched.
    ui::LookupCombo& target = modComboboxen::Zielcombo(window, *k);
    const QVariantMap filters = modComboboxen::Filterwerte(window, *k);
    // Set before the query, so the combo belongs to its parents' cascade even when the query
    // throws or returns no rows.
    target.setProperty(kKeyProperty, key);
    target.setProperty(kFillerProperty, int(filler));
    target.setProperty(kParentsProperty, parentControls(*k));
    const ui::LookupList list = quelle.lookup(key, filters);
    if (!list.rows.isEmpty()) {
        // Clearing waits until rows have arrived; done earlier, an empty result would wipe the
        // list that has to stay.
        if (k->clearFirst)
            target.clear();
        target.apply(list);
    }
    // Each opening of the list reads it again: rows another window added or changed meanwhile
    // show without the window being opened again.
    QPointer<QWidget> fenster(&window);
    // Window and combo can be destroyed before the list is next opened; the guarded pointers then
    // turn null instead of dangling.
    QPointer<ui::LookupCombo> ziel(&target);
    // The texts are captured by value because the arguments of this call are gone when the popup
    // opens. The session is captured by reference and must outlive the hook.
    target.setBeforePopup([&s, fenster, ziel, filler, key, procedure, mandant, bolSperreJN, modul, sprache] {
        if (!fenster || !ziel || !s.objConnection)
            return;
        // Connection and key are taken afresh from the session rather than kept from the fill, so
        // the hook also works after the session's connection object was replaced.
        const LookupKey* schluessel = lookup::find(*s.objConnection, filler, key);
        if (!schluessel)
            return;
        try {
            modComboboxen::Datenquelle neu(s, *s.objConnection, filler, procedure, mandant, bolSperreJN, modul, sprache);
            // The filters are read from the window again, so the list follows the parent row
            // chosen now, not the one chosen at the time of the fill.
            const ui::LookupList rows = neu.lookup(key, modComboboxen::Filterwerte(*fenster, *schluessel));
            if (rows.rows.isEmpty())
                return;
            // A combo without columns has not been set up yet, for example because its first fill
            // found no rows, and needs the complete list description. Otherwise only the rows are
            // exchanged.
            if (ziel->columnCount() == 0)
                ziel->apply(rows);
            else
                ziel->replaceRows(rows.rows);
        } catch (const std::exception&) {
            // The list stays as it was read before.
        }
    });
}

// Empties the key's target and every combo filled from it.
void emptyCascade(const db::Database& db, QWidget& window, Filler filler, const QString& key)
{
    const LookupKey* k = lookup::find(db, filler, key);
    // Unknown keys are passed over silently here; the fill that follows runs the procedure and
    // writes the warning.
    if (!k)
        return;
    auto* target = ui::findControl<ui::LookupCombo>(&window, k->target);
    if (!target)
        return; // the fill reports the missing control
    const QList<ui::LookupCombo*> children = modComboboxen::AbhaengigeComboboxen(window, *target);
    target->clear();
    for (ui::LookupCombo* child : children)
        child->clear();
}

ui::Dialogs* dialogsOf(QWidget& window)
{
    // The search starts with the window itself and climbs its parents. Null means that no working
    // window holds it, and the caller then supplies dialogs of its own.
    for (QWidget* w = &window; w; w = w->parentWidget()) {
        if (auto* working = qobject_cast<ui::WorkingWindow*>(w))
            return &working->dialogs();
    }
    return nullptr;
}

} // namespace

namespace modComboboxen {

SteuerelementFehlt::SteuerelementFehlt(const QString& fenster, const QString& steuerelement, const QString& key)
    : std::runtime_error(QStringLiteral("The window %1 has no control \"%2\" that the lookup key \"%3\" reads or fills.")
                             .arg(fenster, steuerelement, key)
                             .toStdString())
    , m_description(QString::fromStdString(what()))
{
}

Datenquelle::Datenquelle(Session& s, db::Database& db, lookup::Filler filler, const QString& procedure, const QString& mandant,
    bool bolSperreJN, const QString& modul, const QString& sprache)
    : m_session(s)
    , m_db(db)
    , m_filler(filler)
    , m_procedure(procedure)
    , m_mandant(mandant)
    // the second filler lists locked rows too, whatever its caller passes
    , m_bolSperreJN(filler == Filler::Second ? false : bolSperreJN)
    , m_modul(modul)
    , m_sprache(sprache)
{
}

ui::LookupList Datenquelle::lookup(const QString& key, const QVariantMap& filters)
{
    return convertingNumbers([&]() -> ui::LookupList {
        const LookupKey* k = lookup::find(m_db, m_filler, key);
        if (!k) {
            // The procedure still gets its two standard parameters, and its result is dropped. A
            // client text that is not a number fails here too, as a ConversionError.
            db::Params p;
            p.set(QStringLiteral("@Mandant"), lookup::clientNumber(m_mandant));
            p.set(QStringLiteral("@bolSperreJN"), m_bolSperreJN);
            m_db.call(m_procedure, p);
            return {};
        }
        lookup::ControlReadings readings;
        for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
            // An invalid variant is treated like a missing entry, so the key's handling of an
            // unchosen control applies. An empty but valid text is passed on as a reading.
            if (it.value().isValid())
                readings.insert(it.key(), lookup::ControlReading { it.value(), true });
        }
        const db::Params p = lookup::params(*k, m_mandant, m_bolSperreJN, readings, m_modul, m_sprache);

        lookup::CellContext context;
        // The main filler takes the session's language at the moment of reading; the second uses
        // the language its caller passed.
        context.sprache = m_filler == Filler::Main ? m_session.strSprache : m_sprache;
        context.session = &m_session;
        if (!k->personLanguage.control.isEmpty()) {
            for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
                // Map keys are case-sensitive while control names are not, so the entry is
                // searched for by comparison. Without an entry personSprache keeps its initial
                // value.
                if (it.key().compare(k->personLanguage.control, Qt::CaseInsensitive) == 0)
                    context.personSprache = it.value().toString();
            }
        }
        return lookup::fill(m_db, *k, m_procedure, p, context);
    });
}

QVariantMap Filterwerte(const QWidget& window, const LookupKey& key)
{
    QVariantMap values;
    for (const FilterInput& f : key.filters) {
        if (!readsControl(f))
            continue;
        if (f.source == Source::OptionIndex) {
            // Only a completely missing array is an error. A gap in the indexes is passed over by
            // the loop below.
            const QList<QAbstractButton*> options = ui::controlArray<QAbstractButton>(&window, f.control);
            if (options.isEmpty())
                throw SteuerelementFehlt(windowName(window), ui::controlName(f.control, 0), key.key);
            // The buttons are tested in index order; the first one set gives its index.
            for (int index = 0; index < f.optionCount; ++index) {
                const auto* option = qobject_cast<QAbstractButton*>(ui::findControl(&window, f.control, index));
                // With three options of which 1 and 2 are checked, 1 is stored and the search
                // ends. With none checked the map gets no entry.
                if (option && option->isChecked()) {
                    values.insert(f.control, index);
                    break;
                }
            }
            continue;
        }
        const QWidget* control = ui::findControl(&window, f.control);
        if (!control || !readable(*control))
            throw SteuerelementFehlt(windowName(window), f.control, key.key);
        switch (f.source) {
        case Source::ComboValue:
        case Source::ComboValueUnlessEmpty:
            if (const std::optional<QVariant> v = boundValue(*control))
                values.insert(f.control, *v);
            break;
        case Source::ComboCell: {
            const auto* combo = qobject_cast<const ui::LookupCombo*>(control);
            if (!combo)
                throw SteuerelementFehlt(windowName(window), f.control, key.key);
            // A cell exists only for a chosen row; without one the entry is left out, so that
            // lookup sees "nothing chosen" rather than an empty value.
            if (combo->listIndex() >= 0)
                values.insert(f.control, combo->currentCell(f.cell));
            break;
        }
        case Source::BoxText:
            // Unlike a combo, a text box gives an entry even when it is empty.
            values.insert(f.control, static_cast<const ui::TextBase*>(control)->text());
            break;
        default:
            break;
        }
    }
    if (!key.personLanguage.control.isEmpty()) {
        const auto* combo = ui::findControl<ui::LookupCombo>(&window, key.personLanguage.control);
        if (!combo)
            throw SteuerelementFehlt(windowName(window), key.personLanguage.control, key.key);
        // Stored in the same map under the control's name, where lookup finds it again for
        // personSprache.
        if (combo->listIndex() >= 0)
            values.insert(key.personLanguage.control, combo->currentCell(key.personLanguage.cell));
    }
    return values;
}

ui::LookupCombo& Zielcombo(const QWidget& window, const LookupKey& key)
{
    auto* combo = ui::findControl<ui::LookupCombo>(&window, key.target);
    if (!combo)
        throw SteuerelementFehlt(windowName(window), key.target, key.key);
    return *combo;
}

QList<ui::LookupCombo*> AbhaengigeComboboxen(const QWidget& window, const ui::LookupCombo& combo)
{
    QList<ui::LookupCombo*> combos;
    for (QWidget* w : ui::controlsOfKind(&window, ui::ControlKind::LookupCombo)) {
        if (auto* c = qobject_cast<ui::LookupCombo*>(w))
            combos.append(c);
    }
    // The names of the combos whose list is gone or out of date, widened until nothing is added.
    QSet<QString> parents { combo.objectName().toLower() };
    QList<ui::LookupCombo*> children;
    bool added = true;
    // Repeated passes make the result independent of the order of the controls. If C hangs on B
    // and B on A, and C is visited first, the first pass for A adds only B, the second adds C, and
    // the third adds nothing and ends the loop.
    while (added) {
        added = false;
        for (ui::LookupCombo* c : combos) {
            // Each combo is added at most once and the starting combo never, so the loop also ends
            // when keys refer to each other in a circle.
            if (c == &combo || children.contains(c))
                continue;
            // The parent controls of the key the combo was last filled by.
            for (const QString& parent : c->property(kParentsProperty).toStringList()) {
                if (parents.contains(parent.toLower())) {
                    children.append(c);
                    parents.insert(c->objectName().toLower());
                    added = true;
                    break;
                }
            }
        }
    }
    return children;
}

void ComboboxFuellen(Session& s, db::Database& db, QWidget& window, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN)
{
    if (ui::Dialogs* d = dialogsOf(window)) {
        ComboboxFuellen(s, db, *d, window, key, procedure, mandant, bolSperreJN);
        return;
    }
    // These dialogs live only until the fill returns, which is enough because the report of a
    // failure is made within the call.
    ui::QtDialogs own(&window);
    ComboboxFuellen(s, db, own, window, key, procedure, mandant, bolSperreJN);
}

void ComboboxFuellen(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN)
{
    ui::BusyCursor busy;
    // Failures derived from std::exception end here, so the caller gets no sign of them and must
    // not take a return as proof that the list is filled.
    try {
        fill(s, db, window, Filler::Main, key, procedure, mandant, bolSperreJN, {}, s.strSprache);
    } catch (const std::exception& e) {
        // Released before the report, so that the person does not face the box with the busy
        // cursor still set.
        busy.release();
        // The missing control is told apart first because it carries a fixed number of its own;
        // other exceptions get their number and text from Fehler::aus.
        const modLogbuch::Fehler fehler = dynamic_cast<const SteuerelementFehlt*>(&e)
            ? modLogbuch::Fehler { SteuerelementFehlt::Nummer, message(e) }
            : modLogbuch::Fehler::aus(e);
        // The person reads the system's own report, never the driver's words alone: a lost
        // connection is message 55, any other failure the log writer's detailed box, each after
        // the log-book row that names the list and its procedure.
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        const bool verbindung = dbError && dbError->category() == db::ErrorCategory::ConnectionFailed;
        modLogbuch::LogbuchSchreiben(s, db, d, s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("ComboboxFuellen aus Modul: modComboboxen"),
            QStringLiteral("Fehler beim Füllen der Liste BOX:") + key + QStringLiteral(" PROC:") + procedure, fehler.nummer,
            fehler.beschreibung, s.strAnwender, !verbindung, verbindung ? modLogbuch::kMeldungVerbindungVerloren : 0);
    }
}

void ComboboxNeuFuellen(Session& s, db::Database& db, QWidget& window, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN)
{
    // Emptying comes before the query, so a failed fill also leaves empty combos instead of rows
    // belonging to an earlier parent. The dependants are only emptied; filling them again is left
    // to the caller.
    emptyCascade(db, window, Filler::Main, key);
    ComboboxFuellen(s, db, window, key, procedure, mandant, bolSperreJN);
}

void ComboboxNeuFuellen(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& key,
    const QString& procedure, const QString& mandant, bool bolSperreJN)
{
    emptyCascade(db, window, Filler::Main, key);
    ComboboxFuellen(s, db, d, window, key, procedure, mandant, bolSperreJN);
}

} // namespace modComboboxen

namespace modComboFoxen2 {

void ComboboxFuellen(Session& s, db::Database& db, QWidget& window, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN, const QString& modul, const QString& sprache)
{
    // The cursor object also ends its work when fill throws, since the exception leaves through
    // this scope without being caught.
    ui::BusyCursor busy;
    fill(s, db, window, Filler::Second, key, procedure, mandant, bolSperreJN, modul, sprache);
}

void ComboboxNeuFuellen(Session& s, db::Database& db, QWidget& window, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN, const QString& modul, const QString& sprache)
{
    // The filler must match the one used below, because the key is looked up per filler; with the
    // other one, a different target or none could be emptied.
    emptyCascade(db, window, Filler::Second, key);
    ComboboxFuellen(s, db, window, key, procedure, mandant, bolSperreJN, modul, sprache);
}

} // namespace modComboFoxen2
} // namespace tarvik::services
