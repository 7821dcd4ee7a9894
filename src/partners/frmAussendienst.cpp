/*
 * Builds the window for representatives and their commission scale, and adds the scale's own rules
 * to the saving done by the base class. Einstellungen binds control names to columns, and the
 * constructor creates controls under the same names, so the two must change together. A scale step
 * goes from the boxes through StaffelHinzufuegen to saveLine; checkLine can refuse it, and
 * beforeLineWritten completes it in the save's unit of work. Mandant, representative, customer and
 * starting amount identify a step, and the code reads them by position from lists whose order
 * Einstellungen sets.
 */
#include "partners/frmAussendienst.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "partners/common/AdressTeile.h"
#include "partners/common/Anschrift.h"
#include "partners/common/Aufbau.h"
#include "partners/common/modPartner.h"
#include "partners/modAussendienst.h"
#include "services/frame/Fields.h"
#include "services/lookup/LookupKeys.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QDateTime>
#include <QHBoxLayout>

namespace tarvik::partners {

using namespace services::frame;
using S = Storage;
using E = Empty;

namespace {

// The index counts from 0 and follows the order of the addTabPage calls in the constructor, where
// the scale is the second page. Reordering the pages means changing this number too.
constexpr int kTabStaffelung = 1; // the tab of the scale

} // namespace

WindowSettings frmAussendienst::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Aussendienst");
    w.key = { QStringLiteral("AussendienstID"), QStringLiteral("txtDaten(0)"), QStringLiteral("Ausd"),
        KeyBinding::Mode::NumberRange };
    w.editKind = 36;
    w.speichern = Stammdatenfehler(QStringLiteral("Fehler beim Speichern des Aussendienst"));
    w.tabControl = QStringLiteral("tabAussendienst");
    w.listsStoredOnClose = { QStringLiteral("lvUebersicht") };
    w.fields = {
        field::binding(QStringLiteral("cmbSprache"), QStringLiteral("SpracheID"), S::Lookup).required(),
        field::binding(QStringLiteral("cmbGebiete"), QStringLiteral("GebietID"), S::Lookup),
    };
    // "Vorname" is the column behind the second address line; the constructor gives the same line
    // its caption through zweiteZeile, so both places have to agree.
    w.fields << AdressFelder(QStringLiteral("Vorname"));
    w.fields << QList<FieldBinding> {
        field::binding(QStringLiteral("optArt"), QStringLiteral("Provisionslauf"), S::Option, E::Zero),
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("Durchwahl"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(7)"), QStringLiteral("Telefonprivat"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(8)"), QStringLiteral("Email"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(9)"), QStringLiteral("Emailprivat"), S::Text, E::EmptyText),
        field::binding(QStringLiteral("txtDatum(0)"), QStringLiteral("Geburtsdatum"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDatum(1)"), QStringLiteral("DatumEintritt"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(10)"), QStringLiteral("Bemerkungen"), S::Text, E::EmptyText),
    };

    // The scale: per customer and amount from which it applies, the rate and whether the amount
    // is gross or net; a step is saved or changed (chosen in the list) with "Hinzufügen" and
    // goes with "Löschen".
    LineTable staffel;
    staffel.table = QStringLiteral("Aussendienststaffel");
    staffel.view = QStringLiteral("vw_Aussendienststaffel");
    // The order of these pairs matters: the removal routine and beforeLineWritten take Mandant
    // from position 0 of the head values and the representative from position 1.
    staffel.keyFromHead = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("AussendienstID"), QStringLiteral("AussendienstID") } };
    staffel.key = LineTable::Key::Typed;
    // Customer and starting amount are typed by the user and form the rest of the key, so changing
    // either box names a different step. checkLine and the removal routine read them in this
    // order, customer first.
    staffel.typedKey = { QStringLiteral("KundenID"), QStringLiteral("AbUmsatz") };
    staffel.fields = {
        field::binding(QStringLiteral("cmbKunden"), QStringLiteral("KundenID"), S::Lookup).required(),
        field::binding(QStringLiteral("txtDaten(13)"), QStringLiteral("AbUmsatz"), S::Number).required().numberChecked(),
        field::binding(QStringLiteral("txtDaten(14)"), QStringLiteral("ProvisionsSatz"), S::Number).required().numberChecked(),
        field::binding(QStringLiteral("optBruttoNetto"), QStringLiteral("BruttoJN"), S::Option, E::Zero),
    };
    // the scale keeps its creation columns only (written by modAussendienst)
    staffel.auditColumns = false;
    staffel.listView = QStringLiteral("lvUebersicht");
    // Makes a formatter for an amount column. The returned function keeps its own copy of the
    // column name and the suffix, because it runs long after this method has ended. A value that
    // is no decimal gives an empty cell; 1234.5 gives "1.234,50", and a rate of 2.345 is rounded
    // away from zero to "2,35 %".
    const auto betrag = [](const char* column, const QString& nach) {
        return [c = QString::fromLatin1(column), nach](const db::Row& r) {
            const std::optional<Decimal> d = Decimal::fromVariant(r.value(c));
            return d ? d->toString(Notation::German, 2, Rounding::HalfAwayFromZero, true) + nach : QString();
        };
    };
    const auto kreuz = [](const char* column) {
        return [c = QString::fromLatin1(column)](const db::Row& r) { return r.boolean(c) ? QStringLiteral("X") : QString(); };
    };
    // The gross and net columns are two views of one choice: only BruttoJN is among the saved
    // fields, while NettoJN is just read for display.
    staffel.columns = { { QStringLiteral("Kunden-Nr"), 1400, QStringLiteral("KundenID") },
        { QStringLiteral("Name"), 2800, QStringLiteral("Name1") },
        { QStringLiteral("Ab Umsatz"), 1400, QStringLiteral("AbUmsatz"), betrag("AbUmsatz", QString()) },
        { QStringLiteral("Prov.-Satz"), 1400, QStringLiteral("ProvisionsSatz"), betrag("ProvisionsSatz", QStringLiteral(" %")) },
        { QStringLiteral("Brutto"), 1400, QStringLiteral("BruttoJN"), kreuz("BruttoJN") },
        { QStringLiteral("Netto"), 1400, QStringLiteral("NettoJN"), kreuz("NettoJN") } };
    staffel.tab = kTabStaffelung;
    // "Löschen" removes the step selected in the list through the representatives' routine; any
    // failure, a refusal by the rules included, is its log-book row with the detailed box, and
    // no message after it.
    staffel.deleteButton = QStringLiteral("cmdLoeschen");
    // Only the key values arrive here, head first and then line, each in the order set above. The
    // amount is converted to Decimal because it is part of the key and has to match the stored
    // step; a value that cannot be converted counts as 0.
    staffel.removal = [](db::Database& db, const QVariantList& head, const QVariantList& line) {
        modAussendienst::Entfernen(db, qint32(db::values::integer(head.value(0))), qint32(db::values::integer(head.value(1))),
            qint32(db::values::integer(line.value(0))), Decimal::fromVariant(line.value(1)).value_or(Decimal()));
    };
    staffel.loeschen = { .funktion = QStringLiteral("StaffelEntfernen"),
        .eintrag = QStringLiteral("Fehler beim löschen der Staffel."),
        .details = true,
        .meldungMitLog = services::frame::Fehlerprofil::kKeine,
        .meldungOhneLog = services::frame::Fehlerprofil::kKeine,
        .integritaet = services::frame::Integritaet::AlsFehler };
    staffel.removalWithoutLine = QStringLiteral("Es ist keine Zeile der Liste markiert.");
    staffel.askBeforeDelete = false;
    staffel.confirmSave = true;
    // A step that could not be saved: its own log-book row with the representative's text, then
    // the save's message (3 for a new step, 4 for a change), a refusal by the rules included.
    staffel.speichern
        = { .funktion = QStringLiteral("PositionAnlegenBearbeiten"), .integritaet = services::frame::Integritaet::AlsFehler };
    w.lineTables = { staffel };
    return w;
}

frmAussendienst::frmAussendienst(const WindowContext& context)
    : PartnerFenster(QStringLiteral("frmAussendienst"), context)
{
    auto* tabs = ui::makeControl<ui::TabControl>(this, QStringLiteral("tabAussendienst"));
    setSettings(Einstellungen());
    addTabPage(new Seite(QStringLiteral("tabStammdaten"), QStringLiteral("Stammdaten"), [](Raster& r) {
        // The number is locked because the key comes from a number range and is not typed.
        r.text(0, QStringLiteral("Aussendienst:"), 10)->setLocked(true);
        r.combo(QStringLiteral("cmbMandanten"), QStringLiteral("Mandant:"), 1);
        r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"));
        r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
        AdresseAufbauen(r, { .zweiteZeile = QStringLiteral("Vorname:"), .ortLaenge = 50, .postfach = false });
        r.combo(QStringLiteral("cmbSprache"), QStringLiteral("Sprache:"), 1);
        r.combo(QStringLiteral("cmbGebiete"), QStringLiteral("Gebiet:"));
        r.text(6, QStringLiteral("Telefon 1:"), 50, 1);
        r.text(7, QStringLiteral("Telefon 2:"), 50);
        r.text(8, QStringLiteral("Email:"), 50, 1);
        r.text(9, QStringLiteral("Email (privat):"), 50);
        r.textNamed(QStringLiteral("txtDatum"), 0, QStringLiteral("Geburtsdatum:"), 10, 1)->setFormat(ui::TextFormat::Date);
        r.textNamed(QStringLiteral("txtDatum"), 1, QStringLiteral("Eintrittsdatum:"), 10)->setFormat(ui::TextFormat::Date);
        r.text(10, QStringLiteral("Bemerkungen:"), 254, 1)->setMultiLine(true);
        auto* art = ui::makeControl<ui::Frame>(r.parent(), QStringLiteral("fraProvisionslauf"));
        art->setTitle(QStringLiteral("Beginn der Provisionsberechnung:"));
        auto* al = new QHBoxLayout(art);
        const QStringList texte { QStringLiteral("Bei Auftragslage"), QStringLiteral("Bei Rechnungs-Erstellung"),
            QStringLiteral("Sobald die Rechnung gebucht wird") };
        // The buttons are numbered from 1, so the captions are read at i - 1. The first one starts
        // checked, the same choice NachTabelleOeffnen makes for a new representative.
        for (int i = 1; i <= 3; ++i) {
            auto* o = ui::makeControl<ui::OptionButton>(art, QStringLiteral("optArt"), i);
            o->setText(texte.at(i - 1));
            o->setChecked(i == 1);
            al->addWidget(o);
        }
        r.breit(art);
    }));
    addTabPage(new Seite(QStringLiteral("tabStaffelung"), QStringLiteral("Staffelung"), [](Raster& r) {
        r.breit(ui::makeControl<ui::ListView>(r.parent(), QStringLiteral("lvUebersicht")), 6);
        r.combo(QStringLiteral("cmbKunden"), QStringLiteral("Kunde:"));
        r.text(11, QStringLiteral("Anschrift:"), 0, 1)->setMultiLine(true);
        r.text(13, QStringLiteral("Ab Umsatz:"), 15)->setFormat(ui::TextFormat::Currency);
        r.text(14, QStringLiteral("Provisionssatz in %"), 10, 1);
        auto* bn = ui::makeControl<ui::Frame>(r.parent(), QStringLiteral("fraBruttoNetto"));
        auto* bl = new QHBoxLayout(bn);
        // Here the index counts from 0 so that it fits the bound column BruttoJN: 0 is net, 1 is
        // gross. Swapping the captions without the indexes would turn the meaning of saved steps
        // around.
        for (int i = 0; i < 2; ++i) {
            auto* o = ui::makeControl<ui::OptionButton>(bn, QStringLiteral("optBruttoNetto"), i);
            o->setText(i == 0 ? QStringLiteral("Netto") : QStringLiteral("Brutto"));
            o->setChecked(i == 1);
            bl->addWidget(o);
        }
        r.breit(bn);
        r.button(QStringLiteral("cmdHinzufuegen"), QStringLiteral("Hinzufügen"));
        r.button(QStringLiteral("cmdLoeschen"), QStringLiteral("Löschen"), 1);
    }));
    Anordnen(tabs);
    // This box only shows the address of the customer chosen for the step; KundeGewaehlt fills it
    // and it is not bound to a column of the scale.
    control<ui::TextBox>(QStringLiteral("txtDaten(11)"))->setLocked(true);
    // the amount and the rate of a step are checked as they are typed
    ZahlenBeimTippenPruefen({ QStringLiteral("txtDaten(13)"), QStringLiteral("txtDaten(14)") });
    setAdressTeile(new AdressTeile(*this,
        { QStringLiteral("txtDaten(5)"), QStringLiteral("txtDaten(4)"),
            { QStringLiteral("txtDaten(8)"), QStringLiteral("txtDaten(9)") }, {}, {} }));
    // Only the add button is connected by hand. The delete button is named as deleteButton in the
    // settings, so a second connection here would ask for the same deletion twice. The result is
    // dropped because StaffelHinzufuegen is also written for callers that want it.
    connect(control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen")), &QPushButton::clicked, this,
        [this]() { StaffelHinzufuegen(); });
    connect(control<ui::LookupCombo>(QStringLiteral("cmbKunden")), &ui::LookupCombo::listIndexChanged, this,
        [this](int) { KundeGewaehlt(); });
    // The amount and the rate are shown as "#,##0.00" when they are left.
    for (const char* name : { "txtDaten(13)", "txtDaten(14)" }) {
        auto* box = control<ui::TextBox>(QString::fromLatin1(name));
        // Only a text that BetragLesen accepts is rewritten, for example "1234,5" to "1.234,50".
        // Anything else stays as typed, so the user can correct it and the save's own check still
        // sees it.
        connect(box, &ui::TextBase::focusOut, this, [box] {
            Decimal d;
            if (modAussendienst::BetragLesen(box->text(), d) == modAussendienst::Eingabe::Gut)
                box->setText(d.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true));
        });
    }
    // A rate above 100 percent is replaced by 0 while it is being typed: "100" stays, "101"
    // becomes "0". Setting the text can raise this signal again, but 0 is not above 100, so the
    // second pass changes nothing.
    connect(control<ui::TextBox>(QStringLiteral("txtDaten(14)")), &ui::TextBase::textChanged, this, [this](const QString& t) {
        Decimal d;
        if (modAussendienst::BetragLesen(t, d) == modAussendienst::Eingabe::Gut && d > Decimal(100))
            control<ui::TextBox>(QStringLiteral("txtDaten(14)"))->setText(QStringLiteral("0"));
    });
}

void frmAussendienst::KomboboxenFuellen(bool bolAnlegen)
{
    KomboboxenNeuFuellen(
        bolAnlegen, { { "Mandanten", "zrp_Mandanten" }, { "Laender", "zrp_Laender" }, { "Sprache", "zrp_Sprache" } });
    // This list gets false whatever bolAnlegen says, so it is filled the same way for a new and
    // for an existing representative.
    KomboboxenNeuFuellen(false, { { "zrp_mod_VK_AuftragKunden", "zrp_mod_VK_AuftragKunden" } });
    Kombobox2NeuFuellen("cmbGebiete", "zrp_Gebiete", "Verkauf");
}

void frmAussendienst::NachTabelleOeffnen(bool bolAnlegen)
{
    SchluesselSperren();
    auto* mandant = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"));
    // The Mandant comes from the session and is then locked, so the window cannot move a
    // representative to another one. checkLine relies on the same session value when it looks for
    // an existing step.
    mandant->setValue(session().lngMandant);
    services::modPflichtfelder::FelderSperren(true, { mandant });
    if (bolAnlegen) {
        adressTeile()->PostleitzahlenFuellen();
        ui::setCheckedOption(this, QStringLiteral("optArt"), 1);
    }
    // The step boxes get these start values for new and existing representatives alike. They
    // belong to the next step to be entered, not to the representative's own record.
    control<ui::TextBox>(QStringLiteral("txtDaten(14)"))->setText(QStringLiteral("1"));
    control<ui::TextBox>(QStringLiteral("txtDaten(13)"))->setText(QStringLiteral("0,00"));
}

void frmAussendienst::NachAnzeigen()
{
    // The Mandant is put back from the session only if the call reports true; otherwise the combo
    // keeps what it shows.
    if (GespeicherteAdresseZeigen())
        control<ui::LookupCombo>(QStringLiteral("cmbMandanten"))->setValue(session().lngMandant);
}

qint32 frmAussendienst::Vertreter() const
{
    // An empty or non-numeric key converts to 0, which checkLine takes as the sign that the
    // representative has not been saved yet.
    return qint32(GezeigterSchluessel().toLongLong());
}

void frmAussendienst::KundeGewaehlt()
{
    auto* k = control<ui::LookupCombo>(QStringLiteral("cmbKunden"));
    auto* box = control<ui::TextBox>(QStringLiteral("txtDaten(11)"));
    // Without a chosen customer the box is emptied, so the address of the customer chosen before
    // does not stay beside an empty combo.
    if (!k->hasValue()) {
        box->setText(QString());
        return;
    }
    box->setText(Anschrift(*k));
}

bool frmAussendienst::StaffelHinzufuegen()
{
    // The representative's number is tested with the step's boxes, first: a step before the
    // representative is saved gets message 11 with that box marked. A failure of the test itself
    // (the database gone while its message is read) is the step's failure, as the save's is.
    QList<QWidget*> pflicht;
    for (const char* name : { "txtDaten(0)", "cmbKunden", "txtDaten(13)", "txtDaten(14)" })
        pflicht.append(control(QString::fromLatin1(name)));
    try {
        // A true result means the check has stopped the step, so nothing is saved and false is
        // returned.
        if (services::modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), pflicht))
            return false;
    } catch (const std::exception& e) {
        // An empty chosen line means a new step, and this flag tells the error handling so; it
        // decides between the messages for a new step and for a change.
        lineFailed(0, e, chosenLine(0).isEmpty());
        return false;
    }
    // Table 0 is the scale, the one entry in lineTables. The result is false if checkLine refuses
    // the step.
    return saveLine(0);
}

bool frmAussendienst::StaffelEntfernen()
{
    // Acts on the step selected in the list, not on the contents of the boxes, and goes through
    // the removal routine given in the settings.
    return deleteLine(0);
}

// Decides whether the step in the boxes may be saved; false stops the save after a message. The
// checks run from cheap to costly: saved representative, readable amount, then the database. The
// table index is ignored because the window has a single line table.
bool frmAussendienst::checkLine(int /*table*/)
{
    // A step belongs to a saved representative.
    const qint32 vertreter = Vertreter();
    if (!vertreter) {
        Meldung(23, ui::Icon::Information);
        return false;
    }
    // The step of another customer or amount than the chosen one must be new (message 21).
    Decimal ab;
    if (modAussendienst::BetragLesen(control<ui::TextBox>(QStringLiteral("txtDaten(13)"))->text(), ab)
        != modAussendienst::Eingabe::Gut)
        return true; // the save's number check answers
    const qint32 kunde = qint32(control<ui::LookupCombo>(QStringLiteral("cmbKunden"))->value().toLongLong());
    const QVariantList gewaehlt = chosenLine(0);
    // The size test comes first because the list is empty when no step is chosen, and at() needs
    // both entries. Amounts are compared as decimals, so "1.000,00" in the box equals a stored
    // 1000.
    const bool dieGewaehlte = gewaehlt.size() == 2 && gewaehlt.at(0).toLongLong() == kunde
        && Decimal::fromVariant(gewaehlt.at(1)).value_or(Decimal()) == ab;
    Session& s = session();
    // With the step for customer 5 from 1000 chosen, saving it with a new rate needs no lookup.
    // Raising the amount to 2000 does, and message 21 appears if customer 5 already has a step
    // from 2000. Without this test the change would run into another step's key.
    if (!dieGewaehlte && modAussendienst::StufeVorhanden(*s.objConnection, s.lngMandant, vertreter, kunde, ab)) {
        Meldung(21, ui::Icon::Critical);
        return false;
    }
    return true;
}

void frmAussendienst::beforeLineWritten(db::UnitOfWork& unit, int /*table*/, const QVariantList& head, LineRequest& line)
{
    Session& s = session();
    // The settings turn the general audit columns off for the scale, so the step is completed
    // here, with the user's name converted for the database. Passing the unit of work keeps this
    // in the same transaction as the step itself. Head position 0 is the Mandant, position 1 the
    // representative.
    modAussendienst::StufeVervollstaendigen(unit, qint32(head.value(0).toLongLong()), qint32(head.value(1).toLongLong()),
        line.values, line.asRead, services::modSprache::TextZuDatenbank(s, s.strAnwender));
}

} // namespace tarvik::partners
