/*
 * Builds a master-data window almost wholly from settings: one function describes the head table,
 * its three line tables and the function entries, another creates the matching database tables,
 * and the constructor assembles the controls. The parts are tied together by name only, so a
 * control name in a binding has to equal the one a tab page makes, and a column name the one in
 * the CREATE TABLE statement. Tabs are referred to by number, which makes the order in which the
 * pages are added part of the contract. One local page class lays out all three tabs from lists of
 * names.
 */
#include "frmTestLager.h"

#include "db/Database.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/frame/TabPage.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::test {

using namespace services::frame;

namespace {

// A tab of text boxes `prefix(0..n-1)` above a list, with buttons `buttons(0..1)` when named.
class tabZeilen : public TabPage {
public:
    // Each pair in `editors` is a box name and the number of boxes to make with it; `lists` is
    // matched to the pairs by index. The constructor only stores these values, the controls are
    // made in setupUi.
    tabZeilen(
        const QString& name, QString caption, QList<std::pair<QString, int>> editors, QStringList lists, QString buttons = {})
        : TabPage(name)
        , m_caption(std::move(caption))
        , m_editors(std::move(editors))
        , m_lists(std::move(lists))
        , m_buttons(std::move(buttons))
    {
    }
    // Stacks one form for each editor group and puts the list of the same index below it. The
    // Bereiche tab thus reads from top to bottom: txtBereich(0) and (1), lvBereiche, txtZone(0)
    // and (1), the cmdZone buttons, lvZonen.
    void setupUi() override
    {
        auto* layout = new QVBoxLayout(this);
        for (qsizetype i = 0; i < m_editors.size(); ++i) {
            auto* form = new QFormLayout;
            // The label is the group's name without the index, so both rows of txtDaten carry the
            // same label; only the control names tell them apart.
            for (int j = 0; j < m_editors.at(i).second; ++j)
                form->addRow(new QLabel(m_editors.at(i).first), ui::makeControl<ui::TextBox>(this, m_editors.at(i).first, j));
            layout->addLayout(form);
            // The buttons belong to the second group, so a page with a single group shows none
            // even if a name is given. Indexes 0 to 2 are the save, delete and new buttons named
            // in the zone settings.
            if (i == 1 && !m_buttons.isEmpty()) {
                auto* row = new QHBoxLayout;
                row->addWidget(ui::makeControl<ui::CommandButton>(this, m_buttons, 0));
                row->addWidget(ui::makeControl<ui::CommandButton>(this, m_buttons, 1));
                row->addWidget(ui::makeControl<ui::CommandButton>(this, m_buttons, 2));
                layout->addLayout(row);
            }
            // There may be fewer lists than groups: the head page has one group and no list.
            if (i < m_lists.size())
                layout->addWidget(ui::makeControl<ui::ListView>(this, m_lists.at(i)));
        }
    }
    // The labels are control names fixed in setupUi, so there is no text to set here.
    void retranslateUi() override { }
    QString caption() const override { return m_caption; }

private:
    QString m_caption;
    QList<std::pair<QString, int>> m_editors;
    QStringList m_lists;
    QString m_buttons;
};

// Pairs each column with itself, for line tables whose key columns are named as in the row above
// them: "Mandant", "LagerID" gives (Mandant, Mandant), (LagerID, LagerID). The order of the
// columns is kept.
QList<std::pair<QString, QString>> keyOf(std::initializer_list<const char*> columns)
{
    QList<std::pair<QString, QString>> key;
    for (const char* c : columns)
        key.append({ QString::fromLatin1(c), QString::fromLatin1(c) });
    return key;
}

} // namespace

// Describes the window as plain data and touches neither controls nor database, so it can be
// called without a window. The parameter reaches only the price scale.
WindowSettings frmTestLager::Einstellungen(bool loeschenNachFeldern)
{
    WindowSettings w;
    w.table = QStringLiteral("TestLager");
    // The head's number is drawn from the range TLag and shown in txtDaten(0); the user types only
    // the name, in txtDaten(1).
    w.key = { QStringLiteral("LagerID"), QStringLiteral("txtDaten(0)"), QStringLiteral("TLag"), KeyBinding::Mode::NumberRange };
    w.editKind = 36;
    // TestLager has no lock column, so no lock box is named.
    w.lockBox.clear();
    // Has to agree with the footer, which the constructor builds without a change reason.
    w.changeReasons = false;
    w.auditConverted = false;
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des Lagers");
    w.tabControl = QStringLiteral("tabLager");
    w.fields = { field::binding(QStringLiteral("txtDaten(1)"), QStringLiteral("Lager"), Storage::PlainText).required() };

    LineTable bereiche;
    bereiche.table = QStringLiteral("TestBereich");
    // Mandant and LagerID come from the head row. BereichID completes the primary key and is drawn
    // from the range TBer, which is why its box is only shown.
    bereiche.keyFromHead = keyOf({ "Mandant", "LagerID" });
    bereiche.numberColumn = QStringLiteral("BereichID");
    bereiche.key = LineTable::Key::NumberRange;
    bereiche.numberRange = QStringLiteral("TBer");
    bereiche.fields
        = { field::binding(QStringLiteral("txtBereich(0)"), QStringLiteral("BereichID"), Storage::Integer).shownOnly(),
              field::binding(QStringLiteral("txtBereich(1)"), QStringLiteral("Bereich"), Storage::PlainText).required() };
    bereiche.listView = QStringLiteral("lvBereiche");
    bereiche.columns = { { QStringLiteral("Bereich-Nr"), 900, QStringLiteral("BereichID") },
        { QStringLiteral("Bereich"), 2000, QStringLiteral("Bereich") } };
    bereiche.tab = 1;

    LineTable zonen;
    zonen.table = QStringLiteral("TestZone");
    // A zone also takes BereichID from the chosen area. `key` stays at its default, because ZoneNr
    // is counted within the area and not drawn from a range.
    zonen.keyFromHead = keyOf({ "Mandant", "LagerID", "BereichID" });
    zonen.numberColumn = QStringLiteral("ZoneNr");
    zonen.fields = { field::binding(QStringLiteral("txtZone(0)"), QStringLiteral("ZoneNr"), Storage::Integer).shownOnly(),
        field::binding(QStringLiteral("txtZone(1)"), QStringLiteral("Zone"), Storage::PlainText).required() };
    zonen.listView = QStringLiteral("lvZonen");
    zonen.columns = { { QStringLiteral("Zone-Nr"), 900, QStringLiteral("ZoneNr") },
        { QStringLiteral("Zone"), 2000, QStringLiteral("Zone") } };
    // An index into w.lineTables, where 0 is `bereiche`. If the areas move to another place in
    // that list, this number has to follow, or the zones hang on the wrong parent.
    zonen.headTable = 0;
    zonen.tab = 1;
    // The areas on the same tab already use the function entries for tab 1, so the zones are saved
    // and deleted by buttons. The names are the ones tabZeilen makes from "cmdZone".
    zonen.saveButton = QStringLiteral("cmdZone(0)");
    zonen.deleteButton = QStringLiteral("cmdZone(1)");
    zonen.newButton = QStringLiteral("cmdZone(2)");
    zonen.confirmDelete = true;

    LineTable staffel;
    staffel.table = QStringLiteral("TestStaffel");
    staffel.keyFromHead = keyOf({ "Mandant", "LagerID" });
    // Both quantities together identify a line: 1 to 10 and 1 to 20 are two lines, while saving 1
    // to 10 again changes the first.
    staffel.key = LineTable::Key::Typed;
    staffel.typedKey = { QStringLiteral("AbMenge"), QStringLiteral("BisMenge") };
    staffel.deleteByBoxes = loeschenNachFeldern;
    // The table itself refuses a Preis of 1000000 or more, so a price that is a proper number can
    // still fail when the line is written.
    staffel.fields = { field::binding(QStringLiteral("txtStaffel(0)"), QStringLiteral("AbMenge"), Storage::Number).required(),
        field::binding(QStringLiteral("txtStaffel(1)"), QStringLiteral("BisMenge"), Storage::Number).required(),
        field::binding(QStringLiteral("txtStaffel(2)"), QStringLiteral("Preis"), Storage::Number).required().numberChecked() };
    staffel.listView = QStringLiteral("lvStaffel");
    staffel.columns = { { QStringLiteral("Ab Menge"), 1000, QStringLiteral("AbMenge") },
        { QStringLiteral("Bis Menge"), 1000, QStringLiteral("BisMenge") },
        { QStringLiteral("Preis"), 1000, QStringLiteral("Preis") } };
    staffel.tab = 2;
    staffel.confirmSave = true;
    staffel.speichern = { .funktion = QStringLiteral("DatenAnlegenBearbeitenStaffel"),
        .eintrag = QStringLiteral("Fehler beim Speichern der Staffel") };
    w.lineTables = { bereiche, zonen, staffel };

    // Each of the two kinds gets five entries: saving the head on tab 0, and saving and deleting a
    // line on tabs 1 and 2. With the head deletion below, eleven are added.
    for (int kind : { 1, 36 }) {
        w.functions.append(entry(kind, "1", Action::Save, 0));
        for (int tab : { 1, 2 }) {
            w.functions.append(entry(kind, "1", Action::SaveLine, tab));
            w.functions.append(entry(kind, "2", Action::DeleteLine, tab));
        }
    }
    // Deleting the head is offered for kind 36 alone, the value set as editKind; under kind 1,
    // function "2" is there for lines only.
    w.functions.append(entry(36, "2", Action::Delete, 0));
    return w;
}

// Creates parents before children, so that each foreign key finds its target: store, areas, zones,
// then the price scale. No ON DELETE rule is given, so where foreign keys are enforced a store
// cannot go while areas or scale lines refer to it.
void frmTestLager::TabellenAnlegen(db::Database& db)
{
    const QString audit = QStringLiteral(
        "DatumAnlage TIMESTAMP, Anwender VARCHAR(50), DatumAenderung TIMESTAMP, AenderungsAnwender VARCHAR(50), ");
    db.execDirect(QStringLiteral("CREATE TABLE TestLager (Mandant INTEGER NOT NULL, LagerID INTEGER NOT NULL, "
                                 "Lager VARCHAR(50) NOT NULL, ")
        + audit + QStringLiteral("AenderungsgrundID INTEGER, PRIMARY KEY (Mandant, LagerID))"));
    db.execDirect(QStringLiteral("CREATE TABLE TestBereich (Mandant INTEGER NOT NULL, LagerID INTEGER NOT NULL, "
                                 "BereichID INTEGER NOT NULL, Bereich VARCHAR(30) NOT NULL, ")
        + audit
        + QStringLiteral("PRIMARY KEY (Mandant, LagerID, BereichID), "
                         "FOREIGN KEY (Mandant, LagerID) REFERENCES TestLager (Mandant, LagerID))"));
    db.execDirect(QStringLiteral("CREATE TABLE TestZone (Mandant INTEGER NOT NULL, LagerID INTEGER NOT NULL, "
                                 "BereichID INTEGER NOT NULL, ZoneNr INTEGER NOT NULL, Zone VARCHAR(30) NOT NULL, ")
        + audit
        + QStringLiteral("PRIMARY KEY (Mandant, LagerID, BereichID, ZoneNr), FOREIGN KEY (Mandant, LagerID, BereichID) "
                         "REFERENCES TestBereich (Mandant, LagerID, BereichID))"));
    // The key refuses only an identical pair of quantities. Overlapping ranges such as 1 to 10 and
    // 5 to 20 are accepted by the table.
    db.execDirect(QStringLiteral("CREATE TABLE TestStaffel (Mandant INTEGER NOT NULL, LagerID INTEGER NOT NULL, "
                                 "AbMenge NUMERIC(18,4) NOT NULL, BisMenge NUMERIC(18,4) NOT NULL, "
                                 "Preis NUMERIC(18,4) NOT NULL CHECK (Preis < 1000000), ")
        + audit
        + QStringLiteral("PRIMARY KEY (Mandant, LagerID, AbMenge, BisMenge), "
                         "FOREIGN KEY (Mandant, LagerID) REFERENCES TestLager (Mandant, LagerID))"));
    db.forgetSchema();
}

frmTestLager::frmTestLager(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search, bool loeschenNachFeldern)
    : MaintenanceWindow(QStringLiteral("frmTestLager"), session, dialogs, search, {})
{
    auto* layout = new QVBoxLayout(this);
    // The name has to equal the one in WindowSettings::tabControl.
    layout->addWidget(ui::makeControl<ui::TabControl>(this, QStringLiteral("tabLager")));
    layout->addWidget(FusszeileErstellen(this, { .changeReason = false, .stacked = true }));
    setSettings(Einstellungen(loeschenNachFeldern));
    // The order of the three calls gives the tab numbers 0, 1 and 2 that the line tables and
    // function entries use.
    addTabPage(new tabZeilen(QStringLiteral("tabLagerKopf"), QStringLiteral("Lager"), { { QStringLiteral("txtDaten"), 2 } }, {}));
    addTabPage(new tabZeilen(QStringLiteral("tabBereiche"), QStringLiteral("Bereiche"),
        { { QStringLiteral("txtBereich"), 2 }, { QStringLiteral("txtZone"), 2 } },
        { QStringLiteral("lvBereiche"), QStringLiteral("lvZonen") }, QStringLiteral("cmdZone")));
    addTabPage(new tabZeilen(QStringLiteral("tabStaffel"), QStringLiteral("Staffel"), { { QStringLiteral("txtStaffel"), 3 } },
        { QStringLiteral("lvStaffel") }));
}

} // namespace tarvik::test
