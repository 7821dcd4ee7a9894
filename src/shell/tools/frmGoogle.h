#pragma once

#include "ui/WorkingWindow.h"

#include <QUrl>
#include <functional>

namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CommandButton;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::shell {

// The web search: the typed text goes to the configured search service ("<host>/search?q="
// and the text percent-encoded) in the desktop's web browser. The button needs a text; Enter
// in the box searches also for an empty text (the service's start page).
class frmGoogle : public ui::WorkingWindow {
    Q_OBJECT

public:
    frmGoogle(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    void Aufruf();
    bool cmdSearch_Click(); // true when the browser was asked to open the address
    bool Suchen(); // Enter in the box

    // Opens an address; the desktop's browser by default.
    void setOeffner(std::function<bool(const QUrl&)> oeffner) { m_oeffner = std::move(oeffner); }

    ui::TextBox* txtSearch() const { return m_txtSearch; }
    ui::CommandButton* cmdSearch() const { return m_cmdSearch; }

private:
    db::Database& m_db;
    std::function<bool(const QUrl&)> m_oeffner;
    ui::TextBox* m_txtSearch = nullptr;
    ui::CommandButton* m_cmdSearch = nullptr;
};

} // namespace tarvik::shell
