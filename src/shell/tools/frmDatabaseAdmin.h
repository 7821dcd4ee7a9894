#pragma once

#include "ui/TreeView.h"
#include "ui/WorkingWindow.h"

class QLabel;
class QTableView;

namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CommandButton;
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::shell {

class BrowserModel;

// The database browser, an administrator's tool (its menu key is a right like any other): the
// tables, views and registered procedures of the connected database in the tree tvTable; a
// table or view opens in the grid dgtable (read page by page; editable unless its name begins
// with "SYS"); the statement box txtSQL runs "execute NAME v1, v2" through the procedure
// registry and any other text as SQL on the shared connection. Every database error is shown.
class frmDatabaseAdmin : public ui::WorkingWindow {
    Q_OBJECT
    Q_PROPERTY(int intFunktionsbox MEMBER intFunktionsbox)

public:
    frmDatabaseAdmin(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmDatabaseAdmin() override;

    void Aufruf();
    int intFunktionsbox = 42;

    void BaumAufbauen();
    void KnotenGeklickt(int index);
    void cmdRun_Click();
    bool Ausfuehren(const QString& id); // a function-box entry

    ui::TreeView* tvTable() const { return m_tvTable; }
    ui::TextBox* txtSQL() const { return m_txtSQL; }
    ui::CommandButton* cmdRun() const { return m_cmdRun; }
    QTableView* dgtable() const { return m_dgtable; }
    BrowserModel* model() const { return m_modell; }
    QLabel* lblStatus() const { return m_lblStatus; }

private:
    void setupUi();
    void zeigeFehler(const QString& text);
    void statusZeigen();

    db::Database& m_db;
    ui::ImageList m_bilder;
    ui::TreeView* m_tvTable = nullptr;
    ui::TextBox* m_txtSQL = nullptr;
    ui::CommandButton* m_cmdRun = nullptr;
    QTableView* m_dgtable = nullptr;
    BrowserModel* m_modell = nullptr;
    QLabel* m_lblStatus = nullptr;
    ui::LookupCombo* m_cmbFunktion = nullptr;
};

} // namespace tarvik::shell
