#pragma once

#include "services/frame/FieldBinding.h"
#include "ui/WorkingWindow.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace tarvik::db {
class Database;
class TableCursor;
class UnitOfWork;
} // namespace tarvik::db

namespace tarvik::services {
class SearchDialogs;
}

namespace tarvik::services::frame {

// Writes the window's documentation (a picture of the window and the text `tab`); true when it
// was written. The shell wires it to the documentation of the printing subsystem.
using Dokumentation = std::function<bool(QWidget& window, const QString& tab)>;

// What a maintenance window is, apart from its controls: table, key, fields and the points where
// the windows differ.
struct WindowSettings {
    QString table;        // the maintained table, "Anreden"
    KeyBinding key;
    // The window adds rows. False: it only changes, deletes and searches the rows there are;
    // Aufruf(true) then opens it exactly as Aufruf(false) does.
    bool createMode = true;
    bool perClient = true; // rows of the session's client company only; new rows get its Mandant
    int editKind = 2;      // function-box kind in edit mode: 2 with search, 36 without
    QString searchKey;     // the search list's key for edit kind 2, "dbo.Anreden"
    QList<FieldBinding> fields; // in the order the save writes them

    // Lock check box and the date box beside it; an empty name: the window has no lock.
    QString lockBox = QStringLiteral("chkSperreJN");
    QString lockDate = QStringLiteral("txtDaten(1)");

    // Audit columns DatumAnlage, Anwender, DatumAenderung, AenderungsAnwender.
    bool auditColumns = true;
    // The window records change reasons (AenderungsgrundID, txtStatus(4)). The window that keeps
    // the change reasons themselves has none: it never asks and never writes the column.
    bool changeReasons = true;
    // The user names written as texts for the database (converted); false: as they stand.
    bool auditConverted = true;

    // The log-book entry of a failed save ("Fehler beim Speichern der Anreden") and whether the
    // log writer shows its detailed box.
    QString logEntry;
    bool logDetails = false;
    // The function named in that log-book row, before " aus: " and the window's name.
    QString logFunction = QStringLiteral("DatenAnlegenBearbeiten");

    // Create mode: the documentation entry confirms success with message 10 (false: it reports
    // only a failure, with message 9). Edit mode always confirms.
    bool documentationConfirmedInCreate = true;
    // Create mode: entry "4" records the window's captions for translation.
    bool captionsInCreate = true;
};

// The base of every maintenance window: open in create or edit mode, show the current row,
// navigate, search, save with the audit columns, a number from the range and the change reason,
// lock, delete, mark and check mandatory fields, the function box, documentation and caption
// capture. A window declares its controls (with the system's names) and its WindowSettings; the
// frame does the rest. Its own rules go into the hooks below.
//
// The rows are those of the session's client (a db::TableCursor); every save runs in one unit of
// work: the key drawn from the number range, the row and whatever the window adds in its hooks
// are written together or not at all. A change is written only if nobody else changed the row
// since it was read.
class MaintenanceWindow : public ui::WorkingWindow {
    Q_OBJECT

public:
    MaintenanceWindow(const QString& systemName, Session& session, ui::Dialogs& dialogs, SearchDialogs& search,
        Dokumentation dokumentation, QWidget* parent = nullptr);
    ~MaintenanceWindow() override;

    // Opens the window: create mode (true) adds rows, edit mode (false) walks, changes, deletes
    // and searches the client's rows. Calling it again re-opens the window in the given mode
    // with the rows read afresh.
    void Aufruf(bool bolAnlegen);

    // Every change saved in this window asks for a change reason (set by the dispatcher).
    bool bolAenderungsgrundAngeben = false;
    // The function-box kind: 1 in create mode, else the edit kind.
    int intFunktionsbox = 0;

    // Finds the row whose key is `id`, shows it and hides the navigation (a window opened on one
    // record). False when there is no such row; the window then shows nothing.
    bool Datensatzsuchen(const QVariant& id);

    bool bolAnlegen() const { return m_bolAnlegen; }
    const WindowSettings& settings() const { return m_settings; }
    // The window's rows (null before the first Aufruf).
    db::TableCursor* cursor() const { return m_cursor.get(); }
    // True while the controls show the cursor's current row (false after a deletion and on an
    // empty table).
    bool zeigtDatensatz() const { return m_zeigtDatensatz; }

    // The actions, as the controls trigger them.
    void Ausfuehren();                 // cmdAusfuehren with the chosen function-box entry
    bool Ausfuehren(const QString& id); // an entry by id; false when the id does nothing
    void Navigieren(int richtung);     // cmdNav(0 .. 3)
    void DatensatzAnzeigen();          // shows the current row
    bool Speichern();                  // checks the mandatory fields, then saves (new or change)
    bool Loeschen();
    void Suchen();
    void SperreGeklickt();             // chkSperreJN clicked

    // Texts of dates in the controls.
    static QString datumText(const QDateTime& value);
    static QDateTime datumAusText(const QString& text, bool* ok);

protected:
    // Declares the window. Call from the constructor, after the controls were created.
    void setSettings(WindowSettings settings) { m_settings = std::move(settings); }

    db::Database& db() const;
    SearchDialogs& search() const { return m_search; }

    // Hooks for the window's own rules.
    // Fills the lookup combos (after translation, before the table is opened).
    virtual void KomboboxenFuellen(bool /*bolAnlegen*/) {}
    // After the table is open and the first row shown (combos that depend on the row).
    virtual void NachTabelleOeffnen(bool /*bolAnlegen*/) {}
    // After a row was shown (header labels, lists of the row).
    virtual void NachAnzeigen() {}
    // The mandatory controls, in checking order; by default those of the mandatory bindings.
    virtual QList<QWidget*> Pflichtfelder() const;
    // The window's own checks before a save; false stops the save (the window has said why).
    virtual bool Pruefen(bool /*neu*/) { return true; }
    // Inside the save's unit of work, before the row is written: further columns of the row.
    virtual void VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& /*row*/, bool /*neu*/) {}
    // Inside the save's unit of work, after the row was written: rows that belong to it.
    virtual void NachSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& /*row*/, bool /*neu*/) {}
    // The documentation text: "" or, in a window with tabs, the caption of the tab shown.
    virtual QString DokumentationsText() const { return {}; }
    // A function-box entry of the window's own (or one it handles differently); true when
    // handled. Runs before the frame's own entries.
    virtual bool EigeneFunktion(const QString& /*id*/) { return false; }

private:
    void verbinden();
    void TabelleOeffnen(bool bolAnlegen);
    void FelderSperrenNachModus();
    QList<QWidget*> lockedInEditControls() const;
    bool EingabenLesbar(bool neu);
    void SchreibeFelder(db::TableCursor& row);
    QVariant FeldWert(const FieldBinding& field, QWidget* control, bool* ok) const;
    void ZeigeFeld(const FieldBinding& field, QWidget* control, const QVariant& value);
    QVariant NeuerSchluessel(db::UnitOfWork& unit);
    bool DatenAnlegenBearbeiten(bool neu);
    void Dokumentieren();
    void Fehler(const QString& funktion, const QString& eintrag, const std::exception& e, bool details);

    SearchDialogs& m_search;
    Dokumentation m_dokumentation;
    WindowSettings m_settings;
    std::unique_ptr<db::TableCursor> m_cursor;
    bool m_bolAnlegen = false;
    bool m_zeigtDatensatz = false;
    bool m_verbunden = false;
};

} // namespace tarvik::services::frame
