#pragma once

#include "db/RowSet.h"
#include "printing/Druckfenster.h"
#include "printing/ReportCommands.h"
#include "printing/modDrucken.h"
#include "printing/modExport.h"
#include "services/frame/MaintenanceWindow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QGridLayout;

namespace tarvik::ui {
class ListView;
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::warehouse {

// What the stock list windows and the stocktaking windows share: a window of the frame without
// a table of its own (the frame opens, translates and places it and runs its function table),
// the selection combos, lists filled from a procedure's rows by a table of columns, dates read
// before anything runs, exports under a name made of plain parts, and the print context.
class Listenfenster : public services::frame::MaintenanceWindow, public printing::Druckfenster {
    Q_OBJECT

public:
    // How a column shows its value.
    enum class Form {
        Wie, // as delivered
        Text, // database text, empty for Null
        Zahl, // "#,#0.00": grouped thousands, two places
        Marke, // "X" for a true flag
        Datum, // dd.MM.yyyy, empty for Null
    };
    struct Spalte {
        const char* kopf;
        int breite; // twips
        const char* quelle; // result column
        Form form = Form::Text;
    };

    // A cell as the lists show it.
    static QString Zelle(const QVariant& value, Form form);
    // A part of an export name as a plain name: separators, "..", and characters no file name
    // may hold become "_", so every part stays one piece of one file name.
    static QString Namensteil(const QString& text);
    // A date as the export names and the lists write it.
    static QString DatumText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

protected:
    Listenfenster(const QString& systemName, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent);

    ui::LookupCombo* kombo(const QString& name) const;
    // The bound value of a combo, "" when no row is chosen.
    QString wert(const QString& combo) const;
    // A label and a combo in a row of a grid.
    ui::LookupCombo* KomboAnlegen(QWidget* owner, QGridLayout* grid, int row, int column, const QString& name, int labelIndex);

    // Sets the list's columns (once) and fills its rows from `rs`.
    static void ListeFuellen(ui::ListView& liste, const QList<Spalte>& spalten, const db::RowSet& rs);
    static void SpaltenSetzen(ui::ListView& liste, const QList<Spalte>& spalten);

    // The date in a box: the parsed date, or nothing after message 114 (the box takes the focus).
    std::optional<QDate> DatumLesen(const QString& box);

    // Runs a list procedure or report command; a failure writes a log-book row and shows
    // message 13, and the list stays as it is. True when it ran.
    bool Versuchen(const QString& funktion, const std::function<void()>& schritt);

    // Exports the list into the area's folder under the parts joined as they are given (each
    // part reduced by Namensteil), asks with 1600 whether to open it. Nothing for an empty list.
    bool Exportieren(const ui::ListView& liste, printing::modExport::Bereich bereich, const QStringList& teile);

    // The display text of the chosen row of a combo ("" without a choice).
    QString anzeige(const QString& combo) const;

    // A function entry of the window's kind.
    static services::frame::FunctionEntry Eintrag(
        int art, const char* id, services::frame::Action action, std::function<void()> eigen = {});

    // Runs a report command and hands its rows to the main print path (or the secondary one);
    // the print job's result, or nothing when the command failed (logged, message 13).
    std::optional<printing::DruckErgebnis> BerichtDrucken(
        const QString& befehl, const QVariantList& werte, const QString& bericht, bool vorschau, bool zweiterPfad = false);

    services::modAPI::Oeffner m_oeffner = services::modAPI::desktopOeffner();

public:
    ~Listenfenster() override;
    // Tests open exported files with their own opener.
    void setOeffner(services::modAPI::Oeffner oeffner) { m_oeffner = std::move(oeffner); }
    // The report commands (by default the container on the report connection of the session).
    void setBerichtsbefehle(std::unique_ptr<printing::ReportCommands> befehle) { m_befehle = std::move(befehle); }

private:
    std::unique_ptr<printing::ReportCommands> m_befehle;
};

} // namespace tarvik::warehouse
