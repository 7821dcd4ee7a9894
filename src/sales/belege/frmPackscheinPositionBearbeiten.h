#pragma once

#include "sales/belege/Verkaufslistenfenster.h"

namespace tarvik::sales {

// "Packscheinposition bearbeiten": one position of a packing slip at most 55. The entry is the
// position's new packed quantity (0 to the packed quantity); entered as the packed quantity
// itself, the position is removed. The questions and the change reason come first, then one
// unit of work releases the difference on the stock unit and the order's reservation rows and
// stores or removes the position (modVerkauf::PackscheinpositionAendern); the confirmation names
// the packing slip, the position, the article and the quantities. Function box kind 20.
class frmPackscheinPositionBearbeiten : public Verkaufslistenfenster {
    Q_OBJECT

public:
    frmPackscheinPositionBearbeiten(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);

    // Opens the window on the position of the client's packing slip; the article's short name
    // and the quantity unit are shown as passed.
    void Aufruf(qint32 mandant, qint64 packscheinNr, qint32 packscheinJahr, qint32 position, const QString& artikelbezKurz,
        const QString& mengeneinheit);
    void retranslateUi() override;

    // Function "1".
    void PackmengeAendern();

private:
    void DatensatzZeigen();
    void EingabePruefen();
    // The article as the confirmations name it: its number and short name.
    QString Artikeltext() const;

    qint32 m_mandant = 0;
    qint64 m_nummer = 0;
    qint32 m_jahr = 0;
    qint32 m_position = 0;
    QString m_bezeichnung;
    QString m_einheit;
    bool m_pruefen = true;
};

} // namespace tarvik::sales
