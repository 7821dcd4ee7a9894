#include "sales/angebot/frmAngebot.h"

#include "codetables/general/TextPicker.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/TableCursor.h"
#include "db/TableRow.h"
#include "partners/common/Anschrift.h"
#include "sales/Verkaufsstatus.h"
#include "sales/angebot/AngebotTabs.h"
#include "sales/angebot/modAngebot.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <tuple>

namespace tarvik::sales {

using namespace services::frame;

namespace {

constexpr int kArt = 41;
constexpr qint32 kPreisFehlt = 85;

// Tabs of the window.
enum Tab { Angebot = 0, Uebersicht = 1, Bemerkungen = 2 };
constexpr int kZeilen = 0; // the positions: the window's one line table

using services::frame::field::amountText;

// The head's terms: locked until a prospect is chosen, and in a stored offer.
const char* const kKonditionen[] = { "cmbVersandarten", "cmbZahlungsarten", "cmbZahlungsbedingungen", "cmbAussendienst",
    "cmbTourSpeditionen", "cmbLieferbedingungen", "cmbSachbearbeiter" };

} // namespace

WindowSettings frmAngebot::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Angebotskopf");
    w.key
        = { QStringLiteral("AngebotsNr"), QStringLiteral("txtDaten(0)"), QStringLiteral("AnGe"), KeyBinding::Mode::NumberRange };
    w.document = { QStringLiteral("AngebotsJahr"), QStringLiteral("StandortID"), QStringLiteral("InteressentenID") };
    w.createKind = kArt;
    w.editKind = kArt;
    w.lockBox.clear();
    w.lockDate.clear();
    // The offer window asks for no change reason; a change writes Null (VorSpeichern).
    w.changeReasons = false;
    w.auditConverted = false;
    // A new head is stored without a message; a change is confirmed with message 1.
    w.confirmInsert = false;
    w.speichern.funktion = QStringLiteral("AuftragskopfAnlegenBearbeiten");
    w.speichern.eintrag = QStringLiteral("Fehler beim Speichern des Angebotskopfes");
    w.speichern.details = true;
    // a failed head save says no more than its log row and box
    w.speichern.meldungMitLog = Fehlerprofil::kKeine;
    // The head's save tests for no refusal by the database's rules: an offer number another
    // window drew first is a failed save as any other.
    w.speichern.integritaet = services::frame::Integritaet::AlsFehler;
    w.tabControl = QStringLiteral("SSTab");
    w.listsStoredOnClose = { QStringLiteral("lvPositionen") };

    FieldBinding jahr = field::binding("txtDaten(1)", "AngebotsJahr", Storage::Integer);
    jahr.showOnly = true;
    FieldBinding anlage = field::binding("txtDaten(2)", "DatumAnlage", Storage::Date);
    anlage.showOnly = true;
    FieldBinding standort = field::binding("cmbStandorte", "StandortID", Storage::Lookup).required();
    standort.insertOnly = true;
    FieldBinding interessent = field::binding("cmbInteressenten", "InteressentenID", Storage::Lookup).required();
    interessent.insertOnly = true;
    FieldBinding kopftext = field::binding("txtDaten(9)", "Angebotskopftext", Storage::PlainText);
    kopftext.saveOnLeave = true;
    FieldBinding fusstext = field::binding("txtDaten(10)", "AngebotsFusstext", Storage::PlainText);
    fusstext.saveOnLeave = true;
    // The site and the prospect first: choosing the prospect presets the terms shown after it.
    w.fields
        = { jahr, anlage, standort, interessent, field::binding("cmbSachbearbeiter", "SachbearbeiterMandantID", Storage::Lookup),
              field::binding("cmbTourSpeditionen", "TourSpeditionID", Storage::Lookup).required(),
              field::binding("cmbZahlungsbedingungen", "ZahlungsbedingungID", Storage::Lookup).required(),
              field::binding("cmbZahlungsarten", "ZahlungsartID", Storage::Lookup).required(),
              field::binding("txtDatum", "Liefertermin", Storage::Date).required(),
              field::binding("cmbLieferbedingungen", "LieferbedingungID", Storage::Lookup),
              field::binding("cmbVersandarten", "VersandartID", Storage::Lookup),
              field::binding("cmbAussendienst", "AussendienstID", Storage::Lookup), kopftext, fusstext };
    w.belegart = sales::Angebotsbeleg();
    w.statusColumn = QStringLiteral("Verarbeitungsstatus");

    LineTable lines;
    lines.table = QStringLiteral("Angebotsposition");
    lines.view = QStringLiteral("vw_Angebotspositionen");
    lines.keyFromHead = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("AngebotsNr"), QStringLiteral("AngebotsNr") },
        { QStringLiteral("AngebotsJahr"), QStringLiteral("AngebotsJahr") } };
    lines.numberColumn = QStringLiteral("Angebotsposition");
    // A failed position save is logged as the position's, not as the head's, with the detailed
    // box, then message 3 in a new offer or 4 in one opened to edit. A position number another
    // position holds is passed over when the number is drawn; a refusal by the rules that remains
    // is a failure as any other.
    lines.speichern = { .funktion = QStringLiteral("AngebotsPositionAnlegenBearbeitenLoeschen"),
        .eintrag = QStringLiteral("Fehler beim Speichern der Angebotssposition"),
        .details = true,
        .nachFenstermodus = true,
        .integritaet = services::frame::Integritaet::AlsFehler };
    // A position's deletion is the deletion service's: its refusals and failures are its own.
    lines.loeschen = services::frame::Loeschdienstprofil();
    FieldBinding menge = field::binding("txtDaten(6)", "Menge", Storage::Number).required();
    menge.numberCheck = true;
    FieldBinding preis = field::binding("txtDaten(8)", "Preis", Storage::Number).required();
    preis.numberCheck = true;
    FieldBinding bemerkung = field::binding("txtDaten(12)", "Bemerkung", Storage::PlainText);
    bemerkung.empty = Empty::EmptyText;
    // The article first: choosing it fills the boxes the line's own values then replace.
    lines.fields = { field::binding("cmbArtikelKasse", "ArtikelNr", Storage::Lookup).required(), menge,
        field::binding("txtDaten(7)", "ust", Storage::Percent).required(), preis, bemerkung,
        field::binding("cmbPreiseinheit", "PreisProEinheitID", Storage::Lookup).required(),
        field::binding("cmbMengeneinheit", "MengeneinheitID", Storage::Lookup).required() };
    lines.newLineValues = { { QStringLiteral("Verarbeitungsstatus"), services::document::wert(modAngebot::Status::Erfasst) } };
    lines.listView = QStringLiteral("lvPositionen");
    const auto spalte = [](const char* header, int breite, const char* column) {
        return ChildList::Column { QString::fromUtf8(header), breite, QString::fromLatin1(column) };
    };
    lines.columns = { spalte("Artikel-Nr:", 1200, "ArtikelNr"), spalte("Bezeichnung", 2200, "ArtikelbezKurz"),
        spalte("Menge", 900, "Menge"), spalte("Preis:", 900, "Preis"), spalte("PE:", 600, "PreisProeinheit"),
        spalte("Gesamt", 1100, ""), spalte("ME", 500, "MengeneinheitID"), spalte("UST", 600, "ust"),
        spalte("PEID", 0, "PreisProEinheitID") };
    lines.columns[3].text = [](const db::Row& r) {
        return r.isNull(QStringLiteral("Preis")) ? QString() : amountText(r.decimal(QStringLiteral("Preis")));
    };
    for (ChildList::Column& c : lines.columns) {
        if (c.column == QLatin1String("ust"))
            c.text = field::percentCell(c.column); // the percentage its box shows
        else if (c.column == QLatin1String("MengeneinheitID"))
            c.combo = QStringLiteral("cmbMengeneinheit"); // the unit by the name its box shows
    }
    lines.amountHeader = QStringLiteral("Gesamt");
    lines.amounts.rabatt.clear();
    lines.sums = { { LineSum::Kind::Netto, QString(), QStringLiteral("txtDaten(11)") } };
    // A position is the article under its number: from the number in the position box up.
    lines.articleColumn = QStringLiteral("ArtikelNr");
    lines.fromBox = QStringLiteral("txtDaten(4)");
    // A chosen position another workstation deleted meanwhile is saved again as a new one.
    lines.addsWhenGone = true;
    // A deleted position is confirmed (message 2).
    lines.confirmDelete = true;
    lines.document = true;
    w.lineTables = { lines };
    // The overview and the remarks open with the stored head.
    w.partnerBox = QStringLiteral("cmbInteressenten");
    w.tabsWithHead = { Uebersicht, Bemerkungen };

    w.functions = { entry(kArt, "1", Action::Save, Angebot), entry(kArt, "2", Action::MarkMandatory, Angebot),
        entry(kArt, "3", Action::Documentation, Angebot), entry(kArt, "4", Action::CaptureCaptions, Angebot),
        entry(kArt, "3", Action::Documentation, Uebersicht), entry(kArt, "1", Action::Custom, Bemerkungen),
        entry(kArt, "3", Action::Documentation, Bemerkungen) };
    return w;
}

frmAngebot::frmAngebot(const WindowContext& context)
    : MaintenanceWindow(
        QStringLiteral("frmAngebot"), context.session, context.dialogs, context.search, context.dokumentation, context.parent)
    , m_context(context)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BelegkopfErstellen(this, QStringLiteral("Auslieferung ab:"),
        { QStringLiteral("Angebots-Nr:"), QStringLiteral("Angebots-Jahr:"), QStringLiteral("Datum Anlage:") }));

    layout->addWidget(ui::makeControl<ui::TabControl>(this, QStringLiteral("SSTab")), 1);
    // The offer window offers no record navigation.
    layout->addWidget(FusszeileErstellen(this, { .navigation = false }));

    setSettings(Einstellungen());
    addTabPage(new tabAngebot);
    addTabPage(new tabAngebotUebersicht);
    addTabPage(new tabAngebotBemerkungen);

    m_texte = new codetables::TextPickerKeys(context, this);
    for (int i : { 9, 10, 12 })
        m_texte->install(*daten(i));
    verbinden();
}

frmAngebot::~frmAngebot() = default;

ui::TextBox* frmAngebot::daten(int index) const
{
    return control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), index));
}

ui::LookupCombo* frmAngebot::combo(const char* name) const
{
    return control<ui::LookupCombo>(QString::fromLatin1(name));
}

qint32 frmAngebot::mandant() const
{
    const ui::LookupCombo* m = combo("cmbMandanten");
    return m && m->hasValue() ? m->value().toInt() : 0;
}

void frmAngebot::verbinden()
{
    connect(combo("cmbStandorte"), &ui::LookupCombo::listIndexChanged, this, [this] { StandortGewaehlt(); });
    connect(combo("cmbInteressenten"), &ui::LookupCombo::listIndexChanged, this, [this] { InteressentGewaehlt(); });
    connect(combo("cmbArtikelKasse"), &ui::LookupCombo::listIndexChanged, this, [this] { ArtikelGewaehlt(); });
    connect(control<ui::CommandButton>(QStringLiteral("cmdSuchen")), &QPushButton::clicked, this, [this] { ArtikelSuchen(); });
    connect(control<ui::CommandButton>(QStringLiteral("cmdInteressentenInfo")), &QPushButton::clicked, this,
        [this] { InteressentenInfo(); });
    connect(
        control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen")), &QPushButton::clicked, this, [this] { saveLine(kZeilen); });
    connect(
        control<ui::CommandButton>(QStringLiteral("cmdLoeschen")), &QPushButton::clicked, this, [this] { deleteLine(kZeilen); });
    connect(control<ui::ListView>(QStringLiteral("lvPositionen")), &ui::ListView::rowDoubleClicked, this,
        [this](int row) { PositionUebernehmen(row); });
}

// --- opening ---------------------------------------------------------------------------------------

void frmAngebot::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    const QString m = QString::number(s.lngMandant);
    const auto fuellen = [&](const char* key, const char* procedure, bool sperre) {
        services::modComboboxen::ComboboxNeuFuellen(
            s, db(), dialogs(), *this, QString::fromLatin1(key), QString::fromLatin1(procedure), m, sperre);
    };
    fuellen("Mandanten", "zrp_Mandanten", false);
    fuellen("Mengeneinheit", "zrp_Mengeneinheit", bolAnlegen);
    fuellen("Preiseinheit", "zrp_Preiseinheit", bolAnlegen);
    fuellen("Zahlungsbedingungen", "zrp_Zahlungsbedingungen", bolAnlegen);
    fuellen("Zahlungsarten", "zrp_Zahlungsarten", bolAnlegen);
    fuellen("TourSpeditionen", "zrp_TourSpeditionen", bolAnlegen);
    fuellen("Lieferbedingungen", "zrp_Lieferbedingungen", bolAnlegen);
    fuellen("Standorte", "zrp_Standorte", false);
    fuellen("Versandarten", "zrp_Versandarten", bolAnlegen);
    for (const auto& [key, procedure, modul] : { std::tuple { "cmbArtikelKasse", "zrp_mod_VK_ArtikelKasse", "" },
             std::tuple { "cmbAussendienst", "zrp_AussendienstAnzeigen", "Verkauf" },
             std::tuple { "cmbInteressenten", "zrp_mod_VK_AngebotInteressenten", "" } })
        services::modComboFoxen2::ComboboxNeuFuellen(s, db(), *this, QString::fromLatin1(key), QString::fromLatin1(procedure), m,
            false, QString::fromLatin1(modul), s.strSprache);
    // The client company is the log-in's and stays locked; the site is preset with the log-in's
    // (also when the opening ends before a new offer is prepared).
    combo("cmbMandanten")->setValue(s.lngMandant);
    combo("cmbStandorte")->setValue(s.lngStandort);
    services::modPflichtfelder::FelderSperren(true, { combo("cmbMandanten") });
    control<ui::CommandButton>(QStringLiteral("cmdInteressentenInfo"))->setEnabled(false);
}

void frmAngebot::NachTabelleOeffnen(bool bolAnlegen)
{
    if (!bolAnlegen)
        return;
    const QDate heute = QDate::currentDate();
    daten(1)->setText(QString::number(heute.year()));
    daten(2)->setText(heute.toString(QStringLiteral("dd.MM.yyyy")));
    daten(4)->setText(QStringLiteral("1"));
    // The number the offer will get unless another offer takes it first (drawn at the save).
    daten(0)->setText(
        QString::number(services::modNummerkreise::ZeigeNaechsteNummer(session(), db(), QStringLiteral("AnGe")) + 1));
    combo("cmbStandorte")->setValue(session().lngStandort);
    StandortGewaehlt();
    InteressentGewaehlt();
    services::modPflichtfelder::FelderSperren(true, { control<QWidget>(QStringLiteral("cmdLoeschen")) });
}

void frmAngebot::NachAnzeigen()
{
    if (!zeigtDatensatz())
        return;
    daten(4)->setText(QStringLiteral("1"));
    StandMerken(daten(4));
    if (!bolAnlegen()) {
        KopfSperren(true);
        EingabenSperren(false);
    } else {
        // a new offer's head is stored: site and prospect are written, the terms stay open
        // until the first position is stored
        services::modPflichtfelder::FelderSperren(true, { combo("cmbStandorte"), combo("cmbInteressenten") });
    }
}

void frmAngebot::NachOeffnen(bool bolAnlegen)
{
    control<ui::ListView>(QStringLiteral("lvPositionen"))->setPlainBackground(Qt::white);
    // An offer deleted since the list that opened it was read: the window shows none.
    if (!bolAnlegen && !zeigtDatensatz())
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 2, ui::Icon::Information);
    ErstesFeldFokussieren();
}

// --- site, prospect, article -------------------------------------------------------------------

void frmAngebot::StandortGewaehlt()
{
    if (!combo("cmbStandorte")->hasValue()) {
        services::modPflichtfelder::FelderSperren(true, { combo("cmbInteressenten") });
        EingabenSperren(true);
        return;
    }
    services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, QStringLiteral("zrp_PersonalstammAnzeigen"),
        QStringLiteral("zrp_PersonalstammAnzeigen"), QString::number(mandant()), false);
    if (bolAnlegen() && !zeigtDatensatz())
        services::modPflichtfelder::FelderSperren(false, { combo("cmbInteressenten") });
}

void frmAngebot::InteressentGewaehlt()
{
    ui::LookupCombo* i = combo("cmbInteressenten");
    m_info.clear();
    if (!i->hasValue()) {
        daten(3)->setText(QString());
        for (const char* c : kKonditionen)
            if (QString::fromLatin1(c) != QLatin1String("cmbSachbearbeiter"))
                combo(c)->clearValue();
        EingabenSperren(true);
        return;
    }
    daten(3)->setText(partners::Anschrift(*i));
    const std::pair<const char*, const char16_t*> vorgaben[] = { { "cmbVersandarten", u"VersandartID" },
        { "cmbTourSpeditionen", u"TourSpeditionID" }, { "cmbAussendienst", u"AussendienstID" },
        { "cmbLieferbedingungen", u"LieferbedingungID" }, { "cmbZahlungsarten", u"ZahlungsartID" } };
    for (const auto& [c, spalte] : vorgaben) {
        const QString id = i->currentCell(spalte);
        if (id.isEmpty())
            combo(c)->clearValue();
        else
            combo(c)->setValue(id);
    }
    const modAngebot::Interessentenbedingung b = modAngebot::Zahlungsbedingung(i->currentCell(u"ZahlungsbedingungID"));
    if (b.zahlungsbedingung.isEmpty())
        combo("cmbZahlungsbedingungen")->clearValue();
    else
        combo("cmbZahlungsbedingungen")->setValue(b.zahlungsbedingung);
    m_info = b.info;
    if (!bolAnlegen())
        return; // an offer opened for editing keeps its head as it is
    EingabenSperren(false);
}

void frmAngebot::EingabenSperren(bool sperren)
{
    QList<QWidget*> felder { control<QWidget>(QStringLiteral("txtDatum")), combo("cmbArtikelKasse"), combo("cmbPreiseinheit"),
        combo("cmbMengeneinheit"), control<QWidget>(QStringLiteral("cmdSuchen")), daten(6), daten(8), daten(12),
        control<QWidget>(QStringLiteral("cmdHinzufuegen")) };
    for (const char* c : kKonditionen)
        felder.append(combo(c));
    if (!bolAnlegen()) // the head of an offer opened for editing stays locked; only the position entry opens
        felder = { combo("cmbArtikelKasse"), combo("cmbPreiseinheit"), control<QWidget>(QStringLiteral("cmdSuchen")), daten(6),
            daten(8), daten(12), control<QWidget>(QStringLiteral("cmdHinzufuegen")) };
    services::modPflichtfelder::FelderSperren(sperren, felder);
    control<ui::CommandButton>(QStringLiteral("cmdInteressentenInfo"))->setEnabled(!sperren || !bolAnlegen());
}

void frmAngebot::KopfSperren(bool sperren)
{
    QList<QWidget*> felder { combo("cmbStandorte"), combo("cmbInteressenten"), control<QWidget>(QStringLiteral("txtDatum")) };
    for (const char* c : kKonditionen)
        felder.append(combo(c));
    services::modPflichtfelder::FelderSperren(sperren, felder);
}

void frmAngebot::InteressentenInfo()
{
    if (!m_info.isEmpty())
        dialogs().message(m_info, ui::Icon::Information);
}

void frmAngebot::ArtikelGewaehlt()
{
    ui::LookupCombo* a = combo("cmbArtikelKasse");
    if (!a->hasValue()) {
        daten(5)->setText(QString());
        daten(7)->setText(QString());
        daten(8)->setText(QStringLiteral("0"));
        combo("cmbPreiseinheit")->clearValue();
        combo("cmbMengeneinheit")->clearValue();
        return;
    }
    daten(5)->setText(a->currentCell(u"ArtikelbezKurz"));
    daten(8)->setText(amountText(Decimal::parse(a->currentCell(u"VKPreis1").trimmed()).value_or(Decimal())));
    combo("cmbPreiseinheit")->setValue(a->currentCell(u"PreiseinheitID"));
    combo("cmbMengeneinheit")->setValue(a->currentCell(u"MengeneinheitID"));
    services::modPflichtfelder::FelderSperren(true, { combo("cmbMengeneinheit") });
    // The article's rate from the code table, a percentage as the box shows it.
    daten(7)->setText(Decimal::parseC(a->currentCell(u"ust")).value_or(Decimal()).toGerman());
}

void frmAngebot::ArtikelSuchen()
{
    const std::optional<QString> gefunden = search().Suchen(QStringLiteral("ArtikelstammVerkauf"), 0);
    if (gefunden && !gefunden->isEmpty())
        combo("cmbArtikelKasse")->setValue(*gefunden);
}

void frmAngebot::PositionUebernehmen(int row)
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvPositionen"));
    if (row < 0 || row >= liste->rowCount())
        return;
    const qint32 nummer = liste->key(row).toInt();
    chooseLine(kZeilen, { nummer });
    daten(4)->setText(QString::number(nummer));
    control<ui::TabControl>(QStringLiteral("SSTab"))->setCurrentIndex(Angebot);
    services::modPflichtfelder::FelderSperren(false, { control<QWidget>(QStringLiteral("cmdLoeschen")) });
}

// --- saving ------------------------------------------------------------------------------------

void frmAngebot::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool neu)
{
    if (neu)
        row.setValue(QStringLiteral("Verarbeitungsstatus"), services::document::wert(modAngebot::Status::Erfasst));
    else
        row.setValue(QStringLiteral("AenderungsgrundID"), QVariant());
}

bool frmAngebot::checkLine(int /*table*/)
{
    const std::optional<Decimal> preis = Decimal::parse(daten(8)->text().trimmed());
    if (!preis || *preis <= Decimal()) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), kPreisFehlt, ui::Icon::Information);
        daten(8)->setFocus();
        return false;
    }
    return true;
}

// Inside the save's unit of work, before the line is written (the head held, the position's place
// found: the same article changes its position, another adds one): the price unit's amount and
// the position value go with it.
void frmAngebot::beforeLineWritten(db::UnitOfWork& /*unit*/, int /*table*/, const QVariantList& /*head*/, LineRequest& line)
{
    const ui::LookupCombo* pe = combo("cmbPreiseinheit");
    const Decimal preisProEinheit = Decimal::parse(pe->currentCell(u"Preiseinheit").trimmed()).value_or(Decimal(1));
    line.set(QStringLiteral("PreisProeinheit"), preisProEinheit);
    line.set(QStringLiteral("Positionswert"),
        modAngebot::Positionswert(db::values::decimal(line.value(QStringLiteral("Menge"))),
            db::values::decimal(line.value(QStringLiteral("Preis"))), preisProEinheit));
}

void frmAngebot::afterLine(int /*table*/, const QVariantList& key, bool geloescht)
{
    const qint32 nummer = qint32(db::values::integer(key.value(0)));
    if (geloescht) {
        for (int i : { 5, 6, 7, 8 })
            daten(i)->setText(QString());
        for (const char* c : { "cmbArtikelKasse", "cmbPreiseinheit", "cmbMengeneinheit" })
            combo(c)->clearValue();
        return;
    }
    daten(4)->setText(QString::number(nummer + 1));
    StandMerken(daten(4));
    // The offer has a position: its head stays as it is.
    KopfSperren(true);
    services::modPflichtfelder::FelderSperren(false, { combo("cmbArtikelKasse") });
}

bool frmAngebot::EigeneFunktion(const QString& id)
{
    // The texts tab saves the head as it stands, without the mandatory check.
    if (aktuellerTab() == Bemerkungen && id == QStringLiteral("1")) {
        DatenAnlegenBearbeiten(!zeigtDatensatz());
        return true;
    }
    return false;
}

QString frmAngebot::DokumentationsText() const
{
    const int tab = aktuellerTab();
    if (tab == Angebot)
        return {};
    return control<ui::TabControl>(QStringLiteral("SSTab"))->tabCaption(tab);
}

} // namespace tarvik::sales
