#include "sales/auftrag/frmAuftrag.h"

#include "codetables/general/TextPicker.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "partners/common/Anschrift.h"
#include "sales/Verkaufsstatus.h"
#include "sales/auftrag/AuftragTabs.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/auftrag/modPreisfindung.h"
#include "sales/modVerkauf.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "services/frame/Fields.h"
#include "services/frame/Schreibschutz.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modKnopfSperre.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <limits>
#include <utility>

namespace tarvik::sales {

using namespace services::frame;
namespace P = modPreisfindung;

namespace {

const QString kKopfFehler = QStringLiteral("Fehler beim Speichern des Auftragskopfes");

// Tabs of the window.
enum Tab { Kopf = 0, Positionen = 1, Uebersicht = 2, AuftragTexte = 3, LieferscheinTexte = 4 };
constexpr int kZeilen = 0; // the positions: the window's one line table

QStringList namen(std::initializer_list<const char*> liste)
{
    QStringList n;
    for (const char* s : liste)
        n.append(QString::fromLatin1(s));
    return n;
}

using services::frame::field::amountText;

std::optional<Decimal> zahl(const QString& text)
{
    return Decimal::parse(text.trimmed());
}

// The calendar week of a date as the weeks of the window count it (ISO 8601, the German
// regional setting); empty for a box that holds no date.
QString kalenderwoche(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? QString::number(d.weekNumber()) : QString();
}

} // namespace

WindowSettings frmAuftrag::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Auftragskopf");
    w.view = QStringLiteral("vw_AuftraegeBearbeiten");
    w.key
        = { QStringLiteral("AuftragsNr"), QStringLiteral("txtDaten(0)"), QStringLiteral("AuKo"), KeyBinding::Mode::NumberRange };
    w.document = { QStringLiteral("AuftragsJahr"), QStringLiteral("StandortID"), QStringLiteral("KundenID") };
    w.editKind = 4;
    w.lockBox.clear();
    w.lockDate.clear();
    // The order window asks for no change reason; a change writes Null (VorSpeichern).
    w.changeReasons = false;
    w.auditConverted = false;
    w.speichern.funktion = QStringLiteral("AuftragskopfAnlegenBearbeiten");
    w.speichern.eintrag = kKopfFehler;
    w.speichern.details = true;
    w.speichern.meldungMitLog = Fehlerprofil::kKeine;
    // The head's save tests for no refusal by the database's rules: an order number another
    // window drew first is a failed save as any other.
    w.speichern.integritaet = services::frame::Integritaet::AlsFehler;
    w.tabControl = QStringLiteral("SSTab");
    w.listsStoredOnClose = { QStringLiteral("lvPositionen") };

    FieldBinding jahr = field::binding("txtDaten(1)", "AuftragsJahr", Storage::Integer);
    jahr.showOnly = true;
    FieldBinding anlage = field::binding("txtDaten(2)", "DatumAnlage", Storage::Date);
    anlage.showOnly = true;
    FieldBinding standort = field::binding("cmbStandorte", "StandortID", Storage::Lookup).required();
    standort.insertOnly = true;
    FieldBinding kunde = field::binding("cmbKunden", "KundenID", Storage::Lookup).required();
    kunde.insertOnly = true;
    // A head always has a price basis (PreisfindungID NOT NULL): none chosen is "aus Preisliste".
    FieldBinding preisbasis = field::binding("optPreise", "PreisfindungID", Storage::Option);
    preisbasis.empty = Empty::Zero;
    // The site and the customer first: choosing them fills the lists the later fields show.
    w.fields = { jahr, anlage, standort, kunde, field::binding("cmbSachbearbeiter", "SachbearbeiterMandantID", Storage::Lookup),
        field::binding("cmbSachbearbeiterKunde", "SachbearbeiterKundeID", Storage::Lookup),
        field::binding("cmbKundeLieferadressen", "LieferadresseKundeID", Storage::Lookup).required(),
        field::binding("cmbAuftragsarten", "AuftragsartID", Storage::Lookup).required(),
        field::binding("cmbZahlungsarten", "ZahlungsartID", Storage::Lookup).required(),
        field::binding("cmbZahlungsbedingungen", "ZahlungsbedingungID", Storage::Lookup).required(),
        field::binding("cmbTourSpeditionen", "TourSpeditionID", Storage::Lookup).required(),
        field::binding("cmbVersandarten", "VersandartID", Storage::Lookup),
        field::binding("cmbLieferbedingungen", "LieferbedingungID", Storage::Lookup),
        field::binding("cmbAussendienst", "AussendienstID", Storage::Lookup),
        field::binding("cmbLiefertermintexte", "LiefertermintextID", Storage::Lookup),
        field::binding("txtDatum(1)", "Liefertermin", Storage::Date),
        field::binding("txtDaten(7)", "LieferKW", Storage::PlainText),
        field::binding("txtDatum(0)", "Bestelldatum", Storage::Date),
        field::binding("txtDatum(2)", "Versanddatum", Storage::Date),
        field::binding("txtDaten(9)", "BestellNrKunde", Storage::PlainText),
        field::binding("chkProformaRechnung", "ProformarechnungJN", Storage::Flag),
        field::binding("chkMusterAuftrag", "MusterauftragJN", Storage::Flag),
        field::binding("chkFrachtkosten", "FrachtkostenJN", Storage::Flag), preisbasis };
    for (int i = 0; i < modAuftrag::kAnzahlTexte; ++i) {
        FieldBinding text { ui::controlName(QStringLiteral("txtDaten"), 24 + i), modAuftrag::Textspalte(i), Storage::PlainText };
        text.saveOnLeave = true;
        w.fields.append(text);
    }

    w.belegart = sales::Auftragsbeleg();
    w.statusColumn = QStringLiteral("Verarbeitungsstatus");
    const QStringList frueh
        = namen({ "cmbStandorte", "cmbKunden", "txtDatum(0)", "cmbMengeneinheit", "txtDaten(9)", "optPreise" });
    const QStringList offen = namen({ "cmbStandorte", "cmbKunden", "optPreise", "cmbMengeneinheit" });
    const QStringList packschein = namen({ "cmbStandorte", "cmbKunden", "cmbAuftragsarten", "txtDatum(0)", "cmbAussendienst",
        "cmbMengeneinheit", "cmbSachbearbeiter", "cmbSachbearbeiterKunde", "txtDaten(9)", "optPreise" });
    const QStringList spaet = namen(
        { "cmbStandorte", "cmbKunden", "cmbKundeLieferadressen", "cmbAuftragsarten", "cmbVersandarten", "cmbZahlungsarten",
            "cmbZahlungsbedingungen", "txtDatum(0)", "txtDatum(1)", "txtDatum(2)", "cmbAussendienst", "cmbTourSpeditionen",
            "cmbLieferbedingungen", "cmbLiefertermintexte", "chkFrachtkosten", "chkMusterAuftrag", "chkProformaRechnung",
            "cmbSachbearbeiter", "cmbSachbearbeiterKunde", "txtDaten(9)", "optPreise", "cmbMengeneinheit" });
    const auto bei = [](Verkaufsstatus status, const QStringList& boxen) {
        return StatusLock { wert(status), wert(status), boxen, {}, 0 };
    };
    w.statusLocks = { bei(Verkaufsstatus::Erfasst, frueh), bei(Verkaufsstatus::Freigegeben, frueh),
        bei(Verkaufsstatus::AuftragsbestaetigungGedruckt, frueh), bei(Verkaufsstatus::Geoeffnet, offen),
        bei(Verkaufsstatus::PackscheinErstellt, packschein), bei(Verkaufsstatus::PackscheinFreigegeben, packschein),
        { wert(Verkaufsstatus::LieferscheinErstellt), std::numeric_limits<qint32>::max(), spaet, {}, 0 } };

    LineTable lines;
    lines.table = QStringLiteral("Auftragsposition");
    lines.view = QStringLiteral("vw_Auftragspositionen");
    lines.keyFromHead = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("AuftragsNr"), QStringLiteral("AuftragsNr") },
        { QStringLiteral("AuftragsJahr"), QStringLiteral("AuftragsJahr") } };
    lines.numberColumn = QStringLiteral("Auftragsposition");
    FieldBinding menge = field::binding("txtDaten(12)", "Menge", Storage::Number).required();
    menge.numberCheck = true;
    FieldBinding preis = field::binding("txtDaten(13)", "Preis", Storage::Number).required();
    preis.numberCheck = true;
    FieldBinding rabatt = field::binding("txtDaten(14)", "Rabatt", Storage::Number);
    rabatt.empty = Empty::Zero;
    rabatt.numberCheck = true;
    lines.fields = { field::binding("cmbKundenArtikel", "ArtikelNr", Storage::Lookup).required(), menge, preis,
        field::binding("cmbPreiseinheit", "PreisProEinheitID", Storage::Lookup).required(),
        field::binding("cmbMengeneinheit", "MengeneinheitID", Storage::Lookup).required(), rabatt,
        field::binding("cmbLager", "VersandLagerID", Storage::Lookup).required(),
        field::binding("cmbNaturalarabattArtikel", "NaturalArtikelNr", Storage::Lookup),
        field::binding("txtDaten(19)", "Naturalmenge", Storage::Number),
        field::binding("txtDaten(20)", "NaturalPreis", Storage::Number),
        field::binding("txtDaten(17)", "ZolltarifNr", Storage::PlainText),
        field::binding("txtDatum(3)", "Liefertermin", Storage::Date).required(),
        field::binding("cmbKontrakte", "KontraktID", Storage::Lookup),
        field::binding("txtDaten(22)", "Bemerkung", Storage::PlainText),
        field::binding("cmbGebinde", "GebindeID", Storage::Lookup),
        field::binding("txtDaten(32)", "ust", Storage::Percent).required().numberChecked() };
    lines.listView = QStringLiteral("lvPositionen");
    // A failed position save is logged as the position's, not as the head's, with the detailed
    // box; message 3 in a new order or 4 in one opened to edit follows, also when that row could
    // not be written (the log writer's box then carries the database's words). A position number
    // another position holds is passed over when the number is drawn; a refusal by the rules that
    // remains is a failure as any other.
    lines.speichern = { .funktion = QStringLiteral("AuftragsPositionAnlegenBearbeitenLoeschen"),
        .eintrag = QStringLiteral("Fehler beim Speichern der Auftragsposition"),
        .details = true,
        .nachFenstermodus = true,
        .integritaet = services::frame::Integritaet::AlsFehler };
    // A position's deletion is the deletion service's: its refusals and failures are its own.
    lines.loeschen = services::frame::Loeschdienstprofil();
    const auto spalte = [](const char* header, int breite, const char* column) {
        return ChildList::Column { QString::fromUtf8(header), breite, QString::fromLatin1(column) };
    };
    lines.columns = { spalte("Artikel-Nr:", 1100, "ArtikelNr"), spalte("Bezeichnung", 1800, "ArtikelbezKurz"),
        spalte("Menge", 800, "Menge"), spalte("Preis:", 800, "Preis"), spalte("PE:", 500, "PreisProeinheit"),
        spalte("Gesamt", 1000, ""), spalte("Rabatt", 600, "Rabatt"), spalte("Kontrakt", 700, "KontraktID"),
        spalte("Lager", 500, "VersandLagerID"), spalte("Gebinde", 600, "GebindeID"), spalte("NRArtikel", 800, "NaturalArtikelNr"),
        spalte("Zolltarif-Nr", 900, "ZolltarifNr"), spalte("ME", 400, "MengeneinheitID"), spalte("NRMenge", 700, "Naturalmenge"),
        spalte("NRPreis", 700, "NaturalPreis"), spalte("UST", 500, "ust"), spalte("Bemerkung", 1500, "Bemerkung"),
        spalte("Reserviert", 700, "Reserviert"), spalte("NRReserviert", 700, "NRReserviert"), spalte("Gewicht", 800, "Gewicht"),
        spalte("Liefertermin", 1000, "Liefertermin"), spalte("PEID", 0, "PreisProEinheitID") };
    // Prices as amounts, the discount with two places, the weight as the overview shows it, the
    // VAT rate as the percentage its box shows, the delivery date as a date.
    const auto format = [](const char* column, int stellen, bool gruppiert) {
        return [c = QString::fromLatin1(column), stellen, gruppiert](const db::Row& r) {
            return r.isNull(c) ? QString()
                               : r.decimal(c).toString(Notation::German, stellen, Rounding::HalfAwayFromZero, gruppiert);
        };
    };
    // The warehouse, container and unit by the names their boxes show.
    const std::pair<const char*, const char*> boxen[]
        = { { "VersandLagerID", "cmbLager" }, { "GebindeID", "cmbGebinde" }, { "MengeneinheitID", "cmbMengeneinheit" } };
    for (ChildList::Column& c : lines.columns) {
        for (const auto& [column, box] : boxen)
            if (c.column == QLatin1String(column))
                c.combo = QString::fromLatin1(box);
        if (c.column == QLatin1String("Preis") || c.column == QLatin1String("NaturalPreis"))
            c.text = format(c.column == QLatin1String("Preis") ? "Preis" : "NaturalPreis", 2, true);
        else if (c.column == QLatin1String("Rabatt"))
            c.text = format("Rabatt", 2, false);
        else if (c.column == QLatin1String("Gewicht"))
            c.text = format("Gewicht", 2, true);
        else if (c.column == QLatin1String("ust"))
            c.text = field::percentCell(c.column);
        else if (c.column == QLatin1String("Liefertermin"))
            // a date as every list shows it, also where the view hands it over as text
            c.text = [](const db::Row& r) { return services::modSprache::DatumText(r.date(QStringLiteral("Liefertermin"))); };
    }
    // A saved position leaves warehouse and its stock, natural rebate, customs tariff number, VAT
    // rate, container and the position's delivery date for the next one. The remark is the
    // position's own: it goes with it, so it is not written into the next position unseen.
    lines.keptOnSave = namen({ "cmbLager", "txtDaten(15)", "cmbNaturalarabattArtikel", "txtDaten(16)", "txtDaten(19)",
        "txtDaten(20)", "txtDaten(17)", "txtDaten(32)", "cmbGebinde", "txtDatum(3)" });
    // A deleted position leaves its delivery date, VAT rate and container for the next one.
    lines.keptOnDelete = { QStringLiteral("txtDatum(3)"), QStringLiteral("txtDaten(32)"), QStringLiteral("cmbGebinde") };
    lines.amountHeader = QStringLiteral("Gesamt");
    lines.refusals = { { QStringLiteral("ReserviertJN"), true, modAuftrag::Auftragsfehler::Reserviert },
        { QStringLiteral("NRReserviertJN"), true, modAuftrag::Auftragsfehler::Reserviert } };
    lines.amounts.gewicht = QStringLiteral("Gewicht");
    lines.sums = { { LineSum::Kind::Netto, QString(), QStringLiteral("txtDaten(23)") },
        { LineSum::Kind::Gewicht, QString(), QStringLiteral("txtDaten(21)") },
        { LineSum::Kind::Menge, QString(), QStringLiteral("txtDaten(33)") } };
    // A position is its number with its article: from the number in the position box up.
    lines.articleColumn = QStringLiteral("ArtikelNr");
    lines.fromBox = QStringLiteral("txtDaten(10)");
    // A chosen position another workstation deleted meanwhile is saved again as a new one.
    lines.addsWhenGone = true;
    // A deleted position is confirmed (message 2).
    lines.confirmDelete = true;
    lines.document = true;
    w.lineTables = { lines };
    // A new order's head terms open with its customer, the positions with the customer, the
    // overview and the texts with the stored head.
    w.partnerBox = QStringLiteral("cmbKunden");
    w.lockedWithoutPartner = namen({ "cmbKundeLieferadressen", "cmbAuftragsarten", "cmbVersandarten", "cmbZahlungsarten",
        "cmbZahlungsbedingungen", "cmbAussendienst", "cmbTourSpeditionen", "cmbLieferbedingungen", "cmbLiefertermintexte",
        "cmbSachbearbeiter", "cmbSachbearbeiterKunde", "txtDatum(0)", "txtDatum(1)", "txtDatum(2)", "txtDaten(9)",
        "chkFrachtkosten", "chkMusterAuftrag", "chkProformaRechnung", "optPreise" });
    w.tabsWithPartner = { Positionen };
    w.tabsWithHead = { Uebersicht, AuftragTexte, LieferscheinTexte };

    // Create mode (1) and edit mode (4): the entries by the tab shown.
    for (int kind : { 1, 4 }) {
        w.functions.append(entry(kind, "1", Action::Save, Kopf));
        w.functions.append(entry(kind, "2", Action::MarkMandatory, Kopf));
        w.functions.append(entry(kind, "3", Action::Documentation, Kopf));
        w.functions.append(entry(kind, "4", Action::CaptureCaptions, Kopf));
        // "Speichern" on the positions tab saves the position typed, as "Hinzufügen" does
        w.functions.append(entry(kind, "1", Action::SaveLine, Positionen));
        w.functions.append(entry(kind, "2", Action::Custom, Positionen));
        w.functions.append(entry(kind, "3", Action::Documentation, Positionen));
        w.functions.append(entry(kind, "2", Action::Documentation, Uebersicht));
        // the entry named so in the box does the same here
        w.functions.append(entry(kind, "3", Action::Documentation, Uebersicht));
        w.functions.append(entry(kind, "1", Action::Custom, AuftragTexte));
    }
    return w;
}

frmAuftrag::frmAuftrag(const WindowContext& context)
    : MaintenanceWindow(
        QStringLiteral("frmAuftrag"), context.session, context.dialogs, context.search, context.dokumentation, context.parent)
    , m_context(context)
{
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(BelegkopfErstellen(this, QStringLiteral("Auslieferung ab:"),
        { QStringLiteral("Auftrags-Nr:"), QStringLiteral("Auftrags-Jahr:"), QStringLiteral("Datum Anlage:") }));

    layout->addWidget(ui::makeControl<ui::TabControl>(this, QStringLiteral("SSTab")), 1);
    layout->addWidget(FusszeileErstellen(this));

    setSettings(Einstellungen());
    addTabPage(new tabAuftragskopf);
    addTabPage(new tabPositionen);
    addTabPage(new tabUebersicht);
    addTabPage(new tabAuftragTexte);
    addTabPage(new tabLieferscheinTexte);

    m_texte = new codetables::TextPickerKeys(context, this);
    for (int i = 24; i <= 31; ++i)
        m_texte->install(*daten(i));
    verbinden();
}

frmAuftrag::~frmAuftrag() = default;

ui::TextBox* frmAuftrag::daten(int index) const
{
    return control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), index));
}

ui::TextBox* frmAuftrag::datum(int index) const
{
    return control<ui::TextBox>(ui::controlName(QStringLiteral("txtDatum"), index));
}

ui::LookupCombo* frmAuftrag::combo(const char* name) const
{
    return control<ui::LookupCombo>(QString::fromLatin1(name));
}

qint32 frmAuftrag::mandant() const
{
    const ui::LookupCombo* m = combo("cmbMandanten");
    return m && m->hasValue() ? m->value().toInt() : 0;
}

void frmAuftrag::fuellen(const char* key, const char* procedure, const QString& mandantText, bool bolSperreJN)
{
    services::modComboboxen::ComboboxNeuFuellen(
        session(), db(), dialogs(), *this, QString::fromLatin1(key), QString::fromLatin1(procedure), mandantText, bolSperreJN);
}

void frmAuftrag::verbinden()
{
    connect(combo("cmbMandanten"), &ui::LookupCombo::listIndexChanged, this, [this] { MandantGewaehlt(); });
    connect(combo("cmbStandorte"), &ui::LookupCombo::listIndexChanged, this, [this] { StandortGewaehlt(); });
    connect(combo("cmbKunden"), &ui::LookupCombo::listIndexChanged, this, [this] { KundeGewaehlt(); });
    connect(combo("cmbKundeLieferadressen"), &ui::LookupCombo::listIndexChanged, this, [this] { LieferadresseGewaehlt(); });
    connect(combo("cmbAuftragsarten"), &ui::LookupCombo::listIndexChanged, this, [this] { AuftragsartGewaehlt(); });
    connect(combo("cmbKundenArtikel"), &ui::LookupCombo::listIndexChanged, this, [this] { ArtikelGewaehlt(); });
    connect(combo("cmbNaturalarabattArtikel"), &ui::LookupCombo::listIndexChanged, this, [this] { NRArtikelGewaehlt(); });
    connect(combo("cmbKontrakte"), &ui::LookupCombo::clicked, this, [this] { KontraktGewaehlt(); });
    connect(combo("cmbLager"), &ui::LookupCombo::listIndexChanged, this, [this] { LagerGeaendert(); });
    connect(daten(12), &ui::TextBox::focusOut, this, [this] { MengeVerlassen(); });
    connect(daten(14), &ui::TextBox::focusOut, this, [this] { RabattPruefen(); });
    for (int i = 0; i < 4; ++i)
        connect(datum(i), &ui::TextBox::textChanged, this, [this, i] { DatumGeaendert(i); });
    connect(control<ui::CommandButton>(QStringLiteral("cmdSuchen")), &QPushButton::clicked, this, [this] { ArtikelSuchen(); });
    connect(control<ui::CommandButton>(QStringLiteral("cmdKundenInfo")), &QPushButton::clicked, this, [this] { KundenInfo(); });
    connect(
        control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen")), &QPushButton::clicked, this, [this] { saveLine(kZeilen); });
    connect(control<ui::CommandButton>(QStringLiteral("cmdLoeschen")), &QPushButton::clicked, this, [this] {
        // A reserved position stays: message 50 before any question. Reservation rows count too,
        // also those of a position reserved only in part.
        try {
            if (bolReservierung || bolNRReservierung || PositionReserviert())
                services::modLogbuch::MeldungAnzeigen(
                    session(), db(), dialogs(), modAuftrag::Auftragsfehler::Reserviert, ui::Icon::Information);
            else
                deleteLine(kZeilen);
        } catch (const std::exception& e) {
            lineFailed(kZeilen, e, false);
        }
    });
    connect(control<ui::CommandButton>(QStringLiteral("cmdReservieren")), &QPushButton::clicked, this,
        [this] { ReservierungOeffnen(); });
    auto* liste = control<ui::ListView>(QStringLiteral("lvPositionen"));
    connect(liste, &ui::ListView::rowDoubleClicked, this, [this](int row) { PositionUebernehmen(row); });
}

// --- opening -------------------------------------------------------------------------------------

void frmAuftrag::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    const QString m = QString::number(s.lngMandant);
    fuellen("Mandanten", "zrp_Mandanten", m, false);
    fuellen("Standorte", "zrp_Standorte", m, false);
    const std::pair<const char*, const char*> listen[] = { { "Mengeneinheit", "zrp_Mengeneinheit" },
        { "Preiseinheit", "zrp_Preiseinheit" }, { "Auftragsarten", "zrp_Auftragsarten" },
        { "Zahlungsbedingungen", "zrp_Zahlungsbedingungen" }, { "Zahlungsarten", "zrp_Zahlungsarten" },
        { "NaturalrabattArtikel", "zrp_NaturalrabattArtikel" }, { "TourSpeditionen", "zrp_TourSpeditionen" },
        { "Lieferbedingungen", "zrp_Lieferbedingungen" }, { "Versandarten", "zrp_Versandarten" },
        { "Liefertermintexte", "zrp_Liefertermintexte" }, { "Gebinde", "zrp_Gebinde" } };
    for (const auto& [key, procedure] : listen)
        fuellen(key, procedure, m, bolAnlegen);
    // The client company is the log-in's and stays locked; the site is preset with the log-in's.
    combo("cmbMandanten")->setValue(s.lngMandant);
    combo("cmbStandorte")->setValue(s.lngStandort);
    services::modPflichtfelder::FelderSperren(true, { combo("cmbMandanten") });
    control<ui::CommandButton>(QStringLiteral("cmdReservieren"))->setEnabled(false);
    control<ui::CommandButton>(QStringLiteral("cmdKundenInfo"))->setEnabled(false);
}

void frmAuftrag::NachTabelleOeffnen(bool bolAnlegen)
{
    if (bolAnlegen) {
        const QDate heute = QDate::currentDate();
        daten(1)->setText(QString::number(heute.year()));
        daten(2)->setText(heute.toString(QStringLiteral("dd.MM.yyyy")));
        daten(10)->setText(QStringLiteral("1"));
        // The number the order will get unless another order takes it first (drawn at the save).
        daten(0)->setText(
            QString::number(services::modNummerkreise::ZeigeNaechsteNummer(session(), db(), QStringLiteral("AuKo")) + 1));
        datum(0)->setText(heute.toString(QStringLiteral("dd.MM.yyyy")));
        datum(1)->setText(heute.addDays(5).toString(QStringLiteral("dd.MM.yyyy")));
        datum(2)->setText(heute.addDays(2).toString(QStringLiteral("dd.MM.yyyy")));
        datum(3)->setText(heute.addDays(5).toString(QStringLiteral("dd.MM.yyyy")));
        combo("cmbStandorte")->setValue(session().lngStandort);
    }
}

void frmAuftrag::NachAnzeigen()
{
    if (zeigtDatensatz()) {
        daten(10)->setText(QStringLiteral("1"));
        for (int i = 0; i < 4; ++i)
            DatumGeaendert(i);
    }
    ReservierenFreigeben();
}

void frmAuftrag::NachOeffnen(bool bolAnlegen)
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvPositionen"));
    liste->setPlainBackground(Qt::white);
    // An order deleted since the list that opened it was read: the window shows none.
    if (!bolAnlegen && !zeigtDatensatz())
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 2, ui::Icon::Information);
    ErstesFeldFokussieren();
}

// --- client, site, customer ------------------------------------------------------------------

void frmAuftrag::MandantGewaehlt()
{
    const qint32 m = mandant();
    if (m == 0)
        return;
    fuellen("zrp_mod_VK_AuftragKunden", "zrp_mod_VK_AuftragKunden", QString::number(m), bolAnlegen());
}

void frmAuftrag::StandortGewaehlt()
{
    const qint32 m = mandant();
    if (m == 0 || !combo("cmbStandorte")->hasValue()) {
        KopfdatenSperren();
        return;
    }
    const QString mt = QString::number(m);
    fuellen("LagerArtikelstamm", "zrp_LagerArtikelstamm", mt, false);
    fuellen("zrp_PersonalstammAnzeigen", "zrp_PersonalstammAnzeigen", mt, false);
    combo("cmbSachbearbeiter")->setValue(session().lngPersonalID);
    try {
        services::modComboFoxen2::ComboboxNeuFuellen(session(), db(), *this, QStringLiteral("cmbAussendienst"),
            QStringLiteral("zrp_AussendienstAnzeigen"), mt, false, QStringLiteral("Verkauf"), session().strSprache);
    } catch (const std::exception& e) {
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(session(), db(), dialogs(), session().strComputer, QDateTime::currentDateTime(),
            QStringLiteral("cmbStandorte_Click aus: frmAuftrag"), QStringLiteral("Fehler beim Füllen der Aussendienstliste"),
            f.nummer, f.beschreibung, session().strAnwender, false, 0);
    }
    KundeSperren(false);
}

void frmAuftrag::KundeGewaehlt()
{
    ui::LookupCombo* k = combo("cmbKunden");
    // the customer's defaults: each combo and the customer list's cell that holds its value
    const std::pair<const char*, const char16_t*> vorgaben[]
        = { { "cmbVersandarten", u"VersandartID" }, { "cmbTourSpeditionen", u"TourSpeditionID" },
              { "cmbAuftragsarten", u"AuftragsartID" }, { "cmbLieferbedingungen", u"LieferbedingungID" },
              { "cmbZahlungsarten", u"ZahlungsartID" }, { "cmbZahlungsbedingungen", u"ZahlungsbedingungID" } };
    m_kundeninfo.clear();
    control<ui::CommandButton>(QStringLiteral("cmdKundenInfo"))->setEnabled(false);
    if (!k->hasValue()) {
        combo("cmbSachbearbeiterKunde")->clear();
        daten(4)->setText(QString());
        for (const auto& [c, zelle] : vorgaben)
            combo(c)->clearValue();
        combo("cmbKundeLieferadressen")->clearValue();
        return;
    }
    daten(4)->setText(partners::Anschrift(*k));
    for (const auto& [c, zelle] : vorgaben) {
        const QString id = k->currentCell(zelle);
        if (id.isEmpty())
            combo(c)->clearValue();
        else
            combo(c)->setValue(id);
    }
    const QString mt = QString::number(mandant());
    fuellen("zrp_mod_VK_AuftragKundenAnsprechpartner", "zrp_mod_VK_AuftragKundenAnsprechpartner", mt, false);
    fuellen("zrp_mod_VK_KundenArtikel", "zrp_mod_VK_KundenArtikel", mt, false);
    fuellen("zrp_KundenLieferadressenAnzeigen", "zrp_KundenLieferadressenAnzeigen", mt, false);

    const db::RowSet stamm = db().call(QStringLiteral("zrp_mod_VK_KundenStammdaten"),
        { { QStringLiteral("@Mandant"), mandant() }, { QStringLiteral("@KundenID"), k->value() } });
    if (!stamm.isEmpty()) {
        const db::Row r = stamm.first();
        qint64 basis = r.integer(QStringLiteral("VKPreis"), -1);
        // A customer saved without a price basis orders "aus Preisliste", the customer window's
        // default: an order always has one.
        if (basis < 0 || basis >= P::kAnzahlBasen)
            basis = qint64(P::Basis::Preisliste);
        for (int i = 0; i < P::kAnzahlBasen; ++i)
            control<ui::OptionButton>(ui::controlName(QStringLiteral("optPreise"), i))->setChecked(i == basis);
        const auto setze = [this](const char* c, const QVariant& v) {
            if (db::values::isNull(v))
                combo(c)->clearValue();
            else
                combo(c)->setValue(v);
        };
        setze("cmbAussendienst", r.value(QStringLiteral("AussendienstID")));
        setze("cmbLiefertermintexte", r.value(QStringLiteral("LiefertermintextID")));
        m_kundeninfo = r.text(QStringLiteral("Kundeninfo"));
        control<ui::CommandButton>(QStringLiteral("cmdKundenInfo"))->setEnabled(!m_kundeninfo.isEmpty());
    }
}

void frmAuftrag::KundeSperren(bool sperren)
{
    if (zeigtDatensatz())
        return; // a stored order keeps its customer
    services::modPflichtfelder::FelderSperren(sperren, { combo("cmbKunden") });
}

// Without a site a new order's head terms are locked, as they are without a customer.
void frmAuftrag::KopfdatenSperren()
{
    if (!bolAnlegen() || zeigtDatensatz())
        return;
    QList<QWidget*> felder;
    for (const QString& name : settings().lockedWithoutPartner) {
        const QList<QWidget*> optionen = controls(name);
        felder += optionen.isEmpty() ? QList<QWidget*> { control(name) } : optionen;
    }
    services::modPflichtfelder::FelderSperren(true, felder);
}

void frmAuftrag::LieferadresseGewaehlt()
{
    ui::LookupCombo* a = combo("cmbKundeLieferadressen");
    if (!a->hasValue()) {
        daten(5)->setText(QString());
        return;
    }
    daten(5)->setText(partners::Anschrift(*a));
}

void frmAuftrag::AuftragsartGewaehlt()
{
    ReservierenFreigeben();
}

// Manual reservation needs an order type that allows it, the reservation window, and a stored
// order with a chosen position: reservations belong to an order number and position that exist,
// not to a number shown before the order took it.
void frmAuftrag::ReservierenFreigeben()
{
    ui::LookupCombo* art = combo("cmbAuftragsarten");
    const bool erlaubt = art->hasValue() && art->currentCell(u"ReservierenJN") == QStringLiteral("Wahr");
    const bool fenster = windowDirectory().exists && windowDirectory().exists(QStringLiteral("frmAuftragReservierung"));
    auto* knopf = control<ui::CommandButton>(QStringLiteral("cmdReservieren"));
    if (!fenster) {
        knopf->setEnabled(false);
        return;
    }
    // A grey button says why on itself.
    int grund = 0;
    if (!erlaubt)
        grund = 1380;
    else if (schreibgeschuetzt())
        grund = 1812;
    else if (!zeigtDatensatz() || chosenNumber(kZeilen) == 0)
        grund = 1381;
    services::modPflichtfelder::KnopfSperren(knopf, grund ? services::modLogbuch::Meldung(session(), db(), grund) : QString());
}

void frmAuftrag::ReservierungOeffnen()
{
    if (services::modPflichtfelder::PflichtfelderPruefen(
            session(), db(), dialogs(), { combo("cmbKundenArtikel"), daten(12), combo("cmbLager") }))
        return;
    const DocumentKey key = belegSchluessel();
    const qint32 position = chosenNumber(kZeilen);
    if (!key.isValid() || position == 0)
        return;
    ui::LookupCombo* nr = combo("cmbNaturalarabattArtikel");
    const bool mitNR = nr->hasValue();
    // Opened as every window opened from another one: called, then brought in front with the focus.
    FensterOeffnen(QStringLiteral("frmAuftragReservierung"), [&](services::frame::MaintenanceWindow& w) {
        auto* fenster = dynamic_cast<frmAuftragReservierung*>(&w);
        if (!fenster)
            return;
        fenster->setEmpfaenger(this);
        fenster->Aufruf(qint32(key.nummer), key.jahr, position, key.mandant, combo("cmbLager")->value().toInt(), key.standort,
            combo("cmbKundenArtikel")->value(), daten(11)->text(), zahl(daten(12)->text()).value_or(Decimal()),
            mitNR ? nr->value() : QString(), mitNR ? daten(16)->text() : QString(),
            mitNR ? zahl(daten(19)->text()).value_or(Decimal()) : Decimal(), zahl(daten(15)->text()).value_or(Decimal()));
    });
}

bool frmAuftrag::PositionReserviert()
{
    const DocumentKey key = belegSchluessel();
    if (!key.isValid() || chosenNumber(kZeilen) == 0)
        return false;
    return !modReservierung::ReservierungenLesen(db(), key.mandant, key.nummer, key.jahr, chosenNumber(kZeilen)).zeilen.isEmpty();
}

void frmAuftrag::ReservierungGemeldet(bool reserviert, bool nrReserviert, bool vorhanden)
{
    bolReservierung = reserviert;
    bolNRReservierung = nrReserviert;
    ReservierteFelderSperren(vorhanden);
    // what is reserved now is no longer available
    LagerGeaendert();
}

// A position that holds reservations keeps its warehouse, article, quantity, delivery date and
// natural-rebate article and quantity until they are deleted (the save refuses a change,
// modAuftrag::PositionVorbereiten): the boxes are locked and say why on themselves; without
// reservations they are free again, the rebate article as far as the article carries a rebate.
void frmAuftrag::ReservierteFelderSperren(bool vorhanden)
{
    const QString grund
        = vorhanden ? services::modLogbuch::Meldung(session(), db(), modAuftrag::Auftragsfehler::ReservierteFelder) : QString();
    for (QWidget* feld : { static_cast<QWidget*>(combo("cmbLager")), static_cast<QWidget*>(combo("cmbKundenArtikel")),
             static_cast<QWidget*>(daten(12)), static_cast<QWidget*>(datum(3)), static_cast<QWidget*>(daten(19)),
             static_cast<QWidget*>(combo("cmbNaturalarabattArtikel")) })
        services::modPflichtfelder::KnopfSperren(feld, grund);
    if (!vorhanden && !NaturalrabattArtikel())
        services::modPflichtfelder::FelderSperren(true, { combo("cmbNaturalarabattArtikel") });
}

bool frmAuftrag::NaturalrabattArtikel() const
{
    const ui::LookupCombo* a = combo("cmbKundenArtikel");
    return a->hasValue() && a->currentCell(u"NaturalrabattJN") == QStringLiteral("Wahr");
}

QDateTime frmAuftrag::ReservierungLiefertermin() const
{
    return ui::TextBox::parseDate(datum(3)->text().trimmed()).startOfDay();
}

void frmAuftrag::KundenInfo()
{
    if (!m_kundeninfo.isEmpty())
        dialogs().message(m_kundeninfo, ui::Icon::Information);
}

// --- the position ------------------------------------------------------------------------------

void frmAuftrag::ArtikelGewaehlt()
{
    ui::LookupCombo* a = combo("cmbKundenArtikel");
    if (!a->hasValue()) {
        daten(11)->setText(QString());
        daten(13)->setText(QString());
        daten(16)->setText(QString());
        daten(19)->setText(QStringLiteral("0"));
        daten(3)->setText(QString());
        combo("cmbPreiseinheit")->clearValue();
        combo("cmbMengeneinheit")->clearValue();
        combo("cmbGebinde")->clearValue();
        return;
    }
    try {
        daten(11)->setText(a->currentCell(u"ArtikelbezKurz"));
        combo("cmbGebinde")->setValue(a->currentCell(u"GebindeID"));
        daten(13)->setText(amountText(zahl(a->currentCell(u"Standardpreis")).value_or(Decimal())));
        combo("cmbPreiseinheit")->setValue(a->currentCell(u"PreiseinheitID"));
        combo("cmbMengeneinheit")->setValue(a->currentCell(u"MengeneinheitID"));
        services::modPflichtfelder::FelderSperren(true, { combo("cmbMengeneinheit") });
        // The natural-rebate flag arrives as the lookup's yes/no text.
        const bool natural = NaturalrabattArtikel();
        ui::LookupCombo* nr = combo("cmbNaturalarabattArtikel");
        if (natural) {
            services::modPflichtfelder::FelderSperren(false, { daten(19), daten(20), nr });
            nr->setValue(a->currentCell(u"NaturalArtikelNr"));
            daten(19)->setText(QStringLiteral("0"));
            daten(20)->setText(QStringLiteral("0"));
            NRArtikelPreisMenge();
        } else {
            nr->clearValue();
            daten(16)->setText(QString());
            daten(19)->setText(QString());
            daten(20)->setText(QString());
            services::modPflichtfelder::FelderSperren(true, { daten(20), nr });
        }
        services::modComboFoxen2::ComboboxNeuFuellen(session(), db(), *this, QStringLiteral("cmbKontrakte"),
            QStringLiteral("zrp_mod_VK_KontraktArtikel"), QString::number(mandant()), false, QString(), session().strSprache);
        daten(17)->setText(a->currentCell(u"ZolltarifNr"));
        // The article's rate from the code table, a percentage as the box shows it.
        daten(32)->setText(Decimal::parseC(a->currentCell(u"ust")).value_or(Decimal()).toGerman());
        GewichtZeigen();
        LagerGeaendert();
    } catch (const std::exception& e) {
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(session(), db(), dialogs(), session().strComputer, QDateTime::currentDateTime(),
            QStringLiteral("cmbKundenArtikel_Click aus: frmAuftrag"), QStringLiteral("Fehler beim Ermitteln der Artikeldaten"),
            f.nummer, f.beschreibung, session().strAnwender, true, 0);
    }
}

void frmAuftrag::NRArtikelGewaehlt()
{
    ui::LookupCombo* nr = combo("cmbNaturalarabattArtikel");
    daten(16)->setText(nr->hasValue() ? nr->currentCell(u"ArtikelbezLang") : QString());
}

void frmAuftrag::KontraktGewaehlt()
{
    ui::LookupCombo* k = combo("cmbKontrakte");
    if (!k->hasValue())
        return;
    daten(12)->setText(amountText(zahl(k->currentCell(u"Menge")).value_or(Decimal())));
    daten(13)->setText(amountText(zahl(k->currentCell(u"Preis")).value_or(Decimal())));
}

void frmAuftrag::LagerGeaendert()
{
    ui::LookupCombo* lager = combo("cmbLager");
    ui::LookupCombo* artikel = combo("cmbKundenArtikel");
    if (!lager->hasValue() || !artikel->hasValue() || !combo("cmbStandorte")->hasValue()) {
        daten(15)->setText(QString());
        return;
    }
    const Decimal bestand = warehouse::modLagerbuchung::BestandVerfuegbar(
        db(), mandant(), artikel->value(), combo("cmbStandorte")->value().toInt(), lager->value().toInt());
    daten(15)->setText(bestand.toGerman());
}

void frmAuftrag::MengeVerlassen()
{
    if (daten(12)->text().trimmed().isEmpty() || !combo("cmbKundenArtikel")->hasValue())
        return;
    if (!combo("cmbKontrakte")->hasValue())
        ArtikelPreisfinden();
    if (combo("cmbNaturalarabattArtikel")->hasValue())
        NRArtikelPreisMenge();
}

void frmAuftrag::ArtikelPreisfinden()
{
    const std::optional<Decimal> menge = zahl(daten(12)->text());
    if (!menge || !combo("cmbKundenArtikel")->hasValue() || !combo("cmbKunden")->hasValue())
        return;
    const bool ausListe = control<ui::OptionButton>(QStringLiteral("optPreise(0)"))->isChecked();
    const std::optional<P::Artikelpreise> p = P::ArtikelPreisfinden(
        db(), mandant(), combo("cmbKunden")->value().toInt(), combo("cmbKundenArtikel")->value(), *menge, ausListe);
    if (!p) {
        daten(13)->setText(QStringLiteral("0,00"));
        return;
    }
    daten(3)->setText(amountText(p->gewicht));
    services::modPflichtfelder::FelderSperren(true, { daten(3) });
    if (ausListe) {
        daten(13)->setText(amountText(p->preis));
        daten(14)->setText(amountText(p->rabatt));
        return;
    }
    const int basis = ui::checkedOption(this, QStringLiteral("optPreise"));
    if (basis >= 1 && basis < P::kAnzahlBasen)
        daten(13)->setText(amountText(p->preisFuer(P::Basis(basis))));
}

// The gross weight of one unit of the article chosen, as price finding gives it (the quantity
// typed, else one unit); empty when price finding knows no such article.
void frmAuftrag::GewichtZeigen()
{
    daten(3)->setText(QString());
    ui::LookupCombo* a = combo("cmbKundenArtikel");
    if (!a->hasValue() || !combo("cmbKunden")->hasValue())
        return;
    const Decimal menge = zahl(daten(12)->text()).value_or(Decimal(1));
    const std::optional<P::Artikelpreise> p
        = P::ArtikelPreisfinden(db(), mandant(), combo("cmbKunden")->value().toInt(), a->value(), menge, false);
    if (!p)
        return;
    daten(3)->setText(amountText(p->gewicht));
    services::modPflichtfelder::FelderSperren(true, { daten(3) });
}

void frmAuftrag::NRArtikelPreisMenge()
{
    if (!combo("cmbKundenArtikel")->hasValue())
        return;
    const Decimal menge = zahl(daten(12)->text()).value_or(Decimal(1));
    if (const auto nr = P::NRArtikel(db(), mandant(), combo("cmbKundenArtikel")->value(), menge)) {
        daten(19)->setText(nr->naturalmenge.toGerman());
        daten(20)->setText(amountText(nr->naturalPreis));
    }
}

void frmAuftrag::DatumGeaendert(int index)
{
    static const int woche[] = { 6, 7, 8, 18 };
    daten(woche[index])->setText(kalenderwoche(datum(index)->text()));
}

void frmAuftrag::ArtikelSuchen()
{
    if (!combo("cmbKunden")->hasValue())
        return;
    const std::optional<QString> gefunden = search().Suchen(QStringLiteral("ArtikelstammKunde"), combo("cmbKunden")->value());
    if (gefunden && !gefunden->isEmpty())
        combo("cmbKundenArtikel")->setValue(*gefunden);
}

// The window status: 10 for an order entered here (create mode); for an order opened for
// editing the status its head reads after the window marked it (35, open for editing).
qint32 frmAuftrag::Fensterstatus() const
{
    if (bolAnlegen())
        return 10;
    const db::TableCursor* kopf = cursor();
    return kopf && kopf->hasCurrent() ? qint32(db::values::integer(kopf->value(QStringLiteral("Verarbeitungsstatus")))) : 0;
}

// A listed position into the fields: the frame reads the line; the reservation flags follow
// its marks, and a reserved position of an order entered here (window status 10) keeps
// quantity, price, price unit and warehouse; one that holds reservation rows keeps warehouse,
// article, quantity and delivery date.
void frmAuftrag::PositionUebernehmen(int row)
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvPositionen"));
    if (row < 0 || row >= liste->rowCount())
        return;
    const qint32 nummer = liste->key(row).toInt();
    chooseLine(kZeilen, { nummer });
    daten(10)->setText(QString::number(nummer));
    bolReservierung = liste->text(row, u"Reserviert") == QStringLiteral("X");
    bolNRReservierung = liste->text(row, u"NRReserviert") == QStringLiteral("X");
    const QList<QWidget*> felder { daten(12), daten(13), combo("cmbPreiseinheit"), combo("cmbLager") };
    const bool reserviert = bolReservierung || bolNRReservierung;
    if (reserviert && zeigtDatensatz() && Fensterstatus() == 10)
        services::modPflichtfelder::FelderSperren(true, felder);
    else
        services::modPflichtfelder::FelderSperren(false, QList<QWidget*> { combo("cmbKundenArtikel") } + felder);
    // Reservation rows, also of a part reserved and in an order opened for editing, keep the
    // position's warehouse, article, quantity and delivery date.
    if (PositionReserviert())
        ReservierteFelderSperren(true);
    else if (!datum(3)->toolTip().isEmpty())
        ReservierteFelderSperren(false);
    control<ui::TabControl>(QStringLiteral("SSTab"))->setCurrentIndex(Positionen);
    ReservierenFreigeben();
    services::frame::SchreibschutzSperren(*this);
}

// --- saving ---------------------------------------------------------------------------------------

void frmAuftrag::VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu)
{
    if (neu) {
        modAuftrag::Kopf kopf;
        kopf.mandant = mandant();
        kopf.auftragsartID = row.value(QStringLiteral("AuftragsartID"));
        row.setValue(QStringLiteral("Verarbeitungsstatus"), modAuftrag::Anlagestatus(unit, kopf));
    } else {
        row.setValue(QStringLiteral("AenderungsgrundID"), QVariant());
    }
}

// A discount is a percentage from 0 to 100: the box refuses any other number with its message,
// keeping the entry selected (the save refuses it too, modAuftrag::PositionVorbereiten).
bool frmAuftrag::RabattPruefen()
{
    ui::TextBox* box = daten(14);
    const QString t = box->text().trimmed();
    if (t.isEmpty())
        return true;
    const std::optional<Decimal> rabatt = ui::TextBox::parseDecimal(t);
    if (!rabatt)
        return true; // not a number: the number check of the box says so
    if (*rabatt >= Decimal() && *rabatt <= Decimal(100))
        return true;
    box->setBackColor(ui::mandatoryYellow());
    services::modTextfeldFormatierung::EingabeFehlerMelden(
        session(), db(), dialogs(), *box, modAuftrag::Auftragsfehler::RabattUngueltig);
    return false;
}

bool frmAuftrag::checkLine(int /*table*/)
{
    if (!RabattPruefen())
        return false;
    const std::optional<Decimal> preis = zahl(daten(13)->text());
    if (!preis || *preis <= Decimal()) {
        services::modLogbuch::MeldungAnzeigen(
            session(), db(), dialogs(), modAuftrag::Auftragsfehler::PreisFehlt, ui::Icon::Information);
        daten(13)->setFocus();
        return false;
    }
    return true;
}

// Inside the save's unit of work, before the line is written (the head held, the position's
// place found by the frame: the same article changes its position, another adds one): what the
// order's rows add to a position (modAuftrag::PositionVorbereiten), from the boxes.
void frmAuftrag::beforeLineWritten(db::UnitOfWork& unit, int /*table*/, const QVariantList& head, LineRequest& line)
{
    modAuftrag::Positionsangaben p;
    const ui::LookupCombo* pe = combo("cmbPreiseinheit");
    p.preisProeinheit = zahl(pe->currentCell(u"Preiseinheit")).value_or(Decimal(1));
    p.reserviert = bolReservierung;
    p.nrReserviert = bolNRReservierung;
    p.auftragsartID = combo("cmbAuftragsarten")->hasValue() ? QVariant(combo("cmbAuftragsarten")->value()) : QVariant();
    p.standortID = combo("cmbStandorte")->value().toInt();
    modAuftrag::PositionVorbereiten(unit, head, line, p);
}

// The article keeps its last sale: the position's value and quantity times the unit weight.
void frmAuftrag::afterLineWritten(
    db::UnitOfWork& unit, int /*table*/, const QVariantList& head, const QVariantList& /*key*/, const LineRequest& line)
{
    modAuftrag::PositionGeschrieben(unit, head, db::values::text(line.value(QStringLiteral("ArtikelNr"))),
        db::values::decimal(line.value(QStringLiteral("Positionswert"))),
        db::values::decimal(line.value(QStringLiteral("Menge"))));
}

void frmAuftrag::afterLine(int /*table*/, const QVariantList& key, bool geloescht)
{
    const qint32 nummer = qint32(db::values::integer(key.value(0)));
    bolReservierung = false;
    bolNRReservierung = false;
    ReservierenFreigeben();
    if (geloescht) {
        for (int i : { 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 })
            daten(i)->setText(QString());
        for (const char* c :
            { "cmbKundenArtikel", "cmbPreiseinheit", "cmbMengeneinheit", "cmbLager", "cmbNaturalarabattArtikel", "cmbKontrakte" })
            combo(c)->clearValue();
        return;
    }
    daten(10)->setText(QString::number(nummer + 1));
    daten(3)->setText(QString());
    // The first position stored the head: customer, delivery address and site stay.
    services::modPflichtfelder::FelderSperren(
        true, { combo("cmbKunden"), combo("cmbKundeLieferadressen"), combo("cmbStandorte") });
    services::modPflichtfelder::FelderSperren(false, { combo("cmbKundenArtikel") });
}

bool frmAuftrag::EigeneFunktion(const QString& id)
{
    const int tab = aktuellerTab();
    if (tab == Positionen && id == QStringLiteral("2")) {
        services::modPflichtfelder::PflichtfelderMarkieren(true,
            { combo("cmbKundenArtikel"), combo("cmbMengeneinheit"), combo("cmbPreiseinheit"), combo("cmbLager"), daten(12),
                daten(13) });
        return true;
    }
    if (tab == AuftragTexte && id == QStringLiteral("1")) {
        if (zeigtDatensatz())
            DatenAnlegenBearbeiten(false);
        return true;
    }
    return false;
}

QString frmAuftrag::DokumentationsText() const
{
    const int tab = aktuellerTab();
    if (tab == Kopf)
        return {};
    return control<ui::TabControl>(QStringLiteral("SSTab"))->tabCaption(tab);
}

} // namespace tarvik::sales
