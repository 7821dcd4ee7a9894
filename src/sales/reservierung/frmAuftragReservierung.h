#pragma once

#include "core/Decimal.h"
#include "printing/Listenfenster.h"
#include "sales/reservierung/modReservierung.h"

#include <QPointer>
#include <memory>

namespace tarvik::ui {
class ImageList;
}

namespace tarvik::sales {

class Reservierungsempfaenger;

// "Auftragsposition Reservieren": stock reserved by hand for one order position, for its article
// and, apart, its natural-rebate article. For each: the stock totals at the site, a tree of the
// stock (warehouse, area, zone or bin, unit and its quantities), and the position's reservations
// with check boxes. A unit chosen in the tree is reserved with the quantity entered; ticked
// reservations are deleted. Every reservation and every deletion is one unit of work
// (modReservierung). The order window that opened it hears whether the position is fully
// reserved (Reservierungsempfaenger). Function box kind 15.
class frmAuftragReservierung : public printing::Listenfenster {
    Q_OBJECT

public:
    frmAuftragReservierung(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
    ~frmAuftragReservierung() override;

    // Opens the window for one position. `maxMoeglich` is taken and not used.
    void Aufruf(qint32 auftragsNr, qint32 jahr, qint32 position, qint32 mandant, qint32 lager, qint32 standort,
        const QString& artikelNr, const QString& artikelBez, const Decimal& menge, const QString& nrArtikelNr,
        const QString& nrArtikelBez, const Decimal& nrMenge, const Decimal& maxMoeglich);
    // The window that hears about the reservations (the order window); it may close first.
    void setEmpfaenger(QWidget* fenster);
    void retranslateUi() override;

    // The label of a quantity kind (0 unit number … 7 batch) in the user's language.
    QString BestandsUebersetzungAbfragen(qint32 id);

    // Reloads the reservation list, the sums, the locks and the order window's flags.
    void ReservierungenAnzeigen();
    // Builds the stock trees of the article and the natural-rebate article again (cmdAnzeigen).
    void BestandAnzeigen();
    // Reserves the quantity entered on the chosen unit: the article (false) or the
    // natural-rebate article (true).
    void Reservieren(bool naturalrabatt);
    // Deletes the ticked reservations.
    void ReservierungenLoeschen();

    // The unit chosen by the last click in the tree: 1 article tree, 2 natural-rebate tree,
    // 0 none.
    int gewaehlteArt() const { return m_art; }
    qint64 gewaehlteEinheit() const { return m_buchungsID; }
    const modReservierung::Stand& stand() const { return m_stand; }

private:
    void KnotenGeklickt(int index);
    void MengeGeaendert(bool naturalrabatt);
    void BaumHinzufuegen(int parent, const modReservierung::Knoten& k, int art);
    void Sperren(bool naturalrabatt, bool gesperrt);
    // Runs a step that writes; a refusal of the stock engine shows its message, any other
    // failure is logged with message 13. True when it went through.
    bool Schreiben(const QString& funktion, const std::function<void()>& schritt);

    modReservierung::Position m_pos;
    modReservierung::Stand m_stand;
    QPointer<QWidget> m_empfaenger;
    int m_art = 0;
    qint64 m_buchungsID = 0;
    Decimal m_frei; // what the chosen unit held free when the tree was built
    int m_schluessel = 0; // numbers the tree's node keys
    bool m_mengeSetzen = false;
    std::unique_ptr<ui::ImageList> m_bilder;
};

} // namespace tarvik::sales
