// Showing the rows of a maintenance window: the fields of the current row and its satellites,
// the audit boxes, the child lists and the line tables under it.
#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/document/Amounts.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/Schreibschutz.h"
#include "services/modDatenFelder.h"
#include "services/modDatensatzNavigation.h"
#include "services/modFensterdarstellung.h"
#include "services/modFunktionAllgemein.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/modVerarbeitungsstatus.h"
#include "services/search/SearchDialogs.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tarvik::services::frame {

namespace {
// A stored number as the person reads and types it: German decimal comma, no thousands
// separators, no trailing zeros ("0,001", "1000", "19,5"). Shown this way, the number reads
// back as the same value when the row is saved again.
QString zahlText(const QVariant& value, bool ganzzahl)
{
    if (ganzzahl)
        return QString::number(db::values::integer(value));
    return db::values::decimal(value).toGerman();
}
} // namespace

namespace {

// A cell of a child list, as every list writes it (modSprache::ZellText).
QString zellenText(const Session& s, const QVariant& value)
{
    return modSprache::ZellText(s, value);
}

// A field's value by its column's position; a column the row does not have fails as reading it
// by name does.
QVariant wertAn(const db::TableCursor& rows, int position, const QString& column)
{
    return position >= 0 ? rows.valueAt(position) : rows.value(column);
}

} // namespace

// --- showing ---------------------------------------------------------------------------------

void MaintenanceWindow::ZeigeFeld(const FieldBinding& field, QWidget* w, const QVariant& value)
{
    const Session& s = session();
    // Null is settled once, because the kinds of storage show it differently: numbers and dates as
    // empty text, a lookup as no value, an option group not at all.
    const bool isNull = db::values::isNull(value);
    switch (field.storage) {
    case Storage::Text:
        if (auto* box = qobject_cast<ui::TextBase*>(w))
            box->setText(modSprache::FeldText(s, value, QString(), QString()));
        break;
    case Storage::PlainText:
        if (auto* box = qobject_cast<ui::TextBase*>(w))
            box->setText(db::values::text(value));
        break;
    case Storage::Number:
    case Storage::Integer:
        // A null value fails this test even for a currency box and goes on to the next branch,
        // which empties the text; setNumber is reached only with a real number.
        if (auto* box = qobject_cast<ui::TextBox*>(w); box && box->format() == ui::TextFormat::Currency && !isNull)
            box->setNumber(db::values::decimal(value));
        else if (auto* text = qobject_cast<ui::TextBase*>(w)) {
            // An amount is rounded to two places, half away from zero, so 2.345 reads 2,35. Other
            // numbers go through zahlText, which does not cut them to two places.
            if (isNull)
                text->setText(QString());
            else if (field.amount)
                text->setText(db::values::decimal(value).toString(Notation::German, 2, Rounding::HalfAwayFromZero, true));
            else
                text->setText(zahlText(value, field.storage == Storage::Integer));
        }
        break;
    case Storage::Percent:
        // The counterpart of UstAnteil in FeldWert. The column holds the converted share, so it
        // has to be turned back into a percentage here; shown as stored, it would be converted a
        // second time by the next save.
        if (auto* box = qobject_cast<ui::TextBase*>(w))
            box->setText(isNull ? QString() : document::UstProzent(db::values::decimal(value)).toGerman());
        break;
    case Storage::Date:
        // Both branches write the date part alone. A time of day in the column does not reach the
        // box, so a save that reads the box back does not have it either.
        if (auto* box = qobject_cast<ui::TextBox*>(w); box && box->format() == ui::TextFormat::Date)
            box->setText(isNull ? QString() : ui::TextBox::formatDate(db::values::date(value).date()));
        else if (auto* text = qobject_cast<ui::TextBase*>(w)) // a date, also in a box that only shows it
            text->setText(isNull ? QString() : ui::TextBox::formatDate(db::values::date(value).date()));
        break;
    case Storage::DateTime:
        if (auto* box = qobject_cast<ui::TextBase*>(w))
            box->setText(isNull ? QString() : datumText(db::values::date(value)));
        break;
    case Storage::Flag:
        // The box is set to exactly 1 or 0 because FeldWert takes only the value 1 as set.
        if (auto* box = qobject_cast<ui::CheckBox*>(w))
            box->setValue(db::values::boolean(value) ? 1 : 0);
        break;
    case Storage::Lookup:
        if (auto* box = qobject_cast<ui::LookupCombo*>(w))
            box->setValue(isNull ? QVariant() : value);
        break;
    // The group is found from the window by the field's control name, so w is not used; callers
    // pass the window itself just to get past their null check.
    case Storage::Option:
        // an index without an option leaves the options as they are
        if (!isNull)
            ui::setCheckedOption(this, field.control, int(db::values::integer(value, -1)));
        break;
    }
}

// Collects the controls behind the bindings and has modPflichtfelder empty them in one call. A
// binding whose control does not exist is passed over.
void MaintenanceWindow::FelderLeeren(const QList<FieldBinding>& fields)
{
    QList<QWidget*> list;
    for (const FieldBinding& field : fields) {
        if (field.storage == Storage::Option)
            continue; // options keep their state, as they do for a value without an option
        if (QWidget* w = control(field.control))
            list.append(w);
    }
    modPflichtfelder::FelderLeeren(list);
}

void MaintenanceWindow::SatellitenAnzeigen()
{
    for (int i = 0; i < m_settings.satellites.size(); ++i)
        SatellitAnzeigen(i);
}

// Shows one satellite's row, or empties its boxes when the row is missing. The index counts
// m_settings.satellites and the satellites of m_rows alike, so both must keep the same order;
// m_rows must be set.
void MaintenanceWindow::SatellitAnzeigen(int satellite)
{
    const SatelliteTable& sat = m_settings.satellites.at(satellite);
    // Has to be a named local: it covers everything up to the return, while an unnamed temporary
    // would end on this line. The showing methods nest, so DatensatzAnzeigen holds one of its own
    // around this.
    const ZeigtAn anzeigen(m_zeigtAn);
    if (!m_rows->hasSatelliteRow(satellite)) {
        // Emptied: a satellite row missing for this row never shows the row shown before. (A row
        // that is there sets every one of its fields.)
        FelderLeeren(sat.fields);
        // FeldAngezeigt is told of emptied fields too, so what follows from a field's value is
        // also brought up to date when there is no row.
        for (const FieldBinding& field : sat.fields)
            FeldAngezeigt(field);
        return;
    }
    db::TableCursor& rows = m_rows->satellite(satellite);
    // This and the positions below are references into the same entry of m_feldControls, and the
    // second call finds the entry the first one made. No other field list may be looked up while
    // they are in use: a full cache is cleared, which would end both references.
    const std::vector<QWidget*>& controls = feldControls(sat.fields);
    const std::vector<int>& spalten = feldSpalten(sat.fields, rows);
    for (qsizetype i = 0; i < sat.fields.size(); ++i) {
        const FieldBinding& field = sat.fields.at(i);
        QWidget* w = field.storage == Storage::Option ? this : controls[size_t(i)];
        if (w)
            ZeigeFeld(field, w, wertAn(rows, spalten[size_t(i)], field.column));
        FeldAngezeigt(field);
    }
}

// Finds the cache entry of a field list by the address of its data, not by its contents, which
// saves comparing the bindings on each showing. A list that was replaced or changed has another
// address and gets an entry of its own.
MaintenanceWindow::FeldControls& MaintenanceWindow::feldEintrag(const QList<FieldBinding>& fields) const
{
    auto it = std::find_if(m_feldControls.begin(), m_feldControls.end(),
        [&fields](const FeldControls& known) { return known.fields.constData() == fields.constData(); });
    if (it == m_feldControls.end()) {
        // The main row's fields and each satellite's: a few lists. Lists that came in their
        // place are found anew.
        if (m_feldControls.size() >= 32)
            m_feldControls.clear();
        // The entry's copy of the list shares the data with the original and so keeps it alive.
        // The address compared above therefore cannot pass to a different list while the entry
        // exists.
        m_feldControls.push_back({ fields, 0, {}, {}, {} });
        it = m_feldControls.end() - 1;
    }
    return *it;
}

// Resolves the column names of a field list to positions once and reuses them for every further
// row, as long as the cursor keeps the same column list.
const std::vector<int>& MaintenanceWindow::feldSpalten(const QList<FieldBinding>& fields, const db::TableCursor& rows) const
{
    FeldControls& e = feldEintrag(fields);
    const QStringList& columns = rows.columns();
    // Columns are compared by address and size; the copy kept in the entry holds that address. The
    // last test covers a new entry, whose positions are still to be filled.
    if (e.spaltenVon.constData() != columns.constData() || e.spaltenVon.size() != columns.size()
        || e.spalten.size() != size_t(fields.size())) {
        e.spaltenVon = columns;
        e.spalten.clear();
        // One position per field, in the fields' order, since the callers use one index for
        // fields, controls and positions. A negative position stays in its place and makes wertAn
        // read by name.
        for (const FieldBinding& field : fields)
            e.spalten.push_back(rows.position(field.column));
    }
    return e.spalten;
}

// Looks up the controls of a field list by name and reuses them until indexVersion changes, so
// that no pointer found under an older index is handed out.
const std::vector<QWidget*>& MaintenanceWindow::feldControls(const QList<FieldBinding>& fields) const
{
    const quint64 stand = indexVersion();
    FeldControls* it = &feldEintrag(fields);
    // The size test is needed beside the version: a new entry starts with version 0 and no
    // controls, and would pass as current if the index were at 0 too.
    if (it->stand != stand || it->controls.size() != size_t(fields.size())) {
        it->fields = fields;
        it->controls.clear();
        // A control that is not found is kept as null rather than left out, or the later ones
        // would move up to the wrong field.
        for (const FieldBinding& field : fields)
            it->controls.push_back(control(field.control));
        it->stand = stand;
    }
    return it->controls;
}

void MaintenanceWindow::AnzeigeFehler(const std::exception& e)
{
    QString eintrag = m_settings.displayLogEntry;
    // the key of the row shown, where the window names it in its rows
    if (m_settings.logEntryWithKey && m_zeigtDatensatz && m_rows && m_rows->main().hasCurrent())
        eintrag += db::values::text(m_rows->main().value(m_settings.key.column));
    Fehler(m_settings.displayLogFunction + m_settings.logJoin + systemName(), eintrag, e, true);
}

// Shows the current row in a fixed order: read satellites and child lists, fill the boxes, apply
// the locks and rules, remember the state, and last report a read error held back until then.
void MaintenanceWindow::DatensatzAnzeigen()
{
    if (!m_rows)
        return;
    const ZeigtAn anzeigen(m_zeigtAn);
    // A satellite that cannot be read is shown empty, with those after it; the error is
    // reported once the rest is shown.
    std::exception_ptr lesefehler;
    try {
        m_rows->readSatellites();
    } catch (const std::exception&) {
        lesefehler = std::current_exception();
    }
    // The child lists' rows are read right after the row and its satellites, before anything is
    // shown: the statements then follow each other while the server is still at work, and the
    // showing runs after them in one go.
    const Kinderzeilen kinder = KinderlistenLesen(m_rows->main().hasCurrent());
    const auto fehlerMelden = [this, &lesefehler] {
        if (!lesefehler)
            return;
        // Thrown again only to get the stored exception back as an object that AnzeigeFehler can
        // take.
        try {
            std::rethrow_exception(lesefehler);
        } catch (const std::exception& e) {
            AnzeigeFehler(e);
        }
    };
    // Without a current row the child lists are emptied, as KinderlistenLesen returned a blank
    // entry for each. The flag is cleared first: a save of a change then fails as having no
    // current record, and AnzeigeFehler adds no key to its entry.
    if (!m_rows->main().hasCurrent()) {
        m_zeigtDatensatz = false;
        SatellitenAnzeigen();
        KinderlistenZeigen(kinder);
        StandMerken();
        fehlerMelden();
        return;
    }
    HauptzeileAnzeigen();
    SatellitenAnzeigen();
    m_zeigtDatensatz = true;
    KinderlistenZeigen(kinder);
    StatusSperren();
    headRules();
    NachAnzeigen();
    SchreibschutzSperren(*this);
    // Runs after the locks, headRules and NachAnzeigen, so that whatever they set in the boxes is
    // already there when the state is remembered. GespeichertesAnzeigen keeps the same order.
    StandMerken();
    fehlerMelden();
}

// Fills the key, the bound fields, the lock boxes and the audit boxes from the main row. It tests
// neither m_rows nor the current row; callers make sure of both.
void MaintenanceWindow::HauptzeileAnzeigen()
{
    const ZeigtAn anzeigen(m_zeigtAn);
    const Session& s = session();
    db::TableCursor& row = m_rows->main();

    if (!m_settings.key.control.isEmpty()) {
        // The combo is tried first because a LookupCombo is a TextBase as well. The other way
        // round it would get only a text, and GetippterSchluessel, which wants its bound value,
        // would find none chosen.
        if (auto* combo = control<ui::LookupCombo>(m_settings.key.control))
            combo->setValue(row.value(m_settings.key.column));
        else if (auto* box = control<ui::TextBase>(m_settings.key.control))
            box->setText(db::values::text(row.value(m_settings.key.column)));
    }
    const std::vector<QWidget*>& controls = feldControls(m_settings.fields);
    const std::vector<int>& spalten = feldSpalten(m_settings.fields, row);
    for (qsizetype i = 0; i < m_settings.fields.size(); ++i) {
        const FieldBinding& field = m_settings.fields.at(i);
        // Only the pair of key column and key control is skipped, as it was filled above. A second
        // box bound to the key column is still filled here.
        if (field.column.compare(m_settings.key.column, Qt::CaseInsensitive) == 0 && field.control == m_settings.key.control)
            continue;
        QWidget* w = field.storage == Storage::Option ? this : controls[size_t(i)];
        if (w)
            ZeigeFeld(field, w, wertAn(row, spalten[size_t(i)], field.column));
        FeldAngezeigt(field);
    }
    // The same two columns that DatenAnlegenBearbeiten adds to the values of a save; they are not
    // part of the field bindings, so a change here needs its match there.
    if (!m_settings.lockBox.isEmpty()) {
        if (auto* box = control<ui::CheckBox>(m_settings.lockBox))
            box->setValue(db::values::boolean(row.value(QStringLiteral("SperreJN"))) ? 1 : 0);
        if (auto* date = control<ui::TextBase>(m_settings.lockDate))
            date->setText(datumText(db::values::date(row.value(QStringLiteral("DatumSperre")))));
    }
    // Without this setting none of the audit columns is asked for, because reading a column the
    // row does not have fails.
    if (m_settings.auditColumns) {
        const auto setStatus = [this](int index, const QString& text) {
            if (auto* box = control<ui::TextBase>(ui::controlName(QStringLiteral("txtStatus"), index)))
                box->setText(text);
        };
        const auto user = [&](const QString& column) -> QString {
            const QVariant v = row.value(column);
            return m_settings.auditConverted ? modSprache::FeldText(s, v, QString(), QString()) : db::values::text(v);
        };
        if (m_settings.auditShown) {
            setStatus(0, datumText(db::values::date(row.value(QStringLiteral("DatumAnlage")))));
            setStatus(1, datumText(db::values::date(row.value(QStringLiteral("DatumAenderung")))));
            setStatus(2, user(QStringLiteral("Anwender")));
            setStatus(3, user(QStringLiteral("AenderungsAnwender")));
        }
        if (m_settings.changeReasons) {
            // A null counts as 0, which means no reason: the box is emptied and no text is looked
            // up.
            const qint64 grund = db::values::integer(row.value(QStringLiteral("AenderungsgrundID")), 0);
            setStatus(4,
                grund == 0 ? QString()
                           : modSprache::FeldText(
                               s, modFunktionAllgemein::AenderungsgrundText(s, db(), qint32(grund)), QString(), QString()));
        }
    }
}

// Reads and shows the child lists in one step for the row shown. It goes by m_zeigtDatensatz, so a
// caller must set that first, as GespeichertesAnzeigen does.
void MaintenanceWindow::KinderlistenFuellen()
{
    if (!m_rows)
        return;
    KinderlistenZeigen(KinderlistenLesen(m_zeigtDatensatz));
}

// Only reads, so that the showing can follow later. The flag is a parameter because
// DatensatzAnzeigen calls this before it has updated m_zeigtDatensatz.
MaintenanceWindow::Kinderzeilen MaintenanceWindow::KinderlistenLesen(bool zeigtDatensatz) const
{
    Kinderzeilen zeilen;
    if (!m_rows)
        return zeilen;
    zeilen.listen.reserve(size_t(m_settings.childLists.size()));
    for (const ChildList& list : std::as_const(m_settings.childLists)) {
        // A list without a row or without its view still gets a blank entry, which keeps the
        // entries in step with m_settings.childLists.
        if (!zeigtDatensatz || !control<ui::ListView>(list.listView)) {
            zeilen.listen.emplace_back();
            continue;
        }
        try {
            zeilen.listen.push_back(m_rows->childRows(list));
        } catch (...) {
            // The error is kept and reading stops. If the second of three lists fails, one entry
            // is left, and its count tells KinderlistenZeigen where to raise the error.
            zeilen.fehler = std::current_exception();
            break;
        }
    }
    return zeilen;
}

// Takes the cell's text from the first source the column has: a function of the whole row, the
// status text, a function of the value, the entry of a combo, and otherwise the plain value.
QString MaintenanceWindow::Spaltenzelle(const ChildList::Column& column, const db::Row& row) const
{
    // Comes before the value is read, so a column made from the whole row needs no column name of
    // its own.
    if (column.text)
        return column.text(row);
    const QVariant value = row.value(column.column);
    if (!column.statusModule.isEmpty())
        return modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
            session(), db(), column.statusModule, qint32(db::values::integer(value, 0)));
    if (column.valueText)
        return column.valueText(value);
    // A value that the combo has no text for falls through and is shown as it is stored.
    if (!column.combo.isEmpty()) {
        const ui::LookupCombo* box = control<ui::LookupCombo>(column.combo);
        const QString name = box ? box->displayTextOf(value) : QString();
        if (!name.isEmpty())
            return name;
    }
    return zellenText(session(), value);
}

// Puts the rows read before into the views, then fills the line tables. Headers are made on the
// first showing and kept afterwards.
void MaintenanceWindow::KinderlistenZeigen(const Kinderzeilen& zeilen)
{
    if (!m_rows)
        return;
    for (qsizetype i = 0; i < m_settings.childLists.size(); ++i) {
        const ChildList& list = m_settings.childLists.at(i);
        auto* view = control<ui::ListView>(list.listView);
        if (!view)
            continue;
        if (view->columnCount() == 0 || view->headerItem()->text(0).isEmpty()) {
            view->clearAll();
            for (const ChildList::Column& column : list.columns)
                view->addColumn(column.header, column.widthTwips, column.column);
            // made after the window was translated: its header rows (texts, kept widths) now
            modSprache::ListViewUebersetzen(session(), db(), *this, *view, session().strSprache);
        }
        // Cleared before the rows are looked at, so a list that could not be read does not keep
        // the entries of the row shown before.
        view->clearItems();
        // The first list beyond those read is where the kept error is thrown. The lists before it
        // are filled by then; the later ones and the line tables are not reached.
        if (size_t(i) >= zeilen.listen.size()) {
            if (zeilen.fehler)
                std::rethrow_exception(zeilen.fehler);
            continue;
        }
        for (const db::Row r : zeilen.listen[size_t(i)]) {
            QStringList cells;
            for (const ChildList::Column& column : list.columns)
                cells.append(Spaltenzelle(column, r));
            view->addItem(cells, list.keyColumn.isEmpty() ? QString() : r.text(list.keyColumn));
        }
    }
    // Only tables without a head table are filled here; one with a headTable of 0 or more depends
    // on another line table and is passed over.
    for (int table = 0; table < m_settings.lineTables.size(); ++table)
        if (m_settings.lineTables.at(table).headTable < 0)
            fillLines(table);
}

} // namespace tarvik::services::frame
