/*
 * Turns the typed text into an address of the configured search service and opens it through
 * m_oeffner. The button goes through cmdSearch_Click, which stops at an empty box, while Enter
 * calls Suchen directly. Suchen lets no address out but one with http or https.
 */
#include "shell/tools/frmGoogle.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/modFensterdarstellung.h"
#include "services/modUebersetzung.h"
#include "shell/tools/ToolSupport.h"
#include "shell/tools/modEmail.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/TextBox.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarvik::shell {

frmGoogle::frmGoogle(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
    : ui::WorkingWindow(QStringLiteral("frmGoogle"), session, dialogs, parent)
    , m_db(db)
    , m_oeffner([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setWindowTitle(QStringLiteral("Websuche"));
    m_txtSearch = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtSearch"));
    m_txtSearch->setMinimumWidth(360);
    m_cmdSearch = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdSearch"));
    m_cmdSearch->setText(QStringLiteral("Suchen"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tools::Beschriftung(this, QStringLiteral("lblSearch"), -1, QStringLiteral("Suche:")));
    layout->addWidget(m_txtSearch, 1);
    layout->addWidget(m_cmdSearch);
    connect(m_cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(m_txtSearch, &ui::TextBase::keyDown, this, [this](int keyCode, int) {
        // 13 is the carriage return, the Enter key.
        if (keyCode == 13)
            Suchen();
    });
}

void frmGoogle::Aufruf()
{
    tools::Vorbereiten(*this, m_db, QStringLiteral("Fehler beim Öffnen der Websuche"));
    show();
    m_txtSearch->setFocus();
}

bool frmGoogle::cmdSearch_Click()
{
    if (m_txtSearch->text().isEmpty())
        return false;
    return Suchen();
}

bool frmGoogle::Suchen()
{
    // The service is asked for at each search, not kept from the opening of the window.
    const QUrl url = modEmail::SuchAdresse(modEmail::SuchDienst(session()), m_txtSearch->text());
    // The service's address is a setting, so the scheme is checked before it leaves the program: a
    // file: address would otherwise reach the desktop, which opens local files as readily as web
    // pages.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        dialogs().message(services::modSprache::DeutscheTexte(session().strSprache)
                ? QStringLiteral("Die Adresse des Suchdienstes ist ungültig: %1").arg(url.toString())
                : QStringLiteral("The address of the search service is not valid: %1").arg(url.toString()),
            ui::Icon::Warning, ui::kTitle);
        return false;
    }
    return m_oeffner(url);
}

} // namespace tarvik::shell
