#pragma once

#include <QString>

namespace tarvik::printing::FileNames {

// File names that come from the database, from settings or from a window's caption and filters
// are never used as paths of their own: they are reduced to a plain name and put inside the
// folder that the program chose.

// The plain file name of a name or path: the part after the last "/" or "\", without control
// characters and without the characters that no file name may hold (: * ? " < > |), blanks and
// points at either end removed. Empty when nothing usable remains ("", ".", "..").
QString plainName(const QString& name);

// The path of a plain file name inside a folder; empty when the folder is empty or the name
// reduces to nothing. The result always lies directly inside the folder.
QString inFolder(const QString& ordner, const QString& name);

// A folder or file as the settings and the database give it ("C:\Export\", "/srv/export",
// "Export\Lager", "Logos\firma.png"): backslashes read as separators, no closing separator; a
// relative path is taken from `basis` (the program folder). Empty for an empty setting.
QString localPath(const QString& einstellung, const QString& basis = {});

// True for a folder written for Windows: with a drive letter ("C:\Temp", "d:/pdf") or a share
// ("\\server\pdf"). No such folder exists here.
bool isWindowsFolder(const QString& einstellung);

// The folder a report's PDF files go to: the setting as a local folder (localPath); a setting
// that is empty or names a Windows folder gives the folder "PDF" in the user's documents
// folder. Whoever writes into it creates it when it is missing.
QString pdfFolder(const QString& einstellung, const QString& basis = {});

} // namespace tarvik::printing::FileNames
