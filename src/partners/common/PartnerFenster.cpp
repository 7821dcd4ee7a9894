/*
 * Shared behaviour of the partner windows on top of the maintenance frame: laying out the form,
 * opening a dependent window on the row shown, locking and reading the key box, filling combos and
 * telling input errors by message number. The methods find their controls by name and read the
 * frame's settings and cursor, so a window has to build its form and set its settings before they
 * have anything to work on. Messages and log rows go through the session and its connection. The
 * free functions build the settings, field bindings and list descriptions that a window is put
 * together from.
 */
#include "partners/common/PartnerFenster.h"

#include "core/Session.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "partners/common/AdressTeile.h"
#include "partners/common/modPartner.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "ui/Buttons.h"
#include "ui/FieldFocus.h"
#include "ui/TextBase.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvik::partners {

PartnerFenster::PartnerFenster(const QString& name, const services::frame::WindowContext& context)
    : MaintenanceWindow(name, context.session, context.dialogs, context.search, context.dokumentation, context.parent)
{
}

void PartnerFenster::Anordnen(QWidget* inhalt, bool mitGrund)
{
    // The stretch factor 1 gives the spare height to the form; the footer, added without one,
    // keeps its own height.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inhalt, 1);
    layout->addWidget(services::frame::FusszeileErstellen(this, { .changeReason = mitGrund }));
}

void PartnerFenster::NachOeffnen(bool)
{
    ErstesFeldFokussieren();
}

QVariant PartnerFenster::GezeigterSchluessel() const
{
    // A cursor can exist without standing on a row, so both are tested before value() is read. The
    // invalid result is the case Oeffnen answers with message 23, so it can be passed on as an
    // owner's key without a test of its own.
    if (!zeigtDatensatz() || !cursor() || !cursor()->hasCurrent())
        return {};
    return cursor()->value(settings().key.column);
}

bool PartnerFenster::FensterVorhanden(const QString& fenster) const
{
    // The entries of the directory may be unset. v.open is tested although it is not called here,
    // because Oeffnen calls it on the strength of this check.
    const services::frame::WindowDirectory& v = windowDirectory();
    return v.exists && v.open && v.exists(fenster);
}

bool PartnerFenster::Oeffnen(
    const QString& fenster, bool bolAnlegen, const services::frame::Besitzer& besitzer, const QVariant& datensatz)
{
    // The missing key is tested first because it is the one refusal the user is told about; an
    // unknown window only gives false. A null database value counts as no key, just like an
    // invalid one.
    if (!besitzer.schluessel.isValid() || besitzer.schluessel.isNull()) {
        Meldung(23, ui::Icon::Information);
        return false;
    }
    if (!FensterVorhanden(fenster))
        return false;
    services::frame::MaintenanceWindow* w = windowDirectory().open(fenster);
    // The cast gives null both for a null w and for a window that takes no owner, so one test
    // covers both. The connection below is unique: opening the same window object again does not
    // make the lists refill twice for one save.
    auto* ziel = dynamic_cast<services::frame::Besitzerfenster*>(w);
    if (!ziel)
        return false;
    // What is saved there shows in this window's lists (a customer's contacts) at once.
    connect(w, &services::frame::MaintenanceWindow::Gespeichert, this, &services::frame::MaintenanceWindow::KinderlistenFuellen,
        Qt::UniqueConnection);
    ziel->AufrufBesitzer(bolAnlegen, besitzer, datensatz);
    // Unlike exists and open, bringToFront is optional; without it the call still counts as a
    // success.
    if (windowDirectory().bringToFront)
        windowDirectory().bringToFront(*w);
    return true;
}

bool PartnerFenster::GespeicherteAdresseZeigen(bool mitBank)
{
    // Needs setAdressTeile to have been called before, as m_adresse is used as soon as a row is
    // shown.
    db::TableCursor* c = cursor();
    if (!zeigtDatensatz() || !c || !c->hasCurrent())
        return false;
    // Without mitBank an invalid value stands in for the bank code, and the column BLZID is not
    // read, so a table that lacks it can use this method too.
    m_adresse->GespeicherteWerteZeigen(c->value(QStringLiteral("PLZ")), c->value(QStringLiteral("ORT")),
        mitBank ? c->value(QStringLiteral("BLZID")) : QVariant());
    return true;
}

void PartnerFenster::NummerGeklickt()
{
    // The key of an existing row is left alone, whatever the box says.
    if (!bolAnlegen())
        return;
    auto* schluessel = control<ui::TextBase>(settings().key.control);
    auto* nummer = control<ui::CheckBox>(QStringLiteral("chkNummer"));
    if (!schluessel || !nummer)
        return;
    if (nummer->value() == 1) {
        schluessel->setLocked(true);
        Session& s = session();
        // The 1 is added here, on top of what the number range returns: a returned 41 is shown as
        // 42.
        schluessel->setText(
            QString::number(services::modNummerkreise::ZeigeNaechsteNummer(s, *s.objConnection, settings().key.numberRange) + 1));
    } else {
        // Unticking only unlocks the box; the number shown last stays in it until it is typed
        // over.
        schluessel->setLocked(false);
    }
}

void PartnerFenster::SchluesselSperren()
{
    if (QWidget* key = control(settings().key.control))
        services::modPflichtfelder::FelderSperren(true, { key });
}

void PartnerFenster::KomboboxenNeuFuellen(bool bolAnlegen, const QList<std::pair<const char*, const char*>>& keys)
{
    // The combos are filled in the order of the list. An exception from the filler is not caught
    // here, unlike in Kombobox2NeuFuellen, so it ends the loop and reaches the caller.
    Session& s = session();
    const QString mandant = QString::number(s.lngMandant);
    for (const auto& [key, procedure] : keys)
        services::modComboboxen::ComboboxNeuFuellen(
            s, *s.objConnection, *this, QString::fromUtf8(key), QString::fromLatin1(procedure), mandant, bolAnlegen);
}

void PartnerFenster::Kombobox2NeuFuellen(const char* combo, const char* procedure, const char* modul)
{
    // A failure ends here with a log row, so the caller goes on with its next combo.
    Session& s = session();
    try {
        services::modComboFoxen2::ComboboxNeuFuellen(s, *s.objConnection, *this, QString::fromLatin1(combo),
            QString::fromLatin1(procedure), QString::number(s.lngMandant), false, QString::fromLatin1(modul), s.strSprache);
    } catch (const std::exception& e) {
        // the database's own text goes to the log book only
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(s, *s.objConnection, dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("KomboboxenFuellen aus: ") + systemName(),
            QStringLiteral("Fehler beim Füllen der Liste ") + QString::fromLatin1(combo), f.nummer, f.beschreibung, s.strAnwender,
            false, 0);
    }
}

std::optional<qint32> PartnerFenster::GetippterSchluessel()
{
    auto* schluessel = control<ui::TextBase>(QStringLiteral("txtDaten(0)"));
    const std::optional<qint32> n = modPartner::SchluesselLesen(schluessel->text());
    if (!n) {
        Meldung(15, ui::Icon::Critical);
        schluessel->setFocus();
        schluessel->selectAll();
    }
    return n;
}

void PartnerFenster::Meldung(qint32 nummer, ui::Icon icon)
{
    // Without a connection nothing is shown. Callers still return their refusal, so they must not
    // take a shown message for granted.
    Session& s = session();
    if (s.objConnection)
        services::modLogbuch::MeldungAnzeigen(s, *s.objConnection, dialogs(), nummer, icon);
}

void PartnerFenster::ZahlenBeimTippenPruefen(const QStringList& boxen)
{
    // Whole numbers where the save reads the box as one (a copy count).
    const auto ganzzahl = [this](const QString& name) {
        const auto passt = [&name](const services::frame::FieldBinding& f) {
            return f.control == name && f.storage == services::frame::Storage::Integer;
        };
        // The window's own fields are searched first, then those of its line tables. A box bound
        // in neither counts as not restricted to whole numbers.
        const services::frame::WindowSettings& w = settings();
        if (std::any_of(w.fields.cbegin(), w.fields.cend(), passt))
            return true;
        return std::any_of(w.lineTables.cbegin(), w.lineTables.cend(),
            [&passt](const services::frame::LineTable& lt) { return std::any_of(lt.fields.cbegin(), lt.fields.cend(), passt); });
    };
    for (const QString& name : boxen) {
        auto* box = control<ui::TextBase>(name);
        QLineEdit* zeile = box ? box->lineEdit() : nullptr;
        if (!zeile)
            continue;
        // ganzzahl(name) is worked out once, when the connection is made, so the settings must be
        // in place before this method is called; a binding changed later does not reach the check.
        connect(zeile, &QLineEdit::textEdited, this, [this, box, ganz = ganzzahl(name)](const QString& text) {
            // Replacing 5 by 7 can pass through an empty box, which must not bring up a message.
            if (text.trimmed().isEmpty())
                return;
            Session& s = session();
            // Qt does not support exceptions leaving a slot, so a failure of the check ends in the
            // log book.
            try {
                services::modTextfeldFormatierung::ZahlPruefen(s, db(), dialogs(), *box, ganz);
            } catch (const std::exception& e) {
                const services::modLogbuch::Fehler fehler = services::modLogbuch::Fehler::aus(e);
                services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
                    QStringLiteral("ZahlPruefen aus: ") + systemName(), QStringLiteral("Fehler bei der Zahlprüfung"),
                    fehler.nummer, fehler.beschreibung, s.strAnwender, true, 0);
            }
        });
    }
}

bool PartnerFenster::PasswoerterPruefen(const QString& passwort, const QString& wiederholung, bool passwortVerlassen)
{
    auto* p = control<ui::TextBase>(passwort);
    auto* w = control<ui::TextBase>(wiederholung);
    // True also means that there was nothing to compare: a box is missing or empty, or a
    // comparison is already running. A caller that needs a password to be present has to test that
    // itself.
    if (m_passwoerterPruefen || !p || !w || p->text().isEmpty() || w->text().isEmpty() || p->text() == w->text())
        return true;
    m_passwoerterPruefen = true;
    // The guard resets the flag on every way out, an exception from the message included;
    // otherwise the comparison would stay switched off for this window. It is still set during
    // showField, which moves the focus.
    const auto fertig = qScopeGuard([this] { m_passwoerterPruefen = false; });
    Meldung(104, ui::Icon::Warning);
    // With "abd" against an old repeat "abc", the repeat is emptied, so leaving the password again
    // passes the test above and the new repeat can be typed.
    if (passwortVerlassen)
        w->setText(QString());
    ui::showField(passwortVerlassen ? p : w);
    return false;
}

services::frame::Fehlerprofil Stammdatenfehler(const QString& eintrag)
{
    return { .funktion = QStringLiteral("DatenAnlegenBearbeiten"),
        .eintrag = eintrag,
        .integritaet = services::frame::Integritaet::AlsFehler };
}

services::frame::WindowSettings PartnerEinstellungen(const QString& table, const QString& keyColumn, const QString& numberRange,
    services::frame::KeyBinding::Mode mode, int editKind, const QString& logEntry)
{
    services::frame::WindowSettings w;
    w.table = table;
    w.key = { keyColumn, QStringLiteral("txtDaten(0)"), numberRange, mode };
    w.editKind = editKind;
    w.speichern = Stammdatenfehler(logEntry);
    // Further fields have to be appended to this list; assigning a new one would drop the
    // salutation.
    w.fields = { services::frame::field::binding(
        QStringLiteral("cmbAnreden"), QStringLiteral("AnredeID"), services::frame::Storage::Lookup)
                     .required() };
    return w;
}

QList<services::frame::FieldBinding> AdressFelder(const QString& zweiteSpalte)
{
    using S = services::frame::Storage;
    using E = services::frame::Empty;
    return { services::frame::field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("Name1")).required(),
        services::frame::field::binding(QStringLiteral("txtDaten(3)"), zweiteSpalte, S::Text, E::EmptyText).required(),
        services::frame::field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Strasse")).required(),
        services::frame::field::binding(QStringLiteral("cmbLaender"), QStringLiteral("LandID"), S::Lookup).required(),
        PostleitzahlFeld(), services::frame::field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("ORT")).required() };
}

services::frame::ChildList PartnerListe(const QString& lv, const QString& procedure, const QString& partnerParameter,
    const QString& partnerSpalte, QList<services::frame::ChildList::Column> columns, const QString& key)
{
    services::frame::ChildList l;
    l.listView = lv;
    l.procedure = procedure;
    l.parameters = { { QStringLiteral("@Mandant"), QStringLiteral("Mandant") }, { partnerParameter, partnerSpalte } };
    l.columns = std::move(columns);
    l.keyColumn = key;
    return l;
}

services::frame::ChildList::Column GesperrtSpalte(const QString& header, int widthTwips)
{
    return { header, widthTwips, QStringLiteral("SperreJN"),
        [](const db::Row& r) { return r.boolean(QStringLiteral("SperreJN")) ? QStringLiteral("X") : QString(); } };
}

QString PartnerFenster::TabBeschriftung() const
{
    // With three pages, tabs 1 and 2 give their captions, while 0, -1 and 3 give the empty text.
    // The upper bound keeps at() within the list.
    const int tab = aktuellerTab();
    const QList<services::frame::TabPage*> pages = tabPages();
    return tab > 0 && tab < pages.size() ? pages.at(tab)->caption() : QString();
}

} // namespace tarvik::partners
