#pragma once

#include "ui/WorkingWindow.h"

class QLabel;

namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CommandButton;
}

namespace tarvik::shell {

// The about window: the product's picture, a fixed notice with the version, and "OK". It lives
// in the main window's window area, without its own close button; "OK" closes it.
class frmInfo : public ui::WorkingWindow {
    Q_OBJECT

public:
    frmInfo(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    // Styles and translates the window and sets its caption from the window-name translation.
    void Laden();
    void retranslateUi() override;

    QLabel* notice() const { return m_lblInfo; }
    ui::CommandButton* cmdClose() const { return m_cmdClose; }

Q_SIGNALS:
    void closeRequested();

private:
    db::Database& m_db;
    QLabel* m_Image1;
    QLabel* m_lblInfo;
    ui::CommandButton* m_cmdClose;
};

} // namespace tarvik::shell
