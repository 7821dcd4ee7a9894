#pragma once

#include "core/Decimal.h"
#include "services/frame/MaintenanceWindow.h"

#include <QDate>
#include <QDialog>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::services {

// The invoice a payment is posted on, as the overview lists it: amounts as numbers, never as
// their shown texts.
struct PaymentInvoice {
    qint32 mandant = 0;
    qint64 rechnungsNr = 0;
    qint32 jahr = 0;
    Decimal netto;
    Decimal brutto;
    Decimal mwst;
    Decimal skonto; // the amount that settles the invoice
    QString name; // the partner's name and street
    QString zahlungsbedingung;
    QDate faelligkeit;
    Decimal gebucht; // posted so far
};

// An amount as the payment dialogs show it: German, three places, thousands grouped
// ("1.166,200").
QString paymentAmountText(const Decimal& amount);

// A modal payment-posting dialog ("Rechnung buchen", function box kind 34, whose entries the
// sales data brings): it shows the invoice's amounts, proposes the amount still open, takes the
// amount, the due date and the posting date, checks all three before anything is posted, asks
// message 80 and hands the posting to the derived dialog. After a posting the flags say whether
// the invoice is now paid (150) or part-paid (125), as the stored total decided, and message 81
// closes the dialog; a posting that failed leaves it open with neither flag set.
class PaymentDialog : public QDialog {
    Q_OBJECT

public:
    PaymentDialog(const QString& systemName, Session& session, db::Database& db, ui::Dialogs& dialogs,
        frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    // Fills, translates and places the dialog; both flags False.
    void Laden(const PaymentInvoice& rechnung);
    // Laden, then shows it modally; true when a payment was posted.
    bool Aufruf(const PaymentInvoice& rechnung);

    // Function-box entries: "1" documentation, "2" captions, "3" post. True when the id did
    // something. An error an entry's routines throw is logged with the detailed box.
    bool Ausfuehren(const QString& id);
    // Entry "3"; true when the payment was posted.
    bool Buchen();

    bool bolGebuchtJN = false;
    bool bolTeilgebuchtJN = false;
    bool bolAenderungsgrundAngeben = false;
    int intFunktionsbox = 34;

    // A control by its system name ("txtDaten(6)").
    template <typename C = QWidget> C* control(const QString& name) const { return findChild<C*>(name); }

protected:
    // Posts `betrag` on the invoice; the status the invoice reached (125 or 150), none when the
    // posting was refused or failed (the derived dialog has logged and reported it).
    virtual std::optional<qint32> Buchung(
        const PaymentInvoice& rechnung, const Decimal& betrag, const QDate& faelligkeit, const QDate& buchungsdatum)
        = 0;

    // The amount as the posting routine would take it, checked before the question is asked: 0,
    // or the message that refuses it (shown at the amount's box). Every amount by default.
    virtual qint32 BetragPruefen(const Decimal& betrag) const
    {
        Q_UNUSED(betrag);
        return 0;
    }

    // Reports a refusal of the posting routine (its message number) at the box it concerns: the
    // amount (15, 22, 130), the posting date (114); other numbers as a plain message.
    void AblehnungMelden(qint32 meldung);

    Session& session() const { return m_session; }
    db::Database& db() const { return m_db; }
    ui::Dialogs& dialogs() const { return m_dialogs; }

private:
    bool Eintrag(const QString& id);

    Session& m_session;
    db::Database& m_db;
    ui::Dialogs& m_dialogs;
    frame::Dokumentation m_dokumentation;
    PaymentInvoice m_rechnung;
};

} // namespace tarvik::services
