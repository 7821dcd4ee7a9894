#pragma once

#include "partners/common/Aufbau.h"
#include "services/frame/TabPage.h"

#include <memory>

namespace tarvik::partners {

// A tab of the customer window: its controls, with the system's names, built on a Raster.
class KundenTab : public services::frame::TabPage {

public:
    KundenTab(const QString& name, const QString& caption);
    ~KundenTab() override;
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return m_caption; }

protected:
    virtual void aufbauen(Raster& r) = 0;
    // The header label of the tabs 1 to 8: lblDaten(100 + index).
    void kopfzeile(Raster& r, int index);

private:
    QString m_caption;
    std::unique_ptr<Raster> m_raster;
};

#define TARVIK_KUNDEN_TAB(Klasse)                                                                                                \
    class Klasse : public KundenTab {                                                                                            \
    public:                                                                                                                      \
        Klasse();                                                                                                                \
                                                                                                                                 \
    protected:                                                                                                                   \
        void aufbauen(Raster& r) override;                                                                                       \
    };

TARVIK_KUNDEN_TAB(tabKunde) // 0 "Kunde": key, lock, salutation, address, communication
TARVIK_KUNDEN_TAB(tabKonditionen1) // 1 "Konditionen 1": sales defaults, tax, credit limit, info
TARVIK_KUNDEN_TAB(tabKonditionen2) // 2 "Konditionen 2": copies, archive, bookkeeping, prices, ABC, collective invoice
TARVIK_KUNDEN_TAB(tabArtikel) // 3 "Artikel": the customer's articles
TARVIK_KUNDEN_TAB(tabAnsprechpartner) // 4 "Ansprechpartner"
TARVIK_KUNDEN_TAB(tabBemerkung) // 5 "Bemerkung"
TARVIK_KUNDEN_TAB(tabLieferadressen) // 6 "Lieferadressen"
TARVIK_KUNDEN_TAB(tabPreislisten) // 7 "Preislisten"
TARVIK_KUNDEN_TAB(tabRabatt) // 8 "Rabatt": natural-discount price lists
TARVIK_KUNDEN_TAB(tabBank) // 9 "Bank"

#undef TARVIK_KUNDEN_TAB

} // namespace tarvik::partners
