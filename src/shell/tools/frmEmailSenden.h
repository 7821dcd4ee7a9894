#pragma once

#include "shell/tools/modEmail.h"
#include "ui/WorkingWindow.h"

#include <functional>

namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CheckBox;
class CommandButton;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::shell {

// The contact mail to the support address: company, contact person, subject, message, the
// sender's e-mail address and an optional attachment (zipped on request); the mail goes through
// the configured SMTP server with STARTTLS (modEmail). A sent mail closes the window; a failure
// is shown and the window stays as it was.
class frmEmailSenden : public ui::WorkingWindow {
    Q_OBJECT

public:
    frmEmailSenden(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    void Aufruf();

    // The finished attachment path, checked when the box is left and before sending: a file of
    // a refused kind gives message 103 and empties the box (false).
    bool AnhangPruefen();
    void AnhangVerlassen(); // the attachment box lost the focus: checked, then the ZIP box
    bool cmdSenden_Click(); // true when the mail was sent

    // Sends a finished mail; modEmail::Senden by default (tests may replace it).
    using Versand = std::function<modEmail::Ergebnis(const modEmail::Einstellungen&, const QByteArray&)>;
    void setVersand(Versand versand) { m_versand = std::move(versand); }

    ui::TextBox* txtDaten(int index) const { return m_txtDaten[qBound(0, index, 5)]; }
    ui::CheckBox* chkZIP() const { return m_chkZIP; }
    ui::CommandButton* cmdSenden() const { return m_cmdSenden; }

private:
    void setupUi();
    bool deutsch() const;
    // The ZIP box is open exactly while the attachment box names an existing file.
    void ZipFreigeben();

    db::Database& m_db;
    Versand m_versand;
    ui::TextBox* m_txtDaten[6] = {};
    ui::CheckBox* m_chkZIP = nullptr;
    ui::CommandButton* m_cmdSenden = nullptr;
};

} // namespace tarvik::shell
