#pragma once

#include "printing/Listenfenster.h"
#include "ui/ListEditor.h"
#include "warehouse/stocktaking/modInventur.h"

#include <memory>

namespace tarvik::db {
class Database;
}

namespace tarvik::warehouse {

// The stocktaking wizard (frmInventur, function box kind 26) on four tabs: choose the part of a
// warehouse and its units (tab 0), start the stocktaking (tab 1), enter the counts, carry out
// the correction and close it (tab 2), print its lists (tab 3). The work is done by modInventur
// on a connection of the window's own; the shared connection is never replaced.
class frmInventur : public printing::Listenfenster {
    Q_OBJECT

public:
    frmInventur(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
    ~frmInventur() override;
    // How a failed write of the start or of the closing is told, by its step (the wizard's and
    // the control window's closing).
    static QList<services::frame::Aktionsprofil> Schrittprofile();

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    // The steps, as the buttons trigger them.
    void BestandAnzeigen();
    void AuswahlUebernehmen(); // cmdUebernehmen
    void Abbrechen(); // cmdAbbrechen
    bool InventurStarten(); // cmdStarten
    // Shows the count editor over the "Menge" cell of a row of the correction list.
    void ZaehlungBearbeiten(int row);
    bool Durchfuehren(); // cmdDurchfuehren
    bool Abschliessen(); // cmdAbschliessen
    // Continues a started stocktaking that is not closed: its positions with the counts entered
    // so far on tab 2, ready to count on, correct and close. False (and why shown) when it
    // cannot be continued.
    bool Fortsetzen(qint64 inventurID);
    // Opens the window on that stocktaking (the control window's "Inventur fortsetzen").
    void AufrufFortsetzen(qint64 inventurID);
    void ListeDrucken(int index, bool vorschau); // cmdVorschau(i) / cmdDrucken(i)

    qint64 inventurID() const { return m_inventurID; }
    bool gestartet() const { return m_gestartet; }
    bool abgeschlossen() const { return m_abgeschlossen; }

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachOeffnen(bool bolAnlegen) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Kaskade();
    // The wizard's tabs.
    enum class Reiter : int { Uebersicht = 0, Starten = 1, Korrektur = 2, Drucken = 3 };
    // Enables the tabs `an` (the others disabled) and brings `vorne` to the front.
    void TabsSetzen(QList<Reiter> an, Reiter vorne);
    void Markieren(int row, bool an);
    void UebernehmenFreigeben();
    // Enter in the count editor: a number becomes the row's count, stored at once; false when it
    // is refused (a negative count: message 22; with `leerAblehnen`, an empty or unreadable one:
    // message 15 — Enter leaves those open without a word), the editor left open.
    bool ZaehlungUebernehmen(bool leerAblehnen = false);
    // Offers to continue the newest open stocktaking of the site, as the window opens.
    void OffeneAnbieten();
    // Fills the correction list with positions (text, the columns of the selection, the quantity
    // at the start).
    void KorrekturlisteFuellen(const QList<QStringList>& zeilen);
    // The wizard as a stocktaking stands after its start: tabs 2 and 3, counts open.
    void AlsGestartetZeigen();
    void Fehler(const QString& funktion, const std::exception& e);
    db::Database& arbeit();
    modInventur::Auswahl auswahl() const;

    std::shared_ptr<db::Database> m_eigene; // the wizard's own connection
    qint64 m_inventurID = 0;
    bool m_gestartet = false;
    bool m_abgeschlossen = false;
    bool m_regallager = false;
    std::unique_ptr<ui::ListEditor> m_zaehlungen; // the count editor laid over the correction list
    bool m_markiert = false; // re-entrance guard while ticking a bin's rows
    bool m_fortsetzenGefragt = false; // the open stocktakings were offered at this opening
    qint64 m_fortsetzen = 0; // the stocktaking the window is being opened on
};

} // namespace tarvik::warehouse
