/*
 * Builds the window for persons and adds the password and log-in rules to the save that its base
 * class runs. Pruefen checks what was typed and leaves the hash of a new password in
 * m_kennwortHash; VorSpeichern hands that hash to the row, and NachSpeichern clears it and has a
 * new person's menu rows created. The order matters: the hash exists only between a passed check
 * and the end of the save. The rules themselves are in modOrganisation, so that saves without a
 * window follow them too.
 */
#include "partners/organisation/frmPersonalstamm.h"

#include "core/Session.h"
#include "db/TableCursor.h"
#include "partners/organisation/Einstellungen.h"
#include "partners/organisation/modOrganisation.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QLineEdit>

namespace tarvik::partners::organisation {

namespace {

// Must match the index 12 that the constructor gives the password box; NachAnzeigen, Pflichtfelder
// and Pruefen all find the box by this name.
const QString kKennwort = QStringLiteral("txtDaten(12)");

} // namespace

// The indices name the boxes and do not follow their order on screen: the remarks, index 10, come
// last. The txtDatum boxes count from 0 on their own. The first list after the layout names the
// two e-mail boxes.
frmPersonalstamm::frmPersonalstamm(const services::frame::WindowContext& context)
    : OrganisationFenster(QStringLiteral("frmPersonalstamm"), context, Personalstamm(),
        [](Raster& r) {
            r.text(0, QStringLiteral("Personal-ID:"), 50);
            r.combo(QStringLiteral("cmbMandanten"), QStringLiteral("Mandant:"), 1);
            r.combo(QStringLiteral("cmbStandorte"), QStringLiteral("Standort:"));
            r.combo(QStringLiteral("cmbAbteilungen"), QStringLiteral("Abteilung:"), 1);
            r.combo(QStringLiteral("cmbPersonalgruppen"), QStringLiteral("Personalgruppe:"));
            r.combo(QStringLiteral("cmbSprache"), QStringLiteral("Sprache:"), 1);
            r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"));
            r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
            AdresseAufbauen(r, { .zweiteZeile = QStringLiteral("Vorname:"), .ortLaenge = 50, .postfach = false });
            r.text(6, QStringLiteral("Telefon / Durchwahl:"), 50, 1);
            r.text(7, QStringLiteral("Telefon Privat:"), 50);
            r.text(8, QStringLiteral("Email:"), 50, 1);
            r.text(9, QStringLiteral("Email (privat):"), 50);
            r.textNamed(QStringLiteral("txtDatum"), 0, QStringLiteral("Geburtsdatum:"), 10, 1)->setFormat(ui::TextFormat::Date);
            r.textNamed(QStringLiteral("txtDatum"), 1, QStringLiteral("Eintrittsdatum:"), 10)->setFormat(ui::TextFormat::Date);
            r.textNamed(QStringLiteral("txtDatum"), 2, QStringLiteral("Austrittsdatum:"), 10, 1)->setFormat(ui::TextFormat::Date);
            r.text(11, QStringLiteral("Login-Name:"), 50);
            auto* kennwort = r.text(12, QStringLiteral("Login-Kennwort:"), 0, 1);
            kennwort->lineEdit()->setEchoMode(QLineEdit::Password);
            kennwort->setToolTip(QStringLiteral("Leer lassen, um das gespeicherte Kennwort zu behalten"));
            r.check(QStringLiteral("chkVerfolgungJN"), QStringLiteral("Programmverfolgung"));
            r.text(10, QStringLiteral("Bemerkungen:"), 254, 1)->setMultiLine(true);
        },
        { QStringLiteral("txtDaten(8)"), QStringLiteral("txtDaten(9)") }, {})
{
}

void frmPersonalstamm::EigeneKomboboxen(bool bolAnlegen, const QString& mandant)
{
    // The lists of the person's client company: another client company's ids point nowhere.
    Session& s = session();
    // Only the first pair is spelled out; the braces after it take their type from it. Each key
    // goes with the procedure that delivers its rows, and `mandant` limits them.
    for (const auto& [key, proc] : { std::pair { "Laender", "zrp_Laender" }, { "Abteilungen", "zrp_Abteilungen" },
             { "Personalgruppen", "zrp_Personalgruppen" }, { "Sprache", "zrp_Sprache" } })
        services::modComboboxen::ComboboxNeuFuellen(
            s, *s.objConnection, *this, QString::fromLatin1(key), QString::fromLatin1(proc), mandant, bolAnlegen);
}

void frmPersonalstamm::NachAnzeigen()
{
    // The base class goes first, so that clearing the password box is the last word on its
    // content. Pruefen relies on this: text found there later counts as a newly typed password.
    OrganisationFenster::NachAnzeigen();
    // A stored password is never shown, not even as dots.
    if (auto* kennwort = control<ui::TextBox>(kKennwort))
        kennwort->setText(QString());
}

QList<QWidget*> frmPersonalstamm::Pflichtfelder() const
{
    QList<QWidget*> list = OrganisationFenster::Pflichtfelder();
    // Only a new person must have a password. On a change an empty box is a valid entry, so
    // requiring it would force a new password with every save.
    if (bolAnlegen())
        if (QWidget* w = control(kKennwort))
            list.append(w);
    return list;
}

bool frmPersonalstamm::Pruefen(bool neu)
{
    // Cleared before any check can return, so a hash from an earlier attempt cannot reach a later
    // save in which no password was typed.
    m_kennwortHash.clear();
    Session& s = session();
    // An invalid id stands for a person without a row yet. For a change, the id keeps the person's
    // own row from counting as the holder of the log-in name.
    const QVariant id = neu || !cursor() || !cursor()->hasCurrent() ? QVariant() : cursor()->value(QStringLiteral("PersonalID"));
    const QString name = control<ui::TextBase>(QStringLiteral("txtDaten(11)"))->text();
    if (!modOrganisation::LoginNameFrei(*s.objConnection, Mandant(), name, id)) {
        services::modLogbuch::MeldungAnzeigen(s, *s.objConnection, dialogs(), 21, ui::Icon::Critical);
        return false;
    }
    const QString eingabe = control<ui::TextBase>(kKennwort)->text();
    // The right is asked for only when something was typed; changes to other fields need no right
    // to set passwords.
    if (!eingabe.isEmpty() && !modOrganisation::KennwortSetzenErlaubt(s, *s.objConnection, Mandant(), id)) {
        services::modLogbuch::MeldungAnzeigen(
            s, *s.objConnection, dialogs(), modOrganisation::kKennwortNurAdministrator, ui::Icon::Critical);
        return false;
    }
    // The result can be dereferenced without a test because KennwortSpeichern returns a hash for
    // any text that is not empty.
    if (!eingabe.isEmpty())
        m_kennwortHash = *modOrganisation::KennwortSpeichern(eingabe, {}, true);
    return true;
}

void frmPersonalstamm::VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool /*neu*/)
{
    // An empty hash leaves LoginKennwort as it is in the row, which is how an unchanged password
    // survives the save.
    modOrganisation::PersonVorSpeichern(unit, row, m_kennwortHash);
}

void frmPersonalstamm::NachSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu)
{
    m_kennwortHash.clear();
    modOrganisation::PersonNachSpeichern(unit, row, neu, session().strAnwender);
}

} // namespace tarvik::partners::organisation
