#include "services/frame/MaintenanceWindow.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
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

const QString kMandant = QStringLiteral("Mandant");

QVariant leer(Empty empty)
{
    switch (empty) {
    case Empty::EmptyText:
        return QVariant(QStringLiteral(""));
    case Empty::Zero:
        return QVariant(qint64(0));
    case Empty::One:
        return QVariant(qint64(1));
    case Empty::Null:
        break;
    }
    return QVariant();
}

// A key or bound value typed or chosen as text: a whole number in its plain spelling is passed
// as a number, anything else ("00123", "L100") as the text it is.
QVariant schluesselWert(const QString& text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok && QString::number(number) == text)
        return number;
    return text;
}

// A cell of a child list: texts as the database keeps them converted, decimal numbers as the
// lists show them ("1.234,5"), dates as the windows show them.
QString zellenText(const Session& s, const QVariant& value)
{
    if (db::values::isNull(value))
        return {};
    if (Decimal::isDecimal(value))
        return modSprache::ZahlText(value);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return modSprache::ZahlText(value);
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return MaintenanceWindow::datumText(db::values::date(value));
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return modSprache::FeldText(s, value, QString(), QString());
    default:
        return db::values::text(value);
    }
}

} // namespace

QList<FunctionEntry> standardFunctions(int editKind, bool captionsInCreate)
{
    QList<FunctionEntry> table;
    const auto add = [&table](int kind, const char* id, Action action) {
        FunctionEntry e;
        e.kind = kind;
        e.id = QString::fromLatin1(id);
        e.action = action;
        table.append(e);
    };
    add(1, "1", Action::Save);
    add(1, "2", Action::MarkMandatory);
    add(1, "3", Action::Documentation);
    if (captionsInCreate)
        add(1, "4", Action::CaptureCaptions);
    QList<int> editKinds { 2, 36 };
    if (!editKinds.contains(editKind))
        editKinds.append(editKind);
    for (int kind : editKinds) {
        add(kind, "1", Action::Save);
        add(kind, "2", Action::Delete);
        add(kind, "3", Action::MarkMandatory);
        add(kind, "4", Action::Documentation);
        if (kind == 2)
            add(kind, "5", Action::Search);
    }
    return table;
}

MaintenanceWindow::MaintenanceWindow(const QString& systemName, Session& session, ui::Dialogs& dialogs, SearchDialogs& search,
    Dokumentation dokumentation, QWidget* parent)
    : ui::WorkingWindow(systemName, session, dialogs, parent)
    , m_search(search)
    , m_dokumentation(std::move(dokumentation))
{
}

MaintenanceWindow::~MaintenanceWindow()
{
    BelegFreigeben();
    // The controls are destroyed after this window's members; a box that loses the focus on the
    // way must no longer reach the window's checks.
    for (ui::TextBase* box : findChildren<ui::TextBase*>())
        box->disconnect(this);
}

db::Database& MaintenanceWindow::db() const
{
    if (!session().objConnection)
        throw db::DbError(db::ErrorCategory::ConnectionFailed, QStringLiteral("There is no open database connection."));
    return *session().objConnection;
}

QString MaintenanceWindow::datumText(const QDateTime& value)
{
    return value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
}

QDateTime MaintenanceWindow::datumAusText(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    static const char* formats[] = { "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "d.M.yyyy H:mm:ss", "d.M.yyyy H:mm",
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm" };
    for (const char* format : formats) {
        const QDateTime value = QDateTime::fromString(t, QString::fromLatin1(format));
        if (value.isValid()) {
            if (ok)
                *ok = true;
            return value;
        }
    }
    QDate date = ui::TextBox::parseDate(t);
    if (!date.isValid())
        date = QDate::fromString(t, Qt::ISODate);
    if (ok)
        *ok = date.isValid();
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// --- opening -------------------------------------------------------------------------------

void MaintenanceWindow::verbinden()
{
    if (m_verbunden)
        return;
    m_verbunden = true;
    if (auto* button = control<ui::CommandButton>(QStringLiteral("cmdAusfuehren")))
        connect(button, &QPushButton::clicked, this, [this] { Ausfuehren(); });
    for (int i = 0; i < 4; ++i) {
        if (auto* button = control<ui::CommandButton>(ui::controlName(QStringLiteral("cmdNav"), i)))
            connect(button, &ui::CommandButton::clickedIndex, this, [this](int index) { Navigieren(index); });
    }
    if (!m_settings.lockBox.isEmpty()) {
        if (auto* box = control<ui::CheckBox>(m_settings.lockBox))
            connect(box, &QCheckBox::clicked, this, [this] { SperreGeklickt(); });
    }
    TextlaengenSetzen();
    QList<const FieldBinding*> zahlen;
    for (const FieldBinding& field : std::as_const(m_settings.fields))
        zahlen.append(&field);
    for (const SatelliteTable& sat : std::as_const(m_settings.satellites))
        for (const FieldBinding& field : sat.fields)
            zahlen.append(&field);
    for (const FieldBinding* f : std::as_const(zahlen)) {
        const FieldBinding& field = *f;
        if (!field.numberCheck)
            continue;
        if (auto* box = control<ui::TextBase>(field.control)) {
            const bool ganzzahl = field.storage == Storage::Integer; // as the save reads it
            connect(box, &ui::TextBase::focusOut, this, [this, box, ganzzahl] {
                try {
                    modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *box, ganzzahl);
                } catch (const std::exception& e) {
                    Fehler(QStringLiteral("ZahlPruefen aus: ") + systemName(), QStringLiteral("Fehler bei der Zahlprüfung"), e,
                        true);
                }
            });
        }
    }
    BelegVerbinden();
    connectLineTables();
}

void MaintenanceWindow::TextlaengenSetzen()
{
    // A text box takes no more than its column holds (a shorter limit of the window's own stays).
    const auto begrenzen = [this](const QString& table, const QList<FieldBinding>& fields) {
        for (const FieldBinding& field : fields) {
            if (field.storage != Storage::Text && field.storage != Storage::PlainText)
                continue;
            auto* box = control<ui::TextBox>(field.control);
            if (!box)
                continue;
            const int length = db().columnLength(table, field.column);
            if (length > 0 && (box->maxLength() == 0 || box->maxLength() > length))
                box->setMaxLength(length);
        }
    };
    begrenzen(m_settings.table, m_settings.fields);
    for (const SatelliteTable& sat : std::as_const(m_settings.satellites))
        begrenzen(sat.table, sat.fields);
    for (const LineTable& lines : std::as_const(m_settings.lineTables))
        begrenzen(lines.table, lines.fields);
    const KeyBinding& key = m_settings.key;
    if (key.mode != KeyBinding::Mode::Fields && key.text && !key.control.isEmpty()) {
        FieldBinding schluessel { key.control, key.column, Storage::PlainText };
        begrenzen(m_settings.table, { schluessel });
    }
}

void MaintenanceWindow::Aufruf(bool bolAnlegen)
{
    try {
        hide();
        if (!m_settings.createMode)
            bolAnlegen = false;
        BelegFreigeben();
        m_bolAnlegen = bolAnlegen;
        m_zeigtDatensatz = false;
        m_position = 0;
        m_positionZeile = {};
        m_lineEditors.clear();
        m_funktionen = m_settings.functions.isEmpty() ? standardFunctions(m_settings.editKind, m_settings.captionsInCreate)
                                                      : m_settings.functions;
        verbinden();
        Session& s = session();
        setWindowTitle(modSprache::FormularTitel(s, db(), systemName()));
        intFunktionsbox = bolAnlegen ? m_settings.createKind : m_settings.editKind;
        modFensterdarstellung::FensterZentrieren(s, *this, true);
        modSprache::FormularUebersetzen(s, db(), *this, s.strSprache);
        KomboboxenFuellen(bolAnlegen);
        TabelleOeffnen(bolAnlegen);
        NachTabelleOeffnen(bolAnlegen);
        modFunktionAllgemein::FunktionsboxFuellen(s, db(), *this, intFunktionsbox);
        FelderSperrenNachModus();
        NachOeffnen(bolAnlegen);
        StandMerken();
        show();
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("Aufruf aus: ") + systemName(), QStringLiteral("Fehler beim Öffnen des Fensters"), e, true);
    }
}

void MaintenanceWindow::TabelleOeffnen(bool bolAnlegen)
{
    if (m_settings.table.isEmpty()) {
        // a list or wizard window: no rows of its own to walk
        m_rows.reset();
        modDatensatzNavigation::NavigationAnzeigen(*this, false);
        return;
    }
    m_rows = std::make_unique<RecordRows>(session(), db(), m_settings, bolAnlegen);

    if (bolAnlegen) {
        modDatenFelder::DatenfelderLeeren(*this);
        modDatensatzNavigation::NavigationAnzeigen(*this, false);
        KinderlistenFuellen();
        return;
    }
    modDatensatzNavigation::NavigationAnzeigen(*this, true);
    for (int i = 0; i < 4; ++i) {
        if (QWidget* button = control(ui::controlName(QStringLiteral("cmdNav"), i)))
            button->setEnabled(i >= 2);
    }
    if (m_rows->main().moveFirst())
        DatensatzAnzeigen();
    else
        KinderlistenFuellen();
}

void MaintenanceWindow::addTabPage(TabPage* page)
{
    auto* tabs = control<ui::TabControl>(m_settings.tabControl);
    if (!tabs)
        throw std::logic_error("addTabPage: the window declares no tab control of that name.");
    page->setupUi();
    page->retranslateUi();
    tabs->addTab(page, page->caption());
    m_tabPages.append(page);
}

int MaintenanceWindow::aktuellerTab() const
{
    if (m_settings.tabControl.isEmpty())
        return 0;
    auto* tabs = control<ui::TabControl>(m_settings.tabControl);
    return tabs ? tabs->currentIndex() : 0;
}

int MaintenanceWindow::SatellitDesTabs(int tab) const
{
    for (int i = 0; i < m_settings.satellites.size(); ++i)
        if (m_settings.satellites.at(i).tab == tab && tab >= 0)
            return i;
    return -1;
}

QList<const FieldBinding*> MaintenanceWindow::alleFelder() const
{
    QList<const FieldBinding*> list;
    for (const FieldBinding& field : m_settings.fields)
        list.append(&field);
    for (const SatelliteTable& sat : m_settings.satellites)
        for (const FieldBinding& field : sat.fields)
            list.append(&field);
    if (m_settings.lines)
        for (const FieldBinding& field : m_settings.lines->fields)
            list.append(&field);
    return list;
}

QList<QWidget*> MaintenanceWindow::lockedInEditControls() const
{
    QList<QWidget*> list;
    for (const FieldBinding* f : alleFelder()) {
        const FieldBinding& field = *f;
        if (!field.lockedInEdit)
            continue;
        if (field.storage == Storage::Option)
            list.append(controls(field.control));
        else if (QWidget* w = control(field.control))
            list.append(w);
    }
    if (m_settings.key.mode == KeyBinding::Mode::Typed && !m_settings.key.control.isEmpty()) {
        if (QWidget* w = control(m_settings.key.control); w && !list.contains(w))
            list.append(w);
    }
    return list;
}

void MaintenanceWindow::FelderSperrenNachModus()
{
    const QList<QWidget*> list = lockedInEditControls();
    if (!list.isEmpty())
        modPflichtfelder::FelderSperren(!m_bolAnlegen, list);
}

bool MaintenanceWindow::Datensatzsuchen(const QVariant& id)
{
    if (!m_rows)
        return false;
    if (!m_rows->main().find(m_settings.key.column, id, false)) {
        m_zeigtDatensatz = false;
        m_rows->readSatellites();
        return false;
    }
    DatensatzAnzeigen();
    modDatensatzNavigation::NavigationAnzeigen(*this, false);
    return true;
}

// --- showing ---------------------------------------------------------------------------------

void MaintenanceWindow::ZeigeFeld(const FieldBinding& field, QWidget* w, const QVariant& value)
{
    const Session& s = session();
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
        if (auto* box = qobject_cast<ui::TextBox*>(w); box && box->format() == ui::TextFormat::Currency && !isNull)
            box->setNumber(db::values::decimal(value));
        else if (auto* text = qobject_cast<ui::TextBase*>(w)) {
            if (isNull)
                text->setText(QString());
            else if (field.amount)
                text->setText(db::values::decimal(value).toString(Notation::German, 2, Rounding::HalfAwayFromZero, true));
            else
                text->setText(zahlText(value, field.storage == Storage::Integer));
        }
        break;
    case Storage::Date:
        if (auto* box = qobject_cast<ui::TextBox*>(w); box && box->format() == ui::TextFormat::Date)
            box->setText(isNull ? QString() : ui::TextBox::formatDate(db::values::date(value).date()));
        else if (auto* text = qobject_cast<ui::TextBase*>(w))
            text->setText(isNull ? QString() : datumText(db::values::date(value)));
        break;
    case Storage::DateTime:
        if (auto* box = qobject_cast<ui::TextBase*>(w))
            box->setText(isNull ? QString() : datumText(db::values::date(value)));
        break;
    case Storage::Flag:
        if (auto* box = qobject_cast<ui::CheckBox*>(w))
            box->setValue(db::values::boolean(value) ? 1 : 0);
        break;
    case Storage::Lookup:
        if (auto* box = qobject_cast<ui::LookupCombo*>(w))
            box->setValue(isNull ? QVariant() : value);
        break;
    case Storage::Option:
        // an index without an option leaves the options as they are
        if (!isNull)
            ui::setCheckedOption(this, field.control, int(db::values::integer(value, -1)));
        break;
    }
}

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

void MaintenanceWindow::SatellitAnzeigen(int satellite)
{
    const SatelliteTable& sat = m_settings.satellites.at(satellite);
    const ZeigtAn anzeigen(m_zeigtAn);
    if (!m_rows->hasSatelliteRow(satellite)) {
        // Emptied: a satellite row missing for this row never shows the row shown before. (A row
        // that is there sets every one of its fields.)
        FelderLeeren(sat.fields);
        for (const FieldBinding& field : sat.fields)
            FeldAngezeigt(field);
        return;
    }
    db::TableCursor& rows = m_rows->satellite(satellite);
    for (const FieldBinding& field : sat.fields) {
        QWidget* w = field.storage == Storage::Option ? this : control(field.control);
        if (w)
            ZeigeFeld(field, w, rows.value(field.column));
        FeldAngezeigt(field);
    }
}

void MaintenanceWindow::AnzeigeFehler(const std::exception& e)
{
    Fehler(QStringLiteral("DatenAnzeigen aus: ") + systemName(), QStringLiteral("Fehler beim Anzeigen der Daten"), e, true);
}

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
    const auto fehlerMelden = [this, &lesefehler] {
        if (!lesefehler)
            return;
        try {
            std::rethrow_exception(lesefehler);
        } catch (const std::exception& e) {
            AnzeigeFehler(e);
        }
    };
    if (!m_rows->main().hasCurrent()) {
        m_zeigtDatensatz = false;
        SatellitenAnzeigen();
        KinderlistenFuellen();
        StandMerken();
        fehlerMelden();
        return;
    }
    HauptzeileAnzeigen();
    SatellitenAnzeigen();
    m_zeigtDatensatz = true;
    KinderlistenFuellen();
    StatusSperren();
    NachAnzeigen();
    StandMerken();
    fehlerMelden();
}

void MaintenanceWindow::HauptzeileAnzeigen()
{
    const ZeigtAn anzeigen(m_zeigtAn);
    const Session& s = session();
    db::TableCursor& row = m_rows->main();

    if (!m_settings.key.control.isEmpty()) {
        if (auto* combo = control<ui::LookupCombo>(m_settings.key.control))
            combo->setValue(row.value(m_settings.key.column));
        else if (auto* box = control<ui::TextBase>(m_settings.key.control))
            box->setText(db::values::text(row.value(m_settings.key.column)));
    }
    for (const FieldBinding& field : std::as_const(m_settings.fields)) {
        if (field.column.compare(m_settings.key.column, Qt::CaseInsensitive) == 0 && field.control == m_settings.key.control)
            continue;
        QWidget* w = field.storage == Storage::Option ? this : control(field.control);
        if (w)
            ZeigeFeld(field, w, row.value(field.column));
        FeldAngezeigt(field);
    }
    if (!m_settings.lockBox.isEmpty()) {
        if (auto* box = control<ui::CheckBox>(m_settings.lockBox))
            box->setValue(db::values::boolean(row.value(QStringLiteral("SperreJN"))) ? 1 : 0);
        if (auto* date = control<ui::TextBase>(m_settings.lockDate))
            date->setText(datumText(db::values::date(row.value(QStringLiteral("DatumSperre")))));
    }
    if (m_settings.auditColumns) {
        const auto setStatus = [this](int index, const QString& text) {
            if (auto* box = control<ui::TextBase>(ui::controlName(QStringLiteral("txtStatus"), index)))
                box->setText(text);
        };
        const auto user = [&](const QString& column) -> QString {
            const QVariant v = row.value(column);
            return m_settings.auditConverted ? modSprache::FeldText(s, v, QString(), QString()) : db::values::text(v);
        };
        setStatus(0, datumText(db::values::date(row.value(QStringLiteral("DatumAnlage")))));
        setStatus(1, datumText(db::values::date(row.value(QStringLiteral("DatumAenderung")))));
        setStatus(2, user(QStringLiteral("Anwender")));
        setStatus(3, user(QStringLiteral("AenderungsAnwender")));
        if (m_settings.changeReasons) {
            const qint64 grund = db::values::integer(row.value(QStringLiteral("AenderungsgrundID")), 0);
            setStatus(4,
                grund == 0 ? QString()
                           : modSprache::FeldText(
                               s, modFunktionAllgemein::AenderungsgrundText(s, db(), qint32(grund)), QString(), QString()));
        }
    }
}

void MaintenanceWindow::KinderlistenFuellen()
{
    if (!m_rows)
        return;
    for (const ChildList& list : std::as_const(m_settings.childLists)) {
        auto* view = control<ui::ListView>(list.listView);
        if (!view)
            continue;
        if (view->columnCount() == 0 || view->headerItem()->text(0).isEmpty()) {
            view->clearAll();
            for (const ChildList::Column& column : list.columns)
                view->addColumn(column.header, column.widthTwips);
        }
        view->clearItems();
        const db::RowSet rs = m_zeigtDatensatz ? m_rows->childRows(list) : db::RowSet {};
        for (const db::Row r : rs) {
            QStringList cells;
            for (const ChildList::Column& column : list.columns)
                cells.append(column.text ? column.text(r) : zellenText(session(), r.value(column.column)));
            view->addItem(cells, list.keyColumn.isEmpty() ? QString() : r.text(list.keyColumn));
        }
    }
    PositionenFuellen();
    for (int table = 0; table < m_settings.lineTables.size(); ++table)
        if (m_settings.lineTables.at(table).headTable < 0)
            fillLines(table);
}

// --- function box ------------------------------------------------------------------------------

void MaintenanceWindow::Ausfuehren()
{
    auto* box = control<ui::LookupCombo>(QStringLiteral("cmbFunktion"));
    if (!box || !box->hasValue())
        return;
    Ausfuehren(box->value());
}

const FunctionEntry* MaintenanceWindow::Funktion(const QString& id) const
{
    const int tab = aktuellerTab();
    // An entry for the tab in front goes before one for every tab.
    const FunctionEntry* any = nullptr;
    for (const FunctionEntry& e : m_funktionen) {
        if (e.kind != intFunktionsbox || e.id != id)
            continue;
        if (e.tab == tab)
            return &e;
        if (e.tab < 0 && !any)
            any = &e;
    }
    return any;
}

bool MaintenanceWindow::Ausfuehren(const QString& id)
{
    ui::BusyCursor busy;
    try {
        if (FunktionGesperrt(id))
            return true;
        if (EigeneFunktion(id))
            return true;
        const FunctionEntry* entry = Funktion(id);
        if (!entry)
            return false;
        switch (entry->action) {
        case Action::Save:
            Speichern();
            break;
        case Action::SaveTab: {
            const int tab = aktuellerTab();
            if (!modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), PflichtfelderTab(tab)))
                DatenAnlegenBearbeiten(m_bolAnlegen, tab);
            break;
        }
        case Action::MarkMandatory:
            modPflichtfelder::PflichtfelderMarkieren(true, Pflichtfelder());
            break;
        case Action::Documentation:
            Dokumentieren();
            break;
        case Action::CaptureCaptions:
            modSprache::BeschriftungenErfassen(session(), db(), dialogs(), *this);
            break;
        case Action::Delete: {
            const int satellite = SatellitDesTabs(aktuellerTab());
            if (satellite >= 0)
                TabLoeschen(satellite);
            else
                Loeschen();
            break;
        }
        case Action::Search:
            Suchen();
            break;
        case Action::Custom:
            if (entry->custom)
                entry->custom();
            break;
        case Action::SaveLine:
            if (const int table = lineTableOfTab(); table >= 0)
                saveLine(table);
            else
                PositionSpeichern();
            break;
        case Action::DeleteLine:
            if (const int table = lineTableOfTab(); table >= 0)
                deleteLine(table);
            else
                PositionLoeschen();
            break;
        }
        return true;
    } catch (const std::exception& e) {
        Fehler(
            QStringLiteral("cmdAusfuehren_Click aus: ") + systemName(), QStringLiteral("Fehler bei der Funktion ") + id, e, true);
        return true;
    }
}

QList<QWidget*> MaintenanceWindow::mandatoryOf(const QList<FieldBinding>& fields) const
{
    QList<QWidget*> list;
    for (const FieldBinding& field : fields) {
        if (!field.mandatory)
            continue;
        if (QWidget* w = control(field.control))
            list.append(w);
    }
    return list;
}

QList<QWidget*> MaintenanceWindow::Pflichtfelder() const
{
    QList<QWidget*> list = mandatoryOf(m_settings.fields);
    for (const SatelliteTable& sat : m_settings.satellites)
        list.append(mandatoryOf(sat.fields));
    return list;
}

QList<QWidget*> MaintenanceWindow::PflichtfelderTab(int tab) const
{
    const int satellite = SatellitDesTabs(tab);
    return satellite >= 0 ? mandatoryOf(m_settings.satellites.at(satellite).fields) : mandatoryOf(m_settings.fields);
}

void MaintenanceWindow::SatellitFehlt(db::UnitOfWork&, int satellite, db::TableCursor&, db::TableCursor&)
{
    throw std::logic_error(QStringLiteral("The window has no rule for a missing row of %1.")
                               .arg(m_settings.satellites.value(satellite).table)
                               .toStdString());
}

void MaintenanceWindow::Dokumentieren()
{
    bool geschrieben = false;
    try {
        geschrieben = m_dokumentation && m_dokumentation(*this, DokumentationsText());
    } catch (const std::exception&) {
        geschrieben = false;
    }
    if (!geschrieben)
        modLogbuch::MeldungAnzeigen(
            session(), db(), dialogs(), 9, m_settings.documentationFailureWarning ? ui::Icon::Warning : ui::Icon::Critical);
    else if (!m_bolAnlegen || m_settings.documentationConfirmedInCreate)
        modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 10, ui::Icon::Information);
}

// --- navigation, search, lock, delete ---------------------------------------------------------

void MaintenanceWindow::Navigieren(int richtung)
{
    if (!m_rows)
        return;
    try {
        modDatensatzNavigation::DatensatzBlaettern(*this, richtung, m_rows->main());
        DatensatzAnzeigen();
    } catch (const db::DbError& e) {
        if (e.category() != db::ErrorCategory::NoCurrentRecord)
            modDatensatzNavigation::NavigationsfehlerAnzeigen(dialogs());
    } catch (const std::exception&) {
        modDatensatzNavigation::NavigationsfehlerAnzeigen(dialogs());
    }
}

void MaintenanceWindow::ErstesFeldFokussieren()
{
    const QString sperrdatum = m_settings.lockBox.isEmpty() ? QString() : m_settings.lockDate;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        const QString name = w->objectName();
        if (name.startsWith(QLatin1String("txtStatus")) || name == QLatin1String("cmbFunktion"))
            return;
        auto* box = qobject_cast<ui::TextBase*>(w);
        if (box && name != sperrdatum && box->isVisibleTo(this) && box->isEnabled() && !box->isLocked()) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void MaintenanceWindow::Suchen()
{
    if (!m_rows)
        return;
    const std::optional<QString> ergebnis = m_search.Suchen(m_settings.searchKey, 0);
    session().varSuchergebnis = ergebnis ? QVariantList { *ergebnis } : QVariantList {};
    // No choice: the cursor and the fields stay on the row shown, so that a following save
    // changes that row and no other.
    if (!ergebnis || ergebnis->isEmpty())
        return;
    db::TableCursor& cursor = m_rows->main();
    QVariantList vorher;
    if (cursor.hasCurrent())
        for (const QString& k : cursor.keyColumns())
            vorher.append(cursor.value(k));
    const QVariant gesucht = m_settings.key.text ? QVariant(*ergebnis) : schluesselWert(*ergebnis);
    if (cursor.find(m_settings.key.column, gesucht, false)) {
        DatensatzAnzeigen();
        modDatensatzNavigation::KnoepfeNachPosition(*this, cursor);
        return;
    }
    // The chosen row is no longer among the window's rows (deleted meanwhile): stay where we were.
    if (!vorher.isEmpty())
        cursor.findKey(vorher);
}

void MaintenanceWindow::SperreGeklickt()
{
    auto* box = control<ui::CheckBox>(m_settings.lockBox);
    auto* date = control<ui::TextBase>(m_settings.lockDate);
    if (!box || !date)
        return;
    date->setText(box->value() == 1 ? datumText(QDateTime::currentDateTime()) : QString());
}

bool MaintenanceWindow::Loeschen()
{
    // Nothing shown (after a deletion, or an empty table): there is nothing the person could mean.
    if (!m_rows || !m_zeigtDatensatz || !m_rows->main().hasCurrent())
        return false;
    if (SchreibschutzMelden())
        return false;
    RecordRows& rows = *m_rows;
    // What goes with the row is the declared WindowSettings::beforeDelete, in the same unit.
    if (!modDatenFelder::DatensatzLoeschen(
            session(), db(), dialogs(), rows.main(), [&rows](db::UnitOfWork& unit) { rows.removeCurrent(unit); }))
        return false;
    modDatenFelder::DatenfelderLeeren(*this);
    QList<QWidget*> others;
    for (const FieldBinding* field : alleFelder()) {
        if (field->storage == Storage::Lookup || field->storage == Storage::Flag) {
            if (QWidget* w = control(field->control))
                others.append(w);
        }
    }
    if (!m_settings.lockBox.isEmpty()) {
        if (QWidget* w = control(m_settings.lockBox))
            others.append(w);
    }
    modPflichtfelder::FelderLeeren(others);
    m_zeigtDatensatz = false;
    rows.readSatellites();
    KinderlistenFuellen();
    StandMerken();
    Q_EMIT Gespeichert();
    return true;
}

bool MaintenanceWindow::TabLoeschen(int satellite)
{
    if (!m_rows || !m_zeigtDatensatz || !m_rows->hasSatelliteRow(satellite))
        return false;
    RecordRows& rows = *m_rows;
    if (!modDatenFelder::DatensatzLoeschen(session(), db(), dialogs(), rows.satellite(satellite),
            [&rows, satellite](db::UnitOfWork& unit) { rows.removeSatellite(unit, satellite); }))
        return false;
    DatensatzAnzeigen();
    return true;
}

// --- saving ------------------------------------------------------------------------------------

bool MaintenanceWindow::Speichern()
{
    if (SchreibschutzMelden())
        return false;
    if (modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), Pflichtfelder()))
        return false;
    // A document saved once in create mode is changed from then on, not added again.
    const bool belegDa = m_settings.lines && m_zeigtDatensatz && m_rows && m_rows->main().hasCurrent();
    return DatenAnlegenBearbeiten(m_bolAnlegen && !belegDa);
}

QVariant MaintenanceWindow::FeldWert(const FieldBinding& field, QWidget* w, bool* ok) const
{
    *ok = true;
    const auto text = [w]() -> QString {
        if (auto* box = qobject_cast<ui::TextBase*>(w))
            return box->text();
        return {};
    };
    switch (field.storage) {
    case Storage::Text: {
        const QString t = text();
        return t.isEmpty() ? leer(field.empty) : QVariant(modSprache::TextZuDatenbank(session(), t));
    }
    case Storage::PlainText: {
        const QString t = text();
        return t.isEmpty() ? leer(field.empty) : QVariant(t);
    }
    case Storage::Number:
    case Storage::Integer: {
        const QString t = text().trimmed();
        if (t.isEmpty())
            return leer(field.empty);
        if (field.storage == Storage::Integer) {
            bool whole = false;
            if (const qint64 n = t.toLongLong(&whole); whole)
                return n;
        }
        const std::optional<Decimal> number = ui::TextBox::parseDecimal(t);
        if (!number || (field.storage == Storage::Integer && !number->isWhole())) {
            *ok = false;
            return {};
        }
        if (field.storage == Storage::Integer)
            return number->toInteger(Rounding::HalfEven);
        return number->toVariant();
    }
    case Storage::Date:
    case Storage::DateTime: {
        const QString t = text().trimmed();
        if (t.isEmpty())
            return leer(field.empty);
        const QDateTime value = datumAusText(t, ok);
        return *ok ? QVariant(value) : QVariant();
    }
    case Storage::Flag:
        if (auto* box = qobject_cast<ui::CheckBox*>(w))
            return box->value() == 1;
        return false;
    case Storage::Lookup:
        if (auto* box = qobject_cast<ui::LookupCombo*>(w)) {
            if (box->hasValue() && !box->value().isEmpty())
                return field.typedText ? QVariant(box->value()) : schluesselWert(box->value());
            if (field.typedText && !box->text().trimmed().isEmpty())
                return box->text().trimmed();
        }
        return leer(field.empty);
    case Storage::Option: {
        const int index = ui::checkedOption(this, field.control);
        return index < 0 ? leer(field.empty) : QVariant(index);
    }
    }
    return {};
}

namespace {

// The entry that cannot be read stays as typed, marked and selected, with the message that says
// what the box wants (a number: 15, a date: 114).
bool unlesbar(Session& s, db::Database& db, ui::Dialogs& dialogs, QWidget* w, bool zahl)
{
    if (auto* box = qobject_cast<ui::TextBase*>(w))
        box->setBackColor(ui::mandatoryYellow());
    modTextfeldFormatierung::EingabeFehlerMelden(s, db, dialogs, *w, zahl ? 15 : 114);
    return false;
}

} // namespace

bool MaintenanceWindow::EingabenLesbar(bool /*neu*/)
{
    return FelderLesbar(alleFelder()) && SperrdatumLesbar();
}

bool MaintenanceWindow::SperrdatumLesbar()
{
    if (!m_settings.lockBox.isEmpty()) {
        if (auto* date = control<ui::TextBase>(m_settings.lockDate); date && !date->text().trimmed().isEmpty()) {
            bool ok = false;
            datumAusText(date->text(), &ok);
            if (!ok)
                return unlesbar(session(), db(), dialogs(), date, false);
        }
    }
    return true;
}

bool MaintenanceWindow::FelderLesbar(const QList<const FieldBinding*>& fields)
{
    for (const FieldBinding* f : fields) {
        const FieldBinding& field = *f;
        if (field.showOnly)
            continue;
        if (field.storage != Storage::Number && field.storage != Storage::Integer && field.storage != Storage::Date
            && field.storage != Storage::DateTime)
            continue;
        QWidget* w = control(field.control);
        if (!w)
            continue;
        bool ok = true;
        FeldWert(field, w, &ok);
        if (!ok)
            return unlesbar(session(), db(), dialogs(), w, field.storage == Storage::Number || field.storage == Storage::Integer);
    }
    return true;
}

ColumnValues MaintenanceWindow::Werte(const QList<FieldBinding>& fields, bool neu) const
{
    ColumnValues values;
    for (const FieldBinding& field : fields) {
        if (field.showOnly || (field.insertOnly && !neu) || StatusGesperrt(field))
            continue;
        QWidget* w = field.storage == Storage::Option ? const_cast<MaintenanceWindow*>(this) : control(field.control);
        if (!w)
            continue;
        bool ok = true;
        const QVariant value = FeldWert(field, w, &ok);
        if (!ok)
            throw std::invalid_argument(QStringLiteral("The entry for %1 cannot be read.").arg(field.column).toStdString());
        values.append({ field.column, value });
    }
    return values;
}

QVariant MaintenanceWindow::GetippterSchluessel() const
{
    const KeyBinding& key = m_settings.key;
    if (key.mode == KeyBinding::Mode::Fields)
        return {};
    auto* box = key.control.isEmpty() ? nullptr : control<ui::TextBase>(key.control);
    const bool getippt
        = key.mode == KeyBinding::Mode::Typed || (key.mode == KeyBinding::Mode::TypedOrNumberRange && box && !box->isLocked());
    if (!getippt)
        return {};
    // A key chosen in a lookup combo is its bound value, kept as the text it is ("00123").
    if (auto* combo = qobject_cast<ui::LookupCombo*>(box)) {
        if (!combo->hasValue() || combo->value().isEmpty())
            throw std::invalid_argument(QStringLiteral("No key was chosen for %1.").arg(key.column).toStdString());
        return combo->value();
    }
    const QString text = box ? box->text().trimmed() : QString();
    if (text.isEmpty())
        throw std::invalid_argument(QStringLiteral("No key was entered for %1.").arg(key.column).toStdString());
    return key.text ? QVariant(text) : schluesselWert(text);
}

bool MaintenanceWindow::DatenAnlegenBearbeiten(bool neu, int nurTab)
{
    if (!m_rows)
        return false;
    const int nurSatellit = nurTab >= 0 ? SatellitDesTabs(nurTab) : -1;
    const bool hauptzeile = nurSatellit < 0;
    // What this save writes: the main row with the satellites saved with it, or one tab's row.
    QList<int> satelliten;
    for (int i = 0; i < m_settings.satellites.size(); ++i)
        if (hauptzeile ? m_settings.satellites.at(i).savedWithMain : i == nurSatellit)
            satelliten.append(i);
    QList<const FieldBinding*> felder;
    if (hauptzeile) {
        for (const FieldBinding* f : alleFelder())
            felder.append(f);
        for (int i = 0; i < m_settings.satellites.size(); ++i)
            if (!satelliten.contains(i))
                for (const FieldBinding& f : m_settings.satellites.at(i).fields)
                    felder.removeOne(&f);
    } else {
        for (const FieldBinding& f : m_settings.satellites.at(nurSatellit).fields)
            felder.append(&f);
    }
    if (!Pruefen(neu) || !FelderLesbar(felder) || (hauptzeile && !SperrdatumLesbar()))
        return false;
    Session& s = session();

    SaveRequest request;
    request.neu = neu;
    request.writeMain = hauptzeile;
    if (!hauptzeile)
        request.onlySatellites = { nurSatellit };

    // A tab's row belongs to the main row shown; in create mode that is the row saved last, and
    // only while its key is still the one typed (a key typed for the next row is not saved yet).
    if (!hauptzeile && neu && m_settings.key.mode != KeyBinding::Mode::Fields && !m_settings.key.control.isEmpty()) {
        QVariant getippt;
        try {
            getippt = GetippterSchluessel();
        } catch (const std::invalid_argument&) {
        }
        const bool gespeichert = m_zeigtDatensatz && m_rows->main().hasCurrent() && getippt.isValid()
            && db::values::text(m_rows->main().value(m_settings.key.column)) == db::values::text(getippt);
        if (!gespeichert) {
            SaveOutcome keinHauptsatz;
            keinHauptsatz.kind = SaveOutcome::Kind::Refused;
            keinHauptsatz.message = SaveOutcome::kNoMainRow;
            keinHauptsatz.description
                = QStringLiteral("Der Hauptdatensatz ist noch nicht gespeichert. Bitte speichern Sie ihn zuerst.")
                + HauptzeilenTab();
            ErgebnisMelden(keinHauptsatz, neu);
            return false;
        }
    }

    // The change reason is asked before anything is written; no transaction waits for the person.
    if (neu == m_settings.reasonOnInsert && hauptzeile && m_settings.changeReasons && bolAenderungsgrundAngeben) {
        const qint32 id = m_search.Aenderungsgrund();
        s.lngAenderungsgrundID = id;
        if (id == -1) {
            request.reason.kind = ChangeReason::Kind::Cancelled;
        } else {
            request.reason = { ChangeReason::Kind::Chosen, id };
            s.lngAenderungsgrundID = 0;
        }
    }

    const SaveOutcome outcome = Schreiben(request, [&] {
        // A change needs the row the person sees; after a deletion nothing is shown.
        if (!neu && !m_zeigtDatensatz && hauptzeile)
            throw db::DbError(db::ErrorCategory::NoCurrentRecord,
                QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        if (neu && hauptzeile)
            request.typedKey = GetippterSchluessel();
        if (hauptzeile) {
            request.values = Werte(m_settings.fields, neu);
            if (!m_settings.lockBox.isEmpty()) {
                if (auto* box = control<ui::CheckBox>(m_settings.lockBox))
                    request.values.append({ QStringLiteral("SperreJN"), box->value() == 1 });
                if (auto* date = control<ui::TextBase>(m_settings.lockDate)) {
                    const QString t = date->text().trimmed();
                    request.values.append(
                        { QStringLiteral("DatumSperre"), t.isEmpty() ? QVariant() : QVariant(datumAusText(t, nullptr)) });
                }
            }
        }
        for (int i = 0; i < m_settings.satellites.size(); ++i)
            request.satellites.append(
                satelliten.contains(i) ? Werte(m_settings.satellites.at(i).fields, neu && hauptzeile) : ColumnValues {});
    });
    if (!outcome.saved()) {
        if (!SpeicherFehler(outcome, neu))
            ErgebnisMelden(outcome, neu);
        return false;
    }
    // The marks of checks that failed before are gone once the entries are saved.
    for (QWidget* w : ui::allControls(this)) {
        if (auto* box = qobject_cast<ui::TextBase*>(w); box && box->backColor() == ui::mandatoryYellow())
            box->setBackColor(box->isLocked() ? ui::buttonFace() : ui::windowBackground());
    }
    // A tab's row is confirmed by what the save did with it: added (0) or changed (1).
    const bool eingefuegt = hauptzeile ? neu : outcome.insertedSatellites.contains(nurSatellit);
    if (m_settings.confirmSave && (!eingefuegt || m_settings.confirmInsert))
        modLogbuch::MeldungAnzeigen(s, db(), dialogs(), eingefuegt ? 0 : 1, ui::Icon::Information);
    if (satelliten.size() == m_settings.satellites.size() && hauptzeile)
        DatensatzAnzeigen();
    else
        GespeichertesAnzeigen(hauptzeile, satelliten, outcome.flagsSet);
    Q_EMIT Gespeichert();
    return true;
}

void MaintenanceWindow::GespeichertesAnzeigen(bool hauptzeile, const QList<int>& satelliten, const QStringList& kennzeichen)
{
    // Only what was saved is shown again: the other tabs keep what was typed there.
    QList<QWidget*> gezeigt;
    const auto merken = [this, &gezeigt](const QList<FieldBinding>& fields) {
        for (const FieldBinding& f : fields)
            if (QWidget* w = control(f.control))
                gezeigt.append(w);
    };
    if (hauptzeile) {
        HauptzeileAnzeigen();
        m_zeigtDatensatz = true;
        merken(m_settings.fields);
        for (const QString& name : { m_settings.key.control, m_settings.lockBox, m_settings.lockDate })
            if (QWidget* w = name.isEmpty() ? nullptr : control(name))
                gezeigt.append(w);
    }
    for (int i : satelliten) {
        SatellitAnzeigen(i);
        merken(m_settings.satellites.at(i).fields);
    }
    for (const FieldBinding& field : std::as_const(m_settings.fields)) {
        if (!kennzeichen.contains(field.column, Qt::CaseInsensitive))
            continue;
        if (QWidget* w = control(field.control)) {
            ZeigeFeld(field, w, m_rows->main().value(field.column));
            gezeigt.append(w);
        }
    }
    if (hauptzeile) {
        KinderlistenFuellen();
        StatusSperren();
        NachAnzeigen();
    }
    StandMerken(gezeigt);
}

SaveOutcome MaintenanceWindow::Schreiben(SaveRequest& request, const std::function<void()>& ausfuellen)
{
    SaveOutcome outcome;
    try {
        ausfuellen();
        SaveHooks hooks;
        hooks.before = [this](db::UnitOfWork& unit, db::TableCursor& row, bool n) { VorSpeichern(unit, row, n); };
        hooks.after = [this](db::UnitOfWork& unit, db::TableCursor& row, bool n) { NachSpeichern(unit, row, n); };
        hooks.missingSatellite = [this](db::UnitOfWork& unit, int i, db::TableCursor& rows, db::TableCursor& main) {
            SatellitFehlt(unit, i, rows, main);
        };
        hooks.beforeLine = [this](db::UnitOfWork& unit, const QVariantList& k, LineRequest& l) { PositionSchreiben(unit, k, l); };
        hooks.afterLine = [this](db::UnitOfWork& unit, const QVariantList& k, qint32 n, const LineRequest& l) {
            PositionGeschrieben(unit, k, n, l);
        };
        outcome = m_rows->save(request, hooks);
    } catch (const std::exception& e) {
        // A box that could not be read: nothing was written.
        const modLogbuch::Fehler fehler = modLogbuch::Fehler::aus(e);
        outcome.kind = SaveOutcome::Kind::Failed;
        outcome.errorNumber = fehler.nummer;
        outcome.description = fehler.beschreibung;
    }
    return outcome;
}

QString MaintenanceWindow::HauptzeilenTab() const
{
    // The tab page that holds the key names where the main row is saved.
    auto* tabs = m_settings.tabControl.isEmpty() ? nullptr : control<ui::TabControl>(m_settings.tabControl);
    QWidget* schluessel = m_settings.key.control.isEmpty() ? nullptr : control(m_settings.key.control);
    if (!tabs || !schluessel)
        return {};
    for (int i = 0; i < m_tabPages.size(); ++i)
        if (m_tabPages.at(i)->isAncestorOf(schluessel))
            return QStringLiteral(" (Registerkarte \"%1\")").arg(tabs->tabCaption(i));
    return {};
}

// One report for every save of the window: the head's, a line's, a box stored on leaving.
bool MaintenanceWindow::ErgebnisMelden(const SaveOutcome& outcome, bool neu)
{
    return ErgebnisMelden(outcome, neu, m_settings.logFunction, m_settings.logEntry);
}

bool MaintenanceWindow::ErgebnisMelden(const SaveOutcome& outcome, bool neu, const QString& function, const QString& entry)
{
    Session& s = session();
    switch (outcome.kind) {
    case SaveOutcome::Kind::Saved:
        return true;
    case SaveOutcome::Kind::Refused:
        if (outcome.message == SaveOutcome::kNoMainRow)
            dialogs().message(outcome.description, ui::Icon::Critical);
        else
            modLogbuch::MeldungAnzeigen(s, db(), dialogs(), outcome.message, ui::Icon::Critical);
        break;
    case SaveOutcome::Kind::Conflict:
        // The person reads the system's message; what the database said goes to the log book.
        modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            function + QStringLiteral(" aus: ") + systemName(), entry, outcome.errorNumber, outcome.description, s.strAnwender,
            false, 0);
        modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 4, ui::Icon::Critical);
        break;
    case SaveOutcome::Kind::Failed: {
        const bool geloggt = modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            function + QStringLiteral(" aus: ") + systemName(), entry, outcome.errorNumber, outcome.description, s.strAnwender,
            m_settings.logDetails, 0);
        if (!geloggt || !m_settings.failureMessageOnlyWithoutLog)
            modLogbuch::MeldungAnzeigen(s, db(), dialogs(), neu ? 3 : 4, ui::Icon::Critical);
        break;
    }
    }
    return false;
}

// --- closing -------------------------------------------------------------------------------------

namespace {

// The entries of a window by control name: what a person types or chooses.
QHash<QString, QString> eingaben(const QWidget* window, const QWidget* bereich)
{
    QHash<QString, QString> stand;
    for (QWidget* w : ui::allControls(window)) {
        if (bereich && bereich != w && !bereich->isAncestorOf(w))
            continue;
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("txtStatus"), Qt::CaseInsensitive)
            || name.compare(QLatin1String("cmbFunktion"), Qt::CaseInsensitive) == 0)
            continue;
        if (auto* combo = qobject_cast<ui::LookupCombo*>(w))
            stand.insert(name, (combo->hasValue() ? combo->value() : QString()) + QChar(u'\t') + combo->text());
        else if (auto* box = qobject_cast<ui::TextBase*>(w))
            stand.insert(name, box->text());
        else if (auto* check = qobject_cast<ui::CheckBox*>(w))
            stand.insert(name, QString::number(check->value()));
        else if (auto* option = qobject_cast<ui::OptionButton*>(w))
            stand.insert(name, option->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return stand;
}

} // namespace

void MaintenanceWindow::StandMerken(const QWidget* bereich)
{
    const QHash<QString, QString> jetzt = eingaben(this, bereich);
    if (!bereich) {
        m_stand = jetzt;
        return;
    }
    for (auto it = jetzt.begin(); it != jetzt.end(); ++it)
        m_stand.insert(it.key(), it.value());
}

void MaintenanceWindow::StandMerken(const QList<QWidget*>& felder)
{
    const QHash<QString, QString> jetzt = eingaben(this, nullptr);
    for (const QWidget* w : felder) {
        const auto it = jetzt.constFind(w->objectName());
        if (it != jetzt.constEnd())
            m_stand.insert(it.key(), it.value());
    }
}

void MaintenanceWindow::PositionsstandMerken()
{
    if (m_settings.lines)
        StandMerkenFuer(m_settings.lines->fields);
}

void MaintenanceWindow::StandMerkenFuer(const QList<FieldBinding>& fields)
{
    const QHash<QString, QString> jetzt = eingaben(this, nullptr);
    for (const FieldBinding& field : fields) {
        for (auto it = jetzt.begin(); it != jetzt.end(); ++it) {
            // an option array's buttons are "optArt(0)", "optArt(1)", …
            if (it.key().compare(field.control, Qt::CaseInsensitive) == 0
                || it.key().startsWith(field.control + u'(', Qt::CaseInsensitive))
                m_stand.insert(it.key(), it.value());
        }
    }
}

bool MaintenanceWindow::geaendert() const
{
    return eingaben(this, nullptr) != m_stand;
}

bool MaintenanceWindow::SpeichernVorSchliessen()
{
    Ausfuehren(QStringLiteral("1"));
    return !geaendert();
}

bool MaintenanceWindow::SchliessenErlaubt()
{
    if (!m_settings.askOnClose || !m_rows || !session().objConnection || schreibgeschuetzt() || !geaendert())
        return true;
    QString text;
    try {
        text = modLogbuch::Meldung(session(), db(), 1800);
    } catch (const std::exception&) {
        text = QStringLiteral("Die Eingaben wurden noch nicht gespeichert. Möchten Sie sie speichern?");
    }
    switch (dialogs().saveChanges(text)) {
    case ui::SaveChoice::Save:
        return SpeichernVorSchliessen();
    case ui::SaveChoice::Discard:
        return true;
    case ui::SaveChoice::Stay:
        break;
    }
    return false;
}

void MaintenanceWindow::closeEvent(QCloseEvent* event)
{
    if (!SchliessenErlaubt()) {
        event->ignore();
        return;
    }
    const Session& s = session();
    if (s.objConnection) {
        for (const QString& name : std::as_const(m_settings.listsStoredOnClose)) {
            auto* list = control<ui::ListView>(name);
            if (!list)
                continue;
            try {
                modSprache::ListViewSpaltenSpeichern(session(), *s.objConnection, *this, *list, false);
            } catch (const std::exception& e) {
                // the widths are a convenience: the window closes all the same
                Fehler(QStringLiteral("ListViewSpaltenSpeichern aus: ") + systemName(),
                    QStringLiteral("Fehler beim Speichern der Spaltenbreiten"), e, false);
            }
        }
    }
    BelegFreigeben();
    ui::WorkingWindow::closeEvent(event);
}

void MaintenanceWindow::Fehler(const QString& funktion, const QString& eintrag, const std::exception& e, bool details)
{
    const Session& s = session();
    const modLogbuch::Fehler fehler = modLogbuch::Fehler::aus(e);
    if (!s.objConnection) {
        dialogs().message(eintrag + QStringLiteral("\n") + fehler.beschreibung, ui::Icon::Critical);
        return;
    }
    modLogbuch::LogbuchSchreiben(s, *s.objConnection, dialogs(), s.strComputer, QDateTime::currentDateTime(), funktion, eintrag,
        fehler.nummer, fehler.beschreibung, s.strAnwender, details, 0);
}

} // namespace tarvik::services::frame
