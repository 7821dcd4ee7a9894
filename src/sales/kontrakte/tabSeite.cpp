/*
 * Builds the page for one side of a contract, sales or purchase, from the same code. m_verkauf
 * picks the control names, box indexes and captions, so both pages can stand in one window without
 * sharing a name. setupUi stacks three frames and ends with retranslateUi, which captions them by
 * their position.
 */
#include "partners/common/Aufbau.h"
#include "sales/kontrakte/KontraktTabs.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QGridLayout>

namespace tarvik::sales::kontrakte {

tabSeite::tabSeite(const QString& name, const QString& caption, bool verkauf)
    : TabPage(name)
    , m_caption(caption)
    , m_verkauf(verkauf)
{
}

tabSeite::~tabSeite() = default;

void tabSeite::setupUi()
{
    auto* grid = new QGridLayout(this);
    // Creates a frame in the given row with its own two-column raster. m_raster owns the raster
    // through a shared pointer, so the raw pointer returned stays valid while the list grows.
    const auto rahmen = [this, grid](const char* name, int zeile) {
        auto* f = ui::makeControl<ui::Frame>(this, QString::fromLatin1(name));
        grid->addWidget(f, zeile, 0);
        m_raster.append(std::make_shared<partners::Raster>(f, 2));
        m_rahmen.append(f);
        return m_raster.last().get();
    };
    // Index of the partner's address box: 9 on the sales page, 3 on the purchase page.
    const int a = m_verkauf ? 9 : 3;
    partners::Raster* partner = rahmen(m_verkauf ? "frmKunde" : "frmLieferant", 0);
    partner->combo(m_verkauf ? QStringLiteral("cmbKunden") : QStringLiteral("cmbLieferanten"),
        m_verkauf ? QStringLiteral("Kunde:") : QStringLiteral("Lieferant:"));
    ui::TextBox* adresse = partner->text(a, QString(), 0, 1);
    adresse->setMultiLine(true);
    adresse->setLocked(true);
    adresse->setVisibleLines(4); // name, street, a blank line and the town
    partners::Raster* artikel = rahmen(m_verkauf ? "frmArtikelVerkauf" : "frmArtikelEinkauf", 1);
    artikel->combo(
        m_verkauf ? QStringLiteral("cmbKundenArtikel") : QStringLiteral("cmbLieferantenArtikel"), QStringLiteral("Artikel:"));
    artikel->text(m_verkauf ? 14 : 5, QString(), 0, 1)->setLocked(true);
    // The button's index equals the kind: 1 for sales, 0 for purchase.
    auto* suchen = ui::makeControl<ui::CommandButton>(artikel->parent(), QStringLiteral("cmdSuchen"), m_verkauf ? 1 : 0);
    ui::setCaption(suchen, QStringLiteral("Suchen"));
    artikel->grid()->addWidget(suchen, artikel->zeile(1), 3);
    artikel->text(m_verkauf ? 12 : 6, QStringLiteral("Menge:"), 15)->setFormat(ui::TextFormat::Currency);
    artikel->combo(
        m_verkauf ? QStringLiteral("cmbMengeneinheitB") : QStringLiteral("cmbMengeneinheit"), QStringLiteral("Einheit:"), 1);
    artikel->text(m_verkauf ? 13 : 7, QStringLiteral("Preis:"), 15)->setFormat(ui::TextFormat::Currency);
    artikel->combo(
        m_verkauf ? QStringLiteral("cmbPreiseinheitA") : QStringLiteral("cmbPreiseinheit"), QStringLiteral("Einheit:"), 1);
    // Locked because the called-off quantity is shown here and not entered.
    artikel->text(m_verkauf ? 11 : 8, QStringLiteral("Bereits abgerufene Menge"), 0)->setLocked(true);
    partners::Raster* bemerkung = rahmen(m_verkauf ? "frmBemerkungenVerkauf" : "frmBemerkungenEinkauf", 2);
    bemerkung->text(m_verkauf ? 10 : 4, QString(), 500)->setMultiLine(true);
    // Row 3 is empty and takes the spare height, which keeps the three frames together at the top.
    grid->setRowStretch(3, 1);
    retranslateUi();
}

void tabSeite::retranslateUi()
{
    // The titles stand in the order in which setupUi creates the frames; a frame added there needs
    // its title at the same place here.
    const QStringList titel { m_verkauf ? QStringLiteral("Kunde") : QStringLiteral("Lieferant"), QStringLiteral("Artikel"),
        QStringLiteral("Bemerkungen") };
    for (int i = 0; i < m_rahmen.size(); ++i)
        ui::setCaption(m_rahmen.at(i), titel.value(i));
    for (const auto& r : m_raster)
        r->beschriften();
}

} // namespace tarvik::sales::kontrakte
