#pragma once

#include "shell/documents/modDokumentenManagement.h"

#include <QDialog>
#include <memory>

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

// The password window of the document store: a password box txtPWD and the button cmdSearch.
// The button or Enter in the box checks the typed password against the stored hash, with the
// tries of modDokumentenManagement::Passwortversuche: a wrong one keeps the window open (message
// 111), the third wrong one closes it (message 110), a right one closes it with bolPWD true.
// Closing the window otherwise (close box, Escape) leaves bolPWD false. What was typed is never
// kept.
class frmPasswort : public QDialog {
    Q_OBJECT

public:
    frmPasswort(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmPasswort() override;

    // Shows the window modally for the document whose password hash is `hash`; returns bolPWD.
    bool Aufruf(const QString& hash);
    // The preparation of Aufruf without showing the window (new tries, empty box, caption).
    void Vorbereiten(const QString& hash);

    // The button cmdSearch (and Enter in the password box).
    void cmdSearch_Click();

    // True when the person typed the document's password.
    bool bolPWD = false;

    ui::TextBox* txtPWD() const { return m_txtPWD; }
    ui::CommandButton* cmdSearch() const { return m_cmdSearch; }
    int versuche() const { return m_versuche ? m_versuche->versuche() : 0; }

    // The window as the document store's extraction asks for a password, opened over `parent`.
    static modDokumentenManagement::PasswortAbfrage Abfrage(
        Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent);

private:
    Session& m_session;
    db::Database& m_db;
    ui::Dialogs& m_dialogs;
    ui::TextBox* m_txtPWD;
    ui::CommandButton* m_cmdSearch;
    std::unique_ptr<modDokumentenManagement::Passwortversuche> m_versuche;
};

} // namespace tarvik::shell
