#pragma once

#include "ui/WorkingWindow.h"

class QCloseEvent;
class QLabel;

namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class CheckBox;
class CommandButton;
class ListView;
class LookupCombo;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::shell {

// The menu-rights editor: a person's menu rows of one main menu group of the session's client
// company in the list lvMenue; choosing a line fills the options, the function box saves the
// line (entry 3) or resets the person's menu to the default (entry 4, after message 320).
class frmPersonalMenueRechte : public ui::WorkingWindow {
    Q_OBJECT
    Q_PROPERTY(int intFunktionsbox MEMBER intFunktionsbox)

public:
    // The list's columns after the item text.
    enum Spalte {
        Element = 0,
        Aktiviert,
        Aenderungsgrund,
        ImMenue,
        InNavigation,
        Key,
        HotKey,
        Fett,
        Alt,
        Strg,
        Icon,
        File,
        Tool,
        Text,
        Index
    };

    frmPersonalMenueRechte(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    // Opens the window: client locked to the session's, persons, groups, function box.
    void Aufruf();

    int intFunktionsbox = 35;

    // The actions, as the controls trigger them.
    void MandantGewechselt();
    void PersonGewechselt();
    void GruppeGewechselt();
    bool ListeLaden(); // true when the list has rows
    void ZeileGewaehlt(int row);
    void ToolGeklickt();
    void IconWaehlen();
    void IconEntfernen();
    void ZeileSpeichern();
    void Zuruecksetzen();
    bool Ausfuehren(const QString& id); // a function-box entry

    ui::LookupCombo* cmbMandanten() const { return m_cmbMandanten; }
    ui::LookupCombo* cmbPersonalMenue() const { return m_cmbPersonalMenue; }
    ui::LookupCombo* cmbMenueHauptgruppen() const { return m_cmbMenueHauptgruppen; }
    ui::ListView* lvMenue() const { return m_lvMenue; }
    ui::CheckBox* chkAktiv() const { return m_chkAktiv; }
    ui::CheckBox* chkGrund() const { return m_chkGrund; }
    ui::CheckBox* chkMenue() const { return m_chkMenue; }
    ui::CheckBox* chkInNavi() const { return m_chkInNavi; }
    ui::CheckBox* chkFett() const { return m_chkFett; }
    ui::CheckBox* chkSTRG() const { return m_chkSTRG; }
    ui::CheckBox* chkALT() const { return m_chkALT; }
    ui::CheckBox* chkTool() const { return m_chkTool; }
    ui::TextBox* txtKey() const { return m_txtKey; }
    ui::TextBox* txtToolBarCap() const { return m_txtToolBarCap; }
    ui::TextBox* txtToolbarPos() const { return m_txtToolbarPos; }
    QLabel* lblPfad() const { return m_lblPfad; }
    QLabel* lblDatei() const { return m_lblDatei; }
    QLabel* img() const { return m_img; }
    ui::LookupCombo* cmbFunktion() const { return m_cmbFunktion; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    void IconZeigen(const QString& pfad);
    bool Gewaehlt(const ui::LookupCombo* combo) const;

    db::Database& m_db;
    bool m_fuellt = false; // the combos are being filled from code

    ui::LookupCombo* m_cmbMandanten = nullptr;
    ui::LookupCombo* m_cmbPersonalMenue = nullptr;
    ui::LookupCombo* m_cmbMenueHauptgruppen = nullptr;
    ui::ListView* m_lvMenue = nullptr;
    ui::CheckBox* m_chkAktiv = nullptr;
    ui::CheckBox* m_chkGrund = nullptr;
    ui::CheckBox* m_chkMenue = nullptr;
    ui::CheckBox* m_chkInNavi = nullptr;
    ui::CheckBox* m_chkFett = nullptr;
    ui::CheckBox* m_chkSTRG = nullptr;
    ui::CheckBox* m_chkALT = nullptr;
    ui::CheckBox* m_chkTool = nullptr;
    ui::TextBox* m_txtKey = nullptr;
    ui::TextBox* m_txtToolBarCap = nullptr;
    ui::TextBox* m_txtToolbarPos = nullptr;
    ui::CommandButton* m_btnIcon = nullptr;
    ui::CommandButton* m_btnIconDel = nullptr;
    QLabel* m_lblPfad = nullptr;
    QLabel* m_lblDatei = nullptr;
    QLabel* m_img = nullptr;
    ui::LookupCombo* m_cmbFunktion = nullptr;
};

} // namespace tarvik::shell
