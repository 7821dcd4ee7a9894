/*
 * Builds the page for the work steps of a bill: the list on top, one row of entry fields under
 * their captions, and the two buttons at the bottom. setupUi() creates the controls under fixed
 * object names and lays them out. It neither loads data nor connects the buttons; its part is
 * layout, lengths and alignment.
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

tabArbeitsplan::tabArbeitsplan()
    : StuecklistenTab(QStringLiteral("tabArbeitsplan"), QStringLiteral("Arbeitsplan"))
{
}

void tabArbeitsplan::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    auto* liste = ui::makeControl<ui::ListView>(this, QStringLiteral("lvArbeit"));
    // The nine columns follow the order of the select list in modStueckliste::Arbeitsschritte,
    // from ArbeitsPosition to Bemerkungen, so a column moved in one place has to move in the
    // other.
    for (const auto& [kopf, breite] : { std::pair { "Pos", 600 }, std::pair { "ID", 600 }, std::pair { "Arbeitsplan", 2200 },
             std::pair { "Dauer Start", 1250 }, std::pair { "Dauer Ende", 1250 }, std::pair { "Dauer Gesamt", 1400 },
             std::pair { "Kosten", 1000 }, std::pair { "Personen", 900 }, std::pair { "Bemerkung", 2500 } })
        liste->addColumn(QString::fromUtf8(kopf), breite);
    // Only the list has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(liste, 1);

    auto* felder = new QGridLayout;
    const QList<std::pair<const char*, const char*>> koepfe { { "lblAPos", "Pos" }, { "lblArbeitsplan", "Arbeitsplan" },
        { "lblDauer", "Dauer" }, { "lblAKosten", "Kosten" }, { "lblAPersonen", "Anz. Person" },
        { "lblABemerkungen", "Bemerkung" } };
    // Caption i goes in row 0 above field i of zeile in row 1, so koepfe and zeile need the same
    // order and length.
    for (int i = 0; i < koepfe.size(); ++i)
        felder->addWidget(beschriftung(QString::fromLatin1(koepfe[i].first), -1, QString::fromUtf8(koepfe[i].second)), 0, i);

    auto* pos = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtAPos"));
    // Nine digits reach at most 999999999, which stays within the qint32 range that
    // ZeilennummerLesen accepts.
    pos->setMaxLength(9);
    auto* plan = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbArbeitsplan"));
    auto* dauer = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDauer"));
    auto* kosten = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtAKosten"));
    auto* personen = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtAPersonen"));
    for (ui::TextBox* zahl : { dauer, kosten, personen }) {
        zahl->setMaxLength(20);
        zahl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* bemerkung = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtABemerkungen"));
    bemerkung->setMaxLength(1000);
    const QList<QWidget*> zeile { pos, plan, dauer, kosten, personen, bemerkung };
    for (int i = 0; i < zeile.size(); ++i)
        felder->addWidget(zeile[i], 1, i);
    // With the two wider columns below, the factors add up to 11: four columns of 1, the work plan
    // with 3 and the remark with 4. The remark thus gets about 4/11 of the width, as far as
    // minimum sizes allow.
    for (int i : { 0, 2, 3, 4 })
        felder->setColumnStretch(i, 1);
    felder->setColumnStretch(1, 3);
    felder->setColumnStretch(5, 4);
    layout->addLayout(felder);

    auto* knoepfe = new QHBoxLayout;
    // The stretch comes before the buttons and so pushes them to the right edge.
    knoepfe->addStretch(1);
    auto* hinzu = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdArbeitAdd"));
    text(hinzu, QStringLiteral("Hinzufügen / Bearbeiten"));
    auto* loeschen = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdArbeitDel"));
    text(loeschen, QStringLiteral("Löschen"));
    knoepfe->addWidget(hinzu);
    knoepfe->addWidget(loeschen);
    layout->addLayout(knoepfe);
}

} // namespace tarvik::articles
