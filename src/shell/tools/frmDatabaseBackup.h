#pragma once

#include "ui/WorkingWindow.h"

#include <QDateTime>
#include <functional>
#include <memory>

class QProgressBar;

namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CheckBox;
class CommandButton;
class StatusBar;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::shell {

class UserSettings;

// The status-bar text of the last backup in the session's language: "Letzte Sicherung: " and the
// time in German ("DE", "1031", "D"), "Last Backup: " and the time otherwise.
QString SicherungsText(const Session& session, const QString& zeit);

// The database backup window: the connected database's name (locked), the folder of this
// computer the backup goes to, the copy-only box (always ticked and locked: no backup touches
// another), the button cmdBackup and the time of the last backup in the status bar. The backup runs beside
// the window (busy pointer and a running progress bar); message 1700 and the per-user values
// "BackupDevise" and "LastBackup" follow a good backup, message 1701 with the reason a failed
// one, the values then unchanged.
class frmDatabaseBackup : public ui::WorkingWindow {
    Q_OBJECT

public:
    // `settingsFile`: the per-user settings (empty: the program's own).
    frmDatabaseBackup(
        Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& settingsFile = {}, QWidget* parent = nullptr);
    ~frmDatabaseBackup() override;

    void Aufruf();
    // Runs the backup; true when it was written.
    bool cmdBackup_Click();

Q_SIGNALS:
    // A backup was written; `zeit` as stored in "LastBackup".
    void Gesichert(const QString& zeit);

public:
    // The clock of the file name and of "LastBackup" (tests set a fixed time).
    void setUhr(std::function<QDateTime()> uhr) { m_uhr = std::move(uhr); }
    // The file the last backup wrote.
    const QString& letzteDatei() const { return m_letzteDatei; }

    ui::TextBox* txtDB(int index) const { return m_txtDB[index == 0 ? 0 : 1]; }
    ui::CheckBox* chkCopyOnly() const { return m_chkCopyOnly; }
    ui::CommandButton* cmdBackup() const { return m_cmdBackup; }
    ui::StatusBar* statusBar1() const { return m_statusBar1; }
    QProgressBar* fortschritt() const { return m_fortschritt; }
    UserSettings& einstellungen() const { return *m_settings; }

private:
    void setupUi();
    void statusZeigen();

    db::Database& m_db;
    std::unique_ptr<UserSettings> m_settings;
    std::function<QDateTime()> m_uhr;
    QString m_letzteDatei;

    ui::TextBox* m_txtDB[2] = {};
    ui::CheckBox* m_chkCopyOnly = nullptr;
    ui::CommandButton* m_cmdBackup = nullptr;
    ui::StatusBar* m_statusBar1 = nullptr;
    QProgressBar* m_fortschritt = nullptr;
};

} // namespace tarvik::shell
