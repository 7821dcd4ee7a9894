/*
 * Runs a sale over the counter: each position is checked against the free stock and written to the
 * database at once, and completing the sale reserves the goods and hands the order to
 * PackscheinErstellen. The steps share m_verkauf, which holds the customer's defaults at first and
 * the order's number and year once a position has been written. Choosing an article fills the
 * entry boxes and the warehouse, which leads to the stock figure; adding a position reads those
 * boxes back. The list and the total are read again from the database after a change.
 * KomboboxenFuellen starts a fresh sale and needs the controls that the constructor builds.
 */
#include "sales/kasse/frmAuftragKasse.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/verarbeitung/Kettenmeldung.h"
#include "services/document/Amounts.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modDatenFelder.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/search/SearchDialogs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

// Used for the window's create and edit kind and for every entry of its function box, so the three
// places stay the same.
constexpr int kArt = 37;

// The order of the columns is the order of the cells in KassenpositionenAnzeigen. "Pos" and
// "Artikel-Nr" are also the keys by which PositionLoeschen reads the selected row, so renaming a
// heading here means changing it there.
const QList<printing::Listenfenster::Spalte> kSpalten
    = { { "Pos", 500, "" }, { "Artikel-Nr", 1300, "" }, { "Bezeichnung", 2600, "" }, { "Menge", 900, "" }, { "Einheit", 800, "" },
          { "Ust", 600, "" }, { "Preis", 1000, "" }, { "Preiseinheit", 700, "" }, { "Gesamt", 1100, "" } };

using services::frame::field::amountText;

} // namespace

// Controls are created under a name, some with an index, and the other methods find them again by
// that name. Captions and connections therefore come after the layout: they look up controls that
// must exist by then.
frmAuftragKasse::frmAuftragKasse(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmAuftragKasse"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QWidget(this);
    auto* obenZeile = new QHBoxLayout(oben);
    obenZeile->setContentsMargins(0, 0, 0, 0);
    auto* mandant = ui::makeControl<ui::Frame>(oben, QStringLiteral("frmMandant"));
    auto* mGrid = new QGridLayout(mandant);
    KomboAnlegen(mandant, mGrid, 0, 0, QStringLiteral("cmbMandanten"), 0);
    KomboAnlegen(mandant, mGrid, 1, 0, QStringLiteral("cmbStandorte"), 1);
    KomboAnlegen(mandant, mGrid, 2, 0, QStringLiteral("cmbKunden"), 2);
    obenZeile->addWidget(mandant, 2);
    auto* daten = ui::makeControl<ui::Frame>(oben, QStringLiteral("frmDaten"));
    auto* dGrid = new QGridLayout(daten);
    // Order number, year and date are shown but not typed. Box and label count differently: box 0
    // has label 3, box 1 label 4 and box 2 label 5.
    for (int i = 0; i < 3; ++i) {
        dGrid->addWidget(ui::makeControl<QLabel>(daten, QStringLiteral("lblDaten"), 3 + i), i, 0);
        auto* box = ui::makeControl<ui::TextBox>(daten, QStringLiteral("txtDaten"), i);
        box->setLocked(true);
        dGrid->addWidget(box, i, 1);
    }
    obenZeile->addWidget(daten, 1);
    layout->addWidget(oben);

    auto* position = ui::makeControl<ui::Frame>(this, QStringLiteral("frmPosition"));
    auto* p = new QGridLayout(position);
    // Places a label and its text box side by side. box(4, 9, 2, 0) puts label 9 in row 2, column
    // 0, and text box 4 in column 1. The box is returned so that the call can go on to set its
    // format or width.
    const auto box = [&](int index, int label, int zeile, int spalte, bool gesperrt = false) {
        p->addWidget(ui::makeControl<QLabel>(position, QStringLiteral("lblDaten"), label), zeile, spalte);
        auto* b = ui::makeControl<ui::TextBox>(position, QStringLiteral("txtDaten"), index);
        b->setLocked(gesperrt);
        p->addWidget(b, zeile, spalte + 1);
        return b;
    };
    // The position number is locked because the form counts it itself: it starts at 1 and moves on
    // after each position written.
    box(11, 6, 0, 0, true)->setMaximumWidth(80);
    KomboAnlegen(position, p, 0, 2, QStringLiteral("cmbArtikelKasse"), 7);
    auto* suchen = ui::makeControl<ui::CommandButton>(position, QStringLiteral("cmdSuchen"));
    p->addWidget(suchen, 0, 4);
    box(3, 8, 1, 0, true);
    box(4, 9, 2, 0)->setFormat(ui::TextFormat::Currency);
    p->addWidget(ui::makeControl<ui::LookupCombo>(position, QStringLiteral("cmbMengeneinheit")), 2, 2);
    box(5, 10, 3, 0);
    box(6, 11, 4, 0)->setFormat(ui::TextFormat::Currency);
    p->addWidget(ui::makeControl<ui::LookupCombo>(position, QStringLiteral("cmbPreiseinheit")), 4, 2);
    box(7, 12, 5, 0)->setFormat(ui::TextFormat::Currency);
    KomboAnlegen(position, p, 2, 3, QStringLiteral("cmbLager"), 13);
    // The stock box is locked since its text is not just display: PositionHinzufuegenSchritt
    // parses it as a first check before it reads the free quantity again.
    box(8, 14, 3, 3, true);
    auto* knoepfe = new QWidget(position);
    auto* kZeile = new QHBoxLayout(knoepfe);
    kZeile->setContentsMargins(0, 0, 0, 0);
    kZeile->addStretch(1);
    kZeile->addWidget(ui::makeControl<ui::CommandButton>(knoepfe, QStringLiteral("cmdHinzufuegen")));
    kZeile->addWidget(ui::makeControl<ui::CommandButton>(knoepfe, QStringLiteral("cmdLoeschen")));
    p->addWidget(knoepfe, 5, 3, 1, 2);
    layout->addWidget(position);

    auto* liste = ui::makeControl<ui::ListView>(this, QStringLiteral("lvAuftraege"));
    liste->setMinimumSize(800, 180);
    SpaltenSetzen(*liste, kSpalten);
    layout->addWidget(liste, 1);

    auto* unten = new QWidget(this);
    auto* uZeile = new QHBoxLayout(unten);
    uZeile->setContentsMargins(0, 0, 0, 0);
    uZeile->addWidget(ui::makeControl<QLabel>(unten, QStringLiteral("lblDaten"), 15));
    // Total and currency are read-only. KassenpositionenAnzeigen writes the total, and the
    // currency comes from the client's row in the combo.
    auto* summe = ui::makeControl<ui::TextBox>(unten, QStringLiteral("txtDaten"), 9);
    summe->setLocked(true);
    uZeile->addWidget(summe);
    auto* waehrung = ui::makeControl<ui::TextBox>(unten, QStringLiteral("txtDaten"), 10);
    waehrung->setLocked(true);
    waehrung->setMaximumWidth(60);
    uZeile->addWidget(waehrung);
    uZeile->addStretch(1);
    // wide enough for the longest entry ("Dokumentation erstellen")
    auto* funktionen = services::frame::FunktionsboxErstellen(unten);
    funktionen->setMinimumWidth(380);
    uZeile->addWidget(funktionen);
    layout->addWidget(unten);
    retranslateUi();

    WindowSettings w;
    w.lockBox.clear();
    w.lockDate.clear();
    w.auditColumns = false;
    w.changeReasons = false;
    w.createKind = kArt;
    w.editKind = kArt;
    // A sale is written position by position; closing has nothing left to save.
    w.askOnClose = false;
    // The third entry leads to VerkaufAbschliessen(); none of the form's buttons does.
    w.functions = { Eintrag(kArt, "1", Action::Documentation), Eintrag(kArt, "2", Action::CaptureCaptions),
        Eintrag(kArt, "3", Action::Custom, [this] { VerkaufAbschliessen(); }) };
    w.listsStoredOnClose = { QStringLiteral("lvAuftraege") };
    setSettings(w);

    // The selections build on each other: the site refills the articles and warehouses, the
    // article proposes its warehouse, and the warehouse shows the stock. The client refills the
    // customers, and the customer sets the defaults of the sale.
    connect(combo("cmbMandanten"), &ui::LookupCombo::listIndexChanged, this, [this] { MandantGewaehlt(); });
    connect(combo("cmbStandorte"), &ui::LookupCombo::listIndexChanged, this, [this] { StandortGewaehlt(); });
    connect(combo("cmbKunden"), &ui::LookupCombo::listIndexChanged, this, [this] { KundeGewaehlt(); });
    connect(combo("cmbArtikelKasse"), &ui::LookupCombo::listIndexChanged, this, [this] { ArtikelGewaehlt(); });
    connect(combo("cmbLager"), &ui::LookupCombo::listIndexChanged, this, [this] { LagerGewaehlt(); });
    connect(suchen, &QPushButton::clicked, this, [this] { ArtikelSuchen(); });
    connect(control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen")), &QPushButton::clicked, this,
        [this] { PositionHinzufuegen(); });
    connect(
        control<ui::CommandButton>(QStringLiteral("cmdLoeschen")), &QPushButton::clicked, this, [this] { PositionLoeschen(); });
    // KassenpositionenAnzeigen switches the delete button off whenever it refills the list; a
    // click on a row switches it on again. The row count keeps it off when the list is empty.
    connect(liste, &ui::ListView::rowClicked, this, [this](int) {
        control(QStringLiteral("cmdLoeschen"))->setEnabled(control<ui::ListView>(QStringLiteral("lvAuftraege"))->rowCount() > 0);
    });
    // this-> is needed here: in the constructor, daten is a local frame, and session and dialogs
    // are parameters that hide the methods of the same names. The quantity is checked as soon as
    // the box is left; VAT rate and discount are checked when the position is added.
    connect(this->daten(4), &ui::TextBox::focusOut, this,
        [this] { services::modTextfeldFormatierung::ZahlPruefen(this->session(), db(), this->dialogs(), *this->daten(4)); });
}

void frmAuftragKasse::retranslateUi()
{
    setWindowTitle(QStringLiteral("Kasse"));
    const std::pair<const char*, const char*> texte[] = { { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Auslieferung ab:" },
        { "lblDaten(2)", "Kunde:" }, { "lblDaten(3)", "Auftrags-Nr:" }, { "lblDaten(4)", "Auftrags-Jahr:" },
        { "lblDaten(5)", "Datum Anlage:" }, { "lblDaten(6)", "Pos:" }, { "lblDaten(7)", "Artikel-Nr:" },
        { "lblDaten(8)", "Artikelbezeichnung (Kurz):" }, { "lblDaten(9)", "Menge / Einheit:" }, { "lblDaten(10)", "Ust:" },
        { "lblDaten(11)", "Preis / Einheit:" }, { "lblDaten(12)", "Rabatt %" }, { "lblDaten(13)", "Versandlager:" },
        { "lblDaten(14)", "Bestand:" }, { "lblDaten(15)", "Rechnungsbetrag:" }, { "cmdSuchen", "Suchen" },
        { "cmdHinzufuegen", "Hinzufügen" }, { "cmdLoeschen", "Löschen" }, { "frmPosition", "Position" } };
    // Control names are plain ASCII and read as Latin-1, while the captions contain umlauts, as in
    // "Löschen", and must be read as UTF-8. A name without a control is skipped.
    for (const auto& [name, t] : texte)
        if (QWidget* w = control(QString::fromLatin1(name)))
            ui::setCaption(w, QString::fromUtf8(t));
}

// The boxes by index: 0 order number, 1 year, 2 date, 3 short description, 4 quantity, 5 VAT rate,
// 6 price, 7 discount, 8 stock, 9 total, 10 currency, 11 position number. The labels use a
// different numbering.
ui::TextBox* frmAuftragKasse::daten(int index) const
{
    return control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), index));
}

ui::LookupCombo* frmAuftragKasse::combo(const char* name) const
{
    return control<ui::LookupCombo>(QString::fromLatin1(name));
}

// --- opening ---------------------------------------------------------------------------------------

void frmAuftragKasse::KomboboxenFuellen(bool)
{
    Session& s = session();
    const QString m = QString::number(s.lngMandant);
    // Forgets the previous sale, so the next position creates a new order head. This must come
    // before the customer is selected below, because KundeGewaehlt writes the customer's defaults
    // into m_verkauf and a later reset would wipe them.
    m_verkauf = {};
    const auto fuellen = [&](const char* key, const char* procedure) {
        services::modComboboxen::ComboboxNeuFuellen(
            s, db(), dialogs(), *this, QString::fromLatin1(key), QString::fromLatin1(procedure), m, false);
    };
    fuellen("Mandanten", "zrp_Mandanten");
    combo("cmbMandanten")->setValue(s.lngMandant);
    fuellen("Standorte", "zrp_Standorte");
    fuellen("Preiseinheit", "zrp_Preiseinheit");
    fuellen("Mengeneinheit", "zrp_Mengeneinheit");
    combo("cmbStandorte")->setValue(s.lngStandort);
    // Both handlers are called directly, so the lists for articles, warehouses and customers are
    // filled even if setting a combo to its value reports no change.
    StandortGewaehlt();
    MandantGewaehlt();
    // The client is the one of the session and cannot be changed in this form. Site and customer
    // stay open until the first position is written.
    services::modPflichtfelder::FelderSperren(true, { combo("cmbMandanten") });
    const QDate heute = QDate::currentDate();
    for (int i : { 0, 3, 4, 5, 6, 7, 8 })
        daten(i)->setText(QString());
    // Year and date are today's as a starting display. Once the first position is written, the
    // year box takes the year the order really got.
    daten(1)->setText(QString::number(heute.year()));
    daten(2)->setText(heute.toString(QStringLiteral("dd.MM.yyyy")));
    daten(9)->setText(QStringLiteral("0,00"));
    // The currency is a cell of the selected client's row; without a selection the box stays
    // empty.
    daten(10)->setText(combo("cmbMandanten")->hasValue() ? combo("cmbMandanten")->currentCell(u"Waehrung") : QString());
    daten(11)->setText(QStringLiteral("1"));
    control(QStringLiteral("cmdLoeschen"))->setEnabled(false);
    control<ui::ListView>(QStringLiteral("lvAuftraege"))->setPlainBackground(Qt::white);
}

void frmAuftragKasse::NachOeffnen(bool)
{
    // A client company without its cash customer sells nothing over the counter.
    if (!modKasse::KassenkundeVorhanden(db(), session().lngMandant)) {
        // Locking the add button is enough to stop a sale: no position means no head, and
        // VerkaufAbschliessen answers that with its message that there is no position.
        services::modPflichtfelder::FelderSperren(true, { control(QStringLiteral("cmdHinzufuegen")) });
        services::modLogbuch::MeldungAnzeigen(
            session(), db(), dialogs(), modKasse::Meldung::KeinKassenkunde, ui::Icon::Information);
        return;
    }
    combo("cmbArtikelKasse")->setFocus(Qt::OtherFocusReason);
}

void frmAuftragKasse::MandantGewaehlt()
{
    if (!combo("cmbMandanten")->hasValue())
        return;
    services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, QStringLiteral("zrp_mod_VK_AuftragKunden"),
        QStringLiteral("zrp_mod_VK_AuftragKunden"), QString::number(session().lngMandant), false);
    // The cash customer is preselected but can be replaced until the sale has its head.
    // KundeGewaehlt then loads that customer's defaults.
    combo("cmbKunden")->setValue(modKasse::kKassenkunde);
    KundeGewaehlt();
}

void frmAuftragKasse::StandortGewaehlt()
{
    if (!combo("cmbStandorte")->hasValue())
        return;
    const QString m = QString::number(session().lngMandant);
    services::modComboboxen::ComboboxNeuFuellen(session(), db(), dialogs(), *this, QStringLiteral("LagerArtikelstamm"),
        QStringLiteral("zrp_LagerArtikelstamm"), m, false);
    // The article list also gets the session's language. Its rows bring more than number and name:
    // ArtikelGewaehlt takes price, VAT rate, both units and the warehouse from their cells, so
    // this procedure must go on returning those columns.
    services::modComboFoxen2::ComboboxNeuFuellen(session(), db(), *this, QStringLiteral("cmbArtikelKasse"),
        QStringLiteral("zrp_mod_VK_ArtikelKasse"), m, false, QString(), session().strSprache);
}

void frmAuftragKasse::KundeGewaehlt()
{
    ui::LookupCombo* k = combo("cmbKunden");
    // The two arrays run in parallel: the cell at index i fills the field at index i. A new
    // default needs an entry in both, at the same place, and a higher loop limit.
    QVariant* vorgaben[] = { &m_verkauf.versandartID, &m_verkauf.tourSpeditionID, &m_verkauf.auftragsartID,
        &m_verkauf.lieferbedingungID, &m_verkauf.zahlungsartID, &m_verkauf.zahlungsbedingungID };
    const char16_t* const zellen[] = { u"VersandartID", u"TourSpeditionID", u"AuftragsartID", u"LieferbedingungID",
        u"ZahlungsartID", u"ZahlungsbedingungID" };
    for (int i = 0; i < 6; ++i) {
        // An empty cell or no customer gives an invalid QVariant instead of 0, so "no default"
        // stays different from an id. The cell text "12" becomes the number 12.
        const QString id = k->hasValue() ? k->currentCell(zellen[i]) : QString();
        *vorgaben[i] = id.isEmpty() ? QVariant() : QVariant(id.toInt());
    }
}

void frmAuftragKasse::ArtikelGewaehlt()
{
    ui::LookupCombo* a = combo("cmbArtikelKasse");
    const QList<QWidget*> einheiten { combo("cmbPreiseinheit"), combo("cmbMengeneinheit") };
    // Without an article its description, VAT rate, price and units are emptied and the units
    // unlocked. Warehouse and stock box are left alone here.
    if (!a->hasValue()) {
        services::modPflichtfelder::FelderSperren(false, einheiten);
        m_artikelpreis = Decimal();
        for (int i : { 3, 5, 6 })
            daten(i)->setText(QString());
        combo("cmbPreiseinheit")->clearValue();
        combo("cmbMengeneinheit")->clearValue();
        return;
    }
    // The warehouse is emptied first so that setting it further down is a change even when the new
    // article lies in the same warehouse as the last one. The stock box is emptied with it, so the
    // old article's figure does not stand beside the new article.
    combo("cmbLager")->clearValue();
    daten(8)->setText(QString());
    daten(3)->setText(a->currentCell(u"ArtikelbezKurz"));
    daten(5)->setText(a->currentCell(u"ust"));
    // The list carries the price as database text; it is shown to the cent and kept as it is.
    m_artikelpreis = Decimal::parseC(a->currentCell(u"VKPreis1").trimmed()).value_or(Decimal());
    // The box gets the price to the cent while m_artikelpreis keeps all its digits. With 1.2349
    // the box shows 1.23; if that is left as it is, PositionHinzufuegenSchritt finds it equal to
    // the rounded article price and sells at 1.2349. A typed 1.30 is taken as 1.30.
    daten(6)->setText(amountText(m_artikelpreis));
    combo("cmbPreiseinheit")->setValue(a->currentCell(u"PreiseinheitID"));
    combo("cmbMengeneinheit")->setValue(a->currentCell(u"MengeneinheitID"));
    // The units belong to the article's price and quantity, so they are locked while an article is
    // selected.
    services::modPflichtfelder::FelderSperren(true, einheiten);
    // An article without a warehouse of its own leaves the combo empty. The person must then
    // choose one, since the warehouse is a required field.
    if (!a->currentCell(u"LagerID").isEmpty())
        combo("cmbLager")->setValue(a->currentCell(u"LagerID"));
}

// Shows the stock once article, warehouse and site are all chosen, and empties the box otherwise.
// VerkaufAbschliessen also calls this to refresh the figure when a completion stops early.
void frmAuftragKasse::LagerGewaehlt()
{
    ui::LookupCombo* lager = combo("cmbLager");
    ui::LookupCombo* artikel = combo("cmbArtikelKasse");
    if (!lager->hasValue() || !artikel->hasValue() || !combo("cmbStandorte")->hasValue()) {
        daten(8)->setText(QString());
        return;
    }
    BestandZeigen(artikel->value(), lager->value().toInt());
}

void frmAuftragKasse::BestandZeigen(const QString& artikelNr, qint32 lagerID)
{
    // What the sale can still take as the completion's reservation takes it, the figure the
    // entry is checked against.
    modKasse::Verkauf v = m_verkauf;
    // Client and site are filled into a copy. Before the first position m_verkauf holds no more
    // than the customer's defaults, and showing a stock figure should not change the sale.
    v.mandant = combo("cmbMandanten")->value().toInt();
    v.standortID = combo("cmbStandorte")->value().toInt();
    // toInt() returns 0 for an empty or unreadable box, which qMax raises to 1, the first
    // position.
    const qint32 position = qMax(1, daten(11)->text().trimmed().toInt());
    // Emptied before the read, so a failed read leaves no outdated figure behind.
    // PositionHinzufuegenSchritt treats the empty box as no stock.
    daten(8)->setText(QString());
    Decimal frei;
    if (!Versuchen(QStringLiteral("FreieMenge"), [&] { frei = modKasse::FreieMenge(db(), v, artikelNr, lagerID, position); }))
        return;
    daten(8)->setText(frei.toGerman());
}

void frmAuftragKasse::ArtikelSuchen()
{
    // A cancelled search or an empty result leaves the selected article as it was. The cursor goes
    // to the quantity in either case.
    const std::optional<QString> gefunden = search().Suchen(QStringLiteral("ArtikelstammVerkauf"), 0);
    if (gefunden && !gefunden->isEmpty())
        combo("cmbArtikelKasse")->setValue(*gefunden);
    daten(4)->setFocus(Qt::OtherFocusReason);
}

// --- positions -------------------------------------------------------------------------------------

bool frmAuftragKasse::PositionHinzufuegen()
{
    // Every failure of the step (a message or the stock read on a connection the server has
    // ended) takes the position's failure path.
    try {
        return PositionHinzufuegenSchritt();
    } catch (const std::exception& e) {
        // The step reports failures of the actual writing itself and knows whether the head or the
        // position failed. What arrives here came from the checks or the display around it and is
        // reported as a position failure.
        PositionFehlerMelden(e, false);
        return false;
    }
}

void frmAuftragKasse::PositionFehlerMelden(const std::exception& e, bool kopf)
{
    // The log-book row names the step that failed, with the detailed box. A failed head says no
    // more once that row is written (the sale still has no head, the next position tries it
    // again), else message 3; a failed position is followed by message 4.
    Session& s = session();
    const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
    const bool geschrieben
        = services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            (kopf ? QStringLiteral("AuftragskopfAnlegenBearbeiten") : QStringLiteral("AuftragsPositionAnlegenBearbeitenLoeschen"))
                + QStringLiteral(" aus: frmAuftragKasse"),
            kopf ? QStringLiteral("Fehler beim Speichern des Auftragskopfes")
                 : QStringLiteral("Fehler beim Speichern der Auftragsposition"),
            f.nummer, f.beschreibung, s.strAnwender, true, 0);
    if (!kopf)
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 4, ui::Icon::Critical);
    else if (!geschrieben)
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 3, ui::Icon::Critical);
}

bool frmAuftragKasse::PositionHinzufuegenSchritt()
{
    // The checks run in sequence: required fields, price, the stock shown, the numbers, then the
    // free quantity from the database. Each one that fails returns false before anything is
    // written; true comes back once the position is stored and the form is ready for the next one.
    Session& s = session();
    // PflichtfelderPruefen returns true when something is missing. The discount is not in the list
    // and may stay empty, and neither is the customer, for whom the cash customer steps in below.
    if (services::modPflichtfelder::PflichtfelderPruefen(s, db(), dialogs(),
            { combo("cmbMandanten"), combo("cmbStandorte"), combo("cmbArtikelKasse"), combo("cmbMengeneinheit"),
                combo("cmbPreiseinheit"), combo("cmbLager"), daten(4), daten(5), daten(6) }))
        return false;
    // Text that is no number and a price of zero or less are refused with the same message.
    const std::optional<Decimal> preis = Decimal::parse(daten(6)->text().trimmed());
    if (!preis || *preis <= Decimal()) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), modKasse::Meldung::PreisFehlt, ui::Icon::Information);
        daten(6)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A first check on the figure already shown. An empty box, as after a failed stock read,
    // counts as no stock and stops the entry here.
    const std::optional<Decimal> bestand = Decimal::parse(daten(8)->text().trimmed());
    if (!bestand || *bestand <= Decimal()) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), modKasse::Meldung::KeinBestand, ui::Icon::Information);
        return false;
    }
    // quantity, VAT rate and discount (which may stay empty) must be numbers, none negative
    for (ui::TextBox* b : { daten(4), daten(5), daten(7) })
        if (!b->text().trimmed().isEmpty() && !services::modTextfeldFormatierung::ZahlPruefen(s, db(), dialogs(), *b))
            return false;
    // The quantity is what the sale can take from the warehouse's free stock (less what its
    // other positions of the article take): more is not sold, the free quantity is offered.
    const qint32 position = qMax(1, daten(11)->text().trimmed().toInt());
    Decimal frei;
    // The free quantity is read again because the figure in the box can be outdated: other
    // workstations sell from the same warehouse. If the read fails, Versuchen returns false and
    // the position is not written.
    if (!Versuchen(QStringLiteral("FreieMenge"), [&] {
            modKasse::Verkauf v = m_verkauf;
            v.mandant = combo("cmbMandanten")->value().toInt();
            v.standortID = combo("cmbStandorte")->value().toInt();
            frei = modKasse::FreieMenge(db(), v, combo("cmbArtikelKasse")->value(), combo("cmbLager")->value().toInt(), position);
        }))
        return false;
    const Decimal menge = Decimal::parse(daten(4)->text().trimmed()).value_or(Decimal());
    // With 10 wanted and 6 free, the person is asked whether to take the 6. Yes carries on with 6;
    // no puts the cursor back on the quantity and writes nothing. With nothing free there is no
    // offer, just the message that there is no stock.
    if (menge > frei) {
        if (frei <= Decimal()) {
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), modKasse::Meldung::KeinBestand, ui::Icon::Information);
            daten(4)->setFocus(Qt::OtherFocusReason);
            return false;
        }
        const QString frage = services::modLogbuch::Meldung(s, db(), modKasse::Meldung::NurVerfuegbar) + u' ' + frei.toGerman()
            + QStringLiteral("\n\n") + services::modLogbuch::Meldung(s, db(), modKasse::Meldung::VerfuegbareUebernehmen);
        if (!dialogs().question(frage, ui::Icon::Question, ui::kTitle, true)) {
            daten(4)->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // The accepted quantity goes into the box because pos.menge is read from there below, not
        // from the variable that still holds the larger wish.
        daten(4)->setText(frei.toGerman());
    }

    modAuftrag::Position pos;
    pos.artikelNr = combo("cmbArtikelKasse")->value();
    pos.menge = Decimal::parse(daten(4)->text().trimmed()).value_or(Decimal());
    // The article's own price while the box still shows it (to the cent); another price as typed.
    pos.preis = *preis == m_artikelpreis.rounded(2, Rounding::HalfAwayFromZero) ? m_artikelpreis : *preis;
    pos.preisProEinheitID = combo("cmbPreiseinheit")->value().toInt();
    // The combo's value is the unit's id; the quantity the price refers to stands in the cell
    // "Preiseinheit". A text that cannot be read counts as 1, a price for a single unit.
    pos.preisProeinheit = Decimal::parse(combo("cmbPreiseinheit")->currentCell(u"Preiseinheit").trimmed()).value_or(Decimal(1));
    pos.mengeneinheitID = combo("cmbMengeneinheit")->value().toInt();
    pos.rabatt = Decimal::parse(daten(7)->text().trimmed()).value_or(Decimal());
    pos.versandLagerID = combo("cmbLager")->value().toInt();
    pos.liefertermin = QDate::currentDate();
    pos.ust = services::document::UstAnteil(Decimal::parse(daten(5)->text().trimmed()).value_or(Decimal())); // 19 → 0.19
    pos.gewicht = Decimal(); // the cash desk keeps no weight as the article's last sale

    modKasse::Verkauf v = m_verkauf;
    v.mandant = combo("cmbMandanten")->value().toInt();
    v.standortID = combo("cmbStandorte")->value().toInt();
    // Without a selected customer the sale goes to the cash customer.
    v.kundenID = combo("cmbKunden")->hasValue() ? combo("cmbKunden")->value().toInt() : modKasse::kKassenkunde;
    // The call fills neu with the sale as written. m_verkauf is replaced after the call has
    // succeeded, so a failure leaves the form on the sale it had before.
    modKasse::Verkauf neu;
    modAuftrag::Positionsergebnis ergebnis;
    // Passed by pointer so that PositionSchreiben can record how far it got. When an exception
    // arrives, the value tells whether the head or the position failed, and with it which messages
    // are shown.
    modKasse::Schritt schritt = modKasse::Schritt::Position;
    try {
        // The handlers run from the special to the general. With std::exception first, a sale held
        // by someone else and a rule of the order would both end up in the log book as plain
        // failures.
        ergebnis = modKasse::PositionSchreiben(s, db(), v, position, pos, neu, &schritt);
    } catch (const modKasse::VerkaufVergeben& e) {
        VergebenMelden(e);
        return false;
    } catch (const modAuftrag::Auftragsfehler& e) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), e.meldung(), ui::Icon::Information);
        return false;
    } catch (const std::exception& e) {
        // Nothing of it was written: no head, no number, no position.
        PositionFehlerMelden(e, schritt == modKasse::Schritt::Kopf);
        return false;
    }
    m_verkauf = neu;
    daten(0)->setText(QString::number(m_verkauf.nummer));
    daten(1)->setText(QString::number(m_verkauf.jahr));
    // Writing position 3 sets the box to 4. This has to happen before BestandZeigen further down,
    // which reads the box: the position just written then counts among the sale's other positions,
    // and its quantity is taken off the free stock.
    daten(11)->setText(QString::number(ergebnis.position + 1));
    // The sale has its head: client, site and customer stay.
    services::modPflichtfelder::FelderSperren(true, { combo("cmbMandanten"), combo("cmbStandorte"), combo("cmbKunden") });
    KassenpositionenAnzeigen();
    combo("cmbArtikelKasse")->clearValue();
    for (int i : { 3, 5, 6 })
        daten(i)->setText(QString());
    combo("cmbPreiseinheit")->clearValue();
    combo("cmbMengeneinheit")->clearValue();
    // the stock box shows what is left of the article now that this position takes its part
    BestandZeigen(pos.artikelNr, pos.versandLagerID.toInt());
    combo("cmbArtikelKasse")->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmAuftragKasse::PositionLoeschen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvAuftraege"));
    const int row = liste->selectedRow();
    // Deleting needs a selected row and a sale with a head; otherwise the click does nothing and
    // shows no message.
    if (row < 0 || !m_verkauf.kopfAngelegt())
        return;
    Session& s = session();
    try {
        // the question read on a connection the server has ended is the deletion's failure too
        if (!dialogs().question(services::modLogbuch::Meldung(s, db(), 17), ui::Icon::Question, ui::kTitle, false))
            return;
        // Position number and article number are both taken from the selected row, by the column
        // headings.
        const bool geloescht
            = modKasse::PositionLoeschen(db(), m_verkauf, liste->text(row, u"Pos").toInt(), liste->text(row, u"Artikel-Nr"));
        if (geloescht)
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 2, ui::Icon::Information);
    } catch (const modKasse::VerkaufVergeben& e) {
        VergebenMelden(e);
    } catch (const modAuftrag::Auftragsfehler& e) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), e.meldung(), ui::Icon::Information);
    } catch (const std::exception& e) {
        // as the deletion service reports: a row other rows still refer to with message 28,
        // any other failure with its log-book row, the detailed box and message 5
        const auto* dbFehler = dynamic_cast<const db::DbError*>(&e);
        // Integrity is the category of a row that others still refer to. It is an answer the
        // person can act on, so it gets its own message and no log-book row.
        if (dbFehler && dbFehler->category() == db::ErrorCategory::Integrity) {
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 28, ui::Icon::Critical);
        } else {
            const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
            services::modDatenFelder::LoeschfehlerMelden(s, db(), dialogs(), f.nummer, f.beschreibung);
        }
    }
    // Runs after a deletion and equally after a failure caught above, so that the list shows what
    // the database holds. It also switches the delete button off until a row is clicked again.
    KassenpositionenAnzeigen();
}

void frmAuftragKasse::VergebenMelden(const modKasse::VerkaufVergeben& e)
{
    // Message 1384, and who holds the sale now, where and since when, where someone does.
    Session& s = session();
    QString text = services::modLogbuch::Meldung(s, db(), e.meldung());
    if (!e.halter().isEmpty())
        text += u' ' + services::modLogbuch::Meldung(s, db(), services::document::kMeldungBearbeiter) + u' ' + e.halter();
    // The text is put together here from up to two messages and the holder's name, so it goes to
    // the dialog directly and not through MeldungAnzeigen, which takes a single message number.
    dialogs().message(text, ui::Icon::Critical, ui::kTitle);
}

void frmAuftragKasse::KassenpositionenAnzeigen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvAuftraege"));
    liste->clearItems();
    modKasse::Liste l;
    // If the read fails, l stays as constructed: the list is empty, and no positions remain from
    // an earlier state.
    Versuchen(QStringLiteral("KassenpositionenAnzeigen"), [&] { l = modKasse::Positionen(db(), m_verkauf); });
    QList<QStringList> zeilen;
    // One cell for each entry of kSpalten, in that order. The VAT rate is stored as a fraction and
    // shown as a percentage, 0.19 as 19; a missing rate gives an empty cell instead of 0.
    for (const modKasse::Zeile& z : std::as_const(l.zeilen))
        zeilen.append({ QString::number(z.position), z.artikelNr, z.bezeichnung, z.menge.toGerman(), z.einheit,
            z.ustLeer ? QString() : (z.ust * 100).toGerman(), amountText(z.preis), z.preisProEinheit.toGerman(),
            amountText(z.brutto) });
    liste->addItems(zeilen);
    control(QStringLiteral("cmdLoeschen"))->setEnabled(false);
    daten(9)->setText(amountText(l.gesamt));
}

void frmAuftragKasse::VerkaufAbschliessen()
{
    Session& s = session();
    // The positions are read from the database, not from the list on screen. Without a head the
    // second half of the condition is not evaluated, so no query runs for a sale that does not
    // exist.
    if (!m_verkauf.kopfAngelegt() || modKasse::Positionen(db(), m_verkauf).zeilen.isEmpty()) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), modKasse::Meldung::KeinePosition, ui::Icon::Information);
        return;
    }
    // The goods are reserved first: what another workstation sold since the positions were
    // entered is missing here, and the person decides before anything is printed.
    const auto fehler = [&](const QString& funktion, const std::exception& e) {
        // A refusal by the rules of the order shows its own message and leaves no log-book row.
        // Any other exception is logged, followed by message 4 if the row was written and message
        // 3 if not.
        if (const auto* a = dynamic_cast<const modAuftrag::Auftragsfehler*>(&e)) {
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), a->meldung(), ui::Icon::Information);
            return;
        }
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        const bool geschrieben = services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer,
            QDateTime::currentDateTime(), funktion + QStringLiteral(" aus: frmAuftragKasse"),
            QStringLiteral("Fehler beim Reservieren des Verkaufs"), f.nummer, f.beschreibung, s.strAnwender, true, 0);
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), geschrieben ? 4 : 3, ui::Icon::Critical);
    };
    modKasse::Reservierungsstand stand;
    try {
        stand = modKasse::Reservieren(s, db(), m_verkauf);
    } catch (const std::exception& e) {
        fehler(QStringLiteral("Reservieren"), e);
        return;
    }
    // Nothing at all could be reserved, so there is nothing to shorten the sale to. It stays open
    // with its positions, and the stock box is refreshed to show the present state.
    if (stand.reserviert.isZero()) {
        services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), modKasse::Meldung::NichtsReserviert, ui::Icon::Information);
        LagerGewaehlt();
        return;
    }
    if (!stand.vollstaendig()) {
        // Each short position by itself, with what is left of it when only the reserved goods
        // are sold; one left with nothing is named as dropped.
        QStringList zeilen { services::modLogbuch::Meldung(s, db(), modKasse::Meldung::TeilReserviert) };
        const QString entfaellt = services::modLogbuch::Meldung(s, db(), modKasse::Meldung::PositionEntfaellt);
        for (const modKasse::Fehlmenge& f : std::as_const(stand.knapp)) {
            QString zeile = QString::number(f.position) + QStringLiteral(": ") + f.artikelNr;
            if (!f.bezeichnung.isEmpty())
                zeile += u' ' + f.bezeichnung;
            // Reserved quantity against sold quantity: a line ending in "3 / 5" followed by the
            // unit means that 3 of the 5 sold could be reserved. With 0 reserved the note about
            // the dropped position is added.
            zeile += QStringLiteral(": ") + f.reserviert.toGerman() + QStringLiteral(" / ") + f.verkauft.toGerman();
            if (!f.einheit.isEmpty())
                zeile += u' ' + f.einheit;
            if (f.reserviert.isZero())
                zeile += QStringLiteral(" – ") + entfaellt;
            zeilen << zeile;
        }
        const QString frage = zeilen.join(u'\n') + QStringLiteral("\n\n")
            + services::modLogbuch::Meldung(s, db(), modKasse::Meldung::ReserviertesVerkaufen);
        // Yes cuts the positions down to what was reserved and goes on. No gives the reservation
        // back, so that the goods are free for others again, and leaves the sale open.
        const bool reserviertes = dialogs().question(frage, ui::Icon::Question, ui::kTitle, true);
        try {
            if (reserviertes) {
                modKasse::AufReserviertesKuerzen(s, db(), m_verkauf);
            } else {
                modKasse::ReservierungAufheben(s, db(), m_verkauf);
                services::modLogbuch::MeldungAnzeigen(
                    s, db(), dialogs(), modKasse::Meldung::AbschlussAbgebrochen, ui::Icon::Information);
            }
        } catch (const std::exception& e) {
            // The log entry names the step that was running, which depends on the answer. The list
            // is read again afterwards because the positions may no longer be what the screen
            // shows.
            fehler(reserviertes ? QStringLiteral("AufReserviertesKuerzen") : QStringLiteral("ReservierungAufheben"), e);
            KassenpositionenAnzeigen();
            return;
        }
        KassenpositionenAnzeigen();
        if (!reserviertes) {
            // After a refusal the reservation is released, so the stock figure is read again. The
            // return keeps the cancelled sale from reaching the packing slip and the printing
            // below.
            LagerGewaehlt();
            return;
        }
    }
    // The third member is the print callback: a document the chain wants printed comes back
    // through it to this form's BerichtDrucken.
    modVerkauf::Kontext ctx { s, db(),
        [this](const modVerkauf::Druck& d) { BerichtDrucken(d.befehl, d.werte, d.bericht, d.vorschau); } };
    // From here on the sale is fully reserved or has been cut down to its reserved goods. The
    // chain receives the order by number and year, as the first position created it.
    const modVerkauf::Ergebnis e = modVerkauf::PackscheinErstellen(
        ctx, m_verkauf.mandant, m_verkauf.kundenID, m_verkauf.standortID, m_verkauf.nummer, m_verkauf.jahr);
    // The chain's result is reported whatever it is; the message about where the sale stops
    // follows only if the chain finished its work.
    KettenergebnisMelden(s, db(), dialogs(), e);
    // The customer's order type may stop the sale before the invoice: the person is told where.
    if (e.erledigt())
        if (const std::optional<qint32> halt = modKasse::Haltemeldung(db(), m_verkauf))
            services::modLogbuch::MeldungAnzeigen(s, db(), dialogs(), *halt, ui::Icon::Information);
    // The list is read once more after the chain has run, before the form closes.
    KassenpositionenAnzeigen();
    // In the main window's area the frame goes with the window.
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
        rahmen->close();
    else
        close();
}

} // namespace tarvik::sales
