#include "codetables/frmAnreden.h"

#include "services/frame/StandardControls.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::codetables {

using services::frame::FieldBinding;
using services::frame::KeyBinding;
using services::frame::Storage;
using services::frame::WindowSettings;

WindowSettings frmAnreden::Einstellungen()
{
    WindowSettings w;
    w.table = QStringLiteral("Anreden");
    w.key = { QStringLiteral("AnredeID"), QStringLiteral("txtDaten(0)"), QStringLiteral("anred"), KeyBinding::Mode::NumberRange };
    w.editKind = 2;
    w.searchKey = QStringLiteral("dbo.Anreden");
    FieldBinding anrede;
    anrede.control = QStringLiteral("txtDaten(1)");
    anrede.column = QStringLiteral("Anrede");
    anrede.storage = Storage::Text;
    anrede.mandatory = true;
    w.fields = { anrede };
    w.lockBox = QStringLiteral("chkSperreJN");
    w.lockDate = QStringLiteral("txtDaten(3)");
    w.logEntry = QStringLiteral("Fehler beim Speichern der Anreden");
    w.logDetails = true;
    // In create mode the documentation reports only a failure.
    w.documentationConfirmedInCreate = false;
    return w;
}

frmAnreden::frmAnreden(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(QStringLiteral("frmAnreden"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);

    auto* daten = ui::makeControl<ui::Frame>(this, QStringLiteral("frmDaten"));
    auto* grid = new QGridLayout(daten);
    const auto label = [daten, grid](int index, int row) {
        auto* l = ui::makeControl<QLabel>(daten, QStringLiteral("lblDaten"), index);
        grid->addWidget(l, row, 0);
        return l;
    };
    label(0, 0);
    auto* key = ui::makeControl<ui::TextBox>(daten, QStringLiteral("txtDaten"), 0);
    key->setLocked(true);
    key->setMaxLength(50);
    grid->addWidget(key, 0, 1);
    label(1, 1);
    auto* anrede = ui::makeControl<ui::TextBox>(daten, QStringLiteral("txtDaten"), 1);
    anrede->setMaxLength(50);
    grid->addWidget(anrede, 1, 1);
    auto* sperre = ui::makeControl<ui::CheckBox>(daten, QStringLiteral("chkSperreJN"));
    grid->addWidget(sperre, 2, 1);
    label(4, 3);
    auto* datum = ui::makeControl<ui::TextBox>(daten, QStringLiteral("txtDaten"), 3);
    datum->setEnabled(false);
    grid->addWidget(datum, 3, 1);
    layout->addWidget(daten);

    layout->addWidget(services::frame::StatusErstellen(this, true));
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    layout->addWidget(services::frame::NavigationErstellen(this));
    layout->addStretch(1);

    retranslateUi();
    setSettings(Einstellungen());
}

void frmAnreden::retranslateUi()
{
    setWindowTitle(QStringLiteral("Anreden"));
    ui::setCaption(control(QStringLiteral("frmDaten")), QString());
    ui::setCaption(control(QStringLiteral("lblDaten(0)")), QStringLiteral("Anrede-ID:"));
    ui::setCaption(control(QStringLiteral("lblDaten(1)")), QStringLiteral("Anrede:"));
    ui::setCaption(control(QStringLiteral("lblDaten(4)")), QStringLiteral("Datum Sperre:"));
    ui::setCaption(control(QStringLiteral("chkSperreJN")), QStringLiteral("Sperre"));
}

} // namespace tarvik::codetables
