#pragma once

namespace tarvik::shell {

class frmMDI;

// Registers the document store window "frmDokumente" with the main window's window registry,
// so that its menu key opens it: created once, placed in the window area and reused while it
// stays open.
void registerDocumentWindows(frmMDI& mdi);

} // namespace tarvik::shell
