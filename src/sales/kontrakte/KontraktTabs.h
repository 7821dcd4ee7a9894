#pragma once

#include "services/frame/TabPage.h"

#include <QList>
#include <QString>
#include <memory>

namespace tarvik::partners {
class Raster;
}

// The tabs of the contract window frmKontrakte.
namespace tarvik::sales::kontrakte {

// A side of the contract on its tab: the partner with its address, the article with its name
// and search, quantity and price with their units, the called-off quantity and the remark.
class tabSeite : public services::frame::TabPage {
public:
    tabSeite(const QString& name, const QString& caption, bool verkauf);
    ~tabSeite() override;
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return m_caption; }

private:
    QString m_caption;
    bool m_verkauf;
    QList<std::shared_ptr<partners::Raster>> m_raster;
    QList<QWidget*> m_rahmen;
};

// The contracts of the client company listed.
class tabUebersicht : public services::frame::TabPage {
public:
    tabUebersicht()
        : TabPage(QStringLiteral("tabUebersicht"))
    {
    }
    void setupUi() override;
    void retranslateUi() override { }
    QString caption() const override { return QStringLiteral("Übersicht"); }
};

} // namespace tarvik::sales::kontrakte
