#pragma once

#include "shell/tools/modEinstellungsdateien.h"
#include "ui/WorkingWindow.h"

class QLabel;

namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CommandButton;
class OptionButton;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::shell {

// The settings-file editor: Setup.ini, connect.udl and Connect.ini of the folder
// Initialisierung as plain text, with the built-in defaults; changes take effect at the next
// start. A file is written only after message 95 and only when it exists; a file loaded and
// saved unchanged keeps its bytes.
class frmSetupINI : public ui::WorkingWindow {
    Q_OBJECT

public:
    frmSetupINI(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    // Opens the window showing Setup.ini.
    void Aufruf();

    // The file the option buttons choose.
    modEinstellungsdateien::Datei gewaehlteDatei() const;
    void DateiLaden(); // an option button chosen
    void cmdStandard_Click(); // "&Standard lesen"
    void cmdSpeichern_Click(); // "S&peichern"

    ui::OptionButton* optSetup(int index) const { return m_optSetup[qBound(0, index, 2)]; }
    ui::TextBox* txtSetupInI() const { return m_txtSetupInI; }
    QLabel* lblDatei() const { return m_lblDatei; }

private:
    void setupUi();

    db::Database& m_db;
    modEinstellungsdateien::Inhalt m_geladen;
    QString m_pfad;

    ui::OptionButton* m_optSetup[3] = {};
    ui::TextBox* m_txtSetupInI = nullptr;
    ui::CommandButton* m_cmdSpeichern = nullptr;
    ui::CommandButton* m_cmdStandard = nullptr;
    QLabel* m_lblDatei = nullptr;
};

} // namespace tarvik::shell
