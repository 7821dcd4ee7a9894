#include "services/modUebersetzung.h"

#include "core/LanguageCodes.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "services/modFensterdarstellung.h"
#include "services/modLogbuch.h"
#include "services/modTextkonvertierung.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/QtTexts.h"
#include "ui/TabControl.h"
#include "ui/TextBase.h"
#include "ui/Units.h"

#include <QDateTime>
#include <QHash>
#include <QWidget>
#include <cmath>
#include <exception>

namespace tarvik::services::modSprache {

namespace {

// The tooltip that goes with a translated caption: the text without its colons between two
// blanks ("Artikel:" gives " Artikel ").
QString tooltipOf(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(':'));
    return QStringLiteral(" ") + plain + QStringLiteral(" ");
}

// Rows of one window keyed by a lower-case name; names in the database and on the window are
// compared without regard to case.
using RowsByName = QHash<QString, QVariant>;

// The text rows of the window's labels, buttons, check boxes, option buttons and frames:
// Feldname → value of the language column.
RowsByName captionRows(db::Database& db, const QString& window, const QString& column)
{
    RowsByName rows;
    const db::RowSet rs = db.query(QStringLiteral("SELECT * FROM LabelUebersetzung WHERE FormularName = ?"), { window });
    for (const db::Row row : rs)
        rows.insert(row.text(QStringLiteral("Feldname")).toLower(), row.value(column));
    return rows;
}

// The name under which a control's caption is kept. Check boxes and frames are kept under the
// plain name of their array; labels, buttons and option buttons of an array under the name with
// the index ("cmdNav(2)"), single ones under their plain name.
QString fieldName(const QWidget* control, ui::ControlKind kind)
{
    if (kind == ui::ControlKind::CheckBox || kind == ui::ControlKind::Frame)
        return ui::baseName(control);
    return control->objectName();
}

bool hasCaptionRow(ui::ControlKind kind)
{
    switch (kind) {
    case ui::ControlKind::Label:
    case ui::ControlKind::Button:
    case ui::ControlKind::CheckBox:
    case ui::ControlKind::OptionButton:
    case ui::ControlKind::Frame:
        return true;
    default:
        return false;
    }
}

// Runs one step of the translation; a failing step leaves its control as it was.
template <class F> void step(F&& f) noexcept
{
    try {
        f();
    } catch (const std::exception&) {
        // The control keeps what it had; the translation goes on with the next step.
    } catch (...) {
    }
}

void translateCaption(Session& s, QWidget* control, ui::ControlKind kind, const RowsByName& rows)
{
    const auto it = rows.constFind(fieldName(control, kind).toLower());
    if (it == rows.constEnd() || db::values::isNull(*it))
        return;
    const QString text = TextAusDatenbank(s, it->toString());
    ui::setCaption(control, text);
    control->setToolTip(tooltipOf(text));
}

void translateTabs(Session& s, db::Database& db, const QString& window, ui::TabControl& tab, const QString& column)
{
    const db::RowSet rs = db.query(QStringLiteral("SELECT * FROM LabelUebersetzungSSTab WHERE FormularName = ? AND SSTab = ?"),
        { window, tab.objectName() });
    for (const db::Row row : rs) {
        const qint64 index = row.integer(QStringLiteral("TabIndex"), -1);
        if (index < 0 || index >= tab.count() || row.isNull(column))
            continue;
        tab.setTabCaption(int(index), TextAusDatenbank(s, row.text(column)));
    }
}

void translateList(Session& s, db::Database& db, const QString& window, ui::ListView& list, const QString& column)
{
    const db::RowSet rs
        = db.query(QStringLiteral("SELECT * FROM LabelUebersetzungListView WHERE FormularName = ? AND ListView = ?"),
            { window, list.objectName() });
    for (const db::Row row : rs) {
        // Index1 counts the list's columns from 1.
        const qint64 index = row.integer(QStringLiteral("Index1"), 0);
        if (index < 1 || index > list.columnCount())
            continue;
        const int c = int(index - 1);
        list.setHeaderText(c, FeldText(s, row.value(column)));
        if (!row.isNull(QStringLiteral("Width")))
            list.setColumnWidthTwips(c, row.decimal(QStringLiteral("Width")).toDouble());
    }
}

// Adds a row unless its key is there already; true when it was added. The table and column
// names come from the callers below, never from outside.
bool insertMissing(db::UnitOfWork& unit, const QString& table, const QStringList& keyColumns, const QVariantList& keyValues,
    const QStringList& otherColumns, const QVariantList& otherValues)
{
    QStringList conditions;
    for (const QString& k : keyColumns)
        conditions.append(k + QStringLiteral(" = ?"));
    const QString exists
        = QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (unit.scalar(exists, keyValues).toLongLong() > 0)
        return false;
    const QStringList columns = keyColumns + otherColumns;
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    unit.exec(insert, keyValues + otherValues);
    return true;
}

// A list column's width in whole twips, cut, as it is kept in the table (1234.5 → 1234).
qint64 widthInTwips(const ui::ListView& list, int column)
{
    if (list.isColumnHidden(column))
        return 0;
    return qint64(std::trunc(ui::pixelsToTwips(list.columnWidth(column), &list)));
}

} // namespace

bool DeutscheTexte(const QString& sprache)
{
    return sprache == u"DE" || sprache == u"1031" || sprache == u"D";
}

bool QtTexteLaden(const Session& s)
{
    return ui::useQtTexts(DeutscheTexte(s.strSprache));
}

void registerProcedures(db::ProcedureRegistry& registry, const QString& owner)
{
    // The title row of a window by its name, one text column per language code.
    registry.add(owner, QStringLiteral("zrp_Formularname"), { { QStringLiteral("@strName"), QMetaType::QString } },
        [](db::Database& db, const db::Params& p) {
            return db.query(
                QStringLiteral("SELECT * FROM Formularname WHERE Formularname = ?"), { p.text(QStringLiteral("strName")) });
        });
}

QString FormularTitel(Session& s, db::Database& db, const QString& formularName)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_Formularname"), { { QStringLiteral("@strName"), formularName } });
    if (rs.isEmpty())
        return QStringLiteral("No Entry in Database");
    return FeldText(s, rs.first().value(s.strSprache));
}

void FormularUebersetzen(Session& s, db::Database& db, QWidget& window, const QString& sprache)
{
    const QString windowName = window.objectName();
    const QString column = languages::column(sprache);
    const bool lookups = !windowName.isEmpty() && !column.isEmpty();

    step([&] { modFensterdarstellung::applySessionFont(s, window); });

    RowsByName rows;
    if (lookups)
        step([&] { rows = captionRows(db, windowName, column); });

    for (QWidget* control : ui::allControls(&window)) {
        const ui::ControlKind kind = ui::kindOf(control);
        step([&] { modFensterdarstellung::applySessionFont(s, *control); });
        if (lookups && hasCaptionRow(kind))
            step([&] { translateCaption(s, control, kind, rows); });
        if (kind == ui::ControlKind::Button) {
            if (auto* button = qobject_cast<ui::CommandButton*>(control))
                step([&] { modFensterdarstellung::applyButtonLook(*button); });
        }
        if (kind == ui::ControlKind::TextBox || kind == ui::ControlKind::LookupCombo) {
            if (auto* box = qobject_cast<ui::TextBase*>(control))
                box->setBorderColor(ui::borderBlack());
        }
        if (lookups && kind == ui::ControlKind::TabControl) {
            if (auto* tab = qobject_cast<ui::TabControl*>(control))
                step([&] { translateTabs(s, db, windowName, *tab, column); });
        }
        if (lookups && kind == ui::ControlKind::ListView) {
            if (auto* list = qobject_cast<ui::ListView*>(control))
                step([&] { translateList(s, db, windowName, *list, column); });
        }
    }

    if (auto* tab = ui::findControl<ui::TabControl>(&window, QStringLiteral("SSTab")))
        tab->showFirstTab();
}

void BeschriftungenErfassen(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window)
{
    const QString windowName = window.objectName();
    if (!windowName.isEmpty()) {
        for (QWidget* control : ui::allControls(&window)) {
            const ui::ControlKind kind = ui::kindOf(control);
            if (hasCaptionRow(kind)) {
                const QString text = ui::caption(control).value_or(QString());
                if (text.isEmpty())
                    continue;
                step([&] {
                    db::UnitOfWork unit(db);
                    insertMissing(unit, QStringLiteral("LabelUebersetzung"),
                        { QStringLiteral("FormularName"), QStringLiteral("Feldname") }, { windowName, fieldName(control, kind) },
                        { QStringLiteral("DE") }, { TextZuDatenbank(s, text) });
                    unit.commit();
                });
            } else if (kind == ui::ControlKind::TabControl) {
                if (auto* tab = qobject_cast<ui::TabControl*>(control))
                    step([&] { RegisterkartenErfassen(s, db, window, *tab); });
            } else if (kind == ui::ControlKind::ListView) {
                if (auto* list = qobject_cast<ui::ListView*>(control))
                    step([&] { ListViewSpaltenSpeichern(s, db, window, *list, true); });
            }
        }
        // The window's title row starts with its name without the "frm" in front.
        step([&] {
            db::UnitOfWork unit(db);
            insertMissing(unit, QStringLiteral("Formularname"), { QStringLiteral("Formularname") }, { windowName },
                { QStringLiteral("DE") }, { TextZuDatenbank(s, windowName.mid(3)) });
            unit.commit();
        });
    }
    d.message(QStringLiteral("Fertig"), ui::Icon::None, ui::kTitle);
}

void ListViewUebersetzen(Session& s, db::Database& db, const QWidget& window, ui::ListView& list, const QString& sprache)
{
    const QString column = languages::column(sprache);
    if (window.objectName().isEmpty() || column.isEmpty())
        return;
    step([&] { translateList(s, db, window.objectName(), list, column); });
}

void RegisterkartenErfassen(Session& s, db::Database& db, QWidget& window, ui::TabControl& tab)
{
    const QString windowName = window.objectName();
    db::UnitOfWork unit(db);
    for (int i = 0; i < tab.count(); ++i) {
        insertMissing(unit, QStringLiteral("LabelUebersetzungSSTab"),
            { QStringLiteral("FormularName"), QStringLiteral("SSTab"), QStringLiteral("TabIndex") },
            { windowName, tab.objectName(), i }, { QStringLiteral("DE") }, { TextZuDatenbank(s, tab.tabCaption(i)) });
    }
    unit.commit();
}

void ListViewSpaltenSpeichern(Session& s, db::Database& db, QWidget& window, ui::ListView& list, bool neu)
{
    const QString windowName = window.objectName();
    db::UnitOfWork unit(db);
    for (int c = 0; c < list.columnCount(); ++c) {
        const int index1 = c + 1;
        const qint64 width = widthInTwips(list, c);
        if (neu) {
            insertMissing(unit, QStringLiteral("LabelUebersetzungListView"),
                { QStringLiteral("FormularName"), QStringLiteral("ListView"), QStringLiteral("Index1") },
                { windowName, list.objectName(), index1 }, { QStringLiteral("DE"), QStringLiteral("Width") },
                { TextZuDatenbank(s, list.headerText(c)), width });
        } else if (unit.exec(QStringLiteral("UPDATE LabelUebersetzungListView SET Width = ? WHERE FormularName = ? AND "
                                            "ListView = ? AND Index1 = ?"),
                       { width, windowName, list.objectName(), index1 })
            == 0) {
            // A list without header rows (the base rows hold them for a few lists only) gets them
            // now. Without a row the header shows its design text in every language, so every
            // language's column gets that text: the header reads as before, the width is kept.
            QStringList spalten = languages::codes();
            QVariantList werte;
            for (qsizetype i = 0; i < spalten.size(); ++i)
                werte.append(TextZuDatenbank(s, list.headerText(c)));
            spalten.append(QStringLiteral("Width"));
            werte.append(width);
            insertMissing(unit, QStringLiteral("LabelUebersetzungListView"),
                { QStringLiteral("FormularName"), QStringLiteral("ListView"), QStringLiteral("Index1") },
                { windowName, list.objectName(), index1 }, spalten, werte);
        }
    }
    unit.commit();
}

void ListViewSpaltenBeimSchliessen(
    Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& fenster, ui::ListView& list)
{
    try {
        ListViewSpaltenSpeichern(s, db, window, list, false);
    } catch (const std::exception& e) {
        const modLogbuch::Fehler fehler = modLogbuch::Fehler::aus(e);
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        const bool verloren = dbError && dbError->category() == db::ErrorCategory::ConnectionFailed;
        modLogbuch::LogbuchSchreiben(s, db, d, s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("ListViewSpaltenSpeichern aus: ") + fenster,
            QStringLiteral("Fehler beim Speichern der Spaltenbreiten"), fehler.nummer, fehler.beschreibung, s.strAnwender, false,
            verloren ? modLogbuch::kMeldungVerbindungVerloren : 0);
    }
}

} // namespace tarvik::services::modSprache
