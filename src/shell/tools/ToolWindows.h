#pragma once

namespace tarvik::shell {

class frmMDI;

// Registers the shell's tools with the main window's window registry: the menu-rights editor
// (frmPersonalMenueRechte), the settings-file editor (frmSetupINI), the database browser
// (frmDatabaseAdmin), the database backup (frmDatabaseBackup), the contact mail
// (frmEmailSenden) and the web search (frmGoogle). Each opens only through its menu key, so the
// dispatcher's rights check decides; one instance of each lives in the window area, reused
// while it is open.
void registerToolWindows(frmMDI& mdi);

} // namespace tarvik::shell
