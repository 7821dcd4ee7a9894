/*
 * Sets up a maintenance window from a declaration: Einstellungen() ties control names to table
 * columns, and the constructor builds the tab control and footer, hands the declaration to the
 * base class and then adds three pages. Controls, columns and the tab control are matched by plain
 * strings, so the compiler does not notice when a name here and a name on a page drift apart. Tab
 * numbers in the declaration count from 0 in the order the pages are added.
 */
#include "frmTestArtikel.h"

#include "services/frame/StandardControls.h"
#include "tabAllgemein.h"
#include "tabEinkauf.h"
#include "tabVerkauf.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TabControl.h"

#include <QVBoxLayout>

namespace tarvik::test {

using namespace services::frame;

// Builds a fresh value on each call, so a caller can alter its copy without affecting other
// windows.
WindowSettings frmTestArtikel::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Artikelstamm");
    w.key = { QStringLiteral("ArtikelNr"), QStringLiteral("txtDaten(0)"), QString(), KeyBinding::Mode::Typed };
    w.editKind = 36;
    FieldBinding name { QStringLiteral("txtDaten(1)"), QStringLiteral("ArtikelbezKurz") };
    // Must be set before the list below is built, because w.fields receives a copy of name.
    name.mandatory = true;
    FieldBinding preis { QStringLiteral("txtDaten(2)"), QStringLiteral("Standardpreis"), Storage::Number, Empty::Zero };
    w.fields = { name, preis };
    w.lockDate = QStringLiteral("txtDatumSperre");
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des Artikelstamm");
    w.tabControl = QStringLiteral("tabArtikel");

    // Shared by both satellite tables: a row belongs to the article with the same Mandant and
    // ArtikelNr.
    const QList<std::pair<QString, QString>> key { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelNr") } };
    SatelliteTable einkauf;
    einkauf.table = QStringLiteral("ArtikelstammEinkauf");
    einkauf.keyFromMain = key;
    // Refers to tabEinkauf, the second page added in the constructor; reordering the addTabPage
    // calls means changing this number too.
    einkauf.tab = 1;
    einkauf.reason = SatelliteTable::Reason::Zero;
    einkauf.fields = { { QStringLiteral("txtEinkauf(0)"), QStringLiteral("Unterlieferung"), Storage::Number, Empty::Zero },
        { QStringLiteral("txtEinkauf(1)"), QStringLiteral("Ueberlieferung"), Storage::Number, Empty::Zero },
        { QStringLiteral("chkWarenpruefungJN"), QStringLiteral("WarenpruefungJN"), Storage::Flag } };
    SatelliteTable verkauf;
    verkauf.table = QStringLiteral("ArtikelstammVerkauf");
    verkauf.keyFromMain = key;
    verkauf.tab = 2;
    verkauf.reason = SatelliteTable::Reason::Untouched;
    verkauf.fields = { { QStringLiteral("txtVerkauf(0)"), QStringLiteral("VKPreis1"), Storage::Number, Empty::Zero },
        { QStringLiteral("chkMusterJN"), QStringLiteral("MusterJN"), Storage::Flag } };
    w.satellites = { einkauf, verkauf };

    ChildList sprachen;
    sprachen.listView = QStringLiteral("lvSprachen");
    // The inner join drops a foreign name whose SpracheID has no row in Sprachen for the same
    // Mandant. The two placeholders stand for Mandant and ArtikelNr, in the order of the
    // parameters below. SpracheID is selected although no column displays it, because keyColumn
    // names it.
    sprachen.query = QStringLiteral("SELECT f.SpracheID, s.Sprache, f.FremdBezKurz FROM ArtikelstammFremdSprache f"
                                    " JOIN Sprachen s ON s.Mandant = f.Mandant AND s.SpracheID = f.SpracheID"
                                    " WHERE f.Mandant = ? AND f.ArtikelNr = ? ORDER BY f.SpracheID");
    sprachen.parameters
        = { { QStringLiteral("1"), QStringLiteral("Mandant") }, { QStringLiteral("2"), QStringLiteral("ArtikelNr") } };
    sprachen.columns = { { QStringLiteral("Sprache"), 1500, QStringLiteral("Sprache") },
        { QStringLiteral("Bezeichnung"), 3000, QStringLiteral("FremdBezKurz") } };
    sprachen.keyColumn = QStringLiteral("SpracheID");
    w.childLists = { sprachen };

    // The standard entries; on the satellite tabs "1" saves and "2" deletes only that tab's row.
    w.functions = standardFunctions(w.editKind);
    // Adds four entries, tabs 1 and 2 each with kinds 1 and 36; 36 is the value of editKind above.
    // The loop has to follow the assignment from standardFunctions, which replaces the whole list.
    for (int tab : { 1, 2 }) {
        for (int kind : { 1, 36 }) {
            FunctionEntry save;
            save.kind = kind;
            save.id = QStringLiteral("1");
            save.action = Action::SaveTab;
            save.tab = tab;
            w.functions.append(save);
        }
    }
    return w;
}

frmTestArtikel::frmTestArtikel(
    Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search, const std::function<void(WindowSettings&)>& anpassen)
    : MaintenanceWindow(QStringLiteral("frmTestArtikel"), session, dialogs, search, {})
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeControl<ui::TabControl>(this, QStringLiteral("tabArtikel")));
    layout->addWidget(FusszeileErstellen(this, { .stacked = true }));
    WindowSettings w = Einstellungen();
    // Works on the local copy before setSettings receives it. The check is needed because calling
    // an empty std::function throws.
    if (anpassen)
        anpassen(w);
    setSettings(w);
    // The order fixes the tab numbers: tabAllgemein is 0, tabEinkauf 1 and tabVerkauf 2.
    addTabPage(new tabAllgemein);
    addTabPage(new tabEinkauf);
    addTabPage(new tabVerkauf);
}

} // namespace tarvik::test
