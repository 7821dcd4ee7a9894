/*
 * Runs the customer window: master data, the lists of dependent records, the assignment of price
 * lists and the password for documents. Einstellungen() supplies bindings, child lists and two
 * line tables, and the constructor adds the pages and wires the controls to the methods below. An
 * assignment starts in PreislisteZuordnen(): checkLine() stores the chosen list in m_zuzuordnen,
 * beforeLineWritten() turns it into a line, and afterLine() refreshes the other kind. A removal
 * goes through PreislisteEntfernen() and lineRemoved(). Dependent windows are opened with the
 * shown customer as owner, built by AlsBesitzer().
 */
#include "partners/frmKundenstamm.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/TableCursor.h"
#include "partners/common/AdressTeile.h"
#include "partners/common/modPartner.h"
#include "partners/kunden/KundenTabs.h"
#include "partners/modKundenpreislisten.h"
#include "services/frame/Fields.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QDateTime>
#include <QLabel>

namespace tarvik::partners {

using namespace services::frame;

namespace {

// Used for the add button, the double click and the test whether the window is available, so the
// three cannot drift apart.
const QString kKundenartikel = QStringLiteral("frmKundenartikelstamm");

// The tabs of the price lists and of the natural-discount lists.
constexpr int kTabPreislisten = 7;
// Both numbers count from zero in the order in which the constructor adds its pages: tabKunde is
// 0, tabLieferadressen 6, tabPreislisten 7, tabRabatt 8. A page inserted before them means
// changing both.
constexpr int kTabRabatt = 8;

// The price lists of a kind assigned to the shown customer: a line of KundenPreislisten is the
// list chosen on the left, placed behind the customer's other lists of its kind; removing one
// moves the lists after it up.
LineTable Zuordnungen(bool natural)
{
    LineTable t;
    t.table = QStringLiteral("KundenPreislisten");
    t.view = natural ? QStringLiteral("vw_KundenNaturalPreislisten") : QStringLiteral("vw_KundenPreislisten");
    // The order is relied on elsewhere: beforeLineWritten() and lineRemoved() read the company as
    // head.value(0) and the customer as head.value(1).
    t.keyFromHead = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("KundenID"), QStringLiteral("KundenID") } };
    // The key of a line is not generated. It is the number of the price list, which
    // beforeLineWritten() puts into the values.
    t.key = LineTable::Key::Typed;
    t.typedKey = { QStringLiteral("PreislisteID") };
    // The number of the list settles the order where two lines have the same priority.
    t.orderBy = QStringLiteral("Prioritaet, PreislisteID");
    t.listView = natural ? QStringLiteral("lvKundenNatural") : QStringLiteral("lvKundenPreislisten");
    // Returns a formatter for one date column. The column name is captured as a string of its own,
    // because the formatter is called long after this function has returned. Ten characters hold a
    // date such as 31.12.2025 and cut off what follows it.
    const auto datum = [](const char* column) {
        return [c = QString::fromLatin1(column)](const db::Row& r) { return MaintenanceWindow::datumText(r.date(c)).left(10); };
    };
    t.columns = { { QStringLiteral("P-Nr:"), 800, QStringLiteral("PreislisteID") },
        { QStringLiteral("Priorität"), 800, QStringLiteral("Prioritaet") },
        { QStringLiteral("Bezeichnung"), 2200, QStringLiteral("Preisliste") },
        { QStringLiteral("Gültig ab"), 1300, QStringLiteral("GueltigAb"), datum("GueltigAb") },
        { QStringLiteral("Gültig bis"), 1300, QStringLiteral("GueltigBis"), datum("GueltigBis") } };
    t.tab = natural ? kTabRabatt : kTabPreislisten;
    t.askBeforeDelete = false;
    // A failed assignment or removal: its log-book row with the log writer's detailed box, then
    // message 3 or 4 by the window's mode; none when the row could not be written (the log
    // writer's own box has told of the failure). A refusal by the database's rules is told so too.
    t.speichern = { .funktion = QStringLiteral("Preislistenzurdnung"),
        .eintrag = QStringLiteral("Fehler beim Speichern des Preisliste"),
        .details = true,
        .meldungOhneLog = services::frame::Fehlerprofil::kKeine,
        .nachFenstermodus = true,
        .integritaet = services::frame::Integritaet::AlsFehler };
    // Copied after speichern has been filled, so a failed removal is reported in the same way as a
    // failed assignment.
    t.loeschen = t.speichern;
    return t;
}

} // namespace

WindowSettings frmKundenstamm::Einstellungen()
{
    // The key is typed or taken from a number range. The user chooses with chkNummer, and
    // NachTabelleOeffnen(), Pflichtfelder() and Pruefen() depend on that choice.
    WindowSettings w = PartnerEinstellungen(QStringLiteral("Kunden"), QStringLiteral("KundenID"), QStringLiteral("Kund"),
        KeyBinding::Mode::TypedOrNumberRange, 2, QStringLiteral("Fehler beim Speichern des Kundenstamm"));
    w.searchKey = QStringLiteral("Kunden");
    w.tabControl = QStringLiteral("tabKunden");
    w.documentationFailureWarning = true;
    w.listsStoredOnClose
        = { QStringLiteral("lvArtikel"), QStringLiteral("lvLieferadressen"), QStringLiteral("lvAnsprechpartner") };
    using S = Storage;
    using E = Empty;
    // The password boxes txtDaten(28) and txtDaten(29) are left out on purpose of this list, since
    // the column PWDDokumente is written by VorSpeichern(). The numbers must match those of the
    // boxes on the tab pages. A change to required() here does not reach Pflichtfelder() below,
    // which names its controls itself.
    QList<FieldBinding> f {
        field::binding(QStringLiteral("cmbBrancheID"), QStringLiteral("BrancheID"), S::Lookup, E::Zero),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("Name1")).required(),
        field::binding(QStringLiteral("txtDaten(3)"), QStringLiteral("Namenszusatz")).required(),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Strasse")).required(),
        field::binding(QStringLiteral("cmbLaender"), QStringLiteral("LandID"), S::Lookup).required(),
        PostleitzahlFeld(),
        field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("ORT")).required(),
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("Postfach")),
        field::binding(QStringLiteral("txtDaten(7)"), QStringLiteral("Telefon1")).required(),
        field::binding(QStringLiteral("txtDaten(8)"), QStringLiteral("Telefon2")),
        field::binding(QStringLiteral("txtDaten(9)"), QStringLiteral("Telefax1")),
        field::binding(QStringLiteral("txtDaten(10)"), QStringLiteral("Telefax2")),
        field::binding(QStringLiteral("txtDaten(11)"), QStringLiteral("Email")),
        field::binding(QStringLiteral("txtDaten(12)"), QStringLiteral("Internet")),
        field::binding(QStringLiteral("cmbVerbaende"), QStringLiteral("VerbandID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(30)"), QStringLiteral("ReferenzID"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("cmbKundenarten"), QStringLiteral("KundenartID"), S::Lookup),
        field::binding(QStringLiteral("cmbVersandarten"), QStringLiteral("VersandartID"), S::Lookup),
        field::binding(QStringLiteral("cmbAuftragsarten"), QStringLiteral("AuftragsartID"), S::Lookup),
        field::binding(QStringLiteral("cmbLiefertermintexte"), QStringLiteral("LiefertermintextID"), S::Lookup),
        field::binding(QStringLiteral("cmbSprache"), QStringLiteral("SpracheID"), S::Lookup),
        field::binding(QStringLiteral("cmbWahrung"), QStringLiteral("WaehrungsID"), S::Lookup),
        field::binding(QStringLiteral("cmbTourSpeditionen"), QStringLiteral("TourSpeditionID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(15)"), QStringLiteral("KreditLimit"), S::Number).numberChecked(),
        field::binding(QStringLiteral("chkUmsatzsteuerJN"), QStringLiteral("UmsatzSteuerJN"), S::Flag),
        field::binding(QStringLiteral("txtDaten(14)"), QStringLiteral("UStNr"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("cmbZahlungsarten"), QStringLiteral("ZahlungsartID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbZahlungsbedingungen"), QStringLiteral("ZahlungsbedingungID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbLieferbedingungen"), QStringLiteral("LieferbedingungID"), S::Lookup, E::Zero),
        field::binding(QStringLiteral("cmbAussendienst"), QStringLiteral("AussendienstID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(16)"), QStringLiteral("Kundeninfo"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(17)"), QStringLiteral("AnzahlAuftragsbestaetigung"), S::Integer)
            .required()
            .numberChecked(),
        field::binding(QStringLiteral("txtDaten(18)"), QStringLiteral("AnzahlPackschein"), S::Integer).required().numberChecked(),
        field::binding(QStringLiteral("txtDaten(19)"), QStringLiteral("AnzahlLieferschein"), S::Integer)
            .required()
            .numberChecked(),
        field::binding(QStringLiteral("txtDaten(20)"), QStringLiteral("AnzahlRechnung"), S::Integer).required().numberChecked(),
        field::binding(QStringLiteral("chkFibuUebergabeJN"), QStringLiteral("UebergabeFibuJN"), S::Flag),
        field::binding(QStringLiteral("txtDaten(21)"), QStringLiteral("DebitorFibu"), S::PlainText).fixedInEdit(),
        field::binding(QStringLiteral("txtDaten(22)"), QStringLiteral("Rechnungsdebitor"), S::PlainText).fixedInEdit(),
        field::binding(QStringLiteral("chkSammelRechnungJN"), QStringLiteral("SammelRechnungJN"), S::Flag),
        field::binding(QStringLiteral("cmbSammelrechnungsarten"), QStringLiteral("SammelrechnungsartID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(23)"), QStringLiteral("Sammelkonto"), S::PlainText),
        field::binding(QStringLiteral("txtDaten(24)"), QStringLiteral("Kundenumsatz"), S::Number).numberChecked(),
        field::binding(QStringLiteral("txtDaten(25)"), QStringLiteral("Planumsatz"), S::Number).numberChecked(),
        field::binding(QStringLiteral("txtDaten(27)"), QStringLiteral("DokumentenCode"), S::PlainText),
        field::binding(QStringLiteral("cmbErloeskonto"), QStringLiteral("ErloeskontoID"), S::Lookup),
        field::binding(QStringLiteral("optABC"), QStringLiteral("ABCKey"), S::Option, E::Zero),
        // like the ABC class, the price basis has its default: an order needs one
        field::binding(QStringLiteral("optPreise"), QStringLiteral("VKPreis"), S::Option, E::Zero),
        field::binding(QStringLiteral("txtDaten(26)"), QStringLiteral("Bemerkungen"), S::Text, E::EmptyText),
    };
    w.fields << f;

    // Shortens the column definitions below: heading, width, database column. The heading is read
    // as UTF-8, so it may contain umlauts.
    const auto C = [](const char* h, int tw, const char* col) {
        return ChildList::Column { QString::fromUtf8(h), tw, QString::fromLatin1(col) };
    };
    ChildList banken = PartnerListe(QStringLiteral("lv"), QStringLiteral("zrp_BankenAnzeigen"), QStringLiteral("@ID"),
        QStringLiteral("KundenID"),
        { C("BLZID", 800, "BankID"), C("IBAN", 2800, "IBAN"), C("Bankname", 2200, "BankName"), C("Inhaber", 2000, "Kontoinhaber"),
            C("BIC", 1400, "BIC"), GesperrtSpalte(QStringLiteral("Sperre"), 700) },
        QStringLiteral("BankID"));
    // The bank window serves several kinds of owner, so the number alone does not tell whose
    // accounts are meant. "K" stands for customers and is the same letter that KontoHinzufuegen()
    // and the double click on "lv" pass on.
    banken.fixedParameters = { { QStringLiteral("@Art"), QStringLiteral("K") } };
    w.childLists = {
        PartnerListe(QStringLiteral("lvAnsprechpartner"), QStringLiteral("zrp_KundenAnsprechpartnerAnzeigen"),
            QStringLiteral("@KundenID"), QStringLiteral("KundenID"),
            { C("A-Nr", 800, "AnsprechpartnerID"), C("Name", 2200, "Name1"), C("Namenszusatz", 2000, "Namenszusatz"),
                C("Telefon", 1500, "Telefon"), C("Telefax", 1500, "Telefax"), GesperrtSpalte(QStringLiteral("Gesperrt"), 900) },
            QStringLiteral("AnsprechpartnerID")),
        PartnerListe(QStringLiteral("lvLieferadressen"), QStringLiteral("zrp_KundenLieferadressenAnzeigen"),
            QStringLiteral("@KundenID"), QStringLiteral("KundenID"),
            { C("Ad-Nr", 800, "LieferadressID"), C("Name", 2500, "Name1"), C("Strasse", 2500, "Strasse"), C("PLZ", 900, "PLZ"),
                C("Ort", 2000, "ORT") },
            QStringLiteral("LieferadressID")),
        banken,
        PartnerListe(QStringLiteral("lvArtikel"), QStringLiteral("zrp_ArtikelstammKunde"), QStringLiteral("@Kunde"),
            QStringLiteral("KundenID"),
            { C("Artikel-Nr.", 1500, "ArtikelNr"), C("Artikel.-Nr (Kunde)", 1800, "ArtikelNrKunde"),
                C("Kundenbez. (Kurz)", 3000, "ArtikelBezKurzKunde"), GesperrtSpalte(QStringLiteral("Gesperrt"), 900) },
            QStringLiteral("ArtikelNrKunde")),
    };
    // The position is the table number used by the line methods: 0 for ordinary lists, 1 for
    // natural-discount lists. Zuordnungstabelle() has to give the same numbers.
    w.lineTables = { Zuordnungen(false), Zuordnungen(true) };
    return w;
}

frmKundenstamm::frmKundenstamm(const WindowContext& context)
    : PartnerFenster(QStringLiteral("frmKundenstamm"), context)
{
    // Must carry the name given as w.tabControl in Einstellungen().
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("tabKunden"));
    setSettings(Einstellungen());
    // The order of the pages fixes the values of kTabPreislisten and kTabRabatt.
    for (TabPage* p : std::initializer_list<TabPage*> { new tabKunde, new tabKonditionen1, new tabKonditionen2, new tabArtikel,
             new tabAnsprechpartner, new tabBemerkung, new tabLieferadressen, new tabPreislisten, new tabRabatt, new tabBank })
        addTabPage(p);
    Anordnen(tabs);

    // Names the town and street boxes, then the e-mail box 11 and the Internet box 12. The
    // controls have to exist by now, as they do for the connections that follow.
    setAdressTeile(new AdressTeile(*this,
        { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(4)"), { QStringLiteral("txtDaten(11)") },
            { QStringLiteral("txtDaten(12)") }, {} }));

    auto* schluessel = control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
    // Both debtor numbers follow the key while it is typed: 20015 in txtDaten(0) appears in 21 and
    // 22 too. A locked debtor box is passed over and keeps its text.
    connect(schluessel, &ui::TextBase::textChanged, this, [this](const QString& t) {
        for (const char* n : { "txtDaten(21)", "txtDaten(22)" })
            if (auto* b = control<ui::TextBase>(QString::fromLatin1(n)); b && !b->isLocked())
                b->setText(t);
    });
    connect(control<ui::CheckBox>(QStringLiteral("chkNummer")), &QAbstractButton::clicked, this, [this]() { NummerGeklickt(); });
    // the copy counts are checked as they are typed
    ZahlenBeimTippenPruefen({ QStringLiteral("txtDaten(17)"), QStringLiteral("txtDaten(18)"), QStringLiteral("txtDaten(19)"),
        QStringLiteral("txtDaten(20)") });
    for (const char* n : { "chkFibuUebergabeJN", "chkUmsatzsteuerJN", "chkSammelRechnungJN" })
        connect(
            control<ui::CheckBox>(QString::fromLatin1(n)), &QAbstractButton::clicked, this, [this]() { SperrenNachHaekchen(); });
    // The handler is told which of the two boxes was left. The index is captured by value because
    // the loop variable is gone when the handler runs.
    for (int i : { 28, 29 })
        connect(control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i)), &ui::TextBase::focusOut, this,
            [this, i]() { PasswortVerlassen(i); });
    const auto knopf = [this](const char* name, auto fn) {
        connect(control<ui::CommandButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, fn);
    };
    knopf("cmdRight", [this]() { PreislisteZuordnen(false); });
    knopf("cmdLeft", [this]() { PreislisteEntfernen(false); });
    knopf("cmdNaturalRight", [this]() { PreislisteZuordnen(true); });
    knopf("cmdNaturalLeft", [this]() { PreislisteEntfernen(true); });
    // Despite the prefix cmb this is a push button, fetched as ui::CommandButton like the others;
    // so is cmbKundenartikel below.
    knopf("cmbAnsprechpartner", [this]() { AnsprechpartnerHinzufuegen(); });
    knopf("cmdLieferadresseHinzufuegen", [this]() { LieferadresseHinzufuegen(); });
    knopf("cmdKonto", [this]() { KontoHinzufuegen(); });
    knopf("cmbKundenartikel", [this]() { ArtikelHinzufuegen(); });

    const auto doppelklick = [this](const char* lv, const QString& fenster, const QString& art) {
        auto* list = control<ui::ListView>(QString::fromLatin1(lv));
        // The window name and the kind of owner are captured by value, since the connection
        // outlives this call. The owner itself is built at the time of the click, so it is the
        // customer shown then and not the one shown at the start.
        connect(list, &ui::ListView::rowDoubleClicked, this, [this, list, fenster, art](int row) {
            // A double click outside the rows must not reach list->key().
            if (row < 0 || row >= list->rowCount())
                return;
            // With false and a row key an existing record is opened; the methods for adding pass
            // true and no key.
            Oeffnen(fenster, false, AlsBesitzer(art), list->key(row));
        });
    };
    doppelklick("lvAnsprechpartner", QStringLiteral("frmAnsprechpartnerKunde"), {});
    doppelklick("lvLieferadressen", QStringLiteral("frmKundenLieferadressen"), {});
    doppelklick("lv", QStringLiteral("frmFirmenstammBanken"), QStringLiteral("K"));
    doppelklick("lvArtikel", kKundenartikel, {});

    const auto spalten = [this](const char* lv, const QStringList& koepfe) {
        auto* list = control<ui::ListView>(QString::fromLatin1(lv));
        // Gives the columns the widths of the assigned lists in Zuordnungen(): 800 for the number,
        // 2200 for the name, 1300 for the dates.
        for (const QString& k : koepfe)
            list->addColumn(k, k.startsWith(QStringLiteral("P-Nr")) ? 800 : k == QStringLiteral("Bezeichnung") ? 2200 : 1300);
    };
    // Four headings for the four cells that PreislistenFuellen() puts into a row, in the same
    // order.
    const QStringList verfuegbar { QStringLiteral("P-Nr:"), QStringLiteral("Bezeichnung"), QStringLiteral("Gültig ab"),
        QStringLiteral("Gültig bis") };
    spalten("lvVerfuegbarePreislisten", verfuegbar);
    spalten("lvVerfuegbarNatural", verfuegbar);
}

qint32 frmKundenstamm::Kunde() const
{
    // A key that is empty or not a number converts to 0. PreislisteEntfernen() and checkLine()
    // rely on this and take 0 as "no customer to work on".
    return qint32(GezeigterSchluessel().toLongLong());
}

void frmKundenstamm::KomboboxenFuellen(bool bolAnlegen)
{
    // Pairs of list name and stored procedure. Anreden and Aussendienst are filled separately
    // below, by control name and without regard to bolAnlegen.
    KomboboxenNeuFuellen(bolAnlegen,
        { { "Branchen", "zrp_Branchen" }, { "Laender", "zrp_Laender" }, { "Währung", "zrp_Waehrung" },
            { "Sprache", "zrp_Sprache" }, { "Erloeskonto", "zrp_Erloeskonto" }, { "Kundenarten", "zrp_Kundenarten" },
            { "Versandarten", "zrp_Versandarten" }, { "Auftragsarten", "zrp_Auftragsarten" },
            { "Zahlungsbedingungen", "zrp_Zahlungsbedingungen" }, { "Zahlungsarten", "zrp_Zahlungsarten" },
            { "Verbaende", "zrp_Verbaende" }, { "Kundengruppen", "zrp_Kundengruppen" },
            { "Lieferbedingungen", "zrp_Lieferbedingungen" }, { "Sammelrechnungsarten", "zrp_Sammelrechnungsarten" },
            { "TourSpeditionen", "zrp_TourSpeditionen" }, { "Liefertermintexte", "zrp_Liefertermintexte" } });
    Kombobox2NeuFuellen("cmbAnreden", "zrp_Anreden", "Verkauf");
    Kombobox2NeuFuellen("cmbAussendienst", "zrp_AussendienstAnzeigen", "Stammdaten");
}

void frmKundenstamm::NachTabelleOeffnen(bool bolAnlegen)
{
    if (auto* nummer = control<ui::CheckBox>(QStringLiteral("chkNummer"))) {
        // Automatic numbering can be chosen for a new customer alone; for a stored one the tick is
        // also taken away.
        nummer->setEnabled(bolAnlegen);
        if (!bolAnlegen)
            nummer->setValue(0);
    }
    if (bolAnlegen) {
        adressTeile()->PostleitzahlenFuellen();
        // Both option groups start at their entry 0, so a new customer has a class and a price
        // basis without a choice by the user.
        ui::setCheckedOption(this, QStringLiteral("optABC"), 0);
        ui::setCheckedOption(this, QStringLiteral("optPreise"), 0);
        // The numbers of copies are required, so an empty box starts with 1. A text already there,
        // such as 3, is kept.
        for (int i : { 17, 18, 19, 20 })
            if (auto* b = control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i)); b && b->text().isEmpty())
                b->setText(QStringLiteral("1"));
        // Brings the key box into line with chkNummer, as a click would, because no click takes
        // place on opening.
        NummerGeklickt();
        PreislistenFuellen();
    }
    // the key of a stored customer never changes
    if (!bolAnlegen)
        services::modPflichtfelder::FelderSperren(true, { control(QStringLiteral("txtDaten(0)")) });
    // The button for adding articles is usable just where the article window exists in this
    // program.
    const bool artikel = FensterVorhanden(kKundenartikel);
    control<ui::CommandButton>(QStringLiteral("cmbKundenartikel"))->setEnabled(artikel);
    SperrenNachHaekchen();
}

void frmKundenstamm::SperrenNachHaekchen()
{
    const auto haken = [this](const char* n) { return control<ui::CheckBox>(QString::fromLatin1(n))->value() == 1; };
    // True locks, so the negated tick locks a field whose option is off. Pflichtfelder() tests the
    // same ticks for the revenue account and the collective invoice, so that a locked field is not
    // demanded there.
    services::modPflichtfelder::FelderSperren(!haken("chkFibuUebergabeJN"), { control(QStringLiteral("cmbErloeskonto")) });
    services::modPflichtfelder::FelderSperren(!haken("chkUmsatzsteuerJN"), { control(QStringLiteral("txtDaten(14)")) });
    // The kind of collective invoice and its account are locked and released together.
    services::modPflichtfelder::FelderSperren(!haken("chkSammelRechnungJN"),
        { control(QStringLiteral("cmbSammelrechnungsarten")), control(QStringLiteral("txtDaten(23)")) });
}

void frmKundenstamm::NachAnzeigen()
{
    db::TableCursor* c = cursor();
    // Has to run first: the heading further down is made from the boxes this call fills.
    const bool gezeigt = GespeicherteAdresseZeigen();
    // The archive password is never shown: a placeholder says there is one.
    const bool passwort = gezeigt && !c->value(QStringLiteral("PWDDokumente")).toString().isEmpty();
    // Both boxes get the same text. Left untouched, they are therefore equal when Pruefen()
    // compares them.
    for (int i : { 28, 29 })
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i))
            ->setText(passwort ? modPartner::kPasswortPlatzhalter : QString());
    // A stored customer already has its number, so the tick would have no meaning.
    if (auto* nummer = control<ui::CheckBox>(QStringLiteral("chkNummer")); nummer && !bolAnlegen())
        nummer->setValue(0);
    // The ticks may differ from those of the customer shown before.
    SperrenNachHaekchen();
    Kopfzeilen();
    PreislistenFuellen();
}

void frmKundenstamm::Kopfzeilen()
{
    // Gives an empty text for a control that does not exist, so a missing box shortens the heading
    // instead of ending the program.
    const auto t = [this](const char* n) {
        auto* b = control<ui::TextBase>(QString::fromLatin1(n));
        return b ? b->text() : QString();
    };
    auto* plz = control<ui::LookupCombo>(QStringLiteral("cmbPLZ"));
    auto* plzLabel = control<QLabel>(QStringLiteral("lblPLZ"));
    // The heading takes over the caption of the postcode label and falls back to "PLZ:" without
    // one. When no record is shown the text is empty, which clears the heading of the previous
    // customer.
    const QString text = zeigtDatensatz() ? modPartner::Kopfzeile(t("txtDaten(2)"), t("txtDaten(3)"), t("txtDaten(4)"),
                             plzLabel ? plzLabel->text() : QStringLiteral("PLZ:"),
                             plz && plz->hasValue() ? plz->value() : QString(), t("txtDaten(5)"))
                                          : QString();
    // Eight labels, lblDaten(100) to lblDaten(107), receive the same text. Numbers without a label
    // are skipped.
    for (int i = 100; i <= 107; ++i)
        if (auto* l = control<QLabel>(ui::controlName(QStringLiteral("lblDaten"), i)))
            l->setText(text);
}

void frmKundenstamm::PreislistenFuellen()
{
    Session& s = session();
    // Fills the two lists on the left from one procedure, once for each kind. The choice depends
    // on the company of the session and not on the customer, so lists already assigned are not
    // filtered out here.
    for (const bool natural : { false, true }) {
        auto* list
            = control<ui::ListView>(natural ? QStringLiteral("lvVerfuegbarNatural") : QStringLiteral("lvVerfuegbarePreislisten"));
        // Without this the rows would pile up, since the method runs again with each record shown.
        list->clearItems();
        // The last argument of addItem() is the row key, the number of the price list as text.
        // checkLine() converts it back to a number.
        for (const db::Row r : s.objConnection->call(QStringLiteral("zrp_AllePreislistenAnzeigen"),
                 { { QStringLiteral("@bolNaturalJN"), natural }, { QStringLiteral("@Mandant"), s.lngMandant } }))
            list->addItem({ r.text(QStringLiteral("PreislisteID")),
                              services::modSprache::FeldText(s, r.value(QStringLiteral("Preisliste")), QString(), QString()),
                              MaintenanceWindow::datumText(r.date(QStringLiteral("GueltigAb"))).left(10),
                              MaintenanceWindow::datumText(r.date(QStringLiteral("GueltigBis"))).left(10) },
                r.text(QStringLiteral("PreislisteID")));
    }
}

int frmKundenstamm::Zuordnungstabelle(bool natural)
{
    // Must agree with the order of w.lineTables in Einstellungen().
    return natural ? 1 : 0;
}

void frmKundenstamm::PreislisteZuordnen(bool natural)
{
    // The details lie in the overrides below: checkLine() can stop the assignment,
    // beforeLineWritten() supplies the values and afterLine() updates the display.
    saveLine(Zuordnungstabelle(natural));
}

void frmKundenstamm::PreislisteEntfernen(bool natural)
{
    const int table = Zuordnungstabelle(natural);
    // Whatever the removal meets before its deletion (the session ended while its message is
    // read) is the removal's failure, as the deletion's own is.
    try {
        // No customer means nothing to remove from; message 23 says so before any line is looked
        // at.
        if (!Kunde()) {
            Meldung(23, ui::Icon::Information);
            return;
        }
        // the assigned list selected on the right; none: nothing happens
        if (!chooseListedLine(table, control<ui::ListView>(settings().lineTables.at(table).listView)->selectedRow()))
            return;
    } catch (const std::exception& e) {
        lineFailed(table, e, false);
        return;
    }
    // Stands outside the try block, so the handler above deals just with the steps before the
    // deletion. It works on the line that chooseListedLine() has picked, which is why that call
    // must come first.
    deleteLine(table);
}

bool frmKundenstamm::checkLine(int table)
{
    // The line needs the key of a customer, so without one the assignment ends here with message
    // 23.
    if (!Kunde()) {
        Meldung(23, ui::Icon::Information);
        return false;
    }
    // the list chosen on the left; none chosen: nothing happens
    auto* list = control<ui::ListView>(
        table == Zuordnungstabelle(true) ? QStringLiteral("lvVerfuegbarNatural") : QStringLiteral("lvVerfuegbarePreislisten"));
    const int row = list->selectedRow();
    // Remembers the choice for beforeLineWritten(), which does not look at the list again. The row
    // is checked against the bounds first, and 0 stands for "none": row key "12" gives 12 and
    // true, no selection gives 0 and false.
    m_zuzuordnen = row >= 0 && row < list->rowCount() ? qint32(list->key(row).toLongLong()) : 0;
    return m_zuzuordnen != 0;
}

void frmKundenstamm::beforeLineWritten(db::UnitOfWork& unit, int /*table*/, const QVariantList& head, LineRequest& line)
{
    // A new assignment, whichever line was chosen on the right; a list assigned already keeps
    // its place.
    line.asRead = {};
    // The positions follow keyFromHead in Zuordnungen(): 0 is the company, 1 the customer.
    const qint32 mandant = qint32(head.value(0).toLongLong());
    const qint32 kunde = qint32(head.value(1).toLongLong());
    // The priority is worked out through the same unit of work that writes the line. m_zuzuordnen
    // was set by checkLine() and is not 0 here.
    line.values = { { QStringLiteral("PreislisteID"), m_zuzuordnen },
        { QStringLiteral("Prioritaet"), modKundenpreislisten::PrioritaetBeimZuordnen(unit, mandant, kunde, m_zuzuordnen) } };
}

void frmKundenstamm::lineRemoved(db::UnitOfWork& unit, int table, const QVariantList& head, const QVariantList& /*key*/)
{
    Session& s = session();
    // Closes the gap left by the removed line, for its own kind of list alone, since the two kinds
    // are ranked separately. It uses the unit of work of the removal, so both changes belong
    // together. The user name is converted to its database form before it is passed.
    modKundenpreislisten::Nachruecken(unit, qint32(head.value(0).toLongLong()), qint32(head.value(1).toLongLong()),
        table == Zuordnungstabelle(true), services::modSprache::TextZuDatenbank(s, s.strAnwender));
}

void frmKundenstamm::afterLine(int table, const QVariantList& /*key*/, bool /*deleted*/)
{
    // both kinds are shown afresh, as they are now
    fillLines(table == Zuordnungstabelle(true) ? Zuordnungstabelle(false) : Zuordnungstabelle(true));
}

Besitzer frmKundenstamm::AlsBesitzer(const QString& art) const
{
    // Company, key and kind of owner, in the order the opened window expects. The kind is empty
    // except for bank accounts.
    return { session().lngMandant, GezeigterSchluessel(), art };
}

void frmKundenstamm::AnsprechpartnerHinzufuegen()
{
    // True asks for a new record, so no row key is passed. The next three methods work in the same
    // way with other windows.
    Oeffnen(QStringLiteral("frmAnsprechpartnerKunde"), true, AlsBesitzer());
}

void frmKundenstamm::LieferadresseHinzufuegen()
{
    Oeffnen(QStringLiteral("frmKundenLieferadressen"), true, AlsBesitzer());
}

void frmKundenstamm::KontoHinzufuegen()
{
    // The bank window needs the letter to know that the owner is a customer.
    Oeffnen(QStringLiteral("frmFirmenstammBanken"), true, AlsBesitzer(QStringLiteral("K")));
}

void frmKundenstamm::ArtikelHinzufuegen()
{
    Oeffnen(kKundenartikel, true, AlsBesitzer());
}

QList<QWidget*> frmKundenstamm::Pflichtfelder() const
{
    // Starts from an empty list, unlike the prospects window, which extends the one of its base
    // class. A field that is to be required must therefore be entered here by name.
    QList<QWidget*> list;
    // True just for a new customer with chkNummer ticked, when the number is not typed.
    const bool automatisch = bolAnlegen() && control<ui::CheckBox>(QStringLiteral("chkNummer"))->value() == 1;
    // Leaves out names without a control, so the list holds no null pointers.
    const auto add = [&](const QString& n) {
        if (QWidget* w = control(n))
            list.append(w);
    };
    if (!automatisch)
        add(QStringLiteral("txtDaten(0)"));
    for (const char* n :
        { "txtDaten(2)", "txtDaten(3)", "txtDaten(4)", "txtDaten(5)", "txtDaten(7)", "cmbLaender", "cmbPLZ", "cmbZahlungsarten",
            "cmbAnreden", "cmbZahlungsbedingungen", "txtDaten(17)", "txtDaten(18)", "txtDaten(19)", "txtDaten(20)" })
        add(QString::fromLatin1(n));
    // The debtor boxes copy the typed key. With automatic numbering there is nothing to copy yet,
    // so they are not demanded either.
    if (!automatisch) {
        add(QStringLiteral("txtDaten(21)"));
        add(QStringLiteral("txtDaten(22)"));
    }
    if (control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->value() == 1)
        add(QStringLiteral("cmbErloeskonto"));
    // The same two fields that SperrenNachHaekchen() releases with this tick.
    if (control<ui::CheckBox>(QStringLiteral("chkSammelRechnungJN"))->value() == 1) {
        add(QStringLiteral("cmbSammelrechnungsarten"));
        add(QStringLiteral("txtDaten(23)"));
    }
    return list;
}

bool frmKundenstamm::PasswortVerlassen(int index)
{
    // The last argument tells whether the first box, 28, or the second, 29, was left.
    return PasswoerterPruefen(QStringLiteral("txtDaten(28)"), QStringLiteral("txtDaten(29)"), index == 28);
}

bool frmKundenstamm::Pruefen(bool neu)
{
    auto* schluessel = control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
    // A new customer whose key box is open needs a usable typed key. A locked box is not examined,
    // nor is the key of a stored customer.
    if (neu && !schluessel->isLocked() && !GetippterSchluessel())
        return false;
    auto* p = control<ui::TextBox>(QStringLiteral("txtDaten(28)"));
    auto* w = control<ui::TextBox>(QStringLiteral("txtDaten(29)"));
    // Once the second box has text it must equal the first: "abc" and "abd" bring message 104 and
    // stop the save.
    if (!w->text().isEmpty() && p->text() != w->text()) {
        Meldung(104, ui::Icon::Warning);
        return false;
    }
    return true;
}

void frmKundenstamm::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool neu)
{
    // the number the key box showed when the person saved
    modPartner::DebitorenSetzen(
        row, QStringLiteral("KundenID"), control<ui::TextBase>(QStringLiteral("txtDaten(0)"))->text(), neu);
    // Read before the column is overwritten below. The box may still hold the placeholder from
    // NachAnzeigen() instead of a password, so the stored value is handed over along with the
    // text. A new row has none and passes an empty value.
    const QVariant gespeichert = neu ? QVariant() : row.value(QStringLiteral("PWDDokumente"));
    row.setValue(QStringLiteral("PWDDokumente"),
        modPartner::PasswortSpeichern(session(), control<ui::TextBox>(QStringLiteral("txtDaten(28)"))->text(), gespeichert));
}

QString frmKundenstamm::DokumentationsText() const
{
    return TabBeschriftung();
}

} // namespace tarvik::partners
