#pragma once

namespace tarvik::ui {

// Qt's own texts (the standard buttons "Ja"/"Nein", file dialogs, the context menus of text
// boxes) in the session's language: German for a German session, English for every other.
// Loads Qt's translations of the installation (Debian's qt6-translations-l10n) in place of the
// ones loaded before; returns false when they are not installed, and Qt then shows its English
// texts. Call it at start and whenever the session's language changes.
bool useQtTexts(bool german);

} // namespace tarvik::ui
