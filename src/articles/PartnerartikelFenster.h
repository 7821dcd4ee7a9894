#pragma once

#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"
#include "services/frame/WindowDirectory.h"

#include <QStringList>

namespace tarvik::articles {

// What sets the customer and the supplier article window apart: the partner column, the
// partner's article number column, the article combo and its lookup, and the boxes that take
// the chosen article's number and short name.
struct Partnerartikelart {
    QString partnerSpalte; // "KundenID", "LieferantID"
    QString nummerSpalte; // the partner's article number: "ArtikelNrKunde"
    QString artikelKombo; // "cmbVerkaufsArtikel"
    QString artikelNachschlag; // the combo's lookup key ("VerkaufsArtikel")
    QString artikelProzedur; // and its procedure ("zrp_Verkaufsartikel")
    QString nummerFeld; // takes the chosen article's number ("txtDaten(3)")
    QString kurzFeld; // and its short name ("txtDaten(4)")
    QStringList auchLeeren; // controls emptied with the text boxes when a searched row is missing
    // True: the partner column holds the key as text (suppliers); false: a whole number where
    // the key is one (customers).
    bool partnerAlsText = false;
    // The article number of a new row goes through the database text conversion.
    bool artikelAlsDatenbanktext = false;
};

// The window of one partner's articles ("Kunden-Artikelstamm", "Lieferanten-Artikelstamm"):
// opened on the partner, which stays shown in txtDaten(0); the article is part of the key and
// chosen on new rows only; the partner and the article are written on new rows.
class PartnerartikelFenster : public services::frame::MaintenanceWindow, public services::frame::Besitzerfenster {
    Q_OBJECT

public:
    PartnerartikelFenster(const QString& systemName, const services::frame::WindowContext& context, Partnerartikelart art);

    // Opens the window on partner `partnerID`; in edit mode on its article with the partner
    // article number `artikelNrPartner` (empty: the first).
    void Aufruf(bool bolAnlegen, const QVariant& partnerID, const QString& artikelNrPartner);
    using MaintenanceWindow::Aufruf;
    // The partner windows open it so, through the window registry: the owner's key, and the
    // partner article number of the row to show. The rows are always the session client's.
    void AufrufBesitzer(bool bolAnlegen, const services::frame::Besitzer& besitzer, const QVariant& datensatz) override;

    // Moves to the partner's first row whose partner article number is `artikelNrPartner` and
    // shows it; when there is none the window shows nothing and the result is false.
    bool Datensatzsuchen(const QString& artikelNrPartner);
    // The person chose an article: its number and short name are proposed as the partner's.
    virtual void ArtikelGewaehlt();

protected:
    // The window's list for the partner (and article) shown.
    virtual void ListeAnzeigen() = 0;

    void KomboboxenFuellen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;
    // Deleting the partner article refills the list and frees the article combo.
    bool EigeneFunktion(const QString& id) override;

    // The partner's key as its column holds it; Null before the window was opened on one.
    QVariant partner() const;
    bool hatPartner() const { return !m_partner.isNull(); }
    const Partnerartikelart& art() const { return m_art; }

    // The article is part of the key: it can be chosen while no row is shown (create mode, or
    // edit mode without a row), never changed on a row shown.
    void ArtikelFreigeben();

private:
    Partnerartikelart m_art;
    QVariant m_partner;
};

} // namespace tarvik::articles
