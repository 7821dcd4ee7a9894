#pragma once

#include "shell/documents/modDokumentenManagement.h"
#include "ui/WorkingWindow.h"

#include <QList>
#include <QString>

class QCloseEvent;

namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CheckBox;
class CommandButton;
class Frame;
class ListView;
class LookupCombo;
class OptionButton;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::shell {

// The document store window: the documents of the session's client company by year, kind and
// match code in the list lvDokumente; the panel frmImExport imports a file or a whole folder,
// extracts the checked documents into a folder (asking for a document's password in the
// password window) and deletes them. The first entry of the function box shows only the list;
// any other entry shows the panel and the list's check boxes as well.
//
// The list shows whether a document has a password, never a password.
class frmDokumente : public ui::WorkingWindow {
    Q_OBJECT
    Q_PROPERTY(int intFunktionsbox MEMBER intFunktionsbox)

public:
    frmDokumente(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmDokumente() override;

    // Opens the window: caption, placement, translation, the combos, the function box and the
    // list; shows it (not modal).
    void Aufruf();

    // The function-box kind of this window.
    int intFunktionsbox = 47;

    // The actions, as the controls trigger them.
    void ListeFuellen();
    void cmdImport_Click();
    void cmdExtrahieren_Click();
    void cmdLoeschen_Click();
    void chkAlle_Click();
    void FunktionGewaehlt(int index); // an entry of the function box chosen
    void AuswahlGeklickt(int index); // optAuswahl(0) a file, optAuswahl(1) a folder
    void KennwortVerlassen(int index); // txtPWD(index) lost the focus

    // The ids of the checked list items, in list order.
    QList<qint64> markierteDokumente() const;
    // The documents the list shows (as last filled).
    const QList<modDokumentenManagement::Dokument>& dokumente() const { return m_dokumente; }

    // Asks for a document's password during extraction; the password window by default.
    void setPasswortAbfrage(modDokumentenManagement::PasswortAbfrage abfrage) { m_abfrage = std::move(abfrage); }

    ui::LookupCombo* cmbMandanten() const { return m_cmbMandanten; }
    ui::LookupCombo* cmdImportJahr() const { return m_cmdImportJahr; }
    ui::LookupCombo* cmdDateiTypen(int index) const { return m_cmdDateiTypen[index == 0 ? 0 : 1]; }
    ui::TextBox* txtMatch() const { return m_txtMatch; }
    ui::ListView* lvDokumente() const { return m_lvDokumente; }
    ui::Frame* frmImExport() const { return m_frmImExport; }
    ui::OptionButton* optAuswahl(int index) const { return m_optAuswahl[index == 0 ? 0 : 1]; }
    ui::TextBox* txtDaten() const { return m_txtDaten; }
    ui::TextBox* txtBemerkungen() const { return m_txtBemerkungen; }
    ui::TextBox* txtPWD(int index) const { return m_txtPWD[index == 0 ? 0 : 1]; }
    ui::CommandButton* cmdImport() const { return m_cmdImport; }
    ui::CommandButton* cmdExtrahieren() const { return m_cmdExtrahieren; }
    ui::CommandButton* cmdLoeschen() const { return m_cmdLoeschen; }
    ui::CheckBox* chkAlle() const { return m_chkAlle; }
    ui::LookupCombo* cmbFunktion() const { return m_cmbFunktion; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    void verbinden();
    void JahreFuellen(std::optional<qint32> behalten);
    void TypenFuellen();
    modDokumentenManagement::Filter Filter() const;
    bool deutsch() const;
    void Fehler(const QString& funktion, const QString& eintrag, const std::exception& e);

    db::Database& m_db;
    modDokumentenManagement::PasswortAbfrage m_abfrage;
    QList<modDokumentenManagement::Dokument> m_dokumente;
    bool m_kennwortZurueck = false; // the focus is being sent back to a password box

    ui::LookupCombo* m_cmbMandanten = nullptr;
    ui::LookupCombo* m_cmdImportJahr = nullptr;
    ui::LookupCombo* m_cmdDateiTypen[2] = {};
    ui::TextBox* m_txtMatch = nullptr;
    ui::ListView* m_lvDokumente = nullptr;
    ui::Frame* m_frmImExport = nullptr;
    ui::OptionButton* m_optAuswahl[2] = {};
    ui::TextBox* m_txtDaten = nullptr;
    ui::TextBox* m_txtBemerkungen = nullptr;
    ui::TextBox* m_txtPWD[2] = {};
    ui::CommandButton* m_cmdImport = nullptr;
    ui::CommandButton* m_cmdExtrahieren = nullptr;
    ui::CommandButton* m_cmdLoeschen = nullptr;
    ui::CheckBox* m_chkAlle = nullptr;
    ui::LookupCombo* m_cmbFunktion = nullptr;
};

} // namespace tarvik::shell
