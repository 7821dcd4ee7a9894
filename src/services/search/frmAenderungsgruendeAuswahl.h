#pragma once

#include <QDialog>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CommandButton;
class Dialogs;
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::services {

// The choice of a change reason: the client's reasons in cmbAenderungsgrund, the chosen
// reason's short description in txtDaten(0), and cmdAusfuehren, which closes the dialog once a
// reason is chosen (an empty choice is marked yellow with message 11).
class frmAenderungsgruendeAuswahl : public QDialog {
    Q_OBJECT

public:
    frmAenderungsgruendeAuswahl(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    // Loads the reasons and shows the dialog modally. The chosen reason's id, -1 when the
    // dialog was closed without a choice; the session's lngAenderungsgrundID holds the same.
    qint32 Aufruf();

    // The loading part of Aufruf: translation, the reasons, the caption.
    void Laden();
    // What pressing cmdAusfuehren does.
    void Ausfuehren();
    // The chosen reason so far, -1 when none.
    qint32 ergebnis() const;

    ui::LookupCombo* auswahl() const { return m_combo; }
    ui::TextBox* beschreibung() const { return m_text; }
    ui::CommandButton* knopf() const { return m_button; }

    void done(int result) override;

private:
    Session& m_session;
    db::Database& m_db;
    ui::Dialogs& m_dialogs;
    ui::LookupCombo* m_combo;
    ui::TextBox* m_text;
    ui::CommandButton* m_button;
};

} // namespace tarvik::services
