#pragma once

#include <QString>
#include <QVariant>
#include <exception>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
class Params;
} // namespace tarvik::db
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::services {

// The database operations of the person's menu rows (modMenue) as the menu-rights editor and
// the personnel window call them, through the menu procedures of the shell. Each returns true when it succeeded; a failure is
// shown in a box titled "ZRP Tarvik .QEL" (a lost connection with the connection text without its password, an integrity refusal
// with message 21, anything else with message 3) and false is returned. Nothing is retried.
namespace modMenue {

// One of a person's menu rows as the menu-rights editor saves it, and as zrp_MenuePersonalBearbeiten
// hands it to the shell's menu rows.
struct MenuRow {
    bool sichtbar = false;
    bool aenderungsgrund = false;
    bool aktiviert = false;
    bool inNavi = false;
    bool bold = false;
    bool strg = false;
    bool alt = false;
    bool toolbar = false;
    QString cBarText;
    qint32 cBarIndex = 0;
    QString pfad;
    QString dateiname;
    qint64 keyCode = 0;
};

// A row as the parameters of zrp_MenuePersonalBearbeiten (@SichtbarJN … @keycode) and back. An
// empty caption, path or file name is passed as Null, the path only together with a file name, a
// key code of 0 as Null; the row read back has "" and 0 for them.
db::Params menuRowParams(const MenuRow& row);
MenuRow menuRowFromParams(const db::Params& params);

// Creates the person's rows of one main menu group (by its number) where they are missing.
bool PersonalMenueAnlegen(Session& s, db::Database& db, ui::Dialogs& d, qint32 keyMenueID, qint32 mandant, qint32 personalId);

// Saves one row. An empty caption, path or file name goes to the database as Null, the path only
// together with a file name; a key code of 0 as Null.
bool MenuePersonalBearbeiten(Session& s, db::Database& db, ui::Dialogs& d, const QString& keyName, qint32 mandant,
    qint32 personalId, const MenuRow& zeile);

// Sets the person's menu back to the defaults of the menu table (kind 1).
bool MenueBarSetDefault(Session& s, db::Database& db, ui::Dialogs& d, qint32 mandant, qint32 personalId);

// Creates every menu row of a new person; the personnel window calls it right after it saved
// the person.
bool MenuePersonalAnlegen(
    Session& s, db::Database& db, ui::Dialogs& d, qint32 mandant, qint32 personalId, const QString& anwender);

// Whether the person has the administrator right: the menu-rights editor ("keyMenueRechte")
// enabled in their menu rows. Whoever may edit the menu rights may grant themselves every other.
bool Administrator(db::Database& db, qint32 mandant, qint32 personalId);

// The highest tool-bar position the person uses; none when the person has no button.
std::optional<qint32> MaxPos(db::Database& db, qint32 mandant, qint32 personalId);

// Shows a failure of one of these operations as the operations above do.
void FehlerAnzeigen(Session& s, db::Database& db, ui::Dialogs& d, const std::exception& e);

// Shortcut keys. The editor offers the letters A to Z and the function keys F1 to F12; they are
// stored as the Windows virtual-key codes the menu build reads: "A".."Z" 0x41..0x5A,
// "F1".."F12" 0x70..0x7B. Anything else gives 0 (no shortcut). Letter case is ignored.
qint64 Tastencode(const QString& taste);
// The key's text for a stored code ("F5" for 0x74, "K" for 0x4B); empty for Null, 0 and codes
// the editor does not offer.
QString Tastentext(const QVariant& keyCode);

} // namespace modMenue
} // namespace tarvik::services
