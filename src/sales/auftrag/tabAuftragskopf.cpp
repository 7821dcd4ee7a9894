/*
 * Builds the page with an order's head data: customer and delivery address, terms and dates, price
 * basis and options. The constructor hands only the name and caption to the base; the controls
 * come into being in aufbauen(), which sets frames on the tab's grid and fills them. The txtDaten
 * indices are shared out between the order tabs: this one takes 4 to 9, the positions tab 10 to 20
 * among others, so a new box needs a number no other tab uses.
 */
#include "partners/common/Aufbau.h"
#include "sales/auftrag/AuftragTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>

namespace tarvik::sales {

tabAuftragskopf::tabAuftragskopf()
    : AuftragTab(QStringLiteral("tabAuftragskopf"), QStringLiteral("Auftragskopf"))
{
}

void tabAuftragskopf::aufbauen()
{
    // customer and delivery address, each with its address box
    partners::Raster& kunde = rahmen(QStringLiteral("frmKunde"), QStringLiteral("Kunde"), 0, 0);
    kunde.combo(QStringLiteral("cmbKunden"), QStringLiteral("Kunde:"));
    ui::TextBox* adresse = kunde.text(4, QString());
    adresse->setMultiLine(true);
    // Locked against typing: the address goes with the choice in the combo above it and is not
    // edited here.
    adresse->setLocked(true);
    adresse->setVisibleLines(4);
    partners::Raster& liefer = rahmen(QStringLiteral("frmLieferadresse"), QStringLiteral("Lieferadresse des Kunden"), 0, 1);
    liefer.combo(QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Lieferadresse:"));
    ui::TextBox* lieferadresse = liefer.text(5, QString());
    lieferadresse->setMultiLine(true);
    lieferadresse->setLocked(true);
    lieferadresse->setVisibleLines(4);

    // terms, dates and their calendar weeks
    partners::Raster& g = rahmen(QStringLiteral("frmGesamtDaten"), QStringLiteral("Auftragsdaten"), 1, 0, 2, 1, 2);
    g.combo(QStringLiteral("cmbAuftragsarten"), QStringLiteral("Auftragsart:"));
    g.combo(QStringLiteral("cmbSachbearbeiter"), QStringLiteral("Sachbearbeiter:"), 1);
    g.combo(QStringLiteral("cmbVersandarten"), QStringLiteral("Versandart:"));
    g.combo(QStringLiteral("cmbSachbearbeiterKunde"), QStringLiteral("Ansprechpartner:"), 1);
    g.combo(QStringLiteral("cmbZahlungsarten"), QStringLiteral("Zahlungsart:"));
    g.combo(QStringLiteral("cmbAussendienst"), QStringLiteral("Aussendienst:"), 1);
    g.combo(QStringLiteral("cmbZahlungsbedingungen"), QStringLiteral("Zahlungsbedingung:"));
    g.text(9, QStringLiteral("Kunden-Bestell-Nr:"), 50, 1);
    g.combo(QStringLiteral("cmbTourSpeditionen"), QStringLiteral("Tour / Spedition:"));
    g.combo(QStringLiteral("cmbLiefertermintexte"), QStringLiteral("Liefertermintext:"), 1);
    g.combo(QStringLiteral("cmbLieferbedingungen"), QStringLiteral("Lieferbedingung:"));
    g.button(QStringLiteral("cmdKundenInfo"), QStringLiteral("Kunden-Info"), 1);
    const char* const datum[] = { "Bestelldatum:", "Liefertermin:", "Versandtermin:" };
    for (int i = 0; i < 3; ++i) {
        g.textNamed(QStringLiteral("txtDatum"), i, QString::fromUtf8(datum[i]))->setFormat(ui::TextFormat::Date);
        // The locked week box beside each date sits at a fixed offset: i = 1 gives txtDatum(1),
        // "Liefertermin:", and txtDaten(7). Reordering the captions alone would put a week beside
        // the wrong date.
        g.text(6 + i, QStringLiteral("KW:"), 0, 1)->setLocked(true);
    }

    // the price basis: its index is PreisfindungID
    auto* preise = beschriftet(ui::makeControl<ui::Frame>(this, QStringLiteral("frmPreise")), QStringLiteral("Preisfindung"));
    auto* preisGrid = new QGridLayout(preise);
    const char* const basis[] = { "aus Preisliste", "ab Werk", "frei Haus", "Kasse", "VK-Preis 1", "VK-Preis 2", "VK-Preis 3" };
    // The order of the captions carries meaning, since the loop index becomes the option's index;
    // a new basis belongs at the end, with the loop limit raised.
    for (int i = 0; i < 7; ++i) {
        auto* o
            = beschriftet(ui::makeControl<ui::OptionButton>(preise, QStringLiteral("optPreise"), i), QString::fromUtf8(basis[i]));
        // Fills downwards in fours: i = 5, "VK-Preis 2", lands in row 1 of the second column.
        preisGrid->addWidget(o, i % 4, i / 4);
    }
    // The cast is unchecked, so the tab must already have a QGridLayout when this runs.
    static_cast<QGridLayout*>(layout())->addWidget(preise, 2, 0);

    partners::Raster& optionen = rahmen(QStringLiteral("frmOptionen"), QStringLiteral("Optionen"), 2, 1);
    optionen.check(QStringLiteral("chkFrachtkosten"), QStringLiteral("Frachtkosten"));
    optionen.check(QStringLiteral("chkProformaRechnung"), QStringLiteral("Proformarechnung"));
    optionen.check(QStringLiteral("chkMusterAuftrag"), QStringLiteral("Musterauftrag"));
}

} // namespace tarvik::sales
