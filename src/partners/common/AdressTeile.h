#pragma once

#include "services/modAPI.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvik::services::frame {
class MaintenanceWindow;
}
namespace tarvik::ui {
class LookupCombo;
}

namespace tarvik::partners {

// The address parts every partner and organisation window shares: the cascade country →
// postcode → town (→ bank code), the mail, web and map buttons. Attached to a window after its
// controls exist; it finds them by their system names ("cmbLaender", "cmbPLZ", "cmbBLZ",
// "cmdMap") and leaves out what the window does not have.
//
// Choosing a country refills the postcodes of that country (also when a row is shown, so that
// the row's postcode is in the list before it is set); a postcode refills the bank codes of
// its country and town; a postcode the person chooses puts its town into the town box.
// Showing a row whose postcode or bank code is not in the list (typed elsewhere, removed from
// the code table since) adds it to the list, so that it shows and is saved back unchanged.
class AdressTeile : public QObject {
    Q_OBJECT

public:
    struct Felder {
        QString ort; // the town box, "txtDaten(5)"
        QString strasse; // the street box (route planner), "txtDaten(4)"
        QStringList mail; // e-mail boxes, each with a button inside
        QStringList web; // web boxes, each with a button inside
        QString mandantCombo; // the client combo whose value is the client of the fills; empty: the session's
    };

    AdressTeile(services::frame::MaintenanceWindow& window, Felder felder);

    // Whether choosing a postcode puts its town into the town box (by default it does; the
    // client companies' window does not: there a town typed stays whatever postcode is chosen).
    void setOrtAusPostleitzahl(bool ja) { m_ortAusPostleitzahl = ja; }

    // How a web, mail or map address is opened (the desktop by default; tests record it).
    void setOeffner(services::modAPI::Oeffner oeffner) { m_oeffner = std::move(oeffner); }

    // Fills the postcodes of the country shown now (after the combos were filled).
    void PostleitzahlenFuellen();
    void BankleitzahlenFuellen();
    // After a row was shown: its postcode (with its town) and bank code stay shown even when the
    // lists do not hold them.
    void GespeicherteWerteZeigen(const QVariant& plz, const QVariant& ort, const QVariant& blz = {});

    // The buttons, as the person presses them.
    void MailOeffnen(const QString& box);
    void WebOeffnen(const QString& box);
    void KarteOeffnen();

private:
    QString mandant() const;
    void PlzGewaehlt();

    services::frame::MaintenanceWindow& m_window;
    Felder m_felder;
    ui::LookupCombo* m_laender = nullptr;
    ui::LookupCombo* m_plz = nullptr;
    ui::LookupCombo* m_blz = nullptr;
    services::modAPI::Oeffner m_oeffner;
    bool m_fuellt = false;
    bool m_ortAusPostleitzahl = true;
};

} // namespace tarvik::partners
