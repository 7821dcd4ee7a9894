/*
 * Links the country, postcode and bank code combos of one window into a chain of refills, and
 * opens mail, web and map addresses through a replaceable callback. The constructor looks the
 * combos up once, so they must exist by then; a missing one stays null and the methods test for
 * that. Refills and restored postcodes move the list selection themselves, so m_fuellt mutes the
 * index handlers meanwhile. Stored values are put back last, once the lists are filled.
 */
#include "partners/common/AdressTeile.h"

#include "core/Session.h"
#include "partners/common/modPartner.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

namespace {

// A cell that the lookup shows for a value it does not know: the value and its text.
void ZeileSicherstellen(ui::LookupCombo* combo, const QVariant& wert, const QString& text)
{
    // A null or blank value means that nothing is stored, so no row has to be kept for it.
    if (!combo || wert.isNull() || wert.toString().trimmed().isEmpty())
        return;
    // The value is tried first: a list that already knows it keeps its own row and gets no
    // duplicate.
    combo->setValue(wert);
    if (combo->hasValue())
        return;
    QStringList cells;
    // At least two cells are made, even for a list with one column, so that the text has a place.
    for (int c = 1; c <= qMax(2, combo->columnCount()); ++c)
        cells << QString();
    // boundColumn counts from 1, the cells from 0. With two columns bound to column 1, the value
    // "80331" and the text "München" give the row "80331", "München".
    cells[combo->boundColumn() - 1] = wert.toString();
    // When column 2 is the bound one, it already holds the value, and the text is left out rather
    // than written over it.
    if (combo->columnCount() >= 2 && combo->boundColumn() != 2)
        cells[1] = text;
    combo->addRow(cells);
    combo->setValue(wert);
}

} // namespace

// The window is the QObject parent, so this object and its connections end with the window it
// refers to.
AdressTeile::AdressTeile(services::frame::MaintenanceWindow& window, Felder felder)
    : QObject(&window)
    , m_window(window)
    , m_felder(std::move(felder))
    , m_oeffner(services::modAPI::desktopOeffner())
{
    m_laender = window.control<ui::LookupCombo>(QStringLiteral("cmbLaender"));
    m_plz = window.control<ui::LookupCombo>(QStringLiteral("cmbPLZ"));
    m_blz = window.control<ui::LookupCombo>(QStringLiteral("cmbBLZ"));
    if (m_laender && m_plz) {
        connect(m_laender, &ui::LookupCombo::listIndexChanged, this, [this](int index) {
            // A negative index, with no row selected, starts no refill; neither does a change made
            // while m_fuellt is set.
            if (!m_fuellt && index >= 0)
                PostleitzahlenFuellen();
        });
    }
    if (m_plz) {
        connect(m_plz, &ui::LookupCombo::listIndexChanged, this, [this](int index) {
            if (!m_fuellt && index >= 0 && m_blz)
                BankleitzahlenFuellen();
        });
        // The town is written from this signal alone. A mere change of index refills the bank
        // codes and leaves the town box as it is.
        connect(m_plz, &ui::LookupCombo::clicked, this, [this]() { PlzGewaehlt(); });
    }
    for (const QString& name : std::as_const(m_felder.mail)) {
        if (auto* box = window.control<ui::TextBox>(name)) {
            box->setActionButton(true, QStringLiteral("@"));
            // The name is captured by value, so the handler keeps its own copy after the loop has
            // ended.
            connect(box, &ui::TextBox::buttonClicked, this, [this, name]() { MailOeffnen(name); });
        }
    }
    for (const QString& name : std::as_const(m_felder.web)) {
        if (auto* box = window.control<ui::TextBox>(name)) {
            box->setActionButton(true, QStringLiteral("www"));
            connect(box, &ui::TextBox::buttonClicked, this, [this, name]() { WebOeffnen(name); });
        }
    }
    if (auto* map = window.control<ui::CommandButton>(QStringLiteral("cmdMap")))
        connect(map, &QPushButton::clicked, this, [this]() { KarteOeffnen(); });
}

// The client combo wins when it holds a value. With no combo named, none found or nothing chosen,
// the session's client is used: 3 becomes "3".
QString AdressTeile::mandant() const
{
    if (!m_felder.mandantCombo.isEmpty()) {
        if (auto* combo = m_window.control<ui::LookupCombo>(m_felder.mandantCombo); combo && combo->hasValue())
            return combo->value();
    }
    return QString::number(m_window.session().lngMandant);
}

void AdressTeile::PostleitzahlenFuellen()
{
    if (!m_plz || !m_window.session().objConnection)
        return;
    // The flag is a plain bool, not a count: a fill started inside another one would clear it too
    // early for the outer fill.
    m_fuellt = true;
    services::modComboboxen::ComboboxNeuFuellen(m_window.session(), *m_window.session().objConnection, m_window,
        QStringLiteral("PLZ"), QStringLiteral("zrp_PLZ"), mandant(), m_window.bolAnlegen());
    m_fuellt = false;
}

void AdressTeile::BankleitzahlenFuellen()
{
    if (!m_blz || !m_window.session().objConnection)
        return;
    m_fuellt = true;
    services::modComboboxen::ComboboxNeuFuellen(m_window.session(), *m_window.session().objConnection, m_window,
        QStringLiteral("BLZ"), QStringLiteral("zrp_BLZ"), mandant(), m_window.bolAnlegen());
    m_fuellt = false;
}

void AdressTeile::PlzGewaehlt()
{
    if (!m_plz || !m_plz->hasValue())
        return;
    if (m_blz)
        BankleitzahlenFuellen();
    // The setting governs the town text only; the bank codes above are refilled either way.
    if (!m_ortAusPostleitzahl)
        return;
    if (auto* ort = m_window.control<ui::TextBase>(m_felder.ort))
        ort->setText(m_plz->currentCell(u"ORT"));
}

void AdressTeile::GespeicherteWerteZeigen(const QVariant& plz, const QVariant& ort, const QVariant& blz)
{
    // Selecting the restored postcode must not start a refill of the bank codes, so the index
    // handler is muted for this step.
    m_fuellt = true;
    ZeileSicherstellen(m_plz, plz, ort.toString());
    m_fuellt = false;
    if (m_blz && !blz.isNull()) {
        // The muted step above loaded no bank codes, so an empty list is filled here before the
        // stored code is looked for. A list with rows is left alone.
        if (m_blz->rowCount() == 0 && m_plz && m_plz->hasValue())
            BankleitzahlenFuellen();
        ZeileSicherstellen(m_blz, blz, QString());
    }
}

void AdressTeile::MailOeffnen(const QString& box)
{
    auto* text = m_window.control<ui::TextBase>(box);
    // A missing box counts as empty text. When no address results, message 112 appears and nothing
    // is opened.
    const std::optional<QUrl> url = modPartner::MailAdresse(text ? text->text() : QString());
    Session& s = m_window.session();
    if (!url) {
        services::modLogbuch::MeldungAnzeigen(s, *s.objConnection, m_window.dialogs(), 112, ui::Icon::Information);
        return;
    }
    m_oeffner(*url);
}

void AdressTeile::WebOeffnen(const QString& box)
{
    auto* text = m_window.control<ui::TextBase>(box);
    const std::optional<QUrl> url = modPartner::WebAdresse(text ? text->text() : QString());
    Session& s = m_window.session();
    if (!url) {
        services::modLogbuch::MeldungAnzeigen(s, *s.objConnection, m_window.dialogs(), 113, ui::Icon::Information);
        return;
    }
    m_oeffner(*url);
}

void AdressTeile::KarteOeffnen()
{
    auto* ort = m_window.control<ui::TextBase>(m_felder.ort);
    auto* strasse = m_window.control<ui::TextBase>(m_felder.strasse);
    const QString plz = m_plz && m_plz->hasValue() ? m_plz->value() : QString();
    const std::optional<QUrl> url = modPartner::Kartenadresse(
        modPartner::Kartendienst(m_window.session()), plz, ort ? ort->text() : QString(), strasse ? strasse->text() : QString());
    // Missing parts go in as empty strings. Unlike mail and web, no address here means that
    // nothing happens, without a message.
    if (url)
        m_oeffner(*url);
}

} // namespace tarvik::partners
