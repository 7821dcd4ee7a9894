#pragma once

#include "sales/belege/Verkaufslistenfenster.h"

#include <QDate>

namespace tarvik::sales {

// "Rechnung buchen": a payment on an invoice or credit note, modal: the list that opened it
// takes no input while it is open. Shows the amounts the list passes ("##,##0.000"), proposes
// what is open, checks amount and dates, asks message 80 and posts through
// modVerkauf::VKRechnungBuchen, which sets the status of the documents and starts the
// commission in the same unit of work. Only a posting that succeeded reports to the caller
// (`gebucht`, with the status reached), shows message 81 and closes the window; a refused or
// failed one shows why and the window stays open. Function box kind 34.
class frmVKRechnungBuchen : public Verkaufslistenfenster {
    Q_OBJECT

public:
    frmVKRechnungBuchen(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
    ~frmVKRechnungBuchen() override;

    struct Beleg {
        qint32 mandant = 0;
        qint64 rechnungsNr = 0;
        qint32 jahr = 0;
        Decimal netto;
        Decimal brutto;
        Decimal ust;
        Decimal skonto; // the settling amount
        QString name;
        QString zahlungsbedingung;
        QDate faelligkeit;
        QDate skontofrist; // the last day of the cash discount (invalid: none shown)
        Decimal gebucht; // posted so far
    };
    void Aufruf(const Beleg& beleg, std::function<void(qint32 status)> gebucht);
    void retranslateUi() override;

    // Function "3".
    void Buchen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The list that opened the dialog is locked while the dialog is open.
    void ListeSperren(bool sperren);

    Beleg m_beleg;
    std::function<void(qint32)> m_gebucht;
    bool m_listeGesperrt = false;
};

} // namespace tarvik::sales
