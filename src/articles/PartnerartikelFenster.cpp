/*
 * Carries the behaviour shared by the windows that maintain one partner's articles. Aufruf stores
 * the partner, limits the frame's rows to it and opens the window; NachAnzeigen then puts the
 * partner back into its box, opens or locks the article combo and refills the list. VorSpeichern
 * writes partner and article into new rows. What differs between the kinds of partner, such as
 * columns, controls and key type, is read from m_art.
 */
#include "articles/PartnerartikelFenster.h"

#include "articles/Fenster.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/TableCursor.h"
#include "services/modComboboxen.h"
#include "services/modDatenFelder.h"
#include "services/modDatensatzNavigation.h"
#include "services/modPflichtfelder.h"
#include "services/modTextkonvertierung.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

namespace tarvik::articles {

using namespace services::frame;

PartnerartikelFenster::PartnerartikelFenster(const QString& systemName, const WindowContext& context, Partnerartikelart art)
    : MaintenanceWindow(systemName, context.session, context.dialogs, context.search, context.dokumentation, context.parent)
    , m_art(std::move(art))
{
}

QVariant PartnerartikelFenster::partner() const
{
    // Text keys pass unchanged, so "0042" keeps its zeros; the number branch below would make it
    // 42.
    if (m_art.partnerAlsText)
        return db::values::text(m_partner);
    bool ok = false;
    const qint64 n = db::values::text(m_partner).trimmed().toLongLong(&ok);
    // A key that is not a whole number is returned as given: " 17 " becomes 17, "K17" stays "K17".
    return ok ? QVariant(n) : m_partner;
}

void PartnerartikelFenster::Aufruf(bool bolAnlegen, const QVariant& partnerID, const QString& artikelNrPartner)
{
    // partner() reads m_partner, so it is set before the filter is built, and the filter before
    // the frame opens the window.
    m_partner = partnerID;
    WindowSettings w = settings();
    w.filter = { { m_art.partnerSpalte, partner() } };
    setSettings(w);
    MaintenanceWindow::Aufruf(bolAnlegen);
    // Without a number, or in create mode, the window stays on what the frame shows.
    if (!bolAnlegen && !artikelNrPartner.isEmpty()) {
        Datensatzsuchen(artikelNrPartner);
        services::modDatensatzNavigation::NavigationAnzeigen(*this, true);
    }
    ArtikelFreigeben();
    ListeAnzeigen();
    // The partner's box is locked: the typing starts in the first box that takes it.
    ErstesFeldFokussieren();
}

void PartnerartikelFenster::AufrufBesitzer(bool bolAnlegen, const Besitzer& besitzer, const QVariant& datensatz)
{
    Aufruf(bolAnlegen, besitzer.schluessel, datensatz.isValid() ? db::values::text(datensatz) : QString());
}

void PartnerartikelFenster::ArtikelFreigeben()
{
    // The partner stays shown whatever the frame cleared.
    if (auto* box = control<ui::TextBase>(QStringLiteral("txtDaten(0)")))
        box->setText(db::values::text(partner()));
    // Locked just in the one case of edit mode with a row shown.
    if (auto* artikel = control<ui::LookupCombo>(m_art.artikelKombo))
        artikel->setEnabled(bolAnlegen() || !zeigtDatensatz());
}

bool PartnerartikelFenster::Datensatzsuchen(const QString& artikelNrPartner)
{
    db::TableCursor* rows = cursor();
    if (!rows)
        return false;
    // The typed number is converted to the database's spelling first, so that it can match the
    // stored one.
    if (rows->find(m_art.nummerSpalte, services::modSprache::TextZuDatenbank(session(), artikelNrPartner), false)) {
        DatensatzAnzeigen();
        return true;
    }
    // No longer there: the window shows nothing of another row.
    DatensatzAnzeigen();
    // Comes after the display above, which could otherwise fill the boxes again.
    services::modDatenFelder::DatenfelderLeeren(*this);
    QList<QWidget*> andere;
    for (const QString& name : m_art.auchLeeren)
        if (QWidget* w = control(name))
            andere.append(w);
    services::modPflichtfelder::FelderLeeren(andere);
    // Puts the partner back in case the clearing emptied its box.
    ArtikelFreigeben();
    return false;
}

void PartnerartikelFenster::KomboboxenFuellen(bool bolAnlegen)
{
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    using services::modComboboxen::ComboboxFuellen;
    fenster::MandantFestlegen(*this, db(), bolAnlegen);
    ComboboxFuellen(s, db(), *this, m_art.artikelNachschlag, m_art.artikelProzedur, mandant, bolAnlegen);
}

void PartnerartikelFenster::NachAnzeigen()
{
    ArtikelFreigeben();
    ListeAnzeigen();
}

void PartnerartikelFenster::VorSpeichern(db::UnitOfWork&, db::TableCursor& row, bool neu)
{
    // A stored row keeps its key: partner and article are not written again.
    if (!neu)
        return;
    auto* artikel = control<ui::LookupCombo>(m_art.artikelKombo);
    QVariant nummer;
    // With no article chosen, nummer stays an invalid QVariant and is written as such.
    if (artikel && artikel->hasValue())
        nummer = m_art.artikelAlsDatenbanktext ? QVariant(services::modSprache::TextZuDatenbank(session(), artikel->value()))
                                               : QVariant(artikel->value());
    row.setValue(m_art.partnerSpalte, partner());
    row.setValue(QStringLiteral("ArtikelNr"), nummer);
}

bool PartnerartikelFenster::EigeneFunktion(const QString& id)
{
    // Returning false leaves the id to the caller; a deletion that did not happen still counts as
    // handled.
    if (id == QLatin1String("2") && !bolAnlegen() && aktuellerTab() == 0) {
        if (Loeschen()) {
            ArtikelFreigeben();
            ListeAnzeigen();
        }
        return true;
    }
    return false;
}

void PartnerartikelFenster::ArtikelGewaehlt()
{
    auto* artikel = control<ui::LookupCombo>(m_art.artikelKombo);
    if (!artikel || !artikel->hasValue())
        return;
    const Session& s = session();
    if (auto* nr = control<ui::TextBase>(m_art.nummerFeld))
        nr->setText(services::modSprache::FeldText(s, artikel->value(), QString(), QString()));
    if (auto* name = control<ui::TextBase>(m_art.kurzFeld))
        name->setText(services::modSprache::FeldText(s, artikel->currentCell(u"ArtikelbezKurz"), QString(), QString()));
}

} // namespace tarvik::articles
