#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CommandButton;
class Dialogs;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::shell {

// The program lock: blocks the whole program until the logged-in person enters the user name
// and the password again. Application-modal, without a close button; closing it by the system's
// keystroke and Escape do nothing. It opens with the session's own log-in: the name the session
// has and the password checked against the hash the log-in verified (Session::anmeldung*),
// without asking the database, so that a password changed or a person locked meanwhile, or a
// server that cannot be reached, never keeps the program locked for good. The typed password is
// not kept. After each wrong attempt the input waits a little longer before the next one (1 s,
// 2 s, 4 s, ... up to 30 s).
class frmProgrammSperren : public QDialog {
    Q_OBJECT

public:
    frmProgrammSperren(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the lock modally; returns when it is unlocked.
    void Aufruf();
    // The unlock button (and Enter in the password box).
    void cmdEntsperren_Click();

    bool isUnlocked() const { return m_unlocked; }
    int failedAttempts() const { return m_failures; }
    // Milliseconds the input waits after the given number of failed attempts in a row.
    static int Wartezeit(int fehlversuche, int basisMs = 1000);
    // The wait of the first failure (1000 ms); tests make it short.
    void setWartezeitBasis(int ms) { m_basisMs = ms; }
    bool isWaiting() const;

    ui::TextBox* txtUsername() const { return m_txtUsername; }
    ui::TextBox* txtPasswort() const { return m_txtPasswort; }
    ui::CommandButton* cmdEntsperren() const { return m_cmdEntsperren; }

    static constexpr int kMaxWartezeitMs = 30000;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void setInputEnabled(bool enabled);

    Session& m_session;
    db::Database& m_db;
    ui::Dialogs& m_dialogs;
    QLabel* m_lblUeberschrift;
    ui::TextBox* m_txtUsername;
    ui::TextBox* m_txtPasswort;
    ui::CommandButton* m_cmdEntsperren;
    QTimer* m_wait;
    bool m_unlocked = false;
    int m_failures = 0;
    int m_basisMs = 1000;
};

} // namespace tarvik::shell
