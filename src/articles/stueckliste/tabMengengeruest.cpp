/*
 * Builds a parts-list tab from top to bottom: a list of quantity rows, one line of entry fields
 * under their headings, and the buttons to add or edit and to delete. The code here only creates
 * and arranges the controls; it connects no signals and loads no rows. Captions are set while
 * building.
 */
#include "articles/stueckliste/StuecklistenTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::articles {

tabMengengeruest::tabMengengeruest()
    : StuecklistenTab(QStringLiteral("tabMengengeruest"), QStringLiteral("Mengengerüst"))
{
}

void tabMengengeruest::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    auto* liste = ui::makeControl<ui::ListView>(this, QStringLiteral("lvMengen"));
    // The pairs are spelled out because bare braces would give the loop no element type; std::pair
    // turns each literal into const char*, so all six share one type.
    for (const auto& [kopf, breite] :
        { std::pair { "Pos", 600 }, std::pair { "Rohstoff", 1500 }, std::pair { "Bezeichnung", 2500 },
            std::pair { "Menge", 1100 }, std::pair { "Einheit", 900 }, std::pair { "Bemerkung", 3000 } })
        liste->addColumn(QString::fromUtf8(kopf), breite);
    layout->addWidget(liste, 1);

    auto* felder = new QGridLayout;
    const QList<std::pair<const char*, const char*>> koepfe { { "lblPos", "Pos" }, { "lblRohstoff", "Rohstoff" },
        { "lblMenge", "Menge" }, { "lblMengeneinheit", "Mengeneinheit" }, { "lblBemerkung", "Bemerkung" } };
    // Column i of row 0 heads column i of row 1, so koepfe and zeile must keep the same order and
    // length: i = 2 puts lblMenge above txtMenge.
    for (int i = 0; i < koepfe.size(); ++i)
        felder->addWidget(beschriftung(QString::fromLatin1(koepfe[i].first), -1, QString::fromUtf8(koepfe[i].second)), 0, i);

    auto* pos = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtPos"));
    pos->setMaxLength(9);
    auto* rohstoff = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbRohstoffNr"));
    auto* menge = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtMenge"));
    menge->setMaxLength(20);
    menge->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* einheit = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMengeneinheitB"));
    auto* bemerkung = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtBemerkung"));
    bemerkung->setMaxLength(1000);
    const QList<QWidget*> zeile { pos, rohstoff, menge, einheit, bemerkung };
    for (int i = 0; i < zeile.size(); ++i)
        felder->addWidget(zeile[i], 1, i);
    // The shares add up to 12, so spare width gives the remark 4 parts and the position 1.
    felder->setColumnStretch(0, 1);
    felder->setColumnStretch(1, 3);
    felder->setColumnStretch(2, 2);
    felder->setColumnStretch(3, 2);
    felder->setColumnStretch(4, 4);
    layout->addLayout(felder);

    auto* knoepfe = new QHBoxLayout;
    // The stretch comes before the buttons and so pushes them to the right edge.
    knoepfe->addStretch(1);
    auto* hinzu = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdAdd"));
    text(hinzu, QStringLiteral("Hinzufügen / Bearbeiten"));
    auto* loeschen = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdDelete"));
    text(loeschen, QStringLiteral("Löschen"));
    knoepfe->addWidget(hinzu);
    knoepfe->addWidget(loeschen);
    layout->addLayout(knoepfe);
}

} // namespace tarvik::articles
