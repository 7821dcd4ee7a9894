#pragma once

#include "db/RowSet.h"
#include "printing/PrintingWindow.h"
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
class QFormLayout;
class QHBoxLayout;

namespace tarvik::ui {
class Frame;
class ListView;
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::printing {

// What the list windows share (stock lists, stocktaking, the control and work lists of sales and
// purchasing): a window of the frame without a table of its own (the frame opens, translates and
// places it and runs its function table), the selection frame with its combos and date range,
// lists filled from a procedure's rows by a table of columns, dates read before anything runs,
// exports under a name made of plain parts, and the print context.
class Listenfenster : public services::frame::MaintenanceWindow, public PrintingWindow {
    Q_OBJECT

public:
    // How a column shows its value.
    enum class Form {
        Wie, // as delivered
        Text, // database text, empty for Null
        Zahl, // "#,#0.00": grouped thousands, two places
        Marke, // "X" for a true flag
        Datum, // dd.MM.yyyy, empty for Null
        Zeitpunkt, // a date and time as delivered: dd.MM.yyyy with the time where it has one, on every engine
    };
    struct Spalte {
        const char* kopf;
        int breite; // twips
        const char* quelle; // result column; also the column's name the window reads its cells by
        Form form = Form::Text;
    };

    // A cell as the lists show it.
    static QString Zelle(const QVariant& value, Form form);
    // An amount as the lists show it: "#,##0.00" ("1.786,00"); a quantity, rate or other number:
    // thousands grouped, as many places as it has ("1.250", "39,5").
    static QString Betragszelle(const Decimal& value);
    static QString Zahlzelle(const Decimal& value);
    // A part of an export name as a plain name: separators, "..", and characters no file name
    // may hold become "_", so every part stays one piece of one file name.
    static QString Namensteil(const QString& text);
    // A date as the export names and the lists write it.
    static QString DatumText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

    // The selection of a control or work list.
    struct Listenauswahl {
        // Combos in the first column, top to bottom, labelled lblDaten(0), lblDaten(1), ...
        // "cmbMandanten" is locked to the session's client and refills "cmbStandorte" (preset
        // with the session's site); "cmbVA" sets the processing-status range.
        QStringList kombos;
        // Two date boxes txtDatum(0)/(1), each with its calendar week in txtDaten(0)/(1); their
        // labels follow the combos' (from, week, to, week). The range starts at today minus
        // `tageZurueck` and ends at today plus `tageVor`.
        bool zeitraum = true;
        int tageZurueck = 7;
        int tageVor = 7;
        // Whether a date typed into either box loads the list again; false: the box only shows
        // its week, and the list follows at the window's next load (a site or option chosen, a
        // function run, the window brought to the front), so what the person ticked stays.
        bool datumLaedt = true;
        // With datumLaedt: a box that holds no date (one being typed) loads the list empty; false:
        // it leaves the list as it is until both boxes hold dates again.
        bool ohneDatumLeer = true;
        // Two option buttons optStatus(0)/(1) beside the dates (by status / everything, invoices /
        // credit notes), the first one chosen; a click reloads.
        bool optionen = false;
        // The module whose processing statuses "cmbVA" offers, and the range until one is chosen.
        QString statusModul;
        qint32 vaVon = 0;
        qint32 vaBis = 0;
    };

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

    // Builds the selection frame "frmAuswahl" of `auswahl`; any change in it calls `neuLaden`
    // (a changed client first refills the sites). Columns from 6 on of the returned frame's grid
    // are free for the window's own choices (auswahlRaster()).
    ui::Frame* AuswahlErstellen(const Listenauswahl& auswahl, std::function<void()> neuLaden);
    QGridLayout* auswahlRaster() const { return m_raster; }
    // Fills the selection's combos, locks the client, presets the dates; call it from
    // KomboboxenFuellen.
    void AuswahlFuellen();
    // The chosen date range, or nothing while a box holds no date.
    std::optional<std::pair<QDate, QDate>> Zeitraum() const;
    // The chosen processing-status range (the preset one until a status is chosen).
    qint32 vaVon() const { return m_vaVon; }
    qint32 vaBis() const { return m_vaBis; }
    // Chooses the row of "cmbVA" whose range holds `status` (the list is refilled through the
    // choice), so that the status box and the range agree. False, with nothing changed, when no
    // row holds it.
    bool StatusbereichWaehlen(qint32 status);
    // A list with its columns, as the list windows show them.
    ui::ListView* ListeAnlegen(const QString& name, const QList<Spalte>& spalten, int mindesthoehe = 300);
    // A right-aligned read-only count or sum box txtDaten(box) behind its label lblDaten(label).
    QHBoxLayout* SummeAnlegen(int label, int box);
    // The head of a document's list: the read-only boxes txtDaten(0) to txtDaten(anzahl - 1),
    // each behind its label lblDaten(i), one under the other.
    QFormLayout* KopfAnlegen(int anzahl);

    // What a control window of documents is made of: the selection of client, site and the
    // statuses of `statusModul` (`vaVon` to `vaBis` until one is chosen) with the date range,
    // the list `liste`, its sum (lblDaten(7), txtDaten(2)) and the function box of kind `art`,
    // whose entries `eigene` are the window's own and `beschriftungen`/`dokumentation` its tools.
    struct Kontrolle {
        QString statusModul;
        qint32 vaVon = 0;
        qint32 vaBis = 0;
        QString liste;
        QList<Spalte> spalten;
        int art = 0;
        QList<const char*> eigene;
        const char* beschriftungen = "";
        const char* dokumentation = "";
        // The own entries that work on the whole list (an export); every other one works on the
        // marked row of `liste`.
        QList<const char*> ganzeListe = {};
        // Listenauswahl::ohneDatumLeer
        bool ohneDatumLeer = true;
    };
    // Lays a control window out (its captions set by retranslateUi): `anzeigen` loads the list,
    // `ausfuehren` runs an own entry by its id. The settings returned are the window's to finish
    // and set.
    services::frame::WindowSettings KontrolleAnlegen(
        const Kontrolle& k, std::function<void()> anzeigen, std::function<void(const QString&)> ausfuehren);

    // The date in a box: the parsed date, or nothing after message 114 (the box takes the focus).
    std::optional<QDate> DatumLesen(const QString& box);

    // Runs a list procedure or report command; a failure writes a log-book row and shows
    // message 13, and the list stays as it is. True when it ran.
    bool Versuchen(const QString& funktion, const std::function<void()>& schritt);

    // Exports the list into the area's folder under the parts joined as they are given (each
    // part reduced by Namensteil), asks with 1600 whether to open it. Nothing for an empty list.
    bool Exportieren(const ui::ListView& liste, modExport::Bereich bereich, const QStringList& teile);

    // The display text of the chosen row of a combo ("" without a choice).
    QString anzeige(const QString& combo) const;

    // The settings of a list window: no table of its own, so no lock box or date, no audit
    // columns and no change reasons; the function box of kind `art`.
    static services::frame::WindowSettings Listeneinstellungen(int art);

    // A function entry of the window's kind; one that works on the marked row of a list names it
    // in `zeileAus` (without a marked row the frame asks for one and runs nothing).
    static services::frame::FunctionEntry Eintrag(int art, const char* id, services::frame::Action action,
        std::function<void()> eigen = {}, const char* zeileAus = nullptr);

    // Runs a report command and hands its rows to the main print path (or the secondary one);
    // the print job's result, or nothing when the command failed (logged, message 13).
    std::optional<DruckErgebnis> BerichtDrucken(
        const QString& befehl, const QVariantList& werte, const QString& bericht, bool vorschau, bool zweiterPfad = false);

    services::modAPI::Oeffner m_oeffner = services::modAPI::desktopOeffner();

public:
    ~Listenfenster() override;
    // Tests open exported files with their own opener.
    void setOeffner(services::modAPI::Oeffner oeffner) { m_oeffner = std::move(oeffner); }
    // The report commands (by default the container on the report connection of the session).
    void setBerichtsbefehle(std::unique_ptr<ReportCommands> befehle) { m_befehle = std::move(befehle); }

private:
    void KalenderwocheSetzen(int index);

    std::unique_ptr<ReportCommands> m_befehle;
    Listenauswahl m_auswahl;
    QGridLayout* m_raster = nullptr;
    qint32 m_vaVon = 0;
    qint32 m_vaBis = 0;
};

} // namespace tarvik::printing
