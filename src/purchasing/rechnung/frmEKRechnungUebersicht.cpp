/*
 * Lists the supplier invoices, or the credit notes, of one client and site within a date range and
 * lets the user preview, print, close or pay the selected one. The constructor joins the selection
 * fields, the list, the total and the function box, and both the selection and the steps that
 * change an invoice lead back to RechnungenAnzeigen. That method rebuilds three things together:
 * the rows, the total, and m_angaben, which holds the exact amounts the payment needs under the
 * row's key. Ausfuehren receives the function box entries and makes sure a row is selected before
 * it hands over to a step. The status shown in the row decides what is allowed and is passed on
 * with the change, so that a row that has gone stale can be reported after the reload.
 */
#include "purchasing/rechnung/frmEKRechnungUebersicht.h"

#include "core/Session.h"
#include "db/Database.h"
#include "purchasing/Einkaufsstatus.h"
#include "purchasing/rechnung/frmEKRechnungBuchen.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvik::purchasing {

using purchasing::Lieferantenrechnungsstatus;
using services::frame::Action;
using services::frame::DocumentKey;
using services::frame::WindowSettings;
// Gives the number behind a status so that it can be compared with the status number read back
// from the list.
constexpr qint32 st(Lieferantenrechnungsstatus s)
{
    return services::document::wert(s);
}
namespace R = modEKRechnung;

namespace {

// Goes into Listeneinstellungen as well as each Eintrag, so the window's settings and its entries
// must stay on the same number.
constexpr int kArt = 8;

// The list: invoice number, then sub-items 1 to 19.
const QList<printing::Listenfenster::Spalte> kSpalten = { { "Rechnungs-Nr", 1100, "RechnungsNr" },
    { "RG-Nr. Lieferant", 1400, "" }, { "Lieferant-Nr", 1100, "LieferantID" }, { "Lieferant", 3000, "" },
    { "Fälligkeit", 1300, "" }, { "KW", 600, "" }, { "Status", 800, "Verarbeitungsstatus" }, { "Status-Text", 1600, "" },
    { "Anwender", 1100, "" }, { "Bemerkungen", 2000, "" }, { "Bestell-Nr", 1000, "" }, { "Bestell-Jahr", 1000, "" },
    { "Rechnungs-Jahr", 1100, "RechnungsJahr" }, { "Netto", 1200, "" }, { "Brutto", 1200, "" }, { "MwSt", 1100, "" },
    { "Betrag nach Skonto", 1500, "" }, { "Gebucht", 1200, "" }, { "Zahlungsbedingung", 1800, "" }, { "Skonto-Tage", 1000, "" } };

// the columns that show the status and the due date as pictures
enum Spalte { Faellig = 4, Status = 6 };

using services::frame::field::amountText;

QString text(const QVariant& v)
{
    return printing::Listenfenster::Zelle(v, printing::Listenfenster::Form::Text);
}

} // namespace

// The controls have to exist before retranslateUi runs, because the captions are assigned by
// control name. The documentation argument is copied to the base and kept in m_dokumentation as
// well, since each payment dialog opened later needs it again.
frmEKRechnungUebersicht::frmEKRechnungUebersicht(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Listenfenster(QStringLiteral("frmEKRechnungUebersicht"), session, dialogs, search, dokumentation, parent)
    , m_dokumentation(dokumentation)
{
    auto* layout = new QVBoxLayout(this);
    Listenauswahl auswahl;
    auswahl.kombos = { QStringLiteral("cmbMandanten"), QStringLiteral("cmbStandorte") };
    auswahl.tageZurueck = 2;
    auswahl.tageVor = 30;
    auswahl.optionen = true;
    layout->addWidget(AuswahlErstellen(auswahl, [this] { RechnungenAnzeigen(); }));
    layout->addWidget(ListeAnlegen(QStringLiteral("lvRechnungen"), kSpalten), 1);
    // The two numbers are control indexes: the caption of the total is lblDaten(6), and
    // RechnungenAnzeigen writes the amount to txtDaten(2). Changing one here means changing it
    // there too.
    layout->addLayout(SummeAnlegen(6, 2));
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    WindowSettings w = Listeneinstellungen(kArt);
    // These four entries run through Ausfuehren: 1 previews, 2 prints, 3 closes, 6 pays. The id is
    // captured by value as a QString because the handler runs long after the loop has ended.
    for (const char* id : { "1", "2", "3", "6" }) {
        const QString eintrag = QString::fromLatin1(id);
        w.functions.append(Eintrag(
            kArt, id, Action::Custom, [this, eintrag] { Ausfuehren(eintrag); }, "lvRechnungen"));
    }
    // Entries 4 and 5 are actions of the frame itself and need no handler here.
    w.functions.append(Eintrag(kArt, "4", Action::Documentation));
    w.functions.append(Eintrag(kArt, "5", Action::CaptureCaptions));
    w.listsStoredOnClose = { QStringLiteral("lvRechnungen") };
    setSettings(w);

    // Payment is held as a callable that takes the invoice and returns two flags, booked and
    // part-booked, in that order. Bezahlen relies on this order when it unpacks the pair.
    m_zahlung = [this](const services::PaymentInvoice& r) {
        // The explicit this-> is needed for session and dialogs: the constructor's parameters of
        // the same names would otherwise hide the methods, and they are not captured.
        frmEKRechnungBuchen dialog(this->session(), db(), this->dialogs(), m_dokumentation, this);
        dialog.Aufruf(r);
        return std::pair { dialog.bolGebuchtJN, dialog.bolTeilgebuchtJN };
    };
}

void frmEKRechnungUebersicht::retranslateUi()
{
    setWindowTitle(QStringLiteral("Einkauf-Rechnungsübersicht"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Fälligkeit von:" },
        { "lblDaten(3)", "KW:" }, { "lblDaten(4)", "Fälligkeit bis:" }, { "lblDaten(5)", "KW:" }, { "optStatus(0)", "Rechnung" },
        { "optStatus(1)", "Gutschrift" }, { "lblDaten(6)", "Summe Rechnungen (nach Skonto):" }, { "frmAuswahl", "Auswahl" } });
}

void frmEKRechnungUebersicht::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
}

// Read from the option button at each call. It decides both which documents the query returns and
// which report is printed.
bool frmEKRechnungUebersicht::gutschriften() const
{
    return control<ui::OptionButton>(QStringLiteral("optStatus(1)"))->value();
}

void frmEKRechnungUebersicht::RechnungenAnzeigen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    // the chosen invoice stays chosen when the list is filled again (after printing, closing, paying)
    const QString gewaehlt = lv->selectedRow() >= 0 ? lv->key(lv->selectedRow()) : QString();
    // Rows and m_angaben are emptied together, because Bezahlen looks up the amounts by row key
    // and must not find those of an earlier load.
    lv->clearItems();
    m_angaben.clear();
    const std::optional<std::pair<QDate, QDate>> zeitraum = Zeitraum();
    const QString standort = wert(QStringLiteral("cmbStandorte"));
    // a date that is no date empties the list; the total stays as it was, and with no row the
    // button is off
    if (!zeitraum) {
        control(QStringLiteral("cmdAusfuehren"))->setEnabled(false);
        return;
    }
    const auto [von, bis] = *zeitraum;
    Decimal summe;
    // Without a site no query is run, but the method goes on to its end: the list stays empty, the
    // total is that of no rows and the button is switched off.
    if (!standort.isEmpty()) {
        // The lines after this block also run when the query fails, so the total and the button
        // follow whatever rows were added up to then.
        Versuchen(QStringLiteral("RechnungenAnzeigen"), [&] {
            const db::RowSet rs = db().call(QStringLiteral("zrp_mod_EK_RechnungsUebersicht"),
                { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                    { QStringLiteral("@StandortID"), standort.toInt() },
                    { QStringLiteral("@RechnungsdatumVon"), QDateTime(von, QTime(0, 0)) },
                    { QStringLiteral("@RechnungsdatumBis"), QDateTime(bis, QTime(0, 0)) },
                    { QStringLiteral("@GutschriftJN"), gutschriften() } });
            QStyle* stil = style();
            const QDate heute = QDate::currentDate();
            for (const db::Row r : rs) {
                const qint32 status = qint32(r.integer(QStringLiteral("Verarbeitungsstatus")));
                QString name = text(r.value(QStringLiteral("Name1")));
                const QString strasse = text(r.value(QStringLiteral("Strasse")));
                if (!strasse.isEmpty())
                    name += u' ' + strasse;
                // An invalid due date leaves the date and week cells empty. The week is the ISO
                // week, so 30 December 2024 shows week 1, not 53.
                const QDate faellig = r.date(QStringLiteral("DatumFaelligkeit")).date();
                // The amounts are kept as decimals for the payment dialog, so that nothing has to
                // be parsed back from the formatted cells.
                services::PaymentInvoice a;
                a.mandant = wert(QStringLiteral("cmbMandanten")).toInt();
                a.rechnungsNr = r.integer(QStringLiteral("RechnungsNr"));
                a.jahr = qint32(r.integer(QStringLiteral("RechnungsJahr")));
                a.netto = r.decimal(QStringLiteral("Nettopreis"));
                a.brutto = r.decimal(QStringLiteral("Bruttopreis"));
                a.mwst = r.decimal(QStringLiteral("Mehrwersteuer"));
                a.skonto = r.decimal(QStringLiteral("Skontobetrag"));
                a.gebucht = r.decimal(QStringLiteral("Buchungsbetrag"));
                a.name = name;
                a.zahlungsbedingung = text(r.value(QStringLiteral("Zahlungsbedingung")));
                a.faelligkeit = faellig;
                // The year is part of the key, so number 17 of 2024 becomes "2024-17" and stays
                // apart from number 17 of 2025. The same key goes to m_angaben and to the list
                // row, and it also finds the selected invoice again after a reload.
                const QString schluessel = QString::number(a.jahr) + u'-' + QString::number(a.rechnungsNr);
                m_angaben.insert(schluessel, a);
                // The total adds the amounts after cash discount, not the gross amounts, as its
                // caption says.
                summe += a.skonto;
                // The twenty cells must follow the order of kSpalten. Other methods read number,
                // year, supplier and status back by the column names declared there, so a shifted
                // cell would put a wrong value into the document key.
                const int zeile = lv->addItem(
                    { text(r.value(QStringLiteral("RechnungsNr"))), text(r.value(QStringLiteral("RechnungsNrLieferant"))),
                        text(r.value(QStringLiteral("LieferantID"))), name, faellig.isValid() ? DatumText(faellig) : QString(),
                        faellig.isValid() ? QString::number(faellig.weekNumber()) : QString(), QString::number(status),
                        services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
                            session(), db(), QStringLiteral("Einkauf"), status),
                        text(r.value(QStringLiteral("Anwender"))), text(r.value(QStringLiteral("Bemerkungen"))),
                        text(r.value(QStringLiteral("BestellNr"))), text(r.value(QStringLiteral("Bestelljahr"))),
                        text(r.value(QStringLiteral("RechnungsJahr"))), amountText(a.netto), amountText(a.brutto),
                        amountText(a.mwst), amountText(a.skonto), amountText(a.gebucht), a.zahlungsbedingung,
                        text(r.value(QStringLiteral("Skontotage"))) },
                    schluessel);
                // the status as a picture; the due date's picture says whether the cash discount still holds
                QStyle::StandardPixmap bild = QStyle::SP_FileIcon;
                // A status not named here keeps the plain file picture set above.
                switch (status) {
                case 30:
                    bild = QStyle::SP_DialogSaveButton;
                    break;
                case 110:
                    bild = QStyle::SP_DialogApplyButton;
                    break;
                case 125:
                    bild = QStyle::SP_BrowserReload;
                    break;
                case 150:
                    bild = QStyle::SP_DialogYesButton;
                    break;
                default:
                    break;
                }
                lv->topLevelItem(zeile)->setIcon(0, stil->standardIcon(bild));
                // This is a date, unlike the discount amount in a.skonto: the day of creation plus
                // the discount days. Created on 1 March with 14 days, the discount holds up to and
                // including 15 March, and the warning picture appears from 16 March.
                const QDate skonto
                    = r.date(QStringLiteral("DatumAnlage")).date().addDays(r.integer(QStringLiteral("Skontotage")));
                lv->topLevelItem(zeile)->setIcon(
                    Faellig, stil->standardIcon(skonto >= heute ? QStyle::SP_DialogYesButton : QStyle::SP_MessageBoxWarning));
            }
        });
    }
    // An invoice that no longer falls within the selection is not found, and then no row is
    // selected again.
    if (const int zeile = gewaehlt.isEmpty() ? -1 : lv->findKey(gewaehlt); zeile >= 0)
        lv->setSelectedRow(zeile);
    control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(amountText(summe));
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(lv->rowCount() > 0);
}

// Client and site come from the selection fields, the rest from the selected row. With no row
// selected the key is empty, and callers test it with isValid.
DocumentKey frmEKRechnungUebersicht::Auswahl() const
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    const int row = lv->selectedRow();
    if (row < 0)
        return {};
    return DocumentKey { wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbStandorte")).toInt(),
        lv->text(row, u"RechnungsNr").toLongLong(), lv->text(row, u"RechnungsJahr").toInt(), lv->text(row, u"LieferantID") };
}

// The row check here also serves Abschliessen and Bezahlen, which read the selected row without
// testing it again. With nothing selected the call ends silently.
void frmEKRechnungUebersicht::Ausfuehren(const QString& id)
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    const int row = lv->selectedRow();
    const DocumentKey key = Auswahl();
    if (row < 0 || !key.isValid())
        return;
    // Key and status are taken before any step runs, because a reload clears the rows they come
    // from.
    const qint32 status = lv->text(row, u"Verarbeitungsstatus").toInt();
    if (id == QStringLiteral("1")) {
        // A preview never changes the status, so its result is not needed.
        RechnungDrucken(true);
    } else if (id == QStringLiteral("2")) {
        // marked printed only once it is: a print that failed has said so and changes nothing
        if (!RechnungDrucken(false))
            return;
        // Stays unchanged when the invoice is already past the printed status, so printing a
        // closed or paid invoice again does not set it back. It also stays so when the update
        // fails, and then no second message follows the error.
        R::Ergebnis ergebnis = R::Ergebnis::Unveraendert;
        if (status <= st(Lieferantenrechnungsstatus::Gedruckt))
            Versuchen(QStringLiteral("VerarbeitungsstatusSetzen"), [&] { ergebnis = R::Gedruckt(db(), key, status); });
        RechnungenAnzeigen();
        VeraltetMelden(ergebnis);
    } else if (id == QStringLiteral("3")) {
        Abschliessen();
    } else if (id == QStringLiteral("6")) {
        Bezahlen();
    }
}

// Returns true only for a run that gave a result without errors; no result at all counts as not
// printed. Ausfuehren depends on this before it marks the invoice as printed.
bool frmEKRechnungUebersicht::RechnungDrucken(bool vorschau)
{
    const DocumentKey key = Auswahl();
    if (!key.isValid())
        return false;
    const bool gutschrift = gutschriften();
    // The report's parameters have their own order, with the supplier second and the site third,
    // which differs from the order of the fields in DocumentKey.
    const std::optional<printing::DruckErgebnis> e
        = BerichtDrucken(gutschrift ? QStringLiteral("dbo_zrp_rpt_EK_Gutschrift") : QStringLiteral("dbo_zrp_rpt_EK_Rechnung"),
            { key.mandant, key.partner.toString(), key.standort, key.nummer, key.jahr },
            gutschrift ? QStringLiteral("rptEKGutschrift") : QStringLiteral("rptEKRechnung"), vorschau);
    return e && e->fehlerfrei;
}

// Expects a selected row. The steps run from cheap to final: refuse by status, read the open
// quantities, ask, and only then write.
void frmEKRechnungUebersicht::Abschliessen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    const int row = lv->selectedRow();
    const DocumentKey key = Auswahl();
    const qint32 status = lv->text(row, u"Verarbeitungsstatus").toInt();
    // closed already, part-paid or paid: the step's own message (75)
    if (const std::optional<qint32> sperre = R::Sperrmeldung(R::Schritt::Abschliessen, status)) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), *sperre, ui::Icon::Information);
        return;
    }
    // Closing closes the order positions too: what they still expect is named before, so that
    // nobody gives up an outstanding delivery unawares.
    // Not read, they cannot be named: the failure has been reported and nothing is asked.
    QList<R::Offen> offen;
    if (!Versuchen(QStringLiteral("RechnungsstatusSetzen"), [&] { offen = R::OffeneMengen(db(), key); }))
        return;
    QString frage = services::modLogbuch::Meldung(
        session(), db(), offen.isEmpty() ? R::Meldung::FrageAbschliessen : R::Meldung::FrageAbschliessenOffen);
    // Adds one line per open position with article number, description and quantity, followed by
    // the unit if there is one.
    for (const R::Offen& o : std::as_const(offen))
        frage += QStringLiteral("\n") + o.artikelNr + u' ' + o.bezeichnung + QStringLiteral(": ") + amountText(o.menge)
            + (o.einheit.isEmpty() ? QString() : u' ' + o.einheit);
    if (!dialogs().question(frage, ui::Icon::Question, ui::kTitle, false))
        return;
    R::Ergebnis ergebnis = R::Ergebnis::Unveraendert;
    // Passes the status the list showed when it was read, not a fresh one. The question may have
    // stood open for a while, and this value is what a change made meanwhile can be recognised by.
    Versuchen(QStringLiteral("RechnungsstatusSetzen"), [&] { ergebnis = R::Abschliessen(db(), key, status); });
    RechnungenAnzeigen();
    VeraltetMelden(ergebnis);
}

void frmEKRechnungUebersicht::VeraltetMelden(R::Ergebnis ergebnis)
{
    // another workstation moved the invoice on since the list was read: the list shows it as it
    // is now, and the step says it changed nothing
    if (ergebnis == R::Ergebnis::Veraltet)
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 4, ui::Icon::Information);
}

// Expects a selected row. A part-paid invoice can be paid further; only a status above that is
// refused with a message.
void frmEKRechnungUebersicht::Bezahlen()
{
    auto* lv = control<ui::ListView>(QStringLiteral("lvRechnungen"));
    const int row = lv->selectedRow();
    if (lv->text(row, u"Verarbeitungsstatus").toInt() > st(Lieferantenrechnungsstatus::Teilbezahlt)) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), R::Meldung::Bezahlt, ui::Icon::Information);
        return;
    }
    // The row key leads to the amounts stored when the list was loaded. Without an entry nothing
    // is opened.
    const auto it = m_angaben.constFind(lv->key(row));
    if (it == m_angaben.cend() || !m_zahlung)
        return;
    // Both flags are cleared before the dialog opens, so a cancelled payment does not leave the
    // result of an earlier one standing.
    bolGebuchtJN = false;
    bolTeilgebuchtJN = false;
    // the posting itself has set the status on the invoice and its orders
    const auto [gebucht, teilgebucht] = m_zahlung(*it);
    bolGebuchtJN = gebucht;
    bolTeilgebuchtJN = teilgebucht;
    // A dialog left without posting changes nothing, so the list is not read again.
    if (bolGebuchtJN || bolTeilgebuchtJN)
        RechnungenAnzeigen();
}

} // namespace tarvik::purchasing
