#pragma once

#include "printing/Listenfenster.h"
#include "ui/ListView.h"
#include "warehouse/posting/frmBestellpositionenLager.h"
#include "warehouse/posting/modBuchungserfassung.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <optional>

class QMimeData;

namespace tarvik::warehouse {

// The stock posting window (frmLagerbuchung, function box kind 11): receipts are entered on
// tab 0 and split into units, transfers and issues take from existing units on tab 1, and on
// tab 2 the scratch rows get their site, warehouse, area, zone and bin (by dragging a bin onto a
// row) and are posted or cancelled. The window gathers values and hands them to
// modBuchungserfassung; the scratch rows are those of this log-in.
class frmLagerbuchung : public printing::Listenfenster {
    Q_OBJECT

public:
    frmLagerbuchung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
    ~frmLagerbuchung() override;

    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;

    // The purchase-order dialog: the position chosen for a supplier ("" none), or nothing.
    // By default the modal frmBestellpositionenLager; tests put in their own.
    using Bestellauswahl = std::function<std::optional<Bestellposition>(const QString& lieferantID)>;
    void setBestellauswahl(Bestellauswahl auswahl) { m_bestellauswahl = std::move(auswahl); }

    // The steps, as the controls trigger them.
    void ArtikelGewicht();
    void Suchen(int index); // cmdSuchen(0) / cmdSuchen(1)
    void Chargennummer(); // cmdChargennummer
    bool ZugangUebernehmen(); // cmdUebernehmen(0)
    bool EntnahmeUebernehmen(); // cmdUebernehmen(1)
    void EinheitGeklickt(int row); // lvMengen click (issue)
    void EinheitMarkiert(int row, bool an); // lvMengen check box (transfer)
    // A drop onto a row of the scratch list: true when the row was placed on the bin.
    bool StellplatzAblegen(int row, const QMimeData& daten);
    // The drag data of a row of the bin list (the bin's key, of this program's own type).
    QMimeData* StellplatzZiehen(int row) const;
    void ZeileLoeschen(); // cmdLoeschen
    bool Verbuchen(); // cmdVerbuchen
    void Abbrechen(); // cmdAbbruch
    void StellplaetzeLaden(bool teilbelegt); // optStellplatz(0/1)

    // The application-private drag type of a bin.
    static const char* const kStellplatzTyp;

    const modBuchungserfassung::Buchungsartflags& flags() const { return m_flags; }

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    QString DokumentationsText() const override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Aufbauen();
    void Verbinden();
    void MandantGewaehlt();
    void BuchungsartGewaehlt();
    void ReiterZeigen(modBuchungserfassung::Reiter reiter);
    void StandortGewaehlt();
    void LagerGewaehlt();
    void BereichGewaehlt();
    // A warehouse or an area chosen: the combos below it emptied, the scratch rows moved to the
    // place, and the next combo filled by its lookup key.
    void OrtGewaehlt(const char* combo, std::initializer_list<const char*> darunter, const char* key, const char* procedure);
    void ZoneGewaehlt();
    void EinlagerungslisteLaden();
    void ArtikelGewaehlt();
    void ArtikelPackmittelLaden();
    void MengeGeaendert(int box);
    void PreisBerechnen();
    void GewichtBerechnen();
    void EinzelgewichtZeigen();
    void LieferantGewaehlt();
    void PackGewaehlt(const QString& combo, const QString& boxen);
    void Artikel1Gewaehlt();
    void ChargenLaden();
    void ChargeGewaehlt();
    void EinheitenLaden();
    void SummenZeigen();
    void BuchungsmengeGeaendert();
    // Locks the take-over button of tab `reiter` (0 receipt, 1 transfer and issue) while `grund`
    // names why, and shows the reason on the line above the button; frees both with no reason.
    void UebernahmeSperren(int reiter, const QString& grund);
    // After a take-over: tab 2 current, the focus where placing begins (the first place box still
    // empty, else the bin options), never on a button that deletes.
    void EinlagernZeigen();
    void Bestellung(const Bestellposition& p);
    void NachBuchungZuruecksetzen(bool alles);
    bool Melden(const QString& funktion, const std::exception& e);

    QWidget* c(const QString& name) const;
    QList<QWidget*> cs(std::initializer_list<const char*> names) const;
    QString text(const char* box) const;
    void setText(const char* box, const QString& text);
    std::optional<Decimal> zahl(const char* box) const;
    modLagerbuchung::Lagerort ziel() const;
    std::optional<modLagerbuchung::Aufteilung> aufteilung() const;
    // The weight data of the receipt; nothing while the single weight is no number.
    std::optional<modLagerbuchung::Gewichtsangaben> gewichtsangaben() const;

    Bestellauswahl m_bestellauswahl;
    modBuchungserfassung::Buchungsartflags m_flags;
    qint32 m_buchungsartID = 0;
    bool m_chargeJN = false;
    int m_verfallzeit = 0;
    qint32 m_chargenschluesselID = 0;
    std::optional<modBuchungserfassung::Artikelgewicht> m_gewicht;
    qint32 m_bestelljahr = 0;
    QString m_bestellartikel; // the article and supplier of the purchase-order position taken
    QString m_bestelllieferant;
    Decimal m_mengeAuswahl;
    // Of the chosen units: what they hold reserved, and blocked or quarantined (not free to take).
    Decimal m_reserviertAuswahl;
    Decimal m_gesperrtAuswahl;
    int m_anzahlMarkiert = 0;
    bool m_teilbelegt = false;
    bool m_beschaeftigt = false; // re-entrance guard while the window sets its own boxes
    QList<modBuchungserfassung::Einheit> m_einheiten; // lvMengen, at full precision
    QList<modBuchungserfassung::Zeile> m_zeilen; // lvEinlagern
    QList<modBuchungserfassung::Stellplatz> m_stellplaetze; // lvStellplaetze
    QList<modLagerbuchung::Chargennummer> m_chargennummern; // batch numbers of the receipts taken over
    QPoint m_ziehStart;
    // The bin list and the scratch list, kept for the event filter, which sees every event of
    // the window's widgets.
    QPointer<ui::ListView> m_plaetze;
    QPointer<ui::ListView> m_einlagern;
};

} // namespace tarvik::warehouse
