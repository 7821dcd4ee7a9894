#pragma once

#include "partners/common/Aufbau.h"
#include "partners/common/PartnerFenster.h"

#include <functional>
#include <memory>

namespace tarvik::partners {

// A window of rows that belong to an owner (a customer's contacts and delivery addresses, a
// supplier's contacts, an owner's bank accounts). Opened by its owner on the owner's rows: the
// window reads only the rows of that owner (in the owner's client company), a new row takes the
// owner, and a changed row keeps the owner it has. Opened from the menu it shows the rows of
// the session's client company, and the owner is chosen in the owner combo of a new row.
class Unterfenster : public PartnerFenster, public services::frame::Besitzerfenster {
    Q_OBJECT

public:
    struct Beschreibung {
        QString name; // "frmAnsprechpartnerKunde"
        services::frame::WindowSettings settings;
        QList<std::pair<QString, QString>> besitzerSpalten; // (column, what: "schluessel" or "art")
        QString besitzerCombo; // "cmbKunden"; empty: the owner is not chosen in the window
        QString besitzerKey, besitzerProzedur; // the owner combo's lookup key and procedure
        QList<std::pair<QString, QString>> combos; // further (lookup key, procedure)
        QList<std::pair<QString, QString>> combos2; // modComboFoxen2: (combo, procedure), module in `modul`
        QString modul;
        std::function<void(Raster&)> aufbau; // the form
        QStringList mail, web;
        QString ort, strasse;
        bool navigationBeiBesitzer = false; // the navigation stays while opened on an owner
        bool besitzerWechselbar = false; // a change writes the owner chosen in the combo (delivery addresses)
    };

    Unterfenster(const services::frame::WindowContext& context, Beschreibung beschreibung);

    // What every owned window starts from: its table, its key drawn from the number range
    // `range` and shown in txtDaten(0), edit kind 36 and the log entry of a failed save.
    static services::frame::WindowSettings Grundeinstellungen(
        const char* table, const char* key, const char* range, const char* logEntry);
    // The owner's key column, shown in the owner combo and written by the window for a new row
    // only.
    static services::frame::FieldBinding Besitzerfeld(const char* combo, const char* column);

    void AufrufBesitzer(bool bolAnlegen, const services::frame::Besitzer& besitzer, const QVariant& datensatz) override;
    const services::frame::Besitzer& besitzer() const { return m_besitzer; }

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    QList<QWidget*> Pflichtfelder() const override;

    Beschreibung m_b;
    std::unique_ptr<Raster> m_raster;

private:
    services::frame::Besitzer m_besitzer;
    bool m_vomBesitzer = false;
    bool m_imAufruf = false;
};

// The window of an owner's contact persons (a customer's, a supplier's): its number, client
// company, owner, department, name, lock, phone, fax, mail and remarks.
struct Ansprechpartnerart {
    const char* fenster; // "frmAnsprechpartnerKunde"
    const char* table; // "AnsprechpartnerKunde"
    const char* range; // the number range of its key, "AnSK"
    const char* logEntry; // the log-book text of a failed save
    const char* besitzerCombo; // "cmbKunden"
    const char* besitzerSpalte; // the owner's key column, "KundenID"
    const char* besitzerKey; // the owner combo's lookup key and procedure, "Kunden", "zrp_Kunden"
    const char* besitzerProzedur;
    const char* besitzerBeschriftung; // "Kunde:"
    bool leerAlsText; // an empty name suffix or phone stores "" (else Null)
};
services::frame::WindowSettings AnsprechpartnerEinstellungen(const Ansprechpartnerart& art);
Unterfenster::Beschreibung AnsprechpartnerBeschreibung(const Ansprechpartnerart& art);

} // namespace tarvik::partners
