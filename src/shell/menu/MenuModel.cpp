/*
 * Turns the menu rows of the database into models of the menu bar, tool bar and navigation for the
 * session's person and language. buildMenu and buildNavigation both begin with loadGroups, which
 * may switch the session language, and share m_building so that neither runs inside the other.
 * buildMenu then walks groups, items and sub-items, collects rights and tool-bar buttons on the
 * way and settles the button states last. buildNavigation delivers groups only; navigationEntries
 * fetches the entries of one group separately. A std::exception thrown while they read is returned
 * as a MenuBuildFailure in the result.
 */
#include "shell/menu/MenuModel.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/RowSet.h"
#include "shell/menu/Dispatcher.h"
#include "shell/menu/MenuKeys.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace tarvik::shell {

namespace {

// Must be spelled as in the action table of MenuKeys. It is the one action key whose entry carries
// a check mark, taken from bolNavi.
const QString kNaviKey = QStringLiteral("keyAnsichtFensterNavi");

// A column that the result set does not have counts as false, so the procedures may leave out
// flags without making the build fail.
bool flag(const db::Row& row, const QString& column)
{
    return row.has(column) && row.boolean(column);
}

// Keeps category, number and description of a database error. Other exceptions get the category
// Other and their what() text, read in the local 8-bit encoding.
MenuBuildFailure failureFrom(const std::exception& e, const QString& groupKey)
{
    MenuBuildFailure f;
    f.groupKey = groupKey;
    if (const auto* dbe = dynamic_cast<const db::DbError*>(&e)) {
        f.category = dbe->category();
        f.number = dbe->oldNumber();
        f.description = dbe->description();
    } else {
        f.category = db::ErrorCategory::Other;
        f.number = db::DbError::OtherNumber;
        f.description = QString::fromLocal8Bit(e.what());
    }
    return f;
}

// The parameters shared by the calls below group level. @keyStruktur receives the key of the
// parent row, which may be a group, an item or a navigation entry.
db::Params personParams(const Session& session, const QString& key)
{
    return { { QStringLiteral("@keyStruktur"), key }, { QStringLiteral("@PersonalID"), session.lngPersonalID },
        { QStringLiteral("@Mandant"), session.lngMandant } };
}

} // namespace

QString MenuBuildFailure::logFunction() const
{
    return QStringLiteral("Menüstruktur konnte nicht aufgebaut werden \n") + groupKey;
}

QString MenuBuildFailure::logEntry()
{
    return QStringLiteral("Fehler beim Aufbau der Menüstruktur");
}

// Holds m_building true for the length of a build and clears it on every way out, including early
// returns and exceptions. Create it only after m_building was tested: a guard in a refused nested
// call would clear the flag of the build still running.
struct MenuBuilder::Guard {
    explicit Guard(bool& flagRef)
        : m_flag(flagRef)
    {
        m_flag = true;
    }
    ~Guard() { m_flag = false; }
    // A copy would clear the flag when it is destroyed, while the first guard is still in use.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    bool& m_flag;
};

MenuBuilder::MenuBuilder(Session& session, db::Database& db, const Dispatcher& dispatcher)
    : m_session(session)
    , m_db(db)
    , m_dispatcher(dispatcher)
{
}

QString MenuBuilder::printerCaption(const QString& language)
{
    return language == QLatin1String("DE") ? QStringLiteral("Drucker") : QStringLiteral("Printer");
}

// Every language other than exactly "DE" gets the English words. The trailing blanks bring
// "Anlage" and "Add Data" to ten characters, the length of "Bearbeiten".
QString MenuBuilder::createEditCaption(const QString& language, bool createMode)
{
    const bool german = language == QLatin1String("DE");
    if (createMode)
        return german ? QStringLiteral("Anlage    ") : QStringLiteral("Add Data  ");
    return german ? QStringLiteral("Bearbeiten") : QStringLiteral("Edit");
}

// Takes off one trailing "°" for display: "Kunden°" becomes "Kunden". Programmstart still needs
// the text with the sign, because it reads the change-reason flag from it.
QString shownMenuText(const QString& text)
{
    return text.endsWith(u'°') ? text.chopped(1) : text;
}

// Drops the single "&" that marks an access key and turns "&&" into one literal "&": "&Datei"
// gives "Datei", "A && B" gives "A & B". A lone "&" at the end disappears.
QString MenuBuilder::withoutAccessKeys(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&') {
                out.append(u'&');
                ++i;
            }
            continue;
        }
        out.append(caption.at(i));
    }
    return out;
}

// Translates a stored key code into a Qt shortcut. The result is empty for code 0, for a code
// without Ctrl or Alt, and for a code that is not listed below.
QKeySequence MenuBuilder::shortcut(qint64 keyCode, bool ctrl, bool alt)
{
    if (keyCode == 0 || (!ctrl && !alt))
        return {};
    int key = 0;
    Qt::KeyboardModifiers mods;
    if ((keyCode >= 0x41 && keyCode <= 0x5A) || (keyCode >= 0x30 && keyCode <= 0x39)) {
        key = int(keyCode); // letters and digits: the same codes
    } else if (keyCode >= 0x70 && keyCode <= 0x87) {
        // The function keys are consecutive in both numberings: 0x74 is 4 above 0x70 and gives
        // Key_F1 + 4, which is F5; 0x87 gives F24.
        key = Qt::Key_F1 + int(keyCode - 0x70);
    } else if (keyCode >= 0x60 && keyCode <= 0x69) {
        // Number-pad digits share Qt's digit codes and differ only by the keypad modifier: 0x65
        // gives Key_5 with KeypadModifier.
        key = Qt::Key_0 + int(keyCode - 0x60);
        mods |= Qt::KeypadModifier;
    } else {
        switch (keyCode) {
        case 0x08:
            key = Qt::Key_Backspace;
            break;
        case 0x09:
            key = Qt::Key_Tab;
            break;
        case 0x0D:
            key = Qt::Key_Return;
            break;
        case 0x1B:
            key = Qt::Key_Escape;
            break;
        case 0x20:
            key = Qt::Key_Space;
            break;
        case 0x21:
            key = Qt::Key_PageUp;
            break;
        case 0x22:
            key = Qt::Key_PageDown;
            break;
        case 0x23:
            key = Qt::Key_End;
            break;
        case 0x24:
            key = Qt::Key_Home;
            break;
        case 0x25:
            key = Qt::Key_Left;
            break;
        case 0x26:
            key = Qt::Key_Up;
            break;
        case 0x27:
            key = Qt::Key_Right;
            break;
        case 0x28:
            key = Qt::Key_Down;
            break;
        case 0x2D:
            key = Qt::Key_Insert;
            break;
        case 0x2E:
            key = Qt::Key_Delete;
            break;
        default:
            return {};
        }
    }
    if (ctrl)
        mods |= Qt::ControlModifier;
    if (alt)
        mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

// The file wins over the picture stored in the row. An empty path, a file that cannot be read and
// a file without content all fall back to blob, which may be empty too.
QByteArray MenuBuilder::icon(const QString& pfad, const QByteArray& blob)
{
    // Only a regular file is read: a path naming a device or a folder gives no picture.
    if (!pfad.isEmpty()) {
        const QFileInfo info(pfad);
        if (info.isFile() && info.isReadable()) {
            QFile file(pfad);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                if (!bytes.isEmpty())
                    return bytes;
            }
        }
    }
    return blob;
}

// Each language is a column named by its code. An empty session language or a missing column gives
// an empty text instead of an error.
QString MenuBuilder::languageText(const db::Row& row) const
{
    const QString& lang = m_session.strSprache;
    return !lang.isEmpty() && row.has(lang) ? row.text(lang) : QString();
}

// Reads the group rows and settles the language for the rest of the build. False means there are
// no rows at all. Only the first row decides whether the language has texts.
bool MenuBuilder::loadGroups(db::RowSet& rows, bool& fellBack, const Hooks& hooks)
{
    fellBack = false;
    if (hooks.pendingEvents)
        hooks.pendingEvents();
    rows = m_db.call(QStringLiteral("zrp_MenueStruktur"));
    if (rows.isEmpty())
        return false;
    const QString& lang = m_session.strSprache;
    if (lang.isEmpty() || !rows.first().has(lang) || rows.first().isNull(lang)) {
        // No menu texts in this language: the session goes over to "GB" and the build starts
        // again, once; when "GB" has no texts either, the build goes on with what there is.
        fellBack = true;
        // This changes the session itself, not just this build. lang refers to the same string,
        // and callers therefore read strSprache only after this method has returned.
        m_session.strSprache = QStringLiteral("GB");
        if (hooks.pendingEvents)
            hooks.pendingEvents();
        rows = m_db.call(QStringLiteral("zrp_MenueStruktur"));
        if (rows.isEmpty())
            return false;
    }
    return true;
}

// Fills everything that the row alone can tell and records the key in rights. Children, available
// and enabled are still open; finishEntry settles them.
MenuEntry MenuBuilder::makeEntry(const db::Row& row, MenuRights& rights) const
{
    MenuEntry e;
    e.key = row.text(QStringLiteral("keyName"));
    const QString text = languageText(row);
    e.changeReason = flag(row, QStringLiteral("AenderungsgrundJN"));
    // The sign travels with the caption, so that a click hands it on to Programmstart as part of
    // the text.
    e.caption = e.changeReason ? text + u'°' : text;
    e.text = withoutAccessKeys(e.caption);
    e.bold = flag(row, QStringLiteral("bolBold"));
    e.rowEnabled = flag(row, QStringLiteral("AktiviertJN"));
    e.visible = flag(row, QStringLiteral("SichtbarJN"));
    e.inNavigation = flag(row, QStringLiteral("InNaviJN"));
    e.shortcut = shortcut(row.has(QStringLiteral("KeyCode")) ? row.integer(QStringLiteral("KeyCode")) : 0,
        flag(row, QStringLiteral("bolSTRG")), flag(row, QStringLiteral("bolAlt")));
    e.icon = icon(row.has(QStringLiteral("Pfad")) ? row.text(QStringLiteral("Pfad")) : QString(),
        row.has(QStringLiteral("Blob")) ? row.bytes(QStringLiteral("Blob")) : QByteArray());
    e.toolbar = flag(row, QStringLiteral("cBar"));
    if (MenuKeys::isLanguageCode(e.key)) {
        e.checkable = true;
        e.checked = e.key == m_session.strSprache;
    } else if (e.key == kNaviKey) {
        e.checkable = true;
        e.checked = m_session.bolNavi;
    }
    // Records the flag of the row, not whether the key leads anywhere. The dispatcher can thus
    // tell NotEnabled from NotAvailable.
    rights.set(e.key, e.rowEnabled);
    return e;
}

// Call this after the children were appended: an entry with children counts as available even when
// its own key opens nothing. An enabled entry also needs the flag of its row.
void MenuBuilder::finishEntry(MenuEntry& entry) const
{
    entry.available = !entry.children.isEmpty() || m_dispatcher.isAvailable(entry.key);
    entry.enabled = entry.rowEnabled && entry.available;
}

MenuModel MenuBuilder::buildMenu(const Hooks& hooks)
{
    MenuModel model;
    // The pendingEvents hook can lead back into a build while one is running. The inner call gets
    // this otherwise unfilled model.
    if (m_building) {
        model.status = BuildStatus::AlreadyRunning;
        return model;
    }
    Guard guard(m_building);

    QList<ToolbarButton> buttons; // the menu's own, sorted at the end
    // Runs before finishEntry, so the button's enabled state is not known yet and is filled in
    // from the map further down.
    const auto addButton = [&buttons](const MenuEntry& e, const db::Row& row) {
        if (!e.visible || !e.toolbar)
            return;
        ToolbarButton b;
        b.kind = ToolbarButton::Kind::MenuKey;
        b.key = e.key;
        b.text = row.has(QStringLiteral("cBarText")) ? row.text(QStringLiteral("cBarText")) : QString();
        b.toolTip = withoutAccessKeys(e.changeReason ? e.caption.chopped(1) : e.caption);
        b.icon = e.icon;
        b.index = row.has(QStringLiteral("cBarIndex")) ? int(row.integer(QStringLiteral("cBarIndex"))) : 0;
        buttons.append(b);
    };

    // Names the group being read for the failure report. It is still empty while loadGroups runs.
    QString current;
    try {
        db::RowSet groups;
        if (!loadGroups(groups, model.languageFallback, hooks)) {
            model.status = BuildStatus::NoGroups;
            model.language = m_session.strSprache;
            return model;
        }
        model.language = m_session.strSprache;

        ToolbarButton prn;
        prn.kind = ToolbarButton::Kind::PrinterList;
        prn.key = QStringLiteral("prn");
        prn.text = printerCaption(model.language);
        model.toolbar.append(prn);
        ToolbarButton edit;
        edit.kind = ToolbarButton::Kind::CreateEdit;
        edit.key = QStringLiteral("btnBearbeiten");
        edit.text = createEditCaption(model.language, false);
        model.toolbar.append(edit);

        for (const db::Row groupRow : groups) {
            if (hooks.pendingEvents)
                hooks.pendingEvents();
            MenuGroup g;
            g.key = groupRow.text(QStringLiteral("keyStruktur"));
            g.caption = languageText(groupRow);
            g.text = withoutAccessKeys(g.caption);
            g.visible = flag(groupRow, QStringLiteral("SichtbarJN"));
            g.inNavigation = flag(groupRow, QStringLiteral("InNaviJN"));
            current = g.key;
            if (hooks.status)
                hooks.status(QStringLiteral("Create Menu: ") + g.text);
            model.groups.append(g);
            // Taken after the append, so that items go into the group inside the model and not
            // into the local g. The next append may move the list, so the reference must not
            // outlive this pass.
            MenuGroup& built = model.groups.last();

            const db::RowSet items = m_db.call(QStringLiteral("zrp_MenueStrukturEbene1"), personParams(m_session, g.key));
            for (const db::Row itemRow : items) {
                MenuEntry item = makeEntry(itemRow, model.rights);
                addButton(item, itemRow);
                const db::RowSet subs = m_db.call(
                    QStringLiteral("zrp_MenueStrukturPositionenAnlegenBearbeitenEbene1"), personParams(m_session, item.key));
                for (const db::Row subRow : subs) {
                    MenuEntry sub = makeEntry(subRow, model.rights);
                    addButton(sub, subRow);
                    finishEntry(sub);
                    item.children.append(sub);
                }
                // Comes after the loop over the sub-items, because availability depends on
                // children.
                finishEntry(item);
                built.items.append(item);
            }
            built.enabled = !built.items.isEmpty();
        }
        current.clear();
    } catch (const std::exception& e) {
        // Groups finished before the error stay in the model, and the steps below still run for
        // them.
        model.status = BuildStatus::Failed;
        model.failure = failureFrom(e, current);
    }
    if (hooks.status)
        hooks.status(QString());

    // Button states follow their entries once every entry is finished.
    QHash<QString, bool> enabled;
    for (const MenuGroup& g : std::as_const(model.groups))
        for (const MenuEntry& item : g.items) {
            enabled.insert(item.key, item.enabled);
            for (const MenuEntry& sub : item.children)
                enabled.insert(sub.key, sub.enabled);
        }
    // A button whose entry never reached the model, because reading its sub-items failed, is
    // missing from the map and stays disabled.
    for (ToolbarButton& b : buttons)
        b.enabled = enabled.value(b.key, false);
    // Buttons with equal index keep the order of the menu: indexes 20, 0, 10, 0 become 0, 0, 10,
    // 20. The printer list and the create/edit button are already in the model and stay in front.
    std::stable_sort(
        buttons.begin(), buttons.end(), [](const ToolbarButton& a, const ToolbarButton& b) { return a.index < b.index; });
    model.toolbar.append(buttons);
    return model;
}

NavigationModel MenuBuilder::buildNavigation(const Hooks& hooks)
{
    NavigationModel model;
    if (m_building) {
        model.status = BuildStatus::AlreadyRunning;
        return model;
    }
    Guard guard(m_building);
    try {
        db::RowSet groups;
        if (!loadGroups(groups, model.languageFallback, hooks)) {
            model.status = BuildStatus::NoGroups;
            model.language = m_session.strSprache;
            return model;
        }
        model.language = m_session.strSprache;
        int picture = 0;
        for (const db::Row row : groups) {
            if (!flag(row, QStringLiteral("InNaviJN")))
                continue;
            NavigationNode n;
            n.key = row.text(QStringLiteral("keyStruktur"));
            n.text = withoutAccessKeys(languageText(row));
            // Counts only the groups that are shown: if the second of three groups is skipped, the
            // other two get pictures 1 and 2.
            n.picture = ++picture;
            model.groups.append(n);
        }
    } catch (const std::exception& e) {
        model.status = BuildStatus::Failed;
        model.failure = failureFrom(e, QString());
    }
    return model;
}

// Reads one group's entries and their sub-items in the current session language. It has no
// language fallback, calls no hooks and does not touch m_building. After an error, the entries
// read so far are returned along with the failure.
NavigationEntries MenuBuilder::navigationEntries(const QString& groupKey)
{
    NavigationEntries result;
    const auto nodeText = [](const QString& text, bool reason) -> QString {
        QString t = withoutAccessKeys(text);
        if (reason)
            t += u'°';
        return t.isEmpty() ? QStringLiteral("No Entry") : t;
    };
    try {
        const db::RowSet rows
            = m_db.call(QStringLiteral("zrp_MenueStrukturPositionenAnlegenBearbeitenEbene1"), personParams(m_session, groupKey));
        for (const db::Row row : rows) {
            if (!flag(row, QStringLiteral("SichtbarJN")) || !flag(row, QStringLiteral("AktiviertJN"))
                || !flag(row, QStringLiteral("InNaviJN")))
                continue;
            NavigationNode n;
            n.key = row.text(QStringLiteral("keyName"));
            n.changeReason = flag(row, QStringLiteral("AenderungsgrundJN"));
            n.text = nodeText(languageText(row), n.changeReason);
            n.picture = 28;
            result.entries.append(n);
            NavigationNode& node = result.entries.last();
            // The second level lists the entry's sub-items whatever their flags; those the
            // person may not use, or whose window does not exist yet, are shown disabled.
            const db::RowSet subs = m_db.call(
                QStringLiteral("zrp_MenueStrukturPositionenAnlegenBearbeitenEbene2"), personParams(m_session, node.key));
            for (const db::Row sub : subs) {
                NavigationNode c;
                c.key = sub.text(QStringLiteral("keyName"));
                c.changeReason = flag(sub, QStringLiteral("AenderungsgrundJN"));
                c.text = nodeText(languageText(sub), c.changeReason);
                c.picture = 29;
                c.enabled = flag(sub, QStringLiteral("AktiviertJN")) && m_dispatcher.isAvailable(c.key);
                node.children.append(c);
            }
            // The entry's own AktiviertJN was already required above, so only availability is left
            // to check. As in finishEntry, children are enough.
            node.enabled = !node.children.isEmpty() || m_dispatcher.isAvailable(node.key);
        }
    } catch (const std::exception& e) {
        result.failure = failureFrom(e, groupKey);
    }
    return result;
}

} // namespace tarvik::shell
