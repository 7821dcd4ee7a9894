#pragma once

#include "evaluations/modBaum.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/modAPI.h"

#include <QString>
#include <functional>

class QGridLayout;

namespace tarvik::ui {
class LookupCombo;
class TreeView;
class ImageList;
} // namespace tarvik::ui

namespace tarvik::evaluations {

// What the evaluation windows share: a window of the frame without a table (the frame opens,
// translates and places it and runs its function table), opened by `Aufruf` without argument;
// the combo helpers, and every query run so that a failure writes a log-book row and leaves the
// window usable.
class Auswertungsfenster : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    // Opens the window (again: every step anew, lists emptied before they are filled).
    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    // Tests open files with their own opener.
    void setOeffner(services::modAPI::Oeffner oeffner) { m_oeffner = std::move(oeffner); }

protected:
    Auswertungsfenster(const QString& systemName, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent);

    // Declares a window without a table of function-box kind `art` and the given entries.
    void Einrichten(int art, QList<services::frame::FunctionEntry> funktionen);
    static services::frame::FunctionEntry Eintrag(
        int art, const char* id, services::frame::Action action, std::function<void()> eigen = {});

    ui::LookupCombo* kombo(const QString& name) const;
    // The bound value of a combo, "" when no row is chosen.
    QString wert(const QString& combo) const;
    // A label "lblDaten(index)" and a combo in a row of a grid.
    ui::LookupCombo* KomboAnlegen(QWidget* owner, QGridLayout* grid, int row, int column, const QString& name, int labelIndex);

    // Runs a query; a failure writes a log-book row (the database's text goes there only) and
    // shows message 13. True when it ran.
    bool Versuchen(const QString& funktion, const std::function<void()>& schritt);

    // Shows the nodes in the tree (emptied first). Every node gets a key of its own; a document
    // node carries its number, year and direction for a click (documentNode).
    static void BaumZeigen(ui::TreeView& baum, const QList<Knoten>& wurzeln);
    struct Beleg {
        qint64 nummer = 0;
        qint64 jahr = 0;
        bool einkauf = false;
    };
    // The document a node stands for; nothing for any other node.
    static std::optional<Beleg> Belegknoten(const ui::TreeView& baum, int index);
    // Pictures of the tree nodes, drawn by key.
    static const ui::ImageList& Bilder();

    services::modAPI::Oeffner m_oeffner = services::modAPI::desktopOeffner();
};

} // namespace tarvik::evaluations
