#pragma once

#include "core/Decimal.h"
#include "printing/Listenfenster.h"

#include <QDate>
#include <QString>
#include <optional>

namespace tarvik::warehouse {

// A purchase-order position as the receipt takes it over: its key (the order year included),
// the article, what is still open and the values the receipt proposes.
struct Bestellposition {
    QString lieferantID;
    qint64 bestellNr = 0;
    qint32 bestelljahr = 0;
    qint64 position = 0;
    QString artikelNr;
    QString chargeEigene;
    QString chargeLieferant;
    Decimal menge; // ordered less received
    Decimal preis;
    Decimal rabatt;
    Decimal positionswert;
    qint32 preiseinheitID = 0;
    qint32 mengeneinheitID = 0;
    qint32 waehrungsID = 0;
    qint32 standortID = 0;
    qint32 lagerID = 0;
    QDate lieferdatum;
    int verfallzeit = 0;
};

// The receivable purchase-order positions of a supplier (frmBestellpositionenLager, function box
// kind 12), opened modally by the posting window: a double click or entry "2" takes the chosen
// position and closes the window; closing it otherwise takes nothing.
class frmBestellpositionenLager : public printing::Listenfenster {
    Q_OBJECT

public:
    frmBestellpositionenLager(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
    ~frmBestellpositionenLager() override;

    // Opens the window on the supplier ("": none chosen yet).
    void Aufruf(const QString& lieferantID);
    void retranslateUi() override;

    // Takes the chosen position and closes the window; nothing happens to the result without a
    // chosen row (the window closes all the same on a double click).
    void Uebernehmen();
    const std::optional<Bestellposition>& ergebnis() const { return m_ergebnis; }

    // Shows the window modally over `parent` and returns the position taken.
    static std::optional<Bestellposition> Auswaehlen(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent, const QString& lieferantID);

Q_SIGNALS:
    void Geschlossen();

protected:
    void KomboboxenFuellen(bool bolAnlegen) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LieferantGewaehlt();
    // The key a row of the list keeps: order year, number and position.
    static QString Schluessel(const Bestellposition& p);

    QString m_lieferant;
    QList<Bestellposition> m_positionen;
    std::optional<Bestellposition> m_ergebnis;
};

} // namespace tarvik::warehouse
