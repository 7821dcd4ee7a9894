#pragma once

#include "partners/common/Aufbau.h"
#include "services/frame/TabPage.h"

#include <memory>

namespace tarvik::partners::organisation {

// A tab of the client-company window: its controls, with the system's names, built on a Raster.
class FirmaTab : public services::frame::TabPage {

public:
    FirmaTab(const QString& name, const QString& caption);
    ~FirmaTab() override;
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return m_caption; }

protected:
    virtual void aufbauen(Raster& r) = 0;
    // A list over the whole width with its add button below.
    void liste(Raster& r, const QString& liste, const QString& knopf, const QString& knopfText);

private:
    QString m_caption;
    std::unique_ptr<Raster> m_raster;
};

#define TARVIK_FIRMA_TAB(Klasse)                                                                                                 \
    class Klasse : public FirmaTab {                                                                                             \
    public:                                                                                                                      \
        Klasse();                                                                                                                \
                                                                                                                                 \
    protected:                                                                                                                   \
        void aufbauen(Raster& r) override;                                                                                       \
    };

TARVIK_FIRMA_TAB(tabMandant) // 0 "Mandant": number, lock, address, communication, language, currency
TARVIK_FIRMA_TAB(tabStandorte) // 1 "Standorte": the sites and their add button
TARVIK_FIRMA_TAB(tabLieferadressen) // 2 "Lieferadressen": own delivery addresses of the clicked site
TARVIK_FIRMA_TAB(tabPersonal) // 3 "Personal": staff of the clicked site
TARVIK_FIRMA_TAB(tabBemerkungen) // 4 "Bemerkungen"
TARVIK_FIRMA_TAB(tabLogo) // 5 "Logo": path, picker, picture
TARVIK_FIRMA_TAB(tabBankinformationen) // 6 "Bankinformationen": accounts of kind "M", SEPA id

#undef TARVIK_FIRMA_TAB

} // namespace tarvik::partners::organisation
