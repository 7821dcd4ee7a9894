// The function box of a maintenance window and what its entries and buttons do besides saving:
// mandatory fields, documentation, navigation, search, the lock box and deletion.
#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/frame/MaintenanceWindow.h"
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
#include "ui/Eingaben.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <cmath>
#include <stdexcept>

namespace tarvik::services::frame {

// --- function box ------------------------------------------------------------------------------

void MaintenanceWindow::Ausfuehren()
{
    auto* box = control<ui::LookupCombo>(QStringLiteral("cmbFunktion"));
    if (!box || !box->hasValue())
        return;
    // The result is dropped here, so a chosen id that has neither its own handling nor an entry
    // passes without a message.
    Ausfuehren(box->value());
}

// The scan can't stop at the first entry for every tab, since one for the tab in front may follow
// it. With tab 2 in front and entries for the same id on tab -1 and tab 2, the second is returned;
// with tab 3 in front, the first. Null means no entry fits. The pointer leads into m_funktionen,
// so it must not be kept across a change of that list.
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

// True means the id was dealt with, which includes being blocked, refused or ended by an
// exception; false is left for an id that nothing here knows. A caller that must know whether a
// save worked has to check that itself, as SpeichernVorSchliessen does with geaendert().
bool MaintenanceWindow::Ausfuehren(const QString& id)
{
    ui::BusyCursor busy;
    try {
        // Asked before the typed entries are taken, so that a blocked function changes nothing in
        // the window.
        if (FunktionGesperrt(id))
            return true;
        // What is typed into a box that takes it on Enter (a quantity over a list) counts as
        // taken; refused, its message is shown and the entry does nothing.
        if (!ui::takeTypedEntries(this))
            return true;
        // The lookup may give null for an id that only EigeneFunktion knows; OhneZeile lets null
        // pass, so such an id still gets there.
        if (OhneZeile(Funktion(id)))
            return true;
        // Runs ahead of the entry's action, so a window can replace the standard action of an id
        // by returning true.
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
            // A true result stops the save. Only the mandatory boxes of this tab count here: its
            // satellite's, or the head's where the tab has no satellite.
            if (!modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), PflichtfelderTab(tab)))
                DatenAnlegenBearbeiten(m_bolAnlegen, tab);
            break;
        }
        case Action::MarkMandatory: {
            // An entry of a line table's own tab marks its editor's mandatory boxes.
            const int line = entry->tab >= 0 ? lineTableOfTab() : -1;
            // The line table must belong to the very tab the entry is declared for. An entry for
            // every tab (tab below 0) has line -1 and marks the boxes of the head and all
            // satellites instead.
            const bool ofLine = line >= 0 && m_settings.lineTables.at(line).tab == entry->tab;
            modPflichtfelder::PflichtfelderMarkieren(
                true, ofLine ? mandatoryOf(m_settings.lineTables.at(line).fields) : Pflichtfelder());
            break;
        }
        case Action::Documentation:
            Dokumentieren();
            break;
        case Action::CaptureCaptions:
            modSprache::BeschriftungenErfassen(session(), db(), dialogs(), *this);
            break;
        case Action::Delete: {
            // On a satellite's tab only that satellite's row is deleted; on the others the whole
            // record goes.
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
            // An entry without a function of its own does nothing, yet still counts as dealt with.
            if (entry->custom)
                entry->custom();
            break;
        case Action::SaveLine:
            saveLine(lineTableOfTab());
            break;
        case Action::DeleteLine:
            deleteLine(lineTableOfTab());
            break;
        }
        return true;
    } catch (const std::exception& e) {
        Fehler(
            QStringLiteral("cmdAusfuehren_Click aus: ") + systemName(), QStringLiteral("Fehler bei der Funktion ") + id, e, true);
        return true;
    }
}

// True means the entry needs a marked row and has none; the message has then been shown and the
// caller must stop.
bool MaintenanceWindow::OhneZeile(const FunctionEntry* entry)
{
    if (!entry || entry->rowOf.isEmpty())
        return false;
    const auto* liste = control<ui::ListView>(entry->rowOf);
    // A list that the window doesn't have counts as one without a marked row.
    const int row = liste ? liste->selectedRow() : -1;
    // The upper bound rejects an index that no longer fits the list: with 3 rows only 0 to 2 pass.
    if (row >= 0 && row < liste->rowCount())
        return false;
    modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), kMeldungZeileMarkieren, ui::Icon::Information);
    return true;
}

QList<QWidget*> MaintenanceWindow::mandatoryOf(const QList<FieldBinding>& fields) const
{
    QList<QWidget*> list;
    for (const FieldBinding& field : fields) {
        if (!field.mandatory)
            continue;
        // A binding whose control isn't in the window is skipped, so the list holds no null
        // pointers.
        if (QWidget* w = control(field.control))
            list.append(w);
    }
    return list;
}

// Line tables are left out: their boxes belong to a line being edited and are marked through
// mandatoryOf when an entry of their own tab asks for it.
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
    // value() gives a default entry for an index outside the list, so building the message can't
    // itself go out of range.
    throw std::logic_error(QStringLiteral("The window has no rule for a missing row of %1.")
                               .arg(m_settings.satellites.value(satellite).table)
                               .toStdString());
}

void MaintenanceWindow::Dokumentieren()
{
    bool geschrieben = false;
    try {
        // Without a documentation function the text isn't even built. That case, a false result
        // and an exception all end in the same failure message.
        geschrieben = m_dokumentation && m_dokumentation(*this, DokumentationsText());
    } catch (const std::exception&) {
        geschrieben = false;
    }
    // While a record is being created, the milder icon needs both settings: with
    // documentationFailureWarning on and documentationFailureWarningInCreate off, a failure then
    // shows as critical.
    const bool warnung
        = m_settings.documentationFailureWarning && (!m_bolAnlegen || m_settings.documentationFailureWarningInCreate);
    // A failure is reported in either mode; a success while creating stays silent unless
    // documentationConfirmedInCreate is set.
    if (!geschrieben)
        modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 9, warnung ? ui::Icon::Warning : ui::Icon::Critical);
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
        // Reached only if the move didn't throw, so after a failed move the fields keep what they
        // showed.
        DatensatzAnzeigen();
    } catch (const db::DbError& e) {
        // Having no current record to move to is no fault worth a message; other database errors
        // are reported.
        if (e.category() != db::ErrorCategory::NoCurrentRecord)
            modDatensatzNavigation::NavigationsfehlerAnzeigen(dialogs());
    } catch (const std::exception&) {
        modDatensatzNavigation::NavigationsfehlerAnzeigen(dialogs());
    }
}

void MaintenanceWindow::ErstesFeldFokussieren()
{
    // The date belonging to the lock box is filled by SperreGeklickt, so it is passed over as a
    // first field. Without a lock box nothing is passed over.
    const QString sperrdatum = m_settings.lockBox.isEmpty() ? QString() : m_settings.lockDate;
    // Qt's focus chain is a ring, so coming back to the window itself ends the search.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        const QString name = w->objectName();
        // Reaching the audit boxes or the function box first leaves the focus where it is.
        if (name.startsWith(QLatin1String("txtStatus")) || name == QLatin1String("cmbFunktion"))
            return;
        auto* box = qobject_cast<ui::TextBase*>(w);
        // isVisibleTo(this) also holds while the window itself is not shown yet, so the focus can
        // be set before show().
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
    // Set before the early return, so that a cancelled search leaves an empty list and not the
    // result of an earlier one.
    session().varSuchergebnis = ergebnis ? QVariantList { *ergebnis } : QVariantList {};
    // No choice: the cursor and the fields stay on the row shown, so that a following save
    // changes that row and no other.
    if (!ergebnis || ergebnis->isEmpty())
        return;
    db::TableCursor& cursor = m_rows->main();
    // The key of the current row is noted before the search moves the cursor; it stays empty if
    // there was no current row, and then there is nothing to go back to.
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
    // Any value but 1 empties the date, so unlocking removes it and locking again enters the
    // present time.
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
    // Lookup and flag fields and the lock box are gathered for a second clearing step after
    // DatenfelderLeeren.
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
    // From here on a second Loeschen or a TabLoeschen returns at once, until a record is shown
    // again.
    m_zeigtDatensatz = false;
    rows.readSatellites();
    KinderlistenFuellen();
    // Must come after the clearing and the refilled lists: it notes the emptied boxes as the known
    // state. Noted earlier or not at all, geaendert() would find differences and closing would ask
    // to save a deleted record.
    StandMerken();
    // The signal for a save also reports a deletion, and is sent last so that receivers find the
    // window already emptied.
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
    // The main row still exists, so the record is shown afresh instead of the window being emptied
    // as in Loeschen.
    DatensatzAnzeigen();
    return true;
}

} // namespace tarvik::services::frame
