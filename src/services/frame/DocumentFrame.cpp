// The maintenance window as a document window: a head opened by its document key with the
// status mark, its lines with the line editor and the totals, the locks by status and the boxes
// stored when they are left.

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/modDatensatzNavigation.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

namespace tarvik::services::frame {

namespace {

// An amount as the document windows show it: "##,##0.00".
QString betragText(const Decimal& value)
{
    return value.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

QString zelle(const Session& s, const QVariant& value)
{
    if (db::values::isNull(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return modSprache::FeldText(s, value, QString(), QString());
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return MaintenanceWindow::datumText(db::values::date(value));
    default:
        if (Decimal::isDecimal(value) || value.typeId() == QMetaType::Double)
            return db::values::decimal(value).toGerman();
        return db::values::text(value);
    }
}

} // namespace

// --- opening and closing -------------------------------------------------------------------------

void MaintenanceWindow::Aufruf(bool bolAnlegen, const DocumentKey& beleg)
{
    Aufruf(bolAnlegen);
    if (m_bolAnlegen || !m_rows || !beleg.isValid())
        return;
    try {
        if (!Datensatzsuchen(beleg)) {
            // No such document among the window's rows (deleted meanwhile): nothing is shown.
            m_zeigtDatensatz = false;
            modDatensatzNavigation::NavigationAnzeigen(*this, false);
            return;
        }
        if (!m_settings.belegart)
            return;
        {
            db::UnitOfWork unit(db());
            m_oeffnung = document::BelegOeffnen(unit, *m_settings.belegart, m_rows->documentKey());
            unit.commit();
        }
        m_geoeffnet = m_rows->documentKey();
        // Shown again as the head now reads (its status), with the locks of the status read.
        m_rows->main().requery();
        DatensatzAnzeigen();
        if (m_oeffnung.schreibgeschuetzt())
            modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), document::kMeldungBelegGesperrt, ui::Icon::Information);
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("Aufruf aus: ") + systemName(), QStringLiteral("Fehler beim Öffnen des Belegs"), e, true);
    }
}

bool MaintenanceWindow::Datensatzsuchen(const DocumentKey& beleg)
{
    if (!m_rows || !m_rows->findDocument(beleg))
        return false;
    DatensatzAnzeigen();
    modDatensatzNavigation::NavigationAnzeigen(*this, false);
    return true;
}

bool MaintenanceWindow::BelegAnzeigen(const DocumentKey& beleg)
{
    if (m_settings.table.isEmpty())
        return false;
    // Create mode reads no rows; the document is found among the rows edit mode reads.
    if (m_bolAnlegen || !m_rows)
        m_rows = std::make_unique<RecordRows>(session(), db(), m_settings, false);
    return Datensatzsuchen(beleg);
}

DocumentKey MaintenanceWindow::belegSchluessel() const
{
    return m_rows && m_zeigtDatensatz ? m_rows->documentKey() : DocumentKey {};
}

qint32 MaintenanceWindow::statusBeimOeffnen() const
{
    if (m_oeffnung.ergebnis != document::Oeffnung::Ergebnis::Fehlt && m_rows && m_rows->documentKey() == m_geoeffnet)
        return m_oeffnung.vorher;
    if (m_settings.statusColumn.isEmpty() || !m_rows || !m_rows->main().hasCurrent())
        return 0;
    return qint32(db::values::integer(m_rows->main().value(m_settings.statusColumn)));
}

void MaintenanceWindow::BelegFreigeben()
{
    if (!m_oeffnung.geoeffnet() || !m_settings.belegart)
        return;
    const document::Oeffnung oeffnung = m_oeffnung;
    m_oeffnung = {};
    try {
        if (!session().objConnection)
            return;
        db::UnitOfWork unit(db());
        document::BelegSchliessen(unit, *m_settings.belegart, m_geoeffnet, oeffnung);
        unit.commit();
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("Form_Unload aus: ") + systemName(), QStringLiteral("Fehler beim Freigeben des Belegs"), e, false);
    }
}

bool MaintenanceWindow::SchreibschutzMelden()
{
    if (!schreibgeschuetzt() || !m_rows || m_rows->documentKey() != m_geoeffnet)
        return false;
    modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), document::kMeldungBelegGesperrt, ui::Icon::Information);
    return true;
}

// --- status locks --------------------------------------------------------------------------------

void MaintenanceWindow::StatusSperren()
{
    if (m_settings.statusLocks.isEmpty())
        return;
    // Free again what the last status locked, except the boxes the mode keeps locked.
    QList<QWidget*> frei = m_statusGesperrt;
    if (!m_bolAnlegen)
        for (QWidget* w : lockedInEditControls())
            frei.removeAll(w);
    modPflichtfelder::FelderSperren(false, frei);
    m_statusGesperrt.clear();
    // The locks follow the status of a document opened for editing; a document entered in
    // this window stays open to its person while the window is in create mode.
    if (!m_zeigtDatensatz || m_bolAnlegen)
        return;
    const qint32 status = statusBeimOeffnen();
    for (const StatusLock& lock : std::as_const(m_settings.statusLocks)) {
        if (status < lock.from || status > lock.to)
            continue;
        for (const QString& name : lock.controls) {
            QList<QWidget*> found = controls(name);
            if (found.isEmpty())
                if (QWidget* w = control(name))
                    found.append(w);
            for (QWidget* w : found)
                if (!m_statusGesperrt.contains(w))
                    m_statusGesperrt.append(w);
        }
    }
    modPflichtfelder::FelderSperren(true, m_statusGesperrt);
}

bool MaintenanceWindow::StatusGesperrt(const FieldBinding& field) const
{
    if (m_statusGesperrt.isEmpty())
        return false;
    if (field.storage == Storage::Option) {
        const QList<QWidget*> options = controls(field.control);
        return !options.isEmpty() && m_statusGesperrt.contains(options.first());
    }
    QWidget* w = control(field.control);
    return w && m_statusGesperrt.contains(w);
}

bool MaintenanceWindow::FunktionGesperrt(const QString& id)
{
    if (m_settings.statusLocks.isEmpty() || !m_zeigtDatensatz)
        return false;
    const qint32 status = statusBeimOeffnen();
    for (const StatusLock& lock : std::as_const(m_settings.statusLocks)) {
        if (status < lock.from || status > lock.to || !lock.functions.contains(id))
            continue;
        if (lock.message != 0)
            modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), lock.message, ui::Icon::Information);
        return true;
    }
    return false;
}

// --- boxes stored when they are left -------------------------------------------------------------

void MaintenanceWindow::BelegVerbinden()
{
    for (const FieldBinding& field : std::as_const(m_settings.fields)) {
        if (!field.saveOnLeave)
            continue;
        if (auto* box = control<ui::TextBase>(field.control))
            connect(box, &ui::TextBase::focusOut, this, [this, column = field.column] {
                for (const FieldBinding& f : std::as_const(m_settings.fields))
                    if (f.saveOnLeave && f.column == column)
                        FeldVerlassen(f);
            });
    }
    if (m_settings.lines && !m_settings.lines->listView.isEmpty()) {
        if (auto* view = control<ui::ListView>(m_settings.lines->listView))
            connect(view, &ui::ListView::rowDoubleClicked, this, [this, view](int row) {
                bool ok = false;
                const qint32 nummer = view->key(row).toInt(&ok);
                if (ok)
                    PositionWaehlen(nummer);
            });
    }
}

void MaintenanceWindow::FeldVerlassen(const FieldBinding& field)
{
    // A head not yet saved takes the text with its first save; a read-only or locked one never.
    if (!m_rows || !m_zeigtDatensatz || !m_rows->main().hasCurrent() || StatusGesperrt(field))
        return;
    if (schreibgeschuetzt() && m_rows->documentKey() == m_geoeffnet)
        return;
    QWidget* w = control(field.control);
    if (!w)
        return;
    bool ok = true;
    const QVariant value = FeldWert(field, w, &ok);
    if (!ok)
        return;
    const QVariant stored = m_rows->main().value(field.column);
    if (db::values::isNull(stored) == db::values::isNull(value) && db::values::text(stored) == db::values::text(value)) {
        StandMerken(w);
        return;
    }
    const SaveOutcome outcome = m_rows->saveColumn(field.column, value);
    if (!outcome.saved())
        ErgebnisMelden(outcome, false);
    else
        StandMerken(w); // stored: closing has nothing left to ask about it
}

// --- lines -----------------------------------------------------------------------------------------

QStringList MaintenanceWindow::PositionZellen(const db::Row& line) const
{
    const LineTable& lt = *m_settings.lines;
    QStringList cells { line.text(lt.numberColumn) };
    for (const ChildList::Column& column : lt.columns) {
        if (!lt.amountHeader.isEmpty() && column.header == lt.amountHeader)
            cells.append(betragText(document::Nettobetrag(m_rows->lineRows()->position(line))));
        else if (column.text)
            cells.append(column.text(line));
        else
            cells.append(zelle(session(), line.value(column.column)));
    }
    return cells;
}

void MaintenanceWindow::PositionenFuellen()
{
    if (!m_settings.lines || !m_rows)
        return;
    const LineTable& lt = *m_settings.lines;
    if (auto* view = control<ui::ListView>(lt.listView)) {
        if (view->columnCount() != lt.columns.size() + 1) {
            view->clearAll();
            view->addColumn(QStringLiteral("Pos:"), 600);
            for (const ChildList::Column& column : lt.columns)
                view->addColumn(column.header, column.widthTwips);
        }
        view->clearItems();
        if (m_zeigtDatensatz && m_rows->main().hasCurrent()) {
            const db::RowSet rows = m_rows->lineRows()->lines(m_rows->lineHeadKey());
            QList<QStringList> cells;
            QStringList keys;
            for (const db::Row r : rows) {
                cells.append(PositionZellen(r));
                keys.append(r.text(lt.numberColumn));
            }
            view->addItems(cells, keys);
        }
    }
    PositionsfelderLeeren();
    SummenZeigen();
}

void MaintenanceWindow::PositionZeigen(qint32 nummer)
{
    auto* view = control<ui::ListView>(m_settings.lines->listView);
    if (!view)
        return;
    const QString key = QString::number(nummer);
    const int row = view->findKey(key);
    const db::RowSet one = m_rows->lineRows()->listed(m_rows->lineHeadKey(), nummer);
    if (one.isEmpty()) {
        if (row >= 0)
            delete view->takeTopLevelItem(row);
        return;
    }
    const QStringList cells = PositionZellen(one.first());
    if (row >= 0) {
        for (int c = 0; c < cells.size(); ++c)
            view->setText(row, c, cells.at(c));
        return;
    }
    // A new line: after the last line with a lower number.
    int at = view->rowCount();
    for (int r = 0; r < view->rowCount(); ++r)
        if (view->key(r).toInt() > nummer) {
            at = r;
            break;
        }
    view->addItem(cells, key);
    if (at != view->rowCount() - 1)
        view->insertTopLevelItem(at, view->takeTopLevelItem(view->rowCount() - 1));
}

void MaintenanceWindow::SummenZeigen()
{
    if (!m_settings.lines || !m_rows)
        return;
    const LineTable& lt = *m_settings.lines;
    const bool shown = m_zeigtDatensatz && m_rows->main().hasCurrent();
    bool allStored = true;
    for (const LineSum& sum : lt.sums)
        allStored = allStored && (!sum.headColumn.isEmpty() || sum.control.isEmpty());
    // The head keeps its totals; sums it does not keep are added up from the lines.
    const LineTotals totals = shown && !allStored ? m_rows->lineRows()->totals(m_rows->lineHeadKey()) : LineTotals {};
    for (const LineSum& sum : lt.sums) {
        auto* box = control<ui::TextBase>(sum.control);
        if (!box)
            continue;
        Decimal value;
        if (shown)
            value = sum.headColumn.isEmpty() ? totals.value(sum.kind) : db::values::decimal(m_rows->main().value(sum.headColumn));
        box->setText(betragText(value));
        StandMerken(box); // a total is shown, never entered
    }
}

void MaintenanceWindow::PositionsfelderLeeren()
{
    m_position = 0;
    m_positionZeile = {};
    if (!m_settings.lines)
        return;
    QList<QWidget*> list;
    for (const FieldBinding& field : m_settings.lines->fields)
        if (field.storage != Storage::Option)
            if (QWidget* w = control(field.control))
                list.append(w);
    modPflichtfelder::FelderLeeren(list);
    PositionsstandMerken();
}

void MaintenanceWindow::PositionWaehlen(qint32 nummer)
{
    if (!m_settings.lines || !m_rows)
        return;
    if (nummer == 0 || !m_rows->main().hasCurrent()) {
        PositionsfelderLeeren();
        return;
    }
    const std::optional<db::TableRow> line = m_rows->lineRows()->line(m_rows->lineHeadKey(), nummer);
    if (!line) {
        PositionZeigen(nummer); // gone meanwhile: the list loses it
        PositionsfelderLeeren();
        return;
    }
    m_position = nummer;
    m_positionZeile = *line;
    for (const FieldBinding& field : m_settings.lines->fields) {
        QWidget* w = field.storage == Storage::Option ? this : control(field.control);
        if (w)
            ZeigeFeld(field, w, line->has(field.column) ? line->value(field.column) : QVariant());
    }
    if (auto* view = control<ui::ListView>(m_settings.lines->listView))
        view->setSelectedRow(view->findKey(QString::number(nummer)));
    PositionsstandMerken();
}

bool MaintenanceWindow::PositionSpeichern()
{
    if (!m_settings.lines || !m_rows)
        return false;
    if (SchreibschutzMelden())
        return false;
    if (modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), mandatoryOf(m_settings.lines->fields)))
        return false;
    const bool neuerBeleg = !m_rows->main().hasCurrent() || !m_zeigtDatensatz;
    if (neuerBeleg && !m_bolAnlegen)
        return false; // edit mode without a document shown: there is no head to add the line to
    if (neuerBeleg && modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), Pflichtfelder()))
        return false;
    if (!PositionPruefen(m_position == 0) || !EingabenLesbar(neuerBeleg))
        return false;

    if (neuerBeleg && !Pruefen(true))
        return false;
    SaveRequest request;
    request.neu = neuerBeleg;
    request.writeMain = neuerBeleg;
    const SaveOutcome outcome = Schreiben(request, [&] {
        if (neuerBeleg) {
            request.typedKey = GetippterSchluessel();
            request.values = Werte(m_settings.fields, true);
            for (const SatelliteTable& sat : std::as_const(m_settings.satellites))
                request.satellites.append(Werte(sat.fields, true));
        }
        LineRequest line;
        line.number = m_position;
        line.asRead = m_positionZeile;
        line.values = Werte(m_settings.lines->fields, m_position == 0);
        request.lines.append(line);
    });
    if (!outcome.saved()) {
        ErgebnisMelden(outcome, m_position == 0);
        return false;
    }
    const qint32 nummer = outcome.lineNumbers.value(0);
    if (neuerBeleg) {
        DatensatzAnzeigen(); // the head with its number, the line list and the totals
    } else {
        PositionZeigen(nummer);
        PositionsfelderLeeren();
        SummenZeigen();
    }
    NachPosition(nummer, false);
    return true;
}

bool MaintenanceWindow::PositionLoeschen()
{
    if (!m_settings.lines || !m_rows || m_position == 0 || !m_zeigtDatensatz)
        return false;
    if (SchreibschutzMelden())
        return false;
    if (!dialogs().question(modLogbuch::Meldung(session(), db(), 17), ui::Icon::Question, ui::kTitle, false))
        return false;
    const qint32 nummer = m_position;
    const SaveOutcome outcome = m_rows->removeLine(nummer);
    if (!outcome.saved()) {
        if (outcome.kind == SaveOutcome::Kind::Refused && outcome.message > 0)
            modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), outcome.message, ui::Icon::Information);
        else
            ErgebnisMelden(outcome, false);
        return false;
    }
    PositionZeigen(nummer);
    PositionsfelderLeeren();
    SummenZeigen();
    NachPosition(nummer, true);
    return true;
}

} // namespace tarvik::services::frame
