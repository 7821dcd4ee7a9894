#include "codetables/general/frmAuftragsarten.h"

#include "codetables/Fields.h"
#include "db/TableCursor.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBase.h"

#include <QVBoxLayout>

namespace tarvik::codetables {

namespace {
struct Flag {
    const char* column;
    const char* control;
    const char* caption;
};
// In the order the row is saved and shown: every release box before the boxes it governs.
constexpr Flag kFlags[] = {
    { "AbFreigabeJN", "chkAbFreigabeJN", "Auftrag Freigeben" },
    { "AbDruckenJN", "chkAbJN", "Auftragsbestätigung drucken" },
    { "PsFreigabeJN", "chkPsFreigabeJN", "Packschein Freigeben" },
    { "PsDruckenJN", "chkPsJN", "Packschein drucken" },
    { "LsFreigabeJN", "chkLsFreigabeJN", "Lieferschein Freigeben" },
    { "LsDruckenJN", "chkLsJN", "Lieferschein drucken" },
    { "RgDruckenJN", "chkRgJN", "Lieferschein Versandbestätigen / Rechnung erstellen" },
    { "StatistikJN", "chkStatistikJN", "Statistik erstellen" },
    { "ReservierenJN", "chkReservierenJN", "Manuelle Reservierung im Auftrag" },
};
// The box whose click runs each stage.
const QString kStufenFeld[] = { QString(), QStringLiteral("chkAbFreigabeJN"), QStringLiteral("chkPsFreigabeJN"),
    QStringLiteral("chkLsFreigabeJN"), QStringLiteral("chkLsJN") };
} // namespace

CodeTableDeclaration AuftragsartenDeklaration()
{
    CodeTableDeclaration d = declare(QStringLiteral("frmAuftragsarten"), QStringLiteral("Auftragsarten"),
        QStringLiteral("Auftragsart-ID:"), QStringLiteral("Auftragsarten"), QStringLiteral("AuftragsartID"),
        QStringLiteral("auArt"), 2, QStringLiteral("Fehler beim Speichern der Auftragsarten"), true);
    d.settings.captionsInCreate = false;
    d.fields = { field::name(1, QStringLiteral("Auftragsart:"), QStringLiteral("Auftragsart")), field::description().required() };
    for (const Flag& f : kFlags)
        d.fields.append(
            field::check(QString::fromLatin1(f.control), QString::fromUtf8(f.caption), QString::fromLatin1(f.column)));
    return d;
}

QStringList frmAuftragsarten::abhaengigeFelder(int stufe)
{
    switch (stufe) {
    case 1:
        return { QStringLiteral("chkAbJN"), QStringLiteral("chkPsJN"), QStringLiteral("chkPsFreigabeJN"),
            QStringLiteral("chkLsFreigabeJN"), QStringLiteral("chkLsJN"), QStringLiteral("chkRgJN"),
            QStringLiteral("chkStatistikJN") };
    case 2:
        return { QStringLiteral("chkPsJN"), QStringLiteral("chkLsFreigabeJN"), QStringLiteral("chkLsJN"),
            QStringLiteral("chkRgJN") };
    case 3:
        return { QStringLiteral("chkLsJN"), QStringLiteral("chkRgJN") };
    // Confirming the shipment and making the invoice follows the printed delivery note.
    case 4:
        return { QStringLiteral("chkRgJN") };
    default:
        return {};
    }
}

frmAuftragsarten::frmAuftragsarten(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : CodeTableWindow(std::move(declaration), context)
{
    // The system flag: shown from the row, never changed here.
    auto* system = ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkSystemJN"));
    system->setEnabled(false);
    if (auto* vbox = qobject_cast<QVBoxLayout*>(layout()))
        vbox->insertWidget(1, system);

    for (int stufe = 1; stufe <= 4; ++stufe) {
        connect(box(kStufenFeld[stufe]), &ui::CheckBox::clickedIndex, this, [this, stufe](int) { FreigabeKetteSetzen(stufe); });
    }
    retranslateUi();
}

void frmAuftragsarten::retranslateUi()
{
    CodeTableWindow::retranslateUi();
    if (QWidget* system = control(QStringLiteral("chkSystemJN")))
        ui::setCaption(system, QStringLiteral("System"));
}

ui::CheckBox* frmAuftragsarten::box(const QString& name) const
{
    return control<ui::CheckBox>(name);
}

void frmAuftragsarten::FreigabeKetteSetzen(int stufe)
{
    if (stufe < 1 || stufe > 4)
        return;
    const bool frei = box(kStufenFeld[stufe])->value() == 1;
    QList<QWidget*> felder;
    for (const QString& name : abhaengigeFelder(stufe))
        felder.append(box(name));
    services::modPflichtfelder::FelderSperren(!frei, felder);
    for (QWidget* w : std::as_const(felder))
        static_cast<ui::CheckBox*>(w)->setValue(0);
}

bool frmAuftragsarten::istSystemzeile() const
{
    // The row's own flag decides, not the state of a box.
    return zeigtDatensatz() && cursor() && cursor()->hasCurrent() && cursor()->value(QStringLiteral("SystemJN")).toInt() != 0;
}

void frmAuftragsarten::NachAnzeigen()
{
    const bool system = istSystemzeile();
    box(QStringLiteral("chkSystemJN"))->setValue(system ? 1 : 0);

    // The boxes a release box governs can be ticked only while it is ticked, also for a row
    // just shown (a later stage is locked whenever an earlier one is).
    bool frei = true;
    for (int stufe = 1; stufe <= 4; ++stufe) {
        frei = frei && box(kStufenFeld[stufe])->value() == 1;
        QList<QWidget*> felder;
        for (const QString& name : abhaengigeFelder(stufe))
            felder.append(box(name));
        services::modPflichtfelder::FelderSperren(!frei, felder);
        if (!frei)
            break;
    }

    // A system row is never locked.
    auto* sperre = box(QStringLiteral("chkSperreJN"));
    if (system) {
        sperre->setValue(0);
        if (auto* datum = control<ui::TextBase>(QStringLiteral("txtDaten(3)")))
            datum->setText(QString());
    }
    sperre->setEnabled(!system);
}

bool frmAuftragsarten::EigeneFunktion(const QString& id)
{
    if (bolAnlegen() || id != QStringLiteral("2"))
        return false;
    if (istSystemzeile()) {
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 34, ui::Icon::Critical);
        return true;
    }
    // After a deletion the window shows the row it now stands on, with its own flags.
    if (Loeschen() && cursor() && cursor()->hasCurrent())
        DatensatzAnzeigen();
    return true;
}

} // namespace tarvik::codetables
