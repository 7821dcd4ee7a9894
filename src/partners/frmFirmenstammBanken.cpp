/*
 * Edits the bank accounts that belong to another record, the owner, which is linked through its
 * kind and its key. Leaving the bank code box looks up BIC and bank name, and a button computes
 * the IBAN from country, bank code and account. Both only fill boxes of the window; the values
 * reach the table with the normal save. Pruefen keeps a new account from being saved before its
 * owner has a key.
 */
#include "partners/frmFirmenstammBanken.h"

#include "core/Session.h"
#include "db/Database.h"
#include "partners/common/modPartner.h"
#include "services/frame/Fields.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

namespace tarvik::partners {

using namespace services::frame;
using S = Storage;
using E = Empty;

WindowSettings frmFirmenstammBanken::Einstellungen()
{
    // The shared base settings come first and the lines below override parts of them, so this call
    // has to stay at the top.
    WindowSettings w = Grundeinstellungen("Bankenstamm", "BankID", "Bank", "Fehler beim Speichern der Bankverbindung");
    w.editKind = 2;
    w.searchKey = QStringLiteral("dbo.Bankenstamm");
    w.speichern.details = true;
    w.fields = {
        field::binding(QStringLiteral("cmbLaender"), QStringLiteral("LandID"), S::Lookup),
        field::binding(QStringLiteral("txtDaten(1)"), QStringLiteral("BLZ"), S::PlainText).required(),
        field::binding(QStringLiteral("txtDaten(6)"), QStringLiteral("BankName"), S::PlainText),
        field::binding(QStringLiteral("txtDaten(2)"), QStringLiteral("BIC"), S::PlainText),
        field::binding(QStringLiteral("txtDaten(3)"), QStringLiteral("Konto"), S::PlainText, E::EmptyText),
        field::binding(QStringLiteral("txtDaten(4)"), QStringLiteral("Kontoinhaber"), S::PlainText),
        field::binding(QStringLiteral("txtDaten(5)"), QStringLiteral("IBAN"), S::PlainText),
    };
    w.auditConverted = false;
    // Creation and change are written, not shown; the change reason is.
    w.auditShown = false;
    w.lockBox.clear();
    return w;
}

frmFirmenstammBanken::frmFirmenstammBanken(const WindowContext& context)
    : Unterfenster(context, [] {
        // This function runs while the base class is still being constructed, so it may use only
        // static things such as Einstellungen, not the window's controls or session.
        Beschreibung b;
        b.name = QStringLiteral("frmFirmenstammBanken");
        b.settings = Einstellungen();
        // Each pair ties a column of the account to a property of the owner: Art to its kind, ID
        // to its key. Pruefen tests that same key before a new account is saved.
        b.besitzerSpalten
            = { { QStringLiteral("Art"), QStringLiteral("art") }, { QStringLiteral("ID"), QStringLiteral("schluessel") } };
        b.combos = { { QStringLiteral("Laender"), QStringLiteral("zrp_Laender") } };
        b.navigationBeiBesitzer = true;
        b.aufbau = [](Raster& r) {
            r.text(0, QStringLiteral("Bank-ID"), 10)->setLocked(true);
            r.combo(QStringLiteral("cmbLaender"), QStringLiteral("Land"), 1);
            r.text(1, QStringLiteral("BLZ"), 20);
            r.text(2, QStringLiteral("BIC"), 20, 1);
            r.text(6, QStringLiteral("Bankname"), 100);
            r.text(4, QStringLiteral("Kontoinhaber"), 100, 1);
            r.text(3, QStringLiteral("Konto"), 30);
            r.text(5, QStringLiteral("IBAN"), 50, 1);
            r.button(QStringLiteral("cmdIBAN"), QStringLiteral("Erstellen"), 1);
        };
        return b;
    }())
{
    connect(control<ui::TextBox>(QStringLiteral("txtDaten(1)")), &ui::TextBase::focusOut, this, [this]() { BankInfoLesen(); });
    connect(control<ui::CommandButton>(QStringLiteral("cmdIBAN")), &QPushButton::clicked, this, [this]() { IBANErstellen(); });
}

void frmFirmenstammBanken::BankInfoLesen()
{
    const QString blz = control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->text();
    // The lookup starts only for a text of exactly 8 characters, the full length of a German bank
    // code; a shorter or longer one leaves the boxes untouched.
    if (blz.size() != 8)
        return;
    Session& s = session();
    auto* land = control<ui::LookupCombo>(QStringLiteral("cmbLaender"));
    LesenVersuchen(QStringLiteral("BankInfoLesen"), QStringLiteral("Fehler beim Lesen der Bankdaten"), [&] {
        // A missing country is passed as 0. If no row comes back, BIC and name stay as they are;
        // otherwise the first row overwrites both, including anything typed by hand.
        const db::RowSet rows = s.objConnection->call(QStringLiteral("zrp_BankInfo"),
            { { QStringLiteral("LandID"), land->hasValue() ? QVariant(land->value().toLongLong()) : QVariant(0) },
                { QStringLiteral("Mandant"), s.lngMandant }, { QStringLiteral("BLZ"), blz } });
        if (rows.isEmpty())
            return;
        control<ui::TextBox>(QStringLiteral("txtDaten(2)"))->setText(rows.first().text(QStringLiteral("BIC")));
        control<ui::TextBox>(QStringLiteral("txtDaten(6)"))->setText(rows.first().text(QStringLiteral("BezeichnungKurz")));
    });
}

void frmFirmenstammBanken::IBANErstellen()
{
    Session& s = session();
    QList<QWidget*> pflicht { control(QStringLiteral("txtDaten(1)")), control(QStringLiteral("txtDaten(3)")) };
    // Bank code and account are tested first, so an empty box gets the usual required-field
    // message and not the IBAN warning.
    if (services::modPflichtfelder::PflichtfelderPruefen(s, *s.objConnection, dialogs(), pflicht))
        return;
    auto* land = control<ui::LookupCombo>(QStringLiteral("cmbLaender"));
    // Without a chosen country the code is empty, which DeutscheIBAN refuses like any country
    // other than "DE".
    const QString code = land->hasValue() ? land->currentCell(u"Land") : QString();
    auto* iban = control<ui::TextBox>(QStringLiteral("txtDaten(5)"));
    const std::optional<QString> ergebnis = modPartner::DeutscheIBAN(code,
        control<ui::TextBox>(QStringLiteral("txtDaten(1)"))->text(), control<ui::TextBox>(QStringLiteral("txtDaten(3)"))->text());
    if (!ergebnis) {
        dialogs().message(
            QStringLiteral("IBAN konnte nicht berechnet werden!\nBitte manuelle Eingabe durchführen!"), ui::Icon::Warning);
        // The old IBAN is removed because it may belong to an earlier bank code or account and
        // would otherwise be saved beside the new ones.
        iban->setText(QString());
        return;
    }
    iban->setText(*ergebnis);
}

bool frmFirmenstammBanken::Pruefen(bool neu)
{
    // A new account needs its owner.
    if (neu && !besitzer().schluessel.isValid()) {
        Meldung(23, ui::Icon::Information);
        return false;
    }
    return true;
}

} // namespace tarvik::partners
