#pragma once

#include "evaluations/Auswertungsfenster.h"

namespace tarvik::evaluations {

// The road of an article's batches at a site through purchasing and sales: per batch the
// purchase-order positions it came in through, or the sales-order positions it went out
// through, or both in two trees, with invoice, expiry date, quantity and stock; a click on a
// document shows its partner (function-box kind 32: "1" documentation, "2" captions).
class frmChargenverfolgung : public Auswertungsfenster {
    Q_OBJECT

public:
    frmChargenverfolgung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    void retranslateUi() override;

    // The label of a node kind in the user's language, followed by one space ("Not Entry in
    // Database" without a row).
    QString ChargenUebersetzungAbfragen(qint32 id);

    // The operations of the window, as its controls trigger them.
    void StandortGewaehlt();
    void RichtungGewaehlt(); // optAuswahl(0) "Einkauf", (1) "Verkauf", (2) "Beides"
    void ArtikelGewaehlt();
    void ChargeGewaehlt(); // displays at once
    void Anzeigen(); // cmdAnzeigen
    void KnotenGeklickt(bool untererBaum, int index);
    void ArtikelSuchen(); // cmdSuchen

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;

private:
    int richtung() const;
    void ChargenFuellen();
    void ChargenfuehrungAnzeigen(const QString& charge, bool einkauf, bool untererBaum);
    void BelegAdresseAnzeigen(const Beleg& beleg);
    void ArtikelFuellen();
    void leeren(int von, int bis);
};

} // namespace tarvik::evaluations
