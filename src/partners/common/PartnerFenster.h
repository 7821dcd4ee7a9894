#pragma once

#include "services/frame/Fensterverzeichnis.h"
#include "services/frame/FieldBinding.h"
#include "services/frame/Fields.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"
#include "ui/Dialogs.h"

#include <QVariant>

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

// A child list of the rows that belong to the shown partner: `query` binds the client and then
// the partner's key column `partnerSpalte`.
services::frame::ChildList PartnerListe(const QString& partnerSpalte, const QString& lv, const QString& query,
    QList<services::frame::ChildList::Column> columns, const QString& key);

// What the partner windows have in common beyond the maintenance frame: the layout around
// their fields (audit frames, function box, navigation), the address parts, and opening the
// windows that belong to the shown row through the program's window registry.
class PartnerFenster : public services::frame::MaintenanceWindow {
    Q_OBJECT

public:
    PartnerFenster(const QString& name, const services::frame::WindowContext& context);

    AdressTeile* adressTeile() const { return m_adresse; }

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
    // A key drawn from the number range is only shown: its box is locked.
    void SchluesselSperren();
    void setAdressTeile(AdressTeile* teile) { m_adresse = teile; }
    // The caption of the tab in front for the documentation; empty on the first tab.
    QString TabBeschriftung() const;

private:
    AdressTeile* m_adresse = nullptr;
};

} // namespace tarvik::partners
