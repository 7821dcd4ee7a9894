/*
 * Lays out the three tabs of the offer window: the offer with its prospect, terms and position
 * entry, the list of positions with their total, and the head and foot texts. The constructors
 * only pass a name and a caption to AuftragTab; the controls come into being in aufbauen(). These
 * methods fix names, captions, formats and locks, but load no data and connect no signals.
 */
#include "sales/angebot/AngebotTabs.h"

#include "partners/common/Aufbau.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace tarvik::sales {

tabAngebot::tabAngebot()
    : AuftragTab(QStringLiteral("tabAngebot"), QStringLiteral("Angebot"))
{
}

// Needs the tab's layout to exist already and to be a QGridLayout, because the cast at the end is
// unchecked.
void tabAngebot::aufbauen()
{
    partners::Raster& i = rahmen(QStringLiteral("frmInteressent"), QStringLiteral("Interessent"), 0, 0);
    i.combo(QStringLiteral("cmbInteressenten"), QStringLiteral("Interessent:"));
    // The address has no caption of its own, as it belongs to the combo above, and it is locked
    // against typing.
    ui::TextBox* adresse = i.text(3, QString());
    adresse->setMultiLine(true);
    adresse->setLocked(true);
    adresse->setVisibleLines(4);
    i.button(QStringLiteral("cmdInteressentenInfo"), QStringLiteral("Interessenten-Info"));

    partners::Raster& g = rahmen(QStringLiteral("frmGesamtDaten"), QStringLiteral("Angebotsdaten"), 0, 1, 1);
    g.combo(QStringLiteral("cmbSachbearbeiter"), QStringLiteral("Sachbearbeiter:"));
    g.combo(QStringLiteral("cmbTourSpeditionen"), QStringLiteral("Tour / Spedition:"));
    g.combo(QStringLiteral("cmbLieferbedingungen"), QStringLiteral("Lieferbedingung:"));
    g.combo(QStringLiteral("cmbVersandarten"), QStringLiteral("Versandart:"));
    g.combo(QStringLiteral("cmbZahlungsarten"), QStringLiteral("Zahlungsart:"));
    g.combo(QStringLiteral("cmbZahlungsbedingungen"), QStringLiteral("Zahlungsbedingung:"));
    g.combo(QStringLiteral("cmbAussendienst"), QStringLiteral("Aussendienst:"));
    // This box gets an explicit name and -1 where the others pass a number. Those numbers run from
    // 3 to 12 over the three tabs, each used once.
    g.textNamed(QStringLiteral("txtDatum"), -1, QStringLiteral("Liefertermin:"))->setFormat(ui::TextFormat::Date);

    partners::Raster& p = rahmen(QStringLiteral("frmPosition"), QStringLiteral("Position"), 1, 0, 2, 1, 2);
    p.text(4, QStringLiteral("Pos:"), 9)->setLocked(true);
    p.combo(QStringLiteral("cmbArtikelKasse"), QStringLiteral("Artikel-Nr:"), 1);
    p.text(5, QStringLiteral("Artikelbezeichnung (Kurz):"), 100)->setLocked(true);
    p.button(QStringLiteral("cmdSuchen"), QStringLiteral("Artikel suchen"), 1);
    // Quantity and price stay open for entry, while position number, article text and Ust are
    // locked.
    p.text(6, QStringLiteral("Menge / Einheit:"), 15)->setFormat(ui::TextFormat::Currency);
    p.combo(QStringLiteral("cmbMengeneinheit"), QStringLiteral("Mengeneinheit:"), 1);
    p.text(8, QStringLiteral("Preis / Einheit:"), 15)->setFormat(ui::TextFormat::Currency);
    p.combo(QStringLiteral("cmbPreiseinheit"), QStringLiteral("Preiseinheit:"), 1);
    p.text(7, QStringLiteral("Ust:"), 15)->setLocked(true);
    p.text(12, QStringLiteral("Bemerkungen:"), 500, 1)->setMultiLine(true);

    // The buttons get a widget of their own so that they can share one grid cell; it is a child of
    // the tab and is deleted with it.
    auto* knoepfe = new QWidget(this);
    auto* zeile = new QHBoxLayout(knoepfe);
    zeile->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first and takes the spare width, which pushes both buttons to the end of
    // the row.
    zeile->addStretch(1);
    zeile->addWidget(
        beschriftet(ui::makeControl<ui::CommandButton>(knoepfe, QStringLiteral("cmdHinzufuegen")), QStringLiteral("Hinzufügen")));
    zeile->addWidget(
        beschriftet(ui::makeControl<ui::CommandButton>(knoepfe, QStringLiteral("cmdLoeschen")), QStringLiteral("Löschen")));
    // Grid row 2, starting at column 0, one row high and two columns wide.
    static_cast<QGridLayout*>(layout())->addWidget(knoepfe, 2, 0, 1, 2);
}

// The name passed on is tabUebersicht, without the Angebot of the class name.
tabAngebotUebersicht::tabAngebotUebersicht()
    : AuftragTab(QStringLiteral("tabUebersicht"), QStringLiteral("Übersicht"))
{
}

void tabAngebotUebersicht::aufbauen()
{
    auto* liste = ui::makeControl<ui::ListView>(this, QStringLiteral("lvPositionen"));
    liste->setMinimumHeight(260);
    static_cast<QGridLayout*>(layout())->addWidget(liste, 0, 0);
    static_cast<QGridLayout*>(layout())->setRowStretch(0, 10); // the list takes the tab's height
    // The total goes into the grid row below the list, without a frame, and is locked because it
    // is for display only.
    raster(1, 0).text(11, QStringLiteral("Summe Angebotswert:"))->setLocked(true);
}

tabAngebotBemerkungen::tabAngebotBemerkungen()
    : AuftragTab(QStringLiteral("tabBemerkungen"), QStringLiteral("Bemerkungen"))
{
}

// F2 and F3 in the two texts open the text pickers.
void tabAngebotBemerkungen::aufbauen()
{
    // The caption is the user's hint to the two keys, so it has to change along with them.
    partners::Raster& t
        = rahmen(QStringLiteral("frmTexte"), QStringLiteral("Angebot (F2=Sondertexte, F3=Kopf,- und Fusstexte)"), 0, 0);
    t.text(9, QStringLiteral("Kopftext:"))->setMultiLine(true);
    t.text(10, QStringLiteral("Fusstext:"))->setMultiLine(true);
}

} // namespace tarvik::sales
