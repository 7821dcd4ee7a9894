/*
 * Runs the window in which a purchase order and its positions are entered, changed and deleted.
 * Einstellungen describes tables, fields, lists and messages as data, and the base class loads and
 * stores by it; the other methods add what depends on the user's choices. A chosen site fills the
 * lists of addresses, warehouses and clerks, a supplier sets the terms and the article list, an
 * article fills the entry boxes, and leaving the quantity looks up the price. m_zeigt holds back
 * such defaults while a stored order is shown; m_minbestellmenge carries the article's minimum to
 * the quantity check.
 */
#include "purchasing/bestellung/frmBestellung.h"

#include "codetables/general/TextPicker.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "partners/common/Anschrift.h"
#include "purchasing/Einkaufsstatus.h"
#include "purchasing/bestellung/BestellungTabs.h"
#include "purchasing/bestellung/modBestellung.h"
#include "services/document/Amounts.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/frame/TabPage.h"
#include "services/modComboboxen.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Eingaben.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

namespace tarvik::purchasing {

using namespace services::frame;
using bestellung::neu;

namespace {

const QString kTab = QStringLiteral("SStab");
constexpr int kZeilen = 0; // the positions: the window's one line table

// Head boxes of the supplier's defaults.
const QStringList kVorgaben
    = { QStringLiteral("cmbVersandarten"), QStringLiteral("cmbTourSpeditionen"), QStringLiteral("cmbBestellarten"),
          QStringLiteral("cmbLieferbedingungen"), QStringLiteral("cmbZahlungsarten"), QStringLiteral("cmbZahlungsbedingungen") };
// the supplier list's cells that hold these combos' defaults, in the same order
const std::array<const char16_t*, 6> kVorgabezellen
    = { u"VersandartID", u"TourSpeditionID", u"BestellartID", u"LieferbedingungID", u"ZahlungsartID", u"ZahlungsbedingungID" };

} // namespace

// Describes the window as data; nothing is read or stored here. The box names have to match the
// controls that the constructor and the tab pages create, and the column names those of
// Bestellkopf, Bestellposition and the positions view.
WindowSettings frmBestellung::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Bestellkopf");
    w.view = QStringLiteral("Bestellkopf");
    // The order number is drawn from the number range BeKo and shown in txtDaten(0). It identifies
    // the order together with the year, site and supplier named on the next line, the same columns
    // the positions take over from the head.
    w.key = { QStringLiteral("BestellNr"), QStringLiteral("txtDaten(0)"), QStringLiteral("BeKo"), KeyBinding::Mode::NumberRange };
    w.document = { QStringLiteral("Bestelljahr"), QStringLiteral("StandortID"), QStringLiteral("LieferantID") };
    // The kind for an order opened to edit. The function loop further down registers its entries
    // for 1 and 36, so a change here has to be made there too.
    w.editKind = 36;
    w.lockBox.clear();
    w.lockDate.clear();
    w.changeReasons = true;
    w.auditConverted = false;
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des Bestellkopfes");
    w.speichern.funktion = QStringLiteral("BestellkopfAnlegenBearbeiten");
    // A failed head save shows the log writer's detailed box; message 3 or 4 follows only when
    // its row could not be written.
    w.speichern.details = true;
    w.speichern.meldungMitLog = services::frame::Fehlerprofil::kKeine;
    // The head's save tests for no refusal by the database's rules: an order number another
    // window drew first is a failed save as any other.
    w.speichern.integritaet = services::frame::Integritaet::AlsFehler;
    // A new head is stored without a message (its positions follow); a change is confirmed with
    // message 1.
    w.confirmInsert = false;
    w.tabControl = kTab;
    w.belegart = purchasing::Bestellbeleg();
    w.statusColumn = QStringLiteral("Verarbeitungsstatus");

    FieldBinding jahr = field::binding("txtDaten(3)", "Bestelljahr", Storage::Integer);
    // Shown, not stored from the box: NachOeffnen presets the year, and VorSpeichern writes the
    // order date.
    jahr.showOnly = true;
    FieldBinding datum = field::binding("txtDaten(1)", "DatumBestellung", Storage::Date);
    datum.showOnly = true;
    FieldBinding standort = field::binding("cmbStandorte", "StandortID", Storage::Lookup).required();
    // Site, supplier and delivery address are fixed once the order exists. KopfSperren locks the
    // same three boxes, so the two places have to agree.
    standort.lockedInEdit = true;
    FieldBinding lieferant = field::binding("cmbLieferanten", "LieferantID", Storage::Lookup).required();
    lieferant.lockedInEdit = true;
    FieldBinding adresse = field::binding("cmbLieferadressen", "LieferadresseID", Storage::Lookup).required();
    adresse.lockedInEdit = true;
    w.fields
        = { jahr, datum, standort, lieferant, field::binding("cmbSachbearbeiter", "SachbearbeiterMandantID", Storage::Lookup),
              field::binding("cmbSachbearbeiterLieferant", "SachbearbeiterLieferantID", Storage::Lookup),
              field::binding("cmbTourSpeditionen", "TourSpeditionID", Storage::Lookup).required(),
              field::binding("txtDatum(0)", "Lieferdatum", Storage::Date),
              field::binding("txtDaten(5)", "LieferKW", Storage::PlainText),
              field::binding("cmbBestellarten", "BestellartID", Storage::Lookup).required(), adresse,
              field::binding("cmbZahlungsbedingungen", "ZahlungsbedingungID", Storage::Lookup).required(),
              field::binding("cmbZahlungsarten", "ZahlungsartID", Storage::Lookup).required(),
              field::binding("cmbLieferbedingungen", "LieferbedingungID", Storage::Lookup),
              field::binding("cmbVersandarten", "VersandartID", Storage::Lookup) };
    for (const auto& [box, column] :
        { std::pair { "txtDaten(17)", "Kopftext" }, { "txtDaten(18)", "Fusstext" }, { "txtDaten(19)", "Bemerkung" } }) {
        FieldBinding t = field::binding(box, column, Storage::PlainText);
        // The head, foot and remark texts are saved when their box is left; the other head
        // bindings do not set this and wait for the save of the head.
        t.saveOnLeave = true;
        w.fields.append(t);
    }

    LineTable lines;
    lines.table = QStringLiteral("Bestellposition");
    lines.keyFromHead = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("BestellNr"), QStringLiteral("BestellNr") },
        { QStringLiteral("Bestelljahr"), QStringLiteral("Bestelljahr") },
        { QStringLiteral("StandortID"), QStringLiteral("StandortID") },
        { QStringLiteral("LieferantID"), QStringLiteral("LieferantID") } };
    lines.view = QStringLiteral("vw_Bestellpositionen");
    lines.numberColumn = QStringLiteral("Bestellposition");
    // A failed position save is logged as the position's, not as the head's, with the detailed
    // box, and reported by the window's mode: message 3 in a new order, 4 in one opened to edit.
    // A position number another position holds is passed over when the number is drawn; a
    // refusal by the rules that remains is a failure as any other.
    lines.speichern = { .funktion = QStringLiteral("BestellPositionAnlegenBearbeiten"),
        .eintrag = QStringLiteral("Fehler beim Speichern der Bestellposition"),
        .details = true,
        .nachFenstermodus = true,
        .integritaet = services::frame::Integritaet::AlsFehler };
    // A position's deletion is the deletion service's: its refusals and failures are its own.
    lines.loeschen = services::frame::Loeschdienstprofil();
    FieldBinding menge = field::binding("txtDaten(8)", "Menge", Storage::Number).required();
    menge.numberCheck = true;
    FieldBinding preis = field::binding("txtDaten(9)", "Preis", Storage::Number).required();
    preis.numberCheck = true;
    FieldBinding rabatt = field::binding("txtDaten(10)", "Rabatt", Storage::Number);
    rabatt.empty = Empty::Zero;
    rabatt.numberCheck = true;
    lines.fields = { field::binding("cmbLieferantenArtikel", "ArtikelNr", Storage::Lookup).required(),
        field::binding("txtDaten(11)", "ArtikelNrLieferant", Storage::PlainText), menge, preis,
        field::binding("cmbPreiseinheit", "PreiseinheitID", Storage::Lookup).required(),
        field::binding("txtPreisProEinheit", "PreisProeinheit", Storage::Number),
        field::binding("cmbMengeneinheit", "MengeneinheitID", Storage::Lookup).required(),
        field::binding("txtGewicht", "Gewicht", Storage::Number), field::binding("txtDaten(32)", "ust", Storage::Percent), rabatt,
        field::binding("txtDaten(14)", "ZolltarifNr", Storage::PlainText),
        field::binding("cmbKontrakte", "KontraktID", Storage::Lookup),
        field::binding("txtDaten(13)", "ChargeEigene", Storage::PlainText),
        field::binding("txtDaten(12)", "ChargeLieferant", Storage::PlainText),
        field::binding("txtDatum(1)", "Lieferdatum", Storage::Date).required(),
        field::binding("cmbLager", "LagerID", Storage::Lookup).required(),
        field::binding("txtDaten(15)", "Bemerkungen", Storage::PlainText) };
    // Values of a new position that no box supplies. The status must not be NULL: the purchase
    // order report takes positions by Verarbeitungsstatus < Storniert, and a NULL would fail that
    // test and drop the position from the print.
    lines.newLineValues
        = { { QStringLiteral("Verarbeitungsstatus"), services::document::wert(purchasing::Bestellstatus::Erfasst) },
              { QStringLiteral("Liefermenge"), 0 }, { QStringLiteral("RechnungsMenge"), 0 } };
    lines.listView = QStringLiteral("lvPositionen");
    const auto spalte = [](const char* kopf, int breite, const char* column) {
        return ChildList::Column { QString::fromUtf8(kopf), breite, QString::fromLatin1(column) };
    };
    // Wert has no database column behind it, hence the empty name. The setting amountHeader below
    // refers to it by its heading, so the heading and that setting have to be the same text.
    lines.columns = { spalte("Artikel-Nr", 1300, "ArtikelNr"), spalte("Bezeichnung", 2200, "ArtikelbezKurz"),
        spalte("Menge", 1000, "Menge"), spalte("Preis", 1000, "Preis"), spalte("PE", 600, "PreisProeinheit"),
        spalte("Wert", 1200, ""), spalte("Rabatt", 800, "Rabatt"), spalte("Kontrakt", 900, "KontraktID"),
        spalte("Lager", 2000, "LagerID"), spalte("Charge (eigene)", 1300, "ChargeEigene"),
        spalte("Charge (Lieferant)", 1400, "ChargeLieferant"), spalte("Bemerkung", 2000, "Bemerkungen"),
        spalte("Zolltarif-Nr", 1200, "ZolltarifNr"), spalte("ME", 600, "MengeneinheitID"), spalte("USt", 600, "ust"),
        spalte("Gewicht", 900, "Gewicht") };
    // The price as an amount, the discount and the weight with two places, as their boxes show them.
    const auto format = [](const QString& column, bool gruppiert) {
        // column and gruppiert are captured by value, as the returned function outlives this call.
        // 1234.5 shows as 1.234,50 with grouping and as 1234,50 without; NULL gives an empty cell,
        // not 0,00.
        return [column, gruppiert](const db::Row& r) {
            return r.isNull(column) ? QString()
                                    : r.decimal(column).toString(Notation::German, 2, Rounding::HalfAwayFromZero, gruppiert);
        };
    };
    for (ChildList::Column& c : lines.columns) {
        if (c.column == QLatin1String("Preis") || c.column == QLatin1String("Gewicht"))
            c.text = format(c.column, true);
        else if (c.column == QLatin1String("Rabatt"))
            c.text = format(c.column, false);
        else if (c.column == QLatin1String("ust"))
            c.text = field::percentCell(c.column); // the percentage its box shows
        else if (c.column == QLatin1String("LagerID"))
            c.combo = QStringLiteral("cmbLager"); // the warehouse and unit by the names their boxes show
        else if (c.column == QLatin1String("MengeneinheitID"))
            c.combo = QStringLiteral("cmbMengeneinheit");
    }
    lines.amountHeader = QStringLiteral("Wert");
    // the position's weight, not the single weight its box shows
    lines.amounts.gewicht = QStringLiteral("Positionsgewicht");
    lines.sums = { { LineSum::Kind::Netto, QString(), QStringLiteral("txtDaten(16)") },
        { LineSum::Kind::Menge, QString(), QStringLiteral("txtDaten(20)") },
        { LineSum::Kind::Gewicht, QString(), QStringLiteral("txtDaten(21)") } };
    // A position is its number with its article: from the number in the position box up, the
    // same article is changed unless a free number comes first, which a new position takes (the
    // number a deletion freed, as the box shows it). A listed position whose article was changed
    // stays as it is: the entry becomes a new position.
    lines.articleColumn = QStringLiteral("ArtikelNr");
    lines.fromBox = QStringLiteral("txtDaten(6)");
    // A chosen position another workstation deleted meanwhile is saved again as a new one.
    lines.addsWhenGone = true;
    // A deleted position is confirmed (message 2).
    lines.confirmDelete = true;
    lines.document = true;
    // lines is copied into the settings here, so it has to be complete by now; a change to it
    // after this line would have no effect. As the first entry it gets the index 0 that kZeilen
    // holds.
    w.lineTables = { lines };
    // The positions, texts and terms open with the supplier.
    w.partnerBox = QStringLiteral("cmbLieferanten");
    // The numbers follow the order of the addTabPage calls in the constructor, starting at 0. Tab
    // 0 is left out because the supplier is chosen there.
    w.tabsWithPartner = { 1, 2, 3 };

    // Both kinds get the same functions. The last argument is the tab and the second the number in
    // the function box, so one number can mean different things: "1" saves on tabs 0 and 3, while
    // "2" marks the mandatory boxes on tab 0 but opens the documentation on tab 2. Number "2" on
    // tab 1 is not listed, as EigeneFunktion answers it.
    for (int kind : { 1, 36 }) {
        w.functions.append(entry(kind, "1", Action::Save, 0));
        w.functions.append(entry(kind, "2", Action::MarkMandatory, 0));
        w.functions.append(entry(kind, "3", Action::Documentation, 0));
        w.functions.append(entry(kind, "4", Action::CaptureCaptions, 0));
        w.functions.append(entry(kind, "3", Action::Documentation, 1));
        w.functions.append(entry(kind, "2", Action::Documentation, 2));
        w.functions.append(entry(kind, "1", Action::Save, 3));
    }
    w.listsStoredOnClose = { QStringLiteral("lvPositionen") };
    return w;
}

// The order of the steps counts. The head's controls and the tab control come first, then the
// settings, the tab pages with their controls, and the captions. The signals are connected last,
// since control() finds the boxes by name and those on the tabs exist only after their page has
// been added.
frmBestellung::frmBestellung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(QStringLiteral("frmBestellung"), session, dialogs, search, dokumentation, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QGridLayout;
    for (const auto& [row, name] : { std::pair { 0, "cmbMandanten" }, { 1, "cmbStandorte" } }) {
        auto* box = neu<ui::LookupCombo>(this, name);
        box->setMinimumWidth(240);
        Feldzeile(oben, this, row, 0, row, box);
    }
    // The fifth argument is the number of the label beside the box, whose text retranslateUi sets:
    // 2 is "Bestell-Nr:", 3 "Bestelldatum:" and 4 "Bestell-Jahr:". It is not the index of the box,
    // as txtDaten(0) beside label 2 shows.
    Feldzeile(oben, this, 0, 2, 2, Textfeld(this, 0, true));
    auto* datum = Textfeld(this, 1);
    datum->setEnabled(false);
    Feldzeile(oben, this, 1, 2, 3, datum);
    Feldzeile(oben, this, 0, 4, 4, Textfeld(this, 3, true));
    oben->setColumnStretch(6, 1);
    layout->addLayout(oben);
    layout->addWidget(ui::makeControl<ui::TabControl>(this, kTab), 1);
    layout->addWidget(FusszeileErstellen(this));
    setSettings(Einstellungen());
    addTabPage(new bestellung::tabKopf);
    addTabPage(new bestellung::tabPositionen);
    addTabPage(new bestellung::tabUebersicht);
    addTabPage(new bestellung::tabTexte);
    retranslateUi();

    // F2 and F3 in the three texts: the special texts and the header and footer texts
    auto* texte = new codetables::TextPickerKeys(WindowContext { session, dialogs, search, dokumentation, parent }, this);
    for (int i = 17; i <= 19; ++i)
        texte->install(*control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i)));

    const auto combo = [this](const char* name) { return control<ui::LookupCombo>(QString::fromLatin1(name)); };
    connect(combo("cmbStandorte"), &ui::LookupCombo::listIndexChanged, this, [this] { StandortGewaehlt(); });
    // The supplier's defaults are applied when the user makes the choice. While a stored order is
    // being shown m_zeigt is true and false is passed, or the supplier's usual terms would replace
    // the ones saved with the order.
    connect(combo("cmbLieferanten"), &ui::LookupCombo::listIndexChanged, this, [this] { LieferantGewaehlt(!m_zeigt); });
    connect(combo("cmbLieferadressen"), &ui::LookupCombo::listIndexChanged, this, [this] { LieferadresseGewaehlt(); });
    // Ignored while an order is being shown, since filling the entry would put the article's list
    // price and minimum quantity over the values shown.
    connect(combo("cmbLieferantenArtikel"), &ui::LookupCombo::listIndexChanged, this, [this] {
        if (!m_zeigt)
            LieferantenArtikelGewaehlt();
    });
    connect(combo("cmbPreiseinheit"), &ui::LookupCombo::listIndexChanged, this, [this] { PreiseinheitGewaehlt(); });
    connect(
        control<ui::TextBox>(QStringLiteral("txtDatum(0)")), &ui::TextBase::textChanged, this, [this] { KalenderwocheSetzen(); });
    // Quantity, price and discount take only what a number is written with: a letter is refused
    // as it is typed, told once (the frame's number check), and the box keeps what was typed
    // before it. A negative number is checked on leaving by the frame (their bindings' number
    // check); the quantity then asks about the minimum order quantity.
    for (const char* name : { "txtDaten(8)", "txtDaten(9)", "txtDaten(10)" })
        ui::acceptNumberKeysOnly(control<ui::TextBox>(QString::fromLatin1(name)));
    connect(control<ui::TextBox>(QStringLiteral("txtDaten(8)")), &ui::TextBase::focusOut, this, [this] { MengePruefen(); });
    // Each change of the supplier's batch is copied to the own batch, not the other way round. A
    // number typed or drawn into txtDaten(13) stays until txtDaten(12) changes again.
    connect(control<ui::TextBox>(QStringLiteral("txtDaten(12)")), &ui::TextBase::textChanged, this, [this] {
        control<ui::TextBox>(QStringLiteral("txtDaten(13)"))
            ->setText(control<ui::TextBox>(QStringLiteral("txtDaten(12)"))->text());
    });
    // A listed position taken into the entry: the box shows the number the next save changes.
    auto* liste = control<ui::ListView>(QStringLiteral("lvPositionen"));
    connect(liste, &ui::ListView::rowDoubleClicked, this, [this, liste](int row) {
        if (row >= 0 && row < liste->rowCount())
            control<ui::TextBox>(QStringLiteral("txtDaten(6)"))->setText(liste->key(row));
    });
    // chosenNumber gives 0 when no position is chosen; the box then keeps its number instead of
    // showing 0.
    connect(liste, &QTreeWidget::currentItemChanged, this, [this] {
        if (chosenNumber(kZeilen) != 0)
            control<ui::TextBox>(QStringLiteral("txtDaten(6)"))->setText(QString::number(chosenNumber(kZeilen)));
    });
    connect(
        control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen")), &QPushButton::clicked, this, [this] { saveLine(kZeilen); });
    // The search is limited to the chosen supplier, so nothing happens without one. No result or
    // an empty one leaves the article as it is. The call needs this-> because the constructor's
    // parameter search hides the method of that name; session() below is written so for the same
    // reason.
    connect(control<ui::CommandButton>(QStringLiteral("cmdSuchen")), &QPushButton::clicked, this, [this] {
        auto* lieferant = control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"));
        if (!lieferant->hasValue())
            return;
        const std::optional<QString> gefunden
            = this->search().Suchen(QStringLiteral("ArtikelstammLieferant"), lieferant->value());
        if (gefunden && !gefunden->isEmpty())
            control<ui::LookupCombo>(QStringLiteral("cmbLieferantenArtikel"))->setValue(*gefunden);
    });
    connect(
        control<ui::CommandButton>(QStringLiteral("cmdLoeschen")), &QPushButton::clicked, this, [this] { deleteLine(kZeilen); });
    connect(control<ui::CommandButton>(QStringLiteral("cmbChargeEigene")), &QPushButton::clicked, this, [this] {
        // A batch number that cannot be read (a lost connection too) is the window's own failed
        // read: its log-book row, and the box stays as it was.
        const qint32 schluessel
            = control<ui::LookupCombo>(QStringLiteral("cmbLieferantenArtikel"))->currentCell(u"ChargenschluesselID").toInt();
        QString charge;
        if (LesenVersuchen(QStringLiteral("cmbChargeEigene_Click"), QStringLiteral("Fehler beim Ermitteln der Chargennummer"),
                [&] { charge = services::modNummerkreise::ZeigeNaechsteNummerCharge(this->session(), db(), schluessel); }))
            control<ui::TextBox>(QStringLiteral("txtDaten(13)"))->setText(charge);
    });
}

// Captions are set by control name, so this has to run after the tab pages are added, or their
// labels are not there yet. The label numbers are grouped by place: 0 to 4 above the tabs, 10 to
// 23 for the head, 30 to 46 for the position, 50 to 52 for the sums and 60 to 62 for the texts.
void frmBestellung::retranslateUi()
{
    setWindowTitle(QStringLiteral("Bestellung"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Bestell-Nr:" },
        { "lblDaten(3)", "Bestelldatum:" }, { "lblDaten(4)", "Bestell-Jahr:" }, { "lblDaten(10)", "Lieferant:" },
        { "lblDaten(11)", "Anschrift:" }, { "lblDaten(12)", "Ansprechpartner:" }, { "lblDaten(13)", "Lieferadresse:" },
        { "lblDaten(14)", "Anschrift:" }, { "lblDaten(15)", "Sachbearbeiter:" }, { "lblDaten(16)", "Bestellart:" },
        { "lblDaten(17)", "Zahlungsart:" }, { "lblDaten(18)", "Zahlungsbedingung:" }, { "lblDaten(19)", "Tour/Spedition:" },
        { "lblDaten(20)", "Versandart:" }, { "lblDaten(21)", "Lieferbedingung:" }, { "lblDaten(22)", "Liefertermin:" },
        { "lblDaten(23)", "KW:" }, { "lblDaten(30)", "Position:" }, { "lblDaten(31)", "Artikel:" },
        { "lblDaten(32)", "Bezeichnung:" }, { "lblDaten(33)", "Artikel-Nr Lieferant:" }, { "lblDaten(34)", "Menge:" },
        { "lblDaten(35)", "Mengeneinheit:" }, { "lblDaten(36)", "Preis:" }, { "lblDaten(37)", "Preiseinheit:" },
        { "lblDaten(38)", "Rabatt %:" }, { "lblDaten(39)", "MwSt:" }, { "lblDaten(40)", "Liefertermin:" },
        { "lblDaten(41)", "Lager:" }, { "lblDaten(42)", "Charge Lieferant:" }, { "lblDaten(43)", "Charge eigene:" },
        { "lblDaten(44)", "Zolltarif-Nr:" }, { "lblDaten(45)", "Kontrakt:" }, { "lblDaten(46)", "Positionstext:" },
        { "lblDaten(50)", "Bestellwert:" }, { "lblDaten(51)", "Summen (Mengen):" }, { "lblDaten(52)", "Gewicht:" },
        { "lblDaten(60)", "Kopftext:" }, { "lblDaten(61)", "Fusstext:" }, { "lblDaten(62)", "Bemerkung:" },
        { "cmdHinzufuegen", "Hinzufügen / Bearbeiten" }, { "cmdLoeschen", "Löschen" }, { "cmdSuchen", "Suchen" },
        { "cmbChargeEigene", "Neue Charge" } });
}

QString frmBestellung::mandant() const
{
    // session() cannot be called on a const window, so the cast lifts the const for this one read;
    // nothing is changed through it.
    return QString::number(const_cast<frmBestellung*>(this)->session().lngMandant);
}

// Loads the lists that depend on no choice in the window: clients, suppliers, sites and eight code
// tables. Warehouses, delivery addresses and clerks come with StandortGewaehlt, contacts and
// articles with LieferantGewaehlt. bolAnlegen reaches only the code tables; the other three fills
// pass false.
void frmBestellung::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    const QString m = mandant();
    using services::modComboboxen::ComboboxFuellen;
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), m, false);
    control<ui::LookupCombo>(QStringLiteral("cmbMandanten"))->setValue(m);
    services::modPflichtfelder::FelderSperren(true, { control(QStringLiteral("cmbMandanten")) });
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("mod_EK_BestellungLieferanten"),
        QStringLiteral("zrp_mod_EK_BestellungLieferanten"), m, false);
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Standorte"), QStringLiteral("zrp_Standorte"), m, false);
    for (const auto& [key, proc] :
        { std::pair { "Lieferbedingungen", "zrp_Lieferbedingungen" }, { "Mengeneinheit", "zrp_Mengeneinheit" },
            { "Preiseinheit", "zrp_Preiseinheit" }, { "Bestellarten", "zrp_Bestellarten" },
            { "Zahlungsbedingungen", "zrp_Zahlungsbedingungen" }, { "Zahlungsarten", "zrp_Zahlungsarten" },
            { "TourSpeditionen", "zrp_TourSpeditionen" }, { "Versandarten", "zrp_Versandarten" } })
        ComboboxFuellen(s, db(), dialogs(), *this, QString::fromLatin1(key), QString::fromLatin1(proc), m, bolAnlegen);
    // Choosing the site raises listIndexChanged and so runs StandortGewaehlt, which fills further
    // lists and enables the boxes that depend on a site. It has to come after the site list is
    // filled, or there is no row to choose.
    control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->setValue(QString::number(s.lngStandort));
}

void frmBestellung::NachOeffnen(bool bolAnlegen)
{
    // one function box for every tab and both modes
    services::modFunktionAllgemein::FunktionsboxFuellen(session(), db(), *this, 4);
    if (!bolAnlegen)
        return;
    const QDate morgen = QDate::currentDate().addDays(1);
    control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(morgen);
    control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(morgen);
    control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->setText(QString::number(QDate::currentDate().year()));
    control<ui::TextBox>(QStringLiteral("txtDaten(6)"))->setText(QStringLiteral("1"));
    control<ui::TextBox>(QStringLiteral("txtDaten(10)"))->setText(QStringLiteral("0"));
    control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->setValue(QString::number(session().lngStandort));
    control(QStringLiteral("cmbLieferanten"))->setFocus(Qt::OtherFocusReason);
}

void frmBestellung::NachAnzeigen()
{
    // From here on a choice comes from the user, so choosing a supplier or an article applies its
    // defaults again.
    m_zeigt = false;
    KopfSperren();
    // a new position is delivered with the head unless told otherwise
    auto* termin = control<ui::TextBox>(QStringLiteral("txtDatum(1)"));
    if (termin->text().trimmed().isEmpty())
        termin->setText(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text());
    const qint32 position = chosenNumber(kZeilen);
    auto* lv = control<ui::ListView>(QStringLiteral("lvPositionen"));
    // The next number follows the highest one listed: positions 1, 2 and 5 give 6, an empty list
    // gives 1. Gaps are not filled here. A chosen position goes before it, as the box names the
    // position the next save changes.
    qint32 naechste = 1;
    for (int r = 0; r < lv->rowCount(); ++r)
        naechste = std::max(naechste, lv->text(r, u"Position").toInt() + 1);
    control<ui::TextBox>(QStringLiteral("txtDaten(6)"))->setText(QString::number(position ? position : naechste));
}

void frmBestellung::KopfSperren()
{
    // once the head exists, its supplier, delivery address and site stay as they are
    const bool vorhanden = zeigtDatensatz();
    // The flag works both ways: true locks the three boxes, false unlocks them for a new order.
    // The method runs after an order is shown, after a position is saved or deleted and after a
    // site is chosen, since the state of the boxes can have changed at each of these points.
    services::modPflichtfelder::FelderSperren(vorhanden,
        { control(QStringLiteral("cmbStandorte")), control(QStringLiteral("cmbLieferanten")),
            control(QStringLiteral("cmbLieferadressen")) });
}

// The order date is set to today at midnight on every save of the head, new or changed, as the
// last argument is not looked at. What the date box shows plays no part, since its binding is
// show-only.
void frmBestellung::VorSpeichern(db::UnitOfWork&, db::TableCursor& row, bool)
{
    row.setValue(QStringLiteral("DatumBestellung"), QDateTime(QDate::currentDate(), QTime(0, 0)));
}

bool frmBestellung::checkLine(int /*table*/)
{
    // quantity, price and discount are numbers of 0 or more (15: no number, 22: negative)
    using services::modTextfeldFormatierung::Zahlpruefung;
    // Stops at the first box that fails, so one message appears per attempt, and false keeps the
    // position from being saved. Any other result of the number check lets the box pass.
    for (const char* name : { "txtDaten(8)", "txtDaten(9)", "txtDaten(10)" }) {
        auto* feld = control<ui::TextBox>(QString::fromLatin1(name));
        const Zahlpruefung p = services::modTextfeldFormatierung::ZahlPruefenText(feld->text());
        if (p == Zahlpruefung::KeineZahl || p == Zahlpruefung::Negativ) {
            services::modTextfeldFormatierung::EingabeFehlerMelden(
                session(), db(), dialogs(), *feld, p == Zahlpruefung::KeineZahl ? 15 : 22);
            return false;
        }
    }
    return true;
}

// Answers a function number that the settings do not list. false means not handled here, true that
// the work is done. The number counts only together with the tab, as "2" has other meanings on
// tabs 0 and 2.
bool frmBestellung::EigeneFunktion(const QString& id)
{
    // tab 1, "2": the boxes a position needs
    if (aktuellerTab() != 1 || id != QStringLiteral("2"))
        return false;
    QList<QWidget*> felder;
    for (const char* name :
        { "cmbLieferantenArtikel", "cmbMengeneinheit", "cmbPreiseinheit", "cmbLager", "txtDaten(8)", "txtDaten(9)" })
        felder.append(control(QString::fromLatin1(name)));
    services::modPflichtfelder::PflichtfelderMarkieren(true, felder);
    return true;
}

// Prepares the entry for the next position. After position 3 is saved the box shows 4; after a
// deletion it is left alone, so that a new position can take the number that has become free.
// KopfSperren runs again because the head may have been stored in the meantime.
void frmBestellung::afterLine(int /*table*/, const QVariantList& key, bool geloescht)
{
    const qint32 nummer = qint32(db::values::integer(key.value(0)));
    KopfSperren();
    // the next position is delivered with the head unless told otherwise
    auto* termin = control<ui::TextBox>(QStringLiteral("txtDatum(1)"));
    if (termin->text().trimmed().isEmpty())
        termin->setText(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text());
    if (!geloescht)
        control<ui::TextBox>(QStringLiteral("txtDaten(6)"))->setText(QString::number(nummer + 1));
}

// The article keeps its last purchase order, in the unit of work that writes the position.
void frmBestellung::afterLineWritten(
    db::UnitOfWork& unit, int /*table*/, const QVariantList& head, const QVariantList& key, const LineRequest& /*line*/)
{
    modBestellung::PositionGeschrieben(unit, head, qint32(db::values::integer(key.value(0))));
}

QString frmBestellung::DokumentationsText() const
{
    // Tab 0 gives no extra text; the other tabs are named by their caption, so the text passed to
    // the documentation changes when a caption does.
    const int tab = aktuellerTab();
    return tab == 0 ? QString() : control<ui::TabControl>(kTab)->tabText(tab);
}

void frmBestellung::StandortGewaehlt()
{
    auto* standort = control<ui::LookupCombo>(QStringLiteral("cmbStandorte"));
    const bool gewaehlt = standort->listIndex() >= 0;
    QList<QWidget*> abhaengig;
    for (const char* name : { "cmbLieferanten", "cmbLieferadressen", "cmbBestellarten", "cmbVersandarten", "cmbZahlungsarten",
             "cmbZahlungsbedingungen", "cmbTourSpeditionen", "cmbLieferbedingungen", "cmbSachbearbeiter",
             "cmbSachbearbeiterLieferant", "txtDatum(0)" })
        abhaengig.append(control(QString::fromLatin1(name)));
    // Without a site the boxes that depend on one are disabled, and their lists and values stay as
    // they are.
    if (!gewaehlt) {
        for (QWidget* w : abhaengig)
            w->setEnabled(false);
        return;
    }
    Session& s = session();
    const QString m = mandant();
    control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->setText(QString());
    using services::modComboboxen::ComboboxNeuFuellen;
    ComboboxNeuFuellen(
        s, db(), dialogs(), *this, QStringLiteral("LagerArtikelstamm"), QStringLiteral("zrp_LagerArtikelstamm"), m, false);
    ComboboxNeuFuellen(s, db(), dialogs(), *this, QStringLiteral("MandantStandortLieferadressen"),
        QStringLiteral("zrp_MandantStandortLieferadressen"), m, false);
    ComboboxNeuFuellen(s, db(), dialogs(), *this, QStringLiteral("zrp_PersonalstammAnzeigen"),
        QStringLiteral("zrp_PersonalstammAnzeigen"), m, false);
    control<ui::LookupCombo>(QStringLiteral("cmbSachbearbeiter"))->setValue(QString::number(s.lngPersonalID));
    for (QWidget* w : abhaengig)
        w->setEnabled(true);
    // Must follow the loop above: that enables site-dependent boxes even for a stored order, and
    // this locks its supplier and delivery address again.
    KopfSperren();
}

// vorgaben is true when the user chooses and false while a stored order is shown. The address, the
// contacts and the article list are renewed in both cases; the terms are set and the focus moves
// on only when it is true.
void frmBestellung::LieferantGewaehlt(bool vorgaben)
{
    auto* lieferant = control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"));
    Session& s = session();
    const QString m = mandant();
    // No supplier: what came from the last one is removed, and the refill of contacts and articles
    // is skipped.
    if (lieferant->listIndex() < 0) {
        control<ui::LookupCombo>(QStringLiteral("cmbSachbearbeiterLieferant"))->clear();
        control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(QString());
        for (const QString& name : kVorgaben)
            control<ui::LookupCombo>(name)->clearValue();
        return;
    }
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(partners::Anschrift(*lieferant));
    if (vorgaben) {
        for (int i = 0; i < kVorgaben.size(); ++i) {
            // kVorgaben and kVorgabezellen run in parallel: index 0 pairs cmbVersandarten with
            // VersandartID, index 5 cmbZahlungsbedingungen with ZahlungsbedingungID. A further box
            // needs an entry at the same place in both. An empty cell clears the box, or the terms
            // of the supplier chosen before would stay.
            const QString wert = lieferant->currentCell(kVorgabezellen[size_t(i)]);
            auto* box = control<ui::LookupCombo>(kVorgaben[i]);
            if (wert.isEmpty())
                box->clearValue();
            else
                box->setValue(wert);
        }
    }
    using services::modComboboxen::ComboboxNeuFuellen;
    ComboboxNeuFuellen(s, db(), dialogs(), *this, QStringLiteral("mod_EK_BestellungLieferantenAnsprechpartner"),
        QStringLiteral("zrp_mod_EK_BestellungLieferantenAnsprechpartner"), m, false);
    ComboboxNeuFuellen(s, db(), dialogs(), *this, QStringLiteral("mod_EK_LieferantenArtikel"),
        QStringLiteral("zrp_mod_EK_LieferantenArtikel"), m, false);
    if (vorgaben)
        control(QStringLiteral("cmbLieferadressen"))->setFocus(Qt::OtherFocusReason);
}

void frmBestellung::LieferadresseGewaehlt()
{
    auto* adresse = control<ui::LookupCombo>(QStringLiteral("cmbLieferadressen"));
    control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->setText(partners::Anschrift(*adresse));
}

void frmBestellung::LieferantenArtikelGewaehlt()
{
    auto* artikel = control<ui::LookupCombo>(QStringLiteral("cmbLieferantenArtikel"));
    const auto setze
        = [this](const char* name, const QString& t) { control<ui::TextBox>(QString::fromLatin1(name))->setText(t); };
    // No article: the entry's article data are emptied. m_minbestellmenge goes back to 0 as well,
    // or MengePruefen would compare the next quantity with the minimum of the former article.
    if (artikel->listIndex() < 0) {
        setze("txtDaten(7)", QString());
        setze("txtDaten(11)", QString());
        setze("txtDaten(9)", QString());
        setze("txtDaten(8)", QStringLiteral("0"));
        m_minbestellmenge = Decimal();
        control<ui::LookupCombo>(QStringLiteral("cmbPreiseinheit"))->clearValue();
        control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->clearValue();
        return;
    }
    // A cell that is not a number counts as 0, so a missing minimum order quantity does not lead
    // to the question in MengePruefen.
    const auto zahl = [&](QAnyStringView zelle) { return Decimal::parse(artikel->currentCell(zelle)).value_or(Decimal()); };
    setze("txtDaten(7)", artikel->currentCell(u"ArtikelbezKurz"));
    setze("txtDaten(11)", artikel->currentCell(u"ArtikelNrLieferant"));
    m_minbestellmenge = zahl(u"Minbestellmenge");
    // The minimum order quantity is proposed as the quantity. Setting the text does not start the
    // price lookup, which waits for the box to lose the focus; until then the list price set below
    // stands.
    setze("txtDaten(8)", m_minbestellmenge.toString(Notation::German, 2));
    setze("txtDaten(9)", zahl(u"Preis").toString(Notation::German, 2, Rounding::HalfAwayFromZero, true));
    // The article's rate from the code table, a percentage as the box shows it.
    setze("txtDaten(32)", Decimal::parseC(artikel->currentCell(u"ust")).value_or(Decimal()).toGerman());
    setze("txtGewicht", zahl(u"Gewicht").toString(Notation::German));
    control<ui::LookupCombo>(QStringLiteral("cmbPreiseinheit"))->setValue(artikel->currentCell(u"PreiseinheitID"));
    control<ui::LookupCombo>(QStringLiteral("cmbMengeneinheit"))->setValue(artikel->currentCell(u"MengeneinheitID"));
    control(QStringLiteral("cmbMengeneinheit"))->setEnabled(false);
    // The first warehouse in the list is preselected with each article chosen, even if another one
    // was chosen before.
    auto* lager = control<ui::LookupCombo>(QStringLiteral("cmbLager"));
    if (lager->rowCount() > 0)
        lager->setListIndex(0);
    // An article without a batch key gets no own batch number: the button is disabled and a number
    // left from the article before is cleared.
    const bool charge = !artikel->currentCell(u"ChargenschluesselID").isEmpty();
    control(QStringLiteral("cmbChargeEigene"))->setEnabled(charge);
    if (!charge)
        setze("txtDaten(13)", QString());
}

void frmBestellung::PreiseinheitGewaehlt()
{
    // the unit's amount ("100") is what every value divides by
    auto* pe = control<ui::LookupCombo>(QStringLiteral("cmbPreiseinheit"));
    const auto menge = Decimal::parse(pe->currentCell(u"Preiseinheit"));
    // A chosen unit of 100 gives "100". Nothing chosen, an unreadable amount, 0 or a negative one
    // gives "1", so that values are not divided by 0. The optional is tested before it is read,
    // since it may be empty.
    control<ui::TextBox>(QStringLiteral("txtPreisProEinheit"))
        ->setText(pe->listIndex() >= 0 && menge && *menge > Decimal() ? menge->toString(Notation::German) : QStringLiteral("1"));
}

void frmBestellung::KalenderwocheSetzen()
{
    const QDate d = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text().trimmed());
    // weekNumber counts ISO weeks: a 30 December that falls on a Monday gives 1, the first week of
    // the next year. A date that is only half typed and not yet valid empties the box.
    control<ui::TextBox>(QStringLiteral("txtDaten(5)"))->setText(d.isValid() ? QString::number(d.weekNumber()) : QString());
}

void frmBestellung::MengePruefen()
{
    auto* feld = control<ui::TextBox>(QStringLiteral("txtDaten(8)"));
    // what cannot be taken the frame's check on leaving has named already
    namespace tf = services::modTextfeldFormatierung;
    if (tf::ZahlPruefenText(feld->text()) != tf::Zahlpruefung::Zahl)
        return;
    const auto menge = Decimal::parse(feld->text().trimmed());
    if (!menge || !tf::BetragHaltbar(*menge))
        return;
    // With a minimum of 100, an entry of 50 brings the question and one of 100 does not. On no,
    // the quantity is emptied, the focus returns and no price is looked up; on yes, the smaller
    // quantity stands and the price lookup follows.
    if (m_minbestellmenge > *menge
        && !dialogs().question(services::modLogbuch::Meldung(session(), db(), 25), ui::Icon::Question, ui::kTitle, false)) {
        feld->setText(QString());
        feld->setFocus(Qt::OtherFocusReason);
        return;
    }
    ArtikelPreisfinden();
}

// Looks up price and discount for the supplier, the article and the quantity, so both can change
// with the quantity. Without a readable quantity or a chosen article nothing is changed.
void frmBestellung::ArtikelPreisfinden()
{
    const auto menge = Decimal::parse(control<ui::TextBox>(QStringLiteral("txtDaten(8)"))->text().trimmed());
    const QString artikel = control<ui::LookupCombo>(QStringLiteral("cmbLieferantenArtikel"))->value();
    if (!menge || artikel.isEmpty())
        return;
    db::RowSet rs;
    try {
        rs = db().call(QStringLiteral("zrp_mod_EK_ArtikelPreisfinden"),
            { { QStringLiteral("@Mandant"), session().lngMandant },
                { QStringLiteral("@LieferantID"), control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->value() },
                { QStringLiteral("@ArtikelNr"), artikel }, { QStringLiteral("@Menge"), menge->toVariant() } });
    } catch (const std::exception& e) {
        // A failed lookup is written to the log book and ends here, with price and discount left
        // as they were, so the entry can go on.
        const auto f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(session(), db(), dialogs(), session().strComputer, QDateTime::currentDateTime(),
            QStringLiteral("ArtikelPreisfinden aus: frmBestellung"), QStringLiteral("Fehler bei der Preisfindung"), f.nummer,
            f.beschreibung, session().strAnwender, true, 0);
        return;
    }
    auto* preis = control<ui::TextBox>(QStringLiteral("txtDaten(9)"));
    // No row from the procedure means no price was found: the box shows 0,00 and the discount
    // stays as it is.
    if (rs.isEmpty()) {
        preis->setText(QStringLiteral("0,00"));
        return;
    }
    const db::Row r = rs.first();
    preis->setText(r.decimal(QStringLiteral("Preis")).toString(Notation::German, 2, Rounding::HalfAwayFromZero, true));
    control<ui::TextBox>(QStringLiteral("txtDaten(10)"))
        ->setText(r.decimal(QStringLiteral("Rabatt")).toString(Notation::German, 2, Rounding::HalfAwayFromZero, true));
    control(QStringLiteral("txtDaten(3)"))->setEnabled(false);
}

} // namespace tarvik::purchasing
