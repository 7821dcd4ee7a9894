#pragma once

#include "services/modAPI.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::printing {

// Documentation of a window: a Rich Text document with a heading, a prompt text for the
// person's own notes and a picture of the window as the screen shows it, one document per
// window (or per tab of a window) in the documentation folder of Setup.ini.
//
// The template is "Vorlage.rtf" in the documentation folder when the installation keeps one
// there, otherwise the one that ships with the program. Its bookmarks "Tm_Ueberschrift" and
// "Tm_Text" receive the heading and the prompt text, "Tm_Bild" the picture (a template without
// it gets the picture at its end); a missing bookmark is left out.
namespace modDokumentationErstellen {

// The picture of the window (with its frame when it lives in the main window's work area); a
// null image when none can be taken.
QImage BildschirmfotoErstellen(QWidget& window);

// The document's file name: the caption, "_" and the tab caption when there is one, and ".doc",
// reduced to a plain name inside the folder (no separators, no "..", only letters, digits,
// blanks and - _ . ( )). A name that comes out empty becomes "Dokumentation".
QString Dateiname(const QString& caption, const QString& tabCaption);

// The documentation folder of the session (strPfadDokumentation, backslashes read as
// separators, a relative folder taken from the program folder); empty when none is set.
QString Ordner(const Session& s);

// Documents the window. When the document of that name exists already it is left as it is (the
// person may have written into it); otherwise it is made from the template. Either way message
// 305 asks whether to open it, and Yes opens it with the program associated with its type
// (through `oeffner`).
//
// True when the document was made or existed already; false when it could not be made (no
// folder set, a folder that cannot be created, a template that cannot be read, no picture, a
// file that cannot be written) — the caller then shows message 9, otherwise message 10.
bool DokumentationErstellen(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& tabCaption,
    const services::modAPI::Oeffner& oeffner = services::modAPI::desktopOeffner());

// The function-box entry of a window: documents it and shows message 10 (information) when
// that worked, message 9 (error) when it did not.
void FensterDokumentieren(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& tabCaption,
    const services::modAPI::Oeffner& oeffner = services::modAPI::desktopOeffner());

// The building blocks of the document, for the template tests.
// A text as RTF: "\", "{" and "}" escaped, line breaks as \line, characters beyond ASCII as \u.
QByteArray RtfText(const QString& text);
// The picture as an RTF picture group holding a PNG, at most `maxWidthTwips` wide.
QByteArray RtfBild(const QImage& bild, int maxWidthTwips = 9070);
// Puts `content` (RTF) into the bookmark `name` of `rtf`, replacing what the bookmark held;
// false when the document has no such bookmark.
bool TextmarkeFuellen(QByteArray& rtf, const QString& name, const QByteArray& content);

} // namespace modDokumentationErstellen
} // namespace tarvik::printing
