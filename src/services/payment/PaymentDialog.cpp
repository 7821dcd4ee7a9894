/*
 * Shows a supplier's invoice with its amounts and posts a full or partial payment for it. Aufruf
 * fills the window through Laden and runs it modally; the button of the function box leads through
 * Ausfuehren and Eintrag to Buchen. Buchen checks the input, asks for confirmation and hands the
 * invoice kept by Laden to Buchung. The outcome travels back to Aufruf in bolGebuchtJN and
 * bolTeilgebuchtJN, which Laden clears for each new invoice.
 */
#include "services/payment/PaymentDialog.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/frame/Fields.h"
#include "services/frame/StandardControls.h"
#include "services/modFensterdarstellung.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modUebersetzung.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::services {

// Used both when an invoice is loaded and when the user leaves the amount field, so that typed and
// proposed amounts look the same.
QString paymentAmountText(const Decimal& amount)
{
    return amount.toString(Notation::German, 3, Rounding::HalfAwayFromZero, true);
}

namespace {

const auto amountText = [](const Decimal& amount) { return paymentAmountText(amount); };

} // namespace

PaymentDialog::PaymentDialog(const QString& systemName, Session& session, db::Database& db, ui::Dialogs& dialogs,
    frame::Dokumentation dokumentation, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_db(db)
    , m_dialogs(dialogs)
    , m_dokumentation(std::move(dokumentation))
{
    // The object name is more than a label for Qt: Laden takes the window title from it and
    // Ausfuehren writes it to the log.
    setObjectName(systemName);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The number is the index within txtDaten, the order is that on screen, and -1 stands for
    // txtDatum(0). The last entry, for example, is row 10 and makes lblDaten(30) and txtDaten(6).
    // The other methods find the boxes by these indexes, so rows may be moved but not renumbered.
    const std::pair<int, const char*> felder[]
        = { { 0, "Rechnungs-Nr / Jahr:" }, { 1, "Lieferant:" }, { 7, "Zahlungsbedingung:" }, { 8, "Zahlbar bis:" },
              { -1, "Buchungsdatum:" }, { 2, "Nettobetrag:" }, { 3, "Mehrwertsteuer:" }, { 4, "Bruttobetrag:" },
              { 5, "Betrag nach Skonto:" }, { 9, "Bereits gebucht:" }, { 6, "Buchungsbetrag:" } };
    int zeile = 0;
    for (const auto& [index, caption] : felder) {
        auto* label = ui::makeControl<QLabel>(this, QStringLiteral("lblDaten"), 20 + zeile);
        label->setText(QString::fromUtf8(caption));
        ui::TextBox* box = index < 0 ? ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDatum"), 0)
                                     : ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDaten"), index);
        // Three boxes stay open for input: the due date (8), the posting date (-1) and the amount
        // to post (6). They are the ones Buchen reads back.
        if (index < 0 || index == 8)
            box->setFormat(ui::TextFormat::Date);
        else if (index != 6)
            box->setLocked(true);
        if (index >= 2 && index <= 9 && index != 7 && index != 8)
            box->setAlignment(Qt::AlignRight);
        grid->addWidget(label, zeile, 0);
        grid->addWidget(box, zeile, 1);
        ++zeile;
    }
    layout->addLayout(grid);
    // Must come before the lookups below, which find the list and the button of the function box
    // by name.
    layout->addWidget(frame::FunktionsboxErstellen(this));
    resize(460, 420);

    auto* funktion = control<ui::LookupCombo>(QStringLiteral("cmbFunktion"));
    auto* ausfuehren = control<QWidget>(QStringLiteral("cmdAusfuehren"));
    connect(funktion, &ui::LookupCombo::listIndexChanged, this,
        [funktion, ausfuehren](int) { modPflichtfelder::FelderSperren(!funktion->hasValue(), { ausfuehren }); });
    if (auto* knopf = qobject_cast<QPushButton*>(ausfuehren))
        connect(knopf, &QPushButton::clicked, this, [this, funktion] {
            if (funktion->hasValue())
                Ausfuehren(funktion->value());
        });
    auto* buchung = control<ui::TextBox>(QStringLiteral("txtDaten(6)"));
    // Text that is no number stays as typed, so that Buchen can report it. A readable amount is
    // rewritten, and Buchen later parses the rewritten text.
    connect(buchung, &ui::TextBase::focusOut, this, [buchung] {
        if (const auto d = Decimal::parse(buchung->text().trimmed()))
            buchung->setText(amountText(*d));
    });
}

void PaymentDialog::Laden(const PaymentInvoice& r)
{
    ui::BusyCursor busy;
    // Buchen posts against this copy, not against the texts in the locked boxes.
    m_rechnung = r;
    const auto setze = [this](const QString& name, const QString& text) { control<ui::TextBox>(name)->setText(text); };
    setze(QStringLiteral("txtDaten(0)"), QString::number(r.jahr) + u'-' + QString::number(r.rechnungsNr));
    setze(QStringLiteral("txtDaten(1)"), r.name);
    setze(QStringLiteral("txtDaten(7)"), r.zahlungsbedingung);
    control<ui::TextBox>(QStringLiteral("txtDaten(8)"))->setDate(r.faelligkeit);
    setze(QStringLiteral("txtDaten(2)"), amountText(r.netto));
    setze(QStringLiteral("txtDaten(3)"), amountText(r.mwst));
    setze(QStringLiteral("txtDaten(4)"), amountText(r.brutto));
    setze(QStringLiteral("txtDaten(5)"), amountText(r.skonto));
    setze(QStringLiteral("txtDaten(9)"), amountText(r.gebucht));
    // the proposal: what is still open, computed before it is shown
    setze(QStringLiteral("txtDaten(6)"), amountText(r.skonto - r.gebucht));
    setWindowTitle(modSprache::FormularTitel(m_session, m_db, objectName()));
    // The box opens on the posting ("3"), not on the documentation or the captions; the button is
    // locked only while no entry is chosen.
    modFunktionAllgemein::FunktionsboxFuellen(
        m_session, m_db, *this, intFunktionsbox, { QStringLiteral("1"), QStringLiteral("2") });
    // Set here as well, because the handler connected in the constructor runs only when the list's
    // index changes.
    modPflichtfelder::FelderSperren(!control<ui::LookupCombo>(QStringLiteral("cmbFunktion"))->hasValue(),
        { control<QWidget>(QStringLiteral("cmdAusfuehren")) });
    modFensterdarstellung::FensterZentrieren(m_session, *this, true);
    modSprache::FormularUebersetzen(m_session, m_db, *this, m_session.strSprache);
    control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->setDate(QDate::currentDate());
    // Without the reset, a dialog used again and closed without posting would report the previous
    // payment to Aufruf.
    bolGebuchtJN = false;
    bolTeilgebuchtJN = false;
}

bool PaymentDialog::Aufruf(const PaymentInvoice& rechnung)
{
    Laden(rechnung);
    exec();
    // The flags decide, not the result of exec(): true after a full or partial posting, false when
    // the window was closed without one.
    return bolGebuchtJN || bolTeilgebuchtJN;
}

bool PaymentDialog::Ausfuehren(const QString& id)
{
    // Whatever an entry's routines throw ends here, as in every window's function box: logged
    // with the detailed box, and the dialog stays open.
    try {
        return Eintrag(id);
    } catch (const std::exception& e) {
        const modLogbuch::Fehler f = modLogbuch::Fehler::aus(e);
        modLogbuch::LogbuchSchreiben(m_session, m_db, m_dialogs, m_session.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("cmdAusfuehren_Click aus: ") + objectName(), QStringLiteral("Fehler bei der Funktion ") + id, f.nummer,
            f.beschreibung, m_session.strAnwender, true, 0);
        // True means that the entry was dealt with, not that it succeeded.
        return true;
    }
}

// Returns whether `id` is a known entry. The result of Buchen is dropped, so a refused or
// cancelled posting also gives true.
bool PaymentDialog::Eintrag(const QString& id)
{
    if (id == QStringLiteral("1")) {
        bool geschrieben = false;
        try {
            // An unset callback, a false result and an exception all end in message 9. The
            // exception is caught here so that it does not reach the log in Ausfuehren.
            geschrieben = m_dokumentation && m_dokumentation(*this, QString());
        } catch (const std::exception&) {
            geschrieben = false;
        }
        modLogbuch::MeldungAnzeigen(
            m_session, m_db, m_dialogs, geschrieben ? 10 : 9, geschrieben ? ui::Icon::Information : ui::Icon::Critical);
        return true;
    }
    if (id == QStringLiteral("2")) {
        modSprache::BeschriftungenErfassen(m_session, m_db, m_dialogs, *this);
        return true;
    }
    if (id == QStringLiteral("3")) {
        Buchen();
        return true;
    }
    return false;
}

bool PaymentDialog::Buchen()
{
    // Amount and both dates are read before anything is asked or posted.
    auto* feld = control<ui::TextBox>(QStringLiteral("txtDaten(6)"));
    const std::optional<Decimal> summe = Decimal::parse(feld->text().trimmed());
    if (!summe) {
        // Text that does not parse has two possible causes: a number too large gets its own
        // message, anything else message 15.
        modTextfeldFormatierung::EingabeFehlerMelden(m_session, m_db, m_dialogs, *feld,
            modTextfeldFormatierung::ZahlZuGross(feld->text()) ? modTextfeldFormatierung::kMeldungZuGross : 15);
        return false;
    }
    if (!modTextfeldFormatierung::BetragHaltbar(*summe)) {
        modTextfeldFormatierung::EingabeFehlerMelden(m_session, m_db, m_dialogs, *feld, modTextfeldFormatierung::kMeldungZuGross);
        return false;
    }
    // 0 accepts the amount; any other value is the number of the message shown at the amount
    // field.
    if (const qint32 meldung = BetragPruefen(*summe); meldung != 0) {
        modTextfeldFormatierung::EingabeFehlerMelden(m_session, m_db, m_dialogs, *feld, meldung);
        return false;
    }
    QDate daten[2];
    // The order fixes the arguments of Buchung below: daten[0] is the due date, daten[1] the
    // posting date.
    const QString namen[2] = { QStringLiteral("txtDaten(8)"), QStringLiteral("txtDatum(0)") };
    for (int i = 0; i < 2; ++i) {
        auto* box = control<ui::TextBox>(namen[i]);
        daten[i] = ui::TextBox::parseDate(box->text().trimmed());
        if (!daten[i].isValid()) {
            modTextfeldFormatierung::EingabeFehlerMelden(m_session, m_db, m_dialogs, *box, 114);
            return false;
        }
    }
    if (!m_dialogs.question(modLogbuch::Meldung(m_session, m_db, 80), ui::Icon::Question, ui::kTitle, false))
        return false;
    // No status means that nothing was posted: both flags stay false and the window stays open for
    // another try.
    const std::optional<qint32> status = Buchung(m_rechnung, *summe, daten[0], daten[1]);
    if (!status)
        return false;
    // Status 150 counts as fully posted and any other as partly posted, so exactly one flag is
    // true after a posting.
    bolGebuchtJN = *status == 150;
    bolTeilgebuchtJN = *status != 150;
    modLogbuch::MeldungAnzeigen(m_session, m_db, m_dialogs, 81, ui::Icon::Information);
    // Ends the exec() in Aufruf, which then reads the two flags.
    accept();
    return true;
}

// Shows a refusal at the field it concerns: 114 at the posting date; 15, 22 and the too-large
// message at the amount. Any other number, or a field that is not found, gives a plain message
// box.
void PaymentDialog::AblehnungMelden(qint32 meldung)
{
    const QString box = meldung == 114                                                            ? QStringLiteral("txtDatum(0)")
        : (meldung == 15 || meldung == 22 || meldung == modTextfeldFormatierung::kMeldungZuGross) ? QStringLiteral("txtDaten(6)")
                                                                                                  : QString();
    if (QWidget* w = box.isEmpty() ? nullptr : control<QWidget>(box))
        modTextfeldFormatierung::EingabeFehlerMelden(m_session, m_db, m_dialogs, *w, meldung);
    else
        modLogbuch::MeldungAnzeigen(m_session, m_db, m_dialogs, meldung, ui::Icon::Information);
}

} // namespace tarvik::services
