/*
 * Sets up a document window with a head page and a page of line items, both defined here, and
 * declares how their controls map to the tables TestBelegKopf and TestBelegPosition. The pages
 * create controls under indexed names such as "txtPos(3)", and Einstellungen() refers to the same
 * names as strings, so an index has to change in both places. The totals computed from the lines
 * are bound to boxes on the head page. The constructor creates the tab control and footer first,
 * then passes on the declaration and adds the pages.
 */
#include "frmTestBeleg.h"

#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/frame/TabPage.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::test {

using namespace services::frame;

namespace {

// Head page: five data boxes followed by four sum boxes. setupUi() creates the labels without
// text, and retranslateUi() finds them again by name and index to caption them, so it depends on
// setupUi() having run.
class tabKopf : public TabPage {
public:
    tabKopf()
        : TabPage(QStringLiteral("tabKopf"))
    {
    }
    void setupUi() override
    {
        auto* form = new QFormLayout(this);
        for (int i = 0; i < 5; ++i)
            form->addRow(ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), i),
                ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), i));
        for (int i = 0; i < 4; ++i)
            form->addRow(ui::makeControl<QLabel>(this, QStringLiteral("lblSumme"), i),
                ui::makeControl<ui::TextBox>(this, QStringLiteral("txtSumme"), i));
    }
    void retranslateUi() override
    {
        // The position in the array is the control index, so "Bemerkung:" at index 3 captions the
        // label beside txtDaten(3). The loop bound is written out separately; raising it without
        // adding a text would read past the end of the array.
        const char* labels[] = { "Beleg-Nr:", "Jahr:", "Standort:", "Bemerkung:", "Kopftext:" };
        for (int i = 0; i < 5; ++i)
            ui::setCaption(ui::findControl(this, ui::controlName(QStringLiteral("lblDaten"), i)), QString::fromUtf8(labels[i]));
        const char* sums[] = { "Netto:", "MwSt:", "Brutto:", "Gewicht:" };
        for (int i = 0; i < 4; ++i)
            ui::setCaption(ui::findControl(this, ui::controlName(QStringLiteral("lblSumme"), i)), QString::fromUtf8(sums[i]));
    }
    QString caption() const override { return QStringLiteral("Kopf"); }
};

// Line page: seven entry boxes for one line above the list lvPositionen. As on the head page,
// labels get their text in retranslateUi() by index.
class tabPositionen : public TabPage {
public:
    tabPositionen()
        : TabPage(QStringLiteral("tabPositionen"))
    {
    }
    void setupUi() override
    {
        auto* layout = new QVBoxLayout(this);
        // Created without a parent because the widget already has the vertical layout as its top
        // layout; addLayout() then takes ownership of the form.
        auto* form = new QFormLayout;
        for (int i = 0; i < 7; ++i)
            form->addRow(ui::makeControl<QLabel>(this, QStringLiteral("lblPos"), i),
                ui::makeControl<ui::TextBox>(this, QStringLiteral("txtPos"), i));
        layout->addLayout(form);
        layout->addWidget(ui::makeControl<ui::ListView>(this, QStringLiteral("lvPositionen")));
    }
    void retranslateUi() override
    {
        // Same order as the txtPos bindings in Einstellungen(): "PE:" at index 3 belongs to
        // txtPos(3), which is bound to PreisProeinheit.
        const char* labels[] = { "Artikel-Nr:", "Menge:", "Preis:", "PE:", "Rabatt:", "MwSt-Satz:", "Gewicht:" };
        for (int i = 0; i < 7; ++i)
            ui::setCaption(ui::findControl(this, ui::controlName(QStringLiteral("lblPos"), i)), QString::fromUtf8(labels[i]));
    }
    QString caption() const override { return QStringLiteral("Positionen"); }
};

} // namespace

WindowSettings frmTestBeleg::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("TestBelegKopf");
    w.view = QStringLiteral("vw_TestBelegBearbeiten");
    // Unlike the typed key of frmTestArtikel, this one uses the NumberRange mode and names the
    // range "TBel". The key occupies txtDaten(0), so the field bindings below begin at index 1.
    w.key = { QStringLiteral("BelegNr"), QStringLiteral("txtDaten(0)"), QStringLiteral("TBel"), KeyBinding::Mode::NumberRange };
    w.document = { QStringLiteral("BelegJahr"), QStringLiteral("StandortID"), QStringLiteral("KundenID") };
    w.editKind = 36;
    w.lockBox.clear();
    w.changeReasons = false;
    w.auditConverted = false;
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des Belegs");
    w.tabControl = QStringLiteral("tabBeleg");
    // The chained calls add rules to single bindings: the year is for display only, and the
    // location is required and fixed once the document is being edited.
    w.fields = { field::binding(QStringLiteral("txtDaten(1)"), QStringLiteral("BelegJahr"), Storage::Integer).shownOnly(),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("StandortID"), Storage::Integer).required().fixedInEdit(),
        field::binding(QStringLiteral("txtDaten(3)"), QStringLiteral("Bemerkung"), Storage::PlainText),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Kopftext"), Storage::PlainText).storedOnLeave() };
    w.belegart = Belegart();
    w.statusColumn = QStringLiteral("Verarbeitungsstatus");
    // Names txtDaten(3), which is the Bemerkung box bound above; renumbering the head boxes means
    // changing this entry as well.
    w.statusLocks = { { 40, 999, { QStringLiteral("txtDaten(3)") }, { QStringLiteral("2") }, 57 } };

    LineTable lines;
    lines.table = QStringLiteral("TestBelegPosition");
    // A line is tied to its head by three columns, so lines with the same BelegNr but a different
    // BelegJahr belong to different documents.
    lines.keyFromHead = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("BelegNr"), QStringLiteral("BelegNr") }, { QStringLiteral("BelegJahr"), QStringLiteral("BelegJahr") } };
    lines.numberColumn = QStringLiteral("Position");
    // PreisProeinheit is the one numeric field here without Empty::Zero; the other five numeric or
    // percent bindings declare it.
    lines.fields = { field::binding(QStringLiteral("txtPos(0)"), QStringLiteral("ArtikelNr"), Storage::PlainText).required(),
        field::binding(QStringLiteral("txtPos(1)"), QStringLiteral("Menge"), Storage::Number, Empty::Zero),
        field::binding(QStringLiteral("txtPos(2)"), QStringLiteral("Preis"), Storage::Number, Empty::Zero),
        field::binding(QStringLiteral("txtPos(3)"), QStringLiteral("PreisProeinheit"), Storage::Number),
        field::binding(QStringLiteral("txtPos(4)"), QStringLiteral("Rabatt"), Storage::Number, Empty::Zero),
        field::binding(QStringLiteral("txtPos(5)"), QStringLiteral("ust"), Storage::Percent, Empty::Zero),
        field::binding(QStringLiteral("txtPos(6)"), QStringLiteral("Gewicht"), Storage::Number, Empty::Zero) };
    lines.newLineValues = { { QStringLiteral("Verarbeitungsstatus"), 10 } };
    lines.listView = QStringLiteral("lvPositionen");
    // Wert has no source column, and amountHeader below refers to it by its header text, so the
    // two strings must stay identical.
    lines.columns = { { QStringLiteral("Artikel-Nr"), 1500, QStringLiteral("ArtikelNr") },
        { QStringLiteral("Menge"), 900, QStringLiteral("Menge") }, { QStringLiteral("Preis"), 900, QStringLiteral("Preis") },
        { QStringLiteral("Wert"), 1100, QString() }, { QStringLiteral("USt"), 600, QStringLiteral("ust") } };
    // last() means the USt column at this point. A column appended to the list above would receive
    // the percent text in its place.
    lines.columns.last().text = field::percentCell(QStringLiteral("ust"));
    lines.amountHeader = QStringLiteral("Wert");
    lines.refusals = { { QStringLiteral("ReserviertJN"), true, 50 } };
    lines.amounts.gewicht = QStringLiteral("Gewicht");
    lines.amounts.netto = QStringLiteral("Nettobetrag");
    lines.rateSums = QStringLiteral("TestBelegSteuersatz");
    // The boxes txtSumme(0) to txtSumme(3) follow the label order on tabKopf: Netto, MwSt, Brutto,
    // Gewicht. Gewicht carries an empty column name, while the other three name one.
    lines.sums = { { LineSum::Kind::Netto, QStringLiteral("Nettobetrag"), QStringLiteral("txtSumme(0)") },
        { LineSum::Kind::Mwst, QStringLiteral("Mwst"), QStringLiteral("txtSumme(1)") },
        { LineSum::Kind::Brutto, QStringLiteral("Bruttobetrag"), QStringLiteral("txtSumme(2)") },
        { LineSum::Kind::Gewicht, QString(), QStringLiteral("txtSumme(3)") } };
    lines.document = true;
    // Copies the declaration, so changes to lines have to be made before this point.
    w.lineTables = { lines };

    // Tab 0: "1" saves the head; tab 1: "1" saves the line, "2" deletes it.
    for (int kind : { 1, 36 }) {
        // Id "1" occurs twice for each kind and is told apart by the tab in the last argument: 0
        // saves the head, 1 saves the line. The list starts empty here rather than from
        // standardFunctions, so the two passes add six entries in total.
        w.functions.append(entry(kind, "1", Action::Save, 0));
        w.functions.append(entry(kind, "1", Action::SaveLine, 1));
        w.functions.append(entry(kind, "2", Action::DeleteLine, 1));
    }
    return w;
}

frmTestBeleg::frmTestBeleg(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search)
    : MaintenanceWindow(QStringLiteral("frmTestBeleg"), session, dialogs, search, {})
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeControl<ui::TabControl>(this, QStringLiteral("tabBeleg")));
    // Switching off changeReason here goes with changeReasons = false in the declaration; keep the
    // two in step.
    layout->addWidget(FusszeileErstellen(this, { .changeReason = false, .stacked = true }));
    setSettings(Einstellungen());
    // tabKopf becomes tab 0 and tabPositionen tab 1, the numbers used by the function entries.
    addTabPage(new tabKopf);
    addTabPage(new tabPositionen);
}

} // namespace tarvik::test
