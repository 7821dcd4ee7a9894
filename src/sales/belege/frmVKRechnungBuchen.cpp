/*
 * Posts one payment on the document its caller passes to Aufruf, which has to run first because
 * Buchen takes the invoice number and year from the copy kept there. Aufruf fills the boxes,
 * proposes the open amount and locks the window that opened the dialog. Buchen reads amount and
 * dates back from the boxes, checks them, asks, and books; after a success it reports the new
 * status through the stored callback and closes. The lock is released by an accepted close or,
 * failing that, by the destructor.
 */
#include "sales/belege/frmVKRechnungBuchen.h"

#include "core/Session.h"
#include "sales/belege/modBelege.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modTextfeldFormatierung.h"
#include "services/payment/PaymentDialog.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

constexpr int kArt = 34;
constexpr qint32 kFrageBuchen = 80;
constexpr qint32 kGebucht = 81;
constexpr qint32 kDatum = 114;
constexpr qint32 kKeineZahl = 15;
constexpr qint32 kNegativ = 22;

// the amounts as both payment dialogs show them: three places
QString amountText(const Decimal& amount)
{
    return services::paymentAmountText(amount);
}

} // namespace

frmVKRechnungBuchen::frmVKRechnungBuchen(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Verkaufslistenfenster(QStringLiteral("frmVKRechnungBuchen"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* rahmen = ui::makeControl<ui::Frame>(this, QStringLiteral("frmDaten"));
    auto* grid = new QGridLayout(rahmen);
    int zeile = 0;
    // The number in the box name is also that of its label. The last argument is true for boxes
    // that only show what Aufruf puts in; the posting date and box 6, the amount to post, get
    // false because they are the entries.
    for (const int i : { 0, 1, 7, 8, 11 })
        Feld(rahmen, grid, zeile++, 0, QStringLiteral("txtDaten(%1)").arg(i), i, true);
    auto* datum = Feld(rahmen, grid, zeile++, 0, QStringLiteral("txtDatum(0)"), 10, false);
    datum->setFormat(ui::TextFormat::Date);
    // the credit notes offset against the invoice between its gross and what settles it
    for (const int i : { 2, 3, 4, 12, 13, 5, 9, 6 }) {
        auto* box = Feld(rahmen, grid, zeile++, 0, QStringLiteral("txtDaten(%1)").arg(i), i, i != 6);
        // Box 13 lists credit note numbers as text; the others in this block hold amounts and are
        // aligned so that their decimals line up.
        if (i != 13)
            box->setAlignment(Qt::AlignRight);
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(rahmen);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();

    auto* betragBox = control<ui::TextBox>(QStringLiteral("txtDaten(6)"));
    // Leaving the box rewrites a number in the form of the other amounts, with three decimals.
    // Text that is no number stays as typed, so that Buchen can refuse it with the entry still
    // visible.
    connect(betragBox, &ui::TextBase::focusOut, this, [betragBox] {
        if (const std::optional<Decimal> d = betragBox->decimal())
            betragBox->setText(amountText(*d));
    });

    WindowSettings w = Listeneinstellungen(kArt);
    w.functions = { Eintrag(kArt, "1", Action::Documentation), Eintrag(kArt, "2", Action::CaptureCaptions),
        Eintrag(kArt, "3", Action::Custom, [this] { Buchen(); }) };
    setSettings(w);
}

void frmVKRechnungBuchen::retranslateUi()
{
    setWindowTitle(QStringLiteral("Rechnung buchen"));
    setCaptions({ { "lblDaten(0)", "Rechnungs-Nr / Jahr:" }, { "lblDaten(1)", "Kunde:" }, { "lblDaten(7)", "Zahlungsbedingung:" },
        { "lblDaten(8)", "Zahlbar bis:" }, { "lblDaten(11)", "Skonto bis:" }, { "lblDaten(10)", "Buchungsdatum:" },
        { "lblDaten(2)", "Nettobetrag:" }, { "lblDaten(3)", "Mehrwertsteuer:" }, { "lblDaten(4)", "Bruttobetrag:" },
        { "lblDaten(12)", "./. Gutschriften:" }, { "lblDaten(13)", "Gutschrift-Nr:" }, { "lblDaten(5)", "Betrag nach Skonto:" },
        { "lblDaten(9)", "Bereits gebucht:" }, { "lblDaten(6)", "Buchungsbetrag:" }, { "frmDaten", "Zahlung" } });
}

// The document and the callback are stored for Buchen, which runs later from the function box. The
// base class opens the window before the boxes are filled, so nothing it sets can replace these
// values.
void frmVKRechnungBuchen::Aufruf(const Beleg& beleg, std::function<void(qint32)> gebucht)
{
    m_beleg = beleg;
    m_gebucht = std::move(gebucht);
    MaintenanceWindow::Aufruf(false);
    const auto setze
        = [this](int i, const QString& t) { control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i))->setText(t); };
    setze(0, QStringLiteral("%1-%2").arg(beleg.jahr).arg(beleg.rechnungsNr));
    setze(1, beleg.name);
    setze(7, beleg.zahlungsbedingung);
    // An invalid date leaves the box empty, and Buchen accepts an empty due date.
    setze(8, beleg.faelligkeit.isValid() ? ui::TextBox::formatDate(beleg.faelligkeit) : QString());
    setze(11, beleg.skontofrist.isValid() ? ui::TextBox::formatDate(beleg.skontofrist) : QString());
    setze(2, amountText(beleg.netto));
    setze(3, amountText(beleg.ust));
    setze(4, amountText(beleg.brutto));
    // what the settling amount has taken off the gross: the credit notes written against it
    modVerkauf::Gutschriftsabzug abzug;
    // For display only: if the read fails, the boxes show zero and no numbers, and the proposed
    // amount is unaffected.
    Versuchen(QStringLiteral("GutschriftenDerRechnung"),
        [&] { abzug = modVerkauf::GutschriftenDerRechnung(db(), beleg.mandant, beleg.rechnungsNr, beleg.jahr); });
    setze(12, amountText(abzug.brutto));
    setze(13, abzug.nummern.join(QStringLiteral(", ")));
    setze(5, amountText(beleg.skonto));
    setze(9, amountText(beleg.gebucht));
    // The settling amount less what is already posted: with 100 to settle and 40 posted, 60 is
    // proposed. The credit notes are not taken off again, since the settling amount already allows
    // for them. If more was posted than is to be settled, the proposal is negative and Buchen
    // refuses it until it is changed.
    setze(6, amountText(beleg.skonto - beleg.gebucht));
    control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate());
    // Modal: the list that opened the dialog takes no input until the dialog is closed.
    ListeSperren(true);
}

// The flag records that this dialog holds the lock. Releasing without it does nothing, so a window
// this dialog never locked is not enabled by it, and the destructor after a normal close has no
// second effect.
void frmVKRechnungBuchen::ListeSperren(bool sperren)
{
    if (!sperren && !m_listeGesperrt)
        return;
    if (QWidget* liste = opener())
        liste->setEnabled(!sperren);
    m_listeGesperrt = sperren;
}

void frmVKRechnungBuchen::closeEvent(QCloseEvent* event)
{
    // The base class decides first whether the window may close. If it refuses, the dialog is
    // still open and the lock has to stay.
    Verkaufslistenfenster::closeEvent(event);
    if (event->isAccepted())
        ListeSperren(false);
}

frmVKRechnungBuchen::~frmVKRechnungBuchen()
{
    // Covers a dialog destroyed without an accepted close, which would otherwise leave its opener
    // disabled. The base class part still exists at this point, so opener() can be called.
    ListeSperren(false);
}

// All checks come before the question, so a confirmed posting is not stopped afterwards by an
// entry that could have been refused at once. An amount of zero passes the checks made here.
void frmVKRechnungBuchen::Buchen()
{
    auto* betragBox = control<ui::TextBox>(QStringLiteral("txtDaten(6)"));
    const std::optional<Decimal> betragNeu = betragBox->decimal();
    if (!betragNeu) {
        // text that is no number says so at its box, a number too large for any column too
        services::modTextfeldFormatierung::EingabeFehlerMelden(session(), db(), dialogs(), *betragBox,
            services::modTextfeldFormatierung::ZahlZuGross(betragBox->text()) ? services::modTextfeldFormatierung::kMeldungZuGross
                                                                              : kKeineZahl);
        return;
    }
    // a negative amount is no payment: refused before the question whether to post it
    if (*betragNeu < Decimal()) {
        services::modTextfeldFormatierung::EingabeFehlerMelden(session(), db(), dialogs(), *betragBox, kNegativ);
        return;
    }
    // An amount its column cannot keep is refused at the box before anything is asked.
    if (!services::modTextfeldFormatierung::BetragHaltbar(*betragNeu)) {
        services::modTextfeldFormatierung::EingabeFehlerMelden(
            session(), db(), dialogs(), *betragBox, services::modTextfeldFormatierung::kMeldungZuGross);
        return;
    }
    // Both dates are read before anything is asked: a text that is no date is refused.
    auto* buchungBox = control<ui::TextBox>(QStringLiteral("txtDatum(0)"));
    auto* faelligBox = control<ui::TextBox>(QStringLiteral("txtDaten(8)"));
    const QDate buchung = buchungBox->date();
    // The due date comes from the box, not from m_beleg. An empty text is allowed and passes an
    // invalid date on to the booking; a text that is no date is refused. The posting date has to
    // be valid.
    const QString faelligText = faelligBox->text().trimmed();
    const QDate faellig = ui::TextBox::parseDate(faelligText);
    if (!buchung.isValid() || (!faelligText.isEmpty() && !faellig.isValid())) {
        Fehlermeldung(kDatum);
        (buchung.isValid() ? static_cast<QWidget*>(faelligBox) : buchungBox)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!Frage(kFrageBuchen))
        return;
    modVerkauf::Kontext ctx = Kontext();
    // The due date goes before the posting date; both are QDate, so swapping them would compile
    // without a warning.
    const modVerkauf::Zahlungsergebnis z = modVerkauf::VKRechnungBuchen(
        ctx, session().lngMandant, m_beleg.rechnungsNr, m_beleg.jahr, *betragNeu, faellig, buchung);
    if (!z.ergebnis.erledigt()) {
        // A refusal of the amount (negative, or a total too large) names its box.
        const qint32 meldung = z.ergebnis.meldungen.value(0);
        // Without any message, value(0) yields 0, which matches neither number and so leads to the
        // general report.
        if (z.ergebnis.ausgang == modVerkauf::Ausgang::Abgelehnt
            && (meldung == 15 || meldung == services::modTextfeldFormatierung::kMeldungZuGross))
            services::modTextfeldFormatierung::EingabeFehlerMelden(session(), db(), dialogs(), *betragBox, meldung);
        else
            Melden(z.ergebnis, { modVerkauf::Meldung::Bezahlt, modVerkauf::Meldung::ZahlungNicht });
        // The window stays open and its opener locked, so the amount can be changed and posted
        // again.
        betragBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Checked because calling an empty std::function throws. The caller hears of the new status
    // before the message appears and while its window is still locked.
    if (m_gebucht)
        m_gebucht(z.status);
    Info(kGebucht);
    FensterSchliessen();
}

} // namespace tarvik::sales
