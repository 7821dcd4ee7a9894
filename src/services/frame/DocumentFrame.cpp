// The maintenance window as a document window: a head opened by its document key with the
// status mark, the locks by status and the boxes stored when they are left. Its lines, their
// editor and the totals are in MaintenanceWindowLines.cpp.

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/frame/Fields.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/Schreibschutz.h"
#include "services/frame/TabPage.h"
#include "services/frame/Verbindungsverlust.h"
#include "services/modDatensatzNavigation.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QAbstractButton>
#include <algorithm>
#include <utility>
#include <vector>

namespace tarvik::services::frame {

// --- opening and closing -------------------------------------------------------------------------

void MaintenanceWindow::Aufruf(bool bolAnlegen, const DocumentKey& beleg)
{
    // A document shown with entries not saved is asked about as closing asks, before another
    // document replaces it (the order control opens an order in the order window already shown).
    if (isVisible() && !SchliessenErlaubt())
        return;
    Aufruf(bolAnlegen);
    if (m_vorbereitungOffen) {
        // Opened after message 55: the document is opened with what the opening still has to read.
        m_offenerBeleg = beleg;
        return;
    }
    BelegOeffnen(beleg);
}

void MaintenanceWindow::BelegOeffnen(const DocumentKey& beleg)
{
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
        m_oeffnung = m_rows->openDocument(*m_settings.belegart, document::Bearbeiter::aus(session()));
        m_geoeffnet = m_rows->documentKey();
        // Shown again as the head now reads (its status), with the locks of the status read.
        m_rows->main().requery();
        DatensatzAnzeigen();
        if (m_oeffnung.schreibgeschuetzt())
            GesperrtMelden();
    } catch (const std::exception& e) {
        const QString funktion = QStringLiteral("Aufruf aus: ") + systemName();
        const QString eintrag = QStringLiteral("Fehler beim Öffnen des Belegs");
        if (VerbindungVerlorenBeimOeffnen(*this, session(), dialogs(), m_settings, funktion, eintrag, e)) {
            m_vorbereitungOffen = true;
            m_offenerBeleg = beleg;
            return;
        }
        Fehler(funktion, eintrag, e, true);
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
    // What the last opening found goes with it, a document shown read-only as well: the window
    // opened anew shows the document as its new opening finds it (a mark it takes over from a
    // session that has ended makes it editable), never with the locks of the old one.
    const document::Oeffnung oeffnung = std::exchange(m_oeffnung, {});
    const DocumentKey geoeffnet = std::exchange(m_geoeffnet, {});
    if (!oeffnung.geoeffnet() || !m_settings.belegart)
        return;
    try {
        if (!session().objConnection || !m_rows)
            return;
        m_rows->closeDocument(*m_settings.belegart, geoeffnet, oeffnung);
    } catch (const std::exception& e) {
        Fehler(QStringLiteral("Form_Unload aus: ") + systemName(), QStringLiteral("Fehler beim Freigeben des Belegs"), e, false);
    }
}

bool MaintenanceWindow::SchreibschutzMelden()
{
    if (!schreibgeschuetzt() || !m_rows || m_rows->documentKey() != m_geoeffnet)
        return false;
    GesperrtMelden();
    return true;
}

void MaintenanceWindow::GesperrtMelden()
{
    // Message 1810, and who holds the document where since when, as far as its mark tells.
    QString text = modLogbuch::Meldung(session(), db(), document::kMeldungBelegGesperrt);
    if (m_oeffnung.halter && !m_oeffnung.halter->text().isEmpty())
        text += QStringLiteral("\n\n") + modLogbuch::Meldung(session(), db(), document::kMeldungBearbeiter) + u' '
            + m_oeffnung.halter->text();
    dialogs().message(text, ui::Icon::Information, ui::kTitle);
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

// --- the head: what its partner and its save open; boxes stored when they are left ---------------

void MaintenanceWindow::headRules()
{
    if (m_settings.partnerBox.isEmpty() && m_settings.tabsWithHead.isEmpty())
        return;
    const bool stored = !m_bolAnlegen || (m_zeigtDatensatz && m_rows && m_rows->main().hasCurrent());
    const auto* partner = control<ui::LookupCombo>(m_settings.partnerBox);
    const bool chosen = stored || (partner && partner->hasValue());
    if (auto* tabs = control<ui::TabControl>(m_settings.tabControl)) {
        for (int tab : std::as_const(m_settings.tabsWithPartner))
            tabs->setTabEnabled(tab, chosen);
        for (int tab : std::as_const(m_settings.tabsWithHead))
            tabs->setTabEnabled(tab, stored);
    }
    if (stored)
        return; // a stored head's boxes follow its status
    QList<QWidget*> boxes;
    for (const QString& name : std::as_const(m_settings.lockedWithoutPartner)) {
        const QList<QWidget*> options = controls(name); // an option array by its name
        if (!options.isEmpty())
            boxes += options;
        else if (QWidget* w = control(name))
            boxes.append(w);
    }
    modPflichtfelder::FelderSperren(!chosen, boxes);
}

void MaintenanceWindow::connectDocument()
{
    if (auto* partner = control<ui::LookupCombo>(m_settings.partnerBox))
        connect(partner, &ui::LookupCombo::listIndexChanged, this, [this] { headRules(); });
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
    const SaveOutcome outcome = m_rows->saveColumn(field.column, value, [this](db::UnitOfWork& unit) { MarkePruefen(unit); });
    if (!outcome.saved())
        ErgebnisMelden(outcome, false);
    else
        StandMerken(w); // stored: closing has nothing left to ask about it
}

} // namespace tarvik::services::frame
