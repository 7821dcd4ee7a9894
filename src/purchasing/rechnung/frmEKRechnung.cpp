/*
 * Shows, creates and books supplier invoices in a window with three tabs: the head, the supplier's
 * order positions as candidates, and the positions of the invoice. Einstellungen describes the
 * table, key, fields and line table to the base window, and the constructor builds the controls
 * and connects them. Choosing a site and a supplier fills the candidate list; Uebernehmen writes
 * the checked rows as a new invoice and shows it, after which its positions are booked one by one
 * through modEKRechnung. The site and supplier passed to Aufruf are kept in two members only until
 * NachOeffnen has applied them.
 */
#include "purchasing/rechnung/frmEKRechnung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Refusal.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "partners/common/Anschrift.h"
#include "purchasing/Einkaufsstatus.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "purchasing/rechnung/tabEKRechnung.h"
#include "services/document/Amounts.h"
#include "services/document/Positionszeile.h"
#include "services/document/Zahlungsziel.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/frame/TabPage.h"
#include "services/modComboboxen.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <limits>

namespace tarvik::purchasing {

using namespace services::frame;
namespace R = modEKRechnung;

namespace {

// The same number serves as the edit kind in the settings, in each function entry and for the
// function box filled in NachOeffnen, so these have to stay equal.
constexpr int kArt = 7;
const QString kTab = QStringLiteral("SStab");

// The name given here is what control<...>() and the field bindings look the control up by, so
// renaming one means changing those strings too.
template <typename Control> Control* neu(QWidget* owner, const char* name, int index = -1)
{
    return ui::makeControl<Control>(owner, QString::fromLatin1(name), index);
}

using services::frame::field::amountText;
// "0.00"
QString prozent(const Decimal& d)
{
    // Halves are rounded away from zero: 2.345 is shown as 2,35 and 2.344 as 2,34.
    return d.toString(Notation::German, 2, Rounding::HalfAwayFromZero, false);
}
// A number as read: its own digits without trailing zeros.
QString zahl(const QVariant& v)
{
    // A null gives an empty cell, so that it can be told apart from a stored zero.
    return db::values::isNull(v) ? QString() : db::values::decimal(v).toGerman();
}

// The tab number belongs to the entry, so the same id can be given once for each tab; without a
// handler `eigen` stays empty.
FunctionEntry eintrag(const char* id, Action action, int tab, std::function<void()> eigen = {})
{
    return services::frame::entry(kArt, QString::fromLatin1(id), action, tab, std::move(eigen));
}

// A field with nurZeigen set is filled from the row but not written back by a save.
FieldBinding feld(const char* control, const char* column, Storage storage, bool nurZeigen = false)
{
    FieldBinding f { QString::fromLatin1(control), QString::fromLatin1(column), storage };
    f.showOnly = nurZeigen;
    return f;
}

// The invoice of a position's head key, in the order of the positions' keyFromHead.
DocumentKey rechnung(const QVariantList& kopf)
{
    // The head key arrives as client, number, year, site, supplier, while a DocumentKey takes
    // client, site, number, year, supplier; hence the indexes 0, 3, 1, 2, 4. A key of 1, 500,
    // 2030, 3, L7 becomes 1, 3, 500, 2030, L7.
    return { qint32(db::values::integer(kopf.value(0))), qint32(db::values::integer(kopf.value(3))),
        db::values::integer(kopf.value(1)), qint32(db::values::integer(kopf.value(2))), kopf.value(4) };
}

// The width is in twips. The function t, when given, makes the cell's text from the whole row, so
// a column may also have an empty column name and be purely computed.
ChildList::Column spalte(const char* kopf, int breite, const char* column, std::function<QString(const db::Row&)> t = {})
{
    return ChildList::Column { QString::fromUtf8(kopf), breite, QString::fromLatin1(column), std::move(t) };
}

} // namespace

// Uses nothing of the window itself, which is why the Custom entry has no handler here and gets
// one in the constructor.
WindowSettings frmEKRechnung::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("EKRechnungskopf");
    w.key
        = { QStringLiteral("RechnungsNr"), QStringLiteral("txtDaten(0)"), QStringLiteral("EKRG"), KeyBinding::Mode::NumberRange };
    w.document = { QStringLiteral("RechnungsJahr"), QStringLiteral("StandortID"), QStringLiteral("LieferantID") };
    w.editKind = kArt;
    w.lockBox.clear();
    w.lockDate.clear();
    w.changeReasons = true;
    w.auditConverted = false;
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des Rechnungskopfes");
    w.speichern.funktion = QStringLiteral("EKRechnungskopfAnlegenBearbeiten");
    // A failed save shows the log writer's detailed box; message 4 follows only when its row
    // could not be written.
    w.speichern.details = true;
    w.speichern.meldungMitLog = services::frame::Fehlerprofil::kKeine;
    w.tabControl = kTab;
    w.statusColumn = QStringLiteral("Verarbeitungsstatus");
    // Client, site, supplier, number, year and the supplier's invoice number are written when a
    // take-over creates the head; a change writes the terms, the dates, the flag and the remark.
    FieldBinding faellig = feld("txtDaten(9)", "DatumFaelligkeit", Storage::Date);
    FieldBinding zahlung = feld("cmbZahlungsbedingungen", "ZahlungsbedingungID", Storage::Lookup);
    zahlung.mandatory = true;
    // The order of the fields counts. Choosing a supplier sets the payment term and choosing a
    // term recalculates the due date, so supplier, term and due date must be shown in this order
    // for the stored values to win over the calculated ones.
    w.fields = { feld("cmbStandorte", "StandortID", Storage::Lookup, true),
        feld("cmbLieferanten", "LieferantID", Storage::Lookup, true),
        feld("txtDaten(1)", "RechnungsJahr", Storage::Integer, true), feld("txtDaten(2)", "DatumBuchung", Storage::Date, true),
        feld("txtDaten(4)", "RechnungsNrLieferant", Storage::PlainText, true), zahlung, faellig,
        feld("chkGutschriftJN", "GutschriftJN", Storage::Flag), feld("txtDaten(10)", "Bemerkungen", Storage::PlainText) };

    w.partnerBox = QStringLiteral("cmbLieferanten");
    w.tabsWithPartner = { 1 }; // the candidates of the supplier
    w.tabsWithHead = { 2 }; // the positions of an invoice taken over or shown

    // The positions come from a take-over; each is booked (quantity, price, discount, remark) by
    // modEKRechnung::PositionBuchen on the chosen one, until its order quantity is reached.
    LineTable positionen;
    positionen.document = true;
    positionen.table = QStringLiteral("EKRechnungsposition");
    // the head's key: the same columns in both tables
    for (const char* spalte : { "Mandant", "RechnungsNr", "RechnungsJahr", "StandortID", "LieferantID" })
        positionen.keyFromHead.append({ QString::fromLatin1(spalte), QString::fromLatin1(spalte) });
    positionen.numberColumn = QStringLiteral("Rechnungsposition");
    positionen.procedure = QStringLiteral("zrp_mod_EK_RechnungspositionAnzeigen");
    // The names stand in the order of keyFromHead. rechnung() reads that key by index, so
    // reordering its columns would put wrong values into the DocumentKey.
    positionen.parameters = { QStringLiteral("@Mandant"), QStringLiteral("@RechnungsNr"), QStringLiteral("@Rechnungsjahr"),
        QStringLiteral("@StandortID"), QStringLiteral("@LieferantID") };
    // These four fields carry the names of Buchungsspalte because their values go to
    // PositionBuchen as its input and are not simply saved to columns. An empty remark is passed
    // on as empty text.
    positionen.fields = { field::binding("txtDaten(14)", R::Buchungsspalte::Menge, Storage::Number).required().numberChecked(),
        field::binding("txtDaten(15)", R::Buchungsspalte::Preis, Storage::Number).required().numberChecked().shownAsAmount(),
        field::binding("txtDaten(16)", R::Buchungsspalte::Rabatt, Storage::Number).required().numberChecked(),
        field::binding("txtDaten(17)", R::Buchungsspalte::Bemerkung, Storage::PlainText, Empty::EmptyText) };
    // The booking writes through the unit of work it is handed and opens none of its own. The
    // first value of `position` is taken as the position number.
    positionen.booking = [](db::UnitOfWork& unit, const QVariantList& kopf, const QVariantList& position,
                             const db::ColumnValues& werte, const QDateTime& jetzt, const QString& anwender) {
        R::PositionBuchen(unit, rechnung(kopf), qint32(db::values::integer(position.value(0))), werte, jetzt, anwender);
    };
    // Fills the booking fields with what Buchungsvorschlag proposes for the chosen position. Here
    // the position comes as a table row, so its number is read by column name and not by index as
    // in the booking.
    positionen.proposal = [](db::Database& db, const QVariantList& kopf, const db::TableRow& position) {
        return R::Buchungsvorschlag(
            db, rechnung(kopf), qint32(db::values::integer(position.value(QStringLiteral("Rechnungsposition")))));
    };
    positionen.statusColumn = QStringLiteral("Verarbeitungsstatus");
    // The range is open towards the top: its upper end is the largest qint32, so a status above
    // Gebucht locks the booking button just as Gebucht itself does.
    positionen.statusLocks = { { services::document::wert(Lieferantenrechnungsstatus::Gebucht),
        std::numeric_limits<qint32>::max(), { QStringLiteral("cmdRGPosBearbeiten") }, {}, 0 } };
    positionen.saveButton = QStringLiteral("cmdRGPosBearbeiten");
    // The third page added in the constructor; tabsWithHead, the function entries and Uebernehmen
    // rely on the same index.
    positionen.tab = 2;
    positionen.chooseOnClick = true;
    positionen.speichern = { .funktion = QStringLiteral("EKRechnungsPositionBearbeiten"),
        .eintrag = QStringLiteral("Fehler beim Speichern der Rechnungsposition"),
        .details = true,
        .meldungMitLog = services::frame::Fehlerprofil::kKeine };
    positionen.listView = QStringLiteral("lvPos");
    // The column name is copied into the returned lambda, because the settings keep the lambda
    // long after this function has returned.
    const auto betragSpalte = [](const char* column) {
        return [c = QString::fromLatin1(column)](const db::Row& r) { return amountText(r.decimal(c)); };
    };
    const auto wie
        = [](const char* column) { return [c = QString::fromLatin1(column)](const db::Row& r) { return zahl(r.value(c)); }; };
    // The value: at the invoice price for a position with a discount, else at the order price.
    const auto wert = [](const db::Row& r) {
        // GeltenderRabatt decides and not the raw column, so a stored discount that it turns into
        // zero leaves the position valued at its order price.
        const bool rabatt = services::document::GeltenderRabatt(r.decimal(QStringLiteral("Rabatt"))) != Decimal();
        const services::document::Position p
            = services::document::PositionAusZeile(r, rabatt ? R::kRechnungswert : R::kBestellwert);
        return amountText(services::document::Nettobetrag(p));
    };
    // The text of this column comes from the status texts of the module named here; the row itself
    // holds only the number, which has a column of its own.
    ChildList::Column statustext = spalte("Status-Text", 1800, "Verarbeitungsstatus");
    statustext.statusModule = QStringLiteral("Einkauf");
    positionen.columns = { spalte("Artikel-Nr", 1300, "ArtikelNr"), spalte("Bezeichnung", 2200, "ArtikelbezKurz"),
        spalte("Bestell-Nr", 1000, "BestellNr"), spalte("Bestell-Pos", 900, "Bestellposition"),
        spalte("Bestellmenge", 1100, "Bestellmenge", wie("Bestellmenge")),
        spalte("Liefermenge", 1100, "Liefermenge",
            [](const db::Row& r) { return db::values::decimal(r.value(QStringLiteral("Liefermenge"))).toGerman(); }),
        spalte("Rechnungsmenge", 1200, "RechnungsMenge", wie("RechnungsMenge")),
        spalte("Bestellpreis", 1100, "BestellPreis", betragSpalte("BestellPreis")),
        spalte("Rechnungspreis", 1200, "RechnungsPreis", betragSpalte("RechnungsPreis")),
        spalte("PE", 600, "PreisProeinheit", wie("PreisProeinheit")),
        spalte("Rabatt", 800, "Rabatt", [](const db::Row& r) { return prozent(r.decimal(QStringLiteral("Rabatt"))); }),
        spalte("Bestell-/Rechnungswert", 1800, "", wert), spalte("Status", 800, "Verarbeitungsstatus"), statustext,
        spalte("Bemerkungen", 2000, "Bemerkungen"), spalte("USt", 600, "ust", field::percentCell(QStringLiteral("ust"))) };
    // The invoice value of the positions; beside it their order value.
    static_cast<services::document::Positionsspalten&>(positionen.amounts) = R::kRechnungswert;
    // Only this sum names columns of its own. The second one has none and therefore uses
    // positionen.amounts, so txtDaten(12) shows the order value and txtDaten(13) the invoice value
    // of the same rows.
    LineSum bestellwert { LineSum::Kind::Netto, QString(), QStringLiteral("txtDaten(12)") };
    bestellwert.columns = R::kBestellwert;
    positionen.sums = { bestellwert, { LineSum::Kind::Netto, QString(), QStringLiteral("txtDaten(13)") } };
    w.lineTables = { positionen };

    // Entries with the same id are told apart by their tab: marking mandatory fields and the
    // documentation exist for the head and for the positions, while the candidates' tab has no
    // entries.
    w.functions = { eintrag("1", Action::Custom, 0), eintrag("2", Action::MarkMandatory, 0),
        eintrag("3", Action::Documentation, 0), eintrag("4", Action::CaptureCaptions, 0), eintrag("2", Action::MarkMandatory, 2),
        eintrag("3", Action::Documentation, 2) };
    w.listsStoredOnClose = { QStringLiteral("lvBestellung"), QStringLiteral("lvPos") };
    return w;
}

// The steps depend on each other. The controls of the three tabs exist only once their pages have
// been added, so retranslateUi and the connections, which look controls up by name, have to come
// after that.
frmEKRechnung::frmEKRechnung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(QStringLiteral("frmEKRechnung"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QGridLayout;
    for (const auto& [row, name] : { std::pair { 0, "cmbMandanten" }, { 1, "cmbStandorte" } }) {
        auto* box = neu<ui::LookupCombo>(this, name);
        box->setMinimumWidth(240);
        Feldzeile(oben, this, row, 0, row, box);
    }
    // The index before the control is that of its label: 2, 3 and 4 are the lblDaten captions that
    // retranslateUi sets for number, year and invoice date.
    Feldzeile(oben, this, 0, 2, 2, Textfeld(this, 0, true));
    Feldzeile(oben, this, 1, 2, 3, Textfeld(this, 1, true));
    auto* datum = Textfeld(this, 2, true);
    datum->setFormat(ui::TextFormat::Date);
    Feldzeile(oben, this, 0, 4, 4, datum);
    oben->setColumnStretch(6, 1);
    layout->addLayout(oben);
    // Opened to walk the invoices, the window says where new ones are entered: the take-over tab
    // belongs to the create mode only.
    auto* hinweis = ui::makeControl<QLabel>(this, QStringLiteral("lblHinweis"));
    hinweis->setWordWrap(true);
    // Stays hidden until NachOeffnen knows the mode of the opening.
    hinweis->setVisible(false);
    layout->addWidget(hinweis);
    layout->addWidget(ui::makeControl<ui::TabControl>(this, kTab), 1);
    layout->addWidget(FusszeileErstellen(this));
    // Works on a copy, so the handler has to be in place before setSettings takes it over.
    WindowSettings w = Einstellungen();
    // the window's own entry: the head's save
    for (FunctionEntry& e : w.functions)
        if (e.action == Action::Custom)
            e.custom = [this] { KopfSpeichern(); };
    setSettings(w);
    // The order of the three calls fixes the tab numbers used in the settings and methods: 0 for
    // the head, 1 for the candidates, 2 for the positions.
    addTabPage(new tabEKRechnung(tabEKRechnung::Seite::Kopf));
    addTabPage(new tabEKRechnung(tabEKRechnung::Seite::Bestellungen));
    addTabPage(new tabEKRechnung(tabEKRechnung::Seite::Positionen));
    retranslateUi();

    const auto combo = [this](const char* name) { return control<ui::LookupCombo>(QString::fromLatin1(name)); };
    connect(combo("cmbStandorte"), &ui::LookupCombo::listIndexChanged, this, [this] { StandortGewaehlt(); });
    connect(combo("cmbLieferanten"), &ui::LookupCombo::listIndexChanged, this, [this] { LieferantGewaehlt(); });
    connect(combo("cmbZahlungsbedingungen"), &ui::LookupCombo::listIndexChanged, this, [this] { ZahlungsbedingungGewaehlt(); });
    auto* kandidaten = control<ui::ListView>(QStringLiteral("lvBestellung"));
    // A tick on a row whose status is Berechnet or higher is taken back at once. The status is
    // read from the displayed text, so the column has to keep the header "Status" and show a plain
    // number. Unchecking passes through untouched, so taking the tick back cannot set off another
    // round.
    connect(kandidaten, &ui::ListView::rowChecked, this, [kandidaten](int row, bool checked) {
        // fully invoiced positions cannot be taken over
        if (checked && kandidaten->text(row, u"Status").toInt() >= services::document::wert(purchasing::Bestellstatus::Berechnet))
            kandidaten->setChecked(row, false);
    });
    connect(control<ui::CommandButton>(QStringLiteral("cmbUebernehmen")), &QPushButton::clicked, this, [this] { Uebernehmen(); });
}

void frmEKRechnung::retranslateUi()
{
    setWindowTitle(QStringLiteral("Rechnung"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Rechnungs-Nr:" },
        { "lblDaten(3)", "Rechnungs-Jahr:" }, { "lblDaten(4)", "Rechnungsdatum:" }, { "frmLieferant", "Lieferant" },
        { "lblDaten(14)", "RG-Nr. Lieferant:" }, { "frmOption", "Option" }, { "chkGutschriftJN", "Gutschrift" },
        { "lblDaten(15)", "Zahlungsbedingung:" }, { "lblDaten(16)", "Skonto-Tage:" }, { "lblDaten(17)", "Skonto 1:" },
        { "lblDaten(18)", "Skonto 2:" }, { "lblDaten(19)", "Skonto 3:" }, { "lblDaten(20)", "Fälligkeitsdatum:" },
        { "lblDaten(21)", "Bemerkungen:" }, { "lblDaten(30)", "Summe Bestellwert (bestellte Menge):" },
        { "cmbUebernehmen", "Übernehmen" }, { "lblDaten(40)", "Summe Bestellwert (bestellte Menge):" },
        { "lblDaten(41)", "Summe Rechnungswert:" }, { "lblDaten(42)", "Rechnungsmenge:" }, { "lblDaten(43)", "Preis/Einheit:" },
        { "lblDaten(44)", "Rabatt %" }, { "lblDaten(45)", "Bemerkungen:" }, { "cmdRGPosBearbeiten", "Position buchen" },
        { "lblHinweis",
            "Hier blättern Sie durch die erfassten Rechnungen. Eine neue Rechnung erfassen Sie im Anlagemodus: "
            "in der Symbolleiste auf „Anlage“ umschalten und das Fenster erneut öffnen; dann zeigt die Registerkarte "
            "„Bestellübersicht“ die gelieferten Bestellpositionen zum Übernehmen." } });
    // The candidate list is not among the line tables of the settings, so its columns are added
    // here.
    const LineTable kandidaten = Kandidaten();
    auto* lv = control<ui::ListView>(kandidaten.listView);
    // Adds the columns only while the list has none; a second call of retranslateUi would
    // otherwise double them.
    if (lv->columnCount() == 0)
        for (const ChildList::Column& c : kandidaten.columns)
            lv->addColumn(c.header, c.widthTwips);
}

// A site of 0 and an empty supplier mean that none is given. In edit mode the given values become
// a filter: Aufruf(false, 3, "") walks the invoices of site 3 for all suppliers. In create mode
// there is no filter; Vorgaben presets and locks the combos from the two members instead. The
// settings must be in place before the base window opens.
void frmEKRechnung::Aufruf(bool bolAnlegen, qint32 standort, const QString& lieferant)
{
    m_standort = standort;
    m_lieferant = lieferant;
    // Edit mode walks only the given site's and supplier's invoices.
    WindowSettings w = settings();
    // Starts from an empty filter, so that conditions of an earlier call cannot add up with the
    // new ones.
    w.filter.clear();
    if (!bolAnlegen && standort != 0)
        w.filter.append({ QStringLiteral("StandortID"), standort });
    if (!bolAnlegen && !lieferant.isEmpty())
        w.filter.append({ QStringLiteral("LieferantID"), lieferant });
    setSettings(w);
    MaintenanceWindow::Aufruf(bolAnlegen);
}

void frmEKRechnung::AufrufBeleg(bool bolAnlegen, const DocumentKey& beleg, const QVariant&)
{
    // A client of 0 counts as not given and is let through; a different client ends the call
    // without a message.
    if (beleg.mandant != 0 && beleg.mandant != session().lngMandant)
        return; // another client's order is never invoiced here
    // Only site and supplier are taken from the document. Its number and year are not used, so the
    // window opens for that supplier and not on one particular document. A missing partner becomes
    // an empty text, which sets no supplier.
    Aufruf(bolAnlegen, beleg.standort, beleg.partner.isValid() ? beleg.partner.toString() : QString());
}

void frmEKRechnung::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    const QString m = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), m, false);
    // The client is always that of the session: it is preset and locked, and the queries and the
    // take-over use the session's value and not this combo.
    control<ui::LookupCombo>(QStringLiteral("cmbMandanten"))->setValue(m);
    services::modPflichtfelder::FelderSperren(true, { control(QStringLiteral("cmbMandanten")) });
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("mod_EK_BestellungLieferanten"),
        QStringLiteral("zrp_mod_EK_BestellungLieferanten"), m, false);
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Standorte"), QStringLiteral("zrp_Standorte"), m, false);
    ComboboxFuellen(s, db(), dialogs(), *this, QStringLiteral("Zahlungsbedingungen"), QStringLiteral("zrp_Zahlungsbedingungen"),
        m, bolAnlegen);
    // Only a starting value: in create mode Vorgaben sets the site again, to the given one if
    // there is one.
    control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->setValue(QString::number(s.lngStandort));
}

// Completes an opening according to its mode. The given site and supplier may be cleared only
// after Vorgaben has read them, so the calls cannot change places.
void frmEKRechnung::NachOeffnen(bool bolAnlegen)
{
    intFunktionsbox = kArt;
    services::modFunktionAllgemein::FunktionsboxFuellen(session(), db(), *this, kArt);
    auto* tabs = control<ui::TabControl>(kTab);
    if (bolAnlegen) {
        // The year typed here is the one Uebernehmen puts into the new head's key.
        control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->setText(QString::number(QDate::currentDate().year()));
        control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setDate(QDate::currentDate());
        tabs->setTabVisible(1, true);
        Vorgaben();
    } else {
        // Hiding the candidates' page leaves the other two with their indexes, so the positions
        // are still tab 2.
        tabs->setTabVisible(1, false);
    }
    control<QLabel>(QStringLiteral("lblHinweis"))->setVisible(!bolAnlegen);
    tabs->setCurrentIndex(0);
    m_standort = 0;
    m_lieferant.clear();
    // the given site and supplier narrowed this opening only
    WindowSettings w = settings();
    w.filter.clear();
    setSettings(w);
}

// Sets the site before the supplier, because StandortGewaehlt clears the supplier when no site is
// chosen and unlocks it otherwise. A supplier locked earlier would be opened again.
void frmEKRechnung::Vorgaben()
{
    auto* standort = control<ui::LookupCombo>(QStringLiteral("cmbStandorte"));
    auto* lieferant = control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"));
    standort->setValue(QString::number(m_standort != 0 ? m_standort : session().lngStandort));
    // Called directly so as not to depend on the combo's signal: KomboboxenFuellen may already
    // have set the same site, and the dependent fields still need their state.
    StandortGewaehlt();
    // Only a site given by the caller is locked; the session's site remains a suggestion that can
    // be changed.
    if (m_standort != 0)
        services::modPflichtfelder::FelderSperren(true, { standort });
    if (!m_lieferant.isEmpty()) {
        lieferant->setValue(m_lieferant);
        services::modPflichtfelder::FelderSperren(true, { lieferant });
    }
}

void frmEKRechnung::NachAnzeigen()
{
    // a head shown: its site and supplier stay as they are
    services::modPflichtfelder::FelderSperren(
        true, { control(QStringLiteral("cmbStandorte")), control(QStringLiteral("cmbLieferanten")) });
    // The supplier's invoice number is locked in edit mode only; in create mode this method leaves
    // the field as it is.
    if (!bolAnlegen())
        services::modPflichtfelder::FelderSperren(true, { control(QStringLiteral("txtDaten(4)")) });
}

// DatumBuchung is bound as show only, so the field's text is not what gets stored; this line
// writes the date, as midnight of the current day. The last argument is ignored, which makes the
// rule the same for a new and a changed head.
void frmEKRechnung::VorSpeichern(db::UnitOfWork&, db::TableCursor& row, bool)
{
    // the invoice date is the day of the save
    row.setValue(QStringLiteral("DatumBuchung"), QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// Uebernehmen and KopfSpeichern check this same list, so a field added here is demanded by both.
QList<QWidget*> frmEKRechnung::Pflichtfelder() const
{
    QList<QWidget*> list;
    // the due date too: the overview finds an invoice by it
    for (const char* name :
        { "cmbMandanten", "cmbStandorte", "cmbLieferanten", "txtDaten(4)", "cmbZahlungsbedingungen", "txtDaten(9)" })
        list.append(control(QString::fromLatin1(name)));
    return list;
}

// The head tab gives an empty text and the other tabs their caption, so the text passed on changes
// when a tab is renamed.
QString frmEKRechnung::DokumentationsText() const
{
    const int tab = aktuellerTab();
    return tab == 0 ? QString() : control<ui::TabControl>(kTab)->tabText(tab);
}

// Brings the fields that depend on the site into line with it: emptied and locked without a site,
// left alone while a record is shown, otherwise unlocked.
void frmEKRechnung::StandortGewaehlt()
{
    auto* standort = control<ui::LookupCombo>(QStringLiteral("cmbStandorte"));
    const QList<QWidget*> abhaengig { control(QStringLiteral("cmbLieferanten")),
        control(QStringLiteral("cmbZahlungsbedingungen")), control(QStringLiteral("txtDaten(4)")),
        control(QStringLiteral("chkGutschriftJN")) };
    // Supplier, term, invoice number and credit flag are emptied as well as locked, so that
    // nothing chosen for an earlier site is left in them. The window goes back to the head tab,
    // where a site can be chosen.
    if (standort->listIndex() < 0) {
        services::modPflichtfelder::FelderSperren(true, abhaengig);
        control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->clearValue();
        control<ui::LookupCombo>(QStringLiteral("cmbZahlungsbedingungen"))->clearValue();
        control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->setText(QString());
        control<ui::CheckBox>(QStringLiteral("chkGutschriftJN"))->setValue(0);
        control<ui::TabControl>(kTab)->setCurrentIndex(0);
        return;
    }
    // Leaves here so that the locks NachAnzeigen sets for a shown head are not undone by the
    // unlocking below.
    if (zeigtDatensatz())
        return;
    services::modPflichtfelder::FelderSperren(false, abhaengig);
    // The candidates depend on site and supplier together, so a change of site alone has to reload
    // them too.
    if (control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->listIndex() >= 0)
        BestellpositionenAnzeigen();
}

// Shows the supplier's address and, unless a stored invoice is shown in edit mode, takes over its
// payment term and loads its open candidates.
void frmEKRechnung::LieferantGewaehlt()
{
    auto* lieferant = control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"));
    // Without a supplier the address is emptied, and the term too as long as no record is shown; a
    // shown head keeps the term it was read with.
    if (lieferant->listIndex() < 0) {
        control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->setText(QString());
        if (!zeigtDatensatz())
            control<ui::LookupCombo>(QStringLiteral("cmbZahlungsbedingungen"))->clearValue();
        return;
    }
    control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->setText(partners::Anschrift(*lieferant, QStringLiteral("\r\n")));
    // In create mode a shown head does not stop here: the candidates are loaded for it as well.
    if (zeigtDatensatz() && !bolAnlegen())
        return; // a stored head keeps its own terms
    const QString bedingung = lieferant->currentCell(u"ZahlungsbedingungID");
    auto* zahlung = control<ui::LookupCombo>(QStringLiteral("cmbZahlungsbedingungen"));
    if (bedingung.isEmpty())
        zahlung->clearValue();
    else
        zahlung->setValue(bedingung);
    // Called directly so that the discount fields and the due date follow even if the combo
    // already stood on this term. If the supplier has no term, the call returns at once.
    ZahlungsbedingungGewaehlt();
    BestellpositionenAnzeigen();
}

// Copies the discount terms of the chosen row into the head's fields and works out the due date
// from them.
void frmEKRechnung::ZahlungsbedingungGewaehlt()
{
    auto* zahlung = control<ui::LookupCombo>(QStringLiteral("cmbZahlungsbedingungen"));
    // With no term chosen the fields and the due date keep what they show.
    if (zahlung->listIndex() < 0)
        return;
    const char16_t* const zellen[] = { u"Skontotage", u"Skonto1", u"Skonto2", u"Skonto3" };
    // The four cells go to consecutive fields: i = 0 puts Skontotage into txtDaten(5) and i = 3
    // puts Skonto3 into txtDaten(8), so the array must keep the order of the fields.
    for (int i = 0; i < 4; ++i)
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), 5 + i))->setText(zahlung->currentCell(zellen[i]));
    // due: the invoice date (a new one's is today) plus the term's net days; a head being shown
    // puts its own back, as its due date is shown after its payment term
    const QDate rechnungsdatum = ui::TextBox::parseDate(control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->text().trimmed());
    // An invoice date of 10 March with 30 net days gives 9 April as the due date. If the date
    // field holds no valid date, the current day is the starting point.
    control<ui::TextBox>(QStringLiteral("txtDaten(9)"))
        ->setDate(services::document::Faelligkeit(rechnungsdatum.isValid() ? rechnungsdatum : QDate::currentDate(),
            zahlung->currentCell(u"Nettotage"), zahlung->currentCell(u"Skontotage")));
}

// Describes the candidate list in the form of a line table, although it is not one of the
// settings: retranslateUi takes the columns from it and BestellpositionenAnzeigen hands it to
// listRows together with the rows.
LineTable frmEKRechnung::Kandidaten() const
{
    LineTable t;
    t.listView = QStringLiteral("lvBestellung");
    t.amounts = LineAmountColumns { R::kKandidatenwert, {} };
    // Quantity, price, discount and order value of a row all go through this one conversion, so
    // the cells and the total cannot be based on different columns.
    const auto position = [](const db::Row& r) { return services::document::PositionAusZeile(r, R::kKandidatenwert); };
    const auto betrag = [](const char* column) {
        return [c = QString::fromLatin1(column)](const db::Row& r) { return amountText(r.decimal(c)); };
    };
    // Shown as a bare number because the check handler in the constructor turns the text back into
    // one.
    const auto status = [](const db::Row& r) { return QString::number(r.integer(QStringLiteral("Verarbeitungsstatus"))); };
    // Asks for the status text itself, once per row, where the positions' list only names the
    // status module. The lambda holds the window's pointer, so the table must not outlive the
    // window.
    ChildList::Column statustext = spalte("Status-Text", 1800, "Verarbeitungsstatus", [this](const db::Row& r) {
        return services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
            session(), db(), QStringLiteral("Einkauf"), qint32(r.integer(QStringLiteral("Verarbeitungsstatus"))));
    });
    // The headers are also keys: Uebernehmen reads "Bestell-Nr", "Bestell-Jahr" and "Pos" from the
    // list by header, and the check handler reads "Status". Changing one of these words means
    // changing it there as well.
    t.columns = { spalte("Bestell-Nr", 1000, "BestellNr"), spalte("Bestell-Jahr", 900, "Bestelljahr"),
        spalte("Pos", 600, "Bestellposition"), spalte("Artikel-Nr", 1300, "ArtikelNr"),
        spalte("Bezeichnung", 2200, "ArtikelbezKurz"),
        spalte("Menge", 1000, "Menge", [position](const db::Row& r) { return amountText(position(r).menge); }),
        spalte("Liefermenge", 1100, "Liefermenge", betrag("Liefermenge")),
        spalte("Rechnungsmenge", 1200, "RechnungsMenge", betrag("RechnungsMenge")),
        spalte("Preis", 1000, "Preis", [position](const db::Row& r) { return amountText(position(r).preis); }),
        spalte("PE", 600, "PreisProeinheit", [](const db::Row& r) { return zahl(r.value(QStringLiteral("PreisProeinheit"))); }),
        spalte("Rabatt", 800, "Rabatt", [position](const db::Row& r) { return prozent(position(r).rabatt); }),
        spalte("Bestellwert", 1200, "",
            [position](const db::Row& r) { return amountText(services::document::Positionswert(position(r))); }),
        spalte("Status", 800, "Verarbeitungsstatus", status), statustext, spalte("Bemerkungen", 2000, "Bemerkungen"),
        spalte("USt", 600, "ust", [](const db::Row& r) { return field::percentText(r.value(QStringLiteral("ust"))); }) };
    // the order value of the candidates
    t.sums = { { LineSum::Kind::Netto, QString(), QStringLiteral("txtDaten(11)") } };
    return t;
}

// Reloads the candidates for the chosen site and supplier. It is called after each choice and
// after each attempt to take positions over, successful or not.
void frmEKRechnung::BestellpositionenAnzeigen()
{
    // Starts empty, and stays so when site or supplier is missing or the query fails. Because
    // listRows runs in each of these cases, the list never keeps the rows of an earlier choice.
    db::RowSet rs;
    const QString standort = control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->value();
    const QString lieferant = control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->value();
    if (!standort.isEmpty() && !lieferant.isEmpty()) {
        try {
            rs = R::Bestellpositionen(db(), session().lngMandant, standort.toInt(), lieferant);
        } catch (const std::exception& e) {
            // A failure ends here with a log-book entry and is not passed on, so callers carry on
            // with an empty list.
            const auto f = services::modLogbuch::Fehler::aus(e);
            services::modLogbuch::LogbuchSchreiben(session(), db(), dialogs(), session().strComputer,
                QDateTime::currentDateTime(), QStringLiteral("BestellpositionenAnzeigen aus: frmEKRechnung"),
                QStringLiteral("Fehler beim Anzeigen der Bestellpositionen"), f.nummer, f.beschreibung, session().strAnwender,
                false, 13);
        }
    }
    listRows(Kandidaten(), rs);
}

// Turns the checked candidates into a new invoice: check the mandatory fields, collect the rows,
// read the head from the controls, write both, then show the result. The result is true only when
// the invoice has been written and displayed; each earlier exit returns false and leaves the
// entered head in place.
bool frmEKRechnung::Uebernehmen()
{
    Session& s = session();
    // The check answers true when something is missing, so true means stop.
    if (services::modPflichtfelder::PflichtfelderPruefen(s, db(), dialogs(), Pflichtfelder()))
        return false;
    auto* lv = control<ui::ListView>(QStringLiteral("lvBestellung"));
    QList<R::Bestellposition> positionen;
    // The key of an order position is read back from the displayed cells: number, year and
    // position. Their texts therefore have to stay plain numbers, as a formatted one would not
    // convert.
    for (int r = 0; r < lv->rowCount(); ++r)
        if (lv->isChecked(r))
            positionen.append(
                { lv->text(r, u"Bestell-Nr").toLongLong(), lv->text(r, u"Bestell-Jahr").toInt(), lv->text(r, u"Pos").toInt() });
    // With nothing checked the method ends without a message and without creating a head.
    if (positionen.isEmpty())
        return false;
    auto* faellig = control<ui::TextBox>(QStringLiteral("txtDaten(9)"));
    const QDate datum = ui::TextBox::parseDate(faellig->text().trimmed());
    // An empty due date has already been caught by the mandatory check, so this one is for text
    // that is there but cannot be read as a date.
    if (!faellig->text().trimmed().isEmpty() && !datum.isValid()) {
        services::modTextfeldFormatierung::EingabeFehlerMelden(s, db(), dialogs(), *faellig, 114);
        return false;
    }
    // The new head is filled straight from the controls and the session, not through the field
    // bindings, several of which are show only. A field added to the head has to be added here
    // too.
    R::Kopf kopf;
    kopf.mandant = s.lngMandant;
    kopf.standort = control<ui::LookupCombo>(QStringLiteral("cmbStandorte"))->value().toInt();
    kopf.lieferantID = control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->value();
    kopf.jahr = control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->text().trimmed().toInt();
    kopf.rechnungsNrLieferant = control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text().trimmed();
    kopf.zahlungsbedingungID = control<ui::LookupCombo>(QStringLiteral("cmbZahlungsbedingungen"))->value().toInt();
    kopf.faelligkeit = datum;
    // The check box counts as set only with the value 1.
    kopf.gutschrift = control<ui::CheckBox>(QStringLiteral("chkGutschriftJN"))->value() == 1;
    kopf.bemerkungen = control<ui::TextBox>(QStringLiteral("txtDaten(10)"))->text();
    kopf.anwender = s.strAnwender;
    DocumentKey key;
    // Set by the routine through the pointer. It tells a failure at the head from one at a
    // position, which decides what the log book says below.
    bool kopfGeschrieben = false;
    // The refusal is handled ahead of the general exception: it only shows its message, while any
    // other error also writes a log-book row.
    try {
        key = R::Uebernehmen(db(), kopf, positionen, QDateTime::currentDateTime(), &kopfGeschrieben);
    } catch (const db::Refusal& e) {
        // A rule of the routine (the invoice numbers' range at its end): the system's message
        // says why, followed by what it names; nothing was written.
        dialogs().message(services::modLogbuch::Meldung(s, db(), e.meldung())
                + (e.zusatz().isEmpty() ? QString() : QStringLiteral(" ") + e.zusatz()),
            ui::Icon::Critical);
        // The list is read again after a refusal too, so that it shows the stored state and not
        // the one from before the attempt.
        BestellpositionenAnzeigen();
        return false;
    } catch (const std::exception& e) {
        // The head's or a position's log-book row with the detailed box; message 3 only when
        // that row could not be written.
        const auto f = services::modLogbuch::Fehler::aus(e);
        // The result matters: when the log writer has succeeded its own box has informed the user,
        // and a second message would repeat it.
        const bool geloggt
            = services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
                kopfGeschrieben ? QStringLiteral("EKRechnungsPositionAnlegen aus: frmEKRechnung")
                                : QStringLiteral("EKRechnungskopfAnlegenBearbeiten aus: frmEKRechnung"),
                kopfGeschrieben ? QStringLiteral("Fehler beim Speichern der Rechnungsposition")
                                : QStringLiteral("Fehler beim Speichern des Rechnungskopfes"),
                f.nummer, f.beschreibung, s.strAnwender, true, 0);
        if (!geloggt)
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 3, ui::Icon::Critical);
        BestellpositionenAnzeigen();
        return false;
    }
    // The order counts: the candidates are reloaded with their new invoiced quantities, then the
    // invoice is shown, and only then does the window switch to the positions, as that tab belongs
    // to a shown head.
    BestellpositionenAnzeigen();
    BelegAnzeigen(key);
    control<ui::TabControl>(kTab)->setCurrentIndex(2);
    return true;
}

// Saves changes to an existing head. It runs from function "1" and never creates an invoice, as
// only a take-over does that.
bool frmEKRechnung::KopfSpeichern()
{
    if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), Pflichtfelder()))
        return false;
    // Only a head this window created or shows; before the first take-over there is none.
    if (!zeigtDatensatz() || !belegSchluessel().isValid())
        return false;
    // Past the checks above a head exists, so the base window is called with false, for a change
    // and not for a new record.
    return DatenAnlegenBearbeiten(false);
}

} // namespace tarvik::purchasing
