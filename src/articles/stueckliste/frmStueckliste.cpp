/*
 * Edits a bill of materials: a head with its key, numbers and picture, and two line lists for
 * positions and work steps. Einstellungen describes tables, fields and functions to the base
 * window; the constructor builds the controls, applies those settings, adds the tab pages and only
 * then connects signals. Lists, line checks and printing all take the bill from the head fields
 * through SchluesselAusFeldern, so the boxes are the shared state. On a save Pruefen refuses
 * unreadable input with a message, and VorSpeichern writes what the field bindings leave out:
 * version, variant, the head's numbers and the picture.
 */
#include "articles/stueckliste/frmStueckliste.h"

#include "articles/Fenster.h"
#include "articles/stueckliste/StuecklistenTabs.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "printing/ReportCommands.h"
#include "printing/modDrucken.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modDatenFelder.h"
#include "services/modDatensatzNavigation.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tarvik::articles {

using namespace services::frame;
namespace mod = modStueckliste;

namespace {

const QString kFenster = QStringLiteral("frmStueckliste");
const QString kBericht = QStringLiteral("rptStueckliste");
// Running and closing the report command must use the same name, so both take it from here.
const QString kBefehl = QStringLiteral("dbo_zrp_rpt_Stueckliste");

} // namespace

namespace {

// Gives the name a box is found by: index 10 stands for "txtDaten(10)", as the field bindings
// write it out.
QString daten(int index)
{
    return ui::controlName(QStringLiteral("txtDaten"), index);
}

// The number fields of the head: the box, its column, and whether it keeps two decimals.
struct Kopfzahl {
    int index;
    const char* column;
    bool betrag;
};
// NachAnzeigen, Pruefen and VorSpeichern all run through this table, as these columns are not
// among the bound fields of Einstellungen. An entry added here is shown, checked and saved, but
// the constructor must create a box with its index.
constexpr Kopfzahl kKopfzahlen[] = { { 3, "Bezugsmenge", false }, { 4, "Ruestmenge", false }, { 5, "Standardpreis", true },
    { 6, "Produktionskosten", true }, { 7, "MinFertigungsMenge", false }, { 8, "MaxFertigungsMenge", false } };

// A stored number as the boxes show it: German notation, two places for amounts.
QString zahlText(const QVariant& value, bool betrag, const QString& leer = {})
{
    // A value that is null or no number gives the text in leer, which is empty unless the caller
    // names another. As an amount 2.5 reads "2,50"; otherwise the number keeps the places it has.
    const std::optional<Decimal> d = Decimal::fromVariant(value);
    if (!d)
        return leer;
    // The two places concern the display; VorSpeichern writes the number as it was read from the
    // box.
    return betrag ? d->toString(Notation::German, 2) : d->toGerman();
}

} // namespace

WindowSettings frmStueckliste::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Stuecklistenkopf");
    // The number is the produced article's number, chosen in the combo; version and variant are
    // the key's other parts and written by the window when a head is added.
    w.key = { QStringLiteral("StuecklistenNr"), QStringLiteral("cmbStueckliste"), QString(), KeyBinding::Mode::Typed };
    w.key.text = true;
    w.editKind = 46;
    w.searchKey = QStringLiteral("dbo.Stuecklistenkopf");
    w.lockDate = daten(0);
    w.reasonOnInsert = true;
    w.documentationConfirmedInCreate = false;
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern der Stückliste");
    w.speichern.details = true;
    // The head's save tests for no refusal by the database's rules: a bill held already is a
    // failure as any other, logged and followed by 3 or 4.
    w.speichern.integritaet = Integritaet::AlsFehler;
    w.tabControl = QStringLiteral("SSTab");
    // The positions and work steps of the bill go with its head.
    w.beforeDelete = mod::ZeilenLoeschen;

    // Version and variant are key columns: shown from the row, written by the window when a head
    // is added (VorSpeichern), never by a change.
    w.fields = { field::binding("txtDaten(10)", "Version", Storage::Integer).shownOnly(),
        field::binding("txtDaten(11)", "Variante", Storage::PlainText).shownOnly(),
        field::binding("txtDaten(1)", "StuecklistenBezKurz").required(), field::binding("txtDaten(2)", "StuecklistenBezLang"),
        field::binding("cmbMengeneinheit", "MengeneinheitID", Storage::Lookup).required(),
        field::binding("cmbStuecklistenarten", "StuecklistenArtID", Storage::Lookup),
        field::binding("cmbGebinde", "GebindeID", Storage::Lookup), field::binding("txtDaten(9)", "Bemerkungen"),
        field::binding("txtDaten(12)", "Dateiname", Storage::PlainText, Empty::EmptyText) };

    // Create mode (45): save, mark, documentation, preview, print. Edit mode (46): save,
    // delete, mark, documentation, search, preview, print. Delete, search and the prints are
    // the window's own (EigeneFunktion).
    w.functions = { entry(45, "1", Action::Save), entry(45, "2", Action::MarkMandatory), entry(45, "3", Action::Documentation),
        entry(45, "4", Action::Custom), entry(45, "5", Action::Custom), entry(46, "1", Action::Save),
        entry(46, "2", Action::Custom), entry(46, "3", Action::MarkMandatory), entry(46, "4", Action::Documentation),
        entry(46, "5", Action::Custom), entry(46, "6", Action::Custom), entry(46, "7", Action::Custom) };
    w.listsStoredOnClose = { QStringLiteral("lvMengen"), QStringLiteral("lvArbeit") };

    // Positions and work steps belong to the bill the head fields name (lineHeadFromWindow), each
    // line to the number typed beside it: a number the bill has is changed, any other is added.
    const QList<std::pair<QString, QString>> kopf = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("StuecklistenNr"), QStringLiteral("StuecklistenNr") },
        { QStringLiteral("Version"), QStringLiteral("Version") }, { QStringLiteral("Variante"), QStringLiteral("Variante") } };
    // The same four parts in the same order as kopf above and as the values lineHeadFromWindow
    // returns. The values carry no names there, so a part moved in one list must be moved in all
    // of them.
    const QStringList parameter = { QStringLiteral("@Mandant"), QStringLiteral("@StuecklistenNr"), QStringLiteral("@Version"),
        QStringLiteral("@Variante") };
    // Holds what the two line tables have in common; the callers add fields and columns to the
    // result. It captures the local lists by reference and so is of use only inside this function.
    const auto zeilen = [&](const char* tabelle, const char* nummer, const char* prozedur, const char* liste, int tab,
                            const char* speichern, const char* loeschen, const char* funktion) {
        LineTable t;
        t.table = QString::fromLatin1(tabelle);
        t.keyFromHead = kopf;
        t.headFromWindow = true;
        // The line number comes from the person, not from the database, so the save has to tell a
        // change from a new line by the number typed.
        t.key = LineTable::Key::Typed;
        t.typedKey = { QString::fromLatin1(nummer) };
        t.deleteByBoxes = true;
        t.procedure = QString::fromLatin1(prozedur);
        t.parameters = parameter;
        t.listView = QString::fromLatin1(liste);
        t.tab = tab;
        t.saveButton = QString::fromLatin1(speichern);
        t.deleteButton = QString::fromLatin1(loeschen);
        t.confirmDelete = true;
        t.speichern = { .funktion = QString::fromLatin1(funktion),
            .eintrag = QStringLiteral("Fehler beim Speichern der Stückliste"),
            .details = true };
        // A line is deleted by the record-deletion service: its failure is told as the service
        // tells one (28 for a refusal by the rules, else its log-book row, the box and 5).
        t.loeschen = Loeschdienstprofil();
        return t;
    };
    LineTable positionen = zeilen("StuecklistenPosition", "StuecklistenPosition", "zrp_Stuecklistenpositionen", "lvMengen", 0,
        "cmdAdd", "cmdDelete", "PositionSpeichern");
    positionen.fields = { field::binding("txtPos", "StuecklistenPosition", Storage::Integer).required(),
        field::binding("cmbRohstoffNr", "RohstoffNr", Storage::Lookup).required().keepsTypedText(),
        field::binding("txtMenge", "Menge", Storage::Number).required(),
        field::binding("cmbMengeneinheitB", "MengeneinheitID", Storage::Lookup).required(),
        field::binding("txtBemerkung", "Bemerkungen", Storage::Text, Empty::EmptyText) };
    // Bezeichnung and Mengeneinheit have no edit field bound to them: they are read for the list,
    // while the line itself stores RohstoffNr and MengeneinheitID.
    positionen.columns = { { QStringLiteral("Pos"), 600, QStringLiteral("StuecklistenPosition") },
        { QStringLiteral("Rohstoff"), 1500, QStringLiteral("RohstoffNr") },
        { QStringLiteral("Bezeichnung"), 2500, QStringLiteral("Bezeichnung") },
        { QStringLiteral("Menge"), 1100, QStringLiteral("Menge") },
        { QStringLiteral("Einheit"), 900, QStringLiteral("Mengeneinheit") },
        { QStringLiteral("Bemerkung"), 3000, QStringLiteral("Bemerkungen") } };

    LineTable schritte = zeilen("StuecklistenArbeitsplan", "ArbeitsPosition", "zrp_StuecklistenArbeitsplaene", "lvArbeit", 1,
        "cmdArbeitAdd", "cmdArbeitDel", "ArbeitsschrittSpeichern");
    schritte.fields = { field::binding("txtAPos", "ArbeitsPosition", Storage::Integer).required(),
        field::binding("cmbArbeitsplan", "ArbeitsplanID", Storage::Lookup),
        field::binding("txtDauer", "DauerGesamt", Storage::Number).required(),
        field::binding("txtAKosten", "Zusatzkosten", Storage::Number, Empty::Zero).shownAsAmount(),
        field::binding("txtAPersonen", "AnzahlPersonen", Storage::Integer),
        field::binding("txtABemerkungen", "Bemerkungen").required() };
    // The durations read 0 when the work plan has none; the costs are listed with "#.00" (the
    // window sets their cell).
    const auto dauer = [](const char* spalte) {
        // The column name is captured as a copy, because the returned function is used long after
        // this call has ended. A null duration reads "0" instead of an empty cell.
        return [c = QString::fromLatin1(spalte)](const db::Row& r) { return zahlText(r.value(c), false, QStringLiteral("0")); };
    };
    // Of the three durations shown, only DauerGesamt has an edit field in the line. The duration
    // columns name no column of their own, since their text comes from the function beside them.
    schritte.columns = { { QStringLiteral("Pos"), 600, QStringLiteral("ArbeitsPosition") },
        { QStringLiteral("ID"), 600, QStringLiteral("ArbeitsplanID") },
        { QStringLiteral("Arbeitsplan"), 2200, QStringLiteral("Arbeitsplan") },
        { QStringLiteral("Dauer Start"), 1250, QString(), dauer("DauerVorbereitung") },
        { QStringLiteral("Dauer Ende"), 1250, QString(), dauer("DauerNachEnde") },
        { QStringLiteral("Dauer Gesamt"), 1400, QString(), dauer("DauerGesamt") },
        { QStringLiteral("Kosten"), 1000, QStringLiteral("ZusatzKosten") },
        { QStringLiteral("Personen"), 900, QStringLiteral("AnzahlPersonen") },
        { QStringLiteral("Bemerkung"), 2500, QStringLiteral("Bemerkungen") } };
    // The order is fixed by kPositionen and kArbeitsschritte, which serve as indexes into this
    // list: positions first, work steps second.
    w.lineTables = { positionen, schritte };
    return w;
}

// Builds the window in an order that matters. The head's controls come first, then the settings,
// then the tab pages with their own controls, and last the connections. Image1, cmbRohstoffNr,
// cmbArbeitsplan and the file box are looked up by name and used without a test, so they can be
// fetched only after the pages that hold them have been added.
frmStueckliste::frmStueckliste(const WindowContext& context)
    : MaintenanceWindow(kFenster, context.session, context.dialogs, context.search, context.dokumentation, context.parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    int zeile = 0;
    const auto beschriftung = [this](int index, const QString& text) {
        auto* l = ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), index);
        l->setText(text);
        return l;
    };
    // A length of 0 sets no limit, as for the lock date's box.
    const auto box = [this](int index, int laenge) {
        auto* b = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), index);
        if (laenge > 0)
            b->setMaxLength(laenge);
        return b;
    };

    kopf->addWidget(beschriftung(0, QStringLiteral("Mandant:")), zeile, 0);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMandanten")), zeile, 1, 1, 2);
    kopf->addWidget(beschriftung(1, QStringLiteral("Stücklisten-Nr:")), zeile, 3);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbStueckliste")), zeile, 4, 1, 2);
    ++zeile;
    kopf->addWidget(beschriftung(2, QStringLiteral("Version | Variante")), zeile, 0);
    // Nine characters hold at most 999999999, so the length stops the typing before the upper end
    // of the range, and a typed version fits a 32-bit number.
    auto* version = box(10, 9);
    version->setFormat(ui::TextFormat::WholeNumber);
    version->setRange(1, 2147483647);
    kopf->addWidget(version, zeile, 1);
    auto* variante = box(11, 1);
    // One letter or nothing: an empty box is allowed because it stands for variant "A".
    variante->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), variante->lineEdit()));
    // The validator lets small letters through, and they are turned into capitals here: "b"
    // becomes "B". The signal textEdited comes from typing and not from text set by code, so the
    // correction does not call itself.
    connect(variante->lineEdit(), &QLineEdit::textEdited, variante, [variante](const QString& t) {
        if (t != t.toUpper())
            variante->setText(t.toUpper());
    });
    kopf->addWidget(variante, zeile, 2);
    kopf->addWidget(beschriftung(3, QStringLiteral("Datum Sperre:")), zeile, 3);
    kopf->addWidget(box(0, 0), zeile, 4);
    auto* sperre = ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkSperreJN"));
    sperre->setText(QStringLiteral("Sperre"));
    kopf->addWidget(sperre, zeile, 5);
    ++zeile;
    kopf->addWidget(beschriftung(4, QStringLiteral("Bezeichnung (Kurz):")), zeile, 0);
    kopf->addWidget(box(1, 100), zeile, 1, 1, 5);
    ++zeile;
    kopf->addWidget(beschriftung(5, QStringLiteral("Bezeichnung (Lang):")), zeile, 0);
    kopf->addWidget(box(2, 255), zeile, 1, 1, 5);
    ++zeile;
    kopf->addWidget(beschriftung(6, QStringLiteral("Bezug | Ansatz:")), zeile, 0);
    kopf->addWidget(box(3, 20), zeile, 1);
    kopf->addWidget(box(4, 20), zeile, 2);
    kopf->addWidget(beschriftung(7, QStringLiteral("Produktion: Min | Max")), zeile, 3);
    kopf->addWidget(box(7, 20), zeile, 4);
    kopf->addWidget(box(8, 20), zeile, 5);
    ++zeile;
    kopf->addWidget(beschriftung(8, QStringLiteral("Standardpreis:")), zeile, 0);
    auto* preis = box(5, 20);
    preis->setFormat(ui::TextFormat::Currency);
    kopf->addWidget(preis, zeile, 1, 1, 2);
    kopf->addWidget(beschriftung(9, QStringLiteral("Produktionskosten:")), zeile, 3);
    auto* kosten = box(6, 20);
    kosten->setFormat(ui::TextFormat::Currency);
    kopf->addWidget(kosten, zeile, 4, 1, 2);
    ++zeile;
    kopf->addWidget(beschriftung(10, QStringLiteral("Stücklistenart:")), zeile, 0);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbStuecklistenarten")), zeile, 1, 1, 2);
    kopf->addWidget(beschriftung(11, QStringLiteral("Mengeneinheit:")), zeile, 3);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMengeneinheit")), zeile, 4, 1, 2);
    ++zeile;
    kopf->addWidget(beschriftung(12, QStringLiteral("Gebinde:")), zeile, 0);
    kopf->addWidget(ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbGebinde")), zeile, 1, 1, 2);
    // These grid columns hold the input controls and share the spare width; 0 and 3 hold labels
    // and stay as narrow as their texts.
    for (int spalte : { 1, 2, 4, 5 })
        kopf->setColumnStretch(spalte, 1);
    layout->addLayout(kopf);

    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("SSTab"));
    // The stretch gives the spare height to the tabs, while head and footer keep theirs.
    layout->addWidget(tabs, 1);

    WindowSettings w = Einstellungen();
    // The text of the costs depends on the session, so this function is set here, where the window
    // exists. It has to happen before setSettings, since later changes to this local copy would
    // not reach the window. Null costs are given "0" as their replacement.
    for (ChildList::Column& spalte : w.lineTables[kArbeitsschritte].columns)
        if (spalte.column == u"ZusatzKosten")
            spalte.text = [this](const db::Row& r) {
                return services::modSprache::FeldText(
                    session(), r.value(QStringLiteral("ZusatzKosten")), QStringLiteral("0"), QStringLiteral("#.00"));
            };
    setSettings(w);
    // The pages are counted in the order they are added. The line tables name tab 0 for the
    // positions and 1 for the work steps, so a new page belongs at the end unless those numbers
    // change too.
    addTabPage(new tabMengengeruest);
    addTabPage(new tabArbeitsplan);
    addTabPage(new tabBemerkungenBild);
    // The parts below the tabs come after the tabs' fields in the Tab order.
    layout->addWidget(FusszeileErstellen(this));
    // Kept because BildZeigen and angezeigtesBild use the label at each call; neither tests it for
    // null.
    m_bild = control<QLabel>(QStringLiteral("Image1"));

    connect(
        control<ui::LookupCombo>(QStringLiteral("cmbRohstoffNr")), &ui::TextBase::clicked, this, [this] { RohstoffGewaehlt(); });
    connect(control<ui::LookupCombo>(QStringLiteral("cmbArbeitsplan")), &ui::TextBase::clicked, this,
        [this] { ArbeitsplanGewaehlt(); });
    auto* datei = control<ui::TextBox>(daten(12));
    // Two ways lead to the preview: the button, which picks a file, and leaving the box after a
    // path was typed by hand.
    connect(datei, &ui::TextBox::buttonClicked, this, [this] { BildWaehlen(); });
    connect(datei, &ui::TextBase::focusOut, this, [this] { BildVorschau(); });
    // The lists follow the bill the head fields name once the person has chosen or typed it.
    connect(control<ui::LookupCombo>(QStringLiteral("cmbStueckliste")), &ui::TextBase::clicked, this,
        [this] { ZeilenlistenFuellen(); });
    // Version and variant are parts of the key as much as the number, so leaving either box reads
    // both lists again.
    for (int i : { 10, 11 })
        connect(control<ui::TextBox>(daten(i)), &ui::TextBase::focusOut, this, [this] { ZeilenlistenFuellen(); });
}

// The lambdas were connected with this window as their context object, which makes it their
// receiver; the disconnect without a signal or slot therefore removes them too. The search goes
// through children at any depth, so controls on the tab pages are included. The connection that
// turns the variant into capitals stays, as its receiver is the box itself.
frmStueckliste::~frmStueckliste()
{
    // The boxes lose their focus while the widgets are taken down, after this window's members
    // are gone: none of their signals may reach the window any more.
    for (QObject* kind : findChildren<QObject*>())
        QObject::disconnect(kind, nullptr, this, nullptr);
}

// Takes over the command object, replacing one set or built before. If none is set, the first
// print builds its own.
void frmStueckliste::setBerichtsbefehle(std::unique_ptr<printing::ReportCommands> befehle)
{
    m_befehle = std::move(befehle);
}

void frmStueckliste::Meldung(qint32 nummer, ui::Icon icon)
{
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), nummer, icon);
}

// Its result is false in every case, so a check can show the message and refuse in one statement.
// The field is coloured, focused and selected after the message, ready to be overtyped. If the
// field is null or not a text box, the message is all that happens.
bool frmStueckliste::Unlesbar(QWidget* feld, qint32 nummer)
{
    Meldung(nummer, ui::Icon::Critical);
    if (auto* box = qobject_cast<ui::TextBase*>(feld)) {
        box->setBackColor(ui::mandatoryYellow());
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
    return false;
}

// --- combos, opening, showing ----------------------------------------------------------------------

void frmStueckliste::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    db::Database& d = db();
    auto* mandanten = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    // The client comes first because its value filters the lists filled below.
    mandanten->clear();
    services::modComboboxen::ComboboxFuellen(
        s, d, *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), QString::number(s.lngMandant), false);
    mandanten->setValue(s.lngMandant);
    // When the combo holds no row for the session's client, the session's number is used, so the
    // other lists are still filled for one client.
    const QString mandant = mandanten->hasValue() ? mandanten->value() : QString::number(s.lngMandant);
    // The units are loaded twice from the same procedure, once for the head's combo and once for
    // the one in the position line.
    for (const auto& [key, proc] : { std::pair { "Mengeneinheit", "zrp_Mengeneinheit" },
             std::pair { "MengeneinheitB", "zrp_Mengeneinheit" }, std::pair { "Gebinde", "zrp_Gebinde" } })
        services::modComboboxen::ComboboxNeuFuellen(
            s, d, *this, QString::fromLatin1(key), QString::fromLatin1(proc), mandant, bolAnlegen);
    // An error while filling these four is logged and the window still opens. The loop ends at the
    // error: if the raw materials fail, the work plans after them are not filled, while the lists
    // before them stay.
    try {
        for (const auto& [key, proc] : { std::pair { "cmbStuecklistenarten", "zrp_Stuecklistenarten" },
                 std::pair { "cmbStuecklistenArtikel", "zrp_StuecklistenArtikel" },
                 std::pair { "cmbRohstoffNr", "zrp_Rohstoffe" }, std::pair { "cmbArbeitsplan", "zrp_Arbeitsplaene" } })
            services::modComboFoxen2::ComboboxNeuFuellen(
                s, d, *this, QString::fromLatin1(key), QString::fromLatin1(proc), mandant, false, QString(), s.strSprache);
    } catch (const std::exception& e) {
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, d, dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("ComboboxenFuellen aus: ") + kFenster, QStringLiteral("Fehler beim Füllen der Auswahllisten"),
            f.nummer, f.beschreibung, s.strAnwender, true, 0);
    }
    // The client is part of the key, so outside create mode its combo is passed to the lock.
    services::modPflichtfelder::FelderSperren(!bolAnlegen, { mandanten });
}

void frmStueckliste::NachTabelleOeffnen(bool bolAnlegen)
{
    // The numbers 45 and 46 must be those used in the function entries of Einstellungen;
    // EigeneFunktion reads the mode from here.
    intFunktionsbox = bolAnlegen ? 45 : 46;
    if (bolAnlegen) {
        // The starting contents of a new head.
        control<ui::TextBase>(daten(8))->setText(QStringLiteral("1500"));
        control<ui::TextBase>(daten(5))->setText(QStringLiteral("0,00"));
        control<ui::TextBase>(daten(6))->setText(QStringLiteral("0,00"));
        control<ui::TextBase>(daten(10))->setText(QStringLiteral("1"));
        control<ui::TextBase>(daten(11))->setText(QStringLiteral("A"));
        BildZeigen(QString(), QVariant());
        // Comes after version and variant have been set, because the lists take their key from
        // those boxes. As long as no number is chosen there is no key.
        ZeilenlistenFuellen();
    } else if (!zeigtDatensatz()) {
        // Edit mode without a record: picture and lists would otherwise keep what was shown
        // before. With a record the picture comes from NachAnzeigen.
        BildZeigen(QString(), QVariant());
        ZeilenlistenFuellen();
    }
}

void frmStueckliste::NachOeffnen(bool)
{
    ErstesFeldFokussieren();
}

// Completes a record after the bound fields have been shown: defaults for an empty version or
// variant, the numbers of kKopfzahlen, and the picture. Without a current row the boxes stay as
// they are.
void frmStueckliste::NachAnzeigen()
{
    db::TableCursor* c = cursor();
    if (!c || !c->hasCurrent())
        return;
    // An empty version or variant shows the "1" or "A" it stands for (and names the lines of).
    for (const auto& [index, leer] : { std::pair { 10, "1" }, std::pair { 11, "A" } })
        if (auto* box = control<ui::TextBase>(daten(index)); box->text().trimmed().isEmpty())
            box->setText(QString::fromLatin1(leer));
    // A null number gives an empty box, and VorSpeichern turns an empty box back into null, so
    // showing and saving a head does not change it to 0.
    for (const Kopfzahl& z : kKopfzahlen)
        control<ui::TextBase>(daten(z.index))->setText(zahlText(c->value(QString::fromLatin1(z.column)), z.betrag));
    // The text of the file box is passed trimmed, together with the stored picture, which is used
    // when the file is not found here.
    BildZeigen(control<ui::TextBase>(daten(12))->text().trimmed(), c->value(QStringLiteral("Blob")));
}

QList<QWidget*> frmStueckliste::Pflichtfelder() const
{
    // Boxes 3 and 4 are not bound in Einstellungen, so that they are mandatory can be stated only
    // here. A control that does not exist is left out of the list.
    QList<QWidget*> list;
    for (const QString& name :
        { QStringLiteral("cmbStueckliste"), daten(1), QStringLiteral("cmbMengeneinheit"), daten(3), daten(4) })
        if (QWidget* w = control(name))
            list.append(w);
    return list;
}

QString frmStueckliste::DokumentationsText() const
{
    const int tab = aktuellerTab();
    const QList<TabPage*> pages = tabPages();
    // The number is tested against both ends, so with no current tab the result is an empty text.
    return tab >= 0 && tab < pages.size() ? pages.at(tab)->caption() : QString();
}

// --- the head's save and delete ----------------------------------------------------------------------

std::optional<Decimal> frmStueckliste::KopfZahl(int index, bool& ok)
{
    // Separates three outcomes. A readable number is returned with ok true. An empty box returns
    // nothing with ok true, and is stored as null. Unreadable input returns nothing with ok false,
    // after the message was shown: "abc" gives 15, "-3" gives 22. Callers must look at ok, since
    // the missing value alone does not tell empty from wrong.
    ok = true;
    Decimal wert;
    switch (mod::ZahlLesen(control<ui::TextBase>(daten(index))->text(), wert)) {
    case mod::Zahl::Gut:
        return wert;
    case mod::Zahl::Leer:
        return std::nullopt;
    case mod::Zahl::KeineZahl:
        ok = Unlesbar(control(daten(index)), 15);
        return std::nullopt;
    case mod::Zahl::Negativ:
        ok = Unlesbar(control(daten(index)), 22);
        return std::nullopt;
    }
    return std::nullopt;
}

bool frmStueckliste::Pruefen(bool neu)
{
    // Version and variant are written only when a head is added, so a change does not test them.
    if (neu) {
        if (!mod::VersionLesen(control<ui::TextBase>(daten(10))->text()))
            return Unlesbar(control(daten(10)), 15);
        if (!mod::VarianteLesen(control<ui::TextBase>(daten(11))->text()))
            return Unlesbar(control(daten(11)), 15);
    }
    for (const Kopfzahl& z : kKopfzahlen) {
        bool ok = true;
        // The number itself is dropped; what matters is ok. The check stops at the first bad box,
        // so the person sees one message and one marked field at a time.
        KopfZahl(z.index, ok);
        if (!ok)
            return false;
    }
    return true;
}

// Adds to the row what the bindings do not write. It reads the boxes again instead of taking
// values from Pruefen, and relies on that check having run: for a new head the version and variant
// are used without a further test.
void frmStueckliste::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool neu)
{
    if (neu) {
        // Empty version and variant are saved as the "1" and "A" they show: both are key columns.
        row.setValue(QStringLiteral("Version"), *mod::VersionLesen(control<ui::TextBase>(daten(10))->text()));
        row.setValue(QStringLiteral("Variante"), *mod::VarianteLesen(control<ui::TextBase>(daten(11))->text()));
    }
    for (const Kopfzahl& z : kKopfzahlen) {
        bool ok = true;
        const std::optional<Decimal> wert = KopfZahl(z.index, ok);
        // Throwing keeps an unreadable number from being taken for an empty one and written as
        // null.
        if (!ok)
            throw std::invalid_argument("A number of the head cannot be read.");
        // An empty box is written as null, not as 0.
        row.setValue(QString::fromLatin1(z.column), wert ? QVariant(*wert) : QVariant());
    }
    // The picture is stored once: a head that holds one keeps it when another file is chosen.
    if (db::values::isNull(row.value(QStringLiteral("Blob")))) {
        // Without a readable file there are no bytes and the column stays null, so a later save
        // can still add the picture.
        if (const std::optional<QByteArray> bytes = mod::BildLesen(control<ui::TextBase>(daten(12))->text().trimmed()))
            row.setValue(QStringLiteral("Blob"), *bytes);
    }
}

bool frmStueckliste::EigeneFunktion(const QString& id)
{
    // The same id means different things in the two modes: "5" prints in create mode but searches
    // in edit mode. The mode therefore has to be settled before the id is looked at.
    if (intFunktionsbox == 45) {
        if (id == u"4" || id == u"5") {
            // Entry 4 is the preview and 5 the print, told apart by this flag; in edit mode the
            // pair is 6 and 7.
            StuecklisteDrucken(id == u"4");
            return true;
        }
        return false;
    }
    if (id == u"2") {
        // The picture is cleared only when the head was really deleted. The entry counts as
        // handled either way, so a deletion that did not take place still returns true.
        if (Loeschen())
            BildZeigen(QString(), QVariant());
        return true;
    }
    if (id == u"5") {
        SucheStueckliste();
        return true;
    }
    if (id == u"6" || id == u"7") {
        StuecklisteDrucken(id == u"6");
        return true;
    }
    return false;
}

void frmStueckliste::SucheStueckliste()
{
    db::TableCursor* c = cursor();
    if (!c)
        return;
    const std::optional<QString> ergebnis = search().Suchen(settings().searchKey, 0);
    // The session's result is replaced even when the search is cancelled, so no earlier result is
    // left in it.
    session().varSuchergebnis = ergebnis ? QVariantList { *ergebnis } : QVariantList {};
    if (!ergebnis || ergebnis->isEmpty())
        return;
    // Remembered before the search moves the cursor, so that the current head can be found again.
    const QVariantList vorher = c->currentKey();
    // The first head of that number, by version and then variant; the number is bound as the
    // text it is ("A-100", "00123").
    if (c->find(QStringLiteral("StuecklistenNr"), *ergebnis, false)) {
        // The record is shown first, then the navigation buttons are set to the cursor's new
        // position.
        DatensatzAnzeigen();
        services::modDatensatzNavigation::KnoepfeNachPosition(*this, *c);
        return;
    }
    // Nothing was found: the cursor goes back to the head still shown in the boxes, so that a
    // later save or delete does not meet another row. An empty key means there was none to go back
    // to.
    if (!vorher.isEmpty())
        c->findKey(vorher);
}

// --- the key in the head fields ----------------------------------------------------------------------

std::optional<mod::Schluessel> frmStueckliste::SchluesselAusFeldern(bool melden)
{
    // Reads the bill's key from the head fields, or returns nothing when a part is missing or
    // unreadable. With melden true the first bad part is reported: the number by the mandatory
    // check, version and variant by message 15. With melden false it stays silent, as the
    // refreshing of the lists needs.
    auto* nummer = control<ui::LookupCombo>(QStringLiteral("cmbStueckliste"));
    if (!nummer->hasValue() || nummer->value().isEmpty()) {
        if (melden)
            services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), { nummer });
        return std::nullopt;
    }
    // An empty version is read as 1 and an empty variant below as "A"; nothing comes back only for
    // text that cannot be read.
    const std::optional<qint32> version = mod::VersionLesen(control<ui::TextBase>(daten(10))->text());
    if (!version) {
        if (melden)
            Unlesbar(control(daten(10)), 15);
        return std::nullopt;
    }
    const std::optional<QString> variante = mod::VarianteLesen(control<ui::TextBase>(daten(11))->text());
    if (!variante) {
        if (melden)
            Unlesbar(control(daten(11)), 15);
        return std::nullopt;
    }
    mod::Schluessel key;
    // The session's client is the fallback; a value in the combo takes its place.
    key.mandant = session().lngMandant;
    if (auto* mandanten = control<ui::LookupCombo>(QStringLiteral("cmbMandanten")); mandanten && mandanten->hasValue())
        key.mandant = qint32(mandanten->value().toLongLong());
    key.nummer = nummer->value();
    key.version = *version;
    key.variante = *variante;
    return key;
}

// --- positions and work steps --------------------------------------------------------------------------

QVariantList frmStueckliste::lineHeadFromWindow(int)
{
    // Silent, because the lists are refreshed while the person is still filling in the head. An
    // incomplete key gives an empty list of values instead of a message.
    const std::optional<mod::Schluessel> key = SchluesselAusFeldern(false);
    if (!key)
        return {};
    // Must keep the order of the key parts and parameters set in Einstellungen.
    return { key->mandant, key->nummer, key->version, key->variante };
}

void frmStueckliste::ZeilenlistenFuellen()
{
    // Both lists hang on the same key, so they are read again together; one alone could still show
    // lines of another bill.
    refreshLineList(kPositionen);
    refreshLineList(kArbeitsschritte);
}

bool frmStueckliste::checkLine(int table)
{
    // The bill the head fields name, then the line's number: a whole number from 1 up.
    if (!SchluesselAusFeldern(true))
        return false;
    // Each table has its own box for the line number; a 0 typed there is refused with message 15.
    const QString nummer = table == kPositionen ? QStringLiteral("txtPos") : QStringLiteral("txtAPos");
    if (!mod::ZeilennummerLesen(control<ui::TextBase>(nummer)->text()))
        return Unlesbar(control(nummer), 15);
    // Quantity, duration, costs and persons are never negative.
    const QStringList zahlen = table == kPositionen
        ? QStringList { QStringLiteral("txtMenge") }
        : QStringList { QStringLiteral("txtDauer"), QStringLiteral("txtAKosten"), QStringLiteral("txtAPersonen") };
    // Reached only with a complete key and a valid line number, so the person is led through the
    // errors in that order.
    return fenster::ZahlenPruefen(session(), db(), dialogs(), *this, zahlen);
}

void frmStueckliste::afterLine(int table, const QVariantList&, bool)
{
    // Asks for the other list: after a position the work steps are read again, after a work step
    // the positions.
    refreshLineList(table == kPositionen ? kArbeitsschritte : kPositionen);
}

void frmStueckliste::RohstoffGewaehlt()
{
    // The unit whose id is the raw material's unit ("ME", column 3); nothing else changes.
    auto* rohstoff = control<ui::LookupCombo>(QStringLiteral("cmbRohstoffNr"));
    if (!rohstoff->hasValue())
        return;
    // Read by column name from the chosen row. If the raw material has no unit, the unit already
    // in the line stays.
    const QString einheit = rohstoff->currentCell(u"MengeneinheitID");
    if (!einheit.isEmpty())
        control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheitB"))->setValue(einheit);
}

void frmStueckliste::ArbeitsplanGewaehlt()
{
    auto* plan = control<ui::LookupCombo>(QStringLiteral("cmbArbeitsplan"));
    if (!plan->hasValue())
        return;
    // The plan's values are copied as suggestions and can be changed before the line is saved.
    // They overwrite what was typed, and an empty cell empties its box, unlike the unit of a raw
    // material.
    control<ui::TextBase>(QStringLiteral("txtDauer"))->setText(plan->currentCell(u"DauerGesamt"));
    control<ui::TextBase>(QStringLiteral("txtAKosten"))->setText(plan->currentCell(u"ZusatzKosten"));
    control<ui::TextBase>(QStringLiteral("txtAPersonen"))->setText(plan->currentCell(u"AnzahlPersonen"));
}

// --- picture ---------------------------------------------------------------------------------------------

void frmStueckliste::BildWaehlen()
{
    // A cancelled dialog gives an empty name, which leaves the path and the picture untouched.
    const QString datei = dialogs().openFileName(
        QStringLiteral("Bild auswählen"), session().strProgrammPfad, QStringLiteral("Bitmap (*.bmp);;JPEG (*.jpg);;Gif (*.gif)"));
    if (datei.isEmpty())
        return;
    control<ui::TextBase>(daten(12))->setText(datei);
    // Setting the text by code moves no focus, so the preview has to be called here.
    BildVorschau();
}

void frmStueckliste::BildVorschau()
{
    // An empty path or one that leads to no file changes nothing: the picture shown before stays
    // until another is found or the record changes.
    const QString datei = control<ui::TextBase>(daten(12))->text().trimmed();
    if (!datei.isEmpty() && QFileInfo(datei).isFile())
        BildZeigen(datei, QVariant());
}

void frmStueckliste::BildZeigen(const QString& datei, const QVariant& gespeichert)
{
    // The file when this workstation has it, else the stored picture, decoded in memory.
    QPixmap bild;
    // A file that exists but cannot be decoded leaves the pixmap null, and the stored picture gets
    // its turn just as when the file is missing.
    if (!datei.isEmpty() && QFileInfo(datei).isFile())
        bild.load(datei);
    if (bild.isNull() && !db::values::isNull(gespeichert))
        bild.loadFromData(gespeichert.toByteArray());
    // With neither source the label is emptied, so the picture of the record before does not stay.
    if (bild.isNull()) {
        m_bild->clear();
        return;
    }
    // The space is the label's size kept between 240 x 160 and 640 x 480. A label of 100 x 50, as
    // before the tab is laid out, counts as 240 x 160; one of 1000 x 700 counts as 640 x 480.
    const QSize platz = m_bild->size().boundedTo(QSize(640, 480)).expandedTo(QSize(240, 160));
    // Pictures are made smaller but not larger. With a space of 640 x 480 one of 1280 x 720
    // becomes 640 x 360, keeping its proportions, and one of 300 x 200 stays as it is.
    m_bild->setPixmap(bild.width() > platz.width() || bild.height() > platz.height()
            ? bild.scaled(platz, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : bild);
}

QPixmap frmStueckliste::angezeigtesBild() const
{
    // This is the picture as scaled for the label, not the file or the stored bytes; it is null
    // when none is shown.
    return m_bild->pixmap();
}

// --- print ----------------------------------------------------------------------------------------------

void frmStueckliste::StuecklisteDrucken(bool bolVorschau)
{
    Session& s = session();
    // The key comes from the boxes but the rows from the database, so the print shows the saved
    // bill and not changes still in the window. An incomplete key has already been reported when
    // this returns.
    const std::optional<mod::Schluessel> key = SchluesselAusFeldern(true);
    if (!key)
        return;
    try {
        // Built at the first print and kept for later ones, unless an object was set from outside
        // before.
        if (!m_befehle)
            m_befehle = std::make_unique<printing::ReportCommands>(s);
        // The bill is selected by its number as text, its version and its variant.
        const db::RowSet rows = m_befehle->run(kBefehl, QVariantList { key->mandant, key->nummer, key->version, key->variante });
        // The rows are already in hand, so the command can be closed before the printing starts.
        m_befehle->close(kBefehl);
        // A key that can be read but belongs to no saved bill ends here with message 23, for
        // example while a new head is being typed.
        if (rows.isEmpty()) {
            Meldung(23, ui::Icon::Information);
            return;
        }
        printing::PrintContext ctx(s, db(), dialogs());
        ctx.parent = this;
        // Climbs from parent to parent until it meets the sub-window this window sits in and takes
        // its area. Outside such an area the loop runs out and the context keeps its default.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                ctx.mdiArea = sub->mdiArea();
                break;
            }
        // An optional hook. It runs after parent and area were set and just before the print, so
        // it can change both.
        if (druckEinrichten)
            druckEinrichten(ctx);
        printing::modDrucken2::Drucken(ctx, kBericht, rows, false, bolVorschau);
    } catch (const std::exception& e) {
        // Any error from the command or the printing is written to the log book and goes no
        // further, so the window stays open with its contents.
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("StuecklisteDrucken aus: ") + kFenster, QStringLiteral("Fehler beim Drucken des Berichts=") + kBericht,
            f.nummer, f.beschreibung, s.strAnwender, false, 1002);
    }
}

} // namespace tarvik::articles
