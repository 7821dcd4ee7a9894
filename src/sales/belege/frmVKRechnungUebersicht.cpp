/*
 * Shows sales invoices or credit notes in one list and runs actions on the selected row.
 * RechnungenAnzeigen fills the list from a stored procedure; the list text is then the working
 * state, because Spalte reads cells of the selected row by column name and Kette turns them into
 * document keys. Printing, dunning and payment each start from Kette and stop when no row is
 * selected. Printing that marks a status and a posted payment both end by filling the list again,
 * so cells read before that must not be relied on afterwards.
 */
#include "sales/belege/frmVKRechnungUebersicht.h"

#include "core/Session.h"
#include "db/Database.h"
#include "sales/Verkaufsstatus.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/mahnwesen/frmMahnungErstellen.h"
#include "services/document/Zahlungsziel.h"
#include "services/frame/StandardControls.h"
#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <initializer_list>

namespace tarvik::sales {

using sales::Verkaufsstatus;
using services::frame::Action;
using services::frame::WindowSettings;

namespace {

// Each entry of the function box is registered under this kind together with its own number "1" to
// "7".
constexpr int kArt = 22;
// Message shown when the status of the selected document no longer allows a dunning notice.
constexpr qint32 kMahnungStatus = 84;
// Question asked before dunning a document that is not yet overdue; declining it ends the action.
constexpr qint32 kNichtFaellig = 404;

// The order here must match the values passed to addItem in RechnungenAnzeigen one for one, 30 in
// all. The alignment loops (22 to 26) and the two icons (0 and 6) address columns by index, so
// inserting a column means moving those as well. Spalte looks cells up by the third entry, such as
// "KundenID", or by the heading where that entry is empty, such as "Fälligkeit", "Adresse" and
// "Skonto bis"; renaming such a heading breaks Mahnung and Zahlung.
const QList<printing::Listenfenster::Spalte> kSpalten = { { "Rechnungs-Nr", 1300, "RechnungsNr" },
    { "Rechnungs-Jahr", 1300, "RechnungsJahr" }, { "Kunden-Nr", 1100, "KundenID" }, { "Adresse", 3600, "" },
    { "Datum-Anlage", 1300, "" }, { "Skonto-Tage", 1100, "" }, { "Fälligkeit", 1300, "" }, { "Fälligkeit-KW", 1200, "" },
    { "VA-Nr", 60, "Verarbeitungsstatus" }, { "VA", 2000, "" }, { "Auftragsart", 1500, "" }, { "Zahlungsart", 1500, "" },
    { "Zahlungsbedingung", 1800, "Zahlungsbedingung" }, { "Versandart", 1500, "" }, { "Tour-Spedition", 2500, "" },
    { "Anwender", 1200, "" }, { "Auftrags-Nr", 1200, "AuftragsNr" }, { "Auftrags-Jahr", 1200, "AuftragsJahr" },
    { "Packschein-Nr", 1300, "PackscheinNr" }, { "Packschein-Jahr", 1300, "PackscheinJahr" },
    { "Lieferschein-Nr", 1400, "LieferscheinNr" }, { "Lieferschein-Jahr", 1400, "LieferscheinJahr" },
    { "Nettobetrag", 1200, "Nettopreis" }, { "Bruttobetrag", 1200, "Bruttopreis" }, { "Ust-Betrag", 1200, "Mehrwersteuer" },
    { "Skontobetrag", 1300, "Skontobetrag" }, { "Buchungsbetrag", 1400, "Buchungsbetrag" }, { "AussendienstID", 0, "" },
    { "Provisionslauf", 0, "" }, { "Skonto bis", 1300, "" } };

// "Name Straße (PLZ Ort)" of what the address has: an address without a town has no brackets, an
// empty one (an invoice without a carrier) an empty cell.
QString anschrift(const db::Row& r, const char* name, const char* strasse, const char* plz, const char* ort)
{
    // Joins the non-blank parts with one space each, so a missing street or postcode leaves no
    // double or trailing blank.
    const auto teile = [&r](std::initializer_list<const char*> spalten) {
        QStringList da;
        for (const char* c : spalten) {
            const QString t
                = printing::Listenfenster::Zelle(r.value(QString::fromLatin1(c)), printing::Listenfenster::Form::Text).trimmed();
            if (!t.isEmpty())
                da.append(t);
        }
        return da.join(u' ');
    };
    const QString zeile = teile({ name, strasse });
    const QString stadt = teile({ plz, ort });
    // "Lager Nord" without a street but with 12345 and "Ort" gives "Lager Nord (12345 Ort)"; a
    // town without name and street gives just "(12345 Ort)".
    if (stadt.isEmpty())
        return zeile;
    return zeile.isEmpty() ? QStringLiteral("(%1)").arg(stadt) : QStringLiteral("%1 (%2)").arg(zeile, stadt);
}

} // namespace

// The window name passed to the base class differs between the two uses, while the list and its
// controls keep the same names in both.
frmVKRechnungUebersicht::frmVKRechnungUebersicht(bool nachdruck, Session& session, ui::Dialogs& dialogs,
    services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent)
    : Verkaufslistenfenster(nachdruck ? QStringLiteral("frmVKRechnungNachdruck") : QStringLiteral("frmVKRechnungUebersicht"),
        session, dialogs, search, std::move(dokumentation), parent)
    , m_nachdruck(nachdruck)
{
    auto* layout = new QVBoxLayout(this);
    Listenauswahl auswahl;
    auswahl.kombos = { QStringLiteral("cmbMandanten"), QStringLiteral("cmbStandorte") };
    auswahl.tageZurueck = 2;
    auswahl.tageVor = 30;
    auswahl.optionen = true;
    layout->addWidget(AuswahlErstellen(auswahl, [this] { RechnungenAnzeigen(); }));
    auto* liste = ListeAnlegen(QStringLiteral("lvRechnungen"), kSpalten, 320);
    // Number and year together identify a row, since a number alone may occur in more than one
    // year. The client needs no column here because each fill is limited to one client.
    liste->setIdentityColumns({ QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr") });
    // Headings of the five amount columns, net to posted amount; the cells get the same alignment
    // when the rows are added.
    for (int c = 22; c <= 26; ++c)
        liste->headerItem()->setTextAlignment(c, Qt::AlignRight);
    layout->addWidget(liste, 1);
    layout->addLayout(SummeAnlegen(6, 2));
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    // Captions are assigned by control name, so this has to follow the creation of the controls.
    retranslateUi();

    WindowSettings w = Listeneinstellungen(kArt);
    const char* zeile = "lvRechnungen";
    // Entries 1, 2, 5 and 6 work on the selected row and therefore name the list; their handlers
    // still check the selection themselves through Kette. Export takes the whole list and needs no
    // selection.
    w.functions = { Eintrag(
                        kArt, "1", Action::Custom, [this] { RechnungDrucken(true); }, zeile),
        Eintrag(
            kArt, "2", Action::Custom, [this] { Drucken(); }, zeile),
        Eintrag(kArt, "3", Action::Documentation), Eintrag(kArt, "4", Action::CaptureCaptions),
        Eintrag(
            kArt, "5", Action::Custom, [this] { Mahnung(); }, zeile),
        Eintrag(
            kArt, "6", Action::Custom, [this] { Zahlung(); }, zeile),
        Eintrag(kArt, "7", Action::Custom, [this] { Export(); }) };
    w.listsStoredOnClose = { QStringLiteral("lvRechnungen") };
    setSettings(w);
}

void frmVKRechnungUebersicht::retranslateUi()
{
    setWindowTitle(m_nachdruck ? QStringLiteral("Verkauf Rechnungs-, und Gutschriftennachdruck")
                               : QStringLiteral("Verkauf-Rechnungsübersicht"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Rechnungs-Datum von:" },
        { "lblDaten(3)", "KW:" }, { "lblDaten(4)", "Rechnungs-Datum bis:" }, { "lblDaten(5)", "KW:" },
        { "lblDaten(6)", "Summe Rechnungen:" }, { "optStatus(0)", "Rechnung" }, { "optStatus(1)", "Gutschrift" },
        { "frmAuswahl", "Auswahl" } });
}

void frmVKRechnungUebersicht::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
}

// Clears the list first, so without a valid period or a chosen site it stays empty and the
// database is not asked. Otherwise it adds one line per row of the procedure, with due date and
// discount deadline worked out here, and totals the Skontobetrag column.
void frmVKRechnungUebersicht::RechnungenAnzeigen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    liste->clearItems();
    const auto zeitraum = Zeitraum();
    const QString standort = wert(QStringLiteral("cmbStandorte"));
    if (!zeitraum || standort.isEmpty())
        return;
    Decimal summe;
    const bool gutschrift = control<ui::OptionButton>(QStringLiteral("optStatus(1)"))->value();
    Versuchen(QStringLiteral("RechnungenAnzeigen"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_RechnungsUebersicht"),
            { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                { QStringLiteral("@StandortID"), standort.toInt() },
                { QStringLiteral("@RechnungsdatumVon"), QDateTime(zeitraum->first, QTime(0, 0)) },
                { QStringLiteral("@RechnungsdatumBis"), QDateTime(zeitraum->second, QTime(0, 0)) },
                { QStringLiteral("@GutschriftJN"), gutschrift },
                { QStringLiteral("@VAVon"),
                    m_nachdruck ? services::document::wert(Verkaufsstatus::RechnungGedruckt)
                                : services::document::wert(Verkaufsstatus::Berechnet) },
                { QStringLiteral("@VABis"), services::document::wert(Verkaufsstatus::Bezahlt) } });
        // amounts as money reads: two places, grouped thousands
        const Form betrag = Form::Zahl;
        const QDate heute = QDate::currentDate();
        for (const db::Row r : rs) {
            const qint64 status = r.integer(QStringLiteral("Verarbeitungsstatus"));
            const QDateTime angelegt = r.date(QStringLiteral("DatumAnlage"));
            // due at the invoice date plus the term's net days; the discount deadline beside it
            const QDate faellig = services::document::Faelligkeit(
                angelegt.date(), r.value(QStringLiteral("Nettotage")), r.value(QStringLiteral("Skontotage")));
            // Both deadlines count from the creation date. A row without a valid one shows blank
            // cells for due date, week and discount deadline, and gets the warning icon in the due
            // column.
            const QDate skontofrist = services::document::Skontofrist(angelegt.date(), r.value(QStringLiteral("Skontotage")));
            const int i = liste->addItem({ Text(r.value(QStringLiteral("RechnungsNr"))),
                Text(r.value(QStringLiteral("RechnungsJahr"))), Text(r.value(QStringLiteral("KundenID"))),
                anschrift(r, "Name1", "Strasse", "PLZ", "ORT"), Datum(r.value(QStringLiteral("DatumAnlage"))),
                Text(r.value(QStringLiteral("Skontotage"))), angelegt.isValid() ? DatumText(faellig) : QString(),
                Woche(angelegt.isValid() ? QVariant(QDateTime(faellig, QTime(0, 0))) : QVariant()), QString::number(status),
                Statustext(status), Text(r.value(QStringLiteral("Auftragsart"))), Text(r.value(QStringLiteral("Zahlungsart"))),
                Text(r.value(QStringLiteral("Zahlungsbedingung"))), Text(r.value(QStringLiteral("Versandart"))),
                anschrift(r, "TName1", "TStrasse", "TPLZ", "TOrt"), Text(r.value(QStringLiteral("Anwender"))),
                Text(r.value(QStringLiteral("AuftragsNr"))), Text(r.value(QStringLiteral("AuftragsJahr"))),
                Text(r.value(QStringLiteral("PackscheinNr"))), Text(r.value(QStringLiteral("PackscheinJahr"))),
                Text(r.value(QStringLiteral("LieferscheinNr"))), Text(r.value(QStringLiteral("LieferscheinJahr"))),
                Zelle(r.value(QStringLiteral("Nettopreis")), betrag), Zelle(r.value(QStringLiteral("Bruttopreis")), betrag),
                Zelle(r.value(QStringLiteral("Mehrwersteuer")), betrag), Zelle(r.value(QStringLiteral("Skontobetrag")), betrag),
                Zelle(r.value(QStringLiteral("Buchungsbetrag")), betrag), Text(r.value(QStringLiteral("AussendienstID"))),
                Text(r.value(QStringLiteral("Provisionslauf"))), angelegt.isValid() ? DatumText(skontofrist) : QString() });
            // The total runs over Skontobetrag, not over the gross amounts, although its label
            // speaks only of invoices.
            summe += r.decimal(QStringLiteral("Skontobetrag"));
            auto* item = liste->topLevelItem(i);
            for (int c = 22; c <= 26; ++c)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            // Paid, partly paid and printed have their own pictures; any other status in the list
            // falls through to the plain file icon.
            const QStyle::StandardPixmap bild = status == services::document::wert(Verkaufsstatus::Bezahlt)
                ? QStyle::SP_DialogApplyButton
                : status == services::document::wert(Verkaufsstatus::Teilbezahlt)      ? QStyle::SP_DialogHelpButton
                : status == services::document::wert(Verkaufsstatus::RechnungGedruckt) ? QStyle::SP_FileDialogDetailedView
                                                                                       : QStyle::SP_FileIcon;
            item->setIcon(0, style()->standardIcon(bild));
            // A document due today still counts as not overdue and gets the information icon; the
            // warning starts the day after. Mahnung draws the line at the same day.
            item->setIcon(6,
                style()->standardIcon(
                    angelegt.isValid() && faellig >= heute ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxWarning));
        }
    });
    // Rounded to two places with halves away from zero and written the German way: 2.345 becomes
    // 2,35.
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))
        ->setText(summe.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true));
    // With no rows there is nothing to act on, so the execute button follows the row count after
    // each fill.
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(liste->rowCount() > 0);
}

// Returns the displayed text, not the database value. Without a selected row it is an empty
// string, which the callers' toInt and toLongLong turn into 0.
QString frmVKRechnungUebersicht::Spalte(QAnyStringView name) const
{
    const int row = Zeile(QStringLiteral("lvRechnungen"));
    return row < 0 ? QString() : control<ui::ListView>(QStringLiteral("lvRechnungen"))->text(row, name);
}

// Client and site come from the selection boxes because the list has no columns for them. An empty
// packing slip or delivery note cell becomes number 0, which RechnungsstatusSetzen reads as "no
// such document in this chain" and passes over.
std::optional<modVerkauf::Belegkette> frmVKRechnungUebersicht::Kette() const
{
    if (Zeile(QStringLiteral("lvRechnungen")) < 0)
        return std::nullopt;
    modVerkauf::Belegkette k;
    k.mandant = wert(QStringLiteral("cmbMandanten")).toInt();
    k.standortID = wert(QStringLiteral("cmbStandorte")).toInt();
    k.rechnungsNr = Spalte(u"RechnungsNr").toLongLong();
    k.rechnungsJahr = Spalte(u"RechnungsJahr").toInt();
    k.auftragsNr = Spalte(u"AuftragsNr").toLongLong();
    k.auftragsJahr = Spalte(u"AuftragsJahr").toInt();
    k.packscheinNr = Spalte(u"PackscheinNr").toLongLong();
    k.packscheinJahr = Spalte(u"PackscheinJahr").toInt();
    k.lieferscheinNr = Spalte(u"LieferscheinNr").toLongLong();
    k.lieferscheinJahr = Spalte(u"LieferscheinJahr").toInt();
    return k;
}

// Preview and print share this path and differ only in bolVorschau. It changes no status; Drucken
// does that before calling it.
void frmVKRechnungUebersicht::RechnungDrucken(bool bolVorschau)
{
    const auto k = Kette();
    if (!k)
        return;
    const bool gutschrift = !m_nachdruck && control<ui::OptionButton>(QStringLiteral("optStatus(1)"))->value();
    BerichtDrucken(QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { k->mandant, k->rechnungsNr, k->rechnungsJahr },
        gutschrift ? QStringLiteral("rptVKGutschrift") : QStringLiteral("rptVKRechnung"), bolVorschau);
}

void frmVKRechnungUebersicht::Drucken()
{
    const auto k = Kette();
    if (!k)
        return;
    // Druckschritt decides from the current and the target status whether this print is a step
    // forward; the reprint window never gets that far.
    const bool markieren = !m_nachdruck
        && modVerkauf::Druckschritt(
            Spalte(u"Verarbeitungsstatus").toInt(), services::document::wert(Verkaufsstatus::RechnungGedruckt));
    // The status is stored before the report runs, and a failure to store it cancels the print, so
    // no first print goes out with its status unmarked.
    if (markieren) {
        const bool gesetzt = Versuchen(QStringLiteral("BelegstatusSetzen"),
            [&] { modVerkauf::RechnungsstatusSetzen(db(), *k, services::document::wert(Verkaufsstatus::RechnungGedruckt)); });
        if (!gesetzt)
            return;
    }
    RechnungDrucken(false);
    // Filling the list again comes last: it clears the rows, and RechnungDrucken still needs the
    // selected one.
    if (markieren)
        RechnungenAnzeigen();
}

void frmVKRechnungUebersicht::Mahnung()
{
    const auto k = Kette();
    if (!k)
        return;
    const qint32 s = Spalte(u"Verarbeitungsstatus").toInt();
    // The two conditions differ only for a status above Teilbezahlt and below Bezahlt: the reprint
    // window still allows a dunning notice there, the overview does not.
    const bool erlaubt = m_nachdruck ? s < services::document::wert(Verkaufsstatus::Bezahlt)
                                     : s <= services::document::wert(Verkaufsstatus::Teilbezahlt);
    if (!erlaubt) {
        services::modLogbuch::MeldungAnzeigen(
            session(), db(), dialogs(), kMahnungStatus, m_nachdruck ? ui::Icon::Warning : ui::Icon::Information);
        return;
    }
    // A due date that cannot be read from the cell skips the question and goes straight on to the
    // dunning window.
    const QDate faellig = ui::TextBox::parseDate(Spalte(u"Fälligkeit"));
    if (faellig.isValid() && faellig >= QDate::currentDate() && !Frage(kNichtFaellig))
        return;
    // The lambda builds the window for Oeffnen. If nothing of the expected type comes back, the
    // cast yields null and the action ends without a message.
    auto* dialog = dynamic_cast<frmMahnungErstellen*>(Oeffnen(QStringLiteral("frmMahnungErstellen"),
        [this] { return new frmMahnungErstellen(session(), dialogs(), search(), dokumentation()); }));
    if (!dialog)
        return;
    dialog->Aufruf(Spalte(u"KundenID").toInt(), k->rechnungsNr, k->rechnungsJahr, k->standortID, k->mandant, Spalte(u"Adresse"));
    if (windowDirectory().bringToFront)
        windowDirectory().bringToFront(*dialog);
}

void frmVKRechnungUebersicht::Zahlung()
{
    const auto k = Kette();
    if (!k)
        return;
    // This first check uses the status shown in the list, which another workstation may have
    // changed since. ZahlungMoeglich then asks the database, and the posting itself checks once
    // more under lock.
    const qint32 s = Spalte(u"Verarbeitungsstatus").toInt();
    if (s > services::document::wert(Verkaufsstatus::Teilbezahlt)) {
        // Between Teilbezahlt and Bezahlt the answer is that no payment is possible; from Bezahlt
        // on, that the document is already paid.
        Info(s < services::document::wert(Verkaufsstatus::Bezahlt) ? modVerkauf::Meldung::ZahlungNicht
                                                                   : modVerkauf::Meldung::Bezahlt);
        return;
    }
    // a credit note offset against its invoice is not paid out
    qint32 gesperrt = 0;
    if (!Versuchen(QStringLiteral("ZahlungMoeglich"),
            [&] { gesperrt = modVerkauf::ZahlungMoeglich(db(), k->mandant, k->rechnungsNr, k->rechnungsJahr); }))
        return;
    if (gesperrt != 0) {
        Info(gesperrt);
        return;
    }
    // Amounts are parsed back from their displayed text; a cell that is not a number counts as
    // zero. They only fill the payment window: VKRechnungBuchen works out the amount owed from the
    // database.
    const auto zahl = [this](QAnyStringView name) { return ui::TextBox::parseDecimal(Spalte(name)).value_or(Decimal()); };
    frmVKRechnungBuchen::Beleg b;
    b.mandant = k->mandant;
    b.rechnungsNr = k->rechnungsNr;
    b.jahr = k->rechnungsJahr;
    b.netto = zahl(u"Nettopreis");
    b.brutto = zahl(u"Bruttopreis");
    b.ust = zahl(u"Mehrwersteuer");
    b.skonto = zahl(u"Skontobetrag");
    b.name = Spalte(u"Adresse");
    b.zahlungsbedingung = Spalte(u"Zahlungsbedingung");
    b.faelligkeit = ui::TextBox::parseDate(Spalte(u"Fälligkeit"));
    b.skontofrist = ui::TextBox::parseDate(Spalte(u"Skonto bis"));
    b.gebucht = zahl(u"Buchungsbetrag");
    auto* dialog = dynamic_cast<frmVKRechnungBuchen*>(Oeffnen(QStringLiteral("frmVKRechnungBuchen"),
        [this] { return new frmVKRechnungBuchen(session(), dialogs(), search(), dokumentation()); }));
    if (!dialog)
        return;
    // Reset before the window starts, so that leaving it without posting does not keep the result
    // of an earlier payment.
    bolGebuchtJN = false;
    bolTeilgebuchtJN = false;
    // The callback may run after this window has been closed and deleted. The guarded pointer is
    // null by then, so nothing is touched.
    QPointer<frmVKRechnungUebersicht> selbst(this);
    dialog->Aufruf(b, [selbst](qint32 status) {
        if (!selbst)
            return;
        // At most one of the two flags is set; any status other than Bezahlt or Teilbezahlt leaves
        // both false.
        selbst->bolGebuchtJN = status == services::document::wert(Verkaufsstatus::Bezahlt);
        selbst->bolTeilgebuchtJN = status == services::document::wert(Verkaufsstatus::Teilbezahlt);
        selbst->RechnungenAnzeigen();
    });
    if (windowDirectory().bringToFront)
        windowDirectory().bringToFront(*dialog);
}

void frmVKRechnungUebersicht::Export()
{
    const auto zeitraum = Zeitraum();
    if (!zeitraum)
        return;
    // The name parts read in order: the first five letters of the title, the site, then the period
    // in square brackets. Both window titles begin with "Verka", so the two uses give the same
    // name for the same site and period.
    Exportieren(*control<ui::ListView>(QStringLiteral("lvRechnungen")), printing::modExport::Bereich::Verkauf,
        { windowTitle().left(5), QStringLiteral("-"), anzeige(QStringLiteral("cmbStandorte")), QStringLiteral("-["),
            DatumText(zeitraum->first), QStringLiteral("-"), DatumText(zeitraum->second), QStringLiteral("].csv") });
}

} // namespace tarvik::sales
