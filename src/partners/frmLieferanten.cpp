/*
 * Keeps the master record of one supplier: it binds the boxes to columns, builds the tab pages,
 * and reacts to typing, clicks and the steps of opening, showing and saving. The static settings
 * name the controls and the constructor creates them under the same names, so the two must stay in
 * step. Two flags per creditor box record whether it was typed by hand; they decide if it still
 * follows the supplier number. On saving, Pruefen settles a new number first and VorSpeichern then
 * fills what was left empty in the row. Contact, account and article windows receive the shown
 * supplier's number as their owner.
 */
#include "partners/frmLieferanten.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "partners/common/AdressTeile.h"
#include "partners/common/Aufbau.h"
#include "partners/common/modPartner.h"
#include "partners/modLieferanten.h"
#include "services/frame/Fields.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarvik::partners {

using namespace services::frame;
using S = Storage;
using E = Empty;

namespace {

// One name serves the add button, the double click in the article list, and the test in
// NachTabelleOeffnen that enables the button.
const QString kArtikelfenster = QStringLiteral("frmLieferantenartikelstamm");

// Places a head line label whose index is 100 plus the given number, so Kopf(r, 2) makes
// lblDaten(102). NachAnzeigen writes the labels 100 to 104; a page with a higher number would need
// that loop extended, or its head line would stay without text.
void Kopf(Raster& r, int index)
{
    r.kopf(QStringLiteral("lblDaten"), 100 + index);
}

} // namespace

// Describes the window as data: key, bound fields and child lists. It is static and touches no
// control, so a misspelt control name here is not noticed by the compiler.
WindowSettings frmLieferanten::Einstellungen()
{
    WindowSettings w = PartnerEinstellungen(QStringLiteral("Lieferanten"), QStringLiteral("LieferantID"), QString(),
        KeyBinding::Mode::Typed, 2, QStringLiteral("Fehler beim Speichern des Lieferantenstamm"));
    // The number is typed and held as text, so it can arrive with leading zeros. Pruefen rewrites
    // it as a plain number for a new supplier, and Besitzerschluessel does the same before handing
    // it to other windows.
    w.key.text = true;
    w.listsStoredOnClose = { QStringLiteral("lvArtikel"), QStringLiteral("lvAnsprechpartner"), QStringLiteral("lv") };
    w.searchKey = QStringLiteral("Lieferanten");
    w.tabControl = QStringLiteral("tabLieferanten");
    // The control names follow the pattern name(index): txtDaten(7) is the box that a page builds
    // with r.text(7, ...) or a shared builder. Renumbering a box means changing its binding, its
    // page and the code that looks it up by name.
    w.fields << field::binding(QStringLiteral("cmbBrancheID"), QStringLiteral("BrancheID"), S::Lookup);
    w.fields << AdressFelder();
    w.fields << QList<FieldBinding> {
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("Postfach"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(7)"), QStringLiteral("Telefon1"), S::Text, E::EmptyText).required(),
        field::binding(QStringLiteral("txtDaten(8)"), QStringLiteral("Telefon2"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(9)"), QStringLiteral("Telefax1"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(10)"), QStringLiteral("Telefax2"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(11)"), QStringLiteral("Email"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(12)"), QStringLiteral("Internet"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(30)"), QStringLiteral("ReferenzID")),
        field::binding(QStringLiteral("cmbLieferantenarten"), QStringLiteral("LieferantartID"), S::Lookup),
        field::binding(QStringLiteral("cmbVersandarten"), QStringLiteral("VersandartID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbBestellarten"), QStringLiteral("BestellartID"), S::Lookup),
        field::binding(QStringLiteral("cmbSprache"), QStringLiteral("SpracheID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbWahrung"), QStringLiteral("WaehrungsID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbTourSpeditionen"), QStringLiteral("TourSpeditionID"), S::Lookup),
        field::binding(QStringLiteral("chkUmsatzsteuerJN"), QStringLiteral("UmsatzSteuerJN"), S::Flag),
        field::binding(QStringLiteral("txtDaten(14)"), QStringLiteral("UStNr"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(15)"), QStringLiteral("MindestBestellwert"), S::Number).numberChecked(),
        field::binding(QStringLiteral("cmbZahlungsarten"), QStringLiteral("ZahlungsartID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbZahlungsbedingungen"), QStringLiteral("ZahlungsbedingungID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbLieferbedingungen"), QStringLiteral("LieferbedingungID"), S::Lookup).required(),
        field::binding(QStringLiteral("txtDaten(16)"), QStringLiteral("Lieferanteninfo"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(17)"), QStringLiteral("AnzahlBestellung"), S::Integer).required().numberChecked(),
        field::binding(QStringLiteral("txtDaten(23)"), QStringLiteral("DokumentenCode"), S::PlainText),
        field::binding(QStringLiteral("chkFibuUebergabeJN"), QStringLiteral("UebergabeFibuJN"), S::Flag),
        field::binding(QStringLiteral("txtDaten(18)"), QStringLiteral("KreditorFibu"), S::PlainText),
        field::binding(QStringLiteral("txtDaten(19)"), QStringLiteral("RechnungsKreditor"), S::PlainText),
        field::binding(QStringLiteral("txtDaten(20)"), QStringLiteral("UnsereKundenID")),
        field::binding(QStringLiteral("cmbEinkaufskonto"), QStringLiteral("EinkaufskontoID"), S::Lookup),
        field::binding(QStringLiteral("cmbErloeskonto"), QStringLiteral("ErloeskontoID"), S::Lookup),
        field::binding(QStringLiteral("optABC"), QStringLiteral("ABCKey"), S::Option, E::Zero),
        field::binding(QStringLiteral("txtDaten(21)"), QStringLiteral("Bemerkungen"), S::Text, E::EmptyText).fixedInEdit(),
        field::binding(QStringLiteral("txtDaten(22)"), QStringLiteral("Entfernung"), S::PlainText, E::EmptyText).numberChecked(),
    };
    // Headings are shown to the person and are therefore read as UTF-8, while the column names are
    // plain identifiers for which Latin-1 is enough.
    const auto C = [](const char* h, int tw, const char* col) {
        return ChildList::Column { QString::fromUtf8(h), tw, QString::fromLatin1(col) };
    };
    // the price as an amount, followed by its currency
    ChildList::Column preis = C("Preis", 1400, "Preis");
    // A price that can't be read as a decimal leaves the amount empty, and trimming removes the
    // blank that is then left over. With 12.345 and EUR the cell shows 12,35 EUR; without a price
    // it shows EUR; without a currency it shows 12,35.
    preis.text = [](const db::Row& r) -> QString {
        const std::optional<Decimal> p = Decimal::fromVariant(r.value(QStringLiteral("Preis")));
        const QString betrag = p ? p->toString(Notation::German, 2, Rounding::HalfAwayFromZero, true) : QString();
        return QString(betrag + QLatin1Char(' ') + r.text(QStringLiteral("Waehrung"))).trimmed();
    };
    // The supplier's key is a text of digits; its accounts keep it as a number.
    ChildList banken = PartnerListe(QStringLiteral("lv"), QStringLiteral("zrp_BankenAnzeigen"), QStringLiteral("@ID"),
        QStringLiteral("LieferantID"),
        { C("BLZID", 800, "BankID"), C("IBAN", 2800, "IBAN"), C("Bankname", 2200, "BankName"), C("Inhaber", 2000, "Kontoinhaber"),
            C("BIC", 1400, "BIC"), GesperrtSpalte(QStringLiteral("Sperre"), 700) },
        QStringLiteral("BankID"));
    // The account list is narrowed by this letter as well as by the owner. The same L goes to
    // frmFirmenstammBanken from the button and the double click below; if they differed, the
    // window and the list would no longer speak of the same kind of owner.
    banken.fixedParameters = { { QStringLiteral("@Art"), QStringLiteral("L") } };
    // The list names must equal those of the list views the constructor creates: lvArtikel,
    // lvAnsprechpartner and lv.
    w.childLists = {
        PartnerListe(QStringLiteral("lvArtikel"), QStringLiteral("zrp_ArtikelstammLieferant"), QStringLiteral("@LieferantID"),
            QStringLiteral("LieferantID"),
            { C("Artikel-Nr.", 1500, "ArtikelNr"), C("Artikel.-Nr (Lieferant)", 1800, "ArtikelNrLieferant"),
                C("Lieferantenbez. (Kurz)", 2500, "ArtikelbezkurzLieferant"), C("Minbestellmenge", 1300, "Minbestellmenge"),
                C("Maxbestellmenge", 1300, "Maxbestellmenge"), preis, GesperrtSpalte(QStringLiteral("Gesperrt"), 900) },
            QStringLiteral("ArtikelNrLieferant")),
        PartnerListe(QStringLiteral("lvAnsprechpartner"), QStringLiteral("zrp_LieferantenAnsprechpartnerAnzeigen"),
            QStringLiteral("@LieferantID"), QStringLiteral("LieferantID"),
            { C("A-Nr", 800, "AnsprechpartnerID"), C("Name", 2200, "Name1"), C("Namenszusatz", 2000, "Namenszusatz"),
                C("Telefon", 1500, "Telefon"), C("Telefax", 1500, "Telefax"), GesperrtSpalte(QStringLiteral("Gesperrt"), 900) },
            QStringLiteral("AnsprechpartnerID")),
        banken,
    };
    return w;
}

// Builds the pages first and connects the signals afterwards, because the connections look the
// controls up by name and need them to exist.
frmLieferanten::frmLieferanten(const WindowContext& context)
    : PartnerFenster(QStringLiteral("frmLieferanten"), context)
{
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("tabLieferanten"));
    setSettings(Einstellungen());
    addTabPage(new Seite(QStringLiteral("tabLieferant"), QStringLiteral("Lieferant"), [](Raster& r) {
        r.text(0, QStringLiteral("Lieferant:"), 10);
        r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"), 1);
        r.combo(QStringLiteral("cmbAnreden"), QStringLiteral("Anrede:"));
        r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
        r.combo(QStringLiteral("cmbBrancheID"), QStringLiteral("Branche:"));
        r.combo(QStringLiteral("cmbLieferantengruppen"), QStringLiteral("Lieferantengruppe:"), 1);
        AdresseAufbauen(r);
        KontaktAufbauen(r, 30, 100);
    }));
    addTabPage(new Seite(QStringLiteral("tabKonditionen1"), QStringLiteral("Konditionen 1"), [](Raster& r) {
        Kopf(r, 0);
        r.combo(QStringLiteral("cmbLieferantenarten"), QStringLiteral("Lieferantenart:"));
        r.combo(QStringLiteral("cmbVersandarten"), QStringLiteral("Versandart:"), 1);
        r.combo(QStringLiteral("cmbBestellarten"), QStringLiteral("Bestellart:"));
        r.combo(QStringLiteral("cmbTourSpeditionen"), QStringLiteral("Tour / Spedition:"), 1);
        r.combo(QStringLiteral("cmbSprache"), QStringLiteral("Sprache:"));
        r.combo(QStringLiteral("cmbWahrung"), QStringLiteral("Währung:"), 1);
        r.combo(QStringLiteral("cmbZahlungsarten"), QStringLiteral("Zahlungsart:"));
        r.combo(QStringLiteral("cmbZahlungsbedingungen"), QStringLiteral("Zahlungsbedingung:"), 1);
        r.combo(QStringLiteral("cmbLieferbedingungen"), QStringLiteral("Lieferbedingung:"));
        r.combo(QStringLiteral("cmbVerbaende"), QStringLiteral("Verband:"), 1);
        r.check(QStringLiteral("chkUmsatzsteuerJN"), QStringLiteral("USt.-Pflicht"));
        r.text(14, QStringLiteral("USt-Nummer:"), 50, 1);
        r.text(15, QStringLiteral("min. Bestellwert:"), 15)->setFormat(ui::TextFormat::Currency);
        r.text(16, QStringLiteral("Lieferanteninfo:"), 150, 1)->setMultiLine(true);
    }));
    addTabPage(new Seite(QStringLiteral("tabKonditionen2"), QStringLiteral("Konditionen 2"), [](Raster& r) {
        Kopf(r, 1);
        r.text(20, QStringLiteral("Unsere Kd-Nr. beim Lieferanten"), 50);
        r.check(QStringLiteral("chkFibuUebergabeJN"), QStringLiteral("Fibu (J/N)"), 1);
        r.text(17, QStringLiteral("Bestellung:"), 2);
        r.text(18, QStringLiteral("Kreditor:"), 50, 1);
        r.text(23, QStringLiteral("Matchcode"), 50);
        r.text(19, QStringLiteral("Rechnungs-Kreditor:"), 50, 1);
        r.text(24, QStringLiteral("Passwort"), 50)->lineEdit()->setEchoMode(QLineEdit::Password);
        r.combo(QStringLiteral("cmbEinkaufskonto"), QStringLiteral("Einkaufskonto:"), 1);
        r.text(25, QStringLiteral("Passwort wiederholen"), 50)->lineEdit()->setEchoMode(QLineEdit::Password);
        r.combo(QStringLiteral("cmbErloeskonto"), QStringLiteral("Erlöskonto:"), 1);
        r.text(22, QStringLiteral("Km (pauschal)"), 10);
        // The three buttons share the name optABC and carry the indexes 0, 1 and 2, labelled A, B
        // and C by adding the index to the letter A. The field ABCKey is bound to the group, so
        // changing the order would change what stored values mean.
        auto* abc = ui::makeControl<ui::Frame>(r.parent(), QStringLiteral("fraABC"));
        abc->setTitle(QStringLiteral("ABC-Schlüssel"));
        auto* al = new QHBoxLayout(abc);
        for (int i = 0; i < 3; ++i) {
            auto* o = ui::makeControl<ui::OptionButton>(abc, QStringLiteral("optABC"), i);
            o->setText(QString(QChar(u'A' + i)));
            al->addWidget(o);
        }
        r.breit(abc);
    }));
    addTabPage(new Seite(QStringLiteral("tabLieferantenartikel"), QStringLiteral("Lieferantenartikel"), [](Raster& r) {
        Kopf(r, 2);
        r.breit(ui::makeControl<ui::ListView>(r.parent(), QStringLiteral("lvArtikel")), 8);
        // Despite the prefix cmb, this control and cmbAnsprechpartner are push buttons and must be
        // looked up as ui::CommandButton, not as a combo box.
        r.button(QStringLiteral("cmbLieferantartikel"), QStringLiteral("Artikel hinzufügen"));
    }));
    addTabPage(new Seite(QStringLiteral("tabAnsprechpartner"), QStringLiteral("Ansprechpartner"), [](Raster& r) {
        Kopf(r, 3);
        r.breit(ui::makeControl<ui::ListView>(r.parent(), QStringLiteral("lvAnsprechpartner")), 8);
        r.button(QStringLiteral("cmbAnsprechpartner"), QStringLiteral("Ansprechp. hinzufügen"));
    }));
    addTabPage(new Seite(QStringLiteral("tabBemerkung"), QStringLiteral("Bemerkung"), [](Raster& r) {
        Kopf(r, 4);
        auto* box = ui::makeControl<ui::TextBox>(r.parent(), QStringLiteral("txtDaten"), 21);
        box->setMultiLine(true);
        box->setMinimumHeight(200);
        r.breit(box, 6);
    }));
    addTabPage(new Seite(QStringLiteral("tabBank"), QStringLiteral("Bank"), [](Raster& r) {
        r.breit(ui::makeControl<ui::ListView>(r.parent(), QStringLiteral("lv")), 6);
        r.text(30, QStringLiteral("Referenz-ID"), 50)
            ->setToolTip(QStringLiteral("Die SEPA-Gläubiger-ID erhalten Sie von Ihrer Bank"));
        r.button(QStringLiteral("cmdKonto"), QStringLiteral("Konten"), 1);
    }));
    Anordnen(tabs);

    // The shared address part is told by name which boxes of this window it works on; 11 and 12
    // are the ones bound to Email and Internet.
    setAdressTeile(new AdressTeile(*this,
        { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(4)"), { QStringLiteral("txtDaten(11)") },
            { QStringLiteral("txtDaten(12)") }, {} }));
    // the minimum order value, the copies of the purchase order and the distance are checked as
    // they are typed
    ZahlenBeimTippenPruefen({ QStringLiteral("txtDaten(15)"), QStringLiteral("txtDaten(17)"), QStringLiteral("txtDaten(22)") });
    // Creditor and invoice creditor follow the key until they are typed over for this supplier: a
    // creditor typed by hand stays, also when the save writes the key as its number ("0303" as
    // "303"). Whatever the boxes got from a row shown or saved belongs to that supplier: the
    // next one typed in create mode starts following its own key again (KreditorenFolgen).
    for (int i = 0; i < 2; ++i)
        connect(control<ui::TextBase>(ui::controlName(QStringLiteral("txtDaten"), 18 + i)), &ui::TextBase::textChanged, this,
            [this, i](const QString& text) {
                // A change counts as typed by hand unless the key handler below made it. Emptying
                // the box takes the mark away again, so a cleared creditor resumes following the
                // number at its next change.
                if (!m_kreditorSetzen)
                    m_kreditorGetippt[size_t(i)] = !text.isEmpty();
            });
    // Copies the number into both creditor boxes at each change, leaving out a box marked as
    // typed. If 900 was typed as creditor, the key 303 reaches the invoice creditor alone.
    connect(
        control<ui::TextBox>(QStringLiteral("txtDaten(0)")), &ui::TextBase::textChanged, this, [this](const QString& schluessel) {
            for (int i = 0; i < 2; ++i) {
                if (m_kreditorGetippt[size_t(i)])
                    continue;
                // Without this flag the copied text would itself count as typed: for the key 303
                // the first digit would mark the box, and the creditor would stop at 3. It has to
                // be set before setText and cleared after it, as the signal arrives during the
                // call.
                m_kreditorSetzen = true;
                control<ui::TextBase>(ui::controlName(QStringLiteral("txtDaten"), 18 + i))->setText(schluessel);
                m_kreditorSetzen = false;
            }
        });
    // The signal clicked comes from the person's action and not from setChecked, so filling the
    // boxes from a row doesn't pass here. NachTabelleOeffnen and NachAnzeigen therefore call
    // SperrenNachHaekchen themselves.
    for (const char* n : { "chkFibuUebergabeJN", "chkUmsatzsteuerJN" })
        connect(
            control<ui::CheckBox>(QString::fromLatin1(n)), &QAbstractButton::clicked, this, [this]() { SperrenNachHaekchen(); });
    // Leaving either password box checks the pair; the last argument is true when the first one
    // was left.
    for (int i : { 24, 25 })
        connect(control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i)), &ui::TextBase::focusOut, this,
            [this, i]() { PasswoerterPruefen(QStringLiteral("txtDaten(24)"), QStringLiteral("txtDaten(25)"), i == 24); });
    // Connects a button to the window that adds a record for the supplier. The window name and
    // letter are captured by value because the parameters are gone when the click comes.
    const auto knopf = [this](const char* name, const QString& fenster, const QString& art) {
        connect(control<ui::CommandButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, [this, fenster, art]() {
            // The owner is asked for at the click and not while connecting, since the same window
            // shows different suppliers one after another.
            Oeffnen(fenster, true, { session().lngMandant, Besitzerschluessel(), art });
        });
    };
    knopf("cmbAnsprechpartner", QStringLiteral("frmAnsprechpartnerLieferant"), {});
    knopf("cmdKonto", QStringLiteral("frmFirmenstammBanken"), QStringLiteral("L"));
    knopf("cmbLieferantartikel", kArtikelfenster, {});
    // The counterpart for existing records: it passes false instead of true and adds the key of
    // the row that was double-clicked.
    const auto doppelklick = [this](const char* lv, const QString& fenster, const QString& art) {
        auto* list = control<ui::ListView>(QString::fromLatin1(lv));
        connect(list, &ui::ListView::rowDoubleClicked, this, [this, list, fenster, art](int row) {
            // The row must lie within the list before its key is read; a negative number or one
            // past the end opens nothing.
            if (row >= 0 && row < list->rowCount())
                Oeffnen(fenster, false, { session().lngMandant, Besitzerschluessel(), art }, list->key(row));
        });
    };
    doppelklick("lvAnsprechpartner", QStringLiteral("frmAnsprechpartnerLieferant"), {});
    doppelklick("lv", QStringLiteral("frmFirmenstammBanken"), QStringLiteral("L"));
    doppelklick("lvArtikel", kArtikelfenster, {});
}

// Returns the shown supplier's number in plain form, so a key shown as 0303 is handed on as 303.
// With no supplier shown, or a key that doesn't read as a number, the result is an invalid
// QVariant, which callers have to expect.
QVariant frmLieferanten::Besitzerschluessel() const
{
    const QVariant key = GezeigterSchluessel();
    if (!key.isValid())
        return key;
    const std::optional<qint32> n = modPartner::SchluesselLesen(key.toString());
    // The key as the supplier's rows keep it (a text of digits): contacts and articles compare
    // it with their text column, the accounts with their number column.
    return n ? QVariant(QString::number(*n)) : QVariant();
}

void frmLieferanten::KomboboxenFuellen(bool bolAnlegen)
{
    KomboboxenNeuFuellen(bolAnlegen,
        { { "Branchen", "zrp_Branchen" }, { "Laender", "zrp_Laender" }, { "Währung", "zrp_Waehrung" },
            { "Einkaufskonto", "zrp_Einkaufskonto" }, { "Erloeskonto", "zrp_Erloeskonto" },
            { "Lieferantenarten", "zrp_Lieferantenarten" }, { "Versandarten", "zrp_Versandarten" },
            { "Bestellarten", "zrp_Bestellarten" }, { "Zahlungsbedingungen", "zrp_Zahlungsbedingungen" },
            { "Zahlungsarten", "zrp_Zahlungsarten" }, { "Verbaende", "zrp_Verbaende" },
            { "Lieferantengruppen", "zrp_Lieferantengruppen" }, { "Lieferbedingungen", "zrp_Lieferbedingungen" },
            { "Sprache", "zrp_Sprache" }, { "TourSpeditionen", "zrp_TourSpeditionen" } });
    // The salutations need their own call because it passes a further value, Einkauf, for which
    // the pairs above have no place.
    Kombobox2NeuFuellen("cmbAnreden", "zrp_Anreden", "Einkauf");
}

// Sets the starting state once the table is open. The creditor marks are dropped in both modes,
// while the defaults apply in create mode alone: option A, and one copy of the purchase order, a
// field that must not stay empty.
void frmLieferanten::NachTabelleOeffnen(bool bolAnlegen)
{
    KreditorenFolgen();
    if (bolAnlegen) {
        adressTeile()->PostleitzahlenFuellen();
        ui::setCheckedOption(this, QStringLiteral("optABC"), 0);
        control<ui::TextBox>(QStringLiteral("txtDaten(17)"))->setText(QStringLiteral("1"));
    }
    // Adding an article makes sense only where its window exists, so the button is disabled
    // otherwise.
    control<ui::CommandButton>(QStringLiteral("cmbLieferantartikel"))->setEnabled(FensterVorhanden(kArtikelfenster));
    SperrenNachHaekchen();
}

// Locks fields that have no use without their check box: the purchase and revenue accounts without
// the bookkeeping tick, the VAT number without the VAT tick. The creditor boxes stay out of this,
// since they keep following the number either way.
void frmLieferanten::SperrenNachHaekchen()
{
    const bool fibu = control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->value() == 1;
    const bool ust = control<ui::CheckBox>(QStringLiteral("chkUmsatzsteuerJN"))->value() == 1;
    services::modPflichtfelder::FelderSperren(
        !fibu, { control(QStringLiteral("cmbEinkaufskonto")), control(QStringLiteral("cmbErloeskonto")) });
    services::modPflichtfelder::FelderSperren(!ust, { control(QStringLiteral("txtDaten(14)")) });
}

// Clears both marks but leaves the text in the boxes as it is; the effect shows at the next change
// of the number.
void frmLieferanten::KreditorenFolgen()
{
    m_kreditorGetippt = { false, false };
}

void frmLieferanten::NachAnzeigen()
{
    // Filling the boxes from a row raised textChanged and marked them as typed. After showing
    // supplier 303 a new one with the number 410 would otherwise keep creditors that don't follow
    // it.
    KreditorenFolgen();
    const bool gezeigt = GespeicherteAdresseZeigen();
    // The password boxes are emptied so that text typed for one supplier doesn't stay when the
    // next is shown.
    for (int i : { 24, 25 })
        control<ui::TextBox>(ui::controlName(QStringLiteral("txtDaten"), i))->setText(QString());
    SperrenNachHaekchen();
    const auto t = [this](const char* n) { return control<ui::TextBase>(QString::fromLatin1(n))->text(); };
    auto* plz = control<ui::LookupCombo>(QStringLiteral("cmbPLZ"));
    auto* plzLabel = control<QLabel>(QStringLiteral("lblPLZ"));
    // The head line is put together from the boxes, with an empty postcode when none is chosen. If
    // no address was shown, the text is empty, which also wipes the previous supplier's head line
    // from the labels.
    const QString text = gezeigt
        ? modPartner::Kopfzeile(t("txtDaten(2)"), t("txtDaten(3)"), t("txtDaten(4)"),
            plzLabel ? plzLabel->text() : QStringLiteral("PLZ:"), plz->hasValue() ? plz->value() : QString(), t("txtDaten(5)"))
        : QString();
    for (int i = 100; i <= 104; ++i)
        if (auto* l = control<QLabel>(ui::controlName(QStringLiteral("lblDaten"), i)))
            l->setText(text);
}

// Builds the list anew at each call because it depends on the bookkeeping tick: with it, both
// creditors and both accounts are required too, the same accounts that SperrenNachHaekchen
// unlocks.
QList<QWidget*> frmLieferanten::Pflichtfelder() const
{
    QList<QWidget*> list;
    for (const char* n : { "txtDaten(0)", "txtDaten(2)", "txtDaten(3)", "txtDaten(4)", "txtDaten(5)", "cmbAnreden", "txtDaten(7)",
             "cmbSprache", "cmbLaender", "cmbPLZ", "cmbVersandarten", "cmbZahlungsarten", "cmbWahrung", "cmbZahlungsbedingungen",
             "cmbLieferbedingungen", "txtDaten(17)" })
        list.append(control(QString::fromLatin1(n)));
    if (control<ui::CheckBox>(QStringLiteral("chkFibuUebergabeJN"))->value() == 1)
        for (const char* n : { "txtDaten(18)", "txtDaten(19)", "cmbEinkaufskonto", "cmbErloeskonto" })
            list.append(control(QString::fromLatin1(n)));
    // A name for which no control was found gives a null pointer; those are taken out so that
    // callers can use the entries directly.
    list.removeAll(nullptr);
    return list;
}

// Decides whether the record may be saved. An existing supplier passes at once, as its number is
// already in use by itself; a new one needs a readable number that is still free.
bool frmLieferanten::Pruefen(bool neu)
{
    if (!neu)
        return true;
    auto* schluessel = control<ui::TextBox>(QStringLiteral("txtDaten(0)"));
    const std::optional<qint32> n = GetippterSchluessel();
    if (!n)
        return false;
    // Contacts, accounts and orders find the supplier by this number: it must be new.
    Session& s = session();
    // Both the number and the text as typed are passed, so this has to happen before the box is
    // rewritten below.
    if (modLieferanten::NummerVergeben(*s.objConnection, s.lngMandant, *n, schluessel->text())) {
        Meldung(21, ui::Icon::Critical);
        schluessel->setFocus();
        return false;
    }
    // Stores the plain form, so 0303 is saved as 303 and matches what Besitzerschluessel gives to
    // contacts and accounts. Changing the text also runs the key handler, so creditors that still
    // follow become 303 as well.
    schluessel->setText(QString::number(*n));
    return true;
}

// Runs for new and existing suppliers alike. A creditor left empty or holding just blanks takes
// the supplier's key, read from the row and not from the box, so the key must already be in the
// row at this point.
void frmLieferanten::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool /*neu*/)
{
    const QString key = row.value(QStringLiteral("LieferantID")).toString();
    for (const char* c : { "KreditorFibu", "RechnungsKreditor" })
        if (row.value(QString::fromLatin1(c)).toString().trimmed().isEmpty())
            row.setValue(QString::fromLatin1(c), key);
    // An empty number of copies or document code is written as 1; a value already there is kept,
    // even 0.
    for (const char* c : { "AnzahlBestellung", "DokumentenCode" })
        if (row.value(QString::fromLatin1(c)).toString().trimmed().isEmpty())
            row.setValue(QString::fromLatin1(c), QStringLiteral("1"));
}

QString frmLieferanten::DokumentationsText() const
{
    return TabBeschriftung();
}

} // namespace tarvik::partners
