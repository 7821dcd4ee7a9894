/*
 * Shows the notice with the program's version and reports a click on "OK" through closeRequested,
 * without closing anything itself. The constructor builds the controls and puts in the built-in
 * texts; Laden is a separate step that styles and translates them, and whoever owns the
 * surrounding frame has to connect the signal.
 */
#include "shell/mainwindow/frmInfo.h"

#include "core/Session.h"
#include "services/modFensterdarstellung.h"
#include "services/modUebersetzung.h"
#include "shell/mainwindow/Pictures.h"
#include "ui/Buttons.h"
#include "ui/Units.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::shell {

frmInfo::frmInfo(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
    : ui::WorkingWindow(QStringLiteral("frmInfo"), session, dialogs, parent)
    , m_db(db)
{
    m_Image1 = ui::makeControl<QLabel>(this, QStringLiteral("Image1"));
    m_Image1->setPixmap(Pictures::logo(ui::twipsToPixels(1200, this)));
    m_Image1->setAlignment(Qt::AlignTop);
    m_lblInfo = ui::makeControl<QLabel>(this, QStringLiteral("lblInfo"), 0);
    m_lblInfo->setWordWrap(true);
    m_lblInfo->setMinimumWidth(ui::twipsToPixels(5200, this));
    m_cmdClose = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdClose"));

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(m_Image1);
    top->addWidget(m_lblInfo, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    connect(m_cmdClose, &QPushButton::clicked, this, &frmInfo::closeRequested);
    // Within a constructor this virtual call reaches frmInfo's own version, so the window has its
    // texts even before Laden runs.
    retranslateUi();
}

void frmInfo::retranslateUi()
{
    setWindowTitle(QStringLiteral("Info"));
    // The version is read from the session on each call, and the whole text is replaced, a
    // translated one included.
    m_lblInfo->setText(QStringLiteral("ZRP Tarvik .QEL\nWarenwirtschaft und Lagerverwaltung\nVersion ") + session().strVersion
        + QStringLiteral("\n\nDieses Programm ist urheberrechtlich geschützt. Ohne die schriftliche "
                         "Zustimmung des Herstellers darf es weder ganz noch in Teilen vervielfältigt, "
                         "verbreitet oder verändert werden. Wer es unbefugt vervielfältigt oder "
                         "verbreitet, macht sich straf- und schadensersatzpflichtig."));
    m_cmdClose->setText(QStringLiteral("OK"));
}

void frmInfo::Laden()
{
    services::modFensterdarstellung::SteuerelementeGestalten(session(), *this);
    services::modSprache::FormularUebersetzen(session(), m_db, *this, session().strSprache);
    // Only the title lookup is allowed to fail quietly. Styling and translating stand outside the
    // try, so an exception from them leaves Laden and reaches the caller.
    try {
        setWindowTitle(services::modSprache::FormularTitel(session(), m_db, objectName()));
    } catch (const std::exception&) {
        // The design caption stays.
    }
}

} // namespace tarvik::shell
