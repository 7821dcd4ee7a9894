#pragma once

#include "printing/Listenfenster.h"
#include "ui/ListEditor.h"
#include "ui/ListView.h"
#include "warehouse/posting/modBuchungserfassung.h"

#include <memory>

namespace tarvik::warehouse {

// What the blocking and the release window share (function box kind 44 and 43): site,
// warehouse and article, the kind (blocked or quarantine), the article's units in that
// warehouse, the in-place quantity editor over a row (Enter accepts, and so does anything that
// takes it away: the posting, a click in the list, the window closing; Escape hides it) and the posting of the selected unit
// through modBuchungserfassung::Sperren, after a question that names the quantity.
class Bestandssperrfenster : public printing::Listenfenster {
    Q_OBJECT

public:
    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    // The kind chosen: 7 blocked, 8 quarantine.
    warehouse::modLagerbuchung::Art art() const;
    void ListeLaden();
    // Opens the editor over the row's quantity with what the row offers.
    void EditorOeffnen(int row);
    // Enter: takes a number within the offer into the row; false when the editor stays open.
    bool EditorUebernehmen();
    void EditorSchliessen();
    // Blocks (or releases) the selected row's quantity after the question; true when posted. With
    // the editor open, its row and the quantity typed (taken as Enter takes it).
    bool Ausfuehren3();
    // The quantity a row would post now, at full precision.
    Decimal zeilenmenge(int row) const;

protected:
    Bestandssperrfenster(const QString& systemName, bool freigabe, Session& session, ui::Dialogs& dialogs,
        services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent);

    void KomboboxenFuellen(bool bolAnlegen) override;

private:
    Decimal angebot(int i) const; // of the unit m_einheiten[i]
    int spalte() const;
    int bestaetigung() const; // the message that confirms a block, quarantine or release

    bool m_freigabe;
    QList<modBuchungserfassung::Einheit> m_einheiten;
    QList<Decimal> m_mengen; // what each row posts (the offer, or what the editor took)
    std::unique_ptr<ui::ListEditor> m_editor; // the quantity editor laid over lvMengen
};

// Blocks or quarantines stock units (frmLagerbuchungSperre, "Buchungseinheiten sperren").
class frmLagerbuchungSperre : public Bestandssperrfenster {
    Q_OBJECT
public:
    frmLagerbuchungSperre(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
};

// Releases blocked or quarantined stock (frmLagerbuchungFreigabe, "Bestandsfreigaben erteilen").
class frmLagerbuchungFreigabe : public Bestandssperrfenster {
    Q_OBJECT
public:
    frmLagerbuchungFreigabe(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
};

} // namespace tarvik::warehouse
