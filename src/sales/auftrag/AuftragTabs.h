#pragma once

#include "services/frame/TabPage.h"

#include <QList>
#include <QString>
#include <memory>

namespace tarvik::partners {
class Raster;
}

namespace tarvik::sales {

// A tab of the order window: its controls with the system's names, in frames whose captions the
// translation rows find (frmKunde, frmPosition, ...).
class AuftragTab : public services::frame::TabPage {
public:
    AuftragTab(const QString& name, const QString& caption);
    ~AuftragTab() override;
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return m_caption; }

protected:
    virtual void aufbauen() = 0;
    // A frame with a grid of label/control pairs, placed in the tab's grid at (row, column).
    partners::Raster& rahmen(const QString& name, const QString& caption, int zeile, int spalte, int spaltenpaare = 1,
        int zeilen = 1, int spalten = 1);
    // A control whose design text retranslateUi sets again.
    template <class T> T* beschriftet(T* control, const QString& caption)
    {
        m_rahmen.append({ control, caption });
        return control;
    }
    // A grid directly on the tab, at (row, column) of the tab's grid.
    partners::Raster& raster(int zeile, int spalte, int spaltenpaare = 1, int zeilen = 1, int spalten = 1);

private:
    QString m_caption;
    QList<std::pair<QWidget*, QString>> m_rahmen;
    QList<std::shared_ptr<partners::Raster>> m_raster;
};

#define TARVIK_AUFTRAG_TAB(Klasse)                                                                                               \
    class Klasse : public AuftragTab {                                                                                           \
    public:                                                                                                                      \
        Klasse();                                                                                                                \
                                                                                                                                 \
    protected:                                                                                                                   \
        void aufbauen() override;                                                                                                \
    };

TARVIK_AUFTRAG_TAB(tabAuftragskopf) // 0 "Auftragskopf": customer, delivery address, terms, dates, price basis, options
TARVIK_AUFTRAG_TAB(tabPositionen) // 1 "Positionen": the position fields and their buttons
TARVIK_AUFTRAG_TAB(tabUebersicht) // 2 "Übersicht": the positions list and its sums
TARVIK_AUFTRAG_TAB(tabAuftragTexte) // 3 "Auftrag,- und Packschein-Texte"
TARVIK_AUFTRAG_TAB(tabLieferscheinTexte) // 4 "Lieferschein,- und Rechnungs-Texte"

#undef TARVIK_AUFTRAG_TAB

} // namespace tarvik::sales
