/*
 * One window class that a description turns into the window of a particular kind of owned row.
 * AufrufBesitzer puts the owner into a fresh copy of the described settings as filters and then
 * runs the frame's Aufruf, while m_imAufruf tells KomboboxenFuellen that the owner is to be kept;
 * without that flag it clears the owner and the filters. m_besitzer and m_vomBesitzer then decide
 * what is locked, what is mandatory and which owner is written on saving. The functions at the end
 * derive such a description for contact persons from an Ansprechpartnerart.
 */
#include "partners/common/Unterfenster.h"

#include "core/Session.h"
#include "db/TableCursor.h"
#include "partners/common/AdressTeile.h"
#include "services/frame/Fields.h"
#include "services/modComboboxen.h"
#include "services/modDatensatzNavigation.h"
#include "services/modPflichtfelder.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QVBoxLayout>

namespace tarvik::partners {

using namespace services::frame;

// The base class is initialised first, so beschreibung.name is read before the description is
// moved into m_b. From there on only m_b may be used.
Unterfenster::Unterfenster(const WindowContext& context, Beschreibung beschreibung)
    : PartnerFenster(beschreibung.name, context)
    , m_b(std::move(beschreibung))
{
    auto* inhalt = new QWidget(this);
    m_raster = std::make_unique<Raster>(inhalt, 2);
    // The form must be built before the search for cmbLaender below, which finds controls by name.
    m_b.aufbau(*m_raster);
    // rowCount() is the index just past the last row, so the stretch goes to an empty row that
    // takes the spare height and keeps the fields together at the top.
    m_raster->grid()->setRowStretch(m_raster->grid()->rowCount(), 1);
    Anordnen(inhalt);
    setSettings(m_b.settings);
    // Without a country combo, mail box or web box no address parts are made and adressTeile()
    // stays null, which is why the later methods test it.
    if (control(QStringLiteral("cmbLaender")) || !m_b.mail.isEmpty() || !m_b.web.isEmpty())
        setAdressTeile(new AdressTeile(*this, { m_b.ort, m_b.strasse, m_b.mail, m_b.web, {} }));
}

void Unterfenster::AufrufBesitzer(bool bolAnlegen, const Besitzer& besitzer, const QVariant& datensatz)
{
    m_besitzer = besitzer;
    // The owner's client company: the session's, unless the client-company window opens the
    // window for the client company it shows (its bank accounts).
    if (m_besitzer.mandant == 0)
        m_besitzer.mandant = session().lngMandant;
    // A call with an owner that has no key sets no owner filter and leaves the owner combo to be
    // chosen for a new row, as when opened from the menu.
    m_vomBesitzer = besitzer.schluessel.isValid() && !besitzer.schluessel.isNull();
    m_imAufruf = true;
    // Starting from m_b.settings each time keeps the filters of earlier calls out. Otherwise a
    // window opened for customer 7 and then for 9 would ask for rows belonging to both.
    WindowSettings w = m_b.settings;
    if (m_vomBesitzer) {
        // The word "art" takes the owner's kind; a column with another word takes the owner's key.
        for (const auto& [column, was] : std::as_const(m_b.besitzerSpalten))
            w.filter.append({ column, was == QLatin1String("art") ? QVariant(besitzer.art) : besitzer.schluessel });
        if (m_besitzer.mandant != session().lngMandant)
            w.mandant = m_besitzer.mandant;
    }
    // The filtered settings must be in place before Aufruf opens the table, and m_imAufruf must be
    // set around it so that KomboboxenFuellen does not replace them.
    setSettings(w);
    Aufruf(bolAnlegen);
    m_imAufruf = false;
    // The search needs the rows that Aufruf has opened, so it comes after it. A new row has no
    // record to go to.
    if (m_vomBesitzer && !bolAnlegen && datensatz.isValid() && !datensatz.isNull()) {
        Datensatzsuchen(datensatz);
    }
    if (m_vomBesitzer && !m_b.navigationBeiBesitzer)
        services::modDatensatzNavigation::NavigationAnzeigen(*this, false);
}

void Unterfenster::KomboboxenFuellen(bool bolAnlegen)
{
    if (!m_imAufruf) {
        // Opened from the menu: no owner.
        m_besitzer = {};
        m_vomBesitzer = false;
        // Puts back the settings without owner filters; those of an earlier AufrufBesitzer would
        // otherwise still hide the rows of other owners.
        setSettings(m_b.settings);
    }
    Session& s = session();
    db::Database& d = *s.objConnection;
    const QString m = QString::number(s.lngMandant);
    if (control(QStringLiteral("cmbMandanten")))
        services::modComboboxen::ComboboxNeuFuellen(
            s, d, *this, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), m, false);
    // Passes false even for a new row, where the combos of m_b.combos get bolAnlegen: locked
    // owners stay in the list, so a window opened on one can show it.
    if (!m_b.besitzerCombo.isEmpty())
        services::modComboboxen::ComboboxNeuFuellen(s, d, *this, m_b.besitzerKey, m_b.besitzerProzedur, m, false);
    for (const auto& [key, proc] : std::as_const(m_b.combos))
        services::modComboboxen::ComboboxNeuFuellen(s, d, *this, key, proc, m, bolAnlegen);
    // One attempt covers the whole loop: when a combo fails by exception, those after it in
    // combos2 are not filled.
    LesenVersuchen(QStringLiteral("KomboboxenFuellen"), QStringLiteral("Fehler beim Füllen der Kombobox"), [&] {
        for (const auto& [combo, proc] : std::as_const(m_b.combos2))
            services::modComboFoxen2::ComboboxNeuFuellen(s, d, *this, combo, proc, m, false, m_b.modul, s.strSprache);
    });
}

void Unterfenster::NachTabelleOeffnen(bool bolAnlegen)
{
    SchluesselSperren();
    Session& s = session();
    if (auto* mandant = control<ui::LookupCombo>(QStringLiteral("cmbMandanten"))) {
        // Only a starting value; NachAnzeigen replaces it with the client company of the row
        // shown.
        mandant->setValue(s.lngMandant);
        services::modPflichtfelder::FelderSperren(true, { mandant });
    }
    // Opened by an owner, the combo is locked on that owner. Opened from the menu, it is free for
    // a new row, and for an existing one only if besitzerWechselbar is set.
    if (auto* owner = m_b.besitzerCombo.isEmpty() ? nullptr : control<ui::LookupCombo>(m_b.besitzerCombo)) {
        if (m_vomBesitzer)
            owner->setValue(m_besitzer.schluessel);
        // The owner is chosen for a new row only; a row keeps the owner it has.
        services::modPflichtfelder::FelderSperren(m_vomBesitzer || (!bolAnlegen && !m_b.besitzerWechselbar), { owner });
    }
    if (bolAnlegen && adressTeile())
        adressTeile()->PostleitzahlenFuellen();
}

void Unterfenster::NachAnzeigen()
{
    db::TableCursor* c = cursor();
    if (!zeigtDatensatz() || !c || !c->hasCurrent())
        return;
    if (auto* mandant = control<ui::LookupCombo>(QStringLiteral("cmbMandanten")))
        mandant->setValue(c->value(QStringLiteral("Mandant")));
    if (auto* owner = m_b.besitzerCombo.isEmpty() ? nullptr : control<ui::LookupCombo>(m_b.besitzerCombo)) {
        // Only the key column has a place in the combo; the owner's kind is not shown there.
        for (const auto& [column, was] : std::as_const(m_b.besitzerSpalten))
            if (was == QLatin1String("schluessel"))
                owner->setValue(c->value(column));
    }
    // Looks at the bound fields, so that PLZ, ORT and BLZID are read only in windows whose form
    // binds the postcode or the bank code.
    const auto hat = [this](const char* column) {
        for (const FieldBinding& f : std::as_const(m_b.settings.fields))
            if (f.column == QLatin1String(column))
                return true;
        return false;
    };
    if (adressTeile() && hat("PLZ"))
        adressTeile()->GespeicherteWerteZeigen(c->value(QStringLiteral("PLZ")), c->value(QStringLiteral("ORT")),
            hat("BLZID") ? c->value(QStringLiteral("BLZID")) : QVariant());
}

void Unterfenster::VorSpeichern(db::UnitOfWork& /*unit*/, db::TableCursor& row, bool neu)
{
    if (!neu && !m_b.besitzerWechselbar)
        return; // a changed row keeps its owner
    // The kind is written for a new row only. The key comes from the calling owner if there is
    // one, else from the combo; with nothing chosen the column is not written, which Pflichtfelder
    // prevents by making the combo mandatory.
    for (const auto& [column, was] : std::as_const(m_b.besitzerSpalten)) {
        if (was == QLatin1String("art")) {
            if (neu)
                row.setValue(column, m_besitzer.art);
        } else if (m_vomBesitzer) {
            row.setValue(column, m_besitzer.schluessel);
        } else if (auto* owner = control<ui::LookupCombo>(m_b.besitzerCombo); owner && owner->hasValue()) {
            const QString v = owner->value();
            bool zahl = false;
            // A value becomes a number only if it reads back unchanged: "42" is stored as 42,
            // while "007" would come back as "7" and therefore stays text, as does "K12".
            const qint64 n = v.toLongLong(&zahl);
            row.setValue(column, zahl && QString::number(n) == v ? QVariant(n) : QVariant(v));
        }
    }
}

QList<QWidget*> Unterfenster::Pflichtfelder() const
{
    QList<QWidget*> list = MaintenanceWindow::Pflichtfelder();
    // The owner's binding is shown only, so the combo is added here. The condition matches the
    // cases in which VorSpeichern reads the combo; change both together. Prepending puts the owner
    // ahead of the other mandatory fields.
    if (!m_b.besitzerCombo.isEmpty() && !m_vomBesitzer && (bolAnlegen() || m_b.besitzerWechselbar))
        if (QWidget* w = control(m_b.besitzerCombo))
            list.prepend(w);
    return list;
}

namespace {

// The form of a contact person: its number, client company, owner (combo `ownerCombo` with
// `ownerCaption`), department, name, lock, phone, fax, mail and remarks.
void AnsprechpartnerAufbauen(Raster& r, const char* ownerCombo, const char* ownerCaption)
{
    // The first argument is the index of the box, not its position: box 1 is made after box 3.
    // AnsprechpartnerEinstellungen binds boxes 2 to 7 by these numbers, so a renumbering has to be
    // made in both places.
    r.text(0, QStringLiteral("Ansprechpartner-ID:"), 10)->setLocked(true);
    r.combo(QStringLiteral("cmbMandanten"), QStringLiteral("Mandant:"), 1);
    r.combo(QString::fromLatin1(ownerCombo), QString::fromUtf8(ownerCaption));
    r.combo(QStringLiteral("cmbAbteilungen"), QStringLiteral("Abteilung:"), 1);
    r.text(2, QStringLiteral("Name:"), 100);
    r.text(3, QStringLiteral("Nameszusatz:"), 100, 1);
    r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"));
    r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
    r.text(4, QStringLiteral("Telefon:"), 50);
    r.text(5, QStringLiteral("Telefax:"), 50, 1);
    r.text(6, QStringLiteral("Email:"), 100);
    r.text(7, QStringLiteral("Bemerkungen:"), 254, 1)->setMultiLine(true);
}

} // namespace

WindowSettings Unterfenster::Grundeinstellungen(const char* table, const char* key, const char* range, const char* logEntry)
{
    // The fields stay empty here; the caller sets them.
    WindowSettings w;
    w.table = QString::fromLatin1(table);
    w.key
        = { QString::fromLatin1(key), QStringLiteral("txtDaten(0)"), QString::fromLatin1(range), KeyBinding::Mode::NumberRange };
    w.editKind = 36;
    w.speichern = Stammdatenfehler(QString::fromUtf8(logEntry));
    return w;
}

FieldBinding Unterfenster::Besitzerfeld(const char* combo, const char* column)
{
    // written by the window for a new row only
    return field::binding(QString::fromLatin1(combo), QString::fromLatin1(column), Storage::Lookup).shownOnly();
}

WindowSettings AnsprechpartnerEinstellungen(const Ansprechpartnerart& art)
{
    using S = Storage;
    // Applies to the name suffix and the phone only; fax, mail and remarks store the empty text
    // for either kind.
    const Empty leer = art.leerAlsText ? Empty::EmptyText : Empty::Null;
    WindowSettings w = Unterfenster::Grundeinstellungen(art.table, "AnsprechpartnerID", art.range, art.logEntry);
    w.fields = {
        Unterfenster::Besitzerfeld(art.besitzerCombo, art.besitzerSpalte),
        field::binding(QStringLiteral("cmbAbteilungen"), QStringLiteral("AbteilungID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("Name1")).required(),
        field::binding(QStringLiteral("txtDaten(3)"), QStringLiteral("Namenszusatz"), S::Text, leer),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Telefon"), S::Text, leer).required(),
        field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("Telefax"), S::Text, Empty::EmptyText),
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("Email"), S::Text, Empty::EmptyText),
        field::binding(QStringLiteral("txtDaten(7)"), QStringLiteral("Bemerkungen"), S::Text, Empty::EmptyText),
    };
    return w;
}

Unterfenster::Beschreibung AnsprechpartnerBeschreibung(const Ansprechpartnerart& art)
{
    Unterfenster::Beschreibung b;
    b.name = QString::fromLatin1(art.fenster);
    b.settings = AnsprechpartnerEinstellungen(art);
    // The word must be exactly "schluessel", since NachAnzeigen compares it to find the column for
    // the combo. besitzerWechselbar stays false, so a saved contact keeps its owner.
    b.besitzerSpalten = { { QString::fromLatin1(art.besitzerSpalte), QStringLiteral("schluessel") } };
    b.besitzerCombo = QString::fromLatin1(art.besitzerCombo);
    b.besitzerKey = QString::fromLatin1(art.besitzerKey);
    b.besitzerProzedur = QString::fromLatin1(art.besitzerProzedur);
    b.combos = { { QStringLiteral("Abteilungen"), QStringLiteral("zrp_Abteilungen") } };
    // Copies the two pointers, not art, which need not outlive this call. The texts they point to
    // must last until the form is built, as string literals do.
    b.aufbau = [combo = art.besitzerCombo, caption = art.besitzerBeschriftung](
                   Raster& r) { AnsprechpartnerAufbauen(r, combo, caption); };
    // The form has no country combo, so it is this entry that makes the constructor create the
    // address parts.
    b.mail = { QStringLiteral("txtDaten(6)") };
    return b;
}

} // namespace tarvik::partners
