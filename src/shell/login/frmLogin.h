#pragma once

#include "shell/login/LoginPresets.h"

#include <QDialog>

class QLabel;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CheckBox;
class CommandButton;
class Dialogs;
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::shell {

// How the program was started, for the log-in's presets.
struct LoginStart {
    QString programFolder; // folder of the executable (Initialisierung/Login.ini lies below it)
    QString commandLine; // the program's argument text; empty: started without one
    QString computerName; // the computer's own name
    QString environmentPassword; // TARVIK_PASSWORD, used for a start with a command line

    // The start of this process: its arguments, the computer's name and TARVIK_PASSWORD.
    static LoginStart fromProcess(const QString& programFolder);
};

// The log-in window: a person logs in for a client company, a site and a language before the
// main window opens. Modal, outside the main window.
//
// Presets come from a command line (a start from a remote desktop session, which also fixes
// client, site and computer) or from the remembered log-in in Login.ini. Choosing a client
// refills sites, languages and persons. OK checks the mandatory boxes (client, site, person,
// language, password, computer), checks the password against the person's stored hash, sets the
// session values, takes a log-in number and writes the log-in record in one unit of work, and
// rewrites Login.ini (without a password). The password is never kept: the box is emptied after
// every check.
class frmLogin : public QDialog {
    Q_OBJECT

public:
    frmLogin(Session& session, db::Database& db, ui::Dialogs& dialogs, LoginStart start, QWidget* parent = nullptr);
    ~frmLogin() override;

    // Prepares, presets and shows the window modally; returns when it closes. The result is
    // bolLoginOK (also kept in the session).
    bool Aufruf();
    // The preparation of Aufruf without showing the window: fills the client box, reads the
    // presets and applies them, translates the window.
    void Vorbereiten();
    // Rewrites Login.ini from the current choices of the four boxes and the check box.
    bool SchreibeLogin();

    bool bolLoginOK() const { return m_bolLoginOK; }
    bool isRemoteStart() const { return m_remote; }
    QString loginIniPath() const;

    ui::LookupCombo* cmbMandanten() const { return m_cmbMandanten; }
    ui::LookupCombo* cmbStandorte() const { return m_cmbStandorte; }
    ui::LookupCombo* cmbPersonalMenue() const { return m_cmbPersonalMenue; }
    ui::LookupCombo* cmbSprache() const { return m_cmbSprache; }
    ui::TextBox* txtPassword() const { return m_txtPassword; }
    ui::TextBox* txtComputer() const { return m_txtComputer; }
    ui::CheckBox* chkKennwort() const { return m_chkKennwort; }
    ui::CommandButton* cmdOK() const { return m_cmdOK; }
    ui::CommandButton* cmdCancel() const { return m_cmdCancel; }

    // The design texts of the window.
    void retranslateUi();

protected:
    void reject() override;

private:
    void setupUi();
    void readPresets();
    void applyCommandLinePresets();
    void applyRememberedPresets();
    void showPresetFailure(const login::CommandLine& commandLine);
    // The computer the log-in record and the log-book rows name: the command line's eighth field
    // on a remote start, else the system's name.
    QString computer() const;

    void MandantWechseln();
    void StandortWechseln();
    void cmdOK_Click();

    QString mandantText() const;
    // The language code of the language box: the chosen row's code, or a language code typed
    // or preset as its text; empty when there is none.
    QString chosenLanguageCode() const;
    // Chooses the person whose log-in name the person box shows, when no row is chosen.
    void choosePersonByLoginName();

    Session& m_session;
    db::Database& m_db;
    ui::Dialogs& m_dialogs;
    LoginStart m_start;
    bool m_bolLoginOK = false;
    bool m_remote = false;

    ui::LookupCombo* m_cmbMandanten = nullptr;
    ui::LookupCombo* m_cmbStandorte = nullptr;
    ui::LookupCombo* m_cmbPersonalMenue = nullptr;
    ui::LookupCombo* m_cmbSprache = nullptr;
    ui::TextBox* m_txtPassword = nullptr;
    ui::TextBox* m_txtComputer = nullptr;
    ui::CheckBox* m_chkKennwort = nullptr;
    ui::CommandButton* m_cmdOK = nullptr;
    ui::CommandButton* m_cmdCancel = nullptr;
    QLabel* m_lblMandant = nullptr;
    QLabel* m_lblStandort = nullptr;
    QLabel* m_lblPersonal = nullptr;
    QLabel* m_lblSprache = nullptr;
    QLabel* m_lblPassword = nullptr;
    QLabel* m_lblComputer = nullptr;
};

} // namespace tarvik::shell
