#pragma once

#include "services/frame/FieldBinding.h"
#include "services/frame/Fields.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"
#include "services/frame/WindowDirectory.h"
#include "ui/Dialogs.h"

#include <QVariant>
#include <optional>

namespace tarvik::partners {

class AdressTeile;

// The postcode combo (mandatory): the chosen postcode, or one typed that the country's list does
// not have, stored as the text it is.
inline services::frame::FieldBinding PostleitzahlFeld()
{
    return services::frame::field::binding(QStringLiteral("cmbPLZ"), QStringLiteral("PLZ"), services::frame::Storage::Lookup)
        .required()
        .keepsTypedText();
}

// The bindings of the address lines (AdresseAufbauen), all mandatory, in this order: name, its
// second line (column `zweiteSpalte`, an empty box the empty text), street, country, postcode,
// town.
QList<services::frame::FieldBinding> AdressFelder(const QString& zweiteSpalte = QStringLiteral("Namenszusatz"));

// How a failed save of a master-data row is told: the log-book row "DatenAnlegenBearbeiten aus: "
// and the window's name with `eintrag`, no detailed box, then message 3 (a new row) or 4 (a
// change). The save tests for no refusal by the database's rules: a key another row holds, or a
// row the rules refuse, takes the same path. When the log book refuses its row too, message 3 or
// 4 follows the log writer's own box all the same: the success messages 0 and 1 are never shown
// for a save that failed.
services::frame::Fehlerprofil Stammdatenfehler(const QString& eintrag);

// The settings a partner table starts from: the table, its key in the box txtDaten(0) (drawn from
// `numberRange` or typed, as `mode` says), the function box's edit kind, the log-book text of a
// failed save, and the field every partner form begins with, the salutation (mandatory).
services::frame::WindowSettings PartnerEinstellungen(const QString& table, const QString& keyColumn, const QString& numberRange,
    services::frame::KeyBinding::Mode mode, int editKind, const QString& logEntry);

// A child list of the rows that belong to the shown partner: `procedure` called with @Mandant
// and the partner's key column `partnerSpalte` as `partnerParameter`.
services::frame::ChildList PartnerListe(const QString& lv, const QString& procedure, const QString& partnerParameter,
    const QString& partnerSpalte, QList<services::frame::ChildList::Column> columns, const QString& key);

// A list column of the lock flag `SperreJN`: "X" for a locked row, else empty.
services::frame::ChildList::Column GesperrtSpalte(const QString& header, int widthTwips);

// What the partner windows have in common beyond the maintenance frame: the layout around
// their fields (audit frames, function box, navigation), the address parts, and opening the
// windows that belong to the shown row through the program's window registry.
class PartnerFenster : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    PartnerFenster(const QString& name, const services::frame::WindowContext& context);

    AdressTeile* adressTeile() const { return m_adresse; }
    // The box "automatisch" of the number head (NummernkopfAufbauen) of a new row: ticked, the
    // locked key box shows the next number of the window's range; else the key is typed.
    void NummerGeklickt();

protected:
    // Places `inhalt` (a tab control or a form) above the standard parts. A window with tabs
    // calls it after adding its tab pages: the parts below are made after the fields, so that
    // Tab leads through the shown tab's fields before the audit boxes and the function box.
    void Anordnen(QWidget* inhalt, bool mitGrund = true);
    // The focus starts in the first box a person can type into (the key box is often locked).
    void NachOeffnen(bool bolAnlegen) override;
    // The key of the row shown now; invalid while none is shown (a new row not yet saved).
    QVariant GezeigterSchluessel() const;
    // Opens a window of the program on an owner; message 23 when `besitzer` has no key. False
    // when nothing opened.
    bool Oeffnen(
        const QString& fenster, bool bolAnlegen, const services::frame::Besitzer& besitzer, const QVariant& datensatz = {});
    bool FensterVorhanden(const QString& fenster) const;
    void Meldung(qint32 nummer, ui::Icon icon);
    // A password box and its repeat, one of them just left: when both hold text and it differs,
    // message 104 (warning icon); leaving the password also empties the repeat, and the focus
    // goes back to the box just left. True when they agree.
    bool PasswoerterPruefen(const QString& passwort, const QString& wiederholung, bool passwortVerlassen);
    // Number boxes whose number check (their binding's, as when they are left) runs on every
    // change a person types into them as well (a copy count): a key that makes the text no
    // number, or a negative one, is told at once. A text the program puts in is no such change.
    void ZahlenBeimTippenPruefen(const QStringList& boxen);
    // After a row was shown: its postcode and town, and with `mitBank` its bank code, stay shown
    // although their lists may lack them. False when no row is shown.
    bool GespeicherteAdresseZeigen(bool mitBank = false);
    // A key drawn from the number range is only shown: its box is locked.
    void SchluesselSperren();
    // The key typed into txtDaten(0), a whole number; otherwise message 15, and the box takes the
    // focus with its text selected for typing over.
    std::optional<qint32> GetippterSchluessel();
    void setAdressTeile(AdressTeile* teile) { m_adresse = teile; }
    // The caption of the tab in front for the documentation; empty on the first tab.
    QString TabBeschriftung() const;
    // Fills the lookup combos of `keys` (lookup key, procedure) for the session's client
    // company; `bolAnlegen` leaves locked rows out.
    void KomboboxenNeuFuellen(bool bolAnlegen, const QList<std::pair<const char*, const char*>>& keys);
    // Fills `combo` through the second filler with the module word `modul` and the session's
    // language.
    void Kombobox2NeuFuellen(const char* combo, const char* procedure, const char* modul);

private:
    AdressTeile* m_adresse = nullptr;
    // The password comparison is running: the box that loses the focus to its message or to the
    // box given the focus back is not compared again.
    bool m_passwoerterPruefen = false;
};

} // namespace tarvik::partners
