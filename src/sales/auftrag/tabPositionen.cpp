/*
 * Builds the page on which one position of an order is entered or changed: a two-column frame with
 * article, quantity, price, discount and natural rebate, and a row of buttons below it. The page
 * only creates and formats the controls. Locked boxes show values that are not typed here, such as
 * the position number, the available stock and the calendar week.
 */
#include "partners/common/Aufbau.h"
#include "sales/auftrag/AuftragTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace tarvik::sales {

tabPositionen::tabPositionen()
    : AuftragTab(QStringLiteral("tabPositionen"), QStringLiteral("Positionen"))
{
}

void tabPositionen::aufbauen()
{
    partners::Raster& p = rahmen(QStringLiteral("frmPosition"), QStringLiteral("Position"), 0, 0, 2);
    p.text(10, QStringLiteral("Pos:"), 9)->setLocked(true);
    p.combo(QStringLiteral("cmbLager"), QStringLiteral("Lager:"), 1);
    p.combo(QStringLiteral("cmbKundenArtikel"), QStringLiteral("Artikel:"));
    p.text(15, QStringLiteral("Verfügbarer Lagerbestand:"), 0, 1)->setLocked(true);
    p.text(11, QStringLiteral("Artikelbezeichnung (Kurz):"), 100)->setLocked(true);
    p.combo(QStringLiteral("cmbGebinde"), QStringLiteral("Gebinde:"), 1);
    // The Currency format serves amounts in general here: quantities and the discount percentage
    // use it as well as prices.
    p.text(12, QStringLiteral("Menge / Einheit:"), 15)->setFormat(ui::TextFormat::Currency);
    p.combo(QStringLiteral("cmbKontrakte"), QStringLiteral("Kontrakt:"), 1);
    p.combo(QStringLiteral("cmbMengeneinheit"), QStringLiteral("Mengeneinheit:"));
    // Index 3 because the order head tab already holds txtDatum(0) to (2); the week of this date
    // is shown in txtDaten(18).
    p.textNamed(QStringLiteral("txtDatum"), 3, QStringLiteral("Liefertermin:"), 0, 1)->setFormat(ui::TextFormat::Date);
    p.text(13, QStringLiteral("Preis / Einheit:"), 15)->setFormat(ui::TextFormat::Currency);
    p.text(18, QStringLiteral("KW:"), 0, 1)->setLocked(true);
    p.combo(QStringLiteral("cmbPreiseinheit"), QStringLiteral("Preiseinheit:"));
    p.combo(QStringLiteral("cmbNaturalarabattArtikel"), QStringLiteral("NR-Artikel:"), 1);
    p.text(14, QStringLiteral("Rabatt %"), 15)->setFormat(ui::TextFormat::Currency);
    p.text(16, QStringLiteral("Bezeichnung:"), 0, 1)->setLocked(true);
    p.text(3, QStringLiteral("Bruttogewicht:"), 15);
    p.text(19, QStringLiteral("NR-Menge:"), 15, 1)->setFormat(ui::TextFormat::Currency);
    p.text(32, QStringLiteral("Ust:"), 15);
    p.text(20, QStringLiteral("NR-Preis:"), 15, 1)->setFormat(ui::TextFormat::Currency);
    p.text(17, QStringLiteral("Zolltarifnummer:"), 30);
    p.button(QStringLiteral("cmdSuchen"), QStringLiteral("Artikel suchen"), 1);
    p.text(22, QStringLiteral("Positionstext:"), 500)->setMultiLine(true);
    p.button(QStringLiteral("cmdReservieren"), QStringLiteral("Reservieren"), 1);

    // A plain widget carries the two buttons, so that they form one cell of the tab's grid. The
    // stretch before them takes up the spare width and keeps them at the right edge; the zero
    // margins line the strip up with the frame above.
    auto* knoepfe = new QWidget(this);
    auto* zeile = new QHBoxLayout(knoepfe);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addStretch(1);
    zeile->addWidget(beschriftet(ui::makeControl<ui::CommandButton>(knoepfe, QStringLiteral("cmdHinzufuegen")),
        QStringLiteral("Hinzufügen / Bearbeiten")));
    zeile->addWidget(
        beschriftet(ui::makeControl<ui::CommandButton>(knoepfe, QStringLiteral("cmdLoeschen")), QStringLiteral("Löschen")));
    // Row 1, directly under the position frame; the unchecked cast needs the tab's layout to be a
    // QGridLayout.
    static_cast<QGridLayout*>(layout())->addWidget(knoepfe, 1, 0);
}

} // namespace tarvik::sales
